#pragma once

// A tree of the bounding boxes of a drawing's lines, arcs and circles, so that the search for
// the elements crossing a given element looks only at the elements whose boxes reach its box
// instead of at the whole drawing.

#include <cstdint>
#include <vector>

#include "drawing/endpoint_index.h"
#include "drawing/records.h"

namespace veltocam::drawing {

struct TElementBox {
    Extended X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// A box holding every point of a line (its ends) or of an arc or circle (its whole circle).
// False for other kinds, for arcs and circles with a radius of 0.01 or less (their crossings
// are found at odd places, so every search looks at them) and for coordinates that are no
// numbers or lie beyond 1e12.
bool ElementBox(const TIntDxfEntity& E, TElementBox& Box);

class TBoxBaum {
public:
    // Files the boxes of the lines, arcs and circles of the list.
    void Aufbauen(const TEntityListe& Liste, std::uint64_t Stand);
    void Vergessen();

    bool Gebaut() const { return Stand_.Gebaut; }
    bool Passt(const TEntityListe& Liste, std::uint64_t Stand) const { return Stand_.Passt(Liste, Stand); }
    std::uint64_t Schluessel() const { return Stand_.Schluessel; }

    // The indexes of the lines, arcs and circles whose box meets Box grown by Rand on every side,
    // in ascending order (in the tree's own order where Geordnet is false: as fixed, and cheaper)
    // and each once, and those without a box. Without a box of its own (Gueltig false) every line,
    // arc and circle of the list.
    void Kandidaten(const TElementBox& Box, bool Gueltig, Extended Rand, std::vector<int>& Ergebnis,
                    bool Geordnet = true) const;
    // The same, and the indexes of every element of another kind (texts, points, ...), all in
    // ascending order: the elements that may lie within Rand of the box.
    void AlleKandidaten(const TElementBox& Box, Extended Rand, std::vector<int>& Ergebnis) const;

private:
    struct TKnoten {
        TElementBox Box;
        int Links = -1; // the left child (the right one follows its subtree); -1 for a leaf
        int Rechts = -1;
        int Von = 0, Bis = 0; // a leaf's range in Reihe_
    };
    struct TEintrag {
        TElementBox Box;
        int Index = 0;
    };
    std::vector<TKnoten> Knoten_;
    std::vector<TEintrag> Reihe_;
    std::vector<int> Ohne_;  // lines, arcs and circles without a box
    std::vector<int> Alle_;  // every line, arc and circle, ascending
    std::vector<int> Andere_; // every element of another kind, ascending
    TListenStand Stand_;
    int Baue(int Von, int Bis);
};

} // namespace veltocam::drawing
