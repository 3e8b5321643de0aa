#pragma once

// The display form of a compare side and back: a file's bytes become display lines (its own
// line break detected once, every other control character and the byte 0x8A shown as the
// byte 0x8A and two upper-case hex digits, lines longer than 2000 characters wrapped), and
// display lines become the file's bytes again, placeholder rows left out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltocam::compare {

// The line break of a file in which none was found: a single blank, which never starts a
// break, so nothing is taken for one; saving then writes no break at all.
inline constexpr std::string_view KeinZeilenumbruch = " ";
// A display line holding more than this many characters is continued on the next line.
inline constexpr std::size_t AnzeigeZeilenGrenze = 2000;

// The line break of a file: CR, LF, CR LF or LF CR CR, the later of these tests winning
// when the content holds several; KeinZeilenumbruch when it holds no CR or LF.
std::string ErkenneZeilenumbruch(std::string_view inhalt);

// The display lines of a file's content under its line break. A content ending with the
// break shows an empty last line; an empty content gives one empty line.
std::vector<std::string> DateiZuAnzeigeZeilen(std::string_view inhalt, std::string_view umbruch);

// The file's bytes of display lines: hex display codes turned back into bytes, placeholder
// rows left out, the break written after each line shorter than 2001 characters (a longer one
// was wrapped at loading and continues on the next line) except after the last line kept.
std::string AnzeigeZeilenZuDatei(const std::vector<std::string>& zeilen, std::string_view umbruch,
                                 std::string_view platzhalter);

// One display line with its hex display codes (0x8A and two upper-case hex digits) turned
// back into bytes; any other 0x8A stays as it is.
std::string AnzeigeZeileZurueck(std::string_view zeile);

// The number column text of line i (from 1): two blanks, i, then two blanks up to 9, one up
// to 99, none from 100 on. Its first character is the row marker of a comparison.
std::string ZeilenNummerText(std::int64_t i);
std::vector<std::string> ZeilenNummern(std::int64_t anzahl);

// Removes every line equal to the placeholder.
void LoescheZeilenNichtVorhanden(std::vector<std::string>& zeilen, std::string_view platzhalter);

// A file size as the compare window shows it: above 1023 bytes the rounded number of KB with
// "." as thousands separator and " KB", else the byte count and " Byte".
std::string GroessenText(std::uint64_t bytes);

} // namespace veltocam::compare
