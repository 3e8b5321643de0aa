#include "print/canvas/page_mouse.h"

#include <gtest/gtest.h>

using namespace veltocam::print;

// The report control at 100, 50 (420 x 594); its printable area 20 pixels in, so the
// area lies at 120 ... 500 across and 70 ... 624 down in the page display.
TEST(SeitenMaus, GripsOnThePageAndOnTheSurface)
{
    const TBildRechteck bericht{100, 50, 420, 594};
    const TBildRechteck bereich{20, 20, 380, 554};
    const TBildRechteck kopf{130, 75, 360, 10};
    struct Fall {
        int X, Y;
        bool KopfSichtbar;
        int Art;
        TSeitenCursor Cursor;
    };
    const Fall faelle[] = {
        {300, 300, false, 9, TSeitenCursor::Drag},      {505, 300, false, 1, TSeitenCursor::SizeWE},
        {120, 300, false, 2, TSeitenCursor::SizeWE},    {111, 300, false, 2, TSeitenCursor::SizeWE},
        {300, 630, false, 3, TSeitenCursor::SizeNS},    {300, 65, false, 4, TSeitenCursor::SizeNS},
        {505, 630, false, 5, TSeitenCursor::SizeNWSE}, {115, 65, false, 6, TSeitenCursor::SizeNWSE},
        {505, 65, false, 7, TSeitenCursor::SizeNESW},  {115, 630, false, 8, TSeitenCursor::SizeNESW},
        {505, 71, false, 9, TSeitenCursor::Drag},       // beside the edge, too near the corner
        {50, 20, false, 0, TSeitenCursor::Standard},    {510, 300, false, 9, TSeitenCursor::Drag},
        {200, 80, true, 10, TSeitenCursor::HandPoint},  {200, 80, false, 9, TSeitenCursor::Drag},
    };
    for (const Fall& f : faelle) {
        const TGriff g = GriffAufSeite(f.X, f.Y, bericht, bereich, f.KopfSichtbar, kopf);
        EXPECT_EQ(g.ZiehArt, f.Art) << f.X << ", " << f.Y;
        EXPECT_EQ(g.Cursor, f.Cursor) << f.X << ", " << f.Y;
    }

    struct FlaechenFall {
        int X, Y;
        bool Bild, Taste;
        int Art;
        TSeitenCursor Cursor;
    };
    const FlaechenFall flaeche[] = {
        {100, 50, false, false, 0, TSeitenCursor::SizeAll}, {195, 50, false, false, 1, TSeitenCursor::SizeWE},
        {5, 50, false, false, 2, TSeitenCursor::SizeWE},     {100, 95, false, false, 3, TSeitenCursor::SizeNS},
        {100, 5, false, false, 4, TSeitenCursor::SizeNS},    {195, 95, false, false, 5, TSeitenCursor::SizeNWSE},
        {5, 5, false, false, 6, TSeitenCursor::SizeNWSE},    {195, 5, false, false, 7, TSeitenCursor::SizeNESW},
        {5, 95, false, false, 8, TSeitenCursor::SizeNESW},   {195, 50, true, true, 0, TSeitenCursor::Drag},
        {100, 50, false, true, 0, TSeitenCursor::SizeAll}, // a text has no zoom rectangle
    };
    for (const FlaechenFall& f : flaeche) {
        const TGriff g = GriffAufFlaeche(f.X, f.Y, 200, 100, f.Bild, f.Taste);
        EXPECT_EQ(g.ZiehArt, f.Art) << f.X << ", " << f.Y;
        EXPECT_EQ(g.Cursor, f.Cursor) << f.X << ", " << f.Y;
    }
    EXPECT_EQ(GriffAufFlaeche(100, 50, 40000, 100, true, false).Cursor, TSeitenCursor::Standard);
}

TEST(SeitenMaus, SurfaceMovesUntilOnlyItsEdgeTouches)
{
    TBildRechteck f{50, 50, 100, 80};
    int mx = 10;
    int my = 10;
    TAusrichtungen a;
    a.ZoomOptimal = a.XZentriert = a.UBuendig = true;
    VerschiebeFlaeche(f, mx, my, 30, 5, 400, 500, a);
    EXPECT_EQ(f, (TBildRechteck{70, 45, 100, 80}));
    EXPECT_TRUE(a.ZoomOptimal); // the zoom is unchanged by a move
    EXPECT_FALSE(a.XZentriert || a.UBuendig);
    // Past the right edge: it stops at the report's width and takes the pointer as grip.
    VerschiebeFlaeche(f, mx, my, 400, 10, 400, 500, a);
    EXPECT_EQ(f.Links, 400);
    EXPECT_EQ(mx, 400);
    EXPECT_EQ(my, 10);
    // Past the left edge: only its right edge touches.
    mx = 10;
    f.Links = 70;
    VerschiebeFlaeche(f, mx, my, -200, -200, 400, 500, a);
    EXPECT_EQ(f.Links, -100);
    EXPECT_EQ(f.Oben, -80);
    EXPECT_EQ(mx, -200);
}

TEST(SeitenMaus, SurfaceResizeStepsKeepTheRatio)
{
    const TBildRechteck start{100, 100, 200, 100};
    struct Fall {
        int Art, MausX, MausY, X, Y;
        bool Verhaeltnis;
        TBildRechteck Erwartet;
    };
    const Fall faelle[] = {
        {1, 195, 50, 215, 50, false, {100, 100, 220, 100}},
        {1, 195, 50, 215, 50, true, {100, 95, 220, 110}}, // centred on the former middle
        {2, 5, 50, -15, 50, false, {80, 100, 220, 100}},
        {2, 5, 50, -15, 50, true, {80, 95, 220, 110}},
        {3, 100, 95, 100, 105, false, {100, 100, 200, 110}},
        {4, 100, 5, 100, -5, true, {90, 90, 220, 110}},
        {5, 195, 95, 215, 100, false, {100, 100, 220, 105}},
        {5, 195, 95, 215, 100, true, {100, 100, 220, 110}}, // the wider pull wins
        {6, 5, 5, -15, 0, true, {80, 90, 220, 110}},        // anchored at the bottom right
        {6, 5, 5, 0, -15, true, {60, 80, 240, 120}},       // the higher pull wins
        {7, 195, 5, 200, -20, true, {100, 75, 250, 125}},
        {8, 5, 95, -15, 95, true, {80, 100, 220, 110}},
        {8, 5, 95, 0, 125, true, {40, 100, 260, 130}},      // anchored at the right
    };
    for (const Fall& f : faelle) {
        TBildRechteck r = start;
        ZieheFlaeche(r, start, f.Art, f.X, f.Y, f.MausX, f.MausY, f.Verhaeltnis, 2.0);
        EXPECT_EQ(r, f.Erwartet) << "ZiehArt " << f.Art << (f.Verhaeltnis ? " with ratio" : "");
    }

    // What a step clears, and whether the zoom then follows the width.
    struct Nachher {
        int Art;
        bool NachBreite, WaagerechtBleibt, SenkrechtBleibt;
    };
    // A side edge keeps the horizontal stickies, a top or bottom edge the vertical ones.
    const Nachher nachher[] = {
        {1, false, true, false}, {2, false, true, false}, {3, true, false, true}, {4, true, false, true},
        {5, false, false, false}, {6, false, false, false}, {7, true, false, false}, {8, true, false, false},
    };
    for (const Nachher& n : nachher) {
        TAusrichtungen a{true, true, true, true, false, true, false};
        EXPECT_EQ(NachFlaechenZiehen(a, n.Art), n.NachBreite) << n.Art;
        EXPECT_FALSE(a.ZoomOptimal);
        EXPECT_EQ(a.XZentriert && a.LBuendig, n.WaagerechtBleibt) << n.Art;
        EXPECT_EQ(a.YZentriert && a.OBuendig, n.SenkrechtBleibt) << n.Art;
    }
}

TEST(SeitenMaus, ZoomToASelectionCentresIt)
{
    // A picture 800 x 400 shown 400 x 200 (50 %); the selection 100 x 50 at 100, 50 covers
    // 200 picture pixels, which fill a client width of 600 at 300 %.
    TBildRechteck f{0, 0, 400, 200};
    TAusrichtungen a{true, true, true, false, false, false, false};
    ASSERT_TRUE(ZoomAufAuswahl(f, TBildRechteck{100, 50, 100, 50}, 800, 400, 600, 300, a));
    EXPECT_EQ(f, (TBildRechteck{-600, -300, 2400, 1200}));
    // The selection's centre (150, 75 at 50 %) lies at the client's centre (300, 150).
    EXPECT_EQ(f.Links + 150 * 6, 300);
    EXPECT_EQ(f.Oben + 75 * 6, 150);
    EXPECT_FALSE(a.ZoomOptimal || a.XZentriert || a.YZentriert);

    TBildRechteck g{0, 0, 400, 200};
    EXPECT_FALSE(ZoomAufAuswahl(g, TBildRechteck{100, 50, 0, 50}, 800, 400, 600, 300, a));
    EXPECT_FALSE(ZoomAufAuswahl(g, TBildRechteck{100, 50, 10, 50}, 0, 400, 600, 300, a));
    EXPECT_EQ(g, (TBildRechteck{0, 0, 400, 200}));
}
