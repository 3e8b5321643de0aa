#pragma once

// The geometry of the picture surface ("PaintBox1") of the picture view: how a picture is fitted
// into the window, at which size it is rendered, the zoom steps, panning and resizing by the
// surface's edges, the zoom to a selection and the millimetre position under the pointer. Plain
// numbers in, plain numbers out; the window applies them to its widgets.

#include <string>

namespace veltocam::print {

struct TBildRechteck {
    int Links = 0;
    int Oben = 0;
    int Breite = 0;
    int Hoehe = 0;
    bool operator==(const TBildRechteck&) const = default;
};

// Round to the nearest whole number, a half to the even neighbour.
int RundeGerade(double Wert);

// "Optimal": the largest surface of the picture's proportions that fits the client area,
// centred in it. The side that is the longer one of the picture is searched pixel by pixel.
TBildRechteck EinpassenInClient(int BildBreite, int BildHoehe, int ClientBreite, int ClientHoehe);

// The size of the work bitmap ("StreckBild") for a surface, in the picture's own orientation
// (for 90 and 270 degrees width and height exchanged), reduced to 6000 pixels on the long side
// above 36 million pixels. A surface side of more than 100000 pixels is cut first (with the
// ratio taken before the cut); the cut surface is returned too.
struct TStreckGroesse {
    int FlaecheBreite = 0; // the surface after a cut
    int FlaecheHoehe = 0;
    bool FlaecheGekuerzt = false;
    int BildBreite = 0; // the work bitmap, picture orientation
    int BildHoehe = 0;
};
TStreckGroesse StreckBildGroesse(int FlaecheBreite, int FlaecheHoehe, int Winkel);

// One zoom step in or out from the zoom z in percent; a step out never goes below 2.
double ZoomSchrittRein(double Zoom);
double ZoomSchrittRaus(double Zoom);
// The zoom a surface shows: surface width / (picture width / 100); 0 without a picture width.
double ZoomNachBreite(int FlaechenBreite, int BildBreite);
// A zoom as the zoom box shows it: the shortest text ("130", "12.5").
std::string ZoomText(double Zoom);
// The surface of a zoom: round(z x width / 100) x round(z x height / 100).
void FlaecheBeiZoom(double Zoom, int BildBreite, int BildHoehe, int& Breite, int& Hoehe);

// "Zoom Auswahl": the zoom at which a selection of the surface fills the client width.
// Zero for a selection of zero width.
double ZoomNachAuswahl(int FlaechenBreite, int BildBreite, int AuswahlBreite, int ClientBreite);

// The turned angle: +90 clockwise, with Shift -90; always 0, 90, 180 or 270.
int DreheWinkel(int Winkel, bool Links);

// The visible part of the surface inside the client area, in surface coordinates.
TBildRechteck SichtbarerTeil(const TBildRechteck& Flaeche, int ClientBreite, int ClientHoehe);

// The largest client width and height of the scroll box (4 pixels of border, 16 of scroll bar
// when the other direction needs one).
int ClientBreiteMax(int BoxBreite, int BoxHoehe, int FlaechenHoehe);
int ClientHoeheMax(int BoxBreite, int BoxHoehe, int FlaechenBreite);

// The drag zones near the surface's left and top edges (10 pixels).
enum TZiehArt : int { ZiehKeine = 0, ZiehLinks = 2, ZiehOben = 4, ZiehEcke = 6 };
TZiehArt ZiehArtBei(int X, int Y);

// Panning one axis of a surface that needs no scroll bar: the surface follows the pointer and
// stops at the client area's borders; at a stop the grip point becomes the pointer so that the
// grabbed point stays under it.
void VerschiebeAchse(int& Anfang, int& Griff, int Zeiger, int Groesse, int ClientMax);

// One step of resizing by the left edge, the top edge or the corner, keeping the picture's
// proportions (Verhaeltnis = picture width / height). Zeiger and Griff are in surface
// coordinates. With a scroll bar in a direction the window places that side by its scroll
// position; the rule here moves it only without one. Griff changes where the rule says so.
void ZieheKante(TBildRechteck& Flaeche, TZiehArt Art, int ZeigerX, int ZeigerY, int& GriffX, int& GriffY,
                double Verhaeltnis, bool HorizontalScroll, bool VertikalScroll);

// Millimetres of the drawing under a surface point, at any zoom and angle.
struct TMmAbbildung {
    long double MinX = 0; // the drawing's extents in mm
    long double MaxY = 0;
    long double PixelProMm = 1; // of the picture at zoom 100
    int Rand = 0;               // margin in pixels at zoom 100
    int EigenBreite = 0;        // the picture's own size at zoom 100, unturned
    int EigenHoehe = 0;
};
struct TMmPunkt {
    long double X = 0;
    long double Y = 0;
};
TMmPunkt MmPosition(const TMmAbbildung& A, int FlaechenBreite, int FlaechenHoehe, int Winkel, double X, double Y);
// A length on the surface in mm (the same scale in both directions).
long double MmLaenge(const TMmAbbildung& A, int FlaechenBreite, int Winkel, double Pixel);

} // namespace veltocam::print
