#include <gtest/gtest.h>

#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "nc/engraving/lines_to_arcs.h"

using namespace veltocam;
using namespace veltocam::nc;
using drawing::Extended;

namespace {

std::unique_ptr<drawing::TIntDxfEntity> L(Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = drawing::Punkt3D(X1, Y1, 0);
    e->P2 = drawing::Punkt3D(X2, Y2, 0);
    return e;
}

// A polygon of N lines of length about Seite on a circle of radius R, counter-clockwise.
drawing::TEntityListe Polygon(int N, Extended R, Extended MX = 0, Extended MY = 0)
{
    drawing::TEntityListe l;
    const Extended pi = std::acos(-1.0L);
    for (int i = 0; i < N; ++i) {
        const Extended a = 2 * pi * i / N, b = 2 * pi * (i + 1) / N;
        l.push_back(L(MX + R * std::cos(a), MY + R * std::sin(a), MX + R * std::cos(b), MY + R * std::sin(b)));
    }
    return l;
}

void EXPECT_ZUSAMMENHAENGEND(const drawing::TEntityListe& L)
{
    for (std::size_t i = 1; i < L.size(); ++i) {
        Extended xe = 0, ye = 0, xs = 0, ys = 0;
        drawing::EntityEndPunkt(*L[i - 1], xe, ye);
        drawing::EntityStartPunkt(*L[i], xs, ys);
        EXPECT_NEAR(static_cast<double>(xe), static_cast<double>(xs), 1e-6) << i;
        EXPECT_NEAR(static_cast<double>(ye), static_cast<double>(ys), 1e-6) << i;
    }
}

} // namespace

TEST(GeradenInBoegen, PolygonBecomesAFewArcs)
{
    auto quelle = Polygon(36, 11.46L); // lines of about 2 mm
    TGeradenInBoegen t;
    t.QuellListe = &quelle;
    t.KonturenSuchen(GeradenMaxWinkelStandard, GeradenMaxLaengeStandard);
    ASSERT_EQ(t.GefundeneGeraden.size(), 1u);
    EXPECT_EQ(t.GefundeneGeraden[0].size(), 36u);
    EXPECT_EQ(t.ListenZeile(0), "0: Geraden=36");
    EXPECT_EQ(t.AnzahlZuvor(), 36);
    ASSERT_TRUE(t.Umwandeln(-1, false, GeradenMinKruemmungStandard));
    const auto& boegen = t.UmgewandelteBoegen[0];
    EXPECT_LT(boegen.size(), 8u);
    EXPECT_EQ(t.AnzahlAktuell(), static_cast<int>(boegen.size()));
    EXPECT_EQ(t.ListenZeile(0), "0: Geraden=36 -> " + std::to_string(boegen.size()) + " B\xF6gen");
    EXPECT_ZUSAMMENHAENGEND(boegen);
    for (const auto& b : boegen) {
        ASSERT_EQ(b->Art, drawing::entity_art::Bogen);
        EXPECT_EQ(b->Richtung, drawing::richtung::Gegenuhrzeiger);
        EXPECT_EQ(b->Typ, 7);
        EXPECT_NEAR(static_cast<double>(b->P2.X), 11.46, 0.2);
    }
    Extended x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    drawing::EntityStartPunkt(*boegen.front(), x0, y0);
    drawing::EntityEndPunkt(*boegen.back(), x1, y1);
    EXPECT_NEAR(static_cast<double>(x0), 11.46, 1e-9);
    EXPECT_NEAR(static_cast<double>(x1), 11.46, 1e-9);

    t.ErstelleDxfEntryListGeradenInBoegenErgebnis(false);
    ASSERT_TRUE(t.ErgebnisListe);
    EXPECT_EQ(t.ErgebnisListe->size(), boegen.size());
    t.ErstelleDxfEntryListGeradenInBoegenErgebnis(true);
    for (const auto& e : quelle)
        EXPECT_EQ(e->Ordnung, 0);
}

TEST(GeradenInBoegen, ChainSearchLimits)
{
    // A long line, then a bend of exactly the maximum angle, a gentle bend, a circle.
    drawing::TEntityListe q;
    q.push_back(L(-10, 0, 0, 0)); // 10 long: never in a chain
    q.push_back(L(0, 0, 1, 0));
    q.push_back(L(1, 0, 2, 0.1L));   // gentle: joins
    q.push_back(L(2, 0.1L, 3, 0.3L)); // gentle: joins
    auto circle = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
    q.push_back(std::move(circle)); // ends the chain
    q.push_back(L(3, 0, 4, 0));
    q.push_back(L(4, 0, 5, 1)); // exactly 45 degrees: ends the chain (strict)
    q.push_back(L(5, 1, 6, 2)); // straight on: a new chain with the line before
    auto ketten = TGeradenInBoegen::SucheGeradenKonturenFuerBoegen(q, 45, 5);
    ASSERT_EQ(ketten.size(), 2u);
    EXPECT_EQ(ketten[0].size(), 3u);
    EXPECT_EQ(ketten[1].size(), 2u);
    const std::vector<int> nummern{0, 1, 1, 1, 0, 0, 2, 2};
    for (std::size_t i = 0; i < q.size(); ++i)
        EXPECT_EQ(q[i]->Ordnung, nummern[i]) << i;
}

TEST(GeradenInBoegen, CollinearAndAlternatingChains)
{
    drawing::TEntityListe gerade;
    gerade.push_back(L(0, 0, 1, 0));
    gerade.push_back(L(1, 0, 2, 0));
    gerade.push_back(L(2, 0, 3, 0));
    drawing::TEntityListe ziel;
    ASSERT_TRUE(TGeradenInBoegen::ErstelleBoegenAusGeradenKontur(gerade, &ziel, false, 0.2L));
    ASSERT_EQ(ziel.size(), 1u);
    EXPECT_EQ(ziel[0]->Art, drawing::entity_art::Linie);
    EXPECT_EQ(ziel[0]->P1.X, 0);
    EXPECT_EQ(ziel[0]->P2.X, 3);

    // A zig-zag alternates its bending sense: many short groups, still one connected path.
    drawing::TEntityListe zick;
    for (int i = 0; i < 10; ++i)
        zick.push_back(L(i, (i % 2) * 0.3L, i + 1, ((i + 1) % 2) * 0.3L));
    drawing::TEntityListe z2;
    ASSERT_TRUE(TGeradenInBoegen::ErstelleBoegenAusGeradenKontur(zick, &z2, false, 0.2L));
    EXPECT_GE(z2.size(), 5u);
    EXPECT_ZUSAMMENHAENGEND(z2);
}

TEST(GeradenInBoegen, MergeKeepsOtherElementsInOrder)
{
    auto l = Polygon(36, 11.46L);
    l.insert(l.begin(), L(100, 100, 120, 100));
    l.push_back(L(200, 0, 201, 0));
    GeradenVerrundungEntityListDXF(&l, true, 0.1L, 45, 5);
    ASSERT_GT(l.size(), 3u);
    EXPECT_LT(l.size(), 20u);
    EXPECT_EQ(l.front()->P1.X, 100);
    EXPECT_EQ(l.back()->P1.X, 200);
    for (std::size_t i = 1; i + 1 < l.size(); ++i)
        EXPECT_EQ(l[i]->Art, drawing::entity_art::Bogen);
    EXPECT_EQ(l[1]->Ordnung, 0);
}

// Four lines through (0,0), (1,3), (5,5), (9,3), (10,0): all on the circle about (5,0) with radius
// 5 (by hand: 4² + 3² = 5² for the inner points). The first three points fix that circle, the
// last two lie on it, so the chain becomes one half circle over the top: clockwise from (0,0),
// counter-clockwise when the chain runs the other way. The arc covers 0 to 180 degrees either way.
TEST(GeradenInBoegen, ChainOnAKnownCircleBecomesOneArc)
{
    const Extended p[5][2] = {{0, 0}, {1, 3}, {5, 5}, {9, 3}, {10, 0}};
    for (bool rueckwaerts : {false, true}) {
        drawing::TEntityListe kette;
        for (int i = 0; i < 4; ++i) {
            const int a = rueckwaerts ? 4 - i : i, b = rueckwaerts ? 3 - i : i + 1;
            kette.push_back(L(p[a][0], p[a][1], p[b][0], p[b][1]));
        }
        // The bends are 45, 53.13 and 45 degrees: a search with 60 degrees finds one chain.
        ASSERT_EQ(TGeradenInBoegen::SucheGeradenKonturenFuerBoegen(kette, 60, 5).size(), 1u) << rueckwaerts;
        drawing::TEntityListe ziel;
        ASSERT_TRUE(TGeradenInBoegen::ErstelleBoegenAusGeradenKontur(kette, &ziel, false, 0.2L)) << rueckwaerts;
        ASSERT_EQ(ziel.size(), 1u) << rueckwaerts;
        const drawing::TIntDxfEntity& b = *ziel[0];
        ASSERT_EQ(b.Art, drawing::entity_art::Bogen);
        EXPECT_NEAR(static_cast<double>(b.P1.X), 5, 1e-9);
        EXPECT_NEAR(static_cast<double>(b.P1.Y), 0, 1e-9);
        EXPECT_NEAR(static_cast<double>(b.P2.X), 5, 1e-9);
        EXPECT_NEAR(static_cast<double>(b.P2.Y), 0, 1e-9);
        EXPECT_NEAR(static_cast<double>(b.P2.Z), 180, 1e-9);
        EXPECT_EQ(b.Richtung, rueckwaerts ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger);
        EXPECT_EQ(b.Typ, rueckwaerts ? 7 : 4);
    }
}
