/*
 * Checks how the program's options reach an open contour window and its file list and folder tree.
 * One test writes the global settings directly and has the main window pass them on, comparing a
 * fixed-order list of switches with a table row for each option. The other works the options
 * dialog from a timer, then empties the settings in memory and reads them back from the ini files.
 * Settings, extension lists, factories and ini files are global state, so the fixture sets them up
 * before each test and puts them back afterwards.
 */
#include "press_control.h"
#include "contour/window/contour_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "components/filebrowser/context_menu_file_list.h"
#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"
#include "components/filebrowser/folder_tree.h"
#include "components/language.h"
#include "platform/extension_lists.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "shell/explorer_options.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/passwords.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"
#include "window_controls.h"

namespace contour_options_test {

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
using veltocam::contour::TVELTOKontur;

class KonturOptionen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closed before the program folder changes, so that no ini file opened for an earlier
        // folder stays in use.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        // Has to follow the reset above, which would overwrite it.
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
        // Builds a new window per call; both tests cast what VeltoF8Click returns to this type.
        shell::Fabriken().Kontur = [] { return new TVELTOKontur; };
    }
    void TearDown() override
    {
        shell::Einstellungen() = shell::ProgrammEinstellungen{};
        platform::Dateiendungen() = platform::Dateiendungslisten::Startwerte();
        shell::Fabriken().Kontur = nullptr;
        // The main window is a local of the test body and already destroyed here, so no global
        // pointer to it may remain.
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    // The switches of the file list, its commands and the folder tree, in a fixed order.
    static std::vector<bool> Schalter(TVELTOKontur& f)
    {
        auto* liste = fenster_controls::DateiListeVon(f);
        auto* baum = fenster_controls::OrdnerBaumVon(f);
        // The position is the meaning: a switch added or moved here needs the same change in every
        // Erwartet row. Hiding system folders shows up twice (list, tree), hiding hidden folders
        // three times (list, tree, the tree's model).
        return {shell::KopfMitStil(liste->header()),
                liste->Modell().CheckBoxen,
                liste->Befehle().ZipEintraegeSichtbar,
                liste->SystemOrdnerAusblenden,
                baum->SystemOrdnerAusblenden,
                liste->VersteckteOrdnerAusblenden,
                baum->VersteckteOrdnerAusblenden,
                baum->modell().VersteckteOrdnerAusblenden,
                baum->OrdnerAutoExpand};
    }
    // Constructed before SetUp and destroyed after TearDown, so the ini files are closed while it
    // still exists.
    veltocam::testing::TestFolders ordner;
};

} // namespace contour_options_test

using contour_options_test::KonturOptionen;

// At creation and after a stored options change (the main window's OptionenGeaendertSetzen),
// each of the six options reaches its switches and no other.
TEST_F(KonturOptionen, EachOptionReachesItsSwitches)
{
    using Option = bool shell::ProgrammEinstellungen::*;
    struct Zeile {
        const char* Name;
        // A pointer to member lets one loop switch any of the options by its row.
        Option Wert;
        std::vector<bool> Erwartet; // the switches with only this option on
    };
    const Zeile tabelle[] = {
        {"XPStyleAktivieren", &shell::ProgrammEinstellungen::XPStyleAktivieren, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"CheckboxFuerSelektion", &shell::ProgrammEinstellungen::CheckboxFuerSelektion, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"ContextMenuZipEntpackVisible", &shell::ProgrammEinstellungen::ContextMenuZipEntpackVisible, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"SystemOrdnerAusblenden", &shell::ProgrammEinstellungen::SystemOrdnerAusblenden, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
        {"VersteckteOrdnerAusblenden", &shell::ProgrammEinstellungen::VersteckteOrdnerAusblenden, {0, 0, 0, 0, 0, 1, 1, 1, 0}},
        {"OrdnerAutoExpand", &shell::ProgrammEinstellungen::OrdnerAutoExpand, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    // Clears only the options in the table; other settings keep the fixture's values.
    auto alleAus = [&] {
        for (const auto& z : tabelle)
            shell::Einstellungen().*(z.Wert) = false;
    };
    alleAus();
    // This is the state of row 2, counted from 0, which the check at creation compares with;
    // reordering the table breaks that check.
    shell::Einstellungen().ContextMenuZipEntpackVisible = true;
    // Entries marked F count, the one marked 0 does not: FZIP and F7Z give ".ZIP;.7Z;", 0RAR is
    // left out, and the bare F adds nothing. Set before the window opens, because creation is what
    // is tested first.
    platform::Dateiendungen().ZipExtSt = "F,FZIP,0RAR,F7Z,";

    shell::THauptF haupt;
    haupt.resize(1400, 900);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    QPointer<QWidget> fenster = haupt.VeltoF8Click(nullptr);
    auto* kontur = qobject_cast<TVELTOKontur*>(fenster.data());
    ASSERT_NE(kontur, nullptr);
    // at creation: the options as they were, the commands' archive list from the program's list
    EXPECT_EQ(Schalter(*kontur), tabelle[2].Erwartet);
    EXPECT_EQ(fenster_controls::DateiListeVon(*kontur)->Befehle().ArchivEndungen, QStringLiteral(".ZIP;.7Z;"));

    // RAR is now marked F and 7Z is gone, so the open window must arrive at ".ZIP;.RAR;" through
    // the update calls in the loop.
    platform::Dateiendungen().ZipExtSt = "F,FZIP,FRAR,";
    // Each pass also turns the previous row's option off, so a switch that only ever goes on fails
    // in the next row.
    for (const auto& z : tabelle) {
        alleAus();
        shell::Einstellungen().*(z.Wert) = true;
        haupt.OptionenGeaendertSetzen();
        EXPECT_EQ(Schalter(*kontur), z.Erwartet) << z.Name;
    }
    EXPECT_EQ(fenster_controls::DateiListeVon(*kontur)->Befehle().ArchivEndungen, QStringLiteral(".ZIP;.RAR;"));
    haupt.close();
    QApplication::processEvents();
}

// As a user does it: "Programm&umgebung", "EN Englisch", "Interne ZIP Context-Menüs anzeigen"
// unticked, "OK" and "Ja": the open contour window turns English and its file list offers no
// extraction; after a restart both settings are read back.
TEST_F(KonturOptionen, StoredOptionsReachAnOpenWindowAndOutliveTheRun)
{
    // TearDown does not reset this factory; the last line of the test does.
    shell::Fabriken().Optionen = [] { return new shell::TOptionen; };
    shell::THauptF haupt;
    haupt.resize(1400, 900);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    auto* kontur = qobject_cast<TVELTOKontur*>(haupt.VeltoF8Click(nullptr));
    ASSERT_NE(kontur, nullptr);
    // The entries must be on at the start, or finding them off later would prove nothing.
    ASSERT_TRUE(fenster_controls::DateiListeVon(*kontur)->Befehle().ZipEintraegeSichtbar);

    QStringList fragen;
    // The menu call below returns only after the modal dialogs are done, so the clicks must come
    // from a timer that runs inside their event loops and is started beforehand.
    QTimer benutzer;
    benutzer.setInterval(20);
    QObject::connect(&benutzer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* d = qobject_cast<shell::TOptionen*>(modal)) {
            // The timer keeps firing while the dialog is open; the mark makes sure it is operated
            // once. It is set before the clicks, so a tick arriving during them finds it.
            if (d->property("bedient").toBool())
                return;
            d->setProperty("bedient", true);
            d->PageControlO->setCurrentWidget(d->TabSheet2);
            d->RadioButtonEN->click();
            d->PageControlO->setCurrentWidget(d->TabSheet1);
            d->Knoten(21)->setCheckState(0, Qt::Unchecked);
            // clicked after this tick: the question it asks needs this timer again
            QTimer::singleShot(0, d->BitBtn1, &QPushButton::click);
        } else if (auto* m = qobject_cast<shell::TMeldungsDialog*>(modal)) {
            fragen << m->Text();
            // Found by result value, not by caption, so the choice does not depend on the
            // language.
            for (QAbstractButton* b : m->Knoepfe())
                if (b->property("ModalResult").toInt() == QMessageBox::Yes)
                    b->click();
        }
    });
    benutzer.start();
    veltocam::testing::WaehleMenuePunkt(&haupt, "Optionen2", "ProgOptio");
    benutzer.stop();

    // Comparing the whole list also proves that exactly one question was asked, and its English
    // text that the new language already applied.
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Save/apply options?")});
    EXPECT_EQ(veltocam::components::AktSprache, 2);
    EXPECT_TRUE(kontur->windowTitle().startsWith(QStringLiteral("Velto Contour"))) << kontur->windowTitle().toStdString();
    EXPECT_FALSE(fenster_controls::DateiListeVon(*kontur)->Befehle().ZipEintraegeSichtbar);
    haupt.close();
    QApplication::processEvents();

    // a restart reads both back
    shell::SchliesseIniDateien();
    // Without this reset the unticked value would still be in memory and the check below would
    // pass without any file being read.
    shell::Einstellungen() = shell::ProgrammEinstellungen{};
    shell::SetzeIniDateien(true);
    shell::LesenIni();
    shell::LesenUserIni();
    EXPECT_FALSE(shell::Einstellungen().ContextMenuZipEntpackVisible);
    // The fallback is 0, so a 2 can only come from a stored entry.
    EXPECT_EQ(shell::ProgrammIni().ReadInteger("Sprache", "SpracheID", 0), 2);
    // The language is global too: back to German for the tests that follow.
    veltocam::components::SetzeSprache(1);
    shell::Fabriken().Optionen = nullptr;
}
