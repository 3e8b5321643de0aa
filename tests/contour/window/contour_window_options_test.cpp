#include "contour/window/contour_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "components/filebrowser/context_menu_file_list.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "platform/extension_lists.h"
#include "platform/program_paths.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"

namespace contour_options_test {

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
using veltocam::contour::TVELTOKontur;

class KonturOptionen : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
        shell::Fabriken().Kontur = [] { return new TVELTOKontur; };
    }
    void TearDown() override
    {
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
        shell::Fabriken().Kontur = nullptr;
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    // The six options set one way (an) or the other.
    static void Setze(bool an)
    {
        auto& e = shell::Einstellungen();
        e.XPStyleAktivieren = an;
        e.CheckboxFuerSelektion = an;
        e.ContextMenuZipEntpackVisible = an;
        e.SystemOrdnerAusblenden = an;
        e.VersteckteOrdnerAusblenden = !an;
        e.OrdnerAutoExpand = an;
        platform::Dateiendungen().ZipExtSt = an ? "F,FZIP,FRAR," : "F,FZIP,0RAR,";
    }
    // Every switch of the file list, its commands and the folder tree equals its option.
    static void PruefeGleich(TVELTOKontur& f, bool an)
    {
        auto* liste = f.Dateiliste();
        auto* baum = f.Ordnerbaum();
        ASSERT_TRUE(liste && baum);
        EXPECT_EQ(shell::KopfMitStil(liste->header()), an);
        EXPECT_EQ(liste->Modell().CheckBoxen, an);
        EXPECT_EQ(liste->Befehle().ZipEintraegeSichtbar, an);
        EXPECT_EQ(liste->Befehle().ArchivEndungen, an ? QStringLiteral(".ZIP;.RAR;") : QStringLiteral(".ZIP;"));
        EXPECT_EQ(liste->SystemOrdnerAusblenden, an);
        EXPECT_EQ(liste->VersteckteOrdnerAusblenden, !an);
        EXPECT_EQ(baum->SystemOrdnerAusblenden, an);
        EXPECT_EQ(baum->VersteckteOrdnerAusblenden, !an);
        EXPECT_EQ(baum->OrdnerAutoExpand, an);
    }
    veltocam::testing::TestFolders ordner;
};

} // namespace contour_options_test

using contour_options_test::KonturOptionen;

// At creation and after a stored options change (the main window's OptionenGeaendertSetzen),
// the explorer controls of an open contour window follow the options.
TEST_F(KonturOptionen, ExplorerControlsFollowTheOptions)
{
    for (bool zuerst : {false, true}) {
        SCOPED_TRACE(zuerst);
        Setze(zuerst);
        shell::THauptF haupt;
        haupt.resize(1400, 900);
        haupt.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
        QPointer<QWidget> fenster = haupt.VeltoF8Click(nullptr);
        auto* kontur = qobject_cast<TVELTOKontur*>(fenster.data());
        ASSERT_NE(kontur, nullptr);
        PruefeGleich(*kontur, zuerst);
        Setze(!zuerst);
        haupt.OptionenGeaendertSetzen();
        PruefeGleich(*kontur, !zuerst);
        haupt.close();
        QApplication::processEvents();
    }
}
