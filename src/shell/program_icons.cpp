/*
 * Paints the program's small pictures with QPainter instead of loading image files. ProgrammBild
 * looks an index up in its cache and on a miss has Zeichne paint a 64 by 64 picture, for which
 * Blatt and Zeilen supply the page shapes shared by several cases. ProgrammSymbol paints one
 * larger picture on its first call. Both keep their results in static variables and use QPixmap,
 * so they need an existing QGuiApplication and belong in its thread.
 */
#include "shell/program_icons.h"

#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veltocam::shell {

namespace icon_detail {

// The cases below use fixed coordinates for 64 by 64, so changing this alone would crop the
// pictures or leave space, not scale them.
constexpr int G = 64;

// Draws a page with its top right corner cut off by 12 units each way: QRectF(8, 5, 44, 54) is cut
// from (40, 5) to (52, 17). The pen and brush stay changed afterwards, so callers set their own
// before drawing on.
void Blatt(QPainter& p, const QRectF& r, const QColor& rand)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 12, r.top());
    path.lineTo(r.right(), r.top() + 12);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(rand, 3));
    p.setBrush(QColor(252, 252, 248));
    p.drawPath(path);
}

// The rectangle is the page given to Blatt. Lines start 16 below its top, 9 apart, and every
// second one is 8 shorter: with top 4, five lines lie at y 20, 29, 38, 47 and 56, still above the
// bottom edge at 60. So anzahl has to suit the height.
void Zeilen(QPainter& p, const QRectF& r, const QColor& farbe, int anzahl)
{
    p.setPen(QPen(farbe, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < anzahl; ++i) {
        qreal y = r.top() + 16 + i * 9;
        p.drawLine(QPointF(r.left() + 7, y), QPointF(r.right() - 8 - (i % 2) * 8, y));
    }
}

QPixmap Zeichne(int index)
{
    QPixmap bild(G, G);
    // A new QPixmap has undefined content; this keeps the area around the shapes see-through.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 43: { // end the program: a red power button
        // The centre lies up and left of the disc's centre (32, 32), which puts the highlight
        // there.
        QRadialGradient g(QPointF(26, 24), 34);
        g.setColorAt(0, QColor(255, 120, 110));
        g.setColorAt(1, QColor(190, 20, 20));
        p.setBrush(g);
        p.setPen(QPen(QColor(120, 10, 10), 2));
        p.drawEllipse(QRectF(5, 5, 54, 54));
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // From 120 over 300 degrees ends at 420, that is 60, which leaves the gap at the top for
        // the line at x 32.
        p.drawArc(QRectF(18, 19, 28, 28), 120 * 16, 300 * 16);
        p.drawLine(QPointF(32, 13), QPointF(32, 31));
        break;
    }
    case 139: { // drilling window: a plate with a grid of holes
        QLinearGradient g(0, 8, 0, 56);
        g.setColorAt(0, QColor(200, 210, 222));
        g.setColorAt(1, QColor(120, 134, 152));
        p.setBrush(g);
        p.setPen(QPen(QColor(60, 70, 85), 2));
        p.drawRoundedRect(QRectF(5, 9, 54, 46), 6, 6);
        p.setPen(QPen(QColor(30, 30, 40), 1.5));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                p.setBrush(r == 1 && c == 2 ? QColor(230, 40, 30) : QColor(40, 44, 52));
                p.drawEllipse(QPointF(14 + c * 12, 20 + r * 12), 4, 4);
            }
        break;
    }
    case 140: { // contour window: a part contour with its tool path
        QPainterPath teil;
        teil.moveTo(10, 50);
        teil.lineTo(10, 22);
        teil.quadTo(10, 12, 20, 12);
        teil.lineTo(36, 12);
        teil.lineTo(54, 30);
        teil.lineTo(54, 50);
        teil.closeSubpath();
        p.setPen(QPen(QColor(0, 150, 60), 3, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(teil);
        QPainterPath innen;
        // Runs 6 units inside the outer contour along the straight sides, for example (16, 44)
        // against (10, 50).
        innen.moveTo(16, 44);
        innen.lineTo(16, 24);
        innen.quadTo(16, 18, 22, 18);
        innen.lineTo(34, 18);
        innen.lineTo(48, 32);
        innen.lineTo(48, 44);
        innen.closeSubpath();
        QLinearGradient g(0, 18, 0, 44);
        g.setColorAt(0, QColor(90, 150, 235));
        g.setColorAt(1, QColor(30, 80, 180));
        p.setPen(QPen(QColor(10, 40, 120), 2));
        p.setBrush(g);
        p.drawPath(innen);
        p.setPen(QPen(QColor(230, 40, 30), 2));
        p.setBrush(QColor(255, 210, 60));
        p.drawEllipse(QPointF(10, 50), 5, 5);
        break;
    }
    case 80: { // calendar
        p.setPen(QPen(QColor(90, 90, 100), 2));
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(7, 10, 50, 46), 5, 5);
        p.setBrush(QColor(200, 40, 40));
        p.drawRoundedRect(QRectF(7, 10, 50, 14), 5, 5);
        p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 5), QPointF(19, 15));
        p.drawLine(QPointF(45, 5), QPointF(45, 15));
        // Without an outline each cell keeps its 6 by 5 size; the last one ends at (54, 50),
        // inside the sheet.
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) {
                p.setBrush(r == 1 && c == 3 ? QColor(200, 40, 40) : QColor(120, 130, 150));
                p.drawRect(QRectF(12 + c * 9, 29 + r * 8, 6, 5));
            }
        break;
    }
    case 88: { // calculator
        QLinearGradient g(0, 4, 0, 60);
        g.setColorAt(0, QColor(90, 96, 110));
        g.setColorAt(1, QColor(40, 44, 52));
        p.setBrush(g);
        p.setPen(QPen(QColor(20, 20, 25), 2));
        p.drawRoundedRect(QRectF(12, 4, 40, 56), 6, 6);
        p.setBrush(QColor(170, 210, 160));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(17, 9, 30, 12));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // The right column ends at 17 + 22 + 8 = 47, level with the display above.
                p.setBrush(c == 2 ? QColor(240, 140, 40) : QColor(225, 225, 230));
                p.drawRoundedRect(QRectF(17 + c * 11, 26 + r * 11, 8, 8), 2, 2);
            }
        break;
    }
    case 99: { // direct help: a pointer with a question mark
        p.setBrush(QColor(40, 110, 210));
        p.setPen(QPen(QColor(20, 60, 140), 2));
        p.drawEllipse(QRectF(22, 4, 38, 38));
        QFont f;
        f.setBold(true);
        // A size in pixels keeps the character fitting its circle whatever the screen's
        // resolution.
        f.setPixelSize(30);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(22, 4, 38, 38), Qt::AlignCenter, QStringLiteral("?"));
        QPainterPath pfeil;
        pfeil.moveTo(6, 24);
        pfeil.lineTo(6, 58);
        pfeil.lineTo(14, 50);
        pfeil.lineTo(20, 62);
        pfeil.lineTo(25, 60);
        pfeil.lineTo(19, 48);
        pfeil.lineTo(30, 48);
        pfeil.closeSubpath();
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawPath(pfeil);
        break;
    }
    case 100: { // own information: a note with an "i"
        Blatt(p, QRectF(8, 5, 44, 54), QColor(110, 110, 120));
        Zeilen(p, QRectF(8, 5, 44, 54), QColor(160, 170, 190), 4);
        // Painted after the lines, so the disc covers the ends of the lower two. Its white pen
        // also colours the letter.
        p.setBrush(QColor(30, 140, 70));
        p.setPen(QPen(Qt::white, 2));
        p.drawEllipse(QRectF(34, 34, 26, 26));
        QFont f(QStringLiteral("serif"));
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRectF(34, 34, 26, 26), Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    case 79: { // text editor
        Blatt(p, QRectF(10, 4, 44, 56), QColor(90, 100, 120));
        Zeilen(p, QRectF(10, 4, 44, 56), QColor(40, 90, 170), 5);
        break;
    }
    case 111: { // picture view: a framed picture with a magnifier
        p.setPen(QPen(QColor(90, 100, 120), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 8, 46, 38));
        p.setPen(QPen(QColor(30, 90, 170), 3));
        p.drawLine(QPointF(10, 40), QPointF(24, 22));
        p.drawLine(QPointF(24, 22), QPointF(34, 34));
        p.drawLine(QPointF(34, 34), QPointF(46, 14));
        // Alpha 160 lets the picture's line show through the lens.
        p.setBrush(QColor(200, 225, 250, 160));
        p.setPen(QPen(QColor(40, 40, 40), 3));
        p.drawEllipse(QRectF(30, 28, 22, 22));
        p.drawLine(QPointF(49, 47), QPointF(60, 58));
        break;
    }
    case 112: { // compare: two pages side by side
        Blatt(p, QRectF(4, 8, 30, 48), QColor(90, 100, 120));
        // The pages overlap between x 30 and 34, where the second covers the edge of the first.
        Blatt(p, QRectF(30, 8, 30, 48), QColor(90, 100, 120));
        p.setPen(QPen(QColor(210, 50, 40), 3));
        p.drawLine(QPointF(9, 26), QPointF(28, 26));
        p.setPen(QPen(QColor(30, 150, 60), 3));
        p.drawLine(QPointF(35, 26), QPointF(54, 26));
        p.setPen(QPen(QColor(140, 150, 170), 3));
        p.drawLine(QPointF(9, 36), QPointF(28, 36));
        p.drawLine(QPointF(35, 36), QPointF(54, 36));
        break;
    }
    default:
        // A null pixmap makes ProgrammBild store an empty icon.
        return {};
    }
    return bild;
}

} // namespace icon_detail

QIcon ProgrammBild(int index)
{
    static QMap<int, QIcon> speicher;
    auto it = speicher.find(index);
    if (it != speicher.end())
        return *it;
    QPixmap bild = icon_detail::Zeichne(index);
    QIcon icon = bild.isNull() ? QIcon() : QIcon(bild);
    // Empty icons are stored too, so an unknown index also reaches Zeichne just once.
    speicher.insert(index, icon);
    return icon;
}

QIcon ProgrammSymbol()
{
    static QIcon symbol = [] {
        QPixmap bild(128, 128);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 128);
        g.setColorAt(0, QColor(40, 100, 200));
        g.setColorAt(1, QColor(12, 40, 110));
        p.setBrush(g);
        p.setPen(QPen(QColor(8, 24, 70), 3));
        p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
        QPainterPath v;
        v.moveTo(26, 28);
        v.lineTo(64, 102);
        v.lineTo(102, 28);
        p.setPen(QPen(QColor(255, 200, 40), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The path is open, but drawPath would fill it as if closed, with the gradient still set;
        // the circle below also stays unfilled.
        p.setBrush(Qt::NoBrush);
        p.drawPath(v);
        p.setPen(QPen(Qt::white, 3, Qt::DashLine));
        p.drawEllipse(QPointF(64, 102), 10, 10);
        return QIcon(bild);
    }();
    return symbol;
}

} // namespace veltocam::shell
