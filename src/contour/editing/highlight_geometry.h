#pragma once
// Geometry of the drawing view's highlights: the radius lines that show an arc's or a circle's
// centre, and the highlight of the free contour editor around its current point.

#include "drawing/records.h"
#include "drawing/tdxf.h"

namespace veltocam::contour {

// Colours of the highlights (Windows colour values $00BBGGRR).
inline constexpr drawing::TColor FarbeRadiusLinie = 0x808080;
inline constexpr drawing::TColor FarbeHervorhebung = 0xFF00FF;

// The two radius lines of a circle or an arc, from its centre towards its start point and towards
// its end point, at the centre's Z; they stop 0.1 short of the radius when the radius is above 0.1.
// Line type 2 (dashed), layer 0, no mark, display colour FarbeRadiusLinie. Other elements give none.
drawing::TEntityListe RadiusLinien(const drawing::TIntDxfEntity& E);

// The free contour editor's highlight around a point between the element before it (Zuvor) and the
// one after it (Danach); either may be missing. Outside face milling, each element in FarbeHervorhebung,
// an arc or a circle preceded by its radius lines. In face milling only the element before (else the
// one after) and the axis-parallel rectangle spanned by its start and end point: four lines in
// FarbeHervorhebung carrying the mark MarkeMarkerFarbe1. All Z values are lowered by MarkerZ. Each
// element carries its display colour in AnzeigeFarbe.
drawing::TEntityListe FreieKonturHervorhebung(const drawing::TIntDxfEntity* Zuvor,
                                              const drawing::TIntDxfEntity* Danach, bool Planen,
                                              drawing::Extended MarkerZ);

} // namespace veltocam::contour
