/*
 * Enters the sandbox before GoogleTest starts, then returns the tests' result.
 */
#include "test_folders.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    veltocam::testing::enterSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
