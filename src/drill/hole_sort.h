#pragma once

// Ordering of the holes of a drilling run into rows: the drawing is split at X = offset; the
// left part is worked in rows from the top down, the right part in rows from the bottom up,
// each row in alternating direction (a meander). Works on the run's working copy only.

#include "drawing/records.h"

namespace veltocam::drill {

using drawing::Extended;

struct TBohrSortierung {
    Extended OffsetX = 0;       // the split line (ZEditOffsetX), mm
    double BohrToleranz = 0.6;  // d / 2 + 0.1 mm, held as a 64-bit real
    // d / 2 - 0.1 mm: a circle or arc with a smaller radius is a hole of a smaller drill.
    double BohrToleranzUnten = 0.4;
    bool Filter = true;         // circles and arcs outside the tolerances are no holes (d > 0.01)
    bool YToleranz = true;      // holes less than the tolerance apart in Y share a row
};

// The tolerances of the current drill diameter d (mm): radius d / 2 + 0.1 and d / 2 - 0.1;
// the filter is on above 0.01.
void SetzeBohrDurchmesser(TBohrSortierung& S, Extended Durchmesser);

// True for a circle or arc that the current drill does not make: larger than the drill plus
// its tolerance, or so much smaller that drilling it with this drill would ruin it (such a
// hole is drilled in the run of its own diameter). Points are always holes.
bool IstKeineBohrung(const drawing::TIntDxfEntity& E, const TBohrSortierung& S);

// The two comparisons of the sorts: -1 when a belongs after b, 0 to keep the two as they are
// (never a positive value). Elements that are no holes, and holes already marked (Kennung not
// 0 before the rows are numbered), keep their places.
// Rows: the left side (X up to the offset) from the top down, the right side from the bottom
// up, the left side first.
int VergleicheBohrungZeile(const drawing::TIntDxfEntity& A, const drawing::TIntDxfEntity& B, const TBohrSortierung& S);
// Within a row (the same side and the same row number above 0): odd rows with X rising, even
// rows with X falling.
int VergleicheBohrungInZeile(const drawing::TIntDxfEntity& A, const drawing::TIntDxfEntity& B,
                             const TBohrSortierung& S);

// Shell sorts of the list in place with VergleicheBohrungZeile and VergleicheBohrungInZeile.
void SortiereBohrungenNachZeilen(drawing::TEntityListe& Liste, const TBohrSortierung& S);
void SortiereBohrungenInZeilen(drawing::TEntityListe& Liste, const TBohrSortierung& S);

// Rounds the holes to 1/1000 mm, sorts them into rows, numbers the rows and sorts within the
// rows; leaves the row number of each hole in Kennung (0: no row). Only the holes move, among
// the places that holes held: lines, texts and circles that are no holes of the drill keep their places. A
// drawing of one or two holes keeps its order.
void SortiereBohrungen(drawing::TEntityListe& Liste, const TBohrSortierung& S);

} // namespace veltocam::drill
