#include "print/canvas/document_formats.h"

#include <algorithm>
#include <cmath>

namespace veltocam::print {

namespace dokumentformate {

void u16(std::string& s, std::uint32_t w)
{
    s += static_cast<char>(w & 0xFF);
    s += static_cast<char>((w >> 8) & 0xFF);
}

void u32(std::string& s, std::uint32_t w)
{
    u16(s, w & 0xFFFF);
    u16(s, w >> 16);
}

void i32(std::string& s, std::int32_t w)
{
    u32(s, static_cast<std::uint32_t>(w));
}

void satz(std::string& s, std::uint16_t Typ, const std::string& Daten)
{
    u16(s, Typ);
    u16(s, static_cast<std::uint32_t>(Daten.size()));
    s += Daten;
}

// The picture as a device-independent bitmap: the info header and 24-bit rows from the bottom,
// each padded to four bytes.
std::string dibKopf(const TSeitenPixel& B)
{
    std::string k;
    u32(k, 40);
    i32(k, B.Breite);
    i32(k, B.Hoehe);
    u16(k, 1);
    u16(k, 24);
    u32(k, 0); // BI_RGB
    const std::uint32_t zeile = static_cast<std::uint32_t>((B.Breite * 3 + 3) / 4 * 4);
    u32(k, zeile * static_cast<std::uint32_t>(B.Hoehe));
    i32(k, 3780); // 96 dots per inch in pixels per metre
    i32(k, 3780);
    u32(k, 0);
    u32(k, 0);
    return k;
}

std::string dibPixel(const TSeitenPixel& B)
{
    const std::size_t zeile = static_cast<std::size_t>((B.Breite * 3 + 3) / 4 * 4);
    std::string p(zeile * static_cast<std::size_t>(B.Hoehe), '\0');
    for (int y = 0; y < B.Hoehe; ++y) {
        const std::uint8_t* q = B.Daten + static_cast<std::ptrdiff_t>(B.Hoehe - 1 - y) * B.ZeilenBytes;
        char* z = p.data() + static_cast<std::size_t>(y) * zeile;
        for (int x = 0; x < B.Breite; ++x) {
            z[x * 3] = static_cast<char>(q[x * 4]);
            z[x * 3 + 1] = static_cast<char>(q[x * 4 + 1]);
            z[x * 3 + 2] = static_cast<char>(q[x * 4 + 2]);
        }
    }
    return p;
}

} // namespace dokumentformate

using namespace dokumentformate;

std::string Biff4Tabelle(const std::vector<std::string>& Zeilen)
{
    std::string s;
    std::string bof;
    u16(bof, 0);      // version
    u16(bof, 0x0010); // worksheet
    u16(bof, 0);      // build
    satz(s, 0x0409, bof);
    const std::size_t n = std::min<std::size_t>(Zeilen.size(), 16384);
    for (std::size_t r = 0; r < n; ++r) {
        const std::string text = Zeilen[r].substr(0, 255);
        std::string d;
        u16(d, static_cast<std::uint32_t>(r));
        u16(d, 0);  // column
        u16(d, 15); // cell format: the default one
        u16(d, static_cast<std::uint32_t>(text.size()));
        d += text;
        satz(s, 0x0204, d);
    }
    satz(s, 0x000A, {});
    return s;
}

std::string LotusTabelle(const std::vector<std::string>& Zeilen, std::uint16_t Version)
{
    std::string s;
    std::string bof;
    u16(bof, Version);
    satz(s, 0x0000, bof);
    const std::size_t n = std::min<std::size_t>(Zeilen.size(), 8192);
    for (std::size_t r = 0; r < n; ++r) {
        std::string d;
        d += static_cast<char>(0xFF); // protected, default format
        u16(d, 0);                    // column
        u16(d, static_cast<std::uint32_t>(r));
        d += '\'';                    // left-aligned label
        d += Zeilen[r].substr(0, 240);
        d += '\0';
        satz(s, 0x000F, d);
    }
    satz(s, 0x0001, {});
    return s;
}

std::string EmfBild(const TSeitenPixel& B, double BreiteMm, double HoeheMm)
{
    if (!B.Daten || B.Breite <= 0 || B.Hoehe <= 0)
        return {};
    const std::string kopf = dibKopf(B);
    const std::string pixel = dibPixel(B);
    // EMR_STRETCHDIBITS
    std::string bild;
    const std::uint32_t festerTeil = 80;
    u32(bild, 81);
    u32(bild, festerTeil + static_cast<std::uint32_t>(kopf.size() + pixel.size()));
    for (std::int32_t w : {0, 0, B.Breite - 1, B.Hoehe - 1})
        i32(bild, w); // bounds
    for (std::int32_t w : {0, 0, 0, 0, B.Breite, B.Hoehe})
        i32(bild, w); // xDest, yDest, xSrc, ySrc, cxSrc, cySrc
    u32(bild, festerTeil);
    u32(bild, static_cast<std::uint32_t>(kopf.size()));
    u32(bild, festerTeil + static_cast<std::uint32_t>(kopf.size()));
    u32(bild, static_cast<std::uint32_t>(pixel.size()));
    u32(bild, 0);          // DIB_RGB_COLORS
    u32(bild, 0x00CC0020); // SRCCOPY
    i32(bild, B.Breite);
    i32(bild, B.Hoehe);
    bild += kopf;
    bild += pixel;
    // EMR_EOF
    std::string ende;
    u32(ende, 14);
    u32(ende, 20);
    u32(ende, 0);
    u32(ende, 16);
    u32(ende, 20);
    // EMR_HEADER
    std::string s;
    u32(s, 1);
    u32(s, 88);
    for (std::int32_t w : {0, 0, B.Breite - 1, B.Hoehe - 1})
        i32(s, w);
    for (double w : {0.0, 0.0, BreiteMm * 100 - 1, HoeheMm * 100 - 1})
        i32(s, static_cast<std::int32_t>(std::lround(w))); // frame in 0.01 mm
    u32(s, 0x464D4520);                                      // " EMF"
    u32(s, 0x00010000);
    u32(s, static_cast<std::uint32_t>(88 + bild.size() + ende.size()));
    u32(s, 3);
    u16(s, 1); // handles
    u16(s, 0);
    u32(s, 0); // description
    u32(s, 0);
    u32(s, 0); // palette entries
    i32(s, B.Breite); // reference device in pixels and in millimetres
    i32(s, B.Hoehe);
    i32(s, static_cast<std::int32_t>(std::lround(BreiteMm)));
    i32(s, static_cast<std::int32_t>(std::lround(HoeheMm)));
    return s + bild + ende;
}

std::string WmfBild(const TSeitenPixel& B, int Dpi)
{
    if (!B.Daten || B.Breite <= 0 || B.Hoehe <= 0 || B.Breite > 32767 || B.Hoehe > 32767 || Dpi <= 0 || Dpi > 32767)
        return {};
    const std::string dib = dibKopf(B) + dibPixel(B);
    std::string satzFolge;
    std::uint32_t groessterSatz = 0;
    auto wmfSatz = [&](std::uint16_t Funktion, const std::string& Parameter) {
        const std::uint32_t worte = static_cast<std::uint32_t>(3 + (Parameter.size() + 1) / 2);
        u32(satzFolge, worte);
        u16(satzFolge, Funktion);
        satzFolge += Parameter;
        if (Parameter.size() % 2)
            satzFolge += '\0';
        groessterSatz = std::max(groessterSatz, worte);
    };
    std::string p;
    u16(p, 0);
    u16(p, 0);
    wmfSatz(0x020B, p); // SETWINDOWORG y, x
    p.clear();
    u16(p, static_cast<std::uint32_t>(B.Hoehe));
    u16(p, static_cast<std::uint32_t>(B.Breite));
    wmfSatz(0x020C, p); // SETWINDOWEXT height, width
    p.clear();
    u32(p, 0x00CC0020); // SRCCOPY
    u16(p, 0);          // DIB_RGB_COLORS
    for (int w : {B.Hoehe, B.Breite, 0, 0, B.Hoehe, B.Breite, 0, 0})
        u16(p, static_cast<std::uint32_t>(w)); // source height, width, y, x; destination height, width, y, x
    p += dib;
    wmfSatz(0x0F43, p); // STRETCHDIB
    wmfSatz(0x0000, {}); // EOF

    std::string s;
    // Placeable header with its checksum over the first ten words.
    std::string platz;
    u32(platz, 0x9AC6CDD7);
    u16(platz, 0);
    for (int w : {0, 0, B.Breite, B.Hoehe})
        u16(platz, static_cast<std::uint32_t>(w));
    u16(platz, static_cast<std::uint32_t>(Dpi));
    u32(platz, 0);
    std::uint16_t summe = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        summe ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(platz[i]) | (static_cast<std::uint8_t>(platz[i + 1]) << 8));
    u16(platz, summe);
    s += platz;
    // Standard header: type, header words, version, size in words, objects, largest record.
    u16(s, 1);
    u16(s, 9);
    u16(s, 0x0300);
    u32(s, static_cast<std::uint32_t>(9 + satzFolge.size() / 2));
    u16(s, 0);
    u32(s, groessterSatz);
    u16(s, 0);
    return s + satzFolge;
}

} // namespace veltocam::print
