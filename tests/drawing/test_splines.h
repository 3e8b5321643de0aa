#pragma once

// A cubic B-spline with two inner knots for the spline tests: knots 0 0 0 0 1 2 3 3 3 3,
// control points (0,0) (10,20) (30,-10) (50,25) (70,0) (90,15). Its points at the inner knots,
// by hand: (85/3, 10/3) at 1 and (155/3, 155/12) at 2.

#include "drawing/spline.h"

namespace veltocam::drawing::test {

inline void SetzeBeispielSpline(TsdBSpline3D& K)
{
    K.SetzeGrad(3);
    K.SetzeN(5);
    const Extended knoten[] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    for (int i = 0; i < 10; ++i)
        K.Achse.SetzeKnoten(i, knoten[i]);
    const TPunkt3D punkte[] = {{0, 0, 0}, {10, 20, 0}, {30, -10, 0}, {50, 25, 0}, {70, 0, 0}, {90, 15, 0}};
    for (int i = 0; i < 6; ++i)
        K.SetzePunkt(i, punkte[i]);
}

} // namespace veltocam::drawing::test
