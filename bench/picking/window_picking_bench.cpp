// Picking contours in the contour window as a user does: a left click into the drawing view on
// the "Selektion" page, measured until the view has painted the picture with the new selection.
// Plates of 1,000 and 2,000 holes (circles 20 mm apart) get 100, 1,000 or 2,000 picks one after
// the other; the measured click is the last of them, taken back outside the timing before the
// next run. Counters: the heap in use after loading (MB_geladen) and after the picks
// (MB_nach_Picks), their ratio, the bytes each pick added, and the resident memory at the end.
// A drawing of 1,000 closed chains of 40 arcs each (40,000 arcs) gets one click on a chain.
// Drawings of 10,000 and 100,000 circles, each of its own radius, are opened in the window.
//
// Needs an X display with OpenGL (xvfb-run with Mesa's software renderer), as the window does.
//
// Measured on the shared 8-core machine under load (load average 17-28, xvfb-run, llvmpipe); ms
// per click (real time, main-thread CPU in brackets), heap after loading -> after the picks:
//
//                      before                                after
//   1000 holes,  100   47.1 (18.5)  48 ->  63 MB  147 kB/pick   23.4 (9.5)   52 -> 53 MB  10 kB/pick
//   1000 holes, 1000   51.3 (27.3)  49 -> 188 MB  140 kB/pick   54.0 (29.8)  47 -> 53 MB   7 kB/pick
//   2000 holes,  100   45.3 (23.6)  50 ->  77 MB  273 kB/pick   26.1 (10.6)  48 -> 49 MB  12 kB/pick
//   2000 holes, 1000   46.2 (29.0)  47 -> 317 MB  270 kB/pick   50.7 (30.5)  48 -> 56 MB   7 kB/pick
//   2000 holes, 2000   (not run: about 10 minutes, 600 MB)       93.5 (49.1)  50 -> 63 MB   7 kB/pick
//   40,000 arcs         380 (265), frame 183 ms                   82-93 (38-46), frame 32-35 ms
//
// Before, every pick made the drawing's own picture (a display list of every element) anew, and
// the OpenGL library kept the old lists' vertices alive beside the selections' lists: memory grew
// by about 140 bytes per drawing element and pick. A pick now leaves the drawing's picture alone.
//
// Then the levels tree compared every row on each pick, the frame hashed and replayed one list per
// selection, and every frame replayed the 40,000 arcs. Now the tree updates only the rows of
// selections whose values changed, the selections other than the current one are drawn from one
// list per block of 64, and the elements are laid over the frame as a picture kept while the
// view stays. Measured again with the load average at 9-18 (the same machine, xvfb-run,
// llvmpipe; the view in the 1400 x 900 window is 258 x 785 pixels):
//
//                      before                                after
//   1000 holes, 100    -                                     23.4 (8.1)   60 -> 60 MB
//   1000 holes, 1000   53.4 (28.7)  46 -> 53 MB              29.8 (16.8)  60 -> 68 MB   8 kB/pick
//   2000 holes, 100    -                                     29.1 (10.2)  61 -> 61 MB
//   2000 holes, 1000   -                                     24.8 (12.3)  61 -> 72 MB  11 kB/pick
//   2000 holes, 2000   120 (60.4)   48 -> 62 MB  (1.28 x)    38.0 (21.2)  63 -> 81 MB  (1.29 x)
//   40,000 arcs        78.9 (45.1), frame 23.1 ms            32.8-46.4 (22.2-22.4), frame 5.7-7.5 ms
//   (repaint with nothing changed: 63 ms before, 14-15 ms after)

#include "contour/document/contour_document.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "drawing/render/dxf_gl_widget.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"
#include "platform/process_memory.h"
#include "platform/program_paths.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace veltocam;

QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "bench_window_picking";
    static char* argv[] = {name, nullptr};
    static const bool einmal = (platform::BehalteGrosseSpeicherBloecke(), true);
    (void)einmal;
    // Left to the end of the process: taking Qt down after the window's libraries have gone
    // crashes in its exit routines.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The program folder of the run (settings files, BEISPIELE with the generated drawings).
const fs::path& Ordner()
{
    static const fs::path ordner = [] {
        const fs::path o = fs::temp_directory_path() / ("veltocam_bench_picking_" + std::to_string(::getpid()));
        fs::create_directories(o / "BEISPIELE");
        platform::SetzeProgrammOrdner(o);
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        return o;
    }();
    return ordner;
}

std::string Zahl(double W)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", W);
    return text;
}

std::string Kreis(double X, double Y, double R)
{
    return "0\nCIRCLE\n8\n0\n10\n" + Zahl(X) + "\n20\n" + Zahl(Y) + "\n30\n0\n40\n" + Zahl(R) + "\n";
}

std::string Bogen(double X, double Y, double R, double Start, double Ende)
{
    return "0\nARC\n8\n0\n10\n" + Zahl(X) + "\n20\n" + Zahl(Y) + "\n30\n0\n40\n" + Zahl(R) + "\n50\n" +
           Zahl(Start) + "\n51\n" + Zahl(Ende) + "\n";
}

std::string Linie(double X1, double Y1, double X2, double Y2)
{
    return "0\nLINE\n8\n0\n10\n" + Zahl(X1) + "\n20\n" + Zahl(Y1) + "\n30\n0\n11\n" + Zahl(X2) + "\n21\n" +
           Zahl(Y2) + "\n31\n0\n";
}

// A hole of the plate: its centre.
struct TLoch {
    double X, Y;
};

constexpr double LochAbstand = 20, LochRadius = 5, KettenAbstand = 60, KettenRadius = 25;

int Spalten(int Anzahl) { return static_cast<int>(std::ceil(std::sqrt(Anzahl * 1.5))); }

std::vector<TLoch> Loecher(int Anzahl)
{
    std::vector<TLoch> l;
    const int spalten = Spalten(Anzahl);
    for (int i = 0; i < Anzahl; ++i)
        l.push_back({(i % spalten + 1) * LochAbstand, (i / spalten + 1) * LochAbstand});
    return l;
}

// A plate outline with the holes; written once per size.
fs::path LochPlatte(int Anzahl)
{
    const fs::path datei = Ordner() / "BEISPIELE" / ("PLATTE" + std::to_string(Anzahl) + ".DXF");
    if (fs::exists(datei))
        return datei;
    const int spalten = Spalten(Anzahl), zeilen = (Anzahl + spalten - 1) / spalten;
    const double b = (spalten + 1) * LochAbstand, h = (zeilen + 1) * LochAbstand;
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    text += Linie(0, 0, b, 0) + Linie(b, 0, b, h) + Linie(b, h, 0, h) + Linie(0, h, 0, 0);
    for (const TLoch& l : Loecher(Anzahl))
        text += Kreis(l.X, l.Y, LochRadius);
    text += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(datei, std::ios::binary) << text;
    return datei;
}

// Circles 20 mm apart, every one of its own radius (one report line each).
fs::path VieleRadien(int Anzahl)
{
    const fs::path datei = Ordner() / "BEISPIELE" / ("RADIEN" + std::to_string(Anzahl) + ".DXF");
    if (fs::exists(datei))
        return datei;
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < Anzahl; ++i)
        text += Kreis((i % 1000) * 20, (i / 1000) * 20, 1 + 0.001 * i);
    text += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(datei, std::ios::binary) << text;
    return datei;
}

// Closed chains of 40 arcs of 9 degrees around centres 60 mm apart.
fs::path BogenKetten(int Ketten)
{
    const fs::path datei = Ordner() / "BEISPIELE" / ("KETTEN" + std::to_string(Ketten) + ".DXF");
    if (fs::exists(datei))
        return datei;
    const int seite = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(Ketten))));
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < Ketten; ++k)
        for (int b = 0; b < 40; ++b)
            text += Bogen((k % seite) * KettenAbstand, (k / seite) * KettenAbstand, KettenRadius, b * 9, (b + 1) * 9);
    text += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(datei, std::ios::binary) << text;
    return datei;
}

double MBResident()
{
    long seiten = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The heap in use (malloc's own count, OpenGL's lists included): unlike the resident pages it
// goes down again when a run's window is gone, so each run measures its own picks.
double MBHeap()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1e6;
}

// Counts the paints of the drawing view.
class TMalZaehler : public QObject {
public:
    int Gemalt = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++Gemalt;
        return false;
    }
};

// A shown contour window with a drawing loaded and the "Selektion" page open.
class TPickFenster {
public:
    explicit TPickFenster(const fs::path& Datei)
    {
        f.resize(1400, 900);
        f.show();
        (void)QTest::qWaitForWindowExposed(&f);
        f.SetzeFensterBereit();
        f.FormResize();
        f.SetzeDaten(nullptr);
        Geladen = f.DateiLaden(QString::fromStdString(Datei.string()), false) &&
                  !f.ZeichenAnsicht().Zeichnung().Elemente.empty();
        f.findChild<QTabWidget*>(QStringLiteral("PageControlHaupt"))->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
        f.findChild<QTabWidget*>(QStringLiteral("PageControlKonv"))->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
        QApplication::processEvents();
        f.ZeichenAnsicht().BitBtn5Click();
        f.ZeichenAnsicht().Image1->installEventFilter(&Maler);
        Malen();
    }
    ~TPickFenster()
    {
        f.ZeichenAnsicht().Image1->removeEventFilter(&Maler);
        f.Dokument->Laden.EbenenGeaendert = false;
        f.close();
        QApplication::processEvents();
    }

    // The window's idle turn, then the event loop until the view has painted (at most 10 s).
    bool Malen()
    {
        const int vorher = Maler.Gemalt;
        f.ZeichenAnsicht().Leerlauf();
        QElapsedTimer uhr;
        uhr.start();
        while (Maler.Gemalt == vorher && uhr.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return Maler.Gemalt != vorher;
    }

    // A left click at a drawing point and the picture painted after it.
    bool Klicke(double X, double Y)
    {
        auto& ansicht = f.ZeichenAnsicht();
        int px = 0, py = 0, t = 0;
        ansicht.Image1->Zeichner().WeltZuBildschirm(X, Y, 0, px, py, t);
        if (!ansicht.Image1->rect().contains(px, py))
            return false;
        QTest::mouseClick(ansicht.Image1, Qt::LeftButton, {}, QPoint(px, py));
        return Malen();
    }

    std::size_t Selektionen() const
    {
        const auto* ebene = f.Dokument->Auftrag().AktEbene();
        return ebene ? ebene->Selektionen.size() : 0;
    }

    contour::TVELTOKontur f;
    TMalZaehler Maler;
    bool Geladen = false;
};

// Picks on a plate: range(0) holes, range(1) picks (the last one measured).
void KlickNachPicks(benchmark::State& State)
{
    BenchApp();
    const int anzahl = static_cast<int>(State.range(0));
    const int picks = static_cast<int>(State.range(1));
    TPickFenster w(LochPlatte(anzahl));
    if (!w.Geladen) {
        State.SkipWithError("the drawing did not load");
        return;
    }
    const std::vector<TLoch> loecher = Loecher(anzahl);
    const double geladen = MBHeap();
    // Holes are clicked on their right-hand edge.
    const auto klick = [&](int i) { return w.Klicke(loecher[i].X + LochRadius, loecher[i].Y); };
    for (int i = 0; i + 1 < picks; ++i)
        if (!klick(i)) {
            State.SkipWithError("a pick was not painted");
            return;
        }
    double nachPicks = 0;
    for (auto _ : State) {
        if (!klick(picks - 1) || w.Selektionen() != static_cast<std::size_t>(picks)) {
            State.SkipWithError("the measured pick made no selection");
            return;
        }
        State.PauseTiming();
        nachPicks = MBHeap();
        // A second click on the hole takes its selection away again.
        klick(picks - 1);
        State.ResumeTiming();
    }
    State.counters["MB_geladen"] = geladen;
    State.counters["MB_nach_Picks"] = nachPicks;
    State.counters["MB_resident"] = MBResident();
    State.counters["Speicher_je_geladen"] = nachPicks / geladen;
    State.counters["kB_je_Pick"] = (nachPicks - geladen) * 1e3 / picks;
    State.counters["Elemente"] = static_cast<double>(w.f.ZeichenAnsicht().Zeichnung().Elemente.size());
}

// One click on a chain of the 40,000-arc drawing.
void KlickAufBogenKetten(benchmark::State& State)
{
    BenchApp();
    const int ketten = static_cast<int>(State.range(0));
    TPickFenster w(BogenKetten(ketten));
    if (!w.Geladen) {
        State.SkipWithError("the drawing did not load");
        return;
    }
    const double x = KettenRadius, y = 1;
    double zeichnen = 0;
    for (auto _ : State) {
        if (!w.Klicke(x, y) || w.Selektionen() != 1) {
            State.SkipWithError("the click made no selection");
            return;
        }
        State.PauseTiming();
        zeichnen += w.f.ZeichenAnsicht().Zeichnung().Zeichenzeit;
        w.Klicke(x, y);
        State.ResumeTiming();
    }
    State.counters["Boegen"] = static_cast<double>(w.f.ZeichenAnsicht().Zeichnung().Elemente.size());
    // For comparison: the picture painted again with nothing changed.
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < 5; ++i) {
        w.f.ZeichenAnsicht().DrawDXFImage(true);
        w.Malen();
    }
    State.counters["ms_unveraendert"] = static_cast<double>(uhr.nsecsElapsed()) / 5e6;
    State.counters["MB_resident"] = MBResident();
    State.counters["MB_Heap"] = MBHeap();
    State.counters["ms_Bild"] = zeichnen / static_cast<double>(State.iterations());
}

// Opening a drawing of range(0) circles of distinct radii in the shown window against reading the
// same file alone: LadenMs until the window has the drawing, its report in the DXF page and its
// pages set, BildMs from there until the view has painted it. The report alone is measured by
// bench_drawing_report.
void FensterLadenMitRadien(benchmark::State& State)
{
    BenchApp();
    const fs::path datei = VieleRadien(static_cast<int>(State.range(0)));
    TPickFenster w(datei);
    if (!w.Geladen) {
        State.SkipWithError("the drawing did not load");
        return;
    }
    double lesen = 0, laden = 0, bild = 0;
    for (auto _ : State) {
        QElapsedTimer uhr;
        uhr.start();
        {
            drawing::TDxf d;
            std::ifstream ein(datei, std::ios::binary);
            d.LoadFromStream(ein);
            benchmark::DoNotOptimize(d.Elemente.size());
        }
        lesen += static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        uhr.restart();
        if (!w.f.DateiLaden(QString::fromStdString(datei.string()), false)) {
            State.SkipWithError("the drawing did not load");
            return;
        }
        laden += static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        uhr.restart();
        if (!w.Malen()) {
            State.SkipWithError("the drawing was not painted");
            return;
        }
        bild += static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    }
    const double n = static_cast<double>(State.iterations());
    State.counters["LesenMs"] = lesen / n;
    State.counters["LadenMs"] = laden / n;
    State.counters["BildMs"] = bild / n;
    State.counters["LadenJeLesen"] = laden / lesen;
}

void PickReihe(benchmark::internal::Benchmark* B)
{
    for (const auto& [loecher, picks] : {std::pair{1000, 100}, std::pair{1000, 1000}, std::pair{2000, 100},
                                         std::pair{2000, 1000}, std::pair{2000, 2000}})
        B->Args({loecher, picks});
    B->ArgNames({"holes", "picks"});
}

} // namespace

BENCHMARK(KlickNachPicks)->Apply(PickReihe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(KlickAufBogenKetten)->Arg(1000)->ArgName("chains")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(FensterLadenMitRadien)->Arg(10000)->Arg(100000)->ArgName("radii")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
