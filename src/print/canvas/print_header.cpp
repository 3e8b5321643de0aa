#include "print/canvas/print_header.h"

namespace veltocam::print {

std::string ErsetzeAlle(const std::string& Text, const std::string& Muster, const std::string& Wert)
{
    if (Muster.empty())
        return Text;
    std::string ergebnis;
    std::size_t ab = 0;
    for (;;) {
        const std::size_t fund = Text.find(Muster, ab);
        if (fund == std::string::npos)
            break;
        ergebnis.append(Text, ab, fund - ab);
        ergebnis += Wert;
        ab = fund + Muster.size();
    }
    ergebnis.append(Text, ab, std::string::npos);
    return ergebnis;
}

std::string DateiTeil(const std::string& Pfad)
{
    const std::size_t trenner = Pfad.find_last_of("/\\:");
    return trenner == std::string::npos ? Pfad : Pfad.substr(trenner + 1);
}

std::string KopfzeileFormatiert(const std::string& Text, bool Aktiv, const TKopfWerte& Werte)
{
    if (!Aktiv)
        return {};
    auto hoechstens255 = [](const std::string& s) { return s.substr(0, 255); };
    std::string t = Text;
    t = ErsetzeAlle(t, "&d", Werte.Datum);
    t = ErsetzeAlle(t, "&t", Werte.Uhrzeit);
    t = ErsetzeAlle(t, "&s", std::to_string(Werte.Seite > 0 ? Werte.Seite : 1));
    t = ErsetzeAlle(t, "&n", Werte.Datei);
    t = ErsetzeAlle(t, "&p", Werte.Pfad);
    t = ErsetzeAlle(t, "&f", Werte.Firma);
    t = ErsetzeAlle(t, "&u", hoechstens255(Werte.Benutzer));
    t = ErsetzeAlle(t, "&r", hoechstens255(Werte.Rechner));
    return t;
}

} // namespace veltocam::print
