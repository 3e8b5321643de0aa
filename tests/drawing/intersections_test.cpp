#include "drawing/intersections.h"
#include "test_elements.h"

#include <gtest/gtest.h>

using namespace veltocam::drawing;
using namespace veltocam::drawing::test;

TEST(Intersections, TwoLines)
{
    Extended x = 0, y = 0;
    EXPECT_TRUE(SchnittGeradeGerade(0, 0, 10, 0, 5, -5, 5, 5, true, true, x, y));
    EXPECT_POINT(x, y, 5, 0);
    EXPECT_TRUE(SchnittGeradeGerade(0, 0, 10, 0, 5, 5, 5, -5, true, true, x, y));
    EXPECT_POINT(x, y, 5, 0);
    EXPECT_FALSE(SchnittGeradeGerade(0, 0, 10, 0, 20, -5, 20, 5, true, false, x, y));
    EXPECT_POINT(x, y, 20, 0);
    EXPECT_FALSE(SchnittGeradeGerade(0, 0, 10, 0, 0, 1, 10, 1, false, false, x, y));
    EXPECT_POINT(x, y, 10, 0);
    EXPECT_FALSE(SchnittGeradeGerade(0, 0, 10, 0, 10, 1, 0, 1, false, false, x, y));
    EXPECT_POINT(x, y, 10, 0);
    // A crossing 0.005 beyond the end still lies on the segment.
    EXPECT_TRUE(SchnittGeradeGerade(0, 0, 10, 0, 10.005L, -5, 10.005L, 5, true, true, x, y));
    EXPECT_POINT(x, y, 10.005L, 0);
}

TEST(Intersections, LineAndCircleOrderNearerPointInB)
{
    Extended xa, ya, xb, yb;
    EXPECT_EQ(SchnittGeradeKreis(5, 0, 0, 10, 0, -10, 0, false, xa, ya, xb, yb), 2);
    EXPECT_POINT(xb, yb, -5, 0);
    EXPECT_POINT(xa, ya, 5, 0);
    EXPECT_EQ(SchnittGeradeKreis(5, 0, 0, -10, 0, 10, 0, false, xa, ya, xb, yb), 2);
    EXPECT_POINT(xb, yb, 5, 0);

    EXPECT_EQ(SchnittGeradeKreis(5, 0, 0, 10, 5.0005L, -10, 5.0005L, false, xa, ya, xb, yb), 2);
    EXPECT_POINT(xa, ya, 0, 5);
    EXPECT_POINT(xb, yb, 0, 5);
    EXPECT_EQ(SchnittGeradeKreis(5, 0, 0, 10, 5.000005L, -10, 5.000005L, false, xa, ya, xb, yb), 1);
    EXPECT_EQ(SchnittGeradeKreis(5, 0, 0, 10, 5.002L, -10, 5.002L, false, xa, ya, xb, yb), 0);
    EXPECT_POINT(xa, ya, -10, 5.002L);

    EXPECT_EQ(SchnittGeradeKreis(5, 0, 0, 10, 0, 0, 0, true, xa, ya, xb, yb), 1);
    EXPECT_POINT(xa, ya, 5, 0);
    EXPECT_POINT(xb, yb, 5, 0);

    // Zero radius: counted, but the outputs stay at the line start.
    EXPECT_EQ(SchnittGeradeKreis(0, 0, 0, 10, 0, -10, 0, false, xa, ya, xb, yb), 1);
    EXPECT_POINT(xa, ya, -10, 0);
}

TEST(Intersections, TwoCircles)
{
    Extended xa, ya, xb, yb;
    EXPECT_EQ(SchnittKreisKreis(5, 0, 0, 5, 10, 0, 0, 0, xa, ya, xb, yb), 1);
    EXPECT_POINT(xa, ya, 5, 0);
    EXPECT_POINT(xb, yb, 5, 0);
    EXPECT_EQ(SchnittKreisKreis(5, 0, 0, 5, 9, 0, 4, 10, xa, ya, xb, yb), 2);
    EXPECT_GT(yb, 0); // nearer the reference above the axis
    EXPECT_LT(ya, 0);
    EXPECT_NEAR(double(xa), 4.5, 1e-9);
    EXPECT_EQ(SchnittKreisKreis(5, 0, 0, 5, 0, 0, 7, 8, xa, ya, xb, yb), 1); // same circle
    EXPECT_POINT(xa, ya, 7, 8);
    EXPECT_EQ(SchnittKreisKreis(5, 0, 0, 3, 0, 0, 7, 8, xa, ya, xb, yb), 0); // concentric
    EXPECT_EQ(SchnittKreisKreis(5, 0, 0, 1, 1, 0, 7, 8, xa, ya, xb, yb), 0); // inside
    EXPECT_EQ(SchnittKreisKreis(5, 0, 0, 5, 20, 0, 7, 8, xa, ya, xb, yb), 0); // apart
    EXPECT_EQ(SchnittKreisKreis(0, 0, 0, 5, 5, 0, 7, 8, xa, ya, xb, yb), 0);  // zero radius

    EXPECT_TRUE(KreisInKreis(1, 0, 0, 5, 2, 0));
    EXPECT_FALSE(KreisInKreis(1, 0, 0, 5, 4, 0));
}

TEST(Intersections, ElementsDropSharedEnds)
{
    Extended xa, ya, xb, yb;
    auto a = Linie(0, 0, 10, 0);
    auto b = Linie(10, 0, 10, 10);
    EXPECT_EQ(SchnittEntityEntity(*a, *b, 0.01L, 0.01L, xa, ya, xb, yb), 0);
    EXPECT_EQ(SchnittEntityEntity(*a, *b, -1, -1, xa, ya, xb, yb), 1);
    EXPECT_POINT(xa, ya, 10, 0);
    EXPECT_POINT(xb, yb, 10, 0);

    // A line through a circle: two crossings, the one nearer the line's start first.
    auto kreis = Kreis(5, 0, 2);
    EXPECT_EQ(SchnittEntityEntity(*a, *kreis, 0.01L, 0.01L, xa, ya, xb, yb), 3);
    EXPECT_POINT(xa, ya, 3, 0);
    EXPECT_POINT(xb, yb, 7, 0);
    auto rueckwaerts = Linie(0, 0, 10, 0, richtung::Rueckwaerts);
    EXPECT_EQ(SchnittEntityEntity(*rueckwaerts, *kreis, 0.01L, 0.01L, xa, ya, xb, yb), 3);
    EXPECT_POINT(xa, ya, 7, 0);

    // Only the upper half: one crossing survives and stands in both outputs.
    auto oben = Bogen(5, 0, 2, 0, 180);
    auto schraeg = Linie(0, -2, 10, 2);
    EXPECT_EQ(SchnittEntityEntity(*schraeg, *oben, 0.01L, 0.01L, xa, ya, xb, yb), 2);
    EXPECT_POINT(xa, ya, xb, yb);
    EXPECT_GT(ya, 0);

    // Arcs touching by the exact sum of their radii give nothing.
    auto b1 = Bogen(0, 0, 5, 270, 90);
    auto b2 = Bogen(10, 0, 5, 90, 270);
    EXPECT_EQ(SchnittEntityEntity(*b1, *b2, -1, -1, xa, ya, xb, yb), 0);

    auto text = NeueDxfEntity(entity_art::Text);
    EXPECT_EQ(SchnittEntityEntity(*a, *text, -1, -1, xa, ya, xb, yb), 0);

    TEntityListe liste;
    liste.push_back(Linie(0, 5, 10, 5));
    liste.push_back(Linie(5, -5, 5, 5));
    EXPECT_EQ(SchnittEntityListe(*a, &liste), 1);
    EXPECT_EQ(SchnittEntityListe(*a, nullptr), -1);
}

TEST(Intersections, ElementAndCircle)
{
    Extended x = 99, y = 99;
    auto a = Linie(0, 0, 10, 0);
    EXPECT_TRUE(SchnittEntityKreis(*a, true, x, y, 2, 5, 0));
    EXPECT_POINT(x, y, 3, 0);
    EXPECT_TRUE(SchnittEntityKreis(*a, false, x, y, 2, 5, 0));
    EXPECT_POINT(x, y, 7, 0);

    auto oben = Bogen(0, 0, 5, 0, 180);
    EXPECT_TRUE(SchnittEntityKreis(*oben, true, x, y, 5, 0, 10));
    EXPECT_GT(y, 0);
    x = y = 99;
    auto unten = Bogen(0, 0, 5, 200, 340);
    EXPECT_FALSE(SchnittEntityKreis(*unten, true, x, y, 5, 0, 10));
    EXPECT_POINT(x, y, 99, 99);
}
