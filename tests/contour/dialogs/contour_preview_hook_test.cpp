#include "contour/dialogs/file_preview.h"
#include "contour/window/contour_window.h"

#include "platform/extension_lists.h"
#include "platform/program_paths.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace veltocam;

TEST(KonturVorschau, TheContourWindowShowsTheMarkedFileInItsPreview)
{
    veltocam::testing::TestFolders ordner;
    shell::SchliesseIniDateien();
    platform::SetzeProgrammOrdner(ordner.programFolder());
    const platform::Dateifilter alt = platform::DateiFilter();
    platform::DateiFilter().FilterText = "Text-Dateien (*.TXT)|*.TXT;";
    veltocam::testing::TempFolder dateien("markiert");
    const QString text = QString::fromStdString(dateien.write("notiz.TXT", "Hallo\r\n").string());
    {
        contour::TVELTOKontur f;
        f.resize(1400, 800);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_TRUE(f.VorschauZeigen);
        f.AutoVorschau = false;
        f.VorschauZeigen(text);
        contour::TVorschauDXF* v = contour::VorschauFenster(&f);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Vorschau: notiz.TXT"));
        EXPECT_TRUE(v->Memo1->toPlainText().startsWith(QStringLiteral("Hallo")));
        EXPECT_FALSE(v->CheckBox1->isChecked());
        v->CheckBox1->click();
        EXPECT_TRUE(f.AutoVorschau);
    }
    platform::DateiFilter() = alt;
    shell::SchliesseIniDateien();
}
