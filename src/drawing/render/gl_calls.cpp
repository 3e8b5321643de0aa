// The OpenGL calls of the renderer, sent to the current context or recorded.

#include "drawing/render/gl_calls.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace veltocam::drawing::render {

TGLAufrufe::~TGLAufrufe() = default;

void TGLAufrufe::Begin(GLenumWert Modus) { glBegin(Modus); }
void TGLAufrufe::End() { glEnd(); }
void TGLAufrufe::Vertex3f(float X, float Y, float Z) { glVertex3f(X, Y, Z); }
void TGLAufrufe::Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B) { glColor3ub(R, G, B); }
void TGLAufrufe::ClearColor(float R, float G, float B, float A) { glClearColor(R, G, B, A); }
void TGLAufrufe::Clear(unsigned Maske) { glClear(Maske); }
void TGLAufrufe::LineWidth(float Breite) { glLineWidth(Breite); }
void TGLAufrufe::LineStipple(int Faktor, std::uint16_t Muster) { glLineStipple(Faktor, Muster); }
void TGLAufrufe::Enable(GLenumWert Wert) { glEnable(Wert); }
void TGLAufrufe::Disable(GLenumWert Wert) { glDisable(Wert); }
void TGLAufrufe::PolygonMode(GLenumWert Seite, GLenumWert Modus) { glPolygonMode(Seite, Modus); }
void TGLAufrufe::CullFace(GLenumWert Seite) { glCullFace(Seite); }
void TGLAufrufe::PushMatrix() { glPushMatrix(); }
void TGLAufrufe::PopMatrix() { glPopMatrix(); }
void TGLAufrufe::PushAttrib(unsigned Maske) { glPushAttrib(Maske); }
void TGLAufrufe::PopAttrib() { glPopAttrib(); }
void TGLAufrufe::Translatef(float X, float Y, float Z) { glTranslatef(X, Y, Z); }
void TGLAufrufe::Rotatef(float W, float X, float Y, float Z) { glRotatef(W, X, Y, Z); }
void TGLAufrufe::Scalef(float X, float Y, float Z) { glScalef(X, Y, Z); }
void TGLAufrufe::MatrixMode(GLenumWert Modus) { glMatrixMode(Modus); }
void TGLAufrufe::LoadIdentity() { glLoadIdentity(); }
void TGLAufrufe::Ortho(double L, double R, double B, double T, double N, double F) { glOrtho(L, R, B, T, N, F); }
void TGLAufrufe::Viewport(int X, int Y, int B, int H) { glViewport(X, Y, B, H); }
void TGLAufrufe::Finish() { glFinish(); }
unsigned TGLAufrufe::GenLists(int Anzahl) { return glGenLists(Anzahl); }
void TGLAufrufe::DeleteLists(unsigned Basis, int Anzahl) { glDeleteLists(Basis, Anzahl); }
void TGLAufrufe::NewList(unsigned Liste, GLenumWert Modus) { glNewList(Liste, Modus); }
void TGLAufrufe::EndList() { glEndList(); }
void TGLAufrufe::CallList(unsigned Liste) { glCallList(Liste); }
void TGLAufrufe::ListBase(unsigned Basis) { glListBase(Basis); }
void TGLAufrufe::CallLists(int Anzahl, const std::uint8_t* Codes) { glCallLists(Anzahl, GL_UNSIGNED_BYTE, Codes); }
GLenumWert TGLAufrufe::GetError() { return glGetError(); }
bool TGLAufrufe::Fensterabbildung(float A[2][4], float V[4])
{
    GLfloat m[16] = {}, p[16] = {};
    GLint v[4] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, v);
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    // Column-major: element (row r, column c) at [c * 4 + r]; clip = P * M * object.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            A[r][c] = p[0 * 4 + r] * m[c * 4 + 0] + p[1 * 4 + r] * m[c * 4 + 1] + p[2 * 4 + r] * m[c * 4 + 2] +
                      p[3 * 4 + r] * m[c * 4 + 3];
    for (int i = 0; i < 4; ++i)
        V[i] = static_cast<float>(v[i]);
    return true;
}
void* TGLAufrufe::NeueQuadrik() { return gluNewQuadric(); }
void TGLAufrufe::LoescheQuadrik(void* Q)
{
    if (Q)
        gluDeleteQuadric(static_cast<GLUquadric*>(Q));
}
void TGLAufrufe::QuadrikStil(void* Q, GLenumWert Stil)
{
    if (Q)
        gluQuadricDrawStyle(static_cast<GLUquadric*>(Q), Stil);
}
void TGLAufrufe::QuadrikTextur(void* Q, bool An)
{
    if (Q)
        gluQuadricTexture(static_cast<GLUquadric*>(Q), An ? GL_TRUE : GL_FALSE);
}
void TGLAufrufe::PartialDisk(void* Q, double Innen, double Aussen, int Scheiben, int Ringe, double Start,
                             double Bogen)
{
    if (Q)
        gluPartialDisk(static_cast<GLUquadric*>(Q), Innen, Aussen, Scheiben, Ringe, Start, Bogen);
}
void TGLAufrufe::Cylinder(void* Q, double Unten, double Oben, double Hoehe, int Scheiben, int Stapel)
{
    if (Q)
        gluCylinder(static_cast<GLUquadric*>(Q), Unten, Oben, Hoehe, Scheiben, Stapel);
}
std::string TGLAufrufe::FehlerText(GLenumWert Fehler)
{
    const GLubyte* t = gluErrorString(Fehler);
    return t ? reinterpret_cast<const char*>(t) : "OpenGL-Fehler " + std::to_string(Fehler);
}

// ---- recorder ----

void TGLAufzeichner::Merke(const char* Name, double A, double B, double C, double D)
{
    Aufrufe.push_back({Name, A, B, C, D});
}

std::size_t TGLAufzeichner::Anzahl(const std::string& Name) const
{
    std::size_t n = 0;
    for (const auto& a : Aufrufe)
        if (a.Name == Name)
            ++n;
    return n;
}

std::vector<std::size_t> TGLAufzeichner::Streifen() const
{
    std::vector<std::size_t> s;
    bool offen = false;
    for (const auto& a : Aufrufe) {
        if (a.Name == "Begin") {
            s.push_back(0);
            offen = true;
        } else if (a.Name == "End")
            offen = false;
        else if (offen && a.Name == "Vertex3f")
            ++s.back();
    }
    return s;
}

#define VC_AUFZEICHNEN(Aufruf, ...)                                                                      \
    do {                                                                                             \
        if (Weiterleiten_)                                                                           \
            TGLAufrufe::Aufruf;                                                                      \
    } while (false)

bool TGLAufzeichner::Fensterabbildung(float A[2][4], float V[4])
{
    Merke("Fensterabbildung");
    return Weiterleiten_ && TGLAufrufe::Fensterabbildung(A, V);
}

void TGLAufzeichner::Begin(GLenumWert M) { Merke("Begin", M); VC_AUFZEICHNEN(Begin(M)); }
void TGLAufzeichner::End() { Merke("End"); VC_AUFZEICHNEN(End()); }
void TGLAufzeichner::Vertex3f(float X, float Y, float Z) { Merke("Vertex3f", X, Y, Z); VC_AUFZEICHNEN(Vertex3f(X, Y, Z)); }
void TGLAufzeichner::Color3ub(std::uint8_t R, std::uint8_t G, std::uint8_t B) { Merke("Color3ub", R, G, B); VC_AUFZEICHNEN(Color3ub(R, G, B)); }
void TGLAufzeichner::ClearColor(float R, float G, float B, float A) { Merke("ClearColor", R, G, B, A); VC_AUFZEICHNEN(ClearColor(R, G, B, A)); }
void TGLAufzeichner::Clear(unsigned M) { Merke("Clear", M); VC_AUFZEICHNEN(Clear(M)); }
void TGLAufzeichner::LineWidth(float B) { Merke("LineWidth", B); VC_AUFZEICHNEN(LineWidth(B)); }
void TGLAufzeichner::LineStipple(int F, std::uint16_t M) { Merke("LineStipple", F, M); VC_AUFZEICHNEN(LineStipple(F, M)); }
void TGLAufzeichner::Enable(GLenumWert W) { Merke("Enable", W); VC_AUFZEICHNEN(Enable(W)); }
void TGLAufzeichner::Disable(GLenumWert W) { Merke("Disable", W); VC_AUFZEICHNEN(Disable(W)); }
void TGLAufzeichner::PolygonMode(GLenumWert S, GLenumWert M) { Merke("PolygonMode", S, M); VC_AUFZEICHNEN(PolygonMode(S, M)); }
void TGLAufzeichner::CullFace(GLenumWert S) { Merke("CullFace", S); VC_AUFZEICHNEN(CullFace(S)); }
void TGLAufzeichner::PushMatrix() { Merke("PushMatrix"); VC_AUFZEICHNEN(PushMatrix()); }
void TGLAufzeichner::PopMatrix() { Merke("PopMatrix"); VC_AUFZEICHNEN(PopMatrix()); }
void TGLAufzeichner::PushAttrib(unsigned M) { Merke("PushAttrib", M); VC_AUFZEICHNEN(PushAttrib(M)); }
void TGLAufzeichner::PopAttrib() { Merke("PopAttrib"); VC_AUFZEICHNEN(PopAttrib()); }
void TGLAufzeichner::Translatef(float X, float Y, float Z) { Merke("Translatef", X, Y, Z); VC_AUFZEICHNEN(Translatef(X, Y, Z)); }
void TGLAufzeichner::Rotatef(float W, float X, float Y, float Z) { Merke("Rotatef", W, X, Y, Z); VC_AUFZEICHNEN(Rotatef(W, X, Y, Z)); }
void TGLAufzeichner::Scalef(float X, float Y, float Z) { Merke("Scalef", X, Y, Z); VC_AUFZEICHNEN(Scalef(X, Y, Z)); }
void TGLAufzeichner::MatrixMode(GLenumWert M) { Merke("MatrixMode", M); VC_AUFZEICHNEN(MatrixMode(M)); }
void TGLAufzeichner::LoadIdentity() { Merke("LoadIdentity"); VC_AUFZEICHNEN(LoadIdentity()); }
void TGLAufzeichner::Ortho(double L, double R, double B, double T, double N, double F) { Merke("Ortho", L, R, B, T); VC_AUFZEICHNEN(Ortho(L, R, B, T, N, F)); }
void TGLAufzeichner::Viewport(int X, int Y, int B, int H) { Merke("Viewport", X, Y, B, H); VC_AUFZEICHNEN(Viewport(X, Y, B, H)); }
void TGLAufzeichner::Finish() { Merke("Finish"); VC_AUFZEICHNEN(Finish()); }
unsigned TGLAufzeichner::GenLists(int Anzahl)
{
    Merke("GenLists", Anzahl);
    if (Weiterleiten_)
        return TGLAufrufe::GenLists(Anzahl);
    const unsigned b = NaechsteListe_;
    NaechsteListe_ += static_cast<unsigned>(Anzahl);
    return b;
}
void TGLAufzeichner::DeleteLists(unsigned B, int A) { Merke("DeleteLists", B, A); VC_AUFZEICHNEN(DeleteLists(B, A)); }
void TGLAufzeichner::NewList(unsigned L, GLenumWert M) { Merke("NewList", L, M); VC_AUFZEICHNEN(NewList(L, M)); }
void TGLAufzeichner::EndList() { Merke("EndList"); VC_AUFZEICHNEN(EndList()); }
void TGLAufzeichner::CallList(unsigned L) { Merke("CallList", L); VC_AUFZEICHNEN(CallList(L)); }
void TGLAufzeichner::ListBase(unsigned B) { Merke("ListBase", B); VC_AUFZEICHNEN(ListBase(B)); }
void TGLAufzeichner::CallLists(int A, const std::uint8_t* C) { Merke("CallLists", A); VC_AUFZEICHNEN(CallLists(A, C)); }
GLenumWert TGLAufzeichner::GetError()
{
    Merke("GetError");
    if (!Fehler.empty()) {
        const GLenumWert f = Fehler.front();
        Fehler.erase(Fehler.begin());
        return f;
    }
    return Weiterleiten_ ? TGLAufrufe::GetError() : GL_NO_ERROR;
}
void* TGLAufzeichner::NeueQuadrik()
{
    Merke("NeueQuadrik");
    return Weiterleiten_ ? TGLAufrufe::NeueQuadrik() : &FalscheQuadrik_;
}
void TGLAufzeichner::LoescheQuadrik(void* Q)
{
    Merke("LoescheQuadrik");
    if (Weiterleiten_)
        TGLAufrufe::LoescheQuadrik(Q);
}
void TGLAufzeichner::QuadrikStil(void* Q, GLenumWert S) { Merke("QuadrikStil", S); VC_AUFZEICHNEN(QuadrikStil(Q, S)); }
void TGLAufzeichner::QuadrikTextur(void* Q, bool A) { Merke("QuadrikTextur", A); VC_AUFZEICHNEN(QuadrikTextur(Q, A)); }
void TGLAufzeichner::PartialDisk(void* Q, double I, double A, int S, int R, double St, double Bo)
{
    Merke("PartialDisk", I, A, St, Bo);
    VC_AUFZEICHNEN(PartialDisk(Q, I, A, S, R, St, Bo));
}
void TGLAufzeichner::Cylinder(void* Q, double U, double O, double H, int S, int St)
{
    Merke("Cylinder", U, O, H, S);
    VC_AUFZEICHNEN(Cylinder(Q, U, O, H, S, St));
}

#undef VC_AUFZEICHNEN

} // namespace veltocam::drawing::render
