/*
 * Checks the way from a drilling program's text to its picture and back. Single lines are first
 * read for addresses and diameters, then whole programs are built into circles and strokes, and
 * then the document object maps a program line to an element and a click to a program line. The
 * later tests work on a drawing instead: a fixture with six known elements is picked from, used to
 * set the zero point, turned, stretched, mirrored and marked. Program lines and picture elements
 * are counted separately from 0, so inserting a line or an element shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drill/drill_document.h"
#include "drill/program_picture.h"
#include "drill_test_support.h"

namespace veltocam::drill {
namespace {

using Zeilen = std::vector<std::string>;
namespace art = drawing::entity_art;

struct Kreis {
    double X, Y, R;
    std::int32_t Farbe;
};

// Reduces the picture to its circles in element order, so that a test can compare them row by row.
// A circle keeps its centre in P1 and its radius in P2.X; strokes and other kinds are left out.
std::vector<Kreis> kreise(const drawing::TDxf& Bild)
{
    std::vector<Kreis> k;
    for (const auto& e : Bild.Elemente)
        if (e->Art == art::Kreis)
            k.push_back({static_cast<double>(e->P1.X), static_cast<double>(e->P1.Y), static_cast<double>(e->P2.X),
                         e->AnzeigeFarbe});
    return k;
}

TEST(DrillProgramPicture, AddressScanOfHoleAndPositioningLines)
{
    TBohrEinstellungen e;
    e.SetText("EditBPos", "G1");
    // Passt says that the line carries the wanted move with its X address, Punkt that it also
    // gives a point to draw. A line can have the first without the second, and X and Y are
    // compared whenever Passt is set.
    struct Fall {
        const char* Zeile;
        bool Positionieren;
        bool Passt, Punkt;
        double X, Y;
    };
    // A number without a decimal point counts in thousandths: X12345 is 12.345 and X-500 is -0.5,
    // while X12.345 is taken as it stands.
    const Fall faelle[] = {
        {"NXX G0 X12.345 Y6.000", false, true, true, 12.345, 6},
        {"N20 G0 X12345 Y6000", false, true, true, 12.345, 6},
        {"N20 G0 X-500 Y0.250 ", false, true, true, -0.5, 0.25},   // a blank at the end does not end the run
        {"N10 G0 X1.000 Y2.000 M8", false, true, false, 1, 2},     // further words: no point
        {"N10 G0 X1.000", false, true, true, 1, 0},                // missing Y counts as 0
        {"N10 G0 Z5.000", false, false, false, 0, 0},              // no X address after the move
        {"N10 G0X1.000 Y2.000", false, false, false, 0, 0},
        // The positioning address has no blank in front; the X of the step placeholder is not it.
        {"NXX G1 X5.000 Y6.000", true, true, true, 5, 6},
        {"N10 G1 X5.000 Y6.000", true, true, true, 5, 6},
        {"N10 G1 X5.000 Y6.000 F100", true, true, false, 5, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Zeile);
        const TAdressZeile a = f.Positionieren ? LesePositionsZeile(f.Zeile, e) : LeseBohrZeile(f.Zeile, e);
        EXPECT_EQ(a.Passt, f.Passt);
        EXPECT_EQ(a.Punkt, f.Punkt);
        if (f.Passt) {
            EXPECT_NEAR(static_cast<double>(a.X), f.X, 1e-12);
            EXPECT_NEAR(static_cast<double>(a.Y), f.Y, 1e-12);
        }
    }
    // Label moves always yield a point.
    const TAdressZeile l = LeseAdressZeile("NXX G1 X1.5 Y2.5 F200", "G1", "X", " Y", true);
    // The trailing F200 would cost an ordinary positioning line its point, as the F100 row of the
    // table shows; the last argument, true, lifts that rule.
    EXPECT_TRUE(l.Punkt);
    EXPECT_NEAR(static_cast<double>(l.Y), 2.5, 1e-12);
    // No positioning word: never a positioning line.
    EXPECT_FALSE(LesePositionsZeile("N10 G1 X5.000 Y6.000", TBohrEinstellungen{}).Passt);
}

// The number may follow the colon, a diameter sign with "=", or just a blank, and a comma works as
// the decimal separator. The result 0 means that the line states no diameter, whether the number
// is missing after the word or the line is a plain move.
TEST(DrillProgramPicture, DiameterComments)
{
    EXPECT_EQ(LeseDurchmesser("NXX (Bohrdurchmesser: 2.50 mm)"), 2.5L);
    EXPECT_EQ(LeseDurchmesser("NXX (Bohrdurchmesser:   \xD8= 2.50 mm)"), 2.5L);
    EXPECT_EQ(LeseDurchmesser("(Durchmesser 3,2)"), 3.2L);
    EXPECT_EQ(LeseDurchmesser("(/) 6"), 6);
    EXPECT_EQ(LeseDurchmesser("NXX (Bohrdurchmesser: mm)"), 0);
    EXPECT_EQ(LeseDurchmesser("N10 G0 X1 Y2"), 0);
}

TEST(DrillProgramPicture, HolesDiameterRedMarkColoursAndExtents)
{
    // Only the positioning word is set here; the hole word G0 comes from the default settings.
    TBohrEinstellungen e;
    e.SetText("EditBPos", "G1");
    drawing::TDxf bild;
    const Zeilen programm = {
        "%",
        "N10 (Bohrdurchmesser: 2.50 mm)",
        "N20 G0 X10.000 Y10.000",
        "N30 G0 X20.000 Y10.000 M8",  // not drawn
        "N40 G0 X20000 Y20000",
        "N50 G1 X30.000 Y5.000",      // positioning: drawn, the next hole red
        "N60 G0 X40.000 Y5.000",
        "N70 (Durchmesser 1)",
        "N80 G0 X50.000 Y0.000",
        "N90 M30",
    };
    const TNCPBildErgebnis erg = ErstelleNCPBild(bild, programm, e, 0.5L);
    // The positioning move N50 is counted as well, and N30 with its M8 is not: N20, N40, N50, N60
    // and N80 make five.
    EXPECT_EQ(erg.Bohrungen, 5u);
    const auto k = kreise(bild);
    ASSERT_EQ(k.size(), 5u);
    // Columns are X, Y, radius and colour. The radius is half the last diameter read: 2.50 gives
    // 1.25 until "Durchmesser 1" switches to 0.5. The first and last holes have colours of their
    // own, those between have -1, and 255 is the red of the hole after the positioning move.
    // Colours survive the trip through double because such small integers are exact in it.
    const std::vector<std::array<double, 4>> erwartet = {
        {10, 10, 1.25, 0x00FF00}, {20, 20, 1.25, -1}, {30, 5, 1.25, -1}, {40, 5, 1.25, 255}, {50, 0, 0.5, 0x808000}};
    for (std::size_t i = 0; i < k.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(k[i].X, erwartet[i][0], 1e-12);
        EXPECT_NEAR(k[i].Y, erwartet[i][1], 1e-12);
        EXPECT_NEAR(k[i].R, erwartet[i][2], 1e-12);
        EXPECT_EQ(k[i].Farbe, static_cast<std::int32_t>(erwartet[i][3]));
    }
    EXPECT_EQ(bild.Bohrbild, 1);
    EXPECT_EQ(bild.FadenkreuzNullpunkt, 1);
    EXPECT_EQ(bild.Layer.size(), 1u);
    // The extents reach the edges of the drawn holes.
    EXPECT_DOUBLE_EQ(static_cast<double>(bild.GrenzeMin.X), 10 - 1.25);
    // Each hole counts with its own radius: the rightmost one ends at 50.5, not at 51.25 as it
    // would with the earlier diameter.
    EXPECT_DOUBLE_EQ(static_cast<double>(bild.GrenzeMax.X), 50 + 0.5);

    // Rebuilt from a text without holes: empty, +-100 mm at 100 %.
    ErstelleNCPBild(bild, {"%", "N10 M30"}, e, 0.5L);
    // The same picture object is used again, so a build must drop the five circles of the previous
    // program before it adds anything.
    EXPECT_TRUE(bild.Elemente.empty());
    EXPECT_EQ(bild.GrenzeMin.X, -100);
    EXPECT_EQ(bild.GrenzeMax.Y, 100);
    EXPECT_EQ(bild.GetZoom(), 100);

    // A positioning word equal to the hole word: every line is a hole line, none is red.
    e.SetText("EditBPos", "G0");
    ErstelleNCPBild(bild, {"N10 G0 X1.000 Y1.000", "N20 G0 X2.000 Y1.000", "N30 G0 X3.000 Y1.000"}, e, 0.5L);
    for (const Kreis& c : kreise(bild))
        EXPECT_NE(c.Farbe, 255);
}

// A program with two labels between two ordinary holes, shared by the label test and the click
// test. The click test expects line index 12, the move to X12 Y14, so lines added above it shift
// that number. The static vector lets the function hand out a reference that stays valid after the
// return.
const Zeilen& beschriftetesProgramm()
{
    static const Zeilen p = {
        "NXX G0 X1.000 Y1.000",
        "NXX (Beschriftung Beginn)",
        "NXX (Beschriftung Nr. 1)",
        "NXX (Parameter1:A)",
        "NXX (Parameter1:B)",
        "NXX (Parameter2:4.00 #BV:0 #ZA:0 #QA:1 #LD:5)",
        "NXX (Parameter3:Tamo-SingleLineSmall)",
        "NXX (Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00)",
        "NXX (Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:)",
        "NXX G0 X10.000 Y10.000",
        "NXX G1 Z-0.300",
        "NXX G1 X12.000 Y10.000",
        "NXX G1 X12.000 Y14.000",
        "NXX G0 Z1.000",
        "NXX (Beschriftung Nr. 2)",
        "NXX (Parameter1:C)",
        "NXX (Parameter2:4.00 #BV:0 #ZA:0 #QA:1 #LD:3)",
        "NXX (Parameter3:Tamo-SingleLineSmall)",
        "NXX (Parameter4:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00)",
        "NXX (Parameter5:100 #V2:200 #RO:0 #BI:0 #XX:)",
        "NXX G0 X20.000 Y10.000",
        "NXX G1 X21.000 Y10.000",
        "NXX (Beschriftung Ende)",
        "NXX G0 X2.000 Y1.000",
    };
    return p;
}

TEST(DrillProgramPicture, LabelsBecomeStrokesAndAreReadBack)
{
    TBohrEinstellungen e;
    drawing::TDxf bild;
    const TNCPBildErgebnis erg = ErstelleNCPBild(bild, beschriftetesProgramm(), e, 0.5L);
    // The label moves (G0 X...) are no holes: two holes outside the block.
    EXPECT_EQ(erg.Bohrungen, 2u);
    ASSERT_EQ(erg.Beschriftungen.size(), 2u);
    // Repeated Parameter1 lines are the rows of one label text and are joined with CR LF.
    EXPECT_EQ(erg.Beschriftungen[0].Text, "A\r\nB");
    // Parameter2 to Parameter5 become one string joined by blanks. Values that stand bare at the
    // start of Parameter3, 4 and 5 receive the keys #SA, #PL and #V1 on the way, so each can be
    // found by name afterwards.
    EXPECT_EQ(erg.Beschriftungen[0].Parameter,
              "4.00 #BV:0 #ZA:0 #QA:1 #LD:5 #SA:Tamo-SingleLineSmall #PL:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00 #V1:100 #V2:200 #RO:0 #BI:0 #XX:");
    EXPECT_EQ(erg.Beschriftungen[1].Text, "C");
    std::vector<std::array<double, 5>> striche;
    for (const auto& el : bild.Elemente)
        if (el->Art == art::Linie)
            striche.push_back({static_cast<double>(el->P1.X), static_cast<double>(el->P1.Y),
                               static_cast<double>(el->P2.X), static_cast<double>(el->P2.Y),
                               static_cast<double>(el->LinienBreite)});
    // Columns are start X, Y, end X, Y and width. A G0 move only sets the start of the next
    // stroke, so nothing joins (12, 14) to (20, 10), and the pure Z moves draw nothing. The widths
    // follow #LD: 5 gives 0.5 in the first label, 3 gives 0.3 in the second.
    const std::vector<std::array<double, 5>> erwartet = {
        {10, 10, 12, 10, 0.5}, {12, 10, 12, 14, 0.5}, {20, 10, 21, 10, 0.3}};
    ASSERT_EQ(striche.size(), erwartet.size());
    for (std::size_t i = 0; i < striche.size(); ++i)
        for (std::size_t j = 0; j < 5; ++j)
            EXPECT_NEAR(striche[i][j], erwartet[i][j], 1e-12) << i << " " << j;
}

TEST(DrillProgramPicture, CaretLineMarksItsHoleAndAClickFindsItsLine)
{
    testhilfe::SkriptFragen r;
    TBohrDokument d(r);
    d.Einstellungen.SetText("EditBPos", "G1");
    d.SetzeProgrammText({"N10 (Bohrdurchmesser: 2.00 mm)", "N20 G1 X0.000 Y0.000", "N30 G0 X5.000 Y0.000",
                         "N40 G0 X20.000 Y0.000", "N50 G0 X10.000 Y0.000", "N60 G0 X10.000 Y0.000", "N70 M30"});
    d.ErstelleNCPBildNeu();
    ASSERT_EQ(d.ProgrammBild->Elemente.size(), 5u);

    EXPECT_TRUE(d.SetzeBildNachZeile(2));
    EXPECT_EQ(d.NCPMarkeIndex, 1);
    EXPECT_EQ(d.NCPMarkeText, "  (Markierung X=   5.00 mm  Y=   0.00 mm  \xF8=  2.00)");
    // The same line again does nothing; a line without a hole clears the mark.
    d.NCPMarkeIndex = 7;
    // The picture has only elements 0 to 4, so the 7 planted above cannot come from a search; if
    // it is still there, the call returned before touching the mark.
    EXPECT_FALSE(d.SetzeBildNachZeile(2));
    EXPECT_EQ(d.NCPMarkeIndex, 7);
    EXPECT_TRUE(d.SetzeBildNachZeile(6));
    EXPECT_EQ(d.NCPMarkeIndex, -1);
    EXPECT_TRUE(d.NCPMarkeText.empty());
    EXPECT_TRUE(d.SetzeBildNachZeile(1)); // the positioning line
    EXPECT_EQ(d.NCPMarkeIndex, 0);

    // A click on the edge of the square picks the hole; its line is found forwards in the first
    // half of the elements, backwards in the second (the doubled hole gives the later line).
    EXPECT_EQ(d.WaehleZeileAusBild(6, 1), 2);
    // The hole at (5, 0) has radius 1, so the click at (6, 1) hits exactly the corner of its
    // square, although it lies outside the circle itself.
    EXPECT_EQ(d.NCPMarkeIndex, 1);
    EXPECT_EQ(d.NCPLetzteZeile, 2);
    EXPECT_EQ(d.WaehleZeileAusBild(10.5L, -0.5L), 5);
    EXPECT_EQ(d.NCPMarkeIndex, 3);
    EXPECT_EQ(d.WaehleZeileAusBild(30, 30), -1);
    EXPECT_EQ(d.NCPMarkeIndex, -1);
    EXPECT_TRUE(r.Fehler.empty());

    // Label strokes: a click near a stroke end finds its feed move.
    d.SetzeProgrammText(beschriftetesProgramm());
    d.ErstelleNCPBildNeu();
    // The stroke runs from (12, 10) to (12, 14). Its line is the one that states the end point;
    // the start comes from the move before.
    EXPECT_EQ(d.WaehleZeileAusBild(12.3L, 13.5L), 12);
    EXPECT_EQ(d.NCPMarkeText, "  (Markierung X1=12.00 Y1=10.00  X2=12.00 Y2=14.00 mm)");
}

} // namespace
} // namespace veltocam::drill

namespace veltocam::drill {
namespace {

using namespace testhilfe;

// Gives each test a fresh document whose drawing holds one element of each kind that the pick must
// tell apart, plus a second, concentric circle. The tests name elements by the indexes noted in
// SetUp, so new ones belong at the end.
class DrillDrawingCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.Zeichnung = std::make_unique<drawing::TDxf>();
        kreis(*d.Zeichnung, 10, 10, 5);     // 0
        kreis(*d.Zeichnung, 10, 10, 1);     // 1: concentric, smaller
        punkt(*d.Zeichnung, 30, 30);        // 2
        linie(*d.Zeichnung, 0, -10, 20, -10); // 3
        bogen(*d.Zeichnung, -20, 0, 2);     // 4
        fuegeHinzu(*d.Zeichnung, drawing::entity_art::Text, 40, 40); // 5
        d.DXFGeladen = true;
    }
    // The zero point offset is read back from the settings, where the document keeps it, so the
    // tests also see that it was stored.
    Extended offX() const { return d.Einstellungen.GetReal("ZEditOffsetX"); }
    Extended offY() const { return d.Einstellungen.GetReal("ZEditOffsetY"); }

    // Must stay above d: members are constructed in order of declaration, and d is given r at
    // construction. It plays the user, taking replies from Antworten and recording the texts,
    // buttons and defaults it was shown.
    SkriptFragen r;
    TBohrDokument d{r};
};

TEST_F(DrillDrawingCommands, PickingPrefersTheSmallestCircleAndEndsAtPointsAndLines)
{
    struct Fall {
        double X, Y;
        std::ptrdiff_t Index;
        const char* Text;
    };
    // Circles are hit by their square, not their outline: (15, 15) is about 7.07 from the centre
    // of the circle with radius 5 and still counts. (10.5, 10.5) lies in both squares and goes to
    // the smaller circle, though the larger comes first in the list. Points and lines are hit from
    // a short distance, here 0.9 in each direction and 0.8.
    const Fall faelle[] = {
        {10.5, 10.5, 1, "  (Markierung X=  10.00 mm  Y=  10.00 mm  \xF8=  2.00)"}, // inside the small square
        {13, 13, 0, "  (Markierung X=  10.00 mm  Y=  10.00 mm  \xF8= 10.00)"},
        {15, 15, 0, nullptr},                                                      // the square's corner counts
        {30.9, 29.1, 2, "  (Markierung X=  30.00 mm  Y=  30.00 mm)"},
        {5, -9.2, 3, "  (Markierung X1=0.00 Y1=-10.00  X2=20.00 Y2=-10.00 mm)"},
        {21, -10, -1, nullptr},                                                    // beyond the line's end
        {40, 40, -1, nullptr},                                                     // texts are never picked
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.X) + " " + std::to_string(f.Y));
        EXPECT_EQ(d.WaehleElementInZeichnung(f.X, f.Y), f.Index);
        EXPECT_EQ(d.DXFMarkeIndex, f.Index);
        // A null Text leaves the wording of a hit unchecked; a miss must leave the text empty.
        if (f.Text != nullptr) {
            EXPECT_EQ(d.DXFMarkeText, f.Text);
        }
        if (f.Index < 0) {
            EXPECT_TRUE(d.DXFMarkeText.empty());
        }
    }
}

TEST_F(DrillDrawingCommands, ZeroPointOnTheMarkedObject)
{
    // Without a mark: only the error text.
    r.Antworten = {0};
    EXPECT_FALSE(d.SetzeNullpunktAufObjekt(TBohrDokument::TNullpunktAchsen::XY));
    ASSERT_EQ(r.Texte.size(), 1u);
    EXPECT_EQ(r.Texte[0], "Bitte zuerst ein Objekt selektieren!");
    EXPECT_EQ(offX(), 0);

    // A circle: its centre, no question.
    d.WaehleElementInZeichnung(10.5L, 10.5L);
    EXPECT_TRUE(d.SetzeNullpunktAufObjekt(TBohrDokument::TNullpunktAchsen::XY));
    EXPECT_EQ(offX(), 10);
    EXPECT_EQ(offY(), 10);
    EXPECT_EQ(d.Zeichnung->Nullpunkt.X, 10);
    // Still the one text from the failed attempt, so the circle was handled without a question.
    EXPECT_EQ(r.Texte.size(), 1u);

    // A line asks; "Y setzen" with the start point changes only Y.
    d.WaehleElementInZeichnung(5, -10);
    r.Antworten = {0};
    EXPECT_TRUE(d.SetzeNullpunktAufObjekt(TBohrDokument::TNullpunktAchsen::Y));
    ASSERT_EQ(r.Texte.size(), 2u);
    // The literal is split after \xF6 because a hex escape takes in every hex digit that follows,
    // and the "c" of the next part is one.
    EXPECT_EQ(r.Texte[1], "Nullpunkt setzen!\r\rM\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt der Linie setzen?");
    EXPECT_EQ(r.Knoepfe[1], (std::vector<std::string>{"Startpunkt", "Endpunkt", "Mittelpunkt"}));
    EXPECT_EQ(r.Standards[1], 1);
    // The start point is (0, -10). X keeps the 10 from the circle, since only Y was asked for.
    EXPECT_EQ(offX(), 10);
    EXPECT_EQ(offY(), -10);
    EXPECT_EQ(d.Zeichnung->Nullpunkt.Y, -10);
    // "X setzen" with the middle of the line.
    r.Antworten = {2};
    // The line is still marked from the pick above, as setting the zero point does not clear the
    // mark. The middle of 0 and 20 gives X 10.
    EXPECT_TRUE(d.SetzeNullpunktAufObjekt(TBohrDokument::TNullpunktAchsen::X));
    EXPECT_EQ(offX(), 10);
    EXPECT_EQ(offY(), -10);
    // Closing the question changes nothing.
    r.Antworten = {-1};
    d.SetzeNullpunktOffset(1, 2);
    EXPECT_FALSE(d.SetzeNullpunktAufObjekt(TBohrDokument::TNullpunktAchsen::XY));
    EXPECT_EQ(offX(), 1);
    EXPECT_EQ(offY(), 2);

    // An arc defaults to its centre.
    d.WaehleElementInZeichnung(-20, 1);
    ASSERT_EQ(d.DXFMarkeIndex, 4);
    r.Antworten = {2};
    EXPECT_TRUE(d.SetzeNullpunktAufObjekt(TBohrDokument::TNullpunktAchsen::XY));
    EXPECT_EQ(r.Standards.back(), 2);
    EXPECT_EQ(offX(), -20);
    EXPECT_EQ(offY(), 0);
    EXPECT_TRUE(r.Fehler.empty());
}

TEST_F(DrillDrawingCommands, TurnStretchAndMirrorTheDrawing)
{
    // Rounds the element's P1 to six decimals, so that results of sine and cosine can be compared
    // with == against whole numbers. A tiny negative remainder becomes -0, which equals 0.
    const auto mitte = [&](std::size_t i) {
        const auto& e = *d.Zeichnung->Elemente[i];
        return std::pair<double, double>(std::round(static_cast<double>(e.P1.X) * 1e6) / 1e6,
                                         std::round(static_cast<double>(e.P1.Y) * 1e6) / 1e6);
    };
    // Turned around the zero point plus offset (20, 10): (10, 10) goes to (20, 0).
    d.SetzeNullpunktOffset(20, 10);
    // Seen from (20, 10) the circle lies at (-10, 0); a quarter turn anticlockwise takes it to (0,
    // -10), hence (20, 0). Passing true turns the other way.
    d.DreheZeichnung(90, false);
    EXPECT_EQ(mitte(1), (std::pair<double, double>(20, 0)));
    d.DreheZeichnung(90, true);
    EXPECT_EQ(mitte(1), (std::pair<double, double>(10, 10)));

    // Stretching: 0 does nothing, below -99.9 is refused, 100 doubles.
    EXPECT_FALSE(d.DehneZeichnung(0));
    r.Antworten = {0};
    EXPECT_FALSE(d.DehneZeichnung(-99.91L));
    ASSERT_EQ(r.Texte.size(), 1u);
    EXPECT_EQ(r.Texte[0], "Der angegeben Wert f\xFCr die Verkleinerung ist nicht m\xF6glich!");
    r.Antworten = {0};
    // NaN is neither equal to 0 nor below -99.9 in a plain comparison, yet it has to be refused
    // with the message and leave the drawing as it was.
    EXPECT_FALSE(d.DehneZeichnung(std::nan("")));
    EXPECT_EQ(r.Texte.size(), 2u);
    EXPECT_EQ(mitte(1), (std::pair<double, double>(10, 10)));
    EXPECT_TRUE(d.DehneZeichnung(100));
    // The value is a percentage added to the size, so 100 means factor 2 and -50 means factor 0.5.
    // Stretching starts from the origin, not from the offset (20, 10) that the turn used; around
    // that point the centre would have landed on (0, 10).
    EXPECT_EQ(mitte(1), (std::pair<double, double>(20, 20)));
    EXPECT_NEAR(static_cast<double>(d.Zeichnung->Elemente[1]->P2.X), 2, 1e-9);
    EXPECT_TRUE(d.DehneZeichnung(-50));
    EXPECT_EQ(mitte(1), (std::pair<double, double>(10, 10)));

    // Mirrored about the origin; the extents follow.
    d.SpiegeleZeichnung(true);
    // true flips the sign of X, false that of Y.
    EXPECT_EQ(mitte(1), (std::pair<double, double>(-10, 10)));
    EXPECT_EQ(mitte(2), (std::pair<double, double>(-30, 30)));
    EXPECT_NEAR(static_cast<double>(d.Zeichnung->GrenzeMin.X), -40, 1e-9); // the text, now at -40
    d.SpiegeleZeichnung(false);
    EXPECT_EQ(mitte(2), (std::pair<double, double>(-30, -30)));
}

TEST_F(DrillDrawingCommands, TheMarkIsARedCopyThatFollowsPicksAndTransforms)
{
    // A colour other than the mark's red, so that the checks below can tell the element's own
    // colour from that of its copy.
    d.Zeichnung->Elemente[1]->AnzeigeFarbe = 0x00FF00;
    ASSERT_EQ(d.WaehleElementInZeichnung(10.5L, 10.5L), 1);
    ASSERT_EQ(d.Zeichnung->Markierungen.size(), 1u);
    const auto& marke = *d.Zeichnung->Markierungen[0];
    EXPECT_EQ(marke.AnzeigeFarbe, 255);
    // The copy carries the element's original colour in Kennung while it is shown in red.
    EXPECT_EQ(marke.Kennung, 0x00FF00);
    EXPECT_EQ(d.Zeichnung->Elemente[1]->AnzeigeFarbe, 0x00FF00); // the element itself keeps its colour
    // The mark moves with its element.
    d.SpiegeleZeichnung(true);
    ASSERT_EQ(d.Zeichnung->Markierungen.size(), 1u);
    // Fetched anew instead of through marke: if the transform rebuilds the marks, that reference
    // no longer points to a live element.
    EXPECT_EQ(d.Zeichnung->Markierungen[0]->P1.X, -10);
    // A click on nothing clears it.
    EXPECT_EQ(d.WaehleElementInZeichnung(500, 500), -1);
    EXPECT_TRUE(d.Zeichnung->Markierungen.empty());
}

} // namespace
} // namespace veltocam::drill
