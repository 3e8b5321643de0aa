#pragma once

// Lead moves a compensating control can follow. Under G41/G42 the control moves the tool centre
// one radius beside every programmed move and joins the moves where those offsets meet. A
// lead-in line that meets its lead-in arc at an angle leaves, on the inner side of a concave
// arc, offsets that never meet: the control refuses the program. The rule used here: the
// straight approach runs along the tangent of the lead arc (the offsets meet where the arc
// begins) and is longer than the tool radius; the lead arc stays only when its offset keeps a
// radius (a concave arc wider than the tool). Where the arc cannot be reached, or the tangent
// approach would start with the tool touching the contour, the lead is one straight line from
// the lead's own start to the contour. The lead-out is treated the same way in reverse.

#include <cstddef>
#include <vector>

#include "drawing/records.h"

namespace veltocam::toolpath {

struct TFuehrungsAnpassung {
    bool Geaendert = false;
    // No lead a compensating control can follow fits beside the contour (a hole not much wider
    // than the tool): the contour cannot be written with compensation.
    bool Unerreichbar = false;
};

// Changes the lead-in (Flags bit Einstieg) and lead-out (bit Ausstieg) elements of a
// compensated path in place; Radius is the tool radius. The tool must keep its radius from the
// contour from the plunge on, and the lead must bring it onto the contour's offset where the
// contour starts (ends), so that the whole wall is cut: where the drawn lead arc does not allow
// that, arcs of other radii and sweeps are tried; where none fits, the leads stay as they were and
// the result says so. A straight tangential lead (lines along the contour's tangent, the tool lowered
// beside the contour point) is kept; the result says when the tool would stand in the part there.
TFuehrungsAnpassung MacheFuehrungenErreichbar(drawing::TEntityListe& Liste, drawing::KonturType Kontur,
                                              drawing::Extended Radius);

// A lead made of an arc alone would switch compensation on or off on that arc, which controls
// refuse: a line is put before the lead-in arc (after the lead-out arc), so that
// MacheFuehrungenErreichbar can make it the tangent approach. Returns whether anything changed.
bool ErgaenzeBogenFuehrungen(drawing::TEntityListe& Liste, drawing::KonturType Kontur);

// A straight lead onto the contour ("Gerade") meets it at an angle: the control would bring the
// tool onto the contour's offset away from its start. Each lead made of one line gets a quarter arc
// before the contour (after it) that reaches it tangentially, with the line along the arc's tangent,
// so that MacheFuehrungenErreichbar can check it and search others. Returns whether anything changed.
bool ErgaenzeGeradeFuehrungen(drawing::TEntityListe& Liste, drawing::KonturType Kontur);

// A tool band written as the path itself ("als G40"): its lead moves where they run at depth
// (band elements Von to Bis; before and after them the tool runs above the part) and the first
// and last element of its contour part, which the lead moves are joined to, keep the tool its
// radius from the contour part of the tool's entry list Liste. False where they cut into the part.
bool BandFuehrungenFrei(const drawing::TEntityListe& Band, std::size_t Von, std::size_t Bis,
                        const drawing::TEntityListe& Liste, drawing::Extended Radius);

// The lines of the contour part that lie between two turns towards the tool (the bottom of a
// step or slot) and are shorter than the tool diameter: a compensating control cannot bring
// the tool into them. Indices into the list.
std::vector<int> EngeStellen(const drawing::TEntityListe& Liste, drawing::KonturType Kontur, drawing::Extended Radius);

// The concave arcs of the contour part (arcs turning towards the tool whose offset keeps a radius)
// that a compensating control cannot follow: where such an arc joins the element before or after it
// at a turn towards the tool, the control runs each offset up to their crossing; when the offsets
// of the neighbours do not cross the arc's offset, or cross it so that nothing of it is left (its
// end is reached before its start), the tool cannot come to the arc and the control refuses the
// program. Indices into the list.
std::vector<int> UnerreichbareBoegen(const drawing::TEntityListe& Liste, drawing::KonturType Kontur,
                                     drawing::Extended Radius);

// The lines of the contour part with an inner corner (a turn towards the tool) at one end only, the
// other end a turn away from the tool or a tangent joint (the first and last element, which meet a
// lead, are the lead checks' concern): a compensating control takes the line's offset up where it
// starts and runs it up to its crossing with the offset of the element beyond the inner corner.
// Where the line is so short against the tool (a step beside an outer corner) that the offsets do
// not cross on both of them, the tool cannot follow the line: the control refuses the program or
// cuts into the part. Indices into the list.
std::vector<int> UnerreichbareKanten(const drawing::TEntityListe& Liste, drawing::KonturType Kontur,
                                     drawing::Extended Radius);

} // namespace veltocam::toolpath
