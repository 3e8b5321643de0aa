/*
 * Cuts a groove whose cross-section follows a depth contour by splitting its level into levels
 * that step down into that contour. The command checks the level, asks its questions, takes the
 * depth contour out of the level and passes a job record to the calculation. The calculation
 * measures the reachable depth from both ends of the contour, moves both stations inward until the
 * depth has grown, and adds a level with a shifted copy of the groove for each step. It ends at
 * full depth, at a middle pass or when no further station is found; only then are the tool paths
 * computed.
 */
#include "toolpath/groove.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/failure_report.h"
#include "toolpath/lead_distances.h"
#include "toolpath/offset_contour.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/pocket_prompts.h"
#include "toolpath/proximity.h"
#include "toolpath/rebuild_selections.h"
#include "toolpath/selection_memory.h"
#include "toolpath/tool_band.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace groove_detail {

// In the outlines drawn, Hellblau marks stations on the start side and Gruen those on the end
// side; Orange marks the starting height of the first level and the last pass.
inline constexpr std::int32_t Hellblau = 0xFFBB77;
inline constexpr std::int32_t Orange = 0x4080FF;
inline constexpr std::int32_t Gruen = 0x008000;

struct TPkt {
    Extended X = 0;
    Extended Y = 0;
};

// Without a question interface the message is dropped and the caller just ends.
void NutMeldung(const TWerkzeugbahnUmgebung& U, const std::string& Text)
{
    if (U.Rueckfrage != nullptr)
        U.Rueckfrage->Frage(Text, {"OK"}, modal_result::Ok, -1, -1);
}

// to_chars writes "." as decimal separator whatever the locale, here with at most 15 significant
// digits, which fits the buffer; a failed conversion gives "0".
std::string Zahl(Extended Wert)
{
    char puffer[64];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(Wert), std::chars_format::general, 15);
    return fehler == std::errc() ? std::string(puffer, ende) : std::string("0");
}

// Enlarges a signed offset without changing its direction: 3 by 2 gives 5, -3 by 2 gives -5. Zero
// counts as negative, so 0 by 2 gives -2.
Extended WegVonNull(Extended Wert, Extended Um)
{
    return Wert > 0 ? Wert + Um : Wert - Um;
}

// The element made the parallel of itself at distance Abstand on side Seite.
void ParallelVerschieben(TIntDxfEntity& E, std::uint8_t Seite, Extended Abstand)
{
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    BerechneParallelGerade(E, Seite, Abstand, x1, y1, x2, y2);
    SetzeEntityStartPunkt(E, x1, y1);
    SetzeEntityEndPunkt(E, x2, y2);
}

// The element lengthened by L1 at its start and L2 at its end.
void Verlaengern(TIntDxfEntity& E, Extended L1, Extended L2)
{
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    VerlaengereEntity(E, L1, L2, x1, y1, x2, y2);
    SetzeEntityStartPunkt(E, x1, y1);
    SetzeEntityEndPunkt(E, x2, y2);
}

// One run of the calculation. Offsets named a or A are counted from the contour's start S_, those
// named b or B from its end E_, and the two carry opposite step signs because the stations move
// towards each other. Rechne is meant for one call per object, since k_ is not reset, and the
// three references must outlive it.
class TNutRechnung {
public:
    TNutRechnung(const TWerkzeugbahnUmgebung& U, TKonturFenster& F, TNutAuftrag& A) : u_(U), f_(F), j_(A) {}

    void Rechne();

    // Decides by the middle of the groove's bounding box which side a point lies on and returns
    // that side's offset without sign. With the depth in X and the start at the larger Y, a point
    // above the middle gets a, one below it gets b.
    Extended GetNutSeitenAbstand(Extended X, Extended Y, Extended a, Extended b) const
    {
        const Extended midX = (j_.NutGrenzen[0] + j_.NutGrenzen[2]) / 2;
        const Extended midY = (j_.NutGrenzen[1] + j_.NutGrenzen[3]) / 2;
        bool mitA = false;
        if (seitenfolge_)
            mitA = j_.TiefeInX ? Y > midY : X < midX;
        else
            mitA = j_.TiefeInX ? Y < midY : X > midX;
        return mitA ? std::abs(a) : std::abs(b);
    }

    // Moves the groove's two ends outward by x; a negative x pulls them in. A single line is
    // lengthened at both ends. In a closed outline the crosswise lines are shifted and the
    // adjoining lengthwise lines grow by the same amount, so the corners still meet.
    void NutEndenFreiFraesen(TSelectListData& Sel, Extended x) const
    {
        if (!Sel.EntryListe || Sel.EntryListe->empty())
            return;
        TEntityListe& l = *Sel.EntryListe;
        if (l.size() == 1) {
            Verlaengern(*l[0], x, x);
            return;
        }
        for (std::size_t i = 0; i < l.size(); ++i) {
            TIntDxfEntity& L = *l[i];
            // The modulo makes the first element the successor of the last, so the corner at the
            // seam of the outline is treated too.
            TIntDxfEntity& N = *l[(i + 1) % l.size()];
            const bool lLaengs = IstNutLaengsGerade(j_, L);
            const bool nLaengs = IstNutLaengsGerade(j_, N);
            if (lLaengs && !nLaengs)
                Verlaengern(L, 0, x);
            if (!lLaengs) {
                // The negative distance shifts the line away from the side the selection's
                // Befehlstyp names.
                ParallelVerschieben(L, Sel.Befehlstyp, -x);
                if (nLaengs)
                    Verlaengern(N, x, 0);
            }
        }
    }

private:
    const TWerkzeugbahnUmgebung& u_;
    TKonturFenster& f_;
    TNutAuftrag& j_;
    TPkt S_, E_;
    // Distance between the ends of the check contour, taken before S_ and E_ are moved in by the
    // tool radius.
    Extended profilbreite_ = 0;
    Extended schrittA_ = 0, schrittB_ = 0;
    // Tells on which side of the groove the contour starts; it fixes both the signs of the steps
    // and the side that gets offset a.
    bool seitenfolge_ = false;
    // Depth the levels built so far have reached. Growth is measured against it, and the next
    // level starts there.
    Extended bezugstiefe_ = 0;
    Extended senkung_ = 0;
    // Number of levels inserted so far; the newest one sits at EbenenIndex + k_.
    int k_ = 0;

    Extended Oben() const { return j_.TiefeInX ? S_.X : S_.Y; }

    // Lays the probe ray from the top of the contour down the depth axis over the full profile
    // depth; c shifts it along the width axis.
    void SetzeTiefenStrahl(TIntDxfEntity& Strahl, const TPkt& P, Extended c) const
    {
        Strahl.Art = entity_art::Linie;
        Strahl.Richtung = richtung::Vorwaerts;
        if (j_.TiefeInX) {
            Strahl.P1 = Punkt3D(P.X, P.Y + c, 0);
            Strahl.P2 = Punkt3D(P.X - j_.Profiltiefe, P.Y + c, 0);
        } else {
            Strahl.P1 = Punkt3D(P.X + c, P.Y, 0);
            Strahl.P2 = Punkt3D(P.X + c, P.Y - j_.Profiltiefe, 0);
        }
    }

    // Measures how deep the tool can go at offset c. The check gets the full-length ray as a
    // modifiable argument, and the distance between the ray's ends afterwards is the depth. A ball
    // head is checked as a circle, a shank head as a rectangle. On failure the result is 0 and
    // Fehl is set, so callers must look at Fehl first.
    Extended TiefeAn(TIntDxfEntity& Strahl, Extended c, bool& Fehl, const TPkt& P, int& Treffer) const
    {
        SetzeTiefenStrahl(Strahl, P, c);
        int t = -1;
        if (j_.Werkzeugkopf == werkzeugkopf::Kugelfraeser)
            Fehl = PruefeEndpunktZuNaheAnKontur(j_.Pruefkontur, 0, j_.FraeserRadius, -1, -1, -1, Strahl, t);
        else
            Fehl = PruefeRechteckLinieZuNaheAnKontur(j_.Pruefkontur, j_.Profil->Befehlstyp, 0, j_.FraeserRadius, -1, -1,
                                                     -1, Strahl, t);
        Treffer = t;
        if (Fehl)
            return 0;
        return Abstand(Strahl.P1.X, Strahl.P1.Y, Strahl.P2.X, Strahl.P2.Y);
    }

    void Signal() const
    {
        if (f_.Fenster != nullptr)
            f_.Fenster->Signalton();
    }

    // The depth at station s; with A != 0 the station moves until the depth has grown by more
    // than |B| over the reference depth.
    Extended BerechneTiefeAnStation(TIntDxfEntity& Strahl, Extended& s, bool& Fehl, const TPkt& P, Extended A,
                                    Extended B, int& Treffer) const
    {
        // Without a step the station stays put and is measured once; the first level and the
        // middle pass use this.
        if (A == 0)
            return TiefeAn(Strahl, s, Fehl, P, Treffer);
        // T is the target offset, c the current one and e the search step. delta is the growth
        // over the reference depth, prev and first are the latest and the first accepted growth,
        // and i counts accepted stations.
        Extended T = s, c = s, e = 0, delta = 0, prev = 0, first = 0, d = 0;
        int i = 0;
        // Both the target steps and the search steps count this down, so the search ends even on a
        // contour that never yields more depth.
        long zaehler = 100000;
        auto scheitern = [&](bool MitTon) {
            Fehl = true;
            Treffer = -1;
            if (MitTon)
                Signal();
            return Extended(0);
        };
        enum { Schritt1, Schritt2, Schritt5 } weiter = Schritt1;
        for (;;) {
            if (weiter == Schritt1) {
                if (--zaehler < 1)
                    return scheitern(true);
                // The search step is 1 mm, or 0.1 mm when the target moves by less than 2 mm: a
                // step of 5 is walked in ones, a step of -1.5 in steps of -0.1.
                T += A;
                e = A >= 0 ? 1 : -1;
                if (std::abs(A) < 2)
                    e /= 10;
                weiter = Schritt2;
            }
            if (weiter == Schritt2) {
                // Stations move from 0 in one direction only, so comparing absolute values serves
                // both signs. The 0.001 stops rounding from adding one more tiny step.
                if (std::abs(c) + 0.001L > std::abs(T)) {
                    weiter = Schritt5;
                } else {
                    if (--zaehler < 1)
                        return scheitern(true);
                    c += e;
                    if (std::abs(c) > std::abs(T))
                        c = T;
                    // At this offset the tool would reach the far side of the contour. Depth
                    // already gained is used; otherwise the search fails without a sound, which
                    // ends the loop in Rechne.
                    if (profilbreite_ <= std::abs(c) + j_.FraeserRadius) {
                        if (delta > 0.005L) {
                            weiter = Schritt5;
                        } else {
                            return scheitern(false);
                        }
                    } else {
                        d = TiefeAn(Strahl, c, Fehl, P, Treffer);
                        if (Fehl)
                            return 0;
                        delta = d - bezugstiefe_;
                        // The depth is shrinking again, so the deepest place was stepped over: go
                        // back one step and search with a tenth of it, until the step is down to
                        // about 0.001 mm.
                        if (prev > delta + 0.001L) {
                            if (std::abs(e) <= 0.001L) {
                                weiter = Schritt5;
                            } else {
                                c -= e;
                                e /= 10;
                            }
                        } else if (delta > std::abs(B)) {
                            // The growth exceeds the limit, so the crossing lies within the last
                            // step. With a limit first passed at 3.27, the search accepts 3,
                            // rejects 4, goes back to 3, then accepts 3.2 and rejects 3.3, and so
                            // on with ever finer steps.
                            if (std::abs(e) > 0.001L) {
                                prev = 0;
                                first = 0;
                                c -= e;
                                e /= 10;
                            } else {
                                // Even the finest step passes the limit and no station was
                                // accepted, as at a vertical jump of the contour; the depth is
                                // returned and s keeps its old value.
                                if (i == 0)
                                    return d;
                                weiter = Schritt5;
                            }
                        } else {
                            ++i;
                            if (i == 1)
                                first = delta;
                            prev = delta;
                        }
                    }
                }
            }
            if (weiter == Schritt5) {
                // Growth up to 0.005 mm counts as none. The target moves on by another A, so flat
                // stretches of the contour are crossed until the depth really increases.
                if (delta <= 0.005L) {
                    weiter = Schritt1;
                    continue;
                }
                // The growth at the last station equals that at the first accepted one, so the way
                // between them brought no depth and s is left where it was.
                if (Treffer != -1 && i > 1 && WertGleich(delta, first, 0.001L))
                    return d;
                s = c;
                return d;
            }
        }
    }

    // Here c is the Y and d the X of the tool tip, or of the ball centre, in both orientations;
    // ZeichneStation swaps its arguments to match. L is the length of the sides drawn for a shank
    // head.
    void ZeichneNutWerkzeugProfil(std::int32_t Farbe, Extended L, Extended c, Extended d) const
    {
        if (u_.Ansicht == nullptr)
            return;
        const Extended r = j_.FraeserRadius;
        auto zeige = [&](std::unique_ptr<TIntDxfEntity> e) {
            e->AnzeigeFarbe = Farbe;
            e->Marke = 0;
            // The view adds a copy of the element, so the temporary one may be destroyed after the
            // call.
            u_.Ansicht->DrawEntityImageSpecial(e.get(), 0, 0, 0, 0, 1, Farbe);
        };
        auto linie = [&](Extended x1, Extended y1, Extended x2, Extended y2) {
            auto e = NeueDxfEntity(entity_art::Linie);
            e->P1 = Punkt3D(x1, y1, 0);
            e->P2 = Punkt3D(x2, y2, 0);
            zeige(std::move(e));
        };
        if (j_.Werkzeugkopf == werkzeugkopf::Kugelfraeser) {
            auto e = NeueDxfEntity(entity_art::Bogen);
            e->P1 = Punkt3D(d, c, 0);
            // P2 carries radius, start angle and end angle. The half circle faces the floor: the
            // left half when the depth runs towards smaller X, the lower half when it runs towards
            // smaller Y.
            e->P2 = j_.TiefeInX ? Punkt3D(r, 90, 270) : Punkt3D(r, 180, 360);
            e->Richtung = richtung::Gegenuhrzeiger;
            zeige(std::move(e));
        } else if (j_.TiefeInX) {
            linie(d + L, c + r, d, c + r);
            linie(d, c - r, d, c + r);
            linie(d, c - r, d + L, c - r);
        } else {
            linie(d + r, c + L, d + r, c);
            linie(d + r, c, d - r, c);
            linie(d - r, c, d - r, c + L);
        }
    }

    // A tool outline at a station: its position on the width axis and on the depth axis.
    void ZeichneStation(std::int32_t Farbe, Extended L, Extended Breite, Extended Tiefe) const
    {
        if (j_.TiefeInX)
            ZeichneNutWerkzeugProfil(Farbe, L, Breite, Tiefe);
        else
            ZeichneNutWerkzeugProfil(Farbe, L, Tiefe, Breite);
    }

    Extended BreiteA(Extended a) const { return (j_.TiefeInX ? S_.Y : S_.X) + a; }
    Extended BreiteB(Extended b) const { return (j_.TiefeInX ? E_.Y : E_.X) + b; }

    // A copy of a groove line moved to the side distance of its start, as a G40 line.
    std::unique_ptr<TIntDxfEntity> VerschobeneLaengsGerade(const TIntDxfEntity& L, std::uint8_t Seite, Extended a,
                                                           Extended b) const
    {
        auto e = KopiereDxfEntity(L);
        e->Verweis = nullptr;
        e->Marke = 1;
        Extended xs = 0, ys = 0;
        EntityStartPunkt(*e, xs, ys);
        // The side is judged by the start point read before the shift, so a line near the middle
        // cannot change sides through its own move.
        ParallelVerschieben(*e, Seite, GetNutSeitenAbstand(xs, ys, a, b));
        e->Typ = cnc_entity_type::LinieG40;
        e->EinstiegTyp = 1;
        return e;
    }

    // Turns the selection into a plain path: the tool centre runs on the line itself, without
    // radius compensation and without pocket clearing.
    void AlsMittelbahn(TSelectListData& P) const
    {
        P.Befehlstyp = kontur_type::G40;
        P.Befehlstyp2 = 0;
        P.TascheBerechnet = 0;
        P.Knopf = knopf::G40;
        P.Option7 = 0;
    }

    // Builds the groove selection of one new level from the original groove and the offsets a and
    // b. True means that two separate sides remain and the search may go deeper; false means that
    // a single middle pass was made, or that the groove is empty, and ends the loop.
    bool ErstelleNutDurchgangSelektion(TEbeneData& NeueEbene, TEbeneData& Ebene, Extended a, Extended b)
    {
        const TSelectListData& G = *Ebene.Selektionen[0];
        auto neu = NeueSelectListData(&G);
        neu->Laufnummer = f_.SelektionsZaehler++;
        neu->EntryListe = std::make_unique<TEntityListe>();
        NeueEbene.Selektionen.push_back(std::move(neu));
        NeueEbene.AktSelektion = 0;
        TSelectListData& P = *NeueEbene.Selektionen.back();
        if (!G.EntryListe || G.EntryListe->empty())
            return false;
        const TEntityListe& g = *G.EntryListe;
        const Extended D = j_.FraeserDurchmesser;
        const Extended r = j_.FraeserRadius;
        // Distance left between the tool centres on the two sides. A contour 40 wide, a 10 mm tool
        // and offsets 3 and -4 leave 40 - 10 - 3 - 4 = 23.
        const Extended W = profilbreite_ - D - std::abs(a) - std::abs(b);
        // With the centres at most one diameter apart, the passes along both sides already cover
        // the whole width, so there is no pocket left to clear.
        if (W <= D + 0.01L)
            P.TascheBerechnet = 0;
        const std::uint8_t seite = G.Befehlstyp;
        const bool mitRadius = G.Befehlstyp == kontur_type::G41 || G.Befehlstyp == kontur_type::G42;
        // There is still room for the lead moves and one infeed, so the groove keeps its
        // compensation type and only its outline shrinks.
        if (G.Befehlstyp >= 3 || (std::max(j_.EinschwenkMax, j_.Zustellung) < W && W >= 0.2L)) {
            const Extended gA = std::abs(j_.A);
            if (g.size() == 1) {
                auto e = KopiereDxfEntity(*g[0]);
                e->Verweis = nullptr;
                ParallelVerschieben(*e, seite, gA);
                P.EntryListe->push_back(std::move(e));
            } else {
                // Only the lengthwise lines are shifted; the crosswise ends depend on both offsets
                // and are left to KonturSchliessen.
                for (const auto& l : g)
                    if (IstNutLaengsGerade(j_, *l)) {
                        auto e = KopiereDxfEntity(*l);
                        e->Verweis = nullptr;
                        e->Marke = 1;
                        Extended xs = 0, ys = 0;
                        EntityStartPunkt(*e, xs, ys);
                        ParallelVerschieben(*e, seite, GetNutSeitenAbstand(xs, ys, a, b));
                        P.EntryListe->push_back(std::move(e));
                    }
                if (!P.EntryListe->empty()) {
                    P.EntryListe->front()->Marke = -std::abs(P.EntryListe->front()->Marke);
                    KonturSchliessen(P.EntryListe.get(), GetAktSelectWDxfEntityTypeG1FromSelectListData(P));
                }
            }
            return true;
        }
        // The width still exceeds the infeed but no longer holds the lead moves, so both sides are
        // cut as a path without compensation.
        if (mitRadius && W > j_.Zustellung && W > 0.2L) {
            AlsMittelbahn(P);
            // The original lines are walls, while the new ones are centre paths, so they lie one
            // tool radius further in.
            a = WegVonNull(a, r);
            b = WegVonNull(b, r);
            for (const auto& l : g)
                if (IstNutLaengsGerade(j_, *l))
                    P.EntryListe->push_back(VerschobeneLaengsGerade(*l, seite, a, b));
            if (!P.EntryListe->empty()) {
                P.EntryListe->front()->Marke = -std::abs(P.EntryListe->front()->Marke);
                KonturSchliessen(P.EntryListe.get(), GetAktSelectWDxfEntityTypeG1FromSelectListData(P));
                NutEndenFreiFraesen(P, -r);
            }
            return true;
        }
        // The middle pass.
        AlsMittelbahn(P);
        // Both stations move half the remaining width and meet in the middle. With width 40, tool
        // 10 and offsets 12 and -13, W is 5 and the offsets become 14.5 and -15.5, which together
        // make 30, the full travel of the centre. Rechne reads the changed j_.A afterwards.
        const Extended h = W / 2;
        j_.A = WegVonNull(j_.A, h);
        j_.B = WegVonNull(j_.B, h);
        // A compensated outline is a wall, so its line needs the tool radius on top; an
        // uncompensated one already is the centre path.
        const Extended um = mitRadius ? W / 2 + r : W / 2;
        a = WegVonNull(a, um);
        b = WegVonNull(b, um);
        // Stops at the first crosswise line after a lengthwise one, because the line of the
        // opposite side would fall on the same middle path.
        for (const auto& l : g) {
            if (IstNutLaengsGerade(j_, *l))
                P.EntryListe->push_back(VerschobeneLaengsGerade(*l, seite, a, b));
            else if (!P.EntryListe->empty())
                break;
        }
        if (!P.EntryListe->empty()) {
            P.EntryListe->front()->Marke = -std::abs(P.EntryListe->front()->Marke);
            // The compensated outline marks the groove's walls at its ends too, so the centre must
            // stop one radius short of them.
            if (mitRadius) {
                Verlaengern(*P.EntryListe->front(), -r, 0);
                Verlaengern(*P.EntryListe->back(), 0, -r);
            }
        }
        // The result is an open path, so types that stand for a whole outline no longer fit it.
        if (P.Art == selektion_art::Kontur || P.Art == selektion_art::Einzel || P.Art == selektion_art::Weiter ||
            P.Art == selektion_art::StartEnde || P.Art == selektion_art::Rahmen)
            P.Art = P.EntryListe->size() == 1 ? selektion_art::Einzel : selektion_art::Weiter;
        return false;
    }
};

// Works in this order: prepare the groove, measure the first level, add deeper levels, then
// compute the paths of the added levels. An error in the station search ends the loop, but the
// levels added before it are still completed.
void TNutRechnung::Rechne()
{
    TEbeneData& ebene = *j_.Ebene;
    const Extended r = j_.FraeserRadius;
    const bool kugel = j_.Werkzeugkopf == werkzeugkopf::Kugelfraeser;
    if (j_.EndenFreiFraesen)
        NutEndenFreiFraesen(*j_.Nut, r);
    // The groove may just have changed its ends, and the level has lost its depth contour, so the
    // derived data of the selections are built anew before anything is measured.
    ErstelleSelektionEntryListCNCErneutAlleSelektionen(u_, f_);
    BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(u_, f_);

    const TEntityListe& pk = *j_.Pruefkontur;
    if (pk.empty())
        return;
    EntityStartPunkt(*pk.front(), S_.X, S_.Y);
    EntityEndPunkt(*pk.back(), E_.X, E_.Y);
    profilbreite_ = j_.TiefeInX ? std::abs(S_.Y - E_.Y) : std::abs(S_.X - E_.X);
    const bool rechts = j_.Profil->Befehlstyp == kontur_type::G42;
    // Both ends move up to the top of the contour and inward by the tool radius, so the rays
    // follow the tool centre at the walls. For a width of 40 and a 10 mm tool they stand at 5 and
    // 35. A ball head is probed at its centre, which starts one radius higher, so the ray length
    // is still the depth of its tip.
    if (j_.TiefeInX) {
        S_.X = E_.X = j_.ProfilGrenzen[2] + (kugel ? r : 0);
        S_.Y += rechts ? r : -r;
        E_.Y += rechts ? -r : r;
    } else {
        S_.Y = E_.Y = j_.ProfilGrenzen[3] + (kugel ? r : 0);
        S_.X += rechts ? -r : r;
        E_.X += rechts ? r : -r;
    }
    if (u_.Ansicht != nullptr)
        u_.Ansicht->DrawEntityImageSpecial(nullptr, 0, 0, 0, 1, 0, -1);
    auto strahl1 = NeueDxfEntity(entity_art::Linie);
    auto strahl2 = NeueDxfEntity(entity_art::Linie);
    bool fehl1 = false, fehl2 = false;
    int treffer1 = -1, treffer2 = -1;

    // First pass: the groove outline itself.
    j_.A = j_.B = 0;
    bezugstiefe_ = 0;
    Extended a0 = 0, b0 = 0;
    const Extended dS = BerechneTiefeAnStation(*strahl1, a0, fehl1, S_, 0, 0, treffer1);
    const Extended dE = BerechneTiefeAnStation(*strahl2, b0, fehl2, E_, 0, 0, treffer2);
    // Both sides share one level, so the shallower side sets the depth; going further would cut
    // into the contour there.
    Extended m = std::min(dS, dE);
    bezugstiefe_ = m;
    // The lower start applies only if the first level is deeper than the radius; otherwise its
    // start would fall to or below its end.
    senkung_ = (j_.StartUmRadiusTiefer && m > r) ? r : 0;
    const Extended oben = Oben();
    ZeichneStation(Hellblau, m, BreiteA(0), oben - m);
    ZeichneStation(Orange, 0, BreiteA(0), oben - senkung_);
    ZeichneStation(Gruen, m, BreiteB(0), oben - m);
    ZeichneStation(Orange, 0, BreiteB(0), oben - senkung_);
    if (senkung_ > 0)
        ebene.StartZ = static_cast<double>(std::max<Extended>(ebene.StartZ - senkung_, j_.EndZAlt));
    // The level now ends at the first measured depth, but not below its former end: from 0 with a
    // depth of 4 and a former end of -10, the new end is -4.
    ebene.EndZ = static_cast<double>(std::max<Extended>(j_.StartZAlt - m, j_.EndZAlt));
    BerechneEbeneZustellungen(j_, ebene);
    if (f_.Fenster != nullptr)
        f_.Fenster->SetzeFeldernVonEbenenDaten(j_.EbenenIndex);
    // The first level already reaches the floor within 0.01 mm, so no further level is needed.
    if (j_.Profiltiefe <= m + 0.01L)
        return;

    // Each side steps towards the other, by the infeed and with opposite signs.
    if (j_.TiefeInX) {
        seitenfolge_ = E_.Y < S_.Y;
        schrittA_ = seitenfolge_ ? -j_.Zustellung : j_.Zustellung;
        schrittB_ = -schrittA_;
    } else {
        seitenfolge_ = E_.X >= S_.X;
        schrittA_ = seitenfolge_ ? j_.Zustellung : -j_.Zustellung;
        schrittB_ = -schrittA_;
    }
    long runden = 100000;
    bool fertig = false;
    while (!fertig && j_.Profiltiefe > m + 0.01L) {
        if (--runden < 0) {
            NutMeldung(u_, u_.SprachText(714, "Die Tiefenkontur konnte nicht aufgel\xF6st werden!") + TaschenLeerzeile +
                               u_.SprachText(715, "Bitte mit anderen Parametern noch mal versuchen!"));
            return;
        }
        // The search goes on from the offsets of the previous level, and the infeed serves both as
        // the step and as the limit for the growth in depth.
        Extended a1 = j_.A, b1 = j_.B;
        const Extended dA = BerechneTiefeAnStation(*strahl1, a1, fehl1, S_, schrittA_, schrittA_, treffer1);
        const Extended dB = BerechneTiefeAnStation(*strahl2, b1, fehl2, E_, schrittB_, schrittB_, treffer2);
        m = std::min(dA, dB);
        Extended delta = m - bezugstiefe_;
        if (fehl1 || fehl2)
            break;
        // The side that got deeper has moved in too far for the shared depth. It is searched again
        // from its old offset with the smaller growth as limit; only the new offset is used, not
        // the returned depth.
        if (!WertGleich(dA, dB, 0.001L)) {
            if (dA > dB) {
                a1 = j_.A;
                BerechneTiefeAnStation(*strahl1, a1, fehl1, S_, schrittA_, delta, treffer1);
            } else {
                b1 = j_.B;
                BerechneTiefeAnStation(*strahl2, b1, fehl2, E_, schrittB_, delta, treffer2);
            }
        }
        j_.A = a1;
        j_.B = b1;
        ++k_;
        auto neueEbene = NeueEbeneData(&ebene);
        TEbeneData& ne = *neueEbene;
        // Placed right behind the level before it, so the list runs downwards. ne stays valid,
        // because the move hands over ownership and leaves the object where it is.
        f_.EbenenListe->insert(f_.EbenenListe->begin() + j_.EbenenIndex + k_, std::move(neueEbene));
        const bool parallel = ErstelleNutDurchgangSelektion(ne, ebene, j_.A, j_.B);
        if (!parallel) {
            // The middle pass has moved j_.A to the centre of the groove, so the depth is measured
            // again there before the level's end is set.
            Extended aa = j_.A;
            bool f = false;
            int t = -1;
            m = BerechneTiefeAnStation(*strahl1, aa, f, S_, 0, 0, t);
            delta = m - bezugstiefe_;
            ZeichneStation(Orange, delta, BreiteA(j_.A), oben - m);
            fertig = true;
        } else {
            const bool letzte = j_.Profiltiefe <= m + 0.01L;
            ZeichneStation(letzte ? Orange : Hellblau, delta, BreiteA(j_.A), oben - m);
            ZeichneStation(letzte ? Orange : Gruen, delta, BreiteB(j_.B), oben - m);
        }
        // The level runs from the depth reached before to the new one: from 0 with a reference
        // depth of 4 and m at 7 it spans -4 to -7. The reference depth must therefore not be
        // updated until this is done.
        ne.EndZ = static_cast<double>(std::max<Extended>(j_.StartZAlt - m, j_.EndZAlt));
        ne.StartZ = static_cast<double>(j_.StartZAlt - bezugstiefe_);
        BerechneEbeneZustellungen(j_, ne);
        // The original level counts as the first, so the added ones end in "-2", "-3" and so on.
        ne.Beschreibung = ne.Beschreibung + "-" + std::to_string(k_ + 1);
        if (parallel)
            bezugstiefe_ = m;
    }

    for (int e = 1; e <= k_; ++e) {
        TEbeneData& ne = *(*f_.EbenenListe)[static_cast<std::size_t>(j_.EbenenIndex + e)];
        for (auto& sel : ne.Selektionen) {
            if (!sel || !sel->EntryListe)
                continue;
            sel->Geschlossen = IstKonturGeschlossen(sel->EntryListe.get()) ? 1 : 0;
            ErstelleSelektionEntryListCNC(u_, ne, *sel);
            BerechneWerkzeugKonturParallel(u_, *sel, ne, u_.Einstellungen.ZEditPlattenStearke);
        }
    }
    // Pockets come in a second sweep, once the closed flags, entry lists and tool contours of the
    // added levels are in place.
    for (int e = 1; e <= k_; ++e) {
        TEbeneData& ne = *(*f_.EbenenListe)[static_cast<std::size_t>(j_.EbenenIndex + e)];
        for (std::size_t s = 0; s < ne.Selektionen.size(); ++s)
            if (ne.Selektionen[s] && ne.Selektionen[s]->TascheBerechnet == 1)
                BerechneSelectArtKonturFreiParallel(u_, f_, *ne.Selektionen[s], j_.EbenenIndex + e,
                                                    static_cast<int>(s));
    }
}

void Auffrischen(TKonturFenster& F, const TSelectListData& Sel, const TWerkzeugbahnUmgebung& U)
{
    if (F.Fenster != nullptr)
        F.Fenster->SetSelectionWerteUndButton(Sel);
    F.NodeBaum();
    F.LabelAktSelektion();
    if (U.Ansicht != nullptr)
        U.Ansicht->DrawDXFImage(0);
}

// One of three answers of a question with three buttons: 1 first, 2 second, 0 anything else.
int DreiFrage(const TWerkzeugbahnUmgebung& U, const std::string& Text, const std::vector<std::string>& Knoepfe)
{
    // Without a question interface the answer is 0, which the command treats as cancelling.
    if (U.Rueckfrage == nullptr)
        return 0;
    U.Rueckfrage->VergissMausEingabe();
    const int a = U.Rueckfrage->Frage(Text, Knoepfe, modal_result::Erster, -1, -1);
    return a == modal_result::Erster ? 1 : a == modal_result::Zweiter ? 2 : 0;
}

// Checks the command's conditions one by one and returns at the first that fails. Cancelling one
// of the three questions also returns before the depth contour is taken out of the level.
void Befehl(const TWerkzeugbahnUmgebung& U, TKonturFenster& F, TNutAuftrag& j)
{
    const int index = U.Einstellungen.SpinButtonAktEbene;
    TEbeneData* ebene = F.Ebene(index);
    if (index < 0 || ebene == nullptr) {
        if (F.Fenster != nullptr)
            F.Fenster->Signalton();
        return;
    }
    j.Ebene = ebene;
    j.EbenenIndex = index;
    // Start, end and infeeds are kept in the job, because the calculation overwrites them in the
    // level but needs the former values for each further level.
    j.StartZAlt = ebene->StartZ;
    j.EndZAlt = ebene->EndZ;
    j.ZustellungSchrupp = ebene->ZustellTiefe[werkzeug_index::Schruppen];
    j.ZustellungSchlicht = ebene->ZustellTiefe[werkzeug_index::Schlichten];
    if (ebene->Selektionen.size() != 2 || ebene->AktSelektion <= 0) {
        NutMeldung(U, U.SprachText(737, "F\xFCr die Parallele Tiefenkontur m\xFCssen 2 Selektionen vorhanden sein!") +
                          TaschenLeerzeile +
                          U.SprachText(738, "Die f\xFCr die Tiefenkontur muss die aktive sein, bitte diese markieren!"));
        return;
    }
    // With two selections the active one is the depth contour and the one before it the groove.
    j.Profil = ebene->Selektionen[static_cast<std::size_t>(ebene->AktSelektion)].get();
    j.Nut = ebene->Selektionen[static_cast<std::size_t>(ebene->AktSelektion - 1)].get();
    if (!j.Profil->EntryListe || j.Profil->EntryListe->empty() || !j.Nut->EntryListe || j.Nut->EntryListe->empty())
        return;
    if (ebene->WerkzeugAktiv[werkzeug_index::Entgraten] != 0) {
        NutMeldung(U, U.SprachText(716, "F\xFCr diese Funktion darf kein Entgratwerkzeug aktiviert sein!"));
        return;
    }
    if (ebene->WerkzeugAktiv[werkzeug_index::Schruppen] != 0 && ebene->WerkzeugAktiv[werkzeug_index::Schlichten] != 0) {
        NutMeldung(U, U.SprachText(717, "F\xFCr diese Funktion darf nur ein Werkzeug aktiviert sein!"));
        return;
    }
    int werkzeug = -1;
    for (int w : {werkzeug_index::Schruppen, werkzeug_index::Schlichten})
        if (werkzeug < 0 && ebene->WerkzeugAktiv[static_cast<std::size_t>(w)] != 0 &&
            !ebene->Werkzeug[static_cast<std::size_t>(w)].empty())
            werkzeug = w;
    if (werkzeug < 0) {
        NutMeldung(U, U.SprachText(636, "Bitte zuerst ein Schrupp oder Schlichtwerkzeug aktivieren!"));
        return;
    }
    const std::size_t ws = static_cast<std::size_t>(werkzeug);
    j.FraeserDurchmesser = WerkzeugDurchmesser(U, ebene->Werkzeug[ws]);
    j.FraeserRadius = j.FraeserDurchmesser / 2;
    j.Zustellung = werkzeug == werkzeug_index::Schruppen ? j.ZustellungSchrupp : j.ZustellungSchlicht;
    j.EinschwenkMax = GetEinschwenkabstandMaxAbstand(U.Einstellungen, j.Nut->Anfahren[ws], j.Nut->Eintauchen,
                                                     j.FraeserDurchmesser, j.Nut->Helix, j.Nut->Befehlstyp);
    if (IstKonturGeschlossen(j.Profil->EntryListe.get())) {
        NutMeldung(U, U.SprachText(718, "Die Tiefenkontur darf nicht geschlossen sein!") + TaschenLeerzeile +
                          U.SprachText(719, "Bitte zuerst richtigstellen!"));
        return;
    }
    for (const auto& e : *j.Nut->EntryListe)
        if (e->Art != entity_art::Linie) {
            NutMeldung(U, U.SprachText(720, "Die Kontur f\xFCr die Nut darf nur Geraden enthalten!") + TaschenLeerzeile +
                              U.SprachText(721, "Aktion wurde abgebrochen!"));
            // Makes the groove the active selection, so the user sees the contour that the message
            // is about.
            ebene->AktSelektion -= 1;
            Auffrischen(F, *j.Nut, U);
            return;
        }
    // A compensated depth contour is checked as drawn. For other types a parallel is computed
    // first; the job owns it in EigenePruefkontur, while Pruefkontur only points to the list in
    // use.
    if (j.Profil->Befehlstyp == kontur_type::G41 || j.Profil->Befehlstyp == kontur_type::G42) {
        j.Pruefkontur = j.Profil->EntryListe.get();
    } else {
        j.EigenePruefkontur = BerechneParallelKonturSelectionsListe(
            U, j.Profil->EntryListe.get(), nullptr, j.FraeserDurchmesser, j.FraeserRadius, -j.FraeserRadius,
            ebene->StartZ, ebene->EndZ, j.Profil->Befehlstyp, false, 1);
        if (!j.EigenePruefkontur)
            j.EigenePruefkontur = std::make_unique<TEntityListe>();
        j.Pruefkontur = j.EigenePruefkontur.get();
    }
    EntityListeGrenzen(j.Pruefkontur, j.ProfilGrenzen[0], j.ProfilGrenzen[1], j.ProfilGrenzen[2], j.ProfilGrenzen[3]);
    EntityListeGrenzen(j.Nut->EntryListe.get(), j.NutGrenzen[0], j.NutGrenzen[1], j.NutGrenzen[2], j.NutGrenzen[3]);
    // The position of the groove decides the depth axis: if it lies wholly to the left of the
    // contour, the depth runs in X, otherwise in Y. A groove from X 0 to 100 and a contour from
    // 110 to 125 give a depth in X of 15.
    j.TiefeInX = j.NutGrenzen[2] < j.ProfilGrenzen[0];
    j.Profiltiefe = j.TiefeInX ? j.ProfilGrenzen[2] - j.ProfilGrenzen[0] : j.ProfilGrenzen[3] - j.ProfilGrenzen[1];
    // A step of 0 would make the station search measure in place and never move inward, so the
    // tool radius stands in for a missing infeed.
    if (j.Zustellung <= 0)
        j.Zustellung = j.FraeserRadius;
    const Extended ebenenTiefe = static_cast<Extended>(ebene->StartZ) - ebene->EndZ;
    // The level depth must match the contour within 0.1 mm, since the new Z values are derived
    // from depths measured on the contour.
    if (!WertGleich(j.Profiltiefe, ebenenTiefe, 0.1L)) {
        NutMeldung(U, U.SprachText(722, "Die angegebene Tiefe der Ebene entspricht nicht der Tiefenkontur!") +
                          TaschenLeerzeile + U.SprachText(723, "Ebenen Tiefe : ") + Zahl(ebenenTiefe) + TaschenZeile +
                          U.SprachText(724, "Tiefenkontur : ") + Zahl(j.Profiltiefe) + TaschenLeerzeile +
                          U.SprachText(719, "Bitte zuerst richtigstellen!"));
        return;
    }
    const int frei = DreiFrage(U,
                               U.SprachText(725, "Soll der Start und Ende von der Nut frei gefr\xE4st werden?") +
                                   TaschenZeile + U.SprachText(726, "(um 1/2 Werkzeugdurchmesser \xFC" "berlappen)"),
                               {"Ja", "Nein", "Abbrechen"});
    if (frei == 0)
        return;
    j.EndenFreiFraesen = frei == 1;
    const int kopf = DreiFrage(U, U.SprachText(727, "Bitte w\xE4hlen Sie den Werkzeugkopf aus?"),
                               {U.SprachText(728, "Kugelfr\xE4ser"), U.SprachText(729, "Schaftfr\xE4ser"),
                                U.SprachText(4, "Abbrechen")});
    if (kopf == 0)
        return;
    j.Werkzeugkopf = kopf == 1 ? werkzeugkopf::Kugelfraeser : werkzeugkopf::Schaftfraeser;
    if (j.Werkzeugkopf == werkzeugkopf::Kugelfraeser && j.Nut->TascheBerechnet == 0) {
        const int tiefer = DreiFrage(
            U,
            U.SprachText(730, "Kugelfr\xE4ser Rundung") + TaschenLeerzeile +
                U.SprachText(731, "Ist die Tiefenkontur f\xFCr die erste Zustellung um den Werkzeug Radius bereits "
                                  "ausger\xE4umt?") +
                TaschenLeerzeile +
                U.SprachText(732, "Best\xE4tigen Sie mit Ja, wenn die Starttiefe um den Radius tiefer beginnen soll!"),
            {U.SprachText(733, "Ja"), U.SprachText(734, "Nein"), U.SprachText(4, "Abbrechen")});
        if (tiefer == 0)
            return;
        j.StartUmRadiusTiefer = tiefer == 1;
    }
    // From here the depth-contour selection leaves the level for good.
    auto& sels = ebene->Selektionen;
    const auto it = std::find_if(sels.begin(), sels.end(), [&](const auto& s) { return s.get() == j.Profil; });
    // The calculation still reads the contour through j.Profil, so ownership moves to this local
    // pointer until the run is over.
    std::unique_ptr<TSelectListData> profil = std::move(*it);
    sels.erase(it);
    ebene->AktSelektion -= 1;
    Auffrischen(F, *j.Nut, U);
    if (j.Nut->EntryListe->size() > 1)
        KonturSchliessen(j.Nut->EntryListe.get(), GetAktSelectWDxfEntityTypeG1FromSelectListData(*j.Nut));
    if (j.Nut->Art == selektion_art::Einzel || j.Nut->Art == selektion_art::Weiter ||
        j.Nut->Art == selektion_art::StartEnde || j.Nut->Art == selektion_art::Rahmen)
        j.Nut->Art = selektion_art::Kontur;
    if (ebene->Beschreibung.empty())
        ebene->Beschreibung = j.Werkzeugkopf == werkzeugkopf::Kugelfraeser
                                  ? U.SprachText(735, "Tiefenkontur Kugelfr\xE4ser")
                                  : U.SprachText(736, "Tiefenkontur Schaftfr\xE4ser");
    try {
        BerechneNutTiefenkontur(U, F, j);
    } catch (...) {
        // Pruefkontur may point into the depth contour's own list, so it is cleared before that
        // contour is deleted. The exception then goes on to the error report in MenuItem5Click.
        j.EigenePruefkontur.reset();
        j.Pruefkontur = nullptr;
        LoescheSelectListData(std::move(profil), true);
        throw;
    }
    j.EigenePruefkontur.reset();
    j.Pruefkontur = nullptr;
    LoescheSelectListData(std::move(profil), true);
    F.NodeBaum();
    F.LabelAktSelektion();
    if (U.Ansicht != nullptr)
        U.Ansicht->DrawDXFImage(0);
}

} // namespace groove_detail

// Tells whether a line runs along the groove, in X when the depth is in X and otherwise in Y. The
// limits lie 0.1 degrees past the diagonals so that both directions of a line agree: 45 and 225
// degrees count as X, 135 and 315 as Y.
bool IstNutLaengsGerade(const TNutAuftrag& Auftrag, const TIntDxfEntity& E)
{
    if (E.Art != entity_art::Linie)
        return false;
    Extended w = 0;
    EntityWinkelStart(E, w);
    w = NormiereWinkel(w);
    if (Auftrag.TiefeInX)
        return w <= 45.1L || w >= 315.1L || (w >= 135.1L && w <= 225.1L);
    return (w > 45.1L && w < 135.1L) || (w > 225.1L && w < 315.1L);
}

// Divides the level's depth into equal infeeds for both tools. It starts from the infeeds saved in
// the job, not from those in the level, which earlier calls have already overwritten.
void BerechneEbeneZustellungen(const TNutAuftrag& Auftrag, TEbeneData& Ebene)
{
    const Extended tiefe = static_cast<Extended>(Ebene.StartZ) - Ebene.EndZ;
    const Extended werte[2] = {Auftrag.ZustellungSchrupp, Auftrag.ZustellungSchlicht};
    for (std::size_t w = 0; w < 2; ++w) {
        // A tool without an infeed keeps its values, which also avoids a division by zero.
        if (werte[w] == 0)
            continue;
        const Extended q = std::nearbyint(static_cast<double>(tiefe / werte[w] * 100)) / 100.0L;
        const Extended t = std::trunc(q);
        // A remainder of up to about a fifth of an infeed is spread over the passes instead of
        // adding one. Depth 9.5 at infeed 3 gives 3.17 and thus 3 passes; depth 10 gives 3.33 and
        // thus 4 passes of 2.5.
        long long n = static_cast<long long>(std::abs(q - t <= 0.2L ? t : std::ceil(q)));
        // A depth below a fifth of the infeed would round to no pass at all and then be a divisor
        // of 0.
        if (n == 0)
            n = 1;
        Ebene.Zustellungen[w] = static_cast<std::int32_t>(n);
        Ebene.ZustellTiefe[w] = static_cast<double>(tiefe / static_cast<Extended>(n));
    }
}

// Does nothing if a part of the job is missing; the job's limits, tool data and depth axis must be
// filled in beforehand, as Befehl does.
void BerechneNutTiefenkontur(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster, TNutAuftrag& Auftrag)
{
    if (Auftrag.Ebene == nullptr || Auftrag.Nut == nullptr || Auftrag.Profil == nullptr ||
        Auftrag.Pruefkontur == nullptr || Fenster.EbenenListe == nullptr)
        return;
    groove_detail::TNutRechnung(Umgebung, Fenster, Auftrag).Rechne();
}

// Each click starts with a fresh job, so no answers or offsets carry over from an earlier run.
void MenuItem5Click(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster)
{
    TNutAuftrag auftrag;
    MitFehlerbericht(Umgebung, 739, "Parallele Nut mit Tiefenkontur", 740, "Unerwarteter Fehler beim Erstellen!",
                     [&] { groove_detail::Befehl(Umgebung, Fenster, auftrag); });
}

} // namespace veltocam::toolpath
