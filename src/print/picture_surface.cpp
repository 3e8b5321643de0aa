/*
 * Shows one drawing as a rectangle that can be scrolled, zoomed and turned, and turns mouse work
 * into panning, edge dragging and selecting. The rectangle m_.Flaeche, in client coordinates, is
 * the state everything shares: zoom methods change its size through the model, then platziere() or
 * ordne() settle scroll bars and position. Only after that does SetzePaintBoxBildStretch() render
 * the drawing unturned into streckBild_. paintEvent() never renders; it stretches and turns that
 * bitmap into the rectangle, so a size change without a following render shows the old bitmap
 * scaled.
 */
#include "print/picture_surface.h"

#include "drawing/render/dxf_draw.h"
#include "drawing/render/gl_context.h"
#include "drawing/tdxf.h"
#include "platform/codepage.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace veltocam::print {

namespace {

// The hourglass for a block, restored however it is left.
struct SanduhrFlaeche {
    // Qt keeps override cursors on a stack, so each object takes back just the one it pushed, and
    // blocks may nest.
    SanduhrFlaeche() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SanduhrFlaeche() { QApplication::restoreOverrideCursor(); }
    SanduhrFlaeche(const SanduhrFlaeche&) = delete;
    SanduhrFlaeche& operator=(const SanduhrFlaeche&) = delete;
};

// Above this width or height mouseMoveEvent() gives up at once: no dragging, no selecting, no
// position text.
constexpr int GroessteMausFlaeche = 32767;

} // namespace

TBildFlaeche::TBildFlaeche(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBoxBMP"));
    viewport()->setObjectName(QStringLiteral("PaintBox1"));
    // Without tracking, moves arrive only while a button is down, and neither the edge cursors nor
    // the position text would follow the pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Right clicks must arrive as plain press and release, because mouseReleaseEvent() decides
    // between the context menu and a finished selection.
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
}

TBildFlaeche::~TBildFlaeche()
{
    // The drawer refers to the picture and the context: it goes first.
    zeichner_.reset();
    kontext_.reset();
}

void TBildFlaeche::SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe)
{
    // The drawer was built on a reference to the old picture, which the next line may release.
    // rendereGroesse() builds a new one on demand; nothing is rendered here.
    zeichner_.reset();
    m_.SetzeBild(std::move(bild), breite, hoehe);
    renderFehler_.clear();
    if (m_.Bild) {
        m_.Bild->AnimationVerzoegerung = 0; // the view shows the finished picture at once
        // The scale of the picture at zoom 100, before a render fits the drawing to a bitmap.
        mm_.MinX = m_.Bild->GrenzeMin.X;
        mm_.MaxY = m_.Bild->GrenzeMax.Y;
        mm_.PixelProMm = m_.Bild->PixelProMm > 0 ? m_.Bild->PixelProMm : 1;
        mm_.Rand = m_.Bild->Rand;
        mm_.EigenBreite = breite;
        mm_.EigenHoehe = hoehe;
    }
}

// ---- layout of the surface in the client area ----

bool TBildFlaeche::brauchtH() const
{
    // Each bar takes room from the other direction, so the first guess is corrected once. With a
    // view of 400 x 300, a bar of 16 and a surface of 390 x 310, the width fits at first, but the
    // vertical bar leaves 384, so a horizontal bar is needed too.
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int bw = width() - 2 * frameWidth();
    const int bh = height() - 2 * frameWidth();
    const bool h = m_.Flaeche.Breite > bw;
    const bool v = m_.Flaeche.Hoehe > bh - (h ? sb : 0);
    return m_.Flaeche.Breite > bw - (v ? sb : 0);
}

bool TBildFlaeche::brauchtV() const
{
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int bh = height() - 2 * frameWidth();
    return m_.Flaeche.Hoehe > bh - (brauchtH() ? sb : 0);
}

// Worked out from the outer size, not read from the viewport, whose size depends on the bars
// currently switched on.
int TBildFlaeche::ClientBreite() const
{
    return width() - 2 * frameWidth() - (brauchtV() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
}

int TBildFlaeche::ClientHoehe() const
{
    return height() - 2 * frameWidth() - (brauchtH() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
}

void TBildFlaeche::ordne()
{
    // While this is set, scrollContentsBy() leaves the surface alone when the new ranges move the
    // bar values.
    ordnet_ = true;
    const bool h = brauchtH();
    const bool v = brauchtV();
    setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int cw = ClientBreite();
    const int ch = ClientHoehe();
    // A surface of 1000 in a view of 400 gives 0 to 600; at 600 its right edge meets the view's.
    // Without a bar the value falls back to 0.
    horizontalScrollBar()->setRange(0, h ? m_.Flaeche.Breite - cw : 0);
    horizontalScrollBar()->setPageStep(std::max(1, cw));
    horizontalScrollBar()->setSingleStep(std::max(1, cw / 20));
    verticalScrollBar()->setRange(0, v ? m_.Flaeche.Hoehe - ch : 0);
    verticalScrollBar()->setPageStep(std::max(1, ch));
    verticalScrollBar()->setSingleStep(std::max(1, ch / 20));
    // Without a bar the position belongs to platziere(), Zentrieren() or a drag and must not be
    // overwritten with the bar's 0.
    if (h)
        m_.Flaeche.Links = -horizontalScrollBar()->value();
    if (v)
        m_.Flaeche.Oben = -verticalScrollBar()->value();
    ordnet_ = false;
    viewport()->update();
}

void TBildFlaeche::scrollContentsBy(int, int)
{
    if (ordnet_)
        return;
    // The position is taken from the absolute bar values, not from the deltas, so no error can add
    // up.
    if (brauchtH())
        m_.Flaeche.Links = -horizontalScrollBar()->value();
    if (brauchtV())
        m_.Flaeche.Oben = -verticalScrollBar()->value();
    viewport()->update();
}

void TBildFlaeche::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    ordne();
}

TBildRechteck TBildFlaeche::Sichtbar() const
{
    return SichtbarerTeil(m_.Flaeche, ClientBreite(), ClientHoehe());
}

QPoint TBildFlaeche::inFlaeche(QPoint client) const
{
    // A scrolled surface has a negative origin: with Links at -200, client x 50 is surface x 250.
    return client - QPoint(m_.Flaeche.Links, m_.Flaeche.Oben);
}

// ---- zoom ----

double TBildFlaeche::AktZoom() const
{
    return m_.AktZoom();
}

void TBildFlaeche::zeigeZoom()
{
    // The window takes this signal as the end of the fit mode, so a caller that wants to stay in
    // it has to set the mode again afterwards.
    emit ZoomAngezeigt(QString::number(AktZoom(), 'f', 2));
}

double TBildFlaeche::Einpassen()
{
    // The bars go to zero before the new rectangle is set; otherwise an old scroll position could
    // be carried into it.
    ordnet_ = true;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    ordnet_ = false;
    m_.Flaeche = EinpassenInClient(m_.BildBreite, m_.BildHoehe, width() - 2 * frameWidth(), height() - 2 * frameWidth());
    ordne();
    zeigeZoom();
    SetzePaintBoxBildStretch();
    return AktZoom();
}

void TBildFlaeche::SetzeZoomProzent(double z)
{
    // Written as a negated comparison so that a NaN is turned away as well.
    if (!(z > 0) || m_.BildBreite <= 0 || m_.BildHoehe <= 0)
        return;
    double c = AktZoom();
    if (c <= 0)
        c = z;
    // The surface point in the middle of the view, scaled to the new zoom; it must be taken before
    // GroesseBeiZoom() changes the surface. With the bar at 100, a view of 400 and a change from
    // 50 to 100, 300 becomes 600, and platziere() then sets the bar to 400.
    const double cx = (brauchtH() ? ClientBreite() / 2.0 + horizontalScrollBar()->value() : m_.Flaeche.Breite / 2.0) / c * z;
    const double cy = (brauchtV() ? ClientHoehe() / 2.0 + verticalScrollBar()->value() : m_.Flaeche.Hoehe / 2.0) / c * z;
    m_.GroesseBeiZoom(z);
    platziere({cx, cy}, std::nullopt);
    SetzePaintBoxBildStretch();
}

void TBildFlaeche::platziere(QPointF punkt, std::optional<QPoint> anker)
{
    // The ranges must fit the new size first, since setValue() clamps to them.
    ordne();
    const QPointF ziel = anker ? QPointF(*anker) : QPointF(ClientBreite() / 2.0, ClientHoehe() / 2.0);
    if (brauchtH()) {
        // The position is read back because the value may have been clamped, and an unchanged
        // value sends no scroll message.
        horizontalScrollBar()->setValue(RundeGerade(punkt.x() - ziel.x()));
        m_.Flaeche.Links = -horizontalScrollBar()->value();
    } else {
        m_.Flaeche.Links = (ClientBreite() - m_.Flaeche.Breite) / 2;
    }
    if (brauchtV()) {
        verticalScrollBar()->setValue(RundeGerade(punkt.y() - ziel.y()));
        m_.Flaeche.Oben = -verticalScrollBar()->value();
    } else {
        m_.Flaeche.Oben = (ClientHoehe() - m_.Flaeche.Hoehe) / 2;
    }
    viewport()->update();
}

void TBildFlaeche::SetzePixelGroesse(int pixel, bool NachBreite)
{
    if (pixel < 1 || m_.BildBreite <= 0 || m_.BildHoehe <= 0)
        return;
    // For a picture of 800 x 600, 400 pixels mean 50 percent by width and 66.67 percent by height.
    SetzeZoomProzent(NachBreite ? pixel * 100.0 / m_.BildBreite : pixel * 100.0 / m_.BildHoehe);
}

void TBildFlaeche::ZoomUmAnker(double z, QPoint anker)
{
    const double alt = AktZoom();
    if (!(z > 0) || alt <= 0) {
        SetzeZoomProzent(z);
        return;
    }
    // The anchor's distance from the surface origin grows with the zoom. Anchor 100 on a surface
    // at -200, going from 50 to 100, gives 600; platziere() sets the bar to 500, and the same
    // point lies under the anchor again.
    const QPointF abstand = QPointF(anker - QPoint(m_.Flaeche.Links, m_.Flaeche.Oben)) * (z / alt);
    m_.GroesseBeiZoom(z);
    platziere(abstand, anker);
    SetzePaintBoxBildStretch();
}

void TBildFlaeche::Zentrieren()
{
    if (brauchtH())
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
    else
        m_.Flaeche.Links = (ClientBreite() - m_.Flaeche.Breite) / 2;
    if (brauchtV())
        verticalScrollBar()->setValue(verticalScrollBar()->maximum() / 2);
    else
        m_.Flaeche.Oben = (ClientHoehe() - m_.Flaeche.Hoehe) / 2;
    viewport()->update();
}

void TBildFlaeche::Drehe(bool Links)
{
    // Only the model turns here. Bars, size and bitmap follow when the window calls SetzeZoom()
    // after it.
    m_.Drehe(Links);
}

void TBildFlaeche::ZoomNachAuswahl(const QRect& a)
{
    const double c = print::ZoomNachAuswahl(m_.Flaeche.Breite, m_.BildBreite, a.width(), ClientBreite());
    if (c <= 0)
        return;
    // The factor from the old surface width to the new one, taken before the surface changes.
    // Going from 800 to 1600 gives 2, so a selection from 200 to 400 has its centre at 600.
    const double k = static_cast<double>(RundeGerade(c * m_.BildBreite / 100.0)) / std::max(1, m_.Flaeche.Breite);
    const double cx = (a.x() + a.width() / 2.0) * k;
    const double cy = (a.y() + a.height() / 2.0) * k;
    m_.GroesseBeiZoom(c);
    platziere({cx, cy}, std::nullopt);
    emit ZoomAngezeigt(QString::fromStdString(ZoomText(RundeGerade(c))));
    SetzePaintBoxBildStretch();
}

// ---- rendering and painting ----

QImage TBildFlaeche::rendereGroesse(int breite, int hoehe)
{
    if (!m_.Bild || breite <= 0 || hoehe <= 0)
        return {};
    if (!zeichner_) {
        kontext_ = std::make_unique<drawing::render::TOffscreenKontext>();
        zeichner_ = std::make_unique<drawing::render::TDxfZeichner>(*m_.Bild, *kontext_);
        // Without a context the surface says so; the rest of the window works on.
        zeichner_->Meldung = [this](const std::string& text) {
            renderFehler_ = QString::fromStdString(platform::cp1252ZuUtf8(text)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        };
    }
    // A Draw() that produced nothing is recognised by an unchanged frame count or a picture of
    // another size; the caller then gets a null image, not an older frame.
    const int frames = kontext_->Frames();
    zeichner_->Draw(0, 0, breite, hoehe);
    if (kontext_->Frames() == frames || kontext_->Bild().size() != QSize(breite, hoehe))
        return {};
    return kontext_->Bild().convertToFormat(QImage::Format_RGB32);
}

void TBildFlaeche::SetzePaintBoxBildStretch()
{
    if (!m_.Bild || m_.Flaeche.Breite <= 0 || m_.Flaeche.Hoehe <= 0) {
        streckBild_ = QImage();
        viewport()->update();
        return;
    }
    const TStreckGroesse s = StreckBildGroesse(m_.Flaeche.Breite, m_.Flaeche.Hoehe, m_.Winkel);
    // The render size may force a smaller surface. Bars and zoom text are then brought into line
    // before the render.
    if (s.FlaecheGekuerzt) {
        m_.Flaeche.Breite = s.FlaecheBreite;
        m_.Flaeche.Hoehe = s.FlaecheHoehe;
        ordne();
        zeigeZoom();
    }
    {
        SanduhrFlaeche sanduhr;
        streckBild_ = rendereGroesse(s.BildBreite, s.BildHoehe);
    }
    emit BildGroesse(QStringLiteral("%1x%2 Pixel").arg(s.BildBreite).arg(s.BildHoehe));
    viewport()->update();
}

void TBildFlaeche::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0xEE, 0xEE, 0xEE));
    const QRect ziel(m_.Flaeche.Links, m_.Flaeche.Oben, m_.Flaeche.Breite, m_.Flaeche.Hoehe);
    if (!streckBild_.isNull() && !ziel.isEmpty()) {
        p.save();
        p.setClipRect(ziel & viewport()->rect());
        // The bitmap is unturned, so the painter turns about the surface centre. At 90 degrees a
        // surface of 300 x 400 is drawn as 400 x 300 around that point and covers the surface
        // exactly after the turn.
        p.translate(m_.Flaeche.Links + m_.Flaeche.Breite / 2.0, m_.Flaeche.Oben + m_.Flaeche.Hoehe / 2.0);
        p.rotate(m_.Winkel);
        const bool quer = m_.Winkel == 90 || m_.Winkel == 270;
        const double w = quer ? m_.Flaeche.Hoehe : m_.Flaeche.Breite;
        const double h = quer ? m_.Flaeche.Breite : m_.Flaeche.Hoehe;
        p.drawImage(QRectF(-w / 2, -h / 2, w, h), streckBild_);
        p.restore();
    } else if (!renderFehler_.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(viewport()->rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, renderFehler_);
    }
    if (auswahl_.isValid()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond width and height, hence the shortened rectangle.
        p.drawRect(auswahl_.translated(m_.Flaeche.Links, m_.Flaeche.Oben).adjusted(0, 0, -1, -1));
    }
}

QImage TBildFlaeche::gedreht(const QImage& bild) const
{
    if (m_.Winkel == 0 || bild.isNull())
        return bild;
    return bild.transformed(QTransform().rotate(m_.Winkel));
}

QImage TBildFlaeche::SichtbaresBild()
{
    const TBildRechteck s = Sichtbar();
    if (s.Breite <= 0 || s.Hoehe <= 0)
        return {};
    // grab() wants client coordinates, while Sichtbar() answers in surface coordinates.
    const QRect imClient(s.Links + m_.Flaeche.Links, s.Oben + m_.Flaeche.Oben, s.Breite, s.Hoehe);
    return viewport()->grab(imClient).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TBildFlaeche::BildFuerGroesse(int art)
{
    switch (art) {
    case 1:
        return gedreht(streckBild_);
    case 2:
        return SichtbaresBild();
    case 3: {
        SanduhrFlaeche sanduhr;
        // Renders afresh at the picture's own size and leaves streckBild_, and with it the view,
        // as it is.
        return gedreht(rendereGroesse(m_.EigenBreite, m_.EigenHoehe));
    }
    default:
        return {};
    }
}

// ---- positions in mm ----

QString TBildFlaeche::PositionsText(QPoint s) const
{
    if (!m_.Bild || m_.Flaeche.Breite <= 0 || m_.Flaeche.Hoehe <= 0)
        return {};
    const TMmPunkt p = MmPosition(mm_, m_.Flaeche.Breite, m_.Flaeche.Hoehe, m_.Winkel, s.x(), s.y());
    QString text = QStringLiteral("X= %1 mm  Y= %2 mm")
                       .arg(static_cast<double>(p.X), 0, 'f', 2)
                       .arg(static_cast<double>(p.Y), 0, 'f', 2);
    if (auswahl_.isValid()) {
        // Both lengths are converted with the surface width as the measure of the scale.
        const double b = static_cast<double>(MmLaenge(mm_, m_.Flaeche.Breite, m_.Winkel, auswahl_.width()));
        const double h = static_cast<double>(MmLaenge(mm_, m_.Flaeche.Breite, m_.Winkel, auswahl_.height()));
        text += QString(AuswahlText).replace(QStringLiteral("%s"), QString::number(b, 'f', 2)) +
                QString::number(h, 'f', 2) + QStringLiteral(" mm");
    }
    return text;
}

// ---- mouse work ----

bool TBildFlaeche::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Leave && !mausZiehen_)
        viewport()->unsetCursor();
    if (e->type() == QEvent::Wheel) {
        auto* rad = static_cast<QWheelEvent*>(e);
        // Ctrl and the wheel stay here even without a vertical delta, so the view never scrolls
        // while zooming; the plain wheel scrolls as usual.
        if (rad->modifiers() & Qt::ControlModifier) {
            if (rad->angleDelta().y() != 0)
                emit ZoomRad(rad->angleDelta().y() > 0);
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void TBildFlaeche::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        emit ZoomUmschalten();
        // Leaving before mausZiehen_ is set keeps the following move and release from acting as a
        // drag.
        return;
    }
    const QPoint s = inFlaeche(e->position().toPoint());
    // mouseReleaseEvent() compares with this rectangle to see whether the drag changed the size.
    startRechteck_ = m_.Flaeche;
    startPunkt_ = e->position().toPoint();
    mausX_ = s.x();
    mausY_ = s.y();
    mausZiehen_ = true;
    auswahl_ = QRect();
    auswahlModus_ = false;
    kontextmenueUnterdruecken_ = false;
    const bool auswahlTaste = e->button() == Qt::RightButton || (e->modifiers() & Qt::ShiftModifier);
    ziehArt_ = auswahlTaste ? ZiehKeine : ZiehArtBei(s.x(), s.y());
    if (e->modifiers() & Qt::ShiftModifier)
        auswahlModus_ = true;
}

void TBildFlaeche::mouseMoveEvent(QMouseEvent* e)
{
    if (m_.Flaeche.Breite > GroessteMausFlaeche || m_.Flaeche.Hoehe > GroessteMausFlaeche) {
        viewport()->unsetCursor();
        return;
    }
    const QPoint s = inFlaeche(e->position().toPoint());
    if (mausZiehen_ && e->buttons() == Qt::NoButton) {
        // Released outside: the action ends.
        mausZiehen_ = false;
        auswahlModus_ = false;
        auswahl_ = QRect();
        kontextmenueUnterdruecken_ = false;
        viewport()->update();
    }
    if (!mausZiehen_) {
        ziehArt_ = ZiehArtBei(s.x(), s.y());
        // Indexed by ziehArt_, so the order must match the values of TZiehArt.
        static const Qt::CursorShape zeiger[] = {Qt::SizeAllCursor, Qt::SizeAllCursor, Qt::SizeHorCursor,
                                                 Qt::SizeAllCursor, Qt::SizeVerCursor, Qt::SizeAllCursor,
                                                 Qt::SizeFDiagCursor};
        Qt::CursorShape form = zeiger[ziehArt_];
        if ((e->buttons() & Qt::RightButton) || (e->modifiers() & Qt::ShiftModifier)) {
            form = Qt::DragMoveCursor;
            ziehArt_ = ZiehKeine;
        }
        viewport()->setCursor(form);
        emit Position(PositionsText(s));
        return;
    }
    const bool rechts = e->buttons() & Qt::RightButton;
    if (rechts || (e->modifiers() & Qt::ShiftModifier)) {
        const QPoint weg = e->position().toPoint() - startPunkt_;
        // A right click may wobble by up to 9 pixels each way and still open the context menu; 10
        // in either direction start a selection. With Shift there is no such tolerance.
        if (!auswahlModus_ && rechts && std::abs(weg.x()) < 10 && std::abs(weg.y()) < 10) {
            emit Position(PositionsText(s));
            return;
        }
        auswahlModus_ = true;
        ziehArt_ = ZiehKeine;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (auswahlModus_) {
        QRect r = QRect(QPoint(mausX_, mausY_), s).normalized();
        // The extra pixel admits the far edge as an end point, and the next line takes it off
        // again. On a surface 300 wide, a drag from 250 to 400 is cut to 51 and then to 50. A
        // start on the far edge itself leaves width 0, an invalid selection.
        r = r.intersected(QRect(0, 0, m_.Flaeche.Breite + 1, m_.Flaeche.Hoehe + 1));
        auswahl_ = QRect(r.left(), r.top(), std::min(r.width(), m_.Flaeche.Breite - r.left()), std::min(r.height(), m_.Flaeche.Hoehe - r.top()));
        viewport()->update();
    } else if (ziehArt_ == ZiehKeine) {
        // The grabbed surface point stays under the pointer: grabbed at 300 and now over 320, the
        // bar goes back by 20.
        if (brauchtH())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + mausX_ - s.x());
        else
            VerschiebeAchse(m_.Flaeche.Links, mausX_, s.x(), m_.Flaeche.Breite, ClientBreite());
        if (brauchtV())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + mausY_ - s.y());
        else
            VerschiebeAchse(m_.Flaeche.Oben, mausY_, s.y(), m_.Flaeche.Hoehe, ClientHoehe());
        viewport()->update();
    } else {
        const double q = m_.BildHoehe != 0 ? static_cast<double>(m_.BildBreite) / m_.BildHoehe : 1;
        // Only the rectangle changes during the drag; the bitmap is stretched until the release
        // renders it anew.
        ZieheKante(m_.Flaeche, ziehArt_, s.x(), s.y(), mausX_, mausY_, q, brauchtH(), brauchtV());
        ordne();
        zeigeZoom();
    }
    // Converted again, because panning or resizing may have moved the surface under the pointer.
    emit Position(PositionsText(inFlaeche(e->position().toPoint())));
}

void TBildFlaeche::mouseReleaseEvent(QMouseEvent* e)
{
    if (!mausZiehen_) {
        if (e->button() == Qt::RightButton && kontextMenue_ && !kontextmenueUnterdruecken_)
            kontextMenue_->popup(e->globalPosition().toPoint());
        return;
    }
    mausZiehen_ = false;
    if (auswahlModus_) {
        auswahlModus_ = false;
        kontextmenueUnterdruecken_ = true;
        // auswahl_ stays set while the menu is open, so the dotted frame remains visible; the copy
        // serves the chosen action afterwards.
        const QRect a = auswahl_;
        int wahl = 0;
        if (a.isValid()) {
            if (AuswahlWahl) {
                wahl = AuswahlWahl(e->globalPosition().toPoint());
            } else {
                QMenu menue(this);
                menue.setObjectName(QStringLiteral("PopupMenuZoom"));
                QAction* zoom = menue.addAction(AuswahlMenueTexte[0]);
                QAction* kopie = menue.addAction(AuswahlMenueTexte[1]);
                menue.addSeparator();
                menue.addAction(AuswahlMenueTexte[2]);
                QAction* gewaehlt = menue.exec(e->globalPosition().toPoint());
                wahl = gewaehlt == zoom ? 1 : gewaehlt == kopie ? 2 : 0;
            }
        }
        // Cleared before the grab below, which paints the viewport again and would copy the dotted
        // frame into the picture.
        auswahl_ = QRect();
        viewport()->update();
        if (wahl == 2) {
            SanduhrFlaeche sanduhr;
            const QImage teil = viewport()->grab(a.translated(m_.Flaeche.Links, m_.Flaeche.Oben)).toImage();
            QApplication::clipboard()->setImage(teil);
        } else if (wahl == 1) {
            ZoomNachAuswahl(a);
        }
        viewport()->unsetCursor();
        return;
    }
    if (e->button() == Qt::RightButton && !kontextmenueUnterdruecken_ && kontextMenue_) {
        kontextMenue_->popup(e->globalPosition().toPoint());
        return;
    }
    // A mere pan keeps the size and needs no render.
    if (m_.Flaeche.Breite != startRechteck_.Breite || m_.Flaeche.Hoehe != startRechteck_.Hoehe)
        SetzePaintBoxBildStretch();
    viewport()->unsetCursor();
    viewport()->update();
}

void TBildFlaeche::contextMenuEvent(QContextMenuEvent* e)
{
    // Accepted so that it does not travel up to the window's own handler.
    e->accept();
}

} // namespace veltocam::print
