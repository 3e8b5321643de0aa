#pragma once

// The closed contours of a drawing that no selection of the job picks. A user may cut such a part
// later from the same sheet, or leave an island standing that he did not pick: a tool that reaches
// across one is worth a warning. A contour here is a face the drawing's lines and arcs enclose, their
// ends joined as the picker joins them: ends that meet, and a gap of up to the picker's closing
// tolerance between two loose ends (a line or arc left with a loose end, and whatever hangs only on
// it, is no part of one); or a single circle. Two parts drawn edge to edge are two contours, whether
// each has its own line along the common edge or both share one. Left out: a contour that is a picked
// one (every element of it was picked, lies on a picked contour, or is one the pick dropped as
// shorter than its minimum length and lies along the copies it kept), and a piece of a picked part cut
// off by a line drawn across it. A drawn contour round what the job picks (a sheet, a part the job
// works in) is one as well: what the picks free of it follows from them.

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
// picks, in the order of their first objects. None for a job whose selections were placed by
// nesting: its copies stand elsewhere than the drawn parts they were made from, which are cut
// nowhere. Elements whose numbers lie beyond any machine's travel (a kilometre) are passed over.
// KuerzerAls: the pick's minimum length ("Kontur Selektion min. Länge"), 0 for none.
std::vector<TGezeichneteKontur> UngewaehlteKonturen(const drawing::TEntityListe& Zeichnung,
                                                    const drawing::TEbenenListe& Ebenen,
                                                    drawing::Extended KuerzerAls = 0);

// Those contours as obstacles (level 0, selection the object number), from height Oben down; their
// sides follow from the contours round them. The caller finishes the set (THindernisse::Fertig).
void SammleUngewaehlteKonturen(const drawing::TEntityListe& Zeichnung, const drawing::TEbenenListe& Ebenen,
                               drawing::Extended KuerzerAls, drawing::Extended Oben, THindernisse& Hindernisse);

} // namespace veltocam::toolpath
