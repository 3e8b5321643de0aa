#pragma once

// For the window tests that load files: a program folder of its own with the BEISPIELE folder
// the window opens, no browser folder stored by an earlier test, and DXF text for drawings.

#include "drawing/records.h"
#include "platform/program_paths.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <filesystem>
#include <fstream>
#include <string>

#include "qtry_gtest.h"
#include "../../shell/window_show.h"
#include "window_widgets.h"

#include <gtest/gtest.h>

namespace contour_window_test_files {

class BeispielOrdner : public ::testing::Test {
protected:
    void SetUp() override
    {
        veltocam::shell::SchliesseIniDateien();
        veltocam::platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        std::filesystem::create_directories(beispiele());
        veltocam::shell::UserIni().WriteString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", "");
    }
    void TearDown() override
    {
        veltocam::shell::SetzeHauptFormular(nullptr);
        veltocam::shell::SchliesseIniDateien();
    }
    std::filesystem::path beispiele() const { return ordner.programFolder() / "BEISPIELE"; }
    void Schreibe(const char* name, const std::string& inhalt) const
    {
        std::ofstream(beispiele() / name, std::ios::binary) << inhalt;
    }
    veltocam::testing::TestFolders ordner;
};

using shell_test::FensterZeigen;

// Shows a contour window without a file, with the "Selektion" page of "Konvertierung" shown.
template <class TFenster>
void SelektSeiteZeigen(TFenster& f, int breite = 1400, int hoehe = 900)
{
    FensterZeigen(f, breite, hoehe);
    // The pages show once a file is loaded; this window has no file.
    fenster_controls::HauptTabsVon(f)->show();
    fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.template findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.template findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    QCoreApplication::processEvents();
}

// Shows a contour window whose drawing holds the line (0, 0)-(100, 0), with the "&Objekte" page
// of "Konvertierung" shown.
template <class TFenster>
void FensterMitEinerLinie(TFenster& f, int breite = 1200, int hoehe = 800)
{
    f.resize(breite, hoehe);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto& z = f.ZeichenAnsicht().Zeichnung();
    auto l = veltocam::drawing::NeueDxfEntity(veltocam::drawing::entity_art::Linie);
    l->P2 = {100, 0, 0};
    z.Elemente.push_back(std::move(l));
    z.Leer = 0;
    z.BerechneGrenzen(10, false, false);
    z.BerechneAnsichtsRahmen(false);
    f.ZeichenAnsicht().ZeichnungGeladen = true;
    fenster_controls::HauptTabsVon(f)->setVisible(true);
    fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.template findChild<QWidget*>(QStringLiteral("TabSheetObjekte")));
    fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.template findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
}

// The window's child of that object name; a test failure when there is none.
template <class T>
T* Kind(const QObject& fenster, const char* name)
{
    T* w = fenster.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A LINE entity on layer 0.
inline std::string Linie(double x1, double y1, double x2, double y2)
{
    return "0\nLINE\n8\n0\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n30\n0\n11\n" +
           std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n31\n0\n";
}

} // namespace contour_window_test_files
