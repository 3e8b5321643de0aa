/*
 * Holds the input side of a 2D nesting engine: settings, part and sheet records, their holes and
 * the caller's callbacks, each set and read back through index-based calls. Data goes in from the
 * outside inwards: first the number of parts or sheets, then each record with its vertex and hole
 * counts, then holes, vertices and last the arcs, because each step replaces or resets what lies
 * below it. Bad indices are caught by a few lookup helpers that return null, so a wrong call is
 * ignored instead of reported. Apart from SetPrecision, SetCallbacks and SetPartRotationAngle, the
 * public setters do nothing while RunReady() is false. Counts above their limits are cut down and
 * noted in one shared last-error record.
 */
#include "nesting/component/nesting_engine.h"

#include "nesting/geometry/tolerance.h"

#include <algorithm>
#include <cmath>

namespace plazor {

TQuillonCut2D::TQuillonCut2D() = default;

TQuillonCut2D::~TQuillonCut2D() = default;

// --- settings --------------------------------------------------------------------------------

void TQuillonCut2D::SetOptimizationLevel(std::int32_t value) {
    // When RunReady() is false the call leaves both the level and the last error as they were.
    if (!RunReady()) return;
    // The population holds 2 x level - 26 individuals; the upper bound keeps that table finite.
    if (value > kMaxOptimizationLevel) {
        // The value is cut before it is reported, so the error carries the level that is really in
        // force, not the one asked for.
        value = kMaxOptimizationLevel;
        setError(kErrorCountClamped, -1, value);
    }
    // Zero and negative levels become 1, without an error entry.
    optimizationLevel_ = value <= 0 ? 1 : value;
}

// A value that does not compare above 1e-8 is replaced by 1e-6; NaN needs its own test because an
// ordered comparison says nothing useful about it. SetPart compares the rotation step with this
// precision at the moment it is called, so a later change does not rebuild angle tables that
// already exist.
void TQuillonCut2D::SetPrecision(double value) {
    precision_ = TolerantCompare(value, 1e-8, 1e-12) <= 0 || std::isnan(value) ? 1e-6 : value;
}

void TQuillonCut2D::SetCutterDiameter(double value) {
    // Infinity and NaN are ignored and the former diameter stays, whereas SetResolution replaces a
    // bad value with its default.
    if (RunReady() && std::isfinite(value)) cutterDiameter_ = value;
}

void TQuillonCut2D::SetRotationCenter(std::int32_t value) {
    // Folds every non-zero value to 1, so later code has just two cases to tell apart.
    if (RunReady()) rotationCenter_ = value == 0 ? 0 : 1;
}

void TQuillonCut2D::SetResolution(double value) {
    // NaN fails the comparison with 0, so it ends at 1.0 together with zero, negative and infinite
    // values.
    if (RunReady()) resolution_ = value > 0 && std::isfinite(value) ? value : 1.0;
}

void TQuillonCut2D::SetOptimizationStartingCorner(std::int32_t value) {
    // Four corners, 0 to 3, are accepted; anything else selects corner 0 and does not keep the
    // former choice.
    if (RunReady()) startingCorner_ = value >= 0 && value <= 3 ? value : 0;
}

void TQuillonCut2D::SetOptimizationStartingDirection(std::int32_t value) {
    if (RunReady()) startingDirection_ = value == 0 ? 0 : 1;
}

void TQuillonCut2D::SetCutterType(std::int32_t value) {
    // An unknown type is ignored and the former one stays, unlike the corner and the direction,
    // which map every input to a valid value.
    if (RunReady() && (value == 0 || value == 1)) cutterType_ = value;
}

// Reading does not reset the record, so the same error is returned until another one overwrites
// it. A caller can't take a non-zero code as proof that its latest call caused it.
void TQuillonCut2D::GetLastError(std::int32_t& code, std::int32_t& info1, std::int32_t& info2) const {
    code = lastError_.ErrorCode;
    info1 = lastError_.AdditionalInfo1;
    info2 = lastError_.AdditionalInfo2;
}

// One record is kept, not a list: when a single call reports twice, the second report replaces the
// first. For a clamped count info1 is -1 and info2 is the count after clamping.
void TQuillonCut2D::setError(std::int32_t code, std::int32_t info1, std::int32_t info2) {
    lastError_ = error_info{code, info1, info2};
}

// All three callbacks share the one context pointer. Each call replaces the whole set, so a caller
// that wants to change one callback must pass the other two again.
void TQuillonCut2D::SetCallbacks(NestingCallback progress, NestingCallback finish, NestingCallback afterPreprocessing,
                                 void* context) {
    progress_ = progress;
    finish_ = finish;
    afterPreprocessing_ = afterPreprocessing;
    callbackContext_ = context;
}

// --- record access ---------------------------------------------------------------------------

part2d_any* TQuillonCut2D::part(std::int32_t index) {
    // Range check for all access to parts by index: null stands for any index outside 0 to Count -
    // 1, and callers turn that into a call without effect. The pointer refers into the record
    // table and must not be kept across SetNumberOfParts, which rebuilds that table.
    return index >= 0 && index < parts_.Count ? &parts_.Items[static_cast<std::size_t>(index)] : nullptr;
}
const part2d_any* TQuillonCut2D::part(std::int32_t index) const {
    return index >= 0 && index < parts_.Count ? &parts_.Items[static_cast<std::size_t>(index)] : nullptr;
}
stock2d_any* TQuillonCut2D::stock(std::int32_t index) {
    // Same contract as part(): null for a bad index, and a pointer that is good only until
    // SetNumberOfStockPieces rebuilds the table.
    return index >= 0 && index < stocks_.Count ? &stocks_.Items[static_cast<std::size_t>(index)] : nullptr;
}
const stock2d_any* TQuillonCut2D::stock(std::int32_t index) const {
    return index >= 0 && index < stocks_.Count ? &stocks_.Items[static_cast<std::size_t>(index)] : nullptr;
}
TTrueHole* TQuillonCut2D::partHole(std::int32_t partIndex, std::int32_t hole) {
    part2d_any* p = part(partIndex);
    // Three things must hold: the part exists, its hole array was allocated, and the hole number
    // lies within the stored count. A part defined with no holes has no array, so every hole
    // number gives null there.
    return p != nullptr && p->Holes && hole >= 0 && hole < p->NumberOfHoles ? &p->Holes[hole] : nullptr;
}
const TTrueHole* TQuillonCut2D::partHole(std::int32_t partIndex, std::int32_t hole) const {
    const part2d_any* p = part(partIndex);
    return p != nullptr && p->Holes && hole >= 0 && hole < p->NumberOfHoles ? &p->Holes[hole] : nullptr;
}
TTrueHole* TQuillonCut2D::stockHole(std::int32_t stockIndex, std::int32_t hole) {
    stock2d_any* s = stock(stockIndex);
    // Looks in Holes, the holes as the caller defined them, not in PreparedHoles, which SetStock
    // allocates beside them.
    return s != nullptr && s->Holes && hole >= 0 && hole < s->NumberOfHoles ? &s->Holes[hole] : nullptr;
}
const TTrueHole* TQuillonCut2D::stockHole(std::int32_t stockIndex, std::int32_t hole) const {
    const stock2d_any* s = stock(stockIndex);
    return s != nullptr && s->Holes && hole >= 0 && hole < s->NumberOfHoles ? &s->Holes[hole] : nullptr;
}

// --- vertex and arc helpers shared by outlines and holes -----------------------------------

namespace engine_detail {

// The null test belongs to the contract: callers pass the outline of a circular part or the
// polygon of a circular hole straight in, and both are null. Vertex calls on circles therefore end
// here without effect.
bool ValidVertex(const TPolygon* polygon, std::int32_t vertex) {
    return polygon != nullptr && vertex >= 0 && vertex < polygon->Count;
}

void SetVertex(TPolygon* polygon, std::int32_t vertex, double x, double y, std::int32_t userData) {
    if (!ValidVertex(polygon, vertex)) return;
    auto& v = polygon->Vertices[static_cast<std::size_t>(vertex)];
    v.X = x;
    v.Y = y;
    v.UserDefinedData = userData;
    // Setting a vertex turns the edge of the same index back into a straight line. SetArc for that
    // index must therefore come after SetVertex; moving a vertex later drops its arc, and the arc
    // has to be set again.
    polygon->Edges[static_cast<std::size_t>(vertex)].IsArc = 0;
}

// With a bad vertex or no polygon the outputs are not written, so the caller's variables keep what
// they held. Callers that can't be sure of the index should initialise them first.
void GetVertex(const TPolygon* polygon, std::int32_t vertex, double& x, double& y, std::int32_t& userData) {
    if (!ValidVertex(polygon, vertex)) return;
    const auto& v = polygon->Vertices[static_cast<std::size_t>(vertex)];
    x = v.X;
    y = v.Y;
    userData = v.UserDefinedData;
}

// Marks the edge stored under this vertex index as an arc. Neither the centre nor the direction is
// checked against the end points of the edge.
void SetArc(TPolygon* polygon, std::int32_t vertex, double centerX, double centerY, std::int32_t direction,
            std::int32_t userData) {
    if (!ValidVertex(polygon, vertex)) return;
    auto& edge = polygon->Edges[static_cast<std::size_t>(vertex)];
    edge.IsArc = 1;
    edge.Centre = TPoint2D(centerX, centerY);
    // Keeps the low byte only: 1 stays 1, 256 becomes 0, and -1 becomes 255, which is also what
    // GetArc then returns.
    edge.Direction = static_cast<std::uint8_t>(direction & 0xFF);
    edge.UserDefinedData = userData;
}

void GetArc(const TPolygon* polygon, std::int32_t vertex, std::int32_t& isArc, double& centerX, double& centerY,
            std::int32_t& direction, std::int32_t& userData) {
    if (!ValidVertex(polygon, vertex)) return;
    const auto& edge = polygon->Edges[static_cast<std::size_t>(vertex)];
    // Centre and direction are copied even when isArc is 0. After SetVertex has cleared the flag
    // they can still be those of an earlier arc, so the caller must look at isArc before using
    // them.
    isArc = edge.IsArc;
    centerX = edge.Centre.X;
    centerY = edge.Centre.Y;
    direction = edge.Direction;
    userData = edge.UserDefinedData;
}

// Null for a missing hole as well as for a circular one. The result can go directly into the
// vertex and arc helpers, whose own check covers both cases.
TPolygon* HolePolygon(TTrueHole* hole) { return hole != nullptr ? hole->Shape.Polygon.get() : nullptr; }
const TPolygon* HolePolygon(const TTrueHole* hole) { return hole != nullptr ? hole->Shape.Polygon.get() : nullptr; }

// Limits upwards only: with a limit of 100, 150 gives 100 and sets clamped, while -5 passes
// through as -5, so each caller deals with negative counts itself. The flag is rewritten on every
// call and has to be read before the next one.
std::int32_t ClampCount(std::int32_t value, std::int32_t limit, bool& clamped) {
    clamped = value > limit;
    return clamped ? limit : value;
}

void DefineHole(TTrueHole& hole, std::int32_t type, std::int32_t vertexCount, double centerX, double centerY,
                double radius) {
    // The old shape goes first because ReadHole looks at the circle before the polygon: a circle
    // left over from an earlier definition would hide a new polygon.
    hole.Shape.Clear();
    // Type 0 makes a polygon, any other type a circle. Part and sheet outlines differ here: they
    // build a circle for type 1 only.
    if (type == 0) {
        // A negative vertex count gives an empty polygon here, whereas SetPart and SetStock refuse
        // the whole call.
        hole.Shape.Polygon = std::make_unique<TPolygon>(vertexCount > 0 ? vertexCount : 0);
    } else {
        hole.Shape.Circle = std::make_unique<TCircle>();
        hole.Shape.Circle->Centre = TPoint2D(centerX, centerY);
        hole.Shape.Circle->Radius = radius;
    }
}

void ReadHole(const TTrueHole& hole, std::int32_t& type, std::int32_t& vertexCount, double& centerX, double& centerY,
              double& radius) {
    // The type is derived from the shape that exists, not from a stored number, so a hole defined
    // with type 5 reads back as type 1.
    if (hole.Shape.Circle) {
        type = 1;
        vertexCount = 0;
        centerX = hole.Shape.Circle->Centre.X;
        centerY = hole.Shape.Circle->Centre.Y;
        radius = hole.Shape.Circle->Radius;
    } else {
        // A hole with neither shape also reads as a polygon, with 0 vertices. Centre and radius
        // are not written in this branch and keep the caller's values.
        type = 0;
        vertexCount = hole.Shape.Polygon ? hole.Shape.Polygon->Count : 0;
    }
}

}  // namespace engine_detail

// --- counts ----------------------------------------------------------------------------------

void TQuillonCut2D::SetNumberOfParts(std::int32_t count) {
    // Has to come before any SetPart, because part() finds nothing beyond the count set here. It
    // always starts afresh: calling it again, even with the same count, discards every part
    // already defined.
    if (!RunReady()) return;
    bool clamped = false;
    count = engine_detail::ClampCount(count, kMaxRecords, clamped);
    if (clamped) setError(kErrorCountClamped, -1, count);
    parts_.Items.clear();
    parts_.Runs.clear();
    // Negative counts become 0, which leaves an empty table and makes every part index invalid.
    parts_.Count = count > 0 ? count : 0;
    parts_.Items.resize(static_cast<std::size_t>(parts_.Count));
    // Runs stays parallel to Items, one entry per part, each starting at 1. Code that changes the
    // length of one must change the other.
    parts_.Runs.assign(static_cast<std::size_t>(parts_.Count), 1);
    // Until SetPart is called a record counts as a polygon without an outline, which GetPart
    // reports as 0 vertices.
    for (std::int32_t i = 0; i < parts_.Count; ++i) {
        parts_.Items[static_cast<std::size_t>(i)].Type = 0;
        parts_.Items[static_cast<std::size_t>(i)].Index = i;
    }
}

// Works on the sheets as SetNumberOfParts does on the parts: all earlier sheet definitions are
// lost, Runs is rebuilt with 1 per sheet, and SetStock can be called only afterwards.
void TQuillonCut2D::SetNumberOfStockPieces(std::int32_t count) {
    if (!RunReady()) return;
    bool clamped = false;
    count = engine_detail::ClampCount(count, kMaxRecords, clamped);
    if (clamped) setError(kErrorCountClamped, -1, count);
    stocks_.Items.clear();
    stocks_.Runs.clear();
    stocks_.Count = count > 0 ? count : 0;
    stocks_.Items.resize(static_cast<std::size_t>(stocks_.Count));
    stocks_.Runs.assign(static_cast<std::size_t>(stocks_.Count), 1);
    for (std::int32_t i = 0; i < stocks_.Count; ++i) {
        stocks_.Items[static_cast<std::size_t>(i)].Type = 0;
        stocks_.Items[static_cast<std::size_t>(i)].Index = i;
    }
}

// --- parts -----------------------------------------------------------------------------------

void TQuillonCut2D::definePart(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX,
                               double centerY, double radius, std::int32_t holeCount, double rotationCenterX,
                               double rotationCenterY, std::int32_t allowFaceRotation, std::int32_t userData) {
    // The lookup is dereferenced without a test. Both callers have already made sure that the
    // index is valid, that the vertex count is not negative and that RunReady() holds; a new
    // caller must do the same.
    part2d_any& p = *part(index);
    // Redefining a part starts from an empty record, so its vertices, arcs, holes and angles have
    // to be entered again.
    p.Clear();
    bool clamped = false;
    vertexCount = engine_detail::ClampCount(vertexCount, kMaxVertices, clamped);
    if (clamped) setError(kErrorCountClamped, -1, vertexCount);
    holeCount = engine_detail::ClampCount(holeCount, kMaxHoles, clamped);
    // If both counts are too large, this report replaces the one for the vertices, and
    // GetLastError shows the hole limit.
    if (clamped) setError(kErrorCountClamped, -1, holeCount);
    // The low byte decides: 256 is treated as 0 and makes a polygon. A byte other than 0 or 1 is
    // stored, but creates neither outline nor circle.
    const auto typeByte = static_cast<std::uint8_t>(type & 0xFF);
    if (typeByte == 0) {
        p.Outline = std::make_unique<TPolygon>(vertexCount);
    } else if (typeByte == 1) {
        p.Circle = std::make_unique<TCircle>();
        p.Circle->Centre = TPoint2D(centerX, centerY);
        p.Circle->Radius = radius;
    }
    if (holeCount >= 1 && !(typeByte == 1 && holeCount < 1)) {
        // The array exists only from one hole upwards, and partHole() tests for it before it
        // indexes.
        p.Holes.reset(new TTrueHole[static_cast<std::size_t>(holeCount)]);
    }
    p.Type = typeByte;
    p.AllowFaceRotation = allowFaceRotation;
    p.UserDefinedData = userData;
    // Stores the count after clamping, the one the array was allocated with; partHole() relies on
    // this as its upper bound.
    p.NumberOfHoles = holeCount;
    p.RotationCenterX = rotationCenterX;
    p.RotationCenterY = rotationCenterY;
    p.Index = index;
}

// Defines a part whose angles are multiples of a fixed step. The priority argument is ignored for
// parts; only sheets store one.
void TQuillonCut2D::SetPart(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX,
                            double centerY, double radius, std::int32_t holeCount, double rotationStep,
                            double rotationCenterX, double rotationCenterY, std::int32_t allowFaceRotation,
                            std::int32_t /*priority*/, std::int32_t userData) {
    // A negative vertex count must be stopped here, since ClampCount lets it through and
    // definePart would hand it to the polygon.
    if (!RunReady() || part(index) == nullptr || vertexCount < 0) return;
    definePart(index, type, vertexCount, centerX, centerY, radius, holeCount, rotationCenterX, rotationCenterY,
               allowFaceRotation, userData);
    part2d_any& p = *part(index);
    p.RotationStep = rotationStep;
    // A circle without holes looks the same however it is turned, so it gets the single angle 0
    // whatever the step. With holes the angle matters and the table is built.
    const bool plainCircle = p.Type == 1 && holeCount < 1;
    // A step not above the precision means no rotation and avoids a division by zero or by a
    // negligible number.
    if (!plainCircle && rotationStep > precision_) {
        const double quotient = 360.0 / rotationStep;
        // The comparison is made in double before the cast because converting a double that does
        // not fit the integer is undefined. A step of 2e-8, for instance, gives 1.8e10, far beyond
        // 32 bits.
        auto n = quotient >= static_cast<double>(kMaxRotations) ? kMaxRotations : static_cast<std::int32_t>(quotient);
        // A step so small that the table would run past the bound is cut to the bound (and flagged
        // by the next run's validation).
        p.RotationsClamped = quotient >= static_cast<double>(kMaxRotations) + 1.0;
        // The table gets one entry more than RotationCount. A step of 90 gives n = 4 and the
        // entries 0, 90, 180, 270 and 360; the last repeats angle 0 and lies outside the count, so
        // the angle accessors don't reach it.
        p.RotationCount = n;
        p.AngleTable.resize(static_cast<std::size_t>(n) + 1);
        for (std::int32_t r = 0; r <= n; ++r) p.AngleTable[static_cast<std::size_t>(r)] = r * rotationStep;
    } else {
        p.RotationCount = 1;
        p.AngleTable.assign(1, 0.0);
    }
}

// Defines a part whose angles the caller supplies one by one. This call only makes room for them;
// SetPartRotationAngle must follow, because defining the part again discards the table.
void TQuillonCut2D::SetPartWithRotationTable(std::int32_t index, std::int32_t type, std::int32_t vertexCount,
                                             double centerX, double centerY, double radius, std::int32_t holeCount,
                                             std::int32_t rotations, double rotationCenterX, double rotationCenterY,
                                             std::int32_t allowFaceRotation, std::int32_t /*priority*/,
                                             std::int32_t userData) {
    if (!RunReady() || part(index) == nullptr || vertexCount < 0) return;
    definePart(index, type, vertexCount, centerX, centerY, radius, holeCount, rotationCenterX, rotationCenterY,
               allowFaceRotation, userData);
    part2d_any& p = *part(index);
    p.RotationStep = 0.0;
    p.HasRotationTable = true;
    // The single angle 0 is enough for a circle without holes, so the requested number of
    // rotations is dropped. HasRotationTable is set even so.
    if (p.Type == 1 && holeCount < 1) {
        p.RotationCount = 1;
        p.AngleTable.assign(1, 0.0);
        return;
    }
    // At least one rotation always remains: 0 or a negative number gives a table with one entry.
    std::int32_t n = rotations <= 0 ? 1 : rotations;
    if (n > kMaxRotations) {
        n = kMaxRotations;
        p.RotationsClamped = true;
    }
    p.RotationCount = n;
    // Entries the caller never sets stay 0 degrees (and are dropped as duplicates of angle 0).
    p.AngleTable.assign(static_cast<std::size_t>(n), 0.0);
}

void TQuillonCut2D::SetPartRotationAngle(std::int32_t index, std::int32_t rotation, double angle) {
    part2d_any* p = part(index);
    // RotationCount is tested as well as the table size because the two can differ: a table built
    // by SetPart from a step holds one entry beyond the count, and that entry is not to be changed
    // from here.
    if (p == nullptr || p->AngleTable.empty() || rotation < 0 || rotation >= p->RotationCount ||
        static_cast<std::size_t>(rotation) >= p->AngleTable.size()) {
        return;
    }
    p->AngleTable[static_cast<std::size_t>(rotation)] = angle;
}

void TQuillonCut2D::GetPartRotationAngle(std::int32_t index, std::int32_t rotation, double& angle) const {
    const part2d_any* p = part(index);
    if (p == nullptr || p->AngleTable.empty() || rotation < 0 || rotation >= p->RotationCount ||
        static_cast<std::size_t>(rotation) >= p->AngleTable.size()) {
        // An invalid part or rotation yields 0 degrees, which can't be told from a real angle 0.
        // The other getters leave their outputs unwritten instead.
        angle = 0.0;
        return;
    }
    angle = p->AngleTable[static_cast<std::size_t>(rotation)];
}

// Reads back the definition as stored, so counts appear after clamping. An invalid index leaves
// all outputs alone, and priority is never written because parts don't keep one.
void TQuillonCut2D::GetPart(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount, double& centerX,
                            double& centerY, double& radius, std::int32_t& holeCount, double& rotationStep,
                            double& rotationCenterX, double& rotationCenterY, std::int32_t& allowFaceRotation,
                            std::int32_t& /*priority*/, std::int32_t& userData) const {
    const part2d_any* p = part(index);
    if (p == nullptr) return;
    type = p->Type;
    // The fields that don't belong to the shape are set to 0: centre and radius for a polygon, the
    // vertex count for anything else.
    if (p->Type == 0) {
        vertexCount = p->Outline ? p->Outline->Count : 0;
        centerX = centerY = radius = 0.0;
    } else {
        vertexCount = 0;
        centerX = p->Circle ? p->Circle->Centre.X : 0.0;
        centerY = p->Circle ? p->Circle->Centre.Y : 0.0;
        radius = p->Circle ? p->Circle->Radius : 0.0;
    }
    holeCount = p->NumberOfHoles;
    rotationStep = p->RotationStep;
    rotationCenterX = p->RotationCenterX;
    rotationCenterY = p->RotationCenterY;
    allowFaceRotation = p->AllowFaceRotation;
    userData = p->UserDefinedData;
}

void TQuillonCut2D::GetPartWithRotationTable(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount,
                                             double& centerX, double& centerY, double& radius,
                                             std::int32_t& holeCount, std::int32_t& rotations,
                                             double& rotationCenterX, double& rotationCenterY,
                                             std::int32_t& allowFaceRotation, std::int32_t& priority,
                                             std::int32_t& userData) const {
    const part2d_any* p = part(index);
    if (p == nullptr) return;
    double step = 0.0;
    // GetPart fills the common fields, and its rotation step is thrown away. The number of
    // rotations is returned for either kind of definition: a part set with a step of 90 reports 4.
    GetPart(index, type, vertexCount, centerX, centerY, radius, holeCount, step, rotationCenterX, rotationCenterY,
            allowFaceRotation, priority, userData);
    rotations = p->RotationCount;
}

void TQuillonCut2D::SetPartVertex(std::int32_t index, std::int32_t vertex, double x, double y, std::int32_t userData) {
    part2d_any* p = part(index);
    // A circular part has no outline, so the helper receives null and ignores the vertex.
    if (RunReady() && p != nullptr) engine_detail::SetVertex(p->Outline.get(), vertex, x, y, userData);
}

void TQuillonCut2D::GetPartVertex(std::int32_t index, std::int32_t vertex, double& x, double& y,
                                  std::int32_t& userData) const {
    const part2d_any* p = part(index);
    if (p != nullptr) engine_detail::GetVertex(p->Outline.get(), vertex, x, y, userData);
}

void TQuillonCut2D::SetPartArc(std::int32_t index, std::int32_t vertex, double centerX, double centerY,
                               std::int32_t direction, std::int32_t userData) {
    part2d_any* p = part(index);
    // Call this after SetPartVertex for the same index, since setting the vertex makes its edge
    // straight again.
    if (RunReady() && p != nullptr) engine_detail::SetArc(p->Outline.get(), vertex, centerX, centerY, direction, userData);
}

void TQuillonCut2D::GetPartArc(std::int32_t index, std::int32_t vertex, std::int32_t& isArc, double& centerX,
                               double& centerY, std::int32_t& direction, std::int32_t& userData) const {
    const part2d_any* p = part(index);
    // While RunReady() is false nothing is written, not even isArc, so a caller must not take an
    // unchanged isArc as the answer.
    if (RunReady() && p != nullptr) {
        engine_detail::GetArc(p->Outline.get(), vertex, isArc, centerX, centerY, direction, userData);
    }
}

// Common first half of SetPartHole and SetStockHole. It takes the result of the hole lookup, null
// included, and returns null when nothing was defined, which tells the caller to leave the
// remaining fields alone.
TTrueHole* TQuillonCut2D::defineHole(TTrueHole* h, std::int32_t type, std::int32_t vertexCount, double centerX,
                                     double centerY, double radius) {
    if (!RunReady() || h == nullptr) return nullptr;
    bool clamped = false;
    vertexCount = engine_detail::ClampCount(vertexCount, kMaxVertices, clamped);
    if (clamped) setError(kErrorCountClamped, -1, vertexCount);
    engine_detail::DefineHole(*h, type, vertexCount, centerX, centerY, radius);
    return h;
}

void TQuillonCut2D::SetPartHole(std::int32_t index, std::int32_t hole, std::int32_t type, std::int32_t vertexCount,
                                double centerX, double centerY, double radius, std::int32_t allowFillHole,
                                std::int32_t userData) {
    TTrueHole* h = defineHole(partHole(index, hole), type, vertexCount, centerX, centerY, radius);
    if (h == nullptr) return;
    h->AllowFillHole = static_cast<std::uint8_t>(allowFillHole & 0xFF);
    // Fillable starts as a copy of the caller's permission, so after each definition both fields
    // agree. The permission is cut to its low byte first.
    h->Fillable = h->AllowFillHole;
    h->UserDefinedData = userData;
}

void TQuillonCut2D::GetPartHole(std::int32_t index, std::int32_t hole, std::int32_t& type, std::int32_t& vertexCount,
                                double& centerX, double& centerY, double& radius, std::int32_t& allowFillHole,
                                std::int32_t& userData) const {
    const TTrueHole* h = partHole(index, hole);
    if (!RunReady() || h == nullptr) return;
    // For a polygon hole the centre and radius outputs stay as the caller passed them, because
    // ReadHole writes them for circles only.
    engine_detail::ReadHole(*h, type, vertexCount, centerX, centerY, radius);
    allowFillHole = h->AllowFillHole;
    userData = h->UserDefinedData;
}

void TQuillonCut2D::SetPartHoleVertex(std::int32_t index, std::int32_t hole, std::int32_t vertex, double x, double y,
                                      std::int32_t userData) {
    // The lookups chain through null: a bad part, a bad hole or a circular hole each give no
    // polygon, and SetVertex then does nothing.
    if (RunReady()) engine_detail::SetVertex(engine_detail::HolePolygon(partHole(index, hole)), vertex, x, y, userData);
}

void TQuillonCut2D::GetPartHoleVertex(std::int32_t index, std::int32_t hole, std::int32_t vertex, double& x, double& y,
                                      std::int32_t& userData) const {
    if (RunReady()) engine_detail::GetVertex(engine_detail::HolePolygon(partHole(index, hole)), vertex, x, y, userData);
}

void TQuillonCut2D::SetPartHoleArc(std::int32_t index, std::int32_t hole, std::int32_t vertex, double centerX,
                                   double centerY, std::int32_t direction, std::int32_t userData) {
    if (RunReady()) {
        // As with outlines, the arc has to be set after the hole vertex of the same index.
        engine_detail::SetArc(engine_detail::HolePolygon(partHole(index, hole)), vertex, centerX, centerY, direction,
                              userData);
    }
}

void TQuillonCut2D::GetPartHoleArc(std::int32_t index, std::int32_t hole, std::int32_t vertex, std::int32_t& isArc,
                                   double& centerX, double& centerY, std::int32_t& direction,
                                   std::int32_t& userData) const {
    if (RunReady()) {
        engine_detail::GetArc(engine_detail::HolePolygon(partHole(index, hole)), vertex, isArc, centerX, centerY,
                              direction, userData);
    }
}

// --- sheets ----------------------------------------------------------------------------------

void TQuillonCut2D::SetStock(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX,
                             double centerY, double radius, std::int32_t holeCount, double trimMargin,
                             std::int32_t priority, std::int32_t userData) {
    stock2d_any* s = stock(index);
    // Negative vertex counts are refused before Clear, so a rejected call leaves the earlier sheet
    // definition intact.
    if (!RunReady() || s == nullptr || vertexCount < 0) return;
    s->Clear();
    bool clamped = false;
    vertexCount = engine_detail::ClampCount(vertexCount, kMaxVertices, clamped);
    if (clamped) setError(kErrorCountClamped, -1, vertexCount);
    holeCount = engine_detail::ClampCount(holeCount, kMaxHoles, clamped);
    // Overwrites a vertex report from the same call, as in definePart.
    if (clamped) setError(kErrorCountClamped, -1, holeCount);
    const auto typeByte = static_cast<std::uint8_t>(type & 0xFF);
    if (typeByte == 0) {
        s->Outline = std::make_unique<TPolygon>(vertexCount);
    } else if (typeByte == 1) {
        s->Circle = std::make_unique<TCircle>();
        s->Circle->Centre = TPoint2D(centerX, centerY);
        s->Circle->Radius = radius;
    }
    if (holeCount > 0) {
        s->Holes.reset(new TTrueHole[static_cast<std::size_t>(holeCount)]);
        // A second array of the same length is allocated beside the caller's holes, so both can be
        // indexed with the same hole number. The setters here write to Holes only.
        s->PreparedHoles.reset(new TTrueHole[static_cast<std::size_t>(holeCount)]);
    }
    s->Type = typeByte;
    s->NumberOfHoles = holeCount;
    s->TrimMargin = trimMargin;
    // Sheets do store their priority, and GetStock returns it.
    s->Priority = priority;
    s->UserDefinedData = userData;
    s->Index = index;
}

void TQuillonCut2D::GetStock(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount, double& centerX,
                             double& centerY, double& radius, std::int32_t& holeCount, double& trimMargin,
                             std::int32_t& priority, std::int32_t& userData) const {
    const stock2d_any* s = stock(index);
    if (s == nullptr) return;
    type = s->Type;
    // Same convention as GetPart: the values that don't apply to the shape are returned as 0, and
    // a sheet not yet defined reads as a polygon with 0 vertices.
    if (s->Type == 0) {
        vertexCount = s->Outline ? s->Outline->Count : 0;
        centerX = centerY = radius = 0.0;
    } else {
        vertexCount = 0;
        centerX = s->Circle ? s->Circle->Centre.X : 0.0;
        centerY = s->Circle ? s->Circle->Centre.Y : 0.0;
        radius = s->Circle ? s->Circle->Radius : 0.0;
    }
    holeCount = s->NumberOfHoles;
    trimMargin = s->TrimMargin;
    priority = s->Priority;
    userData = s->UserDefinedData;
}

void TQuillonCut2D::SetStockVertex(std::int32_t index, std::int32_t vertex, double x, double y, std::int32_t userData) {
    stock2d_any* s = stock(index);
    // Also makes the edge of this index straight, so SetStockArc has to follow it.
    if (RunReady() && s != nullptr) engine_detail::SetVertex(s->Outline.get(), vertex, x, y, userData);
}

void TQuillonCut2D::GetStockVertex(std::int32_t index, std::int32_t vertex, double& x, double& y,
                                   std::int32_t& userData) const {
    const stock2d_any* s = stock(index);
    if (s != nullptr) engine_detail::GetVertex(s->Outline.get(), vertex, x, y, userData);
}

void TQuillonCut2D::SetStockArc(std::int32_t index, std::int32_t vertex, double centerX, double centerY,
                                std::int32_t direction, std::int32_t userData) {
    stock2d_any* s = stock(index);
    if (RunReady() && s != nullptr) engine_detail::SetArc(s->Outline.get(), vertex, centerX, centerY, direction, userData);
}

void TQuillonCut2D::GetStockArc(std::int32_t index, std::int32_t vertex, std::int32_t& isArc, double& centerX,
                                double& centerY, std::int32_t& direction, std::int32_t& userData) const {
    const stock2d_any* s = stock(index);
    if (RunReady() && s != nullptr) {
        engine_detail::GetArc(s->Outline.get(), vertex, isArc, centerX, centerY, direction, userData);
    }
}

void TQuillonCut2D::SetStockHole(std::int32_t index, std::int32_t hole, std::int32_t type, std::int32_t vertexCount,
                                 double centerX, double centerY, double radius, double trimMargin,
                                 std::int32_t userData) {
    TTrueHole* h = defineHole(stockHole(index, hole), type, vertexCount, centerX, centerY, radius);
    if (h == nullptr) return;
    // A sheet hole is never open for filling, so both flags are forced to 0 and the call takes a
    // trim margin where SetPartHole takes the permission.
    h->AllowFillHole = 0;
    h->Fillable = 0;
    h->TrimMargin = trimMargin;
    h->UserDefinedData = userData;
}

void TQuillonCut2D::GetStockHole(std::int32_t index, std::int32_t hole, std::int32_t& type, std::int32_t& vertexCount,
                                 double& centerX, double& centerY, double& radius, double& trimMargin,
                                 std::int32_t& userData) const {
    const TTrueHole* h = stockHole(index, hole);
    // With RunReady() false or an unknown hole no output is written.
    if (!RunReady() || h == nullptr) return;
    engine_detail::ReadHole(*h, type, vertexCount, centerX, centerY, radius);
    trimMargin = h->TrimMargin;
    userData = h->UserDefinedData;
}

void TQuillonCut2D::SetStockHoleVertex(std::int32_t index, std::int32_t hole, std::int32_t vertex, double x, double y,
                                       std::int32_t userData) {
    if (RunReady()) engine_detail::SetVertex(engine_detail::HolePolygon(stockHole(index, hole)), vertex, x, y, userData);
}

void TQuillonCut2D::GetStockHoleVertex(std::int32_t index, std::int32_t hole, std::int32_t vertex, double& x,
                                       double& y, std::int32_t& userData) const {
    if (RunReady()) engine_detail::GetVertex(engine_detail::HolePolygon(stockHole(index, hole)), vertex, x, y, userData);
}

void TQuillonCut2D::SetStockHoleArc(std::int32_t index, std::int32_t hole, std::int32_t vertex, double centerX,
                                    double centerY, std::int32_t direction, std::int32_t userData) {
    if (RunReady()) {
        // Circular and missing sheet holes come through as a null polygon, which SetArc ignores.
        engine_detail::SetArc(engine_detail::HolePolygon(stockHole(index, hole)), vertex, centerX, centerY, direction,
                              userData);
    }
}

void TQuillonCut2D::GetStockHoleArc(std::int32_t index, std::int32_t hole, std::int32_t vertex, std::int32_t& isArc,
                                    double& centerX, double& centerY, std::int32_t& direction,
                                    std::int32_t& userData) const {
    if (RunReady()) {
        // The outputs are written only when sheet, hole, polygon and vertex all exist; otherwise
        // the caller's values remain.
        engine_detail::GetArc(engine_detail::HolePolygon(stockHole(index, hole)), vertex, isArc, centerX, centerY,
                              direction, userData);
    }
}

}  // namespace plazor
