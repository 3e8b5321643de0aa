// The drawing elements' stage as a texture laid over the frame.

#include "drawing/render/elements_picture.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

#include <GL/gl.h>

#include <cstring>

namespace veltocam::drawing::render {

namespace {

// Feeds the bytes into H one at a time, XOR first and then the multiply, as in FNV-1a; unsigned
// overflow simply wraps. The result goes back in as the next H, so the order of the calls counts
// as much as the bytes. From H = 0, a single byte 1 gives 0x100000001b3.
std::uint64_t Mische(std::uint64_t H, const void* Daten, std::size_t Laenge)
{
    const auto* b = static_cast<const unsigned char*>(Daten);
    for (std::size_t i = 0; i < Laenge; ++i)
        H = (H ^ b[i]) * 0x100000001b3ULL;
    return H;
}

} // namespace

TElementeBild::TElementeBild() = default;

TElementeBild::~TElementeBild()
{
    // The textures and the frame buffer are deleted only in the context that made them (the
    // pane makes it current before it goes). The program goes in any case: Qt frees its GL
    // object through the context's share group (at once, later, or not at all when the context
    // is gone), never through another context.
    QOpenGLContext* k = QOpenGLContext::currentContext();
    if (k == nullptr || k != Kontext_) {
        Programm_.reset();
        return;
    }
    if (Puffer_ != 0)
        k->functions()->glDeleteFramebuffers(1, &Puffer_);
    // Name 0 stands for a texture that was not made yet.
    for (GLuint t : {Textur_, Maske_, Weiss_})
        if (t != 0)
            glDeleteTextures(1, &t);
}

// Only drops the names without a glDelete call: they belong to the former context, and in the
// current one the same numbers may name other objects. The zeros make male() create everything
// anew.
void TElementeBild::Vergessen()
{
    // Its GL object went with its context; the object itself is freed here.
    Programm_.reset();
    Textur_ = Maske_ = Weiss_ = Puffer_ = 0;
    Breite_ = Hoehe_ = 0;
    Gueltig_ = false;
    Unmoeglich_ = false;
    Kontext_ = nullptr;
}

// Repaints the textures through male() only when the hash of list and state differs from that of
// the last painting, then lays them over the frame through lege(). A second call with nothing
// changed costs one textured quad. False means that no picture was laid.
bool TElementeBild::Zeichne(unsigned Liste, std::uint64_t ListenSchluessel)
{
    QOpenGLContext* k = QOpenGLContext::currentContext();
    if (k == nullptr || Liste == 0)
        return false;
    if (k != Kontext_) {
        Vergessen();
        Kontext_ = k;
        // Settled once per context; a later failure sets the same flag, and only a change of
        // context clears it.
        Unmoeglich_ = !k->functions()->hasOpenGLFeature(QOpenGLFunctions::Framebuffers);
    }
    if (Unmoeglich_)
        return false;
    // Everything the list's picture depends on besides the list itself.
    GLint ansicht[4] = {};
    GLdouble projektion[16] = {}, modell[16] = {};
    GLint flaechen[2] = {};
    GLfloat breiten[2] = {};
    glGetIntegerv(GL_VIEWPORT, ansicht);
    glGetDoublev(GL_PROJECTION_MATRIX, projektion);
    glGetDoublev(GL_MODELVIEW_MATRIX, modell);
    glGetIntegerv(GL_POLYGON_MODE, flaechen);
    glGetFloatv(GL_LINE_WIDTH, &breiten[0]);
    glGetFloatv(GL_POINT_SIZE, &breiten[1]);
    unsigned char an[8] = {};
    const GLenum schalter[] = {GL_BLEND, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_POINT_SMOOTH,
                               GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_STIPPLE, GL_TEXTURE_2D};
    for (std::size_t i = 0; i < 8; ++i)
        an[i] = glIsEnabled(schalter[i]);
    // The line pattern is not among them: the list switches it itself before its first line.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    h = Mische(h, &Liste, sizeof Liste);
    // The list's name alone would not show that it was compiled again with other contents; the
    // caller's key has to change for that.
    h = Mische(h, &ListenSchluessel, sizeof ListenSchluessel);
    h = Mische(h, ansicht, sizeof ansicht);
    h = Mische(h, projektion, sizeof projektion);
    h = Mische(h, modell, sizeof modell);
    h = Mische(h, flaechen, sizeof flaechen);
    h = Mische(h, breiten, sizeof breiten);
    h = Mische(h, an, sizeof an);
    const int breite = ansicht[2], hoehe = ansicht[3];
    // An empty viewport is no lasting failure, so Unmoeglich_ stays as it is and a later call can
    // succeed.
    if (breite <= 0 || hoehe <= 0)
        return false;
    if (!Gueltig_ || h != Schluessel_) {
        // Withdrawn before painting, because male() overwrites the textures and may stop halfway.
        Gueltig_ = false;
        if (!male(Liste, breite, hoehe)) {
            Unmoeglich_ = true;
            return false;
        }
        Schluessel_ = h;
        Gueltig_ = true;
    }
    if (!lege()) {
        Unmoeglich_ = true;
        return false;
    }
    return true;
}

// Runs the list twice into textures of the viewport's size, once for colour and once for the mask.
// It takes the matrices and switches as they are, so it must run in the same state that Zeichne()
// hashed.
bool TElementeBild::male(unsigned Liste, int Breite, int Hoehe)
{
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    if (!Programm_) {
        // Held locally until linked, so a failed build leaves Programm_ empty. The vertex shader
        // passes positions through untransformed, which makes the frame's matrices irrelevant to
        // the quad.
        auto p = std::make_unique<QOpenGLShaderProgram>();
        // A pixel the list drew takes the list's colour and alpha; the others stay.
        const bool ok =
            p->addShaderFromSourceCode(QOpenGLShader::Vertex, "void main() {\n"
                                                              "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                                                              "  gl_Position = gl_Vertex;\n"
                                                              "}\n") &&
            p->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                       "uniform sampler2D farbe;\n"
                                       "uniform sampler2D maske;\n"
                                       "void main() {\n"
                                       "  if (texture2D(maske, gl_TexCoord[0].st).r < 0.5) discard;\n"
                                       "  gl_FragColor = texture2D(farbe, gl_TexCoord[0].st);\n"
                                       "}\n") &&
            p->link();
        if (!ok)
            return false;
        Programm_ = std::move(p);
    }
    GLint alterPuffer = 0, alteTextur = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &alterPuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &alteTextur);
    // Creates the name on first use, otherwise replaces the storage under the same name; null data
    // only reserves it. There are no mipmap levels, so the minifying filter must be one that needs
    // none. T stays bound afterwards.
    const auto neu = [](GLuint& T, int B, int H, const void* Daten) {
        if (T == 0)
            glGenTextures(1, &T);
        glBindTexture(GL_TEXTURE_2D, T);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, B, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, Daten);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    if (Weiss_ == 0) {
        const unsigned char weiss[4] = {255, 255, 255, 255};
        neu(Weiss_, 1, 1, weiss);
    }
    if (Breite != Breite_ || Hoehe != Hoehe_) {
        neu(Textur_, Breite, Hoehe, nullptr);
        neu(Maske_, Breite, Hoehe, nullptr);
        Breite_ = Breite;
        Hoehe_ = Hoehe;
    }
    // Put back before the list runs, or its first pass would find one of the textures made above
    // in place of the frame's own.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(alteTextur));
    if (Puffer_ == 0)
        f->glGenFramebuffers(1, &Puffer_);
    f->glBindFramebuffer(GL_FRAMEBUFFER, Puffer_);
    GLint ansicht[4] = {};
    GLfloat loeschfarbe[4] = {};
    glGetIntegerv(GL_VIEWPORT, ansicht);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, loeschfarbe);
    bool fertig = true;
    // Colour first, then the mask. The mask is needed because a fragment drawn black with alpha 0
    // looks like the cleared ground in the colour texture. No depth buffer is attached, so later
    // parts of the list cover earlier ones.
    for (const bool maske : {false, true}) {
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maske ? Maske_ : Textur_, 0);
        if (f->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            fertig = false;
            // Leaves the loop rather than the method, so that the state below is still restored.
            break;
        }
        // The list drawn onto nothing with the frame's matrices and states; for the mask with
        // every fragment white.
        glViewport(0, 0, Breite, Hoehe);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (maske) {
            glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, Weiss_);
            // REPLACE ignores the colours the list sets, and any texture coordinate hits the
            // single white texel.
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            glCallList(Liste);
            glPopAttrib();
        } else {
            glCallList(Liste);
        }
    }
    glClearColor(loeschfarbe[0], loeschfarbe[1], loeschfarbe[2], loeschfarbe[3]);
    glViewport(ansicht[0], ansicht[1], ansicht[2], ansicht[3]);
    f->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(alterPuffer));
    return fertig;
}

bool TElementeBild::lege()
{
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    // Covers the switches, polygon mode and current texture coordinates changed below; the program
    // and the bindings are put back by hand.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT |
                 GL_COLOR_BUFFER_BIT);
    // Each of these could alter or drop fragments of the quad; with blending off, the stored
    // colour and alpha replace the pixel as they are.
    for (GLenum w : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE,
                     GL_ALPHA_TEST, GL_LIGHTING, GL_FOG})
        glDisable(w);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    GLint alteEinheit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &alteEinheit);
    const bool ok = Programm_->bind();
    if (ok) {
        // Samplers take the number of a texture unit, not a texture name; 0 and 1 match the units
        // bound below.
        Programm_->setUniformValue("farbe", 0);
        Programm_->setUniformValue("maske", 1);
        f->glActiveTexture(GL_TEXTURE1);
        GLint alteMaske = 0;
        // The query answers for the active unit only, so each unit's old binding is read after
        // switching to it.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &alteMaske);
        glBindTexture(GL_TEXTURE_2D, Maske_);
        f->glActiveTexture(GL_TEXTURE0);
        GLint alteFarbe = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &alteFarbe);
        glBindTexture(GL_TEXTURE_2D, Textur_);
        // Texel for pixel over the whole viewport.
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        Programm_->release();
        // Unit 0 is still active here, so its binding goes back first.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(alteFarbe));
        f->glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(alteMaske));
    }
    f->glActiveTexture(static_cast<GLenum>(alteEinheit));
    glPopAttrib();
    return ok;
}

} // namespace veltocam::drawing::render
