/*
 * Checks the small geometric helpers that polygon offsetting rests on, using inputs whose results
 * can be worked out by hand. Angles are degrees measured counter-clockwise from the positive X
 * axis, with Direction 0 for counter-clockwise travel and 1 for clockwise. The tests go from
 * angles and sweeps to crossings, then to tidying and to the setters that keep an arc's angles and
 * end points in step. Each test builds its own edges, so they share no state and may run in any
 * order.
 */
#include "geometry_fixtures.h"

#include "nesting/geometry/offset_primitives.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plazor;
using namespace plazor::testing;

TEST(OffsetPrimitives, PolarAngles)
{
    const double t = 1e-6;
    const TPoint2D o{0, 0};
    EXPECT_NEAR(PointAngle({0, 1}, o, t), 90.0, 1e-9);
    EXPECT_NEAR(PointAngle({-1, 0}, o, t), 180.0, 1e-9);
    EXPECT_NEAR(PointAngle({0, -1}, o, t), 270.0, 1e-9);
    EXPECT_NEAR(PointAngle({-1, -1}, o, t), 225.0, 1e-9);
    // An angle within the tolerance below zero stays slightly negative instead of wrapping to
    // almost 360. At y = -0.001 the angle is about -0.0573, which is outside the tolerance and so
    // becomes 359.9427.
    const double tiny = PointAngle({1, -1e-12}, o, t);
    EXPECT_LT(tiny, 0.0);
    EXPECT_NEAR(tiny, -5.7e-11, 1e-12);
    EXPECT_NEAR(PointAngle({1, -0.001}, o, t), 359.9427, 1e-4);
}

TEST(OffsetPrimitives, Sweeps)
{
    const double t = 1e-6;
    TPolygonEdge e;
    e.IsArc = 1;
    e.StartAngle = 350;
    e.EndAngle = 10;
    // The sweep follows the direction through zero: 10 - 350 + 360 = 20. The clockwise case below
    // swaps the two ends and gets the same 20.
    e.ComputeSweep(t);
    EXPECT_DOUBLE_EQ(e.SweepAngle, 20);
    e.Direction = 1;
    e.StartAngle = 10;
    e.EndAngle = 350;
    e.ComputeSweep(t);
    EXPECT_DOUBLE_EQ(e.SweepAngle, 20);
    for (uint8_t direction : {0, 1}) {
        e.Direction = direction;
        // Equal start and end angles stand for a full turn in both directions, not for an empty
        // arc.
        e.StartAngle = e.EndAngle = 30;
        e.ComputeSweep(t);
        EXPECT_DOUBLE_EQ(e.SweepAngle, 360);
    }
    EXPECT_DOUBLE_EQ(SweepBetween(30, 30, 0, t), 360);
    EXPECT_DOUBLE_EQ(SweepBetween(30, 30, 1, t), 360);
    EXPECT_DOUBLE_EQ(SweepBetween(10, 350, 1, t), 20);
}

TEST(OffsetPrimitives, AngleOnArc)
{
    const double t = 1e-6;
    TPolygonEdge ccw;
    ccw.Direction = 0;
    // The limits come in as arguments, so the edge supplies only its direction. From 300 to 30 the
    // arc spans 90 degrees through zero; 200 lies 260 degrees past the start and is rejected.
    EXPECT_TRUE(IsAngleOnArc(ccw, 300, 30, 0, t));
    EXPECT_TRUE(IsAngleOnArc(ccw, 300, 30, 359.9999999, t));
    EXPECT_TRUE(IsAngleOnArc(ccw, 300, 30, 30, t));
    EXPECT_FALSE(IsAngleOnArc(ccw, 300, 30, 200, t));
    TPolygonEdge cw;
    cw.Direction = 1;
    EXPECT_TRUE(IsAngleOnArc(cw, 30, 300, 0, t));
    EXPECT_FALSE(IsAngleOnArc(cw, 30, 300, 200, t));
    EXPECT_TRUE(IsAngleOnArc(cw, 45, 45, 200, t)); // full circle
}

TEST(OffsetPrimitives, SegmentIntersections)
{
    const double t = 1e-6;
    TPoint2D x;
    ASSERT_TRUE(IntersectSegments({0, 0}, {10, 0}, {5, -5}, {5, 5}, x, t));
    EXPECT_NEAR(x.X, 5, 1e-12);
    EXPECT_NEAR(x.Y, 0, 1e-12);
    EXPECT_FALSE(IntersectSegments({0, 0}, {10, 0}, {0, 1}, {10, 1}, x, t));
    // The two lines would meet at (5, 0), but the first segment ends at x = 4.
    EXPECT_FALSE(IntersectSegments({0, 0}, {4, 0}, {5, -5}, {5, 5}, x, t));
}

TEST(OffsetPrimitives, TangentLineGivesNoCrossing)
{
    const double t = 1e-6;
    TPolygonEdge circle;
    circle.IsArc = 1;
    circle.Radius = 1;
    circle.Centre = {0, 0};
    circle.StartAngle = 0;
    circle.EndAngle = 0; // full turn
    TPolygonVertex x;
    double angle = 0, angleK = 0;
    // A slanted line touching the unit circle at (sqrt(.5), sqrt(.5)).
    const double s = std::sqrt(2.0);
    EXPECT_FALSE(IntersectSegmentWithEdge({0, s}, {s, 0}, {0, 0}, {0, 0}, {0, s}, circle, x, angle, t));
    EXPECT_FALSE(IntersectArcWithEdge({0, s}, {s, 0}, circle, 0, TPolygonEdge(), x, angleK, angle, t));
    // The same line moved inwards crosses twice; the walk takes the nearer crossing.
    ASSERT_TRUE(IntersectSegmentWithEdge({-1, 0.5}, {1, 0.5}, {0, 0}, {0, 0}, {-1, 0.5}, circle, x, angle, t));
    // At height 0.5 the circle has x = -0.866 and x = 0.866. Coming from x = -1 the first is
    // nearer, and it lies at 180 - 30 = 150 degrees.
    EXPECT_NEAR(x.X, -std::sqrt(0.75), 1e-9);
    EXPECT_NEAR(angle, 150, 1e-9);
}

TEST(OffsetPrimitives, ArcAgainstArcTakesTheFirstCrossingAlongTheArc)
{
    const double t = 1e-6;
    TPolygonEdge k;
    k.IsArc = 1;
    k.Radius = 1;
    k.Centre = {0, 0};
    k.StartAngle = 270;
    k.EndAngle = 180;
    k.Direction = 0;
    k.ComputeSweep(t);
    TPolygonEdge e = k;
    e.Centre = {1, 0};
    e.StartAngle = 0;
    e.EndAngle = 0;
    TPolygonVertex x;
    double onK = 0, onE = 0;
    // Two unit circles with centres one apart cross at 60 and 300 degrees on k. Counter-clockwise
    // from 270, 300 is reached after 30 degrees and 60 only after 150. Seen from the centre of e
    // the same point lies at 240.
    ASSERT_TRUE(IntersectArcWithEdge({0, 0}, {0, 0}, k, 270, e, x, onK, onE, t));
    EXPECT_NEAR(onK, 300, 1e-9); // (0.5, -0.866) comes before (0.5, 0.866)
    EXPECT_NEAR(x.X, 0.5, 1e-9);
    EXPECT_NEAR(onE, 240, 1e-9);
}

TEST(OffsetPrimitives, TidyRemovesDegeneratePieces)
{
    const double t = 1e-6;
    TOffsetPolygon p(MakePolygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}));
    p.Tidy(t);
    // Six vertices become four: (5, 0) lies on a straight run and (10, 10) occurs twice. Vertex 1
    // being (10, 0) shows that the midpoint went, not the corner.
    ASSERT_EQ(p.Count, 4);
    EXPECT_EQ(p.Vertices[1].X, 10);
    EXPECT_EQ(p.Vertices[1].Y, 0);

    TOffsetPolygon arcs(MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    arcs.Edges[0].IsArc = 1;
    arcs.Edges[0].Radius = 100;
    arcs.Edges[0].StartAngle = 10;
    arcs.Edges[0].EndAngle = 10.5;
    arcs.Edges[0].SweepAngle = 0.5;
    arcs.Edges[1].IsArc = 1;
    arcs.Edges[1].Radius = 100;
    arcs.Edges[1].StartAngle = 10.5;
    arcs.Edges[1].EndAngle = 10;
    arcs.Edges[1].SweepAngle = 359.5;
    arcs.Tidy(t);
    // Sweeps of 0.5 and 359.5 degrees are both turned into straight edges. No vertex is dropped
    // for it, because the sides themselves still have length.
    EXPECT_EQ(arcs.Count, 4);
    EXPECT_EQ(arcs.Edges[0].IsArc, 0);
    EXPECT_EQ(arcs.Edges[1].IsArc, 0);
}

TEST(OffsetPrimitives, ArcBottom)
{
    const double t = 1e-6;
    TPolygonEdge arc;
    arc.IsArc = 1;
    arc.Radius = 2;
    arc.Centre = {5, 5};
    arc.StartAngle = 180;
    arc.SweepAngle = 180;
    TPoint2D bottom;
    double angle = 0;
    // The lower half circle runs from 180 to 360 and passes 270 on the way, where y = 5 - 2 = 3.
    ASSERT_TRUE(FindArcBottom(arc, {3, 5}, {7, 5}, bottom, angle, t));
    EXPECT_EQ(bottom.Y, 3);
    EXPECT_EQ(angle, 270);
    arc.SweepAngle = 90; // ends at its bottom: left to be found as a vertex
    EXPECT_FALSE(FindArcBottom(arc, {3, 5}, {5, 3}, bottom, angle, t));
}

TEST(OffsetPrimitives, ArcSettersAndScaling)
{
    const double t = 1e-6;
    const TPolygonVertex centre(1, 1, 0);
    TPolygonEdge e;
    e.SetArcThrough(1, centre, {3, 1}, {1, 3}, t, 5);
    EXPECT_EQ(e.Direction, 1);
    EXPECT_EQ(e.UserDefinedData, 5);
    EXPECT_DOUBLE_EQ(e.Radius, 2);
    EXPECT_NEAR(e.StartAngle, 0, 1e-9);
    EXPECT_NEAR(e.EndAngle, 90, 1e-9);
    // Going clockwise from 0 to 90 takes the long way round, hence 270 rather than 90.
    EXPECT_NEAR(e.SweepAngle, 270, 1e-9);

    e.SetArcByAngles(0, centre, 2, 90, 180, 0);
    EXPECT_NEAR(e.StartPoint.X, 1, 1e-12);
    EXPECT_NEAR(e.StartPoint.Y, 3, 1e-12);
    EXPECT_NEAR(e.EndPoint.X, -1, 1e-12);
    // Here the start is given as an angle and the end as a point, so the setter must derive the
    // start point and the end angle. SetArcFromPoint below does the reverse.
    e.SetArcToPoint(0, centre, 2, 0, {1, -1}, t, 0);
    EXPECT_NEAR(e.StartPoint.X, 3, 1e-12);
    EXPECT_NEAR(e.EndAngle, 270, 1e-9);
    e.SetArcFromPoint(0, centre, 2, {-1, 1}, 90, t, 0);
    EXPECT_NEAR(e.StartAngle, 180, 1e-9);
    EXPECT_NEAR(e.EndPoint.Y, 3, 1e-12);

    TPolygon p = MakePolygon({{-1, 0}, {1, 0}});
    SetArc(p, 1, 0, 0, 0);
    Prepare(p);
    // Scaling has to reach the radius and the end points stored in the edge as well as the
    // vertices, while the sweep stays at 180.
    p.Scale(3);
    EXPECT_EQ(p.Vertices[1].X, 3);
    EXPECT_EQ(p.Edges[1].Radius, 3);
    EXPECT_EQ(p.Edges[1].EndPoint.X, -3);
    EXPECT_NEAR(p.Edges[1].SweepAngle, 180, 1e-9);
}
