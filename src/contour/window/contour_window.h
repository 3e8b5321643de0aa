#pragma once

// The contour window (TVELTOKontur): the MDI child in which drawings, projects and NC programs
// are loaded, contours picked into levels and NC programs generated. This unit holds the
// window's frame: the file browser pane, the button row, the pages with their controls bound
// to the settings model, the picture area, the splitters and their stored shares, the
// language switch and the close question. Loading, the drawing view and the commands of the
// pages are added by their own units.

#include "contour/editing/edit_history.h"
#include "job/tool_table.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_window_field_rings.h"
#include "contour/window/contour_loading.h"
#include "contour/window/contour_window_parts.h"
#include "toolpath/engine_interfaces.h"
#include "shell/window_registry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QElapsedTimer;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QFrame;
class QAbstractButton;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;
class QPushButton;
class QRadioButton;

namespace veltocam::components {
class TMDLabel;
class TZEdit;
class TPathExplorerVT;
namespace filebrowser {
class OrdnerExplorerVT;
class TExplorerBereich;
}
}

namespace veltocam::job {
class TKonturAuftrag;
} // namespace veltocam::job

namespace veltocam::contour {

using job::TKonturAuftrag;

class TKonturNesting;
class TKonturObjektWerkzeuge;
class TKonturRueckfrage;
class TKonturFensterDienste;
class TWerkzeugGitterModell;
class TKonturZeichenAnsicht;
class TKonturTexte;
class TVorlagenSchluessel;
class TKonturDruck;
class TKonturLadeFenster;
class TKonturSpeichern;
class TKonturSel;
class TKonturAnsicht;
class TKonturObjekte;
class TKonturDokument;
class TVorschauDXF;

// The shares and widths of the window's splitters, as the view settings store them.
struct TPanelGroessen {
    double PanelPVT1HorHeightSave = 0;    // folder tree share of the browser pane, percent
    double PanelErgVorWidthSave = 0;      // browser pane share of the window width, percent
    double PageControlHauptHeightSave = 0; // pages share in the horizontal layout, percent
    double PageControlHauptWidthSave = 0;  // pages share in the vertical layout, percent
    int PageControlHauptWidthSavePixel = 0; // pages width in the vertical layout, pixels
    bool BreitePixelGesetzt = false;
};

// The key filter of the NC line-break field (hexadecimal notation in capitals): editing keys,
// "$", digits, A to F and the NC control-character marker pass; everything else beeps.
bool ZeilenumbruchZeichenErlaubt(QChar zeichen);

// The depth warning of the selection page: 572 "Endtiefe < Plattenendtiefe!" when the plate end
// depth is greater than the end depth, else 573 "Starttiefe < Endtiefe!" when the end depth is
// above the start depth, else 0 (no warning).
int TiefenWarnung(double startTiefe, double endTiefe, double plattenEndtiefe);

// The items of the keyword box of the Masterlayout page (39, blank rows between groups):
// keyword, bar, description in the active language of the window.
QStringList SchluesselwortEintraege(const QObject* fenster);
// The info label's mark-up text in the window's language.
QString KInfoText(const QObject* fenster);

// The entries of a settings list box named by its settings key (the stored value is the entry's
// index); empty for a key without a known list.
QStringList ListenEintraege(const QString& schluessel);

// Writes the program's view-saving switches and the automatic preview switch to the user
// settings ([Einstellungen-HauptF] and [Einstellungen-KonvF]).
void SichereAnsichtSchalter(bool autoVorschau);

// The extension list of the file list's type filter: choice 1 all known extensions, choice 2
// the checked types (3 text and NC, 4 pictures, 5 PDF, 6 office, 7 media, 8 archives, 9 the
// user's comma-separated extensions as "*.EXT;"); nothing when neither choice is on.
QString FilterStringVT(const std::array<bool, 9>& wahl, const QString& eigeneEndungen);

// The defaults of a new window and of "Fensteraufteilung zurücksetzen".
TPanelGroessen DefaultPanelGroessen();

class TVELTOKontur : public QWidget, public shell::IArbeitsFenster, public IKonturRahmen {
    Q_OBJECT
public:
    explicit TVELTOKontur(QWidget* eltern = nullptr);
    ~TVELTOKontur() override;

    // The services the document asks (the questions, placed beside ToolBarSS1, and the window
    // refreshes of the engine), then the headless document (contour/document): it owns the
    // drawing and the CNC picture, the job, the tool table, the settings with the templates,
    // the undo lists and the load state; the parts' commands run through it. Built first; the
    // members below that name its parts are bound to them.
    std::unique_ptr<TKonturRueckfrage> Rueckfrage;
    std::unique_ptr<TKonturFensterDienste> FensterDienste;
    std::shared_ptr<TKonturDokument> Dokument;

    // IArbeitsFenster
    void SetzeFensterBereit() override;
    void FormResize() override;
    void SetzeDaten(QObject* sender) override;
    void SetzeEinstellungenNachOptionen() override;
    void SetzePopupMenueDatei(const QPoint& bildschirmPunkt) override;

    // IKonturRahmen (final: the parts call them on the window directly, also while its children
    // are taken down after its own destructor)
    std::optional<THauptBlatt> GezeigtesHauptBlatt() const final;
    std::optional<TKonvSeite> GezeigteKonvSeite() const final;
    void HauptBlattZeigen(THauptBlatt blatt) final;
    void KonvSeiteZeigen(TKonvSeite seite) final;
    void HauptBlattTabZeigen(THauptBlatt blatt, bool zeigen) final;
    void KonvSeiteTabZeigen(TKonvSeite seite, bool zeigen) final;
    void HauptBlattTitelSetzen(THauptBlatt blatt, const QString& titel) final;
    void HauptBlattSymbolSetzen(THauptBlatt blatt, const QIcon& symbol) final;
    bool BlaetterGezeigt() const final;
    void BlaetterZeigen(bool zeigen) final;
    bool BlaetterBedienbar() const final;
    void KonvSeiteVerlassenPruefen(std::function<bool(TKonvSeite verlassen)> darfVerlassen) final;
    QWidget* HauptBlattZumEinbauen(THauptBlatt blatt) const final;
    QWidget* KonvSeiteZumEinbauen(TKonvSeite seite) const final;
    std::optional<THauptBlatt> HauptBlattMit(const QWidget* w) const final;
    std::optional<TKonvSeite> KonvSeiteMit(const QWidget* w) const final;
    void InKnopfReihe(QWidget* control) final;
    void BedienungSperren(bool gesperrt) final;
    void KnopfBefehl(TVorKnopf knopf, QObject* empfaenger, std::function<void()> befehl) final;
    void KnopfFreigeben(TVorKnopf knopf, bool frei) final;
    void KnopfZeigen(TVorKnopf knopf, bool zeigen) final;
    void KnopfText(TVorKnopf knopf, const QString& text) final;
    void KnopfHinweis(TVorKnopf knopf, const QString& hinweis) final;
    void KnopfHilfeKontext(TVorKnopf knopf, int kontext) final;
    void KnopfMenue(TVorKnopf knopf, QMenu* menue) final;
    bool SeitenBereichSichtbar() const final;
    void SeitenBereichZeigen(bool an) final;
    void BildBereichZeigen(bool an) final;
    bool BrowserHatFokus() const final;
    QString BrowserOrdner() const final;
    void DateilisteSichern(int teil) final;
    QString DateilisteAbschnitt() const final;
    bool BrowserGezeigt() const final;
    void BrowserZeigen(bool zeigen) final;
    QString DateiTitel() const final;
    void DateiTitelSetzen(const QString& pfad) final;
    QPoint KonverterEcke() const final;
    void InBefehlsleiste(QWidget* control, int stelle = -1) final;
    bool GehoertZurBefehlsleiste(const QWidget* w) const final;
    void HilfeKontexteSetzen(int browser, int befehlsleiste) final;
    void BrowserUndBefehlsleisteFreigeben(bool frei) final;
    void FokusWegnehmen() final;
    bool TastenFuerBild() const final;
    bool IstFokusFalle(const QObject* w) const final;
    // The parts that other parts call (each registers itself when it is built).
    TKonturTeile& Teile() { return teile_; }
    // The rings of fields that the arrow keys and Enter walk; fields join them where they are made.
    TFeldRinge& FeldRinge() { return feldRinge_; }
    const TFeldRinge& FeldRinge() const { return feldRinge_; }
    const TKonturTeile& Teile() const { return teile_; }

    // The settings the pages show. After changing the model directly, call
    // ControlsAusModell so the controls show it.
    TKonturEinstellungsModell& Einstellungen() { return einstellungen_; }
    const TKonturEinstellungsModell& Einstellungen() const { return einstellungen_; }
    void ControlsAusModell();
    // The bound control of a settings key, nullptr when the key has none.
    QWidget* ControlVon(const QString& schluessel) const { return gebunden_.value(schluessel); }

    // Layout. Vertical: pages left of the picture; horizontal: pages above the picture.
    bool VertikalesLayout() const { return vertikal_; }
    void SetzeLayout(bool vertikal);
    void SetzeDefaultPanelSaveWerte();
    const TPanelGroessen& PanelGroessen() const { return groessen_; }
    void SetzePanelGroessen(const TPanelGroessen& g);
    // Stores and reads the sizes in [Einstellungen-KonvFKontur] of UserIni.
    void SichereFensterAufteilung() const;
    void LeseFensterAufteilung();

    // State shared by the window's parts.
    bool FensterBereit = false;
    bool AutoVorschau = true;
    int GeladeneArt = 0;
    QString OrdnerPfad;

    // The preview of the marked file: run at once (click) or 150 ms later (keyboard); the
    // preview window is called through this hook.
    std::function<void(const QString& datei)> VorschauZeigen;
    // Sets up the preview window that the standard hook shows (its CNC filter and wheel).
    std::function<void(TVorschauDXF&)> VorschauEinrichten;
    void DateiListeMarkiert(bool perTastatur);


    // The window's commands and their idle update: enabled states by the focused control,
    // the depth warning, pending keyboard zoom steps; clears the dialog reference.
    void ActionListAUpdate();
    // Keyboard zoom: each key adds a step (+ in, - out); the idle update hands all pending
    // steps to ZoomSchritte together once 20 ms passed after the last key. Without a zoom
    // (no drawing view yet) the steps stay pending.
    int ZoomTastenSchritte = 0;
    void ZoomTaste(int schritt);
    std::function<void(int schritte)> ZoomSchritte;

    // The explorer pane (folder tree, file list, their head row and options panel).
    components::filebrowser::TExplorerBereich* Browser = nullptr;
    // The focus back to the file list when it had it last.
    void SetzeLastFocus();
    // The floating options panel of the file list (list mode, folders first, file-type filter):
    // the filter button opens and closes it, every change applies at once.
    void FilterVT1Click();
    void SchliesseOptionenPanel();
    // Idle update of the back and forward buttons: enabled by the history, hint naming the folder.
    void VerlaufKnoepfeSetzen();
    // The picture area: the drawing and the CNC picture with their view (created with the window).
    TKonturZeichenAnsicht& ZeichenAnsicht() { return *zeichenAnsicht_; }
    // Find and replace, the NC memo's commands, the status line, short cuts, wheel and walking.
    TKonturTexte* Texte = nullptr;
    // Print set-up, picture view and the layer choice button.
    TKonturDruck* Druck = nullptr;
    // The keyword box of the Masterlayout page with its buttons (it works on ComboBoxTV).
    TVorlagenSchluessel* VorlagenSchluessel = nullptr;
    friend class TVorlagenSchluessel;

    // The close question; false when the user keeps the window.
    bool DarfSchliessen();
    // At closing: the view-saving switches, then the layout and the browser folder when their
    // switch (or "save all") is on.
    void SichereAnsichtBeimSchliessen();
    // The stored view settings: read when the window is first shown, groups saved on demand.
    std::unique_ptr<TKonturAnsicht> Ansicht;

    // The tool table's grid on the "&Werkz." page and its model.
    TWerkzeugGitterModell* WerkzeugGitter = nullptr;
    // Sets the grid's column headers in the active language.
    void WerkzeugKoepfeSetzen();
    int Signaltoene = 0;
    // Host of the tool-path engine: WerkzeugbahnUmgebung fills the engine settings from the
    // settings model before handing the document's environment over.
    toolpath::TKonturEinstellungen KonturEinstellungen() const;
    toolpath::TWerkzeugbahnUmgebung& WerkzeugbahnUmgebung();

    // Nesting: the "Nesting" button and its kept dialog (contour_window_nesting.h).
    std::unique_ptr<TKonturNesting> Nesting;
    // The zero-point offsets last applied to the drawing (0 after the reset before a load).
    double NullpunktOffsetX = 0;
    double NullpunktOffsetY = 0;
    // The object tools of the selection tool bar and the drawing view (contour_window_object_tools.h).
    std::unique_ptr<TKonturObjektWerkzeuge> ObjektWerkzeuge;
    // The "&Objekte" page: object table, clipboard, history buttons, loading further files
    // (contour_window_objects.h).
    std::unique_ptr<TKonturObjekte> Objekte;

    // Loading (contour_window_loading.cpp): "Laden" loads the file marked in the browser list
    // (or reloads the loaded one), "NEU" makes a new contour in the browser's folder, a double
    // click or Enter on a file of the list loads it. DateiLaden is true when a file was loaded.
    std::unique_ptr<TKonturLadeFenster> LadeFenster;
    std::unique_ptr<TKonturLader> Lader;
    bool DateiLaden(const QString& datei, bool neu);
    void BitBtn9Click();

    // Saving (contour_window_save.h) and the project with its variants and zero point
    // (contour_window_sel.h).
    std::unique_ptr<TKonturSpeichern> Speichern;
    std::unique_ptr<TKonturSel> Sel;

signals:
    // The user showed or hid the area of the pages.
    void SeitenBereichUmgeschaltet(bool sichtbar);
    // Another main page shown; another "Konvertierung" page made current (after the check of
    // leaving the old one let it go).
    void HauptBlattGewechselt(THauptBlatt gezeigt);
    void KonvSeiteGewechselt(TKonvSeite verlassen, TKonvSeite gezeigt);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void baueLaden();
    void baueAktionen();
    void baueNesting();
    void baueWerkzeugbahnDienste();
    QWidget* baueWerkzeugGitter();
public:
    // Fills the keyword box of the Masterlayout page in the active language (index 0).
    void FuelleComboBoxTV();

private:
    void aktionenNachFokus();
    void selektionsRegeln();
    void baueFenster();
    QWidget* baueBrowser();
    void baueBrowserKnopf();
    QWidget* baueKonverter();
    QWidget* bauePanelVor();
    void bauePages();
    void hauptBlattGewaehlt();
    void konvSeiteGewaehlt();
    void bindeControl(QWidget* seite, const TEinstellungsSchluessel& s);
    void controlGeaendert(const QString& schluessel);
    void sprachTexte();
    // Whether this window is the main window's active child (or stands alone).
    bool istAktivesKind() const;
    void splitterBewegt();
    void wendeGroessenAn();

    TKonturEinstellungsModell& einstellungen_;
    QHash<QString, QWidget*> gebunden_;
    TFeldRinge feldRinge_;
    bool fuelltControls_ = false;
    bool vertikal_ = true;
    bool wendetAn_ = false;
    TPanelGroessen groessen_;
    QString vorschauDatei_;
    QTimer* leerlauf_ = nullptr;
    qint64 zoomTastenZeit_ = 0;
    TKonturZeichenAnsicht* zeichenAnsicht_ = nullptr;
    // The frame's own pieces that its parts use (IKonturRahmen).
    std::array<QWidget*, HauptBlaetterAnzahl> hauptSeiten_{};
    std::array<QWidget*, KonvSeitenAnzahl> konvSeiten_{};
    // The "Konvertierung" page current since the last change, the check of leaving it and
    // whether a refused change is being undone.
    std::optional<TKonvSeite> konvSeiteBisher_;
    std::function<bool(TKonvSeite)> konvSeiteVerlassen_;
    bool konvSeiteZurueck_ = false;
    std::array<QPushButton*, VorKnopfAnzahl> vorKnoepfe_{};
    QWidget* knopfReihe_ = nullptr;
    QWidget* seitenBereich_ = nullptr;
    QWidget* bildBereich_ = nullptr;
    QLineEdit* fokusFalle_ = nullptr;
    TKonturTeile teile_;
    // The frame's own controls and commands.
    QTabWidget* PageControlHaupt = nullptr;
    QTabWidget* PageControlKonv = nullptr;
    QTimer* TimerV = nullptr; // the preview's delay after a keyboard move in the file list
    QSplitter* SplitterR = nullptr;
    QSplitter* SplitterLO = nullptr;
    QSplitter* SplitterMemo = nullptr;
    QComboBox* ComboBoxTV = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* AlleAnW1 = nullptr;
    QAction* AlleAbW1 = nullptr;
    QAction* Konverter = nullptr;
    QAction* Einfuegen = nullptr;
    QAction* Loeschen = nullptr;
    QAction* Kopieren = nullptr;
    QAction* Ausschneiden = nullptr;
    QList<QAction*> ActionListA;
    QLabel* LabelWarnungEndtiefe = nullptr;
    QTableView* StringGridW = nullptr;
    QToolButton* ToolButtonSS13 = nullptr; // "Nesting"
    components::TPathExplorerVT* PathExplorerVT1 = nullptr;
    components::filebrowser::OrdnerExplorerVT* OrdnerExplorerVT1 = nullptr;
    QGroupBox* GroupBoxBO = nullptr;
    QGroupBox* GroupBoxVor = nullptr;
    QToolBar* ToolBarA = nullptr;
    // The browser pane's own controls.
    QToolButton* vorschauKnopf_ = nullptr;
    QToolButton* baumKnopf_ = nullptr; // "Explorer": the browser pane shown or hidden
    components::TMDLabel* kInfo_ = nullptr;
};

} // namespace veltocam::contour
