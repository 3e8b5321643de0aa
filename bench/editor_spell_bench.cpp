// The spell check (F7) of a whole generated NC program ("N0000010 G01 X000.050 Y00.000 F1200",
// CR LF; no word is doubtful) in the text editor window, once the opened file is wholly in the
// window. Reported: s_Pruefung, the time until the closing message shows; us_je_Zeile, that
// time per line; ms_laengste_Luecke, the longest the window did not answer meanwhile (the
// largest gap between the beats of a 10 ms timer, less the 10 ms); MB_Spitze, the process's
// peak memory. A window that does not answer for VELTOCAM_BENCH_GEDULD seconds (default 300)
// ends the run with a line saying where.
//
// Measured on the 8-core 2.1 GHz build machine shared with other builds (load 19-25), preset
// ci, under Xvfb; one iteration each.
// Before (the whole text read from the control again for every word; the window held from F7 to
// the closing message, so the longest gap is the whole time):
// - 1,000 lines 4.9 s, 2,000 lines 13.8 s, 4,000 lines 35.0 s (4,900 - 8,700 us a line, growing
//   with the text); 20,000 lines about 280 s and 1,000,000 lines not done after 10 minutes
//   (as reported).
// After (the text read once, the check in steps of 40 ms with its progress over the window;
// the dictionary opened once for the program; two runs):
// - 1,000 lines 0.42 - 0.50 s, at most 0.39 - 0.43 s without answer: opening the dictionary,
//   the first check of the process;
// - 10,000 lines 0.015 s, 100,000 lines 0.034 - 0.066 s, 1,000,000 lines 0.28 - 0.57 s
//   (0.3 - 0.6 us a line), at most 4 - 5 ms, 23 - 55 ms and 40 - 45 ms without answer; peak
//   445 MB for the million lines, the editor's own share included.

#include "editor_bench.h"
#include "gui_app.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veltocam::texttools::TNotizE;

void BM_EditorRechtschreibung(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_spell");
    const long zeilen = static_cast<long>(state.range(0));
    const fs::path datei = EditorBenchProgramm("RECHT" + std::to_string(zeilen) + ".NC", "1200", zeilen);
    state.counters["MB_Datei"] = static_cast<double>(fs::file_size(datei)) / 1e6;
    for (auto _ : state) {
        TEditorWachhund wachhund;
        TNotizE* f = EditorBenchGeoeffnet<TNotizE>(datei, wachhund);
        QElapsedTimer uhr;
        wachhund.Phase("spell check");
        uhr.start();
        double sek = 0;
        qint64 luecke = 0;
        {
            TTaktWaechter waechter(uhr, &wachhund);
            f->WordSpellingClick();
            sek = waechter.meldungSek;
            luecke = waechter.LaengsteLuecke();
            if (waechter.meldungText != QStringLiteral("Die Rechtschreibprüfung  ist beendet!"))
                state.SkipWithError(("the check ended with \"" + waechter.meldungText.toStdString() + "\"").c_str());
        }
        state.counters["s_Pruefung"] = sek;
        state.counters["us_je_Zeile"] = sek * 1e6 / static_cast<double>(zeilen);
        state.counters["ms_laengste_Luecke"] = static_cast<double>(luecke);
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorRechtschreibung)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
