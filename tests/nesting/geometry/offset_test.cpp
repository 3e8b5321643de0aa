/*
 * Checks how whole outlines grow and shrink by a distance, from simple squares to random stars.
 * Outlines run counter-clockwise, and edge i starts at vertex i. Growing rounds a convex corner
 * with an arc about the old vertex and trims a concave one to a sharp point; shrinking swaps these
 * roles. The offset calls return a new polygon, whereas Inflate and Deflate change the object they
 * are called on. Tests that read a result's bounding box compute it first.
 */
#include "geometry_fixtures.h"

#include "nesting/geometry/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace plazor;
using namespace plazor::testing;

namespace {

constexpr double T = 1e-6;

// Writes one line per vertex, adding the arc data only when the edge leaving that vertex is an
// arc. The text is streamed into failure messages so that a wrong outline can be seen whole.
std::string Describe(const TPolygon& p)
{
    std::string s;
    for (int32_t i = 0; i < p.Count; ++i) {
        const auto& v = p.Vertices[i];
        const auto& e = p.Edges[i];
        s += "(" + std::to_string(v.X) + "," + std::to_string(v.Y) + ")";
        if (e.IsArc)
            s += " arc c(" + std::to_string(e.Centre.X) + "," + std::to_string(e.Centre.Y) + ") r" +
                 std::to_string(e.Radius) + " d" + std::to_string(e.Direction) + " " + std::to_string(e.StartAngle) +
                 "->" + std::to_string(e.EndAngle);
        s += "\n";
    }
    return s;
}

// Does not check the index, so callers first assert the vertex count.
void ExpectVertex(const TPolygon& p, int32_t i, double x, double y)
{
    EXPECT_NEAR(p.Vertices[i].X, x, 1e-9) << "vertex " << i << "\n" << Describe(p);
    EXPECT_NEAR(p.Vertices[i].Y, y, 1e-9) << "vertex " << i << "\n" << Describe(p);
}

void ExpectArc(const TPolygon& p, int32_t i, double cx, double cy, double r, uint8_t direction)
{
    // A failed ASSERT leaves only this helper, not the test that called it. It keeps the centre
    // and radius of a straight edge from being compared.
    ASSERT_EQ(p.Edges[i].IsArc, 1) << "edge " << i << "\n" << Describe(p);
    EXPECT_NEAR(p.Edges[i].Centre.X, cx, 1e-9);
    EXPECT_NEAR(p.Edges[i].Centre.Y, cy, 1e-9);
    EXPECT_NEAR(p.Edges[i].Radius, r, 1e-9);
    EXPECT_EQ(p.Edges[i].Direction, direction);
}

TOffsetPolygon Square10()
{
    return TOffsetPolygon(Rectangle(0, 0, 10, 10));
}

// The reflex corner is at (4, 4), where two arms, each 4 wide, meet.
TOffsetPolygon LOutline()
{
    TPolygon p = MakePolygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
    Prepare(p);
    return TOffsetPolygon(p);
}

} // namespace

TEST(Offsetting, SquareOutwardGetsQuarterArcs)
{
    TOffsetPolygon square = Square10();
    TOffsetPolygon raw;
    const TOffsetPolygon out = square.OffsetOutward(1, T, &raw);
    // Four moved sides and four quarter arcs, one about each old corner, make eight edges.
    ASSERT_EQ(out.Count, 8) << Describe(out);
    // The lowest side runs from (0, -1) to (10, -1), and the result starts at the last of its
    // points.
    ExpectVertex(out, 0, 10, -1);
    ExpectArc(out, 0, 10, 0, 1, 0);
    EXPECT_NEAR(out.Edges[0].StartAngle, 270, 1e-9);
    // The arc may end at 0 or at 360, which are the same direction; fmod maps both to 0.
    EXPECT_NEAR(std::fmod(out.Edges[0].EndAngle, 360.0), 0, 1e-9);
    ExpectVertex(out, 1, 11, 0);
    EXPECT_EQ(out.Edges[1].IsArc, 0);
    ExpectVertex(out, 2, 11, 10);
    ExpectArc(out, 2, 10, 10, 1, 0);
    ExpectVertex(out, 3, 10, 11);
    ExpectArc(out, 4, 0, 10, 1, 0);
    ExpectVertex(out, 5, -1, 10);
    ExpectVertex(out, 6, -1, 0);
    ExpectArc(out, 6, 0, 0, 1, 0);
    EXPECT_NEAR(out.Edges[6].StartAngle, 180, 1e-9);
    EXPECT_NEAR(out.Edges[6].EndAngle, 270, 1e-9);
    ExpectVertex(out, 7, 0, -1);
    EXPECT_EQ(out.Edges[7].IsArc, 0);
    EXPECT_EQ(raw.Count, 8);
    // The outline itself keeps its vertices; its box has been computed.
    EXPECT_EQ(square.Count, 4);
    EXPECT_EQ(square.BoundingBox.Width, 10);
}

TEST(Offsetting, SquareInwardKeepsSharpCorners)
{
    TOffsetPolygon square = Square10();
    const TOffsetPolygon in = square.OffsetInward(1, T);
    ASSERT_EQ(in.Count, 4) << Describe(in);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(in.Edges[i].IsArc, 0);
    // The walk starts at the last of the lowest points: (9, 1), then (9, 9), (1, 9), (1, 1).
    ExpectVertex(in, 0, 9, 1);
    ExpectVertex(in, 1, 9, 9);
    ExpectVertex(in, 2, 1, 9);
    ExpectVertex(in, 3, 1, 1);
}

TEST(Offsetting, LOutlineOutwardTrimsTheConcaveCorner)
{
    TOffsetPolygon l = LOutline();
    const TOffsetPolygon out = l.OffsetOutward(1, T);
    // Six moved sides and five arcs at the convex corners. At the reflex corner the sides y = 4
    // and x = 4 move to 5 and meet at (5, 5) without an arc.
    ASSERT_EQ(out.Count, 11) << Describe(out);
    int arcs = 0;
    bool sharpCorner = false;
    for (int32_t i = 0; i < out.Count; ++i) {
        arcs += out.Edges[i].IsArc;
        if (std::fabs(out.Vertices[i].X - 5) < 1e-9 && std::fabs(out.Vertices[i].Y - 5) < 1e-9) {
            sharpCorner = true;
            EXPECT_EQ(out.Edges[i].IsArc, 0);
            // The outline is closed, so the edge before vertex 0 is the last one.
            EXPECT_EQ(out.Edges[i == 0 ? out.Count - 1 : i - 1].IsArc, 0);
        }
    }
    EXPECT_EQ(arcs, 5);
    EXPECT_TRUE(sharpCorner) << Describe(out);
}

TEST(Offsetting, LOutlineInwardRoundsTheReflexCorner)
{
    TOffsetPolygon l = LOutline();
    const TOffsetPolygon in = l.OffsetInward(1, T);
    // Six moved sides plus a single arc about the reflex corner. It runs clockwise from (4, 3),
    // straight below the corner, to (3, 4) on its left, a quarter turn.
    ASSERT_EQ(in.Count, 7) << Describe(in);
    int found = -1;
    for (int32_t i = 0; i < in.Count; ++i)
        if (in.Edges[i].IsArc)
            found = i;
    ASSERT_GE(found, 0);
    ExpectArc(in, found, 4, 4, 1, 1);
    ExpectVertex(in, found, 4, 3);
    // The arc may be the last edge, in which case its end is vertex 0.
    ExpectVertex(in, (found + 1) % in.Count, 3, 4);
    EXPECT_NEAR(in.Edges[found].SweepAngle, 90, 1e-9);
}

TEST(Offsetting, ArcOutlineKeepsItsArcs)
{
    TPolygon p = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    SetArc(p, 1, 10, 5, 0);
    SetArc(p, 3, 0, 5, 0);
    Prepare(p);
    for (bool outward : {true, false}) {
        TOffsetPolygon outline(p);
        const TOffsetPolygon result = outward ? outline.OffsetOutward(1, T) : outline.OffsetInward(1, T);
        // The half circles of radius 5 run smoothly into the straight sides, so no join arcs
        // appear. Each arc keeps its centre and only its radius changes, to 6 or to 4.
        ASSERT_EQ(result.Count, 4) << Describe(result);
        int arcs = 0;
        for (int32_t i = 0; i < 4; ++i)
            if (result.Edges[i].IsArc) {
                ++arcs;
                EXPECT_NEAR(result.Edges[i].Radius, outward ? 6 : 4, 1e-9);
            }
        EXPECT_EQ(arcs, 2);
    }
}

TEST(Offsetting, ClockwiseNotchIsTrimmedAway)
{
    // Square with a clockwise half-circle notch of radius 1 about (5, 10) in its top side.
    TPolygon p = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {6, 10}, {4, 10}, {0, 10}});
    SetArc(p, 3, 5, 10, 1);
    Prepare(p);
    TOffsetPolygon outline(p);
    // A distance of 2 exceeds the notch radius of 1, so nothing of the notch arc can remain. The
    // join arcs of radius 2 about (6, 10) and (4, 10) meet midway at x = 5, at height 10 + sqrt(4
    // - 1).
    const TOffsetPolygon out = outline.OffsetOutward(2, T);
    bool meeting = false;
    for (int32_t i = 0; i < out.Count; ++i) {
        const TPolygonEdge& e = out.Edges[i];
        EXPECT_FALSE(e.IsArc && std::fabs(e.Centre.X - 5) < 1e-9 && std::fabs(e.Centre.Y - 10) < 1e-9)
            << Describe(out);
        if (std::fabs(out.Vertices[i].X - 5) < 1e-9 && std::fabs(out.Vertices[i].Y - (10 + std::sqrt(3.0))) < 1e-9)
            meeting = true;
    }
    EXPECT_TRUE(meeting) << Describe(out);
}

TEST(Offsetting, InflateByNothingLeavesTheOutline)
{
    TOffsetPolygon square = Square10();
    square.Inflate(0, T);
    EXPECT_EQ(square.Count, 4);
    // A distance below the tolerance counts as nothing. All three calls act on the same square,
    // which is why it must still have four vertices before the last one.
    square.Inflate(1e-7, T);
    EXPECT_EQ(square.Count, 4);
    square.Inflate(1, T);
    EXPECT_EQ(square.Count, 8);
    square.ComputeBoundingBox(T);
    EXPECT_NEAR(square.BoundingBox.MinX, -1, 1e-9);
    EXPECT_NEAR(square.BoundingBox.MaxY, 11, 1e-9);
}

TEST(Offsetting, InflateFallsBackToTheGrownBox)
{
    // An outline left clockwise offsets to the wrong side and comes out smaller: the box is grown.
    TOffsetPolygon clockwise(MakePolygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    clockwise.Inflate(1, T);
    // The box from (0, 0) to (10, 10) grown by 1 replaces the outline, counter-clockwise from its
    // lower left corner.
    ASSERT_EQ(clockwise.Count, 4);
    ExpectVertex(clockwise, 0, -1, -1);
    ExpectVertex(clockwise, 1, 11, -1);
    ExpectVertex(clockwise, 2, 11, 11);
    ExpectVertex(clockwise, 3, -1, 11);

    // A two-vertex sliver has a sound offset: the stadium around it.
    TOffsetPolygon sliver(MakePolygon({{0, 0}, {10, 0}}));
    sliver.Inflate(1, T);
    sliver.ComputeBoundingBox(T);
    // Half circles of radius 1 at both ends add 2 to the length of 10, and the sides lie 1 above
    // and 1 below the line.
    EXPECT_NEAR(sliver.BoundingBox.Width, 12, 1e-9);
    EXPECT_NEAR(sliver.BoundingBox.Height, 2, 1e-9);
}

TEST(Offsetting, InwardBeyondTheInradiusVanishes)
{
    TOffsetPolygon square = Square10();
    // The square's inradius is 5, so at 6 the result is empty rather than turned inside out.
    EXPECT_EQ(square.OffsetInward(6, T).Count, 0);
    TOffsetPolygon l = LOutline();
    // The largest circle in the L touches the left and bottom sides and the reflex corner. Its
    // radius r satisfies sqrt(2) * (4 - r) = r, about 2.34, so 2.5 leaves nothing although the
    // arms alone would already vanish at 2.
    EXPECT_EQ(l.OffsetInward(2.5, T).Count, 0);
    EXPECT_GT(l.OffsetInward(1.5, T).Count, 0);

    TBaseShape hole;
    hole.Polygon = std::make_unique<TPolygon>(Rectangle(0, 0, 4, 4));
    hole.Deflate(3, T);
    // A hole that vanishes gives up its polygon altogether, so users of the shape must expect a
    // null pointer after Deflate. The 4 by 4 hole is gone once the distance exceeds 2.
    EXPECT_FALSE(hole.Polygon);
    TBaseShape kept;
    kept.Polygon = std::make_unique<TPolygon>(Rectangle(0, 0, 4, 4));
    kept.Deflate(1, T);
    ASSERT_TRUE(kept.Polygon);
    kept.Polygon->ComputeBoundingBox(T);
    EXPECT_NEAR(kept.Polygon->BoundingBox.Width, 2, 1e-9);
}

TEST(Offsetting, OffsetOfACircleLikeOutlineKeepsTheArcs)
{
    // A disc made of two half circles, offset both ways.
    TPolygon p = MakePolygon({{-2, 0}, {2, 0}});
    // Both edges share the centre (0, 0); the first goes below it from (-2, 0) to (2, 0) and the
    // second returns above it. The radius becomes 3 or 1, giving widths of 6 and 2.
    SetArc(p, 0, 0, 0, 0);
    SetArc(p, 1, 0, 0, 0);
    Prepare(p);
    TOffsetPolygon disc(p);
    TOffsetPolygon grown = disc.OffsetOutward(1, T);
    grown.ComputeBoundingBox(T);
    EXPECT_NEAR(grown.BoundingBox.Width, 6, 1e-9) << Describe(grown);
    EXPECT_NEAR(grown.BoundingBox.Height, 6, 1e-9) << Describe(grown);
    TOffsetPolygon shrunk = disc.OffsetInward(1, T);
    shrunk.ComputeBoundingBox(T);
    EXPECT_NEAR(shrunk.BoundingBox.Width, 2, 1e-9) << Describe(shrunk);
}

TEST(Offsetting, RandomOutlinesGrowByExactlyTheDistance)
{
    // The outward offset of any outline reaches exactly d beyond its box on every side; the inward
    // offset stays at least d inside it.
    std::mt19937 rng(99);
    // The constant seed gives the same 60 outlines on every run with a given standard library. The
    // last argument cycles from 6 to 12.
    for (int k = 0; k < 60; ++k) {
        TOffsetPolygon outline(RandomStar(rng, {0, 0}, 5, 10, 6 + k % 7));
        outline.ComputeBoundingBox(T);
        const TBoundingBox box = outline.BoundingBox;
        for (double d : {0.1, 0.7, 2.5}) {
            TOffsetPolygon out = outline.OffsetOutward(d, T);
            ASSERT_GT(out.Count, 0) << k << " " << d;
            out.ComputeBoundingBox(T);
            // The bound is tight because the outermost vertex is convex, and the arc about it
            // reaches exactly d further out.
            EXPECT_NEAR(out.BoundingBox.MinX, box.MinX - d, 1e-6) << k << " " << d << "\n" << Describe(out);
            EXPECT_NEAR(out.BoundingBox.MaxX, box.MaxX + d, 1e-6) << k << " " << d;
            EXPECT_NEAR(out.BoundingBox.MinY, box.MinY - d, 1e-6) << k << " " << d;
            EXPECT_NEAR(out.BoundingBox.MaxY, box.MaxY + d, 1e-6) << k << " " << d;
        }
        TOffsetPolygon in = outline.OffsetInward(0.3, T);
        ASSERT_GT(in.Count, 0) << k << "\n" << Describe(outline);
        in.ComputeBoundingBox(T);
        // Only a lower bound holds here: a sharp tip recedes by more than the distance, since its
        // two moved sides meet further in.
        EXPECT_GE(in.BoundingBox.MinX, box.MinX + 0.3 - 1e-6) << k;
        EXPECT_LE(in.BoundingBox.MaxY, box.MaxY - 0.3 + 1e-6) << k;
    }
}

TEST(Offsetting, InwardOffsetSwallowingAShortEdge)
{
    // The moved chamfer lies wholly within the distance of the bottom side and is the lowest raw
    // point; the walk must start on the result instead.
    TPolygon p = MakePolygon({{0, 0}, {9.8, 0}, {10, 0.2}, {10, 10}, {0, 10}});
    Prepare(p);
    TOffsetPolygon outline(p);
    TOffsetPolygon in = outline.OffsetInward(1, T);
    // The chamfer lies on x - y = 9.8 and moves to about 8.39. The moved bottom and right sides
    // already meet at (9, 1), where x - y = 8, so the chamfer touches nothing of the result.
    ASSERT_EQ(in.Count, 4) << Describe(in);
    in.ComputeBoundingBox(T);
    EXPECT_NEAR(in.BoundingBox.MinX, 1, 1e-9);
    EXPECT_NEAR(in.BoundingBox.MinY, 1, 1e-9);
    EXPECT_NEAR(in.BoundingBox.MaxX, 9, 1e-9);
    EXPECT_NEAR(in.BoundingBox.MaxY, 9, 1e-9);
}

TEST(Offsetting, SlightAndStraightCornersGetNoArc)
{
    // A turn of about 0.57 degrees: its join arc becomes its chord.
    TPolygon slight = MakePolygon({{0, 0}, {5, 0}, {10, 0.05}, {10, 10}, {0, 10}});
    Prepare(slight);
    TOffsetPolygon a(slight);
    const TOffsetPolygon out = a.OffsetOutward(1, T);
    // Five moved sides and five joins; the join at (5, 0) still counts as an edge but is straight.
    EXPECT_EQ(out.Count, 10) << Describe(out);
    for (int32_t i = 0; i < out.Count; ++i) {
        const TPolygonEdge& e = out.Edges[i];
        EXPECT_FALSE(e.IsArc && std::fabs(e.Centre.X - 5) < 1e-9 && std::fabs(e.Centre.Y) < 1e-9);
    }
    // Running straight on through a vertex: the vertex disappears.
    TPolygon straight = MakePolygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
    Prepare(straight);
    TOffsetPolygon b(straight);
    // Four sides and four arcs remain, since the two collinear edges merge into one.
    EXPECT_EQ(b.OffsetOutward(1, T).Count, 8);
}
