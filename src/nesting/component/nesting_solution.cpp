/*
 * Copying, sizing and emptying of layouts and search individuals. A piece owns its shapes through
 * unique pointers, so a finished layout is copied in depth, while a search individual copies just
 * the placement fields of its pieces and leaves their shapes alone. AllocatePieces and Reset size
 * their vectors from counts that the caller must have set beforehand.
 */
#include "nesting/component/nesting_solution.h"

namespace plazor {

namespace solution_detail {

// An absent shape stays absent; a present one is duplicated, since two pieces cannot own the same
// object.
template <typename Shape>
std::unique_ptr<Shape> CopyShape(const std::unique_ptr<Shape>& shape) {
    return shape ? std::make_unique<Shape>(*shape) : nullptr;
}

}  // namespace solution_detail

// Leaves this piece's shapes, holes and offsets as they were, even when PartIndex changes.
void TPiece_any::AssignPlacement(const TPiece_any& other) {
    Type = other.Type;
    FaceRotated = other.FaceRotated;
    RotationIndex = other.RotationIndex;
    PartIndex = other.PartIndex;
    PartUserDefinedData = other.PartUserDefinedData;
    PlacementX = other.PlacementX;
    PlacementY = other.PlacementY;
}

void TPiece_any::Assign(const TPiece_any& other) {
    if (this == &other) return;
    AssignPlacement(other);
    Outline = solution_detail::CopyShape(other.Outline);
    Circle = solution_detail::CopyShape(other.Circle);
    InflatedOutline = solution_detail::CopyShape(other.InflatedOutline);
    InflatedCircle = solution_detail::CopyShape(other.InflatedCircle);
    Holes = CopyHoles(other.Holes.get(), other.NumberOfHoles);
    NumberOfHoles = other.NumberOfHoles;
    OffsetX = other.OffsetX;
    OffsetY = other.OffsetY;
    InflatedOffsetX = other.InflatedOffsetX;
    InflatedOffsetY = other.InflatedOffsetY;
}

void ChromosomeTS::AllocatePieces() {
    // Clearing first gives default pieces; resize alone would keep the old ones.
    Pieces.clear();
    Pieces.resize(static_cast<std::size_t>(PieceCount > 0 ? PieceCount : 0));
    CoveredArea = 0.0;
}

void ChromosomeTS::Assign(const ChromosomeTS& other) {
    if (this == &other) return;
    PieceCount = other.PieceCount;
    StockIndex = other.StockIndex;
    CoveredArea = other.CoveredArea;
    Pieces.clear();
    Pieces.resize(other.Pieces.size());
    for (std::size_t i = 0; i < other.Pieces.size(); ++i) Pieces[i].Assign(other.Pieces[i]);
}

// Later layouts move down: after deleting position 1 of three, the old position 2 is found at 1. A
// pointer that Item gave for the deleted layout dangles.
void TLista::Delete(std::int32_t position) {
    if (position < 0 || position >= Count()) return;
    items_.erase(items_.begin() + position);
}

ChromosomeTS* TLista::Item(std::int32_t position) const {
    if (position < 0 || position >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(position)].get();
}

void solutie::Reset() {
    Sheets.Clear();
    // StockCount is one past the last stock index, so it can stand for no stock yet: with three
    // stocks the indices are 0 to 2 and the entries start at 3.
    PartStockIndex.assign(static_cast<std::size_t>(PartCount > 0 ? PartCount : 0), StockCount);
    StockSheetIndex.assign(static_cast<std::size_t>(StockCount > 0 ? StockCount : 0), StockCount);
    TotalArea = 0.0;
    PlacedPartCount = 0;
}

void solutie::Clear() {
    Sheets.Clear();
    PartStockIndex.clear();
    StockSheetIndex.clear();
    PlacedPartCount = 0;
    StockCount = 0;
    PartCount = 0;
    TotalArea = 0.0;
    OptimizationTime = 0.0;
}

void ChromosomeDemandNested::AllocateGenes(const part2d_array_any& parts, const std::vector<std::int32_t>& selection) {
    PieceCount = static_cast<std::int32_t>(selection.size());
    Order.resize(selection.size());
    // Order holds positions within the selection, not part indices, and starts as 0, 1, 2 and so
    // on.
    for (std::size_t k = 0; k < selection.size(); ++k) Order[k] = static_cast<std::int32_t>(k);
    Pieces.clear();
    Pieces.resize(selection.size());
    PermittedOrientations.assign(selection.size(), {});
    PermittedOrientationCounts.assign(selection.size(), 0);
    for (std::size_t k = 0; k < selection.size(); ++k) {
        const part2d_any& part = parts.Items[static_cast<std::size_t>(selection[k])];
        // Rotations count twice when the part may be turned over: 4 rotations give 8 entries, or 4
        // without turning.
        const std::int32_t count = part.RotationCount * (part.AllowFaceRotation != 0 ? 2 : 1);
        PermittedOrientationCounts[k] = count > 0 ? count : 0;
        PermittedOrientations[k].assign(static_cast<std::size_t>(PermittedOrientationCounts[k]), 0);
    }
}

void ChromosomeDemandNested::Assign(const ChromosomeDemandNested& other) {
    if (this == &other) return;
    PieceCount = other.PieceCount;
    Order = other.Order;
    PermittedOrientations = other.PermittedOrientations;
    PermittedOrientationCounts = other.PermittedOrientationCounts;
    Strategy = other.Strategy;
    PlacedCount = other.PlacedCount;
    CoveredArea = other.CoveredArea;
    Precision = other.Precision;
    UsedBox = other.UsedBox;
    Spread = other.Spread;
    if (Pieces.size() != other.Pieces.size()) Pieces.resize(other.Pieces.size());
    for (std::size_t i = 0; i < other.Pieces.size(); ++i) Pieces[i].AssignPlacement(other.Pieces[i]);
}

// Placements and scores are left out, as they are results and not genes.
bool ChromosomeDemandNested::IsSameGenome(const ChromosomeDemandNested& other) const {
    return Strategy == other.Strategy && PermittedOrientations == other.PermittedOrientations &&
           Order == other.Order;
}

}  // namespace plazor
