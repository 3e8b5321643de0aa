#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "toolpath/contour_index.h"
#include "toolpath/proximity.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;

TEST(ProximityEndpoint, EmptyOrExcludedContourLeavesTheElement)
{
    auto e = Linie(0, 0, 30, 0);
    int treffer = 7;
    TEntityListe leer;
    EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&leer, 0, 2, -1, -1, -1, *e, treffer));
    EXPECT_EQ(treffer, -1);
    TEntityListe k;
    k.push_back(Linie(20, -10, 20, 10));
    EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&k, 0, 2, -1, 0, -1, *e, treffer));
    EXPECT_EQ(treffer, -1);
    EXPECT_EQ(e->P2.X, 30);
}

TEST(ProximityEndpoint, StartTooCloseGivesTrueWithTheIndexAndNoChange)
{
    TEntityListe k;
    k.push_back(Linie(100, 100, 110, 100));
    k.push_back(Linie(-1, -5, -1, 5));
    auto e = Linie(0, 0, 10, 0);
    int treffer = -1;
    EXPECT_TRUE(PruefeEndpunktZuNaheAnKontur(&k, 0, 2, -1, -1, -1, *e, treffer));
    EXPECT_EQ(treffer, 1);
    EXPECT_EQ(e->P1.X, 0);
    EXPECT_EQ(e->P2.X, 10);
    // Just outside |d| - 0.01 it is clear.
    auto f = Linie(0.995, 0, 0.995, 10);
    k.pop_back();
    k.push_back(Linie(-1, -5, -1, 5));
    EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&k, 0, 2, -1, -1, -1, *f, treffer));
    EXPECT_EQ(treffer, -1);
}

TEST(ProximityEndpoint, CrossingLineIsShortenedOneFinestStepBeforeTheHit)
{
    struct Fall {
        double D;      // distance
        double KX;     // x of the crossing contour line
        double EndeX;  // expected new end
    };
    // |d| > 1.01: steps of 1, 0.1 and 0.01 mm; |d| <= 1.01: steps of 0.1 and 0.01 mm only.
    for (const Fall& f : {Fall{2.0, 20.0, 18.0}, Fall{0.5, 20.003, 19.51}}) {
        TEntityListe k;
        k.push_back(Linie(f.KX, -10, f.KX, 10));
        auto e = Linie(0, 0, 30, 0);
        int treffer = -1;
        EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&k, 0, f.D, -1, -1, -1, *e, treffer));
        EXPECT_EQ(treffer, 0);
        EXPECT_NEAR(double(e->P2.X), f.EndeX, 1e-9) << "d=" << f.D;
        EXPECT_NEAR(double(e->P2.Y), 0, 1e-9);
    }
}

TEST(ProximityEndpoint, HitIndexIsTheLastElementThatShortenedInScanOrder)
{
    TEntityListe k;
    k.push_back(Linie(10, -10, 10, 10)); // 0
    k.push_back(Linie(20, -10, 20, 10)); // 1
    {
        auto e = Linie(0, 0, 30, 0);
        int treffer = -1;
        EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&k, 0, 2, -1, -1, -1, *e, treffer));
        EXPECT_EQ(treffer, 0);
        EXPECT_NEAR(double(e->P2.X), 8, 1e-9);
    }
    {
        // Starting at 1: element 1 shortens first, then element 0 shortens again.
        auto e = Linie(0, 0, 30, 0);
        int treffer = -1;
        EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&k, 1, 2, -1, -1, -1, *e, treffer));
        EXPECT_EQ(treffer, 0);
        EXPECT_NEAR(double(e->P2.X), 8, 1e-9);
    }
    {
        // Reversed storage: element 1 (x=10) is visited after element 0 (x=20) and shortens last.
        TEntityListe r;
        r.push_back(Linie(20, -10, 20, 10));
        r.push_back(Linie(10, -10, 10, 10));
        auto e = Linie(0, 0, 30, 0);
        int treffer = -1;
        EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&r, 0, 2, -1, -1, -1, *e, treffer));
        EXPECT_EQ(treffer, 1);
        EXPECT_NEAR(double(e->P2.X), 8, 1e-9);
    }
}

TEST(ProximityEndpoint, ArcIsShortenedAtItsEndAngle)
{
    TEntityListe k;
    k.push_back(Linie(-20, 5, 20, 5)); // crosses the arc's circle of radius 10 near 30 degrees
    auto e = Bogen(0, 0, 10, 0, 90, true);
    int treffer = -1;
    EXPECT_FALSE(PruefeEndpunktZuNaheAnKontur(&k, 0, 1.5, -1, -1, -1, *e, treffer));
    EXPECT_EQ(treffer, 0);
    EXPECT_EQ(e->P2.Y, 0);
    EXPECT_GT(double(e->P2.Z), 0);
    EXPECT_LT(double(e->P2.Z), 30);
    // The new end keeps the distance, one finest step before the place that is too close.
    const P2 ende = Ende(*e);
    EXPECT_GE(AbstandZuKontur(ende, k), 1.5 - 0.01);
    EXPECT_LT(AbstandZuKontur(ende, k), 1.5 + 0.05);
}

TEST(ProximityBand, FreeFlanksLeaveTheLineAndAStartCrossingRefusesIt)
{
    TEntityListe k;
    k.push_back(Linie(0, 5, 30, 5));
    auto frei = Linie(0, 0, 30, 0);
    int treffer = 3;
    EXPECT_FALSE(PruefeRechteckLinieZuNaheAnKontur(&k, 2, 0, 2, -1, -1, -1, *frei, treffer));
    EXPECT_EQ(treffer, -1);
    EXPECT_EQ(frei->P2.X, 30);

    // With side code 2 and d = 2 the first flank runs 2 left of the line; a contour line
    // crossing it 0.005 after its start refuses the line.
    TEntityListe k2;
    k2.push_back(Linie(0.005, -10, 0.005, 10));
    auto e = Linie(0, 0, 30, 0);
    EXPECT_TRUE(PruefeRechteckLinieZuNaheAnKontur(&k2, 2, 0, 2, -1, -1, -1, *e, treffer));
    EXPECT_EQ(treffer, 0);

    // A line is shortened to the flank that meets the contour first.
    TEntityListe k3;
    k3.push_back(Linie(10, 1, 20, 3)); // crosses the left flank (y = 2) at x = 15
    auto g = Linie(0, 0, 30, 0);
    EXPECT_FALSE(PruefeRechteckLinieZuNaheAnKontur(&k3, 2, 0, 2, -1, -1, -1, *g, treffer));
    EXPECT_EQ(treffer, 0);
    EXPECT_NEAR(double(g->P2.X), 15, 1e-6);

    // Not a line: refused, hit index untouched.
    auto b = Bogen(0, 0, 5, 0, 90, true);
    treffer = 9;
    EXPECT_TRUE(PruefeRechteckLinieZuNaheAnKontur(&k, 2, 0, 2, -1, -1, -1, *b, treffer));
    EXPECT_EQ(treffer, 9);
}

TEST(ProximityBand, ArcCrossedJustBeyondItsEndStillShortens)
{
    // Contour arc about (15, 10) of radius 8 from 200 to 265 degrees; the flank y = 2 meets its
    // circle at about 270 degrees, an arc length of about 0.005 beyond its end.
    TEntityListe k;
    const double w = 270.0 - 0.005 / (8 * 3.14159265358979 / 180.0) - 0.0;
    k.push_back(Bogen(15, 10, 8, 200, w, true));
    auto g = Linie(0, 0, 30, 0);
    int treffer = -1;
    EXPECT_FALSE(PruefeRechteckLinieZuNaheAnKontur(&k, 2, 0, 2, -1, -1, -1, *g, treffer));
    EXPECT_EQ(treffer, 0);
    EXPECT_NEAR(double(g->P2.X), 15, 0.01);
}

TEST(ProximityRaster, SameResultsWithAndWithoutTheIndex)
{
    std::mt19937 zufall(12345);
    std::uniform_real_distribution<double> pos(0, 100);
    std::uniform_real_distribution<double> winkel(0, 360);
    std::uniform_real_distribution<double> radius(0.5, 15);
    int gekuerzt = 0;
    for (int lauf = 0; lauf < 20; ++lauf) {
        TEntityListe k;
        for (int i = 0; i < 200; ++i) {
            const double x = pos(zufall), y = pos(zufall);
            if (i % 3 == 0)
                k.push_back(Bogen(x, y, radius(zufall), winkel(zufall), winkel(zufall), i % 2 == 0));
            else
                k.push_back(Linie(x, y, x + radius(zufall) - 7, y + radius(zufall) - 7));
        }
        const TKonturRaster raster(k);
        for (int t = 0; t < 40; ++t) {
            const double x = pos(zufall), y = pos(zufall);
            auto e = t % 2 == 0 ? Linie(x, y, x + radius(zufall) * 2 - 15, y + radius(zufall) * 2 - 15)
                                : Bogen(x, y, radius(zufall), winkel(zufall), winkel(zufall), t % 4 == 1);
            auto f = drawing::KopiereDxfEntity(*e);
            const int start = t % 200;
            const double d = t % 3 == 0 ? 0.8 : 2.5;
            int h1 = -2, h2 = -3;
            const bool r1 = PruefeEndpunktZuNaheAnKontur(&k, start, d, 5, -1, start, *e, h1);
            const bool r2 = PruefeEndpunktZuNaheAnKontur(&k, start, d, 5, -1, start, *f, h2, &raster);
            EXPECT_EQ(r1, r2);
            EXPECT_EQ(h1, h2);
            gekuerzt += !r1 && h1 >= 0 ? 1 : 0;
            EXPECT_EQ(e->P1.X, f->P1.X);
            EXPECT_EQ(e->P2.X, f->P2.X);
            EXPECT_EQ(e->P2.Y, f->P2.Y);
            EXPECT_EQ(e->P2.Z, f->P2.Z);
            if (e->Art == drawing::entity_art::Linie) {
                int b1 = -2, b2 = -3;
                auto g1 = drawing::KopiereDxfEntity(*e);
                auto g2 = drawing::KopiereDxfEntity(*e);
                EXPECT_EQ(PruefeRechteckLinieZuNaheAnKontur(&k, 2, start, d, -1, -1, -1, *g1, b1),
                          PruefeRechteckLinieZuNaheAnKontur(&k, 2, start, d, -1, -1, -1, *g2, b2, &raster));
                EXPECT_EQ(b1, b2);
                EXPECT_EQ(g1->P2.X, g2->P2.X);
                EXPECT_EQ(g1->P2.Y, g2->P2.Y);
            }
        }
    }
    // The comparison covered elements that were shortened, not only clear ones.
    EXPECT_GT(gekuerzt, 50);
}

// A query box covering many cells of the fine grid (a dense contour of tiny elements, a box the
// size of a tool about a tiny piece) is looked up in a coarser grid, and with a distance the cells
// farther off are passed over: the candidates are the same as with the fine grid alone and hold
// every element within the distance, for boxes of every size, with and without a distance, on
// contours of tiny, mixed and huge elements.
TEST(ProximityRaster, CoarserGridsGiveTheCandidatesOfTheFineGrid)
{
    std::mt19937 zufall(2718);
    std::uniform_real_distribution<double> eins(0, 1);
    const auto kreis = [](int N, double R, double Mx, double My) {
        TEntityListe k;
        for (int i = 0; i < N; ++i) {
            const double a = 2 * M_PI * i / N, b = 2 * M_PI * (i + 1) / N;
            k.push_back(Linie(Mx + R * std::cos(a), My + R * std::sin(a), Mx + R * std::cos(b), My + R * std::sin(b)));
        }
        return k;
    };
    std::vector<TEntityListe> konturen;
    konturen.push_back(kreis(20000, 7.9, 30, 30)); // lines 0.0025 long
    konturen.push_back(kreis(3000, 400, -50, 10));  // lines 0.8 long on a large circle
    TEntityListe gemischt = kreis(5000, 2, 0, 0);
    for (int i = 0; i < 300; ++i) {
        const double x = eins(zufall) * 200 - 100, y = eins(zufall) * 200 - 100;
        if (i % 3 == 0)
            gemischt.push_back(
                Bogen(x, y, 0.01 + eins(zufall) * 80, eins(zufall) * 360, eins(zufall) * 360, i % 2 == 0));
        else
            gemischt.push_back(Linie(x, y, x + eins(zufall) * 150 - 75, y + eins(zufall) * 0.01));
    }
    gemischt.push_back(Kreis(5, 5, 1e-4));
    konturen.push_back(std::move(gemischt));
    std::vector<int> grob, fein;
    int vieleZellen = 0;
    for (const TEntityListe& k : konturen) {
        const TKonturRaster mitStufen(k), ohne(k, false);
        std::vector<std::pair<bool, TKonturBox>> boxen(k.size());
        for (std::size_t i = 0; i < k.size(); ++i)
            boxen[i].first = ElementBox(*k[i], boxen[i].second);
        for (int q = 0; q < 400; ++q) {
            const double x = eins(zufall) * 500 - 250, y = eins(zufall) * 500 - 250;
            const double g = std::pow(10.0, eins(zufall) * 7 - 4); // 0.0001 to 1000
            const double mx = q % 2 == 0 ? 30 + (eins(zufall) - 0.5) * 20 : x;
            const double my = q % 2 == 0 ? 30 + (eins(zufall) - 0.5) * 20 : y;
            const TKonturBox box{mx, my, mx + g * eins(zufall), my + g * eins(zufall)};
            const drawing::Extended abstand = q % 3 == 0 ? -1 : std::pow(10.0, eins(zufall) * 4 - 3);
            mitStufen.Kandidaten(box, abstand, grob);
            ohne.Kandidaten(box, abstand, fein);
            ASSERT_EQ(grob, fein) << "box " << box.MinX << " " << box.MinY << " " << box.MaxX << " " << box.MaxY
                                  << " distance " << double(abstand);
            vieleZellen += grob.size() > 100 ? 1 : 0;
            // Ascending, each once, and every element whose box comes within the distance of the box
            // (meets it, without a distance) among them.
            ASSERT_TRUE(std::adjacent_find(grob.begin(), grob.end(), std::greater_equal<int>()) == grob.end());
            const drawing::Extended reichweite = abstand < 0 ? 0 : abstand;
            for (std::size_t i = 0; i < k.size(); ++i) {
                const auto& [gueltig, e] = boxen[i];
                const drawing::Extended dx = std::max<drawing::Extended>({0, e.MinX - box.MaxX, box.MinX - e.MaxX});
                const drawing::Extended dy = std::max<drawing::Extended>({0, e.MinY - box.MaxY, box.MinY - e.MaxY});
                if (gueltig && std::hypot(dx, dy) <= reichweite) {
                    ASSERT_TRUE(std::binary_search(grob.begin(), grob.end(), static_cast<int>(i))) << "element " << i;
                }
            }
        }
        const TKonturBox alles{-std::numeric_limits<double>::infinity(), -1e300, 1e300, 1e300};
        mitStufen.Kandidaten(alles, grob);
        ohne.Kandidaten(alles, fein);
        EXPECT_EQ(grob, fein);
        EXPECT_EQ(grob.size(), k.size());
    }
    // Queries with many candidates were among them.
    EXPECT_GT(vieleZellen, 50);
}

} // namespace
} // namespace veltocam::toolpath
