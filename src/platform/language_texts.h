#pragma once

// Language texts: the lookup behind every window's and module's German/English texts.
// This part needs no Qt, so that headless modules can ask for their texts too; the
// component library installs the loader that reads the texts compiled into the program
// and adds the translation of windows (components/language.h).
//
// A language resource is named after a window or module in upper case followed by "_DFM"
// (component texts of a window) or "_PAS" (texts the code asks for by number). Its content
// is one entry a line: key, "=", value in single quotes; keys end in "_DE" or "_EN". A
// value of two single quotes means "no translation". Texts are Windows-1252 bytes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltocam::platform {

// The active language: 1 German (the design language), 2 English.
inline int AktSprache = 1;

inline constexpr int SpracheDeutsch = 1;
inline constexpr int SpracheEnglisch = 2;

// Delivers the bytes of a language resource by its upper-case name, or nothing when the
// program carries no such resource. UTF-8 content is converted to Windows-1252.
using SprachResourceLader = std::function<std::optional<std::string>(const std::string& name)>;

// Installs the loader (and forgets the resource loaded last). Without one every lookup
// gives the caller's text.
void SetzeSprachResourceLader(SprachResourceLader lader);

// A window name without its instance suffix: when the name is longer than two characters
// and its second-last character is "_", the last two characters are dropped.
std::string FormNameOhneIndex(std::string_view name);

// Makes the named resource (upper-cased) the current text list; nothing happens when it
// is already the one requested last. A missing resource leaves the list empty.
void LadeSprachResource(std::string_view name);

// The name requested last (empty at start).
const std::string& LetzteSprachResource();

// The value of key + "_DE"/"_EN" (by AktSprache) in the current list, quotes removed;
// nothing when the key is missing, its value is empty or is two single quotes.
std::optional<std::string> FindeSprachWert(std::string_view key);

// As FindeSprachWert with a fallback; an empty fallback gives an empty result at once.
std::string GetSprachWert(std::string_view key, std::string_view fallback);

// Text number n of a window (by its name) or of a module: the caller's German wording
// while German is active (no resource is read), else the "_PAS" text with the German
// wording as fallback.
std::string GetSprachTextName(std::string_view fensterName, int n, std::string_view deutsch);
std::string GetSprachTextUnit(std::string_view modulName, int n, std::string_view deutsch);

} // namespace veltocam::platform
