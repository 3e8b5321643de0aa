#include "components/numeric_edit.h"

#include "gui_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include "qtry_gtest.h"
#include "window_activation.h"
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using veltocam::components::TZEdit;

namespace numeric_edit_test {

// A window with the number field and a second field to leave it for.
class ZEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fenster = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(fenster.get());
        feld = new TZEdit;
        anderes = new QLineEdit;
        layout->addWidget(feld);
        layout->addWidget(anderes);
        fenster->show();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(fenster.get()));
        betreten();
    }

    void betreten()
    {
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
    }

    // Types the text into an emptied field.
    void tippe(const char* text)
    {
        feld->clear();
        QTest::keyClicks(feld, text);
    }

    // Leaves the field with Tab; a message box that opens is answered with OK and its text kept.
    void verlassen()
    {
        const auto m = veltocam::testing::tasteMitMeldung(feld, Qt::Key_Tab);
        meldung = m.text;
        titel = m.titel;
    }

    std::unique_ptr<QWidget> fenster;
    TZEdit* feld = nullptr;
    QLineEdit* anderes = nullptr;
    QString meldung;
    QString titel;
};

TEST_F(ZEditTest, NeuesFeldZeigtNullMitZweiStellen)
{
    EXPECT_EQ(feld->text(), "0.00");
    EXPECT_EQ(feld->toolTip(), "Zahl");
}

TEST_F(ZEditTest, KommaWirdPunktUndVerlassenSchreibtDieStellen)
{
    tippe("1,5");
    EXPECT_EQ(feld->text(), "1.5");
    verlassen();
    EXPECT_EQ(feld->text(), "1.50");
    EXPECT_TRUE(anderes->hasFocus());
    EXPECT_TRUE(meldung.isEmpty());
    EXPECT_DOUBLE_EQ(feld->ValueReal(), 1.5);
}

TEST_F(ZEditTest, ZweiterPunktUndBuchstabenWerdenAbgewiesen)
{
    tippe("1.2.3a");
    EXPECT_EQ(feld->text(), "1.23");
    // Replacing a selection that holds the point is allowed.
    feld->selectAll();
    QTest::keyClicks(feld, "4.5");
    EXPECT_EQ(feld->text(), "4.5");
    tippe("-3-");
    EXPECT_EQ(feld->text(), "-3");
}

TEST_F(ZEditTest, OhneStellenWirdGerundetUndDerPunktAbgewiesen)
{
    feld->SetValueStellenOnExit(0);
    tippe("2.6");
    EXPECT_EQ(feld->text(), "26");
    feld->setText("2.6");
    verlassen();
    EXPECT_EQ(feld->text(), "3");
    betreten();
    feld->setText("-2.9");
    EXPECT_EQ(feld->ValueInteger(), -2);
    verlassen();
    EXPECT_EQ(feld->text(), "-3");
}

TEST_F(ZEditTest, LeererTextWirdNull)
{
    struct Fall {
        int stellen;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{0, "0"}, Fall{2, "0.00"}, Fall{-1, "0"}}) {
        betreten();
        feld->SetValueStellenOnExit(f.stellen);
        feld->clear();
        verlassen();
        EXPECT_EQ(feld->text(), f.erwartet) << f.stellen;
    }
}

TEST_F(ZEditTest, NegativeStellenLassenDenTextStehen)
{
    feld->SetValueStellenOnExit(-1);
    tippe("2.600");
    verlassen();
    EXPECT_EQ(feld->text(), "2.600");
}

TEST_F(ZEditTest, UnlesbareZahlBehaeltDenFokus)
{
    int fehler = 0;
    feld->OnExitError = [&fehler](TZEdit*) { ++fehler; };
    tippe("1-2");
    verlassen();
    EXPECT_EQ(meldung, "Zahleingabe fehlerhaft!");
    EXPECT_EQ(titel, "Fehler");
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(feld->text(), "1-2");
    QTRY_VERIFY(feld->hasFocus());

    // Without the message box the field may be left.
    meldung.clear();
    feld->CheckValueMessageBox = false;
    verlassen();
    EXPECT_TRUE(meldung.isEmpty());
    EXPECT_EQ(fehler, 2);
    QTRY_VERIFY(anderes->hasFocus());
}

TEST_F(ZEditTest, OhneMinusWirdEsAbgewiesenUndBeimVerlassenEntfernt)
{
    feld->ValueNegativEnabled = false;
    tippe("-7");
    EXPECT_EQ(feld->text(), "7");
    feld->setText("-7");
    verlassen();
    EXPECT_EQ(feld->text(), "7.00");
}

TEST_F(ZEditTest, EinfuegenNurVonZahlen)
{
    struct Fall {
        int stellen;
        const char* ablage;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{2, "12a", ""}, Fall{2, "12.5", "12.5"}, Fall{0, "12.5", ""}, Fall{0, "12", "12"}}) {
        feld->SetValueStellenOnExit(f.stellen);
        feld->clear();
        QApplication::clipboard()->setText(QString::fromLatin1(f.ablage));
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(feld->text(), f.erwartet) << f.ablage << " " << f.stellen;
    }
}

TEST_F(ZEditTest, WertSchreibenFormatiert)
{
    feld->SetValueReal(3.14159);
    EXPECT_EQ(feld->text(), "3.14");
    feld->SetValueInteger(-4);
    EXPECT_EQ(feld->text(), "-4.00");
    feld->setText("abc");
    EXPECT_EQ(feld->ValueReal(), 0.0);
    EXPECT_EQ(feld->ValueInteger(), 0);
    feld->setText("0");
}

TEST_F(ZEditTest, BenutzeraenderungFaerbtDasFeld)
{
    const QColor vorher = feld->palette().color(QPalette::Base);
    feld->setText("5");
    EXPECT_EQ(feld->palette().color(QPalette::Base), vorher);
    QTest::keyClicks(feld, "1");
    EXPECT_EQ(feld->palette().color(QPalette::Base), QColor(0xE5, 0xEE, 0xEE));
}

TEST_F(ZEditTest, EinheitHaeltDenTextFrei)
{
    feld->SetEinheitMask("mm");
    EXPECT_EQ(feld->textMargins().right(), feld->fontMetrics().horizontalAdvance("mm") + 2);
    feld->SetEinheitMask("");
    EXPECT_EQ(feld->textMargins().right(), 0);
}

} // namespace numeric_edit_test
