#pragma once

// Selections from the objects inside a selection frame: filtering by kind and diameter and,
// for drilling, a machining order that starts at a corner or middle of their extents.

#include "drawing/records.h"

#include <vector>

namespace veltocam::contour {

using drawing::Extended;

struct TRahmenFilter {
    Extended KreisDurchmVon = 0;
    Extended KreisDurchmBis = 10000;
    Extended BogenDurchmVon = 0;
    Extended BogenDurchmBis = 10000;
    bool Kreise = true;
    bool Geraden = true;
    bool Boegen = true;
    bool Punkte = true;
    // 0 "Nicht Sortieren", 1 "Links oben", 2 "Rechts oben", 3 "Links unten", 4 "Rechts unten",
    // 5 "Mitte oben", 6 "Mitte unten", 7 "Mitte links", 8 "Mitte rechts", 9 "Zentrum".
    int Sortierung = 1;
};

struct TRahmenErgebnis {
    std::vector<drawing::TIntDxfEntity*> Auswahl; // the activated candidates, in order
    int Gefunden = 0;
    int Kreise = 0; // counts of the candidates by kind, whatever the filter says
    int Boegen = 0;
    int Geraden = 0;
    int Punkte = 0;
};

// Filters the candidates; with command type drilling the activated objects are ordered (and
// their chain marks set: the first one starts the chain).
TRahmenErgebnis BerechneRahmen(const std::vector<drawing::TIntDxfEntity*>& Kandidaten, const TRahmenFilter& F,
                               drawing::KonturType Befehlstyp);

// The position of an object used for ordering.
void GetAktPosNachKontur(const drawing::TIntDxfEntity& E, bool Ende, drawing::KonturType Befehlstyp, Extended& X,
                         Extended& Y) noexcept;

// Orders the objects from the start point of the sort index on, each next one the nearest to
// the end of the one before; distances within 0.2 are decided by the sort index's preference.
void SortiereDxfEntryListVonEckeAus(std::vector<drawing::TIntDxfEntity*>& Liste, bool Markieren, int Sortierung,
                                    drawing::KonturType Befehlstyp);

} // namespace veltocam::contour
