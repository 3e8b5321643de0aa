#pragma once

// Shared text and number routines of every window: safe conversions, number texts, hex
// escapes of control characters, a formatting that never fails and the checks of file
// names. Texts are Windows-1252 bytes. The one-line storage of line breaks is in
// platform/ini_text.h, file and path routines in platform/path_utilities.h, dates in
// platform/date_utilities.h.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veltocam::platform {

// 0-based offset of the first occurrence of the pattern at or after the start offset in a
// buffer that ends at its first NUL; -1 when there is none.
int SucheTextAb(std::string_view muster, std::string_view puffer, int start);

// The lines of a memo's text, split at CR LF, LF or CR; a final line break adds no empty line
// and an empty text has no lines.
std::vector<std::string> TextZeilen(std::string_view text);
// True when the text is empty or holds only blanks and NUL characters.
bool IstLeerText(std::string_view text);

// The integer the text denotes (decimal, or hexadecimal after "$"); 0 when it is none.
std::int32_t StrToIntSicher(std::string_view text);
// The number with "." as decimal separator; 0 when it is none.
long double StrToFloatSicher(std::string_view text);

// step * floor((value + step / 2) / step); the value unchanged when the step is 0 or the
// result is not finite.
long double RundeAufRaster(long double schritt, long double wert);
// Rounded to two decimals after adding 0.000001.
long double RundeAuf2Stellen(double wert);

// When the text holds "-" and everything after the first "-" is blanks, "." and "0": the
// "-" is deleted when it is the first character, otherwise replaced by a blank
// ("-0.00" -> "0.00", "X-0.0" -> "X 0.0", "-" -> "").
void EntferneMinusBeiNull(std::string& text);

// Drops trailing zeros after a decimal point, then a final point; empty becomes "0"
// ("2.500" -> "2.5", "3.000" -> "3", "100" stays).
std::string EntferneNachkommaNullen(std::string_view text);

// One argument of FormatSicher.
using FormatArgument = std::variant<std::int64_t, long double, std::string>;

// Formats like the class library's Format: "%s", "%d", "%u", "%x", "%X", "%f", "%e",
// "%g", "%n", "%m" with optional "-", width and ".precision", and "%%". Numbers use "."
// whatever the locale. When the format does not fit the arguments, the format text itself.
std::string FormatSicher(std::string_view format, std::initializer_list<FormatArgument> argumente);

// "$41$42" -> "AB": groups of "$" and two hex digits; a group that is no such number
// drops everything converted so far; a length that is no multiple of three gives "".
std::string HexCodeZuText(std::string_view text);
// Byte 0x8A followed by the two upper-case hex digits of the character's code.
std::string ZeichenZuHexText(unsigned char zeichen);
// Every byte 0x8A followed by two hex digits 0-9/A-F becomes the character of that code;
// other 0x8A bytes (lower-case digits included) stay.
std::string HexTextZuSteuerzeichen(std::string_view text);

// Checks a file name for forbidden characters (" * / : < > ? \ | and "." with the dot
// flag, else TAB). With `ersetzen` each one becomes "_" and the result is true; without,
// the first one gives false and, when asked for, the message text (Windows-1252).
bool PruefeDateiname(std::string& name, bool ersetzen, bool punktVerboten, std::string* fehlerText = nullptr);

// Sort order of list items: a shell sort, items compared without regard to case by their
// key; with the date flag an item beginning with "US" has the key of its characters 5 to 8
// followed by 3 and 4. Returns the items' old indexes in their new order.
std::vector<std::size_t> SortierReihenfolge(const std::vector<std::string>& eintraege, bool absteigend, bool datum);
void SortiereListe(std::vector<std::string>& eintraege, bool absteigend, bool datum);

// Returns after the given time (nothing for 0 or less).
void Warte(int millisekunden);

// The colour palettes of reduced pictures, colours as $00BBGGRR: the 6x6x6 colour cube,
// 24 greys 10..240, the 16 system colours; and black and white.
const std::vector<std::uint32_t>& PaletteFarben256();
const std::vector<std::uint32_t>& PaletteSchwarzWeiss();

} // namespace veltocam::platform
