#pragma once

// The printed part of a picture on the print set-up's page: which part of the document lies in
// the printable area (as percentages of the whole picture, for the four turns), the pixel size
// it is rendered at for each output quality, and where a background picture lies fitted and
// centred in a target. Millimetres and pixels in, numbers out.

#include "print/canvas/page_layout.h"
#include "print/canvas/picture_canvas.h"

namespace veltocam::print {

// The part of the document box D inside the printable area: the printed box and the source
// rectangle in percent of the picture (left, top, width, height). For 90, 180 and 270 degrees
// the percentages are measured along the page's axes and name the picture's turned edges.
struct TDruckAusschnitt {
    TMmBox Druck;
    double SchnittLinks = 0;
    double SchnittOben = 0;
    double SichtBreite = 100;
    double SichtHoehe = 100;
};
TDruckAusschnitt DruckAusschnitt(const TSeite& S, const TMmBox& D, int Winkel);

// The pixel size of the printed part of a picture and of the whole document at one resolution.
struct TDruckBildGroesse {
    int DruckBildBreite = 0;
    int DruckBildHoehe = 0;
    int DokBildBreite = 0;
    int DokBildHoehe = 0;
};
// The output qualities of "Ausgabequalität".
enum TAusgabeQualitaet : int { QualiAutomatisch = 0, QualiOriginal = 1, QualiBildschirm = 2, QualiDrucker = 3 };
// P is the printed part, D the document box (mm); BildBreite/Hoehe the picture's own pixels.
// Screen resolution applies to a preview on the screen whatever is chosen; "Automatisch" is the
// picture's own pixels on the printer and screen resolution in a file. Each pair is limited to
// 6000 pixels on its long side above 36 million pixels. False (sizes unchanged) for an empty box.
bool DruckBildGroesse(TDruckBildGroesse& G, const TMmBox& P, const TMmBox& D, int BildBreite, int BildHoehe,
                      int Qualitaet, bool Bildschirmvorschau, bool DirektAufDrucker, double BildschirmDpi,
                      double PixelProMMX, double PixelProMMY);


// A background picture BildBreite x BildHoehe fitted and centred into a target Breite x Hoehe:
// the rectangle in the coordinates of a bitmap that carries the turn (90 and 270 degrees give
// the crossed rectangle).
TBildRechteck HintergrundImDruck(int BildBreite, int BildHoehe, int Breite, int Hoehe, int Winkel);
// The same on the screen, into the visible part (X0, Y0, Breite x Hoehe) of a surface
// FlaecheBreite x FlaecheHoehe whose canvas carries the turn.
TBildRechteck HintergrundInVorschau(int BildBreite, int BildHoehe, int X0, int Y0, int Breite, int Hoehe,
                                    int FlaecheBreite, int FlaecheHoehe, int Winkel);

} // namespace veltocam::print
