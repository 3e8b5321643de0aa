#pragma once

// Two walks over a selection's element list as they were first written, kept only to compare the
// library's faster walks against them, result for result:
// - the removal of short elements erasing each element from the list the moment it removes it;
// - the chain order scanning every remaining element for each element it places, and taking each
//   placed element out of the list of remaining ones.
// Both cost time growing with the square of the list's length.

#include <cstdint>

#include "drawing/records.h"
#include "toolpath/engine_settings.h"

namespace veltocam::toolpath::testing {

void KonturZuKleineObjekteLoeschenEinzeln(const TKonturEinstellungen& Einstellungen, drawing::TEntityListe* Liste,
                                          std::uint8_t VerweisLoesen, int MindestAnzahl, drawing::Extended T,
                                          drawing::Extended Lmin);

void OptimiereSelektionEntryListAbsuchend(drawing::TSelectListData& Selektion);

} // namespace veltocam::toolpath::testing
