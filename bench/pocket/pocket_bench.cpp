// Pocket clearing with islands standing: a 500 x 300 pocket with 20 round islands (a 5 x 4
// grid, radius 12) and a 6 mm tool at 50 % cut width. Reports the number of elements in the
// pocket list and of chains (passes grouped by their chain-start marks). The plain pocket (every
// pass one offset of the pass before) on the same rectangle, on a wavy outline of 400 arcs and
// lines and on two discs joined by a bar too narrow for the tool.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "drawing/records.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/tool_band.h"
#include "../wellen_kontur.h"

namespace {

using namespace veltocam;
using drawing::Extended;

class Werkzeuge : public toolpath::IWerkzeugTabelle {
public:
    std::string GetWerkzeugWert(const std::string& Werkzeug, int Spalte) const override
    {
        return Spalte == 2 && Werkzeug == "T6" ? "6" : "";
    }
};

std::unique_ptr<drawing::TIntDxfEntity> Linie(Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    e->P1 = drawing::Punkt3D(X1, Y1, 0);
    e->P2 = drawing::Punkt3D(X2, Y2, 0);
    e->Richtung = drawing::richtung::Vorwaerts;
    e->EinstiegTyp = 1;
    return e;
}

// Records the questions; answers every one with its first button (continue / yes).
class Rueckfrage : public toolpath::IRueckfrage {
public:
    int Fragen = 0;
    int Frage(const std::string&, const std::vector<std::string>&, int, int, int) override
    {
        ++Fragen;
        return toolpath::modal_result::Erster;
    }
    void Warnung(toolpath::TWarnungsArt, const std::string&) override {}
    void FehlerProtokollSchreiben(int, const std::string&, const std::string&) override {}
};

drawing::TEntityListe Rechteck()
{
    drawing::TEntityListe r;
    r.push_back(Linie(0, 0, 500, 0));
    r.push_back(Linie(500, 0, 500, 300));
    r.push_back(Linie(500, 300, 0, 300));
    r.push_back(Linie(0, 300, 0, 0));
    r.front()->Marke = -1;
    return r;
}

// A level with the 6 mm tool as roughing tool; selections are added with their entry lists and
// tool bands built.
struct Ebene {
    Rueckfrage Fragen;
    Werkzeuge Tabelle;
    drawing::TEbenenListe Ebenen;
    toolpath::TWerkzeugbahnUmgebung U;
    toolpath::TKonturFenster F;

    Ebene()
    {
        auto ebene = drawing::NeueEbeneData();
        ebene->StartZ = 0;
        ebene->EndZ = -5;
        ebene->Werkzeug[0] = "T6";
        ebene->WerkzeugAktiv[0] = 1;
        ebene->Zustellungen = {1, 1};
        Ebenen.push_back(std::move(ebene));
        U.Werkzeuge = &Tabelle;
        U.Rueckfrage = &Fragen;
        U.EbenenListe = &Ebenen;
        F.EbenenListe = &Ebenen;
    }

    void Neu(drawing::KonturType K, int Knopf, drawing::TEntityListe L)
    {
        auto s = drawing::NeueSelectListData();
        s->Befehlstyp = K;
        s->Knopf = Knopf;
        *s->EntryListe = std::move(L);
        toolpath::ErstelleSelektionEntryListCNC(U, *Ebenen[0], *s);
        toolpath::BerechneWerkzeugKonturParallel(U, *s, *Ebenen[0], 0);
        Ebenen[0]->Selektionen.push_back(std::move(s));
    }
};

// The rectangle with the 20 round islands.
struct Aufbau : Ebene {
    Aufbau()
    {
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j) {
                auto k = drawing::NeueDxfEntity(drawing::entity_art::Kreis);
                k->P1 = drawing::Punkt3D(60 + i * 95, 45 + j * 70, 0);
                k->P2 = drawing::Punkt3D(12, 0, 360);
                k->Richtung = drawing::richtung::Uhrzeiger;
                k->EinstiegTyp = 1;
                k->Marke = -1;
                drawing::TEntityListe l;
                l.push_back(std::move(k));
                Neu(drawing::kontur_type::G41, 4, std::move(l));
            }
        Neu(drawing::kontur_type::G41, 4, Rechteck());
    }
};

// The elements of the pocket list, its chains and the questions asked.
void Zaehle(benchmark::State& state, const drawing::TSelectListData& Tasche, int Fragen)
{
    std::size_t elemente = 0, ketten = 0;
    if (Tasche.TaschenListe)
        for (const auto& e : *Tasche.TaschenListe) {
            ++elemente;
            ketten += e->Marke < 0 ? 1 : 0;
        }
    state.counters["elemente"] = static_cast<double>(elemente);
    state.counters["ketten"] = static_cast<double>(ketten);
    state.counters["fragen"] = static_cast<double>(Fragen);
}

void BM_TascheMitInseln(benchmark::State& state)
{
    Aufbau a;
    auto& tasche = *a.Ebenen[0]->Selektionen.back();
    const int index = static_cast<int>(a.Ebenen[0]->Selektionen.size()) - 1;
    for (auto _ : state) {
        toolpath::BerechneSelectArtKonturFreiParallelInsel(a.U, a.F, tasche, 0, index, false);
        benchmark::DoNotOptimize(tasche.TaschenListe);
    }
    Zaehle(state, tasche, a.Fragen.Fragen);
}
BENCHMARK(BM_TascheMitInseln)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<drawing::TIntDxfEntity> Bogen(Extended CX, Extended CY, Extended R, Extended Von, Extended Bis, bool Ccw)
{
    auto e = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
    e->P1 = drawing::Punkt3D(CX, CY, 0);
    e->P2 = Ccw ? drawing::Punkt3D(R, Von, Bis) : drawing::Punkt3D(R, Bis, Von);
    e->Richtung = Ccw ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger;
    e->EinstiegTyp = 1;
    return e;
}

// Two discs of radius 15, 50 apart, joined by a bar 5 wide.
drawing::TEntityListe Hantel()
{
    const double pi = 3.14159265358979323846;
    const Extended a = std::asin(2.5L / 15) * 180 / pi;
    const Extended x = std::sqrt(225.0L - 6.25L);
    drawing::TEntityListe l;
    l.push_back(Linie(x, -2.5, 50 - x, -2.5));
    l.push_back(Bogen(50, 0, 15, 180 + a, 180 - a, true));
    l.push_back(Linie(50 - x, 2.5, x, 2.5));
    l.push_back(Bogen(0, 0, 15, a, 360 - a, true));
    l.front()->Marke = -1;
    return l;
}

void Einfach(benchmark::State& state, drawing::TEntityListe Kontur)
{
    Ebene t;
    t.Neu(drawing::kontur_type::G41, 4, std::move(Kontur));
    auto& tasche = *t.Ebenen[0]->Selektionen.back();
    for (auto _ : state) {
        toolpath::BerechneSelectArtKonturFreiParallel(t.U, t.F, tasche, 0, 0);
        benchmark::DoNotOptimize(tasche.TaschenListe);
    }
    Zaehle(state, tasche, t.Fragen.Fragen);
}

void BM_TascheRechteck(benchmark::State& state)
{
    Einfach(state, Rechteck());
}
BENCHMARK(BM_TascheRechteck)->Unit(benchmark::kMillisecond);

void BM_TascheWelle(benchmark::State& state)
{
    auto welle = bench::WellenKontur(400, 400 / (2 * 3.14159265358979323846));
    welle.front()->Marke = -1;
    Einfach(state, std::move(welle));
}
BENCHMARK(BM_TascheWelle)->Unit(benchmark::kMillisecond);

void BM_TascheHantel(benchmark::State& state)
{
    Einfach(state, Hantel());
}
BENCHMARK(BM_TascheHantel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
