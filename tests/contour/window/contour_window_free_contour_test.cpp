#include "contour/window/contour_window_free_contour.h"

#include "components/numeric_edit.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "contour/editing/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_objects.h"
#include "drawing/render/dxf_gl_widget.h"
#include "dialog_helper.h"
#include "drawing/element_geometry.h"
#include "example_folder_fixture.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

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
        veltocam::shell::SchliesseIniDateien();
        contour_window_test_files::FensterZeigen(f, 1400, 900);
        // The pages show once a file is loaded; this window has no file.
        f.PageControlHaupt->show();
        f.PageControlHaupt->setCurrentWidget(f.findChild<QWidget*>("TabSheetKonv"));
        f.PageControlKonv->setCurrentWidget(f.findChild<QWidget*>("TabSheetSelekt"));
        QApplication::processEvents();
        panel = FreieKonturPanel(f);
        ASSERT_NE(panel, nullptr);
        f.Werkzeuge.SetzeZelle(0, 1, "Planfraeser");
        f.Werkzeuge.SetzeZelle(1, 1, "T1");
        f.Werkzeuge.SetzeZelle(2, 1, "10");
        f.Werkzeuge.SetzeZelle(0, 2, "Schlichtfraeser");
        f.Werkzeuge.SetzeZelle(1, 2, "T2");
        f.Werkzeuge.SetzeZelle(2, 2, "6");
        Ebene().Werkzeug = {"T1", "T2", ""};
        Ebene().WerkzeugAktiv = {1, 0, 0};
        Ebene().Zustellungen = {1, 1};
    }
    void TearDown() override
    {
        f.close();
        veltocam::shell::SchliesseIniDateien();
    }
    drawing::TEbeneData& Ebene() { return *f.Auftrag->AktEbene(); }
    QToolButton* Knopf(const char* name)
    {
        auto* b = f.findChild<QToolButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void Tippe(TZEdit* e, const QString& text)
    {
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QString Zelle(int zeile, int spalte) const
    {
        return panel->Modell->data(panel->Modell->index(zeile, spalte), Qt::DisplayRole).toString();
    }
    void WaehleZeile(int zeile)
    {
        panel->TabelleSelectFreieKontur->setCurrentIndex(panel->Modell->index(zeile, 0));
    }

    TVELTOKontur f;
    TFreieKonturPanel* panel = nullptr;
};

TEST_F(FreieKonturFenster, PNeuBautEineSelektionUndAbbruchEntferntSie)
{
    Knopf("ToolButtonS8")->click();
    ASSERT_TRUE(panel->Editor().Offen);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->LabelFreieKontur->text(), QString::fromUtf8("Selektion über Punkte frei definieren"));
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(panel->Modell->rowCount(), 0);
    EXPECT_FALSE(Knopf("ToolButtonFKFertig")->isEnabled());

    Tippe(panel->ZEditFKX, "10");
    Tippe(panel->ZEditFKY, "5");
    Knopf("ToolButtonFKNeuPunkt")->click();
    ASSERT_EQ(panel->Modell->rowCount(), 2);
    EXPECT_EQ(Zelle(0, 1), "10.000");
    EXPECT_EQ(Zelle(0, 2), "5.000");
    EXPECT_EQ(Zelle(0, 3), "START");
    EXPECT_EQ(Zelle(0, 4), "Gerade");
    EXPECT_EQ(Zelle(1, 1), "50.000");
    EXPECT_EQ(Zelle(1, 4), "ENDE");
    EXPECT_TRUE(Knopf("ToolButtonFKFertig")->isEnabled());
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
    EXPECT_EQ(panel->Modell->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Objekt danach");

    // Moving the end point through the fields.
    WaehleZeile(1);
    Tippe(panel->ZEditFKY, "25");
    const drawing::TEntityListe& l = *Ebene().Selektionen[0]->EntryListe;
    drawing::Extended x = 0, y = 0;
    drawing::EntityEndPunkt(*l[0], x, y);
    EXPECT_DOUBLE_EQ(static_cast<double>(y), 25.0);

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
    EXPECT_EQ(Ebene().Selektionen[0]->Art, veltocam::toolpath::selektion_art::Einzel);

    Knopf("ToolButtonSS11")->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->PopupMenuTFreieKonturPopup()->findChild<QAction*>("ToolButtonFKFertigNeu")->isVisible());
    EXPECT_EQ(panel->Modell->rowCount(), 2);
    WaehleZeile(1);
    Tippe(panel->ZEditFKX, "70");
    Knopf("ToolButtonFKAbbruch")->click();
    drawing::Extended x = 0, y = 0;
    drawing::EntityEndPunkt(*Ebene().Selektionen[0]->EntryListe->front(), x, y);
    EXPECT_DOUBLE_EQ(static_cast<double>(x), 40.0) << "cancelling restores the element";
}

TEST_F(FreieKonturFenster, PlanenRechnetBahnenUndVerweigertZweiWerkzeuge)
{
    Ebene().WerkzeugAktiv = {1, 1, 0};
    shell_test::DialogAntwort ok([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    Knopf("ToolButtonS9")->click();
    EXPECT_EQ(ok.gesehen, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(Ebene().Selektionen.empty());

    Ebene().WerkzeugAktiv = {1, 0, 0};
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    z.GrenzeMin = drawing::Punkt3D(0, 0, 0);
    z.GrenzeMax = drawing::Punkt3D(100, 50, 0);
    Knopf("ToolButtonS9")->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->ToolBarFKPL->isVisible());
    EXPECT_FALSE(panel->ToolBarFK->isVisible());
    EXPECT_TRUE(Knopf("ToolButtonFKPLLaengs")->isChecked());
    EXPECT_TRUE(Knopf("ToolButtonFKPLKeine")->isChecked());
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    const drawing::TSelectListData& s = *Ebene().Selektionen[0];
    EXPECT_EQ(s.EntryListe->size(), 11u);
    EXPECT_EQ(panel->LabelFKPLSchnittbreiteIst->text(), "ist 4.636 mm");

    Knopf("ToolButtonFKPLBogen")->click();
    EXPECT_FALSE(Knopf("ToolButtonFKPLKeine")->isChecked());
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
    panel->NEckBeimZeigen = [&gezeigt](TObjektWerkzeugeDlg& dlg) {
        ++gezeigt;
        EXPECT_EQ(dlg.AktGroupBox, ObjektWerkzeugSeite::NEck);
        dlg.BitBtnJa->click();
    };
    Knopf("ToolButtonFKNeuNEck")->click();
    EXPECT_EQ(gezeigt, 1);
    const drawing::TEntityListe& l = *Ebene().Selektionen[0]->EntryListe;
    EXPECT_EQ(l.size(), 4u) << "the square of the page's defaults";
    EXPECT_EQ(panel->Modell->rowCount(), 5);
    EXPECT_LT(l.front()->Marke, 0);

    // A cancelled page leaves the list as it was.
    panel->NEckBeimZeigen = [](TObjektWerkzeugeDlg& dlg) { dlg.reject(); };
    shell_test::DialogAntwort warnung([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    Knopf("ToolButtonFKNeuNEck")->click();
    EXPECT_EQ(warnung.gesehen, 1) << "several elements: the warning first";
    EXPECT_EQ(l.size(), 4u);
    Knopf("ToolButtonFKFertig")->click();
    EXPECT_EQ(Ebene().Selektionen[0]->Art, veltocam::toolpath::selektion_art::Kontur);
}

} // namespace freie_kontur_fenster_test

namespace freie_kontur_fenster_test {

TEST_F(FreieKonturFenster, ObjekteUndErsetzenLeerenDenVerlaufUndEinLadenBrichtAb)
{
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    const std::size_t vorher = z.Elemente.size();
    f.Verlauf.VerlaufZurueckAdd("Neu", 1, false, 0, 0, nullptr, std::nullopt);
    ASSERT_FALSE(f.Verlauf.Zurueck().empty());

    Knopf("ToolButtonS8")->click();
    Knopf("ToolButtonFKNeuPunkt")->click();
    shell_test::DialogAntwort erstellt([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
    Knopf("ToolButtonFKObjekteNeu")->click();
    EXPECT_EQ(erstellt.gesehen, 1);
    ASSERT_EQ(z.Elemente.size(), vorher + 1);
    EXPECT_TRUE(f.Verlauf.Zurueck().empty()) << "the history cannot undo what it did not record";
    ASSERT_NE(f.Objekte, nullptr);
    EXPECT_EQ(f.Objekte->Modell->Zeilen(), static_cast<int>(z.Elemente.size())) << "the object table follows";

    f.Verlauf.VerlaufZurueckAdd("Neu", 1, false, 0, 0, nullptr, std::nullopt);
    WaehleZeile(1);
    Tippe(panel->ZEditFKY, "12");
    Knopf("ToolButtonFKObjekteErsetzen")->click();
    drawing::Extended x = 0, y = 0;
    drawing::EntityEndPunkt(*z.Elemente.back(), x, y);
    EXPECT_DOUBLE_EQ(static_cast<double>(y), 12.0) << "the drawing element is changed in place";
    EXPECT_TRUE(f.Verlauf.Zurueck().empty());

    // The reset before a load cancels the editing first: the new selection goes with it.
    EbenenZuruecksetzen(f);
    EXPECT_FALSE(panel->Editor().Offen);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->Editor().FKSelektion, nullptr);
}

TEST_F(FreieKonturFenster, EinKlickInDieZeichnungSetztDenPunkt)
{
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    z.Elemente.push_back(drawing::NeueDxfEntity(drawing::entity_art::Linie));
    z.Elemente.back()->P2 = drawing::Punkt3D(100, 50, 0);
    auto& ansicht = f.ZeichenAnsicht();
    ansicht.ZeigeBild(true);
    ansicht.ElementeGeaendert(z);
    ansicht.BitBtn5Click();
    ansicht.Leerlauf();
    QApplication::processEvents();

    Knopf("ToolButtonS8")->click();
    ASSERT_TRUE(Knopf("SpeedButtonFKFrei")->isChecked());
    ansicht.Leerlauf();
    int px = 0, py = 0, t = 0;
    ansicht.Image1->Zeichner().WeltZuBildschirm(30, 20, 0, px, py, t);
    QTest::mouseClick(ansicht.Image1, Qt::LeftButton, {}, QPoint(px, py));
    EXPECT_NEAR(static_cast<double>(panel->Editor().FKPunktX), 30.0, 1.0);
    EXPECT_NEAR(static_cast<double>(panel->Editor().FKPunktY), 20.0, 1.0);
    EXPECT_NEAR(panel->ZEditFKX->ValueReal(), 30.0, 1.0);
    EXPECT_TRUE(Ebene().Selektionen[0]->EntryListe->empty()) << "no chain was picked";
}

} // namespace freie_kontur_fenster_test
