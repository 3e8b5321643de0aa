/*
 * Answers a caller's questions about a nesting result and about the prepared parts, writing the
 * answers into reference parameters. A question about a placed piece goes from the sheet number
 * through layout to piece, then from the piece's PartIndex and the layout's StockIndex to the
 * defining part and stock, which supply the caller's user data. Apart from layout and piece, the
 * queries return void, so a failed lookup shows only as parameters left unchanged or set to a
 * "none" value. Callers should therefore preset their variables before asking. Queries on the
 * run's solution mostly wait for RunReady, while those on inflated outlines and bounding boxes
 * depend only on whether the part or stock holds that shape.
 */
#include "nesting/component/nesting_engine.h"

namespace plazor {

// The result can be null, and the queries below take that as "no such sheet". The pointer refers
// into solution_, so it should not be kept across a change of the solution.
const ChromosomeTS* TQuillonCut2D::layout(std::int32_t sheet) const { return solution_.Sheets.Item(sheet); }

const TPiece_any* TQuillonCut2D::piece(std::int32_t sheet, std::int32_t index) const {
    const ChromosomeTS* l = layout(sheet);
    // The index must lie below both the recorded PieceCount and the real length of Pieces, so a
    // count larger than the vector cannot lead to a read past its end.
    if (l == nullptr || index < 0 || index >= l->PieceCount || static_cast<std::size_t>(index) >= l->Pieces.size()) {
        return nullptr;
    }
    return &l->Pieces[static_cast<std::size_t>(index)];
}

void TQuillonCut2D::RunningTimeOptimization(double& value) const {
    // Without a ready run the caller's value stays as it was, so zero is not reported in its
    // place.
    if (RunReady()) value = solution_.OptimizationTime;
}

void TQuillonCut2D::AreaCovered(std::int32_t sheet, double& covered, std::int32_t& stockIndex,
                                std::int32_t& stockUser) const {
    const ChromosomeTS* l = layout(sheet);
    const stock2d_any* s = l != nullptr ? stock(l->StockIndex) : nullptr;
    // One null test covers both a missing sheet and a layout whose stock cannot be found. Only
    // covered is reset here; the two stock parameters keep the caller's values.
    if (s == nullptr) {
        covered = 0.0;
        return;
    }
    // The result is a fraction of the net stock area, not a percentage: 30 covered out of 40 gives
    // 0.75. A net area of zero or less gives 0 and avoids the division.
    covered = s->NetArea > 0 ? l->CoveredArea / s->NetArea : 0.0;
    stockIndex = l->StockIndex;
    stockUser = s->UserDefinedData;
}

void TQuillonCut2D::NumberOfUtilizedParts(std::int32_t sheet, std::int32_t& count, std::int32_t& stockIndex,
                                          std::int32_t& stockUser) const {
    // Two failures look different to the caller: with no ready run count is untouched, while an
    // unknown sheet in a ready run sets it to 0.
    if (!RunReady()) return;
    const ChromosomeTS* l = layout(sheet);
    const stock2d_any* s = l != nullptr ? stock(l->StockIndex) : nullptr;
    if (s == nullptr) {
        count = 0;
        return;
    }
    count = l->PieceCount;
    stockIndex = l->StockIndex;
    stockUser = s->UserDefinedData;
}

void TQuillonCut2D::GetUtilizedStock(std::int32_t sheet, std::int32_t& type, std::int32_t& stockIndex,
                                     std::int32_t& stockUser) const {
    if (!RunReady()) return;
    const ChromosomeTS* l = layout(sheet);
    const stock2d_any* s = l != nullptr ? stock(l->StockIndex) : nullptr;
    if (s == nullptr) {
        // The stock count serves as the "none" index, being one past the last entry: with 3
        // stocks, numbered 0 to 2, the answer is 3. The type and user data stay unchanged.
        stockIndex = stocks_.Count;
        return;
    }
    type = s->Type;
    stockIndex = l->StockIndex;
    stockUser = s->UserDefinedData;
}

// Finds where a part went by way of two tables: PartStockIndex gives the stock entry for the part,
// and StockSheetIndex gives the sheet for that entry.
void TQuillonCut2D::UtilizedPart(std::int32_t partIndex, std::int32_t& type, std::int32_t& sheet,
                                 std::int32_t& stockIndex, std::int32_t& partUser, std::int32_t& stockUser) const {
    const part2d_any* p = part(partIndex);
    if (!RunReady() || p == nullptr) return;
    // Type and user data come from the part's definition, so they are filled in even when the part
    // was not placed.
    type = p->Type;
    partUser = p->UserDefinedData;
    // A part beyond the end of the table gets the "none" value, stocks_.Count, and so takes the
    // same path as an unplaced part.
    const std::int32_t entry = static_cast<std::size_t>(partIndex) < solution_.PartStockIndex.size()
                                   ? solution_.PartStockIndex[static_cast<std::size_t>(partIndex)]
                                   : stocks_.Count;
    const stock2d_any* s = stock(entry);
    // The explicit comparison keeps the "none" value from counting as a stock, whatever the lookup
    // returns for it. Sheet and stock index then both carry that value, and the stock's user data
    // becomes 0.
    if (s == nullptr || entry == stocks_.Count) {
        sheet = stocks_.Count;
        stockIndex = stocks_.Count;
        stockUser = 0;
        return;
    }
    stockIndex = entry;
    stockUser = s->UserDefinedData;
    sheet = static_cast<std::size_t>(entry) < solution_.StockSheetIndex.size()
                ? solution_.StockSheetIndex[static_cast<std::size_t>(entry)]
                : stocks_.Count;
}

void TQuillonCut2D::UtilizedStock(std::int32_t stockIndex, std::int32_t& type, std::int32_t& sheet,
                                  std::int32_t& stockUser) const {
    const stock2d_any* s = stock(stockIndex);
    if (s == nullptr) {
        // For an unknown stock only sheet is written. For a known stock without a table entry,
        // sheet gets the same "none" value, but type and user data are still filled in.
        sheet = stocks_.Count;
        return;
    }
    sheet = static_cast<std::size_t>(stockIndex) < solution_.StockSheetIndex.size()
                ? solution_.StockSheetIndex[static_cast<std::size_t>(stockIndex)]
                : stocks_.Count;
    stockUser = s->UserDefinedData;
    type = s->Type;
}

void TQuillonCut2D::GetUtilizedPart(std::int32_t sheet, std::int32_t index, bool inflated, std::int32_t& type,
                                    std::int32_t& vertexCount, double& centerX, double& centerY, double& radius,
                                    double& rotationAngle, std::int32_t& faceRotated, std::int32_t& holeCount,
                                    double& offsetX, double& offsetY, std::int32_t& stockIndex,
                                    std::int32_t& partIndex, std::int32_t& stockUser, std::int32_t& partUser) const {
    if (!RunReady()) return;
    const TPiece_any* p = piece(sheet, index);
    // The three lookups form a chain in which each runs only if the one before it succeeded. A
    // non-null s therefore proves that p, owner and the layout exist too, which is why the single
    // test below is enough.
    const part2d_any* owner = p != nullptr ? part(p->PartIndex) : nullptr;
    const stock2d_any* s = owner != nullptr ? stock(layout(sheet)->StockIndex) : nullptr;
    if (s == nullptr) return;
    faceRotated = p->FaceRotated;
    partIndex = p->PartIndex;
    // The piece stores only a rotation number, and the angle is looked up in the part's prepared
    // list. A negative number becomes a huge unsigned value in the cast, fails the comparison and
    // gives 0.0, as does a number past the end.
    rotationAngle = static_cast<std::size_t>(p->RotationIndex) < owner->PreparedAngles.size()
                        ? owner->PreparedAngles[static_cast<std::size_t>(p->RotationIndex)]
                        : 0.0;
    stockIndex = layout(sheet)->StockIndex;
    stockUser = s->UserDefinedData;
    partUser = owner->UserDefinedData;
    // The hole count is that of the part's definition, whereas GetUtilizedPartHole checks its hole
    // number against the piece's own count.
    holeCount = owner->NumberOfHoles;
    offsetX = inflated ? p->InflatedOffsetX : p->OffsetX;
    offsetY = inflated ? p->InflatedOffsetY : p->OffsetY;
    type = owner->Type;
    // The inflated flag must select the shape and the offset together, because the piece keeps a
    // separate offset for each of the two outlines.
    const TCircle* circle = inflated ? p->InflatedCircle.get() : p->Circle.get();
    const TPolygon* outline = inflated ? p->InflatedOutline.get() : p->Outline.get();
    // The shape present on the piece decides this branch, not the type written above. The fields
    // that do not apply are zeroed, so a circle has 0 vertices and a polygon has zero centre and
    // radius.
    if (circle != nullptr) {
        vertexCount = 0;
        centerX = circle->Centre.X;
        centerY = circle->Centre.Y;
        radius = circle->Radius;
    } else {
        vertexCount = outline != nullptr ? outline->Count : 0;
        centerX = centerY = radius = 0.0;
    }
}

void TQuillonCut2D::GetVertexOfUtilizedPart(std::int32_t sheet, std::int32_t index, std::int32_t vertex, bool inflated,
                                            std::int32_t& isArc, double& x, double& y, double& centerX,
                                            double& centerY, std::int32_t& direction, std::int32_t& stockIndex,
                                            std::int32_t& partIndex, std::int32_t& stockUser, std::int32_t& partUser,
                                            std::int32_t* vertexUser) const {
    if (!RunReady()) return;
    const TPiece_any* p = piece(sheet, index);
    // Only polygon pieces have vertices; for a circle nothing is written, and GetUtilizedPart
    // supplies its centre and radius.
    if (p == nullptr || p->Type != 0) return;
    const TPolygon* outline = inflated ? p->InflatedOutline.get() : p->Outline.get();
    const part2d_any* owner = part(p->PartIndex);
    const stock2d_any* s = stock(layout(sheet)->StockIndex);
    // All checks come before the first write, so the caller gets either a full answer or none at
    // all.
    if (outline == nullptr || owner == nullptr || s == nullptr || vertex < 0 || vertex >= outline->Count) return;
    const TPolygonVertex& v = outline->Vertices[static_cast<std::size_t>(vertex)];
    // Vertices and edges are parallel arrays, so one number selects both. The centre and direction
    // are copied even when the edge is not an arc, so the caller should look at isArc first.
    const TPolygonEdge& edge = outline->Edges[static_cast<std::size_t>(vertex)];
    x = v.X;
    y = v.Y;
    // The vertex user data is optional: a caller that does not need it passes null.
    if (vertexUser != nullptr) *vertexUser = v.UserDefinedData;
    isArc = edge.IsArc;
    centerX = edge.Centre.X;
    centerY = edge.Centre.Y;
    direction = edge.Direction;
    partIndex = p->PartIndex;
    stockIndex = layout(sheet)->StockIndex;
    stockUser = s->UserDefinedData;
    partUser = owner->UserDefinedData;
}

void TQuillonCut2D::GetUtilizedPartHole(std::int32_t sheet, std::int32_t index, std::int32_t hole, std::int32_t& type,
                                        std::int32_t& vertexCount, double& centerX, double& centerY, double& radius,
                                        std::int32_t& stockIndex, std::int32_t& partIndex, std::int32_t& stockUser,
                                        std::int32_t& partUser, std::int32_t& holeUser) const {
    if (!RunReady()) return;
    const TPiece_any* p = piece(sheet, index);
    if (p == nullptr || !p->Holes || hole < 0 || hole >= p->NumberOfHoles) return;
    const part2d_any* owner = part(p->PartIndex);
    const stock2d_any* s = stock(layout(sheet)->StockIndex);
    if (owner == nullptr || s == nullptr) return;
    const TTrueHole& h = p->Holes[hole];
    partIndex = p->PartIndex;
    stockIndex = layout(sheet)->StockIndex;
    stockUser = s->UserDefinedData;
    partUser = owner->UserDefinedData;
    // The absence of a polygon is what marks a hole as a circle. If there is no circle either,
    // type is still 1 but centre and radius keep the caller's values.
    if (!h.Shape.Polygon) {
        type = 1;
        if (h.Shape.Circle) {
            centerX = h.Shape.Circle->Centre.X;
            centerY = h.Shape.Circle->Centre.Y;
            radius = h.Shape.Circle->Radius;
        }
    } else {
        type = 0;
        // Unlike GetUtilizedPart, this leaves the fields of the other shape alone: a polygon hole
        // does not clear centre and radius, and a circular one does not clear vertexCount.
        vertexCount = h.Shape.Polygon->Count;
    }
    holeUser = h.UserDefinedData;
}

void TQuillonCut2D::GetVertexOfUtilizedPartHole(std::int32_t sheet, std::int32_t index, std::int32_t hole,
                                                std::int32_t vertex, std::int32_t& isArc, double& x, double& y,
                                                double& centerX, double& centerY, std::int32_t& direction,
                                                std::int32_t& stockIndex, std::int32_t& partIndex,
                                                std::int32_t& stockUser, std::int32_t& partUser,
                                                std::int32_t& holeUser, std::int32_t& vertexUser) const {
    if (!RunReady()) return;
    const TPiece_any* p = piece(sheet, index);
    if (p == nullptr || !p->Holes || hole < 0 || hole >= p->NumberOfHoles) return;
    const TPolygon* polygon = p->Holes[hole].Shape.Polygon.get();
    const part2d_any* owner = part(p->PartIndex);
    const stock2d_any* s = stock(layout(sheet)->StockIndex);
    // The polygon pointer is null for a circular hole, so asking for its vertices ends here with
    // nothing written.
    if (polygon == nullptr || owner == nullptr || s == nullptr || vertex < 0 || vertex >= polygon->Count) return;
    const TPolygonVertex& v = polygon->Vertices[static_cast<std::size_t>(vertex)];
    const TPolygonEdge& edge = polygon->Edges[static_cast<std::size_t>(vertex)];
    isArc = edge.IsArc;
    x = v.X;
    y = v.Y;
    centerX = edge.Centre.X;
    centerY = edge.Centre.Y;
    direction = edge.Direction;
    stockIndex = layout(sheet)->StockIndex;
    partIndex = p->PartIndex;
    stockUser = s->UserDefinedData;
    partUser = owner->UserDefinedData;
    // The hole's user data is read from the part's definition under the same hole number, while
    // the geometry comes from the piece's own copy. It becomes 0 if the definition has no hole
    // with that number.
    holeUser = owner->Holes && hole < owner->NumberOfHoles ? owner->Holes[hole].UserDefinedData : 0;
    vertexUser = v.UserDefinedData;
}

void TQuillonCut2D::GetInflatedPart(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount,
                                    double& centerX, double& centerY, double& radius, std::int32_t rotation,
                                    std::int32_t& userData) const {
    const part2d_any* p = part(index);
    // Valid rotations run from 0 to RotationCount - 1. A part whose count is still the default 0
    // therefore rejects every rotation.
    if (p == nullptr || rotation < 0 || rotation >= p->RotationCount) return;
    if (p->Type == 0) {
        if (!p->InflatedOutlines) return;
        type = p->Type;
        userData = p->UserDefinedData;
        vertexCount = p->InflatedOutlines[rotation].Count;
        centerX = centerY = radius = 0.0;
    } else {
        // A part holds a single inflated circle for all its rotations, so within the valid range
        // the rotation number does not change the answer.
        if (!p->InflatedCircle) return;
        type = p->Type;
        userData = p->UserDefinedData;
        vertexCount = 0;
        centerX = p->InflatedCircle->Centre.X;
        centerY = p->InflatedCircle->Centre.Y;
        radius = p->InflatedCircle->Radius;
    }
}

void TQuillonCut2D::GetVertexOfInflatedPart(std::int32_t index, std::int32_t vertex, double& x, double& y,
                                            std::int32_t rotation) const {
    const part2d_any* p = part(index);
    // The guard repeats the polygon conditions of GetInflatedPart, whose vertexCount for the same
    // rotation is the upper limit for vertex.
    if (p == nullptr || p->Type != 0 || !p->InflatedOutlines || rotation < 0 || rotation >= p->RotationCount) return;
    const TOffsetPolygon& outline = p->InflatedOutlines[rotation];
    if (vertex < 0 || vertex >= outline.Count) return;
    x = outline.Vertices[static_cast<std::size_t>(vertex)].X;
    y = outline.Vertices[static_cast<std::size_t>(vertex)].Y;
}

void TQuillonCut2D::GetArcOfInflatedPart(std::int32_t index, std::int32_t vertex, std::int32_t& isArc,
                                         double& centerX, double& centerY, std::int32_t& direction,
                                         std::int32_t rotation) const {
    const part2d_any* p = part(index);
    if (p == nullptr || p->Type != 0 || !p->InflatedOutlines || rotation < 0 || rotation >= p->RotationCount) return;
    const TOffsetPolygon& outline = p->InflatedOutlines[rotation];
    if (vertex < 0 || vertex >= outline.Count) return;
    // The edge has the same number as the vertex read by GetVertexOfInflatedPart, so calling both
    // with equal arguments gives a matching pair.
    const TPolygonEdge& edge = outline.Edges[static_cast<std::size_t>(vertex)];
    isArc = edge.IsArc;
    centerX = edge.Centre.X;
    centerY = edge.Centre.Y;
    direction = edge.Direction;
}

namespace query_detail {

// Copies the box stored with the shape that isPolygon selects and does not fall back to the other
// one. If the selected shape is missing, the four values stay unchanged.
void ReadBox(const TPolygon* polygon, const TCircle* circle, bool isPolygon, double& minX, double& minY, double& maxX,
             double& maxY) {
    const TBoundingBox* box = nullptr;
    if (isPolygon && polygon != nullptr) box = &polygon->BoundingBox;
    if (!isPolygon && circle != nullptr) box = &circle->BoundingBox;
    if (box == nullptr) return;
    minX = box->MinX;
    minY = box->MinY;
    maxX = box->MaxX;
    maxY = box->MaxY;
}

}  // namespace query_detail

void TQuillonCut2D::GetPartBoundingBox(std::int32_t index, double& minX, double& minY, double& maxX,
                                       double& maxY) const {
    const part2d_any* p = part(index);
    // The box belongs to the outline or circle as defined, not to a turned or inflated copy, so no
    // rotation or cutter allowance is included.
    if (p != nullptr) query_detail::ReadBox(p->Outline.get(), p->Circle.get(), p->Type == 0, minX, minY, maxX, maxY);
}

void TQuillonCut2D::GetStockBoundingBox(std::int32_t index, double& minX, double& minY, double& maxX,
                                        double& maxY) const {
    const stock2d_any* s = stock(index);
    if (s != nullptr) query_detail::ReadBox(s->Outline.get(), s->Circle.get(), s->Type == 0, minX, minY, maxX, maxY);
}

// The diagnostics identify a raster by its index in its set (a memory address would not fit in
// 32 bits); outside a run, when the rasters are gone, they answer nothing.
void TQuillonCut2D::gs(std::int32_t index, std::int32_t& value) const {
    // A valid index is simply handed back, so a changed value tells the caller that the raster
    // exists. The sign is tested first because the cast would turn a negative index into a large
    // positive one.
    if (index >= 0 && static_cast<std::size_t>(index) < stockGrids_.size()) value = index;
}

// Works like gs, but tests the index against the inflated grids.
void TQuillonCut2D::gp(std::int32_t index, std::int32_t& value) const {
    if (index >= 0 && static_cast<std::size_t>(index) < inflatedGrids_.size()) value = index;
}

}  // namespace plazor
