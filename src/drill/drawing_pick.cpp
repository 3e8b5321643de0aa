#include "drill/drawing_pick.h"

#include <memory>

#include <cmath>

#include "drawing/geometry_points.h"
#include "platform/utilities.h"

namespace veltocam::drill {

namespace drawing_pick_detail {

std::string mitStellen(const char* Format, Extended Wert)
{
    return platform::FormatSicher(Format, {Wert});
}

} // namespace drawing_pick_detail

std::string BohrMarkenText(const std::string& Text159, const drawing::TIntDxfEntity& Kreis)
{
    using drawing_pick_detail::mitStellen;
    return Text159 + mitStellen("%6.2f", Kreis.P1.X) + " mm  Y= " + mitStellen("%6.2f", Kreis.P1.Y) + " mm  \xF8= " +
           mitStellen("%5.2f", Kreis.P2.X * 2) + ")";
}

std::string StreckenMarkenText(const std::string& Text163, const drawing::TIntDxfEntity& Linie)
{
    using drawing_pick_detail::mitStellen;
    return Text163 + mitStellen("%3.2f", Linie.P1.X) + " Y1=" + mitStellen("%3.2f", Linie.P1.Y) + "  X2=" +
           mitStellen("%3.2f", Linie.P2.X) + " Y2=" + mitStellen("%3.2f", Linie.P2.Y) + " mm)";
}

TZeichnungsWahl WaehleZeichnungsElement(const drawing::TDxf& Z, Extended X, Extended Y, const TMarkenTexte& Texte)
{
    namespace art = drawing::entity_art;
    using drawing_pick_detail::mitStellen;
    TZeichnungsWahl wahl;
    Extended kleinsterRadius = 999999999;
    for (std::size_t i = 0; i < Z.Elemente.size(); ++i) {
        const drawing::TIntDxfEntity& e = *Z.Elemente[i];
        if (e.Art == art::Kreis || e.Art == art::Bogen) {
            const Extended r = e.P2.X;
            if (r < kleinsterRadius && std::fabs(X - e.P1.X) <= r && std::fabs(Y - e.P1.Y) <= r) {
                kleinsterRadius = r;
                wahl = {static_cast<std::ptrdiff_t>(i), BohrMarkenText(Texte.Punkt, e)};
            }
        } else if (e.Art == art::Punkt) {
            if (std::fabs(X - e.P1.X) <= 1 && std::fabs(Y - e.P1.Y) <= 1) {
                wahl = {static_cast<std::ptrdiff_t>(i),
                        Texte.Punkt + mitStellen("%6.2f", e.P1.X) + " mm  Y= " + mitStellen("%6.2f", e.P1.Y) + " mm)"};
                break;
            }
        } else if (e.Art == art::Linie) {
            const Extended d = drawing::AbstandPunktGerade(e.P1.X, e.P1.Y, e.P2.X, e.P2.Y, X, Y);
            if (std::isfinite(d) && std::fabs(d) <= 1 &&
                drawing::LotFusspunktInStrecke(e.P1.X, e.P1.Y, e.P2.X, e.P2.Y, X, Y)) {
                wahl = {static_cast<std::ptrdiff_t>(i), StreckenMarkenText(Texte.Strecke, e)};
                break;
            }
        }
    }
    return wahl;
}

void SetzeMarkierung(drawing::TDxf& Z, std::ptrdiff_t Index)
{
    // Red in the drawing's colour numbers; a copy that keeps this Marke value keeps it.
    constexpr std::int32_t rot = 255;
    constexpr std::int32_t markeFest = -99998765;
    Z.Markierungen.clear();
    if (Index < 0 || static_cast<std::size_t>(Index) >= Z.Elemente.size())
        return;
    auto kopie = std::make_unique<drawing::TIntDxfEntity>(*Z.Elemente[static_cast<std::size_t>(Index)]);
    kopie->Kennung = kopie->AnzeigeFarbe;
    kopie->AnzeigeFarbe = rot;
    if (kopie->Marke != markeFest)
        kopie->Marke = 0;
    Z.Markierungen.push_back(std::move(kopie));
}

} // namespace veltocam::drill
