#include "toolpath/contour_inside.h"

#include <algorithm>
#include <cmath>

#include "toolpath/element_points.h"

namespace veltocam::toolpath {

namespace umriss_detail {

using drawing::Extended;

constexpr int UHoechstBaender = 4096;

int UBand(Extended Y, Extended Y0, Extended Hoehe, int Anzahl)
{
    const Extended b = std::floor((Y - Y0) / Hoehe);
    if (!(b > 0))
        return 0;
    return b >= Anzahl - 1 ? Anzahl - 1 : static_cast<int>(b);
}

} // namespace umriss_detail

void TUmriss::Aufbauen(std::span<const detail::TOffsetStueck> Stuecke)
{
    using namespace umriss_detail;
    Teile_.clear();
    Baender_.clear();
    Quer_ = false;
    Teile_.reserve(Stuecke.size());
    constexpr Extended viertel = 1.57079632679489661923132169163975144L;
    // The bands run across the contour's longer side: a long flat contour (a wave along a part's
    // edge) puts few parts in each. Wider than high, X and Y are swapped.
    if (!Stuecke.empty()) {
        TKonturBox b{Stuecke[0].A.X, Stuecke[0].A.Y, Stuecke[0].A.X, Stuecke[0].A.Y};
        for (const detail::TOffsetStueck& s : Stuecke) {
            const Extended r = s.Bogen ? s.R : 0;
            const Extended mx = s.Bogen ? s.M.X : s.A.X, my = s.Bogen ? s.M.Y : s.A.Y;
            b = {std::min({b.MinX, s.A.X, s.B.X, mx - r}), std::min({b.MinY, s.A.Y, s.B.Y, my - r}),
                 std::max({b.MaxX, s.A.X, s.B.X, mx + r}), std::max({b.MaxY, s.A.Y, s.B.Y, my + r})};
        }
        Quer_ = b.MaxX - b.MinX > b.MaxY - b.MinY;
    }
    const auto dazu = [this](TTeil T) {
        if (Quer_) {
            std::swap(T.X0, T.Y0);
            std::swap(T.X1, T.Y1);
            std::swap(T.MX, T.MY);
        }
        Teile_.push_back(T);
    };
    for (const detail::TOffsetStueck& s : Stuecke) {
        if (!s.Bogen) {
            dazu({s.A.X, s.A.Y, s.B.X, s.B.Y});
            continue;
        }
        // Cut at every multiple of a quarter turn the arc passes: each part rises or falls and lies on
        // one side of the centre; its crossing with a ray is found on the circle.
        const Extended dreh = s.Sweep >= 0 ? 1 : -1;
        const Extended ende = s.W0 + s.Sweep;
        Extended a = s.W0;
        detail::TPunkt2 p = s.A;
        for (int teil = 0; teil < 16; ++teil) {
            // The part runs to the next quarter turn k (its point on the circle exact, without the
            // angle's cosine) or to the arc's end, within quarter k - 1 or k (turning back).
            const Extended k = dreh > 0 ? std::floor(a / viertel + 1e-12L) + 1 : std::ceil(a / viertel - 1e-12L) - 1;
            Extended naechste = k * viertel;
            const bool letzte = dreh * (naechste - ende) >= 0;
            if (letzte)
                naechste = ende;
            const long quadrant = static_cast<long>(dreh > 0 ? k - 1 : k); // the quarter between k - 1 and k
            const long vk = ((static_cast<long>(k) % 4) + 4) % 4;
            const detail::TPunkt2 q = letzte ? s.B
                                             : detail::TPunkt2{s.M.X + (vk == 0 ? s.R : vk == 2 ? -s.R : 0),
                                                               s.M.Y + (vk == 1 ? s.R : vk == 3 ? -s.R : 0)};
            // (the side of the centre the part lies on, across the bands: the quarter's sign of the
            // sine, or of the cosine)
            const long qm = ((quadrant % 4) + 4) % 4;
            const bool positiv = Quer_ ? qm <= 1 : (qm == 0 || qm == 3);
            dazu({p.X, p.Y, q.X, q.Y, s.M.X, s.M.Y, s.R, positiv ? 1 : -1});
            if (letzte)
                break;
            a = naechste;
            p = q;
        }
    }
    if (Teile_.empty())
        return;
    // (a part's ends are its extremes: the arcs were cut at their quadrants)
    BandBox_ = {Teile_[0].X0, Teile_[0].Y0, Teile_[0].X0, Teile_[0].Y0};
    for (const TTeil& s : Teile_) {
        BandBox_.MinX = std::min({BandBox_.MinX, s.X0, s.X1});
        BandBox_.MinY = std::min({BandBox_.MinY, s.Y0, s.Y1});
        BandBox_.MaxX = std::max({BandBox_.MaxX, s.X0, s.X1});
        BandBox_.MaxY = std::max({BandBox_.MaxY, s.Y0, s.Y1});
    }
    Box_ = Quer_ ? TKonturBox{BandBox_.MinY, BandBox_.MinX, BandBox_.MaxY, BandBox_.MaxX} : BandBox_;
    const int anzahl = static_cast<int>(std::clamp<std::size_t>(Teile_.size() / 4, 1, UHoechstBaender));
    const Extended hoehe = BandBox_.MaxY - BandBox_.MinY;
    BandHoehe_ = hoehe > 0 ? hoehe / anzahl : 1;
    Baender_.assign(static_cast<std::size_t>(anzahl), {});
    for (std::size_t i = 0; i < Teile_.size(); ++i) {
        const TTeil& s = Teile_[i];
        const int von = UBand(std::min(s.Y0, s.Y1), BandBox_.MinY, BandHoehe_, anzahl);
        const int bis = UBand(std::max(s.Y0, s.Y1), BandBox_.MinY, BandHoehe_, anzahl);
        for (int b = von; b <= bis; ++b)
            Baender_[static_cast<std::size_t>(b)].push_back(static_cast<int>(i));
    }
}

bool TUmriss::Innen(const detail::TPunkt2& P) const
{
    if (Quer_)
        return InnenQuer({P.Y, P.X});
    return InnenQuer(P);
}

bool TUmriss::InnenQuer(const detail::TPunkt2& P) const
{
    using namespace umriss_detail;
    if (Teile_.empty() || !(P.X >= BandBox_.MinX && P.X <= BandBox_.MaxX && P.Y >= BandBox_.MinY && P.Y <= BandBox_.MaxY))
        return false;
    const auto& band = Baender_[static_cast<std::size_t>(
        UBand(P.Y, BandBox_.MinY, BandHoehe_, static_cast<int>(Baender_.size())))];
    bool innen = false;
    for (const int i : band) {
        const TTeil& s = Teile_[static_cast<std::size_t>(i)];
        if ((s.Y0 > P.Y) == (s.Y1 > P.Y))
            continue;
        Extended x;
        if (s.Seite == 0) {
            x = s.X0 + (P.Y - s.Y0) * (s.X1 - s.X0) / (s.Y1 - s.Y0);
        } else {
            const Extended dy = P.Y - s.MY;
            x = s.MX + s.Seite * std::sqrt(std::max<Extended>(0, s.R * s.R - dy * dy));
            // between the part's ends, as the circle's rounding may put it a hair outside
            x = std::clamp(x, std::min(s.X0, s.X1), std::max(s.X0, s.X1));
        }
        if (P.X < x)
            innen = !innen;
    }
    return innen;
}

} // namespace veltocam::toolpath
