// Line patterns drawn as the plain pieces of their "on" runs.

#include "drawing/render/gl_stipple.h"

#include <GL/gl.h>

#include <cmath>

namespace veltocam::drawing::render {

namespace strichmuster_detail {

// Stands between the caller and a target and turns patterned lines into plain GL_LINES pieces.
// LineStipple and the stipple switch are only noted; Senden brings the target up to date just
// before something depends on it, comparing the caller's state with what the target is known to
// hold. Begin decides whether a primitive is collected, Vertex3f and Color3ub then fill
// Eintraege_, and End cuts the lines with Zerlegen and draws the pieces.
bool LinienModus(GLenumWert M) { return M == GL_LINES || M == GL_LINE_STRIP || M == GL_LINE_LOOP; }

// Whether pixel Zaehler of a patterned line is drawn.
bool MusterBit(int Zaehler, int Faktor, std::uint16_t Muster)
{
    // Each pattern bit covers Faktor pixels, lowest bit first. With factor 2 and pattern 0x00FF,
    // pixel 15 uses bit 7 and is drawn, pixel 16 uses bit 8 and is not, and pixel 32 starts again
    // at bit 0.
    const int b = (Zaehler / Faktor) & 0xF;
    return ((1u << b) & Muster) != 0;
}

} // namespace strichmuster_detail

using namespace strichmuster_detail;

void TGLStrichmuster::SetzeZiel(TGLAufrufe& Ziel)
{
    Ziel_ = &Ziel;
    Durchreichen_ = !Ziel.ZeichnetInKontext();
    // Only the knowledge about the target is dropped. The caller's pattern, switch and Stapel_
    // carry over, and the next Senden transmits them in full.
    Bekannt_ = false;
    Abbildung_ = false;
}

void TGLStrichmuster::Senden(bool An)
{
    if (Durchreichen_)
        return;
    // A new pattern is sent only when the stipple is to be on; changes made while it is off cost
    // no call.
    if (An && (!Bekannt_ || ZielFaktor_ != Faktor_ || ZielMuster_ != Muster_)) {
        Ziel_->LineStipple(Faktor_, Muster_);
        ZielFaktor_ = Faktor_;
        ZielMuster_ = Muster_;
    }
    if (!Bekannt_ || ZielAn_ != An) {
        if (An)
            Ziel_->Enable(GL_LINE_STIPPLE);
        else
            Ziel_->Disable(GL_LINE_STIPPLE);
        ZielAn_ = An;
    }
    if (!Bekannt_ && !An) {
        // The pattern the target holds is unknown too: the caller's goes with it.
        Ziel_->LineStipple(Faktor_, Muster_);
        ZielFaktor_ = Faktor_;
        ZielMuster_ = Muster_;
    }
    Bekannt_ = true;
}

void TGLStrichmuster::LineStipple(int F, std::uint16_t M)
{
    if (Durchreichen_) {
        Ziel_->LineStipple(F, M);
        return;
    }
    // OpenGL clamps the factor to the same range: 0 becomes 1 and 300 becomes 256. The lower bound
    // also keeps MusterBit from dividing by zero.
    Faktor_ = F < 1 ? 1 : (F > 256 ? 256 : F);
    Muster_ = M;
}

void TGLStrichmuster::Schalten(GLenumWert W, bool An)
{
    if (W == GL_LINE_SMOOTH)
        Glatt_ = An;
    if (W == GL_LINE_STIPPLE && !Durchreichen_)
        An_ = An;
    else if (An)
        Ziel_->Enable(W);
    else
        Ziel_->Disable(W);
}

void TGLStrichmuster::PushAttrib(unsigned M)
{
    // The target must hold the caller's real state before it saves its attributes, or PopAttrib
    // would bring back an outdated one.
    Senden(An_);
    Stapel_.push_back({An_, Faktor_, Muster_});
    Ziel_->PushAttrib(M);
}

void TGLStrichmuster::PopAttrib()
{
    Ziel_->PopAttrib();
    if (!Stapel_.empty()) {
        An_ = Stapel_.back().An;
        Faktor_ = Stapel_.back().Faktor;
        Muster_ = Stapel_.back().Muster;
        Stapel_.pop_back();
    }
    Unbekannt();
}

void TGLStrichmuster::NewList(unsigned L, GLenumWert M)
{
    // Sent before the list opens, so this state takes effect at once instead of being recorded.
    // Inside the list the state counts as unknown, so the list records its own and does not rely
    // on what holds at replay.
    Senden(An_);
    Ziel_->NewList(L, M);
    Unbekannt();
}

void TGLStrichmuster::EndList()
{
    // Recorded as the list's last commands, so a replay leaves the target in the state the caller
    // asked for. A list that is only compiled has not executed them, hence the unknown state
    // afterwards.
    Senden(An_);
    Ziel_->EndList();
    Unbekannt();
}

void TGLStrichmuster::CallList(unsigned L)
{
    Senden(An_);
    Ziel_->CallList(L);
    Unbekannt();
}

void TGLStrichmuster::CallLists(int A, const std::uint8_t* C)
{
    Senden(An_);
    Ziel_->CallLists(A, C);
    Unbekannt();
}

void TGLStrichmuster::Begin(GLenumWert Modus)
{
    if (An_ && !Durchreichen_ && !Glatt_ && LinienModus(Modus)) {
        // The mapping, or the lack of one, is remembered until a call that scales, rotates or
        // replaces it. Translatef keeps it, since a shift moves both ends alike and Zerlegen uses
        // only their distance.
        if (!Abbildung_) {
            MitAbbildung_ = Ziel_->Fensterabbildung(A_, V_);
            Abbildung_ = true;
        }
        if (MitAbbildung_) {
            Sammeln_ = true;
            Modus_ = Modus;
            Eintraege_.clear();
            FarbeGewechselt_ = false;
            return;
        }
    }
    // State changes are not allowed between Begin and End, so they have to go out here.
    Senden(An_);
    Ziel_->Begin(Modus);
}

void TGLStrichmuster::Vertex3f(float X, float Y, float Z)
{
    if (Sammeln_)
        Eintraege_.push_back({false, X, Y, Z, 0, 0, 0});
    else
        Ziel_->Vertex3f(X, Y, Z);
}

void TGLStrichmuster::Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    if (Sammeln_) {
        // A colour between the vertices of a patterned primitive: it goes to the target as it is.
        for (const TEintrag& e : Eintraege_)
            FarbeGewechselt_ = FarbeGewechselt_ || !e.Farbe;
        Eintraege_.push_back({true, 0, 0, 0, R, G, B});
        return;
    }
    Ziel_->Color3ub(R, G, B);
}

void TGLStrichmuster::Fenster(const TPunkt& P, float& X, float& Y) const
{
    // There is no division by w, so this holds for parallel projections. With a viewport from 0
    // and 800 wide, cx = 0.5 gives 0.5 * 400 + 400 = 600.
    const float cx = A_[0][0] * P.X + A_[0][1] * P.Y + A_[0][2] * P.Z + A_[0][3];
    const float cy = A_[1][0] * P.X + A_[1][1] * P.Y + A_[1][2] * P.Z + A_[1][3];
    const float hx = V_[2] / 2, hy = V_[3] / 2;
    X = cx * hx + (V_[0] + hx);
    Y = cy * hy + (V_[1] + hy);
}

void TGLStrichmuster::Zerlegen(const TPunkt& P, const TPunkt& Q, int& Zaehler)
{
    // The line's extent in window pixels along its major axis.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Fenster(P, x0, y0);
    Fenster(Q, x1, y1);
    const float fx = x0 > x1 ? x0 - x1 : x1 - x0;
    const float fy = y0 > y1 ? y0 - y1 : y1 - y0;
    const float laenge = fx > fy ? fx : fy;
    // A length of zero or one that is not finite gives no pixels, hence no piece and no division
    // by laenge.
    const int n = std::isfinite(laenge) ? static_cast<int>(std::ceil(laenge)) : 0;
    // The pieces are cut in object coordinates, because the target still applies its matrices to
    // them.
    auto stueck = [&](float T0, float T1) {
        Stuecke_.push_back({P.X + T0 * (Q.X - P.X), P.Y + T0 * (Q.Y - P.Y), P.Z + T0 * (Q.Z - P.Z)});
        Stuecke_.push_back({P.X + T1 * (Q.X - P.X), P.Y + T1 * (Q.Y - P.Y), P.Z + T1 * (Q.Z - P.Z)});
    };
    bool an = false;
    float start = 0;
    // Collects runs of set bits. With a length of 10.4, factor 1, pattern 0x00FF and Zaehler 0, n
    // is 11 and one piece runs from 0 to 8 / 10.4; the next line of a strip goes on at pixel 11.
    for (int i = 0; i < n; ++i) {
        const bool bit = MusterBit(Zaehler + i, Faktor_, Muster_);
        if (bit == an)
            continue;
        if (an) {
            if (start != static_cast<float>(i))
                stueck(start / laenge, static_cast<float>(i) / laenge);
        } else {
            start = static_cast<float>(i);
        }
        an = bit;
    }
    // A run still open at the end reaches the true end point, not the rounded pixel count.
    if (an && start < laenge)
        stueck(start / laenge, 1.0f);
    Zaehler += n;
}

void TGLStrichmuster::End()
{
    if (!Sammeln_) {
        Ziel_->End();
        return;
    }
    Sammeln_ = false;
    if (FarbeGewechselt_) {
        // Begin sent nothing while collecting, so the pattern state has to reach the target before
        // the primitive is repeated.
        Senden(true);
        Ziel_->Begin(Modus_);
        for (const TEintrag& e : Eintraege_) {
            if (e.Farbe)
                Ziel_->Color3ub(e.R, e.G, e.B);
            else
                Ziel_->Vertex3f(e.X, e.Y, e.Z);
        }
        Ziel_->End();
        return;
    }
    // Colours before the first vertex are the colour of the whole primitive.
    std::vector<TPunkt>& punkte = Punkte_;
    punkte.clear();
    for (const TEintrag& e : Eintraege_) {
        if (e.Farbe)
            Ziel_->Color3ub(e.R, e.G, e.B);
        else
            punkte.push_back({e.X, e.Y, e.Z});
    }
    Stuecke_.clear();
    int zaehler = 0;
    if (Modus_ == GL_LINES) {
        // Each pair starts the pattern anew, and an odd last vertex is dropped. Strips and loops
        // below keep one counter across all their lines, the closing one included.
        for (std::size_t i = 0; i + 1 < punkte.size(); i += 2) {
            zaehler = 0;
            Zerlegen(punkte[i], punkte[i + 1], zaehler);
        }
    } else if (punkte.size() >= 2) {
        for (std::size_t i = 0; i + 1 < punkte.size(); ++i)
            Zerlegen(punkte[i], punkte[i + 1], zaehler);
        if (Modus_ == GL_LINE_LOOP)
            Zerlegen(punkte.back(), punkte.front(), zaehler);
    }
    if (Stuecke_.empty())
        return;
    // The pieces already contain the gaps, so the target's stipple must be off, though the
    // caller's An_ stays on.
    Senden(false);
    Ziel_->Begin(GL_LINES);
    for (const TPunkt& p : Stuecke_)
        Ziel_->Vertex3f(p.X, p.Y, p.Z);
    Ziel_->End();
}

} // namespace veltocam::drawing::render
