#pragma once

// The header line of the print set-up: its placeholders expanded into the printed text.

#include <string>

namespace veltocam::print {

// The values the placeholders stand for. The page number is the page being printed; 0 or
// less prints "1".
struct TKopfWerte {
    std::string Datum;    // &d "dd.mm.yyyy"
    std::string Uhrzeit;  // &t "hh:nn:ss"
    int Seite = 1;        // &s
    std::string Datei;    // &n the file name part of the document's name
    std::string Pfad;     // &p folder and file name
    std::string Firma;    // &f
    std::string Benutzer; // &u at most 255 characters
    std::string Rechner;  // &r at most 255 characters
};

// The default text of the header line.
inline constexpr const char* KopfzeileVorgabe = "&f     Gedruckt: &d &t   Seite &s   Datei: &n";

// The expanded header text; empty when the header line is off. The placeholders are replaced
// in the order &d, &t, &s, &n, &p, &f, &u, &r; a value inserted for one placeholder is not
// searched again for that placeholder (later ones do see it).
std::string KopfzeileFormatiert(const std::string& Text, bool Aktiv, const TKopfWerte& Werte);

// Every occurrence of Muster replaced by Wert, the search going on behind each inserted value.
std::string ErsetzeAlle(const std::string& Text, const std::string& Muster, const std::string& Wert);

// The file name part of a path with "/" or "\" separators.
std::string DateiTeil(const std::string& Pfad);

} // namespace veltocam::print
