#pragma once

// What the install and the uninstall wizard share: the page frame with its button bar, the
// clock wait, the RTF texts, the check for a running program and the message dialog.

#include "platform/utilities.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace veltocam::install {

// The window of a wizard: pages of which one is shown and the button bar "Panel0" with
// "Weiter" (default), "Abbrechen" (cancel) and "Zurueck" (hidden at the start). Closing asks
// the question of `FrageSchliessen` unless the wizard's document allows closing. The state
// lives in the wizard's document; the widgets are the window's own.
class TAssistentFenster : public QWidget {
public:
    explicit TAssistentFenster(const QString& name);

protected:
    QStackedWidget* Seiten = nullptr;
    QWidget* Panel0 = nullptr;
    QPushButton* Weiter = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* Zurueck = nullptr;
    // Closing without asking (a document that allows it, or a question answered "Ja").
    bool FCanClose = false;
    // Set while the installation or removal runs: the window cannot be closed then.
    bool Beschaeftigt = false;

    // The first page "Panel1": welcome texts and the language list.
    QLabel* LabelWillkommen = nullptr;
    QLabel* LabelIntro = nullptr;
    QLabel* LabelSprache = nullptr;
    QListWidget* ListBoxSprache = nullptr;
    // The progress of the installation or removal, below the summary.
    QGroupBox* GroupBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The handlers of "Weiter" and "Zurueck".
    virtual void WeiterClick() = 0;
    virtual void ZurueckClick() = 0;
    // Whether the document allows closing without a question.
    virtual bool SchliessenErlaubt() const = 0;

    // Text number n of the window in the active language.
    QString tx(int n, const char* deutsch) const;
    // The texts the code builds, set again after a language switch.
    virtual void TexteSetzen() = 0;
    bool event(QEvent* e) override;
    // A new page named `name` with its heading label.
    QWidget* NeueSeite(const char* name, QLabel*& ueberschrift, const QString& text);
    // Adds the language page; `gewaehlt` gets the chosen language (1 German, 2 English) once it
    // is chosen (clicked or selected by key), not when the list only takes the focus.
    void SprachSeiteBauen(std::function<void(int sprache)> gewaehlt);
    // Adds the read-only summary and the hidden progress group to `seite`.
    QPlainTextEdit* ZusammenfassungBauen(QWidget* seite, const QString& gruppenTitel);
    // Adds n to the progress bar and lets pending window messages run.
    void Schritt(int n);
    // The question asked before closing while closing is not allowed; true closes.
    virtual bool FrageSchliessen() = 0;
    // Closes without asking.
    void Schliessen();
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The start of both programs: numbers with ".", the application name, the language texts.
void AssistentAnwendungEinrichten(const QString& anwendungsName);

// Shows a wizard window centred on the screen.
void ZeigeZentriert(QWidget* fenster);

// Waits on the clock while the window keeps painting (the steps of the progress bar).
void WarteMilliSekunden(int ms);

// Loads an RTF text through the editor's reader into `feld`, the file's text first given to
// `anpassen` when there is one; false when the file is missing or cannot be read (the field is
// then empty).
bool LadeRtfText(QTextEdit* feld, const std::filesystem::path& datei,
                 const std::function<std::string(std::string_view rtf)>& anpassen = {});

// When a VELTOCAM runs for this user: its window is brought to the front, the message of
// `programm` ("Setup" or "Uninstall") is shown and the result is true.
bool ProgrammLaeuftMelden(const QString& programm, const QString& deutsch, const QString& englisch);

// The title put into a text's "%s".
QString MitTitel(const QString& text);

// A path for the window (UTF-8 names).
QString PfadText(const std::filesystem::path& pfad);

// A language text with its "%s" filled in order, as the program's Format does (UTF-8).
QString Formatiert(const QString& text, std::initializer_list<platform::FormatArgument> argumente);

// A list of the final message: a line break, the heading and each item on a line of its own,
// indented by four blanks; empty without items.
QString BerichtListe(const QString& kopf, const QStringList& eintraege);
// The same for items in UTF-8.
QString BerichtListe(const QString& kopf, const std::vector<std::string>& eintraege);

} // namespace veltocam::install
