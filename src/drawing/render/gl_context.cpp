// Offscreen OpenGL context with a framebuffer object.

#include "drawing/render/gl_context.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace veltocam::drawing::render {

// Gives the renderer an OpenGL context without a window, drawing into a framebuffer object.
// Erstelle makes the surface and the context, MacheAktuell makes them current and supplies a
// framebuffer of the asked size, and TauschePuffer ends the frame and reads it back. The
// framebuffer exists only after MacheAktuell, so TauschePuffer fails when it comes first.
QSurfaceFormat RenderFormat(bool DoppelPuffer)
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(0);
    f.setSwapBehavior(DoppelPuffer ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
    return f;
}

bool OpenGLVerfuegbar()
{
    // The static runs the probe on the first call only; later calls return that result even if the
    // display changes.
    static const bool verfuegbar = [] {
        QOpenGLContext probe;
        probe.setFormat(RenderFormat(true));
        return probe.create();
    }();
    return verfuegbar;
}

TGLKontext::~TGLKontext() = default;

TOffscreenKontext::TOffscreenKontext(bool AlsFenster) : AlsFenster_(AlsFenster) {}

TOffscreenKontext::~TOffscreenKontext()
{
    Freigeben();
}

bool TOffscreenKontext::Erstelle(std::string& Fehler)
{
    // The old context goes first, so after a failed second call Vorhanden() is false.
    Freigeben();
    auto flaeche = std::make_unique<QOffscreenSurface>();
    flaeche->setFormat(RenderFormat(false));
    flaeche->create();
    auto kontext = std::make_unique<QOpenGLContext>();
    kontext->setFormat(RenderFormat(false));
    if (!flaeche->isValid() || !kontext->create()) {
        Fehler = MeldungKeinAusgabefenster;
        return false;
    }
    // The members are set only once both parts exist, so a failure leaves no half-made pair.
    Flaeche_ = std::move(flaeche);
    Kontext_ = std::move(kontext);
    return true;
}

bool TOffscreenKontext::Vorhanden() const
{
    return Kontext_ != nullptr;
}

bool TOffscreenKontext::MacheAktuell(int Breite, int Hoehe)
{
    if (!Kontext_ || !Kontext_->makeCurrent(Flaeche_.get()))
        return false;
    // Sizes below 1 are raised, so 0 by -5 gives a 1 by 1 framebuffer.
    Breite = std::max(1, Breite);
    Hoehe = std::max(1, Hoehe);
    if (!Puffer_ || Puffer_->size() != QSize(Breite, Hoehe)) {
        // The old framebuffer is released while its context is current and before the new one
        // takes memory.
        Puffer_.reset();
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        Puffer_ = std::make_unique<QOpenGLFramebufferObject>(QSize(Breite, Hoehe), format);
    }
    return Puffer_->isValid() && Puffer_->bind();
}

void TOffscreenKontext::Loese()
{
    if (Kontext_)
        Kontext_->doneCurrent();
}

bool TOffscreenKontext::TauschePuffer(std::string& Fehler)
{
    if (!Puffer_ || !Kontext_) {
        Fehler = "6  Das Handle ist ung\xFCltig.";
        return false;
    }
    // All drawing has to be finished before the framebuffer is read back.
    Kontext_->functions()->glFinish();
    if (MitBild)
        Bild_ = Puffer_->toImage();
    ++Frames_;
    return true;
}

void TOffscreenKontext::Freigeben()
{
    // The framebuffer's OpenGL objects belong to the context and can be deleted only while it is
    // current. Bild_ and Frames_ stay, so the last picture can still be read afterwards.
    if (Kontext_ && Flaeche_ && Kontext_->makeCurrent(Flaeche_.get())) {
        Puffer_.reset();
        Kontext_->doneCurrent();
    }
    Puffer_.reset();
    Kontext_.reset();
    Flaeche_.reset();
}

} // namespace veltocam::drawing::render
