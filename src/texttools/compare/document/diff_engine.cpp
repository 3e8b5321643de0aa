/*
 * Turns two integer sequences into aligned rows. CompareInts cuts off the equal tail and head,
 * RecursiveDiffInt searches the rest from both ends and splits it where the searches meet, and
 * AddChange turns the leftovers into added, deleted or changed rows. The search does not report
 * unchanged rows: AddChange and the end of CompareInts fill them in from current_, the cursor with
 * the last index used on each side. This needs rows in ascending order, so the left half must be
 * recursed into before the right.
 */
#include "texttools/compare/document/diff_engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/held_keys.h"

namespace veltocam::compare {

namespace {
constexpr std::int32_t SuchGrenze = 16777215;
constexpr std::int32_t VorwaertsLeer = -2147483647;
constexpr std::int32_t RueckwaertsLeer = 2147483647;
} // namespace

TDiff::TDiff() = default;

TDiff::~TDiff()
{
    ClearResults();
}

void TDiff::SetzeNachrichtenVerarbeitung(std::function<void()> verarbeiten)
{
    verarbeiten_ = std::move(verarbeiten);
}

void TDiff::SetzeAbbruchAbfrage(std::function<bool()> abbrechen)
{
    abbrechen_ = std::move(abbrechen);
}

void TDiff::Verarbeiten()
{
    if (verarbeiten_)
        verarbeiten_();
}

void TDiff::ClearResults()
{
    ergebnis_.clear();
    current_ = TDiffResultRec{};
    CountSame = CountAdded = CountDeleted = CountChanged = 0;
    a_ = nullptr;
    b_ = nullptr;
}

void TDiff::GetResult(std::int32_t i, TDiffResultRec& rec) const
{
    if (i < 0 || i >= ResultCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    rec = ergebnis_[static_cast<std::size_t>(i)];
}

void TDiff::CompareInts(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    CompareInts(a.data(), b.data(), static_cast<std::int32_t>(a.size()), static_cast<std::int32_t>(b.size()));
}

void TDiff::CompareInts(const std::int32_t* a, const std::int32_t* b, std::int32_t n0, std::int32_t m0)
{
    StopRequested = false;
    ClearResults();
    a_ = a;
    b_ = b;
    std::int32_t n = n0;
    std::int32_t m = m0;
    // The equal tail is only counted off here; the loop at the end of the method adds its rows.
    // For identical input that loop makes all of them.
    while (n > 0 && m > 0 && a[n - 1] == b[m - 1]) {
        --n;
        --m;
    }
    if (n > 0 || m > 0) {
        std::int32_t x = 0;
        while (n > 0 && m > 0 && a[x] == b[x]) {
            ++x;
            --n;
            --m;
        }
        const std::int32_t d = std::min(std::max(n, m), SuchGrenze);
        ergebnis_.reserve(static_cast<std::size_t>(n) + static_cast<std::size_t>(m));
        // Diagonals run from -(d + 1) to d + 1 because each step reads both neighbours. With d =
        // 3, diagonal -4 lands on entry 0 and diagonal 4 on entry 8, the last of nine.
        versatz_ = d + 1;
        forward_.assign(static_cast<std::size_t>(2 * d + 3), 0);
        backward_.assign(static_cast<std::size_t>(2 * d + 3), 0);
        struct Freigabe {
            TDiff& diff;
            ~Freigabe()
            {
                diff.forward_ = {};
                diff.backward_ = {};
            }
        } freigabe{*this};
        RecursiveDiffInt(x, x, n, m);
    }
    if (StopRequested) {
        ClearResults();
        return;
    }
    while (current_.Index1 < n0 - 1)
        AppendUnchanged();
}

void TDiff::AppendUnchanged()
{
    current_.ChangeKind = DiffGleich;
    ++current_.Index1;
    ++current_.Index2;
    current_.Value1 = a_[current_.Index1];
    current_.Value2 = b_[current_.Index2];
    ergebnis_.push_back(current_);
    ++CountSame;
}

// All recursion levels share the two arrays, and each call refills the part it needs. A caller
// must therefore not read F or R again after its first recursive call, only its local x and y.
void TDiff::PrepareDiagonals(std::int32_t d, std::int32_t n, std::int32_t m)
{
    for (std::int32_t k = -(d + 1); k <= d + 1; ++k) {
        F(k) = VorwaertsLeer;
        R(k) = RueckwaertsLeer;
    }
    // F holds the last A index consumed from the left (-1: none yet), R the last A index still
    // open from the right.
    F(0) = -1;
    R(n - m) = n - 1;
}

void TDiff::RecursiveDiffInt(std::int32_t o1, std::int32_t o2, std::int32_t n, std::int32_t m)
{
    Verarbeiten();
    if (StopRequested)
        return;
    if (n == 0) {
        AddChange(o1, m, DiffHinzu);
        return;
    }
    if (m == 0) {
        AddChange(o1, n, DiffGeloescht);
        return;
    }
    // Equal heads and tails are cut off before each call, so these two elements differ. AddChange
    // merges the deletion and the addition into one changed row.
    if (n == 1 && m == 1) {
        AddChange(o1, 1, DiffGeloescht);
        AddChange(o1, 1, DiffHinzu);
        return;
    }
    const std::int32_t* a = a_ + o1;
    const std::int32_t* b = b_ + o2;
    const std::int32_t dMax = std::min(std::max(n, m), SuchGrenze);
    PrepareDiagonals(dMax, n, m);
    const std::int32_t delta = n - m;
    const bool deltaUngerade = (delta % 2) != 0;
    for (std::int32_t d = 1; d <= dMax; ++d) {
        if (d % 200 == 0) {
            Verarbeiten();
            if (abbrechen_ ? abbrechen_() : platform::EscapeGehalten())
                StopRequested = true;
            if (StopRequested)
                return;
        }
        // forward search
        std::int32_t k = d;
        while (k > n)
            k -= 2;
        for (; k >= std::max(-d, -m); k -= 2) {
            // Takes the move that gets further: from k + 1 a B element is added and x stays, from
            // k - 1 an A element is deleted and x grows by one. On a tie the deletion wins, as it
            // ends one further.
            std::int32_t x = F(k + 1) > F(k - 1) ? F(k + 1) : F(k - 1) + 1;
            std::int32_t y = x - k;
            while (x < n - 1 && y < m - 1 && x >= -1 && y >= -1 && a[x + 1] == b[y + 1]) {
                ++x;
                ++y;
            }
            F(k) = x;
            // When the lengths differ by an odd number, the script has an odd number of edits, so
            // the searches meet here: d edits forward against d - 1 backward.
            if (deltaUngerade && F(k) >= R(k)) {
                const std::int32_t x1 = x + 1;
                const std::int32_t y1 = y + 1;
                std::int32_t x0 = x1;
                std::int32_t y0 = y1;
                while (x0 > 0 && y0 > 0 && a[x0 - 1] == b[y0 - 1]) {
                    --x0;
                    --y0;
                }
                RecursiveDiffInt(o1, o2, x0, y0);
                RecursiveDiffInt(o1 + x1, o2 + y1, n - x1, m - y1);
                return;
            }
        }
        // backward search
        k = delta + d;
        while (k > n)
            k -= 2;
        for (; k >= std::max(delta - d, -m); k -= 2) {
            std::int32_t x = R(k + 1) > R(k - 1) ? R(k - 1) : R(k + 1) - 1;
            std::int32_t y = x - k;
            while (x > -1 && y > -1 && x < n && y < m && a[x] == b[y]) {
                --x;
                --y;
            }
            R(k) = x;
            // For a = {1, 2, 3} and b = {2, 3, 4}, depth 1 gives F(1) = 2 and R(1) = 0, so the
            // searches meet on diagonal 1. The left half (n = 1, m = 0) deletes the 1, the run 2,
            // 3 is skipped, and the right half (n = 0, m = 1) adds the 4.
            if (R(k) <= F(k)) {
                ++x;
                ++y;
                RecursiveDiffInt(o1, o2, x, y);
                while (x < n && y < m && a[x] == b[y]) {
                    ++x;
                    ++y;
                }
                RecursiveDiffInt(o1 + x, o2 + y, n - x, m - y);
                return;
            }
        }
    }
    throw std::runtime_error("oops - error in RecursiveDiffInt()");
}

void TDiff::AddChange(std::int32_t p, std::int32_t count, TDiffArt art)
{
    while (current_.Index1 < p - 1)
        AppendUnchanged();
    const TDiffArt gegenArt = art == DiffHinzu ? DiffGeloescht : DiffHinzu;
    for (std::int32_t i = 0; i < count; ++i) {
        // Opposite changes are paired from the top of the run. After two deletions, the first two
        // of three additions turn the deleted rows into changed ones and the third gets its own
        // row: CountDeleted 0, CountChanged 2, CountAdded 1.
        if (current_.ChangeKind == gegenArt && !ergebnis_.empty()) {
            // the first record of the trailing run of the other kind becomes a changed row
            std::size_t j = ergebnis_.size() - 1;
            while (j > 0 && ergebnis_[j - 1].ChangeKind == gegenArt)
                --j;
            TDiffResultRec& rec = ergebnis_[j];
            rec.ChangeKind = DiffGeaendert;
            ++CountChanged;
            if (art == DiffHinzu) {
                --CountDeleted;
                ++current_.Index2;
                rec.Index2 = current_.Index2;
                rec.Value2 = b_[current_.Index2];
            } else {
                --CountAdded;
                ++current_.Index1;
                rec.Index1 = current_.Index1;
                rec.Value1 = a_[current_.Index1];
            }
            // The run's last row is now paired. With the cursor's kind changed, further elements
            // append new rows instead of seeking a partner.
            if (j == ergebnis_.size() - 1)
                current_.ChangeKind = DiffGeaendert;
        } else if (art == DiffHinzu) {
            current_.ChangeKind = DiffHinzu;
            current_.Value1 = 0;
            ++current_.Index2;
            current_.Value2 = b_[current_.Index2];
            ergebnis_.push_back(current_);
            ++CountAdded;
        } else {
            current_.ChangeKind = DiffGeloescht;
            current_.Value2 = 0;
            ++current_.Index1;
            current_.Value1 = a_[current_.Index1];
            ergebnis_.push_back(current_);
            ++CountDeleted;
        }
    }
}

} // namespace veltocam::compare
