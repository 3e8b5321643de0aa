#include "nesting/geometry/grid.h"

#include <algorithm>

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
    std::vector<TGridRun> merged;
    merged.reserve(Runs.size() + other.Runs.size());
    size_t i = 0;
    size_t j = 0;
    while (i < Runs.size() && j < other.Runs.size()) {
        if (Runs[i].Start > other.Runs[j].Start + offset) {
            merged.push_back({other.Runs[j].Start + offset, other.Runs[j].End + offset});
            ++j;
        } else {
            merged.push_back(Runs[i++]);
        }
    }
    for (; i < Runs.size(); ++i)
        merged.push_back(Runs[i]);
    for (; j < other.Runs.size(); ++j)
        merged.push_back({other.Runs[j].Start + offset, other.Runs[j].End + offset});
    Runs.swap(merged);
    MergeRuns();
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
    CachedColumn = -1;
    CachedRow = -1;
}

namespace detail_grid {
TGridLine mirroredLine(const TGridLine& line, int32_t width)
{
    TGridLine result;
    result.Runs.reserve(line.Runs.size());
    for (auto it = line.Runs.rbegin(); it != line.Runs.rend(); ++it)
        result.Runs.push_back({width - it->End, width - it->Start});
    return result;
}

void startCopy(TGrid& target, const TGrid& source)
{
    target.Clear();
    target.RowCount = source.RowCount;
    target.ProbeCount = source.ProbeCount;
    target.Width = source.Width;
    target.CachedColumn = -1;
    target.CachedRow = -1;
    target.Rows.resize(static_cast<size_t>(source.RowCount));
    target.Probes.resize(source.Probes.size());
}
} // namespace detail_grid

void TGrid::AssignRotated180(const TGrid& source)
{
    detail_grid::startCopy(*this, source);
    const int32_t r = source.RowCount;
    for (int32_t i = 0; i < r; ++i)
        Rows[i] = detail_grid::mirroredLine(source.Rows[r - 1 - i], source.Width);
    for (size_t k = 0; k < source.Probes.size(); ++k)
        Probes[k] = {r - 1 - source.Probes[k].Row, source.Width - source.Probes[k].Column};
}

void TGrid::AssignMirroredX(const TGrid& source)
{
    detail_grid::startCopy(*this, source);
    for (int32_t i = 0; i < source.RowCount; ++i)
        Rows[i] = detail_grid::mirroredLine(source.Rows[i], source.Width);
    for (size_t k = 0; k < source.Probes.size(); ++k)
        Probes[k] = {source.Probes[k].Row, source.Width - source.Probes[k].Column};
}

void TGrid::AssignMirroredY(const TGrid& source)
{
    detail_grid::startCopy(*this, source);
    const int32_t r = source.RowCount;
    for (int32_t i = 0; i < r; ++i)
        Rows[i] = source.Rows[r - 1 - i];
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
    if (piece.RowCount > piece.ProbeCount) {
        for (const TGridProbe& probe : piece.Probes) {
            const int32_t sheetRow = probe.Row + row;
            if (sheetRow < 0 || sheetRow >= sheet.RowCount)
                continue;
            const std::vector<TGridRun>& runs = sheet.Rows[sheetRow].Runs;
            const int32_t x = probe.Column + column;
            // First run whose End is greater than x (Ends ascend in a merged row).
            auto it = std::lower_bound(runs.begin(), runs.end(), x, [&](const TGridRun& run, int32_t value) {
                return byEnd(run, value);
            });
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
    }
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

bool TGrid::FindFreePosition(const TGrid& sheet, TGrid& piece, int32_t& foundColumn, int32_t& foundRow,
                             int32_t& highestRow)
{
    const int32_t firstRow = piece.CachedRow == -1 ? 0 : piece.CachedRow;
    const int32_t lastColumn = sheet.Width - piece.Width;
    for (int32_t r = firstRow; r <= highestRow; ++r) {
        int32_t column = (r == piece.CachedRow || piece.CachedRow == -1) ? piece.CachedColumn : 0;
        if (column < 0)
            column = 0;
        while (column <= lastColumn) {
            int32_t nextColumn = 0;
            int32_t nextRow = 0;
            if (!TestCollision(sheet, piece, column, r, nextColumn, nextRow)) {
                foundColumn = column;
                foundRow = r;
                piece.CachedColumn = column;
                piece.CachedRow = r;
                highestRow = r;
                return true;
            }
            if (nextRow == 1)
                break;
            column = nextColumn;
        }
    }
    return false;
}

void FreeGridArray(TGridArray& grids)
{
    grids.clear();
    grids.shrink_to_fit();
}

} // namespace plazor
