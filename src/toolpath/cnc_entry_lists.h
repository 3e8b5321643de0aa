#pragma once

// The CNC entry lists of a selection: one tool path per active tool of its level (roughing,
// finishing, deburring), each from the tool's diameter, its lead-in distances, the optional
// stair steps and the selection's offset for that tool, with lead-in and lead-out moves.

#include <memory>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/lead_moves.h"

namespace veltocam::toolpath {

// Offsets within this of zero count as none.
inline constexpr Extended KeinAufmass = 0.0001L;
// Shortest stair step, mm.
inline constexpr Extended MinStufenLaenge = 0.2L;

// The lead values of one tool (0 roughing, 1 finishing, 2 deburring) of diameter D: the
// distances with the plunge method and helix percent that apply to that tool, the lead arc
// sweep and the slant and descending flags.
TEinschwenkWerte BerechneEinschwenkWerte(const TKonturEinstellungen& Einstellungen, const drawing::TEbeneData& Ebene,
                                         const drawing::TSelectListData& Selektion, int Werkzeug, Extended D);

// Whether the list of that tool is built: the tool is active and named, and for roughing and
// finishing the level's infeed count of that tool is above 0.
bool EntryListCNCWirdGebaut(const drawing::TEbeneData& Ebene, int Werkzeug);

// The side on which an offset o of a selection of contour type Kontur lies: positive offsets
// away from the contour on the compensation side (G40 and G41 left, G42 right), negative ones
// on the other side.
std::uint8_t AufmassSeite(drawing::KonturType Kontur, Extended Aufmass);

// True when the stair steps are made for this selection ("Geraden und Bögen in Stufen" on, the
// free-contour panel hidden, not drilling).
bool StufenAktiv(const TKonturEinstellungen& Einstellungen, const drawing::TSelectListData& Selektion);

// The contour from which the paths of the selection are built: absent when it is the
// selection's own element list, else a stepped copy of it. The selection's elements are never
// replaced, so switching the steps off brings its contour back.
drawing::TEntityListePtr StufenKontur(const TKonturEinstellungen& Einstellungen,
                                      const drawing::TSelectListData& Selektion);

// Frees the selection's three entry lists and empties the slots.
void GebeSpeicherSelectListDxfEntryListCNCFrei(drawing::TSelectListData& Selektion);

// A new list with a copy of every element that is neither a lead-in nor a lead-out element;
// an empty list for an absent one.
drawing::TEntityListePtr KopiereDxfEntryListWzCNCnurSelect(const drawing::TEntityListe* Liste);

// Builds the entry list of one tool from the given contour (the selection's elements or their
// stepped copy) into the selection's slot of that tool.
void ErstelleEntryListCNCWerkzeug(const TWerkzeugbahnUmgebung& Umgebung, const drawing::TEbeneData& Ebene,
                                  drawing::TSelectListData& Selektion, int Werkzeug,
                                  const drawing::TEntityListe& Kontur);

// Frees the selection's three lists and builds those of the tools that cut. A failure ends
// the build of this selection (the lists already built stay) and is reported through the
// central error report; it never reaches the caller.
void ErstelleSelektionEntryListCNC(const TWerkzeugbahnUmgebung& Umgebung, const drawing::TEbeneData& Ebene,
                                   drawing::TSelectListData& Selektion);

} // namespace veltocam::toolpath
