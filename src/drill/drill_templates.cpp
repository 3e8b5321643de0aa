#include "drill/drill_templates.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/file_save.h"
#include "platform/path_utilities.h"

namespace veltocam::drill {

std::string ZeilenText(const std::vector<std::string>& Zeilen)
{
    std::string text;
    for (std::size_t i = 0; i < Zeilen.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += Zeilen[i];
    }
    return text;
}

std::string ProgrammNummerName(const std::string& Datei)
{
    const auto trenner = Datei.find_last_of("/\\:");
    const std::string name = trenner == std::string::npos ? Datei : Datei.substr(trenner + 1);
    return platform::DateinameOhneEndung(name, true);
}

namespace drill_templates_detail {

void fuelleFeld(std::string& Zeile, std::string_view Schluessel, const std::string& Wert, const std::string& Ende)
{
    const auto p = Zeile.find(Schluessel);
    if (p == std::string::npos)
        return;
    Zeile = Zeile.substr(0, p + Schluessel.size()) + " " + Wert + Ende;
}

} // namespace drill_templates_detail

void FuelleKopfZeilen(std::vector<std::string>& Zeilen, const std::string& Datei, const TKopfDaten& Daten)
{
    using drill_templates_detail::fuelleFeld;
    const std::string nummer = Daten.Vorsatz + ProgrammNummerName(Datei);
    for (auto& z : Zeilen) {
        if (z == "PNUMMER") {
            z = nummer;
            continue;
        }
        fuelleFeld(z, "Programmnummer:", nummer, Daten.Ende);
        fuelleFeld(z, "Datum:", Daten.Datum, Daten.Ende);
        fuelleFeld(z, "Bohrdurchmesser:", Daten.Durchmesser + " mm", Daten.Ende);
        fuelleFeld(z, "Variante:", Daten.Variante, Daten.Ende);
    }
}

bool LeseVorlage(const std::filesystem::path& Datei, std::string& Text)
{
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(Datei, fehler))
        return false;
    std::ifstream ein(Datei, std::ios::binary);
    if (!ein)
        throw std::runtime_error("Datei " + Datei.string() + " konnte nicht gelesen werden!");
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    Text = ZeilenText(TextZeilen(inhalt.str()));
    return true;
}

void SchreibeTextDatei(const std::filesystem::path& Datei, const std::vector<std::string>& Zeilen)
{
    std::string inhalt;
    for (const auto& z : Zeilen)
        inhalt += z + "\r\n";
    if (const auto fehler = platform::DateiSicherSpeichern(Datei, inhalt))
        throw std::system_error(fehler, Datei.string());
}

} // namespace veltocam::drill
