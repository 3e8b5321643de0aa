#pragma once

#include <cstdlib>

namespace veltocam::testing {

// A size the test's registration sets (a test's lines, pieces, seeds): the positive number in the
// environment variable `name`, else `fallback`.
inline int sizeFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    const int n = value != nullptr ? std::atoi(value) : 0;
    return n > 0 ? n : fallback;
}

} // namespace veltocam::testing
