#include "toolpath/contour_preparation.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath {

using namespace drawing;
using detail::TPunkt2;

namespace detail {

// Removes an element from a list: with VerweisLoesen the drawing element it refers to loses its
// link and its mark; then the element is freed.
void EntferneKonturElement(std::unique_ptr<TIntDxfEntity>& Element, std::uint8_t VerweisLoesen)
{
    TIntDxfEntity* verweis = Element->Verweis;
    if (VerweisLoesen != 0 && verweis != nullptr) {
        verweis->Verweis = nullptr;
        verweis->Marke = 0;
    }
    Element.reset();
}

// Refits the circle of an arc through the new start S and its own end point, then sets both.
void ArcStartNeuSetzen(TIntDxfEntity& E, const TPunkt2& S)
{
    const TPunkt2 ende = EndPunkt(E);
    KorrigiereMittelpunktNaechster(E.P2.X, E.P1.X, E.P1.Y, S.X, S.Y, ende.X, ende.Y);
    SetzeEntityStartPunkt(E, S.X, S.Y);
    SetzeEntityEndPunkt(E, ende.X, ende.Y);
}

} // namespace detail

bool IstKonturGeschlossen(const TEntityListe* Liste)
{
    if (Liste == nullptr || Liste->empty())
        return false;
    const std::size_t n = Liste->size();
    for (std::size_t i = 0; i < n; ++i) {
        const TPunkt2 ende = detail::EndPunkt(*(*Liste)[i]);
        const TPunkt2 start = detail::StartPunkt(*(*Liste)[(i + 1) % n]);
        if (!detail::Gleich(ende, start, KonturPunktToleranz))
            return false;
    }
    return true;
}

void KonturSchliessen(TEntityListe* Liste, CNCEntityType Typ)
{
    if (Liste == nullptr || Liste->empty())
        return;
    if (Liste->size() == 1 && (*Liste)[0]->Art != entity_art::Bogen)
        return;
    // Every line closes its gap exactly, so one line per joint suffices; the bound only keeps
    // points that never compare equal (not a number) from inserting lines without end.
    const std::size_t hoechstens = 2 * Liste->size() + 1;
    for (std::size_t eingefuegt = 0; eingefuegt < hoechstens; ++eingefuegt) {
        const std::size_t n = Liste->size();
        std::size_t luecke = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (!detail::Gleich(detail::EndPunkt(*(*Liste)[i]), detail::StartPunkt(*(*Liste)[(i + 1) % n]),
                                KonturPunktToleranz)) {
                luecke = i;
                break;
            }
        }
        if (luecke == n)
            return;
        const TIntDxfEntity& vorher = *(*Liste)[luecke];
        const TPunkt2 von = detail::EndPunkt(vorher);
        const TPunkt2 bis = detail::StartPunkt(*(*Liste)[(luecke + 1) % n]);
        auto linie = KopiereDxfEntity(vorher);
        linie->Art = entity_art::Linie;
        linie->Marke = std::abs(linie->Marke);
        linie->Richtung = richtung::Vorwaerts;
        linie->Typ = Typ;
        linie->P1 = Punkt3D(von.X, von.Y, 0);
        linie->P2 = Punkt3D(bis.X, bis.Y, 0);
        Liste->insert(Liste->begin() + static_cast<std::ptrdiff_t>(luecke + 1), std::move(linie));
    }
}

void KonturAmAnfangGeradeSchliessenG40(TEntityListe* Liste)
{
    if (Liste == nullptr || Liste->size() < 2)
        return;
    TIntDxfEntity& erstes = *Liste->front();
    const TPunkt2 s = detail::StartPunkt(erstes);
    const TPunkt2 e = detail::EndPunkt(*Liste->back());
    if (detail::Gleich(s, e, KonturPunktToleranz)) {
        if (erstes.Marke > 0)
            erstes.Marke = -erstes.Marke;
        if (detail::IstBogenOderKreis(erstes))
            detail::ArcStartNeuSetzen(erstes, e);
        else
            SetzeEntityStartPunkt(erstes, e.X, e.Y);
        return;
    }
    auto linie = KopiereDxfEntity(erstes);
    linie->Art = entity_art::Linie;
    linie->Richtung = richtung::Vorwaerts;
    linie->Typ = cnc_entity_type::LinieG40;
    linie->P1 = Punkt3D(e.X, e.Y, 0);
    linie->P2 = Punkt3D(s.X, s.Y, 0);
    linie->Marke = -std::abs(erstes.Marke);
    erstes.Marke = std::abs(erstes.Marke);
    Liste->insert(Liste->begin(), std::move(linie));
}

void KonturStartEndePunkteGenauVerbinden(TEntityListe* Liste)
{
    if (Liste == nullptr || Liste->size() < 2)
        return;
    const std::size_t n = Liste->size();
    for (std::size_t i = 0; i < n; ++i) {
        const TIntDxfEntity& e = *(*Liste)[i];
        TIntDxfEntity& folger = *(*Liste)[(i + 1) % n];
        if (e.Typ == cnc_entity_type::Bohrung || folger.Typ == cnc_entity_type::Bohrung)
            continue;
        const TPunkt2 ende = detail::EndPunkt(e);
        const TPunkt2 start = detail::StartPunkt(folger);
        const Extended d = detail::Distanz(ende, start);
        if (d > KonturFangAbstand || d == 0)
            continue;
        if (detail::IstBogenOderKreis(folger))
            detail::ArcStartNeuSetzen(folger, ende);
        else
            SetzeEntityStartPunkt(folger, ende.X, ende.Y);
    }
}

void KonturZuKleineObjekteLoeschen(const TKonturEinstellungen& Einstellungen, TEntityListe* Liste,
                                   std::uint8_t VerweisLoesen, int MindestAnzahl, Extended T, Extended Lmin)
{
    if (Liste == nullptr || static_cast<long>(Liste->size()) < MindestAnzahl)
        return;
    const bool zusammenfassen = T >= 0 && Einstellungen.CheckBoxSOTI;
    const Extended tr = T / 10;
    const Extended tl = T / 20;
    // The walk removes elements behind its position only: instead of closing each gap at once the
    // list is compacted as it goes. The list as the walk sees it is l[0, w) (elements passed and
    // kept) followed by l[r, m) (elements still to come); the walk stands at l[r], its index in
    // that list is w. Removed elements leave empty places between w and r.
    TEntityListe& l = *Liste;
    const std::size_t m = l.size();
    std::size_t w = 0;
    std::size_t r = 0;
    struct TVerdichten {
        TEntityListe& L;
        const std::size_t& W;
        const std::size_t& R;
        std::size_t M;
        ~TVerdichten()
        {
            if (W == R)
                return;
            std::move(L.begin() + static_cast<std::ptrdiff_t>(R), L.begin() + static_cast<std::ptrdiff_t>(M),
                      L.begin() + static_cast<std::ptrdiff_t>(W));
            L.resize(W + (M - R));
        }
    } verdichten{l, w, r, m};
    const auto anzahl = [&]() { return w + (m - r); };
    // A removal may not bring the list below the minimum count (nor remove the last element).
    auto darfEntfernen = [&]() { return static_cast<long>(anzahl()) - 1 >= std::max(MindestAnzahl, 1); };
    // The element at the walk's position is passed and kept.
    const auto behalten = [&]() {
        if (w != r)
            l[w] = std::move(l[r]);
        ++w;
        ++r;
    };
    // The element at the walk's position is removed.
    const auto entfernen = [&]() {
        detail::EntferneKonturElement(l[r], VerweisLoesen);
        ++r;
    };
    while (anzahl() >= 2 && r < m) {
        // The successor of the last element is the first one, which the walk has passed (w > 0,
        // as the list holds two elements at least).
        const bool letztes = r + 1 == m;
        TIntDxfEntity& e1 = *l[r];
        TIntDxfEntity& e2 = letztes ? *l[0] : *l[r + 1];
        if (e1.Typ == cnc_entity_type::Bohrung || e2.Typ == cnc_entity_type::Bohrung) {
            behalten();
            continue;
        }
        const TPunkt2 s1 = detail::StartPunkt(e1);
        const TPunkt2 e1Ende = detail::EndPunkt(e1);
        const TPunkt2 s2 = detail::StartPunkt(e2);
        const TPunkt2 e2Ende = detail::EndPunkt(e2);
        const TPunkt2 c1 = detail::Mitte(e1);
        const TPunkt2 c2 = detail::Mitte(e2);
        const Extended r1 = e1.P2.X;
        const Extended r2 = e2.P2.X;

        if (zusammenfassen && !letztes && detail::Distanz(e1Ende, s2) < 0.1) {
            if (e1.Art == entity_art::Bogen && e2.Art == entity_art::Bogen && e1.Richtung == e2.Richtung &&
                e1.Typ == e2.Typ && detail::Distanz(s1, e2Ende) > 0.1) {
                const Extended a2 = std::abs(r2 - detail::Distanz(s1, c2));
                const Extended a1 = std::abs(r1 - detail::Distanz(e2Ende, c1));
                bool auf2 = a2 < tr;
                bool auf1 = a1 < tr;
                if (auf1 && auf2) {
                    if (a2 < a1)
                        auf1 = false;
                    else
                        auf2 = false;
                }
                const Extended rMax = std::max(r1, r2);
                const bool mittenNah = detail::Distanz(c2, c1) < rMax;
                bool kreis2 = auf2 && mittenNah && WertGleich(detail::Distanz(detail::MittelPunkt(e1), c2), r2, tr);
                bool kreis1 = !kreis2 && auf1 && mittenNah &&
                              WertGleich(detail::Distanz(detail::MittelPunkt(e2), c1), r1, tr);
                if (kreis2 || kreis1) {
                    if (!darfEntfernen())
                        return;
                    if (kreis1) {
                        e2.P1.X = e1.P1.X;
                        e2.P1.Y = e1.P1.Y;
                        e2.P2.X = r1;
                    }
                    KorrigiereMittelpunktNaechster(e2.P2.X, e2.P1.X, e2.P1.Y, s1.X, s1.Y, e2Ende.X, e2Ende.Y);
                    SetzeEntityStartPunkt(e2, s1.X, s1.Y);
                    SetzeEntityEndPunkt(e2, e2Ende.X, e2Ende.Y);
                    entfernen();
                    // The merged arc is not tested again with its new successor in this walk.
                    behalten();
                    continue;
                }
            } else if (e1.Art == entity_art::Linie && e2.Art == entity_art::Linie &&
                       std::abs(AbstandPunktGerade(s1.X, s1.Y, e1Ende.X, e1Ende.Y, e2Ende.X, e2Ende.Y)) < tl) {
                const Extended c = WinkelDifferenz(detail::WinkelStart(e2), detail::WinkelStart(e1));
                if (c < 15 || c > 345) {
                    if (!darfEntfernen())
                        return;
                    SetzeEntityStartPunkt(e2, s1.X, s1.Y);
                    entfernen();
                    continue;
                }
            }
        }

        if (detail::Distanz(s1, e1Ende) < Lmin && (e1.Art == entity_art::Linie || e1.Art == entity_art::Bogen)) {
            if (e1.Art == entity_art::Bogen && e2.Art == entity_art::Bogen && detail::Distanz(c2, c1) >= std::max(r1, r2)) {
                behalten();
                continue;
            }
            if (!darfEntfernen())
                return;
            if (e2.Art == entity_art::Bogen) {
                if (!SetzeBogenEndpunkte(e2, e2Ende.X, e2Ende.Y, s1.X, s1.Y)) {
                    behalten();
                    continue;
                }
            } else {
                SetzeEntityStartPunkt(e2, s1.X, s1.Y);
            }
            entfernen();
            continue;
        }
        behalten();
    }
}

} // namespace veltocam::toolpath
