#pragma once

// The view rules of the drilling window's picture pane without widgets: its zoom ladder (which
// keeps 100 % steps above 500 % and takes exactly the pending steps), zooming about the mouse,
// "Opti", the zoom window, the zoom and position texts, and the picture keys that the keyboard
// and the mouse wheel give.

#include <string>

#include "drawing/tdxf.h"
#include "drill/drill_settings.h"

namespace veltocam::drill {

// The last zoom action of a picture.
enum TBohrZoom : int { BohrZoomKeiner = 0, BohrZoomOpti = 1, BohrZoom100 = 2, BohrZoomRaus = 3, BohrZoomRein = 4 };

// One step of the ladder in (1 below 5 %, 5 below 50, 10 below 150, 25 below 300, 50 below 500,
// else 100) and out (1 below 6 %, then the same), out never below 2 %.
Extended BohrZoomSchrittRein(Extended Zoom);
Extended BohrZoomSchrittRaus(Extended Zoom);

// The zoom after a zoom-in (Rein) or zoom-out command with the pending key and wheel steps:
// one step, and while steps of the command's sign are pending, each is taken and counted off,
// so a pending count of n gives exactly n steps and none gives one. Steps of the other sign
// stay pending.
Extended BohrZoomMitSchritten(Extended Zoom, bool Rein, int& Schritte);

// Sets the zoom; with the mouse inside the pane (MausInnen) the drawing point under it
// (MausX, MausY) stays where it is, else the view centre stays.
void BohrZoomSetzen(drawing::TDxf& Z, Extended Zoom, bool MausInnen, Extended MausX, Extended MausY);

// "Opti": the view centre to the middle of the view frame, the zoom that fits the frame into a
// pane of Breite x Hoehe pixels less the picture's margin.
void BohrOptiZoomSetzen(drawing::TDxf& Z, int Breite, int Hoehe, Extended MmProPixel);

// The end of a zoom window drawn into the picture's rubber band: the new zoom is the old zoom
// times the pane's width in drawing units over the window's width; at 2 % or more the view
// centre becomes the window's middle and the zoom is set (true), else nothing changes.
bool BohrZoomFenster(drawing::TDxf& Z, int PaneBreite);

// "DXF Zoom 100.00 %": the text (174 or 175) and the zoom written with width 3, 2 decimals.
std::string BohrZoomText(const std::string& Text, Extended Zoom);
// "X= " + X + " mm  Y= " + Y + " mm" (width 7, 2 decimals) followed by the mark's text.
std::string BohrPositionsText(Extended X, Extended Y, const std::string& Marke);

// The keys that move and zoom the picture.
enum class TBildTaste { Keine, Hoch, Runter, Links, Rechts, BildHoch, BildRunter, Pos1, Ende, ZoomRein, ZoomRaus };

// The wheel over the picture as a key: down = arrow down, with Shift arrow right, with Ctrl zoom
// out, with Alt End; up = arrow up, with Shift arrow left, with Ctrl zoom in, with Alt Home.
TBildTaste RadZuBildTaste(bool Runter, bool Shift, bool Ctrl, bool Alt);

// Moves the view of a pane of Breite x Hoehe pixels for a movement key: Page Up / Down by the
// height less 10 pixels, the arrows by a tenth of the height or width (turned with the drawing),
// Home to the top left and End to the bottom right corner of the view frame. The zoom keys do
// nothing here. The view frame is recomputed.
void BildTasteAnwenden(drawing::TDxf& Z, TBildTaste Taste, int Breite, int Hoehe);

} // namespace veltocam::drill
