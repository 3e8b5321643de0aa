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

// The editor's print page ("Seitenansicht"): the page set-up the text is printed with, in
// millimetres, with the printer, copies and duplex of the print job.
struct TNotizS {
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
std::string DateiKopfZeile(const TNotizS& seite, const TKopfZeit& zeit);

// The RTF text as saved: the header line of the page set-up at that time (and CR LF) put
// before the first line that holds "\viewkind"; without such a line the text comes back
// unchanged.
std::string SchreibeDateiKopf(std::string_view rtf, const TNotizS& seite, const TKopfZeit& zeit);

// Takes paper size, margins and landscape from the first 15 lines of an RTF text. Paper
// width or length found sets BlattFormat to `benutzerFormat` (the "custom size" text).
// Values that do not convert are skipped; a page not marked landscape keeps its
// orientation. Returns true when any value was taken.
bool LeseDateiKopf(std::string_view rtf, TNotizS& seite, std::string_view benutzerFormat);

} // namespace veltocam::editor

namespace veltocam::editor {

// The paper formats of the page dialog in list order; the custom size follows as the last
// entry in the active language. The first number of each text is the long side.
inline constexpr const char* BlattFormatTexte[] = {
    "A3 420*297 mm",         "A4 297*210 mm",       "A5 210*148 mm",          "A6 148*105 mm",
    "B3 514*364 mm",         "B4 354*250 mm",       "B5 257*182 mm",          "Endlos 304.8*210 mm",
    "Letter 279.4*215.9 mm", "Legal 355.6*215.9 mm", "Executive 254*190.5 mm", "Half-Letter 215.9*139.7 mm",
    "Karte1 203.2*127 mm",   "Karte2 254*203.2 mm", "US 431.8*279.4 mm"};

// The two size texts of a format text: the first between the first blank and the first
// "*", the second from after the "*" up to the blank before "mm". False when the text has
// not that form.
bool BlattFormatGroessen(std::string_view format, std::string& lang, std::string& kurz);

// A margin in whole millimetres, a half to the even neighbour.
int RandGanzeMm(long double mm);

} // namespace veltocam::editor
