#include "drawing/spline.h"

#include "drawing/element_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veltocam::drawing;

TEST(Spline, AxisKnotsDegreesAndChecks)
{
    TsdBSplineAxis a;
    a.SetzeGrad(2);
    a.SetzeN(3);
    a.GleichmaessigeKnoten();
    ASSERT_EQ(a.Knoten.size(), 7u);
    const Extended erwartet[] = {0, 0, 0, 1, 2, 2, 2};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(a.GetKnoten(i), erwartet[i]) << i;
    EXPECT_THROW(a.GetKnoten(7), TsdSplineFehler);
    EXPECT_THROW(a.SetzeGrad(0), TsdSplineFehler);
    EXPECT_THROW(a.SetzeN(0), TsdSplineFehler);
    // The basis functions sum to one inside the curve.
    Extended summe = 0;
    for (int i = 0; i <= 3; ++i)
        summe += a.Basis(i, 0.5L);
    EXPECT_NEAR(double(summe), 1, 1e-12);
    a.SetzeKnoten(4, 0.5L);
    try {
        a.Pruefe();
        FAIL();
    } catch (const TsdSplineFehler& f) {
        EXPECT_STREQ(f.what(), "Invalid knot value");
    }
}

TEST(Spline, EvaluationAndWeights)
{
    TsdNurbs3D k;
    k.SetzeGrad(2);
    k.SetzeN(2);
    k.SetzePunktAnzahl(3);
    k.Achse.GleichmaessigeKnoten();
    k.SetzePunkt(0, TPunkt3D{10, 0, 0});
    k.SetzePunkt(1, TPunkt3D{10, 10, 0});
    k.SetzePunkt(2, TPunkt3D{0, 10, 0});
    k.SetzeGewicht(0, 1);
    k.SetzeGewicht(1, std::sqrt(0.5L));
    k.SetzeGewicht(2, 1);
    for (Extended t : {0.0L, 0.25L, 0.5L, 0.75L, 1.0L}) {
        TPunkt3D p;
        k.Auswerten(p, t);
        EXPECT_NEAR(double(std::hypot(p.X, p.Y)), 10, 1e-9) << double(t); // a true quarter circle
    }
    k.OhneGewichte = true;
    TPunkt3D p;
    k.Auswerten(p, 0.5L);
    EXPECT_NEAR(double(p.X), 7.5, 1e-9); // the plain B-spline point
    k.Auswerten(p, 5);                   // clamped to the end
    EXPECT_NEAR(double(p.X), 0, 1e-9);
}

TEST(Spline, MissingWeightsCountAsOne)
{
    TIntDxfEntity vorlage;
    vorlage.Layer = 2;
    TSplineDaten d;
    d.Grad = 2;
    d.Kontrollpunkte = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
    d.Gewichte = {1}; // fewer weights than control points
    TEntityListe mit;
    SplineAbschliessen(mit, d, vorlage);
    d.Gewichte.clear();
    TEntityListe ohne;
    SplineAbschliessen(ohne, d, vorlage);
    ASSERT_FALSE(mit.empty());
    ASSERT_EQ(mit.size(), ohne.size());
    for (std::size_t i = 0; i < mit.size(); ++i) {
        EXPECT_EQ(mit[i]->P1.X, ohne[i]->P1.X);
        EXPECT_EQ(mit[i]->P2.Z, ohne[i]->P2.Z);
        EXPECT_EQ(mit[i]->Layer, 2);
    }
}

TEST(Spline, BrokenDegreesAndLongSplinesStayBounded)
{
    TIntDxfEntity vorlage;
    TSplineDaten d;
    // A degree beyond the three control points falls back to the highest they allow, 2.
    d.Kontrollpunkte = {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
    d.Grad = 2;
    TEntityListe grad2;
    SplineAbschliessen(grad2, d, vorlage);
    d.Grad = 60;
    TEntityListe teile;
    SplineAbschliessen(teile, d, vorlage);
    ASSERT_FALSE(grad2.empty());
    ASSERT_EQ(teile.size(), grad2.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        EXPECT_EQ(teile[i]->Art, grad2[i]->Art) << i;
        for (auto feld : {&TIntDxfEntity::P1, &TIntDxfEntity::P2}) {
            const TPunkt3D& a = (*teile[i]).*feld;
            const TPunkt3D& b = (*grad2[i]).*feld;
            EXPECT_EQ(a.X, b.X) << i;
            EXPECT_EQ(a.Y, b.Y) << i;
            EXPECT_EQ(a.Z, b.Z) << i;
        }
    }

    // A long wave of cubic pieces: every control point is evaluated only where it counts.
    d.Grad = 3;
    d.Kontrollpunkte.clear();
    for (int i = 0; i < 3000; ++i)
        d.Kontrollpunkte.push_back({Extended(i), Extended(i % 2 ? 5 : -5), 0});
    teile.clear();
    SplineAbschliessen(teile, d, vorlage);
    ASSERT_FALSE(teile.empty());
    EXPECT_GT(teile.size(), 1000u);
}

TEST(Spline, SpanThroughThreeCirclePointsGivesThatCircle)
{
    // Three points on the circle of radius 10 about (3, 4), as angles in traversal order.
    struct Fall {
        Extended A, B, C;
        std::size_t Boegen;
        std::uint8_t Richtung;
    };
    const Fall faelle[] = {
        {0, 60, 120, 1, richtung::Gegenuhrzeiger},   // both arcs merge into one
        {10, 30, 50, 1, richtung::Gegenuhrzeiger},   // short spans
        {0, 200, 300, 2, richtung::Gegenuhrzeiger},  // a first arc beyond 180 degrees
        {0, -60, -120, 1, richtung::Uhrzeiger},      // clockwise
        {90, -130, -150, 2, richtung::Uhrzeiger},    // clockwise, first arc beyond 180 degrees
    };
    auto punkt = [](Extended W) {
        const Extended w = W * 3.14159265358979323846L / 180;
        return TPunkt3D{3 + 10 * std::cos(w), 4 + 10 * std::sin(w), 0};
    };
    for (const auto& f : faelle) {
        TIntDxfEntity vorlage;
        TEntityListe teile;
        const TPunkt3D a = punkt(f.A), c = punkt(f.C);
        SplineSpanneZuBoegen(teile, 0, a, punkt(f.B), c, vorlage, 0);
        ASSERT_EQ(teile.size(), f.Boegen) << double(f.B);
        for (const auto& t : teile) {
            EXPECT_EQ(t->Art, entity_art::Bogen);
            EXPECT_EQ(t->Richtung, f.Richtung) << double(f.B);
            EXPECT_NEAR(double(t->P2.X), 10, 1e-9) << double(f.B);
            EXPECT_NEAR(double(t->P1.X), 3, 1e-9) << double(f.B);
            EXPECT_NEAR(double(t->P1.Y), 4, 1e-9) << double(f.B);
        }
        Extended x = 0, y = 0;
        EntityStartPunkt(*teile.front(), x, y);
        EXPECT_NEAR(double(x), double(a.X), 1e-9);
        EXPECT_NEAR(double(y), double(a.Y), 1e-9);
        EntityEndPunkt(*teile.back(), x, y);
        EXPECT_NEAR(double(x), double(c.X), 1e-9);
        EXPECT_NEAR(double(y), double(c.Y), 1e-9);
    }
}
