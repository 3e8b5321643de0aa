#include "toolpath/drawn_contours.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/contour_index.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

namespace gezeichnet_detail {

using drawing::Extended;
using drawing::TIntDxfEntity;

// Ends closer than this meet (mm); an element within this of a picked contour lies on it.
constexpr Extended GTreffen = 0.005L;

bool GLinieOderBogen(const TIntDxfEntity& E)
{
    namespace ea = drawing::entity_art;
    if (E.Art == ea::Linie)
        return !drawing::PunktGleich(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y, 1e-9L);
    return (E.Art == ea::Bogen || E.Art == ea::Kreis) && E.P2.X > 1e-9L;
}

// The elements the job's selections were picked from, and the picked contours' own copies.
struct TGewaehlt {
    std::unordered_set<const TIntDxfEntity*> Quellen;
    drawing::TEntityListe Elemente;
    TKonturRaster Raster;
    std::vector<detail::TOffsetStueck> Stuecke;
    mutable std::vector<int> Kandidaten;

    explicit TGewaehlt(const drawing::TEbenenListe& Ebenen)
    {
        for (const auto& eb : Ebenen) {
            if (!eb)
                continue;
            for (const auto& sel : eb->Selektionen) {
                if (!sel || !sel->EntryListe)
                    continue;
                for (const auto& e : *sel->EntryListe) {
                    if (!e)
                        continue;
                    if (e->Verweis != nullptr)
                        Quellen.insert(e->Verweis);
                    if (GLinieOderBogen(*e))
                        Elemente.push_back(drawing::KopiereDxfEntity(*e));
                }
            }
        }
        Raster.Aufbauen(Elemente);
        for (const auto& e : Elemente) {
            detail::TOffsetStueck s;
            detail::StueckAusElement(*e, s);
            Stuecke.push_back(s);
        }
    }

    bool AufKontur(const detail::TPunkt2& P) const
    {
        Raster.Kandidaten({P.X - GTreffen, P.Y - GTreffen, P.X + GTreffen, P.Y + GTreffen}, Kandidaten);
        return std::any_of(Kandidaten.begin(), Kandidaten.end(), [&](int i) {
            return detail::AbstandZuStueck(P, Stuecke[static_cast<std::size_t>(i)]) < GTreffen;
        });
    }

    // The element was picked, or lies on a picked contour (its ends and its middle do).
    bool Gewaehlt(const TIntDxfEntity& E) const
    {
        if (Quellen.count(&E) != 0)
            return true;
        detail::TOffsetStueck s;
        if (!detail::StueckAusElement(E, s))
            return false;
        return AufKontur(s.A) && AufKontur(s.B) && AufKontur(detail::StueckPunkt(s, 0.5L)) &&
               AufKontur(detail::StueckPunkt(s, 0.25L)) && AufKontur(detail::StueckPunkt(s, 0.75L));
    }
};

// The points where ends meet, found through a grid of cells of the meeting distance.
class TKnoten {
public:
    int Knoten(Extended X, Extended Y)
    {
        const long long cx = static_cast<long long>(std::floor(X / GTreffen));
        const long long cy = static_cast<long long>(std::floor(Y / GTreffen));
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = Zellen_.find(Schluessel(cx + dx, cy + dy));
                if (it == Zellen_.end())
                    continue;
                for (const int k : it->second)
                    if (drawing::PunktGleich(X, Y, Punkte_[static_cast<std::size_t>(k)].X,
                                             Punkte_[static_cast<std::size_t>(k)].Y, GTreffen))
                        return k;
            }
        const int k = static_cast<int>(Punkte_.size());
        Punkte_.push_back({X, Y});
        Zellen_[Schluessel(cx, cy)].push_back(k);
        return k;
    }
    std::size_t Anzahl() const { return Punkte_.size(); }

private:
    static long long Schluessel(long long X, long long Y) { return X * 1000003LL + Y; }
    std::vector<detail::TPunkt2> Punkte_;
    std::unordered_map<long long, std::vector<int>> Zellen_;
};

int GWurzel(std::vector<int>& Eltern, int K)
{
    while (Eltern[static_cast<std::size_t>(K)] != K) {
        Eltern[static_cast<std::size_t>(K)] = Eltern[static_cast<std::size_t>(Eltern[static_cast<std::size_t>(K)])];
        K = Eltern[static_cast<std::size_t>(K)];
    }
    return K;
}

} // namespace gezeichnet_detail

std::vector<TGezeichneteKontur> UngewaehlteKonturen(const drawing::TEntityListe& Zeichnung,
                                                    const drawing::TEbenenListe& Ebenen)
{
    using namespace gezeichnet_detail;
    std::vector<TGezeichneteKontur> konturen;
    for (const auto& eb : Ebenen)
        if (eb)
            for (const auto& sel : eb->Selektionen)
                if (sel && sel->NestingZeile > 0)
                    return konturen;
    const TGewaehlt gewaehlt(Ebenen);
    // The lines and arcs left, with the points their ends meet at.
    struct TKante {
        int Element = 0;
        int A = 0, B = 0;
        bool Da = true;
    };
    std::vector<TKante> kanten;
    TKnoten knoten;
    for (std::size_t i = 0; i < Zeichnung.size(); ++i) {
        const TIntDxfEntity* e = Zeichnung[i].get();
        if (e == nullptr || !GLinieOderBogen(*e) || gewaehlt.Gewaehlt(*e))
            continue;
        if (e->Art == drawing::entity_art::Kreis) {
            konturen.push_back({{e}, static_cast<int>(i) + 1});
            continue;
        }
        Extended xs = 0, ys = 0, xe = 0, ye = 0;
        drawing::EntityStartPunkt(*e, xs, ys);
        drawing::EntityEndPunkt(*e, xe, ye);
        kanten.push_back({static_cast<int>(i), knoten.Knoten(xs, ys), knoten.Knoten(xe, ye)});
    }
    // Loose ends are taken off, and what hangs on them, until every end meets another.
    std::vector<int> grad(knoten.Anzahl(), 0);
    std::vector<std::vector<int>> anKnoten(knoten.Anzahl());
    for (std::size_t k = 0; k < kanten.size(); ++k) {
        ++grad[static_cast<std::size_t>(kanten[k].A)];
        ++grad[static_cast<std::size_t>(kanten[k].B)];
        anKnoten[static_cast<std::size_t>(kanten[k].A)].push_back(static_cast<int>(k));
        anKnoten[static_cast<std::size_t>(kanten[k].B)].push_back(static_cast<int>(k));
    }
    std::vector<int> lose;
    for (std::size_t n = 0; n < grad.size(); ++n)
        if (grad[n] == 1)
            lose.push_back(static_cast<int>(n));
    while (!lose.empty()) {
        const auto n = static_cast<std::size_t>(lose.back());
        lose.pop_back();
        for (const int k : anKnoten[n]) {
            TKante& kante = kanten[static_cast<std::size_t>(k)];
            if (!kante.Da)
                continue;
            kante.Da = false;
            for (const int m : {kante.A, kante.B})
                if (--grad[static_cast<std::size_t>(m)] == 1)
                    lose.push_back(m);
        }
    }
    // What is left falls into contours by the points their ends share.
    std::vector<int> eltern(knoten.Anzahl());
    std::iota(eltern.begin(), eltern.end(), 0);
    for (const TKante& k : kanten)
        if (k.Da)
            eltern[static_cast<std::size_t>(GWurzel(eltern, k.A))] = GWurzel(eltern, k.B);
    std::unordered_map<int, std::size_t> kontur;
    for (const TKante& k : kanten) {
        if (!k.Da)
            continue;
        const int w = GWurzel(eltern, k.A);
        auto [it, neu] = kontur.emplace(w, konturen.size());
        if (neu)
            konturen.push_back({{}, k.Element + 1});
        TGezeichneteKontur& g = konturen[it->second];
        g.Elemente.push_back(Zeichnung[static_cast<std::size_t>(k.Element)].get());
        g.Objekt = std::min(g.Objekt, k.Element + 1);
    }
    std::sort(konturen.begin(), konturen.end(),
              [](const TGezeichneteKontur& A, const TGezeichneteKontur& B) { return A.Objekt < B.Objekt; });
    return konturen;
}

void SammleUngewaehlteKonturen(const drawing::TEntityListe& Zeichnung, const drawing::TEbenenListe& Ebenen,
                               drawing::Extended Oben, THindernisse& Hindernisse)
{
    for (const TGezeichneteKontur& k : UngewaehlteKonturen(Zeichnung, Ebenen))
        Hindernisse.HinzuElemente(k.Elemente, Oben, 0.01L, 0, k.Objekt);
    Hindernisse.Fertig();
}

} // namespace veltocam::toolpath
