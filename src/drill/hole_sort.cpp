#include "drill/hole_sort.h"

#include <cmath>

namespace veltocam::drill {

namespace hole_sort_detail {

using drawing::TIntDxfEntity;
namespace art = drawing::entity_art;

bool istBohrArt(const TIntDxfEntity& E)
{
    return E.Art == art::Kreis || E.Art == art::Bogen || E.Art == art::Punkt;
}

Extended aufTausendstel(Extended Wert)
{
    return std::nearbyint(Wert * 1000) / 1000;
}

// Shell sort with a comparison that answers only "a after b" (-1); the exact procedure decides
// the order of elements that compare equal to everything.
template <typename Vergleich>
void shellSortiere(drawing::TEntityListe& L, Vergleich vergleich)
{
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(L.size());
    for (std::ptrdiff_t abstand = (n - 1) / 2; abstand > 0; abstand /= 2) {
        for (std::ptrdiff_t i = 0; i <= n - 1 - abstand; ++i) {
            std::ptrdiff_t j = i;
            while (vergleich(*L[static_cast<std::size_t>(j)], *L[static_cast<std::size_t>(j + abstand)]) < 0) {
                std::swap(L[static_cast<std::size_t>(j)], L[static_cast<std::size_t>(j + abstand)]);
                j = j > abstand ? j - abstand : 0;
            }
        }
    }
}

} // namespace hole_sort_detail

using namespace hole_sort_detail;

void SetzeBohrDurchmesser(TBohrSortierung& S, Extended Durchmesser)
{
    S.BohrToleranz = static_cast<double>(Durchmesser / 2 + 0.1L);
    S.BohrToleranzUnten = static_cast<double>(Durchmesser / 2 - 0.1L);
    S.Filter = Durchmesser > 0.01L;
}

int VergleicheBohrungZeile(const TIntDxfEntity& A, const TIntDxfEntity& B, const TBohrSortierung& S)
{
    if (!istBohrArt(A) || !istBohrArt(B) || A.Kennung != 0 || B.Kennung != 0)
        return 0;
    const bool la = A.P1.X <= S.OffsetX, lb = B.P1.X <= S.OffsetX;
    bool nachher = false;
    if (la && lb)
        nachher = A.P1.Y < B.P1.Y;
    else if (!la && !lb)
        nachher = A.P1.Y > B.P1.Y;
    else
        nachher = A.P1.X > B.P1.X;
    return nachher ? -1 : 0;
}

int VergleicheBohrungInZeile(const TIntDxfEntity& A, const TIntDxfEntity& B, const TBohrSortierung& S)
{
    if (!istBohrArt(A) || !istBohrArt(B) || (A.P1.X <= S.OffsetX) != (B.P1.X <= S.OffsetX) || A.Kennung != B.Kennung
        || A.Kennung <= 0)
        return 0;
    const bool nachher = A.Kennung % 2 == 1 ? A.P1.X > B.P1.X : A.P1.X < B.P1.X;
    return nachher ? -1 : 0;
}

void SortiereBohrungenNachZeilen(drawing::TEntityListe& Liste, const TBohrSortierung& S)
{
    shellSortiere(Liste, [&S](const TIntDxfEntity& a, const TIntDxfEntity& b) { return VergleicheBohrungZeile(a, b, S); });
}

void SortiereBohrungenInZeilen(drawing::TEntityListe& Liste, const TBohrSortierung& S)
{
    shellSortiere(Liste,
                  [&S](const TIntDxfEntity& a, const TIntDxfEntity& b) { return VergleicheBohrungInZeile(a, b, S); });
}

bool IstKeineBohrung(const drawing::TIntDxfEntity& E, const TBohrSortierung& S)
{
    if (!S.Filter || (E.Art != art::Kreis && E.Art != art::Bogen))
        return false;
    // A micrometre of slack, so that a radius exactly at the lower limit is drilled.
    return E.P2.X > static_cast<Extended>(S.BohrToleranz) || E.P2.X + 1e-6L < static_cast<Extended>(S.BohrToleranzUnten);
}

void SortiereBohrungen(drawing::TEntityListe& Liste, const TBohrSortierung& S)
{
    for (auto& e : Liste) {
        e->Kennung = 0;
        if (IstKeineBohrung(*e, S))
            e->Kennung = 1;
        if (istBohrArt(*e)) {
            e->P1.X = aufTausendstel(e->P1.X);
            e->P1.Y = aufTausendstel(e->P1.Y);
        }
    }
    const auto links = [&](const TIntDxfEntity& e) { return e.P1.X <= S.OffsetX; };

    // Only the holes are sorted, among themselves, and go back into the places that holes held:
    // lines, texts and circles that are no holes of the drill stay where they are. Sorted with them, they
    // would compare equal to everything and stop holes from passing them, so that an outline or
    // a large circle early in the drawing would break the rows apart.
    std::vector<std::size_t> plaetze;
    drawing::TEntityListe bohrungen;
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        if (istBohrArt(*Liste[i]) && Liste[i]->Kennung == 0) {
            plaetze.push_back(i);
            bohrungen.push_back(std::move(Liste[i]));
        }
    }

    SortiereBohrungenNachZeilen(bohrungen, S);

    const double tol = S.BohrToleranz;
    std::int32_t zaehler[2] = {0, 0};
    Extended zeileY[2] = {-111111.11L, -111111.11L};
    for (auto& e : Liste)
        if (e && IstKeineBohrung(*e, S))
            e->Kennung = 0;
    for (auto& e : bohrungen) {
        const int seite = links(*e) ? 0 : 1;
        const Extended y = e->P1.Y;
        if (S.YToleranz) {
            if (y >= zeileY[seite] + tol || y <= zeileY[seite] - tol) {
                ++zaehler[seite];
                zeileY[seite] = y;
            }
        } else {
            if (y != zeileY[seite])
                ++zaehler[seite];
            zeileY[seite] = y;
        }
        e->Kennung = zaehler[seite];
    }

    SortiereBohrungenInZeilen(bohrungen, S);

    for (std::size_t i = 0; i < plaetze.size(); ++i)
        Liste[plaetze[i]] = std::move(bohrungen[i]);
}

} // namespace veltocam::drill
