#pragma once

// The calculator's "Spezial" pages without a window: barcode check characters, calendar weeks and
// days, number bases and angles. Texts are Windows-1252 bytes.
#include <cstdint>
#include <optional>
#include <string>

namespace veltocam::calculator {

// Check character of a barcode, or the number of the message text naming the fault.
struct TPruefzeichen {
    std::string Zeichen;  // the check character (a real blank for Code 39's value 38)
    int FehlerText = 0;   // 23 (Code 39) or 26 (2 of 5) when the input holds a bad character
};
// Code 39: the characters' values modulo 43; the text is taken in upper case.
TPruefzeichen Code39Pruefzeichen(const std::string& text);
// Interleaved 2 of 5: weights 3 and 1 from the right, to the next multiple of 10.
TPruefzeichen Interleaved2of5Pruefziffer(const std::string& text);

struct TDatum {
    int Jahr = 0, Monat = 0, Tag = 0;
};
// "dd.mm.yyyy" (day and month of one or two digits); nothing for a text that is not a date.
std::optional<TDatum> LeseDatum(const std::string& text);
// Day of the year and calendar week (two digits, week 1 holds the first Thursday); both empty
// when the text is not a date.
struct TKalenderwoche {
    std::string TagImJahr;
    std::string Woche;
};
TKalenderwoche BerechneKalenderwoche(const std::string& text);
// 0 = Sunday .. 6 = Saturday.
int Wochentag(const TDatum& datum);
// Days from the first date to the second (positive when the first lies before).
long TageZwischen(const TDatum& von, const TDatum& bis);

// Whole number between bases 2 to 36; an empty text for 0, an empty or a wrapped value.
// FehlerText 3 for a base above 36, 4 for a character that is no digit of the source base.
struct TBasisErgebnis {
    std::string Text;
    int FehlerText = 0;
};
TBasisErgebnis WandleZahlBasis(int vonBasis, int nachBasis, const std::string& ziffern);

// Every "," replaced by ".".
std::string KommaZuPunkt(std::string text);
// A real number with "." as separator over the whole text (blanks around allowed).
std::optional<double> LeseZahl(const std::string& text);
// Fixed notation with 6 decimals, padded on the left to 7 characters.
std::string SechsStellen(double wert);
// Radians of degrees and back; sine, cosine and tangent of degrees.
double GradInBogen(double grad);
double BogenInGrad(double bogen);

} // namespace veltocam::calculator
