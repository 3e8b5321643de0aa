// Start through the contour document on a pocket 60 x 40 with one island 16 x 12 (25..41 x 14..26),
// both picked G41 with the entry in the middle, the pocket cleared at 50 %: plainly ("Tasche", 1) or
// with islands ("Insel", 2), with the 10 mm tool, or with the 6 mm tool made 12 mm wide in the table
// after the clearing. Start clears the pocket anew inside its last check (with islands, as the remedy
// of a plain pocket cleared across the island, or for the table's tool); that clearing asked for
// pass after pass, each wider than the one before, and with Start's silent answer "Ja" it never
// ended with the 10 mm tool (stopped after 15 minutes, memory growing; here not ended after 60 s,
// with the pocket picked at its left, right or top edge). Reports the program's lines.
//
// Measured on the 8-core build machine shared with other builds (load 16-18), preset ci, pinned to
// two cores, medians of 5, CPU time (wall time): the 10 mm tool, "Tasche" 4.0 ms (10.7 ms), "Insel"
// 3.3 ms (13.0 ms); the 6 mm tool made 12 mm, "Tasche" 4.6 ms (17.3 ms), "Insel" 3.4 ms (10.4 ms).
// Before, the 10 mm tool's Start did not end either way; the 6 mm tool made 12 mm ended in a few
// milliseconds here too (this drawing and these clicks do not reach the loop with it).

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contour/document/contour_document.h"
#include "toolpath/cnc_types.h"
#include "toolpath/pocket_clearing.h"

namespace {

using namespace veltocam;

std::string Rechteck(double X0, double Y0, double X1, double Y1)
{
    const double p[4][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    std::string t;
    for (int i = 0; i < 4; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % 4];
        t += "0\nLINE\n8\nKontur\n";
        for (const auto& [code, wert] : {std::pair{10, a[0]}, {20, a[1]}, {11, b[0]}, {21, b[1]}}) {
            char z[32];
            const auto r = std::to_chars(z, z + sizeof z, wert);
            t += std::to_string(code) + "\n" + std::string(z, r.ptr) + "\n";
        }
    }
    return t;
}

// The pocket and its island picked, the level cut by Werkzeug from 10 down to 4, the pocket cleared
// (Art 1 plain, 2 with islands); Nachher, when given, the tool's diameter in the table afterwards.
// The document's questions take their default answers; nothing is shown.
struct TTaschenJob {
    contour::TKonturDokument Dokument;

    TTaschenJob(const char* Werkzeug, int Art, const char* Nachher)
    {
        const std::filesystem::path datei = std::filesystem::temp_directory_path() / "veltocam_start_ends_bench.dxf";
        std::ofstream(datei, std::ios::binary)
            << "0\nSECTION\n2\nENTITIES\n" + Rechteck(0, 0, 60, 40) + Rechteck(25, 14, 41, 26) + "0\nENDSEC\n0\nEOF\n";
        auto& tabelle = Dokument.Werkzeuge().StringGridW;
        for (const auto& [t, d] : {std::pair{"T1", "6"}, {"T7", "10"}})
            tabelle.push_back({std::string("Schaftfraeser ") + d + " mm", t, d, "12000", "300", "1200", "3", "2"});
        Dokument.LadeDXF(datei);
        std::filesystem::remove(datei);
        Dokument.Einstellungen().SetReal("ZEditPlattenStearke", 10);
        Dokument.Einstellungen().SetReal("ZEditSichererZOffset", 5);
        auto& a = Dokument.Auftrag();
        a.Felder.ZEditStart0 = 10;
        a.Felder.ZEditEnde0 = 4;
        a.Felder.ComboBoxE[0] = Werkzeug;
        a.Felder.CheckBoxE[0] = true;
        a.Felder.ZEditE[0] = 6;
        a.Felder.SpinEditE[0] = 1;
        a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
        a.Parameter.ToolBarB1 = toolpath::knopf::G41M;
        Dokument.KetteWaehlen(0.3, 20);
        Dokument.KetteWaehlen(24.7, 20);
        auto& ebene = *a.EbenenList.at(0);
        auto& tasche = *ebene.Selektionen.at(0);
        ebene.AktSelektion = 0;
        tasche.Schnittbreite = 50;
        if (Art == 2)
            toolpath::BerechneSelectArtKonturFreiParallelInsel(Dokument.WerkzeugbahnUmgebung(), a.Fenster, tasche, 0, 0,
                                                               true);
        else
            toolpath::BerechneSelectArtKonturFreiParallel(Dokument.WerkzeugbahnUmgebung(), a.Fenster, tasche, 0, 0);
        if (Nachher != nullptr)
            for (auto& zeile : tabelle)
                if (zeile[1] == Werkzeug)
                    zeile[2] = Nachher;
    }
};

void Start(benchmark::State& State, const char* Werkzeug, const char* Nachher)
{
    TTaschenJob job(Werkzeug, static_cast<int>(State.range(0)), Nachher);
    std::size_t zeilen = 0;
    for (auto _ : State) {
        const contour::TDokumentStart s = job.Dokument.Start();
        zeilen = s.Lauf.Zeilen.size();
        benchmark::DoNotOptimize(zeilen);
    }
    State.counters["Zeilen"] = static_cast<double>(zeilen);
}

void BM_StartTascheMitInselT7(benchmark::State& State) { Start(State, "T7", nullptr); }
void BM_StartTascheMitInselT1Auf12(benchmark::State& State) { Start(State, "T1", "12"); }

} // namespace

// Argument: how the pocket was cleared, 1 "Tasche", 2 "Insel".
BENCHMARK(BM_StartTascheMitInselT7)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_StartTascheMitInselT1Auf12)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
