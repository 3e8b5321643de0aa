#pragma once

// The reduced DXF writer: one ENTITIES section of LINE, CIRCLE, ARC and POINT entities with a
// colour, flat at Z 0, without header, tables, blocks or layers.

#include "drawing/records.h"

#include <string>
#include <vector>

namespace veltocam::drawing {

class TDxf;

// A coordinate or radius: fixed point with ten decimals, trailing zeros removed down to one
// digit after the ".".
std::string DxfZahl(Extended Wert);
// The colour line: Farbe 0..255 right-aligned in six characters, otherwise "     7".
std::string DxfFarbe(const TIntDxfEntity& E);
// The lines of the file (without line ends).
std::vector<std::string> DxfZeilen(const TDxf& Zeichnung, bool MitSelektionen, bool MitBeschriftungen);

} // namespace veltocam::drawing
