// The distance range test of the offset check against the exact least distance of a piece from
// the contour: random lines and arcs about several contours (one far from the origin), with bounds
// wide apart, just off the distance on either side and tight about it, so that both the quick
// double answer and the exact one are met. And the ends of arcs, which are kept in a small table
// by their arguments, asked for in changing order.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "toolpath/element_points.h"
#include "toolpath/offset_slices.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace stueck_test {

using namespace testing;
using drawing::Extended;
using drawing::TEntityListe;
using detail::TOffsetStueck;
using detail::TPunkt2;

TOffsetStueck ZufallsStueck(std::mt19937& Zufall, Extended X0, Extended Y0, Extended Breite, Extended Hoehe)
{
    std::uniform_real_distribution<double> eins(0, 1);
    TOffsetStueck s;
    const TPunkt2 p{X0 - 10 + (Breite + 20) * eins(Zufall), Y0 - 10 + (Hoehe + 20) * eins(Zufall)};
    const Extended w = 2 * 3.14159265358979323846L * eins(Zufall);
    if (eins(Zufall) < 0.5) {
        const Extended l = 0.05L + 20 * eins(Zufall);
        s.A = p;
        s.B = {p.X + l * std::cos(w), p.Y + l * std::sin(w)};
        return s;
    }
    s.Bogen = true;
    s.M = p;
    s.R = 0.5L + 30 * eins(Zufall);
    s.W0 = w;
    s.Sweep = (eins(Zufall) < 0.5 ? -1 : 1) * (0.05L + 6.2L * eins(Zufall));
    s.A = {s.M.X + s.R * std::cos(s.W0), s.M.Y + s.R * std::sin(s.W0)};
    s.B = {s.M.X + s.R * std::cos(s.W0 + s.Sweep), s.M.Y + s.R * std::sin(s.W0 + s.Sweep)};
    return s;
}

TEST(OffsetPieceDistance, TheRangeTestAnswersAsTheExactDistance)
{
    struct Fall {
        const char* Name;
        TEntityListe Kontur;
        Extended X0, Y0, Breite, Hoehe;
    };
    std::vector<Fall> faelle;
    faelle.push_back({"wave", Wellenkurve(60, 40, 4, 5), -45, -45, 90, 90});
    faelle.push_back({"notch", RechteckMitKerbe(60, 40, 8), 0, 0, 60, 40});
    faelle.push_back({"rounded rectangle", AbgerundetesRechteck(60, 40, 6), 0, 0, 60, 40});
    faelle.push_back({"far off", Polygon({{5000, 5000}, {5100, 5000}, {5100, 5140}, {5000, 5140}}, true), 5000, 5000,
                      100, 140});
    // Pieces where the double measure loses its directions: arcs about a corner's centre or a hair
    // beside it, a tiny line and a tiny arc two millimetres off the rounded rectangle's bottom.
    std::vector<TOffsetStueck> besondere;
    for (const Extended versatz : {0.0L, 1e-12L, 1e-9L, 1e-6L, 1e-3L}) {
        TOffsetStueck b;
        b.Bogen = true;
        b.M = {6 + versatz, 6};
        b.R = 8;
        b.W0 = 3.14159265358979323846L;
        b.Sweep = 1.5707963267948966192L;
        b.A = {b.M.X - 8, 6};
        b.B = {b.M.X, -2};
        besondere.push_back(b);
    }
    TOffsetStueck kurz;
    kurz.A = {30, -2};
    kurz.B = {30 + 1e-6L, -2};
    besondere.push_back(kurz);
    TOffsetStueck klein;
    klein.Bogen = true;
    klein.M = {30, -2};
    klein.R = 1e-6L;
    klein.W0 = 0.3L;
    klein.Sweep = 2;
    klein.A = {30 + 1e-6L * std::cos(0.3L), -2 + 1e-6L * std::sin(0.3L)};
    klein.B = {30 + 1e-6L * std::cos(2.3L), -2 + 1e-6L * std::sin(2.3L)};
    besondere.push_back(klein);
    std::mt19937 zufall(4711);
    for (const Fall& f : faelle) {
        const detail::TStueckAbstand kontur(f.Kontur);
        std::vector<int> nah;
        for (int n = 0; n < 400 + static_cast<int>(besondere.size()); ++n) {
            const TOffsetStueck s = n >= 400 ? besondere[static_cast<std::size_t>(n - 400)]
                                             : ZufallsStueck(zufall, f.X0, f.Y0, f.Breite, f.Hoehe);
            const Extended d = kontur.StueckAbstand(s, 1e6L);
            const Extended eng = 1e-12L * (1 + std::abs(f.X0) + f.Breite);
            // Bounds about the distance: {Unten, Oben}.
            const Extended grenzen[][2] = {{d - 0.5L, d + 0.5L}, {d + 1e-9L, d + 1},   {d - 1, d - 1e-9L},
                                           {d - eng, d + eng},   {d + 1e-3L, d + 2},   {d - 2, d - 1e-3L},
                                           {d / 2, d * 2 + 1e-3L}, {0.5L, 3},         {2, 2.001L},
                                           {2 - 1e-6L, 2.001L},  {1.999L, 2 + 1e-9L}};
            for (const auto& g : grenzen) {
                if (!(g[1] > 0))
                    continue;
                std::ostringstream name;
                name << f.Name << " piece " << n << " distance " << double(d) << " bounds " << double(g[0]) << " .. "
                     << double(g[1]);
                SCOPED_TRACE(name.str());
                const Extended exakt = kontur.StueckAbstand(s, g[1] + 0.01L);
                const bool erwartet = g[0] <= exakt && exakt <= g[1];
                EXPECT_EQ(kontur.StueckAbstandZwischen(s, g[0], g[1]), erwartet);
                kontur.SammleUm(s, g[1] + 0.01L, nah);
                EXPECT_EQ(kontur.StueckAbstandZwischen(s, g[0], g[1], &nah), erwartet);
            }
        }
    }
}

// More arcs than the table holds, some sharing centre and radius, asked for in three rounds in
// changing order: every answer is the first one to the last bit and lies where an independent
// double computation puts the end.
TEST(OffsetPieceDistance, ArcEndsAreTheSameInAnyOrderOfAsking)
{
    std::mt19937 zufall(815);
    std::uniform_real_distribution<double> eins(0, 1);
    TEntityListe boegen;
    for (int i = 0; i < 700; ++i) {
        const double cx = i % 3 == 0 ? 0.0 : -50 + 100 * eins(zufall);
        const double cy = i % 3 == 0 ? 0.0 : -50 + 100 * eins(zufall);
        // The arcs about the origin share a few start angles with two radii.
        const double w1 = i % 3 == 0 ? 30.0 * (i % 7) - 90 : -400 + 800 * eins(zufall);
        const double r = i % 3 == 0 ? 7.5 + 2 * (i % 2) : 0.5 + 20 * eins(zufall);
        boegen.push_back(Bogen(cx, cy, r, w1, w1 + 1 + 300 * eins(zufall), eins(zufall) < 0.5));
    }
    std::vector<TPunkt2> anfang, ende;
    for (const auto& b : boegen) {
        anfang.push_back(detail::StartPunkt(*b));
        ende.push_back(detail::EndPunkt(*b));
    }
    // Round 0 by a stride, round 1 backwards, round 2 the arcs about the origin first, one after
    // the other (those sharing an angle come close together).
    std::vector<std::size_t> folge;
    for (std::size_t i = 0; i < boegen.size(); i += 3)
        folge.push_back(i);
    for (std::size_t i = 0; i < boegen.size(); ++i)
        if (i % 3 != 0)
            folge.push_back(i);
    for (int runde = 0; runde < 3; ++runde)
        for (std::size_t k = 0; k < boegen.size(); ++k) {
            const std::size_t i = runde == 0 ? (k * 37) % boegen.size() : runde == 1 ? boegen.size() - 1 - k : folge[k];
            const TPunkt2 a = detail::StartPunkt(*boegen[i]);
            const TPunkt2 e = detail::EndPunkt(*boegen[i]);
            EXPECT_TRUE(a.X == anfang[i].X && a.Y == anfang[i].Y && e.X == ende[i].X && e.Y == ende[i].Y) << i;
            const P2 ra = Anfang(*boegen[i]), re = Ende(*boegen[i]);
            EXPECT_NEAR(double(a.X), ra.x, 1e-9) << i;
            EXPECT_NEAR(double(a.Y), ra.y, 1e-9) << i;
            EXPECT_NEAR(double(e.X), re.x, 1e-9) << i;
            EXPECT_NEAR(double(e.Y), re.y, 1e-9) << i;
        }
}

} // namespace stueck_test
} // namespace veltocam::toolpath
