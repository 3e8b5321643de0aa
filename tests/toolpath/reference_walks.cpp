/*
 * Shortens and orders a selection's element list in place, one element at a time. The first walk
 * compares each element with its successor; when one can go, the successor takes over its start
 * point and the element is erased at once, so the same index then names the successor. The second
 * walk sets the entry types, finds where the chain begins and rebuilds the list by repeatedly
 * taking the element that continues from the last end. Scan order and tie rules decide the result,
 * so they are part of what callers compare.
 */
#include "reference_walks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/geometry_points.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath::testing {

using namespace drawing;
namespace tp = toolpath::detail;
using tp::TPunkt2;

namespace {

void EntferneEinzeln(TEntityListe& Liste, std::size_t I, std::uint8_t VerweisLoesen)
{
    TIntDxfEntity* verweis = Liste[I]->Verweis;
    if (VerweisLoesen != 0 && verweis != nullptr) {
        verweis->Verweis = nullptr;
        verweis->Marke = 0;
    }
    Liste.erase(Liste.begin() + static_cast<std::ptrdiff_t>(I));
}

bool IstKettenSelektionAbsuchend(int Art)
{
    return Art == selektion_art::Kontur || Art == selektion_art::Einzel || Art == selektion_art::Weiter ||
           Art == selektion_art::StartEnde || Art == selektion_art::Rahmen;
}

// Backward walk from the first element to the element at which the chain begins. The first
// element is never taken as a predecessor; a walk that meets an element it has passed ends at
// the element where it stands (an element of the ring).
std::size_t KettenStartAbsuchend(const TEntityListe& Liste)
{
    // The list must not be empty, since element 0 is marked and read unconditionally. For the list
    // [B to C, A to B] the walk steps from 0 to 1, finds nothing ending at A and returns 1.
    const std::size_t n = Liste.size();
    std::vector<bool> besucht(n, false);
    std::size_t aktuell = 0;
    besucht[0] = true;
    for (;;) {
        const TPunkt2 start = tp::StartPunkt(*Liste[aktuell]);
        std::size_t gefunden = n;
        for (std::size_t j = 1; j < n; ++j) {
            if (j != aktuell && tp::Gleich(tp::EndPunkt(*Liste[j]), start, KonturPunktToleranz)) {
                gefunden = j;
                break;
            }
        }
        if (gefunden == n || besucht[gefunden])
            return aktuell;
        besucht[gefunden] = true;
        aktuell = gefunden;
    }
}

} // namespace

void KonturZuKleineObjekteLoeschenEinzeln(const TKonturEinstellungen& Einstellungen, TEntityListe* Liste,
                                          std::uint8_t VerweisLoesen, int MindestAnzahl, Extended T, Extended Lmin)
{
    if (Liste == nullptr || static_cast<long>(Liste->size()) < MindestAnzahl)
        return;
    // A negative T switches merging off whatever the setting says; the removal by Lmin further
    // down still runs.
    const bool zusammenfassen = T >= 0 && Einstellungen.CheckBoxSOTI;
    // Arcs are merged within a tenth of T and lines within a twentieth: T = 0.2 gives 0.02 and
    // 0.01.
    const Extended tr = T / 10;
    const Extended tl = T / 20;
    // A removal may not bring the list below the minimum count (nor remove the last element).
    auto darfEntfernen = [&]() {
        return static_cast<long>(Liste->size()) - 1 >= std::max(MindestAnzahl, 1);
    };
    std::size_t i = 0;
    while (Liste->size() >= 2 && i < Liste->size()) {
        const std::size_t n = Liste->size();
        // For the last element e2 wraps round to the first. Merging is barred across that seam,
        // but the removal of a short element is not.
        const bool letztes = i == n - 1;
        TIntDxfEntity& e1 = *(*Liste)[i];
        TIntDxfEntity& e2 = *(*Liste)[(i + 1) % n];
        if (e1.Typ == cnc_entity_type::Bohrung || e2.Typ == cnc_entity_type::Bohrung) {
            ++i;
            continue;
        }
        const TPunkt2 s1 = tp::StartPunkt(e1);
        const TPunkt2 e1Ende = tp::EndPunkt(e1);
        const TPunkt2 s2 = tp::StartPunkt(e2);
        const TPunkt2 e2Ende = tp::EndPunkt(e2);
        const TPunkt2 c1 = tp::Mitte(e1);
        const TPunkt2 c2 = tp::Mitte(e2);
        const Extended r1 = e1.P2.X;
        const Extended r2 = e2.P2.X;

        if (zusammenfassen && !letztes && tp::Distanz(e1Ende, s2) < 0.1) {
            // Start and far end must lie more than 0.1 apart, otherwise the merged arc would have
            // practically coinciding ends and its sweep would be ambiguous.
            if (e1.Art == entity_art::Bogen && e2.Art == entity_art::Bogen && e1.Richtung == e2.Richtung &&
                e1.Typ == e2.Typ && tp::Distanz(s1, e2Ende) > 0.1) {
                // a2 is how far the start of e1 lies off the circle of e2, a1 how far the end of
                // e2 lies off the circle of e1.
                const Extended a2 = std::abs(r2 - tp::Distanz(s1, c2));
                const Extended a1 = std::abs(r1 - tp::Distanz(e2Ende, c1));
                bool auf2 = a2 < tr;
                bool auf1 = a1 < tr;
                // If both circles fit, the one with the smaller deviation is kept; on a tie it is
                // the circle of e1.
                if (auf1 && auf2) {
                    if (a2 < a1)
                        auf1 = false;
                    else
                        auf2 = false;
                }
                const Extended rMax = std::max(r1, r2);
                const bool mittenNah = tp::Distanz(c2, c1) < rMax;
                bool kreis2 = auf2 && mittenNah && WertGleich(tp::Distanz(tp::MittelPunkt(e1), c2), r2, tr);
                bool kreis1 = !kreis2 && auf1 && mittenNah &&
                              WertGleich(tp::Distanz(tp::MittelPunkt(e2), c1), r1, tr);
                if (kreis2 || kreis1) {
                    if (!darfEntfernen())
                        return;
                    // The surviving element is e2, so it must first take over centre and radius of
                    // e1 when that circle won. The end points used below were read before this
                    // change.
                    if (kreis1) {
                        e2.P1.X = e1.P1.X;
                        e2.P1.Y = e1.P1.Y;
                        e2.P2.X = r1;
                    }
                    KorrigiereMittelpunktNaechster(e2.P2.X, e2.P1.X, e2.P1.Y, s1.X, s1.Y, e2Ende.X, e2Ende.Y);
                    SetzeEntityStartPunkt(e2, s1.X, s1.Y);
                    SetzeEntityEndPunkt(e2, e2Ende.X, e2Ende.Y);
                    EntferneEinzeln(*Liste, i, VerweisLoesen);
                    // The erase has already moved e2 to index i, so this step passes over the
                    // merged arc: it is not merged again with its successor. The line case below
                    // stays at i and tests the lengthened line again.
                    ++i;
                    continue;
                }
            } else if (e1.Art == entity_art::Linie && e2.Art == entity_art::Linie &&
                       std::abs(AbstandPunktGerade(s1.X, s1.Y, e1Ende.X, e1Ende.Y, e2Ende.X, e2Ende.Y)) < tl) {
                // The difference wraps at 360, so 350 counts as 10 degrees off straight. A line
                // doubling back gives about 180 and stays, although its end lies on the same
                // straight line.
                const Extended c = WinkelDifferenz(tp::WinkelStart(e2), tp::WinkelStart(e1));
                if (c < 15 || c > 345) {
                    if (!darfEntfernen())
                        return;
                    SetzeEntityStartPunkt(e2, s1.X, s1.Y);
                    EntferneEinzeln(*Liste, i, VerweisLoesen);
                    continue;
                }
            }
        }

        if (tp::Distanz(s1, e1Ende) < Lmin && (e1.Art == entity_art::Linie || e1.Art == entity_art::Bogen)) {
            // Arcs whose centres are at least the larger radius apart are left alone, even when e1
            // is short.
            if (e1.Art == entity_art::Bogen && e2.Art == entity_art::Bogen && tp::Distanz(c2, c1) >= std::max(r1, r2)) {
                ++i;
                continue;
            }
            if (!darfEntfernen())
                return;
            if (e2.Art == entity_art::Bogen) {
                // If the arc cannot be given the new ends, e1 has to stay, so the walk moves on
                // without erasing.
                if (!SetzeBogenEndpunkte(e2, e2Ende.X, e2Ende.Y, s1.X, s1.Y)) {
                    ++i;
                    continue;
                }
            } else {
                SetzeEntityStartPunkt(e2, s1.X, s1.Y);
            }
            EntferneEinzeln(*Liste, i, VerweisLoesen);
            continue;
        }
        ++i;
    }
}

void OptimiereSelektionEntryListAbsuchend(TSelectListData& Selektion)
{
    if (!Selektion.EntryListe)
        return;
    TEntityListe& liste = *Selektion.EntryListe;
    const bool geschlossen = Selektion.Geschlossen != 0;
    const std::uint8_t m =
        geschlossen && (Selektion.Knopf == knopf::G41M || Selektion.Knopf == knopf::G42M) ? einstieg::Mitte : einstieg::Start;
    // Entry types are set before the early returns, so lists that keep their order get them too.
    for (auto& e : liste)
        e->EinstiegTyp = e->Art == entity_art::Punkt ? einstieg::Keiner : m;

    if (geschlossen || liste.size() < 2 || Selektion.Befehlstyp >= kontur_type::Bohren)
        return;
    if (!IstKettenSelektionAbsuchend(Selektion.Art))
        return;

    const std::size_t start = KettenStartAbsuchend(liste);
    if (start != 0)
        ListeAbIndex(&liste, static_cast<int>(start));

    // Elements are moved out of rest one by one, so each lands in the result exactly once and the
    // loop ends when rest is empty.
    TEntityListe rest = std::move(liste);
    liste.clear();
    liste.reserve(rest.size());
    auto nimm = [&](std::size_t k) {
        rest[k]->Marke = std::abs(rest[k]->Marke);
        liste.push_back(std::move(rest[k]));
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    };
    nimm(0);
    while (!rest.empty()) {
        const tp::TPunkt2 e = tp::EndPunkt(*liste.back());
        std::size_t wahl = rest.size();
        for (std::size_t k = 0; k < rest.size(); ++k) {
            if (tp::Gleich(tp::StartPunkt(*rest[k]), e, KonturPunktToleranz)) {
                wahl = k;
                break;
            }
        }
        if (wahl == rest.size()) {
            // The bound also decides the fallback: if no start lies nearer than 999999, or the
            // distances are not numbers, wahl stays 0 and the first remaining element is taken.
            Extended best = 999999;
            wahl = 0;
            for (std::size_t k = 0; k < rest.size(); ++k) {
                const Extended d = tp::Distanz(tp::StartPunkt(*rest[k]), e);
                if (d < best) {
                    best = d;
                    wahl = k;
                }
            }
        }
        nimm(wahl);
    }
    // nimm made every mark non-negative, so after this only the first element can carry a negative
    // one.
    liste.front()->Marke = -std::abs(liste.front()->Marke);
}

} // namespace veltocam::toolpath::testing
