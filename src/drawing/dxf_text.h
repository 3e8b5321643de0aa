#pragma once

// Decoding of DXF text values into the Windows-1252 bytes the program works with, and the two
// string helpers of the reader (tolerant string-to-number conversion, blank trimming).

#include "drawing/records.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace veltocam::drawing {

// Raised by StrZuExtended for a text that holds no number.
class DxfKonvertierungsFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number a string holds ("." as decimal separator, exponent allowed, surrounding blanks
// ignored). Raises DxfKonvertierungsFehler "Unable to convert string to number: '<text>'".
Extended StrZuExtended(std::string_view Text);
// The same without raising: false when the text holds no number (a number beyond the range of
// a double counts as none: no such value may reach a drawing).
bool VersucheStrZuExtended(std::string_view Text, Extended& Wert) noexcept;

// What a number text holds: a number (a value smaller than the smallest double reads as 0), no
// number at all, or a number whose magnitude exceeds the largest double (Wert is left alone).
enum class DxfZahlArt { Zahl, KeineZahl, AusserhalbDesBereichs };
DxfZahlArt LeseDxfZahl(std::string_view Text, Extended& Wert) noexcept;

// Whether a value is finite and no larger than the largest double: the values a drawing holds
// (they are drawn, measured and written as doubles).
bool ImZahlenbereich(Extended Wert) noexcept;

// How far from the origin a point of a drawing element may lie, in mm. No machine travels a
// kilometre; a value beyond is a slip of the drawing (a stray element), whose length the tool-path
// work would otherwise step along.
inline constexpr Extended GroessterMaschinenweg = 1e6L;
// Whether the value lies within GroessterMaschinenweg of 0 (false for what is no number).
bool ImMaschinenbereich(Extended Wert) noexcept;

// The string without leading and trailing blanks (only the blank, not tabs).
std::string EntferneLeerzeichen(std::string_view Text);

// ASCII letters in upper case (other bytes stay), and a comparison that ignores their case.
std::string GrossBuchstaben(std::string Text);
bool GleichOhneGross(std::string_view A, std::string_view B) noexcept;
// Whether a font file name names a shape font (ends in ".shx", any case, blanks around ignored).
bool IstFormSchriftDatei(std::string_view Datei) noexcept;

// A UTF-8 string in Windows-1252; characters the code page lacks and broken sequences become "?".
std::string Utf8NachAnsi(std::string_view Text);
// True when the bytes form valid UTF-8 and hold at least one multi-byte character.
bool IstUtf8MitSonderzeichen(std::string_view Text) noexcept;
// The Windows-1252 byte of a Unicode code point; -1 when the code page lacks it.
int UnicodeNachAnsi(char32_t Zeichen) noexcept;

// Text decoding of one file read: UTF-8 (per read: set by a byte-order mark or by the first text
// that is valid UTF-8 holding one of the lead bytes C2, C3, C5, CB, E2), AutoCAD control codes
// ("%%c", "%%132", ...) and the Unicode escapes "\U+XXXX".
class DxfTextDekodierer {
public:
    bool Utf8 = false;
    std::string Dekodiere(std::string Text);
};

} // namespace veltocam::drawing
