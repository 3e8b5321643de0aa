#pragma once

// Small helpers shared by the renderer's sources.

#include "drawing/records.h"

#include <cmath>

namespace veltocam::drawing::render::detail {

inline constexpr drawing::Extended Pi = 3.14159265358979323846L;

inline float F(drawing::Extended W) { return static_cast<float>(W); }

inline drawing::Extended Rad(drawing::Extended Grad) { return Grad * Pi / 180; }

// The directions of the vertices of an arc from angle Start (degrees) in steps of Schritt: one
// sine and cosine for the start and one for the step, then each further direction by turning the
// last one by the step in double precision.
class TBogenDrehung {
public:
    TBogenDrehung(drawing::Extended Start, drawing::Extended Schritt)
        : C_(std::cos(static_cast<double>(Rad(Start)))), S_(std::sin(static_cast<double>(Rad(Start)))),
          DC_(std::cos(static_cast<double>(Rad(Schritt)))), DS_(std::sin(static_cast<double>(Rad(Schritt))))
    {
    }
    double Cos() const { return C_; }
    double Sin() const { return S_; }
    void Weiter()
    {
        const double c = C_ * DC_ - S_ * DS_;
        S_ = S_ * DC_ + C_ * DS_;
        C_ = c;
    }

private:
    double C_, S_, DC_, DS_;
};

} // namespace veltocam::drawing::render::detail
