#pragma once

// A wheel notch as the window system delivers one: a spontaneous wheel event at a screen point,
// handed to the widget under that point. Qt's own handling of a user's wheel applies to it: a
// control with the wheel-focus policy takes the focus first, and a turn the widget leaves goes
// on to its parents up to the window.

#include <QApplication>
#include <QPoint>
#include <QPointF>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace veltocam::testing {

// One notch (delta 120 away from the user, -120 towards) at the screen point; the widget that
// was under it, nullptr when none was (then nothing is sent).
inline QWidget* DreheRad(const QPoint& global, int delta, Qt::KeyboardModifiers tasten = Qt::NoModifier)
{
    QWidget* ziel = QApplication::widgetAt(global);
    if (ziel == nullptr)
        return nullptr;
    QWheelEvent e(QPointF(ziel->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                  tasten, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(ziel, &e);
    return ziel;
}

} // namespace veltocam::testing
