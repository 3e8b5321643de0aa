/*
 * Tests the uninstaller's handover to a copy of itself, whose second run deletes the original.
 * UebergabeVorbereiten makes a private folder and fills it with the program, its data and a
 * script; UebergabeStarten runs that script, which starts the copy with /U and then removes the
 * folder. Both steps share one Uebergabe and must run in this order. IstZweiterLauf recognises the
 * argument in the second run.
 */
#include "install/items/handover.h"
#include "install/items/installed_items.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;

TEST(Uebergabe, OnlySlashUStartsTheSecondRun)
{
    EXPECT_TRUE(IstZweiterLauf("/U"));
    for (const char* anderes : {"", "/u", "U", "/U ", "-U", "/X", "/Uninstall"})
        EXPECT_FALSE(IstZweiterLauf(anderes)) << anderes;
    EXPECT_EQ(ShellWort("a b"), "'a b'");
    // The quote closes the word, follows escaped, and a new quoted word opens, so "$HOME" stays
    // quoted and is not expanded.
    EXPECT_EQ(ShellWort("it's $HOME"), "'it'\\''s $HOME'");
}

TEST(Uebergabe, TheScriptStartsTheCopyWithSlashUAndRemovesEverything)
{
    // Quotes, blanks and "$" in every path must not change what the script does.
    TempFolder tmp;
    const fs::path install = tmp.path() / "in'st $HOME";
    const fs::path protokoll = tmp.path() / "protokoll.txt";
    // A stand-in uninstaller that records its arguments and the files beside it.
    const fs::path programm = tmp.write("in'st $HOME/tamouninstall",
                                        "#!/bin/sh\nd=$(dirname \"$0\")\n"
                                        "{ echo \"$@\"; ls \"$d\"; } > '" + protokoll.string() + "'\n");
    fs::permissions(programm, static_cast<fs::perms>(0755));
    const fs::path daten = tmp.write("in'st $HOME/UNINSTALL.DAT", "Ordner: x\r\n");
    const fs::path privat = tmp.path() / "lauf zeit`x`" / "VELTOCAM-4711";
    fs::create_directories(privat.parent_path());

    Uebergabe u;
    ASSERT_FALSE(UebergabeVorbereiten(privat, programm, daten, u));
    EXPECT_EQ(fs::status(privat).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(readBytes(u.daten), "Ordner: x\r\n");
    // The script removes the private folder itself, so the checks below must wait for its end.
    const pid_t pid = UebergabeStarten(u);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The listing is of the folder that $0 lies in: uninstall.sh shows that the copy ran, since
    // the install folder holds no script.
    EXPECT_EQ(readBytes(protokoll), "/U\nUNINSTALL.DAT\ntamouninstall\nuninstall.sh\n");
    EXPECT_FALSE(fs::exists(privat));
    EXPECT_TRUE(fs::exists(programm)); // the original stays for the second run to delete
    EXPECT_TRUE(fs::exists(privat.parent_path()));
}

TEST(Uebergabe, APrivateFolderThatIsALinkIsRefused)
{
    TempFolder tmp;
    const fs::path programm = tmp.write("tamouninstall", "x");
    const fs::path daten = tmp.write("UNINSTALL.DAT", "x");
    fs::create_directory(tmp.path() / "fremd");
    fs::create_directory_symlink(tmp.path() / "fremd", tmp.path() / "verweis");
    Uebergabe u;
    EXPECT_TRUE(UebergabeVorbereiten(tmp.path() / "verweis", programm, daten, u));
    // An error alone is not enough: nothing may have been written through the link before it.
    EXPECT_TRUE(fs::is_empty(tmp.path() / "fremd"));
    EXPECT_TRUE(UebergabeVorbereiten("relativ", programm, daten, u));
}

} // namespace
} // namespace veltocam::install
