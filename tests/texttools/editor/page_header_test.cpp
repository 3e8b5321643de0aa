/*
 * Checks the page setup line that the editor keeps inside an RTF text: millimetres become twips,
 * the line is built from a page record and a time, put into the text, and parsed back into a
 * record. Sizes pass through whole twips on the way, so a value read back can differ from the one
 * written by a hundredth of a millimetre. The remaining tests pin how far into a text the reader
 * looks, which numbers it accepts, and how paper format names split into their two sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "texttools/editor/document/page_header.h"

namespace ve = veltocam::editor;

namespace {

// The line expected for an untouched page record: 210 x 297 mm gives 11906 x 16838 twips, side
// margins of 15 mm give 850, top and bottom margins of 10 mm give 567. Month, day and minute carry
// no leading zero, so 14:07 ends in \min7.
const char* const A4Kopf =
    "{\\info{\\author Tamo-Soft}{\\keywords }{\\doccomm Tamo-Soft (www.tamo-soft.de)}{\\creatim\\yr2024\\mo5\\dy3\\hr14\\min7}}"
    "\\viewkind1\\paperw11906\\paperh16838\\margl850\\margr850\\margt567\\margb567\\headery0\\footery0 \\sectd"
    "\\pgwsxn11906\\pghsxn16838\\marglsxn850\\margrsxn850\\margtsxn567\\margbsxn567\\headery0\\footery0\\sectdefaultcl"
    "\\pgbrdrhead\\pgbrdrfoot";

} // namespace

TEST(EditorPageHeader, MillimetresToTwipsAgainstPython)
{
    // round(mm * 56.693) as python computes it in double precision (halves to even).
    const struct {
        long double mm;
        std::int64_t twips;
    } faelle[] = {{210, 11906}, {297, 16838}, {15, 850}, {10, 567}, {279.4L, 15840},
                  {215.9L, 12240}, {12.5L, 709}, {0.1L, 6}, {7.3L, 414}, {25.4L, 1440}};
    for (const auto& f : faelle)
        EXPECT_EQ(ve::MmZuTwips(f.mm), f.twips) << static_cast<double>(f.mm);
    // The way back is rounded to two decimals: 11906 / 56.693 = 210.008, hence 210.01 and not the
    // 210 it came from.
    EXPECT_DOUBLE_EQ(static_cast<double>(ve::TwipsZuMm(11906)), 210.01);
    EXPECT_DOUBLE_EQ(static_cast<double>(ve::TwipsZuMm(850)), 14.99);
}

TEST(EditorPageHeader, A4LineWrittenOnceBeforeFirstViewkindAndReadBack)
{
    ve::TNotizS a4;
    EXPECT_EQ(ve::DateiKopfZeile(a4, {2024, 5, 3, 14, 7}), A4Kopf);

    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n\\viewkind4\\uc1 Text\\par\r\n\\viewkind4 again\r\n}";
    const std::string mitKopf = ve::SchreibeDateiKopf(rtf, a4, {2024, 5, 3, 14, 7});
    // The header goes in with its own line break directly before the first \viewkind4; the second
    // one further down stays as it is.
    EXPECT_EQ(mitKopf, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\r\n" + std::string(A4Kopf) +
                           "\r\n\\viewkind4\\uc1 Text\\par\r\n\\viewkind4 again\r\n}");
    // Without a \viewkind there is no place for the header, and the text comes back unchanged.
    EXPECT_EQ(ve::SchreibeDateiKopf("{\\rtf1 no view}", a4, {2024, 5, 3, 14, 7}), "{\\rtf1 no view}");

    ve::TNotizS gelesen;
    // 1 is none of the expected results, so each size checked below must have come from the header
    // and not from the record's defaults.
    gelesen.Breite = gelesen.Laenge = gelesen.Links = gelesen.Rechts = gelesen.Oben = gelesen.Unten = 1;
    ASSERT_TRUE(ve::LeseDateiKopf(mitKopf, gelesen, "Benutzerdefiniertes Format"));
    EXPECT_DOUBLE_EQ(static_cast<double>(gelesen.Breite), 210.01);
    EXPECT_DOUBLE_EQ(static_cast<double>(gelesen.Laenge), 297.00);
    EXPECT_DOUBLE_EQ(static_cast<double>(gelesen.Links), 14.99);
    EXPECT_DOUBLE_EQ(static_cast<double>(gelesen.Rechts), 14.99);
    EXPECT_DOUBLE_EQ(static_cast<double>(gelesen.Oben), 10.00);
    EXPECT_DOUBLE_EQ(static_cast<double>(gelesen.Unten), 10.00);
    EXPECT_FALSE(gelesen.Quer);
    // The format name is not taken from the file: the reader sets the name its caller passes in.
    EXPECT_EQ(gelesen.BlattFormat, "Benutzerdefiniertes Format");
    // Read back and written again, the width gives the same twips.
    EXPECT_EQ(ve::MmZuTwips(gelesen.Breite), 11906);
}

TEST(EditorPageHeader, LandscapeWrittenAfterSectdAndRead)
{
    ve::TNotizS quer;
    quer.Quer = true;
    const std::string zeile = ve::DateiKopfZeile(quer, {2024, 12, 31, 23, 59});
    EXPECT_NE(zeile.find("\\creatim\\yr2024\\mo12\\dy31\\hr23\\min59}"), std::string::npos);
    EXPECT_NE(zeile.find(" \\sectd\\lndscpsxn\\pgwsxn"), std::string::npos);

    ve::TNotizS hoch;
    ASSERT_TRUE(ve::LeseDateiKopf(zeile, hoch, "x"));
    EXPECT_TRUE(hoch.Quer);
    EXPECT_TRUE(hoch.DruckerQuer);

    // Without the word the orientation of the defaults stays.
    ve::TNotizS vorgabeQuer;
    vorgabeQuer.Quer = true;
    // Reading only ever switches landscape on here, so a caller who needs portrait from such a
    // header has to start with Quer false.
    ve::LeseDateiKopf(A4Kopf, vorgabeQuer, "x");
    EXPECT_TRUE(vorgabeQuer.Quer);
}

TEST(EditorPageHeader, OnlyFirstFifteenLinesAndTheNumberRules)
{
    std::string vierzehn;
    for (int i = 0; i < 14; ++i)
        vierzehn += "line\r\n";
    ve::TNotizS s;
    ve::LeseDateiKopf(vierzehn + "\\paperw5669\\x\r\n", s, "custom");
    EXPECT_DOUBLE_EQ(static_cast<double>(s.Breite), 99.99);   // line 15 counts
    ve::TNotizS t;
    EXPECT_FALSE(ve::LeseDateiKopf(vierzehn + "\n\\paperw5669\\x\r\n", t, "custom"));   // line 16 not
    EXPECT_DOUBLE_EQ(static_cast<double>(t.Breite), 210.0);
    EXPECT_EQ(t.BlattFormat, "A4 297*210 mm");

    const struct {
        const char* zeile;
        double unten, links;
    } faelle[] = {
        {"\\margb567}", 33.0, 15.0},                 // group end: the brace spoils the number
        {"\\margb567\\par", 10.0, 15.0},
        {"\\margb 567 ", 10.0, 15.0},                // no backslash: the bottom margin still reads
        {"\\margl567", 33.0, 15.0},                  // other words need the backslash
        {"\\margl1234567890\\x", 33.0, 15.0},        // ten digits: no backslash in the window
        {"\\margl 1134 \\x", 33.0, 20.0},
        {"\\marglabc\\x", 33.0, 15.0},
    };
    for (const auto& f : faelle) {
        ve::TNotizS r;
        // 33 differs from the 10.0 that 567 twips give, so it shows whether the bottom margin was
        // read. For the left margin the untouched default of 15.0 plays that part.
        r.Unten = 33;
        ve::LeseDateiKopf(f.zeile, r, "c");
        EXPECT_DOUBLE_EQ(static_cast<double>(r.Unten), f.unten) << f.zeile;
        EXPECT_DOUBLE_EQ(static_cast<double>(r.Links), f.links) << f.zeile;
    }
}

TEST(EditorPageHeader, FormatTextsSplitIntoTheirSidesAndMarginsRoundToEven)
{
    const struct {
        const char* text;
        const char* lang;
        const char* kurz;
    } faelle[] = {{"A4 297*210 mm", "297", "210"},
                  {"Letter 279.4*215.9 mm", "279.4", "215.9"},
                  {"Half-Letter 215.9*139.7 mm", "215.9", "139.7"}};
    for (const auto& f : faelle) {
        std::string l, k;
        ASSERT_TRUE(ve::BlattFormatGroessen(f.text, l, k)) << f.text;
        EXPECT_EQ(l, f.lang);
        EXPECT_EQ(k, f.kurz);
    }
    for (const char* text : ve::BlattFormatTexte) {
        std::string l, k;
        EXPECT_TRUE(ve::BlattFormatGroessen(text, l, k)) << text;
    }
    std::string l, k;
    EXPECT_FALSE(ve::BlattFormatGroessen("Benutzerdefiniertes Format", l, k));
    EXPECT_FALSE(ve::BlattFormatGroessen("", l, k));
    EXPECT_EQ(ve::RandGanzeMm(12.5L), 12);
    EXPECT_EQ(ve::RandGanzeMm(13.5L), 14);
    // A 15 mm margin comes back from the file as 14.99 and still shows as 15.
    EXPECT_EQ(ve::RandGanzeMm(14.99L), 15);
}
