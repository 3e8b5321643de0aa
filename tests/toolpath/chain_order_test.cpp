/*
 * Checks how OptimiereSelektionEntryList sorts a selection's elements in place, so that each one
 * starts where the one before it ends or as near to that as possible, and how it sets Marke and
 * EinstiegTyp. The tests fill EntryListe in a chosen stored order, run the call and recognise the
 * elements by their start points. Open selections are chained; closed, slanted, drilling and
 * one-element selections keep their stored order.
 */
#include <gtest/gtest.h>

#include "toolpath/chain_order.h"
#include "toolpath/cnc_types.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;
using drawing::TSelectListData;

std::unique_ptr<TSelectListData> Selektion(int Art, int Knopf, bool Geschlossen)
{
    auto s = drawing::NeueSelectListData();
    s->Art = Art;
    s->Knopf = Knopf;
    s->Geschlossen = Geschlossen ? 1 : 0;
    return s;
}

TEST(ChainOrder, StoredThreeOneTwoComesOutOneTwoThree)
{
    auto s = Selektion(selektion_art::Kontur, knopf::G41M, false);
    auto& l = *s->EntryListe;
    l.push_back(Linie(20, 0, 30, 0)); // 3
    l.push_back(Linie(0, 0, 10, 0));  // 1
    l.push_back(Linie(10, 0, 20, 0)); // 2
    // After the sort the marks count the positions from 1, and the minus sign sits on the new
    // first element: -3, 1, 2 becomes -1, 2, 3.
    l[0]->Marke = -3;
    l[1]->Marke = 1;
    l[2]->Marke = 2;
    OptimiereSelektionEntryList(*s);
    ASSERT_EQ(l.size(), 3u);
    // The element stored first starts at 20. Going back, one ends at 20 and another at 10, but
    // none ends at 0, so the chain begins there.
    EXPECT_EQ(Anfang(*l[0]).x, 0);
    EXPECT_EQ(Anfang(*l[1]).x, 10);
    EXPECT_EQ(Anfang(*l[2]).x, 20);
    EXPECT_EQ(l[0]->Marke, -1);
    EXPECT_EQ(l[1]->Marke, 2);
    EXPECT_EQ(l[2]->Marke, 3);
    for (const auto& e : l)
        EXPECT_EQ(e->EinstiegTyp, einstieg::Start); // open: always at the start
}

TEST(ChainOrder, RingsInAnOpenSelectionTerminate)
{
    // The first element leads into a ring of two lines.
    auto s = Selektion(selektion_art::Kontur, knopf::G40, false);
    auto& l = *s->EntryListe;
    l.push_back(Linie(-10, 0, 0, 0));
    l.push_back(Linie(0, 0, 10, 0));
    l.push_back(Linie(10, 0, 0, 0));
    OptimiereSelektionEntryList(*s);
    EXPECT_EQ(l.size(), 3u);
    EXPECT_EQ(Anfang(*l[0]).x, -10);

    // The first element itself sits in a ring: the backward walk stops at the ring.
    auto t = Selektion(selektion_art::Rahmen, knopf::G40, false);
    auto& m = *t->EntryListe;
    // Each side of this triangle has a predecessor, so the chain has no natural beginning. Which
    // side comes first is left open; only its mark below 1 is checked.
    m.push_back(Linie(0, 0, 10, 0));
    m.push_back(Linie(10, 0, 10, 10));
    m.push_back(Linie(10, 10, 0, 0));
    OptimiereSelektionEntryList(*t);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_LT(m[0]->Marke, 1);
}

TEST(ChainOrder, ClosedSelectionsKeepTheirOrderAndGetEntryTypes)
{
    for (const int k : {knopf::G40, knopf::G41M, knopf::G42M, knopf::G41B}) {
        auto s = Selektion(selektion_art::Kontur, k, true);
        auto& l = *s->EntryListe;
        l.push_back(Linie(10, 0, 10, 10));
        // This line ends where the first one starts, so chaining would swap the two. The start at
        // x = 10 below shows that closed selections are not sorted.
        l.push_back(Linie(0, 0, 10, 0));
        l.push_back(drawing::NeueDxfEntity(drawing::entity_art::Punkt));
        OptimiereSelektionEntryList(*s);
        EXPECT_EQ(Anfang(*l[0]).x, 10);
        const int m = (k == knopf::G41M || k == knopf::G42M) ? einstieg::Mitte : einstieg::Start;
        EXPECT_EQ(l[0]->EinstiegTyp, m);
        EXPECT_EQ(l[1]->EinstiegTyp, m);
        EXPECT_EQ(l[2]->EinstiegTyp, einstieg::Keiner);
    }
}

TEST(ChainOrder, SlantAndSingleElementSelectionsStayAsTheyAre)
{
    auto s = Selektion(selektion_art::Schraeg, knopf::G40, false);
    s->EntryListe->push_back(Linie(20, 0, 30, 0));
    s->EntryListe->push_back(Linie(0, 0, 10, 0));
    OptimiereSelektionEntryList(*s);
    EXPECT_EQ(Anfang(*(*s->EntryListe)[0]).x, 20);

    auto d = Selektion(selektion_art::Kontur, knopf::G1, false);
    // Art is Kontur as in the sorted cases, so here it is Befehlstyp that prevents the sort.
    d->Befehlstyp = drawing::kontur_type::Bohren;
    d->EntryListe->push_back(Linie(20, 0, 30, 0));
    d->EntryListe->push_back(Linie(0, 0, 10, 0));
    OptimiereSelektionEntryList(*d);
    EXPECT_EQ(Anfang(*(*d->EntryListe)[0]).x, 20);

    auto e = Selektion(selektion_art::Kontur, knopf::G40, false);
    e->EntryListe->push_back(Linie(20, 0, 30, 0));
    // A lone element still gets its entry type, but its mark is not renumbered to -1.
    e->EntryListe->front()->Marke = 5;
    OptimiereSelektionEntryList(*e);
    EXPECT_EQ((*e->EntryListe)[0]->EinstiegTyp, einstieg::Start);
    EXPECT_EQ((*e->EntryListe)[0]->Marke, 5);

    auto ohne = drawing::NeueSelectListData();
    ohne->EntryListe.reset();
    OptimiereSelektionEntryList(*ohne);
    EXPECT_EQ(ohne->EntryListe, nullptr);
}

TEST(ChainOrder, NearestStartAndTiesGoToTheEarlierElement)
{
    auto s = Selektion(selektion_art::Einzel, knopf::G40, false);
    auto& l = *s->EntryListe;
    // From the end (10, 0) both lines at x = 10 are 5 away and the last one 30. After the tie,
    // (20, 5) is about 14.1 from the start at y = -5 and about 20.6 from (40, 0).
    l.push_back(Linie(0, 0, 10, 0));
    l.push_back(Linie(10, 5, 20, 5));  // 5 from the end, stored first
    l.push_back(Linie(10, -5, 20, -5)); // 5 from the end as well
    l.push_back(Linie(40, 0, 50, 0));
    OptimiereSelektionEntryList(*s);
    EXPECT_EQ(Anfang(*l[1]).y, 5);
    EXPECT_EQ(Anfang(*l[2]).y, -5);
    EXPECT_EQ(Anfang(*l[3]).x, 40);
}

} // namespace
} // namespace veltocam::toolpath
