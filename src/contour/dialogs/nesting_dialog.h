#pragma once

// TNestingDlg: the contour window's dialog that nests copies of the current level's selections
// on a rectangle. The user sets the rectangle and the search, chooses how many copies of each
// selection are wanted, runs previews (each one nesting run over fresh copies), and takes the
// placed copies of a successful preview into the level with "&Erstellen". While a preview runs
// only "Stoppen" acts and the dialog cannot be closed.

#include "contour/nesting/nesting_run.h"
#include "contour/nesting/nesting_settings.h"
#include "drawing/records.h"

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWheelEvent;
class QTimer;
class QToolButton;

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::contour {

// What the dialog asks of its contour window besides the run's services.
class INestingDialogFenster : public INestingFenster {
public:
    virtual TNestingLauf& NestingLauf() = 0;
    virtual TNestingEinstellungen& NestingEinstellungen() = 0;
    // The running-number counter every new or copied selection takes its number from.
    virtual std::int32_t& SelektionsZaehler() = 0;
    virtual double ZEditOffsetX() const { return 0; }
    virtual double ZEditOffsetY() const { return 0; }
    // The drawing view's preview layer: one element in a colour ($00BBGGRR), with a flow arrow
    // (of the second kind when asked); a redraw at once; scrolling a list into view.
    virtual void VorschauElement(const drawing::TIntDxfEntity& /*E*/, std::int32_t /*Farbe*/, bool /*Pfeil*/,
                                 bool /*ZweiterPfeil*/) {}
    virtual void VorschauZeichnen() {}
    virtual void ZeigeElemente(const drawing::TEntityListe& /*Liste*/) {}
    // The level's selection r became the current one.
    virtual void SelektionGewaehlt(int /*r*/) {}
    virtual bool AdminRechteOK() { return true; }
    // A wheel event that the dialog's controls left, passed on unchanged to the contour window so
    // that it zooms or scrolls the drawing view; true when the window took it.
    virtual bool MausRad(QWheelEvent* /*e*/) { return false; }
    // The CFK file of the current variant; nothing when the variant box names none.
    virtual std::optional<std::filesystem::path> NestingVariantenDatei() const { return std::nullopt; }
};

// The help topic of the dialog and of all its fields.
inline constexpr int NestingHilfeKontext = 5786;

class TNestingDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNestingDlg(QWidget* eltern = nullptr);
    ~TNestingDlg() override;

    INestingDialogFenster* KonturFenster = nullptr;
    drawing::TEbeneData* AktEbene = nullptr;
    drawing::TSelektionsListe* EbenenSelektionen = nullptr;
    drawing::TSelektionsListe SelectListVorschau;
    bool EinstellungGeaendert = true;

    // The settings of the contour window into the controls.
    void SetzeEinstellungen();
    void SetzeSelectListVorschau();
    void LoescheSelectListVorschau();
    void ZeichneRahmenVorschau(QObject* sender);
    int GetSollAnzahl(int zeile) const;
    void SetSollAnzahl(int zeile, int anzahl);
    int GetIstAnzahl(int zeile) const;
    void SetIstAnzahl(int zeile, int anzahl);
    void SetIstAnzahlAlleNull();
    void SetIstAnzahlNachListBox1();
    void Geaendert();
    // The start corner of the checked button: 0 links unten, 1 rechts unten, 2 rechts oben,
    // else 3 (also when none is checked).
    int GewaehlteEcke() const;
    // True while a preview runs.
    bool NestingLaeuft() const { return laeuft_; }
    // True when the last preview may be taken over: it placed its copies without a failure,
    // a stop or a note that nothing could be placed, or there was nothing to nest.
    bool VorschauUebernehmbar() const { return uebernehmbar_; }

    void BitBtnVorschauClick(QObject* sender);
    void BitBtnJaClick();
    void BitBtnStoppenClick();
    void BitBtnIniSichernClick();
    void BitBtnTaschenRechnerClick();
    void UpDownEllipseSChangingEx(bool hoch);
    void ListBox3Click();
    void SpinEditAnzahlChange();

    components::TZEdit* ZEditNullX = nullptr;
    components::TZEdit* ZEditNullY = nullptr;
    components::TZEdit* ZEditBreite = nullptr;
    components::TZEdit* ZEditHoehe = nullptr;
    QRadioButton* RadioButtonLO = nullptr;
    QRadioButton* RadioButtonLU = nullptr;
    QRadioButton* RadioButtonRO = nullptr;
    QRadioButton* RadioButtonRU = nullptr;
    QRadioButton* RadioButtonHorizontalX = nullptr;
    QRadioButton* RadioButtonVertikalY = nullptr;
    components::TZEdit* ZEditDrehWinkel = nullptr;
    QToolButton* UpDownEllipseSUp = nullptr;
    QToolButton* UpDownEllipseSDown = nullptr;
    QSpinBox* SpinEditOptimierungsstufe = nullptr;
    components::TZEdit* ZEditMinAbstand = nullptr;
    QCheckBox* CheckBoxUeberlappung = nullptr;
    components::TZEdit* ZEditAnnaeherung = nullptr;
    QCheckBox* CheckBoxAnnaeherungAuto = nullptr;
    QSpinBox* SpinEditErgebnisvariante = nullptr;
    QComboBox* ComboBoxNullpunktNeuSetzen = nullptr;
    QCheckBox* CheckBoxAblaufpfeile = nullptr;
    QLabel* LabelZeit = nullptr;
    QLabel* LabelFlaeche = nullptr;
    QLabel* LabelHinweis = nullptr;
    QPushButton* BitBtnStoppen = nullptr;
    QListWidget* ListBox3 = nullptr;
    QSpinBox* SpinEditAnzahl = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* LabelSelektionenGenestet = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* LabelSelektionenNichtGenestet = nullptr;
    QToolButton* BitBtnTaschenRechner = nullptr;
    QToolButton* BitBtnIniSichern = nullptr;
    QPushButton* BitBtnVorschau = nullptr;
    QPushButton* BitBtnJa = nullptr;
    QPushButton* BitBtnAbbrechen = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void done(int ergebnis) override;

protected:
    bool event(QEvent* e) override;
    // The wheel over the dialog's lists scrolls them by the keys held; over a combo box or spin
    // edit that does not have the focus it is swallowed.
    bool eventFilter(QObject* o, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void baueFenster();
    QString zeilenText(const QString& nr, const QString& soll, const QString& ist) const;
    void formShow();
    bool laeuft_ = false;
    bool uebernehmbar_ = false;
};

} // namespace veltocam::contour
