#pragma once
// Results of a nesting run: placed pieces, sheet layouts, the list of finished layouts and the
// per-part and per-sheet assignments; and the individual of a sheet's search.

#include "nesting/component/nesting_input.h"
#include "nesting/geometry/records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plazor {

struct TPiece_any {
    std::uint8_t Type = 0;
    std::unique_ptr<TPolygon> Outline;
    std::unique_ptr<TCircle> Circle;
    std::unique_ptr<TPolygon> InflatedOutline;
    std::unique_ptr<TCircle> InflatedCircle;
    HoleArray Holes;
    std::int32_t NumberOfHoles = 0;
    std::int32_t FaceRotated = 0;
    std::int32_t RotationIndex = 0;
    std::int32_t PartIndex = 0;
    std::int32_t PartUserDefinedData = 0;
    double OffsetX = 0.0;
    double OffsetY = 0.0;
    double InflatedOffsetX = 0.0;
    double InflatedOffsetY = 0.0;
    double PlacementX = 0.0;
    double PlacementY = 0.0;

    void Assign(const TPiece_any& other);
    // Copies only what the search writes (part, orientation and placement).
    void AssignPlacement(const TPiece_any& other);
};

struct ChromosomeTS {
    std::vector<TPiece_any> Pieces;
    std::int32_t PieceCount = 0;
    std::int32_t StockIndex = -1;
    double CoveredArea = 0.0;

    void AllocatePieces();
    void Assign(const ChromosomeTS& other);
};

// The finished layouts in order of production; positions never change once appended.
class TLista {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    void Append(std::unique_ptr<ChromosomeTS> layout) { items_.push_back(std::move(layout)); }
    void Delete(std::int32_t position);
    ChromosomeTS* Item(std::int32_t position) const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<ChromosomeTS>> items_;
};

struct solutie {
    std::int32_t PlacedPartCount = 0;
    std::vector<std::int32_t> PartStockIndex;
    std::vector<std::int32_t> StockSheetIndex;
    std::int32_t StockCount = 0;
    std::int32_t PartCount = 0;
    double TotalArea = 0.0;
    TLista Sheets;
    double OptimizationTime = 0.0;

    void Reset();
    void Clear();
};

struct ChromosomeDemandNested {
    std::uint8_t Strategy = 0;
    std::int32_t PieceCount = 0;
    std::vector<std::int32_t> Order;
    std::vector<TPiece_any> Pieces;
    std::int32_t PlacedCount = 0;
    std::vector<std::vector<std::uint8_t>> PermittedOrientations;
    std::vector<std::int32_t> PermittedOrientationCounts;
    double CoveredArea = 0.0;
    double Precision = 1e-6;
    TBoundingBox UsedBox;
    // Sum over the placed pieces of area times how far the piece reaches from the starting corner
    // (along the direction the fitness compares): the smaller, the more the layout keeps to its
    // start. The search ranks layouts that the fitness finds equal by it.
    double Spread = 0.0;

    void AllocateGenes(const part2d_array_any& parts, const std::vector<std::int32_t>& selection);
    void Assign(const ChromosomeDemandNested& other);
    // Same strategy, same permissions and (unlike a plain gene compare) the same placement order.
    bool IsSameGenome(const ChromosomeDemandNested& other) const;
};

}  // namespace plazor
