// A language switch of the program there and back, seen on a contour window in the main window:
// the window titles with their numbers, the main window's title and status panels, the file
// list's status text, columns and rows, the loaded file's path, the variant menu.

#include "contour/window/contour_window.h"

#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

#include "example_folder_fixture.h"
#include "window_controls.h"

namespace contour_language_test {

using namespace veltocam;
using contour::TVELTOKontur;
namespace fb = components::filebrowser;

class KonturSprache : public contour_window_test_files::BeispielOrdner {
protected:
    void SetUp() override
    {
        components::SetzeSprache(1);
        BeispielOrdner::SetUp();
        Schreibe("platte.dxf", "0\nSECTION\n2\nENTITIES\n" + contour_window_test_files::Linie(0, 0, 100, 0)
                                   + contour_window_test_files::Linie(100, 0, 100, 50) + "0\nENDSEC\n0\nEOF\n");
        Schreibe("notiz.txt", "Notiz\n");
        std::filesystem::create_directories(beispiele() / "UNTER");
        shell::Fabriken().Kontur = [] { return new TVELTOKontur; };
    }
    void TearDown() override
    {
        components::SetzeSprache(1);
        shell::Fabriken().Kontur = nullptr;
        BeispielOrdner::TearDown();
    }
    // The language as the user picks it in the main window's menu "Sprache/Language".
    static void Sprache(shell::THauptF& haupt, const char* eintrag)
    {
        auto* menue = haupt.findChild<QMenu*>(QStringLiteral("SpracheLanguage1"));
        ASSERT_NE(menue, nullptr);
        QAction* a = nullptr;
        for (QAction* x : menue->actions())
            if (x->objectName() == QLatin1String(eintrag))
                a = x;
        ASSERT_NE(a, nullptr) << eintrag;
        emit menue->aboutToShow();
        a->trigger();
        QApplication::processEvents();
    }
    static int Zeile(fb::OrdnerExplorerVT* liste, const QString& name)
    {
        for (int i = 0; i < liste->Modell().ZeilenZahl(); ++i)
            if (liste->Modell().Zeile(i).Name == name)
                return i;
        return -1;
    }
    static QRect Rechteck(fb::OrdnerExplorerVT* liste, int zeile)
    {
        return liste->visualRect(liste->model()->index(zeile, 0));
    }
};

TEST_F(KonturSprache, ASwitchToEnglishAndBackKeepsNumbersAndPathAndLeavesNoTextInTheOldLanguage)
{
    shell::THauptF haupt;
    haupt.resize(1400, 900);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QPointer<QWidget> fenster = haupt.VeltoF8Click(nullptr);
    auto* f = qobject_cast<TVELTOKontur*>(fenster.data());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->windowTitle(), "Velto Kontur 1");
    auto* liste = fenster_controls::DateiListeVon(*f);
    QLabel* panel2 = haupt.StatusPanel[2];

    // A click on the drawing: the file list's status text in the main window's status bar.
    const int platte = Zeile(liste, "platte.dxf");
    ASSERT_GE(platte, 2);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, Rechteck(liste, platte).center());
    QTRY_VERIFY(panel2->text().startsWith(QStringLiteral("Dateien/Ordner(1): Objekt %1 von 3 | ").arg(platte - 1)));
    // A double click loads it: the frame names the file.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, Rechteck(liste, platte).center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, Rechteck(liste, platte).center());
    QTRY_VERIFY(fenster_controls::KonverterVon(*f)->title().contains("platte.dxf"));
    liste->setFocus();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Rechteck(liste, Zeile(liste, "platte.dxf")).center());

    struct Erwartet {
        const char* Eintrag;
        const char* Titel;
        const char* Woche;        // in the main window's title
        const char* Panel2;       // start of the file list's status text
        const char* Spalte0;      // the file list's first column
        const char* Zurueck;      // the row "."
        const char* Variante;     // the variant menu's first entry
        const char* FalscheWoche; // the other language's week word
    };
    const Erwartet schritte[] = {
        {"ENEnglish1", "Velto Contour 1", "    CW ", "Files/Folders(1): Object ", "Filename",
         "Folder back", "Save variant", "KW"},
        {"DEDeutsch1", "Velto Kontur 1", "    KW ", "Dateien/Ordner(1): Objekt ", "Dateiname",
         "Ordner zur\u00FCck", "Variante Speichern", "CW"},
    };
    for (const Erwartet& e : schritte) {
        SCOPED_TRACE(e.Eintrag);
        Sprache(haupt, e.Eintrag);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(e.Titel));
        EXPECT_TRUE(haupt.windowTitle().contains(QString::fromUtf8(e.Woche))) << haupt.windowTitle().toStdString();
        EXPECT_FALSE(haupt.windowTitle().contains(QString::fromUtf8(e.FalscheWoche)));
        EXPECT_TRUE(panel2->text().startsWith(QString::fromUtf8(e.Panel2))) << panel2->text().toStdString();
        EXPECT_EQ(liste->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(e.Spalte0));
        EXPECT_EQ(liste->model()->index(0, fb::SpalteTyp).data().toString(), QString::fromUtf8(e.Zurueck));
        EXPECT_TRUE(fenster_controls::KonverterVon(*f)->title().contains("platte.dxf")) << fenster_controls::KonverterVon(*f)->title().toStdString();
        // The pictures of the main window with the file list and its status text go to
        // VELTOCAM_BILDER when it names a folder.
        if (const QString bilder = qEnvironmentVariable("VELTOCAM_BILDER"); !bilder.isEmpty())
            haupt.grab().save(bilder + QStringLiteral("/kontur_dateiliste_%1.png").arg(QString::fromLatin1(e.Eintrag).left(2)));
        auto* variante = f->findChild<QMenu*>(QStringLiteral("PopupMenuVariante"));
        ASSERT_NE(variante, nullptr);
        EXPECT_EQ(variante->actions().value(0)->text(), QString::fromUtf8(e.Variante));
    }
    // The status text as the user's next click makes it.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Rechteck(liste, Zeile(liste, "notiz.txt")).center());
    EXPECT_TRUE(panel2->text().contains(QStringLiteral(" von 3 | "))) << panel2->text().toStdString();
}

} // namespace contour_language_test
