// Exact offsetting of closed outlines of straight and circular-arc edges: moved edges, join arcs,
// and a trimming walk along the raw offset outline from its lowest point.

#include "nesting/geometry/offset_primitives.h"
#include "nesting/geometry/records.h"
#include "nesting/geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace plazor {

namespace detail_offset {

// Grows or shrinks an outline by a distance and hands back a new one, using an empty polygon to
// report failure or an outline that vanished. The work is done on a copy moved to the origin and
// scaled to a larger side of 100, so one tolerance suits outlines of any size. Each edge yields
// two raw edges, the moved edge and a connection to the next, and a walk over these keeps the
// valid parts. Inward results are then checked against the working copy before everything is
// scaled back. Inflate and Deflate put the result in place of the old outline. The marker below
// lies far outside the working frame, so it cannot be mistaken for a real coordinate.
constexpr double OpenJoinMarker = 1e200;

TPoint2D pt(const TPolygonVertex& v)
{
    return {v.X, v.Y};
}

// The user data is set to 0, so points made here carry none over from the source outline.
TPolygonVertex vtx(const TPoint2D& p)
{
    return TPolygonVertex(p.X, p.Y, 0);
}

double dist(const TPoint2D& a, const TPoint2D& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Unit tangent of an arc at angle (degrees) in its direction of travel.
TPoint2D arcTangent(const TPolygonEdge& arc, double angle)
{
    const double r = angle * std::numbers::pi / 180.0;
    if (arc.Direction == 0)
        return {-std::sin(r), std::cos(r)};
    return {std::sin(r), -std::cos(r)};
}

// Whether the outline turns left (a convex corner of a counter-clockwise outline) at vertex j,
// judged by the directions of the two edges at the corner.
bool turnsLeft(const TPolygonEdge& in, const TPolygonVertex& from, const TPolygonVertex& corner,
               const TPolygonEdge& out, const TPolygonVertex& to, double t)
{
    TPoint2D a = in.IsArc ? arcTangent(in, in.EndAngle) : TPoint2D{corner.X - from.X, corner.Y - from.Y};
    TPoint2D b = out.IsArc ? arcTangent(out, out.StartAngle) : TPoint2D{to.X - corner.X, to.Y - corner.Y};
    // Cross and dot product give the signed turn between -180 and 180 degrees. Coming in along
    // (1,0) and leaving along (0,1) gives 1 and 0, a left turn of 90; going straight on gives 0,
    // which is not a left turn.
    const double turn = std::atan2(a.X * b.Y - a.Y * b.X, a.X * b.X + a.Y * b.Y) * 180.0 / std::numbers::pi;
    return TolerantGreater(turn, 0.0, t);
}

bool circleCircle(const TPoint2D& c1, double r1, const TPoint2D& c2, double r2, double t, TPoint2D q[2])
{
    const double d12 = dist(c1, c2);
    // Turns away circles with a common centre, which would divide by zero below, circles too far
    // apart, and circles lying one inside the other.
    if (!TolerantGreater(d12, 0.0, t) || !TolerantLessEqual(d12, r1 + r2, t) ||
        !TolerantGreaterEqual(d12, std::fabs(r1 - r2), t))
        return false;
    // Distance from c1 along the line of centres to the foot of the common chord. Two circles of
    // radius 5 with centres 6 apart give a = 36 / 12 = 3 and a half chord h of 4.
    const double a = (d12 * d12 + r1 * r1 - r2 * r2) / (2.0 * d12);
    const double h2 = r1 * r1 - a * a;
    // Circles that only just touch within the tolerance can give a slightly negative square.
    // Height 0 then makes both points the same.
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    const TPoint2D m{c1.X + (c2.X - c1.X) * a / d12, c1.Y + (c2.Y - c1.Y) * a / d12};
    q[0] = {m.X + (c2.Y - c1.Y) * h / d12, m.Y - (c2.X - c1.X) * h / d12};
    q[1] = {m.X - (c2.Y - c1.Y) * h / d12, m.Y + (c2.X - c1.X) * h / d12};
    return true;
}

// The point is taken to lie on the edge's line or circle already, so it is enough to test the
// segment's box or the arc's range of angles.
bool onMovedEdge(const TPolygonEdge& e, const TPolygonVertex& a, const TPolygonVertex& b, const TPoint2D& q, double t)
{
    if (!e.IsArc)
        return IsInSegmentBox(q, a, b, t);
    return e.ContainsAngle(PointAngle(q, e.Centre, t), t);
}

// Crossing of two moved edges nearest to the given point; false when they do not reach each other.
bool crossMovedEdges(const TPolygonEdge& e1, const TPolygonVertex& a1, const TPolygonVertex& b1,
                     const TPolygonEdge& e2, const TPolygonVertex& a2, const TPolygonVertex& b2, const TPoint2D& near,
                     TPoint2D& x, double t)
{
    TPoint2D q[2];
    int candidates = 0;
    if (!e1.IsArc && !e2.IsArc) {
        // Two segments yield a single crossing, so the nearest-point choice is needed only when an
        // arc takes part.
        if (!IntersectSegments(a1, b1, a2, b2, q[0], t))
            return false;
        x = q[0];
        return true;
    }
    if (e1.IsArc && e2.IsArc) {
        if (circleCircle(e1.Centre, e1.Radius, e2.Centre, e2.Radius, t, q))
            candidates = 2;
    } else {
        const TPolygonEdge& arc = e1.IsArc ? e1 : e2;
        const TPolygonVertex& la = e1.IsArc ? a2 : a1;
        const TPolygonVertex& lb = e1.IsArc ? b2 : b1;
        if (IntersectLineWithCircle(la, lb, arc.Centre, arc.Radius, t, q[0], q[1]))
            candidates = 2;
    }
    bool found = false;
    for (int i = 0; i < candidates; ++i) {
        if (!onMovedEdge(e1, a1, b1, q[i], t) || !onMovedEdge(e2, a2, b2, q[i], t))
            continue;
        // A circle can be crossed twice within both edges; the crossing closer to the corner is
        // the one that belongs to it.
        if (!found || dist(q[i], near) < dist(x, near))
            x = q[i];
        found = true;
    }
    return found;
}

// Exact distance from p to one edge of the outline. Arc spans are taken from the end points with
// atan2, since the stored angles are rounded near the circle's top and bottom.
double distanceToEdge(const TPoint2D& p, const TPolygonEdge& e, const TPolygonVertex& a, const TPolygonVertex& b)
{
    if (e.IsArc) {
        const double twoPi = 2.0 * std::numbers::pi;
        auto angleOf = [&e](double x, double y) { return std::atan2(y - e.Centre.Y, x - e.Centre.X); };
        auto turn = [twoPi](double from, double to) {
            // fmod keeps the sign of its first argument, so negative turns are lifted by a full
            // turn into the range from 0 up to 2 pi.
            double v = std::fmod(to - from, twoPi);
            return v < 0.0 ? v + twoPi : v;
        };
        const double start = angleOf(a.X, a.Y);
        const double end = angleOf(b.X, b.Y);
        const double at = angleOf(p.X, p.Y);
        const bool ccw = e.Direction == 0;
        double span = ccw ? turn(start, end) : turn(end, start);
        // An arc whose ends share one angle is taken as a full circle, not as an empty one.
        if (span == 0.0)
            span = twoPi;
        const double reach = ccw ? turn(start, at) : turn(at, start);
        // Within the span the nearest point lies on the same ray from the centre, so the
        // difference of the radii is the distance. For a quarter arc from 0 to 90 degrees, a point
        // at 180 lies outside the span and is measured to the nearer end.
        if (reach <= span)
            return std::fabs(dist(p, e.Centre) - dist(pt(a), e.Centre));
        return std::min(dist(p, pt(a)), dist(p, pt(b)));
    }
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double l2 = dx * dx + dy * dy;
    // An edge without length has no direction; u = 0 then measures to its start point.
    double u = l2 > 0.0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2 : 0.0;
    // Feet of the perpendicular beyond the segment are pulled back to the nearer end.
    u = std::clamp(u, 0.0, 1.0);
    return dist(p, {a.X + u * dx, a.Y + u * dy});
}

double distanceToOutline(const TPoint2D& p, const TPolygon& w)
{
    double least = std::numeric_limits<double>::max();
    for (int32_t i = 0; i < w.Count; ++i)
        least = std::min(least, distanceToEdge(p, w.Edges[i], w.Vertices[i], w.Vertices[(i + 1) % w.Count]));
    return least;
}

// An inward offset is sound when it runs counter-clockwise and keeps the distance from the outline.
// One taken further than the outline's inradius turns inside out and fails this test.
bool inwardResultSound(const TOffsetPolygon& s, const TOffsetPolygon& w, double d, double t)
{
    if (s.Count < 1)
        return false;
    // Measures on a copy with fresh sweeps, because the area of an arc segment depends on
    // SweepAngle.
    TPolygon measured(s);
    for (int32_t i = 0; i < measured.Count; ++i)
        if (measured.Edges[i].IsArc)
            measured.Edges[i].ComputeSweep(t);
    measured.ComputeArea();
    // Written as a negation so that an area that is not a number is turned down as well.
    if (!(measured.Area > 0.0))
        return false;
    // The working frame is 100 units wide; arc angles near the top and bottom of a circle are rounded
    // within the tolerance, which moves vertices by up to about a thousandth of the frame.
    const double least = d - std::max(10.0 * t, 0.1);
    for (const TPolygonVertex& v : s.Vertices)
        if (distanceToOutline(pt(v), w) < least)
            return false;
    return true;
}

void clearResult(TOffsetPolygon& p)
{
    p.AssignPolygon(TPolygon());
}

// Runs stages A to K, for which the outline should be counter-clockwise. The outline passed in
// gets its bounding box recomputed by WorkingScale. The result comes back without a computed area
// or box.
TOffsetPolygon offset(TOffsetPolygon& outline, double d, double t, bool outward, TOffsetPolygon* rawOut)
{
    TOffsetPolygon result;
    TOffsetPolygon raw;
    double minX = 0.0;
    double minY = 0.0;
    const double s = outline.WorkingScale(100.0, t, minX, minY);
    // Emptied first, so that the early returns below leave no old outline in it.
    if (rawOut)
        clearResult(*rawOut);
    // A single point or an empty outline has no extent and therefore scale 0; the division by s at
    // the end would fail on it.
    if (outline.Count < 1 || !(s > 0.0) || !std::isfinite(s))
        return result;

    // A. Working copy with the larger side 100.
    TOffsetPolygon w;
    w.AssignPolygon(outline);
    // The shift must come before the scaling, which works about the origin. Stage K undoes both in
    // the opposite order.
    w.Translate(-minX, -minY);
    w.Scale(s);
    // The distance has to be in working units too: an outline of 250 by 100 has scale 0.4, so a
    // distance of 5 becomes 2.
    const double dd = s * d;
    w.Tidy(t);
    // Read after Tidy, which may have dropped vertices, even down to none.
    const int32_t n = w.Count;
    if (n < 1)
        return result;

    // B. Moved edges.
    raw.SetCount(2 * n);
    // Moved edge i goes into raw slot 2i, and slot 2i + 1 is kept for the connection at its end.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = (i + 1) % n;
        const int32_t k = 2 * i;
        const TPolygonVertex& vi = w.Vertices[i];
        const TPolygonVertex& vj = w.Vertices[j];
        const TPolygonEdge& e = w.Edges[i];
        if (!e.IsArc) {
            const double dx = vj.X - vi.X;
            const double dy = vj.Y - vi.Y;
            const double l2 = dx * dx + dy * dy;
            const double l = TolerantGreater(l2, 0.0, t) ? std::sqrt(l2) : 0.0;
            const double ux = l > 0.0 ? std::clamp(dx / l, -1.0, 1.0) : 1.0;
            const double uy = l > 0.0 ? std::clamp(dy / l, -1.0, 1.0) : 0.0;
            // The right-hand normal points outwards on a counter-clockwise outline. A bottom edge
            // running along (1,0) has the outward normal (0,-1), so with a distance of 2 it moves
            // from y = 0 to y = -2, or to y = 2 when going inwards.
            const double nx = outward ? uy : -uy;
            const double ny = outward ? -ux : ux;
            raw.Vertices[k] = TPolygonVertex(vi.X + dd * nx, vi.Y + dd * ny, 0);
            raw.Vertices[k + 1] = TPolygonVertex(raw.Vertices[k].X + l * ux, raw.Vertices[k].Y + l * uy, 0);
            raw.Edges[k] = TPolygonEdge();
            continue;
        }
        TPolygonEdge moved = e;
        moved.UserDefinedData = 0;
        // A bulge grows when moving outwards and a notch when moving inwards; the other two cases
        // shrink. With radius 10 and distance 2, going outwards turns a bulge into radius 12 and a
        // notch into radius 8.
        const bool grows = outward == (e.Direction == 0);
        const double r2 = grows ? e.Radius + dd : e.Radius - dd;
        if (TolerantLess(r2, 0.0, t)) {
            // Moving past the centre puts the points on its far side. Radius 3 less 5 is -2, which
            // becomes radius 2 with both angles turned by 180, so 30 becomes 210 and 270 becomes
            // 90.
            moved.Radius = -r2;
            moved.StartAngle = e.StartAngle + 180.0;
            if (moved.StartAngle > 360.0)
                moved.StartAngle -= 360.0;
            moved.EndAngle = e.EndAngle + 180.0;
            if (moved.EndAngle > 360.0)
                moved.EndAngle -= 360.0;
        } else {
            moved.Radius = r2;
        }
        // The end points follow from the radius and angles set just above, so those must be final
        // here.
        moved.StartPoint = PointOnArc(moved, moved.StartAngle);
        moved.EndPoint = PointOnArc(moved, moved.EndAngle);
        raw.Vertices[k] = vtx(moved.StartPoint);
        raw.Vertices[k + 1] = vtx(moved.EndPoint);
        raw.Edges[k] = moved;
    }

    // C. Connections at the vertices of the working copy.
    const int32_t rn = 2 * n;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = (i + 1) % n;
        const int32_t k = 2 * i;
        TPolygonEdge& connection = raw.Edges[k + 1];
        connection = TPolygonEdge();
        bool join = true;
        if (!outward) {
            const TPolygonEdge& ei = w.Edges[i];
            const TPolygonEdge& ej = w.Edges[j];
            if (!ei.IsArc && !ej.IsArc) {
                TPolygonEdge corner;
                corner.SetArcThrough(1, w.Vertices[j], w.Vertices[i], w.Vertices[(j + 1) % n], t, 0);
                // The end direction is measured at its own distance from the corner.
                corner.EndAngle = PointAngle(corner.EndPoint, corner.Centre, t);
                corner.ComputeSweep(t);
                // The clockwise angle at the corner from the previous vertex to the next is the
                // inner angle. At a square's corner it is 90, so there is no join arc and stage E
                // looks for a crossing; from 180 upwards the moved edges need the arc.
                join = !TolerantLess(corner.SweepAngle, 180.0, t);
            } else {
                join = !turnsLeft(ei, w.Vertices[i], w.Vertices[j], ej, w.Vertices[(j + 1) % n], t);
            }
        }
        if (join) {
            connection.IsArc = 1;
            connection.Radius = dd;
            connection.Centre = pt(w.Vertices[j]);
            connection.Direction = outward ? 0 : 1;
            connection.StartPoint = pt(raw.Vertices[k + 1]);
            // Marks the arc as still open; stage D puts in the real end point and works out the
            // angles.
            connection.EndPoint.X = OpenJoinMarker;
        }
    }

    // D. Join ends.
    for (int32_t i = 0; i < rn; ++i) {
        TPolygonEdge& e = raw.Edges[i];
        if (e.IsArc && e.EndPoint.X == OpenJoinMarker) {
            e.EndPoint = pt(raw.Vertices[(i + 1) % rn]);
            e.ComputeArcAngles(t);
        }
    }

    // E. Convex corners of the inward offset: both moved edges end at their crossing.
    if (!outward) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = 2 * i;
            // Corners with a join arc are already connected and have no crossing to look for.
            if (raw.Edges[k + 1].IsArc)
                continue;
            const int32_t k2 = (k + 2) % rn;
            const int32_t k3 = (k + 3) % rn;
            TPolygonEdge& first = raw.Edges[k];
            TPolygonEdge& second = raw.Edges[k2];
            // Halfway between the two loose ends, close to the corner, to choose between two
            // crossings of an arc.
            const TPoint2D near{(raw.Vertices[k + 1].X + raw.Vertices[k2].X) / 2.0,
                                (raw.Vertices[k + 1].Y + raw.Vertices[k2].Y) / 2.0};
            TPoint2D x;
            // Without a crossing the straight connection between the two ends stays in the raw
            // outline, and the walk deals with it.
            if (!crossMovedEdges(first, raw.Vertices[k], raw.Vertices[k + 1], second, raw.Vertices[k2],
                                 raw.Vertices[k3], near, x, t))
                continue;
            // Both ends move to the same point, so the connection between them has no length left
            // and the Tidy in stage F removes it.
            VertexFromPoint(raw.Vertices[k + 1], x);
            VertexFromPoint(raw.Vertices[k2], x);
            if (first.IsArc) {
                // A shortened arc needs its stored end, angle and sweep brought in line, because
                // the walk uses the sweep as its search limit.
                first.EndPoint = x;
                first.EndAngle = PointAngle(x, first.Centre, t);
                first.ComputeSweep(t);
            }
            if (second.IsArc) {
                second.StartPoint = x;
                second.StartAngle = PointAngle(x, second.Centre, t);
                second.ComputeSweep(t);
            }
        }
    }

    // F. Clean-up of the raw outline.
    raw.Tidy(t);
    const int32_t m = raw.Count;
    bool failed = m < 1;

    // G. Start of the walk: the lowest point of the raw outline. Where an inward offset swallows a
    // whole moved edge, the moved edges beside it do not meet and the lowest raw point may lie
    // inside the swallowed part; only points that keep the distance from the outline can start.
    TOffsetPolygon& out = result;
    // Index of the output edge in progress; the vertex where it starts has the same index.
    int32_t c = 0;
    // Leaves some slack below the full distance, so that rounding does not rule out points that
    // lie on the true offset.
    const double startLeast = dd - std::max(10.0 * t, 1e-4 * dd);
    auto canStart = [&](const TPoint2D& p) { return outward || distanceToOutline(p, w) >= startLeast; };
    if (!failed) {
        TPoint2D v;
        int32_t start = -1;
        bool inside = false;
        for (int32_t i = 0; i < m; ++i) {
            // Points level within the tolerance replace the earlier one, so the last of several
            // equally low points becomes the start.
            if ((start < 0 || TolerantLessEqual(raw.Vertices[i].Y, v.Y, t)) && canStart(pt(raw.Vertices[i]))) {
                v = pt(raw.Vertices[i]);
                start = i;
                inside = false;
            }
            TPoint2D bottom;
            double angle = 0.0;
            // An arc can hang lower than both its ends. The walk then starts in the middle of that
            // arc at 270 degrees, and stage J has to join its two parts again.
            if (raw.Edges[i].IsArc &&
                FindArcBottom(raw.Edges[i], raw.Vertices[i], raw.Vertices[(i + 1) % m], bottom, angle, t) &&
                (start < 0 || TolerantLessEqual(bottom.Y, v.Y, t)) && canStart(bottom)) {
                v = bottom;
                start = i;
                inside = true;
            }
        }

        if (start < 0) {
            failed = true; // nothing of the raw outline keeps the distance: the outline vanishes
            start = 0;
        }

        // H. First output edge.
        const int32_t capacity = 2 * m + 1;
        out.SetCount(capacity);
        // Sets only what is known when an edge begins. The end angle and sweep of an arc are
        // filled in when the walk leaves it.
        auto beginEdge = [&](int32_t index, const TPolygonEdge& from, double startAngle) {
            TPolygonEdge& e = out.Edges[index];
            e = TPolygonEdge();
            e.IsArc = from.IsArc;
            if (from.IsArc) {
                e.Centre = from.Centre;
                e.Radius = from.Radius;
                e.Direction = from.Direction;
                e.StartAngle = startAngle;
            }
        };
        out.Vertices[0] = vtx(v);
        beginEdge(0, raw.Edges[start], inside ? 270.0 : raw.Edges[start].StartAngle);
        // The state of the walk: cur is the raw edge being followed, prev the one just left, v the
        // current point and a its angle if cur is an arc.
        int32_t cur = start;
        int32_t prev = start;
        double a = out.Edges[0].StartAngle;

        // I. The walk.
        bool first = true;
        bool lastCrossing = false;
        TPolygonVertex lastX;
        double lastAngle = 0.0;
        int32_t steps = 0;
        do {
            // Each step moves to another raw edge, so a walk that needs more than m + 2 steps is
            // not coming back to its start and is given up.
            if (failed || ++steps > m + 2 || c + 1 >= capacity) {
                failed = true;
                break;
            }
            const TPolygonEdge& ce = raw.Edges[cur];
            const int32_t next = (cur + 1) % m;
            // Holds the closest crossing so far, as degrees on an arc and as length on a straight
            // edge. It begins a little beyond the whole edge so that a crossing right at its end
            // still counts.
            double limit = ce.IsArc ? ce.SweepAngle + 1.0 : dist(pt(raw.Vertices[cur]), pt(raw.Vertices[next])) + 1.0;
            bool found = false;
            int32_t foundJ = 0;
            TPolygonVertex foundX;
            double foundB = 0.0, foundW = 0.0, foundAngle = 0.0;
            for (int32_t offsetJ = 1; offsetJ < m; ++offsetJ) {
                const int32_t j = (cur + offsetJ) % m;
                // The raw edge just before cur touches it at its start and is not a candidate.
                if ((j + 1) % m == cur)
                    break;
                // After the first step the search ends with the start edge itself; the edges
                // beyond it belong to the part already walked. In the first step cur is the start,
                // so the search would end at once without the flag.
                if (!first && j == (start + 1) % m)
                    break;
                // The current point may lie on the edge just left, which would offer the same
                // crossing again.
                if (j == prev)
                    continue;
                const TPolygonEdge& ej = raw.Edges[j];
                const TPolygonVertex& vj = raw.Vertices[j];
                const TPolygonVertex& vj1 = raw.Vertices[(j + 1) % m];
                TPolygonVertex x;
                double angleOnE = -1.0;
                if (!ce.IsArc) {
                    if (!IntersectSegmentWithEdge(raw.Vertices[cur], raw.Vertices[next], vj, vj1, v, ej, x, angleOnE, t))
                        continue;
                    const double distance = dist(v, pt(x));
                    // Zero distance is the current point itself and would keep the walk in place.
                    // On equal distance the later edge wins, so a crossing at a shared vertex goes
                    // to the edge leading on.
                    if (TolerantGreater(distance, 0.0, t) && TolerantLessEqual(distance, limit, t)) {
                        limit = distance;
                        found = true;
                        foundJ = j;
                        foundX = x;
                        foundAngle = angleOnE;
                    }
                } else {
                    double b = -1.0;
                    if (!IntersectArcWithEdge(vj, vj1, ce, a, ej, x, b, angleOnE, t))
                        continue;
                    const double sweep = SweepBetween(a, b, ce.Direction, t);
                    // Sweeps of 0 and of 360 both mean the current point, so neither counts as
                    // progress.
                    if (TolerantGreater(sweep, 0.0, t) && TolerantLess(sweep, 360.0, t) &&
                        TolerantLessEqual(sweep, limit, t)) {
                        limit = sweep;
                        found = true;
                        foundJ = j;
                        foundX = x;
                        foundB = b;
                        foundW = sweep;
                        foundAngle = angleOnE;
                    }
                }
            }
            // The output edge in progress ends here; the walk goes on along raw edge `edge` from `point`.
            auto moveOn = [&](int32_t edge, const TPoint2D& point, double angle, bool crossing) {
                // prev must take the old value before cur is overwritten.
                prev = cur;
                cur = edge;
                ++c;
                out.Vertices[c] = vtx(point);
                beginEdge(c, raw.Edges[edge], angle);
                v = point;
                a = angle;
                lastCrossing = crossing;
            };
            // Nothing crosses the rest of this edge, so it is kept up to its own end and the walk
            // goes on with the following raw edge.
            if (!found) {
                if (out.Edges[c].IsArc) {
                    out.Edges[c].EndAngle = ce.EndAngle;
                    out.Edges[c].ComputeSweep(t);
                }
                moveOn(next, pt(raw.Vertices[next]), raw.Edges[next].StartAngle, false);
            } else {
                if (out.Edges[c].IsArc) {
                    out.Edges[c].EndAngle = foundB;
                    out.Edges[c].SweepAngle = foundW;
                }
                // Jumps to the crossed edge and drops what lies between: leaving edge 3 at its
                // crossing with edge 6 cuts off edges 4 and 5 as a loop.
                moveOn(foundJ, pt(foundX), foundAngle, true);
                lastX = foundX;
                lastAngle = foundAngle;
            }
            first = false;
        } while (cur != start);

        // J. Closing.
        if (!failed) {
            // The walk has come back to the raw edge it started on, so output edges c and 0 are
            // parts of the same arc. Edge 0 is stretched back to where the walk re-entered it and
            // edge c is dropped. For a straight start edge both parts stay and Tidy joins them.
            if (out.Edges[c].IsArc) {
                if (lastCrossing) {
                    out.Vertices[0] = vtx(pt(lastX));
                    out.Edges[0].StartAngle = lastAngle;
                } else {
                    out.Vertices[0] = vtx(pt(raw.Vertices[start]));
                    out.Edges[0].StartAngle = raw.Edges[start].StartAngle;
                }
                // Edge 0 got its end when the walk left it; its sweep is worked out again because
                // its start has moved.
                out.Edges[0].ComputeSweep(t);
                --c;
            }
            out.Vertices.resize(static_cast<size_t>(c + 1));
            out.Edges.resize(static_cast<size_t>(c + 1));
            out.Count = c + 1;
            out.Tidy(t);
        }
    }
    if (failed) {
        clearResult(out);
    } else {
        for (int32_t i = 0; i < out.Count; ++i)
            if (out.Edges[i].IsArc) {
                // Done after Tidy, since removing vertices shifts the indices from which the arc
                // ends are read.
                out.Edges[i].StartPoint = pt(out.Vertices[i]);
                out.Edges[i].EndPoint = pt(out.Vertices[(i + 1) % out.Count]);
            }
        // Only inward results can turn inside out, so outward ones are not put through this check.
        if (!outward && !inwardResultSound(out, w, dd, t))
            clearResult(out);
    }

    // K. Back to the caller's coordinates.
    raw.Scale(1.0 / s);
    raw.Translate(minX, minY);
    out.Scale(1.0 / s);
    out.Translate(minX, minY);
    out.Area = 0.0;
    out.BoundingBox.Reset();
    // The raw outline is handed over even when the trimmed result was cleared.
    if (rawOut)
        *rawOut = std::move(raw);
    return result;
}

} // namespace detail_offset

// Also recomputes the outline's own bounding box, which Inflate later relies on. An outline
// without extent gives 0, which the caller has to check before dividing by it.
double TOffsetPolygon::WorkingScale(double size, double t, double& minX, double& minY)
{
    ComputeBoundingBox(t);
    minX = BoundingBox.MinX;
    minY = BoundingBox.MinY;
    const double larger = std::max(BoundingBox.MaxX - BoundingBox.MinX, BoundingBox.MaxY - BoundingBox.MinY);
    return larger > 0.0 ? size / larger : 0.0;
}

TOffsetPolygon TOffsetPolygon::OffsetOutward(double d, double t, TOffsetPolygon* raw)
{
    return detail_offset::offset(*this, d, t, true, raw);
}

TOffsetPolygon TOffsetPolygon::OffsetInward(double d, double t, TOffsetPolygon* raw)
{
    return detail_offset::offset(*this, d, t, false, raw);
}

// Replaces the outline by the grown one, or by a rectangle if the offsetting fails. A distance
// that is not above zero changes nothing. BoundingBox keeps the size from before the growth.
void TOffsetPolygon::Inflate(double d, double t)
{
    if (TolerantLessEqual(d, 0.0, t))
        return;
    TOffsetPolygon result = OffsetOutward(d, t);
    const TBoundingBox own = BoundingBox; // computed at the start of the offsetting
    Vertices.clear();
    Edges.clear();
    Count = 0;
    result.ComputeBoundingBox(t);
    // A grown outline cannot be smaller than the old one in either direction, so a smaller box
    // shows that the walk kept only an inner part.
    const bool failed = result.Count < 1 || result.BoundingBox.Width < own.Width - t ||
                        result.BoundingBox.Height < own.Height - t;
    if (failed) {
        // The old box widened by d on each side contains the whole true offset: 10 by 4 grown by 1
        // becomes 12 by 6. The corners run counter-clockwise.
        Vertices = {TPolygonVertex(own.MinX - d, own.MinY - d), TPolygonVertex(own.MaxX + d, own.MinY - d),
                    TPolygonVertex(own.MaxX + d, own.MaxY + d), TPolygonVertex(own.MinX - d, own.MaxY + d)};
        Edges.assign(4, TPolygonEdge());
        Count = 4;
        return;
    }
    Count = result.Count;
    Vertices = result.Vertices;
    Edges = result.Edges;
    for (TPolygonEdge& e : Edges)
        if (e.IsArc)
            e.ComputeSweep(t);
}

// Cleans up in three passes whose order matters: arcs turned into straight edges in the first can
// be dropped as too short in the second or merged as collinear in the third.
void TOffsetPolygon::Tidy(double t)
{
    // Takes out vertex i with the edge leaving it, so the edge before now runs to the following
    // vertex. The loops then stay on index i, where the next edge has moved in.
    auto remove = [this](int32_t i) {
        Vertices.erase(Vertices.begin() + i);
        Edges.erase(Edges.begin() + i);
        --Count;
    };
    for (int32_t i = 0; i < Count;) {
        TPolygonEdge& e = Edges[i];
        if (e.IsArc) {
            if (TolerantEqual(e.EndAngle, e.StartAngle, t)) {
                // Arcs with sweeps within about one degree of 0 or 360 are replaced by their
                // chord.
                e.IsArc = 0;
            } else if (TolerantEqual(e.SweepAngle, 360.0, 1.0) || TolerantEqual(e.SweepAngle, 0.0, 1.0)) {
                e.IsArc = 0;
            } else if (TolerantEqual(e.Radius, 0.0, t)) {
                remove(i);
                continue;
            }
        }
        ++i;
    }
    for (int32_t i = 0; i < Count;) {
        const TPolygonVertex& a = Vertices[i];
        const TPolygonVertex& b = Vertices[(i + 1) % Count];
        // A single remaining vertex is its own neighbour at distance 0, so an outline worn down to
        // one straight edge ends up empty.
        if (!Edges[i].IsArc && TolerantEqual(std::hypot(a.X - b.X, a.Y - b.Y), 0.0, t)) {
            remove(i);
            continue;
        }
        ++i;
    }
    for (int32_t i = 0; i < Count && Count >= 3;) {
        const int32_t j = (i + 1) % Count;
        const int32_t k = (i + 2) % Count;
        const TPolygonVertex& a = Vertices[i];
        const TPolygonVertex& b = Vertices[j];
        const TPolygonVertex& c = Vertices[k];
        if (!Edges[i].IsArc && !Edges[j].IsArc &&
            TolerantEqual(OrientationDeterminant(a.X, a.Y, b.X, b.Y, c.X, c.Y), 0.0, t)) {
            // Removing the middle vertex of three in line merges its two edges, and the same i is
            // tried again with the new neighbour.
            remove(j);
            // When j has wrapped round to 0, the removal moves every later vertex down by one, so
            // i must follow.
            if (j < i)
                --i;
            continue;
        }
        ++i;
    }
}

// A polygon is replaced by its inward offset and released when nothing is left, after which the
// shape has no polygon. The new polygon arrives with area 0 and a reset box, so both must be
// computed again. A circle stays in place, even at radius 0.
void TBaseShape::Deflate(double d, double t)
{
    if (Polygon) {
        if (TolerantLessEqual(d, 0.0, t))
            return;
        TOffsetPolygon source(*Polygon);
        TOffsetPolygon result = source.OffsetInward(d, t);
        if (result.Count < 1)
            Polygon.reset(); // the hole vanished
        else
            *Polygon = static_cast<const TPolygon&>(result);
    } else if (Circle) {
        Circle->Shrink(d);
    }
}

} // namespace plazor
