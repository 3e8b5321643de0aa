#include "platform/component_registry.h"
#include "platform/file_save.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>

namespace fs = std::filesystem;
using namespace veltocam::platform;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

namespace {

// The names in a folder, to show that no temporary file stayed behind.
std::vector<std::string> namen(const fs::path& ordner)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(ordner))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

mode_t rechte(const fs::path& datei)
{
    struct stat st {};
    EXPECT_EQ(::stat(datei.c_str(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

TEST(DateiSicherSpeichern, KeepsPermissionsAndWritesThroughALink)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("a.ini", "alt");
    ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
    EXPECT_FALSE(DateiSicherSpeichern(datei, "neu"));
    EXPECT_EQ(readBytes(datei), "neu");
    EXPECT_EQ(rechte(datei), 0640u);

    // A relative link in another folder: the link stays, its target gets the bytes.
    fs::create_directory(ordner.path() / "b");
    const fs::path verweis = ordner.path() / "b" / "verweis.ini";
    fs::create_symlink("../a.ini", verweis);
    EXPECT_FALSE(DateiSicherSpeichern(verweis, "durch den Verweis"));
    EXPECT_TRUE(fs::is_symlink(verweis));
    EXPECT_EQ(readBytes(datei), "durch den Verweis");
    EXPECT_EQ(rechte(datei), 0640u);
    EXPECT_EQ(namen(ordner.path()), (std::vector<std::string>{"a.ini", "b"}));
    EXPECT_EQ(namen(ordner.path() / "b"), (std::vector<std::string>{"verweis.ini"}));

    // A new file gets the usual permissions of a new file.
    const mode_t alteMaske = ::umask(027);
    EXPECT_FALSE(DateiSicherSpeichern(ordner.path() / "neu.ini", "x"));
    ::umask(alteMaske);
    EXPECT_EQ(rechte(ordner.path() / "neu.ini"), 0640u);
}

TEST(DateiSicherSpeichern, RefusesAReadOnlyFileAlsoThroughALink)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("nur_lesen.nc", "alt");
    ASSERT_EQ(::chmod(datei.c_str(), 0444), 0);
    const fs::path verweis = ordner.path() / "verweis.nc";
    fs::create_symlink("nur_lesen.nc", verweis);
    // Refused by its permissions, even for a process that could write anyway (root).
    EXPECT_EQ(DateiSicherSpeichern(datei, "neu"), std::errc::permission_denied);
    EXPECT_EQ(DateiSicherSpeichern(verweis, "neu"), std::errc::permission_denied);
    EXPECT_EQ(readBytes(datei), "alt");
    EXPECT_EQ(rechte(datei), 0444u);
    EXPECT_EQ(namen(ordner.path()), (std::vector<std::string>{"nur_lesen.nc", "verweis.nc"}));
}

TEST(DateiSicherSpeichern, RefusesAFileThisUserMayNotWriteInAFolderItMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user is set up as root";
    TempFolder ordner;
    const fs::path datei = ordner.write("fremd.nc", "alt");
    ASSERT_EQ(::chmod(datei.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(ordner.path().c_str(), 0777), 0);
    // A user other than the owner, working in the folder (relative paths need no access to
    // the folders above it): the rename alone would replace the file it may not write.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const bool bereit = ::chdir(ordner.path().c_str()) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        _exit(bereit && DateiSicherSpeichern("fremd.nc", "neu") == std::errc::permission_denied ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readBytes(datei), "alt");
    EXPECT_EQ(namen(ordner.path()), std::vector<std::string>{"fremd.nc"});
}

TEST(DateiSicherSpeichern, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    TempFolder ordner;
    const fs::path datei = ordner.write("a.ini", "alter Inhalt");
    // The file-size limit makes the write itself fail half way, after the temporary file
    // has been created.
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit klein = alt;
    klein.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    const std::error_code fehler = DateiSicherSpeichern(datei, std::string(1000, 'x'));
    const bool registrierungGespeichert =
        component_registry::save((ordner.path() / "r.ini").string(), {{{"S", {{std::string(200, 'k'), "v"}}}}});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &alt), 0);
    std::signal(SIGXFSZ, altesSignal);
    EXPECT_TRUE(fehler);
    EXPECT_FALSE(registrierungGespeichert);
    EXPECT_EQ(readBytes(datei), "alter Inhalt");
    EXPECT_EQ(namen(ordner.path()), std::vector<std::string>{"a.ini"});

    EXPECT_TRUE(DateiSicherSpeichern(ordner.path() / "fehlt" / "a.ini", "x"));
    EXPECT_EQ(namen(ordner.path()), std::vector<std::string>{"a.ini"});
}

TEST(DateiSicherSpeichern, TwoWritersNeverShareATemporaryFile)
{
    TempFolder ordner;
    const fs::path datei = ordner.path() / "a.ini";
    // Each writer saves whole files of its own letter; with one shared temporary file the
    // two would write into each other's file or rename it away under the other.
    const std::string a(200000, 'a');
    const std::string b(200000, 'b');
    int fehlerA = 0;
    int fehlerB = 0;
    auto schreiber = [&datei](const std::string& inhalt, int& fehler) {
        for (int i = 0; i < 40; ++i)
            fehler += DateiSicherSpeichern(datei, inhalt) ? 1 : 0;
    };
    std::thread ta(schreiber, std::cref(a), std::ref(fehlerA));
    std::thread tb(schreiber, std::cref(b), std::ref(fehlerB));
    ta.join();
    tb.join();
    EXPECT_EQ(fehlerA, 0);
    EXPECT_EQ(fehlerB, 0);
    const std::string ende = readBytes(datei);
    EXPECT_TRUE(ende == a || ende == b);
    EXPECT_EQ(namen(ordner.path()), std::vector<std::string>{"a.ini"});
}

TEST(DateiSicherKopieren, ReplacesTheOldCopyOnlyWithAWholeNewOne)
{
    TempFolder ordner;
    const fs::path kopie = ordner.write("Sicherung.INI", "alte Sicherung");
    // a source that cannot be read leaves the old copy
    EXPECT_TRUE(DateiSicherKopieren(ordner.path() / "fehlt.INI", kopie));
    EXPECT_EQ(readBytes(kopie), "alte Sicherung");
    const std::string neu = std::string("[Einstellungen]\r\nA=1\r\n") + std::string(1, '\0') + "\xE4";
    const fs::path quelle = ordner.write("VELTOCAM.INI", neu);
    EXPECT_FALSE(DateiSicherKopieren(quelle, kopie));
    EXPECT_EQ(readBytes(kopie), neu);
    EXPECT_EQ(readBytes(quelle), neu);
    EXPECT_EQ(namen(ordner.path()), (std::vector<std::string>{"Sicherung.INI", "VELTOCAM.INI"}));
}

TEST(DateiSicherSpeichern, RemovesWhatAKilledSaveOfTheSameFileLeftBehindAndNothingElse)
{
    TempFolder ordner;
    const fs::path ziel = ordner.write("prog.nc", "alt");
    auto alt = [](const fs::path& p) {
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        return p;
    };
    const fs::path liegengeblieben = alt(ordner.write("prog.nc.tmpAb12Cd", std::string(4096, 'x')));
    const fs::path andereDatei = alt(ordner.write("andere.nc.tmpAb12Cd", "x"));
    const fs::path andererName = alt(ordner.write("prog.nc.tmpAb12", "x"));
    const fs::path frisch = ordner.write("prog.nc.tmpZZ99zz", "x");   // a save that has just begun
    const fs::path gesperrt = alt(ordner.write("prog.nc.tmpLock01", "x"));
    const int sperre = ::open(gesperrt.c_str(), O_RDONLY);           // a save still writing
    ASSERT_GE(sperre, 0);
    ASSERT_EQ(::flock(sperre, LOCK_EX), 0);
    const fs::path fremd = ordner.write("geheim", "x");
    fs::create_symlink(fremd, ordner.path() / "prog.nc.tmpLink00");  // a link is never followed nor removed

    EXPECT_FALSE(DateiSicherSpeichern(ziel, "neu"));
    ::close(sperre);
    EXPECT_EQ(readBytes(ziel), "neu");
    EXPECT_FALSE(fs::exists(liegengeblieben));
    for (const fs::path& bleibt : {andereDatei, andererName, frisch, gesperrt, fremd})
        EXPECT_TRUE(fs::exists(bleibt)) << bleibt;
    EXPECT_TRUE(fs::is_symlink(ordner.path() / "prog.nc.tmpLink00"));
    EXPECT_EQ(readBytes(fremd), "x");
}

TEST(DateiGanzLesen, ReadsEveryByteAndReportsAFolderOrAMissingFileWithoutThrowing)
{
    TempFolder ordner;
    std::string inhalt;
    const std::string bytes("a\0b\r\n\xFF", 6);
    EXPECT_FALSE(DateiGanzLesen(ordner.write("a.bin", bytes), inhalt));
    EXPECT_EQ(inhalt, bytes);
    EXPECT_EQ(DateiGanzLesen(ordner.path(), inhalt), std::errc::is_a_directory);
    EXPECT_TRUE(inhalt.empty());
    EXPECT_EQ(DateiGanzLesen(ordner.path() / "fehlt", inhalt), std::errc::no_such_file_or_directory);
}
