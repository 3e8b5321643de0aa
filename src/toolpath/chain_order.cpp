#include "toolpath/chain_order.h"

#include <cstdlib>
#include <vector>

#include "drawing/element_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/element_points.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace detail {

bool IstKettenSelektion(int Art)
{
    return Art == selektion_art::Kontur || Art == selektion_art::Einzel || Art == selektion_art::Weiter ||
           Art == selektion_art::StartEnde || Art == selektion_art::Rahmen;
}

// Backward walk from the first element to the element at which the chain begins. The first
// element is never taken as a predecessor; a walk that meets an element it has passed ends at
// the element where it stands (an element of the ring).
std::size_t KettenStart(const TEntityListe& Liste)
{
    const std::size_t n = Liste.size();
    std::vector<bool> besucht(n, false);
    std::size_t aktuell = 0;
    besucht[0] = true;
    for (;;) {
        const TPunkt2 start = StartPunkt(*Liste[aktuell]);
        std::size_t gefunden = n;
        for (std::size_t j = 1; j < n; ++j) {
            if (j != aktuell && Gleich(EndPunkt(*Liste[j]), start, KonturPunktToleranz)) {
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

} // namespace detail

void OptimiereSelektionEntryList(TSelectListData& Selektion)
{
    if (!Selektion.EntryListe)
        return;
    TEntityListe& liste = *Selektion.EntryListe;
    const bool geschlossen = Selektion.Geschlossen != 0;
    const std::uint8_t m =
        geschlossen && (Selektion.Knopf == knopf::G41M || Selektion.Knopf == knopf::G42M) ? einstieg::Mitte : einstieg::Start;
    for (auto& e : liste)
        e->EinstiegTyp = e->Art == entity_art::Punkt ? einstieg::Keiner : m;

    if (geschlossen || liste.size() < 2 || Selektion.Befehlstyp >= kontur_type::Bohren)
        return;
    if (!detail::IstKettenSelektion(Selektion.Art))
        return;

    const std::size_t start = detail::KettenStart(liste);
    if (start != 0)
        ListeAbIndex(&liste, static_cast<int>(start));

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
        const detail::TPunkt2 e = detail::EndPunkt(*liste.back());
        std::size_t wahl = rest.size();
        for (std::size_t k = 0; k < rest.size(); ++k) {
            if (detail::Gleich(detail::StartPunkt(*rest[k]), e, KonturPunktToleranz)) {
                wahl = k;
                break;
            }
        }
        if (wahl == rest.size()) {
            Extended best = 999999;
            wahl = 0;
            for (std::size_t k = 0; k < rest.size(); ++k) {
                const Extended d = detail::Distanz(detail::StartPunkt(*rest[k]), e);
                if (d < best) {
                    best = d;
                    wahl = k;
                }
            }
        }
        nimm(wahl);
    }
    liste.front()->Marke = -std::abs(liste.front()->Marke);
}

} // namespace veltocam::toolpath
