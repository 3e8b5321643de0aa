#pragma once

// The five templates of a drilling program (header, main part, foot, label head, label foot)
// and the header fields that are filled for the loaded file: program number, date, drill
// diameter and variant. Templates are plain text files, one program line per text line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utilities.h"

namespace veltocam::drill {

// A template memo's text split into lines (CR LF, LF or CR); an empty text has no lines.
using platform::TextZeilen;
// Lines joined with CR LF, as the record holds a memo's text.
std::string ZeilenText(const std::vector<std::string>& Zeilen);

// Default file name of each template in the VORLAGEN folder (Windows-1252 texts).
inline constexpr const char* KopfVorlageDatei = "Kopf-Vorlage.TXT";
inline constexpr const char* HauptVorlageDatei = "Haupt-Vorlage.TXT";
inline constexpr const char* FussVorlageDatei = "Fu\xDF-Vorlage.TXT";
inline constexpr const char* BeschriftungKopfVorlageDatei = "Kopf-Beschriftung-Vorlage.TXT";
inline constexpr const char* BeschriftungFussVorlageDatei = "Fu\xDF-Beschriftung-Vorlage.TXT";

// The values the header fields take.
struct TKopfDaten {
    std::string Vorsatz;        // EditBVorsatz
    std::string Ende;           // EditBEnde
    std::string Datum;          // today, "dd.mm.yyyy"
    std::string Durchmesser;    // text of ZEditDurchmesserAktuell ("3.00")
    std::string Variante;       // ComboBoxVariante
};

// The program number of a loaded file: the file name without folder and extension, upper-cased
// when an extension was removed.
std::string ProgrammNummerName(const std::string& Datei);

// Fills the header fields of every line for the loaded file:
// - a line exactly "PNUMMER" becomes prefix + program number;
// - lines holding "Programmnummer:", "Datum:", "Bohrdurchmesser:" or "Variante:" (tried in this
//   order, each on the line as the one before left it) keep the text up to and including the
//   key and get a blank, the value and the comment end.
void FuelleKopfZeilen(std::vector<std::string>& Zeilen, const std::string& Datei, const TKopfDaten& Daten);

// Reads a template file whole: true with its lines (one program line per text line), false
// when it does not exist. A file that exists but cannot be read throws std::runtime_error.
bool LeseVorlage(const std::filesystem::path& Datei, std::string& Text);

// Writes lines as a text file with CR LF through a temporary file renamed over the old one;
// throws std::system_error when it fails (a read-only target is refused).
void SchreibeTextDatei(const std::filesystem::path& Datei, const std::vector<std::string>& Zeilen);

} // namespace veltocam::drill
