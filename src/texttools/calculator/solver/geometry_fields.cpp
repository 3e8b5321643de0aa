#include "texttools/calculator/solver/geometry_fields.h"

#include <cmath>
#include <numbers>

namespace veltocam::calculator {

void TGeometrieSeite::Zuruecksetzen()
{
    for (auto& f : felder_)
        f = TGeometrieFeld{};
}

int TGeometrieSeite::ErstesMarkiertes(const std::vector<int>& reihenfolge) const
{
    for (int i : reihenfolge)
        if (Markiert(i))
            return i;
    return reihenfolge.front();
}

bool TGeometrieSeite::setze(int i, std::optional<double> wert)
{
    if (!frei(i) || !wert || !std::isfinite(*wert))
        return false;
    auto& f = feld(i);
    f.Wert = *wert;
    f.Berechnet = true;
    f.Farbe = FeldFarbe::Gruen;
    geaendert_ = true;
    return true;
}

void TGeometrieSeite::beginne(int sender, double wert)
{
    feld(sender).Wert = wert;
    for (auto& f : felder_) {
        f.Berechnet = false;
        if (!f.Markiert)
            f.Farbe = FeldFarbe::Rot;
    }
    feld(sender).Farbe = FeldFarbe::Schwarz;
    akt_ = sender;
}

void TGeometrieSeite::unmarkiere(int i, FeldFarbe farbe)
{
    feld(i).Markiert = false;
    feld(i).Farbe = farbe;
}

void TGeometrieSeite::nichtMarkierteNull()
{
    for (auto& f : felder_)
        if (!f.Markiert)
            f.Wert = 0;
}

namespace geometrie_mathe {

std::optional<double> Wurzel(double x)
{
    if (!(x >= 0))
        return std::nullopt;
    return std::sqrt(x);
}

std::optional<double> Teile(double z, double n)
{
    if (n == 0)
        return std::nullopt;
    return z / n;
}

std::optional<double> ArcSinGrad(double x)
{
    if (!(x >= -1 && x <= 1))
        return std::nullopt;
    return std::atan2(x, std::sqrt(1 - x * x)) * 180.0L / std::numbers::pi_v<long double>;
}

std::optional<double> ArcCosGrad(double x)
{
    if (!(x >= -1 && x <= 1))
        return std::nullopt;
    return std::atan2(std::sqrt(1 - x * x), x) * 180.0L / std::numbers::pi_v<long double>;
}

double SinGrad(double grad)
{
    return std::sin(grad * std::numbers::pi_v<long double> / 180.0L);
}

double CosGrad(double grad)
{
    return std::cos(grad * std::numbers::pi_v<long double> / 180.0L);
}

} // namespace geometrie_mathe
} // namespace veltocam::calculator
