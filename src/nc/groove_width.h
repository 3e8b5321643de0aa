#pragma once

// The width of the groove a ball-end engraving tool cuts at its infeed depth. The engraving
// items size their strokes with it and the NC reader draws engraving moves that wide.

#include "drawing/records.h"

namespace veltocam::nc {

using drawing::Extended;

// Groove width from the tool's infeed depth and diameter; the whole diameter from a depth of
// one diameter on, 0 with unusable values.
Extended BeschriftungsRillenBreite(Extended Zustelltiefe, Extended Durchmesser);

} // namespace veltocam::nc
