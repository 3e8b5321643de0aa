#pragma once

// The layer choice of the contour window kept in step with the pictures: refilled after the
// CNC picture was built and after further objects were loaded, and following an element
// picked in the CNC picture. The dialog itself is made by the layer button (contour_window_print.h).

namespace veltocam::drawing {
struct TIntDxfEntity;
}

namespace veltocam::contour {

class TVELTOKontur;

// After the CNC picture was built: the list shows the current picture's layers and every layer
// is switched on again. Nothing while the window has no layer choice yet.
void EbenenAuswahlNachCNCBild(TVELTOKontur& fenster);
// After further objects were loaded into the drawing: the list shows the current picture's
// layers (the states stay).
void EbenenAuswahlNachLaden(TVELTOKontur& fenster);
// Whether the window's layer choice exists and is shown.
bool EbenenAuswahlSichtbar(const TVELTOKontur& fenster);
// An element of the CNC picture was picked: while the layer choice is shown its current row
// moves to the element's layer.
void EbenenAuswahlFolgt(TVELTOKontur& fenster, const drawing::TIntDxfEntity& element);

} // namespace veltocam::contour
