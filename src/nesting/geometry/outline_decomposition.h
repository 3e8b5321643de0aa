#pragma once

// Cuts an outline into pieces that are monotone in Y: straight edges stay, arcs are cut at the lowest
// and highest points of their circle that they pass, a circle becomes four quarter arcs.

#include "nesting/geometry/records.h"

#include <vector>

namespace plazor {

struct TOutlinePieces {
    // Point k starts piece k; piece k ends at point (k + 1) mod Count.
    std::vector<TPoint2D> Points;
    std::vector<TPolygonEdge> Pieces;
    int32_t Count = 0;
};

TOutlinePieces DecomposeOutline(const TPolygon* polygon, const TCircle* circle, double t);
int32_t CountOutlinePieces(const TPolygon& polygon, double t);
int32_t SplitOutlineIntoPieces(const TPolygon& polygon, double t, std::vector<TPoint2D>& points,
                               std::vector<TPolygonEdge>& pieces);
void SplitCircleIntoQuarters(const TCircle& circle, std::vector<TPoint2D>& points, std::vector<TPolygonEdge>& pieces);

} // namespace plazor
