#pragma once

// One comparison run of the compare window without the window: the lines of both sides are
// hashed, compared by the difference engine, aligned with placeholder rows, and every
// differing row is marked (number-column marker, whole-row or character highlights). The
// window sets the aligned lines, the number texts and the highlights into its panes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "texttools/compare/document/diff_engine.h"

namespace veltocam::compare {

// Row markers: the first character of a row's number text.
inline constexpr char MarkeNurRechts1 = '-';   // side 1 shows a placeholder
inline constexpr char MarkeNurRechts2 = '+';
inline constexpr char MarkeNurLinks1 = '+';    // side 2 shows a placeholder
inline constexpr char MarkeNurLinks2 = '-';
inline constexpr char MarkeKuerzer = '<';      // changed row, side 1 line shorter
inline constexpr char MarkeLaenger = '>';      // changed row, side 1 line longer
inline constexpr char MarkeGleichLang = '\x87'; // changed row of equal lengths (double dagger)

// A range of characters within one row (0-based).
struct TZeichenBereich {
    std::int32_t Start = 0;
    std::int32_t Laenge = 0;
    friend bool operator==(const TZeichenBereich&, const TZeichenBereich&) = default;
};

// What the marking found for one row.
struct TZeilenMarke {
    bool Markiert = false;   // counted as unequal, number text red
    bool Ganz = false;       // whole row highlighted on both sides (added or deleted row)
    std::vector<TZeichenBereich> Links;   // highlighted characters of a changed row, side 1
    std::vector<TZeichenBereich> Rechts;  // the same on side 2
};

struct TVergleichsOptionen {
    bool VerzeichnisModus = false;  // lines are folder listing lines: compare their names
    bool Verglichen = false;        // the lines hold an earlier result: remove its placeholders
    std::string Platzhalter;        // the placeholder row text
};

struct TVergleichsErgebnis {
    std::vector<std::string> Links;     // aligned lines of side 1
    std::vector<std::string> Rechts;    // aligned lines of side 2
    std::vector<std::string> Nummern1;  // number column texts of side 1, markers set
    std::vector<std::string> Nummern2;
    std::vector<TZeilenMarke> Marken;   // one per row (empty after a stop)
    std::int32_t Ungleich = 0;          // rows counted as unequal
    std::int32_t Zeilen = 0;            // result rows of the line comparison
    std::int32_t Gleich = 0, Hinzu = 0, Geloescht = 0, Geaendert = 0;
    bool Gestoppt = false;              // Esc held: no alignment, no markers
};

// The run. `gestoppt` is asked between the steps and after each row (empty: the held Esc
// key); the engines' own polls stop them too. An engine error propagates.
TVergleichsErgebnis VergleicheZeilen(std::vector<std::string> links, std::vector<std::string> rechts,
                                     const TVergleichsOptionen& optionen, TDiff& diffZeilen, TDiff& diffWoerter,
                                     const std::function<bool()>& gestoppt = {});

// Word comparison of one changed row: the characters to highlight on each side.
void VergleicheWoerter(const std::string& zeile1, const std::string& zeile2, TDiff& diffWoerter,
                       std::vector<TZeichenBereich>& links, std::vector<TZeichenBereich>& rechts);

// The segments a changed row is split into for the word comparison: start positions (from 1)
// of each segment and the texts that are hashed.
struct TSegmente {
    std::vector<std::int32_t> Starts;  // plus the end mark L + 1 as last entry
    std::vector<std::string> Texte;
};
TSegmente TeileInSegmente(const std::string& zeile);

// The next (vorwaerts) or previous marked row of a number column, searched from the row
// after / before `zeile`; -1 when there is none.
std::int32_t NaechsteMarkierteZeile(const std::vector<std::string>& nummern, std::int32_t zeile, bool vorwaerts);

// After edits that changed line counts: makes both sides equally long again, from the end:
// a longer side whose last line is a placeholder loses it, else the shorter side gets one.
void ZeilenzahlenAngleichen(std::vector<std::string>& links, std::vector<std::string>& rechts,
                            const std::string& platzhalter);

// Line transfer: rows von..bis (inclusive, clipped to the source) of `quelle` are copied into
// `ziel` (which gets empty lines where it is shorter); both number columns take side 1's
// number text of the row, unmarked. Returns the rows copied.
std::int32_t UebertrageZeilen(const std::vector<std::string>& quelle, std::vector<std::string>& ziel,
                              std::vector<std::string>& nummern1, std::vector<std::string>& nummern2,
                              std::int32_t von, std::int32_t bis);

} // namespace veltocam::compare
