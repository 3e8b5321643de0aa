#pragma once

// The picture area of the contour window: the panel PaintPanel1 with the drawing (Image1) and the
// CNC picture (Image2), the two drawing objects they show, the redraw requests collapsed to one
// draw per idle pass, the highlight layers, zoom and navigation, hover and element information,
// the measuring, the click dispatch, the view options, automatic positioning, the 3D view and the
// stepwise drawing. The tool-path engine draws through its IAnsicht.

#include "contour/view/contour_view_logic.h"
#include "drawing/tdxf.h"
#include "toolpath/engine_interfaces.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QSpinBox;
class QMenu;
class QMouseEvent;
class QWidget;

namespace veltocam::drawing::render {
class TDxfGLWidget;
}
namespace veltocam::components {
class TMDLabel;
}

namespace veltocam::contour {

class TKopfleiste;

// The selection types of the "Selektion" page the clicks tell apart.
enum TSelektionsTyp : int {
    SelKontur = 0, SelEinzel = 1, SelWeiter = 2, SelSchraeg = 3, SelDeakti = 4, SelMark = 5, SelMitte = 6,
    SelStartEnde = 7, SelRahme = 8
};

class TKonturZeichenAnsicht : public QObject, public toolpath::IAnsicht {
    Q_OBJECT
public:
    // eltern: the window (owns the widgets). The view shows the drawing and the CNC picture
    // given (a document's; the view keeps them alive as long as its widgets), none: its own.
    explicit TKonturZeichenAnsicht(QWidget* eltern, std::shared_ptr<drawing::TDxf> zeichnung = {},
                                   std::shared_ptr<drawing::TDxf> cncBild = {});
    ~TKonturZeichenAnsicht() override;

    // ---- widgets and drawing objects ----
    QWidget* PaintPanel1 = nullptr;
    drawing::render::TDxfGLWidget* Image1 = nullptr; // the drawing
    drawing::render::TDxfGLWidget* Image2 = nullptr; // the CNC picture
    QLabel* Label1Prozent = nullptr;
    // Shown in the panel in place of the pictures when the display gives no OpenGL; the two
    // picture widgets then stay outside the window (nullptr while OpenGL is there).
    QLabel* KeinOpenGL = nullptr;
    components::TMDLabel* LabelPos1 = nullptr; // pointer position and measuring
    components::TMDLabel* LabelPos2 = nullptr; // element information
    QMenu* PopupMenuOpt = nullptr;
    // Stepwise drawing: "Anzeigen Zeitverzögert", "Stoppen Zeitverzögert" and the delay in ms.
    QAbstractButton* BitBtn10 = nullptr;
    QAbstractButton* BitBtn11 = nullptr;
    QSpinBox* VerzoegerungszeitEdit = nullptr;
    // "Anzeigen Zeitverzögert" is not offered (while the stepwise drawing runs), whether the head
    // bar shows it or keeps it behind its overflow button; true without the button.
    bool ZeitKnopfVerborgen() const;
    QMenu* PopupMenuAnsicht = nullptr;
    // The row of the head bar's buttons (made by BaueKopfleiste): whole buttons, the rest behind
    // its overflow button.
    TKopfleiste* Kopfleiste = nullptr;
    // The head bar: zoom buttons and label, 3D buttons with the presets, the options menu and
    // the position labels. The window places it above the panel.
    QWidget* BaueKopfleiste(QWidget* eltern);
    // Sets the option menu's check marks from the set of the picture shown.
    void PopupMenuOptPopup();
    // The 3D and orbit buttons of the head bar show the states given (without acting).
    void Knoepfe3DZeigen(bool dreiD, bool orbit);
    // Repaints the zoom and 3D buttons of the head bar (after the stepwise drawing).
    void KopfKnoepfeNeuZeichnen();
    drawing::TDxf& Zeichnung() { return *zeichnung_; }
    drawing::TDxf& CNCBild() { return *cncBild_; }
    // The model shown: the CNC picture while it is shown, else the drawing.
    drawing::TDxf& GetAktImageDxf();
    drawing::render::TDxfGLWidget& AktBild();
    // Shows the drawing (true) or the CNC picture (false).
    void ZeigeBild(bool zeichnung);

    // ---- window hooks ----
    std::function<TAnsichtSeite()> Seite;
    std::function<void(Extended& x, Extended& y, Extended& z)> Offsets; // general offsets
    std::function<TAchsenNegativ()> AchsenNegativ;
    std::function<int()> SelektionsTyp;                               // of the "Selektion" page
    std::function<bool()> G1Gedrueckt;                                // command type "G1" pressed
    std::function<bool()> ObjektWerkzeugAktiv;                        // an object tool is armed
    std::function<bool()> PunktWerkzeug;                              // the armed tool is "Neu P"
    // Object editor point (x, y less the offsets; first: the object's start).
    std::function<void(Extended x, Extended y, bool erster)> ObjektPunkt;
    // Points the object being made has so far (none: 0), and the start of its first element.
    std::function<int()> ObjektNeuAnzahl;
    std::function<void(Extended& x, Extended& y)> ObjektNeuStart;
    // Snapping to elements while an object tool is armed ("Andocken" ticked).
    std::function<bool()> ObjektAndocken;
    // The object editor follows the pointer: the snap point less the offsets, the plain pointer
    // point, and whether the object has points (end point) or not (start point hint).
    std::function<void(Extended x, Extended y, Extended zeigerX, Extended zeigerY, bool hatPunkte)> ObjektZeiger;
    // Frames of the object editor: whether a left press on the Objekte page starts one (its mouse
    // action "Auswahlrechteck"), and a finished frame on the Objekte or the Selektion page
    // (smaller and larger X, smaller and larger Y in drawing units).
    std::function<bool()> ObjektRahmen;
    std::function<void(TAnsichtSeite seite, Extended x1, Extended x2, Extended y1, Extended y2,
                       Qt::KeyboardModifiers tasten)>
        RahmenFertig;
    // Engraving items of the "Beschriftung" page: the items, selecting a row (loads it into the
    // fields), moving the current item to a new left and top edge, and opening the page.
    std::function<const drawing::TBeschriftungsListe*()> Beschriftungen;
    std::function<void(int zeile)> BeschriftungWaehlen;
    std::function<void(Extended links, Extended oben)> BeschriftungVerschieben;
    // The left and top edge the engraving fields hold now (the drag adds the pointer's way to
    // them); the item's box when unset.
    std::function<void(Extended& links, Extended& oben)> BeschriftungsFelder;
    std::function<void()> BeschriftungsSeiteZeigen;
    // The main pages can be used (false while the window is busy); true when unset.
    std::function<bool()> HauptSeitenAktiv;
    // Values the window hands to the shown model before every draw (engraving items, depths).
    std::function<void(drawing::TDxf& bild, bool zeichnung)> VorDemZeichnen;
    // A pick in the CNC picture: the element's index (-1 none); the window selects its NC line.
    std::function<void(int index)> CNCElementGewaehlt;
    // "Bild aus Quelldaten neu erstellen": the window reads its NC text into the CNC picture.
    std::function<void()> CNCBildNeuErstellen;
    // The marked objects of the object table (rows = element indices of the drawing) and
    // whether the table has a focused row; the current NC line's element is AktCNCObjektIndex.
    std::function<std::vector<int>()> AktObjekteZeilen;
    // After a hover search: the window gives the status line its text back (with HoverInfo).
    std::function<void()> StatusZeileNeu;
    // The missing-font notice (text, key of the stored choice); the program's dialog by default.
    std::function<void(const QString& text, const QString& schluessel)> SchriftHinweis;
    // Chain picking of the "Selektion" page; receives the press point in the drawing's own
    // coordinates.
    std::function<void(Extended x, Extended y, Qt::MouseButton, Qt::KeyboardModifiers)> KonturPicken;
    // The free contour editor of the "Selektion" page: while it is open it takes the page's
    // presses (x, y less the offsets) whatever the selection type; false when it is closed.
    std::function<bool(Extended x, Extended y, Qt::KeyboardModifiers)> FreieKonturKlick;
    // The functions dialog with the "Mitte" pair (bohren: the drilling variant; ohneDialog: Shift
    // was held at the click, the dialog's values are taken as they stand).
    std::function<void(const drawing::TIntDxfEntity& a, const drawing::TIntDxfEntity& b, bool bohren,
                       bool ohneDialog)>
        MitteDialog;
    // The level's current selection for "Selekt" and "Auto Pos"; may be null.
    std::function<const drawing::TEntityListe*()> AktSelektionsListe;
    // Pending keyboard zoom steps of the window (consumed by the zoom commands).
    int* ZoomTastenSchritte = nullptr;
    std::function<void()> Signalton;
    // Takes the focus away from the window's controls (the window's focus sink takes it).
    std::function<void()> FokusWegnehmen;
    // Pointer position in panel pixels (the cursor's by default; tests put their own).
    std::function<QPoint()> ZeigerPosition;
    // Milliseconds of the clock (the system's by default).
    std::function<qint64()> Jetzt;
    // Draw count, for the tests of the redraw batching.
    int AnzahlZeichnungen = 0;

    // ---- state ----
    Extended FangPunktX = 0, FangPunktY = 0, FangPunktZ = 0;
    int FangArt = -1;
    int BeschriftungUnterMaus = -1;
    bool ZeichnungAktiv = true;
    bool CNCBildAktiv = false;
    bool NeuZeichnen = false;
    bool ZeichnungGeladen = false;
    bool WeissHintergrund = false;
    int AktObjektIndex = -1;
    // Drawing points of the first and the second click of the pending "Mitte" pair.
    Extended MittePunkt1X = 0, MittePunkt1Y = 0, MittePunkt2X = 0, MittePunkt2Y = 0;
    int AktCNCObjektIndex = -1;
    QString EntityInformationText;
    QString EntityInformationTextCNC;
    int ZoomModusZeichnung = ZoomOpti;
    int ZoomModusCNC = ZoomOpti;
    bool MausGedrueckt = false;
    bool MausBewegt = false;
    Extended MausDownX = 0, MausDownY = 0;
    int MausDownPixelX = 0, MausDownPixelY = 0;
    Extended MausWeltX = 0, MausWeltY = 0, MausWeltZ = 0;
    qint64 MausZeit = 0;
    int MausPosX = 0, MausPosY = 0;
    int HighlightPosX = -100, HighlightPosY = -100;
    bool MessenAktiv = false;
    Extended MessStartX = -99999, MessStartY = -99999, MessStartZ = -99999;
    QString MessText;
    TAnsichtOptionen AnsichtOptionenDXF = StandardOptionenDXF();
    TAnsichtOptionen AnsichtOptionenCNC = StandardOptionenCNC();
    bool Ansicht3DDXF = true, Ansicht3DCNC = true;
    bool OrbitDXF = false, OrbitCNC = true;
    bool Orbit = false; // the orbit button is down
    bool AutoPos = false;
    int Cursor = CursorKreuz;
    int Verzoegerungszeit = 20;
    bool ZeitverzoegertLaeuft = false;
    // Called at the start and the end of the stepwise drawing (the window disables its controls).
    std::function<void(bool laeuft)> ZeitverzoegertStatus;
    // The error report of a failed draw (number, place, message); the program's error report by default.
    std::function<void(int nummer, const QString& wo, const QString& was)> Fehlerbericht;

    // ---- drawing ----
    // Requests a redraw (drawn at the next idle pass), or draws at once.
    void DrawDXFImage(bool sofort);
    // The window's idle pass: a pending redraw, the hover highlight.
    void Leerlauf();
    void DrawEntityImage(drawing::TDxf& bild, const drawing::TIntDxfEntity* e, drawing::TColor farbe, bool hinzu,
                         bool loeschen, bool markieren);
    void Clear_DrawEntityImage1_LabelPos2_MarkierungsPosImage1_Image1SelectedMyColor();
    void Clear_DrawEntityImage2_LabelPos2_MarkierungsPosImage2_Image2SelectedMyColor();
    // After elements were changed in place (colours, coordinates): the renderer forgets its list.
    void ElementeGeaendert(drawing::TDxf& bild);
    void CheckBoxWhiteBlackClick(bool umschalten);
    void BitBtn10Click(); // "Anzeigen Zeitverzögert"
    void BitBtn11Click(); // "Stoppen Zeitverzögert"
    // The delay changed: a running stepping takes it at once.
    void VerzoegerungszeitChange(int ms);
    // "Bild aus Quelldaten neu erstellen" (only while the CNC picture is shown).
    void BitBtn4Click();
    // Shows what a page shows (the drawing, the CNC picture or none).
    void ZeigeSeitenBild(const TSeitenBild& b);
    // The drawing objects' missing-font event.
    void DXFOnFontNotFound(const std::string& ersatz, const std::string& zeilen);
    // "Aktivi.": every deactivated element of the drawing takes its own colour again, shown at once.
    void ToolButtonS7Click();

    // toolpath::IAnsicht
    void DrawDXFImage(int Modus) override;
    void DrawEntityImageSpecial(const drawing::TIntDxfEntity* Element, std::uint8_t MarkerWahl, std::uint8_t MarkerFlag,
                                std::uint8_t Neuzeichnen, std::uint8_t Loeschen, std::uint8_t Hinzu,
                                std::int32_t Farbe) override;
    void DrawEntityImageListSpecial(const drawing::TEntityListe* Liste, std::uint8_t MarkerWahl,
                                    std::uint8_t MarkerFlag, std::uint8_t Loeschen, std::uint8_t Hinzu,
                                    std::int32_t Farbe) override;
    void SetzeAutoposUndZeichenRotenKreis(std::uint8_t Scrollen, int A, std::uint8_t Bildschirmfest, int B,
                                          drawing::Extended Z, drawing::Extended Radius, drawing::Extended MitteY,
                                          drawing::Extended MitteX) override;

    // ---- zoom ----
    void BitBtn5Click(); // "Opti"
    void BitBtn6Click(); // "100%"
    void BitBtn7Click(); // zoom in
    void BitBtn8Click(); // zoom out
    void BitBtn3Click(); // "Selekt"
    // n pending keyboard steps: in while positive, out while negative.
    void ZoomSchritte(int schritte);
    void SetzeLastZoom();
    void ZeigeLabel1Prozent();
    int& ZoomModus() { return CNCBildAktiv ? ZoomModusCNC : ZoomModusZeichnung; }

    // ---- mouse ----
    void MausDown(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, int x, int y);
    void MausMove(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten, int x, int y);
    void MausUp(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten, int x, int y);
    void SetzeMouseHighlight();
    void LoescheMouseHighlight(bool verlassen);
    void SetzeDxfEntityInfo(int modus, const drawing::TIntDxfEntity& e, QString& text);
    // The same as plain text, with the offsets of the page shown (status line).
    void GetDxfEntityInfo(int modus, const drawing::TIntDxfEntity& e, QString& text);
    // The plain information of the highlighted element of the picture shown (status line).
    QString HoverInfo();
    // A double click on an engraving item opens the "Beschriftung" page.
    void PaintPanel1DblClick();
    void SetzePaintPanel1Cursor();
    // Whether a left press on the drag cursor starts a frame of the object editor or the
    // Selektion page's "Rahme" (rather than a zoom frame).
    bool RahmenSeite() const;
    // A text marker in the view (the object editor's hints): text, colour, point, text height;
    // with loeschen the markers are removed first, with innen the text is kept 5 pixels inside
    // the panel.
    void SetzeDXFInfoText(const std::string& text, drawing::TColor farbe, Extended x, Extended y, Extended hoehe,
                          bool hinzu, bool loeschen, bool sofort, bool innen);
    // The "Mitte" pair: pressing "Mitte" discards it.
    void MitteZuruecksetzen();
    // Drawing point of a panel pixel of the shown picture.
    void BildschirmZuWelt(int x, int y, Extended& wx, Extended& wy, Extended& wz);

    // ---- view options, positioning, 3D ----
    void OptionUmschalten(TAnsichtOption option);
    void WendeAnsichtOptionenAn();
    void CheckBoxFAutoPosClick();
    void ImageSetzeAutoPosNachSelektList(drawing::TDxf& bild, const drawing::TEntityListe* liste, bool mitPosition,
                                         Extended x, Extended y);
    void SetzeAutoPosNachAktEbeneAktSelectList();
    // One element in the drawing (whatever "Auto Pos" says), optionally centred on (x, y).
    void SetzeAutoPosNachEntity(bool zeigen, bool mitPosition, Extended x, Extended y,
                                const drawing::TIntDxfEntity* e);
    void SetzeAutoPosNachAktObjekteList();
    void SetzeAutoPosNachAktMemo1NCP();
    void SpeedButton3DClick(bool an);
    void SpeedButton3DOrbitClick(bool an);
    void Ansicht3DSetzenClick(int preset);
    void SpeedButton3DHomeClick(Qt::KeyboardModifiers tasten);
    void Ansicht3DDrehenClick(Extended grad);
    void Setze3DEinstellungenImageDefault(bool alle);

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    // The texts of the labels in the window's language (the view belongs to the contour window).
    TSprachText sprachText() const;
    drawing::TDxf& bildVon(const drawing::render::TDxfGLWidget& w);
    void zeichneJetzt();
    void positionsLabel();
    void gestenEnde();
    void picken(Qt::MouseButton knopf, Qt::KeyboardModifiers tasten);
    void melde(int nummer, const QString& wo, const QString& was);
    void meldeZeichenFehler(const QString& grund);
    void objektFang();
    void zeitKnoepfe(bool laeuft);
    void setzeZeitEnde();
    bool hauptSeitenAktiv() const;
    // Inside a catch block: reports the exception under the language texts woNr / wasNr.
    void meldeAusnahme(int nummer, int woNr, const QString& wo, int wasNr, const QString& was);
    // Inside a catch block of a view-only operation: reports the exception with its place.
    void meldeAnsichtFehler(const char* wo) noexcept;
    // The head bar's buttons and the option menu's entries, as BaueKopfleiste made them.
    std::vector<QAbstractButton*> kopfKnoepfe_;
    QAbstractButton* knopf3D_ = nullptr;
    QAbstractButton* knopfOrbit_ = nullptr;
    std::array<QAction*, AnzahlAnsichtOptionen> optionAktionen_{};
    QAction* autoPosAktion_ = nullptr;
    void mitteKlick(Qt::KeyboardModifiers tasten);
    void zoomUmZeiger(Extended neuerZoom);
    void beep();
    qint64 jetzt() const;
    std::shared_ptr<drawing::TDxf> zeichnung_;
    std::shared_ptr<drawing::TDxf> cncBild_;
    std::unique_ptr<drawing::TIntDxfEntity> messLinie_;
    std::unique_ptr<drawing::TIntDxfEntity> mitte1_;
    std::unique_ptr<drawing::TIntDxfEntity> mitte2_;
    Extended orbitLetzteX_ = 0, orbitLetzteY_ = 0;
    bool zeitEndeGemeldet_ = true;
};

} // namespace veltocam::contour
