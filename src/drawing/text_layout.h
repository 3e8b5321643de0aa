#pragma once

// Text finishing: a text element's second point is put at the end of the text as its font
// measures it, and an MTEXT is laid out into one plain text element per piece and line.

#include "drawing/records.h"

namespace veltocam::drawing {

class TDxf;

// The justification of a TEXT or ATTRIB as the file gives it: horizontal 0 left, 1 centre,
// 2 right, 3 aligned (between the two points, height follows), 4 middle, 5 fit (between the
// two points, width follows); vertical 0 baseline, 1 bottom, 2 middle, 3 top. Punkt is the
// second alignment point, in the element's own coordinates.
struct TTextAusrichtung {
    std::int32_t Horizontal = 0;
    std::int32_t Vertikal = 0;
    bool PunktGegeben = false;
    TPunkt3D Punkt;
};

// Moves a justified text so that it starts at its insertion point like every other text: its
// measured width (and its height) placed against the alignment point as the justification says.
// Aligned and fit texts take the angle of their two points and scale height or width factor so
// that the text runs from the first point to the second. Nothing for a left baseline text.
void TextAusrichten(TDxf& Zeichnung, TIntDxfEntity& Text, const TTextAusrichtung& A);

// The text step for the text at Index of the list and every element after it (an MTEXT is laid
// out first; ReferenzBreite is its group 41). Gespiegelt: the MTEXT is the mirror image of one
// laid out as usual (a mirrored insertion, or seen from below): its lines follow each other
// upwards of its direction, as the mirror carries the usual downward steps.
void TextAbschliessen(TDxf& Zeichnung, TEntityListe& Liste, std::size_t Index, Extended ReferenzBreite,
                      bool Gespiegelt = false);
// The second half of the text step for one text already laid out: P2 := P1 plus the measured
// width in X, turned about P1 to Drehung.
void TextRichtungspunkt(TDxf& Zeichnung, TIntDxfEntity& Text);

} // namespace veltocam::drawing
