#pragma once

// The picture surface of the picture view ("ScrollBoxBMP" with "PaintBox1"): the part that
// owns the work bitmap, renders the drawing into it through the offscreen renderer, scrolls,
// zooms, turns and takes the mouse work. The surface itself is a rectangle in the scroll box's
// client area; its rules are those of the picture canvas (print/canvas/picture_canvas.h), and
// what it shows is the picture view's model (print/canvas/picture_view_model.h).

#include "print/canvas/picture_canvas.h"
#include "print/canvas/picture_view_model.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;

namespace veltocam::drawing {
class TDxf;
}
namespace veltocam::drawing::render {
class TOffscreenKontext;
class TDxfZeichner;
}

namespace veltocam::print {

class TBildFlaeche : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TBildFlaeche(QWidget* parent = nullptr);
    ~TBildFlaeche() override;

    // The picture (the window's own copy at zoom 100) and its own size in pixels.
    void SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe);
    bool HatBild() const { return static_cast<bool>(m_.Bild); }
    const std::shared_ptr<drawing::TDxf>& Bild() const { return m_.Bild; }
    const TBildAnsichtModell& Modell() const { return m_; }
    TBildAnsichtModell& Modell() { return m_; }

    // Fits the picture into the client area ("Optimal"); returns the zoom shown.
    double Einpassen();
    // Zoom in percent, keeping the centre of the view in the centre.
    void SetzeZoomProzent(double zoom);
    // A pixel size: the width (NachBreite) or the height, the other side by the proportions.
    void SetzePixelGroesse(int pixel, bool NachBreite);
    // The zoom the surface shows.
    double AktZoom() const;
    // Keeps the picture point under the anchor (client coordinates) while the zoom changes.
    void ZoomUmAnker(double zoom, QPoint anker);
    void Zentrieren();
    // Turns by 90 degrees (Links: counter-clockwise); width and height change places.
    void Drehe(bool Links);
    int Winkel() const { return m_.Winkel; }
    int BildBreite() const { return m_.BildBreite; }
    int BildHoehe() const { return m_.BildHoehe; }

    // Renders the picture into the work bitmap at the surface size.
    void SetzePaintBoxBildStretch();
    const QImage& StreckBild() const { return streckBild_; }
    // The surface in client coordinates, the visible part in surface coordinates.
    TBildRechteck Flaeche() const { return m_.Flaeche; }
    TBildRechteck Sichtbar() const;
    int ClientBreite() const;
    int ClientHoehe() const;

    // The pictures to save or copy: the current zoom size turned as shown (1), the visible part
    // as on the screen (2), the picture's own size turned as shown (3).
    QImage BildFuerGroesse(int art);
    // The visible part of the surface, pixel for pixel as shown.
    QImage SichtbaresBild();

    // The message of a renderer that cannot draw, else empty.
    QString RenderFehler() const { return renderFehler_; }

    // The status bar text for a surface point ("X= ... mm  Y= ... mm").
    QString PositionsText(QPoint punkt) const;
    // Text 38 of the window, "  Auswahl Breite= %s mm  Höhe= ".
    QString AuswahlText = QStringLiteral("  Auswahl Breite= %s mm  H\u00f6he= ");

    // The surface's context menu (owned by the window).
    void SetzeKontextMenue(QMenu* menue) { kontextMenue_ = menue; }
    // The choice after a selection has been drawn: 1 "Zoom Auswahl", 2 "Kopieren Auswahl",
    // 0 nothing. By default the selection menu pops up at the global point.
    std::function<int(QPoint)> AuswahlWahl;
    // The items of the selection menu: "Zoom Auswahl", "Kopieren Auswahl", "Abbruch".
    QString AuswahlMenueTexte[3] = {QStringLiteral("Zoom Auswahl"), QStringLiteral("Kopieren Auswahl"),
                                    QStringLiteral("Abbruch")};
    // A selection rectangle while it is drawn, in surface coordinates (empty otherwise).
    QRect Auswahl() const { return auswahl_; }
    // "Zoom Auswahl" on a rectangle of the surface.
    void ZoomNachAuswahl(const QRect& auswahl);

signals:
    // The zoom the box shows after a mouse or fit change, as text; ends the fit mode.
    void ZoomAngezeigt(const QString& text);
    // Ctrl and a left click: toggle between fit and 100 %.
    void ZoomUmschalten();
    void Position(const QString& text);
    // The size of the work bitmap after a render ("300x400 Pixel").
    void BildGroesse(const QString& text);
    // The wheel with Ctrl: one zoom step in (true) or out.
    void ZoomRad(bool rein);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void ordne();                  // scroll bars from the surface size and position
    // After a size change: the surface point goes under the client point (its centre without
    // one) where a scroll bar is needed; without one the surface is centred.
    void platziere(QPointF punkt, std::optional<QPoint> anker);
    bool brauchtH() const;
    bool brauchtV() const;
    void zeigeZoom();              // the zoom of the surface width, two decimals
    QPoint inFlaeche(QPoint client) const;
    QImage gedreht(const QImage& bild) const;
    QImage rendereGroesse(int breite, int hoehe);

    TBildAnsichtModell m_;
    std::unique_ptr<drawing::render::TOffscreenKontext> kontext_;
    std::unique_ptr<drawing::render::TDxfZeichner> zeichner_;
    QString renderFehler_;
    TMmAbbildung mm_;
    QImage streckBild_;
    bool ordnet_ = false;

    // Mouse work.
    bool mausZiehen_ = false;
    bool auswahlModus_ = false;
    int mausX_ = 0;
    int mausY_ = 0;
    QPoint startPunkt_;
    TBildRechteck startRechteck_;
    TZiehArt ziehArt_ = ZiehKeine;
    QRect auswahl_;
    bool kontextmenueUnterdruecken_ = false;
    QMenu* kontextMenue_ = nullptr;
};

} // namespace veltocam::print
