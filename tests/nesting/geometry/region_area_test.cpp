#include "nesting/geometry/region_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plazor {
namespace region_area_test {

TRing Box(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Areas worked out by hand, or by clipping convex outlines one against the other (the two
// triangles): covers that overlap, that reach out of the outline, that cross it between
// vertices, and an outline with a notch.
TEST(RegionArea, UnionOfCoversInsideAnOutline)
{
    struct Case {
        const char* name;
        TRing outline;
        std::vector<TRing> covers;
        double area;
    };
    const TRing square = Box(0, 0, 10, 10);
    const TRing ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    const TRing up{{1, 1}, {9, 1}, {5, 9}};
    const TRing down{{5, 0}, {9, 8}, {1, 8}};
    const std::vector<Case> cases{
        {"two overlapping squares", square, {Box(2, 2, 6, 6), Box(4, 4, 8, 8)}, 28.0},
        {"the same square twice", square, {Box(2, 2, 6, 6), Box(2, 2, 6, 6)}, 16.0},
        {"a square reaching out", square, {Box(-5, -5, 5, 5)}, 25.0},
        {"a cover outside", square, {Box(11, 0, 15, 5)}, 0.0},
        {"a cover over the notch of an L", ell, {Box(3, 3, 12, 12)}, 13.0},
        {"a diamond across a corner", square, {{{-2, 0}, {0, -2}, {2, 0}, {0, 2}}}, 2.0},
        {"two crossing triangles", square, {up, down}, 44.75},
        {"two crossing triangles cut by the outline", Box(0, 0, 10, 7), {up, down}, 36.75},
        {"a cover with a clockwise outline", square, {{{2, 2}, {2, 6}, {6, 6}, {6, 2}}}, 16.0},
    };
    for (const Case& c : cases) {
        std::vector<const TRing*> covers;
        for (const TRing& ring : c.covers)
            covers.push_back(&ring);
        EXPECT_NEAR(UnionAreaInside(c.outline, covers), c.area, 1e-9) << c.name;
    }
}

TEST(RegionArea, FlattenedArcsFollowTheCircle)
{
    // Half a circle lies inside the square; the polyline of steps of a degree is inscribed and
    // misses about 5e-5 of the area.
    TCircle circle;
    circle.Centre = TPoint2D(0, 5);
    circle.Radius = 2;
    const TRing ring = FlattenCircle(circle, 1.0);
    EXPECT_EQ(ring.size(), 360u);
    const double half = 2 * 3.14159265358979323846;
    EXPECT_NEAR(UnionAreaInside(Box(0, 0, 10, 10), {&ring}), half, half * 1e-4);
    EXPECT_NEAR(RingArea(ring), 2 * half, 2 * half * 1e-4);

    // A square with one clockwise arc bulging outward on its right edge: the square and half a disc.
    TPolygon outline(4);
    const double xs[] = {0, 4, 4, 0};
    const double ys[] = {0, 0, 4, 4};
    for (int i = 0; i < 4; ++i)
        outline.Vertices[static_cast<size_t>(i)] = TPolygonVertex(xs[i], ys[i]);
    outline.Edges[1].IsArc = 1;
    outline.Edges[1].Direction = 0;
    outline.Edges[1].Centre = TPoint2D(4, 2);
    const double expected = 16 + 2 * 3.14159265358979323846;
    EXPECT_NEAR(RingArea(FlattenPolygon(outline, 1.0)), expected, expected * 1e-4);
}

} // namespace region_area_test
} // namespace plazor
