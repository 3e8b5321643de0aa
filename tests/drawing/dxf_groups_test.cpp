/*
 * Reads small DXF texts from memory as pairs of a code line and a value line, and checks the code,
 * text, real and integer that result. A TIntDxfFile shows one group at a time, so the helper loop
 * copies its fields after each LeseGruppe call before moving on. The later tests call the number,
 * trimming and text decoding functions directly. A decoder object carries its UTF-8 decision in a
 * member, so cases that must not influence each other get a fresh one.
 */
#include "drawing/dxf_groups.h"
#include "drawing/dxf_text.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace veltocam::drawing;

namespace {

// A copy of the reader's current group. Real comes from MmWert, so it is already converted to
// millimetres; which of Real and Int is meaningful depends on the code.
struct Gruppe {
    int Code;
    std::string Text;
    Extended Real;
    int Int;
};

std::vector<Gruppe> AlleGruppen(const std::string& Inhalt, int Einheit = 0)
{
    std::istringstream strom(Inhalt);
    TIntDxfFile d(strom, Einheit);
    std::vector<Gruppe> r;
    for (;;) {
        LeseGruppe(d);
        // Tested before copying, since the fields then describe no group.
        if (d.KeineGruppe)
            break;
        r.push_back({d.Code, d.Text, d.MmWert, d.IntWert});
        // Tested after copying: the last group can arrive together with the end of the data and
        // must still be kept.
        if (d.Ende)
            break;
    }
    return r;
}

// The last line gets its line end too, so the text never stops in the middle of a line.
std::string MitZeilenende(const std::vector<std::string>& Zeilen, const std::string& Ende)
{
    std::string s;
    for (const auto& z : Zeilen)
        s += z + Ende;
    return s;
}

} // namespace

TEST(DxfGruppen, LineEndsCrLfLfAndCrReadAlike)
{
    const std::vector<std::string> zeilen = {"  0", "LINE", "  8", "Kontur", " 10", "1.5", " 62", "3"};
    const auto lf = AlleGruppen(MitZeilenende(zeilen, "\n"));
    ASSERT_EQ(lf.size(), 4u);
    for (const char* ende : {"\r\n", "\r"}) {
        const auto andere = AlleGruppen(MitZeilenende(zeilen, ende));
        ASSERT_EQ(andere.size(), lf.size()) << ende;
        for (std::size_t i = 0; i < lf.size(); ++i) {
            EXPECT_EQ(andere[i].Code, lf[i].Code);
            EXPECT_EQ(andere[i].Text, lf[i].Text);
        }
    }
    // The loop above only proves that the readings agree; these values prove that the common
    // reading is right.
    EXPECT_EQ(lf[1].Text, "Kontur");
    EXPECT_DOUBLE_EQ(static_cast<double>(lf[2].Real), 1.5);
    EXPECT_EQ(lf[3].Int, 3);
}

TEST(DxfGruppen, CrLfSplitAtTheBlockEdgeIsOneLineEnd)
{
    // Place the CR as the last byte of the first 16 KB block and the LF as the first of the next.
    std::string kopf = "999\r\n";
    // The head takes 5 bytes, so in a block of 16384 bytes the filling is 16378 long and the CR
    // lands at index 5 + 16378 = 16383, the last of the block.
    const std::size_t fuellung = DxfPufferGroesse - kopf.size() - 1;
    std::string kommentar(fuellung, 'x');
    std::string inhalt = kopf + kommentar + "\r\n  0\r\nLINE\r\n";
    // Guards the set-up: if the head or the block size changed the layout, the test would
    // otherwise pass without touching the edge.
    ASSERT_EQ(inhalt[DxfPufferGroesse - 1], '\r');
    ASSERT_EQ(inhalt[DxfPufferGroesse], '\n');
    std::istringstream strom(inhalt);
    TIntDxfFile d(strom);
    LeseGruppe(d);
    EXPECT_EQ(d.Code, 999);
    EXPECT_EQ(d.Text, kommentar);
    LeseGruppe(d);
    EXPECT_EQ(d.Code, 0);
    EXPECT_EQ(d.Text, "LINE");
    // Four lines have been read and the counter stands on the fifth. Taking the split CR and LF as
    // two line ends would give 6.
    EXPECT_EQ(d.Zeile, 5);
}

TEST(DxfGruppen, CodeLinesWithLeadingBlanksReadTrailingBlanksDoNot)
{
    auto g = AlleGruppen("  0\nLINE\n");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].Code, 0);
    // "0 " does not read; the value line is tried as the code and the next line is its value.
    g = AlleGruppen("0 \n8\nEbene\n");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].Code, 8);
    EXPECT_EQ(g[0].Text, "Ebene");
}

TEST(DxfGruppen, ThreeUnreadableCodeLinesAreAFaultyFile)
{
    // Two unreadable code lines are skipped and reading resumes at "  0"; one more in a row makes
    // the reader throw.
    EXPECT_NO_THROW(AlleGruppen("x\ny\n  0\nLINE\n"));
    try {
        AlleGruppen("x\ny\nz\n  0\nLINE\n");
        FAIL() << "no error";
    } catch (const DxfLeseFehler& f) {
        EXPECT_STREQ(f.what(), "Fehlerhafte DXF Datei");
    }
}

TEST(DxfGruppen, ValuesAreTypedByTheirCode)
{
    const auto g = AlleGruppen(" 10\n1\n 62\n2.5\n 70\n3.5\n 40\nabc\n 62\nx\n330\n1F\n", 1);
    ASSERT_EQ(g.size(), 6u);
    EXPECT_DOUBLE_EQ(static_cast<double>(g[0].Real), 25.4); // inch to millimetres
    EXPECT_EQ(g[1].Int, 2);                                   // 2.5 rounds to even
    // Together with 2.5 giving 2, this pins down rounding to even: rounding halves up would give 3
    // and 4, truncating 2 and 3.
    EXPECT_EQ(g[2].Int, 4);
    EXPECT_EQ(g[3].Real, 0);                                  // unreadable real
    // Unreadable values inside a group become 0 without an exception, unlike a direct call of
    // StrZuExtended.
    EXPECT_EQ(g[4].Int, 0);
    EXPECT_EQ(g[5].Code, 330);                                // other codes are skipped
}

TEST(DxfText, NumberConversionAndTrimming)
{
    EXPECT_DOUBLE_EQ(static_cast<double>(StrZuExtended("  -1.25e2 ")), -125.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(StrZuExtended("+.5")), 0.5);
    try {
        StrZuExtended("1,5");
        FAIL();
    } catch (const DxfKonvertierungsFehler& f) {
        EXPECT_STREQ(f.what(), "Unable to convert string to number: '1,5'");
    }
    // The 7 is a marker: a failed conversion must leave the caller's variable untouched.
    Extended w = 7;
    for (const char* keineZahl : {"nan", "inf", "-INF", "1e99999", "", " "})
        EXPECT_FALSE(VersucheStrZuExtended(keineZahl, w)) << keineZahl;
    EXPECT_EQ(w, 7);
    EXPECT_EQ(EntferneLeerzeichen("  Name  "), "Name");
    EXPECT_EQ(EntferneLeerzeichen("   "), "");
    // Only blanks are trimmed. The leading tab stays while the trailing blank goes.
    EXPECT_EQ(EntferneLeerzeichen("\tName "), "\tName");
}

TEST(DxfText, ControlCodesAndUnicodeEscapes)
{
    struct Fall {
        std::string Ein, Aus;
    };
    // The literals are split after a hex escape because C++ would otherwise take following hex
    // digits into it. In "%%1320" just three digits form the code, 132 becomes E4 and the 0
    // remains as text. Lower-case hex digits in a \U+ escape give a blank, and an escape that is
    // too short stays as written.
    for (const Fall& f : std::vector<Fall>{
             {"%%c25", "\xF8" "25"},
             {"%%C25", "\xF8" "25"},
             {"\\U+2205" "10", "\xF8" "10"},
             {"30%%d %%p0.1", "30\xB0 \xB1" "0.1"},
             {"M%%132nchen", "M\xE4nchen"},
             {"%%u unter %%O", " unter "},
             {"\\U+00b0", " "},
             {"\\U+00B0\\U+2248", "\xB0~"},
             {"Rest \\U+00B", "Rest \\U+00B"},
             {"%%1320", "\xE4" "0"},
         }) {
        DxfTextDekodierer d;
        EXPECT_EQ(d.Dekodiere(f.Ein), f.Aus) << f.Ein;
    }
}

TEST(DxfText, Utf8IsDecidedPerReadAndOnlyByValidUtf8)
{
    DxfTextDekodierer d;
    // The two-byte sequence C3 B6 becomes F6, and the three-byte euro sign becomes 80, its place
    // in Windows-1252.
    EXPECT_EQ(d.Dekodiere("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC"), "Gr\xF6\xDF" "e \x80");
    EXPECT_TRUE(d.Utf8);
    // A Windows-1252 text whose byte C5 is not followed by a continuation byte stays as it is.
    DxfTextDekodierer latin;
    EXPECT_EQ(latin.Dekodiere("\xC5rhus"), "\xC5rhus");
    EXPECT_FALSE(latin.Utf8);
    // DF could open a two-byte sequence, but the text ends there, so it is not valid UTF-8 and
    // stays unchanged.
    EXPECT_EQ(latin.Dekodiere("Ma\xDF"), "Ma\xDF");
    // A character that Windows-1252 lacks gives one question mark, not one for each of its three
    // bytes.
    EXPECT_EQ(Utf8NachAnsi("\xE4\xB8\xAD"), "?");
}
