#pragma once

// The checks a machinist needs before cutting a selection, run after its entry lists are
// built: (1) the lead-in arc must fit into a concave arc or circle on which the contour starts
// (remedy: the tangential lead-in); (2) the tool must not touch the contour where the path
// begins and ends (warning only); (3) concave arcs and circles smaller than the tool plus the
// check offset (remedy: enlarge them in the entry lists; the answer is remembered in the
// selection's Option7).

#include <string>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath {

// Bits of TSelectListData::Option7: the user's answer to the tool-diameter check.
namespace option7 {
inline constexpr std::uint8_t Anpassen = 1;
inline constexpr std::uint8_t Ignorieren = 2;
} // namespace option7

// True when the arc or circle turns towards the tool: clockwise under G42, counter-clockwise
// under G41.
bool IstKonkav(const drawing::TIntDxfEntity& E, drawing::KonturType Kontur);

// True at the first element of the list that is neither a lead-in nor a lead-out element and
// that the circle meets; X, Y is the meeting point nearest that element's start.
bool PruefeKonturverletzungMitKreis(const drawing::TEntityListe* Liste, Extended MitteX, Extended MitteY,
                                    Extended Radius, Extended& X, Extended& Y);

// The check offset h of the tool-diameter check from ZEditBWPruefOffset; false when the check
// is switched off (-1 or below).
bool WerkzeugPruefOffset(const TKonturEinstellungen& Einstellungen, Extended& H);

// Enlarges every concave arc and circle (not the lead moves) whose radius is below Radius to
// Radius: arcs through their unchanged end points with the centre on the old side, circles (and
// arcs that make up a whole circle) about their centre. The half-circle end of a slot (an arc
// between two lines tangent to it that run opposite ways) grows about its centre and the slot's
// sides follow it. A closed contour entered in the middle of an arc starts and ends with the two
// halves of that arc: they are adjusted as the one arc, and the entry point between them moves onto
// the new arc with the lead moves. Returns the number of elements changed.
int PasseKonkaveBoegenAn(drawing::EntryListCNC& Liste, drawing::KonturType Kontur, Extended Radius);

// Check 3 for one tool's entry list (a step of PruefeSelectListDataAufRadius). Returns false
// when the user chose "Ignorieren" (the check ends).
bool PruefeRadiusUndFrageAnpassen(const TWerkzeugbahnUmgebung& Umgebung, const drawing::TEbeneData& Ebene,
                                  drawing::TSelectListData& Selektion, drawing::EntryListCNC& Liste,
                                  const std::string& Titel, Extended R, Extended H, int EbenenIndex,
                                  int SelektionsIndex);

// Check 3 (tool diameter). With NurAnpassen it only re-applies an adjustment the user chose
// before, silently. Indices count from 0 and are shown from 1.
void PruefeSelectListDataAufRadius(const TWerkzeugbahnUmgebung& Umgebung, const drawing::TEbeneData& Ebene,
                                   drawing::TSelectListData& Selektion, int EbenenIndex, int SelektionsIndex,
                                   bool NurAnpassen);

// Checks 1 and 2 for every tool of the level, then check 3.
void PruefeSelectListDataAufFehler(const TWerkzeugbahnUmgebung& Umgebung, const drawing::TEbeneData& Ebene,
                                   drawing::TSelectListData& Selektion, int EbenenIndex, int SelektionsIndex);

// A number as the check messages show it: two decimals, right-aligned in five characters.
std::string PruefZahl(Extended Wert);

} // namespace veltocam::toolpath
