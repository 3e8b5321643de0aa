/*
 * Prepares a nesting run's result for further work: one function moves the zero point to a corner
 * of the nested selections' box and writes it to the settings and the drawing, the other rebuilds
 * the selections once their elements have moved.
 */
#include "contour/document/nesting_handover.h"

#include "drawing/extents.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"
#include "toolpath/rebuild_selections.h"

namespace veltocam::contour {

TNestingNullpunkt NestingNullpunktSetzen(TKonturDokument& Dokument, const drawing::TSelektionsListe& Selektionen,
                                         int Wahl)
{
    TNestingNullpunkt n;
    TKonturEinstellungsModell& e = Dokument.Einstellungen();
    // Old and new start equal, so the early return below reports an unchanged zero point with
    // Gesetzt false.
    n.AltX = n.NeuX = static_cast<double>(e.GetReal("ZEditOffsetX"));
    n.AltY = n.NeuY = static_cast<double>(e.GetReal("ZEditOffsetY"));
    if (Selektionen.empty() || Wahl < 1 || Wahl > 4)
        return n;
    drawing::Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
    drawing::SelektionenGrenzen(&Selektionen, minX, minY, maxX, maxY);
    // For a box from (10, 20) to (200, 80), choice 1 gives (10, 80) and choice 4 gives (200, 20).
    n.NeuX = static_cast<double>(Wahl == 1 || Wahl == 3 ? minX : maxX);
    n.NeuY = static_cast<double>(Wahl == 1 || Wahl == 2 ? maxY : minY);
    e.SetReal("ZEditOffsetX", n.NeuX);
    e.SetReal("ZEditOffsetY", n.NeuY);
    // Read back from the record, so both hold the same values; Z keeps its set offset.
    Dokument.Zeichnung().Nullpunkt =
        drawing::Punkt3D(e.GetReal("ZEditOffsetX"), e.GetReal("ZEditOffsetY"), e.GetReal("ZEditOffsetZ"));
    n.Gesetzt = true;
    n.Ergebnis.Geaendert = dokument_aenderung::Einstellungen | dokument_aenderung::Grenzen;
    return n;
}

TDokumentErgebnis SelektionenErneuern(TKonturDokument& Dokument)
{
    toolpath::TWerkzeugbahnUmgebung& u = Dokument.WerkzeugbahnUmgebung();
    toolpath::TKonturFenster& k = Dokument.Auftrag().Fenster;
    toolpath::ErstelleSelektionEntryListCNCErneutAlleSelektionen(u, k);
    toolpath::PruefeSelectListDataAufFehlerErneutAlleSelektionen(u, k);
    toolpath::BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(u, k);
    TDokumentErgebnis r;
    r.Geaendert = dokument_aenderung::Ebenen;
    return r;
}

} // namespace veltocam::contour
