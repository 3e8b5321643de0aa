#include "contour/nesting/nesting_copies.h"

#include "drawing/extents.h"
#include "toolpath/selection_memory.h"

#include <algorithm>

namespace veltocam::contour {

void ErzeugeNestingKopien(const drawing::TSelektionsListe& Selektionen, const std::vector<int>& Soll,
                          std::int32_t& SelektionsZaehler, drawing::TSelektionsListe& Kopien)
{
    const std::size_t zeilen = std::min(Soll.size(), Selektionen.size());
    for (std::size_t r = 0; r < zeilen; ++r) {
        const drawing::TSelectListData* quelle = Selektionen[r].get();
        if (quelle == nullptr)
            continue;
        for (int n = 0; n < Soll[r]; ++n) {
            auto kopie = drawing::NeueSelectListData(quelle);
            kopie->Laufnummer = SelektionsZaehler++;
            kopie->EntryListe = toolpath::KopiereDxfEntryList(quelle->EntryListe.get());
            if (kopie->Befehlstyp == drawing::kontur_type::G41 || kopie->Befehlstyp == drawing::kontur_type::G42) {
                for (const auto& band : quelle->WerkzeugBahnen) {
                    if (!band)
                        continue;
                    if (drawing::ListeGroesserAls(band.get(), quelle->EntryListe.get()))
                        kopie->WerkzeugBahnen[0] = toolpath::KopiereDxfEntryList(band.get());
                    break;
                }
            }
            kopie->NestingZeile = static_cast<std::int32_t>(r) + 1;
            for (auto& element : *kopie->EntryListe)
                element->Verweis = nullptr;
            Kopien.push_back(std::move(kopie));
        }
    }
}

const drawing::TEntityListe* NestingUmriss(const drawing::TSelectListData& Kopie)
{
    return Kopie.WerkzeugBahnen[0] ? Kopie.WerkzeugBahnen[0].get() : Kopie.EntryListe.get();
}

drawing::TEntityListe* NestingUmriss(drawing::TSelectListData& Kopie)
{
    return Kopie.WerkzeugBahnen[0] ? Kopie.WerkzeugBahnen[0].get() : Kopie.EntryListe.get();
}

} // namespace veltocam::contour
