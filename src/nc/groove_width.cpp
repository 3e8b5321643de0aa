#include "nc/groove_width.h"

#include <algorithm>
#include <cmath>

namespace veltocam::nc {

Extended BeschriftungsRillenBreite(Extended a, Extended d)
{
    if (!(d > 0) || !(a > 0))
        return 0;
    if (a >= d)
        return d;
    const Extended r = d / 2;
    const Extended b = 2 * std::sqrt(std::max<Extended>(0, r * r - (r - a) * (r - a)));
    return std::isfinite(static_cast<double>(b)) ? b : 0;
}

} // namespace veltocam::nc
