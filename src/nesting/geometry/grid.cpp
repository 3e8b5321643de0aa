#include "nesting/geometry/grid.h"

#include <algorithm>
#include <climits>

namespace plazor {

void TGridLine::InsertRun(int32_t position, const TGridRun& run, int32_t offset)
{
    const TGridRun shifted{run.Start + offset, run.End + offset};
    if (position >= Count())
        Runs.push_back(shifted);
    else
        Runs.insert(Runs.begin() + std::max(position, 0), shifted);
}

void TGridLine::DeleteRun(int32_t position)
{
    if (position >= 0 && position < Count())
        Runs.erase(Runs.begin() + position);
}

void TGridLine::MergeRuns()
{
    if (Runs.size() < 2)
        return;
    size_t current = 0;
    for (size_t next = 1; next < Runs.size(); ++next) {
        if (Runs[next].Start > Runs[current].End)
            Runs[++current] = Runs[next];
        else
            Runs[current].End = std::max(Runs[current].End, Runs[next].End);
    }
    Runs.resize(current + 1);
}

void TGridLine::AddLine(const TGridLine& other, int32_t offset)
{
    // Each added run takes in the runs it overlaps or touches, in place: a stamp adds a few runs to
    // a row that may hold many, so only the stretch it reaches is rewritten. A row not yet merged
    // is merged first.
    if (std::adjacent_find(Runs.begin(), Runs.end(),
                           [](const TGridRun& a, const TGridRun& b) { return b.Start <= a.End; }) != Runs.end())
        MergeRuns();
    size_t from = 0;
    for (const TGridRun& run : other.Runs) {
        int32_t start = run.Start + offset;
        int32_t end = run.End + offset;
        const auto first = std::lower_bound(Runs.begin() + static_cast<std::ptrdiff_t>(from), Runs.end(), start,
                                            [](const TGridRun& held, int32_t x) { return held.End < x; });
        auto last = first;
        while (last != Runs.end() && last->Start <= end) {
            start = std::min(start, last->Start);
            end = std::max(end, last->End);
            ++last;
        }
        from = static_cast<size_t>(first - Runs.begin());
        if (first == last) {
            Runs.insert(first, TGridRun{start, end});
        } else {
            *first = TGridRun{start, end};
            Runs.erase(first + 1, last);
        }
    }
}

void TGrid::Clear()
{
    Rows.clear();
    Probes.clear();
    RowCount = 0;
    ProbeCount = 0;
}

void TGrid::Assign(const TGrid& other)
{
    if (this == &other)
        return;
    Rows.assign(other.Rows.begin(), other.Rows.begin() + other.RowCount);
    RowCount = other.RowCount;
    Probes = other.Probes;
    ProbeCount = other.ProbeCount;
    Width = other.Width;
    TopBandPartial = other.TopBandPartial;
    RightColumnPartial = other.RightColumnPartial;
    MirrorWidened = other.MirrorWidened;
    CachedColumn = -1;
    CachedRow = -1;
}

namespace detail_grid {
// Mirrors a row about the grid's Width. When the outline reaches into the column after Width,
// the mirrored runs end one column further right (then merged where they meet); a row mirrored
// that way before is mirrored back exactly, without the column.
TGridLine mirroredLine(const TGridLine& line, const TGrid& grid)
{
    const bool widen = grid.RightColumnPartial && !grid.MirrorWidened;
    const int32_t startShift = grid.RightColumnPartial && grid.MirrorWidened ? 1 : 0;
    const int32_t endShift = widen ? 1 : 0;
    TGridLine result;
    result.Runs.reserve(line.Runs.size());
    for (auto it = line.Runs.rbegin(); it != line.Runs.rend(); ++it)
        result.Runs.push_back({grid.Width - it->End + startShift, grid.Width - it->Start + endShift});
    if (widen)
        result.MergeRuns();
    return result;
}

// A copy mirrored in X widens its runs, or takes back the widening of an earlier mirror.
void mirrorColumns(TGrid& target, const TGrid& source)
{
    target.MirrorWidened = source.RightColumnPartial && !source.MirrorWidened;
}

void startCopy(TGrid& target, const TGrid& source)
{
    target.Clear();
    target.RowCount = source.RowCount;
    target.ProbeCount = source.ProbeCount;
    target.Width = source.Width;
    target.TopBandPartial = source.TopBandPartial;
    target.RightColumnPartial = source.RightColumnPartial;
    target.MirrorWidened = source.MirrorWidened;
    target.CachedColumn = -1;
    target.CachedRow = -1;
    target.Rows.resize(static_cast<size_t>(source.RowCount));
    target.Probes.resize(source.Probes.size());
}
bool probesCollide(const TGrid& sheet, const TGrid& piece, int32_t column, int32_t row, int32_t& nextColumn,
                   int32_t& nextRow);
} // namespace detail_grid

void TGrid::AssignRotated180(const TGrid& source)
{
    detail_grid::startCopy(*this, source);
    const int32_t r = source.RowCount;
    for (int32_t i = 0; i < r; ++i) {
        Rows[i] = detail_grid::mirroredLine(source.Rows[r - 1 - i], source);
        if (source.TopBandPartial && r - 2 - i >= 0)
            Rows[i].AddLine(detail_grid::mirroredLine(source.Rows[r - 2 - i], source), 0);
    }
    for (size_t k = 0; k < source.Probes.size(); ++k)
        Probes[k] = {r - 1 - source.Probes[k].Row, source.Width - source.Probes[k].Column};
    detail_grid::mirrorColumns(*this, source);
}

void TGrid::AssignMirroredX(const TGrid& source)
{
    detail_grid::startCopy(*this, source);
    for (int32_t i = 0; i < source.RowCount; ++i)
        Rows[i] = detail_grid::mirroredLine(source.Rows[i], source);
    for (size_t k = 0; k < source.Probes.size(); ++k)
        Probes[k] = {source.Probes[k].Row, source.Width - source.Probes[k].Column};
    detail_grid::mirrorColumns(*this, source);
}

void TGrid::AssignMirroredY(const TGrid& source)
{
    detail_grid::startCopy(*this, source);
    const int32_t r = source.RowCount;
    for (int32_t i = 0; i < r; ++i) {
        Rows[i] = source.Rows[r - 1 - i];
        if (source.TopBandPartial && r - 2 - i >= 0)
            Rows[i].AddLine(source.Rows[r - 2 - i], 0);
    }
    for (size_t k = 0; k < source.Probes.size(); ++k)
        Probes[k] = {r - 1 - source.Probes[k].Row, source.Probes[k].Column};
}

void TGrid::StampGrid(TGrid& target, const TGrid& source, int32_t columnOffset, int32_t rowOffset)
{
    for (int32_t i = 0; i < source.RowCount; ++i) {
        const int32_t t = rowOffset + i;
        if (t < 0)
            continue;
        if (t >= target.RowCount)
            break;
        target.Rows[t].AddLine(source.Rows[i], columnOffset);
    }
}

bool TGrid::TestCollision(const TGrid& sheet, const TGrid& piece, int32_t column, int32_t row, int32_t& nextColumn,
                          int32_t& nextRow)
{
    auto byEnd = [](const TGridRun& run, int32_t x) { return run.End <= x; };
    if (piece.RowCount > piece.ProbeCount && detail_grid::probesCollide(sheet, piece, column, row, nextColumn, nextRow))
        return true;
    for (int32_t i = 0; i < piece.RowCount; ++i) {
        const std::vector<TGridRun>& pieceRuns = piece.Rows[i].Runs;
        if (pieceRuns.empty())
            continue;
        const std::vector<TGridRun>& sheetRuns = sheet.Rows[row + i].Runs;
        auto it = sheetRuns.begin();
        for (const TGridRun& run : pieceRuns) {
            const int32_t s = run.Start + column;
            const int32_t e = run.End + column;
            it = std::lower_bound(it, sheetRuns.end(), s,
                                  [&](const TGridRun& sheetRun, int32_t value) { return byEnd(sheetRun, value); });
            if (it == sheetRuns.end()) {
                nextColumn = 0;
                nextRow = 1;
                return true;
            }
            if (e <= it->Start)
                continue;
            nextColumn = it->End - run.Start;
            nextRow = 0;
            return true;
        }
    }
    return false;
}

void TRowGaps::Build(const TGrid& sheet)
{
    Widest.assign(static_cast<size_t>(sheet.RowCount), -1);
    FirstStart.assign(static_cast<size_t>(sheet.RowCount), INT32_MIN);
    Update(sheet, 0, sheet.RowCount);
}

void TRowGaps::Update(const TGrid& sheet, int32_t first, int32_t count)
{
    const int32_t from = std::max(first, 0);
    const int32_t to = std::min(first + count, sheet.RowCount);
    for (int32_t t = from; t < to; ++t) {
        const std::vector<TGridRun>& runs = sheet.Rows[static_cast<size_t>(t)].Runs;
        int32_t widest = -1;
        for (size_t k = 1; k < runs.size(); ++k)
            widest = std::max(widest, runs[k].Start - runs[k - 1].End);
        Widest[static_cast<size_t>(t)] = widest;
        FirstStart[static_cast<size_t>(t)] = runs.empty() ? INT32_MIN : runs.front().Start;
    }
}

namespace detail_grid {

// The longest run of every piece row, and where each row's runs begin in one flat list of runs.
struct PieceSummary {
    std::vector<int32_t> Longest;   // End - Start of the row's longest run, -1 for an empty row
    std::vector<int32_t> LongestEnd; // End of that run
    std::vector<int32_t> FirstRun;  // index of the row's first run in the flat list; RowCount + 1 entries
    std::vector<size_t> Cursor;     // per run: the sheet run it was last tested against
    std::vector<int32_t> Order;     // the rows with runs from coarse to fine: a blocking neighbour
                                    // covers a stretch of rows and is met early
    size_t HotRow = 0;              // the row to try first in the next fit test
    int32_t WidestRow = -1;         // the row with the longest run, -1 when no row has runs

    void Build(const TGrid& piece)
    {
        const size_t rows = static_cast<size_t>(piece.RowCount);
        Longest.assign(rows, -1);
        LongestEnd.assign(rows, 0);
        FirstRun.assign(rows + 1, 0);
        int32_t total = 0;
        WidestRow = -1;
        for (size_t i = 0; i < rows; ++i) {
            FirstRun[i] = total;
            for (const TGridRun& run : piece.Rows[i].Runs) {
                if (run.End - run.Start > Longest[i]) {
                    Longest[i] = run.End - run.Start;
                    LongestEnd[i] = run.End;
                }
            }
            total += piece.Rows[i].Count();
            if (Longest[i] >= 0 && (WidestRow < 0 || Longest[i] > Longest[static_cast<size_t>(WidestRow)]))
                WidestRow = static_cast<int32_t>(i);
        }
        FirstRun[rows] = total;
        Cursor.assign(static_cast<size_t>(total), 0);
        HotRow = 0;
        Order.clear();
        const auto count = static_cast<int32_t>(rows);
        int32_t step = 1;
        while (step * 2 < count)
            step *= 2;
        for (int32_t i = 0; i < count; i += step)
            Order.push_back(i);
        if (count > 1 && (count - 1) % step != 0)
            Order.push_back(count - 1);
        for (; step > 1; step /= 2) {
            for (int32_t i = step / 2; i < count - 1; i += step)
                Order.push_back(i);
        }
        std::erase_if(Order, [&](int32_t i) { return Longest[static_cast<size_t>(i)] < 0; });
    }
};

// True when the longest run of piece row i fits in no gap of sheet row t at any column from
// column on: longer than every gap between runs and unable to end before the first run (a run
// past the last run of a sheet row always collides; a row without runs has no gap and no first run).
inline bool runFails(const TRowGaps& gaps, const PieceSummary& summary, int32_t i, int32_t t, int32_t column)
{
    const auto pi = static_cast<size_t>(i);
    const auto st = static_cast<size_t>(t);
    return summary.Longest[pi] > gaps.Widest[st] && summary.LongestEnd[pi] + column > gaps.FirstStart[st];
}

// False when some piece row cannot fit (runFails). A quick filter before the scan: tries the
// piece row one below the row that failed last (it lays on the same, often full, sheet row
// now), then a few rows spread over the piece. A row it lets through is decided by the scan.
bool mayFit(const TRowGaps& gaps, PieceSummary& summary, int32_t row, int32_t column)
{
    constexpr size_t kSpreadRows = 8;
    const size_t tests = std::min(summary.Order.size(), kSpreadRows);
    for (size_t k = 0; k <= tests; ++k) {
        const size_t i = k == 0 ? summary.HotRow : static_cast<size_t>(summary.Order[k - 1]);
        if (summary.Longest[i] < 0)
            continue;
        if (runFails(gaps, summary, static_cast<int32_t>(i), row + static_cast<int32_t>(i), column)) {
            summary.HotRow = i > 0 ? i - 1 : 0;
            return false;
        }
    }
    return true;
}

// The probe pass of TestCollision.
bool probesCollide(const TGrid& sheet, const TGrid& piece, int32_t column, int32_t row, int32_t& nextColumn,
                   int32_t& nextRow)
{
    for (const TGridProbe& probe : piece.Probes) {
        const int32_t sheetRow = probe.Row + row;
        if (sheetRow < 0 || sheetRow >= sheet.RowCount)
            continue;
        const std::vector<TGridRun>& runs = sheet.Rows[sheetRow].Runs;
        const int32_t x = probe.Column + column;
        // First run whose End is greater than x (Ends ascend in a merged row).
        auto it = std::lower_bound(runs.begin(), runs.end(), x,
                                   [](const TGridRun& run, int32_t value) { return run.End <= value; });
        if (it != runs.end()) {
            if (x > it->Start) {
                nextColumn = it->End - probe.Column;
                nextRow = 0;
                return true;
            }
        } else if (runs.empty() || x > runs.back().Start) {
            nextColumn = 0;
            nextRow = 1;
            return true;
        }
    }
    return false;
}

// The first column from column up to lastColumn at which TestCollision finds no conflict, or -1.
// Every conflict only skips columns that collide as well, and a run past the end of a sheet row
// collides at every later column, so this is the column the plain scan with TestCollision reaches.
// The scan starts each test at the piece row that collided last, and every piece run keeps its
// place in its sheet row, which only moves right as the column grows.
int32_t firstFreeColumn(const TGrid& sheet, const TGrid& piece, PieceSummary& summary, int32_t row, int32_t column,
                        int32_t lastColumn, int64_t& work)
{
    int64_t rowTests = 0;
    std::fill(summary.Cursor.begin(), summary.Cursor.end(), size_t{0});
    const bool useProbes = piece.RowCount > piece.ProbeCount;
    int32_t hot = 0;
    while (column <= lastColumn) {
        bool collided = false;
        const size_t tests = summary.Order.size();
        for (size_t k = 0; k <= tests && !collided; ++k) {
            // The row that collided last first, then the rows from coarse to fine.
            const int32_t i = k == 0 ? hot : summary.Order[k - 1];
            if (k > 0 && i == hot)
                continue;
            const std::vector<TGridRun>& pieceRuns = piece.Rows[static_cast<size_t>(i)].Runs;
            if (pieceRuns.empty())
                continue;
            ++rowTests;
            const std::vector<TGridRun>& sheetRuns = sheet.Rows[static_cast<size_t>(row + i)].Runs;
            const size_t count = sheetRuns.size();
            size_t* cursor = summary.Cursor.data() + summary.FirstRun[static_cast<size_t>(i)];
            for (size_t m = 0; m < pieceRuns.size(); ++m) {
                const int32_t s = pieceRuns[m].Start + column;
                size_t j = cursor[m];
                while (j < count && sheetRuns[j].End <= s)
                    ++j;
                cursor[m] = j;
                if (j == count) {
                    work += rowTests;
                    return -1;
                }
                if (pieceRuns[m].End + column <= sheetRuns[j].Start)
                    continue;
                column = sheetRuns[j].End - pieceRuns[m].Start;
                hot = i;
                collided = true;
                break;
            }
        }
        if (collided)
            continue;
        int32_t nextColumn = 0;
        int32_t nextRow = 0;
        if (useProbes && probesCollide(sheet, piece, column, row, nextColumn, nextRow)) {
            if (nextRow == 1) {
                work += rowTests;
                return -1;
            }
            column = nextColumn;
            continue;
        }
        work += rowTests;
        return column;
    }
    work += rowTests;
    return -1;
}

} // namespace detail_grid

bool TGrid::FindFreePosition(const TGrid& sheet, TGrid& piece, int32_t& foundColumn, int32_t& foundRow,
                             int32_t& highestRow, const TRowGaps* gaps, int64_t* work)
{
    const int32_t firstRow = piece.CachedRow == -1 ? 0 : piece.CachedRow;
    const int32_t lastColumn = sheet.Width - piece.Width;
    thread_local detail_grid::PieceSummary summary;
    // The rows looked at: the piece's rows summed up, the sheet rows tried and the piece rows
    // tested against them.
    int64_t tests = 0;
    if (firstRow <= highestRow) {
        summary.Build(piece);
        tests += piece.RowCount;
    }
    // Every row after the first starts at this column.
    const int32_t laterColumn = piece.CachedRow == -1 ? std::max(piece.CachedColumn, 0) : 0;
    for (int32_t r = firstRow; r <= highestRow; ++r) {
        ++tests;
        int32_t column = (r == piece.CachedRow || piece.CachedRow == -1) ? piece.CachedColumn : 0;
        if (column < 0)
            column = 0;
        if (column > lastColumn)
            continue;
        if (gaps) {
            // The piece's widest row fails on most rows of a filled stretch: pass over those in
            // one tight loop before the fuller filter.
            const int32_t w = summary.WidestRow;
            if (w >= 0 && detail_grid::runFails(*gaps, summary, w, r + w, column)) {
                while (r + 1 <= highestRow && detail_grid::runFails(*gaps, summary, w, r + 1 + w, laterColumn)) {
                    ++r;
                    ++tests;
                }
                continue;
            }
            if (!detail_grid::mayFit(*gaps, summary, r, column))
                continue;
        }
        const int32_t found = detail_grid::firstFreeColumn(sheet, piece, summary, r, column, lastColumn, tests);
        if (found >= 0) {
            foundColumn = found;
            foundRow = r;
            piece.CachedColumn = found;
            piece.CachedRow = r;
            highestRow = r;
            if (work)
                *work += tests;
            return true;
        }
    }
    if (work)
        *work += tests;
    return false;
}

void FreeGridArray(TGridArray& grids)
{
    grids.clear();
    grids.shrink_to_fit();
}

} // namespace plazor
