#include "contour/editing/object_tools_geometry.h"

#include "drawing/geometry_points.h"

namespace veltocam::contour {

using namespace drawing;

CNCEntityType EckBogenTyp(CNCEntityType LinienTyp, bool Uhrzeiger) noexcept
{
    const CNCEntityType basis = Uhrzeiger ? cnc_entity_type::BogenG2G40 : cnc_entity_type::BogenG3G40;
    switch (LinienTyp) {
    case cnc_entity_type::LinieG41:
        return basis + 1;
    case cnc_entity_type::LinieG42:
        return basis + 2;
    default:
        return basis;
    }
}

std::unique_ptr<TIntDxfEntity> BogenAusLinie(const TIntDxfEntity& Linie, Extended MX, Extended MY,
                                             Extended R, Extended AX, Extended AY, Extended BX,
                                             Extended BY, bool Uhrzeiger)
{
    auto b = KopiereDxfEntity(Linie);
    b->Art = entity_art::Bogen;
    b->P1.X = MX;
    b->P1.Y = MY;
    const Extended wa = RichtungsWinkel(AX, AY, MX, MY);
    const Extended wb = RichtungsWinkel(BX, BY, MX, MY);
    b->P2.X = R;
    // The arc covers its angles counter-clockwise; a clockwise traversal starts at the end angle.
    b->P2.Y = Uhrzeiger ? wb : wa;
    b->P2.Z = Uhrzeiger ? wa : wb;
    b->Richtung = Uhrzeiger ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
    return b;
}

void VerschiebeEntityPolar(TIntDxfEntity& E, Extended Winkel, Extended Weg) noexcept
{
    if (Weg == 0)
        return;
    Extended dx = 0;
    Extended dy = 0;
    PolarPunkt(Winkel, Weg, 0, 0, dx, dy);
    switch (E.Art) {
    case entity_art::Linie:
    case entity_art::Punkt:
    case entity_art::Text:
        E.P1.X += dx;
        E.P1.Y += dy;
        if (E.Art != entity_art::Punkt) {
            E.P2.X += dx;
            E.P2.Y += dy;
        }
        break;
    case entity_art::Kreis:
    case entity_art::Bogen:
        E.P1.X += dx;
        E.P1.Y += dy;
        break;
    default:
        break;
    }
}

bool KnickVerrundbar(Extended Oeffnung) noexcept
{
    constexpr Extended grenze = 1e-6L;
    return Oeffnung > grenze && Oeffnung < 180 - grenze;
}

Extended LinienLaenge(const TIntDxfEntity& E) noexcept
{
    return Abstand(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y);
}

} // namespace veltocam::contour
