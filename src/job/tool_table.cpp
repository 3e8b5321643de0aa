/*
 * Keeps the tool table as text cells and finds tools in it by the identifier in the "Nr." column.
 * Combo boxes carry display texts that begin with this identifier, so GetComboBoxWWerkzeug cuts it
 * out again and SetComboBoxWWerkzeug finds the entry for it. Saving and loading share
 * WerkzeugSchluessel and must use the same cell order in the key. Row 0 holds headings, which is
 * why the searches start at row 1.
 */
#include "job/tool_table.h"

#include "platform/ini_file.h"
#include "platform/numbers.h"

namespace veltocam::job {

std::string TWerkzeugTabelle::GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const
{
    if (Spalte < 0 || Spalte >= 8)
        return {};
    // Accepts a bare identifier as well as a whole combo-box text. If two rows share a number, the
    // upper one wins.
    const std::string id = GetComboBoxWWerkzeug(Werkzeug);
    for (std::size_t z = 1; z < StringGridW.size(); ++z)
        if (StringGridW[z][werkzeug_spalte::Nummer] == id)
            return StringGridW[z][static_cast<std::size_t>(Spalte)];
    return {};
}

std::string TWerkzeugTabelle::GetWerkzeugString(int Zeile, bool MitZustellung) const
{
    if (Zeile < 1 || Zeile >= static_cast<int>(StringGridW.size()))
        return {};
    const TWerkzeugZeile& z = StringGridW[static_cast<std::size_t>(Zeile)];
    // The number comes first and is followed by blanks; both combo-box helpers depend on that.
    // \xD8 is the diameter sign as a single byte.
    std::string t = z[werkzeug_spalte::Nummer] + "  " + z[werkzeug_spalte::Bezeichnung] + "  \xD8 " +
                    z[werkzeug_spalte::Durchmesser] + "mm  " + z[werkzeug_spalte::Drehzahl] + " U/min.  " +
                    z[werkzeug_spalte::Eintauchvorschub] + " mm/min.  " + z[werkzeug_spalte::Fraesvorschub] +
                    " mm/min.";
    if (MitZustellung)
        t += "  " + z[werkzeug_spalte::Zustelltiefe] + " Zt/mm";
    return t;
}

std::vector<std::string> TWerkzeugTabelle::WerkzeugNamen() const
{
    std::vector<std::string> n;
    for (std::size_t z = 1; z < StringGridW.size(); ++z)
        if (!StringGridW[z][werkzeug_spalte::Nummer].empty())
            n.push_back(StringGridW[z][werkzeug_spalte::Nummer]);
    return n;
}

std::vector<std::string> TWerkzeugTabelle::WerkzeugEintraege() const
{
    std::vector<std::string> e;
    // Rows without a number are left out, so an index into this list is not a table row.
    for (std::size_t z = 1; z < StringGridW.size(); ++z)
        if (!StringGridW[z][werkzeug_spalte::Nummer].empty())
            e.push_back(GetWerkzeugString(static_cast<int>(z), false));
    return e;
}

void TWerkzeugTabelle::SichereWerkzeugTabelle(platform::IniDatei& Ini, std::string_view Section) const
{
    // 792 keys: a file that writes at once is saved once, not after every key.
    platform::IniGesammeltSchreiben(Ini, [&] {
        // Zelle returns an empty text for rows the grid doesn't have yet, so a short table still
        // overwrites the old values of all keys.
        for (int s = 0; s < 8; ++s)
            for (int z = 1; z < ZeilenAnzahl; ++z)
                Ini.WriteString(Section, WerkzeugSchluessel(s, z), Zelle(s, z));
    });
}

void TWerkzeugTabelle::LeseWerkzeugTabelle(const platform::IniDatei& Ini, std::string_view Section)
{
    // Shrinking to one row first drops the old tools but keeps the headings.
    StringGridW.resize(1);
    StringGridW.resize(ZeilenAnzahl);
    for (int s = 0; s < 8; ++s)
        for (int z = 1; z < ZeilenAnzahl; ++z)
            StringGridW[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)] =
                Ini.ReadString(Section, WerkzeugSchluessel(s, z), "");
}

std::string TWerkzeugTabelle::Zelle(int Spalte, int Zeile) const
{
    if (Spalte < 0 || Spalte >= 8 || Zeile < 0 || Zeile >= static_cast<int>(StringGridW.size()))
        return {};
    return StringGridW[static_cast<std::size_t>(Zeile)][static_cast<std::size_t>(Spalte)];
}

bool TWerkzeugTabelle::SetzeZelle(int Spalte, int Zeile, std::string Text)
{
    // The upper bound is the fixed ZeilenAnzahl, not the current size: with 5 rows, setting row 9
    // grows the grid to 10 and leaves the rows between empty.
    if (Spalte < 0 || Spalte >= 8 || Zeile < 0 || Zeile >= ZeilenAnzahl)
        return false;
    if (Zeile >= static_cast<int>(StringGridW.size()))
        StringGridW.resize(static_cast<std::size_t>(Zeile) + 1);
    StringGridW[static_cast<std::size_t>(Zeile)][static_cast<std::size_t>(Spalte)] = std::move(Text);
    return true;
}

std::string WerkzeugSchluessel(int Spalte, int Zeile)
{
    // Column + 1 is a single digit (1 to 8), which keeps the keys distinct: column 0, row 12 gives
    // "Werkzeug112".
    return "Werkzeug" + std::to_string(Spalte + 1) + std::to_string(Zeile);
}

std::string GetComboBoxWWerkzeug(const std::string& Text)
{
    // Without a blank, find returns npos and substr yields the whole text.
    return Text.substr(0, Text.find(' '));
}

int SetComboBoxWWerkzeug(const std::vector<std::string>& Eintraege, const std::string& Werkzeug)
{
    if (Werkzeug.empty())
        return -1;
    // The closing blank keeps "T1" from matching an entry that begins with "T10".
    const std::string anfang = Werkzeug.back() == ' ' ? Werkzeug : Werkzeug + " ";
    for (std::size_t i = 0; i < Eintraege.size(); ++i)
        if (Eintraege[i].compare(0, anfang.size(), anfang) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string GetWerkzeugNummer(const std::string& WerkzeugWort, const std::string& TWort)
{
    // An empty tool word would be found at position 0, so it is treated as not found.
    const std::size_t p = TWort.empty() ? std::string::npos : WerkzeugWort.find(TWort);
    if (p == std::string::npos)
        return "0";
    // "T12" with the word "T" gives "12"; "T" alone gives "0".
    const std::string n(platform::OhneRandLeerzeichen(std::string_view(WerkzeugWort).substr(p + TWort.size())));
    return n.empty() ? "0" : n;
}

} // namespace veltocam::job
