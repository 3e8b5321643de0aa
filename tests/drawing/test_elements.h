/*
 * Builds line, arc and circle records in the XY plane for element tests, hiding how an entity
 * packs its geometry into P1 and P2. Each builder hands ownership to the caller, and the macro
 * compares a resulting point with an expected one.
 */
#pragma once

// Small builders for element tests.

#include "drawing/records.h"

#include <memory>

namespace veltocam::drawing::test {

inline std::unique_ptr<TIntDxfEntity> Linie(Extended X1, Extended Y1, Extended X2, Extended Y2,
                                            std::uint8_t Richtung = richtung::Vorwaerts)
{
    auto e = NeueDxfEntity(entity_art::Linie);
    e->P1 = Punkt3D(X1, Y1, 0);
    e->P2 = Punkt3D(X2, Y2, 0);
    e->Richtung = Richtung;
    return e;
}

inline std::unique_ptr<TIntDxfEntity> Bogen(Extended MX, Extended MY, Extended R, Extended Start,
                                            Extended Ende,
                                            std::uint8_t Richtung = richtung::Gegenuhrzeiger)
{
    auto e = NeueDxfEntity(entity_art::Bogen);
    e->P1 = Punkt3D(MX, MY, 0);
    // P2 is not a point here: X holds the radius, Y the start angle and Z the end angle.
    e->P2 = Punkt3D(R, Start, Ende);
    e->Richtung = Richtung;
    return e;
}

inline std::unique_ptr<TIntDxfEntity> Kreis(Extended MX, Extended MY, Extended R)
{
    auto e = NeueDxfEntity(entity_art::Kreis);
    e->P1 = Punkt3D(MX, MY, 0);
    // A full circle uses the same layout, with angles from 0 to 360. The direction keeps the value
    // set by NeueDxfEntity.
    e->P2 = Punkt3D(R, 0, 360);
    return e;
}

} // namespace veltocam::drawing::test

// The loop wrapper makes the two checks one statement, so the macro also works in an if without
// braces.
#define EXPECT_POINT(X, Y, EX, EY)                                                                 \
    do {                                                                                           \
        EXPECT_NEAR(double(X), double(EX), 1e-9);                                                  \
        EXPECT_NEAR(double(Y), double(EY), 1e-9);                                                  \
    } while (false)
