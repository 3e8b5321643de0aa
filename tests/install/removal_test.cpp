/*
 * Runs the uninstaller's removal against throwaway installations and compares the disk with the
 * result it reports. A test builds an installation under a temporary home, may alter its data or
 * folders, calls Deinstallieren with the data and the user's places, and then checks both what is
 * gone and what had to stay. The install folder decides the rest: when it is refused or cannot be
 * deleted, the uninstall entry and the user folders must still be there. The table test adds a
 * tree beside the home and compares it before and after the call, so a stray deletion or write
 * shows up even if the result does not mention it.
 */
#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "install/items/removal.h"
#include "install/items/uninstall_data.h"
#include "install_test_helpers.h"
#include "platform/component_registry.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
// Stands for the test's home folder in the table below.
const std::string HomeMarke = "<home>";
using testing::TempFolder;
using testing::readBytes;
using testhilfe::Installation;
using testhilfe::setzeUnveraenderlich;

TEST(Deinstallieren, RemovesEverythingInstalledAndKeepsAStartMenuFolderInUse)
{
    Installation inst;
    // This entry was not made by the installation but lies in the same start-menu folder, so that
    // folder is not empty once the installation's own links are gone and must stay.
    const fs::path fremd = inst.tmp.write("home/.local/share/applications/Velto/Anderes.desktop",
                                          "[Desktop Entry]\nType=Application\nName=A\nExec=/usr/bin/true\n");
    // The data is read back from a copy outside the install folder, so this run covers the written
    // file as well as the removal; the other tests pass inst.daten directly.
    const fs::path kopie = inst.tmp.path() / "UNINSTALL.DAT";
    fs::copy_file(inst.f / "UNINSTALL.DAT", kopie);
    const auto gelesen = LeseDeinstallDaten(kopie);
    ASSERT_TRUE(gelesen);

    const DeinstallErgebnis ergebnis = Deinstallieren(*gelesen, inst.orte);
    EXPECT_TRUE(ergebnis.installOrdnerEntfernt);
    EXPECT_TRUE(ergebnis.fehler.empty()) << ergebnis.fehler.front().pfad;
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
    // Only the installation's own menu folder may go when it is empty; the shared folder above it
    // stays.
    EXPECT_TRUE(fs::exists(zweite.home / ".local/share/applications"));
}

// An installation below a home, and beside the home a tree of the user's other files that the
// uninstaller must never touch, whatever the uninstall data or the user folders look like.
struct Draussen {
    // Must stay the first member: aussen and brief are initialised from it, and members are
    // initialised in the order of their declaration.
    Installation inst;
    fs::path aussen = inst.tmp.path() / "aussen";
    fs::path brief = inst.home / "Dokumente/brief.txt";

    Draussen()
    {
        inst.tmp.write("aussen/wichtig.txt", "bleibt");
        inst.tmp.write("aussen/einstellungen/VELTOCAMUSER.INI", "[Fremd]\r\n");
        inst.tmp.write("aussen/daten/zeichnung.dxf", "0\nEOF\n");
        inst.tmp.write("aussen/unter/notiz.txt", "n");
        // a folder outside that looks like an installation of its own
        inst.tmp.write("aussen/VELTOCAM/veltocam", "programm");
        inst.tmp.write("aussen/VELTOCAM/HILFE/index.html", "hilfe");
        inst.tmp.write("aussen/Velto.desktop",
                       *ProgrammLinkText("Velto", "", inst.f / "veltocam")); // a link into the folder, kept outside
        inst.tmp.write("home/Dokumente/brief.txt", "lieber Kunde");
        // The outside settings hold an entry for this very installation. If the uninstaller
        // followed a linked settings folder it would find its own entry there, and removing it
        // would change the tree compared later.
        SchreibeDeinstallEintrag(aussen / "einstellungen/registry.ini", inst.f, 0);
    }
    // The outside installation's own data names `ordner`.
    void aussenNennt(const fs::path& ordner)
    {
        // A copy in which only the folder differs, so the outside folder carries complete
        // uninstall data naming itself and cannot be told apart by missing or mismatched data.
        DeinstallDaten d = inst.daten;
        d.ordner = ordner;
        ASSERT_FALSE(SchreibeDeinstallDaten(aussen / "VELTOCAM/UNINSTALL.DAT", d));
    }
    // A user folder replaced by a link to `ziel`, named with a trailing separator as the
    // program's folder functions return it.
    void benutzerOrdnerAlsLink(fs::path& eintrag, const fs::path& ziel)
    {
        // The real folder has to go first, since a symbolic link cannot be created over an
        // existing path.
        fs::remove_all(eintrag);
        fs::create_directory_symlink(ziel, eintrag);
        // eintrag refers to the path inside inst.orte, so the uninstaller receives this spelling.
        // With the separator at the end the system resolves the link to its target instead of
        // looking at the link itself.
        eintrag /= "";
    }
};

// Looks at the path without following a final link, so a dangling link still counts as present
// where fs::exists would say false. An error other than "not found" also counts as present, so an
// unreadable path cannot pass for a removed one.
bool vorhanden(const fs::path& pfad)
{
    std::error_code fehler;
    return fs::symlink_status(pfad, fehler).type() != fs::file_type::not_found;
}

TEST(Deinstallieren, NothingOutsideTheInstallationIsTouchedWhateverTheDataAndTheUserFoldersAre)
{
    struct Fall {
        const char* wie;
        // Changes the folders on disk, the data handed to the uninstaller, or both, before the
        // outside tree is recorded.
        std::function<void(Draussen&, DeinstallDaten&)> vorbereiten;
        bool entfernt;                       // the installation goes
        std::vector<std::string> verweigert; // ends of the refused items' names, in order
    };
    const Fall faelle[] = {
        {"settings folder is a link",
         [](Draussen& d, DeinstallDaten&) {
             d.benutzerOrdnerAlsLink(d.inst.orte.einstellungsOrdner, d.aussen / "einstellungen");
         },
         true, {}},
        {"data folder is a link",
         [](Draussen& d, DeinstallDaten&) { d.benutzerOrdnerAlsLink(d.inst.orte.datenOrdner, d.aussen / "daten"); },
         true, {}},
        {"folder /", [](Draussen&, DeinstallDaten& daten) { daten.ordner = "/"; }, false, {"/"}},
        {"the home folder", [](Draussen& d, DeinstallDaten& daten) { daten.ordner = d.inst.home / ""; }, false,
         {HomeMarke}},
        {"the install folder and ..", [](Draussen& d, DeinstallDaten& daten) { daten.ordner = d.inst.f / ".."; },
         false, {HomeMarke}},
        {"a link to the install folder",
         [](Draussen& d, DeinstallDaten& daten) {
             fs::create_directory_symlink(d.inst.f, d.inst.home / "verweis");
             daten.ordner = d.inst.home / "verweis/";
         },
         false, {"verweis"}},
        {"a real folder outside that looks like an installation",
         [](Draussen& d, DeinstallDaten& daten) {
             d.aussenNennt(d.aussen / "VELTOCAM");
             daten.ordner = d.aussen / "VELTOCAM";
         },
         false, {"aussen/VELTOCAM"}},
        {"a folder reached through a linked parent",
         [](Draussen& d, DeinstallDaten& daten) {
             fs::create_directory_symlink(d.aussen, d.inst.home / "eltern");
             d.aussenNennt(d.inst.home / "eltern/VELTOCAM");
             daten.ordner = d.inst.home / "eltern/VELTOCAM";
         },
         false, {"eltern/VELTOCAM"}},
        {".. that climbs out of a link onto a folder outside",
         [](Draussen& d, DeinstallDaten& daten) {
             // The system follows x to aussen/unter and then goes up to aussen, so this path opens
             // aussen/VELTOCAM. Shortened as text it reads home/VELTOCAM, the real installation.
             // The two readings disagree, and the folder is expected to be refused under the
             // shortened name.
             fs::create_directory_symlink(d.aussen / "unter", d.inst.home / "x");
             daten.ordner = d.inst.home / "x/../VELTOCAM"; // lexically the real installation
         },
         false, {"home/VELTOCAM"}},
        {"link lines naming files that are no links of the installation",
         [](Draussen& d, DeinstallDaten& daten) {
             daten.desktopLink = d.aussen / "wichtig.txt";
             // The target is an entry that does start this installation's program, but it is
             // reached through a link on the desktop. The link is refused and the outside file
             // stays.
             fs::create_symlink(d.aussen / "Velto.desktop", d.inst.desktop / "Verweis.desktop");
             daten.autostartLink = d.inst.desktop / "Verweis.desktop";
             daten.autostartGewaehlt = true;
             // The help link names the desktop folder itself. It is expected first among the
             // refusals, before the desktop and autostart lines, although it is set last here.
             daten.hilfeLink = d.inst.desktop / "";
         },
         true, {"home/Desktop", "wichtig.txt", "Verweis.desktop"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        // Built anew for each case, so links and deletions of one case cannot influence the next.
        Draussen d;
        // Cases alter this copy only; d.inst.daten keeps the true link paths for the checks below.
        DeinstallDaten daten = d.inst.daten;
        fall.vorbereiten(d, daten);
        // Taken after the preparation, because some cases write their own uninstall data into the
        // outside tree.
        const testhilfe::Baum vorher = testhilfe::BaumVon(d.aussen);
        const DeinstallErgebnis ergebnis = Deinstallieren(daten, d.inst.orte);

        EXPECT_EQ(testhilfe::BaumVon(d.aussen), vorher);
        EXPECT_EQ(readBytes(d.brief), "lieber Kunde");
        EXPECT_TRUE(fs::is_directory(d.inst.desktop));
        EXPECT_EQ(ergebnis.installOrdnerEntfernt, fall.entfernt);
        // The reported outcome is compared with the disk as well, so a result that claims a
        // removal without doing it fails.
        EXPECT_EQ(!fs::exists(d.inst.f), fall.entfernt);
        // every refused item is named
        ASSERT_GE(ergebnis.verweigert.size(), fall.verweigert.size());
        // Only the ends of the names are compared because the temporary folder differs from run to
        // run. The home folder has no fixed ending, so its marker is replaced by the full path:
        // for "install folder and .." the refused name must end with the home path, not with
        // "VELTOCAM/..".
        for (std::size_t i = 0; i < fall.verweigert.size(); ++i) {
            const std::string name = ergebnis.verweigert[i].pfad.string();
            const std::string ende = fall.verweigert[i] == HomeMarke ? d.inst.home.string() : fall.verweigert[i];
            EXPECT_TRUE(name.ends_with(ende)) << name;
        }
        if (fall.entfernt) {
            EXPECT_TRUE(ergebnis.fehler.empty()) << ergebnis.fehler.front().pfad;
            // After a removal the list must match exactly. A refused folder adds its links to the
            // list, which is why the check above allows more entries.
            EXPECT_EQ(ergebnis.verweigert.size(), fall.verweigert.size());
            EXPECT_FALSE(vorhanden(d.inst.orte.einstellungsOrdner / ""));
            // Without the trailing separator the link itself is examined. The check above, with
            // the separator, would miss a leftover link whose target is gone.
            EXPECT_FALSE(vorhanden(NormalerPfad(d.inst.orte.einstellungsOrdner)));
            EXPECT_FALSE(vorhanden(NormalerPfad(d.inst.orte.datenOrdner)));
            EXPECT_FALSE(vorhanden(d.inst.daten.programmLink));
        } else {
            // nothing listed went before the folder was refused: links, entry and user folders stay
            EXPECT_TRUE(fs::exists(d.inst.f / "veltocam"));
            // The four links are listed as refused too, with the reason that they stay together
            // with the install folder.
            for (const fs::path& link : {d.inst.daten.programmLink, d.inst.daten.hilfeLink, d.inst.daten.deinstallLink,
                                         d.inst.daten.desktopLink}) {
                EXPECT_TRUE(fs::exists(link)) << link;
                EXPECT_TRUE(std::any_of(ergebnis.verweigert.begin(), ergebnis.verweigert.end(),
                                        [&](const DeinstallMeldung& m) {
                                            return m.pfad == link && m.grund == DeinstallGrund::MitDemInstallOrdner;
                                        }))
                    << link;
            }
            EXPECT_FALSE(LeseDeinstallString(d.inst.orte.registry).empty());
            EXPECT_TRUE(fs::exists(d.inst.orte.einstellungsOrdner / "VELTOCAMUSER.INI"));
            EXPECT_TRUE(fs::exists(d.inst.orte.datenOrdner / "daten.txt"));
        }
    }
}

TEST(Deinstallieren, AnInstallFolderThatCannotBeDeletedKeepsEntryAndUserFolders)
{
    Installation inst;
    const fs::path gesperrt = inst.tmp.write("home/VELTOCAM/HILFE/gesperrt.html", "x");
    // Root is not held back by permission bits, so for root the file is made immutable instead.
    if (::geteuid() == 0) {
        if (!setzeUnveraenderlich(gesperrt, true))
            GTEST_SKIP() << "the file system cannot make a file immutable";
    } else {
        // Deleting a file needs write permission on its folder, not on the file. Read and execute
        // remain, so the folder can still be listed and entered.
        fs::permissions(inst.f / "HILFE", fs::perms::owner_read | fs::perms::owner_exec);
    }
    const DeinstallErgebnis ergebnis = Deinstallieren(inst.daten, inst.orte);
    // The lock is lifted before the checks so that the temporary folder can be cleaned up whatever
    // they find.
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
    // Shows that the registration was really written; otherwise the search after the removal would
    // succeed even if nothing had ever been registered.
    EXPECT_NE(readBytes(registry).find(bibliothek.string()), std::string::npos);

    ASSERT_TRUE(Deinstallieren(inst.daten, inst.orte).installOrdnerEntfernt);
    EXPECT_EQ(readBytes(registry).find(bibliothek.string()), std::string::npos);
    EXPECT_FALSE(KomponenteRegistrieren(inst.tmp.path() / "fehlt.so", true));
}

} // namespace
} // namespace veltocam::install
