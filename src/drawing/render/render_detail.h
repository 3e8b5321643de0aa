#pragma once

// Small helpers shared by the renderer's sources.

#include "drawing/records.h"

namespace veltocam::drawing::render::detail {

inline constexpr drawing::Extended Pi = 3.14159265358979323846L;

inline float F(drawing::Extended W) { return static_cast<float>(W); }

inline drawing::Extended Rad(drawing::Extended Grad) { return Grad * Pi / 180; }

} // namespace veltocam::drawing::render::detail
