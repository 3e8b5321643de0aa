// Offset contour of closed chains of lines and arcs with 1,000 and 10,000 elements. Every
// element runs one or two proximity tests over the whole contour; the spatial index keeps the
// growth from 1,000 to 10,000 elements near linear. The variant without the index shows the
// quadratic cost it replaces (only at 1,000 elements, it takes too long at 10,000). A closed
// contour's walked path is then tested exactly against the contour, and only where the walk met
// something near (or that test fails) checked against the cut offset loops (offset_slices.h).
// The walk alone (without any check) and a plain rectangle show what the checking costs. Where
// Clipper (libpolyclipping) is found, the same contour flattened to chords within 0.001 mm is
// offset by it with mitred corners for comparison (flattening not timed).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "drawing/records.h"
#include "toolpath/offset_contour.h"
#include "../wellen_kontur.h"

#ifdef VELTOCAM_MIT_CLIPPER
#include <clipper.hpp>
#endif

namespace {

using namespace veltocam;
using drawing::Extended;

// A closed wavy curve of N elements of about 1 mm.
drawing::TEntityListe Kontur(int N)
{
    return bench::WellenKontur(N, N / (2 * 3.14159265358979323846));
}

// A 100 x 140 rectangle of four lines.
drawing::TEntityListe Rechteck()
{
    const double p[5][2] = {{0, 0}, {100, 0}, {100, 140}, {0, 140}, {0, 0}};
    drawing::TEntityListe l;
    for (int i = 0; i < 4; ++i) {
        auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        e->P1 = drawing::Punkt3D(p[i][0], p[i][1], 0);
        e->P2 = drawing::Punkt3D(p[i + 1][0], p[i + 1][1], 0);
        e->Typ = 1;
        l.push_back(std::move(e));
    }
    return l;
}

void Rechne(benchmark::State& State, const drawing::TEntityListe& Kontur, bool MitIndex, bool MitPruefung)
{
    drawing::TEbenenListe ebenen;
    ebenen.push_back(drawing::NeueEbeneData());
    toolpath::TWerkzeugbahnUmgebung umgebung;
    umgebung.EbenenListe = &ebenen;
    std::size_t elemente = 0;
    for (auto _ : State) {
        auto r = toolpath::detail::BerechneParallelKonturMitIndexWahl(umgebung, &Kontur, nullptr, 10, 2, toolpath::SeiteRechts,
                                                                      true, 0, MitIndex, MitPruefung);
        elemente = r ? r->size() : 0;
        benchmark::DoNotOptimize(r);
    }
    State.counters["result_elements"] = static_cast<double>(elemente);
}

void Offset(benchmark::State& State, bool MitIndex, bool MitPruefung = true)
{
    const int n = static_cast<int>(State.range(0));
    const auto kontur = Kontur(n);
    Rechne(State, kontur, MitIndex, MitPruefung);
    State.SetComplexityN(n);
}

void BM_OffsetMitIndex(benchmark::State& State)
{
    Offset(State, true);
}

void BM_OffsetOhneIndex(benchmark::State& State)
{
    Offset(State, false);
}

// The walk alone, without the check against the cut loops.
void BM_OffsetNurGang(benchmark::State& State)
{
    Offset(State, true, false);
}

void BM_RechteckOffset(benchmark::State& State)
{
    Rechne(State, Rechteck(), true, State.range(0) != 0);
}

#ifdef VELTOCAM_MIT_CLIPPER
// The contour as a polygon in units of 1 nm, each arc cut into chords whose sagitta stays within
// 0.001 mm.
ClipperLib::Path Abgeflacht(const drawing::TEntityListe& Kontur)
{
    constexpr double Einheit = 1e6;
    constexpr double Toleranz = 0.001;
    ClipperLib::Path p;
    auto punkt = [&](double X, double Y) {
        p.emplace_back(static_cast<ClipperLib::cInt>(std::llround(X * Einheit)),
                       static_cast<ClipperLib::cInt>(std::llround(Y * Einheit)));
    };
    for (const auto& e : Kontur) {
        if (e->Art == drawing::entity_art::Linie) {
            punkt(static_cast<double>(e->P1.X), static_cast<double>(e->P1.Y));
            continue;
        }
        const double cx = static_cast<double>(e->P1.X), cy = static_cast<double>(e->P1.Y);
        const double r = static_cast<double>(e->P2.X);
        const double pi = 3.14159265358979323846;
        double von = static_cast<double>(e->P2.Y), bis = static_cast<double>(e->P2.Z);
        double weite = std::fmod(bis - von + 720, 360);
        const bool ccw = e->Richtung == drawing::richtung::Gegenuhrzeiger;
        const double schritt = 2 * std::acos(std::max(-1.0, 1 - Toleranz / r)) * 180 / pi;
        const int n = std::max(1, static_cast<int>(std::ceil(weite / schritt)));
        for (int k = 0; k < n; ++k) {
            const double w = (ccw ? von + weite * k / n : bis - weite * k / n) * pi / 180;
            punkt(cx + r * std::cos(w), cy + r * std::sin(w));
        }
    }
    return p;
}

void BM_ClipperOffset(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    const ClipperLib::Path p = Abgeflacht(Kontur(n));
    std::size_t punkte = 0;
    for (auto _ : State) {
        ClipperLib::ClipperOffset co(10, 0.001 * 1e6);
        co.AddPath(p, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths aus;
        co.Execute(aus, 2 * 1e6);
        punkte = aus.empty() ? 0 : aus.front().size();
        benchmark::DoNotOptimize(aus);
    }
    State.counters["input_points"] = static_cast<double>(p.size());
    State.counters["result_points"] = static_cast<double>(punkte);
    State.SetComplexityN(n);
}
#endif

} // namespace

BENCHMARK(BM_OffsetMitIndex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OffsetNurGang)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetOhneIndex)->Arg(1000)->Unit(benchmark::kMillisecond);
// Argument 0: the walk alone; 1: with the check.
BENCHMARK(BM_RechteckOffset)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#ifdef VELTOCAM_MIT_CLIPPER
BENCHMARK(BM_ClipperOffset)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
#endif
