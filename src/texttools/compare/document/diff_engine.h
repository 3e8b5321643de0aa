#pragma once

// The difference engine of the compare window: the shortest edit script between two
// sequences of 32-bit integers (the O(ND) algorithm with linear space: forward and backward
// searches for a middle snake, recursion on both halves), delivered as the rows of an
// aligned, side-by-side view. Where several equally short alignments exist, the steps below
// fix which one comes out, so equal input always gives the same rows.
//
// The engine compares integers for equality only; the compare window hands it line hashes
// and word hashes.

#include <cstdint>
#include <functional>
#include <vector>

namespace veltocam::compare {

enum TDiffArt : std::uint8_t {
    DiffGleich = 0,     // unchanged
    DiffHinzu = 1,      // only in B
    DiffGeloescht = 2,  // only in A
    DiffGeaendert = 3,  // an A element replaced by a B element
};

struct TDiffResultRec {
    std::uint8_t ChangeKind = DiffGleich;
    // Index in A of this row; for an added row the last A index before it (-1: none).
    std::int32_t Index1 = -1;
    // Index in B of this row; for a deleted row the B index current when it was appended.
    std::int32_t Index2 = -1;
    std::int32_t Value1 = 0;  // A[Index1]; 0 for an added row
    std::int32_t Value2 = 0;  // B[Index2]; 0 for a deleted row

    friend bool operator==(const TDiffResultRec&, const TDiffResultRec&) = default;
};

class TDiff {
public:
    TDiff();
    ~TDiff();
    TDiff(const TDiff&) = delete;
    TDiff& operator=(const TDiff&) = delete;

    // Called at every step of a run and at every 200th search depth, so that a window can
    // let its pending messages through; empty: nothing is called.
    void SetzeNachrichtenVerarbeitung(std::function<void()> verarbeiten);
    // Asked at every 200th search depth: true stops the run with an empty result. Empty: the
    // held Esc key (platform::EscapeGehalten).
    void SetzeAbbruchAbfrage(std::function<bool()> abbrechen);

    // Compares a[0..n-1] with b[0..m-1]; an earlier result is cleared first. Afterwards test
    // StopRequested, then read the rows. Throws std::runtime_error("oops - error in
    // RecursiveDiffInt()") when the search bound cuts the search (the rows so far stay).
    void CompareInts(const std::int32_t* a, const std::int32_t* b, std::int32_t n, std::int32_t m);
    void CompareInts(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);

    std::int32_t ResultCount() const { return static_cast<std::int32_t>(ergebnis_.size()); }
    // Row i (0-based); std::out_of_range outside 0 .. ResultCount() - 1.
    void GetResult(std::int32_t i, TDiffResultRec& rec) const;
    const std::vector<TDiffResultRec>& Ergebnis() const { return ergebnis_; }
    void ClearResults();

    std::int32_t CountSame = 0;
    std::int32_t CountAdded = 0;
    std::int32_t CountDeleted = 0;
    std::int32_t CountChanged = 0;
    bool StopRequested = false;

private:
    void RecursiveDiffInt(std::int32_t o1, std::int32_t o2, std::int32_t n, std::int32_t m);
    void PrepareDiagonals(std::int32_t d, std::int32_t n, std::int32_t m);
    void AddChange(std::int32_t p, std::int32_t count, TDiffArt art);
    void AppendUnchanged();
    std::int32_t& F(std::int32_t k) { return forward_[static_cast<std::size_t>(k + versatz_)]; }
    std::int32_t& R(std::int32_t k) { return backward_[static_cast<std::size_t>(k + versatz_)]; }
    void Verarbeiten();

    std::vector<TDiffResultRec> ergebnis_;
    const std::int32_t* a_ = nullptr;
    const std::int32_t* b_ = nullptr;
    TDiffResultRec current_;
    std::vector<std::int32_t> forward_;
    std::vector<std::int32_t> backward_;
    std::int32_t versatz_ = 0;
    std::function<void()> verarbeiten_;
    std::function<bool()> abbrechen_;
};

} // namespace veltocam::compare
