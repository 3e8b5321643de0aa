#pragma once

// Rasterisation of outlines (with holes) into row-band rasters.

#include "nesting/geometry/grid.h"
#include "nesting/geometry/outline_decomposition.h"
#include "nesting/geometry/records.h"

#include <vector>

namespace plazor {

// Rasteriser modes.
constexpr int RasterSheetMode = 0; // runs mark what is not usable: outside the outline and every hole
constexpr int RasterPartMode = 1;  // runs mark material: the outline minus its Fillable holes

// One place where an outline meets a band line, with the X range of the chain leaving it in the
// band above and the band below.
struct TLineCrossing {
    uint8_t HasUpper = 0;
    uint8_t HasLower = 0;
    double Key = 0.0;
    double LowerMin = 0.0;
    double LowerMax = 0.0;
    double UpperMin = 0.0;
    double UpperMax = 0.0;
};

// The band line yMid and its neighbour lines.
struct TBandLines {
    double Low = 0.0;
    double Mid = 0.0;
    double High = 0.0;
};

// col(x) = floor(x * scale + 0.5) as a 32-bit column (clamped to the int32 range).
int32_t GridColumn(double x, double scale);

// Fills the raster from a polygon (outlineType 0) or circle (outlineType 1) whose box starts at the
// origin, with its holes. Old rows and probes are replaced and the search cache reset.
void RasterizeShape(TGrid& grid, const TPolygon* polygon, const TCircle* circle, int outlineType,
                    const TTrueHole* holes, int32_t holeCount, double resolution, double precision, int mode,
                    double scale);

// Appends the crossings of one decomposed outline with the band line lines.Mid.
void CollectLineCrossings(const TOutlinePieces& outline, const TBandLines& lines, std::vector<TLineCrossing>& buffer,
                          double precision);

// Widens record's upper or lower range by the chain that leaves the line at point a, coming from point b,
// walking forward or backward along the outline.
void TraceChainInBand(int32_t a, int32_t b, const TOutlinePieces& outline, const TBandLines& lines,
                      TLineCrossing& record, double precision, bool forward, bool upper);

// X of a monotone arc piece at y; false when y lies outside the piece's Y range.
bool ArcXAtY(const TPolygonEdge& piece, double y, double precision, double& x);

} // namespace plazor
