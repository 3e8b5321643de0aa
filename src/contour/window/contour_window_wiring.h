#pragma once

// Connects the contour window's parts that meet through hooks: the print and picture-view
// hand-over and the layer choice with the drawing view, the file preview with the window.

namespace veltocam::contour {

class TVELTOKontur;

// Called once at the end of the window's construction.
void VerbindeFensterTeile(TVELTOKontur& fenster);

} // namespace veltocam::contour
