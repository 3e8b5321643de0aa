// The text editor window while a long program still fills it: the control shows only its first
// lines then, and what the user does there is part of the text at once, at the place where it
// was done; commands work on the whole document; no change is ever lost, moved or unmarked.
//
// The tests drive the fill themselves, a piece at a time (FuellungVonHand, FuelleStueck): what
// the window shows at each step does not depend on how fast the machine is. The last ones leave
// the fill to the window's own timer, in small pieces, and turn the event loop until what they
// wait for is there: what they check does not depend on how far the fill has come.

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <fstream>

#include "editor_window_support.h"
#include "platform/qt_text.h"
#include "texttools/editor/editor_parts.h"

namespace editor_window_test {

namespace {

// Where line `zeile` (from 0) of a text with "\n" ends.
std::size_t zeilenEnde(const std::string& text, int zeile)
{
    std::size_t p = 0;
    for (int i = 0; i < zeile; ++i)
        p = text.find('\n', p) + 1;
    return text.find('\n', p);
}

} // namespace

class GrosserText : public EditorFenster {
protected:
    // A new window, shown.
    bool NeuesFenster()
    {
        f = std::make_unique<TNotizE>();
        return Zeige(f.get());
    }
    // Opens the program with its first piece in the window; the rest comes piece by piece as
    // the test says. The keyboard is in the text.
    bool OeffneFuellend(TNotizE& f, const fs::path& datei)
    {
        f.FuellungVonHand(Stueck);
        f.DateiOeffnen(QString::fromStdString(datei.string()));
        return f.LaedtNoch() && Fokus(f);
    }
    static bool Fokus(TNotizE& f)
    {
        if (QApplication::activeWindow() != &f) {
            f.activateWindow();
            QApplication::setActiveWindow(&f);
        }
        f.Text()->setFocus();
        return QApplication::focusWidget() != nullptr && f.Text()->isAncestorOf(QApplication::focusWidget());
    }
    // A key as the user types it into the text: the window's short cuts first.
    static void Taste(TNotizE& f, Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier)
    {
        ASSERT_TRUE(Fokus(f));
        QTest::keyClick(QApplication::focusWidget(), taste, mit);
    }
    static void Tippe(TNotizE& f, const QString& text)
    {
        ASSERT_TRUE(Fokus(f));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // A click with the mouse behind the end of a line the window shows: the caret goes there (with
    // Shift: the selection).
    static void KlickeHinterZeile(TNotizE& f, int zeile, Qt::KeyboardModifiers mit = Qt::NoModifier)
    {
        auto* feld = qobject_cast<QPlainTextEdit*>(f.Text()->Gezeigt());
        ASSERT_TRUE(feld);
        QTextCursor c(f.Text()->document()->findBlockByNumber(zeile));
        c.movePosition(QTextCursor::EndOfBlock);
        // scrolled into view first, as with the scroll bar
        if (!feld->viewport()->rect().contains(feld->cursorRect(c).center()))
            feld->verticalScrollBar()->setValue(std::max(0, zeile - 3));
        const QRect r = feld->cursorRect(c);
        ASSERT_TRUE(feld->viewport()->rect().contains(r.center())) << "line " << zeile << " is in view";
        QTest::mouseClick(feld->viewport(), Qt::LeftButton, mit, QPoint(r.right() + 60, r.center().y()));
    }
    // "Alle ersetzen" through the replace dialog: every line's match replaced, the count told.
    void AlleErsetzen(TNotizE& fenster, const char* such, const char* ersatz)
    {
        ASSERT_TRUE(Druecke(fenster, "Ersetzen1"));
        auto* dialog = fenster.SuchDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QString::fromLatin1(such));
        dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(QString::fromLatin1(ersatz));
        dialoge.gesehen.clear();
        QTest::mouseClick(dialog->AlleKnopf(), Qt::LeftButton);
        dialog->close();
        EXPECT_EQ(dialoge.gesehen,
                  QStringList({QStringLiteral("Das Dateiende ist erreicht!\rDer Suchtext wurde %1 mal ersetzt!").arg(Zeilen)}));
    }
    static void FuelleAus(TNotizE& f)
    {
        while (f.LaedtNoch())
            f.LadeWeiter();
    }
    // The document and every saved file hold the expected text; the control its lines so far.
    void Vergleiche(const TNotizE& f, const std::string& soll, const std::string& platte, const fs::path& datei)
    {
        EXPECT_EQ(ersterUnterschied(f.Dokument().Text().Klartext(), soll), "") << "the document";
        const std::string ansicht = platform::qStringZuCp1252(f.Text()->toPlainText());
        if (f.LaedtNoch())
            EXPECT_EQ(ersterUnterschied(ansicht, soll.substr(0, ansicht.size())), "") << "the lines shown";
        else
            EXPECT_EQ(ersterUnterschied(ansicht, soll), "") << "the control";
        if (soll != platte) {
            EXPECT_TRUE(f.Geaendert());
        }
        EXPECT_EQ(ersterUnterschied(readBytes(datei), MitCrLf(platte)), "") << "the file";
    }
    // Enough lines for a fill of many pieces.
    static constexpr int Zeilen = 20000;
    static constexpr int Stueck = 4096;
    const std::string programm = ProgrammMitVorschub(Zeilen);
    const std::string text = OhneCr(programm);
    const fs::path nc = daten.write("GROSS.NC", programm);
    DialogBeantworter dialoge;
    std::unique_ptr<TNotizE> f;
};

// A key typed while the program fills the window is in the text at once: "Öffnen" asks whether to
// save it before its file dialog opens; "Abbrechen" keeps the text and the fill goes on, "Nein"
// opens the other file and leaves this one as it was, "Ja" saves the text with the key first.
TEST_F(GrosserText, AKeyTypedWhileTheTextFillsMakesOpenAskFirst)
{
    const fs::path anders = daten.write("ANDERS.NC", "N10 G00 X0\r\n");
    ASSERT_TRUE(NeuesFenster());
    const QString frage = QStringLiteral("Änderungen speichern in %1 ?").arg(QString::fromStdString(nc.string()));
    for (const char* antwort : {"Abbrechen", "Nein", "Ja"}) {
        SCOPED_TRACE(antwort);
        ASSERT_TRUE(OeffneFuellend(*f, nc));
        std::string soll = text, platte = readBytes(nc) == programm ? text : "Q" + text;
        ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("Q")));
        soll = "Q" + text;
        Vergleiche(*f, soll, platte, nc);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: GROSS.NC"));
        f->FuelleStueck();
        ASSERT_TRUE(f->LaedtNoch());
        dialoge.gesehen.clear();
        dialoge.antworten = {QString::fromLatin1(antwort)};
        dialoge.oeffnen = anders;
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_F4));
        ASSERT_FALSE(dialoge.gesehen.isEmpty());
        EXPECT_EQ(dialoge.gesehen.front(), frage) << "the question comes before the file dialog";
        if (antwort[0] == 'A') {
            EXPECT_EQ(dialoge.gesehen.size(), 1) << dialoge.gesehen.join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(f->LaedtNoch());
            Vergleiche(*f, soll, platte, nc);
            FuelleAus(*f);
            Vergleiche(*f, soll, platte, nc);
            continue;
        }
        EXPECT_EQ(dialoge.gesehen, QStringList({frage, QStringLiteral("Öffnen")}));
        if (antwort[0] == 'J')
            platte = soll;
        EXPECT_EQ(ersterUnterschied(readBytes(nc), MitCrLf(platte)), "");
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: ANDERS.NC"));
        FuelleAus(*f);
        EXPECT_EQ(f->Dokument().Text().Klartext(), "N10 G00 X0\n");
        EXPECT_FALSE(f->Geaendert());
    }
}

// What is typed while the program fills the window is never thrown away: closing and "Neu" ask
// whether to save it; F2 saves it; a replace of many matches fills the window anew, a key typed
// during that fill is in the text too, and closing with "Ja" saves it.
TEST_F(GrosserText, KeysTypedWhileTheTextFillsAreSavedAndAskedFor)
{
    const QString pfad = QString::fromStdString(nc.string());
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    std::string soll = text, platte = text;

    // "%", then closing and "Neu": both ask, and "Abbrechen" keeps everything
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("%")));
    soll = "%" + text;
    Vergleiche(*f, soll, platte, nc);
    dialoge.gesehen.clear();
    dialoge.antworten = {QStringLiteral("Abbrechen")};
    f->close();
    EXPECT_EQ(dialoge.gesehen, QStringList({QStringLiteral("Änderungen speichern in %1?").arg(pfad)}));
    ASSERT_TRUE(f->isVisible());
    f->FuelleStueck();
    dialoge.gesehen.clear();
    dialoge.antworten = {QStringLiteral("Abbrechen")};
    ASSERT_TRUE(Druecke(*f, "ToolButton14"));
    EXPECT_EQ(dialoge.gesehen, QStringList({QStringLiteral("Änderungen speichern in %1 ?").arg(pfad)}));
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, soll, platte, nc);

    // F2 writes the whole text with the key, while the rest still fills the window
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_F2));
    platte = soll;
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, soll, platte, nc);
    EXPECT_FALSE(f->Geaendert());
    f->FuelleStueck();
    Vergleiche(*f, soll, platte, nc);

    // a changed text, "Alle ersetzen" filling the window anew, "K" typed during that fill
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("(A)")));
    soll.insert(1, "(A)");
    Vergleiche(*f, soll, platte, nc);
    ASSERT_NO_FATAL_FAILURE(AlleErsetzen(*f, "F1200", "F1500"));
    for (std::size_t p = soll.find("F1200"); p != std::string::npos; p = soll.find("F1200", p + 5))
        soll.replace(p, 5, "F1500");
    ASSERT_TRUE(f->LaedtNoch()) << "the replaced text fills the window anew";
    Vergleiche(*f, soll, platte, nc);
    f->FuelleStueck();
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Home, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("K")));
    soll = "K" + soll;
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, soll, platte, nc);
    dialoge.gesehen.clear();
    dialoge.antworten = {QStringLiteral("Ja")};
    f->close();
    EXPECT_EQ(dialoge.gesehen, QStringList({QStringLiteral("Änderungen speichern in %1?").arg(pfad)}));
    EXPECT_FALSE(f->isVisible());
    platte = soll;
    EXPECT_EQ(ersterUnterschied(readBytes(nc), MitCrLf(platte)), "") << "the file has the K";
}

// Clicks and keys while the program fills the window: each key goes where the caret was when it
// was typed, in the lines shown, and so does a date (F6); the rest of the program comes behind
// the lines shown. Ctrl+End takes the caret to the end and keeps it there as the text comes.
TEST_F(GrosserText, ClicksAndKeysWhileTheTextFillsStayWhereTheyWereMade)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    std::string soll = text;
    const std::string platte = text;
    const struct {
        int zeile;
        const char* taste;
    } schritte[] = {{3, "x"}, {9, "y"}, {6, "z"}, {0, "(1)"}, {12, "date"}, {2, "\n"}};
    for (const auto& s : schritte) {
        SCOPED_TRACE(std::string("line ") + std::to_string(s.zeile) + " " + s.taste);
        ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, s.zeile));
        std::string neu = s.taste;
        if (neu == "date") {
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_F6));
            QListWidget* liste = f->DatumZeitListe();
            ASSERT_TRUE(liste->isVisible());
            liste->setCurrentRow(1);
            neu = platform::qStringZuCp1252(liste->item(1)->text());
            QTest::keyClick(liste, Qt::Key_Return);
        } else if (neu == "\n") {
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Return));
        } else {
            ASSERT_NO_FATAL_FAILURE(Tippe(*f, QString::fromLatin1(s.taste)));
        }
        soll.insert(zeilenEnde(soll, s.zeile), neu);
        ASSERT_TRUE(f->LaedtNoch());
        Vergleiche(*f, soll, platte, nc);
        f->FuelleStueck();
        Vergleiche(*f, soll, platte, nc);
    }

    // Ctrl+End: the caret goes with the end of the text while it comes, and a key typed after
    // the fill is the text's last
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_End, Qt::ControlModifier));
    EXPECT_TRUE(f->Text()->textCursor().atEnd());
    f->FuelleStueck();
    ASSERT_TRUE(f->LaedtNoch());
    EXPECT_TRUE(f->Text()->textCursor().atEnd()) << "the caret goes on with the end";
    FuelleAus(*f);
    EXPECT_TRUE(f->Text()->textCursor().atEnd());
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("M30")));
    soll += "M30";
    Vergleiche(*f, soll, platte, nc);
    ASSERT_TRUE(Speichere(*f));
    Vergleiche(*f, soll, soll, nc);
}

// Ctrl+Z and "Rückgängig" while the program fills the window take back the last step at once:
// keys, a date and a paste with line breaks; a second undo does nothing.
TEST_F(GrosserText, UndoWhileTheTextFillsTakesTheLastStepBack)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    const std::string platte = text;
    std::string soll = text;

    // "ABC" at the start, Ctrl+Z
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("ABC")));
    Vergleiche(*f, "ABC" + text, platte, nc);
    ASSERT_TRUE(f->Eintrag("Rckgngig1")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Z, Qt::ControlModifier));
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, soll, platte, nc);
    EXPECT_FALSE(f->Eintrag("Rckgngig1")->isEnabled());
    f->FuelleStueck();
    Vergleiche(*f, soll, platte, nc);

    // a date behind line 5, undone with the tool button
    ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, 5));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_F6));
    QListWidget* liste = f->DatumZeitListe();
    ASSERT_TRUE(liste->isVisible());
    liste->setCurrentRow(0);
    const std::string datum = platform::qStringZuCp1252(liste->item(0)->text());
    QTest::keyClick(liste, Qt::Key_Return);
    Vergleiche(*f, std::string(soll).insert(zeilenEnde(soll, 5), datum), platte, nc);
    f->FuelleStueck();
    ASSERT_TRUE(Druecke(*f, "Rueckgaengig"));
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, soll, platte, nc);

    // a paste with line breaks behind line 2, then Ctrl+Z twice
    QApplication::clipboard()->setText(QStringLiteral("M3 S1000\r\nM8\rG90\n"));
    ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, 2));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_V, Qt::ControlModifier));
    Vergleiche(*f, std::string(soll).insert(zeilenEnde(soll, 2), "M3 S1000\nM8\nG90\n"), platte, nc);
    f->FuelleStueck();
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Z, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Z, Qt::ControlModifier));
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, soll, platte, nc);
    FuelleAus(*f);
    Vergleiche(*f, soll, platte, nc);
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(readBytes(nc), programm);
}

// A long paste (more than a piece of the fill) while the program fills the window and after: the
// document has it at once, the window shows its last lines at once with the caret behind them
// and the rest as it fills; a key typed then goes behind the paste, a selection from before the
// paste to the caret copies every character of it, and one undo takes paste and key back.
TEST_F(GrosserText, ALongPasteIsInTheTextAtOnceAndShowsAsTheTextFills)
{
    std::string einfuegen;
    for (int i = 0; i < 4000; ++i)
        einfuegen += "P" + std::to_string(i) + " G00 Y" + std::to_string(i % 77) + (i % 3 == 0 ? "\r" : "\r\n");
    einfuegen += "END";
    const std::string eingefuegt = ZeilenEinheitlich(einfuegen);
    ASSERT_GT(static_cast<int>(einfuegen.size()), 10 * Stueck);
    ASSERT_TRUE(NeuesFenster());
    for (const bool waehrend : {true, false}) {
        SCOPED_TRACE(waehrend ? "while the program fills the window" : "after");
        ASSERT_TRUE(OeffneFuellend(*f, nc));
        if (!waehrend)
            FuelleAus(*f);
        std::string soll = text;
        QApplication::clipboard()->setText(QString::fromLatin1(einfuegen));
        ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, 10));
        const std::size_t stelle = zeilenEnde(soll, 10);
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_V, Qt::ControlModifier));
        soll.insert(stelle, eingefuegt);
        EXPECT_TRUE(f->LaedtNoch()) << "the paste goes into the window piece by piece";
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
        // the caret behind the paste, its last lines before it
        const QTextCursor c = f->Text()->textCursor();
        EXPECT_EQ(c.block().text(), QStringLiteral("END"));
        EXPECT_EQ(c.positionInBlock(), 3);
        EXPECT_EQ(c.block().previous().text(), QStringLiteral("P3999 G00 Y72"));
        ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("Q")));
        soll.insert(stelle + eingefuegt.size(), "Q");
        // a text dragged onto the window is refused while the paste still comes in: a move across
        // its lines not shown yet would take them with it
        QMimeData gezogen;
        gezogen.setText(QStringLiteral("XY"));
        QDragEnterEvent hinein(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &gezogen, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->Text()->viewport(), &hinein);
        EXPECT_FALSE(hinein.isAccepted());
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
        f->FuelleStueck();
        // from behind line 9 to the caret: the selection holds the whole paste
        ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, 9, Qt::ShiftModifier));
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_C, Qt::ControlModifier));
        const std::size_t von = zeilenEnde(soll, 9);
        EXPECT_EQ(ersterUnterschied(platform::qStringZuCp1252(QApplication::clipboard()->text()),
                                    soll.substr(von, stelle + eingefuegt.size() + 1 - von)),
                  "");
        // one undo: the paste and the key
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Z, Qt::ControlModifier));
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), text), "");
        FuelleAus(*f);
        Vergleiche(*f, text, text, nc);
        QDragEnterEvent wieder(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &gezogen, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->Text()->viewport(), &wieder);
        EXPECT_TRUE(wieder.isAccepted()) << "and taken once the text is whole";
        // pasted again and saved: the file has it
        QApplication::clipboard()->setText(QString::fromLatin1(einfuegen));
        ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, 10));
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_V, Qt::ControlModifier));
        soll = text;
        soll.insert(stelle, eingefuegt);
        ASSERT_TRUE(Speichere(*f));
        EXPECT_EQ(ersterUnterschied(readBytes(nc), MitCrLf(soll)), "");
        FuelleAus(*f);
        Vergleiche(*f, soll, soll, nc);
        std::ofstream(nc, std::ios::binary | std::ios::trunc) << programm;
    }
}

// What cannot be done at once while the program fills the window says so in the status line: the
// spell check, which reads the text in the window, waits for the whole text; a match beyond the
// lines shown is selected once they reach it.
TEST_F(GrosserText, WhatWaitsForTheFillSaysSo)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    auto* hinweis = f->findChild<QLabel*>(QStringLiteral("StatusHinweis"));
    ASSERT_TRUE(hinweis);
    dialoge.gesehen.clear();
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_F7));
    EXPECT_EQ(hinweis->text(), QStringLiteral("Der Text wird noch geladen: Rechtschreibprüfung erst danach."));
    EXPECT_TRUE(dialoge.gesehen.isEmpty()) << dialoge.gesehen.join(QLatin1Char('|')).toStdString();
    Vergleiche(*f, text, text, nc);

    // "N199000 " lies far beyond the lines shown: the text up to it comes in first, and the match
    // is selected at once
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_H, Qt::ControlModifier));
    auto* dialog = f->SuchDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral("N199000 "));
    QTest::mouseClick(dialog->WeiterKnopf(), Qt::LeftButton);
    dialog->close();
    EXPECT_EQ(f->Text()->textCursor().selectedText(), QStringLiteral("N199000 "));
    EXPECT_EQ(f->Text()->textCursor().blockNumber(), 19900);
    EXPECT_TRUE(f->StatusPosition().contains(QStringLiteral("Ze 19901/"))) << f->StatusPosition().toStdString();
    FuelleAus(*f);
    EXPECT_EQ(f->Text()->textCursor().selectedText(), QStringLiteral("N199000 "));
    EXPECT_EQ(f->Text()->textCursor().blockNumber(), 19900);
    EXPECT_TRUE(hinweis->text().isEmpty());
    Vergleiche(*f, text, text, nc);
}

// "Zentriert" while the program fills the window, with the caret on the last line shown (a click
// there), after "Alles auswählen" and after Ctrl+End: "Zentriert" is off for a plain text, which
// has no paragraph formats; no character is lost, the text is not marked changed, and a key
// typed at its end and saved gives the program with that key, every byte of it there.
TEST_F(GrosserText, AParagraphFormatWhileTheTextFillsLosesNoCharacter)
{
    ASSERT_TRUE(NeuesFenster());
    for (const char* wie : {"a click on the last line shown", "Alles auswählen", "Ctrl+End"}) {
        SCOPED_TRACE(wie);
        std::ofstream(nc, std::ios::binary | std::ios::trunc) << programm;
        ASSERT_TRUE(OeffneFuellend(*f, nc));
        const int gezeigt = f->Text()->document()->blockCount();
        if (wie[0] == 'a') {
            ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, gezeigt - 2));
        } else if (wie[0] == 'A') {
            Waehle(*f, "Bearbeiten1", "Allesauswaehlen1");
        } else {
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_End, Qt::ControlModifier));
        }
        dialoge.gesehen.clear();
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_M, Qt::ControlModifier));
        ASSERT_TRUE(f->LaedtNoch()) << "the commands were given while the text filled the window";
        EXPECT_FALSE(f->Eintrag("Zentriert1")->isEnabled());
        EXPECT_LT(gezeigt, Zeilen + 1);
        FuelleAus(*f);
        EXPECT_TRUE(dialoge.gesehen.isEmpty()) << dialoge.gesehen.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f->Text()->document()->blockCount(), Zeilen + 1);
        if (wie[0] != 'a') {
            EXPECT_TRUE(f->Text()->textCursor().atEnd()) << "the caret went on with the end";
        }
        Vergleiche(*f, text, text, nc);
        EXPECT_FALSE(f->Geaendert());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: GROSS.NC"));

        // one key at the end, then "Speichern"
        QTextCursor ende(f->Text()->document());
        ende.movePosition(QTextCursor::End);
        f->Text()->setTextCursor(ende);
        ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("M30")));
        EXPECT_TRUE(f->Geaendert());
        ASSERT_TRUE(Speichere(*f));
        EXPECT_EQ(ersterUnterschied(readBytes(nc), programm + "M30"), "");
    }
}

// A change made while the program fills the window stays marked: a date (F6), a typed key,
// and the other way round a save while "Alle ersetzen" fills the window anew stays a save.
// Closing and "Neu" ask whether to save exactly when the text differs from the file.
TEST_F(GrosserText, AChangeWhileTheTextFillsStaysMarkedAndASaveStaysASave)
{
    const QString pfad = QString::fromStdString(nc.string());
    ASSERT_TRUE(NeuesFenster());

    // a date from the list (F6 and Return)
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_F6));
    QListWidget* liste = f->DatumZeitListe();
    ASSERT_TRUE(liste->isVisible());
    liste->setCurrentRow(1);
    const std::string datum = platform::qStringZuCp1252(liste->item(1)->text());
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(f->LaedtNoch());
    Vergleiche(*f, datum + text, text, nc);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: GROSS.NC"));
    FuelleAus(*f);
    Vergleiche(*f, datum + text, text, nc);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Geändert: GROSS.NC"));
    dialoge.gesehen.clear();
    dialoge.antworten = {QStringLiteral("Abbrechen")};
    f->close();
    EXPECT_EQ(dialoge.gesehen, QStringList({QStringLiteral("Änderungen speichern in %1?").arg(pfad)}));
    ASSERT_TRUE(f->isVisible());

    // a key typed while the text fills; "Neu" asks
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("%")));
    ASSERT_TRUE(f->LaedtNoch());
    FuelleAus(*f);
    Vergleiche(*f, "%" + text, text, nc);
    EXPECT_TRUE(f->Text()->document()->firstBlock().text().startsWith(QStringLiteral("%N0 ")));
    dialoge.gesehen.clear();
    dialoge.antworten = {QStringLiteral("Abbrechen")};
    ASSERT_TRUE(Druecke(*f, "ToolButton14"));
    EXPECT_EQ(dialoge.gesehen, QStringList({QStringLiteral("Änderungen speichern in %1 ?").arg(pfad)}));
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(ersterUnterschied(readBytes(nc), "%" + programm), "");

    // "Speichern" while "Alle ersetzen" fills the window anew
    ASSERT_NO_FATAL_FAILURE(AlleErsetzen(*f, "F1200", "F1500"));
    ASSERT_TRUE(f->LaedtNoch()) << "the replaced text fills the window";
    ASSERT_TRUE(Speichere(*f));
    std::string ersetzt = "%" + text;
    for (std::size_t p = ersetzt.find("F1200"); p != std::string::npos; p = ersetzt.find("F1200", p + 5))
        ersetzt.replace(p, 5, "F1500");
    Vergleiche(*f, ersetzt, ersetzt, nc);
    FuelleAus(*f);
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gesichert: GROSS.NC"));
    dialoge.gesehen.clear();
    f->close();
    EXPECT_TRUE(dialoge.gesehen.isEmpty()) << "closing a saved text asks nothing: " << dialoge.gesehen.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->isVisible());
}

// "Aufzählungszeichen" with the caret on the last line shown (a click there) while the program
// fills the window: the fill ends as it does without it (a plain text takes no bullets: its file
// keeps none, its control shows none); no character changes.
TEST_F(GrosserText, BulletsWhileTheTextFillsLetTheFillEnd)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, f->Text()->document()->blockCount() - 2));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_P, Qt::ControlModifier));
    ASSERT_TRUE(f->LaedtNoch());
    FuelleAus(*f);
    const QTextDocument& ansicht = *f->Text()->document();
    EXPECT_EQ(ansicht.blockCount(), Zeilen + 1);
    EXPECT_FALSE(ansicht.lastBlock().textList());
    EXPECT_FALSE(f->Eintrag("AbsatzPunkte1")->isEnabled());
    Vergleiche(*f, text, text, nc);
    EXPECT_FALSE(f->Geaendert());
}

// A match replaced where the window shows the text's end but not yet its start (everything cut
// and taken back while it fills): the replacement stays selected as the lines before it come in,
// so that what is typed next replaces it and nothing before it.
TEST_F(GrosserText, AReplacementStaysSelectedAsTheLinesBeforeItFillIn)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneFuellend(*f, nc));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_A, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_X, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Z, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Right));
    ASSERT_TRUE(f->LaedtNoch());
    ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_I, Qt::ControlModifier));
    auto* dialog = f->SuchDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral("G01"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(QStringLiteral("G00"));
    QTest::mouseClick(dialog->ErsetzenKnopf(), Qt::LeftButton);
    dialog->close();
    std::string soll = text;
    const std::size_t stelle = soll.find("G01");
    soll.replace(stelle, 3, "G00");
    FuelleAus(*f);
    Vergleiche(*f, soll, text, nc);
    const QTextCursor c = f->Text()->textCursor();
    EXPECT_EQ(c.selectionStart(), static_cast<int>(stelle));
    EXPECT_EQ(c.selectedText(), QStringLiteral("G00"));
    ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("G02")));
    soll.replace(stelle, 3, "G02");
    Vergleiche(*f, soll, text, nc);
}

// The window's own fill, in pieces of 1,024 characters (one at each turn of the event loop): the
// test acts between the turns, as the user does while the timer fills. A program of 6,000 lines
// fills in some 140 turns.
class GrosserTextImTakt : public GrosserText {
protected:
    void SetUp() override
    {
        GrosserText::SetUp();
        TNotizE::SetzeFuellSchritt(1024, 0);
    }
    void TearDown() override
    {
        // the window's own pieces again
        TNotizE::SetzeFuellSchritt(64 * 1024, 40);
        GrosserText::TearDown();
    }
    // Opens a file; the event loop turns until the timer has put more than the first piece into
    // the window, which still fills then. The keyboard is in the text.
    bool OeffneImTakt(const fs::path& datei)
    {
        f->DateiOeffnen(QString::fromStdString(datei.string()));
        const int erste = f->Text()->document()->blockCount();
        for (int i = 0; i < 1000 && f->LaedtNoch() && f->Text()->document()->blockCount() == erste; ++i)
            QCoreApplication::processEvents();
        return f->LaedtNoch() && f->Text()->document()->blockCount() > erste && Fokus(*f);
    }
    // A few turns of the event loop: the timer fills on.
    static void Takt()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void FuelleImTakt() { QTRY_VERIFY_WITH_TIMEOUT(!f->LaedtNoch(), 120000); }
    static constexpr int ZeilenImTakt = 6000;
    const std::string programmImTakt = ProgrammMitVorschub(ZeilenImTakt);
    const std::string textImTakt = OhneCr(programmImTakt);
    const fs::path ncImTakt = daten.write("TAKT.NC", programmImTakt);
    static std::string Ablage() { return platform::qStringZuCp1252(QApplication::clipboard()->text()); }
    // The status line's place for a caret at `stelle` of the text: "Sp <column> : Ze <line>/<lines>".
    static QString Stelle(const std::string& inhalt, std::size_t stelle)
    {
        const auto zeile = std::count(inhalt.begin(), inhalt.begin() + static_cast<std::ptrdiff_t>(stelle), '\n');
        const std::size_t anfang = inhalt.rfind('\n', stelle == 0 ? 0 : stelle - 1);
        const std::size_t spalte = stelle == 0 || anfang == std::string::npos ? stelle : stelle - anfang - 1;
        return QStringLiteral("Sp %1 : Ze %2/%3")
            .arg(spalte + 1)
            .arg(zeile + 1)
            .arg(std::count(inhalt.begin(), inhalt.end(), '\n') + 1);
    }
};

// "Alles auswählen" (Ctrl+A or the menu), Ctrl+End, Ctrl+Shift+End and Ctrl+Shift+Home while the
// timer fills the window mean the whole text, also as the fill goes on after them, and also when
// a long paste over the whole text still fills it: a paste, a key, Delete and "Ausschneiden"
// replace all of it (or all from the caret on), "Kopieren" and "Ausschneiden" put all of it on
// the clipboard, a key after Ctrl+End is the text's last; the status line names the text's lines,
// not those shown. The document, the clipboard, the saved file and, once the fill has ended, the
// control are those of a plain string that took the same steps.
TEST_F(GrosserTextImTakt, SelectAllAndTheEndMeanTheWholeTextWhileTheTimerFills)
{
    const std::string neuesProgramm = "N10 G00 X0 Y0\r\nN20 G01 X50 F1200\r\nN30 G00 Z10\r\nM30\r\n";
    // a program pasted over the whole text first: its lines fill the window from its end
    std::string langesProgramm;
    for (int i = 0; i < 1000; ++i)
        langesProgramm += "P" + std::to_string(i) + " G00 Y" + std::to_string(i % 77) + "\r\n";
    ASSERT_GT(langesProgramm.size(), 10u * 1024);
    enum TWahl { StrgA, Menue, StrgEnde, BisZumEnde, VomEndeZumAnfang };
    enum TTat { Einfuegen, Entfernen, Kopieren, Ausschneiden, MenueAusschneiden, Tippen };
    const struct {
        const char* was;
        TWahl wahl;
        TTat tat;
        bool vorherLangEinfuegen;
    } faelle[] = {
        {"Ctrl+A, Ctrl+V", StrgA, Einfuegen, false},
        {"Ctrl+A, Delete", StrgA, Entfernen, false},
        {"Ctrl+A, Ctrl+C", StrgA, Kopieren, false},
        {"Ctrl+A, Ctrl+X", StrgA, Ausschneiden, false},
        {"menu, key", Menue, Tippen, false},
        {"menu, menu cut", Menue, MenueAusschneiden, false},
        {"Ctrl+End, key", StrgEnde, Tippen, false},
        {"Ctrl+End, Ctrl+V", StrgEnde, Einfuegen, false},
        {"Ctrl+Shift+End, Delete", BisZumEnde, Entfernen, false},
        {"a long paste over all, Ctrl+A, Ctrl+C", StrgA, Kopieren, true},
        {"a long paste over all, Ctrl+End, Ctrl+Shift+Home, Delete", VomEndeZumAnfang, Entfernen, true},
    };
    ASSERT_TRUE(NeuesFenster());
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        std::ofstream(ncImTakt, std::ios::binary | std::ios::trunc) << programmImTakt;
        QApplication::clipboard()->setText(QString::fromLatin1(neuesProgramm));
        std::string soll = textImTakt, ablage = neuesProgramm;
        dialoge.gesehen.clear();
        ASSERT_TRUE(OeffneImTakt(ncImTakt));
        if (fall.vorherLangEinfuegen) {
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_A, Qt::ControlModifier));
            QApplication::clipboard()->setText(QString::fromLatin1(langesProgramm));
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_V, Qt::ControlModifier));
            soll = ZeilenEinheitlich(langesProgramm);
            ablage = langesProgramm;
        }

        // the selection (from, to) the string has, and its caret
        std::size_t von = 0, bis = soll.size(), caret = bis;
        switch (fall.wahl) {
        case StrgA: ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_A, Qt::ControlModifier)); break;
        case Menue: ASSERT_NO_FATAL_FAILURE(Waehle(*f, "Bearbeiten1", "Allesauswaehlen1")); break;
        case StrgEnde:
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_End, Qt::ControlModifier));
            von = bis;
            break;
        case BisZumEnde:
            ASSERT_NO_FATAL_FAILURE(KlickeHinterZeile(*f, 5));
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier));
            von = zeilenEnde(soll, 5);
            break;
        case VomEndeZumAnfang:
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_End, Qt::ControlModifier));
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier));
            caret = 0;
            break;
        }
        ASSERT_TRUE(f->LaedtNoch());
        EXPECT_EQ(f->StatusPosition(), Stelle(soll, caret));
        Takt();
        ASSERT_TRUE(f->LaedtNoch()) << "the fill went on after the selection";

        switch (fall.tat) {
        case Einfuegen:
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_V, Qt::ControlModifier));
            soll.replace(von, bis - von, ZeilenEinheitlich(ablage));
            break;
        case Entfernen:
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_Delete));
            soll.erase(von, bis - von);
            break;
        case Kopieren:
            ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_C, Qt::ControlModifier));
            ablage = soll.substr(von, bis - von);
            break;
        case Ausschneiden:
        case MenueAusschneiden:
            if (fall.tat == Ausschneiden) {
                ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_X, Qt::ControlModifier));
            } else {
                ASSERT_NO_FATAL_FAILURE(Waehle(*f, "Bearbeiten1", "Ausschneiden1"));
            }
            ablage = soll.substr(von, bis - von);
            soll.erase(von, bis - von);
            break;
        case Tippen:
            ASSERT_NO_FATAL_FAILURE(Tippe(*f, QStringLiteral("M30")));
            soll.replace(von, bis - von, "M30");
            break;
        }
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "") << "the document";
        EXPECT_EQ(ersterUnterschied(Ablage(), ablage), "") << "the clipboard";
        if (soll != textImTakt) {
            ASSERT_TRUE(Speichere(*f));
        } else {
            EXPECT_FALSE(f->Geaendert());
        }
        EXPECT_EQ(ersterUnterschied(readBytes(ncImTakt), MitCrLf(soll)), "") << "the file";
        Takt();
        FuelleImTakt();
        EXPECT_EQ(ersterUnterschied(platform::qStringZuCp1252(f->Text()->toPlainText()), soll), "") << "the control";
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "") << "the document";
        EXPECT_EQ(ersterUnterschied(readBytes(ncImTakt), MitCrLf(soll)), "") << "the file";
        EXPECT_TRUE(dialoge.gesehen.isEmpty()) << dialoge.gesehen.join(QLatin1Char('|')).toStdString();
    }
}

// "Weitersuchen" and "Ersetzen" step by step while the timer fills the window and the matches lie
// beyond the lines shown: each goes on behind the match before it, which waits for the fill to be
// selected, so a replacement that holds the search text is not replaced again. The texts are
// those of a plain string searched and replaced by the same steps; the last match or
// replacement is selected once the fill reaches it, and the saved file holds every replacement.
// "Alles auswählen" meanwhile takes the place of the match waiting.
TEST_F(GrosserTextImTakt, FindNextAndReplaceSelectAMatchStillToComeAtOnce)
{
    // " MARK" at 60, 70 and 80 % of the lines
    const int marken[] = {ZeilenImTakt * 6 / 10, ZeilenImTakt * 7 / 10, ZeilenImTakt * 8 / 10};
    std::string markiert;
    for (int i = 0; i < ZeilenImTakt; ++i)
        markiert += "N" + std::to_string(i * 10) + " G01 X" + std::to_string(i % 500) + ".5" +
                    (std::find(std::begin(marken), std::end(marken), i) != std::end(marken) ? " MARK" : "") + "\r\n";
    const fs::path datei = daten.write("MARK.NC", markiert);
    const std::string roh = OhneCr(markiert);
    const QString nichtGefunden = QStringLiteral("Der Suchtext \" MARK\" konnte nicht gefunden werden.");
    ASSERT_TRUE(NeuesFenster());

    // "Suchen": "Weitersuchen" four times
    {
        SCOPED_TRACE("find");
        ASSERT_TRUE(OeffneImTakt(datei));
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_H, Qt::ControlModifier));
        auto* dialog = f->SuchDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral(" MARK"));
        ASSERT_TRUE(f->LaedtNoch());
        for (const int zeile : marken) {
            QTest::mouseClick(dialog->WeiterKnopf(), Qt::LeftButton);
            const QTextCursor c = f->Text()->textCursor();
            EXPECT_EQ(c.selectedText(), QStringLiteral(" MARK"));
            EXPECT_EQ(c.blockNumber(), zeile);
        }
        dialoge.gesehen.clear();
        QTest::mouseClick(dialog->WeiterKnopf(), Qt::LeftButton);
        EXPECT_EQ(dialoge.gesehen, QStringList({nichtGefunden}));
        dialog->close();
        FuelleImTakt();
        const QTextCursor c = f->Text()->textCursor();
        EXPECT_EQ(c.selectedText(), QStringLiteral(" MARK"));
        EXPECT_EQ(c.blockNumber(), marken[2]);
        EXPECT_FALSE(f->Geaendert());
    }

    // "Ersetzen": " MARK" by " MARKED", "Weitersuchen" once, then "Ersetzen" four times
    {
        SCOPED_TRACE("replace");
        ASSERT_TRUE(OeffneImTakt(datei));
        std::string soll = roh;
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_I, Qt::ControlModifier));
        auto* dialog = f->SuchDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral(" MARK"));
        dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(QStringLiteral(" MARKED"));
        ASSERT_TRUE(f->LaedtNoch());
        QTest::mouseClick(dialog->WeiterKnopf(), Qt::LeftButton);
        EXPECT_EQ(f->Text()->textCursor().blockNumber(), marken[0]);
        std::size_t stelle = 0;
        for (const int zeile : marken) {
            QTest::mouseClick(dialog->ErsetzenKnopf(), Qt::LeftButton);
            stelle = soll.find(" MARK", stelle);
            ASSERT_NE(stelle, std::string::npos);
            soll.replace(stelle, 5, " MARKED");
            stelle += 7;
            const QTextCursor c = f->Text()->textCursor();
            EXPECT_EQ(c.selectedText(), QStringLiteral(" MARKED"));
            EXPECT_EQ(c.blockNumber(), zeile);
            EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
        }
        dialoge.gesehen.clear();
        QTest::mouseClick(dialog->ErsetzenKnopf(), Qt::LeftButton);
        EXPECT_EQ(dialoge.gesehen, QStringList({nichtGefunden}));
        dialog->close();
        EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
        ASSERT_TRUE(Speichere(*f));
        EXPECT_EQ(ersterUnterschied(readBytes(datei), MitCrLf(soll)), "");
        FuelleImTakt();
        EXPECT_EQ(ersterUnterschied(platform::qStringZuCp1252(f->Text()->toPlainText()), soll), "");
        const QTextCursor c = f->Text()->textCursor();
        EXPECT_EQ(c.selectedText(), QStringLiteral(" MARKED"));
        EXPECT_EQ(c.blockNumber(), marken[2]);
    }

    // "Alles auswählen" from the menu after a match: the whole text stays selected as the text
    // fills, and "Kopieren" takes all of it
    {
        SCOPED_TRACE("select all");
        std::ofstream(datei, std::ios::binary | std::ios::trunc) << markiert;
        ASSERT_TRUE(OeffneImTakt(datei));
        ASSERT_NO_FATAL_FAILURE(Taste(*f, Qt::Key_H, Qt::ControlModifier));
        auto* dialog = f->SuchDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral(" MARK"));
        QTest::mouseClick(dialog->WeiterKnopf(), Qt::LeftButton);
        EXPECT_EQ(f->Text()->textCursor().blockNumber(), marken[0]);
        dialog->close();
        ASSERT_NO_FATAL_FAILURE(Waehle(*f, "Bearbeiten1", "Allesauswaehlen1"));
        FuelleImTakt();
        const QTextCursor c = f->Text()->textCursor();
        EXPECT_EQ(c.selectionStart(), 0);
        EXPECT_TRUE(c.atEnd());
        ASSERT_TRUE(Fokus(*f));
        Waehle(*f, "Bearbeiten1", "Kopieren1");
        EXPECT_EQ(ersterUnterschied(Ablage(), roh), "");
    }
}

} // namespace editor_window_test

namespace editor_window_test {

// The text's start or a paste still to come (the text taken back from its end, a long paste into an
// empty text, the text back after select all and Delete, a paste behind one line), then at once
// Ctrl+Home and keys that move, select and change there: every key acts where a plain string that
// took the same keys has it, while the timer still fills, and the saved file is that string.
TEST_F(GrosserTextImTakt, KeysAtTheStartAndBesideAPasteStillToComeActWhereTheTextHasThem)
{
    std::string einfuegen;
    for (int i = 0; i < 3000; ++i)
        einfuegen += "P" + std::to_string(i) + " G00 Y" + std::to_string(i % 700) + "\r\n";
    const fs::path leer = daten.write("LEER.NC", "");
    const fs::path einZeichen = daten.write("Y.NC", "Y");
    // How the part still to come is made; returns the string the text is then.
    struct TAnfang {
        const char* name;
        std::function<std::string()> mache;
    };
    const std::vector<TAnfang> anfaenge = {
        {"open, Ctrl+A, Ctrl+X, Ctrl+Z",
         [&, this] {
             EXPECT_TRUE(OeffneImTakt(ncImTakt));
             Taste(*f, Qt::Key_A, Qt::ControlModifier);
             Taste(*f, Qt::Key_X, Qt::ControlModifier);
             Taste(*f, Qt::Key_Z, Qt::ControlModifier);
             return textImTakt;
         }},
        {"empty file, paste the program",
         [&, this] {
             f->DateiOeffnen(QString::fromStdString(leer.string()));
             EXPECT_TRUE(Fokus(*f));
             QApplication::clipboard()->setText(QString::fromStdString(programmImTakt));
             Taste(*f, Qt::Key_V, Qt::ControlModifier);
             return textImTakt;
         }},
        {"filled whole, Ctrl+A, Delete, Ctrl+Z",
         [&, this] {
             EXPECT_TRUE(OeffneImTakt(ncImTakt));
             FuelleImTakt();
             Taste(*f, Qt::Key_A, Qt::ControlModifier);
             Taste(*f, Qt::Key_Delete);
             Taste(*f, Qt::Key_Z, Qt::ControlModifier);
             return textImTakt;
         }},
        {"Y, Ctrl+End, paste",
         [&, this] {
             f->DateiOeffnen(QString::fromStdString(einZeichen.string()));
             EXPECT_TRUE(Fokus(*f));
             Taste(*f, Qt::Key_End, Qt::ControlModifier);
             QApplication::clipboard()->setText(QString::fromStdString(einfuegen));
             Taste(*f, Qt::Key_V, Qt::ControlModifier);
             return "Y" + OhneCr(einfuegen);
         }},
    };
    // The keys after Ctrl+Home, and what they do to the string (the caret at 0 before them).
    struct TTasten {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> tasten;
        std::function<void(std::string& text, std::string& ablage)> soll;
    };
    const auto zeilenEnde = [](const std::string& t, std::size_t von) { return std::min(t.find('\n', von), t.size()); };
    const Qt::KeyboardModifiers ohne = Qt::NoModifier;
    const std::vector<TTasten> folgen = {
        {"Delete", {{Qt::Key_Delete, ohne}}, [](std::string& t, std::string&) { t.erase(0, 1); }},
        {"Shift+End q",
         {{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Q, ohne}},
         [&](std::string& t, std::string&) { t.replace(0, zeilenEnde(t, 0), "q"); }},
        {"Shift+Down Ctrl+X",
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}},
         [&](std::string& t, std::string& ablage) {
             ablage = t.substr(0, zeilenEnde(t, 0) + 1);
             t.erase(0, ablage.size());
         }},
        {"Right x3 q",
         {{Qt::Key_Right, ohne}, {Qt::Key_Right, ohne}, {Qt::Key_Right, ohne}, {Qt::Key_Q, ohne}},
         [](std::string& t, std::string&) { t.insert(3, "q"); }},
        {"Ctrl+Shift+End Delete",
         {{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Delete, ohne}},
         [](std::string& t, std::string&) { t.clear(); }},
        {"Down x3 q",
         {{Qt::Key_Down, ohne}, {Qt::Key_Down, ohne}, {Qt::Key_Down, ohne}, {Qt::Key_Q, ohne}},
         [&](std::string& t, std::string&) {
             std::size_t p = 0;
             for (int i = 0; i < 3; ++i)
                 p = zeilenEnde(t, p) + 1;
             t.insert(p, "q");
         }},
        {"End Delete", {{Qt::Key_End, ohne}, {Qt::Key_Delete, ohne}},
         [&](std::string& t, std::string&) { t.erase(zeilenEnde(t, 0), 1); }},
        {"End Backspace", {{Qt::Key_End, ohne}, {Qt::Key_Backspace, ohne}},
         [&](std::string& t, std::string&) { t.erase(zeilenEnde(t, 0) - 1, 1); }},
    };
    for (const TAnfang& anfang : anfaenge)
        for (const TTasten& folge : folgen) {
            SCOPED_TRACE(std::string(anfang.name) + ", Ctrl+Home, " + folge.name);
            ASSERT_TRUE(NeuesFenster());
            const std::string vorher = anfang.mache();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(f->LaedtNoch()) << "the part still to come is in already";
            ASSERT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), vorher), "");
            std::string soll = vorher, ablage = Ablage();
            Taste(*f, Qt::Key_Home, Qt::ControlModifier);
            for (const auto& [taste, mit] : folge.tasten)
                Taste(*f, taste, mit);
            folge.soll(soll, ablage);
            EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
            EXPECT_EQ(ersterUnterschied(Ablage(), ablage), "");
            ASSERT_TRUE(f->Eintrag("Speichern1")->isEnabled());
            f->SetzeDateiName(QString::fromStdString((daten.path() / "SOLL.NC").string()));
            ASSERT_TRUE(Speichere(*f));
            EXPECT_EQ(ersterUnterschied(readBytes(daten.path() / "SOLL.NC"), MitCrLf(soll)), "");
            FuelleImTakt();
            EXPECT_EQ(ersterUnterschied(platform::qStringZuCp1252(f->Text()->toPlainText()), soll), "");
            dialoge.speichern = QStringLiteral("Nein");
            f->close();
            f.reset();
        }
}

// "Ersetzen" of a match inside a paste still to come by nothing: the caret stands where the match
// was, and a key goes there.
TEST_F(GrosserTextImTakt, AMatchReplacedByNothingInsideAPasteStillToComeLeavesTheCaretWhereItWas)
{
    std::string einfuegen;
    for (int i = 0; i < 3000; ++i)
        einfuegen += "P" + std::to_string(i) + " G00 Y" + std::to_string(i % 700) + "\r\n";
    const fs::path datei = daten.write("KURZ.NC", "%\r\nN1 M3\r\n");
    ASSERT_TRUE(NeuesFenster());
    f->DateiOeffnen(QString::fromStdString(datei.string()));
    ASSERT_TRUE(Fokus(*f));
    Taste(*f, Qt::Key_End, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString::fromStdString(einfuegen));
    Taste(*f, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(f->LaedtNoch());
    std::string soll = "%\nN1 M3\n" + OhneCr(einfuegen);
    Taste(*f, Qt::Key_I, Qt::ControlModifier);
    auto* dialog = f->SuchDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(QStringLiteral("P10 G00"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(QString());
    QTest::mouseClick(dialog->ErsetzenKnopf(), Qt::LeftButton);
    dialog->close();
    const std::size_t stelle = soll.find("P10 G00");
    soll.replace(stelle, 7, "q");
    Taste(*f, Qt::Key_Q);
    EXPECT_EQ(ersterUnterschied(f->Dokument().Text().Klartext(), soll), "");
    EXPECT_TRUE(f->StatusPosition().contains(QStringLiteral("Ze 13/"))) << f->StatusPosition().toStdString();
    FuelleImTakt();
    EXPECT_EQ(ersterUnterschied(platform::qStringZuCp1252(f->Text()->toPlainText()), soll), "");
    EXPECT_EQ(f->Text()->textCursor().blockNumber(), 12);
}

// Undo shows as a change, however it comes back into the window: after a save of the emptied text,
// Ctrl+Z brings the text back as it fills from its end, and the title, F2 and the save button say
// it is changed; F2 saves it. A paste of what it replaces is a step of its own: Ctrl+Z after it
// takes nothing back but that.
TEST_F(GrosserTextImTakt, UndoShowsAsAChangeAndAPasteOfTheSameTextIsAStepOfItsOwn)
{
    ASSERT_TRUE(NeuesFenster());
    ASSERT_TRUE(OeffneImTakt(ncImTakt));
    FuelleImTakt();
    Taste(*f, Qt::Key_A, Qt::ControlModifier);
    Taste(*f, Qt::Key_Delete);
    ASSERT_TRUE(Speichere(*f));
    EXPECT_EQ(readBytes(ncImTakt), "");
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Gesichert: "))) << f->windowTitle().toStdString();
    Taste(*f, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(f->LaedtNoch()) << "the text comes back at once: no part still to come";
    EXPECT_TRUE(f->Geaendert());
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Geändert: "))) << f->windowTitle().toStdString();
    EXPECT_TRUE(f->Eintrag("Speichern1")->isEnabled());
    Taste(*f, Qt::Key_F2);
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(ersterUnterschied(readBytes(ncImTakt), programmImTakt), "");
    FuelleImTakt();

    QApplication::clipboard()->setText(QStringLiteral("G01 X1"));
    Taste(*f, Qt::Key_A, Qt::ControlModifier);
    Taste(*f, Qt::Key_V, Qt::ControlModifier);
    Taste(*f, Qt::Key_A, Qt::ControlModifier);
    Taste(*f, Qt::Key_V, Qt::ControlModifier);
    Taste(*f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f->Dokument().Text().Klartext(), "G01 X1");
    FuelleImTakt();
    EXPECT_EQ(f->Text()->toPlainText(), QStringLiteral("G01 X1"));
}

} // namespace editor_window_test
