/*
 * Computes size and position of a document box and a header line on a printed page, as plain
 * arithmetic on values the caller owns. The ratio from BerechneRatio goes into SetzeZoom, which
 * sizes the box, and into ZoomNachBox, which reads the zoom back. Positions depend on the size, so
 * WendeAusrichtungenAn zooms before it aligns. Margin edits and drags pass their changes to the
 * header through VerschiebeKopf, while TauscheAusrichtung and RaenderFuerDrucker leave the header
 * where it is.
 */
#include "print/canvas/page_layout.h"

#include "drawing/zoom_steps.h"

#include "print/canvas/picture_canvas.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace veltocam::print {

double PixelProMm(double Dpi)
{
    const double p = Dpi / 25.4;
    // Never 0 for a Dpi of 0, so callers can divide by the result; 600 dpi gives 23.62.
    return p == 0 || !std::isfinite(p) ? 1.0 : p;
}

TDruckerGeometrie DruckerGeometrie(int PhysBreite, int PhysHoehe, int DpiX, int DpiY, int HorzRes, int VertRes)
{
    TDruckerGeometrie g;
    g.PhysBreite = PhysBreite;
    g.PhysHoehe = PhysHoehe;
    g.PixelProMMX = PixelProMm(DpiX);
    g.PixelProMMY = PixelProMm(DpiY);
    g.PapierBreite = RundeGerade(PhysBreite / g.PixelProMMX);
    g.PapierHoehe = RundeGerade(PhysHoehe / g.PixelProMMY);
    // The unprintable rest is split evenly between both sides: 4960 pixels of paper, 4760 of them
    // printable, at 600 dpi give 200 / 23.62 / 2, about 4.23 mm.
    g.DruckrandX = (PhysBreite - HorzRes) / g.PixelProMMX / 2;
    g.DruckrandY = (PhysHoehe - VertRes) / g.PixelProMMY / 2;
    return g;
}

void TauscheAchsen(TDruckerGeometrie& G)
{
    std::swap(G.PhysBreite, G.PhysHoehe);
    std::swap(G.PixelProMMX, G.PixelProMMY);
    std::swap(G.PapierBreite, G.PapierHoehe);
    std::swap(G.DruckrandX, G.DruckrandY);
}

namespace seitenlayout {

// The ratio is held in single precision; a failed or zero result is 1.
double alsRatio(double Zaehler, double Nenner)
{
    // The sign is dropped too, so the ratio is always positive and SetzeZoom and ZoomNachBox can
    // divide by it. A zero denominator gives infinity or NaN and ends as 1.
    const float r = std::fabs(static_cast<float>(Zaehler / Nenner));
    return r == 0 || !std::isfinite(r) ? 1.0 : static_cast<double>(r);
}

// Only the paper edge on the chosen side is checked. With Seite 210, Groesse 5 and Anfang 204, a
// dHinten of 3 would end the box at 212, so Anfang becomes 205.
void gleiteKopf(double& Anfang, double Groesse, double Seite, bool HintereHaelfte, double dHinten, double dVorn)
{
    if (HintereHaelfte) {
        Anfang += dHinten;
        if (Anfang + Groesse > Seite)
            Anfang = Seite - Groesse;
    } else {
        Anfang += dVorn;
        if (Anfang < 0)
            Anfang = 0;
    }
}

// A value in single precision, as the edits hold the real size. Kept out of line: GCC 12 at -O2
// drops the double -> float -> double round trip when two of them are stored side by side.
[[gnu::noinline]] double einfachGenau(double Wert)
{
    return static_cast<float>(Wert);
}

} // namespace seitenlayout

double BerechneRatio(TDokArt Art, bool AusBox, const TSeite& S, const TMmBox& Dok, int BildBreite, int BildHoehe)
{
    if (AusBox)
        return seitenlayout::alsRatio(Dok.Breite, Dok.Hoehe);
    if (Art == TDokArt::Text)
        return seitenlayout::alsRatio(S.DruckBreite(), S.DruckHoehe());
    return seitenlayout::alsRatio(BildBreite, BildHoehe);
}

bool ZoomBezogenAufHoehe(const TSeite& S, double Ratio)
{
    // For a printable area of 190 x 277 mm and ratio 1, the full height would need 277 mm across,
    // so the width is the reference; at ratio 0.5 it needs 138.5 mm and the height is.
    return !(S.DruckBreite() < S.DruckHoehe() * Ratio); // a failed comparison counts as true
}

void SetzeZoom(TDokArt Art, const TSeite& S, TMmBox& Dok, double Zoom, double Ratio)
{
    if (!std::isfinite(Zoom))
        return;
    const double z = static_cast<float>(Zoom);
    const double pb = S.DruckBreite();
    const double ph = S.DruckHoehe();
    // Copying the printable size avoids the rounding in Ratio and fills the area even when Ratio
    // came from a box of another shape.
    if (Art == TDokArt::Text && z == 100) {
        Dok.Breite = pb;
        Dok.Hoehe = ph;
    } else if (ZoomBezogenAufHoehe(S, Ratio)) {
        Dok.Hoehe = z * ph / 100;
        Dok.Breite = Dok.Hoehe * Ratio;
    } else {
        Dok.Breite = z * pb / 100;
        Dok.Hoehe = Dok.Breite / Ratio;
    }
}

// Inverse of SetzeZoom, so it must pick the reference side by the same test. NachBreite selects
// the box side that is read; Ratio converts it when the reference is the other side. A height of
// 95 at ratio 1 on 190 x 277 mm gives 95 / 1.9 = 50.
bool ZoomNachBox(const TSeite& S, const TMmBox& Dok, double Ratio, bool NachBreite, double& Zoom)
{
    const double pb = S.DruckBreite();
    const double ph = S.DruckHoehe();
    const bool hoehe = ZoomBezogenAufHoehe(S, Ratio);
    double z = 0;
    if (NachBreite)
        z = hoehe ? Dok.Breite / Ratio / (ph / 100) : Dok.Breite / (pb / 100);
    else
        z = hoehe ? Dok.Hoehe / (ph / 100) : Dok.Hoehe * Ratio / (pb / 100);
    // A printable length of 0 makes the quotient infinite or NaN; Zoom then keeps the caller's
    // value.
    if (!std::isfinite(z))
        return false;
    Zoom = z;
    return true;
}

double ZoomPlus(double z)
{
    return drawing::ZoomStufe(z, drawing::zoomstufen::SeitePlus);
}

double ZoomMinus(double z)
{
    return drawing::ZoomStufe(z, drawing::zoomstufen::SeiteMinus);
}

std::string ZahlText2(double Wert)
{
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, Wert, std::chars_format::fixed, 2);
    // Fixed notation of a huge double can need over 300 characters; to_chars then reports an error
    // instead of overrunning the buffer.
    if (fehler != std::errc())
        return "0.00";
    std::string s(puffer, ende);
    // A small negative value such as -0.004 rounds to a signed zero.
    if (s == "-0.00")
        s = "0.00";
    return s;
}

double ZoomAusText(const std::string& Text, double Ersatz)
{
    double z = 0;
    const char* anfang = Text.data();
    const char* ende = anfang + Text.size();
    const auto [rest, fehler] = std::from_chars(anfang, ende, z);
    // The whole text must be a number: "12,5" stops at the comma, and empty text or a leading
    // blank is an error. "inf" parses but is refused as not finite.
    if (fehler != std::errc() || rest != ende || !std::isfinite(z))
        return Ersatz;
    return z;
}

void ZentriereX(const TSeite& S, TMmBox& Dok, TAusrichtungen& A)
{
    A.XZentriert = true;
    A.LBuendig = A.RBuendig = false;
    // Needs the final width. On 210 mm paper with margins 10 and 20, a box of 100 starts at (180 -
    // 100) / 2 + 10 = 50. A box wider than the printable area starts left of the margin by half
    // the excess.
    Dok.Links = (S.DruckBreite() - Dok.Breite) / 2 + S.LeftMargin;
}

void ZentriereY(const TSeite& S, TMmBox& Dok, TAusrichtungen& A)
{
    A.YZentriert = true;
    A.OBuendig = A.UBuendig = false;
    Dok.Oben = (S.DruckHoehe() - Dok.Hoehe) / 2 + S.TopMargin;
}

void Linksbuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A)
{
    A.LBuendig = true;
    A.XZentriert = A.RBuendig = false;
    Dok.Links = S.LeftMargin;
}

void Rechtsbuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A)
{
    A.RBuendig = true;
    A.XZentriert = A.LBuendig = false;
    Dok.Links = S.Width - Dok.Breite - S.RightMargin;
}

void ObenBuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A)
{
    A.OBuendig = true;
    A.YZentriert = A.UBuendig = false;
    Dok.Oben = S.TopMargin;
}

void UntenBuendig(const TSeite& S, TMmBox& Dok, TAusrichtungen& A)
{
    A.UBuendig = true;
    A.YZentriert = A.OBuendig = false;
    Dok.Oben = S.Length - Dok.Hoehe - S.BottomMargin;
}

// Each test reads the flags as the steps before left them. If rivals are set together, the first
// one wins because it clears the others: centred, then left, then right, and centred, then top,
// then bottom.
void WendeAusrichtungenAn(TDokArt Art, const TSeite& S, TMmBox& Dok, TAusrichtungen& A, double& Zoom, double Ratio)
{
    if (A.ZoomOptimal) {
        Zoom = 100;
        SetzeZoom(Art, S, Dok, Zoom, Ratio);
    }
    if (A.XZentriert)
        ZentriereX(S, Dok, A);
    if (A.YZentriert)
        ZentriereY(S, Dok, A);
    if (A.LBuendig)
        Linksbuendig(S, Dok, A);
    if (A.RBuendig)
        Rechtsbuendig(S, Dok, A);
    if (A.OBuendig)
        ObenBuendig(S, Dok, A);
    if (A.UBuendig)
        UntenBuendig(S, Dok, A);
}

void TauscheAusrichtung(TSeite& S)
{
    S.Quer = !S.Quer;
    std::swap(S.Width, S.Length);
    std::swap(S.LeftMargin, S.TopMargin);
    std::swap(S.RightMargin, S.BottomMargin);
}

void VerschiebeKopf(TKopfBox& K, const TSeite& S, double dBottom, double dTop, double dRight, double dLeft)
{
    // The changes are shifts of position, positive to the right or down, not changes of a margin.
    // A vertical header moves only sideways, a horizontal one only up or down. The start of the
    // box, not its centre, decides the half.
    if (K.Senkrecht())
        seitenlayout::gleiteKopf(K.Box.Links, K.Box.Breite, S.Width, K.Box.Links >= S.Width / 2, dRight, dLeft);
    else
        seitenlayout::gleiteKopf(K.Box.Oben, K.Box.Hoehe, S.Length, K.Box.Oben >= S.Length / 2, dBottom, dTop);
}

void PasseKopfAn(TKopfBox& K, const TSeite& S, double ZeilenMm)
{
    if (K.Senkrecht()) {
        K.Box.Breite = ZeilenMm;
        // The start is corrected before the length is derived from it. On 297 mm paper with
        // margins of 10, a header at 280 has only 7 mm left, so it returns to 10 and becomes 277
        // mm long.
        if (S.Length - K.Box.Oben - S.BottomMargin <= 10)
            K.Box.Oben = S.TopMargin;
        K.Box.Hoehe = S.Length - K.Box.Oben - S.BottomMargin;
    } else {
        K.Box.Hoehe = ZeilenMm;
        if (S.Width - K.Box.Links - S.RightMargin <= 10)
            K.Box.Links = S.LeftMargin;
        K.Box.Breite = S.Width - K.Box.Links - S.RightMargin;
    }
}

void SetzeRand(TDokArt Art, TSeite& S, TMmBox& Dok, TKopfBox& K, TRand Rand, double Wert)
{
    const bool text = Art == TDokArt::Text;
    switch (Rand) {
    case TRand::Links:
        // The shifts need the old margin, so every case assigns the new one last. Going from 10 to
        // 15 with a text box at 10 and 190 wide gives Breite 185 and Links 15; the right edge
        // stays at 200.
        VerschiebeKopf(K, S, 0, 0, 0, Wert - S.LeftMargin);
        if (text) {
            Dok.Breite += S.LeftMargin - Wert;
            Dok.Links -= S.LeftMargin - Wert;
        }
        S.LeftMargin = Wert;
        break;
    case TRand::Rechts:
        VerschiebeKopf(K, S, 0, 0, S.RightMargin - Wert, 0);
        if (text)
            Dok.Breite += S.RightMargin - Wert;
        S.RightMargin = Wert;
        break;
    case TRand::Oben:
        VerschiebeKopf(K, S, 0, Wert - S.TopMargin, 0, 0);
        if (text) {
            Dok.Hoehe += S.TopMargin - Wert;
            Dok.Oben -= S.TopMargin - Wert;
        }
        S.TopMargin = Wert;
        break;
    case TRand::Unten:
        VerschiebeKopf(K, S, S.BottomMargin - Wert, 0, 0, 0);
        if (text)
            Dok.Hoehe += S.BottomMargin - Wert;
        S.BottomMargin = Wert;
        break;
    }
}

void RaenderSchritt(TDokArt Art, TSeite& S, TMmBox& Dok, TKopfBox& K, bool Hoch)
{
    if (Hoch) {
        VerschiebeKopf(K, S, -1, 1, -1, 1);
        // Each test sees the margins already changed above it. At 21.5 mm width and side margins
        // of 10, the left one grows to 11, 0.5 mm remains, and the right one becomes 0.
        S.LeftMargin = S.DruckBreite() > 1 ? S.LeftMargin + 1 : 0;
        S.TopMargin = S.DruckHoehe() > 1 ? S.TopMargin + 1 : 0;
        S.BottomMargin = S.DruckHoehe() > 1 ? S.BottomMargin + 1 : 0;
        S.RightMargin = S.DruckBreite() > 1 ? S.RightMargin + 1 : 0;
    } else {
        VerschiebeKopf(K, S, 1, -1, 1, -1);
        for (double* r : {&S.LeftMargin, &S.TopMargin, &S.BottomMargin, &S.RightMargin})
            *r = *r > 1 ? *r - 1 : 0;
    }
    if (Art == TDokArt::Text) {
        Dok.Links = S.LeftMargin;
        Dok.Oben = S.TopMargin;
    }
}

void MinimaleRaender(TDokArt Art, TSeite& S, TMmBox& Dok, TKopfBox& K, double DruckrandX, double DruckrandY)
{
    // Has to run before the margins are overwritten. A bottom margin going from 10 to 4 gives +6,
    // so a horizontal header in the lower half moves down by 6 mm.
    VerschiebeKopf(K, S, S.BottomMargin - DruckrandY, DruckrandY - S.TopMargin, S.RightMargin - DruckrandX,
                   DruckrandX - S.LeftMargin);
    S.LeftMargin = S.RightMargin = DruckrandX;
    S.TopMargin = S.BottomMargin = DruckrandY;
    if (Art == TDokArt::Text) {
        Dok.Links = DruckrandX;
        Dok.Oben = DruckrandY;
    }
}

void RaenderFuerDrucker(TSeite& S, double DruckrandX, double DruckrandY)
{
    for (double* r : {&S.TopMargin, &S.BottomMargin})
        if (*r < DruckrandY)
            *r = DruckrandY;
    for (double* r : {&S.LeftMargin, &S.RightMargin})
        if (*r < DruckrandX)
            *r = DruckrandX;
    // Checked after the raising, since the raised margins may be what fills the paper. Height and
    // width are judged separately.
    if (S.TopMargin + S.BottomMargin >= S.Length)
        S.TopMargin = S.BottomMargin = DruckrandY;
    if (S.LeftMargin + S.RightMargin >= S.Width)
        S.LeftMargin = S.RightMargin = DruckrandX;
}

namespace seitenlayout {

// One margin dragged by d (positive widens it); it stops at 0, and only a margin that moves
// takes the header line along by the four changes given.
void zieheRand(TSeite& S, TKopfBox& K, double& Rand, double d, double dBottom, double dTop, double dRight,
               double dLeft)
{
    if (Rand + d > 0) {
        VerschiebeKopf(K, S, dBottom, dTop, dRight, dLeft);
        Rand += d;
    } else {
        Rand = 0;
    }
}

// A pointer moving right by 3 mm gives f = -3: the right margin shrinks by 3, while in zieheLinks
// the left one grows by 3. The header's shift is +3 in both.
void zieheRechts(TSeite& S, TKopfBox& K, double f) { zieheRand(S, K, S.RightMargin, f, 0, 0, -f, 0); }
void zieheLinks(TSeite& S, TKopfBox& K, double f) { zieheRand(S, K, S.LeftMargin, -f, 0, 0, 0, -f); }
void zieheUnten(TSeite& S, TKopfBox& K, double g) { zieheRand(S, K, S.BottomMargin, g, -g, 0, 0, 0); }
void zieheOben(TSeite& S, TKopfBox& K, double g) { zieheRand(S, K, S.TopMargin, -g, 0, -g, 0, 0); }

// The printable area moved as a whole along one axis: the two margins trade the distance;
// one that would drop below 0 hands everything to the other.
bool schiebeBereich(double& Vorn, double& Hinten, double d)
{
    // The sum of both margins, and so the printable size, is kept on every path. From 10 and 10, d
    // = 4 gives 6 and 14, while d = 12 gives 0 and 20 and returns false.
    if (Vorn - d > 0 && Hinten + d > 0) {
        Vorn -= d;
        Hinten += d;
        return true;
    }
    if (Vorn - d > 0) {
        Vorn += Hinten;
        Hinten = 0;
    } else {
        Hinten += Vorn;
        Vorn = 0;
    }
    return false;
}

} // namespace seitenlayout

void ZieheAufSeite(TSeite& S, TKopfBox& K, int ZiehArt, double F, double G, double ZeilenMm)
{
    using namespace seitenlayout;
    switch (ZiehArt) {
    case 1: zieheRechts(S, K, F); break;
    case 2: zieheLinks(S, K, F); break;
    case 3: zieheUnten(S, K, G); break;
    case 4: zieheOben(S, K, G); break;
    case 5: zieheRechts(S, K, F); zieheUnten(S, K, G); break;
    case 6: zieheLinks(S, K, F); zieheOben(S, K, G); break;
    case 7: zieheRechts(S, K, F); zieheOben(S, K, G); break;
    case 8: zieheLinks(S, K, F); zieheUnten(S, K, G); break;
    case 9: {
        // The header follows only a move that both margins take part in.
        if (schiebeBereich(S.LeftMargin, S.RightMargin, F))
            VerschiebeKopf(K, S, 0, 0, -F, -F);
        if (schiebeBereich(S.TopMargin, S.BottomMargin, G))
            VerschiebeKopf(K, S, -G, -G, 0, 0);
        break;
    }
    case 10:
        // Only the near edges are limited here. PasseKopfAn then derives the length from the new
        // start and may put the header back at the margin when too little is left.
        K.Box.Links = K.Box.Links - F > 0 ? K.Box.Links - F : 0;
        K.Box.Oben = K.Box.Oben - G > 0 ? K.Box.Oben - G : 0;
        PasseKopfAn(K, S, ZeilenMm);
        break;
    default: break;
    }
}

TMmBox EinsZuEins(TMmBox Dok, double AusdehnungX, double AusdehnungY, int Winkel)
{
    if (Winkel == 90 || Winkel == 270)
        std::swap(AusdehnungX, AusdehnungY);
    Dok.Breite = seitenlayout::einfachGenau(AusdehnungX);
    Dok.Hoehe = seitenlayout::einfachGenau(AusdehnungY);
    return Dok;
}

void DreheDokument(int& Winkel, int& BildBreite, int& BildHoehe, TMmBox& Dok, bool Links)
{
    // Picture size and box turn together, so both shapes BerechneRatio can use for a picture are
    // inverted. Links and Oben stay, which keeps the top left corner in place.
    Winkel = DreheWinkel(Winkel, Links);
    std::swap(BildBreite, BildHoehe);
    std::swap(Dok.Breite, Dok.Hoehe);
}

std::string PapierEintrag(const std::string& Name, int Nummer, bool MitGroesse, int BreiteZehntelMm,
                          int HoeheZehntelMm)
{
    std::string s = Name + "\t ";
    // Dividing by 10.0 keeps the tenths for the rounding: 2159 becomes 216, where an integer
    // division would give 215.
    if (MitGroesse)
        s += std::to_string(RundeGerade(BreiteZehntelMm / 10.0)) + "x" + std::to_string(RundeGerade(HoeheZehntelMm / 10.0)) +
             "mm";
    s += "\t    Nr." + std::to_string(Nummer);
    return s;
}

bool GetAutoPapierformat(TDokArt Art, TLage Lage, int BildBreite, int BildHoehe)
{
    // The comparison is strict, so a square picture is landscape under Auto.
    if (Lage == TLage::Auto)
        return Art == TDokArt::Text || BildBreite < BildHoehe;
    return Lage != TLage::Quer;
}

TWarnungen Warnungen(TDokArt Art, const TSeite& S, const TMmBox& Dok, const TDruckerGeometrie& G)
{
    TWarnungen w;
    if (Art == TDokArt::Text) {
        // The 0.1 mm tolerance absorbs rounding: at an unprintable margin of 4.23, a box at 4.2
        // passes and one at 4.1 is flagged. The negated comparisons also flag a NaN.
        w.Links = !(Dok.Links + 0.1 > G.DruckrandX);
        w.Oben = !(Dok.Oben + 0.1 > G.DruckrandY);
        w.Breite = Dok.Links + Dok.Breite - 0.1 >= S.Width - G.DruckrandX;
        w.Hoehe = Dok.Oben + Dok.Hoehe - 0.1 >= S.Length - G.DruckrandY;
    }
    // The printer's paper size is rounded to whole millimetres, so 210.1 against 210 still passes
    // and 210.3 does not.
    w.PapierBreite = S.Width - 0.2 > G.PapierBreite;
    w.PapierHoehe = S.Length - 0.2 > G.PapierHoehe;
    // The small tolerance keeps margins equal to the unprintable ones, as MinimaleRaender sets
    // them, from being flagged.
    w.RandLinks = !(S.LeftMargin + 0.01 > G.DruckrandX);
    w.RandRechts = !(S.RightMargin + 0.01 > G.DruckrandX);
    w.RandOben = !(S.TopMargin + 0.01 > G.DruckrandY);
    w.RandUnten = !(S.BottomMargin + 0.01 > G.DruckrandY);
    return w;
}

TScrollLage ScrollLage(const TSeite& S, const TMmBox& Dok)
{
    TScrollLage l;
    // The position stands for the box's right edge, and LinksAusScroll subtracts the width again.
    // A box 190 wide at 10 on 210 mm paper gives range 400, position 200 and large step 20; 200 -
    // 190 restores 10.
    l.MaxH = RundeGerade(S.Width + Dok.Breite);
    l.PosH = RundeGerade(Dok.Links + Dok.Breite);
    l.GrossH = l.MaxH / 20;
    l.MaxV = RundeGerade(S.Length + Dok.Hoehe);
    l.PosV = RundeGerade(Dok.Oben + Dok.Hoehe);
    l.GrossV = l.MaxV / 20;
    return l;
}

int SeitenAnzeigeZoom(const TSeite& S, int ClientBreite, int ClientHoehe, int AnzeigeBreite, int AnzeigeHoehe,
                      int AnzeigeZoom)
{
    double a = S.Width / S.Length;
    if (!std::isfinite(a) || a == 0)
        a = 1;
    const double b = ClientBreite - 10;
    const double c = ClientHoehe - 25;
    const bool hoehe = b >= c * a;
    // Pixels the control takes per percent. If 300 pixels of height show 50 percent, that is 6,
    // and a client height of 625 less 25 gives 600 / 6 = 100. An AnzeigeZoom of 0 ends in the
    // fallback below.
    double proProzent = (hoehe ? AnzeigeHoehe : AnzeigeBreite) / static_cast<double>(AnzeigeZoom);
    if (!std::isfinite(proProzent) || proProzent == 0)
        proProzent = 100;
    double z = (hoehe ? c : b) / proProzent;
    if (z > 300)
        z = 300;
    return RundeGerade(z);
}

} // namespace veltocam::print
