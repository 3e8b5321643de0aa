#pragma once

// Intersections of lines, circles and arcs: plain geometry first, then on elements, where arcs
// restrict the candidates to their angle range. When only one point is valid both outputs hold
// it. Which point comes first is part of the contract (see each function). Nothing throws.

#include "drawing/records.h"

namespace veltocam::drawing {

// Line 1 from P1 to P2, line 2 from P3 to P4. True when the lines cross (and, for each flag,
// the crossing lies on that segment within 0.01). X, Y: the crossing; P2 for parallel lines.
bool SchnittGeradeGerade(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X3,
                         Extended Y3, Extended X4, Extended Y4, bool NurStrecke1,
                         bool NurStrecke2, Extended& X, Extended& Y) noexcept;
// Circle (R, XM, YM) with the line from P0 = (X0, Y0) towards (X, Y). Count 0..2; B is the
// point nearer P0, A the farther one.
int SchnittGeradeKreis(Extended R, Extended XM, Extended YM, Extended X, Extended Y, Extended X0,
                       Extended Y0, bool NurStrecke, Extended& XA, Extended& YA, Extended& XB,
                       Extended& YB) noexcept;
// Two circles. Count 0..2 (1 only for an exact touch or the same circle); B is the point
// nearer the reference point (XR, YR), A the farther one.
int SchnittKreisKreis(Extended R1, Extended X1, Extended Y1, Extended R2, Extended X2,
                      Extended Y2, Extended XR, Extended YR, Extended& XA, Extended& YA,
                      Extended& XB, Extended& YB) noexcept;
// True when circle 1 lies inside circle 2 with at least 0.001 to spare.
bool KreisInKreis(Extended R1, Extended X1, Extended Y1, Extended R2, Extended X2,
                  Extended Y2) noexcept;

// Bit set: bit 0 the nearer point is valid (output A), bit 1 the farther (output B). Points at
// an end of both elements (within TolA for E1, TolB for E2) are dropped; negative tolerances
// keep every point.
int SchnittEntityEntity(const TIntDxfEntity& E1, const TIntDxfEntity& E2, Extended TolA,
                        Extended TolB, Extended& XA, Extended& YA, Extended& XB,
                        Extended& YB) noexcept;
// Index of the first list element that E crosses, -1 when none (or no list).
int SchnittEntityListe(const TIntDxfEntity& E, const TEntityListe* Liste) noexcept;
// True when the circle (R, XM, YM) meets E; X, Y the intersection nearest E's start (AmStart)
// or end. X, Y stay untouched when false.
bool SchnittEntityKreis(const TIntDxfEntity& E, bool AmStart, Extended& X, Extended& Y,
                        Extended R, Extended XM, Extended YM) noexcept;

} // namespace veltocam::drawing
