/*
 * Checks the calculations behind the contour view without opening a window: zooming, positioning,
 * picking, snapping and the texts shown for elements. Many cases are tables of inputs and expected
 * results, run in one loop that prints the failing row. Where a view is changed, the test sets up
 * a TDxf, calls the function and reads the centre, angles or flags back from it. The scale in
 * millimetres per pixel is usually passed in as an argument; automatic positioning instead uses
 * the value set by SetzeMmProPixel, which must be called first.
 */
#include "contour/view/contour_view_logic.h"

#include "../../drawing/test_elements.h"

#include <gtest/gtest.h>

namespace contour_view_logic_test {

using namespace veltocam::contour;
using veltocam::drawing::Extended;
using veltocam::drawing::TDxf;
using veltocam::drawing::TEntityListe;
namespace dt = veltocam::drawing::test;

TEST(ZoomLadder, StepsInAndOutByOneBand)
{
    struct Fall {
        Extended von, rein, raus;
    };
    // The step depends on the starting zoom: 48 moves by 5, 50 by 10, 150 by 25, 300 by 50, 500 by
    // 100 and 2000 by 200. At 5 the directions differ, up by 5 to 10 but down by 1 to 4. The lower
    // limit is 2: from 6 a step of 5 would give 1, so the result stops at 2.
    const Fall faelle[] = {
        {2, 3, 2},        {3, 4, 2},         {4, 5, 3},          {5, 10, 4},        {6, 11, 2},
        {48, 53, 43},     {50, 60, 40},      {149, 159, 139},    {150, 175, 125},   {300, 350, 250},
        {500, 600, 400},  {1990, 2090, 1890}, {2000, 2200, 1800},
    };
    for (const auto& f : faelle) {
        // The macro compares doubles with a tolerance of a few units in the last place, hence the
        // casts from Extended.
        EXPECT_DOUBLE_EQ(double(ZoomSchrittRein(f.von)), double(f.rein)) << double(f.von);
        EXPECT_DOUBLE_EQ(double(ZoomSchrittRaus(f.von)), double(f.raus)) << double(f.von);
    }
}

TEST(ZoomLadder, LabelShowsPictureAndTwoDecimals)
{
    EXPECT_EQ(ZoomLabelText(false, 100), QStringLiteral("DXF Zoom 100.00 %"));
    EXPECT_EQ(ZoomLabelText(true, 2), QStringLiteral("CNC Zoom 2.00 %"));
    // The third decimal is rounded, not cut off.
    EXPECT_EQ(ZoomLabelText(false, 12.345L), QStringLiteral("DXF Zoom 12.35 %"));
}

TEST(FitZoom, UsesTheTighterSideAndFallsBackTo100)
{
    // The border of 10 pixels is taken off both sides: 400 - 2 * 10 = 380 pixels, or 95 mm at this
    // scale. A box of 100 mm therefore gets a zoom of 95 %. The flat box without a border has 400
    // * 0.25 = 100 mm of room for 50 mm, which gives 200 %.
    const Extended mm = 0.25;
    // A wide panel and a square box: the height rules.
    EXPECT_DOUBLE_EQ(double(FensterZoom(800, 400, 100, 100, 10, mm)), 100.0 * 380 * 0.25 / 100);
    // A tall panel: the width rules.
    EXPECT_DOUBLE_EQ(double(FensterZoom(400, 800, 100, 100, 10, mm)), 100.0 * 380 * 0.25 / 100);
    // A flat box (height 0) counts as square and is fitted by its width.
    EXPECT_DOUBLE_EQ(double(FensterZoom(400, 800, 50, 0, 0, mm)), 100.0 * 400 * 0.25 / 50);
    // A box without any extent would mean dividing by zero, so 100 % is returned.
    EXPECT_DOUBLE_EQ(double(FensterZoom(400, 300, 0, 0, 0, mm)), 100.0);
}

TEST(FitZoom, PointerPointStaysFixed)
{
    Extended cx = 50, cy = 20;
    const Extended px = 10, py = 30;
    // The pointer pixel offset from the centre scales with the zoom: P + (C - P) * a / b.
    ZentrumUmPunkt(cx, cy, px, py, 100, 200);
    // Doubling the zoom halves the distance from pointer to centre: 10 + 40 / 2 = 30 and 30 - 10 /
    // 2 = 25. The centre is changed in place, and the second call starts from this result.
    EXPECT_DOUBLE_EQ(double(cx), 30.0);
    EXPECT_DOUBLE_EQ(double(cy), 25.0);
    // Back again restores the view.
    ZentrumUmPunkt(cx, cy, px, py, 200, 100);
    EXPECT_DOUBLE_EQ(double(cx), 50.0);
    EXPECT_DOUBLE_EQ(double(cy), 20.0);
}

TEST(FrameZoom, OnlyTheHorizontalWidthCounts)
{
    // One of two limits has to be exceeded: more than 20 in the first value or more than 2 in the
    // second. Exactly 20 and 2 are not enough, and -2.5 counts by its size.
    EXPECT_FALSE(RahmenSichtbar(0, 0));
    EXPECT_FALSE(RahmenSichtbar(20, 2));
    EXPECT_TRUE(RahmenSichtbar(21, 0));
    EXPECT_TRUE(RahmenSichtbar(-3, -2.5L));
    // Purely vertical: no width, nothing to zoom.
    EXPECT_FALSE(RahmenZoom(100, 200, 30, 30).has_value());
    // The frame's width fills the panel: 200 mm of panel over a 50 mm frame.
    ASSERT_TRUE(RahmenZoom(100, 200, 10, 60).has_value());
    // The corners may come in either order. The new zoom is 100 * 200 / 50 = 400.
    EXPECT_DOUBLE_EQ(double(*RahmenZoom(100, 200, 60, 10)), 400.0);
    // Below 2 % is refused.
    EXPECT_FALSE(RahmenZoom(10, 100, 0, 501).has_value());
    // A frame of 500 gives 10 * 100 / 500 = 2 %, which is still accepted; 501 falls just below.
    EXPECT_TRUE(RahmenZoom(10, 100, 0, 500).has_value());
}

TEST(SelectionZoom, LineOfTenFitsFifteenPointBeeps)
{
    TEntityListe linie;
    linie.push_back(dt::Linie(0, 0, 10, 0));
    const auto ziel = SelektionsZoom(linie, 600, 400, 0, 0.25);
    ASSERT_TRUE(ziel.has_value());
    EXPECT_DOUBLE_EQ(double(ziel->MitteX), 5.0);
    EXPECT_DOUBLE_EQ(double(ziel->MitteY), 0.0);
    // The line has no height, yet it is fitted as a square of 15, one and a half times its length.
    // That leaves room around it and avoids a side of zero.
    EXPECT_DOUBLE_EQ(double(ziel->Zoom), double(FensterZoom(600, 400, 15, 15, 0, 0.25)));

    TEntityListe punkt;
    // A single point has no extent to fit, so there is no target, just as for an empty list.
    punkt.push_back(veltocam::drawing::NeueDxfEntity(veltocam::drawing::entity_art::Punkt));
    EXPECT_FALSE(SelektionsZoom(punkt, 600, 400, 0, 0.25).has_value());
    EXPECT_FALSE(SelektionsZoom(TEntityListe{}, 600, 400, 0, 0.25).has_value());
}

TEST(OrbitCursor, ZonesOfThePanel)
{
    struct Fall {
        int x, y, cursor;
    };
    // The panel is 400 x 300. The edge cursors appear only near the middle of an edge: at the top,
    // x = 200 gives north-south, but x = 120 still gives the rotation cursor of the corners.
    const Fall faelle[] = {
        {10, 10, CursorDrehen},  {10, 150, CursorWestOst},  {390, 290, CursorDrehen},
        {200, 10, CursorNordSued}, {120, 10, CursorDrehen}, {200, 150, CursorOrbit},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(OrbitCursor(f.x, f.y, 400, 300), f.cursor) << f.x << "," << f.y;
}

TEST(InfoText, LineWithOffsetsDepthAndAxisSigns)
{
    auto l = dt::Linie(10, 5, 20, 5);
    // The first argument selects the picture, 1 for the drawing and 2 for CNC. The offsets 1 and 2
    // are subtracted from the coordinates, so 10 is shown as 9.00 and 5 as 3.00; length and angle
    // do not change.
    EXPECT_EQ(ElementInfoText(1, *l, 1, 2, 0),
              QStringLiteral("Gerade  <fc:clRed>XS=9.00</fc>  <fc:clGreen>YS=3.00</fc> mm  <fc:clRed>XE=19.00</fc>"
                             "  <fc:clGreen>YE=3.00</fc> mm  <fc:clPurple>L=10.00</fc> mm  <fc:clMaroon>W=0.00</fc>"
                             "\u00B0  Layer=1"));
    // A depth step of 0.01 shows, of 0.009 not.
    l->P1.Z = 0.01L;
    EXPECT_TRUE(ElementInfoText(2, *l, 0, 0, 0).contains(QStringLiteral("T=")));
    l->P1.Z = 0.009L;
    EXPECT_FALSE(ElementInfoText(2, *l, 0, 0, 0).contains(QStringLiteral("<fc:clBlue>T=")));
    // The axis signs apply in the CNC picture only, and never to zero.
    TAchsenNegativ x;
    x.X = true;
    auto p = veltocam::drawing::NeueDxfEntity(veltocam::drawing::entity_art::Punkt);
    p->P1.X = 4;
    EXPECT_TRUE(ElementInfoText(2, *p, 0, 0, 0, x).contains(QStringLiteral("X=-4.00")));
    EXPECT_TRUE(ElementInfoText(1, *p, 0, 0, 0, x).contains(QStringLiteral("X=4.00")));
    // With the sign applied blindly, zero could be shown as -0.00.
    p->P1.X = 0;
    EXPECT_TRUE(ElementInfoText(2, *p, 0, 0, 0, x).contains(QStringLiteral("X=0.00")));
}

TEST(InfoText, ArcAndPositionAndMeasuring)
{
    // The arc runs from 350 to 10 degrees through zero, so its sweep is 20 and not -340. The
    // radius of 5 is shown as a diameter.
    auto b = dt::Bogen(0, 0, 5, 350, 10);
    const QString t = ElementInfoText(1, *b, 0, 0, 0);
    EXPECT_TRUE(t.startsWith(QStringLiteral("Kreisbogen"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\u00F8=10.00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("<fc:clMaroon>W=20.00</fc>"))) << t.toStdString();
    // Coordinates are padded to eight characters so that the text keeps its width while the
    // pointer moves.
    EXPECT_EQ(PositionsText(1.5L, -2, 0),
              QStringLiteral("<b><fc:clRed>X=    1.50</fc>   <fc:clGreen>Y=   -2.00</fc>   <fc:clBlue>Z=    0.00</fc> "
                             "mm</b>"));
    // A 3-4-5 triangle: the width is padded like a coordinate, the length of 5.00 is not.
    const QString m = MessTextVon(0, 0, 0, 3, 4, 0);
    EXPECT_TRUE(m.contains(QStringLiteral("B=    3.00"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("L=5.00"))) << m.toStdString();
}

TEST(ViewOptions, DefaultsAndFlowLinesOfTheCncPicture)
{
    EXPECT_FALSE(StandardOptionenDXF()[OptAblaufLinien]);
    EXPECT_TRUE(StandardOptionenCNC()[OptAblaufLinien]);
    EXPECT_TRUE(StandardOptionenDXF()[OptWerkzeugBahn]);
    TDxf z;
    z.Hilfselemente = 1;
    auto o = StandardOptionenCNC();
    // Only the tool path is switched off. Its 0 below shows that the changed set is applied, while
    // the axes keep their default of 1.
    o[OptWerkzeugBahn] = false;
    WendeOptionenAn(z, o, true);
    EXPECT_EQ(z.AblaufVerbindungen, 1);
    EXPECT_EQ(z.Hilfselemente, 1);
    EXPECT_EQ(z.WerkzeugbahnZeigen, 0);
    EXPECT_EQ(z.Achsen, 1);
}

TEST(ViewPresets, AnglesCentringAndRotation)
{
    TDxf z;
    // Both bounds must be set before the view frame is calculated, since centring takes its middle
    // from there, here (0 + 100) / 2 = 50 in X.
    z.GrenzeMinOriginal = veltocam::drawing::Punkt3D(0, 0, 0);
    z.GrenzeMaxOriginal = veltocam::drawing::Punkt3D(100, 40, 0);
    z.BerechneAnsichtsRahmen(false);
    // This centre lies away from the middle of the frame, so any centring becomes visible.
    z.AnsichtMitteX = 7;
    z.AnsichtMitteY = 3;
    WendePresetAn(z, 3); // "Rechts"
    EXPECT_EQ(std::string(AnsichtPresets()[3].Caption), "Rechts");
    EXPECT_DOUBLE_EQ(double(z.WinkelX), 0);
    EXPECT_DOUBLE_EQ(double(z.WinkelY), 270);
    EXPECT_DOUBLE_EQ(double(z.WinkelZ), 0);
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), 7); // from the top view: no centring
    WendePresetAn(z, PresetDraufsicht);
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), 50); // side view first centred in X
    // Only X is centred when leaving this side view; centring Y as well would have given 20.
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteY), 3);
    EXPECT_DOUBLE_EQ(double(z.WinkelY), 0);
    WendePresetAn(z, 9); // "Links - Oben"
    // Rotation changes the Z angle alone and leaves the 45 degrees of the preset in X and Y.
    DreheAnsicht(z, 90);
    EXPECT_DOUBLE_EQ(double(z.WinkelX), 45);
    EXPECT_DOUBLE_EQ(double(z.WinkelY), 45);
    EXPECT_DOUBLE_EQ(double(z.WinkelZ), 90);
}

// A top-view projection of a panel W x H at the drawing's zoom.
TProjektion Draufsicht(const TDxf& z, int W, int H)
{
    // The drawing is captured by reference, so the projection follows a centre moved later, and
    // the drawing must outlive it. Y is subtracted because pixel rows count downwards.
    return [&z, W, H](Extended wx, Extended wy, Extended, int& x, int& y) {
        x = int(std::lround(double(W / 2.0L + z.MmZuPixel(wx - z.AnsichtMitteX))));
        y = int(std::lround(double(H / 2.0L - z.MmZuPixel(wy - z.AnsichtMitteY))));
    };
}

TEST(AutoPos, InsideStaysWiderAlignsItsEnd)
{
    // This scale is not stored in the drawing. It has to be set before zoom and pixels are
    // converted, and it stays in force after this test.
    veltocam::drawing::SetzeMmProPixel(0.25);
    TDxf z;
    z.SetZoom(100); // 4 pixels per millimetre
    z.AnsichtMitteX = 0;
    z.AnsichtMitteY = 0;
    z.AnsichtsRahmen.Breite = -1; // a recomputed frame would overwrite this marker
    TEntityListe innen;
    innen.push_back(dt::Linie(-10, -10, 10, 10));
    // The line covers pixels 160 to 240 across and 110 to 190 down, fully inside 400 x 300. The
    // function returns false and must not touch the view.
    EXPECT_FALSE(AutoPosNachListe(z, innen, 400, 300, Draufsicht(z, 400, 300), false, 0, 0));
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), 0);
    EXPECT_DOUBLE_EQ(double(z.AnsichtsRahmen.Breite), -1);

    // Wider than the panel (100 mm panel width); its end point lies left of the panel.
    TEntityListe breit;
    breit.push_back(dt::Linie(200, 0, -100, 0));
    // The end at -100 starts out at pixel 200 - 400 = -200. The centre has to move to -52.5, which
    // puts the end 47.5 mm, or 190 pixels, left of the middle, that is at pixel 10.
    ASSERT_TRUE(AutoPosNachListe(z, breit, 400, 300, Draufsicht(z, 400, 300), false, 0, 0));
    int x = 0, y = 0;
    Draufsicht(z, 400, 300)(-100, 0, 0, x, y);
    EXPECT_EQ(x, 10);
    // The line is already visible vertically, so the centre moves in X only.
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteY), 0);
}

TEST(Deactivate, TogglesBackToOwnColourFromAnyColour)
{
    for (std::int32_t farbe : {-1, 0xFF, 0x123456}) {
        EXPECT_EQ(DeaktiviertUmschalten(farbe), FarbeDeaktiviert);
        // The previous colour is not remembered: 0x123456 also comes back as -1, the element's own
        // colour.
        EXPECT_EQ(DeaktiviertUmschalten(DeaktiviertUmschalten(farbe)), -1);
    }
    // The older marker colour counts as deactivated too, so it switches back instead of being
    // replaced by the new one.
    EXPECT_EQ(DeaktiviertUmschalten(FarbeDeaktiviertAlt), -1);
    EXPECT_EQ(DeaktiviertUmschalten(FarbeDeaktiviert), -1);
}

TEST(ElementSearch, NearestWithinReachSkipsDeactivatedWhenAsked)
{
    TDxf z;
    z.Elemente.push_back(dt::Linie(0, 0, 10, 0));
    z.Elemente.push_back(dt::Linie(0, 3, 10, 3));
    // The result is the index of the element, or -1. From (5, 1) the lines are 1 and 2 away, from
    // (5, 2) they are 2 and 1 away, and from (5, 20) the nearer one is 17 away, beyond the reach
    // of 2.
    EXPECT_EQ(NaechstesElement(z, 5, 1, 2, false), 0);
    EXPECT_EQ(NaechstesElement(z, 5, 2, 2, false), 1);
    EXPECT_EQ(NaechstesElement(z, 5, 20, 2, false), -1);
    z.Elemente[0]->AnzeigeFarbe = FarbeDeaktiviert;
    EXPECT_EQ(NaechstesElement(z, 5, 1, 2, false), 0);
    // The skipped line leaves the second one at a distance of exactly 2, so the reach itself is
    // included.
    EXPECT_EQ(NaechstesElement(z, 5, 1, 2, true), 1);
}

TEST(InfoText, CncTimeAndPlainText)
{
    auto l = dt::Linie(10, 5, 20, 5);
    // The field holds half the tool width; the text shows the doubled value 6.00 as the diameter.
    l->WerkzeugBreite = 3;
    // The interpreter leaves the element's machining time (seconds) in BreitenFaktor.
    l->BreitenFaktor = 83.4564L;
    EXPECT_TRUE(ElementInfoText(2, *l, 0, 0, 0).endsWith(QStringLiteral("  Layer=1  \u00F8Wz=6.00  B.-Zeit=01:23,456")))
        << ElementInfoText(2, *l, 0, 0, 0).toStdString();
    EXPECT_FALSE(ElementInfoText(1, *l, 0, 0, 0).contains(QStringLiteral("B.-Zeit")));
    // The plain text keeps the pieces, drops the mark-up and the CNC tail.
    EXPECT_EQ(ElementInfoKlartext(1, *l, 1, 2, 0),
              QStringLiteral("Gerade  XS=9.00  YS=3.00 mm  XE=19.00  YE=3.00 mm  L=10.00 mm  W=0.00\u00B0  Layer=1"));
    // The CNC picture adds the Z values to the plain text, but neither tool diameter nor machining
    // time.
    EXPECT_EQ(ElementInfoKlartext(2, *l, 0, 0, 0),
              QStringLiteral("Gerade  XS=10.00  YS=5.00  ZS=0.00 mm  XE=20.00  YE=5.00  ZE=0.00 mm  L=10.00 mm  "
                             "W=0.00\u00B0  Layer=1"));
    struct Fall {
        Extended sekunden;
        const char* text;
    };
    // Rounding to milliseconds comes before the split, so 59.9996 carries over to 01:00,000 and
    // never shows 60 seconds. Minutes do not turn into hours: 3725.25 is 62 * 60 + 5.25. Negative
    // times are shown as zero.
    const Fall zeiten[] = {{0, "00:00,000"}, {59.9996L, "01:00,000"}, {3725.25L, "62:05,250"}, {-1, "00:00,000"}};
    for (const auto& f : zeiten)
        EXPECT_EQ(ZeitMinSekMs(f.sekunden), QString::fromLatin1(f.text)) << double(f.sekunden);
    EXPECT_EQ(SchriftFehltText(QStringLiteral("ARIAL"), QStringLiteral("ROMANS.SHX")),
              QStringLiteral("Folgende Schriftarten k\u00f6nnen nicht richtig dargestellt werden!\rEs wird daf\u00fcr "
                             "die Schriftart \"ARIAL\" verwendet!\r\rROMANS.SHX"));
}

TEST(InfoText, TextContentKeepsItsOwnCharacters)
{
    // The drawing's texts are Windows-1252 bytes; angle brackets are part of the text, not mark-up.
    auto t = veltocam::drawing::NeueDxfEntity(veltocam::drawing::entity_art::Text);
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so a Latin-1
    // conversion would fail here.
    t->Text = "\x80 5 <M6>";
    EXPECT_TRUE(ElementInfoText(1, *t, 0, 0, 0).contains(QStringLiteral("T=\u20AC 5 <M6></fc>")))
        << ElementInfoText(1, *t, 0, 0, 0).toStdString();
    // Plain text cannot be made by removing everything in angle brackets, as that would lose the
    // <M6> of the drawing.
    EXPECT_TRUE(ElementInfoKlartext(1, *t, 0, 0, 0).endsWith(QStringLiteral("  T=\u20AC 5 <M6>  Layer=1")))
        << ElementInfoKlartext(1, *t, 0, 0, 0).toStdString();
}

TEST(EngravingItems, HitStrictlyInsideTheTurnedBox)
{
    // left 10, top 20, width 30, height 5, text height 5; the second item is turned by 90 degrees
    // about its base corner (10, 15).
    veltocam::drawing::TBeschriftungData gerade, gedreht;
    gerade.Werte = {10, 20, 30, 5, 5, 0, 0, 0, 0};
    gedreht.Werte = {10, 20, 30, 5, 5, 0, 0, 90, 0};
    // The lists store pointers, so the two items must outlive them.
    const veltocam::drawing::TBeschriftungsListe nur{{"a", &gerade}};
    const veltocam::drawing::TBeschriftungsListe gedrehte{{"b", &gedreht}};
    struct Fall {
        const veltocam::drawing::TBeschriftungsListe* liste;
        Extended x, y;
        int zeile;
    };
    // Y grows upwards, so the straight box spans 10 to 40 in X and 15 to 20 in Y; points on its
    // edge, such as (10, 17) and (20, 20), do not hit. Turned about (10, 15), the box spans 5 to
    // 10 in X and 15 to 45 in Y, so (8, 25) hits and (8, 50) lies above it.
    const Fall faelle[] = {
        {&nur, 20, 17, 0},      {&nur, 10, 17, -1},     {&nur, 20, 20, -1},      {&nur, 41, 17, -1},
        {&gedrehte, 8, 25, 0},  {&gedrehte, 20, 17, -1}, {&gedrehte, 8, 50, -1},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(BeschriftungAmPunkt(*f.liste, f.x, f.y), f.zeile) << double(f.x) << "," << double(f.y);
    // Rows are tested in order: the first hit wins.
    const veltocam::drawing::TBeschriftungsListe beide{{"a", &gerade}, {"c", &gerade}};
    EXPECT_EQ(BeschriftungAmPunkt(beide, 20, 17), 0);
}

TEST(ObjectSnap, ProbeLineFindsCrossingOrNearestPoint)
{
    auto linie = dt::Linie(0, 0, 100, 0);
    auto kreis = dt::Kreis(0, 0, 10);
    struct Fall {
        const veltocam::drawing::TIntDxfEntity* element;
        bool hatStart;
        Extended sx, sy, px, py;
        int art;
        Extended fx, fy;
    };
    // The result is 0 for a crossing, 2 for the end and 3 for the middle. With a reach of 5, the
    // pointer at (30, 3) gets the foot (30, 0). At a height of 20 the line is out of reach, so a
    // fixed point is taken: the middle from x = 30, the end from x = 90.
    const Fall faelle[] = {
        // Across the line through the pointer: the foot on the line.
        {linie.get(), false, 0, 0, 30, 3, 0, 30, 0},
        // Too far for the probe: the nearest of start, end and middle to the probe's end.
        {linie.get(), false, 0, 0, 30, 20, 3, 50, 0},
        {linie.get(), false, 0, 0, 90, 20, 2, 100, 0},
        // Radial through the pointer for circles.
        {kreis.get(), false, 0, 0, 12, 0, 0, 10, 0},
        // With a start point: from the start to the pointer.
        {linie.get(), true, 50, 50, 50, -3, 0, 50, 0},
    };
    for (const auto& f : faelle) {
        // No row expects -1, so a result that was never written cannot pass.
        Extended x = -1, y = -1;
        EXPECT_EQ(ObjektFangPunkt(*f.element, f.hatStart, f.sx, f.sy, f.px, f.py, 5, x, y), f.art)
            << double(f.px) << "," << double(f.py);
        // Crossings are calculated and may carry rounding errors, hence the tolerance.
        EXPECT_NEAR(double(x), double(f.fx), 1e-6);
        EXPECT_NEAR(double(y), double(f.fy), 1e-6);
    }
}

TEST(Pages, PictureShownByPage)
{
    struct Fall {
        TAnsichtSeite seite;
        bool geladen;
        bool zeichnung, cnc, neu;
    };
    // Only the CNC page asks for its picture to be built again. The selection page shows the CNC
    // picture without rebuilding it, even when nothing is loaded, whereas the DXF page then shows
    // no picture.
    const Fall faelle[] = {
        {TAnsichtSeite::DXF, true, true, false, false},       {TAnsichtSeite::DXF, false, false, false, false},
        {TAnsichtSeite::CNC, true, false, true, true},        {TAnsichtSeite::Konvertierung, true, true, false, false},
        {TAnsichtSeite::Selektion, false, false, true, false}, {TAnsichtSeite::Objekte, true, true, false, false},
    };
    for (const auto& f : faelle) {
        const TSeitenBild b = SeitenBild(f.seite, f.geladen);
        EXPECT_EQ(b.Zeichnung, f.zeichnung) << int(f.seite) << f.geladen;
        EXPECT_EQ(b.CNCBild, f.cnc) << int(f.seite) << f.geladen;
        EXPECT_EQ(b.NeuErstellen, f.neu) << int(f.seite) << f.geladen;
    }
}

} // namespace contour_view_logic_test
