#include "texttools/calculator/sketches.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace veltocam::texttools {

namespace {

QPointF skizzeMitte(QPointF p, QPointF q)
{
    return (p + q) / 2;
}

// The foot of the perpendicular from p onto the line through a and b.
QPointF skizzeLot(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double t = QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d);
    return a + t * d;
}

double skizzeLaenge(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// A text centred on a point.
void skizzeText(QPainter& p, QPointF mitte, const QString& text)
{
    const QFontMetricsF fm(p.font());
    const QRectF r(mitte.x() - fm.horizontalAdvance(text) / 2 - 1, mitte.y() - fm.height() / 2, fm.horizontalAdvance(text) + 2,
                   fm.height());
    p.drawText(r, Qt::AlignCenter, text);
}

// The label of a side: beside its middle, away from the point `innen`.
void skizzeSeite(QPainter& p, QPointF a, QPointF b, QPointF innen, const QString& text)
{
    const QPointF m = skizzeMitte(a, b);
    QPointF n(-(b - a).y(), (b - a).x());
    n /= skizzeLaenge(n);
    if (QPointF::dotProduct(n, innen - m) > 0)
        n = -n;
    skizzeText(p, m + n * 10, text);
}

// The arc of the angle at corner `ecke` between the rays to p and q, with its name inside.
void skizzeWinkel(QPainter& p, QPointF ecke, QPointF zuP, QPointF zuQ, double radius, const QString& name)
{
    const double w1 = std::atan2(-(zuP - ecke).y(), (zuP - ecke).x());
    double w2 = std::atan2(-(zuQ - ecke).y(), (zuQ - ecke).x());
    double spann = w2 - w1;
    while (spann <= -M_PI)
        spann += 2 * M_PI;
    while (spann > M_PI)
        spann -= 2 * M_PI;
    const QRectF bogen(ecke.x() - radius, ecke.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(bogen, qRound(qRadiansToDegrees(w1) * 16), qRound(qRadiansToDegrees(spann) * 16));
    const double mitte = w1 + spann / 2;
    skizzeText(p, ecke + QPointF(std::cos(mitte), -std::sin(mitte)) * (radius + 9), name);
}

void maleDreieck(QPainter& p, const QRectF& f)
{
    const QPointF A(f.left() + 0.08 * f.width(), f.top() + 0.84 * f.height());
    const QPointF B(f.left() + 0.94 * f.width(), f.top() + 0.84 * f.height());
    const QPointF C(f.left() + 0.64 * f.width(), f.top() + 0.10 * f.height());
    const QPen linie(Qt::black, 1.6);
    p.setPen(linie);
    p.setBrush(QColor(255, 255, 225));
    p.drawPolygon(QPolygonF({A, B, C}));
    p.setBrush(Qt::NoBrush);
    // the corners and the sides opposite them
    const QPointF schwerpunkt = (A + B + C) / 3;
    const auto ecke = [&](QPointF e, const QString& name) {
        QPointF weg = e - schwerpunkt;
        weg /= skizzeLaenge(weg);
        skizzeText(p, e + weg * 10, name);
    };
    ecke(A, QStringLiteral("A"));
    ecke(B, QStringLiteral("B"));
    ecke(C, QStringLiteral("C"));
    skizzeSeite(p, B, C, A, QStringLiteral("a"));
    skizzeSeite(p, C, A, B, QStringLiteral("b"));
    skizzeSeite(p, A, B, C, QStringLiteral("c"));
    p.setPen(QPen(Qt::black, 1));
    skizzeWinkel(p, A, B, C, 18, QString::fromUtf8("α"));
    skizzeWinkel(p, B, C, A, 16, QString::fromUtf8("β"));
    skizzeWinkel(p, C, A, B, 14, QString::fromUtf8("γ"));

    // one of each derived line: the height on a from A, the median of b from B and the bisector
    // of γ from C
    const QPointF fussA = skizzeLot(A, B, C);
    p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
    p.drawLine(A, fussA);
    p.setPen(QColor(0, 0, 200));
    skizzeText(p, A + (fussA - A) * 0.55 + QPointF(8, 7), QStringLiteral("ha"));

    const QPointF mitteB = skizzeMitte(C, A);
    p.setPen(QPen(QColor(0, 128, 0), 1, Qt::DashDotLine));
    p.drawLine(B, mitteB);
    p.setPen(QColor(0, 128, 0));
    skizzeText(p, B + (mitteB - B) * 0.35 + QPointF(0, -9), QStringLiteral("sb"));

    // the bisector meets c where it divides c as b to a
    const double a = skizzeLaenge(C - B), b = skizzeLaenge(A - C);
    const QPointF aufC = A + (B - A) * (b / (a + b));
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DotLine));
    p.drawLine(C, aufC);
    p.setPen(QColor(200, 0, 0));
    skizzeText(p, C + (aufC - C) * 0.55 + QPointF(10, 0), QString::fromUtf8("wγ"));
}

void maleKreise(QPainter& p, const QRectF& f)
{
    const double teil = f.width() / 3;
    const double R = std::min(teil, f.height()) / 2 - 5;
    QFont klein = p.font();
    klein.setPointSizeF(std::max(6.0, klein.pointSizeF() * 0.8));
    p.setFont(klein);
    const QPen linie(Qt::black, 1.4);
    const QBrush flaeche(QColor(255, 255, 225));
    const QBrush ring(QColor(205, 225, 255));

    // circle: r and d
    const QPointF m1(f.left() + teil / 2, f.top() + f.height() / 2);
    p.setPen(linie);
    p.setBrush(flaeche);
    p.drawEllipse(m1, R, R);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(m1, m1 + QPointF(R, 0));
    skizzeText(p, m1 + QPointF(R / 2, -8), QStringLiteral("r"));
    p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
    p.drawLine(m1 + QPointF(0, -R), m1 + QPointF(0, R));
    p.setPen(QColor(0, 0, 200));
    skizzeText(p, m1 + QPointF(-8, R / 2), QStringLiteral("d"));
    p.setPen(Qt::black);
    skizzeText(p, m1 + QPointF(-R / 2, -R / 3), QStringLiteral("A"));
    skizzeText(p, m1 + QPointF(-R * 0.85, R * 0.95), QStringLiteral("U"));

    // ring: the inner circle ri and the ring's width ra
    const QPointF m2(f.left() + teil * 1.5, m1.y());
    const double Ri = R * 0.55;
    p.setPen(linie);
    p.setBrush(ring);
    p.drawEllipse(m2, R, R);
    p.setBrush(flaeche);
    p.drawEllipse(m2, Ri, Ri);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(m2, m2 + QPointF(Ri, 0));
    skizzeText(p, m2 + QPointF(Ri / 2, -8), QStringLiteral("ri"));
    p.setPen(QPen(QColor(200, 0, 0), 1.4));
    p.drawLine(m2 + QPointF(-Ri, 0), m2 + QPointF(-R, 0));
    p.setPen(QColor(200, 0, 0));
    skizzeText(p, m2 + QPointF(-(R + Ri) / 2, -8), QStringLiteral("ra"));
    p.setPen(Qt::black);
    skizzeText(p, m2 + QPointF(0, Ri / 2 + 2), QStringLiteral("Ai"));
    skizzeText(p, m2 + QPointF(0, (R + Ri) / 2 + 2), QStringLiteral("Aa"));

    // segment: the angle α at the centre, the chord lKS, the arc LB, the heights hi and ha
    const QPointF m3(f.left() + teil * 2.5, m1.y());
    const double halb = qDegreesToRadians(50.0);
    const QPointF s1 = m3 + QPointF(-R * std::sin(halb), -R * std::cos(halb));
    const QPointF s2 = m3 + QPointF(R * std::sin(halb), -R * std::cos(halb));
    const QRectF kreis(m3.x() - R, m3.y() - R, 2 * R, 2 * R);
    QPainterPath abschnitt;
    abschnitt.moveTo(s2);
    abschnitt.arcTo(kreis, 90 - qRadiansToDegrees(halb), 2 * qRadiansToDegrees(halb));
    abschnitt.closeSubpath();
    p.setPen(linie);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(m3, R, R);
    p.setBrush(ring);
    p.drawPath(abschnitt);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(m3, s1);
    p.drawLine(m3, s2);
    skizzeWinkel(p, m3, s2, s1, 12, QString::fromUtf8("α"));
    const QPointF sehnenMitte = skizzeMitte(s1, s2);
    const QPointF scheitel = m3 + QPointF(0, -R);
    p.setPen(QPen(QColor(0, 0, 200), 1, Qt::DashLine));
    p.drawLine(m3 + QPointF(0, -12), sehnenMitte);
    p.setPen(QPen(QColor(200, 0, 0), 1.4));
    p.drawLine(sehnenMitte, scheitel);
    p.setPen(QColor(0, 0, 200));
    skizzeText(p, skizzeMitte(m3, sehnenMitte) + QPointF(8, 4), QStringLiteral("hi"));
    p.setPen(QColor(200, 0, 0));
    skizzeText(p, scheitel + QPointF(R * 0.45, -2), QStringLiteral("ha"));
    p.setPen(Qt::black);
    skizzeText(p, m3 + QPointF(-R - 12, -R * 0.55), QStringLiteral("lKS"));
    skizzeText(p, m3 + QPointF(R + 9, -R * 0.55), QStringLiteral("LB"));
}

} // namespace

TGeometrieSkizze::TGeometrieSkizze(Art art, QWidget* parent) : QWidget(parent), art_(art)
{
    setObjectName(art == Dreieck ? QStringLiteral("Image1") : QStringLiteral("Image2"));
}

QSize TGeometrieSkizze::sizeHint() const
{
    const int zeile = fontMetrics().height();
    return art_ == Dreieck ? QSize(zeile * 14, zeile * 10) : QSize(zeile * 19, zeile * 5);
}

void TGeometrieSkizze::Male(Art art, QPainter& p, const QRectF& flaeche)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(flaeche, Qt::white);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(flaeche.adjusted(0, 0, -1, -1));
    if (art == Dreieck)
        maleDreieck(p, flaeche);
    else
        maleKreise(p, flaeche);
    p.restore();
}

void TGeometrieSkizze::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Male(art_, p, rect());
}

} // namespace veltocam::texttools
