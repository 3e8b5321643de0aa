#pragma once

// The contour window's nesting settings and the section "Nesting" of the current variant's
// CFK file that holds them as the variant's defaults.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace veltocam::contour {

inline constexpr const char* NestingSektion = "Nesting";

struct TNestingEinstellungen {
    // The nesting area in drawing coordinates (from the drawing's extents, never stored).
    long double NestingXMin = 0, NestingXMax = 0, NestingYMin = 0, NestingYMax = 0;
    std::int32_t NestingStartEcke = 0;     // 0 links unten, 1 rechts unten, 2 rechts oben, 3 links oben
    std::int32_t NestingStartRichtung = 0; // 0 horizontal X, 1 vertical Y
    long double NestingAbstand = 0;        // never negative when read
    std::int32_t NestingUeberlappen = 1;
    std::int32_t NestingNullpunktNeuSetzen = 0; // 0 no, 1 links oben, 2 rechts oben, 3 links unten, 4 rechts unten
    long double NestingDrehWinkel = 11.25;
    std::int32_t NestingOptiLevel = 20;
    long double NestingAufloesung = 1.0;
    bool NestingAufloesungAuto = true;
    std::int32_t NestingZufallsZahl = 1; // 0 = random
};

// The CFK file of the variant named in the variant box, found in the template folder without
// regard to case. Nothing when the text is not a plain variant name (empty, a folder part,
// "..", a control character), so that the box text never names a file elsewhere.
std::optional<std::filesystem::path> NestingVariantenDatei(const std::filesystem::path& Vorlagen,
                                                           const std::string& Variante);

// Reads the section into every setting but the area; a missing file, section or key and a
// value that is no number give the defaults, a negative distance gives 0. Never creates the file.
void NestingIniLesen(const std::filesystem::path& Datei, TNestingEinstellungen& E);

// Writes the keys of the section in their fixed order (the file is created when missing); a
// resolution of 0.1 or less is written as 0.1.
void NestingIniSchreiben(const std::filesystem::path& Datei, const TNestingEinstellungen& E);

// A number as a field with three decimals shows it.
long double AufDreiStellen(long double Wert);

// The resolution the preview uses: automatic, 0.0012 x the larger side of the rectangle, or the
// minimum distance when that is larger; in every case at least 0.1; rounded to three decimals.
long double NestingAufloesung(bool Automatisch, long double Eingabe, long double Breite, long double Hoehe,
                              long double MinAbstand);

} // namespace veltocam::contour
