#include "drill/window/drill_window.h"
#include "drill/window/drill_window_explorer.h"
#include "drill/window/drill_window_picture.h"

#include "components/filebrowser/file_list_entries.h"
#include "components/filebrowser/file_list_model.h"
#include "components/language.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "dialog_helper.h"
#include "window_show.h"
#include "window_activation.h"
#include "drawing/render/dxf_gl_widget.h"
#include "drawing/tdxf.h"
#include "drill/drill_document.h"
#include "drill/drill_questions.h"
#include "drill/program_picture.h"
#include "drill/drill_labels.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/main_window.h"
#include "shell/picture_handover.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "press_control.h"
#include "test_folders.h"

#include <QApplication>
#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QImage>
#include <QMap>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace drill = veltocam::drill;
namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
using drill::window::TVELTO;
using shell_test::DialogAntwort;
using shell_test::DrueckeKnopf;

namespace drill_window_test {

// A drawing in R12 as a free CAD program writes it: circles (x, y, r).
std::string zeichnung(const std::vector<std::array<double, 3>>& kreise)
{
    // Builds the smallest drawing these tests load: one ENTITIES section without header or tables.
    // std::to_string writes six decimals, so a radius of 0.5 becomes "0.500000"; it follows the C
    // locale, which must therefore use a dot as decimal sign. An empty list gives a valid drawing
    // without objects.
    std::string s = "  0\nSECTION\n  2\nENTITIES\n";
    for (const auto& k : kreise)
        s += "  0\nCIRCLE\n  8\n0\n 10\n" + std::to_string(k[0]) + "\n 20\n" + std::to_string(k[1]) + "\n 30\n0.0\n 40\n"
             + std::to_string(k[2]) + "\n";
    return s + "  0\nENDSEC\n  0\nEOF\n";
}

// Answers nothing: a question in a document-only run fails the test.
class KeineFragen : public drill::IBohrRueckfrage {
public:
    // ADD_FAILURE records the failure without leaving the function, so the document still gets an
    // answer, -1, and the run goes on to show later failures too.
    int Frage(drill::TFrageArt, const std::string& Text, const std::vector<std::string>&, int) override
    {
        ADD_FAILURE() << "unexpected question: " << Text;
        return -1;
    }
    // An error report from the document counts as a test failure as well; place and message go
    // into the output because the run itself continues.
    void FehlerProtokollSchreiben(const std::string& Ort, const std::string& Meldung) override
    {
        ADD_FAILURE() << Ort << ": " << Meldung;
    }
};

// Fixture for the window tests. The two temporary folders are members, so they are created before
// SetUp and removed after TearDown, when the windows on the test's stack are already gone.
class BohrFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings files are closed before the program folder changes, and UserIni() is first
        // used after the change. Keep this order, so that the entries below do not go through an
        // ini file left open by an earlier test.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        std::filesystem::create_directories(ordner.programFolder() / "VORLAGEN");
        // Overwrites the stored explorer folder: a closing window saves its last folder and the
        // next window starts there, as the variant test shows, so a value from another test would
        // change the start.
        shell::UserIni().WriteString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "");
        // A user who has opened the window before: no standard view at the start.
        shell::UserIni().WriteBool("Einstellungen-KonvF", "AufStandardZurueksetzen", false);
        // The options live in one global object. With this switch on, loading a file may hide the
        // explorer pane that several tests click in afterwards.
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
    }
    void TearDown() override
    {
        // The factory is global and would otherwise still create drilling windows in tests that
        // set none.
        shell::Fabriken().Bohren = nullptr;
        // The sections are erased while the files are still open, before the closing call below,
        // so that stored bounds, folders and filters do not reach the next test.
        shell::UserIni().EraseSection("Einstellungen-KonvF");
        shell::UserIni().EraseSection("OrdnerExplorerVT1");
        // Tests with a main window keep it on their stack, so the global reference to it must not
        // outlast the test.
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    static void Oeffne(TVELTO& f) { shell_test::FensterZeigen(f); }
    // The object names are the contract between the window and these tests: findChild gives
    // nullptr for a name it does not know, so renaming a control means changing it here too.
    static QPlainTextEdit* memo(TVELTO& f, const char* name) { return f.findChild<QPlainTextEdit*>(name); }
    // Loads the file and generates its program with a one-pass main template.
    static void LadeUndErzeuge(TVELTO& f, const std::filesystem::path& teil)
    {
        // Loads first and sets the template afterwards, so the text typed here is what the
        // conversion uses, whatever the load put into the memo.
        f.LadeDatei(QString::fromStdString(teil.string()));
        // The pass marker in both languages: the English texts look for "Program run".
        memo(f, "Memo1Haupt")->setPlainText("NXX T1 M16\nNXX (Programmdurchlauf 1 / Program run 1)");
        // No explicit transfer is needed between typing and generating: setting the memo's text
        // already updates the settings record, which the program memo test checks for this same
        // memo.
        Erzeuge(f);
    }
    // "DXF->CNC" on the conversion page, as the user reaches it.
    static void Erzeuge(TVELTO& f)
    {
        // The ASSERT macros leave only this helper, not the calling test, and they need a function
        // that returns void. After a failure here the caller therefore continues with whatever the
        // window shows.
        auto* seiten = f.findChild<QTabWidget*>("PageControl1");
        ASSERT_TRUE(seiten);
        // A test may have left another page in front, so the conversion page is shown before its
        // button is clicked.
        ASSERT_TRUE(veltocam::testing::ZeigeSeite(seiten, f.findChild<QWidget*>("TabSheet3")));
        ASSERT_TRUE(veltocam::testing::KlickeKnopf(&f, "DXFnachNCP"));
    }
    // The result speaks of the click, not of the action behind it: the save test expects true for
    // a button whose save is then refused for lack of rights.
    static bool Klicke(TVELTO& f, const char* knopf) { return veltocam::testing::KlickeKnopf(&f, knopf); }
    // toPlainText separates lines with a single line feed, whatever the file used, so the split
    // gives one entry per line. An empty memo gives one empty entry, not an empty list.
    static QStringList zeilen(QPlainTextEdit* m) { return m->toPlainText().split(QLatin1Char('\n')); }
    // Reads the narrow path as UTF-8, which differs from the native encoding on some Windows
    // systems. File and folder names in the tests should therefore stay plain ASCII.
    static QString datei(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

    // Supplies the program folder; SetUp adds BEISPIELE and VORLAGEN to it, and tests that need
    // variants write their CFG files into VORLAGEN.
    veltocam::testing::TestFolders ordner;
    // Holds the drawings and programs of a test. write() returns the path of the file it made, and
    // generated programs land next to their drawing, so nothing is written outside this folder.
    veltocam::testing::TempFolder daten{"bohrfenster"};
};

} // namespace drill_window_test

using drill_window_test::BohrFenster;

// Opens two windows from the main window's button and compares their captions with each other,
// since the counter's start depends on how many windows earlier tests in the same process have
// made.
TEST_F(BohrFenster, AltF9OpensItWithTheCounterInTheCaption)
{
    shell::Fabriken().Bohren = [] { return new TVELTO; };
    shell::THauptF haupt;
    haupt.resize(1400, 900);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // QPointer turns null when the window is destroyed, so the checks below would notice a window
    // that has gone instead of reading freed memory.
    QPointer<QWidget> erstes = shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9");
    QPointer<QWidget> zweites = shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9");
    ASSERT_TRUE(erstes && zweites);
    ASSERT_NE(qobject_cast<TVELTO*>(erstes.data()), nullptr);
    EXPECT_EQ(shell::FensterTagVon(erstes), shell::TagBohren);
    const QString titel = erstes->windowTitle();
    ASSERT_TRUE(titel.startsWith("Velto Bohren ")) << titel.toStdString();
    // "Velto Bohren " is 13 characters long, so mid(13) is the bare number. With "Velto Bohren 3"
    // the counter is 3 and the second window must read "Velto Bohren 4".
    const int zaehler = titel.mid(13).toInt();
    EXPECT_EQ(zweites->windowTitle(), "Velto Bohren " + QString::number(zaehler + 1));
    // Empty: instructions shown, pages hidden, nothing loaded.
    EXPECT_TRUE(erstes->findChild<QLabel*>("LabelKInfo")->isVisible());
    EXPECT_FALSE(erstes->findChild<QWidget*>("PanelKonverter")->isVisible());
    EXPECT_EQ(erstes->findChild<QGroupBox*>("GroupBoxVor")->title(), "Keine Daten geladen");
    // The events that closing leaves in the queue are handled before the main window is destroyed
    // at the end of the scope.
    haupt.close();
    QApplication::processEvents();
}

// Generates the same job twice, once through the window and once through a bare document, and
// expects identical lines. This shows that the window adds nothing of its own to the program and
// drops nothing from it.
TEST_F(BohrFenster, ProgramMemoHoldsExactlyTheDocumentsLines)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}, {30, 20, 0.5}, {30, 5, 0.5}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    ASSERT_TRUE(f.findChild<QWidget*>("PanelKonverter")->isVisible());
    EXPECT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "TabSheet3");
    // The header template typed into its memo reaches the record.
    memo(f, "Memo1Haupt")->setPlainText("NXX T1 M16\nNXX (Programmdurchlauf 1)");
    // The record keeps Windows line ends while the memo works with line feeds, so the transfer
    // must turn the one line break into "\r\n".
    EXPECT_EQ(f.Dokument().Einstellungen.GetText("Memo1Haupt"), "NXX T1 M16\r\nNXX (Programmdurchlauf 1)");
    memo(f, "Memo1Fuss")->setPlainText("M30");
    f.findChild<QPushButton*>("DXFnachNCP")->click();
    QApplication::processEvents();
    // A successful conversion brings the program page to the front by itself; the test does not
    // switch pages.
    EXPECT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "TabSheet2");

    // The same job through the document alone.
    drill_window_test::KeineFragen fragen;
    drill::TBohrDokument d(fragen);
    // Both documents must read the same user settings, or differences in the stored conversion
    // values would show up as differences in the program.
    d.BenutzerIniDatei = f.Dokument().BenutzerIniDatei;
    ASSERT_EQ(d.Lade(teil), drill::TLadeErgebnis::Geladen);
    d.Einstellungen.SetText("Memo1Haupt", "NXX T1 M16\r\nNXX (Programmdurchlauf 1)");
    d.Einstellungen.SetText("Memo1Fuss", "M30");
    d.Erzeuge();
    // Guards the comparison below: two programs that both came out nearly empty would otherwise
    // count as equal. The ASSERT stops the test, since later checks would say nothing then.
    ASSERT_GT(d.ProgrammZeilen.size(), 3u);
    QStringList erwartet;
    for (const std::string& z : d.ProgrammZeilen)
        erwartet << QString::fromLatin1(z);
    EXPECT_EQ(zeilen(memo(f, "Memo1NCP")), erwartet);
    // The tooltip names the target file, which is the drawing's folder and base name with the
    // program extension: TEIL.DXF leads to TEIL.CNC.
    EXPECT_EQ(memo(f, "Memo1NCP")->toolTip(), datei(daten.path() / "TEIL.CNC"));

    // A modified program asks before the next load; "Abbrechen" keeps everything.
    DialogAntwort abbrechen([](QWidget* box) {
        // Runs while LadeDatei below is still waiting inside the message box, which is why the
        // answer object is set up before that call.
        EXPECT_TRUE(static_cast<QMessageBox*>(box)->text().contains("wurde ver\u00E4ndert"));
        DrueckeKnopf(box, "Abbrechen");
    });
    f.LadeDatei(datei(teil));
    // Counts the boxes answered. Without this check the test would also pass if no question came
    // and the file was silently not loaded.
    EXPECT_EQ(abbrechen.gesehen, 1);
    EXPECT_EQ(zeilen(memo(f, "Memo1NCP")), erwartet);
    // The footer is checked besides the program because a load that began before the question was
    // answered could already have reset the settings.
    EXPECT_EQ(f.Dokument().Einstellungen.GetText("Memo1Fuss"), "M30");

    // So does closing; "Abbrechen" keeps the window open.
    DialogAntwort bleiben([](QWidget* box) { DrueckeKnopf(box, "Abbrechen"); });
    // close() returns false when the window's close handler refuses, so the result itself tells
    // that "Abbrechen" was respected.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(bleiben.gesehen, 1);
    EXPECT_TRUE(f.isVisible());
    // The same question is now answered the other way, and the window closes although the program
    // was not saved.
    DialogAntwort beenden([](QWidget* box) { DrueckeKnopf(box, "Beenden"); });
    EXPECT_TRUE(f.close());
}

// Covers two different rules for the same pair of buttons: on the program page an existing target
// is confirmed once, while on the template pages nothing is written without administrator rights.
TEST_F(BohrFenster, SavingAsksOnceAndTemplatesNeedAdministratorRights)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    daten.write("TEIL.CNC", "alt\r\n");
    TVELTO f;
    Oeffne(f);
    bool admin = false;
    // The hook refers to the local variable, so changing admin later in the test changes the
    // window's answer at once, without opening a new window.
    f.AdminRechteOK = [&] { return admin; };
    QStringList dialoge;
    // Replaces the file dialog, which a test could not operate, and records the filter of each
    // call. The length of the list therefore tells how often the window asked for a file name.
    f.SpeichernDialog = [&](const QString& filter, const QString& start) {
        dialoge << filter;
        (void)start;
        return datei(daten.path() / "NEU-KOPF.TXT");
    };
    f.LadeDatei(datei(teil));
    f.findChild<QPlainTextEdit*>("Memo1Haupt")->setPlainText("NXX (Programmdurchlauf 1)");
    Erzeuge(f);
    // The target exists: one question, then saved; a second save asks nothing.
    DialogAntwort sichern([](QWidget* box) {
        EXPECT_TRUE(static_cast<QMessageBox*>(box)->text().contains("existiert bereits"));
        DrueckeKnopf(box, "Sichern");
    });
    EXPECT_TRUE(Klicke(f, "VorschauSichern"));
    EXPECT_EQ(sichern.gesehen, 1);
    // The old content must be gone; answering the question alone would not prove that the file was
    // written.
    EXPECT_NE(veltocam::testing::readBytes(daten.path() / "TEIL.CNC"), "alt\r\n");
    // Appending a line marks the memo as modified again, so the second save has something new to
    // write, and "M2" shows in the file that it did.
    memo(f, "Memo1NCP")->appendPlainText("M2");
    EXPECT_TRUE(Klicke(f, "VorschauSichern"));
    EXPECT_TRUE(veltocam::testing::readBytes(daten.path() / "TEIL.CNC").find("M2") != std::string::npos);

    // Template pages: "Sichern" and "Sichern als" both need the rights.
    auto* seiten = f.findChild<QTabWidget*>("PageControl1");
    seiten->setCurrentWidget(f.findChild<QWidget*>("TabSheet3"));
    // Index 0 is the header page, the one whose buttons read "Kopf Sichern" in the test of the
    // save buttons.
    f.findChild<QTabWidget*>("PageControl2")->setCurrentIndex(0);
    memo(f, "Memo1Kopf")->setPlainText("NXX (KOPF)");
    EXPECT_TRUE(Klicke(f, "VorschauSichern"));
    EXPECT_TRUE(Klicke(f, "VorschauSichernAls"));
    // Both clicks above reached their buttons, yet no file dialog was opened: the rights are
    // checked before the dialog, not after a name has been chosen.
    EXPECT_TRUE(dialoge.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(daten.path() / "NEU-KOPF.TXT"));
    admin = true;
    EXPECT_TRUE(Klicke(f, "VorschauSichern")); // no file yet: goes to "Sichern als"
    ASSERT_EQ(dialoge.size(), 1);
    // The memo holds no line end after its last line, but the file gets one: "NXX (KOPF)" is saved
    // with "\r\n" added.
    EXPECT_EQ(veltocam::testing::readBytes(daten.path() / "NEU-KOPF.TXT"), "NXX (KOPF)\r\n");
    // After "Sichern als" the record names the new file as the header template, so later loads and
    // saves can refer to it.
    EXPECT_EQ(f.Dokument().Einstellungen.GetText("EditKopf"), (daten.path() / "NEU-KOPF.TXT").string());
}

TEST_F(BohrFenster, FindWithPlaceholderStaysInOneLine)
{
    const auto nc = daten.write("TEIL.CNC", "N10 G0\r\nN20 X10\r\nN30 G0 Y5 X10\r\nN40 G12\r\nN50 G1 X5\r\n");
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(nc));
    auto* m = memo(f, "Memo1NCP");
    ASSERT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "TabSheet2");
    // The question mark stands for a run of characters, here " Y5 ", and not for a single one. The
    // match ends with the searched text, so "X10" is selected only as far as "X1".
    f.Suche("G0?X1", false, false);
    EXPECT_EQ(m->textCursor().selectedText(), "G0 Y5 X1");
    f.Suche("g1", false, true);
    EXPECT_EQ(m->textCursor().selectedText(), "G1");
    // Block numbers count from 0 and the label from 1, so block 4 is "Zeile 5". The total is 5 as
    // well: the line end after the last line does not add an empty sixth line.
    EXPECT_EQ(m->textCursor().blockNumber(), 4);
    EXPECT_EQ(f.findChild<QLabel*>("LabelZeileVon")->text(), "Zeile 5 / 5");
    // Not found further down: asked whether to go on from the start; "Nein" keeps the caret.
    DialogAntwort nein([](QWidget* box) { DrueckeKnopf(box, "Nein"); });
    f.Suche("G0?X1", false, false);
    // The caret stands in the last line, so nothing lies below it that could match. The question
    // must come once, and the unchanged selection proves that "Nein" moved nothing.
    EXPECT_EQ(nein.gesehen, 1);
    EXPECT_EQ(m->textCursor().selectedText(), "G1");
    // "Ja" goes on from the start; F3 repeats the search.
    DialogAntwort ja([](QWidget* box) { DrueckeKnopf(box, "Ja"); });
    // Key events go to the focused widget of the active window. The window is activated before the
    // memo takes the focus, or the shortcut would not reach it.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    m->setFocus();
    QTest::keyClick(m, Qt::Key_F3);
    EXPECT_EQ(ja.gesehen, 1);
    EXPECT_EQ(m->textCursor().selectedText(), "G0 Y5 X1");
    EXPECT_EQ(m->textCursor().blockNumber(), 2);
    // Ctrl+F opens the find dialog with the selection as its text.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    m->setFocus();
    QTest::keyClick(m, Qt::Key_F, Qt::ControlModifier);
    auto* dialog = f.findChild<QDialog*>("FindDialog1");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog takes over the selection made by the last search, not the search pattern with its
    // placeholder.
    EXPECT_EQ(dialog->findChild<QLineEdit*>("SuchText")->text(), "G0 Y5 X1");
}

// The find dialog speaks the program's language, also after a switch while it is open, and
// takes the memo's selection each time it is opened.
TEST_F(BohrFenster, TheFindDialogSpeaksTheProgramsLanguage)
{
    const auto nc = daten.write("TEIL.CNC", "N10 G0\r\nN20 X10\r\nN30 G1 X5\r\n");
    // The language is global: 2 is English and 1 is German. It is set before the window is built
    // and must be back at 1 when the test ends, which the switch further down takes care of.
    veltocam::components::SetzeSprache(2);
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(nc));
    auto* m = memo(f, "Memo1NCP");
    QTextCursor c = m->textCursor();
    c.setPosition(11);
    c.setPosition(14, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    ASSERT_EQ(c.selectedText(), "X10");
    auto* suchen = f.findChild<QPushButton*>("SuchenTextDialog");
    ASSERT_TRUE(suchen && suchen->isVisible() && suchen->isEnabled());
    QTest::mouseClick(suchen, Qt::LeftButton);
    auto* dialog = f.findChild<QDialog*>("FindDialog1");
    ASSERT_TRUE(dialog && dialog->isVisible());
    auto text = [&](const char* name) { return dialog->findChild<QAbstractButton*>(name)->text(); };
    EXPECT_EQ(dialog->windowTitle(), "Find");
    EXPECT_EQ(dialog->findChild<QLabel*>("FindDialog1Label")->text(), "Find what:");
    EXPECT_EQ(text("FindDialog1GrossKlein"), "Match case");
    EXPECT_EQ(text("FindDialog1GanzesWort"), "Match whole word only");
    EXPECT_EQ(text("FindDialog1Weiter"), "Find next");
    EXPECT_EQ(text("FindDialog1Abbrechen"), "Cancel");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("SuchText")->text(), "X10");
    // Switches back to German while the dialog stands open. Its caption and its labels must follow
    // without being opened again.
    veltocam::components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_EQ(dialog->windowTitle(), "Suchen");
    EXPECT_EQ(text("FindDialog1GrossKlein"), QString::fromUtf8("Gro\u00DF-/Kleinschreibung"));
    EXPECT_EQ(text("FindDialog1Weiter"), "Weitersuchen");
    // "Weitersuchen" finds the next one; a new selection is the text of the next opening.
    dialog->findChild<QLineEdit*>("SuchText")->setText("X5");
    QTest::mouseClick(dialog->findChild<QPushButton*>("FindDialog1Weiter"), Qt::LeftButton);
    EXPECT_EQ(m->textCursor().selectedText(), "X5");
    c = m->textCursor();
    // Positions 0 to 3 cover "N10". The dialog is still open at this point, so the next click on
    // the button shows that an open dialog takes the new selection as well.
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    QTest::mouseClick(suchen, Qt::LeftButton);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("SuchText")->text(), "N10");
    QTest::mouseClick(dialog->findChild<QPushButton*>("FindDialog1Abbrechen"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

// What the DXF reader left out or found cut off stands in the drawing's information, as in the
// contour window's report.
TEST_F(BohrFenster, ADrawingsLoadNotesStandInItsInformation)
{
    // One faulty drawing with the text its note must contain. Both files hold a complete circle
    // besides the fault, so there is something left to report on.
    struct Fall {
        const char* Name;
        std::string Inhalt;
        const char* Hinweis;
    } faelle[] = {
        {"FEHLT.DXF",
         "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n5\n 20\n5\n 30\n0\n 40\n2\n"
         "  0\nINSERT\n  8\n0\n  2\nSCHRAUBE\n 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n  0\nEOF\n",
         "  Block \"SCHRAUBE\" fehlt: 1 Einf\u00FCgung ausgelassen"},
        {"KURZ.DXF",
         "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n 10\n5\n 20\n5\n 30\n0\n 40\n2\n"
         "  0\nCIRCLE\n  8\n0\n 10\n7\n",
         "  Die Datei endet vorzeitig nach Zeile"},
    };
    // One window loads the drawings in turn, so the information must be rebuilt with each load; a
    // note left from the drawing before would show in the last check.
    TVELTO f;
    Oeffne(f);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        f.LadeDatei(datei(daten.write(fall.Name, fall.Inhalt)));
        const QString info = memo(f, "Memo1DXF")->toPlainText();
        // Compares by containment because the second note goes on with a line number, which the
        // test leaves open.
        EXPECT_TRUE(info.contains(QString::fromUtf8(fall.Hinweis))) << info.toStdString();
        EXPECT_TRUE(info.contains("Kreise:")) << "the rest of the information stays";
    }
    // A drawing without notes gets no note lines.
    f.LadeDatei(datei(daten.write("GUT.DXF", drill_window_test::zeichnung({{5, 5, 2}}))));
    // The good drawing follows the two faulty ones in the same window, so this also proves that
    // old notes are cleared.
    EXPECT_FALSE(memo(f, "Memo1DXF")->toPlainText().contains("fehlt")) << memo(f, "Memo1DXF")->toPlainText().toStdString();
}

namespace drill_window_test {

// Stands in for the compare window and writes down which side gets which file or folder. It must
// be a QWidget and the interface at once, since the factory returns a widget and the drilling
// window talks to the interface.
struct VergleichAttrappe : QWidget, shell::IVergleichFenster {
    // Static because the window, not the test, has the instances created. The log is shared
    // between them and must be cleared before a check.
    static inline QStringList protokoll;
    void SetzeDateiFilter(const QString&) override {}
    void LadeDatei(int seite, const QString& datei) override
    {
        // Logs the bare file name, so the expected text does not depend on where the temporary
        // folder lies: side 1 with A.CNC gives "1 A.CNC".
        protokoll << QString::number(seite) + " " + QFileInfo(datei).fileName();
    }
    bool FarbigAktiv() const override { return false; }
    void SchalteFarbigEin() override {}
    void SetzeStartOrdner(const QString& ordner) override { protokoll << "Start " + QDir(ordner).dirName(); }
    void LadeOrdner(int seite, const QString& ordner) override
    {
        protokoll << QString::number(seite) + " Ordner " + QDir(ordner).dirName();
    }
    bool Verglichen() const override { return false; }
};

// Stands in for the print setup dialog. The order of the log lines is part of the check: mode,
// content and zoom have to be set before the dialog is shown.
struct DruckAttrappe : QDialog, shell::IBildEinrichten {
    static inline QStringList protokoll;
    void SetzeBildModus(bool bild) override { protokoll << (bild ? "Bild" : "Text"); }
    void SetzeBild(std::shared_ptr<veltocam::drawing::TDxf>, int, int) override { protokoll << "Bild gesetzt"; }
    void SetzeDateiTitel(const QString& titel) override { protokoll << "Titel " + titel; }
    void SetzeGeraetePixelFormat() override {}
    void SetzeZoom(const QString& zoom) override { protokoll << "Zoom " + zoom; }
    void SetzeText(const QString& text) override { protokoll << "Inhalt " + text; }
    void SetzePaintBoxBild() override {}
    // Returns at once instead of starting an event loop, so the test does not block. The 0 equals
    // QDialog::Rejected.
    int exec() override
    {
        // Tests the registration at the moment of display: while exec runs, this dialog must be
        // the current print setup. Afterwards the print test expects nullptr there.
        protokoll << (shell::AktBildEinrichten() == this ? "gezeigt" : "nicht die aktuelle Druckereinrichtung");
        return 0;
    }
};

struct AnsichtAttrappe : QWidget, shell::IBildAnsicht {
    static inline QStringList protokoll;
    // Points at the drawing in the drilling window's document. It does not own it and is used only
    // to compare addresses, so it has to be set after the load that created the drawing.
    static inline const veltocam::drawing::TDxf* quelle = nullptr;
    void SetzeDateiName(const QString& datei) override { protokoll << "Datei " + QFileInfo(datei).fileName(); }
    void SetzeBild(std::shared_ptr<veltocam::drawing::TDxf> bild) override
    {
        // Three conditions make a proper copy: there is a picture, it is another object than the
        // window's own drawing, and its zoom is 100. The log then reads "Kopie".
        protokoll << (bild && bild.get() != quelle && bild->GetZoom() == 100 ? "Kopie" : "keine Kopie bei Zoom 100");
    }
    void SetzeGroessenText(const QString&) override {}
    void SetzeAnfangsGroesse(int, int) override {}
    void AnsichtZuruecksetzen() override {}
    void SetzePaintBoxBild() override {}
};

} // namespace drill_window_test

// Checks the two ways to start a comparison from the explorer: two selected files go to sides 1
// and 2 directly, while a folder is read only after the user agrees.
TEST_F(BohrFenster, CompareGetsTheSelectedFilesOrAsksBeforeReadingAFolder)
{
    using drill_window_test::VergleichAttrappe;
    std::vector<QPointer<QWidget>> fenster;
    shell::Fabriken().Vergleichen = [&fenster] {
        fenster.emplace_back(new VergleichAttrappe);
        return fenster.back().data();
    };
    daten.write("A.CNC", "G0 X1\r\n");
    daten.write("B.CNC", "G0 X2\r\n");
    TVELTO f;
    Oeffne(f);
    auto* liste = f.findChild<veltocam::components::filebrowser::OrdnerExplorerVT*>("OrdnerExplorerVT1");
    const auto vergleiche = [&](const std::filesystem::path& ordner) {
        // The log is cleared before the steps of each round, so the expected list holds nothing
        // from the round before.
        VergleichAttrappe::protokoll.clear();
        ASSERT_TRUE(f.findChild<veltocam::components::TPathExplorerVT*>("PathExplorerVT1")->GeheZuPfad(datei(ordner)));
        QApplication::processEvents();
        // Files are compared by selection, so the whole list is selected; the data folder holds
        // just the two programs at this time.
        liste->waehleAlle(false);
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
        liste->setFocus();
        // The list must have the focus when the button is pressed. A QToolButton takes focus by
        // tabbing and not by a click, so the mouse click below leaves it with the list.
        ASSERT_TRUE(liste->hasFocus());
        auto* vergleichen = f.findChild<QToolButton*>(QStringLiteral("VergleichenA"));
        ASSERT_TRUE(vergleichen && vergleichen->isVisible() && vergleichen->isEnabled());
        QTest::mouseClick(vergleichen, Qt::LeftButton);
    };
    vergleiche(daten.path());
    // The start folder must arrive before the files, and the files in the order of the list.
    EXPECT_EQ(VergleichAttrappe::protokoll,
              (QStringList{"Start " + QDir(datei(daten.path())).dirName(), "1 A.CNC", "2 B.CNC"}));
    ASSERT_FALSE(fenster.empty());
    EXPECT_EQ(shell::FensterTagVon(fenster.back()), shell::TagVergleichen);

    // "leer" contains a single folder and no file. Selecting everything there therefore selects a
    // folder, which leads to the folder comparison and its question.
    std::filesystem::create_directories(daten.path() / "leer" / "unter");
    DialogAntwort ja([](QWidget* box) {
        EXPECT_TRUE(static_cast<QMessageBox*>(box)->text().contains("Verzeichnisvergleich:"));
        DrueckeKnopf(box, "Ja");
    });
    vergleiche(daten.path() / "leer");
    EXPECT_EQ(ja.gesehen, 1);
    // A single folder goes to side 1 and side 2 stays open for the user to choose.
    EXPECT_EQ(VergleichAttrappe::protokoll, (QStringList{"Start leer", "1 Ordner unter"}));
    for (auto& w : fenster)
        delete w.data();
}

// Checks what leaves the drilling window: printing takes the selected text, and each picture view
// receives a drawing of its own, so that zooming there cannot change the picture here.
TEST_F(BohrFenster, PrintAndPictureViewGetTheMemoTextAndACopyOfTheDrawing)
{
    using drill_window_test::AnsichtAttrappe;
    using drill_window_test::DruckAttrappe;
    shell::Fabriken().BildEinrichten = [] { return new DruckAttrappe; };
    std::vector<QPointer<QWidget>> ansichten;
    shell::Fabriken().BildAnsicht = [&ansichten] {
        ansichten.emplace_back(new AnsichtAttrappe);
        return ansichten.back().data();
    };
    const auto nc = daten.write("TEIL.CNC", "N10 G0\r\nN20 X10\r\nN30 Y5\r\nN40 M30\r\n");
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(nc));
    auto* m = memo(f, "Memo1NCP");
    QTextCursor c = m->textCursor();
    c.setPosition(7);
    c.setPosition(21, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    DruckAttrappe::protokoll.clear();
    EXPECT_TRUE(Klicke(f, "DruckAusg"));
    // QTextCursor::selectedText separates lines with the Unicode paragraph separator. The expected
    // line feed shows that the window converts it before handing the text over.
    EXPECT_EQ(DruckAttrappe::protokoll, (QStringList{"Text", "Inhalt N20 X10\nN30 Y5", "Zoom 100", "gezeigt"}));
    EXPECT_EQ(shell::AktBildEinrichten(), nullptr);

    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    f.LadeDatei(datei(teil));
    // Taken after the load, which put the new drawing into the document; the pointer of an earlier
    // drawing would make the test for a copy meaningless.
    AnsichtAttrappe::quelle = f.Dokument().Zeichnung.get();
    AnsichtAttrappe::protokoll.clear();
    EXPECT_TRUE(Klicke(f, "BildansichtOeffnen"));
    // The second click must open a further view instead of reusing the first, which the log with
    // two entries and the two live pointers confirm.
    EXPECT_TRUE(Klicke(f, "BildansichtOeffnen"));
    EXPECT_EQ(AnsichtAttrappe::protokoll, (QStringList{"Datei TEIL.DXF", "Kopie", "Datei TEIL.DXF", "Kopie"}));
    ASSERT_EQ(ansichten.size(), 2u);
    EXPECT_TRUE(ansichten[0] && ansichten[1]) << "both picture views stay open";
    EXPECT_EQ(shell::FensterTagVon(ansichten[0]), shell::TagBildAnsicht);
    // With this attribute Qt deletes a view when it is closed, so the drilling window does not
    // have to keep track of the views it opened.
    EXPECT_TRUE(ansichten[0]->testAttribute(Qt::WA_DeleteOnClose));
    for (auto& w : ansichten)
        delete w.data();
    // The picture view factory refers to the local vector, so both factories are emptied before
    // the test returns.
    shell::Fabriken().BildEinrichten = nullptr;
    shell::Fabriken().BildAnsicht = nullptr;
}

// Follows an option from the global settings to the file list. The value is flipped from whatever
// it was, so the test does not depend on the default.
TEST_F(BohrFenster, AnOptionsChangeReachesTheExplorerPane)
{
    shell::Fabriken().Bohren = [] { return new TVELTO; };
    shell::THauptF haupt;
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QPointer<QWidget> f = shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9");
    ASSERT_TRUE(f);
    auto* liste = f->findChild<veltocam::components::filebrowser::OrdnerExplorerVT*>("OrdnerExplorerVT1");
    const bool vorher = shell::Einstellungen().CheckboxFuerSelektion;
    EXPECT_EQ(liste->Modell().CheckBoxen, vorher);
    shell::Einstellungen().CheckboxFuerSelektion = !vorher;
    // Changing the option object alone tells nobody. This call makes the main window pass the
    // change on to its open child windows, and the list's model must show it right after.
    haupt.OptionenGeaendertSetzen();
    EXPECT_EQ(liste->Modell().CheckBoxen, !vorher);
    // The options are shared by the whole process, so the old value is put back before the main
    // window closes.
    shell::Einstellungen().CheckboxFuerSelektion = vorher;
    haupt.close();
    QApplication::processEvents();
}

TEST_F(BohrFenster, ScreenshotsInGermanAndEnglish)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}, {30, 20, 0.5}}));
    // 1 is German and 2 is English. A new window is built for each language after the switch, so
    // the pictures show texts set at construction.
    for (const int sprache : {1, 2}) {
        veltocam::components::SetzeSprache(sprache);
        TVELTO f;
        Oeffne(f);
        LadeUndErzeuge(f, teil);
        auto* seiten = f.findChild<QTabWidget*>("PageControl1");
        EXPECT_EQ(seiten->tabText(seiten->indexOf(f.findChild<QWidget*>("TabSheet3"))),
                  sprache == 1 ? "Konvertierung" : "Conversion");
        EXPECT_EQ(f.findChild<QPushButton*>("DruckAusg")->text(), sprache == 1 ? "Drucken" : "Print");
        // VELTOCAM_BILD_ORDNER must be a string literal defined by the build, since it is joined
        // with the file name at compile time. "%1" then becomes "de" or "en".
        const QString bild = QStringLiteral(VELTOCAM_BILD_ORDNER "/drill_window_%1.png").arg(sprache == 1 ? "de" : "en");
        EXPECT_TRUE(f.grab().save(bild, "PNG")) << bild.toStdString();
        // Clears the changed flag, because the generated program was not saved and no question
        // about it should follow when the window goes away.
        f.Dokument().ProgrammGeaendert = false;
    }
    // Later tests expect German texts, so the global language is reset after the loop.
    veltocam::components::SetzeSprache(1);
}

// Two variants differ in their program extension. Loading a .NC file must pick the variant that
// writes .NC, and both this choice and the folder must survive closing the window.
TEST_F(BohrFenster, AProgramOfAnotherVariantChoosesItAndTheViewComesBack)
{
    const auto vorlagen = ordner.programFolder() / "VORLAGEN";
    // The stream is a temporary, so the file is complete and closed at the end of the statement,
    // before a window looks for variants. Binary mode keeps the "\r\n" as written on Windows too.
    std::ofstream(vorlagen / "Bohren.CFG", std::ios::binary) << "[Einstellungen-KonvF]\r\nEditBExt=CNC\r\n";
    std::ofstream(vorlagen / "Heidenhain.CFG", std::ios::binary) << "[Einstellungen-KonvF]\r\nEditBExt=NC\r\n";
    const auto nc = daten.write("TEIL.NC", "N10 G0 X1\r\n");
    {
        TVELTO f;
        Oeffne(f);
        f.findChild<veltocam::components::TPathExplorerVT*>("PathExplorerVT1")->GeheZuPfad(datei(daten.path()));
        QApplication::processEvents();
        f.LadeDatei(datei(nc));
        EXPECT_EQ(f.findChild<QComboBox*>("ComboBoxVariante")->currentText(), "Heidenhain");
        EXPECT_EQ(f.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "TabSheet2");
        EXPECT_EQ(memo(f, "Memo1NCP")->toPlainText(), "N10 G0 X1");
        // close() is what stores folder and variant; letting the window go out of scope would not
        // run its close handler. Nothing was changed in the program, so no question comes.
        EXPECT_TRUE(f.close());
    }
    // The next window starts in the same folder with the same variant.
    TVELTO g;
    Oeffne(g);
    EXPECT_EQ(g.Dokument().Variante, "Heidenhain");
    // Both paths are normalised first, since a different separator or a trailing slash would make
    // equal folders look different.
    EXPECT_EQ(QDir::cleanPath(g.findChild<veltocam::components::filebrowser::OrdnerExplorerVT*>("OrdnerExplorerVT1")->AktOrdner()),
              QDir::cleanPath(datei(daten.path())));
}

// Checks the filter by what the list shows, then the mask function directly, and finally that a
// file let through by its typed extension can be loaded with a double click.
TEST_F(BohrFenster, FilterPanelAndDoubleClickLoad)
{
    for (const char* name : {"A.CNC", "B.TXT", "C.PNG", "D.XYZ"})
        daten.write(name, "N10 G0 X1\r\n");
    TVELTO f;
    Oeffne(f);
    f.findChild<veltocam::components::TPathExplorerVT*>("PathExplorerVT1")->GeheZuPfad(datei(daten.path()));
    QApplication::processEvents();
    auto* liste = f.findChild<veltocam::components::filebrowser::OrdnerExplorerVT*>("OrdnerExplorerVT1");
    const auto gelistet = [&] {
        // Reads the visible files by selecting the whole list and asking for the chosen paths.
        // Sorting makes the result independent of the list's own order.
        liste->waehleAlle(false);
        QStringList namen;
        for (const QString& p : liste->AusgewaehltePfade())
            namen << QFileInfo(p).fileName();
        namen.sort();
        return namen;
    };
    EXPECT_EQ(gelistet(), (QStringList{"A.CNC", "B.TXT", "C.PNG", "D.XYZ"}));
    auto* filter = f.findChild<QToolButton*>("FilterVT1");
    filter->click();
    auto* panel = f.findChild<QWidget*>("PanelOptionenVT");
    ASSERT_TRUE(panel->isVisible());
    f.findChild<QAbstractButton*>("VTFilterAlleMarkiertenTypen1")->click();
    // Typed in lower case while the files end in upper case, so the result also shows that the
    // filter ignores case. The order in the field does not matter either.
    f.findChild<QLineEdit*>("VTFilterEditAngegebeneDateien1")->setText("xyz,png");
    f.findChild<QAbstractButton*>("VTFilterAlleAngegebenDateien1")->click();
    f.findChild<QAbstractButton*>("CheckBoxDateiTypFilterVT")->click();
    // With the typed extensions in force and the type filter switched on, A.CNC and B.TXT drop out
    // of the list.
    EXPECT_EQ(gelistet(), (QStringList{"C.PNG", "D.XYZ"}));
    filter->click();
    EXPECT_FALSE(panel->isVisible());
    // The button has two jobs: its click shows or hides the panel, but its checked state tells
    // whether a filter is active, so it stays down after the panel is closed.
    EXPECT_TRUE(filter->isChecked()) << "the filter is on";
    // The typed extensions become a mask in upper case with a semicolon after each, the last one
    // included: "a,B" gives "*.A;*.B;".
    EXPECT_EQ(drill::window::FilterMaskeVT({false, true, false, false, false, false, false, false, true}, "a,B"),
              "*.A;*.B;");

    // A double click on a file loads it into the converter.
    liste->waehleKeine();
    // Looks the row up by its name because the sort order and possible navigation rows are up to
    // the list. An invalid index means not found and stops the test below.
    const QModelIndex zeile = [&] {
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            const QModelIndex ix = liste->model()->index(i, 0);
            if (ix.data().toString().startsWith("D"))
                return ix;
        }
        return QModelIndex();
    }();
    ASSERT_TRUE(zeile.isValid());
    const QPoint punkt = liste->visualRect(zeile).center();
    // visualRect gives coordinates of the viewport, so the click goes to the viewport and not to
    // the list widget itself.
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
    QApplication::processEvents();
    EXPECT_EQ(f.Dokument().GeladeneDatei, (daten.path() / "D.XYZ").string());
    // D.XYZ has no program extension, so its text appears in the drawing's information memo and
    // not in the program memo.
    EXPECT_EQ(memo(f, "Memo1DXF")->toPlainText(), "N10 G0 X1");
}

// Starts from a program without labels, gives the document one label and lets the button rewrite
// the text. The block must be inserted before the footer and the whole program renumbered.
TEST_F(BohrFenster, ReplaceRewritesTheProgramsLabelBlock)
{
    const auto nc = daten.write("TEIL.CNC", "N10 (Beschriftungen      : 0)\r\nN20 G0 X1.000 Y1.000\r\n"
                                            "N30 (Fuss Beginn)\r\nN40 M30\r\n");
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(nc));
    auto& d = f.Dokument();
    // The conversion settings tell how a comment looks and how steps are numbered. They must match
    // the loaded text, because the existing lines are recognised by them.
    d.Einstellungen.SetText("EditBBegin", "NXX (");
    d.Einstellungen.SetText("EditBEnde", ")");
    d.Einstellungen.SetText("EditBSchrittD", "NXX ");
    d.Einstellungen.SetText("Memo1Fuss", "NXX M30");
    // Steps grow by 10, so the lines are numbered N10, N20, N30 and so on; "NXX" in the templates
    // marks the place of this number.
    d.Einstellungen.SetInteger("SpinEditBSchrittE", 10);
    d.Beschriftungen = {{"", "4.00 #BV:0 #ZA:0 #QA:1 #LD:3 #SA:Tamo-SingleLineSmall #PL:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00 "
                             "#V1:100 #V2:200 #RO:0 #BI:0 #XX:"}};
    f.findChild<QTabWidget*>("PageControl1")->setCurrentWidget(f.findChild<QWidget*>("TabSheet5"));
    auto* ersetzen = f.findChild<QPushButton*>("SpeedButton10");
    ASSERT_TRUE(ersetzen->isVisible()) << "shown while a program is loaded";
    ersetzen->click();
    const QStringList z = zeilen(memo(f, "Memo1NCP"));
    // value() returns an empty string for a missing index, so a program that came out too short
    // fails these comparisons instead of crashing. The count in the first line rises from 0 to 1.
    EXPECT_EQ(z.value(0), "N10 (Beschriftungen      : 1)");
    EXPECT_EQ(z.value(2), "N30 (Beschriftung Beginn)");
    EXPECT_EQ(z.value(3), "N40 (Beschriftung Nr. 1)");
    // The footer comes from the template "NXX M30" and carries the last step number: with 12 lines
    // it would read "N120 M30". This holds only if no line kept its old number.
    EXPECT_EQ(z.last(), "N" + QString::number(10 * z.size()) + " M30");
    EXPECT_TRUE(d.NCPNeuErstellt);
    // Both the document's flag and the memo's own state must show the change, since the save
    // button follows the memo.
    EXPECT_TRUE(memo(f, "Memo1NCP")->document()->isModified());
    d.ProgrammGeaendert = false;
}

// Loading a template and saving a variant both change shared program files, so both need the
// rights. The hooks count the file dialogs to show at which point the window stops.
TEST_F(BohrFenster, TemplateLoadAndVariantSaveNeedAdministratorRights)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    const auto fuss = daten.write("MEIN-FUSS.TXT", "NXX M30\r\n");
    TVELTO f;
    Oeffne(f);
    bool admin = false;
    f.AdminRechteOK = [&] { return admin; };
    int dialoge = 0;
    f.OeffnenDialog = [&](const QString&, const QString&) {
        ++dialoge;
        return datei(fuss);
    };
    f.SpeichernDialog = [&](const QString& filter, const QString&) {
        ++dialoge;
        EXPECT_EQ(filter, "Varianten (*.CFG)|*.CFG");
        // Another folder picked in the dialog: the variant still goes into VORLAGEN.
        return datei(daten.path() / "Fraese.CFG");
    };
    f.LadeDatei(datei(teil));
    f.findChild<QPushButton*>("BitBtn3")->click();
    f.findChild<QPushButton*>("BitBtn12")->click();
    // Neither button opened its dialog: without the rights the window stops before asking for a
    // file.
    EXPECT_EQ(dialoge, 0);
    admin = true;
    f.findChild<QPushButton*>("BitBtn3")->click();
    EXPECT_EQ(memo(f, "Memo1Fuss")->toPlainText(), "NXX M30");
    EXPECT_EQ(f.findChild<QLineEdit*>("EditFuss")->text(), datei(fuss));
    // The field shows where the template came from. It cannot be typed into, so path and loaded
    // text do not drift apart.
    EXPECT_TRUE(f.findChild<QLineEdit*>("EditFuss")->isReadOnly());
    f.findChild<QPushButton*>("BitBtn12")->click();
    EXPECT_EQ(dialoge, 2);
    const auto cfg = ordner.programFolder() / "VORLAGEN" / "Fraese.CFG";
    ASSERT_TRUE(std::filesystem::exists(cfg));
    EXPECT_FALSE(std::filesystem::exists(daten.path() / "Fraese.CFG"));
    // The variant stores the name of the footer file loaded just before, so choosing it later
    // leads back to the same template.
    EXPECT_NE(veltocam::testing::readBytes(cfg).find("MEIN-FUSS.TXT"), std::string::npos);
    // The new variant must also appear in the selection box and become the current one without
    // reopening the window.
    EXPECT_EQ(f.findChild<QComboBox*>("ComboBoxVariante")->currentText(), "Fraese");
}

namespace drill_window_picture_test {

using veltocam::drawing::Extended;
using veltocam::drawing::render::TDxfGLWidget;

// The pixel of a drawing point in a pane (Y from the top).
QPoint pixelVon(TDxfGLWidget& w, Extended x, Extended y)
{
    // The result depends on the current zoom and centre, so compute it anew after anything that
    // moves the view. It serves both as a mouse position and as a place in a grabbed frame; the
    // two agree at a device pixel ratio of 1. The depth is not used.
    int px = 0, py = 0, pz = 0;
    w.Zeichner().WeltZuBildschirm(x, y, 0, px, py, pz);
    return {px, py};
}

// Whether the frame holds a pixel of another colour than the background (its most frequent
// colour) within 2 pixels of p.
bool gezeichnetBei(const QImage& bild, QPoint p)
{
    // Every third pixel in both directions is enough to find the most frequent colour and keeps
    // the count short. The mask removes the alpha byte, so equal colours with different alpha fall
    // together.
    QMap<QRgb, int> anzahl;
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3)
            ++anzahl[bild.pixel(x, y) & 0xFFFFFF];
    QRgb hintergrund = 0;
    int meiste = -1;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > meiste) {
            meiste = it.value();
            hintergrund = it.key();
        }
    // Searches a square of 5 by 5 pixels because thin lines may land a pixel beside the computed
    // place. Points outside the image are skipped, so a place wholly outside gives false.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (bild.rect().contains(q) && (bild.pixel(q) & 0xFFFFFF) != hintergrund)
                return true;
        }
    return false;
}

void klick(TDxfGLWidget& w, QPoint p)
{
    // The events that the click leaves in the queue are handled before returning, so callers can
    // check marks and labels directly.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, p);
    QApplication::processEvents();
}

} // namespace drill_window_picture_test

namespace dwp = drill_window_picture_test;
using veltocam::drawing::Extended;
using veltocam::drawing::render::TDxfGLWidget;

// Links the picture and the program text in both directions, using a drawing with known holes: a
// click in the picture has to select a line, and the caret in the text has to mark a hole.
TEST_F(BohrFenster, ProgramPictureMarksEveryHoleAndFollowsTheTextBothWays)
{
    const auto teil = daten.path() / "BOHRPLATTE.DXF";
    // Works on a copy, because the window derives its target file from the drawing's place and
    // must not write beside the fixture.
    std::filesystem::copy_file(veltocam::testing::fixturePath("drill/BOHRPLATTE.DXF"), teil);
    TVELTO f;
    Oeffne(f);
    LadeUndErzeuge(f, teil);
    auto& bild = f.BildFlaeche();
    ASSERT_TRUE(bild.NCPBildAktiv());
    TDxfGLWidget& pane = *bild.ProgramPane();
    ASSERT_TRUE(pane.isVisible());
    const auto& holes = f.Dokument().ProgrammBild->Elemente;
    // The number of holes belongs to the fixture drawing. The ASSERT also protects the fixed
    // indexes 4 and 7 used further down.
    ASSERT_EQ(holes.size(), 11u);
    const QImage frame = pane.grabFramebuffer();
    // Every hole of the program is drawn where its line puts it (the ring through its right edge).
    for (const auto& e : holes)
        EXPECT_TRUE(dwp::gezeichnetBei(frame, dwp::pixelVon(pane, e->P1.X + e->P2.X, e->P1.Y)))
            << static_cast<double>(e->P1.X) << " " << static_cast<double>(e->P1.Y);

    // A click on a hole selects the line that made it.
    QPlainTextEdit* m = memo(f, "Memo1NCP");
    const auto& h = *holes[4];
    dwp::klick(pane, dwp::pixelVon(pane, h.P1.X, h.P1.Y));
    EXPECT_EQ(f.Dokument().NCPMarkeIndex, 4);
    const QString gewaehlt = m->textCursor().selectedText();
    ASSERT_FALSE(gewaehlt.isEmpty());
    const std::size_t zeile = static_cast<std::size_t>(m->textCursor().blockNumber());
    // Line numbers in the memo and indexes in ProgrammZeilen both start at 0, so the block number
    // can be used directly. The selection must be the complete line.
    EXPECT_EQ(gewaehlt.toStdString(), f.Dokument().ProgrammZeilen.at(zeile));
    // Asks the opposite question with the selected line and must arrive at the clicked hole again,
    // so that picture and text cannot point at different holes.
    EXPECT_EQ(drill::BohrungDerZeile(*f.Dokument().ProgrammBild, gewaehlt.toStdString(), f.Dokument().Einstellungen), 4);
    ASSERT_EQ(f.Dokument().ProgrammBild->Markierungen.size(), 1u);
    EXPECT_EQ(f.Dokument().ProgrammBild->Markierungen[0]->AnzeigeFarbe, 255);
    EXPECT_TRUE(f.findChild<QLabel*>("LabelPos")->text().contains("Markierung X="));

    // And back: the caret on another hole's line marks that hole.
    std::size_t andere = 0;
    // Finds the first program line that belongs to hole 7, since the order of the lines is the
    // program's own affair. If there is none, the index ends at the size and the ASSERT below
    // stops the test.
    while (andere < f.Dokument().ProgrammZeilen.size()
           && drill::BohrungDerZeile(*f.Dokument().ProgrammBild, f.Dokument().ProgrammZeilen[andere],
                                     f.Dokument().Einstellungen) != 7)
        ++andere;
    ASSERT_LT(andere, f.Dokument().ProgrammZeilen.size());
    QTextCursor c = m->textCursor();
    // Two characters into the line: the caret has to count for its line wherever it stands,
    // without a selection.
    c.setPosition(m->document()->findBlockByNumber(static_cast<int>(andere)).position() + 2);
    m->setTextCursor(c);
    QApplication::processEvents();
    EXPECT_EQ(f.Dokument().NCPMarkeIndex, 7);
    // Still a single mark: the one from the click on hole 4 must be replaced and not joined by a
    // second.
    ASSERT_EQ(f.Dokument().ProgrammBild->Markierungen.size(), 1u);
    EXPECT_EQ(f.Dokument().ProgrammBild->Markierungen[0]->P1.X, holes[7]->P1.X);
    f.Dokument().ProgrammGeaendert = false;
}

// Wheel notches with Ctrl are counted and carried out together once the wheel has rested, so that
// a large drawing is not redrawn for every notch. A clock under the test's control makes the pause
// exact.
TEST_F(BohrFenster, CtrlWheelNotchesZoomOnceAfterTheLastOne)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}, {30, 20, 0.5}, {30, 5, 0.5}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    auto& bild = f.BildFlaeche();
    ASSERT_TRUE(bild.DXFBildAktiv());
    qint64 uhr = 1000;
    // Replaces the clock of the picture area. The counting then depends on the value of uhr and
    // not on how fast the machine runs the test.
    bild.Jetzt = [&uhr] { return uhr; };
    bild.ZeigerPosition = [] { return QPoint(-5, -5); }; // outside: the centre stays
    veltocam::drawing::TDxf& z = *f.Dokument().Zeichnung;
    z.SetZoom(100);
    // Remembers the centre before zooming. The pointer is placed outside the pane, so the zoom has
    // no point to hold on to and must leave the centre alone.
    const Extended mitteX = z.AnsichtMitteX, mitteY = z.AnsichtMitteY;
    TDxfGLWidget& pane = *bild.DrawingPane();
    const QPointF p(pane.width() / 2.0, pane.height() / 2.0);
    for (int i = 0; i < 5; ++i) {
        // An angle of 120 is one notch of a usual wheel. sendEvent delivers directly and does not
        // take ownership, so the event may live on the stack.
        QWheelEvent rad(p, pane.mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pane, &rad);
        // The notches fall at 1000, 1040, 1080, 1120 and 1160, and the clock stands at 1200 after
        // the loop.
        uhr += 40;
    }
    EXPECT_EQ(bild.ZoomTastenZaehler, 5);
    // Called by hand in place of the event loop's idle time, so the test decides when the pause is
    // measured.
    bild.Leerlauf();
    EXPECT_EQ(z.GetZoom(), 100); // the last notch is only 40 ms old
    // Now 1311, which is 151 ms after the last notch at 1160. That is long enough for the five
    // counted steps, while 40 ms was not.
    uhr += 111;
    bild.Leerlauf();
    EXPECT_EQ(z.GetZoom(), 150); // five steps of 10 at once
    EXPECT_EQ(bild.ZoomTastenZaehler, 0);
    EXPECT_EQ(z.AnsichtMitteX, mitteX);
    EXPECT_EQ(z.AnsichtMitteY, mitteY);
    EXPECT_EQ(f.findChild<QLabel*>("Label1Prozent")->text(), "DXF Zoom 150.00 %");
    // While the picture has the focus its keys are its own: F6 does not close the window, "+"
    // counts a zoom step, arrow up moves the view.
    bild.setFocus();
    QApplication::processEvents();
    // F6 has a meaning for the window as a whole; the picture must take the key first as long as
    // it has the focus.
    QTest::keyClick(&bild, Qt::Key_F6);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&bild, Qt::Key_Plus);
    EXPECT_EQ(bild.ZoomTastenZaehler, 1);
    // Discards the counted step, or a later idle call would carry it out and disturb the checks of
    // the view's centre.
    bild.ZoomTastenZaehler = 0;
    const Extended vorY = z.AnsichtMitteY;
    QTest::keyClick(&bild, Qt::Key_Up);
    // Drawing coordinates grow upwards, so moving the view up means a larger Y of its centre, the
    // opposite of pixel rows.
    EXPECT_GT(z.AnsichtMitteY, vorY);
    // A plain notch moves the view down by a tenth of the pane.
    QWheelEvent runter(p, pane.mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    const Extended vorRunter = z.AnsichtMitteY;
    QApplication::sendEvent(&pane, &runter);
    EXPECT_LT(z.AnsichtMitteY, vorRunter);
}

// Follows changes of the drawing into the picture, then the zero point and its two failure cases:
// no object marked, and a stretch outside the permitted range.
TEST_F(BohrFenster, MirrorAndZeroPointOnAnObjectShowInTheNextPicture)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 2}, {30, 20, 2}, {30, 5, 2}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    auto& seiten = *f.findChild<QTabWidget*>("PageControl1");
    seiten.setCurrentWidget(f.findChild<QWidget*>("TabSheet1"));
    QApplication::processEvents();
    auto& bild = f.BildFlaeche();
    ASSERT_TRUE(bild.DXFBildAktiv());
    TDxfGLWidget& pane = *bild.DrawingPane();
    QImage vorher = pane.grabFramebuffer();
    // The hole at (30, 5) has a radius of 2, so its right edge lies at x = 32. This check makes
    // sure that the comparison after mirroring starts from a drawn picture.
    ASSERT_TRUE(dwp::gezeichnetBei(vorher, dwp::pixelVon(pane, 32, 5)));

    f.findChild<QPushButton*>("BitBtnDXFSpiegelnX")->click();
    QApplication::processEvents();
    const QImage nachher = pane.grabFramebuffer();
    EXPECT_NE(vorher, nachher);
    // The hole at (30, 5) is drawn at (-30, 5) now.
    EXPECT_TRUE(dwp::gezeichnetBei(nachher, dwp::pixelVon(pane, -28, 5)));
    // Both edges are tested, -30 + 2 and -30 - 2, and their pixels are computed after the
    // mirroring, because the view may have been fitted anew.
    EXPECT_TRUE(dwp::gezeichnetBei(nachher, dwp::pixelVon(pane, -32, 5)));

    // "Y setzen" without a marked object only tells so.
    DialogAntwort keinObjekt([](QWidget* box) {
        EXPECT_TRUE(static_cast<QMessageBox*>(box)->text().contains("Bitte zuerst ein Objekt selektieren!"));
        DrueckeKnopf(box, "OK");
    });
    auto* spezial = f.findChild<QPushButton*>("SpeedButton14");
    spezial->click();
    EXPECT_EQ(keinObjekt.gesehen, 1);
    // A click inside the hole at (-30, 5) marks it; "Y setzen" then moves only the Y offset.
    f.Dokument().Einstellungen.SetReal("ZEditOffsetX", 7);
    f.Dokument().Einstellungen.SetReal("ZEditOffsetY", 8);
    // Half a millimetre beside the centre in both directions, about 0.7 from it and so well inside
    // the radius of 2. The offset must become the centre's 5 and not the clicked 5.5.
    dwp::klick(pane, dwp::pixelVon(pane, -29.5L, 5.5L));
    ASSERT_GE(f.Dokument().DXFMarkeIndex, 0);
    EXPECT_EQ(f.Dokument().Zeichnung->Markierungen.size(), 1u);
    spezial->click();
    EXPECT_EQ(f.Dokument().Einstellungen.GetReal("ZEditOffsetX"), 7);
    EXPECT_NEAR(static_cast<double>(f.Dokument().Einstellungen.GetReal("ZEditOffsetY")), 5, 1e-9);
    EXPECT_EQ(f.findChild<QLineEdit*>("ZEditOffsetY")->text().toDouble(), 5);
    // The new zero point has to arrive in three places: the settings record, the input field and
    // the drawing itself.
    EXPECT_NEAR(static_cast<double>(f.Dokument().Zeichnung->Nullpunkt.Y), 5, 1e-9);

    // A stretch below -99.9 % is refused with its message; the drawing stays.
    f.findChild<QLineEdit*>("ZEditDXFDehnen")->setText("-99.91");
    DialogAntwort zuKlein([](QWidget* box) {
        EXPECT_TRUE(static_cast<QMessageBox*>(box)->text().contains("nicht m\u00F6glich"));
        DrueckeKnopf(box, "OK");
    });
    f.findChild<QPushButton*>("BitBtnDXFDehnen")->click();
    EXPECT_EQ(zuKlein.gesehen, 1);
    // The third circle still has the X it got from mirroring, so the refused stretch changed no
    // coordinate.
    EXPECT_EQ(f.Dokument().Zeichnung->Elemente[2]->P1.X, -30);
}

// Saves a picture of the window with a marked hole in both languages and checks the words that the
// status line uses for it.
TEST_F(BohrFenster, ProgramPictureScreenshotsInGermanAndEnglish)
{
    const auto teil = daten.path() / "BOHRPLATTE.DXF";
    std::filesystem::copy_file(veltocam::testing::fixturePath("drill/BOHRPLATTE.DXF"), teil);
    for (const int sprache : {1, 2}) {
        veltocam::components::SetzeSprache(sprache);
        TVELTO f;
        Oeffne(f);
        LadeUndErzeuge(f, teil);
        auto& pane = *f.BildFlaeche().ProgramPane();
        const auto& e = *f.Dokument().ProgrammBild->Elemente[3];
        // Marks a hole, because the position label shows its marking text only after a click on
        // one.
        dwp::klick(pane, dwp::pixelVon(pane, e.P1.X, e.P1.Y));
        // The first nine characters are "CNC Zoom " with the blank. The percentage behind them
        // depends on the fitted view and is left out.
        EXPECT_EQ(f.findChild<QLabel*>("Label1Prozent")->text().left(9), sprache == 1 ? "CNC Zoom " : "CNC zoom ");
        EXPECT_TRUE(f.findChild<QLabel*>("LabelPos")->text().contains(sprache == 1 ? "Markierung" : "mark X="));
        const QString name = QStringLiteral(VELTOCAM_BILD_ORDNER "/drill_program_picture_%1.png").arg(sprache == 1 ? "de" : "en");
        EXPECT_TRUE(f.grab().save(name, "PNG")) << name.toStdString();
        f.Dokument().ProgrammGeaendert = false;
    }
    veltocam::components::SetzeSprache(1);
}

// Edits labels through the fields, checks how the fields and the selected list entry follow each
// other, and reads the finished block back from the generated program.
TEST_F(BohrFenster, LabelEditorFieldsMakeTheLabelsThatStartMills)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}, {30, 20, 0.5}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    auto& d = f.Dokument();
    ASSERT_TRUE(d.Beschriftungen.empty());
    auto* liste = f.findChild<QListWidget*>("ListBoxZAB");
    // Typing into the empty list's text field makes its first label, with the fields' values as
    // the load left them (without a stored line width it reads 4).
    f.findChild<QPlainTextEdit*>("EditZText")->setPlainText("Teil 1");
    ASSERT_EQ(d.Beschriftungen.size(), 1u);
    EXPECT_EQ(d.Beschriftungen[0].Text, "Teil 1");
    EXPECT_EQ(d.Beschriftungen[0].Parameter,
              "4.00 #BV:0 #ZA:0 #QA:1 #LD:4 #SA:Tamo-SingleLineSmall #PL:0.00 #PO:0.00 #ST:-0.30 #RZ:1.00 #V1:100 "
              "#V2:200 #RO:0 #BI:0 #XX:");
    EXPECT_EQ(liste->item(0)->text(), "Teil 1");
    // A changed field reaches the selected label.
    auto* links = f.findChild<QLineEdit*>("ZEditZLinks");
    links->setText("5.00");
    // QLineEdit::setText does not send textEdited, which Qt reserves for typing. The test sends
    // the signal itself so that the window treats the value as a user's input.
    emit links->textEdited(links->text());
    EXPECT_EQ(drill::LeseBeschriftungsParameter(d.Beschriftungen[0].Parameter).Links, 5);
    // "Neu": a second label 2 mm left and 2 mm up, selected, its position in the fields.
    f.findChild<QPushButton*>("SpeedButton4")->click();
    ASSERT_EQ(d.Beschriftungen.size(), 2u);
    EXPECT_EQ(liste->currentRow(), 1);
    const auto w = drill::LeseBeschriftungsParameter(d.Beschriftungen[1].Parameter);
    // The new label starts from the selected one: 5 mm minus 2 gives 3 from the left, and 0 plus 2
    // gives 2 upwards, so it does not cover the old one.
    EXPECT_EQ(w.Links, 3);
    EXPECT_EQ(w.Oben, 2);
    EXPECT_EQ(links->text(), "3.00");
    // Selecting the first puts it back into the fields; "Loeschen" removes the selected one.
    liste->setCurrentRow(0);
    EXPECT_EQ(links->text(), "5.00");
    f.findChild<QPushButton*>("SpeedButton5")->click();
    ASSERT_EQ(d.Beschriftungen.size(), 1u);
    // The label left over is the second one, known by its 3 mm; the deleted one had 5.
    EXPECT_EQ(drill::LeseBeschriftungsParameter(d.Beschriftungen[0].Parameter).Links, 3);

    memo(f, "Memo1Haupt")->setPlainText("NXX T1 M16\nNXX (Programmdurchlauf 1)");
    Erzeuge(f);
    std::vector<drill::TBohrBeschriftung> gelesen;
    // Parses the label block out of the finished program. Text and parameters must survive this
    // way, since a loaded program gets its labels back from there.
    ASSERT_TRUE(drill::LeseBeschriftungsBlock(d.ProgrammZeilen, d.Einstellungen, gelesen));
    ASSERT_EQ(gelesen.size(), 1u);
    // The remaining label was made with "Neu" and never typed into, so it must have taken over the
    // text of the label it was copied from.
    EXPECT_EQ(gelesen[0].Text, "Teil 1");
    d.ProgrammGeaendert = false;
}

// The shares are stored as percentages, one for each arrangement of pages and picture. The test
// goes the whole way twice: stored value to splitter, then moved splitter to stored value.
TEST_F(BohrFenster, PagesShareOfThePaneIsReadAndWrittenWithTheViewSettings)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    auto& o = shell::Einstellungen();
    const bool vorher = o.AnsichtFensterAufteilungSichern1;
    // The division is saved on closing only if this switch is on. The old value is put back at the
    // end, because the options outlive the test.
    o.AnsichtFensterAufteilungSichern1 = true;
    auto& ini = shell::UserIni();
    ini.WriteFloat("Einstellungen-KonvF", "PageControl1HeightSave", 70);
    ini.WriteFloat("Einstellungen-KonvF", "PageControl1WidthSave", 60);
    ini.WriteFloat("Einstellungen-KonvF", "PanelPVT1HorHeightSave", 30);
    // One arrangement with its expected splitter direction, stored share in percent and ini key.
    // Note that the horizontal arrangement means a vertical splitter.
    struct Fall {
        bool Horizontal;
        Qt::Orientation Richtung;
        double Anteil;
        const char* Schluessel;
    };
    // Horizontal: the pages above the picture with their height share; else left of it.
    for (const Fall& c : {Fall{true, Qt::Vertical, 70, "PageControl1HeightSave"},
                          Fall{false, Qt::Horizontal, 60, "PageControl1WidthSave"}}) {
        ini.WriteBool("Einstellungen-KonvF", "ToolButtonHorz", c.Horizontal);
        TVELTO f;
        Oeffne(f);
        f.LadeDatei(datei(teil));
        QApplication::processEvents();
        auto* splitter = f.findChild<QSplitter*>("SplitterMemo");
        EXPECT_EQ(splitter->orientation(), c.Richtung);
        EXPECT_EQ(f.findChild<QToolButton*>("ToolButtonHorz")->isChecked(), c.Horizontal);
        // The folder tree's share of the explorer pane.
        const QList<int> baum = f.findChild<QSplitter*>("SplitterLO")->sizes();
        // Allows 3 percent, since the splitter rounds to whole pixels and keeps the least sizes of
        // its panes.
        EXPECT_NEAR(100.0 * baum.value(0) / (baum.value(0) + baum.value(1)), 30, 3);
        const QList<int> g = splitter->sizes();
        ASSERT_GT(g.value(0) + g.value(1), 0);
        // Side by side the pages' least width may take more than the stored share.
        if (c.Horizontal) {
            EXPECT_NEAR(100.0 * g.value(0) / (g.value(0) + g.value(1)), c.Anteil, 3) << c.Schluessel;
        }
        splitter->setSizes({500, 300});
        // setSizes is only a wish: QSplitter spreads the available space in the ratio 500 to 300
        // and respects least sizes. The sizes are therefore read back and the share is computed
        // from them.
        const QList<int> neu = splitter->sizes();
        const double anteil = 100.0 * neu.value(0) / (neu.value(0) + neu.value(1));
        EXPECT_TRUE(f.close());
        EXPECT_NEAR(static_cast<double>(ini.ReadFloat("Einstellungen-KonvF", c.Schluessel, 0)), anteil, 0.01);
        // The default passed here is the opposite of the expected value, so a key that was not
        // written fails the check.
        EXPECT_EQ(ini.ReadBool("Einstellungen-KonvF", "ToolButtonHorz", !c.Horizontal), c.Horizontal);
        // Closing has overwritten the share with the moved splitter's value; the starting value is
        // put back for the windows that follow.
        ini.WriteFloat("Einstellungen-KonvF", c.Schluessel, c.Anteil);
    }
    // The arrangement buttons switch it in the open window; without a stored one the pages stand
    // above the picture.
    ini.DeleteKey("Einstellungen-KonvF", "ToolButtonHorz");
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    EXPECT_EQ(f.findChild<QSplitter*>("SplitterMemo")->orientation(), Qt::Vertical);
    f.findChild<QToolButton*>("ToolButtonVert")->click();
    EXPECT_EQ(f.findChild<QSplitter*>("SplitterMemo")->orientation(), Qt::Horizontal);
    f.findChild<QToolButton*>("ToolButtonHorz")->click();
    EXPECT_EQ(f.findChild<QSplitter*>("SplitterMemo")->orientation(), Qt::Vertical);
    // The two buttons exclude each other: choosing one arrangement must release the button of the
    // other.
    EXPECT_FALSE(f.findChild<QToolButton*>("ToolButtonVert")->isChecked());
    o.AnsichtFensterAufteilungSichern1 = vorher;
}

// Visits two folders and goes back once. Each button must know whether there is a folder in its
// direction and name it in its tooltip.
TEST_F(BohrFenster, HistoryButtonsFollowTheFoldersVisited)
{
    std::filesystem::create_directories(daten.path() / "EINS");
    std::filesystem::create_directories(daten.path() / "ZWEI");
    TVELTO f;
    Oeffne(f);
    auto* explorer = f.findChild<drill::window::TBohrExplorer*>("GroupBoxBO");
    explorer->GeheZuOrdner(datei(daten.path() / "EINS"));
    explorer->GeheZuOrdner(datei(daten.path() / "ZWEI"));
    // Button states are brought up to date by this update step and not by the navigation itself,
    // so it is called before each round of checks.
    f.ActionListAUpdate();
    auto* zurueck = f.findChild<QToolButton*>("VerlaufZurueckVT1");
    auto* vor = f.findChild<QToolButton*>("VerlaufVorVT1");
    EXPECT_TRUE(zurueck->isEnabled());
    EXPECT_EQ(zurueck->toolTip(), QStringLiteral("Zur\u00FCck zu EINS"));
    EXPECT_FALSE(vor->isEnabled());
    // With nothing ahead the tooltip ends after "zu" without a folder name, and the button is
    // disabled.
    EXPECT_EQ(vor->toolTip(), QStringLiteral("Vorw\u00E4rts zu"));
    zurueck->click();
    f.ActionListAUpdate();
    EXPECT_TRUE(vor->isEnabled());
    EXPECT_EQ(vor->toolTip(), QStringLiteral("Vorw\u00E4rts zu ZWEI"));
}

// Guards against a variant changed by accident while scrolling over its box, and checks the three
// wheel speeds of a memo: three lines, one page, or right to the end.
TEST_F(BohrFenster, WheelLeavesUnfocusedComboBoxesAndScrollsMemosByPages)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    std::filesystem::create_directories(ordner.programFolder() / "VORLAGEN");
    std::ofstream(ordner.programFolder() / "VORLAGEN" / "A.CFG") << "[Einstellungen-KonvF]\r\n";
    std::ofstream(ordner.programFolder() / "VORLAGEN" / "B.CFG") << "[Einstellungen-KonvF]\r\n";
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    const auto rad = [](QWidget* w, int delta, Qt::KeyboardModifiers m) {
        const QPointF p(5, 5);
        // Negative values turn the wheel towards the user, which scrolls down. The position is
        // given in the widget's own coordinates and needs its global counterpart for the event.
        QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, m, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    auto* variante = f.findChild<QComboBox*>("ComboBoxVariante");
    // With at least two entries and the first one chosen, a wheel step down could move the box to
    // the next. Otherwise an unchanged index would prove nothing.
    ASSERT_GE(variante->count(), 2);
    variante->setCurrentIndex(0);
    // Puts the focus elsewhere on purpose, because the wheel is to be ignored only by a box that
    // does not have it.
    f.findChild<QPlainTextEdit*>("Memo1DXF")->setFocus();
    rad(variante, -120, Qt::NoModifier);
    EXPECT_EQ(variante->currentIndex(), 0);

    QStringList viele;
    // Far more lines than fit on a page, so that one page, three lines and the end are different
    // positions of the scroll bar.
    for (int i = 0; i < 400; ++i)
        viele << QStringLiteral("Zeile %1").arg(i);
    QPlainTextEdit* m = memo(f, "Memo1DXF");
    m->setPlainText(viele.join(QLatin1Char('\n')));
    QApplication::processEvents();
    auto* balken = m->verticalScrollBar();
    const QFont schrift = m->font();
    rad(m->viewport(), -120, Qt::ControlModifier);
    // The bar starts at 0, so after one page down its value equals the page step.
    EXPECT_EQ(balken->value(), balken->pageStep());
    EXPECT_EQ(m->font(), schrift); // no font zoom
    rad(m->viewport(), -120, Qt::AltModifier);
    EXPECT_EQ(balken->value(), balken->maximum());
    rad(m->viewport(), 120, Qt::NoModifier);
    // One plain notch up from the end goes back three single steps, which also shows that Alt had
    // really reached the end.
    EXPECT_EQ(balken->value(), balken->maximum() - 3 * balken->singleStep());
    // The test wrote into the information memo, so both change marks are cleared and no question
    // about unsaved data can follow.
    f.Dokument().DXFGeaendert = false;
    m->document()->setModified(false);
}

// Drawing hole by hole takes time, and changes to the pages during it must be ruled out. The test
// looks at the window at the start and at the end of the display.
TEST_F(BohrFenster, TimedDisplayLocksTheWindowUntilThePictureIsDrawn)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 1}, {30, 20, 1}, {30, 5, 1}}));
    TVELTO f;
    Oeffne(f);
    LadeUndErzeuge(f, teil);
    auto& bild = f.BildFlaeche();
    ASSERT_TRUE(bild.NCPBildAktiv());
    bild.Verzoegerungszeit->setValue(1);
    auto* seiten = f.findChild<QTabWidget*>("PageControl1");
    auto* start = f.findChild<QPushButton*>("BitBtn10");
    auto* stopp = f.findChild<QPushButton*>("BitBtn11");
    // Keeps the window's own hook, so that the replacement below can call it first and then record
    // the state it produced. Without that call nothing would be locked.
    const auto fensterHook = bild.ZeitLaeuft;
    std::vector<std::array<bool, 4>> gesehen; // running, pages enabled, start shown, stop shown
    bild.ZeitLaeuft = [&](bool laeuft) {
        fensterHook(laeuft);
        gesehen.push_back({laeuft, seiten->isEnabled(), start->isVisible(), stopp->isVisible()});
    };
    start->click();
    // Checked directly after the click: the whole display has run inside it, with one call at the
    // start and one at the end.
    ASSERT_EQ(gesehen.size(), 2u);
    // While it runs the pages are disabled, the start button is hidden and the stop button takes
    // its place.
    EXPECT_EQ(gesehen[0], (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(gesehen[1][0], false);
    EXPECT_TRUE(seiten->isEnabled());
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(stopp->isVisible());
    // The delay must be back at 0, or each later redraw of the program picture would be slowed
    // down as well.
    EXPECT_EQ(f.Dokument().ProgrammBild->AnimationVerzoegerung, 0);
    // The whole picture stands in the pane afterwards.
    auto& pane = *bild.ProgramPane();
    const QImage frame = pane.grabFramebuffer();
    for (const auto& e : f.Dokument().ProgrammBild->Elemente)
        EXPECT_TRUE(dwp::gezeichnetBei(frame, dwp::pixelVon(pane, e->P1.X + e->P2.X, e->P1.Y)));
    f.Dokument().ProgrammGeaendert = false;
}

// One pair of save buttons serves all pages, so tooltips and states have to change with the page
// in front and, on the conversion page, with the inner page too.
TEST_F(BohrFenster, SaveButtonsNameWhatThePageSaves)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    TVELTO f;
    Oeffne(f);
    LadeUndErzeuge(f, teil);
    auto* seiten1 = f.findChild<QTabWidget*>("PageControl1");
    auto* seiten2 = f.findChild<QTabWidget*>("PageControl2");
    auto* sichern = f.findChild<QPushButton*>("VorschauSichern");
    auto* als = f.findChild<QPushButton*>("VorschauSichernAls");
    // One page with the tooltips expected for it. Innen is the index of the inner page, and -1
    // stands for a page where no inner page is chosen.
    struct Fall {
        const char* Seite;
        int Innen;
        const char* Sichern;
        const char* Als;
        bool AlsAn;
    };
    const Fall faelle[] = {
        {"TabSheet1", -1, "DXF-Info Sichern", "DXF-Info Sichern als", true},
        {"TabSheet2", -1, "CNC Sichern", "CNC Sichern als", true},
        {"TabSheet3", 0, "Kopf Sichern", "Kopf Sichern als", true},
        {"TabSheet3", 1, "Hauptteil Sichern", "Hauptteil Sichern als", true},
        {"TabSheet3", 2, "Fuss Sichern", "Fuss Sichern als", true},
        {"TabSheet3", 3, "", "", false},
        {"TabSheet5", -1, "", "", false},
    };
    for (const Fall& c : faelle) {
        seiten1->setCurrentWidget(f.findChild<QWidget*>(c.Seite));
        if (c.Innen >= 0)
            seiten2->setCurrentIndex(c.Innen);
        QApplication::processEvents();
        // Pages with nothing to save have empty tooltips and a disabled "Sichern als", as the last
        // two rows of the table show.
        EXPECT_EQ(sichern->toolTip(), QString::fromLatin1(c.Sichern)) << c.Seite << c.Innen;
        EXPECT_EQ(als->toolTip(), QString::fromLatin1(c.Als)) << c.Seite << c.Innen;
        EXPECT_EQ(als->isEnabled(), c.AlsAn) << c.Seite << c.Innen;
    }
    // "Sichern" follows the page's memo: the generated program is unsaved, the header is not.
    seiten1->setCurrentWidget(f.findChild<QWidget*>("TabSheet2"));
    EXPECT_TRUE(sichern->isEnabled());
    seiten1->setCurrentWidget(f.findChild<QWidget*>("TabSheet3"));
    seiten2->setCurrentIndex(0);
    // The header memo has not been touched since the load, so there is nothing to save, although
    // the program on the other page is still unsaved.
    EXPECT_FALSE(sichern->isEnabled());
    f.Dokument().ProgrammGeaendert = false;
    memo(f, "Memo1NCP")->document()->setModified(false);
}

// Follows a label from its input fields to the drawn strokes, then drags it with the mouse and
// expects the new position back in the label and in its field.
TEST_F(BohrFenster, LabelsStandInTheDrawingAtTheZeroPoint)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{0, 0, 1}, {60, 40, 1}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    f.findChild<QTabWidget*>("PageControl1")->setCurrentWidget(f.findChild<QWidget*>("TabSheet5"));
    QApplication::processEvents();
    auto& bild = f.BildFlaeche();
    ASSERT_TRUE(bild.DXFBildAktiv());
    auto* hoehe = f.findChild<QLineEdit*>("ZEditZSH");
    // The height and the left distance are entered before the text, since typing the text creates
    // the label with the values the fields hold at that moment.
    hoehe->setText("10.00");
    emit hoehe->textEdited(hoehe->text());
    auto* links = f.findChild<QLineEdit*>("ZEditZLinks");
    links->setText("20.00");
    emit links->textEdited(links->text());
    f.findChild<QPlainTextEdit*>("EditZText")->setPlainText("HI");
    ASSERT_EQ(f.Dokument().BeschriftungsVorschau.size(), 1u);
    const auto* b = f.Dokument().BeschriftungsVorschau[0].Objekt;
    ASSERT_FALSE(b->Striche.empty());
    // The drawing refers to the document's own list of previews instead of a copy, so it shows
    // changes to the labels when it is next drawn.
    EXPECT_EQ(f.Dokument().Zeichnung->Beschriftungen, &f.Dokument().BeschriftungsVorschau);
    // Werte holds left edge, top edge, width and height in this order. Half the width to the right
    // and half the height down is the middle of the label, which must give label 0.
    EXPECT_EQ(f.Dokument().BeschriftungAmPunkt(b->Werte[0] + b->Werte[2] / 2, b->Werte[1] - b->Werte[3] / 2), 0);
    // One unit to the left of the label hits nothing, and -1 says so.
    EXPECT_EQ(f.Dokument().BeschriftungAmPunkt(b->Werte[0] - 1, b->Werte[1]), -1);
    bild.DrawDXFImage(true);
    auto& pane = *bild.DrawingPane();
    const QImage frame = pane.grabFramebuffer();
    // Takes the middle of a stroke from the middle of the list, a point where ink must be, while
    // the middle of the label could fall between two letters.
    const auto& strich = *b->Striche[b->Striche.size() / 2];
    EXPECT_TRUE(dwp::gezeichnetBei(frame, dwp::pixelVon(pane, (strich.P1.X + strich.P2.X) / 2, (strich.P1.Y + strich.P2.Y) / 2)));

    // Dragging the label with the left button moves it by the way of the mouse.
    const Extended mx = b->Werte[0] + b->Werte[2] / 2, my = b->Werte[1] - b->Werte[3] / 2;
    const QPoint von = dwp::pixelVon(pane, mx, my);
    const QPoint nach = dwp::pixelVon(pane, mx + 5, my);
    // The third argument is the button that changed and the fourth the buttons held after the
    // event. A move therefore has no changed button, and a release no longer counts its own.
    const auto maus = [&pane](QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten) {
        QMouseEvent e(art, QPointF(p), pane.mapToGlobal(QPointF(p)), knopf, gehalten, Qt::NoModifier);
        QApplication::sendEvent(&pane, &e);
    };
    // Starts far away from the label, so the change of cursor and index on the way to it can be
    // seen.
    maus(QEvent::MouseMove, nach + QPoint(0, 400), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bild.LabelUnterMaus(), -1);
    EXPECT_EQ(pane.cursor().shape(), Qt::CrossCursor);
    maus(QEvent::MouseMove, von, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(bild.LabelUnterMaus(), 0);
    EXPECT_EQ(pane.cursor().shape(), Qt::SizeAllCursor);
    maus(QEvent::MouseButtonPress, von, Qt::LeftButton, Qt::LeftButton);
    maus(QEvent::MouseMove, nach, Qt::NoButton, Qt::LeftButton);
    // Press, move and release belong together; the distance counts from the place of the press,
    // not from the label's corner.
    maus(QEvent::MouseButtonRelease, nach, Qt::LeftButton, Qt::NoButton);
    const auto w = drill::LeseBeschriftungsParameter(f.Dokument().Beschriftungen[0].Parameter);
    // Started at 20 and dragged by 5, so 25 is expected. The tolerance covers the rounding of both
    // mouse positions to whole pixels.
    EXPECT_NEAR(static_cast<double>(w.Links), 25, 0.3);
    EXPECT_NEAR(static_cast<double>(w.Oben), 0, 0.3);
    EXPECT_NEAR(links->text().toDouble(), 25, 0.3);
}

// One button switches both pictures, the setting and the visible pane. Two clicks are made so that
// the test sees both colours and ends in the state it found.
TEST_F(BohrFenster, BackgroundSwitchTurnsBothPicturesBlackOrWhite)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}, {30, 20, 0.5}}));
    TVELTO f;
    Oeffne(f);
    LadeUndErzeuge(f, teil);
    auto& d = f.Dokument();
    const bool vorher = d.Einstellungen.GetBool("ImageBlackOnWhite");
    auto* knopf = f.findChild<QPushButton*>("BitBtn16");
    auto* flaeche = f.findChild<QWidget*>("PaintPanel1");
    // The first click must lead to the opposite of the current setting and the second back to it,
    // whatever it was at the start.
    for (const bool weiss : {!vorher, vorher}) {
        knopf->click();
        QApplication::processEvents();
        EXPECT_EQ(d.Einstellungen.GetBool("ImageBlackOnWhite"), weiss);
        EXPECT_EQ(d.ProgrammBild->WeisserHintergrund != 0, weiss);
        EXPECT_EQ(d.Zeichnung->WeisserHintergrund != 0, weiss);
        // What the user sees in a corner of the pane is the background colour.
        const QImage bild = flaeche->grab().toImage();
        // Position (3, 3) lies in the corner, away from the fitted drawing, so it shows the bare
        // background.
        EXPECT_EQ(QColor(bild.pixel(3, 3)), weiss ? QColor(Qt::white) : QColor(Qt::black));
    }
    d.ProgrammGeaendert = false;
}

// Covers the mouse actions that change the view: Ctrl and a click switches between two zooms,
// Shift with the right button draws a zoom window, and the right button alone moves the picture.
TEST_F(BohrFenster, MouseZoomWindowPanAndCtrlClick)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{0, 0, 1}, {80, 40, 1}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    auto& bild = f.BildFlaeche();
    ASSERT_TRUE(bild.DXFBildAktiv());
    auto& pane = *bild.DrawingPane();
    auto& z = *f.Dokument().Zeichnung;
    // Draws at once, so that zoom and centre are settled before they are read and used to compute
    // pixels.
    bild.DrawDXFImage(true);
    QApplication::processEvents();
    const auto maus = [&pane](QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten,
                              Qt::KeyboardModifiers m = Qt::NoModifier) {
        QMouseEvent e(art, QPointF(p), pane.mapToGlobal(QPointF(p)), knopf, gehalten, m);
        QApplication::sendEvent(&pane, &e);
    };
    // Ctrl and a left click: "100 %" after "Opti", then "Opti" again.
    const Extended opti = z.GetZoom();
    const QPoint mitte(pane.width() / 2, pane.height() / 2);
    maus(QEvent::MouseButtonPress, mitte, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    maus(QEvent::MouseButtonRelease, mitte, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(z.GetZoom(), 100);
    EXPECT_EQ(bild.LetzterZoomDXF, drill::BohrZoom100);
    maus(QEvent::MouseButtonPress, mitte, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    maus(QEvent::MouseButtonRelease, mitte, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    // Exactly the old value must return, which means that the fit is computed again for the same
    // pane and drawing.
    EXPECT_EQ(z.GetZoom(), opti);
    bild.DrawDXFImage(true);
    QApplication::processEvents();

    // A zoom window of under 20 pixels (and under 2 mm) is not taken.
    const QPoint a = dwp::pixelVon(pane, 10, 10);
    maus(QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    // Only 3 pixels wide, as from a shaky click. Without a lower limit such a window would enlarge
    // the picture enormously.
    maus(QEvent::MouseMove, a + QPoint(3, 3), Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    maus(QEvent::MouseButtonRelease, a + QPoint(3, 3), Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(z.GetZoom(), opti);
    // A window from (10, 10) to (30, 20): its width fills the pane, its middle is the centre.
    const QPoint b = dwp::pixelVon(pane, 30, 20);
    maus(QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    maus(QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton, Qt::ShiftModifier);
    maus(QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    // The middle of 10 and 30 is 20, and that of 10 and 20 is 15. The tolerance allows for corners
    // rounded to whole pixels.
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), 20, 0.5);
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), 15, 0.5);
    // The full width of the pane now shows 30 - 10 = 20 mm. The width decides here, not the height
    // of the window drawn.
    EXPECT_NEAR(static_cast<double>(z.PixelZuMm(pane.width())), 20, 0.5);
    EXPECT_EQ(bild.LetzterZoomDXF, drill::BohrZoomRein);
    bild.DrawDXFImage(true);
    QApplication::processEvents();

    // Panning with the right button: the point under the mouse follows it.
    const QPoint c = dwp::pixelVon(pane, 20, 15);
    maus(QEvent::MouseButtonPress, c, Qt::RightButton, Qt::RightButton);
    maus(QEvent::MouseMove, c + QPoint(40, 0), Qt::NoButton, Qt::RightButton);
    maus(QEvent::MouseButtonRelease, c + QPoint(40, 0), Qt::RightButton, Qt::NoButton);
    // The picture follows the mouse to the right, so the centre of the view moves left by the same
    // way. In a pane 800 pixels wide that shows 20 mm, 40 pixels are 1 mm and the centre goes from
    // 20 to 19.
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), static_cast<double>(20 - z.PixelZuMm(40)), 0.3);
}

// The state of the six clipboard and selection actions is read as a string of digits, so each
// situation is one comparison. The steps build on each other: what is copied early is pasted
// later.
TEST_F(BohrFenster, ClipboardActionsFollowTheFocusedExplorerControlItsSelectionAndTheClipboard)
{
    daten.write("EINS/A.TXT", "a");
    daten.write("EINS/B.TXT", "b");
    std::filesystem::create_directories(daten.path() / "ZWEI");
    TVELTO f;
    Oeffne(f);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
    auto* explorer = f.findChild<drill::window::TBohrExplorer*>("GroupBoxBO");
    ASSERT_NE(explorer, nullptr);
    explorer->GeheZuOrdner(datei(daten.path() / "EINS"));
    QApplication::processEvents();
    auto* liste = explorer->Liste();
    auto* baum = explorer->Baum();
    // The clipboard belongs to the whole system and may hold files from elsewhere. Plain text
    // makes sure that paste starts out disabled.
    QGuiApplication::clipboard()->setText(QStringLiteral("kein Dateiname"));

    // Which actions are enabled, in the order cut, copy, paste, delete, select all, deselect all.
    const auto zustand = [&f] {
        f.ActionListAUpdate();
        std::string s;
        for (const char* name : {"ToolButton7", "ToolButton6", "Einfuegen2", "ToolButton12", "AllePosAnwaehlen",
                                 "AllePosAbwaehlen"}) {
            auto* b = f.findChild<QToolButton*>(name);
            // A question mark stands for a missing button, so a renamed one shows up in the
            // compared string at its place instead of crashing.
            s += b == nullptr ? '?' : b->isEnabled() ? '1' : '0';
        }
        return s;
    };
    const auto fokus = [](QWidget* w) {
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
    };
    // Focus outside the explorer: nothing.
    fokus(f.findChild<QPushButton*>("BitBtn9"));
    // The actions refer to the explorer, so with the focus on a button of the pages none of them
    // has a target.
    EXPECT_EQ(zustand(), "000000");
    // The file list without a selection: select all only (the clipboard holds no files).
    fokus(liste);
    liste->clearSelection();
    EXPECT_EQ(zustand(), "000010");
    // A file selected: cut, copy, delete and deselect all too.
    const auto zeileMit = [liste](const std::function<bool(const veltocam::components::filebrowser::TShellItem&)>& was) {
        // Returns the first row that meets the condition, or -1. The ASSERT and the condition of
        // the if below rely on this value.
        for (int i = 0; i < liste->Modell().ZeilenZahl(); ++i)
            if (was(liste->Modell().Zeile(i)))
                return i;
        return -1;
    };
    const auto waehle = [liste](int zeile) {
        // Clears the old selection and takes the whole row, so exactly one entry is selected
        // afterwards.
        liste->selectionModel()->select(liste->model()->index(zeile, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // A navigation row alone (when the list shows one) is nothing to cut, copy or delete.
    if (const int hoch = zeileMit([](const auto& z) { return z.Art > veltocam::components::filebrowser::ArtOrdnerDatei; });
        hoch >= 0) {
        waehle(hoch);
        // A selected navigation row can be deselected, so the last digit is 1, but the three file
        // actions stay off.
        EXPECT_EQ(zustand(), "000011");
    }
    const int zeileA = zeileMit([](const auto& z) { return z.Pfad.endsWith(QStringLiteral("A.TXT")); });
    ASSERT_GE(zeileA, 0);
    waehle(zeileA);
    // Everything but paste, the third digit: the clipboard still holds plain text.
    EXPECT_EQ(zustand(), "110111");
    // "Kopieren" puts the file on the clipboard: now paste is offered.
    f.findChild<QToolButton*>("ToolButton6")->click();
    EXPECT_EQ(zustand(), "111111");
    // The folder tree: cut, copy, paste and delete, no selection of list rows.
    fokus(baum);
    // The tree has a current folder to cut, copy, paste into and delete, but no rows to select, so
    // the last two digits are 0.
    EXPECT_EQ(zustand(), "111100");
    // "Einfuegen" on the list of another folder copies the file there.
    explorer->GeheZuOrdner(datei(daten.path() / "ZWEI"));
    QApplication::processEvents();
    fokus(liste);
    // Position 2 is paste. The other digits depend on the selection in the new folder and do not
    // matter here.
    ASSERT_EQ(zustand().substr(2, 1), "1");
    f.findChild<QToolButton*>("Einfuegen2")->click();
    // Waits for the file because the copy need not be finished when the click returns.
    QTRY_VERIFY(std::filesystem::exists(daten.path() / "ZWEI" / "A.TXT"));
    // The source must still be there, which tells copying from moving.
    EXPECT_TRUE(std::filesystem::exists(daten.path() / "EINS" / "A.TXT"));
    // F8 selects every row of the focused list, Ctrl+F8 none.
    QTRY_VERIFY(liste->Modell().ZeilenZahl() > 0);
    // The shortcut works only while its action is enabled, so the states are brought up to date
    // before the key. The same is needed before Ctrl+F8, as there is a selection to remove only
    // now.
    f.ActionListAUpdate();
    QTest::keyClick(liste, Qt::Key_F8);
    EXPECT_FALSE(liste->selectionModel()->selectedRows().isEmpty());
    f.ActionListAUpdate();
    QTest::keyClick(liste, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(liste->selectionModel()->selectedRows().isEmpty());
    // A clipboard without files takes paste away again.
    QGuiApplication::clipboard()->setText(QStringLiteral("kein Dateiname"));
    EXPECT_EQ(zustand().substr(2, 1), "0");
}

// The count shown for a label is compared with the program itself, by counting the moves in the
// generated label block. The tab's icon must come and go with the labels.
TEST_F(BohrFenster, LabelsPageCountsTheSelectedLabelsStrokesAndMarksItsTabWhileThereAreLabels)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}}));
    TVELTO f;
    Oeffne(f);
    f.LadeDatei(datei(teil));
    auto* seiten = f.findChild<QTabWidget*>("PageControl1");
    auto* tab = f.findChild<QWidget*>("TabSheet5");
    auto* objekte = f.findChild<QLabel*>("LabelObjekte");
    ASSERT_NE(seiten, nullptr);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(objekte, nullptr);
    // The starting point without labels: no icon and no count, so that the later checks show a
    // real change.
    EXPECT_TRUE(seiten->tabIcon(seiten->indexOf(tab)).isNull());
    EXPECT_TRUE(objekte->text().isEmpty());

    f.findChild<QPlainTextEdit*>("EditZText")->setPlainText("LI");
    auto& d = f.Dokument();
    ASSERT_EQ(d.Beschriftungen.size(), 1u);
    EXPECT_FALSE(seiten->tabIcon(seiten->indexOf(tab)).isNull());
    // The counts of the label as its milling lines give them: rapids and feed moves to a point.
    memo(f, "Memo1Haupt")->setPlainText("NXX T1 M16\nNXX (Programmdurchlauf 1)");
    Erzeuge(f);
    // The lines of the label block (between its begin and end comments), with or without step numbers.
    const auto anzahl = [&d](const std::string& anfang) {
        // Counts within the label block only, because the holes of the drawing have G0 and G1
        // moves too. A line counts if it begins with the text or has it after a blank, as in "N120
        // G1 X5"; moves in Z alone do not match.
        long n = 0;
        bool imBlock = false;
        for (const std::string& z : d.ProgrammZeilen) {
            if (z.find("Beschriftung Beginn") != std::string::npos)
                imBlock = true;
            else if (z.find("Beschriftung Ende") != std::string::npos)
                imBlock = false;
            else if (imBlock && (z.rfind(anfang, 0) == 0 || z.find(" " + anfang) != std::string::npos))
                ++n;
        }
        return n;
    };
    // Takes the two counts and the width out of the label. The anchors at both ends make sure that
    // nothing else stands in the text.
    const QRegularExpression form(QStringLiteral("^Objekte G0=(\\d+)  G1=(\\d+)  Breite=(\\d+\\.\\d\\d) mm$"));
    const QRegularExpressionMatch treffer = form.match(objekte->text());
    ASSERT_TRUE(treffer.hasMatch()) << objekte->text().toStdString();
    EXPECT_EQ(anzahl("G0 X"), treffer.captured(1).toLong());
    EXPECT_EQ(anzahl("G1 X"), treffer.captured(2).toLong());
    // Without this check the comparison above would also pass if both sides counted 0.
    EXPECT_GT(anzahl("G1 X"), 0);
    EXPECT_GT(treffer.captured(3).toDouble(), 0.5);
    d.ProgrammGeaendert = false;

    // Deleting the last label takes the mark and the count away.
    f.findChild<QPushButton*>("SpeedButton5")->click();
    EXPECT_TRUE(d.Beschriftungen.empty());
    EXPECT_TRUE(seiten->tabIcon(seiten->indexOf(tab)).isNull());
    EXPECT_TRUE(objekte->text().isEmpty());
}

// One menu item has two functions, chosen by the horizontal place of the click: the check-mark
// column flips the switch, and the text saves that part of the view right away.
TEST_F(BohrFenster, SettingsMenuFlipsASwitchInItsCheckColumnAndSavesItsPartOnItsText)
{
    std::filesystem::create_directories(daten.path() / "ORDNER");
    TVELTO f;
    Oeffne(f);
    auto* explorer = f.findChild<drill::window::TBohrExplorer*>("GroupBoxBO");
    explorer->GeheZuOrdner(datei(daten.path() / "ORDNER"));
    auto& o = shell::Einstellungen();
    // A copy of the whole options object, because the test flips several switches; assigning it
    // back at the end restores them together.
    const auto vorher = o;
    auto& ini = shell::UserIni();
    const auto gespeichert = [&ini] {
        return ini.ReadString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "?");
    };
    // The question mark cannot be a real folder, so the entry tells whether anything was saved
    // since it was written.
    ini.WriteString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "?");

    // The menu's items in their order; before it opens they take their switches' state.
    auto* menue = f.findChild<QMenu*>("PopupMenuE");
    ASSERT_NE(menue, nullptr);
    QStringList namen;
    for (QAction* a : menue->actions())
        if (!a->isSeparator())
            namen << a->objectName();
    // The names are compared in their order, so a moved, added or missing item is noticed.
    // Separators carry no name of use and are left out.
    EXPECT_EQ(namen, QStringList({"AnsichtHauptFensterPosUndGroeseSichern1", "AnsichtAllesSichern1",
                                  "AnsichtFensterPosUndGroeseSichern1", "AnsichtFensterAufteilungSichern1",
                                  "AnsichtPfadEinstellungenSichern1", "AnsichtKonverterEinstelungenSichern1",
                                  "AnsichtExplorerbeimladenausblenden1", "Ansichtzurcksetzen1", "MenuItem9"}));
    auto* pfad = menue->findChild<QAction*>("AnsichtPfadEinstellungenSichern1");
    o.AnsichtPfadEinstellungenSichern1 = false;
    // Sends the signal that QMenu gives before opening. The check marks are taken over from the
    // options at this moment, not when an option changes.
    emit menue->aboutToShow();
    EXPECT_FALSE(pfad->isChecked());

    using P = TVELTO::TAnsichtPunkt;
    // In the check-mark column: the switch flips, nothing is saved, the menu opens again.
    EXPECT_TRUE(f.AnsichtSichernClick(P::Pfad, 10));
    EXPECT_TRUE(o.AnsichtPfadEinstellungenSichern1);
    EXPECT_EQ(gespeichert(), "?");
    emit menue->aboutToShow();
    EXPECT_TRUE(pfad->isChecked());
    // On the text: the folder is saved at once, the switch stays.
    EXPECT_FALSE(f.AnsichtSichernClick(P::Pfad, 100));
    EXPECT_TRUE(o.AnsichtPfadEinstellungenSichern1);
    // The ini file keeps the path as text in code page 1252, so it is converted before comparing.
    // Cleaning both paths removes differences in the separators.
    EXPECT_EQ(QDir::cleanPath(platform::cp1252ZuQString(gespeichert())), QDir::cleanPath(datei(daten.path() / "ORDNER")));

    // "Ansicht alles sichern" asks first: "Abbrechen" saves nothing, "Sichern" everything.
    ini.WriteString("Einstellungen-KonvF", "PathExplorerVT1AktFolderPARSING", "?");
    // With the key gone, the default of -1 tells later whether the window's bounds were stored
    // too, not just the folder.
    ini.DeleteKey("Einstellungen-KonvF", "Width");
    // The cancelled round must come first, because the marker and the missing key are still in
    // place for it; the second round then overwrites both.
    for (const char* knopf : {"Abbrechen", "Sichern"}) {
        SCOPED_TRACE(knopf);
        QString frage;
        DialogAntwort antwort(shell_test::LiesUndDruecke(frage, QString::fromLatin1(knopf)));
        EXPECT_FALSE(f.AnsichtSichernClick(P::Alles, 100));
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(frage.contains(QStringLiteral("alle aktuellen Einstellungen sichern?"))) << frage.toStdString();
        const bool sicher = std::string(knopf) == "Sichern";
        // One expression serves both rounds: the marker must be gone exactly when "Sichern" was
        // pressed.
        EXPECT_EQ(gespeichert() != "?", sicher);
        EXPECT_EQ(ini.ReadInteger("Einstellungen-KonvF", "Width", -1) > 0, sicher);
    }
    // "Explorer beim laden ausblenden" is a switch wherever it is clicked.
    const bool ausblenden = o.AnsichtExplorerBeimLadenAusblenden1;
    // Clicked at 100, on the text, where the other items save. This one flips nevertheless, and
    // the menu is not opened again.
    EXPECT_FALSE(f.AnsichtSichernClick(P::ExplorerAusblenden, 100));
    EXPECT_NE(o.AnsichtExplorerBeimLadenAusblenden1, ausblenden);
    o = vorher;
}

// Opens and closes one drilling window after another and checks what each passes to the next
// through the ini file: first the standard view, then normal bounds with the window state, and
// last the effect of a reset.
TEST_F(BohrFenster, BoundsAndStateComeBackAndAMissingSectionOrTheResetStartsTheStandardView)
{
    shell::Fabriken().Bohren = [] { return new TVELTO; };
    auto& ini = shell::UserIni();
    // SetUp has written into this section, so it is erased again to show the very first start.
    ini.EraseSection("Einstellungen-KonvF");
    auto& o = shell::Einstellungen();
    const auto vorher = o;
    // Only position and size are to be saved on closing. With the switch for everything on, it
    // could not be told which of the two did it.
    o.AnsichtAllesSichern1 = false;
    o.AnsichtFensterPosUndGroeseSichern1 = true;
    shell::THauptF haupt;
    haupt.resize(1600, 1000);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // The usable child size with a drilling window open (the main window's rule counts them).
    const auto standard = [&haupt] {
        return shell::GrosserBildschirm ? QSize(haupt.GetMDIWidthMax(), haupt.GetMDIHeightMax())
                                        : QSize(shell::KindFensterBreite, shell::KindFensterHoehe);
    };
    const auto oeffnen = [&haupt] {
        auto* f = qobject_cast<TVELTO*>(shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9"));
        EXPECT_NE(f, nullptr);
        QApplication::processEvents();
        return f;
    };
    const auto schliessen = [](TVELTO* f) {
        // Closing the frame deletes the window later through the event loop. Waiting for the
        // pointer to turn null makes sure that its settings are written before they are read.
        QPointer<TVELTO> wache(f);
        f->parentWidget()->close();
        QTRY_VERIFY(wache.isNull());
    };

    // No section: the standard view at the top left, stored at once.
    TVELTO* f = oeffnen();
    ASSERT_NE(f, nullptr);
    auto* rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->geometry(), QRect(QPoint(0, 0), standard()));
    // The default is true, so false can only come from the file: the window has taken note that
    // the standard view was used.
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvF", "AufStandardZurueksetzen", true));
    EXPECT_EQ(ini.ReadInteger("Einstellungen-KonvF", "Width", -1), standard().width());

    // The normal bounds of a maximized or minimized frame are what the next window gets, in that state.
    const QRect normal(30, 40, 900, 600);
    for (const Qt::WindowState zustand : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        SCOPED_TRACE(zustand);
        // The normal bounds are set before the state. Stored must be these bounds and not the size
        // of the maximized frame or of the minimized bar, or the window could not return to them.
        rahmen->setGeometry(normal);
        rahmen->setWindowState(zustand);
        QApplication::processEvents();
        schliessen(f);
        EXPECT_EQ(QRect(ini.ReadInteger("Einstellungen-KonvF", "Left", -1), ini.ReadInteger("Einstellungen-KonvF", "Top", -1),
                        ini.ReadInteger("Einstellungen-KonvF", "Width", -1),
                        ini.ReadInteger("Einstellungen-KonvF", "Height", -1)),
                  normal);
        EXPECT_EQ(ini.ReadString("Einstellungen-KonvF", "WindowState", ""),
                  zustand == Qt::WindowMaximized ? "wsMaximized" : "wsMinimized");
        // The reopened window stays open for the next round, so both states are tested in one
        // chain of windows.
        f = oeffnen();
        ASSERT_NE(f, nullptr);
        rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        shell_test::PruefeNormaleLage(f, zustand, normal);
    }

    // "Ansicht/Einstellungen zurücksetzen": this window keeps its view, the next one starts anew.
    QString meldung;
    // The second box is answered by an object that is made while the first is being answered. It
    // is kept outside the callback, since it must live until that box has come.
    std::unique_ptr<DialogAntwort> info;
    DialogAntwort frage([&](QWidget* d) {
        // The information that follows the question.
        info = std::make_unique<DialogAntwort>(shell_test::LiesUndDruecke(meldung, QStringLiteral("OK")));
        DrueckeKnopf(d, QStringLiteral("Zur\u00FCcks."));
    });
    EXPECT_TRUE(veltocam::testing::WaehleMenuePunkt(f, "PopupMenuE", "Ansichtzurcksetzen1"));
    EXPECT_EQ(frage.gesehen, 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->gesehen, 1);
    EXPECT_TRUE(meldung.contains(QStringLiteral("neu \u00F6ffnen"))) << meldung.toStdString();
    EXPECT_TRUE(ini.ReadBool("Einstellungen-KonvF", "AufStandardZurueksetzen", false));
    // The open window keeps its place; the reset is only noted in the ini file for the next one.
    EXPECT_EQ(rahmen->geometry(), normal);
    // Saving of bounds is switched off before closing, so the standard view of the next window
    // must come from the noted reset alone.
    o.AnsichtFensterPosUndGroeseSichern1 = false;
    schliessen(f);
    f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parentWidget()->geometry(), QRect(QPoint(0, 0), standard()));
    // The note is used up by the new window, or each further window would start in the standard
    // view again.
    EXPECT_FALSE(ini.ReadBool("Einstellungen-KonvF", "AufStandardZurueksetzen", true));
    schliessen(f);
    o = vorher;
    haupt.close();
    QApplication::processEvents();
}

// Saves pictures of the labels page and of the open settings menu in both languages, and checks
// one text of each to be sure that the language has arrived.
TEST_F(BohrFenster, LabelsPageAndSettingsMenuScreenshotsInGermanAndEnglish)
{
    const auto teil = daten.write("TEIL.DXF", drill_window_test::zeichnung({{10, 20, 0.5}, {30, 20, 0.5}}));
    for (const int sprache : {1, 2}) {
        veltocam::components::SetzeSprache(sprache);
        TVELTO f;
        Oeffne(f);
        f.LadeDatei(datei(teil));
        auto* seiten = f.findChild<QTabWidget*>("PageControl1");
        seiten->setCurrentWidget(f.findChild<QWidget*>("TabSheet5"));
        f.findChild<QPlainTextEdit*>("EditZText")->setPlainText("LI 42");
        QApplication::processEvents();
        auto* objekte = f.findChild<QLabel*>("LabelObjekte");
        EXPECT_TRUE(objekte->text().startsWith(sprache == 1 ? "Objekte G0=" : "Objects G0="));
        // The count stands under the label fields: scrolled into view for the picture.
        for (QWidget* w = objekte->parentWidget(); w; w = w->parentWidget())
            if (auto* flaeche = qobject_cast<QScrollArea*>(w)) {
                // Goes up the chain of parents to the nearest scroll area and lets that one bring
                // the label into view; an outer area would not be asked.
                flaeche->ensureWidgetVisible(objekte);
                break;
            }
        QApplication::processEvents();
        const QString seite = QStringLiteral(VELTOCAM_BILD_ORDNER "/drill_labels_page_%1.png").arg(sprache == 1 ? "de" : "en");
        EXPECT_TRUE(f.grab().save(seite, "PNG")) << seite.toStdString();

        // The settings menu as it drops down, with the switches' check marks.
        auto* menue = f.findChild<QMenu*>("PopupMenuE");
        // popup() returns at once, while exec() would hold the test until the menu is closed. The
        // offset of 24 places it below the top of the button, as a dropped menu.
        menue->popup(f.findChild<QToolButton*>("Einstellungen")->mapToGlobal(QPoint(0, 24)));
        QTRY_VERIFY(menue->isVisible());
        EXPECT_EQ(menue->findChild<QAction*>("AnsichtAllesSichern1")->text(),
                  sprache == 1 ? "Ansicht alles sichern" : "Save the whole view");
        const QString bild = QStringLiteral(VELTOCAM_BILD_ORDNER "/drill_settings_menu_%1.png").arg(sprache == 1 ? "de" : "en");
        // The menu is a window of its own and would be missing from a picture of the drilling
        // window, so it is grabbed separately.
        EXPECT_TRUE(menue->grab().save(bild, "PNG")) << bild.toStdString();
        // Hidden before the drilling window is destroyed at the end of the round, so no open popup
        // keeps the input to itself.
        menue->hide();
        f.Dokument().ProgrammGeaendert = false;
    }
    veltocam::components::SetzeSprache(1);
}
