/*
 * Checks the calculations behind the "Spezial" pages without a window: check characters, calendar
 * dates, number bases and angle conversion. The functions take text as typed and give text back;
 * input they refuse shows as an empty result, for some of them with a message number in
 * FehlerText. The ISO weeks are also compared with the C library over two centuries.
 */
#include "texttools/calculator/solver/extra_calculations.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace veltocam::calculator;

TEST(Barcode, Code39And2of5)
{
    // Code 39 adds up the character values and takes the rest modulo 43: A is 10, so A alone
    // returns itself.
    EXPECT_EQ(Code39Pruefzeichen("A").Zeichen, "A");
    EXPECT_EQ(Code39Pruefzeichen("ABC").Zeichen, "X");
    EXPECT_EQ(Code39Pruefzeichen("abc").Zeichen, "X");
    EXPECT_EQ(Code39Pruefzeichen("Z3").Zeichen, " "); // 35 + 3 = 38 gives the blank
    EXPECT_EQ(Code39Pruefzeichen("A*").FehlerText, 23);
    EXPECT_TRUE(Code39Pruefzeichen("A*").Zeichen.empty());
    // Weights 3 and 1 alternate from the right: "123" gives 9 + 2 + 3 = 14, and 6 is missing to
    // 20. "1234567" gives 60, which needs 0.
    EXPECT_EQ(Interleaved2of5Pruefziffer("1234567").Zeichen, "0");
    EXPECT_EQ(Interleaved2of5Pruefziffer("123").Zeichen, "6");
    EXPECT_EQ(Interleaved2of5Pruefziffer("12A").FehlerText, 26);
}

TEST(Datum, CalendarWeeksAndDays)
{
    // An ISO week belongs to the year of its Thursday: Monday 30.12.2019 is in week 01 of 2020,
    // and Friday 01.01.2021 still in week 53 of 2020.
    const struct {
        const char* datum;
        const char* woche;
        const char* tag;
    } faelle[] = {{"31.12.2020", "53", "366"}, {"30.12.2019", "01", "364"}, {"01.01.2021", "53", "1"},
                  {"01.01.2022", "52", "1"},   {"01.01.2005", "53", "1"},   {"1.3.2021", "09", "60"},
                  {"29.02.2024", "09", "60"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datum);
        const auto kw = BerechneKalenderwoche(f.datum);
        EXPECT_EQ(kw.Woche, f.woche);
        EXPECT_EQ(kw.TagImJahr, f.tag);
    }
    for (const char* kein : {"", "31.02.2021", "1.1", "aa.bb.cccc", "01.13.2020"})
        EXPECT_TRUE(BerechneKalenderwoche(kein).Woche.empty()) << kein;
    EXPECT_EQ(Wochentag({2026, 12, 14}), 1); // a Monday
    EXPECT_EQ(TageZwischen({2020, 12, 31}, {2021, 1, 1}), 1);
}

TEST(Datum, IsoWeekAgreesWithTheCLibrary)
{
    // strftime's %V over many years as an independent reference (the rule holds 1901 to 2099)
    for (int jahr = 1901; jahr <= 2099; jahr += 1) {
        // Only the days around the turn of the year, where week and calendar year can differ.
        for (int tag : {1, 2, 3, 4, 5, 6, 7, 360, 361, 362, 363, 364, 365}) {
            std::tm t{};
            t.tm_year = jahr - 1900;
            t.tm_mon = 0;
            t.tm_mday = tag;
            t.tm_hour = 12;
            // mktime turns "January 365" into a December date and fills in the weekday and day of
            // the year that %V needs. Noon keeps an hour's clock change from moving the date.
            std::mktime(&t);
            if (t.tm_year != jahr - 1900)
                continue;
            char erwartet[8], datum[16];
            std::strftime(erwartet, sizeof erwartet, "%V", &t);
            std::strftime(datum, sizeof datum, "%d.%m.%Y", &t);
            ASSERT_EQ(BerechneKalenderwoche(datum).Woche, erwartet) << datum;
        }
    }
}

TEST(Zahlensysteme, BasesAndAngles)
{
    EXPECT_EQ(WandleZahlBasis(10, 16, "255").Text, "FF");
    EXPECT_EQ(WandleZahlBasis(10, 2, "255").Text, "11111111");
    EXPECT_EQ(WandleZahlBasis(10, 8, "255").Text, "377");
    EXPECT_EQ(WandleZahlBasis(16, 10, "ff").Text, "255");
    // Zero gives an empty text, not "0".
    EXPECT_EQ(WandleZahlBasis(10, 16, "0").Text, "");
    EXPECT_EQ(WandleZahlBasis(8, 10, "9").FehlerText, 4);
    EXPECT_EQ(WandleZahlBasis(10, 16, "-5").FehlerText, 4);
    EXPECT_EQ(WandleZahlBasis(40, 10, "1").FehlerText, 3);
    // The largest signed 64-bit value still converts; ten to the nineteenth is above it and is
    // refused.
    EXPECT_EQ(WandleZahlBasis(10, 16, "9223372036854775807").Text, "7FFFFFFFFFFFFFFF");
    EXPECT_EQ(WandleZahlBasis(10, 16, "10000000000000000000").FehlerText, 4); // 20 digits
    EXPECT_EQ(WandleZahlBasis(16, 10, "FFFFFFFFFFFFFFFF").Text, "");           // wraps below 0
    EXPECT_EQ(SechsStellen(GradInBogen(180)), "3.141593");
    EXPECT_EQ(SechsStellen(0.5), "0.500000");
    EXPECT_EQ(SechsStellen(BogenInGrad(1)), "57.295780");
    EXPECT_EQ(KommaZuPunkt("1,5"), "1.5");
    EXPECT_FALSE(LeseZahl("1.5x"));
    EXPECT_EQ(*LeseZahl(" 2.5 "), 2.5);
}
