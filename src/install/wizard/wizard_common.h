#pragma once

// What the install and the uninstall wizard share: the page frame with its button bar, the
// clock wait, the RTF texts, the check for a running program and the message dialog.

#include <QString>
#include <QWidget>

#include <filesystem>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace veltocam::install {

// The window of a wizard: pages of which one is shown and the button bar "Panel0" with
// "Weiter" (default), "Abbrechen" (cancel) and "Zurueck" (hidden at the start). Closing asks
// the question of `FrageSchliessen` unless `FCanClose` is set.
class TAssistentFenster : public QWidget {
public:
    explicit TAssistentFenster(const QString& name);

    QStackedWidget* Seiten = nullptr;
    QWidget* Panel0 = nullptr;
    QPushButton* Weiter = nullptr;
    QPushButton* Abbrechen = nullptr;
    QPushButton* Zurueck = nullptr;
    bool FCanClose = false;

protected:
    // A new page named `name` with its heading label.
    QWidget* NeueSeite(const char* name, QLabel*& ueberschrift, const QString& text);
    // The question asked before closing while FCanClose is not set; true closes.
    virtual bool FrageSchliessen() = 0;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Waits on the clock while the window keeps painting (the steps of the progress bar).
void WarteMilliSekunden(int ms);

// Loads an RTF text through the editor's reader into `feld`; false when the file is missing
// or cannot be read (the field is then empty).
bool LadeRtfText(QTextEdit* feld, const std::filesystem::path& datei);

// When a VELTOCAM runs for this user: its window is brought to the front, the message of
// `programm` ("Setup" or "Uninstall") is shown and the result is true.
bool ProgrammLaeuftMelden(const QString& programm, const QString& deutsch, const QString& englisch);

// The title put into a text's "%s".
QString MitTitel(const QString& text);

// A path for the window (UTF-8 names).
QString PfadText(const std::filesystem::path& pfad);

} // namespace veltocam::install
