#pragma once

// The explorer pane of the drilling window: the component library's pane with the drilling
// window's texts, its filter mask, its load entry and its start folder.

#include "components/filebrowser/explorer_pane.h"

#include <QString>

#include <array>
#include <functional>

namespace veltocam::shell {
struct ProgrammEinstellungen;
}

namespace veltocam::drill::window {

// The file list's filter mask from its switches: [0] every known extension, else with [1] the
// marked kinds ([2] text, NC and DXF files, [3] pictures, [4] PDF, [5] office files, [6] media,
// [7] archives, [8] the given extensions, a comma-separated list); empty without [0] and [1].
QString FilterMaskeVT(const std::array<bool, 9>& Wahl, const QString& Endungen);

class TBohrExplorer : public components::filebrowser::TExplorerBereich {
    Q_OBJECT
public:
    // Fenster: the drilling window (its texts; the options panel floats over it).
    explicit TBohrExplorer(QWidget* Fenster);

    // Set-up after creation: settings file, start folder (a stored one, or the command line's
    // file or folder, or BEISPIELE).
    void Initialisieren();
    // The program options that concern the tree and the list.
    void SetzeOptionen(const shell::ProgrammEinstellungen& Optionen);
    QString AktOrdner() const;
    bool ListeHatFokus() const;
    bool BaumHatFokus() const;
    // The load entry of the list's menu in the active language, with the pane's own texts.
    void SprachTexte() override;
    // The idle update of the history buttons (the texts are the window's own).
    void VerlaufKnoepfeSetzen(const std::function<QString(int, const QString&)>&)
    {
        TExplorerBereich::VerlaufKnoepfeSetzen();
    }
};

} // namespace veltocam::drill::window
