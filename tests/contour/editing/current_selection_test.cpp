/*
 * Drives the job's handling of its current selection through the toolbar, spin button and menu
 * handlers: stepping, moving, deleting, sorting, and applying new settings to the chosen chain.
 * Each test builds a fresh TestAuftrag, hangs short chains on level 0 with Haenge and then calls
 * the handlers directly. Results are read from the level's list, the label, the button states and
 * two recorders: the window's beep count for refused steps and the question list for refused
 * settings. Both counts add up within a test, so later expectations depend on the calls before
 * them.
 */
#include <gtest/gtest.h>

#include "job_host.h"

using namespace veltocam;
using namespace veltocam::contour;
using namespace veltocam::contour::test;
using namespace veltocam::toolpath;
using drawing::TEntityListe;

namespace {

// An open chain of one line starting at (X, Y).
TEntityListe StueckAb(double X, double Y)
{
    // The line is one unit long, so the chain ends at (X + 1, Y); the sorting test measures its
    // distances from such an end.
    TEntityListe l;
    l.push_back(toolpath::test::Linie(X, Y, X + 1, Y));
    // A negative Marke stands on the first element of a chain, which here is the only one.
    l.front()->Marke = -1;
    return l;
}

} // namespace

TEST(AktuelleSelektion, LabelNormalisiertDenIndex)
{
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    for (int k = 0; k < 3; ++k)
        Haenge(e, drawing::kontur_type::G40, 1, StueckAb(k * 10, 0));
    // -2 outlasts exactly one label update: the first call shows 0/3 with delete disabled, and the
    // same call repeated picks the first selection and shows 1/3.
    e.AktSelektion = -2;
    t.Auftrag.SetzeLabelAktSelektion();
    EXPECT_EQ(t.Auftrag.LabelAktSelektion, "Selektion  0/3");
    EXPECT_FALSE(t.Auftrag.SelektionKnoepfe[ss_knopf::Loesche]);
    t.Auftrag.SetzeLabelAktSelektion();
    EXPECT_EQ(t.Auftrag.LabelAktSelektion, "Selektion  1/3");
    EXPECT_TRUE(t.Auftrag.SelektionKnoepfe[ss_knopf::Spaeter]);
    EXPECT_FALSE(t.Auftrag.SelektionKnoepfe[ss_knopf::Frueher]);
    EXPECT_TRUE(t.Auftrag.SelektionKnoepfe[ss_knopf::GeBoe]); // has a line

    // Moving does not wrap, so a move at either end of the list is refused with a tone. Stepping
    // with the spin button does wrap: up from index 0 gives 2.
    t.Auftrag.ToolButtonSS1Click(); // "Früher" on the first beeps
    EXPECT_EQ(t.Fenster.Toene, 1);
    t.Auftrag.SpinButtonAktSelektionUpClick(); // previous from the first: the last
    EXPECT_EQ(e.AktSelektion, 2);
    t.Auftrag.ToolButtonSS2Click(); // "Später" on the last beeps
    EXPECT_EQ(t.Fenster.Toene, 2);
    // The pointer follows the selection itself: it moves from place 2 to place 1 and AktSelektion
    // goes with it, so the same chain stays current.
    drawing::TSelectListData* letzte = e.Selektionen[2].get();
    t.Auftrag.ToolButtonSS1Click();
    EXPECT_EQ(e.Selektionen[1].get(), letzte);
    EXPECT_EQ(e.AktSelektion, 1);

    // Deleting the last of three makes the new last current; deleting the only one leaves none.
    e.AktSelektion = 2;
    t.Auftrag.ToolButtonSS3Click(true);
    EXPECT_EQ(e.AktSelektion, 1);
    EXPECT_EQ(t.Auftrag.LabelAktSelektion, "Selektion  2/2");
    t.Auftrag.ToolButtonSS3Click(true);
    t.Auftrag.ToolButtonSS3Click(true);
    EXPECT_EQ(e.AktSelektion, -1);
    EXPECT_FALSE(t.Auftrag.SelektionKnoepfe[ss_knopf::Loesche]);
    // On an empty list delete only beeps; this is the third tone after the two refused moves.
    t.Auftrag.ToolButtonSS3Click(true);
    EXPECT_EQ(t.Fenster.Toene, 3);
}

TEST(AktuelleSelektion, SchrittOhneAktuelleSelektion)
{
    // -2 (none, and the label must not pick the first) is still "none" for the spin button:
    // next goes to the first selection, previous to the last.
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    // Each selection gets a button of its own, G40 + 0 to G40 + 2, so ToolBarB1 shows whose
    // settings the step loaded.
    for (int k = 0; k < 3; ++k)
        Haenge(e, drawing::kontur_type::G40, knopf::G40 + k, StueckAb(k * 10, 0));
    e.AktSelektion = -2;
    t.Auftrag.SpinButtonAktSelektionDownClick();
    EXPECT_EQ(e.AktSelektion, 0);
    EXPECT_EQ(t.Auftrag.Parameter.ToolBarB1, knopf::G40);
    e.AktSelektion = -2;
    t.Auftrag.SpinButtonAktSelektionUpClick();
    EXPECT_EQ(e.AktSelektion, 2);
    EXPECT_EQ(t.Auftrag.Parameter.ToolBarB1, knopf::G40 + 2);
}

TEST(AktuelleSelektion, SortierenNachEntfernung)
{
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    // The first ends at (1, 0); the others start 10, 5, 5 and 20 away from there.
    const double x[] = {0, 11, 6, 1, 21};
    const double y[] = {0, 0, 0, 5, 0};
    // Laufnummer keeps the place before sorting, which identifies a chain afterwards.
    for (int k = 0; k < 5; ++k)
        Haenge(e, drawing::kontur_type::G40, 1, StueckAb(x[k], y[k])).Laufnummer = k;
    t.Auftrag.SelektionenSteigendSortieren1Click();
    EXPECT_EQ(e.Selektionen[1]->Laufnummer, 2); // the earlier of the two at distance 5
    EXPECT_EQ(t.Fenster.Toene, 0);

    // The first selection is the fixed starting point. With one other there is nothing to choose,
    // so the order stays although the second starts nearer to the origin.
    TestAuftrag zwei;
    Haenge(zwei.Ebene(0), drawing::kontur_type::G40, 1, StueckAb(50, 0)).Laufnummer = 0;
    Haenge(zwei.Ebene(0), drawing::kontur_type::G40, 1, StueckAb(0, 0)).Laufnummer = 1;
    zwei.Auftrag.SelektionenSteigendSortieren1Click();
    EXPECT_EQ(zwei.Ebene(0).Selektionen[0]->Laufnummer, 0);
    EXPECT_EQ(zwei.Fenster.Toene, 0);
}

TEST(AktuelleSelektion, SetzenMitG42BKehrtEineOffeneG41KetteUm)
{
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    TEntityListe l;
    l.push_back(toolpath::test::Linie(0, 0, 10, 0));
    l.push_back(toolpath::test::Linie(10, 0, 10, 10));
    l.push_back(toolpath::test::Linie(10, 10, 0, 10));
    for (auto& el : l) {
        el->Marke = 1;
        el->Typ = drawing::cnc_entity_type::LinieG41;
    }
    l.front()->Marke = -1;
    // Taken before std::move hands the list over. Comparing these addresses later shows that the
    // same elements were reordered, not replaced by copies.
    drawing::TIntDxfEntity* erste = l.front().get();
    drawing::TIntDxfEntity* letzte = l.back().get();
    Haenge(e, drawing::kontur_type::G41, knopf::G41B, std::move(l));
    e.AktSelektion = 0;
    t.Auftrag.Parameter.ToolBarB1 = knopf::G42B;
    t.Auftrag.ToolButtonSS9Click();
    const drawing::TSelectListData& s = *e.Selektionen[0];
    EXPECT_EQ(s.Befehlstyp, drawing::kontur_type::G42);
    EXPECT_EQ(s.Befehlstyp2, drawing::kontur_type::G42);
    EXPECT_EQ(s.Knopf, knopf::G42B);
    ASSERT_EQ(s.EntryListe->size(), 3u);
    EXPECT_EQ(s.EntryListe->front().get(), letzte);
    EXPECT_EQ(s.EntryListe->back().get(), erste);
    for (const auto& el : *s.EntryListe) {
        EXPECT_EQ(el->Richtung, drawing::richtung::Rueckwaerts);
        EXPECT_EQ(el->Typ, drawing::cnc_entity_type::LinieG42);
    }
    // The negative mark belongs to the head of the list, so it passes to the former last element
    // when the chain is turned.
    EXPECT_LT(letzte->Marke, 0);
    EXPECT_GT(erste->Marke, 0);
}

TEST(AktuelleSelektion, SetzenOhneUmkehrUndSchraegRegeln)
{
    TestAuftrag t;
    drawing::TEbeneData& e = t.Ebene(0);
    TEntityListe l;
    l.push_back(toolpath::test::Linie(0, 0, 10, 0));
    // Centre (10, 5), radius 5, from 270 to 90 degrees: the arc begins at (10, 0), where the line
    // ends, so the two form one chain.
    l.push_back(toolpath::test::Bogen(10, 5, 5, 270, 90));
    l.front()->Marke = -1;
    l.back()->Marke = 1;
    l.back()->Typ = drawing::cnc_entity_type::BogenG3G40;
    drawing::TIntDxfEntity* erste = l.front().get();
    Haenge(e, drawing::kontur_type::G40, knopf::G40, std::move(l));
    e.AktSelektion = 0;
    t.Auftrag.Parameter.ToolBarB1 = knopf::G41B;
    t.Auftrag.SelFelder.CComboBoxSBeschr = "Kante";
    t.Auftrag.ToolButtonSS9Click();
    const drawing::TSelectListData& s = *e.Selektionen[0];
    EXPECT_EQ(s.EntryListe->front().get(), erste);
    EXPECT_EQ(erste->Richtung, drawing::richtung::Vorwaerts);
    EXPECT_EQ(erste->Typ, drawing::cnc_entity_type::LinieG41);
    EXPECT_EQ((*s.EntryListe)[1]->Typ, drawing::cnc_entity_type::BogenG3G41);
    EXPECT_EQ(s.Texte[0], "Kante");

    // Slants: one element with G42B is allowed, two are refused with the second message.
    e.Selektionen[0]->Art = selektion_art::Schraeg;
    // A refused setting leaves Befehlstyp at the G41 set above.
    t.Auftrag.Parameter.ToolBarB1 = knopf::G42B;
    t.Auftrag.ToolButtonSS9Click();
    ASSERT_EQ(t.Rueckfrage.Fragen.size(), 1u);
    EXPECT_NE(t.Rueckfrage.Fragen[0].Text.find("in dieser Kombination"), std::string::npos);
    EXPECT_EQ(e.Selektionen[0]->Befehlstyp, drawing::kontur_type::G41);
    // Without the arc one line remains, and the same G42B setting goes through with no further
    // question.
    e.Selektionen[0]->EntryListe->pop_back();
    t.Auftrag.ToolButtonSS9Click();
    EXPECT_EQ(t.Rueckfrage.Fragen.size(), 1u);
    EXPECT_EQ(e.Selektionen[0]->Befehlstyp, drawing::kontur_type::G42);
    // G42M is refused even for this single line, with a different text.
    t.Auftrag.Parameter.ToolBarB1 = knopf::G42M;
    t.Auftrag.ToolButtonSS9Click();
    ASSERT_EQ(t.Rueckfrage.Fragen.size(), 2u);
    EXPECT_NE(t.Rueckfrage.Fragen[1].Text.find("Das setzen wurde abgebrochen!"), std::string::npos);
}
