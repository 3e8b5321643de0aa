#include "test_folders.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::testing;

TEST(Sandbox, HomeAndXdgFoldersPointIntoTheSandbox)
{
    ASSERT_FALSE(sandboxRoot().empty());
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(fs::path(value).parent_path(), sandboxRoot()) << name;
        EXPECT_TRUE(fs::is_directory(value)) << name;
    }
}

TEST(Sandbox, TestFoldersAreSeparateAndRemoved)
{
    fs::path program;
    {
        TestFolders first;
        TestFolders second;
        EXPECT_NE(first.programFolder(), second.programFolder());
        EXPECT_NE(first.programFolder(), first.userFolder());
        program = first.programFolder();
        auto file = TempFolder("x").write("a/b.txt", "ab\r\n");
        EXPECT_FALSE(fs::exists(file)); // its folder is gone with the temporary
        TempFolder kept;
        auto written = kept.write("a/b.txt", "ab\r\n");
        EXPECT_EQ(readBytes(written), "ab\r\n");
    }
    EXPECT_FALSE(fs::exists(program));
}
