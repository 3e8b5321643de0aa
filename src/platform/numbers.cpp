#include "platform/numbers.h"

#include "platform/language_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace veltocam::platform {

std::string_view OhneRandLeerzeichen(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string RealZuText(long double wert)
{
    if (std::isnan(wert))
        return "NAN";
    if (std::isinf(wert))
        return wert < 0 ? "-INF" : "INF";
    if (wert == 0)
        return "0";
    // 15 significant digits in scientific form: d.dddddddddddddde+XX
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(wert),
                                             std::chars_format::scientific, 14);
    if (fehler != std::errc())
        return "0";
    std::string_view text(puffer, static_cast<std::size_t>(ende - puffer));
    const bool negativ = text.front() == '-';
    if (negativ)
        text.remove_prefix(1);
    const auto ePos = text.find('e');
    std::string ziffern;
    for (char c : text.substr(0, ePos)) {
        if (c != '.')
            ziffern += c;
    }
    int exponent = 0;
    std::string_view expText = text.substr(ePos + 1);
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();

    std::string out = negativ ? "-" : "";
    const bool wissenschaftlich = exponent < -4 || exponent >= 15;
    if (wissenschaftlich) {
        out += ziffern[0];
        if (ziffern.size() > 1) {
            out += '.';
            out.append(ziffern, 1);
        }
        out += 'E';
        if (exponent < 0)
            out += '-';
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += ziffern;
    } else {
        const auto ganzStellen = static_cast<std::size_t>(exponent) + 1;
        if (ziffern.size() <= ganzStellen) {
            out += ziffern;
            out.append(ganzStellen - ziffern.size(), '0');
        } else {
            out.append(ziffern, 0, ganzStellen);
            out += '.';
            out.append(ziffern, ganzStellen);
        }
    }
    return out;
}

std::string RealZuFestText(long double wert, int nachkommastellen)
{
    if (nachkommastellen < 0)
        nachkommastellen = 0;
    char puffer[512];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, static_cast<double>(wert),
                                             std::chars_format::fixed, nachkommastellen);
    if (fehler != std::errc())
        return RealZuText(wert);
    return std::string(puffer, ende);
}

std::optional<long double> TextZuReal(std::string_view text)
{
    text = OhneRandLeerzeichen(text);
    bool negativ = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    // from_chars would accept "inf" and "nan"; the files never hold them as numbers.
    if (!(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    long double wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert,
                                               std::chars_format::general);
    if (fehler != std::errc() || ende != text.data() + text.size())
        return std::nullopt;
    return negativ ? -wert : wert;
}

std::optional<std::int64_t> TextZuGanzzahl(std::string_view text)
{
    text = OhneRandLeerzeichen(text);
    bool negativ = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    int basis = 10;
    if (!text.empty() && text.front() == '$') {
        basis = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        basis = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;
    std::uint64_t betrag = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), betrag, basis);
    if (fehler != std::errc() || ende != text.data() + text.size())
        return std::nullopt;
    constexpr auto maxPositiv = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (basis == 16 && !negativ) // hexadecimal may spell the bit pattern of a negative number
        return static_cast<std::int64_t>(betrag);
    if (negativ) {
        if (betrag > maxPositiv + 1)
            return std::nullopt;
        return static_cast<std::int64_t>(0 - betrag);
    }
    if (betrag > maxPositiv)
        return std::nullopt;
    return static_cast<std::int64_t>(betrag);
}

std::optional<std::int32_t> TextZuInt32(std::string_view text)
{
    const auto wert = TextZuGanzzahl(text);
    if (!wert)
        return std::nullopt;
    std::string_view rest = OhneRandLeerzeichen(text);
    const bool hex = rest.find('$') != std::string_view::npos || rest.find('x') != std::string_view::npos
                     || rest.find('X') != std::string_view::npos;
    if (hex && *wert >= 0 && *wert <= 0xFFFFFFFFLL)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*wert)); // "$FFFFFFFF" is -1
    if (*wert < std::numeric_limits<std::int32_t>::min() || *wert > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*wert);
}

std::string ZahlFuerAnzeige(long double wert, int nachkommastellen)
{
    const bool englisch = AktSprache == 2;
    const char tausender = englisch ? ',' : '.';
    const char komma = englisch ? '.' : ',';
    const std::string text = RealZuFestText(wert, nachkommastellen);
    const std::size_t anfang = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t punkt = std::min(text.find('.'), text.size());
    std::string out = text.substr(0, anfang);
    for (std::size_t i = anfang; i < punkt; ++i) {
        if (i > anfang && (punkt - i) % 3 == 0)
            out += tausender;
        out += text[i];
    }
    if (punkt < text.size())
        out += komma + text.substr(punkt + 1);
    return out;
}

} // namespace veltocam::platform
