#include "toolpath/contour_index.h"

#include <algorithm>
#include <bit>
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
    AufbauenMit(Kontur.size(), [&](std::size_t I, TKonturBox& B) { return ElementBox(*Kontur[I], B); });
}

void TKonturRaster::Aufbauen(const std::vector<TKonturBox>& Boxen)
{
    AufbauenMit(Boxen.size(), [&](std::size_t I, TKonturBox& B) {
        B = Boxen[I];
        return true;
    });
}

template <class FBox>
void TKonturRaster::AufbauenMit(std::size_t Anzahl, const FBox& Box)
{
    anzahl_ = Anzahl;
    boxen_.assign(anzahl_, TBoxD{1, 1, -1, -1});
    stufen_.clear();
    platziert_.clear();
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
        if (!Box(i, b))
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
    breite_ = gesamt.MaxX - gesamt.MinX;
    hoehe_ = gesamt.MaxY - gesamt.MinY;
    // Cells about twice as large as the median element: a few huge elements (an arc bulging far
    // out) would make average cells hold the whole contour; they become elements that are always
    // candidates instead.
    const auto mitte = ausdehnungen.begin() + static_cast<std::ptrdiff_t>(ausdehnungen.size() / 2);
    std::nth_element(ausdehnungen.begin(), mitte, ausdehnungen.end());
    TStufe& fein = stufen_.emplace_back();
    fein.Zelle = 2 * *mitte;
    fein.Zelle =
        std::max({fein.Zelle, std::max(breite_, hoehe_) / static_cast<Extended>(detail::RasterMaxZelle), 1e-9L});
    x0_ = gesamt.MinX;
    y0_ = gesamt.MinY;
    const long grenze = 64;
    for (int i : gueltig) {
        const TBoxD& b = boxen_[static_cast<std::size_t>(i)];
        const auto ax = static_cast<std::int64_t>((b.MinX - x0_) / fein.Zelle);
        const auto bx = static_cast<std::int64_t>((b.MaxX - x0_) / fein.Zelle);
        const auto ay = static_cast<std::int64_t>((b.MinY - y0_) / fein.Zelle);
        const auto by = static_cast<std::int64_t>((b.MaxY - y0_) / fein.Zelle);
        if ((bx - ax + 1) * (by - ay + 1) > grenze)
            gross_.push_back(i);
        else
            platziert_.push_back(i);
    }
    std::sort(gross_.begin(), gross_.end());
    StufeFuellen(fein);
}

void TKonturRaster::StufeFuellen(TStufe& Stufe) const
{
    Stufe.Zellen.clear();
    Stufe.MaxX = 0;
    Stufe.MaxY = 0;
    for (int i : platziert_) {
        const TBoxD& b = boxen_[static_cast<std::size_t>(i)];
        const auto ax = static_cast<std::int64_t>((b.MinX - x0_) / Stufe.Zelle);
        const auto bx = static_cast<std::int64_t>((b.MaxX - x0_) / Stufe.Zelle);
        const auto ay = static_cast<std::int64_t>((b.MinY - y0_) / Stufe.Zelle);
        const auto by = static_cast<std::int64_t>((b.MaxY - y0_) / Stufe.Zelle);
        Stufe.MaxX = std::max(Stufe.MaxX, bx);
        Stufe.MaxY = std::max(Stufe.MaxY, by);
        for (std::int64_t y = ay; y <= by; ++y)
            for (std::int64_t x = ax; x <= bx; ++x)
                Stufe.Zellen.emplace_back(detail::RasterZellenSchluessel(x, y), i);
    }
    std::sort(Stufe.Zellen.begin(), Stufe.Zellen.end());
    // The table of occupied cells, at most half full.
    std::size_t groesse = 16;
    while (groesse < 2 * Stufe.Zellen.size() + 1)
        groesse *= 2;
    Stufe.Tabelle.assign(groesse, TZellenEintrag{});
    for (std::size_t a = 0; a < Stufe.Zellen.size();) {
        std::size_t e = a + 1;
        while (e < Stufe.Zellen.size() && Stufe.Zellen[e].first == Stufe.Zellen[a].first)
            ++e;
        std::size_t h = detail::RasterStreuung(Stufe.Zellen[a].first) & (groesse - 1);
        while (Stufe.Tabelle[h].Schluessel != -1)
            h = (h + 1) & (groesse - 1);
        Stufe.Tabelle[h] = {Stufe.Zellen[a].first, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(e)};
        a = e;
    }
}

const TKonturRaster::TStufe* TKonturRaster::GrobereStufe(std::size_t K) const
{
    // Each grid eight times coarser than the one before, up to the one that spans the extent in
    // four cells either way.
    constexpr Extended Faktor = 8;
    while (stufen_.size() <= K) {
        const TStufe& vorher = stufen_.back();
        if (!grobeStufen_ || std::max(breite_, hoehe_) <= 4 * vorher.Zelle)
            return nullptr;
        TStufe naechste;
        naechste.Zelle = vorher.Zelle * Faktor;
        StufeFuellen(naechste);
        stufen_.push_back(std::move(naechste));
    }
    return &stufen_[K];
}

const TKonturRaster::TZellenEintrag* TKonturRaster::Zelle(const TStufe& Stufe, std::int64_t Schluessel)
{
    if (Stufe.Tabelle.empty())
        return nullptr;
    const std::size_t maske = Stufe.Tabelle.size() - 1;
    for (std::size_t h = detail::RasterStreuung(Schluessel) & maske;; h = (h + 1) & maske) {
        const TZellenEintrag& z = Stufe.Tabelle[h];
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
    // The gap between two boxes along one axis from its two differences: the largest of 0, Vor and
    // Nach as std::max({0, Vor, Nach}) takes it, written out (it runs for every element near).
    const auto luecke = [](double Vor, double Nach) {
        const double m = 0 < Vor ? Vor : 0;
        return m < Nach ? Nach : m;
    };
    const auto nahGenug = [&](const TBoxD& b) {
        if (Abstand < 0)
            return true;
        const double dx = luecke(b.MinX - innen.MaxX, innen.MinX - b.MaxX);
        const double dy = luecke(b.MinY - innen.MaxY, innen.MinY - b.MaxY);
        return !(dx * dx + dy * dy > grenze2);
    };
    Indizes.assign(gross_.begin(), gross_.end());
    // Appends a candidate (the vector grown by hand: a dense contour gives thousands per query).
    std::size_t zahl = Indizes.size();
    int* ziel = Indizes.data();
    const auto hinzu = [&](int I) {
        if (zahl == Indizes.size()) {
            Indizes.resize(std::max<std::size_t>(64, 2 * zahl));
            ziel = Indizes.data();
        }
        ziel[zahl++] = I;
    };
    if (++abfrage_ == 0) {
        std::fill(stempel_.begin(), stempel_.end(), 0);
        abfrage_ = 1;
    }
    for (const int i : gross_)
        stempel_[static_cast<std::size_t>(i)] = abfrage_;
    if (!leer_) {
        const bool endlich = std::isfinite(Box.MinX) && std::isfinite(Box.MaxX) && std::isfinite(Box.MinY) &&
                             std::isfinite(Box.MaxY);
        // The cells of a grid the box covers (beyond the last occupied cell there is nothing).
        struct TBereich {
            std::int64_t AX, BX, AY, BY;
            std::int64_t Anzahl() const { return (BX - AX + 1) * (BY - AY + 1); }
        };
        const auto bereich = [&](const TStufe& S, std::int64_t MaxX, std::int64_t MaxY) {
            const auto zelle = [&](double Wert, Extended Null, std::int64_t Max) {
                const Extended z = std::floor((Wert - Null) / S.Zelle);
                return static_cast<std::int64_t>(std::clamp<Extended>(z, 0, static_cast<Extended>(Max)));
            };
            if (!endlich)
                return TBereich{0, MaxX, 0, MaxY};
            return TBereich{zelle(Box.MinX, x0_, MaxX), zelle(Box.MaxX, x0_, MaxX), zelle(Box.MinY, y0_, MaxY),
                            zelle(Box.MaxY, y0_, MaxY)};
        };
        std::uint32_t* const stempel = stempel_.data();
        const TBoxD* const boxen = boxen_.data();
        const auto nimm = [&](const TStufe& S, std::size_t Von, std::size_t Bis) {
            const std::pair<std::int64_t, int>* const zellen = S.Zellen.data();
            for (std::size_t k = Von; k < Bis; ++k) {
                const int i = zellen[k].second;
                if (stempel[i] == abfrage_)
                    continue;
                stempel[i] = abfrage_;
                const TBoxD& b = boxen[i];
                if (b.MaxX >= Box.MinX && b.MinX <= Box.MaxX && b.MaxY >= Box.MinY && b.MinY <= Box.MaxY &&
                    nahGenug(b))
                    hinzu(i);
            }
        };
        // Row by row, the cells from AX to BX: their entries follow each other in the sorted list.
        // With a distance only the cells of a row that come within it of the box (by more than the
        // margin of nahGenug and the rounding of the cell bounds): an element lies in every cell its
        // box meets, the nearest point of its box among them.
        const bool mitAbstand = Abstand >= 0;
        const double zellenRand =
            rand + 2e-6 * (1 + rand) +
            1e-9 * (1 + std::max(std::max(std::abs(innen.MinX), std::abs(innen.MaxX)),
                                 std::max(std::abs(innen.MinY), std::abs(innen.MaxY))));
        const auto zeilenweise = [&](const TStufe& S, const TBereich& B) {
            const double r = zellenRand + 1e-6 * double(S.Zelle);
            for (std::int64_t y = B.AY; y <= B.BY; ++y) {
                std::int64_t ax = B.AX, bx = B.BX;
                if (mitAbstand) {
                    const double unten = double(y0_ + static_cast<Extended>(y) * S.Zelle);
                    const double oben = double(y0_ + static_cast<Extended>(y + 1) * S.Zelle);
                    const double dy = luecke(unten - innen.MaxY, innen.MinY - oben);
                    if (dy > r)
                        continue;
                    const double w = std::sqrt(r * r - dy * dy) * (1 + 1e-12);
                    const auto spalte = [&](double X) {
                        const Extended z = std::floor((X - x0_) / S.Zelle);
                        return static_cast<std::int64_t>(std::clamp<Extended>(z, 0, detail::RasterMaxZelle));
                    };
                    ax = std::max(ax, spalte(innen.MinX - w));
                    bx = std::min(bx, spalte(innen.MaxX + w));
                    if (ax > bx)
                        continue;
                }
                if ((bx - ax + 1) <= 4) {
                    for (std::int64_t x = ax; x <= bx; ++x)
                        if (const TZellenEintrag* z = Zelle(S, detail::RasterZellenSchluessel(x, y)))
                            nimm(S, z->Anfang, z->Ende);
                    continue;
                }
                const auto von = std::lower_bound(S.Zellen.begin(), S.Zellen.end(),
                                                  std::make_pair(detail::RasterZellenSchluessel(ax, y), -1));
                const auto bis = std::upper_bound(
                    von, S.Zellen.end(),
                    std::make_pair(detail::RasterZellenSchluessel(bx, y), std::numeric_limits<int>::max()));
                nimm(S, static_cast<std::size_t>(von - S.Zellen.begin()), static_cast<std::size_t>(bis - S.Zellen.begin()));
            }
        };
        // A few cells: each looked up in the table.
        const auto zellenweise = [&](const TStufe& S, const TBereich& B) {
            for (std::int64_t y = B.AY; y <= B.BY; ++y)
                for (std::int64_t x = B.AX; x <= B.BX; ++x)
                    if (const TZellenEintrag* z = Zelle(S, detail::RasterZellenSchluessel(x, y)))
                        nimm(S, z->Anfang, z->Ende);
        };
        // The grid to look in: the fine one when the box covers a few of its cells (or a few rows,
        // with a distance), else the finest coarser one where it does.
        const auto wenige = [&](const TBereich& B) {
            return mitAbstand ? B.BY - B.AY + 1 <= 64 : B.Anzahl() <= 64;
        };
        const TBereich b0 = bereich(stufen_.front(), detail::RasterMaxZelle, detail::RasterMaxZelle);
        const TStufe* grob = nullptr;
        TBereich bg{};
        if (endlich && !wenige(b0)) {
            for (std::size_t k = 1; (grob = GrobereStufe(k)) != nullptr; ++k) {
                bg = bereich(*grob, grob->MaxX, grob->MaxY);
                if (wenige(bg))
                    break;
            }
        }
        // (Taken only now: a coarser grid built above may have moved the grids.)
        const TStufe& fein = stufen_.front();
        if (wenige(b0)) {
            if (mitAbstand)
                zeilenweise(fein, b0);
            else
                zellenweise(fein, b0);
        } else if (grob != nullptr) {
            if (mitAbstand)
                zeilenweise(*grob, bg);
            else
                zellenweise(*grob, bg);
        } else if (b0.Anzahl() > static_cast<std::int64_t>(fein.Zellen.size())) {
            // A box larger than the occupied cells: test every element's box.
            for (std::size_t i = 0; i < anzahl_; ++i) {
                const TBoxD& b = boxen_[i];
                if (stempel_[i] != abfrage_ && b.MinX <= b.MaxX && b.MaxX >= Box.MinX && b.MinX <= Box.MaxX &&
                    b.MaxY >= Box.MinY && b.MinY <= Box.MaxY && nahGenug(b))
                    hinzu(static_cast<int>(i));
            }
        } else {
            zeilenweise(fein, b0);
        }
    }
    Indizes.resize(zahl);
    // Each element was taken once: into ascending order.
    Ordnen(Indizes);
}

void TKonturRaster::Ordnen(std::vector<int>& Indizes) const
{
    // Many candidates (a dense contour) are put in order through a bit per element, read back
    // word by word between the lowest and the highest; a few are sorted.
    const std::size_t n = Indizes.size();
    int* const daten = Indizes.data();
    if (n > 32) {
        int lo = daten[0], hi = daten[0];
        for (std::size_t k = 1; k < n; ++k) {
            lo = daten[k] < lo ? daten[k] : lo;
            hi = daten[k] > hi ? daten[k] : hi;
        }
        const std::size_t von = static_cast<std::size_t>(lo) / 64, bis = static_cast<std::size_t>(hi) / 64;
        if (bis - von < 8 * n) {
            bits_.resize((anzahl_ + 63) / 64, 0);
            std::uint64_t* const bits = bits_.data();
            for (std::size_t k = 0; k < n; ++k) {
                const auto i = static_cast<std::size_t>(daten[k]);
                bits[i / 64] |= std::uint64_t(1) << (i % 64);
            }
            int* aus = daten;
            for (std::size_t w = von; w <= bis; ++w) {
                for (std::uint64_t b = bits[w]; b != 0; b &= b - 1)
                    *aus++ = static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(b)));
                bits[w] = 0;
            }
            return;
        }
    }
    std::sort(Indizes.begin(), Indizes.end());
}

} // namespace veltocam::toolpath
