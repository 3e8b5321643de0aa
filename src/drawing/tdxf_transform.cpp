// Extents and transforms of the whole drawing.

#include "drawing/extents.h"
#include "drawing/geometry_points.h"
#include "drawing/tdxf.h"

namespace veltocam::drawing {

void TDxf::BerechneGrenzen(std::int32_t RandWert, bool MitHilfselementen, bool MitWerkzeugbreite)
{
    Rand = RandWert;
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!BerechneZeichnungsGrenzen(&Elemente, MitHilfselementen, MitWerkzeugbreite, minX, minY, maxX, maxY))
        return;
    GrenzeMax.X = maxX;
    GrenzeMax.Y = maxY;
    GrenzeMin.X = minX;
    GrenzeMin.Y = minY;
    GrenzeMaxOriginal = GrenzeMax;
    GrenzeMinOriginal = GrenzeMin;
    BerechneAnsichtsRahmen(false);
}

namespace tdxf_transform_detail {

template <class F>
void FuerAlleListen(TDxf& Z, F Aktion)
{
    Aktion(&Z.Elemente);
    for (auto& b : Z.Bloecke)
        if (b->Elemente)
            Aktion(b->Elemente.get());
    Aktion(&Z.Zusatzliste);
    Aktion(&Z.Markenliste);
    Aktion(&Z.Zusatzelemente);
}

} // namespace tdxf_transform_detail

void TDxf::DreheZeichnung(bool Negativ, Extended Winkel)
{
    const Extended w = Negativ ? WinkelDifferenz(360, Winkel) : Winkel;
    tdxf_transform_detail::FuerAlleListen(*this, [&](TEntityListe* L) { DreheEntityListe(L, Nullpunkt.X, Nullpunkt.Y, w); });
    ElementeGeaendert();
}

void TDxf::DehneZeichnung(Extended ProzentX, Extended ProzentY, Extended ProzentZ)
{
    const TPunkt3D f{1 + ProzentX / 100, 1 + ProzentY / 100, 1 + ProzentZ / 100};
    tdxf_transform_detail::FuerAlleListen(*this, [&](TEntityListe* L) { DehneEntityListe(L, f, false, false); });
    ElementeGeaendert();
}

void TDxf::SpiegeleZeichnung(const TPunkt3D& Punkt, bool InX)
{
    tdxf_transform_detail::FuerAlleListen(*this, [&](TEntityListe* L) { SpiegeleEntityListe(L, Punkt, InX); });
    ElementeGeaendert();
}

} // namespace veltocam::drawing
