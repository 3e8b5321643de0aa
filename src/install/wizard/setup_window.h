#pragma once

// TSetup2: the install wizard of tamosetup. Nine pages (language, agreement, information,
// install folder, options, start-menu folder, summary, closing information, finish) over the
// page rules of SetupAblauf; the installation itself is install::Installieren.

#include "install/items/installation.h"
#include "install/items/setup_steps.h"
#include "install/wizard/wizard_common.h"

#include <filesystem>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QTreeView;

namespace veltocam::install {

// The folders the links go to (without a trailing "/"): the applications folder, the desktop
// and the autostart folder, for the current user or for all users.
struct LinkOrdner {
    std::filesystem::path startmenue;
    std::filesystem::path desktop;
    std::filesystem::path autostart;
};
LinkOrdner LinkOrdnerFuer(bool alleBenutzer);

class TSetup2 : public TAssistentFenster {
public:
    // `exeOrdner` holds the installation source Setup-Files; `home` is the user's home.
    TSetup2(const std::filesystem::path& exeOrdner, const std::filesystem::path& home);

    // Page 2
    QTextEdit* RichEdit1 = nullptr;
    QRadioButton* RadioButtonJa = nullptr;
    QRadioButton* RadioButtonNein = nullptr;
    // Page 3
    QTextEdit* RichEdit2 = nullptr;
    // Page 4
    QLabel* LabelStandartOrdner = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Page 5
    QCheckBox* CheckBox1 = nullptr; // desktop link
    QCheckBox* CheckBox4 = nullptr; // for all users
    QCheckBox* CheckBox5 = nullptr; // autostart link
    // Page 6
    QLabel* LabelStandartVerkn = nullptr;
    QLineEdit* Edit2 = nullptr;
    QListWidget* ListBoxStartMenue = nullptr;
    // Page 7
    QPlainTextEdit* Zusammenfassung = nullptr; // with GroupBox1 and ProgressBar1
    // Page 8
    QTextEdit* RichEdit3 = nullptr;
    // Page 9
    QLabel* LabelEnde1 = nullptr;
    QLabel* LabelEnde2 = nullptr;
    QCheckBox* CheckBox2 = nullptr; // start the program
    QCheckBox* CheckBox3 = nullptr; // open the help

    const SetupAblauf& Ablauf() const { return ablauf_; }
    // The folders of the links as found on the options page.
    const LinkOrdner& Links() const { return links_; }
    // What the installation reported (after "Installieren").
    const InstallErgebnis& Ergebnis() const { return ergebnis_; }

    // Overridable for tests: the link folders of the options page, the start of the
    // installed program and the opening of the help page.
    std::function<LinkOrdner(bool alleBenutzer)> LinkOrdnerSuchen = LinkOrdnerFuer;
    std::function<void(const std::filesystem::path& programm)> ProgrammStarten;
    std::function<void(const std::filesystem::path& seite)> HilfeOeffnen;

    // The button handlers.
    void WeiterClick() override;
    void ZurueckClick() override;

protected:
    void TexteSetzen() override;
    bool FrageSchliessen() override;

private:
    void seitenBauen();
    void zustandZeigen();
    void ordnerVorschlagen();
    void startmenueFuellen();
    void zusammenfassen();
    bool installieren();
    void setupEnde(const QString& text);
    void beenden();

    std::filesystem::path exeOrdner_;
    std::filesystem::path home_;
    SetupAblauf ablauf_;
    LinkOrdner links_;
    InstallErgebnis ergebnis_;
    QLabel* ueberschriften_[9] = {};
};

} // namespace veltocam::install
