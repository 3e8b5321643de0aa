#include "contour/window/mouse_action_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace veltocam::contour {

namespace maus_bild {

constexpr int Seite = 32;

const QColor Linie(40, 44, 52);
const QColor Setzen(30, 90, 200);
const QColor Andocken(220, 30, 30);

// The mouse pointer with its tip at (x, y).
void Zeiger(QPainter& p, qreal x, qreal y)
{
    QPainterPath pfeil;
    pfeil.moveTo(x, y);
    pfeil.lineTo(x, y + 14);
    pfeil.lineTo(x + 4, y + 10.5);
    pfeil.lineTo(x + 7, y + 16);
    pfeil.lineTo(x + 9.5, y + 14.5);
    pfeil.lineTo(x + 6.5, y + 9.5);
    pfeil.lineTo(x + 11, y + 9.5);
    pfeil.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(pfeil);
}

// The taken point: a blue dot (set) or a red ring around it (docked).
void Marke(QPainter& p, QPointF punkt, bool andocken)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Setzen);
    p.drawEllipse(punkt, 3, 3);
    if (andocken) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Andocken, 2));
        p.drawEllipse(punkt, 7, 7);
    }
}

void Strich(QPainter& p, qreal breite = 2.4)
{
    p.setPen(QPen(Linie, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// A line from lower left to upper right.
constexpr QPointF GeradeStart(8, 24);
constexpr QPointF GeradeEnde(24, 8);

// An arc around (16, 22) of radius 12 from 0 to 150 degrees.
constexpr QPointF BogenMitte(16, 22);
const QRectF BogenRahmen(4, 10, 24, 24);
constexpr QPointF BogenStart(28, 22);
constexpr QPointF BogenEnde(5.61, 16);

void Bogen(QPainter& p)
{
    Strich(p);
    p.drawArc(BogenRahmen, 0, 150 * 16);
}

void Schenkel(QPainter& p, QPointF bis)
{
    p.setPen(QPen(Setzen, 2, Qt::DashLine, Qt::RoundCap));
    p.drawLine(BogenMitte, bis);
}

QPixmap Zeichne(int aktion)
{
    QPixmap bild(Seite, Seite);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const bool andocken = aktion == 4 || aktion == 6 || aktion == 8 || aktion == 10;
    switch (aktion) {
    case 0: // select an object: the pointer on one line
        Strich(p);
        p.drawLine(GeradeStart, GeradeEnde);
        Zeiger(p, 14, 15);
        break;
    case 1: { // select a contour: the pointer on a closed outline
        Strich(p);
        QPainterPath kontur;
        kontur.moveTo(4, 26);
        kontur.lineTo(4, 8);
        kontur.lineTo(20, 4);
        kontur.quadTo(28, 10, 26, 18);
        kontur.lineTo(18, 26);
        kontur.closeSubpath();
        p.drawPath(kontur);
        Zeiger(p, 17, 14);
        break;
    }
    case 2: // selection rectangle: a dashed frame drawn from corner to corner
        p.setPen(QPen(Linie, 1.6, Qt::DashLine));
        p.setBrush(QColor(30, 90, 200, 40));
        p.drawRect(QRectF(3, 3, 20, 16));
        Zeiger(p, 23, 19);
        break;
    case 3:
    case 4: { // set or dock a point: a cross hair on the point
        p.setPen(QPen(Linie, 1.4));
        p.drawLine(QPointF(16, 2), QPointF(16, 30));
        p.drawLine(QPointF(2, 16), QPointF(30, 16));
        Marke(p, QPointF(16, 16), andocken);
        break;
    }
    case 5:
    case 6:
    case 7:
    case 8: { // start or end point of a line
        Strich(p);
        p.drawLine(GeradeStart, GeradeEnde);
        Marke(p, aktion <= 6 ? GeradeStart : GeradeEnde, andocken);
        break;
    }
    case 9:
    case 10: // middle point of an arc
        Bogen(p);
        Marke(p, BogenMitte, andocken);
        break;
    case 11:
    case 12: { // start or end angle of an arc: the leg from the middle to that end
        Bogen(p);
        const QPointF bis = aktion == 11 ? BogenStart : BogenEnde;
        Schenkel(p, bis);
        p.setPen(Qt::NoPen);
        p.setBrush(Setzen);
        p.drawEllipse(bis, 3, 3);
        p.setBrush(Linie);
        p.drawEllipse(BogenMitte, 1.8, 1.8);
        break;
    }
    default:
        break;
    }
    return bild;
}

} // namespace maus_bild

QIcon MausAktionBild(int Aktion)
{
    // Drawn once and kept to the end of the process: pixmaps must not outlive the application
    // object in a static destructor.
    static const auto* bilder = [] {
        auto* b = new std::array<QIcon, MausAktionAnzahl>;
        for (int i = 0; i < MausAktionAnzahl; ++i)
            (*b)[static_cast<std::size_t>(i)] = QIcon(maus_bild::Zeichne(i));
        return b;
    }();
    if (Aktion < 0 || Aktion >= MausAktionAnzahl)
        return {};
    return (*bilder)[static_cast<std::size_t>(Aktion)];
}

} // namespace veltocam::contour
