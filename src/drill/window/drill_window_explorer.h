#pragma once

// The explorer pane of the drilling window: the folder tree and the file list with their
// history buttons, the address box and the listing and filter options. It knows nothing of
// the window: it reports the file the user wants loaded and applies the program options.

#include <QGroupBox>
#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QComboBox;
class QSplitter;
class QLineEdit;
class QLabel;
class QToolButton;

namespace veltocam::components {
class TPathExplorerVT;
namespace filebrowser {
class OrdnerExplorerVT;
}
}

namespace veltocam::shell {
struct ProgrammEinstellungen;
}

namespace veltocam::drill::window {

// The file list's filter mask from its switches: [0] every known extension, else with [1] the
// marked kinds ([2] text, NC and DXF files, [3] pictures, [4] PDF, [5] office files, [6] media,
// [7] archives, [8] the given extensions, a comma-separated list); empty without [0] and [1].
QString FilterMaskeVT(const std::array<bool, 9>& Wahl, const QString& Endungen);

class TBohrExplorer : public QGroupBox {
    Q_OBJECT
public:
    explicit TBohrExplorer(QWidget* Eltern);
    ~TBohrExplorer() override;

    // Set-up after creation: settings file, start folder (a stored one, or the command line's
    // file or folder, or BEISPIELE).
    void Initialisieren();
    // The program options that concern the tree and the list.
    void SetzeOptionen(const shell::ProgrammEinstellungen& Optionen);
    // The focused file of the list; empty when the list was never clicked or a folder has the focus.
    QString MarkierteDatei() const;
    bool ListeGeklickt() const { return listeGeklickt_; }
    QString AktOrdner() const;
    void GeheZuOrdner(const QString& Ordner);
    void SetzeLastFocus();
    void SetzePopupMenueDatei(const QPoint& BildschirmPunkt);
    bool ListeHatFokus() const;
    bool BaumHatFokus() const;
    // The file list and the folder tree, for the window's clipboard and selection actions.
    components::filebrowser::OrdnerExplorerVT* Liste() const { return liste_; }
    components::TPathExplorerVT* Baum() const { return baum_; }
    // The paths selected in the list (for the compare window).
    QStringList AusgewaehltePfade() const;

    // Shows or hides the floating panel of listing options and type filters.
    void FilterVT1Click();
    // The tree's share of the pane's height, percent (PanelPVT1HorHeightSave).
    long double BaumAnteil() const;
    void SetzeBaumAnteil(long double Anteil);
    // The idle update: the history buttons are enabled while there is somewhere to go and
    // name the folder they go to ("Zurueck zu ", "Vorwaerts zu "); Text gives the window's texts.
    void VerlaufKnoepfeSetzen(const std::function<QString(int, const QString&)>& Text);

signals:
    // Load the focused file (space, the menu entry "In Konverter Laden", a double click on a file).
    void LadenGewuenscht();
    void StatusGeaendert(const QString& Text);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void zeigeStatus();
    void baueOptionen();
    void setzeFilterVT();

    components::TPathExplorerVT* baum_ = nullptr;
    components::filebrowser::OrdnerExplorerVT* liste_ = nullptr;
    QComboBox* adresse_ = nullptr;
    QToolButton* filterKnopf_ = nullptr;
    QToolButton* zurueck_ = nullptr;
    QSplitter* splitterLO_ = nullptr;
    QToolButton* vor_ = nullptr;
    QWidget* optionen_ = nullptr; // PanelOptionenVT
    QAbstractButton* ordnerOben_ = nullptr;
    QAbstractButton* modus_[3] = {}; // folders and files, only files, only folders
    QAbstractButton* typFilter_ = nullptr;
    QAbstractButton* alleBekannten_ = nullptr;
    QAbstractButton* alleMarkierten_ = nullptr;
    QAbstractButton* arten_[7] = {}; // switches [2] to [8]
    QLineEdit* endungen_ = nullptr;
    bool fuellt_ = false;         // set while the panel takes the list's state
    bool listeGeklickt_ = false;
};

} // namespace veltocam::drill::window
