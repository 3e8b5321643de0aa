// The drawing pane on a QOpenGLWidget.

#include "drawing/render/dxf_gl_widget.h"
#include "platform/error_hook.h"

#include <QCloseEvent>
#include <QOpenGLContext>

#include <exception>

namespace veltocam::drawing::render {

// The widget's own context: made current through the widget (which binds its framebuffer);
// a frame shows when the widget composes it.
class TDxfGLWidget::TWidgetKontext : public TGLKontext {
public:
    explicit TWidgetKontext(QOpenGLWidget& W) : W_(W) {}
    bool Erstelle(std::string& Fehler) override
    {
        if (!W_.context() || !W_.context()->isValid()) {
            Fehler = MeldungKeinAusgabefenster;
            return false;
        }
        return true;
    }
    bool Vorhanden() const override { return W_.context() != nullptr; }
    bool MacheAktuell(int, int) override
    {
        if (!W_.context())
            return false;
        W_.makeCurrent();
        return QOpenGLContext::currentContext() == W_.context();
    }
    void Loese() override {}
    bool TauschePuffer(std::string&) override
    {
        // Inside the widget's own paint the frame shows when the paint returns; a frame drawn
        // outside it (an animation) asks the widget to show its framebuffer.
        if (!ImMalen)
            W_.update();
        return true;
    }
    bool ImMalen = false;
    void Freigeben() override {}
    bool IstFenster() const override { return true; }

private:
    QOpenGLWidget& W_;
};

TDxfGLWidget::TDxfGLWidget(TDxf& Zeichnung, QWidget* Eltern)
    : QOpenGLWidget(Eltern), Z_(Zeichnung), Kontext_(std::make_unique<TWidgetKontext>(*this))
{
    setFormat(RenderFormat(true));
    Zeichner_ = std::make_unique<TDxfZeichner>(Z_, *Kontext_);
}

TDxfGLWidget::~TDxfGLWidget()
{
    if (context())
        makeCurrent();
    Zeichner_.reset();
    if (context())
        doneCurrent();
}

void TDxfGLWidget::closeEvent(QCloseEvent* Ereignis)
{
    // Closing the pane ends a running animation.
    Z_.AnimationVerzoegerung = 0;
    QOpenGLWidget::closeEvent(Ereignis);
}

void TDxfGLWidget::initializeGL()
{
    // A new context (the first show, or the pane moved into another window): the display lists
    // of an earlier one went with it.
    if (Zeichner_)
        Zeichner_->Renderer.KontextVerloren();
}

void TDxfGLWidget::paintGL()
{
    // While an animation runs the frame in the framebuffer is the picture: nothing to redraw.
    if (Z_.Zeichnet)
        return;
    const qreal f = devicePixelRatioF();
    Kontext_->ImMalen = true;
    struct Ende {
        TWidgetKontext& K;
        ~Ende() { K.ImMalen = false; }
    } ende{*Kontext_};
    // Nothing may unwind through Qt's paint code: a failed frame is reported and left as it is.
    try {
        Zeichner_->Draw(0, 0, static_cast<int>(width() * f), static_cast<int>(height() * f));
        FehlerGemeldet_ = false;
    } catch (const std::exception& e) {
        berichte(e.what());
    } catch (...) {
        berichte("");
    }
}

void TDxfGLWidget::berichte(const char* Grund)
{
    if (!FehlerGemeldet_) {
        if (FehlerBericht)
            FehlerBericht(Grund);
        else
            platform::AusnahmeBerichten("TDxfGLWidget.paintGL");
    }
    FehlerGemeldet_ = true;
}

void TDxfGLWidget::Zeichne()
{
    if (Z_.AnimationVerzoegerung < 1 || !isVisible() || !context()) {
        update();
        return;
    }
    const qreal f = devicePixelRatioF();
    Zeichner_->Draw(0, 0, static_cast<int>(width() * f), static_cast<int>(height() * f));
}

} // namespace veltocam::drawing::render
