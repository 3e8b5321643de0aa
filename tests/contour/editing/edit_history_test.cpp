/*
 * Drives undo and redo over short lists of lines and checks the rows, marks and focus that come
 * back. Each test first changes the list and then records the change, because the history takes
 * the old state as copies and row numbers and does not make the edit itself. Undo and redo act on
 * that same list, so an unrecorded change in between would leave the stored rows pointing at the
 * wrong elements. Lines are told apart by their start X alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "contour/editing/edit_history.h"
#include "drawing/element_geometry.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::TEntityListe;
using drawing::TIntDxfEntity;

namespace {

std::unique_ptr<TIntDxfEntity> Linie(double x)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = {x, 0, 0};
    e->P2 = {x + 1, 0, 0};
    return e;
}

// X equals the starting row here, so a wrong position after an undo shows up directly in Xe.
TEntityListe Liste(int n)
{
    TEntityListe l;
    for (int i = 0; i < n; ++i)
        l.push_back(Linie(i));
    return l;
}

std::vector<double> Xe(const TEntityListe& l)
{
    std::vector<double> x;
    for (const auto& e : l)
        x.push_back(static_cast<double>(e->P1.X));
    return x;
}

// Changes element i in place and records it.
void Aendere(TVerlaufListen& v, TEntityListe& l, int i, double x)
{
    // The copy must be taken before the next line overwrites P1.X, since undo puts back this old
    // state.
    auto kopie = KopiereElement(*l[static_cast<std::size_t>(i)]);
    l[static_cast<std::size_t>(i)]->P1.X = x;
    v.VerlaufZurueckAdd("Geänderter Wert im Objekt", verlauf_art::Geaendert, false, 0, i, std::move(kopie), std::nullopt);
}

// Deletes the given rows (ascending) and records them highest first.
void Loesche(TVerlaufListen& v, TEntityListe& l, std::vector<int> zeilen)
{
    std::vector<TVerlaufPaar> paare;
    // Going from the back keeps the lower row numbers valid while erasing: for {2, 5} row 5 goes
    // first and 2 still means row 2. zeilen must not be empty, as its front is recorded.
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
        paare.push_back({KopiereElement(*l[static_cast<std::size_t>(*it)]), *it});
        l.erase(l.begin() + *it);
    }
    v.VerlaufZurueckAdd("Objekt/e löschen", verlauf_art::Geloescht, true, 0, zeilen.front(), nullptr, std::move(paare));
}

// Appends n elements at the end and records them as several added, highest index first.
void HaengeAn(TVerlaufListen& v, TEntityListe& l, int n, std::int32_t gruppe = 0)
{
    std::vector<TVerlaufPaar> paare;
    const int start = static_cast<int>(l.size());
    for (int i = 0; i < n; ++i)
        l.push_back(Linie(100 + i));
    // No copies are needed, because the elements stay in the list; three rows and n = 2 give the
    // pairs 4, 3.
    for (int i = n - 1; i >= 0; --i)
        paare.push_back({nullptr, start + i});
    v.VerlaufZurueckAdd("Objekt/e Dateiladen", verlauf_art::MehrereHinzugefuegt, true, gruppe, start, nullptr, std::move(paare));
}

} // namespace

TEST(Verlauf, FiftyOneEditsKeepTheNewestFiftyAndANewEditEmptiesRedo)
{
    TEntityListe l = Liste(1);
    TVerlaufListen v;
    for (int i = 1; i <= 51; ++i)
        Aendere(v, l, 0, i);
    EXPECT_EQ(v.Zurueck().size(), 50u);
    // Entry i holds the value i - 1. The limit dropped the entry holding 0, so the last undo stops
    // at 1.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(v.Rueckgaengig(l).Angewendet, 1);
    EXPECT_TRUE(v.Zurueck().empty());
    // The first edit (0 -> 1) can no longer be taken back.
    EXPECT_DOUBLE_EQ(l[0]->P1.X, 1);
    EXPECT_EQ(v.Wieder().size(), 50u);
    EXPECT_EQ(v.Rueckgaengig(l).Angewendet, 0);

    v.Wiederholen(l);
    EXPECT_DOUBLE_EQ(l[0]->P1.X, 2);
    // 49 redo steps are still left here; they build on the value 2 and are void once it becomes 7.
    Aendere(v, l, 0, 7);
    EXPECT_TRUE(v.Wieder().empty());
}

TEST(Verlauf, DeletedRowsComeBackAtTheirRowsAndRedoDeletesThemAgain)
{
    TEntityListe l = Liste(6);
    TVerlaufListen v;
    Loesche(v, l, {2, 5});
    ASSERT_EQ(Xe(l), (std::vector<double>{0, 1, 3, 4}));
    // Row 5 comes first in the pairs, but undo can insert it only after row 2 is back, as the list
    // has just four elements.
    ASSERT_EQ(v.Zurueck().front().Paare->front().Index, 5);

    const TVerlaufErgebnis u = v.Rueckgaengig(l);
    EXPECT_EQ(Xe(l), (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(u.Markiert, (std::vector<int>{2, 5}));
    EXPECT_EQ(u.Fokus, 2);
    EXPECT_TRUE(u.NeuBerechnen);

    const TVerlaufErgebnis w = v.Wiederholen(l);
    EXPECT_EQ(Xe(l), (std::vector<double>{0, 1, 3, 4}));
    EXPECT_EQ(w.Fokus, 1); // the row before the lowest deleted one
    v.Rueckgaengig(l);
    EXPECT_EQ(Xe(l), (std::vector<double>{0, 1, 2, 3, 4, 5}));
}

TEST(Verlauf, UndoOfLoadedFilesRemovesExactlyThemAndRedoPutsThemBack)
{
    TEntityListe l = Liste(3);
    TVerlaufListen v;
    HaengeAn(v, l, 2);
    v.Rueckgaengig(l);
    EXPECT_EQ(Xe(l), (std::vector<double>{0, 1, 2}));
    const TVerlaufErgebnis w = v.Wiederholen(l);
    EXPECT_EQ(Xe(l), (std::vector<double>{0, 1, 2, 100, 101}));
    EXPECT_EQ(w.Markiert, (std::vector<int>{3, 4}));
    EXPECT_EQ(w.Fokus, 3);
}

TEST(Verlauf, AGroupedSecondEntryIsUndoneAndRedoneInOneStep)
{
    // A corner run: the inserted elements, then the changed lines recorded with group count 1.
    TEntityListe l = Liste(2);
    TVerlaufListen v;
    HaengeAn(v, l, 2);
    std::vector<TVerlaufPaar> paare;
    for (int i : {0, 1}) {
        paare.push_back({KopiereElement(*l[static_cast<std::size_t>(i)]), i});
        l[static_cast<std::size_t>(i)]->P1.X = 50 + i;
    }
    // The 1 ties this entry to the one older entry before it, so Angewendet counts two per step.
    // The check of the front entry below makes sure that redo restores both in the old order, with
    // the tying entry newest.
    v.VerlaufZurueckAdd("Objekt/e Ecken", verlauf_art::MehrereGeaendert, true, 1, 0, nullptr, std::move(paare));

    EXPECT_EQ(v.Rueckgaengig(l).Angewendet, 2);
    EXPECT_EQ(Xe(l), (std::vector<double>{0, 1}));
    EXPECT_TRUE(v.Zurueck().empty());
    EXPECT_EQ(v.Wiederholen(l).Angewendet, 2);
    EXPECT_EQ(Xe(l), (std::vector<double>{50, 51, 100, 101}));
    EXPECT_EQ(v.Zurueck().size(), 2u);
    EXPECT_EQ(v.Zurueck().front().Gruppe, 1);
}

TEST(Verlauf, UndoThatEmptiesTheListSaysSoAndLinksAreCutFirst)
{
    TEntityListe l;
    TVerlaufListen v;
    l.push_back(Linie(0));
    v.VerlaufZurueckAdd("Neues Geraden Objekt", verlauf_art::Hinzugefuegt, true, 0, 0, nullptr, std::nullopt);
    std::vector<TIntDxfEntity*> geschnitten;
    v.VorAenderung = [&](TIntDxfEntity* e) { geschnitten.push_back(e); };
    // Only the address is kept for comparing; undo takes the element out of the list, so alt must
    // not be followed afterwards.
    TIntDxfEntity* alt = l[0].get();

    const TVerlaufErgebnis u = v.Rueckgaengig(l);
    EXPECT_TRUE(u.ListeLeer);
    EXPECT_EQ(u.Fokus, -1);
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(geschnitten, std::vector<TIntDxfEntity*>{alt});
    // Redo brings the element back at its row, as the only marked and focused row.
    const TVerlaufErgebnis w = v.Wiederholen(l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(w.Markiert, std::vector<int>{0});
    EXPECT_FALSE(w.ListeLeer);
}
