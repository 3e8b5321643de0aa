#pragma once

// The walk of the corner tool ("Ecken") over a selection: the corners between two lines of its
// element list in order, each offered to the user; the list grows by the corner element of
// every accepted corner, which the walk passes over. Straight corners (179 to 181 degrees) and
// joints that do not meet within 0.1 are not offered.

#include "drawing/records.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace veltocam::contour {

struct TEckenStelle {
    std::size_t Index = 0;                      // the first line's position in the list
    drawing::TIntDxfEntity* Entity1 = nullptr;  // ends at the corner
    drawing::TIntDxfEntity* Entity2 = nullptr;  // starts at the corner (the list's first after the last)
    drawing::Extended X = 0, Y = 0;             // the corner
    drawing::Extended Winkel = 0;               // the corner angle, degrees
};

// The first corner at position Ab or later; none when the list has no more. Befehlstyp is the
// selection's command type (the side the corner is cut on).
std::optional<TEckenStelle> NaechsteEcke(drawing::TEntityListe& Liste, std::size_t Ab, std::uint8_t Befehlstyp);

// The answer the user gave for a corner and where the walk goes on.
enum class TEckenAntwort { Angenommen, Uebergangen, Beendet };

// The position after a corner: past the inserted corner element when it was accepted; none
// when the walk ends.
std::optional<std::size_t> NachEcke(const TEckenStelle& Ecke, TEckenAntwort Antwort);

} // namespace veltocam::contour
