#include "contour/document/document_command.h"

#include "contour/document/object_commands.h"
#include "drawing/tdxf.h"
#include "job/machining_job.h"

#include <utility>

namespace veltocam::contour {

TObjektZiel ZielVon(TKonturDokument& Dokument)
{
    job::TKonturAuftrag& a = Dokument.Auftrag();
    return TObjektZiel{Dokument.Zeichnung().Elemente, Dokument.Verlauf(),
                       [&a](drawing::TIntDxfEntity* e) { TrenneSelektionsVerweise(a, e); }, &Dokument.Zeichnung()};
}

TDokumentErgebnis BefehlAusfuehren(const TObjektZiel& Ziel, IDokumentBefehl& Befehl)
{
    TBefehlsAenderung a = Befehl.Anwenden(Ziel);
    if (!a.Rueckgaengig.empty()) {
        const TVerlaufAbschnitt abschnitt(Ziel.Verlauf);
        for (TVerlauf& e : a.Rueckgaengig)
            Ziel.Verlauf.VerlaufZurueckAdd(std::move(e));
        a.Ergebnis.Geaendert |= dokument_aenderung::Verlauf;
    }
    return std::move(a.Ergebnis);
}

TDokumentErgebnis TKonturDokument::Ausfuehren(IDokumentBefehl& Befehl)
{
    TDokumentErgebnis r = BefehlAusfuehren(ZielVon(*this), Befehl);
    if (r.Hat(dokument_aenderung::Zeichnung)) {
        Laden.ZeichnungGeaendert = true;
        Zeichnung().ElementeGeaendert();
    }
    return r;
}

} // namespace veltocam::contour
