#pragma once

// Tidying an element list before paths are built from it: the closed test, closing gaps with
// lines, snapping joints together and dropping or merging elements that are too short. All
// work in place on the list they are given; the list is cyclic for every joint test.

#include <cstdint>

#include "drawing/records.h"
#include "toolpath/engine_settings.h"

namespace veltocam::toolpath {

// Two contour points meet when they agree within this in X and in Y; the picker joins ends within
// this distance, and so does the last check of "Start" when it closes drawn contours.
inline constexpr drawing::Extended KonturPunktToleranz = 0.1L;
// Joints up to this far apart are snapped together.
inline constexpr drawing::Extended KonturFangAbstand = 0.2L;

// True when the list has elements and every joint, the one from the last element to the first
// included, meets within 0.1. No list or an empty list gives false.
bool IstKonturGeschlossen(const drawing::TEntityListe* Liste);

// Closes every gap with a new line of the given CNC type. An empty list, or a list of one
// element that is not an arc, stays as it is.
void KonturSchliessen(drawing::TEntityListe* Liste, drawing::CNCEntityType Typ);

// Closes an open contour with one G40 line in front of it, or, when start and end already
// meet, moves the first element's start exactly onto the end of the last.
void KonturAmAnfangGeradeSchliessenG40(drawing::TEntityListe* Liste);

// Pulls the start of every successor exactly onto the end of its predecessor when the two are
// at most 0.2 apart (drilling positions are passed over).
void KonturStartEndePunkteGenauVerbinden(drawing::TEntityListe* Liste);

// Drops elements whose chord is shorter than Lmin and, with T >= 0 and the block optimisation
// (CheckBoxSOTI) on, merges arcs of one circle and nearly collinear lines. With
// VerweisLoesen set every element removed clears the link and mark of the drawing element it
// refers to. The list never drops below MindestAnzahl elements.
void KonturZuKleineObjekteLoeschen(const TKonturEinstellungen& Einstellungen, drawing::TEntityListe* Liste,
                                   std::uint8_t VerweisLoesen, int MindestAnzahl, drawing::Extended T,
                                   drawing::Extended Lmin);

} // namespace veltocam::toolpath
