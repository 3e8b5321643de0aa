/*
 * Checks the folder of setup files that the build puts together, first by reading it and then by
 * installing from it for real. The second test sends the targets it sets to a home inside a
 * temporary folder, looks at what Installieren left there, and hands the returned data straight to
 * Deinstallieren, which must leave no installation folder behind. The component registry is read
 * at the path that platform::component_registry::filePath() gives, not at one chosen by the test.
 */
#include "install/items/installation.h"
#include "install/items/installed_items.h"
#include "install/items/removal.h"
#include "platform/component_registry.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;

const fs::path setupOrdner{VELTOCAM_TEST_SETUP_FILES};

TEST(SetupFiles, TheBuildAssemblesTheInstallationSource)
{
    // Ends the test when the folder is missing: the checks for absent names further down would
    // pass without it.
    ASSERT_TRUE(fs::is_directory(setupOrdner));
    // access() returns 0 when the running user may execute the file. The programs lie in the
    // source under .EX_ names, and the next test finds them installed as plain veltocam and
    // tamouninstall.
    EXPECT_EQ(::access((setupOrdner / "veltocam.EX_").c_str(), X_OK), 0);
    EXPECT_EQ(::access((setupOrdner / "tamouninstall.EX_").c_str(), X_OK), 0);
    EXPECT_FALSE(fs::exists(setupOrdner / "veltocam"));
    // the program's defaults, so that a new installation starts without a settings error
    EXPECT_NE(readBytes(setupOrdner / "VELTOCAM.INI").find("Firmenname=FIRMENNAME\r\n"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(setupOrdner / "libplazor.so"));
    EXPECT_TRUE(fs::is_regular_file(setupOrdner / "HILFE/index.html"));
    // the text the main window's "Editior Info" opens
    EXPECT_EQ(readBytes(setupOrdner / "TEXTE/Eigene-Info.RTF").rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // the shipped variants with their templates, the drilling window's STANDARD among them
    for (const char* datei : {"VORLAGEN/STANDARD.CFK", "VORLAGEN/STANDARD.CFG", "VORLAGEN/Kopf-Vorlage.TXT",
                              "VORLAGEN/Haupt-Vorlage.TXT", "VORLAGEN/Fu\u00DF-Vorlage.TXT",
                              "VORLAGEN/Kopf-Beschriftung-Vorlage.TXT", "VORLAGEN/Fu\u00DF-Beschriftung-Vorlage.TXT",
                              "HILFE/bohren.html", "HILFE/bohren_en.html"})
        EXPECT_TRUE(fs::is_regular_file(setupOrdner / datei)) << datei;
    for (const int sprache : {1, 2}) {
        for (const std::string& text : {InstallTextName(sprache), LiesMichTextName(sprache), LizenzTextName(sprache)}) {
            const std::string inhalt = readBytes(setupOrdner / text);
            // With start position 0, rfind can match only at the very beginning, so 0 means that
            // the text opens with this RTF header.
            EXPECT_EQ(inhalt.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << text;
        }
    }
    EXPECT_FALSE(fs::exists(setupOrdner / "FONTS"));
}

TEST(SetupFiles, InstalledFromTheBuiltSourceAndRemovedAgain)
{
    TempFolder tmp{"setupbuild"};
    const fs::path home = tmp.path() / "home";
    fs::create_directories(home / ".local/share/applications");
    InstallWahl wahl;
    wahl.quelle = setupOrdner;
    wahl.ordner = home / "VELTOCAM";
    wahl.startmenue = home / ".local/share/applications";
    wahl.menueName = "Velto";
    wahl.registry = home / ".config/VELTOCAM/registry.ini";
    const InstallErgebnis ergebnis = Installieren(wahl);
    // Each failed step becomes a failure of its own with its path, and the test goes on, so the
    // checks below still show how far the installation got.
    for (const auto& fehler : ergebnis.fehler)
        ADD_FAILURE() << fehler.pfad << " " << fehler.system;
    EXPECT_EQ(::access((wahl.ordner / "veltocam").c_str(), X_OK), 0);
    EXPECT_EQ(::access((wahl.ordner / "tamouninstall").c_str(), X_OK), 0);
    EXPECT_TRUE(fs::is_regular_file(wahl.ordner / "TEXTE/Eigene-Info.RTF"));
    EXPECT_TRUE(fs::is_regular_file(wahl.ordner / "VORLAGEN" / "STANDARD.CFG"));
    EXPECT_NE(readBytes(platform::component_registry::filePath()).find((wahl.ordner / "libplazor.so").string()),
              std::string::npos);

    // The removal gets the same registry and start menu as the installation, otherwise it would
    // look for the entries outside the temporary home.
    DeinstallOrte orte;
    orte.home = home;
    orte.registry = wahl.registry;
    orte.startmenueWurzeln = {wahl.startmenue};
    EXPECT_TRUE(Deinstallieren(ergebnis.daten, orte).installOrdnerEntfernt);
    EXPECT_FALSE(fs::exists(wahl.ordner));
    // Searches for the folder, not just the library, so a leftover entry for anything below it
    // fails too.
    EXPECT_EQ(readBytes(platform::component_registry::filePath()).find(wahl.ordner.string()), std::string::npos);
}

} // namespace
} // namespace veltocam::install
