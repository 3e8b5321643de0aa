#pragma once

// The two settings files that stay open for the whole run, the user folder, and the
// program-wide settings kept in them.
//
// ProgrammIni: VELTOCAM.INI in the program folder, shared by every user of the
// installation. UserIni: VELTOCAMUSER.INI, with UserOptionenJederUser on in the user's
// settings folder ($XDG_CONFIG_HOME/VELTOCAM/; a file from the application-data folder,
// where it was kept before, is moved there once), else in the program folder. The user
// folder for the user's other files is the application-data folder ($XDG_DATA_HOME/VELTOCAM/)
// with UserOptionenJederUser on, else the program folder. Both names are found without
// regard to case.
// Windows read and write their own sections directly through these two objects.

#include "platform/ini_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace veltocam::shell {

// The program settings file (opened on first use).
platform::IniDatei& ProgrammIni();
// The user settings file (opened on first use by SetzeIniDateien(true)); its path is
// UserIni().FileName().
platform::IniDatei& UserIni();
// The user folder (see above), ending with "/".
std::filesystem::path UserOrdner();

// Fixes the user folder and opens UserIni anew there. With true it first reads
// UserOptionenJederUser from VELTOCAM.INI (default true) into the settings.
void SetzeIniDateien(bool programmIniZuerstLesen);

// Flushes and closes both files (program end); the next use opens them again.
void SchliesseIniDateien();

// The program-wide settings, with their start values (also written into new files).
struct ProgrammEinstellungen {
    std::string Firmenname = "FIRMENNAME";
    bool UserOptionenJederUser = true;
    std::int32_t AdminPasswortSumme = -100;    // "Standard Zahl", -100: none
    std::int32_t BenutzerPasswortSumme = -100; // "Standard Zahl1"
    bool SystemOrdnerAusblenden = true;
    bool VersteckteOrdnerAusblenden = false;
    bool CheckboxFuerSelektion = true;
    bool DateiUndOrdnerTipsAnzeigen = true;
    bool OrdnerAutoExpand = true;
    bool XPStyleAktivieren = true;
    bool KurzhinweiseAnzeigen = true;
    std::int32_t AutoStartFenster = 2; // 1 drilling window, 2 contour window, 3 both, 0 none
    bool DialogfensterAnMausposition = true;
    bool AnsichtHauptFensterPosUndGroeseSichern1 = true;
    bool AnsichtAllesSichern1 = false;
    bool AnsichtFensterPosUndGroeseSichern1 = false;
    bool AnsichtFensterAufteilungSichern1 = true;
    bool AnsichtPfadEinstellungenSichern1 = true;
    bool AnsichtGrafikEinstellungenSichern1 = true;
    bool AnsichtKonverterEinstelungenSichern1 = true;
    bool AnsichtExplorerBeimLadenAusblenden1 = true;
    bool DialogVariantenauswahlvordemLaden1 = true;
    bool DeactivateRenderingContextSwapBuffers = false;
    bool ContextMenuZipEntpackVisible = true;
    bool BildAnsichtPosUndGroeseMerken = true;     // [Einstellungen-Bild-Ansicht] PosUndGroeseMerken
    bool DruckEinrichtenPosUndGroeseMerken = true; // [Einstellungen-Druck-Einrichten]
    bool VergleichFensterPosUndGroeseMerken = true; // [Einstellungen-VergleichFenster]
};

ProgrammEinstellungen& Einstellungen();

// Other program-wide values fixed at start.
std::filesystem::path DokuZipTempOrdner();
inline constexpr const char* RTFEndung = ".RTF";
inline constexpr const char* CFGEndung = ".CFG";
inline constexpr const char* CFKEndung = ".CFK";
std::string& MailAdresse();

// Once per process: the language-dependent filters, the start values of the extension
// lists, the program paths and the date texts. A second call does nothing.
void InitGlobaleVariablen();

// A read error of a settings file: number 1200 (ProgrammIni) or 1210 (UserIni), the
// section being read and the message text in the active language. The caller reports it.
struct IniLeseFehler {
    int nummer;
    std::string bereich;
    std::string text; // Windows-1252
};

// Reads and writes the program-wide keys of ProgrammIni ([Sonstiges], [Sprache]).
std::optional<IniLeseFehler> LesenIni();
void SichernIni();
// Reads and writes the program-wide keys of UserIni; reading rebuilds every filter.
std::optional<IniLeseFehler> LesenUserIni();
void SichernUserIni();

} // namespace veltocam::shell
