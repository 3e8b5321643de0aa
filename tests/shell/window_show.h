#pragma once

// A work window (contour or drilling) shown and set up as the main window does for a new one:
// sized, shown until it is exposed, ready, laid out, and without data.

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "press_control.h"

namespace shell_test {

template <class TFenster>
void FensterZeigen(TFenster& f, int breite = 1400, int hoehe = 800)
{
    f.resize(breite, hoehe);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.SetzeFensterBereit();
    f.FormResize();
    f.SetzeDaten(nullptr);
}

// Opens a work window as the user does, with its button in the main window's tool bar
// ("VeltoF9" drilling, "VeltoF8" contour). The new window, or nullptr when none opened.
template <class THaupt>
QWidget* ArbeitsFensterPerKnopf(THaupt& haupt, const char* knopf)
{
    const QList<QMdiSubWindow*> vorher = haupt.MdiArea()->subWindowList();
    if (!veltocam::testing::KlickeKnopf(&haupt, QString::fromLatin1(knopf)))
        return nullptr;
    QApplication::processEvents();
    for (QMdiSubWindow* s : haupt.MdiArea()->subWindowList())
        if (!vorher.contains(s))
            return s->widget();
    return nullptr;
}

} // namespace shell_test
