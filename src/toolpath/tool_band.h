#pragma once

// The tool band: for every active tool of a selection's level the path of the tool centre as
// the machine will move it (the contour offset by the tool radius for G41 and G42, the contour
// itself for G40, points for drilling), with the lead moves in tool-centre form, and the
// heights of every element relative to the working depth (Z2 at the start of the element's
// P1 end, Z3 at its P2 end). Shown over the drawing; the entry lists and the selection's
// contour are never changed.

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath {

// Flag of the band elements that stand for a contour part on which the tool fits nowhere (its
// offset vanished): they are the contour itself, not a path the tool can follow.
inline constexpr std::uint8_t BandOhneVersatz = 8;

// The five heights of one tool's band, relative to the working depth.
struct TBandHoehen {
    Extended H = 0; // safe height
    Extended A = 0; // lead-in height (slant selections)
    Extended B = 0; // lead-out height (slant selections)
    Extended S = 0; // contour start height
    Extended E = 0; // contour end height
};

// The heights of tool slot Werkzeug (0 roughing, 1 finishing, 2 deburring).
TBandHoehen BerechneBandHoehen(const drawing::TEbeneData& Ebene, const drawing::TSelectListData& Selektion,
                               int Werkzeug, Extended Plattenstaerke, Extended SichererZOffset);

// The band of one tool of diameter D from its entry list (or, without one, from the
// selection's own elements). Absent when the tool has no band (the offset of the contour gave
// no list at all, e.g. for D = 0 under G41/G42).
drawing::TEntityListePtr ErstelleWerkzeugBand(const TWerkzeugbahnUmgebung& Umgebung,
                                              const drawing::TSelectListData& Selektion,
                                              const drawing::TEbeneData& Ebene, int Werkzeug, Extended D,
                                              const TBandHoehen& Hoehen);

// Frees the selection's three bands and builds the band of every active, named tool of the
// level (roughing, finishing, deburring). A selection without elements keeps no band. A
// failure is reported through the central error report; the bands already built stay.
void BerechneWerkzeugKonturParallel(const TWerkzeugbahnUmgebung& Umgebung, drawing::TSelectListData& Selektion,
                                    const drawing::TEbeneData& Ebene, Extended Plattenstaerke);

} // namespace veltocam::toolpath
