/*
 * Tests the single parts that an installation is made of, each without running the installer. The
 * uninstall data and the registry entry are written, read back and compared, down to their bytes
 * where the format matters. The folder functions rename programs, write the language, judge a
 * chosen folder and delete a tree. The link functions choose file names, quote paths and decide
 * whether a link points into the install folder, which is what makes it deletable. Functions that
 * return an error code give false on success, hence the many ASSERT_FALSE.
 */
#include "install/items/desktop_links.h"
#include "install/items/installed_items.h"
#include "install/items/uninstall_data.h"
#include "platform/ini_file.h"
#include "install_test_helpers.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;
using testhilfe::starteProgramm;

// Tells a missing validator from an invalid link. A false result does not skip the check: the last
// test then fails with a message that names the package.
bool hatValidator()
{
    for (const char* ordner : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        if (::access((std::string(ordner) + "desktop-file-validate").c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

TEST(DeinstallDaten, SixCrLfLinesWithPrefixesInWindows1252)
{
    DeinstallDaten daten;
    daten.ordner = "/home/u/VELTOCAM";
    daten.programmLink = "/home/u/.local/share/applications/Velto/Velto.desktop";
    daten.hilfeLink = "/home/u/.local/share/applications/Velto/Velto Hilfe.desktop";
    daten.deinstallLink = "/home/u/.local/share/applications/Velto/Deinstallation Velto.desktop";
    // Not chosen is written as two blanks after the colon, unlike a chosen link with an empty
    // path, which has one. The reader turns the line back into desktopGewaehlt = false and an
    // empty path.
    daten.desktopGewaehlt = false;
    daten.autostartLink = "/home/u/.config/autostart/Velto - 1.desktop";
    const auto text = DeinstallDatenText(daten);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Ordner: /home/u/VELTOCAM/\r\n"
                     "Verkn\xFC: /home/u/.local/share/applications/Velto/Velto.desktop\r\n"
                     "Verkn\xFC: /home/u/.local/share/applications/Velto/Velto Hilfe.desktop\r\n"
                     "Verkn\xFC: /home/u/.local/share/applications/Velto/Deinstallation Velto.desktop\r\n"
                     "Verkn\xFC:  \r\n"
                     "Verkn\xFC: /home/u/.config/autostart/Velto - 1.desktop\r\n");

    const DeinstallDaten gelesen = DeinstallDatenLesen(*text);
    // The reader keeps the closing slash that the writer added. As paths, "/home/u/VELTOCAM" and
    // "/home/u/VELTOCAM/" are not equal, so the expected value needs the slash too.
    EXPECT_EQ(gelesen.ordner, fs::path("/home/u/VELTOCAM/"));
    EXPECT_EQ(gelesen.hilfeLink, daten.hilfeLink);
    EXPECT_TRUE(gelesen.desktopLink.empty());
    EXPECT_FALSE(gelesen.desktopGewaehlt);
    EXPECT_EQ(gelesen.autostartLink, daten.autostartLink);
    // Writing what was read gives the same bytes: the slash is not added twice, and the line of
    // the link that was not chosen keeps its two blanks.
    EXPECT_EQ(DeinstallDatenText(gelesen), text);
}

TEST(DeinstallDaten, ReaderTakesAnyLineEndAndMissingLinesAndCodePage)
{
    // LF and CR endings, a Windows-1252 "ä" in a path, only three lines.
    const DeinstallDaten daten = DeinstallDatenLesen("Ordner: /opt/Ger\xE4te/\nVerkn\xFC: /a/b.desktop\rVerkn\xFC: x");
    // Lines are assigned by position. The LF ends the folder, the lone CR ends the program link
    // and the end of the text ends the help link; the three links without a line stay empty. The
    // byte \xE4 arrives as "ä" in UTF-8.
    EXPECT_EQ(daten.ordner, fs::path("/opt/Ger\u00e4te/"));
    EXPECT_EQ(daten.programmLink, fs::path("/a/b.desktop"));
    EXPECT_EQ(daten.hilfeLink, fs::path("x"));
    EXPECT_TRUE(daten.deinstallLink.empty());
    EXPECT_TRUE(daten.desktopLink.empty());
    EXPECT_TRUE(daten.autostartLink.empty());
    EXPECT_TRUE(DeinstallDatenLesen("").ordner.empty());
}

TEST(DeinstallDaten, FileRoundTripAndPathsOutsideTheCodePageRefused)
{
    TempFolder tmp;
    DeinstallDaten daten;
    daten.ordner = tmp.path() / "Gr\u00fcn Ordner";
    daten.programmLink = tmp.path() / "Velto.desktop";
    const fs::path datei = tmp.path() / "UNINSTALL.DAT";
    ASSERT_FALSE(SchreibeDeinstallDaten(datei, daten));
    const auto gelesen = LeseDeinstallDaten(datei);
    ASSERT_TRUE(gelesen);
    // Compared in normal form because the folder comes back with a closing slash that the original
    // does not have.
    EXPECT_EQ(NormalerPfad(gelesen->ordner), NormalerPfad(daten.ordner));
    EXPECT_EQ(gelesen->programmLink, daten.programmLink);
    EXPECT_NE(readBytes(datei).find("Gr\xFCn"), std::string::npos);

    daten.ordner = tmp.path() / "\u0416";  // Cyrillic: not in Windows-1252
    // A character without a Windows-1252 byte is an error, not a "?": a replaced character would
    // make the uninstaller look for a folder that does not exist.
    EXPECT_EQ(SchreibeDeinstallDaten(datei, daten), std::make_error_code(std::errc::illegal_byte_sequence));
    EXPECT_TRUE(LeseDeinstallDaten(datei)); // the old file stays
    EXPECT_FALSE(LeseDeinstallDaten(tmp.path() / "missing.DAT"));
}

TEST(DeinstallEintrag, WrittenOverwrittenAndRemovedKeepingOtherSections)
{
    TempFolder tmp;
    const fs::path registry = tmp.write("cfg/registry.ini", "[HKEY_CURRENT_USER\\Software\\X]\r\nA=1\r\n");
    SchreibeDeinstallEintrag(registry, "/home/u/Erste", 0);
    // The second call must replace the first folder and not double the slash before the program
    // name. The time is 400 days in seconds; only the length of the date, 10 characters, is
    // checked, so the time zone does not matter.
    SchreibeDeinstallEintrag(registry, "/home/u/VELTOCAM/", 86400 * 400);
    EXPECT_EQ(LeseDeinstallString(registry), fs::path("/home/u/VELTOCAM/tamouninstall"));
    const platform::IniDatei ini(registry);
    const std::string abschnitt = DeinstallEintragAbschnitt();
    EXPECT_EQ(abschnitt, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velto");
    EXPECT_EQ(ini.ReadString(abschnitt, "DisplayName", ""), "Velto");
    EXPECT_EQ(ini.ReadString(abschnitt, "InstallDate", "").size(), 10u);
    // The foreign section and one uninstall section: the second write has not added another.
    EXPECT_EQ(ini.ReadSections().size(), 2u);

    LoescheDeinstallEintrag(registry);
    EXPECT_TRUE(LeseDeinstallString(registry).empty());
    EXPECT_EQ(ini.ReadString("HKEY_CURRENT_USER\\Software\\X", "A", ""), "1");
    // A missing registry file is not created by the removal.
    LoescheDeinstallEintrag(tmp.path() / "none.ini");
    EXPECT_FALSE(fs::exists(tmp.path() / "none.ini"));
}

TEST(InstallOrdner, ProgramsRenamedKeepingExecuteBitsAndLanguageWritten)
{
    TempFolder tmp;
    const fs::path f = tmp.path();
    tmp.write("veltocam.EX_", "neu");
    tmp.write("tamouninstall.EX_", "un");
    tmp.write("veltocam", "alt"); // from an earlier installation
    ::chmod((f / "veltocam.EX_").c_str(), 0755);
    ::chmod((f / "tamouninstall.EX_").c_str(), 0750);
    // The new program must replace the one already there. The two modes, 0755 and 0750, differ on
    // purpose: setting one fixed mode for both programs would fail below.
    ASSERT_FALSE(ProgrammeUmbenennen(f));
    EXPECT_EQ(readBytes(f / "veltocam"), "neu");
    EXPECT_FALSE(fs::exists(f / "veltocam.EX_"));
    EXPECT_EQ(fs::status(f / "veltocam").permissions() & fs::perms::all, static_cast<fs::perms>(0755));
    EXPECT_EQ(fs::status(f / "tamouninstall").permissions() & fs::perms::all, static_cast<fs::perms>(0750));
    // A second call finds no .EX_ files and must report an error, although the renamed programs
    // are in place.
    EXPECT_TRUE(ProgrammeUmbenennen(f)); // nothing shipped any more

    SchreibeSprache(f, 2);
    EXPECT_EQ(platform::IniDatei(f / "VELTOCAM.INI").ReadInteger("Sprache", "SpracheID", 0), 2);
    // An existing settings file in another spelling is updated, its other values kept.
    TempFolder zweiter;
    zweiter.write("veltocam.ini", "[Optionen]\r\nX=5\r\n[Sprache]\r\nSpracheID=2\r\n");
    SchreibeSprache(zweiter.path(), 1);
    // File names are case-sensitive here, so writing to the usual spelling would leave two
    // settings files side by side. The existing one is used, and only its 2 becomes 1.
    EXPECT_FALSE(fs::exists(zweiter.path() / "VELTOCAM.INI"));
    EXPECT_EQ(readBytes(zweiter.path() / "veltocam.ini"), "[Optionen]\r\nX=5\r\n[Sprache]\r\nSpracheID=1\r\n");
}

TEST(InstallOrdner, RootHomeAndSystemFoldersRefused)
{
    const fs::path home = "/home/anna";
    // The text is normalised before it is judged: "/home/anna/x/.." is the home folder and
    // "/opt/../etc/x" lies below /etc. /opt and /home are refused only as folders themselves,
    // while below /usr and /etc everything listed here is refused, /usr/local included.
    const struct {
        const char* ordner;
        OrdnerPruefung erwartet;
    } faelle[] = {
        {"/home/anna/VELTOCAM", OrdnerPruefung::Erlaubt},
        {"/home/anna/Programme/VELTOCAM/", OrdnerPruefung::Erlaubt},
        {"/opt/VELTOCAM", OrdnerPruefung::Erlaubt},
        {"/", OrdnerPruefung::Wurzel},
        {"/home/anna/x/..", OrdnerPruefung::HomeOrdner},
        {"/home/anna/", OrdnerPruefung::HomeOrdner},
        {"/home", OrdnerPruefung::SystemOrdner},
        {"/usr", OrdnerPruefung::SystemOrdner},
        {"/usr/local/VELTOCAM", OrdnerPruefung::SystemOrdner},
        {"/etc/VELTOCAM", OrdnerPruefung::SystemOrdner},
        {"/opt", OrdnerPruefung::SystemOrdner},
        {"/opt/../etc/x", OrdnerPruefung::SystemOrdner},
        {"VELTOCAM", OrdnerPruefung::NichtAbsolut},
        {"", OrdnerPruefung::NichtAbsolut},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(PruefeInstallOrdner(fall.ordner, home), fall.erwartet) << fall.ordner;
}

TEST(InstallOrdner, DeletedOnlyWhenItIsTheInstallationAndNeverThroughLinks)
{
    TempFolder tmp;
    const fs::path f = tmp.path() / "VELTOCAM";
    const fs::path draussen = tmp.write("draussen/wichtig.txt", "bleibt");
    tmp.write("VELTOCAM/veltocam", "x");
    tmp.write("VELTOCAM/HILFE/index.html", "h");
    DeinstallDaten daten;
    daten.ordner = f;
    ASSERT_FALSE(SchreibeDeinstallDaten(f / "UNINSTALL.DAT", daten));
    EXPECT_TRUE(IstInstallation(f, f / "UNINSTALL.DAT"));
    // The way through HILFE and back is the same folder, so spelling does not decide.
    EXPECT_TRUE(IstInstallation(tmp.path() / "VELTOCAM/HILFE/..", f / "UNINSTALL.DAT"));
    // Data naming another folder, a folder without the program, and a link to the folder.
    daten.ordner = tmp.path();
    ASSERT_FALSE(SchreibeDeinstallDaten(tmp.path() / "andere.DAT", daten));
    // Both conditions are needed. Here the program is present but the data names the parent
    // folder; in the next line the data fits but the folder has no veltocam.
    EXPECT_FALSE(IstInstallation(f, tmp.path() / "andere.DAT"));
    EXPECT_FALSE(IstInstallation(tmp.path(), tmp.path() / "andere.DAT"));
    fs::create_directory_symlink(f, tmp.path() / "verweis");
    EXPECT_FALSE(IstInstallation(tmp.path() / "verweis", f / "UNINSTALL.DAT"));
    // Even when called without IstInstallation, the deletion refuses a link as its starting point,
    // so the folder behind it stays.
    EXPECT_EQ(LoescheOrdnerBaum(tmp.path() / "verweis"), std::make_error_code(std::errc::not_a_directory));

    // One link to a folder and one to a file inside the tree. Deleting must remove the links
    // themselves; following the first would empty "draussen".
    fs::create_directory_symlink(draussen.parent_path(), f / "HILFE" / "link");
    fs::create_symlink(draussen, f / "datei-link");
    ASSERT_FALSE(LoescheOrdnerBaum(f));
    EXPECT_FALSE(fs::exists(f));
    EXPECT_EQ(readBytes(draussen), "bleibt");
    // A folder that is already gone counts as success, so a repeated removal does not end in an
    // error.
    EXPECT_FALSE(LoescheOrdnerBaum(f)); // already gone
}

TEST(DesktopLinks, NumberedNamesWhenAskedAndDanglingLinksCount)
{
    TempFolder tmp;
    EXPECT_EQ(LinkDatei(tmp.path(), "Velto", true), tmp.path() / "Velto.desktop");
    tmp.write("Velto.desktop", "x");
    // A link without a target looks absent to a check that follows links. The name is taken all
    // the same, so the next free number is 2, not 1.
    fs::create_symlink(tmp.path() / "nirgends", tmp.path() / "Velto - 1.desktop");
    EXPECT_EQ(LinkDatei(tmp.path(), "Velto", true), tmp.path() / "Velto - 2.desktop");
    EXPECT_EQ(LinkDatei(tmp.path(), "Velto", false), tmp.path() / "Velto.desktop");
    EXPECT_EQ(LinkTexteFuer(2).hilfeName, "Velto Help");
    // This spelling is also the file name of the link in recorded data and in the other tests, so
    // a change here has to be made there as well.
    EXPECT_EQ(LinkTexteFuer(2).deinstallName, "Unistall Velto");
    EXPECT_EQ(LinkTexteFuer(1).deinstallName, "Deinstallation Velto");
}

TEST(DesktopLinks, ExecQuotesEveryPathAndReadsBackToTheSameProgram)
{
    // Two layers are applied in order. For a\b the Exec rules give a\\b, and the escaping of the
    // file's strings then doubles each backslash to a\\\\b. A single "%" would start a field code
    // such as %f, so it is written twice. Blanks, ";" and "~" need nothing more than the quotes.
    const struct {
        const char* programm;
        const char* exec;
    } faelle[] = {
        {"/home/u/VELTOCAM/veltocam", R"("/home/u/VELTOCAM/veltocam")"},
        {"/home/u/Mein Ordner/veltocam", R"("/home/u/Mein Ordner/veltocam")"},
        // Exec rules: \" \` \$ \\ inside quotes, "%" as "%%"; then every backslash doubled.
        {"/h/a\"b/veltocam", R"("/h/a\\"b/veltocam")"},
        {"/h/$HOME`x`/veltocam", R"("/h/\\$HOME\\`x\\`/veltocam")"},
        {"/h/a\\b/veltocam", R"("/h/a\\\\b/veltocam")"},
        {"/h/100%f/veltocam", R"("/h/100%%f/veltocam")"},
        {"/h/a;rm -rf ~/veltocam", R"("/h/a;rm -rf ~/veltocam")"},
    };
    TempFolder tmp;
    for (const auto& fall : faelle) {
        const auto exec = ExecWert(fall.programm);
        ASSERT_TRUE(exec) << fall.programm;
        EXPECT_EQ(*exec, fall.exec);
        const auto text = ProgrammLinkText("Velto", "Verkn\u00fcpfung zu Velto", fall.programm);
        ASSERT_TRUE(text);
        const fs::path link = tmp.path() / "Velto.desktop";
        ASSERT_FALSE(SchreibeLink(link, *text));
        // LinkZiel has to undo both layers in reverse order. An error there would make the
        // uninstaller take its own links for foreign ones and leave them behind.
        EXPECT_EQ(LinkZiel(link), fs::path(fall.programm)) << fall.programm;
        EXPECT_TRUE(IstLinkIn(link, fs::path(fall.programm).parent_path()));
    }
    // A relative path is refused, and so is a line break, which would end the Exec line and let
    // the rest of the path be read as a new line of the link file.
    EXPECT_FALSE(ExecWert("veltocam"));
    EXPECT_FALSE(ExecWert("/h/a\nb/veltocam"));
}

TEST(DesktopLinks, WrittenLinksValidateAndOnlyLinksIntoTheFolderAreDeletable)
{
    TempFolder tmp;
    const fs::path f = tmp.path() / "Mein $Ordner";
    const LinkTexte texte = LinkTexteFuer(1);
    const fs::path programm = tmp.path() / "Velto.desktop";
    const fs::path hilfe = tmp.path() / "Velto Hilfe.desktop";
    ASSERT_FALSE(SchreibeLink(programm, *ProgrammLinkText(texte.programmName, texte.programmBeschreibung, f / "veltocam")));
    ASSERT_FALSE(SchreibeLink(hilfe, *HilfeLinkText(texte.hilfeName, texte.hilfeBeschreibung, f / "HILFE/index.html")));
    // A help link holds a file URL, not an Exec line, so other rules apply: the blank becomes %20
    // and "$" becomes %24. LinkZiel decodes them again below.
    EXPECT_NE(readBytes(hilfe).find("URL=file://" + tmp.path().string() + "/Mein%20%24Ordner/HILFE/index.html\n"),
              std::string::npos);
    EXPECT_EQ(LinkZiel(hilfe), f / "HILFE/index.html");
    EXPECT_EQ(fs::status(programm).permissions() & fs::perms::all, static_cast<fs::perms>(0755));
    if (hatValidator()) {
        EXPECT_EQ(starteProgramm({"desktop-file-validate", programm.string()}), 0);
        EXPECT_EQ(starteProgramm({"desktop-file-validate", hilfe.string()}), 0);
    } else {
        ADD_FAILURE() << "desktop-file-validate (desktop-file-utils) is not installed";
    }

    EXPECT_TRUE(IstLinkIn(programm, f));
    EXPECT_TRUE(IstLinkIn(hilfe, f));
    // "Mein" is the beginning of the name "Mein $Ordner". The comparison must go by whole folder
    // names; comparing text would accept the link for the wrong folder.
    EXPECT_FALSE(IstLinkIn(programm, tmp.path() / "Mein"));
    EXPECT_FALSE(IstLinkIn(programm, f / "HILFE"));
    // A link file that is a symbolic link, a file of another kind and a missing one.
    fs::create_symlink(programm, tmp.path() / "Verweis.desktop");
    EXPECT_FALSE(IstLinkIn(tmp.path() / "Verweis.desktop", f));
    // The Exec line does point into the folder, so the refusal must come from the kind of file and
    // not from its target.
    const fs::path fremd = tmp.write("brief.txt", "[Desktop Entry]\nExec=\"" + f.string() + "/veltocam\"\n");
    EXPECT_FALSE(IstLinkIn(fremd, f));
    EXPECT_FALSE(IstLinkIn(tmp.path() / "fehlt.desktop", f));
    // The command is only read, never started. It is a proper link file, but its program lies in
    // /usr/bin, so the uninstaller may not delete it.
    const fs::path anderswo = tmp.write("Fremd.desktop", "[Desktop Entry]\nType=Application\nName=X\nExec=/usr/bin/rm -rf /\n");
    EXPECT_FALSE(IstLinkIn(anderswo, f));
}

} // namespace
} // namespace veltocam::install
