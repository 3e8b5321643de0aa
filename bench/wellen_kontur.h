/*
 * Samples a seven-lobed curve counterclockwise, its radius swinging between 0.9 and 1.1 R0, and
 * joins neighbouring samples into a list in travel order. Odd steps become chords; even steps take
 * a third sample halfway and become the arc through all three points.
 */
#pragma once

// The wavy closed outline the offset and pocket benchmarks share: r = R0 (1 + 0.1 sin 7t) in N
// elements, alternately three-point arcs (even indices) and lines.

#include <cmath>
#include <utility>

#include "drawing/records.h"

namespace veltocam::bench {

inline drawing::TEntityListe WellenKontur(int N, double R0)
{
    const double pi = 3.14159265358979323846;
    auto punkt = [&](double t) {
        const double r = R0 * (1 + 0.1 * std::sin(7 * t));
        return std::pair<double, double>(r * std::cos(t), r * std::sin(t));
    };
    drawing::TEntityListe l;
    for (int i = 0; i < N; ++i) {
        // The end of one element and the start of the next come from the same expression, so
        // joints match exactly; the last end meets the first start only to within rounding.
        const auto a = punkt(2 * pi * i / N);
        const auto b = punkt(2 * pi * (i + 1) / N);
        if (i % 2 == 1) {
            auto e = drawing::NeueDxfEntity(drawing::entity_art::Linie);
            e->P1 = drawing::Punkt3D(a.first, a.second, 0);
            e->P2 = drawing::Punkt3D(b.first, b.second, 0);
            e->Typ = 1;
            e->EinstiegTyp = 1;
            l.push_back(std::move(e));
            continue;
        }
        const auto m = punkt(2 * pi * (i + 0.5) / N);
        // Circumcentre of a, m and b; d is zero when they lie on a line. For (1,0), (0,1), (-1,0),
        // d is 4 and the centre (0,0).
        const double d = 2 * (a.first * (m.second - b.second) + m.first * (b.second - a.second) + b.first * (a.second - m.second));
        const double a2 = a.first * a.first + a.second * a.second;
        const double m2 = m.first * m.first + m.second * m.second;
        const double b2 = b.first * b.first + b.second * b.second;
        const double cx = (a2 * (m.second - b.second) + m2 * (b.second - a.second) + b2 * (a.second - m.second)) / d;
        const double cy = (a2 * (b.first - m.first) + m2 * (a.first - b.first) + b2 * (m.first - a.first)) / d;
        const double r = std::hypot(a.first - cx, a.second - cy);
        auto grad = [&](std::pair<double, double> p) {
            double w = std::atan2(p.second - cy, p.first - cx) * 180 / pi;
            return w < 0 ? w + 360 : w;
        };
        // A positive cross product means a left turn at m; the dents between lobes turn right.
        const bool ccw = (m.first - a.first) * (b.second - m.second) - (m.second - a.second) * (b.first - m.first) > 0;
        auto e = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
        e->P1 = drawing::Punkt3D(cx, cy, 0);
        // The angles are stored in counterclockwise order even for a clockwise arc, so they are
        // swapped there and Richtung carries the travel direction.
        e->P2 = ccw ? drawing::Punkt3D(r, grad(a), grad(b)) : drawing::Punkt3D(r, grad(b), grad(a));
        e->Richtung = ccw ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Uhrzeiger;
        e->Typ = ccw ? 7 : 4;
        e->EinstiegTyp = 1;
        l.push_back(std::move(e));
    }
    return l;
}

} // namespace veltocam::bench
