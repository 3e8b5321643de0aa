// The text editor window while a long program still fills it: the control shows
// only its first lines then, and every command works on the whole document or waits until the
// fill has ended; no change is ever lost or unmarked.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <fstream>

#include "editor_window_support.h"
#include "platform/qt_text.h"
#include "texttools/editor/editor_parts.h"

namespace editor_window_test {

namespace {

// A key as the user types it into the focused control: the window's short cuts first.
void Taste(Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), taste, mit);
}

} // namespace

class GrosserText : public EditorFenster {
protected:
    // Opens the program and puts the focus into the text while it still fills the window.
    bool OeffneFuellend(TNotizE& f, const fs::path& datei)
    {
        f.DateiOeffnen(QString::fromStdString(datei.string()));
        if (!f.LaedtNoch())
            return false;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        f.Text()->setFocus();
        return QApplication::focusWidget() != nullptr && f.Text()->isAncestorOf(QApplication::focusWidget());
    }
    // Until the text is whole in the window and what waited for it has run.
    static bool WarteAufFuellung(TNotizE& f)
    {
        QElapsedTimer uhr;
        uhr.start();
        while ((f.LaedtNoch() || f.WartendeBefehle() > 0) && uhr.elapsed() < 60000)
            QTest::qWait(20);
        return !f.LaedtNoch() && f.WartendeBefehle() == 0;
    }
    // Enough for a fill of many pieces: each fault here needs no more than that.
    const int Zeilen = LangerText(300000);
    const std::string programm = ProgrammMitVorschub(Zeilen);
};

// "Zentriert" while the program fills the window, with the caret on the last line shown (a click
// there), after "Alles auswählen" and after Ctrl+End: the commands wait for the whole text or
// work on it; "Zentriert" is off for a plain text, which has no paragraph formats; no
// character is lost, the text is not marked changed, and a key typed at its end and saved gives
// the program with that key, every byte of it there.
TEST_F(GrosserText, AParagraphFormatWhileTheTextFillsLosesNoCharacter)
{
    const fs::path nc = daten.write("GROSS.NC", programm);
    const std::string soll = OhneCr(programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    FensterWache wache(60);
    QStringList fragen;
    shell_test::FragenWache unerwartet(fragen);
    unerwartet.start();
    for (const char* wie : {"a click on the last line shown", "Alles auswählen", "Ctrl+End"}) {
        SCOPED_TRACE(wie);
        std::ofstream(nc, std::ios::binary | std::ios::trunc) << programm;
        ASSERT_TRUE(OeffneFuellend(*f, nc));
        const int gezeigt = f->Text()->document()->blockCount();
        if (wie[0] == 'a') {
            QTextCursor c(f->Text()->document());
            c.movePosition(QTextCursor::End);
            f->Text()->setTextCursor(c);
        } else if (wie[0] == 'A') {
            Waehle(*f, "Bearbeiten1", "Allesauswaehlen1");
        } else {
            Taste(Qt::Key_End, Qt::ControlModifier);
        }
        Taste(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(f->LaedtNoch()) << "the commands were given while the text filled the window";
        EXPECT_FALSE(f->Eintrag("Zentriert1")->isEnabled());
        EXPECT_LT(gezeigt, Zeilen + 1);
        ASSERT_TRUE(WarteAufFuellung(*f));
        EXPECT_EQ(f->Text()->document()->blockCount(), Zeilen + 1);
        if (wie[0] == 'C') {
            EXPECT_TRUE(f->Text()->textCursor().atEnd()) << "Ctrl+End waited for the whole text";
        }
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
        EXPECT_FALSE(f->Geaendert());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: GROSS.NC"));

        // one key at the end, then "Speichern"
        QTextCursor ende(f->Text()->document());
        ende.movePosition(QTextCursor::End);
        f->Text()->setTextCursor(ende);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("M30"));
        EXPECT_TRUE(f->Geaendert());
        ASSERT_TRUE(Speichere(*f));
        EXPECT_EQ(ersterUnterschied(readBytes(nc), programm + "M30"), "");
    }
    EXPECT_TRUE(fragen.isEmpty()) << fragen.join(QLatin1Char('|')).toStdString();
}

// A change made while the program fills the window stays marked: a date (F6), a typed key,
// and the other way round a save while "Alle ersetzen" fills the window anew stays a save.
// Closing and "Neu" ask whether to save exactly when the text differs from the file.
TEST_F(GrosserText, AChangeWhileTheTextFillsStaysMarkedAndASaveStaysASave)
{
    const fs::path nc = daten.write("GROSS.NC", programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    FensterWache wache(60);
    const auto frageBeimSchliessen = [&f](const char* knopf) {
        QString frage;
        DialogAntwort d(shell_test::LiesUndDruecke(frage, QString::fromLatin1(knopf)));
        f->close();
        for (int i = 0; i < 100 && d.gesehen == 0; ++i)
            QTest::qWait(10);
        return frage;
    };

    // a date from the list (F6 and Return)
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    Taste(Qt::Key_F6);
    QListWidget* liste = f->DatumZeitListe();
    ASSERT_TRUE(liste->isVisible());
    liste->setCurrentRow(1);
    const std::string datum = platform::qStringZuCp1252(liste->item(1)->text());
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(f->LaedtNoch());
    ASSERT_TRUE(WarteAufFuellung(*f));
    QTest::qWait(400);
    EXPECT_EQ(f->Dokument().Text().Klartext().substr(0, datum.size() + 3), datum + "N0 ");
    EXPECT_TRUE(f->Geaendert());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: GROSS.NC"));
    EXPECT_EQ(frageBeimSchliessen("Abbrechen"), QStringLiteral("Änderungen speichern in %1?").arg(QString::fromStdString(nc.string())));
    ASSERT_TRUE(f->isVisible());

    // a key typed while the text fills
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("%"));
    ASSERT_TRUE(f->LaedtNoch());
    ASSERT_TRUE(WarteAufFuellung(*f));
    QTest::qWait(400);
    EXPECT_EQ(f->Dokument().Text().Klartext().substr(0, 4), "%N0 ");
    EXPECT_TRUE(f->Text()->document()->firstBlock().text().startsWith(QStringLiteral("%N0 ")));
    EXPECT_TRUE(f->Geaendert());
    QString frage;
    {
        DialogAntwort abbrechen(shell_test::LiesUndDruecke(frage, QStringLiteral("Abbrechen")));
        ASSERT_TRUE(Druecke(*f, "ToolButton14"));
        EXPECT_EQ(abbrechen.gesehen, 1) << "\"Neu\" asks";
    }
    EXPECT_EQ(frage, QStringLiteral("Änderungen speichern in %1 ?").arg(QString::fromStdString(nc.string())));
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(ersterUnterschied(readBytes(nc), "%" + programm), "");

    // "Speichern" while "Alle ersetzen" fills the window anew
    ASSERT_TRUE(Druecke(*f, "Ersetzen1"));
    auto* dialog = f->SuchDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral("F1200"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(QStringLiteral("F1500"));
    QString anzahl;
    {
        DialogAntwort ok(shell_test::LiesUndDruecke(anzahl, QStringLiteral("OK")));
        QTest::mouseClick(dialog->AlleKnopf(), Qt::LeftButton);
        EXPECT_EQ(ok.gesehen, 1);
    }
    EXPECT_TRUE(anzahl.endsWith(QStringLiteral("%1 mal ersetzt!").arg(Zeilen))) << anzahl.toStdString();
    dialog->close();
    ASSERT_TRUE(f->LaedtNoch()) << "the replaced text fills the window";
    ASSERT_TRUE(Speichere(*f));
    std::string ersetzt = "%" + programm;
    for (std::size_t p = ersetzt.find("F1200"); p != std::string::npos; p = ersetzt.find("F1200", p + 5))
        ersetzt.replace(p, 5, "F1500");
    EXPECT_EQ(ersterUnterschied(readBytes(nc), ersetzt), "");
    ASSERT_TRUE(WarteAufFuellung(*f));
    QTest::qWait(400);
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: GROSS.NC"));
    QStringList fragen;
    shell_test::FragenWache keine(fragen);
    keine.start();
    f->close();
    QTest::qWait(100);
    EXPECT_TRUE(fragen.isEmpty()) << "closing a saved text asks nothing: " << fragen.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->isVisible());
}

// "Aufzählungszeichen" with the caret on the last line shown (a click there) while the program
// fills the window: the fill ends as it does without it (a plain text takes no bullets: its file
// keeps none, its control shows none); no character changes.
TEST_F(GrosserText, BulletsWhileTheTextFillsLetTheFillEnd)
{
    const fs::path nc = daten.write("GROSS.NC", programm);
    auto f = std::make_unique<TNotizE>();
    ASSERT_TRUE(Zeige(f.get()));
    FensterWache wache(60);
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    QTextCursor c(f->Text()->document());
    c.movePosition(QTextCursor::End);
    f->Text()->setTextCursor(c);
    Taste(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(f->LaedtNoch());
    ASSERT_TRUE(WarteAufFuellung(*f)) << "the fill did not end within a minute";
    const QTextDocument& ansicht = *f->Text()->document();
    EXPECT_EQ(ansicht.blockCount(), Zeilen + 1);
    EXPECT_FALSE(ansicht.lastBlock().textList());
    EXPECT_FALSE(f->Eintrag("AbsatzPunkte1")->isEnabled());
    EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), OhneCr(programm)), "");
    EXPECT_FALSE(f->Geaendert());
}

} // namespace editor_window_test
