#pragma once

// The drawing the picture view and print set-up tests load: a frame of 200 x 100 mm with a
// diagonal from its bottom-left to its top-right corner, as DXF text.

#include <sstream>
#include <string>

namespace veltocam::print_test {

inline std::string RahmenDxf()
{
    std::ostringstream s;
    auto linie = [&s](double x1, double y1, double x2, double y2) {
        s << "0\nLINE\n8\n0\n10\n" << x1 << "\n20\n" << y1 << "\n30\n0\n11\n" << x2 << "\n21\n" << y2 << "\n31\n0\n";
    };
    s << "0\nSECTION\n2\nENTITIES\n";
    linie(0, 0, 200, 0);
    linie(200, 0, 200, 100);
    linie(200, 100, 0, 100);
    linie(0, 100, 0, 0);
    linie(0, 0, 200, 100);
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

} // namespace veltocam::print_test
