/*
 * Drives the engraving list the way the page does and then the replacement of an engraving block
 * in a finished program. The tests set page fields and call EditZTextChange or a button method;
 * the model then updates the parameter text and strokes of its items, and the tests read the
 * items, the page and the grid. ErsetzeBeschriftungInCNC is tested on its own with short programs:
 * it looks for the old block by its marker lines, puts the new block in its place and carries the
 * line numbers on.
 */
#include <gtest/gtest.h>

#include "engraving_host.h"
#include "nc/engraving/engraving_list.h"
#include "nc/engraving/engraving_nc.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;

namespace veltocam::nc::test {

struct Liste : Gravur {
    // Konverter and Werkzeuge belong to the base class, so they exist before the model is built
    // and outlive it. The model depends on that, as it is given the converter and a pointer to the
    // tool table.
    TBeschriftungsModell M{Konverter};
    Liste()
    {
        M.U.Werkzeuge = &Werkzeuge;
        // T9 is the tool that the base class put into the table. The list itself starts empty; a
        // test has to create the first item.
        M.U.ComboBoxW4 = "T9";
        M.U.ZEditPlattenStearke = 10;
        M.Seite.EditZText = "Text";
        M.Seite.ZEditZLinks = 10;
        M.Seite.ZEditZOben = 20;
    }
};

} // namespace veltocam::nc::test

TEST_F(Liste, NewTwiceStepsTwoMillimetresAndRebuildsStrokes)
{
    M.EditZTextChange(true); // typing into the empty list creates the first item
    ASSERT_EQ(M.Anzahl(), 1u);
    EXPECT_TRUE(M.CheckBoxW4);
    M.Neu();
    M.Neu();
    ASSERT_EQ(M.Anzahl(), 3u);
    // Each call of Neu steps from the item before it: left runs 10, 8, 6 and top 20, 22, 24.
    const auto p1 = LiesBeschriftungsParameter(M.Liste[1].Objekt->Parameter);
    const auto p2 = LiesBeschriftungsParameter(M.Liste[2].Objekt->Parameter);
    EXPECT_EQ(p1.Links, 8);
    // The stored top includes the text height, so it is taken off to compare with the page value.
    EXPECT_EQ(p1.Oben - p1.Schrifthoehe, 22);
    EXPECT_EQ(p2.Links, 6);
    EXPECT_EQ(p2.Oben - p2.Schrifthoehe, 24);
    EXPECT_EQ(M.ItemIndex, 2);
    for (const auto& e : M.Liste) {
        EXPECT_EQ(e.Text, "Text");
        EXPECT_FALSE(e.Objekt->Striche.empty());
    }
    // The newest item is the selected one and is the one drawn in the current colour.
    EXPECT_EQ(M.Liste[2].Objekt->Farbe, BeschriftungFarbeAktuell);
    EXPECT_EQ(M.Liste[0].Objekt->Farbe, BeschriftungFarbeAndere);
    // Row 0 of the grid is the heading, so three items make four rows and item 3 stands in row 3.
    EXPECT_EQ(M.StringGridB.size(), 4u);
    EXPECT_EQ(M.StringGridB[3][0], "Feld 3");
    // The groove of the tool (2 mm ball, 0.5 deep) is the line width; Z start is the plate.
    EXPECT_NEAR(static_cast<double>(M.Seite.ZEditZLD), 1.7320508, 1e-6);
    EXPECT_EQ(M.ZEditTStart, 10);
    const std::string label = M.LabelObjekteText(TNCEinstellungen{});
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // label begins. The number in brackets is the sum of rapid moves, lines and arcs.
    EXPECT_EQ(label.rfind("Anzahl Objekte: (" + std::to_string(M.Eilgaenge + M.Linien + M.Boegen) + ")   G0=", 0),
              0u)
        << label;
    EXPECT_NE(label.find("   G2/G3=" + std::to_string(M.Boegen) + "   B="), std::string::npos) << label;
}

TEST(BeschriftungsWinkel, ArrowsStepByFive)
{
    // The second argument is true for a step up and false for a step down. The angle wraps at the
    // full circle, so 360 never appears: 355 + 5 gives 0, and 0 - 5 gives 355.
    EXPECT_EQ(TBeschriftungsModell::SchriftWinkelSchritt(0, false), 355);
    EXPECT_EQ(TBeschriftungsModell::SchriftWinkelSchritt(355, true), 0);
    EXPECT_EQ(TBeschriftungsModell::SchriftWinkelSchritt(10, true), 15);
}

TEST_F(Liste, NoToolUsesHalfAMillimetreAndLineBreaksBecomeBlanks)
{
    M.U.ComboBoxW4.clear();
    M.Seite.EditZText = "A\r\nB";
    M.EditZTextChange(true);
    const auto* item = M.Aktuell();
    ASSERT_NE(item, nullptr);
    // CR and LF each become one blank in the list entry, hence two. The item itself keeps the line
    // break.
    EXPECT_EQ(M.Liste[0].Text, "A  B");
    EXPECT_EQ(item->Text, "A\r\nB");
    // Without a tool there is no groove width and the page shows 0, yet the strokes are still
    // built with a width of 0.5.
    EXPECT_EQ(M.Seite.ZEditZLD, 0);
    ASSERT_FALSE(item->Striche.empty());
    for (const auto& e : item->Striche)
        EXPECT_EQ(e->LinienBreite, 0.5);
    // Infeed and both feeds come from the tool, so their tags stay empty here.
    EXPECT_NE(item->Parameter.find(" #ST: #RZ:1.00 #V1: #V2: "), std::string::npos);
}

TEST_F(Liste, DeletingTheOnlyItemTurnsEngravingOff)
{
    M.EditZTextChange(true);
    // The item is put into the grid first, so the empty cells checked below show that deleting
    // clears them.
    M.SetzeBeschriftungInVorgaben();
    M.Loeschen();
    EXPECT_EQ(M.Anzahl(), 0u);
    EXPECT_EQ(M.ItemIndex, -1);
    EXPECT_FALSE(M.CheckBoxW4);
    // An empty list still keeps the heading and one blank row.
    ASSERT_EQ(M.StringGridB.size(), 2u);
    EXPECT_EQ(M.StringGridB[1][0], "");
    EXPECT_EQ(M.StringGridB[1][1], "");
    M.Loeschen(); // nothing to delete: no harm
    EXPECT_EQ(M.Anzahl(), 0u);
}

TEST_F(Liste, ObjectsTurnStrokesIntoDrawingElements)
{
    drawing::TEntityListe zeichnung;
    bool undoGeleert = false;
    // With no item there is nothing to convert, and the result is -1 rather than a count of 0.
    EXPECT_EQ(M.Objekte(zeichnung, [&] { undoGeleert = true; }), -1);
    M.EditZTextChange(true);
    // The count is taken beforehand because the conversion empties the list, and with it the
    // current item.
    const std::size_t n = M.Aktuell()->Striche.size();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(M.Objekte(zeichnung, [&] { undoGeleert = true; }), static_cast<int>(n));
    EXPECT_EQ(zeichnung.size(), n);
    // Strokes carry type 1 and the groove width while they belong to an item. As ordinary drawing
    // elements they have 0 for both.
    EXPECT_EQ(zeichnung[0]->Typ, 0);
    EXPECT_EQ(zeichnung[0]->LinienBreite, 0);
    EXPECT_EQ(M.Anzahl(), 0u);
    EXPECT_TRUE(undoGeleert);
}

TEST_F(Liste, NewFromObject)
{
    EXPECT_FALSE(M.NeuVonObjekt(nullptr));
    EXPECT_EQ(M.Anzahl(), 0u);
    auto linie = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    linie->P1 = drawing::Punkt3D(30, 40, 0);
    linie->P2 = drawing::Punkt3D(50, 40, 0);
    M.U.ZEditOffsetX = 5;
    M.U.ZEditOffsetY = 5;
    ASSERT_TRUE(M.NeuVonObjekt(linie.get()));
    // The offset is subtracted from the start point: 30 - 5 = 25 for the left. For the top, 40 - 5
    // = 35, less the text height of 4, gives 31.
    EXPECT_EQ(M.Seite.ZEditZLinks, 25);
    EXPECT_EQ(M.Seite.ZEditZOben, 35 - 4); // the text hangs below the line's start

    auto text = drawing::NeueDxfEntity(drawing::entity_art::Text);
    text->P1 = drawing::Punkt3D(30, 40, 0);
    text->Text = "Schild";
    text->TextHoehe = 3;
    text->BreitenFaktor = 1.2L;
    // The callback supplies the font name for the text element, and the name ends up on the page.
    ASSERT_TRUE(M.NeuVonObjekt(text.get(), [](const drawing::TIntDxfEntity&) { return std::string("Arial"); }));
    // A width factor of 1.2 is 20 percent wider than normal and shows as 20.
    EXPECT_EQ(M.Seite.SpinEditZBV, 20);
    EXPECT_EQ(M.Seite.EditZText, "Schild");
    EXPECT_EQ(M.Seite.Schriftart, "Arial");
    // Groove width plus text height, as the height edit shows it (two decimals).
    EXPECT_NEAR(static_cast<double>(M.Seite.ZEditZSH), 4.73, 1e-9);
}

TEST_F(Liste, StyleButtonsReachTheFont)
{
    M.Seite.EditZText = "l";
    M.EditZTextChange(true);
    const auto gerade = StreckeOhneRichtung(*M.Aktuell()->Striche.front());
    M.Kursiv();
    EXPECT_NE(M.Aktuell()->Parameter.find(";fsItalic"), std::string::npos);
    ASSERT_FALSE(M.Aktuell()->Striche.empty());
    // The upright stroke of the l leans to the right.
    const auto schraeg = StreckeOhneRichtung(*M.Aktuell()->Striche.front());
    EXPECT_NE(gerade, schraeg);
    // The style methods are switches: a second call takes italic off again.
    M.Kursiv();
    M.Fett();
    EXPECT_EQ(M.Aktuell()->Parameter.find(";fsItalic"), std::string::npos);
    EXPECT_NE(M.Aktuell()->Parameter.find(";fsBold"), std::string::npos);
    // Choosing another font replaces only the name; the bold and arc marks behind it stay.
    M.SchriftartWaehlen("Arial");
    EXPECT_NE(M.Aktuell()->Parameter.find(" #SA:Arial;fsBold;Arc #PL:"), std::string::npos);
}

// ---- "Ersetzen" ---------------------------------------------------------------------------

namespace veltocam::nc::test {

// Block is a new engraving with both of its marker lines and without line numbers. Meldung
// receives the text when a replacement is refused.
struct Ersetzen : ::testing::Test {
    TNCAusgabe NC;
    TErsetzenEinstellungen Einst;
    std::string Meldung;
    const std::vector<std::string> Block{"(Beschriftung Beginn)", "G0 X1 Y1 ", "G1 X2 Y2 ", "(Beschriftung Ende)"};
};

} // namespace veltocam::nc::test

TEST_F(Ersetzen, ReplacesTheBlockAndNumbersOn)
{
    // The question marks stand for the digits of the line number, so numbers are written with
    // three digits here.
    NC.Einstellungen.EditBSchrittD = "N??? ";
    NC.Einstellungen.CheckBoxSchrittDAktiv = true;
    std::vector<std::string> p{"N0110 G0 Z5 ",        "N0120 G1 X0 ",     "(Beschriftung Beginn)", "N0130 G0 X9 ",
                               "(Beschriftung Ende)", "N0150 M30 ",       "%"};
    std::vector<std::string> block{"(Beschriftung Beginn)", "N??? G0 X1 Y1 ", "N??? G1 X2 Y2 ",
                                   "(Beschriftung Ende)"};
    // Lines before the block keep their numbers as they are. The last of them is 120, so the new
    // moves get 130 and 140, and the line after the block changes from N0150 to N150. Marker lines
    // and the percent sign get no number.
    ASSERT_TRUE(ErsetzeBeschriftungInCNC(p, block, NC, Einst, Meldung));
    EXPECT_EQ(p, (std::vector<std::string>{"N0110 G0 Z5 ", "N0120 G1 X0 ", "(Beschriftung Beginn)", "N130 G0 X1 Y1 ",
                                           "N140 G1 X2 Y2 ", "(Beschriftung Ende)", "N150 M30 ", "%"}));
}

TEST_F(Ersetzen, WithoutMarkersBeforeTheFootOrAtTheEnd)
{
    std::vector<std::string> p{"G0 Z5 ", "G1 X0 ", "(---------- FUSS BEGINN -----)", "M30 "};
    // With no old block to replace, the four new lines go in front of the foot: they take places 2
    // to 5 and push the foot to 6.
    ASSERT_TRUE(ErsetzeBeschriftungInCNC(p, Block, NC, Einst, Meldung));
    EXPECT_EQ(p.size(), 8u);
    EXPECT_EQ(p[2], Block[0]);
    EXPECT_EQ(p[5], Block[3]);
    EXPECT_EQ(p[6], "(---------- FUSS BEGINN -----)");
    EXPECT_EQ(p[7], "M30 ");

    // A program written in English is found while the window speaks German.
    std::vector<std::string> en{"G0 Z5 ", "(Marking begin)", "G1 X7 ", "(Marking end)", "(---------- Foot begin -----)",
                                "M30 "};
    ASSERT_TRUE(ErsetzeBeschriftungInCNC(en, Block, NC, Einst, Meldung));
    EXPECT_EQ(en, (std::vector<std::string>{"G0 Z5 ", Block[0], Block[1], Block[2], Block[3],
                                            "(---------- Foot begin -----)", "M30 "}));

    // Neither marker nor foot: the block follows the last line, nothing is lost.
    std::vector<std::string> ohne{"G0 Z5 ", "M30 "};
    ASSERT_TRUE(ErsetzeBeschriftungInCNC(ohne, Block, NC, Einst, Meldung));
    EXPECT_EQ(ohne, (std::vector<std::string>{"G0 Z5 ", "M30 ", Block[0], Block[1], Block[2], Block[3]}));
}

TEST_F(Ersetzen, BeginWithoutEndIsRefused)
{
    const std::vector<std::string> vorher{"G0 Z5 ", "(Beschriftung Beginn)", "G1 X7 ", "M30 "};
    std::vector<std::string> p = vorher;
    // Without the end marker nobody can tell how far the old block reaches. The call returns
    // false, leaves the program as it was and fills the message.
    EXPECT_FALSE(ErsetzeBeschriftungInCNC(p, Block, NC, Einst, Meldung));
    EXPECT_EQ(p, vorher);
    EXPECT_FALSE(Meldung.empty());
}

TEST_F(Ersetzen, AxisNegationAppliesToTheNewBlockOnly)
{
    NC.Einstellungen.CheckBoxXAchseNegativ = true;
    std::vector<std::string> p{"G0 X5 Y1 ", "(Beschriftung Beginn)", "(Beschriftung Ende)", "G0 X6 Y1 "};
    ASSERT_TRUE(ErsetzeBeschriftungInCNC(p, Block, NC, Einst, Meldung));
    EXPECT_EQ(p.front(), "G0 X5 Y1 ");
    EXPECT_EQ(p.back(), "G0 X6 Y1 ");
    EXPECT_NE(p[2].find("X-1"), std::string::npos) << p[2];
}

TEST_F(Liste, ItemsReadFromAFileGetTheirStrokesAgain)
{
    // The project reader's way: empty items with text and parameter text, then one rebuild of all.
    TBeschriftungsSeite seite;
    for (const char* text : {"Erste", "Zweite"}) {
        M.NeuLeer();
        M.Aktuell()->Text = text;
        M.Aktuell()->Parameter = BeschriftungsParameter(seite, {});
        M.Liste.back().Text = text;
    }
    M.EditZTextChange(false);
    for (const auto& e : M.Liste)
        EXPECT_FALSE(e.Objekt->Striche.empty()) << e.Text;
    // While the page is not shown the texts come from the defaults grid.
    M.SetzeBeschriftungInVorgaben();
    // Row 1 belongs to the first item and column 1 holds its text. With the page hidden, this
    // empty cell is the source, so the first item loses its strokes and the second keeps its own.
    M.StringGridB[1][1].clear();
    M.U.SeiteBeschriftung = false;
    M.EditZTextChange(false);
    EXPECT_TRUE(M.Liste[0].Objekt->Striche.empty());
    EXPECT_FALSE(M.Liste[1].Objekt->Striche.empty());
    EXPECT_EQ(M.Quelltexte(), (std::vector<std::string>{"", "Zweite"}));
}
