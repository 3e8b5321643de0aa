// One picture frame of a plate with many picked holes (each a selection with its tool path and
// tool band), drawn after a pick made another selection current: with the selections' display
// lists and, for comparison, all in immediate mode. Needs an OpenGL context (an X display or Qt's
// offscreen platform); without one the benchmark says so and skips.

#include "drawing/render/dxf_draw.h"
#include "../gui_app.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace veltocam::drawing;
using namespace veltocam::drawing::render;

namespace {

std::unique_ptr<TIntDxfEntity> Loch(Extended X, Extended Y, Extended R, CNCEntityType Typ)
{
    auto e = NeueDxfEntity(entity_art::Bogen);
    e->P1 = Punkt3D(X, Y, 0);
    e->P2 = Punkt3D(R, 0, 360);
    e->Richtung = richtung::Gegenuhrzeiger;
    e->Typ = Typ;
    e->Marke = 1;
    return e;
}

// A plate of Anzahl holes 20 mm apart, each picked: a selection with the hole, its tool path
// (a circle 3 mm inside) and the tool band of a 6 mm cutter.
struct TLochPlatte {
    TDxf Z;
    TEbenenListe Ebenen;

    explicit TLochPlatte(int Anzahl)
    {
        Z.SetzeFarbschema(true);
        Z.LinienGlaetten = 0;
        auto layer = NeuerDxfLayer();
        layer->Name.assign(1, '0');
        Z.Layer.push_back(std::move(layer));
        auto ebene = NeueEbeneData();
        ebene->Werkzeug = {"T6", "", ""};
        ebene->WerkzeugAktiv = {1, 0, 0};
        ebene->WerkzeugRadius = {3, 0, 0};
        const int seite = 50;
        for (int i = 0; i < Anzahl; ++i) {
            const Extended x = (i % seite) * 20.0L, y = (i / seite) * 20.0L;
            auto kreis = NeueDxfEntity(entity_art::Kreis);
            kreis->P1 = Punkt3D(x, y, 0);
            kreis->P2 = Punkt3D(8, 0, 360);
            Z.Elemente.push_back(std::move(kreis));
            auto s = NeueSelectListData();
            s->Befehlstyp = kontur_type::G41;
            s->EntryListe->push_back(Loch(x, y, 8, cnc_entity_type::BogenG3G41));
            s->CNCListe[0] = std::make_unique<EntryListCNC>();
            s->CNCListe[0]->push_back(Loch(x, y, 5, cnc_entity_type::BogenG3G41));
            s->WerkzeugBahnen[0] = std::make_unique<TEntityListe>();
            s->WerkzeugBahnen[0]->push_back(Loch(x, y, 5, cnc_entity_type::BogenG3G41));
            ebene->Selektionen.push_back(std::move(s));
        }
        ebene->AktSelektion = Anzahl - 1;
        Z.AktEbene = ebene.get();
        Ebenen.push_back(std::move(ebene));
        Z.Ebenen = &Ebenen;
        Z.Leer = 0;
        Z.BerechneGrenzen(10, false, false);
    }
};

void BildNachPick(benchmark::State& State)
{
    BenchGuiApp("bench_selection_picture");
    const int anzahl = static_cast<int>(State.range(0));
    TLochPlatte p(anzahl);
    TOffscreenKontext kontext(true);
    kontext.MitBild = false; // a window shows the frame without reading it back
    TDxfZeichner d(p.Z, kontext);
    d.Renderer.ListenCache = State.range(1) != 0;
    std::string fehler;
    d.Meldung = [&fehler](const std::string& M) { fehler = M; };
    const int breite = 1024, hoehe = 768;
    p.Z.BerechneAnsichtsRahmen(false);
    p.Z.ZoomAufFenster(breite, hoehe);
    d.Draw(0, 0, breite, hoehe);
    if (!fehler.empty() || !p.Z.KontextAktiv) {
        State.SkipWithError(fehler.empty() ? "no OpenGL context" : fehler.c_str());
        return;
    }
    TEbeneData& ebene = *p.Ebenen[0];
    int akt = 0;
    for (auto _ : State) {
        // A pick makes another selection current, as a new pick does.
        ebene.AktSelektion = akt;
        akt = (akt + 1) % anzahl;
        d.Draw(0, 0, breite, hoehe);
    }
    State.counters["selections"] = anzahl;
}

void BildReihe(benchmark::internal::Benchmark* B)
{
    for (int liste : {1, 0})
        for (int n : {250, 500, 1000, 2000})
            B->Args({n, liste});
    B->ArgNames({"selections", "lists"});
}

} // namespace

BENCHMARK(BildNachPick)->Apply(BildReihe)->Unit(benchmark::kMillisecond)->UseRealTime();
