#pragma once

// The line format of the SEL project file: every line is a code right-aligned in three
// columns, one blank and the value up to the end of the line. Marker lines have no value and
// end in two blanks. Section headers switch the section that the following lines belong to.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::contour {

// The code of a line whose first three characters form no integer (an empty line too).
inline constexpr int SelKeinCode = -999;

// A reading stops with this error; the text names the line and what is wrong.
class TSelLadeFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TSelZeile {
    int Code = SelKeinCode;
    std::string Wert;
};

// Code and value of one line.
TSelZeile SelZeileLesen(std::string_view Zeile);
// The lines of a whole file; CR LF, LF and CR all end a line.
std::vector<std::string> SelZeilenTeilen(std::string_view Inhalt);
// True for the section headers 710-780 and 800-840 that make a section current.
bool IstSelAbschnitt(int Code);

// Readers of the value kinds; a value that is no number throws TSelLadeFehler naming the
// line number (counted from 1).
std::int32_t SelGanzzahl(const std::string& Wert, std::size_t ZeilenNr);
long double SelReal(const std::string& Wert, std::size_t ZeilenNr);
// On when the value is an integer other than 0; a value that is no integer gives the default.
bool SelFlag(const std::string& Wert, bool Vorgabe = false);

// A display colour as the class library writes it: the colour constant's name where the
// value has one ("clRed"), otherwise "$" and eight hexadecimal digits; and back (a name, or
// an integer in decimal or after "$"). Empty when the text is no colour.
std::string FarbeZuText(std::int32_t Farbe);
std::optional<std::int32_t> TextZuFarbe(std::string_view Text);

// Builds a SEL file as a list of lines in memory.
class TSelSchreiber {
public:
    std::vector<std::string> Zeilen;

    // A value line: the code in three columns, a blank and the value.
    void Zeile(int Code, std::string_view Wert);
    // A marker line without value: the code and two blanks.
    void Marke(int Code);
    void Ganz(int Code, std::int64_t Wert);
    void Real(int Code, long double Wert);
    void Flag(int Code, bool Wert);
    // A multi-line text on one line (CR and LF as the bytes 0xD1 and 0xD0).
    void EinZeilig(int Code, std::string_view Wert);

    // All lines, each ended by CR LF.
    std::string Text() const;
};

} // namespace veltocam::contour
