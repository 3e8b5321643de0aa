// Panning a drawing of 100,000 elements at full view, with the elements' display list and in
// immediate mode.

#include "drawing/render/dxf_draw.h"
#include "../gui_app.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace veltocam::drawing;
using namespace veltocam::drawing::render;

namespace {

QGuiApplication& App() { return BenchGuiApp("bench_render"); }

// Cells fill row by row, 320 to a row, with line, arc and circle in turn: element 321 lands at
// (10, 10) as a line to (18, 16).
void Fuelle(TDxf& Z, int Anzahl)
{
    Z.SetzeFarbschema(true);
    Z.LinienGlaetten = 0;
    auto layer = NeuerDxfLayer();
    layer->Name.assign(1, '0');
    Z.Layer.push_back(std::move(layer));
    const int seite = 320; // a grid of cells 10 mm apart
    for (int i = 0; i < Anzahl; ++i) {
        const Extended x = (i % seite) * 10.0L, y = (i / seite) * 10.0L;
        std::unique_ptr<TIntDxfEntity> e;
        switch (i % 3) {
        case 0:
            e = NeueDxfEntity(entity_art::Linie);
            e->P1 = Punkt3D(x, y, 0);
            e->P2 = Punkt3D(x + 8, y + 6, 0);
            break;
        case 1:
            e = NeueDxfEntity(entity_art::Bogen);
            e->P1 = Punkt3D(x + 5, y + 5, 0);
            // For an arc P2 holds radius, start and end angle in degrees, here 4 mm from 30 to
            // 240, which stays inside the 10 mm cell.
            e->P2 = Punkt3D(4, 30, 240);
            break;
        default:
            e = NeueDxfEntity(entity_art::Kreis);
            e->P1 = Punkt3D(x + 5, y + 5, 0);
            e->P2 = Punkt3D(3, 0, 360);
            break;
        }
        Z.Elemente.push_back(std::move(e));
    }
    Z.Leer = 0;
    Z.BerechneGrenzen(10, false, false);
}

// Draws one frame before the timing starts, so that first-frame work stays out of the measurement
// and a reported message or an inactive context skips the benchmark before its loop.
void Verschieben(benchmark::State& State, bool MitCache)
{
    App();
    TDxf z;
    // The variable overrides the element count; text that atoi cannot read as a number gives 0, an
    // empty drawing.
    const char* n = std::getenv("VELTOCAM_BENCH_ELEMENTE");
    Fuelle(z, n ? std::atoi(n) : 100000);
    TOffscreenKontext kontext(true);
    kontext.MitBild = false; // a window shows the frame without reading it back
    TDxfZeichner d(z, kontext);
    d.Renderer.ListenCache = MitCache;
    std::string fehler;
    // A later message replaces an earlier one, so the skip below reports the last.
    d.Meldung = [&fehler](const std::string& M) { fehler = M; };
    const int breite = 1024, hoehe = 768;
    z.BerechneAnsichtsRahmen(false);
    z.ZoomAufFenster(breite, hoehe);
    d.Draw(0, 0, breite, hoehe);
    if (!fehler.empty() || !z.KontextAktiv) {
        State.SkipWithError(fehler.empty() ? "no OpenGL context" : fehler.c_str());
        return;
    }
    const Extended mitteX = z.AnsichtMitteX;
    int schritt = 0;
    for (auto _ : State) {
        // Steps through 20 positions, 0 to 57 pixels from the start, then jumps back. Each is
        // computed from the saved centre, so rounding errors do not add up over a long run.
        z.AnsichtMitteX = mitteX + (schritt++ % 20) * z.PixelZuMm(3);
        d.Draw(0, 0, breite, hoehe);
    }
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_PanFullView_DisplayList(benchmark::State& State) { Verschieben(State, true); }
void BM_PanFullView_Immediate(benchmark::State& State) { Verschieben(State, false); }

} // namespace

// Real time makes both the run length and the fps rate count wall-clock time, including waits that
// use no CPU.
BENCHMARK(BM_PanFullView_DisplayList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PanFullView_Immediate)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
