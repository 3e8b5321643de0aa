#include "texttools/calculator/solver/circle_solver.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace veltocam::calculator {

namespace {
constexpr long double KreisPi = std::numbers::pi_v<long double>;

bool KreisEinesVon(int feld, std::initializer_list<int> felder)
{
    for (int f : felder)
        if (f == feld)
            return true;
    return false;
}
} // namespace

TLaufErgebnis TKreis::Eingabe(int sender, double wert)
{
    TLaufErgebnis ergebnis;
    beginne(sender, wert);
    if (wert == 0)
        unmarkiere(sender, FeldFarbe::Schwarz);
    gruppeEntmarkieren(sender);
    if (!konflikt(sender)) {
        if (wert != 0)
            feld(sender).Markiert = true;
    } else {
        ergebnis.Abgelehnt = true;
        unmarkiere(sender, FeldFarbe::Rot);
        std::vector<int> alle;
        for (int i = 0; i < KreisFelder; ++i)
            alle.push_back(i);
        akt_ = ErstesMarkiertes(alle);
    }
    ergebnis.AktFeld = akt_;
    nichtMarkierteNull();
    if (akt_ == KAlpha && Wert(KAlpha) >= 360) {
        // an impossible angle is taken back as if 0 had been typed: it is no longer given
        feld(KAlpha).Wert = 0;
        feld(KAlpha).Markiert = false;
    }
    passes([this] { regeln(); });
    return ergebnis;
}

TLaufErgebnis TKreis::NeuBerechnen()
{
    std::vector<int> alle;
    for (int i = 0; i < KreisFelder; ++i)
        alle.push_back(i);
    const int f = ErstesMarkiertes(alle);
    return Eingabe(f, Wert(f));
}

void TKreis::gruppeEntmarkieren(int s)
{
    const auto weg = [this, s](std::initializer_list<int> felder) {
        for (int f : felder)
            if (f != s)
                unmarkiere(f, FeldFarbe::Rot);
    };
    const auto einerMarkiert = [this](std::initializer_list<int> felder) {
        for (int f : felder)
            if (Markiert(f))
                return true;
        return false;
    };
    if (KreisEinesVon(s, {KR, KD, KA, KU})) {
        weg({KR, KD, KA, KU, KUa});
    } else if (KreisEinesVon(s, {KRi, KUi, KAi})) {
        weg({KRi, KUi, KAi});
        if (einerMarkiert({KRa, KUa, KAa}))
            weg({KR, KD, KA, KU});
    } else if (KreisEinesVon(s, {KRa, KUa, KAa})) {
        weg({KRa, KUa, KAa});
        if (einerMarkiert({KRi, KUi, KAi}))
            weg({KR, KD, KA, KU});
    } else {
        weg({KAlpha, KHi, KHa, KLB, KLKS, KASK, KASG});
    }
}

bool TKreis::konflikt(int s) const
{
    const bool rd = Markiert(KR) || Markiert(KD);
    if ((s == KR || s == KD) && Markiert(KRi) && Markiert(KRa))
        return true;
    if (s == KRi && Markiert(KRa) && rd)
        return true;
    if (s == KRa && Markiert(KRi) && rd)
        return true;
    if ((s == KR || s == KD) && Markiert(KHi) && Markiert(KHa))
        return true;
    if (s == KHi && Markiert(KHa) && rd)
        return true;
    if (s == KHa && Markiert(KHi) && rd)
        return true;
    return (s == KU && Markiert(KUa)) || (s == KUa && Markiert(KU));
}

void TKreis::regeln()
{
    using namespace geometrie_mathe;
    const auto w = [this](int i) { return Wert(i); };
    const double pi = static_cast<double>(KreisPi);

    if (g(KD))
        setze(KR, w(KD) / 2);
    else if (g(KHi) && g(KHa))
        setze(KR, w(KHi) + w(KHa));
    else if (g(KRi) && g(KRa))
        setze(KR, w(KRi) + w(KRa));
    else if (g(KA))
        setze(KR, Wurzel(w(KA) / pi));
    else if (g(KU))
        setze(KR, w(KU) / (2 * pi));
    else if (g(KUa))
        setze(KR, w(KUa) / (2 * pi));

    if (g(KR))
        setze(KD, 2 * w(KR));
    else if (g(KHi) && g(KHa))
        setze(KD, 2 * (w(KHi) + w(KHa)));
    else if (g(KRi) && g(KRa))
        setze(KD, 2 * (w(KRi) + w(KRa)));
    else if (g(KA)) {
        const auto r = Wurzel(w(KA) / pi);
        setze(KD, r ? std::optional<double>(2 * *r) : std::nullopt);
    } else if (g(KU))
        setze(KD, w(KU) / pi);

    if (g(KR))
        setze(KA, w(KR) * w(KR) * pi);
    else if (g(KAi) && g(KAa))
        setze(KA, w(KAi) + w(KAa));
    if (g(KR))
        setze(KU, 2 * pi * w(KR));
    else if (g(KUa))
        setze(KU, w(KUa));

    if (g(KR) && g(KRa))
        setze(KRi, w(KR) - w(KRa));
    else if (g(KAi))
        setze(KRi, Wurzel(w(KAi) / pi));
    else if (g(KUi))
        setze(KRi, w(KUi) / (2 * pi));
    if (g(KR) && g(KRi))
        setze(KRa, w(KR) - w(KRi));
    if (g(KRi))
        setze(KUi, 2 * pi * w(KRi));
    if (g(KU))
        setze(KUa, w(KU));
    if (g(KRi))
        setze(KAi, w(KRi) * w(KRi) * pi);
    else if (g(KA) && g(KAa))
        setze(KAi, w(KA) - w(KAa));
    if (g(KA) && g(KAi))
        setze(KAa, w(KA) - w(KAi));

    if (g(KR) && g(KLB))
        setze(KAlpha, w(KLB) * 180 / (w(KR) * pi));
    else if (g(KR) && g(KLKS)) {
        const auto h = ArcSinGrad(w(KLKS) / (2 * w(KR)));
        setze(KAlpha, h ? std::optional<double>(2 * *h) : std::nullopt);
    } else if (g(KR) && g(KHa)) {
        const auto h = ArcCosGrad((w(KR) - w(KHa)) / w(KR));
        setze(KAlpha, h ? std::optional<double>(2 * *h) : std::nullopt);
    } else if (g(KR) && g(KASK))
        setze(KAlpha, w(KASK) / (w(KR) * w(KR) * pi) * 360);

    if (g(KR) && g(KAlpha))
        setze(KHi, w(KR) * CosGrad(w(KAlpha) / 2));
    else if (g(KR) && g(KHa))
        setze(KHi, w(KR) - w(KHa));
    if (g(KR) && g(KAlpha))
        setze(KHa, w(KR) - w(KR) * CosGrad(w(KAlpha) / 2));
    else if (g(KR) && g(KHi))
        setze(KHa, w(KR) - w(KHi));
    if (g(KR) && g(KAlpha))
        setze(KLB, w(KAlpha) * w(KR) * pi / 180);
    if (g(KR) && g(KAlpha))
        setze(KLKS, 2 * w(KR) * SinGrad(w(KAlpha) / 2));
    if (g(KR) && g(KAlpha))
        setze(KASK, w(KR) * w(KR) * (w(KAlpha) / 360 * pi));
    else if (g(KR) && g(KLB))
        setze(KASK, w(KR) * w(KLB) / 2);
    if (g(KR) && g(KAlpha))
        setze(KASG, w(KR) * w(KR) * (w(KAlpha) * pi / 360 - SinGrad(w(KAlpha) / 2) * CosGrad(w(KAlpha) / 2)));
}

} // namespace veltocam::calculator
