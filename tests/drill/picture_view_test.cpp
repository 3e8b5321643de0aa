// The view rules of the drilling picture pane: zoom ladder and pending steps, zoom about the
// mouse, "Opti", the zoom window, the texts, the wheel keys and the movement keys.

#include "drill/picture_view.h"

#include <gtest/gtest.h>

#include "drawing/tdxf.h"
#include "drawing/view_zoom.h"
#include "drill/drill_document.h"
#include "drill_test_support.h"

namespace veltocam::drill {
namespace {

TEST(DrillPictureView, ZoomLadderAndPendingSteps)
{
    struct Fall {
        Extended Zoom;
        Extended Rein;
        Extended Raus;
    };
    // Out of 6 gives 1, raised to 2; out of 5 gives 4; in of 4 gives 5, of 49 gives 54; the
    // drilling ladder keeps 100 % steps above 2000 %.
    const Fall faelle[] = {{6, 11, 2}, {5, 10, 4}, {4, 5, 3}, {49, 54, 44}, {50, 60, 40},
                           {150, 175, 125}, {300, 350, 250}, {500, 600, 400}, {2500, 2600, 2400}, {2, 3, 2}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(BohrZoomSchrittRein(f.Zoom), f.Rein) << f.Zoom;
        EXPECT_EQ(BohrZoomSchrittRaus(f.Zoom), f.Raus) << f.Zoom;
    }

    // A pending count of n gives exactly n steps, none gives one.
    int n = 5;
    EXPECT_EQ(BohrZoomMitSchritten(100, true, n), 150);
    EXPECT_EQ(n, 0);
    n = 0;
    EXPECT_EQ(BohrZoomMitSchritten(100, true, n), 110);
    n = -3;
    EXPECT_EQ(BohrZoomMitSchritten(100, false, n), 70);
    EXPECT_EQ(n, 0);
    // A zoom-in click while zoom-out steps are pending takes one step in and leaves them.
    n = -3;
    EXPECT_EQ(BohrZoomMitSchritten(100, true, n), 110);
    EXPECT_EQ(n, -3);
}

TEST(DrillPictureView, ZoomKeepsThePointUnderTheMouseOrTheCentre)
{
    drawing::TDxf z;
    z.AnsichtMitteX = 10;
    z.AnsichtMitteY = 20;
    z.SetZoom(100);
    // Mouse at (30, 0): after zooming to 200 % the point is as far from the new centre in
    // screen terms as before, i.e. half as far in drawing units.
    BohrZoomSetzen(z, 200, true, 30, 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteX), 20.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteY), 10.0);
    EXPECT_EQ(z.GetZoom(), 200);
    // Outside the pane the centre stays.
    BohrZoomSetzen(z, 50, false, 500, 500);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteX), 20.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteY), 10.0);
    EXPECT_EQ(z.GetZoom(), 50);
}

TEST(DrillPictureView, OptiAndZoomWindow)
{
    drawing::TDxf z;
    z.Rand = 0;
    z.AnsichtsRahmen.Links = 0;
    z.AnsichtsRahmen.Rechts = 100;
    z.AnsichtsRahmen.Unten = 0;
    z.AnsichtsRahmen.Oben = 50;
    z.AnsichtsRahmen.Breite = 100;
    z.AnsichtsRahmen.Hoehe = 50;
    // A frame wider (2:1) than the pane (1:1): the width decides.
    BohrOptiZoomSetzen(z, 400, 400, 0.25L);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.GetZoom()), 100.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteX), 50.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteY), 25.0);
    // A pane wider than the frame: the height decides.
    BohrOptiZoomSetzen(z, 1000, 100, 0.25L);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.GetZoom()), 50.0);

    // Zoom window: the window's width fills the pane.
    z.SetZoom(100);
    const Extended paneMm = z.PixelZuMm(400);
    z.Auswahlrahmen = {10, 10, 10 + paneMm / 4, 30, 1};
    ASSERT_TRUE(BohrZoomFenster(z, 400));
    EXPECT_NEAR(static_cast<double>(z.GetZoom()), 400.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), static_cast<double>(10 + paneMm / 8), 1e-9);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.AnsichtMitteY), 20.0);
    // A window that would need less than 2 % changes nothing.
    z.SetZoom(10);
    z.Auswahlrahmen = {0, 0, z.PixelZuMm(400) * 6, 10, 1};
    EXPECT_FALSE(BohrZoomFenster(z, 400));
    EXPECT_EQ(z.GetZoom(), 10);
    // The window shows only beyond 20 pixels or 2 drawing units.
    EXPECT_FALSE(drawing::RahmenSichtbar(19, 1.9L));
    EXPECT_TRUE(drawing::RahmenSichtbar(21, 1));
    EXPECT_TRUE(drawing::RahmenSichtbar(5, 2.5L));
}

TEST(DrillPictureView, TextsAndWheelKeys)
{
    EXPECT_EQ(BohrZoomText("DXF Zoom ", 100), "DXF Zoom 100.00 %");
    EXPECT_EQ(BohrZoomText("CNC Zoom ", 2), "CNC Zoom 2.00 %");
    EXPECT_EQ(BohrPositionsText(12.345L, -6, "  (Markierung X= "), "X=   12.35 mm  Y=   -6.00 mm  (Markierung X= ");

    struct Fall {
        bool Runter, Shift, Ctrl, Alt;
        TBildTaste Taste;
    };
    const Fall faelle[] = {
        {true, false, false, false, TBildTaste::Runter},  {false, false, false, false, TBildTaste::Hoch},
        {true, true, false, false, TBildTaste::Rechts},   {false, true, false, false, TBildTaste::Links},
        {true, false, true, false, TBildTaste::ZoomRaus}, {false, false, true, false, TBildTaste::ZoomRein},
        {true, false, false, true, TBildTaste::Ende},     {false, false, false, true, TBildTaste::Pos1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(RadZuBildTaste(f.Runter, f.Shift, f.Ctrl, f.Alt), f.Taste)
            << f.Runter << f.Shift << f.Ctrl << f.Alt;
}

TEST(DrillPictureView, MovementKeysMoveTheViewCentre)
{
    drawing::TDxf z;
    testhilfe::kreis(z, 0, 0, 1);
    testhilfe::kreis(z, 200, 100, 1);
    z.BerechneGrenzen(0, true, false);
    z.BerechneAnsichtsRahmen(true);
    z.SetZoom(100);
    const Extended zehntel = z.PixelZuMm(50);
    z.AnsichtMitteX = 50;
    z.AnsichtMitteY = 50;
    BildTasteAnwenden(z, TBildTaste::Hoch, 300, 500);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), static_cast<double>(50 + zehntel), 1e-9);
    BildTasteAnwenden(z, TBildTaste::Runter, 300, 500);
    BildTasteAnwenden(z, TBildTaste::Rechts, 500, 300);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), static_cast<double>(50 + zehntel), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), 50.0, 1e-9);
    BildTasteAnwenden(z, TBildTaste::BildRunter, 500, 110);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), static_cast<double>(50 - z.PixelZuMm(100)), 1e-9);
    // Home: the view frame's top left corner in the pane's top left corner.
    BildTasteAnwenden(z, TBildTaste::Pos1, 400, 200);
    const auto& r = z.AnsichtsRahmen;
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), static_cast<double>(r.Links + z.PixelZuMm(200)), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), static_cast<double>(r.Oben - z.PixelZuMm(100)), 1e-9);
    BildTasteAnwenden(z, TBildTaste::Ende, 400, 200);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), static_cast<double>(r.Rechts - z.PixelZuMm(200)), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), static_cast<double>(r.Unten + z.PixelZuMm(100)), 1e-9);
    // The zoom keys leave the view alone.
    const Extended x = z.AnsichtMitteX;
    BildTasteAnwenden(z, TBildTaste::ZoomRein, 400, 200);
    EXPECT_EQ(z.AnsichtMitteX, x);
}

TEST(DrillPictureView, SequenceAndBackgroundSwitchesReachBothPictures)
{
    testhilfe::SkriptFragen r;
    TBohrDokument d(r);
    d.Zeichnung = std::make_unique<drawing::TDxf>();
    d.Einstellungen.SetReal("ZEditDurchmesserAktuell", 3);
    d.SetzeAblauf(true);
    EXPECT_TRUE(d.Einstellungen.GetBool("CheckBoxAblaufV"));
    EXPECT_EQ(d.Zeichnung->AblaufVerbindungen, 1);
    EXPECT_EQ(d.ProgrammBild->AblaufVerbindungen, 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.Zeichnung->MaxBohrRadius), 1.6);
    d.SetzeAblauf(false);
    EXPECT_EQ(d.Zeichnung->AblaufVerbindungen, 0);
    EXPECT_EQ(d.ProgrammBild->AblaufVerbindungen, 0);

    drawing::TDxf schwarz, weiss;
    schwarz.SetzeFarbschema(false);
    weiss.SetzeFarbschema(true);
    ASSERT_NE(schwarz.WeisserHintergrund, weiss.WeisserHintergrund);
    d.SetzeWeissenHintergrund(true);
    EXPECT_TRUE(d.Einstellungen.GetBool("ImageBlackOnWhite"));
    EXPECT_EQ(d.Zeichnung->WeisserHintergrund, weiss.WeisserHintergrund);
    EXPECT_EQ(d.ProgrammBild->WeisserHintergrund, weiss.WeisserHintergrund);
    d.SetzeWeissenHintergrund(false);
    EXPECT_EQ(d.ProgrammBild->WeisserHintergrund, schwarz.WeisserHintergrund);
}

} // namespace
} // namespace veltocam::drill
