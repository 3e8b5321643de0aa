#include "contour/editing/tool_table.h"

#include "platform/numbers.h"

namespace veltocam::contour {

std::string TWerkzeugTabelle::GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const
{
    if (Spalte < 0 || Spalte >= 8)
        return {};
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
    std::string t = z[werkzeug_spalte::Nummer] + "  " + z[werkzeug_spalte::Bezeichnung] + "  \xD8 " +
                    z[werkzeug_spalte::Durchmesser] + "mm  " + z[werkzeug_spalte::Drehzahl] + " U/min.  " +
                    z[werkzeug_spalte::Eintauchvorschub] + " mm/min.  " + z[werkzeug_spalte::Fraesvorschub] +
                    " mm/min.";
    if (MitZustellung)
        t += "  " + z[werkzeug_spalte::Zustelltiefe] + " Zt/mm";
    return t;
}

std::vector<std::string> TWerkzeugTabelle::WerkzeugEintraege() const
{
    std::vector<std::string> e;
    for (std::size_t z = 1; z < StringGridW.size(); ++z)
        e.push_back(GetWerkzeugString(static_cast<int>(z), false));
    return e;
}

std::string GetComboBoxWWerkzeug(const std::string& Text)
{
    return Text.substr(0, Text.find(' '));
}

int SetComboBoxWWerkzeug(const std::vector<std::string>& Eintraege, const std::string& Werkzeug)
{
    const std::string anfang = Werkzeug + " ";
    for (std::size_t i = 0; i < Eintraege.size(); ++i)
        if (Eintraege[i].compare(0, anfang.size(), anfang) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string GetWerkzeugNummer(const std::string& WerkzeugWort, const std::string& TWort)
{
    const std::size_t p = TWort.empty() ? std::string::npos : WerkzeugWort.find(TWort);
    if (p == std::string::npos)
        return "0";
    const std::string n(platform::OhneRandLeerzeichen(std::string_view(WerkzeugWort).substr(p + TWort.size())));
    return n.empty() ? "0" : n;
}

} // namespace veltocam::contour
