// Opens a generated NC program of 1,000,000 lines (about 31 MB) and of 3,000,000 lines (about
// 94 MB) in the text editor window, as the open command does, and then works in it as a user
// does. Reported:
// - s_erste_Antwort: from the open command until the window answers a key pressed meanwhile;
// - s_erstes_Bild: until the first lines are painted; s_ganz_geladen: until the whole text is
//   in the window;
// - ms_laengste_Luecke: the longest the window did not answer (the largest gap between the
//   beats of a 10 ms timer, less the 10 ms) from the open command until 5 s after the whole
//   text is in, while the text goes in and while the text control works on it in the
//   background;
// - ms_CPU_je_Taste, ms_CPU_Taste_max, ms_Taste_max: the program's CPU per typed key (mean and
//   most) and the longest a key took until shown, 30 keys each at the start, in the middle and
//   at the end of the text;
// - s_Strg_Ende: Ctrl+End, until the last line is shown; MB_belegt: the process's memory once
//   the text is in; MB_Spitze: the process's peak memory (of the whole run).
// A window that does not answer for VELTOCAM_BENCH_GEDULD seconds (default 300) ends the run
// with a line saying where. A second benchmark reads the same files into the editor's document
// without a window.
//
// Measured on the 8-core 2.1 GHz build machine shared with other builds (load 4-8), preset ci,
// under Xvfb, two runs each.
// Before (the text in Qt's rich-text control, filled into a document of its own that then took
// the shown one's place):
// - 1,000,000 lines: first answer after 0.31 s, the whole text in after 3.9 s, at most 0.32 s
//   without answer meanwhile; then, while the control laid the text out in the background, no
//   answer for more than 120 s (the run was stopped there). Offscreen the same: 0.90 s, 7.3 s,
//   0.93 s, then more than 120 s.
// - 3,000,000 lines: first answer after 0.80 s, the whole text in after 12.8 s, at most 0.80 s
//   without answer meanwhile, then more than 120 s without answer (offscreen 1.1 s, 20 s,
//   1.1 s, then more than 120 s).
// - Keys could not be typed in these runs; the replace benchmark, which types after its undo,
//   measured 0.69 s of CPU per key on 1,000,000 lines (at most 1.16 s) and 2.1 s on 3,000,000
//   lines (at most 4.5 s).
// After (a plain text in Qt's control for plain texts, filled straight into the shown control):
// - 1,000,000 lines: first answer after 0.17 - 0.18 s, first lines painted after 0.18 - 0.20 s,
//   the whole text in after 4.5 - 4.8 s, never longer than 0.21 - 0.25 s without answer (the
//   open command itself included) up to 5 s after; CPU per typed key 0.7 - 0.8 ms (at most
//   3.9 ms), Ctrl+End 2 ms; 444 MB in use.
// - 3,000,000 lines: first answer after 0.20 - 0.21 s, the whole text in after 10.3 - 11.1 s,
//   never longer than 0.38 - 0.44 s without answer; CPU per typed key 0.7 - 1.0 ms (at most
//   8.4 ms), Ctrl+End 1.4 - 2.2 ms; 982 MB in use.

#include "editor_bench.h"
#include "gui_app.h"
#include "texttools/editor/document/editor_document.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Notes the first paint of the text and when a key reached the text.
class TEditorBeobachter : public QObject {
public:
    explicit TEditorBeobachter(const QElapsedTimer& uhr) : uhr_(uhr) {}
    double gemaltSek = -1;
    double tasteSek = -1;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && gemaltSek < 0)
            gemaltSek = static_cast<double>(uhr_.nsecsElapsed()) / 1e9;
        if (e->type() == QEvent::KeyPress && tasteSek < 0)
            tasteSek = static_cast<double>(uhr_.nsecsElapsed()) / 1e9;
        return false;
    }

private:
    const QElapsedTimer& uhr_;
};

std::string zeilenName(long zeilen)
{
    return "GROSS" + std::to_string(zeilen / 1000) + "K.NC";
}

void BM_EditorOeffnet(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_open");
    const fs::path datei = EditorBenchProgramm(zeilenName(state.range(0)), nullptr, state.range(0));
    state.counters["MB_Datei"] = static_cast<double>(fs::file_size(datei)) / 1e6;
    for (auto _ : state) {
        auto* f = new veltocam::texttools::TNotizE;
        f->resize(900, 650);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        f->Text()->setFocus();
        QApplication::processEvents();
        TEditorWachhund wachhund;
        QElapsedTimer uhr;
        uhr.start();
        TEditorBeobachter beobachter(uhr);
        f->Text()->viewport()->installEventFilter(&beobachter);
        f->Text()->installEventFilter(&beobachter);
        TTaktWaechter takt(uhr, &wachhund);
        // A key pressed while the file opens: the window answers it once the open command is
        // done and the event loop turns again.
        QApplication::postEvent(f->Text(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        QApplication::postEvent(f->Text(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
        wachhund.Phase("open");
        f->DateiOeffnen(QString::fromStdString(datei.string()));
        const double aufruf = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        wachhund.Phase("filling", "open command " + std::to_string(aufruf) + " s");
        while (f->LaedtNoch() || beobachter.tasteSek < 0 || beobachter.gemaltSek < 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            if (uhr.elapsed() > 1800000) {
                state.SkipWithError("not loaded after 30 minutes");
                break;
            }
        }
        const double geladen = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        const double belegt = EditorBenchMbBelegt();
        wachhund.Phase("after filling", "open command " + std::to_string(aufruf) + " s, first answer " +
                                            std::to_string(beobachter.tasteSek) + " s, all in after " +
                                            std::to_string(geladen) + " s, longest without answer so far " +
                                            std::to_string(takt.LaengsteLuecke()) + " ms");
        EditorBenchLaufen(5000);
        const qint64 luecke = takt.LaengsteLuecke();

        // Typing at the start, in the middle and at the end.
        wachhund.Phase("typing");
        TTastenMessung tasten[3];
        const int zeilen = f->Text()->document()->blockCount();
        for (int stelle = 0; stelle < 3; ++stelle) {
            QTextCursor c(f->Text()->document()->findBlockByNumber(stelle * (zeilen - 1) / 2));
            f->Text()->setTextCursor(c);
            QApplication::processEvents();
            tasten[stelle] = EditorBenchTippe(30);
        }
        // Ctrl+End shows the last line.
        wachhund.Phase("Ctrl+End");
        f->Text()->setTextCursor(QTextCursor(f->Text()->document()));
        QApplication::processEvents();
        QElapsedTimer ende;
        ende.start();
        QKeyEvent strgEnde(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &strgEnde);
        QApplication::processEvents();
        const double strgEndeSek = static_cast<double>(ende.nsecsElapsed()) / 1e9;
        if (f->Text()->textCursor().blockNumber() != zeilen - 1 ||
            f->Text()->verticalScrollBar()->value() <
                f->Text()->verticalScrollBar()->maximum() - f->Text()->verticalScrollBar()->pageStep() ||
            f->Text()->verticalScrollBar()->maximum() == 0)
            state.SkipWithError("Ctrl+End does not show the end of the text");

        state.counters["s_Aufruf"] = aufruf;
        state.counters["s_erste_Antwort"] = beobachter.tasteSek;
        state.counters["s_erstes_Bild"] = beobachter.gemaltSek;
        state.counters["s_ganz_geladen"] = geladen;
        state.counters["ms_laengste_Luecke"] = static_cast<double>(luecke);
        double cpuSumme = 0, cpuMax = 0, wandMax = 0;
        for (const TTastenMessung& t : tasten) {
            cpuSumme += t.MsCpuMittel;
            cpuMax = std::max(cpuMax, t.MsCpuHoechstens);
            wandMax = std::max(wandMax, t.MsHoechstens);
        }
        state.counters["ms_CPU_je_Taste"] = cpuSumme / 3;
        state.counters["ms_CPU_Taste_max"] = cpuMax;
        state.counters["ms_Taste_max"] = wandMax;
        state.counters["s_Strg_Ende"] = strgEndeSek;
        state.counters["Zeilen"] = zeilen;
        state.counters["MB_belegt"] = belegt;
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        f->Text()->viewport()->removeEventFilter(&beobachter);
        f->Text()->removeEventFilter(&beobachter);
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorOeffnet)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DokumentLiest(benchmark::State& state)
{
    const fs::path datei = EditorBenchProgramm(zeilenName(state.range(0)), nullptr, state.range(0));
    for (auto _ : state) {
        veltocam::editor::TNotizDokument dok;
        dok.Oeffne(datei);
        benchmark::DoNotOptimize(dok.Text().Laenge());
        state.counters["Absaetze"] = dok.Text().Absatzzahl();
    }
}
BENCHMARK(BM_DokumentLiest)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
