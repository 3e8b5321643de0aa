#pragma once

// What the text editor's benchmarks share besides their Qt application (gui_app.h): a program
// folder with a generated NC program of 1,000,000 lines, and the process's peak memory.

#include "platform/program_paths.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The program folder of the run (settings files) with TEXTE/<Name>, a program of 1,000,000
// lines "N0000010 G01 X000.050 Y00.000" with CR LF; with `Vorschub` every line but the first
// and the last ends in " F<Vorschub>". Made once per name. VELTOCAM_BENCH_ZEILEN: fewer lines
// for a quick look.
inline std::filesystem::path EditorBenchProgramm(const std::string& Name, const char* Vorschub = nullptr)
{
    namespace fs = std::filesystem;
    static const fs::path ordner = [] {
        const fs::path o = fs::temp_directory_path() / ("veltocam_bench_editor_" + std::to_string(::getpid()));
        fs::create_directories(o / "TEXTE");
        veltocam::platform::SetzeProgrammOrdner(o);
        return o;
    }();
    const fs::path nc = ordner / "TEXTE" / Name;
    if (fs::exists(nc))
        return nc;
    std::ofstream aus(nc, std::ios::binary);
    char zeile[80];
    const char* anzahl = std::getenv("VELTOCAM_BENCH_ZEILEN");
    const int zeilen = anzahl ? std::atoi(anzahl) : 1000000;
    for (int i = 0; i < zeilen; ++i) {
        int n = std::snprintf(zeile, sizeof zeile, "N%07d G01 X%07.3f Y%06.3f", i * 10, (i % 20000) * 0.05,
                              (i / 20000) * 0.5);
        if (Vorschub != nullptr && i > 0 && i + 1 < zeilen)
            n += std::snprintf(zeile + n, sizeof zeile - static_cast<std::size_t>(n), " F%s", Vorschub);
        aus.write(zeile, n);
        aus.write("\r\n", 2);
    }
    return nc;
}

inline double EditorBenchMbSpitze()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}
