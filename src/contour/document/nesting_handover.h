#pragma once

// What the document does around a nesting run of the current level's selections: the zero
// point moved to a corner of the nested selections, and every selection rebuilt afterwards
// (CNC lists, checks, tool contours).

#include "contour/document/contour_document.h"

namespace veltocam::contour {

// The corner the zero point goes to after nesting (the nesting settings' choice): 1 upper
// left, 2 upper right, 3 lower left, 4 lower right of the box of the nested selections; any
// other choice, or no selection, leaves the zero point.
struct TNestingNullpunkt {
    TDokumentErgebnis Ergebnis;
    bool Gesetzt = false;
    double AltX = 0, AltY = 0; // the offsets before
    double NeuX = 0, NeuY = 0; // the offsets now
};

// Sets the offsets of the settings record to the corner and the drawing's zero point to the
// record's offsets.
TNestingNullpunkt NestingNullpunktSetzen(TKonturDokument& Dokument, const drawing::TSelektionsListe& Selektionen,
                                         int Wahl);

// Rebuilds every selection of every level after their elements moved: CNC lists, their
// checks and the tool contours, with the engine settings of now.
TDokumentErgebnis SelektionenErneuern(TKonturDokument& Dokument);

} // namespace veltocam::contour
