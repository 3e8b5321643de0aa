#pragma once

// Row-band rasters: Y is cut into bands (rows), X is held exactly as sorted runs of integer columns.
// A run stands for the columns strictly between its ends, so two runs collide only when they overlap
// by more than an end point.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plazor {

struct TGridRun {
    int32_t Start = 0;
    int32_t End = 0;
};

// One raster row: runs in ascending order of Start; after merging, every End is below the next Start.
struct TGridLine {
    std::vector<TGridRun> Runs;

    int32_t Count() const { return static_cast<int32_t>(Runs.size()); }
    const TGridRun* Head() const { return Runs.empty() ? nullptr : &Runs.front(); }
    const TGridRun* Tail() const { return Runs.empty() ? nullptr : &Runs.back(); }

    void AppendRun(int32_t start, int32_t end) { Runs.push_back({start, end}); }
    void AppendRun(const TGridRun& run) { Runs.push_back(run); }
    // A copy of run shifted by offset: position 0 makes it the head, a position of Count or more the tail.
    void InsertRun(int32_t position, const TGridRun& run, int32_t offset);
    void DeleteRun(int32_t position);
    void Clear() { Runs.clear(); }
    // Joins overlapping and touching runs of an ascending row.
    void MergeRuns();
    // Adds the other row's runs shifted by offset in order, then merges.
    void AddLine(const TGridLine& other, int32_t offset);
};

struct TGridProbe {
    int32_t Row = 0;
    int32_t Column = 0;
};

struct TRowGaps;

// One raster. Rows may hold one spare (empty) row above RowCount; only RowCount rows count.
struct TGrid {
    std::vector<TGridLine> Rows;
    int32_t RowCount = 0;
    std::vector<TGridProbe> Probes;
    int32_t ProbeCount = 0;
    int32_t Width = 0;
    int32_t CachedColumn = -1;
    int32_t CachedRow = -1;
    // The outline's height is not a whole number of bands, so its top row is only partly filled.
    // A copy turned upside down then lies up to a band off the band lines: each of its rows also
    // takes the runs of the row beside it, so that it still covers its whole band.
    bool TopBandPartial = false;
    // The outline's scaled width is not a whole number of columns (Width is truncated). A copy
    // mirrored about Width then lies up to a column left of the mirrored outline: each of its runs
    // ends one column further right, so that it still covers the outline (MirrorWidened). Mirroring
    // such a copy again takes that column back and gives the rows of the unmirrored outline.
    bool RightColumnPartial = false;
    bool MirrorWidened = false;

    TGrid() = default;
    // Copies are deep and start with an empty search cache.
    TGrid(const TGrid& other) { Assign(other); }
    TGrid& operator=(const TGrid& other) { Assign(other); return *this; }
    TGrid(TGrid&&) noexcept = default;
    TGrid& operator=(TGrid&&) noexcept = default;

    // Frees rows and probes; Width and the cache stay.
    void Clear();
    void Assign(const TGrid& other);
    void AssignRotated180(const TGrid& source);
    void AssignMirroredX(const TGrid& source);
    void AssignMirroredY(const TGrid& source);

    const TGridLine& Row(int32_t i) const { return Rows[static_cast<size_t>(i)]; }

    // Marks a placed piece on the working sheet raster.
    static void StampGrid(TGrid& target, const TGrid& source, int32_t columnOffset, int32_t rowOffset);
    // Tests the piece placed at (column, row) of the sheet. On a collision, nextColumn is the column to
    // try next (always greater than column) and nextRow is 1 when the search must leave the row.
    static bool TestCollision(const TGrid& sheet, const TGrid& piece, int32_t column, int32_t row,
                              int32_t& nextColumn, int32_t& nextRow);
    // First free position from the bottom up and from the left, starting at the piece's cache; rows up
    // to highestRow (at most sheet RowCount - piece RowCount). On success the position is cached and
    // highestRow lowered to its row.
    // With gaps (those of sheet) rows where the piece cannot fit are passed over without a test;
    // the position found is the same.
    // With work, the rows the search looked at (sheet rows tried and piece rows tested against
    // them) are added to it: a measure of the search's cost that does not depend on the machine.
    static bool FindFreePosition(const TGrid& sheet, TGrid& piece, int32_t& foundColumn, int32_t& foundRow,
                                 int32_t& highestRow, const TRowGaps* gaps = nullptr, int64_t* work = nullptr);
};

// The free stretches of every row of a working sheet raster, kept beside it while pieces are
// stamped in: the widest gap between two consecutive runs and the start of the first run. The
// search uses them to pass over rows where some piece run cannot fit anywhere.
struct TRowGaps {
    std::vector<int32_t> Widest;     // widest Start - End between consecutive runs; -1 with fewer than two runs
    std::vector<int32_t> FirstStart; // Start of the row's first run; INT32_MIN for a row without runs

    void Build(const TGrid& sheet);
    // Refreshes rows first .. first + count - 1 (clamped to the raster).
    void Update(const TGrid& sheet, int32_t first, int32_t count);
};

using TGridArray = std::vector<TGrid>;

// Destroys every raster of the array.
void FreeGridArray(TGridArray& grids);

} // namespace plazor
