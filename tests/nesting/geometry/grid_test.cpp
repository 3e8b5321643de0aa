#include "geometry_fixtures.h"

#include "nesting/geometry/grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

using namespace plazor;
using namespace plazor::testing;

namespace {

TGridLine Line(const Runs& runs)
{
    TGridLine line;
    for (const auto& [s, e] : runs)
        line.AppendRun(s, e);
    return line;
}

// A raster of the given rows (all with the same runs) and width, with probes.
TGrid Grid(int32_t rows, const Runs& runs, int32_t width, std::vector<TGridProbe> probes = {})
{
    TGrid g;
    g.RowCount = rows;
    g.Rows.assign(static_cast<size_t>(rows), Line(runs));
    g.Width = width;
    g.Probes = std::move(probes);
    g.ProbeCount = static_cast<int32_t>(g.Probes.size());
    return g;
}

} // namespace

TEST(GridLine, MergeJoinsTouchingRuns)
{
    TGridLine line = Line({{0, 5}, {5, 8}, {10, 12}});
    line.MergeRuns();
    EXPECT_EQ(RunsOf(line), (Runs{{0, 8}, {10, 12}}));
    TGridLine nested = Line({{0, 10}, {2, 3}, {9, 11}, {12, 12}});
    nested.MergeRuns();
    EXPECT_EQ(RunsOf(nested), (Runs{{0, 11}, {12, 12}}));
}

TEST(GridLine, InsertDeleteAndAdd)
{
    TGridLine line = Line({{10, 20}});
    line.InsertRun(0, {0, 2}, 1);
    line.InsertRun(5, {30, 31}, 0);
    line.InsertRun(2, {25, 26}, 0);
    EXPECT_EQ(RunsOf(line), (Runs{{1, 3}, {10, 20}, {25, 26}, {30, 31}}));
    line.DeleteRun(3);
    line.DeleteRun(7);
    EXPECT_EQ(RunsOf(line), (Runs{{1, 3}, {10, 20}, {25, 26}}));
    EXPECT_EQ(line.Tail()->End, 26);
    line.AddLine(Line({{0, 1}, {18, 24}, {40, 50}}), 2);
    EXPECT_EQ(RunsOf(line), (Runs{{1, 3}, {10, 26}, {42, 52}}));
    // Adding an empty row still merges what the row holds.
    TGridLine appended = Line({{0, 5}, {5, 8}, {10, 12}});
    appended.AddLine(TGridLine(), 3);
    EXPECT_EQ(RunsOf(appended), (Runs{{0, 8}, {10, 12}}));
    line.Clear();
    EXPECT_EQ(line.Count(), 0);
    EXPECT_EQ(line.Head(), nullptr);
}

TEST(Grid, CopiesResetTheCache)
{
    TGrid g = Grid(2, {{1, 2}}, 10, {{0, 1}});
    g.CachedColumn = 5;
    g.CachedRow = 1;
    TGrid copy;
    copy.Assign(g);
    EXPECT_EQ(copy.RowCount, 2);
    EXPECT_EQ(copy.ProbeCount, 1);
    EXPECT_EQ(copy.Width, 10);
    EXPECT_EQ(copy.CachedColumn, -1);
    EXPECT_EQ(copy.CachedRow, -1);
    g.Clear();
    EXPECT_EQ(g.RowCount, 0);
    EXPECT_EQ(g.Width, 10);
    EXPECT_EQ(g.CachedRow, 1);
}

TEST(Grid, TurnedAndMirroredCopies)
{
    TGrid g = Grid(4, {}, 10, {{0, 2}});
    g.Rows[0] = Line({{2, 3}, {5, 6}});
    TGrid turned;
    turned.AssignRotated180(g);
    EXPECT_EQ(RunsOf(turned.Rows[3]), (Runs{{4, 5}, {7, 8}}));
    EXPECT_TRUE(turned.Rows[0].Runs.empty());
    EXPECT_EQ(turned.Probes[0].Row, 3);
    EXPECT_EQ(turned.Probes[0].Column, 8);
    TGrid mirroredX;
    mirroredX.AssignMirroredX(g);
    EXPECT_EQ(RunsOf(mirroredX.Rows[0]), (Runs{{4, 5}, {7, 8}}));
    EXPECT_EQ(mirroredX.Probes[0].Row, 0);
    EXPECT_EQ(mirroredX.Probes[0].Column, 8);
    TGrid mirroredY;
    mirroredY.AssignMirroredY(g);
    EXPECT_EQ(RunsOf(mirroredY.Rows[3]), (Runs{{2, 3}, {5, 6}}));
    EXPECT_EQ(mirroredY.Probes[0].Row, 3);
    EXPECT_EQ(mirroredY.Probes[0].Column, 2);
}

TEST(Grid, MirroredCopiesOfAPartialRightColumnEndOneColumnFurther)
{
    // Width 10 truncated from 10.4: the mirrored runs lie 0.4 columns left of the mirrored outline
    // and end one column further right; mirroring once more gives the rows back exactly.
    TGrid g = Grid(2, {}, 10, {{0, 2}});
    g.RightColumnPartial = true;
    g.Rows[0] = Line({{0, 3}, {5, 6}, {8, 11}});
    g.Rows[1] = Line({{0, 11}});
    TGrid mirroredX;
    mirroredX.AssignMirroredX(g);
    EXPECT_EQ(RunsOf(mirroredX.Rows[0]), (Runs{{-1, 3}, {4, 6}, {7, 11}}));
    EXPECT_EQ(RunsOf(mirroredX.Rows[1]), (Runs{{-1, 11}}));
    EXPECT_EQ(mirroredX.Probes[0].Column, 8);
    TGrid back;
    back.AssignMirroredX(mirroredX);
    EXPECT_EQ(RunsOf(back.Rows[0]), RunsOf(g.Rows[0]));
    EXPECT_EQ(back.Probes[0].Column, 2);
    TGrid turned;
    turned.AssignRotated180(g);
    EXPECT_EQ(RunsOf(turned.Rows[1]), (Runs{{-1, 3}, {4, 6}, {7, 11}}));
    TGrid mirroredY;
    mirroredY.AssignMirroredY(turned);
    back.AssignMirroredX(mirroredY);
    EXPECT_EQ(RunsOf(back.Rows[0]), RunsOf(g.Rows[0]));
    EXPECT_EQ(RunsOf(back.Rows[1]), RunsOf(g.Rows[1]));
}

TEST(Grid, StampSkipsRowsOutsideTheTarget)
{
    TGrid target = Grid(3, {}, 100);
    TGrid source = Grid(6, {}, 10);
    for (int32_t i = 0; i < 6; ++i)
        source.Rows[i] = Line({{i, i + 1}});
    TGrid::StampGrid(target, source, 10, -2);
    EXPECT_EQ(RunsOf(target.Rows[0]), (Runs{{12, 13}}));
    EXPECT_EQ(RunsOf(target.Rows[2]), (Runs{{14, 15}}));
    TGrid::StampGrid(target, source, 11, -2); // touches the first stamp: merged
    EXPECT_EQ(RunsOf(target.Rows[0]), (Runs{{12, 14}}));
}

TEST(Grid, RunCollisionsNeedMoreThanAnEndPoint)
{
    const TGrid sheet = Grid(1, {{0, 0}, {20, 30}, {100, 100}}, 100);
    struct Case {
        int32_t start, end, column;
        bool collides;
        int32_t nextColumn, nextRow;
    };
    const Case cases[] = {
        {0, 10, 10, false, 0, 0},  // ends exactly at the sheet run's start
        {0, 10, 30, false, 0, 0},  // starts exactly at its end
        {0, 10, 11, true, 30, 0},  // overlaps by one column: restart at the run's end
        {0, 10, 25, true, 30, 0},
        {0, 70, 30, false, 0, 0},  // from 30 to 100 exactly
        {0, 10, 100, true, 0, 1},  // beyond the row's last run: next row
    };
    for (const Case& c : cases) {
        const TGrid piece = Grid(1, {{c.start, c.end}}, c.end - c.start);
        int32_t next = -5, nextRow = -5;
        const bool hit = TGrid::TestCollision(sheet, piece, c.column, 0, next, nextRow);
        EXPECT_EQ(hit, c.collides) << c.column;
        if (hit) {
            EXPECT_EQ(next, c.nextColumn) << c.column;
            EXPECT_EQ(nextRow, c.nextRow) << c.column;
            EXPECT_GT(next + (nextRow ? 1000 : 0), c.column);
        }
    }
}

TEST(Grid, ProbeCollisions)
{
    const TGrid sheet = Grid(4, {{0, 0}, {20, 30}, {50, 60}}, 60);
    // Four rows, one probe: the probe pass runs. A probe on a run's Start or on the End of a
    // run that is not the last does not collide.
    struct Case {
        int32_t column;
        bool collides;
        int32_t nextColumn, nextRow;
    };
    const Case cases[] = {{20, false, 0, 0}, {30, false, 0, 0}, {25, true, 30, 0}, {60, true, 0, 1}, {70, true, 0, 1}};
    for (const Case& c : cases) {
        TGrid piece = Grid(4, {}, 0, {{1, 0}});
        int32_t next = -5, nextRow = -5;
        EXPECT_EQ(TGrid::TestCollision(sheet, piece, c.column, 0, next, nextRow), c.collides) << c.column;
        if (c.collides) {
            EXPECT_EQ(next, c.nextColumn) << c.column;
            EXPECT_EQ(nextRow, c.nextRow) << c.column;
        }
    }
    // As many probes as rows: the probe pass is skipped, only the runs count.
    const TGrid square = Grid(4, {}, 0, {{0, 0}, {0, 5}, {3, 5}, {3, 0}});
    int32_t next = 0, nextRow = 0;
    EXPECT_FALSE(TGrid::TestCollision(sheet, square, 25, 0, next, nextRow));
}

TEST(Grid, EdgeOnlySheetRowsAcceptAnythingBetween)
{
    const TGrid sheet = Grid(1, {{0, 0}, {50, 50}}, 50);
    int32_t next = 0, nextRow = 0;
    EXPECT_FALSE(TGrid::TestCollision(sheet, Grid(1, {{0, 50}}, 50), 0, 0, next, nextRow));
    EXPECT_FALSE(TGrid::TestCollision(sheet, Grid(1, {{0, 10}}, 10), 40, 0, next, nextRow));
    EXPECT_TRUE(TGrid::TestCollision(sheet, Grid(1, {{0, 10}}, 10), 50, 0, next, nextRow));
    EXPECT_EQ(nextRow, 1);
}

TEST(Grid, FindFreePositionUsesTheRowCache)
{
    // Rows 0 to 9 of a sheet of width 2000; row r blocked from 0 to 100 * r.
    TGrid sheet = Grid(10, {}, 2000);
    for (int32_t r = 0; r < 10; ++r)
        sheet.Rows[r] = Line({{0, 100 * r}, {2000, 2000}});
    TGrid piece = Grid(1, {{0, 10}}, 10);
    piece.CachedRow = 5;
    piece.CachedColumn = 1000;
    int32_t column = -1, row = -1, highest = 9;
    ASSERT_TRUE(TGrid::FindFreePosition(sheet, piece, column, row, highest));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 1000);
    EXPECT_EQ(highest, 5);
    EXPECT_EQ(piece.CachedColumn, 1000);

    // Rows above the cached one start at column 0: row 5 is full from 1000 on, so row 6 at 600.
    sheet.Rows[5] = Line({{0, 2000}});
    highest = 9;
    ASSERT_TRUE(TGrid::FindFreePosition(sheet, piece, column, row, highest));
    EXPECT_EQ(row, 6);
    EXPECT_EQ(column, 600);

    // Without a cached row every row starts at the cached column.
    piece.CachedRow = -1;
    piece.CachedColumn = 1500;
    highest = 9;
    ASSERT_TRUE(TGrid::FindFreePosition(sheet, piece, column, row, highest));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1500);

    // A highest row below the cached row: nothing is searched, cache and highest row stay.
    piece.CachedRow = 5;
    piece.CachedColumn = 0;
    highest = 3;
    EXPECT_FALSE(TGrid::FindFreePosition(sheet, piece, column, row, highest));
    EXPECT_EQ(highest, 3);
    EXPECT_EQ(piece.CachedRow, 5);
}

TEST(Grid, FindFreePositionJumpsOverBlockedStretches)
{
    TGrid sheet = Grid(3, {{0, 0}, {1000000, 1000000}}, 1000000);
    TGrid piece = Grid(2, {{0, 400000}}, 400000);
    int32_t column = 0, row = 0, highest = 1;
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(TGrid::FindFreePosition(sheet, piece, column, row, highest));
        TGrid::StampGrid(sheet, piece, column, row);
        highest = 1;
    }
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 400000);
    // The third copy no longer fits beside them and none fits above.
    highest = 1;
    EXPECT_FALSE(TGrid::FindFreePosition(sheet, piece, column, row, highest));
}

namespace {

// The search as a plain scan: every row from the cached one, every column reached by the jumps
// that TestCollision returns.
bool ScanForFreePosition(const TGrid& sheet, TGrid& piece, int32_t& foundColumn, int32_t& foundRow,
                         int32_t& highestRow)
{
    const int32_t firstRow = piece.CachedRow == -1 ? 0 : piece.CachedRow;
    for (int32_t r = firstRow; r <= highestRow; ++r) {
        int32_t column = (r == piece.CachedRow || piece.CachedRow == -1) ? piece.CachedColumn : 0;
        column = std::max(column, 0);
        while (column <= sheet.Width - piece.Width) {
            int32_t nextColumn = 0;
            int32_t nextRow = 0;
            if (!TGrid::TestCollision(sheet, piece, column, r, nextColumn, nextRow)) {
                foundColumn = piece.CachedColumn = column;
                foundRow = piece.CachedRow = highestRow = r;
                return true;
            }
            if (nextRow == 1)
                break;
            column = nextColumn;
        }
    }
    return false;
}

// Ascending, non-touching runs between 0 and width, or none.
TGridLine RandomLine(std::mt19937& random, int32_t width, int32_t maxRuns, bool edges)
{
    TGridLine line;
    std::uniform_int_distribution<int32_t> count(0, maxRuns);
    std::vector<int32_t> ends;
    for (int32_t k = count(random) * 2; k > 0; --k)
        ends.push_back(std::uniform_int_distribution<int32_t>(1, width - 1)(random));
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    if (edges)
        line.AppendRun(0, std::uniform_int_distribution<int32_t>(0, 3)(random));
    for (size_t k = 0; k + 1 < ends.size(); k += 2)
        if (ends[k] > (edges ? line.Tail()->End : -1))
            line.AppendRun(ends[k], ends[k + 1]);
    if (edges)
        line.AppendRun(width - std::uniform_int_distribution<int32_t>(0, 3)(random), width);
    line.MergeRuns();
    return line;
}

} // namespace

TEST(Grid, RowGapsSearchFindsWhatThePlainScanFinds)
{
    // Random sheets with stamped pieces, random pieces and caches: the search with row gaps and
    // without them gives the position, cache and highest row of the plain scan.
    std::mt19937 random(12345);
    int found = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int32_t width = std::uniform_int_distribution<int32_t>(20, 200)(random);
        TGrid sheet;
        sheet.Width = width;
        sheet.RowCount = std::uniform_int_distribution<int32_t>(1, 30)(random);
        for (int32_t i = 0; i < sheet.RowCount; ++i)
            sheet.Rows.push_back(RandomLine(random, width, 4, trial % 7 != 0));
        TGrid piece;
        piece.Width = std::uniform_int_distribution<int32_t>(2, width / 2)(random);
        piece.RowCount = std::uniform_int_distribution<int32_t>(1, std::min(sheet.RowCount, 8))(random);
        for (int32_t i = 0; i < piece.RowCount; ++i)
            piece.Rows.push_back(RandomLine(random, piece.Width, 2, false));
        for (int32_t k = std::uniform_int_distribution<int32_t>(0, 10)(random); k > 0; --k)
            piece.Probes.push_back({std::uniform_int_distribution<int32_t>(0, piece.RowCount - 1)(random),
                                    std::uniform_int_distribution<int32_t>(0, piece.Width)(random)});
        piece.ProbeCount = static_cast<int32_t>(piece.Probes.size());
        TRowGaps gaps;
        gaps.Build(sheet);
        for (int search = 0; search < 4; ++search) {
            const int32_t limit = sheet.RowCount - piece.RowCount;
            const int32_t cachedRow = std::uniform_int_distribution<int32_t>(-1, limit)(random);
            const int32_t cachedColumn = std::uniform_int_distribution<int32_t>(-1, width)(random);
            struct Outcome {
                bool ok = false;
                int32_t column = -7, row = -7, highest = 0, cacheColumn = 0, cacheRow = 0;
                bool operator==(const Outcome&) const = default;
            };
            const auto run = [&](int variant) {
                TGrid p = piece;
                p.CachedRow = cachedRow;
                p.CachedColumn = cachedColumn;
                Outcome o;
                o.highest = limit;
                if (variant == 0)
                    o.ok = ScanForFreePosition(sheet, p, o.column, o.row, o.highest);
                else
                    o.ok = TGrid::FindFreePosition(sheet, p, o.column, o.row, o.highest, variant == 2 ? &gaps : nullptr);
                o.cacheColumn = p.CachedColumn;
                o.cacheRow = p.CachedRow;
                return o;
            };
            const Outcome plain = run(0);
            EXPECT_TRUE(run(1) == plain) << "trial " << trial;
            EXPECT_TRUE(run(2) == plain) << "trial " << trial;
            found += plain.ok ? 1 : 0;
            if (plain.ok) {
                // Stamp the piece where it was found, as the search does, and keep the gaps current.
                TGrid::StampGrid(sheet, piece, plain.column, plain.row);
                gaps.Update(sheet, plain.row, piece.RowCount);
            }
        }
    }
    EXPECT_GT(found, 1000);
}
