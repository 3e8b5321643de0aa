/*
 * Converts element types between their compensation forms and derives a line type from the pressed
 * button. The types lie in groups of consecutive numbers, so a form is the group's first number
 * plus the contour type.
 */
#include "toolpath/cnc_types.h"

namespace veltocam::toolpath {

CNCEntityType GetEntityTypeAlsG40(CNCEntityType Typ) noexcept
{
    switch (Typ) {
    case 2:
    case 3:
        return 1;
    case 5:
    case 6:
        return 4;
    case 8:
    case 9:
        return 7;
    case 12:
    case 13:
        return 11;
    default:
        return Typ;
    }
}

void SetEntryListEntityTypeNachKonturType(drawing::TEntityListe* Liste, KonturType Kontur) noexcept
{
    // A contour type of 3 would spill into the next group: 1 + 3 turns a line into a clockwise
    // arc.
    if (Liste == nullptr || Liste->empty() || Kontur > 2)
        return;
    // Type 8 under G42 becomes 7 + 2 = 9, while 10 matches no group and stays. Entries must not be
    // null.
    for (auto& e : *Liste) {
        const CNCEntityType t = e->Typ;
        if (t >= 1 && t <= 3)
            e->Typ = static_cast<CNCEntityType>(1 + Kontur);
        else if (t >= 4 && t <= 6)
            e->Typ = static_cast<CNCEntityType>(4 + Kontur);
        else if (t >= 7 && t <= 9)
            e->Typ = static_cast<CNCEntityType>(7 + Kontur);
        else if (t >= 11 && t <= 14)
            e->Typ = static_cast<CNCEntityType>(11 + Kontur);
    }
}

CNCEntityType GetAktSelectWDxfEntityTypeG1FromSelectListData(const drawing::TSelectListData& Selektion) noexcept
{
    switch (Selektion.Knopf) {
    case knopf::G40:
        return 1;
    case knopf::G41M:
    case knopf::G41B:
        return 2;
    case knopf::G1:
        return 10;
    default:
        return 3;
    }
}

} // namespace veltocam::toolpath
