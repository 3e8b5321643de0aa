// Opens a generated NC program of 1,000,000 lines (about 31 MB) in the text editor window and
// reports the time to the first painted lines, the time until the whole text is in the window,
// the longest single turn of the event loop meanwhile (how long the window did not answer) and
// the process's peak memory. A second benchmark reads the same file into the editor's document
// without a window.

#include "editor_bench.h"
#include "gui_app.h"
#include "texttools/editor/document/editor_document.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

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
    BenchGuiApp<QApplication>("bench_editor_open");
    const fs::path datei = EditorBenchProgramm("GROSS.NC");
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
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        f->Text()->viewport()->removeEventFilter(&waechter);
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorOeffnetMillionZeilen)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DokumentLiestMillionZeilen(benchmark::State& state)
{
    const fs::path datei = EditorBenchProgramm("GROSS.NC");
    for (auto _ : state) {
        veltocam::editor::TNotizDokument dok;
        dok.Oeffne(datei);
        benchmark::DoNotOptimize(dok.Text().Laenge());
        state.counters["Absaetze"] = dok.Text().Absatzzahl();
    }
}
BENCHMARK(BM_DokumentLiestMillionZeilen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
