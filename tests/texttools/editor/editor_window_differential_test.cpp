// The text editor window against a plain string: random edits through the window (keys,
// Backspace, Delete, paste with line breaks, cut, date, paragraph formats, replace, undo, save,
// open) during and after the fill of a long plain text. After each step the document, the
// control (while it fills: the lines it shows so far) and every saved file are compared with the
// string, and the changed flag with "the text differs from the file on disk".
//
// While the text fills, what the user does to the text waits and runs, in its order, once the
// fill has ended, from the caret where the user left it; a save works on the document at once.
// The string follows the same rule: the steps of a fill are applied to it when the fill ends.
//
// VELTOCAM_EDITOR_DIFF_SEEDS (default 3), VELTOCAM_EDITOR_DIFF_STEPS (default 60 per seed),
// VELTOCAM_EDITOR_DIFF_FIRST_SEED (default 1) and VELTOCAM_EDITOR_DIFF_LINES (default 40000)
// set a longer run; the steps run are printed at the end.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include "editor_window_support.h"
#include "platform/qt_text.h"
#include "texttools/editor/editor_parts.h"

namespace editor_window_test {

namespace {

int umgebung(const char* name, int vorgabe)
{
    const char* wert = std::getenv(name);
    return wert != nullptr && std::atoi(wert) > 0 ? std::atoi(wert) : vorgabe;
}

std::string mitCrLf(const std::string& text)
{
    std::string aus;
    aus.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            aus += '\r';
        aus += c;
    }
    return aus;
}

// Line breaks of any kind (CR LF, LF, CR) as "\n", as a paste gives them.
std::string zeilenEinheitlich(const std::string& text)
{
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            aus += '\n';
        } else {
            aus += text[i];
        }
    }
    return aus;
}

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

// What the text should be: the string, the file on disk, the caret and selection, the clipboard
// and the one undo step where it is known.
struct TModell {
    std::string text;
    std::string platte;
    int anker = 0, position = 0;
    std::string ablage;
    enum class TRueck { Leer, Bekannt, Unbekannt } rueck = TRueck::Leer;
    std::string vorDemSchritt;

    int von() const { return std::min(anker, position); }
    int bis() const { return std::max(anker, position); }
    // The selection (or the caret) replaced by `neu`; the caret behind it.
    void ersetzeAuswahl(const std::string& neu)
    {
        text.replace(static_cast<std::size_t>(von()), static_cast<std::size_t>(bis() - von()), neu);
        anker = position = von() + static_cast<int>(neu.size());
    }
    // A step of keys: it may join the step before it, so its undo is not known here.
    void tasten(const std::string& vorher)
    {
        if (text != vorher)
            rueck = TRueck::Unbekannt;
    }
    // A command: one undo step of its own.
    void befehl(const std::string& vorher)
    {
        if (text != vorher) {
            rueck = TRueck::Bekannt;
            vorDemSchritt = vorher;
        }
    }
};

// A step for the string: applied at once, or once the fill has ended.
using TSchritt = std::function<void(TModell&)>;

} // namespace

class Differenz : public EditorFenster {
protected:
    void SetUp() override
    {
        EditorFenster::SetUp();
        antworter_.setInterval(10);
        QObject::connect(&antworter_, &QTimer::timeout, [this] { beantworte(); });
        antworter_.start();
    }
    void TearDown() override
    {
        antworter_.stop();
        EditorFenster::TearDown();
    }
    // Every message of the window is answered: information with OK, the save question as set.
    void beantworte()
    {
        auto* d = qobject_cast<shell::TMeldungsDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible())
            return;
        meldungen_ << d->Text();
        if (d->Text().startsWith(QStringLiteral("Änderungen speichern")))
            DrueckeKnopf(d, speichernAntwort_);
        else
            DrueckeKnopf(d, QStringLiteral("OK"));
    }
    QTimer antworter_;
    QStringList meldungen_;
    QString speichernAntwort_ = QStringLiteral("Nein");
};

TEST_F(Differenz, RandomEditsDuringAndAfterTheFillMatchAPlainString)
{
    const int samen = umgebung("VELTOCAM_EDITOR_DIFF_SEEDS", 3);
    const int schritte = umgebung("VELTOCAM_EDITOR_DIFF_STEPS", 60);
    const int ersterSamen = umgebung("VELTOCAM_EDITOR_DIFF_FIRST_SEED", 1);
    const int zeilen = umgebung("VELTOCAM_EDITOR_DIFF_LINES", 40000);
    const std::string programm = ProgrammMitVorschub(zeilen);
    const fs::path nc = daten.path() / "DIFF.NC";
    long gelaufen = 0, waehrendFuellung = 0;

    for (int s = ersterSamen; s < ersterSamen + samen; ++s) {
        std::mt19937 zufall(static_cast<unsigned>(s));
        const auto bis = [&zufall](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
        std::ostringstream protokoll;
        std::ofstream(nc, std::ios::binary | std::ios::trunc) << programm;
        TModell m;
        m.text = m.platte = OhneCr(programm);
        m.ablage = "N5 M3\nS1000";
        QApplication::clipboard()->setText(platform::cp1252ZuQString(m.ablage));
        std::vector<TSchritt> wartend;
        meldungen_.clear();

        auto f = std::make_unique<TNotizE>();
        ASSERT_TRUE(Zeige(f.get()));
        f->DateiOeffnen(QString::fromStdString(nc.string()));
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
        const auto setzeAuswahl = [&](int anker, int position) {
            QTextCursor c(f->Text()->document());
            c.setPosition(anker);
            c.setPosition(position, QTextCursor::KeepAnchor);
            f->Text()->setTextCursor(c);
            m.anker = anker;
            m.position = position;
        };
        // Compares what the window holds with the string; false (and failures) when it differs.
        const auto vergleiche = [&](bool fuellt) {
            const std::string& dok = f->Dokument().Text().Klartext();
            EXPECT_TRUE(dok == m.text) << "the document differs " << ersterUnterschied(dok, m.text) << "\n"
                                       << protokoll.str();
            const std::string ansicht = platform::qStringZuCp1252(f->Text()->toPlainText());
            if (fuellt)
                EXPECT_TRUE(m.text.compare(0, ansicht.size(), ansicht) == 0) << "the control shows other lines\n"
                                                                             << protokoll.str();
            else
                EXPECT_TRUE(ansicht == m.text) << "the control differs\n" << protokoll.str();
            if (m.text != m.platte) {
                EXPECT_TRUE(f->Geaendert()) << "a change not marked\n" << protokoll.str();
            }
            return !::testing::Test::HasFailure();
        };
        const auto warteAufFuellung = [&] {
            QElapsedTimer uhr;
            uhr.start();
            while ((f->LaedtNoch() || f->WartendeBefehle() > 0 || QApplication::activeModalWidget()) &&
                   uhr.elapsed() < 60000)
                QTest::qWait(5);
            EXPECT_FALSE(f->LaedtNoch() || f->WartendeBefehle() > 0) << protokoll.str();
            for (const TSchritt& schritt : wartend)
                schritt(m);
            wartend.clear();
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

        for (int schritt = 0; schritt < schritte; ++schritt) {
            SCOPED_TRACE("seed " + std::to_string(s) + ", step " + std::to_string(schritt));
            const bool fuellt = f->LaedtNoch();
            // A click somewhere in the lines shown (a selection now and then).
            const int gezeigt = static_cast<int>(f->Text()->toPlainText().size());
            const int a = bis(gezeigt + 1);
            const int p = bis(4) == 0 ? std::clamp(a + bis(200) - 100, 0, gezeigt) : a;
            setzeAuswahl(a, p);
            protokoll << "[" << schritt << (fuellt ? " filling" : "") << "] caret " << a << "-" << p << ":";
            // While the text fills: a few steps that wait, a save now and then at once; a replace
            // or an undo ends the series (where the caret stands after it is the window's own).
            const int anzahl = fuellt ? 1 + bis(4) : 1;
            bool ende = false;
            for (int i = 0; i < anzahl && !ende; ++i) {
                const int art = bis(fuellt ? 14 : 17);
                std::string aufgabe;
                TSchritt zumModell;
                switch (art) {
                case 0:
                case 1: {
                    const std::string t = zufallsText(false);
                    aufgabe = "type \"" + t + "\"";
                    // each character as a key with its text, also those beyond ASCII
                    for (const QChar c : platform::cp1252ZuQString(t))
                        QTest::sendKeyEvent(QTest::Click, fokus(), Qt::Key(c.toUpper().unicode()), QString(c),
                                            Qt::NoModifier);
                    zumModell = [t](TModell& x) {
                        const std::string vorher = x.text;
                        for (const char c : t)
                            x.ersetzeAuswahl(std::string(1, c));
                        x.tasten(vorher);
                    };
                    break;
                }
                case 2:
                    aufgabe = "Return";
                    taste(Qt::Key_Return);
                    zumModell = [](TModell& x) {
                        const std::string vorher = x.text;
                        x.ersetzeAuswahl("\n");
                        x.tasten(vorher);
                    };
                    break;
                case 3:
                    aufgabe = "Backspace";
                    taste(Qt::Key_Backspace);
                    zumModell = [](TModell& x) {
                        const std::string vorher = x.text;
                        if (x.von() == x.bis() && x.von() > 0)
                            x.anker = x.von() - 1;
                        x.ersetzeAuswahl("");
                        x.tasten(vorher);
                    };
                    break;
                case 4:
                    aufgabe = "Delete";
                    taste(Qt::Key_Delete);
                    zumModell = [](TModell& x) {
                        const std::string vorher = x.text;
                        if (x.von() == x.bis() && x.bis() < static_cast<int>(x.text.size()))
                            x.anker = x.bis() + 1;
                        x.ersetzeAuswahl("");
                        x.tasten(vorher);
                    };
                    break;
                case 5: {
                    // a new clipboard only when nothing waits for it
                    if (wartend.empty()) {
                        const std::string t = zufallsText(true);
                        QApplication::clipboard()->setText(platform::cp1252ZuQString(t));
                        m.ablage = zeilenEinheitlich(t);
                    }
                    const bool menue = i == 0 && bis(2) == 0;
                    aufgabe = std::string(menue ? "menu " : "") + "paste";
                    if (menue)
                        Waehle(*f, "Bearbeiten1", "Einfuegen1");
                    else
                        taste(Qt::Key_V, Qt::ControlModifier);
                    zumModell = [menue](TModell& x) {
                        const std::string vorher = x.text;
                        x.ersetzeAuswahl(x.ablage);
                        menue ? x.befehl(vorher) : x.tasten(vorher);
                    };
                    break;
                }
                case 6: {
                    const bool menue = i == 0 && m.von() != m.bis() && bis(2) == 0;
                    aufgabe = std::string(menue ? "menu " : "") + "cut";
                    if (menue)
                        Waehle(*f, "Bearbeiten1", "Ausschneiden1");
                    else
                        taste(Qt::Key_X, Qt::ControlModifier);
                    zumModell = [menue](TModell& x) {
                        if (x.von() == x.bis())
                            return;
                        const std::string vorher = x.text;
                        x.ablage = x.text.substr(static_cast<std::size_t>(x.von()), static_cast<std::size_t>(x.bis() - x.von()));
                        x.ersetzeAuswahl("");
                        menue ? x.befehl(vorher) : x.tasten(vorher);
                    };
                    break;
                }
                case 7: {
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
                    zumModell = [datum](TModell& x) {
                        const std::string vorher = x.text;
                        x.ersetzeAuswahl(datum);
                        x.befehl(vorher);
                    };
                    break;
                }
                case 8:
                case 9: {
                    static const struct {
                        const char* name;
                        Qt::Key taste;
                    } absatz[] = {{"Zentriert", Qt::Key_M}, {"Links", Qt::Key_L}, {"Rechts", Qt::Key_R},
                                  {"Aufzaehlung", Qt::Key_P}};
                    const auto& a = absatz[bis(4)];
                    aufgabe = a.name;
                    taste(a.taste, Qt::ControlModifier);
                    break;
                }
                case 10:
                    aufgabe = "Ctrl+End";
                    taste(Qt::Key_End, Qt::ControlModifier);
                    zumModell = [](TModell& x) { x.anker = x.position = static_cast<int>(x.text.size()); };
                    break;
                case 11:
                    aufgabe = "Ctrl+Home";
                    taste(Qt::Key_Home, Qt::ControlModifier);
                    zumModell = [](TModell& x) { x.anker = x.position = 0; };
                    break;
                case 12: {
                    // save: at once, also while the text fills
                    aufgabe = "save";
                    taste(Qt::Key_F2);
                    m.platte = m.text;
                    const std::string datei = readBytes(nc);
                    EXPECT_TRUE(datei == mitCrLf(m.text)) << "the saved file differs\n" << protokoll.str();
                    EXPECT_FALSE(f->Geaendert());
                    break;
                }
                case 13: {
                    // replace or replace all from the start, or the undo: first in a series
                    // while the text fills, and they end it
                    if (i > 0 || m.von() != m.bis()) {
                        aufgabe = "(no replace)";
                        break;
                    }
                    ende = true;
                    // the undo where the string knows the step it takes back (a command's, or
                    // none after an undo)
                    if (m.rueck != TModell::TRueck::Unbekannt && bis(3) == 0) {
                        aufgabe = "Ctrl+Z";
                        taste(Qt::Key_Z, Qt::ControlModifier);
                        zumModell = [](TModell& x) {
                            if (x.rueck == TModell::TRueck::Bekannt)
                                x.text = x.vorDemSchritt;
                            x.rueck = TModell::TRueck::Leer;
                        };
                        break;
                    }
                    static const char* const paare[][2] = {{"F1200", "F1500"}, {"f1500", "F1200"}, {"G01", "G00"},
                                                           {"x1", "X2"}, {"\xE4", "ae"}};
                    const auto& paar = paare[bis(5)];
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
                    zumModell = [such = std::string(paar[0]), ersatz = std::string(paar[1]), alle](TModell& x) {
                        const std::string vorher = x.text;
                        for (std::size_t q = finde(x.text, such, 0); q != std::string::npos;
                             q = alle ? finde(x.text, such, q + ersatz.size()) : std::string::npos)
                            x.text.replace(q, such.size(), ersatz);
                        x.befehl(vorher);
                    };
                    break;
                }
                default: {
                    // a menu command alone: "Löschen" of a selection, or open the file again
                    if (fuellt || !wartend.empty()) {
                        aufgabe = "(nothing)";
                        break;
                    }
                    if (m.von() != m.bis() && bis(2) == 0) {
                        aufgabe = "menu delete";
                        Waehle(*f, "Bearbeiten1", "Loeschen1");
                        const std::string vorher = m.text;
                        m.ersetzeAuswahl("");
                        m.befehl(vorher);
                        break;
                    }
                    // "Öffnen": the save question exactly when the text differs (Yes or No)
                    ende = true;
                    speichernAntwort_ = bis(2) ? QStringLiteral("Ja") : QStringLiteral("Nein");
                    aufgabe = "open (" + speichernAntwort_.toStdString() + ")";
                    meldungen_.clear();
                    DialogAntwort oeffnen([&](QWidget* d) { WaehleDatei(d, nc); }, QStringLiteral("OpenDialog1"));
                    taste(Qt::Key_F4);
                    QTRY_VERIFY_WITH_TIMEOUT(oeffnen.gesehen == 1, 10000);
                    const bool gefragt = !meldungen_.filter(QStringLiteral("Änderungen speichern")).isEmpty();
                    if (m.text != m.platte) {
                        EXPECT_TRUE(gefragt) << "a changed text opened again without the question\n" << protokoll.str();
                    }
                    if (gefragt && speichernAntwort_ == QStringLiteral("Ja"))
                        m.platte = m.text;
                    m.text = m.platte;
                    m.anker = m.position = 0;
                    m.rueck = TModell::TRueck::Leer;
                    EXPECT_FALSE(f->Geaendert());
                    break;
                }
                }
                protokoll << " " << aufgabe;
                if (fuellt)
                    protokoll << " (" << f->WartendeBefehle() << " waiting)";
                ++gelaufen;
                if (fuellt) {
                    ++waehrendFuellung;
                    if (zumModell)
                        wartend.push_back(std::move(zumModell));
                } else if (zumModell) {
                    zumModell(m);
                }
                if (::testing::Test::HasFailure())
                    break;
            }
            protokoll << "\n";
            if (fuellt && !wartend.empty()) {
                // what waited runs with the fill's end; the string follows
                ASSERT_TRUE(f->LaedtNoch() || f->WartendeBefehle() > 0) << protokoll.str();
                warteAufFuellung();
            } else if (!fuellt) {
                // a replace all or an undo may fill the window anew: the string is ahead of it
                QTest::qWait(1);
            }
            if (!vergleiche(f->LaedtNoch()))
                break;
        }
        if (::testing::Test::HasFailure())
            break;
        warteAufFuellung();
        EXPECT_TRUE(vergleiche(false));
        f.reset();
    }
    std::cout << "differential: " << gelaufen << " steps (" << waehrendFuellung << " while the text filled), " << samen
              << " seeds from " << ersterSamen << ", " << zeilen << " lines\n";
}

} // namespace editor_window_test
