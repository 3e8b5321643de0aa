#pragma once

// Zero point from the element picked in the drawing view: the buttons "XY auf Objekt setzen",
// "X setzen" and "Y setzen" of the DXF page. Lines, arcs and texts ask which of their points
// to take; circles and points give their centre at once.

#include "drawing/records.h"

#include <optional>

namespace veltocam::contour {

class TVELTOKontur;

// The point of an element the zero point is put on.
enum class TNullpunktStelle { Start, Ende, Mitte };

// The question for an element kind: its language text and the default answer. Circles, points
// and other kinds ask nothing.
struct TNullpunktFrage {
    int TextNummer;
    const char* Text; // Windows-1252
    TNullpunktStelle Vorgabe;
};
std::optional<TNullpunktFrage> NullpunktFrageFuer(const drawing::TIntDxfEntity& E);

// The point itself: start and end in the element's direction of travel, the middle of a line or
// text, the centre of an arc; circles and points give P1 whatever the choice.
void NullpunktPunkt(const drawing::TIntDxfEntity& E, TNullpunktStelle Stelle, drawing::Extended& X,
                    drawing::Extended& Y);

// The buttons' handler: X and/or Y from the element at the view's AktObjektIndex, the
// "SELEKTION" entry added and chosen, the offsets in effect set and passed to the drawing.
void NullpunktVomObjekt(TVELTOKontur& Fenster, bool SetzeX, bool SetzeY);

// Adds SpeedButton6, SpeedButton13 and SpeedButton14 beside the zero-point choice and wires them.
void NullpunktKnoepfeEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour
