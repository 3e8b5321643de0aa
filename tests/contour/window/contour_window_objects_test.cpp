// The "&Objekte" page of the contour window: the object table's texts and status, cut, copy,
// paste and delete with their history, sorting, "Rück" and "Wied", and loading further DXF,
// SEL and NC files into the open drawing.

#include "contour/window/contour_window_objects.h"
#include "contour/document/contour_document.h"

#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "components/markup_label.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_view_bar.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_new_objects.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_object_shapes.h"
#include "contour/window/contour_window_object_transforms.h"
#include "drawing/render/dxf_gl_widget.h"
#include "drawing/tdxf.h"
#include "example_folder_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"
#include "window_activation.h"

namespace contour_window_objects_test {

using namespace veltocam;
using namespace veltocam::drawing;
using contour::TKonturObjekte;
using contour::TVELTOKontur;
using contour::TKonturZeichenAnsicht;
using contour_window_test_files::Linie;

std::string Zeichnung(const std::string& elemente)
{
    return "0\nSECTION\n2\nENTITIES\n" + elemente + "0\nENDSEC\n0\nEOF\n";
}

// n lines one above the other: line i from (i, 10 i) to (i + 5, 10 i).
std::string Linien(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += Linie(i, 10 * i, i + 5, 10 * i);
    return s;
}

class ObjekteSeite : public contour_window_test_files::BeispielOrdner {
protected:
    void Oeffnen(const std::string& elemente)
    {
        Schreibe("zeichnung.dxf", Zeichnung(elemente));
        f = std::make_unique<TVELTOKontur>();
        f->resize(1400, 800);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
        f->SetzeFensterBereit();
        f->FormResize();
        f->SetzeDaten(nullptr);
        ASSERT_TRUE(fenster_controls::DateiListeVon(*f)->MarkiereDatei("zeichnung.dxf"));
        f->findChild<QPushButton*>("BitBtn9")->click();
        fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetObjekte"));
        o = f->Objekte.get();
        ASSERT_NE(o, nullptr);
        o->Signalton = [this] { ++toene; };
        o->Fehlerbericht = [this](int, const QString& wo, const QString& was) { berichte << wo + " | " + was; };
        ASSERT_EQ(o->Modell->Zeilen(), static_cast<int>(Elemente().size()));
    }
    void TearDown() override
    {
        contour::ObjektZwischenablage().clear();
        f.reset();
        BeispielOrdner::TearDown();
    }
    TEntityListe& Elemente() { return f->ZeichenAnsicht().Zeichnung().Elemente; }
    std::vector<double> StartX()
    {
        std::vector<double> x;
        for (auto& e : Elemente())
            x.push_back(static_cast<double>(e->P1.X));
        return x;
    }
    void Markiere(std::vector<int> zeilen, int fokus)
    {
        bool erste = true;
        for (int z : zeilen) {
            o->TabelleSSNeuObjekteSetAktPos(z, !erste, false);
            erste = false;
        }
        o->TabelleSSNeuObjekteSetAktPos(fokus, !erste, true);
    }
    // The user's clicks on the rows: the first plain, the further ones and at last the
    // focused one with Ctrl.
    void KlickeZeilen(std::vector<int> zeilen, int fokus)
    {
        QTableView* t = o->TabelleSSNeuObjekte;
        std::erase(zeilen, fokus);
        zeilen.push_back(fokus);
        bool erste = true;
        for (int z : zeilen) {
            const QModelIndex i = t->model()->index(z, 1);
            t->scrollTo(i);
            QTest::mouseClick(t->viewport(), Qt::LeftButton, erste ? Qt::NoModifier : Qt::ControlModifier,
                              t->visualRect(i).center());
            erste = false;
        }
        QApplication::processEvents();
    }
    // The idle update with the table as the active control, then the button.
    void Klick(QToolButton* knopf)
    {
        o->TabelleSSNeuObjekte->setFocus();
        o->Leerlauf();
        ASSERT_TRUE(knopf->isVisible()) << knopf->objectName().toStdString();
        ASSERT_TRUE(knopf->isEnabled()) << knopf->objectName().toStdString();
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    std::unique_ptr<TVELTOKontur> f;
    TKonturObjekte* o = nullptr;
    int toene = 0;
    QStringList berichte;
};

TEST(ObjektTabelle, CellTextsByKind)
{
    auto linie = NeueDxfEntity(entity_art::Linie);
    linie->P2 = Punkt3D(12.5, 0, 0);
    auto kreis = NeueDxfEntity(entity_art::Kreis);
    kreis->P1 = Punkt3D(10, 20, 0);
    kreis->P2.X = 5;
    auto punkt = NeueDxfEntity(entity_art::Punkt);
    punkt->P1 = Punkt3D(-3.25, 4, 0);
    punkt->Kennung = -99;
    auto mass = NeueDxfEntity(entity_art::Linie);
    mass->Merkmal = 1;
    struct Fall {
        const TIntDxfEntity* e;
        int spalte;
        double offX, offY;
        const char* text;
    } faelle[] = {
        {linie.get(), 2, 0, 0, "XS=   0.000  YS=   0.000  L=   12.500\nXE=  12.500  YE=   0.000"},
        {linie.get(), 2, 2.5, -1, "XS=  -2.500  YS=   1.000  L=   12.500\nXE=  10.000  YE=   1.000"},
        {linie.get(), 0, 0, 0, "4 "},
        {linie.get(), 1, 0, 0, "Gerade"},
        {kreis.get(), 2, 0, 0, "XM=  10.000  YM=  20.000\n \xC3\xB8=  10.000"},
        {punkt.get(), 2, 0, 0, "XM=  -3.250  YM=   4.000"},
        {punkt.get(), 1, 0, 0, "Punkt\n(Neu)"},
        {mass.get(), 1, 0, 0, "Gerade Mass"},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(contour::ObjektZellText(*c.e, 3, c.spalte, c.offX, c.offY), QString::fromUtf8(c.text)) << c.text;

    EXPECT_EQ(contour::ObjektStatusText(7, 12, 2), QStringLiteral("Objekt 8 von 12  (2 markiert)"));
    EXPECT_EQ(contour::ObjektStatusText(7, 12, 1), QStringLiteral("Objekt 8 von 12"));
    EXPECT_EQ(contour::ObjektStatusText(-1, 12, 0), QStringLiteral("12 Objekt(e)"));
}

TEST_F(ObjekteSeite, TableRowsStatusAndHighlightOfTheMarkedObjects)
{
    Oeffnen(Linien(12));
    EXPECT_EQ(o->TabelleSSNeuObjekteGetText(0, 2),
              QStringLiteral("XS=   0.000  YS=   0.000  L=    5.000\nXE=   5.000  YE=   0.000"));
    EXPECT_EQ(o->TabelleSSNeuObjekte->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Position in mm"));
    KlickeZeilen({3}, 7);
    EXPECT_EQ(f->Texte->StatusText, QStringLiteral("Objekt 8 von 12  (2 markiert)"));
    EXPECT_EQ(o->AktNewSSEntity(), Elemente()[7].get());
    EXPECT_EQ(f->ZeichenAnsicht().AktObjekteZeilen(), (std::vector<int>{3, 7}));
    // The focused object red with the marker, the other marked one orange.
    const TEntityListe& hell = f->ZeichenAnsicht().Zeichnung().Zusatzliste;
    ASSERT_EQ(hell.size(), 2u);
    EXPECT_EQ(hell[0]->AnzeigeFarbe, 0x0000FF);
    EXPECT_EQ(hell[0]->Marke, MarkeMarkerFarbe1);
    EXPECT_EQ(hell[0]->P1.Y, 70);
    EXPECT_EQ(hell[1]->AnzeigeFarbe, 0x4080FF);
    EXPECT_EQ(hell[1]->P1.Y, 30);
}

// Counts the paint events a widget receives.
class Malzaehler : public QObject {
public:
    int Anzahl = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++Anzahl;
        return QObject::eventFilter(o, e);
    }
};

TEST_F(ObjekteSeite, AnObjectChangedInPlaceIsRepaintedInTheTable)
{
    // The edit panels change the current object in place and then report the change; the
    // table must show the new position without waiting for some other repaint.
    Oeffnen(Linien(3));
    KlickeZeilen({}, 0);
    Malzaehler maler;
    o->TabelleSSNeuObjekte->viewport()->installEventFilter(&maler);
    // Let the window settle: no paint for a while.
    for (int i = 0; i < 20 && (i == 0 || maler.Anzahl > 0); ++i) {
        maler.Anzahl = 0;
        QTest::qWait(300);
    }
    ASSERT_EQ(maler.Anzahl, 0);
    Elemente()[0]->P2.X = 20;
    o->ZeichnungGeaendert();
    QTRY_VERIFY_WITH_TIMEOUT(maler.Anzahl > 0, 2000);
}

TEST_F(ObjekteSeite, ARightClickMakesItsRowCurrentAlsoWhenTheSortMenuOpensOnThePress)
{
    Oeffnen(Linien(3));
    KlickeZeilen({}, 0);
    // Here the context menu comes with the press, and the release goes to the menu.
    QWidget* vp = o->TabelleSSNeuObjekte->viewport();
    const QPoint p = o->TabelleSSNeuObjekte->visualRect(o->Modell->index(1, 1)).center();
    QTest::mousePress(vp, Qt::RightButton, {}, p);
    QContextMenuEvent menue(QContextMenuEvent::Mouse, p, vp->mapToGlobal(p));
    QApplication::sendEvent(vp, &menue);
    EXPECT_TRUE(o->PopupMenuTabelleObjekte->isVisible());
    o->PopupMenuTabelleObjekte->hide();
    EXPECT_EQ(o->MarkierteZeilen(), std::vector<int>{1});
    EXPECT_EQ(o->AktNewSSEntity(), Elemente()[1].get());
    EXPECT_EQ(f->ZeichenAnsicht().Zeichnung().Zusatzliste.front()->P1.Y, 10);
    QTest::mouseRelease(vp, Qt::RightButton, {}, p);
}

TEST_F(ObjekteSeite, SelectionFitShowsTheMarkedObjects)
{
    Oeffnen(Linien(4));
    Markiere({0}, 1);
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    v.BitBtn3Click();
    // Lines (0,0)-(5,0) and (1,10)-(6,10): the box centre (3, 5), the drawing's is (4, 15).
    EXPECT_DOUBLE_EQ(static_cast<double>(v.Zeichnung().AnsichtMitteX), 3);
    EXPECT_DOUBLE_EQ(static_cast<double>(v.Zeichnung().AnsichtMitteY), 5);
}

TEST_F(ObjekteSeite, EnglishTitlesCellsAndHistoryTexts)
{
    Oeffnen(Linien(2));
    components::SetzeSprache(2);
    const auto header = [this](int spalte) {
        return o->TabelleSSNeuObjekte->model()->headerData(spalte, Qt::Horizontal).toString();
    };
    EXPECT_EQ(header(0), QStringLiteral("No."));
    EXPECT_EQ(header(1), QStringLiteral("Type"));
    EXPECT_EQ(o->TabelleSSNeuObjekteGetText(0, 1), QStringLiteral("Line"));
    Markiere({0}, 1);
    Klick(o->ToolButtonSSNeuDel);
    o->Leerlauf();
    const QString hinweis = o->Rueckgaengig1->toolTip();
    EXPECT_EQ(contour::ObjektStatusText(-1, 3, 0), QStringLiteral("3 Object(s)"));
    components::SetzeSprache(1);
    EXPECT_EQ(hinweis, QStringLiteral("Undo (Delete object/s)"));
    EXPECT_EQ(header(0), QStringLiteral("Nr."));
}

TEST_F(ObjekteSeite, DeletingRowsTwoAndFiveAndUndoingRestoresBothMarked)
{
    Oeffnen(Linien(6));
    const std::vector<double> vorher = StartX();
    Markiere({2}, 5);
    Klick(o->ToolButtonSSNeuDel);
    EXPECT_EQ(StartX(), (std::vector<double>{0, 1, 3, 4}));
    ASSERT_EQ(f->Dokument->Verlauf().Zurueck().size(), 1u);
    const auto& paare = *f->Dokument->Verlauf().Zurueck().front().Paare;
    ASSERT_EQ(paare.size(), 2u);
    EXPECT_EQ(paare[0].Index, 5);
    EXPECT_EQ(paare[1].Index, 2);
    // The row that is now last is focused.
    EXPECT_EQ(o->FokusZeile(), 2);

    Klick(o->Rueckgaengig1);
    EXPECT_EQ(StartX(), vorher);
    EXPECT_EQ(o->MarkierteZeilen(), (std::vector<int>{2, 5}));
    EXPECT_EQ(o->FokusZeile(), 5);
    EXPECT_EQ(o->Modell->Zeilen(), 6);
    EXPECT_EQ(o->AktNewSSEntity(), Elemente()[5].get());

    // Nothing marked: the buttons are off, and the keys in the table beep and change nothing.
    o->TabelleSSNeuObjekte->selectionModel()->clearSelection();
    o->TabelleSSNeuObjekte->setFocus();
    o->Leerlauf();
    for (QToolButton* b : {o->ToolButtonSSNeuDel, o->ToolButtonSSNeuStrgX, o->ToolButtonSSNeuStrgC})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_Delete);
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(toene, 3);
    EXPECT_EQ(Elemente().size(), 6u);
}

TEST_F(ObjekteSeite, CutThenPasteTwiceMarksOnlyTheSecondPasteNew)
{
    Oeffnen(Linien(3));
    Markiere({}, 1);
    o->TabelleSSNeuObjekte->setFocus();
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(Elemente().size(), 2u);
    ASSERT_EQ(contour::ObjektZwischenablage().size(), 1u);
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().front().Art, contour::verlauf_art::Ausgeschnitten);

    Markiere({}, 0);
    Klick(o->ToolButtonSSNeuStrgV);
    ASSERT_EQ(Elemente().size(), 3u);
    EXPECT_EQ(Elemente()[1]->P1.X, 1);
    EXPECT_EQ(Elemente()[1]->Kennung, 0);
    EXPECT_EQ(o->TabelleSSNeuObjekteGetText(1, 1), QStringLiteral("Gerade"));
    EXPECT_EQ(o->MarkierteZeilen(), (std::vector<int>{1}));

    // Back in the table (the button took the focus), Ctrl+V.
    o->TabelleSSNeuObjekte->setFocus();
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Elemente().size(), 4u);
    EXPECT_EQ(Elemente()[2]->P1.X, 1);
    EXPECT_EQ(Elemente()[2]->Kennung, -99);
    EXPECT_EQ(Elemente()[2]->AnzeigeFarbe, 0xFFFF00);
    EXPECT_EQ(o->TabelleSSNeuObjekteGetText(2, 1), QStringLiteral("Gerade\n(Neu)"));
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().front().Art, contour::verlauf_art::MehrereHinzugefuegt);
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().size(), 3u);

    // Copy marks what it takes new; the Delete key deletes while the table is active.
    Markiere({}, 3);
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(contour::ObjektZwischenablage().front()->Kennung, -99);
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_Delete);
    EXPECT_EQ(Elemente().size(), 3u);
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().front().Art, contour::verlauf_art::Geloescht);
}

TEST_F(ObjekteSeite, CuttingEveryObjectLeavesAnEmptyTableAndAPasteGoesToRowZero)
{
    Oeffnen(Linien(3));
    Markiere({0, 1}, 2);
    Klick(o->ToolButtonSSNeuStrgX);
    EXPECT_TRUE(Elemente().empty());
    EXPECT_EQ(o->Modell->Zeilen(), 0);
    EXPECT_EQ(o->AktNewSSEntity(), nullptr);
    EXPECT_EQ(o->FokusZeile(), -1);
    EXPECT_EQ(f->Texte->StatusText, QStringLiteral("0 Objekt(e)"));

    Klick(o->ToolButtonSSNeuStrgV);
    EXPECT_EQ(StartX(), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(o->MarkierteZeilen(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(o->FokusZeile(), 0);
    // Undoing the paste empties the drawing again, and the current object and highlight with it.
    const TEntityListe& hell = f->ZeichenAnsicht().Zeichnung().Zusatzliste;
    EXPECT_EQ(hell.size(), 3u);
    Klick(o->Rueckgaengig1);
    EXPECT_TRUE(Elemente().empty());
    EXPECT_EQ(o->AktNewSSEntity(), nullptr);
    EXPECT_TRUE(hell.empty());
}

TEST_F(ObjekteSeite, SortingOrdersTheObjectsAndIsOneUndoStep)
{
    Oeffnen(Linie(30, 0, 40, 0) + Linie(10, 5, 20, 5) + Linie(10, 1, 0, 1) + Linie(20, 0, 25, 0));
    Markiere({}, 0);
    Klick(o->ToolButtonSSNeuDel);
    Markiere({}, 0);
    Klick(o->ToolButtonSSNeuDel);
    Klick(o->Rueckgaengig1);
    ASSERT_EQ(f->Dokument->Verlauf().Zurueck().size(), 1u);
    ASSERT_EQ(f->Dokument->Verlauf().Wieder().size(), 1u);

    QAction* steigendPos = o->PopupMenuTabelleObjekte->findChild<QAction*>("ObjekteSortierenSPos");
    ASSERT_NE(steigendPos, nullptr);
    steigendPos->trigger();
    EXPECT_EQ(StartX(), (std::vector<double>{10, 10, 20}));
    EXPECT_EQ(Elemente()[0]->P1.Y, 1);
    // The sort is an edit of its own: it empties redo and "Rück" gives the order back.
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().size(), 2u);
    EXPECT_TRUE(f->Dokument->Verlauf().Wieder().empty());
    o->Leerlauf();
    EXPECT_TRUE(o->Rueckgaengig1->isEnabled());
    EXPECT_FALSE(o->Wiederholen1->isEnabled());
    Klick(o->Rueckgaengig1);
    EXPECT_EQ(StartX(), (std::vector<double>{10, 10, 20}));
    EXPECT_EQ(Elemente()[0]->P1.Y, 5);
    Klick(o->Wiederholen1);
    EXPECT_EQ(StartX(), (std::vector<double>{10, 10, 20}));
    EXPECT_EQ(Elemente()[0]->P1.Y, 1);

    // "Selektion" ascending: the marked objects first, in their order.
    Markiere({1}, 2);
    o->PopupMenuTabelleObjekte->findChild<QAction*>("ObjekteSortierenSSel")->trigger();
    EXPECT_EQ(StartX(), (std::vector<double>{10, 20, 10}));
    EXPECT_EQ(o->MarkierteZeilen(), (std::vector<int>{0, 1}));
    o->PopupMenuTabelleObjekte->findChild<QAction*>("ObjekteSortierenFNr")->trigger();
    // "Nr." descending reverses the table.
    EXPECT_EQ(StartX(), (std::vector<double>{10, 20, 10}));
    EXPECT_EQ(Elemente()[0]->P1.Y, 1);
    EXPECT_EQ(Elemente()[2]->P1.Y, 5);
}

TEST_F(ObjekteSeite, FiftyOneEditsKeepFiftyAndANewEditEmptiesRedo)
{
    Oeffnen(Linien(60));
    for (int i = 0; i < 51; ++i) {
        Markiere({}, 0);
        Klick(o->ToolButtonSSNeuDel);
    }
    EXPECT_EQ(Elemente().size(), 9u);
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().size(), 50u);
    o->Leerlauf();
    EXPECT_EQ(o->Rueckgaengig1->toolTip(), QString::fromUtf8("Rückgängig (Objekt/e löschen)"));
    EXPECT_EQ(o->Wiederholen1->toolTip(), QStringLiteral("Wiederherstellen"));
    for (int i = 0; i < 50; ++i) {
        o->Leerlauf();
        ASSERT_TRUE(o->Rueckgaengig1->isEnabled());
        o->Rueckgaengig1->click();
    }
    // The first delete stays done.
    EXPECT_EQ(Elemente().size(), 59u);
    EXPECT_EQ(Elemente()[0]->P1.X, 1);
    o->Leerlauf();
    EXPECT_FALSE(o->Rueckgaengig1->isEnabled());
    EXPECT_EQ(o->Rueckgaengig1->toolTip(), QString::fromUtf8("Rückgängig"));
    EXPECT_EQ(o->Wiederholen1->toolTip(), QString::fromUtf8("Wiederherstellen (Objekt/e löschen)"));

    o->Wiederholen1->click();
    EXPECT_EQ(Elemente().size(), 58u);
    Markiere({}, 0);
    Klick(o->ToolButtonSSNeuDel);
    o->Leerlauf();
    EXPECT_FALSE(o->Wiederholen1->isEnabled());
    EXPECT_TRUE(f->Dokument->Verlauf().Wieder().empty());
}

TEST_F(ObjekteSeite, TwoDrawingsGoAboveLeftAlignedAndOneUndoRemovesBoth)
{
    Oeffnen(Linie(0, 0, 100, 0) + Linie(100, 0, 100, 50));
    Schreibe("a.dxf", Zeichnung(Linie(5, 5, 25, 5)));
    Schreibe("b.dxf", Zeichnung(Linie(3, 7, 13, 17)));
    Schreibe("kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\nkaputt\nkaputt\nkaputt\nkaputt\n");
    QString gefragtFilter;
    o->DateiWahl = [&](const QString& filter, const QString&) {
        gefragtFilter = filter;
        return QStringList{QString::fromStdString((beispiele() / "a.dxf").string()),
                           QString::fromStdString((beispiele() / "kaputt.dxf").string()),
                           QString::fromStdString((beispiele() / "b.dxf").string())};
    };
    o->ToolButtonSSNeuDateiNachLaden->click();
    EXPECT_TRUE(gefragtFilter.contains("*.DXF")) << gefragtFilter.toStdString();
    ASSERT_EQ(Elemente().size(), 4u);
    // The first file 10 mm above the drawing, the second 10 mm above the first.
    EXPECT_DOUBLE_EQ(static_cast<double>(Elemente()[2]->P1.X), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Elemente()[2]->P1.Y), 60);
    EXPECT_DOUBLE_EQ(static_cast<double>(Elemente()[3]->P1.X), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(Elemente()[3]->P1.Y), 70);
    EXPECT_EQ(Elemente()[3]->Kennung, -99);
    EXPECT_EQ(o->MarkierteZeilen(), (std::vector<int>{2, 3}));
    EXPECT_EQ(o->FokusZeile(), 2);
    ASSERT_EQ(berichte.size(), 1);
    EXPECT_TRUE(berichte[0].contains("kaputt.dxf")) << berichte[0].toStdString();
    ASSERT_EQ(f->Dokument->Verlauf().Zurueck().size(), 1u);
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().front().Text, "Objekt/e Dateiladen");

    Klick(o->Rueckgaengig1);
    EXPECT_EQ(Elemente().size(), 2u);
    Klick(o->Wiederholen1);
    ASSERT_EQ(Elemente().size(), 4u);
    EXPECT_DOUBLE_EQ(static_cast<double>(Elemente()[3]->P1.Y), 70);
}

// ---- the object editor joined on the page ----

// Pixels of the drawing within 2 pixels of the drawing point (x, y) on a horizontal line that
// differ from the picture 8 pixels above and below them (where the raw material or the
// background shows).
int GezeichnetBei(contour::TKonturZeichenAnsicht& v, Extended x, Extended y)
{
    v.Leerlauf();
    QApplication::processEvents();
    const QImage bild = v.Image1->grabFramebuffer();
    int mx = 0, my = 0, t = 0;
    v.Image1->Zeichner().WeltZuBildschirm(x, y, 0, mx, my, t);
    int n = 0;
    for (int px = mx - 2; px <= mx + 2; ++px)
        for (int py = my - 2; py <= my + 2; ++py)
            n += bild.valid(px, py - 8) && bild.valid(px, py + 8) && bild.pixel(px, py) != bild.pixel(px, py - 8)
                 && bild.pixel(px, py) != bild.pixel(px, py + 8);
    return n;
}

// A line drawn with two clicks in the drawing, moved with the transforms panel, taken back and
// redone with "Rück" and "Wied", cut and pasted in the table: table, panel, drawing and the
// history buttons' hints follow every step.
TEST_F(ObjekteSeite, ALineDrawnInTheViewIsMovedUndoneRedoneCutAndPasted)
{
    Oeffnen(Linie(0, 0, 10, 0));
    ASSERT_NE(o->Neu, nullptr);
    ASSERT_NE(o->Transforme, nullptr);
    contour::TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    contour::TObjektNeu& neu = *o->Neu;
    // The tools sit on the page: new objects and shape tools on its tool bar, the creation
    // options with the transforms below the edit panels.
    EXPECT_EQ(neu.ToolButtonSSNeuGerade->parentWidget(), static_cast<QWidget*>(o->ToolBarSSNeu1()));
    EXPECT_EQ(o->Formen->ToolButtonSSNeuNEck->parentWidget(), static_cast<QWidget*>(o->ToolBarSSNeu1()));
    EXPECT_TRUE(o->PanelSSNeuVerschDrehen()->isAncestorOf(neu.ZEditSSNeuRaster));
    EXPECT_TRUE(o->PanelSSNeuVerschDrehen()->isAncestorOf(o->Transforme->SpeedButtonSSNeuVerschiebeR));
    EXPECT_TRUE(o->PanelSSNeuEdit()->isAncestorOf(o->Panels->PanelSSNeuGerade));

    // Raster 0.1 -> 0.2 -> 0.5 -> 1 through its ladder; no snapping.
    for (int i = 0; i < 3; ++i)
        neu.SpinButtonSSNeuRasterUp->click();
    EXPECT_EQ(neu.ZEditSSNeuRaster->ValueReal(), 1.0);
    neu.CheckBoxSSNeuAndocken->setChecked(false);
    const Extended ox = o->OffsetX(), oy = o->OffsetY();
    const auto klick = [&](Extended x, Extended y) {
        int px = 0, py = 0, t = 0;
        v.Image1->Zeichner().WeltZuBildschirm(x + ox, y + oy, 0, px, py, t);
        v.MausDown(Qt::LeftButton, Qt::NoModifier, px, py);
        v.MausUp(Qt::LeftButton, Qt::NoModifier, px, py);
    };
    const auto hinweise = [&](const char* rueck, const char* wied) {
        o->Leerlauf();
        EXPECT_EQ(o->Rueckgaengig1->toolTip(), QString::fromUtf8(rueck));
        EXPECT_EQ(o->Wiederholen1->toolTip(), QString::fromUtf8(wied));
    };
    const QString erst = QStringLiteral("XS=   2.000  YS=   8.000  L=    6.000\nXE=   8.000  YE=   8.000");
    const QString verschoben = QStringLiteral("XS=  12.000  YS=   8.000  L=    6.000\nXE=  18.000  YE=   8.000");
    // The rows' position texts and whether the new line shows near its middle (Mitte).
    const auto stand = [&](const std::vector<QString>& texte, Extended mitteX, bool sichtbar) {
        ASSERT_EQ(o->Modell->Zeilen(), static_cast<int>(texte.size()));
        ASSERT_EQ(Elemente().size(), texte.size());
        for (std::size_t i = 0; i < texte.size(); ++i)
            EXPECT_EQ(o->TabelleSSNeuObjekteGetText(static_cast<int>(i), 2), texte[i]) << "row " << i;
        EXPECT_EQ(GezeichnetBei(v, mitteX + ox, 8 + oy) > 0, sichtbar) << "drawn near x " << static_cast<double>(mitteX);
    };
    const QString linie0 = o->TabelleSSNeuObjekteGetText(0, 2);
    stand({linie0}, 5, false);

    // "Neu G" (after the marked first line), then two clicks near (2.3, 7.8) and (7.8, 8.2):
    // the raster gives (2, 8)-(8, 8).
    Markiere({0}, 0);
    neu.ToolButtonSSNeuGerade->click();
    EXPECT_TRUE(v.LabelPos2->Caption().contains(QStringLiteral("Bitte Startpunkt mit Maus markieren!")));
    klick(2.3, 7.8);
    klick(7.8, 8.2);
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());
    stand({linie0, erst}, 5, true);
    EXPECT_EQ(o->TabelleSSNeuObjekteGetText(1, 1), QStringLiteral("Gerade\n(Neu)"));
    EXPECT_EQ(o->MarkierteZeilen(), std::vector<int>{1});
    ASSERT_EQ(o->AktNewSSEntity(), Elemente()[1].get());
    EXPECT_TRUE(o->Panels->PanelSSNeuGerade->isVisible());
    EXPECT_EQ(o->Panels->ZEditSSNeuGeradeEPX->ValueReal(), 8.0);
    hinweise("Rückgängig (Neues Geraden Objekt)", "Wiederherstellen");

    // 10 mm to the right: the panel, the table, the drawing and the move label follow.
    o->Transforme->ZEditSSNeuVerschiebeXY->SetValueReal(10);
    o->Transforme->SpeedButtonSSNeuVerschiebeR->click();
    stand({linie0, verschoben}, 15, true);
    EXPECT_EQ(GezeichnetBei(v, 5 + ox, 8 + oy), 0);
    EXPECT_EQ(o->Panels->ZEditSSNeuGeradeSPX->ValueReal(), 12.0);
    EXPECT_EQ(o->Transforme->LabelSSNeuVerschiebeX->text(), QStringLiteral("10.0000 mm"));
    hinweise("Rückgängig (Objekt/e verschieben)", "Wiederherstellen");

    // "Rück" twice: back to where it was drawn (the move label starts again), then gone.
    o->Rueckgaengig1->click();
    stand({linie0, erst}, 5, true);
    EXPECT_EQ(o->Transforme->LabelSSNeuVerschiebeX->text(), QStringLiteral("0.0000 mm"));
    EXPECT_EQ(GezeichnetBei(v, 15 + ox, 8 + oy), 0);
    hinweise("Rückgängig (Neues Geraden Objekt)", "Wiederherstellen (Objekt/e verschieben)");
    o->Rueckgaengig1->click();
    stand({linie0}, 5, false);
    hinweise("Rückgängig", "Wiederherstellen (Neues Geraden Objekt)");
    EXPECT_FALSE(o->Rueckgaengig1->isEnabled());

    // "Wied" twice: drawn, then moved again.
    o->Wiederholen1->click();
    stand({linie0, erst}, 5, true);
    o->Wiederholen1->click();
    stand({linie0, verschoben}, 15, true);
    hinweise("Rückgängig (Objekt/e verschieben)", "Wiederherstellen");

    // Cut in the table, then paste in front of the first line: the moved line comes back.
    Markiere({1}, 1);
    o->TabelleSSNeuObjekte->setFocus();
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_X, Qt::ControlModifier);
    stand({linie0}, 15, false);
    hinweise("Rückgängig (Objekt/e ausschneiden)", "Wiederherstellen");
    o->TabelleSSNeuObjekte->clearSelection();
    o->TabelleSSNeuObjekte->selectionModel()->clearCurrentIndex();
    QTest::keyClick(o->TabelleSSNeuObjekte, Qt::Key_V, Qt::ControlModifier);
    stand({verschoben, linie0}, 15, true);
    EXPECT_EQ(o->MarkierteZeilen(), std::vector<int>{0});
    hinweise("Rückgängig (Objekt/e einfügen)", "Wiederherstellen");
    EXPECT_TRUE(berichte.isEmpty());
}

} // namespace contour_window_objects_test

namespace contour_window_objects_test {

// The line panel in the window: a value typed key by key into a field and a turn button change
// the current line; "Rück" and "Wied" take each edit back and bring it again, with the table,
// the panel's fields and the history hints following.
TEST_F(ObjekteSeite, PanelFieldAndButtonEditsGoBackAndComeAgain)
{
    Oeffnen(Linie(0, 0, 10, 0));
    KlickeZeilen({0}, 0);
    ASSERT_EQ(o->AktNewSSEntity(), Elemente()[0].get());
    contour::TObjektPanels& p = *o->Panels;
    ASSERT_TRUE(p.PanelSSNeuGerade->isVisible());
    const auto hinweise = [&](const char* rueck, const char* wied) {
        o->Leerlauf();
        EXPECT_EQ(o->Rueckgaengig1->toolTip(), QString::fromUtf8(rueck));
        EXPECT_EQ(o->Wiederholen1->toolTip(), QString::fromUtf8(wied));
    };
    // The line's state: the table's position text, the panel's end y and the element's ends.
    struct TStand {
        QString Zeile;
        double EPY;
        Extended X1, Y1, X2, Y2;
        bool operator==(const TStand&) const = default;
    };
    const auto stand = [&] {
        const TIntDxfEntity& e = *Elemente()[0];
        return TStand{o->TabelleSSNeuObjekteGetText(0, 2), p.ZEditSSNeuGeradeEPY->ValueReal(), e.P1.X, e.P1.Y,
                      e.P2.X, e.P2.Y};
    };
    const TStand anfang = stand();
    EXPECT_EQ(anfang.Zeile, QStringLiteral("XS=   0.000  YS=   0.000  L=   10.000\nXE=  10.000  YE=   0.000"));

    // "2", "25" typed into the end y field: one entry for the visit, the table follows.
    p.ZEditSSNeuGeradeEPY->setFocus();
    QTRY_VERIFY(p.ZEditSSNeuGeradeEPY->hasFocus());
    p.ZEditSSNeuGeradeEPY->selectAll();
    QTest::keyClicks(p.ZEditSSNeuGeradeEPY, QStringLiteral("25"));
    const TStand getippt = stand();
    EXPECT_EQ(getippt.Zeile, QStringLiteral("XS=   0.000  YS=   0.000  L=   26.926\nXE=  10.000  YE=  25.000"));
    EXPECT_EQ(o->Verlauf().Zurueck().size(), 1u);
    hinweise("Rückgängig (Geänderter Wert im Objekt)", "Wiederherstellen");

    // The turn about the start, pressed with the mouse.
    QTest::mouseClick(p.SpeedButtonSSNeuGeSW90Rechts, Qt::LeftButton);
    const TStand gedreht = stand();
    EXPECT_EQ(gedreht.Zeile, QStringLiteral("XS=   0.000  YS=   0.000  L=   26.926\nXE=  25.000  YE= -10.000"));
    EXPECT_EQ(gedreht.EPY, -10.0);
    hinweise("Rückgängig (Drehen 90° Objekt)", "Wiederherstellen");

    Klick(o->Rueckgaengig1);
    EXPECT_EQ(stand(), getippt);
    hinweise("Rückgängig (Geänderter Wert im Objekt)", "Wiederherstellen (Drehen 90° Objekt)");
    Klick(o->Rueckgaengig1);
    EXPECT_EQ(stand(), anfang);
    hinweise("Rückgängig", "Wiederherstellen (Geänderter Wert im Objekt)");
    EXPECT_FALSE(o->Rueckgaengig1->isEnabled());
    Klick(o->Wiederholen1);
    EXPECT_EQ(stand(), getippt);
    Klick(o->Wiederholen1);
    EXPECT_EQ(stand(), gedreht);
    hinweise("Rückgängig (Drehen 90° Objekt)", "Wiederherstellen");
    EXPECT_EQ(toene, 0);
}

} // namespace contour_window_objects_test
