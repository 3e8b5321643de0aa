#include "contour/document/contour_loading.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "contour/project/save_commands.h"
#include "platform/extension_lists.h"
#include "platform/path_utilities.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::contour {

namespace {

constexpr char CR2[] = "\r\r";
constexpr char CRLF[] = "\r\n";

// The file name without its folder.
std::string OhneOrdner(const std::string& Pfad)
{
    const auto trenner = Pfad.find_last_of("/\\");
    return trenner == std::string::npos ? Pfad : Pfad.substr(trenner + 1);
}

// The extension with its point in upper case (ASCII letters); empty when the name has none.
std::string EndungGross(const std::string& Pfad)
{
    const std::string name = OhneOrdner(Pfad);
    const auto punkt = name.rfind('.');
    if (punkt == std::string::npos)
        return {};
    std::string e = name.substr(punkt);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return e;
}

bool OrdnerVorhanden(const std::string& Ordner)
{
    std::error_code f;
    return !Ordner.empty() && std::filesystem::is_directory(Ordner, f);
}

// The extension key of a file: its extension upper case with the point and ";", ".;" for a
// file without extension.
std::string EndungsSchluessel(const std::string& Pfad)
{
    const std::string e = EndungGross(Pfad);
    return (e.empty() ? std::string(".") : e) + ";";
}

bool SchluesselImFilter(const std::string& Datei, const std::string& Filter)
{
    if (EndungGross(Datei).empty())
        return Filter.find(".;") != std::string::npos;
    return platform::EndungImFilter(Datei, Filter);
}

// Appends the extension unless it is empty.
std::string MitEndung(std::string Name, const std::string& Endung) { return Name + Endung; }

} // namespace

std::string FilterErsteEndung(std::string_view Filter)
{
    std::string e = SELEndung(Filter);
    // A filter listing several extensions gives its first one.
    const auto ende = e.find_first_of(",;");
    if (ende != std::string::npos)
        e.erase(ende);
    return e == "." ? std::string() : e;
}

TLadeEntscheidung LadeWeg(const std::string& Datei, bool Neu, const TLadeVorgaben& V)
{
    if (!Neu && SchluesselImFilter(Datei, V.FilterDXF))
        return {TLadeWeg::DXF, -1};
    if (Neu)
        return {TLadeWeg::NeueKontur, -1};
    if (SchluesselImFilter(Datei, V.FilterSEL))
        return {TLadeWeg::SEL, -1};
    if (SchluesselImFilter(Datei, V.CNCFilter))
        return {TLadeWeg::CNC, -1};
    if (SchluesselImFilter(Datei, V.VariantenEndungenText)) {
        // The variants list their extensions as ".NC;" (an empty one as ".;").
        const std::string schluessel = EndungsSchluessel(Datei);
        for (std::size_t i = 0; i < V.VariantenEndungen.size(); ++i) {
            std::string v = V.VariantenEndungen[i];
            std::transform(v.begin(), v.end(), v.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (!v.empty() && v.front() != '.')
                v.insert(0, ".");
            if (v.empty() || v.back() != ';')
                v += ';';
            if (v == schluessel)
                return {TLadeWeg::Variante, static_cast<int>(i)};
        }
    }
    return {TLadeWeg::Unbekannt, -1};
}

std::string GetCNCPfadundDateiname(const std::string& Quelle, const TLadeVorgaben& V)
{
    const std::string name = platform::DateinameOhneEndung(OhneOrdner(Quelle), false);
    std::string pfad;
    if (OrdnerVorhanden(V.EditBSpeicherOrt)) {
        pfad = platform::PfadMitBackslash(V.EditBSpeicherOrt) + V.EditBVorsatz + name;
    } else {
        const std::string ordner = Quelle.substr(0, Quelle.size() - OhneOrdner(Quelle).size());
        pfad = ordner + V.EditBVorsatz + name;
    }
    return MitEndung(pfad, FilterErsteEndung(V.CNCFilter));
}

std::string GetSELPfadundDateiname(const std::string& Quelle, const TLadeVorgaben& V)
{
    std::string pfad;
    if (V.CheckBoxBSELimCNCOrtSpeichern && OrdnerVorhanden(V.EditBSpeicherOrt))
        pfad = platform::PfadMitBackslash(V.EditBSpeicherOrt) +
               platform::DateinameOhneEndung(OhneOrdner(Quelle), false);
    else
        pfad = platform::DateinameOhneEndung(Quelle, false);
    return MitEndung(pfad, FilterErsteEndung(V.FilterSEL));
}

std::string NeueKonturDateiName(const std::string& Ordner, const TLadeVorgaben& V)
{
    return GetSELPfadundDateiname(platform::PfadMitBackslash(Ordner) + "NONAME" + FilterErsteEndung(V.FilterSEL), V);
}

std::uint64_t GanzeMegabyte(std::uint64_t Bytes) { return Bytes / 1024 / 1024; }

void NeueKonturZeichnung(drawing::TDxf& Z, const std::string& Schriftart)
{
    Z.Clear();
    Z.Leer = 0;
    auto typ = std::make_unique<drawing::TIntDxfLineType>();
    Z.LinienTypen.push_back(std::move(typ));
    Z.Layer.push_back(drawing::NeuerDxfLayer());
    auto stil = std::make_unique<drawing::TIntDxfStyle>();
    stil->Name = "Default";
    stil->Schrift = Schriftart;
    std::transform(stil->Schrift.begin(), stil->Schrift.end(), stil->Schrift.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    stil->Hoehe = 0;
    stil->BreitenFaktor = 1.0;
    Z.Styles.push_back(std::move(stil));
    Z.TabellenGeaendert();
    Z.Rand = 20;
    Z.GrenzeMin = drawing::Punkt3D(-100, -100, 0);
    Z.GrenzeMax = drawing::Punkt3D(100, 100, 1);
    Z.GrenzeMinOriginal = Z.GrenzeMin;
    Z.GrenzeMaxOriginal = Z.GrenzeMax;
    Z.BerechneAnsichtsRahmen(true);
}

void TKonturLader::SetzeVorschauZurueck()
{
    Z_.SelektionsZaehler = 1;
    Z_.GeladeneArt = geladene_art::Keine;
    Z_.ZeichnungGeladen = false;
    Z_.ZeichnungAktiv = false;
    Z_.CNCBildAktiv = false;
    Z_.UeberschreibenFragen = false;
    Z_.Memo1DXFDatei = MemoOhneDatei;
    Z_.Memo1NCPDatei = MemoOhneDatei;
    Z_.Memo1NCPGeaendert = false;
    Z_.DruckUndSucheAktiv = false;
    Z_.GroupBoxVor = Text(149, "Keine Daten geladen");
    try {
        F_.VorschauZuruecksetzen();
    } catch (const std::exception& e) {
        F_.FehlerProtokollSchreiben(
            0, Text(152, "Konverter zum Laden zur\xFC" "ck setzen"),
            toolpath::FormatiereText(
                Text(153, "Unerwarteter Fehler beim zur\xFC" "cksetzen der Datenstruktur! %sBitte noch mal neu Laden %s"),
                {CR2, std::string(CRLF) + e.what()}));
    }
}

// A changed NC text is given up only after the user agreed.
bool TKonturLader::NCTextAufgeben()
{
    if (!Z_.Memo1NCPGeaendert)
        return true;
    const std::string text =
        toolpath::FormatiereText(Text(155, "Datei in Konverter Laden: %sDie Datei \"%s\" wurde ver\xE4ndert/erstellt!"),
                                 {CR2, OhneOrdner(Z_.Memo1NCPDatei)}) +
        CR2 + Text(2, "Wenn Sie jetzt nicht abbrechen, gehen diese \xC4nderungen verloren!");
    return F_.Frage(text, {Text(156, "Laden"), Text(4, "Abbrechen")}, 1) == 0;
}

bool TKonturLader::VarianteVorDemLaden(const std::string& Datei, bool Neu)
{
    if (!V_.DialogVariantenauswahlvordemLaden)
        return true;
    // A SEL file names its own variant.
    if (!Neu && !EndungGross(Datei).empty() && EndungGross(Datei) == FilterErsteEndung(V_.FilterSEL))
        return true;
    if (V_.Varianten.size() > 1) {
        const TVariantenWahl w = F_.VariantenAuswahl(V_.Varianten, V_.AktVariante, false);
        if (w.Ergebnis != TVariantenErgebnis::Ok || w.Index < 0 ||
            w.Index >= static_cast<int>(V_.Varianten.size()))
            return false;
        V_.AktVariante = w.Index;
        F_.SetzeVariante(w.Index, false);
    } else if (V_.Varianten.size() == 1 && V_.AktVariante != 0) {
        V_.AktVariante = 0;
        F_.SetzeVariante(0, false);
    }
    return true;
}

bool TKonturLader::GrosseDateiLaden(const std::string& Datei)
{
    const std::uint64_t mb = GanzeMegabyte(platform::GetDateiGroesse(Datei));
    if (mb < GrosseDateiMegabyte)
        return true;
    const std::string text =
        toolpath::FormatiereText(Text(159, "Datei in Konverter Laden: %sDie Datei %s ist %s MB gro\xDF."),
                                 {CR2, OhneOrdner(Datei), std::to_string(mb)}) +
        CR2 + Text(161, "Das anzeigen kann deshalb etwas l\xE4nger dauern!");
    return F_.Frage(text, {Text(156, "Laden"), Text(4, "Abbrechen")}, 1) == 0;
}

bool TKonturLader::BitBtn9Click(const std::string& Datei, bool Neu, const std::string& Ordner)
{
    const std::string datei = Neu ? NeueKonturDateiName(Ordner, V_) : Datei.empty() ? Z_.AktDateiName : Datei;
    if (!NCTextAufgeben() || !VarianteVorDemLaden(datei, Neu))
        return false;
    Z_.AktDateiName = datei;
    Z_.DXFExportDateiName.clear();
    if (Neu) {
        Z_.DXFDateiName.clear();
        Z_.DXFDateiDatum.clear();
        Z_.SELDateiName = datei;
    } else {
        Z_.DXFDateiName = datei;
        Z_.DXFDateiDatum = platform::GetDateiDatumText(datei);
        Z_.SELDateiName = GetSELPfadundDateiname(datei, V_);
    }
    SetzeVorschauZurueck();
    bool fertig = false;
    try {
        fertig = Laden(datei, Neu);
    } catch (const std::exception&) {
        fertig = false;
    }
    if (!fertig) {
        SetzeVorschauZurueck();
        Z_.GroupBoxVor = Text(149, "Keine Daten geladen");
    }
    return fertig;
}

bool TKonturLader::Laden(const std::string& Datei, bool Neu)
{
    if (Datei.empty())
        return false;
    Z_.GroupBoxVor = Text(157, "Lade zum Konvertieren ") + OhneOrdner(Datei) + " ...";
    if (Neu) {
        Z_.GroupBoxVor = Text(158, "Kontur Neu erstellen");
    } else {
        if (!GrosseDateiLaden(Datei))
            return false;
        Z_.GroupBoxVor = Datei;
    }
    Z_.DruckUndSucheAktiv = true;
    const TLadeEntscheidung weg = LadeWeg(Datei, Neu, V_);
    switch (weg.Weg) {
    case TLadeWeg::DXF:
        return Zeichnung(false, false, Datei);
    case TLadeWeg::SEL:
    case TLadeWeg::NeueKontur:
        return Zeichnung(Neu, true, Datei);
    case TLadeWeg::CNC:
        NCProgramm(Datei);
        return true;
    case TLadeWeg::Variante:
        V_.AktVariante = weg.Variante;
        F_.SetzeVariante(weg.Variante, true);
        NCProgramm(Datei);
        return true;
    case TLadeWeg::Unbekannt:
        break;
    }
    F_.Meldung(Text(176, "Das Dateiformat (Dateiendung) wurde nicht als DXF erkannt!") + CR2 +
               Text(177, "Bitte w\xE4hlen Sie im folgenden Dialog, die Variante aus, oder Laden die Daten als Text, "
                         "oder brechen den Vorgang ab."));
    const TVariantenWahl w = F_.VariantenAuswahl(V_.Varianten, V_.AktVariante, true);
    if (w.Ergebnis == TVariantenErgebnis::AlsText) {
        Z_.GeladeneArt = geladene_art::Text;
        F_.TextLaden(Datei);
        Z_.Memo1DXFDatei = Datei;
        return true;
    }
    if (w.Ergebnis != TVariantenErgebnis::Ok || w.Index < 0 || w.Index >= static_cast<int>(V_.Varianten.size()))
        return false;
    V_.AktVariante = w.Index;
    F_.SetzeVariante(w.Index, true);
    NCProgramm(Datei);
    return true;
}

// DXF drawing (SEL false), SEL project or new contour.
bool TKonturLader::Zeichnung(bool Neu, bool SEL, const std::string& Datei)
{
    Z_.GeladeneArt = SEL ? geladene_art::SEL : geladene_art::DXF;
    Z_.Memo1DXFDatei = platform::DateinameOhneEndung(Datei, false) + "-Info.TXT";
    Z_.Memo1NCPDatei = GetCNCPfadundDateiname(Datei, V_);
    const int nummer = SEL ? 0 : 1000;
    const std::string ort = Neu ? Text(173, "Neue Kontur erstellen")
                                : SEL ? Text(168, "SEL Datei laden") : Text(163, "DXF Datei laden");
    try {
        try {
            if (Neu)
                F_.NeueKontur(Datei);
            else if (SEL)
                F_.SELLaden(Datei);
            else
                F_.DXFLaden(Datei);
        } catch (const std::exception& e) {
            if (Neu)
                throw;
            // A read error is reported; what was read stays and the load goes on.
            F_.FehlerProtokollSchreiben(
                nummer, ort,
                toolpath::FormatiereText(Text(164, "Datei %s konnte nicht geladen werden!"), {Datei}) + CRLF +
                    e.what());
        }
        Z_.ZeichnungAktiv = true;
        F_.ZeichnungAbschliessen();
        Z_.ZeichnungGeladen = true;
        if (SEL)
            F_.SELWarnungenZeigen();
    } catch (const std::exception& e) {
        Z_.ZeichnungGeladen = true;
        const std::string text =
            Neu ? Text(174, "Unerwarteter Fehler beim Erstellen der neuen Kontur")
                : Text(165, "Unerwarteter Fehler beim Laden der Datei! ") + Datei;
        F_.FehlerProtokollSchreiben(nummer, ort, text + CRLF + e.what());
    }
    // The program derived from a drawing or project may already exist: its first save asks.
    Z_.UeberschreibenFragen = true;
    return true;
}

void TKonturLader::NCProgramm(const std::string& Datei)
{
    Z_.GeladeneArt = geladene_art::CNC;
    F_.NCLaden(Datei);
    Z_.Memo1NCPDatei = Datei;
    Z_.Memo1NCPGeaendert = false;
    Z_.CNCBildAktiv = true;
    Z_.UeberschreibenFragen = false;
}

} // namespace veltocam::contour
