// The levels tree of the "Selektion" tab (rebuilt by the window's services, clicks, popup
// menu, drops) and the whole-drawing transforms of the "DXF" tab.

#include "components/numeric_edit.h"
#include "contour/document/contour_document.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_selection_actions.h"
#include "drawing/render/dxf_gl_widget.h"
#include "shell/settings_files.h"
#include "toolpath/cnc_types.h"
#include "dialog_helper.h"
#include "../../drawing/test_elements.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <utility>
#include <vector>

#include "qtry_gtest.h"
#include "window_widgets.h"

namespace contour_window_levels_tree_test {

using namespace veltocam;
using namespace veltocam::drawing;
using contour::TBaumPos;
using contour::TEbenenBaum;
namespace art = contour::baum_art;

using veltocam::drawing::test::Linie;

// Unit segments laid end to end on the X axis: element i runs from (i, 0) to (i + 1, 0). The tests
// use the lists for their lengths, so Strecken(17) is simply a list that counts as 17. Zero gives
// an empty list, not a null pointer.
TEntityListePtr Strecken(int Anzahl)
{
    auto l = std::make_unique<TEntityListe>();
    for (int i = 0; i < Anzahl; ++i)
        l->push_back(Linie(i, 0, i + 1, 0));
    return l;
}

// Tests here run against a real, shown window. They change the job directly or through widgets and
// then compare the job with the tree. A direct change to the job reaches the tree only after
// TabelleEbenenSetzeNodeBaum or a window action that updates it.
class EbenenBaumFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        fenster.resize(1200, 900);
        fenster.show();
        // The row rectangles and mouse clicks below need a view that has been laid out, so wait
        // for the window to be on screen. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        baum = contour::EbenenBaumVon(fenster);
        ASSERT_NE(baum, nullptr);
    }
    void TearDown() override
    {
        fenster.close();
        shell::SchliesseIniDateien();
    }

    // The index is not checked: i must be below EbenenList.size(), so Ebene(1) needs ZweiEbenen to
    // have run.
    TEbeneData& Ebene(int i) { return *fenster.Dokument->Auftrag().EbenenList[static_cast<std::size_t>(i)]; }

    // Appends a selection and makes it the level's current one, as AktSelektion becomes the new
    // last index. The tree is left as it was, so the caller has to update it. The returned
    // reference stays good when further selections are added, because the list holds pointers to
    // the objects.
    TSelectListData& Selektion(TEbeneData& E, int Elemente)
    {
        auto s = NeueSelectListData();
        s->EntryListe = Strecken(Elemente);
        E.Selektionen.push_back(std::move(s));
        E.AktSelektion = static_cast<int>(E.Selektionen.size()) - 1;
        return *E.Selektionen.back();
    }

    // Two levels of two selections each; the first selection has roughing, finishing and pocket lists.
    void ZweiEbenen()
    {
        contour::TKonturAuftrag& a = fenster.Dokument->Auftrag();
        a.ToolButtonE1Click(false);
        // Both level indexes are used below. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_EQ(a.EbenenList.size(), 2u);
        // Each level gets selections of 2 and 3 elements. The last one added is current, so
        // AktSelektion is 1 in both levels; several tests start from that.
        for (int e = 0; e < 2; ++e)
            for (int k = 0; k < 2; ++k)
                Selektion(Ebene(e), 2 + k);
        // The lengths differ so that the count column can be checked: 12 elements of its own, and
        // 20 + 20 + 17 = 57 in the computed lists.
        TSelectListData& s = *Ebene(0).Selektionen[0];
        s.EntryListe = Strecken(12);
        s.CNCListe[0] = Strecken(20);
        s.CNCListe[1] = Strecken(20);
        s.TaschenListe = Strecken(17);
        s.TascheBerechnet = 1;
        fenster.FensterDienste->TabelleEbenenSetzeNodeBaum();
    }

    // Rectangle in viewport coordinates, as the mouse clicks need it. A row under a folded parent
    // has no visible rectangle, so callers expand the tree first.
    QRect Zeile(const TBaumPos& Pos) { return baum->visualRect(baum->ZeilenIndex(Pos)); }

    contour::TVELTOKontur fenster;
    TEbenenBaum* baum = nullptr;
};

TEST_F(EbenenBaumFenster, TheWindowServicesRebuildTheTreeFromTheJob)
{
    ZweiEbenen();
    QStandardItemModel& m = baum->Modell();
    ASSERT_EQ(m.rowCount(), 2);
    // A position is the kind of row, the level and the selection, both counted from 0. Level rows
    // carry -1 as their selection.
    const QModelIndex sel = baum->ZeilenIndex({art::Selektion, 0, 0});
    // One child row for each list that is set: CNCListe[0], CNCListe[1] and the pocket list, which
    // comes last as row 2.
    ASSERT_EQ(m.rowCount(sel), 3);
    EXPECT_EQ(sel.siblingAtColumn(6).data().toString(), QStringLiteral("12 (57)"));
    EXPECT_EQ(m.index(2, 0, sel).data().toString(), QStringLiteral("Tasche CNC-Ausgabe"));
    // The second selection has elements but no computed lists, hence no child rows.
    EXPECT_EQ(m.rowCount(baum->ZeilenIndex({art::Selektion, 0, 1})), 0);
    // The current position is focused: level 1's current selection.
    EXPECT_EQ(TEbenenBaum::PosVon(baum->currentIndex()), (TBaumPos{art::Selektion, 1, 1}));
    // The column titles take other texts (the language switch sets them).
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Anzahl"));
    m.setHeaderData(6, Qt::Horizontal, QStringLiteral("Count"));
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Count"));
}

// Two places in the same level row act differently: left of the text only that row's own branch is
// concerned, while a click on the text makes the level current and folds the other one.
TEST_F(EbenenBaumFenster, ExpandAreaClickKeepsTheTreeTextClickFoldsIt)
{
    ZweiEbenen();
    baum->expandAll();
    QApplication::processEvents();
    const QModelIndex ebene1 = baum->ZeilenIndex({art::Ebene, 1, -1});
    const QRect r0 = Zeile({art::Ebene, 0, -1});
    // Half an indentation from the left edge lies in the branch area of a top-level row, before
    // its text begins.
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(baum->indentation() / 2, r0.center().y()));
    EXPECT_TRUE(baum->isExpanded(ebene1));

    // The first click may have folded level 0, so open everything again and measure the row anew
    // after the layout.
    baum->expandAll();
    QApplication::processEvents();
    const QRect r = Zeile({art::Ebene, 0, -1});
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(2 * baum->indentation() + 20, r.center().y()));
    // ZweiEbenen leaves level 1 current, so index 0 below can only come from this click.
    EXPECT_FALSE(baum->isExpanded(ebene1));
    EXPECT_EQ(fenster.Dokument->Auftrag().AktEbeneIndex(), 0);

    // A click on a selection row makes its level and it current.
    baum->expandAll();
    QApplication::processEvents();
    // Level 1 had selection 1 as its current one and level 0 was current after the last click;
    // both values must therefore change.
    const QRect s = Zeile({art::Selektion, 1, 0});
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(s.center().x(), s.center().y()));
    EXPECT_EQ(fenster.Dokument->Auftrag().AktEbeneIndex(), 1);
    EXPECT_EQ(Ebene(1).AktSelektion, 0);
}

// The popup handler is called directly, without opening the menu. It sets the visibility of the
// actions from the tree's current row, so setCurrentIndex has to come first.
TEST_F(EbenenBaumFenster, PopupShowsTheItemsOfTheFocusedRow)
{
    ZweiEbenen();
    struct Fall {
        TBaumPos Pos;
        bool EbenenPunkte;
    };
    // A pocket row offers the same items as its selection. The level row must stay last: the
    // enabled states checked after the loop are those left by this case.
    const Fall faelle[] = {{{art::Tasche, 0, 0}, false}, {{art::Selektion, 0, 1}, false}, {{art::Ebene, 1, -1}, true}};
    const QStringList ebenenPunkte = {"Ebenehinzufuegen1", "Ebeneloeschen1", "EbeneeineEbenenachoben1",
                                      "EbeneeineEbenenachunten1", "Ebenedauerhafteinblenden1"};
    const QStringList selPunkte = {"Selektionloeschen1", "SelektionaufeinePositionfrueherverschieben1",
                                   "SelektionaufeinePositionspaeterverschieben1", "SelektionenSteigendSortieren1",
                                   "SelektionueberPunktebearbeiten1"};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Pos.Art);
        baum->expandAll();
        baum->setCurrentIndex(baum->ZeilenIndex(f.Pos));
        baum->PopupMenuTEbenenPopup();
        for (const QString& n : ebenenPunkte)
            EXPECT_EQ(baum->PopupMenuTEbenen->findChild<QAction*>(n)->isVisible(), f.EbenenPunkte) << n.toStdString();
        // Exactly one of the two groups is visible for each row, hence the negated expectation.
        for (const QString& n : selPunkte)
            EXPECT_EQ(baum->PopupMenuTEbenen->findChild<QAction*>(n)->isVisible(), !f.EbenenPunkte) << n.toStdString();
        for (const char* n : {"alleKnotenErweitern1", "alleKnotenReduzieren1", "Schliessen1"})
            EXPECT_TRUE(baum->PopupMenuTEbenen->findChild<QAction*>(QString::fromLatin1(n))->isVisible());
        // The row became current.
        EXPECT_EQ(fenster.Dokument->Auftrag().AktEbeneIndex(), f.Pos.Ebene);
    }
    // Level 1 of 2: "nach oben" possible, "nach unten" not.
    EXPECT_TRUE(baum->PopupMenuTEbenen->findChild<QAction*>("EbeneeineEbenenachoben1")->isEnabled());
    EXPECT_FALSE(baum->PopupMenuTEbenen->findChild<QAction*>("EbeneeineEbenenachunten1")->isEnabled());
}

TEST_F(EbenenBaumFenster, DropsMoveAmongSiblingsAndBeepOtherwise)
{
    ZweiEbenen();
    // The raw pointer only identifies the object after the list is reordered; the list keeps
    // owning it.
    TSelectListData* erste = Ebene(0).Selektionen[0].get();
    const TBaumPos s0{art::Selektion, 0, 0}, s1{art::Selektion, 0, 1}, fremd{art::Selektion, 1, 0};
    int signale = fenster.Signaltoene;
    // Dropping the first selection below the second turns the order A, B into B, A. The current
    // selection becomes index 1, where the moved one now is.
    baum->TabelleEbenenDragDrop(s0, &s1, contour::TAblegeArt::Unten, true, false);
    EXPECT_EQ(Ebene(0).Selektionen[1].get(), erste);
    EXPECT_EQ(Ebene(0).AktSelektion, 1);
    EXPECT_EQ(fenster.Signaltoene, signale);
    // The tree shows the new order at once: the pocket row is under the second selection.
    EXPECT_EQ(baum->Modell().rowCount(baum->ZeilenIndex(s1)), 3);

    // The target belongs to level 1, so the drop is refused: one more beep and nothing moved.
    baum->TabelleEbenenDragDrop(s1, &fremd, contour::TAblegeArt::Oben, true, false);
    EXPECT_EQ(fenster.Signaltoene, signale + 1);
    // Both rows are siblings here, but the last argument is true, and that drop is refused as
    // well. The counter has gone up by one for each refused drop.
    baum->TabelleEbenenDragDrop(s1, &s0, contour::TAblegeArt::Oben, true, true);
    EXPECT_EQ(fenster.Signaltoene, signale + 2);
    // After both refusals the order from the first drop still holds, and level 1 keeps its two
    // selections.
    EXPECT_EQ(Ebene(0).Selektionen[1].get(), erste);
    EXPECT_EQ(Ebene(1).Selektionen.size(), 2u);
}

// The spin buttons change the current level or selection without a rebuild: the tree's focus
// follows them.
TEST_F(EbenenBaumFenster, TheFocusFollowsTheSpinButtons)
{
    ZweiEbenen();
    ASSERT_EQ(TEbenenBaum::PosVon(baum->currentIndex()), (TBaumPos{art::Selektion, 1, 1}));
    struct Fall {
        const char* Knopf;
        TBaumPos Fokus;
    };
    // The cases build on each other. From level 1, selection 1, the first button steps to
    // selection 0. The second steps to level 0, where the focus lands on that level's own current
    // selection, still 1.
    const Fall faelle[] = {{"SpinButtonAktSelektionUp", {art::Selektion, 1, 0}},
                           {"SpinButtonAktEbeneUp", {art::Selektion, 0, 1}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Knopf);
        auto* k = fenster.findChild<QToolButton*>(QString::fromLatin1(f.Knopf));
        ASSERT_NE(k, nullptr);
        k->click();
        // The job is checked before the tree, so a failure shows whether the step itself or only
        // the focus went wrong.
        ASSERT_EQ(fenster.Dokument->Auftrag().AktEbeneIndex(), f.Fokus.Ebene);
        ASSERT_EQ(fenster.Dokument->Auftrag().AktEbene()->AktSelektion, f.Fokus.Selektion);
        EXPECT_EQ(TEbenenBaum::PosVon(baum->currentIndex()), f.Fokus);
    }
}

// Every row's items with all their values, for comparing two trees.
using TBaumAbbild = std::vector<std::pair<TBaumPos, QList<QMap<int, QVariant>>>>;
// Walks the model depth first, each row before its children, and records every column's data for
// all roles. Two images are equal only if order, nesting and values agree.
TBaumAbbild BaumAbbild(const QStandardItemModel& M)
{
    TBaumAbbild a;
    // The lambda calls itself, so it needs a named std::function type; auto could not be used
    // inside its own initializer.
    const std::function<void(const QModelIndex&)> zeilen = [&](const QModelIndex& Eltern) {
        for (int r = 0; r < M.rowCount(Eltern); ++r) {
            QList<QMap<int, QVariant>> werte;
            for (int c = 0; c < M.columnCount(Eltern); ++c)
                werte.append(M.itemData(M.index(r, c, Eltern)));
            const QModelIndex i = M.index(r, 0, Eltern);
            // Stored before descending, which puts a parent ahead of its children in the list.
            a.push_back({TEbenenBaum::PosVon(i), werte});
            zeilen(i);
        }
    };
    zeilen(QModelIndex());
    return a;
}

// A change of one selection touches only its rows and its level's row; the tree then shows the
// very rows a tree built anew shows, after additions, list changes and deletions alike.
TEST_F(EbenenBaumFenster, OnlyTheRowsOfAChangedSelectionChange)
{
    ZweiEbenen();
    QStandardItemModel& m = baum->Modell();
    // Item pointers instead of indexes: an index would also fit a row that was removed and built
    // again, while the same pointer shows that the row itself was kept.
    const QStandardItem* unveraendert = m.itemFromIndex(baum->ZeilenIndex({art::Selektion, 0, 1}));
    const QStandardItem* ebene1 = m.itemFromIndex(baum->ZeilenIndex({art::Ebene, 1, -1}));
    std::vector<QModelIndex> geaendert;
    int eingefuegt = 0, entfernt = 0;
    // Changes are reduced to column 0 of their row, so that any changed cell can be compared by
    // its row's position.
    QObject::connect(&m, &QAbstractItemModel::dataChanged, &m,
                     [&](const QModelIndex& A, const QModelIndex&) { geaendert.push_back(A.siblingAtColumn(0)); });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, &m, [&] { ++eingefuegt; });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved, &m, [&] { ++entfernt; });

    // A new selection in level 1, as a pick makes it.
    Selektion(Ebene(1), 4);
    fenster.FensterDienste->TabelleEbenenSetzeNodeBaum();
    // One insertion and no removal: the new row is added to the existing tree, which is not
    // cleared first.
    EXPECT_EQ(eingefuegt, 1);
    EXPECT_EQ(entfernt, 0);
    ASSERT_FALSE(geaendert.empty());
    for (const QModelIndex& i : geaendert)
        EXPECT_EQ(TEbenenBaum::PosVon(i), (TBaumPos{art::Ebene, 1, -1})); // its count of selections
    EXPECT_EQ(m.itemFromIndex(baum->ZeilenIndex({art::Selektion, 0, 1})), unveraendert);
    EXPECT_EQ(m.itemFromIndex(baum->ZeilenIndex({art::Ebene, 1, -1})), ebene1);
    // Level 1 had selections 0 and 1; the added one is index 2 and became current in Selektion.
    EXPECT_EQ(TEbenenBaum::PosVon(baum->currentIndex()), (TBaumPos{art::Selektion, 1, 2}));

    // Compares the updated tree with a model filled from empty by the same function. Cycle word
    // and row height are taken from the tree, as they go into the items and would otherwise make
    // the two differ.
    const auto wieNeu = [&](const char* Schritt) {
        SCOPED_TRACE(Schritt);
        QStandardItemModel neu(0, contour::EbenenBaumSpalten);
        contour::EbenenBaumAbgleichen(neu, fenster.Dokument->Auftrag().EbenenList, baum->ZyklusWort, baum->ZeilenHoehe());
        EXPECT_EQ(BaumAbbild(m), BaumAbbild(neu));
    };
    wieNeu("added");
    // Lists come and go, a selection in the middle goes, a level goes.
    Ebene(0).Selektionen[0]->CNCListe[0].reset();
    // One list goes and another comes in different selections, so a single update has to remove
    // and insert rows.
    Ebene(0).Selektionen[1]->CNCListe[2] = Strecken(5);
    Ebene(1).Selektionen[0]->Texte[0] = "Aussen";
    fenster.FensterDienste->TabelleEbenenSetzeNodeBaum();
    wieNeu("lists changed");
    // Level 1 held three selections with index 2 current. After the erase only 0 and 1 exist, so
    // the current index is set back before the update reads it.
    Ebene(1).Selektionen.erase(Ebene(1).Selektionen.begin());
    Ebene(1).AktSelektion = 0;
    fenster.FensterDienste->TabelleEbenenSetzeNodeBaum();
    wieNeu("selection removed");
    // The level removed is the current one. With a single level left only index 0 is valid, so the
    // setting is changed before the tree is updated.
    fenster.Dokument->Auftrag().EbenenList.pop_back();
    fenster.Dokument->Auftrag().Umgebung.Einstellungen.SpinButtonAktEbene = 0;
    fenster.FensterDienste->TabelleEbenenSetzeNodeBaum();
    wieNeu("level removed");
    EXPECT_EQ(m.rowCount(), 1);
}

// The rows below the levels carry the height the view measures for them without it.
TEST_F(EbenenBaumFenster, RowsKeepTheHeightTheViewMeasures)
{
    ZweiEbenen();
    baum->expandAll();
    QStandardItemModel ohne(0, contour::EbenenBaumSpalten);
    // No row height is passed here, so the second view has to measure its rows itself.
    contour::EbenenBaumAbgleichen(ohne, fenster.Dokument->Auftrag().EbenenList, baum->ZyklusWort);
    QTreeView vergleich;
    // Font, style and size go into the measurement and must match for the heights to be
    // comparable.
    vergleich.setFont(baum->font());
    vergleich.setStyle(baum->style());
    vergleich.setModel(&ohne);
    vergleich.resize(baum->size());
    vergleich.show();
    vergleich.expandAll();
    QApplication::processEvents();
    ASSERT_GT(baum->ZeilenHoehe(), 0);
    // The same row of the other model, by the row numbers from the top.
    const std::function<QModelIndex(const QModelIndex&)> dort = [&](const QModelIndex& I) {
        return I.isValid() ? ohne.index(I.row(), 0, dort(I.parent())) : QModelIndex();
    };
    for (const TBaumPos& p : {TBaumPos{art::Ebene, 0, -1}, TBaumPos{art::Selektion, 0, 0}, TBaumPos{art::Schruppen, 0, 0},
                              TBaumPos{art::Tasche, 0, 0}, TBaumPos{art::Selektion, 1, 1}}) {
        const QModelIndex i = baum->ZeilenIndex(p);
        // Invalid indexes would give empty rectangles on both sides, and the equal heights of 0
        // would let the comparison pass.
        ASSERT_TRUE(i.isValid());
        ASSERT_TRUE(dort(i).isValid());
        EXPECT_EQ(baum->visualRect(i).height(), vergleich.visualRect(dort(i)).height()) << p.Art;
    }
}

// A folded tree stays folded: after "alle Knoten Reduzieren" and while a level field is typed in.
TEST_F(EbenenBaumFenster, AFoldedTreeStaysFolded)
{
    ZweiEbenen();
    // Level 1 is the current level, the one whose row an update would be most likely to open
    // again.
    const QModelIndex aktuell = baum->ZeilenIndex({art::Ebene, 1, -1});
    baum->expandAll();
    baum->alleKnotenReduzieren1Click();
    EXPECT_FALSE(baum->isExpanded(aktuell));
    auto* start = fenster.findChild<components::TZEdit*>(QStringLiteral("ZEditStart0"));
    ASSERT_NE(start, nullptr);
    // Typing in the depth field changes the current level; the row may take new values but must
    // not unfold.
    QTest::keyClicks(start, QStringLiteral("5"));
    EXPECT_FALSE(baum->isExpanded(aktuell));
}

// Stepping to another level stores the fields into the level left; its row shows the stored depth.
TEST_F(EbenenBaumFenster, ALevelRowShowsTheDepthsStoredIntoIt)
{
    ZweiEbenen();
    // Level 1 is current, so the field's value belongs to it. The step up to level 0 writes 7.5
    // into its StartZ, and column 1 shows that with three decimals as "7.500".
    fenster.Dokument->Auftrag().Felder.ZEditStart0 = 7.5;
    fenster.findChild<QToolButton*>(QStringLiteral("SpinButtonAktEbeneUp"))->click();
    ASSERT_EQ(fenster.Dokument->Auftrag().AktEbeneIndex(), 0);
    ASSERT_EQ(Ebene(1).StartZ, 7.5);
    EXPECT_EQ(baum->ZeilenIndex({art::Ebene, 1, -1}).siblingAtColumn(1).data().toString(), QStringLiteral("7.500"));
}

// A drilling selection made with "G1" names its cycle; without a cycle it shows the button.
TEST_F(EbenenBaumFenster, ADrillingRowShowsItsCycleWord)
{
    ZweiEbenen();
    TSelectListData& s = *Ebene(0).Selektionen[1];
    s.Knopf = toolpath::knopf::G1;
    // The row of selection index 1 begins with 2. Cycle 3 is followed by its word G84, and cycle 0
    // falls back to G1, the button set above.
    for (const auto& [zyklus, text] : {std::pair{3, "2  G84"}, std::pair{0, "2  G1"}}) {
        s.Zyklus = static_cast<std::uint8_t>(zyklus);
        fenster.FensterDienste->TabelleEbenenSetzeNodeBaum();
        EXPECT_EQ(baum->ZeilenIndex({art::Selektion, 0, 1}).data().toString(), QString::fromLatin1(text));
    }
}

// "Selektionen neu berechnen" shows the lists as the recomputation left them.
TEST_F(EbenenBaumFenster, RecomputingAllSelectionsRebuildsTheTree)
{
    ZweiEbenen();
    // Set in the job without an update, so the tree has no row for it yet. The click alone has to
    // bring the pocket row with its 4 elements.
    Ebene(0).Selektionen[1]->TaschenListe = Strecken(4);
    contour::BitBtnSelNeuBerechnenClick(fenster);
    const QModelIndex sel = baum->ZeilenIndex({art::Selektion, 0, 1});
    ASSERT_EQ(baum->Modell().rowCount(sel), 1);
    EXPECT_EQ(baum->Modell().index(0, 6, sel).data().toString(), QStringLiteral("4"));
}

// ---- whole-drawing transforms ----

class ZeichnungsFenster : public EbenenBaumFenster {
protected:
    void SetUp() override
    {
        // The base class opens the window first; the drawing is then filled by hand, without
        // loading a file.
        EbenenBaumFenster::SetUp();
        TDxf& z = Zeichnung();
        // An L whose extents stay the same square when turned by 90 degrees.
        z.Elemente.push_back(Linie(-50, -50, 50, -50));
        z.Elemente.push_back(Linie(-50, -50, -50, 50));
        z.Leer = 0;
        // The elements were put straight into the list, so the limits and then the view frame are
        // computed here, before anything is drawn.
        z.BerechneGrenzen(20, false, false);
        z.BerechneAnsichtsRahmen(false);
        fenster.ZeichenAnsicht().ZeichnungGeladen = true;
        fenster_controls::HauptTabsVon(fenster)->setVisible(true);
    }
    TDxf& Zeichnung() { return fenster.ZeichenAnsicht().Zeichnung(); }
    void Feld(const char* Name, double Wert)
    {
        auto* e = fenster.findChild<components::TZEdit*>(QString::fromLatin1(Name));
        ASSERT_NE(e, nullptr);
        // Sets the value in the edit field, from where the button handlers take it.
        e->SetValueReal(Wert);
    }
    // Pending work of the drawing view is done by calling its idle handler directly, then events
    // are handled, so the image shows the present state of the drawing.
    QImage Bild()
    {
        contour::TKonturZeichenAnsicht& v = fenster.ZeichenAnsicht();
        v.Leerlauf();
        QApplication::processEvents();
        return v.Image1->grabFramebuffer();
    }
    // End point P2 by default, start point P1 with Ende = false. The index is not checked; the
    // fixture's drawing has elements 0 and 1.
    double X(std::size_t i, bool Ende = true) { return static_cast<double>(Ende ? Zeichnung().Elemente[i]->P2.X : Zeichnung().Elemente[i]->P1.X); }
    double Y(std::size_t i, bool Ende = true) { return static_cast<double>(Ende ? Zeichnung().Elemente[i]->P2.Y : Zeichnung().Elemente[i]->P1.Y); }
};

// The percentage is added to the full size: the factor is 1 + p / 100. For -99.9 that is 0.001,
// and 50 becomes 0.05. For -100 it would be 0 and collapse the drawing to a point, so the entry is
// refused and 50 stays.
TEST_F(ZeichnungsFenster, StretchZeroKeepsMinusHundredIsRefusedShrinkToAThousandth)
{
    struct Fall {
        double Prozent;
        double EndeX; // of the first line
        bool Fehler;
    };
    // All cases work on the same drawing. The one that really shrinks it comes last, so the others
    // still find the end point at 50.
    const Fall faelle[] = {{0, 50, false}, {-100, 50, true}, {-99.9, 0.05, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Prozent);
        Feld("ZEditDXFDehnen", f.Prozent);
        QString meldung;
        // Set up before the click, because the message appears while the click is being handled.
        // The text is collected before OK closes the dialog.
        shell_test::DialogAntwort antwort([&](QWidget* d) {
            for (QLabel* l : d->findChildren<QLabel*>())
                meldung += l->text();
            shell_test::DrueckeKnopf(d, QStringLiteral("OK"));
        });
        fenster.findChild<QPushButton*>(QStringLiteral("BitBtnDXFDehnen"))->click();
        // Counts the dialogs met: only the refused value may bring one up.
        EXPECT_EQ(antwort.gesehen, f.Fehler ? 1 : 0);
        if (f.Fehler) {
            EXPECT_TRUE(meldung.contains(
                QString::fromUtf8("Der angegeben Wert f\u00fcr die Verkleinerung ist nicht m\u00f6glich!")));
        }
        EXPECT_NEAR(X(0), f.EndeX, 1e-9);
    }
}

TEST_F(ZeichnungsFenster, CancelledQuestionKeepsSelectionsAndDrawing)
{
    // One selection in the current level is what makes the transform ask first.
    TSelectListData& s = Selektion(*fenster.Dokument->Auftrag().AktEbene(), 1);
    (void)s;
    QString meldung;
    shell_test::DialogAntwort antwort([&](QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            meldung += l->text();
        shell_test::DrueckeKnopf(d, QStringLiteral("Abbrechen"));
    });
    auto* drehen = fenster.findChild<QPushButton*>(QStringLiteral("BitBtnDXFDrehe"));
    ASSERT_NE(drehen, nullptr);
    // click() on a disabled button does nothing, and the test would then fail for the wrong
    // reason.
    ASSERT_TRUE(drehen->isEnabled());
    drehen->click();
    EXPECT_EQ(antwort.gesehen, 1);
    EXPECT_TRUE(meldung.contains(QString::fromUtf8("\"Drehen\"")));
    EXPECT_TRUE(meldung.contains(QString::fromUtf8("Selektionen l\u00f6schen?")));
    // Cancelling stops the whole action: the selection is still there and the drawing has not been
    // turned.
    EXPECT_EQ(fenster.Dokument->Auftrag().AktEbene()->Selektionen.size(), 1u);
    EXPECT_NEAR(X(0), 50, 1e-9);

    // The same question answered with yes, this time for mirroring: the selections are deleted and
    // the end point goes from X = 50 to -50.
    shell_test::DialogAntwort ja([&](QWidget* d) { shell_test::DrueckeKnopf(d, QStringLiteral("Ja")); });
    contour::BitBtnDXFSpiegelnXClick(fenster, true);
    EXPECT_EQ(ja.gesehen, 1);
    EXPECT_TRUE(fenster.Dokument->Auftrag().AktEbene()->Selektionen.empty());
    EXPECT_NEAR(X(0), -50, 1e-9);
}

TEST_F(ZeichnungsFenster, RotationShowsInTheNextFrameAndEmptiesTheHistory)
{
    // Two edits recorded, one undone: both history lists hold an entry.
    fenster.Dokument->Verlauf().VerlaufZurueckAdd("a", contour::verlauf_art::Geaendert, false, 0, 0,
                                      KopiereDxfEntity(*Zeichnung().Elemente[0]), std::nullopt);
    fenster.Dokument->Verlauf().VerlaufZurueckAdd("b", contour::verlauf_art::Geaendert, false, 0, 1,
                                      KopiereDxfEntity(*Zeichnung().Elemente[1]), std::nullopt);
    // Undo takes the last entry, "b", over to the redo list, while "a" stays in the undo list.
    fenster.Dokument->Verlauf().Rueckgaengig(Zeichnung().Elemente);
    ASSERT_FALSE(fenster.Dokument->Verlauf().Zurueck().empty());
    ASSERT_FALSE(fenster.Dokument->Verlauf().Wieder().empty());

    // Taken after the undo, so that only the rotation lies between the two pictures.
    const QImage vorher = Bild();
    Feld("ZEditDXFDrehen", 90);
    fenster.findChild<QPushButton*>(QStringLiteral("BitBtnDXFDrehe"))->click();
    // Turned to the left about the zero point: the bottom line now stands on the right.
    EXPECT_NEAR(X(0, false), 50, 1e-9);
    // A quarter turn to the left takes (x, y) to (-y, x): the start (-50, -50) goes to (50, -50)
    // and the end (50, -50) to (50, 50).
    EXPECT_NEAR(Y(0, false), -50, 1e-9);
    EXPECT_NEAR(X(0), 50, 1e-9);
    EXPECT_NEAR(Y(0), 50, 1e-9);
    // The extents are the same square before and after, so the difference comes from the lines
    // themselves: the L had its upright on the left and now has it on the right.
    EXPECT_NE(Bild(), vorher);
    // The entries hold copies of elements from before the turn. Undo or redo with one of them
    // would put an unturned element into the turned drawing, so both lists must be empty.
    EXPECT_TRUE(fenster.Dokument->Verlauf().Zurueck().empty());
    EXPECT_TRUE(fenster.Dokument->Verlauf().Wieder().empty());
}

} // namespace contour_window_levels_tree_test
