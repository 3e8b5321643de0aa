#include "platform/utilities.h"

#include "platform/codepage.h"
#include "platform/language_texts.h"
#include "platform/numbers.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

namespace veltocam::platform {

namespace detail {

constexpr char hexMarke = static_cast<char>(0x8A);

int hexWert(char c, bool kleinErlaubt)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (kleinErlaubt && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string sortierSchluessel(const std::string& eintrag, bool datum)
{
    if (datum && eintrag.size() >= 2 && eintrag.compare(0, 2, "US") == 0) {
        const std::string jahr = eintrag.size() > 4 ? eintrag.substr(4, 4) : std::string();
        const std::string monat = eintrag.substr(2, 2);
        return cp1252Gross(jahr + monat);
    }
    return cp1252Gross(eintrag);
}

// One "%[-][width][.prec]type" directive, formatted with "." as decimal separator.
bool formatEins(std::string& out, char typ, bool links, int breite, int genauigkeit, const FormatArgument& arg)
{
    std::string teil;
    auto ganz = std::get_if<std::int64_t>(&arg);
    auto real = std::get_if<long double>(&arg);
    auto text = std::get_if<std::string>(&arg);
    switch (typ) {
    case 'd':
    case 'u':
        if (!ganz)
            return false;
        teil = std::to_string(typ == 'u' ? static_cast<std::int64_t>(static_cast<std::uint32_t>(*ganz)) : *ganz);
        if (genauigkeit > 0) {
            const bool minus = !teil.empty() && teil.front() == '-';
            std::string ziffern = minus ? teil.substr(1) : teil;
            if (static_cast<int>(ziffern.size()) < genauigkeit)
                ziffern.insert(0, static_cast<std::size_t>(genauigkeit) - ziffern.size(), '0');
            teil = (minus ? "-" : "") + ziffern;
        }
        break;
    case 'x':
    case 'X': {
        if (!ganz)
            return false;
        char puffer[32];
        auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, static_cast<std::uint64_t>(*ganz), 16);
        teil.assign(puffer, ende);
        teil = cp1252Gross(teil);
        if (genauigkeit > 0 && static_cast<int>(teil.size()) < genauigkeit)
            teil.insert(0, static_cast<std::size_t>(genauigkeit) - teil.size(), '0');
        break;
    }
    case 'f':
    case 'n':
    case 'm':
    case 'e':
    case 'g': {
        if (!real && !ganz)
            return false;
        const double wert = real ? static_cast<double>(*real) : static_cast<double>(*ganz);
        char puffer[512];
        std::to_chars_result r{};
        if (typ == 'e')
            r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, genauigkeit < 0 ? 15 : genauigkeit);
        else if (typ == 'g')
            r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general, genauigkeit < 0 ? 15 : genauigkeit);
        else
            r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, genauigkeit < 0 ? 2 : genauigkeit);
        if (r.ec != std::errc())
            return false;
        teil.assign(puffer, r.ptr);
        if (typ == 'e' || typ == 'g')
            teil = cp1252Gross(teil);
        break;
    }
    case 's':
        if (!text)
            return false;
        teil = genauigkeit >= 0 ? text->substr(0, static_cast<std::size_t>(genauigkeit)) : *text;
        break;
    default:
        return false;
    }
    if (static_cast<int>(teil.size()) < breite) {
        const std::string fuell(static_cast<std::size_t>(breite) - teil.size(), ' ');
        teil = links ? teil + fuell : fuell + teil;
    }
    out += teil;
    return true;
}

} // namespace detail

int SucheTextAb(std::string_view muster, std::string_view puffer, int start)
{
    const auto nul = puffer.find('\0');
    if (nul != std::string_view::npos)
        puffer = puffer.substr(0, nul);
    if (start < 0 || static_cast<std::size_t>(start) > puffer.size())
        return -1;
    const auto pos = puffer.find(muster, static_cast<std::size_t>(start));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

std::vector<std::string> TextZeilen(std::string_view text)
{
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        zeilen.emplace_back(text.substr(anfang, i - anfang));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < text.size())
        zeilen.emplace_back(text.substr(anfang));
    return zeilen;
}

bool IstLeerText(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\0')
            return false;
    }
    return true;
}

std::int32_t StrToIntSicher(std::string_view text)
{
    const auto wert = TextZuInt32(text);
    return wert ? *wert : 0;
}

long double StrToFloatSicher(std::string_view text)
{
    const auto wert = TextZuReal(text);
    return wert ? *wert : 0;
}

long double RundeAufRaster(long double schritt, long double wert)
{
    if (schritt == 0)
        return wert;
    const long double ergebnis = schritt * std::floor((wert + schritt / 2) / schritt);
    return std::isfinite(ergebnis) ? ergebnis : wert;
}

long double RundeAuf2Stellen(double wert)
{
    return StrToFloatSicher(RealZuFestText(wert + 0.000001, 2));
}

void EntferneMinusBeiNull(std::string& text)
{
    const auto minus = text.find('-');
    if (minus == std::string::npos)
        return;
    for (std::size_t i = minus + 1; i < text.size(); ++i) {
        if (text[i] != ' ' && text[i] != '.' && text[i] != '0')
            return;
    }
    if (minus == 0)
        text.erase(0, 1);
    else
        text[minus] = ' ';
}

std::string EntferneNachkommaNullen(std::string_view text)
{
    std::string out(text);
    while (out.size() > 1 && out.find('.') != std::string::npos && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out.empty() ? "0" : out;
}

std::string FormatSicher(std::string_view format, std::initializer_list<FormatArgument> argumente)
{
    std::string out;
    auto arg = argumente.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i >= format.size())
            return std::string(format);
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        const bool links = format[i] == '-';
        if (links)
            ++i;
        int breite = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            breite = breite * 10 + (format[i++] - '0');
        int genauigkeit = -1;
        if (i < format.size() && format[i] == '.') {
            genauigkeit = 0;
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
                genauigkeit = genauigkeit * 10 + (format[i++] - '0');
        }
        if (i >= format.size() || arg == argumente.end())
            return std::string(format);
        const char typ = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        const bool gross = format[i] == 'X';
        if (!detail::formatEins(out, gross ? 'X' : typ, links, breite, genauigkeit, *arg++))
            return std::string(format);
    }
    return out;
}

std::string HexCodeZuText(std::string_view text)
{
    if (text.size() % 3 != 0)
        return {};
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const int hoch = detail::hexWert(text[i + 1], true);
        const int tief = detail::hexWert(text[i + 2], true);
        if (text[i] != '$' || hoch < 0 || tief < 0) {
            out.clear();
            continue;
        }
        out += static_cast<char>(hoch * 16 + tief);
    }
    return out;
}

std::string ZeichenZuHexText(unsigned char zeichen)
{
    constexpr char ziffern[] = "0123456789ABCDEF";
    return {detail::hexMarke, ziffern[zeichen >> 4], ziffern[zeichen & 0x0F]};
}

std::string HexTextZuSteuerzeichen(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == detail::hexMarke && i + 2 < text.size()) {
            const int hoch = detail::hexWert(text[i + 1], false);
            const int tief = detail::hexWert(text[i + 2], false);
            if (hoch >= 0 && tief >= 0) {
                out += static_cast<char>(hoch * 16 + tief);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool PruefeDateiname(std::string& name, bool ersetzen, bool punktVerboten, std::string* fehlerText)
{
    const std::string_view verboten = "\"*/:<>?\\|";
    for (char& c : name) {
        const bool schlecht = verboten.find(c) != std::string_view::npos || (punktVerboten ? c == '.' : c == '\t');
        if (!schlecht)
            continue;
        if (ersetzen) {
            c = '_';
            continue;
        }
        if (fehlerText)
            *fehlerText = GetSprachTextUnit("Doku_VAR", 52, "Fehler, unerlaubte Zeichen / \\ ? \"  * : < > | im Dateinamen ") + name;
        return false;
    }
    return true;
}

std::vector<std::size_t> SortierReihenfolge(const std::vector<std::string>& eintraege, bool absteigend, bool datum)
{
    std::vector<std::size_t> reihe(eintraege.size());
    std::vector<std::string> schluessel(eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        reihe[i] = i;
        schluessel[i] = detail::sortierSchluessel(eintraege[i], datum);
    }
    const std::size_t anzahl = reihe.size();
    if (anzahl < 2)
        return reihe;
    // gaps (n-1)/2, halved down to 1; a list of two is sorted with the gap 1
    for (std::size_t abstand = std::max<std::size_t>((anzahl - 1) / 2, 1);; abstand /= 2) {
        for (std::size_t i = abstand; i < anzahl; ++i) {
            for (std::size_t j = i; j >= abstand; j -= abstand) {
                const auto& vorne = schluessel[reihe[j - abstand]];
                const auto& hinten = schluessel[reihe[j]];
                if (!(absteigend ? vorne < hinten : hinten < vorne))
                    break;
                std::swap(reihe[j - abstand], reihe[j]);
            }
        }
        if (abstand < 2)
            break;
    }
    return reihe;
}

void SortiereListe(std::vector<std::string>& eintraege, bool absteigend, bool datum)
{
    const auto reihe = SortierReihenfolge(eintraege, absteigend, datum);
    std::vector<std::string> sortiert;
    sortiert.reserve(eintraege.size());
    for (auto i : reihe)
        sortiert.push_back(std::move(eintraege[i]));
    eintraege = std::move(sortiert);
}

void Warte(int millisekunden)
{
    if (millisekunden > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(millisekunden));
}

const std::vector<std::uint32_t>& PaletteFarben256()
{
    static const std::vector<std::uint32_t> palette = [] {
        std::vector<std::uint32_t> p;
        auto farbe = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); };
        for (std::uint32_t r = 0; r < 6; ++r)
            for (std::uint32_t g = 0; g < 6; ++g)
                for (std::uint32_t b = 0; b < 6; ++b)
                    p.push_back(farbe(r * 51, g * 51, b * 51));
        for (std::uint32_t grau = 10; grau <= 240; grau += 10)
            p.push_back(farbe(grau, grau, grau));
        const std::uint32_t system16[16][3] = {
            {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& f : system16)
            p.push_back(farbe(f[0], f[1], f[2]));
        return p;
    }();
    return palette;
}

const std::vector<std::uint32_t>& PaletteSchwarzWeiss()
{
    static const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};
    return palette;
}

} // namespace veltocam::platform
