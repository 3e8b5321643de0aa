#pragma once

// What a compare window works on, without the window: the file or folder of each side with
// its detected line break, the comparison state, the two difference engines, and the
// commands load, compare and save. The texts themselves live in the window's panes, where
// the user edits them; each command takes the lines it needs and returns the lines to show.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "texttools/compare/document/compare_rows.h"
#include "texttools/compare/document/diff_engine.h"

namespace veltocam::compare {

// The placeholder row in German (Windows-1252); the window sets the active language's.
inline constexpr const char* PlatzhalterDeutsch = "\xABZeile nicht vorhanden\xBB";

struct TVergleichSeite {
    std::filesystem::path Datei;           // the side's file (a folder: the folder + ".TXT")
    std::filesystem::path Pfad;            // start folder of the dialogs, base of a listing
    std::string Zeilenumbruch = "\r\n";    // line break found when the file was loaded
};

struct TGeladeneDatei {
    std::vector<std::string> Zeilen;       // display lines
    std::uint64_t Groesse = 0;
    std::string Datum;                     // "dd.mm.yyyy hh:nn:ss", empty when unreadable
};

class TVergleichDokument {
public:
    TVergleichDokument();

    // Side 1 or 2 (anything else throws std::out_of_range).
    TVergleichSeite& Seite(int seite);
    const TVergleichSeite& Seite(int seite) const;

    // Reads a file into a side: detects its line break, converts it into display lines and
    // ends the comparison state. Throws std::runtime_error naming what failed.
    TGeladeneDatei LadeDatei(int seite, const std::filesystem::path& datei);
    // Lists a folder into a side (folder mode, "(" as comment character). Throws
    // std::filesystem::filesystem_error.
    std::vector<std::string> LadeOrdner(int seite, const std::filesystem::path& ordner,
                                        const std::string& datumUnbekannt);
    // Empties a side's file name; the comparison state stays.
    void Verwerfen(int seite);

    // The comparison run over the panes' lines. After it Verglichen and UebergabeErlaubt
    // are true, unless Esc stopped it (then both stay false: no result is on show).
    TVergleichsErgebnis Vergleiche(std::vector<std::string> links, std::vector<std::string> rechts,
                                   const std::function<bool()>& gestoppt = {});

    // Writes a side's lines into the file through a temporary file renamed over it, with the
    // side's line break, placeholder rows left out. A read-only file is refused and stays as
    // it was. On success the side's file name becomes `datei`.
    std::error_code Speichere(int seite, const std::filesystem::path& datei, const std::vector<std::string>& zeilen);

    std::string Platzhalter = PlatzhalterDeutsch;
    std::string KommentarZeichen;   // "(" after a folder was loaded, empty after a file
    bool VerzeichnisModus = false;  // the last side loaded was a folder
    bool Verglichen = false;        // the panes hold an aligned result, placeholders included
    bool UebergabeErlaubt = false;  // a result is on show: line transfer may be enabled
    TDiff DiffZeilen;
    TDiff DiffWoerter;

private:
    TVergleichSeite seiten_[2];
};

} // namespace veltocam::compare
