#include "print/canvas/picture_view_model.h"

#include <utility>

namespace veltocam::print {

void TBildAnsichtModell::SetzeBild(std::shared_ptr<drawing::TDxf> B, int Breite, int Hoehe)
{
    Bild = std::move(B);
    EigenBreite = BildBreite = Breite;
    EigenHoehe = BildHoehe = Hoehe;
    Winkel = 0;
}

void TBildAnsichtModell::Drehe(bool Links)
{
    Winkel = DreheWinkel(Winkel, Links);
    std::swap(BildBreite, BildHoehe);
}

double TBildAnsichtModell::AktZoom() const
{
    return ZoomNachBreite(Flaeche.Breite, BildBreite);
}

void TBildAnsichtModell::GroesseBeiZoom(double Zoom)
{
    FlaecheBeiZoom(Zoom, BildBreite, BildHoehe, Flaeche.Breite, Flaeche.Hoehe);
}

} // namespace veltocam::print
