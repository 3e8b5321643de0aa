#pragma once

// An index of the end points of a drawing's elements for chain following: the end points of
// lines and arcs, the centres of circles and the points, filed in a grid of rounded coordinates,
// so that the search for the element that continues a chain looks only at the elements near the
// chain point. The arcs' end points are computed once when the index is built.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/records.h"

namespace veltocam::drawing {

// The end point (angle P2.Z) and the start point (angle P2.Y) of an arc from its centre and radius,
// whatever its direction.
void BogenEndpunkte(const TIntDxfEntity& Bogen, Extended& EndeX, Extended& EndeY, Extended& StartX,
                    Extended& StartY);

// The two ends of an element as the chain search sees them: A is P1 of a line and the end point of
// an arc, B is P2 of a line and the start point of an arc; a circle's centre and a point are A = B.
struct TElementEnden {
    Extended AX = 0, AY = 0, BX = 0, BY = 0;
};

// A content key of an element list: the addresses, kinds and defining coordinates (ends,
// centres, radii and angles) of its lines, arcs, circles and points. Two lists with the same key
// have the same end points and the same element boxes.
std::uint64_t EndpunktSchluessel(const TEntityListe& Liste);

// What an index of an element list was built from: the list's change count, content key,
// length and first and last element.
struct TListenStand {
    bool Gebaut = false;
    std::uint64_t Stand = 0;
    std::uint64_t Schluessel = 0;
    std::size_t Anzahl = 0;
    const void* Erster = nullptr;
    const void* Letzter = nullptr;

    void Merken(const TEntityListe& Liste, std::uint64_t ListenStand);
    void Vergessen() { *this = TListenStand{}; }
    // Built for this list at this change count (count and first and last element agree too).
    bool Passt(const TEntityListe& Liste, std::uint64_t ListenStand) const;
};

class TEndpunktIndex {
public:
    // Edge length of a grid cell in drawing units.
    static constexpr Extended Zelle = 1.0L;

    // Files the end points of every element of the list (other kinds of element are left out).
    void Aufbauen(const TEntityListe& Liste, std::uint64_t Stand);
    void Vergessen();

    bool Gebaut() const { return Stand_.Gebaut; }
    // Built for this list at this change count (count and first and last element agree too).
    bool Passt(const TEntityListe& Liste, std::uint64_t Stand) const { return Stand_.Passt(Liste, Stand); }
    std::uint64_t Schluessel() const { return Stand_.Schluessel; }

    // The indexes of the elements with an end point within Radius of (X, Y) in X and in Y, in
    // ascending order and each once. The caller measures the distances itself; an element whose
    // end points lie farther away is never in the result.
    void Kandidaten(Extended X, Extended Y, Extended Radius, std::vector<int>& Ergebnis) const;

    // The ends of element I of the indexed list (arcs as computed at building).
    const TElementEnden& Enden(std::size_t I) const { return Enden_[I]; }
    std::size_t Anzahl() const { return Enden_.size(); }

private:
    struct TEintrag {
        std::int64_t ZX = 0, ZY = 0;
        int Index = 0;
    };
    std::vector<TEintrag> Eintraege_;  // sorted by cell, then index
    std::vector<int> Weit_;            // elements with an end point too far out for the grid
    std::vector<TElementEnden> Enden_;
    TListenStand Stand_;
};

} // namespace veltocam::drawing
