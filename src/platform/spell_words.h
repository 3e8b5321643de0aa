#pragma once

// How the spell check cuts a text into the words it asks about, and the capital-letter rule at
// the start of a sentence. Texts are Windows-1252 bytes; positions are 0-based byte offsets.
// A word keeps the punctuation that sticks to it ("welt.", "gut,"): only blanks, line breaks,
// tabs, quotes and brackets separate words.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veltocam::platform {

// Skipped while looking for the start of the next word: TAB, LF, CR, blank, '"', '\'', '(',
// '[', '{' and the acute accent (byte 180).
bool IstTrennerVorWort(unsigned char Zeichen);
// Ends a word when it follows the word's first character: TAB, LF, CR, blank, '"', '\'', ')',
// ']', '`' and '}'.
bool IstTrennerWortEnde(unsigned char Zeichen);

struct TPruefWort {
    std::size_t Start = 0;  // first byte of the word
    std::size_t Laenge = 0; // at least 1
    std::size_t Ende() const { return Start + Laenge; }
    friend bool operator==(const TPruefWort&, const TPruefWort&) = default;
};

// The next word of Text[Ab, Ende): from Ab the separators before a word are skipped; the
// first other character starts the word and belongs to it, whatever it is (so a lone ")" is a
// word of its own); the word runs up to the next end separator or to Ende. None when only
// separators remain. Ende is clipped to the text's length.
std::optional<TPruefWort> NaechstesPruefWort(std::string_view Text, std::size_t Ab, std::size_t Ende);

// A word whose last character is '!', '.' or '?' ends a sentence.
bool EndetSatz(std::string_view Wort);

// The word begins with a lower-case letter that the sentence-start check asks about:
// 'a' to 'z', 'ä', 'ö' or 'ü'.
bool BrauchtGrossAnfang(std::string_view Wort);

// The word with its first character upper-cased when that is 'a' to 'z'; any other first
// character (the umlauts included) stays.
std::string MitGrossAnfang(std::string_view Wort);

} // namespace veltocam::platform
