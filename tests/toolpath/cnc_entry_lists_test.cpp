/*
 * Checks how ErstelleSelektionEntryListCNC turns a selection into up to three tool paths,
 * CNCListe[0] for roughing, [1] for finishing and [2] for deburring. The plane from Ebene names
 * the tools and infeeds, while TestUmgebung supplies the tool table, the settings and a recorder
 * for messages. Several tests call the build again on the same selection, since a rebuild must
 * also free slots that no longer apply. The lead-in values and the copy without lead moves are
 * tested directly as well.
 */
#include <gtest/gtest.h>

#include "drawing/element_geometry.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "tool_path_host.h"

namespace veltocam::toolpath::test {
namespace {

using namespace drawing;

std::unique_ptr<TSelectListData> Selektion(KonturType Kontur, TEntityListe Elemente)
{
    // The button follows the contour type, so that the two agree unless a test changes one of
    // them.
    const int k = Kontur == kontur_type::G41 ? knopf::G41B : Kontur == kontur_type::G42 ? knopf::G42B : knopf::G40;
    return NeueSelektion(Kontur, k, std::move(Elemente));
}

TEntityListe GeradeStrecke()
{
    // The line runs along y = 0 in the direction of +X, so an offset to the left shows directly as
    // a positive Y.
    TEntityListe l;
    l.push_back(Linie(0, 0, 100, 0));
    return l;
}

// Y of the first contour element (the first without lead flags) of a list.
Extended KonturY(const EntryListCNC& L)
{
    for (const auto& e : L)
        if ((e->Flags & (entity_flags::Einstieg | entity_flags::Ausstieg)) == 0)
            return e->P1.Y;
    // Far from the offsets the tests expect, so a list of nothing but lead moves fails the
    // comparison.
    return -999;
}

TEST(CncEntryLists, InfeedCountsDecideWhichListsAreBuilt)
{
    TestUmgebung h;
    auto sel = Selektion(kontur_type::G41, GeradeStrecke());
    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "T6", "T4", 0, 0), *sel);
    EXPECT_FALSE(sel->CNCListe[0]);
    EXPECT_FALSE(sel->CNCListe[1]);
    ASSERT_TRUE(sel->CNCListe[2]) << "deburring needs no infeed";

    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "T6", "", 2, 1), *sel);
    ASSERT_TRUE(sel->CNCListe[0]);
    ASSERT_TRUE(sel->CNCListe[1]);
    EXPECT_FALSE(sel->CNCListe[2]) << "a rebuild frees the lists of tools no longer used";
    // Roughing with the 10 mm tool: lead line starts at (-0.5, 7); finishing with 6 mm at
    // (-0.3, 3 + 1.2 + 0.6 ... ) i.e. R + X = 3 + 1.2.
    EXPECT_NEAR(static_cast<double>((*sel->CNCListe[0])[0]->P1.Y), 7, 1e-9);
    // X is 20 percent of the tool diameter: 10 mm gives 2 and a start at 5 + 2 = 7, 6 mm gives 1.2
    // and a start at 3 + 1.2 = 4.2.
    EXPECT_NEAR(static_cast<double>((*sel->CNCListe[1])[0]->P1.Y), 4.2, 1e-9);

    auto inaktiv = Ebene("T10", "T6", "T4");
    // All three tools are named, yet only the active one gets a path. The roughing list of the
    // build before must go as well.
    inaktiv.WerkzeugAktiv = {0, 1, 0};
    ErstelleSelektionEntryListCNC(h.Umgebung, inaktiv, *sel);
    EXPECT_FALSE(sel->CNCListe[0]);
    EXPECT_TRUE(sel->CNCListe[1]);
    EXPECT_FALSE(sel->CNCListe[2]);
}

TEST(CncEntryLists, OffsetSideFollowsTheSignAndTheCommandType)
{
    struct Fall {
        KonturType Kontur;
        double Aufmass;
        double Y;
    };
    // A positive offset lies left of the line under G40 and G41 and right of it under G42; a
    // negative one swaps the side. An offset of 0.00005 counts as none, while 0.0002 is applied in
    // full.
    const Fall faelle[] = {
        {kontur_type::G40, 1, 1},   {kontur_type::G40, -1, -1}, {kontur_type::G41, 1, 1},
        {kontur_type::G41, -1, -1}, {kontur_type::G42, 1, -1},  {kontur_type::G42, -1, 1},
        {kontur_type::G40, 0.00005, 0}, {kontur_type::G40, 0.0002, 0.0002},
    };
    for (const auto& f : faelle) {
        TestUmgebung h;
        auto sel = Selektion(f.Kontur, GeradeStrecke());
        sel->Aufmass[0] = f.Aufmass;
        ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "", ""), *sel);
        ASSERT_TRUE(sel->CNCListe[0]);
        EXPECT_NEAR(static_cast<double>(KonturY(*sel->CNCListe[0])), f.Y, 1e-9)
            << "type " << int(f.Kontur) << " offset " << f.Aufmass;
    }
}

TEST(CncEntryLists, OffsetContourTakesTheCompensationOfTheSelection)
{
    TestUmgebung h;
    auto sel = Selektion(kontur_type::G42, Quadrat(20, true));
    sel->Knopf = knopf::G42B;
    sel->EntryListe->front()->Marke = -3;
    sel->Aufmass[0] = 1;
    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "", ""), *sel);
    ASSERT_TRUE(sel->CNCListe[0]);
    const auto& l = *sel->CNCListe[0];
    EXPECT_EQ(sel->Geschlossen, 1);
    int kontur = 0;
    bool ersteKontur = true;
    for (const auto& e : l) {
        if (e->Flags & (entity_flags::Einstieg | entity_flags::Ausstieg))
            continue;
        ++kontur;
        EXPECT_EQ(e->Typ, cnc_entity_type::LinieG42);
        if (ersteKontur) {
            EXPECT_EQ(e->Marke, -3) << "the first offset element takes over the chain mark";
        }
        ersteKontur = false;
    }
    // Only a lower bound, as the offset may add elements at the corners. It also ensures that the
    // loop above has checked something.
    EXPECT_GE(kontur, 4);
}

TEST(CncEntryLists, ToolValuesPerSlot)
{
    const TKonturEinstellungen s;
    TSelectListData sel;
    sel.Eintauchen = 3;
    sel.Helix = 40;
    sel.Art = 4;
    sel.Befehlstyp = kontur_type::G40;
    auto ebene = Ebene("T10", "T10", "T10", 1, 1, 0, -5);
    // Roughing: helix 40 % of 10 mm plus 0.2 widens X; Y vanishes.
    auto w = BerechneEinschwenkWerte(s, ebene, sel, 0, 10);
    EXPECT_NEAR(static_cast<double>(w.X), 4.2, 1e-12);
    EXPECT_EQ(w.Y, 0);
    EXPECT_TRUE(w.Schraeg && w.SchraegG40 && w.Absteigend);
    // Finishing after a roughing pass: no helix for X and Y.
    w = BerechneEinschwenkWerte(s, ebene, sel, 1, 10);
    // Without the helix X is 20 percent and Y 5 percent of the 10 mm diameter, the defaults of the
    // settings.
    EXPECT_NEAR(static_cast<double>(w.X), 2.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(w.Y), 0.5, 1e-12);
    // Without a roughing pass the finishing tool plunges with the helix.
    ebene.Zustellungen[0] = 0;
    w = BerechneEinschwenkWerte(s, ebene, sel, 1, 10);
    EXPECT_NEAR(static_cast<double>(w.X), 4.2, 1e-12);
    // Deburring never uses the helix.
    w = BerechneEinschwenkWerte(s, ebene, sel, 2, 10);
    EXPECT_NEAR(static_cast<double>(w.X), 2.0, 1e-12);
    // EndZ decides whether the path descends: the first call, with the plane as built, reported it
    // as descending, and with 2 it no longer does.
    ebene.EndZ = 2;
    EXPECT_FALSE(BerechneEinschwenkWerte(s, ebene, sel, 2, 10).Absteigend);
}

TEST(CncEntryLists, StairStepsLeaveTheSelectionsElementsAlone)
{
    TestUmgebung h;
    h.Umgebung.Einstellungen.CheckBoxStufen = true;
    TEntityListe schraeg;
    // One slanted line and no lead moves under G40, so a path with more than one element can only
    // come from the steps.
    schraeg.push_back(Linie(0, 0, 10, 3));
    auto sel = Selektion(kontur_type::G40, std::move(schraeg));
    const auto ebene = Ebene("T10", "T6", "T4");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    // The steps must be made on a copy. If they replaced the element in the selection, switching
    // the box off could not bring the straight line back.
    ASSERT_EQ(sel->EntryListe->size(), 1u) << "the selection keeps its own element";
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(sel->CNCListe[k]);
        EXPECT_GT(sel->CNCListe[k]->size(), 1u) << "tool " << k << " cuts the stepped contour";
    }
    // Switching the box off brings the straight line back into every path.
    h.Umgebung.Einstellungen.CheckBoxStufen = false;
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(sel->CNCListe[k]->size(), 1u);
    // No steps while the free-contour panel is open.
    h.Umgebung.Einstellungen.CheckBoxStufen = true;
    h.Umgebung.Einstellungen.PanelSelectFreieKontur = true;
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    EXPECT_EQ(sel->CNCListe[0]->size(), 1u);
}

TEST(CncEntryLists, MissingToolBuildsWithRadiusZeroAndWarns)
{
    TestUmgebung h;
    auto sel = Selektion(kontur_type::G41, GeradeStrecke());
    sel->Anfahren[0] = einschwenk::Gerade;
    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("X99", "", ""), *sel);
    ASSERT_TRUE(sel->CNCListe[0]);
    // Lead-in, contour line and lead-out. With diameter 0 both the radius and the percentage X
    // vanish, so the lead-in starts at Y = 0, on the contour itself.
    ASSERT_EQ(sel->CNCListe[0]->size(), 3u);
    EXPECT_EQ((*sel->CNCListe[0])[0]->P1.Y, 0);
    EXPECT_EQ(h.Rueckfrage.Warnungen.size(), 1u);
    EXPECT_TRUE(h.Rueckfrage.Fehler.empty());
}

TEST(CncEntryLists, LeadInMethodFiveLeavesTheSlotEmpty)
{
    TestUmgebung h;
    auto sel = Selektion(kontur_type::G41, GeradeStrecke());
    // The tools are named and nothing else excludes them, so the empty slots 0 and 2 come from the
    // lead-in method alone. Slot 1 between them is still built.
    sel->Anfahren = {einschwenk::AusNCProgramm, einschwenk::GeradeBogen, einschwenk::AusNCProgramm};
    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "T10", "T10"), *sel);
    EXPECT_FALSE(sel->CNCListe[0]);
    EXPECT_TRUE(sel->CNCListe[1]);
    EXPECT_FALSE(sel->CNCListe[2]);
}

TEST(CncEntryLists, FailureIsReportedAndKeepsTheListsAlreadyBuilt)
{
    TestUmgebung h;
    // Makes the tool table throw when T6 is looked up. The slots are built in order, so roughing
    // is done by then and deburring is not started.
    h.Werkzeuge.Wirft = "T6";
    auto sel = Selektion(kontur_type::G41, GeradeStrecke());
    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "T6", "T4"), *sel);
    EXPECT_TRUE(sel->CNCListe[0]);
    EXPECT_FALSE(sel->CNCListe[1]);
    EXPECT_FALSE(sel->CNCListe[2]) << "the build of the selection ends";
    ASSERT_EQ(h.Rueckfrage.Fehler.size(), 1u);
    // Title and text are joined by a bar, and the text of the exception follows on a line of its
    // own. \xFC is a single-byte ü.
    EXPECT_EQ(h.Rueckfrage.Fehler[0], "Konturbahnberechnung f\xFCr CNC Ausgabe|Unerwarteter Fehler beim Berechnen "
                                      "der CNC Konturbahn!\r\nTabelle nicht lesbar");
}

TEST(CncEntryLists, CopyWithoutLeadMovesKeepsOnlyTheContour)
{
    TestUmgebung h;
    auto sel = Selektion(kontur_type::G41, GeradeStrecke());
    ErstelleSelektionEntryListCNC(h.Umgebung, Ebene("T10", "", ""), *sel);
    const auto kopie = KopiereDxfEntryListWzCNCnurSelect(sel->CNCListe[0].get());
    ASSERT_EQ(kopie->size(), 1u);
    EXPECT_EQ((*kopie)[0]->P2.X, 100);
    // No list gives an empty list and not a null pointer, so callers can use the result without a
    // test.
    EXPECT_TRUE(KopiereDxfEntryListWzCNCnurSelect(nullptr)->empty());
}

} // namespace
} // namespace veltocam::toolpath::test
