/*
 * Checks the geometry helpers for lines, arcs, circles, drillings and texts, which mostly return
 * results through reference parameters. A line stores its ends in P1 and P2; an arc stores its
 * centre in P1 and its radius, start angle and end angle in P2.X, P2.Y and P2.Z, in degrees and
 * counter-clockwise order. The direction field decides which stored end counts as the start, so
 * the view tests check that reads and writes both go through it. The construction tests then find
 * centres, move or refit arc ends, build parallels, join entities and split them, including the
 * inputs that have to be refused.
 */
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "test_elements.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace veltocam::drawing;
using namespace veltocam::drawing::test;

TEST(ElementViews, LineTraversedBackwards)
{
    auto e = Linie(0, 0, 10, 0, richtung::Rueckwaerts);
    e->P1.Z = 1;
    e->P2.Z = 2;
    Extended x, y, w, z;
    EntityStartPunkt(*e, x, y);
    EXPECT_POINT(x, y, 10, 0);
    EntityEndPunkt(*e, x, y);
    EXPECT_POINT(x, y, 0, 0);
    // Each angle looks from its own end along the line towards the other end, so start and end
    // differ by 180 degrees.
    EntityWinkelStart(*e, w);
    EXPECT_EQ(w, 180);
    EntityWinkelEnde(*e, w);
    EXPECT_EQ(w, 0);
    EntityStartZ(*e, z);
    EXPECT_EQ(z, 2);
    EntityEndZ(*e, z);
    EXPECT_EQ(z, 1);
    // Travel begins at P2, so the start height is written there and not to P1.
    SetzeEntityStartZ(*e, 7);
    EXPECT_EQ(e->P2.Z, 7);
    EntityMittelPunkt(*e, x, y);
    EXPECT_POINT(x, y, 5, 0);
}

TEST(ElementViews, ClockwiseArcStartsAtItsEndAngle)
{
    auto e = Bogen(0, 0, 1, 0, 90, richtung::Uhrzeiger);
    e->P1.Z = 3;
    e->EndZ = 4;
    Extended x, y, w, z;
    EntityStartPunkt(*e, x, y);
    EXPECT_POINT(x, y, 0, 1);
    EntityEndPunkt(*e, x, y);
    EXPECT_POINT(x, y, 1, 0);
    EntityWinkelStart(*e, w);
    EXPECT_EQ(w, 90);
    EntityMittelPunkt(*e, x, y);
    EXPECT_POINT(x, y, std::sqrt(0.5L), std::sqrt(0.5L));
    // An arc's end height sits in EndZ because P2.Z already holds an angle.
    EntityEndZ(*e, z);
    EXPECT_EQ(z, 4);
    // The start of a clockwise arc is its stored end angle, so P2.Z becomes the polar angle of
    // (-1, 1), 135. The point need not lie on the circle: it is about 1.41 from the centre, while
    // the radius is 1.
    SetzeEntityStartPunkt(*e, -1, 1);
    EXPECT_EQ(e->P2.Z, 135);
    EXPECT_EQ(e->P2.Y, 0);
    // Angles are kept non-negative: (1, -1) gives 315, not -45.
    SetzeEntityEndPunkt(*e, 1, -1);
    EXPECT_EQ(e->P2.Y, 315);
}

TEST(ElementViews, DrillingPositionIsItsCentre)
{
    auto e = Kreis(3, 4, 2);
    e->Typ = cnc_entity_type::Bohrung;
    Extended x, y;
    EntityStartPunkt(*e, x, y);
    EXPECT_POINT(x, y, 3, 4);
    EntityEndPunkt(*e, x, y);
    EXPECT_POINT(x, y, 3, 4);
    EntityMittelPunkt(*e, x, y);
    EXPECT_POINT(x, y, 3, 4);
    SetzeEntityStartPunkt(*e, 5, 6);
    EXPECT_POINT(e->P1.X, e->P1.Y, 5, 6);

    auto kreis = Kreis(0, 0, 2);
    // A plain circle starts at angle 0, so its middle is half a turn on, at (-2, 0); a drilling
    // answers with its centre instead.
    EntityMittelPunkt(*kreis, x, y);
    EXPECT_POINT(x, y, -2, 0);

    // Kinds outside 0..4 leave the outputs alone.
    auto fremd = Linie(1, 1, 2, 2);
    fremd->Art = 9;
    x = y = 42;
    EntityStartPunkt(*fremd, x, y);
    EXPECT_POINT(x, y, 42, 42);
}

TEST(ElementViews, TurningLinesAndTexts)
{
    auto e = Linie(0, 0, 10, 0);
    // Turning at the start keeps the start point and the length, so P2 swings to (0, 10). Turning
    // at the end below holds P2 and swings P1.
    SetzeEntityWinkelStart(*e, 90);
    EXPECT_POINT(e->P1.X, e->P1.Y, 0, 0);
    EXPECT_POINT(e->P2.X, e->P2.Y, 0, 10);
    auto f = Linie(0, 0, 10, 0);
    SetzeEntityWinkelEnde(*f, 90);
    EXPECT_POINT(f->P1.X, f->P1.Y, 10, 10);
    EXPECT_POINT(f->P2.X, f->P2.Y, 10, 0);

    auto t = NeueDxfEntity(entity_art::Text);
    t->P2 = Punkt3D(10, 0, 0);
    // Setting either end of a text shifts it as a whole. The second call moves the end from (10,
    // 5) to (5, 10), which takes P1 from (0, 5) to (-5, 10).
    SetzeEntityStartPunkt(*t, 0, 5);
    EXPECT_POINT(t->P2.X, t->P2.Y, 10, 5);
    SetzeEntityEndPunkt(*t, 5, 10);
    EXPECT_POINT(t->P1.X, t->P1.Y, -5, 10);
    SetzeEntityWinkelStart(*t, 90);
    EXPECT_POINT(t->P2.X, t->P2.Y, -5, 20);
    EXPECT_EQ(t->Drehung, 90);
    SetzeTextLaenge(*t, 4);
    EXPECT_POINT(t->P2.X, t->P2.Y, -5, 14);

    t->BreitenFaktor = 2; // 4 long at factor 2: a plain width of 2
    // The factor becomes the wanted length over the plain width: 6 / 2 = 3.
    SetzeTextLaengeMitBreitenfaktor(*t, 6);
    EXPECT_NEAR(double(t->BreitenFaktor), 3, 1e-12);
}

TEST(ElementViews, ReversingDirection)
{
    auto p = NeueDxfEntity(entity_art::Punkt);
    EXPECT_EQ(RichtungUmkehren(*p).Richtung, 0);
    auto l = Linie(0, 0, 1, 0);
    // The entity is changed in place, so the second call undoes the first; a point has no
    // direction to turn and stays at 0.
    EXPECT_EQ(RichtungUmkehren(*l).Richtung, 1);
    EXPECT_EQ(RichtungUmkehren(*l).Richtung, 3);
    auto b = Bogen(0, 0, 1, 0, 90);
    EXPECT_EQ(RichtungUmkehren(*b).Richtung, 2);
    EXPECT_TRUE(PruefeBogenRichtung(*b, 2));
    EXPECT_FALSE(PruefeBogenRichtung(*b, 4));
    EXPECT_FALSE(PruefeBogenRichtung(*l, 4));
}

TEST(ArcConstructions, CentreFromRadius)
{
    Extended r = 2, mx = 5, my = 1;
    // A chord of 10 needs a radius of at least 5. The call fails but raises r to half the chord
    // plus 0.00001, so a caller can retry with it.
    EXPECT_FALSE(MittelpunktAusRadius(r, mx, my, 0, 0, 10, 0));
    EXPECT_NEAR(double(r), 5.00001, 1e-12);
    r = 5;
    mx = 5;
    my = -3; // old centre on the right of P->Q
    // Half the chord is 4, so the centre lies sqrt(25 - 16) = 3 off it, on the side where the old
    // centre was.
    EXPECT_TRUE(MittelpunktAusRadius(r, mx, my, 0, 0, 8, 0));
    EXPECT_POINT(mx, my, 4, -3);
    mx = 5;
    my = 3;
    EXPECT_TRUE(MittelpunktAusRadius(r, mx, my, 0, 0, 8, 0));
    EXPECT_POINT(mx, my, 4, 3);

    r = 5;
    EXPECT_TRUE(MittelpunktAusRadiusUndRichtung(2, r, mx, my, 0, 0, 8, 0));
    EXPECT_POINT(mx, my, 4, 3);
    // The sign of the radius picks the side of the chord, and r is handed back positive.
    r = -5;
    EXPECT_TRUE(MittelpunktAusRadiusUndRichtung(2, r, mx, my, 0, 0, 8, 0));
    EXPECT_EQ(r, 5);
    EXPECT_POINT(mx, my, 4, -3);

    // At 180 degrees the chord is the diameter, which puts the centre on its midpoint.
    EXPECT_TRUE(MittelpunktAusOeffnungswinkel(r, mx, my, 0, 0, 10, 0, 180));
    EXPECT_NEAR(double(r), 5, 1e-12);
    EXPECT_POINT(mx, my, 5, 0);
    r = 1;
    // Angles of 0 and 360 and a chord of 0.001 define no usable arc, and r has to keep its value
    // in all three cases.
    EXPECT_FALSE(MittelpunktAusOeffnungswinkel(r, mx, my, 0, 0, 10, 0, 360));
    EXPECT_FALSE(MittelpunktAusOeffnungswinkel(r, mx, my, 0, 0, 10, 0, 0));
    EXPECT_FALSE(MittelpunktAusOeffnungswinkel(r, mx, my, 0, 0, 0.001L, 0, 90));
    EXPECT_EQ(r, 1);
}

TEST(ArcConstructions, RefitThroughNewEnds)
{
    // Quarter arc refitted through nearby points keeps its side.
    auto b = Bogen(0, 0, 10, 0, 90);
    // The arc's end is passed before its start.
    EXPECT_TRUE(SetzeBogenEndpunkte(*b, 0, 10.5L, 10.5L, 0));
    EXPECT_NEAR(double(BogenOeffnungswinkel(b->P2.Y, b->P2.Z)), 90, 1);

    // A new chord that would turn the quarter arc into more than 270 degrees is refused.
    auto c = Bogen(0, 0, 10, 0, 90);
    const TIntDxfEntity vorher = *c;
    Extended ex, ey, sx, sy;
    // With the end at 10 degrees and the start at 80, the arc would run 290 degrees
    // counter-clockwise, 200 more than its present 90.
    PolarPunkt(10, 10, 0, 0, ex, ey);
    PolarPunkt(80, 10, 0, 0, sx, sy);
    EXPECT_FALSE(SetzeBogenEndpunkte(*c, ex, ey, sx, sy));
    EXPECT_EQ(c->P1.X, vorher.P1.X);
    EXPECT_EQ(c->P2.Y, vorher.P2.Y);
    EXPECT_EQ(c->P2.Z, vorher.P2.Z);

    // Swapping the ends turns 90 into 270 degrees: a change of exactly 180 is accepted.
    auto d = Bogen(0, 0, 10, 0, 90);
    EXPECT_TRUE(SetzeBogenEndpunkte(*d, 10, 0, 0, 10));
    EXPECT_NEAR(double(BogenOeffnungswinkel(d->P2.Y, d->P2.Z)), 270, 1e-9);

    auto kurz = Bogen(0, 0, 10, 0, 90);
    // A chord of just 0.001 counts as success, yet the radius stays at 10.
    EXPECT_TRUE(SetzeBogenEndpunkte(*kurz, 3, 3, 3.001L, 3));
    EXPECT_EQ(kurz->P2.X, 10);
    auto linie = Linie(0, 0, 1, 1);
    EXPECT_FALSE(SetzeBogenEndpunkte(*linie, 0, 0, 1, 1));

    // Centres at (0, 0) and (10, 10) both fit; the rough centre is close to the first, so that one
    // is chosen.
    Extended r = 10, mx = 0.5, my = 0.5;
    KorrigiereMittelpunktNaechster(r, mx, my, 10, 0, 0, 10);
    EXPECT_NEAR(double(Abstand(mx, my, 10, 0)), double(r), 1e-9);
    EXPECT_NEAR(double(Abstand(mx, my, 0, 10)), double(r), 1e-9);
    EXPECT_LT(Abstand(mx, my, 0, 0), 1);

    // The side of the refitted centre follows the reference line A->B.
    for (bool umgekehrt : {false, true}) {
        r = 5;
        // The guess lies near the lower of the two possible centres, (4, -3) and (4, 3). Reversing
        // the reference line still gives the upper one, so the guess does not decide the side.
        mx = 4;
        my = -2.9L;
        if (umgekehrt)
            KorrigiereMittelpunktSeite(r, mx, my, 0, 0, 8, 0, 8, 0, 0, 0);
        else
            KorrigiereMittelpunktSeite(r, mx, my, 0, 0, 8, 0, 0, 0, 8, 0);
        EXPECT_NEAR(double(Abstand(mx, my, 0, 0)), double(r), 1e-9);
        EXPECT_NEAR(double(Abstand(mx, my, 8, 0)), double(r), 1e-9);
        EXPECT_EQ(my > 0, umgekehrt);
    }
}

TEST(ArcConstructions, MovingArcEnds)
{
    auto b = Bogen(0, 0, 10, 0, 90);
    int piepser = 0;
    // The callback captures nothing and reaches the local counter through this static pointer.
    static int* zaehler = nullptr;
    zaehler = &piepser;
    SetzeSignalton([] { ++*zaehler; });
    // The new chord of 20 equals the diameter, so radius 10 is just enough and no signal sounds.
    VerschiebeEntityStartPunkt(*b, true, 0, -10); // keeps end (0, 10) and the radius
    Extended x, y;
    EntityStartPunkt(*b, x, y);
    EXPECT_POINT(x, y, 0, -10);
    EntityEndPunkt(*b, x, y);
    EXPECT_POINT(x, y, 0, 10);
    EXPECT_EQ(piepser, 0);
    VerschiebeEntityEndPunkt(*b, true, 0, 30); // chord 40 exceeds the diameter
    EXPECT_EQ(piepser, 1);
    // The radius grows to half the chord plus 0.00001 instead of the move being refused.
    EXPECT_NEAR(double(b->P2.X), 20.00001, 1e-9);
    // The callback must be removed here, as its pointer refers to a local that ends with this
    // test.
    SetzeSignalton(nullptr);

    // Positive lengths shorten a counter-clockwise arc at both ends.
    Extended xa = 10, ya = 0, xb = 0, yb = 10;
    VerschiebeBogenEnden(xa, ya, xb, yb, 1, 1, 0, 0, 10);
    EXPECT_GT(ya, 0);
    EXPECT_GT(xb, 0);
    EXPECT_NEAR(double(Abstand(xa, ya, 10, 0)), 1, 1e-9);
    EXPECT_NEAR(double(Abstand(xb, yb, 0, 10)), 1, 1e-9);

    Extended x1 = 0, y1 = 0, x2 = 10, y2 = 0;
    // Positive values lengthen the line at that end and negative ones shorten it: 0 - 2 = -2 and
    // 10 - 3 = 7.
    VerlaengereStrecke(x1, y1, x2, y2, 2, -3);
    EXPECT_POINT(x1, y1, -2, 0);
    EXPECT_POINT(x2, y2, 7, 0);
}

TEST(ArcConstructions, ParallelsAndSides)
{
    auto l = Linie(0, 0, 10, 0);
    Extended x1, y1, x2, y2;
    // Side 1 is left of the direction of travel and side 2 is right.
    BerechneParallelGerade(*l, 2, 1, x1, y1, x2, y2);
    EXPECT_POINT(x1, y1, 0, -1);
    EXPECT_POINT(x2, y2, 10, -1);
    BerechneParallelGerade(*l, 1, 1, x1, y1, x2, y2);
    EXPECT_POINT(x1, y1, 0, 1);

    Extended c[8];
    // The corners run round the strip: start left, start right, end right, end left.
    BerechneParallelGeradenBeidseitig(0, 0, 10, 0, 1, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    EXPECT_POINT(c[0], c[1], 0, 1);
    EXPECT_POINT(c[2], c[3], 0, -1);
    EXPECT_POINT(c[4], c[5], 10, -1);
    EXPECT_POINT(c[6], c[7], 10, 1);

    auto b = Bogen(0, 0, 10, 0, 90);
    Extended r;
    ParallelBogenRadius(*b, 1, 1, r); // left of a counter-clockwise arc: inside
    EXPECT_EQ(r, 9);
    ParallelBogenRadius(*b, 2, 1, r);
    EXPECT_EQ(r, 11);
    b->Richtung = richtung::Uhrzeiger;
    // Clockwise travel has the centre on its right, so side 2 now shrinks the radius to 10 - 1 =
    // 9.
    ParallelBogenRadius(*b, 2, 1, r);
    EXPECT_EQ(r, 9);

    Extended mx, my;
    auto sehne = Linie(0, 0, 10, 0);
    // Half the chord is 5, so the centre is sqrt(169 - 25) = 12 away, to the left of travel;
    // reversing the line mirrors it.
    EntityBogenMittelpunkt(*sehne, 13, mx, my);
    EXPECT_POINT(mx, my, 5, 12);
    sehne->Richtung = richtung::Rueckwaerts; // from (10, 0) to (0, 0)
    EntityBogenMittelpunkt(*sehne, 13, mx, my);
    EXPECT_POINT(mx, my, 5, -12);
    auto viertel = Bogen(1, 1, 5, 0, 90, richtung::Uhrzeiger);
    EntityBogenMittelpunkt(*viertel, 5, mx, my);
    EXPECT_POINT(mx, my, 1, 1);
    // Half the chord is about 3.54, so radius 1 cannot span it and the arc's own centre is
    // returned.
    EntityBogenMittelpunkt(*viertel, 1, mx, my); // radius shorter than half the chord
    EXPECT_POINT(mx, my, 1, 1);
}

TEST(ArcConstructions, JointPointAndSplitting)
{
    Extended x, y;
    auto a = Linie(0, 0, 10, 0);
    EXPECT_EQ(BerechneAnschlussPunkt(a.get(), nullptr, x, y), -1);
    EXPECT_POINT(x, y, 0, 0);
    auto kreuzt = Linie(8, -1, 8, 5);
    // The result tells which point of the second line was taken: 0 a crossing, 1 its start, 2 its
    // end, 3 its middle. In the last case the middle (10, 5) is 5 away from the end of a, and both
    // ends about 7.07.
    EXPECT_EQ(BerechneAnschlussPunkt(a.get(), kreuzt.get(), x, y), 0);
    EXPECT_POINT(x, y, 8, 0);
    auto start = Linie(11, 1, 20, 20);
    EXPECT_EQ(BerechneAnschlussPunkt(a.get(), start.get(), x, y), 1);
    EXPECT_POINT(x, y, 11, 1);
    auto ende = Linie(20, 20, 11, 1);
    EXPECT_EQ(BerechneAnschlussPunkt(a.get(), ende.get(), x, y), 2);
    auto mitte = Linie(5, 5, 15, 5);
    EXPECT_EQ(BerechneAnschlussPunkt(a.get(), mitte.get(), x, y), 3);
    EXPECT_POINT(x, y, 10, 5);

    // The gap is about 0.071, inside the tolerance of 0.1; the next one is 0.2.
    EXPECT_TRUE(PruefeAnschluss(*a, *Linie(10.05L, 0.05L, 20, 0), 0.1L));
    EXPECT_FALSE(PruefeAnschluss(*a, *Linie(10.2L, 0, 20, 0), 0.1L));

    std::unique_ptr<TIntDxfEntity> t1, t2;
    // The first piece would be 0.05 long, below the tolerance of 0.1, so it comes back as null and
    // just the rest is made.
    TeileEntity(*a, t1, t2, 0.05L, 0, 0.1L);
    EXPECT_EQ(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    EXPECT_POINT(t2->P1.X, t2->P1.Y, 0.05L, 0);
    EXPECT_POINT(t2->P2.X, t2->P2.Y, 10, 0);

    auto kreis = Kreis(0, 0, 5);
    // The point lies at 90 degrees, so the pieces are arcs from 0 to 90 and from 90 to 360. The
    // last angle stays 360 and is not folded to 0, and the source circle is left as it was.
    TeileEntity(*kreis, t1, t2, 0, 5, 0.1L);
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t1->Art, entity_art::Bogen);
    EXPECT_EQ(t1->P2.Y, 0);
    EXPECT_EQ(t1->P2.Z, 90);
    EXPECT_EQ(t2->P2.Y, 90);
    EXPECT_EQ(t2->P2.Z, 360);
    EXPECT_EQ(kreis->Art, entity_art::Kreis);
}
