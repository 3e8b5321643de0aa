/*
 * Checks how an outline or a circle is split into simple pieces, with point k as the start of
 * piece k. The caller passes either a polygon or a circle and null for the other. Polygon arcs are
 * cut where they pass straight above or below their centre, so that each arc piece stays on one
 * side of it.
 */
#include "geometry_fixtures.h"

#include "nesting/geometry/outline_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plazor;
using namespace plazor::testing;

namespace {

void ExpectPoint(const TOutlinePieces& d, int k, double x, double y)
{
    EXPECT_NEAR(d.Points[static_cast<size_t>(k)].X, x, 1e-12) << "point " << k;
    EXPECT_NEAR(d.Points[static_cast<size_t>(k)].Y, y, 1e-12) << "point " << k;
}

} // namespace

TEST(OutlineDecomposition, StraightEdgesStayAsTheyAre)
{
    const TPolygon p = Rectangle(0, 0, 3, 2);
    const TOutlinePieces d = DecomposeOutline(&p, nullptr, 1e-6);
    ASSERT_EQ(d.Count, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.Pieces[static_cast<size_t>(k)].IsArc, 0);
        ExpectPoint(d, k, p.Vertices[static_cast<size_t>(k)].X, p.Vertices[static_cast<size_t>(k)].Y);
    }
}

TEST(OutlineDecomposition, HalfCircleIsCutAtItsTop)
{
    TPolygon p = MakePolygon({{1, 0}, {-1, 0}});
    SetArc(p, 0, 0, 0, 0);
    const TOutlinePieces d = DecomposeOutline(&p, nullptr, 1e-6);
    // The cut at (0, 1) gives two quarter arcs, and the straight closing edge is the third piece.
    ASSERT_EQ(d.Count, 3);
    ExpectPoint(d, 0, 1, 0);
    ExpectPoint(d, 1, 0, 1);
    ExpectPoint(d, 2, -1, 0);
    EXPECT_EQ(d.Pieces[0].IsArc, 1);
    EXPECT_EQ(d.Pieces[1].IsArc, 1);
    EXPECT_EQ(d.Pieces[2].IsArc, 0);
    EXPECT_EQ(d.Pieces[1].EndPoint.X, -1);
    EXPECT_EQ(d.Pieces[0].StartAngle, 0.0); // angles stay unset
}

TEST(OutlineDecomposition, ArcOnOneSideOfItsCentre)
{
    TPolygon ccw = MakePolygon({{-1, 0.5}, {-1, -0.5}});
    SetArc(ccw, 0, 0, 0, 0);
    const TOutlinePieces one = DecomposeOutline(&ccw, nullptr, 1e-6);
    // From (-1, 0.5) counter-clockwise to (-1, -0.5) the arc stays left of its centre, so there is
    // nothing to cut.
    EXPECT_EQ(one.Count, 2); // the arc stays whole, plus the closing straight edge

    TPolygon cw = ccw;
    cw.Edges[0].Direction = 1;
    const TOutlinePieces three = DecomposeOutline(&cw, nullptr, 1e-6);
    // Clockwise, the same end points lead over the top and the bottom: two cuts, three arc pieces
    // and the closing edge.
    ASSERT_EQ(three.Count, 4);
    const double rho = std::sqrt(1.25);
    ExpectPoint(three, 1, 0, rho);
    ExpectPoint(three, 2, 0, -rho);
    EXPECT_NEAR(three.Pieces[0].Radius, rho, 1e-12);
    // The count may exceed the real number of pieces but must not fall below it.
    EXPECT_GE(CountOutlinePieces(cw, 1e-6), three.Count);
}

TEST(OutlineDecomposition, RadiusComesFromTheCentreAndStart)
{
    TPolygon p = MakePolygon({{3, 0}, {-3, 0}});
    SetArc(p, 0, 0, 0, 0);
    p.Edges[0].Radius = 99;
    const TOutlinePieces d = DecomposeOutline(&p, nullptr, 1e-6);
    // The stored radius of 99 is ignored in favour of the distance from (0, 0) to (3, 0).
    EXPECT_NEAR(d.Pieces[0].Radius, 3, 1e-12);
    ExpectPoint(d, 1, 0, 3);
}

TEST(OutlineDecomposition, CircleBecomesFourQuarters)
{
    TCircle c;
    c.Centre = {2, 2};
    c.Radius = 2;
    const TOutlinePieces d = DecomposeOutline(nullptr, &c, 1e-6);
    ASSERT_EQ(d.Count, 4);
    // The quarters start at the lowest point and go counter-clockwise.
    ExpectPoint(d, 0, 2, 0);
    ExpectPoint(d, 1, 4, 2);
    ExpectPoint(d, 2, 2, 4);
    ExpectPoint(d, 3, 0, 2);
    for (const TPolygonEdge& piece : d.Pieces) {
        EXPECT_EQ(piece.IsArc, 1);
        EXPECT_EQ(piece.Direction, 0);
        EXPECT_EQ(piece.Radius, 2);
    }
}
