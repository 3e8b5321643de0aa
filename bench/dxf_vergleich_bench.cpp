// The DXF reader side by side with dxflib (Debian's libdxflib-dev, a reader that only parses and
// hands each entity to a store) on the same files in the same run: 100,000 LINEs, 100,000 ARCs,
// a mixed drawing of 10 MB, the drawings of Debian's librecad-data part library (skipped with a
// message when the package is absent) and one LWPOLYLINE of 200,000 bulged vertices.
//
// Reported per file: bytes per second (run with --benchmark_repetitions=N for medians) and the
// peak heap of one read relative to the file size ("HeapJeDatei"; every allocation of the process
// is counted while the read runs, and the element pool's chunks that the read takes). Targets: the full model built at three times dxflib's
// throughput or better on the mixed drawing and the corpus; peak heap under 5x the file size,
// under 10x for the bulged polyline.

#include "dxf_bench_dateien.h"

#include "drawing/element_pool.h"
#include "drawing/tdxf.h"

#include <benchmark/benchmark.h>

#ifdef VELTOCAM_MIT_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

// ---- heap accounting of the whole process ----

namespace dxf_vergleich_heap {
std::atomic<std::size_t> aktuell{0};
std::atomic<std::size_t> spitze{0};
// The drawing's elements live in pool chunks taken from the system directly: a read adds the
// chunks it took (counted before the drawing is freed) to its heap peak.
std::size_t poolZuwachs = 0;

void* Hole(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t jetzt = aktuell.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t alt = spitze.load(std::memory_order_relaxed);
    while (jetzt > alt && !spitze.compare_exchange_weak(alt, jetzt, std::memory_order_relaxed)) {
    }
    return p;
}

void Gib(void* p) noexcept
{
    if (!p)
        return;
    aktuell.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
} // namespace dxf_vergleich_heap

void* operator new(std::size_t n) { return dxf_vergleich_heap::Hole(n); }
void* operator new[](std::size_t n) { return dxf_vergleich_heap::Hole(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return dxf_vergleich_heap::Hole(n);
    } catch (const std::bad_alloc&) {
        return nullptr; // the nothrow form answers a failed allocation with null
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { dxf_vergleich_heap::Gib(p); }
void operator delete[](void* p) noexcept { dxf_vergleich_heap::Gib(p); }
void operator delete(void* p, std::size_t) noexcept { dxf_vergleich_heap::Gib(p); }
void operator delete[](void* p, std::size_t) noexcept { dxf_vergleich_heap::Gib(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { dxf_vergleich_heap::Gib(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { dxf_vergleich_heap::Gib(p); }

namespace {

using veltocam::bench::DxfMischung;
using veltocam::bench::TempDxf;

// The files of the run, made once.
struct Dateien {
    TempDxf Linien{"linien"}, Boegen{"boegen"}, Gemischt{"gemischt"}, Polylinie{"polylinie"};
    std::vector<std::filesystem::path> Korpus;
    Dateien()
    {
        veltocam::bench::SchreibeDxfZeichnung(Linien.Pfad(), DxfMischung::Linien, static_cast<std::size_t>(-1), 100000);
        veltocam::bench::SchreibeDxfZeichnung(Boegen.Pfad(), DxfMischung::Boegen, static_cast<std::size_t>(-1), 100000);
        veltocam::bench::SchreibeDxfZeichnung(Gemischt.Pfad(), DxfMischung::Gemischt, 10u * 1024 * 1024);
        veltocam::bench::SchreibeBulgePolylinie(Polylinie.Pfad(), 200000);
        const std::filesystem::path bibliothek = "/usr/share/librecad/library";
        std::error_code ec;
        if (std::filesystem::is_directory(bibliothek, ec))
            for (const auto& e : std::filesystem::recursive_directory_iterator(bibliothek, ec))
                if (e.is_regular_file() && e.path().extension() == ".dxf")
                    Korpus.push_back(e.path());
        std::sort(Korpus.begin(), Korpus.end());
    }
};

Dateien& AlleDateien()
{
    static Dateien d;
    return d;
}

enum Datei { Linien, Boegen, Gemischt, Polylinie, Korpus };

std::vector<std::filesystem::path> Pfade(Datei D)
{
    Dateien& d = AlleDateien();
    switch (D) {
    case Linien: return {d.Linien.Pfad()};
    case Boegen: return {d.Boegen.Pfad()};
    case Gemischt: return {d.Gemischt.Pfad()};
    case Polylinie: return {d.Polylinie.Pfad()};
    default: return d.Korpus;
    }
}

// Runs Lesen(path) over the files of D and reports throughput and the peak heap of one read.
template <class F>
void Miss(benchmark::State& state, Datei D, F Lesen)
{
    const auto pfade = Pfade(D);
    if (pfade.empty()) {
        state.SkipWithError("librecad-data is not installed (/usr/share/librecad/library): corpus skipped");
        return;
    }
    double bytes = 0, groesste = 0;
    for (const auto& p : pfade) {
        const auto n = static_cast<double>(std::filesystem::file_size(p));
        bytes += n;
        groesste = std::max(groesste, n);
    }
    double heapJeDatei = 0;
    std::size_t elemente = 0;
    for (auto _ : state) {
        for (const auto& p : pfade) {
            const std::size_t vorher = dxf_vergleich_heap::aktuell.load();
            dxf_vergleich_heap::spitze.store(vorher);
            dxf_vergleich_heap::poolZuwachs = 0;
            elemente += Lesen(p);
            const double spitze =
                static_cast<double>(dxf_vergleich_heap::spitze.load() - vorher + dxf_vergleich_heap::poolZuwachs);
            heapJeDatei = std::max(heapJeDatei, spitze / static_cast<double>(std::filesystem::file_size(p)));
        }
    }
    benchmark::DoNotOptimize(elemente);
    state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * bytes));
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
    state.counters["Dateien"] = static_cast<double>(pfade.size());
    state.counters["HeapJeDatei"] = heapJeDatei;
}

std::size_t VeltocamLesen(const std::filesystem::path& P)
{
    using veltocam::drawing::ElementPool;
    const std::size_t chunks = ElementPool().Stand().Chunks;
    veltocam::drawing::TDxf d;
    std::ifstream f(P, std::ios::binary);
    d.LoadFromStream(f);
    const std::size_t danach = ElementPool().Stand().Chunks;
    dxf_vergleich_heap::poolZuwachs =
        danach > chunks ? (danach - chunks) * veltocam::drawing::TSlotPool::ChunkGroesse : 0;
    return d.Elemente.size();
}

#ifdef VELTOCAM_MIT_DXFLIB
// dxflib's reader with a store that keeps every entity it is handed, with its layer.
class Ablage : public DL_CreationAdapter {
public:
    template <class T>
    struct Mit {
        T Daten;
        std::string Layer;
    };
    template <class T>
    void Merke(std::vector<Mit<T>>& Liste, const T& Daten)
    {
        Liste.push_back({Daten, getAttributes().getLayer()});
    }
    void addLayer(const DL_LayerData& d) override { Layer.push_back(d); }
    void addBlock(const DL_BlockData& d) override { Bloecke.push_back(d); }
    void addPoint(const DL_PointData& d) override { Merke(Punkte, d); }
    void addLine(const DL_LineData& d) override { Merke(Linien, d); }
    void addArc(const DL_ArcData& d) override { Merke(Boegen, d); }
    void addCircle(const DL_CircleData& d) override { Merke(Kreise, d); }
    void addEllipse(const DL_EllipseData& d) override { Merke(Ellipsen, d); }
    void addPolyline(const DL_PolylineData& d) override { Merke(Polylinien, d); }
    void addVertex(const DL_VertexData& d) override { Vertices.push_back(d); }
    void addText(const DL_TextData& d) override { Merke(Texte, d); }
    void addMText(const DL_MTextData& d) override { Merke(MTexte, d); }
    void addInsert(const DL_InsertData& d) override { Merke(Einfuegungen, d); }
    void addSolid(const DL_SolidData& d) override { Merke(Solids, d); }
    void addControlPoint(const DL_ControlPointData& d) override { Kontrollpunkte.push_back(d); }

    std::size_t Anzahl() const
    {
        return Punkte.size() + Linien.size() + Boegen.size() + Kreise.size() + Ellipsen.size() + Polylinien.size() +
               Vertices.size() + Texte.size() + MTexte.size() + Einfuegungen.size() + Solids.size() +
               Kontrollpunkte.size();
    }

    std::vector<DL_LayerData> Layer;
    std::vector<DL_BlockData> Bloecke;
    std::vector<Mit<DL_PointData>> Punkte;
    std::vector<Mit<DL_LineData>> Linien;
    std::vector<Mit<DL_ArcData>> Boegen;
    std::vector<Mit<DL_CircleData>> Kreise;
    std::vector<Mit<DL_EllipseData>> Ellipsen;
    std::vector<Mit<DL_PolylineData>> Polylinien;
    std::vector<DL_VertexData> Vertices;
    std::vector<Mit<DL_TextData>> Texte;
    std::vector<Mit<DL_MTextData>> MTexte;
    std::vector<Mit<DL_InsertData>> Einfuegungen;
    std::vector<Mit<DL_SolidData>> Solids;
    std::vector<DL_ControlPointData> Kontrollpunkte;
};

std::size_t DxflibLesen(const std::filesystem::path& P)
{
    Ablage a;
    DL_Dxf dxf;
    std::ifstream f(P, std::ios::binary);
    dxf.in(f, &a);
    return a.Anzahl();
}
#endif

// Side by side: each file by both readers before the next file.
const int registriert = [] {
    const struct {
        Datei D;
        const char* Name;
    } dateien[] = {{Linien, "100000_LINE"}, {Boegen, "100000_ARC"}, {Gemischt, "gemischt_10MB"},
                   {Polylinie, "LWPOLYLINE_200000_Bulges"}, {Korpus, "librecad_data"}};
    for (const auto& d : dateien) {
        const Datei datei = d.D;
        benchmark::RegisterBenchmark((std::string("Veltocam/") + d.Name).c_str(),
                                     [datei](benchmark::State& s) { Miss(s, datei, VeltocamLesen); })
            ->Unit(benchmark::kMillisecond);
#ifdef VELTOCAM_MIT_DXFLIB
        benchmark::RegisterBenchmark((std::string("dxflib/") + d.Name).c_str(),
                                     [datei](benchmark::State& s) { Miss(s, datei, DxflibLesen); })
            ->Unit(benchmark::kMillisecond);
#endif
    }
    return 0;
}();

} // namespace
