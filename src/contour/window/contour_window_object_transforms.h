#pragma once

// The transforms of the object editor ("&Objekte" page, panel PanelSSNeuVerschDrehen): turning,
// moving, mirroring and stretching the marked objects with their step ladders and "Verändert"
// labels, one history entry per transform. Beside them the window's choice of the level whose
// selections are shown while objects are edited (ComboBoxSSEbeneE) and two settings of the
// Konfig page that act on every selection.

#include "contour/editing/object_transforms.h"
#include "contour/window/object_editor.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::contour {

class TFeldRing;
class TVELTOKontur;

class TObjektTransformPanel : public QObject {
public:
    // Builds the controls into Behaelter (with a layout of its own when it has none). Texts are
    // looked up for SprachFenster (the container's window when none). The turn and move amounts
    // join Ring (when given) as its first and last field.
    TObjektTransformPanel(IObjektEditor& Editor, QWidget& Behaelter, const QObject* SprachFenster = nullptr,
                          TFeldRing* Ring = nullptr);
    // The "changed" labels that show no amount yet take the active language's word.
    void SprachTexte();

    components::TZEdit* ZEditSSNeuDreheUm = nullptr;
    QToolButton* SpinButtonDreheUmUp = nullptr;
    QToolButton* SpinButtonDreheUmDown = nullptr;
    QToolButton* SpeedButtonSSNeuDreheL = nullptr;
    QToolButton* SpeedButtonSSNeuDreheR = nullptr;
    QLabel* LabelSSNeuDrehe = nullptr;
    components::TZEdit* ZEditSSNeuVerschiebeXY = nullptr;
    QToolButton* SpinButtonVerschiebeUp = nullptr;
    QToolButton* SpinButtonVerschiebeDown = nullptr;
    QToolButton* SpeedButtonSSNeuVerschiebeL = nullptr;
    QToolButton* SpeedButtonSSNeuVerschiebeR = nullptr;
    QToolButton* SpeedButtonSSNeuVerschiebeO = nullptr;
    QToolButton* SpeedButtonSSNeuVerschiebeU = nullptr;
    QLabel* LabelSSNeuVerschiebeX = nullptr;
    QLabel* LabelSSNeuVerschiebeY = nullptr;
    QToolButton* SpeedButtonSSNeuSpiegeln = nullptr;
    components::TZEdit* ZEditSSNeuDehnenUm = nullptr;
    QToolButton* SpeedButtonSSNeuDehnen = nullptr;

    void SpinButtonDreheUmDownClick();
    void SpinButtonDreheUmUpClick();
    void SpinButtonVerschiebeDownClick();
    void SpinButtonVerschiebeUpClick();
    // Shift multiplies the amount by 10 (mirror: in Y instead of X).
    void SpeedButtonSSNeuDreheLClick(const QObject* Sender, bool Shift);
    void SpeedButtonSSNeuVerschiebeLClick(const QObject* Sender, bool Shift);
    void SpeedButtonSSNeuSpiegelnClick(bool Shift);
    void SpeedButtonSSNeuDehnenClick();
    // The three labels start counting again from zero ("0.0000 mm").
    void LabelsZuruecksetzen();

    // The beep of a transform without marked objects, and the error box of a refused stretch;
    // the window's by default, scripted in tests.
    std::function<void()> Signalton;
    std::function<void(const QString& Text)> Fehlermeldung;

private:
    QString sprText(int Nummer, const char* Cp1252) const;
    void transformiere(const TObjektTransform& T, int TextNummer, const char* Text);
    void auffrischen();
    void leiterSchritt(components::TZEdit& Feld, TransformLeiter Leiter, bool Hoch);

    IObjektEditor& editor_;
    const QObject* sprache_;
};

// The level whose selections the drawing shows while objects are edited: "Keine", "Alle", then
// one item per level of the window's job (refilled whenever the list opens).
class TObjektEbenenWahl : public QObject {
public:
    TObjektEbenenWahl(TVELTOKontur& Fenster, QWidget& Behaelter);
    QComboBox* ComboBoxSSEbeneE = nullptr;
    void FuelleComboBoxSSEbeneE();
    void ComboBoxSSEbeneEChange();

private:
    TVELTOKontur& fenster_;
};

// The Konfig page's lead distances rebuild every selection's CNC lists when the user types, and
// "als G40" asks whether every selection is to take the new state.
class TKonfigSelektionsAenderung : public QObject {
public:
    explicit TKonfigSelektionsAenderung(TVELTOKontur& Fenster);
    void ZEditBEinAbRChange();
    void CheckBoxG41G42AlsG40Click();
    // The question of "als G40"; true for Yes. Scripted in tests.
    std::function<bool(const QString& Text)> Frage;

private:
    TVELTOKontur& fenster_;
};

// The transforms panel into PanelSSNeuVerschDrehen with the level choice, and the Konfig
// handlers. The window calls this once; the parts live as children of the container and of the
// window.
struct TObjektTransformTeile {
    TObjektTransformPanel* Panel = nullptr;
    TObjektEbenenWahl* EbenenWahl = nullptr;
    TKonfigSelektionsAenderung* Konfig = nullptr;
};
TObjektTransformTeile ObjektTransformeEinsetzen(TVELTOKontur& Fenster, IObjektEditor& Editor,
                                                QWidget& PanelSSNeuVerschDrehen);

} // namespace veltocam::contour
