#pragma once

// A pass-through of the OpenGL calls that joins consecutive small primitives into one: runs of
// separate lines and points, and line strips while no stipple is on (a solid strip covers the
// same pixels as its segments drawn apart). The polygon mode of both faces is sent only when a
// polygon is drawn (or anything else that may depend on it), so that lines between two bands do
// not part them. Used while display lists are recorded, so that replaying them costs few draws;
// the picture stays the same.

#include "drawing/render/gl_calls.h"

#include <array>
#include <vector>

namespace veltocam::drawing::render {

class TGLBuendler : public TGLAufrufe {
public:
    explicit TGLBuendler(TGLAufrufe& Ziel) : Ziel_(Ziel) {}
    ~TGLBuendler() override { Leeren(); }
    // Sends the batch that is still open.
    void Leeren();
    // Sends the batch that is still open and the polygon mode asked for last: the target is then
    // in the state the calls made so far leave behind.
    void Abschliessen();

    void Begin(GLenumWert Modus) override;
    void End() override;
    void Vertex3f(float X, float Y, float Z) override;
    void Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B) override;
    void ClearColor(float R, float G, float B, float A) override { Leeren(); Ziel_.ClearColor(R, G, B, A); }
    void Clear(unsigned M) override { Leeren(); Ziel_.Clear(M); }
    void LineWidth(float B) override { Leeren(); Ziel_.LineWidth(B); }
    void LineStipple(int F, std::uint16_t M) override { Leeren(); Ziel_.LineStipple(F, M); }
    void Enable(GLenumWert W) override;
    void Disable(GLenumWert W) override;
    void PolygonMode(GLenumWert S, GLenumWert M) override;
    void CullFace(GLenumWert S) override { Leeren(); Ziel_.CullFace(S); }
    void PushMatrix() override { Leeren(); Ziel_.PushMatrix(); }
    void PopMatrix() override { Leeren(); Ziel_.PopMatrix(); }
    void PushAttrib(unsigned M) override { ModusSenden(); Ziel_.PushAttrib(M); }
    void PopAttrib() override
    {
        ModusSenden();
        Ziel_.PopAttrib();
        ModusGesendet_ = false; // the target's mode is the restored one
    }
    void Translatef(float X, float Y, float Z) override { Leeren(); Ziel_.Translatef(X, Y, Z); }
    void Rotatef(float W, float X, float Y, float Z) override { Leeren(); Ziel_.Rotatef(W, X, Y, Z); }
    void Scalef(float X, float Y, float Z) override { Leeren(); Ziel_.Scalef(X, Y, Z); }
    void MatrixMode(GLenumWert M) override { Leeren(); Ziel_.MatrixMode(M); }
    void LoadIdentity() override { Leeren(); Ziel_.LoadIdentity(); }
    void Ortho(double L, double R, double B, double T, double N, double F) override { Leeren(); Ziel_.Ortho(L, R, B, T, N, F); }
    void Viewport(int X, int Y, int B, int H) override { Leeren(); Ziel_.Viewport(X, Y, B, H); }
    void Finish() override { Leeren(); Ziel_.Finish(); }
    unsigned GenLists(int A) override { Leeren(); return Ziel_.GenLists(A); }
    void DeleteLists(unsigned B, int A) override { Leeren(); Ziel_.DeleteLists(B, A); }
    void NewList(unsigned L, GLenumWert M) override { Leeren(); Ziel_.NewList(L, M); }
    void EndList() override { Abschliessen(); Ziel_.EndList(); }
    void CallList(unsigned L) override { ModusSenden(); Ziel_.CallList(L); }
    void ListBase(unsigned B) override { Leeren(); Ziel_.ListBase(B); }
    void CallLists(int A, const std::uint8_t* C) override { ModusSenden(); Ziel_.CallLists(A, C); }
    GLenumWert GetError() override { return Ziel_.GetError(); }
    void* NeueQuadrik() override { return Ziel_.NeueQuadrik(); }
    void LoescheQuadrik(void* Q) override { Ziel_.LoescheQuadrik(Q); }
    void QuadrikStil(void* Q, GLenumWert S) override { Leeren(); Ziel_.QuadrikStil(Q, S); }
    void QuadrikTextur(void* Q, bool A) override { Leeren(); Ziel_.QuadrikTextur(Q, A); }
    void PartialDisk(void* Q, double I, double A, int S, int R, double St, double Bo) override
    {
        ModusSenden();
        Ziel_.PartialDisk(Q, I, A, S, R, St, Bo);
    }
    void Cylinder(void* Q, double U, double O, double H, int S, int St) override
    {
        ModusSenden();
        Ziel_.Cylinder(Q, U, O, H, S, St);
    }
    std::string FehlerText(GLenumWert F) override { return Ziel_.FehlerText(F); }
    bool Fensterabbildung(float A[2][4], float V[4]) override
    {
        Leeren(); // state is read outside a primitive only
        return Ziel_.Fensterabbildung(A, V);
    }
    bool ZeichnetInKontext() const override { return Ziel_.ZeichnetInKontext(); }

private:
    TGLAufrufe& Ziel_;
    bool Gestrichelt_ = false;    // line stipple on
    bool Offen_ = false;          // a batch is open on the target
    GLenumWert BatchModus_ = 0;   // the target's primitive of the open batch
    bool Innen_ = false;          // between the caller's Begin and End
    bool Durchreichen_ = false;   // the caller's primitive goes through unchanged
    bool StreifenAlsLinien_ = false;
    bool HatLetzten_ = false;
    std::array<float, 3> Letzter_{};
    // The polygon mode of both faces asked for, and the one last sent (unknown at first).
    bool ModusGewuenscht_ = false;
    GLenumWert Modus_ = 0;
    bool ModusGesendet_ = false;
    GLenumWert GesendeterModus_ = 0;
    // Closes the open batch and sends the polygon mode asked for when the target's differs.
    void ModusSenden();
};

} // namespace veltocam::drawing::render
