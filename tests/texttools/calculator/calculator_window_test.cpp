/*
 * Drives the calculator window through key strokes, button clicks, menu items and answered
 * messages, then checks its fields, its entry in the window registry and the options it leaves in
 * the program's settings file. The fixture gives a test its own settings folder and registers the
 * factory; the shell's openers build the window through it, and the tests fetch it back from the
 * registry. Options are read when the window is made and written when it closes, so a test stores
 * them before opening and reads them only after the closed window is gone. Modal queries block
 * their caller, so whatever answers them is set up before the call that opens them.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include "press_control.h"
#include "qtry_gtest.h"
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../shell/dialog_helper.h"
#include "components/language.h"
#include "components/numeric_edit.h"
#include "contour/dialogs/nesting_dialog.h"
#include "contour/dialogs/object_tools_dialog.h"
#include "platform/program_paths.h"
#include "shell/calculator_opener.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "window_activation.h"
#include "texttools/calculator/calculator_window.h"
#include "texttools/calculator/geometry_part.h"
#include "texttools/calculator/keypad_part.h"
#include "texttools/calculator/extra_part.h"

namespace fs = std::filesystem;
using namespace veltocam;
using namespace veltocam::calculator;
using shell_test::DialogAntwort;
using texttools::TGeometrieTeil;
using texttools::TSpezialTeil;
using texttools::TTRechner;

namespace calculator_window_test {

// Shared start and end of the tests. The window is never held by the fixture: it belongs to the
// shell's registry, and a pointer from Fenster() is dead once Schliesse has returned.
class RechnerFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings files are closed before the program folder changes, so that the
        // ProgrammIni() after it works in this test's folder and not on a file still open from the
        // test before.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::ProgrammIni().EraseSection("T-Rechner Optionen");
        shell::Fabriken().Taschenrechner = [] { return new TTRechner; };
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its calculator open. It is deleted here
        // while the settings files are still open, so that the next test finds no registered
        // window.
        if (QWidget* f = shell::RechnerFenster())
            delete f;
        shell::Fabriken().Taschenrechner = {};
        // The main window is a local variable of the test body and already destroyed at this
        // point; the shell must not keep its address.
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
        components::SetzeSprache(1);
    }
    // Gives nullptr when no calculator is registered and also when the registered window is of
    // another class, so callers assert the result before using it.
    static TTRechner* Fenster() { return qobject_cast<TTRechner*>(shell::RechnerFenster()); }
    // Without a window manager a window becomes active only when asked.
    static bool Aktiviere(QWidget* f)
    {
        // Exposure comes first: AktiviereFenster can only succeed on a window that has a native
        // handle, and a window that was never shown would use up its whole waiting time.
        return QTest::qWaitForWindowExposed(f) && veltocam::testing::AktiviereFenster(f);
    }
    // The main window, shown, active and known to the dialog placement.
    static bool ZeigeHaupt(shell::THauptF& haupt)
    {
        // The caller keeps ownership of haupt and must keep it alive as long as dialogs may be
        // placed by it.
        haupt.setGeometry(0, 0, 900, 600);
        haupt.show();
        shell::SetzeHauptFormular(&haupt);
        return Aktiviere(&haupt);
    }
    static void Schliesse(QWidget* f)
    {
        // close() need not destroy the window at once, since a deferred deletion waits for the
        // event loop. The QTRY loop runs events until the QPointer reads null, at most 2000 ms;
        // after that the stored options and the window count can be checked.
        QPointer<QWidget> weg(f);
        f->close();
        QTRY_VERIFY_WITH_TIMEOUT(weg.isNull(), 2000);
    }
    static void Tippe(QLineEdit* feld, const QString& text)
    {
        // Taking the focus also makes the field typed in before lose it, which is when that one
        // formats its text: "3" becomes "3.00" once the next field is typed in. selectAll lets the
        // new text replace the old one instead of being added to it.
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QApplication::processEvents();
    }
    static QString MeldungsText(QWidget* d)
    {
        // A dialog without this label gives an empty text, so the caller's contains() check fails
        // and nothing is dereferenced.
        auto* l = d->findChild<QLabel*>(QStringLiteral("Message"));
        return l ? l->text() : QString();
    }
    static int Rechner()
    {
        // Walks Qt's own list of top-level windows, hidden ones included, and not the registry.
        // That finds a second calculator which the registry would not know about.
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TTRechner*>(w))
                ++n;
        return n;
    }
    // Made anew with the fixture for each test and destroyed only after TearDown, so the folder
    // outlives the settings files opened in it.
    veltocam::testing::TestFolders ordner;
};

// Every opener, the object-tools button included, tells the user while no calculator is
// registered; once it is, all four show the one window, and a closed window is made anew.
TEST_F(RechnerFenster, OneWindowForMenuCtrlRAndBothDialogs)
{
    shell::THauptF haupt;
    ASSERT_TRUE(ZeigeHaupt(haupt));
    contour::TObjektWerkzeugeDlg werkzeuge;
    contour::TNestingDlg nesting;
    for (QWidget* d : {static_cast<QWidget*>(&werkzeuge), static_cast<QWidget*>(&nesting)}) {
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    }
    const auto klicke = [](QWidget* fenster) { veltocam::testing::KlickeKnopf(fenster, QStringLiteral("BitBtnTaschenRechner")); };
    const auto ausDemMenue = [&haupt] { veltocam::testing::WaehleMenuePunkt(&haupt, "Sonstiges1", "Taschenrechner1"); };

    // Takes back the factory registered by SetUp, to get the state in which no calculator can be
    // made.
    shell::Fabriken().Taschenrechner = {};
    const std::vector<std::function<void()>> oeffner = {
        ausDemMenue,
        [&] { klicke(&werkzeuge); },
        [&] { klicke(&nesting); },
    };
    for (const auto& oeffne : oeffner) {
        QString text;
        // Set up before the opener is called: the message is modal, so oeffne() comes back only
        // after OK was pressed. That is why the count can be checked right after the call, without
        // waiting.
        DialogAntwort antwort([&](QWidget* d) {
            text = MeldungsText(d);
            shell_test::DrueckeKnopf(d, QStringLiteral("OK"));
        });
        oeffne();
        EXPECT_EQ(antwort.gesehen, 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Taschenrechner"))) << text.toStdString();
        // A refused opening must leave nothing behind in the registry, or the next opener would
        // try to show it.
        EXPECT_EQ(shell::RechnerFenster(), nullptr);
    }

    shell::Fabriken().Taschenrechner = [] { return new TTRechner; };
    ausDemMenue();
    QPointer<QWidget> erstes = shell::RechnerFenster();
    ASSERT_TRUE(erstes);
    EXPECT_TRUE(erstes->isVisible());
    // Hidden, not closed: the window stays registered, so the next opener has to show this same
    // one again.
    erstes->hide();
    // The shortcut belongs to the main window, which has to be active again after the calculator
    // took the activation.
    ASSERT_TRUE(Aktiviere(&haupt));
    QTest::keyClick(&haupt, Qt::Key_R, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(shell::RechnerFenster(), erstes.data());
    klicke(&werkzeuge);
    klicke(&nesting);
    EXPECT_EQ(shell::RechnerFenster(), erstes.data());
    // The same address in the registry does not rule out a second, unregistered window; the count
    // does.
    EXPECT_EQ(Rechner(), 1);
    EXPECT_TRUE(erstes->isVisible());

    Schliesse(erstes);
    EXPECT_EQ(shell::RechnerFenster(), nullptr);
    EXPECT_EQ(Rechner(), 0);
    klicke(&werkzeuge);
    // The old window is gone, so this one comes from the factory again. Its address is not
    // compared with the old one, because freed memory may be handed out twice.
    ASSERT_TRUE(shell::RechnerFenster());
    EXPECT_EQ(Rechner(), 1);
}

// Ctrl+R, triangle 3 4 5, a refused fourth input, the keypad, Code 39 on the "Spezial" pages;
// closed and opened again from the menu it shows the same area, page and decimals.
TEST_F(RechnerFenster, UsersRoadTriangleKeypadBarcodeAndReopen)
{
    shell::THauptF haupt;
    ASSERT_TRUE(ZeigeHaupt(haupt));
    QTest::keyClick(&haupt, Qt::Key_R, Qt::ControlModifier);
    QApplication::processEvents();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    // 750 is the width with a calculation area open beside the keypad; with the area closed the
    // window is 260 wide, as the test of the stored options checks.
    EXPECT_EQ(f->width(), 750);
    EXPECT_TRUE(f->GeometrieAn());
    TGeometrieTeil& g = f->Geometrie();
    EXPECT_EQ(g.SichtbareSeite(), TGeometrieTeil::Dreieck);

    // Sides 3, 4, 5 give a right angle opposite 5. The area is 3 * 4 / 2 = 6, so the heights are
    // 12/3, 12/4 and 12/5; the inner radius is 6 / (12 / 2) = 1 and the outer one 5 / 2 = 2.5.
    Tippe(g.DreieckFeld(DA), QStringLiteral("3"));
    Tippe(g.DreieckFeld(DB), QStringLiteral("4"));
    Tippe(g.DreieckFeld(DC), QStringLiteral("5"));
    const struct {
        int feld;
        const char* text;
    } erwartet[] = {{DAlpha, "36.87"}, {DBeta, "53.13"}, {DGamma, "90.00"}, {DHa, "4.00"}, {DHb, "3.00"},
                    {DHc, "2.40"},     {DRu, "2.50"},    {DFlaeche, "6.00"}, {DUmfang, "12.00"}, {DRi, "1.00"}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.feld);
        EXPECT_EQ(g.DreieckFeld(e.feld)->text().trimmed(), QString::fromLatin1(e.text));
        // Green text is the sign of a computed field; the typed ones are told apart by Markiert in
        // the model.
        EXPECT_TRUE(g.DreieckFeld(e.feld)->styleSheet().contains(QStringLiteral("#008000")));
    }
    EXPECT_EQ(g.DreieckFeld(DA)->text(), QStringLiteral("3.00")); // typed, formatted on leaving
    EXPECT_TRUE(g.DreieckModell().Markiert(DA));

    // a fourth input is refused with the message, and then shown computed
    QString meldung;
    {
        // The block keeps the answerer alive until the message has been seen, since it may open
        // later than Tippe returns, and removes it before the next steps.
        DialogAntwort antwort([&](QWidget* d) {
            meldung = MeldungsText(d);
            shell_test::DrueckeKnopf(d, QStringLiteral("OK"));
        });
        Tippe(g.DreieckFeld(DBeta), QStringLiteral("7"));
        QTRY_COMPARE_WITH_TIMEOUT(antwort.gesehen, 1, 3000);
    }
    EXPECT_TRUE(meldung.contains(QStringLiteral("maximal 3 Eingaben"))) << meldung.toStdString();
    // The refusal has to reach both the model and the field: the input is not marked, and the
    // typed 7 gives way to the value computed from the three sides.
    EXPECT_FALSE(g.DreieckModell().Markiert(DBeta));
    EXPECT_EQ(g.DreieckFeld(DBeta)->text().trimmed(), QStringLiteral("53.13"));

    // the keypad from the keyboard: 5 + 3 x 2 = gives 16
    f->Tastenfeld().setFocus();
    // The keys go to the window itself, not to a key button. The keypad calculates in the order of
    // typing: 5 + 3 is 8, times 2 is 16, where multiplication first would give 11.
    for (char c : std::string("5+3*2="))
        QTest::keyClick(f, c);
    EXPECT_EQ(f->Tastenfeld().Tastenfeld().Anzeige, "16");

    // "Spezial" pages: Code 39 of ABC is X
    f->SpezialUmschalten();
    EXPECT_FALSE(f->GeometrieAn());
    // With no options stored the first page shown is the date page.
    EXPECT_EQ(f->Spezial().SichtbareSeite(), TSpezialTeil::Datum);
    EXPECT_FALSE(f->Spezial().Woche().isEmpty());
    f->Spezial().ZeigeSeite(TSpezialTeil::Barcode);
    // Typed in small letters on purpose: the field turns them into capitals. A, B and C count 10,
    // 11 and 12 in Code 39; the sum 33, below the modulus 43, stands for X.
    Tippe(f->Spezial().BarcodeEingabe(), QStringLiteral("abc"));
    EXPECT_EQ(f->Spezial().BarcodeEingabe()->text(), QStringLiteral("ABC"));
    EXPECT_EQ(f->Spezial().Pruefzeichen(), QStringLiteral("X"));
    EXPECT_EQ(f->Spezial().BarcodeMitPruefzeichen(), QStringLiteral("ABCX"));

    // decimals of the keypad
    auto* stellen = f->Tastenfeld().findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    ASSERT_TRUE(stellen);
    // Entry 3 of the list rounds the display to two decimals, so 1/3 shows as 0.33. The choice is
    // stored by its index, which the reopened window is asked for below.
    stellen->setCurrentIndex(3);
    f->Tastenfeld().setFocus();
    for (char c : std::string("1/3="))
        QTest::keyClick(f, c);
    EXPECT_EQ(f->Tastenfeld().Tastenfeld().Anzeige, "0.33");

    Schliesse(f);
    // 4 is the stored value for the barcode page. The default 0 makes a missing entry fail the
    // check.
    EXPECT_EQ(shell::ProgrammIni().ReadInteger("T-Rechner Optionen", "Berechnung Typ", 0), 4);
    veltocam::testing::WaehleMenuePunkt(&haupt, "Sonstiges1", "Taschenrechner1");
    TTRechner* neu = Fenster();
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->SpezialAn());
    EXPECT_EQ(neu->Spezial().SichtbareSeite(), TSpezialTeil::Barcode);
    EXPECT_EQ(neu->Tastenfeld().StellenIndex(), 3);
    // Only the layout survives closing. Display and memory start at zero, already written with the
    // restored two decimals.
    EXPECT_EQ(neu->Tastenfeld().Tastenfeld().Anzeige, "0.00");
    EXPECT_EQ(neu->Tastenfeld().Tastenfeld().Speicher, "0.00");
    EXPECT_EQ(neu->width(), 750);
}

// The stored geometry area wins over a stored "Spezial" page, and a stored position outside
// every monitor is pulled back to the monitor's edge.
TEST_F(RechnerFenster, StoredOptionsAndPosition)
{
    // Written before the window is opened, because it takes its options while it is being made.
    auto& ini = shell::ProgrammIni();
    ini.WriteInteger("T-Rechner Optionen", "Berechnung Typ", 4);
    ini.WriteInteger("T-Rechner Optionen", "Pos-X", 30000);
    ini.WriteInteger("T-Rechner Optionen", "Pos-Y", 120);
    ini.WriteInteger("T-Rechner Optionen", "Stellen Dreieck", 3);
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // No entry "Geometrieberechnungen" is stored, and the geometry area is then on. The stored
    // page 4 is still selected in the other area, ready for the next switch.
    EXPECT_TRUE(f->GeometrieAn());
    EXPECT_EQ(f->Geometrie().SichtbareSeite(), TGeometrieTeil::Dreieck);
    EXPECT_TRUE(f->Spezial().SeiteSichtbar(TSpezialTeil::Barcode));
    EXPECT_EQ(f->Geometrie().Stellen(), 3);
    // Each coordinate is judged for itself: 30000 lies outside and comes back as 0, while 120 lies
    // inside and stays.
    EXPECT_EQ(f->pos().x(), 0);
    EXPECT_EQ(f->pos().y(), 120);
    f->GeometrieUmschalten();
    // The new width may arrive only after some events, so it is waited for instead of read at
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(f->width(), 260, 2000);
    Schliesse(f);
    // The default is true, so the check also fails when closing wrote no entry at all.
    EXPECT_FALSE(ini.ReadBool("T-Rechner Optionen", "Geometrieberechnungen", true));
}

// With "Auto Größe" on the window folds to its caption and menu while another program is active
// and opens again when the program is activated; with it off nothing folds.
TEST_F(RechnerFenster, FoldsWhileTheProgramIsInactive)
{
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // The state change is signalled by hand, because the test has no second program that could
    // take the activation. The handlers run inside the emit, so the result can be read on the next
    // line.
    auto* qapp = static_cast<QGuiApplication*>(QCoreApplication::instance());
    emit qapp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(f->Eingeklappt());
    emit qapp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(f->Eingeklappt());
    QAction* auto_ = nullptr;
    for (QAction* a : f->Menue()->findChildren<QAction*>())
        if (a->objectName() == QStringLiteral("CheckBox2"))
            auto_ = a;
    ASSERT_TRUE(auto_);
    // trigger() switches the checkable item off as a click in the menu would. The same signal as
    // before must then leave the window open.
    auto_->trigger();
    EXPECT_FALSE(auto_->isChecked());
    emit qapp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(f->Eingeklappt());
    emit qapp->applicationStateChanged(Qt::ApplicationActive);
    Schliesse(f);
    // The settings keys are Windows-1252 bytes, hence the escapes. The literal is split before the
    // e because e is a hex digit and would otherwise be read as part of the escape for ß.
    EXPECT_FALSE(shell::ProgrammIni().ReadBool("T-Rechner Optionen", "Auto-Gr\xF6\xDF" "e", true));
    // the file on disk is Windows-1252, as the program's settings always were
    const std::string datei = veltocam::testing::readBytes(shell::ProgrammIni().FileName());
    EXPECT_NE(datei.find("[T-Rechner Optionen]"), std::string::npos);
    EXPECT_NE(datei.find("Auto-Gr\xF6\xDF" "e=0"), std::string::npos);
}

// A right click on a key focuses it and offers "Direkthilfe" for the key's help context.
TEST_F(RechnerFenster, RightClickOnAKeyOffersDirectHelp)
{
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    auto* gleich = f->Tastenfeld().findChild<QPushButton*>(QStringLiteral("Button16"));
    ASSERT_TRUE(gleich);
    const QPoint mitte = gleich->rect().center();
    // Sent directly to the key with its centre in both local and screen coordinates, so the result
    // does not depend on where the mouse pointer stands.
    QContextMenuEvent klick(QContextMenuEvent::Mouse, mitte, gleich->mapToGlobal(mitte));
    QApplication::sendEvent(gleich, &klick);
    // The help context follows the focus, so the click must move the focus before the menu is
    // used. The window then answers 9919 for this key, and 9937 once the field DB has the focus.
    EXPECT_EQ(f->focusWidget(), gleich);
    EXPECT_EQ(f->DirektHilfeKontext(), 9919);
    // The menu is open while the test goes on, so it is shown without blocking the event handler.
    QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->actions().size(), 1);
    EXPECT_EQ(popup->actions().at(0)->text(), QStringLiteral("Direkthilfe"));
    // An open popup takes the keyboard and mouse input, so it has to go before the focus moves on
    // to a field.
    popup->close();
    f->Geometrie().DreieckFeld(DB)->setFocus();
    EXPECT_EQ(f->DirektHilfeKontext(), 9937);
}

// Clipboard keys on the keypad, the number systems bound to their fields, and Up, Down and
// Enter moving between the triangle's fields with their wrap-arounds.
TEST_F(RechnerFenster, ClipboardNumberSystemsAndMovingBetweenFields)
{
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    f->Tastenfeld().setFocus();
    // The letter x multiplies like the asterisk does.
    for (char c : std::string("12x4="))
        QTest::keyClick(f, c);
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("48"));
    QApplication::clipboard()->setText(QStringLiteral("2.5"));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Tastenfeld().Tastenfeld().Anzeige, "2.5");
    // The comma alone is not what is tested here; the trailing x makes the text no number, and the
    // display must keep 2.5 and not be cleared.
    QApplication::clipboard()->setText(QStringLiteral("2,5x"));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Tastenfeld().Tastenfeld().Anzeige, "2.5"); // not a number: nothing changes
    // Removes one character of the display, not one digit: the decimal point stays, so typing can
    // go on with another decimal.
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(f->Tastenfeld().Tastenfeld().Anzeige, "2.");

    TGeometrieTeil& g = f->Geometrie();
    // Start field, key, field that must have the focus afterwards. The first three rows wrap round
    // the ends, Enter on DFlaeche leading back to DA; the last two are steps inside the order,
    // where DBeta follows DA and DB comes before DGamma.
    const struct {
        int von;
        Qt::Key taste;
        int nach;
    } wege[] = {{DA, Qt::Key_Up, DGamma}, {DGamma, Qt::Key_Down, DA}, {DFlaeche, Qt::Key_Return, DA},
                {DGamma, Qt::Key_Up, DB},  {DA, Qt::Key_Down, DBeta}};
    for (const auto& w : wege) {
        SCOPED_TRACE(w.von);
        g.DreieckFeld(w.von)->setFocus();
        QTest::keyClick(g.DreieckFeld(w.von), w.taste);
        // Asks the window which field it gives the keyboard to, which stays right even when the
        // window is not the active one.
        EXPECT_EQ(f->focusWidget(), g.DreieckFeld(w.nach));
    }

    f->SpezialUmschalten();
    // A fixed today makes the day count independent of the clock. 31 December 2020 is day 366 of a
    // leap year, a Thursday in ISO week 53, and one day before this today.
    f->Spezial().SetzeHeute(QDate(2021, 1, 1));
    f->Spezial().SetzeDatum(QDate(2020, 12, 31));
    EXPECT_EQ(f->Spezial().Woche(), QStringLiteral("53"));
    EXPECT_EQ(f->Spezial().TagImJahr(), QStringLiteral("366"));
    EXPECT_EQ(f->Spezial().WochentagName(), QStringLiteral("Donnerstag"));
    EXPECT_EQ(f->Spezial().TageBisHeute(), QStringLiteral("1"));
    f->Spezial().ZeigeSeite(TSpezialTeil::Zahlensysteme);
    // 255 is 15 * 16 + 15, or 3 * 64 + 7 * 8 + 7, or eight binary ones; typing in one field fills
    // the others.
    Tippe(f->Spezial().ZahlFeld(10), QStringLiteral("255"));
    EXPECT_EQ(f->Spezial().ZahlFeld(16)->text(), QStringLiteral("FF"));
    EXPECT_EQ(f->Spezial().ZahlFeld(2)->text(), QStringLiteral("11111111"));
    EXPECT_EQ(f->Spezial().ZahlFeld(8)->text(), QStringLiteral("377"));
    // 9 is no octal digit. The decimal field is emptied, so the 255 from before cannot be taken
    // for the result.
    Tippe(f->Spezial().ZahlFeld(8), QStringLiteral("9"));
    EXPECT_TRUE(f->Spezial().ZahlFeld(10)->text().isEmpty());
    // The field typed in is rewritten too, in capitals.
    Tippe(f->Spezial().ZahlFeld(16), QStringLiteral("ff"));
    EXPECT_EQ(f->Spezial().ZahlFeld(16)->text(), QStringLiteral("FF"));
    EXPECT_EQ(f->Spezial().ZahlFeld(10)->text(), QStringLiteral("255"));
}

// The currency dialog: a cancel at the second query keeps the new first name; the buttons, the
// menu item and the stored settings follow the answers.
TEST_F(RechnerFenster, CurrencyConversionDialog)
{
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // answers the queries one after the other as they open; an empty answer cancels
    struct Antworten {
        // Answers still to be given, in the order of the queries; empty at the end means that all
        // expected queries appeared.
        std::vector<QString> offen;
        // The dialog answered last, so that it gets no second answer while it is still closing. As
        // a QPointer it turns null when that dialog is deleted, and a new one at the same address
        // is not mistaken for it.
        QPointer<QWidget> letzter;
        QTimer uhr;
        explicit Antworten(std::vector<QString> a) : offen(std::move(a))
        {
            uhr.setInterval(15);
            // WaehrungAendern blocks in its queries, but their event loops keep this timer
            // running. The callback holds this, so the object must stay in place; its destruction
            // ends the timer and the connection.
            QObject::connect(&uhr, &QTimer::timeout, [this] {
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d || d == letzter || !d->isVisible() || offen.empty())
                    return;
                letzter = d;
                // Copied, because a reference to the first element would dangle after the erase.
                const QString a = offen.front();
                offen.erase(offen.begin());
                if (a.isEmpty()) {
                    d->reject();
                    return;
                }
                if (auto* feld = d->findChild<QLineEdit*>())
                    feld->setText(a);
                d->accept();
            });
            uhr.start();
        }
    };
    {
        // The first query is answered, the second cancelled: the new first name is kept, the
        // second stays €, and no third query is expected.
        Antworten antworten({QStringLiteral("EUR"), QString()});
        f->WaehrungAendern();
        EXPECT_TRUE(antworten.offen.empty());
    }
    auto* knopf = f->Tastenfeld().findChild<QPushButton*>(QStringLiteral("Button18"));
    ASSERT_TRUE(knopf);
    EXPECT_EQ(knopf->text(), QStringLiteral("EUR => €"));
    {
        Antworten antworten({QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("1.25")});
        f->WaehrungAendern();
        EXPECT_TRUE(antworten.offen.empty());
    }
    EXPECT_EQ(knopf->text(), QStringLiteral("EUR => USD"));
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("EUR in USD umrechnen"));
    // 1.25 has an exact binary form, so comparing for equality is sound here and for the stored
    // value below.
    EXPECT_EQ(f->Tastenfeld().Faktor(), 1.25);
    QAction* item = nullptr;
    for (QAction* a : f->Menue()->findChildren<QAction*>())
        if (a->objectName() == QStringLiteral("Whrungsumrechnungndern1"))
            item = a;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Währungsumrechnung ändern (1.25)"));
    f->Tastenfeld().setFocus();
    for (char c : std::string("10"))
        QTest::keyClick(f, c);
    knopf->click();
    // The factor says how many EUR make one USD, so the amount is divided: 10 / 1.25 = 8.
    EXPECT_EQ(f->Tastenfeld().Tastenfeld().Anzeige, "8");
    Schliesse(f);
    EXPECT_EQ(shell::ProgrammIni().ReadString("T-Rechner Optionen", "WEEinheit2", ""), "USD");
    EXPECT_EQ(shell::ProgrammIni().ReadFloat("T-Rechner Optionen", "WEFaktor", 0), 1.25L);
}

// The triangle page printed into a PDF file lies 200 printer pixels from the left and top edge.
TEST_F(RechnerFenster, PrintsTheVisiblePageIntoPdf)
{
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    TGeometrieTeil& g = f->Geometrie();
    Tippe(g.DreieckFeld(DA), QStringLiteral("3"));
    Tippe(g.DreieckFeld(DB), QStringLiteral("4"));
    Tippe(g.DreieckFeld(DC), QStringLiteral("5"));
    veltocam::testing::TempFolder tmp("rechner-druck");
    const QString pdf = QString::fromStdString((tmp.path() / "dreieck.pdf").string());
    {
        // The block ends the printer object before pdftoppm opens the file, so that nothing is
        // still held back by it.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        drucker.setFullPage(true); // measured from the paper's edge
        f->DruckeSeite(drucker);
        // The positions below rest on this value: 200 pixels at 1200 dpi are a sixth of an inch,
        // which is 50 pixels in the 300 dpi picture.
        EXPECT_EQ(drucker.resolution(), 1200);
    }
    const QString prefix = QString::fromStdString((tmp.path() / "seite").string());
    QProcess p;
    // With -singlefile the tool adds only ".png" to the prefix and no page number. The program has
    // to be installed; if it cannot start, the wait returns false.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QImage bild(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(bild.isNull());
    // bounding box of everything that is not white; 200 printer pixels at 1200 dpi are 50 here
    int links = bild.width(), oben = bild.height(), rechts = -1, unten = -1;
    // The box starts inverted, so the first dark pixel sets all four edges, and rechts still at -1
    // means an empty page. Tints with a grey value of 200 or more are left out.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 200) {
                links = std::min(links, x);
                oben = std::min(oben, y);
                rechts = std::max(rechts, x);
                unten = std::max(unten, y);
            }
    ASSERT_GE(rechts, 0) << "empty page";
    QWidget* seite = g.SeitenWidget(TGeometrieTeil::Dreieck);
    // Picture pixels per screen pixel of the page: 300 / 96 = 3.125 on a screen with 96 dpi.
    const double faktor = 300.0 / seite->logicalDpiX();
    EXPECT_GE(links, 50);
    EXPECT_GE(oben, 50);
    // The first ink may lie up to 30 screen pixels to the right of the offset and 40 below it, as
    // room for the page's own margin.
    EXPECT_LT(links, 50 + 30 * faktor);
    EXPECT_LT(oben, 50 + 40 * faktor);
    // the picture is scaled from screen to printer resolution (less 200 printer pixels)
    EXPECT_LE(rechts, 50 + seite->width() * faktor - 50 + 2);
    // Catches a page printed without scaling: at 96 dpi a page 480 pixels wide should reach beyond
    // 50 + 750 = 800, but unscaled it would end near 50 + 120.
    EXPECT_GT(rechts, 50 + seite->width() * faktor / 2);
}

// In English the window, its keys and the currency texts are translated; screenshots of both
// languages go to VELTOCAM_SCREENSHOTS when it is set.
TEST_F(RechnerFenster, EnglishTextsAndScreenshots)
{
    // Without the variable ziel is nullptr; the checks run all the same and only the pictures are
    // left out.
    const char* ziel = std::getenv("VELTOCAM_SCREENSHOTS");
    for (int sprache : {1, 2}) {
        // Set before opening, so that the window is built with its texts in this language.
        // TearDown goes back to 1.
        components::SetzeSprache(sprache);
        shell::TaschenrechnerOeffnen();
        TTRechner* f = Fenster();
        ASSERT_TRUE(f);
        ASSERT_TRUE(Aktiviere(f));
        Tippe(f->Geometrie().DreieckFeld(DA), QStringLiteral("3"));
        Tippe(f->Geometrie().DreieckFeld(DB), QStringLiteral("4"));
        Tippe(f->Geometrie().DreieckFeld(DC), QStringLiteral("5"));
        // the circle page bound to its solver
        TGeometrieTeil& g = f->Geometrie();
        g.ZeigeSeite(TGeometrieTeil::Kreis);
        Tippe(g.KreisFeld(KR), QStringLiteral("10"));
        Tippe(g.KreisFeld(KAlpha), QStringLiteral("60"));
        Tippe(g.KreisFeld(KRi), QStringLiteral("6"));
        // With r = 10 and 60 degrees the segment is 50 * (1.0472 - 0.8660) = 9.06 and the chord 2
        // * 10 * sin 30° = 10; the ring down to ri = 6 is 64 pi = 201.06.
        EXPECT_EQ(g.KreisFeld(KASG)->text().trimmed(), QStringLiteral("9.06"));
        EXPECT_EQ(g.KreisFeld(KLKS)->text().trimmed(), QStringLiteral("10.00"));
        EXPECT_EQ(g.KreisFeld(KAa)->text().trimmed(), QStringLiteral("201.06"));
        if (ziel)
            f->grab().save(QStringLiteral("%1/rechner_%2_kreis.png").arg(QString::fromLocal8Bit(ziel), sprache == 1 ? "de" : "en"));
        g.ZeigeSeite(TGeometrieTeil::Dreieck);
        QApplication::processEvents(); // the area lays the page out again
        auto* aus = f->Tastenfeld().findChild<QPushButton*>(QStringLiteral("BitBtn3"));
        ASSERT_TRUE(aus);
        if (sprache == 2) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Calculator Velto"));
            EXPECT_EQ(aus->text(), QStringLiteral("Off (Ctrl+A)"));
            EXPECT_EQ(f->Menue()->actions().at(0)->text(), QStringLiteral("&File"));
        } else {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Taschenrechner Velto"));
            EXPECT_EQ(aus->text(), QStringLiteral("Aus (Strg+A)"));
        }
        if (ziel) {
            const QString name = QStringLiteral("%1/rechner_%2").arg(QString::fromLocal8Bit(ziel), sprache == 1 ? "de" : "en");
            f->grab().save(name + QStringLiteral("_dreieck.png"));
            f->SpezialUmschalten();
            f->Spezial().ZeigeSeite(TSpezialTeil::Barcode);
            Tippe(f->Spezial().BarcodeEingabe(), QStringLiteral("ABC"));
            f->grab().save(name + QStringLiteral("_barcode.png"));
            f->GeometrieUmschalten();
        }
        Schliesse(f);
        // Closing has just stored this pass's options, so they are erased afterwards and not
        // before; the second language starts from the defaults like the first.
        shell::ProgrammIni().EraseSection("T-Rechner Optionen");
    }
}

// Both geometry pages carry their sketch beside the preview: drawn, whole inside the page and
// clear of the fields, with the coloured height, median and bisector lines.
TEST_F(RechnerFenster, GeometryPagesShowTheirSketches)
{
    shell::TaschenrechnerOeffnen();
    TTRechner* f = Fenster();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Aktiviere(f));
    TGeometrieTeil& g = f->Geometrie();
    for (const auto seite : {TGeometrieTeil::Dreieck, TGeometrieTeil::Kreis}) {
        SCOPED_TRACE(static_cast<int>(seite));
        g.ZeigeSeite(seite);
        QApplication::processEvents();
        QWidget* blatt = g.SeitenWidget(seite);
        auto* bild = blatt->findChild<QWidget*>(seite == TGeometrieTeil::Dreieck ? QStringLiteral("Image1")
                                                                                 : QStringLiteral("Image2"));
        ASSERT_TRUE(bild);
        ASSERT_TRUE(bild->isVisible());
        // Mapped into the page's coordinates, since picture and fields may sit in different
        // containers; only then can the rectangles be compared.
        const QRect r(bild->mapTo(blatt, QPoint(0, 0)), bild->size());
        EXPECT_TRUE(blatt->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(r.width(), 150);
        for (auto* feld : blatt->findChildren<QLineEdit*>())
            EXPECT_FALSE(QRect(feld->mapTo(blatt, QPoint(0, 0)), feld->size()).intersects(r)) << feld->objectName().toStdString();
        const QImage pixel = bild->grab().toImage();
        int schwarz = 0, blau = 0, rot = 0;
        for (int y = 0; y < pixel.height(); ++y)
            for (int x = 0; x < pixel.width(); ++x) {
                const QColor c = pixel.pixelColor(x, y);
                // Each comparison adds 0 or 1. The limits lie well apart, so a smoothed edge pixel
                // of mixed colour counts for none of the three.
                schwarz += c.red() < 60 && c.green() < 60 && c.blue() < 60;
                blau += c.blue() > 150 && c.red() < 80 && c.green() < 80;
                rot += c.red() > 150 && c.green() < 80 && c.blue() < 80;
            }
        // Lower limits only: they show that outline and coloured lines were drawn at all, not
        // their exact shape. An empty picture gives 0 for the coloured lines.
        EXPECT_GT(schwarz, 100);
        EXPECT_GT(blau, 20);
        EXPECT_GT(rot, 20);
    }
    Schliesse(f);
}

} // namespace calculator_window_test
