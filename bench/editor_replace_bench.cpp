// "Alle ersetzen" F1200 -> F1500 from the top over a generated NC program of 1,000,000 lines
// (999,998 replacements, about 37 MB) in the text editor window, through its replace dialog:
// the time until the count message shows, the time until the whole replaced text is in the
// window, the longest the window did not answer meanwhile (the largest gap between the beats
// of a 10 ms timer, less the 10 ms), the same for the one undo step, and the process's peak
// memory. The clock starts once the opened file is wholly in the window.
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
#include <QTextEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using veltocam::texttools::TNotizE;

// Beats every 10 ms while the event loop turns, also inside the count message; notes the
// longest gap and when the count message showed, which it answers with OK.
class TTaktWaechter : public QObject {
public:
    explicit TTaktWaechter(const QElapsedTimer& uhr) : uhr_(uhr)
    {
        takt_.setInterval(10);
        connect(&takt_, &QTimer::timeout, this, [this] {
            const qint64 jetzt = uhr_.elapsed();
            laengsteLuecke = std::max(laengsteLuecke, jetzt - letzter_ - 10);
            letzter_ = jetzt;
            if (auto* meldung = qobject_cast<veltocam::shell::TMeldungsDialog*>(QApplication::activeModalWidget());
                meldung && meldungSek < 0) {
                meldungSek = static_cast<double>(uhr_.nsecsElapsed()) / 1e9;
                meldungText = meldung->Text();
                meldung->accept();
            }
        });
        letzter_ = uhr_.elapsed();
        takt_.start();
    }
    // The longest gap, up to now.
    qint64 LaengsteLuecke() const { return std::max(laengsteLuecke, uhr_.elapsed() - letzter_ - 10); }
    qint64 laengsteLuecke = 0;
    double meldungSek = -1;
    QString meldungText;

private:
    const QElapsedTimer& uhr_;
    QTimer takt_;
    qint64 letzter_ = 0;
};

// Turns the event loop until the window holds its whole text; false after 10 minutes.
bool warteBisGeladen(TNotizE& f, const QElapsedTimer& uhr)
{
    while (f.LaedtNoch()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (uhr.elapsed() > 600000)
            return false;
    }
    return true;
}

void BM_EditorErsetztAlleMillionZeilen(benchmark::State& state)
{
    BenchGuiApp<QApplication>("bench_editor_replace");
    const fs::path datei = EditorBenchProgramm("VORSCHUB.NC", "1200");
    state.counters["MB_Datei"] = static_cast<double>(fs::file_size(datei)) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        auto* f = new TNotizE;
        f->resize(900, 650);
        f->show();
        QApplication::processEvents();
        f->DateiOeffnen(QString::fromStdString(datei.string()));
        QElapsedTimer uhr;
        uhr.start();
        if (!warteBisGeladen(*f, uhr)) {
            state.SkipWithError("not opened after 10 minutes");
            break;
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
        {
            TTaktWaechter waechter(uhr);
            dialog->AlleKnopf()->click();
            if (!warteBisGeladen(*f, uhr)) {
                state.SkipWithError("not replaced after 10 minutes");
                break;
            }
            ersetztSek = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            luecke = waechter.LaengsteLuecke();
            state.counters["s_Meldung"] = waechter.meldungSek;
            const int zeilen = f->Text()->document()->blockCount() - 1;
            if (!waechter.meldungText.contains(QStringLiteral(" %1 mal ").arg(zeilen - 2)))
                state.SkipWithError("the count message does not say every line but two");
        }
        uhr.restart();
        {
            TTaktWaechter waechter(uhr);
            f->RueckgaengigClick();
            if (!warteBisGeladen(*f, uhr)) {
                state.SkipWithError("not undone after 10 minutes");
                break;
            }
            rueckSek = static_cast<double>(uhr.nsecsElapsed()) / 1e9;
            rueckLuecke = waechter.LaengsteLuecke();
        }
        state.PauseTiming();
        state.counters["s_ganz_ersetzt"] = ersetztSek;
        state.counters["ms_laengste_Luecke"] = static_cast<double>(luecke);
        state.counters["s_Rueckgaengig"] = rueckSek;
        state.counters["ms_laengste_Luecke_Rueck"] = static_cast<double>(rueckLuecke);
        state.counters["Zeilen"] = f->Text()->document()->blockCount();
        state.counters["MB_Spitze"] = EditorBenchMbSpitze();
        if (!f->Text()->document()->firstBlock().next().text().endsWith(QStringLiteral("F1200")))
            state.SkipWithError("the undo did not bring the program back");
        dialog->close();
        f->Text()->document()->setModified(false);
        delete f;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorErsetztAlleMillionZeilen)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
