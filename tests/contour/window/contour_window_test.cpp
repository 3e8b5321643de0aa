/*
 * Drives the contour converter window through its real Qt widgets: a test opens a window, sets
 * controls, sends keys or answers dialogs, then reads back widgets, the document behind the window
 * or the ini files. The fixture gives a test its own program folder, and Oeffne shows a window
 * before it is driven. A control's change writes the settings model; a change of the model reaches
 * the controls through ControlsAusModell. Rules that depend on focus or page run in
 * ActionListAUpdate, called by hand where a test will not wait for the idle timer. Language and
 * view switches are process-wide, so tests put them back.
 */
#include "contour/window/contour_window.h"

#include "components/filebrowser/file_list_entries.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "components/markup_label.h"
#include "job/machining_job.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/contour_window_frame.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_view_bar.h"
#include "components/numeric_edit.h"
#include "platform/extension_lists.h"
#include "platform/ini_file.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "dialog_helper.h"
#include "window_show.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include <QFrame>
#include <QTimer>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"
#include "window_activation.h"
#include <gtest/gtest-spi.h>
#include <QAction>
#include <QItemSelectionModel>

#include <QFileInfo>
#include <QToolBar>
#include <QTableView>
#include <QMenu>
#include <QSet>
#include <QRadioButton>
#include <QToolButton>
#include <QHeaderView>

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

// Gives a test a program folder of its own and afterwards undoes the process-wide state: the
// factory, the main form and the stored sections of the user settings. The tests build their
// windows themselves, because several need hooks or ini values in place before a window opens.
class KonturFenster : public ::testing::Test {
protected:
    // Runs before any window exists. The ini files are closed first, then the program folder is
    // switched, then the examples folder is made inside the new one. A window opened without a
    // stored folder starts in that examples folder.
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        // Tree and list of a newly opened window show this folder, and several tests write their
        // DXF files into it beforehand. The test for the nearest existing parent removes it again.
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        // Tests that go through VeltoF8Click cast the result to TVELTOKontur; this factory
        // supplies that type. The lambda returns a plain new, so ownership passes to whoever calls
        // it.
        shell::Fabriken().Kontur = [] { return new TVELTOKontur; };
        // The user settings live for the whole process: no folder stored by an earlier test.
        shell::UserIni().WriteString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", "");
    }
    // Erases the sections, writes the user ini, and closes the ini files last, so the erased state
    // is what reaches the disk. Factory and main form go back to null so that neither refers to
    // this test's objects.
    void TearDown() override
    {
        // File list options a test saved as the default must not reach the next test's windows,
        // nor the view settings its windows stored.
        shell::UserIni().EraseSection("OrdnerExplorerVT1");
        shell::UserIni().EraseSection("Einstellungen-KonvFKontur");
        shell::UserIni().UpdateFile();
        shell::Fabriken().Kontur = nullptr;
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    // A window that is shown and set up as its creator does.
    static void Oeffne(TVELTOKontur& f, int breite = 1400, int hoehe = 800) { shell_test::FensterZeigen(f, breite, hoehe); }
    // Shows a page of "Konvertierung" as a loaded file would.
    static void ZeigeKonvSeite(TVELTOKontur& f, const char* seite)
    {
        // The main tabs stay hidden until a file is loaded, so they are shown first. Then it goes
        // from the outside in: the main page TabSheetKonv, then the inner page named by seite.
        // Without the outer steps the inner page would be current but not visible, and its fields
        // could not take the focus.
        fenster_controls::HauptTabsVon(f)->setVisible(true);
        fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetKonv"));
        fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>(seite));
    }
    // Folders are compared as cleaned paths, so a trailing slash or a ".." part makes no
    // difference: "/a/b/" and "/a/c/../b" both become "/a/b".
    static std::string Ordner(const QString& p) { return QDir::cleanPath(p).toStdString(); }
    // Goes through the QString overload so that both kinds of path have the same form before they
    // are compared.
    static std::string Ordner(const std::filesystem::path& p) { return Ordner(QString::fromStdString(p.string())); }
    veltocam::testing::TestFolders ordner;
};

} // namespace contour_window_test

using contour_window_test::KonturFenster;

// Takes the shell's way in: VeltoF8Click returns a window that already reports itself ready,
// without a call to Oeffne.
TEST_F(KonturFenster, MainWindowOpensItWithItsPagesAndTheExamplesFolder)
{
    shell::THauptF haupt;
    haupt.resize(1400, 900);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // A QPointer turns null by itself when its object is destroyed, so the check below also
    // catches a window that did not outlive its own creation.
    QPointer<QWidget> fenster = haupt.VeltoF8Click(nullptr);
    ASSERT_TRUE(fenster);
    auto* kontur = qobject_cast<TVELTOKontur*>(fenster.data());
    ASSERT_NE(kontur, nullptr);
    EXPECT_EQ(shell::FensterTagVon(kontur), shell::TagKontur);
    EXPECT_TRUE(kontur->FensterBereit);
    EXPECT_TRUE(kontur->windowTitle().startsWith("Velto Kontur "));

    // The names are a contract, because tests find widgets by them. EXPECT instead of ASSERT lets
    // one run report every name that is not found, with the name in the message.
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
    // isVisibleTo asks whether the tabs would show if the window did. The answer depends on the
    // hidden flags between tabs and window, not on what is on the screen.
    EXPECT_FALSE(fenster_controls::HauptTabsVon(*kontur)->isVisibleTo(kontur)) << "hidden until a file is loaded";
    EXPECT_EQ(fenster_controls::KonvTabsVon(*kontur)->count(), 7);
    EXPECT_EQ(Ordner(fenster_controls::OrdnerBaumVon(*kontur)->AktOrdner()), Ordner(ordner.programFolder() / "BEISPIELE"));
    EXPECT_EQ(Ordner(fenster_controls::DateiListeVon(*kontur)->AktOrdner()), Ordner(ordner.programFolder() / "BEISPIELE"));
    // The window is closed and the event queue run while haupt still exists, so events left over
    // from closing are handled before its destructor runs.
    haupt.close();
    QApplication::processEvents();
}

// The tests reach the pages, the buttons and the memos by their object names: every name of
// the enums stands once in the window, the pages in the order of their tabs; a name the window
// lacks fails the test with that name and leaves it running.
TEST_F(KonturFenster, TestsFindEveryPageButtonAndMemoByItsName)
{
    using namespace fenster_controls;
    TVELTOKontur f;
    // The enum value doubles as the tab index, so this fails as soon as the order of the enum and
    // the order of the tabs differ.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HauptTabsVon(f)->widget(i), BlattVon(f, static_cast<contour::THauptBlatt>(i))) << i;
    // The bound is the last enumerator, included by <=. An enumerator added behind it needs the
    // bound moved along, otherwise the loop stops before it.
    for (int i = 0; i <= static_cast<int>(contour::TKonvSeite::Konfig); ++i)
        EXPECT_EQ(KonvTabsVon(f)->widget(i), KonvBlattVon(f, static_cast<contour::TKonvSeite>(i))) << i;
    for (int i = 0; i <= static_cast<int>(contour::TVorKnopf::VarianteSichern); ++i)
        EXPECT_EQ(KnopfVon(f, static_cast<contour::TVorKnopf>(i))->parentWidget()->objectName(), "PanelVor") << i;
    for (int i = 0; i <= static_cast<int>(contour::TTextVorlage::NachG0); ++i)
        EXPECT_TRUE(VorlagenTabsVon(f)->isAncestorOf(VorlagenMemoVon(f, static_cast<contour::TTextVorlage>(i)))) << i;
    EXPECT_EQ(VariantenBoxVon(f)->parentWidget()->objectName(), "PanelVor");
    EXPECT_EQ(DXFMemoVon(f)->parentWidget(), BlattVon(f, contour::THauptBlatt::DXF));
    EXPECT_TRUE(BlattVon(f, contour::THauptBlatt::CNC)->isAncestorOf(NCMemoVon(f)));

    // EXPECT_NONFATAL_FAILURE puts its statement into a static function of a local class, where
    // automatic variables cannot be used. The static pointer makes the local widget reachable from
    // there.
    static QWidget* ohne = nullptr;
    QWidget leer;
    ohne = &leer;
    // The lookup is followed by a call on its result. It therefore has to report the failure and
    // still hand back an object that can be dereferenced, or the test program would end here.
    EXPECT_NONFATAL_FAILURE(NCMemoVon(*ohne)->setPlainText("G0"), "no QPlainTextEdit named \"Memo1NCP\"");
    EXPECT_NONFATAL_FAILURE(HauptTabsVon(*ohne)->currentWidget()->show(), "\"PageControlHaupt\"");
    // Two buttons under one name are as much an error as none: the expected message gives the
    // count, 2, and the name. leer is their parent and deletes them.
    for (int i = 0; i < 2; ++i)
        (new QPushButton(&leer))->setObjectName(QStringLiteral("DXFnachNCP"));
    EXPECT_NONFATAL_FAILURE(KnopfVon(*ohne, contour::TVorKnopf::Start)->click(), "2 controls named \"DXFnachNCP\"");
}

TEST_F(KonturFenster, WithoutTheExamplesFolderItsNearestExistingParentOpens)
{
    // SetUp has made this folder. With it gone the window must climb from BEISPIELE to the nearest
    // folder that exists, which is the program folder itself.
    std::filesystem::remove_all(ordner.programFolder() / "BEISPIELE");
    TVELTOKontur f;
    Oeffne(f);
    EXPECT_EQ(Ordner(fenster_controls::OrdnerBaumVon(f)->AktOrdner()), Ordner(ordner.programFolder()));
}

// The start file is used up: the first window opens its folder, marks it and empties StartDatei.
// The second window then falls back to the examples folder with no file marked.
TEST_F(KonturFenster, OnlyTheFirstWindowTakesTheStartFileOfTheCommandLine)
{
    veltocam::testing::TempFolder start("start");
    const auto datei = start.write("teil.dxf", "0\nEOF\n");
    shell::THauptF haupt;
    haupt.StartDatei = QString::fromStdString(datei.string());
    // The window is not handed haupt; it finds the start file through the shell. So haupt has to
    // exist, with StartDatei set, before this window opens.
    TVELTOKontur erstes;
    Oeffne(erstes);
    EXPECT_EQ(Ordner(fenster_controls::OrdnerBaumVon(erstes)->AktOrdner()), Ordner(start.path()));
    EXPECT_EQ(fenster_controls::DateiListeVon(erstes)->AusgewaehltePfade(), QStringList{QString::fromStdString(datei.string())});
    EXPECT_TRUE(haupt.StartDatei.isEmpty());
    TVELTOKontur zweites;
    Oeffne(zweites);
    EXPECT_EQ(Ordner(fenster_controls::OrdnerBaumVon(zweites)->AktOrdner()), Ordner(ordner.programFolder() / "BEISPIELE"));
    EXPECT_TRUE(fenster_controls::DateiListeVon(zweites)->AusgewaehltePfade().isEmpty());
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
    // setText does not send editingFinished, which Qt emits on Return or when the field loses the
    // focus. The test emits it so that the text is taken into the model.
    emit endtiefe->editingFinished();
    // -5.5 has an exact binary form, so the long double can be compared with EXPECT_EQ instead of
    // a tolerance.
    EXPECT_EQ(f.Einstellungen().GetReal("ZEditEndtiefe"), -5.5L);
    // A text that is no number leaves the value and shows it again.
    endtiefe->setText("abc");
    emit endtiefe->editingFinished();
    EXPECT_EQ(f.Einstellungen().GetReal("ZEditEndtiefe"), -5.5L);
    // The field falls back to the model's value, so that field and model agree again after a
    // refused text.
    EXPECT_EQ(endtiefe->text(), "-5.5");

    bij->setChecked(!bij->isChecked());
    EXPECT_EQ(f.Einstellungen().GetBool("CheckBoxBIJ"), bij->isChecked());

    // Written past the control, so ControlsAusModell has to bring the new text into the field.
    f.Einstellungen().SetText("EditBG0", "G00");
    f.ControlsAusModell();
    EXPECT_EQ(g0->text(), "G00");
}

// The window works on its document's objects: the drawing view shows its drawings, and the
// frame's and the project part's names are bound to its job, tables, settings and load state.
// A document command's result shows in the window's controls; with the window the document goes.
TEST_F(KonturFenster, ThePartsWorkOnTheDocumentsObjects)
{
    // Watches the document without keeping it alive. The window must be its last owner: once f
    // leaves the inner block the weak pointer has to be expired, and a part that still held the
    // document would show here.
    std::weak_ptr<contour::TKonturDokument> rest;
    {
        TVELTOKontur f;
        ASSERT_TRUE(f.Dokument);
        contour::TKonturDokument& d = *f.Dokument;
        rest = f.Dokument;
        // Addresses are compared, not contents. A part that worked on a copy could hold equal
        // values now and still not see later changes.
        EXPECT_EQ(&f.ZeichenAnsicht().Zeichnung(), &d.Zeichnung());
        EXPECT_EQ(&f.ZeichenAnsicht().CNCBild(), &d.CNCBild());
        EXPECT_EQ(&f.Einstellungen(), &d.Einstellungen());
        ASSERT_TRUE(f.Sel);
        EXPECT_EQ(&f.Sel->Masterlayout(), &d.Vorlagen());
        EXPECT_EQ(&f.Sel->Varianten(), &d.Varianten());
        EXPECT_EQ(&f.Sel->ProjektEinstellungen(), &d.ProjektEinstellungen());

        // The document is reset through its own interface, without the window taking part;
        // ControlsAusModell then carries the result to the controls.
        d.Zuruecksetzen();
        f.ControlsAusModell();
        auto* offset = qobject_cast<QLineEdit*>(f.ControlVon("ZEditOffsetX"));
        ASSERT_NE(offset, nullptr);
        d.Einstellungen().SetReal("ZEditOffsetX", 12.5);
        f.ControlsAusModell();
        EXPECT_EQ(offset->text().toDouble(), 12.5);
    }
    EXPECT_TRUE(rest.expired());
}

TEST_F(KonturFenster, SettingsListBoxesShowTheirEntriesAndStoreTheIndex)
{
    // Describes one list box: its settings key, the number of entries, an index to store and the
    // text expected there. The indexes in the table are not 0, so that choosing entry 0 later is a
    // real change; QComboBox sends no change signal while the index stays the same.
    struct Fall {
        const char* Schluessel;
        int Anzahl;
        int Index;
        const char* Eintrag;
    };
    const Fall faelle[] = {
        {"ComboBoxNullPunkteAutoErkennen", 9, 4, "Größten Kreis"},
        {"ComboBoxBMFunktionen", 4, 2, "Hurco HD3"},
        {"ComboBoxBDXFMassEinheit", 2, 1, "Inch"},
        {"ComboBoxPostprozessorTyp", 3, 1, "Hurco HD3 Übertragungs Format"},
        {"ComboBoxBBefehlsTyp", 6, 1, "G41 M"},
        {"ComboBoxBSelektionsArt", 7, 5, "Start/End"},
        {"ComboBoxBHauptRegister", 2, 1, "Konvertierung"},
        {"ComboBoxBKonvertierRegister", 4, 3, "Beschriftung"},
        {"ComboBoxEintauchV", 7, 6, "Helix-Kontur mit Zustelltiefe, o End"},
        {"ComboBoxSSV", 4, 3, "Gerade + Gerade - Tangential"},
        {"ComboBoxSZyklus", 7, 2, "G83 Tieflochbohrzyklus"},
    };
    TVELTOKontur f;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Schluessel);
        auto* box = qobject_cast<QComboBox*>(f.ControlVon(fall.Schluessel));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->count(), fall.Anzahl);
        // First from model to box, then from box to model. For ComboBoxSSV index 3 is stored and
        // must show as "Gerade + Gerade - Tangential"; then entry 0 is chosen in the box and must
        // arrive in the settings as 0.
        f.Einstellungen().SetInteger(fall.Schluessel, fall.Index);
        f.ControlsAusModell();
        EXPECT_EQ(box->currentText(), QString::fromUtf8(fall.Eintrag));
        box->setCurrentIndex(0);
        EXPECT_EQ(f.Einstellungen().GetInteger(fall.Schluessel), 0);
    }
    // The default of the command type names its entry.
    TVELTOKontur neu;
    // The loop has left entry 0 chosen in the first window, so the default is read from a second,
    // untouched one.
    EXPECT_EQ(qobject_cast<QComboBox*>(neu.ControlVon("ComboBoxBBefehlsTyp"))->currentText(), "G41 M");
}

TEST_F(KonturFenster, ListEntriesAndInfoTextFollowTheLanguageSwitch)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* info = f.findChild<components::TMDLabel*>("LabelKInfo");
    ASSERT_TRUE(info);
    // The how-to text: heading, the three sections in order, the shared lines repeated.
    const QString deutsch = info->Caption();
    EXPECT_TRUE(deutsch.startsWith("<fc:clRed><b>Konverter Konturen</b></fc><br><br>"
                                   "<fc:clGreen>Info: <b>Neue leere Konvertierung erstellen</b></fc><br>"
                                   " - auf das Symbol \"NEU\" klicken<br>"));
    const auto neu = deutsch.indexOf("Neue leere Konvertierung"), dxf = deutsch.indexOf("DXF oder SEL konvertieren"),
               cnc = deutsch.indexOf("CNC bearbeiten/anzeigen");
    EXPECT_TRUE(neu < dxf && dxf < cnc && deutsch.indexOf("  <br>  <br>", neu) < dxf);
    EXPECT_EQ(deutsch.count(" - die Konturen selektieren<br>"), 2);
    EXPECT_EQ(deutsch.count("Laden"), 2);

    auto* ssv = qobject_cast<QComboBox*>(f.ControlVon("ComboBoxSSV"));
    auto* register_ = qobject_cast<QComboBox*>(f.ControlVon("ComboBoxBHauptRegister"));
    ASSERT_TRUE(ssv && register_);
    // Entry 2 is chosen before the switch. Refilling a box clears its current entry, and through
    // the binding that could overwrite the stored index, so both the box and the model are checked
    // for 2 afterwards.
    ssv->setCurrentIndex(2);
    components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(ssv->itemText(3), "Line + line - tangential");
    EXPECT_EQ(ssv->currentIndex(), 2);
    EXPECT_EQ(f.Einstellungen().GetInteger("ComboBoxSSV"), 2);
    EXPECT_EQ(register_->itemText(1), "Conversion");
    EXPECT_EQ(qobject_cast<QComboBox*>(f.ControlVon("ComboBoxSZyklus"))->itemText(2), "G83 deep hole drilling cycle");
    EXPECT_TRUE(info->Caption().startsWith("<fc:clRed><b>Contour converter</b></fc><br><br>"));
    EXPECT_TRUE(info->Caption().contains("Info: <b>Edit/show CNC</b>"));

    // Going back must give the very same caption as at the start. It also leaves the process in
    // German, which the expected texts of other tests assume.
    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(ssv->itemText(3), "Gerade + Gerade - Tangential");
    EXPECT_EQ(register_->itemText(1), "Konvertierung");
    EXPECT_EQ(info->Caption(), deutsch);
}

TEST_F(KonturFenster, ClosingWithAChangedNcTextAsksAndCancelKeepsTheWindow)
{
    TVELTOKontur f;
    Oeffne(f);
    fenster_controls::DXFMemoVon(f)->setPlainText("info");
    fenster_controls::DXFMemoVon(f)->setToolTip("/werkstatt/teil.dxf");
    fenster_controls::NCMemoVon(f)->setPlainText("G0 X0");
    // The memo's tooltip holds the path of its file. The question below takes the name from there,
    // so "/werkstatt/PROG.NC" appears in it as "PROG.NC".
    fenster_controls::NCMemoVon(f)->setToolTip("/werkstatt/PROG.NC");
    // setPlainText resets a document's modified flag, so the flags are set after the texts. In the
    // other order the window would find nothing to ask about.
    fenster_controls::DXFMemoVon(f)->document()->setModified(true);
    fenster_controls::NCMemoVon(f)->document()->setModified(true);

    QString frage;
    QString standardKnopf;
    // The answer is set up before close(), because close() waits inside a modal dialog and returns
    // once that is answered. The callback notes the label texts and the default button, then
    // presses "Abbrechen".
    DialogAntwort abbrechen([&frage, &standardKnopf](QWidget* d) {
        for (auto* l : d->findChildren<QLabel*>())
            frage += l->text();
        // A button's text can hold an ampersand that marks its shortcut key. It is taken out so
        // that the text can be compared with the plain word.
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->isDefault())
                standardKnopf = b->text().remove(QChar('&'));
        DrueckeKnopf(d, "Abbrechen");
    });
    // close() returns false when the close event was refused, and the window then has to remain
    // visible.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(abbrechen.gesehen, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(frage.contains("Fenster schließen:")) << frage.toStdString();
    EXPECT_TRUE(frage.contains("\"PROG.NC\"")) << "the NC program's file is named";
    EXPECT_TRUE(frage.contains("gehen diese Änderungen verloren"));
    EXPECT_EQ(standardKnopf, "Abbrechen");

    // The modified flags are still set after the cancelled attempt, so the second close has to ask
    // again.
    DialogAntwort beenden([](QWidget* d) { DrueckeKnopf(d, "Beenden"); });
    EXPECT_TRUE(f.close());
    EXPECT_EQ(beenden.gesehen, 1);
}

TEST_F(KonturFenster, UnsavedLevelsAskBeforeClosingAndNothingChangedAsksNothing)
{
    TVELTOKontur f;
    Oeffne(f);
    {
        // A dialog that appears here would be closed and counted, so an unwanted question ends in
        // a wrong count and does not block the test. The wait gives a dialog that opens late the
        // time to show.
        DialogAntwort keine([](QWidget* d) { d->close(); });
        EXPECT_TRUE(f.DarfSchliessen());
        QTest::qWait(40);
        EXPECT_EQ(keine.gesehen, 0);
    }
    // This one flag in the load state is enough for the question, although neither memo is
    // modified.
    f.Dokument->Laden.EbenenGeaendert = true;
    DialogAntwort abbrechen([](QWidget* d) { DrueckeKnopf(d, "Abbrechen"); });
    EXPECT_FALSE(f.DarfSchliessen());
    EXPECT_EQ(abbrechen.gesehen, 1);
}

// The page area keeps its size in two ways: as a pixel width in the vertical layout, as a
// percentage in the horizontal one. A resize tells them apart: 300 pixels stay 300, while a share
// of 50 percent grows with the window.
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
    auto* splitterMemo = f.findChild<QSplitter*>(QStringLiteral("SplitterMemo"));
    EXPECT_EQ(splitterMemo->sizes().value(0), 445);

    // Vertical layout: a splitter move and a resize keep the pages' pixel width.
    splitterMemo->setSizes({300, splitterMemo->sizes().value(0) + splitterMemo->sizes().value(1) - 300});
    // setSizes moves the handle without sending splitterMoved, which Qt emits when the handle is
    // dragged. The signal is sent by hand so that the window takes 300 as its new width.
    emit splitterMemo->splitterMoved(300, 1);
    EXPECT_EQ(f.PanelGroessen().PageControlHauptWidthSavePixel, 300);
    f.resize(1600, 800);
    QApplication::processEvents();
    EXPECT_EQ(splitterMemo->sizes().value(0), 300);

    // Horizontal layout: the share stays.
    f.SetzeLayout(false);
    // The first pane's share of both panes in percent; the handle between them is not counted.
    // Sizes of 200 and 200 give 50.
    const auto anteil = [splitterMemo] {
        const QList<int> g = splitterMemo->sizes();
        return 100.0 * g.value(0) / (g.value(0) + g.value(1));
    };
    EXPECT_NEAR(anteil(), 50.0, 1.0);
    f.resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_NEAR(anteil(), 50.0, 1.0);

    // The storage brings the sizes back; a damaged share reads as the default.
    f.SichereFensterAufteilung();
    // Written after the save, so it replaces the stored share. 250 percent is no possible share,
    // and reading it has to give the default of 50.
    shell::UserIni().WriteFloat("Einstellungen-KonvFKontur", "PanelErgVorWidthSave", 250.0L);
    TVELTOKontur zweites;
    Oeffne(zweites);
    zweites.LeseFensterAufteilung();
    EXPECT_FALSE(zweites.VertikalesLayout());
    // The pixel width belongs to the vertical layout, yet it comes back although the window was
    // saved in the horizontal one. So sizes of both layouts are stored, whichever is in use.
    EXPECT_EQ(zweites.PanelGroessen().PageControlHauptWidthSavePixel, 300);
    EXPECT_EQ(zweites.PanelGroessen().PanelErgVorWidthSave, 50.0);
}

TEST_F(KonturFenster, LayoutButtonsSwitchTheArrangementAndHideThePageArea)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* splitterMemo = f.findChild<QSplitter*>(QStringLiteral("SplitterMemo"));
    auto* horz = f.findChild<QToolButton*>(QStringLiteral("ToolButtonHorz"));
    auto* vert = f.findChild<QToolButton*>(QStringLiteral("ToolButtonVert"));
    auto* konv = f.findChild<QToolButton*>(QStringLiteral("ToolButtonKonvAusblenden"));
    ASSERT_TRUE(splitterMemo && horz && vert && konv);
    EXPECT_TRUE(horz->isVisible() && vert->isVisible() && konv->isVisible());
    EXPECT_EQ(vert->toolTip(), QStringLiteral("Konverteransicht Vertikal anzeigen"));
    // Exactly one arrangement button is down, also after a second click on it and after a
    // layout read from the settings.
    struct Fall {
        QToolButton* Knopf;
        bool Vertikal;
    };
    // The horizontal button is clicked twice in a row, because a plain checkable button would pop
    // up on the second click and leave neither arrangement marked. The last case goes back to
    // vertical.
    for (const Fall& fall : {Fall{horz, false}, Fall{horz, false}, Fall{vert, true}}) {
        fall.Knopf->click();
        EXPECT_EQ(f.VertikalesLayout(), fall.Vertikal);
        // The words run opposite to Qt's. In the vertical layout the panes stand side by side,
        // which for QSplitter is the orientation Qt::Horizontal.
        EXPECT_EQ(splitterMemo->orientation(), fall.Vertikal ? Qt::Horizontal : Qt::Vertical);
        EXPECT_EQ(horz->isChecked(), !fall.Vertikal);
        EXPECT_EQ(vert->isChecked(), fall.Vertikal);
    }
    f.SetzeLayout(false);
    EXPECT_TRUE(horz->isChecked());
    EXPECT_FALSE(vert->isChecked());
    f.SichereFensterAufteilung();
    // Switched away from the saved layout first, so that reading it has something to change.
    f.SetzeLayout(true);
    f.LeseFensterAufteilung();
    EXPECT_TRUE(horz->isChecked());
    EXPECT_FALSE(vert->isChecked());

    // The page area hides and comes back with its share; the button is down while it is shown.
    QWidget* seiten = f.findChild<QWidget*>("PanelVorUndKonverter");
    ASSERT_NE(seiten, nullptr);
    EXPECT_TRUE(konv->isChecked());
    konv->click();
    EXPECT_TRUE(seiten->isHidden());
    EXPECT_FALSE(konv->isChecked());
    QApplication::processEvents();
    // With the pages hidden the picture panel must fill the height of the splitter; up to 10
    // pixels of slack are allowed.
    EXPECT_GT(f.findChild<QWidget*>("PanelBitMap")->height(), splitterMemo->height() - 10) << "the picture takes the room";
    konv->click();
    EXPECT_FALSE(seiten->isHidden());
    EXPECT_TRUE(konv->isChecked());
    QApplication::processEvents();
    const QList<int> g = splitterMemo->sizes();
    EXPECT_NEAR(100.0 * g.value(0) / (g.value(0) + g.value(1)), 50.0, 1.0);
    // Shown again by someone else (a load), the button follows.
    seiten->hide();
    // The panel was hidden directly and not through the button, so the button must follow the
    // panel's actual state rather than count its own clicks.
    EXPECT_FALSE(konv->isChecked());
    seiten->show();
    EXPECT_TRUE(konv->isChecked());
}

TEST_F(KonturFenster, PreviewFollowsAClickAtOnceAndTheKeyboardAfter150ms)
{
    std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
    std::ofstream(ordner.programFolder() / "BEISPIELE" / "a.dxf") << "0\nEOF\n";
    TVELTOKontur f;
    QStringList gezeigt;
    // Set before Oeffne, so that previews asked for during opening go to this list too. The bare
    // file name is kept, which makes the checks independent of the temporary folder.
    f.VorschauZeigen = [&gezeigt](const QString& datei) { gezeigt << QFileInfo(datei).fileName(); };
    Oeffne(f);
    // The window is active before the count starts: the list's focus-in when the window turns
    // active is a click on the list (it previews at once and stops the keyboard's timer).
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei("a.dxf"));
    // Activating the window and marking the file can ask for previews themselves, so counting
    // starts from an empty list.
    gezeigt.clear();
    // False stands for the mouse: the preview is shown before the call returns. True stands for
    // the keyboard: the call starts TimerV, and the preview is due 150 ms later.
    f.DateiListeMarkiert(false);
    EXPECT_EQ(gezeigt, QStringList{"a.dxf"});
    f.DateiListeMarkiert(true);
    EXPECT_EQ(gezeigt.size(), 1) << "not yet";
    EXPECT_EQ(f.findChild<QTimer*>(QStringLiteral("TimerV"))->interval(), 150);
    QTRY_COMPARE(gezeigt.size(), 2); // the timer may fire late on a busy machine
    // With the switch off even the immediate path shows nothing, so the count stays at 2.
    f.AutoVorschau = false;
    f.DateiListeMarkiert(false);
    EXPECT_EQ(gezeigt.size(), 2);
}

TEST_F(KonturFenster, LanguageSwitchAndScreenshots)
{
    TVELTOKontur f;
    Oeffne(f);
    fenster_controls::HauptTabsVon(f)->setVisible(true);
    fenster_controls::HauptTabsVon(f)->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(fenster_controls::KonvTabsVon(f)->tabText(0), "&Vorgaben");
    EXPECT_EQ(f.findChild<QWidget*>("BitBtn9")->toolTip(), "Markierte Datei in den Konverter laden");
    // The pictures go to VELTOCAM_SCREENSHOT_DIR, else beside the test program in the build folder.
    const QByteArray umgebung = qgetenv("VELTOCAM_SCREENSHOT_DIR");
    const QString ordnerBild = umgebung.isEmpty() ? QCoreApplication::applicationDirPath() + "/kontur-bilder"
                                                  : QString::fromLocal8Bit(umgebung);
    ASSERT_TRUE(QDir().mkpath(ordnerBild));
    // Takes one picture and checks it: wide enough, not blank, and readable again from the disk at
    // the same size. An ASSERT in here ends just the lambda, so the pictures that follow are still
    // taken.
    auto foto = [&](const QString& name) {
        QApplication::processEvents();
        const QImage bild = f.grab().toImage();
        ASSERT_FALSE(bild.isNull());
        EXPECT_GE(bild.width(), 1000);
        // Not a blank picture: the controls draw more than one colour.
        QSet<QRgb> farben;
        // Looks at every seventh pixel in both directions and stops once three colours are found,
        // so an ordinary picture needs few lookups.
        for (int y = 0; y < bild.height() && farben.size() < 3; y += 7)
            for (int x = 0; x < bild.width() && farben.size() < 3; x += 7)
                farben.insert(bild.pixel(x, y));
        EXPECT_GE(farben.size(), 3) << name.toStdString();
        const QString datei = ordnerBild + "/" + name + ".png";
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
        const QImage gelesen(datei);
        EXPECT_EQ(gelesen.size(), bild.size()) << datei.toStdString();
    };
    // Walks through the inner pages, then the DXF and the CNC page, and ends on main page 1, which
    // holds the inner pages. The next call relies on that, because it begins with the inner pages
    // again.
    auto fotos = [&](const char* sprache) {
        const QString s = QString::fromLatin1(sprache);
        for (int i = 0; i < fenster_controls::KonvTabsVon(f)->count(); ++i) {
            fenster_controls::KonvTabsVon(f)->setCurrentIndex(i);
            foto(QStringLiteral("kontur-%1-%2").arg(s).arg(i));
        }
        fenster_controls::HauptTabsVon(f)->setCurrentIndex(0);
        foto(QStringLiteral("kontur-%1-dxf").arg(s));
        fenster_controls::HauptTabsVon(f)->setCurrentIndex(2);
        foto(QStringLiteral("kontur-%1-cnc").arg(s));
        fenster_controls::HauptTabsVon(f)->setCurrentIndex(1);
    };
    fotos("de");

    components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Velto Contour");
    EXPECT_EQ(fenster_controls::KonvTabsVon(f)->tabText(0), "&Defaults");
    EXPECT_EQ(fenster_controls::HauptTabsVon(f)->tabText(1), "&Conversion");
    EXPECT_EQ(fenster_controls::BrowserVon(f)->title(), "Files/Folders");
    EXPECT_EQ(f.findChild<QCheckBox*>("CheckBoxDateiTypFilterVT")->text(), "File type filter");
    fotos("en");

    // Another WParam changes nothing.
    fenster_controls::KonverterVon(f)->setTitle("x");
    // The title now holds a marker that a text refresh would replace. An event with the value 30
    // is no language switch for the window, so the marker has to stay.
    components::SprachUmschaltenEvent anderes(30);
    QApplication::sendEvent(&f, &anderes);
    EXPECT_EQ(fenster_controls::KonverterVon(f)->title(), "x");

    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(fenster_controls::KonvTabsVon(f)->tabText(0), "&Vorgaben");
    EXPECT_EQ(fenster_controls::BrowserVon(f)->title(), "Dateien/Ordner");
    // The real switch does replace the marker, which shows that the check after the foreign event
    // was able to fail.
    EXPECT_EQ(fenster_controls::KonverterVon(f)->title(), "Keine Daten geladen");
}

// The head bar of the drawing view while the browser takes its share of the window: every
// button the bar shows is whole (not narrower than its text needs) and inside the bar, in German
// and in English; buttons that do not fit wait behind the overflow button, which shows them.
TEST_F(KonturFenster, ViewBarButtonsStayWholeWhileTheBrowserIsShown)
{
    // Which buttons have to give way depends on width, font and language. The test therefore does
    // not name them; it checks that shown buttons are whole and hidden ones can be reached.
    for (const int breite : {1000, 1400, 1900}) {
        SCOPED_TRACE(breite);
        TVELTOKontur f;
        Oeffne(f, breite, 800);
        const auto dxf = ordner.programFolder() / "BEISPIELE" / "linie.dxf";
        // A minimal DXF with one LINE entity on layer 0 from (0, 0) to (100, 50): group codes 10
        // and 20 hold the start point, 11 and 21 the end point. Binary mode keeps the line ends as
        // they are written here.
        std::ofstream(dxf, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n100\n21\n"
                                                "50\n31\n0\n0\nENDSEC\n0\nEOF\n";
        ASSERT_TRUE(f.DateiLaden(QString::fromStdString(dxf.string()), false));
        ZeigeKonvSeite(f, "TabSheetSelekt");
        QApplication::processEvents();
        ASSERT_TRUE(fenster_controls::BrowserVon(f)->isVisible());
        auto* kopf = f.findChild<QWidget*>(QStringLiteral("PanelBitMapKopf"));
        ASSERT_NE(kopf, nullptr);
        for (const int sprache : {1, 2}) {
            components::SetzeSprache(sprache);
            QApplication::processEvents();
            const std::string fall = std::to_string(breite) + (sprache == 1 ? " de" : " en");
            QToolButton* ueberlauf = nullptr;
            std::vector<QToolButton*> versteckt;
            int gezeigt = 0;
            for (QToolButton* k : kopf->findChildren<QToolButton*>()) {
                if (k->objectName() == QStringLiteral("ToolButtonUeberlauf")) {
                    ueberlauf = k;
                    continue;
                }
                if (k->objectName() == QStringLiteral("BitBtn11"))
                    continue; // shown only while the stepwise drawing runs
                // isVisibleTo leaves the window's own state aside, so hidden here means left out
                // by the bar. These buttons are collected and looked for in the overflow menu
                // below.
                if (!k->isVisibleTo(kopf)) {
                    versteckt.push_back(k);
                    continue;
                }
                ++gezeigt;
                // The button's rectangle in the bar's coordinates, whatever containers lie between
                // the two. Only in the same coordinates can it be compared with the bar's
                // rectangle.
                const QRect r(k->mapTo(kopf, QPoint(0, 0)), k->size());
                EXPECT_GE(k->width(), k->sizeHint().width()) << fall << ' ' << k->text().toStdString();
                EXPECT_TRUE(kopf->rect().contains(r)) << fall << ' ' << k->text().toStdString();
            }
            EXPECT_GE(gezeigt, 3) << fall;
            // A bar wider than its size hint by more than 8 pixels has no reason to leave a button
            // out. Closer to the limit the test accepts either result.
            if (kopf->width() > f.ZeichenAnsicht().Kopfleiste->sizeHint().width() + 8) {
                EXPECT_TRUE(versteckt.empty()) << fall << ": a wide view shows every button";
            }
            if (versteckt.empty())
                continue;
            // The rest is reachable through the overflow button: its menu offers each left-out
            // button by its text.
            ASSERT_NE(ueberlauf, nullptr) << fall;
            ASSERT_TRUE(ueberlauf->isVisible()) << fall;
            EXPECT_LE(ueberlauf->mapTo(kopf, QPoint(ueberlauf->width(), 0)).x(), kopf->width()) << fall;
            QMenu* menue = ueberlauf->menu();
            ASSERT_NE(menue, nullptr) << fall;
            // The menu takes its entries when it is about to show, so the signal is sent by hand.
            // The entries can then be read without opening the menu.
            emit menue->aboutToShow();
            QStringList angeboten;
            for (QAction* a : menue->actions())
                angeboten << a->text();
            for (QToolButton* k : versteckt)
                EXPECT_TRUE(angeboten.contains(k->text())) << fall << ' ' << k->text().toStdString();
        }
        // The loop over the languages ends in English; the window for the next width must start in
        // German again.
        components::SetzeSprache(1);
    }
}

TEST(KonturFensterEingabe, LineBreakFieldTakesOnlyCapitalHexDigits)
{
    // Codes 8 and 22 are the control characters that Backspace and Ctrl+V produce. They have to
    // pass, or the filter would also block deleting and pasting.
    for (QChar c : {QChar(u'$'), QChar(u'0'), QChar(u'9'), QChar(u'A'), QChar(u'F'), QChar(8), QChar(22)})
        EXPECT_TRUE(veltocam::contour::ZeilenumbruchZeichenErlaubt(c)) << int(c.unicode());
    // a and f are refused as lower-case letters although they are hexadecimal digits; G is the
    // first capital beyond the digits.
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
    // The text is sent key by key because the filter works on typing, which setText would bypass.
    // Of "$0da$0A" the d and the a are dropped, so "$0$0A" remains.
    QTest::keyClicks(feld, "$0da$0A");
    EXPECT_EQ(feld->text(), "$0$0A");
}

// The notation is checked on leaving the field and on Return, not while typing. "0D0A" consists of
// permitted characters, so the key filter cannot catch it; unlike the valid "$0D$0A" it has no $
// before its bytes.
TEST_F(KonturFenster, LineBreakFieldLeftUnchangedWithAnInvalidTextComplains)
{
    TVELTOKontur f;
    Oeffne(f);
    ZeigeKonvSeite(f, "TabSheetBefehle");
    auto* umbruch = qobject_cast<QLineEdit*>(f.ControlVon("EditBZeilenumbruch"));
    ASSERT_NE(umbruch, nullptr);
    // the invalid break comes with the settings (a settings file edited by hand), not typed
    f.Einstellungen().SetText("EditBZeilenumbruch", "0D0A");
    f.ControlsAusModell();
    ASSERT_EQ(umbruch->text(), "0D0A");
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    umbruch->setFocus();
    QTRY_VERIFY(umbruch->hasFocus());
    {
        shell_test::DialogAntwort ok([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
        // Moving the focus away sets off the check. The answer is already in place, and its count
        // is polled because the message may appear after setFocus has returned.
        f.ControlVon("EditBG0")->setFocus();
        QTRY_COMPARE(ok.gesehen, 1);
    }
    // The field is the one the window gives the keyboard to (without a window manager the
    // closed message may leave the window itself inactive: it is taken back for the next key).
    EXPECT_EQ(f.focusWidget(), umbruch);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    QTRY_VERIFY(umbruch->hasFocus());
    // Return checks it too; a valid break leaves without a word
    {
        shell_test::DialogAntwort ok([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
        QTest::keyClick(umbruch, Qt::Key_Return);
        QTRY_COMPARE(ok.gesehen, 1);
        EXPECT_EQ(f.focusWidget(), umbruch);
        // Take the window and the field back before leaving the field again.
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
        umbruch->setFocus();
        QTRY_VERIFY(umbruch->hasFocus());
        umbruch->setText("$0D$0A");
        f.ControlVon("EditBG0")->setFocus();
        QTRY_VERIFY(f.ControlVon("EditBG0")->hasFocus());
        // No message is expected, so there is nothing to poll for. The short wait gives an
        // unwanted one time to appear; the count stays at 1 from the Return key above.
        QTest::qWait(50);
        EXPECT_EQ(ok.gesehen, 1);
    }
}

TEST(KonturFensterRegeln, DepthWarningPlateEndDepthWinsOverStartDepth)
{
    // Depths run downwards as negative numbers, so -5 lies below -4. The field text is the number
    // of the message, with 0 for no warning.
    struct Fall {
        double start, ende, platte;
        int text;
    };
    // End -5 below plate -4 gives 572. Start -6 below end -5 gives 573. The last case breaks both
    // rules with -6, -5 and -4 and must report 572, so the plate is tested before the start.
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
    auto* liste = fenster_controls::DateiListeVon(f);
    auto& modell = liste->Modell();
    int punkt = -1;
    // The row's place depends on how the list is sorted, so it is looked up by its kind. If no row
    // matches, punkt stays -1 and the ASSERT below stops the test.
    for (int i = 0; i < modell.ZeilenZahl(); ++i)
        if (modell.Zeile(i).Art == components::filebrowser::ArtHoch)
            punkt = i;
    ASSERT_GE(punkt, 0) << "the list shows the \".\" row";
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    liste->setFocus();
    QTRY_VERIFY(liste->hasFocus());
    liste->clearSelection();
    // Select without Clear adds to the selection instead of replacing it, which is why
    // clearSelection comes first. The same call further down is used on purpose to put the "." row
    // beside a marked file.
    liste->selectionModel()->select(modell.index(punkt, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The list has the focus, which is the condition for the file commands. The pass is run by
    // hand so that the result does not depend on the timer.
    f.ActionListAUpdate();
    auto* loeschen = f.findChild<QAction*>(QStringLiteral("Loeschen"));
    EXPECT_FALSE(loeschen->isEnabled());
    auto* kopieren = f.findChild<QAction*>(QStringLiteral("Kopieren"));
    EXPECT_FALSE(kopieren->isEnabled());
    auto* ausschneiden = f.findChild<QAction*>(QStringLiteral("Ausschneiden"));
    EXPECT_FALSE(ausschneiden->isEnabled());
    EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("AlleAnW1"))->isEnabled());
    ASSERT_TRUE(liste->MarkiereDatei("a.dxf"));
    liste->selectionModel()->select(modell.index(punkt, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.ActionListAUpdate();
    // One real file is enough to enable the commands, even with the "." row marked beside it.
    EXPECT_TRUE(loeschen->isEnabled());
    EXPECT_TRUE(kopieren->isEnabled());
    EXPECT_TRUE(ausschneiden->isEnabled());
    // Paste only while the clipboard holds files: "Kopieren" puts the marked file there.
    auto* einfuegen = f.findChild<QAction*>(QStringLiteral("Einfuegen"));
    ASSERT_NE(einfuegen, nullptr);
    // Plain text replaces whatever the clipboard held, so files copied earlier cannot enable the
    // paste command here.
    QGuiApplication::clipboard()->setText(QStringLiteral("kein Dateiname"));
    f.ActionListAUpdate();
    EXPECT_FALSE(einfuegen->isEnabled());
    liste->clearSelection();
    ASSERT_TRUE(liste->MarkiereDatei("a.dxf"));
    kopieren->trigger();
    f.ActionListAUpdate();
    EXPECT_TRUE(einfuegen->isEnabled());

    // Another control: the file commands go off, the selection page's warning follows the depths.
    fenster_controls::HauptTabsVon(f)->setVisible(true);
    fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetKonv"));
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetSelekt"));
    auto* ende = f.findChild<QLineEdit*>("ZEditEnde0");
    ASSERT_TRUE(ende);
    // Taking the focus out of the list turns the file commands off and lets the pass go on to the
    // rules of the selection page.
    ende->setFocus();
    QTRY_VERIFY(ende->hasFocus());
    ende->setText("-5");
    f.findChild<QLineEdit*>("ZEditStart0")->setText("0");
    auto* platte = qobject_cast<QLineEdit*>(f.ControlVon("ZEditEndtiefe"));
    ASSERT_TRUE(platte);
    platte->setText("-5");
    // Start 0, end -5 and plate -5 break no rule, so the warning stays hidden. Raising the plate
    // to -4 then gives the case that TiefenWarnung answers with 572.
    f.ActionListAUpdate();
    EXPECT_FALSE(loeschen->isEnabled());
    auto* warnung = f.findChild<QLabel*>(QStringLiteral("LabelWarnungEndtiefe"));
    EXPECT_TRUE(warnung->isHidden());
    platte->setText("-4");
    QTRY_VERIFY(!warnung->isHidden()); // the idle timer alone brings it up
    EXPECT_EQ(warnung->text(), "Endtiefe < Plattenendtiefe!");
}

// Steps from the keyboard are added up in ZoomTastenSchritte and handed over as one sum 20 ms
// after the last key. While ZoomSchritte is empty the sum is kept, not dropped.
TEST_F(KonturFenster, KeyboardZoomStepsRunTogether20msAfterTheLastKeyOnceAZoomExists)
{
    TVELTOKontur f;
    Oeffne(f);
    f.ZoomSchritte = nullptr; // as before the drawing view hooks its zoom in
    f.ZoomTaste(1);
    f.ZoomTaste(1);
    QTest::qWait(60);
    EXPECT_EQ(f.ZoomTastenSchritte, 2) << "no zoom yet: the steps wait";
    QList<int> ausgefuehrt;
    f.ZoomSchritte = [&ausgefuehrt](int n) { ausgefuehrt << n; };
    // The two waiting steps and this one make 3, and they arrive in a single call.
    f.ZoomTaste(1);
    // Run straight after the key, while the 20 ms are not yet over, so the pass must leave the
    // steps where they are.
    f.ActionListAUpdate();
    EXPECT_TRUE(ausgefuehrt.isEmpty()) << "within 20 ms of the last key";
    QTRY_COMPARE(ausgefuehrt, QList<int>{3});
    EXPECT_EQ(f.ZoomTastenSchritte, 0);
    f.ZoomTaste(-1);
    f.ZoomTaste(-1);
    // The sum was set back to 0 after the first call, so two steps back arrive as -2 and not as 3
    // - 2 = 1. The extra parentheses keep the comma of the list from splitting the macro's
    // arguments.
    QTRY_COMPARE(ausgefuehrt, (QList<int>{3, -2}));
}

TEST_F(KonturFenster, IdleUpdateClearsTheDialogReferenceOfThisWindow)
{
    // The registration takes a window and a message interface. Deriving from both lets one object
    // fill both places; the handler stays empty because the test sends no message.
    struct Dialog : contour::TVELTOKontur, shell::IDialogKonturFenster {
        void HandleVeltoDialogBogMessageForm(QObject*, QEvent*, bool&) override {}
    } f;
    shell::SetzeDialogKonturFenster(&f, &f);
    ASSERT_EQ(shell::DialogKonturFenster(), &f);
    f.ActionListAUpdate();
    EXPECT_EQ(shell::DialogKonturFenster(), nullptr);
}

// The text and the screen position of a message dialog, then the button pressed.
struct Meldung {
    // The labels are appended one after another, so a Meldung reused for a second dialog would
    // hold the texts of both. The tests take a new one per dialog.
    QString text;
    QPoint ort;
};
// m is captured by reference and must outlive the returned object, whose callback writes into it.
// Text and position are read before the button is pressed, because the press closes the dialog.
static DialogAntwort Antworte(Meldung& m, const QString& knopf)
{
    return DialogAntwort([&m, knopf](QWidget* d) {
        for (auto* l : d->findChildren<QLabel*>())
            m.text += l->text();
        m.ort = d->pos();
        DrueckeKnopf(d, knopf);
    });
}

TEST_F(KonturFenster, EngineHostAsksBesideTheSelectionToolBarInTheWindowsLanguage)
{
    namespace toolpath = veltocam::toolpath;
    TVELTOKontur f;
    Oeffne(f);
    fenster_controls::HauptTabsVon(f)->setVisible(true);
    fenster_controls::HauptTabsVon(f)->setCurrentIndex(1);
    fenster_controls::KonvTabsVon(f)->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(fenster_controls::SelektLeisteVon(f)->isVisible());
    // Cells are addressed by column, then row, and the first tool is in row 1. Column 1 holds the
    // tool's name and column 2 its diameter, so T1 gets 6 mm.
    f.Dokument->Werkzeuge().SetzeZelle(1, 1, "T1");
    f.Dokument->Werkzeuge().SetzeZelle(2, 1, "6");

    // A tool of the table needs no question.
    {
        DialogAntwort keine([](QWidget* d) { d->close(); });
        // The word asked for is "T1 Fr", not just "T1"; the text after the name does not keep the
        // lookup from finding the 6.
        EXPECT_DOUBLE_EQ(static_cast<double>(toolpath::WerkzeugDurchmesser(f.WerkzeugbahnUmgebung(), "T1 Fr")), 6.0);
        QApplication::processEvents();
        EXPECT_EQ(keine.gesehen, 0);
    }
    // A missing tool warns beside ToolBarSS1, in German and after the switch in English.
    const QPoint neben(f.Rueckfrage->GetMessageDlgToolBarSS1Left(), f.Rueckfrage->GetMessageDlgToolBarSS1Top());
    // The upper right corner of the selection tool bar in screen coordinates. A dialog placed
    // there stands beside the bar and does not cover it.
    EXPECT_EQ(neben, fenster_controls::SelektLeisteVon(f)->mapToGlobal(QPoint(fenster_controls::SelektLeisteVon(f)->width(), 0)));
    Meldung de;
    {
        auto ok = Antworte(de, "OK");
        // The warning does not end the calculation by itself: after it the caller receives 0 as
        // the diameter and has to deal with that.
        EXPECT_EQ(toolpath::WerkzeugDurchmesser(f.WerkzeugbahnUmgebung(), "T9"), 0);
        EXPECT_EQ(ok.gesehen, 1);
    }
    EXPECT_TRUE(de.text.contains("Werkzeug \"T9\" hat keinen Durchmesser in der Werkzeugtabelle")) << de.text.toStdString();
    EXPECT_EQ(de.ort, neben);

    components::SetzeSprache(2);
    QApplication::processEvents();
    Meldung en;
    {
        auto ok = Antworte(en, "OK");
        toolpath::WerkzeugDurchmesser(f.WerkzeugbahnUmgebung(), "T9");
    }
    EXPECT_TRUE(en.text.contains("Tool \"T9\" has no diameter in the tool table")) << en.text.toStdString();
    EXPECT_NE(f.WerkzeugbahnUmgebung().SprachText(toolpath::TextKeinOffsetStart, "x").find("finds no free start point"),
              std::string::npos);
    // The result equals the English sentence, so the "x" passed along with number 900 does not
    // appear when the window has a text for the number.
    EXPECT_EQ(f.WerkzeugbahnUmgebung().SprachText(900, "x"), "Please give a cut width of at most 100 %!");
    components::SetzeSprache(1);
    QApplication::processEvents();

    // Questions: first and second of a pair, the third of three stops; with more buttons each
    // gives its own answer.
    namespace mr = toolpath::modal_result;
    // Holds the buttons offered, the one to press and the value Frage must return for it.
    struct Fall {
        std::vector<std::string> knoepfe;
        QString druecken;
        int ergebnis;
    };
    // The result depends on the number of buttons. The second of two gives mr::Zweiter,
    // "Abbrechen" as the third of three gives 0. With four or five it is mr::Erster plus the
    // position counted from 0, so the fifth gives mr::Erster + 4. A single OK gives mr::Ok.
    for (const Fall& fall : {Fall{{"Fortsetzen", "Abbrechen"}, "Fortsetzen", mr::Erster},
                             Fall{{"Fortsetzen", "Abbrechen"}, "Abbrechen", mr::Zweiter},
                             Fall{{"Ja", "Nein", "Abbrechen"}, "Abbrechen", 0},
                             Fall{{"Gerade", "Richtung", "Fertig", "Abbrechen"}, "Fertig", mr::Erster + 2},
                             Fall{{"Orange", "Gr\xFCn", "Anderen", "Fertig", "Abbrechen"}, "Abbrechen", mr::Erster + 4},
                             Fall{{"OK"}, "OK", mr::Ok}}) {
        Meldung m;
        auto a = Antworte(m, fall.druecken);
        EXPECT_EQ(f.Rueckfrage->Frage("Weiter?", fall.knoepfe, mr::Erster, -1, -1), fall.ergebnis)
            << fall.druecken.toStdString();
        EXPECT_TRUE(m.text.contains("Weiter?"));
    }
}

TEST_F(KonturFenster, EngineSettingsToolTableAndWindowRefreshesComeFromTheWindow)
{
    TVELTOKontur f;
    Oeffne(f);
    // The values go into the model and no ControlsAusModell follows, so what the engine's settings
    // show below comes from the model and not from the text of the fields.
    f.Einstellungen().SetReal("ZEditSchnittbreite", 80);
    f.Einstellungen().SetBool("CheckBoxSOTI", false);
    f.Einstellungen().SetReal("ZEditPlattenStearke", 19);
    auto& u = f.WerkzeugbahnUmgebung();
    EXPECT_DOUBLE_EQ(static_cast<double>(u.Einstellungen.ZEditSchnittbreite), 80.0);
    EXPECT_FALSE(u.Einstellungen.CheckBoxSOTI);
    EXPECT_DOUBLE_EQ(static_cast<double>(u.Einstellungen.ZEditPlattenStearke), 19.0);
    EXPECT_EQ(u.Einstellungen.SpinButtonAktEbene, f.Dokument->Auftrag().AktEbeneIndex());
    // The addresses are equal, so the engine works on the document's own tool table and on the
    // window's question object. Both have to live as long as the engine uses them.
    EXPECT_EQ(u.Werkzeuge, &f.Dokument->Werkzeuge());
    EXPECT_EQ(u.Rueckfrage, f.Rueckfrage.get());

    // Hourglass on and off, nested.
    f.FensterDienste->Sanduhr(true);
    // Switched on twice and off three times: calls may nest, and one off too many must neither
    // leave a cursor behind nor do harm.
    f.FensterDienste->Sanduhr(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    f.FensterDienste->Sanduhr(false);
    f.FensterDienste->Sanduhr(false);
    f.FensterDienste->Sanduhr(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    f.FensterDienste->Signalton();
    // The sound itself cannot be observed from a test, so the window's counter is read instead.
    EXPECT_EQ(f.Signaltoene, 1);

    // Level fields and the selection label follow the job.
    auto* ebene = f.Dokument->Auftrag().Fenster.Ebene(0);
    ASSERT_NE(ebene, nullptr);
    ebene->StartZ = -1;
    ebene->EndZ = -5;
    // This one selection in level 0 is what the label reports as "1/1" at the end of the test.
    ebene->Selektionen.push_back(veltocam::drawing::NeueSelectListData());
    // Copies from the level's data to the fields, where the numbers appear with two decimals: -1
    // becomes "-1.00".
    f.FensterDienste->SetzeFeldernVonEbenenDaten(0);
    EXPECT_EQ(f.findChild<QLineEdit*>("ZEditStart0")->text(), "-1.00");
    EXPECT_EQ(f.findChild<QLineEdit*>("ZEditEnde0")->text(), "-5.00");
    veltocam::drawing::TSelectListData sel;
    sel.Schnittbreite = 70;
    // The width of the selection handed in has to arrive in the job's SelFelder, not just in a
    // widget.
    f.FensterDienste->SetSelectionWerteUndButton(sel);
    EXPECT_DOUBLE_EQ(f.Dokument->Auftrag().SelFelder.ZEditSchnittbreite, 70.0);
    f.FensterDienste->SetzeLabelAktSelektion();
    EXPECT_EQ(fenster_controls::SelektLabelVon(f)->text().toStdString(), f.Dokument->Auftrag().LabelAktSelektion);
    EXPECT_TRUE(fenster_controls::SelektLabelVon(f)->text().endsWith("1/1")) << fenster_controls::SelektLabelVon(f)->text().toStdString();
}

TEST_F(KonturFenster, KeywordBoxHas39ItemsAndFollowsTheLanguageSwitch)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* schluesselwoerter = f.findChild<QComboBox*>(QStringLiteral("ComboBoxTV"));
    ASSERT_EQ(schluesselwoerter->count(), 39);
    EXPECT_EQ(schluesselwoerter->currentIndex(), 0);
    // The keyword is padded to 35 characters so that the bars stand in one column: these 25
    // characters are followed by 10 blanks. The keyword of entry 26 has 41 characters; it is not
    // cut, and its bar follows after one blank.
    EXPECT_EQ(schluesselwoerter->itemText(0),
              QString("BEGINN-BLOCK Zustelltiefe").leftJustified(35) + "| Beginn Wiederholung Zustelltiefe je nach Textblock");
    EXPECT_EQ(schluesselwoerter->itemText(5), "");
    EXPECT_EQ(schluesselwoerter->itemText(26), "WERT-NACH-WERKZEUG-WECHSEL-Z-POS ersetzen | Ersetzt den Wert Zxxxx (siehe Befehle)");
    EXPECT_TRUE(schluesselwoerter->itemText(38).startsWith("VAR-VARIANTE"));

    // The settings boxes keep their entry through a language switch, but this one goes back to
    // entry 0 when it is refilled. Entry 7 is chosen beforehand so that the reset can be seen.
    schluesselwoerter->setCurrentIndex(7);
    components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(schluesselwoerter->count(), 39);
    EXPECT_EQ(schluesselwoerter->currentIndex(), 0);
    EXPECT_TRUE(schluesselwoerter->itemText(0).endsWith("| Begin repetition of the infeed depth per text block"));
    EXPECT_TRUE(schluesselwoerter->itemText(0).startsWith("BEGINN-BLOCK Zustelltiefe")) << "keywords stay German";
    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_TRUE(schluesselwoerter->itemText(0).endsWith("| Beginn Wiederholung Zustelltiefe je nach Textblock"));
}

TEST_F(KonturFenster, ToolGridEditsTheToolTableAndItsHeadersFollowTheLanguage)
{
    TVELTOKontur f;
    Oeffne(f);
    ASSERT_NE(fenster_controls::WerkzeugGitterVon(f), nullptr);
    auto* m = fenster_controls::WerkzeugGitterVon(f)->model();
    EXPECT_EQ(m->rowCount(), 99);
    EXPECT_EQ(m->columnCount(), 8);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), " Werkzeug Bezeichnung    ");
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), " Fräsvorschub mm/min.");

    // A cell typed into the grid lands in the table the engine reads.
    ASSERT_TRUE(m->setData(m->index(0, 1), "T4"));
    ASSERT_TRUE(m->setData(m->index(0, 2), "8"));
    ASSERT_TRUE(m->setData(m->index(0, 0), "Schaftfräser"));
    // Grid index (0, 0) is table cell (0, 1): the table takes the column first, and its rows start
    // one later. The text changes as well, from Unicode to one byte per character, with \xE4 for
    // the umlaut.
    EXPECT_EQ(f.Dokument->Werkzeuge().Zelle(0, 1), "Schaftfr\xE4ser");
    EXPECT_EQ(f.Dokument->Werkzeuge().GetWerkzeugWert("T4", 2), "8");
    f.Dokument->Werkzeuge().SetzeZelle(3, 2, "12000");
    // The cell was written past the grid's model, so the grid has to be told to read the table
    // again. Table cell (3, 2) appears as grid row 1, column 3.
    f.WerkzeugGitter->TabelleNeu();
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), "12000");

    components::SetzeSprache(2);
    QApplication::processEvents();
    const QString en = m->headerData(1, Qt::Horizontal).toString();
    EXPECT_NE(en, " Nr. ") << "English header";
    // The expected width is that of the English caption in the header's own font plus 10 pixels,
    // so the column must have been measured again after the switch.
    EXPECT_EQ(fenster_controls::WerkzeugGitterVon(f)->columnWidth(1), QFontMetrics(fenster_controls::WerkzeugGitterVon(f)->horizontalHeader()->font()).horizontalAdvance(en) + 10);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), " Diameter mm");
    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), " Durchmesser mm");

    // The selection's depth fields take numbers only.
    auto* start = dynamic_cast<components::TZEdit*>(f.findChild<QLineEdit*>("ZEditStart0"));
    ASSERT_NE(start, nullptr);
    EXPECT_NE(dynamic_cast<components::TZEdit*>(f.findChild<QLineEdit*>("ZEditEnde0")), nullptr);
    // TZEdit decides per character what may be typed. The cast above proves that the field is of
    // that type before its filter is asked.
    EXPECT_FALSE(start->IsValidChar(QChar('x')));
}

TEST_F(KonturFenster, HistoryMenusListTheVisitedFoldersAndTheButtonsStepOneFolder)
{
    TVELTOKontur f;
    Oeffne(f);
    // The visits build up the history: with BEISPIELE as the starting folder it reads BEISPIELE,
    // h1, h2, h3, h4, and h5 is the current folder.
    for (const char* name : {"h1", "h2", "h3", "h4", "h5"}) {
        std::filesystem::create_directories(ordner.programFolder() / name);
        ASSERT_TRUE(fenster_controls::OrdnerBaumVon(f)->GeheZuPfad(QString::fromStdString((ordner.programFolder() / name).string())));
    }
    auto* zurueck = f.findChild<QToolButton*>("VerlaufZurueckVT1");
    auto* vor = f.findChild<QToolButton*>("VerlaufVorVT1");
    auto* zurueckMenue = f.findChild<QMenu*>("PopupMenuZurueckVT1");
    auto* vorMenue = f.findChild<QMenu*>("PopupMenuVorVT1");
    ASSERT_TRUE(zurueck && vor && zurueckMenue && vorMenue);
    EXPECT_EQ(zurueck->menu(), zurueckMenue);

    // The menus are built when they are about to show, so the signal is sent before the entries
    // are read. Without it the texts would be those of an earlier state.
    auto titel = [](QMenu* m) {
        emit m->aboutToShow();
        QStringList t;
        for (QAction* a : m->actions())
            t << a->text();
        return t;
    };
    // The current folder is not listed; the most recent first.
    EXPECT_EQ(titel(zurueckMenue).mid(0, 5), (QStringList{"h4", "h3", "h2", "h1", "BEISPIELE"}));
    EXPECT_TRUE(titel(vorMenue).isEmpty());

    // The idle update names the folder each button goes to.
    QTRY_COMPARE(zurueck->toolTip(), QString("Zurück zu h4"));
    EXPECT_FALSE(vor->isEnabled());
    EXPECT_EQ(vor->toolTip(), "Vorwärts zu ");
    // Goes from h5 back to h4. h5 moves to the forward side, and the next idle pass enables the
    // forward button and names h5 in its tooltip.
    zurueck->click();
    EXPECT_EQ(QDir(fenster_controls::OrdnerBaumVon(f)->AktOrdner()).dirName(), "h4");
    QTRY_COMPARE(vor->toolTip(), QString("Vorwärts zu h5"));
    EXPECT_TRUE(vor->isEnabled());
    EXPECT_EQ(titel(vorMenue), QStringList{"h5"});
    vor->click();
    EXPECT_EQ(QDir(fenster_controls::OrdnerBaumVon(f)->AktOrdner()).dirName(), "h5") << "forward goes to the next folder";

    // A menu entry jumps to its position.
    titel(zurueckMenue);
    // With h5 current the rebuilt menu reads h4, h3, h2, so entry 2 jumps three folders back at
    // once. The folders passed over then stand in the forward menu, nearest first: h3, h4, h5.
    zurueckMenue->actions().at(2)->trigger();
    EXPECT_EQ(QDir(fenster_controls::OrdnerBaumVon(f)->AktOrdner()).dirName(), "h2");
    EXPECT_EQ(titel(vorMenue), (QStringList{"h3", "h4", "h5"}));
}

TEST_F(KonturFenster, FileMenuOnlyForTheBrowserAndAFileTypedIntoTheAddressBoxIsMarked)
{
    std::ofstream(ordner.programFolder() / "BEISPIELE" / "teil.dxf") << "0\nEOF\n";
    TVELTOKontur f;
    QStringList gezeigt;
    f.VorschauZeigen = [&gezeigt](const QString& datei) { gezeigt << QFileInfo(datei).fileName(); };
    Oeffne(f);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));

    // With the DXF memo focused the file menu shows nothing.
    fenster_controls::HauptTabsVon(f)->setVisible(true);
    fenster_controls::HauptTabsVon(f)->setCurrentIndex(0);
    fenster_controls::DXFMemoVon(f)->setFocus();
    QApplication::processEvents();
    int menues = 0;
    // An open popup menu could hold the test in its own event loop. The timer looks every 20 ms,
    // counts a popup and closes it, so an unwanted menu ends in a wrong count and not in a
    // standstill.
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&menues] {
        if (QWidget* p = QApplication::activePopupWidget()) {
            ++menues;
            p->close();
        }
    });
    wache.start(20);
    f.SetzePopupMenueDatei(f.mapToGlobal(QPoint(10, 10)));
    // Three timer intervals, long enough for an open menu to be noticed.
    QTest::qWait(60);
    EXPECT_EQ(menues, 0);
    wache.stop();

    // Typing a file's path into the address box marks the file; its preview follows later.
    auto* adresse = f.findChild<QComboBox*>("ComboBoxVT1");
    adresse->setFocus();
    adresse->lineEdit()->clear();
    const QString pfad = QString::fromStdString((ordner.programFolder() / "BEISPIELE" / "teil.dxf").string());
    QTest::keyClicks(adresse->lineEdit(), pfad);
    QTest::keyClick(adresse->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fenster_controls::DateiListeVon(f)->AusgewaehltePfade().size(), 1);
    // A file marked through the address box is treated like one marked with the keyboard: the
    // timer runs, and no preview has been shown yet.
    EXPECT_TRUE(f.findChild<QTimer*>(QStringLiteral("TimerV"))->isActive());
    EXPECT_TRUE(gezeigt.isEmpty());
    QTRY_COMPARE(gezeigt, QStringList{"teil.dxf"});

    // Return handed straight to the line, as the completer does while its list is open:
    // the folder typed becomes the current folder.
    adresse->setFocus();
    const QString unter = QString::fromStdString((ordner.programFolder() / "BEISPIELE" / "unter").string());
    QDir().mkpath(unter);
    adresse->setEditText(unter);
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Event filters run when an event goes through the application. Calling event() directly
    // passes them by, so Return has to work without the help of a filter on the line.
    static_cast<QObject*>(adresse->lineEdit())->event(&taste);
    QTRY_COMPARE(QDir::cleanPath(fenster_controls::OrdnerBaumVon(f)->AktOrdner()), QDir::cleanPath(unter));

    // Leaving the address box shows the current folder again; the focus goes back to the list.
    adresse->setFocus();
    // A text that was typed but not confirmed must not stay in the box as if it were the current
    // folder.
    adresse->setEditText("halb getippt");
    fenster_controls::DateiListeVon(f)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QDir::cleanPath(adresse->currentText()), QDir::cleanPath(fenster_controls::OrdnerBaumVon(f)->AktOrdner()));
    fenster_controls::DXFMemoVon(f)->setFocus();
    // The memo holds the focus at this point; the call has to return it to the file list, which
    // had it before.
    f.SetzeLastFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.focusWidget(), fenster_controls::DateiListeVon(f));
}

TEST_F(KonturFenster, ClosingWritesTheViewSwitchesAndOnlyTheSettingsWhoseSwitchIsOn)
{
    auto& e = shell::Einstellungen();
    // The view switches are one object for the whole process. The copy is written back at the end
    // so that later tests find them unchanged.
    const auto vorher = e;
    auto& ini = shell::UserIni();
    // 77 is a marker: as long as the layout is not saved, it has to survive the closing of the
    // window.
    ini.WriteFloat("Einstellungen-KonvFKontur", "PanelErgVorWidthSave", 77);
    ini.WriteBool("Einstellungen-KonvFKontur", "AufStandardZurueksetzen", false); // not the first opening
    e.AnsichtAllesSichern1 = false;
    e.AnsichtFensterAufteilungSichern1 = false;
    e.AnsichtPfadEinstellungenSichern1 = false;
    e.AnsichtExplorerBeimLadenAusblenden1 = false;
    {
        TVELTOKontur f;
        Oeffne(f);
        f.AutoVorschau = false;
        // A cancelled close writes nothing.
        fenster_controls::NCMemoVon(f)->document()->setModified(true);
        // The window holds false while the ini says true. The cancelled close must leave the true
        // in place, and the completed close further down must write the false.
        ini.WriteBool("Einstellungen-KonvF", "AutoVorschau", true);
        {
            DialogAntwort abbrechen([](QWidget* d) { DrueckeKnopf(d, "Abbrechen"); });
            EXPECT_FALSE(f.close());
        }
        EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvF", "AutoVorschau", true));
        // Without the modified flag close() asks nothing, so no answer has to be set up for it.
        fenster_controls::NCMemoVon(f)->document()->setModified(false);
        EXPECT_TRUE(f.close());
    }
    // The defaults passed to ReadBool in these checks are the opposite of the expected values, so
    // a key that was not written fails as well.
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvF", "AutoVorschau", true));
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvF", "AnsichtFensterAufteilungSichern1", true));
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvF", "AnsichtExplorerBeimLadenAusblenden1", true));
    EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvF", "AnsichtGrafikEinstellungenSichern1", false));
    EXPECT_TRUE(ini.ReadBool("Einstellungen-HauptF", "AnsichtHauptFensterPosUndGroeseSichern1", false));
    EXPECT_DOUBLE_EQ(static_cast<double>(ini.ReadFloat("Einstellungen-KonvFKontur", "PanelErgVorWidthSave", 0)), 77.0)
        << "layout switch off";
    EXPECT_EQ(ini.ReadString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", ""), "")
        << "path switch off";

    // "Save all" covers layout and folder.
    e.AnsichtAllesSichern1 = true;
    {
        TVELTOKontur f;
        Oeffne(f);
        contour::TPanelGroessen g = f.PanelGroessen();
        // 60 has to replace the marker 77 although the layout's own switch is still off; the
        // switch for everything is enough.
        g.PanelErgVorWidthSave = 60.0;
        f.SetzePanelGroessen(g);
        EXPECT_TRUE(f.close());
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(ini.ReadFloat("Einstellungen-KonvFKontur", "PanelErgVorWidthSave", 0)), 60.0);
    EXPECT_EQ(Ordner(QString::fromStdString(ini.ReadString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", ""))),
              Ordner(ordner.programFolder() / "BEISPIELE"));
    EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvF", "AnsichtAllesSichern1", false));
    e = vorher;
}

TEST(KonturFensterRegeln, FileTypeFilterTurnsTheChoicesIntoExtensions)
{
    // All nine choices start as false. With none set the result is empty, even though an extension
    // is passed in.
    std::array<bool, 9> wahl{};
    EXPECT_EQ(contour::FilterStringVT(wahl, "TXT"), "") << "neither choice";
    wahl[0] = true;
    EXPECT_EQ(contour::FilterStringVT(wahl, "TXT").toStdString(),
              platform::FilterAlleBekannten(platform::DateiFilter()));
    wahl = {};
    wahl[1] = true;
    wahl[8] = true;
    // The extensions, separated by commas, become patterns in capitals, each ended by a semicolon.
    // The comma at the end of "nc," in the next check adds no empty pattern.
    EXPECT_EQ(contour::FilterStringVT(wahl, "txt,Doc"), "*.TXT;*.DOC;");
    EXPECT_EQ(contour::FilterStringVT(wahl, "nc,"), "*.NC;");
    // A further choice joins the two that are already set, and its archive patterns come first in
    // the result.
    wahl[7] = true;
    EXPECT_TRUE(contour::FilterStringVT(wahl, "nc").startsWith(
        QString::fromStdString(platform::DateiFilter().FilterArchiv)));
}

TEST_F(KonturFenster, OptionsPanelSetsListModeAndTypeFilterOfTheFileList)
{
    const auto beispiele = ordner.programFolder() / "BEISPIELE";
    std::ofstream(beispiele / "a.dxf") << "0\nEOF\n";
    std::ofstream(beispiele / "b.txt") << "x\n";
    std::filesystem::create_directories(beispiele / "unter");
    TVELTOKontur f;
    Oeffne(f);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    auto namen = [&f] {
        QStringList n;
        auto* m = fenster_controls::DateiListeVon(f)->model();
        for (int i = 0; i < m->rowCount(); ++i)
            n << m->data(m->index(i, 0)).toString();
        n.sort();
        return n;
    };
    ASSERT_TRUE(namen().contains("a.dxf"));
    auto* filter = f.findChild<QToolButton*>("FilterVT1");
    filter->click();
    auto* optionen = f.findChild<QFrame*>(QStringLiteral("PanelOptionenVT"));
    ASSERT_TRUE(optionen->isVisible());
    // The panel drops down below its button: its upper edge is compared with the button's lower
    // edge, mapped to window coordinates.
    EXPECT_GE(optionen->y(), filter->mapTo(&f, QPoint(0, filter->height())).y());
    EXPECT_LE(optionen->height(), 375);
    EXPECT_TRUE(f.findChild<QRadioButton*>("OrdnerUndDateienListenVT")->isChecked());

    f.findChild<QRadioButton*>("NurOrdnerListenVT")->click();
    // Mode 2 lists folders only. The mode is set as soon as the click returns, while the rows are
    // polled because the list may refresh later.
    EXPECT_EQ(fenster_controls::DateiListeVon(f)->ListenModus, 2);
    EXPECT_TRUE(filter->isChecked());
    QTRY_VERIFY(!namen().contains("a.dxf"));
    EXPECT_TRUE(namen().contains("unter"));

    // Only the user's extensions.
    f.findChild<QRadioButton*>("OrdnerUndDateienListenVT")->click();
    f.findChild<QCheckBox*>("CheckBoxDateiTypFilterVT")->click();
    auto* markierte = f.findChild<QRadioButton*>("VTFilterAlleMarkiertenTypen1");
    markierte->click();
    EXPECT_TRUE(markierte->styleSheet().contains("red")) << "no type checked yet";
    auto* endungen = f.findChild<QLineEdit*>("VTFilterEditAngegebeneDateien1");
    EXPECT_TRUE(endungen->isEnabled());
    // The button was marked red because filtering by type was on with no type chosen. Choosing one
    // has to remove the mark.
    f.findChild<QCheckBox*>("VTFilterAlleAngegebenDateien1")->click();
    EXPECT_FALSE(markierte->styleSheet().contains("red"));
    endungen->setFocus();
    // The point is not accepted, so "t.xt" leaves "txt". The filter adds star and point itself and
    // makes "*.TXT;" of it.
    QTest::keyClicks(endungen, "t.xt");
    EXPECT_EQ(endungen->text(), "txt") << "the point is refused";
    QTest::keyClick(endungen, Qt::Key_Return);
    EXPECT_TRUE(optionen->isVisible()) << "Return is swallowed";
    EXPECT_EQ(fenster_controls::DateiListeVon(f)->FilterEndungen, "*.TXT;");
    QTRY_VERIFY(namen().contains("b.txt"));
    EXPECT_FALSE(namen().contains("a.dxf"));

    // "als Standard sichern" writes only its own group to the user's file on disk.
    auto& ini = shell::UserIni();
    const std::string abschnitt = fenster_controls::DateiListeVon(f)->objectName().toStdString();
    // Both groups are removed from the file first. Otherwise a key found below could be an old one
    // and would say nothing about the button just pressed.
    ini.EraseSection(abschnitt);
    ini.UpdateFile();
    // Opens the ini file anew for each question, so the answers come from the disk and not from
    // memory. That shows the save buttons write the file at once.
    auto aufPlatte = [&ini] { return platform::IniDatei(ini.FileName()); };
    f.findChild<QPushButton*>("VTSonstigeEinstellungenSichern1")->click();
    // 0 is the stored value for listing folders and files, so -1 serves as the default that marks
    // a value that is not there.
    EXPECT_EQ(aufPlatte().ReadInteger(abschnitt, "OrdnerUndDateienListenVT", -1), 0);
    EXPECT_FALSE(aufPlatte().ValueExists(abschnitt, "DateiTypFilter"));
    f.findChild<QPushButton*>("VTFilterEinstellungenSichern1")->click();
    EXPECT_TRUE(aufPlatte().ReadBool(abschnitt, "DateiTypFilter", false));
    EXPECT_EQ(aufPlatte().ReadString(abschnitt, "VTFilterEditAngegebeneDateien", ""), "txt");

    // The filter button closes the panel and the focus goes back to the list.
    if (optionen->isVisible())
        filter->click();
    EXPECT_FALSE(optionen->isVisible());
    QTRY_VERIFY(fenster_controls::DateiListeVon(f)->hasFocus());
    EXPECT_TRUE(filter->isChecked()) << "a filter is on";

    // Leaving the panel closes it.
    filter->click();
    ASSERT_TRUE(optionen->isVisible());
    // Giving the focus to a control outside the panel is enough to close it; the button is not
    // touched.
    fenster_controls::DXFMemoVon(f)->setFocus();
    QTRY_VERIFY(!optionen->isVisible());
}

TEST_F(KonturFenster, EngravingPageAndHurcoTableSitOnTheirPages)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* panel = f.findChild<contour::TBeschriftungsPanel*>("PanelBeschriftung");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(f.findChild<QWidget*>("TabSheetBeschr")->isAncestorOf(panel));
    // The engraving page and the Hurco table below hold plain pointers to the window's NC memo, so
    // the memo must live as long as they use it.
    EXPECT_EQ(panel->Memo1NCP, fenster_controls::NCMemoVon(f));

    auto* tabelle = f.findChild<contour::THurcoTabelle*>("TabelleH");
    ASSERT_NE(tabelle, nullptr);
    auto* cnc = f.findChild<QWidget*>("TabSheetCNC");
    EXPECT_TRUE(cnc->isAncestorOf(tabelle));
    EXPECT_TRUE(cnc->isAncestorOf(tabelle->BitBtnHurcoT));
    EXPECT_TRUE(tabelle->isHidden());
    EXPECT_TRUE(tabelle->BitBtnHurcoT->isHidden());
    EXPECT_EQ(tabelle->Memo, fenster_controls::NCMemoVon(f));
    // "Datei auswählen" sits right below the edit of the default program.
    QWidget* edit = f.ControlVon(QStringLiteral("EditBHurcoDefaultD"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(tabelle->EditBHurcoDefaultD, edit);
    auto* form = qobject_cast<QFormLayout*>(edit->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    // Two rows of the same form are compared. If the button were not in this form its row would be
    // -1, which cannot equal zeileEdit + 1 for a row counted from 0.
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
    const int cnc = fenster_controls::HauptTabsVon(f)->indexOf(f.findChild<QWidget*>("TabSheetCNC"));
    const int dxf = fenster_controls::HauptTabsVon(f)->indexOf(f.findChild<QWidget*>("TabSheetDXF"));
    // Type 0 comes last, so that the button has to disappear again after it was shown for 1 and 2.
    for (const int typ : {1, 2, 0}) {
        f.Einstellungen().SetInteger("ComboBoxPostprozessorTyp", typ);
        f.ControlsAusModell();
        // The page is left and entered again for each type, so that the rule for the button runs
        // on a page change with the new type already in the settings.
        fenster_controls::HauptTabsVon(f)->setCurrentIndex(dxf);
        fenster_controls::HauptTabsVon(f)->setCurrentIndex(cnc);
        EXPECT_EQ(tabelle->BitBtnHurcoT->isHidden(), typ == 0) << typ;
    }

    f.Einstellungen().SetText("EditBT", "WZ");
    f.Einstellungen().SetReal("ZEditSichererZOffset", 5);
    // 0.7 has no exact binary form, so value and comparison both use long double. Where that type
    // is wider than double, a detour through double would show as a difference.
    f.Einstellungen().SetReal("ZEditBZOffset", 0.7L);
    ASSERT_TRUE(tabelle->BauDaten);
    // BauDaten is a callback the window has put into the table. It is called after the settings
    // are written, and what it returns has to match them.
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
    // The panel holds its own values in U and takes them from the settings in Anzeigen, so the
    // call has to come after the settings are written.
    panel->Anzeigen();
    const auto& u = panel->Modell().U;
    EXPECT_EQ(u.ComboBoxW4, "T9");
    EXPECT_TRUE(u.CheckBoxW5 && u.CheckBoxWBZ);
    EXPECT_EQ(u.ZEditPlattenStearke, 10);
    EXPECT_EQ(u.ZEditW4, 8);
    EXPECT_EQ(u.ZEditOffsetX, 3);
    EXPECT_EQ(u.ZEditOffsetY, -4);
}

TEST_F(KonturFenster, EngravingGridFollowsTheItemsItsEditsAndTheLanguage)
{
    TVELTOKontur f;
    Oeffne(f);
    auto* gitter = f.findChild<QTableView*>("StringGridB");
    ASSERT_NE(gitter, nullptr);
    EXPECT_TRUE(f.findChild<QWidget*>("TabSheetVorg")->isAncestorOf(gitter));
    const auto kopf = [gitter](int spalte) { return gitter->model()->headerData(spalte, Qt::Horizontal).toString(); };
    const auto zelle = [gitter](int zeile, int spalte) {
        return gitter->model()->data(gitter->model()->index(zeile, spalte)).toString();
    };
    EXPECT_EQ(kopf(0), " Beschriftung");
    EXPECT_EQ(kopf(1), " Text");
    EXPECT_EQ(gitter->columnWidth(0), QFontMetrics(gitter->horizontalHeader()->font()).horizontalAdvance(" Beschriftung") + 10);
    EXPECT_EQ(gitter->columnWidth(1), 304);
    EXPECT_EQ(gitter->model()->rowCount(), 1) << "no items: one empty row";
    EXPECT_EQ(zelle(0, 1), "");

    // Two items: one row each, filled by the engraving list; the text column takes edits back.
    auto* seite = f.findChild<contour::TBeschriftungsPanel*>("PanelBeschriftung");
    ASSERT_NE(seite, nullptr);
    auto& modell = seite->Modell();
    for (const char* text : {"ABC", "Teil 2"}) {
        modell.NeuLeer();
        modell.Aktuell()->Text = text;
    }
    // Puts the two items into the list behind the grid. The grid shows them after the next idle
    // pass, which is run by hand.
    modell.SetzeBeschriftungInVorgaben();
    f.ActionListAUpdate();
    ASSERT_EQ(gitter->model()->rowCount(), 2);
    EXPECT_EQ(zelle(0, 0), "Feld 1");
    EXPECT_EQ(zelle(1, 1), "Teil 2");
    // Column 0 shows the field names and cannot be edited; the edit below goes to column 1.
    EXPECT_FALSE(gitter->model()->flags(gitter->model()->index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(gitter->model()->setData(gitter->model()->index(0, 1), QString::fromUtf8("Größe")));
    // Grid row 0 is row 1 in the list. The literal is split after \xDF because the e that follows
    // is a hexadecimal digit too and would be read as part of the escape.
    EXPECT_EQ(modell.StringGridB[1][1], "Gr\xF6\xDF" "e") << "the list reads the grid's text in its own code page";

    components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(kopf(0), " Engraving");
    EXPECT_EQ(kopf(1), " Text");
    EXPECT_EQ(gitter->columnWidth(1), 304);
    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(kopf(0), " Beschriftung");
}

// Two windows follow each other: the view of the first is changed and saved on closing, and the
// second has to open with it. The second is then changed with the switches off, and the values
// stored by the first must stay.
TEST_F(KonturFenster, ViewGroupsSavedOnCloseComeBackInTheNextWindow)
{
    auto& ini = shell::UserIni();
    const auto vorher = shell::Einstellungen();
    std::filesystem::create_directories(ordner.programFolder() / "VORLAGEN");
    for (const char* variante : {"Alu.CFK", "Holz.CFK"})
        std::ofstream(ordner.programFolder() / "VORLAGEN" / variante) << "[x]\n";
    std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE" / "teile");
    // Stands for settings the file list had saved earlier, so that the first opening has something
    // to clear.
    ini.WriteBool("OrdnerExplorerVT1", "OrdnerObenListenVT", false);
    shell::Einstellungen().AnsichtAllesSichern1 = true;

    shell::THauptF haupt;
    haupt.resize(1600, 1000);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // Uses EXPECT because a failing ASSERT returns without a value, which a lambda returning a
    // pointer cannot do. Callers check for null themselves.
    auto oeffne = [&haupt] {
        auto* f = qobject_cast<TVELTOKontur*>(haupt.VeltoF8Click(nullptr));
        EXPECT_NE(f, nullptr);
        return f;
    };
    auto* erstes = oeffne();
    ASSERT_NE(erstes, nullptr);
    // The first opening writes the standard view and forgets the file list's own settings.
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvFKontur", "AufStandardZurueksetzen", true));
    EXPECT_FALSE(ini.ValueExists("OrdnerExplorerVT1", "OrdnerObenListenVT"));
    EXPECT_DOUBLE_EQ(erstes->PanelGroessen().PanelErgVorWidthSave, 50.0);
    auto* variante = erstes->findChild<QComboBox*>("ComboBoxVariante");
    ASSERT_EQ(variante->count(), 2);

    // Everything the groups hold, changed.
    auto* rahmen = qobject_cast<QMdiSubWindow*>(erstes->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    // Position and size belong to the MDI frame around the window, so the frame is moved here and
    // closed later, not the window itself.
    rahmen->setGeometry(30, 40, 1100, 700);
    contour::TPanelGroessen g = erstes->PanelGroessen();
    g.PanelErgVorWidthSave = 60;
    g.PageControlHauptHeightSave = 35;
    erstes->SetzePanelGroessen(g);
    erstes->SetzeLayout(false);
    const QString teile = QString::fromStdString((ordner.programFolder() / "BEISPIELE" / "teile").string());
    fenster_controls::OrdnerBaumVon(*erstes)->GeheZuPfad(teile);
    auto& ansicht = erstes->ZeichenAnsicht();
    ansicht.AnsichtOptionenDXF[contour::OptAblaufLinien] = true;
    ansicht.AnsichtOptionenCNC[contour::OptAchsen] = false;
    // Flipped rather than set, so the value differs from the default whichever that is. The new
    // value is kept for the comparison with the second window.
    ansicht.AutoPos = !ansicht.AutoPos;
    const bool autoPos = ansicht.AutoPos;
    ansicht.Verzoegerungszeit = 70;
    variante->setCurrentIndex(1);
    // The window is deleted some time after its frame closes. The pointer turns null when that has
    // happened, and the second window is opened after that.
    QPointer<TVELTOKontur> wache(erstes);
    rahmen->close();
    QTRY_VERIFY(wache.isNull());

    auto* zweites = oeffne();
    ASSERT_NE(zweites, nullptr);
    const QRect lage = zweites->parentWidget()->geometry();
    EXPECT_EQ(lage, QRect(30, 40, 1100, 700));
    EXPECT_FALSE(zweites->VertikalesLayout());
    EXPECT_NEAR(zweites->PanelGroessen().PanelErgVorWidthSave, 60.0, 1e-9);
    EXPECT_NEAR(zweites->PanelGroessen().PageControlHauptHeightSave, 35.0, 1e-9);
    EXPECT_EQ(QDir::cleanPath(fenster_controls::OrdnerBaumVon(*zweites)->AktOrdner()), QDir::cleanPath(teile));
    const auto& neu = zweites->ZeichenAnsicht();
    EXPECT_TRUE(neu.AnsichtOptionenDXF[contour::OptAblaufLinien]);
    EXPECT_FALSE(neu.AnsichtOptionenCNC[contour::OptAchsen]);
    EXPECT_TRUE(neu.AnsichtOptionenCNC[contour::OptAblaufLinien]) << "untouched options keep their values";
    EXPECT_EQ(neu.AutoPos, autoPos);
    EXPECT_EQ(neu.Verzoegerungszeit, 70);
    EXPECT_EQ(zweites->findChild<QComboBox*>("ComboBoxVariante")->currentText(), "Holz");
    EXPECT_TRUE(ini.ValueExists("OrdnerExplorerVT1", "OrdnerObenListenVT")) << "\"save all\" saves the file list";

    // With every switch off, closing leaves the stored groups as they are.
    shell::Einstellungen().AnsichtAllesSichern1 = false;
    shell::Einstellungen().AnsichtFensterPosUndGroeseSichern1 = false;
    shell::Einstellungen().AnsichtFensterAufteilungSichern1 = false;
    // If the groups were still saved, Left would become 5 instead of 30 and the stored flag for
    // the horizontal layout would turn false.
    zweites->parentWidget()->setGeometry(5, 5, 900, 600);
    zweites->SetzeLayout(true);
    // The same pointer now watches the second window. After the close zweites may point to a
    // deleted object and is not used again.
    wache = zweites;
    zweites->parentWidget()->close();
    QTRY_VERIFY(wache.isNull());
    EXPECT_EQ(ini.ReadInteger("Einstellungen-KonvFKontur", "Left", -1), 30);
    EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvFKontur", "ToolButtonHorz", false));
    shell::Einstellungen() = vorher;
    haupt.close();
    QApplication::processEvents();
}

TEST(KonturFensterRegeln, SelectionFieldsFollowTheCommandType)
{
    // One situation of a selection and the four groups of fields with the visibility expected for
    // them.
    struct Fall {
        contour::TSelektionsLage lage;
        bool einfahr, zyklus, verweil, zustellung;
    };
    using L = contour::TSelektionsLage;
    const Fall faelle[] = {
        {L{}, true, false, false, true},                                   // contour milling
        {L{false, true}, false, false, false, true},                       // G40: no lead-in
        {L{true, false, 0, false}, false, true, true, true},               // internal drilling cycle dwells
        {L{true, false, 0, true}, false, true, false, true},               // ... but not on the Hurco HD3
        {L{true, false, 2, false, true, true}, false, true, true, true},   // a cycle with dwell and infeed addresses
        {L{true, false, 2, false, false}, false, true, false, false},      // a cycle without either
        {L{true, false, 6, false, false, true}, false, true, false, true}, // the last cycle with an infeed address
        {L{false, false, 2, false, true}, true, false, false, true},       // no drilling: no cycle, no dwell
    };
    // The cases are taken by reference because &f - faelle yields the index of a failing case. A
    // copy would not lie in the array, and the difference would mean nothing.
    for (const Fall& f : faelle) {
        // Drilling swaps the lead-in for the cycle; dwell and infeed then depend on the cycle and
        // its addresses. For cycle 2 with neither address the cycle field alone remains, while
        // without drilling the same number shows no cycle field.
        const contour::TSelektionsSichtbarkeit felder = contour::SelektionsSichtbarkeit(f.lage);
        EXPECT_EQ(felder.Einfahrverfahren, f.einfahr) << &f - faelle;
        EXPECT_EQ(felder.Zyklus, f.zyklus) << &f - faelle;
        EXPECT_EQ(felder.Verweilzeit, f.verweil) << &f - faelle;
        EXPECT_EQ(felder.Zustellung, f.zustellung) << &f - faelle;
    }
}

TEST_F(KonturFenster, IdleUpdateShowsTheDrillingFieldsAndTheInputFiltersGuardTheirFields)
{
    TVELTOKontur f;
    Oeffne(f);
    ZeigeKonvSeite(f, "TabSheetSelekt");
    // The command-type button "G1" of the selection tools.
    auto* bohren = f.findChild<QToolButton*>("ToolButtonB6");
    ASSERT_NE(bohren, nullptr);
    ASSERT_FALSE(bohren->isChecked());
    // The idle pass ends early while the file browser has the focus, so a field of the page takes
    // the focus before the pass is run.
    f.findChild<QWidget*>("ZEditStart0")->setFocus();
    auto* zyklus = f.ControlVon("ComboBoxSZyklus");
    auto* einfahr = f.ControlVon("ComboBoxSSV");
    auto* verweil = f.ControlVon("ZEditSVerweilzeit");
    f.ActionListAUpdate();
    EXPECT_TRUE(zyklus->isHidden());
    EXPECT_TRUE(verweil->isHidden());
    EXPECT_FALSE(einfahr->isHidden());
    // The button's state alone changes no field; the pass that follows reads it and swaps the
    // fields.
    bohren->setChecked(true);
    f.ActionListAUpdate();
    EXPECT_FALSE(zyklus->isHidden());
    EXPECT_FALSE(verweil->isHidden());
    EXPECT_TRUE(einfahr->isHidden());

    // The line-break field left without hexadecimal notation: error, and the focus comes back.
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetBefehle"));
    auto* umbruch = qobject_cast<QLineEdit*>(f.ControlVon("EditBZeilenumbruch"));
    ASSERT_NE(umbruch, nullptr);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    umbruch->setFocus();
    QTRY_VERIFY(umbruch->hasFocus());
    // An empty text has no hexadecimal notation either and is refused like any other wrong break.
    umbruch->setText("");
    {
        shell_test::DialogAntwort ok([](QWidget* d) { shell_test::DrueckeKnopf(d, "OK"); });
        f.ControlVon("EditBG0")->setFocus();
        QTRY_COMPARE(ok.gesehen, 1);
        // The message may already be deleted or just hidden; either counts as gone before the
        // focus is checked.
        EXPECT_TRUE(ok.letzter.isNull() || !ok.letzter->isVisible());
    }
    // The window gives the keyboard to the field again; the closed message may have left the
    // window itself inactive, so it is taken back for the keys below.
    EXPECT_EQ(f.focusWidget(), umbruch);
    umbruch->setText("$0D$0A");
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));

    // The arc-word fields walk with the arrow keys and Return, and the key goes no further.
    auto* j = f.ControlVon("EditBG2J");
    j->setFocus();
    QTRY_VERIFY(j->hasFocus());
    auto* r = f.ControlVon("EditBG2R");
    // hasFocus is asked right after the key without polling, because the focus has to move while
    // the key is being handled.
    QTest::keyClick(j, Qt::Key_Down);
    EXPECT_TRUE(r->hasFocus()) << "the next field in tab order";
    QTest::keyClick(r, Qt::Key_Up);
    EXPECT_TRUE(j->hasFocus());
    QTest::keyClick(j, Qt::Key_Return);
    EXPECT_TRUE(r->hasFocus());
    j->setFocus();
    QTest::keyClick(j, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(j->hasFocus()) << "a modifier keeps the focus";
}

TEST_F(KonturFenster, SettingsMenuFlipsASwitchOnItsCheckColumnAndSaveAllAsksAndSavesTheFileListToo)
{
    const auto vorher = shell::Einstellungen();
    auto& ini = shell::UserIni();
    TVELTOKontur f;
    Oeffne(f);
    ASSERT_NE(f.findChild<QMenu*>("PopupMenuE"), nullptr);
    auto* alles = f.findChild<QAction*>("AnsichtAllesSichern1");
    ASSERT_NE(alles, nullptr);
    EXPECT_EQ(alles->text(), "Ansicht alles sichern");
    using Punkt = contour::TAnsichtMenuePunkt;

    // On the check-mark column an item only flips its switch and the menu drops down again.
    ini.EraseSection("Einstellungen-KonvFKontur");
    shell::Einstellungen().AnsichtGrafikEinstellungenSichern1 = false;
    // The number is where the item was hit. At 10 it falls on the check mark: the switch flips,
    // and true asks for the menu to open again. At 40 it falls on the caption: the group is saved,
    // and false lets the menu stay closed.
    EXPECT_TRUE(contour::EinstellungenMenuePunkt(f, Punkt::Grafik, 10));
    EXPECT_TRUE(shell::Einstellungen().AnsichtGrafikEinstellungenSichern1);
    EXPECT_FALSE(ini.ValueExists("Einstellungen-KonvFKontur", "CheckBoxAblaufV"));
    // On its caption it saves its group.
    EXPECT_FALSE(contour::EinstellungenMenuePunkt(f, Punkt::Grafik, 40));
    EXPECT_TRUE(ini.ValueExists("Einstellungen-KonvFKontur", "CheckBoxAblaufV"));

    // "Save all" asks first; only "Sichern" writes, and then the file list saves its settings too.
    ini.EraseSection("Einstellungen-KonvFKontur");
    // Both sections are emptied, so a key found afterwards can only come from the calls that
    // follow.
    ini.EraseSection("OrdnerExplorerVT1");
    {
        DialogAntwort abbrechen([](QWidget* d) { DrueckeKnopf(d, "Abbrechen"); });
        EXPECT_FALSE(contour::EinstellungenMenuePunkt(f, Punkt::Alles, 40));
        EXPECT_EQ(abbrechen.gesehen, 1);
    }
    EXPECT_FALSE(ini.ValueExists("Einstellungen-KonvFKontur", "PanelErgVorWidthSave"));
    EXPECT_FALSE(ini.ValueExists("OrdnerExplorerVT1", "OrdnerObenListenVT"));
    {
        DialogAntwort sichern([](QWidget* d) { DrueckeKnopf(d, "Sichern"); });
        contour::EinstellungenMenuePunkt(f, Punkt::Alles, 40);
        EXPECT_EQ(sichern.gesehen, 1);
    }
    EXPECT_TRUE(ini.ValueExists("Einstellungen-KonvFKontur", "PanelErgVorWidthSave"));
    EXPECT_TRUE(ini.ValueExists("OrdnerExplorerVT1", "OrdnerObenListenVT"));

    components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_EQ(alles->text(), "Save the whole view");
    components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(alles->text(), "Ansicht alles sichern");
    shell::Einstellungen() = vorher;
}

TEST_F(KonturFenster, ToolPageOffersTheRebuildWhileAChangedToolInUseWaits)
{
    TVELTOKontur f;
    Oeffne(f);
    ZeigeKonvSeite(f, "TabSheetWerkz");
    auto* knopf = f.findChild<QPushButton*>("BitBtnSelNeuBerechnen");
    auto* warnung = f.findChild<QLabel*>("LabelSelNeuBerechnen");
    ASSERT_TRUE(knopf && warnung);
    auto& geaendert = f.Dokument->Auftrag().Fenster.GeaenderteWerkzeuge;
    // Runs one idle pass and returns two facts: whether the button is enabled and whether the
    // warning shows. The two go together, so the checks expect both true or both false.
    const auto zustand = [&] {
        f.ActionListAUpdate();
        return std::pair{knopf->isEnabled(), !warnung->isHidden()};
    };
    EXPECT_EQ(zustand(), std::pair(false, false));
    // A diameter typed into the tool grid for a tool the job uses marks that tool.
    auto* ebene = f.Dokument->Auftrag().Fenster.Ebene(0);
    ASSERT_NE(ebene, nullptr);
    // Makes T4 a tool in use: its name stands in the level, its place is marked active, and the
    // level gets a selection.
    ebene->Werkzeug[0] = "T4";
    ebene->WerkzeugAktiv[0] = 1;
    ebene->Selektionen.push_back(veltocam::drawing::NeueSelectListData());
    auto* m = fenster_controls::WerkzeugGitterVon(f)->model();
    ASSERT_TRUE(m->setData(m->index(0, 1), "T4"));
    // The tool's name was entered first, since a change is recorded under that name. Column 3, the
    // speed, leaves the list empty; column 2, the diameter, changes the paths and puts T4 on it.
    ASSERT_TRUE(m->setData(m->index(0, 3), "9000"));
    EXPECT_TRUE(geaendert.empty()) << "the speed does not change the paths";
    ASSERT_TRUE(m->setData(m->index(0, 2), "8"));
    EXPECT_EQ(geaendert, std::vector<std::string>{"T4"});
    // T4 stays on the list although the selection is gone. The click on the rebuild further down
    // then meets a level without selections.
    ebene->Selektionen.clear();
    EXPECT_EQ(zustand(), std::pair(true, true));
    // Only on the tool page.
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetVorg"));
    geaendert.clear();
    // The list is empty, yet the old state remains, because the pass applies this rule on the tool
    // page. The controls are brought up to date when that page is in front again.
    EXPECT_EQ(zustand(), std::pair(true, true));
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetWerkz"));
    geaendert.push_back("T1");
    knopf->click();
    EXPECT_TRUE(geaendert.empty()) << "the rebuild empties the list";
    EXPECT_EQ(zustand(), std::pair(false, false));

    // While the file browser has the focus the pass ends before the page rules.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    fenster_controls::DateiListeVon(f)->setFocus();
    QTRY_VERIFY(fenster_controls::DateiListeVon(f)->hasFocus());
    // An entry waits, but the controls keep their state from before until the focus has left the
    // browser. The same entry then takes effect without being added again.
    geaendert.push_back("T1");
    EXPECT_EQ(zustand(), std::pair(false, false));
    fenster_controls::WerkzeugGitterVon(f)->setFocus();
    QTRY_VERIFY(fenster_controls::WerkzeugGitterVon(f)->hasFocus());
    EXPECT_EQ(zustand(), std::pair(true, true));
}

TEST_F(KonturFenster, ToolPanelShowsTheCuttingDataAndItsButtonsComputeFeedAndSpeed)
{
    TVELTOKontur f;
    Oeffne(f);
    ZeigeKonvSeite(f, "TabSheetWerkz");
    auto* vc = dynamic_cast<components::TZEdit*>(f.findChild<QLineEdit*>("ZEditSchnittGeschw"));
    auto* fz = dynamic_cast<components::TZEdit*>(f.findChild<QLineEdit*>("ZEditVorschubProZahn"));
    auto* vorschub = f.findChild<QPushButton*>("SpeedButtonVorschub");
    auto* drehzahl = f.findChild<QPushButton*>("SpeedButtonDrehzahl");
    ASSERT_TRUE(vc && fz && vorschub && drehzahl);
    EXPECT_TRUE(vorschub->isVisible());
    auto* m = fenster_controls::WerkzeugGitterVon(f)->model();
    // Row 1: D 10, n 8000, f 2400, z 3 gives vc = 8000 x 10 x pi / 1000 and fz = 2400 / (8000 x 3).
    const char* zeile1[] = {"Schaftfr\xE4ser", "T1", "10", "8000", "500", "2400", "3", "3"};
    for (int s = 0; s < 8; ++s)
        ASSERT_TRUE(m->setData(m->index(0, s), QString::fromLatin1(zeile1[s])));
    // The panel shows the data of the current row, so the row is made current after its cells have
    // been filled.
    fenster_controls::WerkzeugGitterVon(f)->setCurrentIndex(m->index(0, 2));
    EXPECT_NEAR(vc->ValueReal(), 251.33, 0.005);
    EXPECT_NEAR(fz->ValueReal(), 0.1, 1e-9);
    // Row 2: D 50 only.
    ASSERT_TRUE(m->setData(m->index(1, 1), QStringLiteral("T2")));
    ASSERT_TRUE(m->setData(m->index(1, 2), QStringLiteral("50")));

    // Describes one press of a button: the row, the field to fill beforehand and its value, the
    // column of the result, and either the cell text or the message expected.
    struct Fall {
        int Zeile;
        QPushButton* Knopf;
        components::TZEdit* Feld;
        double Wert;
        int Spalte;
        const char* Zelle;   // the computed cell; none: the message below
        const char* Meldung;
    };
    // The order counts. 0.05 x 8000 x 3 = 1200; 100 x 1000 / (pi x 10) = 3183.1, which replaces
    // the 8000; 1 x 1000 / (pi x 50) = 6.37, stored with a leading blank. Case four therefore has
    // a speed but no number of teeth, and case five a cutting speed of 0, so both end in a
    // message.
    const Fall faelle[] = {
        {0, vorschub, fz, 0.05, 5, "1200", nullptr},
        {0, drehzahl, vc, 100, 3, "3183.1", nullptr},
        {1, drehzahl, vc, 1, 3, " 6.37", nullptr},
        {1, vorschub, fz, 0.05, 5, nullptr, "Bitte zuerst Drehzahl, Vorschub/Zahn und Schneiden eingeben!"},
        {1, drehzahl, vc, 0, 3, nullptr, "Bitte zuerst Durchmesser und Schnittgeschwindigkeit eingeben!"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Knopf->text().toStdString() + " " + std::to_string(fall.Wert));
        fenster_controls::WerkzeugGitterVon(f)->setCurrentIndex(m->index(fall.Zeile, 1));
        // Set after the row has become current, because a change of row fills the fields from the
        // row's cells and would overwrite the value.
        fall.Feld->SetValueReal(fall.Wert);
        // Kept to show that a refused calculation leaves the cell alone. In the last case this is
        // the 6.37 computed two cases earlier.
        const QString vorher = m->data(m->index(fall.Zeile, fall.Spalte)).toString();
        QString meldung;
        DialogAntwort antwort([&](QWidget* d) {
            for (QLabel* l : d->findChildren<QLabel*>())
                meldung += l->text();
            DrueckeKnopf(d, QStringLiteral("OK"));
        });
        fall.Knopf->click();
        if (fall.Zelle) {
            EXPECT_EQ(antwort.gesehen, 0);
            EXPECT_EQ(m->data(m->index(fall.Zeile, fall.Spalte)).toString(), QString::fromLatin1(fall.Zelle));
        } else {
            EXPECT_EQ(antwort.gesehen, 1);
            EXPECT_TRUE(meldung.contains(QString::fromLatin1(fall.Meldung))) << meldung.toStdString();
            EXPECT_EQ(m->data(m->index(fall.Zeile, fall.Spalte)).toString(), vorher);
        }
    }
    // The new feed is a cell edit of the row: the panel shows the row's data again.
    fenster_controls::WerkzeugGitterVon(f)->setCurrentIndex(m->index(0, 1));
    // The row now holds the rounded speed 3183.1, so the panel shows about 100.00 again, the
    // cutting speed from which it was computed.
    EXPECT_NEAR(vc->ValueReal(), 3183.1 * 10 * 3.14159265358979 / 1000, 0.01);
}

TEST_F(KonturFenster, ToolTableLoadsFromAnotherVariantAndIsSavedIntoAllVariants)
{
    const std::filesystem::path vorlagen = platform::ProgrammPfadOrdner(platform::PfadVorlagen);
    std::filesystem::create_directories(vorlagen);
    // Writes a variant file with a single section. Binary mode keeps \r\n as given; in text mode
    // Windows would turn it into \r\r\n.
    const auto schreibe = [&](const char* name, const std::string& text) {
        std::ofstream(vorlagen / name, std::ios::binary) << "[Einstellungen-KonvFKontur]\r\n" << text;
    };
    // Opens the file anew and returns tool cell (1, 1) and the unrelated key EditBExt, with "-"
    // for a value that is not there. The second one shows whether saving the table leaves other
    // keys alone.
    const auto lies = [&](const char* name) {
        const platform::IniDatei ini(vorlagen / name);
        return std::pair{ini.ReadString("Einstellungen-KonvFKontur", veltocam::job::WerkzeugSchluessel(1, 1), "-"),
                         ini.ReadString("Einstellungen-KonvFKontur", "EditBExt", "-")};
    };
    schreibe("ALU.CFK", "EditBExt=NC\r\n" + veltocam::job::WerkzeugSchluessel(1, 1) + "=T7\r\n" +
                            veltocam::job::WerkzeugSchluessel(2, 1) + "=12\r\n");
    // This variant has no tool table. Loading must leave it that way, and saving into all variants
    // has to add one.
    schreibe("HOLZ.CFK", "EditBExt=H\r\n");

    TVELTOKontur f;
    Oeffne(f);
    ZeigeKonvSeite(f, "TabSheetWerkz");
    contour::TWerkzeugPanel* panel = f.Teile().WerkzeugPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(f.Sel->Varianten().Eintraege, (std::vector<std::string>{"ALU", "HOLZ"}));
    // ALU.CFK holds nothing for this cell. Loading replaces the whole table, so the T9 has to be
    // gone afterwards.
    f.Dokument->Werkzeuge().SetzeZelle(1, 3, "T9");
    QStringList filter, start;
    // Takes the place of the file dialog: it records the filter and the start path and answers at
    // once with ALU.CFK, so nothing waits for a user.
    panel->OeffnenDialog = [&](const QString& fl, const QString& st) {
        filter << fl;
        start << st;
        return QString::fromStdString((vorlagen / "ALU.CFK").string());
    };
    // "Tabelle Laden" replaces the whole grid with the chosen file's table; no file is written.
    auto* laden = f.findChild<QPushButton*>("BitBtn1");
    ASSERT_NE(laden, nullptr);
    EXPECT_EQ(laden->text(), QStringLiteral("Tabelle Laden"));
    laden->click();
    ASSERT_EQ(filter.size(), 1);
    EXPECT_EQ(filter[0], QStringLiteral("Varianten (.CFK)|*.CFK"));
    EXPECT_TRUE(start[0].endsWith(QStringLiteral(".CFK"))) << start[0].toStdString();
    EXPECT_EQ(f.Dokument->Werkzeuge().Zelle(1, 1), "T7");
    EXPECT_EQ(f.Dokument->Werkzeuge().Zelle(2, 1), "12");
    EXPECT_EQ(f.Dokument->Werkzeuge().Zelle(1, 3), "");
    EXPECT_EQ(fenster_controls::WerkzeugGitterVon(f)->model()->data(fenster_controls::WerkzeugGitterVon(f)->model()->index(0, 1)).toString(), "T7");
    EXPECT_EQ(lies("HOLZ.CFK"), std::pair(std::string("-"), std::string("H")));

    // "alle Varianten" asks first; "Sichern" writes the table into every variant file, whose
    // other keys stay.
    f.Dokument->Werkzeuge().SetzeZelle(1, 1, "T8");
    auto* alle = f.findChild<QPushButton*>("BitBtn2");
    ASSERT_NE(alle, nullptr);
    // "Abbrechen" comes first, while the files are still as written above. After "Sichern" they
    // would hold the T8 anyway, and a cancelled save could not be told from a completed one.
    for (const char* knopf : {"Abbrechen", "Sichern"}) {
        SCOPED_TRACE(knopf);
        QString frage;
        DialogAntwort antwort([&](QWidget* d) {
            for (QLabel* l : d->findChildren<QLabel*>())
                frage += l->text();
            DrueckeKnopf(d, QString::fromLatin1(knopf));
        });
        alle->click();
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(frage.contains(QStringLiteral("Werkzeugtabelle in allen Varianten sichern:"))) << frage.toStdString();
        const bool gesichert = std::string(knopf) == "Sichern";
        // Before saving, ALU keeps its T7 and HOLZ has no table. After it both hold the T8 set
        // above, while EditBExt stays NC in one and H in the other.
        EXPECT_EQ(lies("ALU.CFK"), std::pair(std::string(gesichert ? "T8" : "T7"), std::string("NC")));
        EXPECT_EQ(lies("HOLZ.CFK"), std::pair(std::string(gesichert ? "T8" : "-"), std::string("H")));
    }
}

TEST_F(KonturFenster, AMaximizedOrMinimizedWindowKeepsItsNormalBoundsForTheNextOpening)
{
    auto& ini = shell::UserIni();
    const auto vorher = shell::Einstellungen();
    shell::Einstellungen().AnsichtAllesSichern1 = true;
    shell::THauptF haupt;
    haupt.resize(1600, 1000);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // The bounds the window has before it is maximized or minimized. These have to be stored, not
    // the ones it has at the moment of closing.
    const QRect normal(30, 40, 1300, 650);
    for (const Qt::WindowState zustand : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        SCOPED_TRACE(zustand);
        auto* f = qobject_cast<TVELTOKontur*>(haupt.VeltoF8Click(nullptr));
        ASSERT_NE(f, nullptr);
        auto* rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        rahmen->setGeometry(normal);
        // The geometry is set first, because Qt keeps the geometry from before the change of state
        // as the normal one.
        rahmen->setWindowState(zustand);
        QApplication::processEvents();
        QPointer<TVELTOKontur> wache(f);
        rahmen->close();
        QTRY_VERIFY(wache.isNull());
        // With -1 as the default, a value that was not written makes the comparison fail.
        EXPECT_EQ(QRect(ini.ReadInteger("Einstellungen-KonvFKontur", "Left", -1),
                        ini.ReadInteger("Einstellungen-KonvFKontur", "Top", -1),
                        ini.ReadInteger("Einstellungen-KonvFKontur", "Width", -1),
                        ini.ReadInteger("Einstellungen-KonvFKontur", "Height", -1)),
                  normal);

        // This opening checks that state and bounds are read back. It is closed again so that the
        // next state starts with a new window.
        f = qobject_cast<TVELTOKontur*>(haupt.VeltoF8Click(nullptr));
        ASSERT_NE(f, nullptr);
        rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        shell_test::PruefeNormaleLage(f, zustand, normal);
        wache = f;
        rahmen->close();
        QTRY_VERIFY(wache.isNull());
    }
    shell::Einstellungen() = vorher;
    haupt.close();
    QApplication::processEvents();
}

TEST_F(KonturFenster, EveryFieldRingWrapsAtItsEndsAndTakesItsStandInLastFieldWhileTheLastIsHidden)
{
    TVELTOKontur f;
    Oeffne(f);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    fenster_controls::HauptTabsVon(f)->setVisible(true);
    // Brings the pages that hold the field to the front.
    const auto zeige = [&f](QWidget* feld) {
        // Climbs from the field up to the window. Where the parent is a stacked widget, the page
        // on the way is made current. The pages of a QTabWidget sit in such a stack too, so nested
        // tabs are opened level by level.
        for (QWidget* w = feld; w && w != &f; w = w->parentWidget())
            if (auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget()))
                stapel->setCurrentWidget(w);
    };
    // Down from the last field goes round to the first, up from the first back to the last.
    const auto rundum = [](QWidget* erstes, QWidget* letztes) {
        // Tests the seam of a ring in both directions. QTRY_VERIFY leaves the lambda when the
        // focus does not arrive, so the keys are not sent to a wrong field.
        letztes->setFocus();
        QTRY_VERIFY(letztes->hasFocus());
        QTest::keyClick(letztes, Qt::Key_Down);
        EXPECT_TRUE(erstes->hasFocus());
        QTest::keyClick(erstes, Qt::Key_Up);
        EXPECT_TRUE(letztes->hasFocus());
    };
    struct Ring {
        const char* name;
        QWidget* erstes;
        QWidget* letztes;
        QWidget* ersatz; // the last field while the last one is hidden
    };
    const auto feld = [&f](const char* name) { return f.findChild<QWidget*>(QString::fromLatin1(name)); };
    // The engraving page holds the engraving defaults (bound to the settings) and, above them,
    // the current item's fields of the same names: each walks in its own ring.
    auto* gravur = f.Teile().Beschriftung;
    ASSERT_NE(gravur, nullptr);
    QWidget* vorgabeHoehe = f.ControlVon(QStringLiteral("ZEditZSH"));
    QWidget* vorgabeOben = f.ControlVon(QStringLiteral("ZEditZOben"));
    // Two widgets share this name. If both lookups gave the same one, the two engraving rings
    // below would walk the same ring twice.
    ASSERT_NE(vorgabeHoehe, gravur->ZEditZSH);
    ASSERT_NE(vorgabeOben, gravur->ZEditZOben);
    const Ring ringe[] = {
        {"selection", feld("CComboBoxSZuvor"), feld("ZEditSchnittbreite"), feld("ZEditSO3")},
        {"level", feld("ZEditStart0"), feld("ZEditE4"), feld("ZEditE3")},
        {"engraving defaults", vorgabeHoehe, vorgabeOben, nullptr},
        {"engraving item", gravur->ZEditZSH, gravur->ZEditZOben, nullptr},
        {"config", feld("EditBG0"), feld("EditBAusnahmezeichen"), nullptr},
        {"defaults", f.ControlVon(QStringLiteral("ZEditRohPlattenStearke")), f.ControlVon(QStringLiteral("CheckBoxW7S")),
         nullptr},
        {"free contour", feld("ZEditFKX"), feld("CComboBoxFKBeschr"), nullptr},
        {"turn and move", feld("ZEditSSNeuDreheUm"), feld("ZEditSSNeuVerschiebeXY"), nullptr},
        {"arc", feld("ZEditSSNeuBogenRadius"), feld("ZEditSSNeuBogenW"), nullptr},
        {"line", feld("ZEditSSNeuGeradeL"), feld("ZEditSSNeuGeradeText"), feld("ZEditSSNeuGeradeEW")},
    };
    for (const Ring& ring : ringe) {
        SCOPED_TRACE(ring.name);
        QWidget* erstes = ring.erstes;
        QWidget* letztes = ring.letztes;
        ASSERT_NE(erstes, nullptr);
        ASSERT_NE(letztes, nullptr);
        zeige(letztes);
        // The first field's pages are opened last and win if the two fields lie on different
        // pages. The visibility checks below then confirm that both fields can be reached.
        zeige(erstes);
        // Shows the field and its parents up to the window, because a hidden parent would keep the
        // field from taking the focus.
        for (QWidget* w = letztes; w && w != &f; w = w->parentWidget())
            w->show(); // the page hides some fields by the command type, the free contour its panel
        for (QWidget* w = erstes; w && w != &f; w = w->parentWidget())
            w->show();
        ASSERT_TRUE(erstes->isVisibleTo(&f));
        ASSERT_TRUE(letztes->isVisibleTo(&f));

        rundum(erstes, letztes);
        // Inside the ring the keys walk the tab order: down leaves the first field, up comes back.
        erstes->setFocus();
        QTRY_VERIFY(erstes->hasFocus());
        QTest::keyClick(erstes, Qt::Key_Down);
        // Which field comes second is left open; the test asks that it is another one and that the
        // way back leads to the first.
        QWidget* zweites = QApplication::focusWidget();
        ASSERT_NE(zweites, nullptr);
        EXPECT_NE(zweites, erstes);
        QTest::keyClick(zweites, Qt::Key_Up);
        EXPECT_TRUE(erstes->hasFocus());

        if (!ring.ersatz)
            continue;
        QWidget* ersatz = ring.ersatz;
        zeige(ersatz);
        letztes->hide();
        ASSERT_TRUE(ersatz->isVisibleTo(&f));
        rundum(erstes, ersatz);
        letztes->show();
    }
}
