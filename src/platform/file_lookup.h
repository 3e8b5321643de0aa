#pragma once

// Names that the program looks up by a fixed spelling (VELTOCAM.INI, VORLAGEN, template
// files) are found without regard to case, as they were on the product's file system.

#include <filesystem>
#include <optional>
#include <string_view>

namespace veltocam::platform {

// Whether two UTF-8 file names are equal without regard to case (ASCII and the letters of
// Windows-1252; other characters compare exactly).
bool DateinamenGleich(std::string_view a, std::string_view b);

// The entry of the folder (file or folder) whose name equals the given one without regard
// to case; an entry spelled exactly so wins. Empty when there is none or the folder
// cannot be read.
std::optional<std::filesystem::path> FindeImOrdner(const std::filesystem::path& ordner, std::string_view name);

// Resolves a relative path below a base folder component by component: each component
// that exists in another case is taken as it is on disk; from the first missing component
// on, the rest is kept as given (so the result also names a file still to be created).
std::filesystem::path PfadOhneGrossKlein(const std::filesystem::path& basis, const std::filesystem::path& relativ);

} // namespace veltocam::platform
