/*
 * Gives the engine its texts, warnings and tool diameters through an environment whose callback
 * and tool table may both be absent. WerkzeugDurchmesser ties the parts together: it reads a table
 * cell, has it parsed and range-checked, and on failure issues a translated, filled-in warning.
 * Throughout, 0 stands for "no usable value".
 */
#include "toolpath/engine_interfaces.h"

#include <cctype>
#include <charconv>

namespace veltocam::toolpath {

void TWerkzeugbahnUmgebung::Warnung(TWarnungsArt Art, const std::string& Text) const
{
    if (Rueckfrage != nullptr)
        Rueckfrage->Warnung(Art, Text);
}

std::string TWerkzeugbahnUmgebung::SprachText(int Nummer, const std::string& Deutsch) const
{
    return Rueckfrage != nullptr ? Rueckfrage->GetSprachText(Nummer, Deutsch) : Deutsch;
}

std::string FormatiereText(const std::string& Muster, std::initializer_list<std::string> Werte)
{
    std::string text;
    auto wert = Werte.begin();
    for (std::size_t i = 0; i < Muster.size(); ++i) {
        // Inserted values are not scanned again, so a "%s" inside a tool name stays text.
        // Placeholders beyond the last value are copied unchanged.
        if (Muster[i] == '%' && i + 1 < Muster.size() && Muster[i + 1] == 's' && wert != Werte.end()) {
            text += *wert++;
            ++i;
        } else {
            text += Muster[i];
        }
    }
    return text;
}

drawing::Extended StrToFloatSicher(const std::string& Text)
{
    std::size_t a = 0;
    std::size_t b = Text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(Text[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(Text[b - 1])))
        --b;
    // std::from_chars accepts no leading plus sign.
    if (a < b && Text[a] == '+')
        ++a;
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(Text.data() + a, Text.data() + b, value);
    // The whole trimmed text must be a number: "6,5" stops at the comma and yields 0, not 6.
    if (ec != std::errc() || ptr != Text.data() + b || a == b)
        return 0;
    return value;
}

drawing::Extended GueltigerDurchmesser(const std::string& Zelle)
{
    const drawing::Extended d = StrToFloatSicher(Zelle);
    // Written so that "nan" fails too.
    return d > 0 && d <= GroessterWerkzeugDurchmesser ? d : 0;
}

drawing::Extended WerkzeugDurchmesser(const TWerkzeugbahnUmgebung& Umgebung, const std::string& Werkzeug)
{
    // The name ends at the first space, so "T12 lang" looks up "T12". Text that is empty or starts
    // with a space yields 0 without a warning.
    const std::string name = Werkzeug.substr(0, Werkzeug.find(' '));
    if (name.empty())
        return 0;
    // A missing table gives an empty cell, which takes the same warning path as a bad diameter.
    const std::string zelle = Umgebung.Werkzeuge != nullptr ? Umgebung.Werkzeuge->GetWerkzeugWert(name, 2) : std::string();
    const drawing::Extended d = GueltigerDurchmesser(zelle);
    if (d > 0)
        return d;
    Umgebung.Warnung(TWarnungsArt::WerkzeugNichtInTabelle,
                     FormatiereText(Umgebung.SprachText(TextWerkzeugNichtInTabelle,
                                                        "Werkzeug \"%s\" hat keinen Durchmesser in der Werkzeugtabelle: "
                                                        "Aufma\xDF und Einschwenkbewegungen entfallen."),
                                    {name}));
    return 0;
}

} // namespace veltocam::toolpath
