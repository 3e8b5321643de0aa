#include "drill/picture_view.h"

#include <cmath>
#include <cstdio>

#include "drawing/view_zoom.h"
#include "drawing/zoom_steps.h"

namespace veltocam::drill {

namespace picture_view_detail {

std::string festText(const char* Format, Extended Wert)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, Format, static_cast<double>(Wert));
    return puffer;
}

} // namespace picture_view_detail

Extended BohrZoomSchrittRein(Extended Zoom)
{
    return drawing::ZoomStufe(Zoom, drawing::zoomstufen::BohrRein);
}

Extended BohrZoomSchrittRaus(Extended Zoom)
{
    return drawing::ZoomStufe(Zoom, drawing::zoomstufen::BohrRaus);
}

Extended BohrZoomMitSchritten(Extended Zoom, bool Rein, int& Schritte)
{
    do {
        Zoom = Rein ? BohrZoomSchrittRein(Zoom) : BohrZoomSchrittRaus(Zoom);
        if (Rein && Schritte > 0)
            --Schritte;
        else if (!Rein && Schritte < 0)
            ++Schritte;
    } while (Rein ? Schritte > 0 : Schritte < 0);
    return Zoom;
}

void BohrZoomSetzen(drawing::TDxf& Z, Extended Zoom, bool MausInnen, Extended MausX, Extended MausY)
{
    if (MausInnen)
        drawing::ZentrumUmPunkt(Z.AnsichtMitteX, Z.AnsichtMitteY, MausX, MausY, Z.GetZoom(), Zoom);
    Z.SetZoom(Zoom);
}

void BohrOptiZoomSetzen(drawing::TDxf& Z, int Breite, int Hoehe, Extended MmProPixel)
{
    const auto& r = Z.AnsichtsRahmen;
    Z.AnsichtMitteX = r.Links + r.Breite / 2;
    Z.AnsichtMitteY = r.Unten + r.Hoehe / 2;
    Z.SetZoom(drawing::FensterZoom(Breite, Hoehe, std::fabs(r.Breite), std::fabs(r.Hoehe), Z.Rand, MmProPixel));
}

bool BohrZoomFenster(drawing::TDxf& Z, int PaneBreite)
{
    const auto& a = Z.Auswahlrahmen;
    const auto neu = drawing::RahmenZoom(Z.GetZoom(), Z.PixelZuMm(PaneBreite), a.X1, a.X2);
    if (!neu)
        return false;
    Z.AnsichtMitteX = (a.X1 + a.X2) / 2;
    Z.AnsichtMitteY = (a.Y1 + a.Y2) / 2;
    Z.SetZoom(*neu);
    return true;
}

std::string BohrZoomText(const std::string& Text, Extended Zoom)
{
    return Text + picture_view_detail::festText("%3.2f", Zoom) + " %";
}

std::string BohrPositionsText(Extended X, Extended Y, const std::string& Marke)
{
    using picture_view_detail::festText;
    return "X= " + festText("%7.2f", X) + " mm  Y= " + festText("%7.2f", Y) + " mm" + Marke;
}

TBildTaste RadZuBildTaste(bool Runter, bool Shift, bool Ctrl, bool Alt)
{
    if (Ctrl)
        return Runter ? TBildTaste::ZoomRaus : TBildTaste::ZoomRein;
    if (Alt)
        return Runter ? TBildTaste::Ende : TBildTaste::Pos1;
    if (Shift)
        return Runter ? TBildTaste::Rechts : TBildTaste::Links;
    return Runter ? TBildTaste::Runter : TBildTaste::Hoch;
}

void BildTasteAnwenden(drawing::TDxf& Z, TBildTaste Taste, int Breite, int Hoehe)
{
    const Extended zehntelH = Z.PixelZuMm(Hoehe / 10.0L);
    const Extended zehntelB = Z.PixelZuMm(Breite / 10.0L);
    const Extended halbH = Z.PixelZuMm(Hoehe / 2.0L);
    const Extended halbB = Z.PixelZuMm(Breite / 2.0L);
    const auto& r = Z.AnsichtsRahmen;
    switch (Taste) {
    case TBildTaste::BildHoch: Z.VerschiebePunktGedreht(Z.AnsichtMitteX, Z.AnsichtMitteY, 0, Z.PixelZuMm(Hoehe - 10)); break;
    case TBildTaste::BildRunter: Z.VerschiebePunktGedreht(Z.AnsichtMitteX, Z.AnsichtMitteY, 0, -Z.PixelZuMm(Hoehe - 10)); break;
    case TBildTaste::Hoch: Z.VerschiebePunktGedreht(Z.AnsichtMitteX, Z.AnsichtMitteY, 0, zehntelH); break;
    case TBildTaste::Runter: Z.VerschiebePunktGedreht(Z.AnsichtMitteX, Z.AnsichtMitteY, 0, -zehntelH); break;
    case TBildTaste::Links: Z.VerschiebePunktGedreht(Z.AnsichtMitteX, Z.AnsichtMitteY, -zehntelB, 0); break;
    case TBildTaste::Rechts: Z.VerschiebePunktGedreht(Z.AnsichtMitteX, Z.AnsichtMitteY, zehntelB, 0); break;
    case TBildTaste::Pos1:
        Z.AnsichtMitteX = r.Links + halbB;
        Z.AnsichtMitteY = r.Oben - halbH;
        break;
    case TBildTaste::Ende:
        Z.AnsichtMitteX = r.Rechts - halbB;
        Z.AnsichtMitteY = r.Unten + halbH;
        break;
    default: return;
    }
    Z.BerechneAnsichtsRahmen(false);
}

} // namespace veltocam::drill
