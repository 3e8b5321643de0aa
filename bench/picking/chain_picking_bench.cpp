// Picking a contour on drawings of closed chains of 40 arcs each (1,000 chains: 40,000 arcs),
// through the drawing's end-point index and, for comparison, with the pass over every element;
// and the same pick with Shift, where every chain step also looks for crossings (through the
// drawing's box tree, or over every element).

#include "contour/editing/chain_picking.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;

namespace {

// Chains of 40 arcs around their centres on a grid 60 mm apart; neighbouring arcs meet within a
// few millionths of a millimetre, as arcs read from a polyline do.
void KettenZeichnen(drawing::TDxf& Z, int Ketten)
{
    Z.Clear();
    auto layer = drawing::NeuerDxfLayer();
    layer->Name.assign(1, '0');
    Z.Layer.push_back(std::move(layer));
    const int seite = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(Ketten))));
    for (int k = 0; k < Ketten; ++k) {
        const Extended mx = (k % seite) * 60.0L, my = (k / seite) * 60.0L;
        for (int b = 0; b < 40; ++b) {
            auto e = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
            e->P1 = drawing::Punkt3D(mx, my, 0);
            e->P2 = drawing::Punkt3D(25, b * 9 + 1e-5L * (b % 3), (b + 1) * 9 + 1e-5L * ((b + 2) % 3));
            e->Richtung = drawing::richtung::Gegenuhrzeiger;
            Z.Elemente.push_back(std::move(e));
        }
    }
    Z.Leer = 0;
    Z.ElementeGeaendert();
}

// One pick of the contour mode on the last chain; the selection is taken away again outside the
// timing.
void KonturPickenMit(benchmark::State& State, bool Shift)
{
    const int ketten = static_cast<int>(State.range(0));
    drawing::TDxf z;
    KettenZeichnen(z, ketten);
    TKonturAuftrag auftrag;
    auftrag.Zeichnung = &z;
    auftrag.Parameter.ToolBarS1 = toolpath::selektion_art::Kontur;
    TKettenAuswahl auswahl(auftrag);
    auswahl.MitIndex = State.range(1) != 0;
    const Extended mx = z.Elemente.back()->P1.X, my = z.Elemente.back()->P1.Y;
    std::size_t elemente = 0;
    for (auto _ : State) {
        auswahl.Klick(mx + 25.1L, my + 1, Shift);
        State.PauseTiming();
        drawing::TEbeneData& ebene = *auftrag.EbenenList[0];
        if (ebene.Selektionen.size() != 1)
            State.SkipWithError("the pick made no selection");
        else
            elemente = ebene.Selektionen[0]->EntryListe->size();
        ebene.Selektionen.clear();
        ebene.AktSelektion = -1;
        for (auto& e : z.Elemente) {
            e->Marke = 0;
            e->Verweis = nullptr;
        }
        State.ResumeTiming();
    }
    State.counters["arcs"] = static_cast<double>(z.Elemente.size());
    State.counters["chain"] = static_cast<double>(elemente);
}

void KonturPicken(benchmark::State& State) { KonturPickenMit(State, false); }
void KonturPickenMitShift(benchmark::State& State) { KonturPickenMit(State, true); }

void Reihe(benchmark::internal::Benchmark* B)
{
    for (int mitIndex : {1, 0})
        for (int ketten : {125, 250, 500, 1000})
            B->Args({ketten, mitIndex});
    B->ArgNames({"chains", "index"});
}

} // namespace

BENCHMARK(KonturPicken)->Apply(Reihe)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(KonturPickenMitShift)->Apply(Reihe)->Unit(benchmark::kMillisecond)->UseRealTime();
