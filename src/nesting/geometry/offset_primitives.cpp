/*
 * Converts points on circles into angles in degrees, counter-clockwise from the positive X axis,
 * and uses those angles to decide which crossings lie on an arc. The SetArc functions fill an edge
 * with its centre, radius, ends and angles; the Intersect functions then find where whole lines or
 * circles cross and keep the hits inside the segment box and the arc's range. Comparisons mostly
 * go through the tolerance t passed in by the caller. The Intersect functions and FindArcBottom
 * return false when nothing qualifies.
 */
#include "nesting/geometry/offset_primitives.h"

#include "nesting/geometry/tolerance.h"

#include <cmath>
#include <numbers>

namespace plazor {

// Combines arcsine and arccosine because neither alone tells all four quadrants apart. For the
// direction (-1, -1), h is -45 and a is 135 degrees, so the result is 180 + 45 = 225. r must not
// be zero, and p should lie about r away from c, since both ratios are divided by r.
double PointAngleAtRadius(const TPoint2D& p, const TPoint2D& c, double r, double t)
{
    const double s = (p.Y - c.Y) / r;
    const double co = (p.X - c.X) / r;
    double h;
    // Rounding can push the ratio slightly past 1, where asin would return NaN, so values at or
    // beyond the limits are replaced by the limits. The cosine below gets the same treatment.
    if (TolerantGreaterEqual(s, 1.0, t))
        h = std::asin(1.0);
    else if (TolerantLessEqual(s, -1.0, t))
        h = std::asin(-1.0);
    else
        h = std::asin(s);
    double a;
    if (TolerantGreaterEqual(co, 1.0, t))
        a = std::acos(1.0);
    else if (TolerantLessEqual(co, -1.0, t))
        a = std::acos(-1.0);
    else
        a = std::acos(co);
    const double halfPi = std::numbers::pi / 2.0;
    double angle;
    // A negative h means the lower half: the fourth quadrant is lifted by a full turn, the third
    // is mirrored about 180 degrees. In the upper half a takes over beyond 90 degrees, because h
    // falls again there.
    if (TolerantLess(h, 0.0, t))
        angle = TolerantLessEqual(a, halfPi, t) ? h + 2.0 * std::numbers::pi : std::numbers::pi - h;
    else
        angle = TolerantLessEqual(a, halfPi, t) ? h : a;
    return angle * 180.0 / std::numbers::pi;
}

double PointAngle(const TPoint2D& p, const TPoint2D& c, double t)
{
    const double r = std::hypot(p.X - c.X, p.Y - c.Y);
    // Guards the division by r in PointAngleAtRadius.
    if (r == 0.0)
        return 0.0; // undefined; no caller relies on a value
    return PointAngleAtRadius(p, c, r, t);
}

// Centre, Radius, StartPoint and EndPoint must be set before this runs. Both ends are measured
// with the one Radius, so an end point off the circle gets an approximate angle.
void TPolygonEdge::ComputeArcAngles(double t)
{
    StartAngle = PointAngleAtRadius(StartPoint, Centre, Radius, t);
    EndAngle = PointAngleAtRadius(EndPoint, Centre, Radius, t);
    ComputeSweep(t);
}

// Adds a full turn when the travel crosses 0 degrees: counter-clockwise from 350 to 10 gives 10 +
// 360 - 350 = 20. Equal angles give 360, so a closed arc counts as a full circle and not as empty.
void TPolygonEdge::ComputeSweep(double t)
{
    if (Direction == 0)
        SweepAngle = TolerantGreater(EndAngle, StartAngle, t) ? EndAngle - StartAngle : EndAngle + 360.0 - StartAngle;
    else
        SweepAngle = TolerantGreater(StartAngle, EndAngle, t) ? StartAngle - EndAngle : 360.0 - EndAngle + StartAngle;
}

// Clockwise from 30 to 300 gives 30 - 300 + 360 = 90. Only 1 is clockwise here, while ComputeSweep
// and IsAngleOnArc treat any nonzero Direction as clockwise, so keep to 0 and 1.
double SweepBetween(double a, double b, int direction, double t)
{
    if (direction == 1)
        return TolerantGreater(a, b, t) ? a - b : a - b + 360.0;
    return TolerantGreater(b, a, t) ? b - a : b - a + 360.0;
}

// Both ends belong to the arc. A range that crosses 0 degrees is tested as two parts:
// counter-clockwise from 300 to 40 accepts 350 and 20 but not 100. With s equal to e the wrapped
// test applies and covers the whole circle. Angles are not reduced first, so u has to be within 0
// to 360.
bool IsAngleOnArc(const TPolygonEdge& edge, double s, double e, double u, double t)
{
    if (edge.Direction == 0) {
        if (TolerantLess(s, e, t))
            return TolerantLessEqual(s, u, t) && TolerantLessEqual(u, e, t);
        return (TolerantGreaterEqual(u, s, t) && TolerantLessEqual(u, 360.0, t)) || TolerantLessEqual(u, e, t);
    }
    if (TolerantGreater(s, e, t))
        return TolerantLessEqual(e, u, t) && TolerantLessEqual(u, s, t);
    return (TolerantGreaterEqual(u, e, t) && TolerantLessEqual(u, 360.0, t)) || TolerantLessEqual(u, s, t);
}

bool TPolygonEdge::ContainsAngle(double u, double t) const
{
    return IsAngleOnArc(*this, StartAngle, EndAngle, u, t);
}

// Tests only the rest of the arc from s on, which lets a walk ignore the part already travelled.
// When s equals EndAngle the range counts as a full circle, not as empty.
bool TPolygonEdge::ContainsAngleFrom(double s, double u, double t) const
{
    return IsAngleOnArc(*this, s, EndAngle, u, t);
}

// Uses nothing of the edge but its Direction. Note the argument order: the end e comes before the
// start s.
bool TPolygonEdge::ContainsAngleBetween(double u, double e, double s, double t) const
{
    return IsAngleOnArc(*this, s, e, u, t);
}

namespace detail_arcsetup {
// Replaces leftovers of an earlier use of the edge. Centre has to be in place before the setters
// call PointOnArc or PointAngle. IsArc, Radius and SweepAngle are not touched here.
void beginArc(TPolygonEdge& edge, uint8_t direction, const TPolygonVertex& centre, int32_t userDefinedData)
{
    edge.Centre = TPoint2D();
    edge.StartPoint = TPoint2D();
    edge.EndPoint = TPoint2D();
    edge.Direction = direction;
    edge.UserDefinedData = userDefinedData;
    edge.Centre = PointFromVertex(centre);
}
} // namespace detail_arcsetup

// Takes the radius from the start vertex alone; the end vertex is stored without checking its
// distance. This is the one setter that also computes SweepAngle.
void TPolygonEdge::SetArcThrough(uint8_t direction, const TPolygonVertex& centre, const TPolygonVertex& start,
                                 const TPolygonVertex& end, double t, int32_t userDefinedData)
{
    detail_arcsetup::beginArc(*this, direction, centre, userDefinedData);
    Radius = std::hypot(start.X - centre.X, start.Y - centre.Y);
    StartPoint = PointFromVertex(start);
    EndPoint = PointFromVertex(end);
    ComputeArcAngles(t);
}

// Radius must be stored before the PointOnArc calls, which read it from the edge. The angles are
// kept as given, and SweepAngle keeps its old value until ComputeSweep runs.
void TPolygonEdge::SetArcByAngles(uint8_t direction, const TPolygonVertex& centre, double radius, double startAngle,
                                  double endAngle, int32_t userDefinedData)
{
    detail_arcsetup::beginArc(*this, direction, centre, userDefinedData);
    Radius = radius;
    StartAngle = startAngle;
    EndAngle = endAngle;
    StartPoint = PointOnArc(*this, startAngle);
    EndPoint = PointOnArc(*this, endAngle);
}

// Keeps the end point exactly as given, so it can join a neighbouring edge without a rounding gap.
// Its angle comes from its real distance to the centre, not from radius. SweepAngle is not
// updated.
void TPolygonEdge::SetArcToPoint(uint8_t direction, const TPolygonVertex& centre, double radius, double startAngle,
                                 const TPoint2D& endPoint, double t, int32_t userDefinedData)
{
    detail_arcsetup::beginArc(*this, direction, centre, userDefinedData);
    Radius = radius;
    StartAngle = startAngle;
    StartPoint = PointOnArc(*this, startAngle);
    EndPoint = endPoint;
    EndAngle = PointAngle(endPoint, Centre, t);
}

// Counterpart of SetArcToPoint: here the start point is kept exactly and the end point is computed
// from its angle.
void TPolygonEdge::SetArcFromPoint(uint8_t direction, const TPolygonVertex& centre, double radius,
                                   const TPoint2D& startPoint, double endAngle, double t, int32_t userDefinedData)
{
    detail_arcsetup::beginArc(*this, direction, centre, userDefinedData);
    Radius = radius;
    StartPoint = startPoint;
    StartAngle = PointAngle(startPoint, Centre, t);
    EndAngle = endAngle;
    EndPoint = PointOnArc(*this, endAngle);
}

void VertexFromPoint(TPolygonVertex& vertex, const TPoint2D& point)
{
    vertex.X = point.X;
    vertex.Y = point.Y;
    vertex.UserDefinedData = 0;
}

void CopyVertex(TPolygonVertex& target, const TPolygonVertex& source)
{
    target = source;
}

TPoint2D PointFromVertex(const TPolygonVertex& vertex)
{
    return {vertex.X, vertex.Y};
}

void CopyVertexPoint(TPoint2D& point, const TPolygonVertex& vertex)
{
    point.X = vertex.X;
    point.Y = vertex.Y;
}

// Works for any angle, whether or not it lies between the arc's ends.
TPoint2D PointOnArc(const TPolygonEdge& arc, double angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    return {arc.Centre.X + arc.Radius * std::cos(radians), arc.Centre.Y + arc.Radius * std::sin(radians)};
}

// Twice the signed area of the triangle (a, b), (c, d), (e, f): positive when the points turn
// counter-clockwise, zero when they are collinear. For (0, 0), (1, 0), (0, 1) it is 1.
double OrientationDeterminant(double a, double b, double c, double d, double e, double f)
{
    return a * d + c * f + b * e - d * e - a * f - c * b;
}

// Checks the bounding box only, so x must already be known to lie on the line through p and q.
bool IsInSegmentBox(const TPoint2D& x, const TPolygonVertex& p, const TPolygonVertex& q, double t)
{
    const double minX = std::min(p.X, q.X);
    const double maxX = std::max(p.X, q.X);
    const double minY = std::min(p.Y, q.Y);
    const double maxY = std::max(p.Y, q.Y);
    const bool inX = TolerantLessEqual(minX, x.X, t) && TolerantLessEqual(x.X, maxX, t);
    const bool inY = TolerantLessEqual(minY, x.Y, t) && TolerantLessEqual(x.Y, maxY, t);
    // The box of a horizontal or vertical segment has no thickness, so only the coordinate along
    // the segment is compared.
    if (TolerantEqual(p.Y, q.Y, t))
        return inX;
    if (TolerantEqual(p.X, q.X, t))
        return inY;
    return inX && inY;
}

bool IsInSegmentBox(const TPolygonVertex& x, const TPolygonVertex& p, const TPolygonVertex& q, double t)
{
    return IsInSegmentBox(PointFromVertex(x), p, q, t);
}

namespace detail_intersect {
// Crossing of the lines through a-b and c-d; false when they are parallel.
bool lineCrossing(const TPolygonVertex& a, const TPolygonVertex& b, const TPolygonVertex& c, const TPolygonVertex& d,
                  TPoint2D& x, double t)
{
    const double a1 = a.Y - b.Y, b1 = b.X - a.X, c1 = a.X * b.Y - b.X * a.Y;
    const double a2 = c.Y - d.Y, b2 = d.X - c.X, c2 = c.X * d.Y - d.X * c.Y;
    const double det = a1 * b2 - a2 * b1;
    // det grows with the lengths of both segments as well as with the angle between them, so very
    // short segments can count as parallel even when they are not.
    if (TolerantEqual(det, 0.0, t))
        return false;
    x = {(b1 * c2 - b2 * c1) / det, (c1 * a2 - c2 * a1) / det};
    return true;
}

// Near a tangent, rounding can make the radicand slightly negative; returning 0 avoids a NaN.
double safeRoot(double radicand, double t)
{
    return TolerantLessEqual(radicand, 0.0, t) ? 0.0 : std::sqrt(radicand);
}

double distance(const TPoint2D& a, const TPoint2D& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}
} // namespace detail_intersect

// Parallel segments give false even when they overlap, and x is written only on success.
bool IntersectSegments(const TPolygonVertex& a, const TPolygonVertex& b, const TPolygonVertex& c,
                       const TPolygonVertex& d, TPoint2D& x, double t)
{
    TPoint2D p;
    if (!detail_intersect::lineCrossing(a, b, c, d, p, t))
        return false;
    if (!IsInSegmentBox(p, a, b, t) || !IsInSegmentBox(p, c, d, t))
        return false;
    x = p;
    return true;
}

// Treats a-b as an endless line, so callers must filter the hits by segment. q1 is the left hit on
// a horizontal line and the lower hit otherwise.
bool IntersectLineWithCircle(const TPolygonVertex& a, const TPolygonVertex& b, const TPoint2D& centre, double r,
                             double t, TPoint2D& q1, TPoint2D& q2)
{
    const double cx = centre.X;
    const double cy = centre.Y;
    // The general solution divides by dy, so horizontal lines are solved directly from the half
    // chord h.
    if (TolerantEqual(a.Y, b.Y, t)) {
        if (TolerantGreater(std::fabs(a.Y - cy), r, t))
            return false;
        const double h = detail_intersect::safeRoot(r * r - (a.Y - cy) * (a.Y - cy), t);
        q1 = {cx - h, a.Y};
        q2 = {cx + h, a.Y};
        return true;
    }
    const double dx = a.X - b.X;
    const double dy = a.Y - b.Y;
    // The line is x = (y * dx + m) / dy; putting that into the circle equation gives p*y*y - 2*q*y
    // + w = 0. For the line x = 3 through (3, 1) and (3, 0) and a circle of radius 5 about the
    // origin, p = 1, q = 0, w = -16, so y is -4 and 4.
    const double m = b.X * a.Y - a.X * b.Y;
    const double k = m - cx * dy;
    const double p = dx * dx + dy * dy;
    const double q = cy * dy * dy - k * dx;
    const double w = cy * cy * dy * dy + k * k - r * r * dy * dy;
    const double discriminant = q * q - p * w;
    if (!TolerantGreater(discriminant, 0.0, t))
        return false;
    const double root = std::sqrt(discriminant);
    const double y1 = (q - root) / p;
    const double y2 = (q + root) / p;
    q1 = {(y1 * dx + m) / dy, y1};
    q2 = {(y2 * dx + m) / dy, y2};
    return true;
}

// Looks for a hit on the line a-b between p and b, so p should lie on that line. For an arc, c and
// d are not used; for a straight edge, angleOnE is left unchanged.
bool IntersectSegmentWithEdge(const TPolygonVertex& a, const TPolygonVertex& b, const TPolygonVertex& c,
                              const TPolygonVertex& d, const TPoint2D& p, const TPolygonEdge& e, TPolygonVertex& x,
                              double& angleOnE, double t)
{
    TPolygonVertex pv(p.X, p.Y);
    if (!e.IsArc) {
        TPoint2D crossing;
        if (!detail_intersect::lineCrossing(a, b, c, d, crossing, t))
            return false;
        if (!IsInSegmentBox(crossing, pv, b, t) || !IsInSegmentBox(crossing, c, d, t))
            return false;
        VertexFromPoint(x, crossing);
        return true;
    }
    TPoint2D q1, q2;
    if (!IntersectLineWithCircle(a, b, e.Centre, e.Radius, t, q1, q2))
        return false;
    const double a1 = PointAngleAtRadius(q1, e.Centre, e.Radius, t);
    const double a2 = PointAngleAtRadius(q2, e.Centre, e.Radius, t);
    const bool take1 = e.ContainsAngle(a1, t) && IsInSegmentBox(q1, pv, b, t);
    const bool take2 = e.ContainsAngle(a2, t) && IsInSegmentBox(q2, pv, b, t);
    if (!take1 && !take2)
        return false;
    TPoint2D taken = q1;
    double angle = a1;
    // With two valid hits the one nearer to p wins; on a tie q1 stays.
    if (take2 && (!take1 || detail_intersect::distance(p, q1) > detail_intersect::distance(p, q2))) {
        taken = q2;
        angle = a2;
    }
    VertexFromPoint(x, taken);
    angleOnE = angle;
    return true;
}

// Finds the hit that is reached first when travelling along k from angle s in k's direction.
// Outputs are written only on success, and angleOnE becomes -1 for a straight edge, which has no
// angle.
bool IntersectArcWithEdge(const TPolygonVertex& c, const TPolygonVertex& d, const TPolygonEdge& k, double s,
                          const TPolygonEdge& e, TPolygonVertex& x, double& angleOnK, double& angleOnE, double t)
{
    bool taken = false;
    TPoint2D point;
    double onK = -1.0;
    double onE = -1.0;
    if (!e.IsArc) {
        TPoint2D q1, q2;
        if (!IntersectLineWithCircle(c, d, k.Centre, k.Radius, t, q1, q2))
            return false;
        const double a1 = PointAngleAtRadius(q1, k.Centre, k.Radius, t);
        const double a2 = PointAngleAtRadius(q2, k.Centre, k.Radius, t);
        if (k.ContainsAngleFrom(s, a1, t) && IsInSegmentBox(q1, c, d, t)) {
            taken = true;
            point = q1;
            onK = a1;
        }
        // The second hit replaces the first only if it is met earlier. Counter-clockwise from s =
        // 10 with hits at 200 and 80, 80 lies between 10 and 200 and wins.
        if (k.ContainsAngleFrom(s, a2, t) && IsInSegmentBox(q2, c, d, t) &&
            (!taken || k.ContainsAngleBetween(a2, onK, s, t))) {
            taken = true;
            point = q2;
            onK = a2;
        }
    } else {
        const TPoint2D& c1 = k.Centre;
        const TPoint2D& c2 = e.Centre;
        const double r1 = std::fabs(k.Radius);
        const double r2 = std::fabs(e.Radius);
        const double d12 = detail_intersect::distance(c1, c2);
        // Rejects concentric circles, which would divide by zero below, circles too far apart, and
        // one circle lying inside the other.
        if (!TolerantGreater(d12, 0.0, t) || !TolerantLessEqual(d12, r1 + r2, t) ||
            !TolerantGreaterEqual(d12, std::fabs(r1 - r2), t))
            return false;
        // a is the distance from c1 along the centre line to the common chord and h is half that
        // chord. Radii of 5 and centres 6 apart give a = 3 and h = 4.
        const double a = (d12 * d12 + r1 * r1 - r2 * r2) / (2.0 * d12);
        const double h = detail_intersect::safeRoot(r1 * r1 - a * a, t);
        const TPoint2D m{c1.X + (c2.X - c1.X) * a / d12, c1.Y + (c2.Y - c1.Y) * a / d12};
        const TPoint2D q[2] = {{m.X + (c2.Y - c1.Y) * h / d12, m.Y - (c2.X - c1.X) * h / d12},
                               {m.X - (c2.Y - c1.Y) * h / d12, m.Y + (c2.X - c1.X) * h / d12}};
        for (const TPoint2D& candidate : q) {
            const double b = PointAngleAtRadius(candidate, c1, r1, t);
            const double ce = PointAngleAtRadius(candidate, c2, r2, t);
            if (!k.ContainsAngle(b, t) || !e.ContainsAngle(ce, t) || !k.ContainsAngleFrom(s, b, t))
                continue;
            if (taken && !k.ContainsAngleBetween(b, onK, s, t))
                continue;
            taken = true;
            point = candidate;
            onK = b;
            onE = ce;
        }
    }
    if (!taken)
        return false;
    VertexFromPoint(x, point);
    angleOnK = onK;
    angleOnE = onE;
    return true;
}

// Needs an up-to-date SweepAngle. bottom and angle are set only when true is returned.
bool FindArcBottom(const TPolygonEdge& arc, const TPolygonVertex& v1, const TPolygonVertex& v2, TPoint2D& bottom,
                   double& angle, double t)
{
    const double s = arc.StartAngle;
    const double w = arc.SweepAngle;
    bool passes;
    // The lowest point is at 270 degrees, or 630 after passing 360: s = 300 with a sweep of 350
    // ends at 650 and passes it. Clockwise it is 270 or -90: s = 30 with a sweep of 150 ends at
    // -120 and passes it.
    if (arc.Direction == 0)
        passes = (TolerantLessEqual(s, 270.0, t) && TolerantLessEqual(270.0, s + w, t)) ||
                 (TolerantLessEqual(s, 630.0, t) && TolerantLessEqual(630.0, s + w, t));
    else
        passes = (TolerantLessEqual(s - w, 270.0, t) && TolerantLessEqual(270.0, s, t)) ||
                 (TolerantLessEqual(s - w, -90.0, t) && TolerantLessEqual(0.0, s, t));
    double lower = v1.Y;
    if (TolerantLess(v2.Y, v1.Y, t))
        lower = v2.Y;
    const TPoint2D point{arc.Centre.X, arc.Centre.Y - arc.Radius};
    // A bottom level with v2 is not reported, while one level with v1 can be.
    if (!passes || !TolerantLessEqual(point.Y, lower, t) || TolerantEqual(point.Y, v2.Y, t))
        return false;
    bottom = point;
    angle = 270.0;
    return true;
}

} // namespace plazor
