#pragma once

// Small outline builders shared by the nesting geometry tests.

#include "nesting/geometry/grid.h"
#include "nesting/geometry/records.h"

#include <initializer_list>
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

} // namespace plazor::testing
