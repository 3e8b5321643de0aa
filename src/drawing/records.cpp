#include "drawing/records.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace veltocam::drawing {

TPunkt3D Punkt3D(Extended X, Extended Y, Extended Z) noexcept
{
    return TPunkt3D{X, Y, Z};
}

std::unique_ptr<TIntDxfEntity> NeueDxfEntity(std::uint8_t Art)
{
    auto e = std::make_unique<TIntDxfEntity>();
    e->Art = Art;
    switch (Art) {
    case entity_art::Kreis:
    case entity_art::Bogen:
        e->Richtung = richtung::Gegenuhrzeiger;
        e->P2 = TPunkt3D{0, 0, 360};
        break;
    case entity_art::Punkt:
        e->Richtung = richtung::Keine;
        e->P2 = TPunkt3D{0, 0, 360};
        break;
    case entity_art::Text:
        e->Merkmal = 2;
        e->Richtung = richtung::Vorwaerts;
        e->DxfName = "TEXT";
        e->TextHoehe = 8;
        e->BreitenFaktor = 1;
        break;
    default:
        e->Richtung = richtung::Vorwaerts;
        break;
    }
    return e;
}

std::unique_ptr<TIntDxfEntity> KopiereDxfEntity(const TIntDxfEntity& E)
{
    return std::make_unique<TIntDxfEntity>(E);
}

TEntityListePtr KopiereEntityListe(const TEntityListe* Liste)
{
    if (!Liste)
        return nullptr;
    auto kopie = std::make_unique<TEntityListe>();
    kopie->reserve(Liste->size());
    for (const auto& e : *Liste) {
        if (e)
            kopie->push_back(KopiereDxfEntity(*e));
    }
    return kopie;
}

std::unique_ptr<TIntDxfLayer> NeuerDxfLayer()
{
    auto layer = std::make_unique<TIntDxfLayer>();
    layer->Name = "DefaultLayer";
    return layer;
}

std::unique_ptr<TEbeneData> NeueEbeneData(const TEbeneData* Vorlage)
{
    auto ebene = std::make_unique<TEbeneData>();
    if (!Vorlage)
        return ebene;
    ebene->StartZ = Vorlage->StartZ;
    ebene->EndZ = Vorlage->EndZ;
    ebene->ZustellTiefe = Vorlage->ZustellTiefe;
    ebene->Beschreibung = Vorlage->Beschreibung;
    ebene->Werkzeug = Vorlage->Werkzeug;
    ebene->Zustellungen = Vorlage->Zustellungen;
    ebene->WerkzeugAktiv = Vorlage->WerkzeugAktiv;
    ebene->BeschreibungInCNC = Vorlage->BeschreibungInCNC;
    ebene->DauerhaftEinblenden = 0;
    ebene->WerkzeugRadius = Vorlage->WerkzeugRadius;
    ebene->Durchmesser = Vorlage->Durchmesser;
    ebene->AktSelektion = Vorlage->AktSelektion;
    return ebene;
}

std::unique_ptr<TSelectListData> NeueSelectListData(const TSelectListData* Vorlage)
{
    auto sel = std::make_unique<TSelectListData>();
    if (!Vorlage) {
        sel->EntryListe = std::make_unique<TEntityListe>();
        return sel;
    }
    sel->Befehlstyp = Vorlage->Befehlstyp;
    sel->Befehlstyp2 = Vorlage->Befehlstyp2;
    sel->TascheBerechnet = Vorlage->TascheBerechnet;
    sel->Knopf = Vorlage->Knopf;
    sel->Art = Vorlage->Art;
    sel->Schnittbreite = Vorlage->Schnittbreite;
    sel->Rueckzug = Vorlage->Rueckzug;
    sel->Helix = Vorlage->Helix;
    sel->Aufmass = Vorlage->Aufmass;
    sel->Verweilzeit = Vorlage->Verweilzeit;
    sel->Texte = Vorlage->Texte;
    sel->Eintauchen = Vorlage->Eintauchen;
    sel->Anfahren = Vorlage->Anfahren;
    sel->Zyklus = Vorlage->Zyklus;
    sel->Option7 = Vorlage->Option7;
    sel->Markiert = Vorlage->Markiert;
    sel->Geschlossen = 0;
    sel->HelixEinmal = Vorlage->HelixEinmal;
    sel->AlsG40 = Vorlage->AlsG40;
    sel->Laufnummer = Vorlage->Laufnummer;
    sel->NestingZeile = Vorlage->NestingZeile;
    sel->NestingMarke = Vorlage->NestingMarke;
    return sel;
}

void TauschePunkte(Extended& X1, Extended& Y1, Extended& X2, Extended& Y2) noexcept
{
    std::swap(X1, X2);
    std::swap(Y1, Y2);
}

bool InToleranz(Extended A, Extended B, Extended Toleranz) noexcept
{
    return std::abs(A - B) <= Toleranz;
}

namespace detail {
bool GleichOhneGrossKlein(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
} // namespace detail

std::string StandardSchriftart(const std::vector<std::string>& InstallierteSchriften)
{
    for (const char* wunsch : {"Arial", "Txt", "Monotxt", "Courier New", "Tamo-SingleLineSmall"}) {
        for (const auto& name : InstallierteSchriften) {
            if (detail::GleichOhneGrossKlein(name, wunsch))
                return name;
        }
    }
    return "Arial";
}

} // namespace veltocam::drawing
