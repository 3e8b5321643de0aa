#pragma once

// Small constructions shared by the object tools (corners, polygons, duplication): arcs made
// from a line at a corner, the tool-path type of such an arc, moving one element.

#include "drawing/records.h"

#include <memory>

namespace veltocam::contour {

using drawing::Extended;

// The arc type of a corner arc that follows a line of type LinienTyp (0 or 1 G40, 2 G41,
// 3 G42): 4..6 clockwise (G2), 7..9 counter-clockwise (G3).
drawing::CNCEntityType EckBogenTyp(drawing::CNCEntityType LinienTyp, bool Uhrzeiger) noexcept;

// A copy of Linie turned into an arc with centre M and radius R, traversed from A to B
// clockwise or counter-clockwise. Only kind, centre, radius, angles and direction change.
std::unique_ptr<drawing::TIntDxfEntity> BogenAusLinie(const drawing::TIntDxfEntity& Linie,
                                                       Extended MX, Extended MY, Extended R,
                                                       Extended AX, Extended AY, Extended BX,
                                                       Extended BY, bool Uhrzeiger);

// Moves an element by Weg in direction Winkel: lines, points and texts both their points,
// circles and arcs their centre.
void VerschiebeEntityPolar(drawing::TIntDxfEntity& E, Extended Winkel, Extended Weg) noexcept;

// Whether a joint whose inner angle between the two rays is Oeffnung (degrees, after folding
// to 0..180) can take a tangent arc: a straight joint (180) or one that turns back on itself (0)
// would give an arc of no sweep, which an arc record reads as a full circle.
bool KnickVerrundbar(Extended Oeffnung) noexcept;

// The length of a line element (distance of its two points).
Extended LinienLaenge(const drawing::TIntDxfEntity& E) noexcept;

} // namespace veltocam::contour
