/*
 * Rebuilds the pieces that a nesting engine has placed as closed polylines and measures them
 * against their sheets, the defects and one another. ValidateLayout first reads the pieces through
 * the engine's queries, sending vertex outlines through Flatten and circles through
 * CirclePolyline, and only then runs its checks. Distance measures between boundaries alone, so it
 * is paired with PointInside or EntersInside where one outline may contain the other. The required
 * gaps come in as ValidationLimits, which LimitsFor derives from the cutter.
 */
#include "layout_validator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plazor::testing {

namespace validator_detail {
constexpr double kPi = 3.14159265358979323846;

// Projects p onto the line through a and b, then clamps to the segment. For a (0,0), b (10,0), p
// (13,4), t is 130/100, clamped to 1, and the result is 5. A segment of zero length is treated as
// the point a.
double SegmentPointDistance(const Point& a, const Point& b, const Point& p) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Despite its name this is the squared length, which is what the projection has to be divided
    // by.
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double Cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True only when each segment's ends lie strictly on opposite sides of the other. Touching ends
// and collinear overlaps give a zero product and count as no crossing; Distance still returns
// about 0 for them through its point distances.
bool SegmentsCross(const Point& a, const Point& b, const Point& c, const Point& d) {
    const double d1 = Cross(c, d, a);
    const double d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c);
    const double d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}
}  // namespace validator_detail
using namespace validator_detail;

Polyline Flatten(const std::vector<OutlineVertex>& outline, double maxStepDegrees) {
    Polyline points;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const OutlineVertex& v = outline[i];
        const OutlineVertex& next = outline[(i + 1) % n];
        points.push_back({v.x, v.y});
        if (!v.isArc) continue;
        const double r = std::hypot(v.x - v.centerX, v.y - v.centerY);
        const double start = std::atan2(v.y - v.centerY, v.x - v.centerX);
        const double end = std::atan2(next.y - v.centerY, next.x - v.centerX);
        // Direction 0 runs with increasing angle, any other value against it. The loop below makes
        // the sweep positive: from 170 to -170 degrees in direction 0 gives -340, then 20. Equal
        // start and end angles become a full turn.
        double sweep = v.direction == 0 ? end - start : start - end;
        while (sweep <= 1e-12) sweep += 2 * kPi;
        const int steps = std::max(1, static_cast<int>(std::ceil(sweep * 180.0 / kPi / maxStepDegrees)));
        // Both arc ends are left out, since the outline's own vertices supply them. A sweep of 20
        // degrees with a 15 degree limit gives 2 steps and so one added point, at the middle.
        for (int s = 1; s < steps; ++s) {
            const double a = start + (v.direction == 0 ? 1 : -1) * sweep * s / steps;
            points.push_back({v.centerX + r * std::cos(a), v.centerY + r * std::sin(a)});
        }
    }
    return points;
}

Polyline CirclePolyline(double cx, double cy, double r, double maxStepDegrees) {
    Polyline points;
    // At least 8 corners, however coarse the step. The corners lie on the circle and the chords
    // inside it, by at most r * (1 - cos(half a step)), about 3.8e-5 r at 1 degree.
    const int steps = std::max(8, static_cast<int>(std::ceil(360.0 / maxStepDegrees)));
    for (int s = 0; s < steps; ++s) {
        const double a = 2 * kPi * s / steps;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// Counts the edges that a ray from p towards +x meets; an odd number means inside. The half-open
// test on y counts a corner at ray height once and skips horizontal edges, which would divide by
// zero. A point exactly on the boundary may come out either way, so callers also look at its
// distance.
bool PointInside(const Polyline& polygon, const Point& p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Two segments that do not cross are nearest at an end point of one of them. Testing only the
// first end of each edge is enough, because the second end is the first end of the next edge. An
// outline lying wholly within the other yields the positive gap between the boundaries, and an
// empty one yields the largest double.
double Distance(const Polyline& a, const Polyline& b) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Point& a0 = a[i];
        const Point& a1 = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            const Point& b0 = b[j];
            const Point& b1 = b[(j + 1) % b.size()];
            if (SegmentsCross(a0, a1, b0, b1)) return 0.0;
            best = std::min({best, SegmentPointDistance(a0, a1, b0), SegmentPointDistance(b0, b1, a0)});
        }
    }
    return best;
}

bool Crosses(const Polyline& a, const Polyline& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
        }
    }
    return false;
}

// Shoelace sum, positive for counter-clockwise outlines and negative for clockwise ones.
double Area(const Polyline& polygon) {
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum / 2;
}

ValidationLimits LimitsFor(const TQuillonCut2D& engine, double inflation) {
    ValidationLimits limits;
    limits.precision = engine.Precision();
    // A negative diameter counts as 0. With type 0 and a diameter of 3 the gaps become 6 between
    // parts and 3 at edges, and inflation is ignored.
    const double d = std::max(0.0, engine.CutterDiameter());
    if (engine.CutterType() == 0) {
        limits.partGap = 2 * d;
        limits.edgeGap = d;
    } else {
        limits.partGap = inflation;
        limits.edgeGap = 0.0;
    }
    return limits;
}

namespace validator_detail {

// Some point of b lies inside a by more than the tolerance (touching outlines do not count).
// Points along b's edges are tried as well as its corners: two outlines that overlap in a thin
// strip along a shared edge have every corner on the other's boundary.
bool EntersInside(const Polyline& a, const Polyline& b, double tolerance) {
    constexpr int kSteps = 4;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const Point& p0 = b[i];
        const Point& p1 = b[(i + 1) % b.size()];
        for (int k = 0; k < kSteps; ++k) {
            // k = 0 is the corner itself and the edge's far end is left to the next edge: from
            // (0,0) to (8,0) the points tried are at x = 0, 2, 4 and 6.
            const Point p{p0.x + (p1.x - p0.x) * k / kSteps, p0.y + (p1.y - p0.y) * k / kSteps};
            // A polyline of one point acts as a bare point, so this distance is how deep p lies
            // inside a.
            if (PointInside(a, p) && Distance(a, Polyline{p}) > tolerance) return true;
        }
    }
    return false;
}

// The larger side of the outline's box.
double Extent(const Polyline& outline) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    // lowest() is needed here, as min() is the smallest positive double and would be wrong for
    // outlines with only negative coordinates.
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Point& p : outline) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return std::max(maxX - minX, maxY - minY);
}

}  // namespace validator_detail

std::vector<std::string> ValidateLayout(const TQuillonCut2D& engine, const std::vector<SheetShape>& sheets,
                                        const ValidationLimits& limits) {
    std::vector<std::string> problems;
    struct Placed {
        int sheet = 0;
        int part = 0;
        Polyline outline;
    };
    std::vector<Placed> placed;
    const int layouts = engine.TotalNumberOfUtilizedStock();
    for (int s = 0; s < layouts; ++s) {
        std::int32_t count = 0, stockIndex = -1, stockUser = 0;
        engine.NumberOfUtilizedParts(s, count, stockIndex, stockUser);
        for (int p = 0; p < count; ++p) {
            std::int32_t type = -1, vertices = 0, face = 0, holes = 0, partIndex = -1, su = 0, pu = 0, si = -1;
            double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
            engine.GetUtilizedPart(s, p, false, type, vertices, cx, cy, r, angle, face, holes, ox, oy, si, partIndex, su, pu);
            Placed piece;
            piece.sheet = si;
            piece.part = partIndex;
            if (type == 0) {
                std::vector<OutlineVertex> outline(static_cast<std::size_t>(vertices));
                for (int v = 0; v < vertices; ++v) {
                    std::int32_t isArc = 0, dir = 0, a = 0, b = 0, c = 0, d = 0, vu = 0;
                    OutlineVertex& ov = outline[static_cast<std::size_t>(v)];
                    engine.GetVertexOfUtilizedPart(s, p, v, false, isArc, ov.x, ov.y, ov.centerX, ov.centerY, dir, a,
                                                   b, c, d, &vu);
                    ov.isArc = isArc != 0;
                    ov.direction = dir;
                }
                piece.outline = Flatten(outline);
            } else {
                piece.outline = CirclePolyline(cx, cy, r);
            }
            placed.push_back(std::move(piece));
        }
    }
    for (const Placed& piece : placed) {
        const double tol = std::max(limits.relativeTolerance * Extent(piece.outline), limits.precision);
        if (piece.sheet < 0 || static_cast<std::size_t>(piece.sheet) >= sheets.size()) {
            problems.push_back("part " + std::to_string(piece.part) + " names no sheet");
            // Skips the sheet checks only; the piece still takes part in the pair checks below.
            continue;
        }
        const SheetShape& sheet = sheets[static_cast<std::size_t>(piece.sheet)];
        for (const Point& point : piece.outline) {
            if (!PointInside(sheet.outline, point) &&
                Distance(sheet.outline, Polyline{point}) > tol) {
                problems.push_back("part " + std::to_string(piece.part) + " leaves its sheet");
                // One report per piece is enough, however many of its points lie outside.
                break;
            }
        }
        const double edge = Distance(piece.outline, sheet.outline);
        // With an edgeGap of 0 this can never hold, and the point test above alone decides whether
        // the piece stays on its sheet.
        if (edge < limits.edgeGap - tol) {
            problems.push_back("part " + std::to_string(piece.part) + " is " + std::to_string(edge) + " from the sheet edge");
        }
        for (const Polyline& defect : sheet.defects) {
            const double gap = Distance(piece.outline, defect);
            // Both directions are needed: a small defect in the middle of a large piece has a
            // positive gap and no piece corner inside it.
            if (gap < limits.edgeGap - tol || EntersInside(piece.outline, defect, tol) ||
                EntersInside(defect, piece.outline, tol)) {
                problems.push_back("part " + std::to_string(piece.part) + " meets a defect (gap " + std::to_string(gap) + ")");
            }
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i].sheet != placed[j].sheet) continue;
            const double tol = std::max(
                limits.relativeTolerance * std::max(Extent(placed[i].outline), Extent(placed[j].outline)),
                limits.precision);
            const double gap = Distance(placed[i].outline, placed[j].outline);
            const bool inside = EntersInside(placed[i].outline, placed[j].outline, tol) ||
                                EntersInside(placed[j].outline, placed[i].outline, tol);
            // With a partGap of 6 and a tolerance of 1e-5, a gap of 5.99 is reported and one of
            // 5.999995 passes. With a partGap of 0 only the overlap test can report the pair.
            if (gap < limits.partGap - tol || inside) {
                problems.push_back("parts " + std::to_string(placed[i].part) + " and " + std::to_string(placed[j].part) +
                                   " are " + std::to_string(gap) + " apart");
            }
        }
    }
    return problems;
}

}  // namespace plazor::testing
