#pragma once

// The icons of the object editor's mouse actions ("Objekt selektieren" ... "End Winkel
// setzen"), drawn at run time: what the action aims at (an element, a contour, a frame, a
// point of a line or an arc, an angle) and how the point is taken: a blue dot sets it where
// the mouse is, a red ring docks it to the nearest snap point.

#include <QIcon>

namespace veltocam::contour {

inline constexpr int MausAktionAnzahl = 13;

// The icon of a mouse action (0 .. MausAktionAnzahl - 1), the same object for every call;
// an empty icon for any other number.
QIcon MausAktionBild(int Aktion);

} // namespace veltocam::contour
