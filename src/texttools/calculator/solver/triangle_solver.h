#pragma once

// "Beliebiges Dreieck": a general triangle from any three of its sides and angles. Side a lies
// opposite angle alpha, b opposite beta, c opposite gamma; angles in degrees.
#include "texttools/calculator/solver/geometry_fields.h"

namespace veltocam::calculator {

// Fields in the order of ZEditD1 to ZEditD19.
enum DreieckFeld : int {
    DA, DB, DC, DAlpha, DBeta, DGamma, // inputs
    DHa, DHb, DHc, DRi, DRu, DUmfang, DFlaeche, DSa, DSb, DSc, DWAlpha, DWBeta, DWGamma,
    DreieckFelder
};

class TDreieck : public TGeometrieSeite {
public:
    TDreieck() : TGeometrieSeite(DreieckFelder) {}
    // The user typed wert (0 for an empty text) into the input field feld: marks it, refuses a
    // fourth input or a third angle, and computes every unmarked field it can.
    TLaufErgebnis Eingabe(int feld, double wert);
    // "Neu Ber.": the first marked input (a when none) taken as typed with its shown value.
    TLaufErgebnis NeuBerechnen();

private:
    bool sinusSatz_ = false;
    void regeln();
};

} // namespace veltocam::calculator
