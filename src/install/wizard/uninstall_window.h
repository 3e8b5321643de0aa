#pragma once

// TUninstall2: the uninstall wizard of tamouninstall. Its first run hands over to a copy of
// itself in a private folder (StartAndDeleteEXE); the copy, started with "/U", shows
// the pages welcome and language, summary and finish over a DeinstallDokument, which removes
// the installation through install::Deinstallieren.

#include "install/items/removal.h"
#include "install/items/uninstall_document.h"
#include "install/wizard/wizard_common.h"

#include <filesystem>

class QLabel;
class QPlainTextEdit;

namespace veltocam::install {

// The first run: copies the uninstaller `programm` and the UNINSTALL.DAT beside it into a
// private folder of the user's own and starts the script that runs the copy with "/U". False
// when that could not be done (the data file is missing, the folder cannot be had, ...).
bool StartAndDeleteEXE(const std::filesystem::path& programm);

class TUninstall2 : public TAssistentFenster {
public:
    // `eigenerOrdner` holds the UNINSTALL.DAT to work from; `orte` are the places of the user.
    TUninstall2(const std::filesystem::path& eigenerOrdner, const DeinstallOrte& orte);

    const DeinstallDokument& Dokument() const { return dok_; }

protected:
    void WeiterClick() override;
    void ZurueckClick() override;
    bool SchliessenErlaubt() const override { return dok_.SchliessenErlaubt(); }
    void TexteSetzen() override;
    bool FrageSchliessen() override;

private:
    void zeigen();
    void zusammenfassen();
    void entfernen();
    // The items the removal left or could not remove, one per line, and the linked user
    // folders whose targets stay.
    QString bericht() const;
    // A refused or failed item as a line of the interface's language: "<path>: <reason>".
    QString meldungsZeile(const DeinstallMeldung& m) const;
    // The user folders that were links: where their files stay.
    QString verlinkteOrdner() const;

    DeinstallDokument dok_;
    QPlainTextEdit* zusammenfassung_ = nullptr; // with GroupBox1 and ProgressBar1
    QLabel* labelEnde1_ = nullptr;
    QLabel* labelEnde2_ = nullptr;
    QLabel* ueberschriften_[3] = {};
};

} // namespace veltocam::install
