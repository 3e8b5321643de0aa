/*
 * Recomputes the derived data of contour selections: tool radii per level, entry lists, tool bands
 * and pockets. A pass works either on the level picked by SpinButtonAktEbene or on the whole
 * EbenenListe, and takes the selections one after another, skipping those without the list it
 * needs. In the full rebuild the radii of a level are set first, then each selection gets its
 * entry list, the check and finally its band. Passes that redraw do so once at the end, and only
 * when some selection was processed.
 */
#include "toolpath/rebuild_selections.h"

#include <algorithm>

#include "toolpath/cnc_entry_lists.h"
#include "toolpath/pocket_clearing.h"
#include "toolpath/selection_checks.h"
#include "toolpath/tool_band.h"

namespace veltocam::toolpath {

using namespace drawing;

namespace rebuild_detail {

// A missing view is tolerated here, so the passes can run without a display and need no check of
// their own.
void Neuzeichnen(const TWerkzeugbahnUmgebung& U)
{
    if (U.Ansicht != nullptr)
        U.Ansicht->DrawDXFImage(0);
}

// Entry lists, silent adjustment and band of every selection of one level; true when one was done.
bool BaueEbene(const TWerkzeugbahnUmgebung& U, TEbeneData& Ebene, int EbenenIndex)
{
    bool getan = false;
    for (std::size_t k = 0; k < Ebene.Selektionen.size(); ++k) {
        TSelectListData* sel = Ebene.Selektionen[k].get();
        if (sel == nullptr || !sel->EntryListe)
            continue;
        ErstelleSelektionEntryListCNC(U, Ebene, *sel);
        // Has to run between its neighbours: it works on the entry list just built and may adjust
        // the selection, and the band must follow the adjusted state.
        PruefeSelectListDataAufRadius(U, Ebene, *sel, EbenenIndex, static_cast<int>(k), true);
        BerechneWerkzeugKonturParallel(U, *sel, Ebene, U.Einstellungen.ZEditPlattenStearke);
        getan = true;
    }
    return getan;
}

// Only active slots with a tool name count, so a change to a tool that is entered but switched off
// causes no rebuild.
bool WerkzeugGeaendert(const TEbeneData& Ebene, const std::vector<std::string>& Geaendert)
{
    for (std::size_t w = 0; w < 3; ++w) {
        if (Ebene.WerkzeugAktiv[w] == 0 || Ebene.Werkzeug[w].empty())
            continue;
        // The list may hold either the full entry or just its first word, so both are looked up.
        // Without a space, find gives npos and substr returns the whole entry.
        const std::string name = Ebene.Werkzeug[w].substr(0, Ebene.Werkzeug[w].find(' '));
        if (std::find(Geaendert.begin(), Geaendert.end(), name) != Geaendert.end() ||
            std::find(Geaendert.begin(), Geaendert.end(), Ebene.Werkzeug[w]) != Geaendert.end())
            return true;
    }
    return false;
}

} // namespace rebuild_detail

// Returns true only when a stored value changed. Ebene.Durchmesser does not hold a diameter after
// this call but half of it plus the depth t, so code reading it must convert back.
bool SetzeEbenenDatenWerkzeugRadius(const TWerkzeugbahnUmgebung& U, TEbeneData& Ebene, const TEntgratFelder& Felder)
{
    // An inactive slot or a missing tool table yields 0, so the maximum of the two radii below
    // falls to the other tool.
    const auto halberDurchmesser = [&](int w) {
        if (Ebene.WerkzeugAktiv[static_cast<std::size_t>(w)] == 0 || U.Werkzeuge == nullptr)
            return 0.0;
        const std::string& name = Ebene.Werkzeug[static_cast<std::size_t>(w)];
        return static_cast<double>(StrToFloatSicher(U.Werkzeuge->GetWerkzeugWert(name, 2))) / 2;
    };
    const double t = Ebene.ZustellTiefe[werkzeug_index::Entgraten];
    const double a = halberDurchmesser(werkzeug_index::Schruppen);
    const double b = halberDurchmesser(werkzeug_index::Schlichten);
    double c = Ebene.Durchmesser;
    bool neu = false;
    if (Felder.EingegebenerDurchmesser) {
        c = *Felder.EingegebenerDurchmesser;
        neu = true;
    } else {
        if (Ebene.WerkzeugAktiv[werkzeug_index::Schruppen] != 0 || Ebene.WerkzeugAktiv[werkzeug_index::Schlichten] != 0) {
            c = 2 * std::max(a, b);
            neu = true;
        } else if (!Felder.TiefeEingabe) {
            // Undoes the stored form: with 4.5 stored and t = 0.5 this gives diameter 8, which is
            // turned into 4.5 again further down. Without an active tool the stored value
            // therefore survives repeated calls.
            c = 2 * (Ebene.Durchmesser - t);
            neu = true;
        }
        // Reached when the stored value is smaller than t: 0.3 with t = 0.5 gives -0.4, is raised
        // to 0 and ends up stored as 0.5.
        if (c < 0) {
            c = 0;
            neu = true;
        }
    }
    // Must come before the conversion below, since the display shows the diameter. A value the
    // user entered is not written back.
    if (neu && Felder.Anzeige != nullptr && !Felder.EingegebenerDurchmesser)
        *Felder.Anzeige = c;
    const double d = Ebene.WerkzeugAktiv[werkzeug_index::Entgraten] != 0 ? halberDurchmesser(werkzeug_index::Entgraten) + t
                                                                         : 0.0;
    // Tools of diameter 8 and 6 give c = 8; with t = 0.5 the stored value is 4.5. When neu is
    // false, c is still in stored form and must not be converted twice.
    if (neu)
        c = c / 2 + t;
    // The comparison is exact, without tolerance. The display may already have been updated even
    // when false is returned.
    if (a == Ebene.WerkzeugRadius[0] && b == Ebene.WerkzeugRadius[1] && d == Ebene.WerkzeugRadius[2] &&
        c == Ebene.Durchmesser)
        return false;
    Ebene.WerkzeugRadius = {a, b, d};
    Ebene.Durchmesser = c;
    return true;
}

// Uses the level's radii as they stand; a changed tool needs SetzeEbenenDatenWerkzeugRadius
// beforehand.
void ErstelleSelektionEntryListCNCErneutAlleSelektionen(const TWerkzeugbahnUmgebung& U, TKonturFenster& F)
{
    const int index = U.Einstellungen.SpinButtonAktEbene;
    TEbeneData* ebene = F.Ebene(index);
    if (index < 0 || ebene == nullptr)
        return;
    if (rebuild_detail::BaueEbene(U, *ebene, index))
        rebuild_detail::Neuzeichnen(U);
}

void ErstelleSelektionEntryListCNCErneutAlleEbenenAlleSelektionen(const TWerkzeugbahnUmgebung& U, TKonturFenster& F,
                                                                  bool VonSelNeuBerechnen)
{
    bool getan = false;
    if (F.EbenenListe != nullptr) {
        for (std::size_t e = 0; e < F.EbenenListe->size(); ++e) {
            TEbeneData* ebene = (*F.EbenenListe)[e].get();
            if (ebene == nullptr || ebene->Selektionen.empty())
                continue;
            // With the flag set, levels that use none of the changed tools keep their radii and
            // lists.
            if (VonSelNeuBerechnen && !rebuild_detail::WerkzeugGeaendert(*ebene, F.GeaenderteWerkzeuge))
                continue;
            SetzeEbenenDatenWerkzeugRadius(U, *ebene);
            // BaueEbene stands left of the || so that it runs for each level; the other way round,
            // the first success would skip the rest.
            getan = rebuild_detail::BaueEbene(U, *ebene, static_cast<int>(e)) || getan;
        }
    }
    // Cleared even when the flag was not set, so changes noted before this call do not trigger
    // another rebuild later.
    F.GeaenderteWerkzeuge.clear();
    if (getan)
        rebuild_detail::Neuzeichnen(U);
}

// Renews the bands alone, for instance after a new plate thickness; entry lists and radii are
// taken as they are.
void BerechneWerkzeugKonturParallelErneutAlleEbenenAlleSelektionen(const TWerkzeugbahnUmgebung& U, TKonturFenster& F)
{
    bool getan = false;
    if (F.EbenenListe != nullptr)
        for (auto& ebene : *F.EbenenListe)
            if (ebene)
                for (auto& sel : ebene->Selektionen)
                    if (sel && sel->EntryListe) {
                        BerechneWerkzeugKonturParallel(U, *sel, *ebene, U.Einstellungen.ZEditPlattenStearke);
                        getan = true;
                    }
    if (getan)
        rebuild_detail::Neuzeichnen(U);
}

// Leaves the redraw to the caller.
void PruefeSelectListDataAufFehlerErneutAlleSelektionen(const TWerkzeugbahnUmgebung& U, TKonturFenster& F)
{
    const int index = U.Einstellungen.SpinButtonAktEbene;
    TEbeneData* ebene = F.Ebene(index);
    if (index < 0 || ebene == nullptr)
        return;
    for (std::size_t k = 0; k < ebene->Selektionen.size(); ++k) {
        TSelectListData* sel = ebene->Selektionen[k].get();
        if (sel == nullptr || !sel->EntryListe)
            continue;
        PruefeSelectListDataAufFehler(U, *ebene, *sel, index, static_cast<int>(k));
        BerechneWerkzeugKonturParallel(U, *sel, *ebene, U.Einstellungen.ZEditPlattenStearke);
    }
}

void BerechneSelectArtKonturFreiParallelErneutAlleSelektionen(const TWerkzeugbahnUmgebung& U, TKonturFenster& F)
{
    const int index = U.Einstellungen.SpinButtonAktEbene;
    TEbeneData* ebene = F.Ebene(index);
    if (index < 0 || ebene == nullptr)
        return;
    bool getan = false;
    // The island pocket may move its selection in front of its islands: visit the
    // selections by identity, not by position.
    std::vector<TSelectListData*> reihe;
    // The raw pointers own nothing: a recalculation may reorder the selections but must not
    // destroy one still waiting in this list.
    for (auto& sel : ebene->Selektionen)
        reihe.push_back(sel.get());
    for (TSelectListData* sel : reihe) {
        if (sel == nullptr || !sel->TaschenListe)
            continue;
        getan = true;
        // Looked up anew for each selection, because an earlier island pocket may have shifted the
        // positions since the list was taken.
        const auto it = std::find_if(ebene->Selektionen.begin(), ebene->Selektionen.end(),
                                     [sel](const auto& s) { return s.get() == sel; });
        const int k = static_cast<int>(it - ebene->Selektionen.begin());
        if (sel->TascheBerechnet == 1)
            BerechneSelectArtKonturFreiParallel(U, F, *sel, index, k);
        else if (sel->TascheBerechnet == 2)
            BerechneSelectArtKonturFreiParallelInsel(U, F, *sel, index, k, false);
        // The recalculation may leave no pocket behind. State 0 then makes later passes take
        // neither branch above.
        if (!sel->TaschenListe || sel->TaschenListe->empty())
            sel->TascheBerechnet = 0;
    }
    if (getan)
        rebuild_detail::Neuzeichnen(U);
}

} // namespace veltocam::toolpath
