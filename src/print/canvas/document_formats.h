#pragma once

// Export formats of the print set-up that no library here writes, built from their published
// record layouts: Excel 4 worksheets (BIFF4), Lotus 1-2-3 and Quattro Pro worksheets (the Lotus
// record family), and Windows metafiles (EMF, and WMF with the placeable header) holding a page
// picture. Texts are Windows-1252 bytes; the spreadsheets hold one text cell per line in the
// first column, the Excel worksheet a picture besides.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veltocam::print {

// A page picture: 32 bits per pixel (bytes blue, green, red, unused), rows from the top.
struct TSeitenPixel {
    const std::uint8_t* Daten = nullptr;
    int Breite = 0;
    int Hoehe = 0;
    int ZeilenBytes = 0;
};

// A picture on a worksheet: its pixels, and where it lies and how large it shows, in pixels at
// 96 dots per inch from the sheet's top left corner (the pixels are stretched over that box).
// Rahmen draws a thin black line around it.
struct TTabellenBild {
    TSeitenPixel Pixel;
    int Links = 0;
    int Oben = 0;
    int Breite = 0;
    int Hoehe = 0;
    bool Rahmen = false;
};

// The grid a worksheet picture is anchored to: the sheet sets every column to the standard
// width of 8.43 characters and every row to 12.75 points, in pixels at 96 dots per inch.
inline constexpr int Biff4SpaltePx = 64;
inline constexpr int Biff4ZeilePx = 17;
// The longest record body of the format; longer picture data runs on in CONTINUE records.
inline constexpr std::size_t Biff4SatzGrenze = 2080;

// An Excel 4.0 worksheet (BIFF4): BOF, one LABEL per line, EOF. Lines beyond the 16384 rows of
// the format, or longer than 255 characters, are cut. With a picture the sheet also holds its
// column widths and row height, and a picture object (OBJ) anchored to the cells it covers,
// followed by the picture as a Windows bitmap (IMDATA and CONTINUE records). A picture with a
// side beyond 65535 pixels does not fit the bitmap header and is left out.
std::string Biff4Tabelle(const std::vector<std::string>& Zeilen, const TTabellenBild* Bild = nullptr);

// A worksheet of the Lotus record family: BOF with the version (0x0406 Lotus 1-2-3 release 2,
// 0x1001 Quattro Pro), one LABEL per line (left-aligned), EOF. At most 8192 rows, 240 characters.
inline constexpr std::uint16_t LotusVersion = 0x0406;
inline constexpr std::uint16_t QuattroVersion = 0x1001;
std::string LotusTabelle(const std::vector<std::string>& Zeilen, std::uint16_t Version);

// An enhanced metafile that stretches the picture over a frame of BreiteMm x HoeheMm.
std::string EmfBild(const TSeitenPixel& Bild, double BreiteMm, double HoeheMm);

// A placeable Windows metafile with the picture at Dpi dots per inch. Sides beyond 32767 pixels
// do not fit the format: empty then.
std::string WmfBild(const TSeitenPixel& Bild, int Dpi);

} // namespace veltocam::print
