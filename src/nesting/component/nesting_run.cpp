/*
 * Takes a nesting job from its raw part and sheet records to a finished search, then releases the
 * job's data. Records are measured first, because sorting and run counting read the boxes and
 * areas that measuring fills in. Preparation then makes the inflated outlines that hole marking,
 * turning and rasterising depend on. The steps share no state but the engine object they are
 * given, so calling them out of order makes them read stale or empty fields. Unusable records are
 * flagged rather than removed, which keeps indices valid, and later steps skip them.
 */
#include "nesting/component/nesting_run.h"

#include "nesting/geometry/part_grids.h"
#include "nesting/geometry/region_area.h"
#include "nesting/geometry/tolerance.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace plazor {

namespace run_detail {

// Only the difference between two readings means anything. The steady clock does not follow
// changes to the system time, and the cast drops fractions of a millisecond.
double ClockMilliseconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Measures an outline record as the validation does; returns the signed area.
double MeasurePolygon(TPolygon& polygon, double precision) {
    for (std::int32_t i = 0; i < polygon.Count; ++i) {
        TPolygonEdge& edge = polygon.Edges[static_cast<std::size_t>(i)];
        if (edge.IsArc == 0) continue;
        const TPolygonVertex& start = polygon.Vertices[static_cast<std::size_t>(i)];
        // The modulo closes the outline: with Count 4, edge 3 runs from vertex 3 back to vertex 0.
        const TPolygonVertex& end = polygon.Vertices[static_cast<std::size_t>((i + 1) % polygon.Count)];
        // The ends are copied from the vertices before the radius and angles are computed, so an
        // arc edge cannot keep ends that differ from its outline.
        edge.StartPoint = TPoint2D(start.X, start.Y);
        edge.EndPoint = TPoint2D(end.X, end.Y);
        edge.ComputeRadius();
        edge.ComputeArcAngles(precision);
    }
    polygon.ComputeBoundingBox(precision);
    polygon.ComputeArea();
    return polygon.Area;
}

bool FiniteBox(const TBoundingBox& box) {
    return std::isfinite(box.MinX) && std::isfinite(box.MinY) && std::isfinite(box.MaxX) && std::isfinite(box.MaxY);
}

// A record the run can work with: its Type's outline exists and has a usable extent.
bool PolygonUsable(const TPolygon* polygon) {
    // Extent in one direction is enough: a box of 100 by 0 passes, while an outline whose points
    // all coincide fails. The box must have been computed before this is called.
    return polygon != nullptr && polygon->Count >= 3 && FiniteBox(polygon->BoundingBox) &&
           (polygon->BoundingBox.Width > 0 || polygon->BoundingBox.Height > 0);
}

bool CircleUsable(const TCircle* circle) {
    return circle != nullptr && std::isfinite(circle->Radius) && circle->Radius > 0 &&
           std::isfinite(circle->Centre.X) && std::isfinite(circle->Centre.Y);
}

// Sort key of a part: the area of its bounding box, not of its shape. A part without the shape its
// Type calls for yields 0 and so sorts behind every part with a positive box area.
double OutlineBoxArea(const part2d_any& part) {
    if (part.Type == 0 && part.Outline) return part.Outline->BoundingBox.Width * part.Outline->BoundingBox.Height;
    if (part.Type != 0 && part.Circle) return part.Circle->BoundingBox.Width * part.Circle->BoundingBox.Height;
    return 0.0;
}

// Quarter turn of one polygon about the origin, moved right by its former height.
void TurnPolygon(TPolygon& polygon, double height) {
    polygon.Rotate(TPoint2D(0.0, 0.0), 90.0);
    polygon.Translate(height, 0.0);
    // The box is turned by swapping extents while MinX and MinY stay as they are, which is right
    // for a box that starts at the origin: 40 by 30 becomes 30 by 40 with its lower corner still
    // there.
    TBoundingBox& box = polygon.BoundingBox;
    std::swap(box.MaxX, box.MaxY);
    std::swap(box.Width, box.Height);
}

// Turns the holes together with their outline. The height must be that of the outline and not of
// the hole, or the holes would shift against it. A hole does not generally start at the origin, so
// its box is recomputed instead of swapped.
void TurnHoles(TTrueHole* holes, std::int32_t count, double height, double precision) {
    for (std::int32_t h = 0; holes != nullptr && h < count; ++h) {
        holes[h].Shape.Rotate(TPoint2D(0.0, 0.0), 90.0);
        holes[h].Shape.Translate(height, 0.0);
        holes[h].Shape.ComputeBoundingBox(precision);
    }
}

// Defect area that the plain sum of defect areas counts in vain: where defects overlap each
// other, and where they reach past the sheet's outline. The sheet's net area is its outline area
// less the area of its defects united and clipped to the outline, that is less this amount than
// the plain sum gives. Each defect is measured against the outline and the earlier defects whose
// boxes meet its own, on outlines whose arcs are followed in steps of a degree; the share of it
// that adds nothing is taken of its exact area, so a defect that lies apart inside the sheet
// keeps its exact area and one wholly covered by others counts for nothing.
double DefectAreaCountedInVain(const stock2d_any& sheet) {
    constexpr double kStepDegrees = 1.0;
    if (sheet.HoleCount() == 0) return 0.0;
    TRing outline;
    if (sheet.Type == 0 && sheet.Outline) {
        outline = FlattenPolygon(*sheet.Outline, kStepDegrees);
    } else if (sheet.Type != 0 && sheet.Circle) {
        outline = FlattenCircle(*sheet.Circle, kStepDegrees);
    } else {
        return 0.0;
    }
    // The flattened ring serves the overlap measurement, the exact area the result, and the box a
    // cheap test for which defects can meet.
    struct Defect {
        TRing Ring;
        double Exact = 0.0;
        double MinX = 0.0, MinY = 0.0, MaxX = 0.0, MaxY = 0.0;
    };
    std::vector<Defect> defects;
    for (std::int32_t h = 0; h < sheet.HoleCount(); ++h) {
        const TBaseShape& shape = sheet.Holes[h].Shape;
        Defect defect;
        if (shape.Polygon) {
            defect.Ring = FlattenPolygon(*shape.Polygon, kStepDegrees);
            // A clockwise polygon has a negative area, so the magnitude is taken.
            defect.Exact = std::fabs(shape.Polygon->Area);
        } else if (shape.Circle) {
            defect.Ring = FlattenCircle(*shape.Circle, kStepDegrees);
            defect.Exact = shape.Circle->Area;
        } else {
            continue;
        }
        // An empty ring has no first point to start the box from.
        if (defect.Ring.empty()) continue;
        defect.MinX = defect.MaxX = defect.Ring.front().X;
        defect.MinY = defect.MaxY = defect.Ring.front().Y;
        for (const TPoint2D& p : defect.Ring) {
            defect.MinX = std::min(defect.MinX, p.X);
            defect.MaxX = std::max(defect.MaxX, p.X);
            defect.MinY = std::min(defect.MinY, p.Y);
            defect.MaxY = std::max(defect.MaxY, p.Y);
        }
        defects.push_back(std::move(defect));
    }
    double inVain = 0.0;
    // Holds pointers into the rings of the defects. They stay valid because that vector no longer
    // grows once this loop starts.
    std::vector<const TRing*> earlier;
    for (std::size_t i = 0; i < defects.size(); ++i) {
        const Defect& d = defects[i];
        earlier.clear();
        // Looking only at earlier defects charges each overlap once, to the later of the two.
        for (std::size_t j = 0; j < i; ++j) {
            const Defect& e = defects[j];
            if (e.MinX <= d.MaxX && d.MinX <= e.MaxX && e.MinY <= d.MaxY && d.MinY <= e.MaxY) earlier.push_back(&e.Ring);
        }
        const double without = earlier.empty() ? 0.0 : UnionAreaInside(outline, earlier);
        earlier.push_back(&d.Ring);
        // What this defect adds to the union inside the outline. A defect of area 100 with 30
        // under earlier defects and another 20 outside the sheet adds 50, so its share is 0.5 and
        // 50 of its area is counted in vain.
        const double added = UnionAreaInside(outline, earlier) - without;
        const double flat = RingArea(d.Ring);
        // Clamping absorbs rounding in the two union areas. A ring without area would divide by
        // zero, so it is given the full share and contributes nothing.
        double share = flat > 0.0 ? std::clamp(added / flat, 0.0, 1.0) : 1.0;
        // Rounding must not nibble at a defect that lies apart, so a share this close to one is
        // taken as exactly one.
        if (share > 1.0 - 1e-9) share = 1.0;
        inVain += d.Exact * (1.0 - share);
    }
    return inVain;
}

}  // namespace run_detail

// --- sorting ---------------------------------------------------------------------------------

void SortByKey(std::vector<TSortRecord>& records, std::vector<std::int32_t>& companion, std::int32_t lo,
               std::int32_t hi, double precision) {
    // Ranges of one or no record end at once. Since the recursive call gets the smaller part, the
    // depth grows only with the logarithm of the record count.
    while (lo < hi) {
        std::int32_t i = lo;
        std::int32_t j = hi;
        // Copied, not referenced, because the exchanges below may move the pivot's record.
        const TSortRecord pivot = records[static_cast<std::size_t>((lo + hi) / 2)];
        // Neither test holds for the pivot itself, so both scans stop at it at the latest on their
        // first pass. Ties within the tolerance fall back to Index, which keeps equal keys in
        // input order.
        const auto before = [&](const TSortRecord& r) {
            if (r.Group != pivot.Group) return r.Group < pivot.Group;
            if (TolerantEqual(r.Key, pivot.Key, precision)) return r.Index < pivot.Index;
            return r.Key > pivot.Key;
        };
        const auto after = [&](const TSortRecord& r) {
            if (r.Group != pivot.Group) return r.Group > pivot.Group;
            if (TolerantEqual(r.Key, pivot.Key, precision)) return r.Index > pivot.Index;
            return r.Key < pivot.Key;
        };
        // With keys 5, 9, 7 the pivot is 9: the first pass exchanges 5 and 9, giving 9, 5, 7, and
        // the remaining range 5, 7 is then exchanged to give 9, 7, 5.
        while (i <= j) {
            while (before(records[static_cast<std::size_t>(i)])) ++i;
            while (after(records[static_cast<std::size_t>(j)])) --j;
            // Equal positions also step on, without an exchange; otherwise the loop would not end
            // when both scans meet on the pivot.
            if (i <= j) {
                if (i < j) {
                    std::swap(records[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(j)]);
                    std::swap(companion[static_cast<std::size_t>(i)], companion[static_cast<std::size_t>(j)]);
                }
                ++i;
                --j;
            }
        }
        // Recurse into the smaller half, loop over the larger one.
        if (j - lo < hi - i) {
            SortByKey(records, companion, lo, j, precision);
            lo = i;
        } else {
            SortByKey(records, companion, i, hi, precision);
            hi = j;
        }
    }
}

// --- steps of a run --------------------------------------------------------------------------

void NestingRun::ValidateInput(TQuillonCut2D& e) {
    // Findings are reported through setError and the run carries on with the records that remain
    // usable.
    const double precision = e.precision_;
    // Lowers the caller's net area through the reference. The magnitude is subtracted, so a
    // clockwise hole still reduces the area while being reported.
    const auto measureHoles = [&](TTrueHole* holes, std::int32_t count, double& netArea, std::int32_t code,
                                  std::int32_t index) {
        for (std::int32_t h = 0; holes != nullptr && h < count; ++h) {
            TBaseShape& shape = holes[h].Shape;
            if (shape.Polygon) {
                const double area = run_detail::MeasurePolygon(*shape.Polygon, precision);
                netArea -= std::fabs(area);
                if (area < 0) e.setError(code, index, h);
            } else if (shape.Circle) {
                shape.Circle->ComputeBoundingBox();
                shape.Circle->ComputeArea();
                netArea -= shape.Circle->Area;
            }
        }
    };
    // Measures one part or sheet record; records the run cannot use are left out instead of
    // being guessed at.
    const auto measureRecord = [&](auto& record, std::int32_t index, std::int32_t outlineCode, std::int32_t holeCode,
                                   std::int32_t undefinedCode) {
        // A record whose shape does not match its Type keeps this zero, so no area from an earlier
        // measurement survives.
        record.SignedArea = 0.0;
        if (record.Type != 0 && record.Circle) {
            record.Circle->ComputeBoundingBox();
            record.Circle->ComputeArea();
            record.SignedArea = record.Circle->Area;
        } else if (record.Type == 0 && record.Outline) {
            record.SignedArea = run_detail::MeasurePolygon(*record.Outline, precision);
        }
        // The net area starts from the magnitude. A clockwise outline of 100 by 50 gives a
        // SignedArea of -5000 and a NetArea of 5000, which one hole of 300 lowers to 4700.
        record.NetArea = std::fabs(record.SignedArea);
        if (record.SignedArea < 0) e.setError(outlineCode, index, 0);
        measureHoles(record.Holes.get(), record.NumberOfHoles, record.NetArea, holeCode, index);
        // Tested after measuring, since the polygon test reads the box computed above. A Type
        // other than 0 or 1 is unusable even when a circle is present.
        const bool usable = record.Type == 0 ? run_detail::PolygonUsable(record.Outline.get())
                                             : record.Type == 1 && run_detail::CircleUsable(record.Circle.get());
        record.Excluded = !usable;
        if (record.Excluded) e.setError(undefinedCode, index, 0);
    };
    for (std::int32_t i = 0; i < e.parts_.Count; ++i) {
        part2d_any& p = e.parts_.Items[static_cast<std::size_t>(i)];
        measureRecord(p, i, kErrorPartClockwise, kErrorPartHoleClockwise, kErrorPartUndefined);
        // The third argument carries the rotation count here, where the hole errors pass the
        // hole's index.
        if (p.RotationsClamped) e.setError(kErrorRotationsClamped, i, p.RotationCount);
    }
    for (std::int32_t i = 0; i < e.stocks_.Count; ++i) {
        stock2d_any& s = e.stocks_.Items[static_cast<std::size_t>(i)];
        measureRecord(s, i, kErrorSheetClockwise, kErrorSheetHoleClockwise, kErrorSheetUndefined);
        // Gives back what measuring the holes took twice or took outside the sheet. With an
        // outline of 5000 and two coinciding defects of 300, 4400 was left and 300 is added back,
        // making 4700.
        if (!s.Excluded) s.NetArea += run_detail::DefectAreaCountedInVain(s);
        // The circle exists here because a sheet of Type 1 without one is already excluded. A
        // margin equal to the radius leaves nothing, and the negated comparison also excludes a
        // margin that is not a number.
        if (!s.Excluded && s.Type == 1 && !(s.TrimMargin < s.Circle->Radius)) {
            // Nothing of the sheet is left inside its trim margin.
            s.Excluded = true;
            e.setError(kErrorSheetTrimmedAway, i, 0);
        }
    }
}

void NestingRun::OrderStockAndParts(TQuillonCut2D& e) {
    // Sheets keep the order in which they were given; only the parts are sorted.
    e.stockOrder_.resize(static_cast<std::size_t>(e.stocks_.Count));
    for (std::int32_t i = 0; i < e.stocks_.Count; ++i) e.stockOrder_[static_cast<std::size_t>(i)] = i;
    const std::int32_t n = e.parts_.Count;
    std::vector<TSortRecord> records(static_cast<std::size_t>(n));
    e.partOrder_.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        // All records share group 0, so the box area decides alone. Box areas 200, 600, 200 give
        // the order 1, 0, 2.
        records[static_cast<std::size_t>(i)] =
            TSortRecord{i, 0, run_detail::OutlineBoxArea(e.parts_.Items[static_cast<std::size_t>(i)])};
        e.partOrder_[static_cast<std::size_t>(i)] = i;
    }
    // The order array travels as the companion, so it receives the same exchanges and ends up as
    // the sorted list of part indices.
    if (n > 1) SortByKey(records, e.partOrder_, 0, n - 1, e.precision_);
}

void NestingRun::CountEqualPartRuns(TQuillonCut2D& e) {
    const auto n = static_cast<std::int32_t>(e.partOrder_.size());
    if (n == 0) return;
    e.parts_.Runs.assign(static_cast<std::size_t>(n), 1);
    // Walks backwards so that each position can build on the one after it. The sorted parts A, A,
    // A, B give the runs 3, 2, 1, 1. Runs is indexed by position in the order, not by part index.
    for (std::int32_t k = n - 2; k >= 0; --k) {
        const part2d_any& a = e.parts_.Items[static_cast<std::size_t>(e.partOrder_[static_cast<std::size_t>(k)])];
        const part2d_any& b = e.parts_.Items[static_cast<std::size_t>(e.partOrder_[static_cast<std::size_t>(k + 1)])];
        if (part2d_any::IsEqual(a, b, 0, e.precision_)) {
            e.parts_.Runs[static_cast<std::size_t>(k)] = e.parts_.Runs[static_cast<std::size_t>(k + 1)] + 1;
        }
    }
}

void NestingRun::CountEqualStockRuns(TQuillonCut2D& e) {
    const auto n = static_cast<std::int32_t>(e.stockOrder_.size());
    if (n == 0) return;
    e.stocks_.Runs.assign(static_cast<std::size_t>(n), 1);
    // Only neighbours are compared, so the sheets A, B, A give 1, 1, 1 although two of them are
    // equal.
    for (std::int32_t k = n - 2; k >= 0; --k) {
        const stock2d_any& a = e.stocks_.Items[static_cast<std::size_t>(e.stockOrder_[static_cast<std::size_t>(k)])];
        const stock2d_any& b = e.stocks_.Items[static_cast<std::size_t>(e.stockOrder_[static_cast<std::size_t>(k + 1)])];
        if (stock2d_any::IsEqual(a, b, e.precision_)) {
            e.stocks_.Runs[static_cast<std::size_t>(k)] = e.stocks_.Runs[static_cast<std::size_t>(k + 1)] + 1;
        }
    }
}

void NestingRun::MarkFillableHoles(TQuillonCut2D& e) {
    // Marks a hole when the box of some part or sheet hole fits within the hole's box. This is a
    // coarse filter: a mark does not prove that the shapes themselves fit.
    const double precision = e.precision_;
    for (auto& s : e.stocks_.Items) {
        for (std::int32_t h = 0; h < s.HoleCount(); ++h) s.Holes[h].Shape.ComputeBoundingBox(precision);
    }
    for (auto& p : e.parts_.Items) {
        if (p.Excluded || !p.Holes || p.NumberOfHoles < 1) continue;
        for (std::int32_t h = 0; h < p.NumberOfHoles; ++h) {
            TTrueHole& own = p.Holes[h];
            // Holes that may not be filled are left with the mark they have.
            if (own.AllowFillHole == 0) continue;
            const double w = own.Shape.BoundingBox.Width;
            const double hh = own.Shape.BoundingBox.Height;
            bool fits = false;
            for (const auto& k : e.parts_.Items) {
                if (fits) break;
                if (k.Excluded) continue;
                if (k.Type == 0) {
                    // One fitting orientation is enough. For a hole of 50 by 20, an outline of 15
                    // by 45 fails, but its orientation of 45 by 15 passes.
                    for (std::int32_t o = 0; o < k.RotationCount && k.InflatedOutlines && !fits; ++o) {
                        const TBoundingBox& box = k.InflatedOutlines[o].BoundingBox;
                        fits = box.Width <= w && box.Height <= hh;
                    }
                } else if (k.Circle) {
                    fits = 2.0 * k.Circle->Radius <= w && 2.0 * k.Circle->Radius <= hh;
                }
            }
            // A sheet hole small enough to lie within the part's hole sets the mark as well.
            for (const auto& s : e.stocks_.Items) {
                for (std::int32_t sh = 0; sh < s.HoleCount() && !fits; ++sh) {
                    const TBoundingBox& box = s.Holes[sh].Shape.BoundingBox;
                    fits = box.Width <= w && box.Height <= hh;
                }
            }
            const std::uint8_t mark = fits ? 1 : 0;
            own.Fillable = mark;
            // Each orientation has its own copy of the hole records, so the mark is written to all
            // of them. This relies on hole h having the same index in every copy.
            for (std::int32_t o = 0; o < p.RotationCount; ++o) {
                if (static_cast<std::size_t>(o) < p.OrientationHoles.size() && p.OrientationHoles[static_cast<std::size_t>(o)]) {
                    p.OrientationHoles[static_cast<std::size_t>(o)][h].Fillable = mark;
                }
                if (static_cast<std::size_t>(o) < p.InflatedHoles.size() && p.InflatedHoles[static_cast<std::size_t>(o)]) {
                    p.InflatedHoles[static_cast<std::size_t>(o)][h].Fillable = mark;
                }
            }
        }
    }
}

void NestingRun::MakeAreasPositive(TQuillonCut2D& e) {
    // The sign tells a clockwise outline from a counterclockwise one, so this may run only after
    // validation has reported the clockwise ones.
    for (auto& p : e.parts_.Items) {
        p.SignedArea = std::fabs(p.SignedArea);
        p.NetArea = std::fabs(p.NetArea);
    }
    for (auto& s : e.stocks_.Items) {
        s.SignedArea = std::fabs(s.SignedArea);
        s.NetArea = std::fabs(s.NetArea);
    }
}

// For starting direction 1, turns the prepared parts and sheets a quarter turn. The outlines
// needed for decoding are copied first, because the turn changes them in place.
void NestingRun::PreprocessParts(TQuillonCut2D& e) {
    // Keep the unturned inflated outlines: the decoding places the caller's shapes from them.
    e.decodeOutlines_.assign(e.parts_.Items.size(), {});
    // Entry i belongs to part i; excluded and circular parts keep an empty entry so that the
    // indices still match.
    for (std::size_t i = 0; i < e.parts_.Items.size(); ++i) {
        const part2d_any& p = e.parts_.Items[i];
        if (p.Excluded || p.Type != 0 || !p.InflatedOutlines) continue;
        e.decodeOutlines_[i].resize(static_cast<std::size_t>(p.RotationCount));
        for (std::int32_t k = 0; k < p.RotationCount; ++k) e.decodeOutlines_[i][static_cast<std::size_t>(k)].Assign(p.InflatedOutlines[k]);
    }
    if (e.startingDirection_ != 1) return;
    const double precision = e.precision_;
    for (auto& p : e.parts_.Items) {
        if (p.Excluded) continue;
        const std::int32_t holes = p.NumberOfHoles > 0 && p.Holes ? p.NumberOfHoles : 0;
        for (std::int32_t k = 0; k < p.RotationCount; ++k) {
            // The plain and the inflated outline differ in height, so each set of holes is moved
            // by the height of its own outline.
            double plainHeight = 0.0;
            double inflatedHeight = 0.0;
            if (p.Type == 0) {
                // Both heights are read before the turn, which swaps them with the widths.
                plainHeight = p.OrientationOutlines[k].BoundingBox.Height;
                inflatedHeight = p.InflatedOutlines[k].BoundingBox.Height;
                run_detail::TurnPolygon(p.OrientationOutlines[k], plainHeight);
                run_detail::TurnPolygon(p.InflatedOutlines[k], inflatedHeight);
            } else {
                // A circle whose box starts at the origin lands on itself after the turn and the
                // shift, so only its holes have to be turned.
                plainHeight = p.PreparedCircle ? p.PreparedCircle->BoundingBox.Height : 0.0;
                inflatedHeight = p.InflatedCircle ? p.InflatedCircle->BoundingBox.Height : 0.0;
            }
            if (static_cast<std::size_t>(k) < p.OrientationHoles.size()) {
                run_detail::TurnHoles(p.OrientationHoles[static_cast<std::size_t>(k)].get(), holes, plainHeight, precision);
            }
            if (static_cast<std::size_t>(k) < p.InflatedHoles.size()) {
                run_detail::TurnHoles(p.InflatedHoles[static_cast<std::size_t>(k)].get(), holes, inflatedHeight, precision);
            }
        }
    }
    for (auto& s : e.stocks_.Items) {
        if (s.Excluded) continue;
        double height = 0.0;
        if (s.Type == 0 && s.PreparedOutline) {
            height = s.PreparedOutline->BoundingBox.Height;
            run_detail::TurnPolygon(*s.PreparedOutline, height);
        } else if (s.PreparedCircle) {
            height = s.PreparedCircle->BoundingBox.Height;
        }
        run_detail::TurnHoles(s.PreparedHoles.get(), s.HoleCount(), height, precision);
    }
}

void NestingRun::BuildGrids(TQuillonCut2D& e) {
    const double precision = e.precision_;
    // Excluded sheets get no source, so positions in this list differ from sheet indices;
    // sheetIndex leads back from one to the other.
    std::vector<TStockGridSource> sheets;
    std::vector<std::int32_t> sheetIndex;
    for (std::int32_t index : e.stockOrder_) {
        stock2d_any& s = e.stocks_.Items[static_cast<std::size_t>(index)];
        s.RasterIndex = -1;
        if (s.Excluded) continue;
        TStockGridSource source;
        if (!sheets.empty()) {
            const stock2d_any& previous = e.stocks_.Items[static_cast<std::size_t>(sheetIndex.back())];
            // Compared with the last sheet that was kept, so an excluded sheet between two equal
            // ones does not separate them.
            source.EqualToPrevious = stock2d_any::IsEqual(previous, s, precision);
        }
        source.Type = s.Type == 0 ? 0 : 1;
        // The sources borrow these pointers. The prepared shapes stay owned by the sheet and must
        // outlive the call that builds the grids.
        source.Outline = s.PreparedOutline.get();
        source.Circle = s.PreparedCircle.get();
        source.Holes = s.PreparedHoles.get();
        source.NumberOfHoles = s.HoleCount();
        sheets.push_back(source);
        sheetIndex.push_back(index);
    }
    e.stockGrids_.clear();
    e.stockGridCount_ = BuildStockGrids(sheets, e.resolution_, precision, e.scaleFactor_, e.stockGrids_);
    // The builder leaves its result in GridIndex of each source; it is copied back to the sheet,
    // while excluded sheets keep -1.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        e.stocks_.Items[static_cast<std::size_t>(sheetIndex[i])].RasterIndex = sheets[i].GridIndex;
    }

    std::vector<TPartGridSource> parts;
    std::vector<std::int32_t> partIndex;
    // Following the sorted order brings parts of equal box area together, which is where equal
    // neighbours can be found.
    for (std::int32_t index : e.partOrder_) {
        part2d_any& p = e.parts_.Items[static_cast<std::size_t>(index)];
        if (p.Excluded) continue;
        TPartGridSource source;
        if (!parts.empty()) {
            const part2d_any& previous = e.parts_.Items[static_cast<std::size_t>(partIndex.back())];
            source.EqualToPrevious = part2d_any::IsEqual(previous, p, e.rotationCenter_, precision);
        }
        source.Type = p.Type == 0 ? 0 : 1;
        source.OrientationCount = p.RotationCount;
        source.AllowFaceRotation = p.AllowFaceRotation;
        source.PlainOutlines = p.OrientationOutlines.get();
        source.InflatedOutlines = p.InflatedOutlines.get();
        source.PlainCircle = p.PreparedCircle.get();
        source.InflatedCircle = p.InflatedCircle.get();
        source.NumberOfHoles = p.NumberOfHoles > 0 && p.Holes ? p.NumberOfHoles : 0;
        for (std::int32_t k = 0; k < p.RotationCount; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            // A missing slot is filled with null, so entry k of either list still belongs to
            // orientation k.
            source.PlainHoles.push_back(slot < p.OrientationHoles.size() ? p.OrientationHoles[slot].get() : nullptr);
            source.InflatedHoles.push_back(slot < p.InflatedHoles.size() ? p.InflatedHoles[slot].get() : nullptr);
        }
        parts.push_back(std::move(source));
        partIndex.push_back(index);
    }
    TPartGridSets sets;
    BuildPartGrids(parts, e.resolution_, precision, e.scaleFactor_, e.startingCorner_, e.startingDirection_,
                   e.cutterType_, sets);
    e.inflatedGrids_ = std::move(sets.Inflated);
    e.plainGrids_ = std::move(sets.Plain);
    e.partGridCount_ = sets.GridCount;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        part2d_any& p = e.parts_.Items[static_cast<std::size_t>(partIndex[i])];
        // The count follows the list the builder returned, which need not be as long as
        // RotationCount.
        p.Orientations = parts[i].Orientations;
        p.OrientationCount = static_cast<std::int32_t>(p.Orientations.size());
    }
}

void NestingRun::RaiseProgress(TQuillonCut2D& e) {
    if (e.progress_ != nullptr) e.progress_(e.callbackContext_);
}

// --- the run ---------------------------------------------------------------------------------

void TQuillonCut2D::freeRun() {
    // Drops the job's input, its rasters and its solution, so a further run needs its records
    // added again. The two order arrays are not touched here; the callers clear them.
    parts_ = part2d_array_any{};
    stocks_ = stock2d_array_any{};
    FreeGridArray(inflatedGrids_);
    FreeGridArray(plainGrids_);
    FreeGridArray(stockGrids_);
    decodeOutlines_.clear();
    solution_.Clear();
}

void TQuillonCut2D::Start() {
    // A Start from inside one of the run's own event handlers is ignored.
    if (running_) return;
    running_ = true;
    // Should anything throw (memory running out), the engine is left ready for a new job.
    struct RunGuard {
        TQuillonCut2D& engine;
        ~RunGuard() {
            // The regular exits lower running_ themselves, so the cleanup below happens only when
            // an exception leaves the run, including one thrown by an event handler.
            if (!engine.running_) return;
            engine.stopFlag_ = 1;
            engine.idleFlag_ = 1;
            engine.stockOrder_.clear();
            engine.partOrder_.clear();
            engine.freeRun();
            engine.running_ = false;
        }
    } guard{*this};
    runningTimePreProcessing_ = 0.0;
    // Both flags are lowered for the duration of the run and raised again on every way out.
    stopFlag_ = 0;
    idleFlag_ = 0;
    const double t0 = run_detail::ClockMilliseconds();

    NestingRun::ValidateInput(*this);
    NestingRun::OrderStockAndParts(*this);
    NestingRun::CountEqualPartRuns(*this);
    // An empty job ends here without calling a handler and without releasing the records it does
    // have.
    if (stocks_.Count == 0 || parts_.Count == 0) {
        stockOrder_.clear();
        partOrder_.clear();
        stopFlag_ = 1;
        idleFlag_ = 1;
        running_ = false;
        return;
    }
    solution_.StockCount = stocks_.Count;
    solution_.PartCount = parts_.Count;
    NestingRun::CountEqualStockRuns(*this);

    // Collects the largest MaxX of all prepared shapes, from which the raster scale is derived. It
    // stays zero when every record is excluded.
    double widest = 0.0;
    for (std::int32_t i = 0; i < parts_.Count; ++i) {
        part2d_any& p = parts_.Items[static_cast<std::size_t>(i)];
        if (p.Excluded) continue;
        if (p.RotationCount < 1) {
            // A step above 360 degrees leaves no angle: the part keeps its own position.
            p.RotationCount = 1;
            p.AngleTable.assign(1, 0.0);
        }
        if (p.Type == 0) {
            // The neighbour in input order is used, not in sorted order: going by index guarantees
            // that it has been prepared by now, so its result can be copied instead of computed
            // again.
            const part2d_any* previous = i > 0 ? &parts_.Items[static_cast<std::size_t>(i - 1)] : nullptr;
            if (previous != nullptr && !previous->Excluded && previous->Type == 0 &&
                part2d_any::IsEqual(p, *previous, rotationCenter_, precision_)) {
                p.CopyPreparedFrom(*previous);
            } else {
                p.PreparePolygon(precision_, cutterDiameter_, rotationCenter_, cutterType_, resolution_);
            }
            for (std::int32_t k = 0; k < p.RotationCount; ++k) widest = std::max(widest, p.InflatedOutlines[k].BoundingBox.MaxX);
        } else {
            p.PrepareCircle(precision_, cutterDiameter_, rotationCenter_, cutterType_, resolution_);
            widest = std::max(widest, p.InflatedCircle->BoundingBox.MaxX);
        }
    }
    for (auto& s : stocks_.Items) {
        s.RasterIndex = -1;
        if (s.Excluded) continue;
        if (s.Type == 0) {
            s.PreparePolygon(precision_);
            widest = std::max(widest, s.PreparedOutline->BoundingBox.MaxX);
        } else {
            s.PrepareCircle(precision_);
            widest = std::max(widest, s.PreparedCircle->BoundingBox.MaxX);
        }
    }
    // Has to follow the preparation, which makes the inflated outlines, and precede the turn,
    // which changes those outlines but not the part's own holes they are compared with.
    NestingRun::MarkFillableHoles(*this);
    NestingRun::MakeAreasPositive(*this);

    const bool searchable = widest > 0 && std::isfinite(widest);
    // For a widest extent of 250, 1e8 / 250 is 400000 with a logarithm of about 5.6, so the factor
    // is 1e5 and the outline spans 25 million columns. The small addend keeps an exact power of
    // ten from being rounded down to the next lower one.
    if (searchable) {
        // A power of ten of at most 1e8 columns across the widest outline: coordinates given in
        // decimals then fall on whole columns, so outlines that touch exactly also touch in the
        // rasters and exact fits stay exact.
        scaleFactor_ = std::pow(10.0, std::floor(std::log10(1e8 / widest) + 1e-12));
        // Must come before the grids, which are built from the shapes as turned.
        NestingRun::PreprocessParts(*this);
        NestingRun::BuildGrids(*this);
    } else {
        // Nothing has a width to place: no scale, no rasters, no search.
        setError(kErrorZeroWidthJob, 0, 0);
    }
    runningTimePreProcessing_ = (run_detail::ClockMilliseconds() - t0) * 0.001;
    if (afterPreprocessing_ != nullptr) afterPreprocessing_(callbackContext_);

    solution_.Reset();
    // The flags are read after the preprocessing handler has returned, so a stop set there skips
    // the search, though the finish handler is still called.
    if (stopFlag_ == 0 && idleFlag_ == 0 && searchable) {
        const double t1 = run_detail::ClockMilliseconds();
        NestingRun::OptimizeSheets(*this);
        solution_.OptimizationTime = (run_detail::ClockMilliseconds() - t1) * 0.001;
    }
    stopFlag_ = 1;
    idleFlag_ = 1;
    stockOrder_.clear();
    partOrder_.clear();
    // Kept apart from the solution because freeRun clears that.
    lastPlacedPartCount_ = solution_.PlacedPartCount;
    // The handler runs while the solution and the last error still exist; both are cleared right
    // after it returns.
    if (finish_ != nullptr) finish_(callbackContext_);

    lastError_ = error_info{};
    freeRun();
    // Lowered last, so a Start from the finish handler is still ignored and the guard finds
    // nothing left to do.
    running_ = false;
}

}  // namespace plazor
