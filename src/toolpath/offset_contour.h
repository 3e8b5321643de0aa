#pragma once

// The offset contour: the path of a tool centre that keeps a given distance from an ordered
// chain of lines and arcs on one side of it, arcs kept as arcs. Mode 0 gives the NC tool path
// with sharp outer corners (the neighbouring offsets extended to their crossing); any other
// mode puts a corner arc about every outer corner that turns by more than about 10 degrees.
// Where the contour is narrower than twice the distance the path jumps across the narrow
// place; the stretches skipped can be collected in a split list. The walked path of a closed
// contour is checked against the offset cut into its loops (offset_slices.h) and replaced by the
// main loop where it comes nearer to the contour than the distance, strays from it, depends on the
// element the contour starts with or leaves out a region; the other loops then go to the split
// list as the stretches of contour they come from. Where the offset falls into several regions
// the main path is always the largest one (of regions equal in area the one reaching farthest
// left, then farthest down), whatever element the contour starts with.

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/records.h"
#include "toolpath/engine_interfaces.h"

namespace veltocam::toolpath {

// A list of element lists that owns them (the stretches skipped by the offset).
using TEntityListenListe = std::vector<drawing::TEntityListePtr>;

// Offset side: 2 to the right of the traversal direction, every other value to the left.
inline constexpr std::uint8_t SeiteRechts = 2;
inline constexpr std::uint8_t SeiteLinks = 1;

// Computes the offset contour of Quelle at distance A (passed positive) on side Seite.
// Returns absent (nullptr) when the tool diameter D is 0, when the host has no machining level
// or when the source is absent or empty; a list of copies when A is 0; otherwise a new list
// (owned by the caller) of elements in their G40 form with EinstiegTyp 1 and non-negative
// marks, corner arcs flagged with entity_flags::Eckbogen. A closed contour on which the tool
// fits nowhere gives an empty list; in mode 0 (the NC tool path, whose caller then falls back to
// the contour itself) that is also reported through Umgebung.Warnung
// (TWarnungsArt::KeinOffsetStart). WerkzeugRadius, StartZ and EndZ take no
// part in the computation. SplitListe may be null.
drawing::TEntityListePtr BerechneParallelKonturSelectionsListe(const TWerkzeugbahnUmgebung& Umgebung,
                                                               const drawing::TEntityListe* Quelle,
                                                               TEntityListenListe* SplitListe, drawing::Extended D,
                                                               drawing::Extended WerkzeugRadius, drawing::Extended A,
                                                               drawing::Extended StartZ, drawing::Extended EndZ,
                                                               std::uint8_t Seite, bool Geschlossen, std::uint8_t Modus);

namespace detail {
// The same computation with the spatial index of the proximity tests switched on or off; the
// results are identical, only the time differs (used by tests and benchmarks). Without
// MitPruefung the walked path of a closed contour is handed back unchecked (tests that compare
// the walk itself, whose faults the check would otherwise hide). ImmerSchleifen checks every
// walk against the cut loops, also one that met nothing near and passes the quick test of its
// own path (tests that compare both ways); Schnell, when given, tells whether that quick test
// accepted the walk.
drawing::TEntityListePtr BerechneParallelKonturMitIndexWahl(const TWerkzeugbahnUmgebung& Umgebung,
                                                            const drawing::TEntityListe* Quelle,
                                                            TEntityListenListe* SplitListe, drawing::Extended D,
                                                            drawing::Extended A, std::uint8_t Seite, bool Geschlossen,
                                                            std::uint8_t Modus, bool MitIndex, bool MitPruefung = true,
                                                            bool ImmerSchleifen = false, bool* Schnell = nullptr);
} // namespace detail

// Appends a copy of every element of Quelle to Ziel.
void KopiereKonturListe(const drawing::TEntityListe& Quelle, drawing::TEntityListe& Ziel);

} // namespace veltocam::toolpath
