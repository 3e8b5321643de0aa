/*
 * Checks the drivers that rebuild entry lists, recheck selections and recompute pockets after a
 * change. A host with two levels, each holding one selection whose first entry list has been
 * dropped, lets a test see which levels a driver reached: the list is there again only where it
 * was rebuilt. A counting view records the redraws.
 */
#include <gtest/gtest.h>

#include "pocket_test_host.h"
#include "toolpath/rebuild_selections.h"

namespace veltocam::toolpath::test {
namespace {

namespace kontur_type = drawing::kontur_type;

class ZaehlAnsicht : public TestAnsicht {
public:
    int Neu = 0;
    void DrawDXFImage(int) override { ++Neu; }
};

// Level 0 keeps the default tool "T10" and level 1 gets "T6", so a changed tool name can pick out
// one level.
struct RebuildHost : TaschenHost {
    ZaehlAnsicht Zeichnen;
    RebuildHost()
    {
        Umgebung.Ansicht = &Zeichnen;
        // Has to come before the second NeueTasche, which indexes Ebenen[1].
        Ebenen.push_back(std::make_unique<drawing::TEbeneData>(Ebene("T6", "", "")));
        NeueTasche(kontur_type::G41, knopf::G41B, Quadrat(40, false), 0);
        NeueTasche(kontur_type::G41, knopf::G41B, Quadrat(30, false), 1);
        for (auto& e : Ebenen)
            e->Selektionen[0]->CNCListe[0].reset(); // marks "not rebuilt"
    }
    bool Gebaut(std::size_t Ebene) const { return Ebenen[Ebene]->Selektionen[0]->CNCListe[0] != nullptr; }
};

TEST(RebuildSelections, NoCurrentLevelChangesNothing)
{
    RebuildHost h;
    h.Umgebung.Einstellungen.SpinButtonAktEbene = -1;
    ErstelleSelektionEntryListCNCErneutAlleSelektionen(h.Umgebung, h.Fenster);
    PruefeSelectListDataAufFehlerErneutAlleSelektionen(h.Umgebung, h.Fenster);
    BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(h.Umgebung, h.Fenster);
    EXPECT_FALSE(h.Gebaut(0));
    EXPECT_FALSE(h.Gebaut(1));
    // With level index -1 none of the three drivers may even redraw.
    EXPECT_EQ(h.Zeichnen.Neu, 0);

    h.Umgebung.Einstellungen.SpinButtonAktEbene = 1;
    ErstelleSelektionEntryListCNCErneutAlleSelektionen(h.Umgebung, h.Fenster);
    EXPECT_FALSE(h.Gebaut(0));
    EXPECT_TRUE(h.Gebaut(1));
    EXPECT_EQ(h.Zeichnen.Neu, 1);
}

TEST(RebuildSelections, ButtonRebuildsOnlyLevelsWithEditedTools)
{
    {
        // The edited-tools list is still empty here, so the button call finds no level to rebuild.
        RebuildHost h;
        ErstelleSelektionEntryListCNCErneutAlleEbenenAlleSelektionen(h.Umgebung, h.Fenster, true);
        EXPECT_FALSE(h.Gebaut(0));
        EXPECT_FALSE(h.Gebaut(1));
        EXPECT_EQ(h.Zeichnen.Neu, 0);
    }
    {
        RebuildHost h;
        h.Fenster.GeaenderteWerkzeuge = {"T6"};
        ErstelleSelektionEntryListCNCErneutAlleEbenenAlleSelektionen(h.Umgebung, h.Fenster, true);
        EXPECT_FALSE(h.Gebaut(0));
        EXPECT_TRUE(h.Gebaut(1));
        // The rebuild uses up the list of edited tools; a second button call would otherwise
        // rebuild the same level again.
        EXPECT_TRUE(h.Fenster.GeaenderteWerkzeuge.empty());
        EXPECT_DOUBLE_EQ(h.Level(1).WerkzeugRadius[0], 3.0);
    }
    {
        RebuildHost h;
        h.Fenster.GeaenderteWerkzeuge = {"T6"};
        ErstelleSelektionEntryListCNCErneutAlleEbenenAlleSelektionen(h.Umgebung, h.Fenster, false);
        EXPECT_TRUE(h.Gebaut(0));
        EXPECT_TRUE(h.Gebaut(1));
        EXPECT_TRUE(h.Fenster.GeaenderteWerkzeuge.empty());
        // One redraw covers both levels, not one for each.
        EXPECT_EQ(h.Zeichnen.Neu, 1);
    }
}

TEST(RebuildSelections, PocketDriverRecomputesOnlyComputedPockets)
{
    RebuildHost h;
    h.Umgebung.Einstellungen.SpinButtonAktEbene = 0;
    auto& sel = *h.Level(0).Selektionen[0];
    // The constructor dropped CNCListe[0], so entry lists and tool bands are built again before
    // the pocket driver runs.
    h.Baue(sel, 0);
    // TascheBerechnet 0: the list stays untouched.
    sel.TaschenListe = std::make_unique<drawing::TEntityListe>();
    sel.TaschenListe->push_back(Linie(1, 1, 2, 2));
    const auto* vorher = sel.TaschenListe.get();
    BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(h.Umgebung, h.Fenster);
    EXPECT_EQ(sel.TaschenListe.get(), vorher);
    // The redraw comes even when no pocket was recomputed.
    EXPECT_EQ(h.Zeichnen.Neu, 1);
    // TascheBerechnet 1: cleared again.
    sel.TascheBerechnet = 1;
    BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(h.Umgebung, h.Fenster);
    ASSERT_TRUE(sel.TaschenListe);
    // The planted list held a single line, so more than four elements show that it was replaced by
    // a computed pocket.
    EXPECT_GT(sel.TaschenListe->size(), 4u);
    EXPECT_EQ(sel.TascheBerechnet, 1);
}

} // namespace
} // namespace veltocam::toolpath::test
