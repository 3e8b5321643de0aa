#include "print/canvas/print_presets.h"

#include "platform/ini_file.h"
#include "platform/path_utilities.h"
#include "platform/utilities.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>

namespace veltocam::print {

namespace druckvoreinstellung {

constexpr const char* Drucker = "Druck-Einrichten-Drucker";
constexpr const char* Textformat = "Druck-Einrichten-Textformat";
constexpr const char* Dokument = "Druck-Einrichten-Dokument";

void schreibeSchrift(platform::IniDatei& Ini, const std::string& Vor, const TDruckSchrift& S)
{
    Ini.WriteString(Textformat, Vor + "-Font-Name", S.Name);
    Ini.WriteInteger(Textformat, Vor + "-Font-Charset", S.Charset);
    Ini.WriteString(Textformat, Vor + "-Font-Color", S.Color);
    Ini.WriteString(Textformat, Vor + "-Font-Pitch", S.Pitch);
    Ini.WriteInteger(Textformat, Vor + "-Font-Size", S.Size);
    Ini.WriteBool(Textformat, Vor + "-Font-Bold", S.Bold);
    Ini.WriteBool(Textformat, Vor + "-Font-Italic", S.Italic);
    Ini.WriteBool(Textformat, Vor + "-Font-Underline", S.Underline);
    Ini.WriteBool(Textformat, Vor + "-Font-StrikeOut", S.StrikeOut);
}

TDruckSchrift leseSchrift(const platform::IniDatei& Ini, const std::string& Vor, const std::string& Name)
{
    TDruckSchrift s;
    s.Name = Ini.ReadString(Textformat, Vor + "-Font-Name", Name);
    s.Charset = Ini.ReadInteger(Textformat, Vor + "-Font-Charset", 1);
    s.Color = Ini.ReadString(Textformat, Vor + "-Font-Color", "clBlack");
    s.Pitch = Ini.ReadString(Textformat, Vor + "-Font-Pitch", "Default");
    s.Size = Ini.ReadInteger(Textformat, Vor + "-Font-Size", 8);
    s.Bold = Ini.ReadBool(Textformat, Vor + "-Font-Bold", false);
    s.Italic = Ini.ReadBool(Textformat, Vor + "-Font-Italic", false);
    s.Underline = Ini.ReadBool(Textformat, Vor + "-Font-Underline", false);
    s.StrikeOut = Ini.ReadBool(Textformat, Vor + "-Font-StrikeOut", false);
    return s;
}

double zahl(const platform::IniDatei& Ini, const char* Abschnitt, const char* Schluessel, double Vorgabe)
{
    return static_cast<double>(Ini.ReadFloat(Abschnitt, Schluessel, Vorgabe));
}

} // namespace druckvoreinstellung

TKopfSchluessel KopfSchluesselSchreiben(double X, double Y, double Width, double Length, bool Senkrecht)
{
    TKopfSchluessel k;
    if (!Senkrecht) {
        k.Links = X;
        if (Y >= Length / 2)
            k.Unten = Length - Y;
        else
            k.Oben = Y;
    } else {
        k.Oben = Y;
        if (X >= Width / 2)
            k.Rechts = Width - X;
        else
            k.Links = X;
    }
    return k;
}

void KopfAusSchluesseln(const TKopfSchluessel& K, const TSeite& S, double KopfDicke, double& X, double& Y)
{
    const double links = std::isnan(K.Links) ? S.LeftMargin : K.Links;
    const double oben = std::isnan(K.Oben) ? S.TopMargin - KopfDicke - 1.5 : K.Oben;
    X = K.Rechts != KopfKeinWert ? S.Width - K.Rechts : links;
    Y = K.Unten != KopfKeinWert ? S.Length - K.Unten : oben;
}

void SichereVoreinstellung(platform::IniDatei& Ini, const TDruckVoreinstellung& V, TDokArt Art)
{
    using namespace druckvoreinstellung;
    platform::IniGesammeltSchreiben(Ini, [&] {
        Ini.WriteString(Drucker, "Drucker", V.Drucker);
        Ini.WriteString(Drucker, "Papierformat", V.Papierformat);
        Ini.WriteInteger(Drucker, "Kopien", V.Kopien);
        Ini.WriteFloat(Drucker, "Rand-Links", V.RandLinks);
        Ini.WriteFloat(Drucker, "Rand-Oben", V.RandOben);
        Ini.WriteFloat(Drucker, "Rand-Rechts", V.RandRechts);
        Ini.WriteFloat(Drucker, "Rand-Unten", V.RandUnten);
        Ini.WriteInteger(Drucker, "Seitenformat", V.Seitenformat);
        Ini.WriteInteger(Drucker, "Papierquelle", V.Papierquelle);
        Ini.WriteFloat(Drucker, "Seite-Hoehe", V.SeiteHoehe);
        Ini.WriteFloat(Drucker, "Seite-Breite", V.SeiteBreite);
        Ini.WriteBool(Drucker, "Sortieren", V.Sortieren);

        schreibeSchrift(Ini, "Dokument", V.Dokument);
        Ini.WriteString(Textformat, "Dokument-Ausrichtung", V.DokumentAusrichtung);
        Ini.WriteInteger(Textformat, "Dokument-Laufweite", V.Laufweite);
        Ini.WriteInteger(Textformat, "Dokument-Laufh\xF6he", V.Laufhoehe);
        Ini.WriteBool(Textformat, "Kopfzeile-Aktiv", V.KopfAktiv);
        schreibeSchrift(Ini, "Kopfzeile", V.Kopf);
        Ini.WriteString(Textformat, "Kopfzeile-Ausrichtung", V.KopfAusrichtung);
        Ini.WriteString(Textformat, "Kopfzeile-Text", V.KopfText);
        Ini.WriteInteger(Textformat, "Kopfzeile-Drehen", V.KopfDrehen);
        auto pos = [](double w) { return std::isnan(w) ? KopfKeinWert : w; };
        Ini.WriteFloat(Textformat, "Kopfzeile-Links", pos(V.KopfPos.Links));
        Ini.WriteFloat(Textformat, "Kopfzeile-Rechts", V.KopfPos.Rechts);
        Ini.WriteFloat(Textformat, "Kopfzeile-Oben", pos(V.KopfPos.Oben));
        Ini.WriteFloat(Textformat, "Kopfzeile-Unten", V.KopfPos.Unten);

        Ini.WriteBool(Dokument, "Seitenverhaeltnis", V.Seitenverhaeltnis);
        Ini.WriteBool(Dokument, "Rahmen", V.Rahmen);
        const TAusrichtungen& a = V.Ausrichtungen;
        Ini.WriteBool(Dokument, "LastZommOptimal", a.ZoomOptimal);
        Ini.WriteBool(Dokument, "LastXZentriert", a.XZentriert);
        Ini.WriteBool(Dokument, "LastYZentriert", a.YZentriert);
        Ini.WriteBool(Dokument, "LastLBuendig", a.LBuendig);
        Ini.WriteBool(Dokument, "LastRBuendig", a.RBuendig);
        Ini.WriteBool(Dokument, "LastOBuendig", a.OBuendig);
        Ini.WriteBool(Dokument, "LastUBuendig", a.UBuendig);
        Ini.WriteFloat(Dokument, "Zoom", V.Zoom);
        Ini.WriteBool(Dokument, "Optimiert", V.Optimiert);
        if (Art == TDokArt::Bild) {
            Ini.WriteInteger(Dokument, "BildDrehenWinkel", V.BildDrehenWinkel);
            Ini.WriteInteger(Dokument, "PDFDrehenWinkel", 0);
            Ini.WriteInteger(Dokument, "Objektqualitaet", V.Objektqualitaet);
        }
        Ini.WriteFloat(Dokument, "Links", V.Links);
        Ini.WriteFloat(Dokument, "Oben", V.Oben);
        Ini.WriteBool(Dokument, "HintergrundbildAktiv", V.HintergrundbildAktiv);
        Ini.WriteString(Dokument, "Hintergrundbild", V.Hintergrundbild);
    });
}

TDruckVoreinstellung LeseVoreinstellung(const platform::IniDatei& Ini, TDokArt Art, const TVoreinstellungsStand& Stand)
{
    using namespace druckvoreinstellung;
    TDruckVoreinstellung v;
    v.Drucker = Ini.ReadString(Drucker, "Drucker", Stand.SystemDrucker);
    v.Papierformat = Ini.ReadString(Drucker, "Papierformat", "Auto");
    v.Kopien = Ini.ReadInteger(Drucker, "Kopien", 1);
    v.RandLinks = zahl(Ini, Drucker, "Rand-Links", 10);
    v.RandOben = zahl(Ini, Drucker, "Rand-Oben", 10);
    v.RandRechts = zahl(Ini, Drucker, "Rand-Rechts", 10);
    v.RandUnten = zahl(Ini, Drucker, "Rand-Unten", 10);
    v.Seitenformat = Ini.ReadInteger(Drucker, "Seitenformat", -1);
    v.Papierquelle = Ini.ReadInteger(Drucker, "Papierquelle", -1);
    v.SeiteHoehe = zahl(Ini, Drucker, "Seite-Hoehe", Stand.SeiteHoehe);
    v.SeiteBreite = zahl(Ini, Drucker, "Seite-Breite", Stand.SeiteBreite);
    v.Sortieren = Ini.ReadBool(Drucker, "Sortieren", true);

    v.Dokument = leseSchrift(Ini, "Dokument", "Courier New");
    v.DokumentAusrichtung = Ini.ReadString(Textformat, "Dokument-Ausrichtung", "Links");
    v.Laufweite = Ini.ReadInteger(Textformat, "Dokument-Laufweite", 0);
    // Older files carry the key misspelt without its "h"; the right key wins where both exist.
    v.Laufhoehe = Ini.ReadInteger(Textformat, "Dokument-Laufh\xF6he", Ini.ReadInteger(Textformat, "Dokument-Lauf\xF6he", 0));
    v.KopfAktiv = Ini.ReadBool(Textformat, "Kopfzeile-Aktiv", true);
    v.Kopf = leseSchrift(Ini, "Kopfzeile", "Arial");
    v.KopfAusrichtung = Ini.ReadString(Textformat, "Kopfzeile-Ausrichtung", "Links");
    v.KopfText = Ini.ReadString(Textformat, "Kopfzeile-Text", "&f     Gedruckt: &d &t   Seite &s   Datei: &n");
    v.KopfDrehen = std::clamp(Ini.ReadInteger(Textformat, "Kopfzeile-Drehen", 0), 0, 3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    v.KopfPos.Links = zahl(Ini, Textformat, "Kopfzeile-Links", nan);
    v.KopfPos.Rechts = zahl(Ini, Textformat, "Kopfzeile-Rechts", KopfKeinWert);
    v.KopfPos.Oben = zahl(Ini, Textformat, "Kopfzeile-Oben", nan);
    v.KopfPos.Unten = zahl(Ini, Textformat, "Kopfzeile-Unten", KopfKeinWert);

    v.Seitenverhaeltnis = Ini.ReadBool(Dokument, "Seitenverhaeltnis", Art == TDokArt::Bild);
    v.Rahmen = Ini.ReadBool(Dokument, "Rahmen", Stand.Rahmen);
    const TAusrichtungen& s = Stand.Ausrichtungen;
    TAusrichtungen& a = v.Ausrichtungen;
    a.ZoomOptimal = Ini.ReadBool(Dokument, "LastZommOptimal", s.ZoomOptimal);
    a.XZentriert = Ini.ReadBool(Dokument, "LastXZentriert", s.XZentriert);
    a.YZentriert = Ini.ReadBool(Dokument, "LastYZentriert", s.YZentriert);
    a.LBuendig = Ini.ReadBool(Dokument, "LastLBuendig", s.LBuendig);
    a.RBuendig = Ini.ReadBool(Dokument, "LastRBuendig", s.RBuendig);
    a.OBuendig = Ini.ReadBool(Dokument, "LastOBuendig", s.OBuendig);
    a.UBuendig = Ini.ReadBool(Dokument, "LastUBuendig", s.UBuendig);
    v.Zoom = zahl(Ini, Dokument, "Zoom", 100);
    v.Optimiert = Ini.ReadBool(Dokument, "Optimiert", true);
    v.BildDrehenWinkel = Stand.BildDrehenWinkel;
    if (Art == TDokArt::Bild) {
        const int w = Ini.ReadInteger(Dokument, "BildDrehenWinkel", Stand.BildDrehenWinkel);
        if (w == 0 || w == 90 || w == 180 || w == 270)
            v.BildDrehenWinkel = w;
        v.Objektqualitaet = std::clamp(Ini.ReadInteger(Dokument, "Objektqualitaet", 0), 0, 3);
    }
    v.LinksGesetzt = Ini.ValueExists(Dokument, "Links");
    v.ObenGesetzt = Ini.ValueExists(Dokument, "Oben");
    v.Links = zahl(Ini, Dokument, "Links", nan);
    v.Oben = zahl(Ini, Dokument, "Oben", nan);
    v.LinksGesetzt = v.LinksGesetzt && !std::isnan(v.Links);
    v.ObenGesetzt = v.ObenGesetzt && !std::isnan(v.Oben);
    v.Hintergrundbild = Ini.ReadString(Dokument, "Hintergrundbild", "");
    v.HintergrundbildAktiv = Ini.ReadBool(Dokument, "HintergrundbildAktiv", !v.Hintergrundbild.empty());
    return v;
}

void PlatziereNachVoreinstellung(const TDruckVoreinstellung& V, TDokArt Art, const TSeite& S, TMmBox& Dok,
                                 TAusrichtungen& A, double& Zoom, double Ratio)
{
    A = V.Ausrichtungen;
    WendeAusrichtungenAn(Art, S, Dok, A, Zoom, Ratio);
    if (!A.ZoomOptimal) {
        Zoom = V.Zoom;
        SetzeZoom(Art, S, Dok, Zoom, Ratio);
        // The stickies hold again for the new size.
        WendeAusrichtungenAn(Art, S, Dok, A, Zoom, Ratio);
    }
    if (!A.XZentriert && !A.LBuendig && !A.RBuendig)
        Dok.Links = V.LinksGesetzt ? V.Links
                    : Art == TDokArt::Text ? S.LeftMargin
                                           : (S.DruckBreite() - Dok.Breite) / 2 + S.LeftMargin;
    if (!A.YZentriert && !A.OBuendig && !A.UBuendig)
        Dok.Oben = V.ObenGesetzt ? V.Oben
                   : Art == TDokArt::Text ? S.TopMargin
                                          : (S.DruckHoehe() - Dok.Hoehe) / 2 + S.TopMargin;
}

std::filesystem::path VoreinstellungsDatei(const std::filesystem::path& Ordner, const std::string& Name)
{
    return Ordner / (Name + ".DRU");
}

std::vector<std::string> VoreinstellungsNamen(const std::filesystem::path& Ordner)
{
    std::vector<std::string> namen;
    std::error_code fehler;
    for (std::filesystem::directory_iterator it(Ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        const std::string name = it->path().filename().string();
        std::string endung = it->path().extension().string();
        for (char& c : endung)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (endung == ".DRU" && it->is_regular_file(fehler))
            namen.push_back(platform::DateinameOhneEndung(name, false));
    }
    if (namen.size() > 1)
        platform::SortiereListe(namen, false, false);
    namen.insert(namen.begin(), VoreinstellungAutomatisch);
    return namen;
}

TNamensPruefung PruefeVoreinstellungsName(const std::string& Name, std::string* Fehler)
{
    if (Name.empty())
        return TNamensPruefung::Leer;
    std::string gross = Name;
    for (char& c : gross)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (gross == "AUTOMATISCH")
        return TNamensPruefung::Automatisch;
    std::string pruef = Name;
    if (!platform::PruefeDateiname(pruef, false, true, Fehler))
        return TNamensPruefung::Verboten;
    return TNamensPruefung::Gut;
}

} // namespace veltocam::print
