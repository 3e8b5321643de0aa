// "Alle ersetzen" F1200 -> F1500 from the top over a generated NC program of 1,000,000 lines
// (999,998 replacements, about 37 MB) and of 3,000,000 lines (about 112 MB) in the text editor
// window, through its replace dialog: the time until the count message shows, the time until
// the whole replaced text is in the window, the longest the window did not answer meanwhile
// and in the 5 s after (the largest gap between the beats of a 10 ms timer, less the 10 ms),
// the same for the one undo step, then the program's CPU per key typed into the text it brought
// back (30 keys at its start), and the process's peak memory. The clock starts once the opened file is
// wholly in the window and the window has turned 5 s more. A window that does not answer for
// VELTOCAM_BENCH_GEDULD seconds (default 300) ends the run with a line saying where.
//
// Measured on the 8-core 2.1 GHz build machine, preset ci, two runs: the count message after
// 0.14 - 0.19 s, the whole replaced text in the window after 3.1 - 3.6 s, the window never
// longer than 0.27 - 0.33 s without answer; the undo in 2.9 - 3.5 s with at most 0.26 - 0.31 s
// without answer; peak 483 MB. Mirroring each replacement into the text control before
// (VELTOCAM_BENCH_ZEILEN for the smaller programs): 100,000 lines 1.2 s and 400,000 lines
// 4.5 s without answer (the undo 0.9 s and 4.3 s), 1,000,000 lines not done after 15 minutes.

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
        state.PauseTiming();
        TEditorWachhund wachhund;
        auto* f = new TNotizE;
        f->resize(900, 650);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        wachhund.Phase("open");
        f->DateiOeffnen(QString::fromStdString(datei.string()));
        QElapsedTimer uhr;
        uhr.start();
        {
            TTaktWaechter takt(uhr, &wachhund);
            if (!warteBisGeladen(*f, uhr)) {
                state.SkipWithError("not opened after 30 minutes");
                break;
            }
            EditorBenchLaufen(5000);
        }
        f->Textersetzen1Click();
        veltocam::texttools::TNotizSuchen* dialog = f->SuchDialog();
        dialog->SetzeSuchText(QStringLiteral("F1200"));
        dialog->SetzeErsatzText(QStringLiteral("F1500"));
        QApplication::processEvents();
        state.ResumeTiming();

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
        state.PauseTiming();
        wachhund.Phase("typing after undo");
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
            state.SkipWithError("the undo did not bring the program back");
        dialog->close();
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorErsetztAlle)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
