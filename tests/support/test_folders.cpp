/*
 * Gives each test process its own folder tree and hands out fresh folders below it. enterSandbox
 * builds the tree, points the environment at it and records it in one static object, whose root
 * TempFolder then uses as its base. Clean-up runs in destructors and ignores file errors, since an
 * exception there would end the program.
 */
#include "test_folders.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace veltocam::testing {

namespace {

// The sandbox of this process. It removes its folder when the process ends; the object
// owns the path, so the path is still alive when the removal runs. A forked child that
// ends through exit() leaves its parent's sandbox alone.
struct Sandbox {
    fs::path root;
    // Process that created root; a forked child inherits this value but has another id.
    pid_t owner = 0;

    ~Sandbox()
    {
        std::error_code ignored;
        if (!root.empty() && owner == ::getpid())
            fs::remove_all(root, ignored);
    }
};

Sandbox& sandbox()
{
    static Sandbox instance;
    return instance;
}

// The process id separates running processes, the seed guards against leftovers of an earlier
// process with the same id, and the counter separates calls within one process.
std::string uniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" + std::to_string(counter++);
}

} // namespace

const fs::path& sandboxRoot()
{
    return sandbox().root;
}

void enterSandbox()
{
    fs::path root = fs::temp_directory_path() / ("veltocam-test-" + uniqueSuffix());
    fs::create_directories(root / "home");
    fs::create_directories(root / "data");
    fs::create_directories(root / "config");
    fs::create_directories(root / "cache");
    // Qt and the program's instance folders go below XDG_RUNTIME_DIR, which must be the
    // user's own folder that nobody else may enter.
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all);
    Sandbox& own = sandbox();
    // A second call in the same process removes the earlier tree, whose path is about to be
    // overwritten. A forked child fails this test and leaves its parent's tree in place.
    if (own.owner == ::getpid()) {
        std::error_code ignored;
        fs::remove_all(own.root, ignored);
    }
    own.root = root;
    own.owner = ::getpid();
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    ::setenv("TZ", "UTC", 0);
}

TempFolder::TempFolder(const std::string& hint)
{
    // Without enterSandbox the root is empty, and the folder goes straight into the temp folder.
    fs::path base = sandboxRoot().empty() ? fs::temp_directory_path() : sandboxRoot();
    path_ = base / (hint + "-" + uniqueSuffix());
    fs::create_directories(path_);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

fs::path TempFolder::write(const std::string& relative, const std::string& bytes) const
{
    // The name must be relative: joining an absolute path would discard path_ and write outside
    // the folder.
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file " + file.string());
    return file;
}

std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators skip no white space, so the bytes arrive unchanged.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& sourceRoot()
{
    // Worked out once, at the first call; later changes to the variable have no effect. An empty
    // variable counts as unset.
    static const fs::path root = [] {
        const char* source = std::getenv("VELTOCAM_TEST_SOURCE_DIR");
        return source && *source ? fs::path(source) : fs::path(VELTOCAM_SOURCE_DIR);
    }();
    return root;
}

fs::path sourcePath(const std::string& relative)
{
    return sourceRoot() / relative;
}

fs::path fixturePath(const std::string& relative)
{
    return sourceRoot() / "tests" / "fixtures" / relative;
}

TestFolders::TestFolders()
    : program_("program")
    , user_("user")
{
}

} // namespace veltocam::testing
