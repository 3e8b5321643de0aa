/*
 * Turns pointer positions into grips on the page or the picture surface and carries out the drags
 * of that surface. GriffAufSeite and GriffAufFlaeche return a grip number with its cursor;
 * ZieheFlaeche resizes by such a number, and NachFlaechenZiehen then drops alignments according to
 * it. VerschiebeFlaeche moves the surface without resizing it, and ZoomAufAuswahl scales and
 * places it so that a selection fills the window's width.
 */
#include "print/canvas/page_mouse.h"

#include <cmath>

namespace veltocam::print {

namespace seitenmaus {

// The right and bottom borders are exclusive, so an empty rectangle contains no point.
bool liegtIn(int X, int Y, const TBildRechteck& R)
{
    return X >= R.Links && X < R.Links + R.Breite && Y >= R.Oben && Y < R.Oben + R.Hoehe;
}

TSeitenCursor cursorFuer(int ZiehArt)
{
    switch (ZiehArt) {
    case 1:
    case 2: return TSeitenCursor::SizeWE;
    case 3:
    case 4: return TSeitenCursor::SizeNS;
    case 5:
    case 6: return TSeitenCursor::SizeNWSE;
    case 7:
    case 8: return TSeitenCursor::SizeNESW;
    case 9: return TSeitenCursor::Drag;
    case 10: return TSeitenCursor::HandPoint;
    default: return TSeitenCursor::Standard;
    }
}

// The surface's start and size along one axis after a move by d, stopping when only its edge
// touches the report; at a stop the grip follows the pointer.
void verschiebe(int& Anfang, int Groesse, int& Griff, int Zeiger, int Grenze)
{
    // A positive d moves towards 0: Anfang 10, Griff 50 and Zeiger 20 give -20. In the normal case
    // Griff stays, which fits pointer positions measured from the surface, whose origin moves
    // along.
    const int d = Griff - Zeiger;
    if (Anfang + Groesse - d < 0) {
        Anfang = -Groesse;
        Griff = Zeiger;
    } else if (Anfang - d > Grenze) {
        Anfang = Grenze;
        Griff = Zeiger;
    } else {
        Anfang -= d;
    }
}

int hoeheAus(int Breite, double Ratio) { return RundeGerade(Breite / Ratio); }
int breiteAus(int Hoehe, double Ratio) { return RundeGerade(Hoehe * Ratio); }

} // namespace seitenmaus

TGriff GriffAufSeite(int X, int Y, const TBildRechteck& R, const TBildRechteck& B, bool KopfSichtbar,
                     const TBildRechteck& Kopf)
{
    // B is given relative to R, while X, Y and Kopf share R's coordinates. The zones lie outside
    // the printable area: with rechts at 200, zoneR covers 200 to 209.
    const int links = R.Links + B.Links;
    const int oben = R.Oben + B.Oben;
    const int rechts = links + B.Breite;
    const int unten = oben + B.Hoehe;
    const bool zoneR = rechts <= X && X < rechts + 10;
    const bool zoneL = links - 10 < X && X <= links;
    const bool zoneU = unten <= Y && Y < unten + 10;
    const bool zoneO = oben - 10 < Y && Y <= oben;
    const bool yInnen = oben + 2 < Y && Y < unten - 2;
    const bool xInnen = links + 2 < X && X < rechts - 2;

    // Later matches overwrite earlier ones, so the order is the priority: page, edges, corners,
    // and the header line above everything.
    int art = 0;
    if (seitenmaus::liegtIn(X, Y, R))
        art = 9;
    if (zoneR && yInnen)
        art = 1;
    if (zoneL && yInnen)
        art = 2;
    if (zoneU && xInnen)
        art = 3;
    if (zoneO && xInnen)
        art = 4;
    if (zoneR && zoneU)
        art = 5;
    if (zoneL && zoneO)
        art = 6;
    if (zoneR && zoneO)
        art = 7;
    if (zoneL && zoneU)
        art = 8;
    if (KopfSichtbar && seitenmaus::liegtIn(X, Y, Kopf))
        art = 10;
    return {art, seitenmaus::cursorFuer(art)};
}

TGriff GriffAufFlaeche(int X, int Y, int Breite, int Hoehe, bool Bild, bool ZoomRechteckTaste)
{
    if (Breite > 32767 || Hoehe > 32767)
        return {};
    if (Bild && ZoomRechteckTaste)
        return {0, TSeitenCursor::Drag};
    // Here the zones lie inside the surface, 10 pixels deep at most. At Breite 100, r covers 91 to
    // 99 and l covers 0 to 9. On a very narrow surface both can hold, and the later test wins.
    const bool r = X > Breite - 10;
    const bool l = X < 10;
    const bool u = Y > Hoehe - 10;
    const bool o = Y < 10;
    int art = 0;
    if (r)
        art = 1;
    if (l)
        art = 2;
    if (u)
        art = 3;
    if (o)
        art = 4;
    if (r && u)
        art = 5;
    if (l && o)
        art = 6;
    if (r && o)
        art = 7;
    if (l && u)
        art = 8;
    if (art == 0)
        return {0, TSeitenCursor::SizeAll};
    return {art, seitenmaus::cursorFuer(art)};
}

void VerschiebeFlaeche(TBildRechteck& F, int& MausX, int& MausY, int X, int Y, int ReportBreite, int ReportHoehe,
                       TAusrichtungen& A)
{
    // A flag left set would let WendeAusrichtungenAn pull the box back. ZoomOptimal may stay
    // because a move keeps the size.
    A.XZentriert = A.YZentriert = A.LBuendig = A.RBuendig = A.OBuendig = A.UBuendig = false;
    seitenmaus::verschiebe(F.Links, F.Breite, MausX, X, ReportBreite);
    seitenmaus::verschiebe(F.Oben, F.Hoehe, MausY, Y, ReportHoehe);
}

void ZieheFlaeche(TBildRechteck& F, const TBildRechteck& S, int ZiehArt, int X, int Y, int MausX, int MausY,
                  bool Seitenverhaeltnis, double Ratio)
{
    using seitenmaus::breiteAus;
    using seitenmaus::hoeheAus;
    // The single edges, as without the ratio.
    const auto rechts = [&] { F.Breite = X + S.Breite - MausX; };
    // Adds to F, while the right edge is computed from S. This fits pointer positions relative to
    // the surface: its origin follows the left edge, so only the newest movement counts, but it
    // rests while the right edge is dragged.
    const auto links = [&] {
        F.Breite += MausX - X;
        F.Links += X - MausX;
    };
    const auto unten = [&] { F.Hoehe = Y + S.Hoehe - MausY; };
    const auto oben = [&] {
        F.Hoehe += MausY - Y;
        F.Oben += Y - MausY;
    };
    if (!Seitenverhaeltnis) {
        switch (ZiehArt) {
        case 1: rechts(); break;
        case 2: links(); break;
        case 3: unten(); break;
        case 4: oben(); break;
        case 5: rechts(); unten(); break;
        case 6: links(); oben(); break;
        case 7: rechts(); oben(); break;
        case 8: links(); unten(); break;
        default: break;
        }
        return;
    }
    const int xStrich = X + S.Breite - MausX;
    const int yStrich = Y + S.Hoehe - MausY;
    switch (ZiehArt) {
    case 1:
    case 2:
        if (ZiehArt == 1)
            rechts();
        else
            links();
        F.Hoehe = hoeheAus(F.Breite, Ratio);
        // Keeps the middle of the starting rectangle: Oben 50 and Hoehe 100 growing to 140 give
        // 30.
        F.Oben = S.Oben + (S.Hoehe - F.Hoehe) / 2;
        break;
    case 3:
    case 4:
        if (ZiehArt == 3)
            unten();
        else
            oben();
        F.Breite = breiteAus(F.Hoehe, Ratio);
        F.Links = S.Links + (S.Breite - F.Breite) / 2;
        break;
    case 5:
        // The side with the larger growth in pixels leads, and a tie goes to the height. From 300
        // x 200 at ratio 1.5, xStrich 330 and yStrich 210 compare 10 with 30, giving 330 x 220.
        if (yStrich - F.Hoehe < xStrich - F.Breite) {
            F.Breite = xStrich;
            F.Hoehe = hoeheAus(F.Breite, Ratio);
        } else {
            F.Hoehe = yStrich;
            F.Breite = breiteAus(F.Hoehe, Ratio);
        }
        break;
    case 6:
        // Same choice by growth, but the bottom right corner is the fixed point, so the side that
        // follows has its start recomputed from S.
        if (MausY - Y < MausX - X) {
            links();
            F.Hoehe = hoeheAus(F.Breite, Ratio);
            F.Oben = S.Oben + S.Hoehe - F.Hoehe;
        } else {
            oben();
            F.Breite = breiteAus(F.Hoehe, Ratio);
            F.Links = S.Links + S.Breite - F.Breite;
        }
        break;
    case 7:
        if (MausY - Y < xStrich - F.Breite) {
            F.Breite = xStrich;
            F.Hoehe = hoeheAus(F.Breite, Ratio);
            F.Oben = S.Oben + S.Hoehe - F.Hoehe;
        } else {
            oben();
            F.Breite = breiteAus(F.Hoehe, Ratio);
        }
        break;
    case 8:
        if (yStrich - F.Hoehe < MausX - X) {
            links();
            F.Hoehe = hoeheAus(F.Breite, Ratio);
        } else {
            F.Hoehe = yStrich;
            F.Breite = breiteAus(F.Hoehe, Ratio);
            F.Links = S.Links + S.Breite - F.Breite;
        }
        break;
    default: break;
    }
}

bool NachFlaechenZiehen(TAusrichtungen& A, int ZiehArt)
{
    // Otherwise WendeAusrichtungenAn would set the zoom back to 100 and undo the drag. A corner
    // grip meets both conditions below and clears all six position flags.
    A.ZoomOptimal = false;
    const bool waagerecht = ZiehArt != 3 && ZiehArt != 4; // the width changed
    const bool senkrecht = ZiehArt != 1 && ZiehArt != 2;
    if (waagerecht)
        A.YZentriert = A.OBuendig = A.UBuendig = false;
    if (senkrecht)
        A.XZentriert = A.LBuendig = A.RBuendig = false;
    return ZiehArt == 3 || ZiehArt == 4 || ZiehArt == 7 || ZiehArt == 8;
}

bool ZoomAufAuswahl(TBildRechteck& F, const TBildRechteck& Auswahl, int BildBreite, int BildHoehe,
                    int ReportClientBreite, int ReportClientHoehe, TAusrichtungen& A)
{
    // s is the present zoom in percent, r the selection's width in picture pixels, z the new zoom.
    // A picture 1000 wide shown at 500 gives s = 50; a selection of 100 is r = 200, and a window
    // of 600 gives z = 300.
    const float s = static_cast<float>(F.Breite) / (static_cast<float>(BildBreite) / 100.0f);
    const float r = static_cast<float>(Auswahl.Breite) / s * 100.0f;
    const float z = static_cast<float>(ReportClientBreite) / (r / 100.0f);
    // An empty selection makes z infinite and a picture width of 0 spoils s; F and A are still
    // untouched at this point.
    if (!std::isfinite(s) || s == 0 || !std::isfinite(z) || z <= 0)
        return false;
    const float cx = (static_cast<float>(Auswahl.Links) + static_cast<float>(Auswahl.Breite) / 2.0f) / s * 100.0f /
                     100.0f * z;
    const float cy = (static_cast<float>(Auswahl.Oben) + static_cast<float>(Auswahl.Hoehe) / 2.0f) / s * 100.0f /
                     100.0f * z;
    F.Breite = RundeGerade(z * BildBreite / 100.0);
    F.Hoehe = RundeGerade(z * BildHoehe / 100.0);
    // Puts the selection's centre in the middle of the window. Continuing the numbers above, a
    // selection starting at 150 has its centre at cx = 1200, so Links is 300 - 1200 = -900.
    F.Links = RundeGerade(ReportClientBreite / 2.0 - cx);
    F.Oben = RundeGerade(ReportClientHoehe / 2.0 - cy);
    A = TAusrichtungen{};
    return true;
}

} // namespace veltocam::print
