#pragma once

// Lead-in and lead-out moves: writes the CNC entry list of one selection for one tool from its
// working contour. Radius-compensated contours (G41, G42) get a lead-in in front that brings
// the tool from outside onto the contour start and a lead-out behind it, shaped by the lead-in
// method; drilling selections get a full circle of the tool radius at every position.
// Pure function of the working list and the values of the tool; the working list is never
// changed.

#include <cstdint>
#include <memory>

#include "drawing/records.h"

namespace veltocam::toolpath {

using drawing::Extended;

// Lead-in methods (TSelectListData::Anfahren).
namespace einschwenk {
inline constexpr std::uint8_t GeradeBogen = 0;       // "Gerade + Bogen"
inline constexpr std::uint8_t Gerade = 1;            // "Gerade"
inline constexpr std::uint8_t GeradeBogenEng = 2;    // "Gerade + Bogen Eng"
inline constexpr std::uint8_t GeradeTangential = 3;  // "Gerade + Gerade - Tangential"
inline constexpr std::uint8_t NurBogen = 4;          // lead arc only
inline constexpr std::uint8_t AusNCProgramm = 5;     // taken over from an NC program: no list
} // namespace einschwenk

// The values worked out for one tool before its list is built.
struct TEinschwenkWerte {
    Extended R = 0;          // tool radius
    Extended A = 0;          // arc distance
    Extended X = 0;          // straight distance along the contour
    Extended Y = 0;          // straight distance across the contour
    Extended W = 90;         // sweep of the lead arcs, degrees
    bool Schraeg = false;    // slant selection ("Schräg")
    bool SchraegG40 = false; // slant selection with G40
    bool Absteigend = false; // the level's end depth is at or below its start depth
};

// CNC type of the lead arcs: methods 0 and 2: 6 for G42, else 8; method 4: 4 for G42, else 7;
// methods 1 and 3 (lines): 1; others 0.
drawing::CNCEntityType GetEinschwenkBogenTyp(std::uint8_t Verfahren, drawing::KonturType Kontur);
// Direction of the lead arcs: methods 0, 2, 4: 2 for G42, else 4; methods 1 and 3: 1 for G42,
// else 3; others 0.
std::uint8_t GetEinschwenkBogenRichtung(std::uint8_t Verfahren, drawing::KonturType Kontur);

// Shifts a line, circle or arc of a slant selection along itself by the tool radius (forward
// on a descending level, backward otherwise). Without the slant flag nothing happens.
void VerschiebeSchraegEntity(drawing::TIntDxfEntity& E, const TEinschwenkWerte& Werte);

// Builds the entry list in Ziel (created when absent) from the working list. A lead-in method
// above 4 adds nothing (the slot stays absent when it was). An empty working list changes
// nothing. With entry type 2 on the first element (G41M/G42M) the first element is split and
// entered in its middle.
void ErstelleEinAusschwenkEntryList(std::unique_ptr<drawing::EntryListCNC>& Ziel, drawing::KonturType Kontur,
                                    std::uint8_t Verfahren, const drawing::TEntityListe& Arbeitsliste,
                                    const TEinschwenkWerte& Werte);

// Turns every element of the list into a full circle of radius R (drilling): a line at its
// start point, a circle or arc about its centre, a point at its position; texts stay.
void MacheBohrKreise(drawing::EntryListCNC* Liste, Extended R);

} // namespace veltocam::toolpath
