// A user who keeps the settings folder elsewhere and puts a symbolic link in its place: the
// installer and the uninstaller, driven through the wizards' documents, judge that folder by
// one rule. Neither writes an entry through the link, and each names every entry so left.

#include "install/items/installed_items.h"
#include "install/items/removal.h"
#include "install/items/setup_document.h"
#include "install/items/uninstall_data.h"
#include "install/items/uninstall_document.h"
#include "install_test_helpers.h"
#include "platform/component_registry.h"
#include "platform/ini_file.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::readBytes;

struct OrdnerFragen : SetupFragen {
    bool OrdnerVorhandenZurueck(const fs::path&) override { return false; }
    void OrdnerNichtErlaubt(const fs::path& ordner) override { ADD_FAILURE() << "refused: " << ordner; }
};

struct JaFragen : DeinstallFragen {
    bool Fortsetzen() override { return true; }
    void DatenUnlesbar() override { ADD_FAILURE() << "the uninstall data could not be read"; }
};

// A home with its own settings root and settings folder (holding some of the user's
// settings), an installation source with the nesting library, and beside the home the place
// where the user may keep the settings instead.
struct VerlinkteEinstellungen {
    TempFolder tmp{"linked"};
    fs::path home = tmp.path() / "home";
    fs::path exe = tmp.path() / "bin";
    fs::path f = home / "VELTOCAM";
    fs::path einstellungen = home / ".config/VELTOCAM";
    fs::path ziel = tmp.path() / "sync/veltocam";
    testhilfe::EinstellungsWurzel wurzel{home / ".config"};

    VerlinkteEinstellungen()
    {
        tmp.write("bin/Setup-Files/veltocam.EX_", "programm");
        tmp.write("bin/Setup-Files/tamouninstall.EX_", "deinstall");
        tmp.write("bin/Setup-Files/HILFE/index.html", "<html></html>");
        fs::copy_file(VELTOCAM_TEST_PLAZOR, exe / "Setup-Files/libplazor.so");
        fs::create_directories(home / "Desktop");
        fs::create_directories(home / ".local/share/applications");
        tmp.write("home/.config/VELTOCAM/VELTOCAMUSER.INI", "[Benutzer]\r\nName=Werkstatt\r\n");
        tmp.write("home/.config/VELTOCAM/registry.ini", "[Verlauf]\r\nDatei1=/x/teil.dxf\r\n");
    }

    // The install wizard's document from the language page to the installation.
    InstallErgebnis installieren()
    {
        SetupDokument dok(exe, home, RegistryDatei(), false);
        dok.LinkOrdnerSuchen = [this](bool) {
            return LinkOrdner{home / ".local/share/applications", home / "Desktop", home / ".config/autostart"};
        };
        OrdnerFragen fragen;
        dok.SpracheWaehlen(1);
        dok.Weiter(fragen);
        dok.LizenzWaehlen(true);
        dok.Weiter(fragen);
        dok.Weiter(fragen);
        dok.ordnerText = f.string();
        dok.Weiter(fragen);
        dok.Weiter(fragen);
        dok.Weiter(fragen);
        EXPECT_EQ(dok.Weiter(fragen), SetupAktion::Installieren);
        dok.Installieren(0);
        EXPECT_EQ(dok.Ablauf().Seite(), SetupSeite::Abschluss);
        return dok.Ergebnis();
    }

    // The uninstall wizard's document, working from a copy of the uninstall data, through
    // the removal.
    DeinstallErgebnis deinstallieren()
    {
        DeinstallOrte orte = testhilfe::OrteUnter(home);
        orte.komponenten = platform::component_registry::filePath();
        const fs::path kopie = tmp.path() / "privat";
        fs::create_directories(kopie);
        fs::copy_file(f / "UNINSTALL.DAT", kopie / "UNINSTALL.DAT");
        DeinstallDokument dok(kopie, orte);
        JaFragen fragen;
        dok.SpracheWaehlen(1);
        EXPECT_EQ(dok.Weiter(fragen), DeinstallAktion::Zusammenfassen);
        EXPECT_EQ(dok.Weiter(fragen), DeinstallAktion::Entfernen);
        dok.Entfernen();
        EXPECT_EQ(dok.Seite(), DeinstallSeite::Ende);
        return dok.Ergebnis();
    }

    // Whether a registration of a library in the install folder stands in `komponenten`.
    bool registriert(const fs::path& komponenten) const
    {
        return readBytes(komponenten).find((f / "libplazor.so").string()) != std::string::npos;
    }
};

TEST(VerlinkterEinstellungsOrdner, OnlyTheFolderThatHoldsTheEntryFileCounts)
{
    TempFolder tmp;
    tmp.write("echt/registry.ini", "");
    fs::create_directory_symlink(tmp.path() / "echt", tmp.path() / "verweis");
    fs::create_directory_symlink(tmp.path(), tmp.path() / "oben");
    EXPECT_EQ(VerlinkterEintragsOrdner(tmp.path() / "verweis/registry.ini"), tmp.path() / "verweis");
    EXPECT_EQ(VerlinkterEintragsOrdner(tmp.path() / "verweis/"), fs::path());
    // a dangling link counts as well: writing would create its target
    fs::create_directory_symlink(tmp.path() / "fehlt", tmp.path() / "lose");
    EXPECT_EQ(VerlinkterEintragsOrdner(tmp.path() / "lose/components.ini"), tmp.path() / "lose");
    // a real folder, also below a linked one, and a folder that does not exist yet
    EXPECT_EQ(VerlinkterEintragsOrdner(tmp.path() / "echt/registry.ini"), fs::path());
    EXPECT_EQ(VerlinkterEintragsOrdner(tmp.path() / "oben/echt/registry.ini"), fs::path());
    EXPECT_EQ(VerlinkterEintragsOrdner(tmp.path() / "neu/registry.ini"), fs::path());
    EXPECT_EQ(VerlinkterEintragsOrdner(fs::path()), fs::path());
}

TEST(VerlinkterEinstellungsOrdner, TheInstallerEntersNothingThroughItAndTheUninstallerHasNothingLeft)
{
    VerlinkteEinstellungen u;
    testhilfe::EinstellungsOrdnerVerlinken(u.einstellungen, u.ziel);
    const testhilfe::Baum vorher = testhilfe::BaumVon(u.ziel);

    const InstallErgebnis installiert = u.installieren();
    EXPECT_TRUE(installiert.fehler.empty()) << installiert.fehler.front().pfad;
    // the link's target is as it was: no uninstall entry, no registration
    EXPECT_EQ(testhilfe::BaumVon(u.ziel), vorher);
    EXPECT_TRUE(LeseDeinstallString(u.ziel / "registry.ini").empty());
    EXPECT_FALSE(u.registriert(u.ziel / "components.ini"));
    // and the installer says so, naming the file, the entry and the link
    const fs::path& link = u.einstellungen;
    EXPECT_EQ(installiert.nichtEingetragen,
              (std::vector<VerlinkterEintrag>{
                  {VerlinkterEintrag::Art::Registrierung, link / "components.ini", u.f / "libplazor.so", link},
                  {VerlinkterEintrag::Art::Deinstallation, link / "registry.ini", u.f / "tamouninstall", link}}));
    // the rest of the installation is there
    EXPECT_TRUE(fs::is_regular_file(u.f / "veltocam"));
    EXPECT_TRUE(fs::is_regular_file(u.f / "UNINSTALL.DAT"));

    const DeinstallErgebnis weg = u.deinstallieren();
    EXPECT_TRUE(weg.Vollstaendig());
    EXPECT_TRUE(weg.inVerlinktemOrdner.empty()) << weg.inVerlinktemOrdner.front().datei;
    EXPECT_FALSE(fs::exists(u.f));
    EXPECT_FALSE(fs::is_symlink(u.einstellungen));
    EXPECT_EQ(testhilfe::BaumVon(u.ziel), vorher);
    // only the link went: the result names where the user's settings stay
    EXPECT_EQ(weg.verlinkteOrdner,
              (std::vector<VerlinkterBenutzerOrdner>{{u.einstellungen, fs::canonical(u.ziel)}}));
}

TEST(VerlinkterEinstellungsOrdner, EntriesWrittenBeforeTheFolderWasLinkedAreNamedWhereTheyReallyLie)
{
    VerlinkteEinstellungen u;
    const InstallErgebnis installiert = u.installieren();
    EXPECT_TRUE(installiert.fehler.empty()) << installiert.fehler.front().pfad;
    EXPECT_TRUE(installiert.nichtEingetragen.empty()) << installiert.nichtEingetragen.front().datei;
    // the user moves the settings folder away and links it afterwards
    testhilfe::EinstellungsOrdnerVerlinken(u.einstellungen, u.ziel);
    const testhilfe::Baum vorher = testhilfe::BaumVon(u.ziel);
    ASSERT_FALSE(LeseDeinstallString(u.ziel / "registry.ini").empty());
    ASSERT_TRUE(u.registriert(u.ziel / "components.ini"));

    const DeinstallErgebnis weg = u.deinstallieren();
    EXPECT_TRUE(weg.installOrdnerEntfernt);
    EXPECT_FALSE(weg.Vollstaendig());
    EXPECT_TRUE(weg.fehler.empty()) << weg.fehler.front().pfad;
    EXPECT_TRUE(weg.verweigert.empty()) << weg.verweigert.front().pfad;
    // nothing written through the link; both entries named at the target, where they stay
    EXPECT_EQ(testhilfe::BaumVon(u.ziel), vorher);
    const fs::path echt = fs::canonical(u.ziel);
    EXPECT_EQ(weg.inVerlinktemOrdner,
              (std::vector<VerlinkterEintrag>{{VerlinkterEintrag::Art::Registrierung, echt / "components.ini",
                                               u.f / "libplazor.so", u.einstellungen},
                                              {VerlinkterEintrag::Art::Deinstallation, echt / "registry.ini",
                                               u.f / "tamouninstall", u.einstellungen}}));
    EXPECT_FALSE(fs::exists(u.f));
    EXPECT_FALSE(fs::is_symlink(u.einstellungen));
}

} // namespace
} // namespace veltocam::install
