#include "platform/language_texts.h"

#include "platform/codepage.h"

#include <vector>

namespace veltocam::platform {

namespace detail {

struct SprachListe {
    SprachResourceLader lader;
    std::string letzterName;
    bool nameGesetzt = false;
    std::vector<std::string> zeilen;
};

SprachListe& sprachListe()
{
    static SprachListe liste;
    return liste;
}

void sprachZeilenLaden(const std::string& inhalt, std::vector<std::string>& zeilen)
{
    const std::string text = istGueltigesUtf8(inhalt) ? utf8ZuCp1252(inhalt) : inhalt;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t i = anfang;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n')
            ++i;
        zeilen.push_back(text.substr(anfang, i - anfang));
        if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
}

} // namespace detail

void SetzeSprachResourceLader(SprachResourceLader lader)
{
    auto& liste = detail::sprachListe();
    liste.lader = std::move(lader);
    liste.letzterName.clear();
    liste.nameGesetzt = false;
    liste.zeilen.clear();
}

std::string FormNameOhneIndex(std::string_view name)
{
    if (name.size() > 2 && name[name.size() - 2] == '_')
        return std::string(name.substr(0, name.size() - 2));
    return std::string(name);
}

void LadeSprachResource(std::string_view name)
{
    auto& liste = detail::sprachListe();
    if (liste.nameGesetzt && liste.letzterName == name)
        return;
    liste.letzterName = std::string(name);
    liste.nameGesetzt = true;
    liste.zeilen.clear();
    if (!liste.lader)
        return;
    try {
        const auto inhalt = liste.lader(cp1252Gross(name));
        if (inhalt && !inhalt->empty())
            detail::sprachZeilenLaden(*inhalt, liste.zeilen);
    } catch (...) {
        liste.zeilen.clear(); // a broken resource reads as none
    }
}

const std::string& LetzteSprachResource()
{
    return detail::sprachListe().letzterName;
}

std::optional<std::string> FindeSprachWert(std::string_view key)
{
    const std::string vollerKey = std::string(key) + (AktSprache == SpracheEnglisch ? "_EN" : "_DE");
    for (const auto& zeile : detail::sprachListe().zeilen) {
        const auto gleich = zeile.find('=');
        if (gleich == std::string::npos || !gleichOhneGrossKlein(std::string_view(zeile).substr(0, gleich), vollerKey))
            continue;
        std::string wert = zeile.substr(gleich + 1);
        if (wert.empty() || wert == "''")
            return std::nullopt;
        if (wert.front() == '\'')
            wert = wert.substr(1, wert.size() - 2 + (wert.size() < 2 ? 1 : 0));
        return wert;
    }
    return std::nullopt;
}

std::string GetSprachWert(std::string_view key, std::string_view fallback)
{
    if (fallback.empty())
        return {};
    auto wert = FindeSprachWert(key);
    return wert ? *wert : std::string(fallback);
}

std::string GetSprachTextName(std::string_view fensterName, int n, std::string_view deutsch)
{
    if (AktSprache == SpracheDeutsch)
        return std::string(deutsch);
    LadeSprachResource(FormNameOhneIndex(fensterName) + "_PAS");
    return GetSprachWert("Text" + std::to_string(n), deutsch);
}

std::string GetSprachTextUnit(std::string_view modulName, int n, std::string_view deutsch)
{
    return GetSprachTextName(modulName, n, deutsch);
}

} // namespace veltocam::platform
