#pragma once

// Areas of regions made of several outlines: the part of a union of outlines that lies inside
// another outline, as a sheet's defects cover it where they overlap or reach past its edge.

#include "nesting/geometry/records.h"

#include <vector>

namespace plazor {

// A closed polyline: the last point joins the first.
using TRing = std::vector<TPoint2D>;

// The outline as a closed polyline, each arc edge followed in steps of at most maxStepDegrees.
TRing FlattenPolygon(const TPolygon& polygon, double maxStepDegrees);
TRing FlattenCircle(const TCircle& circle, double maxStepDegrees);

// Area of the union of covers (each read even-odd) that lies inside outline (even-odd as well).
// Exact for the polylines up to rounding: the plane is cut into slabs at every vertex and every
// crossing of two rings, and within a slab the covered width changes linearly.
double UnionAreaInside(const TRing& outline, const std::vector<const TRing*>& covers);

// Area enclosed by a closed polyline (absolute value).
double RingArea(const TRing& ring);

} // namespace plazor
