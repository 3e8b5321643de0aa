/*
 * Tests the operations on whole element lists: measuring, sorting, turning, reversing, moving and
 * breaking an ellipse into arcs or lines. Most tests build a short list by hand, run one operation
 * on it and read the result back. Where order matters, the lines carry Marke numbers, so a
 * rearrangement shows as a plain row of integers, with the minus sign as the chain mark. Ellipse
 * pieces are measured against a curve computed here, independently of the tested code.
 */
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "test_elements.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace veltocam::drawing;
using namespace veltocam::drawing::test;

namespace {
std::vector<int> Marken(const TEntityListe& l)
{
    std::vector<int> m;
    for (const auto& e : l)
        m.push_back(e->Marke);
    return m;
}

TEntityListe MarkierteLinien(std::initializer_list<int> marken)
{
    TEntityListe l;
    Extended x = 0;
    for (int m : marken) {
        l.push_back(Linie(x, 0, x + 1, 0));
        l.back()->Marke = m;
        x += 1;
    }
    return l;
}
} // namespace

TEST(ElementLists, LengthsOfElements)
{
    // Starts at -1 so that a call that writes nothing is noticed. A quarter of a circle of radius
    // 10 is 10 * pi / 2 = 5 pi long.
    Extended l = -1;
    EntityLaenge(*Bogen(0, 0, 10, 0, 90), l);
    EXPECT_NEAR(double(l), double(5 * std::numbers::pi_v<Extended>), 1e-12);
    auto bohrung = Kreis(0, 0, 3);
    bohrung->Typ = cnc_entity_type::Bohrung;
    EntityLaenge(*bohrung, l);
    EXPECT_EQ(l, 0);
    EntityLaenge(*Kreis(0, 0, 1), l);
    EXPECT_NEAR(double(l), double(2 * std::numbers::pi_v<Extended>), 1e-12);
    auto fremd = Linie(0, 0, 3, 4);
    // For this Art the result variable is left alone, so the 42 survives. A caller that sums
    // lengths must set the variable first.
    fremd->Art = 7;
    l = 42;
    EntityLaenge(*fremd, l);
    EXPECT_EQ(l, 42);
}

TEST(ElementLists, ListLengthUntilClosed)
{
    TEntityListe l;
    l.push_back(Linie(0, 0, 10, 0));
    l.push_back(Linie(10, 0, 10, 10));
    l.push_back(Linie(10, 10, 0, 10));
    l.push_back(Linie(0, 10, 0.1L, 0.1L)); // closes within 0.2
    l.push_back(Linie(0, 0, 5, 0));
    Extended laenge = 0;
    // The sum stops at the first line that ends near the start of the list: (0.1, 0.1) is 0.14
    // from (0, 0), so the fifth line's 5 is not added.
    ListeLaenge(&l, laenge, false, true, 0);
    EXPECT_NEAR(double(laenge), 10 + 10 + 10 + double(Abstand(0, 10, 0.1L, 0.1L)), 1e-12);
    l[3]->P2 = Punkt3D(0, 0, 0);
    ListeLaenge(&l, laenge, false, true, 0);
    EXPECT_NEAR(double(laenge), 40, 1e-12);
    // The outline closes at length 40, but with 42 as last argument that is too early to stop, so
    // the fifth line is added: 40 + 5.
    ListeLaenge(&l, laenge, false, true, 42);
    EXPECT_NEAR(double(laenge), 45, 1e-12);
    ListeLaenge(&l, laenge, false, false, 0);
    EXPECT_NEAR(double(laenge), 45, 1e-12);

    // Lead elements are left out unless all are counted.
    l[4]->Flags = entity_flags::Ausstieg;
    ListeLaenge(&l, laenge, false, false, 0);
    EXPECT_NEAR(double(laenge), 40, 1e-12);
    ListeLaenge(&l, laenge, true, false, 0);
    EXPECT_NEAR(double(laenge), 45, 1e-12);
    ListeLaenge(nullptr, laenge, true, false, 0);
    EXPECT_EQ(laenge, 0);
}

TEST(ElementLists, Sorting)
{
    TEntityListe leer;
    SortiereEntityListe(&leer, 2, 0);
    EXPECT_TRUE(leer.empty());

    auto l = MarkierteLinien({1, 2, 3, 4, 5});
    SortiereEntityListe(&l, 2, 0);
    EXPECT_EQ(Marken(l), (std::vector<int>{5, 4, 3, 2, 1}));

    TEntityListe zwei;
    zwei.push_back(Linie(5, 0, 6, 0));
    zwei.push_back(Linie(10, 0, 11, 0));
    SortiereEntityListe(&zwei, 2, 2); // descending start X
    EXPECT_EQ(zwei[0]->P1.X, 10);
    SortiereEntityListe(&zwei, 1, 2);
    EXPECT_EQ(zwei[0]->P1.X, 5);

    auto o = MarkierteLinien({0, 0, 0, 0, 0, 0, 0});
    // 3 occurs twice, so the check below asks only for keys that do not fall and leaves the order
    // of equal keys open. The keys rise here although the same 2 gave descending order for start
    // X.
    const int keys[] = {5, 3, 9, 1, 7, 3, 0};
    for (std::size_t i = 0; i < o.size(); ++i)
        o[i]->Ordnung = keys[i];
    SortiereEntityListe(&o, 2, 3);
    for (std::size_t i = 1; i < o.size(); ++i)
        EXPECT_LE(o[i - 1]->Ordnung, o[i]->Ordnung);

    TEntityListe arten;
    arten.push_back(Kreis(0, 0, 1));
    arten.push_back(Linie(0, 0, 1, 1));
    arten.back()->Merkmal = 1;
    arten.push_back(NeueDxfEntity(entity_art::Punkt));
    arten.push_back(Linie(0, 0, 2, 2));
    // Merkmal outranks the kind: the marked line goes last although the other line comes before
    // circle and point.
    SortiereEntityListe(&arten, 2, 1);
    EXPECT_EQ(arten[0]->Art, entity_art::Linie);
    EXPECT_EQ(arten[0]->Merkmal, 0);
    EXPECT_EQ(arten[1]->Art, entity_art::Kreis);
    EXPECT_EQ(arten[2]->Art, entity_art::Punkt);
    EXPECT_EQ(arten[3]->Merkmal, 1);
}

TEST(ElementLists, TurningAndReversingCarryTheChainMark)
{
    auto l = MarkierteLinien({-3, 5, 7});
    // Index 1 makes 5 the first element and 3 the last. The minus sign belongs to the place, not
    // the element, so it passes from 3 to 5.
    ListeAbIndex(&l, 1);
    EXPECT_EQ(Marken(l), (std::vector<int>{-5, 7, 3}));
    ListeAbIndex(&l, 3);
    EXPECT_EQ(Marken(l), (std::vector<int>{-5, 7, 3}));
    ListeAbIndex(nullptr, 0);

    auto ohne = MarkierteLinien({3, 5, 7});
    ListeAbIndex(&ohne, 2);
    EXPECT_EQ(Marken(ohne), (std::vector<int>{7, 3, 5}));

    auto k = MarkierteLinien({-1, 2, 3});
    TIntDxfEntity* a = k[0].get();
    // With true the minus moves to the new first element. The pointer check shows that the
    // elements themselves change places and are not copied.
    EntityListeUmkehren(&k, true);
    EXPECT_EQ(Marken(k), (std::vector<int>{-3, 2, 1}));
    EXPECT_EQ(k[2].get(), a);
    for (const auto& e : k)
        EXPECT_EQ(e->Richtung, richtung::Rueckwaerts);
    auto ohneMarke = MarkierteLinien({-1, 2, 3});
    // With false the sign stays on its element and ends up at the back.
    EntityListeUmkehren(&ohneMarke, false);
    EXPECT_EQ(Marken(ohneMarke), (std::vector<int>{3, 2, -1}));
}

TEST(ElementLists, MovingAList)
{
    TEntityListe l;
    l.push_back(Linie(0, 0, 1, 1));
    l.push_back(Bogen(0, 0, 5, 0, 90));
    l[0]->P1.Z = 3;
    // An arc keeps its centre in P1 but radius and angles in P2, so shifting P2 as for a line
    // would ruin its shape.
    VerschiebeEntityListe(&l, 2, -1);
    EXPECT_POINT(l[0]->P1.X, l[0]->P1.Y, 2, -1);
    EXPECT_POINT(l[0]->P2.X, l[0]->P2.Y, 3, 0);
    EXPECT_EQ(l[0]->P1.Z, 3);
    EXPECT_POINT(l[1]->P1.X, l[1]->P1.Y, 2, -1);
    EXPECT_EQ(l[1]->P2.X, 5); // radius untouched
}

TEST(ElementLists, CircleLikeEllipseMeetsAtQuadrants)
{
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    TEntityListe l;
    // Ratio 1 turns the ellipse into a circle of radius 5 around (1, 2), so the expected points
    // can be read off: start (6, 2), top (1, 7), left (-4, 2), bottom (1, -3).
    EllipseZuBoegen(&l, 50, true, 1, 2, 0, 2 * pi, 5, 0, 1, 0.1L, true);
    ASSERT_GE(l.size(), 4u);
    Extended x, y;
    EntityStartPunkt(*l.front(), x, y);
    EXPECT_NEAR(double(x), 6, 1e-9);
    EXPECT_NEAR(double(y), 2, 1e-9);
    bool oben = false, links = false, unten = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i]->Art, entity_art::Bogen);
        EXPECT_NEAR(double(l[i]->P2.X), 5, 1e-6);
        Extended ex, ey, sx, sy;
        EntityEndPunkt(*l[i], ex, ey);
        EntityStartPunkt(*l[(i + 1) % l.size()], sx, sy);
        EXPECT_NEAR(double(ex), double(sx), 1e-6);
        EXPECT_NEAR(double(ey), double(sy), 1e-6);
        // Only arc ends are looked at, so an arc running across a quadrant point would leave its
        // flag false.
        oben |= PunktGleich(ex, ey, 1, 7, 1e-6L);
        links |= PunktGleich(ex, ey, -4, 2, 1e-6L);
        unten |= PunktGleich(ex, ey, 1, -3, 1e-6L);
    }
    EXPECT_TRUE(oben && links && unten);

    // Backwards: clockwise arcs put in front, so the chain runs the other way round.
    TEntityListe r;
    EllipseZuBoegen(&r, 50, false, 0, 0, 0, pi / 2, 0, 4, 0.5L, 0.1L, false);
    ASSERT_FALSE(r.empty());
    EntityStartPunkt(*r.front(), x, y); // the axis end rotated by 90 degrees lies at (0, 4)
    // Ratio 0.5 gives a short half axis of 2 at a right angle to (0, 4), so parameter pi / 2 lies
    // at (-2, 0). Going backwards, that end comes first.
    EXPECT_NEAR(double(x), -2, 1e-9);
    EXPECT_NEAR(double(y), 0, 1e-9);
    EntityEndPunkt(*r.back(), x, y);
    EXPECT_NEAR(double(x), 0, 1e-9);
    EXPECT_NEAR(double(y), 4, 1e-9);
    for (const auto& e : r)
        EXPECT_EQ(e->Richtung, richtung::Rueckwaerts);

    TEntityListe nichts;
    EllipseZuBoegen(&nichts, 50, true, 0, 0, 2 * pi, 3 * pi, 5, 0, 1, 0.1L, true);
    EXPECT_TRUE(nichts.empty());
    EllipseZuBoegen(nullptr, 50, true, 0, 0, 0, pi, 5, 0, 1, 0.1L, true);
}

namespace {
// Distance of (X, Y) from the ellipse with centre (XM, YM), radii A and B, turned by Q radians.
Extended AbstandVonEllipse(Extended X, Extended Y, Extended XM, Extended YM, Extended A, Extended B, Extended Q)
{
    const Extended dx = X - XM, dy = Y - YM;
    // Turning by -Q brings the point into the ellipse's own axes, where the curve is simply (A cos
    // t, B sin t).
    const Extended x = dx * std::cos(Q) + dy * std::sin(Q), y = -dx * std::sin(Q) + dy * std::cos(Q);
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    Extended t = 0, best = 1e300L;
    // Newton settles on whichever extreme lies near its start, even a farthest point, so a scan in
    // half-degree steps supplies a start close to the nearest one.
    for (int i = 0; i < 720; ++i) {
        const Extended u = 2 * pi * i / 720;
        const Extended d = std::hypot(x - A * std::cos(u), y - B * std::sin(u));
        if (d < best) {
            best = d;
            t = u;
        }
    }
    for (int i = 0; i < 30; ++i) { // Newton on (P - E(t)) . E'(t) = 0
        const Extended ex = A * std::cos(t), ey = B * std::sin(t);
        const Extended d1x = -A * std::sin(t), d1y = B * std::cos(t);
        const Extended f = (x - ex) * d1x + (y - ey) * d1y;
        const Extended df = -(d1x * d1x + d1y * d1y) + (x - ex) * -ex + (y - ey) * -ey;
        if (df == 0)
            break;
        t -= f / df;
    }
    // Both values are distances to real points of the curve, so an iteration that strays cannot
    // worsen the scanned result.
    return std::min(best, std::hypot(x - A * std::cos(t), y - B * std::sin(t)));
}
} // namespace

TEST(ElementLists, EllipseArcsStayWithinTheToleranceOfLargeEllipses)
{
    // Large and slender ellipses: one parameter step already bends away from the chord by more
    // than the tolerance, yet every arc (and every line) must stay within it.
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    struct Fall {
        Extended A, Verhaeltnis, Q, T0, T1;
        bool AlsBoegen;
    };
    const Fall faelle[] = {
        {2000, 0.25L, 0.3L, 0, 2 * pi, true},   // 4000 x 1000, turned
        {5000, 0.05L, 0, 0.2L, 5.9L, true},     // 10000 x 500, open
        {500, 0.25L, 2.0L, 0, 2 * pi, true},
        {2000, 0.25L, 0, 0, pi, false},
        {10, 0.3L, 0.5L, 0, 2 * pi, true},      // small: unchanged pieces
    };
    for (const auto& f : faelle) {
        const Extended xm = 100, ym = -50;
        TEntityListe l;
        EllipseZuBoegen(&l, 50, f.AlsBoegen, xm, ym, f.T0, f.T1, f.A * std::cos(f.Q), f.A * std::sin(f.Q),
                        f.Verhaeltnis, 0.1L, true);
        ASSERT_FALSE(l.empty());
        Extended schlimmste = 0;
        for (std::size_t i = 0; i < l.size(); ++i) {
            const TIntDxfEntity& e = *l[i];
            // 17 points per piece, both ends included, because the deviation is usually largest
            // between the ends.
            for (int k = 0; k <= 16; ++k) {
                Extended x = 0, y = 0;
                if (e.Art == entity_art::Bogen) {
                    // Sweeping by the opening angle matters for arcs across 0 degrees: from 350 to
                    // 10, the plain difference would be -340.
                    const Extended w = (e.P2.Y + BogenOeffnungswinkel(e.P2.Y, e.P2.Z) * k / 16) * pi / 180;
                    x = e.P1.X + e.P2.X * std::cos(w);
                    y = e.P1.Y + e.P2.X * std::sin(w);
                } else {
                    x = e.P1.X + (e.P2.X - e.P1.X) * k / 16;
                    y = e.P1.Y + (e.P2.Y - e.P1.Y) * k / 16;
                }
                schlimmste = std::max(schlimmste, AbstandVonEllipse(x, y, xm, ym, f.A, f.A * f.Verhaeltnis, f.Q));
            }
            if (i + 1 < l.size()) {
                Extended ex, ey, sx, sy;
                EntityEndPunkt(e, ex, ey);
                EntityStartPunkt(*l[i + 1], sx, sy);
                EXPECT_NEAR(double(ex), double(sx), 1e-6);
                EXPECT_NEAR(double(ey), double(sy), 1e-6);
            }
        }
        EXPECT_LE(double(schlimmste), 0.1) << f.A << " x " << f.A * f.Verhaeltnis << ", " << l.size() << " pieces";
        Extended x, y;
        EntityStartPunkt(*l.front(), x, y);
        // The ellipse equation at T0, turned by Q. In the first case that is x = 100 + 2000 * cos
        // 0.3, about 2010.7.
        EXPECT_NEAR(double(x), double(xm + f.A * std::cos(f.T0) * std::cos(f.Q) - f.A * f.Verhaeltnis * std::sin(f.T0) * std::sin(f.Q)), 1e-6);
        EntityEndPunkt(*l.back(), x, y);
        EXPECT_NEAR(double(y), double(ym + f.A * std::cos(f.T1) * std::sin(f.Q) + f.A * f.Verhaeltnis * std::sin(f.T1) * std::cos(f.Q)), 1e-6);
    }
}
