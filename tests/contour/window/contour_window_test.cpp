#include "contour/window/contour_window.h"

#include "components/filebrowser/file_list_entries.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "dialog_helper.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include "qtry_gtest.h"
#include <QAction>
#include <QItemSelectionModel>

#include <QFileInfo>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
namespace components = veltocam::components;
namespace contour = veltocam::contour;
using veltocam::contour::TVELTOKontur;
using shell_test::DialogAntwort;
using shell_test::DrueckeKnopf;

namespace contour_window_test {

class KonturFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        shell::Fabriken().Kontur = [] { return new TVELTOKontur; };
        // The user settings live for the whole process: no folder stored by an earlier test.
        shell::UserIni().WriteString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", "");
    }
    void TearDown() override
    {
        shell::Fabriken().Kontur = nullptr;
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    // A window that is shown and set up as its creator does.
    static void Oeffne(TVELTOKontur& f, int breite = 1400, int hoehe = 800)
    {
        f.resize(breite, hoehe);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.SetzeFensterBereit();
        f.FormResize();
        f.SetzeDaten(nullptr);
    }
    static std::string Ordner(const QString& p) { return QDir::cleanPath(p).toStdString(); }
    static std::string Ordner(const std::filesystem::path& p) { return Ordner(QString::fromStdString(p.string())); }
    veltocam::testing::TestFolders ordner;
};

} // namespace contour_window_test

using contour_window_test::KonturFenster;

TEST_F(KonturFenster, MainWindowOpensItWithItsPagesAndTheExamplesFolder)
{
    shell::THauptF haupt;
    haupt.resize(1400, 900);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QPointer<QWidget> fenster = haupt.VeltoF8Click(nullptr);
    ASSERT_TRUE(fenster);
    auto* kontur = qobject_cast<TVELTOKontur*>(fenster.data());
    ASSERT_NE(kontur, nullptr);
    EXPECT_EQ(shell::FensterTagVon(kontur), shell::TagKontur);
    EXPECT_TRUE(kontur->FensterBereit);
    EXPECT_TRUE(kontur->windowTitle().startsWith("Velto Kontur "));

    for (const char* name : {"GroupBoxBO", "PanelLO", "PanelPVT1", "SplitterLO", "PanelOVT1", "PanelO1Kopf",
                             "ToolBarVT1", "VerlaufZurueckVT1", "VerlaufVorVT1", "FilterVT1", "ToolButtonVorschau",
                             "ComboBoxVT1", "OrdnerExplorerVT1", "PathExplorerVT1", "SplitterR", "PanelErgVor",
                             "GroupBoxVor", "PanelKonverter", "PanelVor", "BitBtn9", "BitBtn9Neu", "DXFnachNCP",
                             "ComboBoxVariante", "PanelVorUndKonverter", "LabelKInfo", "PageControlHaupt",
                             "SplitterMemo", "PanelBitMap", "PanelBitMapHeader", "PaintPanel1", "Memo1DXF",
                             "Memo1NCP", "PageControlKonv", "TabSheetVorg", "TabSheetSelekt", "TabSheetObjekte",
                             "TabSheetBeschr", "TabSheetTextBlock", "TabSheetWerkz", "TabSheetBefehle", "ComboBoxTV",
                             "MemoNachG0", "StringGridW", "ToolBarA", "DummyImageEdit", "EditBG0", "ZEditEndtiefe"})
        EXPECT_NE(kontur->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_FALSE(kontur->PageControlHaupt->isVisibleTo(kontur)) << "hidden until a file is loaded";
    EXPECT_EQ(kontur->PageControlKonv->count(), 7);
    EXPECT_EQ(Ordner(kontur->PathExplorerVT1->AktOrdner()), Ordner(ordner.programFolder() / "BEISPIELE"));
    EXPECT_EQ(Ordner(kontur->OrdnerExplorerVT1->AktOrdner()), Ordner(ordner.programFolder() / "BEISPIELE"));
    haupt.close();
    QApplication::processEvents();
}

TEST_F(KonturFenster, WithoutTheExamplesFolderItsNearestExistingParentOpens)
{
    std::filesystem::remove_all(ordner.programFolder() / "BEISPIELE");
    TVELTOKontur f;
    Oeffne(f);
    EXPECT_EQ(Ordner(f.PathExplorerVT1->AktOrdner()), Ordner(ordner.programFolder()));
}

TEST_F(KonturFenster, OnlyTheFirstWindowTakesTheStartFileOfTheCommandLine)
{
    veltocam::testing::TempFolder start("start");
    const auto datei = start.write("teil.dxf", "0\nEOF\n");
    shell::THauptF haupt;
    haupt.StartDatei = QString::fromStdString(datei.string());
    TVELTOKontur erstes;
    Oeffne(erstes);
    EXPECT_EQ(Ordner(erstes.PathExplorerVT1->AktOrdner()), Ordner(start.path()));
    EXPECT_EQ(erstes.OrdnerExplorerVT1->AusgewaehltePfade(), QStringList{QString::fromStdString(datei.string())});
    EXPECT_TRUE(haupt.StartDatei.isEmpty());
    TVELTOKontur zweites;
    Oeffne(zweites);
    EXPECT_EQ(Ordner(zweites.PathExplorerVT1->AktOrdner()), Ordner(ordner.programFolder() / "BEISPIELE"));
    EXPECT_TRUE(zweites.OrdnerExplorerVT1->AusgewaehltePfade().isEmpty());
}

TEST_F(KonturFenster, ControlsShowAndChangeTheSettingsModel)
{
    TVELTOKontur f;
    auto* endtiefe = qobject_cast<QLineEdit*>(f.ControlVon("ZEditEndtiefe"));
    auto* g0 = qobject_cast<QLineEdit*>(f.ControlVon("EditBG0"));
    auto* bij = qobject_cast<QCheckBox*>(f.ControlVon("CheckBoxBIJ"));
    ASSERT_TRUE(endtiefe && g0 && bij);
    EXPECT_EQ(g0->text(), "G0");

    endtiefe->setText("-5.5");
    emit endtiefe->editingFinished();
    EXPECT_EQ(f.Einstellungen().GetReal("ZEditEndtiefe"), -5.5L);
    // A text that is no number leaves the value and shows it again.
    endtiefe->setText("abc");
    emit endtiefe->editingFinished();
    EXPECT_EQ(f.Einstellungen().GetReal("ZEditEndtiefe"), -5.5L);
    EXPECT_EQ(endtiefe->text(), "-5.5");

    bij->setChecked(!bij->isChecked());
    EXPECT_EQ(f.Einstellungen().GetBool("CheckBoxBIJ"), bij->isChecked());

    f.Einstellungen().SetText("EditBG0", "G00");
    f.ControlsAusModell();
    EXPECT_EQ(g0->text(), "G00");
}

TEST_F(KonturFenster, ClosingWithAChangedNcTextAsksAndCancelKeepsTheWindow)
{
    TVELTOKontur f;
    Oeffne(f);
    f.Memo1DXF->setPlainText("info");
    f.Memo1DXF->setToolTip("/werkstatt/teil.dxf");
    f.Memo1NCP->setPlainText("G0 X0");
    f.Memo1NCP->setToolTip("/werkstatt/PROG.NC");
    f.Memo1DXF->document()->setModified(true);
    f.Memo1NCP->document()->setModified(true);

    QString frage;
    DialogAntwort abbrechen([&frage](QWidget* d) {
        for (auto* l : d->findChildren<QLabel*>())
            frage += l->text();
        DrueckeKnopf(d, "Abbrechen");
    });
    EXPECT_FALSE(f.close());
    EXPECT_EQ(abbrechen.gesehen, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(frage.contains("Fenster schließen:")) << frage.toStdString();
    EXPECT_TRUE(frage.contains("\"PROG.NC\"")) << "the NC program's file is named";
    EXPECT_TRUE(frage.contains("gehen diese Änderungen verloren"));

    DialogAntwort beenden([](QWidget* d) { DrueckeKnopf(d, "Beenden"); });
    EXPECT_TRUE(f.close());
    EXPECT_EQ(beenden.gesehen, 1);
}

TEST_F(KonturFenster, UnsavedLevelsAskBeforeClosingAndNothingChangedAsksNothing)
{
    TVELTOKontur f;
    Oeffne(f);
    {
        DialogAntwort keine([](QWidget* d) { d->close(); });
        EXPECT_TRUE(f.DarfSchliessen());
        QTest::qWait(40);
        EXPECT_EQ(keine.gesehen, 0);
    }
    f.EbenenGeaendert = true;
    DialogAntwort abbrechen([](QWidget* d) { DrueckeKnopf(d, "Abbrechen"); });
    EXPECT_FALSE(f.DarfSchliessen());
    EXPECT_EQ(abbrechen.gesehen, 1);
}

TEST_F(KonturFenster, LayoutDefaultsAndWhatAResizeKeeps)
{
    TVELTOKontur f;
    Oeffne(f);
    const contour::TPanelGroessen d = contour::DefaultPanelGroessen();
    EXPECT_EQ(d.PanelErgVorWidthSave, 50.0);
    EXPECT_EQ(d.PanelPVT1HorHeightSave, 50.0);
    EXPECT_EQ(d.PageControlHauptHeightSave, 50.0);
    EXPECT_EQ(d.PageControlHauptWidthSave, 50.0);
    EXPECT_EQ(d.PageControlHauptWidthSavePixel, 445);
    EXPECT_EQ(f.SplitterMemo->sizes().value(0), 445);

    // Vertical layout: a splitter move and a resize keep the pages' pixel width.
    f.SplitterMemo->setSizes({300, f.SplitterMemo->sizes().value(0) + f.SplitterMemo->sizes().value(1) - 300});
    emit f.SplitterMemo->splitterMoved(300, 1);
    EXPECT_EQ(f.PanelGroessen().PageControlHauptWidthSavePixel, 300);
    f.resize(1600, 800);
    QApplication::processEvents();
    EXPECT_EQ(f.SplitterMemo->sizes().value(0), 300);

    // Horizontal layout: the share stays.
    f.SetzeLayout(false);
    const auto anteil = [&f] {
        const QList<int> g = f.SplitterMemo->sizes();
        return 100.0 * g.value(0) / (g.value(0) + g.value(1));
    };
    EXPECT_NEAR(anteil(), 50.0, 1.0);
    f.resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_NEAR(anteil(), 50.0, 1.0);

    // The storage brings the sizes back; a damaged share reads as the default.
    f.SichereFensterAufteilung();
    shell::UserIni().WriteFloat("Einstellungen-KonvFKontur", "PanelErgVorWidthSave", 250.0L);
    TVELTOKontur zweites;
    Oeffne(zweites);
    zweites.LeseFensterAufteilung();
    EXPECT_FALSE(zweites.VertikalesLayout());
    EXPECT_EQ(zweites.PanelGroessen().PageControlHauptWidthSavePixel, 300);
    EXPECT_EQ(zweites.PanelGroessen().PanelErgVorWidthSave, 50.0);
}

TEST_F(KonturFenster, PreviewFollowsAClickAtOnceAndTheKeyboardAfter150ms)
{
    std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
    std::ofstream(ordner.programFolder() / "BEISPIELE" / "a.dxf") << "0\nEOF\n";
    TVELTOKontur f;
    QStringList gezeigt;
    f.VorschauZeigen = [&gezeigt](const QString& datei) { gezeigt << QFileInfo(datei).fileName(); };
    Oeffne(f);
    ASSERT_TRUE(f.OrdnerExplorerVT1->MarkiereDatei("a.dxf"));
    gezeigt.clear();
    f.DateiListeMarkiert(false);
    EXPECT_EQ(gezeigt, QStringList{"a.dxf"});
    f.DateiListeMarkiert(true);
    EXPECT_EQ(gezeigt.size(), 1) << "not yet";
    EXPECT_EQ(f.TimerV->interval(), 150);
    QTest::qWait(250);
    EXPECT_EQ(gezeigt.size(), 2);
    f.AutoVorschau = false;
    f.DateiListeMarkiert(false);
    EXPECT_EQ(gezeigt.size(), 2);
}

TEST_F(KonturFenster, LanguageSwitchAndScreenshots)
{
    TVELTOKontur f;
    Oeffne(f);
    f.PageControlHaupt->setVisible(true);
    f.PageControlHaupt->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(f.PageControlKonv->tabText(0), "&Vorgaben");
    EXPECT_EQ(f.findChild<QWidget*>("BitBtn9")->toolTip(), "Markierte Datei in den Konverter laden");
    const QByteArray ordnerBild = qgetenv("VELTOCAM_SCREENSHOT_DIR");
    auto fotos = [&](const char* sprache) {
        for (int i = 0; i < f.PageControlKonv->count(); ++i) {
            f.PageControlKonv->setCurrentIndex(i);
            QApplication::processEvents();
            const QImage bild = f.grab().toImage();
            EXPECT_FALSE(bild.isNull());
            if (!ordnerBild.isEmpty())
                bild.save(QString::fromLocal8Bit(ordnerBild)
                          + QStringLiteral("/kontur-%1-%2.png").arg(QString::fromLatin1(sprache)).arg(i));
        }
    };
    fotos("de");

    components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Velto Contour");
    EXPECT_EQ(f.PageControlKonv->tabText(0), "&Defaults");
    EXPECT_EQ(f.PageControlHaupt->tabText(1), "&Conversion");
    EXPECT_EQ(f.GroupBoxBO->title(), "Files/Folders");
    fotos("en");

    // Another WParam changes nothing.
    f.GroupBoxVor->setTitle("x");
    components::SprachUmschaltenEvent anderes(30);
    QApplication::sendEvent(&f, &anderes);
    EXPECT_EQ(f.GroupBoxVor->title(), "x");

    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(f.PageControlKonv->tabText(0), "&Vorgaben");
    EXPECT_EQ(f.GroupBoxBO->title(), "Dateien/Ordner");
    EXPECT_EQ(f.GroupBoxVor->title(), "Keine Daten geladen");
}

TEST(KonturFensterEingabe, LineBreakFieldTakesOnlyCapitalHexDigits)
{
    for (QChar c : {QChar(u'$'), QChar(u'0'), QChar(u'9'), QChar(u'A'), QChar(u'F'), QChar(8), QChar(22)})
        EXPECT_TRUE(veltocam::contour::ZeilenumbruchZeichenErlaubt(c)) << int(c.unicode());
    for (QChar c : {QChar(u'a'), QChar(u'f'), QChar(u'G'), QChar(u' '), QChar(u'x')})
        EXPECT_FALSE(veltocam::contour::ZeilenumbruchZeichenErlaubt(c)) << int(c.unicode());
}

TEST_F(KonturFenster, LineBreakFieldDropsLowerCaseHexLetters)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* feld = qobject_cast<QLineEdit*>(f.ControlVon("EditBZeilenumbruch"));
    ASSERT_NE(feld, nullptr);
    feld->clear();
    QTest::keyClicks(feld, "$0da$0A");
    EXPECT_EQ(feld->text(), "$0$0A");
}

TEST(KonturFensterRegeln, DepthWarningPlateEndDepthWinsOverStartDepth)
{
    struct Fall {
        double start, ende, platte;
        int text;
    };
    for (const Fall& f : {Fall{0, -5, -5, 0}, Fall{0, -5, -4, 572}, Fall{-6, -5, -6, 573}, Fall{-6, -5, -4, 572}})
        EXPECT_EQ(contour::TiefenWarnung(f.start, f.ende, f.platte), f.text)
            << f.start << " " << f.ende << " " << f.platte;
}

TEST_F(KonturFenster, IdleUpdateDisablesDeleteCopyCutForTheDotRowAndShowsTheDepthWarning)
{
    std::ofstream(ordner.programFolder() / "BEISPIELE" / "a.dxf") << "0\nEOF\n";
    std::ofstream(ordner.programFolder() / "BEISPIELE" / "b.dxf") << "0\nEOF\n";
    TVELTOKontur f;
    Oeffne(f);
    auto* liste = f.OrdnerExplorerVT1;
    auto& modell = liste->Modell();
    int punkt = -1;
    for (int i = 0; i < modell.ZeilenZahl(); ++i)
        if (modell.Zeile(i).Art == components::filebrowser::ArtHoch)
            punkt = i;
    ASSERT_GE(punkt, 0) << "the list shows the \".\" row";
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    liste->setFocus();
    QTRY_VERIFY(liste->hasFocus());
    liste->clearSelection();
    liste->selectionModel()->select(modell.index(punkt, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.ActionListAUpdate();
    EXPECT_FALSE(f.Loeschen->isEnabled());
    EXPECT_FALSE(f.Kopieren->isEnabled());
    EXPECT_FALSE(f.Ausschneiden->isEnabled());
    EXPECT_TRUE(f.AlleAnW1->isEnabled());
    ASSERT_TRUE(liste->MarkiereDatei("a.dxf"));
    liste->selectionModel()->select(modell.index(punkt, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.ActionListAUpdate();
    EXPECT_TRUE(f.Loeschen->isEnabled());
    EXPECT_TRUE(f.Kopieren->isEnabled());
    EXPECT_TRUE(f.Ausschneiden->isEnabled());

    // Another control: the file commands go off, the selection page's warning follows the depths.
    f.PageControlHaupt->setVisible(true);
    f.PageControlHaupt->setCurrentWidget(f.findChild<QWidget*>("TabSheetKonv"));
    f.PageControlKonv->setCurrentWidget(f.findChild<QWidget*>("TabSheetSelekt"));
    auto* ende = f.findChild<QLineEdit*>("ZEditEnde0");
    ASSERT_TRUE(ende);
    ende->setFocus();
    QTRY_VERIFY(ende->hasFocus());
    ende->setText("-5");
    f.findChild<QLineEdit*>("ZEditStart0")->setText("0");
    auto* platte = qobject_cast<QLineEdit*>(f.ControlVon("ZEditEndtiefe"));
    ASSERT_TRUE(platte);
    platte->setText("-5");
    f.ActionListAUpdate();
    EXPECT_FALSE(f.Loeschen->isEnabled());
    EXPECT_TRUE(f.LabelWarnungEndtiefe->isHidden());
    platte->setText("-4");
    QTRY_VERIFY(!f.LabelWarnungEndtiefe->isHidden()); // the idle timer alone brings it up
    EXPECT_EQ(f.LabelWarnungEndtiefe->text(), "Endtiefe < Plattenendtiefe!");
}

TEST_F(KonturFenster, KeyboardZoomStepsRunTogether20msAfterTheLastKeyOnceAZoomExists)
{
    TVELTOKontur f;
    Oeffne(f);
    f.ZoomTaste(1);
    f.ZoomTaste(1);
    QTest::qWait(60);
    EXPECT_EQ(f.ZoomTastenSchritte, 2) << "no zoom yet: the steps wait";
    QList<int> ausgefuehrt;
    f.ZoomSchritte = [&ausgefuehrt](int n) { ausgefuehrt << n; };
    f.ZoomTaste(1);
    f.ActionListAUpdate();
    EXPECT_TRUE(ausgefuehrt.isEmpty()) << "within 20 ms of the last key";
    QTRY_COMPARE(ausgefuehrt, QList<int>{3});
    EXPECT_EQ(f.ZoomTastenSchritte, 0);
    f.ZoomTaste(-1);
    f.ZoomTaste(-1);
    QTRY_COMPARE(ausgefuehrt, (QList<int>{3, -2}));
}

TEST_F(KonturFenster, IdleUpdateClearsTheDialogReferenceOfThisWindow)
{
    struct Dialog : contour::TVELTOKontur, shell::IDialogKonturFenster {
        void HandleVeltoDialogBogMessageForm(QObject*, QEvent*, bool&) override {}
    } f;
    shell::SetzeDialogKonturFenster(&f, &f);
    ASSERT_EQ(shell::DialogKonturFenster(), &f);
    f.ActionListAUpdate();
    EXPECT_EQ(shell::DialogKonturFenster(), nullptr);
}

TEST_F(KonturFenster, EngravingPageAndHurcoTableSitOnTheirPages)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* panel = f.findChild<contour::TBeschriftungsPanel*>("PanelBeschriftung");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(f.findChild<QWidget*>("TabSheetBeschr")->isAncestorOf(panel));
    EXPECT_EQ(panel->Memo1NCP, f.Memo1NCP);

    auto* tabelle = f.findChild<contour::THurcoTabelle*>("TabelleH");
    ASSERT_NE(tabelle, nullptr);
    auto* cnc = f.findChild<QWidget*>("TabSheetCNC");
    EXPECT_TRUE(cnc->isAncestorOf(tabelle));
    EXPECT_TRUE(cnc->isAncestorOf(tabelle->BitBtnHurcoT));
    EXPECT_TRUE(tabelle->isHidden());
    EXPECT_TRUE(tabelle->BitBtnHurcoT->isHidden());
    EXPECT_EQ(tabelle->Memo, f.Memo1NCP);
    // "Datei auswählen" sits right below the edit of the default program.
    QWidget* edit = f.ControlVon(QStringLiteral("EditBHurcoDefaultD"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(tabelle->EditBHurcoDefaultD, edit);
    auto* form = qobject_cast<QFormLayout*>(edit->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    int zeileEdit = -1, zeileKnopf = -1;
    QFormLayout::ItemRole rolle{};
    form->getWidgetPosition(edit, &zeileEdit, &rolle);
    form->getWidgetPosition(tabelle->BitBtn13, &zeileKnopf, &rolle);
    EXPECT_EQ(zeileKnopf, zeileEdit + 1);
}

TEST_F(KonturFenster, HurcoSwitchFollowsThePostProcessorTypeAndBothPagesReadTheSettings)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* tabelle = f.findChild<contour::THurcoTabelle*>("TabelleH");
    ASSERT_NE(tabelle, nullptr);
    const int cnc = f.PageControlHaupt->indexOf(f.findChild<QWidget*>("TabSheetCNC"));
    const int dxf = f.PageControlHaupt->indexOf(f.findChild<QWidget*>("TabSheetDXF"));
    for (const int typ : {1, 2, 0}) {
        f.Einstellungen().SetInteger("ComboBoxPostprozessorTyp", typ);
        f.ControlsAusModell();
        f.PageControlHaupt->setCurrentIndex(dxf);
        f.PageControlHaupt->setCurrentIndex(cnc);
        EXPECT_EQ(tabelle->BitBtnHurcoT->isHidden(), typ == 0) << typ;
    }

    f.Einstellungen().SetText("EditBT", "WZ");
    f.Einstellungen().SetReal("ZEditSichererZOffset", 5);
    f.Einstellungen().SetReal("ZEditBZOffset", 0.7L);
    ASSERT_TRUE(tabelle->BauDaten);
    const auto daten = tabelle->BauDaten();
    EXPECT_EQ(daten.WerkzeugWort, "WZ");
    EXPECT_EQ(daten.SichererZOffset, 5);
    EXPECT_EQ(daten.BZOffset, 0.7L);

    f.Einstellungen().SetText("ComboBoxW4", "T9");
    f.Einstellungen().SetBool("CheckBoxW5", true);
    f.Einstellungen().SetBool("CheckBoxWBZ", true);
    f.Einstellungen().SetReal("ZEditPlattenStearke", 10);
    f.Einstellungen().SetReal("ZEditW4", 8);
    f.Einstellungen().SetReal("ZEditOffsetX", 3);
    f.Einstellungen().SetReal("ZEditOffsetY", -4);
    auto* panel = f.findChild<contour::TBeschriftungsPanel*>("PanelBeschriftung");
    ASSERT_NE(panel, nullptr);
    panel->Anzeigen();
    const auto& u = panel->Modell().U;
    EXPECT_EQ(u.ComboBoxW4, "T9");
    EXPECT_TRUE(u.CheckBoxW5 && u.CheckBoxWBZ);
    EXPECT_EQ(u.ZEditPlattenStearke, 10);
    EXPECT_EQ(u.ZEditW4, 8);
    EXPECT_EQ(u.ZEditOffsetX, 3);
    EXPECT_EQ(u.ZEditOffsetY, -4);
}
