#pragma once

// TUninstall2: the uninstall wizard of tamouninstall. Its first run hands over to a copy of
// itself in a private folder (DeinstallationUebergeben); the copy, started with "/U", shows
// the pages welcome and language, summary and finish and removes the installation through
// install::Deinstallieren.

#include "install/items/removal.h"
#include "install/items/uninstall_data.h"
#include "install/wizard/wizard_common.h"

#include <filesystem>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;

namespace veltocam::install {

// The first run: copies the uninstaller `programm` and the UNINSTALL.DAT beside it into a
// private folder of the user's own and starts the script that runs the copy with "/U". False
// when that could not be done (the data file is missing, the folder cannot be had, ...).
bool DeinstallationUebergeben(const std::filesystem::path& programm);

class TUninstall2 : public TAssistentFenster {
public:
    // `eigenerOrdner` holds the UNINSTALL.DAT to work from; `orte` are the places of the user.
    TUninstall2(const std::filesystem::path& eigenerOrdner, const DeinstallOrte& orte);

    enum class Seite { Willkommen, Zusammenfassung, Ende };

    // Page 1
    QLabel* LabelWillkommen = nullptr;
    QLabel* LabelIntro = nullptr;
    QLabel* LabelSprache = nullptr;
    QListWidget* ListBoxSprache = nullptr;
    // Page 2
    QPlainTextEdit* Zusammenfassung = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // Page 3
    QLabel* LabelEnde1 = nullptr;
    QLabel* LabelEnde2 = nullptr;

    Seite AktuelleSeite() const { return seite_; }
    // What the removal reported.
    const DeinstallErgebnis& Ergebnis() const { return ergebnis_; }

    void WeiterClick();
    void ZurueckClick();

protected:
    bool event(QEvent* e) override;
    bool FrageSchliessen() override;

private:
    QString tx(int n, const char* deutsch) const;
    void texteSetzen();
    void zeige(Seite seite);
    bool zusammenfassen();
    bool entfernen();
    void schritt(int n);

    std::filesystem::path eigenerOrdner_;
    DeinstallOrte orte_;
    std::optional<DeinstallDaten> daten_;
    DeinstallErgebnis ergebnis_;
    Seite seite_ = Seite::Willkommen;
    QLabel* ueberschriften_[3] = {};
};

} // namespace veltocam::install
