// A paste of 5 MB (240,000 lines with CR LF) with Ctrl+V behind line 100 of a generated NC program
// of 1,000,000 lines (about 31 MB) in the text editor window: while the program still fills the
// window (argument 0) and once it is in (argument 1); for comparison the same fill without a
// paste (argument 2). The clock starts with the key. Reported:
// - ms_Taste: how long the key itself held the window;
// - ms_laengste_Luecke: the longest the window did not answer (the largest gap between the
//   beats of a 10 ms timer, less the 10 ms) from the key until 2 s after the pasted text is
//   wholly in the window;
// - s_im_Dokument: until the document holds the pasted text; s_ganz_gezeigt: until the window
//   shows all of it (and the whole program);
// - ms_naechste_Taste: how long a key typed right behind the paste took until shown;
// - MB_Spitze: the process's peak memory.
// A window that does not answer for VELTOCAM_BENCH_GEDULD seconds (default 300) ends the run
// with a line saying where.
//
// Measured on the 8-core 2.1 GHz build machine shared with other builds (load 17-25), preset ci,
// under Xvfb, four runs each.
// Before (keys and commands waited while the text filled; the paste went into the control whole):
// - while the program fills: the paste waited for the end of the fill and went into the document
//   after 9.9 - 13.7 s; then it held the window 3.1 - 4.9 s;
// - after: the key held the window 2.4 - 5.2 s.
// After (the document takes the paste at once; the control takes its lines from the end in
// pieces that begin with their line break, the caret behind them):
// - while the program fills: the key 67 - 194 ms, in the document with it; at most 0.58 - 0.98 s
//   without answer until the whole program is in (the fill alone, argument 2: 0.44 - 0.98 s,
//   before 0.49 - 0.92 s: the text control's own storage growing); a key typed right behind the
//   paste 46 - 59 ms;
// - after: the key 38 - 189 ms, at most 62 - 180 ms without answer, the paste wholly in the
//   window after 0.9 - 1.4 s.

#include "editor_bench.h"
#include "gui_app.h"
#include "texttools/editor/editor_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veltocam::texttools::TNotizE;

// About 5 MB of lines "P0000001 G00 Y0012.345", CR LF.
std::string einfuegeText()
{
    std::string text;
    char zeile[64];
    for (int i = 0; i < 240000; ++i) {
        const int n = std::snprintf(zeile, sizeof zeile, "P%07d G00 Y%08.3f\r\n", i, (i % 9000) * 0.125);
        text.append(zeile, static_cast<std::size_t>(n));
    }
    return text;
}

void taste(Qt::Key k, Qt::KeyboardModifiers mit, const QString& text = {})
{
    QKeyEvent druck(QEvent::KeyPress, k, mit, text);
    QApplication::sendEvent(QApplication::focusWidget(), &druck);
    QKeyEvent los(QEvent::KeyRelease, k, mit, text);
    QApplication::sendEvent(QApplication::focusWidget(), &los);
}

void BM_EditorFuegtEin(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_paste");
    const bool waehrendFuellung = state.range(0) != 1;
    const bool ohne = state.range(0) == 2;
    const fs::path datei = EditorBenchProgramm("EINFUEGEN1000K.NC");
    const std::string einfuegen = einfuegeText();
    std::string alsTeil = einfuegen;
    alsTeil.erase(std::remove(alsTeil.begin(), alsTeil.end(), '\r'), alsTeil.end());
    state.counters["MB_Einfuegen"] = static_cast<double>(einfuegen.size()) / 1e6;
    for (auto _ : state) {
        QApplication::clipboard()->setText(QString::fromLatin1(einfuegen.data(), static_cast<qsizetype>(einfuegen.size())));
        TEditorWachhund wachhund;
        TNotizE* f = EditorBenchFenster(datei, wachhund);
        QElapsedTimer uhr;
        uhr.start();
        if (!waehrendFuellung) {
            while (f->LaedtNoch() && uhr.elapsed() < 1800000) {
                wachhund.Lebt();
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            }
        }
        const int vorher = f->Dokument().Text().Laenge();
        f->Text()->setFocus();
        QTextCursor c(f->Text()->document()->findBlockByNumber(100));
        c.movePosition(QTextCursor::EndOfBlock);
        const int stelle = c.position();
        f->Text()->setTextCursor(c);
        QApplication::processEvents();
        if (waehrendFuellung && !f->LaedtNoch())
            state.SkipWithError("the program was in before the paste");

        wachhund.Phase("paste");
        uhr.restart();
        TTaktWaechter takt(uhr, &wachhund);
        if (!ohne)
            taste(Qt::Key_V, Qt::ControlModifier);
        const double tasteMs = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        const int soll = vorher + (ohne ? 0 : static_cast<int>(alsTeil.size()));
        double imDokument = -1, nachsteTaste = -1;
        while ((f->LaedtNoch() || imDokument < 0) && uhr.elapsed() < 1800000) {
            if (imDokument < 0 && f->Dokument().Text().Laenge() == soll) {
                imDokument = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
                // a key right behind the paste, while the window still takes it in
                QElapsedTimer t;
                t.start();
                if (!ohne)
                    taste(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
                QApplication::processEvents();
                nachsteTaste = static_cast<double>(t.nsecsElapsed()) / 1e6;
            }
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        const double ganz = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        wachhund.Phase("after the paste");
        EditorBenchLaufen(2000);
        state.counters["ms_Taste"] = tasteMs;
        state.counters["ms_laengste_Luecke"] = static_cast<double>(takt.LaengsteLuecke());
        state.counters["s_im_Dokument"] = imDokument;
        state.counters["s_ganz_gezeigt"] = ganz;
        state.counters["ms_naechste_Taste"] = nachsteTaste;
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        const std::string& text = f->Dokument().Text().Klartext();
        if ((!ohne && (text.compare(static_cast<std::size_t>(stelle), alsTeil.size(), alsTeil) != 0 ||
                       text[static_cast<std::size_t>(stelle) + alsTeil.size()] != 'x')) ||
            f->Text()->document()->blockCount() != f->Dokument().Text().Absatzzahl())
            state.SkipWithError("the pasted text is not where it was pasted, or not wholly in the window");
        delete f;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_EditorFuegtEin)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
