#include "drawing/view_zoom.h"

#include <cmath>

namespace veltocam::drawing {

Extended FensterZoom(int W, int H, Extended w, Extended h, int rand, Extended mmProPixel)
{
    const Extended verhaeltnis = h == 0 ? 1 : std::fabs(w / h);
    Extended zoom = 100;
    if (H != 0 && w != 0 && std::fabs(static_cast<Extended>(W) / H) <= verhaeltnis)
        zoom = 100 * (W - 2 * rand) * mmProPixel / w;
    else if (h != 0)
        zoom = 100 * (H - 2 * rand) * mmProPixel / h;
    if (!std::isfinite(static_cast<double>(zoom)) || zoom <= 0)
        zoom = 100;
    return zoom;
}

void ZentrumUmPunkt(Extended& cx, Extended& cy, Extended px, Extended py, Extended alterZoom, Extended neuerZoom)
{
    if (neuerZoom == 0)
        return;
    cx = px + (cx - px) * alterZoom / neuerZoom;
    cy = py + (cy - py) * alterZoom / neuerZoom;
}

std::optional<Extended> RahmenZoom(Extended zoom, Extended panelBreiteMm, Extended x1, Extended x2)
{
    const Extended breite = std::fabs(x2 - x1);
    if (breite == 0)
        return std::nullopt;
    const Extended neu = zoom * panelBreiteMm / breite;
    if (!std::isfinite(static_cast<double>(neu)) || neu < MinZoom)
        return std::nullopt;
    return neu;
}

bool RahmenSichtbar(Extended dxPixel, Extended dxMm)
{
    return std::fabs(dxPixel) > 20 || std::fabs(dxMm) > 2;
}

} // namespace veltocam::drawing
