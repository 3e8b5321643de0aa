#include "contour/window/contour_window_field_rings.h"

#include <algorithm>

namespace veltocam::contour {

namespace ring_schluessel {

// The settings keys whose bound controls walk, by ring, with the ring's ends among them.
struct TSchluesselRing {
    TFeldRingArt art;
    std::string_view erstes;
    std::string_view letztes;
    std::string_view felder;
};

constexpr TSchluesselRing schluesselRinge[] = {
    {TFeldRingArt::Vorgaben, "ZEditRohPlattenStearke", "CheckBoxW7S",
     "ComboBoxEintauchV ZEditPlattenStearke ZEditRohPlattenStearke ZEditEndtiefe ZEditSichererZOffset "
     "ZEditEintauchRueckzugNach ZEditW1 ComboBoxW1 ComboBoxW2 ZEditW2 ComboBoxW3 ZEditW3 ComboBoxW4 ZEditW4 "
     "ComboBoxW5 ZEditW5 CheckBoxW1 CheckBoxW2 CheckBoxW3 CheckBoxW5 CheckBoxW4 CheckBoxW6 ComboBoxW6 ZEditW6 "
     "CheckBoxWBZ CheckBoxW7 ZEditW7X SpinEditW7A SpinEditW7S ZEditW7Y CheckBoxW7B CheckBoxW7S"},
    {TFeldRingArt::Selektion, "", "ZEditSchnittbreite",
     "ComboBoxSSV ComboBoxSZyklus ZEditSVerweilzeit ZEditSchnittbreite"},
    {TFeldRingArt::GravurVorgaben, "ZEditZSH", "ZEditZOben",
     "ZEditZSH SpinEditZBV SpinEditZZA SpinEditZQ FontComboBox1 ZEditZLinks ZEditZOben ZEditTRueckzug "
     "ZEditTWinkel CheckBoxSpiegeln CheckBoxSchriftinBoegen"},
    {TFeldRingArt::Befehle, "EditBG0", "EditBAusnahmezeichen",
     "EditBHurcoDefaultD EditBG0 EditBG1 EditBM6 SpinEditBZahlenformat EditBG0X EditBG0Y SpinEditBFuerendeSt "
     "EditBExt EditBBegin EditBEnde EditBVorsatz EditBSchrittD SpinEditBSchrittB SpinEditBSchrittE EditBG2 "
     "EditBG2I EditBG3 EditBVorschub EditBG40 EditBG41 EditBG42 EditBG90 EditBG0Z EditBDrehzahl EditBG43 EditBM3 "
     "EditBD2 EditBH2 EditBZW CheckBoxSchrittDAlleZ ZEditBZOffset SpinEditBKommaStellen EditBAuffuellZ "
     "EditBBeginVS EditBEndeNS EditBG91 EditBZeilenumbruch CheckBoxBZuLz EditBT EditBTZ CheckBoxSchrittDAktiv "
     "EditBAusnahmezeichen EditBG00 EditBG01 EditBG02 EditBG03 ComboBoxBMFunktionen ZEditBEinAbX ZEditBEinAbY "
     "ZEditBEinAbR EditBSpeicherOrt ZEditBEinAbREngMM ZEditBKonturSLaenge CheckBoxBSELAutoSpeichern "
     "CheckBoxBSELimCNCOrtSpeichern CheckBoxBKommaStellenAuto ZEditBEinHelix SpinEditBD2Off SpinEditBH2Off "
     "ZEditBWPruefOffset CheckBoxG41G42mitD ComboBoxBBefehlsTyp ComboBoxBSelektionsArt ComboBoxBHauptRegister "
     "ComboBoxBKonvertierRegister ComboBoxBDXFMassEinheit ComboBoxPostprozessorTyp EditBBE CheckBoxBHelixEndeZ "
     "ZEditG0Vorschub ZEditWWechselZeit ZEditM1415 ZEditM6465 ZEditBWinkelBogenEinAus CheckBoxG41G42AlsG40 "
     "ZEditStufenLaenge CheckBoxVorschubKomma EditBM4 EditBG4 EditBG04 EditBG4V"},
};

bool wortIn(std::string_view liste, std::string_view wort)
{
    while (!liste.empty()) {
        const std::size_t ende = std::min(liste.find(' '), liste.size());
        if (liste.substr(0, ende) == wort)
            return true;
        liste.remove_prefix(std::min(ende + 1, liste.size()));
    }
    return false;
}

} // namespace ring_schluessel

void TFeldRing::Aufnehmen(QWidget* feld, TRingPlatz platz)
{
    if (!feld)
        return;
    if (!Enthaelt(feld))
        felder_.emplace_back(feld);
    switch (platz) {
    case TRingPlatz::Erstes: erstes_ = feld; break;
    case TRingPlatz::Letztes: letztes_ = feld; break;
    case TRingPlatz::LetztesErsatz: ersatz_ = feld; break;
    case TRingPlatz::Feld: break;
    }
}

bool TFeldRing::Enthaelt(const QWidget* feld) const
{
    return feld && std::any_of(felder_.begin(), felder_.end(), [feld](const QPointer<QWidget>& w) { return w == feld; });
}

QWidget* TFeldRing::Letztes(const QWidget* fenster) const
{
    const auto sichtbar = [fenster](QWidget* w) { return w && fenster && w->isVisibleTo(fenster) ? w : nullptr; };
    QWidget* w = sichtbar(letztes_);
    return w ? w : sichtbar(ersatz_);
}

std::optional<std::pair<TFeldRingArt, TRingPlatz>> RingVonSchluessel(std::string_view schluessel)
{
    for (const ring_schluessel::TSchluesselRing& r : ring_schluessel::schluesselRinge) {
        if (!ring_schluessel::wortIn(r.felder, schluessel))
            continue;
        const TRingPlatz platz = schluessel == r.erstes    ? TRingPlatz::Erstes
                                 : schluessel == r.letztes ? TRingPlatz::Letztes
                                                           : TRingPlatz::Feld;
        return std::pair{r.art, platz};
    }
    return std::nullopt;
}

void TFeldRinge::Einhaengen(const QObject& besitzer, const TFeldRing& ring)
{
    std::erase_if(eingehaengt_, [](const auto& e) { return e.first.isNull(); });
    eingehaengt_.emplace_back(&besitzer, &ring);
}

const TFeldRing* TFeldRinge::RingVon(const QWidget* feld) const
{
    if (!feld)
        return nullptr;
    for (const TFeldRing& r : ringe_)
        if (r.Enthaelt(feld))
            return &r;
    for (const auto& [besitzer, ring] : eingehaengt_)
        if (besitzer && ring->Enthaelt(feld))
            return ring;
    return nullptr;
}

} // namespace veltocam::contour
