#pragma once

// Machining order of a selection's element list.

#include "drawing/records.h"

namespace veltocam::toolpath {

// Sets the entry point type of every element (2 on a closed "G41M"/"G42M" selection, else 1;
// points 0) and, for open chain-like selections ("Kontur", "Einzel", "Weiter", "Start/E.",
// "Rahme") that are not drilling, finds the chain start and strings the elements one after the
// other by their start points. Elements are never reversed, inserted or removed. The first
// element carries the negative chain mark. A selection without an element list is left alone.
void OptimiereSelektionEntryList(drawing::TSelectListData& Selektion);

} // namespace veltocam::toolpath
