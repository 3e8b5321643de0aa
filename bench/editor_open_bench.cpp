// Opens a generated NC program of 1,000,000 lines (about 31 MB) in the text editor window and
// reports the time to the first painted lines, the time until the whole text is in the window,
// the longest single turn of the event loop meanwhile (how long the window did not answer) and
// the process's peak memory. A second benchmark reads the same file into the editor's document
// without a window.

#include "platform/process_memory.h"
#include "platform/program_paths.h"
#include "shell/settings_files.h"
#include "texttools/editor/document/editor_document.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

QApplication& benchApp()
{
    static int argc = 1;
    static char name[] = "bench_editor_open";
    static char* argv[] = {name, nullptr};
    static const bool einmal = (veltocam::platform::BehalteGrosseSpeicherBloecke(), true);
    (void)einmal;
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// The program folder of the run (settings files) and the NC program, made once.
const fs::path& programmDatei()
{
    static const fs::path datei = [] {
        const fs::path ordner = fs::temp_directory_path() / ("veltocam_bench_editor_" + std::to_string(::getpid()));
        fs::create_directories(ordner / "TEXTE");
        veltocam::platform::SetzeProgrammOrdner(ordner);
        const fs::path nc = ordner / "TEXTE" / "GROSS.NC";
        std::ofstream aus(nc, std::ios::binary);
        char zeile[64];
        // VELTOCAM_BENCH_ZEILEN: fewer lines for a quick look
        const char* anzahl = std::getenv("VELTOCAM_BENCH_ZEILEN");
        const int zeilen = anzahl ? std::atoi(anzahl) : 1000000;
        for (int i = 0; i < zeilen; ++i) {
            const int n = std::snprintf(zeile, sizeof zeile, "N%07d G01 X%07.3f Y%06.3f\r\n", i * 10,
                                        (i % 20000) * 0.05, (i / 20000) * 0.5);
            aus.write(zeile, n);
        }
        return nc;
    }();
    return datei;
}

double mbSpitze()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// Notes the first paint of the text after the file was opened.
class TMalWaechter : public QObject {
public:
    bool gemalt = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            gemalt = true;
        return false;
    }
};

void BM_EditorOeffnetMillionZeilen(benchmark::State& state)
{
    benchApp();
    const fs::path datei = programmDatei();
    state.counters["MB_Datei"] = static_cast<double>(fs::file_size(datei)) / 1e6;
    for (auto _ : state) {
        auto* f = new veltocam::texttools::TNotizE;
        f->resize(900, 650);
        f->show();
        QApplication::processEvents();
        TMalWaechter waechter;
        f->Text()->viewport()->installEventFilter(&waechter);
        QElapsedTimer uhr;
        uhr.start();
        f->DateiOeffnen(QString::fromStdString(datei.string()));
        const double geoeffnet = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        double erstesBild = -1;
        qint64 laengsterTakt = 0;
        while (f->LaedtNoch() || erstesBild < 0) {
            QElapsedTimer takt;
            takt.start();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            laengsterTakt = std::max(laengsterTakt, takt.elapsed());
            if (waechter.gemalt && erstesBild < 0)
                erstesBild = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            if (uhr.elapsed() > 600000) {
                state.SkipWithError("not loaded after 10 minutes");
                break;
            }
        }
        const double geladen = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        state.counters["s_Aufruf"] = geoeffnet;
        state.counters["s_erstes_Bild"] = erstesBild;
        state.counters["s_ganz_geladen"] = geladen;
        state.counters["ms_laengster_Takt"] = static_cast<double>(std::max<qint64>(laengsterTakt, 0));
        state.counters["Zeilen"] = f->Text()->document()->blockCount();
        state.counters["MB_Spitze"] = mbSpitze();
        f->Text()->viewport()->removeEventFilter(&waechter);
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorOeffnetMillionZeilen)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DokumentLiestMillionZeilen(benchmark::State& state)
{
    const fs::path datei = programmDatei();
    for (auto _ : state) {
        veltocam::editor::TNotizDokument dok;
        dok.Oeffne(datei);
        benchmark::DoNotOptimize(dok.Text().Laenge());
        state.counters["Absaetze"] = dok.Text().Absatzzahl();
    }
}
BENCHMARK(BM_DokumentLiestMillionZeilen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
