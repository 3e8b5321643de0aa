#pragma once

// The joins of the offset contour in which a circle or an arc takes part: line followed by
// arc, arc followed by line, two arcs. Declared in offset_state.h with the other joins.

#include "toolpath/offset_state.h"
