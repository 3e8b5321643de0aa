#pragma once

// Character colouring of the compare panes: every character of a line gets the colour of its
// code (letters green, digits and "." blue, "$", "-" and the hex marker 0x8A red, others black),
// a comment (from the first comment character to the end of the line) and a placeholder row
// grey. Colours are set on ranges: a run of characters of one colour is one range. Only the
// first 300 characters of a line are looked at; a run under way there is finished.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltocam::compare {

// A colour $00BBGGRR (red in the low byte).
using TFarbe = std::uint32_t;
constexpr TFarbe Rgb(unsigned r, unsigned g, unsigned b)
{
    return static_cast<TFarbe>(r | (g << 8) | (b << 16));
}

using TZeichenfarben = std::array<TFarbe, 256>;

// The colour table of a new compare window. Code 22 holds the background of coloured panes,
// code 26 the grey of comments and placeholder rows.
TZeichenfarben StandardZeichenfarben();
inline constexpr int FarbIndexHintergrund = 22;
inline constexpr int FarbIndexGrau = 26;
// Background of differing rows and characters.
inline constexpr TFarbe MarkierFarbe = Rgb(147, 255, 255);
// Characters looked at per line.
inline constexpr int FarbSpalten = 300;

struct TFarbBereich {
    std::int32_t Start = 0;  // 0-based within the line
    std::int32_t Laenge = 0;
    TFarbe Farbe = 0;
    friend bool operator==(const TFarbBereich&, const TFarbBereich&) = default;
};

// The colour ranges of one line; characters not covered keep the pane's font colour.
std::vector<TFarbBereich> FarbBereicheZeile(std::string_view zeile, std::string_view kommentarZeichen,
                                            std::string_view platzhalter, const TZeichenfarben& farben);

// The position (0-based) where a comment begins: the first occurrence of the first comment
// character (in their order) that occurs at all; -1 for none.
std::int32_t KommentarAbZeichen(std::string_view zeile, std::string_view kommentarZeichen);

} // namespace veltocam::compare
