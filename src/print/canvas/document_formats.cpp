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

// A cell position of the worksheet grid: the column (row) and the offset into it, in 1/1024 of
// the column's width (1/256 of the row's height).
struct TZellPunkt {
    std::uint32_t Zelle = 0;
    std::uint32_t Versatz = 0;
};

TZellPunkt zellPunkt(int Px, int ZellePx, int Teile, std::uint32_t Letzte)
{
    const int px = std::max(0, Px);
    TZellPunkt p{static_cast<std::uint32_t>(px / ZellePx),
                 static_cast<std::uint32_t>(std::lround(static_cast<double>(px % ZellePx) * Teile / ZellePx))};
    if (p.Zelle > Letzte)
        p = {Letzte, static_cast<std::uint32_t>(Teile)};
    return p;
}

// The grid of the sheet: every column and the default row the sizes the anchors assume.
void biff4Raster(std::string& s)
{
    std::string hoehe;
    u16(hoehe, 0);                    // flags
    u16(hoehe, Biff4ZeilePx * 15);    // twips: 12.75 points
    satz(s, 0x0225, hoehe);           // DEFAULTROWHEIGHT
    std::string spalten;
    u16(spalten, 0);                  // first column
    u16(spalten, 255);                // last column
    u16(spalten, 2158);               // 8.43 characters in 1/256
    u16(spalten, 15);                 // cell format: the default one
    u16(spalten, 0);                  // flags
    u16(spalten, 0);
    satz(s, 0x007D, spalten);         // COLINFO
}

// The picture object: common part (number, type picture, id, flags movable, locked, visible,
// printed; the anchor; no macro), then its fill (none), line (thin black or none), frame
// flags, the picture's clipboard format (bitmap), no link formula and no picture flags.
std::string biff4BildObjekt(const TTabellenBild& B)
{
    const TZellPunkt l = zellPunkt(B.Links, Biff4SpaltePx, 1024, 255);
    const TZellPunkt o = zellPunkt(B.Oben, Biff4ZeilePx, 256, 16383);
    const TZellPunkt r = zellPunkt(B.Links + B.Breite, Biff4SpaltePx, 1024, 255);
    const TZellPunkt u = zellPunkt(B.Oben + B.Hoehe, Biff4ZeilePx, 256, 16383);
    std::string d;
    u32(d, 1);
    u16(d, 8);
    u16(d, 1);
    u16(d, 0x0614);
    for (const TZellPunkt& p : {l, o, r, u}) {
        u16(d, p.Zelle);
        u16(d, p.Versatz);
    }
    u16(d, 0); // macro formula size
    u16(d, 0);
    for (const int b : {9, 9, 0, 0}) // fill: white on white, no pattern, not automatic
        d += static_cast<char>(b);
    for (const int b : {8, B.Rahmen ? 0 : 255, 0, 0}) // line: black, solid or none, hairline
        d += static_cast<char>(b);
    u16(d, 0); // frame flags
    u16(d, 9); // bitmap
    u32(d, 0);
    u16(d, 0); // picture link formula size
    u16(d, 0);
    u16(d, 0); // picture flags
    return d;
}

// The picture data: format bitmap, environment Windows, size, then a BITMAPCOREHEADER and
// 24-bit rows from the bottom; records beyond the size limit continue in CONTINUE records.
void biff4BildDaten(std::string& s, const TSeitenPixel& P)
{
    std::string dib;
    u32(dib, 12);
    u16(dib, static_cast<std::uint32_t>(P.Breite));
    u16(dib, static_cast<std::uint32_t>(P.Hoehe));
    u16(dib, 1);
    u16(dib, 24);
    dib += dibPixel(P);
    std::string kopf;
    u16(kopf, 9);
    u16(kopf, 1);
    u32(kopf, static_cast<std::uint32_t>(dib.size()));
    std::size_t n = std::min(dib.size(), Biff4SatzGrenze - kopf.size());
    satz(s, 0x007F, kopf + dib.substr(0, n));
    for (std::size_t i = n; i < dib.size(); i += n) {
        n = std::min(dib.size() - i, Biff4SatzGrenze);
        satz(s, 0x003C, dib.substr(i, n));
    }
}

} // namespace dokumentformate

using namespace dokumentformate;

std::string Biff4Tabelle(const std::vector<std::string>& Zeilen, const TTabellenBild* Bild)
{
    std::string s;
    std::string bof;
    u16(bof, 0);      // version
    u16(bof, 0x0010); // worksheet
    u16(bof, 0);      // build
    satz(s, 0x0409, bof);
    const bool mitBild = Bild && Bild->Pixel.Daten && Bild->Pixel.Breite > 0 && Bild->Pixel.Hoehe > 0 &&
                         Bild->Pixel.Breite <= 0xFFFF && Bild->Pixel.Hoehe <= 0xFFFF && Bild->Breite > 0 &&
                         Bild->Hoehe > 0;
    if (mitBild)
        biff4Raster(s);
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
    if (mitBild) {
        satz(s, 0x005D, biff4BildObjekt(*Bild));
        biff4BildDaten(s, Bild->Pixel);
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
