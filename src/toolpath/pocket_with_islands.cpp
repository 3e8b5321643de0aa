/*
 * Clears a closed contour while leaving the other closed selections of the same level standing.
 * The entry function checks the input and builds a TTaschenLauf, which carries the tool sizes, the
 * island zones and the growing pocket list through all steps. Rechne gathers the islands as
 * enlarged outlines, tests whether the contour runs into them, and then clears either the merged
 * outlines or the plain reference regions, followed by the remainders between islands. Passes are
 * put in front of the list as they arise, so Abschliessen has to run before the selection's
 * TaschenListe can be read.
 */
#include <algorithm>
#include <exception>

#include "drawing/extents.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/cnc_types.h"
#include "toolpath/contour_preparation.h"
#include "toolpath/islands.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/pocket_prompts.h"
#include "toolpath/pocket_run.h"
#include "toolpath/tool_band.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace island_pocket_detail {

using pocket_detail::TTaschenLauf;

// A list of exactly one circle becomes two half arcs of the same centre, radius and direction.
void KreisZuHalbboegen(TEntityListe& Liste)
{
    if (Liste.size() != 1 || Liste[0]->Art != entity_art::Kreis)
        return;
    TIntDxfEntity& k = *Liste[0];
    k.Art = entity_art::Bogen;
    k.P2.Y = 0;
    k.P2.Z = 180;
    // Copied after the first half is set up, so centre, radius and direction carry over and only
    // the angles 180 to 360 need changing.
    auto zweiter = KopiereDxfEntity(k);
    zweiter->P2.Y = 180;
    zweiter->P2.Z = 360;
    // Only the first element of a chain carries a negative mark; a copied negative mark would
    // start a second chain in the middle of the circle.
    zweiter->Marke = std::abs(zweiter->Marke);
    Liste.push_back(std::move(zweiter));
}

struct TBox {
    Extended MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

TBox Box(const TEntityListe& L)
{
    TBox b;
    EntityListeGrenzen(&L, b.MinX, b.MinY, b.MaxX, b.MaxY);
    return b;
}

// The copy of the tool's entry list of a selection without lead moves (absent when the list is).
TEntityListePtr QuelleKopie(const TSelectListData& Sel, int Werkzeug)
{
    if (Werkzeug < 0)
        return nullptr;
    const EntryListCNC* l = Sel.CNCListe[static_cast<std::size_t>(Werkzeug)].get();
    if (l == nullptr)
        return nullptr;
    return KopiereDxfEntryListWzCNCnurSelect(l);
}

// Gathers the islands of the pocket; false after the G42 refusal (message given).
bool SammleInselnMitKompensation(TTaschenLauf& Lauf, const TBox& Tasche, Extended Zugabe, int& NiedrigsterIndex)
{
    // Example: a tool of 10 and a cut width of 50 % give a step of 5, passed in as Zugabe and
    // lowered to 4.8. The small clearance of 0.2 used by the second gathering stays as it is.
    if (Zugabe > 0.8L)
        Zugabe -= 0.2L;
    // Larger than a real index, so the range check before the reordering in Rechne fails when no
    // island was accepted. It is set on each call, so a second gathering does not keep the first
    // one's result.
    NiedrigsterIndex = 999999;
    const int w = pocket_detail::TaschenWerkzeug(Lauf.Ebene);
    for (std::size_t k = 0; k < Lauf.Ebene.Selektionen.size(); ++k) {
        const TSelectListData* sel = Lauf.Ebene.Selektionen[k].get();
        if (sel == nullptr || sel == &Lauf.Sel || sel->Befehlstyp == kontur_type::Bohren)
            continue;
        TEntityListePtr quelle = QuelleKopie(*sel, w);
        if (!quelle || quelle->empty() || !IstKonturGeschlossen(quelle.get()))
            continue;
        const TBox b = Box(*quelle);
        // Compares bounding boxes only, and strictly: boxes that merely touch still count as
        // overlapping. It comes before the G42 check so that selections away from the pocket
        // cannot cause a refusal.
        if (b.MaxX < Tasche.MinX || b.MinX > Tasche.MaxX || b.MinY > Tasche.MaxY || b.MaxY < Tasche.MinY)
            continue;
        // Only G42 against anything else is refused; G40 and G41 may be mixed. Islands gathered so
        // far stay in Inseln, so the caller has to end the run on false.
        if ((Lauf.Sel.Befehlstyp == kontur_type::G42) != (sel->Befehlstyp == kontur_type::G42)) {
            TaschenMeldung(Lauf.U, Lauf.TextMitKopf(FormatiereText(
                                       Lauf.U.SprachText(645, "Es kann die Fr\xE4serradius Kompensation rechts (G42) "
                                                              "%snicht mit anderen gemischt werden!"),
                                       {TaschenZeile})));
            return false;
        }
        const bool mitRadius = sel->Befehlstyp == kontur_type::G41 || sel->Befehlstyp == kontur_type::G42;
        // The zone is the island's contour grown by the clearance, plus the tool radius where the
        // selection is radius-compensated. With a tool of 10 and Zugabe 4.8 a G41 island is offset
        // by 9.8, a G40 island by 4.8.
        TEntityListePtr insel = BerechneParallelKonturSelectionsListe(
            Lauf.U, quelle.get(), nullptr, Lauf.D, Lauf.R, mitRadius ? Lauf.R + Zugabe : Zugabe, Lauf.Ebene.StartZ,
            Lauf.Ebene.EndZ, mitRadius ? sel->Befehlstyp : kontur_type::G40, true, 1);
        if (!insel || insel->empty())
            continue;
        Lauf.Aufraeumen(*insel, Lauf.D - Zugabe);
        for (auto& e : *insel) {
            e->Verweis = nullptr;
            e->Kennung = 0;
            e->Flags = 0;
        }
        KreisZuHalbboegen(*insel);
        if (insel->empty())
            continue;
        Lauf.Inseln.push_back(std::move(insel));
        // Counted only after the island has been accepted, so skipped selections do not influence
        // where the pocket is moved.
        NiedrigsterIndex = std::min(NiedrigsterIndex, static_cast<int>(k));
    }
    return true;
}

// Empties the selection's entry list and tool band of every active, named tool (the lists stay).
void LeereEigeneBahnen(TTaschenLauf& Lauf)
{
    for (std::size_t w = 0; w < 3; ++w) {
        if (Lauf.Ebene.WerkzeugAktiv[w] == 0 || Lauf.Ebene.Werkzeug[w].empty())
            continue;
        // Cleared, not reset: an existing but empty list is what tells the next run in Rechne to
        // rebuild the paths. A null list would lead to the request to select the pocket again
        // instead.
        if (Lauf.Sel.CNCListe[w])
            Lauf.Sel.CNCListe[w]->clear();
        if (Lauf.Sel.WerkzeugBahnen[w])
            Lauf.Sel.WerkzeugBahnen[w]->clear();
    }
}

// Puts a merged outline in front of the pocket list and clears the passes inside it.
bool RaeumeUmriss(TTaschenLauf& Lauf, TEntityListe& Umriss, Extended T)
{
    if (Umriss.empty())
        return true;
    Lauf.Aufraeumen(Umriss, T);
    // A copy goes into the list because Durchlauf still needs the outline as the contour it
    // offsets from. The count is taken afterwards, so any growth comes from inner passes.
    Lauf.VorneKopieren(Umriss);
    const std::size_t n = Lauf.Anzahl();
    const bool ok = Lauf.Durchlauf(Umriss, false, true, true);
    // An outline without inner passes starts a chain of its own; so does what a stop left
    // in front without its mark.
    if (Lauf.Anzahl() == n || !ok)
        Lauf.MarkiereKettenanfang();
    // False can also mean that only this outline ended early. Callers therefore test Gestoppt as
    // well before they abandon the remaining outlines.
    return ok && !Lauf.Gestoppt;
}

// Gerechnet becomes true only once islands have been found. Earlier exits have had their own
// message or question, and the caller must not add the "nothing to clear" box to them.
void Rechne(TTaschenLauf& Lauf, bool Interaktiv, bool& Gerechnet)
{
    const TWerkzeugbahnUmgebung& U = Lauf.U;
    TSelectListData& Sel = Lauf.Sel;
    const int w = pocket_detail::TaschenWerkzeug(Lauf.Ebene);
    if (w < 0) {
        Lauf.Meldung(636, "Bitte zuerst ein Schrupp oder Schlichtwerkzeug aktivieren!");
        return;
    }
    const std::size_t ws = static_cast<std::size_t>(w);
    if (Sel.CNCListe[ws] && Sel.CNCListe[ws]->empty()) {
        // A previous run merged the contour with its islands: rebuild the own paths first.
        ErstelleSelektionEntryListCNC(U, Lauf.Ebene, Sel);
        BerechneWerkzeugKonturParallel(U, Sel, Lauf.Ebene, U.Einstellungen.ZEditPlattenStearke);
    }
    TEntityListePtr quelle = QuelleKopie(Sel, w);
    Lauf.D = WerkzeugDurchmesser(U, Lauf.Ebene.Werkzeug[ws]);
    Lauf.R = Lauf.D / 2;
    // Step between passes: a tool of 10 with a cut width of 40 % gives 4. It is set again before
    // each region below, so that each starts with the full step.
    Lauf.s = Lauf.D / 100 * Sel.Schnittbreite;
    if (!quelle || quelle->empty()) {
        Lauf.Meldung(647, "Bitte Tasche zuerst Deselektieren und dann erneut Selektieren!");
        return;
    }
    if (Lauf.D <= 0)
        return; // the missing diameter has been reported
    KreisZuHalbboegen(*quelle);
    KonturSchliessen(quelle.get(), GetAktSelectWDxfEntityTypeG1FromSelectListData(Sel));
    const TBox tasche = Box(*quelle);
    const Extended bw = tasche.MaxX - tasche.MinX;
    const Extended bh = tasche.MaxY - tasche.MinY;
    const Extended kleiner = std::min(bw, bh);
    if (!Lauf.GroessenFragen(kleiner))
        return;
    int niedrigster = 999999;
    // The first gathering uses the whole step as clearance, to find out whether the contour itself
    // already runs into an island's zone.
    if (!SammleInselnMitKompensation(Lauf, tasche, Lauf.s, niedrigster))
        return;
    if (Lauf.Inseln.empty()) {
        Lauf.Meldung(648, "Es wurden keine Inseln gefunden!");
        return;
    }
    Gerechnet = true;
    // With G40 the reference is the contour itself; with compensation it lies one tool radius
    // away.
    const Extended erster = Sel.Befehlstyp == kontur_type::G40 ? 0 : Lauf.R;
    // Example: a box of 100 x 60 and a step of 5 give 30 / 5 = 6, plus 2, times 10 = 80. The
    // divisor is not zero, because the diameter and the cut width have been checked before.
    const Extended grenze = static_cast<Extended>((pocket_detail::RundeGerade(std::min(bw / 2, bh / 2) / Lauf.s) + 2) * 10);

    TEntityListenListe split;
    bool gefunden = false;
    TZerlegeErgebnis zerlegt = TZerlegeErgebnis::Fertig;
    // Works on a copy because quelle is still needed for the reference regions when no collision
    // is found.
    TEntityListePtr umriss = PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(
        U, KopiereEntityListe(quelle.get()), split, Lauf.Inseln, Sel.Befehlstyp, true, gefunden, &zerlegt);
    // Gestoppt also keeps the caller from reporting that no clearing was necessary.
    if (zerlegt != TZerlegeErgebnis::Fertig) {
        Lauf.Gestoppt = true;
        return;
    }
    TEntityListePtr M;
    if (gefunden) {
        // The pocket contour itself runs into the islands' zones: gather them again with the
        // small clearance and merge the reference contour with them.
        umriss.reset();
        split.clear();
        quelle = QuelleKopie(Sel, w);
        if (quelle)
            KreisZuHalbboegen(*quelle);
        // Without this each island would be in the list twice, once with the wide and once with
        // the small zone.
        Lauf.Inseln.clear();
        if (!SammleInselnMitKompensation(Lauf, tasche, 0.2L, niedrigster))
            return;
        TEntityListePtr referenz = quelle ? Lauf.Versatz(*quelle, nullptr, erster) : nullptr;
        M = PruefeKonturZuNaheAnInselnZerlegeKonturBeiBedarf(U, std::move(referenz), split, Lauf.Inseln,
                                                              Sel.Befehlstyp, true, gefunden, &zerlegt);
        if (zerlegt != TZerlegeErgebnis::Fertig) {
            Lauf.Gestoppt = true;
            return;
        }
    }
    // Tested again rather than joined to the block above, because the second call receives
    // gefunden too. If it reports no collision, the reference regions are cleared with the closely
    // fitted islands.
    if (gefunden) {
        quelle.reset();
        if (M && !M->empty()) {
            Lauf.Aufraeumen(*M, -1);
            Lauf.VorneKopieren(*M);
            const std::size_t n = Lauf.Anzahl();
            Lauf.s = Lauf.D / 100 * Sel.Schnittbreite;
            Lauf.Grenze = static_cast<long long>(grenze);
            // The merged outline is already in the pocket list, so the first inner pass is to be
            // linked to it.
            const bool ok = Lauf.Durchlauf(*M, false, true, true);
            if (Lauf.Anzahl() == n || !ok)
                Lauf.MarkiereKettenanfang();
            // The merged outline takes the place of the selection's own path. This happens before
            // the return below, so a stopped run leaves the same state.
            LeereEigeneBahnen(Lauf);
            if (!ok && Lauf.Gestoppt)
                return;
        }
        M.reset();
        // The merge can leave further separate outlines; each is cleared as a region of its own
        // with a fresh counter.
        for (auto& z : split) {
            if (!z || z->empty())
                continue;
            Lauf.Zaehler = 0;
            Lauf.s = Lauf.D / 100 * Sel.Schnittbreite;
            if (!RaeumeUmriss(Lauf, *z, -1) && Lauf.Gestoppt)
                return;
        }
        split.clear();
    } else {
        split.clear();
        // Every region of a tool path that falls apart at a neck is cleared on its own.
        TEntityListenListe referenzen = Lauf.ReferenzBereiche(*quelle, erster);
        quelle.reset();
        for (auto& referenz : referenzen) {
            Lauf.Aufraeumen(*referenz, -1);
            if (referenz->empty())
                continue;
            Lauf.s = Lauf.D / 100 * Sel.Schnittbreite;
            Lauf.Grenze = static_cast<long long>(grenze);
            // Unlike a merged outline, the reference is not put into the list itself, so there is
            // nothing yet to link the first pass to.
            const bool weiter = Lauf.Durchlauf(*referenz, false, false, false);
            if (Lauf.Gestoppt)
                return;
            // Here a false result ends the remaining regions too, but the remainders between the
            // islands are still handled.
            if (!weiter)
                break;
        }
    }

    // Remainders between the islands.
    TEntityListenListe reste = SucheResteInInselnList(U, Lauf.Inseln);
    // Asked only in single-step mode, after redrawing so that the passes so far can be seen. No
    // drops just the remainders; the reordering below still takes place.
    if (Lauf.Einzel && !reste.empty()) {
        if (U.Ansicht != nullptr)
            U.Ansicht->DrawDXFImage(0);
        if (!TaschenJaNeinFrage(U, Lauf.TextMitKopf(U.SprachText(649, "Reste innerhalb der Inseln berechnen?"))))
            reste.clear();
    }
    for (auto& rest : reste) {
        if (!rest || rest->empty())
            continue;
        Lauf.s = Lauf.D / 100 * Sel.Schnittbreite;
        Lauf.Zaehler = 0;
        if (!RaeumeUmriss(Lauf, *rest, Lauf.D - Lauf.s) && Lauf.Gestoppt)
            return;
    }
    reste.clear();

    // The pocket comes before its islands in the machining order.
    auto& sels = Lauf.Ebene.Selektionen;
    // Example: pocket at index 5, islands at 2 and 4. The pocket moves to 2 and the islands end up
    // at 3 and 5. A pocket already in front of its islands, or one that is not the active
    // selection, stays where it is.
    if (Interaktiv && niedrigster >= 0 && niedrigster < static_cast<int>(sels.size()) &&
        Lauf.Ebene.AktSelektion == Lauf.SelektionsIndex && niedrigster < Lauf.SelektionsIndex &&
        Lauf.SelektionsIndex < static_cast<int>(sels.size())) {
        // Only the owning pointer moves, so Lauf.Sel still refers to the same object. The target
        // index lies below the erased one and is not shifted by the erase.
        auto eigen = std::move(sels[static_cast<std::size_t>(Lauf.SelektionsIndex)]);
        sels.erase(sels.begin() + Lauf.SelektionsIndex);
        sels.insert(sels.begin() + niedrigster, std::move(eigen));
        // Set before the window calls, so that they find the pocket under its new index.
        Lauf.Ebene.AktSelektion = niedrigster;
        Lauf.Fenster.NodeBaum();
        Lauf.Fenster.LabelAktSelektion();
    }
}

} // namespace island_pocket_detail

// Any refusal before the computation leaves TascheBerechnet at 0 and keeps the old pocket list.
// Exceptions end here as an error box and do not reach the caller.
void BerechneSelectArtKonturFreiParallelInsel(const TWerkzeugbahnUmgebung& U, TKonturFenster& Fenster,
                                              TSelectListData& Selektion, int EbenenIndex, int SelektionsIndex,
                                              bool Interaktiv)
{
    using namespace pocket_detail;
    Selektion.TascheBerechnet = 0;
    TEbeneData* ebene = TaschenEbene(Fenster, Selektion, EbenenIndex);
    if (ebene == nullptr)
        return;
    TTaschenLauf lauf(U, Fenster, Selektion, *ebene, EbenenIndex, SelektionsIndex);
    lauf.MitInseln = true;
    // Start value until Rechne sets one from the pocket's size. It remains in force for the split
    // outlines when the merged main outline comes back empty.
    lauf.Grenze = 2000;
    lauf.Kopf = FormatiereText(
        U.SprachText(646, "Taschen Freir\xE4umen mit Inseln stehen lassen: Ebene %s  Selektion %s"),
        {std::to_string(EbenenIndex + 1), std::to_string(SelektionsIndex + 1)});
    lauf.Einzel = U.Einstellungen.CheckBoxFreiraumenEinzelb;
    if (!lauf.SchnittbreiteGueltig())
        return;
    // Switched on only after the last early return; both handlers below run on to the call that
    // switches it off.
    if (Fenster.Fenster != nullptr)
        Fenster.Fenster->Sanduhr(true);
    if (Selektion.Befehlstyp == kontur_type::G41 || Selektion.Befehlstyp == kontur_type::G42)
        Selektion.Befehlstyp2 = 0;
    // From here on the value stays 2, even if no island is found or the user stops.
    Selektion.TascheBerechnet = 2;
    Selektion.TaschenListe.reset();
    try {
        bool gerechnet = false;
        island_pocket_detail::Rechne(lauf, Interaktiv, gerechnet);
        // Has to precede the test below, which reads the selection's list. The handlers call it
        // too, so passes finished before an error are kept.
        lauf.Abschliessen();
        if (gerechnet && !Selektion.TaschenListe && !lauf.Gestoppt) {
            if (U.Rueckfrage != nullptr)
                U.Rueckfrage->VergissMausEingabe();
            lauf.Meldung(640, "Es ist kein Freir\xE4umen n\xF6tig oder m\xF6glich!");
        }
    } catch (const std::exception& e) {
        lauf.Abschliessen();
        lauf.FehlerMelden(e.what());
    } catch (...) {
        lauf.Abschliessen();
        lauf.FehlerMelden("?");
    }
    if (Fenster.Fenster != nullptr)
        Fenster.Fenster->Sanduhr(false);
}

} // namespace veltocam::toolpath
