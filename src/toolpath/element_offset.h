#pragma once

// Per-element steps of the offset contour: the offset piece of a contour element, the corner
// arc about a contour corner, and the join of the offset of one element with that of its
// successor (sharp at the crossing, or through a corner arc). The state they share is that of
// the offset computation (offset_state.h); the joins at arcs are in offset_joins.h.

#include "toolpath/offset_state.h"
