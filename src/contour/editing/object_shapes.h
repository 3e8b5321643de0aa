#pragma once

// The shape tools of the object editor without widgets: where their new objects go, the lines
// that close the open ends of the marked objects, how two marked lines meet at a corner, and
// the proposed corner diameter.

#include "contour/editing/edit_history.h"
#include "drawing/records.h"

#include <cstdint>
#include <vector>

namespace veltocam::contour {

using drawing::Extended;

// Marks and colour of every object a shape tool adds.
inline constexpr std::int32_t FormNeuKennung = -99;
inline constexpr std::int32_t FormNeuFarbe = 0xFFFF00;

// N-gon and ellipse: after the first marked row, after the last row without marks, 0 in an
// empty table.
int FormEinfuegePosition(const std::vector<int>& Markiert, int Zeilen) noexcept;

// The proposed corner diameter: 1.1 times the diameter of the roughing tool when it is active
// (else of the finishing tool when that is active); 12 without an active tool or when its
// diameter is not above 0.
Extended EckenDurchmesserVorschlag(bool SchruppenAktiv, Extended SchruppenD, bool SchlichtenAktiv,
                                   Extended SchlichtenD) noexcept;

// What closing the open ends did: the rows of the new lines in the order they were made (each
// row valid when it was made) and the rows marked afterwards (ascending).
struct TSchliessenErgebnis {
    std::vector<int> NeueZeilen;
    std::vector<int> Markiert;
};

// Closes the open ends of the marked objects of Liste (Markiert ascending) with lines, each
// inserted directly after the object whose end it closes and marked: several circles or points
// are joined centre to centre in table order (the last back to the first), a single arc gets
// its chord, other objects get a line from a free end to the nearest free end of another
// marked object. Ends within 0.1 in X and Y count as joined.
TSchliessenErgebnis SchliesseOffeneEnden(drawing::TEntityListe& Liste, const std::vector<int>& Markiert);

// The corner two lines share: A's end at C's start, reversing A and/or C (their points
// exchanged) when they meet otherwise within 0.1. Winkel is the angle they enclose (180 for a
// straight joint), Seite 1 when the path turns left at the corner and 2 when it turns right.
// Without a shared point the lines stay as they are.
struct TEckenPaar {
    bool Gefunden = false;
    bool Behandeln = false; // a real corner: the enclosed angle is below 179
    Extended Winkel = 180;
    std::uint8_t Seite = 1;
};
TEckenPaar EckenPaarAusrichten(drawing::TIntDxfEntity& A, drawing::TIntDxfEntity& C) noexcept;

// The history entries of a corner run: the added corner elements (kind 5) and then the lines
// they changed (kind 1, undone together with the first), or nothing when the run made nothing.
// Hinzu and Geaendert are newest first.
void EckenLaufAufzeichnen(TVerlaufListen& Verlauf, const std::string& Text, std::vector<TVerlaufPaar> Hinzu,
                          std::vector<TVerlaufPaar> Geaendert, int HinzuIndex, int GeaendertIndex);

} // namespace veltocam::contour
