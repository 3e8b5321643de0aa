#pragma once

// Pictures written through FreeImage: the format is the one the file name's extension selects.
// The picture is saved into memory first and then written through the program's safe save (a
// temporary file renamed over the old one), so permissions and links are kept and a read-only
// file is refused.

#include <cstdint>
#include <filesystem>
#include <string>

namespace veltocam::drawing::preview {

// Pixels of 32 bits each (bytes blue, green, red, unused), rows from the top.
struct TBildPixel {
    const std::uint8_t* Daten = nullptr;
    int Breite = 0;
    int Hoehe = 0;
    int ZeilenBytes = 0;
};

enum class TBildSchreibErgebnis {
    Gesichert,
    FormatUnbekannt, // FreeImage does not write this extension (at 24 or 32 bits)
    Fehler,          // any other failure; the old file is untouched
};

// Writes the picture. JpegQualitaet (1..100) applies to JPEG files; 0 takes FreeImage's default.
// Fehler receives the reason of a failure.
TBildSchreibErgebnis SchreibeBildDatei(const std::filesystem::path& Datei, const TBildPixel& Bild, int JpegQualitaet,
                                       std::string& Fehler);

// Whether FreeImage writes the format of this file name's extension.
bool BildFormatSchreibbar(const std::filesystem::path& Datei);

} // namespace veltocam::drawing::preview
