#include "print/canvas/print_document.h"

#include "platform/codepage.h"

#include <algorithm>
#include <utility>

namespace veltocam::print {

namespace {

// Tenths of a degree of the header line for the entries "0", "90", "180", "270".
int KopfDrehung(int Eintrag)
{
    static const int drehung[] = {0, 2700, 1800, 900};
    return drehung[std::clamp(Eintrag, 0, 3)];
}

const char* AusrichtungsName(int Nr)
{
    static const char* namen[] = {"Links", "Mittig", "Rechts"};
    return namen[std::clamp(Nr, 0, 2)];
}

int AusrichtungsNr(const std::string& Name)
{
    return Name == "Mittig" ? 1 : Name == "Rechts" ? 2 : 0;
}

TDruckSchrift NachCp(TDruckSchrift S)
{
    S.Name = platform::utf8ZuCp1252(S.Name);
    return S;
}

TDruckSchrift NachUtf8(TDruckSchrift S)
{
    S.Name = platform::cp1252ZuUtf8(S.Name);
    S.Size = std::max(1, S.Size);
    return S;
}

} // namespace

void TDruckDokument::Anfang()
{
    const double w = Seite.Width, l = Seite.Length;
    const bool quer = Seite.Quer;
    Seite = TSeite{};
    Seite.Width = w;
    Seite.Length = l;
    Seite.Quer = quer;
    Dok = {Seite.LeftMargin, Seite.TopMargin, Seite.DruckBreite(), Seite.DruckHoehe()};
    Kopf = {{Seite.LeftMargin, Seite.TopMargin - KopfZeileMm - 1.5, 10, KopfZeileMm}, KopfDrehung(KopfDrehen)};
    Ratio = BerechneRatio(Art, false, Seite, Dok, BildBreite, BildHoehe);
}

void TDruckDokument::SetzeText(std::string T)
{
    Text = std::move(T);
    Art = TDokArt::Text;
}

void TDruckDokument::SetzeBild(std::shared_ptr<drawing::TDxf> B, int Breite, int Hoehe, int Drehwinkel)
{
    Bild = std::move(B);
    Art = TDokArt::Bild;
    BildBreite = Breite;
    BildHoehe = Hoehe;
    Winkel = (Drehwinkel % 360 + 360) % 360 / 90 * 90;
}

void TDruckDokument::NachAenderung(bool Ausrichten)
{
    if ((Art == TDokArt::Text && Ausr.ZoomOptimal) || Seitenverhaeltnis)
        Ratio = BerechneRatio(Art, false, Seite, Dok, BildBreite, BildHoehe);
    if (Ausrichten)
        WendeAusrichtungenAn(Art, Seite, Dok, Ausr, Zoom, Ratio);
    PasseKopfAn(Kopf, Seite, KopfZeileMm);
    double z = Zoom;
    if (!Ausr.ZoomOptimal && ZoomNachBox(Seite, Dok, Ratio, false, z))
        Zoom = z;
}

void TDruckDokument::Ausrichten(TAusrichten Wie)
{
    switch (Wie) {
    case TAusrichten::ZentrierenX:
        ZentriereX(Seite, Dok, Ausr);
        break;
    case TAusrichten::ZentrierenY:
        ZentriereY(Seite, Dok, Ausr);
        break;
    case TAusrichten::Zentrieren:
        ZentriereX(Seite, Dok, Ausr);
        ZentriereY(Seite, Dok, Ausr);
        break;
    case TAusrichten::Links:
        Linksbuendig(Seite, Dok, Ausr);
        break;
    case TAusrichten::Rechts:
        Rechtsbuendig(Seite, Dok, Ausr);
        break;
    case TAusrichten::Oben:
        ObenBuendig(Seite, Dok, Ausr);
        break;
    case TAusrichten::Unten:
        UntenBuendig(Seite, Dok, Ausr);
        break;
    }
    NachAenderung();
}

void TDruckDokument::ZoomSchritt(bool Rein)
{
    // From the zoom as the zoom box shows it, with two decimals.
    const double z = ZoomAusText(ZahlText2(Zoom), 100);
    Zoom = Rein ? ZoomPlus(z) : ZoomMinus(z);
    Ausr.ZoomOptimal = false;
    SetzeZoom(Art, Seite, Dok, Zoom, Ratio);
    WendeAusrichtungenAn(Art, Seite, Dok, Ausr, Zoom, Ratio);
    PasseKopfAn(Kopf, Seite, KopfZeileMm);
}

void TDruckDokument::SetzeZoomWert(double Z)
{
    Zoom = Z < 1 ? 1 : Z;
    Ausr.ZoomOptimal = false;
    SetzeZoom(Art, Seite, Dok, Zoom, Ratio);
    NachAenderung();
}

void TDruckDokument::ZoomMaxZentrieren()
{
    Ausr.ZoomOptimal = true;
    Zoom = 100;
    Dok.Links = Seite.LeftMargin;
    Dok.Oben = Seite.TopMargin;
    SetzeZoom(Art, Seite, Dok, Zoom, Ratio);
    ZentriereX(Seite, Dok, Ausr);
    ZentriereY(Seite, Dok, Ausr);
    NachAenderung();
}

void TDruckDokument::EinsZuEinsAnsicht(double AusdehnungX, double AusdehnungY)
{
    Ausr = TAusrichtungen{};
    if (Art == TDokArt::Text || !Bild) {
        ZoomMaxZentrieren();
        return;
    }
    Dok = EinsZuEins(Dok, AusdehnungX, AusdehnungY, Winkel);
    if (!Seitenverhaeltnis)
        Ratio = BerechneRatio(Art, true, Seite, Dok, BildBreite, BildHoehe);
    double z = Zoom;
    if (ZoomNachBox(Seite, Dok, Ratio, true, z)) {
        Zoom = z;
        SetzeZoom(Art, Seite, Dok, Zoom, Ratio);
    }
    NachAenderung();
}

void TDruckDokument::Drehen(bool Links)
{
    if (Art != TDokArt::Bild)
        return;
    DreheDokument(Winkel, BildBreite, BildHoehe, Dok, Links);
    Ratio = BerechneRatio(Art, !Seitenverhaeltnis, Seite, Dok, BildBreite, BildHoehe);
    NachAenderung();
}

void TDruckDokument::SetzeRandWert(TRand Rand, double Wert)
{
    SetzeRand(Art, Seite, Dok, Kopf, Rand, Wert);
    NachAenderung();
}

void TDruckDokument::SetzePosition(bool Waagrecht, double Wert)
{
    if (Waagrecht) {
        Dok.Links = Wert;
        Ausr.XZentriert = Ausr.LBuendig = Ausr.RBuendig = false;
    } else {
        Dok.Oben = Wert;
        Ausr.YZentriert = Ausr.OBuendig = Ausr.UBuendig = false;
    }
    NachAenderung();
}

void TDruckDokument::SetzeGroesse(bool Breite, double Wert)
{
    (Breite ? Dok.Breite : Dok.Hoehe) = std::max(0.0, Wert);
    Ausr.ZoomOptimal = false;
    if (Art == TDokArt::Bild) {
        double z = Zoom;
        if (ZoomNachBox(Seite, Dok, Ratio, Breite, z)) {
            Zoom = z;
            SetzeZoom(Art, Seite, Dok, Zoom, Ratio);
        }
    }
    NachAenderung();
}

void TDruckDokument::SetzeKopfPosition(double Links, double Oben)
{
    Kopf.Box.Links = Links;
    Kopf.Box.Oben = Oben;
    PasseKopfAn(Kopf, Seite, KopfZeileMm);
}

void TDruckDokument::SetzeKopfDrehen(int Eintrag)
{
    KopfDrehen = std::clamp(Eintrag, 0, 3);
    Kopf.Drehung = KopfDrehung(KopfDrehen);
    PasseKopfAn(Kopf, Seite, KopfZeileMm);
}

bool TDruckDokument::SetzeLage(TLage L)
{
    Lage = L;
    const bool hoch = GetAutoPapierformat(Art, L, BildBreite, BildHoehe);
    if (hoch == !Seite.Quer)
        return false;
    const double altW = Seite.Width, altL = Seite.Length;
    TauscheAusrichtung(Seite);
    TauscheAchsen(Geo);
    VerschiebeKopf(Kopf, Seite, Seite.Length - altL, 0, Seite.Width - altW, 0);
    return true;
}

TDruckVoreinstellung TDruckDokument::AlsVoreinstellung() const
{
    TDruckVoreinstellung v;
    v.Papierformat = Lage == TLage::Hoch ? "Hoch" : Lage == TLage::Quer ? "Quer" : "Auto";
    v.Kopien = Kopien;
    v.RandLinks = Seite.LeftMargin;
    v.RandOben = Seite.TopMargin;
    v.RandRechts = Seite.RightMargin;
    v.RandUnten = Seite.BottomMargin;
    v.SeiteHoehe = Seite.Length;
    v.SeiteBreite = Seite.Width;
    v.Sortieren = Sortieren;
    v.Dokument = NachCp(TextSchrift);
    v.DokumentAusrichtung = AusrichtungsName(TextAusrichtung);
    v.Laufweite = Laufweite;
    v.Laufhoehe = Laufhoehe;
    v.KopfAktiv = KopfAktiv;
    v.Kopf = NachCp(KopfSchrift);
    v.KopfAusrichtung = AusrichtungsName(KopfAusrichtung);
    v.KopfText = platform::utf8ZuCp1252(KopfText);
    v.KopfDrehen = KopfDrehen;
    v.KopfPos = KopfSchluesselSchreiben(Kopf.Box.Links, Kopf.Box.Oben, Seite.Width, Seite.Length, Kopf.Senkrecht());
    v.Seitenverhaeltnis = Seitenverhaeltnis;
    v.Rahmen = Rahmen;
    v.Ausrichtungen = Ausr;
    v.Zoom = Zoom;
    v.Optimiert = Optimiert;
    v.BildDrehenWinkel = Winkel;
    v.Objektqualitaet = Qualitaet;
    v.Links = Dok.Links;
    v.Oben = Dok.Oben;
    v.HintergrundbildAktiv = HintergrundAktiv;
    v.Hintergrundbild = platform::utf8ZuCp1252(Hintergrundbild);
    return v;
}

TVoreinstellungsStand TDruckDokument::Stand(const std::string& SystemDrucker) const
{
    TVoreinstellungsStand s;
    s.SystemDrucker = SystemDrucker;
    s.SeiteHoehe = Seite.Length;
    s.SeiteBreite = Seite.Width;
    s.Rahmen = Rahmen;
    s.Ausrichtungen = Ausr;
    s.BildDrehenWinkel = Winkel;
    return s;
}

void TDruckDokument::WendeAn(const TDruckVoreinstellung& V)
{
    Kopien = std::max(1, V.Kopien);
    Sortieren = V.Sortieren;
    Seite.LeftMargin = V.RandLinks;
    Seite.TopMargin = V.RandOben;
    Seite.RightMargin = V.RandRechts;
    Seite.BottomMargin = V.RandUnten;
    RaenderFuerDrucker(Seite, Geo.DruckrandX, Geo.DruckrandY);
    TextSchrift = NachUtf8(V.Dokument);
    KopfSchrift = NachUtf8(V.Kopf);
    TextAusrichtung = AusrichtungsNr(V.DokumentAusrichtung);
    KopfAusrichtung = AusrichtungsNr(V.KopfAusrichtung);
    Laufweite = V.Laufweite;
    Laufhoehe = V.Laufhoehe;
    KopfAktiv = V.KopfAktiv;
    KopfText = platform::cp1252ZuUtf8(V.KopfText);
    KopfDrehen = std::clamp(V.KopfDrehen, 0, 3);
    Kopf.Drehung = KopfDrehung(KopfDrehen);
    Seitenverhaeltnis = V.Seitenverhaeltnis;
    Rahmen = V.Rahmen;
    Optimiert = V.Optimiert;
    Qualitaet = std::clamp(V.Objektqualitaet, 0, 3);
    // A preset of the other orientation turns the box's shape with the picture.
    if (Art == TDokArt::Bild && ((V.BildDrehenWinkel / 90) % 2) != ((Winkel / 90) % 2)) {
        std::swap(BildBreite, BildHoehe);
        std::swap(Dok.Breite, Dok.Hoehe);
    }
    if (Art == TDokArt::Bild)
        Winkel = V.BildDrehenWinkel;
    Ratio = BerechneRatio(Art, Art == TDokArt::Bild ? !Seitenverhaeltnis && Dok.Breite > 0 && Dok.Hoehe > 0 : false,
                          Seite, Dok, BildBreite, BildHoehe);
    PlatziereNachVoreinstellung(V, Art, Seite, Dok, Ausr, Zoom, Ratio);
    PasseKopfAn(Kopf, Seite, KopfZeileMm);
    double x = 0, y = 0;
    KopfAusSchluesseln(V.KopfPos, Seite, KopfZeileMm, x, y);
    Kopf.Box.Links = x;
    Kopf.Box.Oben = y;
    Hintergrundbild = platform::cp1252ZuUtf8(V.Hintergrundbild);
    HintergrundAktiv = V.HintergrundbildAktiv;
}

} // namespace veltocam::print
