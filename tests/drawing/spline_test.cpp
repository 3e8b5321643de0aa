#include "drawing/spline.h"

#include "drawing/element_geometry.h"
#include "test_splines.h"

#include <gtest/gtest.h>

#include <optional>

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

TEST(Spline, PointsAtInnerKnotsLieOnTheCurve)
{
    // At a knot where two spans meet the curve is continuous: its point there is the limit from
    // either side, not a blend of the two spans' basis functions.
    TsdBSpline3D k;
    veltocam::drawing::test::SetzeBeispielSpline(k);
    const struct {
        Extended T, X, Y;
    } erwartet[] = {{1, 85.0L / 3, 10.0L / 3}, {2, 155.0L / 3, 155.0L / 12}, {0, 0, 0}, {3, 90, 15}};
    for (const auto& e : erwartet) {
        TPunkt3D p;
        k.Auswerten(p, e.T);
        EXPECT_NEAR(double(p.X), double(e.X), 1e-9) << double(e.T);
        EXPECT_NEAR(double(p.Y), double(e.Y), 1e-9) << double(e.T);
        Extended summe = 0;
        for (int i = 0; i <= 5; ++i)
            summe += k.Achse.Basis(i, e.T);
        EXPECT_NEAR(double(summe), 1, 1e-12) << double(e.T);
    }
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

TEST(Spline, InterpolationThroughFitPoints)
{
    // The cubic through the fit points as CAD programs build it: chord-length parameters, the
    // parameters themselves as inner knots, and end tangents of the size of the total chord
    // length - as given, or where the file gives none estimated from the five points nearest the
    // end. Control points checked against an independent implementation.
    struct Fall {
        std::vector<TPunkt3D> Fit;
        std::optional<TPunkt3D> T0, T1;
        bool Geschlossen;
        std::vector<TPunkt3D> Kontrollpunkte;
        std::vector<Extended> Knoten;
    };
    const std::vector<Extended> ungleich{0, 0, 0, 0, 0.187628L, 0.402543L, 0.714706L, 1, 1, 1, 1};
    const std::vector<TPunkt3D> fuenf{{0, 0, 0}, {10, 5, 0}, {20, -3, 0}, {35, 8, 0}, {50, 0, 0}};
    const Fall faelle[] = {
        {fuenf, TPunkt3D{1, 1, 0}, TPunkt3D{1, -1, 0}, false,
         {{0, 0, 0}, {2.635231L, 2.635231L, 0}, {11.221149L, 9.502398L, 0}, {21.241872L, -11.295815L, 0},
          {33.759494L, 15.734349L, 0}, {45.993062L, 4.006938L, 0}, {50, 0, 0}},
         ungleich},
        // No tangents: both estimated.
        {fuenf, std::nullopt, std::nullopt, false,
         {{0, 0, 0}, {2.445434L, 2.812249L, 0}, {11.315011L, 9.403082L, 0}, {21.229431L, -11.227192L, 0},
          {33.607466L, 15.569537L, 0}, {46.312182L, 4.302454L, 0}, {50, 0, 0}},
         ungleich},
        // Only the start tangent: it is kept, the end tangent estimated.
        {fuenf, TPunkt3D{0, 1, 0}, std::nullopt, false,
         {{0, 0, 0}, {0, 3.726780L, 0}, {12.605994L, 8.920287L, 0}, {20.673873L, -11.019427L, 0},
          {33.774037L, 15.507244L, 0}, {46.312182L, 4.302454L, 0}, {50, 0, 0}},
         ungleich},
        {{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}, {40, 0, 0}}, std::nullopt, std::nullopt, false,
         {{0, 0, 0}, {2.108185L, 4.216370L, 0}, {10.525064L, 17.891815L, 0}, {20, -8.945907L, 0},
          {29.474936L, 17.891815L, 0}, {37.891815L, 4.216370L, 0}, {40, 0, 0}},
         {0, 0, 0, 0, 0.25L, 0.5L, 0.75L, 1, 1, 1, 1}},
        // Tangents up at the start and down at the end, their size the chord length 2 sqrt(500).
        {{{0, 50, 0}, {20, 60, 0}, {40, 50, 0}}, TPunkt3D{0, 3, 0}, TPunkt3D{0, -0.5L, 0}, false,
         {{0, 50, 0}, {0, 57.453560L, 0}, {20, 62.546440L, 0}, {40, 57.453560L, 0}, {40, 50, 0}},
         {0, 0, 0, 0, 0.5L, 1, 1, 1, 1}},
        // Closed: the curve runs on through the first point again and leaves it the way it
        // arrives (the tangent there from its neighbours on both sides).
        {{{0, 0, 0}, {30, 0, 0}, {30, 20, 0}, {0, 20, 0}}, std::nullopt, std::nullopt, true,
         {{0, 0, 0}, {8.320503L, -5.547002L, 0}, {34.007223L, -8.878379L, 0}, {34.463454L, 28.212103L, 0},
          {-3.693565L, 29.378085L, 0}, {-5.547002L, 3.698001L, 0}, {0, 0, 0}},
         {0, 0, 0, 0, 0.3L, 0.5L, 0.8L, 1, 1, 1, 1}},
    };
    for (const auto& f : faelle) {
        TSplineDaten d;
        ASSERT_TRUE(SplineDurchFitpunkte(f.Fit, f.T0 ? &*f.T0 : nullptr, f.T1 ? &*f.T1 : nullptr, f.Geschlossen, d));
        EXPECT_EQ(d.Grad, 3);
        ASSERT_EQ(d.Kontrollpunkte.size(), f.Kontrollpunkte.size());
        for (std::size_t i = 0; i < d.Kontrollpunkte.size(); ++i) {
            EXPECT_NEAR(double(d.Kontrollpunkte[i].X), double(f.Kontrollpunkte[i].X), 1e-5) << i;
            EXPECT_NEAR(double(d.Kontrollpunkte[i].Y), double(f.Kontrollpunkte[i].Y), 1e-5) << i;
        }
        ASSERT_EQ(d.Knoten.size(), f.Knoten.size());
        for (std::size_t i = 0; i < d.Knoten.size(); ++i)
            EXPECT_NEAR(double(d.Knoten[i]), double(f.Knoten[i]), 1e-6) << i;
        // The curve passes through every fit point (at the knots: the parameters are the knots),
        // a closed one back to the first.
        TsdBSpline3D k;
        k.SetzeGrad(d.Grad);
        k.SetzeN(static_cast<std::int32_t>(d.Kontrollpunkte.size() - 1));
        for (std::size_t i = 0; i < d.Knoten.size(); ++i)
            k.Achse.SetzeKnoten(static_cast<std::int32_t>(i), d.Knoten[i]);
        for (std::size_t i = 0; i < d.Kontrollpunkte.size(); ++i)
            k.SetzePunkt(static_cast<std::int32_t>(i), d.Kontrollpunkte[i]);
        auto fit = f.Fit;
        if (f.Geschlossen)
            fit.push_back(fit.front());
        for (std::size_t i = 0; i < fit.size(); ++i) {
            TPunkt3D p;
            k.Auswerten(p, d.Knoten[3 + i]);
            EXPECT_NEAR(double(p.X), double(fit[i].X), 1e-9) << i;
            EXPECT_NEAR(double(p.Y), double(fit[i].Y), 1e-9) << i;
        }
    }
    // Fewer than two distinct points, or points that are not numbers: no curve.
    TSplineDaten d;
    EXPECT_FALSE(SplineDurchFitpunkte({{1, 1, 0}, {1, 1, 0}}, nullptr, nullptr, false, d));
    EXPECT_FALSE(SplineDurchFitpunkte({{0, 0, 0}, {NAN, 1, 0}}, nullptr, nullptr, false, d));
    // Two points give the straight line; three points the cubic.
    ASSERT_TRUE(SplineDurchFitpunkte({{0, 0, 0}, {10, 0, 0}}, nullptr, nullptr, false, d));
    EXPECT_EQ(d.Grad, 1);
    EXPECT_EQ(d.Kontrollpunkte.size(), 2u);
    ASSERT_TRUE(SplineDurchFitpunkte({{0, 0, 0}, {10, 5, 0}, {20, 0, 0}}, nullptr, nullptr, false, d));
    EXPECT_EQ(d.Grad, 3);
    EXPECT_EQ(d.Kontrollpunkte.size(), 5u);
}
