#pragma once

// Plane geometry on plain extended values: distances, direction angles, polar points, angle
// arithmetic on the 0..360 degree circle, arc sweeps and point-to-line relations.
// Angles are degrees, counter-clockwise from +X. Direction arguments take the target point
// first and the origin second. None of these functions throws; degenerate input gets a
// defined answer.

#include "drawing/records.h"

#include <cstdint>

namespace veltocam::drawing {

// The comparison tolerance of the geometry library.
inline constexpr Extended Toleranz = 1e-8L;

// Degrees and radians.
Extended GradZuBogenmass(Extended Grad) noexcept;
Extended BogenmassZuGrad(Extended Bogenmass) noexcept;

Extended Abstand(Extended X1, Extended Y1, Extended X2, Extended Y2) noexcept;
// Direction from (X0, Y0) to (X, Y), 0 <= result < 360; 0 for points closer than 0.0001.
Extended RichtungsWinkel(Extended X, Extended Y, Extended X0, Extended Y0) noexcept;
// The same with the distance D of the two points supplied by the caller.
Extended RichtungsWinkelMitAbstand(Extended X, Extended Y, Extended X0, Extended Y0,
                                   Extended D) noexcept;
// Cosine and sine of an angle in degrees; whole quarter turns give exact axis directions.
void RichtungGrad(Extended Winkel, Extended& Cos, Extended& Sin) noexcept;
void PolarPunkt(Extended Winkel, Extended Laenge, Extended X0, Extended Y0, Extended& X,
                Extended& Y) noexcept;
// The point at distance |A / sin B| from (X0, Y0) in the direction Richtung (hypotenuse of a
// right triangle from the leg A and the angle B opposite it). (X0, Y0) when sin B is 0.
void PolarPunktHypotenuse(Extended B, Extended Richtung, Extended A, Extended X0, Extended Y0,
                          Extended& X, Extended& Y) noexcept;

// W brought into 0..360 (360 stays 360); at most 99 whole turns, then 360 (above) or 0 (below).
Extended NormiereWinkel(Extended W) noexcept;
Extended WinkelDifferenz(Extended A, Extended B) noexcept;
Extended WinkelSumme(Extended A, Extended B) noexcept;
// S = Start, E = Ende raised by whole turns until E > S.
void OrdneBogenWinkel(Extended Start, Extended Ende, Extended& S, Extended& E) noexcept;
// Sweep of the counter-clockwise arc from Start to Ende, 0 < result <= 360.
Extended BogenOeffnungswinkel(Extended Start, Extended Ende) noexcept;
bool IstGrossBogen(Extended Start, Extended Ende) noexcept;
// True when W lies on the counter-clockwise arc from Start to Ende (Start = Ende: full circle).
bool WinkelImBogen(Extended W, Extended Start, Extended Ende) noexcept;
Extended BogenlaengeZuWinkel(Extended Radius, Extended Laenge) noexcept;

// Signed distance of P from the line through P1 and P2, positive on the left of P1->P2.
Extended AbstandPunktGerade(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended XP,
                            Extended YP) noexcept;
bool LotFusspunktInStrecke(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended XP,
                           Extended YP) noexcept;
// The foot of the perpendicular from P on P1P2 and the signed distance D; false (foot P1,
// D 0) when the foot does not lie on the segment.
bool LotFusspunkt(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended XP, Extended YP,
                  Extended& X, Extended& Y, Extended& D) noexcept;

bool WertGleich(Extended A, Extended B, Extended T) noexcept;
// Both coordinates within T (an axis-parallel square, not a circle).
bool PunktGleich(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended T) noexcept;
// 3 when P lies left of or on the line from P0 towards P1, else 1.
std::uint8_t SeiteVonPunkt(Extended XP, Extended YP, Extended X0, Extended Y0, Extended X1,
                           Extended Y1) noexcept;

} // namespace veltocam::drawing
