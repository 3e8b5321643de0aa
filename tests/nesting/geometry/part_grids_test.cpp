/*
 * Checks how parts and stock sheets are turned into rasters and which of them share one. A source
 * only points at its outlines, and the build step writes grid indices back into it while filling
 * the common grid sets. Sharing depends on the equal-to-previous flag, so only neighbours in the
 * list can share. The remaining tests cover mirroring, the starting corner and direction, and
 * circular parts.
 */
#include "geometry_fixtures.h"

#include "nesting/geometry/part_grids.h"
#include "nesting/geometry/rasterize.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plazor;
using namespace plazor::testing;

namespace {

constexpr double Res = 1.0;
constexpr double Prec = 1e-6;
constexpr double Scale = 100.0;

// An L outline whose four orientations differ; orientation j is the outline turned by j * 90 degrees.
struct PartData {
    std::vector<TPolygon> plain;
    std::vector<TOffsetPolygon> inflated;
};

// Builds the four turned outlines, each moved so that its box starts at the origin, along with an
// inflated copy of each.
PartData LPart(double size)
{
    PartData data;
    for (int j = 0; j < 4; ++j) {
        TPolygon p = MakePolygon({{0, 0}, {size, 0}, {size, 1}, {1, 1}, {1, 3}, {0, 3}});
        p.Rotate({0, 0}, 90.0 * j);
        // Turning about (0, 0) moves the outline off the origin, so the box has to be taken after
        // the rotation and before the shift.
        p.ComputeBoundingBox(Prec);
        p.Translate(-p.BoundingBox.MinX, -p.BoundingBox.MinY);
        Prepare(p, Prec);
        data.plain.push_back(p);
        TOffsetPolygon inflated(p);
        inflated.Inflate(0.5, Prec);
        inflated.ComputeBoundingBox(Prec);
        // Inflating by 0.5 pushes the lower left of the box to about (-0.5, -0.5), so the copy
        // needs a shift of its own.
        inflated.Translate(-inflated.BoundingBox.MinX, -inflated.BoundingBox.MinY);
        inflated.ComputeBoundingBox(Prec);
        data.inflated.push_back(inflated);
    }
    return data;
}

TPartGridSource Source(const PartData& data, bool equalToPrevious, int allowFaceRotation)
{
    TPartGridSource s;
    s.EqualToPrevious = equalToPrevious;
    s.OrientationCount = static_cast<int32_t>(data.plain.size());
    s.AllowFaceRotation = allowFaceRotation;
    // These are plain pointers into the vectors of data, which must outlive the source and must
    // not be resized while it is in use.
    s.PlainOutlines = data.plain.data();
    s.InflatedOutlines = data.inflated.data();
    return s;
}

bool SameRuns(const TGrid& a, const TGrid& b)
{
    // Comparing the row counts first keeps the loop below within both grids.
    if (a.RowCount != b.RowCount || a.Width != b.Width || a.ProbeCount != b.ProbeCount)
        return false;
    for (int32_t i = 0; i < a.RowCount; ++i)
        if (RunsOf(a.Rows[static_cast<size_t>(i)]) != RunsOf(b.Rows[static_cast<size_t>(i)]))
            return false;
    return true;
}

} // namespace

TEST(PartGrids, EqualConsecutivePartsShareRasters)
{
    const PartData l = LPart(4);
    std::vector<TPartGridSource> parts = {Source(l, false, 1), Source(l, true, 1), Source(l, true, 1)};
    TPartGridSets sets;
    BuildPartGrids(parts, Res, Prec, Scale, 0, 0, 0, sets);
    // Four orientations, each with a mirrored twin, make eight rasters. All three parts use the
    // same eight, so they form one group.
    EXPECT_EQ(sets.GridCount, 8);
    EXPECT_EQ(sets.GroupCount, 1);
    EXPECT_EQ(sets.Inflated.size(), 8u);
    EXPECT_FALSE(sets.HasPlain);
    EXPECT_TRUE(sets.Plain.empty());
    for (const TPartGridSource& part : parts) {
        ASSERT_EQ(part.Orientations.size(), 8u);
        for (int32_t k = 0; k < 8; ++k) {
            // Each rotation is followed directly by its mirror: index 5 is rotation 2, mirrored.
            EXPECT_EQ(part.Orientations[static_cast<size_t>(k)].RotationIndex, k / 2);
            EXPECT_EQ(part.Orientations[static_cast<size_t>(k)].GridIndex, k);
            EXPECT_EQ(part.Orientations[static_cast<size_t>(k)].Mirrored, k % 2);
        }
    }
    for (const TGrid& g : sets.Inflated) {
        EXPECT_EQ(g.CachedRow, -1);
        EXPECT_GT(g.RowCount, 0);
    }
}

TEST(PartGrids, SeparatedEqualPartsGetTheirOwnRasters)
{
    const PartData a = LPart(4);
    const PartData b = LPart(6);
    std::vector<TPartGridSource> parts = {Source(a, false, 0), Source(b, false, 0), Source(a, false, 0)};
    TPartGridSets sets;
    BuildPartGrids(parts, Res, Prec, Scale, 0, 0, 1, sets);
    // Without face rotation there are no mirrored twins, so three parts with four orientations
    // give 12. The third part repeats the first but does not follow it, so it gets its own rasters
    // from index 8.
    EXPECT_EQ(sets.GridCount, 12);
    EXPECT_EQ(sets.GroupCount, 3);
    ASSERT_TRUE(sets.HasPlain);
    // Plain and inflated rasters share their indices, so one grid index serves both arrays.
    EXPECT_EQ(sets.Plain.size(), sets.Inflated.size());
    EXPECT_EQ(parts[2].Orientations[0].GridIndex, 8);
    EXPECT_TRUE(SameRuns(sets.Inflated[0], sets.Inflated[8]));
    // The plain raster is that of the outline without the cutter allowance.
    TGrid plain;
    RasterizeShape(plain, &a.plain[1], nullptr, 0, nullptr, 0, Res, Prec, RasterPartMode, Scale);
    EXPECT_TRUE(SameRuns(sets.Plain[1], plain));
    EXPECT_GT(sets.Inflated[1].Width, sets.Plain[1].Width);
}

TEST(PartGrids, StartingCornerTable)
{
    const PartData l = LPart(4);
    TGrid fresh;
    RasterizeShape(fresh, &l.inflated[0], nullptr, 0, nullptr, 0, Res, Prec, RasterPartMode, Scale);
    TGrid mirroredX, mirroredY, turned;
    mirroredX.AssignMirroredX(fresh);
    mirroredY.AssignMirroredY(fresh);
    turned.AssignRotated180(fresh);
    // Rows are starting corners and columns are directions. Direction 1 at a corner gives the same
    // raster as direction 0 at the next corner, wrapping from the last to the first.
    const TGrid* expected[4][2] = {{&fresh, &mirroredX}, {&mirroredX, &turned}, {&turned, &mirroredY}, {&mirroredY, &fresh}};
    for (int corner = 0; corner < 4; ++corner)
        for (int direction = 0; direction < 2; ++direction) {
            std::vector<TPartGridSource> parts = {Source(l, false, 1)};
            TPartGridSets sets;
            BuildPartGrids(parts, Res, Prec, Scale, corner, direction, 0, sets);
            EXPECT_TRUE(SameRuns(sets.Inflated[0], *expected[corner][direction])) << corner << " " << direction;
            TGrid mirror;
            // The axis of the mirrored twin depends on the direction, not on the corner.
            if (direction == 0)
                mirror.AssignMirroredX(sets.Inflated[0]);
            else
                mirror.AssignMirroredY(sets.Inflated[0]);
            EXPECT_TRUE(SameRuns(sets.Inflated[1], mirror)) << corner << " " << direction;
        }
    // The three transforms really differ for this outline.
    EXPECT_FALSE(SameRuns(fresh, turned));
    EXPECT_FALSE(SameRuns(mirroredX, mirroredY));
}

TEST(PartGrids, CirclePartsUseTheirCircleInEveryOrientation)
{
    TCircle plain;
    plain.Centre = {2, 2};
    plain.Radius = 2;
    plain.ComputeBoundingBox();
    TCircle inflated = plain;
    inflated.Inflate(0.5);
    // The radius is now 2.5, so the centre moves to (2.5, 2.5) to keep the box starting at the
    // origin.
    inflated.Centre = {2.5, 2.5};
    inflated.ComputeBoundingBox();
    TPartGridSource part;
    part.Type = 1;
    part.OrientationCount = 1;
    part.PlainCircle = &plain;
    part.InflatedCircle = &inflated;
    std::vector<TPartGridSource> parts = {part};
    TPartGridSets sets;
    BuildPartGrids(parts, Res, Prec, Scale, 0, 0, 1, sets);
    ASSERT_EQ(sets.GridCount, 1);
    // Widths are in scaled units: the diameter of 4 times 100, and below it 5 times 100.
    EXPECT_EQ(sets.Plain[0].Width, 400);
    EXPECT_EQ(sets.Inflated[0].Width, 500);
    EXPECT_EQ(sets.Inflated[0].ProbeCount, 4);
}

TEST(StockGrids, EqualConsecutiveSheetsShareARaster)
{
    const TPolygon a = Rectangle(0, 0, 100, 50);
    const TPolygon b = Rectangle(0, 0, 80, 50);
    // The source keeps the address of the outline, so the caller's polygon must live as long as
    // the source.
    auto sheet = [](const TPolygon& outline, bool equal) {
        TStockGridSource s;
        s.Outline = &outline;
        s.EqualToPrevious = equal;
        return s;
    };
    std::vector<TStockGridSource> sheets = {sheet(a, false), sheet(a, true), sheet(b, false), sheet(a, false)};
    TGridArray grids;
    // The return value is the number of rasters built. The last sheet equals the first two but
    // comes after a different one, so it gets a third raster.
    EXPECT_EQ(BuildStockGrids(sheets, Res, Prec, Scale, grids), 3);
    ASSERT_EQ(grids.size(), 3u);
    EXPECT_EQ(sheets[0].GridIndex, 0);
    EXPECT_EQ(sheets[1].GridIndex, 0);
    EXPECT_EQ(sheets[2].GridIndex, 1);
    EXPECT_EQ(sheets[3].GridIndex, 2);
    // The row holds its two boundary crossings, at 0 and at 80 * 100 = 8000, not the filled span
    // between them.
    EXPECT_EQ(RunsOf(grids[1].Rows[0]), (Runs{{0, 0}, {8000, 8000}}));
    FreeGridArray(grids);
    EXPECT_TRUE(grids.empty());
}
