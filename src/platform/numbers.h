#pragma once

// Numbers as text with "." as decimal separator whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltocam::platform {

// The text without blanks and tabs at either end.
std::string_view OhneRandLeerzeichen(std::string_view text);

// The real-number form of the product's files: the shortest decimal text of at most 15
// significant digits, no trailing zeros, no trailing point ("0", "12.5", "-3", "0.1");
// scientific ("5E-5", "2.5E20", "1E15") when the magnitude is below 0.0001 (and not 0)
// or 10^15 or more. NaN and infinities give "NAN", "INF" and "-INF".
std::string RealZuText(long double wert);

// Fixed-point text with the given number of decimals ("12.50" for 12.5 and 2).
std::string RealZuFestText(long double wert, int nachkommastellen);

// A number for the user to read, in the active language (AktSprache) with grouped
// thousands and the given decimals: German "23.539,5", English "23,539.5". Never for files.
std::string ZahlFuerAnzeige(long double wert, int nachkommastellen);

// Parses a whole text as a number with "." (blanks around it allowed, a leading "+" or
// "-", an exponent "E"/"e"). Empty when the text is not a number.
std::optional<long double> TextZuReal(std::string_view text);

// Parses a whole text as an integer: decimal, or hexadecimal after "$" or "0x"; a sign
// before either; blanks around it allowed. Empty when the text is no integer or does not
// fit into 64 bits.
std::optional<std::int64_t> TextZuGanzzahl(std::string_view text);

// The same limited to 32 bits, as the product's integer settings are.
std::optional<std::int32_t> TextZuInt32(std::string_view text);

} // namespace veltocam::platform
