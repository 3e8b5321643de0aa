#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include "dialog_helper.h"
#include "shell/placement.h"
#include "shell/window_registry.h"

namespace shell_test {

// One way of opening the text editor: with `fabrik` registered it makes one editor (as
// `offene` lists the open ones) with Tag 79 and its icon, gone from memory once closed;
// with no editor in the program it says "not available yet" and opens none.
inline void PruefeEditorOeffner(const std::function<void()>& oeffne, const std::function<QWidget*()>& fabrik,
                                const std::function<QList<QWidget*>()>& offene)
{
    namespace shell = veltocam::shell;
    shell::Fabriken().TextEditor = fabrik;
    oeffne();
    QApplication::processEvents();
    const QList<QWidget*> liste = offene();
    ASSERT_EQ(liste.size(), 1);
    QPointer<QWidget> editor = liste.front();
    EXPECT_EQ(shell::FensterTagVon(editor), shell::TagTextEditor);
    EXPECT_FALSE(editor->windowIcon().isNull());
    EXPECT_TRUE(editor->testAttribute(Qt::WA_DeleteOnClose));
    editor->close();
    QTest::qWait(30);
    EXPECT_TRUE(editor.isNull()) << "still in memory after closing";

    shell::Fabriken().TextEditor = {};
    QString meldung;
    DialogAntwort ok([&](QWidget* d) {
        meldung = static_cast<shell::TMeldungsDialog*>(d)->Text();
        DrueckeKnopf(d, QStringLiteral("OK"));
    });
    oeffne();
    for (int i = 0; i < 200 && ok.gesehen == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(ok.gesehen, 1);
    EXPECT_TRUE(meldung.contains(QStringLiteral("noch nicht verfügbar"))) << meldung.toStdString();
    EXPECT_TRUE(offene().isEmpty());
}

} // namespace shell_test
