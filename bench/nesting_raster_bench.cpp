// Rasterising 200 parts with arcs and placing them greedily on a sheet, at band heights 1, 0.5
// and 0.25. The counters report the rows built and the parts placed, so the growth of the time
// with the resolution can be read off directly.

#include "nesting/geometry/grid.h"
#include "nesting/geometry/rasterize.h"
#include "nesting/geometry/records.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

using namespace plazor;

constexpr double BenchPrecision = 1e-6;
constexpr double Resolutions[] = {1.0, 0.5, 0.25};

// 200 star-shaped parts of 8 to 16 vertices, about half of their edges arcs, box at the origin.
std::vector<TPolygon> MakeParts()
{
    // The fixed seed gives the same sequence of draws on each run, so timings at different
    // resolutions are taken on the same parts.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<TPolygon> parts;
    for (int k = 0; k < 200; ++k) {
        const int n = 8 + k % 9;
        const double size = 5.0 + 15.0 * unit(rng);
        TPolygon p(n);
        for (int i = 0; i < n; ++i) {
            // The jitter is at most 0.2 of a step either way, so neighbouring vertices stay at
            // least 0.6 of a step apart and keep their order around the origin. With n = 8 the
            // step is 45 degrees and the smallest gap 27.
            const double a = 2.0 * std::numbers::pi * (i + 0.4 * (unit(rng) - 0.5)) / n;
            const double r = size * (0.7 + 0.3 * unit(rng));
            p.Vertices[static_cast<size_t>(i)] = TPolygonVertex(r * std::cos(a), r * std::sin(a));
        }
        // For odd n the last pass wraps to vertex 0: n = 9 makes edges 0, 2, 4, 6 and 8 arcs, so
        // edges 8 and 0 are neighbouring arcs.
        for (int i = 0; i < n; i += 2) {
            const TPolygonVertex& a = p.Vertices[static_cast<size_t>(i)];
            const TPolygonVertex& b = p.Vertices[static_cast<size_t>((i + 1) % n)];
            TPolygonEdge& e = p.Edges[static_cast<size_t>(i)];
            e.IsArc = 1;
            e.Direction = 0;
            // The centre is the chord's midpoint plus the chord turned a quarter left, which keeps
            // it equally far from both ends. For a = (0, 0) and b = (2, 0) it is (1, 2).
            e.Centre = {(a.X + b.X) / 2 - (b.Y - a.Y), (a.Y + b.Y) / 2 + (b.X - a.X)};
        }
        p.PrepareArcs(BenchPrecision);
        p.ComputeBoundingBox(BenchPrecision);
        // The first box supplies the offset; the second is taken after the move, and ScaleFor
        // reads its size.
        p.Translate(-p.BoundingBox.MinX, -p.BoundingBox.MinY);
        p.ComputeBoundingBox(BenchPrecision);
        parts.push_back(p);
    }
    return parts;
}

const std::vector<TPolygon>& Parts()
{
    static const std::vector<TPolygon> parts = MakeParts();
    return parts;
}

double ScaleFor(const std::vector<TPolygon>& parts)
{
    double widest = 0.0;
    for (const TPolygon& p : parts)
        widest = std::max(widest, std::max(p.BoundingBox.Width, p.BoundingBox.Height));
    // The longest box side maps to 1e8, so a side of 40 gives 2.5e6.
    return 1e8 / widest;
}

std::vector<TGrid> RasterizeAll(const std::vector<TPolygon>& parts, double resolution, double scale)
{
    std::vector<TGrid> grids(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        RasterizeShape(grids[i], &parts[i], nullptr, 0, nullptr, 0, resolution, BenchPrecision, RasterPartMode, scale);
    return grids;
}

void BM_RasterizeParts(benchmark::State& state)
{
    const double resolution = Resolutions[state.range(0)];
    const auto& parts = Parts();
    const double scale = ScaleFor(parts);
    int64_t rows = 0;
    for (auto _ : state) {
        std::vector<TGrid> grids = RasterizeAll(parts, resolution, scale);
        // Restarting the sum makes the counter report one pass, not the total over all iterations.
        rows = 0;
        for (const TGrid& g : grids)
            rows += g.RowCount;
        benchmark::DoNotOptimize(grids.data());
    }
    state.counters["resolution"] = resolution;
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PlaceParts(benchmark::State& state)
{
    const double resolution = Resolutions[state.range(0)];
    const auto& parts = Parts();
    const double scale = ScaleFor(parts);
    // Rasterising happens before the timed loop, so only copying the sheet and placing are
    // measured.
    std::vector<TGrid> grids = RasterizeAll(parts, resolution, scale);
    const TPolygon sheetOutline(TPolygonVertex(0, 0), TPolygonVertex(400, 0), TPolygonVertex(400, 250),
                                TPolygonVertex(0, 250));
    TGrid sheet;
    RasterizeShape(sheet, &sheetOutline, nullptr, 0, nullptr, 0, resolution, BenchPrecision, RasterSheetMode, scale);
    int placed = 0;
    for (auto _ : state) {
        TGrid working(sheet);
        placed = 0;
        for (TGrid& piece : grids) {
            // The pieces outlive an iteration, so positions cached in the previous pass are
            // cleared before searching a fresh sheet.
            piece.CachedColumn = -1;
            piece.CachedRow = -1;
            // A sheet of 250 rows and a piece of 20 give 230; a negative result means the piece is
            // too tall, and the search is skipped.
            int32_t column = 0, row = 0, highest = working.RowCount - piece.RowCount;
            if (highest >= 0 && TGrid::FindFreePosition(working, piece, column, row, highest)) {
                TGrid::StampGrid(working, piece, column, row);
                ++placed;
            }
        }
        benchmark::DoNotOptimize(working.Rows.data());
    }
    state.counters["resolution"] = resolution;
    state.counters["placed"] = placed;
}

} // namespace

// Both ends of the range are included, so the arguments 0, 1 and 2 must remain valid indices into
// Resolutions.
BENCHMARK(BM_RasterizeParts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceParts)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
