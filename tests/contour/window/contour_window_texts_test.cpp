#include "press_control.h"
#include "components/filebrowser/file_list_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_print.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_keys.h"
#include "contour/window/engraving_page.h"

#include "drawing/tdxf.h"
#include "platform/error_hook.h"
#include "platform/program_paths.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QAbstractSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QKeyEvent>
#include <QWheelEvent>
#include "qtry_gtest.h"
#include "window_controls.h"
#include "wheel_turn.h"
#include "window_widgets.h"
#include "window_activation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace shell = veltocam::shell;
namespace contour = veltocam::contour;
namespace platform = veltocam::platform;
using contour::TVELTOKontur;

namespace contour_window_texts_test {

// Shared base of the window tests. The window is shown and activated for real, since focus,
// visibility and scroll ranges are what most of the checks depend on.
class KonturTexte : public ::testing::Test {
protected:
    // The program folder is set before the window is constructed, so that settings read from it
    // during construction come from the test folder. A failing ASSERT here makes googletest skip
    // the test body, so the bodies may use the window and t without checking them; TearDown still
    // runs.
    void SetUp() override
    {
        // Settings files left open by an earlier test are closed first, before the folder changes
        // under them.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        fenster = std::make_unique<TVELTOKontur>();
        fenster->resize(1400, 800);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(fenster.get()));
        fenster_controls::HauptTabsVon(*fenster)->show();
        t = fenster->Texte;
        // Stands in for the message box: the text is kept and false is returned, which counts as
        // No. A search that reaches the end of the text therefore stops there unless a test
        // installs a handler that returns true.
        t->Meldung = [this](const QString& text, bool) {
            meldungen << text;
            return false;
        };
    }
    void TearDown() override
    {
        // The window goes first, while the program folder and settings are still in place. From
        // here on t points to nothing valid.
        fenster.reset();
        // The factory is shared by the whole process. Clearing it here also covers tests that an
        // ASSERT ended early.
        shell::Fabriken().BildEinrichten = nullptr;
        shell::SchliesseIniDateien();
    }
    // Pages are addressed by object name. The switch goes through the tab widget, so the window's
    // own reactions to a page change run as well.
    void zeigeSeite(const char* name)
    {
        fenster_controls::HauptTabsVon(*fenster)->setCurrentWidget(fenster->findChild<QWidget*>(QString::fromLatin1(name)));
    }
    // A drawing loaded as the user loads one, which enables "Drucken"; the CNC page shown as
    // after "Start".
    void ladeZeichnung()
    {
        const auto datei = ordner.programFolder() / "druck.dxf";
        // A minimal drawing of code and value lines: one LINE on layer 0 from (0, 0, 0) to (100,
        // 50, 0). The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the window loads it.
        std::ofstream(datei, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n"
                                                   "11\n100\n21\n50\n31\n0\n0\nENDSEC\n0\nEOF\n";
        // The file browser stays after the load.
        auto& ausblenden = shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1;
        // The setting is a reference into shared settings, so its old value is kept and written
        // back after the load.
        const bool vorher = ausblenden;
        ausblenden = false;
        const bool geladen = fenster->DateiLaden(QString::fromStdString(datei.string()), false);
        // Restored before the assertion, because a failing ASSERT returns at once and would leave
        // the changed setting behind.
        ausblenden = vorher;
        ASSERT_TRUE(geladen);
        for (int i = 0; i < fenster_controls::HauptTabsVon(*fenster)->count(); ++i)
            fenster_controls::HauptTabsVon(*fenster)->setTabVisible(i, true);
    }
    // "Drucken" pressed.
    void drucke()
    {
        QPushButton* knopf = fenster_controls::KnopfVon(*fenster, contour::TVorKnopf::Drucken);
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    // Puts a text into the NC memo and makes it ready for keys. The page is shown first because a
    // widget on a hidden page cannot take the focus at once. Setting the plain text also puts the
    // caret at position 0, from where the searches in the tests start.
    QPlainTextEdit* ncMemo(const QString& text)
    {
        zeigeSeite("TabSheetCNC");
        fenster_controls::NCMemoVon(*fenster)->setPlainText(text);
        fenster_controls::NCMemoVon(*fenster)->setFocus();
        return fenster_controls::NCMemoVon(*fenster);
    }
    // Typed characters, Latin-1 ones included.
    static void tippe(QWidget* ziel, const QString& text)
    {
        for (const QChar c : text) {
            // Qt's key codes for Latin-1 letters equal the code of the capital letter: x gives
            // 0x58, Key_X, and ä gives 0xC4, Key_Adiaeresis. The event's text keeps the character
            // as typed, so the memo still sees a small letter.
            const int taste = c.toUpper().unicode();
            QKeyEvent runter(QEvent::KeyPress, taste, Qt::NoModifier, QString(c));
            QApplication::sendEvent(ziel, &runter);
            QKeyEvent hoch(QEvent::KeyRelease, taste, Qt::NoModifier, QString(c));
            QApplication::sendEvent(ziel, &hoch);
        }
    }
    // Leaves the anchor at pos and the caret behind the selection, so a following search starts
    // after it. A line break counts as one position: 0 and 9 in "G0 X0\nG1 X10" select "G0 X0\nG1
    // ".
    static void selektiere(QPlainTextEdit* memo, int pos, int laenge)
    {
        QTextCursor c(memo->document());
        c.setPosition(pos);
        c.setPosition(pos + laenge, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
    }
    // A wheel turn at the middle of a widget; true when something took it.
    static bool rad(QWidget* ziel, int delta, Qt::KeyboardModifiers tasten)
    {
        // The event goes straight to the given widget, whatever lies under the pointer. That
        // separates this helper from DreheRad, which takes a screen position and reports the
        // widget found there. A delta of 120 is one notch away from the user.
        const QPointF mitte(ziel->width() / 2.0, ziel->height() / 2.0);
        QWheelEvent e(mitte, ziel->mapToGlobal(mitte), QPoint(), QPoint(0, delta), Qt::NoButton, tasten,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(ziel, &e);
        return e.isAccepted();
    }

    // Declared before the window, so that the folder is destroyed after it even if TearDown did
    // not get to release the window.
    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> fenster;
    // Borrowed from the window in SetUp and not deleted here.
    contour::TKonturTexte* t = nullptr;
    // Message texts in the order they came. It stops growing once a test puts another handler into
    // t->Meldung.
    QStringList meldungen;
};

// Covers the two modes of the replace command: true replaces throughout the text and reports the
// count, false handles a single match and depends on LetzteFundPos.
TEST_F(KonturTexte, ReplaceAllCountsAndReplaceAfterAClickOnlySelectsTheNextMatch)
{
    QPlainTextEdit* memo = ncMemo(QStringLiteral("X X X"));
    t->SuchText->setText(QStringLiteral("X"));
    // The replacement contains the search text on purpose. If the search went on inside the
    // inserted "XX", it would find X again and never finish; the count of 3 shows that it
    // continues behind the insertion.
    t->ErsetzText->setText(QStringLiteral("XX"));
    t->GrossKlein->setChecked(true);
    t->ReplaceDialog1Replace(true);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("XX XX XX"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.front(), QStringLiteral("Das Textende ist erreicht! \r\rDer Suchtext wurde 3 mal ersetzt!"));

    memo->setPlainText(QStringLiteral("G1 X1 X2"));
    meldungen.clear();
    t->ReplaceDialog1Find();
    // In "G1 X1 X2" the first X stands at index 3 and the second at index 6.
    EXPECT_EQ(memo->textCursor().selectionStart(), 3);
    // A click elsewhere: the selection is no longer the match found last.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->cursorRect(memo->textCursor()).center());
    // The caret now stands at 2, so the next search meets the X at 3 again. The selected "G1" must
    // not be overwritten by the replace command.
    selektiere(memo, 0, 2);
    EXPECT_EQ(t->LetzteFundPos, -1);
    t->ErsetzText->setText(QStringLiteral("Y"));
    // With LetzteFundPos at -1 there is no match to replace, so this call only searches: the text
    // stays and the X at 3 becomes the match found last.
    t->ReplaceDialog1Replace(false);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("G1 X1 X2"));
    EXPECT_EQ(memo->textCursor().selectionStart(), 3);
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("X"));
    // Now it is the match found last: replaced, and the next one selected.
    t->ReplaceDialog1Replace(false);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("G1 Y1 X2"));
    // Y is as long as X, so the second match is still at 6. Nothing was reported, because a next
    // match existed.
    EXPECT_EQ(memo->textCursor().selectionStart(), 6);
    EXPECT_TRUE(meldungen.isEmpty());
}

// Shows the wildcard, the limit at a line end and the question at the end of the text. The search
// ignores case here, as "g?x10" finds "G01 X10".
TEST_F(KonturTexte, FindWrapsOnlyWhenTheUserSaysSoAndF3FindsNext)
{
    QPlainTextEdit* memo = ncMemo(QStringLiteral("G01 X10\nG\nX10"));
    t->SuchText->setText(QStringLiteral("g?x10"));
    t->ReplaceDialog1Find();
    // The question mark covers the three characters "01 " here, so it is not limited to a single
    // one.
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("G01 X10"));
    QTest::keyClick(memo, Qt::Key_F3);
    // "G" and "X10" on the last two lines would match if the wildcard could span a line break. The
    // recording handler answers No, so the search ends with this one message.
    EXPECT_EQ(meldungen.size(), 1) << "no match across the line break";
    EXPECT_TRUE(meldungen.value(0).contains(QStringLiteral("\"g?x10\" konnte nicht gefunden werden.")));
    // Answers Yes from now on, which lets the search wrap. This handler does not record, so
    // meldungen stays at one entry.
    t->Meldung = [](const QString&, bool) { return true; };
    t->ReplaceDialog1Find();
    EXPECT_EQ(memo->textCursor().selectionStart(), 0) << "Yes searches again from the start";
}

TEST_F(KonturTexte, FindTextTakenFromASelectionOverTwoLinesFindsThoseLines)
{
    ladeZeichnung();  // "Suchen" works on a loaded file
    QPlainTextEdit* memo = ncMemo(QStringLiteral("G0 X0\nG1 X10\nG0 X0\nG1 X10"));
    // Nine characters: the five of "G0 X0", the line break and the three of "G1 ". The selection
    // therefore ends inside the second line.
    selektiere(memo, 0, 9);
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(fenster.get(), QStringLiteral("SuchenTextDialog")));
    t->ReplaceDialog1->hide();
    // The search field must hold a real line break. Qt's selectedText gives a paragraph separator
    // (U+2029) in its place, which would not match the memo's plain text.
    ASSERT_EQ(t->SuchText->text(), QStringLiteral("G0 X0\nG1 "));
    t->ReplaceDialog1Find();
    EXPECT_TRUE(meldungen.isEmpty());
    // The selection at 0 is not found again, as the search starts behind it. The first two lines
    // take 6 + 7 = 13 positions, and the match is 9 long, so it ends at 22.
    EXPECT_EQ(memo->textCursor().selectionStart(), 13);
    EXPECT_EQ(memo->textCursor().selectionEnd(), 22);
}

TEST_F(KonturTexte, RenumberingAsksTheLinesAndTheStatusLineShowsHoursPastADay)
{
    QPlainTextEdit* memo = ncMemo(QStringLiteral("%\nN5 G0 X0\nG1 X10\nN7G2\nN8 G1 Y5"));
    // The settings are written by key, and the renumbering and the byte count below take their
    // patterns, step and line end from them.
    auto& e = fenster->Einstellungen();
    ASSERT_TRUE(e.SetWertText("EditBSchrittD", "N? "));
    ASSERT_TRUE(e.SetWertText("EditBAusnahmezeichen", "%"));
    ASSERT_TRUE(e.SetWertText("SpinEditBSchrittE", "10"));
    e.SetBool("CheckBoxSchrittDAlleZ", false);
    // Two bytes per line break, although the memo keeps a single character. The byte counts in the
    // status line below depend on it.
    ASSERT_TRUE(e.SetWertText("EditBZeilenumbruch", "$0D$0A"));
    QStringList vorgaben;
    QStringList antworten{QStringLiteral("3"), QStringLiteral("5")};
    // The third argument works both ways: it comes in with the suggested value, which is recorded,
    // and goes out with the answer. Returning true stands for OK.
    t->Eingabe = [&](const QString&, const QString&, QString& antwort) {
        vorgaben << antwort;
        antwort = antworten.takeFirst();
        return true;
    };
    fenster->findChild<QPushButton*>(QStringLiteral("BitBtnNCPBefehleN"))->click();
    EXPECT_EQ(vorgaben, (QStringList{QStringLiteral("2"), QStringLiteral("5")}));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("%\nN5 G0 X0\nG1 X10\nN7G2\nN15 G1 Y5"));

    // A wrong answer ends the command before any change.
    antworten = QStringList{QStringLiteral("drei")};
    // There is just one answer left in the list. A command that asked for the second line number
    // after the wrong first one would call takeFirst on an empty list.
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(fenster.get(), QStringLiteral("BitBtnNCPBefehleN")));
    EXPECT_EQ(meldungen.value(0), QStringLiteral("Falsche Eingabe! Geben sie nur ganze Zahlen ein!"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("%\nN5 G0 X0\nG1 X10\nN7G2\nN15 G1 Y5"));

    // The picture follows the text (a changed text would be read again when the caret moves).
    t->MemoGeaendert = false;
    // Seconds: 90000 / 3600 = 25 hours. A time-of-day format would wrap after 24 hours and show
    // 01:00:00.
    t->Bearbeitungszeit = 90000;
    memo->moveCursor(QTextCursor::Start);
    memo->moveCursor(QTextCursor::Down);
    t->MemoZeigeZeilevonZeilen();
    EXPECT_EQ(t->StatusText, QStringLiteral("Zeile 2 / 5  ( 3 Byte = 0 KB  /  36 Byte = 0 KB )  "
                                            "Bearbeitungszeit ca. 25:00:00"));
    zeigeSeite("TabSheetDXF");
    // The empty DXF memo counts as one line, and the page shows neither bytes nor a machining
    // time.
    EXPECT_EQ(t->StatusText, QStringLiteral("Zeile 1 / 1"));
}

// The three aids work on a key as it is typed, and they combine: with capitals on, ä becomes "AE"
// and the comma becomes a point.
TEST_F(KonturTexte, TypingAidsOfTheNcMemo)
{
    QPlainTextEdit* memo = ncMemo(QString());
    t->CheckBoxNCPBUmlaute->setChecked(true);
    t->CheckBoxNCPBGrosschr->setChecked(true);
    t->CheckBoxNCPBKomma->setChecked(true);
    tippe(memo, QString::fromUtf8("xä1,5"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("XAE1.5"));
    t->CheckBoxNCPBGrosschr->setChecked(false);
    tippe(memo, QString::fromUtf8("ö"));
    // With capitals off, ö gives "oe". The text typed before is left as it was.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("XAE1.5oe"));
}

// The same modifier keys mean different things over the drawing and over a memo, so both are
// checked, followed by the combo boxes, which must not change by accident.
TEST_F(KonturTexte, WheelZoomsAndMovesOverTheDrawingScrollsMemosAndLeavesUnfocusedCombosAlone)
{
    auto* zeichnung = fenster->findChild<QWidget*>(QStringLiteral("PaintPanel1"));
    QList<int> tasten;
    // Records the view key that a wheel turn is translated into, in place of moving the drawing.
    t->AnsichtsTaste = [&tasten](int taste) { tasten << taste; };
    EXPECT_TRUE(rad(zeichnung, 120, Qt::ControlModifier));
    EXPECT_EQ(fenster->ZoomTastenSchritte, 1) << "Ctrl and up zooms in";
    rad(zeichnung, -120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fenster->ZoomTastenSchritte, 0) << "Ctrl wins over Shift";
    // With Alt and Ctrl together Alt decides, as the turn gives Home and not a zoom step. Shift
    // turns the wheel sideways, and no modifier gives the plain Down key.
    rad(zeichnung, 120, Qt::AltModifier | Qt::ControlModifier);
    rad(zeichnung, -120, Qt::ShiftModifier);
    rad(zeichnung, -120, Qt::NoModifier);
    EXPECT_EQ(tasten, (QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Down}));

    // One line of 400 characters and 300 line breaks, so that the memo can scroll both ways.
    // Without a range the checks on the scroll values would prove nothing.
    QPlainTextEdit* memo = ncMemo(QString(400, QLatin1Char('x')) + QString(QStringLiteral("\n")).repeated(300));
    // The memo lays its text out after the window settled; wait for its scroll ranges.
    QTRY_VERIFY(memo->horizontalScrollBar()->maximum() > 0 && memo->verticalScrollBar()->maximum() > 0);
    memo->horizontalScrollBar()->setValue(0);
    memo->verticalScrollBar()->setValue(0);
    // Here Shift beats Ctrl, the reverse of the order over the drawing.
    rad(memo->viewport(), -120, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_GT(memo->horizontalScrollBar()->value(), 0) << "Shift wins: sideways";
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    rad(memo->viewport(), -120, Qt::AltModifier);
    EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    rad(memo->viewport(), 120, Qt::AltModifier);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0) << "Alt and up: to the start";

    auto* combo = fenster->findChild<QComboBox*>(QStringLiteral("ComboBoxVariante"));
    combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The middle of the three added entries: a turn towards the user would show as index 2, one
    // away from the user as index 0.
    combo->setCurrentIndex(1);
    memo->setFocus();
    rad(combo, -120, Qt::NoModifier);
    EXPECT_EQ(combo->currentIndex(), 1) << "an unfocused combo box keeps its value";
    combo->setFocus();
    rad(combo, -120, Qt::NoModifier);
    EXPECT_EQ(combo->currentIndex(), 2) << "the focused one changes as usual";
    // WheelFocus includes the bits of StrongFocus, so a plain non-zero test would also hit a box
    // that only takes Tab and click. The masked value is compared with the whole of WheelFocus.
    EXPECT_NE(combo->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << "the wheel must not give it the focus first";

    // A combo box on a settings page that scrolls: focused, it still changes by the wheel.
    zeigeSeite("TabSheetKonv");
    fenster_controls::KonvTabsVon(*fenster)->setCurrentWidget(fenster->findChild<QWidget*>(QStringLiteral("TabSheetVorg")));
    auto* einstellung = fenster->findChild<QWidget*>(QStringLiteral("TabSheetVorg"))->findChild<QComboBox*>();
    ASSERT_TRUE(einstellung);
    // Index 2 is expected after the turn, so the first combo box found on this page needs at least
    // three entries.
    einstellung->setCurrentIndex(1);
    einstellung->setFocus();
    rad(einstellung, -120, Qt::NoModifier);
    EXPECT_EQ(einstellung->currentIndex(), 2) << "the page must not scroll in place of the focused combo box";
}

TEST_F(KonturTexte, WheelOverAListScrollsTheListWhileAMemoHasTheFocus)
{
    auto* liste = new QListWidget;
    for (int i = 0; i < 300; ++i)
        liste->addItem(QString::number(i));
    // The layout makes the page the list's parent, so the list is deleted together with the
    // window.
    fenster->findChild<QWidget*>(QStringLiteral("TabSheetDXF"))->layout()->addWidget(liste);
    zeigeSeite("TabSheetDXF");
    QTest::qWait(20);
    // The memo gets enough lines to scroll. Were the wheel sent on to the focused widget, the memo
    // would move and the last check would fail.
    fenster_controls::DXFMemoVon(*fenster)->setPlainText(QString(QStringLiteral("\n")).repeated(300));
    fenster_controls::DXFMemoVon(*fenster)->setFocus();
    rad(liste->viewport(), -120, Qt::NoModifier);
    EXPECT_GT(liste->verticalScrollBar()->value(), 0);
    EXPECT_EQ(fenster_controls::DXFMemoVon(*fenster)->verticalScrollBar()->value(), 0);
}

// The number field a widget under the pointer belongs to (the edit inside a spin box counts).
QAbstractSpinBox* zahlenfeldVon(QWidget* w)
{
    // The walk stops at the window, so a field in a parent window is not taken for a hit. A null
    // pointer, as for a position with no widget, gives null.
    for (; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            return s;
    return nullptr;
}

// The values of every number field below a widget.
QStringList zahlenfeldWerte(const QWidget* seite)
{
    QStringList werte;
    // Uses the displayed text, since QAbstractSpinBox has no value of its own. Two lists taken
    // from the same unchanged page have the same order and can be compared as a whole.
    for (const QAbstractSpinBox* s : seite->findChildren<QAbstractSpinBox*>())
        werte << s->objectName() + QLatin1Char('=') + s->text();
    return werte;
}

// The scroll box around a field.
QScrollArea* boxUm(QWidget* feld)
{
    // Starts at the parent and returns the nearest scroll box, or null when the page has none;
    // callers check for that where it can happen.
    for (QWidget* w = feld->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(w))
            return box;
    return nullptr;
}

// The page scrolled so that the field sits in the middle of the view.
void mittig(QScrollArea* box, QWidget* feld)
{
    // Measured in the coordinates of the scrolled content, so the result does not depend on the
    // present scroll position.
    const int oben = feld->mapTo(box->widget(), QPoint(0, 0)).y();
    // With a field top of 500, a height of 20 and a view of 300 the bar goes to 500 + 10 - 150 =
    // 360. The bar limits the value to its range, so a field near an end of the page does not
    // reach the middle.
    box->verticalScrollBar()->setValue(oben + feld->height() / 2 - box->viewport()->height() / 2);
    QApplication::processEvents();
}

// A settings page of "Konvertierung" shown and the user's last field on it clicked into.
QWidget* zeigeKonvSeite(TVELTOKontur& f, const char* seite, const char* letztesFeld)
{
    fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
    auto* s = f.findChild<QWidget*>(QString::fromLatin1(seite));
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(s);
    // The newly shown page has to be laid out before positions on it mean anything.
    QApplication::processEvents();
    auto* feld = f.findChild<QWidget*>(QString::fromLatin1(letztesFeld));
    if (QScrollArea* box = boxUm(feld))
        mittig(box, feld);
    // A real click gives the focus the way a user does. The caller asserts that the field got it,
    // as the wheel checks rest on the focus being elsewhere than on the number field.
    QTest::mouseClick(feld, Qt::LeftButton, Qt::NoModifier, QPoint(5, feld->height() / 2));
    return feld;
}

// One notch over a field that does not have the focus, away from (up) or towards the user: the
// field keeps its value and the focus stays where it was; a page that scrolls turns.
void notchUeberFeld(QAbstractSpinBox* feld, QWidget* fokus, int delta)
{
    // Names the field and the direction in failures, because the helper runs in loops over both.
    SCOPED_TRACE(feld->objectName().toStdString() + (delta < 0 ? " down" : " up"));
    QScrollArea* box = boxUm(feld);
    ASSERT_TRUE(box);
    mittig(box, feld);
    QScrollBar* leiste = box->verticalScrollBar();
    // A field near the top of its page: just below the top edge, so that the page can turn back.
    if (delta > 0 && leiste->value() == leiste->minimum()) {
        // The field's top edge ends up 5 pixels below the upper edge of the view. That leaves the
        // page some way to turn back, while the field stays visible under the pointer.
        leiste->setValue(feld->mapTo(box->widget(), QPoint(0, 0)).y() - 5);
        QApplication::processEvents();
    }
    const int vorher = leiste->value();
    // Whether the page has room left in the direction of the turn. At the end of the page the bar
    // must stand still, and the field must still not take the notch.
    const bool rollt = delta < 0 ? vorher < leiste->maximum() : vorher > leiste->minimum();
    const QString wert = feld->text();
    // Taken after the last scrolling, since the screen position of the field moves with the page.
    const QPoint stelle = feld->mapToGlobal(feld->rect().center());
    // The notch has to land on this field or on the edit inside it; otherwise the unchanged value
    // would say nothing.
    ASSERT_EQ(zahlenfeldVon(veltocam::testing::DreheRad(stelle, delta)), feld);
    EXPECT_EQ(feld->text(), wert);
    EXPECT_FALSE(feld->hasFocus()) << "the wheel must not give the field the focus";
    EXPECT_TRUE(fokus->hasFocus());
    if (!rollt) {
        EXPECT_EQ(leiste->value(), vorher);
    } else if (delta < 0) {
        EXPECT_GT(leiste->value(), vorher) << "the page must turn";
    } else {
        EXPECT_LT(leiste->value(), vorher) << "the page must turn";
    }
}

// Checks three situations on one page: the pointer resting on an unfocused field, a turn in the
// course of which a field slides under the pointer, and a field that was clicked into.
TEST_F(KonturTexte, TheWheelTurnsTheKonfigPageOverNumberFieldsWithoutTheFocus)
{
    QWidget* fokus = zeigeKonvSeite(*fenster, "TabSheetBefehle", "EditBG0");
    ASSERT_TRUE(fokus->hasFocus());
    auto* konfig = fenster->findChild<QWidget*>(QStringLiteral("TabSheetBefehle"));
    auto* hoehe = fenster->findChild<QSpinBox*>(QStringLiteral("SpinEditBH2Off"));
    auto* komma = fenster->findChild<QSpinBox*>(QStringLiteral("SpinEditBKommaStellen"));
    ASSERT_TRUE(hoehe && komma);
    QScrollArea* box = boxUm(komma);
    ASSERT_TRUE(box && boxUm(hoehe) == box);
    QScrollBar* leiste = box->verticalScrollBar();
    ASSERT_GT(leiste->maximum(), 0);
    // The shown values are compared, and further down the stored settings too, so a change is
    // noticed in either place.
    const QStringList werte = zahlenfeldWerte(konfig);
    const auto hoeheVorher = fenster->Einstellungen().GetInteger("SpinEditBH2Off");
    const auto kommaVorher = fenster->Einstellungen().GetInteger("SpinEditBKommaStellen");

    // The pointer resting on "Offset Korrektur Höhe" or "Komma Stellen".
    for (QAbstractSpinBox* feld : {static_cast<QAbstractSpinBox*>(hoehe), static_cast<QAbstractSpinBox*>(komma)})
        for (int delta : {-120, 120})
            notchUeberFeld(feld, fokus, delta);

    // A turn that starts over empty page area goes on turning the page when a field comes under
    // the pointer. The pointer rests in the fields' column, between two rows, where a later
    // notch brings a number field under it; no combo box comes under it on the way (an
    // unfocused combo box takes the wheel without doing anything).
    QWidget* inhalt = box->widget();
    // This column is where the number fields lie, so content moving up under a resting pointer
    // brings them past it.
    const int x = hoehe->geometry().center().x();
    const int schritt = 3 * leiste->singleStep(); // a notch turns the page by three lines
    // Works in content coordinates. Null means bare page, as childAt does not return the content
    // widget itself.
    const auto unter = [&](int y) { return inhalt->childAt(x, y); };
    // The hit may be an inner part of a combo box, so the parents are looked at up to the content
    // widget.
    const auto combo = [&](int y) {
        for (QWidget* w = unter(y); w != nullptr && w != inhalt; w = w->parentWidget())
            if (qobject_cast<QComboBox*>(w))
                return true;
        return false;
    };
    int start = -1;
    int notches = 0;
    // Tries the empty places above the upper field, going upwards pixel by pixel over at most four
    // notches' height. After n notches towards the user the content at y + n * schritt lies under
    // the pointer, so those are the places to look at. The inner loop gives up a start as soon as
    // a combo box would come by.
    for (int y = hoehe->geometry().top() - 1; y > hoehe->geometry().top() - 4 * schritt && start < 0; --y) {
        if (unter(y) != nullptr)
            continue;
        for (int n = 1; n <= 4 && !combo(y + n * schritt); ++n)
            if (zahlenfeldVon(unter(y + n * schritt)) != nullptr) {
                start = y;
                // The n-th notch only brings the field under the pointer; one more is needed that
                // is turned while the field lies there. A field reached with n = 2 thus gives
                // three notches.
                notches = n + 1;
                break;
            }
    }
    ASSERT_GE(start, 0) << "no empty place above the fields";
    // Puts the start in the middle of the view, so that the pointer is over the visible page.
    leiste->setValue(start - box->viewport()->height() / 2);
    QApplication::processEvents();
    const QPoint zeiger = inhalt->mapToGlobal(QPoint(x, start));
    ASSERT_EQ(QApplication::widgetAt(zeiger), inhalt) << "the turn starts over empty page area";
    int ueberFeldern = 0;
    for (int i = 0; i < notches; ++i) {
        const int vorher = leiste->value();
        QWidget* dort = veltocam::testing::DreheRad(zeiger, -120);
        if (zahlenfeldVon(dort) != nullptr)
            ++ueberFeldern;
        // The step must be exact for all notches. A notch swallowed by a number field would leave
        // the bar where it was.
        EXPECT_EQ(leiste->value(), vorher + schritt)
            << "notch " << i << " over " << (dort ? dort->objectName().toStdString() : "nothing");
    }
    // Makes sure that the turn really passed over a number field and did not end on empty page.
    EXPECT_GE(ueberFeldern, 1);
    EXPECT_TRUE(fokus->hasFocus());
    EXPECT_EQ(zahlenfeldWerte(konfig), werte);
    EXPECT_EQ(fenster->Einstellungen().GetInteger("SpinEditBH2Off"), hoeheVorher);
    EXPECT_EQ(fenster->Einstellungen().GetInteger("SpinEditBKommaStellen"), kommaVorher);

    // Clicked into, "Komma Stellen" takes the wheel, and the page stays.
    mittig(box, komma);
    // Read after centring and before the click, so that scrolling caused by the click or by the
    // wheel shows up at the end.
    const int seite = leiste->value();
    const QPoint stelle = komma->mapToGlobal(komma->rect().center());
    QTest::mouseClick(komma, Qt::LeftButton, Qt::NoModifier, komma->rect().center());
    ASSERT_TRUE(komma->hasFocus());
    veltocam::testing::DreheRad(stelle, 120);
    EXPECT_EQ(komma->value(), kommaVorher + 1);
    EXPECT_EQ(fenster->Einstellungen().GetInteger("SpinEditBKommaStellen"), kommaVorher + 1);
    // Turning back checks the other direction and returns the field to its starting value.
    veltocam::testing::DreheRad(stelle, -120);
    EXPECT_EQ(komma->value(), kommaVorher);
    EXPECT_EQ(leiste->value(), seite);
}

// The same rule on three further pages, driven by a table. On all of them the page turns over an
// unfocused field, while a focused one takes the wheel.
TEST_F(KonturTexte, TheWheelTurnsTheOtherSettingsPagesOverNumberFieldsWithoutTheFocus)
{
    // A row names the page, the field to click for the focus, the number field under the pointer
    // and whether the page is expected to scroll.
    struct Fall {
        const char* Seite;
        const char* LetztesFeld;
        const char* Zahlenfeld;
        bool Rollt;
    };
    // The roughing count on the selection page, the engraving quality, a tool's count of the
    // defaults page (whose tool rows take two lines each, so that it scrolls too).
    const Fall faelle[] = {
        {"TabSheetSelekt", "ZEditE1", "SpinEditE1", true},
        {"TabSheetBeschr", "ZEditZSH", "SpinEditZQ", true},
        {"TabSheetVorg", "ZEditW1", "SpinEditW1", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Seite);
        QWidget* fokus = zeigeKonvSeite(*fenster, fall.Seite, fall.LetztesFeld);
        ASSERT_TRUE(fokus->hasFocus());
        auto* seite = fenster->findChild<QWidget*>(QString::fromLatin1(fall.Seite));
        QAbstractSpinBox* feld = nullptr;
        // Searches by name for a field that is visible and sits in a scroll box; if several
        // qualify, the last one is used.
        for (auto* s : seite->findChildren<QAbstractSpinBox*>(QString::fromLatin1(fall.Zahlenfeld)))
            if (s->isVisible() && boxUm(s) != nullptr)
                feld = s;
        ASSERT_TRUE(feld);
        // If the page had no scroll range, the helper would expect a still bar and pass without
        // having tested the turning. This assertion prevents that.
        ASSERT_EQ(boxUm(feld)->verticalScrollBar()->maximum() > 0, fall.Rollt);
        const QStringList werte = zahlenfeldWerte(seite);
        for (int delta : {-120, 120})
            notchUeberFeld(feld, fokus, delta);
        EXPECT_EQ(zahlenfeldWerte(seite), werte);

        // The notches before have moved the page, so the field is centred again before its screen
        // position is taken.
        mittig(boxUm(feld), feld);
        const QString wert = feld->text();
        const QPoint stelle = feld->mapToGlobal(feld->rect().center());
        QTest::mouseClick(feld, Qt::LeftButton, Qt::NoModifier, feld->rect().center());
        ASSERT_TRUE(feld->hasFocus());
        veltocam::testing::DreheRad(stelle, 120);
        EXPECT_NE(feld->text(), wert) << "the focused field changes by the wheel";
    }
}

// Whether F6 is a view key or closes the window depends on where the keyboard is. The closing case
// comes last, as the window is gone from the screen after it.
TEST_F(KonturTexte, ViewKeysTakeF6AndFieldsWalkInRings)
{
    // This edit holds the keyboard for the drawing view, so keys sent to it are treated as view
    // keys.
    auto* dummy = fenster->findChild<QLineEdit*>(QStringLiteral("DummyImageEdit"));
    QList<int> tasten;
    t->AnsichtsTaste = [&tasten](int taste) { tasten << taste; };
    dummy->setFocus();
    QTest::keyClick(dummy, Qt::Key_F6);
    QTest::keyClick(dummy, Qt::Key_Home);
    EXPECT_TRUE(fenster->isVisible()) << "F6 is a view key while the drawing view has the keyboard";
    EXPECT_EQ(tasten, (QList<int>{Qt::Key_F6, Qt::Key_Home}));
    EXPECT_TRUE(dummy->hasFocus());

    auto* konv = fenster_controls::KonvTabsVon(*fenster);
    zeigeSeite("TabSheetKonv");
    konv->setCurrentWidget(fenster->findChild<QWidget*>(QStringLiteral("TabSheetVorg")));
    // The two ends of the ring. Return in the last field goes to the first, and Up in the first
    // goes back to the last.
    QWidget* letztes = fenster->ControlVon(QStringLiteral("CheckBoxW7S"));
    QWidget* erstes = fenster->ControlVon(QStringLiteral("ZEditRohPlattenStearke"));
    ASSERT_TRUE(letztes && erstes);
    letztes->setFocus();
    QTest::keyClick(letztes, Qt::Key_Return);
    EXPECT_TRUE(erstes->hasFocus()) << "Enter in the last field goes round to the first";
    QTest::keyClick(erstes, Qt::Key_Up);
    EXPECT_TRUE(letztes->hasFocus());
    // Up in the last field must go to some other field, neither staying nor jumping across the
    // ring.
    QTest::keyClick(letztes, Qt::Key_Up);
    EXPECT_FALSE(letztes->hasFocus()) << "elsewhere the keys walk the tab order";
    EXPECT_FALSE(erstes->hasFocus());

    QWidget* feld = fenster->ControlVon(QStringLiteral("EditBG0"));
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_F6);
    EXPECT_FALSE(fenster->isVisible()) << "F6 in a field closes the window";
}

// Needs no window: the function under test works on a drawing and a view size in pixels, here 400
// by 300.
TEST(KonturAnsichtsTasten, MoveKeysStepTheViewCentreInScreenDirections)
{
    veltocam::drawing::TDxf z;
    z.GrenzeMinOriginal = veltocam::drawing::Punkt3D(0, 0, 0);
    z.GrenzeMaxOriginal = veltocam::drawing::Punkt3D(1000, 500, 0);
    z.SetZoom(200);
    // Millimetres per pixel at this zoom. The expected values are written in pixels times m, so
    // they hold without knowing the scale itself.
    const double m = static_cast<double>(z.PixelZuMm(1));
    struct Fall {
        int taste;
        double winkelZ;
        double x, y; // the centre afterwards, starting from (100, 100)
    };
    // In a view of 400 by 300 the arrows move by a tenth, 40 or 30 pixels, and the page keys by
    // the height less 10, so 290. Home puts the centre half a view from the upper left corner of
    // the 1000 by 500 drawing, at (200 m, 500 - 150 m), and End does so from the lower right one.
    const Fall faelle[] = {
        {Qt::Key_Up, 0, 100, 100 + 30 * m},       {Qt::Key_Down, 0, 100, 100 - 30 * m},
        {Qt::Key_Left, 0, 100 - 40 * m, 100},     {Qt::Key_Right, 0, 100 + 40 * m, 100},
        {Qt::Key_PageUp, 0, 100, 100 + 290 * m},  {Qt::Key_PageDown, 0, 100, 100 - 290 * m},
        {Qt::Key_Home, 0, 200 * m, 500 - 150 * m}, {Qt::Key_End, 0, 1000 - 200 * m, 150 * m},
        // The view turned by 90 degrees shows the drawing's -Y to the right.
        {Qt::Key_Right, 90, 100, 100 - 40 * m},
    };
    for (const Fall& f : faelle) {
        z.WinkelZ = f.winkelZ;
        // The frame is computed for the new angle first and the centre set after it, so that all
        // rows start from (100, 100).
        z.BerechneAnsichtsRahmen(false);
        z.AnsichtMitteX = 100;
        z.AnsichtMitteY = 100;
        EXPECT_TRUE(contour::AnsichtVerschieben(z, f.taste, 400, 300)) << f.taste;
        EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), f.x, 1e-6) << f.taste << " at " << f.winkelZ;
        EXPECT_NEAR(static_cast<double>(z.AnsichtMitteY), f.y, 1e-6) << f.taste << " at " << f.winkelZ;
    }
    // A key that is no view key returns false and moves nothing. The X of 100 checked next is
    // still that of the last row, whose turned view only changed Y.
    EXPECT_FALSE(contour::AnsichtVerschieben(z, Qt::Key_A, 400, 300));
    EXPECT_NEAR(static_cast<double>(z.AnsichtMitteX), 100, 1e-6);
}

// One press of Esc has two effects on the drawing view, and neither may happen while a memo has
// the keyboard.
TEST_F(KonturTexte, EscResetsTheArmedObjectToolAndEndsAFrameDragOfTheView)
{
    auto& ansicht = fenster->ZeichenAnsicht();
    bool bewaffnet = true;
    QStringList zurueckgesetzt;
    ansicht.ObjektWerkzeugAktiv = [&bewaffnet] { return bewaffnet; };
    // Records both flags as digits and disarms the tool as a reset would, so that a second Esc
    // finds nothing armed.
    t->ObjektNeuZuruecksetzen = [&](bool werkzeug, bool markierungen) {
        zurueckgesetzt << QStringLiteral("%1 %2").arg(werkzeug).arg(markierungen);
        bewaffnet = false;
    };
    auto* dummy = fenster->findChild<QLineEdit*>(QStringLiteral("DummyImageEdit"));
    dummy->setFocus();
    // Sets the state of a half-finished frame drag directly: button down, mouse moved, drag cursor
    // and selection frame on.
    ansicht.MausGedrueckt = true;
    ansicht.MausBewegt = true;
    ansicht.Cursor = contour::CursorZiehen;
    ansicht.GetAktImageDxf().Auswahlrahmen.An = 1;
    QTest::keyClick(dummy, Qt::Key_Escape);
    EXPECT_EQ(zurueckgesetzt, QStringList{QStringLiteral("1 1")});
    EXPECT_FALSE(ansicht.MausGedrueckt);
    EXPECT_FALSE(ansicht.MausBewegt);
    EXPECT_EQ(ansicht.GetAktImageDxf().Auswahlrahmen.An, 0);
    EXPECT_TRUE(dummy->hasFocus());

    // Without an armed tool Esc resets nothing; in a memo it is no view key.
    zeigeSeite("TabSheetDXF");
    fenster_controls::DXFMemoVon(*fenster)->setFocus();
    ASSERT_TRUE(fenster_controls::DXFMemoVon(*fenster)->hasFocus());
    // A drag is set up again, so that an Esc wrongly taken as a view key would show by clearing
    // this flag.
    ansicht.MausGedrueckt = true;
    ansicht.Cursor = contour::CursorZiehen;
    QTest::keyClick(fenster_controls::DXFMemoVon(*fenster), Qt::Key_Escape);
    EXPECT_EQ(zurueckgesetzt.size(), 1);
    EXPECT_TRUE(ansicht.MausGedrueckt);
    // Ended by hand, since the memo left it on and the key check below should not run in the
    // middle of a drag.
    ansicht.MausGedrueckt = false;

    // The other view keys move the shown drawing.
    dummy->setFocus();
    const auto vorher = ansicht.GetAktImageDxf().AnsichtMitteY;
    QTest::keyClick(dummy, Qt::Key_Up);
    EXPECT_GT(ansicht.GetAktImageDxf().AnsichtMitteY, vorher);
}

namespace {
// A plain function cannot capture a local variable, so the topic number is passed to the test
// through this one. The test sets it to 0 first.
int hilfeKontext = 0;
void merkeHilfe(int kontext) { hilfeKontext = kontext; }
} // namespace

TEST_F(KonturTexte, F1OpensTheWindowsHelpTopicAndF8SelectsInTheFileList)
{
    shell::SetzeHilfeAnzeige(&merkeHilfe);
    hilfeKontext = 0;
    zeigeSeite("TabSheetDXF");
    fenster_controls::DXFMemoVon(*fenster)->setFocus();
    QTest::keyClick(fenster_controls::DXFMemoVon(*fenster), Qt::Key_F1);
    EXPECT_EQ(hilfeKontext, contour::KonturHilfeLaden) << "the DXF page's topic is loading";
    // The display hook is process-wide and is taken out again before later checks or tests can
    // reach it.
    shell::SetzeHilfeAnzeige(nullptr);

    int angewaehlt = 0;
    // The window is the context object, so the connection ends with it. The counter tells a
    // triggered action from a key that was ignored.
    QObject::connect(fenster->findChild<QAction*>(QStringLiteral("AlleAnW1")), &QAction::triggered, fenster.get(), [&angewaehlt] { ++angewaehlt; });
    QTest::keyClick(fenster_controls::DXFMemoVon(*fenster), Qt::Key_F8);
    EXPECT_EQ(angewaehlt, 0) << "F8 acts only in the file list";
    fenster_controls::DateiListeVon(*fenster)->setFocus();
    // The action is not necessarily enabled at the moment the focus changes, so the test waits for
    // it before it presses the key.
    QTRY_VERIFY(fenster->findChild<QAction*>(QStringLiteral("AlleAnW1"))->isEnabled());
    QTest::keyClick(fenster_controls::DateiListeVon(*fenster), Qt::Key_F8);
    EXPECT_EQ(angewaehlt, 1);
}

// Relies on Qt's difference between the two ways to switch a box: setChecked changes the state
// without a click, while click acts like the user.
TEST_F(KonturTexte, EngravingCheckBoxesRebuildTheStrokesOnlyWhenTheUserClicks)
{
    auto* seite = fenster->findChild<contour::TBeschriftungsPanel*>();
    ASSERT_TRUE(seite);
    auto& ansicht = fenster->ZeichenAnsicht();
    auto* w4 = qobject_cast<QCheckBox*>(fenster->ControlVon(QStringLiteral("CheckBoxW4")));
    auto* wbz = qobject_cast<QCheckBox*>(fenster->ControlVon(QStringLiteral("CheckBoxWBZ")));
    ASSERT_TRUE(w4 && wbz);
    seite->Modell().CheckBoxW4 = false;
    // The redraw flag is the sign of a rebuild. It is cleared before a step that is to be judged
    // by it.
    ansicht.NeuZeichnen = false;
    w4->setChecked(true);
    // The list's switch follows the box whoever sets it (a project, a variant); only the
    // user's click rebuilds.
    EXPECT_TRUE(seite->Modell().CheckBoxW4);
    EXPECT_FALSE(ansicht.NeuZeichnen) << "setting the box by code rebuilds nothing";
    // Off and on again: the box ends checked as before, so the flag set now comes from the clicks
    // and not from a different end state.
    w4->click();
    w4->click();
    EXPECT_TRUE(seite->Modell().CheckBoxW4);
    EXPECT_TRUE(ansicht.NeuZeichnen);
    ansicht.NeuZeichnen = false;
    wbz->click();
    EXPECT_TRUE(ansicht.NeuZeichnen);

    // Unchecking switches the engraving off; no engraving item appears from nothing.
    w4->click();
    EXPECT_FALSE(seite->Modell().CheckBoxW4);
    EXPECT_EQ(seite->Modell().Anzahl(), 0u);

    // Every item's Z start follows the text-field height switch, not only the current item's.
    auto* w5 = qobject_cast<QCheckBox*>(fenster->ControlVon(QStringLiteral("CheckBoxW5")));
    ASSERT_TRUE(w5);
    // Chosen so that the plate thickness and the text-field height differ by 10 - 8 = 2, the
    // offset expected below.
    fenster->Einstellungen().SetReal("ZEditPlattenStearke", 10);
    fenster->Einstellungen().SetReal("ZEditW4", 8);
    w5->setChecked(true);
    w4->click();
    ASSERT_TRUE(wbz->isChecked());
    // Two items, so that it can be seen whether the switch reaches both or just one.
    seite->Modell().Neu();
    seite->Modell().Neu();
    ASSERT_EQ(seite->Modell().Anzahl(), 2u);
    const auto zStart = [&](std::size_t n) { return static_cast<double>(seite->Modell().Liste[n].Objekt->Werte[5]); };
    wbz->click();
    const double ueberPlatte = zStart(1);
    EXPECT_DOUBLE_EQ(zStart(0), ueberPlatte);
    wbz->click();
    // Checked again, the box lowers both starts by 2. The comparison is relative, so it does not
    // depend on the absolute Z that the items begin with.
    EXPECT_DOUBLE_EQ(zStart(1), ueberPlatte - 2);
    EXPECT_DOUBLE_EQ(zStart(0), ueberPlatte - 2);
}

// The print set-up as it is handed over.
struct DruckAttrappe : QDialog, shell::IBildEinrichten {
    // Static, because the object is made inside the print command and the test has no pointer to
    // it. A test clears the list before it prints.
    static inline QStringList protokoll;
    // The drawing shown in the pane. It has to be set before a picture is printed, as SetzeBild
    // reads its zoom.
    static inline const veltocam::drawing::TDxf* quelle = nullptr;
    void SetzeBildModus(bool bild) override { protokoll << (bild ? QStringLiteral("Bild") : QStringLiteral("Text")); }
    void SetzeBild(std::shared_ptr<veltocam::drawing::TDxf> bild, int, int) override
    {
        // A copy of its own at zoom 100, the pane's drawing untouched.
        const bool kopie = bild && bild.get() != quelle && bild->GetZoom() == 100 && quelle->GetZoom() != 100;
        protokoll << (kopie ? QStringLiteral("Kopie") : QStringLiteral("keine Kopie bei Zoom 100"));
    }
    void SetzeDateiTitel(const QString& titel) override { protokoll << QStringLiteral("Titel ") + titel; }
    void SetzeGeraetePixelFormat() override {}
    void SetzeZoom(const QString&) override {}
    void SetzeText(const QString& text) override { protokoll << QStringLiteral("Inhalt ") + text; }
    void SetzePaintBoxBild() override {}
    // Returns at once in place of a modal loop, so the button click comes back. While it runs,
    // this dialog must be the registered print set-up; an entry is written only if it is not.
    int exec() override
    {
        if (shell::AktBildEinrichten() != this)
            protokoll << QStringLiteral("nicht die aktuelle Druckereinrichtung");
        return 0;
    }
};

// Counts the calls for filling the list and for switching all layers on, and keeps visibility as a
// plain flag, so no dialog appears.
struct LayerAttrappe : contour::ILayerAuswahl {
    bool sichtbar = false;
    int listen = 0;
    void SetLayerList() override { ++listen; }
    void Zeige() override { sichtbar = true; }
    void Verberge() override { sichtbar = false; }
    bool Sichtbar() const override { return sichtbar; }
    int alleAn = 0;
    void AlleAn() override { ++alleAn; }
};

// Follows the print command through its choices: text or picture, whole program or selection, and
// cancelling. The order of the recorded entries is part of what is checked.
TEST_F(KonturTexte, PrintAsksOnTheCncPageAndTakesASelectionOfThreeCharacters)
{
    ladeZeichnung();
    shell::Fabriken().BildEinrichten = [] { return new DruckAttrappe; };
    DruckAttrappe::protokoll.clear();
    contour::TKonturDruck* d = fenster->Druck;
    veltocam::drawing::TDxf bild;
    bild.SetZoom(250);
    DruckAttrappe::quelle = &bild;
    d->Zeichnung = [&bild] { return &bild; };
    d->ZeichnungAktiv = [] { return true; };
    int fragen = 0;
    int antwort = 1;
    // Replaces the question for picture or text: 1 prints the text, 2 cancels. The counter shows
    // whether the question was asked at all.
    d->GrafikOderText = [&] {
        ++fragen;
        return antwort;
    };
    QPlainTextEdit* memo = ncMemo(QStringLiteral("G0 X0\nG1 X10"));
    // The memo's tool tip carries the path of its file, and the print title is taken from it.
    memo->setToolTip(QStringLiteral("/nc/TEIL.NCP"));
    selektiere(memo, 0, 2);
    drucke();
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(DruckAttrappe::protokoll,
              (QStringList{QStringLiteral("Text"), QStringLiteral("Titel /nc/TEIL.NCP"),
                           QStringLiteral("Inhalt G0 X0\nG1 X10")}))
        << "two characters print the whole program";
    DruckAttrappe::protokoll.clear();
    selektiere(memo, 0, 3);
    drucke();
    // Three characters are enough to print the selection alone; two, as above, still count as
    // none.
    EXPECT_EQ(DruckAttrappe::protokoll.value(2), QStringLiteral("Inhalt G0 "));

    DruckAttrappe::protokoll.clear();
    antwort = 2;
    drucke();
    EXPECT_TRUE(DruckAttrappe::protokoll.isEmpty()) << "Abbrechen prints nothing";

    zeigeSeite("TabSheetKonv");
    fenster_controls::KonvTabsVon(*fenster)->setCurrentWidget(fenster->findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    fenster_controls::KonverterVon(*fenster)->setTitle(QStringLiteral("TEIL.DXF"));
    drucke();
    // The count is unchanged from the three presses on the CNC page: two characters, three
    // characters and the cancelled one.
    EXPECT_EQ(fragen, 3) << "the Selektion page prints the picture without asking";
    EXPECT_EQ(DruckAttrappe::protokoll,
              (QStringList{QStringLiteral("Bild"), QStringLiteral("Kopie"), QStringLiteral("Titel TEIL.DXF")}));
}

// Looks at the state after the dialog has closed: where the focus went and whether the
// registration is gone.
TEST_F(KonturTexte, PrintGivesTheFocusBackToTheFileListAndForgetsThePrintSetUpWhenClosed)
{
    ladeZeichnung();
    shell::Fabriken().BildEinrichten = [] { return new DruckAttrappe; };
    DruckAttrappe::protokoll.clear();
    QPlainTextEdit* memo = ncMemo(QStringLiteral("G0 X0"));
    // The file list had the focus last.
    fenster_controls::DateiListeVon(*fenster)->setFocus();
    // The focus must have arrived before it is moved on to the memo, or the file list would not
    // count as the earlier holder.
    QTRY_VERIFY(fenster_controls::DateiListeVon(*fenster)->hasFocus());
    memo->setFocus();
    drucke();
    EXPECT_EQ(DruckAttrappe::protokoll.value(0), QStringLiteral("Text"));
    EXPECT_FALSE(DruckAttrappe::protokoll.contains(QStringLiteral("nicht die aktuelle Druckereinrichtung")));
    EXPECT_EQ(shell::AktBildEinrichten(), nullptr);
    // The focus is back on the list, although the memo had it when the button was pressed.
    EXPECT_TRUE(fenster_controls::DateiListeVon(*fenster)->hasFocus());
}

// A print set-up that fails while it is open (no printer).
struct DruckFehlerAttrappe : DruckAttrappe {
    // Throws from within the open dialog, at the point where a real set-up would be waiting for
    // the user.
    int exec() override { throw std::runtime_error("Drucker nicht bereit"); }
};

// Qt does not support exceptions passing through its event handling, so the print command has to
// end this one itself and hand it to the error report.
TEST_F(KonturTexte, AFailingPrintSetUpIsReportedWithItsPlaceAndForgotten)
{
    ladeZeichnung();
    shell::Fabriken().BildEinrichten = [] { return new DruckFehlerAttrappe; };
    std::vector<std::string> berichte;
    // The handler writes to a local vector, which is why it is taken out again right after the
    // press.
    veltocam::platform::SetzeFehlerBericht(
        [&berichte](const std::string& wo, const std::string& was) { berichte.push_back(wo + ": " + was); });
    ncMemo(QStringLiteral("G0 X0"))->setFocus();
    drucke();
    veltocam::platform::SetzeFehlerBericht(nullptr);
    EXPECT_EQ(berichte, (std::vector<std::string>{"TKonturDruck.Druckereinrichtung: Drucker nicht bereit"}));
    // The registration must be undone on the failing path too, or it would point to a dialog that
    // no longer exists.
    EXPECT_EQ(shell::AktBildEinrichten(), nullptr);
}

// The picture view as it is handed over.
struct AnsichtAttrappe : QWidget, shell::IBildAnsicht {
    static inline QStringList protokoll;
    static inline const veltocam::drawing::TDxf* quelle = nullptr;
    void SetzeDateiName(const QString& datei) override { protokoll << QStringLiteral("Datei ") + datei; }
    void SetzeBild(std::shared_ptr<veltocam::drawing::TDxf> bild) override
    {
        // Compares addresses to tell a copy from the pane's own drawing. Here the source is not
        // dereferenced; the test checks its zoom itself.
        const bool kopie = bild && bild.get() != quelle && bild->GetZoom() == 100;
        protokoll << (kopie ? QStringLiteral("Kopie") : QStringLiteral("keine Kopie bei Zoom 100"));
    }
    void SetzeGroessenText(const QString& text) override { protokoll << text; }
    void SetzeAnfangsGroesse(int, int) override {}
    void AnsichtZuruecksetzen() override {}
    void SetzePaintBoxBild() override {}
};

TEST_F(KonturTexte, PictureViewGetsACopyOfTheShownDrawingWithItsFileName)
{
    ladeZeichnung();  // "Bild" works on a loaded file; the picture below stands in for it
    // Becomes null by itself if the view is deleted elsewhere, so the checks and the delete below
    // do not use a dangling pointer.
    QPointer<QWidget> ansicht;
    shell::Fabriken().BildAnsicht = [&ansicht] {
        ansicht = new AnsichtAttrappe;
        return ansicht.data();
    };
    AnsichtAttrappe::protokoll.clear();
    contour::TKonturDruck* d = fenster->Druck;
    veltocam::drawing::TDxf bild;
    bild.SetZoom(250);
    AnsichtAttrappe::quelle = &bild;
    d->Zeichnung = [&bild] { return &bild; };
    d->ZeichnungAktiv = [] { return true; };
    d->AktDateiName = [] { return QStringLiteral("/dxf/TEIL.DXF"); };
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(fenster.get(), QStringLiteral("BildansichtOeffnen")));
    ASSERT_TRUE(ansicht);
    // An ASSERT, because the entries are read by index next.
    ASSERT_EQ(AnsichtAttrappe::protokoll.size(), 3);
    EXPECT_EQ(AnsichtAttrappe::protokoll[0], QStringLiteral("Datei /dxf/TEIL.DXF"));
    EXPECT_EQ(AnsichtAttrappe::protokoll[1], QStringLiteral("Kopie"));
    EXPECT_TRUE(AnsichtAttrappe::protokoll[2].endsWith(QStringLiteral(" Pixel")));
    EXPECT_EQ(bild.GetZoom(), 250) << "the pane keeps its zoom";
    EXPECT_EQ(shell::FensterTagVon(ansicht), shell::TagBildAnsicht);
    EXPECT_TRUE(ansicht->isVisible());
    // The view stays open after the command, so the test closes its life itself, while the window
    // still exists.
    delete ansicht.data();
    // TearDown resets only the print factory. This one refers to a local variable and must not
    // outlast the test.
    shell::Fabriken().BildAnsicht = nullptr;
}

// The dialog is made at the first press and then only shown and hidden. The list is filled when it
// is made and at page changes, not at a further press.
TEST_F(KonturTexte, LayerButtonTogglesTheLayerDialogMadeOnce)
{
    contour::TKonturDruck* d = fenster->Druck;
    LayerAttrappe layer;
    int gemacht = 0;
    // Returns the address of a local object, so the window may use it but not delete it.
    d->LayerAuswahlErzeugen = [&](QWidget* eigner) {
        EXPECT_EQ(eigner, fenster.get());
        ++gemacht;
        return &layer;
    };
    ASSERT_TRUE(d->SpeedButton15);
    d->SpeedButton15->click();
    EXPECT_TRUE(layer.sichtbar);
    d->SpeedButton15->click();
    EXPECT_FALSE(layer.sichtbar);
    d->SpeedButton15->click();
    EXPECT_TRUE(layer.sichtbar);
    EXPECT_EQ(gemacht, 1);
    EXPECT_EQ(layer.listen, 1);

    // A page change refills the list; on the CNC page every layer is switched on again.
    zeigeSeite("TabSheetCNC");
    // One filling from the creation and one from this page change.
    EXPECT_EQ(layer.listen, 2);
    EXPECT_EQ(layer.alleAn, 1);
    zeigeSeite("TabSheetDXF");
    EXPECT_EQ(layer.listen, 3);
    EXPECT_EQ(layer.alleAn, 1);
    d->LayerAuswahlFenster = nullptr;
}

} // namespace contour_window_texts_test
