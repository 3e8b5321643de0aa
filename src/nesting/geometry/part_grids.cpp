/*
 * Rasterizes stock sheets and parts into grids, storing one set of grids for each run of equal
 * neighbours. Both builders first count the groups, size the arrays once, and then fill them while
 * recording in each sheet or part which grid belongs to it. Part grids are also mirrored or turned
 * to suit the starting corner and direction, with a further mirrored copy where face rotation is
 * allowed.
 */
#include "nesting/geometry/part_grids.h"

#include "nesting/geometry/rasterize.h"

namespace plazor {

// With direction 1 a corner takes the transform that the next corner has with any other direction:
// corner 1 is MirrorX normally and Turn180 with direction 1. A corner outside 0 to 3 gives an
// unchanged copy.
void AssignForStartingCorner(TGrid& target, const TGrid& source, int corner, int direction)
{
    enum { Plain, MirrorX, Turn180, MirrorY };
    static constexpr int table[4][2] = {{Plain, MirrorX}, {MirrorX, Turn180}, {Turn180, MirrorY}, {MirrorY, Plain}};
    const int kind = (corner >= 0 && corner < 4) ? table[corner][direction == 1 ? 1 : 0] : Plain;
    switch (kind) {
    case MirrorX: target.AssignMirroredX(source); break;
    case Turn180: target.AssignRotated180(source); break;
    case MirrorY: target.AssignMirroredY(source); break;
    default: target.Assign(source); break;
    }
}

// Equality is judged against the direct predecessor only, so equal sheets must be adjacent to
// share a grid. Flags no, yes, no give two grids and the indices 0, 0, 1. Returns the number of
// grids.
int32_t BuildStockGrids(std::vector<TStockGridSource>& sheets, double resolution, double precision, double scale,
                        TGridArray& grids)
{
    FreeGridArray(grids);
    int32_t groups = 0;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (i == 0 || !sheets[i].EqualToPrevious)
            ++groups;
    grids.resize(static_cast<size_t>(groups));
    int32_t index = -1;
    for (size_t i = 0; i < sheets.size(); ++i) {
        TStockGridSource& sheet = sheets[i];
        // The same test as in the counting loop; if the two differed, index could run past the end
        // of grids. The first sheet opens a group whatever its flag says.
        if (i == 0 || !sheet.EqualToPrevious) {
            ++index;
            RasterizeShape(grids[static_cast<size_t>(index)], sheet.Outline, sheet.Circle, sheet.Type, sheet.Holes,
                           sheet.Holes ? sheet.NumberOfHoles : 0, resolution, precision, RasterSheetMode, scale);
        }
        sheet.GridIndex = index;
    }
    return groups;
}

namespace detail_partgrids {
// An orientation without a hole list counts as having no holes, so a null list is not paired with
// a positive count. Otherwise the part's single count applies to every orientation.
int32_t holeCount(const TPartGridSource& part, const std::vector<const TTrueHole*>& holes, int32_t j)
{
    return (static_cast<size_t>(j) < holes.size() && holes[static_cast<size_t>(j)]) ? part.NumberOfHoles : 0;
}

const TTrueHole* holesOf(const std::vector<const TTrueHole*>& holes, int32_t j)
{
    return static_cast<size_t>(j) < holes.size() ? holes[static_cast<size_t>(j)] : nullptr;
}
} // namespace detail_partgrids

// Inflated is always filled, Plain only for cutterType 1. One index m serves both sets, so a
// part's Orientations entries are valid for either.
void BuildPartGrids(std::vector<TPartGridSource>& parts, double resolution, double precision, double scale,
                    int startingCorner, int startingDirection, int cutterType, TPartGridSets& sets)
{
    FreeGridArray(sets.Inflated);
    FreeGridArray(sets.Plain);
    sets.HasPlain = cutterType == 1;
    int32_t total = 0;
    int32_t groups = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0 && parts[i].EqualToPrevious)
            continue;
        ++groups;
        // Face rotation doubles the grids: 4 orientations then take 8, with orientation 1 at
        // offset 2 and its mirror at offset 3.
        total += parts[i].OrientationCount * (parts[i].AllowFaceRotation != 0 ? 2 : 1);
    }
    sets.GridCount = total;
    sets.GroupCount = groups;
    // Full size is allocated before filling, since the loop writes by index and holds references
    // to two elements at once.
    sets.Inflated.resize(static_cast<size_t>(total));
    if (sets.HasPlain)
        sets.Plain.resize(static_cast<size_t>(total));

    TGrid scratch;
    int32_t m = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        TPartGridSource& part = parts[i];
        if (i > 0 && part.EqualToPrevious) {
            // The predecessor is already finished, so a run of equal parts passes the same indices
            // along. m does not advance, matching the count above.
            part.Orientations = parts[i - 1].Orientations;
            continue;
        }
        part.Orientations.clear();
        const bool circle = part.Type == 1;
        for (int32_t j = 0; j < part.OrientationCount; ++j) {
            if (sets.HasPlain) {
                // A part of Type 1 is passed as a circle without an outline. For other types the
                // outline array is indexed by orientation, so it needs OrientationCount entries.
                RasterizeShape(scratch, (circle || !part.PlainOutlines) ? nullptr : &part.PlainOutlines[j], part.PlainCircle, part.Type,
                               detail_partgrids::holesOf(part.PlainHoles, j),
                               detail_partgrids::holeCount(part, part.PlainHoles, j), resolution, precision,
                               RasterPartMode, scale);
                AssignForStartingCorner(sets.Plain[static_cast<size_t>(m)], scratch, startingCorner, startingDirection);
            }
            RasterizeShape(scratch, (circle || !part.InflatedOutlines) ? nullptr : &part.InflatedOutlines[j], part.InflatedCircle, part.Type,
                           detail_partgrids::holesOf(part.InflatedHoles, j),
                           detail_partgrids::holeCount(part, part.InflatedHoles, j), resolution, precision,
                           RasterPartMode, scale);
            AssignForStartingCorner(sets.Inflated[static_cast<size_t>(m)], scratch, startingCorner, startingDirection);
            part.Orientations.push_back({j, m, 0});
            if (part.AllowFaceRotation != 0) {
                for (TGridArray* set : {&sets.Inflated, &sets.Plain}) {
                    if (set == &sets.Plain && !sets.HasPlain)
                        continue;
                    TGrid& mirror = (*set)[static_cast<size_t>(m + 1)];
                    const TGrid& source = (*set)[static_cast<size_t>(m)];
                    // Mirrors the grid already adjusted to the starting corner, so no second
                    // rasterizing is needed; the axis depends on the starting direction.
                    if (startingDirection == 0)
                        mirror.AssignMirroredX(source);
                    else
                        mirror.AssignMirroredY(source);
                }
                part.Orientations.push_back({j, m + 1, 1});
                m += 2;
            } else {
                m += 1;
            }
        }
    }
    scratch.Clear();
}

} // namespace plazor
