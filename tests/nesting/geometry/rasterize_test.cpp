#include "geometry_fixtures.h"

#include "nesting/geometry/rasterize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace plazor;
using namespace plazor::testing;

namespace {

constexpr double P = 1e-6;
constexpr double S = 1000.0; // columns per unit

TGrid RasterPolygon(const TPolygon& p, double r, int mode, std::vector<TTrueHole> holes = {})
{
    TGrid g;
    RasterizeShape(g, &p, nullptr, 0, holes.data(), static_cast<int32_t>(holes.size()), r, P, mode, S);
    return g;
}

std::vector<TTrueHole> Holes(TTrueHole hole)
{
    std::vector<TTrueHole> holes;
    holes.push_back(std::move(hole));
    return holes;
}

} // namespace

TEST(Rasterize, RowCountFromHeightAndResolution)
{
    EXPECT_EQ(RasterPolygon(Rectangle(0, 0, 10, 10), 4, RasterPartMode).RowCount, 3);
    EXPECT_EQ(RasterPolygon(Rectangle(0, 0, 10, 8), 4, RasterPartMode).RowCount, 2);
    const TGrid flat = RasterPolygon(MakePolygon({{0, 0}, {10, 0}}), 4, RasterPartMode);
    EXPECT_EQ(flat.RowCount, 0);
}

TEST(Rasterize, RectanglePart)
{
    // Rasterising into a raster that holds a search position and other rows replaces all of it.
    TGrid g = RasterPolygon(Rectangle(0, 0, 20, 20), 1, RasterPartMode);
    g.CachedRow = 3;
    g.CachedColumn = 7;
    const TPolygon rectangle = Rectangle(0, 0, 10, 10);
    RasterizeShape(g, &rectangle, nullptr, 0, nullptr, 0, 4, P, RasterPartMode, S);
    ASSERT_EQ(g.RowCount, 3);
    EXPECT_EQ(g.Width, 10000);
    EXPECT_EQ(g.CachedRow, -1);
    EXPECT_EQ(g.CachedColumn, -1);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(RunsOf(g.Rows[i]), (Runs{{0, 10000}})) << i;
    ASSERT_EQ(g.Rows.size(), 4u); // the spare row above the outline
    EXPECT_TRUE(g.Rows[3].Runs.empty());
    ASSERT_EQ(g.ProbeCount, 4);
    EXPECT_EQ(g.Probes[2].Row, 2);
    EXPECT_EQ(g.Probes[2].Column, 10000);
}

TEST(Rasterize, RectangleSheet)
{
    const TGrid exact = RasterPolygon(Rectangle(0, 0, 10, 8), 4, RasterSheetMode);
    ASSERT_EQ(exact.RowCount, 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(RunsOf(exact.Rows[i]), (Runs{{0, 0}, {10000, 10000}})) << i;
    // Vertices on band lines belong to the band below them.
    EXPECT_EQ(exact.Probes[0].Row, 0);
    EXPECT_EQ(exact.Probes[2].Row, 1);

    const TGrid cut = RasterPolygon(Rectangle(0, 0, 10, 10), 4, RasterSheetMode);
    ASSERT_EQ(cut.RowCount, 3);
    EXPECT_EQ(RunsOf(cut.Rows[1]), (Runs{{0, 0}, {10000, 10000}}));
    EXPECT_EQ(RunsOf(cut.Rows[2]), (Runs{{0, 10000}})); // the top edge runs through this band
}

TEST(Rasterize, CrossingRecordsAtVerticesOnTheLine)
{
    // A vertex on the line that the outline passes through gives one record there.
    TPolygon triangle = MakePolygon({{0, 0}, {10, 4}, {0, 8}});
    TOutlinePieces d = DecomposeOutline(&triangle, nullptr, P);
    std::vector<TLineCrossing> records;
    CollectLineCrossings(d, {0, 4, 8}, records, P);
    ASSERT_EQ(records.size(), 2u);
    int atVertex = 0;
    for (const TLineCrossing& r : records)
        if (r.Key == 10) {
            ++atVertex;
            EXPECT_TRUE(r.HasUpper && r.HasLower);
        }
    EXPECT_EQ(atVertex, 1);

    // A horizontal edge on the line gives a record at each of its ends.
    TPolygon l = MakePolygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 8}, {0, 8}});
    d = DecomposeOutline(&l, nullptr, P);
    records.clear();
    CollectLineCrossings(d, {0, 4, 8}, records, P);
    ASSERT_EQ(records.size(), 3u);
    l.ComputeBoundingBox(P);
    const TGrid g = RasterPolygon(l, 4, RasterPartMode);
    EXPECT_EQ(RunsOf(g.Rows[0]), (Runs{{0, 10000}}));
    EXPECT_EQ(RunsOf(g.Rows[1]), (Runs{{0, 4000}}));

    // A peak touching the line from below adds nothing above it.
    TPolygon peak = MakePolygon({{0, 0}, {10, 0}, {5, 4}});
    d = DecomposeOutline(&peak, nullptr, P);
    records.clear();
    CollectLineCrossings(d, {0, 4, 8}, records, P);
    ASSERT_FALSE(records.empty());
    for (const TLineCrossing& r : records)
        EXPECT_FALSE(r.HasUpper);
}

TEST(Rasterize, FillableHoles)
{
    const TPolygon part = Rectangle(0, 0, 10, 8);
    const TGrid onLines = RasterPolygon(part, 2, RasterPartMode, Holes(PolygonHole(Rectangle(3, 2, 7, 6), 1)));
    ASSERT_EQ(onLines.RowCount, 4);
    EXPECT_EQ(RunsOf(onLines.Rows[0]), (Runs{{0, 10000}}));
    EXPECT_EQ(RunsOf(onLines.Rows[1]), (Runs{{0, 3000}, {7000, 10000}}));
    EXPECT_EQ(RunsOf(onLines.Rows[2]), (Runs{{0, 3000}, {7000, 10000}}));
    EXPECT_EQ(RunsOf(onLines.Rows[3]), (Runs{{0, 10000}}));

    const TGrid midBand = RasterPolygon(part, 2, RasterPartMode, Holes(PolygonHole(Rectangle(3, 3, 7, 6), 1)));
    EXPECT_EQ(RunsOf(midBand.Rows[1]), (Runs{{0, 10000}}));
    EXPECT_EQ(RunsOf(midBand.Rows[2]), (Runs{{0, 3000}, {7000, 10000}}));

    const TGrid notFillable = RasterPolygon(part, 2, RasterPartMode, Holes(PolygonHole(Rectangle(3, 2, 7, 6), 0)));
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(RunsOf(notFillable.Rows[i]), (Runs{{0, 10000}}));

    // A part hole smaller than a band stays material.
    const TGrid tiny = RasterPolygon(part, 4, RasterPartMode, Holes(CircleHole(5, 2, 0.5, 1)));
    EXPECT_EQ(RunsOf(tiny.Rows[0]), (Runs{{0, 10000}}));
}

TEST(Rasterize, SheetDefectInsideOneBandIsBlocked)
{
    const TGrid sheet = RasterPolygon(Rectangle(0, 0, 10, 8), 4, RasterSheetMode, Holes(CircleHole(5, 2, 0.5, 0)));
    EXPECT_EQ(RunsOf(sheet.Rows[0]), (Runs{{0, 0}, {4500, 5500}, {10000, 10000}}));
    EXPECT_EQ(RunsOf(sheet.Rows[1]), (Runs{{0, 0}, {10000, 10000}}));
    // A defect crossing a band line blocks both bands it reaches.
    const TGrid crossing = RasterPolygon(Rectangle(0, 0, 10, 8), 4, RasterSheetMode, Holes(CircleHole(5, 4, 1, 0)));
    EXPECT_EQ(RunsOf(crossing.Rows[0]), (Runs{{0, 0}, {4000, 6000}, {10000, 10000}}));
    EXPECT_EQ(RunsOf(crossing.Rows[1]), (Runs{{0, 0}, {4000, 6000}, {10000, 10000}}));
}

TEST(Rasterize, SheetBlocksTheUnionOfOutsideAndDefects)
{
    // Two defects overlapping between x = 4 and 6: their common part stays blocked.
    std::vector<TTrueHole> defects;
    defects.push_back(PolygonHole(Rectangle(2, 2, 6, 6), 0));
    defects.push_back(PolygonHole(Rectangle(4, 2, 8, 6), 0));
    const TGrid overlapping = RasterPolygon(Rectangle(0, 0, 10, 8), 2, RasterSheetMode, std::move(defects));
    for (int32_t i : {1, 2})
        EXPECT_EQ(RunsOf(overlapping.Rows[i]), (Runs{{0, 0}, {2000, 8000}, {10000, 10000}})) << i;
    // An L-shaped sheet with a notch above y = 4 right of x = 5 and a defect reaching into the
    // notch: the notch stays blocked.
    TPolygon ell = MakePolygon({{0, 0}, {10, 0}, {10, 4}, {5, 4}, {5, 8}, {0, 8}});
    Prepare(ell);
    const TGrid notched = RasterPolygon(ell, 2, RasterSheetMode, Holes(PolygonHole(Rectangle(4, 2, 8, 6), 0)));
    EXPECT_EQ(RunsOf(notched.Rows[1]), (Runs{{0, 0}, {4000, 8000}, {10000, 10000}}));
    EXPECT_EQ(RunsOf(notched.Rows[2]), (Runs{{0, 0}, {4000, 10000}}));
}

TEST(Rasterize, ArcBulgingInsideABandIsCovered)
{
    // The right side is an arc from (10, 0) to (10, 8) about (6, 4): its rightmost point (6 + sqrt 32, 4)
    // lies in the middle of the only band.
    TPolygon p = MakePolygon({{0, 0}, {10, 0}, {10, 8}, {0, 8}});
    SetArc(p, 1, 6, 4, 0);
    Prepare(p);
    const TGrid part = RasterPolygon(p, 8, RasterPartMode);
    ASSERT_EQ(part.RowCount, 1);
    const int32_t rightmost = GridColumn(6 + std::sqrt(32.0), S);
    EXPECT_EQ(RunsOf(part.Rows[0]), (Runs{{0, rightmost}}));
    EXPECT_EQ(part.Width, static_cast<int32_t>(std::trunc(S * (6 + std::sqrt(32.0)))));
}

TEST(Rasterize, CircleProbesAndRows)
{
    TCircle c;
    c.Centre = {2, 2};
    c.Radius = 2;
    c.ComputeBoundingBox();
    TGrid g;
    RasterizeShape(g, nullptr, &c, 1, nullptr, 0, 1, P, RasterPartMode, S);
    ASSERT_EQ(g.RowCount, 4);
    ASSERT_EQ(g.ProbeCount, 4);
    EXPECT_EQ(g.Probes[0].Row, 0);
    EXPECT_EQ(g.Probes[0].Column, 2000);
    EXPECT_EQ(g.Probes[1].Row, 1); // 2 / 1 lies on a line: the band below
    EXPECT_EQ(g.Probes[2].Column, 4000);
    EXPECT_EQ(g.Probes[3].Row, 3);
    // Rows 1 and 2 reach the circle's full width at its middle.
    EXPECT_EQ(RunsOf(g.Rows[1]), (Runs{{0, 4000}}));
    EXPECT_EQ(RunsOf(g.Rows[2]), (Runs{{0, 4000}}));
    // Run ends are rounded outward, never into the outline.
    const auto left = static_cast<int32_t>(std::floor((2 - std::sqrt(3.0)) * S));
    const auto right = static_cast<int32_t>(std::ceil((2 + std::sqrt(3.0)) * S));
    EXPECT_EQ(RunsOf(g.Rows[0]), (Runs{{left, right}}));
}

TEST(Rasterize, OverhangReachingPastAFingerKeepsItsFullWidth)
{
    // Two fingers rise through the line y = 1; the right one turns left above the tip of the left one
    // and reaches to x = 0, beyond the left finger's side at x = 1. Within band 1 the material spans
    // x = 0 to 7, although the chains leaving the line at x = 1 and x = 2 only span 1 to 2.
    TPolygon hook = MakePolygon({{1, 0}, {7, 0}, {7, 1.8}, {0, 1.8}, {0, 1.5}, {6, 1.5}, {6, 0.5}, {2, 0.5},
                                 {2, 1.3}, {1, 1.3}});
    Prepare(hook);
    const TGrid part = RasterPolygon(hook, 1, RasterPartMode);
    ASSERT_EQ(part.RowCount, 2);
    EXPECT_EQ(RunsOf(part.Rows[1]), (Runs{{0, 7000}}));

    // The same outline as a defect of a sheet blocks its overhang as well.
    TPolygon defect = hook;
    defect.Translate(10, 1);
    defect.ComputeBoundingBox(P);
    const TGrid sheet = RasterPolygon(Rectangle(0, 0, 30, 4), 1, RasterSheetMode, Holes(PolygonHole(defect, 0)));
    ASSERT_EQ(sheet.RowCount, 4);
    EXPECT_EQ(RunsOf(sheet.Rows[2]), (Runs{{0, 0}, {10000, 17000}, {30000, 30000}}));
}
