#pragma once

// The active window of a window test. The tests run on an X server without a window manager:
// a modal message takes the server's keyboard focus when it shows, and when it closes nobody
// hands the focus back to the window behind it (that is the window manager's part). Whether a
// message took the focus at all depends on how quickly it was answered, and the server's focus
// reports reach Qt later than the test's next line. A test that needs a window active (for
// hasFocus(), focus-out checks of its fields, shortcuts) takes it as a user does who clicks it,
// with AktiviereFenster; a test that only asks which field a window gives the keyboard to asks
// the window (focusWidget()), which does not depend on the activation at all.

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace veltocam::testing {

// Makes the window of w the active one: asks the X server for the keyboard focus, lets Qt handle
// every focus report the server sent up to then (a late report of a closed message would
// otherwise take the activation away again after the test's check) and waits until the window
// is active. False when it does not become active within ms.
inline bool AktiviereFenster(QWidget* w, int ms = 5000)
{
    QWidget* fenster = w->window();
    fenster->activateWindow();
    QGuiApplication::sync();
    return QTest::qWaitFor(
        [fenster] {
            return QApplication::activeWindow() == fenster && fenster->windowHandle() != nullptr
                   && fenster->windowHandle()->isActive();
        },
        ms);
}

} // namespace veltocam::testing
