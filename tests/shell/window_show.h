#pragma once

// A work window (contour or drilling) shown and set up as the main window does for a new one:
// sized, shown until it is exposed, ready, laid out, and without data.

#include <QTest>

#include <gtest/gtest.h>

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

} // namespace shell_test
