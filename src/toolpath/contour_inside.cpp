#include "toolpath/contour_inside.h"

#include <algorithm>
#include <cmath>

#include "toolpath/element_points.h"

namespace veltocam::toolpath {

namespace umriss_detail {

using drawing::Extended;

// How far a chord may stray from its arc (mm), and the most chords one arc becomes.
constexpr Extended USehnenFehler = 1e-4L;
constexpr int UHoechstSehnen = 4096;
constexpr int UHoechstBaender = 4096;

int UBand(Extended Y, Extended Y0, Extended Hoehe, int Anzahl)
{
    const Extended b = std::floor((Y - Y0) / Hoehe);
    if (!(b > 0))
        return 0;
    return b >= Anzahl - 1 ? Anzahl - 1 : static_cast<int>(b);
}

} // namespace umriss_detail

void TUmriss::Aufbauen(const std::vector<detail::TOffsetStueck>& Stuecke)
{
    using namespace umriss_detail;
    Sehnen_.clear();
    Baender_.clear();
    for (const detail::TOffsetStueck& s : Stuecke) {
        if (!s.Bogen) {
            Sehnen_.push_back({s.A.X, s.A.Y, s.B.X, s.B.Y});
            continue;
        }
        int n = 1;
        if (s.R > USehnenFehler) {
            const Extended schritt = 2 * std::acos(1 - USehnenFehler / s.R);
            n = static_cast<int>(detail::SchrittZahl(std::fabs(s.Sweep), std::max<Extended>(schritt, 1e-9L), UHoechstSehnen));
        }
        detail::TPunkt2 p = s.A;
        for (int i = 1; i <= n; ++i) {
            const detail::TPunkt2 q = i == n ? s.B
                                             : detail::TPunkt2{s.M.X + s.R * std::cos(s.W0 + s.Sweep * i / n),
                                                               s.M.Y + s.R * std::sin(s.W0 + s.Sweep * i / n)};
            Sehnen_.push_back({p.X, p.Y, q.X, q.Y});
            p = q;
        }
    }
    if (Sehnen_.empty())
        return;
    Box_ = {Sehnen_[0].X0, Sehnen_[0].Y0, Sehnen_[0].X0, Sehnen_[0].Y0};
    for (const TSehne& s : Sehnen_) {
        Box_.MinX = std::min({Box_.MinX, s.X0, s.X1});
        Box_.MinY = std::min({Box_.MinY, s.Y0, s.Y1});
        Box_.MaxX = std::max({Box_.MaxX, s.X0, s.X1});
        Box_.MaxY = std::max({Box_.MaxY, s.Y0, s.Y1});
    }
    const int anzahl = static_cast<int>(std::clamp<std::size_t>(Sehnen_.size() / 4, 1, UHoechstBaender));
    const Extended hoehe = Box_.MaxY - Box_.MinY;
    BandHoehe_ = hoehe > 0 ? hoehe / anzahl : 1;
    Baender_.assign(static_cast<std::size_t>(anzahl), {});
    for (std::size_t i = 0; i < Sehnen_.size(); ++i) {
        const TSehne& s = Sehnen_[i];
        const int von = UBand(std::min(s.Y0, s.Y1), Box_.MinY, BandHoehe_, anzahl);
        const int bis = UBand(std::max(s.Y0, s.Y1), Box_.MinY, BandHoehe_, anzahl);
        for (int b = von; b <= bis; ++b)
            Baender_[static_cast<std::size_t>(b)].push_back(static_cast<int>(i));
    }
}

bool TUmriss::Innen(const detail::TPunkt2& P) const
{
    using namespace umriss_detail;
    if (Sehnen_.empty() || !(P.X >= Box_.MinX && P.X <= Box_.MaxX && P.Y >= Box_.MinY && P.Y <= Box_.MaxY))
        return false;
    const auto& band = Baender_[static_cast<std::size_t>(
        UBand(P.Y, Box_.MinY, BandHoehe_, static_cast<int>(Baender_.size())))];
    bool innen = false;
    for (const int i : band) {
        const TSehne& s = Sehnen_[static_cast<std::size_t>(i)];
        if ((s.Y0 > P.Y) == (s.Y1 > P.Y))
            continue;
        if (P.X < s.X0 + (P.Y - s.Y0) * (s.X1 - s.X0) / (s.Y1 - s.Y0))
            innen = !innen;
    }
    return innen;
}

} // namespace veltocam::toolpath
