#pragma once

// The part copies of a nesting preview, made from the level's selections by the wanted counts.

#include "drawing/records.h"

#include <cstdint>
#include <vector>

namespace veltocam::contour {

// For every row r, Soll[r] copies of selection r (rows beyond the selections make none): each
// a copy of the selection's values with the next running number, a deep copy of its elements
// without their drawing links, NestingZeile r + 1, and for G41/G42 a copy of the first existing
// tool band (roughing, finishing, deburring) when that band is larger than the contour.
void ErzeugeNestingKopien(const drawing::TSelektionsListe& Selektionen, const std::vector<int>& Soll,
                          std::int32_t& SelektionsZaehler, drawing::TSelektionsListe& Kopien);

// What is nested of a copy: its first tool band when present, else its contour; may be absent.
const drawing::TEntityListe* NestingUmriss(const drawing::TSelectListData& Kopie);
drawing::TEntityListe* NestingUmriss(drawing::TSelectListData& Kopie);

} // namespace veltocam::contour
