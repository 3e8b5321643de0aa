// Reads a generated DXF drawing of about 50 MB: lines, arcs, circles, polylines with bulges,
// texts and block inserts. Reports the bytes read per second and the peak memory of the process
// relative to the file size. Targets: at least 50 MB/s on one core, peak memory under 8 times
// the file size.

#include "dxf_bench_dateien.h"

#include "drawing/tdxf.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path ErzeugeDatei(std::size_t ZielGroesse)
{
    const auto pfad = std::filesystem::temp_directory_path() / ("veltocam_bench_" + std::to_string(::getpid()) + ".dxf");
    veltocam::bench::SchreibeDxfZeichnung(pfad, veltocam::bench::DxfMischung::Gemischt, ZielGroesse);
    return pfad;
}

long PeakKilobytes()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

void BM_DxfLesen(benchmark::State& state)
{
    static const std::filesystem::path datei = ErzeugeDatei(50u * 1024 * 1024);
    const auto groesse = static_cast<double>(std::filesystem::file_size(datei));
    const long vorher = PeakKilobytes();
    std::size_t elemente = 0;
    for (auto _ : state) {
        veltocam::drawing::TDxf d;
        std::ifstream f(datei, std::ios::binary);
        d.LoadFromStream(f);
        elemente = d.Elemente.size();
        benchmark::DoNotOptimize(elemente);
    }
    const long nachher = PeakKilobytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * groesse));
    state.counters["MB"] = groesse / (1024.0 * 1024.0);
    state.counters["Elemente"] = static_cast<double>(elemente);
    state.counters["PeakMB"] = static_cast<double>(nachher) / 1024.0;
    state.counters["PeakZuwachsMB"] = static_cast<double>(nachher - vorher) / 1024.0;
    state.counters["PeakJeDateigroesse"] = static_cast<double>(nachher) * 1024.0 / groesse;
}
BENCHMARK(BM_DxfLesen)->Unit(benchmark::kMillisecond)->Iterations(2);

// Small drawings that once took quadratic time or memory, each beside its harmless counterpart;
// both of a pair should stay within a small multiple of each other.

std::string Gruppe(int Code, const std::string& Wert)
{
    return std::to_string(Code) + "\n" + Wert + "\n";
}

void LiesText(benchmark::State& state, const std::string& Inhalt, std::size_t& Elemente, std::size_t& TextBytes)
{
    for (auto _ : state) {
        veltocam::drawing::TDxf d;
        std::istringstream s(Inhalt);
        d.LoadFromStream(s);
        Elemente = d.Elemente.size();
        TextBytes = 0;
        for (const auto& e : d.Elemente)
            TextBytes += e->Text.size() + e->Text2.size();
        benchmark::DoNotOptimize(Elemente);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Inhalt.size()));
    state.counters["KB"] = static_cast<double>(Inhalt.size()) / 1024.0;
    state.counters["Elemente"] = static_cast<double>(Elemente);
}

// A block of 3000 insertions of a five-line block: defined after it (forward references, Arg 1)
// or before it (Arg 0).
void BM_BlockVerweise(benchmark::State& state)
{
    const bool vorwaerts = state.range(0) != 0;
    std::string blatt = Gruppe(0, "BLOCK") + Gruppe(2, "BLATT") + Gruppe(10, "0") + Gruppe(20, "0");
    for (int i = 0; i < 5; ++i)
        blatt += Gruppe(0, "LINE") + Gruppe(10, std::to_string(i)) + Gruppe(20, "0") + Gruppe(11, std::to_string(i)) +
                 Gruppe(21, "5");
    blatt += Gruppe(0, "ENDBLK");
    std::string baum = Gruppe(0, "BLOCK") + Gruppe(2, "BAUM") + Gruppe(10, "0") + Gruppe(20, "0");
    for (int i = 0; i < 3000; ++i)
        baum += Gruppe(0, "INSERT") + Gruppe(2, "BLATT") + Gruppe(10, std::to_string(i * 10)) + Gruppe(20, "0");
    baum += Gruppe(0, "ENDBLK");
    const std::string inhalt = Gruppe(0, "SECTION") + Gruppe(2, "BLOCKS") + (vorwaerts ? baum + blatt : blatt + baum) +
                               Gruppe(0, "ENDSEC") + Gruppe(0, "SECTION") + Gruppe(2, "ENTITIES") + Gruppe(0, "INSERT") +
                               Gruppe(2, "BAUM") + Gruppe(10, "0") + Gruppe(20, "0") + Gruppe(0, "ENDSEC") +
                               Gruppe(0, "EOF");
    std::size_t elemente = 0, text = 0;
    LiesText(state, inhalt, elemente, text);
}
BENCHMARK(BM_BlockVerweise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Eight levels of blocks, each holding two lines and four insertions of the next level: defined
// deepest first (Arg 0) or in the order they are used, every insertion a forward reference (Arg 1).
void BM_VerschachtelteVerweise(benchmark::State& state)
{
    const bool vorwaerts = state.range(0) != 0;
    constexpr int ebenen = 8;
    std::vector<std::string> bloecke;
    for (int e = 0; e < ebenen; ++e) {
        std::string b = Gruppe(0, "BLOCK") + Gruppe(2, "E" + std::to_string(e)) + Gruppe(10, "0") + Gruppe(20, "0");
        for (int i = 0; i < 2; ++i)
            b += Gruppe(0, "LINE") + Gruppe(10, std::to_string(i)) + Gruppe(20, "0") + Gruppe(11, std::to_string(i)) +
                 Gruppe(21, "5");
        if (e + 1 < ebenen)
            for (int i = 0; i < 4; ++i)
                b += Gruppe(0, "INSERT") + Gruppe(2, "E" + std::to_string(e + 1)) + Gruppe(10, std::to_string(i * 10)) +
                     Gruppe(20, std::to_string(e)) + Gruppe(50, "15");
        bloecke.push_back(b + Gruppe(0, "ENDBLK"));
    }
    std::string alle;
    for (int e = 0; e < ebenen; ++e)
        alle += bloecke[static_cast<std::size_t>(vorwaerts ? e : ebenen - 1 - e)];
    const std::string inhalt = Gruppe(0, "SECTION") + Gruppe(2, "BLOCKS") + alle + Gruppe(0, "ENDSEC") +
                               Gruppe(0, "SECTION") + Gruppe(2, "ENTITIES") + Gruppe(0, "INSERT") + Gruppe(2, "E0") +
                               Gruppe(10, "0") + Gruppe(20, "0") + Gruppe(0, "ENDSEC") + Gruppe(0, "EOF");
    std::size_t elemente = 0, text = 0;
    LiesText(state, inhalt, elemente, text);
}
BENCHMARK(BM_VerschachtelteVerweise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An MTEXT of about 60 KB: 15000 short paragraphs (Arg 1) or one long line (Arg 0). TextBytes
// counts the text the pieces hold (it once grew with pieces times source length).
void BM_MTextAbsaetze(benchmark::State& state)
{
    const bool absaetze = state.range(0) != 0;
    std::string quelle;
    while (quelle.size() < 60000)
        quelle += absaetze ? "ab\\P" : "abc ";
    std::string inhalt = Gruppe(0, "SECTION") + Gruppe(2, "ENTITIES") + Gruppe(0, "MTEXT") + Gruppe(10, "0") +
                         Gruppe(20, "0") + Gruppe(40, "2.5") + Gruppe(41, "1000000") + Gruppe(71, "7");
    for (std::size_t i = 0; i < quelle.size(); i += 250)
        inhalt += Gruppe(i + 250 < quelle.size() ? 3 : 1, quelle.substr(i, 250));
    inhalt += Gruppe(0, "ENDSEC") + Gruppe(0, "EOF");
    std::size_t elemente = 0, text = 0;
    LiesText(state, inhalt, elemente, text);
    state.counters["TextBytes"] = static_cast<double>(text);
}
BENCHMARK(BM_MTextAbsaetze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A cubic SPLINE of 1000 or 10000 control points: the time grows with the points, not their square.
void BM_SplineKontrollpunkte(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    std::string inhalt = Gruppe(0, "SECTION") + Gruppe(2, "ENTITIES") + Gruppe(0, "SPLINE") + Gruppe(70, "8") +
                         Gruppe(71, "3") + Gruppe(72, std::to_string(n + 4)) + Gruppe(73, std::to_string(n));
    for (int i = 0; i < n + 4; ++i)
        inhalt += Gruppe(40, std::to_string(i < 4 ? 0 : i >= n ? n - 3 : i - 3));
    for (int i = 0; i < n; ++i)
        inhalt += Gruppe(10, std::to_string(i * 5)) + Gruppe(20, (i % 2) ? "20" : "0") + Gruppe(30, "0");
    inhalt += Gruppe(0, "ENDSEC") + Gruppe(0, "EOF");
    std::size_t elemente = 0, text = 0;
    LiesText(state, inhalt, elemente, text);
}
BENCHMARK(BM_SplineKontrollpunkte)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The generated file is removed when the benchmark ends.
struct Aufraeumen {
    ~Aufraeumen()
    {
        std::error_code ec;
        std::filesystem::remove(
            std::filesystem::temp_directory_path() / ("veltocam_bench_" + std::to_string(::getpid()) + ".dxf"), ec);
    }
} aufraeumen;

} // namespace
