#pragma once

// The spell check of an edit field: the dialog "Rechtschreibprüfung" (TRechtSchreib) that shows
// one doubtful word at a time, and the check of a field's selection or whole text against the
// Hunspell dictionary of the active language. The main window's "Rechtschreibprüfung" and any
// other window use the same check (TRechtschreibPruefung) on the field the user works in.

#include <QDialog>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/spell_check.h"
#include "platform/spell_run.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace veltocam::shell {

class TPruefText;

// The dialog of one doubtful word. Its results are the answers of the check: Ignore
// ("I&gnorieren"), OK ("Än&dern"), No-to-all ("All&e Ignorieren"), Yes-to-all ("Al&le Ändern"),
// Cancel ("Abbrechen", also Escape).
class TRechtSchreib : public QDialog {
    Q_OBJECT
public:
    enum Ergebnis { Ignorieren = 10, Aendern = 11, AlleIgnorieren = 12, AlleAendern = 13 };

    explicit TRechtSchreib(QWidget* parent = nullptr);

    // The dictionary the suggestions come from (kept by the caller; none: no suggestions).
    void SetzeWoerterbuch(const platform::TRechtschreibWoerterbuch* woerterbuch) { woerterbuch_ = woerterbuch; }
    // Fills the kind of doubt, the suggestions and the replacement for a word.
    void FindeVorschlaege(const QString& wort);

    // A word the dictionary doubts; ersatz receives the replacement.
    platform::TPruefAntwort FrageWort(const QString& wort, QString& ersatz);
    // The capital at a sentence start: offers ersatz (the word capitalised); "All&e
    // Ignorieren" and "Al&le Ändern" are disabled while it is shown.
    platform::TPruefAntwort FrageGrossschreibung(const QString& wort, QString& ersatz);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr; // the kind of doubt
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr; // the word
    QLineEdit* Edit2 = nullptr; // the replacement
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "I&gnorieren"
    QPushButton* Button2 = nullptr; // "Än&dern"
    QPushButton* Button3 = nullptr; // "&Korr.-Vorschläge"
    QPushButton* Button4 = nullptr; // "All&e Ignorieren"
    QPushButton* Button5 = nullptr; // "Al&le Ändern"
    QPushButton* Button6 = nullptr; // "Abbrechen"

    void Button3Click();
    void ListBox1Click(QListWidgetItem* eintrag);

protected:
    bool event(QEvent* e) override;

private:
    platform::TPruefAntwort Zeigen(QString& ersatz);
    const platform::TRechtschreibWoerterbuch* woerterbuch_ = nullptr;
};

// The spell check of fields: opens the dictionary of the active language at the first check
// (again after a language switch), keeps one dialog, and keeps the words ignored or changed
// everywhere for the field checked last (a check of another field forgets them).
class TRechtschreibPruefung {
public:
    // The dialog and the messages of a check belong to the window of the field checked;
    // fenster (the main window) takes them for a text that names no field.
    explicit TRechtschreibPruefung(QWidget* fenster);
    ~TRechtschreibPruefung();
    TRechtschreibPruefung(const TRechtschreibPruefung&) = delete;
    TRechtschreibPruefung& operator=(const TRechtschreibPruefung&) = delete;

    // Checks the field's selection, or its whole text when nothing is selected. A field that
    // the check cannot change is left alone. A missing dictionary names itself (text 104),
    // then text 106; nothing is changed then.
    void Pruefe(QWidget* feld);
    // The same on the text of any field through its adapter.
    void Pruefe(TPruefText& text);

    // Where the dictionaries are looked for (Debian's folder unless changed).
    void SetzeWoerterbuchOrdner(const std::filesystem::path& ordner);
    TRechtSchreib* Dialog() const { return dialog_; }
    const platform::TPruefWortlisten& Wortlisten() const { return listen_; }

private:
    const platform::TRechtschreibWoerterbuch& Woerterbuch();

    QPointer<QWidget> fenster_;
    QPointer<TRechtSchreib> dialog_;
    QPointer<QWidget> letztesFeld_;
    bool letztesFeldGesetzt_ = false;
    platform::TPruefWortlisten listen_;
    // The replacements the user answered with, by the byte form the check works on.
    std::map<std::string, QString> antworten_;
    std::filesystem::path ordner_ = platform::HunspellOrdner;
    // Opened once for the program (each editor has a check of its own) and kept.
    std::shared_ptr<const platform::TRechtschreibWoerterbuch> woerterbuch_;
};

// The program's check (made by the main window; made on first use where there is none).
TRechtschreibPruefung& Rechtschreibung();
// Frees the program's check and its dialog (at program end).
void RechtschreibungFreigeben();

} // namespace veltocam::shell
