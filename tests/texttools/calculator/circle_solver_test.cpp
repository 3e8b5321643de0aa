#include "texttools/calculator/solver/circle_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace veltocam::calculator;

TEST(Kreis, RadiusThenAngleThenInnerRadius)
{
    const double pi = std::numbers::pi;
    TKreis k;
    k.Eingabe(KR, 10);
    EXPECT_NEAR(k.Wert(KD), 20, 1e-9);
    EXPECT_NEAR(k.Wert(KA), 100 * pi, 1e-9);
    EXPECT_NEAR(k.Wert(KU), 20 * pi, 1e-9);
    EXPECT_NEAR(k.Wert(KUa), 20 * pi, 1e-9);
    EXPECT_EQ(k.Feld(KAlpha).Farbe, FeldFarbe::Rot);
    EXPECT_EQ(k.Feld(KRi).Farbe, FeldFarbe::Rot);

    k.Eingabe(KAlpha, 60);
    const struct {
        int feld;
        double wert;
    } segment[] = {{KHi, 8.660254}, {KHa, 1.339746}, {KLB, 10.471976}, {KLKS, 10},
                   {KASK, 52.359878}, {KASG, 9.058607}};
    for (const auto& s : segment) {
        SCOPED_TRACE(s.feld);
        EXPECT_NEAR(k.Wert(s.feld), s.wert, 1e-5);
        EXPECT_EQ(k.Feld(s.feld).Farbe, FeldFarbe::Gruen);
    }
    k.Eingabe(KRi, 6);
    EXPECT_NEAR(k.Wert(KRa), 4, 1e-9);
    EXPECT_NEAR(k.Wert(KUi), 12 * pi, 1e-9);
    EXPECT_NEAR(k.Wert(KAi), 36 * pi, 1e-9);
    EXPECT_NEAR(k.Wert(KAa), 201.0619, 1e-3);
    EXPECT_NEAR(k.Wert(KASG), 9.058607, 1e-5); // the segment stays
    EXPECT_TRUE(k.Markiert(KR) && k.Markiert(KAlpha) && k.Markiert(KRi));
}

TEST(Kreis, GroupPartnersAreUnmarked)
{
    TKreis k;
    k.Eingabe(KR, 10);
    k.Eingabe(KD, 30);
    EXPECT_FALSE(k.Markiert(KR));
    EXPECT_NEAR(k.Wert(KR), 15, 1e-9);

    TKreis r;
    r.Eingabe(KD, 20);
    r.Eingabe(KRi, 6);
    EXPECT_FALSE(r.Eingabe(KRa, 3).Abgelehnt); // d is unmarked first: no conflict
    EXPECT_FALSE(r.Markiert(KD));
    EXPECT_NEAR(r.Wert(KR), 9, 1e-9);
    EXPECT_NEAR(r.Wert(KD), 18, 1e-9);
}

TEST(Kreis, ConflictingInputsAreRefused)
{
    {
        TKreis k;
        k.Eingabe(KRi, 6);
        k.Eingabe(KRa, 4);
        const auto r = k.Eingabe(KR, 12);
        EXPECT_TRUE(r.Abgelehnt);
        EXPECT_EQ(r.AktFeld, KRi);
        EXPECT_FALSE(k.Markiert(KR));
        EXPECT_NEAR(k.Wert(KR), 10, 1e-9); // computed from ri + ra
        EXPECT_TRUE(k.Markiert(KRi) && k.Markiert(KRa));
    }
    {
        // hi and ha share a group, so typing one unmarks the other: d is taken
        TKreis k;
        k.Eingabe(KHi, 3);
        k.Eingabe(KHa, 2);
        EXPECT_FALSE(k.Markiert(KHi));
        EXPECT_FALSE(k.Eingabe(KD, 8).Abgelehnt);
        EXPECT_NEAR(k.Wert(KHi), 2, 1e-9);
    }
    {
        TKreis k;
        k.Eingabe(KUa, 10);
        // U unmarks the other fields of its group (Ua among them) before the test
        EXPECT_FALSE(k.Eingabe(KU, 12).Abgelehnt);
        EXPECT_FALSE(k.Markiert(KUa));
        k.Eingabe(KR, 3); // r unmarks U and Ua
        EXPECT_FALSE(k.Markiert(KU));
    }
    {
        TKreis k;
        k.Eingabe(KU, 12);
        // Ua lies in the outer ring group: U stays marked and Ua is refused
        EXPECT_TRUE(k.Eingabe(KUa, 12).Abgelehnt);
        EXPECT_FALSE(k.Markiert(KUa));
    }
}

TEST(Kreis, UndefinedAndImpossibleValues)
{
    TKreis k;
    k.Eingabe(KR, 10);
    k.Eingabe(KLKS, 25); // chord longer than the diameter
    EXPECT_EQ(k.Wert(KAlpha), 0);
    EXPECT_EQ(k.Feld(KAlpha).Farbe, FeldFarbe::Rot);
    EXPECT_EQ(k.Wert(KASG), 0);

    TKreis w;
    w.Eingabe(KR, 10);
    w.Eingabe(KAlpha, 400);
    EXPECT_EQ(w.Wert(KAlpha), 0);
    EXPECT_FALSE(w.Markiert(KAlpha));

    TKreis z;
    z.Eingabe(KR, 10);
    z.Eingabe(KR, 0); // r unmarked; it is the current field, d is not computed from nothing
    EXPECT_FALSE(z.Markiert(KR));
    EXPECT_EQ(z.Wert(KR), 0);
    EXPECT_EQ(z.Wert(KD), 0);
}
