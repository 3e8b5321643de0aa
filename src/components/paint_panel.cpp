#include "components/paint_panel.h"

#include <QPainter>

namespace veltocam::components {

namespace {

// One bevel: raised is light at the top left and dark at the bottom right; lowered swapped.
void bevel(QPainter& p, QRect& r, TCPaintPanel::TBevel art, int breite, const QPalette& palette)
{
    if (art == TCPaintPanel::bvNone)
        return;
    const QColor hell = palette.color(QPalette::Light);
    const QColor dunkel = palette.color(QPalette::Dark);
    const QColor& oben = art == TCPaintPanel::bvRaised ? hell : dunkel;
    const QColor& unten = art == TCPaintPanel::bvRaised ? dunkel : hell;
    for (int i = 0; i < breite && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(oben);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(unten);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

TCPaintPanel::TCPaintPanel(QWidget* parent) : QFrame(parent)
{
    Color = palette().color(QPalette::Window);
    resize(185, 41);
}

void TCPaintPanel::SetOnPaint(std::function<void(TCPaintPanel*, QPainter&)> malen)
{
    onPaint_ = std::move(malen);
    // The owner paints every pixel: no erase before painting, which avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent, static_cast<bool>(onPaint_));
    setAutoFillBackground(false);
    update();
}

void TCPaintPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    bevel(p, r, BevelOuter, BevelWidth, palette());
    for (int i = 0; i < BorderWidth && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(Color);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    bevel(p, r, BevelInner, BevelWidth, palette());
    if (!onPaint_) {
        p.fillRect(r, Color);
        p.setPen(palette().color(QPalette::WindowText));
        QString text = Caption;
        text.replace(QChar('\t'), QStringLiteral("        "));
        p.drawText(r, static_cast<int>(Alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
        return;
    }
    onPaint_(this, p);
}

} // namespace veltocam::components
