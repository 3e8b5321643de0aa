#pragma once

// Mouse work on the print set-up's page without widgets: what the pointer grips on the page
// (the printable area's edges and corners, the area as a whole, the header line) and on the
// document surface laid over the document box, the surface's move and resize steps (keeping
// the proportions when asked), what a finished step clears, and the zoom to a rectangle drawn
// on a picture. Pixels of the page display in, pixels out; margins dragged on the page are
// ZieheAufSeite (page_layout.h).

#include "print/canvas/page_layout.h"
#include "print/canvas/picture_canvas.h"

namespace veltocam::print {

// The cursor a grip shows.
enum class TSeitenCursor { Standard, SizeWE, SizeNS, SizeNWSE, SizeNESW, SizeAll, Drag, HandPoint };

struct TGriff {
    int ZiehArt = 0; // 0 nothing (or the zoom rectangle), 1..8 edges and corners, 9 area, 10 header
    TSeitenCursor Cursor = TSeitenCursor::Standard;
};

// On the page: the report control at Bericht (page display coordinates), the printable area at
// Bereich relative to it, the header line's rectangle (page display coordinates) when visible.
// The zones reach 10 pixels outside the printable area's edges.
TGriff GriffAufSeite(int X, int Y, const TBildRechteck& Bericht, const TBildRechteck& Bereich, bool KopfSichtbar,
                     const TBildRechteck& Kopf);

// On the document surface (its own coordinates, Breite x Hoehe): 10 pixels at each edge,
// moving inside. For a picture the right button or Shift draws a zoom rectangle instead.
// Surfaces beyond 32767 pixels are not handled.
TGriff GriffAufFlaeche(int X, int Y, int Breite, int Hoehe, bool Bild, bool ZoomRechteckTaste);

// Moving the surface (grip point MausX, MausY in surface coordinates): it follows the pointer
// until only its edge touches the report control (ReportBreite x ReportHoehe); at that stop the
// grip point becomes the pointer. The position stickies are cleared.
void VerschiebeFlaeche(TBildRechteck& F, int& MausX, int& MausY, int X, int Y, int ReportBreite, int ReportHoehe,
                       TAusrichtungen& A);

// One resize step by the edge or corner ZiehArt (1..8) from the surface Start at the grip
// point MausX, MausY to the pointer X, Y; with Seitenverhaeltnis the ratio (width / height) is
// kept and the free side stays centred on (or anchored at) the start.
void ZieheFlaeche(TBildRechteck& F, const TBildRechteck& Start, int ZiehArt, int X, int Y, int MausX, int MausY,
                  bool Seitenverhaeltnis, double Ratio);
// What a finished resize step clears; true when the zoom is then taken from the box's width.
bool NachFlaechenZiehen(TAusrichtungen& A, int ZiehArt);

// "Zoom Auswahl" on the print set-up: the surface at which the rectangle Auswahl (surface
// coordinates) fills the report control's client width, centred in the report's client area.
// False when the scale cannot be computed (a selection of zero width, no picture width).
bool ZoomAufAuswahl(TBildRechteck& F, const TBildRechteck& Auswahl, int BildBreite, int BildHoehe,
                    int ReportClientBreite, int ReportClientHoehe, TAusrichtungen& A);

} // namespace veltocam::print
