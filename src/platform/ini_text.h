#pragma once

// Protection of ini values that the ini reading would otherwise change, and the one-line
// form of multi-line texts. Texts are Windows-1252 bytes.

#include <string>
#include <string_view>

namespace veltocam::platform {

// Which characters at either end of a text need the "LEHR" wrapping.
enum class LehrRegel {
    BlankUndAnfuehrungszeichen, // blank, double quote or single quote (contour window variants)
    NurBlank,                   // blank only (drilling window variants)
};

// A non-empty text whose first or last character is protected by the rule is written
// as "LEHR" + text + "LEHR"; so is a text that would otherwise read back changed
// ("Lehrstring", or one that begins and ends with "LEHR"). Every other text (the empty
// one too) stays as it is.
std::string ErstelleIniTextmitLehrzeichen(std::string_view text,
                                          LehrRegel regel = LehrRegel::BlankUndAnfuehrungszeichen);

// The stored value "Lehrstring" reads as one blank. A value that begins and ends with
// "LEHR" (and is at least eight characters long) loses exactly that wrapping; every other
// value is returned unchanged, so "LEHRGANG" stays "LEHRGANG".
std::string GebeIniTextmitLehrzeichen(std::string_view wert);

// One-line storage of multi-line texts: CR <-> byte 0xD1, LF <-> byte 0xD0.
std::string ZeilenumbruchKodieren(std::string_view text);
std::string ZeilenumbruchDekodieren(std::string_view text);
// Every CR, LF, 0xD0 and 0xD1 becomes a blank.
std::string ZeilenumbruchEntfernen(std::string_view text);

} // namespace veltocam::platform
