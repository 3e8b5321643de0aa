/*
 * Gives the geometry records their empty states and deep copies. Copying a shape duplicates the
 * outline it owns, so two holders never share one; areas are carried over, not recomputed.
 */
#include "nesting/geometry/records.h"

namespace plazor {

void TBoundingBox::Reset()
{
    // Inverted bounds let the first ordinary point replace both minimum and maximum.
    MinX = MinY = 1.79769e307;
    MaxX = MaxY = -1.79769e307;
    Width = Height = 0.0;
}

TPolygon::TPolygon(int32_t n)
{
    SetCount(n);
}

TPolygon::TPolygon(const TPolygonVertex& v0, const TPolygonVertex& v1, const TPolygonVertex& v2,
                   const TPolygonVertex& v3)
{
    Vertices = {v0, v1, v2, v3};
    Edges.assign(4, TPolygonEdge());
    Count = 4;
    ComputeBoundingBox(1e-6);
}

void TPolygon::SetCount(int32_t n)
{
    if (n < 0)
        n = 0;
    // Discards old elements even when n equals the current count.
    Vertices.assign(static_cast<size_t>(n), TPolygonVertex());
    Edges.assign(static_cast<size_t>(n), TPolygonEdge());
    Count = n;
}

void TPolygon::Assign(const TPolygon& other)
{
    if (this != &other)
        *this = other;
}

void TPolygon::Clear()
{
    Vertices.clear();
    Edges.clear();
    Count = 0;
    BoundingBox.Width = 0.0;
    BoundingBox.Height = 0.0;
}

void TOffsetPolygon::Assign(const TOffsetPolygon& other)
{
    if (this != &other)
        *this = other;
}

void TOffsetPolygon::AssignPolygon(const TPolygon& polygon)
{
    TPolygon::Assign(polygon);
    // The base assignment leaves these four fields untouched, so the previous outline's values
    // would otherwise survive.
    OffsetMinX = OffsetMinY = OffsetMaxX = OffsetMaxY = 0.0;
}

TCircle::TCircle()
{
    BoundingBox.MinX = BoundingBox.MinY = BoundingBox.MaxX = BoundingBox.MaxY = 0.0;
}

void TBaseShape::Assign(const TBaseShape& other)
{
    // Without this check, Clear would destroy the source outline before it is copied.
    if (this == &other)
        return;
    Clear();
    if (other.Polygon)
        Polygon = std::make_unique<TPolygon>(*other.Polygon);
    else if (other.Circle)
        Circle = std::make_unique<TCircle>(*other.Circle);
    // Clear leaves the box alone, so it is copied even from an empty holder.
    BoundingBox = other.BoundingBox;
}

void TBaseShape::Clear()
{
    Polygon.reset();
    Circle.reset();
}

} // namespace plazor
