#pragma once

// The drivers that run the per-selection operations over all selections of the current level
// (the level list index in Einstellungen.SpinButtonAktEbene; negative: none) or of every
// level, in the order of the selections and of the levels. Selections without an element list
// are passed over.

#include <optional>

#include "toolpath/engine_interfaces.h"
#include "toolpath/window_services.h"

namespace veltocam::toolpath {

// The deburring-diameter field of the level fields while the window stores them: the value the
// user is typing (when the field has the focus) and the field to show a derived diameter in.
struct TEntgratFelder {
    std::optional<double> EingegebenerDurchmesser; // the user is typing the deburring diameter
    bool TiefeEingabe = false;                     // the user is typing the deburring depth
    double* Anzeige = nullptr;                     // the diameter field; none: no field given
};

// Refreshes the level's tool radii from the tool table: roughing and finishing half the tool
// diameter, deburring half the deburring tool's diameter plus the deburring depth (0 for a tool
// that is not active), and the deburring diameter, held as half the diameter plus the deburring
// depth (twice the larger radius of roughing and finishing when one of them is active, else
// the typed or the stored diameter). True when a value changed.
bool SetzeEbenenDatenWerkzeugRadius(const TWerkzeugbahnUmgebung& Umgebung, drawing::TEbeneData& Ebene,
                                    const TEntgratFelder& Felder = {});

// Entry lists, silent diameter adjustment and tool bands of every selection of the current
// level; redraws when one was done.
void ErstelleSelektionEntryListCNCErneutAlleSelektionen(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster);

// The same for every level (tool radii refreshed first). VonSelNeuBerechnen: the caller is the
// button "Selektionen neu berechnen", which limits the rebuild to levels with an active tool
// in Fenster.GeaenderteWerkzeuge. The list is emptied in every case.
void ErstelleSelektionEntryListCNCErneutAlleEbenenAlleSelektionen(const TWerkzeugbahnUmgebung& Umgebung,
                                                                  TKonturFenster& Fenster, bool VonSelNeuBerechnen);

// Only the tool bands of every selection in every level; redraws when one was done.
void BerechneWerkzeugKonturParallelErneutAlleEbenenAlleSelektionen(const TWerkzeugbahnUmgebung& Umgebung,
                                                                   TKonturFenster& Fenster);

// The selection checks and the tool band of every selection of the current level.
void PruefeSelectListDataAufFehlerErneutAlleSelektionen(const TWerkzeugbahnUmgebung& Umgebung,
                                                        TKonturFenster& Fenster);

// Clears again every pocket of the current level (TascheBerechnet 1: plain, 2: with islands);
// redraws when a selection had a pocket list.
void BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(const TWerkzeugbahnUmgebung& Umgebung,
                                                              TKonturFenster& Fenster);

} // namespace veltocam::toolpath
