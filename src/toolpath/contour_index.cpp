#include "toolpath/contour_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/extents.h"

namespace veltocam::toolpath {

using namespace drawing;

bool ElementBox(const TIntDxfEntity& E, TKonturBox& Box)
{
    if (E.Art != entity_art::Linie && E.Art != entity_art::Kreis && E.Art != entity_art::Bogen)
        return false;
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EntityMinPunkt(E, x1, y1);
    EntityMaxPunkt(E, x2, y2);
    Box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return true;
}

namespace detail {

inline constexpr std::int64_t RasterMaxZelle = (std::int64_t(1) << 30) - 1;

std::int64_t RasterZellenSchluessel(std::int64_t X, std::int64_t Y)
{
    return (Y << 31) | X;
}

std::size_t RasterStreuung(std::int64_t Schluessel)
{
    auto h = static_cast<std::uint64_t>(Schluessel) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

} // namespace detail

void TKonturRaster::Aufbauen(const TEntityListe& Kontur)
{
    anzahl_ = Kontur.size();
    boxen_.assign(anzahl_, TBoxD{1, 1, -1, -1});
    zellen_.clear();
    tabelle_.clear();
    stempel_.assign(anzahl_, 0);
    abfrage_ = 0;
    gross_.clear();
    leer_ = true;
    std::vector<int> gueltig;
    TKonturBox gesamt{1e300L, 1e300L, -1e300L, -1e300L};
    std::vector<Extended> ausdehnungen;
    ausdehnungen.reserve(anzahl_);
    for (std::size_t i = 0; i < anzahl_; ++i) {
        TKonturBox b;
        if (!ElementBox(*Kontur[i], b))
            continue;
        if (!std::isfinite(b.MinX) || !std::isfinite(b.MaxX) || !std::isfinite(b.MinY) || !std::isfinite(b.MaxY)) {
            gross_.push_back(static_cast<int>(i)); // cannot be placed: always a candidate
            continue;
        }
        const double rand = 1e-9 * (1 + std::max({std::abs(double(b.MinX)), std::abs(double(b.MaxX)),
                                                 std::abs(double(b.MinY)), std::abs(double(b.MaxY))}));
        boxen_[i] = TBoxD{double(b.MinX) - rand, double(b.MinY) - rand, double(b.MaxX) + rand, double(b.MaxY) + rand};
        gueltig.push_back(static_cast<int>(i));
        gesamt.MinX = std::min(gesamt.MinX, b.MinX);
        gesamt.MinY = std::min(gesamt.MinY, b.MinY);
        gesamt.MaxX = std::max(gesamt.MaxX, b.MaxX);
        gesamt.MaxY = std::max(gesamt.MaxY, b.MaxY);
        ausdehnungen.push_back(std::max(b.MaxX - b.MinX, b.MaxY - b.MinY));
    }
    if (gueltig.empty())
        return;
    leer_ = false;
    const Extended breite = gesamt.MaxX - gesamt.MinX;
    const Extended hoehe = gesamt.MaxY - gesamt.MinY;
    // Cells about twice as large as the median element: a few huge elements (an arc bulging far
    // out) would make average cells hold the whole contour; they become elements that are always
    // candidates instead.
    const auto mitte = ausdehnungen.begin() + static_cast<std::ptrdiff_t>(ausdehnungen.size() / 2);
    std::nth_element(ausdehnungen.begin(), mitte, ausdehnungen.end());
    zelle_ = 2 * *mitte;
    zelle_ = std::max({zelle_, std::max(breite, hoehe) / static_cast<Extended>(detail::RasterMaxZelle), 1e-9L});
    x0_ = gesamt.MinX;
    y0_ = gesamt.MinY;
    const long grenze = 64;
    for (int i : gueltig) {
        const TBoxD& b = boxen_[static_cast<std::size_t>(i)];
        const auto ax = static_cast<std::int64_t>((b.MinX - x0_) / zelle_);
        const auto bx = static_cast<std::int64_t>((b.MaxX - x0_) / zelle_);
        const auto ay = static_cast<std::int64_t>((b.MinY - y0_) / zelle_);
        const auto by = static_cast<std::int64_t>((b.MaxY - y0_) / zelle_);
        if ((bx - ax + 1) * (by - ay + 1) > grenze) {
            gross_.push_back(i);
            continue;
        }
        for (std::int64_t y = ay; y <= by; ++y)
            for (std::int64_t x = ax; x <= bx; ++x)
                zellen_.emplace_back(detail::RasterZellenSchluessel(x, y), i);
    }
    std::sort(zellen_.begin(), zellen_.end());
    std::sort(gross_.begin(), gross_.end());
    // The table of occupied cells, at most half full.
    std::size_t groesse = 16;
    while (groesse < 2 * zellen_.size() + 1)
        groesse *= 2;
    tabelle_.assign(groesse, TZellenEintrag{});
    for (std::size_t a = 0; a < zellen_.size();) {
        std::size_t e = a + 1;
        while (e < zellen_.size() && zellen_[e].first == zellen_[a].first)
            ++e;
        std::size_t h = detail::RasterStreuung(zellen_[a].first) & (groesse - 1);
        while (tabelle_[h].Schluessel != -1)
            h = (h + 1) & (groesse - 1);
        tabelle_[h] = {zellen_[a].first, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(e)};
        a = e;
    }
}

const TKonturRaster::TZellenEintrag* TKonturRaster::Zelle(std::int64_t Schluessel) const
{
    if (tabelle_.empty())
        return nullptr;
    const std::size_t maske = tabelle_.size() - 1;
    for (std::size_t h = detail::RasterStreuung(Schluessel) & maske;; h = (h + 1) & maske) {
        const TZellenEintrag& z = tabelle_[h];
        if (z.Schluessel == Schluessel)
            return &z;
        if (z.Schluessel == -1)
            return nullptr;
    }
}

void TKonturRaster::Kandidaten(const TKonturBox& BoxExakt, std::vector<int>& Indizes) const
{
    Kandidaten(BoxExakt, -1, Indizes);
}

void TKonturRaster::Kandidaten(const TKonturBox& BoxExakt, drawing::Extended Abstand, std::vector<int>& Indizes) const
{
    // Within the distance: the box widened by it (the cells to look at), then each element's box
    // measured against the box itself, generously for the rounding to double.
    const double rand = Abstand >= 0 ? double(Abstand) : 0;
    const TBoxD innen{double(BoxExakt.MinX), double(BoxExakt.MinY), double(BoxExakt.MaxX), double(BoxExakt.MaxY)};
    const TBoxD Box{innen.MinX - rand, innen.MinY - rand, innen.MaxX + rand, innen.MaxY + rand};
    const double grenze2 = (rand + 1e-6 * (1 + rand)) * (rand + 1e-6 * (1 + rand));
    const auto nahGenug = [&](const TBoxD& b) {
        if (Abstand < 0)
            return true;
        const double dx = std::max({0.0, b.MinX - innen.MaxX, innen.MinX - b.MaxX});
        const double dy = std::max({0.0, b.MinY - innen.MaxY, innen.MinY - b.MaxY});
        return !(dx * dx + dy * dy > grenze2);
    };
    Indizes.assign(gross_.begin(), gross_.end());
    if (++abfrage_ == 0) {
        std::fill(stempel_.begin(), stempel_.end(), 0);
        abfrage_ = 1;
    }
    for (const int i : gross_)
        stempel_[static_cast<std::size_t>(i)] = abfrage_;
    if (!leer_) {
        const bool endlich = std::isfinite(Box.MinX) && std::isfinite(Box.MaxX) && std::isfinite(Box.MinY) &&
                             std::isfinite(Box.MaxY);
        const auto zelle = [&](double Wert, Extended Null) {
            const Extended z = std::floor((Wert - Null) / zelle_);
            return static_cast<std::int64_t>(std::clamp<Extended>(z, 0, detail::RasterMaxZelle));
        };
        const std::int64_t ax = endlich ? zelle(Box.MinX, x0_) : 0;
        const std::int64_t bx = endlich ? zelle(Box.MaxX, x0_) : detail::RasterMaxZelle;
        const std::int64_t ay = endlich ? zelle(Box.MinY, y0_) : 0;
        const std::int64_t by = endlich ? zelle(Box.MaxY, y0_) : detail::RasterMaxZelle;
        if ((bx - ax + 1) * (by - ay + 1) > static_cast<std::int64_t>(zellen_.size())) {
            // A box larger than the occupied cells: test every element's box.
            for (std::size_t i = 0; i < anzahl_; ++i) {
                const TBoxD& b = boxen_[i];
                if (stempel_[i] != abfrage_ && b.MinX <= b.MaxX && b.MaxX >= Box.MinX && b.MinX <= Box.MaxX &&
                    b.MaxY >= Box.MinY && b.MinY <= Box.MaxY && nahGenug(b))
                    Indizes.push_back(static_cast<int>(i));
            }
        } else {
            const auto nimm = [&](std::size_t Von, std::size_t Bis) {
                for (std::size_t k = Von; k < Bis; ++k) {
                    const int i = zellen_[k].second;
                    if (stempel_[static_cast<std::size_t>(i)] == abfrage_)
                        continue;
                    stempel_[static_cast<std::size_t>(i)] = abfrage_;
                    const TBoxD& b = boxen_[static_cast<std::size_t>(i)];
                    if (b.MaxX >= Box.MinX && b.MinX <= Box.MaxX && b.MaxY >= Box.MinY && b.MinY <= Box.MaxY &&
                        nahGenug(b))
                        Indizes.push_back(i);
                }
            };
            if ((bx - ax + 1) * (by - ay + 1) <= 64) {
                // A few cells: each looked up in the table.
                for (std::int64_t y = ay; y <= by; ++y)
                    for (std::int64_t x = ax; x <= bx; ++x)
                        if (const TZellenEintrag* z = Zelle(detail::RasterZellenSchluessel(x, y)))
                            nimm(z->Anfang, z->Ende);
            } else {
                for (std::int64_t y = ay; y <= by; ++y) {
                    const auto von = std::lower_bound(zellen_.begin(), zellen_.end(),
                                                      std::make_pair(detail::RasterZellenSchluessel(ax, y), -1));
                    const auto bis = std::upper_bound(von, zellen_.end(),
                                                      std::make_pair(detail::RasterZellenSchluessel(bx, y),
                                                                     std::numeric_limits<int>::max()));
                    nimm(static_cast<std::size_t>(von - zellen_.begin()), static_cast<std::size_t>(bis - zellen_.begin()));
                }
            }
        }
    }
    // Each element was taken once.
    std::sort(Indizes.begin(), Indizes.end());
}

} // namespace veltocam::toolpath
