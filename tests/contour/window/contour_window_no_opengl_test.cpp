// The contour window on a display without OpenGL (this program runs on Qt's offscreen
// platform): the window comes up, the drawing view says that it cannot draw, and loading,
// the pages and the object table work on.

#include "contour/window/contour_window.h"

#include "components/language.h"
#include "contour/window/contour_drawing_view.h"
#include "drawing/render/dxf_gl_widget.h"
#include "drawing/render/gl_context.h"
#include "example_folder_fixture.h"
#include "window_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace kontur_ohne_opengl_test {

using namespace veltocam::contour;
using contour_window_test_files::Linie;

class KonturOhneOpenGL : public contour_window_test_files::BeispielOrdner {};

TEST_F(KonturOhneOpenGL, TheWindowStaysUpAndTheViewSaysWhy)
{
    if (veltocam::drawing::render::OpenGLVerfuegbar())
        GTEST_SKIP() << "this display gives OpenGL (the test is meant for QT_QPA_PLATFORM=offscreen)";
    Schreibe("quadrat.dxf", "0\nSECTION\n2\nENTITIES\n" + Linie(0, 0, 50, 0) + Linie(50, 0, 50, 50) +
                                Linie(50, 50, 0, 50) + Linie(0, 50, 0, 0) + "0\nENDSEC\n0\nEOF\n");
    TVELTOKontur f;
    contour_window_test_files::FensterZeigen(f, 1200, 800);
    ASSERT_FALSE(HasFatalFailure());
    auto& ansicht = f.ZeichenAnsicht();
    ASSERT_NE(ansicht.KeinOpenGL, nullptr);
    EXPECT_TRUE(ansicht.KeinOpenGL->text().contains(QString::fromUtf8("Keine Darstellung möglich!")))
        << ansicht.KeinOpenGL->text().toStdString();
    // the picture widgets are not part of the window
    EXPECT_NE(ansicht.Image1->window(), &f);
    EXPECT_NE(ansicht.Image2->window(), &f);

    ASSERT_TRUE(f.DateiLaden(QString::fromStdString((beispiele() / "quadrat.dxf").string()), false));
    EXPECT_EQ(f.GeladeneArt, 1);
    EXPECT_EQ(ansicht.Zeichnung().Elemente.size(), 4u);
    for (const char* seite : {"TabSheetKonv", "TabSheetCNC", "TabSheetDXF"}) {
        if (auto* s = f.findChild<QWidget*>(QString::fromLatin1(seite)))
            fenster_controls::HauptTabsVon(f)->setCurrentWidget(s);
        f.update();
        QTest::qWait(20);
    }
    ansicht.ZeigeBild(false);
    ansicht.ZeigeBild(true);
    QTest::qWait(20);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(ansicht.KeinOpenGL->isVisible());

    // The view says in its own words that the display has no OpenGL, in the window's language.
    EXPECT_TRUE(ansicht.KeinOpenGL->text().contains(QStringLiteral("kein OpenGL")));
    veltocam::components::SetzeSprache(2);
    QApplication::processEvents();
    EXPECT_TRUE(ansicht.KeinOpenGL->text().contains(QStringLiteral("This display offers no OpenGL")))
        << ansicht.KeinOpenGL->text().toStdString();
    veltocam::components::SetzeSprache(1);
    QApplication::processEvents();
    EXPECT_TRUE(ansicht.KeinOpenGL->text().contains(QStringLiteral("kein OpenGL")));
}

} // namespace kontur_ohne_opengl_test
