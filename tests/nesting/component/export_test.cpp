#include "nesting_job.h"

#include <gtest/gtest.h>

namespace plazor::testing {
}  // namespace plazor::testing
