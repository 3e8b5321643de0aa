#pragma once

// Colours the dialogs draw their previews in ($00BBGGRR, as the drawing stores them).

#include <cstdint>

namespace veltocam::contour {

inline constexpr std::int32_t FarbeRot = 0x0000FF;

} // namespace veltocam::contour
