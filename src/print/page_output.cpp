/*
 * Draws single pages of the print set-up: a text from lines broken beforehand, or a picture
 * rendered off screen, turned and cut to its printed part, with the header on top.
 * ZeichneDruckSeite is the way in for a page; a text needs a TTextSatz built first for the same
 * device and scale, a picture goes through DruckBild. The renderer keeps its context, its drawer
 * and the last picture between calls, so drawing the same picture again skips the set-up.
 * Positions are held in millimetres and scaled to pixels for each axis.
 */
#include "print/page_output.h"

#include "drawing/render/dxf_draw.h"
#include "drawing/render/gl_context.h"
#include "drawing/tdxf.h"
#include "platform/codepage.h"
#include "print/canvas/page_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace veltocam::print {

// Defined here, where the includes make the context and drawer complete types, as unique_ptr needs
// to delete them.
TZeichnungsRenderer::TZeichnungsRenderer() = default;
TZeichnungsRenderer::~TZeichnungsRenderer() = default;

QImage TZeichnungsRenderer::Rendere(const std::shared_ptr<drawing::TDxf>& Bild, int Breite, int Hoehe)
{
    if (!Bild || Breite <= 0 || Hoehe <= 0)
        return {};
    if (Bild != bild_ || !zeichner_) {
        // The drawer was built on the old picture and goes first, since replacing bild_ may
        // release the last reference to it.
        zeichner_.reset();
        bild_ = Bild;
        if (!kontext_)
            kontext_ = std::make_unique<drawing::render::TOffscreenKontext>();
        zeichner_ = std::make_unique<drawing::render::TDxfZeichner>(*bild_, *kontext_);
        // The callback holds this, so the renderer must stay at its address as long as the drawer
        // lives.
        zeichner_->Meldung = [this](const std::string& text) {
            fehler_ = QString::fromStdString(platform::cp1252ZuUtf8(text));
        };
    }
    // A successful Draw is known by the frame count going up. If it stands still, the context may
    // still hold the previous picture, which must not be passed off as this one.
    const int frames = kontext_->Frames();
    zeichner_->Draw(0, 0, Breite, Hoehe);
    if (kontext_->Frames() == frames || kontext_->Bild().size() != QSize(Breite, Hoehe))
        return {};
    // Laid onto white paper: what the renderer leaves transparent is paper.
    QImage papier(Breite, Hoehe, QImage::Format_RGB32);
    papier.fill(Qt::white);
    QPainter p(&papier);
    p.drawImage(0, 0, kontext_->Bild());
    p.end();
    return papier;
}

double SchriftZeileMm(const QFont& Schrift)
{
    // A device of 254 dots per inch: ten pixels to the millimetre.
    QImage geraet(1, 1, QImage::Format_RGB32);
    // 10000 dots per metre; a line height of 42 pixels is thus 4.2 mm. The one-pixel image serves
    // only to give the metrics this resolution.
    geraet.setDotsPerMeterX(10000);
    geraet.setDotsPerMeterY(10000);
    return QFontMetricsF(Schrift, &geraet).height() / 10.0;
}

// One laid-out line. Absatz does not own its layout: absaetze_ does, and the layout keeps its
// address when its owning pointer is moved there.
struct TTextSatz::Zeile {
    const QTextLayout* Absatz;
    int Nummer;
    double X; // device pixels on the page
    double Y;
};

TTextSatz::TTextSatz(const TDruckInhalt& I, QPaintDevice* Geraet, double PxProMmX, double PxProMmY)
{
    QFont schrift(I.TextSchrift, Geraet);
    if (I.LaufweiteMm != 0)
        schrift.setLetterSpacing(QFont::AbsoluteSpacing, I.LaufweiteMm * PxProMmX);
    // At least one pixel, so a box without width still gives the line breaking something to work
    // with.
    const double breite = std::max(1.0, I.Dok.Breite * PxProMmX);
    const double links = I.Dok.Links * PxProMmX;
    // The first page starts at the box, later ones at the top margin; every page ends at the
    // box's bottom edge (the printable area of the output layout ends there).
    const double ende = (I.Dok.Oben + I.Dok.Hoehe) * PxProMmY;
    const double neuerAnfang = I.Seite.TopMargin * PxProMmY;
    const double extra = I.LaufhoeheMm * PxProMmY;
    QTextOption option(I.TextAusrichtung);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QString text = I.Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList absaetze = text.split(QLatin1Char('\n'));
    seiten_.emplace_back();
    double y = I.Dok.Oben * PxProMmY;
    for (const QString& absatz : absaetze) {
        auto layout = std::make_unique<QTextLayout>(absatz, schrift, Geraet);
        layout->setTextOption(option);
        layout->beginLayout();
        for (;;) {
            // Even an empty paragraph yields one line, so blank lines keep their height on the
            // page.
            QTextLine zeile = layout->createLine();
            if (!zeile.isValid())
                break;
            // The width must be set before the next createLine, as it decides where this line
            // ends.
            zeile.setLineWidth(breite);
        }
        layout->endLayout();
        for (int n = 0; n < layout->lineCount(); ++n) {
            const double h = layout->lineAt(n).height() + extra;
            // Half a pixel of rounding is forgiven: with the end at 1000 and y at 980, a line of
            // 20 stays and one of 21 opens a new page. A page without lines takes even a line that
            // is too high, which would otherwise leave an empty page before it.
            if (y + h > ende + 0.5 && !seiten_.back().empty()) {
                seiten_.emplace_back();
                y = neuerAnfang;
            }
            seiten_.back().push_back({layout.get(), n, links, y});
            y += h;
        }
        absaetze_.push_back(std::move(layout));
    }
}

TTextSatz::~TTextSatz() = default;

void TTextSatz::Zeichne(QPainter& P, int Seite) const
{
    // Pages count from 1; a number outside the text draws nothing.
    if (Seite < 1 || Seite > Seiten())
        return;
    for (const Zeile& z : seiten_[static_cast<std::size_t>(Seite - 1)]) {
        const QTextLine zeile = z.Absatz->lineAt(z.Nummer);
        // draw adds the line's own position in its paragraph, so that is taken off to let z.Y
        // alone set the height on the page.
        zeile.draw(&P, QPointF(z.X, z.Y - zeile.y()));
    }
}

// An empty image means there is nothing to draw: no printed part, no usable size or a failed
// rendering.
QImage DruckBild(const TDruckInhalt& I, double PxProMmX, double PxProMmY, TDruckZiel Ziel,
                 TZeichnungsRenderer& Renderer)
{
    const TDruckAusschnitt a = DruckAusschnitt(I.Seite, I.Dok, I.Winkel);
    TDruckBildGroesse g;
    if (!DruckBildGroesse(g, a.Druck, I.Dok, I.BildBreite, I.BildHoehe, I.Qualitaet, Ziel == TDruckZiel::Vorschau,
                          Ziel == TDruckZiel::Drucker, I.BildschirmDpi, PxProMmX, PxProMmY))
        return {};
    if (g.DruckBildBreite <= 0 || g.DruckBildHoehe <= 0 || g.DokBildBreite <= 0 || g.DokBildHoehe <= 0)
        return {};
    // The sizes in g run along the page's axes. For a box of 600 x 800 pixels at 90 degrees the
    // drawing is rendered at 800 x 600, and the turn brings it to 600 x 800.
    const bool quer = I.Winkel == 90 || I.Winkel == 270;
    // The whole document in its own orientation, turned onto the page's axes.
    QImage dok = Renderer.Rendere(I.Bild, quer ? g.DokBildHoehe : g.DokBildBreite,
                                  quer ? g.DokBildBreite : g.DokBildHoehe);
    if (dok.isNull())
        return {};
    if (I.Winkel != 0)
        dok = dok.transformed(QTransform().rotate(I.Winkel));
    // The printed part, measured along the page's axes.
    const double sx = dok.width() / I.Dok.Breite;
    const double sy = dok.height() / I.Dok.Hoehe;
    const QRectF quelle((a.Druck.Links - I.Dok.Links) * sx, (a.Druck.Oben - I.Dok.Oben) * sy, a.Druck.Breite * sx,
                        a.Druck.Hoehe * sy);
    QImage druck(g.DruckBildBreite, g.DruckBildHoehe, QImage::Format_RGB32);
    druck.fill(Qt::white);
    {
        QPainter p(&druck);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, druck.width(), druck.height()), dok, quelle);
        if (I.HintergrundAktiv && !I.Hintergrund.isNull()) {
            // The background turns with the document and lies fitted and centred; its white
            // parts leave the drawing as it is.
            const QImage hg = I.Winkel ? I.Hintergrund.transformed(QTransform().rotate(I.Winkel)) : I.Hintergrund;
            // The angle is 0 because hg is already turned; its swapped width and height are what
            // has to be fitted.
            const TBildRechteck r = HintergrundImDruck(hg.width(), hg.height(), druck.width(), druck.height(), 0);
            // The colours are joined bit by bit with AND, so dark lines of the drawing stay
            // visible under the background.
            p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            p.drawImage(QRect(r.Links, r.Oben, r.Breite, r.Hoehe), hg.convertToFormat(QImage::Format_RGB32));
        }
    }
    return druck;
}

void ZeichneKopfzeile(QPainter& P, double PxProMmX, double PxProMmY, const TDruckInhalt& I, int Seite)
{
    const QString text = QString::fromStdString(
        platform::cp1252ZuUtf8(KopfzeileFormatiert(platform::utf8ZuCp1252(I.KopfText.toStdString()), I.KopfAktiv,
                                                   [&] {
                                                       TKopfWerte w = I.KopfWerte;
                                                       w.Seite = Seite;
                                                       return w;
                                                   }())));
    if (text.isEmpty())
        return;
    // One line of the font thick, as on the screen.
    TKopfBox k = I.Kopf;
    const double dicke = SchriftZeileMm(I.KopfSchrift);
    // The thickness lies across the writing: it is the box's width for an upright header, else its
    // height.
    if (k.Senkrecht())
        k.Box.Breite = dicke;
    else
        k.Box.Hoehe = dicke;
    const QRectF box(k.Box.Links * PxProMmX, k.Box.Oben * PxProMmY, k.Box.Breite * PxProMmX, k.Box.Hoehe * PxProMmY);
    P.save();
    // Binding the font to the device makes its point size come out right at that device's
    // resolution.
    P.setFont(QFont(I.KopfSchrift, P.device()));
    P.setPen(Qt::black);
    P.translate(box.center());
    // Tenths of a degree counted counter-clockwise.
    const int grad = (k.Drehung / 10) % 360;
    // Qt turns clockwise for positive angles, hence the minus: a Drehung of 900 gives 90 and a
    // text reading upwards.
    P.rotate(-grad);
    const bool senkrecht = grad == 90 || grad == 270;
    // In the turned system the text runs along the box's longer way: a box 5 wide and 80 high
    // becomes a rectangle of 80 x 5 around the centre.
    const double w = senkrecht ? box.height() : box.width();
    const double h = senkrecht ? box.width() : box.height();
    P.drawText(QRectF(-w / 2, -h / 2, w, h), static_cast<int>(I.KopfAusrichtung | Qt::AlignVCenter) | Qt::TextSingleLine,
               text);
    P.restore();
}

void ZeichneDruckSeite(QPainter& P, double PxProMmX, double PxProMmY, const TDruckInhalt& I, const TTextSatz* Satz,
                       int Seite, TDruckZiel Ziel, TZeichnungsRenderer& Renderer)
{
    if (I.Art == TDokArt::Text) {
        // The background comes first so that the text lies over it; it is stretched to the whole
        // box.
        if (I.HintergrundAktiv && !I.Hintergrund.isNull()) {
            const QRectF box(I.Dok.Links * PxProMmX, I.Dok.Oben * PxProMmY, I.Dok.Breite * PxProMmX,
                             I.Dok.Hoehe * PxProMmY);
            P.drawImage(box, I.Hintergrund);
        }
        if (Satz) {
            P.setPen(Qt::black);
            Satz->Zeichne(P, Seite);
        }
        if (I.Rahmen)
            P.drawRect(QRectF(I.Dok.Links * PxProMmX, I.Dok.Oben * PxProMmY, I.Dok.Breite * PxProMmX,
                              I.Dok.Hoehe * PxProMmY));
    } else {
        const TDruckAusschnitt a = DruckAusschnitt(I.Seite, I.Dok, I.Winkel);
        const QRectF ziel(a.Druck.Links * PxProMmX, a.Druck.Oben * PxProMmY, a.Druck.Breite * PxProMmX,
                          a.Druck.Hoehe * PxProMmY);
        // When no part of the picture falls into the printed area, the frame is left out too; the
        // header is still drawn.
        if (ziel.width() > 0 && ziel.height() > 0) {
            const QImage bild = DruckBild(I, PxProMmX, PxProMmY, Ziel, Renderer);
            if (!bild.isNull()) {
                P.save();
                P.setRenderHint(QPainter::SmoothPixmapTransform);
                // The image may have other pixel counts than the target, so it is scaled to fill
                // exactly the printed part.
                P.drawImage(ziel, bild);
                P.restore();
            }
            if (I.Rahmen) {
                P.save();
                // 0.2 mm wide but never under one pixel: about 2.4 pixels at 300 dpi, and 1
                // instead of 0.76 at 96 dpi.
                P.setPen(QPen(Qt::black, std::max(1.0, 0.2 * PxProMmX)));
                P.setBrush(Qt::NoBrush);
                P.drawRect(ziel);
                P.restore();
            }
        }
    }
    // Drawn last for both kinds of document, so the header lies over the content where they
    // overlap.
    ZeichneKopfzeile(P, PxProMmX, PxProMmY, I, Seite);
}

} // namespace veltocam::print
