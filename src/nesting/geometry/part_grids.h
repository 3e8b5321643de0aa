#pragma once

// Raster sets of a nesting run: one raster per group of equal consecutive sheets, and one (two when
// mirroring is allowed) per orientation of every group of equal consecutive parts.

#include "nesting/geometry/grid.h"
#include "nesting/geometry/records.h"

#include <cstdint>
#include <vector>

namespace plazor {

// One allowed placement form of a part.
struct TOrientation {
    int32_t RotationIndex = -1; // index into the part's prepared orientations
    int32_t GridIndex = -1;     // raster of this form in the part raster sets
    uint8_t Mirrored = 0;
};

// A prepared sheet as the raster building reads it, in the run's sheet order.
struct TStockGridSource {
    // Equal (stock2d_any::IsEqual with Precision) to the sheet just before it in sheet order;
    // the caller decides it, the first sheet's flag is ignored.
    bool EqualToPrevious = false;
    uint8_t Type = 0;                       // 0 polygon, 1 circle
    const TPolygon* Outline = nullptr;      // prepared outline, box at the origin
    const TCircle* Circle = nullptr;        // prepared circle, box at the origin
    const TTrueHole* Holes = nullptr;       // prepared holes
    int32_t NumberOfHoles = 0;
    int32_t GridIndex = -1;                 // out: the sheet's raster
};

// A prepared part as the raster building reads it, in the run's part order.
struct TPartGridSource {
    // Equal (part2d_any::IsEqual with Precision and the RotationCenter mode) to the part just before
    // it in part order; the caller decides it, the first part's flag is ignored.
    bool EqualToPrevious = false;
    uint8_t Type = 0;                                // 0 polygon, 1 circle
    int32_t OrientationCount = 0;                    // prepared orientations
    int32_t AllowFaceRotation = 0;
    const TPolygon* PlainOutlines = nullptr;         // [OrientationCount], polygon parts
    const TOffsetPolygon* InflatedOutlines = nullptr; // [OrientationCount], polygon parts
    const TCircle* PlainCircle = nullptr;            // circle parts
    const TCircle* InflatedCircle = nullptr;         // circle parts
    std::vector<const TTrueHole*> PlainHoles;        // per orientation: NumberOfHoles holes, or empty
    std::vector<const TTrueHole*> InflatedHoles;     // per orientation: holes prepared for the cutter
    int32_t NumberOfHoles = 0;
    std::vector<TOrientation> Orientations;          // out
};

struct TPartGridSets {
    TGridArray Inflated;  // always built
    TGridArray Plain;     // built only for CutterType 1; entry m belongs to the same form as Inflated[m]
    bool HasPlain = false;
    int32_t GridCount = 0;
    int32_t GroupCount = 0;
};

// Copy of a freshly rasterised outline into its place for the starting corner (0 left bottom,
// 1 right bottom, 2 right top, 3 left top) and direction (0 along X, 1 along Y).
void AssignForStartingCorner(TGrid& target, const TGrid& source, int corner, int direction);

// Returns the number of sheet rasters; sets every sheet's GridIndex.
int32_t BuildStockGrids(std::vector<TStockGridSource>& sheets, double resolution, double precision, double scale,
                        TGridArray& grids);

void BuildPartGrids(std::vector<TPartGridSource>& parts, double resolution, double precision, double scale,
                    int startingCorner, int startingDirection, int cutterType, TPartGridSets& sets);

} // namespace plazor
