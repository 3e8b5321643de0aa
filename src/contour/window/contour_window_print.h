#pragma once

// Hands the contour window's content to other windows: the print set-up with the shown picture
// or the text of the active memo, the picture view with a copy of the shown picture, and the
// layer choice dialog shown and hidden by its button.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QToolButton;
class QWidget;

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::shell {
class IBildEinrichten;
}

namespace veltocam::contour {

class TVELTOKontur;

// The layer choice dialog as the contour window uses it.
class ILayerAuswahl {
public:
    virtual ~ILayerAuswahl() = default;
    // Fills the list from the drawing's layers.
    virtual void SetLayerList() = 0;
    virtual void Zeige() = 0;
    virtual void Verberge() = 0;
    virtual bool Sichtbar() const = 0;
    // Every layer on again, on behalf of the window.
    virtual void AlleAn() = 0;
    // An element on the layer (from 0) was picked in the CNC picture while the dialog is shown.
    virtual void ElementGewaehlt(int layer) { (void)layer; }
};

class TKonturDruck : public QObject {
    Q_OBJECT
public:
    explicit TKonturDruck(TVELTOKontur& fenster);

    // "Drucken": the picture or the text of the active memo into the print set-up.
    void DruckAusgClick();
    // "Bild": a picture view for each shown pane.
    void BildansichtOeffnenClick();
    // The layer button: shows or hides the layer choice dialog, made on first use.
    void SpeedButton15Click();
    QToolButton* SpeedButton15 = nullptr;

    // The two drawing models and which one the pane shows; filled by the drawing view.
    std::function<const drawing::TDxf*()> Zeichnung;  // Image1
    std::function<const drawing::TDxf*()> CNCBild;    // Image2
    std::function<bool()> ZeichnungAktiv;
    std::function<bool()> CNCBildAktiv;
    // The loaded file (AktDateiName), the title of the drawing's picture view.
    std::function<QString()> AktDateiName;
    // The question "Grafik" / "Text" / "Abbrechen": 0, 1 or 2; tests replace it.
    std::function<int()> GrafikOderText;
    // Makes the layer choice dialog for the window; empty until that dialog is part of the program.
    std::function<ILayerAuswahl*(QWidget* fenster)> LayerAuswahlErzeugen;
    ILayerAuswahl* LayerAuswahlFenster = nullptr;
    // Frees the layer choice dialog (the reset before a load); the next press makes a new one.
    void LayerAuswahlFreigeben();
    // After the layer button: the CNC picture shows the selections of all levels.
    std::function<void()> AlleEbenenZeigen;

    // After a page change the layer dialog lists the layers of the page's picture; on the CNC
    // page every layer is switched on again.
    void PageControlHauptChange();

    // The text the print set-up gets on the current page, with the memo's file as title.
    bool DruckText(QString& text, QString& titel) const;

private:
    bool zeigtBild() const;
    void druckeBild();
    void druckeText();
    void oeffneDruck(bool bild, const std::function<void(shell::IBildEinrichten&)>& fuellen);

    TVELTOKontur& f_;
};

} // namespace veltocam::contour
