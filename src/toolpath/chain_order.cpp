#include "toolpath/chain_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The points of a list's elements (their starts or their ends in traversal direction) filed in a
// grid of cells wider than the join tolerance: a point that joins another within the tolerance
// lies in the same cell or in one of the eight around it. Points that are not finite join nothing
// and are left out.
class TKettenPunktRaster {
public:
    template <typename Punkt>
    TKettenPunktRaster(const TEntityListe& Liste, Punkt&& PunktVon)
    {
        punkte_.reserve(Liste.size());
        eintraege_.reserve(Liste.size());
        for (std::size_t i = 0; i < Liste.size(); ++i) {
            punkte_.push_back(PunktVon(*Liste[i]));
            std::int64_t zx = 0, zy = 0;
            if (Zelle(punkte_.back(), zx, zy))
                eintraege_.push_back({zx, zy, static_cast<int>(i)});
        }
        std::sort(eintraege_.begin(), eintraege_.end(), [](const TEintrag& A, const TEintrag& B) {
            return A.ZX != B.ZX ? A.ZX < B.ZX : A.ZY != B.ZY ? A.ZY < B.ZY : A.Index < B.Index;
        });
    }

    const TPunkt2& Punkt(std::size_t I) const { return punkte_[I]; }

    // The lowest index I for which Nimmt(I) holds among the points that join P within the
    // tolerance; Anzahl when there is none.
    template <typename Bedingung>
    std::size_t ErsterTreffer(const TPunkt2& P, Bedingung&& Nimmt) const
    {
        const std::size_t keiner = punkte_.size();
        std::int64_t zx = 0, zy = 0;
        if (!Zelle(P, zx, zy))
            return keiner;
        std::size_t best = keiner;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const TEintrag schluessel{zx + dx, zy + dy, -1};
                auto it = std::lower_bound(eintraege_.begin(), eintraege_.end(), schluessel,
                                           [](const TEintrag& A, const TEintrag& B) {
                                               return A.ZX != B.ZX ? A.ZX < B.ZX : A.ZY < B.ZY;
                                           });
                // Within a cell the indexes ascend: the first that fits is the cell's lowest.
                for (; it != eintraege_.end() && it->ZX == schluessel.ZX && it->ZY == schluessel.ZY; ++it) {
                    const auto i = static_cast<std::size_t>(it->Index);
                    if (i >= best)
                        break;
                    if (Gleich(punkte_[i], P, KonturPunktToleranz) && Nimmt(i)) {
                        best = i;
                        break;
                    }
                }
            }
        return best;
    }

private:
    // Four times the join tolerance: the neighbouring cells cover it with room for rounding.
    static constexpr Extended ZellenBreite = 4 * KonturPunktToleranz;

    struct TEintrag {
        std::int64_t ZX, ZY;
        int Index;
    };

    static bool Zelle(const TPunkt2& P, std::int64_t& ZX, std::int64_t& ZY)
    {
        if (!std::isfinite(P.X) || !std::isfinite(P.Y))
            return false;
        // Far out every point shares the outermost cell, which still holds all that join it.
        const auto z = [](Extended W) {
            return static_cast<std::int64_t>(std::clamp(std::floor(W / ZellenBreite), -4e18L, 4e18L));
        };
        ZX = z(P.X);
        ZY = z(P.Y);
        return true;
    }

    std::vector<TPunkt2> punkte_;
    std::vector<TEintrag> eintraege_; // by cell, then index
};

// Backward walk from the first element to the element at which the chain begins: the next
// element is the first in list order (from the second on, not the current one) whose end joins
// the current element's start. The first element is never taken as a predecessor; a walk that
// meets an element it has passed ends at the element where it stands (an element of the ring).
std::size_t KettenStart(const TEntityListe& Liste)
{
    const std::size_t n = Liste.size();
    const TKettenPunktRaster enden(Liste, [](const TIntDxfEntity& E) { return EndPunkt(E); });
    std::vector<bool> besucht(n, false);
    std::size_t aktuell = 0;
    besucht[0] = true;
    for (;;) {
        const TPunkt2 start = StartPunkt(*Liste[aktuell]);
        const std::size_t gefunden =
            enden.ErsterTreffer(start, [&](std::size_t J) { return J != 0 && J != aktuell; });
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

    // Stringing: the elements not yet taken stay in their list order, linked by their positions
    // (Folger and Vorgaenger; n stands for none).
    const std::size_t n = liste.size();
    TEntityListe rest = std::move(liste);
    liste.clear();
    liste.reserve(n);
    const detail::TKettenPunktRaster starts(rest, [](const TIntDxfEntity& E) { return detail::StartPunkt(E); });
    std::vector<std::size_t> folger(n), vorgaenger(n);
    for (std::size_t k = 0; k < n; ++k) {
        folger[k] = k + 1;
        vorgaenger[k] = k == 0 ? n : k - 1;
    }
    std::size_t erster = 0; // the first element not yet taken
    auto nimm = [&](std::size_t k) {
        rest[k]->Marke = std::abs(rest[k]->Marke);
        liste.push_back(std::move(rest[k]));
        if (vorgaenger[k] == n)
            erster = folger[k];
        else
            folger[vorgaenger[k]] = folger[k];
        if (folger[k] != n)
            vorgaenger[folger[k]] = vorgaenger[k];
    };
    nimm(0);
    while (erster != n) {
        const detail::TPunkt2 e = detail::EndPunkt(*liste.back());
        // The first element (in list order) whose start joins the end of the one taken last.
        std::size_t wahl = starts.ErsterTreffer(e, [&](std::size_t K) { return rest[K] != nullptr; });
        if (wahl == n) {
            // Else the one whose start is nearest, the earlier of equal distances.
            Extended best = 999999;
            wahl = erster;
            for (std::size_t k = erster; k != n; k = folger[k]) {
                const Extended d = detail::Distanz(starts.Punkt(k), e);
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
