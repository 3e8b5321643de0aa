#pragma once

// The table of the six drilling cycles: per cycle the words of the definition and call blocks
// the NC writer puts out. Rebuilt from fixed values whenever the machine-related function
// changes ("Hurco HD3" gives the plain drilling cycle the depth and dwell letters).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veltocam::nc {

struct TZyklusData {
    std::string Zyklus;   // cycle word of the definition block
    std::string Aufruf;   // call word
    std::string AdresseZ; // drilling end depth
    std::string AdresseV; // start offset
    std::string AdresseW; // safe height
    std::string AdresseD; // depth per infeed; empty: not written
    std::string AdresseU; // dwell time; empty: not written
    std::string AdresseF; // followed by the tool's infeed depth; empty: not written
    std::uint8_t MitVorschub = 0;
    std::uint8_t MitDrehzahl = 0;
    std::uint8_t Aktiv = 0;
};

// Item index of the machine-related function "Hurco HD3".
inline constexpr int MaschinenFunktionHurcoHD3 = 2;

// Indexed 1 to 6 like the items of the cycle combo box; entry 0 (internal drilling) stays empty.
using TZyklusTabelle = std::array<TZyklusData, 7>;

// Writes all six cycles completely for the given machine-related function.
void SetzeZyklusDataArray(TZyklusTabelle& ZyklusData, int MaschinenFunktion);

// The German items of the cycle combo box, index 0 "G01 Bohrzyklus Intern" to 6.
const std::vector<std::string>& ZyklusNamenDeutsch();

// The item text from its first blank on (blank included); the whole item when it has no blank;
// empty for an index outside the items.
std::string GetZyklusNameText(const std::vector<std::string>& Eintraege, int Index);

} // namespace veltocam::nc
