#pragma once

// The object editor's edit panels for its current object: the arc panel PanelSSNeuBogen
// (arcs and circles) and the line panel PanelSSNeuGerade (lines, points, texts), built into a
// container the "&Objekte" page gives. Typing into a field recomputes the object (the first
// change of a field after entering it records one undo entry); the buttons mirror, swap or
// turn the object. Both build an edit command (object_panel_edits.h) from the fields, run it on
// the page's target and show the result. The mouse-action lists decide what a click in the
// drawing does, and a click can set a point of the object. Everything goes through
// IObjektEditor.

#include "contour/document/object_panel_edits.h"
#include "contour/editing/object_panels.h"
#include "contour/window/contour_window_field_rings.h"

#include <QColor>
#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;

namespace veltocam::components {
class TZEdit;
class TFontComboBox;
}

namespace veltocam::contour {

class IObjektEditor;

// Mouse actions of the lists ListBoxSSNeuBoMaus and ListBoxSSNeuGeMaus.
namespace maus_aktion {
inline constexpr int ObjektSelektieren = 0;
inline constexpr int KonturSelektieren = 1;
inline constexpr int Auswahlrechteck = 2;
inline constexpr int PunktSetzen = 3;
inline constexpr int PunktAndocken = 4;
inline constexpr int StartPunktSetzen = 5;
inline constexpr int StartPunktAndocken = 6;
inline constexpr int EndPunktSetzen = 7;
inline constexpr int EndPunktAndocken = 8;
inline constexpr int MittelPunktSetzen = 9;
inline constexpr int MittelPunktAndocken = 10;
inline constexpr int StartWinkelSetzen = 11;
inline constexpr int EndWinkelSetzen = 12;
} // namespace maus_aktion

// The panels' own light colours; the frame panel PanelSSNeuEdit around them takes the colour
// of the panel shown.
inline const QColor FarbeBogenPanel{0xDC, 0xE8, 0xF8};  // arcs and circles: light blue
inline const QColor FarbeGeradePanel{0xE4, 0xF2, 0xDA}; // lines, points, texts: light green

// The frame panel goes back to the button-face colour (leaving the "&Objekte" page).
void EditPanelFarbeZuruecksetzen(QWidget* PanelSSNeuEdit);

class TObjektPanels final : public QObject {
public:
    // Builds both panels (hidden) into Behaelter, which receives a layout when it has none.
    TObjektPanels(IObjektEditor& Editor, QWidget* Behaelter);
    // The walking rings of the arc panel's and the line panel's fields.
    TFeldRing BogenRing;
    TFeldRing GeradeRing;

    QWidget* PanelSSNeuBogen = nullptr;
    components::TZEdit* ZEditSSNeuBogenRadius = nullptr;
    components::TZEdit* ZEditSSNeuBogenSPX = nullptr;
    components::TZEdit* ZEditSSNeuBogenSPY = nullptr;
    components::TZEdit* ZEditSSNeuBogenEPX = nullptr;
    components::TZEdit* ZEditSSNeuBogenEPY = nullptr;
    components::TZEdit* ZEditSSNeuBogenMPX = nullptr;
    components::TZEdit* ZEditSSNeuBogenMPY = nullptr;
    components::TZEdit* ZEditSSNeuBogenMPI = nullptr;
    components::TZEdit* ZEditSSNeuBogenMPJ = nullptr;
    components::TZEdit* ZEditSSNeuBogenSW = nullptr;
    components::TZEdit* ZEditSSNeuBogenEW = nullptr;
    components::TZEdit* ZEditSSNeuBogenW = nullptr;
    QComboBox* ComboBoxSSNeuBogenTyp = nullptr;
    QCheckBox* CheckBoxSSNeuBogenSPE = nullptr;
    QCheckBox* CheckBoxSSNeuBogenEPE = nullptr;
    QToolButton* SpeedButtonSSNeuBoMPSpiegeln = nullptr;
    QToolButton* SpeedButtonSSNeuBoWTauschen = nullptr;
    QListWidget* ListBoxSSNeuBoMaus = nullptr;

    QWidget* PanelSSNeuGerade = nullptr;
    components::TZEdit* ZEditSSNeuGeradeSPX = nullptr;
    components::TZEdit* ZEditSSNeuGeradeSPY = nullptr;
    components::TZEdit* ZEditSSNeuGeradeEPX = nullptr;
    components::TZEdit* ZEditSSNeuGeradeEPY = nullptr;
    components::TZEdit* ZEditSSNeuGeradeL = nullptr;
    components::TZEdit* ZEditSSNeuGeradeSW = nullptr;
    components::TZEdit* ZEditSSNeuGeradeEW = nullptr;
    QComboBox* ComboBoxSSNeuGeradeTyp = nullptr;
    QLineEdit* ZEditSSNeuGeradeText = nullptr;
    components::TFontComboBox* FontComboBoxSSNeuGeradeSchrift = nullptr;
    components::TZEdit* ZEditSSNeuGeradeHoehe = nullptr;
    components::TZEdit* ZEditSSNeuGeradeBreitenfaktor = nullptr;
    QCheckBox* CheckBoxSSNeuGeradeSPE = nullptr;
    QToolButton* SpeedButtonSSNeuGeWTauschen = nullptr;
    QToolButton* SpeedButtonSSNeuGeSW90Rechts = nullptr;
    QToolButton* SpeedButtonSSNeuGeEW90Rechts = nullptr;
    QListWidget* ListBoxSSNeuGeMaus = nullptr;

    // Set just before a mouse click hands a value to a panel's change handling.
    bool WertVonMaus = false;

    // The window's beep (QApplication::beep by default).
    std::function<void()> Signalton;
    // Shows an element's coordinates as entity info in the drawing view.
    std::function<void(const drawing::TIntDxfEntity&)> EntityInfo;
    // The element nearest to a drawing point (every element considered), -1 none.
    std::function<int(Extended X, Extended Y)> NaechstesElement;
    // The drawing view's cursor for the current mouse action.
    std::function<void()> CursorSetzen;
    // Whether the pre-processing panel (PanelVorUndKonverter) is visible (true when unset).
    std::function<bool()> VorUndKonverterSichtbar;

    // Shows the panel that fits the current object and fills it (Reset: also the transform
    // panel's change labels, which are not this unit's).
    void SetzeSSNeuPanelundFelderNachAktNewSSEntity(bool Reset);
    // Fill a panel from the current object, leaving Ausser alone; with none every field is
    // filled and every first-change mark cleared.
    void SetzeZEditSSNeuBogenEntityWerte(QWidget* Ausser);
    void SetzeZEditSSNeuGeradeEntityWerte(QWidget* Ausser);

    void ZEditSSNeuBogenChange(QWidget* Sender);
    void ZEditSSNeuGeradeChange(QWidget* Sender);
    // A field is entered: its first-change mark is cleared.
    static void ZEditSSNeuEnter(QWidget* Sender);

    void SpeedButtonSSNeuBoMPSpiegelnClick();
    void SpeedButtonSSNeuBoWTauschenClick();
    void SpeedButtonSSNeuGeWTauschenClick();
    void SpeedButtonSSNeuGeSW90RechtsClick(QToolButton* Sender);

    // Keeps both mouse-action lists on the same item.
    void ListBoxSSNeuBoMausClick(QListWidget* Sender);
    // Entering the object table puts point-setting actions back to "Objekt selektieren".
    void TabelleSSNeuObjekteEnter(bool Alt);
    // The mouse action of the visible panel, -1 when no panel is visible.
    int MausAktion() const;
    // A click at the relative point (QX, QY) sets a point of the current object as the visible
    // panel's mouse action says; false when the action sets nothing.
    bool MausPunktSetzen(Extended QX, Extended QY);

    // The first-change mark of a field (kept in its "Tag" property).
    static int ErsteAenderung(const QWidget* Feld);

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void baueBogen(QWidget* eltern);
    void baueGerade(QWidget* eltern);
    components::TZEdit* feld(QWidget* eltern, const char* name, bool negativ, bool bogen);
    void verbinde(QWidget* feld, bool bogen);
    bool zaehlt(QWidget* sender);
    TObjektBearbeitung bearbeitung(QWidget* feld, const QString& text) const;
    void nachAenderung(QWidget* sender, bool alle);
    void knopfDruecken(TObjektKnopf Knopf, const QString& text);
    void piepen();
    TBogenWerte bogenFelder() const;
    TGeradeWerte geradeFelder() const;
    TPanelOptionen optionen(bool bogen) const;

    // The label each field of the line panel got beside it.
    QHash<const QWidget*, QWidget*> geradeLabels_;
    IObjektEditor& editor_;
    QWidget* behaelter_ = nullptr;
    std::vector<QWidget*> bogenFelder_;
    std::vector<QWidget*> geradeFelder_;
    bool fuellt_ = false;
};

} // namespace veltocam::contour
