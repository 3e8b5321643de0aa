#pragma once

// Pocket clearing: the area inside one closed selection is cleared contour-parallel. The
// selection's tool path is offset again and again by the step (tool diameter x cut width %)
// toward its machining side until nothing is left; every pass, joined to the next outer one by
// a straight link, goes into the selection's pocket list, innermost pass first, with a negative
// mark on the first element of every chain. Where a pass is too narrow for the next offset,
// the stretch behind the narrow place becomes a region of its own, cleared the same way.
// The variant with islands leaves the other selections of the level that lie in the pocket
// standing: every pass that runs into an island's zone goes around it.

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/window_services.h"

namespace veltocam::toolpath {

// Smallest and largest accepted cut width, percent of the tool diameter.
inline constexpr double MinSchnittbreite = 0.1;
inline constexpr double MaxSchnittbreite = 100.0;
// Language text of the message for a cut width above MaxSchnittbreite; a number of its own, since
// the window's other texts (650 is "Werkzeugkontur berechnen") keep theirs.
inline constexpr int TextSchnittbreiteZuGross = 900;

// Clears the pocket of the selection (index SelektionsIndex of level EbenenIndex); the result
// is the selection's TaschenListe and TascheBerechnet (1 once the input checks have passed).
void BerechneSelectArtKonturFreiParallel(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster,
                                         drawing::TSelectListData& Selektion, int EbenenIndex, int SelektionsIndex);

// The same leaving islands standing (TascheBerechnet 2). Interaktiv: called from the selection
// actions (the pocket is then moved in front of its islands).
void BerechneSelectArtKonturFreiParallelInsel(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster,
                                              drawing::TSelectListData& Selektion, int EbenenIndex,
                                              int SelektionsIndex, bool Interaktiv);

} // namespace veltocam::toolpath
