#pragma once

// Parts of the contour window's frame kept beside its own unit: the engraving grid StringGridB
// of the defaults page, the check of the line-break field when it is left, walking between the
// fields of the arc words with the arrow keys, and the visibility rules of the selection page's
// fields that the idle update applies.

#include "contour/project/view_settings.h"

class QWidget;

namespace veltocam::contour {

class TVELTOKontur;

// Builds the pieces above into the window (after the engraving page), its view settings and
// the settings menu PopupMenuE of the tool button "Einstellung".
void RahmenTeileEinsetzen(TVELTOKontur& fenster);
// The headers of StringGridB in the window's language; column 0 as wide as its header and 10
// pixels, column 1 304 pixels.
void VorgabenGitterKoepfeSetzen(TVELTOKontur& fenster);
// One pass of the idle update: the grid follows the engraving items, the selection page's
// fields follow the command type, the tool page's rebuild button follows the changed tools.
void RahmenLeerlauf(TVELTOKontur& fenster);

// An item of the settings menu chosen with the cursor mausX pixels right of the tool button's
// left edge: flips the item's switch on the check-mark column (true: the menu drops down
// again), else saves its group ("save all" after a question); the two plain switches flip.
bool EinstellungenMenuePunkt(TVELTOKontur& fenster, TAnsichtMenuePunkt punkt, int mausX);

// "Selektionen neu berechnen": the focus to the tool grid, then the selections of every level
// with a changed tool in use are rebuilt, and the list of changed tools is emptied.
void BitBtnSelNeuBerechnenClick(TVELTOKontur& fenster);

// What the selection page's fields depend on.
struct TSelektionsLage {
    bool Bohren = false;         // command type "G1" (drilling and cycles) is down
    bool G40 = false;            // command type "G40" is down
    int Zyklus = 0;              // item of the cycle box; 0 the internal drilling cycle
    bool HurcoHD3 = false;       // machine functions "Hurco HD3"
    bool ZyklusMitU = false;     // the chosen cycle writes a dwell time (U address)
    bool ZyklusMitD = false;     // the chosen cycle writes a depth per infeed (D address)
};
struct TSelektionsSichtbarkeit {
    bool Einfahrverfahren = true; // lead-in method
    bool Zyklus = false;          // cycle box
    bool Verweilzeit = false;     // dwell field
    bool Zustellung = true;       // infeed depth and count of the roughing and finishing tools
};
TSelektionsSichtbarkeit SelektionsSichtbarkeit(const TSelektionsLage& lage);

} // namespace veltocam::contour
