#pragma once

// The pane that shows a drawing object: a QOpenGLWidget whose paint draws the drawing. Windows
// place it into their panes and call Zeichne() whenever the picture must be redrawn; with an
// animation delay set, Zeichne() runs the animation and returns when it is over.

#include "drawing/render/dxf_draw.h"

#include <QOpenGLWidget>

#include <functional>
#include <memory>
#include <string>

namespace veltocam::drawing::render {

class TDxfGLWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // The drawing object must outlive the widget.
    explicit TDxfGLWidget(TDxf& Zeichnung, QWidget* Eltern = nullptr);
    ~TDxfGLWidget() override;

    TDxf& Zeichnung() { return Z_; }
    TDxfZeichner& Zeichner() { return *Zeichner_; }
    // Redraws (an animation runs at once and returns when it is over).
    void Zeichne();
    // Where a failed frame is reported (the reason); the program's error report when unset.
    std::function<void(const std::string& Grund)> FehlerBericht;

protected:
    void initializeGL() override;
    void paintGL() override;
    void closeEvent(QCloseEvent* Ereignis) override;

private:
    void berichte(const char* Grund);
    class TWidgetKontext;
    TDxf& Z_;
    std::unique_ptr<TWidgetKontext> Kontext_;
    std::unique_ptr<TDxfZeichner> Zeichner_;
    // A failed frame is reported once, not again for every repaint until one succeeds.
    bool FehlerGemeldet_ = false;
};

} // namespace veltocam::drawing::render
