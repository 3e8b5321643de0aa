#pragma once

// The fixed sketches of the geometry pages: a general triangle with the names of its sides,
// angles, heights, medians and bisectors (Image1), and a circle, a ring and a segment with the
// names of theirs (Image2). Drawn, not loaded, so that they scale with the screen's font.

#include <QWidget>

namespace veltocam::texttools {

class TGeometrieSkizze : public QWidget {
public:
    enum Art { Dreieck, Kreis };
    TGeometrieSkizze(Art art, QWidget* parent = nullptr);
    Art Skizze() const { return art_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints the sketch into the rectangle (also for printing the page).
    static void Male(Art art, QPainter& p, const QRectF& flaeche);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Art art_;
};

} // namespace veltocam::texttools
