#pragma once

// The group tokenizer of the DXF reader: an ASCII DXF stream is a sequence of groups, each two
// lines (an integer group code and a value). The stream is buffered in blocks of 16 KB and split
// into lines ending in CR LF, LF or CR; the value is typed by the range of its code.

#include "drawing/records.h"

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltocam::drawing {

// The error of a DXF file whose group code cannot be read.
class DxfLeseFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* FehlerhafteDxfDatei = "Fehlerhafte DXF Datei";
inline constexpr std::size_t DxfPufferGroesse = 16384;

// How the value of a group code is typed.
enum class DxfWertArt { Text, Real, Ganzzahl, Keine };
DxfWertArt DxfWertArtVonCode(std::int32_t Code) noexcept;

// The reader state of one read.
struct TIntDxfFile {
    explicit TIntDxfFile(std::istream& Quelle, std::int32_t Masseinheit = 0);

    std::istream* Stream;
    std::vector<char> Puffer;
    std::size_t Fuellung = 0;
    std::size_t Position = 64000; // any value >= the buffer size refills first
    std::int64_t Gelesen = 0;
    std::int32_t Zeile = 1;
    bool Ende = false;
    std::int32_t Code = 0;
    std::int32_t IntWert = 0;
    Extended RealWert = 0;
    Extended MmWert = 0;
    std::string Text;
    std::int32_t Masseinheit = 0; // 0 mm, 1 inch
    bool ErsteZeile = true;       // the byte-order mark is looked for on the first line of every read
    bool Utf8 = false;            // set by a byte-order mark
    bool KeineGruppe = false;     // the stream ended before a code line
    bool CrOffen = false;         // the last line ended with CR; a following LF is skipped
    std::string Zeilenpuffer;     // the line being read (its capacity is kept between lines)
    // Numbers of real and integer groups beyond the range of a double: refused, read as 0. Each
    // with its line and text (the first VerworfeneZahlenMax since the reader last took them) and
    // their count over the whole read.
    struct TVerworfeneZahl {
        std::int32_t Zeile = 0;
        std::string Text;
    };
    std::vector<TVerworfeneZahl> VerworfeneZahlen;
    std::size_t AnzahlVerworfeneZahlen = 0;
};
inline constexpr std::size_t VerworfeneZahlenMax = 100;

// The next line of the stream without its line end.
void LeseZeile(TIntDxfFile& Datei, std::string& Zeile);
// Reads one group into Code and the typed value fields; a number beyond the range of a double
// (also once converted from inch) is read as 0 and noted in VerworfeneZahlen. Raises DxfLeseFehler
// "Fehlerhafte DXF Datei" when no code can be read within three lines. At the end of the stream
// (no code line left) it sets KeineGruppe and returns.
void LeseGruppe(TIntDxfFile& Datei);

// A decimal integer with leading blanks allowed and nothing after the digits.
bool LeseGanzzahl(std::string_view Text, std::int32_t& Wert) noexcept;

} // namespace veltocam::drawing
