#pragma once

// Generation of a drilling program ("Start"): the holes of a working copy of the drawing become
// a program from the current header, the main-part template with its pass sections, one line
// per hole, the coordinate-change commands and the foot; then the info block, the step numbers
// and the target name. Everything is read from the settings record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/tdxf.h"
#include "drill/drill_questions.h"
#include "drill/drill_labels.h"
#include "drill/drill_settings.h"

namespace veltocam::drill {

// A hole as written, in whole 1/1000 mm of the program (offsets applied).
struct TBohrung {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint8_t Art = 0;   // 1 circle, 2 arc, 3 point
    int Durchlauf = 0;      // 1-based pass
    bool operator==(const TBohrung&) const = default;
};

struct TBohrLaufKontext {
    std::string GeladeneDatei;        // the loaded file, for the target name
    std::string CNCFilter;            // the variant's CNC filter, for the target's extension
    std::size_t AnzahlBeschriftungen = 0;
    // The engraving labels milled after the holes (none: no label block), the font converter
    // for their strokes and the screen's mm per pixel.
    const std::vector<TBohrBeschriftung>* Beschriftungen = nullptr;
    drawing::TTTFToVectorConverter* Schrift = nullptr;
    Extended MmProPixel = 0;
};

struct TBohrLauf {
    std::vector<std::string> Zeilen;  // the finished program
    std::string ZielName;             // the file the program is meant for
    bool Gelaufen = false;            // the run got past the pass question (a drawing was there)
    std::vector<TBohrung> Bohrungen;  // every hole line and positioning in program order
    int AnzahlBohrungen = 0;
    int Koordinatenwechsel = 0;
    int Nullpunktkreisberuehrungen = 0;
    std::string Fehler;               // the error that ended the assembly early; empty when none
};

// A coordinate in 1/1000 mm as the program writes it: at least Komma + Fuehrend digits with
// leading zeros and a minus sign in front, a "." before the last Komma digits when Komma > 0
// (12345 -> "12.345", -500 -> "-0.500"). Throws std::invalid_argument when the two settings
// add up below 0.
std::string KoordinatenText(std::int32_t Wert, int Komma, int Fuehrend);

// Rounds to the nearest whole number, a half to the even neighbour.
std::int32_t RundeGerade(Extended Wert);

// The text with every occurrence of Begin (when not empty), then of Ende (when not empty),
// then every "(", ")" and ";" removed.
std::string EntferneBemerkungsZeichen(std::string_view Text, std::string_view Begin, std::string_view Ende);

// True when the segment A-B comes closer than R (strictly) to P; a segment shorter than
// 0.001 mm counts as the point A.
bool PunktNaeheStrecke(Extended AX, Extended AY, Extended BX, Extended BY, Extended PX, Extended PY, Extended R);

// Numbers every line holding the step text S (its first occurrence) from Start in steps of
// Schritt: the part of S before its first "X", the number with at least as many digits as S
// has "X" from there on, then the other characters after that "X" ("NXX " gives "N10 ").
void SetzeSchrittNummern(std::vector<std::string>& Zeilen, const std::string& S, std::int32_t Start,
                         std::int32_t Schritt);

// The target file: the loaded file's folder + prefix + its name without extension + the
// filter's extension (none when the filter's extension is empty).
std::string BohrZielName(const std::string& GeladeneDatei, const std::string& Vorsatz, const std::string& CNCFilter);

// Runs "Start" on a deep copy of the drawing (Arbeitskopie is replaced by it and keeps the
// sorted order afterwards). Without a drawing, or when the user does not go on at the pass
// question, the program holds only what the closing steps give (Gelaufen false).
TBohrLauf ErzeugeBohrProgramm(const TBohrEinstellungen& E, const drawing::TDxf* Zeichnung, drawing::TDxf& Arbeitskopie,
                              const TBohrLaufKontext& K, IBohrRueckfrage& R);

} // namespace veltocam::drill
