// "Seitenvorschau" (Ctrl+S) of a generated NC program of 1,000,000 lines (about 31 MB) in the
// text editor window, once the opened file is wholly in the window. Reported: s_erste_Seite,
// from the command until the first page is painted in the preview; s_alle_Seiten, until every
// page is made (the count shown is final); Seiten, their number; ms_laengste_Luecke, the
// longest the window did not answer meanwhile (the largest gap between the beats of a 10 ms
// timer, less the 10 ms), the preview's first showing included; MB_Spitze, the process's peak
// memory. A second benchmark makes the pages of the same text without a window on the screen
// (the pages alone): s_Seiten and Seiten. A window that does not answer for
// VELTOCAM_BENCH_GEDULD seconds (default 300) ends the run with a line saying where.
//
// Measured on the 8-core 2.1 GHz build machine shared with other builds (load 15-17), preset
// ci, under Xvfb, A4 portrait with the standard margins, Courier New 11 points.
// Before (Qt's print preview over a copy of the text control's document laid out whole at the
// printer's resolution; one run): the preview showed after 22.6 s, the window did not answer for
// 22.5 s, with 2,488 pages (the layout's numbers overflow: right would be 17,544); peak 1,019 MB.
// After (the lines of the document's text broken and counted on the printer's resolution, the
// preview drawing one page at a time; two runs): the first page painted after 0.07 - 0.11 s,
// all 17,544 pages made after 0.08 - 0.16 s, at most 0.03 - 0.08 s without answer; peak 442 MB
// (that of opening the file); the pages alone 0.009 - 0.014 s.

#include "editor_bench.h"
#include "gui_app.h"
#include "texttools/editor/document/editor_document.h"
#include "texttools/editor/editor_pages.h"
#include "texttools/editor/editor_preview.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veltocam::texttools::TNotizE;
using veltocam::texttools::TNotizVorschau;

void BM_EditorVorschau(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_preview");
    const fs::path datei = EditorBenchProgramm("VORSCHAU.NC", "1200", state.range(0));
    for (auto _ : state) {
        auto* f = new TNotizE;
        f->resize(900, 650);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        f->DateiOeffnen(QString::fromStdString(datei.string()));
        while (f->LaedtNoch())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EditorBenchLaufen(1000);

        TEditorWachhund wachhund;
        QElapsedTimer uhr;
        uhr.start();
        TTaktWaechter takt(uhr, &wachhund);
        double ersteSeite = -1, alleSeiten = -1;
        int seiten = 0;
        // The preview shows modally: a timer looks at it from inside its event loop.
        QTimer blick;
        blick.setInterval(5);
        QObject::connect(&blick, &QTimer::timeout, [&] {
            auto* v = qobject_cast<TNotizVorschau*>(QApplication::activeModalWidget());
            if (v == nullptr)
                return;
            if (ersteSeite < 0 && !v->property("beobachtet").toBool()) {
                v->setProperty("beobachtet", true);
                QObject::connect(v, &TNotizVorschau::SeiteGemalt, v, [&](int seite) {
                    if (seite == 0 && ersteSeite < 0)
                        ersteSeite = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
                });
            }
            if (v->Fertig() && alleSeiten < 0) {
                alleSeiten = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
                seiten = v->Seitenzahl();
            }
            if (alleSeiten >= 0 && ersteSeite >= 0)
                v->reject();
            if (uhr.elapsed() > 1800000) {
                state.SkipWithError("the preview not done after 30 minutes");
                v->reject();
            }
        });
        blick.start();
        wachhund.Phase("preview");
        f->SeitenvorschauClick();
        blick.stop();
        state.counters["s_erste_Seite"] = ersteSeite;
        state.counters["s_alle_Seiten"] = alleSeiten;
        state.counters["Seiten"] = seiten;
        state.counters["ms_laengste_Luecke"] = static_cast<double>(takt.LaengsteLuecke());
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorVorschau)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_EditorSeiten(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_preview");
    const fs::path datei = EditorBenchProgramm("VORSCHAU.NC", "1200", state.range(0));
    veltocam::editor::TNotizDokument dok;
    dok.Oeffne(datei);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    for (auto _ : state) {
        veltocam::texttools::TNotizSeiten seiten(dok.Text(), dok.StandardFormat(), &drucker,
                                                 drucker.pageLayout().paintRectPixels(drucker.resolution()).size());
        QElapsedTimer uhr;
        uhr.start();
        while (!seiten.Weiter(1000)) {
        }
        state.counters["s_Seiten"] = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        state.counters["Seiten"] = seiten.Seitenzahl();
    }
}
BENCHMARK(BM_EditorSeiten)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
