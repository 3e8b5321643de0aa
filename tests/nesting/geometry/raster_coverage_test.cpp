// Independent check of the rasteriser: random outlines with arcs and holes are sampled densely along
// their true boundary, and every sample must lie in an occupied run of its band.

#include "geometry_fixtures.h"

#include "nesting/geometry/rasterize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace plazor;
using namespace plazor::testing;

namespace {

// Handed to the rasteriser and to the bounding boxes only; Covered has slack values of its own.
constexpr double Tol = 1e-6;

// Returns count points at equal angles on the rim and then, as the last element, the centre. The
// callers rely on that order: the part test cuts the last element off, the sheet test keeps it.
std::vector<TPoint2D> SampleCircle(const TCircle& c, int count)
{
    std::vector<TPoint2D> samples;
    for (int k = 0; k < count; ++k) {
        const double a = 2.0 * std::numbers::pi * k / count;
        samples.push_back({c.Centre.X + c.Radius * std::cos(a), c.Centre.Y + c.Radius * std::sin(a)});
    }
    samples.push_back(c.Centre);
    return samples;
}

// Whether the point lies in an occupied run (within half a column) of a band that contains it.
bool Covered(const TGrid& g, const TPoint2D& p, double resolution, double scale)
{
    const double q = p.Y / resolution;
    // The two indices differ only for a point within 1e-9 of a band line, where either
    // neighbouring band may hold it. With resolution 0.5, Y = 1.2 gives q = 2.4 and band 2 alone,
    // while Y = 1.0 gives q = 2 and bands 1 and 2.
    int32_t lo = static_cast<int32_t>(std::floor(q - 1e-9));
    int32_t hi = static_cast<int32_t>(std::floor(q + 1e-9));
    for (int32_t band = lo; band <= hi; ++band) {
        // A point on the bottom line Y = 0 yields band -1 as well as band 0, and one on a top line
        // yields RowCount, so both ends must be skipped before indexing.
        if (band < 0 || band >= g.RowCount)
            continue;
        const double x = p.X * scale;
        for (const TGridRun& run : g.Rows[static_cast<size_t>(band)].Runs)
            if (run.Start - 0.5 <= x && x <= run.End + 0.5)
                return true;
    }
    return false;
}

// Covered counts bands and columns from zero, so the outline's lower left corner has to lie there.
// The outline's box must be current on entry, and the holes take the same shift to keep their
// place in the part.
void MoveToOrigin(TPolygon& outline, std::vector<TTrueHole>& holes)
{
    const double dx = -outline.BoundingBox.MinX;
    const double dy = -outline.BoundingBox.MinY;
    outline.Translate(dx, dy);
    outline.ComputeBoundingBox(Tol);
    for (TTrueHole& h : holes) {
        h.Shape.Translate(dx, dy);
        h.Shape.ComputeBoundingBox(Tol);
    }
}

} // namespace

TEST(RasterCoverage, PartRasterIsNeverSmallerThanThePart)
{
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int shape = 0; shape < 40; ++shape) {
        TPolygon outline = RandomStar(rng, {0, 0}, 7, 10, 8 + shape % 5);
        std::vector<TTrueHole> holes;
        // Both holes are fillable, as the rasteriser would keep any other hole as material and its
        // rim would be covered trivially. The circle ends at x = -1.6 + 0.9 = -0.7 at most, clear
        // of the star around x = 1.7.
        holes.push_back(CircleHole(-1.6, 0, 0.2 + 0.7 * unit(rng), 1));
        holes.push_back(PolygonHole(RandomStar(rng, {1.7, 0}, 0.3, 1.0, 5), 1));
        MoveToOrigin(outline, holes);
        // Spreads the width over 1e8 columns, which still fits in 32 bits, so the half column
        // allowed in Covered is a tiny length. Needs the width that MoveToOrigin has just
        // recomputed.
        const double scale = 1e8 / outline.BoundingBox.Width;
        std::vector<TPoint2D> samples = SampleBoundary(outline, 200);
        for (const TTrueHole& h : holes) {
            const auto more = h.Shape.Polygon ? SampleBoundary(*h.Shape.Polygon, 100) : SampleCircle(*h.Shape.Circle, 400);
            // A circle's centre lies in the free inside of the hole and may rightly be uncovered,
            // so it is dropped.
            samples.insert(samples.end(), more.begin(), more.end() - (h.Shape.Circle ? 1 : 0));
        }
        for (double resolution : {1.0, 0.5, 0.37}) {
            TGrid g;
            RasterizeShape(g, &outline, nullptr, 0, holes.data(), 2, resolution, Tol, RasterPartMode, scale);
            int misses = 0;
            for (const TPoint2D& p : samples)
                if (!Covered(g, p, resolution, scale))
                    ++misses;
            EXPECT_EQ(misses, 0) << "shape " << shape << " resolution " << resolution;
        }
    }
}

TEST(RasterCoverage, EveryDefectIsBlockedInTheSheetRaster)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int sheetIndex = 0; sheetIndex < 10; ++sheetIndex) {
        TPolygon sheet = Rectangle(0, 0, 100, 60);
        std::vector<TTrueHole> holes;
        // One defect per 10 x 10 cell, some far smaller than a band.
        for (int cx = 0; cx < 10; ++cx)
            for (int cy = 0; cy < 6; ++cy) {
                if (unit(rng) < 0.4)
                    continue;
                // The centre strays at most 1 from the middle of its cell and a circle's radius
                // stays below 3.5, so a circle reaches less than 4.5 and remains inside its cell.
                // No neighbour's run can then hide a miss.
                const TPoint2D centre{cx * 10 + 5 + 2 * (unit(rng) - 0.5), cy * 10 + 5 + 2 * (unit(rng) - 0.5)};
                const double size = unit(rng) < 0.4 ? 0.05 + 0.2 * unit(rng) : 0.5 + 3.0 * unit(rng);
                if (unit(rng) < 0.5)
                    holes.push_back(CircleHole(centre.X, centre.Y, size, 0));
                else
                    holes.push_back(PolygonHole(RandomStar(rng, centre, size * 0.5, size, 5 + cx % 4), 0));
            }
        const double scale = 1e8 / 100.0;
        // The sheet's height of 60 is a whole number of bands for 1.0 and 0.5, but 60 / 0.37 is
        // about 162.2, so there the top edge cuts through a band.
        for (double resolution : {1.0, 0.5, 0.37}) {
            TGrid g;
            RasterizeShape(g, &sheet, nullptr, 0, holes.data(), static_cast<int32_t>(holes.size()), resolution, Tol,
                           RasterSheetMode, scale);
            int misses = 0;
            for (const TTrueHole& h : holes) {
                // Here the circle's centre stays among the samples, because the inside of a defect
                // must be blocked too.
                const auto samples =
                    h.Shape.Polygon ? SampleBoundary(*h.Shape.Polygon, 60) : SampleCircle(*h.Shape.Circle, 120);
                for (const TPoint2D& p : samples)
                    if (!Covered(g, p, resolution, scale))
                        ++misses;
            }
            EXPECT_EQ(misses, 0) << "sheet " << sheetIndex << " resolution " << resolution;
        }
    }
}
