/*
 * Builds polygons, holes and raster runs for the geometry tests in a few calls. An outline starts
 * in MakePolygon, may get arcs from SetArc and is then completed by Prepare; Rectangle and
 * RandomStar do all of this themselves. The hole builders wrap a shape and compute its box, while
 * RunsOf and SampleBoundary turn results into plain values that a test can compare.
 */
#pragma once

// Small outline builders shared by the nesting geometry tests.

#include "nesting/geometry/grid.h"
#include "nesting/geometry/records.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace plazor::testing {

using Runs = std::vector<std::pair<int32_t, int32_t>>;

inline Runs RunsOf(const TGridLine& line)
{
    Runs runs;
    for (const TGridRun& r : line.Runs)
        runs.emplace_back(r.Start, r.End);
    return runs;
}

// Yields straight edges only and leaves arcs, area and box to Prepare.
inline TPolygon MakePolygon(std::initializer_list<std::pair<double, double>> points)
{
    TPolygon p(static_cast<int32_t>(points.size()));
    int32_t i = 0;
    for (const auto& [x, y] : points)
        p.Vertices[static_cast<size_t>(i++)] = TPolygonVertex(x, y);
    return p;
}

// Makes edge i an arc about (cx, cy) and prepares arcs, area and box.
inline void SetArc(TPolygon& p, int32_t i, double cx, double cy, uint8_t direction)
{
    p.Edges[static_cast<size_t>(i)].IsArc = 1;
    p.Edges[static_cast<size_t>(i)].Centre = {cx, cy};
    p.Edges[static_cast<size_t>(i)].Direction = direction;
}

// Call it after the last SetArc, which writes only the arc flag, centre and direction, while
// SampleBoundary also reads radius, start angle and sweep.
inline void Prepare(TPolygon& p, double t = 1e-6)
{
    p.PrepareArcs(t);
    p.ComputeArea();
    p.ComputeBoundingBox(t);
}

inline TPolygon Rectangle(double x0, double y0, double x1, double y1)
{
    TPolygon p = MakePolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    Prepare(p);
    return p;
}

// The hole owns a copy of the outline, so later changes to the argument do not reach it.
inline TTrueHole PolygonHole(const TPolygon& outline, uint8_t fillable)
{
    TTrueHole hole;
    hole.AllowFillHole = fillable;
    hole.Fillable = fillable;
    hole.Shape.Polygon = std::make_unique<TPolygon>(outline);
    hole.Shape.ComputeBoundingBox(1e-6);
    return hole;
}

inline TTrueHole CircleHole(double cx, double cy, double r, uint8_t fillable)
{
    TTrueHole hole;
    hole.AllowFillHole = fillable;
    hole.Fillable = fillable;
    hole.Shape.Circle = std::make_unique<TCircle>();
    hole.Shape.Circle->Centre = {cx, cy};
    hole.Shape.Circle->Radius = r;
    hole.Shape.ComputeBoundingBox(1e-6);
    return hole;
}

// A star-shaped counter-clockwise outline about centre; some edges become arcs bulging out or in.
inline TPolygon RandomStar(std::mt19937& rng, TPoint2D centre, double rMin, double rMax, int n)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TPolygon p(n);
    const double step = 2.0 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        // The shift is at most a quarter step either way, so the angles keep rising and the
        // vertices stay in order. With n = 8 neighbours lie between 22.5 and 67.5 degrees apart.
        const double a = i * step + (unit(rng) - 0.5) * 0.5 * step;
        const double r = rMin + (rMax - rMin) * unit(rng);
        p.Vertices[static_cast<size_t>(i)] = TPolygonVertex(centre.X + r * std::cos(a), centre.Y + r * std::sin(a));
    }
    for (int i = 0; i < n; ++i) {
        if (unit(rng) < 0.5)
            continue;
        const TPolygonVertex& a = p.Vertices[static_cast<size_t>(i)];
        const TPolygonVertex& b = p.Vertices[static_cast<size_t>((i + 1) % n)];
        const double lx = -(b.Y - a.Y);
        const double ly = b.X - a.X; // left normal times the edge length
        // The centre lies 0.5 to 2 edge lengths from the edge's midpoint, which keeps arcs
        // shallow: they sweep 90 degrees at 0.5 and about 28 at 2.
        const double k = 0.5 + 1.5 * unit(rng);
        const bool outward = unit(rng) < 0.6;
        const double sign = outward ? 1.0 : -1.0;
        // The interior is on the left of a counter-clockwise edge. A centre on that side with
        // direction 0 bulges outward; a centre on the right with direction 1 bulges inward.
        SetArc(p, i, (a.X + b.X) / 2 + sign * k * lx, (a.Y + b.Y) / 2 + sign * k * ly, outward ? 0 : 1);
    }
    Prepare(p, 1e-6);
    return p;
}

// Gives perEdge + 1 points per edge including both ends, so corners appear twice: 4 edges with
// perEdge 4 give 20 points. perEdge must be at least 1, as 0 would divide zero by zero.
inline std::vector<TPoint2D> SampleBoundary(const TPolygon& p, int perEdge)
{
    std::vector<TPoint2D> samples;
    for (int32_t i = 0; i < p.Count; ++i) {
        const TPolygonEdge& e = p.Edges[static_cast<size_t>(i)];
        const TPolygonVertex& a = p.Vertices[static_cast<size_t>(i)];
        const TPolygonVertex& b = p.Vertices[static_cast<size_t>((i + 1) % p.Count)];
        for (int k = 0; k <= perEdge; ++k) {
            const double f = static_cast<double>(k) / perEdge;
            if (!e.IsArc) {
                samples.push_back({a.X + f * (b.X - a.X), a.Y + f * (b.Y - a.Y)});
                continue;
            }
            // Stored angles are in degrees. A start of 90 and a sweep of 90 in direction 1 put the
            // halfway sample at 45.
            const double angle = (e.StartAngle + (e.Direction == 0 ? 1 : -1) * f * e.SweepAngle) * std::numbers::pi / 180;
            samples.push_back({e.Centre.X + e.Radius * std::cos(angle), e.Centre.Y + e.Radius * std::sin(angle)});
        }
    }
    return samples;
}

} // namespace plazor::testing
