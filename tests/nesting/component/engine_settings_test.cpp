#include "nesting_job.h"

#include <gtest/gtest.h>

namespace plazor::testing {

TEST(NestingEngine, Defaults) {
    TQuillonCut2D engine;
    EXPECT_EQ(engine.OptimizationLevel(), 100);
    EXPECT_EQ(engine.Precision(), 1e-6);
}

}  // namespace plazor::testing
