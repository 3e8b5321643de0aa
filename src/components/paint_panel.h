#pragma once

// TCPaintPanel: a panel whose surface its owner paints (the drawing surfaces). With OnPaint
// set the panel draws only its bevels, is not erased before painting and shows no caption;
// without it, it paints as a plain panel with its caption.

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

class QPainter;

namespace veltocam::components {

class TCPaintPanel : public QFrame {
public:
    enum TBevel { bvNone, bvLowered, bvRaised };

    explicit TCPaintPanel(QWidget* parent = nullptr);

    // Paints the surface; the painter is the panel's canvas.
    std::function<void(TCPaintPanel*, QPainter&)> OnPaint() const { return onPaint_; }
    void SetOnPaint(std::function<void(TCPaintPanel*, QPainter&)> malen);

    QString Caption;
    Qt::Alignment Alignment = Qt::AlignHCenter;
    TBevel BevelOuter = bvRaised;
    TBevel BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    QColor Color;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void(TCPaintPanel*, QPainter&)> onPaint_;
};

} // namespace veltocam::components
