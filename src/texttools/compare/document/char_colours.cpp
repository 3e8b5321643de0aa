#include "texttools/compare/document/char_colours.h"

namespace veltocam::compare {

TZeichenfarben StandardZeichenfarben()
{
    TZeichenfarben f{};
    f.fill(Rgb(0, 0, 0));
    f[22] = Rgb(255, 255, 255);
    for (const int c : {23, 28, 36, 45, 0x8A})
        f[static_cast<std::size_t>(c)] = Rgb(255, 0, 0);
    f[24] = Rgb(255, 0, 128);
    f[26] = Rgb(128, 128, 128);
    for (const int c : {27, 29, 30, 46})
        f[static_cast<std::size_t>(c)] = Rgb(0, 0, 255);
    for (int c = '0'; c <= '9'; ++c)
        f[static_cast<std::size_t>(c)] = Rgb(0, 0, 255);
    for (int c = 'A'; c <= 'Z'; ++c)
        f[static_cast<std::size_t>(c)] = Rgb(0, 128, 0);
    for (int c = 'a'; c <= 'z'; ++c)
        f[static_cast<std::size_t>(c)] = Rgb(0, 128, 0);
    return f;
}

std::int32_t KommentarAbZeichen(std::string_view zeile, std::string_view kommentarZeichen)
{
    for (const char k : kommentarZeichen) {
        const auto pos = zeile.find(k);
        if (pos != std::string_view::npos)
            return static_cast<std::int32_t>(pos);
    }
    return -1;
}

std::vector<TFarbBereich> FarbBereicheZeile(std::string_view zeile, std::string_view kommentarZeichen,
                                            std::string_view platzhalter, const TZeichenfarben& farben)
{
    std::vector<TFarbBereich> bereiche;
    const TFarbe grau = farben[FarbIndexGrau];
    auto setze = [&](std::int32_t start, std::int32_t laenge, TFarbe farbe) {
        if (laenge <= 0)
            return;
        if (!bereiche.empty() && bereiche.back().Farbe == farbe &&
            bereiche.back().Start + bereiche.back().Laenge == start) {
            bereiche.back().Laenge += laenge;
            return;
        }
        bereiche.push_back({start, laenge, farbe});
    };
    const auto laenge = static_cast<std::int32_t>(zeile.size());
    constexpr std::int64_t KeineFarbe = -1;
    std::int64_t laufFarbe = KeineFarbe;
    std::int32_t laufStart = -1;  // -1: no run open
    std::int32_t spalte = 0;
    auto laufSchliessen = [&](std::int32_t bis) {
        if (laufStart >= 0)
            setze(laufStart, bis - laufStart, static_cast<TFarbe>(laufFarbe));
        laufStart = -1;
    };
    for (std::int32_t p = 0; p < laenge; ++p) {
        const char c = zeile[static_cast<std::size_t>(p)];
        if (!platzhalter.empty() && zeile.substr(static_cast<std::size_t>(p)) == platzhalter) {
            laufSchliessen(p);
            setze(p, laenge - p, grau);
            return bereiche;
        }
        if (kommentarZeichen.find(c) != std::string_view::npos) {
            laufSchliessen(p);
            setze(p, laenge - p, grau);
            return bereiche;
        }
        if (spalte < FarbSpalten || laufStart >= 0) {
            const TFarbe farbe = farben[static_cast<unsigned char>(c)];
            if (static_cast<std::int64_t>(farbe) == laufFarbe) {
                if (laufStart < 0)
                    laufStart = p;
            } else {
                laufSchliessen(p);
                setze(p, 1, farbe);
                laufFarbe = farbe;
            }
            ++spalte;
        }
    }
    laufSchliessen(laenge);
    return bereiche;
}

} // namespace veltocam::compare
