#pragma once

// Transforms of the marked objects of the object editor: turning, moving, mirroring and
// stretching the elements of the drawing's main list at given rows, the step ladders of the
// amount fields, the accumulated "Verändert" labels and the stretch rule. Every transform
// returns the elements as they were before, ready for one history entry.

#include "contour/editing/edit_history.h"
#include "drawing/records.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::contour {

using drawing::Extended;

// The fields that step through a ladder of values.
enum class TransformLeiter { DreheUm, VerschiebeXY, Raster };

// The next value of the field's ladder, down or up (Hoch). A value typed close to a step
// counts as that step; the turn and move ladders stop at their ends, the raster ladder wraps
// (down from 0 gives 100, up from 100 gives 0).
Extended LeiterSchritt(TransformLeiter Leiter, Extended Wert, bool Hoch) noexcept;

// The accumulated label value: Bisher plus Schritt, brought back by one turn when it passes
// +-360 (turns only).
Extended DrehungAufsummiert(Extended Bisher, Extended Schritt) noexcept;
// The number a "Verändert" label holds: its text without the unit of Einheitlaenge characters;
// 0 for "Verändert" itself.
Extended LabelWert(std::string_view Text, std::size_t Einheitlaenge) noexcept;
// A label number: at least 6 characters, 4 decimals, "." as decimal separator.
std::string LabelZahl(Extended Wert);

// The stretch rule: 0 changes nothing, below -99.9 % is refused, otherwise the factor
// p / 100 + 1 (100 doubles, -50 halves, -99.9 gives 0.001).
struct TDehnung {
    enum Ergebnis { Nichts, Unmoeglich, Dehnen } Art = Nichts;
    Extended Faktor = 1;
};
TDehnung DehnungAusProzent(Extended Prozent) noexcept;

// The centre the marked elements turn and mirror about: a single circle or arc turns about
// its own centre, anything else about the centre of the elements' common box.
void TransformMittelpunkt(const std::vector<const drawing::TIntDxfEntity*>& Elemente, Extended& X,
                          Extended& Y) noexcept;

struct TObjektTransform {
    enum Art { Drehen, Verschieben, Spiegeln, Dehnen } Art = Drehen;
    Extended Winkel = 0;        // Drehen: counter-clockwise, degrees
    Extended DX = 0, DY = 0;    // Verschieben
    bool InX = true;            // Spiegeln: X coordinates about the centre (else Y)
    Extended Faktor = 1;        // Dehnen, in X and Y about the elements' own box centre
};

// The rows of Zeilen that name an element of a list of Anzahl elements, ascending, each once.
std::vector<int> GueltigeZeilen(std::vector<int> Zeilen, std::size_t Anzahl);

// Transforms the elements of Liste at Zeilen (rows in table order; rows that name no element
// are left out) in place. VorAenderung is called for every element before it changes (the window cuts the
// selection links there). Returns one pair (copy as it was, index) per row, in the order of
// the rows.
std::vector<TVerlaufPaar> TransformiereZeilen(drawing::TEntityListe& Liste, const std::vector<int>& Zeilen,
                                              const TObjektTransform& T,
                                              const std::function<void(drawing::TIntDxfEntity*)>& VorAenderung);

} // namespace veltocam::contour
