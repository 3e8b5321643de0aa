#pragma once

// The links of an installation as freedesktop .desktop files: the program, help and
// uninstall links in the start-menu folder, the desktop and the autostart link. The program
// path in Exec stands in double quotes with the characters the Exec rules name escaped, so
// that a blank, quote, "$" or "%" in the install folder never changes what the link starts;
// the help link is a Link entry on the file: URL of the help start page.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace veltocam::install {

// The language-dependent names and descriptions of the links (1 German, 2 English), UTF-8.
struct LinkTexte {
    std::string programmName;      // "Velto"
    std::string hilfeName;         // "Velto Hilfe" / "Velto Help"
    std::string deinstallName;     // "Deinstallation Velto" / "Unistall Velto"
    std::string programmBeschreibung;
    std::string hilfeBeschreibung;
    std::string deinstallBeschreibung;
};
LinkTexte LinkTexteFuer(int sprache);

// The file of a link named `basis` in `ordner`: "<basis>.desktop". With `nummerieren`, an
// existing file is not reused: "<basis> - 1.desktop", " - 2" and so on, the first number
// whose file does not exist (a dangling symbolic link counts as existing).
std::filesystem::path LinkDatei(const std::filesystem::path& ordner, std::string_view basis, bool nummerieren);

// The Exec value that starts `programm` with no arguments: the path in double quotes, escaped
// for the Exec rules and then for a string value. std::nullopt for a relative path or one
// with a control character.
std::optional<std::string> ExecWert(const std::filesystem::path& programm);
// The file: URL of an absolute path, every byte except unreserved ones and "/" percent-coded.
std::string DateiUrl(const std::filesystem::path& pfad);

// The text of an Application entry starting `programm` (working folder: its folder) and of a
// Link entry on `seite`. std::nullopt when the path cannot stand in the entry.
std::optional<std::string> ProgrammLinkText(std::string_view name, std::string_view beschreibung,
                                            const std::filesystem::path& programm);
std::optional<std::string> HilfeLinkText(std::string_view name, std::string_view beschreibung,
                                         const std::filesystem::path& seite);

// Saves a link file (through a temporary file; mode 0755, so desktops run it as trusted).
std::error_code SchreibeLink(const std::filesystem::path& datei, std::string_view text);

// The target of a link file: the program of its Exec value or the path of its file: URL;
// empty when the file is no .desktop file, is a symbolic link or names neither.
std::filesystem::path LinkZiel(const std::filesystem::path& datei);

// Whether the link file may be deleted by the uninstaller: a .desktop file (no symbolic
// link) whose target lies inside the install folder.
bool IstLinkIn(const std::filesystem::path& datei, const std::filesystem::path& installOrdner);

} // namespace veltocam::install
