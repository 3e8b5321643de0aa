/*
 * Tests the groove command from its parts up to a whole run: dividing the depth into infeeds,
 * deciding which lines run along the groove, and MenuItem5Click on a prepared level. That level
 * holds two selections, first the groove outline and then the profile whose extent in X gives the
 * depth. A refusal is observed through the recorded question and the selections and levels left
 * behind, while a successful run takes the profile away and adds levels after the current one.
 * Answers to the dialogs are queued, so they must be set before the click.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/extents.h"
#include "pocket_test_host.h"
#include "toolpath/groove.h"

namespace veltocam::toolpath::test {
namespace {

using drawing::TEntityListe;
namespace kontur_type = drawing::kontur_type;

TEST(Groove, InfeedCounts)
{
    struct Fall {
        double Zustellung;
        int Anzahl;
        double Tiefe;
    };
    // The count is the depth of 10 divided by the infeed, rounded up: 3 gives four passes of 2.5.
    // A slight excess is tolerated, as 4.9 gives two passes of 5 and not three. An infeed larger
    // than the depth ends as one pass of 10.
    for (const Fall& f : {Fall{3, 4, 2.5}, Fall{4.9, 2, 5}, Fall{10, 1, 10}, Fall{12, 1, 10}}) {
        TNutAuftrag j;
        j.ZustellungSchrupp = f.Zustellung;
        drawing::TEbeneData e;
        e.StartZ = 0;
        e.EndZ = -10;
        BerechneEbeneZustellungen(j, e);
        SCOPED_TRACE(f.Zustellung);
        EXPECT_EQ(e.Zustellungen[0], f.Anzahl);
        EXPECT_DOUBLE_EQ(e.ZustellTiefe[0], f.Tiefe);
        EXPECT_EQ(e.Zustellungen[1], 0); // no finishing infeed: untouched
    }
}

TEST(Groove, LinesAlongTheGroove)
{
    TNutAuftrag j;
    const auto l45 = Linie(0, 0, 10, 10);
    auto l452 = Linie(0, 0, 10, 0);
    l452->P2 = drawing::Punkt3D(10 * std::cos(45.2 * M_PI / 180), 10 * std::sin(45.2 * M_PI / 180), 0);
    j.TiefeInX = true;
    EXPECT_TRUE(IstNutLaengsGerade(j, *l45));
    EXPECT_FALSE(IstNutLaengsGerade(j, *l452));
    j.TiefeInX = false;
    EXPECT_FALSE(IstNutLaengsGerade(j, *l45));
    EXPECT_TRUE(IstNutLaengsGerade(j, *l452));
    const auto bogen = Bogen(0, 0, 5, 0, 90);
    EXPECT_FALSE(IstNutLaengsGerade(j, *bogen));
}

// A level 0 .. -10 with the 4 mm tool (roughing infeed 3), a 100 x 20 groove outline and a
// profile drawn to its right.
struct NutHost : TaschenHost {
    NutHost(TEntityListe Profil, bool MitBogen = false) : TaschenHost("T4")
    {
        auto& e = Level();
        e.EndZ = -10;
        e.ZustellTiefe = {3, 0, 0};
        e.Beschreibung = "Nut";
        TEntityListe nut;
        nut.push_back(Linie(0, 0, 100, 0));
        nut.push_back(Linie(100, 0, 100, 20));
        // The half circle has the same end points as the line it replaces, (100, 20) and (0, 20),
        // so the outline stays closed and only the kind of element differs.
        if (MitBogen)
            nut.push_back(Bogen(50, 20, 50, 0, 180));
        else
            nut.push_back(Linie(100, 20, 0, 20));
        nut.push_back(Linie(0, 20, 0, 0));
        nut.front()->Marke = -1;
        // The order matters: the groove becomes selection 0 and the profile selection 1, and the
        // tests address them by these indexes.
        NeueTasche(kontur_type::G41, knopf::G41B, std::move(nut));
        NeueTasche(kontur_type::G41, knopf::G41B, std::move(Profil));
        Umgebung.Einstellungen.SpinButtonAktEbene = 0;
    }
};

// A V open to the right, as high as the groove is wide, with its tip Tiefe to the left of the open
// ends. Profil(10) spans X 140 to 150 and so fits the level depth of 10.
TEntityListe Profil(double Tiefe)
{
    TEntityListe p;
    p.push_back(Linie(150, 20, 150 - Tiefe, 10));
    p.push_back(Linie(150 - Tiefe, 10, 150, 0));
    return p;
}

TEST(Groove, SelectionCountAndCurrentSelectionAreChecked)
{
    NutHost h(Profil(10));
    // Two selections exist, but with the groove as the current one the command still refuses.
    h.Level().AktSelektion = 0;
    MenuItem5Click(h.Umgebung, h.Fenster);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    // The escape is a single Latin-1 byte, so the search matches the message in that encoding and
    // not in UTF-8.
    EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("m\xFCssen 2 Selektionen vorhanden sein!\r\r"), std::string::npos);
    EXPECT_EQ(h.Level().Selektionen.size(), 2u);
    EXPECT_EQ(h.Ebenen.size(), 1u);
}

TEST(Groove, GrooveWithAnArcIsRefusedAndBecomesCurrent)
{
    NutHost h(Profil(10), true);
    MenuItem5Click(h.Umgebung, h.Fenster);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("darf nur Geraden enthalten!\r\rAktion wurde abgebrochen!"),
              std::string::npos);
    EXPECT_EQ(h.Level().AktSelektion, 0);
    EXPECT_EQ(h.Level().Selektionen.size(), 2u);
}

TEST(Groove, DepthCheckAndCancelLeaveTheLevel)
{
    {
        NutHost h(Profil(10.2));
        MenuItem5Click(h.Umgebung, h.Fenster);
        ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
        const std::string& t = h.Rueckfrage.Fragen[0].Text;
        EXPECT_NE(t.find("Ebenen Tiefe : 10\rTiefenkontur : 10.2"), std::string::npos) << t;
    }
    {
        // A difference of 0.05 passes the depth check, unlike the 0.2 above, so the first question
        // is already the one about freeing the ends.
        NutHost h(Profil(10.05));
        h.Rueckfrage.Antworten = {3}; // cancel the first question
        MenuItem5Click(h.Umgebung, h.Fenster);
        ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
        EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("frei gefr\xE4st werden?"), std::string::npos);
        EXPECT_EQ(h.Level().Selektionen.size(), 2u);
        EXPECT_EQ(h.Ebenen.size(), 1u);
    }
    {
        NutHost h(Profil(10));
        h.Level().Werkzeug[0] = "";
        MenuItem5Click(h.Umgebung, h.Fenster);
        ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
        EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("Schrupp oder Schlichtwerkzeug"), std::string::npos);
    }
}

TEST(Groove, VProfileInsertsNumberedLevelsAfterTheCurrentOne)
{
    NutHost h(Profil(10));
    // Ends not freed, end mill.
    h.Rueckfrage.Antworten = {modal_result::Zweiter, modal_result::Zweiter};
    MenuItem5Click(h.Umgebung, h.Fenster);
    // The streamed front() is evaluated only when the expectation fails, so it never runs on an
    // empty list.
    EXPECT_TRUE(h.Rueckfrage.Fehler.empty()) << h.Rueckfrage.Fehler.front();
    ASSERT_GE(h.Ebenen.size(), 2u);
    EXPECT_EQ(h.Level().Selektionen.size(), 1u); // the profile left the level
    EXPECT_EQ(h.Level().Beschreibung, "Nut");
    for (std::size_t k = 1; k < h.Ebenen.size(); ++k) {
        SCOPED_TRACE(k);
        // Numbering starts at 2 because the original level keeps its plain name: index 1 is Nut-2.
        EXPECT_EQ(h.Ebenen[k]->Beschreibung, "Nut-" + std::to_string(k + 1));
        EXPECT_DOUBLE_EQ(h.Ebenen[k]->StartZ, h.Ebenen[k - 1]->EndZ);
        EXPECT_LT(h.Ebenen[k]->EndZ, h.Ebenen[k]->StartZ);
        ASSERT_EQ(h.Ebenen[k]->Selektionen.size(), 1u);
    }
    // The long sides move inward symmetrically: every pass is narrower than the one before
    // and stays centred on the groove.
    Extended breiteVorher = 20;
    for (std::size_t k = 1; k < h.Ebenen.size(); ++k) {
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        drawing::EntityListeGrenzen(h.Ebenen[k]->Selektionen[0]->EntryListe.get(), minX, minY, maxX, maxY);
        EXPECT_LT(maxY - minY, breiteVorher);
        EXPECT_NEAR(static_cast<double>((minY + maxY) / 2), 10.0, 0.01);
        breiteVorher = maxY - minY;
    }
}

} // namespace
} // namespace veltocam::toolpath::test
