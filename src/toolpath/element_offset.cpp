/*
 * Works out how the offset of contour element U, on side Seite at distance A, ends against its
 * successor N. A join comes first: it sets the end point Q and, where the corner is to be rounded,
 * the flag Eck and the arc's far end EckZiel. SetzeParallelEntity then turns S, Q and RStrich into
 * the offset piece, and BerechneEckBogen builds the arc from Q to EckZiel. All steps share the one
 * TOffsetZustand, so either builder run before the join would read the values of an earlier
 * element.
 */
#include "toolpath/element_offset.h"

#include <cmath>
#include <cstdlib>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "toolpath/cnc_types.h"

namespace veltocam::toolpath::detail {

using namespace drawing;

Extended SeitenDifferenz(const TOffsetZustand& Z, Extended X, Extended Y)
{
    // Swapping the operands mirrors the angle, so the joins can use one set of limits for both
    // sides.
    return Z.Seite == 2 ? WinkelDifferenz(X, Y) : WinkelDifferenz(Y, X);
}

Extended Dir(const TPunkt2& X, const TPunkt2& Y)
{
    return Richtung(Y, X);
}

void OffsetLinie(const TOffsetZustand& Z, const TIntDxfEntity& E, TPunkt2& Von, TPunkt2& Bis)
{
    BerechneParallelGerade(E, Z.Seite, Z.A, Von.X, Von.Y, Bis.X, Bis.Y);
}

Extended OffsetRadius(const TOffsetZustand& Z, const TIntDxfEntity& E)
{
    Extended r = 0;
    ParallelBogenRadius(E, Z.Seite, Z.A, r);
    return r;
}


bool IstVollkreisBereich(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Kreis || BogenOeffnungswinkel(E.P2.Y, E.P2.Z) >= 360;
}

bool ImErweitertenBereich(const TIntDxfEntity& E, Extended Winkel)
{
    if (IstVollkreisBereich(E))
        return true;
    // Widened by 0.2 degrees at each end: an arc from 10 to 80 degrees is tested as 9.8 to 80.2.
    return WinkelImBogen(Winkel, WinkelDifferenz(E.P2.Y, 0.2L), WinkelSumme(E.P2.Z, 0.2L));
}

bool ImBereich(const TIntDxfEntity& E, Extended Winkel)
{
    if (IstVollkreisBereich(E))
        return true;
    return WinkelImBogen(Winkel, E.P2.Y, E.P2.Z);
}

void EckbogenVorschlagen(TOffsetZustand& Z, const TPunkt2& Ziel)
{
    Z.EckZiel = Ziel;
    // Eck is only ever set here, so the caller must have cleared it. A target within 0.01 of Q
    // needs no arc.
    if (Distanz(Z.Q, Ziel) > 0.01L)
        Z.Eck = true;
}

void SetzeParallelEntity(TOffsetZustand& Z)
{
    const TIntDxfEntity& U = *Z.U;
    Z.E = KopiereDxfEntity(U);
    TIntDxfEntity& E = *Z.E;
    E.Marke = std::abs(E.Marke);
    E.EinstiegTyp = einstieg::Start;
    if (U.Art == entity_art::Linie) {
        E.Typ = cnc_entity_type::LinieG40;
        SetzeEntityStartPunkt(E, Z.S.X, Z.S.Y);
        SetzeEntityEndPunkt(E, Z.Q.X, Z.Q.Y);
    } else if (IstBogenOderKreis(U)) {
        E.Typ = GetEntityTypeAlsG40(U.Typ);
        E.P2.X = Z.RStrich;
        if (U.Art == entity_art::Bogen) {
            KorrigiereMittelpunktNaechster(E.P2.X, E.P1.X, E.P1.Y, Z.Q.X, Z.Q.Y, Z.S.X, Z.S.Y);
            SetzeEntityStartPunkt(E, Z.S.X, Z.S.Y);
            SetzeEntityEndPunkt(E, Z.Q.X, Z.Q.Y);
            // A lone element whose ends coincide is a full turn: the end angle becomes the start
            // plus 360, as equal angles would describe an arc of no length.
            if (Z.Einzeln) {
                const Extended a = WinkelStart(E);
                if (InToleranz(a, WinkelEnde(E), 0.0001L))
                    SetzeEntityWinkelEnde(E, WinkelSumme(a, 360));
            }
        }
    }
}

void BerechneEckBogen(TOffsetZustand& Z)
{
    const TIntDxfEntity& U = *Z.U;
    const TIntDxfEntity& N = *Z.N;
    Z.E2 = KopiereDxfEntity(U);
    TIntDxfEntity& E2 = *Z.E2;
    E2.Verweis = nullptr;
    E2.Marke = std::abs(E2.Marke);
    E2.EinstiegTyp = einstieg::Start;
    E2.Art = entity_art::Bogen;
    const TPunkt2 c = StartPunkt(N);
    Extended zEnde = 0, zStart = 0;
    EntityEndZ(U, zEnde);
    EntityStartZ(N, zStart);
    // The arc is centred on the contour corner and bridges the heights: if U ends at -2 and N
    // starts at -3, it runs from -2 to -3.
    E2.P1 = Punkt3D(c.X, c.Y, zEnde);
    E2.EndZ = zStart;
    E2.P2.X = Distanz(c, Z.Q);
    // P2.Y and P2.Z are held counterclockwise, so a clockwise arc stores its traversal start Q in
    // P2.Z. With Q at 90 degrees and the target at 0, that gives 0 to 90.
    if (Z.Seite == 2) {
        E2.Typ = cnc_entity_type::BogenG3G40;
        E2.Richtung = richtung::Gegenuhrzeiger;
        E2.P2.Z = Richtung(Z.EckZiel, c);
        E2.P2.Y = Richtung(Z.Q, c);
    } else {
        E2.Typ = cnc_entity_type::BogenG2G40;
        E2.Richtung = richtung::Uhrzeiger;
        E2.P2.Z = Richtung(Z.Q, c);
        E2.P2.Y = Richtung(Z.EckZiel, c);
    }
    // More than about a half turn means the arc would run the wrong way round. E2 stays behind
    // half built, so Eck must be read again after this call.
    if (BogenOeffnungswinkel(E2.P2.Y, E2.P2.Z) > 190) {
        Z.Eck = false;
        return;
    }
    KorrigiereMittelpunktNaechster(E2.P2.X, E2.P1.X, E2.P1.Y, Z.EckZiel.X, Z.EckZiel.Y, Z.Q.X, Z.Q.Y);
    SetzeEntityStartPunkt(E2, Z.Q.X, Z.Q.Y);
    SetzeEntityEndPunkt(E2, Z.EckZiel.X, Z.EckZiel.Y);
}

int JoinLinieLinie(TOffsetZustand& Z)
{
    const TIntDxfEntity& U = *Z.U;
    const TIntDxfEntity& N = *Z.N;
    TPunkt2 l1, l2, m1, m2;
    OffsetLinie(Z, U, l1, l2);
    OffsetLinie(Z, N, m1, m2);
    const Extended verl = std::abs(Z.A) + 0.01L;
    VerlaengereStrecke(l1.X, l1.Y, l2.X, l2.Y, verl, verl);
    VerlaengereStrecke(m1.X, m1.Y, m2.X, m2.Y, verl, verl);
    const Extended aU = WinkelEnde(U);
    const Extended aN = WinkelStart(N);
    const Extended T = SeitenDifferenz(Z, aN, aU);
    // T of 270 is an outer corner, T of 185 still an inner one, which keeps the plain crossing and
    // gets no arc.
    const bool aussen = T < 0.0001L || T - 10 > 180;
    TPunkt2 q;
    const bool schnitt = aussen ? SchnittGeradeGerade(l1.X, l1.Y, l2.X, l2.Y, m1.X, m1.Y, m2.X, m2.Y, false, false, q.X, q.Y)
                                : SchnittGeradeGerade(l1.X, l1.Y, l2.X, l2.Y, m1.X, m1.Y, m2.X, m2.Y, true, true, q.X, q.Y);
    Z.Q = q;
    if (!schnitt) {
        // The lines were lengthened above, so the true offset ends are computed afresh.
        OffsetLinie(Z, U, l1, l2);
        OffsetLinie(Z, N, m1, m2);
        Z.Q = l2;
        if (&U == &N)
            return JoinGesetzt;
        if (!Gleich(l2, m1, 0.01L))
            return JoinGesetzt;
    }
    if (Distanz(Z.S, Z.Q) < 0.01L)
        return JoinUebergehen;
    if (!aussen || Z.Modus == 0)
        return JoinGesetzt;
    // Q goes back from the crossing to U's own offset end: at a right-angled corner with A = 3
    // that is 3 back, and the arc spans from there to m1.
    OffsetLinie(Z, U, l1, l2);
    OffsetLinie(Z, N, m1, m2);
    Z.Q = l2;
    EckbogenVorschlagen(Z, m1);
    return JoinGesetzt;
}

int BerechneParallelEntity(TOffsetZustand& Z)
{
    Z.Eck = false;
    const std::uint8_t u = Z.U->Art;
    const std::uint8_t n = Z.N->Art;
    const bool uLinie = u == entity_art::Linie;
    const bool nLinie = n == entity_art::Linie;
    const bool uBogen = IstBogenOderKreis(*Z.U);
    const bool nBogen = IstBogenOderKreis(*Z.N);
    if (uLinie && nLinie)
        return JoinLinieLinie(Z);
    if (uLinie && nBogen)
        return JoinLinieBogen(Z);
    if (uBogen && nLinie)
        return JoinBogenLinie(Z);
    if (uBogen && nBogen)
        return JoinBogenBogen(Z);
    // Other kinds of element leave Q as it was.
    return JoinGesetzt;
}

} // namespace veltocam::toolpath::detail
