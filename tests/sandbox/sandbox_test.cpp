/*
 * Checks the isolation that the test folders give: the environment's home and XDG folders lie in
 * the sandbox, temporary folders differ from one another and vanish with their objects, and a
 * sandbox goes when its process ends. The last check needs a second process, so a forked child
 * sends its sandbox path through a pipe and the parent looks for that folder after the child has
 * exited.
 */
#include "test_folders.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace veltocam::testing;

TEST(Sandbox, HomeAndXdgFoldersPointIntoTheSandbox)
{
    ASSERT_FALSE(sandboxRoot().empty());
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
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

// A process that ends normally removes its sandbox: the child enters a sandbox of its own,
// tells the parent where it is and ends through exit(), which runs the cleanup.
TEST(Sandbox, RemovedWhenTheProcessEnds)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        enterSandbox();
        const std::string path = sandboxRoot().string();
        const bool written = ::write(pipeEnds[1], path.data(), path.size()) == static_cast<ssize_t>(path.size());
        ::close(pipeEnds[1]);
        std::exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string childRoot;
    char buffer[256];
    // The read returns 0 once no write end is open, so the parent has to close its own copy first;
    // otherwise this loop would wait forever.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        childRoot.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    // Waiting comes before the folder check because the cleanup runs during the child's exit.
    // Status 0 also confirms that the whole path was written.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_FALSE(childRoot.empty());
    EXPECT_NE(fs::path(childRoot), sandboxRoot());
    EXPECT_FALSE(fs::exists(childRoot)) << childRoot;
    EXPECT_TRUE(fs::is_directory(sandboxRoot())) << "the child must leave its parent's sandbox alone";
}
