#pragma once

// The file preview's place in the contour window: the CNC filter it gets from the loading
// settings, the window's wheel handling it passes its wheel to, and the rules that hide it:
// reset before a load, another window active (the layer choice hides then too), the file
// browser switched off. The file browser's show/hide button ToolButtonBaum lives here too.

#include <string>

namespace veltocam::contour {

class TVELTOKontur;
struct TLadeVorgaben;

// The current variant's CNC file filter followed by the CNC extensions of all variants.
std::string VorschauCncFilter(const TLadeVorgaben& vorgaben);

// "Datei Explorer ein oder ausblenden": hides the shown file browser with its options panel
// and the preview, or shows the hidden one again.
void ToolButtonBaumClick(TVELTOKontur& fenster);

// Hides the window's preview, when it has one.
void VorschauVerbergen(TVELTOKontur& fenster);

// Called once when the window is built.
void VerbindeVorschau(TVELTOKontur& fenster);

} // namespace veltocam::contour
