/*
 * Turns the level list into tree rows, texts and icons, and carries out the reordering when a row
 * is dropped. Rows are addressed by TBaumPos, that is by indices and not by pointers, so a
 * position is looked up afresh in the list each time and may turn out not to fit it any more. The
 * texts and icons answer such a position with empty strings or -1. EbenenBaumAblegen is the one
 * function here that changes the job: it moves the entry, sets the new current index and then has
 * the tree rebuilt, because the indices held by the old rows no longer match.
 */
#include "contour/editing/levels_tree.h"

#include "job/machining_job.h"
#include "toolpath/cnc_types.h"

#include <algorithm>
#include <cstdio>

namespace veltocam::contour {

using namespace drawing;

const std::array<const char*, EbenenBaumSpalten> EbenenBaumKopf = {"Ebene ", "Start-Z", "Ende-Z", "W1",
                                                                   "W2",     "W3",      "Anzahl"};

namespace {

// Null stands both for an index outside the list and for an empty slot inside it, so callers need
// a single test. The level stays owned by the list.
const TEbeneData* BaumEbene(const TEbenenListe& Ebenen, int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Ebenen.size()))
        return nullptr;
    return Ebenen[static_cast<std::size_t>(Index)].get();
}

// The level is resolved first, so a selection index is never compared with the size of a missing
// level's list.
const TSelectListData* BaumSelektion(const TEbenenListe& Ebenen, const TBaumPos& Pos)
{
    const TEbeneData* e = BaumEbene(Ebenen, Pos.Ebene);
    if (e == nullptr || Pos.Selektion < 0 || Pos.Selektion >= static_cast<int>(e->Selektionen.size()))
        return nullptr;
    return e->Selektionen[static_cast<std::size_t>(Pos.Selektion)].get();
}

std::size_t ListenLaenge(const TEntityListe* L)
{
    return L != nullptr ? L->size() : 0;
}

// The list a row of kind 2 to 5 counts.
const TEntityListe* ZeilenListe(const TSelectListData& S, int Art)
{
    if (Art == baum_art::Tasche)
        return S.TaschenListe.get();
    // The kinds 2 to 4 map to the CNC lists 0 to 2, for example Entgraten 4 - 2 = 2. The constants
    // in baum_art must therefore stay consecutive and in the order of CNCListe.
    if (Art >= baum_art::Schruppen && Art <= baum_art::Entgraten)
        return S.CNCListe[static_cast<std::size_t>(Art - baum_art::Schruppen)].get();
    return nullptr;
}

std::string TiefenText(double Wert)
{
    // snprintf cuts off what does not fit into the buffer. Its decimal separator follows the C
    // locale of the program. -12.5 gives "-12.500" in the "C" locale.
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%4.3f", Wert);
    return puffer;
}

} // namespace

std::vector<TBaumZeile> BaueEbenenBaum(const TEbenenListe& Ebenen)
{
    std::vector<TBaumZeile> baum;
    for (std::size_t i = 0; i < Ebenen.size(); ++i) {
        TBaumZeile ebene{{baum_art::Ebene, static_cast<int>(i), -1}, {}};
        // An empty slot still gets its row, without children. Leaving it out would shift the rows
        // after it against the level indices.
        if (!Ebenen[i]) {
            baum.push_back(std::move(ebene));
            continue;
        }
        const TSelektionsListe& sel = Ebenen[i]->Selektionen;
        for (std::size_t k = 0; k < sel.size(); ++k) {
            TBaumZeile zeile{{baum_art::Selektion, static_cast<int>(i), static_cast<int>(k)}, {}};
            // A child row depends on the list existing, not on its length: an existing but empty
            // list gets a row, and EbenenBaumTexte shows 0 for it.
            if (sel[k])
                for (int art = baum_art::Schruppen; art <= baum_art::Tasche; ++art)
                    if (ZeilenListe(*sel[k], art) != nullptr)
                        zeile.Kinder.push_back({{art, static_cast<int>(i), static_cast<int>(k)}, {}});
            ebene.Kinder.push_back(std::move(zeile));
        }
        baum.push_back(std::move(ebene));
    }
    return baum;
}

std::array<std::string, EbenenBaumSpalten> EbenenBaumTexte(const TEbenenListe& Ebenen, const TBaumPos& Pos)
{
    // The texts start out empty, and a position that cannot be resolved returns them that way.
    std::array<std::string, EbenenBaumSpalten> t;
    if (Pos.Art == baum_art::Ebene) {
        const TEbeneData* e = BaumEbene(Ebenen, Pos.Ebene);
        if (e == nullptr)
            return t;
        t[1] = TiefenText(e->StartZ);
        t[2] = TiefenText(e->EndZ);
        // Each tool slot keeps its own column. With tools 1 and 3 active, columns 3 and 5 are
        // filled and column 4 stays empty.
        for (std::size_t w = 0; w < 3; ++w)
            if (e->WerkzeugAktiv[w] != 0)
                t[3 + w] = e->Werkzeug[w];
        t[6] = std::to_string(e->Selektionen.size());
        return t;
    }
    const TSelectListData* s = BaumSelektion(Ebenen, Pos);
    if (s == nullptr)
        return t;
    if (Pos.Art == baum_art::Selektion) {
        // The sum covers the pocket list and the CNC lists but not EntryListe, which is the number
        // in front of the brackets. A pocket of 9 and CNC lists of 20, 18 and 10 elements give 57;
        // a missing list counts as 0.
        std::size_t summe = ListenLaenge(s->TaschenListe.get());
        for (const auto& cnc : s->CNCListe)
            summe += ListenLaenge(cnc.get());
        t[6] = std::to_string(ListenLaenge(s->EntryListe.get())) + " (" + std::to_string(summe) + ")";
    } else {
        t[6] = std::to_string(ListenLaenge(ZeilenListe(*s, Pos.Art)));
    }
    return t;
}

int EbenenBaumIcon(const TEbenenListe& Ebenen, const TBaumPos& Pos)
{
    if (Pos.Art == baum_art::Ebene)
        return BaumEbene(Ebenen, Pos.Ebene) != nullptr ? 43 : -1;
    if (Pos.Art != baum_art::Selektion)
        return -1;
    const TSelectListData* s = BaumSelektion(Ebenen, Pos);
    if (s == nullptr)
        return -1;
    // Drilling is tested before the selection kind, so a drilling selection shows icon 11 whatever
    // its Art is.
    if (s->Befehlstyp == kontur_type::Bohren)
        return 11;
    namespace art = toolpath::selektion_art;
    switch (s->Art) {
    case art::Kontur:
        return s->TascheBerechnet == 1 ? 19 : s->TascheBerechnet == 2 ? 39 : 2;
    case art::Einzel:
        return 3;
    case art::Weiter:
        // The bit of value 4 is tested first and wins when both are set: Option7 = 12 gives icon
        // 47, not 48.
        return (s->Option7 & 4) != 0 ? 47 : (s->Option7 & 8) != 0 ? 48 : 4;
    case art::Schraeg:
        return 36;
    case art::Mitte:
        return 76;
    case art::StartEnde:
        return 77;
    case art::Rahmen:
        return 63;
    default:
        return -1;
    }
}

TBaumPos ElternPos(const TBaumPos& Pos)
{
    switch (Pos.Art) {
    case baum_art::Ebene:
        // The level index -1 makes all levels share one parent, which is what lets DarfAblegen and
        // EbenenBaumAblegen treat them as siblings.
        return {baum_art::Ebene, -1, -1};
    case baum_art::Selektion:
        return {baum_art::Ebene, Pos.Ebene, -1};
    default:
        return {baum_art::Selektion, Pos.Ebene, Pos.Selektion};
    }
}

namespace {

// The index of a level or selection row among its siblings.
int GeschwisterIndex(const TBaumPos& Pos)
{
    return Pos.Art == baum_art::Ebene ? Pos.Ebene : Pos.Selektion;
}

} // namespace

bool DarfAblegen(const TBaumPos& Gezogen, const TBaumPos& Ziel, TAblegeArt Art)
{
    if (Gezogen.Art != baum_art::Ebene && Gezogen.Art != baum_art::Selektion)
        return false;
    if (Gezogen == Ziel || !(ElternPos(Gezogen) == ElternPos(Ziel)) || Gezogen.Art != Ziel.Art)
        return false;
    const int g = GeschwisterIndex(Gezogen), z = GeschwisterIndex(Ziel);
    // Dropping on a row counts like dropping above it. Row 2 dropped above row 3 would land in the
    // gap it already borders, so nothing would move.
    if ((Art == TAblegeArt::Oben || Art == TAblegeArt::Auf) && z == g + 1)
        return false;
    if (Art == TAblegeArt::Unten && g == z + 1)
        return false;
    return true;
}

// True also covers the cases where nothing is done, such as a row of another kind, a list with
// fewer than two entries or a missing target. False is kept for a target that is not a sibling of
// the dragged row.
bool EbenenBaumAblegen(TKonturAuftrag& Auftrag, const TBaumPos& Gezogen, const TBaumPos* Ziel, TAblegeArt Art,
                       bool UnterKopf)
{
    TEbenenListe& ebenen = Auftrag.EbenenList;
    const bool ebene = Gezogen.Art == baum_art::Ebene;
    if (!ebene && Gezogen.Art != baum_art::Selektion)
        return true;
    TEbeneData* besitzer = ebene ? nullptr : Auftrag.Fenster.Ebene(Gezogen.Ebene);
    if (!ebene && besitzer == nullptr)
        return true;
    const int anzahl = static_cast<int>(ebene ? ebenen.size() : besitzer->Selektionen.size());
    const int von = GeschwisterIndex(Gezogen);
    if (anzahl < 2 || von < 0 || von >= anzahl)
        return true;
    int nach = 0;
    if (Art == TAblegeArt::Irgendwo) {
        // Here nach is a gap between rows, counted while the dragged row is still in its place.
        // The gap numbered anzahl lies behind the last row.
        nach = UnterKopf ? anzahl : 0;
    } else {
        if (Ziel == nullptr)
            return true;
        if (!(ElternPos(*Ziel) == ElternPos(Gezogen)) || Ziel->Art != Gezogen.Art)
            return false;
        nach = GeschwisterIndex(*Ziel) + (Art == TAblegeArt::Unten ? 1 : 0);
    }
    // Taking the row out moves the later gaps down by one. Of five rows, row 1 dropped below row 3
    // first gives gap 4 and then the final index 3.
    if (von < nach)
        --nach;
    // Keeps the insertion inside the list when the target index lies beyond its end.
    nach = std::min(nach, anzahl - 1);
    if (ebene) {
        // The fields must be stored before the move, while AktEbeneIndex still names the level
        // they belong to. After the erase and insert the same index may name another level.
        Auftrag.SetzeVonFeldernEbenenDaten(Auftrag.AktEbeneIndex());
        if (von != nach) {
            auto eintrag = std::move(ebenen[static_cast<std::size_t>(von)]);
            ebenen.erase(ebenen.begin() + von);
            ebenen.insert(ebenen.begin() + nach, std::move(eintrag));
        }
        // The moved level becomes current and its fields are shown, so that no later store of
        // the fields writes the former current level's values into it.
        Auftrag.Umgebung.Einstellungen.SpinButtonAktEbene = nach;
        Auftrag.Fenster.NodeBaum();
        Auftrag.SetzeEbene();
    } else {
        TSelektionsListe& liste = besitzer->Selektionen;
        if (von != nach) {
            auto eintrag = std::move(liste[static_cast<std::size_t>(von)]);
            liste.erase(liste.begin() + von);
            liste.insert(liste.begin() + nach, std::move(eintrag));
        }
        // The current selection follows the moved row and is set before the tree and the label are
        // refreshed, also when the index has not changed.
        besitzer->AktSelektion = nach;
        Auftrag.Fenster.NodeBaum();
        Auftrag.SetzeLabelAktSelektion();
    }
    return true;
}

} // namespace veltocam::contour
