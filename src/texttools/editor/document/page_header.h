#pragma once

// The page set-up of an editor text and the one RTF line that carries it in a file.
//
// Rich text as written by the editor has no page set-up of its own. Saving an RTF text
// puts one line before the first line holding "\viewkind": an information group and the
// document and section page size and margins in twips. Opening an RTF text reads paper
// size, margins and orientation back from its first 15 lines.

#include <cstdint>
#include <string>
#include <string_view>

namespace veltocam::editor {

// Millimetres; the page as the report prints it.
struct TSeitenEinrichtung {
    long double Breite = 210;
    long double Laenge = 297;
    long double Links = 15;
    long double Rechts = 15;
    long double Oben = 10;
    long double Unten = 10;
    bool Quer = false;          // landscape
    int Drucker = -1;           // printer index, -1 the default printer
    int Kopien = 1;
    bool Duplex = false;
    bool DruckerQuer = false;   // the printer's own orientation
    std::string BlattFormat = "A4 297*210 mm";
};

// The local time the information group names as creation time.
struct TKopfZeit {
    int Jahr = 2000, Monat = 1, Tag = 1, Stunde = 0, Minute = 0;
};
TKopfZeit KopfZeitJetzt();

inline constexpr double TwipsProMm = 56.693;
// mm * 56.693, rounded to the nearest whole number, a half to the even neighbour.
std::int64_t MmZuTwips(long double mm);
// twips / 56.693 on two decimals.
long double TwipsZuMm(std::int64_t twips);

// The header line without its line break.
std::string DateiKopfZeile(const TSeitenEinrichtung& seite, const TKopfZeit& zeit);

// The RTF text with the header line (and CR LF) put before the first line that holds
// "\viewkind"; without such a line the text comes back unchanged.
std::string DateiKopfEinfuegen(std::string_view rtf, std::string_view kopfZeile);

// Takes paper size, margins and landscape from the first 15 lines of an RTF text. Paper
// width or length found sets BlattFormat to `benutzerFormat` (the "custom size" text).
// Values that do not convert are skipped; a page not marked landscape keeps its
// orientation. Returns true when any value was taken.
bool LeseDateiKopf(std::string_view rtf, TSeitenEinrichtung& seite, std::string_view benutzerFormat);

} // namespace veltocam::editor
