#pragma once

// New objects of the object editor ("&Objekte" page): the new-object buttons "Neu G", "Neu B",
// "Neu K", "Neu P", "Neu T" with "Neu mit Maus", "Andocken" and "Maus Raster"; objects placed
// at once or drawn with the mouse (with raster and snap points); what a click or a frame in
// the drawing does on the Objekte and Selektion pages. Works through IObjektEditor; what it
// shows in the drawing view goes through the hooks of TObjektNeuAnsicht, which
// ObjektEditorAnbinden fills for the window.

#include "contour/editing/new_objects.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QToolButton;
class QWidget;

namespace veltocam::components {
class TZEdit;
}

namespace veltocam::contour {

class IObjektEditor;
class TFeldRing;
class TKopfleiste;
class TObjektPanels;
class TVELTOKontur;

// What the new objects show in the drawing view.
struct TObjektNeuAnsicht {
    std::function<void(const QString&)> Anweisung; // LabelPos2 (mark-up); empty text clears it
    // Info text next to the mouse (drawing point); an empty text removes it.
    std::function<void(const std::string& text, Extended mausX, Extended mausY)> InfoText;
    // The red marker at a snap point (drawing units); Loeschen: the special highlight list is cleared.
    std::function<void(Extended x, Extended y)> FangMarke;
    std::function<void()> FangMarkeLoeschen;
    // The object under construction drawn highlighted (overlay cleared before it).
    std::function<void(const drawing::TIntDxfEntity&)> ImBau;
    // The reset: mouse highlight removed; mitHighlight: highlight layer and position label
    // cleared, else only the highlight overlay emptied.
    std::function<void(bool mitHighlight)> Zuruecksetzen;
    // The focus leaves the panels for the drawing view.
    std::function<void()> FokusZurAnsicht;
    // The element nearest to a drawing point (every element considered), -1 none.
    std::function<int(Extended x, Extended y)> NaechstesElement;
    // Contour mode: the element continuing a chain at the drawing point (x, y) after the row
    // Index (tolerance 0.1, junctions asked): its row, or -1 none, -2 "Fertig", -3 "Abbrechen";
    // (x, y) becomes the point where the chain goes on.
    std::function<int(Extended& x, Extended& y, int index)> Fortsetzung;
    // The highlight layer is cleared.
    std::function<void()> HighlightLoeschen;
    std::function<void(const drawing::TIntDxfEntity&)> EntityInfo;
    // A held Escape key (frame scans stop on it).
    std::function<bool()> EscapeGedrueckt;
    // The frame dialog of the object tools with copies of the framed elements.
    std::function<void(std::vector<drawing::TIntDxfEntity*>)> WerkzeugDialogRahmen;
    // Selektion page: multiple use allowed ("Mehrfach") and the dowel-symbol flag of the view.
    std::function<bool()> MehrfachAn;
    std::function<bool()> DuebelSymbole;
    std::function<bool()> Shift; // the Shift key is held now
    std::function<void()> Signalton;
};

class TObjektNeu final : public QObject {
public:
    TObjektNeu(IObjektEditor& Editor, TObjektPanels& Panels, QObject* Eltern);

    // The buttons, check boxes and raster field, added to a widget's layout; or the buttons on a
    // tool bar and the check boxes with the raster field in Optionen.
    void BaueKnoepfe(QWidget* Behaelter);
    void BaueKnoepfe(TKopfleiste* Leiste, QWidget* Optionen);
    // The walking ring that the check boxes and the raster field join when they are built.
    TFeldRing* OptionenRing = nullptr;

    QToolButton* ToolButtonSSNeuGerade = nullptr; // "Neu G"
    QToolButton* ToolButtonSSNeuBogen = nullptr;  // "Neu B"
    QToolButton* ToolButtonSSNeuKreis = nullptr;  // "Neu K"
    QToolButton* ToolButtonSSNeuPunkt = nullptr;  // "Neu P"
    QToolButton* ToolButtonSSNeuText = nullptr;   // "Neu T"
    QCheckBox* CheckBoxSSNeuMitMaus = nullptr;    // "Neu mit Maus"
    QCheckBox* CheckBoxSSNeuAndocken = nullptr;   // "Andocken"
    components::TZEdit* ZEditSSNeuRaster = nullptr; // "Maus Raster"
    QToolButton* SpinButtonSSNeuRasterUp = nullptr;
    QToolButton* SpinButtonSSNeuRasterDown = nullptr;
    // The raster steps through its ladder.
    void SpinButtonSSNeuRasterUpClick();
    void SpinButtonSSNeuRasterDownClick();

    TObjektNeuAnsicht Ansicht;
    // The edit panels that show the objects made here (the page calls their fill and table hooks).
    TObjektPanels& Panels() { return panels_; }

    // ---- mouse creation state ----
    QToolButton* ObjektNeuTyp = nullptr;  // the button whose object waits to be drawn
    drawing::TEntityListe ObjektNeuListe; // the object under construction
    int AndockArt = -1;                   // -1 none, 0 intersection, 1 start, 2 end, 3 middle
    Extended AndockPunktX = 0, AndockPunktY = 0;

    void ToolButtonSSNeuGeradeClick(QToolButton* Sender);
    void ToolButtonSSNeuBogenClick(QToolButton* Sender);
    void ObjektNeuZuruecksetzen(bool ArtLoeschen, bool HighlightLoeschen);
    void ObjektNeuErstellenUndStartpunktSetzen(QToolButton* Knopf, Extended X, Extended Y, bool Shift);
    void ObjektNeuEndpunktSetzen(QToolButton* Knopf, Extended X, Extended Y, Extended MausX, Extended MausY);
    QString ObjektNeuGetInfoText(Extended X, Extended Y) const;
    void ObjektNeuSetInfoTextStartpunkt(Extended X, Extended Y, Extended MausX, Extended MausY);
    void ObjektNeuErstellenAbschluss(QToolButton* Knopf);

    // A click on the Objekte page (relative point): point setting through the panels, else marking.
    void HandleImage1MouseDownSSNeu(Extended X, Extended Y, bool Shift, bool Alt);
    // Frames in drawing units on the Objekte page and on the Selektion page.
    void HandleImage1MouseUpRahmenSSNeu(Extended X1, Extended X2, Extended Y1, Extended Y2, bool Shift);
    void HandleImage1MouseUpRahmenSelektion(Extended X1, Extended X2, Extended Y1, Extended Y2);

    // The kind of a new-object button.
    TNeuArt ArtVon(const QToolButton* Knopf) const;
    Extended Raster() const;

private:
    void knopfKlick(QToolButton* sender);
    void einfuegen(const drawing::TIntDxfEntity& objekt, TNeuArt art, bool fortsetzung);
    void konturMarkieren(int erste, Extended x, Extended y, bool shift);
    // The panel with the loading and converting controls is shown (so the table may take the focus).
    bool vorUndKonverterSichtbar() const;
    void anweisung(const QString& bitte);
    void zeigeInfo(const std::string& text, Extended mausX, Extended mausY, Extended qx, Extended qy);
    std::vector<QWidget*> baueKnoepfe(QWidget* eltern);
    std::vector<QWidget*> baueOptionen(QWidget* eltern);

    IObjektEditor& editor_;
    TObjektPanels& panels_;
};

// Builds the object editor's new objects for the window: the buttons on the page's tool bar,
// the creation options in Optionen, the arc and line panels in PanelSSNeuEdit; and connects the
// drawing view's object hooks, Escape and the page change to them. Called once by the window
// (ObjektEditorEinsetzen).
TObjektNeu& ObjektEditorAnbinden(TVELTOKontur& Fenster, IObjektEditor& Editor, TKopfleiste& Leiste, QWidget& Optionen,
                                 QWidget& PanelSSNeuEdit);

} // namespace veltocam::contour
