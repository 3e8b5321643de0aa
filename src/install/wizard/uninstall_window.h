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

class QLabel;
class QPlainTextEdit;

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

    // Page 2 (page 1 is the frame's language page)
    QPlainTextEdit* Zusammenfassung = nullptr; // with GroupBox1 and ProgressBar1
    // Page 3
    QLabel* LabelEnde1 = nullptr;
    QLabel* LabelEnde2 = nullptr;

    Seite AktuelleSeite() const { return seite_; }
    // What the removal reported.
    const DeinstallErgebnis& Ergebnis() const { return ergebnis_; }

    void WeiterClick() override;
    void ZurueckClick() override;

protected:
    void TexteSetzen() override;
    bool FrageSchliessen() override;

private:
    void zeige(Seite seite);
    bool zusammenfassen();
    bool entfernen();

    std::filesystem::path eigenerOrdner_;
    DeinstallOrte orte_;
    std::optional<DeinstallDaten> daten_;
    DeinstallErgebnis ergebnis_;
    Seite seite_ = Seite::Willkommen;
    QLabel* ueberschriften_[3] = {};
};

} // namespace veltocam::install
