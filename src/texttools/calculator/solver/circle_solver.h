#pragma once

// "Kreis": one circle with a ring cut out of it and a segment cut off by a chord. The circle's
// radius r is the ring's outer radius; ri is the inner radius and ra the ring width r - ri; Ai
// is the inner circle's area and Aa the ring's area. alpha is the segment's centre angle, hi
// the distance from the centre to the chord and ha the segment's height (hi + ha = r).
#include "texttools/calculator/solver/geometry_fields.h"

namespace veltocam::calculator {

// Fields in the order of ZEditK1 to ZEditK17.
enum KreisFeld : int {
    KR, KD, KAlpha, KHi, KHa, KLB, KLKS, KRi, KRa, KUi, KUa, KAi, KAa, KA, KU, KASK, KASG,
    KreisFelder
};

class TKreis : public TGeometrieSeite {
public:
    TKreis() : TGeometrieSeite(KreisFelder) {}
    // The user typed wert (0 for an empty text) into the field: unmarks the other fields of its
    // group, refuses an entry that contradicts marked ones, and computes what it can.
    TLaufErgebnis Eingabe(int feld, double wert);
    // "Neu Ber.": the first marked field (r when none) taken as typed with its shown value.
    TLaufErgebnis NeuBerechnen();

private:
    void gruppeEntmarkieren(int sender);
    bool konflikt(int sender) const;
    void regeln();
};

} // namespace veltocam::calculator
