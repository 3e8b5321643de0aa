#pragma once

// Picking an element of the loaded drawing in the drilling window without widgets: the smallest
// circle or arc around the click, else the first point or line within 1 mm, with the text that
// describes it next to the mouse position.

#include <cstddef>
#include <string>

#include "drawing/tdxf.h"
#include "drill/drill_settings.h"

namespace veltocam::drill {

struct TZeichnungsWahl {
    std::ptrdiff_t Index = -1; // in the drawing's main list, -1 for none
    std::string Text;          // its description
};

// The texts the description begins with (the window's texts 159 and 163).
struct TMarkenTexte {
    std::string Punkt = "  (Markierung X= ";
    std::string Strecke = "  (Markierung X1=";
};

// "  (Markierung X= " + X + " mm  Y= " + Y + " mm  \xF8= " + diameter + ")" for a circle.
std::string BohrMarkenText(const std::string& Text159, const drawing::TIntDxfEntity& Kreis);
// "  (Markierung X1=" + X1 + " Y1=" + Y1 + "  X2=" + X2 + " Y2=" + Y2 + " mm)" for a line.
std::string StreckenMarkenText(const std::string& Text163, const drawing::TIntDxfEntity& Linie);

// The overlay list of a picture (Markierungen) marks that element: a red copy of it whose
// Kennung keeps its former display colour; an index outside the main list leaves it empty.
void SetzeMarkierung(drawing::TDxf& Z, std::ptrdiff_t Index);

// Walks the main list: a circle or arc whose square (centre +- radius) holds the point and whose
// radius is below every one before becomes the choice; a point within 1 mm in X and Y, or a
// line within 1 mm whose perpendicular foot lies on it, becomes the choice and ends the walk.
// Texts are never picked.
TZeichnungsWahl WaehleZeichnungsElement(const drawing::TDxf& Z, Extended X, Extended Y, const TMarkenTexte& Texte = {});

} // namespace veltocam::drill
