/*
 * Feeds sides and angles of a triangle into TDreieck one at a time and checks what it derives.
 * Eingabe marks a field as given and computes the others as far as it can; Wert, Feld and Markiert
 * then show value, colour and mark. Green stands for a known value, red for one that can't be
 * derived or is out of date. Three marks are the limit, and a third angle is refused even when
 * just two fields are marked.
 */
#include "texttools/calculator/solver/triangle_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace veltocam::calculator;

namespace {
struct DreieckFall {
    const char* name;
    std::vector<std::pair<int, double>> eingaben; // typed in this order
    std::vector<std::pair<int, double>> erwartet; // value 0: stays red without a value
};
} // namespace

TEST(Dreieck, TableOfInputsAndExpectedValues)
{
    // For a 3, b 5, alpha 30 the height b sin 30 = 2.5 is less than a, and a is less than b, so
    // two triangles fit and beta, gamma and c stay red. DHc = 2.5 and DRu = 3 / (2 sin 30) = 3 are
    // the same in both, so they are known. Sides 1 1 5 close no triangle and yield just the sum 7.
    const std::vector<DreieckFall> faelle = {
        {"sides 3 4 5", {{DA, 3}, {DB, 4}, {DC, 5}},
         {{DAlpha, 36.8699}, {DBeta, 53.1301}, {DGamma, 90}, {DHa, 4}, {DHb, 3}, {DHc, 2.4}, {DRu, 2.5},
          {DFlaeche, 6}, {DUmfang, 12}, {DRi, 1}, {DSa, 4.272}, {DSb, 3.6056}, {DSc, 2.5}}},
        {"alpha 30 beta 60 c 10", {{DAlpha, 30}, {DBeta, 60}, {DC, 10}},
         {{DGamma, 90}, {DA, 5}, {DB, 8.6603}}},
        {"b c alpha: cosine rule", {{DB, 4}, {DC, 5}, {DAlpha, 36.869897645844}},
         {{DA, 3}, {DBeta, 53.1301}, {DGamma, 90}}},
        {"a 5 b 3 alpha 90: arcsin", {{DA, 5}, {DB, 3}, {DAlpha, 90}},
         {{DBeta, 36.8699}, {DGamma, 53.1301}, {DC, 4}}},
        {"ambiguous a 3 b 5 alpha 30", {{DA, 3}, {DB, 5}, {DAlpha, 30}},
         {{DBeta, 0}, {DGamma, 0}, {DC, 0}, {DHc, 2.5}, {DRu, 3}}},
        {"beta gamma without a side", {{DBeta, 40}, {DGamma, 60}}, {{DAlpha, 0}}},
        {"alpha beta without a side", {{DAlpha, 40}, {DBeta, 60}}, {{DGamma, 80}}},
        {"sides 1 1 5", {{DA, 1}, {DB, 1}, {DC, 5}},
         {{DAlpha, 0}, {DBeta, 0}, {DGamma, 0}, {DFlaeche, 0}, {DUmfang, 7}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TDreieck d;
        for (auto [feld, wert] : fall.eingaben)
            EXPECT_FALSE(d.Eingabe(feld, wert).Abgelehnt);
        for (auto [feld, wert] : fall.erwartet) {
            SCOPED_TRACE(feld);
            EXPECT_NEAR(d.Wert(feld), wert, 1e-3);
            if (wert == 0)
                EXPECT_EQ(d.Feld(feld).Farbe, FeldFarbe::Rot);
            else
                EXPECT_EQ(d.Feld(feld).Farbe, FeldFarbe::Gruen);
        }
        for (auto [feld, wert] : fall.eingaben) {
            EXPECT_TRUE(d.Markiert(feld));
            // Compared exactly: solving must not rewrite a given value, not even by rounding.
            EXPECT_EQ(d.Wert(feld), wert);
        }
    }
}

TEST(Dreieck, FourthInputAndThirdAngleAreRefused)
{
    TDreieck d;
    d.Eingabe(DA, 3);
    d.Eingabe(DB, 4);
    d.Eingabe(DC, 5);
    const auto r = d.Eingabe(DAlpha, 20);
    EXPECT_TRUE(r.Abgelehnt);
    EXPECT_EQ(r.AktFeld, DA);
    EXPECT_FALSE(d.Markiert(DAlpha));
    // the refused field is then computed like any other
    EXPECT_NEAR(d.Wert(DAlpha), 36.8699, 1e-3);
    EXPECT_EQ(d.Feld(DAlpha).Farbe, FeldFarbe::Gruen);

    TDreieck w;
    w.Eingabe(DAlpha, 30);
    w.Eingabe(DBeta, 60);
    // 180 - 30 - 60 already fixes gamma, so a third given angle could merely repeat or contradict
    // it.
    EXPECT_TRUE(w.Eingabe(DGamma, 90).Abgelehnt);
    EXPECT_FALSE(w.Markiert(DGamma));
    EXPECT_NEAR(w.Wert(DGamma), 90, 1e-9); // computed from the sum
}

TEST(Dreieck, ZeroUnmarksAndImpossibleAngleLosesItsMark)
{
    TDreieck d;
    d.Eingabe(DA, 3);
    d.Eingabe(DB, 4);
    d.Eingabe(DC, 5);
    // Zero takes the mark away; two sides are left, too few to solve the triangle.
    d.Eingabe(DB, 0);
    EXPECT_FALSE(d.Markiert(DB));
    EXPECT_EQ(d.Feld(DAlpha).Farbe, FeldFarbe::Rot); // stale values turn red
    EXPECT_NEAR(d.Wert(DAlpha), 36.8699, 1e-3);      // and keep their shown value

    TDreieck w;
    w.Eingabe(DAlpha, 100);
    w.Eingabe(DBeta, 100); // sum beyond 180: beta is replaced by 0 and no longer given
    EXPECT_EQ(w.Wert(DBeta), 0);
    EXPECT_FALSE(w.Markiert(DBeta));
    EXPECT_TRUE(w.Markiert(DAlpha));
    EXPECT_FALSE(w.Eingabe(DA, 2).Abgelehnt);
}

TEST(Dreieck, ResetAndRecompute)
{
    TDreieck d;
    d.Eingabe(DA, 3);
    d.Eingabe(DB, 4);
    d.Eingabe(DC, 5);
    const auto r = d.NeuBerechnen();
    EXPECT_EQ(r.AktFeld, DA);
    EXPECT_NEAR(d.Wert(DFlaeche), 6, 1e-9);
    d.Zuruecksetzen();
    // Marks must go along with the values, or the old sides would still count towards the limit of
    // three.
    for (int i = 0; i < DreieckFelder; ++i) {
        EXPECT_EQ(d.Wert(i), 0);
        EXPECT_FALSE(d.Markiert(i));
    }
}
