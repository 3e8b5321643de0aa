// The levels tree after a pick: one level holding N selections gets one more, and the tree is
// brought in line with the job (its unfolded level and the new row focused, as after a pick).
// For comparison the rows are first all removed, so that every row is built anew and measured by
// the view, as the tree was before it followed the job row by row.

#include "contour/window/contour_window_levels_tree.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace veltocam;
using namespace veltocam::drawing;

namespace {

QApplication& BaumApp()
{
    static int argc = 1;
    static char name[] = "bench_levels_tree";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

std::unique_ptr<TSelectListData> Gepickt(int Nummer)
{
    auto s = NeueSelectListData();
    s->Laufnummer = Nummer;
    s->Befehlstyp = kontur_type::G41;
    auto e = NeueDxfEntity(entity_art::Kreis);
    e->P2 = Punkt3D(8, 0, 360);
    s->EntryListe->push_back(std::move(e));
    s->CNCListe[0] = KopiereEntityListe(s->EntryListe.get());
    return s;
}

void BaumNachPick(benchmark::State& State)
{
    BaumApp();
    const int anzahl = static_cast<int>(State.range(0));
    const bool neuBauen = State.range(1) != 0;
    TEbenenListe ebenen;
    ebenen.push_back(NeueEbeneData());
    TEbeneData& ebene = *ebenen[0];
    for (int i = 0; i < anzahl - 1; ++i)
        ebene.Selektionen.push_back(Gepickt(i));
    QStandardItemModel modell(0, contour::EbenenBaumSpalten);
    QTreeView baum;
    // The row height the levels tree gives its rows (the old tree left the view to measure it).
    QStandardItemModel probe(1, 1);
    probe.setItem(0, 0, new QStandardItem(QStringLiteral("1  G41M")));
    baum.setModel(&probe);
    const int hoehe = neuBauen ? 0 : baum.sizeHintForRow(0);
    baum.setModel(&modell);
    baum.resize(600, 400);
    baum.show();
    const std::function<std::string(int)> zyklus;
    contour::EbenenBaumAbgleichen(modell, ebenen, zyklus, hoehe);
    for (auto _ : State) {
        ebene.Selektionen.push_back(Gepickt(anzahl));
        ebene.AktSelektion = anzahl - 1;
        if (neuBauen)
            modell.removeRows(0, modell.rowCount());
        contour::EbenenBaumAbgleichen(modell, ebenen, zyklus, hoehe);
        // The new row becomes current and is scrolled to, its level unfolded.
        const QModelIndex zeile = modell.index(anzahl - 1, 0, modell.index(0, 0));
        baum.setCurrentIndex(zeile);
        baum.scrollTo(zeile);
        QApplication::processEvents();
        State.PauseTiming();
        ebene.Selektionen.pop_back();
        contour::EbenenBaumAbgleichen(modell, ebenen, zyklus, hoehe);
        QApplication::processEvents();
        State.ResumeTiming();
    }
    State.counters["rows"] = anzahl;
}

void BaumReihe(benchmark::internal::Benchmark* B)
{
    for (int neu : {0, 1})
        for (int n : {250, 500, 1000, 2000})
            B->Args({n, neu});
    B->ArgNames({"selections", "rebuild"});
}

} // namespace

BENCHMARK(BaumNachPick)->Apply(BaumReihe)->Unit(benchmark::kMillisecond)->UseRealTime();
