#include "contour/project/sel_line_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdio>

#include "platform/colour_names.h"
#include "platform/ini_text.h"
#include "platform/numbers.h"

namespace veltocam::contour {

TSelZeile SelZeileLesen(std::string_view Zeile)
{
    TSelZeile z;
    std::string_view kopf = Zeile.substr(0, 3);
    std::size_t i = 0;
    while (i < kopf.size() && kopf[i] == ' ')
        ++i;
    kopf.remove_prefix(i);
    int code = 0;
    const auto [ende, fehler] = std::from_chars(kopf.data(), kopf.data() + kopf.size(), code);
    if (!kopf.empty() && fehler == std::errc() && ende == kopf.data() + kopf.size())
        z.Code = code;
    if (Zeile.size() > 4)
        z.Wert.assign(Zeile.substr(4));
    return z;
}

std::vector<std::string> SelZeilenTeilen(std::string_view Inhalt)
{
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    for (std::size_t i = 0; i < Inhalt.size(); ++i) {
        const char c = Inhalt[i];
        if (c != '\r' && c != '\n')
            continue;
        zeilen.emplace_back(Inhalt.substr(start, i - start));
        if (c == '\r' && i + 1 < Inhalt.size() && Inhalt[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < Inhalt.size())
        zeilen.emplace_back(Inhalt.substr(start));
    return zeilen;
}

bool IstSelAbschnitt(int Code)
{
    switch (Code) {
    case 710: case 720: case 730: case 740: case 750: case 760: case 770: case 780:
    case 800: case 801: case 810: case 820: case 821: case 830: case 831: case 840:
        return true;
    default:
        return false;
    }
}

std::int32_t SelGanzzahl(const std::string& Wert, std::size_t ZeilenNr)
{
    const auto w = platform::TextZuInt32(Wert);
    if (!w)
        throw TSelLadeFehler("Zeile " + std::to_string(ZeilenNr) + ": '" + Wert + "' ist keine ganze Zahl");
    return *w;
}

long double SelReal(const std::string& Wert, std::size_t ZeilenNr)
{
    const auto w = platform::TextZuReal(Wert);
    if (!w)
        throw TSelLadeFehler("Zeile " + std::to_string(ZeilenNr) + ": '" + Wert + "' ist keine Zahl");
    return *w;
}

bool SelFlag(const std::string& Wert, bool Vorgabe)
{
    const auto w = platform::TextZuInt32(Wert);
    return w ? *w != 0 : Vorgabe;
}

std::string FarbeZuText(std::int32_t Farbe)
{
    return platform::FarbeZuText(Farbe);
}

std::optional<std::int32_t> TextZuFarbe(std::string_view Text)
{
    return platform::TextZuFarbe(Text);
}

void TSelSchreiber::Zeile(int Code, std::string_view Wert)
{
    char kopf[16];
    std::snprintf(kopf, sizeof kopf, "%3d ", Code);
    std::string z(kopf);
    const std::size_t anfang = z.size();
    z.append(Wert);
    // A value is one line: a line break inside a plain text would turn its rest into lines
    // of their own, so it is written as a blank.
    std::replace_if(z.begin() + static_cast<std::ptrdiff_t>(anfang), z.end(),
                    [](char c) { return c == '\r' || c == '\n'; }, ' ');
    Zeilen.push_back(std::move(z));
}

void TSelSchreiber::Marke(int Code)
{
    Zeile(Code, " ");
}

void TSelSchreiber::Ganz(int Code, std::int64_t Wert)
{
    Zeile(Code, std::to_string(Wert));
}

void TSelSchreiber::Real(int Code, long double Wert)
{
    Zeile(Code, platform::RealZuText(Wert));
}

void TSelSchreiber::Flag(int Code, bool Wert)
{
    Zeile(Code, Wert ? "1" : "0");
}

void TSelSchreiber::EinZeilig(int Code, std::string_view Wert)
{
    Zeile(Code, platform::ZeilenumbruchKodieren(Wert));
}

std::string TSelSchreiber::Text() const
{
    std::size_t laenge = 0;
    for (const auto& z : Zeilen)
        laenge += z.size() + 2;
    std::string t;
    t.reserve(laenge);
    for (const auto& z : Zeilen) {
        t += z;
        t += "\r\n";
    }
    return t;
}

} // namespace veltocam::contour
