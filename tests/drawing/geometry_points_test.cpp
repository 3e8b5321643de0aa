#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "test_elements.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace veltocam::drawing;
using namespace veltocam::drawing::test;

TEST(Angles, DirectionAngleTakesTargetFirst)
{
    struct Fall {
        Extended x, y, x0, y0, w;
    };
    for (const Fall& f : {Fall{1, 0, 0, 0, 0}, Fall{0, 1, 0, 0, 90}, Fall{-1, 0, 0, 0, 180},
                         Fall{0, -1, 0, 0, 270}, Fall{5, 5, 5, 5, 0}, Fall{1, 1, 0, 0, 45},
                         Fall{0, 0, 1, 1, 225}, Fall{1, -1e-12L, 0, 0, 0},
                         Fall{5.00005L, 5, 5, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << double(f.x) << "," << double(f.y));
        const Extended w = RichtungsWinkel(f.x, f.y, f.x0, f.y0);
        EXPECT_NEAR(double(w), double(f.w), 1e-9);
        EXPECT_LT(w, 360);
        EXPECT_GE(w, 0);
    }
}

TEST(Angles, NormalisationStopsAfter99Turns)
{
    EXPECT_EQ(NormiereWinkel(360), 360);
    EXPECT_EQ(NormiereWinkel(720), 360);
    EXPECT_EQ(NormiereWinkel(-90), 270);
    EXPECT_EQ(NormiereWinkel(0), 0);
    EXPECT_EQ(NormiereWinkel(1000000), 360);
    EXPECT_EQ(NormiereWinkel(-1000000), 0);
    EXPECT_EQ(NormiereWinkel(36000.5L), 360);
    EXPECT_EQ(NormiereWinkel(std::numeric_limits<Extended>::infinity()), 360);
    EXPECT_EQ(NormiereWinkel(std::numeric_limits<Extended>::quiet_NaN()), 0);
    EXPECT_EQ(WinkelDifferenz(10, 20), 350);
    EXPECT_EQ(WinkelSumme(350, 20), 10);
}

TEST(Angles, ArcSweepAndMembership)
{
    EXPECT_EQ(BogenOeffnungswinkel(350, 10), 20);
    EXPECT_EQ(BogenOeffnungswinkel(10, 350), 340);
    EXPECT_EQ(BogenOeffnungswinkel(30, 30), 360);
    EXPECT_EQ(BogenOeffnungswinkel(0, 720), 360);
    EXPECT_TRUE(IstGrossBogen(0, 270));
    EXPECT_FALSE(IstGrossBogen(270, 0));

    Extended s = 0, e = 0;
    OrdneBogenWinkel(350, 10, s, e);
    EXPECT_EQ(s, 350);
    EXPECT_EQ(e, 370);
    OrdneBogenWinkel(1e9L, 0, s, e);
    EXPECT_EQ(e, 360);

    EXPECT_TRUE(WinkelImBogen(0, 350, 10));
    EXPECT_TRUE(WinkelImBogen(355, 350, 10));
    EXPECT_FALSE(WinkelImBogen(180, 350, 10));
    EXPECT_FALSE(WinkelImBogen(360, 0, 90));
    EXPECT_TRUE(WinkelImBogen(0, 270, 0));
    EXPECT_TRUE(WinkelImBogen(90 + 0.5e-8L, 0, 90));
    for (Extended w : {0.0L, 45.0L, 359.0L, 360.0L})
        EXPECT_TRUE(WinkelImBogen(w, 30, 30)) << double(w);

    EXPECT_NEAR(double(BogenlaengeZuWinkel(10, 2 * std::numbers::pi_v<Extended> * 10)), 360, 1e-9);
    EXPECT_EQ(BogenlaengeZuWinkel(0, 5), 0);
    EXPECT_EQ(BogenlaengeZuWinkel(5, 0), 0);
}

TEST(Points, PolarPointsAndDistances)
{
    Extended x = 0, y = 0;
    PolarPunkt(90, 2, 1, 1, x, y);
    EXPECT_POINT(x, y, 1, 3);
    PolarPunktHypotenuse(30, 0, 1, 0, 0, x, y); // |1 / sin 30| = 2
    EXPECT_POINT(x, y, 2, 0);
    PolarPunktHypotenuse(0, 0, 1, 4, 5, x, y); // no triangle: stays at the origin point
    EXPECT_POINT(x, y, 4, 5);
    EXPECT_EQ(Abstand(0, 0, 3, 4), 5);
}

TEST(Points, DirectionOfDegreesInEveryQuadrant)
{
    // Reference: the angle brought into one turn exactly (fmod), then the long double sine and
    // cosine of its radian value; off a quarter turn both agree to the last few bits.
    for (const Extended w : {-721.5L, -300.0L, -135.25L, -44.99L, 0.001L, 30.0L, 44.999L, 45.0L, 45.001L, 89.9L,
                             135.0L, 179.99L, 225.5L, 314.0L, 359.999L, 405.0L, 1000033.3L}) {
        Extended c = 9, s = 9;
        RichtungGrad(w, c, s);
        const Extended r = std::fmod(w, Extended(360)) * std::numbers::pi_v<Extended> / 180;
        EXPECT_NEAR(double(c), double(std::cos(r)), 1e-15) << double(w);
        EXPECT_NEAR(double(s), double(std::sin(r)), 1e-15) << double(w);
        Extended x = 0, y = 0;
        PolarPunkt(w, 2, 1, -1, x, y);
        EXPECT_EQ(x, 1 + 2 * c);
        EXPECT_EQ(y, -1 + 2 * s);
    }
    // Within 45 degrees the angle goes to the library as it is: the same bits as ever.
    for (const Extended w : {45.0L, -45.0L, 30.0L, -12.5L, 0.001L}) {
        Extended c = 9, s = 9;
        RichtungGrad(w, c, s);
        EXPECT_EQ(c, std::cos(GradZuBogenmass(w))) << double(w);
        EXPECT_EQ(s, std::sin(GradZuBogenmass(w))) << double(w);
    }
    // Whole quarter turns: exact axis directions, zeros without a sign.
    struct Achse {
        Extended w;
        int c, s;
    };
    for (const Achse& a : {Achse{0, 1, 0}, Achse{90, 0, 1}, Achse{-90, 0, -1}, Achse{180, -1, 0}, Achse{-180, -1, 0},
                           Achse{270, 0, -1}, Achse{360, 1, 0}, Achse{-450, 0, -1}, Achse{3690, 0, 1},
                           Achse{9e15L, 1, 0}}) {
        Extended c = 9, s = 9;
        RichtungGrad(a.w, c, s);
        EXPECT_EQ(c, a.c) << double(a.w);
        EXPECT_EQ(s, a.s) << double(a.w);
        EXPECT_FALSE(std::signbit(c) && c == 0) << double(a.w);
        EXPECT_FALSE(std::signbit(s) && s == 0) << double(a.w);
    }
    // A half turn has no triangle either (its sine is exactly 0).
    Extended x = 0, y = 0;
    PolarPunktHypotenuse(180, 0, 1, 4, 5, x, y);
    EXPECT_POINT(x, y, 4, 5);
}

TEST(Points, PerpendicularFootAndSide)
{
    EXPECT_NEAR(double(AbstandPunktGerade(0, 0, 10, 0, 5, 3)), 3, 1e-12);
    EXPECT_NEAR(double(AbstandPunktGerade(0, 0, 10, 0, 5, -3)), -3, 1e-12);
    EXPECT_EQ(AbstandPunktGerade(1, 1, 1, 1, 4, 5), 5); // zero-length line: plain distance

    Extended x = 9, y = 9, d = 9;
    EXPECT_TRUE(LotFusspunkt(0, 0, 10, 0, 4, 2, x, y, d));
    EXPECT_POINT(x, y, 4, 0);
    EXPECT_NEAR(double(d), 2, 1e-12);
    EXPECT_FALSE(LotFusspunkt(0, 0, 10, 0, 12, 2, x, y, d));
    EXPECT_POINT(x, y, 0, 0);
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(LotFusspunktInStrecke(0, 0, 10, 0, 10, 5)); // ends included
    EXPECT_FALSE(LotFusspunktInStrecke(3, 3, 3, 3, 3, 4));  // zero-length segment

    EXPECT_TRUE(PunktGleich(0, 0, 0.009L, 0.009L, 0.01L));
    EXPECT_FALSE(PunktGleich(0, 0, 0.011L, 0, 0.01L));
    EXPECT_TRUE(WertGleich(1.01L, 1, 0.01L));

    EXPECT_EQ(SeiteVonPunkt(5, 0, 0, 0, 10, 0), 3); // on the line
    EXPECT_EQ(SeiteVonPunkt(5, 1, 0, 0, 10, 0), 3);
    EXPECT_EQ(SeiteVonPunkt(5, -1, 0, 0, 10, 0), 1);
}

TEST(Corners, AcuteCornerTest)
{
    auto a = Linie(0, 0, 10, 0);
    auto weiter = Linie(10, 0, 20, 0);
    auto zurueck = Linie(10, 0, 0, 0);
    auto spitz = Linie(10, 0, 0, 1);  // folds back at a small angle
    auto links = Linie(10, 0, 10, 10); // turns left by 90
    for (std::uint8_t seite : {1, 2}) {
        EXPECT_FALSE(PruefeEckwinkel(*a, *weiter, seite));
        EXPECT_TRUE(PruefeEckwinkel(*a, *zurueck, seite));
    }
    EXPECT_TRUE(PruefeEckwinkel(*a, *spitz, 1));   // the narrow side is the left one
    EXPECT_FALSE(PruefeEckwinkel(*a, *spitz, 2));
    EXPECT_FALSE(PruefeEckwinkel(*a, *links, 1));  // exactly 90 is not acute
    EXPECT_FALSE(PruefeEckwinkel(*a, *links, 2));

    // A line running on tangentially into a counter-clockwise arc.
    auto bogen = Bogen(10, 5, 5, 270, 0);
    EXPECT_FALSE(PruefeEckwinkel(*a, *bogen, 1));
    EXPECT_FALSE(PruefeEckwinkel(*a, *bogen, 2));
    auto punkt = NeueDxfEntity(entity_art::Punkt);
    EXPECT_FALSE(PruefeEckwinkel(*a, *punkt, 1));
}
