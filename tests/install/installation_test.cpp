/*
 * Runs whole installations in a temporary home and takes them away again with the uninstaller.
 * Umgebung lays out the shipped files and fills an InstallWahl; Installieren turns it into files,
 * links, uninstall data and registry entries, and Deinstallieren works from the recorded data,
 * either read back from UNINSTALL.DAT or taken from the result. The tests compare what was
 * recorded with what lies on disk, and check that other people's files and links survive. Failing
 * steps are expected as entries in the result's error list, in the order of the steps.
 */
#include "install/items/desktop_links.h"
#include "install/items/installation.h"
#include "install/items/installed_items.h"
#include "install/items/removal.h"
#include "install/items/uninstall_data.h"
#include "platform/component_registry.h"
#include "platform/ini_file.h"
#include "install_test_helpers.h"
#include "test_folders.h"

#include <gtest/gtest.h>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;

// Returns 0 for a valid link file. A validator that cannot be started gives -1, so a missing tool
// fails the test instead of passing unnoticed.
int validiere(const fs::path& datei)
{
    return testhilfe::starteProgramm({"desktop-file-validate", datei.string()});
}

// A user's home and a setup medium side by side in one temporary folder. The tmp member must stay
// first, because the initialisers of home and quelle use it. Each case that changes wahl takes a
// new Umgebung, so that no earlier installation or setting leaks into it.
struct Umgebung {
    TempFolder tmp{"setup"};
    fs::path home = tmp.path() / "home";
    fs::path quelle = tmp.path() / "bin/Setup-Files";
    InstallWahl wahl;
    DeinstallOrte orte;

    Umgebung()
    {
        tmp.write("bin/Setup-Files/veltocam.EX_", "programm");
        tmp.write("bin/Setup-Files/tamouninstall.EX_", "deinstall");
        tmp.write("bin/Setup-Files/HILFE/index.html", "<html></html>");
        tmp.write("bin/Setup-Files/LIESMICH.RTF", "{\\rtf1 x}");
        fs::permissions(quelle / "veltocam.EX_", static_cast<fs::perms>(0755));
        fs::permissions(quelle / "tamouninstall.EX_", static_cast<fs::perms>(0755));
        fs::copy_file(VELTOCAM_TEST_PLAZOR, quelle / "libplazor.so");
        fs::create_directories(home / "Desktop");
        fs::create_directories(home / ".local/share/applications");
        wahl.quelle = quelle;
        wahl.ordner = home / "VELTOCAM";
        wahl.startmenue = home / ".local/share/applications";
        wahl.menueName = "Velto";
        wahl.desktop = home / "Desktop";
        wahl.desktopLink = true;
        // The link is asked for but its folder is missing: the installer makes no link, reports no
        // error and records an empty line for it.
        wahl.autostart = home / ".config/autostart"; // does not exist
        wahl.autostartLink = true;
        wahl.registry = home / ".config/VELTOCAM/registry.ini";
        orte = testhilfe::OrteUnter(home);
    }
};

TEST(Installieren, EnglishInstallationRecordedAndRemovedByTheUninstaller)
{
    Umgebung u;
    // Takes the plain name, so the new desktop link has to become "Velto - 1.desktop". Its Exec
    // points outside the install folder, which is why the uninstaller must leave it alone.
    const fs::path alterLink = u.tmp.write("home/Desktop/Velto.desktop", "[Desktop Entry]\nType=Application\nName=V\nExec=/x\n");
    u.wahl.sprache = 2;
    const InstallErgebnis ergebnis = Installieren(u.wahl);
    ASSERT_TRUE(ergebnis.fehler.empty()) << ergebnis.fehler.front().pfad;

    const fs::path f = u.home / "VELTOCAM";
    EXPECT_EQ(readBytes(f / "veltocam"), "programm");
    // The shipped file was executable under its .EX_ name; the bit has to survive copying and
    // renaming, or the uninstaller could not be started.
    EXPECT_EQ(fs::status(f / "tamouninstall").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_FALSE(fs::exists(f / "veltocam.EX_"));
    EXPECT_EQ(readBytes(f / "HILFE/index.html"), "<html></html>");
    EXPECT_EQ(platform::IniDatei(f / "VELTOCAM.INI").ReadInteger("Sprache", "SpracheID", 0), 2);

    const fs::path menue = u.home / ".local/share/applications/Velto";
    const std::string s = menue.string();
    // The order of the lines is the format: folder with a closing slash, then program, help,
    // uninstall, desktop and autostart link. The last line ends after one blank, because the
    // autostart link was chosen but not made; a link that was not chosen has two blanks. \xFC is
    // "ü" in Windows-1252.
    EXPECT_EQ(readBytes(f / "UNINSTALL.DAT"), "Ordner: " + f.string() + "/\r\n"
                                              "Verkn\xFC: " + s + "/Velto.desktop\r\n"
                                              "Verkn\xFC: " + s + "/Velto Help.desktop\r\n"
                                              "Verkn\xFC: " + s + "/Unistall Velto.desktop\r\n"
                                              "Verkn\xFC: " + (u.home / "Desktop/Velto - 1.desktop").string() + "\r\n"
                                              "Verkn\xFC: \r\n");
    for (const char* link : {"Velto.desktop", "Velto Help.desktop", "Unistall Velto.desktop"}) {
        EXPECT_EQ(validiere(menue / link), 0) << link;
        EXPECT_TRUE(IstLinkIn(menue / link, f)) << link;
    }
    EXPECT_EQ(LinkZiel(u.home / "Desktop/Velto - 1.desktop"), f / "veltocam");
    EXPECT_EQ(LeseDeinstallString(u.wahl.registry), f / "tamouninstall");
    const std::string komponenten = platform::component_registry::filePath();
    // The component registry is found without u.wahl, so the test searches it for this
    // installation's path and judges nothing else in it.
    EXPECT_NE(readBytes(komponenten).find(f.string() + "/libplazor.so"), std::string::npos);

    // The German uninstaller removes the English links, since the data holds their names.
    const DeinstallErgebnis weg = Deinstallieren(*LeseDeinstallDaten(f / "UNINSTALL.DAT"), u.orte);
    EXPECT_TRUE(weg.installOrdnerEntfernt);
    EXPECT_TRUE(weg.fehler.empty()) << weg.fehler.front().pfad;
    EXPECT_FALSE(fs::exists(f));
    EXPECT_FALSE(fs::exists(menue));
    EXPECT_FALSE(fs::exists(u.home / "Desktop/Velto - 1.desktop"));
    // The older link of the same name stays, since only the recorded, numbered one belongs to the
    // installation.
    EXPECT_TRUE(fs::exists(alterLink));
    EXPECT_TRUE(LeseDeinstallString(u.wahl.registry).empty());
    EXPECT_FALSE(fs::exists(u.orte.einstellungsOrdner));
    EXPECT_EQ(readBytes(komponenten).find(f.string()), std::string::npos);
}

TEST(Installieren, AFolderChosenThroughALinkIsJudgedRecordedAndRemovedWhereItReallyLies)
{
    Umgebung u;
    // a link into the system's folders does not make them a place for an installation
    fs::create_directory_symlink("/usr", u.home / "system");
    EXPECT_EQ(PruefeInstallOrdner(u.home / "system/share/VELTOCAM", u.home), OrdnerPruefung::SystemOrdner);
    // Following the link first gives /usr/.., which is the root. Shortening the text alone would
    // give the home folder, and so the wrong answer.
    EXPECT_EQ(PruefeInstallOrdner(u.home / "system/..", u.home), OrdnerPruefung::Wurzel);

    // a link to a folder of the home's own: the installation lives in the real folder
    fs::create_directories(u.home / "platte");
    fs::create_directory_symlink(u.home / "platte", u.home / "Programme");
    u.wahl.ordner = u.home / "Programme/VELTOCAM";
    ASSERT_EQ(PruefeInstallOrdner(u.wahl.ordner, u.home), OrdnerPruefung::Erlaubt);
    const InstallErgebnis ergebnis = Installieren(u.wahl);
    const fs::path echt = u.home / "platte/VELTOCAM";
    // From here on the resolved path counts: data, links and removal all name platte/VELTOCAM, so
    // the installation can still be removed if the link "Programme" is changed later.
    EXPECT_EQ(ergebnis.daten.ordner, echt);
    EXPECT_TRUE(readBytes(echt / "UNINSTALL.DAT").starts_with("Ordner: " + echt.string() + "/\r\n"));
    EXPECT_EQ(LinkZiel(ergebnis.daten.programmLink), echt / "veltocam");

    const DeinstallErgebnis weg = Deinstallieren(*LeseDeinstallDaten(echt / "UNINSTALL.DAT"), u.orte);
    EXPECT_TRUE(weg.installOrdnerEntfernt);
    EXPECT_TRUE(weg.verweigert.empty()) << weg.verweigert.front().pfad;
    EXPECT_FALSE(fs::exists(echt));
    // Removal ends at the install folder; the user's link and the folder it leads to are not part
    // of the installation.
    EXPECT_TRUE(fs::is_symlink(u.home / "Programme"));
    EXPECT_TRUE(fs::is_directory(u.home / "platte"));
}

TEST(Installieren, ReinstallOverAConfirmedFolderKeepsPlainLinkNamesAndUnchosenLinksAreBlank)
{
    Umgebung u;
    u.wahl.autostartLink = false;
    ASSERT_TRUE(Installieren(u.wahl).fehler.empty());
    // Installing again over the same folder after the user's "Ja": the links are replaced.
    u.wahl.nummerieren = false;
    const InstallErgebnis zweite = Installieren(u.wahl);
    ASSERT_TRUE(zweite.fehler.empty()) << zweite.fehler.front().pfad;
    // Without numbering the link from the first run is overwritten. With it, the same call would
    // have found Velto.desktop taken and made a second link.
    EXPECT_EQ(zweite.daten.desktopLink, u.home / "Desktop/Velto.desktop");
    EXPECT_FALSE(fs::exists(u.home / "Desktop/Velto - 1.desktop"));
    EXPECT_EQ(platform::IniDatei(u.home / "VELTOCAM/VELTOCAM.INI").ReadInteger("Sprache", "SpracheID", 0), 1);
    const std::string dat = readBytes(u.home / "VELTOCAM/UNINSTALL.DAT");
    EXPECT_NE(dat.find("Deinstallation Velto.desktop\r\n"), std::string::npos);
    // The last 11 bytes are the whole autostart line: six for the word, the colon, two blanks and
    // CR LF. The second blank marks a link that was not chosen.
    EXPECT_EQ(dat.substr(dat.size() - 11), "Verkn\xFC:  \r\n");
    EXPECT_TRUE(Deinstallieren(zweite.daten, u.orte).installOrdnerEntfernt);
}

TEST(Installieren, LinksInAnExistingInstallFolderAreReplacedNotWrittenThrough)
{
    Umgebung u;
    const fs::path fremd = u.tmp.write("fremd/wichtig.html", "bleibt");
    fs::create_directories(u.home / "VELTOCAM");
    // HILFE and LIESMICH.RTF exist in the target as links to a foreign folder and file. A copy
    // that followed them would put index.html into "fremd" and overwrite wichtig.html.
    fs::create_directory_symlink(fremd.parent_path(), u.home / "VELTOCAM/HILFE");
    fs::create_symlink(fremd, u.home / "VELTOCAM/LIESMICH.RTF");
    ASSERT_FALSE(KopiereOrdner(u.quelle, u.home / "VELTOCAM"));
    EXPECT_EQ(readBytes(fremd), "bleibt");
    EXPECT_FALSE(fs::exists(fremd.parent_path() / "index.html"));
    EXPECT_FALSE(fs::is_symlink(u.home / "VELTOCAM/HILFE"));
    EXPECT_EQ(readBytes(u.home / "VELTOCAM/HILFE/index.html"), "<html></html>");
    EXPECT_EQ(readBytes(u.home / "VELTOCAM/LIESMICH.RTF"), "{\\rtf1 x}");
}

TEST(Installieren, FailuresAreReportedWithTheirStep)
{
    Umgebung u;
    u.wahl.quelle = u.tmp.path() / "fehlt";
    InstallErgebnis ergebnis = Installieren(u.wahl);
    // One entry only: a failed copy ends the installation, so no later step runs or reports, and
    // the install folder is not even made.
    ASSERT_EQ(ergebnis.fehler.size(), 1u);
    EXPECT_EQ(ergebnis.fehler[0].schritt, InstallSchritt::Kopieren);
    EXPECT_EQ(ergebnis.fehler[0].grund, InstallGrund::System);
    EXPECT_FALSE(ergebnis.fehler[0].system.empty());
    EXPECT_FALSE(fs::exists(u.home / "VELTOCAM"));

    // A start-menu name that would leave the start-menu folder makes no links: each is named.
    Umgebung m;
    m.wahl.menueName = "../../ausserhalb";
    m.wahl.desktopLink = false;
    ergebnis = Installieren(m.wahl);
    // The error names the path as it was put together, not shortened. Resolved, it is
    // .local/ausserhalb below the home, two levels above the start-menu folder, and that place is
    // checked further down.
    const fs::path menue = m.wahl.startmenue / "../../ausserhalb";
    EXPECT_EQ(ergebnis.fehler, (std::vector<InstallFehler>{
                                   {InstallSchritt::ProgrammLink, menue, InstallGrund::KeinOrdnerName, {}},
                                   {InstallSchritt::HilfeLink, menue, InstallGrund::KeinOrdnerName, {}},
                                   {InstallSchritt::DeinstallLink, menue, InstallGrund::KeinOrdnerName, {}}}));
    EXPECT_TRUE(ergebnis.links.empty());
    EXPECT_FALSE(fs::exists(m.home / ".local/ausserhalb"));
    EXPECT_TRUE(GueltigerMenueName(""));
    EXPECT_TRUE(GueltigerMenueName("Velto CAM"));
    EXPECT_FALSE(GueltigerMenueName(".."));

    // A folder name outside Windows-1252 cannot be recorded in the uninstall data.
    Umgebung v;
    v.wahl.ordner = v.home / "\u0416";
    ergebnis = Installieren(v.wahl);
    // Copying and links succeed. The uninstall data fails, and the registry entry is reported too
    // and not written, so the registry names no uninstaller that would lack its data.
    ASSERT_EQ(ergebnis.fehler.size(), 2u);
    EXPECT_EQ(ergebnis.fehler[0].schritt, InstallSchritt::DeinstallDaten);
    EXPECT_EQ(ergebnis.fehler[1].schritt, InstallSchritt::Eintrag);
    EXPECT_TRUE(LeseDeinstallString(v.wahl.registry).empty());
    // The wizard refuses such a folder before installing.
    EXPECT_EQ(PruefeInstallOrdner(v.wahl.ordner, v.home), OrdnerPruefung::Zeichen);
}

} // namespace
} // namespace veltocam::install
