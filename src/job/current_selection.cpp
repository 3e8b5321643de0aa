/*
 * Works on the selection list of the current level: steps through it, reorders, sorts and deletes
 * entries, and gives the current one a new command type. The handlers take the level from AktEbene
 * and share its AktSelektion, an index in which a negative value means no current selection.
 * Without a level they return quietly, while an impossible move or deletion beeps. After a change
 * to the list or an entry they call NodeBaum and then SetzeLabelAktSelektion, which also corrects
 * the index and derives the button states from it.
 */
#include "job/machining_job.h"
#include "job/new_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drawing/element_geometry.h"
#include "platform/language_texts.h"
#include "toolpath/chain_order.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/pocket_prompts.h"
#include "toolpath/selection_checks.h"
#include "toolpath/selection_memory.h"
#include "toolpath/tool_band.h"

namespace veltocam::job {

using namespace drawing;
using namespace toolpath;

void TKonturAuftrag::SetzeLabelAktSelektion()
{
    TEbeneData* ebene = AktEbene();
    if (ebene == nullptr) {
        LabelAktSelektion = platform::GetSprachTextName("VELTOKontur", 904, "Selektion  ") + "0/0";
        SelektionKnoepfe.fill(false);
        Label94Sichtbar = SchnittbreiteSichtbar = false;
        return;
    }
    const int anzahl = static_cast<int>(ebene->Selektionen.size());
    int& i = ebene->AktSelektion;
    // i is a reference, so these corrections change the level itself. -2 holds back the automatic
    // choice of the first selection for one call: with three selections it becomes -1 and shows
    // 0/3, and the next call turns that into 0 and shows 1/3.
    if (i == -1 && anzahl > 0)
        i = 0;
    if (i == -2)
        i = -1;
    // The fill gives all buttons the same state, so the exceptions must follow it, and the two
    // visibility flags read the finished values.
    SelektionKnoepfe.fill(i >= 0);
    SelektionKnoepfe[ss_knopf::Frueher] = i > 0;
    SelektionKnoepfe[ss_knopf::Spaeter] = i >= 0 && i < anzahl - 1;
    SelektionKnoepfe[ss_knopf::GeBoe] = false;
    Label94Sichtbar = SelektionKnoepfe[ss_knopf::Tasche];
    SchnittbreiteSichtbar = SelektionKnoepfe[ss_knopf::Tasche] || SelektionKnoepfe[ss_knopf::Insel];
    if (i >= 0 && i < anzahl && ebene->Selektionen[static_cast<std::size_t>(i)]) {
        const TSelectListData& s = *ebene->Selektionen[static_cast<std::size_t>(i)];
        SelFelder.ZEditSchnittbreite = s.Schnittbreite;
        SelFelder.CComboBoxSBeschr = s.Texte[0];
        SelFelder.CComboBoxSZuvor = s.Texte[1];
        SelFelder.CComboBoxSDanach = s.Texte[2];
        SelFelder.ZEditSO = s.Aufmass;
        SelektionKnoepfe[ss_knopf::GeBoe] =
            s.EntryListe && std::any_of(s.EntryListe->begin(), s.EntryListe->end(),
                                        [](const auto& e) { return e && e->Art == entity_art::Linie; });
    }
    LabelAktSelektion = platform::GetSprachTextName("VELTOKontur", 904, "Selektion  ") + std::to_string(i + 1) + "/"
                        + std::to_string(anzahl);
}

// Next (+1) or previous (-1) selection, cyclic.
void TKonturAuftrag::SchritteSelektion(int Schritt)
{
    TEbeneData* ebene = AktEbene();
    if (ebene == nullptr)
        return;
    const int anzahl = static_cast<int>(ebene->Selektionen.size());
    if (anzahl == 0) {
        Signalton();
        return;
    }
    int& i = ebene->AktSelektion;
    // Both directions also accept an index outside the list. Backwards, std::min pulls one that is
    // too large to the end: with 3 selections, 7 becomes min(7, 3) - 1 = 2, while 0 or a negative
    // index wraps to 2.
    if (Schritt > 0)
        i = i < 0 || i >= anzahl - 1 ? 0 : i + 1; // from none (-1 or -2) to the first
    else
        i = i <= 0 ? anzahl - 1 : std::min(i, anzahl) - 1;
    SetSelectionWerteUndButton(Parameter, *ebene->Selektionen[static_cast<std::size_t>(i)]);
    SetzeLabelAktSelektion();
    Neuzeichnen();
}

void TKonturAuftrag::SpinButtonAktSelektionDownClick() { SchritteSelektion(1); }
void TKonturAuftrag::SpinButtonAktSelektionUpClick() { SchritteSelektion(-1); }

// Moves the current selection one place earlier (-1) or later (+1); beeps at either end.
void TKonturAuftrag::VerschiebeSelektion(int Schritt)
{
    TEbeneData* ebene = AktEbene();
    if (ebene == nullptr)
        return;
    const int i = ebene->AktSelektion, ziel = i + Schritt;
    const int anzahl = static_cast<int>(ebene->Selektionen.size());
    if (anzahl < 2 || i < 0 || i >= anzahl || ziel < 0 || ziel >= anzahl) {
        Signalton();
        return;
    }
    std::swap(ebene->Selektionen[static_cast<std::size_t>(i)], ebene->Selektionen[static_cast<std::size_t>(ziel)]);
    // The index goes along with the moved entry, which stays current and can be moved on by the
    // next click.
    ebene->AktSelektion = ziel;
    NodeBaum();
    SetzeLabelAktSelektion();
}

void TKonturAuftrag::ToolButtonSS1Click() { VerschiebeSelektion(-1); }
void TKonturAuftrag::ToolButtonSS2Click() { VerschiebeSelektion(1); }

namespace {
// The list that stands for a selection when sorting: the first present tool band, else the
// element list.
const TEntityListe* SortierListe(const TSelectListData* S)
{
    if (S == nullptr)
        return nullptr;
    // A band that exists but is empty is returned too, without falling back to the element list.
    // The pointer is borrowed; the selection keeps ownership.
    for (const auto& bahn : S->WerkzeugBahnen)
        if (bahn)
            return bahn.get();
    return S->EntryListe.get();
}

bool HatElemente(const TEntityListe* L) { return L != nullptr && !L->empty(); }
} // namespace

// Chains the selections by a greedy search: the first stays in place, and the next place goes to
// the remaining selection whose start lies nearest to the end of the one before. It looks only one
// step ahead, so the total path need not be the shortest. Selections without elements are passed
// over.
void TKonturAuftrag::SelektionenSteigendSortieren1Click()
{
    TEbeneData* ebene = AktEbene();
    if (ebene == nullptr)
        return;
    TSelektionsListe& sel = ebene->Selektionen;
    if (sel.size() < 2) {
        Signalton();
        return;
    }
    for (std::size_t k = 0; k + 2 < sel.size(); ++k) {
        const TEntityListe* von = SortierListe(sel[k].get());
        if (!HatElemente(von))
            continue;
        Extended ex = 0, ey = 0;
        EntityEndPunkt(*von->back(), ex, ey);
        Extended bester = 999999;
        // 0 serves as not found, because j starts at 1 or above. The test for gefunden > k + 1
        // then covers both no hit and a nearest entry that is already in place.
        std::size_t gefunden = 0;
        for (std::size_t j = k + 1; j < sel.size(); ++j) {
            const TEntityListe* l = SortierListe(sel[j].get());
            if (!HatElemente(l))
                continue;
            Extended sx = 0, sy = 0;
            EntityStartPunkt(*l->front(), sx, sy);
            const Extended d = std::hypot(sx - ex, sy - ey);
            if (d < bester) {
                bester = d;
                gefunden = j;
            }
        }
        if (gefunden > k + 1) {
            // Taking the entry out and inserting it keeps the others in their order, which a swap
            // would not: A B C D with D nearest to A becomes A D B C. The target k + 1 lies before
            // the gap, so the erase does not shift it.
            auto s = std::move(sel[gefunden]);
            sel.erase(sel.begin() + static_cast<std::ptrdiff_t>(gefunden));
            sel.insert(sel.begin() + static_cast<std::ptrdiff_t>(k + 1), std::move(s));
        }
    }
    NodeBaum();
    SetzeLabelAktSelektion();
}

void TKonturAuftrag::ToolButtonSS3Click(bool MitSender)
{
    TEbeneData* ebene = AktEbene();
    if (ebene == nullptr)
        return;
    int& i = ebene->AktSelektion;
    if (ebene->Selektionen.empty() || i < 0 || i >= static_cast<int>(ebene->Selektionen.size())) {
        Signalton();
        return;
    }
    LoescheSelectListData(std::move(ebene->Selektionen[static_cast<std::size_t>(i)]), MitSender);
    ebene->Selektionen.erase(ebene->Selektionen.begin() + i);
    // After the erase the index already names the successor. It steps back only if the last entry
    // went: of 3 entries, deleting index 2 gives 1, and deleting a sole entry gives -1.
    if (i > static_cast<int>(ebene->Selektionen.size()) - 1)
        i = static_cast<int>(ebene->Selektionen.size()) - 1;
    if (i >= 0)
        SetSelectionWerteUndButton(Parameter, *ebene->Selektionen[static_cast<std::size_t>(i)]);
    NodeBaum();
    SetzeLabelAktSelektion();
    Neuzeichnen();
}

// Gives the current selection the command type chosen in the toolbar. The refusals come before the
// first write, so a refused selection stays as it was. After them the elements are retyped and, if
// needed, turned round, and the lists derived from them are rebuilt.
void TKonturAuftrag::ToolButtonSS9Click()
{
    TEbeneData* ebene = AktEbene();
    if (ebene == nullptr)
        return;
    const int i = ebene->AktSelektion;
    if (ebene->Selektionen.empty() || i < 0 || i >= static_cast<int>(ebene->Selektionen.size()) ||
        !ebene->Selektionen[static_cast<std::size_t>(i)]) {
        Signalton();
        return;
    }
    TSelectListData& s = *ebene->Selektionen[static_cast<std::size_t>(i)];
    const int b = Parameter.ToolBarB1;
    const std::string abgebrochen = "\r\n\r\nDas setzen wurde abgebrochen!";
    if (s.Art == selektion_art::Schraeg && (b == knopf::G41M || b == knopf::G42M || b == knopf::G1)) {
        TaschenMeldung(Umgebung, "Schr\xE4gen k\xF6nnen nur mit den Befehls-Typen G40 , G41B und G42B erstellt "
                                 "werden!" + abgebrochen);
        return;
    }
    if (s.Art == selektion_art::Schraeg && s.EntryListe && s.EntryListe->size() >= 2 &&
        (b == knopf::G41B || b == knopf::G42B)) {
        TaschenMeldung(Umgebung, "Schr\xE4gen in dieser Kombination k\xF6nnen nur mit den Befehls-Typen G40 erstellt "
                                 "werden!" + abgebrochen);
        return;
    }
    const KonturType t = GetAktSelectWKonturType(Parameter);
    SetzeSeitenParameter(s, *this);
    // True when exactly one of the old and new types is G42, so a change into or out of G42 turns
    // the path round and a change between two other types does not. It needs the old Befehlstyp
    // and must be worked out before the assignment below.
    const bool umkehren = (s.Befehlstyp == kontur_type::G42) != (t == kontur_type::G42);
    s.Befehlstyp = t;
    s.Befehlstyp2 = t;
    s.Knopf = b;
    if (s.EntryListe) {
        TEntityListe& l = *s.EntryListe;
        for (auto& e : l) {
            if (!e)
                continue;
            if (e->Art == entity_art::Linie) {
                e->Typ = GetAktSelectWDxfEntityTypeG1(Parameter);
                if (umkehren)
                    e->Richtung = e->Richtung == richtung::Vorwaerts ? richtung::Rueckwaerts : richtung::Vorwaerts;
            } else if (e->Art == entity_art::Kreis) {
                e->Typ = GetAktSelectWDxfEntityTypeG3(Parameter);
            } else if (e->Art == entity_art::Bogen) {
                if (umkehren) {
                    e->Richtung = e->Richtung == richtung::Gegenuhrzeiger ? richtung::Uhrzeiger : richtung::Gegenuhrzeiger;
                    e->Typ = e->Richtung == richtung::Gegenuhrzeiger ? GetAktSelectWDxfEntityTypeG3(Parameter)
                                                                      : GetAktSelectWDxfEntityTypeG2(Parameter);
                } else {
                    // Without a reversal the arc keeps its sense, read from its old type. The
                    // range test relies on the G2 arc types lying next to each other in the
                    // enumeration.
                    const bool uhrzeiger = e->Typ >= cnc_entity_type::BogenG2G40 && e->Typ <= cnc_entity_type::BogenG2G42;
                    e->Typ = uhrzeiger ? GetAktSelectWDxfEntityTypeG2(Parameter) : GetAktSelectWDxfEntityTypeG3(Parameter);
                }
            }
        }
        if (umkehren && !l.empty()) {
            // A closed contour keeps its first element, so A B C D becomes A D C B; an open one
            // becomes D C B A. In the open case the negative Marke belongs to the first element
            // and has to pass from the old front to the new one.
            if (s.Geschlossen != 0) {
                std::reverse(l.begin() + 1, l.end());
            } else {
                l.front()->Marke = std::abs(l.front()->Marke);
                std::reverse(l.begin(), l.end());
                l.front()->Marke = -std::abs(l.front()->Marke);
            }
        }
    }
    // The calls below work with Umgebung, so the field values must be copied into it first.
    UebertrageEinstellungen();
    const int ebenenIndex = AktEbeneIndex();
    OptimiereSelektionEntryList(s);
    ErstelleSelektionEntryListCNC(Umgebung, *ebene, s);
    PruefeSelectListDataAufFehler(Umgebung, *ebene, s, ebenenIndex, i);
    BerechneWerkzeugKonturParallel(Umgebung, s, *ebene, Umgebung.Einstellungen.ZEditPlattenStearke);
    // An existing pocket is recalculated by the method that TascheBerechnet records, 2 being the
    // one with islands. With a value other than 1 or 2 its list is left alone.
    if (s.TaschenListe) {
        if (s.TascheBerechnet == 1)
            BerechneSelectArtKonturFreiParallel(Umgebung, Fenster, s, ebenenIndex, i);
        else if (s.TascheBerechnet == 2)
            BerechneSelectArtKonturFreiParallelInsel(Umgebung, Fenster, s, ebenenIndex, i, false);
    }
    NodeBaum();
    SetzeLabelAktSelektion();
    Neuzeichnen();
}

} // namespace veltocam::job
