#pragma once
// The search of one sheet: evaluation of an individual, the fitness order, the evolutionary
// search and the decoding of the best individual into placed pieces.

#include "nesting/component/nesting_run.h"

#include <cstdint>
#include <vector>

namespace plazor {

// Everything one sheet's search reads, fixed for the search's duration.
struct SheetSearchContext {
    TQuillonCut2D* Engine = nullptr;
    const stock2d_any* Sheet = nullptr;
    const std::vector<std::int32_t>* Selection = nullptr;
    LayoutRandom* Random = nullptr;
    std::int32_t MutationGateA = 1;
    std::int32_t MutationGateB = 1;
    // The run fills more than one sheet: a sheet's search ends once it places every part of its
    // selection, and at its first stall (the parts it leaves go to the next sheet).
    bool SeveralSheets = false;
    // The most pieces of the selection that any layout can hold on the sheet, when the selection
    // is of equal rectangles on a plain rectangular sheet and holds more than that (else -1).
    std::int32_t MostPieces = -1;
    // The working sheet raster of an evaluation and its row gaps, kept from one evaluation to the
    // next so that their rows reuse their memory.
    mutable TGrid WorkingSheet;
    mutable TRowGaps WorkingGaps;
    // The raster rows the evaluations so far have looked at, copied or stamped: what the search
    // has cost, the same on every machine.
    mutable std::int64_t Work = 0;
};

bool IsBetterLayout(const ChromosomeDemandNested& a, const ChromosomeDemandNested& b, const TQuillonCut2D& engine);

void UpdateUsedBoundingBox(TBoundingBox& box, double x, double y, const TBoundingBox& placed,
                           std::int32_t direction, double precision);

void EvaluateIndividual(ChromosomeDemandNested& individual, const SheetSearchContext& context);

// Whether no other layout of the sheet's selection can be better than this one in a way that
// counts: it covers the whole sheet, it holds as many pieces as any layout can (MostPieces), or
// (when the run fills several sheets) it places every piece of the selection. The search ends at
// once then.
bool LayoutComplete(const ChromosomeDemandNested& individual, const SheetSearchContext& context);

// The largest sum of whole multiples of the lengths (all positive) that is not above limit; limit
// itself when the lengths are too many and too short to try every sum.
std::int64_t LargestSumOfMultiples(std::int64_t limit, const std::vector<std::int64_t>& lengths);

// A count of equal rectangles (the orientation rasters of the selection's one part kind) that no
// layout on a sheet raster of equal rows with one free stretch each can exceed; -1 when the
// rasters are not of that kind. Any layout can be pushed left and then down until every
// rectangle touches the sheet's edge or another rectangle, so its rectangles lie within the
// longest stretch of whole widths and the most rows of whole heights that the sheet holds; the
// count is that area over the smallest rectangle. With one orientation (or orientations of one
// size) it is the count of a grid, which no layout can pass.
std::int32_t MostRectanglesOnSheet(const TGrid& sheet, const std::vector<const TGrid*>& orientations);

void EvolveSheetLayout(ChromosomeDemandNested& best, const SheetSearchContext& context);

// An offspring evaluated for a position above 26 takes the individual's place unless it ranks
// below it (by the fitness, and where the fitness finds them equal by how close the layout keeps
// to its starting corner); a tie goes to the offspring, so the search drifts across layouts of
// equal length instead of stalling on them. The two are exchanged; returns whether that happened.
bool AcceptOffspring(ChromosomeDemandNested& individual, ChromosomeDemandNested& offspring, const TQuillonCut2D& engine);

// The search of a sheet has stalled when as many generations in a row brought no gain as had
// passed up to the last one that did (counted from its start or its last renewal), and at least
// four, or twelve when the population has offspring positions (above 26), whose random steps
// need more generations to show that nothing is left to find: a search that still improves goes
// on, one that stalled early ends soon. A gain is a better layout, or (before the first renewal)
// a layout as good that keeps closer to its starting corner.
bool SearchConverged(std::int32_t generationsWithoutGain, std::int32_t lastGainGeneration, bool offspring);

// A stalled search with offspring positions renews them (near the best layout and at random) and
// searches on in the same line unless the renewals made since the line's last better layout reach
// six: a line that still finds better layouts after a renewal goes on, one that six renewals
// could not improve is exhausted (the search then starts a fresh line if the exhausted one found a
// better layout than all lines before it, or, being the first, gained at all; else it ends).
// Whether a stalled line with this many renewals behind it is renewed again.
bool SearchRenewed(std::int32_t renewalsWithoutGain);

// The least generations a search goes on without a better layout before SearchExhausted ends it:
// room for many lines of search with their renewals after the last better layout (at a large
// level more than a minute's work), so that the bound ends only searches that drift on.
constexpr std::int32_t kSearchLeastGenerations = 1000;

// The bound on a whole search of one sheet, over all its lines: it ends when it has gone as many
// generations without a better layout as it took to find its best one (bestGeneration, counted
// from the first generation), and at least kSearchLeastGenerations. Runs end in proportion to
// what they found, however long their lines keep drifting across layouts of equal length.
bool SearchExhausted(std::int32_t generationsWithoutBetter, std::int32_t bestGeneration);

// The raster work (SheetSearchContext::Work) a search of one sheet with offspring positions may
// do per unit of its optimisation level: at level 100 about 30 to 45 CPU seconds of a bench
// machine core, whatever the raster's fineness; at level 1000 ten times that.
constexpr std::int64_t kSearchWorkPerLevel = 45'000'000;

// The budget of a search with offspring positions (level above 27): it ends once its work reaches
// level x kSearchWorkPerLevel. On a fine raster an evaluation costs up to a hundred times what it
// costs on a coarse one, and the generations its lines and renewals take would run for many
// minutes; a search that has spent its budget keeps the best layout it found. A search of a level
// up to 27 ends by its stall alone.
bool SearchSpent(std::int64_t work, std::int32_t level);

void InitOrientationGenes(ChromosomeDemandNested& individual, const part2d_array_any& parts,
                          const std::vector<std::int32_t>& selection, std::int32_t heuristic, LayoutRandom& random,
                          double precision, bool alternate = false);

void DecodeIndividual(const ChromosomeDemandNested& individual, ChromosomeTS& layout, std::int32_t stockIndex,
                      TQuillonCut2D& engine);

}  // namespace plazor
