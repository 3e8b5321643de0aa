#pragma once

// The OpenGL 1.x and GLU calls the renderer makes, behind one small interface. TGLAufrufe sends
// them to the current context; TGLAufzeichner counts and records them (and forwards them when
// asked), so that tests can check which calls a frame makes without looking at pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace veltocam::drawing::render {

using GLenumWert = unsigned int;

class TGLAufrufe {
public:
    virtual ~TGLAufrufe();

    virtual void Begin(GLenumWert Modus);
    virtual void End();
    virtual void Vertex3f(float X, float Y, float Z);
    virtual void Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B);
    virtual void ClearColor(float R, float G, float B, float A);
    virtual void Clear(unsigned Maske);
    virtual void LineWidth(float Breite);
    virtual void LineStipple(int Faktor, std::uint16_t Muster);
    virtual void Enable(GLenumWert Wert);
    virtual void Disable(GLenumWert Wert);
    virtual void PolygonMode(GLenumWert Seite, GLenumWert Modus);
    virtual void CullFace(GLenumWert Seite);
    virtual void PushMatrix();
    virtual void PopMatrix();
    virtual void PushAttrib(unsigned Maske);
    virtual void PopAttrib();
    virtual void Translatef(float X, float Y, float Z);
    virtual void Rotatef(float Winkel, float X, float Y, float Z);
    virtual void Scalef(float X, float Y, float Z);
    virtual void MatrixMode(GLenumWert Modus);
    virtual void LoadIdentity();
    virtual void Ortho(double L, double R, double B, double T, double N, double F);
    virtual void Viewport(int X, int Y, int B, int H);
    virtual void Finish();
    virtual unsigned GenLists(int Anzahl);
    virtual void DeleteLists(unsigned Basis, int Anzahl);
    virtual void NewList(unsigned Liste, GLenumWert Modus);
    virtual void EndList();
    virtual void CallList(unsigned Liste);
    virtual void ListBase(unsigned Basis);
    virtual void CallLists(int Anzahl, const std::uint8_t* Codes);
    virtual GLenumWert GetError();
    // GLU quadrics: one quadric object per frame, created and deleted by the renderer.
    virtual void* NeueQuadrik();
    virtual void LoescheQuadrik(void* Q);
    virtual void QuadrikStil(void* Q, GLenumWert Stil);
    virtual void QuadrikTextur(void* Q, bool An);
    virtual void PartialDisk(void* Q, double Innen, double Aussen, int Scheiben, int Ringe, double Start,
                             double Bogen);
    virtual void Cylinder(void* Q, double Unten, double Oben, double Hoehe, int Scheiben, int Stapel);
    virtual std::string FehlerText(GLenumWert Fehler);
    // The mapping from object coordinates to window pixels of the current context: rows x and y of
    // projection times model view (columns x, y, z and 1) and the viewport. False without one.
    virtual bool Fensterabbildung(float A[2][4], float V[4]);
    // Whether the calls reach a context (a recorder that keeps them to itself says no).
    virtual bool ZeichnetInKontext() const { return true; }
};

// One recorded call: its name and up to four numbers.
struct TGLAufruf {
    std::string Name;
    double A = 0, B = 0, C = 0, D = 0;
};

class TGLAufzeichner : public TGLAufrufe {
public:
    // Weiterleiten: also send every call to the current context.
    explicit TGLAufzeichner(bool Weiterleiten = false) : Weiterleiten_(Weiterleiten) {}

    std::vector<TGLAufruf> Aufrufe;
    // Number of calls of one name.
    std::size_t Anzahl(const std::string& Name) const;
    // Number of vertices between each Begin and its End, in order.
    std::vector<std::size_t> Streifen() const;
    void Leeren() { Aufrufe.clear(); }
    // Errors that GetError reports, one per call, before GL_NO_ERROR.
    std::vector<GLenumWert> Fehler;

    void Begin(GLenumWert Modus) override;
    void End() override;
    void Vertex3f(float X, float Y, float Z) override;
    void Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B) override;
    void ClearColor(float R, float G, float B, float A) override;
    void Clear(unsigned Maske) override;
    void LineWidth(float Breite) override;
    void LineStipple(int Faktor, std::uint16_t Muster) override;
    void Enable(GLenumWert Wert) override;
    void Disable(GLenumWert Wert) override;
    void PolygonMode(GLenumWert Seite, GLenumWert Modus) override;
    void CullFace(GLenumWert Seite) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void PushAttrib(unsigned Maske) override;
    void PopAttrib() override;
    void Translatef(float X, float Y, float Z) override;
    void Rotatef(float Winkel, float X, float Y, float Z) override;
    void Scalef(float X, float Y, float Z) override;
    void MatrixMode(GLenumWert Modus) override;
    void LoadIdentity() override;
    void Ortho(double L, double R, double B, double T, double N, double F) override;
    void Viewport(int X, int Y, int B, int H) override;
    void Finish() override;
    unsigned GenLists(int Anzahl) override;
    void DeleteLists(unsigned Basis, int Anzahl) override;
    void NewList(unsigned Liste, GLenumWert Modus) override;
    void EndList() override;
    void CallList(unsigned Liste) override;
    void ListBase(unsigned Basis) override;
    void CallLists(int Anzahl, const std::uint8_t* Codes) override;
    GLenumWert GetError() override;
    void* NeueQuadrik() override;
    void LoescheQuadrik(void* Q) override;
    void QuadrikStil(void* Q, GLenumWert Stil) override;
    void QuadrikTextur(void* Q, bool An) override;
    void PartialDisk(void* Q, double Innen, double Aussen, int Scheiben, int Ringe, double Start,
                     double Bogen) override;
    void Cylinder(void* Q, double Unten, double Oben, double Hoehe, int Scheiben, int Stapel) override;
    // From the context only when the calls are sent on to it.
    bool Fensterabbildung(float A[2][4], float V[4]) override;
    bool ZeichnetInKontext() const override { return Weiterleiten_; }

private:
    void Merke(const char* Name, double A = 0, double B = 0, double C = 0, double D = 0);
    bool Weiterleiten_;
    unsigned NaechsteListe_ = 1;
    int FalscheQuadrik_ = 0;
};

} // namespace veltocam::drawing::render
