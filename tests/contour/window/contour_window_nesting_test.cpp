// The "Nesting" button of the contour window: nothing for a level without selections, the kept
// dialog for one with selections, and no closing of the window while a preview runs.

#include "components/numeric_edit.h"
#include "contour/document/contour_document.h"
#include "contour/dialogs/nesting_dialog.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_nesting.h"
#include "drawing/extents.h"
#include "nesting/component/quillon_interface.h"
#include "platform/program_paths.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <filesystem>
#include <vector>

#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

namespace contour_window_nesting_test {

using namespace veltocam;
using namespace veltocam::drawing;

std::unique_ptr<TSelectListData> Quadrat(Extended x, Extended y, Extended a)
{
    auto s = NeueSelectListData();
    const Extended p[5][2] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
    for (int i = 0; i < 4; ++i) {
        auto e = NeueDxfEntity(entity_art::Linie);
        e->P1 = Punkt3D(p[i][0], p[i][1], 0);
        e->P2 = Punkt3D(p[i + 1][0], p[i + 1][1], 0);
        s->EntryListe->push_back(std::move(e));
    }
    return s;
}

TEST(KonturFensterNesting, ButtonShowsTheDialogAndTheWindowStaysOpenDuringARun)
{
    shell::SchliesseIniDateien();
    veltocam::testing::TestFolders ordner;
    std::filesystem::copy_file(PLAZOR_LIBRARY_FILE, ordner.programFolder() / plazor::kQuillonLibraryFileName);
    platform::SetzeProgrammOrdner(ordner.programFolder());

    TEbeneData ebene;
    contour::TVELTOKontur fenster;
    fenster.show();
    ASSERT_NE(fenster.findChild<QToolButton*>(QStringLiteral("ToolButtonSS13")), nullptr);
    int neuBerechnet = 0;
    fenster.Nesting->AktEbene = [&] { return &ebene; };
    fenster.Nesting->ZeichnungsGrenzen = [](long double& x0, long double& y0, long double& x1, long double& y1) {
        x0 = 0;
        y0 = 0;
        x1 = 100;
        y1 = 60;
        return true;
    };
    fenster.Nesting->NachErstellen = [&] { ++neuBerechnet; };

    // A level without selections: the dialog is made but not shown.
    fenster.findChild<QToolButton*>(QStringLiteral("ToolButtonSS13"))->click();
    ASSERT_NE(fenster.Nesting->Dialog(), nullptr);
    EXPECT_FALSE(fenster.Nesting->Dialog()->isVisible());

    ebene.Selektionen.push_back(Quadrat(400, 400, 10));
    contour::TNestingDlg* dlg = fenster.Nesting->Dialog();
    bool schliessenWaehrendLauf = true;
    bool gelaufen = false;
    fenster.Nesting->NestingLauf().BeiFortschritt = [&](plazor::IQuillonCut2DX&) {
        if (gelaufen)
            return;
        gelaufen = true;
        EXPECT_TRUE(fenster.Nesting->Laeuft());
        schliessenWaehrendLauf = fenster.close();
    };
    QTimer::singleShot(0, dlg, [&] {
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->ZEditBreite->text(), QStringLiteral("100.000"));
        dlg->BitBtnJa->click();
    });
    fenster.findChild<QToolButton*>(QStringLiteral("ToolButtonSS13"))->click();
    EXPECT_TRUE(gelaufen);
    EXPECT_FALSE(schliessenWaehrendLauf) << "the contour window cannot close during a run";
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(neuBerechnet, 1);
    ASSERT_EQ(ebene.Selektionen.size(), 1u);
    EXPECT_LE((*ebene.Selektionen[0]->EntryListe)[0]->P1.X, 100 + 1e-6);

    fenster.Nesting->NestingLauf().BeiFortschritt = nullptr;
    EXPECT_TRUE(fenster.close());
    shell::SchliesseIniDateien();
}

} // namespace contour_window_nesting_test

namespace contour_window_nesting_test {

// The job's level with two squares, nested from the button of the selection tool bar: the sheet
// is the drawing's extents, the copies come back into the level inside it with running numbers
// of the job, and the zero point moves to the lower left corner of the result.
TEST(KonturFensterNesting, TheJobsLevelIsNestedInsideTheDrawingsExtents)
{
    shell::SchliesseIniDateien();
    veltocam::testing::TestFolders ordner;
    std::filesystem::copy_file(PLAZOR_LIBRARY_FILE, ordner.programFolder() / plazor::kQuillonLibraryFileName);
    platform::SetzeProgrammOrdner(ordner.programFolder());

    contour::TVELTOKontur fenster;
    fenster.show();
    ASSERT_NE(fenster_controls::SelektLeisteVon(fenster), nullptr);
    EXPECT_EQ(fenster.findChild<QToolButton*>(QStringLiteral("ToolButtonSS13"))->parentWidget(), fenster_controls::SelektLeisteVon(fenster));
    TDxf& zeichnung = fenster.ZeichenAnsicht().Zeichnung();
    auto rand = NeueDxfEntity(entity_art::Linie);
    rand->P2 = Punkt3D(100, 60, 0);
    zeichnung.Elemente.push_back(std::move(rand));
    zeichnung.GrenzeMin = Punkt3D(0, 0, 0);
    zeichnung.GrenzeMax = Punkt3D(100, 60, 0);

    TEbeneData* ebene = fenster.Dokument->Auftrag().AktEbene();
    ASSERT_NE(ebene, nullptr);
    ebene->Selektionen.push_back(Quadrat(500, 500, 20));
    ebene->Selektionen.push_back(Quadrat(700, 400, 10));
    const std::int32_t zaehler = fenster.Dokument->Auftrag().Fenster.SelektionsZaehler;
    // A chosen stored zero point; the move to the result's corner clears that choice.
    ASSERT_TRUE(fenster.Sel);
    QComboBox* nullpunkte = fenster.Sel->ComboBoxNullPunkte;
    ASSERT_NE(nullpunkte, nullptr);
    nullpunkte->addItem(QStringLiteral("SELEKTION    : X=0 Y=0"));
    nullpunkte->setCurrentIndex(0);

    // The selection page is shown, as for a loaded drawing.
    fenster_controls::HauptTabsVon(fenster)->setVisible(true);
    fenster_controls::HauptTabsVon(fenster)->setCurrentWidget(fenster.findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
    fenster_controls::KonvTabsVon(fenster)->setCurrentWidget(fenster.findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    QApplication::processEvents();
    ASSERT_GE(fenster.Rueckfrage->GetMessageDlgToolBarSS1Left(), 0);

    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        contour::TNestingDlg* dlg = fenster.Nesting->Dialog();
        ASSERT_NE(dlg, nullptr);
        gezeigt = dlg->isVisible();
        // The dialog stands at the selection tool bar's question place, raised by the distance
        // from that bar down to the selection-type bar (and the panel below, where there is one).
        const QWidget* s1 = fenster.findChild<QWidget*>(QStringLiteral("ToolBarS1"));
        ASSERT_NE(s1, nullptr);
        int hoeher = s1->mapTo(&fenster, QPoint()).y() - fenster_controls::SelektLeisteVon(fenster)->mapTo(&fenster, QPoint()).y();
        if (const QWidget* panel = fenster.findChild<QWidget*>(QStringLiteral("PanelSW6")))
            hoeher += panel->height();
        EXPECT_EQ(dlg->x(), fenster.Rueckfrage->GetMessageDlgToolBarSS1Left());
        const int oben = fenster.Rueckfrage->GetMessageDlgToolBarSS1Top() - hoeher;
        const QRect schirm = dlg->screen()->availableGeometry();
        // Only a dialog that would reach below the screen is moved up.
        EXPECT_EQ(dlg->y(), oben + dlg->height() > schirm.bottom() ? std::max(schirm.top(), schirm.bottom() - dlg->height())
                                                                    : oben);
        // The drawing view keeps the keyboard while the dialog is open.
        EXPECT_EQ(fenster.focusWidget(), fenster.findChild<QWidget*>(QStringLiteral("DummyImageEdit")));
        EXPECT_EQ(dlg->ZEditBreite->text(), QStringLiteral("100.000"));
        EXPECT_EQ(dlg->ZEditHoehe->text(), QStringLiteral("60.000"));
        // The wheel over the dialog goes on to the drawing view of the window.
        std::vector<int> tasten;
        fenster.Texte->AnsichtsTaste = [&](int t) { tasten.push_back(t); };
        QWheelEvent rad(QPointF(5, 5), dlg->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dlg, &rad);
        EXPECT_EQ(tasten, std::vector<int>{Qt::Key_Up});
        dlg->SetSollAnzahl(0, 2);
        dlg->SetSollAnzahl(1, 2);
        dlg->ComboBoxNullpunktNeuSetzen->setCurrentIndex(3);
        dlg->BitBtnJa->click();
    });
    fenster.findChild<QToolButton*>(QStringLiteral("ToolButtonSS13"))->click();
    ASSERT_TRUE(gezeigt);
    QTRY_VERIFY(!fenster.Nesting->Dialog()->isVisible());

    ASSERT_EQ(ebene->Selektionen.size(), 4u);
    Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    SelektionenGrenzen(&ebene->Selektionen, minX, minY, maxX, maxY);
    EXPECT_GE(minX, -1e-6);
    EXPECT_GE(minY, -1e-6);
    EXPECT_LE(maxX, 100 + 1e-6);
    EXPECT_LE(maxY, 60 + 1e-6);
    // Every copy took its running number from the job's counter.
    EXPECT_EQ(fenster.Dokument->Auftrag().Fenster.SelektionsZaehler, zaehler + 4);
    // The selection label follows the new count.
    ASSERT_NE(fenster_controls::SelektLabelVon(fenster), nullptr);
    EXPECT_TRUE(fenster_controls::SelektLabelVon(fenster)->text().endsWith(QStringLiteral("/4"))) << fenster_controls::SelektLabelVon(fenster)->text().toStdString();
    // Zero point "Links Unten": the offsets and the drawing's zero point are the result's corner.
    EXPECT_NEAR(static_cast<double>(fenster.Einstellungen().GetReal("ZEditOffsetX")), static_cast<double>(minX), 1e-9);
    EXPECT_NEAR(static_cast<double>(fenster.Einstellungen().GetReal("ZEditOffsetY")), static_cast<double>(minY), 1e-9);
    EXPECT_NEAR(static_cast<double>(zeichnung.Nullpunkt.X), static_cast<double>(minX), 1e-9);
    EXPECT_NEAR(static_cast<double>(zeichnung.Nullpunkt.Y), static_cast<double>(minY), 1e-9);
    EXPECT_NEAR(fenster.NullpunktOffsetX, static_cast<double>(minX), 1e-9);
    EXPECT_NEAR(fenster.NullpunktOffsetY, static_cast<double>(minY), 1e-9);
    EXPECT_EQ(nullpunkte->currentIndex(), -1);

    // The reset before a load frees the kept dialog.
    fenster.Lader->SetzeVorschauZurueck();
    EXPECT_EQ(fenster.Nesting->Dialog(), nullptr);
    EXPECT_EQ(fenster.NullpunktOffsetX, 0.0);
    EXPECT_EQ(fenster.NullpunktOffsetY, 0.0);
    EXPECT_TRUE(fenster.close());
    shell::SchliesseIniDateien();
}

} // namespace contour_window_nesting_test
