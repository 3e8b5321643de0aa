#pragma once

// The vocabulary of selections and tool-path elements: command-type and selection-type button
// tags, and the two type maps between the compensation forms of a CNC element type.

#include <cstdint>

#include "drawing/records.h"

namespace veltocam::toolpath {

using drawing::CNCEntityType;
using drawing::KonturType;

// Tags of the command-type buttons (TSelectListData::Knopf).
namespace knopf {
inline constexpr int G40 = 1;
inline constexpr int G41M = 2; // entry in the middle of the first element of a closed contour
inline constexpr int G42M = 3;
inline constexpr int G41B = 4; // entry at the start
inline constexpr int G42B = 5;
inline constexpr int G1 = 6;   // drilling and cycles
} // namespace knopf

// Tags of the selection-type buttons (TSelectListData::Art).
namespace selektion_art {
inline constexpr int Kontur = 1;
inline constexpr int Einzel = 2;
inline constexpr int Weiter = 3;
inline constexpr int Schraeg = 4;
inline constexpr int Deakti = 5;
inline constexpr int Mark = 6;
inline constexpr int Mitte = 7;
inline constexpr int StartEnde = 11;
inline constexpr int Rahmen = 12;
} // namespace selektion_art

// Entry point types (TIntDxfEntity::EinstiegTyp).
namespace einstieg {
inline constexpr std::uint8_t Keiner = 0; // points
inline constexpr std::uint8_t Start = 1;
inline constexpr std::uint8_t Mitte = 2;
} // namespace einstieg

// The G40 form of a type: 2, 3 give 1; 5, 6 give 4; 8, 9 give 7; 12, 13 give 11; every other
// value is returned unchanged.
CNCEntityType GetEntityTypeAlsG40(CNCEntityType Typ) noexcept;

// Sets in place the compensation of every element of the list to that of the contour type
// (0 G40, 1 G41, 2 G42): lines 1..3, clockwise arcs 4..6, counter-clockwise arcs 7..9, rapid
// traverses 11..13 (14 included). No list, an empty list or another contour type: no change.
void SetEntryListEntityTypeNachKonturType(drawing::TEntityListe* Liste, KonturType Kontur) noexcept;

// The CNC type of the lines of a selection from its command-type button: 1 for G40, 2 for
// G41M and G41B, 10 for G1, 3 for any other.
CNCEntityType GetAktSelectWDxfEntityTypeG1FromSelectListData(const drawing::TSelectListData& Selektion) noexcept;

} // namespace veltocam::toolpath
