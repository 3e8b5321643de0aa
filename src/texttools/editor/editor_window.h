#pragma once

// "Edit-Notizblock": the text editor window. Edits RTF and TXT files over the editor
// document, which opens and saves them and keeps the page set-up; the window holds the
// text control, menus and tool bar and asks the user.

#include <QString>
#include <QWidget>
#include <functional>

#include "shell/window_registry.h"
#include "texttools/editor/document/editor_document.h"
#include "texttools/editor/document/editor_settings.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTextEdit;
class QToolBar;

namespace veltocam::texttools {

class TNotizE : public QWidget, public shell::ITextEditor {
    Q_OBJECT
public:
    explicit TNotizE(QWidget* parent = nullptr);
    ~TNotizE() override;

    // shell::ITextEditor
    void DateiOeffnen(const QString& datei) override;
    void SetzeDateiName(const QString& datei) override;
    void SetzeDialogOrdner(const QString& ordner) override;
    void SetzeText(const QString& text, const QFont& schrift) override;

    // The user's commands. The save commands return true when the text was written.
    void Oeffnen1Click();
    void Neu1Click();
    bool Speichern1Click();
    bool Speichernals1Click();
    void Seiteeinrichten1Click();
    void Sonstiges1Click();
    void Fett1Click();
    void Kursiv1Click();
    void Unterstrichen1Click();

    // What the window shows and holds, for its tests and the window's parts.
    QTextEdit* Text() const { return richEdit1_; }
    const editor::TNotizDokument& Dokument() const { return dok_; }
    bool Geaendert() const;
    QString DialogOrdner() const { return dialogOrdner_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString tx(int n, const char* deutsch) const;
    void aktion(const std::function<void()>& rumpf);
    QAction* eintrag(QMenu* menue, const char* name, const char* text, const QKeySequence& taste,
                     std::function<void()> befehl);
    void baueMenues();
    // The save question before open and new: false when the user cancels.
    bool SpeichernFragen();
    void RichEditStandard();
    void SeiteDefautSetzen();
    void BearbStatus();
    void TStatus();
    void setzeTitel(const QString& vorsatz);
    QString dateiNurName() const;
    void setzeGeaendert(bool geaendert);
    void leere();

    editor::TNotizOptionen optionen_;
    editor::TNotizDokument dok_;
    QString dialogOrdner_;
    bool schliessenLaeuft_ = false;
    bool vorgeladen_ = false;

    QMenuBar* menue_ = nullptr;
    QToolBar* werkzeuge_ = nullptr;
    QTextEdit* richEdit1_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    QLabel* statusPosition_ = nullptr;
    QAction* speichernKnopf_ = nullptr;
};

} // namespace veltocam::texttools
