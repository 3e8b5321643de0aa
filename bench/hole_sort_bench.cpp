// Hole sorting of the drilling window on 10,000 holes: random positions, and a grid whose rows
// wobble in Y by less than the hole tolerance (rows formed by the Y tolerance), both split by the
// zero line through the middle. Further a whole "Start" run on the grid (sort and program text),
// and that program of 10,000 holes read back into the program picture.

#include "drill/drill_program.h"
#include "drill/hole_sort.h"
#include "drill/program_picture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace veltocam;

constexpr int AnzahlBohrungen = 10000;

void fuegeKreisHinzu(drawing::TEntityListe& L, drawing::Extended X, drawing::Extended Y)
{
    auto e = std::make_unique<drawing::TIntDxfEntity>();
    e->Art = drawing::entity_art::Kreis;
    e->P1.X = X;
    e->P1.Y = Y;
    e->P2.X = 0.5L;
    L.push_back(std::move(e));
}

drawing::TEntityListe zufallsBohrungen()
{
    std::mt19937 zufall(51);
    std::uniform_real_distribution<double> x(-500, 500), y(0, 300);
    drawing::TEntityListe l;
    for (int i = 0; i < AnzahlBohrungen; ++i)
        fuegeKreisHinzu(l, x(zufall), y(zufall));
    return l;
}

// 100 x 100 holes 5 mm apart, each moved by up to 0.25 mm in Y, in shuffled order.
drawing::TEntityListe rasterBohrungen()
{
    std::mt19937 zufall(52);
    std::uniform_real_distribution<double> wackeln(-0.25, 0.25);
    drawing::TEntityListe l;
    for (int r = 0; r < 100; ++r)
        for (int s = 0; s < 100; ++s)
            fuegeKreisHinzu(l, -250 + 5.0 * s, 5.0 * r + wackeln(zufall));
    std::shuffle(l.begin(), l.end(), zufall);
    return l;
}

drawing::TEntityListe kopie(const drawing::TEntityListe& L)
{
    drawing::TEntityListe k;
    k.reserve(L.size());
    for (const auto& e : L)
        k.push_back(std::make_unique<drawing::TIntDxfEntity>(*e));
    return k;
}

void sortiere(benchmark::State& State, const drawing::TEntityListe& Vorlage)
{
    drill::TBohrSortierung s;
    s.YToleranz = true;
    for (auto _ : State) {
        State.PauseTiming();
        drawing::TEntityListe l = kopie(Vorlage);
        State.ResumeTiming();
        drill::SortiereBohrungen(l, s);
        benchmark::DoNotOptimize(l.data());
        State.PauseTiming();
        l.clear();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Vorlage.size()));
}

void BM_SortiereZufall(benchmark::State& State)
{
    static const drawing::TEntityListe vorlage = zufallsBohrungen();
    sortiere(State, vorlage);
}
BENCHMARK(BM_SortiereZufall)->Unit(benchmark::kMillisecond);

void BM_SortiereRaster(benchmark::State& State)
{
    static const drawing::TEntityListe vorlage = rasterBohrungen();
    sortiere(State, vorlage);
}
BENCHMARK(BM_SortiereRaster)->Unit(benchmark::kMillisecond);

class OhneFragen : public drill::IBohrRueckfrage {
public:
    int Frage(drill::TFrageArt, const std::string&, const std::vector<std::string>&, int) override { return 0; }
    void FehlerProtokollSchreiben(const std::string&, const std::string&) override {}
};

// The grid as a drawing with the settings of a simple program, and one run on it.
struct RasterProgramm {
    drawing::TDxf Zeichnung;
    drill::TBohrEinstellungen E;
    OhneFragen Fragen;
    drill::TBohrLaufKontext K;

    RasterProgramm()
    {
        Zeichnung.Elemente = rasterBohrungen();
        Zeichnung.Leer = 0;
        E.SetText("Memo1KopfAktuell", "NXX (Kopf)\r\nNXX (Bohrdurchmesser: 1.00 mm)");
        E.SetText("Memo1Haupt", "NXX T1 M16\r\nNXX (Programmdurchlauf 1)");
        E.SetText("Memo1Fuss", "M30");
    }
    drill::TBohrLauf Lauf()
    {
        drawing::TDxf arbeitskopie;
        return drill::ErzeugeBohrProgramm(E, &Zeichnung, arbeitskopie, K, Fragen);
    }
};

void BM_BohrprogrammRaster(benchmark::State& State)
{
    RasterProgramm p;
    for (auto _ : State) {
        const drill::TBohrLauf lauf = p.Lauf();
        benchmark::DoNotOptimize(lauf.Zeilen.data());
    }
    State.SetItemsProcessed(State.iterations() * AnzahlBohrungen);
}
BENCHMARK(BM_BohrprogrammRaster)->Unit(benchmark::kMillisecond);

void BM_ProgrammBildRaster(benchmark::State& State)
{
    RasterProgramm p;
    const drill::TBohrLauf lauf = p.Lauf();
    drawing::TDxf bild;
    for (auto _ : State) {
        const drill::TNCPBildErgebnis erg = drill::ErstelleNCPBild(bild, lauf.Zeilen, p.E, 0.5L);
        benchmark::DoNotOptimize(erg.Bohrungen);
    }
    if (bild.Elemente.size() != AnzahlBohrungen)
        State.SkipWithError("the picture does not hold every hole");
    State.SetItemsProcessed(State.iterations() * AnzahlBohrungen);
}
BENCHMARK(BM_ProgrammBildRaster)->Unit(benchmark::kMillisecond);

} // namespace
