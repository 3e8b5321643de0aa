#pragma once

// The OpenGL contexts a drawing object draws into: an offscreen context with a framebuffer object
// (canvas draws, pictures, tests) and the context of a QOpenGLWidget (see dxf_gl_widget.h). Both
// ask Qt for a compatibility-profile context so that the OpenGL 1.x calls, display lists and GLU
// of the renderer work.

#include <QImage>
#include <QSurfaceFormat>

#include <memory>
#include <string>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace veltocam::drawing::render {

// The message of a context that cannot be made (Windows-1252, lines separated by a carriage return).
inline constexpr const char* MeldungKeinAusgabefenster =
    "OpenGL-Fehler: Ausgabefenster konnte nich Initialisiert werden!\rKeine Darstellung m\xF6glich!";

// The surface format of every context of the renderer: compatibility profile, 24 depth bits.
QSurfaceFormat RenderFormat(bool DoppelPuffer);

// Whether this display gives OpenGL contexts of that format at all (asked once a process). A
// platform without OpenGL (Qt's offscreen platform, a remote display without GLX) takes no
// QOpenGLWidget: Qt's composition of a window holding one fails there.
bool OpenGLVerfuegbar();

class TGLKontext {
public:
    virtual ~TGLKontext();
    // Creates the context; false with a message in Fehler when none can be made.
    virtual bool Erstelle(std::string& Fehler) = 0;
    virtual bool Vorhanden() const = 0;
    // Makes it current (and prepares a drawing surface of the given size).
    virtual bool MacheAktuell(int Breite, int Hoehe) = 0;
    virtual void Loese() = 0;
    // Shows the frame; false when that failed, with the error number, two blanks and the
    // system's text in Fehler.
    virtual bool TauschePuffer(std::string& Fehler) = 0;
    virtual void Freigeben() = 0;
    // An output window keeps its own zoom; a canvas always shows the whole drawing.
    virtual bool IstFenster() const = 0;
};

// An offscreen context drawing into a framebuffer object of the asked size.
class TOffscreenKontext : public TGLKontext {
public:
    explicit TOffscreenKontext(bool AlsFenster = false);
    ~TOffscreenKontext() override;
    bool Erstelle(std::string& Fehler) override;
    bool Vorhanden() const override;
    bool MacheAktuell(int Breite, int Hoehe) override;
    void Loese() override;
    bool TauschePuffer(std::string& Fehler) override;
    void Freigeben() override;
    bool IstFenster() const override { return AlsFenster_; }
    // The picture of the last frame (the framebuffer read back at each swap).
    const QImage& Bild() const { return Bild_; }
    // Number of frames shown since creation.
    int Frames() const { return Frames_; }
    // Whether each frame is read back into Bild() (on by default).
    bool MitBild = true;

private:
    bool AlsFenster_;
    std::unique_ptr<QOffscreenSurface> Flaeche_;
    std::unique_ptr<QOpenGLContext> Kontext_;
    std::unique_ptr<QOpenGLFramebufferObject> Puffer_;
    QImage Bild_;
    int Frames_ = 0;
};

} // namespace veltocam::drawing::render
