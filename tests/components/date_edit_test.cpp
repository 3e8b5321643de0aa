/*
 * Checks the date field from reading a text to stepping, leaving, pasting and choosing from its
 * calendar. The tests drive it as a user would, with simulated keys, clicks and wheel turns, and
 * read the result from its text, its weekday button, its colour and the message box. Most depend
 * on keyboard focus, which is why the fixture puts the field and a second one into an active
 * window and enters the date field first. A readable date is written back as dd.MM.yyyy on
 * leaving, and an unreadable one keeps the focus in the field.
 */
#include "components/date_edit.h"

#include "gui_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include "qtry_gtest.h"
#include <gtest/gtest.h>

#include <memory>

using veltocam::components::DatumAusText;
using veltocam::components::TDEdit;
using veltocam::testing::tasteMitMeldung;

namespace date_edit_test {

// Holds a window with the date field and a plain line edit, which gives Tab somewhere to go. The
// fields lie inside the window and go with it, so feld must not be used after fenster is reset.
class DEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        feld = new TDEdit;
        anderes = new QLineEdit;
        fenster = veltocam::testing::aktivesFenster({feld, anderes});
        fenster->resize(400, 400);
        betreten();
    }

    void betreten()
    {
        feld->setFocus(Qt::TabFocusReason);
        // Focus may arrive only after some events have run, so this retries for a while instead of
        // checking once.
        QTRY_VERIFY(feld->hasFocus());
    }

    std::unique_ptr<QWidget> fenster;
    TDEdit* feld = nullptr;
    QLineEdit* anderes = nullptr;
};

TEST(DatumAusTextTest, LiestNurGueltigeDaten)
{
    // The day comes first, so this is 1 February and not 2 January.
    EXPECT_EQ(DatumAusText("1.2.2024")->date(), QDate(2024, 2, 1));
    EXPECT_EQ(DatumAusText(" 29.02.2024 ")->date(), QDate(2024, 2, 29));
    // A two-digit year and a time after the date are accepted too.
    EXPECT_EQ(DatumAusText("3.4.24 12:30")->time(), QTime(12, 30));
    // In order: empty, month 13, 29 February in a year that is no leap year, wrong separators, a
    // trailing letter, and a lone point.
    for (const char* falsch : {"", "32.13.2024", "29.02.2023", "1/2/2024", "1.2.2024x", "."})
        EXPECT_FALSE(DatumAusText(falsch)) << falsch;
}

TEST_F(DEditTest, NeuesFeldZeigtHeuteUndDenWochentag)
{
    EXPECT_EQ(feld->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(feld->toolTip(), "Datum");
    EXPECT_EQ(feld->Button()->objectName(), "DButton1");
    feld->setText("15.03.2024");
    EXPECT_EQ(feld->Button()->text(), "Fr");
    // An unreadable date has no weekday, so the button's text becomes empty.
    feld->setText("32.03.2024");
    EXPECT_EQ(feld->Button()->text(), "");
}

TEST_F(DEditTest, PlusUndMinusSchrittenDasDatum)
{
    struct Fall {
        const char* start;
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        const char* erwartet;
    };
    // Without a modifier plus and minus step a day, with Shift a month, with Ctrl a year, and with
    // both a month and a year together: 15.03.2024 goes back to 15.02.2023. A day that the new
    // month lacks becomes its last one, so 31.01.2024 plus a month gives 29.02.2024. An unreadable
    // date stays as it is. In the last row the keypad modifier marks a real multiply key, which
    // must not step although Shift is held.
    const Fall faelle[] = {
        {"31.01.2024", Qt::Key_Plus, Qt::ShiftModifier, "29.02.2024"},
        {"29.02.2024", Qt::Key_Plus, Qt::ControlModifier, "28.02.2025"},
        {"15.03.2024", Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier, "15.02.2023"},
        {"01.03.2024", Qt::Key_Minus, Qt::NoModifier, "29.02.2024"},
        {"31.12.2024", Qt::Key_Plus, Qt::KeypadModifier, "01.01.2025"},
        {"32.12.2024", Qt::Key_Plus, Qt::NoModifier, "32.12.2024"},
        // A German keyboard reports Shift with the plus key as "*" and with the minus key as "_".
        {"31.01.2024", Qt::Key_Asterisk, Qt::ShiftModifier, "29.02.2024"},
        {"15.03.2024", Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier, "15.02.2023"},
        {"15.03.2024", Qt::Key_Asterisk, Qt::ShiftModifier | Qt::KeypadModifier, "15.03.2024"},
    };
    for (const Fall& f : faelle) {
        feld->setText(f.start);
        QTest::keyClick(feld, f.taste, f.mod);
        EXPECT_EQ(feld->text(), f.erwartet) << f.start;
    }
}

TEST_F(DEditTest, TastenfilterUndKomma)
{
    feld->clear();
    QTest::keyClicks(feld, "1,2/");
    EXPECT_EQ(feld->text(), "1.2") << "\"/\" refused, \",\" becomes \".\"";
    // keyClicks sends these without Shift, so "*" and "_" must neither step the date nor enter the
    // text.
    QTest::keyClicks(feld, "a*_");
    EXPECT_EQ(feld->text(), "1.2");
    feld->clear();
    // Eleven digits are typed; the limit equals the length of dd.MM.yyyy, and the last "1" is
    // dropped.
    QTest::keyClicks(feld, "12345678901");
    EXPECT_EQ(feld->text(), "1234567890") << "at most 10 characters";
}

TEST_F(DEditTest, VerlassenSchreibtDasFormatUndWeistUnlesbaresAb)
{
    feld->clear();
    QTest::keyClicks(feld, "1.2.2024");
    // Sends the key and returns the text and title of the message box that came up; an empty text
    // means there was none.
    auto m = tasteMitMeldung(feld, Qt::Key_Tab);
    EXPECT_TRUE(m.text.isEmpty());
    EXPECT_EQ(feld->text(), "01.02.2024");
    QTRY_VERIFY(anderes->hasFocus());

    betreten();
    int fehler = 0;
    feld->OnExitError = [&fehler](TDEdit*) { ++fehler; };
    feld->setText("32.13.2024");
    m = tasteMitMeldung(feld, Qt::Key_Tab);
    EXPECT_EQ(m.text, "Datumseingabe fehlerhaft!");
    EXPECT_EQ(m.titel, "Fehler");
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(feld->text(), "32.13.2024");
    // The refused Tab must leave the focus here, otherwise the next Tab would not be a new attempt
    // to leave this field.
    QTRY_VERIFY(feld->hasFocus());

    // An empty text is an error unless TextEmptyEnabled allows it.
    feld->clear();
    m = tasteMitMeldung(feld, Qt::Key_Tab);
    EXPECT_EQ(m.text, "Datumseingabe fehlerhaft!");
    QTRY_VERIFY(feld->hasFocus());
    feld->TextEmptyEnabled = true;
    m = tasteMitMeldung(feld, Qt::Key_Tab);
    EXPECT_TRUE(m.text.isEmpty());
    EXPECT_EQ(feld->text(), "");
    QTRY_VERIFY(anderes->hasFocus());
}

TEST_F(DEditTest, KalenderOeffnenSchrittenUndUebernehmen)
{
    feld->setText("15.03.2024");
    QTest::keyClick(feld, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(feld->KalenderOffen());
    auto* kalender = feld->Calendar();
    // The calendar is a child of the window, not of the field, so its position is in window
    // coordinates and the field's origin has to be mapped there first.
    EXPECT_EQ(kalender->parentWidget(), fenster.get());
    EXPECT_EQ(kalender->size(), QSize(199, 155));
    const QPoint ursprung = feld->mapTo(fenster.get(), QPoint(0, 0));
    EXPECT_EQ(kalender->pos(), QPoint(ursprung.x() - 2, ursprung.y() + feld->height() - 2)) << "below the field";
    EXPECT_EQ(kalender->selectedDate(), QDate(2024, 3, 15));
    // The field keeps the focus while the calendar is open. That is why the following keys are
    // sent to feld and still steer the calendar.
    EXPECT_TRUE(feld->hasFocus());

    // Letters are ignored; Escape closes it and keeps the old text.
    QTest::keyClicks(feld, "ab");
    QTest::keyClick(feld, Qt::Key_Escape);
    EXPECT_FALSE(feld->KalenderOffen());
    EXPECT_EQ(feld->text(), "15.03.2024");

    // Down moves a week, Ctrl+PageUp a year back, Enter takes the date and colours the field.
    QTest::mouseClick(feld->Button(), Qt::LeftButton);
    ASSERT_TRUE(feld->KalenderOffen());
    // From 15.03.2024 a week forward gives 22.03.2024, a year back 22.03.2023, and Shift with plus
    // a month forward 22.04.2023.
    QTest::keyClick(feld, Qt::Key_Down);
    QTest::keyClick(feld, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(feld->Calendar()->selectedDate(), QDate(2023, 4, 22));
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_FALSE(feld->KalenderOffen());
    EXPECT_EQ(feld->text(), "22.04.2023");
    EXPECT_EQ(feld->palette().color(QPalette::Base), feld->ColorOfChange);
}

TEST_F(DEditTest, KalenderAmRandOeffnetUeberUndRechtsBuendig)
{
    // A field at the bottom right corner of the window.
    auto eck = std::make_unique<QWidget>();
    eck->resize(300, 200);
    auto* ecke = new TDEdit(eck.get());
    // Leaves 4 pixels to the right and bottom edges, so a calendar of 199 by 155 fits neither to
    // the right nor below.
    ecke->move(300 - ecke->width() - 4, 200 - ecke->height() - 4);
    eck->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(eck.get()));
    ecke->DropDownCalendar();
    ASSERT_TRUE(ecke->KalenderOffen());
    const QPoint ursprung = ecke->pos();
    const QRect k = ecke->Calendar()->geometry();
    // The field ends at x = 296, so the calendar starts at 296 - 2 - 199 + 5 = 100 and ends at
    // 299, just inside the window's 300.
    EXPECT_EQ(k.x(), ursprung.x() - 2 + ecke->width() - 199 + 5);
    // The offsets of 2 cancel out, which puts the calendar's last row directly above the field's
    // first.
    EXPECT_EQ(k.y(), ursprung.y() + ecke->height() - 2 + 2 - 155 - ecke->height());
    EXPECT_LT(k.bottom(), ursprung.y()) << "above the field";
    ecke->DropDownCalendar();
    EXPECT_FALSE(ecke->KalenderOffen()) << "a second click closes it";
}

TEST_F(DEditTest, MausradSchrittetUndEinfuegenNurMitDatum)
{
    feld->setText("31.01.2024");
    const QPoint mitte = feld->rect().center();
    // Sends one wheel event straight to the field; 120 is one notch, positive when turned away
    // from the user.
    auto rad = [&](int delta, Qt::KeyboardModifiers mod) {
        QWheelEvent e(mitte, feld->mapToGlobal(mitte), QPoint(), QPoint(0, delta), Qt::NoButton, mod, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(feld, &e);
    };
    rad(-120, Qt::ShiftModifier); // down: forward
    EXPECT_EQ(feld->text(), "29.02.2024");
    // Turning up goes back, here by one day as no modifier is held.
    rad(120, Qt::NoModifier);
    EXPECT_EQ(feld->text(), "28.02.2024");

    QApplication::clipboard()->setText("12a");
    // With the whole text selected, a paste would replace it, so an unchanged text shows that the
    // paste was refused.
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feld->text(), "28.02.2024") << "no date: nothing pasted";
    QApplication::clipboard()->setText("01.05.2024");
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feld->text(), "01.05.2024");
}

TEST_F(DEditTest, SchliessenMitUnlesbaremDatumZeigtKeineMeldung)
{
    feld->setText("32.12.2024");
    bool meldung = false;
    // A modal message box would block the test, so the timer looks for one every 15 ms, notes it
    // and closes it.
    QTimer antwort;
    antwort.setInterval(15);
    QObject::connect(&antwort, &QTimer::timeout, [&meldung] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            meldung = true;
            box->accept();
        }
    });
    antwort.start();
    // Destroys the window while the field still has the focus and an unreadable date, which must
    // not count as leaving the field.
    fenster.reset();
    QApplication::processEvents();
    EXPECT_FALSE(meldung);
}

} // namespace date_edit_test
