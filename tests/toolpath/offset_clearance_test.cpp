// The offset path keeps its distance from the contour everywhere, corner points included, where a
// sharp corner of the NC path would reach towards another wall; and where the offset splits into
// regions, the main path is the same whatever element the contour starts with. Distances are
// measured exactly, element against element, by arithmetic of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "toolpath/offset_contour.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace freiheit_test {

using namespace testing;
using drawing::TEntityListe;
namespace art = drawing::entity_art;

constexpr double Pi = 3.14159265358979323846;

double Kreuz(const P2& A, const P2& B, const P2& C)
{
    return (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
}

double PunktStrecke(const P2& P, const P2& A, const P2& B)
{
    const double dx = B.x - A.x, dy = B.y - A.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((P.x - A.x) * dx + (P.y - A.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(P.x - A.x - t * dx, P.y - A.y - t * dy);
}

double StreckeStrecke(const P2& A, const P2& B, const P2& C, const P2& D)
{
    const double d1 = Kreuz(C, D, A), d2 = Kreuz(C, D, B), d3 = Kreuz(A, B, C), d4 = Kreuz(A, B, D);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0;
    return std::min({PunktStrecke(A, C, D), PunktStrecke(B, C, D), PunktStrecke(C, A, B), PunktStrecke(D, A, B)});
}

// An arc or circle of the result: centre, radius and its counter-clockwise range in degrees.
struct Kreisbogen {
    P2 M;
    double R = 0;
    double Von = 0;
    double Weite = 360;
    bool Enthaelt(const P2& P) const
    {
        double w = std::atan2(P.y - M.y, P.x - M.x) * 180 / Pi - Von;
        w = std::fmod(w, 360.0);
        if (w < 0)
            w += 360;
        return w <= Weite + 1e-9 || w >= 360 - 1e-9;
    }
};

double BogenStrecke(const Kreisbogen& K, const drawing::TIntDxfEntity& E, const P2& C, const P2& D)
{
    double best = std::min(AbstandZuElement(C, E), AbstandZuElement(D, E));
    best = std::min({best, PunktStrecke(Anfang(E), C, D), PunktStrecke(Ende(E), C, D)});
    const double dx = D.x - C.x, dy = D.y - C.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 <= 0)
        return best;
    // Where the circle meets the segment on the arc the distance is 0.
    const double fx = C.x - K.M.x, fy = C.y - K.M.y;
    const double b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - K.R * K.R;
    const double disk = b * b - 4 * l2 * c;
    if (disk >= 0)
        for (const double s : {-1.0, 1.0}) {
            const double t = (-b + s * std::sqrt(disk)) / (2 * l2);
            if (t >= 0 && t <= 1 && K.Enthaelt({C.x + t * dx, C.y + t * dy}))
                return 0;
        }
    // The arc points on the segment's normal through the centre.
    const double t = ((K.M.x - C.x) * dx + (K.M.y - C.y) * dy) / l2;
    if (t >= 0 && t <= 1) {
        const P2 fuss{C.x + t * dx, C.y + t * dy};
        const double l = std::sqrt(l2);
        for (const double s : {-1.0, 1.0}) {
            const P2 q{K.M.x - s * dy / l * K.R, K.M.y + s * dx / l * K.R};
            if (K.Enthaelt(q))
                best = std::min(best, std::hypot(q.x - fuss.x, q.y - fuss.y));
        }
    }
    return best;
}

// The least distance of a result element (line, arc or circle) from a contour of lines.
double ElementAbstand(const drawing::TIntDxfEntity& E, const TEntityListe& Kontur)
{
    double best = std::numeric_limits<double>::infinity();
    for (const auto& k : Kontur) {
        const P2 c = Anfang(*k), d = Ende(*k);
        if (E.Art == art::Linie) {
            best = std::min(best, StreckeStrecke(Anfang(E), Ende(E), c, d));
            continue;
        }
        Kreisbogen b;
        b.M = {double(E.P1.X), double(E.P1.Y)};
        b.R = std::abs(double(E.P2.X));
        if (E.Art == art::Bogen) {
            b.Von = double(E.P2.Y);
            b.Weite = std::fmod(double(E.P2.Z) - double(E.P2.Y) + 720.0, 360.0);
            if (b.Weite <= 0)
                b.Weite = 360;
        }
        best = std::min(best, BogenStrecke(b, E, c, d));
    }
    return best;
}

struct StachelFall {
    std::string Name;
    TEntityListe Kontur; // counter-clockwise polygon
    double A;
    bool Aussen;
};

// A 100 x 140 rectangle with a spike of 60 degrees from its right wall whose tip lies Tip from the
// left wall; inwards the tip's sharp corner reaches 2 A towards the left wall.
TEntityListe Stachel(double Tip, double Y = 70)
{
    const double h = (100 - Tip) * std::tan(30 * Pi / 180);
    return Polygon({{0, 0}, {100, 0}, {100, Y - h}, {Tip, Y}, {100, Y + h}, {100, 140}, {0, 140}}, true);
}

// Eight lines: a pocket whose top side dips to a point Tip above the floor.
TEntityListe Achteck(double Tip)
{
    return Polygon({{5, 0}, {80, 0}, {80, 30}, {50, 30}, {40, Tip}, {30, 30}, {0, 30}, {0, 5}}, true);
}

// A block with a cavity open to the right; a spike of 60 degrees hangs into it from its ceiling
// with its tip Tip above the cavity's floor. Outwards the tip's sharp corner reaches 2 A down.
TEntityListe HohlraumMitStachel(double Tip)
{
    const double w = (40 - Tip) * std::tan(30 * Pi / 180);
    return Polygon({{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 70}, {65 - w, 70}, {65, 30 + Tip}, {65 + w, 70},
                    {100, 70}, {100, 100}, {0, 100}},
                   true);
}

std::vector<StachelFall> Faelle()
{
    // Tips as multiples of A: the sharp corner reaches 2 A from the tip, so from 2 to 3 A it would
    // land inside the allowance of the opposite wall, mostly by less than the spacing of samples.
    std::vector<StachelFall> f;
    for (const double a : {2.0, 5.0, 10.0})
        for (const double k : {0.6, 1.6, 2.5, 2.82, 2.9, 2.95, 4.0})
            f.push_back({"spike tip " + std::to_string(k * a), Stachel(k * a), a, false});
    for (const double a : {2.0, 5.0})
        for (const double tip : {10.0, 12.0, 13.0, 14.0, 14.5, 16.0, 20.0})
            f.push_back({"eight lines tip " + std::to_string(tip), Achteck(tip), a, false});
    for (const double a : {3.0, 5.0, 11.2})
        for (const double k : {0.8, 2.5, 2.82, 2.95, 3.5})
            if (k * a < 40)
                f.push_back({"cavity spike tip " + std::to_string(k * a), HohlraumMitStachel(k * a), a, true});
    return f;
}

TEST(OffsetClearance, NoPointOfThePathNorAnyCornerComesNearerThanTheAllowance)
{
    for (const StachelFall& fall : Faelle()) {
        const int n = static_cast<int>(fall.Kontur.size());
        for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)})
            for (const bool umgekehrt : {false, true})
                for (int start = 0; start < n; ++start) {
                    const TEntityListe kontur = Gedreht(umgekehrt ? Umgekehrt(fall.Kontur) : Kopie(fall.Kontur), start);
                    // The contours are counter-clockwise: inwards lies to the left.
                    const bool links = fall.Aussen == umgekehrt;
                    std::ostringstream name;
                    name << fall.Name << " A=" << fall.A << " mode " << int(modus) << (umgekehrt ? " reversed" : "")
                         << " start " << start;
                    SCOPED_TRACE(name.str());
                    TestUmgebung u;
                    TEntityListenListe split;
                    auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &kontur, &split, 10, 5, fall.A, 0, 0,
                                                                   links ? SeiteLinks : SeiteRechts, true, modus);
                    ASSERT_NE(r, nullptr);
                    ASSERT_FALSE(r->empty());
                    EXPECT_LT(GroessteLuecke(*r, true), 0.001);
                    for (const auto& e : *r) {
                        EXPECT_GE(AbstandZuKontur(Anfang(*e), kontur), fall.A - 0.01)
                            << "corner (" << Anfang(*e).x << ", " << Anfang(*e).y << ")";
                        EXPECT_GE(ElementAbstand(*e, kontur), fall.A - 0.01)
                            << "element from (" << Anfang(*e).x << ", " << Anfang(*e).y << ") to (" << Ende(*e).x
                            << ", " << Ende(*e).y << ")";
                    }
                }
    }
}

// Two discs of radius R1 about (0, 0) and R2 about (Abstand, 0) joined by a bar W wide.
TEntityListe Hantel(double R1, double R2, double Abstand, double W)
{
    const double a1 = std::asin(W / 2 / R1) * 180 / Pi, x1 = std::sqrt(R1 * R1 - W * W / 4);
    const double a2 = std::asin(W / 2 / R2) * 180 / Pi, x2 = std::sqrt(R2 * R2 - W * W / 4);
    TEntityListe l;
    l.push_back(Linie(x1, -W / 2, Abstand - x2, -W / 2));
    l.push_back(Bogen(Abstand, 0, R2, 180 + a2, 180 - a2, true));
    l.push_back(Linie(Abstand - x2, W / 2, x1, W / 2));
    l.push_back(Bogen(0, 0, R1, a1, 360 - a1, true));
    return l;
}

struct GeteilterFall {
    std::string Name;
    TEntityListe Kontur; // counter-clockwise, split inwards at A
    double A;
};

// Where the offset falls into several regions, the main path is the largest region's (of two
// equally large ones the one reaching farthest left, then farthest down), whatever element the
// contour starts with and whichever way it runs; the others are handed back.
TEST(OffsetMainRegion, TheSameRegionFromEveryStartElementAndDirection)
{
    std::vector<GeteilterFall> faelle;
    faelle.push_back({"discs 15 and 12", Hantel(15, 12, 40, 5), 3});
    faelle.push_back({"discs 12 and 15", Hantel(12, 15, 40, 5), 3});
    faelle.push_back({"equal discs", Hantel(15, 15, 40, 5), 3});
    faelle.push_back({"spike off the middle", Stachel(4, 60), 5});
    faelle.push_back({"spike in the middle", Stachel(4, 70), 5});
    for (const GeteilterFall& fall : faelle) {
        const int n = static_cast<int>(fall.Kontur.size());
        for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
            double flaeche = 0, xMin = 0, yMin = 0;
            bool erste = true;
            for (const bool umgekehrt : {false, true})
                for (int start = 0; start < n; ++start) {
                    const TEntityListe kontur = Gedreht(umgekehrt ? Umgekehrt(fall.Kontur) : Kopie(fall.Kontur), start);
                    std::ostringstream name;
                    name << fall.Name << " mode " << int(modus) << (umgekehrt ? " reversed" : "") << " start " << start;
                    SCOPED_TRACE(name.str());
                    TestUmgebung u;
                    TEntityListenListe split;
                    auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &kontur, &split, 10, 5, fall.A, 0, 0,
                                                                   umgekehrt ? SeiteRechts : SeiteLinks, true, modus);
                    ASSERT_NE(r, nullptr);
                    ASSERT_FALSE(r->empty());
                    EXPECT_FALSE(split.empty()) << "the other region is handed back";
                    const double f = std::abs(Flaeche(*r));
                    double x0 = 1e9, y0 = 1e9;
                    for (const P2& p : Proben(*r, 0.1)) {
                        x0 = std::min(x0, p.x);
                        y0 = std::min(y0, p.y);
                    }
                    if (erste) {
                        flaeche = f;
                        xMin = x0;
                        yMin = y0;
                        erste = false;
                        continue;
                    }
                    EXPECT_NEAR(f, flaeche, 0.001 * flaeche + 0.05);
                    EXPECT_NEAR(x0, xMin, 0.05);
                    EXPECT_NEAR(y0, yMin, 0.05);
                }
            // The main path is the larger region: the disc of radius 15, whose path runs at 12.
            if (fall.Name == "discs 15 and 12" || fall.Name == "discs 12 and 15") {
                EXPECT_GT(flaeche, 0.95 * Pi * 144) << fall.Name;
                EXPECT_LT(flaeche, 1.02 * Pi * 144) << fall.Name; // a little reaches into the bar
            }
            if (fall.Name == "equal discs") {
                EXPECT_LT(xMin, -11.9) << "the left disc";
            }
            if (fall.Name == "spike in the middle") {
                EXPECT_LT(yMin, 5.1) << "the lower half";
            }
            if (fall.Name == "spike off the middle") {
                EXPECT_GT(yMin, 60) << "the upper, larger half";
            }
        }
    }
}

// A walk accepted by the quick test of its own path is the path the check against the cut loops
// gives: over the shapes above, rectangles, slots, arcs and a wavy outline, every start, both
// sides and both modes.
TEST(OffsetQuickAcceptance, GivesThePathOfTheFullCheck)
{
    std::vector<StachelFall> faelle = Faelle();
    faelle.push_back({"rectangle", Polygon({{0, 0}, {100, 0}, {100, 140}, {0, 140}}, true), 3, false});
    faelle.push_back({"rectangle outwards", Polygon({{0, 0}, {100, 0}, {100, 140}, {0, 140}}, true), 3, true});
    faelle.push_back({"slot", Langloch(40, 8), 3, false});
    faelle.push_back({"rounded rectangle", AbgerundetesRechteck(60, 40, 6), 4, false});
    faelle.push_back({"rounded rectangle outwards", AbgerundetesRechteck(60, 40, 6), 4, true});
    faelle.push_back({"notch", RechteckMitKerbe(60, 40, 8), 3, false});
    faelle.push_back({"notch outwards", RechteckMitKerbe(60, 40, 8), 3, true});
    faelle.push_back({"wave", Wellenkurve(60, 40, 4, 5), 2, false});
    faelle.push_back({"wave outwards", Wellenkurve(60, 40, 4, 5), 2, true});
    faelle.push_back({"discs", Hantel(15, 12, 40, 5), 3, false});
    int schnell = 0;
    for (const StachelFall& fall : faelle) {
        const bool ccw = Flaeche(fall.Kontur) > 0;
        const int n = static_cast<int>(fall.Kontur.size());
        for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)})
            for (int start = 0; start < n; ++start) {
                const TEntityListe kontur = Gedreht(Kopie(fall.Kontur), start);
                std::ostringstream name;
                name << fall.Name << " A=" << fall.A << " mode " << int(modus) << " start " << start;
                SCOPED_TRACE(name.str());
                const std::uint8_t seite = fall.Aussen == ccw ? SeiteRechts : SeiteLinks;
                TestUmgebung u;
                TEntityListenListe split1, split2;
                bool quick = false;
                auto r1 = detail::BerechneParallelKonturMitIndexWahl(u.Umgebung, &kontur, &split1, 10, fall.A, seite,
                                                                     true, modus, true, true, false, &quick);
                auto r2 = detail::BerechneParallelKonturMitIndexWahl(u.Umgebung, &kontur, &split2, 10, fall.A, seite,
                                                                     true, modus, true, true, true);
                ASSERT_NE(r1, nullptr);
                ASSERT_NE(r2, nullptr);
                schnell += quick ? 1 : 0;
                ASSERT_EQ(r1->empty(), r2->empty());
                if (r1->empty())
                    continue;
                EXPECT_NEAR(Flaeche(*r1), Flaeche(*r2), 0.001 * std::abs(Flaeche(*r2)) + 0.05);
                // Each path runs along the other.
                for (const auto& [a, b] : {std::pair{r1.get(), r2.get()}, std::pair{r2.get(), r1.get()}})
                    for (const P2& p : Proben(*a, 1.0)) {
                        double d = 1e9;
                        for (const auto& e : *b)
                            d = std::min(d, AbstandZuElement(p, *e));
                        ASSERT_LT(d, 0.02) << "at (" << p.x << ", " << p.y << ")";
                    }
                EXPECT_EQ(split1.size(), split2.size());
            }
    }
    // The quick way is taken where nothing comes near (and so compared here).
    EXPECT_GT(schnell, 100);
}

// The exact measure itself: a corner point the samples in the middle of the stretches would miss.
TEST(OffsetClearance, TheTestsOwnDistanceFindsTheNearestPointOfAnElement)
{
    const TEntityListe wand = Polygon({{0, -50}, {0, 50}}, false);
    const auto linie = Linie(10, -5, 3, 0);
    EXPECT_NEAR(ElementAbstand(*linie, wand), 3, 1e-12);
    // An arc bulging towards the wall: its nearest point lies inside the arc.
    const auto bogen = Bogen(10, 0, 6, 150, 210, true);
    EXPECT_NEAR(ElementAbstand(*bogen, wand), 4, 1e-12);
    const auto weg = Bogen(10, 0, 6, -30, 30, true);
    EXPECT_NEAR(ElementAbstand(*weg, wand), 10 + 6 * std::cos(30 * Pi / 180), 1e-9);
    const auto quer = Bogen(1, 0, 6, 90, 270, true);
    EXPECT_EQ(ElementAbstand(*quer, wand), 0);
}

} // namespace freiheit_test
} // namespace veltocam::toolpath
