#pragma once

// Text finishing: a text element's second point is put at the end of the text as its font
// measures it, and an MTEXT is laid out into one plain text element per piece and line.

#include "drawing/records.h"

namespace veltocam::drawing {

class TDxf;

// The text step for the text at Index of the list and every element after it (an MTEXT is laid
// out first; ReferenzBreite is its group 41).
void TextAbschliessen(TDxf& Zeichnung, TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite);
// The second half of the text step for one text already laid out: P2 := P1 plus the measured
// width in X, turned about P1 to Drehung.
void TextRichtungspunkt(TDxf& Zeichnung, TIntDxfEntity& Text);

} // namespace veltocam::drawing
