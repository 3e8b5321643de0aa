#include "contour/document/corner_walk.h"

#include "contour/editing/object_tools_corner.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

namespace veltocam::contour {

std::optional<TEckenStelle> NaechsteEcke(drawing::TEntityListe& Liste, std::size_t Ab, std::uint8_t Befehlstyp)
{
    for (std::size_t i = Ab; i < Liste.size(); ++i) {
        drawing::TIntDxfEntity* e1 = Liste[i].get();
        drawing::TIntDxfEntity* e2 = Liste[(i + 1) % Liste.size()].get();
        if (e1 == e2 || e1->Art != drawing::entity_art::Linie || e2->Art != drawing::entity_art::Linie)
            continue;
        drawing::Extended ex = 0, ey = 0, sx = 0, sy = 0;
        drawing::EntityEndPunkt(*e1, ex, ey);
        drawing::EntityStartPunkt(*e2, sx, sy);
        if (!drawing::PunktGleich(ex, ey, sx, sy, 0.1L))
            continue;
        const TEckenBearbeitung ecke(TEcke{&Liste, e1, e2, static_cast<int>(i) + 1, false, Befehlstyp});
        const drawing::Extended winkel = ecke.EckWinkel();
        if (winkel >= 179 && winkel <= 181)
            continue;
        return TEckenStelle{i, e1, e2, ex, ey, winkel};
    }
    return std::nullopt;
}

std::optional<std::size_t> NachEcke(const TEckenStelle& Ecke, TEckenAntwort Antwort)
{
    switch (Antwort) {
    case TEckenAntwort::Angenommen: return Ecke.Index + 2;
    case TEckenAntwort::Uebergangen: return Ecke.Index + 1;
    case TEckenAntwort::Beendet: break;
    }
    return std::nullopt;
}

} // namespace veltocam::contour
