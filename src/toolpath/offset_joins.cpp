/*
 * Finds the point where the offset of one contour element passes into the offset of the next, for
 * line to arc, arc to line and arc to arc. Each join function reads the pair U and N from the
 * shared TOffsetZustand and writes the join point to Q. An outer corner is tested first and may
 * end the join with Eck and EckZiel set; otherwise the offsets are intersected, and a point off
 * the arcs gives way to an offset end or to a point at distance |A| from an element end. Q counts
 * only after JoinGesetzt, since paths returning JoinUebergehen may have overwritten it too.
 */
#include "toolpath/offset_joins.h"

#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"

namespace veltocam::toolpath::detail {

using namespace drawing;

namespace joins {

// Intersections of a circle with the line from Von towards Nach; returns their number and
// the two points (both equal when only one).
int GeradeKreis(Extended R, const TPunkt2& M, const TPunkt2& Von, const TPunkt2& Nach, bool NurStrecke, TPunkt2& A,
                TPunkt2& B)
{
    // Nach is handed over before Von. With NurStrecke false the line counts beyond both points,
    // which lets an offset line be extended to the circle.
    return SchnittGeradeKreis(R, M.X, M.Y, Nach.X, Nach.Y, Von.X, Von.Y, NurStrecke, A.X, A.Y, B.X, B.Y);
}

int KreisKreis(Extended R1, const TPunkt2& M1, Extended R2, const TPunkt2& M2, const TPunkt2& Ref, TPunkt2& A,
               TPunkt2& B)
{
    return SchnittKreisKreis(R1, M1.X, M1.Y, R2, M2.X, M2.Y, Ref.X, Ref.Y, A.X, A.Y, B.X, B.Y);
}

// Of two points, the one nearer Ref first.
void NaeherZuerst(TPunkt2& A, TPunkt2& B, const TPunkt2& Ref)
{
    if (Distanz(B, Ref) < Distanz(A, Ref))
        std::swap(A, B);
}

// The corner test of a line and an arc: true when the join is a candidate (outer join).
bool EckKandidatLinieBogen(Extended T, bool g)
{
    // g tells that the arc's offset radius is smaller than its own radius, which swaps the outer
    // half turn: T = 85 is outer for a growing arc, T = 95 for a shrinking one. A right angle
    // within the tolerance is a tangential join and outer for neither.
    if (!g)
        return T < 89.9999L || T > 270.0001L;
    return T > 90.0001L && T < 269.9999L;
}

bool EckbogenVorschlagLinieBogen(const TOffsetZustand& Z, Extended T, bool g)
{
    // A shrinking arc gets the corner arc in mode 0 as well. A growing one needs another mode and,
    // below 90, a turn of about 10 degrees: T = 85 is left to the intersection, T = 75 is
    // proposed.
    return g || (Z.Modus != 0 && (T < 79.9999L || T > 270.0001L));
}

// Cuts the circle of radius |A| about Mitte with the segment from Von to Bis; Q becomes the
// intersection nearer S. Gives JoinUebergehen when they do not meet.
int QAmAbstandskreis(TOffsetZustand& Z, const TPunkt2& Mitte, const TPunkt2& Von, const TPunkt2& Bis)
{
    // When nothing is met Q stays as it was, so the caller must have put a usable fallback there
    // or pass JoinUebergehen on.
    TPunkt2 pa, pb;
    if (GeradeKreis(std::abs(Z.A), Mitte, Von, Bis, true, pa, pb) == 0)
        return JoinUebergehen;
    NaeherZuerst(pa, pb, Z.S);
    Z.Q = pa;
    return JoinGesetzt;
}

} // namespace joins

int JoinLinieBogen(TOffsetZustand& Z)
{
    const TIntDxfEntity& U = *Z.U;
    const TIntDxfEntity& N = *Z.N;
    const Extended absA = std::abs(Z.A);
    TPunkt2 l1, l2;
    OffsetLinie(Z, U, l1, l2);
    const TPunkt2 ue = EndPunkt(U);
    const TPunkt2 ns = StartPunkt(N);
    const TPunkt2 nEnde = EndPunkt(N);
    const TPunkt2 nc = Mitte(N);
    const Extended rN = N.P2.X;
    const Extended rsN = OffsetRadius(Z, N);
    const bool gN = rN > rsN;
    const TPunkt2 no = Polar(nc, WinkelStart(N), rsN);
    Z.Q = l2;
    TPunkt2 cStrich = nc;
    bool aussen = false;
    int k = 0;
    TPunkt2 a1;

    // With a negative offset radius there is no offset circle to meet. The substitute point then
    // serves below as direction for the angle test and as corner target in place of the arc's
    // offset start.
    if (rsN < 0)
        EntityBogenMittelpunkt(N, absA, cStrich.X, cStrich.Y);
    if (rsN > 0) {
        const Extended T = SeitenDifferenz(Z, Dir(l2, l1), Dir(ue, nc));
        bool schnittSuchen = true;
        if (joins::EckKandidatLinieBogen(T, gN)) {
            aussen = true;
            if (joins::EckbogenVorschlagLinieBogen(Z, T, gN)) {
                Z.Q = l2;
                Z.EckZiel = no;
                // Ends closer than 0.01 need no corner arc; the join then falls through to the
                // intersection, with Q still at the line's offset end.
                if (Distanz(Z.Q, no) > 0.01L) {
                    Z.Eck = true;
                    return JoinGesetzt;
                }
            }
        }
        if (schnittSuchen) {
            TPunkt2 pa, pb;
            // The whole line is cut, not just the segment, because at an outer corner the crossing
            // lies beyond l2. The second point is kept in a1 in case only that one lies on the
            // arc.
            k = joins::GeradeKreis(rsN, nc, l1, l2, false, pa, pb);
            joins::NaeherZuerst(pa, pb, l2);
            if (k > 0) {
                Z.Q = pa;
                a1 = pb;
            }
        }
    }

    if (k > 0) {
        if (!aussen && k == 1)
            return JoinGesetzt;
        // The crossing was found on the full circle, so it may lie off the arc N. It stands if its
        // direction e is within the widened range; otherwise T2 chooses between the plain line
        // end, the line end with a corner arc, and a point at |A| from N's far end.
        if (gN && rsN > 0.01L) {
            const Extended T2 = SeitenDifferenz(Z, Dir(ns, l2), Dir(ns, nc));
            const Extended e = Dir(nc, Z.Q);
            if (T2 > 0.0001L && T2 < 179.9999L && !ImErweitertenBereich(N, e)) {
                Z.Q = l2;
            } else if (ImErweitertenBereich(N, e)) {
                // the intersection stands
            } else if (T2 > 179.9999L) {
                Z.Q = l2;
                EckbogenVorschlagen(Z, no);
            } else if (joins::QAmAbstandskreis(Z, nEnde, l1, l2) == JoinUebergehen) {
                Z.Q = l2;
            }
        }
        if (!gN) {
            const Extended T2 = SeitenDifferenz(Z, Dir(ns, l2), Dir(ns, nc));
            const Extended e = Dir(nc, Z.Q);
            if (T2 > 180.0001L && !ImErweitertenBereich(N, e))
                Z.Q = l2;
            else if (!ImErweitertenBereich(N, e) && ImErweitertenBereich(N, Dir(nc, a1)))
                Z.Q = a1;
        }
        return JoinGesetzt;
    }

    // From here on nothing was met and Q is still l2. A growing arc offers no substitute, while a
    // shrinking one can be bridged by a corner arc or by the circle about its far end.
    if (!gN)
        return JoinUebergehen;
    const Extended T2 = SeitenDifferenz(Z, Dir(ns, l2), Dir(ns, cStrich));
    if (T2 > 179.9999L) {
        EckbogenVorschlagen(Z, rsN > 0 ? no : cStrich);
        return JoinGesetzt;
    }
    return joins::QAmAbstandskreis(Z, nEnde, l1, l2);
}

int JoinBogenLinie(TOffsetZustand& Z)
{
    const TIntDxfEntity& U = *Z.U;
    const TIntDxfEntity& N = *Z.N;
    const TPunkt2 ue = EndPunkt(U);
    const TPunkt2 us = StartPunkt(U);
    const TPunkt2 uc = Mitte(U);
    const Extended rU = U.P2.X;
    const Extended rsU = OffsetRadius(Z, U);
    Z.RStrich = rsU;
    const bool gU = rU > rsU;
    const TPunkt2 uo = Polar(uc, WinkelEnde(U), rsU);
    TPunkt2 m1, m2;
    OffsetLinie(Z, N, m1, m2);
    Z.Q = uo;
    bool aussen = false;
    int k = 0;

    // A vanished arc offset has no end point to join from, so Q falls back to S. Before the first
    // result element there is nothing to continue from and the join is skipped.
    if (rsU < 0) {
        if (Z.Ergebnis.empty())
            return JoinUebergehen;
        Z.Q = Z.S;
    } else {
        const Extended T = SeitenDifferenz(Z, Dir(ue, uc), Dir(m1, m2));
        if (joins::EckKandidatLinieBogen(T, gU)) {
            aussen = true;
            if (joins::EckbogenVorschlagLinieBogen(Z, T, gU)) {
                Z.Q = uo;
                Z.EckZiel = m1;
                if (Distanz(Z.Q, m1) > 0.01L) {
                    Z.Eck = true;
                    return JoinGesetzt;
                }
            }
        }
        TPunkt2 pa, pb;
        k = joins::GeradeKreis(rsU, uc, m2, m1, false, pa, pb);
        joins::NaeherZuerst(pa, pb, m1);
        if (k > 0)
            Z.Q = pa;
    }

    const Extended T2 = SeitenDifferenz(Z, Dir(ue, m1), Dir(ue, uc));
    if (k > 0) {
        if (!aussen && k == 1)
            return JoinGesetzt;
        const Extended e = Dir(uc, Z.Q);
        if (gU) {
            // A crossing off the arc on this side is normally skipped. Only if the previous join
            // was not set and the last emission was a corner arc does the arc's offset end take
            // over.
            if (T2 > 180.0001L && !ImErweitertenBereich(U, e)) {
                if (Z.VorherigesJoin == JoinGesetzt)
                    return JoinUebergehen;
                if (!Z.LetzteEmissionEckbogen)
                    return JoinUebergehen;
                Z.Q = uo;
                return JoinGesetzt;
            }
            if (ImErweitertenBereich(U, e))
                return JoinGesetzt;
            if (T2 > 0.0001L && T2 < 180.0001L) {
                Z.Q = uo;
                EckbogenVorschlagen(Z, m1);
                return JoinGesetzt;
            }
            return joins::QAmAbstandskreis(Z, us, m2, m1);
        }
        if (!aussen) {
            TPunkt2 pa, pb;
            // The first cut used the endless line. If the segment itself misses the circle, that
            // crossing lies outside N's offset, and the arc's offset end is used instead.
            if (joins::GeradeKreis(rsU, uc, m2, m1, true, pa, pb) == 0) {
                Z.Q = uo;
                return JoinGesetzt;
            }
        }
        if (T2 > 0.0001L && T2 < 179.9999L && !ImErweitertenBereich(U, e))
            return JoinUebergehen;
        return JoinGesetzt;
    }

    if (!gU)
        return JoinUebergehen;
    if (T2 > 0.0001L && T2 < 180.0001L) {
        // Gueltig is cleared together with the return to S, whereas the other branch keeps the
        // arc's offset end and leaves the flag alone.
        if (rsU < 0 || Z.h1 >= 0) {
            Z.Q = Z.S;
            Z.Gueltig = false;
        } else {
            Z.Q = uo;
        }
        EckbogenVorschlagen(Z, m1);
        return JoinGesetzt;
    }
    if (rsU < 0)
        return JoinUebergehen;
    return joins::QAmAbstandskreis(Z, us, m2, m1);
}

int JoinBogenBogen(TOffsetZustand& Z)
{
    const TIntDxfEntity& U = *Z.U;
    const TIntDxfEntity& N = *Z.N;
    const Extended absA = std::abs(Z.A);
    const TPunkt2 ue = EndPunkt(U);
    const TPunkt2 uc = Mitte(U);
    const TPunkt2 ns = StartPunkt(N);
    const TPunkt2 nEnde = EndPunkt(N);
    const TPunkt2 nc = Mitte(N);
    const Extended rU = U.P2.X;
    const Extended rN = N.P2.X;
    const Extended rsU = OffsetRadius(Z, U);
    const Extended rsN = OffsetRadius(Z, N);
    Z.RStrich = rsU;
    const bool gU = rU > rsU;
    const bool gN = rN > rsN;
    const TPunkt2 uo = Polar(uc, WinkelEnde(U), rsU);
    const TPunkt2 no = Polar(nc, WinkelStart(N), rsN);

    // 1. Start of the join.
    if (rsU >= 0)
        Z.Q = uo;
    else if (rsN >= 0)
        Z.Q = no;
    else
        Z.Q = uo;

    // 2. A single circle or arc whose offset nearly vanishes collapses into its centre.
    if (Z.Einzeln && rsU <= 0.5L) {
        // For a lone element an offset radius of 0.3 or -5 gives its centre as Q and S with
        // RStrich 0, but 0.005 is skipped.
        if (rsU > -0.01L && rsU < 0.01L)
            return JoinUebergehen;
        Z.RStrich = 0;
        Z.Q = uc;
        Z.S = uc;
        return JoinGesetzt;
    }

    // 3. U's offset vanishes: at most a corner arc leads past it.
    if (rsU <= 0) {
        if (Z.Ergebnis.empty())
            return JoinUebergehen;
        Z.Gueltig = false;
        // N's far end must be more than |A| + 0.1 from S for a corner arc to be proposed: with A =
        // 5, a distance of 5.05 leads to a skip.
        const Extended grenze = absA + 0.1L;
        if (gU && gN) {
            Z.Q = Z.S;
            TPunkt2 t2 = no;
            if (rsN < 0)
                EntityBogenMittelpunkt(N, absA, t2.X, t2.Y);
            const Extended T3 = SeitenDifferenz(Z, Dir(ue, t2), Dir(ue, Z.S));
            const Extended d = Distanz(nEnde, Z.S);
            if (T3 < 179.9999L && d > grenze) {
                EckbogenVorschlagen(Z, t2);
                return JoinGesetzt;
            }
            return JoinUebergehen;
        }
        if (rsN >= 0 && gU && !gN) {
            Z.Q = Z.S;
            const Extended T2 = SeitenDifferenz(Z, Dir(ue, nc), Dir(ue, uc));
            const Extended d = Distanz(nEnde, Z.S);
            if (T2 > 180.0001L && d > grenze) {
                // If S already faces N's arc range as seen from N's centre, no corner arc is
                // proposed, and the second angle test is not tried either.
                if (ImBereich(N, Dir(nc, Z.S)))
                    return JoinUebergehen;
                EckbogenVorschlagen(Z, no);
                return JoinGesetzt;
            }
            const Extended T3 = SeitenDifferenz(Z, Dir(ue, no), Dir(ue, Z.S));
            if (T3 < 179.9999L && d > grenze) {
                EckbogenVorschlagen(Z, no);
                return JoinGesetzt;
            }
            return JoinUebergehen;
        }
        return JoinUebergehen;
    }

    bool aussen = false;
    int k = 0;
    if (rsN > 0) {
        // 5. Corner test.
        bool vorschlag = false;
        TPunkt2 ziel;
        // Arcs bending opposite ways have their centres on opposite sides of a tangential joint,
        // so T is near 180 there; bending the same way, it is near 0. The 10 degree limit is
        // therefore T < 170 here and T > 10 below: a turn of 5 degrees gives 175 or 5, and neither
        // gets a corner arc.
        if (gU != gN) {
            const Extended T = SeitenDifferenz(Z, Dir(ue, uc), Dir(ue, nc));
            if (T > 0.0001L && T < 179.9999L) {
                aussen = true;
                if (Z.Modus != 0 && T < 169.9999L) {
                    vorschlag = true;
                    Z.Q = uo;
                    ziel = no;
                }
            }
        } else {
            const Extended T = SeitenDifferenz(Z, Dir(ue, nc), Dir(ue, uc));
            // Two shrinking arcs also count as outer at exactly 180 degrees, where the path turns
            // back on itself.
            const bool kandidat = (T > 0.0001L && T < 179.9999L) || (gU && gN && T > 0.0001L && T <= 180.0001L);
            if (kandidat) {
                aussen = true;
                if (Z.Modus != 0 && T > 10) {
                    vorschlag = true;
                    // Both ends of the corner arc are taken on the rays from the centres through
                    // U's end point, so they belong to the same corner even if N starts slightly
                    // elsewhere.
                    Z.Q = Polar(uc, Dir(uc, ue), rsU);
                    ziel = Polar(nc, Dir(nc, ue), rsN);
                }
            }
        }
        if (vorschlag) {
            Z.EckZiel = ziel;
            if (Distanz(Z.Q, ziel) > 0.01L) {
                Z.Eck = true;
                return JoinGesetzt;
            }
        }
        // 6. Intersection of the two offset circles.
        TPunkt2 pa, pb;
        // Q serves as the reference point for the cut, so it must be set before this call.
        k = joins::KreisKreis(rsU, uc, rsN, nc, Z.Q, pa, pb);
        if (k > 0)
            Z.Q = pb;
        if (k == 0 && !aussen && gU && gN) {
            Z.Q = uo;
            return JoinGesetzt;
        }
    }

    if (k == 0) {
        // 7. The offsets do not meet.
        TPunkt2 c2 = nc;
        if (rsN < 0)
            EntityBogenMittelpunkt(N, absA, c2.X, c2.Y);
        const Extended T2 = SeitenDifferenz(Z, Dir(ue, c2), Dir(ue, uc));
        const Extended d = Distanz(nEnde, Z.Q);
        const Extended grenze = absA + 0.1L;
        auto zielInN = [&]() {
            if (rsN < 0)
                return c2;
            return Polar(ns, Dir(ns, nc), absA);
        };
        if (gN) {
            // With U shrinking too the corner arc is taken below 180 degrees, else above.
            const bool eckbogen = gU ? T2 < 179.9999L : T2 > 180.0001L;
            if (eckbogen && d > grenze) {
                EckbogenVorschlagen(Z, zielInN());
                return JoinGesetzt;
            }
            if (rsN == 0)
                return JoinGesetzt;
            TPunkt2 pa, pb;
            // Without a corner arc the join moves to where U's offset circle is |A| away from N's
            // far end, passing over N. If the two circles do not meet, there is no join.
            if (joins::KreisKreis(rsU, uc, absA, nEnde, Z.Q, pa, pb) == 0)
                return JoinUebergehen;
            joins::NaeherZuerst(pa, pb, gU ? c2 : nc);
            Z.Q = pa;
            // With both arcs shrinking, a point too far from N's centre or its substitute is not
            // kept: the substitute point or N's offset end replaces it.
            if (gU && rsN < 0 && Distanz(c2, Z.Q) > absA)
                Z.Q = c2;
            if (gU && rsN > 0 && Distanz(c2, Z.Q) > rN)
                Z.Q = Polar(nc, WinkelEnde(N), rsN);
            return JoinGesetzt;
        }
        if (gU) {
            const Extended T3 = SeitenDifferenz(Z, Dir(ue, nc), Dir(ue, uc));
            if (T3 > 180.0001L) {
                EckbogenVorschlagen(Z, no);
                return JoinGesetzt;
            }
            return rsN == 0 ? JoinGesetzt : JoinUebergehen;
        }
        return JoinGesetzt;
    }

    // 8. The offsets meet.
    if (aussen)
        return JoinGesetzt;
    const Extended e = Dir(uc, Z.Q);
    const Extended zuS = Dir(uc, Z.S);
    // The crossing must lie between S and U's end, widened by 0.2 degrees. Counterclockwise with S
    // at 30 and the end at 90, directions from 30 to 90.2 pass and 95 falls back to U's offset
    // end. Clockwise travel ends at P2.Y, so the limits change places.
    const bool voraus = U.Richtung == richtung::Gegenuhrzeiger ? WinkelImBogen(e, zuS, WinkelSumme(U.P2.Z, 0.2L))
                                                                : WinkelImBogen(e, WinkelDifferenz(U.P2.Y, 0.2L), zuS);
    if (!voraus)
        Z.Q = uo;
    else if (!ImErweitertenBereich(N, Dir(nc, Z.Q)))
        Z.Q = uo;
    return JoinGesetzt;
}

} // namespace veltocam::toolpath::detail
