#pragma once

// What the picture view shows, without widgets: the picture (the window's own copy at zoom 100)
// with its own and its shown size, the angle it is turned by, the surface rectangle in the
// client area, and whether the view fits the picture to the window ("Optimal"). The surface
// widget shows it; the print set-up takes the picture from it turned as shown.

#include "print/canvas/picture_canvas.h"

#include <memory>

namespace veltocam::drawing {
class TDxf;
}

namespace veltocam::print {

struct TBildAnsichtModell {
    std::shared_ptr<drawing::TDxf> Bild;
    int EigenBreite = 0; // the picture's own size at zoom 100, unturned
    int EigenHoehe = 0;
    int BildBreite = 0;  // as shown: crossed for 90 and 270 degrees
    int BildHoehe = 0;
    int Winkel = 0;      // 0, 90, 180, 270
    TBildRechteck Flaeche;
    bool OptimalModus = false;

    // A new picture, unturned.
    void SetzeBild(std::shared_ptr<drawing::TDxf> B, int Breite, int Hoehe);
    // Turns by 90 degrees (Links: counter-clockwise); the shown width and height change places.
    void Drehe(bool Links);
    // The zoom the surface shows: its width against the shown width at 100.
    double AktZoom() const;
    // The surface's size at a zoom (its position stays).
    void GroesseBeiZoom(double Zoom);
};

} // namespace veltocam::print
