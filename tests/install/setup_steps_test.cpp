#include "install/items/setup_steps.h"
#include "install/items/uninstall_data.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltocam::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Answers from a prepared list and records what was asked and refused. zurueck needs one entry for
// each expected question, because front() on an empty vector is undefined.
struct Antworten : SetupFragen {
    std::vector<bool> zurueck; // answers to "back to the folder choice?", in order
    std::vector<fs::path> gefragt, abgelehnt;
    bool OrdnerVorhandenZurueck(const fs::path& ordner) override
    {
        gefragt.push_back(ordner);
        const bool antwort = zurueck.front();
        zurueck.erase(zurueck.begin());
        return antwort;
    }
    void OrdnerNichtErlaubt(const fs::path& ordner) override { abgelehnt.push_back(ordner); }
};

TEST(SetupAblauf, PagesButtonsAndActionsOfAWholeInstallation)
{
    TempFolder tmp;
    const fs::path home = tmp.path();
    Antworten fragen;
    SetupAblauf a;
    EXPECT_EQ(a.Seite(), SetupSeite::Sprache);
    EXPECT_FALSE(a.WeiterAn());
    // A refused step returns Keine and leaves the page alone: the same call after the choice of a
    // language still starts from the language page.
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::Keine); // no language yet
    a.SpracheGewaehlt(2);
    EXPECT_TRUE(a.WeiterAn());
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::LizenzLaden);
    EXPECT_EQ(a.Seite(), SetupSeite::Lizenz);
    EXPECT_FALSE(a.WeiterAn());
    a.LizenzGewaehlt(true);
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::InstallTextLaden);
    // Back to the agreement asks for "Ja" again.
    a.Zurueck();
    EXPECT_EQ(a.Seite(), SetupSeite::Lizenz);
    EXPECT_FALSE(a.WeiterAn());
    EXPECT_FALSE(a.LizenzAngenommen());
    a.LizenzGewaehlt(true);
    // Goes from the agreement to the information page; the next call leaves that one for the
    // folder page.
    a.Weiter(fragen, {}, home);
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::OrdnerVorschlagen);
    EXPECT_EQ(a.Seite(), SetupSeite::Ordner);

    // The root and the home are refused; an existing folder asks, "Ja" stays, "Nein" goes on.
    a.Weiter(fragen, "/", home);
    a.Weiter(fragen, home, home);
    EXPECT_EQ(fragen.abgelehnt.size(), 2u);
    EXPECT_EQ(a.Seite(), SetupSeite::Ordner);
    // Writing a file creates its parent folders, so parent_path() is a folder that exists and has
    // content.
    const fs::path ordner = tmp.write("Programme/VELTOCAM/alt.txt", "x").parent_path();
    // The first question is answered with "back", so the page stays and Nummerieren() is still
    // true. The second goes on into the existing folder, which turns the numbering off.
    fragen.zurueck = {true, false};
    a.Weiter(fragen, ordner, home);
    EXPECT_EQ(a.Seite(), SetupSeite::Ordner);
    EXPECT_TRUE(a.Nummerieren());
    // The trailing slash must not survive: Ordner() equals the path without it, and its last part,
    // VELTOCAM, becomes the start-menu proposal.
    a.Weiter(fragen, ordner.string() + "/", home);
    EXPECT_EQ(a.Seite(), SetupSeite::Optionen);
    EXPECT_FALSE(a.Nummerieren());
    EXPECT_EQ(a.Ordner(), ordner);
    EXPECT_EQ(a.StartmenueVorschlag(), "VELTOCAM");

    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::StartmenueFuellen);
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::Zusammenfassen);
    EXPECT_EQ(a.WeiterBeschriftung(), WeiterText::Installieren);
    a.Zurueck();
    EXPECT_EQ(a.Seite(), SetupSeite::Startmenue);
    EXPECT_EQ(a.WeiterBeschriftung(), WeiterText::Weiter);
    a.Weiter(fragen, {}, home);
    // Weiter only asks for the installation. While it runs, forward, back, cancel and close are
    // all barred, and only InstallationBeendet lifts that.
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::Installieren);
    EXPECT_FALSE(a.WeiterAn());
    EXPECT_FALSE(a.ZurueckAn());
    EXPECT_FALSE(a.AbbrechenAn());
    EXPECT_FALSE(a.SchliessenErlaubt());
    a.InstallationBeendet(true);
    EXPECT_EQ(a.Seite(), SetupSeite::Abschluss);
    EXPECT_FALSE(a.ZurueckSichtbar());
    EXPECT_FALSE(a.AbbrechenSichtbar());
    a.Zurueck(); // nothing: no way back to before the installation
    EXPECT_EQ(a.Seite(), SetupSeite::Abschluss);
    a.Weiter(fragen, {}, home);
    EXPECT_EQ(a.Seite(), SetupSeite::Ende);
    EXPECT_EQ(a.WeiterBeschriftung(), WeiterText::Beenden);
    EXPECT_TRUE(a.SchliessenErlaubt());
    a.Zurueck();
    EXPECT_EQ(a.Seite(), SetupSeite::Abschluss);
    a.Weiter(fragen, {}, home);
    EXPECT_EQ(a.Weiter(fragen, {}, home), SetupAktion::Beenden);
    // Two questions for the two tries with the existing folder; the root and the home were refused
    // without one.
    EXPECT_EQ(fragen.gefragt.size(), 2u);
}

TEST(SetupAblauf, AFailedInstallationAllowsClosingAndStaysOnItsPage)
{
    TempFolder tmp;
    Antworten fragen;
    SetupAblauf a;
    a.SpracheGewaehlt(1);
    a.Weiter(fragen, {}, tmp.path());
    a.LizenzGewaehlt(true);
    // Five steps lead from the agreement over information, folder, options and start menu to the
    // summary. The folder "neu" does not exist, so no question comes up and the empty answer list
    // is never read.
    for (int i = 0; i < 5; ++i)
        a.Weiter(fragen, tmp.path() / "neu", tmp.path());
    ASSERT_EQ(a.Weiter(fragen, {}, tmp.path()), SetupAktion::Installieren);
    a.InstallationBeendet(false);
    EXPECT_EQ(a.Seite(), SetupSeite::Zusammenfassung);
    EXPECT_TRUE(a.SchliessenErlaubt());
    EXPECT_TRUE(a.Nummerieren());
}

TEST(SetupAblauf, FolderProposals)
{
    TempFolder tmp;
    // A folder that already holds the program is proposed as it is; otherwise VELTOCAM is
    // appended, and a trailing slash adds no empty part.
    tmp.write("alt/veltocam", "p");
    EXPECT_EQ(OrdnerVorschlag(tmp.path() / "alt"), tmp.path() / "alt");
    EXPECT_EQ(OrdnerVorschlag(tmp.path() / "Programme/"), tmp.path() / "Programme/VELTOCAM");
    EXPECT_EQ(StartmenueName("/home/u/Meine Programme/CAM/"), "CAM");

    const fs::path registry = tmp.path() / "registry.ini";
    EXPECT_TRUE(FruehererInstallOrdner(registry).empty());
    SchreibeDeinstallEintrag(registry, tmp.path() / "alt", 0);
    EXPECT_TRUE(FruehererInstallOrdner(registry).empty()); // its uninstaller is gone
    // The entry in the registry counts only while the uninstaller it leads to exists, so creating
    // this file is enough to bring the folder back.
    tmp.write("alt/tamouninstall", "u");
    EXPECT_EQ(FruehererInstallOrdner(registry), tmp.path() / "alt");
}

} // namespace
} // namespace veltocam::install
