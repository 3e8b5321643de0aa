#pragma once

// Proximity tests: keep a new tool-path element at least the distance |d| away from every
// element of a reference contour. Each test scans the contour from the start index to its end
// and then from index 0, passing over three excluded indices, and either shortens the tested
// element in place so that it ends just before the first place where it comes too close, or
// reports that it is too close right from its start.
//
// Results: true = unusable from its start (Treffer names the contour element); false with
// Treffer -1 = clear, element unchanged; false with Treffer >= 0 = shortened, Treffer names the
// last contour element (in scan order) that shortened it.
//
// A raster built over the same contour (contour_index.h) restricts the scan to the elements
// near the tested element; the results are the same as without it.

#include <cstdint>

#include "drawing/records.h"
#include "toolpath/contour_index.h"

namespace veltocam::toolpath {

// A run of consecutive elements of a closed contour: Anzahl elements from index Von on, on from
// the first element past the last.
struct TKonturLauf {
    int Von = 0;
    int Anzahl = 0;
    bool Enthaelt(int K, int N) const
    {
        const int abstand = K >= Von ? K - Von : K - Von + N;
        return abstand >= 0 && abstand < Anzahl;
    }
};

// Tests a line, circle or arc by its own distance to the contour (the element is the path of
// the tool centre). Elements of other kinds: false, Treffer -1. Ohne, when given: a run of the
// contour passed over as well.
bool PruefeEndpunktZuNaheAnKontur(const drawing::TEntityListe* Kontur, int StartIndex, drawing::Extended d,
                                  int AusgeschlossenA, int AusgeschlossenB, int AusgeschlossenC,
                                  drawing::TIntDxfEntity& E, int& Treffer, const TKonturRaster* Raster = nullptr,
                                  const TKonturLauf* Ohne = nullptr);

// Tests a line by the band of width 2d a tool of radius d sweeps along it: neither flank may
// cross a contour element. Seite as for parallels (2 right, otherwise left). Not a line: true,
// Treffer untouched.
bool PruefeRechteckLinieZuNaheAnKontur(const drawing::TEntityListe* Kontur, std::uint8_t Seite, int StartIndex,
                                       drawing::Extended d, int AusgeschlossenA, int AusgeschlossenB,
                                       int AusgeschlossenC, drawing::TIntDxfEntity& E, int& Treffer,
                                       const TKonturRaster* Raster = nullptr);

// The point tests against one contour element (line; circle or arc) with tolerance t.
bool PruefePunktZuNaheAnGerade(const drawing::TIntDxfEntity& K, drawing::Extended X, drawing::Extended Y,
                               drawing::Extended t);
bool PruefePunktZuNaheAnBogen(const drawing::TIntDxfEntity& K, drawing::Extended X, drawing::Extended Y,
                              drawing::Extended t);

namespace detail {
// Number of probe steps: the quotient rounded to the nearest integer (halves to even), at most
// ten million; Ersatz when it is below 1 or cannot be computed.
long ProbenSchritte(drawing::Extended Quotient, long Ersatz);
} // namespace detail

} // namespace veltocam::toolpath
