/*
 * Checks where the program and user settings files lie, what is read from and written to them, and
 * which other modules take over the values. SetzeIniDateien decides on the files and has to run
 * before a test relies on the location of the user file; LesenIni, LesenUserIni and their writing
 * counterparts then move values between those files and the shared settings record. The read
 * functions return an error object, so an empty result means success. Many checks compare raw
 * bytes, because line endings and unknown sections count too.
 */
#include "shell/settings_files.h"
#include "shell/instance_folder.h"
#include "shell/placement.h"
#include "shell/visual_style.h"

#include "platform/extension_lists.h"
#include "platform/language_texts.h"
#include "platform/program_paths.h"
#include "test_folders.h"

#include <QApplication>
#include <QStyle>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace veltocam::shell;
namespace platform = veltocam::platform;
using veltocam::testing::readBytes;
using veltocam::testing::TestFolders;

namespace settings_files_test {

// Clears the data and settings folders as well as the shared records, because an existing user
// file there would change which file SetzeIniDateien picks and whether it moves one.
class Einstellungsdateien : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        Einstellungen() = ProgrammEinstellungen{};
        platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
        fs::remove_all(platform::AnwendungsDatenOrdner());
        fs::remove_all(platform::EinstellungsOrdner());
    }
    void TearDown() override { SchliesseIniDateien(); }
    TestFolders ordner;
};

} // namespace settings_files_test

using settings_files_test::Einstellungsdateien;

TEST_F(Einstellungsdateien, UserFolderFollowsTheSwitch)
{
    const auto programmIni = ordner.programFolder() / "veltocam.ini"; // found in any case
    // The value 0 puts the user settings beside the program instead of into the user's own folder.
    std::ofstream(programmIni, std::ios::binary) << "[Sonstiges]\r\nUserOptionenJederUser=0\r\n";
    SetzeIniDateien(true);
    EXPECT_FALSE(Einstellungen().UserOptionenJederUser);
    EXPECT_EQ(UserOrdner(), platform::ProgrammOrdner());
    UserIni().WriteString("Sonstiges", "Firmenname", "Werkstatt");
    const auto userImProgramm = ordner.programFolder() / "VELTOCAMUSER.INI";
    const std::string vorher = readBytes(userImProgramm);
    EXPECT_EQ(vorher, "[Sonstiges]\r\nFirmenname=Werkstatt\r\n");

    // a window keeps its pointer to the user settings (the file lists do): it reaches the new file
    platform::IniDatei* gemerkt = &UserIni();
    Einstellungen().UserOptionenJederUser = true;
    // With false the switch in memory counts: the program INI still says 0, yet the user's folder
    // is chosen.
    SetzeIniDateien(false);
    EXPECT_EQ(&UserIni(), gemerkt);
    EXPECT_EQ(gemerkt->FileName(), platform::EinstellungsOrdner() / "VELTOCAMUSER.INI");
    EXPECT_EQ(UserOrdner(), platform::AnwendungsDatenOrdner());
    // The data folder lies two levels below the XDG base folder.
    EXPECT_EQ(UserOrdner().parent_path().parent_path(), fs::path(std::getenv("XDG_DATA_HOME")));
    UserIni().WriteString("Sonstiges", "Firmenname", "Benutzer");
    EXPECT_EQ(UserIni().FileName(), platform::EinstellungsOrdner() / "VELTOCAMUSER.INI");
    EXPECT_EQ(platform::EinstellungsOrdner().parent_path().parent_path(), fs::path(std::getenv("XDG_CONFIG_HOME")));
    EXPECT_EQ(readBytes(platform::EinstellungsOrdner() / "VELTOCAMUSER.INI"), "[Sonstiges]\r\nFirmenname=Benutzer\r\n");
    EXPECT_FALSE(fs::exists(platform::AnwendungsDatenOrdner() / "VELTOCAMUSER.INI"));
    // Switching over neither moves nor changes the user file in the program folder.
    EXPECT_EQ(readBytes(userImProgramm), vorher);
    EXPECT_EQ(ProgrammIni().FileName(), programmIni);
}

TEST_F(Einstellungsdateien, AUserSettingsFileInTheDataFolderMovesToTheSettingsFolderOnce)
{
    const std::string alt = "[Sonstiges]\r\nAutoStartFenster=3\r\n";
    fs::create_directories(platform::AnwendungsDatenOrdner());
    // Written in lower case: the old file is found all the same and gets the upper-case name when
    // it moves.
    std::ofstream(platform::AnwendungsDatenOrdner() / "veltocamuser.ini", std::ios::binary) << alt;
    SetzeIniDateien(true);
    const auto neu = platform::EinstellungsOrdner() / "VELTOCAMUSER.INI";
    EXPECT_EQ(UserIni().FileName(), neu);
    EXPECT_EQ(readBytes(neu), alt);
    EXPECT_FALSE(fs::exists(platform::AnwendungsDatenOrdner() / "veltocamuser.ini"));
    EXPECT_FALSE(LesenUserIni());
    EXPECT_EQ(Einstellungen().AutoStartFenster, 3);

    // Once moved, a file that turns up in the old place again is left alone.
    std::ofstream(platform::AnwendungsDatenOrdner() / "VELTOCAMUSER.INI", std::ios::binary) << "[Sonstiges]\r\n";
    // The existing file in the settings folder wins; otherwise its content would now be the bare
    // section header.
    SetzeIniDateien(true);
    EXPECT_EQ(UserIni().FileName(), neu);
    EXPECT_EQ(readBytes(neu), alt);
}

TEST_F(Einstellungsdateien, TheMoveWorksAcrossFileSystemsAndKeepsThePermissions)
{
    // The data folder on another file system than the settings folder: the file is copied
    // and the old one removed, private permissions kept.
    const fs::path anderes = fs::path("/dev/shm") / ("veltocam-test-move-" + std::to_string(::getpid()));
    std::error_code fehler;
    fs::create_directories(anderes, fehler);
    struct stat a {}, b {};
    // Equal device numbers would mean a plain rename is enough and the copying would not be
    // tested, so the test is skipped then.
    if (fehler || ::stat(anderes.c_str(), &a) != 0 || ::stat(fs::path(std::getenv("XDG_CONFIG_HOME")).parent_path().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev) {
        fs::remove_all(anderes, fehler);
        GTEST_SKIP() << "no second file system for the data folder";
    }
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    const std::string altesXdg = std::getenv("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", anderes.c_str(), 1);
    const std::string inhalt = "[Sonstiges]\r\nAutoStartFenster=4\r\n";
    const auto alt = platform::AnwendungsDatenOrdner() / "VELTOCAMUSER.INI";
    fs::create_directories(alt.parent_path());
    std::ofstream(alt, std::ios::binary) << inhalt;
    fs::permissions(alt, fs::perms::owner_read | fs::perms::owner_write);
    SetzeIniDateien(true);
    const auto neu = platform::EinstellungsOrdner() / "VELTOCAMUSER.INI";
    // Path and existence are recorded while the changed environment still applies and before the
    // temporary folder is deleted.
    const auto genutzt = UserIni().FileName();
    const bool altDa = fs::exists(alt);
    ::setenv("XDG_DATA_HOME", altesXdg.c_str(), 1);
    fs::remove_all(anderes, fehler);
    EXPECT_EQ(genutzt, neu);
    EXPECT_EQ(readBytes(neu), inhalt);
    EXPECT_FALSE(altDa);
    EXPECT_EQ(fs::status(neu).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Einstellungsdateien, ProgramSettingsReadAndWrite)
{
    EXPECT_EQ(Einstellungen().Firmenname, "FIRMENNAME");
    const auto fehler = LesenIni(); // no file yet: the company name is missing
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->nummer, 1200);
    EXPECT_EQ(fehler->bereich, "Sonstiges");
    EXPECT_NE(fehler->text.find("Im Bereich Sonstiges ist ein Lesefehler aufgetreten"), std::string::npos);
    // A failed read does not keep the start value FIRMENNAME but leaves "Error", and the password
    // sum becomes -100.
    EXPECT_EQ(Einstellungen().Firmenname, "Error");
    EXPECT_EQ(Einstellungen().AdminPasswortSumme, -100);

    Einstellungen().Firmenname = "Muster";
    Einstellungen().AdminPasswortSumme = 1234;
    // The language is saved along with the settings, so a value other than the usual 1 is set for
    // the writing only.
    platform::AktSprache = 2;
    SichernIni();
    platform::AktSprache = 1;
    EXPECT_EQ(readBytes(ordner.programFolder() / "VELTOCAM.INI"),
              "[Sonstiges]\r\nFirmenname=Muster\r\nUserOptionenJederUser=1\r\nStandard Zahl=1234\r\n"
              "Standard Zahl1=-100\r\n\r\n[Sprache]\r\nSpracheID=2\r\n");
    // Emptied first, so the values checked below can only come from the file.
    Einstellungen() = ProgrammEinstellungen{};
    EXPECT_FALSE(LesenIni());
    EXPECT_EQ(Einstellungen().Firmenname, "Muster");
    EXPECT_EQ(Einstellungen().AdminPasswortSumme, 1234);
}

TEST_F(Einstellungsdateien, UserSettingsRoundTripAndRebuildTheFilters)
{
    SetzeIniDateien(true);
    const auto datei = platform::EinstellungsOrdner() / "VELTOCAMUSER.INI";
    // The foreign section has spaces around the equals sign and a bare line feed, so any tidying
    // up on saving would show.
    std::ofstream(datei, std::ios::binary) << "[Fremd]\r\nA = 1\n[Dateiendungen]\r\nDXFExtSt=0,FDXF,\r\n"
                                              "SELExtSt=F,0SEL,\r\n[Sonstiges]\r\nAutoStartFenster=3\r\n";
    EXPECT_FALSE(LesenUserIni());
    EXPECT_EQ(Einstellungen().AutoStartFenster, 3);
    const auto& f = platform::DateiFilter();
    // These lists leave the DXF and SEL filters empty. Reading also rebuilds the combined filter,
    // from which the DXF entry has to vanish.
    EXPECT_EQ(f.FilterDXF, "");
    EXPECT_EQ(f.FilterSEL, "");
    EXPECT_EQ(f.FilterCNC, "CNC-Dateien (*.CNC)|*.CNC;");
    EXPECT_EQ(f.FilterAlleBekannten.find("DXF-Dateien"), std::string::npos);
    EXPECT_EQ(f.FilterAlleBekannten.substr(0, 13), "Text-Dateien ");
    EXPECT_NE(f.FilterAlleBekannten.find("|CNC-Dateien (*.CNC)|*.CNC;|PDF-Dateien"), std::string::npos);

    Einstellungen().OrdnerAutoExpand = false;
    SichernUserIni();
    const std::string inhalt = readBytes(datei);
    EXPECT_EQ(inhalt.substr(0, 15), "[Fremd]\r\nA = 1\n"); // other sections stay as they were
    EXPECT_NE(inhalt.find("OrdnerAutoExpand=0\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("XPStyleAktivieren=1\r\n"), std::string::npos);
    Einstellungen() = ProgrammEinstellungen{};
    EXPECT_FALSE(LesenUserIni());
    EXPECT_FALSE(Einstellungen().OrdnerAutoExpand);
    EXPECT_EQ(Einstellungen().AutoStartFenster, 3);
    EXPECT_EQ(platform::Dateiendungen().DXFExtSt, "0,FDXF,");
}

TEST_F(Einstellungsdateien, DialogsAtTheMouseFollowTheInputRecord)
{
    // Once the input record is known, the placement rules and the user settings file share
    // one value: a change made there is what is saved, and what is read reaches them.
    SetzeIniDateien(true);
    const auto datei = platform::EinstellungsOrdner() / "VELTOCAMUSER.INI";
    // Connects the settings files with the input record; the pointer is taken back below so that
    // other tests start unconnected.
    FlexDaten = &AMyApplFlexData();
    AMyApplFlexData().DialogeAnMaus = false;
    SichernUserIni();
    EXPECT_NE(readBytes(datei).find("DialogfensterAnMausposition=0\r\n"), std::string::npos);
    // Set to the opposite of what was saved, so that false afterwards proves the value was read
    // from the file.
    AMyApplFlexData().DialogeAnMaus = true;
    EXPECT_FALSE(LesenUserIni());
    const bool gelesen = AMyApplFlexData().DialogeAnMaus;
    FlexDaten = nullptr;
    AMyApplFlexData().DialogeAnMaus = true;
    EXPECT_FALSE(gelesen);
}

TEST_F(Einstellungsdateien, GlobalVariablesHoldTheStartValues)
{
    InitGlobaleVariablen();
    EXPECT_EQ(platform::DateiFilter().FilterAlleDateien, "Alle-Dateien (*.*)|*.*");
    EXPECT_EQ(platform::ProgrammPfade(4), platform::ProgrammOrdner().string() + "VORLAGEN/");
    // An empty file name means that the path ends with a separator. One parent_path() therefore
    // only strips it, and the second one leads to the enclosing folder.
    EXPECT_EQ(DokuZipTempOrdner().filename(), "");
    EXPECT_EQ(DokuZipTempOrdner().parent_path().filename(), "DokuZipTemp");
    // The archive folder belongs to this running program alone: it lies in its instance folder.
    EXPECT_EQ(DokuZipTempOrdner().parent_path().parent_path(), InstanzOrdner());
}

TEST_F(Einstellungsdateien, VisualStylesOffMeanFusion)
{
    SetzeXPStyle(false); // nothing before the start
    // Noted while the platform's own style is still active, as the value to which switching on
    // must return.
    const QString plattform = QApplication::style()->name();
    SetzeIniDateien(true);
    UserIni().WriteBool("Sonstiges", "XPStyleAktivieren", false);
    StarteThemeManager();
    EXPECT_FALSE(Einstellungen().XPStyleAktivieren);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    // Besides being checked, this gives the application its original style back for the tests that
    // follow.
    SetzeXPStyle(true);
    EXPECT_EQ(QApplication::style()->name(), plattform);
}
