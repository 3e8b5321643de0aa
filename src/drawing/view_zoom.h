#pragma once

// View rules that every picture pane shares and that need no widget: the fit zoom of a box in a
// panel, zooming about a fixed point, the frame (rubber band) zoom and when a frame counts.

#include "drawing/tdxf.h"

#include <optional>

namespace veltocam::drawing {

// The smallest zoom (percent) a pane goes to.
inline constexpr Extended MinZoom = 2;

// The zoom at which a box of w x h drawing units fills a panel of W x H pixels less the margin on
// each side: the width decides when the box is at least as wide in ratio as the panel; 100 when
// it cannot be computed.
Extended FensterZoom(int W, int H, Extended w, Extended h, int rand, Extended mmProPixel);

// The view centre after a zoom from alterZoom to neuerZoom that keeps the drawing point P fixed.
void ZentrumUmPunkt(Extended& cx, Extended& cy, Extended px, Extended py, Extended alterZoom, Extended neuerZoom);

// The frame zoom: the frame's horizontal width fills the panel (panelBreiteMm: the panel width in
// drawing units at the current zoom). Empty when the frame has no width or the zoom would fall
// below 2 %.
std::optional<Extended> RahmenZoom(Extended zoom, Extended panelBreiteMm, Extended x1, Extended x2);

// A frame counts only after more than 20 screen pixels or 2 drawing units of horizontal drag.
bool RahmenSichtbar(Extended dxPixel, Extended dxMm);

} // namespace veltocam::drawing
