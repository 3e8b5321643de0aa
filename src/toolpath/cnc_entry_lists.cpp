/*
 * Builds the tool paths of a selection for roughing, finishing and deburring. The old lists go
 * first, then one source contour is chosen for the whole selection: its own elements or a stepped
 * copy of them. For a tool that cuts, that contour is offset if the selection asks for it and then
 * handed, with the tool's lead values, to the builder of the lead moves, which fills the tool's
 * slot in CNCListe. The same tool index picks the matching entry from the per-tool arrays of level
 * and selection.
 */
#include "toolpath/cnc_entry_lists.h"

#include <algorithm>
#include <cmath>

#include "drawing/extents.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/failure_report.h"
#include "toolpath/lead_distances.h"
#include "toolpath/offset_contour.h"

namespace veltocam::toolpath {

using namespace drawing;

TEinschwenkWerte BerechneEinschwenkWerte(const TKonturEinstellungen& Einstellungen, const TEbeneData& Ebene,
                                         const TSelectListData& Selektion, int Werkzeug, Extended D)
{
    const std::uint8_t m = Selektion.Anfahren[Werkzeug];
    std::uint8_t eintauchenA = Selektion.Eintauchen;
    std::uint8_t eintauchenXY = Selektion.Eintauchen;
    double helixA = Selektion.Helix;
    double helixXY = Selektion.Helix;
    // Finishing drops the helix only when the roughing tool cuts on this level too; otherwise it
    // keeps the selection's helix and plunge method.
    const bool ohneHelix = Werkzeug == werkzeug_index::Entgraten ||
                           (Werkzeug == werkzeug_index::Schlichten && SchruppwerkzeugSchneidet(Ebene));
    if (ohneHelix) {
        helixA = helixXY = 0;
        eintauchenXY = 0;
        // Finishing after roughing still passes its plunge method to the arc distance; only the
        // straight X and Y distances get 0.
        if (Werkzeug == werkzeug_index::Entgraten)
            eintauchenA = 0;
    }
    TEinschwenkWerte w;
    w.R = D / 2;
    w.A = GetEinschwenkabstandBogen(Einstellungen, m, eintauchenA, D, helixA);
    w.X = GetEinschwenkabstandGeradeX(Einstellungen, m, eintauchenXY, D, helixXY);
    w.Y = GetEinschwenkabstandGeradeY(Einstellungen, m, eintauchenXY, D, helixXY);
    w.W = Einstellungen.ZEditBWinkelBogenEinAus;
    w.Schraeg = Selektion.Art == 4;
    w.SchraegG40 = w.Schraeg && Selektion.Befehlstyp == kontur_type::G40;
    // Equal heights count as descending.
    w.Absteigend = Ebene.EndZ <= Ebene.StartZ;
    return w;
}

bool EntryListCNCWirdGebaut(const TEbeneData& Ebene, int Werkzeug)
{
    if (!WerkzeugBenutzt(Ebene, Werkzeug))
        return false;
    // Deburring is built even with an infeed count of 0.
    return Werkzeug == werkzeug_index::Entgraten || Ebene.Zustellungen[Werkzeug] > 0;
}

std::uint8_t AufmassSeite(KonturType Kontur, Extended Aufmass)
{
    // The contour type doubles as the side code here, so the two numberings must stay in step.
    if (Aufmass > 0)
        return Kontur;
    // A G42 selection with -0.3 ends up on the left, G40 and G41 on the right. Zero would land
    // here too, but the caller filters it out first.
    return Kontur == kontur_type::G42 ? SeiteLinks : SeiteRechts;
}

bool StufenAktiv(const TKonturEinstellungen& Einstellungen, const TSelectListData& Selektion)
{
    return Einstellungen.CheckBoxStufen && !Einstellungen.PanelSelectFreieKontur &&
           Selektion.Befehlstyp != kontur_type::Bohren;
}

TEntityListePtr StufenKontur(const TKonturEinstellungen& Einstellungen, const TSelectListData& Selektion)
{
    if (!StufenAktiv(Einstellungen, Selektion) || !Selektion.EntryListe)
        return nullptr;
    TEntityListePtr stufen = KopiereEntityListe(Selektion.EntryListe.get());
    // The copy is cut up in place; a set length of 0.05 is raised to 0.2 mm.
    ZerlegeListeInStufen(stufen.get(), std::max(Einstellungen.ZEditStufenLaenge, MinStufenLaenge));
    return stufen;
}

void GebeSpeicherSelectListDxfEntryListCNCFrei(TSelectListData& Selektion)
{
    for (auto& liste : Selektion.CNCListe)
        liste.reset();
}

TEntityListePtr KopiereDxfEntryListWzCNCnurSelect(const TEntityListe* Liste)
{
    auto kopie = std::make_unique<TEntityListe>();
    if (Liste == nullptr)
        return kopie;
    // Empty slots are dropped as well, and the order of the rest is kept.
    for (const auto& e : *Liste)
        if (e && (e->Flags & (entity_flags::Einstieg | entity_flags::Ausstieg)) == 0)
            kopie->push_back(KopiereDxfEntity(*e));
    return kopie;
}

void ErstelleEntryListCNCWerkzeug(const TWerkzeugbahnUmgebung& Umgebung, const TEbeneData& Ebene,
                                  TSelectListData& Selektion, int Werkzeug, const TEntityListe& Kontur)
{
    const Extended d = WerkzeugDurchmesser(Umgebung, Ebene.Werkzeug[Werkzeug]);
    const TEinschwenkWerte werte = BerechneEinschwenkWerte(Umgebung.Einstellungen, Ebene, Selektion, Werkzeug, d);
    const KonturType kontur = Selektion.Befehlstyp;
    // This pointer only borrows: versatz owns the offset list and must live until the lead moves
    // are built.
    const TEntityListe* arbeit = &Kontur;
    TEntityListePtr versatz;
    const Extended o = Selektion.Aufmass[Werkzeug];
    if (std::abs(o) > KeinAufmass) {
        const bool geschlossen = IstKonturGeschlossen(arbeit);
        Selektion.Geschlossen = geschlossen ? 1 : 0;
        // The side already carries the sign, so the amount goes in without it: -0.3 becomes 0.3 on
        // the opposite side.
        versatz = BerechneParallelKonturSelectionsListe(Umgebung, arbeit, nullptr, d, werte.R, std::abs(o), Ebene.StartZ,
                                                        Ebene.EndZ, AufmassSeite(kontur, o), geschlossen, 0);
        // With no offset elements, the path is built on the given contour.
        if (versatz && !versatz->empty()) {
            if (!arbeit->empty()) {
                // Entry type and mark are read from the original first element, so this must
                // happen before arbeit is switched to the offset list.
                versatz->front()->EinstiegTyp = arbeit->front()->EinstiegTyp;
                versatz->front()->Marke = arbeit->front()->Marke;
                SetEntryListEntityTypeNachKonturType(versatz.get(), kontur);
            }
            arbeit = versatz.get();
        }
    }
    ErstelleEinAusschwenkEntryList(Selektion.CNCListe[Werkzeug], kontur, Selektion.Anfahren[Werkzeug], *arbeit, werte);
}

void ErstelleSelektionEntryListCNC(const TWerkzeugbahnUmgebung& Umgebung, const TEbeneData& Ebene,
                                   TSelectListData& Selektion)
{
    // Freed ahead of the guarded block, so a failure there cannot leave paths of an earlier build
    // in the slots.
    GebeSpeicherSelectListDxfEntryListCNCFrei(Selektion);
    MitFehlerbericht(Umgebung, 651, "Konturbahnberechnung f\xFCr CNC Ausgabe", 652,
                     "Unerwarteter Fehler beim Berechnen der CNC Konturbahn!", [&] {
                         const TEntityListePtr stufen = StufenKontur(Umgebung.Einstellungen, Selektion);
                         // Stands in for an absent element list and has to outlive the loop,
                         // because kontur may refer to it.
                         const TEntityListe leer;
                         const TEntityListe& kontur =
                             stufen ? *stufen : (Selektion.EntryListe ? *Selektion.EntryListe : leer);
                         for (int k = werkzeug_index::Schruppen; k <= werkzeug_index::Entgraten; ++k)
                             if (EntryListCNCWirdGebaut(Ebene, k))
                                 ErstelleEntryListCNCWerkzeug(Umgebung, Ebene, Selektion, k, kontur);
                     });
}

} // namespace veltocam::toolpath
