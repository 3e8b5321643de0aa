#pragma once

// Shared file and path routines. Folder texts use "/" as separator. Texts that a file
// format stores (the placeholders) are Windows-1252; file-system paths are
// std::filesystem paths.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace veltocam::platform {

// Empty stays empty; otherwise a "/" is appended unless the text ends with one.
std::string PfadMitBackslash(std::string_view text);
// Empty stays empty; otherwise one final "/" is removed.
std::string PfadOhneBackslash(std::string_view text);

// "%PFAD<d>%" at the start of a stored path is replaced by program path d (1 to 6, see
// ProgrammPfade); any other digit, or none, only removes the placeholder. A text without
// placeholder is returned unchanged.
std::string PfadPlatzhalterAufloesen(std::string_view text);
// A text that begins with program path n (compared without regard to case) becomes
// "%PFAD<n>%" followed by the rest; any other text stays unchanged.
std::string PfadPlatzhalterSetzen(std::string_view text, int n);

// The path when it is an existing folder; otherwise the nearest existing parent (at most
// 20 steps up); the path unchanged when none exists.
std::filesystem::path GetVorhandenenOrdner(const std::filesystem::path& pfad);

// The name without its last extension (the part after the last "." behind the last "/",
// "\" or ":"), upper-cased when asked and an extension was removed; a name without
// extension comes back unchanged.
std::string DateinameOhneEndung(std::string_view name, bool gross);

// True when the file exists and nobody may write it (no write permission bit).
bool IstSchreibgeschuetzt(const std::filesystem::path& datei);
// The size of the file; 0 when it is missing or cannot be queried.
std::uint64_t GetDateiGroesse(const std::filesystem::path& datei);
// The file's modification time as "dd.mm.yyyy hh:nn:ss" (time part left out at exactly
// midnight); empty when it is missing.
std::string GetDateiDatumText(const std::filesystem::path& datei);

// Opens a text file for reading / creates or empties it for writing; up to three
// attempts with the given wait between them; false when all fail. For the error report
// of a failed write (number 0, place text 84 of "Doku_VAR") the message text
// "Fehler (106) beim Sichern der Datei! " + name goes to `fehlerText` when given.
bool OeffneTextdateiLesen(std::ifstream& datei, const std::filesystem::path& name, int warteMs = 1000);
bool OeffneTextdateiSchreiben(std::ofstream& datei, const std::filesystem::path& name, int warteMs = 1000,
                              std::string* fehlerText = nullptr);

// Deletes the folder with all its contents (not to the trash); failures are ignored.
void LoescheOrdnerKomplett(const std::filesystem::path& ordner);

// "(Freier Speicherplatz: %s)" with the free space of the file system holding the path:
// "n Byte", "n.n KB", "n.n MB", "n.n GB" with "." grouping thousands and as decimal point;
// empty when it cannot be queried.
std::string FreierSpeicherText(const std::filesystem::path& pfad);
// The size part of FreierSpeicherText.
std::string SpeicherGroesseText(std::uint64_t bytes);

} // namespace veltocam::platform
