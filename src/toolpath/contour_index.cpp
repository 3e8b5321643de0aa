#include "toolpath/contour_index.h"

#include <algorithm>
#include <cmath>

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

} // namespace detail

void TKonturRaster::Aufbauen(const TEntityListe& Kontur)
{
    anzahl_ = Kontur.size();
    boxen_.assign(anzahl_, TBoxD{1, 1, -1, -1});
    zellen_.clear();
    gross_.clear();
    leer_ = true;
    std::vector<int> gueltig;
    TKonturBox gesamt{1e300L, 1e300L, -1e300L, -1e300L};
    Extended ausdehnung = 0;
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
        ausdehnung += std::max(b.MaxX - b.MinX, b.MaxY - b.MinY);
    }
    if (gueltig.empty())
        return;
    leer_ = false;
    const Extended breite = gesamt.MaxX - gesamt.MinX;
    const Extended hoehe = gesamt.MaxY - gesamt.MinY;
    // Cells about twice as large as an average element.
    zelle_ = 2 * ausdehnung / static_cast<Extended>(gueltig.size());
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
}

void TKonturRaster::Kandidaten(const TKonturBox& BoxExakt, std::vector<int>& Indizes) const
{
    const TBoxD Box{double(BoxExakt.MinX), double(BoxExakt.MinY), double(BoxExakt.MaxX), double(BoxExakt.MaxY)};
    Indizes.assign(gross_.begin(), gross_.end());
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
                if (b.MinX <= b.MaxX && b.MaxX >= Box.MinX && b.MinX <= Box.MaxX && b.MaxY >= Box.MinY && b.MinY <= Box.MaxY)
                    Indizes.push_back(static_cast<int>(i));
            }
        } else {
            for (std::int64_t y = ay; y <= by; ++y) {
                auto it = std::lower_bound(zellen_.begin(), zellen_.end(),
                                           std::make_pair(detail::RasterZellenSchluessel(ax, y), -1));
                const std::int64_t ende = detail::RasterZellenSchluessel(bx, y);
                for (; it != zellen_.end() && it->first <= ende; ++it) {
                    const TBoxD& b = boxen_[static_cast<std::size_t>(it->second)];
                    if (b.MaxX >= Box.MinX && b.MinX <= Box.MaxX && b.MaxY >= Box.MinY && b.MinY <= Box.MaxY)
                        Indizes.push_back(it->second);
                }
            }
        }
    }
    std::sort(Indizes.begin(), Indizes.end());
    Indizes.erase(std::unique(Indizes.begin(), Indizes.end()), Indizes.end());
}

} // namespace veltocam::toolpath
