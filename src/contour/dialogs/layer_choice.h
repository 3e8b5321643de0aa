#pragma once

// The layer choice of the contour window (TLayerAuswahl, "Layer Auswahl"): a tool window that
// lists the layers of the picture on the current page (drawing or CNC picture) as a check
// list. A checked layer is shown, an unchecked one hidden or drawn grey; in the mode "Nur ein
// Selektierter Layer" only the clicked layer stays on. On the CNC picture, choosing a layer
// also selects the NC line that produced the layer's first element.
//
// Handlers called with no sender act on behalf of the contour window and skip the NC line.

#include "drawing/records.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWheelEvent;

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::contour {

// The element of a layer whose NC line the layer choice selects: the first element on the
// layer that is no auxiliary element (CNC types 11 to 13); the last auxiliary one when the
// layer holds only those; -1 when the layer holds none.
int ElementFuerNcZeile(const drawing::TEntityListe& Elemente, int Layer);

// The row text of layer i (from 0): the number i + 1 right-aligned in three characters, " | ",
// the name.
QString LayerZeilenText(int Index, const QString& Name);

// What the dialog uses of its contour window. Without AktBild the dialog has no contour
// window: the list stays empty and the check events do nothing.
struct TLayerAuswahlKontur {
    // The picture of the current page (GetAktImageDxf); may be null.
    std::function<drawing::TDxf*()> AktBild;
    // The CNC picture; null when there is none.
    std::function<drawing::TDxf*()> CncBild;
    // Redraws the view (DrawDXFImage, not at once).
    std::function<void()> Neuzeichnen;
    // Selects the NC line and Hurco row of an element of the CNC picture (-1: none).
    std::function<void(int Element)> NcZeileNachElement;
    // The contour window's wheel handling.
    std::function<void(QWheelEvent*)> MausRad;
};

class TLayerAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TLayerAuswahl(QWidget* eltern = nullptr);

    TLayerAuswahlKontur Kontur;

    QListWidget* CheckListBox1 = nullptr;
    QCheckBox* CheckBoxSelektL = nullptr;
    QCheckBox* CheckBoxGrau = nullptr;
    QPushButton* SpeedButtonAlle = nullptr;
    QPushButton* SpeedButtonKeine = nullptr;
    QPushButton* OKBtn = nullptr;

    // Refills the list from the current picture; a row is checked when its layer is shown.
    void SetLayerList();
    // Writes every row's state into the picture, selects the NC line (with a sender only) and
    // redraws.
    void CheckListBox1ClickCheck(QObject* sender);
    void SpeedButtonAlleClick(QObject* sender);
    void SpeedButtonKeineClick(QObject* sender);
    void CheckBoxSelektLClick(QObject* sender);
    void CheckListBox1Click(QObject* sender);
    void CheckBoxGrauClick(QObject* sender);
    void OKBtnClick();
    void SetzeMemo1CNCTabelleHNachLayer();
    // An element of the CNC picture was picked while the dialog is shown: the all-levels switch
    // goes off in single-layer mode and the element's layer becomes the current row.
    void ElementGewaehlt(int Layer);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool HatKontur() const { return static_cast<bool>(Kontur.AktBild); }
    void SetzeAlle(bool an);
    bool fuellt_ = false;
    bool zeileGewechselt_ = false; // the current row changed during the present mouse press
};

} // namespace veltocam::contour
