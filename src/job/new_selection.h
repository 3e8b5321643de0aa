#pragma once

// A new selection of a level as the "Selektion" page makes it: the parameters of the page and
// a running number of the job.

#include "drawing/records.h"

namespace veltocam::job {

class TKonturAuftrag;

// The page's parameters into the selection: cutting width, texts, contour offsets, lead-in,
// plunge, cycle, dwell, retract, helix and the G40 switch.
void SetzeSeitenParameter(drawing::TSelectListData& S, const TKonturAuftrag& Auftrag);

// A selection of the page's parameters with the next running number, appended to the level as
// its current selection.
drawing::TSelectListData& NeueSeitenSelektion(TKonturAuftrag& Auftrag, drawing::TEbeneData& Ebene);

} // namespace veltocam::job

namespace veltocam::contour {
using namespace veltocam::job;
} // namespace veltocam::contour
