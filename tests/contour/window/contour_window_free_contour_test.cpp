/*
 * Drives the editor for free contours through the real window: buttons are clicked, fields are
 * typed into, and the results are read from the job's selections, the drawing and the undo
 * history. The editor works on a selection of the current level; its table lists points, so a
 * chain of n elements has n + 1 rows. Opening a new selection adds it to the level at once,
 * finishing keeps it and cancelling removes it, whereas cancelling the editing of an existing one
 * restores its elements. Later tests cover the page around the editor: panel swapping, idle rules,
 * deburring depth, heights and tool bars.
 */
#include "contour/window/contour_window_free_contour.h"
#include "contour/document/contour_document.h"

#include "components/history_combo.h"
#include "components/numeric_edit.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_window_picking.h"
#include "contour/window/contour_window_select_tools.h"
#include "drawing/render/dxf_gl_widget.h"
#include "dialog_helper.h"
#include "drawing/element_geometry.h"
#include "example_folder_fixture.h"
#include "platform/ini_file.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>
#include "qtry_gtest.h"
#include "window_activation.h"

#include <functional>
#include <memory>
#include <optional>

namespace freie_kontur_fenster_test {

namespace drawing = veltocam::drawing;
using namespace veltocam::contour;
using veltocam::components::TZEdit;

// A window with a roughing tool of 10 mm active on its level.
class FreieKonturFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closes settings files an earlier test may have left open; TearDown does the same for the
        // next test.
        veltocam::shell::SchliesseIniDateien();
        contour_window_test_files::SelektSeiteZeigen(f);
        panel = FreieKonturPanel(f);
        ASSERT_NE(panel, nullptr);
        // The first index chooses the property and the second the tool: 0 is the name, 1 the
        // number that levels refer to, 2 the diameter. Tool 1 therefore has 10 mm and tool 2 has 6
        // mm.
        f.Dokument->Werkzeuge().SetzeZelle(0, 1, "Planfraeser");
        f.Dokument->Werkzeuge().SetzeZelle(1, 1, "T1");
        f.Dokument->Werkzeuge().SetzeZelle(2, 1, "10");
        f.Dokument->Werkzeuge().SetzeZelle(0, 2, "Schlichtfraeser");
        f.Dokument->Werkzeuge().SetzeZelle(1, 2, "T2");
        f.Dokument->Werkzeuge().SetzeZelle(2, 2, "6");
        Ebene().Werkzeug = {"T1", "T2", ""};
        // Just the first tool is active, because planning refuses to run with two; the planning
        // test switches the second on to provoke that.
        Ebene().WerkzeugAktiv = {1, 0, 0};
        Ebene().Zustellungen = {1, 1};
    }
    void TearDown() override
    {
        // The window is a plain member and is destroyed after TearDown, so it is closed here by
        // hand.
        f.close();
        veltocam::shell::SchliesseIniDateien();
    }
    // Looks the current level up on each call instead of keeping a reference from SetUp.
    drawing::TEbeneData& Ebene() { return *f.Dokument->Auftrag().AktEbene(); }
    QToolButton* Knopf(const char* name)
    {
        auto* b = f.findChild<QToolButton*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions can be used only in functions
        // that return void.
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void Tippe(TZEdit* e, const QString& text)
    {
        // Selecting everything first lets the typed text replace the old value; otherwise the keys
        // would be added to it. Real key events are sent so that the editor reacts as it does to a
        // user.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QString Zelle(int zeile, int spalte) const
    {
        // Reads the display text and not the stored number, so tests compare strings such as
        // "10.000".
        return panel->Modell->data(panel->Modell->index(zeile, spalte), Qt::DisplayRole).toString();
    }
    void WaehleZeile(int zeile)
    {
        // Making a row current is what focuses its point: the coordinate fields then edit that
        // point.
        panel->TabelleSelectFreieKontur->setCurrentIndex(panel->Modell->index(zeile, 0));
    }

    TVELTOKontur f;
    // Belongs to the window; the fixture neither creates nor deletes it.
    TFreieKonturPanel* panel = nullptr;
};

TEST_F(FreieKonturFenster, PNeuBautEineSelektionUndAbbruchEntferntSie)
{
    Knopf("ToolButtonS8")->click();
    ASSERT_TRUE(panel->Editor().Offen);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->LabelFreieKontur->text(), QString::fromUtf8("Selektion über Punkte frei definieren"));
    // The selection is in the level as soon as the editor opens, still without elements. That is
    // why cancelling has to remove it again.
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(panel->Modell->rowCount(), 0);
    EXPECT_FALSE(Knopf("ToolButtonFKFertig")->isEnabled());

    Tippe(panel->ZEditFKX, "10");
    Tippe(panel->ZEditFKY, "5");
    // The first new point creates a whole line, from the typed start (10, 5) to x = 50. One
    // element gives two table rows, its start and its end.
    Knopf("ToolButtonFKNeuPunkt")->click();
    ASSERT_EQ(panel->Modell->rowCount(), 2);
    EXPECT_EQ(Zelle(0, 1), "10.000");
    EXPECT_EQ(Zelle(0, 2), "5.000");
    // Column 3 names the object before the point and column 4 the one after it; at the ends of the
    // chain START and ENDE stand in for the missing neighbour.
    EXPECT_EQ(Zelle(0, 3), "START");
    EXPECT_EQ(Zelle(0, 4), "Gerade");
    EXPECT_EQ(Zelle(1, 1), "50.000");
    EXPECT_EQ(Zelle(1, 4), "ENDE");
    EXPECT_TRUE(Knopf("ToolButtonFKFertig")->isEnabled());
    // A single line cannot be closed, so this button stays disabled while finishing is already
    // allowed.
    EXPECT_FALSE(Knopf("ToolButtonFKSchliesen")->isEnabled());
    // The popup's items follow their buttons.
    QMenu* menue = panel->PopupMenuTFreieKonturPopup();
    const auto eintrag = [menue](const char* name) { return menue->findChild<QAction*>(QString::fromLatin1(name)); };
    ASSERT_NE(eintrag("ToolButtonFKSchliesen"), nullptr);
    EXPECT_FALSE(eintrag("ToolButtonFKSchliesen")->isEnabled());
    EXPECT_TRUE(eintrag("ToolButtonFKNeuPunkt")->isEnabled());
    EXPECT_TRUE(eintrag("ToolButtonFKFertigNeu")->isVisible());

    // The language switch gives the columns their texts through the model.
    EXPECT_TRUE(panel->Modell->setHeaderData(3, Qt::Horizontal, QStringLiteral("Object before")));
    EXPECT_EQ(panel->Modell->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Object before");
    // The neighbouring column keeps its German title: the header texts are stored separately for
    // each column.
    EXPECT_EQ(panel->Modell->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Objekt danach");

    // Moving the end point through the fields.
    WaehleZeile(1);
    Tippe(panel->ZEditFKY, "25");
    // The list is the selection's own, so this check shows that typing changes the job's element
    // and not just the table.
    const drawing::TEntityListe& l = *Ebene().Selektionen[0]->EntryListe;
    drawing::Extended x = 0, y = 0;
    drawing::EntityEndPunkt(*l[0], x, y);
    EXPECT_DOUBLE_EQ(static_cast<double>(y), 25.0);

    // The selection was new in this session, so cancelling takes it out of the level completely.
    Knopf("ToolButtonFKAbbruch")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(Ebene().Selektionen.empty());
}

TEST_F(FreieKonturFenster, FertigBehaeltDieSelektionUndPBeaBearbeitetSie)
{
    Knopf("ToolButtonS8")->click();
    Knopf("ToolButtonFKNeuPunkt")->click();
    Knopf("ToolButtonFKFertig")->click();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    // A chain of one element is filed as Einzel; the closed square further down becomes Kontur and
    // planned paths become Weiter.
    EXPECT_EQ(Ebene().Selektionen[0]->Art, veltocam::toolpath::selektion_art::Einzel);

    // Opens the editor on the existing selection, not on a new one. "Finish and new" is hidden in
    // this mode.
    Knopf("ToolButtonSS11")->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->PopupMenuTFreieKonturPopup()->findChild<QAction*>("ToolButtonFKFertigNeu")->isVisible());
    EXPECT_EQ(panel->Modell->rowCount(), 2);
    WaehleZeile(1);
    Tippe(panel->ZEditFKX, "70");
    // Typing had already moved the end point to x = 70 in the selection itself, so cancelling must
    // put back the 40 from before; the selection stays.
    Knopf("ToolButtonFKAbbruch")->click();
    drawing::Extended x = 0, y = 0;
    drawing::EntityEndPunkt(*Ebene().Selektionen[0]->EntryListe->front(), x, y);
    EXPECT_DOUBLE_EQ(static_cast<double>(x), 40.0) << "cancelling restores the element";
}

TEST_F(FreieKonturFenster, PlanenRechnetBahnenUndVerweigertZweiWerkzeuge)
{
    Ebene().WerkzeugAktiv = {1, 1, 0};
    // The answer has to be in place before the click, because the dialog appears and is closed
    // while click() is still running. The member gesehen counts the dialogs answered.
    shell_test::DialogAntwort ok([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    Knopf("ToolButtonS9")->click();
    EXPECT_EQ(ok.gesehen, 1);
    EXPECT_FALSE(panel->isVisible());
    // The refusal must leave nothing behind: no selection is added when planning does not start.
    EXPECT_TRUE(Ebene().Selektionen.empty());

    Ebene().WerkzeugAktiv = {1, 0, 0};
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    // Planning fills the drawing's limits, so they are set by hand to an area of 100 by 50.
    z.GrenzeMin = drawing::Punkt3D(0, 0, 0);
    z.GrenzeMax = drawing::Punkt3D(100, 50, 0);
    Knopf("ToolButtonS9")->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->ToolBarFKPL->isVisible());
    EXPECT_FALSE(panel->ToolBarFK->isVisible());
    EXPECT_TRUE(Knopf("ToolButtonFKPLLaengs")->isChecked());
    EXPECT_TRUE(Knopf("ToolButtonFKPLKeine")->isChecked());
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    // The reference is held across the next clicks: switching the connection has to recompute the
    // paths in this same selection.
    const drawing::TSelectListData& s = *Ebene().Selektionen[0];
    // Without connections the list holds just the 11 parallel lines.
    EXPECT_EQ(s.EntryListe->size(), 11u);
    EXPECT_EQ(panel->LabelFKPLSchnittbreiteIst->text(), "ist 4.636 mm");

    Knopf("ToolButtonFKPLBogen")->click();
    EXPECT_FALSE(Knopf("ToolButtonFKPLKeine")->isChecked());
    // An arc joins each pair of neighbouring lines: 11 lines and 10 arcs make 21 elements, and
    // index 1 is the first arc.
    EXPECT_EQ(s.EntryListe->size(), 21u);
    EXPECT_EQ(s.EntryListe->at(1)->Art, drawing::entity_art::Bogen);

    Knopf("ToolButtonFKPLFertig")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(s.Art, veltocam::toolpath::selektion_art::Weiter);
}

TEST_F(FreieKonturFenster, NEckGehtUeberDieSeiteDesFunktionsDialogs)
{
    Knopf("ToolButtonS8")->click();
    int gezeigt = 0;
    // The hook is handed the dialog when it is shown and has to end it, here with the accept
    // button; the counter proves that the page really appeared.
    panel->NEckBeimZeigen = [&gezeigt](TObjektWerkzeugeDlg& dlg) {
        ++gezeigt;
        EXPECT_EQ(dlg.AktGroupBox, ObjektWerkzeugSeite::NEck);
        dlg.BitBtnJa->click();
    };
    Knopf("ToolButtonFKNeuNEck")->click();
    EXPECT_EQ(gezeigt, 1);
    const drawing::TEntityListe& l = *Ebene().Selektionen[0]->EntryListe;
    EXPECT_EQ(l.size(), 4u) << "the square of the page's defaults";
    // Four sides give five rows: the closing point is listed at the start and again at the end.
    EXPECT_EQ(panel->Modell->rowCount(), 5);
    EXPECT_LT(l.front()->Marke, 0);

    // A cancelled page leaves the list as it was.
    panel->NEckBeimZeigen = [](TObjektWerkzeugeDlg& dlg) { dlg.reject(); };
    // The selection now holds several elements, so a warning comes before the page. It needs its
    // own answer, in addition to the hook that rejects the page.
    shell_test::DialogAntwort warnung([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    Knopf("ToolButtonFKNeuNEck")->click();
    EXPECT_EQ(warnung.gesehen, 1) << "several elements: the warning first";
    EXPECT_EQ(l.size(), 4u);
    Knopf("ToolButtonFKFertig")->click();
    // The four sides form a closed chain, which finishing recognises and files as Kontur.
    EXPECT_EQ(Ebene().Selektionen[0]->Art, veltocam::toolpath::selektion_art::Kontur);
}

} // namespace freie_kontur_fenster_test

namespace freie_kontur_fenster_test {

TEST_F(FreieKonturFenster, ObjekteUndErsetzenLeerenDenVerlaufUndEinLadenBrichtAb)
{
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    const std::size_t vorher = z.Elemente.size();
    // A made-up entry, there so that the clearing of the history can be seen; with an empty
    // history the check below would prove nothing.
    f.Dokument->Verlauf().VerlaufZurueckAdd("Neu", 1, false, 0, 0, nullptr, std::nullopt);
    ASSERT_FALSE(f.Dokument->Verlauf().Zurueck().empty());

    Knopf("ToolButtonS8")->click();
    Knopf("ToolButtonFKNeuPunkt")->click();
    shell_test::DialogAntwort erstellt([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    Knopf("ToolButtonFKObjekteNeu")->click();
    EXPECT_EQ(erstellt.gesehen, 1);
    // The editor's single line becomes one new drawing element, and the editor stays open for the
    // replacement below.
    ASSERT_EQ(z.Elemente.size(), vorher + 1);
    EXPECT_TRUE(f.Dokument->Verlauf().Zurueck().empty()) << "the history cannot undo what it did not record";
    ASSERT_NE(f.Objekte, nullptr);
    EXPECT_EQ(f.Objekte->Modell->Zeilen(), static_cast<int>(z.Elemente.size())) << "the object table follows";

    // The first action emptied the history, so the second needs an entry of its own to clear.
    f.Dokument->Verlauf().VerlaufZurueckAdd("Neu", 1, false, 0, 0, nullptr, std::nullopt);
    WaehleZeile(1);
    Tippe(panel->ZEditFKY, "12");
    Knopf("ToolButtonFKObjekteErsetzen")->click();
    drawing::Extended x = 0, y = 0;
    // The created element stands last in the drawing, and replacing changes that element instead
    // of adding another.
    drawing::EntityEndPunkt(*z.Elemente.back(), x, y);
    EXPECT_DOUBLE_EQ(static_cast<double>(y), 12.0) << "the drawing element is changed in place";
    EXPECT_TRUE(f.Dokument->Verlauf().Zurueck().empty());

    // The reset before a load cancels the editing first: the new selection goes with it.
    EbenenZuruecksetzen(f);
    EXPECT_FALSE(panel->Editor().Offen);
    EXPECT_FALSE(panel->isVisible());
    // The pointer must be null after the reset, since the selection it pointed to has been removed
    // from the level.
    EXPECT_EQ(panel->Editor().FKSelektion, nullptr);
}

TEST_F(FreieKonturFenster, EinKlickInDieZeichnungSetztDenPunkt)
{
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    // Gives the drawing an element with an extent, so that the view has something to show; it must
    // not end up in the selection later.
    z.Elemente.push_back(drawing::NeueDxfEntity(drawing::entity_art::Linie));
    z.Elemente.back()->P2 = drawing::Punkt3D(100, 50, 0);
    auto& ansicht = f.ZeichenAnsicht();
    ansicht.ZeigeBild(true);
    ansicht.ElementeGeaendert(z);
    ansicht.BitBtn5Click();
    // The idle step is called by hand, so the test does not depend on when the event loop would
    // get to it.
    ansicht.Leerlauf();
    QApplication::processEvents();

    Knopf("ToolButtonS8")->click();
    ASSERT_TRUE(Knopf("SpeedButtonFKFrei")->isChecked());
    ansicht.Leerlauf();
    int px = 0, py = 0, t = 0;
    // The click position is computed from the world point (30, 20) with the current view, so the
    // test holds for whatever scale the window has.
    ansicht.Image1->Zeichner().WeltZuBildschirm(30, 20, 0, px, py, t);
    QTest::mouseClick(ansicht.Image1, Qt::LeftButton, {}, QPoint(px, py));
    // The click falls on a whole pixel, so the point found can differ a little from 30 and 20; a
    // tolerance of 1 allows for that.
    EXPECT_NEAR(static_cast<double>(panel->Editor().FKPunktX), 30.0, 1.0);
    EXPECT_NEAR(static_cast<double>(panel->Editor().FKPunktY), 20.0, 1.0);
    EXPECT_NEAR(panel->ZEditFKX->ValueReal(), 30.0, 1.0);
    EXPECT_TRUE(Ebene().Selektionen[0]->EntryListe->empty()) << "no chain was picked";
}

} // namespace freie_kontur_fenster_test

namespace freie_kontur_fenster_test {

// "P.-Bea" edits the tool path or pocket of the levels tree's focused row, the elements for a
// selection row or a row of another selection; the tree's popup item opens it the same way.
TEST_F(FreieKonturFenster, PBeaBearbeitetDieListeDerBaumZeile)
{
    // Each round finishes its editor and leaves a selection with one line, which gives two
    // selections to tell apart.
    for (int i = 0; i < 2; ++i) {
        Knopf("ToolButtonS8")->click();
        Tippe(panel->ZEditFKX, "10");
        Tippe(panel->ZEditFKY, "5");
        Knopf("ToolButtonFKNeuPunkt")->click();
        Knopf("ToolButtonFKFertig")->click();
    }
    ASSERT_EQ(Ebene().Selektionen.size(), 2u);
    for (auto& s : Ebene().Selektionen) {
        ASSERT_TRUE(s->CNCListe[0] && !s->CNCListe[0]->empty()) << "the roughing path of the line";
        // The pocket is planted by hand, list and flag together, so that the tree has a pocket row
        // without a real calculation.
        s->TaschenListe = std::make_unique<drawing::TEntityListe>();
        s->TaschenListe->push_back(drawing::NeueDxfEntity(drawing::entity_art::Linie));
        s->TascheBerechnet = 1;
    }
    TEbenenBaum* baum = EbenenBaumVon(f);
    ASSERT_NE(baum, nullptr);
    baum->TabelleEbenenSetzeNodeBaum();
    namespace art = veltocam::contour::baum_art;
    // A case names the focused row, the way in (menu or button), the selection the editor must
    // open and the list in it that must be edited.
    struct Fall {
        TBaumPos Zeile;
        bool UeberMenue;
        int Selektion;
        std::function<const drawing::TEntityListe*(const drawing::TSelectListData&)> Liste;
    };
    const auto elemente = [](const drawing::TSelectListData& s) { return s.EntryListe.get(); };
    const auto schrupp = [](const drawing::TSelectListData& s) -> const drawing::TEntityListe* {
        return s.CNCListe[0].get();
    };
    const auto tasche = [](const drawing::TSelectListData& s) { return s.TaschenListe.get(); };
    // The button follows the row only when it belongs to the current selection 1: the pocket row
    // of selection 0 falls back to the elements of selection 1. The menu item opens the row's own
    // selection, so the same kind of row there leads to selection 0.
    const Fall faelle[] = {
        {{art::Schruppen, 0, 1}, false, 1, schrupp},
        {{art::Selektion, 0, 1}, false, 1, elemente},
        {{art::Tasche, 0, 0}, true, 0, tasche},
        {{art::Schruppen, 0, 0}, true, 0, schrupp},
        // The focus rests on a row of selection 0 while selection 1 is current.
        {{art::Tasche, 0, 0}, false, 1, elemente},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.Zeile.Art << " " << fall.Zeile.Selektion << " " << fall.UeberMenue);
        // Set anew for each case, because a menu case works on selection 0 and the following case
        // must start from 1 again.
        Ebene().AktSelektion = 1;
        baum->TabelleEbenenSetzeNodeBaum();
        baum->expandAll();
        baum->setCurrentIndex(baum->ZeilenIndex(fall.Zeile));
        ASSERT_TRUE(baum->currentIndex().isValid());
        if (fall.UeberMenue) {
            // Called directly in place of a right click; it prepares the items for the focused
            // row, so it must run after the row has been chosen.
            baum->PopupMenuTEbenenPopup();
            QAction* punkt = baum->PopupMenuTEbenen->findChild<QAction*>("SelektionueberPunktebearbeiten1");
            ASSERT_TRUE(punkt && punkt->isVisible() && punkt->isEnabled());
            punkt->trigger();
        } else {
            Knopf("ToolButtonSS11")->click();
        }
        ASSERT_TRUE(panel->Editor().Offen);
        const drawing::TSelectListData& s = *Ebene().Selektionen[static_cast<std::size_t>(fall.Selektion)];
        EXPECT_EQ(panel->Editor().FKSelektion, &s);
        // Compares the pointers themselves: the editor has to work on the selection's own list and
        // not on a copy.
        EXPECT_EQ(panel->Editor().FKListe, fall.Liste(s));
        EXPECT_EQ(panel->Modell->rowCount(), static_cast<int>(fall.Liste(s)->size()) + 1);
        // The editor must be closed before the next case, which otherwise would not show a fresh
        // opening.
        Knopf("ToolButtonFKAbbruch")->click();
        EXPECT_FALSE(panel->Editor().Offen);
    }
}

// "Taschen" and its popup item run the pocket action on the selection being built.
TEST_F(FreieKonturFenster, TaschenLaeuftUeberDieTaschenAktion)
{
    for (const bool ueberMenue : {false, true}) {
        SCOPED_TRACE(ueberMenue);
        Knopf("ToolButtonS8")->click();
        Knopf("ToolButtonFKNeuPunkt")->click();
        // back() is the selection just being built, since opening the editor appended it.
        drawing::TSelectListData& s = *Ebene().Selektionen.back();
        // A finished pocket makes the action ask what to do with it; answering "Löschen" is enough
        // to show that the action ran, without computing a pocket.
        s.TaschenListe = std::make_unique<drawing::TEntityListe>();
        s.TaschenListe->push_back(drawing::NeueDxfEntity(drawing::entity_art::Linie));
        s.TascheBerechnet = 1;
        shell_test::DialogAntwort loeschen([](QWidget* d) { shell_test::DrueckeKnopf(d, QString::fromUtf8("L\u00f6schen")); });
        if (ueberMenue) {
            QAction* punkt = panel->PopupMenuTFreieKonturPopup()->findChild<QAction*>("ToolButtonFKTaschen");
            ASSERT_TRUE(punkt && punkt->isVisible() && punkt->isEnabled());
            EXPECT_EQ(punkt->text(), QString::fromUtf8("Selektion, Konturparallel Freir\u00e4umen"));
            punkt->trigger();
        } else {
            Knopf("ToolButtonFKTaschen")->click();
        }
        EXPECT_EQ(loeschen.gesehen, 1) << "the pocket question of the selection";
        // List and flag must go together: a flag left at 1 would claim a pocket that no longer has
        // a list.
        EXPECT_EQ(s.TaschenListe, nullptr);
        EXPECT_EQ(s.TascheBerechnet, 0);
        EXPECT_TRUE(panel->Editor().Offen) << "the editing goes on";
        Knopf("ToolButtonFKAbbruch")->click();
    }
}

// The description typed in the free contour editor is the selection page's description too, both ways.
TEST_F(FreieKonturFenster, BeschreibungGiltAuchAufDerSelektionsSeite)
{
    auto* seite = f.findChild<QComboBox*>("CComboBoxSBeschr");
    ASSERT_NE(seite, nullptr);
    seite->setEditText(QStringLiteral("Deckel"));
    Knopf("ToolButtonS8")->click();
    EXPECT_EQ(panel->CComboBoxFKBeschr->currentText(), "Deckel");
    panel->CComboBoxFKBeschr->setEditText(QStringLiteral("Boden"));
    // Typing in the editor reaches the page's box and also the job's field while the editor is
    // still open, before finishing or cancelling.
    EXPECT_EQ(seite->currentText(), "Boden");
    EXPECT_EQ(f.Dokument->Auftrag().SelFelder.CComboBoxSBeschr, "Boden");
    Knopf("ToolButtonFKAbbruch")->click();
}

// The description and NC text boxes keep what the user typed as a history per user: the two
// selection descriptions share theirs (each reloads it when entered), the level description and
// the NC texts have their own, and a new window offers them again.
TEST_F(FreieKonturFenster, BeschreibungenMerkenSichWasGetipptWurde)
{
    using veltocam::components::TCComboBox;
    using veltocam::components::TMruRegIniFile;
    // Removes the history left by earlier tests, so that an entry found later must come from the
    // typing here.
    std::filesystem::remove(TMruRegIniFile::RegistryDatei());
    const auto eintrag = [](const char* section) {
        // Opens the file anew on each call, so the check sees what has been written to it and not
        // a value kept in memory. Item0 is the entry just typed.
        const veltocam::platform::IniDatei registry(TMruRegIniFile::RegistryDatei());
        return registry.ReadString(std::string("SuchTextPfad\\") + section, "SuchTextID_Item0", "");
    };
    // Without an active window no widget gets the keyboard focus, and both storing and reloading
    // the history depend on focus changes.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    struct Fall {
        const char* Box;
        const char* Text;
        const char* Section;
    };
    const Fall faelle[] = {{"CComboBoxSBeschr", "Deckel", "SuchTexteSelektB"},
                           {"CComboBoxSZuvor", "M8", "SuchTexteSelektBZ"},
                           {"CComboBoxSDanach", "M9", "SuchTexteSelektBD"},
                           {"CComboBoxEBeschr", "Ebene oben", "SuchTexteEbeneB"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Box);
        auto* box = dynamic_cast<TCComboBox*>(f.findChild<QComboBox*>(QString::fromLatin1(fall.Box)));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->lineEdit()->selectAll();
        // Typed key by key into the box's line edit, because the history is meant to hold what a
        // user typed.
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(fall.Text));
        auto* weiter = f.findChild<QLineEdit*>(QStringLiteral("ZEditStart0")); // leaving the box
        ASSERT_NE(weiter, nullptr);
        // The text enters the history when the box loses the focus, so the focus moves on before
        // the file is read.
        weiter->setFocus();
        QTRY_VERIFY(weiter->hasFocus());
        EXPECT_EQ(eintrag(fall.Section), fall.Text);
    }
    EXPECT_EQ(f.Dokument->Auftrag().SelFelder.CComboBoxSZuvor, "M8");

    // The free contour's description offers the selection description typed before.
    Knopf("ToolButtonS8")->click();
    auto* fk = dynamic_cast<TCComboBox*>(panel->CComboBoxFKBeschr);
    ASSERT_NE(fk, nullptr);
    // Entering the box reloads the shared history; before that it need not contain what was typed
    // in the other box.
    fk->setFocus();
    QTRY_VERIFY(fk->hasFocus());
    EXPECT_GE(fk->findText(QStringLiteral("Deckel")), 0);
    // The counter-check: the level description has its own section, so its text must not turn up
    // here.
    EXPECT_LT(fk->findText(QStringLiteral("Ebene oben")), 0);
    Knopf("ToolButtonFKAbbruch")->click();

    // A new window shows the histories in its boxes.
    TVELTOKontur zweites;
    zweites.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zweites));
    auto* ebene = zweites.findChild<QComboBox*>(QStringLiteral("CComboBoxEBeschr"));
    ASSERT_NE(ebene, nullptr);
    EXPECT_GE(ebene->findText(QStringLiteral("Ebene oben")), 0);
}

// Arrow up, arrow down and Enter walk the panel's fields; up from the first field goes to the
// description and down from the description back to the first field.
TEST_F(FreieKonturFenster, PfeiltastenWandernDurchDieFelder)
{
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    Knopf("ToolButtonS8")->click();
    ASSERT_TRUE(panel->ZEditFKX->isVisible());
    panel->ZEditFKX->setFocus();
    ASSERT_TRUE(panel->ZEditFKX->hasFocus());
    // Enter acts like arrow down and leads from X to Y.
    QTest::keyClick(panel->ZEditFKX, Qt::Key_Return);
    EXPECT_TRUE(panel->ZEditFKY->hasFocus());
    QTest::keyClick(panel->ZEditFKY, Qt::Key_Up);
    EXPECT_TRUE(panel->ZEditFKX->hasFocus());
    // From the first field, up leaves the column of coordinate fields and lands in the
    // description.
    QTest::keyClick(panel->ZEditFKX, Qt::Key_Up);
    EXPECT_TRUE(panel->CComboBoxFKBeschr->hasFocus());
    QTest::keyClick(panel->CComboBoxFKBeschr, Qt::Key_Down);
    EXPECT_TRUE(panel->ZEditFKX->hasFocus());
    // Arrow down alone would move on to Y; with Shift the focus has to stay on X.
    QTest::keyClick(panel->ZEditFKX, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(panel->ZEditFKX->hasFocus()) << "with Shift the key stays with the field";
    Knopf("ToolButtonFKAbbruch")->click();
}

// The focused joint shows the line and the arc around it in magenta, the arc with its two grey
// dashed radius lines, and the red marker circle.
TEST_F(FreieKonturFenster, DieVerbindungZeigtIhreElementeMitRadiuslinien)
{
    // The page shows the drawing, as once a file is loaded.
    f.ZeichenAnsicht().CNCBildAktiv = false;
    Knopf("ToolButtonS8")->click();
    Knopf("ToolButtonFKNeuPunkt")->click();
    Knopf("ToolButtonFKNeuBogen")->click();
    // A line and an arc give three points; the middle row is the joint that the two elements
    // share.
    ASSERT_EQ(panel->Modell->rowCount(), 3);
    WaehleZeile(1);
    int radiusLinien = 0, magenta = 0, rot = 0;
    for (const auto& e : f.ZeichenAnsicht().Zeichnung().Markenliste) {
        // The comparisons yield 0 or 1 and are added up as counts. A radius line must be grey,
        // dashed and a straight line all at once, so other grey marks are not counted.
        radiusLinien += e->AnzeigeFarbe == 0x808080 && e->LinienTyp == 2 && e->Art == drawing::entity_art::Linie;
        magenta += e->AnzeigeFarbe == 0xFF00FF;
        // The marker is recognised by being a circle with 4 in P2.X, not by its colour.
        rot += e->Art == drawing::entity_art::Kreis && e->P2.X == 4;
    }
    EXPECT_EQ(radiusLinien, 2);
    EXPECT_EQ(magenta, 2);
    EXPECT_EQ(rot, 1);

    // Typing moves the point without moving the view; choosing its row brings it into view.
    const drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    WaehleZeile(0);
    // Moves the start point so far away that it can come into view only if the view itself moves.
    Tippe(panel->ZEditFKX, "100000");
    const drawing::Extended mitte = z.AnsichtMitteX;
    // Goes to another row and back, because choosing the row that is already current would not be
    // a change.
    WaehleZeile(2);
    WaehleZeile(0);
    EXPECT_GT(z.AnsichtMitteX, mitte + 1000);
    Knopf("ToolButtonFKAbbruch")->click();
}

// The free contour panel stands at the top of the page in place of the tools panel, whose tools
// cannot be reached meanwhile; either way back shows the tools with the start depth focused.
TEST_F(FreieKonturFenster, DasPanelTrittAnDieStelleDerWerkzeuge)
{
    auto* werkzeuge = f.findChild<QWidget*>("PanelSelectWerkzeuge");
    ASSERT_NE(werkzeuge, nullptr);
    for (const char* name : {"PanelSW2", "PanelSW4", "PanelSW5", "PanelSW6"})
        EXPECT_NE(werkzeuge->findChild<QWidget*>(name), nullptr) << name;
    auto* start = f.findChild<QWidget*>("ZEditStart0");
    ASSERT_NE(start, nullptr);
    // One widget from each group of tools; all must lie inside the tools panel, so that hiding the
    // panel hides them too.
    QWidget* const werkzeugKnoepfe[] = {Knopf("ToolButtonE1"), Knopf("ToolButtonB1"), Knopf("ToolButtonS8"),
                                        Knopf("ToolButtonSS4"), Knopf("ToolButtonSS11"), start,
                                        f.findChild<QWidget*>("TabelleEbenen")};
    for (QWidget* w : werkzeugKnoepfe)
        ASSERT_TRUE(w != nullptr && werkzeuge->isAncestorOf(w));
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    // Both ways out are tried, since each must bring the tools back by itself.
    for (const char* zurueck : {"ToolButtonFKAbbruch", "ToolButtonFKFertig"}) {
        SCOPED_TRACE(zurueck);
        Knopf("ToolButtonS8")->click();
        Knopf("ToolButtonFKNeuPunkt")->click();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->pos(), QPoint(0, 0));
        EXPECT_FALSE(werkzeuge->isVisible());
        for (QWidget* w : werkzeugKnoepfe)
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        // Puts the focus inside the editor first. Otherwise the start depth might still have it
        // from the round before and the last check would prove nothing.
        panel->ZEditFKX->setFocus();
        ASSERT_TRUE(panel->ZEditFKX->hasFocus());
        Knopf(zurueck)->click();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(werkzeuge->isVisible());
        EXPECT_EQ(werkzeuge->pos(), QPoint(0, 0));
        for (QWidget* w : werkzeugKnoepfe)
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // Waits for the focus, which need not have arrived by the time click() returns.
        QTRY_VERIFY(start->hasFocus());
    }
}

// The idle rules of the Selektion page keep still while the free contour panel is open and
// take up the state again once the tools are back.
TEST_F(FreieKonturFenster, DieSeitenregelnRuhenWaehrendDesEditors)
{
    auto* platte = qobject_cast<QLineEdit*>(f.ControlVon("ZEditEndtiefe"));
    ASSERT_NE(platte, nullptr);
    auto* bohrDurchmesser = f.findChild<QWidget*>("ZEditE4");
    ASSERT_NE(bohrDurchmesser, nullptr);
    auto* zyklus = qobject_cast<QComboBox*>(f.ControlVon("ComboBoxSZyklus"));
    // The cycle rule further down picks entries 2 and 3 by position, so the number of entries is
    // checked first.
    ASSERT_TRUE(zyklus != nullptr && zyklus->count() == 7);
    // Bedingung(true) sets up the state in which the rule has its effect and Bedingung(false) the
    // opposite; Gezeigt reports whether the effect can be seen.
    struct Regel {
        const char* Name;
        std::function<void(bool)> Bedingung;
        std::function<bool()> Gezeigt;
    };
    const Regel regeln[] = {
        // A plate end depth far above or below every level depth.
        {"LabelWarnungEndtiefe", [platte](bool an) { platte->setText(an ? "1000" : "-1000"); },
         [this] { return !f.findChild<QLabel*>(QStringLiteral("LabelWarnungEndtiefe"))->isHidden(); }},
        // "Bohr Ø": a named deburring tool and drilling.
        {"ZEditE4",
         [this](bool an) {
             // The deburring tool stays active and named in both states; the switch between G1 and
             // G40 alone decides.
             f.Dokument->Auftrag().Felder.CheckBoxE[2] = true;
             f.Dokument->Auftrag().Felder.ComboBoxE[2] = "T2";
             f.Dokument->Auftrag().Parameter.ToolBarB1 = an ? veltocam::toolpath::knopf::G1 : veltocam::toolpath::knopf::G40;
         },
         [bohrDurchmesser] { return !bohrDurchmesser->isHidden(); }},
        // The cycle box: drilling ("G1" down) against "G40".
        {"ComboBoxSZyklus",
         [this](bool an) {
             f.Dokument->Auftrag().Parameter.ToolBarB1 = an ? veltocam::toolpath::knopf::G1 : veltocam::toolpath::knopf::G40;
             // The parameter was written past the window, so the buttons are brought into line
             // with it before the rule runs.
             AuswahlKnoepfeZeigen(f);
         },
         [this] { return !f.ControlVon("ComboBoxSZyklus")->isHidden(); }},
        // Tapping (a cycle without a depth per infeed) hides the infeed fields; deep-hole drilling keeps them.
        // The tip depth of an active, named deburring tool.
        {"LabelEntgratZE",
         [this](bool an) {
             f.Dokument->Auftrag().Felder.CheckBoxE[2] = an;
             f.Dokument->Auftrag().Felder.ComboBoxE[2] = "T2";
         },
         [this] { return !f.findChild<QWidget*>("LabelEntgratZE")->isHidden(); }},
        {"ZEditE1 hidden",
         [this, zyklus](bool an) {
             // The cycle stays a drilling one both times, so the infeed fields depend on the
             // chosen entry alone: 3 is tapping and hides them, 2 is deep-hole drilling and keeps
             // them. Here "shown" means that the field is hidden.
             f.Dokument->Auftrag().Parameter.ToolBarB1 = veltocam::toolpath::knopf::G1;
             AuswahlKnoepfeZeigen(f);
             zyklus->setCurrentIndex(an ? 3 : 2);
         },
         [this] { return f.findChild<QWidget*>("ZEditE1")->isHidden(); }},
    };
    for (const Regel& r : regeln) {
        SCOPED_TRACE(r.Name);
        // Each rule goes through four steps: the effect appears, the editor opens, the state
        // changes without effect, and after cancelling the next idle run catches up.
        r.Bedingung(true);
        f.ActionListAUpdate();
        ASSERT_TRUE(r.Gezeigt());
        Knopf("ToolButtonS8")->click();
        r.Bedingung(false);
        // The idle run is called by hand with the changed state. If the rule were not suspended,
        // the effect would vanish here.
        f.ActionListAUpdate();
        EXPECT_TRUE(r.Gezeigt()) << "the rule ran behind the free contour panel";
        Knopf("ToolButtonFKAbbruch")->click();
        // The state is set once more, so the last check does not depend on what closing the editor
        // did to the fields.
        r.Bedingung(false);
        f.ActionListAUpdate();
        EXPECT_FALSE(r.Gezeigt());
    }
}

// The deburring tool's tip: the chamfer and the tool's infeed depth below the start depth (below
// the end depth when the start lies lower); drilling adds half the hole less the tool diameter.
// Red while the start is not below the end and the tip reaches below the end depth.
TEST(EntgratSpitze, TiefeUndWarnfarbe)
{
    struct Fall {
        const char* Name;
        bool Aktiv, Bohren;
        double Start0, Ende0, Fase, Zustelltiefe, Durchmesser, Loch;
        double ZE;
        bool Rot;
    };
    // The depth starts from the higher of start and end and subtracts chamfer and infeed: 0 - 1 -
    // 0.5 = -1.5. Drilling also subtracts half of hole less tool: (14 - 10) / 2 = 2 gives -3.5,
    // while a 6 mm hole gives -2 and so raises the tip from 0.5 to 2.5. For milling that term must
    // not count; with hole 0 and a 6 mm tool it would turn -1.5 into 1.5.
    const Fall faelle[] = {
        {"milling, the tip below the end depth", true, false, 0, -1, 1, 0.5, 6, 0, -1.5, true},
        {"milling, the end depth below the tip", true, false, 0, -5, 1, 0.5, 6, 0, -1.5, false},
        {"drilling a 14 mm hole with a 10 mm tool", true, true, 0, -3, 1, 0.5, 10, 14, -3.5, true},
        {"drilling a 6 mm hole with a 10 mm tool", true, true, 2, 1, 1, 0.5, 10, 6, 2.5, false},
        {"the start below the end: from the end, never red", true, false, -6, -5, 1, 0.5, 6, 0, -6.5, false},
        {"start and end equal", true, false, -2, -2, 0.2, 0.3, 6, 0, -2.5, true},
        {"an inactive tool is not shown", false, false, 0, -5, 1, 0.5, 6, 0, -1.5, false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.Name);
        const TEntgratSpitze s =
            EntgratSpitze(c.Aktiv, c.Bohren, c.Start0, c.Ende0, c.Fase, c.Zustelltiefe, c.Durchmesser, c.Loch);
        // An inactive tool changes the display flag alone; its depth is still computed, as the
        // last case expects -1.5.
        EXPECT_EQ(s.Gezeigt, c.Aktiv);
        EXPECT_DOUBLE_EQ(s.ZE, c.ZE);
        EXPECT_EQ(s.Rot, c.Rot);
    }
}

// The label shows the tip depth with two decimals; the chamfer field turns red and back.
TEST_F(FreieKonturFenster, EntgratSpitzeImFenster)
{
    // Property 6 of tool 2 is the infeed depth that goes into the tip; with the chamfer of 1 below
    // this gives 0 - 1 - 0.5, shown as "ZE=-1.50".
    f.Dokument->Werkzeuge().SetzeZelle(6, 2, "0.5");
    auto& e = f.Dokument->Auftrag().Felder;
    e.CheckBoxE[2] = true;
    e.ComboBoxE[2] = "T2";
    e.ZEditStart0 = 0;
    // The array counts from 0 and the widgets from 1, so ZEditE[2] is the field ZEditE3.
    e.ZEditE[2] = 1;
    auto* label = f.findChild<QLabel*>("LabelEntgratZE");
    auto* fase = f.findChild<QWidget*>("ZEditE3");
    ASSERT_TRUE(label != nullptr && fase != nullptr);
    EXPECT_EQ(label->parentWidget(), fase->parentWidget());
    // The normal colour is taken from the field before the rule first runs, so the test does not
    // assume a particular palette.
    const QColor fenster = fase->palette().color(QPalette::Base);
    e.ZEditEnde0 = -5;
    f.ActionListAUpdate();
    EXPECT_EQ(label->text(), "ZE=-1.50");
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(fase->palette().color(QPalette::Base), fenster);
    // The tip reaches below the end depth.
    e.ZEditEnde0 = -1;
    // Now -1.5 lies below the end depth of -1, so both the field and the label turn red.
    f.ActionListAUpdate();
    EXPECT_EQ(fase->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Back to -5: the rule has to undo its colours itself, not just set them.
    e.ZEditEnde0 = -5;
    f.ActionListAUpdate();
    EXPECT_EQ(fase->palette().color(QPalette::Base), fenster);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// The tools panel and the free contour panel fill the page less 2 pixels; a page lower than the
// tools' own heights + 120 keeps that height and scrolls.
TEST_F(FreieKonturFenster, WerkzeugPanelFuelltDieSeiteOderRollt)
{
    auto* selekt = f.findChild<QWidget*>("TabSheetSelekt");
    auto* werkzeuge = f.findChild<QWidget*>("PanelSelectWerkzeuge");
    auto* box = f.findChild<QScrollArea*>("ScrollBoxSelekt");
    ASSERT_TRUE(selekt && werkzeuge && box);
    // Sums the heights the four tool groups ask for. It is computed afresh each time, as the hints
    // depend on font and style.
    const auto hoehen = [werkzeuge] {
        int summe = 0;
        for (const char* name : {"PanelSW2", "PanelSW4", "PanelSW5", "PanelSW6"})
            summe += werkzeuge->findChild<QWidget*>(name)->sizeHint().height();
        return summe;
    };
    // A window of full height gives the page more than the tools need.
    const auto fensterHoehe = [&](int Hoehe) {
        f.resize(f.width(), Hoehe);
        QApplication::processEvents();
        const int client = selekt->contentsRect().height();
        // Makes sure the page really is in the roomy case; otherwise the next checks would test
        // the minimum height instead.
        EXPECT_GE(client - 2, hoehen() + 120);
        EXPECT_EQ(werkzeuge->height(), client - 2);
        EXPECT_EQ(panel->minimumHeight(), client - 2);
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
    };
    fensterHoehe(1050);
    // The window's other pages keep it from getting lower, so the page itself is made low.
    selekt->resize(selekt->width(), 300);
    // 300 is below what the tools need, so the sum plus 120 takes over from the page height less
    // 2.
    EXPECT_EQ(werkzeuge->minimumHeight(), hoehen() + 120);
    EXPECT_EQ(panel->minimumHeight(), hoehen() + 120);
    // The scroll box is made low as well, so that its content is taller than the visible part and
    // the scroll bar gets a range.
    box->resize(box->width(), 300);
    QApplication::processEvents();
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
    // The window's next size gives the page its height back.
    fensterHoehe(1000);
    // The rule itself at its edge.
    EXPECT_EQ(SelektPanelHoehe(700, 500), 698);
    EXPECT_EQ(SelektPanelHoehe(621, 500), 620);
    EXPECT_EQ(SelektPanelHoehe(300, 500), 620);
}

// Every command of the editor's tool bars is a button on the page, none hides behind the tool
// bar's extension arrow, whatever width the page has.
TEST_F(FreieKonturFenster, AlleKnoepfeDesEditorsSindErreichbar)
{
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    // The two buttons open the editor with different tool bars, the first for single points and
    // the second for planned paths, so both bars get their turn.
    for (const char* oeffnen : {"ToolButtonS8", "ToolButtonS9"}) {
        SCOPED_TRACE(oeffnen);
        Knopf(oeffnen)->click();
        QApplication::processEvents();
        ASSERT_TRUE(panel->isVisible());
        for (QToolBar* leiste : {panel->ToolBarFK, panel->ToolBarFKPL}) {
            // The bar that does not belong to this mode is hidden as a whole, and its buttons
            // would wrongly be reported as missing.
            if (!leiste->isVisible())
                continue;
            for (QAction* a : leiste->actions()) {
                // Commands that are switched off on purpose have an invisible action and are
                // passed over. QToolBar hides the widgets that do not fit, so a visible action
                // with an invisible widget is one behind the arrow.
                if (QWidget* w = leiste->widgetForAction(a); w != nullptr && a->isVisible()) {
                    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
                }
            }
        }
        Knopf("ToolButtonFKAbbruch")->click();
        QApplication::processEvents();
        // The second round must start from a closed editor, or it would check the tool bar of the
        // first one again.
        ASSERT_FALSE(panel->isVisible());
    }
}

} // namespace freie_kontur_fenster_test
