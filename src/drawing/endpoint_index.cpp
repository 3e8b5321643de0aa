/*
 * Turns the ends of lines, arcs, circles and points into a sorted array of grid cells and answers
 * radius searches from it by binary search. Aufbauen fills three stores: the ends by list index,
 * the cell entries, and a separate list for elements whose coordinates do not fit the grid.
 * Kandidaten reads the last two and hands back list indexes, so the index is of use only while the
 * list keeps its order. Passt tells whether that still holds; it relies on the caller's change
 * count, while the content key is a full hash taken at building.
 */
#include "drawing/endpoint_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "drawing/geometry_points.h"

namespace veltocam::drawing {

namespace endpunkt_index_detail {

// Coordinates beyond this magnitude (or no numbers at all) are not filed in the grid; their
// elements are offered to every search.
constexpr Extended Grenze = 1e12L;

// Must hold before ZellenNummer is called: it keeps the conversion to a 64-bit integer in range
// and rejects NaN and infinity.
bool ImRaster(Extended X, Extended Y) { return std::isfinite(X) && std::isfinite(Y) && std::fabs(X) < Grenze && std::fabs(Y) < Grenze; }

// Rounds down, not towards zero: -0.5 falls in cell -1 and 0.5 in cell 0, so all cells are equally
// wide.
std::int64_t ZellenNummer(Extended W) { return static_cast<std::int64_t>(std::floor(W / TEndpunktIndex::Zelle)); }

std::uint64_t Mische(std::uint64_t H, std::uint64_t W)
{
    H ^= W + 0x9e3779b97f4a7c15ULL + (H << 6) + (H >> 2);
    return H * 0x100000001b3ULL;
}

// Hashes the bytes and not the number, so 0.0 and -0.0 give different results.
std::uint64_t MischeZahl(std::uint64_t H, Extended W)
{
    // The ten bytes of the x87 format hold the whole value; the padding is left out.
    unsigned char b[sizeof(Extended)] = {};
    std::memcpy(b, &W, sizeof(Extended));
    std::uint64_t lo = 0, hi = 0;
    const std::size_t n = std::min<std::size_t>(sizeof(Extended), 10);
    std::memcpy(&lo, b, std::min<std::size_t>(n, 8));
    if (n > 8)
        std::memcpy(&hi, b + 8, n - 8);
    return Mische(Mische(H, lo), hi);
}

bool IstKettenElement(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Linie || E.Art == entity_art::Bogen || E.Art == entity_art::Kreis ||
           E.Art == entity_art::Punkt;
}

} // namespace endpunkt_index_detail

void BogenEndpunkte(const TIntDxfEntity& Bogen, Extended& EndeX, Extended& EndeY, Extended& StartX, Extended& StartY)
{
    const Extended r = Bogen.P2.X;
    const Extended s = GradZuBogenmass(Bogen.P2.Y);
    const Extended e = GradZuBogenmass(Bogen.P2.Z);
    EndeX = Bogen.P1.X + r * std::cos(e);
    EndeY = Bogen.P1.Y + r * std::sin(e);
    StartX = Bogen.P1.X + r * std::cos(s);
    StartY = Bogen.P1.Y + r * std::sin(s);
}

// The order of the elements counts. For a null entry or another kind just the address goes in, so
// a change inside a text leaves the key as it was.
std::uint64_t EndpunktSchluessel(const TEntityListe& Liste)
{
    using namespace endpunkt_index_detail;
    std::uint64_t h = Mische(0xcbf29ce484222325ULL, Liste.size());
    for (const auto& e : Liste) {
        h = Mische(h, reinterpret_cast<std::uintptr_t>(e.get()));
        if (!e || !IstKettenElement(*e))
            continue;
        h = Mische(h, e->Art);
        h = MischeZahl(MischeZahl(h, e->P1.X), e->P1.Y);
        if (e->Art == entity_art::Linie)
            h = MischeZahl(MischeZahl(h, e->P2.X), e->P2.Y);
        else if (e->Art == entity_art::Kreis)
            h = MischeZahl(h, e->P2.X);
        else if (e->Art == entity_art::Bogen)
            h = MischeZahl(MischeZahl(MischeZahl(h, e->P2.X), e->P2.Y), e->P2.Z);
    }
    return h;
}

void TEndpunktIndex::Vergessen()
{
    Eintraege_.clear();
    Weit_.clear();
    Enden_.clear();
    Stand_.Vergessen();
}

void TEndpunktIndex::Aufbauen(const TEntityListe& Liste, std::uint64_t Stand)
{
    using namespace endpunkt_index_detail;
    Vergessen();
    // One entry for each list position, so that Enden(I) fits the list index; null entries and
    // other kinds keep zeros and are not filed.
    Enden_.resize(Liste.size());
    Eintraege_.reserve(2 * Liste.size());
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const TIntDxfEntity* e = Liste[i].get();
        if (e == nullptr || !IstKettenElement(*e))
            continue;
        TElementEnden& n = Enden_[i];
        n.AX = n.BX = e->P1.X;
        n.AY = n.BY = e->P1.Y;
        if (e->Art == entity_art::Linie) {
            n.BX = e->P2.X;
            n.BY = e->P2.Y;
        } else if (e->Art == entity_art::Bogen) {
            // Replaces all four values, which held the arc's centre until here: A becomes the end
            // point, B the start point.
            BogenEndpunkte(*e, n.AX, n.AY, n.BX, n.BY);
        }
        const int index = static_cast<int>(i);
        // One end off the grid is enough to take the whole element out of the cells; Kandidaten
        // then adds it to every result.
        if (!ImRaster(n.AX, n.AY) || !ImRaster(n.BX, n.BY)) {
            Weit_.push_back(index);
            continue;
        }
        const TEintrag a{ZellenNummer(n.AX), ZellenNummer(n.AY), index};
        const TEintrag b{ZellenNummer(n.BX), ZellenNummer(n.BY), index};
        Eintraege_.push_back(a);
        // An element with both ends in one cell is filed once: a line from (0.2, 0.3) to (0.7,
        // 0.9) gives just cell (0, 0).
        if (b.ZX != a.ZX || b.ZY != a.ZY)
            Eintraege_.push_back(b);
    }
    // The binary search in Kandidaten needs this order by ZX, then ZY.
    std::sort(Eintraege_.begin(), Eintraege_.end(), [](const TEintrag& L, const TEintrag& R) {
        return L.ZX != R.ZX ? L.ZX < R.ZX : L.ZY != R.ZY ? L.ZY < R.ZY : L.Index < R.Index;
    });
    Stand_.Merken(Liste, Stand);
}

void TListenStand::Merken(const TEntityListe& Liste, std::uint64_t ListenStand)
{
    Gebaut = true;
    Stand = ListenStand;
    Schluessel = EndpunktSchluessel(Liste);
    Anzahl = Liste.size();
    Erster = Liste.empty() ? nullptr : Liste.front().get();
    Letzter = Liste.empty() ? nullptr : Liste.back().get();
}

bool TListenStand::Passt(const TEntityListe& Liste, std::uint64_t ListenStand) const
{
    // Takes constant time because the key is not computed again; an element altered in place is
    // noticed only if the change count moved.
    return Gebaut && ListenStand == Stand && Liste.size() == Anzahl &&
           (Liste.empty() ? nullptr : Liste.front().get()) == Erster &&
           (Liste.empty() ? nullptr : Liste.back().get()) == Letzter;
}

// Works with whole cells, so elements somewhat beyond Radius can be in the result: X = 0.5 with
// Radius 0.1 searches cell 0, which may also hold an end at 0.95.
void TEndpunktIndex::Kandidaten(Extended X, Extended Y, Extended Radius, std::vector<int>& Ergebnis) const
{
    using namespace endpunkt_index_detail;
    Ergebnis.clear();
    // A little more than the radius, so that rounding never leaves out a point at its edge.
    const Extended r = std::fabs(Radius) * (1 + 1e-9L) + 1e-9L * (1 + std::fabs(X) + std::fabs(Y));
    if (!ImRaster(X, Y) || !std::isfinite(r) || std::fabs(X) + r >= Grenze || std::fabs(Y) + r >= Grenze) {
        // A point beyond the grid: every element that has ends at all.
        for (std::size_t i = 0; i < Eintraege_.size(); ++i)
            Ergebnis.push_back(Eintraege_[i].Index);
        Ergebnis.insert(Ergebnis.end(), Weit_.begin(), Weit_.end());
    } else {
        const std::int64_t x0 = ZellenNummer(X - r), x1 = ZellenNummer(X + r);
        const std::int64_t y0 = ZellenNummer(Y - r), y1 = ZellenNummer(Y + r);
        // Leaves the index out, so that the probe with index 0 matches all entries of its cell.
        const auto kleiner = [](const TEintrag& L, const TEintrag& R) {
            return L.ZX != R.ZX ? L.ZX < R.ZX : L.ZY < R.ZY;
        };
        // Beyond 64 cells one pass over the entries replaces the many binary searches. Radius 4
        // around (0.5, 0.5) covers cells -4 to 4 both ways, 81 in all.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 64) {
            for (const TEintrag& e : Eintraege_)
                if (e.ZX >= x0 && e.ZX <= x1 && e.ZY >= y0 && e.ZY <= y1)
                    Ergebnis.push_back(e.Index);
        } else {
            for (std::int64_t zx = x0; zx <= x1; ++zx)
                for (std::int64_t zy = y0; zy <= y1; ++zy) {
                    const auto [von, bis] = std::equal_range(Eintraege_.begin(), Eintraege_.end(), TEintrag{zx, zy, 0}, kleiner);
                    for (auto it = von; it != bis; ++it)
                        Ergebnis.push_back(it->Index);
                }
        }
        Ergebnis.insert(Ergebnis.end(), Weit_.begin(), Weit_.end());
    }
    // An element whose two ends lie in different searched cells was added twice.
    std::sort(Ergebnis.begin(), Ergebnis.end());
    Ergebnis.erase(std::unique(Ergebnis.begin(), Ergebnis.end()), Ergebnis.end());
}

} // namespace veltocam::drawing
