#include "nesting/geometry/records.h"
#include "nesting/geometry/tolerance.h"

#include <gtest/gtest.h>

using namespace plazor;

TEST(TolerantCompare, Placeholder) { EXPECT_TRUE(TolerantEqual(0, 1e-12, 0)); }
