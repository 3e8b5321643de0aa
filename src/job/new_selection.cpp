/*
 * Builds a selection from the values on the page and hands it to a level: NeueSeitenSelektion
 * creates and numbers the record, lets SetzeSeitenParameter fill it, then appends it.
 */
#include "job/new_selection.h"

#include "job/machining_job.h"

#include <algorithm>

namespace veltocam::job {

using namespace drawing;

void SetzeSeitenParameter(TSelectListData& S, const TKonturAuftrag& Auftrag)
{
    const TSelektionsParameter& p = Auftrag.Parameter;
    const TSelektionsFelder& f = Auftrag.SelFelder;
    S.Schnittbreite = f.ZEditSchnittbreite;
    S.Texte = {f.CComboBoxSBeschr, f.CComboBoxSZuvor, f.CComboBoxSDanach};
    S.Aufmass = f.ZEditSO;
    // A combo box with nothing chosen holds -1; std::max turns that into code 0 before the cast.
    // The single lead-in choice goes to all three entries.
    const auto anfahren = static_cast<Einschwenkverfahren>(std::max(0, p.ComboBoxSSV));
    S.Anfahren = {anfahren, anfahren, anfahren};
    S.Eintauchen = static_cast<Eintauchverfahren>(std::max(0, p.ComboBoxSEV));
    S.Zyklus = static_cast<std::uint8_t>(std::max(0, p.ComboBoxSZyklus));
    S.Verweilzeit = p.ZEditSVerweilzeit;
    S.Rueckzug = p.ZEditSRN;
    S.Helix = p.ZEditSHelixR;
    S.HelixEinmal = p.CheckBoxEintauchHelix1Mal ? 1 : 0;
    S.AlsG40 = p.CheckBoxSelG41G42AlsG40 ? 1 : 0;
}

TSelectListData& NeueSeitenSelektion(TKonturAuftrag& Auftrag, TEbeneData& Ebene)
{
    auto s = NeueSelectListData();
    // Post-increment: with the counter at 7 the selection gets 7 and the next one 8.
    s->Laufnummer = Auftrag.Fenster.SelektionsZaehler++;
    SetzeSeitenParameter(*s, Auftrag);
    Ebene.Selektionen.push_back(std::move(s));
    Ebene.AktSelektion = static_cast<int>(Ebene.Selektionen.size()) - 1;
    return *Ebene.Selektionen.back();
}

} // namespace veltocam::job
