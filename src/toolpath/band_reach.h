#pragma once

// Where a tool band leaves a wall of its contour standing that the tool could cut. The offset
// jumps across a neck narrower than the tool and follows only the largest region the tool fits
// into; the walls of the regions behind the neck are then never touched. A wall point counts as
// left standing when a tool of the band's radius fits against it there (a circle of that radius
// touching the point from the tool side comes nowhere nearer to the contour) and yet no element
// of the band comes within the radius of it. Corners the tool cannot reach into (sharp inner
// corners, fillets smaller than the tool, slots narrower than it) are not counted on their own; next
// to a wall left standing they belong to its stretch, which runs from where the band last reaches
// the wall to where it reaches it again.

#include <vector>

#include "drawing/records.h"

namespace veltocam::toolpath {

// One stretch of the contour that the band does not reach, in the contour's order.
struct TUnerreichteStrecke {
    int Element = -1; // index, in the contour list, of the element on which the stretch begins
    drawing::Extended X1 = 0, Y1 = 0; // where the stretch begins
    drawing::Extended XW = 0, YW = 0; // its point farthest from the band
    drawing::Extended X2 = 0, Y2 = 0; // where it ends
};

// The stretches of the contour part of Kontur (the path compensated with Typ, G41 or G42) that
// the contour part of the band of a tool of radius Radius leaves standing. The lead moves of
// both are passed over: they only bring the tool to the contour. Andere, when given: the lines and
// arcs of other contours the tool must keep its radius from (islands in a pocket); the tool does not
// fit against a wall where it would come nearer to them. Stehen: how far beyond the tool a wall
// counts as left standing (0: 0.05 mm), the wall looked at every Stehen * 5 mm at the most.
std::vector<TUnerreichteStrecke> UnerreichteStrecken(const drawing::TEntityListe& Kontur,
                                                     const drawing::TEntityListe& Band, drawing::KonturType Typ,
                                                     drawing::Extended Radius,
                                                     const drawing::TEntityListe* Andere = nullptr,
                                                     drawing::Extended Stehen = 0);

// Whether the contour part of Band keeps to the tool radius Radius about the contour part of
// Kontur: every point of it lies as far from the contour as a tool of that radius touching it, up to
// the 0.05 mm beyond the tool by which a wall counts as left standing, and most of it no nearer than
// the radius less the same. A band offset for another tool (the tool's diameter changed since the band was
// built) does not: measured with a smaller radius it would leave every wall standing, with a larger
// one it would pass through walls the tool cuts into.
bool BandImWerkzeugRadius(const drawing::TEntityListe& Kontur, const drawing::TEntityListe& Band,
                          drawing::Extended Radius);

} // namespace veltocam::toolpath
