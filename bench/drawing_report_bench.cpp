// Loads a drawing of N circles, every one of its own radius, and builds its drawing report (one
// line per radius): the time of reading alone and of the report after it. Target: the whole load
// (reading and report) takes at most twice the reading, for 10,000 and 100,000 radii.

#include "contour/editing/drawing_report.h"
#include "drawing/tdxf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

std::string Zeichnung(int N)
{
    std::string s = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    char zeile[160];
    for (int i = 0; i < N; ++i) {
        std::snprintf(zeile, sizeof zeile,
                      "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n%d.0\r\n 20\r\n%d.0\r\n 30\r\n0.0\r\n 40\r\n%.3f\r\n",
                      (i % 1000) * 20, (i / 1000) * 20, 1.0 + 0.001 * i);
        s += zeile;
    }
    return s + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

void BM_ZeichnungLadenMitBericht(benchmark::State& state)
{
    const std::string text = Zeichnung(static_cast<int>(state.range(0)));
    double lesen = 0, bericht = 0;
    std::size_t zeilen = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        veltocam::drawing::TDxf d;
        std::istringstream f(text);
        d.LoadFromStream(f);
        const auto t1 = std::chrono::steady_clock::now();
        veltocam::drawing::TEntityListe dowels;
        const veltocam::contour::TDxfInfo info = veltocam::contour::SetzeDXFInfo(d, dowels, {});
        const auto t2 = std::chrono::steady_clock::now();
        zeilen = static_cast<std::size_t>(std::count(info.Bericht.begin(), info.Bericht.end(), '\n'));
        benchmark::DoNotOptimize(zeilen);
        lesen += std::chrono::duration<double, std::milli>(t1 - t0).count();
        bericht += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["LesenMs"] = lesen / n;
    state.counters["BerichtMs"] = bericht / n;
    state.counters["LadenJeLesen"] = (lesen + bericht) / lesen; // target <= 2
    state.counters["Berichtzeilen"] = static_cast<double>(zeilen);
}
BENCHMARK(BM_ZeichnungLadenMitBericht)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
