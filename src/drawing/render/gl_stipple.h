#pragma once

// Line patterns drawn by the renderer itself: a pass-through of the OpenGL calls that turns each
// patterned line primitive into the plain line pieces of its "on" runs, walked pixel by pixel in
// window coordinates along the major axis as the software rasteriser's pattern stage does (the
// counter restarting with every separate line and every strip or loop). The pieces cover the
// same pixels as the patterned primitive, but cost the rasteriser a fraction of the time and join
// into few draws in a display list. Without a window mapping from the target (a recorder without
// a context) every call goes through unchanged; so does a primitive whose colour changes inside,
// and every primitive while lines are smoothed (the rasteriser then measures lengths otherwise).

#include "drawing/render/gl_calls.h"

#include <cstdint>
#include <vector>

namespace veltocam::drawing::render {

class TGLStrichmuster : public TGLAufrufe {
public:
    explicit TGLStrichmuster(TGLAufrufe& Ziel) : Ziel_(&Ziel), Durchreichen_(!Ziel.ZeichnetInKontext()) {}
    void SetzeZiel(TGLAufrufe& Ziel);
    // Forgets what the target holds (a new frame, another context): the next pattern state and
    // window mapping are sent and read afresh.
    void Vergessen()
    {
        Bekannt_ = false;
        Abbildung_ = false;
    }
    TGLAufrufe& Ziel() const { return *Ziel_; }
    // Sends the pattern state asked for last, so that the target is in the state the calls made
    // so far leave behind.
    void Abschliessen() { Senden(An_); }

    void Begin(GLenumWert Modus) override;
    void End() override;
    void Vertex3f(float X, float Y, float Z) override;
    void Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B) override;
    void ClearColor(float R, float G, float B, float A) override { Ziel_->ClearColor(R, G, B, A); }
    void Clear(unsigned M) override { Ziel_->Clear(M); }
    void LineWidth(float B) override { Ziel_->LineWidth(B); }
    void LineStipple(int F, std::uint16_t M) override;
    void Enable(GLenumWert W) override { Schalten(W, true); }
    void Disable(GLenumWert W) override { Schalten(W, false); }
    void PolygonMode(GLenumWert S, GLenumWert M) override { Ziel_->PolygonMode(S, M); }
    void CullFace(GLenumWert S) override { Ziel_->CullFace(S); }
    void PushMatrix() override { Ziel_->PushMatrix(); }
    void PopMatrix() override { Abbildung_ = false; Ziel_->PopMatrix(); }
    void PushAttrib(unsigned M) override;
    void PopAttrib() override;
    void Translatef(float X, float Y, float Z) override { Ziel_->Translatef(X, Y, Z); }
    void Rotatef(float W, float X, float Y, float Z) override { Abbildung_ = false; Ziel_->Rotatef(W, X, Y, Z); }
    void Scalef(float X, float Y, float Z) override { Abbildung_ = false; Ziel_->Scalef(X, Y, Z); }
    void MatrixMode(GLenumWert M) override { Ziel_->MatrixMode(M); }
    void LoadIdentity() override { Abbildung_ = false; Ziel_->LoadIdentity(); }
    void Ortho(double L, double R, double B, double T, double N, double F) override
    {
        Abbildung_ = false;
        Ziel_->Ortho(L, R, B, T, N, F);
    }
    void Viewport(int X, int Y, int B, int H) override { Abbildung_ = false; Ziel_->Viewport(X, Y, B, H); }
    void Finish() override { Ziel_->Finish(); }
    unsigned GenLists(int A) override { return Ziel_->GenLists(A); }
    void DeleteLists(unsigned B, int A) override { Ziel_->DeleteLists(B, A); }
    void NewList(unsigned L, GLenumWert M) override;
    void EndList() override;
    void CallList(unsigned L) override;
    void ListBase(unsigned B) override { Ziel_->ListBase(B); }
    void CallLists(int A, const std::uint8_t* C) override;
    GLenumWert GetError() override { return Ziel_->GetError(); }
    void* NeueQuadrik() override { return Ziel_->NeueQuadrik(); }
    void LoescheQuadrik(void* Q) override { Ziel_->LoescheQuadrik(Q); }
    void QuadrikStil(void* Q, GLenumWert S) override { Ziel_->QuadrikStil(Q, S); }
    void QuadrikTextur(void* Q, bool A) override { Ziel_->QuadrikTextur(Q, A); }
    void PartialDisk(void* Q, double I, double A, int S, int R, double St, double Bo) override
    {
        Senden(An_);
        Ziel_->PartialDisk(Q, I, A, S, R, St, Bo);
    }
    void Cylinder(void* Q, double U, double O, double H, int S, int St) override
    {
        Senden(An_);
        Ziel_->Cylinder(Q, U, O, H, S, St);
    }
    bool Fensterabbildung(float A[2][4], float V[4]) override { return Ziel_->Fensterabbildung(A, V); }
    bool ZeichnetInKontext() const override { return Ziel_->ZeichnetInKontext(); }
    std::string FehlerText(GLenumWert F) override { return Ziel_->FehlerText(F); }

private:
    struct TPunkt {
        float X, Y, Z;
    };
    // A vertex or a colour of the primitive being collected.
    struct TEintrag {
        bool Farbe;
        float X, Y, Z;
        std::uint8_t R, G, B;
    };
    struct TStand {
        bool An;
        int Faktor;
        std::uint16_t Muster;
    };
    TGLAufrufe* Ziel_;
    bool Durchreichen_ = false; // the target draws nowhere: every call goes through unchanged
    bool Glatt_ = false;        // line smoothing on
    // Asked for by the caller.
    bool An_ = false;
    int Faktor_ = 1;
    std::uint16_t Muster_ = 0xFFFF;
    std::vector<TStand> Stapel_;
    // What the target holds; unknown after lists and restored attributes.
    bool Bekannt_ = false;
    bool ZielAn_ = false;
    int ZielFaktor_ = 1;
    std::uint16_t ZielMuster_ = 0xFFFF;
    // The mapping to window pixels, read from the target.
    bool Abbildung_ = false;
    bool MitAbbildung_ = false;
    float A_[2][4] = {};
    float V_[4] = {};
    // The window position of a point, in single precision as the rasteriser computes it.
    void Fenster(const TPunkt& P, float& X, float& Y) const;
    // The patterned primitive being collected.
    bool Sammeln_ = false;
    GLenumWert Modus_ = 0;
    std::vector<TEintrag> Eintraege_;
    bool FarbeGewechselt_ = false;
    std::vector<TPunkt> Punkte_, Stuecke_;

    void Senden(bool An);
    void Schalten(GLenumWert W, bool An);
    void Unbekannt() { Bekannt_ = false; }
    // Appends the "on" pieces of the line from P to Q to Stuecke_; Zaehler counts the pixels
    // walked so far in the primitive.
    void Zerlegen(const TPunkt& P, const TPunkt& Q, int& Zaehler);
};

} // namespace veltocam::drawing::render
