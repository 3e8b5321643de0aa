#pragma once

// The summary of a loaded drawing on the drilling window's "DXF" page: extents, the elements
// grouped by kind, size and height, the drill diameter the smallest circles suggest and the
// zero point found from a DOWELSYMBOL block or from concentric circles.

#include <string>
#include <vector>

#include "drawing/tdxf.h"
#include "drill/drill_questions.h"

namespace veltocam::drill {

using drawing::Extended;

struct TDXFInfo {
    std::vector<std::string> Zeilen;  // appended to the page's text
    bool DurchmesserGesetzt = false;  // the current drill diameter becomes Durchmesser
    Extended Durchmesser = 0;
    bool NPKGesetzt = false;          // the zero-point circle becomes NPK
    Extended NPK = 0;
    bool OffsetGesetzt = false;       // the zero-point offsets become OffsetX, OffsetY
    Extended OffsetX = 0;
    Extended OffsetY = 0;
};

// Builds the summary of the drawing and marks its smallest circles and the zero-point circle
// with display colours. Durchmesser is the current drill diameter (for the zero-point circle);
// when the smallest circles set a new one, that one is used. When an offset is found the
// drawing's zero point is moved there.
TDXFInfo SetzeDXFInfo(drawing::TDxf& Zeichnung, Extended Durchmesser, const IBohrRueckfrage& R);

// True when |X2 - X1| <= Toleranz and |Y2 - Y1| <= Toleranz.
bool IfXY1InNaeheVonXY2(Extended Toleranz, Extended Y1, Extended X1, Extended Y2, Extended X2);

} // namespace veltocam::drill
