#pragma once

// Windows-1252, the code page of every text the core holds and of the product's own files.
// All 256 byte values map to a Unicode code point and back: the five bytes that the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// number, as Windows does. A Unicode character outside the code page becomes '?'.

#include <string>
#include <string_view>

namespace veltocam::platform {

// The byte that stands for characters the code page cannot hold.
inline constexpr char cp1252Ersatzzeichen = '?';

// The Unicode code point of one Windows-1252 byte.
char32_t cp1252ZuUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int unicodeZuCp1252(char32_t codePoint);

// Windows-1252 text to UTF-8 and back. Invalid UTF-8 sequences and characters outside the
// code page become the replacement character, one per character.
std::string cp1252ZuUtf8(std::string_view cp1252);
std::string utf8ZuCp1252(std::string_view utf8);

// Whether the bytes form well-formed UTF-8 (plain ASCII included).
bool istGueltigesUtf8(std::string_view bytes);

// Upper and lower case of one byte / a whole text, for ASCII and the letters of the code
// page (a-z, à-þ except ÷, š, œ, ž, ÿ). The comparison ignores case in the same way.
unsigned char cp1252Gross(unsigned char byte);
unsigned char cp1252Klein(unsigned char byte);
std::string cp1252Gross(std::string_view text);
std::string cp1252Klein(std::string_view text);
bool gleichOhneGrossKlein(std::string_view a, std::string_view b);

} // namespace veltocam::platform
