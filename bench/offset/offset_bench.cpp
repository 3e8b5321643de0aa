// Offset contour of closed chains of lines and arcs with 1,000 and 10,000 elements. Every
// element runs one or two proximity tests over the whole contour; the spatial index keeps the
// growth from 1,000 to 10,000 elements near linear. The variant without the index shows the
// quadratic cost it replaces (only at 1,000 elements, it takes too long at 10,000). Every call
// of a closed contour also cuts the offset loops and checks the walked path against them
// (offset_slices.h); that work uses the same raster and grows about as n log n.

#include <benchmark/benchmark.h>

#include <cmath>

#include "drawing/records.h"
#include "toolpath/offset_contour.h"

namespace {

using namespace veltocam;
using drawing::Extended;

// A closed wavy curve r = R0 (1 + 0.1 sin 7t) of N elements of about 1 mm, alternately three-point
// arcs and lines.
drawing::TEntityListe Kontur(int N)
{
    const double pi = 3.14159265358979323846;
    const double r0 = N / (2 * pi);
    auto punkt = [&](double t) {
        const double r = r0 * (1 + 0.1 * std::sin(7 * t));
        return std::pair<double, double>(r * std::cos(t), r * std::sin(t));
    };
    drawing::TEntityListe l;
    for (int i = 0; i < N; ++i) {
        const auto a = punkt(2 * pi * i / N);
        const auto b = punkt(2 * pi * (i + 1) / N);
        if (i % 2 == 1) {
            auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
            e->P1 = drawing::Punkt3D(a.first, a.second, 0);
            e->P2 = drawing::Punkt3D(b.first, b.second, 0);
            e->Typ = 1;
            l.push_back(std::move(e));
            continue;
        }
        const auto m = punkt(2 * pi * (i + 0.5) / N);
        const double d = 2 * (a.first * (m.second - b.second) + m.first * (b.second - a.second) + b.first * (a.second - m.second));
        const double a2 = a.first * a.first + a.second * a.second;
        const double m2 = m.first * m.first + m.second * m.second;
        const double b2 = b.first * b.first + b.second * b.second;
        const double cx = (a2 * (m.second - b.second) + m2 * (b.second - a.second) + b2 * (a.second - m.second)) / d;
        const double cy = (a2 * (b.first - m.first) + m2 * (a.first - b.first) + b2 * (m.first - a.first)) / d;
        const double r = std::hypot(a.first - cx, a.second - cy);
        auto grad = [&](std::pair<double, double> p) {
            double w = std::atan2(p.second - cy, p.first - cx) * 180 / pi;
            return w < 0 ? w + 360 : w;
        };
        const bool ccw = (m.first - a.first) * (b.second - m.second) - (m.second - a.second) * (b.first - m.first) > 0;
        auto e = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
        e->P1 = drawing::Punkt3D(cx, cy, 0);
        e->P2 = ccw ? drawing::Punkt3D(r, grad(a), grad(b)) : drawing::Punkt3D(r, grad(b), grad(a));
        e->Richtung = ccw ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger;
        e->Typ = ccw ? 7 : 4;
        l.push_back(std::move(e));
    }
    return l;
}

void Offset(benchmark::State& State, bool MitIndex)
{
    const int n = static_cast<int>(State.range(0));
    const auto kontur = Kontur(n);
    drawing::TEbenenListe ebenen;
    ebenen.push_back(drawing::NeueEbeneData());
    toolpath::TWerkzeugbahnUmgebung umgebung;
    umgebung.EbenenListe = &ebenen;
    std::size_t elemente = 0;
    for (auto _ : State) {
        auto r = toolpath::detail::BerechneParallelKonturMitIndexWahl(umgebung, &kontur, nullptr, 10, 2, toolpath::SeiteRechts,
                                                                      true, 0, MitIndex);
        elemente = r ? r->size() : 0;
        benchmark::DoNotOptimize(r);
    }
    State.counters["result_elements"] = static_cast<double>(elemente);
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

} // namespace

BENCHMARK(BM_OffsetMitIndex)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OffsetOhneIndex)->Arg(1000)->Unit(benchmark::kMillisecond);
