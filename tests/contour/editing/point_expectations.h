#pragma once

// Expectations on element points shared by the object-editor tests.

#include <gtest/gtest.h>

#include "drawing/element_geometry.h"

namespace veltocam::contour::test {

inline void ErwartePunkt(double x, double y, drawing::Extended ax, drawing::Extended ay, double tol = 1e-4)
{
    EXPECT_NEAR(static_cast<double>(ax), x, tol);
    EXPECT_NEAR(static_cast<double>(ay), y, tol);
}

// The start and end point in the element's running direction.
inline void ErwarteStartEnde(const drawing::TIntDxfEntity& e, double sx, double sy, double ex, double ey)
{
    drawing::Extended x = 0, y = 0;
    drawing::EntityStartPunkt(e, x, y);
    {
        SCOPED_TRACE("start point");
        ErwartePunkt(sx, sy, x, y);
    }
    drawing::EntityEndPunkt(e, x, y);
    SCOPED_TRACE("end point");
    ErwartePunkt(ex, ey, x, y);
}

} // namespace veltocam::contour::test
