#pragma once

// Colours as the class library writes them into settings and project files: the name of a
// colour constant where the value has one ("clRed"), otherwise "$" and eight hexadecimal
// digits ($00BBGGRR). Read back: a name in any letter case, or an integer in decimal or after
// "$".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltocam::platform {

std::string FarbeZuText(std::int32_t farbe);
// Empty when the text is no colour.
std::optional<std::int32_t> TextZuFarbe(std::string_view text);

} // namespace veltocam::platform
