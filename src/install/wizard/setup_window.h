#pragma once

// TSetup2: the install wizard of tamosetup. Nine pages (language, agreement, information,
// install folder, options, start-menu folder, summary, closing information, finish) over a
// SetupDokument, which holds the choices and runs install::Installieren; the window shows the
// document and hands it what the user does.

#include "install/items/setup_document.h"
#include "install/wizard/wizard_common.h"

#include <filesystem>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QTreeView;

namespace veltocam::install {

// The link folders of the desktop: the applications folder, the desktop and the autostart
// folder of the current user, or the system's ones for all users.
LinkOrdner LinkOrdnerFuer(bool alleBenutzer);

class TSetup2 : public TAssistentFenster {
public:
    // `exeOrdner` holds the installation source Setup-Files; `home` is the user's home.
    TSetup2(const std::filesystem::path& exeOrdner, const std::filesystem::path& home);

    // The document; its hooks (link folders, starting the program, opening the help) can be
    // replaced before the pages are gone through.
    SetupDokument& Dokument() { return dok_; }
    const SetupDokument& Dokument() const { return dok_; }

protected:
    void WeiterClick() override;
    void ZurueckClick() override;
    bool SchliessenErlaubt() const override { return dok_.Ablauf().SchliessenErlaubt(); }
    void TexteSetzen() override;
    bool FrageSchliessen() override;

private:
    void seitenBauen();
    void zeigen();
    void zusammenfassen();
    void installieren();
    void setupEnde(const QString& text);
    // The finish page's text: what was installed and how the program can be started.
    void endeTextSetzen();
    // A failed step's reason as a line of the interface's language: "<path>: <reason>".
    QString grundZeile(const InstallFehler& f) const;

    SetupDokument dok_;
    // Page 2
    QTextEdit* richEdit1_ = nullptr;
    QRadioButton* radioButtonJa_ = nullptr;
    QRadioButton* radioButtonNein_ = nullptr;
    // Page 3
    QTextEdit* richEdit2_ = nullptr;
    // Page 4
    QLabel* labelStandartOrdner_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QTreeView* directoryListBox1_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    // Page 5
    QCheckBox* checkBox1_ = nullptr; // desktop link
    QCheckBox* checkBox4_ = nullptr; // for all users
    QCheckBox* checkBox5_ = nullptr; // autostart link
    // Page 6
    QLabel* labelStandartVerkn_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QListWidget* listBoxStartMenue_ = nullptr;
    // Page 7
    QPlainTextEdit* zusammenfassung_ = nullptr; // with GroupBox1 and ProgressBar1
    // Page 8
    QTextEdit* richEdit3_ = nullptr;
    // Page 9
    QLabel* labelEnde1_ = nullptr;
    QLabel* labelEnde2_ = nullptr;
    QCheckBox* checkBox2_ = nullptr; // start the program
    QCheckBox* checkBox3_ = nullptr; // open the help
    QLabel* ueberschriften_[9] = {};
};

} // namespace veltocam::install
