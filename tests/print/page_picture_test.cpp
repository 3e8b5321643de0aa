#include "print/canvas/page_picture.h"

#include <gtest/gtest.h>

using namespace veltocam::print;

namespace {

void erwarteAusschnitt(const TDruckAusschnitt& a, double SL, double SO, double SB, double SH)
{
    EXPECT_NEAR(a.SchnittLinks, SL, 1e-9);
    EXPECT_NEAR(a.SchnittOben, SO, 1e-9);
    EXPECT_NEAR(a.SichtBreite, SB, 1e-9);
    EXPECT_NEAR(a.SichtHoehe, SH, 1e-9);
}

} // namespace

// The part of a document inside the printable area of A4 portrait with 10 mm margins.
TEST(DruckBild, PrintedPartForTheFourTurns)
{
    const TSeite s;
    struct Fall {
        TMmBox D;
        int Winkel;
        double SL, SO, SB, SH;
        TMmBox P;
    };
    const Fall faelle[] = {
        // Wholly inside: all of it, the printed box is the document box.
        {{20, 20, 100, 50}, 0, 0, 0, 100, 100, {20, 20, 100, 50}},
        {{20, 20, 100, 50}, 180, 0, 0, 100, 100, {20, 20, 100, 50}},
        // 200 mm wide, 20 mm left of the margin: cut 10 %, 90 % seen, printed from the margin.
        {{-10, 20, 200, 50}, 0, 10, 0, 90, 100, {10, 20, 180, 50}},
        // Upside down the same cut lies at the picture's right: the source starts at its left.
        {{-10, 20, 200, 50}, 180, 0, 0, 90, 100, {10, 20, 180, 50}},
        // Cut on both sides (20 mm left, 30 mm right of 240): at 0 the left cut, at 90 the right.
        {{-10, 20, 240, 50}, 0, 20 / 2.4, 0, 190 / 2.4, 100, {10, 20, 190, 50}},
        {{-10, 20, 240, 50}, 90, 100 - (190 / 2.4 + 20 / 2.4), 0, 190 / 2.4, 100, {10, 20, 190, 50}},
        // Cut at the top (10 of 300) and the bottom (13): lying on its left the top cut is the bottom one.
        {{20, 0, 100, 300}, 0, 0, 10 / 3.0, 100, 277 / 3.0, {20, 10, 100, 277}},
        {{20, 0, 100, 300}, 270, 0, 13 / 3.0, 100, 277 / 3.0, {20, 10, 100, 277}},
        // Wholly below the top margin but past the bottom one, upside down: the picture's top is cut.
        {{20, 200, 100, 100}, 180, 0, 13, 100, 87, {20, 200, 100, 87}},
    };
    for (const Fall& f : faelle) {
        const TDruckAusschnitt a = DruckAusschnitt(s, f.D, f.Winkel);
        SCOPED_TRACE(testing::Message() << "D.Links " << f.D.Links << " Winkel " << f.Winkel);
        erwarteAusschnitt(a, f.SL, f.SO, f.SB, f.SH);
        EXPECT_NEAR(a.Druck.Links, f.P.Links, 1e-9);
        EXPECT_NEAR(a.Druck.Oben, f.P.Oben, 1e-9);
        EXPECT_NEAR(a.Druck.Breite, f.P.Breite, 1e-9);
        EXPECT_NEAR(a.Druck.Hoehe, f.P.Hoehe, 1e-9);
    }
}

TEST(DruckBild, PrintPictureSizesByQuality)
{
    struct Fall {
        TMmBox P, D;
        int Qualitaet;
        bool Vorschau, Drucker;
        TDruckBildGroesse Erwartet;
    };
    const TMmBox p200{10, 10, 200, 100};
    const TMmBox d250{0, 0, 250, 300};
    const Fall faelle[] = {
        // Screen resolution at 96 dpi.
        {p200, p200, QualiBildschirm, false, false, {756, 378, 756, 378}},
        // Printer at 600 dpi: 5906 x 7087 is above 36 million pixels, cut to 5000 x 6000.
        {d250, d250, QualiDrucker, false, true, {5000, 6000, 5000, 6000}},
        // A preview on the screen is always at screen resolution.
        {p200, p200, QualiDrucker, true, true, {756, 378, 756, 378}},
        // Automatic: the picture's own pixels on the printer, screen resolution in a file.
        {TMmBox{0, 0, 100, 50}, TMmBox{0, 0, 200, 100}, QualiAutomatisch, false, true, {800, 400, 1600, 800}},
        {p200, p200, QualiAutomatisch, false, false, {756, 378, 756, 378}},
        {p200, p200, -1, false, false, {756, 378, 756, 378}},
        {TMmBox{0, 0, 150, 100}, TMmBox{0, 0, 200, 100}, QualiOriginal, false, false, {1200, 800, 1600, 800}},
    };
    for (const Fall& f : faelle) {
        TDruckBildGroesse g;
        ASSERT_TRUE(DruckBildGroesse(g, f.P, f.D, 1600, 800, f.Qualitaet, f.Vorschau, f.Drucker, 96, 600 / 25.4,
                                     600 / 25.4));
        EXPECT_EQ(g.DruckBildBreite, f.Erwartet.DruckBildBreite) << f.Qualitaet;
        EXPECT_EQ(g.DruckBildHoehe, f.Erwartet.DruckBildHoehe) << f.Qualitaet;
        EXPECT_EQ(g.DokBildBreite, f.Erwartet.DokBildBreite) << f.Qualitaet;
        EXPECT_EQ(g.DokBildHoehe, f.Erwartet.DokBildHoehe) << f.Qualitaet;
    }
    // An empty document box leaves the sizes as they were.
    TDruckBildGroesse alt{1, 2, 3, 4};
    EXPECT_FALSE(DruckBildGroesse(alt, p200, TMmBox{}, 1600, 800, QualiOriginal, false, false, 96, 1, 1));
    EXPECT_EQ(alt.DruckBildBreite, 1);
    EXPECT_EQ(alt.DokBildHoehe, 4);
}

// A background picture twice as wide as high on 400 x 400: 400 x 200, 100 from the top.
TEST(DruckBild, BackgroundFittedAndCentred)
{
    EXPECT_EQ(HintergrundImDruck(800, 400, 400, 400, 0), (TBildRechteck{0, 100, 400, 200}));
    EXPECT_EQ(HintergrundImDruck(800, 400, 400, 400, 90), (TBildRechteck{100, 0, 200, 400}));
    EXPECT_EQ(HintergrundImDruck(300, 600, 400, 400, 180), (TBildRechteck{100, 0, 200, 400}));
    EXPECT_EQ(HintergrundImDruck(0, 0, 400, 300, 0), (TBildRechteck{50, 0, 300, 300})); // unreadable: square
    // On the screen into the visible part (10, 20, 400 x 400) of a surface 1000 x 800.
    EXPECT_EQ(HintergrundInVorschau(800, 400, 10, 20, 400, 400, 1000, 800, 0), (TBildRechteck{10, 120, 400, 200}));
    EXPECT_EQ(HintergrundInVorschau(800, 400, 10, 20, 400, 400, 1000, 800, 90), (TBildRechteck{120, 590, 200, 400}));
    EXPECT_EQ(HintergrundInVorschau(800, 400, 10, 20, 400, 400, 1000, 800, 180), (TBildRechteck{590, 480, 400, 200}));
    EXPECT_EQ(HintergrundInVorschau(800, 400, 10, 20, 400, 400, 1000, 800, 270), (TBildRechteck{480, 10, 200, 400}));
}
