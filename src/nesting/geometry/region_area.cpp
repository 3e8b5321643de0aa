#include "nesting/geometry/region_area.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace plazor {

namespace region_area_detail {

constexpr double kPi = 3.14159265358979323846;

struct Segment {
    TPoint2D A;  // the lower end
    TPoint2D B;  // the upper end
    size_t Ring = 0;

    double XAt(double y) const { return A.X + (B.X - A.X) * ((y - A.Y) / (B.Y - A.Y)); }
};

struct RingBox {
    double MinX = std::numeric_limits<double>::max();
    double MinY = std::numeric_limits<double>::max();
    double MaxX = std::numeric_limits<double>::lowest();
    double MaxY = std::numeric_limits<double>::lowest();

    bool Meets(const RingBox& other) const
    {
        return MinX <= other.MaxX && other.MinX <= MaxX && MinY <= other.MaxY && other.MinY <= MaxY;
    }
};

RingBox BoxOf(const TRing& ring)
{
    RingBox box;
    for (const TPoint2D& p : ring) {
        box.MinX = std::min(box.MinX, p.X);
        box.MinY = std::min(box.MinY, p.Y);
        box.MaxX = std::max(box.MaxX, p.X);
        box.MaxY = std::max(box.MaxY, p.Y);
    }
    return box;
}

// Appends the points of an arc from start to end about centre, without the start point and
// with the end point. An arc whose ends coincide is a full circle.
void AppendArc(TRing& ring, const TPoint2D& start, const TPoint2D& end, const TPoint2D& centre, bool clockwise,
               double maxStepDegrees)
{
    const double r = std::hypot(start.X - centre.X, start.Y - centre.Y);
    const double a0 = std::atan2(start.Y - centre.Y, start.X - centre.X);
    const double a1 = std::atan2(end.Y - centre.Y, end.X - centre.X);
    double sweep = clockwise ? a0 - a1 : a1 - a0;
    while (sweep <= 1e-12)
        sweep += 2.0 * kPi;
    while (sweep > 2.0 * kPi + 1e-12)
        sweep -= 2.0 * kPi;
    const double step = std::max(1e-3, maxStepDegrees) * kPi / 180.0;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / step)));
    for (int k = 1; k < steps; ++k) {
        const double a = a0 + (clockwise ? -1.0 : 1.0) * sweep * k / steps;
        ring.emplace_back(centre.X + r * std::cos(a), centre.Y + r * std::sin(a));
    }
    ring.push_back(end);
}

// Sorted crossings of one ring's segments with the line y, paired into covered stretches.
void AppendStretches(std::vector<double>& xs, std::vector<std::pair<double, double>>& stretches)
{
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
        stretches.emplace_back(xs[k], xs[k + 1]);
}

} // namespace region_area_detail

TRing FlattenPolygon(const TPolygon& polygon, double maxStepDegrees)
{
    TRing ring;
    const int32_t n = polygon.Count;
    for (int32_t i = 0; i < n; ++i) {
        const TPolygonVertex& v = polygon.Vertex(i);
        const TPolygonVertex& next = polygon.Vertex((i + 1) % n);
        if (i == 0)
            ring.emplace_back(v.X, v.Y);
        const TPolygonEdge& edge = polygon.Edge(i);
        const TPoint2D end(next.X, next.Y);
        if (edge.IsArc != 0)
            region_area_detail::AppendArc(ring, TPoint2D(v.X, v.Y), end, edge.Centre, edge.Direction != 0,
                                          maxStepDegrees);
        else
            ring.push_back(end);
    }
    if (ring.size() > 1)
        ring.pop_back(); // the last point repeats the first
    return ring;
}

TRing FlattenCircle(const TCircle& circle, double maxStepDegrees)
{
    TRing ring;
    const TPoint2D start(circle.Centre.X + circle.Radius, circle.Centre.Y);
    ring.push_back(start);
    region_area_detail::AppendArc(ring, start, start, circle.Centre, false, maxStepDegrees);
    ring.pop_back();
    return ring;
}

double RingArea(const TRing& ring)
{
    double sum = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const TPoint2D& a = ring[i];
        const TPoint2D& b = ring[(i + 1) % ring.size()];
        sum += a.X * b.Y - a.Y * b.X;
    }
    return std::fabs(sum) / 2.0;
}

double UnionAreaInside(const TRing& outline, const std::vector<const TRing*>& covers)
{
    using namespace region_area_detail;
    if (outline.size() < 3)
        return 0.0;
    // Ring 0 is the outline; covers that cannot reach it are left out.
    std::vector<const TRing*> rings{&outline};
    std::vector<RingBox> boxes{BoxOf(outline)};
    for (const TRing* cover : covers) {
        if (cover == nullptr || cover->size() < 3)
            continue;
        const RingBox box = BoxOf(*cover);
        if (!box.Meets(boxes.front()))
            continue;
        rings.push_back(cover);
        boxes.push_back(box);
    }
    if (rings.size() < 2)
        return 0.0;

    std::vector<Segment> segments;
    std::vector<double> ys;
    std::vector<std::vector<size_t>> ofRing(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        const TRing& ring = *rings[r];
        for (size_t i = 0; i < ring.size(); ++i) {
            const TPoint2D& p = ring[i];
            const TPoint2D& q = ring[(i + 1) % ring.size()];
            ys.push_back(p.Y);
            if (p.Y == q.Y)
                continue; // a level segment crosses no slab
            ofRing[r].push_back(segments.size());
            segments.push_back(p.Y < q.Y ? Segment{p, q, r} : Segment{q, p, r});
        }
    }
    // Every height where segments of two different rings cross starts a new slab, so that the
    // order of the crossings along a line stays the same within a slab.
    for (size_t r = 0; r < rings.size(); ++r) {
        for (size_t t = r + 1; t < rings.size(); ++t) {
            if (!boxes[r].Meets(boxes[t]))
                continue;
            for (size_t i : ofRing[r]) {
                const Segment& s = segments[i];
                for (size_t j : ofRing[t]) {
                    const Segment& u = segments[j];
                    const double lo = std::max(s.A.Y, u.A.Y);
                    const double hi = std::min(s.B.Y, u.B.Y);
                    if (!(lo < hi))
                        continue;
                    const double d0 = s.XAt(lo) - u.XAt(lo);
                    const double d1 = s.XAt(hi) - u.XAt(hi);
                    if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0))
                        ys.push_back(lo + (hi - lo) * (d0 / (d0 - d1)));
                }
            }
        }
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Sweep the slabs upward with the segments that span them.
    std::vector<size_t> order(segments.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return segments[a].A.Y < segments[b].A.Y; });
    std::vector<size_t> active;
    size_t next = 0;
    double area = 0.0;
    std::vector<std::vector<double>> crossings(rings.size());
    std::vector<std::pair<double, double>> inside;
    std::vector<std::pair<double, double>> covered;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const double y0 = ys[k];
        const double y1 = ys[k + 1];
        while (next < order.size() && segments[order[next]].A.Y <= y0)
            active.push_back(order[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](size_t i) { return segments[i].B.Y <= y0; }),
                     active.end());
        const double y = 0.5 * (y0 + y1);
        for (auto& list : crossings)
            list.clear();
        for (size_t i : active)
            crossings[segments[i].Ring].push_back(segments[i].XAt(y));
        inside.clear();
        AppendStretches(crossings[0], inside);
        if (inside.empty())
            continue;
        covered.clear();
        for (size_t r = 1; r < rings.size(); ++r)
            AppendStretches(crossings[r], covered);
        if (covered.empty())
            continue;
        std::sort(covered.begin(), covered.end());
        // The covered stretches united, each measured where it lies inside the outline.
        double width = 0.0;
        size_t c = 0;
        while (c < covered.size()) {
            double from = covered[c].first;
            double to = covered[c].second;
            for (++c; c < covered.size() && covered[c].first <= to; ++c)
                to = std::max(to, covered[c].second);
            for (const auto& stretch : inside)
                width += std::max(0.0, std::min(to, stretch.second) - std::max(from, stretch.first));
        }
        area += width * (y1 - y0);
    }
    return area;
}

} // namespace plazor
