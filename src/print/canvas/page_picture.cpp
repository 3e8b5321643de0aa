#include "print/canvas/page_picture.h"

#include <cmath>

namespace veltocam::print {

TDruckAusschnitt DruckAusschnitt(const TSeite& S, const TMmBox& D, int Winkel)
{
    TDruckAusschnitt a;
    TMmBox& P = a.Druck;
    P = D;
    const double prozentB = D.Breite / 100;
    const double prozentH = D.Hoehe / 100;
    if (D.Links < S.LeftMargin) {
        P.Links = S.LeftMargin;
        P.Breite -= P.Links - D.Links;
        if (Winkel == 0 || Winkel == 270)
            a.SchnittLinks = (P.Links - D.Links) / prozentB;
    }
    if (D.Oben < S.TopMargin) {
        P.Oben = S.TopMargin;
        P.Hoehe -= P.Oben - D.Oben;
        if (Winkel == 0 || Winkel == 90)
            a.SchnittOben = (P.Oben - D.Oben) / prozentH;
    }
    if (S.Width - S.RightMargin < P.Links + P.Breite)
        P.Breite = S.Width - S.RightMargin - P.Links;
    if (P.Breite != D.Breite)
        a.SichtBreite = P.Breite / prozentB;
    if (S.Length - S.BottomMargin < P.Oben + P.Hoehe)
        P.Hoehe = S.Length - S.BottomMargin - P.Oben;
    if (P.Hoehe != D.Hoehe)
        a.SichtHoehe = P.Hoehe / prozentH;
    // Upside down or lying on its left: the page's top cut is the picture's bottom.
    if (Winkel == 180 || Winkel == 270) {
        if (D.Oben >= S.TopMargin)
            a.SchnittOben = 100 - a.SichtHoehe;
        else if (D.Oben + D.Hoehe > S.Length - S.BottomMargin)
            a.SchnittOben = 100 - (a.SichtHoehe + (P.Oben - D.Oben) / prozentH);
    }
    if (Winkel == 90 || Winkel == 180) {
        if (D.Links >= S.LeftMargin)
            a.SchnittLinks = 100 - a.SichtBreite;
        else if (D.Links + D.Breite > S.Width - S.RightMargin)
            a.SchnittLinks = 100 - (a.SichtBreite + (P.Links - D.Links) / prozentB);
    }
    if (a.SchnittLinks + a.SichtBreite > 100)
        a.SichtBreite = 100 - a.SchnittLinks;
    if (a.SchnittOben + a.SichtHoehe > 100)
        a.SichtHoehe = 100 - a.SchnittOben;
    return a;
}

bool DruckBildGroesse(TDruckBildGroesse& G, const TMmBox& P, const TMmBox& D, int BildBreite, int BildHoehe,
                      int Qualitaet, bool Bildschirmvorschau, bool DirektAufDrucker, double BildschirmDpi,
                      double PixelProMMX, double PixelProMMY)
{
    if (!(D.Breite > 0) || !(D.Hoehe > 0))
        return false;
    if (Qualitaet < QualiAutomatisch || Qualitaet > QualiDrucker)
        Qualitaet = QualiAutomatisch;
    if (Qualitaet == QualiAutomatisch)
        Qualitaet = DirektAufDrucker ? QualiOriginal : QualiBildschirm;
    if (Bildschirmvorschau)
        Qualitaet = QualiBildschirm;

    TDruckBildGroesse n;
    if (Qualitaet == QualiOriginal) {
        n.DruckBildBreite = RundeGerade(BildBreite * (1 - (D.Breite - P.Breite) / D.Breite));
        n.DruckBildHoehe = RundeGerade(BildHoehe * (1 - (D.Hoehe - P.Hoehe) / D.Hoehe));
        n.DokBildBreite = BildBreite;
        n.DokBildHoehe = BildHoehe;
    } else {
        const double sx = Qualitaet == QualiDrucker ? PixelProMMX : BildschirmDpi / 25.4;
        const double sy = Qualitaet == QualiDrucker ? PixelProMMY : BildschirmDpi / 25.4;
        n.DruckBildBreite = RundeGerade(P.Breite * sx);
        n.DruckBildHoehe = RundeGerade(P.Hoehe * sy);
        n.DokBildBreite = RundeGerade(D.Breite * sx);
        n.DokBildHoehe = RundeGerade(D.Hoehe * sy);
    }
    // The same limit as the work bitmap of the picture surface: 6000 pixels on the long side
    // above 36 million pixels.
    const TStreckGroesse druck = StreckBildGroesse(n.DruckBildBreite, n.DruckBildHoehe, 0);
    const TStreckGroesse dok = StreckBildGroesse(n.DokBildBreite, n.DokBildHoehe, 0);
    n.DruckBildBreite = druck.BildBreite;
    n.DruckBildHoehe = druck.BildHoehe;
    n.DokBildBreite = dok.BildBreite;
    n.DokBildHoehe = dok.BildHoehe;
    G = n;
    return true;
}

namespace seitenbild {

// The fitted size and the centring offsets of a background picture in a target.
struct TEinpassung {
    int w = 0;
    int h = 0;
    int u = 0;
    int v = 0;
};

TEinpassung einpassen(int BildBreite, int BildHoehe, int Breite, int Hoehe)
{
    double a = std::fabs(static_cast<double>(BildBreite) / BildHoehe);
    if (!std::isfinite(a) || a == 0)
        a = 1;
    const double e = std::fabs(static_cast<double>(Breite) / Hoehe);
    TEinpassung p;
    if (a >= e) {
        p.w = Breite;
        p.h = RundeGerade(Breite / a);
    } else {
        p.h = Hoehe;
        p.w = RundeGerade(Hoehe * a);
    }
    p.u = RundeGerade((Breite - p.w) / 2.0);
    p.v = RundeGerade((Hoehe - p.h) / 2.0);
    return p;
}

} // namespace seitenbild

TBildRechteck HintergrundImDruck(int BildBreite, int BildHoehe, int Breite, int Hoehe, int Winkel)
{
    const seitenbild::TEinpassung p = seitenbild::einpassen(BildBreite, BildHoehe, Breite, Hoehe);
    if (Winkel == 90 || Winkel == 270)
        return {p.v, p.u, p.h, p.w};
    return {p.u, p.v, p.w, p.h};
}

TBildRechteck HintergrundInVorschau(int BildBreite, int BildHoehe, int X0, int Y0, int Breite, int Hoehe,
                                    int FlaecheBreite, int FlaecheHoehe, int Winkel)
{
    const seitenbild::TEinpassung p = seitenbild::einpassen(BildBreite, BildHoehe, Breite, Hoehe);
    switch (Winkel) {
    case 90: return {Y0 + p.v, FlaecheBreite - p.w - p.u - X0, p.h, p.w};
    case 180: return {FlaecheBreite - p.w - X0 - p.u, FlaecheHoehe - p.h - Y0 - p.v, p.w, p.h};
    case 270: return {FlaecheHoehe - p.h - Y0 - p.v, X0 + p.u, p.h, p.w};
    default: return {X0 + p.u, Y0 + p.v, p.w, p.h};
    }
}

} // namespace veltocam::print
