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

void TKonturRaster::Aufbauen(const TEntityListe& Kontur)
{
    anzahl_ = Kontur.size();
    boxen_.assign(anzahl_, TKonturBox{1, 1, -1, -1});
    zellenStart_.clear();
    zellenInhalt_.clear();
    gross_.clear();
    std::vector<int> gueltig;
    TKonturBox gesamt{1e300L, 1e300L, -1e300L, -1e300L};
    for (std::size_t i = 0; i < anzahl_; ++i) {
        TKonturBox b;
        if (!ElementBox(*Kontur[i], b) || !std::isfinite(b.MinX) || !std::isfinite(b.MaxX) ||
            !std::isfinite(b.MinY) || !std::isfinite(b.MaxY)) {
            // Not indexable: always a candidate.
            if (ElementBox(*Kontur[i], b))
                gross_.push_back(static_cast<int>(i));
            continue;
        }
        boxen_[i] = b;
        gueltig.push_back(static_cast<int>(i));
        gesamt.MinX = std::min(gesamt.MinX, b.MinX);
        gesamt.MinY = std::min(gesamt.MinY, b.MinY);
        gesamt.MaxX = std::max(gesamt.MaxX, b.MaxX);
        gesamt.MaxY = std::max(gesamt.MaxY, b.MaxY);
    }
    nx_ = ny_ = 0;
    if (gueltig.empty())
        return;
    const Extended breite = std::max<Extended>(gesamt.MaxX - gesamt.MinX, 1e-6L);
    const Extended hoehe = std::max<Extended>(gesamt.MaxY - gesamt.MinY, 1e-6L);
    // About one element per cell on average.
    zelle_ = std::sqrt(breite * hoehe / static_cast<Extended>(gueltig.size()));
    zelle_ = std::max(zelle_, std::max(breite, hoehe) / 1024);
    x0_ = gesamt.MinX;
    y0_ = gesamt.MinY;
    nx_ = std::clamp(static_cast<int>(breite / zelle_) + 1, 1, 1024);
    ny_ = std::clamp(static_cast<int>(hoehe / zelle_) + 1, 1, 1024);
    auto zx = [&](Extended x) { return std::clamp(static_cast<int>(std::floor((x - x0_) / zelle_)), 0, nx_ - 1); };
    auto zy = [&](Extended y) { return std::clamp(static_cast<int>(std::floor((y - y0_) / zelle_)), 0, ny_ - 1); };
    const long grenze = 64;
    std::vector<int> anzahlProZelle(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    std::vector<int> verteilt;
    for (int i : gueltig) {
        const TKonturBox& b = boxen_[static_cast<std::size_t>(i)];
        const int ax = zx(b.MinX), bx = zx(b.MaxX), ay = zy(b.MinY), by = zy(b.MaxY);
        if (static_cast<long>(bx - ax + 1) * (by - ay + 1) > grenze) {
            gross_.push_back(i);
            continue;
        }
        verteilt.push_back(i);
        for (int y = ay; y <= by; ++y)
            for (int x = ax; x <= bx; ++x)
                ++anzahlProZelle[static_cast<std::size_t>(y) * nx_ + x];
    }
    zellenStart_.assign(anzahlProZelle.size(), 0);
    int summe = 0;
    for (std::size_t c = 0; c + 1 < anzahlProZelle.size(); ++c) {
        zellenStart_[c] = summe;
        summe += anzahlProZelle[c];
    }
    zellenStart_.back() = summe;
    zellenInhalt_.assign(static_cast<std::size_t>(summe), 0);
    std::vector<int> fuell(zellenStart_.begin(), zellenStart_.end() - 1);
    for (int i : verteilt) {
        const TKonturBox& b = boxen_[static_cast<std::size_t>(i)];
        const int ax = zx(b.MinX), bx = zx(b.MaxX), ay = zy(b.MinY), by = zy(b.MaxY);
        for (int y = ay; y <= by; ++y)
            for (int x = ax; x <= bx; ++x)
                zellenInhalt_[static_cast<std::size_t>(fuell[static_cast<std::size_t>(y) * nx_ + x]++)] = i;
    }
    std::sort(gross_.begin(), gross_.end());
}

void TKonturRaster::Kandidaten(const TKonturBox& Box, std::vector<int>& Indizes) const
{
    Indizes.assign(gross_.begin(), gross_.end());
    if (nx_ > 0) {
        const auto zx = [&](Extended x) { return std::clamp(static_cast<int>(std::floor((x - x0_) / zelle_)), 0, nx_ - 1); };
        const auto zy = [&](Extended y) { return std::clamp(static_cast<int>(std::floor((y - y0_) / zelle_)), 0, ny_ - 1); };
        if (std::isfinite(Box.MinX) && std::isfinite(Box.MaxX) && std::isfinite(Box.MinY) && std::isfinite(Box.MaxY)) {
            const int ax = zx(Box.MinX), bx = zx(Box.MaxX), ay = zy(Box.MinY), by = zy(Box.MaxY);
            for (int y = ay; y <= by; ++y) {
                for (int x = ax; x <= bx; ++x) {
                    const std::size_t c = static_cast<std::size_t>(y) * nx_ + x;
                    for (int k = zellenStart_[c]; k < zellenStart_[c + 1]; ++k) {
                        const int i = zellenInhalt_[static_cast<std::size_t>(k)];
                        const TKonturBox& b = boxen_[static_cast<std::size_t>(i)];
                        if (b.MaxX >= Box.MinX && b.MinX <= Box.MaxX && b.MaxY >= Box.MinY && b.MinY <= Box.MaxY)
                            Indizes.push_back(i);
                    }
                }
            }
        } else {
            // A box that cannot be placed: every element is a candidate.
            for (std::size_t i = 0; i < anzahl_; ++i)
                Indizes.push_back(static_cast<int>(i));
        }
    }
    std::sort(Indizes.begin(), Indizes.end());
    Indizes.erase(std::unique(Indizes.begin(), Indizes.end()), Indizes.end());
}

} // namespace veltocam::toolpath
