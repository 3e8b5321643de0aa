/*
 * Keeps the geometry a watched frame had last in its plain state and turns a window state into
 * text: the constructor takes a first reading, then move and resize events refresh it.
 */
#include "shell/frame_bounds.h"

#include <QEvent>
#include <QWidget>

namespace veltocam::shell {

std::string FensterZustandText(Qt::WindowStates Zustand)
{
    // Minimized is tested first since state flags combine: a maximized window that was then
    // minimized carries both.
    if (Zustand & Qt::WindowMinimized)
        return "wsMinimized";
    if (Zustand & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return "wsMaximized";
    return "wsNormal";
}

TNormalLage::TNormalLage(QWidget* Rahmen) : QObject(Rahmen)
{
    merke(*Rahmen);
    Rahmen->installEventFilter(this);
}

bool TNormalLage::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    if (Ereignis->type() == QEvent::Move || Ereignis->type() == QEvent::Resize)
        merke(*static_cast<QWidget*>(Objekt));
    return false;
}

void TNormalLage::merke(const QWidget& Rahmen)
{
    if ((Rahmen.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0)
        Lage = Rahmen.geometry();
}

} // namespace veltocam::shell
