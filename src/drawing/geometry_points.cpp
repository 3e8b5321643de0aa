/*
 * Plane geometry in degrees: directions, distances, arc sweeps, perpendicular feet and tolerance
 * comparisons. RichtungsWinkel gives the direction from its second point to its first,
 * counter-clockwise from the positive X axis with Y upwards, and RichtungGrad turns an angle back
 * into cosine and sine for the polar functions. OrdneBogenWinkel unrolls arcs that cross zero for
 * the arc queries. The functions share no state, and several answer degenerate input with a
 * fallback value.
 */
#include "drawing/geometry_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltocam::drawing {

namespace detail {
inline constexpr int MaxUmdrehungen = 99;

// Rounding can push a ratio just past 1, where asin and acos give NaN; NaN itself becomes 0.
Extended Begrenze(Extended v) noexcept
{
    if (std::isnan(v))
        return 0;
    return std::clamp(v, Extended(-1), Extended(1));
}
} // namespace detail

Extended GradZuBogenmass(Extended Grad) noexcept
{
    return Grad * std::numbers::pi_v<Extended> / 180;
}

Extended BogenmassZuGrad(Extended Bogenmass) noexcept
{
    return Bogenmass * 180 / std::numbers::pi_v<Extended>;
}

Extended Abstand(Extended X1, Extended Y1, Extended X2, Extended Y2) noexcept
{
    return std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
}

Extended RichtungsWinkel(Extended X, Extended Y, Extended X0, Extended Y0) noexcept
{
    return RichtungsWinkelMitAbstand(X, Y, X0, Y0, Abstand(X, Y, X0, Y0));
}

// D must be the distance between the two points. The angle is found in the first quadrant and then
// mirrored: for (-3, -4) seen from (0, 0) with D = 5, acos(0.6) = 53.13 becomes 126.87 on the left
// and 233.13 below.
Extended RichtungsWinkelMitAbstand(Extended X, Extended Y, Extended X0, Extended Y0,
                                   Extended D) noexcept
{
    if (!(std::abs(D) > 0.0001L))
        return 0;
    const Extended dx = std::abs(X - X0);
    const Extended dy = std::abs(Y - Y0);
    // The shorter leg is used because asin and acos lose precision as the ratio nears 1.
    const bool steil = dy > dx;
    Extended a = steil ? BogenmassZuGrad(std::acos(detail::Begrenze(dx / D)))
                       : BogenmassZuGrad(std::asin(detail::Begrenze(dy / D)));
    if (X0 > X)
        a = 180 - a;
    if (Y0 > Y)
        a = 360 - a;
    if (!steil) {
        if (a > 360)
            a = 360;
        if (a < 0)
            a = 0;
        // A direction just below the positive X axis comes out near 360 and is reported as 0.
        if (InToleranz(a, 360, Toleranz))
            a = 0;
    }
    return std::isfinite(a) ? a : 0;
}

void RichtungGrad(Extended Winkel, Extended& Cos, Extended& Sin) noexcept
{
    if (!(std::abs(Winkel) < 1e15L)) {
        // Whole quarter turns give exact axis directions.
        const Extended rest = std::fmod(Winkel, Extended(90));
        if (rest == 0 && std::isfinite(Winkel)) {
            static constexpr int cosTab[4] = {1, 0, -1, 0};
            static constexpr int sinTab[4] = {0, 1, 0, -1};
            long viertel = std::lround(std::fmod(Winkel, Extended(360)) / 90);
            viertel = ((viertel % 4) + 4) % 4;
            Cos = cosTab[viertel];
            Sin = sinTab[viertel];
            return;
        }
        const Extended w = GradZuBogenmass(Winkel);
        Cos = std::cos(w);
        Sin = std::sin(w);
        return;
    }
    // The angle is first brought to within 45 degrees of an axis: taking off whole quarter turns
    // in degrees is exact, and the library's sine and cosine of a long double beyond 45 degrees
    // reduce their argument by a slow general method. A whole quarter turn leaves a remainder of
    // exactly 0 and gives the exact axis direction.
    // Within 45 degrees (ends included) the angle is taken as it is.
    const long long k =
        std::abs(Winkel) <= 45 ? 0 : static_cast<long long>(Winkel / 90 + (Winkel >= 0 ? 0.5L : -0.5L));
    const Extended rest = Winkel - 90 * static_cast<Extended>(k);
    Extended c = 1, s = 0;
    if (rest != 0) {
        const Extended w = GradZuBogenmass(rest);
        c = std::cos(w);
        s = std::sin(w);
    }
    // The mask gives the right quarter for negative k too: -90 degrees has k = -1, quarter 3, so
    // Cos = 0 and Sin = -1.
    switch (k & 3) {
    case 0:
        Cos = c;
        Sin = s;
        break;
    case 1:
        Cos = -s;
        Sin = c;
        break;
    case 2:
        Cos = -c;
        Sin = -s;
        break;
    default:
        Cos = s;
        Sin = -c;
        break;
    }
    // An axis direction has exact zeros (no negative zero).
    if (rest == 0) {
        Cos += 0;
        Sin += 0;
    }
}

void PolarPunkt(Extended Winkel, Extended Laenge, Extended X0, Extended Y0, Extended& X,
                Extended& Y) noexcept
{
    Extended c = 0, s = 0;
    RichtungGrad(Winkel, c, s);
    X = X0 + Laenge * c;
    Y = Y0 + Laenge * s;
}

// Goes along Richtung by the hypotenuse A / sin(B): A = 5 and B = 30 give 10. When B is a multiple
// of 180 the sine is exactly 0 and the result is the start point.
void PolarPunktHypotenuse(Extended B, Extended Richtung, Extended A, Extended X0, Extended Y0,
                          Extended& X, Extended& Y) noexcept
{
    Extended c = 0, s = 0;
    RichtungGrad(B, c, s);
    const Extended laenge = std::abs(A / s);
    if (s == 0 || !std::isfinite(laenge)) {
        X = X0;
        Y = Y0;
        return;
    }
    PolarPunkt(Richtung, laenge, X0, Y0, X, Y);
}

// 360 is not folded to 0, so both ends of 0 to 360 can occur: -30 gives 330, 720 gives 360. Angles
// still outside after 99 turns end at the nearer limit.
Extended NormiereWinkel(Extended W) noexcept
{
    if (std::isnan(W))
        return 0;
    for (int n = 0; W > 360; ++n) {
        if (n == detail::MaxUmdrehungen)
            return 360;
        W -= 360;
    }
    for (int n = 0; W < 0; ++n) {
        if (n == detail::MaxUmdrehungen)
            return 0;
        W += 360;
    }
    return W;
}

Extended WinkelDifferenz(Extended A, Extended B) noexcept
{
    return NormiereWinkel(A - B);
}

Extended WinkelSumme(Extended A, Extended B) noexcept
{
    return NormiereWinkel(A + B);
}

// Raises the end by full turns until it lies beyond the start: 350 to 10 becomes 350 to 370, and
// equal angles become a full circle.
void OrdneBogenWinkel(Extended Start, Extended Ende, Extended& S, Extended& E) noexcept
{
    S = Start;
    E = Ende;
    for (int n = 0; E <= S; ++n) {
        if (n == detail::MaxUmdrehungen) {
            E = 360;
            return;
        }
        E += 360;
    }
}

Extended BogenOeffnungswinkel(Extended Start, Extended Ende) noexcept
{
    Extended s = 0;
    Extended e = 0;
    OrdneBogenWinkel(Start, Ende, s, e);
    Extended sweep = std::abs(e - s);
    if (sweep < Toleranz)
        sweep = 360;
    for (int n = 0; sweep > 360; ++n) {
        if (n == detail::MaxUmdrehungen)
            return 360;
        sweep -= 360;
    }
    for (int n = 0; sweep <= 0; ++n) {
        if (n == detail::MaxUmdrehungen)
            return 360;
        sweep += 360;
    }
    return std::isnan(sweep) ? 360 : sweep;
}

bool IstGrossBogen(Extended Start, Extended Ende) noexcept
{
    return BogenOeffnungswinkel(Start, Ende) > 180;
}

bool WinkelImBogen(Extended W, Extended Start, Extended Ende) noexcept
{
    const Extended t = Toleranz;
    if (Start < Ende)
        return Start - t <= W && W <= Ende + t;
    // From here the arc crosses zero or is a full circle. For 350 to 10, W = 5 passes this test
    // and W = 355 the unrolled range up to 370. W is expected within 0 to 360.
    if (W <= Ende + t)
        return true;
    Extended s = 0;
    Extended e = 0;
    OrdneBogenWinkel(Start, Ende, s, e);
    return Start - t <= W && W <= e + t;
}

Extended BogenlaengeZuWinkel(Extended Radius, Extended Laenge) noexcept
{
    if (Radius == 0 || Laenge == 0)
        return 0;
    const Extended w = 360 * Laenge / (2 * std::numbers::pi_v<Extended> * Radius);
    return std::isfinite(w) ? w : 0;
}

// The distance is signed, positive to the left of the direction from point 1 to point 2: for the
// line (0, 0) to (10, 0), point (3, 4) gives 4 and (3, -4) gives -4. If both line points coincide,
// it is the unsigned distance to them.
Extended AbstandPunktGerade(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended XP,
                            Extended YP) noexcept
{
    const Extended plain = Abstand(X1, Y1, XP, YP);
    if (X1 == X2 && Y1 == Y2)
        return plain;
    const Extended d = ((X2 - X1) * (YP - Y1) - (XP - X1) * (Y2 - Y1)) / Abstand(X1, Y1, X2, Y2);
    return std::isfinite(d) ? d : plain;
}

namespace detail {
// The differences are not normalised, so 340 stands for 20 degrees; hence the upper bound of 270.
// Exactly 90 puts the foot on an end point, which counts as inside.
bool WinkelQuer(Extended Differenz) noexcept
{
    const Extended d = std::abs(Differenz);
    return 90 < d && d < 270;
}
} // namespace detail

bool LotFusspunktInStrecke(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended XP,
                           Extended YP) noexcept
{
    if (!(Abstand(X1, Y1, X2, Y2) >= 0.0001L))
        return false;
    const Extended a1 = RichtungsWinkel(X2, Y2, X1, Y1);
    const Extended b1 = RichtungsWinkel(XP, YP, X1, Y1);
    const Extended a2 = RichtungsWinkel(X1, Y1, X2, Y2);
    const Extended b2 = RichtungsWinkel(XP, YP, X2, Y2);
    return !detail::WinkelQuer(b1 - a1) && !detail::WinkelQuer(a2 - b2);
}

bool LotFusspunkt(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended XP, Extended YP,
                  Extended& X, Extended& Y, Extended& D) noexcept
{
    // The outputs are filled on failure too, so only the return value tells a missing foot from a
    // real one.
    if (!LotFusspunktInStrecke(X1, Y1, X2, Y2, XP, YP)) {
        X = X1;
        Y = Y1;
        D = 0;
        return false;
    }
    // For (0, 0) to (10, 0) and P = (3, 4), D is 4 and the squared distance from P to point 2 is
    // 65, so t = sqrt(65 - 16) = 7; going 7 from point 2 towards point 1 gives (3, 0).
    D = AbstandPunktGerade(X1, Y1, X2, Y2, XP, YP);
    const Extended p2p = Abstand(X2, Y2, XP, YP);
    const Extended t = std::sqrt(std::max(Extended(0), p2p * p2p - D * D));
    PolarPunkt(RichtungsWinkel(X1, Y1, X2, Y2), t, X2, Y2, X, Y);
    return true;
}

bool WertGleich(Extended A, Extended B, Extended T) noexcept
{
    return B - T <= A && A <= B + T;
}

// Each axis is compared by itself, so the region is a square: with T = 1 an offset of (0.9, 0.9)
// still counts as equal, though it is 1.27 long.
bool PunktGleich(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended T) noexcept
{
    return std::abs(X1 - X2) <= T && std::abs(Y1 - Y2) <= T;
}

// Measures how far P is turned from the direction point 0 to point 1. Up to 180 degrees, the left
// side, gives Vorwaerts; for the direction (1, 0), P = (3, 4) gives 53.13 and (3, -4) gives
// 306.87, hence Rueckwaerts.
std::uint8_t SeiteVonPunkt(Extended XP, Extended YP, Extended X0, Extended Y0, Extended X1,
                           Extended Y1) noexcept
{
    const Extended a = RichtungsWinkel(XP, YP, X0, Y0);
    const Extended b = RichtungsWinkel(X1, Y1, X0, Y0);
    const Extended d = WinkelDifferenz(a, b);
    return (0 <= d && d <= 180) ? richtung::Vorwaerts : richtung::Rueckwaerts;
}

} // namespace veltocam::drawing
