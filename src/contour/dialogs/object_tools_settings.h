#pragma once

// The two sections of the contour window's variant file that keep the defaults of the
// middle-line and drilling pages of the object tools dialog, and the variant file they go in.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "contour/editing/object_tools_between.h"
#include "platform/ini_file.h"

namespace veltocam::contour {

inline constexpr std::string_view WerkzeugDialogMitteSektion = "WerkzeugDialogMitte";
inline constexpr std::string_view WerkzeugDialogBohrSektion = "WerkzeugDialogBohr";

// The variant file <Name>.CFK in the templates folder; nothing unless Name is a plain
// variant name (no folder parts, no drive, not "." or "..", no control characters).
std::optional<std::filesystem::path> WerkzeugDialogVariantenDatei(const std::filesystem::path& Vorlagen,
                                                                  const std::string& Name);

// Without the section the designed defaults stay; a key missing from the section reads as 0.
void LeseWerkzeugDialogMitte(const platform::IniDatei& Ini, TMitteEingaben& W);
void SchreibeWerkzeugDialogMitte(platform::IniDatei& Ini, const TMitteEingaben& W);
void LeseWerkzeugDialogBohr(const platform::IniDatei& Ini, TBohrEingaben& W);
void SchreibeWerkzeugDialogBohr(platform::IniDatei& Ini, const TBohrEingaben& W);

} // namespace veltocam::contour
