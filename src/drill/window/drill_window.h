#pragma once

// The drilling window TVELTO: a thin window over the drilling document. It builds its parts
// (the explorer pane and the conversion pages), gives them the document, runs every user
// action through its action wrapper and shows the document's results: caption, pages,
// program text and status.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "shell/window_registry.h"

class QAbstractButton;
class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QPushButton;
class QSplitter;
class QToolBar;
class QWheelEvent;

namespace veltocam::drill {
class TBohrDokument;
enum class TVorlage;
}

namespace veltocam::drill::window {

class TBohrBildFlaeche;
class TBohrExplorer;
class TBohrFragenFenster;
class TBohrSeiten;

class TVELTO : public QWidget, public shell::IArbeitsFenster {
    Q_OBJECT
public:
    explicit TVELTO(QWidget* Eltern = nullptr);
    ~TVELTO() override;

    TBohrDokument& Dokument() { return *d_; }
    // The picture pane (drawing or program picture).
    TBohrBildFlaeche& BildFlaeche() { return *bildFlaeche_; }

    // IArbeitsFenster
    void SetzeFensterBereit() override { layoutBereit_ = true; }
    void FormResize() override;
    void SetzeDaten(QObject* sender) override;
    void SetzeEinstellungenNachOptionen() override;
    void SetzePopupMenueDatei(const QPoint& bildschirmPunkt) override;

    // ---- the user's commands (each also bound to its button) ----
    // "Laden": the file marked in the explorer pane, or the last file again.
    void BitBtn9Click();
    // Loads the file as the load button does, with the questions of a load.
    void LadeDatei(const QString& Datei);
    // "DXF->CNC": generates the program from the loaded drawing.
    void DXFnachNCPClick();
    void VorschauSichernClick();
    void VorschauSichernAlsClick();
    // Find next with the find dialog's text and options.
    void Suche(const QString& Text, bool GrossKlein, bool GanzesWort);
    void SuchenTextDialogClick();
    // A template's load button: the chosen file becomes the template (administrator rights).
    void VorlageLaden(TVorlage Vorlage);
    // "Variante Speichern" / "Variante Speichern unter" (administrator rights).
    void VarianteSichern(bool Unter);
    // "Ersetzen": the program's label block replaced by the current labels.
    void SpeedButton10Click();
    // "Vergleichen": the selected files (or a folder) in the compare window.
    void VergleichenClick();
    // "Drucken": the page's memo text (its selection) to the print set-up.
    void DruckAusgClick();
    // "Bild": the loaded drawing in a picture view.
    void BildansichtOeffnenClick();

    // The arrangement of the conversion pane: the pages above the picture (Horizontal) or left
    // of it ("Horizontal" / "Vertikal" in the tool bar).
    void SetztePanelKonverterPositionen(bool Horizontal);

    // The idle update of the action states: the explorer's history buttons, and cut, copy,
    // paste, delete, select all and deselect all by the explorer control that has the focus.
    void ActionListAUpdate();
    // The clipboard and selection actions on the focused explorer control (none: nothing).
    void AusschneidenExecute();
    void KopierenExecute();
    void EinfuegenExecute();
    void LoeschenExecute();
    void AlleAnW1Execute();
    void AlleAbW1Execute();

    // The view settings in the user settings file (section "Einstellungen-KonvF"): the parts
    // the settings menu names, written on request and on close for every autosave switch that is
    // on, and read once when the window is set up. A missing section or the reset flag
    // AufStandardZurueksetzen starts the window with the standard view, which is stored at once.
    enum class TAnsichtTeil { HauptFenster, Alles, Fenster, Aufteilung, Pfad, Konverter };
    void SichereAnsichtEinstellungen(TAnsichtTeil Teil);
    void SichereAnsichtBeimSchliessen();
    void LeseAnsichtEinstellungen();
    // The settings menu PopupMenuE of the "Einstellung" button: its items show their autosave
    // switches. A click on an item (MausX: the cursor's distance from the menu's left edge) in the
    // check-mark column (5 < x < 21) flips the switch, and the menu opens again (true); on the
    // text, "Ansicht alles sichern" asks first and every other item saves its part at once.
    // "Explorer beim laden ausblenden" is a switch only.
    enum class TAnsichtPunkt { HauptFenster, Alles, Fenster, Aufteilung, Pfad, Konverter, ExplorerAusblenden };
    bool AnsichtSichernClick(TAnsichtPunkt Punkt, int MausX);
    // "Ansicht/Einstellungen zurücksetzen": after the question, the next drilling window starts
    // with the standard view; this one keeps its view.
    void Ansichtzurcksetzen1Click();

    // The help of the window (F1, the help button) and the direct help of its controls: a right
    // click on a button or check box records the control's help context (also as the main
    // window's direct-help context) and offers "Direkthilfe" in the menu below.
    static constexpr int HilfeKontextFenster = 5310;
    int HilfeKontextVon(const QWidget* Steuerelement) const;
    void DirektHilfePopup(QWidget* Steuerelement, const QPoint& BildschirmPunkt);
    int DirekthilfeKontext() const { return direkthilfeKontext_; }
    QMenu* DirekthilfeMenue() const { return direkthilfeMenue_; }

    // Administrator rights for saving templates; the main window's password check unless a
    // test replaces it.
    std::function<bool()> AdminRechteOK;
    // The file dialog of "Sichern als": filter and start file in, chosen file out (empty: cancelled).
    std::function<QString(const QString& Filter, const QString& Start)> SpeichernDialog;
    // The file dialog of the template load buttons, alike.
    std::function<QString(const QString& Filter, const QString& Start)> OeffnenDialog;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* Objekt, QEvent* e) override;

private:
    void bindeAktion(QAbstractButton* Knopf, void (TVELTO::*Aktion)());
    void zeigeDokument(bool NachLaden = false);
    void zeigeZustand();
    void zeigeZeile();
    void baueSuchDialog();
    void zeigeBildDerSeite();
    void wendeMemoAnteilAn();
    // The labels' preview rebuilt and handed to the pictures.
    void zeigeBeschriftungen();
    // The save buttons' state and hints and the picture button for the page shown.
    void zeigeSeitenKnoepfe();
    // The wheel over a control of the window; true when it was handled here.
    bool radUeber(QWidget* Ziel, QWheelEvent* e);
    void zeichnungVeraendert();
    void sprachTexte();
    bool schliessenErlaubt();
    QString tx(int Nummer, const QString& Deutsch) const;

    std::unique_ptr<TBohrFragenFenster> fragen_;
    std::unique_ptr<TBohrDokument> d_;
    TBohrExplorer* explorer_ = nullptr;
    TBohrSeiten* seiten_ = nullptr;
    TBohrBildFlaeche* bildFlaeche_ = nullptr;
    QSplitter* splitterMemo_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QSplitter* splitterR_ = nullptr;
    QAbstractButton* baumKnopf_ = nullptr;
    QGroupBox* groupBoxVor_ = nullptr;
    QLabel* labelKInfo_ = nullptr;
    QLabel* labelZeileVon_ = nullptr;
    QWidget* panelKonverter_ = nullptr;
    QPushButton* laden_ = nullptr;
    QPushButton* bild_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QPushButton* suchen_ = nullptr;
    QPushButton* sichern_ = nullptr;
    QPushButton* sichernAls_ = nullptr;
    QDialog* suchDialog_ = nullptr;
    QLineEdit* suchEingabe_ = nullptr;
    bool layoutBereit_ = false;
    bool splitterMemoGesetzt_ = false;
    // The pages' share of the conversion pane, percent: [0] above the picture (height), [1] left
    // of it (width).
    long double memoAnteil_[2] = {50, 50};
    bool horizontal_ = false;
    QAbstractButton* horzKnopf_ = nullptr;
    QAbstractButton* vertKnopf_ = nullptr;
    QAction* einfuegen_ = nullptr;
    QAction* loeschen_ = nullptr;
    QAction* kopieren_ = nullptr;
    QAction* ausschneiden_ = nullptr;
    QAction* alleAn_ = nullptr;
    QAction* alleAb_ = nullptr;
    QMenu* popupMenuE_ = nullptr;
    QMenu* direkthilfeMenue_ = nullptr;
    int direkthilfeKontext_ = 0;
    // The normal bounds of the window's MDI frame (shell::TNormalLage), once it has one.
    QObject* normalLage_ = nullptr;
    QWidget* rahmen();
    void bauePopupMenuE(QToolButton* Knopf);
    bool laedt_ = false;
    // The search buffer: the current memo's text (lower-cased when suchKlein_).
    std::string suchText_;
    bool suchKlein_ = false;
    // The last find, repeated by F3.
    QString letzteSuche_;
    bool letzteGrossKlein_ = false;
    bool letztesGanzesWort_ = false;
};

} // namespace veltocam::drill::window
