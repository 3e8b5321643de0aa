// Start through the contour document, with its last check of every contour written with
// compensation (the blocks run as a compensating control runs them, the tool measured against every
// picked contour) and without it: a sheet of 200 small parts (rectangles 30 x 20 with corners r3,
// 12 mm apart, each picked G41 with the entry in the middle, the 6 mm tool, two infeeds), and one
// part whose top edge is a wave of 20,000 short lines, and 20 pockets cleared contour-parallel and
// duplicated twice (each clearing and each copy a section of its own). Reports the program's lines and how many
// contours Start left out; with and without the check the programs are the same (none is left out).
//
// Measured on the 8-core build machine shared with other builds (load 11-12), preset ci, pinned to
// two cores, CPU time, medians of 5 x 3 Starts: the 200 parts 306 ms without the check, 325 ms with
// it (1.06x); the wave of 20,000 lines 12.6 s without, 13.8 s with it (1.09x; most of both is the
// writer's other checks of so many short elements).
//
// The remedies of the contours Start leaves out, tried (1) and not (0), the tool table's end mills of
// 2 to 12 mm: the wave part with a part overlapping its bottom edge, the wave part with a part 3 mm
// below its entry, and 300 holes of 8 mm cut with 6 mm. Measured as above (load 20-25), CPU time,
// medians of 3: before the trials were bounded 1.74 s / 365 s (210x; 196 s in a quieter run), 1.29 s /
// 38.5 s (30x) and 187 ms / 609 ms (3.3x); bounded 1.23 s / 1.13 s (no trial: the walls cross), 1.13 s /
// 2.48 s (2.2x: 5 trials of the wave part, one infeed each) and 141 ms / 265 ms (1.9x).
// With each section read back from its text (load 18-27, pinned to two cores, medians of 3 x 3): the
// 200 parts 415 ms without, 372 ms with the check (the spread of one run is larger than the check);
// the wave 4.30 s without, 4.43 s with it; the 20 pockets cleared and duplicated 146 ms without,
// 195 ms with it (clearings and copies are checked sections now). Profiled on the 200 parts, reading
// a section back costs 1.3 times writing it (2.2 % against 1.6 % of the run).
//
// The wave part of 200 mm with the part 12 mm above its crests (WelleUnterNachbar, the 12 mm tool),
// load 5-9, pinned to two cores, medians of 3 x 3 Starts, without / with the last check: before the
// tool band of short lines ran round the whole contour 934 ms / 439 ms (the wave part left out for a
// neck it does not have, its remedies not tried), after 529 ms / 699 ms (without the check both parts
// are written, 4,251 lines; with it both are left out for their lead-ins, and the remedies of each
// are tried).
//
// With the last check measuring what stands of the finished part by height (the 8-core machine, a
// neighbour's load changing from run to run, the binaries of commit b0c55273, of the check before
// and of this one run one after the other, wall time): the wave of 200,000 lines 6.05 s / 10.6 s /
// 5.93 s (4.45-4.81 s without the check on all three; the check before took its wave for a drawn
// contour nobody picked, as the pick drops its shortest lines); 10,000 circles r1 140-168 ms /
// 164-208 ms / 151-154 ms; the pocket across 1,764 circles 4.6-5.1 s / 0.70-0.99 s / 0.92-1.0 s (the
// last reading measures each clearing line only where it comes near a circle). Instructions of Start counted by callgrind: the plate of 10,000 holes
// 1.25 G at b0c55273, 2.05 G before the arcs' boxes, quarter points and areas were found without
// reducing angles, 1.50 G after; the circles r1 1.79 G before this round, 1.80 G after. The
// counters first_step_s and longest_gap_s tell how long a run went without a progress step.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "contour/document/contour_document.h"
#include "toolpath/cnc_types.h"
#include "toolpath/pocket_clearing.h"

namespace {

using namespace veltocam;

// Questions take their default answer; nothing is shown.
class Rueckfrage : public toolpath::IRueckfrage {
public:
    int Frage(const std::string&, const std::vector<std::string>&, int Standard, int, int) override
    {
        return Standard;
    }
    void Warnung(toolpath::TWarnungsArt, const std::string&) override {}
    void FehlerProtokollSchreiben(int, const std::string&, const std::string&) override {}
    // How long the run went without telling its progress: to the first step, and the longest
    // stretch between two steps or from the last one to the end.
    bool Fortschritt(const std::string&, int, int) override
    {
        const auto jetzt = std::chrono::steady_clock::now();
        const double luecke = std::chrono::duration<double>(jetzt - Letzter_).count();
        if (ErsterSchritt < 0)
            ErsterSchritt = luecke;
        LaengsteLuecke = std::max(LaengsteLuecke, luecke);
        Letzter_ = jetzt;
        return true;
    }
    void Beginnen()
    {
        Letzter_ = std::chrono::steady_clock::now();
        ErsterSchritt = -1;
        LaengsteLuecke = 0;
    }
    void Enden()
    {
        LaengsteLuecke = std::max(
            LaengsteLuecke, std::chrono::duration<double>(std::chrono::steady_clock::now() - Letzter_).count());
    }
    double ErsterSchritt = -1;
    double LaengsteLuecke = 0;

private:
    std::chrono::steady_clock::time_point Letzter_;
};

std::string Zahl(double V)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, V);
    return std::string(b, r.ptr);
}

struct TDxfText {
    std::string Text;
    void Linie(double X1, double Y1, double X2, double Y2)
    {
        Text += "0\nLINE\n8\nKontur\n10\n" + Zahl(X1) + "\n20\n" + Zahl(Y1) + "\n11\n" + Zahl(X2) + "\n21\n" + Zahl(Y2) +
                "\n";
    }
    void Bogen(double CX, double CY, double R, double W1, double W2)
    {
        Text += "0\nARC\n8\nKontur\n10\n" + Zahl(CX) + "\n20\n" + Zahl(CY) + "\n40\n" + Zahl(R) + "\n50\n" + Zahl(W1) +
                "\n51\n" + Zahl(W2) + "\n";
    }
    // A rectangle W x H from (X, Y) with corners rounded by R.
    void RundesRechteck(double X, double Y, double W, double H, double R)
    {
        Linie(X + R, Y, X + W - R, Y);
        Bogen(X + W - R, Y + R, R, 270, 360);
        Linie(X + W, Y + R, X + W, Y + H - R);
        Bogen(X + W - R, Y + H - R, R, 0, 90);
        Linie(X + W - R, Y + H, X + R, Y + H);
        Bogen(X + R, Y + H - R, R, 90, 180);
        Linie(X, Y + H - R, X, Y + R);
        Bogen(X + R, Y + R, R, 180, 270);
    }
    std::string Dxf() const { return "0\nSECTION\n2\nENTITIES\n" + Text + "0\nENDSEC\n0\nEOF\n"; }
};

// A document with the drawing loaded, the level cut by the 6 mm tool from 10 down to 4 in two
// infeeds, and the contours picked at the clicks (G41, entry in the middle).
struct TJob {
    Rueckfrage Fragen;
    contour::TKonturDokument Dokument{&Fragen};

    TJob(const std::string& Dxf, const std::vector<std::pair<double, double>>& Klicks, const char* Werkzeug = "T1")
    {
        const std::filesystem::path datei =
            std::filesystem::temp_directory_path() / ("veltocam_schluss_bench_" + std::to_string(Klicks.size()) + ".dxf");
        std::ofstream(datei, std::ios::binary) << Dxf;
        // The end mills of the shipped tool table.
        for (const auto& [t, d] : {std::pair{"T1", "6"}, {"T2", "2"}, {"T3", "3"}, {"T4", "4"}, {"T5", "8"}, {"T7", "10"},
                                   {"T8", "12"}})
            Dokument.Werkzeuge().StringGridW.push_back(
                {std::string("Schaftfraeser ") + d + " mm", t, d, "12000", "300", "1200", "3", "2"});
        auto& e = Dokument.Einstellungen();
        e.SetReal("ZEditPlattenStearke", 10);
        e.SetReal("ZEditSichererZOffset", 5);
        Dokument.LadeDXF(datei);
        std::filesystem::remove(datei);
        auto& a = Dokument.Auftrag();
        a.Felder.ZEditStart0 = 10;
        a.Felder.ZEditEnde0 = 4;
        a.Felder.ComboBoxE[0] = Werkzeug;
        a.Felder.CheckBoxE[0] = true;
        a.Felder.ZEditE[0] = 3;
        a.Felder.SpinEditE[0] = 2;
        a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
        a.Parameter.ToolBarB1 = toolpath::knopf::G41M;
        for (const auto& [x, y] : Klicks)
            Dokument.KetteWaehlen(x, y);
    }
};

TJob& Teile()
{
    static TJob* job = [] {
        TDxfText z;
        std::vector<std::pair<double, double>> klicks;
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                const double x = i * 42, y = j * 32;
                z.RundesRechteck(x, y, 30, 20, 3);
                klicks.emplace_back(x + 15, y - 0.3);
            }
        return new TJob(z.Dxf(), klicks);
    }();
    return *job;
}

// A part whose top edge is a wave of n short lines (20,000 unless told), 2,200 mm wide; its bottom edge
// lies on y = 0. Returns the width.
double WellenTeil(TDxfText& Z, int n = 20000)
{
    const double dx = 0.11 * 20000 / n;
    constexpr double a = 3, b = 4.868; // troughs and crests of radius 7.9
    const double w = n * dx;
    Z.Linie(0, 0, w, 0);
    Z.Linie(w, 0, w, 20 + a * std::sin(w / b));
    for (int i = n; i > 0; --i)
        Z.Linie(i * dx, 20 + a * std::sin(i * dx / b), (i - 1) * dx, 20 + a * std::sin((i - 1) * dx / b));
    Z.Linie(0, 20, 0, 0);
    return w;
}

void Rechteck(TDxfText& Z, double X0, double Y0, double X1, double Y1)
{
    Z.Linie(X0, Y0, X1, Y0);
    Z.Linie(X1, Y0, X1, Y1);
    Z.Linie(X1, Y1, X0, Y1);
    Z.Linie(X0, Y1, X0, Y0);
}

TJob& Welle()
{
    static TJob* job = [] {
        TDxfText z;
        const double w = WellenTeil(z);
        return new TJob(z.Dxf(), {{w / 2, -0.3}});
    }();
    return *job;
}

// A part 200 wide whose top edge is the wave y = 50 + 3 sin(x / 5) in 20,000 lines (the pick keeps about
// 2,090 of them), and a part 200 x 20 standing 12 mm above its crests, both picked G41 (the wave above
// its curve), with the 12 mm tool: the lead-in of each goes down in the other part, and Start leaves
// both out with the remedies of each.
TJob& WelleUnterNachbar()
{
    static TJob* job = [] {
        TDxfText z;
        const auto welle = [](double X) { return 50 + 3 * std::sin(X / 5); };
        constexpr int n = 20000;
        z.Linie(0, 0, 200, 0);
        z.Linie(200, 0, 200, welle(200));
        for (int i = n; i > 0; --i)
            z.Linie(200.0 * i / n, welle(200.0 * i / n), 200.0 * (i - 1) / n, welle(200.0 * (i - 1) / n));
        z.Linie(0, welle(0), 0, 0);
        Rechteck(z, 0, 65, 200, 85);
        return new TJob(z.Dxf(), {{100, welle(100) + 0.3}, {100, 64.7}}, "T8");
    }();
    return *job;
}

// 20 pockets 40 x 30 with corners r4, 45 and 35 mm apart, each picked inside its bottom edge and cleared
// contour-parallel at a cut width of 50 %, and the selections duplicated twice beside them: 60 pockets.
TJob& Taschen()
{
    static TJob* job = [] {
        TDxfText z;
        std::vector<std::pair<double, double>> klicks;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j) {
                const double x = i * 45, y = j * 35;
                z.RundesRechteck(x, y, 40, 30, 4);
                klicks.emplace_back(x + 20, y + 0.3);
            }
        auto* j = new TJob(z.Dxf(), klicks);
        auto& a = j->Dokument.Auftrag();
        auto& ebene = *a.EbenenList.at(0);
        for (std::size_t k = 0; k < ebene.Selektionen.size(); ++k) {
            ebene.AktSelektion = static_cast<int>(k);
            ebene.Selektionen[k]->Schnittbreite = 50;
            toolpath::BerechneSelectArtKonturFreiParallel(j->Dokument.WerkzeugbahnUmgebung(), a.Fenster,
                                                          *ebene.Selektionen[k], 0, static_cast<int>(k));
        }
        auto& e = j->Dokument.Einstellungen();
        e.SetBool("CheckBoxW7", true);
        e.SetBool("CheckBoxW7S", true);
        e.SetInteger("SpinEditW7A", 2);
        e.SetInteger("SpinEditW7S", 3);
        e.SetReal("ZEditW7X", 230);
        e.SetReal("ZEditW7Y", 0);
        return j;
    }();
    return *job;
}

void Messe(benchmark::State& State, TJob& Job)
{
    std::size_t zeilen = 0, ausgelassen = 0, warnungen = 0;
    double erster = 0, luecke = 0;
    for (auto _ : State) {
        Job.Fragen.Beginnen();
        const contour::TDokumentStart s = Job.Dokument.Start();
        Job.Fragen.Enden();
        const double bisErster = Job.Fragen.ErsterSchritt < 0 ? Job.Fragen.LaengsteLuecke : Job.Fragen.ErsterSchritt;
        erster = std::max(erster, bisErster);
        luecke = std::max(luecke, Job.Fragen.LaengsteLuecke);
        zeilen = s.Lauf.Zeilen.size();
        warnungen = s.Lauf.Warnungen.size();
        ausgelassen = 0;
        for (const std::string& w : s.Lauf.Warnungen)
            ausgelassen += w.find("Die Kontur wird nicht bearbeitet!") != std::string::npos ? 1 : 0;
    }
    State.counters["lines"] = static_cast<double>(zeilen);
    State.counters["left_out"] = static_cast<double>(ausgelassen);
    State.counters["warnings"] = static_cast<double>(warnungen);
    // seconds to the first progress step and without one at most (no step at all: the whole run)
    State.counters["first_step_s"] = erster;
    State.counters["longest_gap_s"] = luecke;
}

// The wave part of Welle() with a part 40 x 15 overlapping its bottom edge from x = 500 to 540, both
// picked: each is left out, and no remedy helps either.
TJob& WelleMitNachbar()
{
    static TJob* job = [] {
        TDxfText z;
        const double w = WellenTeil(z);
        Rechteck(z, 500, -10, 540, 5);
        return new TJob(z.Dxf(), {{w / 2, -0.3}, {520, -10.3}});
    }();
    return *job;
}

// The wave part of Welle() with a part 20 x 9 standing 3 mm below its bottom edge where the wave part
// is entered, both picked: the 6 mm tool cannot pass between them, each is left out, and the remedies
// of the wave part are tried on all its 20,000 lines (a smaller tool of the table passes).
TJob& WelleMitNachbarAmEinstieg()
{
    static TJob* job = [] {
        TDxfText z;
        const double w = WellenTeil(z);
        Rechteck(z, w / 2 - 10, -12, w / 2 + 10, -3);
        return new TJob(z.Dxf(), {{w / 2, -0.3}, {w / 2, -12.3}});
    }();
    return *job;
}

// 300 holes of 8 mm (a 20 x 15 grid 12 mm apart), each picked inside its wall: the 6 mm tool cannot
// be brought to the wall with compensation, and each hole is left out with the remedies that pass.
TJob& Loecher()
{
    static TJob* job = [] {
        TDxfText z;
        std::vector<std::pair<double, double>> klicks;
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 15; ++j) {
                const double x = i * 12, y = j * 12;
                z.Text += "0\nCIRCLE\n8\nKontur\n10\n" + Zahl(x) + "\n20\n" + Zahl(y) + "\n40\n4\n";
                klicks.emplace_back(x + 3.7, y);
            }
        return new TJob(z.Dxf(), klicks);
    }();
    return *job;
}

// Start with (1) and without (0) its last check.
void Start(benchmark::State& State, TJob& Job)
{
    Job.Dokument.SchlussPruefung = State.range(0) != 0;
    Messe(State, Job);
    Job.Dokument.SchlussPruefung = true;
}

// Start with its last check, the remedies of the contours it leaves out tried (1) or not (0).
void Abhilfen(benchmark::State& State, TJob& Job)
{
    Job.Dokument.AbhilfenVersuchen = State.range(0) != 0;
    Messe(State, Job);
    Job.Dokument.AbhilfenVersuchen = true;
}

void BM_StartTeile(benchmark::State& State) { Start(State, Teile()); }
void BM_StartWelle(benchmark::State& State) { Start(State, Welle()); }
void BM_StartWelleUnterNachbar(benchmark::State& State) { Start(State, WelleUnterNachbar()); }
void BM_AbhilfenWelleMitNachbar(benchmark::State& State) { Abhilfen(State, WelleMitNachbar()); }
void BM_AbhilfenWelleMitNachbarAmEinstieg(benchmark::State& State) { Abhilfen(State, WelleMitNachbarAmEinstieg()); }
void BM_AbhilfenLoecher(benchmark::State& State) { Abhilfen(State, Loecher()); }
void BM_StartTaschen(benchmark::State& State) { Start(State, Taschen()); }

// One part picked beside 10,000 drawn circles of radius R (1 or 100 mm) in a grid: every circle is a
// contour that must stay standing, read and indexed by the last check.
TJob& Kreise(int R)
{
    static std::map<int, TJob*> jobs;
    TJob*& job = jobs[R];
    if (job == nullptr) {
        TDxfText z;
        z.RundesRechteck(0, 0, 40, 30, 3);
        const double schritt = 2.0 * R + 1;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                const double cx = 60 + R + i * schritt, cy = R + j * schritt;
                z.Bogen(cx, cy, R, 0, 180);
                z.Bogen(cx, cy, R, 180, 360);
            }
        job = new TJob(z.Dxf(), {{20, -0.3}});
    }
    return *job;
}
// The wave part of 200,000 lines of 0.011 mm.
TJob& WelleFein()
{
    static TJob* job = [] {
        TDxfText z;
        const double w = WellenTeil(z, 200000);
        return new TJob(z.Dxf(), {{w / 2, -0.3}});
    }();
    return *job;
}
// A plate 1,000 x 1,000 picked G41 round its outline, with 10,000 drawn holes of radius 4 in it, 10 mm
// apart: every hole is a contour that must stay standing inside the part.
TJob& Lochblech()
{
    static TJob* job = [] {
        TDxfText z;
        z.RundesRechteck(0, 0, 1000, 1000, 3);
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) {
                const double cx = 5 + i * 10, cy = 5 + j * 10;
                z.Bogen(cx, cy, 4, 0, 180);
                z.Bogen(cx, cy, 4, 180, 360);
            }
        return new TJob(z.Dxf(), {{500, -0.3}});
    }();
    return *job;
}
// A pocket 200 x 200 picked inside its bottom edge and cleared contour-parallel at a cut width of 50 %,
// across 1,764 drawn circles of radius 1 in it (a 42 x 42 grid, 4.5 mm apart): the clearing cuts
// through all of them, and each is warned of.
TJob& TascheUeberKreisen()
{
    static TJob* job = [] {
        TDxfText z;
        z.RundesRechteck(0, 0, 200, 200, 4);
        for (int i = 0; i < 42; ++i)
            for (int j = 0; j < 42; ++j) {
                const double cx = 6.25 + i * 4.5, cy = 6.25 + j * 4.5;
                z.Bogen(cx, cy, 1, 0, 180);
                z.Bogen(cx, cy, 1, 180, 360);
            }
        auto* j = new TJob(z.Dxf(), {{100, 0.3}});
        auto& a = j->Dokument.Auftrag();
        auto& ebene = *a.EbenenList.at(0);
        ebene.AktSelektion = 0;
        ebene.Selektionen.at(0)->Schnittbreite = 50;
        toolpath::BerechneSelectArtKonturFreiParallel(j->Dokument.WerkzeugbahnUmgebung(), a.Fenster,
                                                      *ebene.Selektionen[0], 0, 0);
        return j;
    }();
    return *job;
}
void BM_StartWelleFein(benchmark::State& State) { Start(State, WelleFein()); }
void BM_StartLochblech(benchmark::State& State) { Start(State, Lochblech()); }
void BM_StartTascheUeberKreisen(benchmark::State& State) { Start(State, TascheUeberKreisen()); }
void BM_StartKreise(benchmark::State& State) { Start(State, Kreise(static_cast<int>(State.range(1)))); }

} // namespace

// Argument: 1 with the last check, 0 without.
BENCHMARK(BM_StartTeile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartWelle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartWelleUnterNachbar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
// Argument: 1 with the remedies tried, 0 without.
BENCHMARK(BM_AbhilfenWelleMitNachbar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AbhilfenWelleMitNachbarAmEinstieg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AbhilfenLoecher)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartTaschen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartWelleFein)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartLochblech)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartTascheUeberKreisen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
// Arguments: the last check (1) or not (0), and the circles' radius.
BENCHMARK(BM_StartKreise)->Args({0, 1})->Args({1, 1})->Args({0, 100})->Args({1, 100})->Unit(benchmark::kMillisecond)->Iterations(3);
