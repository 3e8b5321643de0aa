#pragma once

// The tool table of the contour window without its grid: row 0 the headings, data rows from
// row 1, eight columns (name, tool number text, diameter, speed, plunge feed, milling feed,
// infeed depth, flutes). The grid of the variant page shows and fills it; levels, the tool-path
// engine and the NC writer read it through the accessors here.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "toolpath/engine_interfaces.h"

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::job {

namespace werkzeug_spalte {
inline constexpr int Bezeichnung = 0;
inline constexpr int Nummer = 1;
inline constexpr int Durchmesser = 2;
inline constexpr int Drehzahl = 3;
inline constexpr int Eintauchvorschub = 4;
inline constexpr int Fraesvorschub = 5;
inline constexpr int Zustelltiefe = 6;
inline constexpr int Schneiden = 7;
} // namespace werkzeug_spalte

using TWerkzeugZeile = std::array<std::string, 8>;

class TWerkzeugTabelle : public toolpath::IWerkzeugTabelle {
public:
    // Row 0: the column headings in German.
    std::vector<TWerkzeugZeile> StringGridW{{"Werkzeug Bezeichnung", "Nr.", "Durchmesser mm", "Drehzahl U/min.",
                                             "Eintauchvorschub mm/min.", "Fr\xE4svorschub mm/min.",
                                             "Zustelltiefe mm", "Schneiden"}};

    // The cell of that column in the first data row whose "Nr." equals the identifier (the
    // text before its first blank); empty when no row matches or the column does not exist.
    std::string GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const override;
    std::vector<std::string> WerkzeugNamen() const override;
    // The display text of a data row (an entry of the tool combo boxes); with MitZustellung
    // the infeed depth is added.
    std::string GetWerkzeugString(int Zeile, bool MitZustellung) const;
    // The entries of a tool combo box: one display text per data row with an identifier.
    std::vector<std::string> WerkzeugEintraege() const;

    // The rows of the grid: the headings and 99 tools.
    static constexpr int ZeilenAnzahl = 100;
    // Writes every cell of rows 1 to 99 as "Werkzeug" + (column + 1) + row, unprotected.
    void SichereWerkzeugTabelle(platform::IniDatei& Ini, std::string_view Section) const;
    // Replaces the whole grid below the headings: every cell of rows 1 to 99 from its key,
    // empty when the key is missing.
    void LeseWerkzeugTabelle(const platform::IniDatei& Ini, std::string_view Section);
    // The cell's text; empty outside the grid.
    std::string Zelle(int Spalte, int Zeile) const;
    // Sets a cell; rows up to ZeilenAnzahl - 1 are added as needed. False outside the grid.
    bool SetzeZelle(int Spalte, int Zeile, std::string Text);
};

// The key of a tool-table cell in a variant or project file ("Werkzeug21": column 1, row 1).
std::string WerkzeugSchluessel(int Spalte, int Zeile);

// The tool identifier of a combo-box text: the text up to its first blank.
std::string GetComboBoxWWerkzeug(const std::string& Text);
// The index of the first entry that begins with the identifier and a blank; -1 when none
// or the identifier is empty.
int SetComboBoxWWerkzeug(const std::vector<std::string>& Eintraege, const std::string& Werkzeug);
// The number that follows the tool word in a tool number text, trimmed; "0" when none.
std::string GetWerkzeugNummer(const std::string& WerkzeugWort, const std::string& TWort);

} // namespace veltocam::job

namespace veltocam::contour {
// The contour window and its project files work on the job records by their plain names.
using namespace veltocam::job;
} // namespace veltocam::contour
