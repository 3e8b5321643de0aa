#include <gtest/gtest.h>

#include <string>

#include "texttools/editor/document/rich_text.h"

namespace ve = veltocam::editor;

TEST(EditorRichText, WrittenTextReadsBackWithItsFormats)
{
    ve::TZeichenFormat normal;
    ve::TZeichenFormat fett = normal;
    fett.Fett = true;
    ve::TZeichenFormat bunt;
    bunt.Schrift = "Arial";
    bunt.Groesse = 14;
    bunt.Kursiv = bunt.Unterstrichen = bunt.Durchgestrichen = true;
    bunt.Farbe = 0x0000FF;
    ve::TRichText text;
    text.Absaetze.push_back({{{"Sehr geehrte ", normal}, {"Damen", fett}, {" und Herren,", normal}}});
    text.Absaetze.push_back({});
    text.Absaetze.push_back({{{"Gr\xFC\xDF" "e {\\} \x80 \tEnde", bunt}}, ve::TAusrichtung::Zentriert, false});
    text.Absaetze.push_back({{{"Punkt", normal}}, ve::TAusrichtung::Rechts, true});

    const std::string rtf = ve::SchreibeRtf(text);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("\r\n\\viewkind4"), std::string::npos);
    EXPECT_EQ(ve::LeseRtf(rtf), text);
    EXPECT_EQ(ve::LeseRtf(rtf).Klartext("\n"), "Sehr geehrte Damen und Herren,\n\nGr\xFC\xDF" "e {\\} \x80 \tEnde\nPunkt");
}

TEST(EditorRichText, ReadsRtfOfOtherWriters)
{
    // As WordPad writes it: generator group, unicode with stand-in, hex escapes, \b0.
    const std::string fremd =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fswiss Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Ein \\b fettes\\b0  Wort \\u8364?\\'e4\\par\r\n"
        "\\qc\\f1\\fs28\\cf1 Mitte\\line zwei\\par\r\n"
        "}\r\n";
    const ve::TRichText text = ve::LeseRtf(fremd);
    ASSERT_EQ(text.Absaetze.size(), 4u);
    const auto& erster = text.Absaetze[0].Laeufe;
    ASSERT_EQ(erster.size(), 3u);
    EXPECT_EQ(erster[0].Text, "Ein ");
    EXPECT_EQ(erster[1].Text, "fettes");
    EXPECT_TRUE(erster[1].Format.Fett);
    EXPECT_EQ(erster[1].Format.Schrift, "Calibri");
    EXPECT_EQ(erster[1].Format.Groesse, 11);
    EXPECT_EQ(erster[2].Text, " Wort \x80\xE4");
    EXPECT_FALSE(erster[2].Format.Fett);
    EXPECT_EQ(text.Absaetze[1].Ausrichtung, ve::TAusrichtung::Zentriert);
    EXPECT_EQ(text.Absaetze[1].Laeufe[0].Text, "Mitte");
    EXPECT_EQ(text.Absaetze[1].Laeufe[0].Format.Farbe, 0x0000FF);
    EXPECT_EQ(text.Absaetze[1].Laeufe[0].Format.Schrift, "Arial");
    EXPECT_EQ(text.Absaetze[2].Laeufe[0].Text, "zwei");
    EXPECT_TRUE(text.Absaetze[3].Laeufe.empty());
}

TEST(EditorRichText, PlainTextAndBrokenRtf)
{
    ve::TZeichenFormat f;
    f.Groesse = 9;
    const auto klar = ve::LeseRtf("a\r\nb\nc\rd", f);
    EXPECT_EQ(klar.Klartext("|"), "a|b|c|d");
    EXPECT_EQ(klar.Absaetze[0].Laeufe[0].Format.Groesse, 9);
    // Unbalanced braces and a cut-off escape end the text without a crash.
    EXPECT_EQ(ve::LeseRtf("{\\rtf1 abc}}} def").Klartext(), "abc");
    EXPECT_EQ(ve::LeseRtf("{\\rtf1 {{{ab\\'").Klartext(), "ab");
    EXPECT_EQ(ve::LeseRtf("{\\rtf1 x\\").Klartext(), "x");
}

// Font sizes from a file stay within what word processors accept (1 to 1638 points), however
// large or negative the number in the file; they are written back as they were read.
TEST(EditorRichText, FontSizesOfAFileAreKeptInRange)
{
    const struct {
        const char* wort;
        int punkte;
    } faelle[] = {
        {"\\fs24", 12},
        {"\\fs23", 11},
        {"\\fs2", 1},
        {"\\fs3276", 1638},
        {"\\fs4294967296", 1638},
        {"\\fs3277", 1638},
        {"\\fs99999999999999999999999", 1638},
        {"\\fs1", 1},
        {"\\fs0", 1},
        {"\\fs-7", 1},
        {"\\fs-4294967296", 1},
        {"\\fs-99999999999999999999999", 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wort);
        const std::string rtf = std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\viewkind4\\pard\\f0") + fall.wort +
                                " Gr\\'f6\\'dfe\\par}";
        const ve::TRichText text = ve::LeseRtf(rtf);
        ASSERT_EQ(text.Absaetze.size(), 2u);
        ASSERT_EQ(text.Absaetze[0].Laeufe.size(), 1u);
        EXPECT_EQ(text.Absaetze[0].Laeufe[0].Text, "Gr\xF6\xDF" "e");
        EXPECT_EQ(text.Absaetze[0].Laeufe[0].Format.Groesse, fall.punkte);
        const std::string zurueck = ve::SchreibeRtf(text);
        EXPECT_NE(zurueck.find("\\fs" + std::to_string(2 * fall.punkte) + "\\"), std::string::npos);
        EXPECT_EQ(ve::LeseRtf(zurueck), text);
    }
}

// A size beyond the range that did not come from a file is written as it is, without
// overflow.
TEST(EditorRichText, LargeSizeIsWrittenWithoutOverflow)
{
    ve::TZeichenFormat riesig;
    riesig.Groesse = 2147483647;
    ve::TRichText text;
    text.Absaetze.push_back({{{"X", riesig}}});
    const std::string rtf = ve::SchreibeRtf(text);
    EXPECT_NE(rtf.find("\\fs4294967294\\"), std::string::npos);
    EXPECT_EQ(ve::LeseRtf(rtf).Absaetze[0].Laeufe[0].Format.Groesse, 1638);
}

// A plain text written as RTF line by line is the same file as the text with formats made of
// it: every line break (CR LF, LF, CR), empty lines, a text of nothing but line breaks, the
// characters RTF escapes, and a format with colour and styles.
TEST(EditorRichText, PlainTextWrittenLineByLineIsTheSameRtf)
{
    ve::TZeichenFormat bunt;
    bunt.Schrift = "Arial";
    bunt.Groesse = 14;
    bunt.Fett = bunt.Kursiv = bunt.Unterstrichen = bunt.Durchgestrichen = true;
    bunt.Farbe = 0x00FF80;
    for (const ve::TZeichenFormat& format : {ve::TZeichenFormat{}, bunt}) {
        for (const std::string text : {"", "N10 G01 X5", "eins\r\nzwei\ndrei\rvier", "\r\n\r\n", "\n",
                                       "Ende mit Umbruch\r\n", "{\\} \x80\xE4\t\x01 Zeichen\r\n\r\nleer davor",
                                       "\r\rzwei CR\r"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(ve::SchreibeRtfKlartext(text, format), ve::SchreibeRtf(ve::AusKlartext(text, format)));
        }
    }
}
