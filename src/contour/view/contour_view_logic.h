#pragma once

// The rules of the contour window's drawing view that need no widget: the zoom ladder, fit and
// frame zoom, the zoom label, zooming about the pointer, the element information and position
// texts, the orbit cursor zones, the view options of both pictures, the 3D view presets and the
// automatic scrolling of a list into the panel.

#include "job/selection_parameters.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "drawing/view_zoom.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace veltocam::contour {

using drawing::Extended;

// Where the window stands, as far as the view needs it.
enum class TAnsichtSeite { DXF, CNC, Konvertierung, Selektion, Objekte };

// The language text of a number, with the German wording as the fallback.
using TSprachText = std::function<QString(int nummer, const QString& deutsch)>;
QString DeutscherText(int nummer, const QString& deutsch);

// ---- zoom ----
// Zoom modes of a picture: the last zoom command.
enum TZoomModus : int { ZoomOpti = 1, Zoom100 = 2, ZoomRaus = 3, ZoomRein = 4, ZoomSelekt = 5 };
using drawing::MinZoom;

// One step of the ladder from the current zoom (percent).
Extended ZoomSchrittRein(Extended zoom);
// One step out, never below 2 %.
Extended ZoomSchrittRaus(Extended zoom);

// Fit, zoom about a point and the frame zoom are the rules every pane shares (drawing/view_zoom.h).
using drawing::FensterZoom;
using drawing::RahmenSichtbar;
using drawing::RahmenZoom;
using drawing::ZentrumUmPunkt;

// The selection fit of a list: centre and zoom; empty (the caller beeps) for an empty list or a
// box without extent.
struct TZoomZiel {
    Extended MitteX = 0, MitteY = 0, Zoom = 100;
};
std::optional<TZoomZiel> SelektionsZoom(const drawing::TEntityListe& liste, int W, int H, int rand,
                                        Extended mmProPixel);

// "DXF Zoom 100.00 %" (431) or "CNC Zoom ..." (432).
QString ZoomLabelText(bool cnc, Extended zoom, const TSprachText& text = DeutscherText);

// ---- cursor ----
// Panel cursors of the view (values of the program's cursor numbers).
enum TAnsichtCursor : int {
    CursorKreuz = -3, CursorPfeilHoch = -10, CursorZiehen = -12, CursorHand = -21, CursorVerschieben = -22,
    CursorWestOst = -9, CursorNordSued = -7, CursorOrbit = 6, CursorDrehen = 7
};
// The orbit cursor for a pixel of a panel of W x H.
int OrbitCursor(int x, int y, int W, int H);
bool IstOrbitCursor(int cursor);

// ---- texts ----
// Signs of the axes whose "Achse Negativ" box is ticked.
struct TAchsenNegativ {
    bool X = false, Y = false, Z = false;
};
// The mark-up information text of an element: mode 1 the drawing, 2 the CNC picture (the axis
// signs apply only there).
QString ElementInfoText(int modus, const drawing::TIntDxfEntity& e, Extended offX, Extended offY, Extended offZ,
                        const TAchsenNegativ& achsen = {}, const TSprachText& text = DeutscherText);
// The same content as plain text (status line): no mark-up, no tool diameter, no machining time.
QString ElementInfoKlartext(int modus, const drawing::TIntDxfEntity& e, Extended offX, Extended offY, Extended offZ,
                            const TAchsenNegativ& achsen = {}, const TSprachText& text = DeutscherText);
// A machining time of seconds as minutes:seconds,milliseconds ("nn:ss,zzz").
QString ZeitMinSekMs(Extended sekunden);
// The notice about fonts that cannot be shown: the substitute font and the missing-font lines.
QString SchriftFehltText(const QString& ersatz, const QString& zeilen, const TSprachText& text = DeutscherText);
// The position label's text for a pointer point (offsets and signs already applied).
QString PositionsText(Extended x, Extended y, Extended z);
// What the position label adds while no measuring was started.
QString MessHinweis(const TSprachText& text = DeutscherText);
// The measuring text from start to pointer (offsets and signs applied to both).
QString MessTextVon(Extended sx, Extended sy, Extended sz, Extended px, Extended py, Extended pz,
                    const TSprachText& text = DeutscherText);

// ---- view options ----
enum TAnsichtOption : int {
    OptAblaufLinien, OptAblaufPfeile, OptLinienGlaetten, OptAchsen, OptNullpunktKreuz, OptWerkstueck,
    OptLinienBoegenFarbig, OptWerkzeugBahn, OptWerkzeugBahnLinie, OptTaschenBahn, AnzahlAnsichtOptionen
};
using TAnsichtOptionen = std::array<bool, AnzahlAnsichtOptionen>;
TAnsichtOptionen StandardOptionenDXF();
TAnsichtOptionen StandardOptionenCNC();
// Copies a set into a drawing object (cnc: the CNC picture's rules for flow lines and colours).
void WendeOptionenAn(drawing::TDxf& z, const TAnsichtOptionen& o, bool cnc);

// ---- 3D view ----
struct TAnsichtPreset {
    const char* Caption;
    Extended X, Y, Z;
};
// "Draufsicht", "Links", "Unten", "Rechts", "Oben", "Untenansicht", "Links - Unten",
// "Rechts - Unten", "Rechts - Oben", "Links - Oben".
const std::array<TAnsichtPreset, 10>& AnsichtPresets();
inline constexpr int PresetDraufsicht = 0;
inline constexpr int PresetLinksUnten = 6;
// Applies a preset: a side view is first centred on the view frame, then the angles are set and
// the frame recomputed.
void WendePresetAn(drawing::TDxf& z, int preset);
// Turns the view about Z to 0, 90, 180 or 270 degrees.
void DreheAnsicht(drawing::TDxf& z, Extended grad);
// Angles 0, centre on the view frame, frame recomputed.
void Setze3DStandard(drawing::TDxf& z);

// ---- element search ----
// Distance of a drawing point from an element (its outline; a text counts at its insertion point).
Extended ElementAbstand(const drawing::TIntDxfEntity& e, Extended x, Extended y);
// The index of the nearest element within maxAbstand drawing units, -1 when none; elements on
// hidden layers (status 1) are skipped, and with nurAktive also deactivated elements and texts.
int NaechstesElement(const drawing::TDxf& z, Extended x, Extended y, Extended maxAbstand, bool nurAktive);
// The other display colour of a deactivated element (FarbeDeaktiviert is the usual one).
inline constexpr std::int32_t FarbeDeaktiviertAlt = 0x7F7F7F;
// The "Deakti" toggle of an element's display colour.
std::int32_t DeaktiviertUmschalten(std::int32_t anzeigeFarbe);

// ---- engraving items and object snapping ----
// The row of the first engraving item whose box holds the drawing point (strictly inside; a
// turned item is hit inside its turned box only), -1 none. Box values: [0] left, [1] top,
// [2] width, [3] height, [4] text height, [7] rotation in degrees.
int BeschriftungAmPunkt(const drawing::TBeschriftungsListe& liste, Extended x, Extended y);
// The snap point of an object tool over the highlighted element: a probe line from the new
// object's start (when it has points) to the pointer, else across the element through the
// pointer (radial for circles and arcs, at right angles to the start direction otherwise),
// r drawing units to each side. Returns how the point was found (0 intersection, 1 start,
// 2 end, 3 middle, -1 none: the pointer stays the snap point).
int ObjektFangPunkt(const drawing::TIntDxfEntity& hervorgehoben, bool hatStart, Extended startX, Extended startY,
                    Extended px, Extended py, Extended r, Extended& fx, Extended& fy);

// ---- pages ----
// What a page shows: the drawing (only once one is loaded), else the CNC picture on "CNC" and,
// without a drawing, on the pages of "Konvertierung"; "Bild aus Quelldaten neu erstellen"
// only with the CNC picture.
struct TSeitenBild {
    bool Zeichnung = false;
    bool CNCBild = false;
    bool NeuErstellen = false;
};
TSeitenBild SeitenBild(TAnsichtSeite seite, bool zeichnungGeladen);

// ---- automatic positioning ----
// Window pixel (Y from the top) of a drawing point.
using TProjektion = std::function<void(Extended wx, Extended wy, Extended wz, int& x, int& y)>;
// Scrolls the view so the list's box lies inside the panel with a 10-pixel margin; true when the
// view centre changed (the frame is then recomputed).
bool AutoPosNachListe(drawing::TDxf& z, const drawing::TEntityListe& liste, int W, int H, const TProjektion& projektion,
                      bool mitPosition, Extended x, Extended y);

} // namespace veltocam::contour
