#pragma once

// The picture pane of the drilling window (PanelBitMap): the head row with the zoom, rebuild,
// background and timed-display buttons, and the drawing surface PaintPanel1 that shows either
// the loaded drawing or the program picture of the document, each in the drawing library's
// OpenGL pane. Mouse, wheel and keys become the document's commands (picking, the line of a
// hole) and view changes; the document is never changed inside a paint.

#include <QString>
#include <QWidget>

#include <functional>

#include "drawing/tdxf.h"
#include "drill/picture_view.h"

class QAbstractButton;
class QLabel;
class QMouseEvent;
class QPushButton;
class QSpinBox;
class QStackedLayout;
class QTimer;
class QWheelEvent;

namespace veltocam::drawing::render {
class TDxfGLWidget;
}

namespace veltocam::drill {
class TBohrDokument;
}

namespace veltocam::drill::window {

class TBohrBildFlaeche : public QWidget {
    Q_OBJECT
public:
    TBohrBildFlaeche(TBohrDokument& Dokument, QWidget* Eltern);
    ~TBohrBildFlaeche() override;

    // ---- the two pictures ----
    // Before a load: the drawing's pane lets go of the document's drawing (the load replaces it).
    void ZeichnungAbgeben();
    // After a load: a pane for the document's drawing (none without one).
    void ZeichnungAufnehmen();
    // Shows the drawing (Zeichnung) or the program picture; false for both hides the surface.
    void ZeigeBild(bool Zeichnung, bool Programm);
    bool DXFBildAktiv() const { return dxfAktiv_; }
    bool NCPBildAktiv() const { return ncpAktiv_; }
    // The picture shown: the program picture while it is shown, else the drawing (null without).
    drawing::TDxf* GetAktImageDxf();
    drawing::render::TDxfGLWidget* AktBild();
    drawing::render::TDxfGLWidget* DrawingPane() { return image1_; }
    drawing::render::TDxfGLWidget* ProgramPane() { return image2_; }
    // Without Sofort only a redraw is requested (drawn by the idle update); with it drawn now.
    void DrawDXFImage(bool Sofort);
    // The shown pictures' elements or view switches changed in place (transform, offset, rebuild):
    // the renderer forgets its cache and a redraw is requested.
    void BilderGeaendert();

    // ---- zoom ----
    void BitBtn5Click(); // "Opti"
    void BitBtn6Click(); // "100 %"
    void BitBtn7Click(); // zoom in, with the pending steps
    void BitBtn8Click(); // zoom out, with the pending steps
    // Repeats "Opti" or "100 %" when that was the shown picture's last zoom action.
    void SetzeLastZoom();
    void ZeigeLabel1Prozent();

    // ---- picture commands ----
    // "Bild aus Quelldaten neu erstellen": the program picture from the program text.
    void BitBtn4Click();
    // Background black or white.
    void BitBtn16Click();
    // "Anzeigen Zeitverzoegert": the picture drawn element after element; returns when over.
    void BitBtn10Click();
    // "Stoppen Zeitverzoegert".
    void BitBtn11Click();
    // The caret of the program text stands on that line: its hole is marked.
    void SetzeImage2NachMemo1NCP(int Zeile);

    // ---- keys and wheel ----
    // A picture key: the zoom keys count pending steps, the others move the view at once.
    void Taste(TBildTaste T);
    // One wheel notch over the picture (Runter: towards the user) with its modifier keys.
    void RadSchritt(bool Runter, Qt::KeyboardModifiers Tasten);
    // The idle update: draws a pending redraw, zooms by the pending steps once the last key or
    // wheel step is more than 150 ms old.
    void Leerlauf();

    // The index of the engraving label under the mouse (-1: none), which a left press moves.
    std::ptrdiff_t LabelUnterMaus() const { return labelUnterMaus_; }

    int ZoomTastenZaehler = 0;
    qint64 ZoomTastenZeit = 0;
    bool NeuZeichnen = false;
    int LetzterZoomDXF = BohrZoomOpti;
    int LetzterZoomNCP = BohrZoomOpti;

    // Milliseconds of the clock (the system's by default).
    std::function<qint64()> Jetzt;
    // The pointer in pane pixels (the cursor's by default).
    std::function<QPoint()> ZeigerPosition;
    // Hands the program text of the memo to the document before a command reads it.
    std::function<void()> Sammeln;
    // Whether the position read-out of the drawing is relative to the zero point plus offset
    // (the "Konvertierung" and "Beschriftung" pages).
    std::function<bool()> RelativZumNullpunkt;
    // Whether the mouse may pick and move labels (not on the "CNC" page).
    std::function<bool()> BeschriftungenBeweglich;
    // The timed display starts (true) and ends (false): the window locks its controls meanwhile.
    std::function<void(bool Laeuft)> ZeitLaeuft;
    // The texts of the window in its language.
    std::function<QString(int Nummer, const QString& Deutsch)> Text;

    QLabel* LabelPos = nullptr;
    QLabel* Label1Prozent = nullptr;
    QSpinBox* Verzoegerungszeit = nullptr;

signals:
    // A click into the program picture found the program line of its hole (-1: none; the
    // program text's selection is cleared).
    void ZeileGewaehlt(int Zeile);
    // A press on a label: it becomes the selected one and a move starts.
    void BeschriftungGewaehlt(int Index);
    // The label being moved went by dx, dy drawing units.
    void BeschriftungVerschoben(Extended DX, Extended DY);

protected:
    bool event(QEvent* E) override;
    bool eventFilter(QObject* Objekt, QEvent* E) override;
    void keyPressEvent(QKeyEvent* E) override;

private:
    drawing::render::TDxfGLWidget* neuesBild(drawing::TDxf& Z);
    void welt(int X, int Y, Extended& WX, Extended& WY);
    void mausDruck(QMouseEvent* E);
    void mausBewegung(QMouseEvent* E);
    void mausLos(QMouseEvent* E);
    void zoomUmMaus(Extended Zoom);
    int& letzterZoom();
    void zeigePosition(Extended X, Extended Y);
    void endeZiehen();
    // The surface under the pictures in the background colour of the pictures.
    void zeigeHintergrund();
    QString tx(int Nummer, const QString& Deutsch) const;
    qint64 jetzt() const;

    TBohrDokument& d_;
    QWidget* paintPanel_ = nullptr;
    QStackedLayout* stapel_ = nullptr;
    QWidget* leer_ = nullptr;
    drawing::render::TDxfGLWidget* image1_ = nullptr;
    drawing::render::TDxfGLWidget* image2_ = nullptr;
    QPushButton* opti_ = nullptr;
    QPushButton* hundert_ = nullptr;
    QPushButton* rein_ = nullptr;
    QPushButton* raus_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* hintergrund_ = nullptr;
    QPushButton* zeitStart_ = nullptr;
    QPushButton* zeitStop_ = nullptr;
    QTimer* leerlauf_ = nullptr;
    bool dxfAktiv_ = false;
    bool ncpAktiv_ = false;
    // A drag: 0 none, 1 panning, 2 zoom window, 3 moving a label.
    int ziehen_ = 0;
    // The label under the mouse (-1 none).
    std::ptrdiff_t labelUnterMaus_ = -1;
    bool mausBewegt_ = false;
    Extended letzterX_ = 0;
    Extended letzterY_ = 0;
    QPoint letzterPixel_;
};

} // namespace veltocam::drill::window
