/*
 * Checks how engraved labels become milling lines and are read back. A label is a text and one
 * parameter string; BeschriftungCNCErstellen turns a list of them into a block of comments and
 * moves, LeseBeschriftungsBlock recovers the list from the comments, and ErsetzeBeschriftungen
 * swaps the block inside a finished program. The preview is compared with the same milling lines,
 * so that screen and program cannot drift apart. The tests share the settings, the test font and
 * the scale of the fixture, and some change a setting before generating.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "../drawing/test_fonts.h"
#include "drill/drill_labels.h"
#include "drill/drill_program.h"

namespace veltocam::drill {
namespace {

using Zeilen = std::vector<std::string>;

// In a program this string is spread over four comments: it is cut at " #SA:", " #PL:" and "
// #V1:", whose tags give way to the captions Parameter3 to Parameter5. Reading has to put the same
// tags back.
constexpr const char* StandardParameter = "4.00 #BV:0 #ZA:0 #QA:1 #LD:3 #SA:Tamo-SingleLineSmall #PL:0.00 #PO:0.00 "
                                          "#ST:-0.30 #RZ:1.00 #V1:100 #V2:200 #RO:0 #BI:0 #XX:";

class DrillLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        e.SetText("EditBBegin", "NXX (");
        e.SetText("EditBEnde", ")");
        e.SetText("EditBSchrittD", "NXX ");
        e.SetText("EditBSchnell", "G0");
        e.SetText("EditBLangsam", "G1");
        // The blanks in " Y" and " Z" are part of the words. They separate the coordinates of a
        // line, and the preview test relies on " Y" to cut X from Y.
        e.SetText("EditBSchnellX", "X");
        e.SetText("EditBSchnellY", " Y");
        e.SetText("EditBSchnellZ", " Z");
        e.SetText("EditBVorschub", "F");
        e.SetInteger("SpinEditBKommaSt", 3);
        e.SetInteger("SpinEditBFuerendeSt", 1);
        e.SetText("Memo1BeschriftungKopf", "NXX T2 M6");
        e.SetText("Memo1BeschriftungFuss", "");
    }
    TBohrEinstellungen e;
    testing::TestSchriftQuelle quelle;
    // Holds a pointer to quelle, so quelle has to be declared first: members are destroyed in
    // reverse order, and the font source then outlives its user.
    drawing::TTTFToVectorConverter schrift{&quelle};
    // About 0.2646. Program and preview must get the same factor, or their strokes would no longer
    // coincide.
    const Extended s = 25.4L / 96;
};

TEST_F(DrillLabels, ParameterTextDefaultsAndReadingWithMissingTags)
{
    const TBohrBeschriftungsWerte standard;
    EXPECT_EQ(BeschriftungsParameterText(standard), StandardParameter);
    TBohrBeschriftungsWerte w;
    w.Hoehe = 5.5L;
    w.Kursiv = true;
    w.Fett = true;
    // Two decimals, as many as the parameter text holds, so the value survives being written and
    // read.
    w.Links = -12.25L;
    w.Vorschub2 = 350;
    const TBohrBeschriftungsWerte z = LeseBeschriftungsParameter(BeschriftungsParameterText(w));
    EXPECT_EQ(BeschriftungsParameterText(z), BeschriftungsParameterText(w));
    EXPECT_TRUE(z.Kursiv && z.Fett);
    EXPECT_EQ(z.Schrift, "Tamo-SingleLineSmall");
    // A hand-edited text without the tags " #LD:" and " #ST:": those fields read as 0, later ones are still found.
    const TBohrBeschriftungsWerte h = LeseBeschriftungsParameter("3.5 #BV:10 #ZA:5 #QA:2 #SA:Arial #PL:1.5 #PO:-1 #RZ:");
    EXPECT_EQ(h.Hoehe, 3.5L);
    EXPECT_EQ(h.Qualitaet, 0);
    EXPECT_EQ(h.Linie, 2); // the quality's value stands before " #SA:"
    EXPECT_EQ(h.Schrift, "Arial");
    EXPECT_EQ(h.Links, 1.5L);
    EXPECT_EQ(h.Oben, 0);
    // The same shift again: a value is whatever stands before the next field's tag. Without "
    // #ST:" the field Oben finds no end and is 0, and the -1 written after #PO: stands before "
    // #RZ:" and becomes the depth.
    EXPECT_EQ(h.Tiefe, -1);

    std::string quelleText = "a;b;c";
    std::string teil;
    // Cuts the first piece and its separator off the source text, so repeated calls walk through
    // it.
    GetTextBisTrennzeichen(";", quelleText, teil);
    EXPECT_EQ(teil, "a");
    EXPECT_EQ(quelleText, "b;c");
    // A missing separator gives an empty piece and leaves the source as it is. That is why a
    // missing tag costs only its own field and the later ones can still be found.
    GetTextBisTrennzeichen("#", quelleText, teil);
    EXPECT_EQ(teil, "");
    EXPECT_EQ(quelleText, "b;c");
    EXPECT_EQ(BeginOhneSchrittText(e), "(");
}

TEST_F(DrillLabels, BlockWithCommentsMillingLinesAndReadBack)
{
    Zeilen block;
    // An empty list writes nothing at all, not even the begin and end comments.
    BeschriftungCNCErstellen(block, {}, e, schrift, s);
    EXPECT_TRUE(block.empty());

    std::vector<TBohrBeschriftung> liste = {{"L\r\nI", StandardParameter}, {"", StandardParameter}};
    BeschriftungCNCErstellen(block, liste, e, schrift, s);
    // Guards the fixed indexes up to 13 and the step back by 8 from the end.
    ASSERT_GT(block.size(), 16u);
    EXPECT_EQ(block[0], "NXX (Beschriftung Beginn)");
    EXPECT_EQ(block[1], "NXX T2 M6");
    EXPECT_EQ(block[2], "NXX (Beschriftung Nr. 1)");
    // A label of several lines gets one Parameter1 comment for each line of text.
    EXPECT_EQ(block[3], "NXX (Parameter1:L)");
    EXPECT_EQ(block[4], "NXX (Parameter1:I)");
    EXPECT_EQ(block[5], "NXX (Parameter2:4.00 #BV:0 #ZA:0 #QA:1 #LD:3)");
    EXPECT_EQ(block[6], "NXX (Parameter3:Tamo-SingleLineSmall)");
    EXPECT_EQ(block[7], "NXX (Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00)");
    EXPECT_EQ(block[8], "NXX (Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:)");
    // The first stroke: a move with the plunge feed, the depth and the milling feed.
    EXPECT_EQ(block[9].rfind("NXX G0 X", 0), 0u) << block[9];
    EXPECT_EQ(block[10], "NXX F100");
    // Lengths in the moves follow the decimals of the settings, here three, while the parameter
    // comments keep their own two: -0.30 becomes Z-0.300.
    EXPECT_EQ(block[11], "NXX G1 Z-0.300");
    EXPECT_EQ(block[12], "NXX F200");
    EXPECT_EQ(block[13].rfind("NXX G1 X", 0), 0u) << block[13];
    // The second label has no text: its comments and one retract.
    const Zeilen ende(block.end() - 8, block.end());
    EXPECT_EQ(ende, (Zeilen{"NXX G0 Z1.000", "NXX (Beschriftung Nr. 2)", "NXX (Parameter2:4.00 #BV:0 #ZA:0 #QA:1 #LD:3)",
                            "NXX (Parameter3:Tamo-SingleLineSmall)", "NXX (Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00)",
                            "NXX (Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:)", "NXX G0 Z1.000", "NXX (Beschriftung Ende)"}));

    // Numbered as a program is, the two labels read back as exactly two.
    Zeilen programm = {"N10 (Kopf)", "N20 G0 X1.000 Y1.000"};
    programm.insert(programm.end(), block.begin(), block.end());
    // Replaces "NXX " by real numbers. The reader must therefore recognise the comments behind
    // "N30 " and the like, although EditBBegin still says "NXX (".
    SetzeSchrittNummern(programm, "NXX ", 10, 10);
    std::vector<TBohrBeschriftung> gelesen;
    ASSERT_TRUE(LeseBeschriftungsBlock(programm, e, gelesen));
    ASSERT_EQ(gelesen.size(), 2u);
    // The two Parameter1 comments are joined again with \r\n, exactly as the label was entered.
    EXPECT_EQ(gelesen[0].Text, "L\r\nI");
    EXPECT_EQ(gelesen[0].Parameter, StandardParameter);
    EXPECT_EQ(gelesen[1].Text, "");
    EXPECT_EQ(gelesen[1].Parameter, StandardParameter);
    std::vector<TBohrBeschriftung> unveraendert = {{"x", "y"}};
    // Without a label block the result is false, and the list passed in keeps its old content.
    EXPECT_FALSE(LeseBeschriftungsBlock({"N10 (Kopf)"}, e, unveraendert));
    EXPECT_EQ(unveraendert.size(), 1u);
}

TEST_F(DrillLabels, NumberFormatsOfLengthsAndFeeds)
{
    TBohrBeschriftungsWerte w;
    w.Tiefe = -0.3L;
    w.Rueckzug = 12.5L;
    w.Vorschub1 = 100;
    w.Vorschub2 = 100;
    const std::vector<TBohrBeschriftung> liste = {{"I", BeschriftungsParameterText(w)}};
    struct Fall {
        int Komma, Fuehrend;
        const char* Tiefe;
        const char* Rueckzug;
        const char* Vorschub;
    };
    // With 3 decimals, -0.3 is written "-0.300". With 0 decimals, values are in thousandths, so
    // -0.3 gives "-300", 12.5 gives "12500" and the feed of 100 gives "100000". Without leading
    // digits the zero goes and "-.300" remains; a whole feed never shows decimals.
    for (const Fall& f : {Fall{3, 1, "-0.300", "12.500", "100"}, Fall{0, 1, "-300", "12500", "100000"},
                          Fall{3, 0, "-.300", "12.500", "100"}}) {
        e.SetInteger("SpinEditBKommaSt", f.Komma);
        e.SetInteger("SpinEditBFuerendeSt", f.Fuehrend);
        Zeilen b;
        BeschriftungCNCErstellen(b, liste, e, schrift, s);
        const auto hat = [&](const std::string& z) { return std::find(b.begin(), b.end(), z) != b.end(); };
        EXPECT_TRUE(hat(std::string("NXX G1 Z") + f.Tiefe)) << f.Komma << "/" << f.Fuehrend;
        EXPECT_TRUE(hat(std::string("NXX G0 Z") + f.Rueckzug)) << f.Komma << "/" << f.Fuehrend;
        EXPECT_TRUE(hat(std::string("NXX F") + f.Vorschub)) << f.Komma << "/" << f.Fuehrend;
        // Equal feeds: no second feed line.
        EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const std::string& z) { return z.rfind("NXX F", 0) == 0; }),
                  std::count_if(b.begin(), b.end(), [](const std::string& z) { return z.rfind("NXX G0 X", 0) == 0; }));
    }
}

TEST_F(DrillLabels, ReplaceRewritesTheBlockFootAndCountNumberingOn)
{
    e.SetText("Memo1Fuss", "NXX M30");
    e.SetInteger("SpinEditBSchrittB", 10);
    e.SetInteger("SpinEditBSchrittE", 10);
    // The header line with the count and the "(Fuss Beginn)" comment are what the replacement
    // looks for: the first is updated, and from the second on the program is cut and written
    // again.
    Zeilen programm = {"N10 (Beschriftungen      : 0)", "N20 G0 X1.000 Y1.000", "N30 (Fuss Beginn)", "N40 M30"};
    ErsetzeBeschriftungen(programm, {}, e, schrift, s);
    // No labels: the foot and the count line are still rewritten.
    EXPECT_EQ(programm, (Zeilen{"N10 (Beschriftungen      : 0)", "N20 G0 X1.000 Y1.000", "N30 (Fuss Beginn)", "N40 M30"}));

    ErsetzeBeschriftungen(programm, {{"I", StandardParameter}}, e, schrift, s);
    EXPECT_EQ(programm[0], "N10 (Beschriftungen      : 1)");
    // The block takes the place of the old foot and continues its numbering at N30; the foot
    // follows behind it.
    EXPECT_EQ(programm[2], "N30 (Beschriftung Beginn)");
    EXPECT_EQ(programm[3], "N40 T2 M6");
    // Here every line carries a number, so the last one is ten times the number of lines.
    EXPECT_EQ(programm.back(), "N" + std::to_string(10 * programm.size()) + " M30");
    // A second replace cuts at the label block: same program.
    const Zeilen einmal = programm;
    // If the cut were made only at the foot, the first block would stay and the labels would be in
    // the program twice.
    ErsetzeBeschriftungen(programm, {{"I", StandardParameter}}, e, schrift, s);
    EXPECT_EQ(programm, einmal);
}

TEST_F(DrillLabels, PreviewStrokesStandWhereTheProgramMillsThem)
{
    TBohrBeschriftungsWerte w;
    w.Links = 10;
    w.Oben = 20;
    w.Linie = 5;
    const TBohrBeschriftung label{"LI", BeschriftungsParameterText(w)};
    drawing::TBeschriftungData vorschau;
    const TBohrPfadZahlen zahlen = BaueBeschriftungsVorschau(vorschau, label, 0, 0, true, schrift, s);
    ASSERT_FALSE(vorschau.Striche.empty());
    EXPECT_EQ(vorschau.Farbe, 0xFF5555);
    EXPECT_EQ(vorschau.Werte[0], 10);
    EXPECT_EQ(vorschau.Werte[1], 20);
    EXPECT_GT(vorschau.Werte[2], 1.0);
    EXPECT_GT(vorschau.Werte[3], 1.0);

    // The program mills to the start of every stroke (X and Y of its feed moves read back).
    Zeilen block;
    BeschriftungCNCErstellen(block, {label}, e, schrift, s);
    std::vector<std::pair<double, double>> ziele;
    for (const std::string& z : block)
        if (z.rfind("NXX G1 X", 0) == 0) {
            // "NXX G1 X" is 8 characters long, so X starts at 8 and ends at " Y". Plunges begin
            // with "G1 Z" and are left out by the prefix.
            const auto y = z.find(" Y");
            ziele.emplace_back(std::stod(z.substr(8, y - 8)), std::stod(z.substr(y + 2)));
        }
    ASSERT_FALSE(ziele.empty());
    // The counts of the labels page: one rapid per pen lift of the program, one line per stroke,
    // and the width of the box without its two line thicknesses.
    const auto anzahl = [&block](const std::string& anfang) {
        return static_cast<std::size_t>(std::count_if(block.begin(), block.end(), [&anfang](const std::string& z) {
            return z.rfind(anfang, 0) == 0;
        }));
    };
    EXPECT_EQ(zahlen.Eilgaenge, anzahl("NXX G0 X"));
    EXPECT_EQ(zahlen.Linien, anzahl("NXX G1 X"));
    EXPECT_EQ(zahlen.Linien, vorschau.Striche.size());
    EXPECT_NEAR(static_cast<double>(zahlen.Breite), static_cast<double>(vorschau.Werte[2]) - 2 * 0.5, 1e-9);
    for (const auto& l : vorschau.Striche) {
        EXPECT_EQ(l->Art, drawing::entity_art::Linie);
        EXPECT_DOUBLE_EQ(static_cast<double>(l->LinienBreite), 0.5);
        const bool gefunden = std::any_of(ziele.begin(), ziele.end(), [&l](const auto& p) {
            // The program rounds to three decimals, which shifts a coordinate by at most 0.0005,
            // so 0.001 is enough for a match.
            return std::fabs(p.first - static_cast<double>(l->P1.X)) < 0.001
                   && std::fabs(p.second - static_cast<double>(l->P1.Y)) < 0.001;
        });
        EXPECT_TRUE(gefunden) << static_cast<double>(l->P1.X) << " " << static_cast<double>(l->P1.Y);
    }

    // The offset moves the whole label; another label is light blue.
    drawing::TBeschriftungData versetzt;
    BaueBeschriftungsVorschau(versetzt, label, 5, -3, false, schrift, s);
    EXPECT_EQ(versetzt.Farbe, 0xFF8C8C);
    ASSERT_EQ(versetzt.Striche.size(), vorschau.Striche.size());
    EXPECT_NEAR(static_cast<double>(versetzt.Striche[0]->P1.X - vorschau.Striche[0]->P1.X), 5, 1e-9);
    EXPECT_NEAR(static_cast<double>(versetzt.Striche[0]->P1.Y - vorschau.Striche[0]->P1.Y), -3, 1e-9);
}

TEST_F(DrillLabels, ObjectCountCaptionNamesTheRapidAndFeedWordsAndTheWidth)
{
    struct Fall {
        TBohrPfadZahlen Zahlen;
        const char* Schnell;
        const char* Langsam;
        const char* Objekte;
        const char* Breite;
        const char* Erwartet;
    };
    // The three numbers are rapids, feed moves and width, in this order. The width is rounded to
    // two decimals: 123.456 gives 123.46.
    const Fall faelle[] = {
        {{3, 12, 25.4L}, "G0", "G1", "Objekte ", "  Breite=", "Objekte G0=3  G1=12  Breite=25.40 mm"},
        {{0, 0, 0}, "G00", "G01", "Objects ", "  Width=", "Objects G00=0  G01=0  Width=0.00 mm"},
        {{1, 7, 123.456L}, "G0", "G1", "Objekte ", "  Breite=", "Objekte G0=1  G1=7  Breite=123.46 mm"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.Erwartet);
        // Only the two command words are set, as the caption needs nothing else from the settings;
        // the captions for count and width come in as arguments.
        TBohrEinstellungen eigene;
        eigene.SetText("EditBSchnell", c.Schnell);
        eigene.SetText("EditBLangsam", c.Langsam);
        EXPECT_EQ(BeschriftungsObjektText(c.Zahlen, eigene, c.Objekte, c.Breite), c.Erwartet);
    }
}

} // namespace
} // namespace veltocam::drill
