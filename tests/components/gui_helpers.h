#pragma once

// Helpers of the control tests: a shown, active window, and leaving a field with a key while
// a message box that opens is answered with OK.

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "window_activation.h"

#include <memory>

namespace veltocam::testing {

// The text and title of the message box that opened; empty when none did.
struct Meldung {
    QString text;
    QString titel;
};

// Presses the key on the widget; a message box that opens meanwhile is answered with OK. The
// window is taken back after an answered message, as the user clicks it again: without a window
// manager the closed message may leave it inactive, and its focus checks would then depend on
// when the server hands the focus back.
inline Meldung tasteMitMeldung(QWidget* w, Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    Meldung m;
    bool beantwortet = false;
    QTimer antwort;
    antwort.setInterval(15);
    QObject::connect(&antwort, &QTimer::timeout, [&m, &antwort, &beantwortet] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            antwort.stop();
            m.text = box->text();
            m.titel = box->windowTitle();
            beantwortet = true;
            box->accept();
        }
    });
    antwort.start();
    QTest::keyClick(w, taste, mod);
    QApplication::processEvents();
    if (beantwortet) {
        EXPECT_TRUE(AktiviereFenster(w));
    }
    return m;
}

// A top-level window with a vertical layout, shown and active.
inline std::unique_ptr<QWidget> aktivesFenster(std::initializer_list<QWidget*> kinder)
{
    auto fenster = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(fenster.get());
    for (QWidget* k : kinder)
        layout->addWidget(k);
    fenster->show();
    EXPECT_TRUE(veltocam::testing::AktiviereFenster(fenster.get()));
    return fenster;
}

} // namespace veltocam::testing
