// The contour window taken down while "Start" shows its progress: deleted, deleted with the frame
// that holds it (as the program's frame of a work window is when it closes), or closed while it
// deletes itself on closing. Start lets the window repaint at every step of its progress, so a timer
// may do any of this inside Start. Start stops at its next step, writes nothing into the document
// (which its caller keeps), and nothing of the window is touched once it is gone.

#include "contour/document/contour_document.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour_window_start_pick.h"
#include "contour_window_start_plate.h"
#include "job/machining_job.h"
#include "platform/program_paths.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "test_folders.h"

#include "../../toolpath/tool_path_host.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
namespace tt = veltocam::toolpath::test;
using namespace veltocam::contour;

namespace {

enum class TAbbau { Loeschen, RahmenLoeschen, Schliessen };

} // namespace

TEST(StartAbbau, TheWindowTakenDownDuringStartsProgressStopsStartAndTouchesNothingOfIt)
{
    struct Fall {
        const char* Name;
        TAbbau Abbau;
    };
    const Fall faelle[] = {
        {"the window deleted", TAbbau::Loeschen},
        {"its frame deleted", TAbbau::RahmenLoeschen},
        {"closed, deleting itself", TAbbau::Schliessen},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        veltocam::testing::TestFolders ordner;
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        std::filesystem::create_directories(ordner.programFolder() / "BEISPIELE");

        auto* rahmen = new QWidget;
        auto* f = new TVELTOKontur(rahmen);
        if (fall.Abbau == TAbbau::Schliessen) {
            f->setParent(nullptr);
            f->setAttribute(Qt::WA_DeleteOnClose);
        }
        QPointer<TVELTOKontur> fenster(f);
        QPointer<QWidget> rahmenZeiger(rahmen);
        (fall.Abbau == TAbbau::Schliessen ? static_cast<QWidget*>(f) : rahmen)->show();
        f->SetzeFensterBereit();
        f->FormResize();
        f->SetzeDaten(nullptr);
        kontur_start_test::NeuePlatte(*f);
        const std::shared_ptr<TKonturDokument> dokument = f->Dokument;
        dokument->Werkzeuge().StringGridW.push_back({"Schrupp", "T8", "8", "12000", "300", "1200", "2", "2"});
        veltocam::drawing::TDxf& zeichnung = f->ZeichenAnsicht().Zeichnung();
        for (int k = 0; k < 3; ++k) {
            const double x = k * 60;
            zeichnung.Elemente.push_back(tt::Linie(x, 0, x + 40, 0));
            zeichnung.Elemente.push_back(tt::Linie(x + 40, 0, x + 40, 30));
            zeichnung.Elemente.push_back(tt::Linie(x + 40, 30, x, 30));
            zeichnung.Elemente.push_back(tt::Linie(x, 30, x, 0));
        }
        TKonturAuftrag& a = dokument->Auftrag();
        a.Zeichnung = &zeichnung;
        kontur_start_test::ErsteEbeneMit(*f, a, "T8");
        for (int k = 0; k < 3; ++k)
            kontur_start_test::KonturPicken(a, k * 60 + 20, 1);
        ASSERT_EQ(a.EbenenList.at(0)->Selektionen.size(), 3u);
        // Nothing unsaved to ask about when the window closes.
        dokument->Laden.EbenenGeaendert = false;
        // The window's own questions and progress, its dialog shown from the first step on.
        ASSERT_EQ(dokument->Rueckfrage, f->Rueckfrage.get());
        f->Rueckfrage->SetzeFortschrittNach(0);

        // Once the progress dialog is up, a queued call takes the window down.
        int schritte = 0;
        std::function<void()> abbauen = [&] {
            if (fenster.isNull())
                return;
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) {
                if (++schritte < 1000)
                    QMetaObject::invokeMethod(qApp, abbauen, Qt::QueuedConnection);
                return;
            }
            switch (fall.Abbau) {
            case TAbbau::Loeschen: delete fenster.data(); break;
            case TAbbau::RahmenLoeschen: delete rahmen; break;
            case TAbbau::Schliessen: fenster->close(); break;
            }
        };
        QMetaObject::invokeMethod(qApp, abbauen, Qt::QueuedConnection);
        fenster->findChild<QPushButton*>("DXFnachNCP")->click();
        QApplication::processEvents();

        EXPECT_TRUE(fenster.isNull());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Start stopped at the step after the window went: no program was written.
        EXPECT_TRUE(dokument->Programm.empty());
        EXPECT_TRUE(dokument->CNCBild().Elemente.empty());
        delete rahmenZeiger.data();
        delete fenster.data();
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
}
