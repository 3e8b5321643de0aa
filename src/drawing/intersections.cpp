/*
 * Finds the crossings of lines, circles and arcs from angles and distances: a candidate is a polar
 * point at a computed direction and length from a known point. The functions on plain lines and
 * circles write default outputs first and order a candidate pair by its distance to a reference
 * point, the nearer one in B. The element functions take their start and end points, choose that
 * reference and filter the candidates by arc range and end tolerance. No state is kept between
 * calls.
 */
#include "drawing/intersections.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include <cmath>

namespace veltocam::drawing {

namespace detail {
// The remainder is tested at both ends because an angle just under a multiple leaves almost 180:
// 359.99995 gives 179.99995 and counts.
bool NaheVielfachemVon180(Extended W) noexcept
{
    const Extended rest = std::fmod(std::abs(W), Extended(180));
    return rest <= 0.0001L || rest >= 180 - 0.0001L;
}

// Compares the summed distances to both ends with the segment length. Overshooting an end by e
// adds 2e, so the 0.01 allowance reaches 0.005 past it. The negated comparison lets NaN pass.
bool AufStrecke(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X,
                Extended Y) noexcept
{
    return !(Abstand(X1, Y1, X, Y) + Abstand(X2, Y2, X, Y) > Abstand(X1, Y1, X2, Y2) + 0.01L);
}

bool AlleEndlich(Extended A, Extended B, Extended C, Extended D) noexcept
{
    return std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D);
}

void SetzePaar(Extended& XA, Extended& YA, Extended& XB, Extended& YB, Extended X,
               Extended Y) noexcept
{
    XA = XB = X;
    YA = YB = Y;
}

// Rounding and the touch tolerances can push the cosine slightly past 1, where acos would return
// NaN; the clamp turns that into 0 or 180 degrees.
Extended ArccosGradBegrenzt(Extended V) noexcept
{
    return BogenmassZuGrad(std::acos(V < -1 ? Extended(-1) : (V > 1 ? Extended(1) : V)));
}

// Writes the two candidates to the outputs with the one nearer (XR, YR) in B; false (outputs
// untouched) when a candidate is not finite.
bool NaeherenInB(Extended xa, Extended ya, Extended xb, Extended yb, Extended XR, Extended YR,
                 Extended& XA, Extended& YA, Extended& XB, Extended& YB) noexcept
{
    if (!AlleEndlich(xa, ya, xb, yb))
        return false;
    if (Abstand(xa, ya, XR, YR) < Abstand(xb, yb, XR, YR)) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    XA = xa;
    YA = ya;
    XB = xb;
    YB = yb;
    return true;
}
} // namespace detail

// Solves the triangle P1, P3, crossing by the law of sines, with alpha at P1, beta at P3 and gamma
// at the crossing. For (0,0)-(10,0) and (5,-5)-(5,5), alpha = beta = 45 and gamma = 90, so d =
// 7.07 * 0.707 = 5 and the crossing is (5,0). X and Y hold it even when a segment flag makes the
// result false.
bool SchnittGeradeGerade(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X3,
                         Extended Y3, Extended X4, Extended Y4, bool NurStrecke1,
                         bool NurStrecke2, Extended& X, Extended& Y) noexcept
{
    X = X2;
    Y = Y2;
    const Extended alpha = WinkelDifferenz(RichtungsWinkel(X2, Y2, X1, Y1), RichtungsWinkel(X3, Y3, X1, Y1));
    const Extended beta = WinkelDifferenz(RichtungsWinkel(X1, Y1, X3, Y3), RichtungsWinkel(X4, Y4, X3, Y3));
    const Extended gamma = 180 - alpha - beta;
    // Parallel when gamma is a multiple of 180 degrees.
    if (detail::NaheVielfachemVon180(gamma))
        return false;
    Extended cosBeta = 0, sinBeta = 0, cosGamma = 0, sinGamma = 0;
    RichtungGrad(beta, cosBeta, sinBeta);
    RichtungGrad(gamma, cosGamma, sinGamma);
    // A negative d places the crossing behind P1. If P1 and P3 coincide, d is 0 and the crossing
    // is P1.
    const Extended d = Abstand(X1, Y1, X3, Y3) * sinBeta / sinGamma;
    if (!std::isfinite(d))
        return false;
    PolarPunkt(RichtungsWinkel(X2, Y2, X1, Y1), d, X1, Y1, X, Y);
    bool ergebnis = true;
    if (NurStrecke1 && !detail::AufStrecke(X1, Y1, X2, Y2, X, Y))
        ergebnis = false;
    if (NurStrecke2 && ergebnis && !detail::AufStrecke(X3, Y3, X4, Y4, X, Y))
        ergebnis = false;
    return ergebnis;
}

// Works from the centre: h is its signed distance from the line, the foot of the perpendicular
// lies in direction w - 90, and the crossings sit a = acos(h / R) to either side. With R = 5,
// centre (0,3) and the line from (-10,0) to (10,0), h = 3 and a = 53.13, which gives B = (-4,0)
// and A = (4,0).
int SchnittGeradeKreis(Extended R, Extended XM, Extended YM, Extended X, Extended Y, Extended X0,
                       Extended Y0, bool NurStrecke, Extended& XA, Extended& YA, Extended& XB,
                       Extended& YB) noexcept
{
    detail::SetzePaar(XA, YA, XB, YB, X0, Y0);
    const Extended h = AbstandPunktGerade(X0, Y0, X, Y, XM, YM);
    if (!std::isfinite(h) || R < std::abs(h) - 0.001L)
        return 0;
    int anzahl = InToleranz(std::abs(h), R, 0.00001L) ? 1 : 2;
    // Returns before h / R divides by a radius near zero; both outputs keep P0.
    if (InToleranz(R, 0, 0.0001L))
        return anzahl;
    const Extended a = detail::ArccosGradBegrenzt(h / R);
    const Extended w = RichtungsWinkel(X, Y, X0, Y0);
    Extended xa = 0, ya = 0, xb = 0, yb = 0;
    PolarPunkt(WinkelDifferenz(w, 90 + a), R, XM, YM, xa, ya);
    PolarPunkt(WinkelSumme(WinkelDifferenz(w, 90), a), R, XM, YM, xb, yb);
    if (!detail::NaeherenInB(xa, ya, xb, yb, X0, Y0, XA, YA, XB, YB))
        return anzahl;
    // Dropping a point copies the other over it, so a single survivor stands in both outputs. The
    // count test below keeps anzahl from going under 0 after a touch point was dropped.
    if (NurStrecke) {
        const Extended strecke = Abstand(X, Y, X0, Y0) + 0.01L;
        if (Abstand(X, Y, XB, YB) + Abstand(X0, Y0, XB, YB) > strecke) {
            --anzahl;
            XB = XA;
            YB = YA;
        }
        if (anzahl > 0 && Abstand(X, Y, XA, YA) + Abstand(X0, Y0, XA, YA) > strecke) {
            --anzahl;
            XA = XB;
            YA = YB;
        }
    }
    return anzahl;
}

// Applies the law of cosines at centre 1: v is the cosine of the angle between the centre line and
// a crossing. R1 = R2 = 5 with d = 6 gives v = 36 / 60 = 0.6, so the crossings lie 3 along the
// centre line and 4 to either side.
int SchnittKreisKreis(Extended R1, Extended X1, Extended Y1, Extended R2, Extended X2,
                      Extended Y2, Extended XR, Extended YR, Extended& XA, Extended& YA,
                      Extended& XB, Extended& YB) noexcept
{
    detail::SetzePaar(XA, YA, XB, YB, XR, YR);
    const Extended d = Abstand(X1, Y1, X2, Y2);
    if (InToleranz(d, 0, 0.0001L) && InToleranz(R1, R2, 0.0001L))
        return 1;
    // Rejects circles that are apart, nested or concentric, and keeps zero out of the division by
    // d and R1 below.
    if (R1 + R2 < d - 0.001L || std::min(R1, R2) + d + 0.001L <= std::max(R1, R2)
        || InToleranz(d, 0, Toleranz) || InToleranz(R1, 0, Toleranz) || !std::isfinite(d))
        return 0;
    // The comparison is exact: with radii 5 and 5, d = 10.0005 passes the tolerance above, v is
    // clamped to 1, and two coinciding candidates are counted.
    const int anzahl = (d == R1 + R2) ? 1 : 2;
    const Extended v = (R1 * R1 + d * d - R2 * R2) / (2 * d * R1);
    if (std::isnan(v))
        return anzahl;
    const Extended a = detail::ArccosGradBegrenzt(v);
    const Extended w = RichtungsWinkel(X2, Y2, X1, Y1);
    Extended xa = 0, ya = 0, xb = 0, yb = 0;
    PolarPunkt(w - a, R1, X1, Y1, xa, ya);
    PolarPunkt(w + a, R1, X1, Y1, xb, yb);
    detail::NaeherenInB(xa, ya, xb, yb, XR, YR, XA, YA, XB, YB);
    return anzahl;
}

bool KreisInKreis(Extended R1, Extended X1, Extended Y1, Extended R2, Extended X2,
                  Extended Y2) noexcept
{
    return R2 >= R1 + Abstand(X1, Y1, X2, Y2) + 0.001L;
}

namespace detail {
// Both kinds share one layout: P1 is the centre, P2.X the radius, P2.Y and P2.Z the start and end
// angle in degrees.
bool IstKreisOderBogenArt(const TIntDxfEntity& E) noexcept
{
    return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
}

// A circle accepts every angle, an arc those between its start and end angle.
bool ImWinkelbereich(const TIntDxfEntity& E, Extended X, Extended Y) noexcept
{
    if (E.Art == entity_art::Kreis)
        return true;
    return WinkelImBogen(RichtungsWinkel(X, Y, E.P1.X, E.P1.Y), E.P2.Y, E.P2.Z);
}

// A point lying at an end of both elements.
bool AnBeidenEnden(Extended X, Extended Y, Extended S1X, Extended S1Y, Extended E1X,
                   Extended E1Y, Extended S2X, Extended S2Y, Extended E2X, Extended E2Y,
                   Extended TolA, Extended TolB) noexcept
{
    // At tolerance 0 a point exactly on the end matches, but one exactly on the start does not.
    const bool anE1 = TolA > Abstand(X, Y, S1X, S1Y) || TolA >= Abstand(X, Y, E1X, E1Y);
    const bool anE2 = TolB > Abstand(X, Y, S2X, S2Y) || TolB >= Abstand(X, Y, E2X, E2Y);
    return anE1 && anE2;
}
} // namespace detail

int SchnittEntityEntity(const TIntDxfEntity& E1, const TIntDxfEntity& E2, Extended TolA,
                        Extended TolB, Extended& XA, Extended& YA, Extended& XB,
                        Extended& YB) noexcept
{
    XA = YA = XB = YB = 0;
    const bool linie1 = E1.Art == entity_art::Linie;
    const bool linie2 = E2.Art == entity_art::Linie;
    const bool bogen1 = detail::IstKreisOderBogenArt(E1);
    const bool bogen2 = detail::IstKreisOderBogenArt(E2);
    if (!(linie1 || bogen1) || !(linie2 || bogen2))
        return 0;

    Extended s1x = 0, s1y = 0, e1x = 0, e1y = 0, s2x = 0, s2y = 0, e2x = 0, e2y = 0;
    EntityStartPunkt(E1, s1x, s1y);
    EntityEndPunkt(E1, e1x, e1y);
    EntityStartPunkt(E2, s2x, s2y);
    EntityEndPunkt(E2, e2x, e2y);

    // n: the nearer point, f: the farther point.
    Extended nx = 0, ny = 0, fx = 0, fy = 0;
    bool nGueltig = false;
    bool fGueltig = false;
    if (bogen1 && bogen2) {
        // The count must be 2, so an exact touch or identical circles report nothing here. The
        // start of E1 is the reference point.
        if (SchnittKreisKreis(E1.P2.X, E1.P1.X, E1.P1.Y, E2.P2.X, E2.P1.X, E2.P1.Y, s1x, s1y, fx,
                              fy, nx, ny)
            == 2) {
            nGueltig = detail::ImWinkelbereich(E1, nx, ny) && detail::ImWinkelbereich(E2, nx, ny);
            fGueltig = detail::ImWinkelbereich(E1, fx, fy) && detail::ImWinkelbereich(E2, fx, fy);
        }
    } else if (linie1 && bogen2) {
        // The line is passed from its start to its end, so "nearer" means closer to the start of
        // the line, also when the line is E2.
        const int n = SchnittGeradeKreis(E2.P2.X, E2.P1.X, E2.P1.Y, e1x, e1y, s1x, s1y, true, fx,
                                         fy, nx, ny);
        nGueltig = n >= 1 && detail::ImWinkelbereich(E2, nx, ny);
        fGueltig = n == 2 && detail::ImWinkelbereich(E2, fx, fy);
    } else if (bogen1 && linie2) {
        const int n = SchnittGeradeKreis(E1.P2.X, E1.P1.X, E1.P1.Y, e2x, e2y, s2x, s2y, true, fx,
                                         fy, nx, ny);
        nGueltig = n >= 1 && detail::ImWinkelbereich(E1, nx, ny);
        fGueltig = n == 2 && detail::ImWinkelbereich(E1, fx, fy);
    } else {
        nGueltig = SchnittGeradeGerade(e1x, e1y, s1x, s1y, e2x, e2y, s2x, s2y, true, true, nx, ny);
    }

    int ergebnis = 0;
    if (nGueltig
        && !detail::AnBeidenEnden(nx, ny, s1x, s1y, e1x, e1y, s2x, s2y, e2x, e2y, TolA, TolB)) {
        ergebnis |= 1;
        XA = nx;
        YA = ny;
    }
    // With a positive TolA, a farther point within TolA / 2 of an accepted nearer one counts as
    // the same crossing.
    if (fGueltig
        && !detail::AnBeidenEnden(fx, fy, s1x, s1y, e1x, e1y, s2x, s2y, e2x, e2y, TolA, TolB)
        && !((ergebnis & 1) && Abstand(nx, ny, fx, fy) <= TolA / 2)) {
        ergebnis |= 2;
        XB = fx;
        YB = fy;
    }
    if (ergebnis == 1) {
        XB = XA;
        YB = YA;
    } else if (ergebnis == 2) {
        XA = XB;
        YA = YB;
    }
    return ergebnis;
}

int SchnittEntityListe(const TIntDxfEntity& E, const TEntityListe* Liste) noexcept
{
    if (!Liste)
        return -1;
    for (std::size_t i = 0; i < Liste->size(); ++i) {
        const auto& element = (*Liste)[i];
        if (!element)
            continue;
        Extended xa = 0, ya = 0, xb = 0, yb = 0;
        // The tolerance of -1 keeps crossings at shared ends. E itself in the list gives no hit: a
        // line is parallel to itself, and identical circles miss the count of 2.
        if (SchnittEntityEntity(E, *element, -1, -1, xa, ya, xb, yb) != 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool SchnittEntityKreis(const TIntDxfEntity& E, bool AmStart, Extended& X, Extended& Y,
                        Extended R, Extended XM, Extended YM) noexcept
{
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(E, sx, sy);
    EntityEndPunkt(E, ex, ey);
    // The chosen end becomes the reference, so output B is the crossing closest to it in a
    // straight line, not along the arc.
    const Extended vonX = AmStart ? sx : ex;
    const Extended vonY = AmStart ? sy : ey;
    const Extended nachX = AmStart ? ex : sx;
    const Extended nachY = AmStart ? ey : sy;
    Extended xa = 0, ya = 0, xb = 0, yb = 0;
    if (E.Art == entity_art::Linie) {
        if (SchnittGeradeKreis(R, XM, YM, nachX, nachY, vonX, vonY, true, xa, ya, xb, yb) < 1)
            return false;
        X = xb;
        Y = yb;
        return true;
    }
    if (!detail::IstKreisOderBogenArt(E))
        return false;
    const int n = SchnittKreisKreis(R, XM, YM, E.P2.X, E.P1.X, E.P1.Y, vonX, vonY, xa, ya, xb, yb);
    if (n < 1)
        return false;
    const bool vollkreis = E.Art == entity_art::Kreis;
    // Shrinks the arc by 0.001 degrees at both ends to refuse a crossing at the arc's own end: 0
    // to 90 becomes 0.001 to 89.999.
    const Extended von = WinkelSumme(E.P2.Y, 0.001L);
    const Extended bis = WinkelDifferenz(E.P2.Z, 0.001L);
    auto angenommen = [&](Extended px, Extended py) {
        return vollkreis || WinkelImBogen(RichtungsWinkel(px, py, E.P1.X, E.P1.Y), von, bis);
    };
    if (angenommen(xb, yb)) {
        X = xb;
        Y = yb;
        return true;
    }
    if (n == 2 && angenommen(xa, ya)) {
        X = xa;
        Y = ya;
        return true;
    }
    return false;
}

} // namespace veltocam::drawing
