#pragma once

#include <filesystem>
#include <string>

namespace veltocam::testing {

// The process-wide sandbox that the test mains create before any test runs: HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR point below it, so
// nothing a test does reaches the user's own files or stays in the temp folder. Removed
// when the process ends.
const std::filesystem::path& sandboxRoot();

// Called by the test mains; creates the sandbox and points the environment at it.
void enterSandbox();

// A fresh folder of its own for one test, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& hint = "tmp");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (creating folders on the way) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes; empty when it does not exist.
std::string readBytes(const std::filesystem::path& file);

// The source tree the test program was built from: VELTOCAM_TEST_SOURCE_DIR when set (CTest
// sets it), else the tree the build was configured from, so that a test program run by hand
// from any folder finds the fixtures, resources and help pages.
const std::filesystem::path& sourceRoot();
// A file or folder of the source tree (resources/help, tests/fixtures/..., ...).
std::filesystem::path sourcePath(const std::string& relative);

// The folder of checked-in test fixtures (tests/fixtures).
std::filesystem::path fixturePath(const std::string& relative);

// A test's own program folder and user folder, each empty and new.
class TestFolders {
public:
    TestFolders();
    const std::filesystem::path& programFolder() const { return program_.path(); }
    const std::filesystem::path& userFolder() const { return user_.path(); }

private:
    TempFolder program_;
    TempFolder user_;
};

} // namespace veltocam::testing
