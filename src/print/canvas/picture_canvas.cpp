#include "print/canvas/picture_canvas.h"

#include "drawing/zoom_steps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace veltocam::print {

int RundeGerade(double Wert)
{
    return static_cast<int>(std::nearbyint(Wert)); // the default rounding mode: halves to even
}

TBildRechteck EinpassenInClient(int BildBreite, int BildHoehe, int ClientBreite, int ClientHoehe)
{
    TBildRechteck r;
    if (BildBreite <= 0 || BildHoehe <= 0 || ClientBreite <= 0 || ClientHoehe <= 0)
        return r;
    const double q = static_cast<double>(BildBreite) / BildHoehe;
    double w = 0;
    double h = 0;
    if (BildBreite < BildHoehe) {
        h = ClientHoehe;
        while (h > 1 && h * q > ClientBreite)
            h -= 1;
        w = h * q;
    } else {
        w = ClientBreite;
        while (w > 1 && w / q > ClientHoehe)
            w -= 1;
        h = w / q;
    }
    r.Breite = RundeGerade(w);
    r.Hoehe = RundeGerade(h);
    r.Links = (ClientBreite - r.Breite) / 2;
    r.Oben = (ClientHoehe - r.Hoehe) / 2;
    return r;
}

TStreckGroesse StreckBildGroesse(int FlaecheBreite, int FlaecheHoehe, int Winkel)
{
    TStreckGroesse s{FlaecheBreite, FlaecheHoehe, false, FlaecheBreite, FlaecheHoehe};
    int w = FlaecheBreite;
    int h = FlaecheHoehe;
    if ((w / 1000.0) * (h / 1000.0) > 36) {
        float r = h != 0 ? std::fabs(static_cast<float>(w) / static_cast<float>(h)) : 0.0f;
        if (r == 0)
            r = 1;
        if (w > h) {
            if (w >= 100001) {
                s.FlaecheBreite = 100000;
                s.FlaecheHoehe = RundeGerade(100000 / static_cast<double>(r));
                s.FlaecheGekuerzt = true;
            }
            w = 6000;
            h = RundeGerade(6000 / static_cast<double>(r));
        } else {
            if (h >= 100001) {
                s.FlaecheHoehe = 100000;
                s.FlaecheBreite = RundeGerade(static_cast<double>(r) * 100000);
                s.FlaecheGekuerzt = true;
            }
            w = RundeGerade(static_cast<double>(r) * 6000);
            h = 6000;
        }
    }
    const bool quer = Winkel == 90 || Winkel == 270;
    s.BildBreite = quer ? h : w;
    s.BildHoehe = quer ? w : h;
    return s;
}

double ZoomSchrittRein(double z)
{
    return drawing::ZoomStufe(z, drawing::zoomstufen::BildRein);
}

double ZoomSchrittRaus(double z)
{
    return drawing::ZoomStufe(z, drawing::zoomstufen::BildRaus);
}

double ZoomNachBreite(int FlaechenBreite, int BildBreite)
{
    if (BildBreite <= 0)
        return 0;
    return FlaechenBreite / (BildBreite / 100.0);
}

std::string ZoomText(double Zoom)
{
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, Zoom);
    return std::string(puffer, r.ptr);
}

void FlaecheBeiZoom(double Zoom, int BildBreite, int BildHoehe, int& Breite, int& Hoehe)
{
    Breite = RundeGerade(Zoom * BildBreite / 100.0);
    Hoehe = RundeGerade(Zoom * BildHoehe / 100.0);
}

double ZoomNachAuswahl(int FlaechenBreite, int BildBreite, int AuswahlBreite, int ClientBreite)
{
    const double a = ZoomNachBreite(FlaechenBreite, BildBreite);
    if (a <= 0 || AuswahlBreite <= 0)
        return 0;
    const double p = AuswahlBreite / a * 100;
    return ClientBreite / (p / 100);
}

int DreheWinkel(int Winkel, bool Links)
{
    const int w = ((Winkel % 360) + 360) % 360;
    return Links ? (w + 270) % 360 : (w + 90) % 360;
}

TBildRechteck SichtbarerTeil(const TBildRechteck& F, int ClientBreite, int ClientHoehe)
{
    TBildRechteck r;
    r.Links = F.Links < 0 ? -F.Links : 0;
    r.Oben = F.Oben < 0 ? -F.Oben : 0;
    r.Breite = std::max(0, std::min(F.Breite - r.Links, ClientBreite - std::max(F.Links, 0)));
    r.Hoehe = std::max(0, std::min(F.Hoehe - r.Oben, ClientHoehe - std::max(F.Oben, 0)));
    return r;
}

int ClientBreiteMax(int BoxBreite, int BoxHoehe, int FlaechenHoehe)
{
    return BoxHoehe - 4 >= FlaechenHoehe ? BoxBreite - 4 : BoxBreite - 16 - 4;
}

int ClientHoeheMax(int BoxBreite, int BoxHoehe, int FlaechenBreite)
{
    return FlaechenBreite > BoxBreite - 4 ? BoxHoehe - 16 - 4 : BoxHoehe - 4;
}

TZiehArt ZiehArtBei(int X, int Y)
{
    int art = 0;
    if (X < 10)
        art += ZiehLinks;
    if (Y < 10)
        art += ZiehOben;
    return static_cast<TZiehArt>(art);
}

void VerschiebeAchse(int& Anfang, int& Griff, int Zeiger, int Groesse, int ClientMax)
{
    int neu = Anfang + Zeiger - Griff;
    const int grenze = ClientMax - Groesse;
    if (neu > grenze)
        neu = grenze;
    if (neu < 0)
        neu = 0;
    if (neu != Anfang + Zeiger - Griff)
        Griff = Zeiger - (neu - Anfang); // the grabbed point stays under the pointer at the stop
    Anfang = neu;
}

namespace {

// Left-edge step; the top-edge step is the same with the axes exchanged.
void kantenSchritt(int& Anfang, int& Groesse, int& QuerAnfang, int& QuerGroesse, int Zeiger, int& Griff,
                   double q, bool ScrollHier, bool ScrollQuer)
{
    const int quer0 = QuerGroesse;
    if (!ScrollHier)
        Anfang = std::max(0, Anfang + Zeiger - Griff);
    Groesse += Griff - Zeiger;
    QuerGroesse = RundeGerade(Groesse / q);
    if (!ScrollQuer)
        QuerAnfang = std::max(0, QuerAnfang + (quer0 - QuerGroesse) / 2);
    if (ScrollHier)
        Griff = Zeiger;
    if (Groesse < 0)
        Groesse = 2;
    if (QuerGroesse < 0)
        QuerGroesse = 2;
}

} // namespace

void ZieheKante(TBildRechteck& F, TZiehArt Art, int ZeigerX, int ZeigerY, int& GriffX, int& GriffY, double Verhaeltnis,
                bool HorizontalScroll, bool VertikalScroll)
{
    double q = std::fabs(Verhaeltnis);
    if (q == 0 || !std::isfinite(q))
        q = 1;
    if (Art == ZiehEcke)
        Art = (GriffY - ZeigerY < GriffX - ZeigerX) ? ZiehLinks : ZiehOben;
    if (Art == ZiehLinks)
        kantenSchritt(F.Links, F.Breite, F.Oben, F.Hoehe, ZeigerX, GriffX, q, HorizontalScroll, VertikalScroll);
    else if (Art == ZiehOben)
        kantenSchritt(F.Oben, F.Hoehe, F.Links, F.Breite, ZeigerY, GriffY, 1 / q, VertikalScroll, HorizontalScroll);
}

namespace {

// The unturned picture's share (0..1) of a point of the shown surface.
void ungedreht(int Winkel, double u, double v, double& x, double& y)
{
    switch (Winkel) {
    case 90: // turned clockwise: the picture's left edge is shown at the top
        x = v;
        y = 1 - u;
        break;
    case 180:
        x = 1 - u;
        y = 1 - v;
        break;
    case 270:
        x = 1 - v;
        y = u;
        break;
    default:
        x = u;
        y = v;
    }
}

} // namespace

TMmPunkt MmPosition(const TMmAbbildung& A, int FlaechenBreite, int FlaechenHoehe, int Winkel, double X, double Y)
{
    TMmPunkt p{A.MinX, A.MaxY};
    if (FlaechenBreite <= 0 || FlaechenHoehe <= 0 || A.PixelProMm <= 0)
        return p;
    double x = 0;
    double y = 0;
    ungedreht(Winkel, X / FlaechenBreite, Y / FlaechenHoehe, x, y);
    p.X = A.MinX + (x * A.EigenBreite - A.Rand) / A.PixelProMm;
    p.Y = A.MaxY - (y * A.EigenHoehe - A.Rand) / A.PixelProMm;
    return p;
}

long double MmLaenge(const TMmAbbildung& A, int FlaechenBreite, int Winkel, double Pixel)
{
    const bool quer = Winkel == 90 || Winkel == 270;
    const int gezeigt = quer ? A.EigenHoehe : A.EigenBreite;
    if (FlaechenBreite <= 0 || A.PixelProMm <= 0)
        return 0;
    return Pixel * (static_cast<long double>(gezeigt) / FlaechenBreite) / A.PixelProMm;
}

} // namespace veltocam::print
