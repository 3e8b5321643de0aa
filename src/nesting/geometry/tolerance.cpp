#include "nesting/geometry/tolerance.h"

#include <algorithm>
#include <cmath>

namespace plazor {

bool TolerantEqual(double a, double b, double tolerance)
{
    if (tolerance == 0.0)
        tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    const double difference = a > b ? a - b : b - a;
    return difference <= tolerance;
}

int TolerantCompare(double a, double b, double tolerance)
{
    if (TolerantEqual(a, b, tolerance))
        return 0;
    return a < b ? -1 : 1;
}

} // namespace plazor
