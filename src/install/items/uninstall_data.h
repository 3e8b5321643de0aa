#pragma once

// The uninstall data file UNINSTALL.DAT and the uninstall entry in the registry file.
//
// UNINSTALL.DAT is a Windows-1252 text of exactly six lines, each ended by CR LF, each
// beginning with an eight-character prefix: "Ordner: " and the install folder (ending with
// "/"), then five times "Verknü: " (the "ü" is the byte 0xFC) and the program, help,
// uninstall, desktop and autostart link. A desktop or autostart link that was not chosen is
// written as one blank. The reader takes CR LF, LF or CR, deletes the first eight
// characters of each line, reads a missing line as empty and an empty or single-blank link
// as none.

#include <array>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace veltocam::install {

struct DeinstallDaten {
    std::filesystem::path ordner;       // line 1: the install folder
    std::filesystem::path programmLink; // line 2
    std::filesystem::path hilfeLink;    // line 3
    std::filesystem::path deinstallLink;// line 4
    std::filesystem::path desktopLink;  // line 5: empty when none
    std::filesystem::path autostartLink;// line 6: empty when none
    // Whether line 5 / line 6 was chosen at all (written "Verknü:  " otherwise).
    bool desktopGewaehlt = true;
    bool autostartGewaehlt = true;
};

inline constexpr std::string_view OrdnerPraefix = "Ordner: ";
inline constexpr std::string_view LinkPraefix = "Verkn\xFC: ";

// The file's bytes. Paths are written in Windows-1252; std::nullopt when a path holds a
// character the code page cannot hold (it could not be read back as the same path).
std::optional<std::string> DeinstallDatenText(const DeinstallDaten& daten);
// Parses the bytes of the file.
DeinstallDaten DeinstallDatenLesen(std::string_view text);

// Saves / reads the file. Saving fails with illegal_byte_sequence for a path the code page
// cannot hold. Reading gives std::nullopt when the file cannot be read.
std::error_code SchreibeDeinstallDaten(const std::filesystem::path& datei, const DeinstallDaten& daten);
std::optional<DeinstallDaten> LeseDeinstallDaten(const std::filesystem::path& datei);

// The registry file that holds the uninstall entry: registry.ini in the user's settings
// folder, and the section of the entry in it.
std::filesystem::path RegistryDatei();
std::string DeinstallEintragAbschnitt();

// Writes the entry (DisplayName, UninstallString = the uninstaller in the install folder,
// InstallDate = the day as "dd.mm.yyyy"); a second installation overwrites the values.
// Throws platform::IniDateiFehler on a failed save and for a folder name outside the code page.
void SchreibeDeinstallEintrag(const std::filesystem::path& registry, const std::filesystem::path& installOrdner,
                              std::time_t zeit);
// The entry's UninstallString as a path; empty when there is none.
std::filesystem::path LeseDeinstallString(const std::filesystem::path& registry);
// Removes the entry. Throws platform::IniDateiFehler on a failed save.
void LoescheDeinstallEintrag(const std::filesystem::path& registry);

} // namespace veltocam::install
