#pragma once

// TObjektWerkzeugeDlg: the contour window's dialog of geometric tools, one page per tool (line
// and drilling between two objects, selections from a frame, corners, duplication, n-gon,
// ellipse, lines to arcs, closing open joints). The caller fills the public fields, chooses
// the page and shows the dialog modally; the page previews while the user edits and the caller
// takes the result after OK. The geometry lives in contour/editing; the drawing view and the
// selection rebuild are reached through IObjektWerkzeugeFenster.

#include <QDialog>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "contour/editing/object_tools_between.h"
#include "contour/editing/object_tools_close.h"
#include "contour/editing/object_tools_corner.h"
#include "contour/editing/object_tools_duplicate.h"
#include "contour/editing/object_tools_frame.h"
#include "contour/editing/object_tools_shapes.h"
#include "drawing/records.h"
#include "nc/engraving/lines_to_arcs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QComboBox;
class QVBoxLayout;
class QWheelEvent;

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::contour {

// What the dialog needs of the contour window.
class IObjektWerkzeugeFenster {
public:
    virtual ~IObjektWerkzeugeFenster() = default;
    // The preview layer of the drawing view, replaced by the elements in one colour ($00BBGGRR).
    virtual void ZeigeVorschau(const std::vector<const drawing::TIntDxfEntity*>& Elemente, std::int32_t Farbe) = 0;
    virtual void LoescheVorschau() = 0;
    virtual void LoescheMarkierung() = 0;
    // Elements of the drawing or of a selection changed in place: redraw.
    virtual void ZeichnungGeaendert() = 0;
    // Rebuilds a selection's CNC entry lists and tool band.
    virtual void SelektionNeuBerechnen(drawing::TSelectListData& S) = 0;
    // The red marker circle (radius in drawing units or, when not, held at a screen size).
    virtual void ZeigeRotenKreis(drawing::Extended X, drawing::Extended Y, drawing::Extended Radius,
                                 bool InZeichnungseinheiten) = 0;
    // The zero offset of the contour window's X and Y offset edits.
    virtual drawing::Extended NullpunktX() const = 0;
    virtual drawing::Extended NullpunktY() const = 0;
    // The window's step option and its step length.
    virtual bool StufenAktiv() const = 0;
    virtual drawing::Extended StufenLaenge() const = 0;
    // The administrator lock before the page defaults are saved.
    virtual bool AdminRechteOK() = 0;
    // A wheel event that the dialog's controls left, passed on unchanged to the contour window so
    // that it zooms or scrolls the drawing view; true when the window took it.
    virtual bool MausRad(QWheelEvent* /*e*/) { return false; }
};

enum class ObjektWerkzeugSeite {
    Keine,
    Mitte,
    Bohr,
    Rahmen,
    Ecken,
    Duplizierung,
    NEck,
    Ellipse,
    GeradenInBoegen,
    KonturSchliessen
};

// Modal results of the dialog.
namespace objekt_werkzeuge_ergebnis {
inline constexpr int OK = 1;
inline constexpr int Abbrechen = 2;
inline constexpr int Nein = 7;
} // namespace objekt_werkzeuge_ergebnis

class TObjektWerkzeugeDlg : public QDialog {
public:
    explicit TObjektWerkzeugeDlg(QWidget* parent = nullptr);
    ~TObjektWerkzeugeDlg() override;

    // Set by the caller before showing.
    IObjektWerkzeugeFenster* Kontur = nullptr; // never owned
    ObjektWerkzeugSeite AktGroupBox = ObjektWerkzeugSeite::Keine;
    bool ObjekteModus = false;
    drawing::TIntDxfEntity* Entity1 = nullptr;
    drawing::TIntDxfEntity* Entity2 = nullptr;
    drawing::TEbeneData* Ebene = nullptr;
    drawing::TSelectListData* SelectList = nullptr;
    drawing::Extended WerkzeugDurchmesser = 0;
    drawing::Extended SelektPunkt1X = 0;
    drawing::Extended SelektPunkt1Y = 0;
    drawing::Extended SelektPunkt2X = 0;
    drawing::Extended SelektPunkt2Y = 0;
    bool EinElement = false;
    int EinfuegeIndex = 0;
    std::uint8_t EckSeite = 1;
    drawing::TEntityListe* ZielListe = nullptr;   // the free contour's list, refers only
    drawing::TEntityListe* ObjektListe = nullptr; // the drawing's list, refers only
    TKonturLinienWerte ZielListenWerte;           // line values of the free contour
    std::vector<drawing::TIntDxfEntity*> RahmenListe;
    drawing::KonturType RahmenBefehlstyp = drawing::kontur_type::G40;
    drawing::TEntityListe* QuellListe = nullptr; // lines to arcs, refers only
    std::vector<const drawing::TIntDxfEntity*> DuplizierListe;
    drawing::TEntityListe* DuplizierVorschau = nullptr;
    TKonturSchliessen* Schliessen = nullptr; // the walk of the closing command, refers only
    int StartObjekt = 0;
    drawing::Extended LetzteSchrittweite = 0;
    // The variant file of the variant box (see WerkzeugDialogVariantenDatei); empty: no saving.
    std::filesystem::path VariantenDatei;

    // Results, taken by the caller after OK.
    std::unique_ptr<drawing::TIntDxfEntity> EntityBohrung;
    drawing::TEntityListePtr NEckListe;
    drawing::TEntityListePtr EllipseListe;
    drawing::TEntityListePtr MitteListe;
    std::vector<drawing::TIntDxfEntity*> RahmenAuswahl;
    nc::TGeradenInBoegen GeradenInBoegen;
    std::unique_ptr<TDuplizierungSelektion> DuplizierungSelektion;
    std::unique_ptr<TEckenBearbeitung> Ecke;
    TDuplizierWerte DuplizierWerte() const;

    // Page operations (also called by the contour window, e.g. Shift without showing).
    void BerechneMitte();
    void BerechneBohr(bool VonEingabe = false);
    void BerechneRahmen();
    void PruefeEckenRadius();
    void VorschauEcken();
    void SpeedButtonDLClick(QObject* Sender);
    void ZEditNEckBreiteChange(QObject* Sender);
    void ZEditEllipseHauptachseChange();
    void ErstelleKonturSchliessen();
    void ButtonKonturenSuchenClick();
    void ButtonUmwandelnClick(bool Alle);
    // Reads the page defaults of the middle-line and drilling pages from the variant file.
    void WerkzeugDialogMitteIniLesen();
    void WerkzeugDialogBohrIniLesen();
    void BitBtnIniSichernClick();

    // The group box of a page (nullptr for Keine).
    QGroupBox* Seite(ObjektWerkzeugSeite S) const;

    // Controls used by the callers and the tests.
    QPushButton* BitBtnJa = nullptr;
    QPushButton* BitBtnNein = nullptr;
    QPushButton* BitBtnAbbrechen = nullptr;
    QPushButton* BitBtnTaschenRechner = nullptr;
    QPushButton* BitBtnIniSichern = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* TimerEingabe = nullptr;

    components::TZEdit* ZEditVerlaengernStart = nullptr;
    components::TZEdit* ZEditVerlaengernEnde = nullptr;
    QRadioButton* RadioButtonDurchBeideObjekte = nullptr;
    QRadioButton* RadioButtonZwischenBeidenObjekten = nullptr;
    QCheckBox* CheckBoxUm180drehen = nullptr;
    QCheckBox* CheckBoxAlsBogen = nullptr;
    components::TZEdit* ZEditBogenDurchm = nullptr;
    QCheckBox* CheckBoxUForm = nullptr;
    components::TZEdit* ZEditOffsetB = nullptr;
    components::TZEdit* ZEditOffsetS = nullptr;
    components::TZEdit* ZEditOffsetE = nullptr;
    components::TZEdit* ZEditStufenL = nullptr;

    components::TZEdit* ZEditBohrX = nullptr;
    components::TZEdit* ZEditBohrY = nullptr;
    QRadioButton* RadioButtonBohrMaus = nullptr;
    QRadioButton* RadioButtonBohrDurch = nullptr;
    QRadioButton* RadioButtonBohrZwischen = nullptr;
    components::TZEdit* ZEditBohrOff = nullptr;

    components::TZEdit* ZEditKreisDurchmVon = nullptr;
    components::TZEdit* ZEditKreisDurchmBis = nullptr;
    components::TZEdit* ZEditBogenDurchmVon = nullptr;
    components::TZEdit* ZEditBogenDurchmBis = nullptr;
    QCheckBox* CheckBoxKreiseV = nullptr;
    QCheckBox* CheckBoxGeradeV = nullptr;
    QCheckBox* CheckBoxBogenV = nullptr;
    QCheckBox* CheckBoxPunkteV = nullptr;
    QComboBox* ListBoxSortieren = nullptr;
    QCheckBox* CheckBoxAblauflinieZeichnen = nullptr;
    QLabel* LabelGefundeneObjekte = nullptr;
    QLabel* LabelAktivierteObjekte = nullptr;
    QLabel* LabelKreiseCount = nullptr;
    QLabel* LabelBogenCount = nullptr;
    QLabel* LabelGeradenCount = nullptr;
    QLabel* LabelPunkteCount = nullptr;

    components::TZEdit* ZEditEckenD = nullptr;
    QRadioButton* RadioButtonEcken1 = nullptr;
    QRadioButton* RadioButtonEcken2 = nullptr;
    QRadioButton* RadioButtonEcken3 = nullptr;
    QRadioButton* RadioButtonEArtHalb = nullptr;
    QRadioButton* RadioButtonEArtViertel = nullptr;
    QRadioButton* RadioButtonEArtVerrunden = nullptr;

    components::TZEdit* ZEditDuplizVeUmE = nullptr;
    components::TZEdit* ZEditDuplizVeUmW = nullptr;
    components::TZEdit* ZEditDuplizRichtung = nullptr;
    QPushButton* SpeedButtonDL = nullptr;
    QPushButton* SpeedButtonDR = nullptr;
    QPushButton* SpeedButtonDO = nullptr;
    QPushButton* SpeedButtonDU = nullptr;
    QSpinBox* SpinEditWDuplizAnzahlD = nullptr;
    QCheckBox* CheckBoxOriginalLoeschen = nullptr;
    components::TZEdit* ZEditBreite = nullptr;
    QLabel* LabelBreite = nullptr;
    QCheckBox* CheckBoxGruppeSelekt = nullptr;

    QSpinBox* SpinEditNEckAnzahl = nullptr;
    components::TZEdit* ZEditNEckBreite = nullptr;
    components::TZEdit* ZEditNEckHoehe = nullptr;
    QRadioButton* RadioButtonNEckStartP = nullptr;
    QRadioButton* RadioButtonNEckMittelP = nullptr;
    components::TZEdit* ZEditNEckStartX = nullptr;
    components::TZEdit* ZEditNEckStartY = nullptr;
    components::TZEdit* ZEditNEckStartW = nullptr;
    components::TZEdit* ZEditNEckRRadius = nullptr;
    QCheckBox* CheckBoxNEckLinksrum = nullptr;

    components::TZEdit* ZEditEllipseHauptachse = nullptr;
    components::TZEdit* ZEditEllipseNebenachse = nullptr;
    QRadioButton* RadioButtonEllipseStartP = nullptr;
    QRadioButton* RadioButtonEllipseMittelP = nullptr;
    components::TZEdit* ZEditEllipseStartX = nullptr;
    components::TZEdit* ZEditEllipseStartY = nullptr;
    components::TZEdit* ZEditEllipseStartW = nullptr;
    components::TZEdit* ZEditEllipseEndeW = nullptr;
    components::TZEdit* ZEditEllipseDrehung = nullptr;
    components::TZEdit* ZEditEllipseMinSehnenhoehe = nullptr;
    QSpinBox* SpinEditEllipseMaxElemente = nullptr;
    QCheckBox* CheckBoxEllipseTypBogen = nullptr;
    QCheckBox* CheckBoxEllipseLinksrum = nullptr;
    QLabel* LabelEllipseAnzahlElemente = nullptr;

    components::TZEdit* ZEditMaxGeradenLaenge = nullptr;
    components::TZEdit* ZEditMinKruemmungBogen = nullptr;
    components::TZEdit* ZEditMaxGeradenWinkel = nullptr;
    QPushButton* ButtonKonturenSuchen = nullptr;
    QListWidget* ListBoxGefundeneKonturen = nullptr;
    QPushButton* ButtonUmwandeln = nullptr;
    QPushButton* ButtonUmwandelnAlle = nullptr;
    QCheckBox* CheckBoxEckenUeberlappung = nullptr;
    QLabel* LabelOZuvor = nullptr;
    QLabel* LabelOAktuell = nullptr;

    QCheckBox* CheckBoxBogenStart = nullptr;
    QCheckBox* CheckBoxBogenStartDrehen = nullptr;
    components::TZEdit* ZEditBogenStartD = nullptr;
    components::TZEdit* ZEditWinkelStartBogen = nullptr;
    QCheckBox* CheckBoxGeradeMitte = nullptr;
    QCheckBox* CheckBoxBogenEnde = nullptr;
    QCheckBox* CheckBoxBogenEndeDrehen = nullptr;
    components::TZEdit* ZEditBogenEndeD = nullptr;
    components::TZEdit* ZEditWinkelEndeBogen = nullptr;

    void done(int Ergebnis) override;
    void reject() override;

protected:
    bool event(QEvent* e) override;
    // The wheel over the dialog goes on to the contour window's drawing view; over a number
    // field or combo box that does not have the focus it ends here.
    void wheelEvent(QWheelEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BaueMitte();
    void BaueBohr();
    void BaueRahmen();
    void BaueEcken();
    void BaueDuplizierung();
    void BaueNEck();
    void BaueEllipse();
    void BaueGeradenInBoegen();
    void BaueKonturSchliessen();
    TMitteEingaben MitteEingaben() const;
    TBohrEingaben BohrEingaben() const;
    void SeiteSchliessen(int Ergebnis);
    void ZeichneListe(const drawing::TEntityListe& Liste, std::int32_t Farbe);
    void ZeichneGeradenInBoegen();

    QVBoxLayout* Seiten_ = nullptr;
    std::vector<std::pair<ObjektWerkzeugSeite, QGroupBox*>> Gruppen_;
    drawing::TEntityListePtr ZielListeSicherung_;
    bool WeitereGetippt_ = false;
};

} // namespace veltocam::contour
