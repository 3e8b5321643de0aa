// The file list's model on a folder of 100,000 empty files (created once in the temp
// folder and removed at the end): a listing from scratch, a refresh that matches every
// row by name and re-reads it, and sorting by name in both directions.

#include "components/filebrowser/file_list_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fb = veltocam::components::filebrowser;

namespace {

constexpr int AnzahlDateien = 100000;

class GrosserOrdner {
public:
    GrosserOrdner()
    {
        static int argc = 1;
        static char name[] = "bench_file_list";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = new QCoreApplication(argc, argv);
        pfad_ = std::filesystem::temp_directory_path() / ("veltocam-bench-file-list-" + std::to_string(getpid()));
        std::filesystem::create_directories(pfad_);
        static const char* endungen[] = {".dxf", ".nc", ".txt", ".sel", ".png"};
        for (int i = 0; i < AnzahlDateien; ++i) {
            const auto datei = pfad_ / ("Teil" + std::to_string(i) + endungen[i % 5]);
            const int fd = ::open(datei.c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }
    ~GrosserOrdner()
    {
        std::error_code fehler;
        std::filesystem::remove_all(pfad_, fehler);
    }
    QString pfad() const { return QString::fromStdString(pfad_.string()); }

private:
    std::filesystem::path pfad_;
    QCoreApplication* app_ = nullptr;
};

const GrosserOrdner& ordner()
{
    static const GrosserOrdner o;
    return o;
}

void BM_DateiListeFuellen(benchmark::State& state)
{
    const QString pfad = ordner().pfad(); // made before the timing
    fb::OrdnerListeModell modell;
    modell.ImArchiv = true; // icons are not part of the listing
    for (auto _ : state) {
        benchmark::DoNotOptimize(modell.FuelleListe(pfad));
    }
    state.SetItemsProcessed(state.iterations() * AnzahlDateien);
}
BENCHMARK(BM_DateiListeFuellen)->Unit(benchmark::kMillisecond);

void BM_DateiListeAktualisieren(benchmark::State& state)
{
    fb::OrdnerListeModell modell;
    modell.ImArchiv = true;
    modell.FuelleListe(ordner().pfad());
    for (auto _ : state) {
        benchmark::DoNotOptimize(modell.AktualisiereListe(true));
    }
    state.SetItemsProcessed(state.iterations() * AnzahlDateien);
}
BENCHMARK(BM_DateiListeAktualisieren)->Unit(benchmark::kMillisecond);

void BM_DateiListeSortieren(benchmark::State& state)
{
    fb::OrdnerListeModell modell;
    modell.ImArchiv = true;
    modell.FuelleListe(ordner().pfad());
    bool absteigend = false;
    for (auto _ : state) {
        modell.Sortiere(fb::SpalteName, absteigend);
        absteigend = !absteigend;
    }
    state.SetItemsProcessed(state.iterations() * AnzahlDateien);
}
BENCHMARK(BM_DateiListeSortieren)->Unit(benchmark::kMillisecond);

} // namespace
