#include "toolpath/band_reach.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "toolpath/element_points.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

using namespace drawing;
using detail::TPunkt2;

namespace band_reach_detail {

// A copy of the lines and arcs of a list with every circle as a full arc (the distance pieces
// know lines and arcs only); points, corner arcs of no radius and other kinds are left out.
// Quelle receives the index in the list each copy comes from.
TEntityListe LinienUndBoegen(const TEntityListe& Liste, bool OhneFuehrungen, std::vector<int>* Quelle)
{
    TEntityListe l;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const TIntDxfEntity& e = *Liste[i];
        if (OhneFuehrungen && (e.Flags & (entity_flags::Einstieg | entity_flags::Ausstieg)) != 0)
            continue;
        const bool bogen = e.Art == entity_art::Bogen || e.Art == entity_art::Kreis;
        if (e.Art != entity_art::Linie && !(bogen && e.P2.X > 0))
            continue;
        auto k = KopiereDxfEntity(e);
        if (k->Art == entity_art::Kreis) {
            k->Art = entity_art::Bogen;
            k->P2.Y = k->P2.Z = 0;
        }
        l.push_back(std::move(k));
        if (Quelle != nullptr)
            Quelle->push_back(static_cast<int>(i));
    }
    return l;
}

// The distance of P from the nearest piece, however far off it lies.
Extended AbstandWeit(const detail::TStueckAbstand& Stuecke, const TPunkt2& P, Extended Reichweite)
{
    for (;;) {
        const Extended d = Stuecke.Abstand(P, Reichweite);
        if (d <= Reichweite || Reichweite > 1e9L)
            return d;
        Reichweite *= 4;
    }
}

// A wall is left standing where it lies farther than this beyond the tool.
constexpr Extended BandStehen = 0.05L;

// A piece is looked at about every step along it, in no more steps than a piece of some metres takes:
// a longer one (a stray line of kilometres) is looked at farther apart and costs no more.
constexpr long HoechstensSchritte = 20000;

} // namespace band_reach_detail

std::vector<TUnerreichteStrecke> UnerreichteStrecken(const TEntityListe& Kontur, const TEntityListe& Band,
                                                     KonturType Typ, Extended Radius, const TEntityListe* Andere,
                                                     Extended Stehen)
{
    using namespace band_reach_detail;
    std::vector<TUnerreichteStrecke> strecken;
    if ((Typ != kontur_type::G41 && Typ != kontur_type::G42) || !(Radius > 0))
        return strecken;
    std::vector<int> quelle;
    const TEntityListe kontur = LinienUndBoegen(Kontur, true, &quelle);
    const TEntityListe band = LinienUndBoegen(Band, true, nullptr);
    if (kontur.empty() || band.empty())
        return strecken;
    const detail::TStueckAbstand konturAbstand(kontur);
    const detail::TStueckAbstand bandAbstand(band);
    const TEntityListe andere = Andere != nullptr ? LinienUndBoegen(*Andere, true, nullptr) : TEntityListe{};
    std::unique_ptr<detail::TStueckAbstand> andereAbstand;
    if (!andere.empty())
        andereAbstand = std::make_unique<detail::TStueckAbstand>(andere);
    // A wall is left standing where it lies farther than Stehen beyond the tool; the tool fits
    // against it where the circle touching it keeps the radius from the contour up to rounding.
    if (!(Stehen > 0))
        Stehen = BandStehen;
    constexpr Extended Passen = 0.01L;
    const Extended schritt = std::clamp<Extended>(Radius / 4, 0.1L, std::min<Extended>(0.5L, 5 * Stehen));
    const Extended seite = Typ == kontur_type::G41 ? 1 : -1;

    // A stretch runs over the wall points left standing and the points the tool cannot reach into
    // (its corners, the walls of a channel narrower than the tool): the whole wall from where the band
    // last reached it to where it reaches it again, as long as some point of it is one the tool fits
    // against.
    bool offen = false;      // a stretch is being collected
    bool erreicht = false;   // the band reached a point before
    bool amAnfang = false;   // the first stretch began before the band reached any point
    std::vector<Extended> weitester; // per stretch: the distance of its farthest point
    // The first wall point after the band last reached the wall, and the last one before now.
    bool lueckeOffen = false;
    int lueckeElement = 0;
    TPunkt2 lueckeAnfang;
    for (std::size_t i = 0; i < kontur.size(); ++i) {
        const detail::TOffsetStueck& s = konturAbstand.Stuecke()[i];
        const long n = detail::SchrittZahl(detail::StueckLaenge(s), schritt, HoechstensSchritte);
        for (long k = 0; k <= n; ++k) {
            const Extended t = static_cast<Extended>(k) / static_cast<Extended>(n);
            const TPunkt2 p = detail::StueckPunkt(s, t);
            const TPunkt2 r = detail::StueckTangente(s, t);
            const TPunkt2 mitte{p.X - seite * r.Y * Radius, p.Y + seite * r.X * Radius};
            const bool passt = konturAbstand.Abstand(mitte, Radius) >= Radius - Passen &&
                               (!andereAbstand || andereAbstand->Abstand(mitte, Radius) >= Radius - Passen);
            const Extended abstand = bandAbstand.Abstand(p, Radius + Stehen);
            if (abstand <= Radius + Stehen) {
                offen = false;
                erreicht = true;
                lueckeOffen = false;
                continue;
            }
            if (!lueckeOffen) {
                lueckeOffen = true;
                lueckeElement = quelle[i];
                lueckeAnfang = p;
            }
            if (offen) {
                strecken.back().X2 = p.X;
                strecken.back().Y2 = p.Y;
            }
            if (!passt)
                continue; // the tool does not fit against the wall here
            const Extended weit = AbstandWeit(bandAbstand, p, 4 * (Radius + Stehen));
            if (!offen) {
                strecken.push_back({lueckeElement, lueckeAnfang.X, lueckeAnfang.Y, p.X, p.Y, p.X, p.Y});
                weitester.push_back(weit);
                amAnfang = amAnfang || !erreicht;
                offen = true;
            } else if (weit > weitester.back()) {
                weitester.back() = weit;
                strecken.back().XW = p.X;
                strecken.back().YW = p.Y;
            }
        }
    }
    // On a closed contour a stretch through its first point is one with the last stretch.
    const TPunkt2 anfang = konturAbstand.Stuecke().front().A, ende = konturAbstand.Stuecke().back().B;
    if (strecken.size() > 1 && amAnfang && offen && detail::Distanz(anfang, ende) < 0.001L) {
        if (weitester.back() > weitester.front()) {
            strecken.front().XW = strecken.back().XW;
            strecken.front().YW = strecken.back().YW;
        }
        strecken.front().Element = strecken.back().Element;
        strecken.front().X1 = strecken.back().X1;
        strecken.front().Y1 = strecken.back().Y1;
        strecken.pop_back();
    }
    return strecken;
}

bool BandImWerkzeugRadius(const TEntityListe& Kontur, const TEntityListe& Band, Extended Radius)
{
    using namespace band_reach_detail;
    const TEntityListe kontur = LinienUndBoegen(Kontur, true, nullptr);
    const TEntityListe band = LinienUndBoegen(Band, true, nullptr);
    if (kontur.empty() || band.empty() || !(Radius > 0))
        return false;
    const detail::TStueckAbstand konturAbstand(kontur);
    const detail::TStueckAbstand bandAbstand(band);
    const Extended grenze = Radius + BandStehen;
    const Extended schritt = std::clamp<Extended>(Radius / 4, 0.1L, 0.5L);
    // Farther off than the tool touching the wall anywhere, or nearer to it than the tool's radius
    // along most of its length (a band of a narrower tool; where a lead is joined to it the band may
    // come nearer over a short stretch).
    long punkte = 0, naeher = 0;
    for (const detail::TOffsetStueck& s : bandAbstand.Stuecke()) {
        const long n = detail::SchrittZahl(detail::StueckLaenge(s), schritt, HoechstensSchritte);
        for (long k = 0; k <= n; ++k) {
            const Extended d = konturAbstand.Abstand(
                detail::StueckPunkt(s, static_cast<Extended>(k) / static_cast<Extended>(n)), grenze);
            if (d > grenze)
                return false;
            ++punkte;
            if (d < Radius - BandStehen)
                ++naeher;
        }
    }
    return 2 * naeher < punkte;
}

} // namespace veltocam::toolpath
