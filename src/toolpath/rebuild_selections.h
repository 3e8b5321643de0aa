#pragma once

// The drivers that run the per-selection operations over all selections of the current level
// (the level list index in Einstellungen.SpinButtonAktEbene; negative: none) or of every
// level, in the order of the selections and of the levels. Selections without an element list
// are passed over.

#include "toolpath/engine_interfaces.h"
#include "toolpath/window_services.h"

namespace veltocam::toolpath {

// Refreshes the level's tool radii (half the tool-table diameter of each active roughing,
// finishing and deburring tool, else 0) and its diameter; true when a value changed.
bool SetzeEbenenDatenWerkzeugRadius(const TWerkzeugbahnUmgebung& Umgebung, drawing::TEbeneData& Ebene);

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
