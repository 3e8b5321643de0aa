#pragma once

// The arithmetic of the object editor's two edit panels: the values the arc panel (arcs and
// circles) and the line panel (lines, points, texts) show for an object, the recomputation of
// the object after one field was typed (keeping the start or end point where the panel's check
// boxes ask for it) and the panel buttons (mirror at the chord, swap the angles, turn by 90
// degrees). Field coordinates are relative to the general offset (OX, OY).

#include "drawing/records.h"

#include <functional>
#include <string>

namespace veltocam::contour {

using drawing::Extended;

// ---- arc panel ----

enum class TBogenFeld { Radius, SPX, SPY, EPX, EPY, MPX, MPY, MPI, MPJ, SW, EW, W, Typ };

struct TBogenWerte {
    Extended Radius = 0; // negative for an arc of more than 180 degrees
    Extended SPX = 0, SPY = 0, EPX = 0, EPY = 0; // start and end in the running direction
    Extended MPX = 0, MPY = 0;                   // centre
    Extended MPI = 0, MPJ = 0;                   // centre minus start point
    Extended SW = 0, EW = 0;                     // angles at the running start and end
    Extended W = 0;                              // counter-clockwise sweep, 360 for a circle
    int Typ = 0;                                 // Merkmal
};

TBogenWerte BogenWerte(const drawing::TIntDxfEntity& E, Extended OX, Extended OY);

struct TPanelOptionen {
    bool SPE = true;           // keep the start point
    bool EPE = true;           // keep the end point
    bool WertVonMaus = false;  // the angle fields were set from a mouse point
    Extended OX = 0, OY = 0;   // the general offset
};

// Recomputes the arc or circle E after Feld was typed; Werte holds the panel's fields as they
// stand. False when the panel should beep (a radius raised to the chord, a sweep refused).
bool BogenFeldAendern(drawing::TIntDxfEntity& E, TBogenFeld Feld, const TBogenWerte& Werte,
                      const TPanelOptionen& Optionen);

// After every arc change: a sweep of 0 becomes a full turn; full turns are circles, others arcs.
void BogenArtNachAenderung(drawing::TIntDxfEntity& E) noexcept;

// "Mittelpunkt Spiegeln": mirrors an arc at its chord (the start and end stay, the turning
// direction reverses). False for a circle, which is left alone.
bool BogenMittelpunktSpiegeln(drawing::TIntDxfEntity& E) noexcept;
// "Winkel Tauschen" of the arc panel: the arc becomes the rest of its circle. False for a circle.
bool BogenWinkelTauschen(drawing::TIntDxfEntity& E) noexcept;

// ---- line panel ----

enum class TGeradeFeld { SPX, SPY, EPX, EPY, L, SW, EW, Typ, Text, Schrift, Hoehe, Breitenfaktor };

struct TGeradeWerte {
    Extended SPX = 0, SPY = 0, EPX = 0, EPY = 0;
    Extended L = 0;
    Extended SW = 0, EW = 0;
    int Typ = 0; // item of the type list: Merkmal, for texts Merkmal - 1
    std::string Text;
    Extended Hoehe = 0, Breitenfaktor = 0;
};

TGeradeWerte GeradeWerte(const drawing::TIntDxfEntity& E, Extended OX, Extended OY);

// What a text change needs of the drawing: its width from the font (TDxf::TextBreite) and the
// style that uses a font (TDxf::StyleIndexNachSchrift with adding).
struct TTextDienste {
    std::function<Extended(drawing::TIntDxfEntity&)> TextBreite;
    std::function<std::int32_t(const std::string&)> StyleIndex;
};

// Recomputes the line, point or text E after Feld was typed (Schrift: the font's name). Only
// SPE of the options matters. Lengths of 0, heights and width factors of 0.1 or less change
// nothing.
void GeradeFeldAendern(drawing::TIntDxfEntity& E, TGeradeFeld Feld, const TGeradeWerte& Werte, const std::string& Schrift,
                       const TPanelOptionen& Optionen, const TTextDienste& Dienste);

// The text's length from its font after a change of text, height, width factor or style.
void TextLaengeNeu(drawing::TIntDxfEntity& E, const TTextDienste& Dienste);

// "Winkel Tauschen" of the line panel: a line runs the other way, a text turns by 180 degrees;
// a point stays where it is.
void GeradeWinkelTauschen(drawing::TIntDxfEntity& E) noexcept;
// Turns 90 degrees clockwise about the start point (UmStart) or the end point, length kept.
void GeradeDrehe90Rechts(drawing::TIntDxfEntity& E, bool UmStart) noexcept;

} // namespace veltocam::contour
