// The file list's model on a folder of 100,000 empty files (created once in the temp
// folder and removed at the end): a listing from scratch, a refresh that matches every
// row by name and re-reads it, and sorting by name in both directions. Further, the list
// itself when thousands of files arrive from outside while nothing is selected: the
// refresh selects all of them.

#include "components/filebrowser/file_list_model.h"
#include "components/filebrowser/file_list_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>

#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fb = veltocam::components::filebrowser;

namespace {

// Both the number of files made and the items counted per iteration, so the reported rate stays
// per file when this changes.
constexpr int AnzahlDateien = 100000;

// Owns the temp folder for the life of the object and, if the process has none yet, creates the Qt
// application. The process id in the folder's name keeps runs at the same time apart.
class GrosserOrdner {
public:
    GrosserOrdner()
    {
        // Static because QApplication keeps referring to argc and argv after its constructor
        // returns.
        static int argc = 1;
        static char name[] = "bench_file_list";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) {
            // Must be set before the application is constructed, which is when Qt picks its
            // platform plugin. A platform already given in the environment is kept.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app_ = new QApplication(argc, argv);
        }
        pfad_ = std::filesystem::temp_directory_path() / ("veltocam-bench-file-list-" + std::to_string(getpid()));
        std::filesystem::create_directories(pfad_);
        static const char* endungen[] = {".dxf", ".nc", ".txt", ".sel", ".png"};
        for (int i = 0; i < AnzahlDateien; ++i) {
            // The endings take turns: file 7 has 7 % 5 = 2 and becomes Teil7.txt, and each ending
            // gets 20,000 files.
            const auto datei = pfad_ / ("Teil" + std::to_string(i) + endungen[i % 5]);
            const int fd = ::open(datei.c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }
    ~GrosserOrdner()
    {
        // With an error code remove_all reports a failed removal there; an exception leaving the
        // destructor would end the process.
        std::error_code fehler;
        std::filesystem::remove_all(pfad_, fehler);
    }
    QString pfad() const { return QString::fromStdString(pfad_.string()); }

private:
    std::filesystem::path pfad_;
    QCoreApplication* app_ = nullptr;
};

// Built on the first call and shared by the benchmarks after that, so the files are created once.
// The folder goes when statics are destroyed at exit.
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
        // The same model is filled again each time, so from the second iteration on the listing
        // replaces an existing one.
        benchmark::DoNotOptimize(modell.FuelleListe(pfad));
    }
    state.SetItemsProcessed(state.iterations() * AnzahlDateien);
}
BENCHMARK(BM_DateiListeFuellen)->Unit(benchmark::kMillisecond);

void BM_DateiListeAktualisieren(benchmark::State& state)
{
    fb::OrdnerListeModell modell;
    modell.ImArchiv = true;
    // The first listing is not timed; the loop then refreshes rows that are already there, from a
    // folder that does not change.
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
        // Turning the direction each time gives the next pass rows in the opposite order;
        // otherwise it would sort a list already in order.
        absteigend = !absteigend;
    }
    state.SetItemsProcessed(state.iterations() * AnzahlDateien);
}
BENCHMARK(BM_DateiListeSortieren)->Unit(benchmark::kMillisecond);

void BM_NeueDateienAuswaehlen(benchmark::State& state)
{
    const int anzahl = static_cast<int>(state.range(0));
    ordner(); // the application
    // A folder of its own, so the one with 100,000 files stays as the other benchmarks expect it.
    const auto pfad = std::filesystem::temp_directory_path() / ("veltocam-bench-new-files-" + std::to_string(getpid()));
    std::filesystem::create_directories(pfad);
    {
        // The enclosing block destroys the list before its folder is removed below.
        fb::OrdnerExplorerVT liste;
        liste.ImArchiv = true;
        liste.Initialisieren();
        liste.ZeigeOrdner(QString::fromStdString(pfad.string()));
        liste.Benachrichtigung().SetActive(false); // the refresh is called here
        for (auto _ : state) {
            state.PauseTiming();
            for (const auto& e : std::filesystem::directory_iterator(pfad))
                std::filesystem::remove(e.path());
            // Has to run between the removal and the creation: the list forgets the last
            // iteration's files, so the timed refresh meets all of them as new.
            liste.FuelleListe();
            // The last refresh left its files selected, and new files are selected only while
            // nothing is.
            liste.selectionModel()->clearSelection();
            for (int i = 0; i < anzahl; ++i) {
                const auto datei = pfad / ("Neu" + std::to_string(i) + ".nc");
                const int fd = ::open(datei.c_str(), O_CREAT | O_WRONLY, 0644);
                if (fd >= 0)
                    ::close(fd);
            }
            state.ResumeTiming();
            liste.AktualisiereListe(false);
            // Counting the selected rows belongs to the measured time.
            benchmark::DoNotOptimize(liste.selectionModel()->selectedRows().size());
        }
    }
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_NeueDateienAuswaehlen)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
