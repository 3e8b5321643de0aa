// The text editor window against a plain string: random edits through the window (clicks and
// Shift+clicks, keys, Backspace, Delete, Home, End, the arrows with and without Shift, Ctrl+Home/End,
// "Alles auswählen" and Ctrl+A with a key, Delete, paste, copy or cut after it, paste with line
// breaks, long pastes, pastes of what they replace, copy, cut, date, paragraph formats,
// "Weitersuchen" and "Ersetzen" step by step, replace all, undo, save, close, "Neu", "Öffnen" and
// the save question's answers) during and after the fill of a long plain text, which the window's
// own timer drives, a piece at each turn of the event loop; the loop turns at random between the
// steps. After each step the document, the control (while it fills: the document's text but for
// the parts still to come) and every saved file are compared with the string, the changed flag
// with the string's, the clipboard after copy and cut, the caret with where the string has it and
// the status line's lines with the string's, and its caret line where the string knows the caret.
//
// What the user does is part of the text at once, at the place where it was done: the string
// takes every step at once. Where a click or key lands in the string is found by the text around
// it in the control, as the user sees it. Ctrl+Home, Ctrl+End and select all mean the string's
// start, end and whole, whatever the control shows; a match found is the selection at once.
//
// VELTOCAM_EDITOR_DIFF_SEEDS (default 3), VELTOCAM_EDITOR_DIFF_STEPS (default 60 per seed),
// VELTOCAM_EDITOR_DIFF_FIRST_SEED (default 1) and VELTOCAM_EDITOR_DIFF_LINES (default 40000)
// set a longer run; the steps run are printed at the end.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "editor_window_support.h"
#include "platform/qt_text.h"
#include "texttools/editor/editor_parts.h"

namespace editor_window_test {

namespace {

// Lower case in Windows-1252: A-Z, the accented capitals, Š, Œ, Ž and Ÿ.
char klein(char zeichen)
{
    const auto c = static_cast<unsigned char>(zeichen);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<char>(c + 0x10);
    return c == 0x9F ? static_cast<char>(0xFF) : zeichen;
}

// The first match of a search text at or behind `von`, case not counting.
std::size_t finde(const std::string& text, const std::string& such, std::size_t von)
{
    for (std::size_t p = von; p + such.size() <= text.size(); ++p) {
        std::size_t i = 0;
        while (i < such.size() && klein(text[p + i]) == klein(such[i]))
            ++i;
        if (i == such.size())
            return p;
    }
    return std::string::npos;
}

// Where the string has a place of the control, found by the text around it: 40 characters on
// either side (fewer at the ends), which stand in the string once and in one piece; the control's
// start is the string's when their first characters are alike. None where a part still to come
// lies that near (a key typed there would go before it, but the text after the caret is behind
// it), or where the text around it is not unique.
std::optional<int> imText(const std::string& feld, const std::string& text, int stelle)
{
    const auto n = static_cast<int>(feld.size());
    const int von = std::max(0, stelle - 40), bis = std::min(n, stelle + 40);
    if (bis - von < 16 && n >= 16)
        return std::nullopt;
    const std::string_view umgebung(feld.data() + von, static_cast<std::size_t>(bis - von));
    if (von == 0)
        return text.compare(0, umgebung.size(), umgebung) == 0 ? std::optional<int>(stelle) : std::nullopt;
    const std::size_t p = text.find(umgebung);
    if (p == std::string::npos || text.find(umgebung, p + 1) != std::string::npos)
        return std::nullopt;
    return static_cast<int>(p) + stelle - von;
}

// The control holds the string but for runs of it still to come: its characters stand in the
// string in their order, in pieces. Where they do not, a description. (Once the text is whole in
// the control, the two are compared as they are.)
std::string keineTeilfolge(const std::string& feld, const std::string& text)
{
    std::size_t i = 0, j = 0;
    while (i < feld.size()) {
        if (j < text.size() && feld[i] == text[j]) {
            ++i;
            ++j;
            continue;
        }
        std::size_t weiter = std::string::npos;
        for (const std::size_t n : {64, 16, 4, 1})
            if ((weiter = text.find(feld.substr(i, n), j)) != std::string::npos)
                break;
        if (weiter == std::string::npos)
            return "the control's characters from " + std::to_string(i) + " (\"" + feld.substr(i, 30) +
                   "\") are not in the text behind " + std::to_string(j);
        j = weiter;
    }
    return {};
}

// What the text should be: the string, the file on disk, the changed flag, the caret and
// selection (where known), the clipboard and the one undo step where it is known.
struct TModell {
    std::string text;
    std::string platte;
    bool geaendert = false;
    bool benannt = true;
    bool caretBekannt = false;
    int anker = 0, position = 0;
    std::string ablage;
    enum class TRueck { Leer, Bekannt, Unbekannt } rueck = TRueck::Leer;
    std::string vorDemSchritt;
    // a click or a command since the last change: the next change is an undo step of its own
    bool neuerSchritt = true;

    int von() const { return std::min(anker, position); }
    int bis() const { return std::max(anker, position); }
    // The selection (or the caret) replaced by `neu`; the caret behind it.
    void ersetzeAuswahl(const std::string& neu)
    {
        text.replace(static_cast<std::size_t>(von()), static_cast<std::size_t>(bis() - von()), neu);
        anker = position = von() + static_cast<int>(neu.size());
    }
    // A change by keys (`befehl` false) or by a command.
    void geaendertDurch(const std::string& vorher, bool befehl)
    {
        if (text == vorher)
            return;
        geaendert = true;
        if (befehl || neuerSchritt) {
            rueck = TRueck::Bekannt;
            vorDemSchritt = vorher;
        } else {
            rueck = TRueck::Unbekannt;
        }
        neuerSchritt = befehl;
    }
    // A paste: it begins a step of its own, also where it puts in the characters it replaces;
    // keys right behind it may go with it.
    void eingefuegt(const std::string& vorher)
    {
        if (text != vorher)
            geaendertDurch(vorher, true);
        else if (!ablage.empty())
            rueck = TRueck::Bekannt, vorDemSchritt = vorher;
        neuerSchritt = false;
    }
    // A text opened or made new.
    void neu(const std::string& inhalt)
    {
        text = inhalt;
        geaendert = false;
        caretBekannt = false;
        rueck = TRueck::Leer;
        neuerSchritt = true;
    }
};

struct TZaehler {
    long schritte = 0, waehrendFuellung = 0, klicks = 0, langeEinfuegungen = 0, rueck = 0, gesichert = 0;
    long geschlossen = 0, neu = 0, geoeffnet = 0, funde = 0, tasten = 0, riesig = 0;
    std::map<std::string, long> antworten;
};

} // namespace

class Differenz : public EditorFenster {
protected:
    DialogBeantworter dialoge;
};

TEST_F(Differenz, RandomEditsDuringAndAfterTheFillMatchAPlainString)
{
    const int samen = veltocam::testing::sizeFromEnvironment("VELTOCAM_EDITOR_DIFF_SEEDS", 3);
    const int schritte = veltocam::testing::sizeFromEnvironment("VELTOCAM_EDITOR_DIFF_STEPS", 60);
    const int ersterSamen = veltocam::testing::sizeFromEnvironment("VELTOCAM_EDITOR_DIFF_FIRST_SEED", 1);
    const int zeilen = veltocam::testing::sizeFromEnvironment("VELTOCAM_EDITOR_DIFF_LINES", 40000);
    const std::string programm = ProgrammMitVorschub(zeilen);
    const fs::path nc = daten.path() / "DIFF.NC";
    TZaehler z;
    dialoge.speichern = QStringLiteral("Nein");

    // The window's own timer fills the text, a piece at each turn of the event loop: the steps
    // let the loop turn at random between them.
    struct TFuellSchritt {
        TFuellSchritt(int zeichen) { TNotizE::SetzeFuellSchritt(zeichen, 0); }
        ~TFuellSchritt() { TNotizE::SetzeFuellSchritt(64 * 1024, 40); }
    };
    const auto takt = [](int n) {
        for (int i = 0; i < n; ++i)
            QCoreApplication::processEvents();
    };
    for (int s = ersterSamen; s < ersterSamen + samen; ++s) {
        std::mt19937 zufall(static_cast<unsigned>(s));
        const auto bis = [&zufall](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
        // pieces of the fill: a long paste is one of more than a piece
        const int stueck = std::array<int, 3>{1024, 4096, 16384}[static_cast<std::size_t>(s % 3)];
        const TFuellSchritt fuellSchritt(stueck);
        std::ostringstream protokoll;
        protokoll << "piece " << stueck << "\n";
        std::ofstream(nc, std::ios::binary | std::ios::trunc) << programm;
        TModell m;
        m.platte = OhneCr(programm);
        m.ablage = "N5 M3\nS1000";
        QApplication::clipboard()->setText(platform::cp1252ZuQString(m.ablage));
        dialoge.gesehen.clear();
        dialoge.oeffnen = nc;

        std::unique_ptr<TNotizE> f;
        const auto oeffneNeu = [&] {
            f = std::make_unique<TNotizE>();
            EXPECT_TRUE(Zeige(f.get()));
            f->DateiOeffnen(QString::fromStdString(nc.string()));
            m.neu(m.platte);
            m.benannt = true;
        };
        oeffneNeu();
        const auto fokus = [&f] {
            if (QApplication::activeWindow() != f.get()) {
                f->activateWindow();
                QApplication::setActiveWindow(f.get());
            }
            f->Text()->setFocus();
            return QApplication::focusWidget();
        };
        const auto taste = [&](Qt::Key k, Qt::KeyboardModifiers mit = Qt::NoModifier) {
            QTest::keyClick(fokus(), k, mit);
        };
        const auto feldText = [&f] { return platform::qStringZuCp1252(f->Text()->toPlainText()); };
        // Where the string has the control's caret and selection now, found by the text around
        // them; false where it cannot be told.
        const auto caretLesen = [&](int& anker, int& position) {
            const QTextCursor c = f->Text()->textCursor();
            if (!f->LaedtNoch()) {
                anker = c.anchor();
                position = c.position();
                return true;
            }
            const std::string feld = feldText();
            const auto a = imText(feld, m.text, c.anchor()), p = imText(feld, m.text, c.position());
            if (!a || !p)
                return false;
            anker = *a;
            position = *p;
            return true;
        };
        // A click with the mouse at a place of the control (with Shift: the selection to it),
        // scrolled into view first as with the scroll bar.
        const auto klicke = [&](int stelle, bool mitShift) {
            QAbstractScrollArea* feld = f->Text()->Gezeigt();
            QTextCursor c(f->Text()->document());
            c.setPosition(stelle);
            const auto rechteck = [&] {
                if (auto* k = qobject_cast<QPlainTextEdit*>(feld))
                    return k->cursorRect(c);
                return qobject_cast<QTextEdit*>(feld)->cursorRect(c);
            };
            if (!feld->viewport()->rect().contains(rechteck().center())) {
                QScrollBar* rollen = feld->verticalScrollBar();
                const int zeile = c.blockNumber();
                rollen->setValue(qobject_cast<QPlainTextEdit*>(feld) ? std::max(0, zeile - 3)
                                                                     : rollen->value() + rechteck().center().y() -
                                                                           feld->viewport()->height() / 2);
            }
            const QRect r = rechteck();
            QTest::mouseClick(feld->viewport(), Qt::LeftButton, mitShift ? Qt::ShiftModifier : Qt::NoModifier,
                              QPoint(r.x() + 1, r.center().y()));
            ++z.klicks;
        };
        // The caret where the string has it, or a click to a place where it can be told.
        const auto caretBereit = [&] {
            if (m.caretBekannt) {
                int a = 0, p = 0;
                if (caretLesen(a, p) && a == m.anker && p == m.position)
                    return true;
            }
            for (int versuch = 0; versuch < 8; ++versuch) {
                const int laenge = static_cast<int>(f->Text()->toPlainText().size());
                const int stelle = bis(laenge + 1);
                klicke(stelle, false);
                if (bis(4) == 0)
                    klicke(std::clamp(stelle + bis(300) - 150, 0, laenge), true);
                protokoll << " click " << f->Text()->textCursor().anchor() << "-" << f->Text()->textCursor().position();
                m.neuerSchritt = true;
                if (caretLesen(m.anker, m.position)) {
                    m.caretBekannt = true;
                    return true;
                }
            }
            m.caretBekannt = false;
            return false;
        };
        // Compares what the window holds with the string; false (and failures) when it differs.
        const auto vergleiche = [&] {
            const std::string dok = f->Dokument().Text().Zeichen();
            EXPECT_TRUE(dok == m.text) << "the document differs " << ersterUnterschied(dok, m.text) << "\n"
                                       << protokoll.str();
            const std::string feld = feldText();
            if (f->LaedtNoch()) {
                const std::string fehler = keineTeilfolge(feld, m.text);
                EXPECT_TRUE(fehler.empty()) << fehler << "\n" << protokoll.str();
            } else {
                EXPECT_TRUE(feld == m.text) << "the control differs " << ersterUnterschied(feld, m.text) << "\n"
                                            << protokoll.str();
            }
            EXPECT_EQ(f->Geaendert(), m.geaendert) << "the changed flag\n" << protokoll.str();
            EXPECT_TRUE(readBytes(nc) == MitCrLf(m.platte)) << "the file differs\n" << protokoll.str();
            // the caret where the string has it (where the text around it tells)
            int a = 0, p = 0;
            const bool caret = m.caretBekannt && caretLesen(a, p);
            if (caret) {
                EXPECT_TRUE(a == m.anker && p == m.position)
                    << "the caret is at " << a << "-" << p << " instead of " << m.anker << "-" << m.position << "\n"
                    << protokoll.str();
            }
            // the status line: the string's lines, and the caret's line where the string knows the caret
            const auto zeileBei = [&m](int stelle) {
                return std::count(m.text.begin(), m.text.begin() + std::clamp(stelle, 0, static_cast<int>(m.text.size())),
                                  '\n') + 1;
            };
            const QString status = f->StatusPosition();
            const QString zeilen = QStringLiteral("/%1").arg(zeileBei(static_cast<int>(m.text.size())));
            EXPECT_TRUE(status.endsWith(zeilen)) << status.toStdString() << " instead of ..." << zeilen.toStdString()
                                                 << "\n" << protokoll.str();
            if (caret && p == m.position) {
                const QString soll = QStringLiteral("Ze %1").arg(zeileBei(m.position)) + zeilen;
                EXPECT_TRUE(status.endsWith(soll)) << status.toStdString() << " instead of " << soll.toStdString() << "\n"
                                                   << protokoll.str();
            }
            return !::testing::Test::HasFailure();
        };
        const auto zufallsText = [&](bool umbrueche) {
            static const std::string zeichen = "abcXYZ019 .,;:-()%\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xB0\xD8";
            std::string t;
            const int n = 1 + bis(6);
            for (int i = 0; i < n; ++i) {
                const int art = bis(10);
                if (umbrueche && art == 0)
                    t += "\r\n";
                else if (umbrueche && art == 1)
                    t += bis(2) ? "\n" : "\r";
                else
                    t += zeichen[static_cast<std::size_t>(bis(static_cast<int>(zeichen.size())))];
            }
            return t;
        };
        // A long text to paste: lines of their own, each named once, with CR LF, LF or CR.
        const auto langerText = [&](int schritt, int laenge) {
            std::string t;
            t.reserve(static_cast<std::size_t>(laenge) + 64);
            for (int zeile = 0; static_cast<int>(t.size()) < laenge; ++zeile) {
                t += "P" + std::to_string(s) + "-" + std::to_string(schritt) + "-" + std::to_string(zeile) + " G00 Y" +
                     std::to_string(bis(1000));
                const int art = bis(6);
                t += art == 0 ? "\r" : art == 1 ? "\n" : "\r\n";
            }
            return t;
        };
        // The save question where the text is changed, answered as `antwort`; true when the
        // command went on (the text saved first for "Ja").
        const auto frage = [&](const char* antwort, const char* vorsatz) {
            dialoge.speichern = QString::fromLatin1(antwort);
            const bool gefragt = !dialoge.gesehen.filter(QString::fromUtf8(vorsatz)).isEmpty();
            EXPECT_EQ(gefragt, m.geaendert) << "the save question " << (gefragt ? "came" : "did not come") << "\n"
                                            << protokoll.str();
            if (!gefragt)
                return true;
            ++z.antworten[antwort];
            if (antwort[0] == 'A')
                return false;
            if (antwort[0] == 'J') {
                if (!m.benannt)
                    return false;   // the save dialog cancelled: nothing goes
                m.platte = m.text;
                m.geaendert = false;
                ++z.gesichert;
            }
            return true;
        };
        static const char* const antwortenListe[] = {"Ja", "Nein", "Abbrechen"};
        // The status line names the caret's line and the string's lines, also while the text fills.
        const auto zeilenPruefen = [&] {
            const auto zeilen = [&m](int stelle) {
                return std::count(m.text.begin(), m.text.begin() + stelle, '\n') + 1;
            };
            const QString soll =
                QStringLiteral("Ze %1/%2").arg(zeilen(m.position)).arg(zeilen(static_cast<int>(m.text.size())));
            EXPECT_TRUE(f->StatusPosition().endsWith(soll))
                << f->StatusPosition().toStdString() << " instead of " << soll.toStdString() << "\n"
                << protokoll.str();
        };
        // Everything selected (the menu or Ctrl+A), the string's whole text.
        const auto allesAuswaehlen = [&](bool menue) {
            if (menue)
                Waehle(*f, "Bearbeiten1", "Allesauswaehlen1");
            else
                taste(Qt::Key_A, Qt::ControlModifier);
            m.anker = 0;
            m.position = static_cast<int>(m.text.size());
            m.caretBekannt = true;
            m.neuerSchritt = m.neuerSchritt || menue;
            zeilenPruefen();
        };

        for (int schritt = 0; schritt < schritte; ++schritt) {
            SCOPED_TRACE("seed " + std::to_string(s) + ", step " + std::to_string(schritt));
            const bool fuellt = f->LaedtNoch();
            protokoll << "[" << schritt << (fuellt ? " filling" : "") << "]";
            std::string aufgabe;
            // the fill goes on between the steps, now and then
            if (bis(3) == 0)
                takt(1 + bis(3));
            const int art = bis(28);
            dialoge.gesehen.clear();
            switch (art) {
            case 0:
            case 1:
            case 2: {
                if (!caretBereit())
                    break;
                const std::string t = zufallsText(false);
                aufgabe = "type \"" + t + "\"";
                // each character as a key with its text, also those beyond ASCII
                for (const QChar c : platform::cp1252ZuQString(t))
                    QTest::sendKeyEvent(QTest::Click, fokus(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
                const std::string vorher = m.text;
                for (const char c : t)
                    m.ersetzeAuswahl(std::string(1, c));
                m.geaendertDurch(vorher, false);
                break;
            }
            case 3: {
                if (!caretBereit())
                    break;
                const int k = bis(3);
                const Qt::Key welche = k == 0 ? Qt::Key_Return : k == 1 ? Qt::Key_Backspace : Qt::Key_Delete;
                aufgabe = k == 0 ? "Return" : k == 1 ? "Backspace" : "Delete";
                taste(welche);
                const std::string vorher = m.text;
                if (k == 1 && m.von() == m.bis() && m.von() > 0)
                    m.anker = m.von() - 1;
                if (k == 2 && m.von() == m.bis() && m.bis() < static_cast<int>(m.text.size()))
                    m.anker = m.bis() + 1;
                m.ersetzeAuswahl(k == 0 ? "\n" : "");
                m.geaendertDurch(vorher, false);
                break;
            }
            case 4: {
                // paste, short or long; a new clipboard now and then
                if (!caretBereit())
                    break;
                // now and then a paste of 1 to 10 MB, or of the very characters selected
                const bool lang = bis(2) == 0;
                const bool riesig = lang && bis(6) == 0;
                if (m.von() < m.bis() && bis(5) == 0) {
                    m.ablage = m.text.substr(static_cast<std::size_t>(m.von()), static_cast<std::size_t>(m.bis() - m.von()));
                    QApplication::clipboard()->setText(platform::cp1252ZuQString(m.ablage));
                    aufgabe = "the selection again: ";
                } else if (lang || bis(2) == 0) {
                    const std::string t = riesig ? langerText(schritt, (1 + bis(10)) * 1024 * 1024)
                                          : lang ? langerText(schritt, stueck + bis(4 * stueck))
                                                 : zufallsText(true);
                    QApplication::clipboard()->setText(platform::cp1252ZuQString(t));
                    m.ablage = ZeilenEinheitlich(t);
                    if (riesig)
                        ++z.riesig;
                }
                const bool menue = bis(2) == 0;
                aufgabe += std::string(menue ? "menu " : "") + "paste of " + std::to_string(m.ablage.size());
                if (QApplication::clipboard()->text().size() > stueck)
                    ++z.langeEinfuegungen;
                if (menue)
                    Waehle(*f, "Bearbeiten1", "Einfuegen1");
                else
                    taste(Qt::Key_V, Qt::ControlModifier);
                const std::string vorher = m.text;
                m.ersetzeAuswahl(m.ablage);
                // a paste is a step of its own, by key or from the menu
                m.eingefuegt(vorher);
                break;
            }
            case 5: {
                // copy or cut of a selection (the selection may hold parts still to come)
                if (!caretBereit() || m.von() == m.bis())
                    break;
                const int k = bis(3);
                aufgabe = k == 0 ? "copy" : k == 1 ? "cut" : "menu cut";
                if (k == 2)
                    Waehle(*f, "Bearbeiten1", "Ausschneiden1");
                else
                    taste(k == 0 ? Qt::Key_C : Qt::Key_X, Qt::ControlModifier);
                m.ablage = m.text.substr(static_cast<std::size_t>(m.von()), static_cast<std::size_t>(m.bis() - m.von()));
                EXPECT_TRUE(platform::qStringZuCp1252(QApplication::clipboard()->text()) == m.ablage)
                    << "the clipboard holds other characters\n" << protokoll.str();
                if (k > 0) {
                    const std::string vorher = m.text;
                    m.ersetzeAuswahl("");
                    m.geaendertDurch(vorher, k == 2);
                }
                break;
            }
            case 6: {
                if (!caretBereit())
                    break;
                taste(Qt::Key_F6);
                QListWidget* liste = f->DatumZeitListe();
                if (!liste->isVisible() || liste->count() != 8) {
                    ADD_FAILURE() << "no date list\n" << protokoll.str();
                    break;
                }
                const int eintrag = bis(8);
                liste->setCurrentRow(eintrag);
                const std::string datum = platform::qStringZuCp1252(liste->item(eintrag)->text());
                aufgabe = "date \"" + datum + "\"";
                QTest::keyClick(liste, Qt::Key_Return);
                const std::string vorher = m.text;
                m.ersetzeAuswahl(datum);
                m.geaendertDurch(vorher, true);
                break;
            }
            case 7: {
                static const struct {
                    const char* name;
                    Qt::Key taste;
                } absatz[] = {{"Zentriert", Qt::Key_M}, {"Links", Qt::Key_L}, {"Rechts", Qt::Key_R},
                              {"Aufzaehlung", Qt::Key_P}};
                const auto& a = absatz[bis(4)];
                aufgabe = a.name;
                taste(a.taste, Qt::ControlModifier);
                // a plain text takes none of them: the key reaches the text and changes nothing
                break;
            }
            case 8:
            case 9: {
                // Ctrl+End, Ctrl+Home, everything selected, or the selection from the caret to the
                // end or the start: the string's end, start or whole, also while the text fills
                static const char* const namen[] = {"Ctrl+End", "Ctrl+Home", "Ctrl+A", "Ctrl+Shift+End",
                                                    "Ctrl+Shift+Home"};
                const int k = bis(5);
                if (k >= 3 && !caretBereit())
                    break;
                aufgabe = namen[k];
                if (k == 2) {
                    allesAuswaehlen(false);
                    break;
                }
                const bool anfang = k == 1 || k == 4;
                taste(anfang ? Qt::Key_Home : Qt::Key_End,
                      k >= 3 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                m.position = anfang ? 0 : static_cast<int>(m.text.size());
                if (k < 3)
                    m.anker = m.position;
                m.caretBekannt = true;
                zeilenPruefen();
                break;
            }
            case 25:
            case 26:
            case 27: {
                // Home, End, the arrows and Backspace, with Shift or without, from a caret where the
                // string has it; Ctrl+Home first now and then. The string moves the caret as the keys
                // say; Up and Down to the line before or behind, at a column the font decides (the
                // status line's line is compared, the caret is read again).
                if (!caretBereit())
                    break;
                const auto zeilenAnfang = [&m](int p) {
                    const std::size_t q = p == 0 ? std::string::npos : m.text.rfind('\n', static_cast<std::size_t>(p - 1));
                    return q == std::string::npos ? 0 : static_cast<int>(q) + 1;
                };
                const auto zeilenEnde = [&m](int p) {
                    return static_cast<int>(std::min(m.text.find('\n', static_cast<std::size_t>(p)), m.text.size()));
                };
                const auto zeileVon = [&m](int p) {
                    return static_cast<int>(std::count(m.text.begin(), m.text.begin() + p, '\n'));
                };
                if (bis(3) == 0) {
                    aufgabe = "Ctrl+Home, ";
                    taste(Qt::Key_Home, Qt::ControlModifier);
                    m.anker = m.position = 0;
                }
                static const Qt::Key tasten[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right,
                                                 Qt::Key_Up, Qt::Key_Down, Qt::Key_Backspace, Qt::Key_Delete};
                static const char* const namen[] = {"Home", "End", "Left", "Right", "Up", "Down", "Backspace", "Delete"};
                int sollZeile = 0;
                for (int n = 1 + bis(4); n > 0; --n) {
                    const int k = bis(8);
                    const bool shift = k < 6 && bis(3) == 0;
                    // a line wider than the window wraps: Home and End go to its wrapped part then,
                    // and Up and Down to its other rows
                    const int p = m.position;
                    const auto breit = [&](int stelle) { return zeilenEnde(stelle) - zeilenAnfang(stelle) > 60; };
                    if (k <= 1 && breit(p))
                        break;
                    if (k == 4 && (breit(p) || (zeilenAnfang(p) > 0 && breit(zeilenAnfang(p) - 1))))
                        break;
                    if (k == 5 && (breit(p) || (zeilenEnde(p) < static_cast<int>(m.text.size()) && breit(zeilenEnde(p) + 1))))
                        break;
                    aufgabe += std::string(shift ? "Shift+" : "") + namen[k] + " ";
                    taste(tasten[k], shift ? Qt::ShiftModifier : Qt::NoModifier);
                    ++z.tasten;
                    const int laenge = static_cast<int>(m.text.size());
                    int ziel = p;
                    switch (k) {
                    case 0: ziel = zeilenAnfang(p); break;
                    case 1: ziel = zeilenEnde(p); break;
                    case 2: ziel = !shift && m.von() < m.bis() ? m.von() : std::max(0, p - 1); break;
                    case 3: ziel = !shift && m.von() < m.bis() ? m.bis() : std::min(laenge, p + 1); break;
                    case 4:
                    case 5: {
                        const int zeile = zeileVon(p);
                        const int letzte = zeileVon(laenge);
                        sollZeile = k == 4 ? std::max(0, zeile - 1) : std::min(letzte, zeile + 1);
                        break;
                    }
                    default: {
                        const std::string vorher = m.text;
                        if (k == 6 && m.von() == m.bis() && m.von() > 0)
                            m.anker = m.von() - 1;
                        if (k == 7 && m.von() == m.bis() && m.bis() < laenge)
                            m.anker = m.bis() + 1;
                        m.ersetzeAuswahl("");
                        m.geaendertDurch(vorher, false);
                        ziel = m.position;
                        break;
                    }
                    }
                    if (k == 4 || k == 5) {
                        // the line the status line names; the caret is read there
                        const QString stelle = f->StatusPosition();
                        const QString soll = QStringLiteral("Ze %1/").arg(sollZeile + 1);
                        EXPECT_TRUE(stelle.contains(soll)) << stelle.toStdString() << " instead of " << soll.toStdString()
                                                           << "\n" << protokoll.str() << aufgabe;
                        int a = 0, q = 0;
                        m.caretBekannt = caretLesen(a, q) && zeileVon(q) == sollZeile && (shift ? a == m.anker : a == q);
                        if (!m.caretBekannt)
                            break;
                        m.anker = a;
                        m.position = q;
                        continue;
                    }
                    m.position = ziel;
                    if (!shift && k <= 3)
                        m.anker = ziel;
                }
                break;
            }
            case 10: {
                // save: at once, also while the text fills
                // (F2 stays off after a save until the next change)
                aufgabe = "save";
                const bool an = f->Eintrag("Speichern1")->isEnabled();
                taste(Qt::Key_F2);
                if (an) {
                    if (m.benannt) {
                        m.platte = m.text;
                        m.geaendert = false;
                        ++z.gesichert;
                    }
                    m.neuerSchritt = true;
                }
                // (else the key reaches the text, as any key there, and changes nothing)
                break;
            }
            case 11: {
                // replace or replace all from the start
                if (!caretBereit() || m.von() != m.bis())
                    break;
                static const char* const paare[][2] = {{"F1200", "F1500"}, {"f1500", "F1200"}, {"G01", "G00"},
                                                       {"x1", "X2"}, {"\xE4", "ae"}, {"N1000 ", "N1000 M3 "}};
                const auto& paar = paare[bis(6)];
                const bool alle = bis(2) == 0;
                aufgabe = std::string(alle ? "replace all " : "replace ") + paar[0] + " -> " + paar[1];
                taste(Qt::Key_I, Qt::ControlModifier);
                auto* dialog = f->SuchDialog();
                if (dialog == nullptr || !dialog->isVisible()) {
                    ADD_FAILURE() << "no replace dialog\n" << protokoll.str();
                    break;
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(platform::cp1252ZuQString(paar[0]));
                dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(platform::cp1252ZuQString(paar[1]));
                QTest::mouseClick(alle ? dialog->AlleKnopf() : dialog->ErsetzenKnopf(), Qt::LeftButton);
                dialog->close();
                const std::string such = paar[0], ersatz = paar[1];
                const std::string vorher = m.text;
                m.neuerSchritt = true;
                for (std::size_t q = finde(m.text, such, 0); q != std::string::npos;
                     q = alle ? finde(m.text, such, q + ersatz.size()) : std::string::npos)
                    m.text.replace(q, such.size(), ersatz);
                m.geaendertDurch(vorher, true);
                m.caretBekannt = false;
                break;
            }
            case 12:
            case 13: {
                // the undo where the string knows the step it takes back (a command's, a change
                // right after a click, or none after an undo): Ctrl+Z or the tool button
                if (m.rueck == TModell::TRueck::Unbekannt)
                    break;
                const bool knopf = bis(3) == 0;
                aufgabe = knopf ? "Rueckgaengig" : "Ctrl+Z";
                if (knopf) {
                    if (m.rueck == TModell::TRueck::Bekannt)
                        Druecke(*f, "Rueckgaengig");
                    else
                        EXPECT_FALSE(f->Eintrag("Rckgngig1")->isEnabled());
                } else {
                    taste(Qt::Key_Z, Qt::ControlModifier);
                }
                if (m.rueck == TModell::TRueck::Bekannt) {
                    m.text = m.vorDemSchritt;
                    m.geaendert = true;
                    ++z.rueck;
                }
                m.rueck = TModell::TRueck::Leer;
                m.neuerSchritt = true;
                m.caretBekannt = false;
                break;
            }
            case 14:
            case 15: {
                // a click somewhere (with Shift: a selection)
                aufgabe = "click";
                m.caretBekannt = false;
                caretBereit();
                break;
            }
            case 16: {
                // the fill goes on
                const int n = 1 + bis(6);
                aufgabe = "fill " + std::to_string(n);
                takt(n);
                break;
            }
            case 17: {
                // the fill goes on to its end
                aufgabe = "fill to the end";
                for (int i = 0; i < 10000000 && f->LaedtNoch(); ++i)
                    takt(1);
                break;
            }
            case 18: {
                // closing, with the save question's answer
                const char* antwort = antwortenListe[bis(3)];
                aufgabe = std::string("close (") + antwort + ")";
                dialoge.speichern = QString::fromLatin1(antwort);
                f->close();
                const bool weiter = frage(antwort, "Änderungen speichern");
                EXPECT_EQ(f->isVisible(), !weiter) << protokoll.str();
                if (weiter) {
                    ++z.geschlossen;
                    EXPECT_TRUE(readBytes(nc) == MitCrLf(m.platte)) << "the file differs\n" << protokoll.str();
                    oeffneNeu();
                }
                break;
            }
            case 19: {
                // "Neu" (F3), with the save question's answer; then the file again with "Öffnen"
                const char* antwort = antwortenListe[bis(3)];
                aufgabe = std::string("new (") + antwort + ")";
                dialoge.speichern = QString::fromLatin1(antwort);
                taste(Qt::Key_F3);
                m.neuerSchritt = true;
                if (!frage(antwort, "Änderungen speichern"))
                    break;
                ++z.neu;
                m.neu({});
                m.benannt = false;
                if (!vergleiche())
                    break;
                taste(Qt::Key_F4);
                EXPECT_EQ(dialoge.gesehen.filter(QStringLiteral("Öffnen")).size(), 1) << protokoll.str();
                m.neu(m.platte);
                m.benannt = true;
                ++z.geoeffnet;
                break;
            }
            case 20: {
                // "Öffnen" (F4) with the save question's answer; the file dialog chooses the file
                // or is cancelled
                const char* antwort = antwortenListe[bis(3)];
                const bool waehlen = bis(4) != 0;
                aufgabe = std::string("open (") + antwort + (waehlen ? "" : ", dialog cancelled") + ")";
                dialoge.speichern = QString::fromLatin1(antwort);
                if (!waehlen)
                    dialoge.oeffnen.clear();
                taste(Qt::Key_F4);
                dialoge.oeffnen = nc;
                m.neuerSchritt = true;
                if (!frage(antwort, "Änderungen speichern"))
                    break;
                EXPECT_EQ(dialoge.gesehen.back(), waehlen ? QStringLiteral("Öffnen") : QStringLiteral("OpenDialog1"))
                    << protokoll.str();
                if (waehlen) {
                    m.neu(m.platte);
                    m.benannt = true;
                    ++z.geoeffnet;
                }
                break;
            }
            case 21: {
                // "Weitersuchen" and "Ersetzen" pressed one to four times: each goes on behind the
                // selection (from the start without one), which may be a match still to come;
                // "Ersetzen" replaces a match found before, or the selection's when the dialog
                // opens with one, itself. Replacements that hold their search text.
                if (!caretBereit())
                    break;
                static const char* const paare[][2] = {{"G0", "G00"},         {"X499.", "X4999."},
                                                       {"x499.5", "X499.50"}, {"N3999", "N39990"},
                                                       {"f1200", "F1200 F1200"}, {"\xE4", "\xE4\xE4"},
                                                       {"5 F12", "5 F12"},   {"G01 ", ""}};
                const auto& paar = paare[bis(8)];
                const std::string such = paar[0], ersatz = paar[1];
                const bool ersetzen = bis(3) != 0;
                aufgabe = ersetzen ? "replace " + such + " -> " + ersatz + ":" : "find " + such + ":";
                taste(ersetzen ? Qt::Key_I : Qt::Key_H, Qt::ControlModifier);
                auto* dialog = f->SuchDialog();
                if (dialog == nullptr || !dialog->isVisible()) {
                    ADD_FAILURE() << "no find dialog\n" << protokoll.str();
                    break;
                }
                dialog->findChild<QLineEdit*>(QStringLiteral("SuchText"))->setText(platform::cp1252ZuQString(such));
                dialog->findChild<QLineEdit*>(QStringLiteral("ErsatzText"))->setText(platform::cp1252ZuQString(ersatz));
                bool gefunden = ersetzen && m.von() < m.bis();
                QStringList meldungen;
                for (int druck = 1 + bis(4); druck > 0; --druck) {
                    const bool weiter = !ersetzen || bis(2) == 0;
                    aufgabe += weiter ? " next" : " replace";
                    QTest::mouseClick(weiter ? dialog->WeiterKnopf() : dialog->ErsetzenKnopf(), Qt::LeftButton);
                    const int start = gefunden && !weiter ? m.von() : m.von() < m.bis() ? m.bis() : 0;
                    const std::size_t q = finde(m.text, such, static_cast<std::size_t>(start));
                    gefunden = false;
                    if (q == std::string::npos) {
                        meldungen << QStringLiteral("Der Suchtext \"%1\" konnte nicht gefunden werden.")
                                         .arg(platform::cp1252ZuQString(such));
                        continue;
                    }
                    ++z.funde;
                    if (!weiter) {
                        const std::string vorher = m.text;
                        m.text.replace(q, such.size(), ersatz);
                        m.geaendertDurch(vorher, true);
                        // a match replaced by itself is a step too, which takes back nothing
                        if (m.text == vorher)
                            m.rueck = TModell::TRueck::Bekannt, m.vorDemSchritt = vorher, m.neuerSchritt = true;
                    }
                    gefunden = weiter;
                    m.anker = static_cast<int>(q);
                    m.position = static_cast<int>(q + (weiter ? such : ersatz).size());
                    m.caretBekannt = true;
                    // selected at once: a part still to come that holds it comes in first
                    int a = 0, p = 0;
                    if (caretLesen(a, p)) {
                        EXPECT_TRUE(a == m.anker && p == m.position)
                            << "the match found is at " << a << "-" << p << " instead of " << m.anker << "-"
                            << m.position << "\n" << protokoll.str() << aufgabe;
                    }
                }
                dialog->close();
                EXPECT_EQ(dialoge.gesehen, meldungen) << protokoll.str();
                break;
            }
            default: {
                // a menu command alone: "Löschen" of a selection; everything selected and a key, Delete,
                // a paste, copy or cut
                if (bis(2) == 0) {
                    if (!caretBereit() || m.von() == m.bis())
                        break;
                    aufgabe = "menu delete";
                    Waehle(*f, "Bearbeiten1", "Loeschen1");
                    const std::string vorher = m.text;
                    m.ersetzeAuswahl("");
                    m.geaendertDurch(vorher, true);
                } else {
                    // everything selected, the fill going on or not, then a key, Delete, a paste,
                    // copy or cut
                    const bool menue = bis(2) == 0;
                    aufgabe = menue ? "select all," : "Ctrl+A,";
                    allesAuswaehlen(menue);
                    if (bis(2) == 0) {
                        takt(1);
                        aufgabe += " (fill 1)";
                    }
                    const std::string vorher = m.text;
                    bool eingefuegt = false;
                    switch (bis(6)) {
                    case 0:
                    case 1: {
                        const std::string t = zufallsText(false);
                        aufgabe += " type \"" + t + "\"";
                        for (const QChar c : platform::cp1252ZuQString(t))
                            QTest::sendKeyEvent(QTest::Click, fokus(), Qt::Key(c.toUpper().unicode()), QString(c),
                                                Qt::NoModifier);
                        for (const char c : t)
                            m.ersetzeAuswahl(std::string(1, c));
                        break;
                    }
                    case 2:
                        aufgabe += " Delete";
                        taste(Qt::Key_Delete);
                        m.ersetzeAuswahl("");
                        break;
                    case 3:
                        aufgabe += " paste of " + std::to_string(m.ablage.size());
                        taste(Qt::Key_V, Qt::ControlModifier);
                        m.ersetzeAuswahl(m.ablage);
                        eingefuegt = true;
                        break;
                    default: {
                        const bool ausschneiden = bis(2) == 0;
                        aufgabe += ausschneiden ? " cut" : " copy";
                        taste(ausschneiden ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
                        // (an empty text leaves the clipboard as it is)
                        if (!m.text.empty()) {
                            m.ablage = m.text;
                            const std::string ablage = platform::qStringZuCp1252(QApplication::clipboard()->text());
                            EXPECT_TRUE(ablage == m.ablage) << "the clipboard holds other characters "
                                                            << ersterUnterschied(ablage, m.ablage) << "\n"
                                                            << protokoll.str();
                        }
                        if (ausschneiden)
                            m.ersetzeAuswahl("");
                        break;
                    }
                    }
                    if (eingefuegt)
                        m.eingefuegt(vorher);
                    else
                        m.geaendertDurch(vorher, false);
                }
                break;
            }
            }
            protokoll << " " << aufgabe;
            if (!dialoge.gesehen.isEmpty())
                protokoll << " {" << dialoge.gesehen.join(QLatin1Char('|')).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString()
                          << "}";
            protokoll << "\n";
            ++z.schritte;
            if (fuellt)
                ++z.waehrendFuellung;
            if (!vergleiche())
                break;
        }
        if (::testing::Test::HasFailure())
            break;
        for (int i = 0; i < 10000000 && f->LaedtNoch(); ++i)
            takt(1);
        EXPECT_TRUE(vergleiche());
        dialoge.speichern = QStringLiteral("Nein");
        f->close();
        f.reset();
    }
    std::cout << "differential: " << z.schritte << " steps (" << z.waehrendFuellung << " while the text filled), "
              << z.klicks << " clicks, " << z.langeEinfuegungen << " long pastes (" << z.riesig << " of 1 to 10 MB), " << z.funde
              << " matches found or replaced, " << z.tasten << " moving keys, Backspace and Delete, " << z.rueck
              << " undos, "
              << z.gesichert << " saves, " << z.geschlossen << " closes, " << z.neu << " new texts, " << z.geoeffnet
              << " opened; save question answered Ja " << z.antworten["Ja"] << ", Nein " << z.antworten["Nein"]
              << ", Abbrechen " << z.antworten["Abbrechen"] << "; " << samen << " seeds from " << ersterSamen << ", "
              << schritte << " steps each, " << zeilen << " lines\n";
}

} // namespace editor_window_test
