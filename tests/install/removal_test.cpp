#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "install/items/removal.h"
#include "install/items/uninstall_data.h"
#include "install_test_helpers.h"
#include "platform/component_registry.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;
using testhilfe::Installation;
using testhilfe::setzeUnveraenderlich;

TEST(Deinstallieren, RemovesEverythingInstalledAndKeepsAStartMenuFolderInUse)
{
    Installation inst;
    const fs::path fremd = inst.tmp.write("home/.local/share/applications/Velto/Anderes.desktop",
                                          "[Desktop Entry]\nType=Application\nName=A\nExec=/usr/bin/true\n");
    const fs::path kopie = inst.tmp.path() / "UNINSTALL.DAT";
    fs::copy_file(inst.f / "UNINSTALL.DAT", kopie);
    const auto gelesen = LeseDeinstallDaten(kopie);
    ASSERT_TRUE(gelesen);

    const DeinstallErgebnis ergebnis = Deinstallieren(*gelesen, inst.orte);
    EXPECT_TRUE(ergebnis.installOrdnerEntfernt);
    EXPECT_TRUE(ergebnis.fehler.empty()) << ergebnis.fehler.front();
    EXPECT_FALSE(fs::exists(inst.f));
    EXPECT_FALSE(fs::exists(inst.daten.programmLink));
    EXPECT_FALSE(fs::exists(inst.daten.hilfeLink));
    EXPECT_FALSE(fs::exists(inst.daten.deinstallLink));
    EXPECT_FALSE(fs::exists(inst.daten.desktopLink));
    EXPECT_TRUE(fs::exists(fremd));
    EXPECT_FALSE(fs::exists(inst.orte.einstellungsOrdner));
    EXPECT_FALSE(fs::exists(inst.orte.datenOrdner));
    EXPECT_TRUE(fs::is_directory(inst.desktop));

    // Without the foreign link the empty start-menu folder goes too.
    Installation zweite;
    ASSERT_TRUE(Deinstallieren(zweite.daten, zweite.orte).installOrdnerEntfernt);
    EXPECT_FALSE(fs::exists(zweite.menue));
    EXPECT_TRUE(fs::exists(zweite.home / ".local/share/applications"));
}

TEST(Deinstallieren, ForeignLinesOfTheDataDeleteNothingOutsideTheInstallation)
{
    Installation inst;
    const fs::path wichtig = inst.tmp.write("home/Dokumente/brief.txt", "bleibt");
    const fs::path fremderLink = inst.tmp.write("home/Desktop/Fremd.desktop",
                                                "[Desktop Entry]\nType=Application\nName=F\nExec=/usr/bin/true\n");
    DeinstallDaten boese = inst.daten;
    boese.desktopLink = fremderLink;
    boese.autostartLink = wichtig;
    boese.autostartGewaehlt = true;
    // Line 1 names the home folder: it is no installation and may never be deleted.
    boese.ordner = inst.home;
    DeinstallErgebnis ergebnis = Deinstallieren(boese, inst.orte);
    EXPECT_FALSE(ergebnis.installOrdnerEntfernt);
    EXPECT_FALSE(ergebnis.fehler.empty());
    EXPECT_EQ(readBytes(wichtig), "bleibt");
    EXPECT_TRUE(fs::exists(fremderLink));
    EXPECT_TRUE(fs::exists(inst.f / "veltocam"));
    EXPECT_FALSE(LeseDeinstallString(inst.orte.registry).empty());
    EXPECT_TRUE(fs::exists(inst.orte.datenOrdner));

    // A folder that holds the program but whose own data names another folder stays too.
    boese.ordner = inst.f;
    DeinstallDaten anderes = inst.daten;
    anderes.ordner = inst.tmp.path() / "anderswo";
    ASSERT_FALSE(SchreibeDeinstallDaten(inst.f / "UNINSTALL.DAT", anderes));
    ergebnis = Deinstallieren(boese, inst.orte);
    EXPECT_FALSE(ergebnis.installOrdnerEntfernt);
    EXPECT_TRUE(fs::exists(inst.f / "veltocam"));
    EXPECT_EQ(readBytes(wichtig), "bleibt");
    EXPECT_TRUE(fs::exists(fremderLink));
}

TEST(Deinstallieren, AnInstallFolderThatCannotBeDeletedKeepsEntryAndUserFolders)
{
    Installation inst;
    const fs::path gesperrt = inst.tmp.write("home/VELTOCAM/HILFE/gesperrt.html", "x");
    if (::geteuid() == 0) {
        if (!setzeUnveraenderlich(gesperrt, true))
            GTEST_SKIP() << "the file system cannot make a file immutable";
    } else {
        fs::permissions(inst.f / "HILFE", fs::perms::owner_read | fs::perms::owner_exec);
    }
    const DeinstallErgebnis ergebnis = Deinstallieren(inst.daten, inst.orte);
    if (::geteuid() == 0)
        setzeUnveraenderlich(gesperrt, false);
    else
        fs::permissions(inst.f / "HILFE", fs::perms::owner_all);
    EXPECT_FALSE(ergebnis.installOrdnerEntfernt);
    EXPECT_FALSE(ergebnis.fehler.empty());
    EXPECT_FALSE(LeseDeinstallString(inst.orte.registry).empty());
    EXPECT_TRUE(fs::exists(inst.orte.einstellungsOrdner / "VELTOCAMUSER.INI"));
    EXPECT_TRUE(fs::exists(inst.orte.datenOrdner / "daten.txt"));
}

TEST(Deinstallieren, TheNestingLibraryIsRegisteredAndUnregisteredFromTheInstallFolder)
{
    Installation inst;
    const fs::path bibliothek = inst.f / "libplazor.so";
    fs::copy_file(VELTOCAM_TEST_PLAZOR, bibliothek);
    ASSERT_TRUE(KomponenteRegistrieren(bibliothek, true));
    const std::string registry = platform::component_registry::filePath();
    EXPECT_NE(readBytes(registry).find(bibliothek.string()), std::string::npos);

    ASSERT_TRUE(Deinstallieren(inst.daten, inst.orte).installOrdnerEntfernt);
    EXPECT_EQ(readBytes(registry).find(bibliothek.string()), std::string::npos);
    EXPECT_FALSE(KomponenteRegistrieren(inst.tmp.path() / "fehlt.so", true));
}

} // namespace
} // namespace veltocam::install
