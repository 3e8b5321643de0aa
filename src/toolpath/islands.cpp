/*
 * Cuts a contour and island outlines at their crossings, joins the pieces on the wanted side into
 * merged outlines, then collects closed outlines left among the islands. The split pass edits the
 * lists in place and records where the path changes lists as a raw link (Verweis) to the element
 * that follows; the later walks follow these links and use up the elements. Three flags carry
 * state between crossing search and split pass: first cut pending, inside an island, tangency
 * seen. The remainder search depends on links left in the islands, so it must run after the split
 * on the same lists. Lists own their elements through unique_ptr, so moving an element keeps its
 * address and the links to it.
 */
#include "toolpath/islands.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "toolpath/element_points.h"
#include "toolpath/failure_report.h"
#include "toolpath/pocket_prompts.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace island_detail {

bool IstBogenArt(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
}

using TPkt = detail::TPunkt2;

// The end of an element moved to P; a circle becomes an arc.
void SetzeEnde(TIntDxfEntity& E, const TPkt& P)
{
    // A shortened circle has to stop being a Kreis, because the angle tests below accept a whole
    // circle at any angle and would still find crossings on the part cut away.
    if (E.Art == entity_art::Kreis)
        E.Art = entity_art::Bogen;
    SetzeEntityEndPunkt(E, P.X, P.Y);
}

void SetzeAnfang(TIntDxfEntity& E, const TPkt& P)
{
    if (E.Art == entity_art::Kreis)
        E.Art = entity_art::Bogen;
    SetzeEntityStartPunkt(E, P.X, P.Y);
}

// The point at distance 0.1 from P along the element, backwards (Rueckwaerts) or forwards.
TPkt PunktNeben(const TIntDxfEntity& E, const TPkt& P, bool Rueckwaerts)
{
    // An element that is neither line, circle nor arc gives back P itself, without a step.
    TPkt t = P;
    if (E.Art == entity_art::Linie) {
        Extended w = 0;
        if (Rueckwaerts)
            EntityWinkelEnde(E, w);
        else
            EntityWinkelStart(E, w);
        PolarPunkt(w, 0.1L, P.X, P.Y, t.X, t.Y);
    } else if (IstBogenArt(E)) {
        const Extended r = E.P2.X;
        // The step is an arc length, so its angle depends on the radius: with radius 5, a length
        // of 0.1 is about 1.15 degrees.
        const Extended dw = BogenlaengeZuWinkel(r, 0.1L);
        const Extended w = RichtungsWinkel(P.X, P.Y, E.P1.X, E.P1.Y);
        const bool ccw = E.Richtung != richtung::Uhrzeiger;
        // Angles grow counter-clockwise. Forwards on a counter-clockwise arc and backwards on a
        // clockwise one therefore add dw; the other two cases subtract it.
        const Extended neu = (ccw != Rueckwaerts) ? w + dw : w - dw;
        PolarPunkt(neu, r, E.P1.X, E.P1.Y, t.X, t.Y);
    }
    return t;
}

bool IstVollkreis(const TIntDxfEntity& E)
{
    // The test goes by Art alone, so a circle that has been cut once no longer counts as whole,
    // however little was removed.
    return E.Art == entity_art::Kreis;
}

// True when W lies in the arc's angle range widened by Weit degrees at both ends; circles whole.
bool WinkelImBogenWeit(const TIntDxfEntity& E, Extended W, Extended Weit)
{
    if (IstVollkreis(E))
        return true;
    return WinkelImBogen(W, WinkelDifferenz(E.P2.Y, Weit), WinkelSumme(E.P2.Z, Weit));
}

// True when W lies in F's angle range extended beyond its travel end by Verl degrees.
bool WinkelImBogenMitEnde(const TIntDxfEntity& F, Extended W, Extended Verl)
{
    if (IstVollkreis(F))
        return true;
    // P2.Y and P2.Z hold the counter-clockwise start and end angle whatever the travel direction.
    // A clockwise arc is travelled from P2.Z to P2.Y, so its travel end is widened at P2.Y.
    if (F.Richtung == richtung::Uhrzeiger)
        return WinkelImBogen(W, WinkelDifferenz(F.P2.Y, Verl), F.P2.Z);
    return WinkelImBogen(W, F.P2.Y, WinkelSumme(F.P2.Z, Verl));
}

std::uint8_t BearbeitungsRichtung(std::uint8_t Seite)
{
    // An arc running in the returned direction has its centre on the side Seite, because the
    // centre lies to the right of clockwise travel and to the left of counter-clockwise travel.
    // Values other than SeiteRechts are handled as left.
    return Seite == SeiteRechts ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
}

enum class TTangente { Akzeptiert, Beruehrung };

class TZerleger {
public:
    TZerleger(const TWerkzeugbahnUmgebung& U, TEntityListe& Kontur, TEntityListenListe& Inseln, std::uint8_t Seite)
        : u_(U), kontur_(Kontur), inseln_(Inseln), seite_(Seite)
    {
    }

    bool abgebrochen = false;
    // Steps allowed before the user is asked. The limit belongs to the object, so a raised limit
    // also holds for later passes, while the step count starts again in each pass.
    long long grenze = 2000;

    // The list holding the element, or null.
    TEntityListe* ListeVon(const TIntDxfEntity* X, bool MitKontur) const
    {
        if (X == nullptr)
            return nullptr;
        // Membership is tested by comparing addresses and X is not dereferenced, so a link to an
        // element that no longer exists simply yields null.
        if (MitKontur && Enthaelt(kontur_, X))
            return &kontur_;
        for (auto& l : inseln_)
            if (l && Enthaelt(*l, X))
                return l.get();
        return nullptr;
    }

    static bool Enthaelt(const TEntityListe& L, const TIntDxfEntity* X)
    {
        return std::any_of(L.begin(), L.end(), [X](const auto& e) { return e.get() == X; });
    }

    static int IndexIn(const TEntityListe& L, const TIntDxfEntity* X)
    {
        for (std::size_t k = 0; k < L.size(); ++k)
            if (L[k].get() == X)
                return static_cast<int>(k);
        return -1;
    }

    static void Verknuepfe(TIntDxfEntity& E, TIntDxfEntity* Ziel)
    {
        // Verweis and Kennung change together here, keeping Kennung at 1 exactly when a link is
        // set. Ziel is not owned.
        E.Verweis = Ziel;
        E.Kennung = Ziel != nullptr ? 1 : 0;
    }

    // Clears every island element's link to X.
    void LoescheVerweiseAufEntity(const TIntDxfEntity* X)
    {
        for (auto& l : inseln_)
            if (l)
                for (auto& e : *l)
                    if (e->Verweis == X)
                        Verknuepfe(*e, nullptr);
    }

    // Removes the element at index I of L, clearing the links to it, and frees it.
    void Loesche(TEntityListe& L, std::size_t I)
    {
        // The links have to go before the erase frees the element. Only links held by island
        // elements are cleared, not those held by contour elements.
        LoescheVerweiseAufEntity(L[I].get());
        L.erase(L.begin() + static_cast<std::ptrdiff_t>(I));
    }

    // The step counter of a split pass; false when the user stops.
    bool ZaehleZerlegeSchritt(long long& Schritte)
    {
        ++Schritte;
        if (Schritte <= grenze)
            return true;
        if (u_.Ansicht != nullptr)
            u_.Ansicht->DrawDXFImage(0);
        if (u_.Rueckfrage != nullptr)
            u_.Rueckfrage->VergissMausEingabe();
        const std::string text = u_.SprachText(642, "Kontur zerlegen / Inseln berechnen") + TaschenLeerzeile +
                                 DurchlaeufeText(u_, Schritte);
        if (!TaschenFortsetzenFrage(u_, text))
            return false;
        // The limit grows by the steps done so far, so questions become rarer: the first comes at
        // step 2001 and sets the limit to 4001, the next at step 4002 sets it to 8003.
        grenze += Schritte;
        return true;
    }

    TTangente Tangenz(const TIntDxfEntity& F, const TIntDxfEntity& C, bool SchonAkzeptiert)
    {
        // Decides whether a common point is a real crossing or a mere touch. Inside an island, or
        // when a touch is already noted after the first cut, the point is accepted without a test,
        // so that the walk can find its way out.
        TTangente t = TTangente::Akzeptiert;
        if ((beruehrt_ && !ersterSchnitt_) || innen_)
            return t;
        const bool fBogen = IstBogenArt(F);
        const bool cBogen = IstBogenArt(C);
        if (fBogen != cBogen) {
            const TIntDxfEntity& bogen = fBogen ? F : C;
            const TIntDxfEntity& linie = fBogen ? C : F;
            const Extended q = AbstandPunktGerade(linie.P1.X, linie.P1.Y, linie.P2.X, linie.P2.Y, bogen.P1.X,
                                                  bogen.P1.Y);
            // The line must dip at least 0.05 into the circle to count as crossing: with radius 5,
            // a centre distance of 4.9 is accepted, while 4.97 goes on to the end point test.
            if (std::abs(q) <= bogen.P2.X - 0.05L)
                return t;
            const TPkt a = detail::StartPunkt(bogen);
            const TPkt b = detail::EndPunkt(bogen);
            const Extended sa = AbstandPunktGerade(linie.P1.X, linie.P1.Y, linie.P2.X, linie.P2.Y, a.X, a.Y);
            const Extended sb = AbstandPunktGerade(linie.P1.X, linie.P1.Y, linie.P2.X, linie.P2.Y, b.X, b.Y);
            // Near tangency the arc touches only if both its ends lie strictly on the same side of
            // the line. Ends on opposite sides, or an end exactly on the line, still count as a
            // crossing.
            if ((sa > 0 && sb > 0) || (sa < 0 && sb < 0))
                t = TTangente::Beruehrung;
        } else {
            const std::uint8_t r = BearbeitungsRichtung(seite_);
            const Extended m = Abstand(F.P1.X, F.P1.Y, C.P1.X, C.P1.Y);
            // Two arcs merely touch when neither has its centre on the wanted side and the circles
            // overlap by less than 0.05. Radii 3 and 2 with centres 4.97 apart touch; at 4.9 they
            // cross.
            if (!(PruefeBogenRichtung(F, r) || PruefeBogenRichtung(C, r) || m <= F.P2.X + C.P2.X - 0.05L))
                t = TTangente::Beruehrung;
        }
        // The touch is remembered for the split pass only while F has no accepted crossing in this
        // list; after one, F already ends at a real cut.
        if (t == TTangente::Beruehrung && !SchonAkzeptiert)
            beruehrt_ = true;
        return t;
    }

    // Crossing search of F against Liste[Von..Bis]; F is shortened to each accepted crossing.
    int SucheSchnittpunktInselBereich(TIntDxfEntity& F, TEntityListe& Liste, int Von, int Bis)
    {
        // The start of F stays fixed while its end moves closer with each hit. Later elements are
        // tested against the shortened F, so the last hit is the one that counts and its index is
        // returned, or -1 without a hit.
        const TPkt S = detail::StartPunkt(F);
        int treffer = -1;
        bool enthaltend = false;
        for (int k = Von; k <= Bis; ++k) {
            TIntDxfEntity& C = *Liste[static_cast<std::size_t>(k)];
            const bool fLinie = F.Art == entity_art::Linie;
            const bool cLinie = C.Art == entity_art::Linie;
            const bool fBogen = IstBogenArt(F);
            const bool cBogen = IstBogenArt(C);
            if (!((fLinie || fBogen) && (cLinie || cBogen)))
                continue;
            if (fLinie && cLinie) {
                TPkt i;
                if (!SchnittGeradeGerade(F.P1.X, F.P1.Y, F.P2.X, F.P2.Y, C.P1.X, C.P1.Y, C.P2.X, C.P2.Y, true, true,
                                         i.X, i.Y))
                    continue;
                const Extended ds = detail::Distanz(i, S);
                const Extended dce = detail::Distanz(i, detail::EndPunkt(C));
                // A crossing within 0.05 of F's start is not taken again, since the remainder of a
                // cut begins exactly there. One within 0.1 of C's end is normally left to the
                // element that follows C, but is taken while the first cut is pending or the walk
                // is inside an island.
                if (ds > 0.05L && (dce > 0.1L || innen_ || ersterSchnitt_)) {
                    SetzeEnde(F, i);
                    treffer = k;
                } else if (ds <= 0.05L && dce <= 0.05L && C.Verweis == &F) {
                    // C ends where F begins and already links to F, so the path comes back from
                    // the island at this point and F starts outside.
                    innen_ = false;
                }
                continue;
            }
            TPkt a, b;
            int n = 0;
            if (fBogen && cLinie)
                n = SchnittGeradeKreis(F.P2.X, F.P1.X, F.P1.Y, C.P2.X, C.P2.Y, C.P1.X, C.P1.Y, true, a.X, a.Y, b.X,
                                       b.Y);
            else if (fLinie && cBogen)
                n = SchnittGeradeKreis(C.P2.X, C.P1.X, C.P1.Y, F.P2.X, F.P2.Y, F.P1.X, F.P1.Y, true, a.X, a.Y, b.X,
                                       b.Y);
            else {
                n = SchnittKreisKreis(F.P2.X, F.P1.X, F.P1.Y, C.P2.X, C.P1.X, C.P1.Y, S.X, S.Y, a.X, a.Y, b.X, b.Y);
                // Two circles with fewer than two common points do not cut each other, but F may
                // be enclosed, which is tested instead.
                if (n < 2) {
                    if (Enthaelt(F, C, S))
                        enthaltend = true;
                    continue;
                }
            }
            if (n <= 0)
                continue;
            TPkt punkte[2] = {a, b};
            // The point nearer to F's start, measured in a straight line, is tried first, because
            // F is to be cut at its first crossing.
            if (detail::Distanz(b, S) < detail::Distanz(a, S))
                std::swap(punkte[0], punkte[1]);
            const int anzahl = n >= 2 ? 2 : 1;
            for (int p = 0; p < anzahl; ++p) {
                const TPkt& P = punkte[p];
                if (detail::Distanz(P, S) <= 0.05L)
                    continue;
                // F is widened only at its travel end, by the angle of 0.05 arc length. Its start
                // needs no allowance, since points that close to S were dropped just above.
                if (fBogen && !WinkelImBogenMitEnde(F, RichtungsWinkel(P.X, P.Y, F.P1.X, F.P1.Y),
                                                    BogenlaengeZuWinkel(F.P2.X, 0.05L)))
                    continue;
                if (cBogen && !WinkelImBogenWeit(C, RichtungsWinkel(P.X, P.Y, C.P1.X, C.P1.Y), 0.01L))
                    continue;
                if (Tangenz(F, C, treffer >= 0) == TTangente::Akzeptiert) {
                    SetzeEnde(F, P);
                    treffer = k;
                }
                // The first usable point settles this element, even when it turns out to be a
                // touch; the farther point is then not tried.
                break;
            }
        }
        // Enclosure counts only if F was cut nowhere in this list. The split pass then removes F,
        // and the elements after it, until a crossing leads out again.
        if (treffer < 0 && enthaltend)
            innen_ = true;
        return treffer;
    }

    // Containment of F in C for two arcs without crossing points.
    bool Enthaelt(const TIntDxfEntity& F, const TIntDxfEntity& C, const TPkt& S) const
    {
        const std::uint8_t r = BearbeitungsRichtung(seite_);
        // Enclosure is possible only if F has its centre on the wanted side and C does not.
        if (!PruefeBogenRichtung(F, r) || PruefeBogenRichtung(C, r))
            return false;
        if (!KreisInKreis(F.P2.X + 0.05L, F.P1.X, F.P1.Y, C.P2.X, C.P1.X, C.P1.Y))
            return false;
        if (IstVollkreis(F) || IstVollkreis(C))
            return true;
        const TPkt cs = detail::StartPunkt(C);
        const TPkt ce = detail::EndPunkt(C);
        TPkt a, b;
        // For open arcs nested circles are not enough. The chord between C's ends must also cross
        // F at a point more than 0.05 away from F's start.
        const int n = SchnittGeradeKreis(F.P2.X, F.P1.X, F.P1.Y, ce.X, ce.Y, cs.X, cs.Y, true, a.X, a.Y, b.X, b.Y);
        for (int p = 0; p < std::min(n, 2); ++p) {
            const TPkt& P = p == 0 ? a : b;
            if (WinkelImBogenWeit(F, RichtungsWinkel(P.X, P.Y, F.P1.X, F.P1.Y), 0.01L) && detail::Distanz(P, S) > 0.05L)
                return true;
        }
        return false;
    }

    bool Seite(const TIntDxfEntity& G, const TPkt& P) const
    {
        Extended d = 0;
        return PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(seite_, &G, P.X, P.Y, d);
    }

    // The piece of F0 from P to its end.
    static std::unique_ptr<TIntDxfEntity> StueckAb(const TIntDxfEntity& F0, const TPkt& P)
    {
        auto st = KopiereDxfEntity(F0);
        SetzeAnfang(*st, P);
        return st;
    }

    // The split pass: cuts L at its crossings with the candidate lists and links the pieces.
    bool ZerlegeKonturAnInseln(TEntityListe& L, const TEntityListe* Ausnahme, int Ab)
    {
        // The three flags describe one walk and start afresh for each list; the limit in grenze is
        // kept.
        ersterSchnitt_ = true;
        innen_ = false;
        beruehrt_ = false;
        TEntityListe* eingetreten = nullptr;
        TEntityListe* zweite = nullptr;
        bool zwischen = false;
        bool ergebnis = false;
        long long schritte = 0;

        std::vector<TEntityListe*> kandidaten;
        // With -1 the contour itself joins the candidates along with all islands; other values
        // name the first island to test against. The list being cut is skipped in the loop below.
        if (Ab == -1)
            kandidaten.push_back(&kontur_);
        for (std::size_t k = static_cast<std::size_t>(std::max(Ab, 0)); k < inseln_.size(); ++k)
            if (inseln_[k])
                kandidaten.push_back(inseln_[k].get());

        std::size_t i = 0;
        while (i < L.size()) {
            if (!ZaehleZerlegeSchritt(schritte)) {
                abgebrochen = true;
                return ergebnis;
            }
            TIntDxfEntity* F = L[i].get();
            // The search shortens F, so the untouched copy is needed to build the remainder behind
            // the cut and to undo a cut that is rejected.
            const auto F0 = KopiereDxfEntity(*F);
            const TPkt E0 = detail::EndPunkt(*F);
            TIntDxfEntity* G = nullptr;
            TEntityListe* LG = nullptr;
            for (TEntityListe* K : kandidaten) {
                if (K == &L || K == Ausnahme || K->empty())
                    continue;
                // F stays shortened from one candidate list to the next, so a hit in a later list
                // lies nearer to the start and rightly replaces G and LG.
                const int idx = SucheSchnittpunktInselBereich(*F, *K, 0, static_cast<int>(K->size()) - 1);
                if (idx >= 0) {
                    G = (*K)[static_cast<std::size_t>(idx)].get();
                    LG = K;
                }
            }
            if (G == nullptr) {
                // Without a crossing the whole element is on one side: inside an island it is
                // dropped and the next one moves to position i, outside it is kept.
                if (innen_)
                    Loesche(L, i);
                else
                    ++i;
                continue;
            }
            ergebnis = true;
            const TPkt E = detail::EndPunkt(*F);
            // At the crossing itself the side of G is undecided, so it is tested 0.1 before and
            // later 0.1 after. A line from (0,0) to (10,0) cut at x = 4 is tested at x = 3.9 and x
            // = 4.1.
            bool vor = Seite(*G, PunktNeben(*F, E, true));
            if (ersterSchnitt_ && beruehrt_ && !vor)
                vor = true;
            if (ersterSchnitt_ && !vor) {
                // The contour began inside an island: what lies before this crossing goes.
                innen_ = false;
                while (i > 0) {
                    Loesche(L, 0);
                    --i;
                }
            }
            ersterSchnitt_ = false;
            // Coming from outside, the piece before a crossing cannot be on the wrong side, so
            // with a touch noted this counts as contact only: F gets its full length back and
            // stays.
            if (!innen_ && !vor && beruehrt_) {
                beruehrt_ = false;
                *F = *F0;
                ++i;
                continue;
            }
            beruehrt_ = false;
            if (innen_ && vor && eingetreten != nullptr && eingetreten != LG) {
                // Inside one island the walk meets another one from outside it.
                zwischen = true;
                // The stretch up to E is dropped because it lies in the first island. A remainder
                // shorter than 0.1 goes too; otherwise F becomes that remainder and is examined
                // again.
                if (detail::Distanz(E0, E) < 0.1L) {
                    Loesche(L, i);
                } else {
                    *F = *F0;
                    SetzeAnfang(*F, E);
                }
                zweite = LG;
                continue;
            }
            eingetreten = LG;
            // While two islands overlap, the first exit does not lead outside. The piece is
            // removed, the walk goes on inside the second island, and no links are set.
            if (innen_ && zwischen && !vor) {
                Loesche(L, i);
                if (detail::Distanz(E0, E) >= 0.1L)
                    L.insert(L.begin() + static_cast<std::ptrdiff_t>(i), StueckAb(*F0, E));
                eingetreten = zweite;
                zwischen = false;
                continue;
            }
            zwischen = false;
            // A piece that lies inside an island is dropped even if it is on the right side of G.
            if (innen_ && vor)
                vor = false;
            // A kept piece links to G for now, and i moves on to where the remainder goes. The
            // branches below redirect the link if the path must continue elsewhere than at G.
            if (vor) {
                ++i;
                Verknuepfe(*F, G);
            } else {
                Loesche(L, i);
                F = nullptr;
            }
            TIntDxfEntity* N = nullptr;
            if (detail::Distanz(E0, E) >= 0.1L) {
                L.insert(L.begin() + static_cast<std::ptrdiff_t>(i), StueckAb(*F0, E));
                N = L[i].get();
            } else if (!L.empty()) {
                // With no usable remainder the next element continues the contour. Behind the last
                // one this is element 0, so the list is treated as closed.
                N = L[i < L.size() ? i : 0].get();
            }
            const bool hinter = N != nullptr && Seite(*G, PunktNeben(*N, E, false));
            if (vor && hinter) {
                // The contour only touches the island.
                vor = false;
                innen_ = false;
                // Right side before and after means the contour goes straight on, so the link is
                // withdrawn. The cut into two pieces remains.
                if (F != nullptr)
                    Verknuepfe(*F, nullptr);
                continue;
            }
            const Extended dS = detail::Distanz(detail::StartPunkt(*G), E);
            const Extended dE = detail::Distanz(detail::EndPunkt(*G), E);
            const int gi = IndexIn(*LG, G);
            const std::size_t lgn = LG->size();
            // The cut falls on G's start, so G is not split; that would leave a piece shorter than
            // 0.1. When the contour comes out here, the island's path arrives along the element
            // before G, which therefore gets the link to N.
            if (dS < 0.1L) {
                if (hinter) {
                    TIntDxfEntity& P = *(*LG)[(static_cast<std::size_t>(gi) + lgn - 1) % lgn];
                    if (detail::Distanz(detail::EndPunkt(P), E) < 0.1L) {
                        Verknuepfe(P, N);
                        vor = false;
                    }
                }
            } else if (dE < 0.1L) {
                // The cut falls on G's end: the island's path leaves G for N, and a contour
                // entering here continues with the element after G, wrapping to the first.
                Verknuepfe(*G, N);
                if (vor && F != nullptr)
                    Verknuepfe(*F, (*LG)[(static_cast<std::size_t>(gi) + 1) % lgn].get());
            } else {
                // G is split at E. The object G remains the first half, so links to it stay valid,
                // and the second half is inserted right behind it. An entering contour continues
                // on the second half; when the contour comes out, the first half leads to N.
                auto g2 = KopiereDxfEntity(*G);
                Verknuepfe(*g2, nullptr);
                SetzeAnfang(*g2, E);
                SetzeEnde(*G, E);
                TIntDxfEntity* G2 = g2.get();
                LG->insert(LG->begin() + gi + 1, std::move(g2));
                if (vor) {
                    if (F != nullptr)
                        Verknuepfe(*F, G2);
                    if (hinter) {
                        Verknuepfe(*G, N);
                        vor = false;
                    } else {
                        Verknuepfe(*G, nullptr);
                    }
                } else {
                    Verknuepfe(*G, N);
                }
            }
            // vor is still true here only if the contour ran into the island, so the following
            // elements count as inside until an exit is found.
            innen_ = vor;
        }
        return ergebnis;
    }

    bool Gueltig(const TIntDxfEntity& E, bool MitKontur, TEntityListe*& Liste) const
    {
        Liste = E.Verweis != nullptr ? ListeVon(E.Verweis, MitKontur) : nullptr;
        return Liste != nullptr;
    }

    // Clears island links whose element is no longer in an island (it went into an outline):
    // they are not valid, and the element's memory may be reused by a later one.
    void LoeseFremdeVerweise()
    {
        // The set holds addresses only; a link is looked up in it and not dereferenced, since its
        // target may already be freed.
        std::unordered_set<const TIntDxfEntity*> inInseln;
        for (auto& l : inseln_)
            if (l)
                for (auto& e : *l)
                    inInseln.insert(e.get());
        for (auto& l : inseln_)
            if (l)
                for (auto& e : *l)
                    if (e->Verweis != nullptr && inInseln.count(e->Verweis) == 0)
                        Verknuepfe(*e, nullptr);
    }

    // Follows the link of X (cleared on the way): L and K become the list and index of the
    // linked element. False when the link is not valid or its element is gone.
    bool FolgeVerweis(TIntDxfEntity& X, bool MitKontur, TEntityListe*& L, int& K)
    {
        TEntityListe* ziel = nullptr;
        const bool gueltig = Gueltig(X, MitKontur, ziel);
        // The index is looked up only now, after the caller has taken X out of its list, because
        // that removal shifts the positions when X and its target share a list.
        const int k = gueltig ? IndexIn(*ziel, X.Verweis) : -1;
        Verknuepfe(X, nullptr);
        if (k < 0)
            return false;
        L = ziel;
        K = k;
        return true;
    }

    void EntferneLeereInseln()
    {
        inseln_.erase(std::remove_if(inseln_.begin(), inseln_.end(), [](const auto& l) { return !l || l->empty(); }),
                      inseln_.end());
    }

    // The walk that builds the merged outlines out of the split contour.
    TEntityListePtr Gehe(TEntityListenListe& ZerlegtListe)
    {
        // The first outline goes into the returned list; each further one gets a new list at the
        // front of ZerlegtListe, so the newest comes first. Elements are moved out of contour and
        // islands, which is what ends the loops.
        auto ergebnis = std::make_unique<TEntityListe>();
        TEntityListe* aktuell = ergebnis.get();
        bool neuerUmriss = true;
        bool geteilt = false;
        TIntDxfEntity* vorher = nullptr;
        TPkt start;
        while (!kontur_.empty()) {
            std::unique_ptr<TIntDxfEntity> eigen = std::move(kontur_.front());
            kontur_.erase(kontur_.begin());
            TIntDxfEntity* e = eigen.get();
            e->Flags = 0;
            // A gap of more than 0.1 to the previous element, with no link to bridge it, means
            // that pieces were removed in between, so a new outline begins.
            if (!neuerUmriss && vorher != nullptr && vorher->Verweis == nullptr &&
                detail::Distanz(detail::EndPunkt(*vorher), detail::StartPunkt(*e)) > 0.1L) {
                LoescheVerweiseAufEntity(vorher);
                geteilt = true;
                neuerUmriss = true;
                aktuell = nullptr;
            }
            vorher = e;
            if (geteilt && aktuell == nullptr) {
                ZerlegtListe.insert(ZerlegtListe.begin(), std::make_unique<TEntityListe>());
                aktuell = ZerlegtListe.front().get();
            }
            aktuell->push_back(std::move(eigen));
            if (neuerUmriss) {
                start = detail::StartPunkt(*e);
                neuerUmriss = false;
            }
            if (e->Verweis == nullptr)
                continue;
            geteilt = true;
            neuerUmriss = true;
            TEntityListe* L = nullptr;
            if (!Gueltig(*e, true, L)) {
                Verknuepfe(*e, nullptr);
                continue;
            }
            int k = std::max(IndexIn(*L, e->Verweis), 0);
            Verknuepfe(*e, nullptr);
            // Taking the element at k moves its successor to k, so the loop follows the list
            // without counting up, and wraps to 0 at the end. A link switches L and k, possibly
            // back into the contour. The loop ends when the outline's start is reached within
            // 0.05, a link leads nowhere, or the list is used up.
            while (!L->empty()) {
                if (k >= static_cast<int>(L->size()))
                    k = 0;
                std::unique_ptr<TIntDxfEntity> x = std::move((*L)[static_cast<std::size_t>(k)]);
                L->erase(L->begin() + k);
                x->Flags = 0;
                TIntDxfEntity* xp = x.get();
                aktuell->push_back(std::move(x));
                const TPkt xe = detail::EndPunkt(*xp);
                if (PunktGleich(xe.X, xe.Y, start.X, start.Y, 0.05L))
                    break;
                if (xp->Verweis != nullptr && !FolgeVerweis(*xp, true, L, k))
                    break;
            }
            aktuell = nullptr;
        }
        return ergebnis;
    }

    // The remainder search over the islands.
    TEntityListenListe SucheReste()
    {
        TEntityListenListe reste;
        for (std::size_t ii = 0; ii < inseln_.size(); ++ii) {
            if (!inseln_[ii])
                continue;
            std::size_t j = 0;
            for (;;) {
                TEntityListe& I = *inseln_[ii];
                // Only an element with a link can start a remainder; outlines without links are
                // untouched islands and stay where they are.
                while (j < I.size() && I[j]->Verweis == nullptr)
                    ++j;
                if (j >= I.size())
                    break;
                std::unique_ptr<TIntDxfEntity> e = std::move(I[j]);
                I.erase(I.begin() + static_cast<std::ptrdiff_t>(j));
                // The element leaves the islands here and may be freed a few lines on, so links to
                // it must be gone first.
                LoescheVerweiseAufEntity(e.get());
                e->Flags = 0;
                TEntityListe* L = nullptr;
                if (!Gueltig(*e, false, L))
                    continue; // freed
                auto rest = std::make_unique<TEntityListe>();
                const TPkt S = detail::StartPunkt(*e);
                TPkt ende = detail::EndPunkt(*e);
                int k = std::max(IndexIn(*L, e->Verweis), 0);
                Verknuepfe(*e, nullptr);
                rest->push_back(std::move(e));
                bool geschlossen = false;
                while (!L->empty()) {
                    if (k >= static_cast<int>(L->size()))
                        k = 0;
                    TIntDxfEntity& x = *(*L)[static_cast<std::size_t>(k)];
                    const TPkt xs = detail::StartPunkt(x);
                    // Unlike the walk over the contour, this one requires each element to begin
                    // within 0.1 of the previous end; a gap makes the remainder open and it is
                    // given up.
                    if (!PunktGleich(xs.X, xs.Y, ende.X, ende.Y, 0.1L))
                        break;
                    std::unique_ptr<TIntDxfEntity> xe = std::move((*L)[static_cast<std::size_t>(k)]);
                    L->erase(L->begin() + k);
                    xe->Flags = 0;
                    TIntDxfEntity* xp = xe.get();
                    rest->push_back(std::move(xe));
                    ende = detail::EndPunkt(*xp);
                    if (PunktGleich(ende.X, ende.Y, S.X, S.Y, 0.05L)) {
                        geschlossen = true;
                        break;
                    }
                    if (xp->Verweis != nullptr && !FolgeVerweis(*xp, false, L, k))
                        break;
                }
                if (geschlossen) {
                    // A closed remainder is a finished outline and is handed over without links,
                    // which could otherwise outlive their targets.
                    for (auto& x : *rest)
                        Verknuepfe(*x, nullptr);
                    reste.push_back(std::move(rest));
                } else {
                    // The open chain is freed when rest goes out of scope, so links from the
                    // islands to its elements are cleared first. Each round takes at least one
                    // element out of this island, so the search ends.
                    for (auto& x : *rest)
                        LoescheVerweiseAufEntity(x.get());
                }
                // A remainder's end may refer to an element of this island taken before j:
                // continue at the same position, bounded by the current size.
                if (j > inseln_[ii]->size())
                    j = inseln_[ii]->size();
            }
        }
        EntferneLeereInseln();
        return reste;
    }

private:
    const TWerkzeugbahnUmgebung& u_;
    TEntityListe& kontur_;
    TEntityListenListe& inseln_;
    std::uint8_t seite_;
    bool ersterSchnitt_ = true;
    bool innen_ = false;
    bool beruehrt_ = false;
};

} // namespace island_detail

bool PruefeObPunktAufDerRichtigenSeiteZumEntryBezogenAufKonturRichtung(std::uint8_t Seite, const TIntDxfEntity* Element,
                                                                       Extended X, Extended Y, Extended& Distanz)
{
    Distanz = 0;
    if (Element == nullptr)
        return false;
    const TIntDxfEntity& E = *Element;
    if (island_detail::IstBogenArt(E)) {
        const Extended e = Abstand(X, Y, E.P1.X, E.P1.Y);
        const Extended r = E.P2.X;
        // The distance is set whatever the side turns out to be. A null element or an unsupported
        // kind leaves it at 0 and returns false.
        Distanz = std::abs(e - r);
        const bool uhr = E.Richtung == richtung::Uhrzeiger;
        // The right side of a clockwise arc is its inside: with radius 5, a point 3 from the
        // centre is on the right when the arc runs clockwise and on the left otherwise. A point
        // exactly on the circle counts for both sides.
        if (Seite == SeiteRechts)
            return uhr ? e <= r : e >= r;
        return uhr ? e >= r : e <= r;
    }
    if (E.Art == entity_art::Linie || E.Art == entity_art::Punkt) {
        Distanz = std::abs(AbstandPunktGerade(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y, X, Y));
        // The code refers to the stored order P1 to P2, so travelling the line the other way swaps
        // 1 and 3. A point whose code is neither, such as one on the line, is on the right side
        // for neither value of Seite.
        const std::uint8_t code = SeiteVonPunkt(X, Y, E.P1.X, E.P1.Y, E.P2.X, E.P2.Y);
        if (Seite == SeiteRechts)
            return E.Richtung == richtung::Vorwaerts ? code == 1 : code == 3;
        return E.Richtung == richtung::Rueckwaerts ? code == 1 : code == 3;
    }
    return false;
}

TEntityListePtr PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(const TWerkzeugbahnUmgebung& Umgebung,
                                                                 TEntityListePtr Kontur,
                                                                 TEntityListenListe& ZerlegtListe,
                                                                 TEntityListenListe& Inseln, std::uint8_t Seite,
                                                                 bool MitInseln, bool& Gefunden,
                                                                 TZerlegeErgebnis* Ergebnis)
{
    Gefunden = false;
    if (Ergebnis != nullptr)
        *Ergebnis = TZerlegeErgebnis::Fertig;
    if (!Kontur)
        Kontur = std::make_unique<TEntityListe>();
    TEntityListePtr resultat;
    bool abgebrochen = false;
    const bool ok = MitFehlerbericht(Umgebung, 643, "Kontur nach Inseln zerlegen", 641, "Unerwarteter Fehler!", [&] {
        // Links from an earlier run may point to elements that are gone, and the walk would take
        // any link it finds for a change of list.
        for (auto& e : *Kontur)
            island_detail::TZerleger::Verknuepfe(*e, nullptr);
        island_detail::TZerleger z(Umgebung, *Kontur, Inseln, Seite);
        if (MitInseln) {
            // The islands are cut against one another before the contour is, so the contour meets
            // islands that are already split and linked. These passes change the islands in place,
            // and cuts made before a stop by the user remain.
            for (std::size_t k = 0; k < Inseln.size() && !z.abgebrochen; ++k)
                if (Inseln[k])
                    Gefunden = z.ZerlegeKonturAnInseln(*Inseln[k], Kontur.get(), 0);
        }
        // This assignment replaces the results of the island passes: after a full run, Gefunden
        // tells only whether the contour itself was cut.
        if (!z.abgebrochen)
            Gefunden = z.ZerlegeKonturAnInseln(*Kontur, nullptr, -1);
        if (z.abgebrochen) {
            abgebrochen = true;
            return;
        }
        if (Gefunden) {
            // The walk empties the contour and takes elements out of the islands, so emptied
            // islands are removed and links to elements now in an outline are cleared. What
            // remains are links between island elements, as the remainder search needs them.
            resultat = z.Gehe(ZerlegtListe);
            z.EntferneLeereInseln();
            z.LoeseFremdeVerweise();
        } else {
            // No crossing was found, but the list may still be shorter than before, since elements
            // enclosed by an island arc are removed without a cut.
            resultat = std::move(Kontur);
        }
    }, TaschenLeerzeile);
    if (!ok || abgebrochen) {
        // The contour is given up; links into it from the islands must not dangle.
        TEntityListe keine;
        // An empty contour is enough here, because the call looks only at the islands.
        island_detail::TZerleger(Umgebung, keine, Inseln, Seite).LoeseFremdeVerweise();
        if (Ergebnis != nullptr)
            *Ergebnis = ok ? TZerlegeErgebnis::Abgebrochen : TZerlegeErgebnis::Fehler;
        return std::make_unique<TEntityListe>();
    }
    return resultat;
}

TEntityListenListe SucheResteInInselnList(const TWerkzeugbahnUmgebung& Umgebung, TEntityListenListe& Inseln)
{
    TEntityListenListe reste;
    TEntityListe keine;
    const bool ok = MitFehlerbericht(Umgebung, 644, "Kontur Reste innerhalb Inseln suchen", 641, "Unerwarteter Fehler!",
                                     [&] {
                                         // The search touches neither contour nor side, so an
                                         // empty list and 0 serve as placeholders.
                                         island_detail::TZerleger z(Umgebung, keine, Inseln, 0);
                                         reste = z.SucheReste();
                                     },
                                     TaschenLeerzeile);
    // After a failure the outlines found so far are discarded, although their elements have
    // already left the islands.
    if (!ok)
        reste.clear();
    return reste;
}

} // namespace veltocam::toolpath
