// Picking a round pocket of radius 7.9 drawn as one closed polyline of 5,000 or 20,000 lines
// (0.01 and 0.0025 long, as CAD programs export curves) with the 6 mm tool set at the level
// under G41: the pick with the tool path it computes. Loading the drawing is not timed.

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

using namespace veltocam;

namespace {

class StilleRueckfrage : public toolpath::IRueckfrage {
public:
    int Frage(const std::string&, const std::vector<std::string>&, int StandardErgebnis, int, int) override
    {
        return StandardErgebnis;
    }
    void Warnung(toolpath::TWarnungsArt, const std::string&) override {}
    void FehlerProtokollSchreiben(int, const std::string&, const std::string&) override {}
};

// The drawing file of the pocket about (30, 30) in N lines.
std::filesystem::path TaschenDatei(int N)
{
    const auto datei = std::filesystem::temp_directory_path() / ("veltocam_bench_kurze_linien_" + std::to_string(N) + ".dxf");
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(N) + "\n70\n1\n";
    char zeile[80];
    for (int k = 0; k < N; ++k) {
        const double w = 2 * M_PI * k / N;
        std::snprintf(zeile, sizeof zeile, "10\n%.9f\n20\n%.9f\n", 30 + 7.9 * std::cos(w), 30 + 7.9 * std::sin(w));
        s += zeile;
    }
    s += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(datei, std::ios::binary) << s;
    return datei;
}

void Einrichten(contour::TKonturDokument& D)
{
    D.Werkzeuge().StringGridW.push_back({"Schlicht", "T6", "6", "15000", "300", "1500", "0", "2"});
    auto& e = D.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
    e.SetReal("ZEditBKonturSLaenge", 0);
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

void KurzeLinienMitWerkzeugPicken(benchmark::State& State)
{
    const int n = static_cast<int>(State.range(0));
    const auto datei = TaschenDatei(n);
    // Beside the middle of a line, inside the pocket.
    const double w = 2 * M_PI * (n / 3 + 0.5) / n;
    const double kx = 30 + 7.6 * std::cos(w), ky = 30 + 7.6 * std::sin(w);
    StilleRueckfrage frage;
    for (auto _ : State) {
        State.PauseTiming();
        auto d = std::make_unique<contour::TKonturDokument>(&frage);
        d->LadeDXF(datei);
        Einrichten(*d);
        State.ResumeTiming();
        d->KetteWaehlen(kx, ky);
        State.PauseTiming();
        const auto& ebene = *d->Auftrag().EbenenList.at(0);
        if (ebene.Selektionen.size() != 1 || !ebene.Selektionen.front()->WerkzeugBahnen[0])
            State.SkipWithError("the pick made no selection with a tool path");
        d.reset();
        State.ResumeTiming();
    }
    std::filesystem::remove(datei);
}

} // namespace

BENCHMARK(KurzeLinienMitWerkzeugPicken)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
