#pragma once

// The engraving tests' set-up: the private font source of the drawing tests, an engraving
// tool "G1" (ball end of 2 mm, infeed 0.5, plunge feed 100, milling feed 400) in the writer's
// tool table, and small helpers for strokes.

#include "../drawing/test_fonts.h"
#include "drawing/element_geometry.h"
#include "nc/engraving/engraving_items.h"
#include "writer_host.h"

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace veltocam::nc::test {

// Start and end of an element in travel direction, rounded to 1/1000 for comparison.
struct TStrecke {
    long X1, Y1, X2, Y2;
    bool operator<(const TStrecke& o) const
    {
        return std::tie(X1, Y1, X2, Y2) < std::tie(o.X1, o.Y1, o.X2, o.Y2);
    }
    bool operator==(const TStrecke& o) const = default;
};

inline long Tausendstel(Extended W)
{
    return std::lround(static_cast<double>(W) * 1000);
}

// The element as a stroke without direction (the smaller end first).
inline TStrecke StreckeOhneRichtung(const drawing::TIntDxfEntity& E)
{
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    drawing::EntityStartPunkt(E, x1, y1);
    drawing::EntityEndPunkt(E, x2, y2);
    TStrecke s{Tausendstel(x1), Tausendstel(y1), Tausendstel(x2), Tausendstel(y2)};
    if (std::tie(s.X2, s.Y2) < std::tie(s.X1, s.Y1))
        s = {s.X2, s.Y2, s.X1, s.Y1};
    return s;
}

// Whether both lists hold the same strokes, each end within 2/1000 (program numbers are rounded).
inline ::testing::AssertionResult GleicheStriche(const std::vector<TStrecke>& A, const std::vector<TStrecke>& B)
{
    if (A.size() != B.size())
        return ::testing::AssertionFailure() << A.size() << " strokes against " << B.size();
    std::vector<bool> benutzt(B.size(), false);
    const auto nah = [](const TStrecke& a, const TStrecke& b) {
        return std::labs(a.X1 - b.X1) <= 2 && std::labs(a.Y1 - b.Y1) <= 2 && std::labs(a.X2 - b.X2) <= 2 &&
               std::labs(a.Y2 - b.Y2) <= 2;
    };
    for (const TStrecke& a : A) {
        std::size_t j = 0;
        while (j < B.size() && (benutzt[j] || !nah(a, B[j])))
            ++j;
        if (j == B.size())
            return ::testing::AssertionFailure()
                   << "no match for (" << a.X1 << ", " << a.Y1 << ") - (" << a.X2 << ", " << a.Y2 << ")";
        benutzt[j] = true;
    }
    return ::testing::AssertionSuccess();
}

struct Gravur : Schreiber {
    testing::TestSchriftQuelle Schriften;
    drawing::TTTFToVectorConverter Konverter{&Schriften};

    Gravur()
    {
        // Name, number, diameter, speed, plunge feed, milling feed, infeed depth, flutes.
        Werkzeuge.StringGridW.push_back({"Gravierer", "T9", "2", "20000", "100", "400", "0.5", "1"});
    }
};

} // namespace veltocam::nc::test
