// Picking curves drawn as one polyline of thousands of very short lines, as CAD programs export
// splines, with the 6 mm tool set at the level under G41: the pick with the tool path it computes.
// Loading the drawing is not timed.
// - KurzeLinienMitWerkzeugPicken: a round pocket of radius 7.9 in 5,000 or 20,000 lines (0.01 and
//   0.0025 long), "Kontur Selektion min. Länge" 0 (every line stays in the selection).
// - RundeTascheAusKurzenLinien: a round pocket of lines 0.05 long (20,000 lines: radius 159 mm),
//   "Kontur Selektion min. Länge" at its shipped 0.1, so that the pick drops two lines of three.
// - WellenkanteAusKurzenLinien: a part whose top edge is a wave (crests and troughs of radius 7.9)
//   of lines about 0.05 long, picked on its bottom edge from outside, min. length 0.1 too.
// - OffeneWelleAusKurzenLinien: that wave alone, an open polyline, picked beside its middle line:
//   the chain is followed to one end, then ("Richtung") from the middle to the other end.
//
// Measured on the 8-core machine shared with other builds (load average about 14), preset ci,
// pinned to two cores (taskset -c 0,1), one pick each, CPU time in ms. Before: short elements
// erased from the list one at a time, the chain order found by scanning the remaining elements,
// the backward pass inserting each element in front; after: the list compacted in one walk, the
// order found through a grid of the end points, the backward pass appending, the contour raster
// answering boxes much larger than its cells from coarser grids. The factor is the growth from
// the row above (the lines x4, x2 or x5):
//
// | case                         | lines   | before  | factor | after  | factor |
// |------------------------------|---------|---------|--------|--------|--------|
// | KurzeLinienMitWerkzeugPicken |   5,000 |     835 |        |    791 |        |
// |                              |  20,000 |  12,604 |   15.1 |  4,688 |    5.9 |
// | RundeTascheAusKurzenLinien   |  20,000 |     622 |        |    662 |        |
// |                              |  40,000 |   1,705 |    2.7 |  1,642 |    2.5 |
// |                              | 200,000 |  15,539 |    9.1 | 11,351 |    6.9 |
// | WellenkanteAusKurzenLinien   |  20,000 |     301 |        |    427 |        |
// |                              |  40,000 |     778 |    2.6 |    792 |    1.9 |
// |                              | 200,000 |  11,323 |   14.6 |  5,786 |    7.3 |
// | OffeneWelleAusKurzenLinien   |  20,000 |     554 |        |    527 |        |
// |                              |  40,000 |   3,296 |    5.9 |    609 |    1.2 |
// |                              | 200,000 |  97,614 |   29.6 |  3,751 |    6.2 |
//
// At 20,000 and 40,000 lines of 0.05 the two are within the noise of the shared machine; what is
// left at 200,000 grows a little faster than the lines (the offset of the tool path and its
// proximity tests).

#include "contour/document/contour_document.h"
#include "toolpath/cnc_types.h"
#include "toolpath/engine_interfaces.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace veltocam;

namespace {

// Every question takes its default answer, except at an open end of a chain: there the search goes
// on in the other direction ("Richtung"), and at the second end the chain stays open ("Fertig").
class StilleRueckfrage : public toolpath::IRueckfrage {
public:
    int Frage(const std::string& Text, const std::vector<std::string>&, int StandardErgebnis, int, int) override
    {
        if (Text.rfind("Das Ende der Kontursuche", 0) == 0)
            return toolpath::modal_result::Erster + 1;
        return StandardErgebnis;
    }
    void Warnung(toolpath::TWarnungsArt, const std::string&) override {}
    void FehlerProtokollSchreiben(int, const std::string&, const std::string&) override {}
};

// The drawing file of one polyline through the points, closed or open.
std::filesystem::path PolylinienDatei(const std::string& Name, const std::vector<std::pair<double, double>>& Punkte,
                                      bool Geschlossen)
{
    const auto datei = std::filesystem::temp_directory_path() / ("veltocam_bench_kurze_linien_" + Name + ".dxf");
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(Punkte.size()) +
                    "\n70\n" + (Geschlossen ? "1" : "0") + "\n";
    char zeile[80];
    for (const auto& [x, y] : Punkte) {
        std::snprintf(zeile, sizeof zeile, "10\n%.9f\n20\n%.9f\n", x, y);
        s += zeile;
    }
    s += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(datei, std::ios::binary) << s;
    return datei;
}

// The corners of a round pocket about (MX, MY) of radius R in N lines.
std::vector<std::pair<double, double>> Kreispunkte(int N, double MX, double MY, double R)
{
    std::vector<std::pair<double, double>> p;
    for (int k = 0; k < N; ++k) {
        const double w = 2 * M_PI * k / N;
        p.emplace_back(MX + R * std::cos(w), MY + R * std::sin(w));
    }
    return p;
}

// The drawing file of the pocket about (30, 30) in N lines.
std::filesystem::path TaschenDatei(int N)
{
    return PolylinienDatei(std::to_string(N), Kreispunkte(N, 30, 30, 7.9), true);
}

void Einrichten(contour::TKonturDokument& D, double MindestLaenge = 0)
{
    D.Werkzeuge().StringGridW.push_back({"Schlicht", "T6", "6", "15000", "300", "1500", "0", "2"});
    auto& e = D.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    e.SetReal("ZEditBKonturSLaenge", MindestLaenge);
    auto& a = D.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = 4;
    a.Felder.ComboBoxE[0] = "T6";
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = 6;
    a.Felder.SpinEditE[0] = 1;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
    a.Parameter.ToolBarB1 = toolpath::knopf::G41M;
}

// Loads the drawing, sets up the level and times the pick at (KX, KY); the pick must make one
// selection with a tool path. Reports the elements the selection kept.
void Picken(benchmark::State& State, const std::filesystem::path& Datei, double KX, double KY, double MindestLaenge)
{
    StilleRueckfrage frage;
    std::size_t behalten = 0;
    for (auto _ : State) {
        State.PauseTiming();
        auto d = std::make_unique<contour::TKonturDokument>(&frage);
        d->LadeDXF(Datei);
        Einrichten(*d, MindestLaenge);
        State.ResumeTiming();
        d->KetteWaehlen(KX, KY);
        State.PauseTiming();
        const auto& ebene = *d->Auftrag().EbenenList.at(0);
        if (ebene.Selektionen.size() != 1 || !ebene.Selektionen.front()->WerkzeugBahnen[0])
            State.SkipWithError("the pick made no selection with a tool path");
        else
            behalten = ebene.Selektionen.front()->EntryListe->size();
        d.reset();
        State.ResumeTiming();
    }
    State.counters["kept"] = static_cast<double>(behalten);
    std::filesystem::remove(Datei);
}

void KurzeLinienMitWerkzeugPicken(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    // Beside the middle of a line, inside the pocket.
    const double w = 2 * M_PI * (n / 3 + 0.5) / n;
    Picken(State, TaschenDatei(n), 30 + 7.6 * std::cos(w), 30 + 7.6 * std::sin(w), 0);
}

void RundeTascheAusKurzenLinien(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    const double r = n * 0.05 / (2 * M_PI);
    const double w = 2 * M_PI * (n / 3 + 0.5) / n;
    Picken(State, PolylinienDatei("tasche_" + std::to_string(n), Kreispunkte(n, 0, 0, r), true),
           (r - 0.3) * std::cos(w), (r - 0.3) * std::sin(w), 0.1);
}

void WellenkanteAusKurzenLinien(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    constexpr double dx = 0.05, a = 3, b = 4.868; // crests and troughs of radius 7.9
    const double breite = n * dx;
    // Counter-clockwise: the bottom edge, the right side, the wave from right to left, the left side.
    std::vector<std::pair<double, double>> p{{0, 0}, {breite, 0}};
    for (int i = n; i >= 0; --i)
        p.emplace_back(i * dx, 20 + a * std::sin(i * dx / b));
    Picken(State, PolylinienDatei("welle_" + std::to_string(n), p, true), breite / 2, -0.3, 0.1);
}

void OffeneWelleAusKurzenLinien(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    constexpr double dx = 0.05, a = 3, b = 4.868;
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i <= n; ++i)
        p.emplace_back(i * dx, a * std::sin(i * dx / b));
    const double x = (n / 2 + 0.5) * dx;
    Picken(State, PolylinienDatei("offen_" + std::to_string(n), p, false), x, a * std::sin(x / b) - 0.3, 0.1);
}

} // namespace

BENCHMARK(KurzeLinienMitWerkzeugPicken)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RundeTascheAusKurzenLinien)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(WellenkanteAusKurzenLinien)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(OffeneWelleAusKurzenLinien)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
