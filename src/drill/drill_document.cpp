#include "drill/drill_document.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "drill/drawing_info.h"
#include "drill/drawing_pick.h"
#include "drill/drill_templates.h"
#include "drill/program_picture.h"
#include "drawing/element_geometry.h"
#include "platform/codepage.h"
#include "platform/date_utilities.h"
#include "platform/extension_lists.h"
#include "platform/numbers.h"
#include "platform/path_utilities.h"
#include "platform/program_paths.h"
#include "platform/utilities.h"

namespace veltocam::drill {

namespace drill_document_detail {

struct VorlagenSchluessel {
    const char* Memo;
    const char* Pfad;
    const char* StandardDatei;
};

constexpr VorlagenSchluessel vorlagenSchluessel[5] = {
    {"Memo1Kopf", "EditKopf", KopfVorlageDatei},
    {"Memo1Haupt", "EditHaupt", HauptVorlageDatei},
    {"Memo1Fuss", "EditFuss", FussVorlageDatei},
    {"Memo1BeschriftungKopf", "EditBeschriftungKopf", BeschriftungKopfVorlageDatei},
    {"Memo1BeschriftungFuss", "EditBeschriftungFuss", BeschriftungFussVorlageDatei},
};

std::size_t index(TVorlage V)
{
    return static_cast<std::size_t>(V);
}

std::string grossText(std::string s)
{
    for (auto& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The document's file texts are Windows-1252 (they go into programs and questions); the file
// system takes UTF-8.
std::filesystem::path dateiPfad(const std::string& Text)
{
    return std::filesystem::path(platform::cp1252ZuUtf8(Text));
}

std::string dateiText(const std::filesystem::path& Pfad)
{
    return platform::utf8ZuCp1252(Pfad.string());
}

// The kind key of a file: its upper-cased extension with ";" (".;" without extension).
std::string endungsSchluessel(const std::filesystem::path& Datei)
{
    const std::string endung = Datei.extension().string();
    return (endung.empty() ? std::string(".") : grossText(endung)) + ";";
}

std::vector<std::string> leseTextZeilen(const std::filesystem::path& Datei)
{
    std::ifstream ein(Datei, std::ios::binary);
    if (!ein)
        throw std::runtime_error("Datei " + dateiText(Datei) + " konnte nicht gelesen werden!");
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return TextZeilen(inhalt.str());
}

} // namespace drill_document_detail

using namespace drill_document_detail;

TBohrDokument::TBohrDokument(IBohrRueckfrage& Rueckfrage)
    : BenutzerIniDatei(platform::EinstellungsOrdner() / "VELTOCAMUSER.INI"),
      DXFFilter(platform::DateiFilter().FilterDXF.empty() ? std::string("DXF-Dateien (*.DXF)|*.DXF;")
                                                         : platform::DateiFilter().FilterDXF),
      Arbeitskopie(std::make_unique<drawing::TDxf>()),
      ProgrammBild(std::make_unique<drawing::TDxf>()),
      r_(Rueckfrage)
{
    for (auto& d : vorlagenDatei_)
        d = KeineDatei;
}

// ---- settings and variants ----

std::filesystem::path TBohrDokument::VariantenDatei(const std::string& Name) const
{
    return platform::ProgrammPfadOrdner(platform::PfadVorlagen) / dateiPfad(Name + ".CFG");
}

std::string TBohrDokument::StandardVariante() const
{
    std::error_code fehler;
    return std::filesystem::is_regular_file(VariantenDatei(StandardVariantenName), fehler) ? StandardVariantenName
                                                                                           : std::string();
}

std::vector<std::string> TBohrDokument::Varianten() const
{
    std::vector<std::string> namen;
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator(platform::ProgrammPfadOrdner(platform::PfadVorlagen), fehler)) {
        if (e.is_regular_file(fehler) && grossText(e.path().extension().string()) == ".CFG")
            namen.push_back(dateiText(e.path().stem()));
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

void TBohrDokument::LeseVariantenEndungen()
{
    VariantenEndungen.clear();
    VariantenEndungenText.clear();
    for (const auto& name : Varianten()) {
        const platform::IniDatei ini(VariantenDatei(name));
        const std::string eintrag = "." + ini.ReadString(BohrSektion, "EditBExt", ErsteNCEndung) + ";";
        VariantenEndungen.push_back(eintrag);
        VariantenEndungenText += eintrag;
    }
}

void TBohrDokument::WaehleVariante(const std::string& Name)
{
    Variante = Name;
    if (Name.empty())
        return;
    const platform::IniDatei ini(VariantenDatei(Name));
    LeseKonverterEinstelungen(ini, BohrSektion, Einstellungen, ErsteNCEndung);
    LadeMemoTexte(GeladeneDatei);
}

void TBohrDokument::SichereVariante(const std::string& Name)
{
    const auto datei = VariantenDatei(Name);
    std::filesystem::create_directories(datei.parent_path());
    platform::IniDatei ini(datei, false);
    SichereKonverterEinstelungen(ini, BohrSektion, Einstellungen);
    ini.UpdateFile();
    Variante = Name;
    LeseVariantenEndungen();
}

std::string TBohrDokument::CNCDateiFilter() const
{
    return drill::CNCDateiFilter(Variante, Einstellungen.GetText("EditBExt"));
}

void TBohrDokument::SetzeNCEndung(const std::string& Endung)
{
    Einstellungen.SetText("EditBExt", Endung);
    if (ProgrammDatei == KeineDatei)
        return;
    std::filesystem::path datei = dateiPfad(ProgrammDatei);
    datei.replace_extension(Endung.empty() ? std::string() : dateiPfad("." + Endung).string());
    ProgrammDatei = dateiText(datei);
}

// ---- loading ----

void TBohrDokument::leseEinstellungenFuerZuruecksetzen()
{
    const platform::IniDatei ini(Variante.empty() ? BenutzerIniDatei : VariantenDatei(Variante));
    LeseZuruecksetzEinstelungen(ini, BohrSektion, Einstellungen, ErsteNCEndung);
}

void TBohrDokument::SetzeVorschauZurueck()
{
    DXFGeladen = false;
    Art = TGeladeneArt::Keine;
    DXFZeilen.clear();
    DXFDatei = KeineDatei;
    DXFGeaendert = false;
    ProgrammZeilen.clear();
    ProgrammDatei = KeineDatei;
    ProgrammGeaendert = false;
    NCPNeuErstellt = false;
    Beschriftungen.clear();
    for (const auto& s : vorlagenSchluessel)
        Einstellungen.SetText(s.Memo, "");
    Einstellungen.SetText("Memo1KopfAktuell", "");
    for (auto& d : vorlagenDatei_)
        d = KeineDatei;
    Zeichnung.reset();
    Arbeitskopie = std::make_unique<drawing::TDxf>();
    ProgrammBild->Clear();
    DXFMarkeIndex = -1;
    DXFMarkeText.clear();
    NCPMarkeIndex = -1;
    NCPMarkeText.clear();
    NCPLetzteZeile = -1;
    LetzterLauf = {};
    try {
        leseEinstellungenFuerZuruecksetzen();
    } catch (const std::exception& f) {
        r_.FehlerProtokollSchreiben(sp(35, "Bildansicht Zur\xFC" "ck setzen"),
                                    sp(36, " Unerwarteter Fehler beim zur\xFC" "cksetzen der Datenstruktur!") + " " +
                                        f.what());
    }
}

void TBohrDokument::LadeMemoTexte(const std::string& Datei)
{
    for (const auto& s : vorlagenSchluessel)
        Einstellungen.SetText(s.Memo, "");
    Einstellungen.SetText("Memo1KopfAktuell", "");
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string pfad = Einstellungen.GetText(vorlagenSchluessel[i].Pfad);
        std::string text;
        if (pfad.empty() || !LeseVorlage(dateiPfad(pfad), text))
            continue;
        Einstellungen.SetText(vorlagenSchluessel[i].Memo, text);
        vorlagenDatei_[i] = pfad;
        if (i == 0) {
            Einstellungen.SetText("Memo1KopfAktuell", text);
            SetzeMemoKopfDaten(Datei);
        }
    }
}

void TBohrDokument::SetzeStandardVorlagenPfade()
{
    for (const auto& s : vorlagenSchluessel) {
        const std::filesystem::path datei =
            platform::ProgrammPfadOrdner(platform::PfadVorlagen) / dateiPfad(s.StandardDatei);
        std::error_code fehler;
        if (std::filesystem::is_regular_file(datei, fehler))
            Einstellungen.SetText(s.Pfad, dateiText(datei));
    }
}

void TBohrDokument::LadeVorlage(TVorlage Vorlage, const std::filesystem::path& Datei)
{
    std::string text;
    if (!LeseVorlage(Datei, text))
        throw std::runtime_error("Datei " + dateiText(Datei) + " nicht gefunden!");
    const auto& s = vorlagenSchluessel[index(Vorlage)];
    Einstellungen.SetText(s.Memo, text);
    Einstellungen.SetText(s.Pfad, dateiText(Datei));
    vorlagenDatei_[index(Vorlage)] = dateiText(Datei);
    if (Vorlage == TVorlage::Kopf) {
        Einstellungen.SetText("Memo1KopfAktuell", text);
        SetzeMemoKopfDaten(GeladeneDatei);
    }
}

void TBohrDokument::SetzeMemoKopfDaten(const std::string& Datei)
{
    TKopfDaten daten;
    daten.Vorsatz = Einstellungen.GetText("EditBVorsatz");
    daten.Ende = Einstellungen.GetText("EditBEnde");
    daten.Datum = platform::DatumText(std::time(nullptr));
    daten.Durchmesser = platform::RealZuFestText(Einstellungen.GetReal("ZEditDurchmesserAktuell"), 2);
    daten.Variante = Variante;
    auto zeilen = TextZeilen(Einstellungen.GetText("Memo1KopfAktuell"));
    FuelleKopfZeilen(zeilen, Datei, daten);
    Einstellungen.SetText("Memo1KopfAktuell", ZeilenText(zeilen));
}

void TBohrDokument::SetzeDurchmesserAktuell(Extended Durchmesser)
{
    Einstellungen.SetReal("ZEditDurchmesserAktuell", Durchmesser);
    SetzeMemoKopfDaten(GeladeneDatei);
    if (Zeichnung)
        Zeichnung->MaxBohrRadius = Durchmesser / 2 + 0.1L;
}

void TBohrDokument::ladeZeichnung(const std::filesystem::path& Datei)
{
    const std::string pfad = dateiText(Datei);
    DXFDatei = dateiText(Datei.parent_path() / Datei.stem()) + "-Info.TXT";
    DXFZeilen = {sp(45, "Informationen \xFC" "ber die Datei:"), "  " + pfad, ""};
    ProgrammDatei = BohrZielName(pfad, Einstellungen.GetText("EditBVorsatz"), CNCDateiFilter());
    Zeichnung = std::make_unique<drawing::TDxf>();
    try {
        std::ifstream ein(Datei, std::ios::binary);
        if (!ein)
            throw std::runtime_error("Datei kann nicht ge\xF6" "ffnet werden");
        Zeichnung->LoadFromStream(ein);
    } catch (const std::exception&) {
        // Reported; the load goes on with an empty drawing.
        Zeichnung = std::make_unique<drawing::TDxf>();
        r_.FehlerProtokollSchreiben(sp(46, "DXF Datei laden"),
                                    platform::FormatSicher(sp(47, "Datei %s konnte nicht geladen werden!"), {pfad}));
    }
    Zeichnung->Nullpunkt.X = Einstellungen.GetReal("ZEditOffsetX");
    Zeichnung->Nullpunkt.Y = Einstellungen.GetReal("ZEditOffsetY");
    // The drawing picture: both zero-point crosses, the drillable holes marked, the sequence
    // lines and the background as the view switches say.
    Zeichnung->FadenkreuzOriginal = 1;
    Zeichnung->FadenkreuzNullpunkt = 1;
    Zeichnung->Bohrbild = 1;
    Zeichnung->AblaufVerbindungen = Einstellungen.GetBool("CheckBoxAblaufV") ? 1 : 0;
    Zeichnung->SetzeFarbschema(Einstellungen.GetBool("ImageBlackOnWhite"));
    const TDXFInfo info = SetzeDXFInfo(*Zeichnung, Einstellungen.GetReal("ZEditDurchmesserAktuell"), r_);
    DXFZeilen.insert(DXFZeilen.end(), info.Zeilen.begin(), info.Zeilen.end());
    // The drill diameter and the zero-point circle are fields of two decimals: they take the
    // drawing's values as the fields show them.
    if (info.DurchmesserGesetzt)
        Einstellungen.SetReal("ZEditDurchmesserAktuell", platform::RundeAuf2Stellen(static_cast<double>(info.Durchmesser)));
    if (info.NPKGesetzt)
        Einstellungen.SetReal("ZEditNPK", platform::RundeAuf2Stellen(static_cast<double>(info.NPK)));
    if (info.OffsetGesetzt) {
        Einstellungen.SetReal("ZEditOffsetX", info.OffsetX);
        Einstellungen.SetReal("ZEditOffsetY", info.OffsetY);
    }
    Zeichnung->MaxBohrRadius = Einstellungen.GetReal("ZEditDurchmesserAktuell") / 2 + 0.1L;
    DXFGeladen = true;
    Art = TGeladeneArt::Zeichnung;
    SucheBeschriftungInCNCDatei(dateiPfad(ProgrammDatei));
}

bool TBohrDokument::SucheBeschriftungInCNCDatei(const std::filesystem::path& Datei)
{
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(Datei, fehler))
        return false;
    std::ifstream ein(Datei, std::ios::binary);
    const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    return LeseBeschriftungsBlock(platform::TextZeilen(inhalt), Einstellungen, Beschriftungen);
}

void TBohrDokument::ErsetzeBeschriftungen(drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel)
{
    TErsetzTexte texte;
    texte.BeschriftungBeginn = sp(177, "Beschriftung Beginn");
    texte.FussBeginn = sp(106, "Fuss Beginn");
    texte.Beschriftungen = sp(217, "Beschriftungen");
    drill::ErsetzeBeschriftungen(ProgrammZeilen, Beschriftungen, Einstellungen, Schrift, MmProPixel, texte);
    ProgrammGeaendert = true;
    NCPNeuErstellt = true;
    ErstelleNCPBildNeu();
}

TLadeErgebnis TBohrDokument::Lade(const std::filesystem::path& Datei)
{
    if (DXFGeaendert || ProgrammGeaendert) {
        const std::string name = ProgrammGeaendert ? ProgrammDatei : DXFDatei;
        const std::string text =
            platform::FormatSicher(sp(37, "Datei in Konverter Laden: %sDie Datei \"%s\" wurde ver\xE4ndert!"),
                                   {std::string("\r\r"), name}) +
            "\r\r" + sp(2, "Wenn Sie jetzt nicht abbrechen, gehen diese \xC4nderungen verloren!");
        if (r_.Frage(TFrageArt::Warnung, text, {sp(38, "Laden"), sp(4, "Abbrechen")}, 1) != 0)
            return TLadeErgebnis::Abgebrochen;
    }
    GeladeneDatei = dateiText(Datei);
    SetzeVorschauZurueck();
    if (Datei.empty())
        return TLadeErgebnis::Leer;
    bool geladen = false;
    try {
        const std::uint64_t mb = platform::GetDateiGroesse(Datei) / 1024 / 1024;
        if (mb > 10) {
            const std::string text =
                sp(41, "Datei in Konverter Laden:") + "\r\r" +
                platform::FormatSicher(sp(42, "Die Datei %s ist %s MB gro\xDF."),
                                       {dateiText(Datei.filename()), std::to_string(mb)}) +
                "\r\r" + sp(43, "Das anzeigen kann deshalb etwas l\xE4nger dauern!");
            if (r_.Frage(TFrageArt::Bestaetigung, text, {sp(38, "Laden"), sp(4, "Abbrechen")}, 1) != 0) {
                SetzeVorschauZurueck();
                return TLadeErgebnis::Leer;
            }
        }
        const std::string schluessel = endungsSchluessel(Datei);
        if (DXFFilter.find(schluessel) != std::string::npos) {
            ladeZeichnung(Datei);
        } else {
            const bool eigene = CNCDateiFilter().find(schluessel) != std::string::npos;
            if (!eigene) {
                LeseVariantenEndungen();
                const auto it = std::find(VariantenEndungen.begin(), VariantenEndungen.end(), schluessel);
                if (it != VariantenEndungen.end())
                    WaehleVariante(Varianten()[static_cast<std::size_t>(it - VariantenEndungen.begin())]);
            }
            if (eigene || CNCDateiFilter().find(schluessel) != std::string::npos) {
                ProgrammZeilen = leseTextZeilen(Datei);
                ProgrammDatei = dateiText(Datei);
                Art = TGeladeneArt::Programm;
                ErstelleNCPBild(ProgrammZeilen, true, 0.5L);
            } else {
                DXFZeilen = leseTextZeilen(Datei);
                DXFDatei = dateiText(Datei);
                Art = TGeladeneArt::Sonstige;
            }
        }
        geladen = true;
        LadeMemoTexte(GeladeneDatei);
    } catch (const std::exception& f) {
        r_.FehlerProtokollSchreiben(sp(46, "DXF Datei laden"),
                                    sp(48, "Unerwarteter Fehler beim Laden der Datei! ") + GeladeneDatei + " (" +
                                        f.what() + ")");
        if (!geladen) {
            SetzeVorschauZurueck();
            return TLadeErgebnis::Leer;
        }
    }
    return TLadeErgebnis::Geladen;
}

// ---- the program ----

const TBohrLauf& TBohrDokument::Erzeuge()
{
    TBohrLaufKontext k;
    k.GeladeneDatei = GeladeneDatei;
    k.CNCFilter = CNCDateiFilter();
    k.AnzahlBeschriftungen = Beschriftungen.size();
    drawing::TTTFToVectorConverter schrift;
    k.Beschriftungen = &Beschriftungen;
    k.Schrift = &schrift;
    k.MmProPixel = drawing::MmProPixel();
    LetzterLauf = ErzeugeBohrProgramm(Einstellungen, DXFGeladen ? Zeichnung.get() : nullptr, *Arbeitskopie, k, r_);
    if (LetzterLauf.Gelaufen)
        NCPNeuErstellt = true;
    ProgrammZeilen = LetzterLauf.Zeilen;
    ProgrammDatei = LetzterLauf.ZielName;
    if (LetzterLauf.Gelaufen)
        ErstelleNCPBild(ProgrammZeilen, false, Einstellungen.GetReal("ZEditDurchmesserAktuell") / 2);
    ProgrammGeaendert = true;
    if (!LetzterLauf.Fehler.empty())
        r_.FehlerProtokollSchreiben("Start", LetzterLauf.Fehler);
    return LetzterLauf;
}

void TBohrDokument::SetzeProgrammText(std::vector<std::string> Zeilen)
{
    ProgrammZeilen = std::move(Zeilen);
    ProgrammGeaendert = true;
}

// ---- the program picture ----

void TBohrDokument::ErstelleNCPBild(const std::vector<std::string>& Zeilen, bool BeschriftungenLesen, Extended Radius)
{
    NCPMarkeIndex = -1;
    NCPMarkeText.clear();
    TNCPBildErgebnis erg = drill::ErstelleNCPBild(*ProgrammBild, Zeilen, Einstellungen, Radius);
    if (BeschriftungenLesen && !erg.Beschriftungen.empty())
        Beschriftungen = std::move(erg.Beschriftungen);
}

void TBohrDokument::ErstelleNCPBildNeu()
{
    ErstelleNCPBild(ProgrammZeilen, false, Einstellungen.GetReal("ZEditDurchmesserAktuell") / 2);
}

bool TBohrDokument::SetzeBildNachZeile(std::size_t Zeile)
{
    const auto nr = static_cast<std::ptrdiff_t>(Zeile);
    if (nr == NCPLetzteZeile)
        return false;
    NCPLetzteZeile = nr;
    NCPMarkeText.clear();
    NCPMarkeIndex = -1;
    ProgrammBild->Markierungen.clear();
    if (Zeile >= ProgrammZeilen.size())
        return true;
    try {
        const std::ptrdiff_t i = BohrungDerZeile(*ProgrammBild, ProgrammZeilen[Zeile], Einstellungen);
        if (i >= 0) {
            NCPMarkeIndex = i;
            NCPMarkeText = BohrMarkenText(sp(159, "  (Markierung X= "), *ProgrammBild->Elemente[static_cast<std::size_t>(i)]);
        }
    } catch (const std::exception&) {
        // Reported; the mark stays cleared.
        NCPMarkeIndex = -1;
        NCPMarkeText.clear();
        r_.FehlerProtokollSchreiben(sp(172, "Bild nach Zeile setzen"),
                                    sp(173, "Unerwarteter Fehler beim setzen des Bildes nach der aktuellen Zeile!"));
    }
    SetzeMarkierung(*ProgrammBild, NCPMarkeIndex);
    return true;
}

std::ptrdiff_t TBohrDokument::WaehleZeileAusBild(Extended X, Extended Y)
{
    NCPMarkeIndex = -1;
    NCPMarkeText.clear();
    ProgrammBild->Markierungen.clear();
    try {
        const TNCPKlick k = KlickInNCPBild(*ProgrammBild, ProgrammZeilen, Einstellungen, X, Y);
        if (k.Element < 0)
            return -1;
        const drawing::TIntDxfEntity& e = *ProgrammBild->Elemente[static_cast<std::size_t>(k.Element)];
        NCPMarkeIndex = k.Element;
        if (k.Strich) {
            NCPMarkeText = StreckenMarkenText(sp(163, "  (Markierung X1="), e);
        } else {
            NCPMarkeText = BohrMarkenText(sp(159, "  (Markierung X= "), e);
        }
        if (k.Zeile >= 0)
            NCPLetzteZeile = k.Zeile;
        SetzeMarkierung(*ProgrammBild, NCPMarkeIndex);
        return k.Zeile;
    } catch (const std::exception&) {
        // Reported; the mark stays cleared.
        NCPMarkeIndex = -1;
        NCPMarkeText.clear();
        r_.FehlerProtokollSchreiben(sp(170, "Markieren"), sp(171, " Unerwarteter Fehler beim Markieren!"));
        return -1;
    }
}

// ---- picking in the drawing, zero point on an object, transforms ----

std::ptrdiff_t TBohrDokument::WaehleElementInZeichnung(Extended X, Extended Y)
{
    DXFMarkeIndex = -1;
    DXFMarkeText.clear();
    if (!Zeichnung)
        return -1;
    try {
        TMarkenTexte texte;
        texte.Punkt = sp(159, texte.Punkt.c_str());
        texte.Strecke = sp(163, texte.Strecke.c_str());
        TZeichnungsWahl wahl = WaehleZeichnungsElement(*Zeichnung, X, Y, texte);
        DXFMarkeIndex = wahl.Index;
        DXFMarkeText = std::move(wahl.Text);
    } catch (const std::exception&) {
        // Reported; nothing stays marked.
        DXFMarkeIndex = -1;
        DXFMarkeText.clear();
        r_.FehlerProtokollSchreiben(sp(167, "Selektieren"), sp(168, " Unerwarteter Fehler beim Selektieren!"));
    }
    SetzeMarkierung(*Zeichnung, DXFMarkeIndex);
    return DXFMarkeIndex;
}

void TBohrDokument::SetzeNullpunktOffset(Extended X, Extended Y)
{
    Einstellungen.SetReal("ZEditOffsetX", X);
    Einstellungen.SetReal("ZEditOffsetY", Y);
    if (Zeichnung) {
        Zeichnung->Nullpunkt.X = X;
        Zeichnung->Nullpunkt.Y = Y;
    }
}

bool TBohrDokument::SetzeNullpunktAufObjekt(TNullpunktAchsen Achsen)
{
    namespace art = drawing::entity_art;
    if (!Zeichnung || DXFMarkeIndex < 0 || static_cast<std::size_t>(DXFMarkeIndex) >= Zeichnung->Elemente.size()) {
        r_.Frage(TFrageArt::Warnung, sp(461, "Bitte zuerst ein Objekt selektieren!"), {"OK"}, 0);
        return false;
    }
    const drawing::TIntDxfEntity& e = *Zeichnung->Elemente[static_cast<std::size_t>(DXFMarkeIndex)];
    Extended x = e.P1.X, y = e.P1.Y;
    if (e.Art != art::Kreis && e.Art != art::Punkt) {
        const bool bogen = e.Art == art::Bogen;
        const std::string frage = e.Art == art::Linie
                                      ? sp(454, "M\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt der Linie setzen?")
                                  : bogen ? sp(458, "M\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt des Bogens setzen?")
                                          : sp(459, "M\xF6" "chten Sie auf dem Startpunkt, Endpunkt oder Mittelpunkt des Textes setzen?");
        const int wahl = r_.Frage(TFrageArt::Bestaetigung, sp(453, "Nullpunkt setzen!") + "\r\r" + frage,
                                  {sp(455, "Startpunkt"), sp(456, "Endpunkt"), sp(457, "Mittelpunkt")}, bogen ? 2 : 1);
        if (wahl == 0)
            drawing::EntityStartPunkt(e, x, y);
        else if (wahl == 1)
            drawing::EntityEndPunkt(e, x, y);
        else if (wahl == 2 && !bogen)
            drawing::EntityMittelPunkt(e, x, y);
        else if (wahl != 2)
            return false;
    }
    SetzeNullpunktOffset(Achsen == TNullpunktAchsen::Y ? Einstellungen.GetReal("ZEditOffsetX") : x,
                         Achsen == TNullpunktAchsen::X ? Einstellungen.GetReal("ZEditOffsetY") : y);
    return true;
}

std::size_t TBohrDokument::NeueBeschriftung(const std::string& Text, TBohrBeschriftungsWerte& W)
{
    W.Links -= 2;
    W.Oben += 2;
    Beschriftungen.push_back({Text, BeschriftungsParameterText(W)});
    return Beschriftungen.size() - 1;
}

void TBohrDokument::SetzeBeschriftung(std::size_t Index, const std::string& Text, const TBohrBeschriftungsWerte& W)
{
    if (Index >= Beschriftungen.size())
        return;
    Beschriftungen[Index] = {Text, BeschriftungsParameterText(W)};
}

std::ptrdiff_t TBohrDokument::LoescheBeschriftung(std::size_t Index)
{
    if (Index < Beschriftungen.size())
        Beschriftungen.erase(Beschriftungen.begin() + static_cast<std::ptrdiff_t>(Index));
    return static_cast<std::ptrdiff_t>(Beschriftungen.size()) - 1;
}

void TBohrDokument::ErstelleBeschriftungsVorschau(std::ptrdiff_t Gewaehlt, bool MitOffset,
                                                 drawing::TTTFToVectorConverter& Schrift, Extended MmProPixel)
{
    BeschriftungsVorschau.clear();
    vorschauDaten_.clear();
    GewaehlteBeschriftungZahlen.reset();
    const Extended ox = MitOffset ? Einstellungen.GetReal("ZEditOffsetX") : 0;
    const Extended oy = MitOffset ? Einstellungen.GetReal("ZEditOffsetY") : 0;
    for (std::size_t i = 0; i < Beschriftungen.size(); ++i) {
        auto daten = std::make_unique<drawing::TBeschriftungData>();
        const bool gewaehlt = static_cast<std::ptrdiff_t>(i) == Gewaehlt;
        const TBohrPfadZahlen zahlen =
            drill::BaueBeschriftungsVorschau(*daten, Beschriftungen[i], ox, oy, gewaehlt, Schrift, MmProPixel);
        if (gewaehlt)
            GewaehlteBeschriftungZahlen = zahlen;
        BeschriftungsVorschau.push_back({Beschriftungen[i].Text, daten.get()});
        vorschauDaten_.push_back(std::move(daten));
    }
}

std::ptrdiff_t TBohrDokument::BeschriftungAmPunkt(Extended X, Extended Y) const
{
    for (std::size_t i = 0; i < BeschriftungsVorschau.size(); ++i) {
        const drawing::TBeschriftungData* b = BeschriftungsVorschau[i].Objekt;
        if (b && X > b->Werte[0] && X < b->Werte[0] + b->Werte[2] && Y > b->Werte[1] - b->Werte[3] && Y < b->Werte[1])
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void TBohrDokument::SetzeAblauf(bool An)
{
    Einstellungen.SetBool("CheckBoxAblaufV", An);
    if (Zeichnung) {
        Zeichnung->AblaufVerbindungen = An ? 1 : 0;
        Zeichnung->MaxBohrRadius = Einstellungen.GetReal("ZEditDurchmesserAktuell") / 2 + 0.1L;
    }
    ProgrammBild->AblaufVerbindungen = An ? 1 : 0;
}

void TBohrDokument::SetzeWeissenHintergrund(bool Weiss)
{
    Einstellungen.SetBool("ImageBlackOnWhite", Weiss);
    if (Zeichnung)
        Zeichnung->SetzeFarbschema(Weiss);
    ProgrammBild->SetzeFarbschema(Weiss);
}

void TBohrDokument::DreheZeichnung(Extended Winkel, bool Uhrzeigersinn)
{
    if (!Zeichnung || !std::isfinite(Winkel))
        return;
    Zeichnung->DreheZeichnung(Uhrzeigersinn, Winkel);
    Zeichnung->BerechneGrenzen(20, true, false);
    // The mark follows its element.
    SetzeMarkierung(*Zeichnung, DXFMarkeIndex);
}

bool TBohrDokument::DehneZeichnung(Extended Prozent)
{
    if (!Zeichnung || Prozent == 0)
        return false;
    if (!(Prozent >= -99.9L) || !std::isfinite(Prozent)) {
        r_.Frage(TFrageArt::Warnung, sp(588, "Der angegeben Wert f\xFCr die Verkleinerung ist nicht m\xF6glich!"), {"OK"}, 0);
        return false;
    }
    Zeichnung->DehneZeichnung(Prozent, Prozent, Prozent);
    Zeichnung->BerechneGrenzen(20, true, false);
    // The mark follows its element.
    SetzeMarkierung(*Zeichnung, DXFMarkeIndex);
    return true;
}

void TBohrDokument::SpiegeleZeichnung(bool InX)
{
    if (!Zeichnung)
        return;
    Zeichnung->SpiegeleZeichnung({0, 0, 0}, InX);
    Zeichnung->BerechneGrenzen(20, true, false);
    // The mark follows its element.
    SetzeMarkierung(*Zeichnung, DXFMarkeIndex);
}

// ---- saving ----

bool TBohrDokument::SpeichereProgramm()
{
    if (ProgrammDatei == KeineDatei || ProgrammDatei.empty())
        return false;
    std::error_code fehler;
    if (NCPNeuErstellt && std::filesystem::exists(dateiPfad(ProgrammDatei), fehler)) {
        const std::string text = sp(86, "Datei sichern:") + "\r\r" +
                                 platform::FormatSicher(sp(87, "Die Datei \"%s\" existiert bereits!"), {ProgrammDatei});
        if (r_.Frage(TFrageArt::Bestaetigung, text, {sp(78, "Sichern"), sp(4, "Abbrechen")}, 1) != 0)
            return false;
    }
    NCPNeuErstellt = false;
    SchreibeTextDatei(dateiPfad(ProgrammDatei), ProgrammZeilen);
    ProgrammGeaendert = false;
    return true;
}

void TBohrDokument::SpeichereProgrammAls(const std::filesystem::path& Datei)
{
    SchreibeTextDatei(Datei, ProgrammZeilen);
    NCPNeuErstellt = false;
    ProgrammDatei = dateiText(Datei);
    ProgrammGeaendert = false;
}

bool TBohrDokument::SpeichereDXFText()
{
    if (DXFDatei == KeineDatei || DXFDatei.empty())
        return false;
    SchreibeTextDatei(dateiPfad(DXFDatei), DXFZeilen);
    DXFGeaendert = false;
    return true;
}

void TBohrDokument::SpeichereDXFTextAls(const std::filesystem::path& Datei)
{
    SchreibeTextDatei(Datei, DXFZeilen);
    DXFDatei = dateiText(Datei);
    DXFGeaendert = false;
}

bool TBohrDokument::SpeichereVorlage(TVorlage Vorlage)
{
    const std::string& datei = vorlagenDatei_[index(Vorlage)];
    if (datei == KeineDatei)
        return false;
    SchreibeTextDatei(dateiPfad(datei), TextZeilen(Einstellungen.GetText(vorlagenSchluessel[index(Vorlage)].Memo)));
    return true;
}

void TBohrDokument::SpeichereVorlageAls(TVorlage Vorlage, const std::filesystem::path& Datei)
{
    const auto& s = vorlagenSchluessel[index(Vorlage)];
    SchreibeTextDatei(Datei, TextZeilen(Einstellungen.GetText(s.Memo)));
    vorlagenDatei_[index(Vorlage)] = dateiText(Datei);
    Einstellungen.SetText(s.Pfad, dateiText(Datei));
}

const std::string& TBohrDokument::VorlagenDatei(TVorlage Vorlage) const
{
    return vorlagenDatei_[index(Vorlage)];
}

} // namespace veltocam::drill
