#pragma once

// Small value views of an element's traversal-ordered points, so that the engine can write
// point arithmetic without out-parameters. They only call the element geometry.

#include "drawing/records.h"

namespace veltocam::toolpath::detail {

using drawing::Extended;

struct TPunkt2 {
    Extended X = 0;
    Extended Y = 0;
};

TPunkt2 StartPunkt(const drawing::TIntDxfEntity& E);
TPunkt2 EndPunkt(const drawing::TIntDxfEntity& E);
TPunkt2 MittelPunkt(const drawing::TIntDxfEntity& E);
Extended WinkelStart(const drawing::TIntDxfEntity& E);
Extended WinkelEnde(const drawing::TIntDxfEntity& E);
Extended Distanz(const TPunkt2& A, const TPunkt2& B);
bool Gleich(const TPunkt2& A, const TPunkt2& B, Extended Toleranz);
// The point at distance Laenge from C in direction Winkel (degrees).
TPunkt2 Polar(const TPunkt2& C, Extended Winkel, Extended Laenge);
// Direction from Von to Nach.
Extended Richtung(const TPunkt2& Nach, const TPunkt2& Von);
TPunkt2 Mitte(const drawing::TIntDxfEntity& E); // centre P1 of a circle or arc
bool IstBogenOderKreis(const drawing::TIntDxfEntity& E);
// The number of steps of about Schritt that cover Laenge, at least 1 and at most Hoechstens (also
// where the quotient is no number): a piece of any length, a stray line of kilometres, costs no more
// steps than that, and the count is bounded before it becomes an integer.
long SchrittZahl(Extended Laenge, Extended Schritt, long Hoechstens);

} // namespace veltocam::toolpath::detail
