#include "install/items/uninstall_data.h"

#include "install/items/installed_items.h"
#include "platform/codepage.h"
#include "platform/date_utilities.h"
#include "platform/file_save.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace veltocam::install {

namespace fs = std::filesystem;

namespace {

// Windows-1252 of a path, or nullopt when it does not come back as the same path.
std::optional<std::string> deinstallPfadText(const fs::path& pfad)
{
    const std::string utf8 = pfad.string();
    std::string cp = platform::utf8ZuCp1252(utf8);
    if (platform::cp1252ZuUtf8(cp) != utf8)
        return std::nullopt;
    return cp;
}

fs::path deinstallTextPfad(std::string_view cp1252)
{
    return fs::path(platform::cp1252ZuUtf8(cp1252));
}

} // namespace

std::optional<std::string> DeinstallDatenText(const DeinstallDaten& daten)
{
    std::string ordner;
    if (!daten.ordner.empty()) {
        auto text = deinstallPfadText(NormalerPfad(daten.ordner));
        if (!text)
            return std::nullopt;
        ordner = *text;
        if (ordner.empty() || ordner.back() != '/')
            ordner += '/';
    }
    std::string ergebnis;
    ergebnis.append(OrdnerPraefix).append(ordner).append("\r\n");
    const std::array<std::pair<const fs::path*, bool>, 5> links{{
        {&daten.programmLink, true},
        {&daten.hilfeLink, true},
        {&daten.deinstallLink, true},
        {&daten.desktopLink, daten.desktopGewaehlt},
        {&daten.autostartLink, daten.autostartGewaehlt},
    }};
    for (const auto& [link, gewaehlt] : links) {
        ergebnis.append(LinkPraefix);
        if (!gewaehlt) {
            ergebnis += ' ';
        } else {
            auto text = deinstallPfadText(*link);
            if (!text)
                return std::nullopt;
            ergebnis += *text;
        }
        ergebnis.append("\r\n");
    }
    return ergebnis;
}

DeinstallDaten DeinstallDatenLesen(std::string_view text)
{
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    while (start < text.size() && zeilen.size() < 6) {
        std::size_t ende = text.find_first_of("\r\n", start);
        if (ende == std::string_view::npos)
            ende = text.size();
        zeilen.emplace_back(text.substr(start, ende - start));
        if (ende < text.size() && text[ende] == '\r' && ende + 1 < text.size() && text[ende + 1] == '\n')
            ++ende;
        start = ende + 1;
    }
    zeilen.resize(6);
    for (auto& zeile : zeilen)
        zeile.erase(0, std::min<std::size_t>(8, zeile.size()));
    DeinstallDaten daten;
    daten.ordner = deinstallTextPfad(zeilen[0]);
    daten.programmLink = deinstallTextPfad(zeilen[1]);
    daten.hilfeLink = deinstallTextPfad(zeilen[2]);
    daten.deinstallLink = deinstallTextPfad(zeilen[3]);
    const auto link = [](const std::string& wert, bool& gewaehlt) {
        gewaehlt = !(wert == " ");
        return (wert.empty() || wert == " ") ? fs::path() : deinstallTextPfad(wert);
    };
    daten.desktopLink = link(zeilen[4], daten.desktopGewaehlt);
    daten.autostartLink = link(zeilen[5], daten.autostartGewaehlt);
    return daten;
}

std::error_code SchreibeDeinstallDaten(const fs::path& datei, const DeinstallDaten& daten)
{
    const auto text = DeinstallDatenText(daten);
    if (!text)
        return std::make_error_code(std::errc::illegal_byte_sequence);
    return platform::DateiSicherSpeichern(datei, *text);
}

std::optional<DeinstallDaten> LeseDeinstallDaten(const fs::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    if (!ein)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    if (ein.bad())
        return std::nullopt;
    return DeinstallDatenLesen(text);
}

fs::path RegistryDatei()
{
    return platform::EinstellungsOrdner() / "registry.ini";
}

std::string DeinstallEintragAbschnitt()
{
    return std::string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") +
           std::string(Titel);
}

void SchreibeDeinstallEintrag(const fs::path& registry, const fs::path& installOrdner, std::time_t zeit)
{
    std::error_code fehler;
    fs::create_directories(registry.parent_path(), fehler);
    platform::IniDatei ini(registry);
    const std::string abschnitt = DeinstallEintragAbschnitt();
    const auto programm = deinstallPfadText(NormalerPfad(installOrdner) / DeinstallName);
    if (!programm)
        throw platform::IniDateiFehler("Der Ordnername " + installOrdner.string() + " kann nicht gespeichert werden",
                                       installOrdner, std::make_error_code(std::errc::illegal_byte_sequence));
    platform::IniGesammeltSchreiben(ini, [&] {
        ini.WriteString(abschnitt, "DisplayName", Titel);
        ini.WriteString(abschnitt, "UninstallString", *programm);
        ini.WriteString(abschnitt, "InstallDate", platform::DatumText(zeit));
    });
}

fs::path LeseDeinstallString(const fs::path& registry)
{
    const platform::IniDatei ini(registry);
    const std::string wert = ini.ReadString(DeinstallEintragAbschnitt(), "UninstallString", "");
    return wert.empty() ? fs::path() : deinstallTextPfad(wert);
}

void LoescheDeinstallEintrag(const fs::path& registry)
{
    std::error_code fehler;
    if (!fs::exists(registry, fehler))
        return;
    platform::IniDatei ini(registry);
    ini.EraseSection(DeinstallEintragAbschnitt());
}

} // namespace veltocam::install
