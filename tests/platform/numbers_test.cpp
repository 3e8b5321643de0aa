#include "platform/language_texts.h"
#include "platform/numbers.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace veltocam::platform;

TEST(Numbers, RealTextIsShortestWithAtMostFifteenDigits)
{
    struct Fall { long double wert; const char* text; };
    const Fall faelle[] = {
        {0, "0"}, {-0.0L, "0"}, {0.1L, "0.1"}, {0.00005L, "5E-5"}, {12.5L, "12.5"}, {-3, "-3"},
        {0.0001L, "0.0001"}, {0.00001L, "1E-5"}, {1e-6L, "1E-6"}, {2.5e20L, "2.5E20"},
        {1e15L, "1E15"}, {999999999999999.0L, "999999999999999"}, {-0.000123L, "-0.000123"},
        {1.0L / 3, "0.333333333333333"}, {123456.789L, "123456.789"}, {0.3L, "0.3"},
        {20000, "20000"}, {-1.5e-7L, "-1.5E-7"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RealZuText(f.wert), f.text) << static_cast<double>(f.wert);
}

TEST(Numbers, RealTextReadsBackToTheSameValue)
{
    for (long double wert : {0.1L, 0.00005L, 12.5L, -3.0L, 2.5e20L, 1.0L / 3, 1e-300L, 123456.789L}) {
        const auto gelesen = TextZuReal(RealZuText(wert));
        ASSERT_TRUE(gelesen) << RealZuText(wert);
        EXPECT_NEAR(static_cast<double>(*gelesen), static_cast<double>(wert), std::fabs(static_cast<double>(wert)) * 1e-14);
    }
    EXPECT_EQ(*TextZuReal("5E-5"), 0.00005L);
    EXPECT_EQ(*TextZuReal("0.1"), 0.1L);
}

TEST(Numbers, ParsingAcceptsOnlyWholeNumbersWithAPoint)
{
    EXPECT_EQ(*TextZuReal(" 2.5 "), 2.5L);
    EXPECT_EQ(*TextZuReal("+4"), 4.0L);
    EXPECT_EQ(*TextZuReal("-.5"), -0.5L);
    EXPECT_EQ(*TextZuReal("1e3"), 1000.0L);
    for (const char* schlecht : {"", " ", "2,5", "1.2.3", "abc", "12a", "inf", "nan", "--1", "+-1", "1E"})
        EXPECT_FALSE(TextZuReal(schlecht)) << schlecht;
}

TEST(Numbers, FormattingIgnoresTheLocale)
{
    const char* vorher = std::setlocale(LC_ALL, nullptr);
    const std::string gemerkt = vorher ? vorher : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(RealZuText(12.5L), "12.5");
    EXPECT_EQ(RealZuFestText(12.5L, 2), "12.50");
    EXPECT_EQ(*TextZuReal("12.5"), 12.5L);
    std::setlocale(LC_ALL, gemerkt.c_str());
}

TEST(Numbers, NumbersForTheUserFollowTheActiveLanguage)
{
    struct Fall {
        long double wert;
        int stellen;
        const char* deutsch;
        const char* englisch;
    };
    for (const Fall& f : {Fall{23.5394L, 3, "23,539", "23.539"}, Fall{1234567.26L, 1, "1.234.567,3", "1,234,567.3"},
                          Fall{-1234.5L, 1, "-1.234,5", "-1,234.5"}, Fall{999, 0, "999", "999"},
                          Fall{-123456, 0, "-123.456", "-123,456"}, Fall{0.5L, 2, "0,50", "0.50"}}) {
        AktSprache = 1;
        EXPECT_EQ(ZahlFuerAnzeige(f.wert, f.stellen), f.deutsch);
        AktSprache = 2;
        EXPECT_EQ(ZahlFuerAnzeige(f.wert, f.stellen), f.englisch);
    }
    AktSprache = 1;
}

TEST(Numbers, IntegersDecimalOrHexadecimal)
{
    EXPECT_EQ(*TextZuGanzzahl("42"), 42);
    EXPECT_EQ(*TextZuGanzzahl(" -17 "), -17);
    EXPECT_EQ(*TextZuGanzzahl("$1F"), 31);
    EXPECT_EQ(*TextZuGanzzahl("0x1f"), 31);
    EXPECT_EQ(*TextZuGanzzahl("-$10"), -16);
    EXPECT_EQ(*TextZuInt32("$FFFFFFFF"), -1);
    EXPECT_EQ(*TextZuInt32("-2147483648"), INT32_MIN);
    for (const char* schlecht : {"", "1.5", "12a", "$", "$G", "2147483648", "--1", "+ 1"})
        EXPECT_FALSE(TextZuInt32(schlecht)) << schlecht;
}
