#pragma once

// The normal bounds of a window inside the main window's MDI area: its frame has no normal
// geometry of its own while it is maximized or minimized, so the bounds it had last while it was
// neither are kept by watching it. The contour and the drilling window store them in the user
// settings file with the state "wsNormal", "wsMinimized" or "wsMaximized".

#include <QObject>
#include <QRect>

#include <string>

class QWidget;

namespace veltocam::shell {

// "wsMinimized", "wsMaximized" (also full screen) or "wsNormal".
std::string FensterZustandText(Qt::WindowStates Zustand);

class TNormalLage : public QObject {
public:
    // Watches the frame (and goes with it).
    explicit TNormalLage(QWidget* Rahmen);
    // The frame's bounds while it was last neither maximized nor minimized.
    QRect Lage;

protected:
    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override;

private:
    void merke(const QWidget& Rahmen);
};

} // namespace veltocam::shell
