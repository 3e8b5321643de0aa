// "Alle ersetzen" F1200 -> F1500 from the top over a generated NC program of 1,000,000 lines
// (999,998 replacements, about 37 MB) and of 3,000,000 lines (about 113 MB) in the text editor
// window, through its replace dialog. The clock starts once the opened file is wholly in the
// window. Reported: s_Meldung, the time until the count message shows; s_ganz_ersetzt, until
// the whole replaced text is in the window; ms_laengste_Luecke, the longest the window did not
// answer meanwhile and in the 5 s after (the largest gap between the beats of a 10 ms timer,
// less the 10 ms); s_Rueckgaengig and ms_laengste_Luecke_Rueck, the same for the one undo
// step; ms_CPU_je_Taste and ms_CPU_Taste_max, the program's CPU per key typed into the text
// the undo brought back (30 keys at its start); MB_Spitze, the process's peak memory. A window
// that does not answer for VELTOCAM_BENCH_GEDULD seconds (default 300) ends the run with a
// line saying where.
//
// Measured on the 8-core 2.1 GHz build machine shared with other builds (load 4-8), preset ci,
// under Xvfb.
// Before (the text in Qt's rich-text control; one run each):
// - 1,000,000 lines: the count message after 0.14 s, the whole text in after 3.1 s, at most
//   0.28 s without answer; the undo in 3.8 s with at most 0.44 s; then 0.69 s of CPU per typed
//   key (at most 1.16 s); peak 727 MB.
// - 3,000,000 lines: the count message after 0.69 s, the whole text in after 10.5 s, at most
//   0.68 s without answer; the undo in 10.4 s with at most 0.51 s; then 2.1 s of CPU per
//   typed key (at most 4.5 s); peak 1,779 MB.
// After (a plain text in Qt's control for plain texts; find reads in strides; a replace over
// most of the text makes it anew and keeps the old one whole for the undo):
// - 1,000,000 lines (two runs): the count message after 0.09 - 0.11 s, the whole text in after
//   3.2 - 3.3 s, at most 0.17 - 0.19 s without answer; the undo in 2.9 - 3.0 s with at most
//   0.04 s; 0.8 ms of CPU per typed key (at most 5.2 - 5.3 ms); peak 438 MB.
// - 3,000,000 lines (three runs): the count message after 0.70 - 0.81 s, the whole text in
//   after 13.5 - 16.6 s, at most 0.69 - 0.80 s without answer (finding and replacing the
//   3,000,000 matches in the document, about 0.5 s of it, and emptying the control); the undo
//   in 12.2 - 15.8 s with at most 0.22 - 0.71 s; 1.2 ms of CPU per typed key (at most
//   13 - 14 ms); peak 1,015 - 1,044 MB.
// Before the replaced text went into the control piece by piece (VELTOCAM_BENCH_ZEILEN for the
// smaller programs): 100,000 lines 1.2 s and 400,000 lines 4.5 s without answer (the undo
// 0.9 s and 4.3 s), 1,000,000 lines not done after 15 minutes.

#include "editor_bench.h"
#include "gui_app.h"
#include "shell/placement.h"
#include "texttools/editor/editor_parts.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veltocam::texttools::TNotizE;

// Turns the event loop until the window holds its whole text; false after 30 minutes.
bool warteBisGeladen(TNotizE& f, const QElapsedTimer& uhr)
{
    while (f.LaedtNoch()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (uhr.elapsed() > 1800000)
            return false;
    }
    return true;
}

void BM_EditorErsetztAlle(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_replace");
    const fs::path datei =
        EditorBenchProgramm("VORSCHUB" + std::to_string(state.range(0) / 1000) + "K.NC", "1200", state.range(0));
    state.counters["MB_Datei"] = static_cast<double>(fs::file_size(datei)) / 1e6;
    for (auto _ : state) {
        TEditorWachhund wachhund;
        TNotizE* f = EditorBenchFenster(datei, wachhund);
        QElapsedTimer uhr;
        uhr.start();
        {
            TTaktWaechter takt(uhr, &wachhund);
            if (!warteBisGeladen(*f, uhr)) {
                state.SkipWithError("not opened after 30 minutes");
                break;
            }
        }
        f->Textersetzen1Click();
        veltocam::texttools::TNotizSuchen* dialog = f->SuchDialog();
        dialog->SetzeSuchText(QStringLiteral("F1200"));
        dialog->SetzeErsatzText(QStringLiteral("F1500"));
        QApplication::processEvents();

        uhr.restart();
        double ersetztSek = 0, rueckSek = 0;
        qint64 luecke = 0, rueckLuecke = 0;
        TTastenMessung tasten;
        {
            wachhund.Phase("replace all");
            TTaktWaechter waechter(uhr, &wachhund);
            dialog->AlleKnopf()->click();
            if (!warteBisGeladen(*f, uhr)) {
                state.SkipWithError("not replaced after 30 minutes");
                break;
            }
            ersetztSek = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            wachhund.Phase("after replace all", "replaced text in after " + std::to_string(ersetztSek) +
                                                    " s, longest without answer so far " +
                                                    std::to_string(waechter.LaengsteLuecke()) + " ms");
            EditorBenchLaufen(5000);
            luecke = waechter.LaengsteLuecke();
            state.counters["s_Meldung"] = waechter.meldungSek;
            const int zeilen = f->Text()->document()->blockCount() - 1;
            if (!waechter.meldungText.contains(QStringLiteral(" %1 mal ").arg(zeilen - 2)))
                state.SkipWithError("the count message does not say every line but two");
        }
        uhr.restart();
        {
            wachhund.Phase("undo");
            TTaktWaechter waechter(uhr, &wachhund);
            f->RueckgaengigClick();
            if (!warteBisGeladen(*f, uhr)) {
                state.SkipWithError("not undone after 30 minutes");
                break;
            }
            rueckSek = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            wachhund.Phase("after undo");
            EditorBenchLaufen(5000);
            rueckLuecke = waechter.LaengsteLuecke();
        }
        wachhund.Phase("typing after undo");
        dialog->close();
        f->activateWindow();
        f->Text()->setFocus();
        f->Text()->setTextCursor(QTextCursor(f->Text()->document()));
        QApplication::processEvents();
        tasten = EditorBenchTippe(30);
        state.counters["s_ganz_ersetzt"] = ersetztSek;
        state.counters["ms_laengste_Luecke"] = static_cast<double>(luecke);
        state.counters["s_Rueckgaengig"] = rueckSek;
        state.counters["ms_laengste_Luecke_Rueck"] = static_cast<double>(rueckLuecke);
        state.counters["ms_CPU_je_Taste"] = tasten.MsCpuMittel;
        state.counters["ms_CPU_Taste_max"] = tasten.MsCpuHoechstens;
        state.counters["Zeilen"] = f->Text()->document()->blockCount();
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        if (!f->Text()->document()->firstBlock().next().text().endsWith(QStringLiteral("F1200")) ||
            !f->Text()->document()->firstBlock().text().startsWith(QStringLiteral("xxx")) ||
            !f->Text()->document()->findBlockByNumber(f->Text()->document()->blockCount() - 3).text().endsWith(
                QStringLiteral("F1200")))
            state.SkipWithError("the undo did not bring the program back, or the keys did not reach the text");
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorErsetztAlle)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
