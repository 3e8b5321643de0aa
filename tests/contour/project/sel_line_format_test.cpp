#include <gtest/gtest.h>

#include "contour/project/sel_line_format.h"
#include "platform/numbers.h"

namespace veltocam::contour {
namespace {

TEST(SelZeilenformat, CodesFillThreeColumnsAndMarkersEndInTwoBlanks)
{
    TSelSchreiber s;
    s.Zeile(0, "a");
    s.Zeile(12, "b");
    s.Zeile(-2, "c");
    s.Zeile(-12, "d");
    s.Zeile(800, "e");
    s.Marke(800);
    s.Marke(-2);
    s.Zeile(-2, "5");
    EXPECT_EQ(s.Text(), "  0 a\r\n 12 b\r\n -2 c\r\n-12 d\r\n800 e\r\n800  \r\n -2  \r\n -2 5\r\n");
}

TEST(SelZeilenformat, ReadsCodeAndValueToTheEndOfTheLine)
{
    struct Fall {
        const char* Zeile;
        int Code;
        const char* Wert;
    };
    const Fall faelle[] = {
        {"  0 abc", 0, "abc"}, {"-12  ", -12, " "}, {" 29 Text mit  Blanks  ", 29, "Text mit  Blanks  "},
        {"800", 800, ""}, {"", SelKeinCode, ""}, {"abc def", SelKeinCode, "def"}, {" 1x 5", SelKeinCode, "5"},
        {"   ", SelKeinCode, ""},
    };
    for (const auto& f : faelle) {
        const TSelZeile z = SelZeileLesen(f.Zeile);
        EXPECT_EQ(z.Code, f.Code) << f.Zeile;
        EXPECT_EQ(z.Wert, f.Wert) << f.Zeile;
    }
}

TEST(SelZeilenformat, SplitsAtCrLfLfAndCr)
{
    const auto z = SelZeilenTeilen("a\r\nb\nc\rd\r\n\r\ne");
    EXPECT_EQ(z, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

TEST(SelZeilenformat, RealsInTheFilesFormAndBack)
{
    struct Fall {
        long double Wert;
        const char* Text;
    };
    const Fall faelle[] = {{0.1L, "0.1"}, {0.0001L, "0.0001"}, {0.00005L, "5E-5"}, {1.0L / 3, "0.333333333333333"},
                           {-3, "-3"}, {12.5L, "12.5"}, {2.5E20L, "2.5E20"}, {0, "0"},
                           // The switch to the scientific form lies at 10 to the 15th, also after rounding.
                           {1E15L, "1E15"}, {123456789012345.6L, "123456789012346"},
                           {999999999999999.9L, "1E15"}, {-0.00009999L, "-9.999E-5"}, {1E-6L, "1E-6"},
                           {0.000099999999999999999L, "0.0001"}};
    for (const auto& f : faelle) {
        TSelSchreiber s;
        s.Real(1, f.Wert);
        EXPECT_EQ(s.Zeilen[0], std::string("  1 ") + f.Text);
        const long double zurueck = SelReal(SelZeileLesen(s.Zeilen[0]).Wert, 1);
        EXPECT_EQ(platform::RealZuText(zurueck), f.Text);
    }
}

TEST(SelZeilenformat, FlagsIntegersAndRealsThatDoNotParse)
{
    EXPECT_TRUE(SelFlag("1"));
    EXPECT_TRUE(SelFlag("-4"));
    EXPECT_FALSE(SelFlag("0", true));
    EXPECT_FALSE(SelFlag("x"));
    EXPECT_TRUE(SelFlag("x", true));
    EXPECT_EQ(SelGanzzahl("-17", 3), -17);
    EXPECT_THROW(SelGanzzahl("1.5", 3), TSelLadeFehler);
    try {
        SelReal("abc", 42);
        FAIL();
    } catch (const TSelLadeFehler& f) {
        EXPECT_NE(std::string(f.what()).find("Zeile 42"), std::string::npos);
    }
}

TEST(SelZeilenformat, ColoursAsConstantNamesOrHex)
{
    EXPECT_EQ(FarbeZuText(0x0000FF), "clRed");
    EXPECT_EQ(FarbeZuText(0x007F00), "$00007F00");
    EXPECT_EQ(FarbeZuText(-1), "$FFFFFFFF");
    for (std::int32_t f : {0x0000FF, 0x007F00, -1, 0x123456, 0})
        EXPECT_EQ(TextZuFarbe(FarbeZuText(f)), f);
    EXPECT_EQ(TextZuFarbe("clred"), 0x0000FF);
    EXPECT_EQ(TextZuFarbe("255"), 255);
    EXPECT_FALSE(TextZuFarbe("rot"));
}

} // namespace
} // namespace veltocam::contour
