#pragma once

// Whether a point lies inside a closed contour: the contour's lines and arcs (arcs cut at their
// quadrants, so that each part rises or falls and lies on one side of its centre) filed in bands
// across its longer side, and a ray from the point counted across the parts of its band, an arc's crossing found on
// its circle. The pieces may come in any order and direction, so the elements of a drawn contour do
// as well as a picked one's chain.

#include <span>
#include <vector>

#include "toolpath/contour_index.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

class TUmriss {
public:
    void Aufbauen(std::span<const detail::TOffsetStueck> Stuecke);
    bool Innen(const detail::TPunkt2& P) const;
    // The box of the contour (none for an empty contour).
    const TKonturBox& Box() const { return Box_; }

private:
    // A line, or a quarter (or less) of an arc: its ends, and of an arc its circle and the side of
    // its centre it lies on (1 right, -1 left).
    struct TTeil {
        drawing::Extended X0, Y0, X1, Y1;
        drawing::Extended MX = 0, MY = 0, R = 0;
        int Seite = 0;
    };
    // Whether the point lies inside, in the parts' coordinates (X and Y swapped where Quer_).
    bool InnenQuer(const detail::TPunkt2& P) const;

    std::vector<TTeil> Teile_;
    TKonturBox Box_;
    // The bands run along Y, or along X where the contour is wider than high (Quer_): the parts are
    // kept with X and Y swapped then, in their box BandBox_.
    bool Quer_ = false;
    TKonturBox BandBox_;
    drawing::Extended BandHoehe_ = 1;
    // Per band of height the parts that reach into it.
    std::vector<std::vector<int>> Baender_;
};

} // namespace veltocam::toolpath
