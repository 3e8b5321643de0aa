#include "platform/program_paths.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace veltocam::platform;
using veltocam::testing::TempFolder;

namespace {

// Sets or clears environment variables for the life of the object and puts them back after.
class Umgebung {
public:
    void setze(const char* name, const char* wert)
    {
        const char* alt = std::getenv(name);
        alte_.push_back({name, alt ? std::optional<std::string>(alt) : std::nullopt});
        if (wert)
            ::setenv(name, wert, 1);
        else
            ::unsetenv(name);
    }
    ~Umgebung()
    {
        for (auto it = alte_.rbegin(); it != alte_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> alte_;
};

struct stat lstatVon(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

} // namespace

TEST(ProgrammOrte, WithoutAHomeSettingsAndDataGoToAPrivateFolderOfTheUsersOwn)
{
    TempFolder temp;
    Umgebung u;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        u.setze(name, nullptr);
    u.setze("TMPDIR", temp.path().c_str());
    const fs::path privat = temp.path() / ("veltocam-" + std::to_string(::getuid()));

    // A folder of that name that others may write is made private before it is used.
    fs::create_directories(privat);
    ::chmod(privat.c_str(), 0777);
    EXPECT_EQ(AnwendungsDatenOrdner(), privat / "VELTOCAM" / "");
    EXPECT_EQ(EinstellungsOrdner(), privat / "VELTOCAM" / "");
    EXPECT_EQ(lstatVon(privat).st_mode & 0777, 0700u);

    // Taken by a link or by another user: a fresh private folder of its own instead.
    fs::remove_all(privat);
    const fs::path woanders = temp.path() / "woanders";
    fs::create_directories(woanders);
    fs::create_directory_symlink(woanders, privat);
    const fs::path daten = AnwendungsDatenOrdner();
    EXPECT_NE(daten.parent_path().parent_path(), privat);
    EXPECT_EQ(daten.parent_path().parent_path().parent_path(), temp.path());
    const struct stat st = lstatVon(daten.parent_path().parent_path());
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(EinstellungsOrdner(), daten);  // settings and data stay together
    EXPECT_TRUE(fs::is_empty(woanders));
    if (::getuid() == 0) {
        fs::remove(privat);
        fs::create_directories(privat);
        ASSERT_EQ(::chown(privat.c_str(), 65534, 65534), 0);
        EXPECT_NE(AnwendungsDatenOrdner().parent_path().parent_path(), privat);
    }
}
