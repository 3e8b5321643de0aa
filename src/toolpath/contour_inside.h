#pragma once

// Whether a point lies inside a closed contour: the contour's lines and arcs (arcs as chords that
// stray at most a ten-thousandth of a millimetre from them) filed in bands of height, and a ray from
// the point counted across the chords of its band. The pieces may come in any order and direction,
// so the elements of a drawn contour do as well as a picked one's chain. Points nearer the contour
// than the chords stray from it may come out on either side.

#include <vector>

#include "toolpath/contour_index.h"
#include "toolpath/offset_slices.h"

namespace veltocam::toolpath {

class TUmriss {
public:
    void Aufbauen(const std::vector<detail::TOffsetStueck>& Stuecke);
    bool Innen(const detail::TPunkt2& P) const;
    // The box of the chords (none for an empty contour).
    const TKonturBox& Box() const { return Box_; }

private:
    struct TSehne {
        drawing::Extended X0, Y0, X1, Y1;
    };
    std::vector<TSehne> Sehnen_;
    TKonturBox Box_;
    drawing::Extended BandHoehe_ = 1;
    // Per band of height the chords that reach into it.
    std::vector<std::vector<int>> Baender_;
};

} // namespace veltocam::toolpath
