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
    // The working sheet raster of an evaluation and its row gaps, kept from one evaluation to the
    // next so that their rows reuse their memory.
    mutable TGrid WorkingSheet;
    mutable TRowGaps WorkingGaps;
};

bool IsBetterLayout(const ChromosomeDemandNested& a, const ChromosomeDemandNested& b, const TQuillonCut2D& engine);

void UpdateUsedBoundingBox(TBoundingBox& box, double x, double y, const TBoundingBox& placed,
                           std::int32_t direction, double precision);

void EvaluateIndividual(ChromosomeDemandNested& individual, const SheetSearchContext& context);

void EvolveSheetLayout(ChromosomeDemandNested& best, const SheetSearchContext& context);

// One generation's selection in the random part of a population of 2 x level - 26: positions
// 26 .. lastPosition and the mutants of positions 27 .. lastPosition (kept at position + level
// - 26) are ranked together, a mutant ahead of an equally good rival; the best eighth (at least
// one) fills positions 26 .. lastPosition in turn. Nothing happens when lastPosition <= 26.
void SelectRandomPart(std::vector<ChromosomeDemandNested>& population, std::int32_t level, std::int32_t lastPosition,
                      const TQuillonCut2D& engine, const std::vector<std::int32_t>& selection);

void InitOrientationGenes(ChromosomeDemandNested& individual, const part2d_array_any& parts,
                          const std::vector<std::int32_t>& selection, std::int32_t heuristic, LayoutRandom& random,
                          double precision);

void DecodeIndividual(const ChromosomeDemandNested& individual, ChromosomeTS& layout, std::int32_t stockIndex,
                      TQuillonCut2D& engine);

}  // namespace plazor
