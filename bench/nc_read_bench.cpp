// Interprets a generated NC program of 1,000,000 lines (rapids, plunges, lines, arcs and
// comments in the writer's form) into a CNC picture and reports the lines read per second.

#include "nc/reader/nc_interpreter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each pass adds one block of five lines, and the length is tested only between blocks, so up to
// four surplus lines can arise.
std::vector<std::string> ErzeugeProgramm(std::size_t Zeilen)
{
    std::vector<std::string> p;
    p.reserve(Zeilen);
    char b[96];
    for (std::size_t i = 0; p.size() < Zeilen; ++i) {
        // Start points step through a grid of spacing 1, X fastest: i = 1234 gives X 234, Y 1.
        const double x = static_cast<double>(i % 1000);
        const double y = static_cast<double>(i / 1000 % 1000);
        std::snprintf(b, sizeof b, "G0 X%.4f Y%.4f ", x, y);
        p.emplace_back(b);
        p.emplace_back("G1 Z8.0000 F300.0000 ");
        std::snprintf(b, sizeof b, "G1 X%.4f Y%.4f F1000.0000 ", x + 10, y);
        p.emplace_back(b);
        std::snprintf(b, sizeof b, "G3 X%.4f Y%.4f I0.0000 J5.0000 ", x + 10, y + 10);
        p.emplace_back(b);
        p.emplace_back("(---------- Kontur -----)");
    }
    // Cuts the surplus of the last block: for 7 lines, ten are built and three dropped.
    p.resize(Zeilen);
    return p;
}

void BM_NCLesen(benchmark::State& State)
{
    const auto programm = ErzeugeProgramm(1000000);
    veltocam::nc::TNCAusgabe nc;
    for (auto _ : State) {
        // Picture and interpreter are new in every iteration, so no pass builds on an earlier one;
        // their setup and teardown count in the measured time.
        veltocam::drawing::TDxf bild;
        veltocam::nc::TNCInterpreter leser(nc, {});
        benchmark::DoNotOptimize(veltocam::nc::ErstelleNCPBild(bild, programm, leser, false));
    }
    State.counters["Zeilen/s"] =
        benchmark::Counter(static_cast<double>(programm.size()) * static_cast<double>(State.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NCLesen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
