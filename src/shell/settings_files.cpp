#include "shell/settings_files.h"
#include "shell/instance_folder.h"
#include "shell/placement.h"

#include "platform/extension_lists.h"
#include "platform/file_lookup.h"
#include "platform/language_texts.h"
#include "platform/program_paths.h"
#include "platform/date_utilities.h"
#include "platform/file_save.h"
#include "platform/codepage.h"
#include "platform/utilities.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace veltocam::shell {

namespace detail {

struct IniDateien {
    std::unique_ptr<platform::IniDatei> programm;
    std::unique_ptr<platform::IniDatei> user;
    std::filesystem::path userOrdner;
};

IniDateien& iniDateien()
{
    static IniDateien dateien;
    return dateien;
}

std::filesystem::path dateiImOrdner(const std::filesystem::path& ordner, const char* name)
{
    if (auto gefunden = platform::FindeImOrdner(ordner, name))
        return *gefunden;
    return ordner / name;
}

// The user settings file of a per-user folder, in the user's settings folder. A file left in
// the application-data folder, where it was kept before, is moved there once; where it
// cannot be moved it stays in use where it is, so no setting is lost.
std::filesystem::path eigeneUserIni()
{
    const auto ordner = platform::EinstellungsOrdner();
    std::error_code fehler;
    std::filesystem::create_directories(ordner, fehler);
    if (auto gefunden = platform::FindeImOrdner(ordner, "VELTOCAMUSER.INI"))
        return *gefunden;
    const auto neu = ordner / "VELTOCAMUSER.INI";
    const auto alt = platform::FindeImOrdner(platform::AnwendungsDatenOrdner(), "VELTOCAMUSER.INI");
    if (!alt)
        return neu;
    std::filesystem::rename(*alt, neu, fehler);
    if (!fehler)
        return neu;
    // Another file system: copy the bytes, then remove the old file. The copy counts only
    // when every byte was read; it keeps the old file's permissions.
    const auto groesse = std::filesystem::file_size(*alt, fehler);
    const auto rechte = std::filesystem::status(*alt, fehler).permissions();
    if (fehler)
        return *alt;
    std::ifstream ein(*alt, std::ios::binary);
    const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (!ein.is_open() || ein.bad() || inhalt.size() != groesse || platform::DateiSicherSpeichern(neu, inhalt))
        return *alt;
    std::filesystem::permissions(neu, rechte & std::filesystem::perms::all, fehler);
    if (fehler) {
        std::filesystem::remove(neu, fehler);
        return *alt;
    }
    std::filesystem::remove(*alt, fehler);
    return neu;
}

std::string leseFehlerText(int nummer, const std::string& bereich)
{
    using platform::GetSprachTextUnit;
    const std::string kopf = nummer == 1200
        ? GetSprachTextUnit("Optionen", 84, "Fehler (403) Die Programm-Optionen-Datei(INI) ist Fehlerhaft!")
        : GetSprachTextUnit("Optionen", 112, "Fehler (403) Die User-Optionen-Datei(INI) ist Fehlerhaft!");
    return kopf + "\n\r" + GetSprachTextUnit("Optionen", 104, "Im Bereich ") + bereich +
           GetSprachTextUnit("Optionen", 105, " ist ein Lesefehler aufgetreten") + "\n\r" +
           GetSprachTextUnit("Optionen", 86, "\xDC" "berpr\xFC" "fen Sie die Programm Optionen!");
}

// The 403 message for a settings file that is there but cannot be read or is no ini file:
// the file, the reason and what happens instead.
std::string dateiFehlerText(int nummer, const std::filesystem::path& datei, const std::string& grund,
                            const std::string& folge)
{
    using platform::GetSprachTextUnit;
    const std::string kopf = nummer == 1200
        ? GetSprachTextUnit("Optionen", 84, "Fehler (403) Die Programm-Optionen-Datei(INI) ist Fehlerhaft!")
        : GetSprachTextUnit("Optionen", 112, "Fehler (403) Die User-Optionen-Datei(INI) ist Fehlerhaft!");
    return kopf + "\n\r" +
           platform::FormatSicher(GetSprachTextUnit("Optionen", 130, "Die Datei %s kann nicht gelesen werden: %s"),
                                  {platform::utf8ZuCp1252(datei.string()), grund}) +
           "\n\r" + folge + (folge.empty() ? "" : "\n\r") +
           GetSprachTextUnit("Optionen", 132, "Es gelten die Standardeinstellungen.");
}

// A user settings file that is no ini file (random bytes, another kind of file) is put aside
// under a name of its own, so that nothing of it is lost and the program's sections are not
// written behind it; a new file takes the defaults. The name of the copy, or empty when the
// file could not be moved (it is then left as it is and not written to).
std::filesystem::path beiseiteLegen(const std::filesystem::path& datei)
{
    std::filesystem::path ziel = datei;
    ziel.replace_filename(datei.stem().string() + "-Fehlerhaft" + datei.extension().string());
    std::error_code fehler;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(ziel, fehler)) && n < 100; ++n)
        ziel.replace_filename(datei.stem().string() + "-Fehlerhaft" + std::to_string(n) + datei.extension().string());
    if (std::filesystem::exists(std::filesystem::symlink_status(ziel, fehler)))
        return {};
    std::filesystem::rename(datei, ziel, fehler);
    return fehler ? std::filesystem::path() : ziel;
}

// Reads or writes one Boolean key with the variable's current value as default.
void einstellungBool(platform::IniDatei& ini, bool schreiben, const char* bereich, const char* key, bool& wert)
{
    if (schreiben)
        ini.WriteBool(bereich, key, wert);
    else
        wert = ini.ReadBool(bereich, key, wert);
}

void einstellungText(platform::IniDatei& ini, bool schreiben, const char* bereich, const char* key, std::string& wert)
{
    if (schreiben)
        ini.WriteString(bereich, key, wert);
    else
        wert = ini.ReadString(bereich, key, wert);
}

// The keys of UserIni in file order; `bereich` tells a failure's section.
void userEinstellungen(platform::IniDatei& ini, bool schreiben, std::string& bereich)
{
    auto& e = Einstellungen();
    auto& l = platform::Dateiendungen();
    bereich = "DateienOrdner";
    einstellungBool(ini, schreiben, "DateienOrdner", "SystemOrdnerAusblenden", e.SystemOrdnerAusblenden);
    einstellungBool(ini, schreiben, "DateienOrdner", "VersteckteOrdnerAusblenden", e.VersteckteOrdnerAusblenden);
    einstellungBool(ini, schreiben, "DateienOrdner", "CheckboxFuerSelektion", e.CheckboxFuerSelektion);
    einstellungBool(ini, schreiben, "DateienOrdner", "DateiUndOrdnerTipsAnzeigen", e.DateiUndOrdnerTipsAnzeigen);
    einstellungBool(ini, schreiben, "DateienOrdner", "OrdnerAutoExpand", e.OrdnerAutoExpand);
    bereich = "Sonstiges";
    if (schreiben)
        einstellungBool(ini, schreiben, "Sonstiges", "XPStyleAktivieren", e.XPStyleAktivieren);
    einstellungBool(ini, schreiben, "Sonstiges", "KurzhinweiseAnzeigen", e.KurzhinweiseAnzeigen);
    if (schreiben)
        ini.WriteInteger("Sonstiges", "AutoStartFenster", e.AutoStartFenster);
    else
        e.AutoStartFenster = ini.ReadInteger("Sonstiges", "AutoStartFenster", e.AutoStartFenster);
    einstellungText(ini, schreiben, "Sonstiges", "Firmenname", e.Firmenname);
    // The placement rules read this setting from the input record; once that is known, the
    // record holds the value that is saved and receives the value that is read.
    if (schreiben && FlexDaten)
        e.DialogfensterAnMausposition = FlexDaten->DialogeAnMaus;
    einstellungBool(ini, schreiben, "Sonstiges", "DialogfensterAnMausposition", e.DialogfensterAnMausposition);
    if (!schreiben && FlexDaten)
        FlexDaten->DialogeAnMaus = e.DialogfensterAnMausposition;
    bereich = "Einstellungen-HauptF";
    einstellungBool(ini, schreiben, "Einstellungen-HauptF", "AnsichtHauptFensterPosUndGroeseSichern1",
                    e.AnsichtHauptFensterPosUndGroeseSichern1);
    bereich = "Einstellungen-KonvF";
    for (auto [key, wert] : {std::pair{"AnsichtAllesSichern1", &e.AnsichtAllesSichern1},
                             {"AnsichtFensterPosUndGroeseSichern1", &e.AnsichtFensterPosUndGroeseSichern1},
                             {"AnsichtFensterAufteilungSichern1", &e.AnsichtFensterAufteilungSichern1},
                             {"AnsichtPfadEinstellungenSichern1", &e.AnsichtPfadEinstellungenSichern1},
                             {"AnsichtGrafikEinstellungenSichern1", &e.AnsichtGrafikEinstellungenSichern1},
                             {"AnsichtKonverterEinstelungenSichern1", &e.AnsichtKonverterEinstelungenSichern1},
                             {"AnsichtExplorerBeimLadenAusblenden1", &e.AnsichtExplorerBeimLadenAusblenden1},
                             {"DialogVariantenauswahlvordemLaden1", &e.DialogVariantenauswahlvordemLaden1}})
        einstellungBool(ini, schreiben, "Einstellungen-KonvF", key, *wert);
    bereich = "OpenGl";
    einstellungBool(ini, schreiben, "OpenGl", "DeactivateRenderingContextSwapBuffers",
                    e.DeactivateRenderingContextSwapBuffers);
    bereich = "Dateiendungen";
    einstellungBool(ini, schreiben, "Dateiendungen", "ContextMenuZipEntpackVisible", e.ContextMenuZipEntpackVisible);
    for (auto [key, wert] : {std::pair{"TexteExtSt", &l.TexteExtSt}, {"HEXExtSt", &l.HEXExtSt},
                             {"OleExtSt", &l.OleExtSt}, {"ZipExtSt", &l.ZipExtSt}, {"PDFExtSt", &l.PDFExtSt},
                             {"BilderExtSt", &l.BilderExtSt}, {"MediaExtSt", &l.MediaExtSt},
                             {"DXFExtSt", &l.DXFExtSt}, {"NCPExtSt", &l.NCPExtSt}, {"SELExtSt", &l.SELExtSt}})
        einstellungText(ini, schreiben, "Dateiendungen", key, *wert);
    if (!schreiben)
        platform::FilterAusEndungenBilden();
    for (auto [abschnitt, wert] : {std::pair{"Einstellungen-Bild-Ansicht", &e.BildAnsichtPosUndGroeseMerken},
                                   {"Einstellungen-Druck-Einrichten", &e.DruckEinrichtenPosUndGroeseMerken},
                                   {"Einstellungen-VergleichFenster", &e.VergleichFensterPosUndGroeseMerken}}) {
        bereich = abschnitt;
        einstellungBool(ini, schreiben, abschnitt, "PosUndGroeseMerken", *wert);
    }
}

} // namespace detail

ProgrammEinstellungen& Einstellungen()
{
    static ProgrammEinstellungen einstellungen;
    return einstellungen;
}

std::string& MailAdresse()
{
    static std::string adresse;
    return adresse;
}

platform::IniDatei& ProgrammIni()
{
    auto& d = detail::iniDateien();
    if (!d.programm)
        d.programm = std::make_unique<platform::IniDatei>(detail::dateiImOrdner(platform::ProgrammOrdner(), "VELTOCAM.INI"));
    return *d.programm;
}

platform::IniDatei& UserIni()
{
    auto& d = detail::iniDateien();
    if (!d.user)
        SetzeIniDateien(true);
    return *d.user;
}

std::filesystem::path UserOrdner()
{
    auto& d = detail::iniDateien();
    if (!d.user)
        SetzeIniDateien(true);
    return d.userOrdner;
}

void SetzeIniDateien(bool programmIniZuerstLesen)
{
    auto& e = Einstellungen();
    if (programmIniZuerstLesen) {
        const platform::IniDatei temp(detail::dateiImOrdner(platform::ProgrammOrdner(), "VELTOCAM.INI"));
        e.UserOptionenJederUser = temp.ReadBool("Sonstiges", "UserOptionenJederUser", true);
    }
    auto& d = detail::iniDateien();
    if (e.UserOptionenJederUser) {
        d.userOrdner = platform::AnwendungsDatenOrdner();
        std::error_code fehler;
        std::filesystem::create_directories(d.userOrdner, fehler);
    } else {
        d.userOrdner = platform::ProgrammOrdner();
    }
    platform::IniDatei neu(e.UserOptionenJederUser ? detail::eigeneUserIni()
                                                   : detail::dateiImOrdner(d.userOrdner, "VELTOCAMUSER.INI"));
    if (d.user) {
        // The same object takes the new file: open windows keep their pointers to UserIni
        // (the file lists save their settings through them).
        d.user->UpdateFile();
        *d.user = std::move(neu);
    } else {
        d.user = std::make_unique<platform::IniDatei>(std::move(neu));
    }
}

void SchliesseIniDateien()
{
    auto& d = detail::iniDateien();
    if (d.programm)
        d.programm->UpdateFile();
    if (d.user)
        d.user->UpdateFile();
    d.programm.reset();
    d.user.reset();
}

std::filesystem::path DokuZipTempOrdner()
{
    // Inside this running program's own folder, so that two programs (or two users) never
    // share it and the clean-up at the end removes only what this program unpacked.
    const std::filesystem::path instanz = InstanzOrdner();
    if (instanz.empty())
        return {};
    return instanz / "DokuZipTemp" / "";
}

void InitGlobaleVariablen()
{
    static bool erledigt = false;
    if (erledigt)
        return;
    erledigt = true;
    platform::SetzeDateiFilter();
    platform::SetzeDatumTexte(false);
    MailAdresse().clear();
    platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
    auto& f = platform::DateiFilter();
    const auto alleDateien = f.FilterAlleDateien;
    const auto bilder = f.FilterBilder;
    f = platform::Dateifilter{};
    f.FilterAlleDateien = alleDateien;
    f.FilterBilder = bilder;
    platform::SetzeProgrammPfade();
}

std::optional<IniLeseFehler> LesenIni()
{
    auto& ini = ProgrammIni();
    auto& e = Einstellungen();
    e.Firmenname = ini.ReadString("Sonstiges", "Firmenname", "Error");
    e.AdminPasswortSumme = ini.ReadInteger("Sonstiges", "Standard Zahl", -100);
    e.BenutzerPasswortSumme = ini.ReadInteger("Sonstiges", "Standard Zahl1", -100);
    if (const std::error_code fehler = ini.LeseFehler())
        return IniLeseFehler{1200, "", detail::dateiFehlerText(1200, ini.FileName(), fehler.message(), "")};
    if (e.Firmenname == "Error")
        return IniLeseFehler{1200, "Sonstiges", detail::leseFehlerText(1200, "Sonstiges")};
    return std::nullopt;
}

void SichernIni()
{
    auto& ini = ProgrammIni();
    const auto& e = Einstellungen();
    const bool sofort = ini.SofortSchreiben();
    ini.SetSofortSchreiben(false);
    try {
        ini.WriteString("Sonstiges", "Firmenname", e.Firmenname);
        ini.WriteBool("Sonstiges", "UserOptionenJederUser", e.UserOptionenJederUser);
        ini.WriteInteger("Sonstiges", "Standard Zahl", e.AdminPasswortSumme);
        ini.WriteInteger("Sonstiges", "Standard Zahl1", e.BenutzerPasswortSumme);
        ini.WriteInteger("Sprache", "SpracheID", platform::AktSprache);
        ini.UpdateFile();
    } catch (...) {
        ini.SetSofortSchreiben(sofort);
        throw;
    }
    ini.SetSofortSchreiben(sofort);
}

std::optional<IniLeseFehler> LesenUserIni()
{
    std::string bereich;
    auto& ini = UserIni();
    if (const std::error_code fehler = ini.LeseFehler())
        return IniLeseFehler{1210, "", detail::dateiFehlerText(1210, ini.FileName(), fehler.message(), "")};
    if (ini.Fehlerhaft()) {
        const std::filesystem::path datei = ini.FileName();
        const std::filesystem::path beiseite = detail::beiseiteLegen(datei);
        std::string folge;
        if (!beiseite.empty()) {
            folge = platform::FormatSicher(
                platform::GetSprachTextUnit("Optionen", 131, "Die Datei wurde als %s beiseitegelegt."),
                {platform::utf8ZuCp1252(beiseite.string())});
            try {
                SichernUserIni();
            } catch (const std::exception&) {
                // the defaults stay in memory; the start reports the file it cannot write
            }
        }
        return IniLeseFehler{1210, "", detail::dateiFehlerText(1210, datei, platform::GetSprachTextUnit("Optionen", 133, "kein INI-Format"), folge)};
    }
    try {
        detail::userEinstellungen(ini, false, bereich);
    } catch (const std::exception&) {
        return IniLeseFehler{1210, bereich, detail::leseFehlerText(1210, bereich)};
    }
    return std::nullopt;
}

void SichernUserIni()
{
    auto& ini = UserIni();
    const bool sofort = ini.SofortSchreiben();
    ini.SetSofortSchreiben(false);
    std::string bereich;
    try {
        detail::userEinstellungen(ini, true, bereich);
        ini.UpdateFile();
    } catch (...) {
        ini.SetSofortSchreiben(sofort);
        throw;
    }
    ini.SetSofortSchreiben(sofort);
}

} // namespace veltocam::shell
