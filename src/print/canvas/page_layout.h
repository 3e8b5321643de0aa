#pragma once

// The page of the print set-up without widgets: the printer's geometry in millimetres, the
// paper with its margins, the document box placed on it, the zoom that relates the box to the
// printable area, the sticky alignments, the header line's box, the margin drags on the page
// and the pixel size of the printed part of a picture. All lengths are millimetres measured
// from the page's left and top edges; the window applies the numbers to its report controls.

#include <string>

namespace veltocam::print {

// What the printer reports in device pixels, and what follows from it in millimetres.
struct TDruckerGeometrie {
    int PhysBreite = 0; // paper in device pixels
    int PhysHoehe = 0;
    double PixelProMMX = 1;
    double PixelProMMY = 1;
    double PapierBreite = 0; // whole millimetres
    double PapierHoehe = 0;
    double DruckrandX = 0; // unprintable margin per side
    double DruckrandY = 0;
};
// From the device values (physical size, resolution in dots per inch, printable size in pixels).
// A resolution of 0 counts as one pixel per millimetre.
TDruckerGeometrie DruckerGeometrie(int PhysBreite, int PhysHoehe, int DpiX, int DpiY, int HorzRes, int VertRes);
// The orientation of the printer differs from the page's: every pair changes sides.
void TauscheAchsen(TDruckerGeometrie& G);

// Pixels per millimetre of a resolution in dots per inch; 1 for 0.
double PixelProMm(double Dpi);

struct TSeite {
    double Width = 210; // paper
    double Length = 297;
    double LeftMargin = 10;
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;
    bool Quer = false;
    double DruckBreite() const { return Width - LeftMargin - RightMargin; } // PB
    double DruckHoehe() const { return Length - TopMargin - BottomMargin; } // PH
};

// A box on the page: the document or the header line.
struct TMmBox {
    double Links = 0;
    double Oben = 0;
    double Breite = 0;
    double Hoehe = 0;
};

// The header line: its box and rotation in tenths of a degree (0, 900, 1800, 2700, 3600).
struct TKopfBox {
    TMmBox Box;
    int Drehung = 0;
    bool Senkrecht() const { return Drehung == 900 || Drehung == 2700; }
};

enum class TDokArt { Text, Bild };

// The seven alignments that are re-applied after every change of page, margins or zoom.
struct TAusrichtungen {
    bool ZoomOptimal = false; // zoom 100 %
    bool XZentriert = false;
    bool YZentriert = false;
    bool LBuendig = false;
    bool RBuendig = false;
    bool OBuendig = false;
    bool UBuendig = false;
};

// Proportions width / height of the zoom rules. With AusBox the box keeps its shape; otherwise
// a text takes the printable area's shape and a picture its own pixel shape. 1 when it cannot
// be computed or is 0.
double BerechneRatio(TDokArt Art, bool AusBox, const TSeite& S, const TMmBox& Dok, int BildBreite, int BildHoehe);

// True when the zoom refers to the printable height: the box scaled to that height fits across.
bool ZoomBezogenAufHoehe(const TSeite& S, double Ratio);

// The box's size at the zoom z (percent of the printable area); position unchanged. A text at
// exactly 100 fills the printable area.
void SetzeZoom(TDokArt Art, const TSeite& S, TMmBox& Dok, double Zoom, double Ratio);

// The zoom the box shows, by its width or its height; false when it cannot be computed.
bool ZoomNachBox(const TSeite& S, const TMmBox& Dok, double Ratio, bool NachBreite, double& Zoom);

// The zoom steps of "+" and "-".
double ZoomPlus(double Zoom);
double ZoomMinus(double Zoom);

// A number as the edits and the zoom box show it: two decimals, "." as separator.
std::string ZahlText2(double Wert);
// The zoom box's text as a number; Ersatz when it is not one.
double ZoomAusText(const std::string& Text, double Ersatz);

// The alignments within the printable area; each sets its sticky flag and clears its rivals.
void ZentriereX(const TSeite& S, TMmBox& Dok, TAusrichtungen& A);
void ZentriereY(const TSeite& S, TMmBox& Dok, TAusrichtungen& A);
void Linksbuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A);
void Rechtsbuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A);
void ObenBuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A);
void UntenBuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A);

// Re-applies the set alignments in their fixed order; "zoom 100 %" also sets Zoom to 100.
// An alignment clears its rivals as it goes, as the buttons do.
void WendeAusrichtungenAn(TDokArt Art, const TSeite& S, TMmBox& Dok, TAusrichtungen& A, double& Zoom, double Ratio);

// Portrait <-> landscape: the paper's sides and the margins change places (left <-> top,
// right <-> bottom).
void TauscheAusrichtung(TSeite& S);

// The header line follows a change of the page: in the half of the page nearer the moved edge
// it moves by that edge's change, never past the paper.
void VerschiebeKopf(TKopfBox& K, const TSeite& S, double dBottom, double dTop, double dRight, double dLeft);
// The header line one font line thick (ZeilenMm) and reaching the right (or bottom) margin; a
// header that would be 10 mm or shorter starts at the left (or top) margin.
void PasseKopfAn(TKopfBox& K, const TSeite& S, double ZeilenMm);

// A margin typed into its edit. For a text the box keeps its far edge (it grows or shrinks by
// the change and, for left and top, moves with the margin); the header follows.
enum class TRand { Links, Rechts, Oben, Unten };
void SetzeRand(TDokArt Art, TSeite& S, TMmBox& Dok, TKopfBox& K, TRand Rand, double Wert);

// "Alle Ränder erhöhen/erniedrigen": every margin one millimetre up or down, never below 0 and
// never beyond a printable size of 1 mm (a margin that would pass it becomes 0). A text box
// then starts at the left and top margins.
void RaenderSchritt(TDokArt Art, TSeite& S, TMmBox& Dok, TKopfBox& K, bool Hoch);

// "Minimale Ränder": every margin at the printer's unprintable margin.
void MinimaleRaender(TDokArt Art, TSeite& S, TMmBox& Dok, TKopfBox& K, double DruckrandX, double DruckrandY);

// A new printer: margins below its unprintable margins are raised; margins that together reach
// the paper's size become the unprintable margins.
void RaenderFuerDrucker(TSeite& S, double DruckrandX, double DruckrandY);

// One drag step on the page by f, g millimetres (previous point minus new point, so moving
// right or down gives negative values). What is gripped: 1 right, 2 left, 3 bottom, 4 top edge
// of the printable area, 5..8 its corners (bottom-right, top-left, top-right, bottom-left),
// 9 the printable area as a whole, 10 the header line. No margin drops below 0.
void ZieheAufSeite(TSeite& S, TKopfBox& K, int ZiehArt, double F, double G, double ZeilenMm);

// "1:1" for a drawing: the box takes the drawing's real size (drawing units are millimetres),
// crossed for 90 and 270 degrees, in single precision.
TMmBox EinsZuEins(TMmBox Dok, double AusdehnungX, double AusdehnungY, int Winkel);

// The document turned by 90 degrees (Shift: the other way): the angle, the picture's own size
// and the box's width and height change.
void DreheDokument(int& Winkel, int& BildBreite, int& BildHoehe, TMmBox& Dok, bool Links);

// The page size edits can be typed in only for a custom paper with "Benutzerdefiniertes Format"
// (the last entry of the paper list) selected.
inline bool SeitengroesseEditierbar(bool Benutzerdefiniert, bool LetzterEintrag)
{
    return Benutzerdefiniert && LetzterEintrag;
}

// One entry of the paper list: name, TAB, " ", width "x" height "mm" (from tenths of a
// millimetre, rounded to whole millimetres; left out without a size), TAB, "    Nr.", number.
std::string PapierEintrag(const std::string& Name, int Nummer, bool MitGroesse, int BreiteZehntelMm,
                          int HoeheZehntelMm);

// The orientation a page wants ("&Hoch", "&Quer", "&Auto"): true for portrait. "Auto" is always
// portrait for a text and portrait for a picture higher than wide.
enum class TLage { Hoch, Quer, Auto };
bool GetAutoPapierformat(TDokArt Art, TLage Lage, int BildBreite, int BildHoehe);

// The values the page's edits show in red: for a text the box reaching into the unprintable
// margin; always a paper larger than the printer's and a margin below the unprintable one.
struct TWarnungen {
    bool Links = false;
    bool Oben = false;
    bool Breite = false;
    bool Hoehe = false;
    bool PapierBreite = false;
    bool PapierHoehe = false;
    bool RandLinks = false;
    bool RandRechts = false;
    bool RandOben = false;
    bool RandUnten = false;
};
TWarnungen Warnungen(TDokArt Art, const TSeite& S, const TMmBox& Dok, const TDruckerGeometrie& G);

// The scroll bars that move the box: from just outside the left (top) edge of the page to just
// outside its right (bottom) edge; the large step is a twentieth of the range.
struct TScrollLage {
    int MaxH = 200;
    int PosH = 0;
    int GrossH = 10;
    int MaxV = 200;
    int PosV = 0;
    int GrossV = 10;
};
TScrollLage ScrollLage(const TSeite& S, const TMmBox& Dok);
// A scroll bar moved: the box's left (top) edge from its position.
inline double LinksAusScroll(int Position, const TMmBox& Dok) { return Position - Dok.Breite; }
inline double ObenAusScroll(int Position, const TMmBox& Dok) { return Position - Dok.Hoehe; }

// The display zoom of the page in the window: the page's height (or width, when the window is
// relatively narrower than the page) fitted into the client area less 10 pixels across and
// 25 down, for a report control now AnzeigeBreite x AnzeigeHoehe pixels at AnzeigeZoom
// percent; at most 300.
int SeitenAnzeigeZoom(const TSeite& S, int ClientBreite, int ClientHoehe, int AnzeigeBreite, int AnzeigeHoehe,
                      int AnzeigeZoom);

} // namespace veltocam::print
