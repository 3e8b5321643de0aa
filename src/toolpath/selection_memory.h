#pragma once

// Freeing and copying selections and their element lists. A selection owns its element list,
// pocket list, tool bands and CNC lists; freeing it releases them all, deleting it from its
// level also clears the marks its elements left on the drawing elements they were taken from.

#include <cstdint>
#include <memory>

#include "drawing/records.h"

namespace veltocam::toolpath {

// Frees the pocket list and the three tool bands of the selection.
void GebeSpeicherSelectListDxfEntryListExFrei(drawing::TSelectListData& Selektion);

// Frees one selection with everything it owns; the caller has taken it out of its level.
void GebeSpeicherSelectListItemFrei(std::unique_ptr<drawing::TSelectListData> Selektion);

// With Zuruecksetzen, every drawing element one of the selection's elements points to loses
// its level reference and mark; then the selection is freed.
void LoescheSelectListData(std::unique_ptr<drawing::TSelectListData> Selektion, bool Zuruecksetzen);

// Frees every selection of the list (last to first) and empties it.
void GebeSpeicherSelectListFrei(drawing::TSelektionsListe& Liste);

// Ziel becomes a deep copy of Quelle (nothing happens for no source): a present target is
// deleted first (resetting the drawing marks with VerweiseLoeschen); the copy takes the
// running number from SelektionsZaehler, which is incremented; every copied element loses its
// drawing reference with VerweiseLoeschen and gets the absolute value of its mark with
// MarkenAbsolut.
void KopiereSelectListData(const drawing::TSelectListData* Quelle, std::unique_ptr<drawing::TSelectListData>& Ziel,
                           bool VerweiseLoeschen, bool MarkenAbsolut, std::int32_t& SelektionsZaehler);

// A new list with a copy of every element; an empty list for none.
drawing::TEntityListePtr KopiereDxfEntryList(const drawing::TEntityListe* Liste);
// Appends a copy of every source element to the target; nothing when either is absent.
void KopiereDxfEntryListVonNach(const drawing::TEntityListe* Quelle, drawing::TEntityListe* Ziel);

} // namespace veltocam::toolpath
