#pragma once

// Groove along a depth contour: the current level holds a groove outline (first selection,
// lines only) and a drawn cross-section of the groove (second selection, current, open). The
// command turns them into a series of machining levels that mill the groove in
// contour-parallel passes, each as deep as the tool reaches there without cutting into the
// cross-section. The first pass is the groove outline itself on the current level; every
// further pass becomes a new level right after it.

#include <array>
#include <cstdint>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"
#include "toolpath/window_services.h"

namespace veltocam::toolpath {

// Cutter heads of a groove job.
namespace werkzeugkopf {
inline constexpr int Kugelfraeser = 1;
inline constexpr int Schaftfraeser = 2;
} // namespace werkzeugkopf

// The groove job filled by the command and read (partly updated) by the pass computation.
struct TNutAuftrag {
    int Werkzeugkopf = werkzeugkopf::Schaftfraeser;
    bool EndenFreiFraesen = false;
    bool StartUmRadiusTiefer = false;
    drawing::Extended FraeserDurchmesser = 0;
    drawing::Extended FraeserRadius = 0;
    drawing::Extended Zustellung = 0;
    drawing::Extended EinschwenkMax = 0;
    drawing::Extended ZustellungSchrupp = 0;
    drawing::Extended ZustellungSchlicht = 0;
    drawing::Extended StartZAlt = 0;
    drawing::Extended EndZAlt = 0;
    const drawing::TEntityListe* Pruefkontur = nullptr; // the contour the tool keeps away from
    drawing::TEntityListePtr EigenePruefkontur;          // set when the command made it
    bool TiefeInX = false;
    std::array<drawing::Extended, 4> ProfilGrenzen{}; // min X, min Y, max X, max Y
    std::array<drawing::Extended, 4> NutGrenzen{};
    drawing::Extended Profiltiefe = 0;
    drawing::TEbeneData* Ebene = nullptr;
    int EbenenIndex = -1;
    drawing::TSelectListData* Nut = nullptr;
    drawing::TSelectListData* Profil = nullptr;
    // The stations of the passes (signed distances from the profile's start and end).
    drawing::Extended A = 0;
    drawing::Extended B = 0;
};

// The menu command "Parallele Nut mit Tiefenkontur" on the current level
// (Einstellungen.SpinButtonAktEbene).
void MenuItem5Click(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster);

// Computes the passes of a filled job (the command calls it after its questions).
void BerechneNutTiefenkontur(const TWerkzeugbahnUmgebung& Umgebung, TKonturFenster& Fenster, TNutAuftrag& Auftrag);

// Infeed counts and depths of a level from the job's infeeds: q = depth / infeed rounded to two
// decimals; n = |trunc q| when its fraction is at most 0.2, else |ceil q|; at least 1.
void BerechneEbeneZustellungen(const TNutAuftrag& Auftrag, drawing::TEbeneData& Ebene);

// A line that runs along the groove (within about 45 degrees of the width axis' normal).
bool IstNutLaengsGerade(const TNutAuftrag& Auftrag, const drawing::TIntDxfEntity& E);

} // namespace veltocam::toolpath
