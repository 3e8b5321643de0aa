/*
 * Turns the raw part and sheet records into the shapes the search works with. For a part, every
 * angle gives a copy of outline and holes that is turned and moved to the origin; copies equal to
 * an earlier one are dropped, and the remaining ones get an inflated version that leaves room for
 * the cutter. Sheets are moved to the origin in the same way, and circle sheets lose their trim
 * margin. Original holes receive arc data and boxes along the way, so preparation also changes the
 * input records. The equality tests here let equal parts reuse one preparation through
 * CopyPreparedFrom, which needs a source that is already prepared.
 */
#include "nesting/component/nesting_input.h"

#include "nesting/geometry/tolerance.h"

#include <cmath>

namespace plazor {

// Gives the caller its own array, filled hole by hole through Assign. No holes, whether by a null
// pointer or a count below 1, gives null, so callers can pass the result on without a special
// case.
HoleArray CopyHoles(const TTrueHole* holes, std::int32_t count) {
    if (holes == nullptr || count < 1) return nullptr;
    HoleArray copy(new TTrueHole[static_cast<std::size_t>(count)]);
    for (std::int32_t i = 0; i < count; ++i) copy[i].Assign(holes[i]);
    return copy;
}

// Type 0 keeps the exact diameter. Other types round up to whole resolution steps: diameter 5 at
// resolution 2 needs 3 bands and gives 6, while diameter 4 fits 2 bands and stays 4.
double InflationDistance(double cutterDiameter, std::int32_t cutterType, double resolution, double precision) {
    if (cutterType == 0) return cutterDiameter;
    return CutterBands(cutterDiameter, resolution, precision) * resolution;
}

// Number of resolution steps needed to cover the diameter, rounded up with a tolerance.
std::int32_t CutterBands(double cutterDiameter, double resolution, double precision) {
    const double quotient = cutterDiameter / resolution;
    // Written as a negated comparison so that NaN is caught as well; converting such a value, or
    // one too large, to an integer would be undefined. Large positive quotients, including
    // infinity from a resolution of 0, become 2000000000, which still fits 32 bits; NaN and large
    // negative ones become 0.
    if (!(std::fabs(quotient) < 2.0e9)) return quotient > 0 ? 2000000000 : 0;
    auto k = static_cast<std::int32_t>(quotient);
    // The cast cuts off the fraction, so a remainder needs one more band. The tolerance keeps an
    // exact multiple from gaining a band through rounding. In the other direction, 0.3 / 0.1 comes
    // out just below 3 and is cut to 2, and this step brings it back to 3.
    if (!TolerantEqual(k * resolution, cutterDiameter, precision)) ++k;
    return k;
}

// --- part2d_any ------------------------------------------------------------------------------

void part2d_any::ClearPrepared() {
    OrientationHoles.clear();
    InflatedHoles.clear();
    OrientationOutlines.reset();
    InflatedOutlines.reset();
    PreparedCircle.reset();
    InflatedCircle.reset();
    Orientations.clear();
    OrientationCount = 0;
    PreparedAngles.clear();
}

void part2d_any::Clear() {
    ClearPrepared();
    // Marks the record as undefined. Both shapes are released below, so tests on type and pointer
    // agree that there is nothing to place.
    Type = 255;
    Holes.reset();
    NumberOfHoles = 0;
    Outline.reset();
    Circle.reset();
    AllowFaceRotation = 0;
    UserDefinedData = -1;
    RotationCount = 0;
    AngleTable.clear();
    NetArea = 0.0;
    SignedArea = 0.0;
    RotationStep = 0.0;
    RotationCenterX = 0.0;
    RotationCenterY = 0.0;
    HasRotationTable = false;
    RotationsClamped = false;
    Excluded = false;
}

namespace input_detail {

// Compares hole by hole at the same index, so the same holes in another order count as different.
// A count below 1 is equal without looking at the pointers; if one array is missing, the two match
// only when both are missing.
bool HolesEqual(const TTrueHole* a, const TTrueHole* b, std::int32_t count, double precision) {
    if (count < 1) return true;
    if (a == nullptr || b == nullptr) return a == b;
    for (std::int32_t h = 0; h < count; ++h) {
        if (!a[h].IsEqual(b[h], precision)) return false;
    }
    return true;
}

// The angle tables of two parts with the same rotation count agree on every used entry.
bool AnglesEqual(const part2d_any& a, const part2d_any& b, double precision) {
    // A table shorter than the rotation count gives false, which means a part with missing angles
    // isn't equal to any other part. The callers compare the rotation counts first, so the count
    // of a stands for both.
    const std::size_t used = static_cast<std::size_t>(a.RotationCount > 0 ? a.RotationCount : 0);
    if (a.AngleTable.size() < used || b.AngleTable.size() < used) return false;
    for (std::size_t r = 0; r < used; ++r) {
        if (!TolerantEqual(a.AngleTable[r], b.AngleTable[r], precision)) return false;
    }
    return true;
}

}  // namespace input_detail

// Decides whether two parts can share one preparation. User data isn't compared, so parts that
// differ only there are equal. A part without the shape its type calls for is never equal, not
// even to itself.
bool part2d_any::IsEqual(const part2d_any& a, const part2d_any& b, std::int32_t mode, double precision) {
    if (a.Type != b.Type || a.NumberOfHoles != b.NumberOfHoles) return false;
    if (a.Type == 0) {
        if (!TolerantEqual(a.RotationStep, b.RotationStep, precision)) return false;
        if (a.AllowFaceRotation != b.AllowFaceRotation || a.RotationCount != b.RotationCount) return false;
        if (!input_detail::AnglesEqual(a, b, precision)) return false;
        // In mode 1 the given centres are left out, so two parts of the same shape match even if
        // their centre fields differ.
        if (mode != 1 && (!TolerantEqual(a.RotationCenterX, b.RotationCenterX, precision) ||
                          !TolerantEqual(a.RotationCenterY, b.RotationCenterY, precision))) {
            return false;
        }
        if (!a.Outline || !b.Outline || !a.Outline->IsEqual(*b.Outline, precision)) return false;
    } else {
        if (!a.Circle || !b.Circle || !a.Circle->IsEqual(*b.Circle, precision)) return false;
        // Equal parts share their rasters and orientation records: a circle (whose holes turn
        // with it) must also allow the same turns and mirroring, or one would be placed in the
        // orientations of the other.
        if (a.AllowFaceRotation != b.AllowFaceRotation || a.RotationCount != b.RotationCount) return false;
        if (!input_detail::AnglesEqual(a, b, precision)) return false;
    }
    return input_detail::HolesEqual(a.Holes.get(), b.Holes.get(), a.NumberOfHoles, precision);
}

// Compares the candidate in slot k with the slots before it. Outline and holes must both match one
// and the same earlier slot: a square turned by 90 degrees may repeat its outline while an
// off-centre hole lands elsewhere, and that orientation has to be kept.
bool part2d_any::IsDuplicateOrientation(std::int32_t k, double precision) const {
    for (std::int32_t i = 0; i < k; ++i) {
        if (!OrientationOutlines[i].IsEqual(OrientationOutlines[k], precision)) continue;
        const TTrueHole* earlier = OrientationHoles.size() > static_cast<std::size_t>(i) ? OrientationHoles[i].get() : nullptr;
        const TTrueHole* current = OrientationHoles.size() > static_cast<std::size_t>(k) ? OrientationHoles[k].get() : nullptr;
        if (input_detail::HolesEqual(earlier, current, NumberOfHoles, precision)) return true;
    }
    return false;
}

bool part2d_any::IsDuplicateCircleOrientation(std::int32_t k, double precision) const {
    // Turning a circle without holes changes nothing, so all rotations after the first are
    // duplicates. With holes, their positions alone tell the orientations apart, because the
    // outline is the same for all of them.
    if (NumberOfHoles < 1 || !Holes) return k > 0;
    for (std::int32_t i = 0; i < k; ++i) {
        if (input_detail::HolesEqual(OrientationHoles[i].get(), OrientationHoles[k].get(), NumberOfHoles, precision)) {
            return true;
        }
    }
    return false;
}

namespace input_detail {

// Translates a rotation index into the index of the first orientation record that uses it. The two
// numberings differ as soon as a rotation has more than one record, such as a mirrored one.
// Without a match, for example before any record has been filled, the rotation index itself is
// returned.
std::int32_t FirstRecordOf(const part2d_any& part, std::int32_t rotation) {
    for (std::int32_t j = 0; j < part.OrientationCount; ++j) {
        if (part.Orientations[static_cast<std::size_t>(j)].RotationIndex == rotation) return j;
    }
    return rotation;
}

// Finds the rotation whose prepared outline has the smallest height or width and returns its first
// record. For a circle the extent doesn't depend on the angle, so rotation 0 is used.
std::int32_t LeastExtentOrientation(const part2d_any& part, double precision, bool height) {
    if (part.Type != 0 || !part.OrientationOutlines) return FirstRecordOf(part, 0);
    std::int32_t best = 0;
    for (std::int32_t k = 1; k < part.RotationCount; ++k) {
        const TBoundingBox& box = part.OrientationOutlines[k].BoundingBox;
        const TBoundingBox& bestBox = part.OrientationOutlines[best].BoundingBox;
        const double value = height ? box.Height : box.Width;
        const double bestValue = height ? bestBox.Height : bestBox.Width;
        // Strictly smaller beyond the tolerance, so ties keep the earlier rotation: heights 10, 6,
        // 6 select rotation 1, not 2.
        if (TolerantCompare(value, bestValue, precision) < 0) best = k;
    }
    return FirstRecordOf(part, best);
}

}  // namespace input_detail

std::int32_t part2d_any::FindLeastHeightOrientation(double precision) const {
    return input_detail::LeastExtentOrientation(*this, precision, true);
}

std::int32_t part2d_any::FindLeastWidthOrientation(double precision) const {
    return input_detail::LeastExtentOrientation(*this, precision, false);
}

// Looks for a later record whose angle is that of record k plus the step, and returns -1 if there
// is none or k is out of range. With angles 0, 90, 180 and k = 0, a step of 90 returns 1, while a
// step of 45 stops at 90 and returns -1.
std::int32_t part2d_any::FindOrientationAtAngle(std::int32_t k, double step, double precision) const {
    if (k < 0 || k >= OrientationCount) return -1;
    const auto angleOf = [this](std::int32_t record) {
        const std::int32_t rotation = Orientations[static_cast<std::size_t>(record)].RotationIndex;
        return rotation >= 0 && static_cast<std::size_t>(rotation) < PreparedAngles.size() ? PreparedAngles[static_cast<std::size_t>(rotation)] : 0.0;
    };
    const double target = angleOf(k) + step;
    for (std::int32_t j = k + 1; j < OrientationCount; ++j) {
        const double angle = angleOf(j);
        if (TolerantEqual(angle, target, precision)) return j;
        // Ending the search at the first larger angle relies on the angles after k being in
        // ascending order; in an unsorted table a match further on would not be reached.
        if (TolerantCompare(angle, target, precision) > 0) return -1;
    }
    return -1;
}

// Makes the part consistent with the number of distinct rotations found. From here on
// RotationCount means the kept ones, so the angle of a kept rotation has to be read from
// PreparedAngles and not from AngleTable: for the table 0, 0, 90 the second kept angle is 90,
// while the table has 0 at that place.
void part2d_any::KeepOrientations(std::int32_t kept) {
    RotationCount = kept;
    PreparedAngles.resize(static_cast<std::size_t>(kept));
    OrientationHoles.resize(static_cast<std::size_t>(kept));
    CreateOrientationRecords();
}

void part2d_any::CreateOrientationRecords() {
    // Mirroring doubles the records: 4 rotations need 8 when face rotation is allowed. The records
    // are created blank and OrientationCount stays 0, so the lookups find none until they have
    // been filled.
    const std::int32_t count = (AllowFaceRotation != 0 ? 2 : 1) * RotationCount;
    Orientations.assign(static_cast<std::size_t>(count > 0 ? count : 0), TOrientation{});
    OrientationCount = 0;
}

namespace input_detail {

// The part's holes for one orientation: each made counter-clockwise, turned about the centre by
// the angle and moved with the outline; the part's own holes get their arc data and box (the box
// the hole-filling test reads).
HoleArray TurnHoles(TTrueHole* own, std::int32_t count, const TPoint2D& centre, double angle, double minX,
                    double minY, double precision) {
    if (own == nullptr || count < 1) return nullptr;
    HoleArray holes(new TTrueHole[static_cast<std::size_t>(count)]);
    for (std::int32_t h = 0; h < count; ++h) {
        // Arc data and box are computed on the part's own hole before it is copied, so that the
        // copy starts with them.
        if (own[h].Shape.Polygon) own[h].Shape.Polygon->PrepareArcs(precision);
        own[h].Shape.ComputeBoundingBox(precision);
        holes[h].Assign(own[h]);
        // Only the copy is reversed; the own hole keeps the vertex order of the input.
        if (own[h].Shape.Polygon && own[h].Shape.Polygon->Area < 0) holes[h].Shape.Polygon->MakeCounterClockwise(precision);
        holes[h].Shape.Rotate(centre, angle);
        // The same shift as the outline's, taken from the outline's box and not from the hole's,
        // so the hole keeps its place within the part.
        holes[h].Shape.Translate(-minX, -minY);
        holes[h].Shape.ComputeBoundingBox(precision);
    }
    return holes;
}

}  // namespace input_detail

// Builds the plain orientations first and the inflated ones after that, because inflation needs
// the final list of kept rotations. Requires an outline, which is used without a null test.
void part2d_any::PreparePolygon(double precision, double cutterDiameter, std::int32_t mode,
                                std::int32_t cutterType, double resolution) {
    ClearPrepared();
    const std::int32_t n = RotationCount;
    const std::int32_t holeCount = NumberOfHoles > 0 && Holes ? NumberOfHoles : 0;
    // At least one element is allocated even without rotations, so the pointer is valid whenever
    // the part has been prepared.
    OrientationOutlines.reset(new TPolygon[static_cast<std::size_t>(n > 0 ? n : 1)]);
    OrientationHoles.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    PreparedAngles.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0.0);
    std::vector<TBoundingBox> unmovedBoxes(static_cast<std::size_t>(n > 0 ? n : 0));

    Outline->ComputeBoundingBox(precision);
    const TPoint2D centre = Outline->GetRotationCentre(mode, TPoint2D(RotationCenterX, RotationCenterY));
    // The centre actually used is written back, so later readers of these fields get it instead of
    // the value the caller gave.
    RotationCenterX = centre.X;
    RotationCenterY = centre.Y;

    // Counts the accepted rotations and is also the slot for the next candidate. A rejected
    // candidate is cleared and its slot reused, so the accepted ones stay without gaps.
    std::int32_t kept = 0;
    for (std::int32_t r = 0; r < n; ++r) {
        const double angle = static_cast<std::size_t>(r) < AngleTable.size() ? AngleTable[static_cast<std::size_t>(r)] : 0.0;
        TPolygon& outline = OrientationOutlines[kept];
        outline.Assign(*Outline);
        if (SignedArea < 0) outline.MakeCounterClockwise(precision);
        outline.Rotate(centre, angle);
        outline.ComputeBoundingBox(precision);
        // Taken before the move to the origin. It records where the turned outline lay, and both
        // the holes and the offset fields further down need that position.
        const TBoundingBox box = outline.BoundingBox;
        outline.Translate(-box.MinX, -box.MinY);
        HoleArray holes = input_detail::TurnHoles(Holes.get(), holeCount, centre, angle, box.MinX, box.MinY, precision);
        OrientationHoles[static_cast<std::size_t>(kept)] = std::move(holes);
        if (IsDuplicateOrientation(kept, precision)) {
            outline.Clear();
            OrientationHoles[static_cast<std::size_t>(kept)].reset();
            continue;
        }
        PreparedAngles[static_cast<std::size_t>(kept)] = angle;
        unmovedBoxes[static_cast<std::size_t>(kept)] = box;
        ++kept;
    }
    // Has to wait until the loop is done, since it replaces RotationCount and resizes the arrays
    // the loop writes to.
    KeepOrientations(kept);

    const double inflation = InflationDistance(cutterDiameter, cutterType, resolution, precision);
    InflatedOutlines.reset(new TOffsetPolygon[static_cast<std::size_t>(kept > 0 ? kept : 1)]);
    InflatedHoles.resize(static_cast<std::size_t>(kept));
    for (std::int32_t k = 0; k < kept; ++k) {
        TOffsetPolygon& inflated = InflatedOutlines[k];
        // Only the first orientation is really inflated. The others are copies of that result
        // turned by the difference of the angles, for example by 60 degrees when the kept angles
        // are 30 and 90, so all orientations share one inflated shape. Slot 0 must therefore be
        // finished first.
        if (k == 0) {
            inflated.AssignPolygon(OrientationOutlines[0]);
        } else {
            inflated.Assign(InflatedOutlines[0]);
        }
        const TBoundingBox& box = unmovedBoxes[static_cast<std::size_t>(k)];
        // Every orientation gets its own unmoved box here, overwriting the values that came along
        // with the copy of slot 0.
        inflated.OffsetMinX = box.MinX;
        inflated.OffsetMinY = box.MinY;
        inflated.OffsetMaxX = box.MaxX;
        inflated.OffsetMaxY = box.MaxY;
        if (k == 0) {
            inflated.Inflate(inflation, precision);
        } else {
            inflated.Rotate(TPoint2D(0.0, 0.0), PreparedAngles[static_cast<std::size_t>(k)] - PreparedAngles[0]);
        }
        // The turn about the origin can leave the outline anywhere, so the box is computed anew
        // and its low corner moved back to 0.
        inflated.ComputeBoundingBox(precision);
        inflated.Translate(-inflated.BoundingBox.MinX, -inflated.BoundingBox.MinY);
        if (holeCount > 0) {
            HoleArray& holes = OrientationHoles[static_cast<std::size_t>(k)];
            for (std::int32_t h = 0; h < holeCount; ++h) {
                // Shrinks the holes in OrientationHoles itself and before the copy below, so the
                // plain and the inflated set both contain the smaller holes.
                if (cutterType == 1) holes[h].Shape.Deflate(cutterDiameter, precision);
            }
            InflatedHoles[static_cast<std::size_t>(k)] = CopyHoles(holes.get(), holeCount);
            for (std::int32_t h = 0; h < holeCount; ++h) {
                // The inflated outline starts one inflation distance further out on its low sides,
                // and after its move to the origin the part lies that much deeper inside. With an
                // inflation of 3, a hole point at x = 5 moves to 8.
                InflatedHoles[static_cast<std::size_t>(k)][h].Shape.Translate(inflation, inflation);
            }
        }
        // Sets the low corners to exactly 0, without rounding remainders. The maxima must be
        // reduced first, while the minima still hold the shift.
        for (TPolygon* fix : {&OrientationOutlines[k], static_cast<TPolygon*>(&inflated)}) {
            fix->BoundingBox.MaxX -= fix->BoundingBox.MinX;
            fix->BoundingBox.MaxY -= fix->BoundingBox.MinY;
            fix->BoundingBox.MinX = 0.0;
            fix->BoundingBox.MinY = 0.0;
        }
        // Widens the recorded original position by the cutter diameter, not by the rounded
        // inflation distance. An outline that lay between 10 and 30 in x ends up with 6 and 34 for
        // a diameter of 4.
        inflated.OffsetMinX -= cutterDiameter;
        inflated.OffsetMinY -= cutterDiameter;
        inflated.OffsetMaxX += cutterDiameter;
        inflated.OffsetMaxY += cutterDiameter;
    }
}

// Here the circle itself is prepared once, because turning doesn't change it; the rotations matter
// for the holes alone. Requires Circle, which is used without a null test.
void part2d_any::PrepareCircle(double precision, double cutterDiameter, std::int32_t mode, std::int32_t cutterType,
                               double resolution) {
    ClearPrepared();
    Circle->ComputeBoundingBox();
    const TPoint2D centre = Circle->GetRotationCentre(mode, TPoint2D(RotationCenterX, RotationCenterY));
    RotationCenterX = centre.X;
    RotationCenterY = centre.Y;
    PreparedCircle = std::make_unique<TCircle>(*Circle);
    PreparedCircle->ComputeBoundingBox();
    // The position before the move. It shifts the holes of all rotations and fills the offset
    // fields later, so it is copied before Translate is called.
    const TBoundingBox box = PreparedCircle->BoundingBox;
    PreparedCircle->Translate(-box.MinX, -box.MinY);

    const std::int32_t n = RotationCount;
    const std::int32_t holeCount = NumberOfHoles > 0 && Holes ? NumberOfHoles : 0;
    OrientationHoles.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    PreparedAngles.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0.0);
    std::int32_t kept = 0;
    for (std::int32_t r = 0; r < n; ++r) {
        const double angle = static_cast<std::size_t>(r) < AngleTable.size() ? AngleTable[static_cast<std::size_t>(r)] : 0.0;
        HoleArray holes = input_detail::TurnHoles(Holes.get(), holeCount, centre, angle, box.MinX, box.MinY, precision);
        OrientationHoles[static_cast<std::size_t>(kept)] = std::move(holes);
        if (IsDuplicateCircleOrientation(kept, precision)) {
            OrientationHoles[static_cast<std::size_t>(kept)].reset();
            continue;
        }
        PreparedAngles[static_cast<std::size_t>(kept)] = angle;
        ++kept;
    }
    KeepOrientations(kept);

    const double inflation = InflationDistance(cutterDiameter, cutterType, resolution, precision);
    InflatedCircle = std::make_unique<TOffsetCircle>(*PreparedCircle);
    InflatedCircle->OffsetMinX = box.MinX;
    InflatedCircle->OffsetMaxX = box.MaxX;
    InflatedCircle->OffsetMinY = box.MinY;
    InflatedCircle->OffsetMaxY = box.MaxY;
    InflatedCircle->Inflate(inflation);
    InflatedCircle->ComputeBoundingBox();
    // Measured after inflating and before moving, so its negative minimum is the distance by which
    // circle and holes both have to be shifted.
    const TBoundingBox inflatedBox = InflatedCircle->BoundingBox;
    InflatedCircle->Translate(-inflatedBox.MinX, -inflatedBox.MinY);
    InflatedHoles.resize(static_cast<std::size_t>(kept));
    for (std::int32_t k = 0; k < kept && holeCount > 0; ++k) {
        HoleArray& holes = OrientationHoles[static_cast<std::size_t>(k)];
        for (std::int32_t h = 0; h < holeCount; ++h) {
            if (cutterType != 0) holes[h].Shape.Deflate(cutterDiameter, precision);
        }
        InflatedHoles[static_cast<std::size_t>(k)] = CopyHoles(holes.get(), holeCount);
        for (std::int32_t h = 0; h < holeCount; ++h) {
            InflatedHoles[static_cast<std::size_t>(k)][h].Shape.Translate(-inflatedBox.MinX, -inflatedBox.MinY);
        }
    }
    for (TCircle* fix : {PreparedCircle.get(), static_cast<TCircle*>(InflatedCircle.get())}) {
        fix->BoundingBox.MaxX -= fix->BoundingBox.MinX;
        fix->BoundingBox.MaxY -= fix->BoundingBox.MinY;
        fix->BoundingBox.MinX = 0.0;
        fix->BoundingBox.MinY = 0.0;
    }
    InflatedCircle->OffsetMinX -= cutterDiameter;
    InflatedCircle->OffsetMinY -= cutterDiameter;
    InflatedCircle->OffsetMaxX += cutterDiameter;
    InflatedCircle->OffsetMaxY += cutterDiameter;
}

// Takes over the outline results of an equal part instead of computing them again. Both parts must
// have the same number of holes, as IsEqual ensures, because this part's count is used to read the
// other's arrays. The source has to be prepared already: its rotation count is then the number of
// kept orientations.
void part2d_any::CopyPreparedFrom(const part2d_any& other) {
    ClearPrepared();
    if (other.Outline) Outline = std::make_unique<TPolygon>(*other.Outline);
    RotationCenterX = other.RotationCenterX;
    RotationCenterY = other.RotationCenterY;
    RotationCount = other.RotationCount;
    const std::int32_t holeCount = NumberOfHoles > 0 && Holes ? NumberOfHoles : 0;
    const auto count = static_cast<std::size_t>(RotationCount > 0 ? RotationCount : 0);
    OrientationOutlines.reset(new TPolygon[count > 0 ? count : 1]);
    InflatedOutlines.reset(new TOffsetPolygon[count > 0 ? count : 1]);
    for (std::size_t k = 0; k < count; ++k) {
        if (other.OrientationOutlines) OrientationOutlines[k].Assign(other.OrientationOutlines[k]);
        if (other.InflatedOutlines) InflatedOutlines[k].Assign(other.InflatedOutlines[k]);
    }
    PreparedAngles = other.PreparedAngles;
    OrientationHoles.resize(count);
    InflatedHoles.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        if (k < other.OrientationHoles.size()) OrientationHoles[k] = CopyHoles(other.OrientationHoles[k].get(), holeCount);
        if (k < other.InflatedHoles.size()) InflatedHoles[k] = CopyHoles(other.InflatedHoles[k].get(), holeCount);
    }
    // The own holes get the other's shapes, including the arc data and boxes that TurnHoles
    // computed there. Fields outside the shape, such as the user value, stay with this part.
    for (std::int32_t h = 0; h < holeCount && other.Holes; ++h) Holes[h].Shape.Assign(other.Holes[h].Shape);
    CreateOrientationRecords();
}

// --- stock2d_any -----------------------------------------------------------------------------

void stock2d_any::Clear() {
    Type = 255;
    Outline.reset();
    PreparedOutline.reset();
    Circle.reset();
    PreparedCircle.reset();
    UserDefinedData = -1;
    Holes.reset();
    NumberOfHoles = 0;
    PreparedHoles.reset();
    // -1 stands for no raster; 0 would already be a valid index.
    RasterIndex = -1;
    Priority = 0;
    TrimMargin = 0.0;
    NetArea = 0.0;
    SignedArea = 0.0;
    Excluded = false;
}

// Compares shape and holes. Trim margin, priority and user data are left out, so callers that
// depend on them, like the example export, add their own test.
bool stock2d_any::IsEqual(const stock2d_any& a, const stock2d_any& b, double precision) {
    if (a.Type != b.Type) return false;
    if (a.Circle && b.Circle) {
        if (!a.Circle->IsEqual(*b.Circle, precision)) return false;
    } else if (a.Outline && b.Outline) {
        if (!a.Outline->IsEqual(*b.Outline, precision)) return false;
    } else {
        return false;
    }
    if (a.NumberOfHoles != b.NumberOfHoles) return false;
    return input_detail::HolesEqual(a.Holes.get(), b.Holes.get(), a.NumberOfHoles, precision);
}

// Moves the sheet to the origin and makes its outline counter-clockwise. The box of the original
// is computed first, since the copy's box is read right after the assignment without being
// computed again.
void stock2d_any::PreparePolygon(double precision) {
    Outline->ComputeBoundingBox(precision);
    PreparedOutline = std::make_unique<TOffsetPolygon>();
    PreparedOutline->AssignPolygon(*Outline);
    if (SignedArea < 0) PreparedOutline->MakeCounterClockwise(precision);
    const TBoundingBox box = PreparedOutline->BoundingBox;
    PreparedOutline->Translate(-box.MinX, -box.MinY);
    PreparedOutline->BoundingBox.MaxX -= box.MinX;
    PreparedOutline->BoundingBox.MaxY -= box.MinY;
    const std::int32_t holeCount = HoleCount();
    PreparedHoles = CopyHoles(Holes.get(), holeCount);
    for (std::int32_t h = 0; h < holeCount; ++h) {
        if (Holes[h].Shape.Polygon) Holes[h].Shape.Polygon->PrepareArcs(precision);
        // Assigned a second time because PrepareArcs has changed the original since the first
        // copy.
        PreparedHoles[h].Assign(Holes[h]);
        if (Holes[h].Shape.Polygon && Holes[h].Shape.Polygon->Area < 0) {
            PreparedHoles[h].Shape.Polygon->MakeCounterClockwise(precision);
        }
        PreparedHoles[h].Shape.Translate(-box.MinX, -box.MinY);
    }
    PreparedOutline->BoundingBox.MinX = 0.0;
    PreparedOutline->BoundingBox.MinY = 0.0;
}

void stock2d_any::PrepareCircle(double precision) {
    Circle->ComputeBoundingBox();
    PreparedCircle = std::make_unique<TOffsetCircle>(*Circle);
    // The margin comes off before the box is taken, so the origin is the corner of the usable
    // area. Centre 150, radius 100 and margin 10 give a box from 60 to 240; after the move the
    // centre is at 90 and the box runs from 0 to 180. A margin that reaches the radius leaves
    // nothing to place on, the case kErrorSheetTrimmedAway stands for.
    PreparedCircle->Radius -= TrimMargin;
    PreparedCircle->ComputeBoundingBox();
    const TBoundingBox box = PreparedCircle->BoundingBox;
    PreparedCircle->Centre.X -= box.MinX;
    PreparedCircle->Centre.Y -= box.MinY;
    PreparedCircle->BoundingBox.MaxX -= box.MinX;
    PreparedCircle->BoundingBox.MaxY -= box.MinY;
    const std::int32_t holeCount = HoleCount();
    PreparedHoles = CopyHoles(Holes.get(), holeCount);
    for (std::int32_t h = 0; h < holeCount; ++h) {
        if (Holes[h].Shape.Polygon) Holes[h].Shape.Polygon->PrepareArcs(precision);
        PreparedHoles[h].Assign(Holes[h]);
        PreparedHoles[h].Shape.Translate(-box.MinX, -box.MinY);
    }
    PreparedCircle->BoundingBox.MinX = 0.0;
    PreparedCircle->BoundingBox.MinY = 0.0;
}

// Width of the usable area, and 0 for a sheet that hasn't been prepared. For circles it comes from
// the trimmed radius, so the example of radius 100 with margin 10 gives 180.
double stock2d_any::PreparedWidth() const {
    if (Type == 0) return PreparedOutline ? PreparedOutline->BoundingBox.Width : 0.0;
    return PreparedCircle ? 2.0 * PreparedCircle->Radius : 0.0;
}

double stock2d_any::PreparedHeight() const {
    if (Type == 0) return PreparedOutline ? PreparedOutline->BoundingBox.Height : 0.0;
    return PreparedCircle ? 2.0 * PreparedCircle->Radius : 0.0;
}

}  // namespace plazor
