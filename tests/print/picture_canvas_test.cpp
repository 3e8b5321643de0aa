#include "print/canvas/picture_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veltocam::print;

// The numbers a user sees when fitting, rendering, turning, zooming and zooming to a selection.
TEST(BildLeinwand, FitRenderTurnAndZoomTable)
{
    // 400 x 800 in a client area of 600 x 300: height bound, centred.
    EXPECT_EQ(EinpassenInClient(400, 800, 600, 300), (TBildRechteck{225, 0, 150, 300}));
    // Wide picture in a tall client area: width bound.
    EXPECT_EQ(EinpassenInClient(800, 400, 300, 600), (TBildRechteck{0, 225, 300, 150}));

    struct Fall {
        int B, H, Winkel;
        int SB, SH;         // work bitmap
        int FB, FH;         // surface after a cut
    };
    const Fall faelle[] = {
        {7000, 6000, 0, 6000, 5143, 7000, 6000},    // 42 million pixels: reduced
        {6000, 6000, 0, 6000, 6000, 6000, 6000},    // exactly 36 million: unreduced
        {400, 300, 90, 300, 400, 400, 300},         // turned: picture orientation
        {150000, 1000, 0, 6000, 40, 100000, 667},   // cut to 100000, ratio taken before the cut
        {6000, 7000, 270, 6000, 5143, 6000, 7000}, // tall and turned
    };
    for (const Fall& f : faelle) {
        const TStreckGroesse s = StreckBildGroesse(f.B, f.H, f.Winkel);
        SCOPED_TRACE(::testing::Message() << f.B << "x" << f.H << " at " << f.Winkel);
        EXPECT_EQ(s.BildBreite, f.SB);
        EXPECT_EQ(s.BildHoehe, f.SH);
        EXPECT_EQ(s.FlaecheBreite, f.FB);
        EXPECT_EQ(s.FlaecheHoehe, f.FH);
        EXPECT_EQ(s.FlaecheGekuerzt, f.FB != f.B || f.FH != f.H);
    }

    // Turning 400 x 300 gives 300 x 400: the angle steps and wraps both ways.
    EXPECT_EQ(DreheWinkel(0, false), 90);
    EXPECT_EQ(DreheWinkel(270, false), 0);
    EXPECT_EQ(DreheWinkel(0, true), 270);

    // Zoom steps.
    const std::pair<double, double> raus[] = {{6, 2}, {2, 2}, {50, 40}, {150, 125}, {300, 250}, {600, 500}};
    for (auto [von, nach] : raus)
        EXPECT_EQ(ZoomSchrittRaus(von), nach) << "out from " << von;
    const std::pair<double, double> rein[] = {{2, 3}, {45, 50}, {500, 600}, {100, 110}, {150, 175}, {300, 350}, {4.5, 5.5}};
    for (auto [von, nach] : rein)
        EXPECT_EQ(ZoomSchrittRein(von), nach) << "in from " << von;
    EXPECT_EQ(ZoomText(130), "130");
    EXPECT_EQ(ZoomText(12.5), "12.5");

    // "Zoom Auswahl" on a quarter of the client width at zoom 100 gives 400.
    EXPECT_DOUBLE_EQ(ZoomNachAuswahl(800, 800, 200, 800), 400);
    EXPECT_DOUBLE_EQ(ZoomNachAuswahl(800, 800, 0, 800), 0);
    int b = 0, h = 0;
    FlaecheBeiZoom(400, 800, 600, b, h);
    EXPECT_EQ(b, 3200);
    EXPECT_EQ(h, 2400);
}

TEST(BildLeinwand, VisiblePartAndLargestClientSize)
{
    // Scrolled into the middle: only the client area is visible.
    EXPECT_EQ(SichtbarerTeil({-300, -200, 2000, 1500}, 600, 400), (TBildRechteck{300, 200, 600, 400}));
    // Smaller than the client area and centred: the whole surface.
    EXPECT_EQ(SichtbarerTeil({100, 50, 400, 300}, 600, 400), (TBildRechteck{0, 0, 400, 300}));
    EXPECT_EQ(ClientBreiteMax(604, 404, 400), 600);
    EXPECT_EQ(ClientBreiteMax(604, 404, 401), 584);
    EXPECT_EQ(ClientHoeheMax(604, 404, 601), 384);
}

TEST(BildLeinwand, DragRules)
{
    // Left edge of a 4:3 surface 400 x 300 at (200, 100), 100 pixels to the left in one step:
    // 500 x 375, the right edge staying, the top at 100 + (-75) / 2 = 63.
    TBildRechteck f{200, 100, 400, 300};
    int gx = 5, gy = 150;
    ZieheKante(f, ZiehArtBei(5, 150), -95, 150, gx, gy, 400.0 / 300.0, false, false);
    EXPECT_EQ(f, (TBildRechteck{100, 63, 500, 375}));
    EXPECT_EQ(f.Links + f.Breite, 600);
    EXPECT_EQ(gx, 5) << "the edge stays under the pointer";

    // Top edge: the same with the axes exchanged.
    TBildRechteck t{200, 100, 400, 300};
    gx = 200, gy = 3;
    ZieheKante(t, ZiehArtBei(200, 3), 200, -72, gx, gy, 400.0 / 300.0, false, false);
    EXPECT_EQ(t, (TBildRechteck{150, 25, 500, 375}));

    // The corner takes the direction that moved more.
    TBildRechteck e{200, 100, 400, 300};
    gx = 4, gy = 4;
    ZieheKante(e, ZiehArtBei(4, 4), -96, -10, gx, gy, 400.0 / 300.0, false, false);
    EXPECT_EQ(e.Breite, 500) << "moved 100 left and 14 up: a left-edge step";

    EXPECT_EQ(ZiehArtBei(9, 50), ZiehLinks);
    EXPECT_EQ(ZiehArtBei(10, 50), ZiehKeine);
    EXPECT_EQ(ZiehArtBei(50, 9), ZiehOben);
    EXPECT_EQ(ZiehArtBei(0, 0), ZiehEcke);

    // Panning a small surface stops at the client border; the grabbed point stays under the pointer.
    int links = 100, griff = 50;
    VerschiebeAchse(links, griff, 20, 400, 600); // 30 to the left
    EXPECT_EQ(links, 70);
    EXPECT_EQ(griff, 50);
    VerschiebeAchse(links, griff, -50, 400, 600); // 100 further: stops at 0
    EXPECT_EQ(links, 0);
    EXPECT_EQ(griff, -50 + 70); // the surface moved 70: the pointer is at 20 on it now
    VerschiebeAchse(links, griff, 400, 400, 600); // far to the right: stops at 200
    EXPECT_EQ(links, 200);
}

TEST(BildLeinwand, MillimetresFollowZoomAndAngle)
{
    // A drawing 0..100 x 0..50 mm at 4 pixels per mm and a margin of 10: 420 x 220 pixels.
    TMmAbbildung a;
    a.MinX = 0;
    a.MaxY = 50;
    a.PixelProMm = 4;
    a.Rand = 10;
    a.EigenBreite = 420;
    a.EigenHoehe = 220;
    auto nahe = [](TMmPunkt p, double x, double y) { return std::fabs(static_cast<double>(p.X) - x) < 1e-6 && std::fabs(static_cast<double>(p.Y) - y) < 1e-6; };
    // The drawing's top-left corner and its point (100, 0) at zoom 100 and 200.
    EXPECT_TRUE(nahe(MmPosition(a, 420, 220, 0, 10, 10), 0, 50));
    EXPECT_TRUE(nahe(MmPosition(a, 840, 440, 0, 820, 420), 100, 0));
    // Turned 90 degrees clockwise the surface is 220 x 420; the drawing's top-left corner is at
    // the top right, (100, 0) at the bottom left.
    EXPECT_TRUE(nahe(MmPosition(a, 220, 420, 90, 210, 10), 0, 50));
    EXPECT_TRUE(nahe(MmPosition(a, 220, 420, 90, 10, 410), 100, 0));
    EXPECT_TRUE(nahe(MmPosition(a, 420, 220, 180, 410, 210), 0, 50));
    EXPECT_TRUE(nahe(MmPosition(a, 220, 420, 270, 10, 410), 0, 50));
    // 40 surface pixels at zoom 200 are 5 mm, turned or not.
    EXPECT_NEAR(static_cast<double>(MmLaenge(a, 840, 0, 40)), 5, 1e-9);
    EXPECT_NEAR(static_cast<double>(MmLaenge(a, 440, 90, 40)), 5, 1e-9);
}
