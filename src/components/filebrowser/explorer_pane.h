#pragma once

// The explorer pane of the contour and the drilling window (`GroupBoxBO`): the folder tree above
// the file list, the list's head row with the back and forward buttons (with their history
// drop-downs), the filter button and the address box, and the floating panel of listing options
// and type filters. The pane keeps the list's status text, opens folders and navigation rows of
// the list through the tree and asks its host to load a file; the host gives the numbers of its
// own texts and puts the status text where it belongs.

#include <QGroupBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QToolButton;

namespace veltocam::platform {
class IniDatei;
}

namespace veltocam::components {
class TPathExplorerVT;
class TCComboboxDraw;
}

namespace veltocam::components::filebrowser {

class OrdnerExplorerVT;

// The numbers of the host window's own texts the pane shows (German wording in the pane).
struct TExplorerTexte {
    int Objekte = 0;                // " Objekt(e)"
    int ZeileOrdnerZurueck = 0;     // " Objekt(e) | Zeile: Ordner zurück"
    int ZeileHauptebeneZurueck = 0; // " Objekt(e) | Zeile: Hauptebene zurück"
    int Von = 0;                    // " von "
    int Markiert = 0;               // " markiert)"
    int Objekt = 0;                 // "Objekt "
    int DateienOrdner = 0;          // "Dateien/Ordner(1): "
    int ZurueckZu = 0;              // "Zurück zu " (hint of the back button with a target)
    int VorZu = 0;                  // "Vorwärts zu "
    int ZurueckOhne = 0;            // the hints without a target; 0: the texts above
    int VorOhne = 0;
};

// The status text of a file list (text numbers and German wording as in TExplorerTexte).
QString DateiListenStatusText(const OrdnerExplorerVT& Liste, const std::function<QString(int, const char*)>& Text,
                              const TExplorerTexte& Nummern);

class TExplorerBereich : public QGroupBox {
    Q_OBJECT
public:
    // Fenster: the host window (its texts; the options panel floats over it).
    TExplorerBereich(QWidget* Fenster, const TExplorerTexte& Texte);
    ~TExplorerBereich() override;

    // The filter mask of the list from the panel's nine choices and the given extensions.
    std::function<QString(const std::array<bool, 9>&, const QString&)> FilterMaske;

    // Set-up: the settings file of the list, then the start folder. With a file or folder of the
    // command line the stored folder first, then the file's folder (the file marked) or the
    // folder; otherwise the stored folder, or Standard when none is stored.
    void Initialisieren(platform::IniDatei* Ini);
    void GeheZuStart(const QString& Gespeichert, const QString& Standard, const QString& StartDatei,
                     const QString& StartOrdner);

    // The tree, the list and the splitter between them, for the host's clipboard actions,
    // options and stored proportions.
    TPathExplorerVT* Baum() const { return baum_; }
    OrdnerExplorerVT* Liste() const { return liste_; }
    QSplitter* Splitter() const { return splitterLO_; }

    // The tree's current folder as of the last folder change.
    const QString& AktOrdnerPfad() const { return aktOrdnerPfad_; }
    void GeheZuOrdner(const QString& Ordner);
    // Whether the list was the explorer clicked or entered last (`LetzterExplorer`).
    bool ListeGeklickt() const { return listeGeklickt_; }
    // The focused file of the list; empty when the list was never clicked or no file has the focus.
    QString MarkierteDatei() const;
    QStringList AusgewaehltePfade() const;

    // `OrdnerExplorerVT1Click`: the status text, and with a sender the host's preview.
    void OrdnerExplorerVT1Click(bool MitSender);
    // The status text as it stands.
    const QString& StatusText() const { return statusText_; }
    // The context menu of the focused explorer control at a screen point (the "Datei" menu).
    void SetzePopupMenueDatei(const QPoint& BildschirmPunkt);
    // The focus back to the list when it was clicked last and is shown.
    void SetzeLastFocus();
    // The idle update of the history buttons: enabled while there is somewhere to go, their hints
    // naming the folder they go to.
    void VerlaufKnoepfeSetzen();
    // The load entry of the list's menu (Space): made visible with its caption and hint.
    void SetzeLadeEintrag(const QString& Titel, const QString& Hinweis);
    // An extra button of the head row after the filter button (the contour window's preview).
    QToolButton* NeuerKopfKnopf(const char* Name, const QString& Text, const QString& Hinweis);

    // Options panel (`FilterVT1Click` opens or closes it).
    void FilterVT1Click();
    bool OptionenOffen() const;
    // Places the open panel again (after a splitter move or a resize).
    void PlatziereOptionen();
    void SchliesseOptionen();

    // The share of the tree in the pane's height, percent.
    long double BaumAnteil() const;
    void SetzeBaumAnteil(long double Anteil);

    // After a language switch: the list's columns and navigation rows, the hints and the status.
    virtual void SprachTexte();

signals:
    // The status text changed (the host puts it into the main window's status bar).
    void StatusGeaendert(const QString& Text);
    // The list was clicked (or a key moved its focus): the host may preview the marked row.
    void ListeKlick(bool MitSender);
    // The tree marked a file in the list (the address box took the path of a file).
    void DateiMarkiert();
    // Load the focused file: Space, the load entry, Enter or a double click on a file.
    void LadenGewuenscht(const QString& Datei);
    void OrdnerGewechselt(const QString& Ordner);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;
    // The host window (its texts).
    QWidget* Fenster() const { return fenster_; }

private:
    QString text(int nummer, const char* deutsch) const;
    void baueKopf();
    void baueOptionen();
    void fuelleVerlaufMenue(QMenu* menue, bool zurueck);
    void doppelKlick();
    void filterKnopfSetzen();
    void artenSetzen();
    void setzeFilterVT();
    bool dateiLaden();

    QWidget* fenster_;
    TExplorerTexte nummern_;
    TPathExplorerVT* baum_ = nullptr;
    OrdnerExplorerVT* liste_ = nullptr;
    QSplitter* splitterLO_ = nullptr;
    QWidget* kopf_ = nullptr;
    QWidget* listenPanel_ = nullptr;
    TCComboboxDraw* adresse_ = nullptr;
    QToolButton* zurueck_ = nullptr;
    QToolButton* vor_ = nullptr;
    QToolButton* filterKnopf_ = nullptr;
    QWidget* kopfLeiste_ = nullptr;

    // PanelOptionenVT
    // A child of the host window, which may be gone before this pane while both are destroyed.
    QPointer<QWidget> optionen_;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* filterPanel_ = nullptr;
    QCheckBox* ordnerOben_ = nullptr;
    QRadioButton* beide_ = nullptr;
    QRadioButton* nurDateien_ = nullptr;
    QRadioButton* nurOrdner_ = nullptr;
    QCheckBox* typFilter_ = nullptr;
    std::array<QAbstractButton*, 9> wahl_{};
    QLineEdit* endungen_ = nullptr;
    QAbstractButton* filterSichern_ = nullptr;

    QString aktOrdnerPfad_;
    QString statusText_;
    bool listeGeklickt_ = false;
    bool geoeffnet_ = false; // the panel was opened once (FilterPanelGeoeffnet)
    bool fuellt_ = false;    // the panel takes the list's state
};

} // namespace veltocam::components::filebrowser
