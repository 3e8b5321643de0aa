// Commands that mean the whole text, given while a generated NC program of 1,000,000 lines (about
// 31 MB) still fills the text editor window: Ctrl+End and a key typed behind it (argument 0),
// Ctrl+A and Ctrl+C (argument 1), Ctrl+A and Delete (argument 2); for comparison the same fill
// without a key (argument 3), and Ctrl+A and Ctrl+C once the program is wholly in the window
// (argument 4). The clock starts with the first key, once the fill has begun (argument 4: ended).
// Reported:
// - ms_Taste: how long the first key (Ctrl+End, Ctrl+A) held the window; ms_zweite_Taste: the
//   second (the key typed, Ctrl+C, Delete);
// - ms_laengste_Luecke: the longest the window did not answer (the largest gap between the beats
//   of a 10 ms timer, less the 10 ms) from the first key until 2 s after the program is wholly in
//   the window;
// - s_ganz_gezeigt: until the window shows the whole program;
// - MB_Spitze: the process's peak memory.
// A window that does not answer for VELTOCAM_BENCH_GEDULD seconds (default 300) ends the run
// with a line saying where.
//
// Measured on the 8-core 2.1 GHz build machine shared with other builds (load 15-18), preset ci,
// under Xvfb, two runs each:
// - Ctrl+End and a key while the program fills: the keys 9 - 13 ms and 9 - 10 ms, at most 0.41 -
//   0.72 s without answer, the whole program in after 5.1 - 5.6 s (the fill alone, argument 3:
//   0.50 - 0.78 s and 5.1 - 6.2 s);
// - Ctrl+A and Ctrl+C while it fills: 0.80 - 0.95 s and 0.60 - 0.73 s (each puts the whole
//   31 MB on a clipboard: Ctrl+A on the window system's selection), at most 0.84 - 0.99 s
//   without answer, the program in after 6.8 - 8.1 s; Ctrl+A and Delete: 176 - 179 ms and
//   36 - 41 ms;
// - Ctrl+A and Ctrl+C once the program is in: 0.17 - 0.30 s each. Before (the text control's
//   own copy of its selection) they took 6.1 s and 22.8 s, at 1.4 GB peak memory (load 11).

#include "editor_bench.h"
#include "gui_app.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veltocam::texttools::TNotizE;

// A key pressed and released as the window system delivers it; how long it held the window, ms.
double drueckeTaste(Qt::Key k, Qt::KeyboardModifiers mit, const QString& text = {})
{
    QElapsedTimer uhr;
    uhr.start();
    QKeyEvent druck(QEvent::KeyPress, k, mit, text);
    QApplication::sendEvent(QApplication::focusWidget(), &druck);
    QKeyEvent los(QEvent::KeyRelease, k, mit, text);
    QApplication::sendEvent(QApplication::focusWidget(), &los);
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

void BM_EditorGanzerTextBeimFuellen(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_whole");
    const long art = state.range(0);
    const fs::path datei = EditorBenchProgramm("GANZ1000K.NC");
    for (auto _ : state) {
        TEditorWachhund wachhund;
        TNotizE* f = EditorBenchFenster(datei, wachhund);
        f->Text()->setFocus();
        QApplication::processEvents();
        while (art == 4 && f->LaedtNoch()) {
            wachhund.Lebt();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (f->LaedtNoch() == (art == 4))
            state.SkipWithError("the program was in before the key, or not in after the fill");
        const int laenge = f->Dokument().Text().Laenge();

        wachhund.Phase("the keys");
        QElapsedTimer uhr;
        uhr.start();
        TTaktWaechter takt(uhr, &wachhund);
        double erste = 0, zweite = 0;
        if (art == 0) {
            erste = drueckeTaste(Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
            zweite = drueckeTaste(Qt::Key_M, Qt::NoModifier, QStringLiteral("M"));
        } else if (art != 3) {
            erste = drueckeTaste(Qt::Key_A, Qt::ControlModifier);
            QApplication::processEvents();
            zweite = art == 2 ? drueckeTaste(Qt::Key_Delete, {}) : drueckeTaste(Qt::Key_C, Qt::ControlModifier);
        }
        wachhund.Phase("filling");
        while (f->LaedtNoch() && uhr.elapsed() < 1800000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        const double ganz = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        wachhund.Phase("after the fill");
        EditorBenchLaufen(2000);
        state.counters["ms_Taste"] = erste;
        state.counters["ms_zweite_Taste"] = zweite;
        state.counters["ms_laengste_Luecke"] = static_cast<double>(takt.LaengsteLuecke());
        state.counters["s_ganz_gezeigt"] = ganz;
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        const std::string& text = f->Dokument().Text().Klartext();
        const bool richtig = art == 0   ? text.size() == static_cast<std::size_t>(laenge) + 1 && text.back() == 'M'
                             : art == 1 || art == 4 ? QApplication::clipboard()->text().size() == laenge
                             : art == 2 ? text.empty()
                                        : text.size() == static_cast<std::size_t>(laenge);
        if (!richtig || f->Text()->document()->blockCount() != f->Dokument().Text().Absatzzahl())
            state.SkipWithError("the keys did not act on the whole text, or it is not wholly in the window");
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorGanzerTextBeimFuellen)
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
