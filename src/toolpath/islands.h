#pragma once

// Islands: a closed tool-path contour (a pocket's reference contour or one of its passes) is
// merged with the island contours it runs into. Both are cut at their crossings and linked
// (TIntDxfEntity::Verweis names the element with which a walk goes on after an element's end,
// Kennung is 1 while such a link is set), so that walking the links gives closed outlines
// that go around the islands. The islands arrive already offset to the line that the tool
// centre must not cross. Pieces of islands that the walk leaves are collected as remainders.

#include <cstdint>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/offset_contour.h"

namespace veltocam::toolpath {

// Whether (X, Y) lies on the machining side of the element: right of its traversal direction
// for Seite 2, left otherwise (points on a circle count as on the side). Distanz receives the
// distance from the element's line or circle; an absent element gives false and 0.
bool PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(std::uint8_t Seite,
                                                                       const drawing::TIntDxfEntity* Element,
                                                                       drawing::Extended X, drawing::Extended Y,
                                                                       drawing::Extended& Distanz);

// Result of a split and merge.
enum class TZerlegeErgebnis {
    Fertig,      // done (Gefunden tells whether the contour met an island)
    Abgebrochen, // the user stopped at the step counter: the contour is freed, the result empty
    Fehler,      // an unexpected failure was reported: the result is empty
};

// Splits the closed Kontur at its crossings with the islands and walks the merged outlines.
// Without a crossing the result is Kontur itself (links cleared). With crossings Kontur is
// consumed; the result is the first merged outline and every further outline is inserted at
// the front of ZerlegtListe. With MitInseln the islands are first merged with each other.
// Seite is the pocket's contour type. The result is never absent: a stop or a failure gives
// an empty list, and Ergebnis (when given) tells which.
drawing::TEntityListePtr PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(
    const TWerkzeugbahnUmgebung& Umgebung, drawing::TEntityListePtr Kontur, TEntityListenListe& ZerlegtListe,
    TEntityListenListe& Inseln, std::uint8_t Seite, bool MitInseln, bool& Gefunden,
    TZerlegeErgebnis* Ergebnis = nullptr);

// Collects the closed chains of linked island pieces left over by the walks. The pieces are
// taken out of the islands; islands that become empty are removed. A failure is reported and
// gives an empty list.
TEntityListenListe SucheResteInInselnList(const TWerkzeugbahnUmgebung& Umgebung, TEntityListenListe& Inseln);

} // namespace veltocam::toolpath
