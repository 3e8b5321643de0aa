#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "components/language.h"
#include "dialog_helper.h"
#include "platform/held_keys.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/spell_check_field.h"
#include "shell/spell_check_window.h"
#include "test_folders.h"
#include "window_activation.h"

using namespace veltocam::shell;
namespace platform = veltocam::platform;
namespace components = veltocam::components;

namespace spell_window_test {

// What the dialog showed for one word.
struct Frage {
    QString Art, Wort, Ersatz;
    QStringList Vorschlaege;
    bool AlleKnoepfe = true; // "All&e Ignorieren" and "Al&le Ändern" enabled
};

// Answers every dialog of a check: the spell check dialog through Antwort (which clicks one of
// its buttons, after changing the replacement if it likes), every message with its first button.
class Pruefer : public QObject {
public:
    using Antwort = std::function<void(TRechtSchreib&, int nummer)>;
    explicit Pruefer(Antwort antwort) : antwort_(std::move(antwort))
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* d = qobject_cast<TRechtSchreib*>(modal)) {
                QStringList liste;
                for (int i = 0; i < d->ListBox1->count(); ++i)
                    liste << d->ListBox1->item(i)->text();
                Fragen.push_back({d->Label2->text(), d->Edit1->text(), d->Edit2->text(), liste,
                                  d->Button4->isEnabled() && d->Button5->isEnabled()});
                antwort_(*d, static_cast<int>(Fragen.size()) - 1);
            } else if (auto* m = qobject_cast<TMeldungsDialog*>(modal)) {
                Meldungen << m->Text();
                m->Knoepfe().front()->click();
            }
        });
        timer_.start();
    }
    std::vector<Frage> Fragen;
    QStringList Meldungen;

    QStringList Worte() const
    {
        QStringList w;
        for (const auto& f : Fragen)
            w << f.Wort;
        return w;
    }

private:
    Antwort antwort_;
    QTimer timer_;
};

// With VELTOCAM_SCREENSHOT_DIR set, a picture of the dialog as it is shown.
void Fotografiere(QWidget& w, const char* name)
{
    const QByteArray ordner = qgetenv("VELTOCAM_SCREENSHOT_DIR");
    if (!ordner.isEmpty())
        w.grab().save(QString::fromLocal8Bit(ordner) + QLatin1Char('/') + QString::fromLatin1(name));
}

void Aendern(TRechtSchreib& d, int)
{
    d.Button2->click();
}

class Rechtschreibung : public ::testing::Test {
protected:
    void SetUp() override
    {
        components::SetzeSprache(1);
        fenster.setGeometry(100, 100, 500, 300);
        new QVBoxLayout(&fenster);
    }
    void TearDown() override
    {
        components::SetzeSprache(1);
        platform::SetzeTastenAbfrage({});
    }
    // A field of the test window.
    template <class Feld>
    Feld* Neu()
    {
        auto* f = new Feld(&fenster);
        fenster.layout()->addWidget(f);
        fenster.show();
        return f;
    }
    QWidget fenster;
    TRechtschreibPruefung pruefung{&fenster};
};

QString FeldText(QWidget* w)
{
    const auto text = PruefTextFuer(w);
    return text ? text->Text() : QStringLiteral("(kein Feld)");
}

} // namespace spell_window_test

using spell_window_test::FeldText;
using spell_window_test::Frage;
using spell_window_test::Pruefer;
using spell_window_test::Rechtschreibung;

// The user's sentence in every kind of field: "(" skipped, "welt." offered as "Welt." (a
// capitalisation), "das" after the full stop gets the capital check, ")" not part of "gut".
TEST_F(Rechtschreibung, TheSentenceInEveryKindOfField)
{
    const std::vector<std::function<QWidget*()>> felder = {
        [&] { return Neu<QLineEdit>(); },
        [&] { return Neu<QPlainTextEdit>(); },
        [&] { return Neu<QTextEdit>(); },
        [&] {
            auto* c = Neu<QComboBox>();
            c->setEditable(true);
            return c;
        },
    };
    for (const auto& machen : felder) {
        QWidget* feld = machen();
        const auto text = PruefTextFuer(feld);
        ASSERT_TRUE(text);
        text->Ersetze(0, 0, QStringLiteral("(Hallo welt. das ist gut)"));
        text->Waehle(3, 0); // a cursor without a selection: the whole text
        Pruefer p(spell_window_test::Aendern);
        pruefung.Pruefe(feld);
        SCOPED_TRACE(feld->metaObject()->className());
        EXPECT_EQ(FeldText(feld), QStringLiteral("(Hallo Welt. Das ist gut)"));
        ASSERT_EQ(p.Fragen.size(), 2u);
        EXPECT_EQ(p.Fragen[0].Art, QStringLiteral("Großschreibung"));
        EXPECT_EQ(p.Fragen[0].Wort, QStringLiteral("welt."));
        EXPECT_EQ(p.Fragen[0].Ersatz, QStringLiteral("Welt."));
        EXPECT_TRUE(p.Fragen[0].AlleKnoepfe);
        EXPECT_EQ(p.Fragen[1].Art, QStringLiteral("Großschreibung"));
        EXPECT_EQ(p.Fragen[1].Wort, QStringLiteral("das"));
        EXPECT_EQ(p.Fragen[1].Ersatz, QStringLiteral("Das"));
        EXPECT_EQ(p.Fragen[1].Vorschlaege,
                  (QStringList{"Steht dieses Wort am Anfang eines", "Satzes, schreiben Sie es Groß."}));
        EXPECT_FALSE(p.Fragen[1].AlleKnoepfe);
        EXPECT_EQ(p.Meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung  ist beendet!")});
        // the dialog's buttons are enabled again for the next word
        EXPECT_TRUE(pruefung.Dialog()->Button4->isEnabled());
        delete feld;
    }
}

// A comma stays part of the word asked about, a closing parenthesis does not; a misspelled
// word gets the dictionary's suggestions with the comma kept.
TEST_F(Rechtschreibung, PunctuationAndSuggestions)
{
    auto* edit = Neu<QLineEdit>();
    edit->setText(QStringLiteral("(Hallo Wlet, das ist gutt)"));
    Pruefer p([](TRechtSchreib& d, int n) {
        spell_window_test::Fotografiere(d, "rechtschreibung-de.png");
        (n == 0 ? d.Button2 : d.Button1)->click();
    });
    pruefung.Pruefe(edit);
    EXPECT_EQ(p.Worte(), (QStringList{"Wlet,", "gutt"}));
    ASSERT_EQ(p.Fragen.size(), 2u);
    EXPECT_EQ(p.Fragen[0].Art, QStringLiteral("Unbekanntes Wort"));
    EXPECT_TRUE(p.Fragen[0].Vorschlaege.contains(QStringLiteral("Welt,"))) << p.Fragen[0].Vorschlaege.join('|').toStdString();
    EXPECT_EQ(p.Fragen[0].Ersatz, p.Fragen[0].Vorschlaege.front());
    EXPECT_EQ(edit->text(), QStringLiteral("(Hallo ") + p.Fragen[0].Ersatz + QStringLiteral(" das ist gutt)"));
}

// The dialog's own commands: suggestions for a word, for the typed replacement, and a click
// on a suggestion; the note "Keine Einträge" takes nothing over.
TEST_F(Rechtschreibung, DialogFindsSuggestions)
{
    const platform::TRechtschreibWoerterbuch de("de_DE");
    TRechtSchreib d(&fenster);
    d.SetzeWoerterbuch(&de);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A click on a row of the suggestions.
    const auto klicke = [&d](QListWidgetItem* eintrag) {
        QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, {}, d.ListBox1->visualItemRect(eintrag).center());
    };
    struct Fall {
        const char* Wort;
        const char* Art;
        const char* Ersatz;
    };
    const Fall faelle[] = {
        {"welt.", "Großschreibung", "Welt."},
        {"Hallo", "Richtig", "Hallo"},
        {"Xqzkvwj", "Unbekanntes Wort", nullptr},
    };
    for (const auto& f : faelle) {
        d.Edit1->setText(QString::fromUtf8(f.Wort));
        d.FindeVorschlaege(d.Edit1->text());
        EXPECT_EQ(d.Label2->text(), QString::fromUtf8(f.Art)) << f.Wort;
        if (f.Ersatz) {
            EXPECT_EQ(d.Edit2->text(), QString::fromUtf8(f.Ersatz)) << f.Wort;
        }
        ASSERT_GT(d.ListBox1->count(), 0) << f.Wort;
    }
    // "Hallo" has no suggestions
    d.Edit1->setText(QStringLiteral("Hallo"));
    d.FindeVorschlaege(QStringLiteral("Hallo"));
    ASSERT_EQ(d.ListBox1->count(), 1);
    EXPECT_EQ(d.ListBox1->item(0)->text(), QStringLiteral("Keine Einträge"));
    klicke(d.ListBox1->item(0));
    EXPECT_EQ(d.Edit2->text(), QStringLiteral("Hallo"));

    // "&Korr.-Vorschläge" asks about the typed replacement; a click takes a suggestion
    d.Edit1->setText(QStringLiteral("Hallo"));
    d.Edit2->setText(QStringLiteral("Strasse"));
    d.Button3->click();
    QListWidgetItem* strasse = nullptr;
    for (int i = 0; i < d.ListBox1->count(); ++i)
        if (d.ListBox1->item(i)->text() == QStringLiteral("Straße"))
            strasse = d.ListBox1->item(i);
    ASSERT_TRUE(strasse);
    klicke(strasse);
    EXPECT_EQ(d.Edit2->text(), QStringLiteral("Straße"));
}

// "Al&le Ändern" and "All&e Ignorieren" answer later occurrences in the same field without a
// question; checking another field first forgets them.
TEST_F(Rechtschreibung, ChangeAllBelongsToTheField)
{
    auto* a = Neu<QLineEdit>();
    auto* b = Neu<QLineEdit>();
    auto alleAendern = [](TRechtSchreib& d, int) {
        d.Edit2->setText(d.Edit1->text().replace(QStringLiteral("Tets"), QStringLiteral("Test")));
        d.Button5->click();
    };
    auto alleIgnorieren = [](TRechtSchreib& d, int) { d.Button4->click(); };
    struct Schritt {
        QLineEdit* Feld;
        const char* Vorher;
        Pruefer::Antwort Antwort;
        QStringList Gefragt;
        const char* Nachher;
    };
    const Schritt schritte[] = {
        {a, "Tets und Tets, Tets", alleAendern, {"Tets", "Tets,"}, "Test und Test, Test"},
        {a, "Tets Xqzkv Xqzkv", alleIgnorieren, {"Xqzkv"}, "Test Xqzkv Xqzkv"},
        {b, "Tets", alleIgnorieren, {"Tets"}, "Tets"},
        {a, "Tets Xqzkv", alleIgnorieren, {"Tets", "Xqzkv"}, "Tets Xqzkv"},
    };
    for (const auto& s : schritte) {
        s.Feld->setText(QString::fromUtf8(s.Vorher));
        Pruefer p(s.Antwort);
        pruefung.Pruefe(s.Feld);
        EXPECT_EQ(p.Worte(), s.Gefragt) << s.Vorher;
        EXPECT_EQ(s.Feld->text(), QString::fromUtf8(s.Nachher)) << s.Vorher;
    }
}

// A selection of two words is checked to its end even when the first word grows; the word
// after the selection is not asked about, and the end message names the block.
TEST_F(Rechtschreibung, ALongerReplacementMovesTheEndOfTheBlock)
{
    auto* memo = Neu<QPlainTextEdit>();
    memo->setPlainText(QStringLiteral("Tets Hauss Endee"));
    const auto text = PruefTextFuer(memo);
    text->Waehle(0, 10);
    Pruefer p([](TRechtSchreib& d, int n) {
        d.Edit2->setText(n == 0 ? QStringLiteral("Testwerkstück") : QStringLiteral("Haus"));
        d.Button2->click();
    });
    pruefung.Pruefe(memo);
    EXPECT_EQ(p.Worte(), (QStringList{"Tets", "Hauss"}));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Testwerkstück Haus Endee"));
    EXPECT_EQ(p.Meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung im markiertem Block ist beendet!")});
    EXPECT_FALSE(memo->textCursor().hasSelection());
}

// A replacement takes its formats character by character from the word it replaces: "Hauss"
// with bold "aus" becomes "Häuser" with bold "äus"; the extra "r" takes the last letter's.
TEST_F(Rechtschreibung, AReplacementKeepsTheFormatOfEachLetter)
{
    auto* memo = Neu<QTextEdit>();
    memo->setPlainText(QStringLiteral("Hauss Ende"));
    QTextCursor fett(memo->document());
    fett.setPosition(1);
    fett.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    fett.mergeCharFormat(f);
    Pruefer p([](TRechtSchreib& d, int) {
        d.Edit2->setText(QStringLiteral("Häuser"));
        d.Button2->click();
    });
    pruefung.Pruefe(memo);
    ASSERT_EQ(p.Worte(), QStringList{QStringLiteral("Hauss")});
    ASSERT_EQ(memo->toPlainText(), QStringLiteral("Häuser Ende"));
    QString fettGeschrieben;
    for (int i = 0; i < memo->toPlainText().size(); ++i) {
        QTextCursor c(memo->document());
        c.setPosition(i + 1);
        fettGeschrieben += c.charFormat().fontWeight() == QFont::Bold ? QLatin1Char('F') : QLatin1Char('-');
    }
    EXPECT_EQ(fettGeschrieben, QStringLiteral("-FFF-------"));
    // the change is one step of the field's undo
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hauss Ende"));
}

// "Abbrechen" ends the check without a message, Escape held ends it after the current word
// with one; both keep what was changed.
TEST_F(Rechtschreibung, StopsKeepTheChanges)
{
    auto* memo = Neu<QTextEdit>();
    memo->setPlainText(QStringLiteral("Tets Hauss Endee"));
    {
        Pruefer p([](TRechtSchreib& d, int n) {
            d.Edit2->setText(QStringLiteral("Test"));
            (n == 0 ? d.Button2 : d.Button6)->click();
        });
        pruefung.Pruefe(memo);
        EXPECT_EQ(p.Worte(), (QStringList{"Tets", "Hauss"}));
        EXPECT_TRUE(p.Meldungen.isEmpty());
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Test Hauss Endee"));
    }
    {
        platform::SetzeTastenAbfrage([](platform::TTaste t) { return t == platform::TTaste::Escape; });
        memo->setPlainText(QStringLiteral("Tets Hauss Endee"));
        Pruefer p([](TRechtSchreib& d, int) {
            d.Edit2->setText(QStringLiteral("Test"));
            d.Button2->click();
        });
        pruefung.Pruefe(memo);
        EXPECT_EQ(p.Worte(), QStringList{"Tets"});
        EXPECT_EQ(p.Meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung wurde frühzeitig durch Sie abgebrochen!")});
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Test Hauss Endee"));
    }
}

// Without the dictionary the check names the spell checker and its dictionary, then says it
// could not start; the field is not changed.
TEST_F(Rechtschreibung, WithoutADictionaryTheFieldStaysAsItIs)
{
    const veltocam::testing::TempFolder ordner("rechtschreibung");
    pruefung.SetzeWoerterbuchOrdner(ordner.path());
    auto* edit = Neu<QLineEdit>();
    edit->setText(QStringLiteral("Tets"));
    Pruefer p(spell_window_test::Aendern);
    pruefung.Pruefe(edit);
    EXPECT_TRUE(p.Fragen.empty());
    ASSERT_EQ(p.Meldungen.size(), 2);
    EXPECT_TRUE(p.Meldungen[0].contains("Hunspell") && p.Meldungen[0].contains("de_DE")) << p.Meldungen[0].toStdString();
    EXPECT_EQ(p.Meldungen[1], QStringLiteral("Fehler! Rechtschreibung konnte nicht gestartet werden!"));
    EXPECT_EQ(edit->text(), QStringLiteral("Tets"));
}

// English active: the English dictionary and the dialog in English.
TEST_F(Rechtschreibung, EnglishUsesTheEnglishDictionary)
{
    components::SetzeSprache(2);
    auto* edit = Neu<QLineEdit>();
    edit->setText(QStringLiteral("The wrold is big"));
    Pruefer p([](TRechtSchreib& d, int) {
        spell_window_test::Fotografiere(d, "rechtschreibung-en.png");
        d.Button2->click();
    });
    pruefung.Pruefe(edit);
    EXPECT_EQ(p.Worte(), QStringList{"wrold"});
    ASSERT_EQ(p.Fragen.size(), 1u);
    EXPECT_EQ(p.Fragen[0].Art, QStringLiteral("Unknown word"));
    EXPECT_EQ(edit->text(), QStringLiteral("The ") + p.Fragen[0].Ersatz + QStringLiteral(" is big"));
    EXPECT_TRUE(p.Fragen[0].Vorschlaege.contains(QStringLiteral("world")));
    EXPECT_EQ(pruefung.Dialog()->Button2->text(), QStringLiteral("&Change"));
    EXPECT_EQ(p.Meldungen, QStringList{QStringLiteral("The spell check  is complete!")});
}

// The main window's entry checks the focused field and is disabled where nothing can change.
TEST_F(Rechtschreibung, TheMainWindowsEntryFollowsTheFocusedField)
{
    auto* lesen = Neu<QPlainTextEdit>();
    lesen->setReadOnly(true);
    auto* liste = Neu<QComboBox>();
    liste->addItem(QStringLiteral("Tets"));
    auto* edit = Neu<QLineEdit>();
    edit->setText(QStringLiteral("Tets"));
    EXPECT_FALSE(RechtschreibungFuerFeldMoeglich(lesen));
    EXPECT_FALSE(RechtschreibungFuerFeldMoeglich(liste));
    EXPECT_TRUE(RechtschreibungFuerFeldMoeglich(edit));
    EXPECT_FALSE(RechtschreibungFuerFeldMoeglich(nullptr));

    THauptF haupt;
    haupt.show();
    fenster.raise();
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&fenster));
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }));
    Pruefer p([](TRechtSchreib& d, int) {
        d.Edit2->setText(QStringLiteral("Test"));
        d.Button2->click();
    });
    haupt.Rechtschreibpruefung->trigger();
    EXPECT_EQ(p.Worte(), QStringList{"Tets"});
    EXPECT_EQ(edit->text(), QStringLiteral("Test"));

    lesen->setPlainText(QStringLiteral("Tets"));
    lesen->setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&fenster));
    lesen->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == lesen; }));
    haupt.Rechtschreibpruefung->trigger();
    EXPECT_EQ(p.Fragen.size(), 1u);
    EXPECT_EQ(lesen->toPlainText(), QStringLiteral("Tets"));
}

// A long text shows the check's progress; its "Abbrechen" stops the check between two words:
// what was changed stays, nothing further is asked, and the message says the user stopped it.
TEST_F(Rechtschreibung, StoppingTheProgressOfALongTextKeepsTheChanges)
{
    auto* memo = Neu<QPlainTextEdit>();
    QString text = QStringLiteral("Tets ");
    for (int i = 0; i < 60000; ++i)
        text += QStringLiteral("Haus ");
    text += QStringLiteral("Hauss Ende");
    memo->setPlainText(text);
    int fortschritte = 0;
    Pruefer p([&](TRechtSchreib& d, int) {
        d.Edit2->setText(QStringLiteral("Test"));
        d.Button2->click();
        // right after the answer the user presses "Abbrechen" of the progress under the dialog
        QMetaObject::invokeMethod(
            &fenster,
            [&] {
                auto* fortschritt = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(fortschritt);
                EXPECT_EQ(fortschritt->objectName(), QStringLiteral("RechtschreibFortschritt"));
                ++fortschritte;
                const auto knoepfe = fortschritt->findChildren<QPushButton*>();
                ASSERT_EQ(knoepfe.size(), 1);
                ASSERT_TRUE(knoepfe[0]->isVisible() && knoepfe[0]->isEnabled());
                QTest::mouseClick(knoepfe[0], Qt::LeftButton);
            },
            Qt::QueuedConnection);
    });
    pruefung.Pruefe(memo);
    EXPECT_EQ(fortschritte, 1);
    EXPECT_EQ(p.Worte(), QStringList{"Tets"});
    EXPECT_EQ(p.Meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung wurde frühzeitig durch Sie abgebrochen!")});
    EXPECT_TRUE(memo->toPlainText() == QStringLiteral("Test") + text.mid(4)) << "the change stays, nothing else changed";
    EXPECT_EQ(memo->textCursor().position(), 4) << "the caret behind the last word checked";
    EXPECT_FALSE(QApplication::activeModalWidget()) << "the progress is gone";
}

// A long program without a doubtful word is checked in steps to its end: the message says so
// and the caret stands behind the last word.
TEST_F(Rechtschreibung, ALongProgramIsCheckedToItsEnd)
{
    auto* memo = Neu<QPlainTextEdit>();
    QString text;
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("N%1 G01 X%2.5 F1200\n").arg(i * 10).arg(i % 500);
    memo->setPlainText(text);
    Pruefer p(spell_window_test::Aendern);
    pruefung.Pruefe(memo);
    EXPECT_TRUE(p.Fragen.empty());
    EXPECT_EQ(p.Meldungen, QStringList{QStringLiteral("Die Rechtschreibprüfung  ist beendet!")});
    EXPECT_TRUE(memo->toPlainText() == text);
    EXPECT_EQ(memo->textCursor().position(), text.size() - 1) << "behind the last word";
}
