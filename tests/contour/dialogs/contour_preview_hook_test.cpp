#include "contour/dialogs/file_preview.h"
#include "contour/document/contour_document.h"
#include "contour/dialogs/layer_choice.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_loading.h"
#include "contour/window/contour_window_print.h"

#include "platform/extension_lists.h"
#include "platform/program_paths.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include "qtry_gtest.h"
#include "../window/window_controls.h"
#include "../window/window_widgets.h"
#include "window_activation.h"
#include <QToolButton>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace veltocam;

TEST(KonturVorschau, TheContourWindowShowsTheMarkedFileInItsPreview)
{
    veltocam::testing::TestFolders ordner;
    shell::SchliesseIniDateien();
    platform::SetzeProgrammOrdner(ordner.programFolder());
    // the file browser stays after a load: tests load one file after another
    veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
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

// A program folder of the test's own and only text files in the program's file filter; the
// filter and the settings files are put back at the end.
struct VorschauUmgebung {
    veltocam::testing::TestFolders ordner;
    platform::Dateifilter alt = platform::DateiFilter();
    VorschauUmgebung()
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        platform::DateiFilter().FilterText = "Text-Dateien (*.TXT)|*.TXT;";
    }
    ~VorschauUmgebung()
    {
        platform::DateiFilter() = alt;
        shell::SchliesseIniDateien();
    }
};

// The variants of the templates folder reach the preview: the NC extension of every variant
// when the window opens, and the chosen variant's own filter once it is read.
TEST(KonturVorschau, KnowsTheNcExtensionsOfTheVariantsInTheTemplatesFolder)
{
    const VorschauUmgebung umgebung;
    const std::filesystem::path vorlagen = umgebung.ordner.programFolder() / "VORLAGEN";
    std::filesystem::create_directories(vorlagen);
    std::ofstream(vorlagen / "FANUC.CFK", std::ios::binary) << "[Einstellungen-KonvFKontur]\r\nEditBExt=NCX\r\n";
    std::ofstream(vorlagen / "HEID.CFK", std::ios::binary) << "[Einstellungen-KonvFKontur]\r\nEditBExt=H\r\n";
    veltocam::testing::TempFolder dateien("varianten");
    const auto datei = [&](const char* name) { return QString::fromStdString(dateien.write(name, "G0 X0\r\n").string()); };
    {
        contour::TVELTOKontur f;
        f.resize(1400, 800);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(f.Dokument->LadeVorgaben().VariantenEndungenText, ".NCX;.H;");
        struct Fall {
            const char* name;
            const char* titel;
        };
        for (const Fall& fall : {Fall{"teil.NCX", "Vorschau: teil.NCX"}, Fall{"teil.H", "Vorschau: teil.H"},
                                 Fall{"teil.ABC", "Vorschau: nicht m\xC3\xB6glich"}}) {
            f.VorschauZeigen(datei(fall.name));
            contour::TVorschauDXF* v = contour::VorschauFenster(&f);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->windowTitle(), QString::fromUtf8(fall.titel));
        }
        auto* varianten = f.findChild<QComboBox*>(QStringLiteral("ComboBoxVariante"));
        ASSERT_NE(varianten, nullptr);
        varianten->setCurrentIndex(varianten->findText(QStringLiteral("HEID")));
        EXPECT_EQ(f.Dokument->LadeVorgaben().CNCFilter, "HEID-Dateien (*.H)|*.H;");
    }
}

// The contour window's preview: NC programs of the current variant's filter and of every
// variant's extension show as text; it hides before a load, when another window becomes
// active and when the file browser is switched off; its wheel goes to the window.
TEST(KonturVorschau, TakesTheCncFiltersOfTheWindowAndHidesByTheWindowsRules)
{
    const VorschauUmgebung umgebung;
    veltocam::testing::TempFolder dateien("cnc");
    const auto datei = [&](const char* name) { return QString::fromStdString(dateien.write(name, "G0 X0\r\n").string()); };
    {
        contour::TVELTOKontur f;
        f.resize(1400, 800);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.Dokument->LadeVorgaben().CNCFilter = "FANUC-Dateien (*.NCX)|*.NCX;";
        f.Dokument->LadeVorgaben().VariantenEndungenText = ".NCX;.MPF;";
        struct Fall {
            const char* name;
            const char* titel;
        };
        const Fall faelle[] = {{"teil.NCX", "Vorschau: teil.NCX"},
                               {"teil.MPF", "Vorschau: teil.MPF"},
                               {"teil.ABC", "Vorschau: nicht m\xC3\xB6glich"}};
        for (const Fall& fall : faelle) {
            f.VorschauZeigen(datei(fall.name));
            contour::TVorschauDXF* v = contour::VorschauFenster(&f);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->windowTitle(), QString::fromUtf8(fall.titel));
        }
        contour::TVorschauDXF* v = contour::VorschauFenster(&f);

        // Its wheel goes to the window: Ctrl and up over the preview zooms the drawing in while
        // the drawing view has the keyboard.
        f.VorschauZeigen(datei("teil.NCX"));
        ASSERT_TRUE(v->isVisible());
        ASSERT_TRUE(v->MausRad);
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
        auto* dummy = f.findChild<QWidget*>(QStringLiteral("DummyImageEdit"));
        dummy->setFocus();
        ASSERT_TRUE(dummy->hasFocus());
        f.ZoomSchritte = nullptr;
        const QPointF mitte(v->Panel1->width() / 2.0, v->Panel1->height() / 2.0);
        QWheelEvent rad(mitte, v->Panel1->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
        v->MausRad(&rad);
        EXPECT_EQ(f.ZoomTastenSchritte, 1);

        // Reset before a load.
        f.LadeFenster->VorschauZuruecksetzen();
        EXPECT_FALSE(v->isVisible());

        // Another window becomes active: the layer choice hides too; opening it does not hide
        // the preview.
        f.VorschauZeigen(datei("teil.MPF"));
        ASSERT_TRUE(v->isVisible());
        f.Druck->SpeedButton15->click();
        auto* layer = f.findChild<contour::TLayerAuswahl*>();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->isVisible());
        EXPECT_TRUE(v->isVisible());
        QWidget anderes;
        anderes.show();
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&anderes));
        QTRY_VERIFY(!v->isVisible());
        QTRY_VERIFY(!layer->isVisible());

        // The file browser switched off, and on again.
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&f));
        f.VorschauZeigen(datei("teil.NCX"));
        ASSERT_TRUE(v->isVisible());
        auto* baum = f.findChild<QToolButton*>(QStringLiteral("ToolButtonBaum"));
        ASSERT_NE(baum, nullptr);
        EXPECT_TRUE(baum->isChecked());
        baum->click();
        EXPECT_FALSE(v->isVisible());
        EXPECT_FALSE(fenster_controls::BrowserVon(f)->isVisible());
        EXPECT_FALSE(baum->isChecked());
        baum->click();
        EXPECT_TRUE(fenster_controls::BrowserVon(f)->isVisible());
        EXPECT_TRUE(baum->isChecked());

        // Loading while the file browser is off only shows it again.
        baum->click();
        ASSERT_FALSE(fenster_controls::BrowserVon(f)->isVisible());
        EXPECT_FALSE(f.DateiLaden(datei("teil.NCX"), false));
        EXPECT_TRUE(fenster_controls::BrowserVon(f)->isVisible());
        EXPECT_TRUE(baum->isChecked());
        EXPECT_TRUE(f.Dokument->LadeZustand().AktDateiName.empty());
        EXPECT_TRUE(fenster_controls::NCMemoVon(f)->toPlainText().isEmpty());
    }
}
