#include <QCheckBox>
#include <fstream>
#include <QCalendarWidget>
#include <QCursor>
#include <QPointer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QHelpEvent>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <thread>
#include "window_show.h"
#include "press_control.h"
#include "window_activation.h"
#include "platform/error_hook.h"

#include "components/language.h"
#include "dialog_helper.h"
#include "platform/program_paths.h"
#include "shell/error_report.h"
#include "shell/help_window.h"
#include "shell/info_windows.h"
#include "shell/mail_handover.h"
#include "shell/main_window.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/visual_style.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "qtry_gtest.h"
#include "texttools/error_protocol_window.h"

using namespace veltocam::shell;
namespace platform = veltocam::platform;
using shell_test::DialogAntwort;

namespace shell_windows_test {

// GoogleTest builds a new fixture object for every test, so ordner is new each time. The settings
// and the main window pointer are program-wide and outlive the object, which is why SetUp and
// TearDown reset them.
class Fenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings files are closed before the program folder is switched, so that the next
        // access opens them in this test's folder.
        SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        Einstellungen() = ProgrammEinstellungen{};
        // An error report switches this flag off, as the report test below shows, so each test has
        // to begin with it on.
        SicherungErlaubt() = true;
    }
    void TearDown() override
    {
        // The main window is a local of the test body and already destroyed at this point; the
        // registered pointer would otherwise dangle into the next test.
        SetzeHauptFormular(nullptr);
        SchliesseIniDateien();
    }
    // As a member of the fixture it outlives the test body and TearDown, so the settings files are
    // closed while the folder object still exists.
    veltocam::testing::TestFolders ordner;

    // Shows a main window at the given place and makes it the program's main window.
    static bool ZeigeHauptfenster(QMainWindow& haupt, const QRect& geometrie)
    {
        haupt.setGeometry(geometrie);
        haupt.show();
        // Positions can be compared once the window is on the screen. After a timeout the window
        // is not registered as the main window, and the caller's ASSERT_TRUE ends the test.
        if (!QTest::qWaitForWindowExposed(&haupt))
            return false;
        SetzeHauptFormular(&haupt);
        return true;
    }
};

// A working window for the main window's tests.
class TestArbeitsFenster : public QWidget, public IArbeitsFenster {
public:
    // The overrides below do no work of their own. They record that the main window called them,
    // as flags, counters or the last point passed, and the tests read these fields directly.
    explicit TestArbeitsFenster(const QString& titel)
    {
        setWindowTitle(titel);
    }
    void SetzeFensterBereit() override { bereit = true; }
    void FormResize() override { ++groessen; }
    void SetzeDaten(QObject*) override { daten = true; }
    void SetzeEinstellungenNachOptionen() override { ++optionen; }
    void SetzePopupMenueDatei(const QPoint& p) override { popup = p; }
    bool bereit = false;
    bool daten = false;
    int groessen = 0;
    int optionen = 0;
    // The starting value lies away from the menu position that the file menu test computes, so a
    // call that never came shows up as a mismatch.
    QPoint popup{-1, -1};
};

} // namespace shell_windows_test

using shell_test::DrueckeKnopf;
using shell_windows_test::Fenster;
using shell_windows_test::TestArbeitsFenster;

// A dialog goes to the cursor when two things hold together: the setting DialogeAnMaus is on and
// the last input was a mouse click. The test takes away first the one, then the other.
TEST_F(Fenster, DialogAtTheCursorAfterAClickKeepsFiftyPixelsFromTheRightEdge)
{
    QMainWindow haupt;
    ASSERT_TRUE(ZeigeHauptfenster(haupt, QRect(100, 100, 800, 600)));
    // The filter notes whether the last input came from mouse or keyboard. It has to be in place
    // before the click, or LetzteEingabeMaus would not follow it.
    InstalliereEingabeFilter();
    AMyApplFlexData().DialogeAnMaus = true;
    QTest::mouseClick(&haupt, Qt::LeftButton);
    ASSERT_TRUE(AMyApplFlexData().LetzteEingabeMaus);

    const QRect monitor = haupt.screen()->geometry();
    // QRect::right() is left + width - 1, so on a screen 1920 wide starting at 0 this is 1919 - 9
    // = 1910.
    QCursor::setPos(monitor.right() - 9, monitor.top() + 500);  // 10 px from the right edge
    QDialog dlg(&haupt);
    dlg.setFixedSize(400, 200);
    PlatziereDialog(&dlg, true);
    // Centred on a cursor at 1910, a dialog 400 wide would reach to 2110. It is pushed back until
    // 50 pixels stay free: 1920 - 400 - 50 = 1470.
    EXPECT_EQ(dlg.x(), monitor.left() + monitor.width() - 400 - 50);
    if (monitor.width() == 1920) {
        EXPECT_EQ(dlg.x(), 1470);
    }

    // a key press makes the next dialog centre on the active window
    QTest::keyClick(&haupt, Qt::Key_Shift);
    // Shift alone types nothing, yet it counts as keyboard input and clears the flag.
    EXPECT_FALSE(AMyApplFlexData().LetzteEingabeMaus);
    // the setting off: centred as well
    QTest::mouseClick(&haupt, Qt::LeftButton);
    // The click just before has set the mouse flag again, so a different position can come from
    // the setting alone.
    AMyApplFlexData().DialogeAnMaus = false;
    PlatziereDialog(&dlg, true);
    EXPECT_NE(dlg.x(), monitor.left() + monitor.width() - 400 - 50);
    // SetUp does not reset this object, so the value is put back for the tests that follow.
    AMyApplFlexData().DialogeAnMaus = true;
}

TEST_F(Fenster, ErrorDialogsAreCentredOnTheActiveWindowAndOwnDialogsKeepTwentyPixels)
{
    QMainWindow haupt;
    haupt.setGeometry(200, 150, 900, 700);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // An exposed window need not be the active one, and the error dialog is centred on the active
    // one.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&haupt));
    SetzeHauptFormular(&haupt);
    InstalliereEingabeFilter();
    // The click and the cursor near the edge are the conditions that draw an ordinary dialog to
    // the right. An error message in the middle of the window shows that mtError takes precedence
    // over them.
    QTest::mouseClick(&haupt, Qt::LeftButton);
    const QRect monitor = haupt.screen()->geometry();
    QCursor::setPos(monitor.right() - 9, monitor.top() + 500);

    QPoint fehlerMitte;
    DialogAntwort antwort([&](QWidget* d) {
        // The position is read before the button is pressed, because the dialog has ended by the
        // time MessageDlg returns.
        fehlerMitte = d->frameGeometry().center();
        DrueckeKnopf(d, "OK");
    });
    MessageDlg("Fehler", mtError, QMessageBox::Ok);
    ASSERT_EQ(antwort.gesehen, 1);
    // Two pixels are allowed for the rounding when odd sizes are halved.
    EXPECT_LE(std::abs(fehlerMitte.x() - haupt.frameGeometry().center().x()), 2);
    EXPECT_LE(std::abs(fehlerMitte.y() - haupt.frameGeometry().center().y()), 2);

    FlexDaten = &AMyApplFlexData();
    QDialog dlg(&haupt);
    dlg.setFixedSize(400, 200);
    FormPositionieren(&dlg, true);
    // This path keeps 20 pixels where PlatziereDialog keeps 50: on a screen 1920 wide starting at
    // 0 the result is 1920 - 400 - 20 = 1500.
    EXPECT_EQ(dlg.x(), monitor.left() + monitor.width() - 400 - 20);
    FormPositionieren(&dlg, false);
    // With false the cursor plays no part. A frame 900 wide at x = 200 gives 200 + (900 - 400) / 2
    // = 450.
    EXPECT_EQ(dlg.x(), haupt.frameGeometry().left() + (haupt.frameGeometry().width() - 400) / 2);
}

TEST_F(Fenster, ErrorReportShowsRecordsAndSavesTheProtocol)
{
    // The protocol window is not handed to the reporting call, yet its lines grow by four with
    // each record: time, place, text and a separating line.
    veltocam::texttools::TFehlerP protokoll;
    DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    FehlerProtokollSchreiben(0, "Programmstart", "erste Zeile\r\nzweite Zeile");
    ASSERT_EQ(antwort.gesehen, 1);
    // The report itself switched the flag off.
    EXPECT_FALSE(SicherungErlaubt());
    const QStringList zeilen = protokoll.ProtokollZeilen();
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[0].startsWith("Wann: "));
    EXPECT_EQ(zeilen[1], "Wo  : Programmstart");
    // Carriage return and line feed each become one space, hence the two spaces. A text of several
    // lines so stays on one line and the record keeps its four lines.
    EXPECT_EQ(zeilen[2], "Was : erste Zeile  zweite Zeile");
    EXPECT_EQ(zeilen[3], " ");
    // The file has to begin with the text itself; a byte order mark in front would fail this
    // comparison.
    EXPECT_EQ(veltocam::testing::readBytes(ordner.programFolder() / "FehlerProtokoll.TXT").substr(0, 6), "Wann: ");

    // the two suppressed reports leave no trace
    SicherungErlaubt() = true;
    // Nothing should appear here. If a dialog did come, it would be answered with OK, so the test
    // would fail on the counter and not hang.
    DialogAntwort keine([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    // This report is dropped because of the class name in its place, the next one because of the
    // wording of its text.
    FehlerProtokollSchreiben(0, "x\r\nE.ClassName    : ComboBoxVT1", "weg");
    FehlerProtokollSchreiben(0, "x", "Eine Win32-API-Funktion ist fehlgeschlagen");
    // Gives a dialog that was wrongly opened time to be seen before the counter is compared with
    // zero.
    QTest::qWait(60);
    EXPECT_EQ(keine.gesehen, 0);
    // A dropped report must not switch off saving either.
    EXPECT_TRUE(SicherungErlaubt());
    EXPECT_EQ(protokoll.ProtokollZeilen().size(), 4);
}

TEST_F(Fenster, AnExceptionInASlotReachesTheCentralReport)
{
    veltocam::texttools::TFehlerP protokoll;
    QWidget fenster;
    fenster.setWindowTitle("Testfenster");
    auto* knopf = new QPushButton("Los", &fenster);
    // The report names the sender by its object name, so the button needs one that can be
    // recognised.
    knopf->setObjectName("BitBtn9");
    QObject::connect(knopf, &QPushButton::clicked, [] { throw std::runtime_error("Division durch Null"); });
    DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    // When the callable throws, MitFehlerbericht reports the exception under the name of the given
    // object and returns false in place of the callable's own result.
    EXPECT_FALSE(MitFehlerbericht(knopf, [&] {
        knopf->click();
        return true;
    }));
    ASSERT_EQ(antwort.gesehen, 1);
    const QStringList zeilen = protokoll.ProtokollZeilen();
    ASSERT_GE(zeilen.size(), 4);
    // Heading and class name stand in the same entry, since line breaks in the place become spaces
    // as well.
    EXPECT_TRUE(zeilen[1].startsWith("Wo  : Allgemeiner Fehler!"));
    EXPECT_TRUE(zeilen[1].contains("E.ClassName    : BitBtn9"));
    EXPECT_EQ(zeilen[2], "Was : Division durch Null");

    // the history box of the file browser is suppressed
    knopf->setObjectName("ComboBoxVT1");
    DialogAntwort keine([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    MitFehlerbericht(knopf, [&] {
        knopf->click();
        return true;
    });
    QTest::qWait(60);
    EXPECT_EQ(keine.gesehen, 0);
    EXPECT_EQ(protokoll.ProtokollZeilen().size(), zeilen.size());
}

TEST_F(Fenster, FailuresCaughtOnTheWayAreReportedWithTheirPlace)
{
    veltocam::texttools::TFehlerP protokoll;
    DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    try {
        throw std::runtime_error("Datei fehlt");
    } catch (...) {
        // The exception is not passed along, so the function has to be called inside the handler,
        // where the current exception can still be fetched. Its text appears in the record below.
        AusnahmeProtokollieren("Programmstart: VELTOCAMUSER.INI");
    }
    ASSERT_EQ(antwort.gesehen, 1);
    QStringList zeilen = protokoll.ProtokollZeilen();
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[1], "Wo  : Programmstart: VELTOCAMUSER.INI");
    EXPECT_EQ(zeilen[2], "Was : Datei fehlt");

    // The libraries without Qt report through the hook that the application object sets,
    // from any thread: the message is shown on the user-interface thread.
    KernFehlerZumBerichtLeiten();
    DialogAntwort zweite([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    // The user-interface thread is blocked in join() and cannot show anything. The hook must
    // therefore queue the message and return; waiting for the dialog there would lock up both
    // threads.
    std::thread([] { veltocam::platform::FehlerBerichten("TDxf.OnAenderung", "kein Speicher"); }).join();
    // The queued report runs when events are processed, which qWait does. The limit is 100 rounds
    // of 20 ms, about two seconds.
    for (int i = 0; i < 100 && zweite.gesehen == 0; ++i)
        QTest::qWait(20);
    // The hook is program-wide and would go on sending library errors to dialogs in later tests.
    veltocam::platform::SetzeFehlerBericht(nullptr);
    ASSERT_EQ(zweite.gesehen, 1);
    zeilen = protokoll.ProtokollZeilen();
    ASSERT_EQ(zeilen.size(), 8);
    EXPECT_EQ(zeilen[1], "Wo  : TDxf.OnAenderung");
    EXPECT_EQ(zeilen[2], "Was : kein Speicher");
}

TEST_F(Fenster, SlotsAndEventHandlersHandTheirExceptionsToTheReportThemselves)
{
    // Nothing unwinds through Qt's signal or event code: the click and the show return
    // normally, and the report names the sender as the last net did.
    veltocam::texttools::TFehlerP protokoll;
    QWidget fenster;
    auto* knopf = new QPushButton("Los", &fenster);
    knopf->setObjectName("BitBtn9");
    // MitBericht wraps the slot so that the exception is caught inside it. The button is passed
    // along because the report takes the sender's name from it.
    QObject::connect(knopf, &QPushButton::clicked, &fenster,
                     MitBericht(knopf, [](bool) { throw std::runtime_error("Division durch Null"); }));
    DialogAntwort antwort([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    // The report's dialog opens and is answered inside click(), so the counter can be read without
    // waiting.
    EXPECT_NO_THROW(knopf->click());
    ASSERT_EQ(antwort.gesehen, 1);
    QStringList zeilen = protokoll.ProtokollZeilen();
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[1].contains("E.ClassName    : BitBtn9"));
    EXPECT_EQ(zeilen[2], "Was : Division durch Null");

    struct Zeigend : QWidget {
        void showEvent(QShowEvent*) override
        {
            // An event handler is called by Qt itself, so the net has to lie within the handler;
            // the widget passes itself as the source of the error.
            ImEreignis(this, [] { throw std::runtime_error("Anzeige gescheitert"); });
        }
    } zeigend;
    zeigend.setObjectName("Zeigend");
    DialogAntwort zweite([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    EXPECT_NO_THROW(zeigend.show());
    ASSERT_EQ(zweite.gesehen, 1);
    zeilen = protokoll.ProtokollZeilen();
    ASSERT_EQ(zeilen.size(), 8);
    // Index 2 belongs to the report just made, as newer records are put in front.
    EXPECT_EQ(zeilen[2], "Was : Anzeige gescheitert");
}

TEST_F(Fenster, DismissableMessageKeepsItsAnswer)
{
    bool nichtMehr = false;
    // shown: three buttons, two captions; the box is ticked and "Beenden" pressed
    QStringList texte;
    DialogAntwort antwort([&](QWidget* d) {
        for (QAbstractButton* b : d->findChildren<QPushButton*>())
            texte << b->text();
        // The box has to be ticked before the button, since the press ends the dialog.
        d->findChild<QCheckBox*>("Checkbox1")->setChecked(true);
        DrueckeKnopf(d, "Beenden");
    });
    // The captions are assigned to the buttons in order: "Beenden" to Yes and "Zurück" to No.
    // Cancel has no caption left and keeps its own, "Abbrechen".
    auto ergebnis = MeldungMitNichtMehrAnzeigen("Frage?", mtWarning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                0, QMessageBox::No, {"Beenden", "Zurück"}, nichtMehr,
                                                "Diese Meldung nicht mehr anzeigen", "TestMeldung");
    ASSERT_EQ(antwort.gesehen, 1);
    // The result names the standard button and not its caption, so "Beenden" comes back as Yes.
    EXPECT_EQ(ergebnis, QMessageBox::Yes);
    EXPECT_TRUE(nichtMehr);
    EXPECT_EQ(texte, QStringList({"Beenden", "Zurück", "Abbrechen"}));
    // The tick is stored under the name given as the last argument, which must therefore stay the
    // same for the same message.
    EXPECT_TRUE(ProgrammIni().ReadBool("Dialogmeldungen", "TestMeldung", false));

    // next time: not shown, the default answer, the variable follows the stored value
    nichtMehr = false;
    DialogAntwort keine([](QWidget* d) { d->close(); });
    ergebnis = MeldungMitNichtMehrAnzeigen("Frage?", mtWarning, QMessageBox::Yes | QMessageBox::No, 0, QMessageBox::No, {},
                                           nichtMehr, "Diese Meldung nicht mehr anzeigen", "TestMeldung");
    QTest::qWait(40);
    EXPECT_EQ(keine.gesehen, 0);
    // The earlier answer was Yes, but what is stored is that the message is no longer wanted. A
    // suppressed message returns the default button passed in this call.
    EXPECT_EQ(ergebnis, QMessageBox::No);
    EXPECT_TRUE(nichtMehr);
}

TEST_F(Fenster, ChildWindowsAreNumberedAndTheWindowBarFollowsThem)
{
    // The window buttons call these factories: VeltoF9 leads to Bohren and VeltoF8 to Kontur, as
    // the titles below show.
    Fabriken().Bohren = [] { return new TestArbeitsFenster("Velto Bohren"); };
    Fabriken().Kontur = [] { return new TestArbeitsFenster("Velto Kontur"); };
    {
        // The inner scope destroys the main window and its children before the factories are
        // emptied at the end.
        THauptF haupt;
        haupt.setGeometry(0, 0, 1600, 1000);
        haupt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
        // The cast holds because the factory set above creates this very type.
        auto* a = static_cast<TestArbeitsFenster*>(shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9"));
        // The window bar is brought up to date by this call. The test makes it itself and so does
        // not depend on when the program would get round to it.
        haupt.ActionList1Update();
        EXPECT_FALSE(haupt.ToolBarF->isVisible());
        auto* b = static_cast<TestArbeitsFenster*>(shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF8"));
        auto* c = shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9");
        EXPECT_EQ(a->windowTitle(), "Velto Bohren 1");
        EXPECT_EQ(b->windowTitle(), "Velto Kontur 2");
        // Both kinds share one counter, so the second Bohren window gets 3 and not 2.
        EXPECT_EQ(c->windowTitle(), "Velto Bohren 3");
        // FormResize may come more than once while a child is set up, so the test asks for at
        // least one call.
        EXPECT_TRUE(a->bereit && a->daten && a->groessen > 0);
        EXPECT_EQ(FensterTagVon(b), TagKontur);
        haupt.ActionList1Update();
        EXPECT_TRUE(haupt.ToolBarF->isVisible());
        EXPECT_EQ(haupt.ToolBarF->findChildren<QToolButton*>("FensterKnopf").size(), 3);

        haupt.OptionenGeaendertSetzen();
        EXPECT_EQ(a->optionen, 1);

        // subWindowList() returns a list of its own, so closing windows does not disturb the loop.
        for (QMdiSubWindow* s : haupt.MdiArea()->subWindowList())
            s->close();
        QApplication::processEvents();
        haupt.ActionList1Update();
        // Once no child is left the counter is back at zero, and the next window starts again with
        // 1.
        EXPECT_EQ(haupt.FensterZaehler, 0);
        EXPECT_FALSE(haupt.ToolBarF->isVisible());
        EXPECT_EQ(shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF8")->windowTitle(), "Velto Kontur 1");
    }
    Fabriken() = FensterFabriken{};
}

TEST_F(Fenster, HintsWait700msOr300msBesideAShownHintAndStay3500ms)
{
    THauptF haupt;
    haupt.setGeometry(0, 0, 1200, 800);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QToolButton* knopf = nullptr;
    // A button that is hidden or has no hint could not show one, so the first suitable button is
    // taken.
    for (QToolButton* k : haupt.findChildren<QToolButton*>())
        if (k->isVisible() && !k->toolTip().isEmpty()) {
            knopf = k;
            break;
        }
    ASSERT_NE(knopf, nullptr);
    // The timing holds with the platform style and with visual styles switched off.
    StarteThemeManager();
    for (const bool xp : {false, true}) {
        SCOPED_TRACE(xp);
        SetzeXPStyle(xp);
        // A hint left from the first pass would make the delay 300 at once, and the check for 700
        // in the second pass would fail.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        // The style is fetched anew in each pass, because switching visual styles may replace the
        // application's style object and leave an older pointer invalid.
        const QStyle* stil = QApplication::style();
        EXPECT_EQ(stil->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, knopf), 700);
        // Zero turns off Qt's own quick follow-up after a hint, so that the 300 ms below apply to
        // the neighbour.
        EXPECT_EQ(stil->styleHint(QStyle::SH_ToolTip_FallAsleepDelay, nullptr, knopf), 0);
        // The mouse rests on the button: its hint shows for 3500 ms, and a neighbour's hint
        // now follows after 300 ms.
        const QPoint mitte = knopf->rect().center();
        // The help event is sent directly, which spares the test the wait of 700 ms. It carries
        // the point in the button's coordinates and in those of the screen.
        QHelpEvent hilfe(QEvent::ToolTip, mitte, knopf->mapToGlobal(mitte));
        QApplication::sendEvent(knopf, &hilfe);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), knopf->toolTip());
        EXPECT_EQ(knopf->toolTipDuration(), 3500);
        // The same question was answered with 700 a few lines above; the answer depends on whether
        // a hint is showing at that moment.
        EXPECT_EQ(stil->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, knopf), 300);
    }
    QToolTip::hideText();
}

TEST_F(Fenster, EntriesOfMissingWindowsSayTheyAreNotAvailable)
{
    // With empty factories every window entry counts as not available, whatever another test may
    // have set.
    Fabriken() = FensterFabriken{};
    THauptF haupt;
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QString text;
    DialogAntwort antwort([&](QWidget* d) {
        text = static_cast<TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, "OK");
    });
    // The helper returns null because no child was opened. The message names the window that was
    // asked for, and the work area stays empty.
    EXPECT_EQ(shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF8"), nullptr);
    ASSERT_EQ(antwort.gesehen, 1);
    EXPECT_TRUE(text.contains("Velto Kontur"));
    EXPECT_TRUE(haupt.MdiArea()->subWindowList().isEmpty());
}

// The lock has three states: without an administrator password everything is allowed, with one
// each protected action asks for it, and after logging in the questions stop until logging out.
TEST_F(Fenster, AdministratorLock)
{
    THauptF haupt;
    haupt.setGeometry(0, 0, 900, 600);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    // The user opens "Optionen" in the menu bar (and closes it again with Escape).
    const auto optionenOeffnen = [&haupt] {
        auto* menue = haupt.findChild<QMenu*>("Optionen2");
        // An ASSERT inside the lambda leaves only the lambda; the test itself goes on after it.
        ASSERT_NE(menue, nullptr);
        // The click goes to the middle of the entry in the menu bar, so the menu opens the way it
        // does for a user and the entries are checked in the state they have then.
        QTest::mouseClick(haupt.menuBar(), Qt::LeftButton, {}, haupt.menuBar()->actionGeometry(menue->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000));
        QTest::keyClick(menue, Qt::Key_Escape);
        QApplication::processEvents();
    };
    Passwoerter() = PasswortZustand{};
    // no administrator password: everything goes, both log-in entries disabled
    EXPECT_TRUE(haupt.PasswortAdminRechteOK());
    optionenOeffnen();
    EXPECT_FALSE(haupt.AlsAdministratorEinloggen1->isEnabled());
    EXPECT_FALSE(haupt.Admininstatorausloggen1->isEnabled());

    Passwoerter().Admin.Setzen("admin");
    Passwoerter().Benutzer.Setzen("user");
    // Passwords set and no rights held: from here on a protected action has to ask.
    Passwoerter().AdminRechte = false;
    // Builds the answer to a password prompt. The returned function keeps just the pointer, which
    // is enough because string literals live as long as the program.
    auto tippe = [](const char* text) {
        return [text](QWidget* d) {
            d->findChild<QLineEdit*>("Password")->setText(text);
            DrueckeKnopf(d, "OK");
        };
    };
    {
        // the user password is refused for a protected action
        DialogAntwort eingabe(tippe("user"), "PasswordDlg");
        // Two dialogs follow one another here, the prompt and then the refusal. The names tell the
        // two answers which dialog is theirs.
        DialogAntwort meldung([](QWidget* d) { DrueckeKnopf(d, "OK"); }, "MessageDlg");
        EXPECT_FALSE(haupt.PasswortAdminRechteOK());
    }
    {
        // the administrator password allows this one action
        DialogAntwort eingabe(tippe("admin"));
        EXPECT_TRUE(haupt.PasswortAdminRechteOK());
        // The right password lets this one action through without logging the user in; the next
        // action would ask again.
        EXPECT_FALSE(Passwoerter().AdminRechte);
    }
    {
        // after logging in no further prompts until logging out
        DialogAntwort eingabe(tippe("admin"));
        veltocam::testing::WaehleMenuePunkt(&haupt, "Optionen2", "AlsAdministratorEinloggen1");
        EXPECT_TRUE(Passwoerter().AdminRechte);
        optionenOeffnen();
        EXPECT_FALSE(haupt.AlsAdministratorEinloggen1->isEnabled());
        EXPECT_TRUE(haupt.Admininstatorausloggen1->isEnabled());
        DialogAntwort keine([](QWidget* d) { d->close(); });
        EXPECT_TRUE(haupt.PasswortAdminRechteOK());
        QTest::qWait(40);
        // The action above was allowed without a prompt, because the rights from the log-in were
        // still held.
        EXPECT_EQ(keine.gesehen, 0);
        veltocam::testing::WaehleMenuePunkt(&haupt, "Optionen2", "Admininstatorausloggen1");
        EXPECT_FALSE(Passwoerter().AdminRechte);
    }
    Passwoerter() = PasswortZustand{};
}

TEST_F(Fenster, MainWindowSwitchesLanguageAndCanBePhotographed)
{
    QApplication::setApplicationName("Velto");
    Fabriken().Bohren = [] {
        auto* w = new TestArbeitsFenster("Velto Bohren");
        auto* l = new QLabel("Bohrbild", w);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(0, 0, 600, 400);
        return w;
    };
    Fabriken().Kontur = [] {
        auto* w = new TestArbeitsFenster("Velto Kontur");
        auto* l = new QLabel("Konturbild", w);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(0, 0, 700, 400);
        return w;
    };
    {
        // Both files have to be complete before LeseUndSetzeDaten reads them. The temporary
        // streams are closed at the end of their statements, which writes out the contents.
        std::ofstream(ordner.programFolder() / "VELTOCAM.INI", std::ios::binary) << "[Sonstiges]\r\nFirmenname=W\r\nUserOptionenJederUser=0\r\n";
        std::ofstream(ordner.programFolder() / "VELTOCAMUSER.INI", std::ios::binary)
            << "[Einstellungen-HauptF]\r\nWidth=1280\r\nHeight=800\r\nTop=40\r\nLeft=40\r\nWindowState=wsNormal\r\n";
        THauptF haupt;
        haupt.show();
        ASSERT_TRUE(haupt.LeseUndSetzeDaten({}, nullptr));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
        shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF9");
        QWidget* kontur = shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF8");
        kontur->setWindowTitle(kontur->windowTitle() + ": /home/werkstatt/auftraege/2024/teil-0815.dxf");
        const auto kinder = haupt.MdiArea()->subWindowList();
        kinder[0]->setGeometry(12, 12, 620, 420);
        kinder[1]->setGeometry(260, 130, 760, 480);
        haupt.ActionList1Update();
        QApplication::processEvents();
        // A menu that is not found gives an empty title, so the comparison fails with a readable
        // message instead of a crash.
        auto titel = [&haupt](const char* name) {
            auto* m = haupt.menuBar()->findChild<QMenu*>(name);
            return m ? m->title() : QString();
        };
        EXPECT_EQ(titel("Sonstiges1"), "Sonst&iges");
        // Pictures are written when this variable names a folder; the checks on language and
        // titles run either way. The local name hides the fixture's member of the same name from
        // here to the end of the block.
        const QByteArray ordner = qgetenv("VELTOCAM_SCREENSHOT_DIR");
        if (!ordner.isEmpty())
            haupt.grab().save(QString::fromLocal8Bit(ordner) + "/veltocam-de.png");

        // Language 2 is English and 1 is German, as the titles show. The open window has to change
        // its texts without being built again.
        veltocam::components::SetzeSprache(2);
        QApplication::processEvents();
        EXPECT_EQ(titel("Sonstiges1"), "&Tools");
        EXPECT_EQ(titel("Hilfe1"), "&Help");
        EXPECT_TRUE(haupt.windowTitle().contains("    CW ")) << "the calendar week in English";
        if (!ordner.isEmpty())
            haupt.grab().save(QString::fromLocal8Bit(ordner) + "/veltocam-en.png");
        if (!ordner.isEmpty()) {
            TAboutBox box(&haupt);
            box.show();
            QApplication::processEvents();
            box.grab().save(QString::fromLocal8Bit(ordner) + "/veltocam-info-en.png");
            TMeldungsDialog meldung("Programmstart\r\rFehler (150) Die Programm-Optionen-Datei(INI) ist nicht vorhanden!",
                                    mtError, QMessageBox::Ok | QMessageBox::Help, 8425, &haupt);
            meldung.show();
            QApplication::processEvents();
            meldung.grab().save(QString::fromLocal8Bit(ordner) + "/veltocam-fehler-en.png");
        }
        // Going back checks the switch in the other direction and also leaves the program-wide
        // language as other tests expect it.
        veltocam::components::SetzeSprache(1);
        EXPECT_EQ(titel("Sonstiges1"), "Sonst&iges");
    }
    Fabriken() = FensterFabriken{};
}

TEST_F(Fenster, HelpContextsOpenTheirPagesAndDirectHelpFollowsTheClick)
{
    const QString hilfe = QString::fromStdString(veltocam::testing::sourcePath("resources/help").string());
    SetzeHilfeOrdner(ordner.programFolder().c_str());  // no pages there: no help
    EXPECT_FALSE(HilfeVorhanden());
    // Without pages the call has to do nothing at all: no window is created, not even an empty
    // one.
    HilfeKontextOeffnen(8220);
    EXPECT_EQ(HilfeFenster(), nullptr);

    SetzeHilfeOrdner(hilfe);
    ASSERT_TRUE(HilfeVorhanden());
    EXPECT_TRUE(HilfeSeite(8220).endsWith("kalender.html"));
    // A context may lead to a place within a page; the part after # is the anchor there.
    EXPECT_TRUE(HilfeSeite(8420).endsWith("fehler.html#protokoll"));
    // A number without an entry leads to the table of contents.
    EXPECT_TRUE(HilfeSeite(12345).endsWith("index.html"));
    // In English a page's English version where there is one, else the German page.
    veltocam::components::SetzeSprache(2);
    // The suffix goes before the file extension and the anchor is kept: kontur.html#selektion
    // becomes kontur_en.html#selektion.
    EXPECT_TRUE(HilfeSeite(5362).endsWith("kontur_en.html#selektion")) << HilfeSeite(5362).toStdString();
    EXPECT_TRUE(HilfeSeite(8220).endsWith("kalender.html"));
    EXPECT_TRUE(HilfeSeite(12345).endsWith("index_en.html"));
    veltocam::components::SetzeSprache(1);
    EXPECT_TRUE(HilfeSeite(5362).endsWith("kontur.html#selektion"));

    THauptF haupt;
    haupt.setGeometry(40, 40, 1000, 700);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    SetzeHilfeOrdner(hilfe);
    // From this click on, the next click on a control asks for its help and does not carry out its
    // function.
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&haupt, "DirekthilfeMaus"));
    EXPECT_TRUE(haupt.DirekthilfeAktiv());
    auto* kalender = haupt.findChild<QToolButton*>("Kalender");
    ASSERT_NE(kalender, nullptr);
    QTest::mouseClick(kalender, Qt::LeftButton);
    // The mode lasts for one click and ends by itself.
    EXPECT_FALSE(haupt.DirekthilfeAktiv());
    EXPECT_FALSE(haupt.MonthCalendar1->isVisible());  // the click asked for help only
    ASSERT_NE(HilfeFenster(), nullptr);
    EXPECT_TRUE(HilfeFenster()->Browser()->source().toLocalFile().endsWith("kalender.html"));
    HilfeFenster()->close();
    QApplication::processEvents();
}

TEST_F(Fenster, TheHelpOpensBesideTheMenuWithTheTopicHeadingWholeAndEscClosesIt)
{
    veltocam::testing::TempFolder hilfe("hilfe");
    // Sixty paragraphs before the heading push it below the first view, so the window has to
    // scroll. The sixty after it leave enough text below for the heading to reach the top;
    // otherwise the scroll range could end too early.
    QString seite = "<html><body><h1>Hauptfenster</h1>";
    for (int i = 0; i < 60; ++i)
        seite += "<p>Absatz " + QString::number(i) + "</p>";
    seite += "<h2><a name=\"werkzeuge\"></a>Werkzeugknöpfe</h2>";
    for (int i = 0; i < 60; ++i)
        seite += "<p>Knopf " + QString::number(i) + "</p>";
    seite += "</body></html>";
    hilfe.write("index.html", "<h1>Inhalt</h1>");
    hilfe.write("hauptfenster.html", seite.toStdString());
    // Each line links a context number to a page and an anchor.
    hilfe.write("kontexte.txt", "8201=hauptfenster.html#werkzeuge\n");
    SetzeHilfeOrdner(QString::fromStdString(hilfe.path().string()));

    THauptF haupt;
    haupt.setGeometry(40, 40, 1000, 700);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    HilfeKontextOeffnen(8201);
    THilfeFenster* f = HilfeFenster();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QApplication::processEvents();

    // Not in the screen's corner over the main window's menu: below the menu bar.
    const int menuUnten = haupt.menuBar()->mapToGlobal(QPoint(0, haupt.menuBar()->height())).y();
    EXPECT_GT(f->frameGeometry().top(), menuUnten);
    EXPECT_TRUE(haupt.screen()->availableGeometry().contains(f->frameGeometry()));

    // The heading of the topic is whole in view, near the top.
    QTextBrowser* b = f->Browser();
    // The word occurs once on the page, in the heading, so the search ends in the right block. An
    // unsuccessful search would give an invalid block.
    const QTextBlock kopf = b->document()->find("Werkzeugknöpfe").block();
    ASSERT_TRUE(kopf.isValid());
    // The rectangle is in document coordinates, in which the scroll bar value is the top visible
    // line, so the two can be compared directly.
    const QRectF rahmen = b->document()->documentLayout()->blockBoundingRect(kopf);
    const int oben = b->verticalScrollBar()->value();
    // A value above zero shows that the window really scrolled to the anchor.
    ASSERT_GT(oben, 0);
    EXPECT_GE(rahmen.top(), oben);
    // The heading may stand less than four text lines below the upper edge; at a line height of 16
    // pixels that is less than 64.
    EXPECT_LT(rahmen.top() - oben, 4 * b->fontMetrics().height());

    // Esc closes it.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f));
    QTest::keyClick(b, Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may destroy the window or merely hide it; both count as closed.
    EXPECT_TRUE(HilfeFenster() == nullptr || !HilfeFenster()->isVisible());
}

TEST_F(Fenster, InfoWindowShowsMemoryAndSystemOnce)
{
    // German decimals with a comma, so that "23,539 GB" does not read as thousands.
    EXPECT_EQ(SpeicherText(16 * 1024 * 1024, 4 * 1024 * 1024, "GB frei"), "16,000 GB / 4,000 GB frei");
    // The amounts are in kilobytes: 1024 * 1024 of them make one GB, and a further 512 * 1024 give
    // the ,500. The LL is needed because 2048 * 1024 * 1024 is 2^31 and does not fit a 32-bit int.
    EXPECT_EQ(SpeicherText(2048LL * 1024 * 1024, 1024LL * 1024 * 1024 + 512 * 1024, "GB frei"),
              "2.048,000 GB / 1.024,500 GB frei");
    veltocam::components::AktSprache = 2;
    // 24682430 / 1048576 is 23.539, written in English with a decimal point.
    EXPECT_EQ(SpeicherText(24682430, 2048LL * 1024 + 512 * 1024, "GB free"), "23.539 GB / 2.500 GB free");
    veltocam::components::AktSprache = 1;
    // The second value is the free amount: 750 of 1000 are in use, which gives 75 percent.
    EXPECT_EQ(SpeicherLast(1000, 250), 75);

    TAboutBox box;
    box.FormActivate();
    const QString system = box.Label11->text();
    EXPECT_TRUE(system.startsWith("System: "));
    EXPECT_FALSE(box.PhysMem->text().isEmpty());
    DialogAntwort danke([](QWidget* d) { DrueckeKnopf(d, "OK"); });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&box, "Button1"));
    EXPECT_EQ(danke.gesehen, 1);
    // A window is activated again whenever a message in front of it closes. The second run must
    // leave the system line as it was and not add to it.
    box.FormActivate();
    EXPECT_EQ(box.Label11->text(), system);

    QString text;
    DialogAntwort fehler([&](QWidget* d) {
        text = static_cast<TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, "OK");
    });
    // Results 0 and 1 stay silent, as checked below; 2 is reported together with its number.
    MailErgebnisMelden(2);
    EXPECT_EQ(text, "Fehler beim erstellen der E-Mail (Nr: 2)");
    DialogAntwort keine([](QWidget* d) { d->close(); });
    MailErgebnisMelden(0);
    MailErgebnisMelden(1);
    QTest::qWait(40);
    EXPECT_EQ(keine.gesehen, 0);
}

TEST_F(Fenster, MailLinkHandsOverThroughXdgEmailOrMailto)
{
    // The info window's mail link and the editor share one hand-over: xdg-email without a
    // shell, a "mailto:" address when it is missing, the error number otherwise.
    struct Aufruf {
        QString programm;
        QStringList argumente;
    };
    const struct {
        const char* name;
        int xdgCode;       // -1: not installed
        bool mailtoNimmt;
        // The value expected from MailUebergeben. Zero means handed over, 2 that nothing took the
        // mail, and a failing xdg-email gives its own number: exit code 3 leads to 4.
        int ergebnis;
        bool mailtoVersucht;
    } faelle[] = {
        {"xdg-email takes it", 0, false, 0, false},
        {"not installed, desktop takes the address", -1, true, 0, true},
        {"not installed, nothing takes it", -1, false, 2, true},
        // xdg-email asked the desktop's handlers itself: the desktop is not asked again (it
        // would start one without a word and so hide the failure)
        {"xdg-email fails with 3", 3, true, 4, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Aufruf> aufrufe;
        std::vector<QUrl> adressen;
        // Replaces both ways out by functions that record their call, so no mail program is
        // started. They refer to locals of this pass and have to be replaced before another mail
        // is handed over.
        SetzeMailStarter(
            [&](const QString& programm, const QStringList& argumente) {
                aufrufe.push_back({programm, argumente});
                return f.xdgCode;
            },
            [&](const QUrl& url) {
                adressen.push_back(url);
                return f.mailtoNimmt;
            });
        // The text contains a line break, umlauts and an ampersand. Inside a "mailto:" address an
        // unescaped ampersand would end the body and begin a new field.
        TMailEntwurf mail{QStringLiteral("a@b.example"), QStringLiteral("Anfrage Velto"),
                          QStringLiteral("Zeile 1\r\n-- Größe & mehr"), {}};
        EXPECT_EQ(MailUebergeben(mail), f.ergebnis);
        ASSERT_EQ(aufrufe.size(), 1u);
        EXPECT_EQ(aufrufe[0].programm, QStringLiteral("xdg-email"));
        // Subject and text are passed as they are, each as one argument. No shell takes part, so
        // nothing needs quoting.
        EXPECT_EQ(aufrufe[0].argumente,
                  QStringList({"--utf8", "--subject", "Anfrage Velto", "--body", mail.Text, "mailto:a@b.example"}));
        ASSERT_EQ(adressen.size(), f.mailtoVersucht ? 1u : 0u);
        if (f.mailtoVersucht) {
            const QUrl& url = adressen[0];
            EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
            EXPECT_EQ(url.path(), QStringLiteral("a@b.example"));
            const QUrlQuery q(url);
            // Decoding has to give back exactly the original text, which shows that the address
            // was fully escaped.
            EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), mail.Betreff);
            EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), mail.Text);
        }
    }
    // A mail whose text goes along as a file is never opened as a "mailto:" address, which would
    // leave the file behind and hand over an empty mail.
    {
        int adressen = 0;
        // The second function counts its calls and claims success. If the address were tried, the
        // result would be 0 and not the expected 2.
        SetzeMailStarter([](const QString&, const QStringList&) { return -1; },
                         [&](const QUrl&) { return ++adressen, true; });
        EXPECT_EQ(MailUebergeben({{}, QStringLiteral("P1.NC"), {}, QStringLiteral("/tmp/P1.NC")}), 2);
        EXPECT_EQ(adressen, 0);
    }
    // A recipient that looks like an option stays an address; no subject or body, no option.
    EXPECT_EQ(XdgEmailArgumente({QStringLiteral("--attach=/etc/passwd"), {}, {}, {}}),
              QStringList({"--utf8", "mailto:--attach%3D%2Fetc%2Fpasswd"}));
    // A file attached goes as one argument behind its option.
    EXPECT_EQ(XdgEmailArgumente({{}, QStringLiteral("P1.NC"), {}, QStringLiteral("/tmp/ein -x.nc")}),
              QStringList({"--utf8", "--subject", "P1.NC", "--attach", "/tmp/ein -x.nc"}));

    // The info window's link: its address, subject and greeting; a failure is reported.
    QStringList gesehen;
    SetzeMailStarter(
        [&](const QString&, const QStringList& argumente) {
            gesehen = argumente;
            // Exit code 1 stands for a failed hand-over, and the message below reports it as
            // number 2.
            return 1;
        },
        [](const QUrl&) { return false; });
    TAboutBox box;
    QString meldung;
    DialogAntwort fehler([&](QWidget* d) {
        meldung = static_cast<TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, "OK");
    });
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(box.Label26->isVisible());
    // The click returns after the error message has been answered, so arguments and message text
    // can be checked at once.
    QTest::mouseClick(box.Label26, Qt::LeftButton);
    EXPECT_EQ(gesehen, QStringList({"--utf8", "--subject", "Anfrage Velto", "--body",
                                    "Sehr geehrte Firma Tamo-Soft,\r\n\r\n", "mailto:info@veltocam.example"}));
    EXPECT_EQ(meldung, "Fehler beim erstellen der E-Mail (Nr: 2)");
    // Takes out the functions above, which refer to locals of this test and must not be called
    // after it ends.
    SetzeMailStarter({}, {});
}

TEST_F(Fenster, AMessageFromAModalDialogOpensInFrontOfIt)
{
    TAboutBox box;
    // show() with the modal flag blocks input to other windows like exec() does, but returns at
    // once, so the test can go on.
    box.setModal(true);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QPointer<QWidget> eltern;
    DialogAntwort danke([&eltern](QWidget* d) {
        // The parent is noted while the message is open. With the modal dialog as its parent, the
        // message stays in front of it and can be answered.
        eltern = d->parentWidget();
        DrueckeKnopf(d, "OK");
    });
    box.Button1->click();
    EXPECT_EQ(danke.gesehen, 1);
    EXPECT_EQ(eltern.data(), &box);
    box.close();
}

TEST_F(Fenster, PasswordChangeStoresHashesOrNoPassword)
{
    Passwoerter() = PasswortZustand{};
    // Builds the answer to the change dialog. Each password goes into both of its fields, so a
    // refusal never comes from two entries that differ.
    auto aendern = [](const char* admin, const char* benutzer, bool keinStart, bool keins) {
        return [=](QWidget* d) {
            auto* dlg = static_cast<TPasswordAendern*>(d);
            dlg->PasswordN->setText(admin);
            dlg->PasswordW->setText(admin);
            dlg->PasswordNB->setText(benutzer);
            dlg->PasswordWB->setText(benutzer);
            dlg->CheckBox2->setChecked(keinStart);
            dlg->CheckBox1->setChecked(keins);
            dlg->OKBtn->click();
        };
    };
    {
        DialogAntwort antwort(aendern("admin", "user", false, false), "PasswordAendern");
        // No administrator password is set yet, so the change dialog comes without a prompt before
        // it.
        PasswortAendernAusfuehren();
        ASSERT_EQ(antwort.gesehen, 1);
    }
    platform::IniDatei& ini = ProgrammIni();
    // The number beside the hash tells the cases apart: -1 with a password stored, -100 when none
    // is to be asked for.
    EXPECT_EQ(ini.ReadInteger("Sonstiges", "Standard Zahl", 0), -1);
    // rfind with position 0 can match only at the very beginning, so this tests for the prefix.
    EXPECT_EQ(ini.ReadString("Sonstiges", "Standard Hash", "").rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(ini.ReadString("Sonstiges", "Standard Hash1", "").rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(ini.ReadString("Sonstiges", "Standard Hash", "").find("admin"), std::string::npos);

    // a refused change with "Keine Passwort Abfrage beim Start" keeps the user password
    Passwoerter().AdminRechte = true;
    {
        DialogAntwort pruefung(
            [](QWidget* d) {
                d->findChild<QLineEdit*>("Password")->setText("admin");
                DrueckeKnopf(d, "OK");
            },
            "PasswordDlg");
        // The new administrator password "ab" is refused, and the empty user password given with
        // it must not replace the stored one.
        DialogAntwort antwort(aendern("ab", "", true, false), "PasswordAendern");
        DialogAntwort meldung(
            [](QWidget* d) {
                DrueckeKnopf(d, "OK");
                // The change dialog stays open after the refusal and has to be cancelled, or
                // PasswortAendernAusfuehren would not return. The timer waits until the message
                // has closed and the change dialog is the active modal window again; the cast
                // skips any other window.
                QTimer::singleShot(30, [] {
                    if (auto* a = qobject_cast<TPasswordAendern*>(QApplication::activeModalWidget()))
                        a->CancelBtn->click();
                });
            },
            "MessageDlg");
        PasswortAendernAusfuehren();
        EXPECT_EQ(meldung.gesehen, 1);
    }
    EXPECT_TRUE(Passwoerter().Benutzer.Gesetzt());
    EXPECT_TRUE(Passwoerter().Benutzer.Pruefen("user"));

    // "Kein Passwort abfragen": both -100
    {
        DialogAntwort pruefung(
            [](QWidget* d) {
                d->findChild<QLineEdit*>("Password")->setText("admin");
                DrueckeKnopf(d, "OK");
            },
            "PasswordDlg");
        DialogAntwort antwort(aendern("", "", false, true), "PasswordAendern");
        PasswortAendernAusfuehren();
    }
    EXPECT_EQ(ini.ReadInteger("Sonstiges", "Standard Zahl", 0), -100);
    EXPECT_EQ(ini.ReadInteger("Sonstiges", "Standard Zahl1", 0), -100);
    // The default "x" would come back if the key were missing, so an empty string shows that the
    // entry is there and has been emptied.
    EXPECT_EQ(ini.ReadString("Sonstiges", "Standard Hash", "x"), "");
    Passwoerter() = PasswortZustand{};
}

TEST_F(Fenster, FileDialogsTakeSeventyBySeventyFivePercentEachTime)
{
    QMainWindow haupt;
    ASSERT_TRUE(ZeigeHauptfenster(haupt, QRect(100, 100, 800, 600)));
    const QRect m = haupt.screen()->geometry();
    QFileDialog dlg(&haupt);
    // The same dialog object is shown twice, so a size set just once, when it was created, would
    // fail in the second round.
    for (int mal = 0; mal < 2; ++mal) {
        QSize groesse;
        DialogAntwort antwort([&](QWidget* d) {
            groesse = d->size();
            d->resize(300, 200);  // the user makes it smaller; the next showing sizes it again
            static_cast<QDialog*>(d)->reject();
        });
        DateiDialogAusfuehren(dlg);
        ASSERT_EQ(antwort.gesehen, 1);
        // Half plus a fifth of the width and half plus a quarter of the height, each in whole
        // pixels: 1920 x 1080 gives 960 + 384 = 1344 by 540 + 270 = 810.
        EXPECT_EQ(groesse, QSize(m.width() / 2 + m.width() / 5, m.height() / 2 + m.height() / 4));
    }
}

TEST_F(Fenster, CalendarKeysAndTheFileMenuOfTheActiveChild)
{
    Fabriken().Kontur = [] { return new TestArbeitsFenster("Velto Kontur"); };
    {
        THauptF haupt;
        haupt.setGeometry(0, 0, 1200, 800);
        haupt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
        ASSERT_TRUE(veltocam::testing::KlickeKnopf(&haupt, "Kalender"));
        ASSERT_TRUE(haupt.MonthCalendar1->isVisible());
        const QDate start(2024, 5, 3);
        haupt.MonthCalendar1->setSelectedDate(start);
        QWidget* ziel = haupt.MonthCalendar1;
        // Plus and minus move by a day, down and up by a week: 3 May becomes 4 May, then 11 May,
        // and the two opposite keys lead back to 3 May.
        QTest::keyClick(ziel, Qt::Key_Plus);
        EXPECT_EQ(haupt.MonthCalendar1->selectedDate(), start.addDays(1));
        QTest::keyClick(ziel, Qt::Key_Down);
        EXPECT_EQ(haupt.MonthCalendar1->selectedDate(), start.addDays(8));
        QTest::keyClick(ziel, Qt::Key_Minus);
        QTest::keyClick(ziel, Qt::Key_Up);
        EXPECT_EQ(haupt.MonthCalendar1->selectedDate(), start);
        QTest::keyClick(ziel, Qt::Key_Escape);
        EXPECT_FALSE(haupt.MonthCalendar1->isVisible());

        auto* kontur = static_cast<TestArbeitsFenster*>(shell_test::ArbeitsFensterPerKnopf(haupt, "VeltoF8"));
        // A child window across the top of the work area: the calendar leaves its title bar
        // with the buttons free.
        QWidget* rahmen = kontur->parentWidget();
        ASSERT_NE(rahmen, nullptr);
        // The frame takes the full width at the very top, so the calendar cannot avoid the title
        // bar by moving sideways.
        rahmen->setGeometry(0, 0, rahmen->parentWidget()->width(), 300);
        ASSERT_TRUE(veltocam::testing::KlickeKnopf(&haupt, "Kalender"));
        ASSERT_TRUE(haupt.MonthCalendar1->isVisible());
        // The upper 40 pixels of the frame stand for its title bar, converted to the main window's
        // coordinates.
        const QRect titel(rahmen->mapTo(&haupt, QPoint(0, 0)), QSize(rahmen->width(), 40));
        EXPECT_FALSE(haupt.MonthCalendar1->geometry().intersects(titel))
            << haupt.MonthCalendar1->geometry().y() << " " << titel.y();
        // The button works as a switch: a second click closes the calendar.
        ASSERT_TRUE(veltocam::testing::KlickeKnopf(&haupt, "Kalender"));
        EXPECT_FALSE(haupt.MonthCalendar1->isVisible());
        // "Datei" in the menu bar opens the active child's file menu below it.
        const QRect r = haupt.menuBar()->actionGeometry(haupt.Datei1);
        ASSERT_TRUE(haupt.Datei1->isVisible() && haupt.Datei1->isEnabled());
        QTest::mouseClick(haupt.menuBar(), Qt::LeftButton, {}, r.center());
        // The child gets the point in screen coordinates. QRect::bottom() is the last row of the
        // entry, so adding 1 gives the first row below it.
        EXPECT_EQ(kontur->popup, haupt.menuBar()->mapToGlobal(QPoint(r.left() + 2, r.bottom() + 1)));
    }
    Fabriken() = FensterFabriken{};
}

TEST_F(Fenster, MessageBoxesOpenedDirectlyFollowTheSameRules)
{
    QMainWindow haupt;
    ASSERT_TRUE(ZeigeHauptfenster(haupt, QRect(200, 150, 900, 700)));
    InstalliereEingabeFilter();
    AMyApplFlexData().DialogeAnMaus = true;
    QTest::mouseClick(&haupt, Qt::LeftButton);
    const QRect monitor = haupt.screen()->geometry();
    // Far enough from the edges that no margin applies. With the monitor at 0,0 it lies about 50
    // pixels beside the middle of the window, so the tolerance of 4 can tell the two placements
    // apart.
    const QPoint cursor(monitor.left() + 700, monitor.top() + 500);
    QCursor::setPos(cursor);

    QPoint frage, fehler;
    {
        DialogAntwort antwort([&](QWidget* d) {
            frage = d->frameGeometry().center();
            static_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click();
        });
        QMessageBox::question(&haupt, "Frage", "Weiter?");
    }
    // The question counts as an ordinary dialog and is centred on the cursor.
    EXPECT_LE((frage - cursor).manhattanLength(), 4);
    // The click makes the mouse the last input once more, so the error box is placed under the
    // same conditions as the question and only its kind differs.
    QTest::mouseClick(&haupt, Qt::LeftButton);
    {
        DialogAntwort antwort([&](QWidget* d) {
            fehler = d->frameGeometry().center();
            static_cast<QMessageBox*>(d)->button(QMessageBox::Ok)->click();
        });
        QMessageBox::critical(&haupt, "Fehler", "Geht nicht");
    }
    EXPECT_LE((fehler - haupt.frameGeometry().center()).manhattanLength(), 4);
}
