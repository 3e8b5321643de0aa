#pragma once

// The explorer pane of the drilling window: the folder tree and the file list with their
// history buttons, the address box and the listing and filter options. It knows nothing of
// the window: it reports the file the user wants loaded and applies the program options.

#include <QGroupBox>
#include <QString>

class QComboBox;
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
    // The paths selected in the list (for the compare window).
    QStringList AusgewaehltePfade() const;

signals:
    // Load the focused file (space, the menu entry "In Konverter Laden", a double click on a file).
    void LadenGewuenscht();
    void StatusGeaendert(const QString& Text);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void zeigeStatus();

    components::TPathExplorerVT* baum_ = nullptr;
    components::filebrowser::OrdnerExplorerVT* liste_ = nullptr;
    QComboBox* adresse_ = nullptr;
    QToolButton* filterKnopf_ = nullptr;
    bool listeGeklickt_ = false;
};

} // namespace veltocam::drill::window
