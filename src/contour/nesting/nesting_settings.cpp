#include "contour/nesting/nesting_settings.h"

#include "contour/project/sel_project.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace veltocam::contour {

std::optional<std::filesystem::path> NestingVariantenDatei(const std::filesystem::path& Vorlagen,
                                                           const std::string& Variante)
{
    if (!IstSicherVariantenName(Variante))
        return std::nullopt;
    const std::string name = platform::cp1252ZuUtf8(Variante + ".CFK");
    if (auto gefunden = platform::FindeImOrdner(Vorlagen, name))
        return *gefunden;
    return Vorlagen / name;
}

void NestingIniLesen(const std::filesystem::path& Datei, TNestingEinstellungen& E)
{
    const TNestingEinstellungen vorgabe;
    auto lesen = [&](auto&& mitDatei) {
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(Datei, fehler))
            return;
        try {
            const platform::IniDatei ini(Datei, false);
            mitDatei(ini);
        } catch (const std::exception&) {
            // an unreadable file leaves the defaults
        }
    };
    E.NestingStartEcke = vorgabe.NestingStartEcke;
    E.NestingStartRichtung = vorgabe.NestingStartRichtung;
    E.NestingAbstand = vorgabe.NestingAbstand;
    E.NestingUeberlappen = vorgabe.NestingUeberlappen;
    E.NestingNullpunktNeuSetzen = vorgabe.NestingNullpunktNeuSetzen;
    E.NestingDrehWinkel = vorgabe.NestingDrehWinkel;
    E.NestingOptiLevel = vorgabe.NestingOptiLevel;
    E.NestingAufloesung = vorgabe.NestingAufloesung;
    E.NestingAufloesungAuto = vorgabe.NestingAufloesungAuto;
    E.NestingZufallsZahl = vorgabe.NestingZufallsZahl;
    lesen([&](const platform::IniDatei& ini) {
        const std::string_view s = NestingSektion;
        E.NestingStartEcke = ini.ReadInteger(s, "StartEcke", vorgabe.NestingStartEcke);
        E.NestingStartRichtung = ini.ReadInteger(s, "StartRichtung", vorgabe.NestingStartRichtung);
        E.NestingAbstand = ini.ReadFloat(s, "Abstand", vorgabe.NestingAbstand);
        E.NestingUeberlappen = ini.ReadInteger(s, "Ueberlappen", vorgabe.NestingUeberlappen);
        E.NestingNullpunktNeuSetzen = ini.ReadInteger(s, "NullpunktNeuSetzen", vorgabe.NestingNullpunktNeuSetzen);
        E.NestingDrehWinkel = ini.ReadFloat(s, "DrehWinkel", vorgabe.NestingDrehWinkel);
        E.NestingOptiLevel = ini.ReadInteger(s, "OptiLevel", vorgabe.NestingOptiLevel);
        E.NestingAufloesung = ini.ReadFloat(s, "Aufloesung", vorgabe.NestingAufloesung);
        E.NestingAufloesungAuto = ini.ReadBool(s, "AufloesungAuto", vorgabe.NestingAufloesungAuto);
        E.NestingZufallsZahl = ini.ReadInteger(s, "ZufallsZahl", vorgabe.NestingZufallsZahl);
    });
    if (!(E.NestingAbstand >= 0))
        E.NestingAbstand = 0;
}

void NestingIniSchreiben(const std::filesystem::path& Datei, const TNestingEinstellungen& E)
{
    platform::IniDatei ini(Datei, false);
    const std::string_view s = NestingSektion;
    ini.WriteInteger(s, "StartEcke", E.NestingStartEcke);
    ini.WriteInteger(s, "StartRichtung", E.NestingStartRichtung);
    ini.WriteFloat(s, "Abstand", E.NestingAbstand);
    ini.WriteInteger(s, "Ueberlappen", E.NestingUeberlappen);
    ini.WriteInteger(s, "NullpunktNeuSetzen", E.NestingNullpunktNeuSetzen);
    ini.WriteFloat(s, "DrehWinkel", E.NestingDrehWinkel);
    ini.WriteInteger(s, "OptiLevel", E.NestingOptiLevel);
    ini.WriteFloat(s, "Aufloesung", E.NestingAufloesung <= 0.1L ? 0.1L : E.NestingAufloesung);
    ini.WriteBool(s, "AufloesungAuto", E.NestingAufloesungAuto);
    ini.WriteInteger(s, "ZufallsZahl", E.NestingZufallsZahl);
    ini.UpdateFile();
}

long double AufDreiStellen(long double Wert)
{
    return std::round(Wert * 1000.0L) / 1000.0L;
}

long double NestingAufloesung(bool Automatisch, long double Eingabe, long double Breite, long double Hoehe,
                              long double MinAbstand)
{
    long double wert = AufDreiStellen(Eingabe);
    if (Automatisch) {
        wert = AufDreiStellen(0.0012L * std::max(Breite, Hoehe));
        if (AufDreiStellen(MinAbstand) > wert)
            wert = AufDreiStellen(MinAbstand);
    }
    if (wert <= 0.1L)
        wert = 0.1L;
    return wert;
}

} // namespace veltocam::contour
