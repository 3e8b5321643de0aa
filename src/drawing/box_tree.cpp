#include "drawing/box_tree.h"

#include <algorithm>
#include <cmath>

namespace veltocam::drawing {

namespace box_baum_detail {

constexpr Extended BoxGrenze = 1e12L;
constexpr int BlattGroesse = 8;

bool BoxZahl(Extended W) { return std::isfinite(W) && std::fabs(W) < BoxGrenze; }

bool IstSchnittElement(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Linie || E.Art == entity_art::Bogen || E.Art == entity_art::Kreis;
}

TElementBox Vereint(const TElementBox& A, const TElementBox& B)
{
    return {std::min(A.X0, B.X0), std::min(A.Y0, B.Y0), std::max(A.X1, B.X1), std::max(A.Y1, B.Y1)};
}

bool Treffen(const TElementBox& A, const TElementBox& B)
{
    return A.X0 <= B.X1 && B.X0 <= A.X1 && A.Y0 <= B.Y1 && B.Y0 <= A.Y1;
}

} // namespace box_baum_detail

using namespace box_baum_detail;

bool ElementBox(const TIntDxfEntity& E, TElementBox& Box)
{
    Extended x0 = E.P1.X, y0 = E.P1.Y, x1 = x0, y1 = y0;
    if (E.Art == entity_art::Linie) {
        x0 = std::min(x0, E.P2.X);
        x1 = std::max(x1, E.P2.X);
        y0 = std::min(y0, E.P2.Y);
        y1 = std::max(y1, E.P2.Y);
    } else if (E.Art == entity_art::Bogen || E.Art == entity_art::Kreis) {
        const Extended r = E.P2.X;
        if (!(r > 0.01L) || !BoxZahl(r))
            return false;
        x0 -= r;
        y0 -= r;
        x1 += r;
        y1 += r;
    } else {
        return false;
    }
    for (Extended w : {x0, y0, x1, y1})
        if (!BoxZahl(w))
            return false;
    Box = {x0, y0, x1, y1};
    return true;
}

void TBoxBaum::Vergessen()
{
    Knoten_.clear();
    Reihe_.clear();
    Ohne_.clear();
    Alle_.clear();
    Andere_.clear();
    Stand_.Vergessen();
}

int TBoxBaum::Baue(int Von, int Bis)
{
    const int nummer = static_cast<int>(Knoten_.size());
    Knoten_.emplace_back();
    TElementBox box = Reihe_[static_cast<std::size_t>(Von)].Box;
    for (int i = Von + 1; i < Bis; ++i)
        box = Vereint(box, Reihe_[static_cast<std::size_t>(i)].Box);
    Knoten_[static_cast<std::size_t>(nummer)].Box = box;
    if (Bis - Von <= BlattGroesse) {
        Knoten_[static_cast<std::size_t>(nummer)].Von = Von;
        Knoten_[static_cast<std::size_t>(nummer)].Bis = Bis;
        return nummer;
    }
    // Split at the median of the box centres along the longer side.
    const bool inX = box.X1 - box.X0 >= box.Y1 - box.Y0;
    const int mitte = Von + (Bis - Von) / 2;
    std::nth_element(Reihe_.begin() + Von, Reihe_.begin() + mitte, Reihe_.begin() + Bis,
                     [inX](const TEintrag& A, const TEintrag& B) {
                         return inX ? A.Box.X0 + A.Box.X1 < B.Box.X0 + B.Box.X1
                                    : A.Box.Y0 + A.Box.Y1 < B.Box.Y0 + B.Box.Y1;
                     });
    const int links = Baue(Von, mitte);
    const int rechts = Baue(mitte, Bis);
    Knoten_[static_cast<std::size_t>(nummer)].Links = links;
    Knoten_[static_cast<std::size_t>(nummer)].Rechts = rechts;
    return nummer;
}

void TBoxBaum::Aufbauen(const TEntityListe& Liste, std::uint64_t Stand)
{
    Vergessen();
    Reihe_.reserve(Liste.size());
    for (std::size_t i = 0; i < Liste.size(); ++i) {
        const TIntDxfEntity* e = Liste[i].get();
        if (e == nullptr)
            continue;
        const int index = static_cast<int>(i);
        if (!IstSchnittElement(*e)) {
            Andere_.push_back(index);
            continue;
        }
        Alle_.push_back(index);
        TEintrag eintrag;
        eintrag.Index = index;
        if (ElementBox(*e, eintrag.Box))
            Reihe_.push_back(eintrag);
        else
            Ohne_.push_back(index);
    }
    if (!Reihe_.empty()) {
        Knoten_.reserve(2 * (Reihe_.size() / BlattGroesse + 1));
        Baue(0, static_cast<int>(Reihe_.size()));
    }
    Stand_.Merken(Liste, Stand);
}

void TBoxBaum::Kandidaten(const TElementBox& Box, bool Gueltig, Extended Rand, std::vector<int>& Ergebnis,
                          bool Geordnet) const
{
    Ergebnis.clear();
    const Extended rand = std::fabs(Rand);
    const TElementBox q{Box.X0 - rand, Box.Y0 - rand, Box.X1 + rand, Box.Y1 + rand};
    if (!Gueltig || !std::isfinite(rand) || !BoxZahl(q.X0) || !BoxZahl(q.Y0) || !BoxZahl(q.X1) || !BoxZahl(q.Y1)) {
        Ergebnis = Alle_;
        return;
    }
    if (!Knoten_.empty()) {
        int stapel[128];
        int oben = 0;
        stapel[oben++] = 0;
        while (oben > 0) {
            const TKnoten& k = Knoten_[static_cast<std::size_t>(stapel[--oben])];
            if (!Treffen(k.Box, q))
                continue;
            if (k.Links < 0) {
                for (int i = k.Von; i < k.Bis; ++i)
                    if (Treffen(Reihe_[static_cast<std::size_t>(i)].Box, q))
                        Ergebnis.push_back(Reihe_[static_cast<std::size_t>(i)].Index);
                continue;
            }
            stapel[oben++] = k.Links;
            stapel[oben++] = k.Rechts;
        }
    }
    Ergebnis.insert(Ergebnis.end(), Ohne_.begin(), Ohne_.end());
    if (Geordnet)
        std::sort(Ergebnis.begin(), Ergebnis.end());
}

void TBoxBaum::AlleKandidaten(const TElementBox& Box, Extended Rand, std::vector<int>& Ergebnis) const
{
    Kandidaten(Box, true, Rand, Ergebnis);
    if (Andere_.empty())
        return;
    const auto mitte = static_cast<std::ptrdiff_t>(Ergebnis.size());
    Ergebnis.insert(Ergebnis.end(), Andere_.begin(), Andere_.end());
    std::inplace_merge(Ergebnis.begin(), Ergebnis.begin() + mitte, Ergebnis.end());
}

} // namespace veltocam::drawing
