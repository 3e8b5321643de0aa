#pragma once

// The "+" and "-" zoom steps of every picture pane: one rule, and the table of zones of each
// window in this one place. A step adds the step of the highest zone the zoom has reached
// (a zoom below every zone stays as it is); the result never drops below the table's floor.

#include <limits>

namespace veltocam::drawing {

struct TZoomZone {
    double Ab;               // the zone starts at this zoom ...
    double Schritt;          // ... and adds this
    bool AbAusgenommen = false; // the zone starts just above Ab
};

struct TZoomStufen {
    const TZoomZone* Zonen; // ascending by Ab
    int Anzahl;
    double Boden = -std::numeric_limits<double>::infinity();
};

template <class T>
T ZoomStufe(T Zoom, const TZoomStufen& S)
{
    T neu = Zoom;
    for (int i = S.Anzahl - 1; i >= 0; --i) {
        const TZoomZone& z = S.Zonen[i];
        if (Zoom > T(z.Ab) || (!z.AbAusgenommen && Zoom == T(z.Ab))) {
            neu = Zoom + T(z.Schritt);
            break;
        }
    }
    return neu < T(S.Boden) ? T(S.Boden) : neu;
}

namespace zoomstufen {

inline constexpr double Unten = -std::numeric_limits<double>::infinity();
inline constexpr double KleinsterZoom = 2; // the smallest zoom a pane steps down to

// The contour window's drawing pane.
inline constexpr TZoomZone KonturReinZonen[] = {{Unten, 1}, {5, 5},    {50, 10},  {150, 25},
                                                {300, 50},  {500, 100}, {2000, 200}};
inline constexpr TZoomZone KonturRausZonen[] = {{Unten, -1}, {6, -5},     {50, -10},  {150, -25},
                                                {300, -50},  {500, -100}, {2000, -200}};
inline constexpr TZoomStufen KonturRein{KonturReinZonen, 7};
inline constexpr TZoomStufen KonturRaus{KonturRausZonen, 7, KleinsterZoom};

// The drilling window's picture pane: the contour steps without the zone from 2000 %.
inline constexpr TZoomStufen BohrRein{KonturReinZonen, 6};
inline constexpr TZoomStufen BohrRaus{KonturRausZonen, 6, KleinsterZoom};

// The picture view and the picture canvas: as the drilling pane, a negative zoom is not stepped.
inline constexpr TZoomZone BildReinZonen[] = {{0, 1}, {5, 5}, {50, 10}, {150, 25}, {300, 50}, {500, 100}};
inline constexpr TZoomZone BildRausZonen[] = {{0, -1}, {6, -5}, {50, -10}, {150, -25}, {300, -50}, {500, -100}};
inline constexpr TZoomStufen BildRein{BildReinZonen, 6};
inline constexpr TZoomStufen BildRaus{BildRausZonen, 6, KleinsterZoom};

// The print set-up's page: finer steps, tenths below 2 %, never down to 0.
inline constexpr TZoomZone SeitePlusZonen[] = {{0, 0.1}, {2, 1}, {6, 5}, {50, 10}};
inline constexpr TZoomZone SeiteMinusZonen[] = {{0.1, -0.1, true}, {2, -1}, {6, -5}, {50, -10}};
inline constexpr TZoomStufen SeitePlus{SeitePlusZonen, 4};
inline constexpr TZoomStufen SeiteMinus{SeiteMinusZonen, 4};

} // namespace zoomstufen

} // namespace veltocam::drawing
