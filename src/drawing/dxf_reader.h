#pragma once

// The DXF drawing reader (model building): TDxf::LoadFromStream runs the group tokenizer
// (dxf_groups.h), collects and decodes objects (dxf_entities.h) and finishes the items into the
// drawing's lists and tables here.

#include "drawing/records.h"

#include <cstddef>
#include <stdexcept>

namespace veltocam::drawing {

class TDxf;

class DxfBlockFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
inline constexpr const char* DxfZuVieleBlockElemente =
    "Fehlerhafte DXF Datei: die Block-Einf\xFCgungen ergeben zu viele Elemente";

// Turns a line into the arc of a polyline bulge (sweep 4 * arctan |bulge|, counter-clockwise for
// a bulge of 0 or more, clockwise for a negative one). A bow of less than a millionth of a
// micrometre stays the line; other kinds stay.
void BulgeZuBogen(TIntDxfEntity& E, Extended Bulge);

} // namespace veltocam::drawing
