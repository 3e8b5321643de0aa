// Two NC programs of 100,000 lines, the second with 1 % of its lines changed, inserted or
// deleted (seed 56): lines per second of the compare document (line hashes, difference,
// marking with the word comparison, and the colour ranges of the changed rows) and of
// GNU diff --minimal on the same two files, in one run. diff is started by argument vector.

#include "texttools/compare/document/char_colours.h"
#include "texttools/compare/document/compare_document.h"
#include "texttools/compare/document/display_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Times two comparisons of the same generated data: the compare document works on the lines in
// memory, while diff runs as a child process on files written from them. Both benchmarks take
// their input from Daten(), which makes it once, and both report the lines of the two sides per
// second of wall time, so the two figures can be set side by side.
extern char** environ;

namespace {

constexpr std::size_t Zeilen = 100000;

// The vectors hold the lines without line ends, the files the same lines with CR LF. Both
// benchmarks depend on the two forms staying equal.
struct Dateien {
    std::filesystem::path ordner, a, b;
    std::vector<std::string> links, rechts;
};

// The first call generates everything and later calls return the same object. The benchmarks call
// it before their timed loop, so the generation is not measured.
const Dateien& Daten()
{
    static const Dateien d = [] {
        Dateien d;
        d.ordner = std::filesystem::temp_directory_path() / ("veltocam-bench-compare-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d.ordner);
        d.a = d.ordner / "a.MPF";
        d.b = d.ordner / "b.MPF";
        std::mt19937 rng(56);
        char z[96];
        for (std::size_t i = 0; i < Zeilen; ++i) {
            // The first line is numbered N10 and the last N1000000. X and Y lie between 0 and
            // 999.99, F between 100 and 999.
            std::snprintf(z, sizeof z, "N%zu G1 X%.3f Y%.3f F%u", (i + 1) * 10, (rng() % 100000) / 100.0,
                          (rng() % 100000) / 100.0, static_cast<unsigned>(100 + rng() % 900));
            d.links.emplace_back(z);
        }
        d.rechts = d.links;
        // Of the 1000 edits 334 append a word, 333 insert and 333 delete, so the right side ends
        // with 100,000 lines again. The position is drawn from the current size and stays valid as
        // the list grows and shrinks; one line can be hit more than once.
        for (std::size_t k = 0; k < Zeilen / 100; ++k) {
            const std::size_t pos = rng() % d.rechts.size();
            switch (k % 3) {
            case 0:
                d.rechts[pos] += " M8";
                break;
            case 1:
                d.rechts.insert(d.rechts.begin() + static_cast<std::ptrdiff_t>(pos), "G0 Z5");
                break;
            default:
                d.rechts.erase(d.rechts.begin() + static_cast<std::ptrdiff_t>(pos));
                break;
            }
        }
        for (const auto& [datei, zeilen] : {std::pair{d.a, &d.links}, std::pair{d.b, &d.rechts}}) {
            // The stream closes at the end of each pass, so the file is complete before diff opens
            // it.
            std::ofstream aus(datei, std::ios::binary);
            for (const auto& zeile : *zeilen)
                aus << zeile << "\r\n";
        }
        return d;
    }();
    // the two files go when the run ends
    static const struct Aufraeumen {
        std::filesystem::path ordner;
        ~Aufraeumen()
        {
            // With an error code remove_all reports a failure instead of throwing, which would end
            // the program from a destructor.
            std::error_code fehler;
            std::filesystem::remove_all(ordner, fehler);
        }
    } aufraeumen{d.ordner};
    return d;
}

void BM_VergleichDokument(benchmark::State& state)
{
    const Dateien& d = Daten();
    const auto farben = veltocam::compare::StandardZeichenfarben();
    std::int64_t ungleich = 0;
    for (auto _ : state) {
        // A new document for each iteration keeps results of the previous comparison out of the
        // next.
        veltocam::compare::TVergleichDokument dok;
        const auto e = dok.Vergleiche(d.links, d.rechts, [] { return false; });
        std::size_t bereiche = 0;
        for (std::size_t i = 0; i < e.Marken.size(); ++i) {
            if (!e.Marken[i].Markiert)
                continue;
            bereiche += veltocam::compare::FarbBereicheZeile(e.Links[i], "", dok.Platzhalter, farben).size();
            bereiche += veltocam::compare::FarbBereicheZeile(e.Rechts[i], "", dok.Platzhalter, farben).size();
        }
        benchmark::DoNotOptimize(bereiche);
        ungleich = e.Ungleich;
    }
    state.counters["Zeilen/s"] = benchmark::Counter(
        static_cast<double>(d.links.size() + d.rechts.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    state.counters["ungleich"] = static_cast<double>(ungleich);
}
BENCHMARK(BM_VergleichDokument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiffMinimal(benchmark::State& state)
{
    const Dateien& d = Daten();
    // The argument vector wants writable char pointers, so these strings own the text and must
    // live as long as argumente is used.
    std::string programm = "diff", minimal = "--minimal", a = d.a.string(), b = d.b.string();
    char* argumente[] = {programm.data(), minimal.data(), a.data(), b.data(), nullptr};
    for (auto _ : state) {
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "diff", &aktionen, nullptr, argumente, environ);
        posix_spawn_file_actions_destroy(&aktionen);
        // posix_spawnp returns the error number itself; when it is not 0 there is no child to wait
        // for.
        if (rc != 0) {
            state.SkipWithError("diff could not be started");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // diff exits with 0 for equal files, 1 for different ones and more for trouble, so 1 is
        // the normal result here.
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            state.SkipWithError("diff failed");
            return;
        }
    }
    state.counters["Zeilen/s"] = benchmark::Counter(
        static_cast<double>(d.links.size() + d.rechts.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
// Wall time is essential here: the work happens in the child, and the processor time of this
// process would leave it out.
BENCHMARK(BM_DiffMinimal)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
