#include "toolpath/element_points.h"

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

namespace veltocam::toolpath::detail {

using namespace drawing;

TPunkt2 StartPunkt(const TIntDxfEntity& E)
{
    TPunkt2 p;
    EntityStartPunkt(E, p.X, p.Y);
    return p;
}

TPunkt2 EndPunkt(const TIntDxfEntity& E)
{
    TPunkt2 p;
    EntityEndPunkt(E, p.X, p.Y);
    return p;
}

TPunkt2 MittelPunkt(const TIntDxfEntity& E)
{
    TPunkt2 p;
    EntityMittelPunkt(E, p.X, p.Y);
    return p;
}

Extended WinkelStart(const TIntDxfEntity& E)
{
    Extended w = 0;
    EntityWinkelStart(E, w);
    return w;
}

Extended WinkelEnde(const TIntDxfEntity& E)
{
    Extended w = 0;
    EntityWinkelEnde(E, w);
    return w;
}

Extended Distanz(const TPunkt2& A, const TPunkt2& B)
{
    return Abstand(A.X, A.Y, B.X, B.Y);
}

bool Gleich(const TPunkt2& A, const TPunkt2& B, Extended Toleranz)
{
    return PunktGleich(A.X, A.Y, B.X, B.Y, Toleranz);
}

TPunkt2 Polar(const TPunkt2& C, Extended Winkel, Extended Laenge)
{
    TPunkt2 p;
    PolarPunkt(Winkel, Laenge, C.X, C.Y, p.X, p.Y);
    return p;
}

Extended Richtung(const TPunkt2& Nach, const TPunkt2& Von)
{
    return RichtungsWinkel(Nach.X, Nach.Y, Von.X, Von.Y);
}

TPunkt2 Mitte(const TIntDxfEntity& E)
{
    return {E.P1.X, E.P1.Y};
}

bool IstBogenOderKreis(const TIntDxfEntity& E)
{
    return E.Art == entity_art::Kreis || E.Art == entity_art::Bogen;
}

} // namespace veltocam::toolpath::detail
