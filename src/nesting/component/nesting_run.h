#pragma once
// Internal steps of one engine run, shared by the run, the search and the tests.

#include "nesting/component/nesting_engine.h"

#include <cstdint>
#include <vector>

namespace plazor {

struct TSortRecord {
    std::int32_t Index = 0;
    std::int32_t Group = 0;
    double Key = 0.0;
};

// Quicksort by group ascending, key descending, tolerantly equal keys by index ascending; every
// exchange is applied to the companion array as well.
void SortByKey(std::vector<TSortRecord>& records, std::vector<std::int32_t>& companion, std::int32_t lo,
               std::int32_t hi, double precision);

// The search's pseudo-random generator: a 32-bit linear congruential generator.
class LayoutRandom {
public:
    void Seed(std::int32_t seed) {
        state_ = static_cast<std::uint32_t>(seed);
        (void)Draw();
    }
    std::int32_t Draw() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<std::int32_t>((state_ >> 16) & 32767u);
    }

private:
    std::uint32_t state_ = 0;
};

// Access to the engine's run state for the steps of the run and the search.
struct NestingRun {
    static void ValidateInput(TQuillonCut2D& engine);
    static void OrderStockAndParts(TQuillonCut2D& engine);
    static void CountEqualPartRuns(TQuillonCut2D& engine);
    static void CountEqualStockRuns(TQuillonCut2D& engine);
    static void MarkFillableHoles(TQuillonCut2D& engine);
    static void MakeAreasPositive(TQuillonCut2D& engine);
    static void PreprocessParts(TQuillonCut2D& engine);
    static void BuildGrids(TQuillonCut2D& engine);
    static void OptimizeSheets(TQuillonCut2D& engine);
    static void RaiseProgress(TQuillonCut2D& engine);
    static bool StopRequested(const TQuillonCut2D& engine) { return engine.stopFlag_ != 0; }
    static bool Idle(const TQuillonCut2D& engine) { return engine.idleFlag_ != 0; }
    static void SetIdle(TQuillonCut2D& engine, bool idle) { engine.idleFlag_ = idle ? 1 : 0; }
    static part2d_array_any& Parts(TQuillonCut2D& engine) { return engine.parts_; }
    static stock2d_array_any& Stocks(TQuillonCut2D& engine) { return engine.stocks_; }
    static solutie& Solution(TQuillonCut2D& engine) { return engine.solution_; }
    static const std::vector<std::int32_t>& PartOrder(const TQuillonCut2D& engine) { return engine.partOrder_; }
    static const std::vector<std::int32_t>& StockOrder(const TQuillonCut2D& engine) { return engine.stockOrder_; }
    static TGridArray& InflatedGrids(TQuillonCut2D& engine) { return engine.inflatedGrids_; }
    static TGridArray& PlainGrids(TQuillonCut2D& engine) { return engine.plainGrids_; }
    static TGridArray& StockGrids(TQuillonCut2D& engine) { return engine.stockGrids_; }
    static const std::vector<std::vector<TOffsetPolygon>>& DecodeOutlines(const TQuillonCut2D& engine) {
        return engine.decodeOutlines_;
    }
};

}  // namespace plazor
