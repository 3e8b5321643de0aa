#pragma once

// The layout switches of the contour window's tool bar beside "Explorer": the page area shown or
// hidden (ToolButtonKonvAusblenden, down while it is shown) and the two arrangements of pages
// and picture (ToolButtonHorz: pages above the picture; ToolButtonVert: pages left of it), of
// which exactly one is down and which follow the layout however it was set.

namespace veltocam::contour {

class TVELTOKontur;

// "Konverteransicht/Register ein oder ausblenden": hides the shown page area, or shows the
// hidden one with its kept share.
void ToolButtonKonvAusblendenClick(TVELTOKontur& Fenster);
// "Konverteransicht Horizontal anzeigen" / "Konverteransicht Vertikal anzeigen".
void ToolButtonHorzClick(TVELTOKontur& Fenster);
void ToolButtonVertClick(TVELTOKontur& Fenster);
// The two arrangement buttons after a change of the layout (reading the view settings, reset).
void LayoutKnoepfeSetzen(TVELTOKontur& Fenster);

// Puts the three buttons after "Explorer" on the tool bar; called once when the window is built.
void LayoutKnoepfeEinsetzen(TVELTOKontur& Fenster);

} // namespace veltocam::contour
