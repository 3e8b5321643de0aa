#pragma once

// The closed contours of a drawing that no selection of the job picks. A user may cut such a part
// later from the same sheet, or leave an island standing that he did not pick: a tool that reaches
// across one is worth a warning. A contour here is a set of lines and arcs that close up among
// themselves (every end meets another end; a line or arc with a loose end, and whatever hangs only
// on it, is no part of one) or a single circle. Elements that a selection was picked from, and
// elements that lie on a picked contour, are left out first.

#include <vector>

#include "drawing/records.h"
#include "toolpath/control_check.h"

namespace veltocam::toolpath {

struct TGezeichneteKontur {
    std::vector<const drawing::TIntDxfEntity*> Elemente;
    // The object (1-based index in the drawing's element list, the row of the object table) of its
    // first element.
    int Objekt = 0;
};

// The closed contours of the drawing's lines, arcs and circles that no selection of the levels
// picks. None for a job whose selections were placed by nesting: its copies stand elsewhere than the
// drawn parts they were made from, which are cut nowhere.
std::vector<TGezeichneteKontur> UngewaehlteKonturen(const drawing::TEntityListe& Zeichnung,
                                                    const drawing::TEbenenListe& Ebenen);

// Those contours as obstacles (level 0, selection the object number), from height Oben down.
void SammleUngewaehlteKonturen(const drawing::TEntityListe& Zeichnung, const drawing::TEbenenListe& Ebenen,
                               drawing::Extended Oben, THindernisse& Hindernisse);

} // namespace veltocam::toolpath
