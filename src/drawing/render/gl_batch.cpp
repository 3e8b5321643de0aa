// Joining consecutive small primitives while the elements' list is recorded.

#include "drawing/render/gl_batch.h"

#include <GL/gl.h>

namespace veltocam::drawing::render {

void TGLBuendler::Leeren()
{
    if (Offen_ && !Innen_) {
        Ziel_.End();
        Offen_ = false;
    }
}

void TGLBuendler::ModusSenden()
{
    Leeren();
    if (!ModusGewuenscht_ || (ModusGesendet_ && GesendeterModus_ == Modus_))
        return;
    Ziel_.PolygonMode(GL_FRONT_AND_BACK, Modus_);
    ModusGesendet_ = true;
    GesendeterModus_ = Modus_;
}

void TGLBuendler::Abschliessen()
{
    ModusSenden();
}

void TGLBuendler::PolygonMode(GLenumWert S, GLenumWert M)
{
    if (S == GL_FRONT_AND_BACK) {
        ModusGewuenscht_ = true;
        Modus_ = M;
        return;
    }
    // One face alone: what was asked for both goes first, then the target's mode is unknown.
    ModusSenden();
    Ziel_.PolygonMode(S, M);
    ModusGesendet_ = false;
}

void TGLBuendler::Enable(GLenumWert W)
{
    Leeren();
    if (W == GL_LINE_STIPPLE)
        Gestrichelt_ = true;
    Ziel_.Enable(W);
}

void TGLBuendler::Disable(GLenumWert W)
{
    Leeren();
    if (W == GL_LINE_STIPPLE)
        Gestrichelt_ = false;
    Ziel_.Disable(W);
}

void TGLBuendler::Begin(GLenumWert Modus)
{
    if (Modus != GL_LINES && Modus != GL_LINE_STRIP && Modus != GL_LINE_LOOP && Modus != GL_POINTS)
        ModusSenden();
    Innen_ = true;
    StreifenAlsLinien_ = Modus == GL_LINE_STRIP && !Gestrichelt_;
    const GLenumWert ziel = StreifenAlsLinien_ ? GL_LINES : Modus;
    Durchreichen_ = !(ziel == GL_LINES || ziel == GL_POINTS);
    HatLetzten_ = false;
    if (Offen_ && (Durchreichen_ || ziel != BatchModus_)) {
        Ziel_.End();
        Offen_ = false;
    }
    if (!Offen_) {
        Ziel_.Begin(ziel);
        Offen_ = true;
        BatchModus_ = ziel;
    }
}

void TGLBuendler::End()
{
    Innen_ = false;
    if (Durchreichen_) {
        Ziel_.End();
        Offen_ = false;
    }
}

void TGLBuendler::Vertex3f(float X, float Y, float Z)
{
    if (Innen_ && StreifenAlsLinien_) {
        if (HatLetzten_) {
            Ziel_.Vertex3f(Letzter_[0], Letzter_[1], Letzter_[2]);
            Ziel_.Vertex3f(X, Y, Z);
        }
        Letzter_ = {X, Y, Z};
        HatLetzten_ = true;
        return;
    }
    Ziel_.Vertex3f(X, Y, Z);
}

void TGLBuendler::Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    // Colours may change inside a primitive, so a batch stays open across them.
    Ziel_.Color3ub(R, G, B);
}

} // namespace veltocam::drawing::render
