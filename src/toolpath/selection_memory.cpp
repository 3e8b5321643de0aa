#include "toolpath/selection_memory.h"

#include <cstdlib>

#include "toolpath/cnc_entry_lists.h"

namespace veltocam::toolpath {

using namespace drawing;

void GebeSpeicherSelectListDxfEntryListExFrei(TSelectListData& Selektion)
{
    Selektion.TaschenListe.reset();
    for (auto& bahn : Selektion.WerkzeugBahnen)
        bahn.reset();
}

void GebeSpeicherSelectListItemFrei(std::unique_ptr<TSelectListData> Selektion)
{
    if (!Selektion)
        return;
    GebeSpeicherSelectListDxfEntryListExFrei(*Selektion);
    GebeSpeicherSelectListDxfEntryListCNCFrei(*Selektion);
    if (Selektion->EntryListe)
        while (!Selektion->EntryListe->empty())
            Selektion->EntryListe->pop_back();
    Selektion.reset();
}

void LoescheSelectListData(std::unique_ptr<TSelectListData> Selektion, bool Zuruecksetzen)
{
    if (!Selektion)
        return;
    if (Zuruecksetzen && Selektion->EntryListe)
        for (auto& e : *Selektion->EntryListe)
            if (e && e->Verweis != nullptr) {
                e->Verweis->Verweis = nullptr;
                e->Verweis->Marke = 0;
            }
    GebeSpeicherSelectListItemFrei(std::move(Selektion));
}

void GebeSpeicherSelectListFrei(TSelektionsListe& Liste)
{
    while (!Liste.empty()) {
        GebeSpeicherSelectListItemFrei(std::move(Liste.back()));
        Liste.pop_back();
    }
}

namespace {
TEntityListePtr KopieMitMarken(const TEntityListe* Liste, bool VerweiseLoeschen, bool MarkenAbsolut)
{
    if (Liste == nullptr)
        return nullptr;
    auto kopie = KopiereDxfEntryList(Liste);
    for (auto& e : *kopie) {
        if (VerweiseLoeschen)
            e->Verweis = nullptr;
        if (MarkenAbsolut)
            e->Marke = std::abs(e->Marke);
    }
    return kopie;
}
} // namespace

void KopiereSelectListData(const TSelectListData* Quelle, std::unique_ptr<TSelectListData>& Ziel,
                           bool VerweiseLoeschen, bool MarkenAbsolut, std::int32_t& SelektionsZaehler)
{
    if (Quelle == nullptr)
        return;
    LoescheSelectListData(std::move(Ziel), VerweiseLoeschen);
    Ziel = NeueSelectListData(Quelle);
    Ziel->Laufnummer = SelektionsZaehler++;
    if (Quelle->EntryListe)
        Ziel->Geschlossen = Quelle->Geschlossen;
    Ziel->EntryListe = KopieMitMarken(Quelle->EntryListe.get(), VerweiseLoeschen, MarkenAbsolut);
    Ziel->TaschenListe = KopieMitMarken(Quelle->TaschenListe.get(), VerweiseLoeschen, MarkenAbsolut);
    for (std::size_t w = 0; w < 3; ++w) {
        Ziel->WerkzeugBahnen[w] = KopieMitMarken(Quelle->WerkzeugBahnen[w].get(), VerweiseLoeschen, MarkenAbsolut);
        Ziel->CNCListe[w] = KopieMitMarken(Quelle->CNCListe[w].get(), VerweiseLoeschen, MarkenAbsolut);
    }
}

TEntityListePtr KopiereDxfEntryList(const TEntityListe* Liste)
{
    auto kopie = std::make_unique<TEntityListe>();
    KopiereDxfEntryListVonNach(Liste, kopie.get());
    return kopie;
}

void KopiereDxfEntryListVonNach(const TEntityListe* Quelle, TEntityListe* Ziel)
{
    if (Quelle == nullptr || Ziel == nullptr)
        return;
    for (const auto& e : *Quelle)
        if (e)
            Ziel->push_back(KopiereDxfEntity(*e));
}

} // namespace veltocam::toolpath
