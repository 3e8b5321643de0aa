/*
 * Checks the name and the removal of a per-process folder on real directories below temporary
 * folders. The name is formed from a base path and a process id. Removal gets the folder to delete
 * and the instance folder that bounds it, and its bool tells whether the request was accepted. A
 * second temporary folder stands for foreign data that has to outlive each attempt.
 */
#include "shell/instance_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_folders.h"

namespace fs = std::filesystem;
using namespace veltocam::shell;

TEST(InstanceFolder, OnePerUserAndProcess)
{
    fs::path ordner = InstanzOrdner();
    ASSERT_FALSE(ordner.empty());
    EXPECT_NE(ordner.filename().string().find(std::to_string(::getpid())), std::string::npos);
    EXPECT_EQ(InstanzOrdnerIn("/run/user/1000", 42), fs::path("/run/user/1000/VELTOCAM-42"));
    EXPECT_NE(InstanzOrdnerIn("/b", 1), InstanzOrdnerIn("/b", 2));
}

TEST(InstanceFolder, DeletesContentsButNeverFollowsLinks)
{
    veltocam::testing::TempFolder basis("inst");
    veltocam::testing::TempFolder fremd("fremd");
    auto fremdeDatei = fremd.write("bleibt.txt", "x");
    const fs::path instanz = InstanzOrdnerIn(basis.path(), 4711);
    const fs::path doku = instanz / "DokuZipTemp";
    fs::create_directories(doku / "a" / "b");
    basis.write("VELTOCAM-4711/DokuZipTemp/a/b/c.txt", "abc");
    // One link to a folder and one to a file, at different depths: a removal that followed either
    // would destroy something in fremd.
    fs::create_directory_symlink(fremd.path(), doku / "link");
    fs::create_symlink(fremdeDatei, doku / "a" / "datei-link");

    EXPECT_TRUE(InstanzOrdnerLoeschen(instanz, instanz));
    EXPECT_FALSE(fs::exists(instanz));
    EXPECT_TRUE(fs::exists(fremdeDatei));
    EXPECT_TRUE(fs::exists(fremd.path()));
}

TEST(InstanceFolder, RefusesFoldersOutsideTheInstanceAndLinkedFolders)
{
    veltocam::testing::TempFolder basis("inst2");
    veltocam::testing::TempFolder fremd("fremd2");
    auto fremdeDatei = fremd.write("bleibt.txt", "x");
    const fs::path instanz = InstanzOrdnerIn(basis.path(), 7);
    fs::create_directories(instanz);
    EXPECT_FALSE(InstanzOrdnerLoeschen(fremd.path(), instanz));
    // As text this path begins with the instance folder, yet it resolves to the parent of basis,
    // so a plain prefix comparison would let it through.
    EXPECT_FALSE(InstanzOrdnerLoeschen(instanz / ".." / ".." , instanz));
    // the instance folder replaced by a link to someone else's folder is left alone
    fs::remove(instanz);
    fs::create_directory_symlink(fremd.path(), instanz);
    EXPECT_FALSE(InstanzOrdnerLoeschen(instanz, instanz));
    EXPECT_TRUE(fs::exists(fremdeDatei));
    // a missing folder is fine
    EXPECT_TRUE(InstanzOrdnerLoeschen(InstanzOrdnerIn(basis.path(), 8), InstanzOrdnerIn(basis.path(), 8)));
}
