#pragma once

// For the tests that look at texts in a drawing view's picture: the pixels of a drawing box
// that differ from a reference colour, and the picture's colour at a drawing point.

#include "drawing/render/dxf_gl_widget.h"

#include <QImage>
#include <QRect>

#include <optional>

namespace view_text_pixels {

// The picture's colour at the drawing point (x, y); none when the point is outside.
inline std::optional<QRgb> FarbeBei(const QImage& bild, veltocam::drawing::render::TDxfGLWidget& w, double x, double y)
{
    int px = 0, py = 0, t = 0;
    w.Zeichner().WeltZuBildschirm(x, y, 0, px, py, t);
    if (!bild.rect().contains(px, py))
        return std::nullopt;
    return bild.pixel(px, py) & 0xFFFFFF;
}

// How many pixels of the drawing box (x0, y0)-(x1, y1) are not of the colour `hintergrund`.
inline int VordergrundIn(const QImage& bild, veltocam::drawing::render::TDxfGLWidget& w, QRgb hintergrund, double x0,
                         double y0, double x1, double y1)
{
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0, t = 0;
    w.Zeichner().WeltZuBildschirm(x0, y0, 0, px0, py0, t);
    w.Zeichner().WeltZuBildschirm(x1, y1, 0, px1, py1, t);
    const QRect r = QRect(QPoint(px0, py0), QPoint(px1, py1)).normalized().intersected(bild.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (bild.pixel(x, y) & 0xFFFFFF) != hintergrund;
    return n;
}

} // namespace view_text_pixels
