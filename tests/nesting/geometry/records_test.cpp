/*
 * Pins down the geometry records: tolerant comparison, starting values, copying, and the measuring
 * and moving of polygons, circles and arcs. Edge i runs from vertex i to the next one, wrapping at
 * the end, and an edge marked as an arc carries its own centre, end points, angles in degrees and
 * direction, 0 being counter-clockwise. Areas are signed, positive for counter-clockwise outlines.
 * Area and box are stored values, so the tests compute them, mostly through Prepare, before
 * reading them.
 */
#include "geometry_fixtures.h"

#include "nesting/geometry/records.h"
#include "nesting/geometry/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace plazor;
using namespace plazor::testing;

// A tolerance of 0 does not mean an exact comparison. At 1e6 a gap of 5e-7 passes and 2e-6 fails,
// while near 0 a gap of 1e-12 still passes, so the allowance grows with the values but has a
// floor.
TEST(TolerantCompare, ZeroToleranceScalesWithTheValues)
{
    EXPECT_TRUE(TolerantEqual(0.0, 1e-12, 0.0));
    EXPECT_FALSE(TolerantEqual(0.0, 2e-12, 0.0));
    EXPECT_TRUE(TolerantEqual(1e6, 1e6 + 5e-7, 0.0));
    EXPECT_FALSE(TolerantEqual(1e6, 1e6 + 2e-6, 0.0));
}

TEST(TolerantCompare, GivenTolerance)
{
    EXPECT_EQ(TolerantCompare(2.0, 1.0, 0.5), 1);
    // A gap of exactly the tolerance counts as equal; 1.0, 1.5 and 0.5 are exact in binary, so
    // rounding cannot blur this limit.
    EXPECT_EQ(TolerantCompare(1.0, 1.5, 0.5), 0);
    EXPECT_EQ(TolerantCompare(1.0, 1.6, 0.5), -1);
}

TEST(GeometryRecords, InitialValues)
{
    TBoundingBox box;
    // A fresh box is inverted and so contains no point, whereas the box inside a new circle starts
    // at zeros.
    EXPECT_GT(box.MinX, box.MaxX);
    EXPECT_DOUBLE_EQ(box.MinX, 1.79769e307);
    TCircle circle;
    EXPECT_EQ(circle.BoundingBox.MinX, 0.0);
    EXPECT_EQ(circle.BoundingBox.MaxY, 0.0);
    TTrueHole hole;
    EXPECT_EQ(hole.UserDefinedData, -1);
    EXPECT_EQ(hole.TrimMargin, 0.0);
    EXPECT_FALSE(hole.Shape.Polygon);
    EXPECT_FALSE(hole.Shape.Circle);
    TPolygon p(3);
    EXPECT_EQ(p.Count, 3);
    EXPECT_EQ(p.Vertices.size(), 3u);
    EXPECT_EQ(p.Edges[2].IsArc, 0);
}

TEST(GeometryRecords, CopiesAreDeep)
{
    TPolygon a = MakePolygon({{0, 0}, {1, 0}, {0, 1}});
    TPolygon b(3);
    b.Assign(a);
    // Changing the source after the copy shows whether b has vertices of its own.
    a.Vertices[0].X = 5;
    EXPECT_EQ(b.Vertices[0].X, 0.0);
    TPolygon empty;
    // Assigning an empty polygon has to clear the three vertices already there, not leave them
    // behind.
    b.Assign(empty);
    EXPECT_EQ(b.Count, 0);
    EXPECT_TRUE(b.Vertices.empty());

    TTrueHole hole = PolygonHole(Rectangle(0, 0, 1, 1), 1);
    hole.UserDefinedData = 7;
    TTrueHole copy;
    copy.Assign(hole);
    ASSERT_TRUE(copy.Shape.Polygon);
    EXPECT_NE(copy.Shape.Polygon.get(), hole.Shape.Polygon.get());
    EXPECT_EQ(copy.UserDefinedData, 7);
    EXPECT_EQ(copy.Fillable, 1);

    TOffsetPolygon offset(Rectangle(0, 0, 1, 1));
    offset.OffsetMaxX = 3;
    TOffsetPolygon other;
    other.Assign(offset);
    EXPECT_EQ(other.OffsetMaxX, 3.0);
    // AssignPolygon takes over just the outline and resets the offset extents: OffsetMaxX falls to
    // 0 although the source holds 3.
    other.AssignPolygon(offset);
    EXPECT_EQ(other.OffsetMaxX, 0.0);
    EXPECT_EQ(other.Count, 4);
}

TEST(ShapeMeasures, EmptyPolygon)
{
    TPolygon p;
    // With no vertices the box must become zeros; keeping the inverted starting values would give
    // a huge negative width.
    p.ComputeBoundingBox(1e-6);
    p.ComputeArea();
    EXPECT_EQ(p.Area, 0.0);
    EXPECT_EQ(p.BoundingBox.MinX, 0.0);
    EXPECT_EQ(p.BoundingBox.MaxY, 0.0);
    EXPECT_EQ(p.BoundingBox.Width, 0.0);
}

TEST(ShapeMeasures, SquareAndItsClockwiseRepair)
{
    TPolygon ccw = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Prepare(ccw);
    EXPECT_DOUBLE_EQ(ccw.Area, 1.0);
    EXPECT_EQ(ccw.BoundingBox.MaxX, 1.0);
    EXPECT_EQ(ccw.BoundingBox.Width, 1.0);
    EXPECT_FALSE(ccw.IsClockwise(1e-6));

    TPolygon cw = MakePolygon({{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    cw.Vertices[1].UserDefinedData = 42;
    Prepare(cw);
    EXPECT_DOUBLE_EQ(cw.Area, -1.0);
    EXPECT_TRUE(cw.IsClockwise(1e-6));
    // Reversal turns vertex i into vertex 3 - i, and the user data travels along, from vertex 1 to
    // vertex 2. The stored area is computed afresh afterwards to check the new sign.
    cw.MakeCounterClockwise(1e-6);
    const double expected[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cw.Vertices[i].X, expected[i][0]);
        EXPECT_EQ(cw.Vertices[i].Y, expected[i][1]);
    }
    EXPECT_EQ(cw.Vertices[2].UserDefinedData, 42);
    cw.ComputeArea();
    EXPECT_DOUBLE_EQ(cw.Area, 1.0);
}

TEST(ShapeMeasures, ClockwiseOutlineWithArcKeepsItsShape)
{
    // Half disc listed clockwise: the arc from (-1,0) to (1,0) over the top, clockwise.
    TPolygon p = MakePolygon({{1, 0}, {-1, 0}});
    SetArc(p, 1, 0, 0, 1);
    Prepare(p);
    // Two vertices only: the vertex sum is 0, so the outline counts as clockwise.
    EXPECT_TRUE(p.IsClockwise(1e-6));
    // The chord there and back encloses nothing, so the whole area comes from the arc, and its
    // clockwise direction makes it negative.
    EXPECT_NEAR(p.Area, -std::numbers::pi / 2, 1e-9);
    // Besides the vertices, the arc needs its direction flipped and its end points swapped;
    // otherwise it would bulge to the other side of the chord.
    p.MakeCounterClockwise(1e-6);
    p.ComputeArea();
    EXPECT_NEAR(p.Area, std::numbers::pi / 2, 1e-9);
    // The arc now runs counter-clockwise from (1, 0) to (-1, 0) as edge 1.
    EXPECT_EQ(p.Edges[0].IsArc, 0);
    EXPECT_EQ(p.Edges[1].IsArc, 1);
    EXPECT_EQ(p.Edges[1].Direction, 0);
    EXPECT_EQ(p.Vertices[0].X, -1.0);
    EXPECT_EQ(p.Vertices[1].X, 1.0);
}

TEST(ShapeMeasures, HalfDiscWithCounterClockwiseArc)
{
    TPolygon p = MakePolygon({{-1, 0}, {1, 0}});
    SetArc(p, 1, 0, 0, 0);
    Prepare(p);
    EXPECT_NEAR(p.Edges[1].StartAngle, 0.0, 1e-9);
    EXPECT_NEAR(p.Edges[1].SweepAngle, 180.0, 1e-9);
    EXPECT_NEAR(p.Area, std::numbers::pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(p.BoundingBox.MinX, -1);
    EXPECT_DOUBLE_EQ(p.BoundingBox.MinY, 0);
    EXPECT_DOUBLE_EQ(p.BoundingBox.MaxX, 1);
    // Both vertices have y = 0, so this value can come only from the top of the arc at (0, 1).
    EXPECT_DOUBLE_EQ(p.BoundingBox.MaxY, 1);
    EXPECT_DOUBLE_EQ(p.BoundingBox.Width, 2);
    EXPECT_DOUBLE_EQ(p.BoundingBox.Height, 1);
}

// The sweep is positive for clockwise arcs too; the direction tells which way it turns. From 45
// degrees the arc runs down through 0 to -45, so it reaches x = 10 + 2 = 12, past its end points
// at about 11.41. The other three limits are those of the end points.
TEST(ShapeMeasures, ClockwiseArcPassingZeroOffersMaxX)
{
    TPolygonEdge arc;
    arc.IsArc = 1;
    arc.Direction = 1;
    arc.Radius = 2;
    arc.Centre = {10, 10};
    arc.StartAngle = 45;
    arc.SweepAngle = 90;
    double minX, minY, maxX, maxY;
    const double c = std::sqrt(2.0);
    ComputeArcBoundingBox(arc, {10 + c, 10 + c}, {10 + c, 10 - c}, 1e-6, minX, minY, maxX, maxY);
    EXPECT_DOUBLE_EQ(maxX, 12.0);
    EXPECT_DOUBLE_EQ(minX, 10 + c);
    EXPECT_DOUBLE_EQ(maxY, 10 + c);
    EXPECT_DOUBLE_EQ(minY, 10 - c);
}

TEST(ShapeMeasures, Equality)
{
    TPolygon a = Rectangle(0, 0, 2, 1);
    // The same corners in the same turning sense, starting at the opposite corner: the starting
    // vertex must not matter.
    TPolygon shifted = MakePolygon({{2, 1}, {0, 1}, {0, 0}, {2, 0}});
    Prepare(shifted);
    TPolygon reversed = MakePolygon({{0, 0}, {0, 1}, {2, 1}, {2, 0}});
    Prepare(reversed);
    reversed.Area = a.Area; // only the order differs
    EXPECT_TRUE(a.IsEqual(shifted, 1e-6));
    EXPECT_FALSE(a.IsEqual(reversed, 1e-6));

    // The circle and the square fill the same box from (0, 0) to (2, 2), so the kind of shape has
    // to tell them apart.
    TTrueHole circleHole = CircleHole(1, 1, 1, 0);
    TTrueHole polygonHole = PolygonHole(Rectangle(0, 0, 2, 2), 0);
    EXPECT_FALSE(circleHole.IsEqual(polygonHole, 1e-6));
    EXPECT_TRUE(circleHole.IsEqual(CircleHole(1, 1, 1, 0), 1e-6));
    EXPECT_FALSE(circleHole.IsEqual(CircleHole(1, 1, 1, 1), 1e-6));
}

TEST(ShapeMeasures, RotationReducesArcAnglesOnce)
{
    TPolygon p = MakePolygon({{0, 0}, {1, 0}});
    SetArc(p, 0, 0, 0, 0);
    p.Edges[0].StartAngle = 300;
    p.Edges[0].EndAngle = 10;
    // Copied before the rotation, so that q starts from 300 degrees again.
    TPolygon q = p;
    p.Rotate({0, 0}, 90);
    // 300 + 90 = 390 is reduced by one full turn to 30.
    EXPECT_DOUBLE_EQ(p.Edges[0].StartAngle, 30);
    EXPECT_DOUBLE_EQ(p.Edges[0].EndAngle, 100);
    EXPECT_NEAR(p.Vertices[1].X, 0.0, 1e-12);
    EXPECT_NEAR(p.Vertices[1].Y, 1.0, 1e-12);
    q.Rotate({0, 0}, 60);
    // Exactly 360 stays as it is; only larger angles are reduced.
    EXPECT_DOUBLE_EQ(q.Edges[0].StartAngle, 360);
}

TEST(ShapeMeasures, TranslateMovesArcPoints)
{
    TPolygon p = MakePolygon({{-1, 0}, {1, 0}});
    SetArc(p, 1, 0, 0, 0);
    Prepare(p);
    p.Translate(2, 3);
    EXPECT_EQ(p.Edges[1].Centre.X, 2);
    // The edge stores its own copy of vertex 1, so (1, 0) must become (3, 3) there as well as in
    // the vertex list.
    EXPECT_EQ(p.Edges[1].StartPoint.X, 3);
    EXPECT_EQ(p.Edges[1].EndPoint.Y, 3);
    EXPECT_EQ(p.Vertices[0].X, 1);
}

TEST(ShapeMeasures, CircleOperations)
{
    TCircle c;
    c.Centre = {3, 4};
    c.Radius = 2;
    c.ComputeBoundingBox();
    EXPECT_EQ(c.BoundingBox.MinX, 1);
    EXPECT_EQ(c.BoundingBox.MaxY, 6);
    EXPECT_EQ(c.BoundingBox.Width, 4);
    c.ComputeArea();
    EXPECT_DOUBLE_EQ(c.Area, 4 * std::numbers::pi);
    TCircle shrunk = c;
    // Taking 3 from a radius of 2 stops at 0 instead of turning negative, and Inflate with a
    // negative amount behaves alike.
    shrunk.Shrink(3);
    EXPECT_EQ(shrunk.Radius, 0);
    TCircle grown = c;
    grown.Inflate(-3);
    EXPECT_EQ(grown.Radius, 0);
    // A flag of 1 selects the circle's own centre (3, 4), 0 the point passed in.
    EXPECT_EQ(c.GetRotationCentre(1, {0, 0}).Y, 4);
    EXPECT_EQ(c.GetRotationCentre(0, {7, 8}).X, 7);
}

TEST(ShapeMeasures, AxisRectangle)
{
    EXPECT_TRUE(TOffsetPolygon(Rectangle(0, 0, 3, 2)).IsAxisRectangle(1e-6));
    // Begins with a vertical edge and extends to negative x, so neither the first edge's direction
    // nor the position may matter.
    TOffsetPolygon vertical(MakePolygon({{0, 0}, {0, 2}, {-3, 2}, {-3, 0}}));
    EXPECT_TRUE(vertical.IsAxisRectangle(1e-6));
    TOffsetPolygon skew(MakePolygon({{0, 0}, {3, 0}, {4, 2}, {0, 2}}));
    EXPECT_FALSE(skew.IsAxisRectangle(1e-6));
    TOffsetPolygon withArc(Rectangle(0, 0, 3, 2));
    // The corners still form a rectangle; the arc mark alone must rule it out.
    withArc.Edges[1].IsArc = 1;
    EXPECT_FALSE(withArc.IsAxisRectangle(1e-6));
}
