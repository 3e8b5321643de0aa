/*
 * Turns a click on the drawing into a selection: it finds the nearest selectable element, follows
 * elements whose ends meet into a chain and stores copies of them in the active TEbeneData.
 * KlickAusfuehren either takes a picked element out through Entfernen or adds it and lets
 * KetteVerfolgen run forwards and, if the user wants, backwards. The passes get their next element
 * from Fortsetzung, with Shift from the crossing search first, and the user decides at forks,
 * crossings and open ends. Element and copy point at each other through Verweis and carry the same
 * Marke. IndexGeprueft_, Glieder_ and Folge_ hold state for one call and are reset by guards when
 * it ends.
 */
#include "contour/editing/chain_picking.h"
#include "job/new_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <vector>

#include "drawing/box_tree.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "drawing/intersections.h"
#include "toolpath/chain_order.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/element_points.h"
#include "toolpath/proximity.h"
#include "toolpath/selection_checks.h"
#include "toolpath/selection_memory.h"
#include "toolpath/tool_band.h"

namespace veltocam::contour {

using namespace drawing;
using namespace toolpath;

namespace {

// Ends within the closing tolerance of contours meet: the same for the picker as for the contours the
// last check of "Start" keeps standing.
constexpr Extended KettenToleranz = toolpath::KonturPunktToleranz;
// The moving end of a chain lies on the end it has to come back to: closed, whatever came before.
constexpr Extended KettenSchlussGenau = 1e-6L;
constexpr Extended KettenSchnittToleranz = 0.11L;
// Start value of the best distance in Fortsetzung, far above any tolerance, so that it holds
// nothing back until a line or an arc has set a real distance.
constexpr Extended KettenStartAbstand = 99999;
constexpr char CR[] = "\r";

std::uint8_t RichtungWahl(bool Bedingung, std::uint8_t Ja, std::uint8_t Nein) { return Bedingung ? Ja : Nein; }

// A full pass over the list; -1 when the element is not in it, which callers have to check before
// they use the result as an index.
int ListenIndex(const TEntityListe& Liste, const TIntDxfEntity* E)
{
    for (std::size_t i = 0; i < Liste.size(); ++i)
        if (Liste[i].get() == E)
            return static_cast<int>(i);
    return -1;
}

// The index of E in the list, looked at first where the chain took it from (Vermutung).
int ListenIndex(const TEntityListe& Liste, const TIntDxfEntity* E, int Vermutung)
{
    // The guess is only a shortcut. If it is out of range or names another element, the full pass
    // below decides, so a stale guess costs time but does not change the result.
    if (E != nullptr && Vermutung >= 0 && static_cast<std::size_t>(Vermutung) < Liste.size() &&
        Liste[static_cast<std::size_t>(Vermutung)].get() == E)
        return Vermutung;
    return ListenIndex(Liste, E);
}

// Marks a drawing element and its copy as a member of the selection with that mark.
void Markiere(TIntDxfEntity& Element, TIntDxfEntity& Kopie, std::int32_t Marke)
{
    Element.Marke = Marke;
    Kopie.Marke = Marke;
    // The two links are plain pointers without ownership. The copy may still be moved into the
    // selection's list afterwards, because moving its smart pointer leaves the address of the copy
    // unchanged.
    Kopie.Verweis = &Element;
    Element.Verweis = &Kopie;
}

// A circle as the full arc from 0 to 360 degrees; other elements stay as they are.
void KreisAlsBogen(TIntDxfEntity& E)
{
    if (E.Art != entity_art::Kreis)
        return;
    // P2.X keeps the radius; only the two angles in P2.Y and P2.Z are set.
    E.Art = entity_art::Bogen;
    E.P2.Y = 0;
    E.P2.Z = 360;
}

// The length along E from its start to the point (Vorwaerts) or from the point to its end.
Extended LaengeBisPunkt(const TIntDxfEntity& E, Extended X, Extended Y, bool Vorwaerts)
{
    // For a line the straight distance is enough: travelled from (0,0) to (10,0), the point (3,0)
    // gives 3 forwards and 7 backwards. Curves take the way below, since the chord would be
    // shorter than the path.
    if (E.Art == entity_art::Linie) {
        Extended ex = 0, ey = 0;
        if (Vorwaerts)
            EntityStartPunkt(E, ex, ey);
        else
            EntityEndPunkt(E, ex, ey);
        return Abstand(ex, ey, X, Y);
    }
    // The element is cut at the point and measured. This has to happen on a copy, because setting
    // an end point would shorten the element of the chain itself.
    auto k = KopiereDxfEntity(E);
    KreisAlsBogen(*k);
    if (Vorwaerts)
        SetzeEntityEndPunkt(*k, X, Y);
    else
        SetzeEntityStartPunkt(*k, X, Y);
    Extended l = 0;
    EntityLaenge(*k, l);
    return l;
}

// Turns the traversal of a chosen part: lines 1 -> 3 and everything else -> 1, arcs 2 -> 4 and
// everything else -> 2.
void TeilUmkehren(TIntDxfEntity& E)
{
    if (E.Art == entity_art::Linie)
        E.Richtung = E.Richtung == richtung::Rueckwaerts ? richtung::Vorwaerts : richtung::Rueckwaerts;
    else
        E.Richtung = E.Richtung == richtung::Uhrzeiger ? richtung::Gegenuhrzeiger : richtung::Uhrzeiger;
}

// A crossing on the current element. Index is the place of the crossing element in the searched
// list, and Abstand the length along the current element from the chain's entry to the crossing,
// which is the key the crossings are sorted by.
struct TSchnitt {
    int Index = -1;
    Extended X = 0, Y = 0, Abstand = 0;
};

} // namespace

// The end point comes out first and the start point second. Callers depend on that order, since
// mixing the pairs up would turn round the direction they derive for the arc.
void GetArcPunkte(const TIntDxfEntity& Bogen, Extended& EndeX, Extended& EndeY, Extended& StartX, Extended& StartY)
{
    BogenEndpunkte(Bogen, EndeX, EndeY, StartX, StartY);
}

// AlleElemente lifts the exclusions by Merkmal and colour but not the one by layer. Layer status 0
// can be picked, status 2 only with GrauAkzeptieren, and other values are refused; without a
// drawing the layer counts as status 0.
bool TKettenAuswahl::IstWaehlbar(const TIntDxfEntity& E, bool GrauAkzeptieren, bool AlleElemente) const
{
    if (!AlleElemente) {
        if (E.Merkmal == 1 || E.Merkmal == 2)
            return false;
        if (E.AnzeigeFarbe == FarbeZentriermarke || E.AnzeigeFarbe == FarbeDeaktiviert)
            return false;
        if (DowelSymbolErkannt && E.AnzeigeFarbe == FarbeDowelSymbol)
            return false;
    }
    const std::int16_t status = A_.Zeichnung != nullptr ? A_.Zeichnung->GetLayerStatus(E.Layer) : 0;
    return status == 0 || (GrauAkzeptieren && status == 2);
}

// One pass keeps the nearest element so far. The returned X and Y are not the nearest point but
// the end the element would be left at when travelled in the direction the click side gives;
// without a hit they stay at the click.
TKettenFund TKettenAuswahl::GetDXFEntityAtPointKuerzesterNaeheMitEndpunkt(const TEntityListe& Liste, Extended X, Extended Y,
                                                                    bool AlleElemente, bool MitKopie,
                                                                    bool NurUnselektiert, bool GrauAkzeptieren) const
{
    TKettenFund f;
    f.X = X;
    f.Y = Y;
    // The best distance starts as the catch radius and shrinks with each hit, so an element
    // exactly at the radius or beyond it is not found.
    Extended best = A_.Zeichnung != nullptr ? A_.Zeichnung->PixelZuMm(FangPixel) : FangPixel;
    const KonturType typ = GetAktSelectWKonturType(A_.Parameter);
    const bool g42 = typ == kontur_type::G42;
    // Only elements whose boxes come within the catch radius of the point can be nearer than it:
    // with the drawing's box tree the search looks at those (and at texts and points), in list
    // order as the full pass would.
    std::vector<int> kandidaten;
    const bool mitBoxen = MitIndex && A_.Zeichnung != nullptr && &Liste == &A_.Zeichnung->Elemente;
    if (mitBoxen) {
        const TDxf& z = *A_.Zeichnung;
        const bool geprueft = IndexGeprueft_ && z.Boxen(false).Schluessel() == z.Endpunkte(false).Schluessel();
        // The search radius is a little wider than the catch radius so that rounding in the boxes
        // cannot lose an element the exact test below would take: a radius of 2 is searched out to
        // 2.002001.
        z.Boxen(!geprueft).AlleKandidaten({X, Y, X, Y}, best * 1.001L + 1e-6L, kandidaten);
    }
    const std::size_t anzahl = mitBoxen ? kandidaten.size() : Liste.size();
    for (std::size_t k = 0; k < anzahl; ++k) {
        // The candidates are positions in the list, so the index in the result means the same with
        // and without the box tree.
        const std::size_t i = mitBoxen ? static_cast<std::size_t>(kandidaten[k]) : k;
        const TIntDxfEntity* e = Liste[i].get();
        if (e == nullptr || !IstWaehlbar(*e, GrauAkzeptieren, AlleElemente))
            continue;
        if (NurUnselektiert && std::abs(e->Marke) != 0)
            continue;
        Extended d = 0;
        Extended rx = 0, ry = 0;
        std::uint8_t richtung = e->Richtung;
        CNCEntityType cnc = e->Typ;
        std::uint8_t einstieg = e->EinstiegTyp;
        switch (e->Art) {
        case entity_art::Linie:
        case entity_art::Text: {
            // The foot of the perpendicular has to lie within the line. A click past its end
            // misses the line, however close it is to the end point.
            if (!LotFusspunktInStrecke(e->P1.X, e->P1.Y, e->P2.X, e->P2.Y, X, Y))
                continue;
            d = std::abs(AbstandPunktGerade(e->P1.X, e->P1.Y, e->P2.X, e->P2.Y, X, Y));
            if (e->Art == entity_art::Text) {
                rx = e->P1.X;
                ry = e->P1.Y;
                break;
            }
            const std::uint8_t seite = SeiteVonPunkt(X, Y, e->P1.X, e->P1.Y, e->P2.X, e->P2.Y);
            // The side of the click sets the direction: side 3 runs from P1 to P2, with G42 side 1
            // does. Any other value of the side makes the line run backwards, from P2 to P1.
            const bool vor = (seite == 3 && !g42) || (seite == 1 && g42);
            richtung = RichtungWahl(vor, richtung::Vorwaerts, richtung::Rueckwaerts);
            rx = vor ? e->P2.X : e->P1.X;
            ry = vor ? e->P2.Y : e->P1.Y;
            cnc = GetAktSelectWDxfEntityTypeG1(A_.Parameter);
            einstieg = einstieg::Start;
            break;
        }
        case entity_art::Kreis:
        case entity_art::Bogen: {
            const Extended abstand = Abstand(e->P1.X, e->P1.Y, X, Y);
            const Extended r = e->P2.X;
            const bool kreis = e->Art == entity_art::Kreis;
            if (!WinkelImBogen(RichtungsWinkel(X, Y, e->P1.X, e->P1.Y), kreis ? 0 : e->P2.Y, kreis ? 360 : e->P2.Z))
                continue;
            d = std::abs(abstand - r);
            // On a radius of 10 a click 8 from the centre gives counterclockwise and one at 12
            // clockwise; G42 swaps the two. A click exactly on the radius counts as inside. The
            // end the chain goes on from follows from this: the end point for counterclockwise,
            // the start point for clockwise.
            const bool ccw = (abstand <= r && !g42) || (abstand > r && g42);
            Extended ex = 0, ey = 0, sx = 0, sy = 0;
            GetArcPunkte(*e, ex, ey, sx, sy);
            richtung = RichtungWahl(ccw, richtung::Gegenuhrzeiger, richtung::Uhrzeiger);
            cnc = ccw ? GetAktSelectWDxfEntityTypeG3(A_.Parameter) : GetAktSelectWDxfEntityTypeG2(A_.Parameter);
            rx = ccw ? ex : sx;
            ry = ccw ? ey : sy;
            einstieg = einstieg::Start;
            break;
        }
        case entity_art::Punkt:
            d = Abstand(e->P1.X, e->P1.Y, X, Y);
            rx = e->P1.X;
            ry = e->P1.Y;
            // A point has no direction and no entry, so the type and entry its element carries are
            // replaced as well.
            richtung = richtung::Keine;
            cnc = 0;
            einstieg = einstieg::Keiner;
            break;
        default:
            continue;
        }
        // Strictly nearer only: of two elements at the same distance the earlier one in the list
        // stays. That is why the candidates have to come in list order.
        if (!(d < best))
            continue;
        best = d;
        f.Index = static_cast<int>(i);
        f.X = rx;
        f.Y = ry;
        // Direction, type and entry go to the copy; the element in the drawing is left as it is. A
        // nearer element found later replaces this copy.
        if (MitKopie) {
            f.Kopie = KopiereDxfEntity(*e);
            f.Kopie->Richtung = richtung;
            f.Kopie->Typ = cnc;
            f.Kopie->EinstiegTyp = einstieg;
        }
    }
    return f;
}

// Runs the same search with the exclusions by Merkmal and colour lifted and without making a copy,
// so the layer and, on request, the mark are what can still keep an element out.
int TKettenAuswahl::GetDXFEntityAtPointKuerzesterNaehe(const TEntityListe& Liste, Extended X, Extended Y,
                                                       bool NurUnselektiert, bool GrauAkzeptieren) const
{
    return GetDXFEntityAtPointKuerzesterNaeheMitEndpunkt(Liste, X, Y, true, false, NurUnselektiert, GrauAkzeptieren)
        .Index;
}

TKettenFund TKettenAuswahl::GetDXFEntityAtPointMitStartOderEndpunkt(const TEntityListe& Liste, Extended X, Extended Y,
                                                              Extended Toleranz, bool NurUnselektiert, bool Vorwaerts,
                                                              int Index)
{
    return Fortsetzung(Liste, X, Y, Toleranz, NurUnselektiert, Vorwaerts, Index, false);
}

// Glieder_ is indexed by positions in the drawing's element list, so the answer for any other list
// is false. Outside a chain the table is empty, which gives false too.
bool TKettenAuswahl::IstGlied(const TEntityListe& Liste, std::size_t I) const
{
    return I < Glieder_.size() && Glieder_[I] != 0 && A_.Zeichnung != nullptr && &Liste == &A_.Zeichnung->Elemente;
}

void TKettenAuswahl::MerkeGlied(int I)
{
    // Accepts the -1 of a failed ListenIndex and ignores it.
    if (I >= 0 && static_cast<std::size_t>(I) < Glieder_.size())
        Glieder_[static_cast<std::size_t>(I)] = 1;
}

// Keeps one candidate while it goes through the elements and settles each further one against it,
// by distance for short elements and by a question for long ones. X and Y of the result are the
// far end of the candidate, where the chain stands once it is taken. Without a candidate, Index
// tells why: nothing found, Fertig or Abbrechen.
TKettenFund TKettenAuswahl::Fortsetzung(const TEntityListe& Liste, Extended X, Extended Y, Extended Toleranz,
                                        bool NurUnselektiert, bool Vorwaerts, int Index, bool NurKurze)
{
    TKettenFund f;
    f.X = X;
    f.Y = Y;
    Extended best = KettenStartAbstand;
    bool kandidatKurz = false;
    const CNCEntityType g1 = GetAktSelectWDxfEntityTypeG1(A_.Parameter);
    const CNCEntityType g2 = GetAktSelectWDxfEntityTypeG2(A_.Parameter);
    const CNCEntityType g3 = GetAktSelectWDxfEntityTypeG3(A_.Parameter);
    // Only elements with an end within the tolerance can continue the chain: with the drawing's
    // end-point index the search looks at those alone, in list order as the full pass would.
    const TEndpunktIndex* index = nullptr;
    if (MitIndex && A_.Zeichnung != nullptr && &Liste == &A_.Zeichnung->Elemente) {
        index = &A_.Zeichnung->Endpunkte(!IndexGeprueft_);
        // Kandidaten_ is a member reused from step to step, and the crossing search fills it as
        // well. Nothing called from the loop below may start another search on this object.
        index->Kandidaten(X, Y, Toleranz, Kandidaten_);
    }
    const std::size_t anzahl = index != nullptr ? Kandidaten_.size() : Liste.size();
    for (std::size_t k = 0; k < anzahl; ++k) {
        const std::size_t i = index != nullptr ? static_cast<std::size_t>(Kandidaten_[k]) : k;
        const TIntDxfEntity* e = Liste[i].get();
        if (e == nullptr)
            continue;
        // With NurUnselektiert every marked element is left out, which covers those the chain has
        // marked itself. Without it only the element the chain has just come from is skipped, so
        // elements of other selections can be taken again.
        if (NurUnselektiert ? std::abs(e->Marke) >= 1 : static_cast<int>(i) == Index)
            continue;
        if (!IstWaehlbar(*e, false, false))
            continue;
        if (e->Art == entity_art::Linie || e->Art == entity_art::Bogen) {
            const bool linie = e->Art == entity_art::Linie;
            // A: P1 of a line, the end point of an arc; B: P2, the start point.
            Extended ax = e->P1.X, ay = e->P1.Y, bx = e->P2.X, by = e->P2.Y;
            if (!linie && index != nullptr) {
                const TElementEnden& n = index->Enden(i);
                ax = n.AX;
                ay = n.AY;
                bx = n.BX;
                by = n.BY;
            } else if (!linie) {
                GetArcPunkte(*e, ax, ay, bx, by);
            }
            const Extended dA = Abstand(X, Y, ax, ay);
            const Extended dB = Abstand(X, Y, bx, by);
            const bool anA = dA <= Toleranz;
            const bool anB = dB <= Toleranz;
            if (!anA && !anB)
                continue;
            // Both ends within reach of the chain point means that the element is no longer than
            // the tolerances allow, so closeness alone does not show which way it leads on.
            const bool kurz = anA && anB;
            // A short element of the chain itself lies behind the chain point: never again.
            if ((NurKurze && !kurz) || (kurz && IstGlied(Liste, i)))
                continue;
            // The nearer end is the one the chain enters at, A on equal distance. With dA = 0 and
            // dB = 0.05 the element is entered at A and the chain moves on to B.
            const bool beiA = anA && (!anB || dA <= dB);
            const Extended passend = beiA ? dA : dB;
            const Extended fernX = beiA ? bx : ax;
            const Extended fernY = beiA ? by : ay;
            if (f.Index >= 0) {
                // Where a short element meets the point the nearest end continues the chain (the
                // later one on equal distance): the next but one element of a curve drawn as
                // lines shorter than a thousandth lies closer than that.
                if ((kurz || kandidatKurz) && passend > best)
                    continue;
                // Two elements that lead to the same far point, within 0.01, are no real fork. The
                // later one is passed over without a question if its end B lies more than 0.001
                // farther from the chain point than the matched end of the candidate.
                if (!kurz && dB > best + 0.001 && PunktGleich(fernX, fernY, f.X, f.Y, 0.01))
                    continue;
                // Only two long elements make a fork worth asking about; where a short one is
                // involved the distance has decided above.
                if (!kurz && !kandidatKurz) {
                    const int antwort = AbfrageKreuzungSelection(*f.Kopie, *e, X, Y);
                    if (antwort == kreuzung_antwort::Anderen) {
                        // "Anderen" refuses both elements. Clearing the candidate lets the search
                        // start afresh with the elements after this one, so a third element at the
                        // fork is taken without a question if it is the last.
                        f.Index = ketten_index::Keiner;
                        f.Kopie.reset();
                        f.X = X;
                        f.Y = Y;
                        continue;
                    }
                    if (antwort == kreuzung_antwort::Orange)
                        continue;
                    if (antwort != kreuzung_antwort::Gruen) {
                        // Fertig and Abbrechen end the whole search. The position goes back to the
                        // chain point and the copy is dropped, so that the caller does not mistake
                        // the refused candidate for a find.
                        f.Index = antwort == kreuzung_antwort::Fertig ? ketten_index::Fertig : ketten_index::Abbrechen;
                        f.Kopie.reset();
                        f.X = X;
                        f.Y = Y;
                        return f;
                    }
                }
            }
            f.Index = static_cast<int>(i);
            best = passend;
            f.X = fernX;
            f.Y = fernY;
            f.Kopie = KopiereDxfEntity(*e);
            if (linie) {
                f.Kopie->Typ = g1;
                // Direction follows from the entered end and the pass. Forwards, a line met at P1
                // runs P1 to P2; backwards the chain has to arrive at that P1, so the same line
                // runs P2 to P1. Arcs follow the same rule with clockwise for the end point A.
                f.Kopie->Richtung = beiA == Vorwaerts ? richtung::Vorwaerts : richtung::Rueckwaerts;
            } else {
                f.Kopie->Typ = beiA ? g2 : g3;
                f.Kopie->Richtung = beiA == Vorwaerts ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
            }
            f.Kopie->EinstiegTyp = einstieg::Start;
            kandidatKurz = kurz;
        } else if (e->Art == entity_art::Kreis) {
            // A circle joins a chain by its centre, not by its outline, and only if no other
            // candidate stands at that moment. The chain point then moves to the centre.
            if (NurKurze || f.Index >= 0 || Abstand(X, Y, e->P1.X, e->P1.Y) > Toleranz)
                continue;
            f.Index = static_cast<int>(i);
            f.Kopie = KopiereDxfEntity(*e);
            f.Kopie->Art = entity_art::Bogen;
            f.Kopie->P2.Y = 0;
            f.Kopie->P2.Z = 360;
            f.Kopie->Richtung = Vorwaerts ? richtung::Gegenuhrzeiger : richtung::Uhrzeiger;
            f.Kopie->Typ = g3;
            f.Kopie->EinstiegTyp = einstieg::Start;
            f.X = e->P1.X;
            f.Y = e->P1.Y;
            kandidatKurz = false;
        } else if (e->Art == entity_art::Punkt) {
            if (NurKurze || f.Index >= 0 || Abstand(X, Y, e->P1.X, e->P1.Y) > Toleranz)
                continue;
            f.Index = static_cast<int>(i);
            f.Kopie = KopiereDxfEntity(*e);
            f.Kopie->Typ = 0;
            f.Kopie->Richtung = richtung::Keine;
            f.Kopie->EinstiegTyp = einstieg::Keiner;
            f.X = e->P1.X;
            f.Y = e->P1.Y;
            // Counting the point as short lets a line or arc later in the list replace it without
            // a fork question: best is not set here, so while it still has its start value no
            // distance holds the newcomer back.
            kandidatKurz = true;
        }
    }
    // Set once the candidate is final, since the copy may have been exchanged several times in the
    // loop. A copy exists only together with a valid index.
    if (f.Kopie)
        f.Kopie->Verweis = Liste[static_cast<std::size_t>(f.Index)].get();
    return f;
}

// Looks for elements that cut the current one and offers the crossings one after the other. An
// accepted crossing shortens Aktuell in place and returns the chosen part of the other element as
// the next link; X and Y are then the far end of that part.
TKettenFund TKettenAuswahl::GetDXFEntityAtSchnittpunktMitStartOderEndpunkt(const TEntityListe& Liste, Extended X,
                                                                     Extended Y, Extended Toleranz,
                                                                     bool NurUnselektiert, bool Vorwaerts, int Index,
                                                                     TIntDxfEntity& Aktuell)
{
    TKettenFund f;
    f.X = X;
    f.Y = Y;
    if (Index < 0 || Index > static_cast<int>(Liste.size()))
        return f;
    std::vector<TSchnitt> schnitte;
    // Only elements whose boxes reach the current element's box can cross it: with the drawing's
    // box tree the search looks at those alone, in list order as the full pass would. The margin
    // holds the tolerances of the crossing computation with room to spare.
    const bool mitBoxen = MitIndex && A_.Zeichnung != nullptr && &Liste == &A_.Zeichnung->Elemente;
    if (mitBoxen) {
        // Within a click the end-point index was checked against the elements: a tree built from
        // the same contents needs no second look.
        const TDxf& z = *A_.Zeichnung;
        const bool geprueft = IndexGeprueft_ && z.Boxen(false).Schluessel() == z.Endpunkte(false).Schluessel();
        const TBoxBaum& boxen = z.Boxen(!geprueft);
        TElementBox box;
        const bool gueltig = ElementBox(Aktuell, box);
        // With the tolerance of 0.11 that the two passes use, the box is widened by 0.61.
        boxen.Kandidaten(box, gueltig, std::fabs(Toleranz) + 0.5L, Kandidaten_);
    }
    const std::size_t anzahl = mitBoxen ? Kandidaten_.size() : Liste.size();
    for (std::size_t k = 0; k < anzahl; ++k) {
        const std::size_t i = mitBoxen ? static_cast<std::size_t>(Kandidaten_[k]) : k;
        const TIntDxfEntity* e = Liste[i].get();
        if (e == nullptr || (!NurUnselektiert && static_cast<int>(i) == Index))
            continue;
        if (e->Art != entity_art::Linie && e->Art != entity_art::Kreis && e->Art != entity_art::Bogen)
            continue;
        if (!IstWaehlbar(*e, false, false))
            continue;
        Extended xa = 0, ya = 0, xb = 0, yb = 0;
        // The result is a bit mask: bit 1 stands for the first point, bit 2 for the second, so 3
        // means that both are set.
        const int treffer = SchnittEntityEntity(Aktuell, *e, Toleranz, Toleranz, xa, ya, xb, yb);
        const auto merke = [&](Extended x, Extended y) {
            // The point where the chain entered the current element is no crossing to offer:
            // the chain came from there.
            const Extended l = LaengeBisPunkt(Aktuell, x, y, Vorwaerts);
            if (l > Toleranz)
                schnitte.push_back({static_cast<int>(i), x, y, l});
        };
        if ((treffer & 1) != 0)
            merke(xa, ya);
        // If both points are reported and are identical, the second is dropped; otherwise the user
        // would be asked twice at the same place.
        if ((treffer & 2) != 0 && !((treffer & 1) != 0 && xa == xb && ya == yb))
            merke(xb, yb);
    }
    // The crossings are offered in the order the chain would meet them along the current element.
    // The stable sort keeps list order for equal lengths.
    std::stable_sort(schnitte.begin(), schnitte.end(),
                     [](const TSchnitt& a, const TSchnitt& b) { return a.Abstand < b.Abstand; });
    const CNCEntityType g1 = GetAktSelectWDxfEntityTypeG1(A_.Parameter);
    const CNCEntityType g2 = GetAktSelectWDxfEntityTypeG2(A_.Parameter);
    const CNCEntityType g3 = GetAktSelectWDxfEntityTypeG3(A_.Parameter);
    for (const TSchnitt& s : schnitte) {
        const TIntDxfEntity& e = *Liste[static_cast<std::size_t>(s.Index)];
        const bool kreis = e.Art == entity_art::Kreis;
        auto teilA = KopiereDxfEntity(e);
        auto teilB = KopiereDxfEntity(e);
        const Extended alpha = kreis ? RichtungsWinkel(s.X, s.Y, e.P1.X, e.P1.Y) : 0;
        if (kreis) {
            for (auto* t : {teilA.get(), teilB.get()}) {
                t->Art = entity_art::Bogen;
                t->Richtung = richtung::Gegenuhrzeiger;
            }
            // A circle is offered as two halves that meet at the crossing: for a crossing at 270
            // degrees A runs from 270 to 90 and B from 90 to 270. Two full circles could not be
            // told apart on screen.
            teilA->P2.Y = alpha;
            teilA->P2.Z = NormiereWinkel(alpha + 180);
            teilB->P2.Y = NormiereWinkel(alpha + 180);
            teilB->P2.Z = alpha;
        } else {
            // Part A begins at the crossing and part B ends there. The turning of the chosen part
            // further down relies on this.
            SetzeEntityStartPunkt(*teilA, s.X, s.Y);
            SetzeEntityEndPunkt(*teilB, s.X, s.Y);
        }
        const int antwort = AbfrageSchnittpunktSelection(Aktuell, teilA.get(), s.X, s.Y, teilB.get());
        // 0 means to stay on the current element and look at its next crossing. This and the
        // cancel below come before Aktuell is cut, so neither of them shortens it.
        if (antwort == 0)
            continue;
        if (antwort == 4) {
            f.Index = ketten_index::Abbrechen;
            return f;
        }
        // The current element ends (forward) or starts (backward) at the crossing.
        KreisAlsBogen(Aktuell);
        if (Vorwaerts)
            SetzeEntityEndPunkt(Aktuell, s.X, s.Y);
        else
            SetzeEntityStartPunkt(Aktuell, s.X, s.Y);
        if (antwort == 3) {
            f.Index = ketten_index::Fertig;
            if (Vorwaerts)
                EntityEndPunkt(Aktuell, f.X, f.Y);
            else
                EntityStartPunkt(Aktuell, f.X, f.Y);
            return f;
        }
        auto teil = std::move(antwort == 1 ? teilA : teilB);
        // A starts at the crossing and fits a forward pass, B ends there and fits a backward one.
        // The other two pairs, B forwards and A backwards, have to be turned round.
        if ((antwort == 1) != Vorwaerts)
            TeilUmkehren(*teil);
        // A part of a circle becomes the whole circle, starting and ending at the crossing
        // whichever way it runs.
        if (kreis) {
            teil->P2.Y = alpha;
            // The end angle is not brought back below 360 on purpose: 270 to 630 is a full turn,
            // while 270 to 270 would have no sweep.
            teil->P2.Z = alpha + 360;
        }
        // Comes after the turning, because the type of an arc depends on the direction it finally
        // has.
        teil->Typ = teil->Art == entity_art::Linie ? g1 : teil->Richtung == richtung::Uhrzeiger ? g2 : g3;
        teil->EinstiegTyp = einstieg::Start;
        teil->Verweis = Liste[static_cast<std::size_t>(s.Index)].get();
        if (Vorwaerts)
            EntityEndPunkt(*teil, f.X, f.Y);
        else
            EntityStartPunkt(*teil, f.X, f.Y);
        f.Index = s.Index;
        f.Kopie = std::move(teil);
        return f;
    }
    return f;
}

// Returns 0 for the next crossing, 1 for part A, 2 for part B, 3 for done and 4 for cancel. The
// copies made here are for display only; neither the chain nor the parts are changed.
int TKettenAuswahl::AbfrageSchnittpunktSelection(const TIntDxfEntity& Aktuell, const TIntDxfEntity* TeilA, Extended X,
                                                 Extended Y, const TIntDxfEntity* TeilB)
{
    // The backward pass appends what it finds and orders it later. Doing it now keeps the list in
    // its proper order while the question is open.
    FolgeOrdnen();
    const auto kopie = [&](const TIntDxfEntity* e, bool Rest) -> std::unique_ptr<TIntDxfEntity> {
        if (e == nullptr)
            return nullptr;
        auto k = KopiereDxfEntity(*e);
        k->LinienBreite = 3.0;
        if (Rest) {
            KreisAlsBogen(*k);
            SetzeEntityStartPunkt(*k, X, Y);
        }
        // A piece whose ends are less than 0.001 apart counts as not there. If the crossing lies
        // at an end of the other element only one part is left, and if it lies at the end of the
        // current one there is no blue remainder.
        if (detail::Distanz(detail::StartPunkt(*k), detail::EndPunkt(*k)) < 0.001L)
            return nullptr;
        return k;
    };
    const auto rest = kopie(&Aktuell, true);
    const auto a = kopie(TeilA, false);
    const auto b = kopie(TeilB, false);
    LoescheSonderEbene(false);
    if (IAnsicht* v = A_.Umgebung.Ansicht) {
        const std::pair<TIntDxfEntity*, std::int32_t> teile[] = {
            {rest.get(), auswahl_farbe::Blau}, {a.get(), auswahl_farbe::Orange}, {b.get(), auswahl_farbe::Gruen}};
        for (const auto& [k, farbe] : teile) {
            if (k == nullptr)
                continue;
            // Turns the copies so that they start at the crossing, whichever way the part itself
            // runs.
            if (!detail::Gleich(detail::StartPunkt(*k), {X, Y}, KettenToleranz))
                RichtungUmkehren(*k);
            v->DrawEntityImageSpecial(k, 0, 0, 0, 0, 1, farbe);
        }
    }
    RoterKreis(X, Y, 5);
    const std::string text = Text(563, "Kontur Selektion: (Geschnitten)") + CR + CR +
                             Text(564, "Die Kontur wir an dieser Stelle geschnitten!") + CR +
                             Text(556, "Siehe roter Kreis und farbige Objekte!") + CR + CR +
                             Text(565, "Orange und Gr\xFCn = schneidendes Objekt") + CR + CR +
                             Text(557, "Mit welchen Objekt soll fortgefahren werden?");
    const std::string orange = Text(558, "Orange"), gruen = Text(559, "Gr\xFCn");
    // There are five buttons in every case, so the numbers in the switch below hold. If a part is
    // missing its button carries the label of the other one, and the switch leads both buttons to
    // the part that exists.
    const int knopf = Frage(text, {a ? orange : gruen, b ? gruen : orange,
                                   rest ? Text(561, "Blau") : Text(562, "N\xE4" "chster"), Text(423, "Fertig"),
                                   Text(4, "Abbrechen")});
    LoescheSonderEbene(true);
    switch (knopf) {
    case 0: return a ? 1 : 2;
    case 1: return b ? 2 : 1;
    case 2: return 0;
    default: return knopf;
    }
}

int TKettenAuswahl::Frage(const std::string& Inhalt, const std::vector<std::string>& Knoepfe)
{
    // With nobody to ask, the first button counts as pressed: a fork keeps the first element, a
    // crossing goes on with part A if there is one, and an open end is closed with a line.
    IRueckfrage* r = A_.Umgebung.Rueckfrage;
    if (r == nullptr)
        return 0;
    // The answer counts the buttons from the first one. An answer that names none of them (the
    // dialog was closed) is the last button, "Abbrechen", so that nothing is built unasked.
    const int a = r->Frage(Inhalt, Knoepfe, modal_result::Erster, r->GetMessageDlgToolBarSS1Left(),
                           r->GetMessageDlgToolBarSS1Top()) -
                  modal_result::Erster;
    const int anzahl = static_cast<int>(Knoepfe.size());
    // With five buttons the valid answers are 0 to 4; a -1 or a 7 becomes 4.
    return a >= 0 && a < anzahl ? a : anzahl - 1;
}

void TKettenAuswahl::LoescheSonderEbene(bool Neu) const
{
    // The crossing and open-end questions call this with false before they draw their marks, and
    // all three questions call it with true once the answer is there.
    if (A_.Umgebung.Ansicht != nullptr)
        A_.Umgebung.Ansicht->DrawEntityImageSpecial(nullptr, 0, 0, Neu ? 1 : 0, 1, 0, -1);
}

void TKettenAuswahl::RoterKreis(Extended X, Extended Y, Extended Radius) const
{
    // Y is handed over before X here, the reverse of this method's own parameters.
    if (A_.Umgebung.Ansicht != nullptr)
        A_.Umgebung.Ansicht->SetzeAutoposUndZeichenRotenKreis(1, 0, 1, 1, 0, Radius, Y, X);
}

void TKettenAuswahl::Neuzeichnen() const
{
    if (A_.Umgebung.Ansicht != nullptr)
        A_.Umgebung.Ansicht->DrawDXFImage(0);
}

int TKettenAuswahl::AbfrageKreuzungSelection(const TIntDxfEntity& Erstes, const TIntDxfEntity& Zweites, Extended X,
                                             Extended Y)
{
    FolgeOrdnen();
    if (IAnsicht* v = A_.Umgebung.Ansicht) {
        bool erstes = true;
        for (const TIntDxfEntity* e : {&Erstes, &Zweites}) {
            auto k = KopiereDxfEntity(*e);
            k->LinienBreite = 3.0;
            // The copies are turned so that both start at the fork; the candidates themselves keep
            // their direction.
            if (!detail::Gleich(detail::StartPunkt(*k), {X, Y}, KettenToleranz))
                RichtungUmkehren(*k);
            v->DrawEntityImageSpecial(k.get(), 0, 0, 0, erstes ? 1 : 0, 1,
                                      erstes ? auswahl_farbe::Orange : auswahl_farbe::Gruen);
            erstes = false;
        }
    }
    RoterKreis(X, Y, 5);
    const std::string text = Text(554, "Kontur Selektion: (Verzweigung)") + CR + CR +
                             Text(555, "Die Kontur verzweigt an dieser Stelle!") + CR +
                             Text(556, "Siehe roter Kreis und farbige Objekte!") + CR + CR +
                             Text(557, "Mit welchen Objekt soll fortgefahren werden?");
    // The order has to match the buttons below. Frage returns 0 to 4 for five buttons, so the
    // access stays within the array.
    static constexpr int Ergebnis[] = {kreuzung_antwort::Orange, kreuzung_antwort::Gruen, kreuzung_antwort::Anderen,
                                       kreuzung_antwort::Fertig, kreuzung_antwort::Abbrechen};
    const int knopf = Frage(text, {Text(558, "Orange"), Text(559, "Gr\xFCn"), Text(560, "Anderen"),
                                   Text(423, "Fertig"), Text(4, "Abbrechen")});
    LoescheSonderEbene(true);
    return Ergebnis[knopf];
}

TSelectListData& TKettenAuswahl::NeueSelektion(TEbeneData& Ebene)
{
    return NeueSeitenSelektion(A_, Ebene);
}

void TKettenAuswahl::Klick(Extended X, Extended Y, bool Shift)
{
    // A standard exception from the pick ends here and goes to the error log with its text. The
    // guards in the methods below have reset the shared state by then, but elements the chain had
    // already taken stay in the selection.
    try {
        KlickAusfuehren(X, Y, Shift);
    } catch (const std::exception& e) {
        if (A_.Umgebung.Rueckfrage != nullptr)
            A_.Umgebung.Rueckfrage->FehlerProtokollSchreiben(
                0, Text(425, "Selektieren"), Text(426, " Unerwarteter Fehler beim Selektieren!") + "\r\n" + e.what());
    }
}

void TKettenAuswahl::KlickAusfuehren(Extended X, Extended Y, bool Shift)
{
    // Shift_ is kept for the two passes, which read it at each step. Getroffen_ is cleared before
    // the first return, so that it does not name the element of an earlier click when this one
    // hits nothing.
    Shift_ = Shift;
    Getroffen_ = nullptr;
    TEbeneData* ebene = A_.AktEbene();
    if (ebene == nullptr || A_.Zeichnung == nullptr)
        return;
    // The drawing does not change while one click follows its chain: the end-point index is
    // checked against the elements once here, each step of the chain then uses it as it is.
    if (MitIndex)
        A_.Zeichnung->Endpunkte(true);
    // Resets the flag on every way out, exceptions included. If it stayed set, a later search
    // would use the index unchecked although the drawing may have changed since.
    struct IndexGeprueftZurueck {
        bool& G;
        ~IndexGeprueftZurueck() { G = false; }
    } geprueft{IndexGeprueft_};
    IndexGeprueft_ = MitIndex;
    const int typ = GetAktSelectWKonturSelectType(A_.Parameter, Shift);
    if (typ != 0 && typ != 1 && typ != 2 && typ != 3 && typ != 7)
        return;
    TEntityListe& liste = A_.Zeichnung->Elemente;
    // Marked elements have to be found here too, hence the false for NurUnselektiert: a click on
    // one of them takes it out again.
    TKettenFund fund = GetDXFEntityAtPointKuerzesterNaeheMitEndpunkt(liste, X, Y, false, true, false, false);
    if (fund.Index < 0 || !fund.Kopie) {
        Neuzeichnen();
        return;
    }
    TIntDxfEntity& element = *liste[static_cast<std::size_t>(fund.Index)];
    Getroffen_ = &element;
    // A click on a picked element removes it. With Mehrfach set the removal is left out and the
    // element can be added once more.
    if (std::abs(element.Marke) >= 1 && !Mehrfach) {
        Entfernen(*ebene, element, typ);
        return;
    }
    if (TIntDxfEntity* stelle = Mehrfach ? nullptr : AnStelleGewaehlt(*ebene, element)) {
        Entfernen(*ebene, *stelle, typ);
        return;
    }
    // Step 4: the selection the element goes to.
    const int anzahl = static_cast<int>(ebene->Selektionen.size());
    const int akt = ebene->AktSelektion;
    // AktSelektion can lie outside the list, for example at -2 after Entfernen has deleted a
    // selection. The pointer is then null and a new selection is made below.
    TSelectListData* s = akt >= 0 && akt < anzahl ? ebene->Selektionen[static_cast<std::size_t>(akt)].get() : nullptr;
    const auto elemente = [](const TSelectListData* x) {
        return x != nullptr && x->EntryListe ? static_cast<int>(x->EntryListe->size()) : 0;
    };
    // Types 0, 1 and 3 start a new selection each time, and type 2 adds to the current one. Type 7
    // collects two clicks: the first element is the start, the second the target, and with more
    // than one element already there it begins anew.
    if (typ == 0 || typ == 1 || typ == 3 || s == nullptr || (typ == 7 && elemente(s) > 1)) {
        s = &NeueSelektion(*ebene);
    } else if (s->Art == selektion_art::Schraeg) {
        if (A_.Umgebung.Rueckfrage != nullptr)
            A_.Umgebung.Rueckfrage->Frage(
                Text(415, "Schr\xE4gen k\xF6nnen keine weiteren Elemente hinzugef\xFCgt werden!"), {"OK"},
                modal_result::Ok, -1, -1);
        return;
    }
    if (!s->EntryListe)
        s->EntryListe = std::make_unique<TEntityListe>();
    // Marks count from one so that 0 stays free for elements not picked. With AktSelektion 2 the
    // first element of a selection gets -3, the negative sign marking it as the start, and those
    // after it get 3.
    const std::int32_t k1 = ebene->AktSelektion + 1;
    s->Befehlstyp = GetAktSelectWKonturType(A_.Parameter);
    s->Befehlstyp2 = s->Befehlstyp;
    s->Knopf = A_.Parameter.ToolBarB1;
    s->Art = A_.Parameter.ToolBarS1;
    const bool teilkontur = typ == 7 && elemente(s) == 1;
    bool zielErreicht = false;
    if (teilkontur) {
        // Partial contour: the clicked element is the target; the chain starts at the
        // selection's first element.
        TIntDxfEntity& erstes = *s->EntryListe->front();
        // The copy in the selection leads back to its drawing element through Verweis. If that is
        // not in the list the chain has no place to start from and the click ends.
        const int start = ListenIndex(liste, erstes.Verweis);
        if (start < 0)
            return;
        // The computed lists belong to the selection as it was with one element, so they are
        // dropped before the chain grows; Berechne builds them anew.
        GebeSpeicherSelectListDxfEntryListExFrei(*s);
        for (auto& c : s->CNCListe)
            c.reset();
        if (!KetteVerfolgen(*ebene, *s, start, &element, zielErreicht))
            return;
    } else {
        const std::int32_t marke = (typ == 2 || typ == 7) && elemente(s) > 0 ? k1 : -k1;
        Markiere(element, *fund.Kopie, marke);
        s->EntryListe->push_back(std::move(fund.Kopie));
        // False means that the user cancelled and the cancel handler has run. The click ends
        // without using s again.
        if (typ == 0 && !KetteVerfolgen(*ebene, *s, fund.Index, nullptr, zielErreicht))
            return;
    }
    // Tidying and the type of the selection.
    KonturStartEndePunkteGenauVerbinden(s->EntryListe.get());
    KonturZuKleineObjekteLoeschen(A_.Umgebung.Einstellungen, s->EntryListe.get(), 1, 2, -1,
                                  A_.Umgebung.Einstellungen.ZEditBKonturSLaenge);
    s->Geschlossen = IstKonturGeschlossen(s->EntryListe.get()) ? 1 : 0;
    if (s->Art == selektion_art::Kontur || s->Art == selektion_art::Einzel || s->Art == selektion_art::Weiter ||
        s->Art == selektion_art::StartEnde || s->Art == selektion_art::Rahmen) {
        // One open element is Einzel. A closed chain is Kontur even if it was picked as a partial
        // contour; StartEnde needs an open chain that has reached its target, and what is left is
        // Weiter. Selections of other kinds keep theirs.
        const TEntityListe& l = *s->EntryListe;
        if (l.size() == 1 && l.front()->Art != entity_art::Kreis && !s->Geschlossen)
            s->Art = selektion_art::Einzel;
        else if (s->Geschlossen)
            s->Art = selektion_art::Kontur;
        else if (teilkontur && zielErreicht)
            s->Art = selektion_art::StartEnde;
        else
            s->Art = selektion_art::Weiter;
    }
    Berechne(*ebene, *s);
    A_.Fenster.NodeBaum();
    // Mehrfach holds for one completed pick. A click that hits nothing returns earlier and leaves
    // it set for the next one.
    Mehrfach = false;
    A_.SetzeLabelAktSelektion();
    Neuzeichnen();
}

// The steps build on each other: the ordering fixes sequence and marks, the CNC entries come from
// the ordered list, and the check and the parallel tool contour follow last. Callers set Art and
// Geschlossen before the call.
void TKettenAuswahl::Berechne(TEbeneData& Ebene, TSelectListData& S)
{
    int index = 0;
    for (std::size_t i = 0; i < Ebene.Selektionen.size(); ++i)
        if (Ebene.Selektionen[i].get() == &S)
            index = static_cast<int>(i);
    OptimiereSelektionEntryList(S);
    // The drawing elements follow the marks the ordering gave their copies.
    if (S.EntryListe)
        for (auto& e : *S.EntryListe)
            if (e && e->Verweis != nullptr) {
                e->Verweis->Marke = e->Marke;
                // The link is renewed together with the mark, so that the element points at the
                // copy that now stands in the list.
                e->Verweis->Verweis = e.get();
            }
    ErstelleSelektionEntryListCNC(A_.Umgebung, Ebene, S);
    PruefeSelectListDataAufFehler(A_.Umgebung, Ebene, S, A_.AktEbeneIndex(), index);
    BerechneWerkzeugKonturParallel(A_.Umgebung, S, Ebene, A_.Umgebung.Einstellungen.ZEditPlattenStearke);
}

// Verlassen turns true once the chain has taken an element longer than the tolerance or stands
// away from its target point, and it stays true. Without it a chain beginning with an element of
// 0.02 at a tolerance of 0.1 would count as closed right after that element.
void TKettenAuswahl::TKettenStand::Nimm(const TIntDxfEntity& E, Extended X, Extended Y, Extended ZX, Extended ZY)
{
    Extended laenge = 0;
    EntityLaenge(E, laenge);
    LetztesKurz = !(laenge > KettenToleranz);
    Verlassen = Verlassen || !LetztesKurz || !PunktGleich(X, Y, ZX, ZY, KettenToleranz);
}

TKettenAuswahl::TKettenSchluss TKettenAuswahl::TKettenStand::Schluss(Extended X, Extended Y, Extended ZX,
                                                                     Extended ZY) const
{
    if (PunktGleich(X, Y, ZX, ZY, KettenSchlussGenau))
        return TKettenSchluss::Geschlossen;
    // Within the tolerance the last element decides: after a long one the chain is closed, after a
    // short one it is Nahe, because further short elements may still lead closer to the target
    // point.
    if (!Verlassen || !PunktGleich(X, Y, ZX, ZY, KettenToleranz))
        return TKettenSchluss::Offen;
    return LetztesKurz ? TKettenSchluss::Nahe : TKettenSchluss::Geschlossen;
}

// Extends the chain from PX, PY until it closes, reaches Ziel, finds nothing more or is stopped by
// the user. PX and PY move along and hold the last position on return. The list must already hold
// an element, since the crossing search works on its last one.
int TKettenAuswahl::Vorwaertslauf(TSelectListData& S, int Index, std::int32_t Marke, Extended& PX, Extended& PY,
                                  Extended P0X, Extended P0Y, const TIntDxfEntity* Ziel, bool& ZielErreicht,
                                  TKettenStand& Stand, bool& Geschlossen)
{
    TEntityListe& liste = A_.Zeichnung->Elemente;
    // Determined before the first step, because the elements already there may be closed by
    // themselves, as a full circle is.
    TKettenSchluss schluss = Stand.Schluss(PX, PY, P0X, P0Y);
    Geschlossen = false;
    // Takes the found element; true while the chain goes on as before.
    const auto nimm = [&](TKettenFund& f) {
        TIntDxfEntity& e = *liste[static_cast<std::size_t>(f.Index)];
        Markiere(e, *f.Kopie, Marke);
        MerkeGlied(f.Index);
        Stand.Nimm(*f.Kopie, f.X, f.Y, P0X, P0Y);
        S.EntryListe->push_back(std::move(f.Kopie));
        PX = f.X;
        PY = f.Y;
        Index = f.Index;
        // Compared by address in the drawing. Without a target the pointer is null and no element
        // matches.
        ZielErreicht = &e == Ziel;
        schluss = Stand.Schluss(PX, PY, P0X, P0Y);
        return schluss == TKettenSchluss::Offen && !ZielErreicht;
    };
    while (schluss != TKettenSchluss::Geschlossen && !ZielErreicht) {
        // With Shift, crossings come before connected ends, since a crossing lies earlier on the
        // current element than its end. Each accepted one shortens that element and makes the part
        // taken the next to be searched; with no crossing left, the search by end points below
        // goes on.
        while (Shift_ && schluss == TKettenSchluss::Offen) {
            TIntDxfEntity& akt = *S.EntryListe->back();
            TKettenFund c = GetDXFEntityAtSchnittpunktMitStartOderEndpunkt(
                liste, PX, PY, KettenSchnittToleranz, !Mehrfach, true, ListenIndex(liste, akt.Verweis, Index), akt);
            // After Fertig the chain ends at the crossing, so the position is taken over along
            // with the answer.
            if (c.Index == ketten_index::Fertig || c.Index == ketten_index::Abbrechen) {
                PX = c.X;
                PY = c.Y;
                return c.Index;
            }
            if (c.Index < 0 || !c.Kopie || !nimm(c))
                break;
        }
        if (schluss == TKettenSchluss::Geschlossen || ZielErreicht)
            break;
        const bool nahe = schluss == TKettenSchluss::Nahe;
        TKettenFund f = Fortsetzung(liste, PX, PY, KettenToleranz, !Mehrfach, true, Index, nahe);
        if (f.Index < 0 || !f.Kopie) {
            // Near the start no short element is left: the chain is closed here.
            if (!nahe)
                return f.Index;
            schluss = TKettenSchluss::Geschlossen;
            break;
        }
        nimm(f);
    }
    Geschlossen = schluss == TKettenSchluss::Geschlossen;
    return ketten_index::Keiner;
}

// The mirror of the forward pass: P0X, P0Y is the moving end and PX, PY the fixed one. New
// elements are appended, because inserting each one before the others found would shift all of
// them at every step.
int TKettenAuswahl::Rueckwaertslauf(TSelectListData& S, int Index, std::int32_t Marke, Extended& P0X, Extended& P0Y,
                                    Extended PX, Extended PY, TKettenStand& Stand, bool& Geschlossen)
{
    TEntityListe& liste = A_.Zeichnung->Elemente;
    // The elements found go in front of each other behind the elements there before the pass (see
    // Folge_); whatever ends the pass leaves them in that order.
    Folge_ = {S.EntryListe.get(), S.EntryListe->size(), 0};
    // Runs on every way out, also after a cancel or an exception, and clears Folge_ so that
    // FolgeOrdnen does nothing outside this pass.
    struct TFolgeBeenden {
        TKettenAuswahl& A;
        ~TFolgeBeenden()
        {
            A.FolgeOrdnen();
            A.Folge_ = {};
        }
    } folgeBeenden{*this};
    // The last element cannot be read from the back of the list: a question may have ordered the
    // list in between, which moves the latest element in front of the others. The pointer to the
    // copy stays valid through that.
    TIntDxfEntity* letzter = nullptr; // the element found last in this pass
    TKettenSchluss schluss = Stand.Schluss(P0X, P0Y, PX, PY);
    Geschlossen = false;
    const auto nimm = [&](TKettenFund& f) {
        Markiere(*liste[static_cast<std::size_t>(f.Index)], *f.Kopie, Marke);
        MerkeGlied(f.Index);
        Stand.Nimm(*f.Kopie, f.X, f.Y, PX, PY);
        letzter = f.Kopie.get();
        S.EntryListe->push_back(std::move(f.Kopie));
        P0X = f.X;
        P0Y = f.Y;
        Index = f.Index;
        schluss = Stand.Schluss(P0X, P0Y, PX, PY);
        return schluss == TKettenSchluss::Offen;
    };
    while (schluss != TKettenSchluss::Geschlossen) {
        // Until this pass has found its first element there is nothing to cut, so the first step
        // goes through the search by end points.
        while (Shift_ && letzter != nullptr && schluss == TKettenSchluss::Offen) {
            const int aktuell = ListenIndex(liste, letzter->Verweis, Index);
            TKettenFund c = GetDXFEntityAtSchnittpunktMitStartOderEndpunkt(liste, P0X, P0Y, KettenSchnittToleranz, true,
                                                                           false, aktuell, *letzter);
            if (c.Index == ketten_index::Fertig || c.Index == ketten_index::Abbrechen) {
                P0X = c.X;
                P0Y = c.Y;
                return c.Index;
            }
            if (c.Index < 0 || !c.Kopie || !nimm(c))
                break;
        }
        if (schluss == TKettenSchluss::Geschlossen)
            break;
        const bool nahe = schluss == TKettenSchluss::Nahe;
        TKettenFund f = Fortsetzung(liste, P0X, P0Y, KettenToleranz, true, false, Index, nahe);
        if (f.Index < 0 || !f.Kopie) {
            // When near the end, Fortsetzung takes short elements only, and those raise no fork
            // question. Finding nothing there can therefore not be a hidden Fertig or Abbrechen.
            if (!nahe)
                return f.Index;
            schluss = TKettenSchluss::Geschlossen;
            break;
        }
        nimm(f);
    }
    Geschlossen = schluss == TKettenSchluss::Geschlossen;
    return ketten_index::Keiner;
}

void TKettenAuswahl::FolgeOrdnen()
{
    // The questions call this in both passes; in the forward pass no list is set and nothing
    // happens.
    if (Folge_.Liste == nullptr)
        return;
    TEntityListe& l = *Folge_.Liste;
    const auto stelle = l.begin() + static_cast<std::ptrdiff_t>(Folge_.Stelle);
    const auto neu = stelle + static_cast<std::ptrdiff_t>(Folge_.Geordnet);
    // The elements appended since, the latest first, in front of those put in order before.
    std::reverse(neu, l.end());
    // With two elements before the pass and b1, b2 appended, the reversal gives b2, b1. If b3
    // comes later it is turned in front of them to b3, b2, b1, and the two earlier elements keep
    // their places.
    std::rotate(stelle, neu, l.end());
    Folge_.Geordnet = l.size() - Folge_.Stelle;
}

// The question at an open end: 0 "Gerade", 1 "Richtung" (only with MitRichtung), 2 "Fertig",
// 3 "Abbrechen".
int TKettenAuswahl::EndeFrage(bool MitRichtung, Extended P0X, Extended P0Y, Extended PX, Extended PY)
{
    LoescheSonderEbene(false);
    RoterKreis(P0X, P0Y, 4);
    RoterKreis(PX, PY, 4);
    std::string text = MitRichtung ? Text(416, "Das Ende der Kontursuche in der Suchrichtung ist erreicht!")
                                   : Text(424, "Das Ende der Kontursuche in der andere Richtung ist erreicht!");
    text += std::string(CR) + CR + Text(417, "Die Selektierte Kontur ist jedoch nicht ganz geschlossen!") + CR + CR +
            Text(418, "Siehe rote Kreise!") + CR + CR +
            Text(419, "Soll die Kontur mit einer Geraden geschlossen werden?");
    std::vector<std::string> knoepfe{Text(383, "Gerade")};
    if (MitRichtung) {
        text += std::string(CR) + Text(420, "oder") + CR +
                Text(421, "Soll in die andere Richtung nach weiteren Objekten gesucht werden?");
        knoepfe.push_back(Text(422, "Richtung"));
    }
    knoepfe.push_back(Text(423, "Fertig"));
    knoepfe.push_back(Text(4, "Abbrechen"));
    const int knopf = Frage(text, knoepfe);
    LoescheSonderEbene(true);
    // Without "Richtung" the buttons after the first one stand one place earlier: "Fertig" comes
    // back as 1 and "Abbrechen" as 2, and adding one gives the 2 and 3 the caller expects.
    return MitRichtung || knopf == 0 ? knopf : knopf + 1;
}

// Runs the forward pass, asks at an open end and runs the backward pass if wanted. It returns
// false after a cancel and true in the other cases, also when the contour stays open or the target
// was not reached.
bool TKettenAuswahl::KetteVerfolgen(TEbeneData& Ebene, TSelectListData& S, int StartIndex, const TIntDxfEntity* Ziel,
                                    bool& ZielErreicht)
{
    const std::int32_t marke = Ebene.AktSelektion + 1;
    // Both refer to the copies, not to places in the list, so erstes can still be used after the
    // passes have made the list grow.
    const TIntDxfEntity& erstes = *S.EntryListe->front();
    const TIntDxfEntity& letztes = *S.EntryListe->back();
    Extended p0x = 0, p0y = 0, px = 0, py = 0;
    EntityStartPunkt(erstes, p0x, p0y);
    EntityEndPunkt(letztes, px, py);
    const auto abbrechen = [&] {
        LoescheSonderEbene(true);
        // The cancel goes through the same handler as the tool button, so callers must not go on
        // with the selection after the false.
        A_.ToolButtonSS3Click(true);
        return false;
    };
    const auto schliessen = [&] { KonturSchliessen(S.EntryListe.get(), GetAktSelectWDxfEntityTypeG1(A_.Parameter)); };
    // The elements of the chain so far, and where it stands towards its start.
    Glieder_.assign(A_.Zeichnung->Elemente.size(), 0);
    // Empties the table on every return, since its positions are valid for this chain only.
    struct GliederVergessen {
        std::vector<char>& G;
        ~GliederVergessen() { G.clear(); }
    } vergessen{Glieder_};
    TKettenStand stand;
    for (const auto& e : *S.EntryListe) {
        MerkeGlied(ListenIndex(A_.Zeichnung->Elemente, e->Verweis));
        stand.Nimm(*e, px, py, p0x, p0y);
    }
    bool geschlossen = false;
    const int ende = Vorwaertslauf(S, StartIndex, marke, px, py, p0x, p0y, Ziel, ZielErreicht, stand, geschlossen);
    if (ende == ketten_index::Abbrechen)
        return abbrechen();
    // A search with a target asks nothing at its end; ZielErreicht tells the caller how it went.
    if (Ziel != nullptr || ende == ketten_index::Fertig || geschlossen)
        return true;
    const int antwort = EndeFrage(true, p0x, p0y, px, py);
    if (antwort == 0)
        schliessen();
    if (antwort == 3)
        return abbrechen();
    // Only "Richtung" goes on from here. "Gerade" has added its closing line above and ends
    // together with "Fertig".
    if (antwort != 1)
        return true;
    // Backwards the moving end is the start of the first element.
    Extended laenge = 0;
    EntityLaenge(erstes, laenge);
    // Only LetztesKurz is set anew. Verlassen stays as the forward pass left it, because it
    // concerns the chain as a whole and not one of its ends.
    stand.LetztesKurz = !(laenge > KettenToleranz);
    const int rueck = Rueckwaertslauf(S, ListenIndex(A_.Zeichnung->Elemente, erstes.Verweis), marke, p0x, p0y, px, py,
                                      stand, geschlossen);
    if (rueck == ketten_index::Abbrechen)
        return abbrechen();
    if (geschlossen)
        return true;
    const int zweite = EndeFrage(false, p0x, p0y, px, py);
    if (zweite == 0)
        schliessen();
    if (zweite == 3)
        return abbrechen();
    return true;
}

// Lets a second click on such an unmarked place remove the contour instead of starting a new
// selection. The result is the drawing element of the first copy found near it, which Entfernen
// can look up.
TIntDxfEntity* TKettenAuswahl::AnStelleGewaehlt(const TEbeneData& Ebene, const TIntDxfEntity& Element) const
{
    // The pick drops an element whose chord is shorter than the minimum length and moves the start
    // of the element after it onto its start: the element lies along the copies that remain, each of
    // its points no farther from them than that length.
    const Extended kuerzer = A_.Umgebung.Einstellungen.ZEditBKonturSLaenge;
    // A marked or linked element is handled by its own mark. A minimum length of zero drops
    // nothing, so there is nothing to look for then.
    if (Element.Marke != 0 || Element.Verweis != nullptr || !(kuerzer > 0) ||
        (Element.Art != entity_art::Linie && Element.Art != entity_art::Bogen))
        return nullptr;
    Extended xs = 0, ys = 0, xe = 0, ye = 0;
    EntityStartPunkt(Element, xs, ys);
    EntityEndPunkt(Element, xe, ye);
    // With a minimum length of 0.5 a chord of 0.3 goes on to the search, while one of exactly 0.5
    // does not.
    if (!(std::hypot(xe - xs, ye - ys) < kuerzer))
        return nullptr;
    const auto nahe = [&](const TIntDxfEntity& K, Extended X, Extended Y) {
        if (K.Art == entity_art::Linie)
            return PruefePunktZuNaheAnGerade(K, X, Y, kuerzer);
        return (K.Art == entity_art::Bogen || K.Art == entity_art::Kreis) && PruefePunktZuNaheAnBogen(K, X, Y, kuerzer);
    };
    for (const auto& s : Ebene.Selektionen) {
        if (!s || !s->EntryListe)
            continue;
        TIntDxfEntity* stelle = nullptr;
        // Start and end may lie near different copies, but both have to be of the same selection,
        // which is why the flags begin anew for each one.
        bool anfang = false, ende = false;
        for (const auto& k : *s->EntryListe) {
            if (!k || k->Verweis == nullptr)
                continue;
            const bool a = nahe(*k, xs, ys), e = nahe(*k, xe, ye);
            anfang = anfang || a;
            ende = ende || e;
            if (stelle == nullptr && (a || e))
                stelle = k->Verweis;
            if (anfang && ende && stelle != nullptr)
                return stelle;
        }
    }
    return nullptr;
}

// Types 1 and 2 take out the single element, other types the whole selection. A selection of one
// element is deleted in either case, so no empty one is left behind.
void TKettenAuswahl::Entfernen(TEbeneData& Ebene, TIntDxfEntity& Element, int Typ)
{
    if (Sperren)
        return;
    for (std::size_t i = 0; i < Ebene.Selektionen.size(); ++i) {
        TSelectListData* f = Ebene.Selektionen[i].get();
        if (f == nullptr || !f->EntryListe)
            continue;
        TEntityListe& l = *f->EntryListe;
        const auto kopie =
            std::find_if(l.begin(), l.end(), [&](const auto& e) { return e && e->Verweis == &Element; });
        if (kopie == l.end())
            continue;
        if ((Typ != 1 && Typ != 2) || l.size() == 1) {
            Element.Verweis = nullptr;
            Element.Marke = 0;
            LoescheSelectListData(std::move(Ebene.Selektionen[i]), true);
            Ebene.Selektionen.erase(Ebene.Selektionen.begin() + static_cast<std::ptrdiff_t>(i));
            // Outside the list on purpose: the next click finds no current selection and creates
            // one.
            Ebene.AktSelektion = -2;
        } else {
            Element.Verweis = nullptr;
            Element.Marke = 0;
            Ebene.AktSelektion = static_cast<int>(i);
            // What was computed from the old list no longer fits once an element is gone; Berechne
            // makes it anew at the end.
            GebeSpeicherSelectListDxfEntryListExFrei(*f);
            for (auto& c : f->CNCListe)
                c.reset();
            const bool warStart = (*kopie)->Marke < 0;
            // Read before the erase, which destroys the copy the iterator points at.
            const std::int32_t marke = (*kopie)->Marke;
            l.erase(kopie);
            // The negative mark of the start must not get lost with the element. If the one marked
            // -3 goes, the new first copy and its drawing element both get -3.
            if (warStart && !l.empty()) {
                l.front()->Marke = marke;
                if (l.front()->Verweis != nullptr)
                    l.front()->Verweis->Marke = marke;
            }
            // Taking out an element opens the chain, so even a former Kontur becomes Weiter, or
            // Einzel when one element is left.
            if (f->Art == selektion_art::Kontur || f->Art == selektion_art::Einzel || f->Art == selektion_art::Weiter ||
                f->Art == selektion_art::StartEnde || f->Art == selektion_art::Rahmen)
                f->Art = l.size() == 1 ? selektion_art::Einzel : selektion_art::Weiter;
            f->Geschlossen = IstKonturGeschlossen(&l) ? 1 : 0;
            Berechne(Ebene, *f);
        }
        // Ends the search at the first selection that holds the element. An element picked several
        // times therefore stays in the other selections.
        break;
    }
    A_.Fenster.NodeBaum();
    A_.SetzeLabelAktSelektion();
    Neuzeichnen();
}

} // namespace veltocam::contour
