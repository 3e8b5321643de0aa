// Font display lists: the outline of every character of a font, one display list per byte
// code. FreeType gives the glyph outlines; the GLU tessellator reduces each glyph to the boundary
// of its filled area (overlapping contours merged) as line loops; the strokes of a single-line
// font, which enclose no area, are drawn as lines along their path. All in units of the font's
// text height so that the scale of a text element (text height / height factor) gives capital
// letters of the text height.

#include "drawing/render/dxf_renderer.h"
#include "platform/error_hook.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <exception>
#include <vector>

namespace veltocam::drawing::render {

namespace font_lists_detail {

using TessPunkt = std::array<double, 3>;

// Nothing may throw through FreeType's and GLU's C code: every callback catches, keeps the
// first failure here and tells the C library to stop (FreeType) or does nothing more (GLU,
// which cannot be stopped). The font lists are finished without the failed glyphs and the
// failure is reported afterwards.
struct Rueckruf {
    std::exception_ptr Fehler;
    bool Gescheitert() const { return Fehler != nullptr; }
    template <class F>
    int Sicher(F&& f) noexcept
    {
        if (Fehler)
            return 1;
        try {
            f();
            return 0;
        } catch (...) {
            Fehler = std::current_exception();
            return 1;
        }
    }
};

// A contour that encloses no area: a stroke of a single-line font, which runs along its path
// and back. The tessellator's boundary of such a contour is empty, so it is drawn as lines.
bool OhneFlaeche(const std::vector<TessPunkt>& Kontur)
{
    if (Kontur.size() < 2)
        return true;
    double flaeche = 0, minX = Kontur[0][0], maxX = minX, minY = Kontur[0][1], maxY = minY;
    for (std::size_t i = 0; i < Kontur.size(); ++i) {
        const TessPunkt& a = Kontur[i];
        const TessPunkt& b = Kontur[(i + 1) % Kontur.size()];
        flaeche += a[0] * b[1] - b[0] * a[1];
        minX = std::min(minX, a[0]);
        maxX = std::max(maxX, a[0]);
        minY = std::min(minY, a[1]);
        maxY = std::max(maxY, a[1]);
    }
    const double rahmen = (maxX - minX) * (maxY - minY);
    return std::fabs(flaeche / 2) <= 1e-3 * rahmen || rahmen <= 0;
}

// Collects one glyph's contours as polylines (curves flattened).
struct Konturen : Rueckruf {
    std::vector<std::vector<TessPunkt>> Liste;
    double Skala = 1;  // font units to drawing units
    double Abweichung = 0.001;
    FT_Vector Aktuell{};

    void Neu(const FT_Vector* P)
    {
        Liste.emplace_back();
        Liste.back().push_back({P->x * Skala, P->y * Skala, 0});
        Aktuell = *P;
    }
    void Linie(const FT_Vector* P)
    {
        if (Liste.empty())
            Neu(&Aktuell);
        Liste.back().push_back({P->x * Skala, P->y * Skala, 0});
        Aktuell = *P;
    }
    int Schritte(double Laenge) const
    {
        const double n = std::ceil(std::sqrt(Laenge * Skala / (8 * Abweichung)));
        return static_cast<int>(std::clamp(n, 2.0, 32.0));
    }
    void Kurve(const FT_Vector* K1, const FT_Vector* K2, const FT_Vector* P)
    {
        const double x0 = Aktuell.x, y0 = Aktuell.y;
        const double laenge = std::hypot(P->x - x0, P->y - y0) + std::hypot(K1->x - x0, K1->y - y0);
        const int n = Schritte(laenge);
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            double x, y;
            if (K2) {
                x = u * u * u * x0 + 3 * u * u * t * K1->x + 3 * u * t * t * K2->x + t * t * t * P->x;
                y = u * u * u * y0 + 3 * u * u * t * K1->y + 3 * u * t * t * K2->y + t * t * t * P->y;
            } else {
                x = u * u * x0 + 2 * u * t * K1->x + t * t * P->x;
                y = u * u * y0 + 2 * u * t * K1->y + t * t * P->y;
            }
            Liste.back().push_back({x * Skala, y * Skala, 0});
        }
        Aktuell = *P;
    }
};

// A non-zero result makes FT_Outline_Decompose stop with that error.
int MoveTo(const FT_Vector* P, void* U)
{
    auto* k = static_cast<Konturen*>(U);
    return k->Sicher([&] { k->Neu(P); });
}
int LineTo(const FT_Vector* P, void* U)
{
    auto* k = static_cast<Konturen*>(U);
    return k->Sicher([&] { k->Linie(P); });
}
int ConicTo(const FT_Vector* K, const FT_Vector* P, void* U)
{
    auto* k = static_cast<Konturen*>(U);
    return k->Sicher([&] { k->Kurve(K, nullptr, P); });
}
int CubicTo(const FT_Vector* K1, const FT_Vector* K2, const FT_Vector* P, void* U)
{
    auto* k = static_cast<Konturen*>(U);
    return k->Sicher([&] { k->Kurve(K1, K2, P); });
}

// The tessellator's output goes to the renderer's calls.
struct Ausgabe : Rueckruf {
    TGLAufrufe* GL = nullptr;
    std::deque<TessPunkt> Neue; // vertices the tessellator makes at crossings
    bool Offen = false;         // a Begin without its End yet
};

void APIENTRY TessBegin(GLenum Modus, void* D)
{
    auto* a = static_cast<Ausgabe*>(D);
    a->Sicher([&] {
        a->GL->Begin(Modus);
        a->Offen = true;
    });
}
void APIENTRY TessEnd(void* D)
{
    auto* a = static_cast<Ausgabe*>(D);
    a->Sicher([&] {
        a->Offen = false;
        a->GL->End();
    });
}
void APIENTRY TessVertex(void* V, void* D)
{
    auto* a = static_cast<Ausgabe*>(D);
    const auto* p = static_cast<const double*>(V);
    if (p)
        a->Sicher([&] { a->GL->Vertex3f(static_cast<float>(p[0]), static_cast<float>(p[1]), 0); });
}
void APIENTRY TessCombine(GLdouble Koord[3], void*[4], GLfloat[4], void** Ergebnis, void* D)
{
    auto* a = static_cast<Ausgabe*>(D);
    *Ergebnis = nullptr; // a failed combine gives no vertex; TessVertex skips it
    a->Sicher([&] {
        a->Neue.push_back({Koord[0], Koord[1], Koord[2]});
        *Ergebnis = a->Neue.back().data();
    });
}

} // namespace font_lists_detail

using namespace font_lists_detail;

void TDxfRenderer::ErstelleSchriftListen(std::int32_t Index)
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(Z.Schriften.size()))
        return;
    drawing::TTextFont& f = Z.Schriften[static_cast<std::size_t>(Index)];
    if (f.ListenBasis > 0)
        return;
    const unsigned basis = GL->GenLists(256);
    if (basis == 0)
        return;
    f.ListenBasis = static_cast<std::int32_t>(basis);
    FT_Face face = nullptr;
    int hoehe = 0;
    if (f.Kanvas && f.Kanvas->Gueltig()) {
        face = static_cast<FT_Face>(f.Kanvas->Face());
        hoehe = f.Kanvas->TextHoehe();
    }
    if (hoehe <= 0 && face)
        hoehe = face->units_per_EM;
    GLUtesselator* tess = gluNewTess();
    Ausgabe ausgabe;
    ausgabe.GL = GL;
    if (tess) {
        gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<void(APIENTRY*)()>(&TessBegin));
        gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<void(APIENTRY*)()>(&TessEnd));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void(APIENTRY*)()>(&TessVertex));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(APIENTRY*)()>(&TessCombine));
        gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tess, 0, 0, 1);
    }
    FT_Outline_Funcs funktionen{};
    funktionen.move_to = &MoveTo;
    funktionen.line_to = &LineTo;
    funktionen.conic_to = &ConicTo;
    funktionen.cubic_to = &CubicTo;
    std::exception_ptr fehler;
    for (int c = 0; c < 256; ++c) {
        GL->NewList(basis + static_cast<unsigned>(c), GL_COMPILE);
        drawing::TGlyphMetrikFloat& m = f.Glyphen[static_cast<std::size_t>(c)];
        m = {};
        // After a failure the remaining lists stay empty: they are still made, so that every
        // byte code of the font has its list.
        if (face && hoehe > 0 && !fehler) {
            const double skala = 1.0 / hoehe;
            const unsigned glyph = f.Kanvas->GlyphIndex(static_cast<std::uint8_t>(c));
            if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
                face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                Konturen k;
                k.Skala = skala;
                FT_Outline_Decompose(&face->glyph->outline, &funktionen, &k);
                if (k.Gescheitert())
                    fehler = k.Fehler;
                else if (tess && !k.Liste.empty()) {
                    for (const auto& kontur : k.Liste) {
                        if (!OhneFlaeche(kontur) || kontur.size() < 2)
                            continue;
                        GL->Begin(GL_LINE_STRIP);
                        for (const TessPunkt& p : kontur)
                            GL->Vertex3f(static_cast<float>(p[0]), static_cast<float>(p[1]), 0);
                        GL->End();
                    }
                    // TrueType contours run clockwise around filled areas; the tessellator
                    // counts counter-clockwise as inside, so they go in reversed.
                    gluTessBeginPolygon(tess, &ausgabe);
                    for (auto& kontur : k.Liste) {
                        if (OhneFlaeche(kontur))
                            continue;
                        gluTessBeginContour(tess);
                        const bool umkehren = (face->glyph->outline.flags & FT_OUTLINE_REVERSE_FILL) == 0;
                        if (umkehren)
                            for (auto it = kontur.rbegin(); it != kontur.rend(); ++it)
                                gluTessVertex(tess, it->data(), it->data());
                        else
                            for (auto& p : kontur)
                                gluTessVertex(tess, p.data(), p.data());
                        gluTessEndContour(tess);
                    }
                    gluTessEndPolygon(tess);
                    ausgabe.Neue.clear();
                    if (ausgabe.Gescheitert()) {
                        fehler = ausgabe.Fehler;
                        if (ausgabe.Offen)
                            GL->End();
                    }
                }
                FT_BBox box;
                FT_Outline_Get_CBox(&face->glyph->outline, &box);
                m.SchwarzBreite = static_cast<float>((box.xMax - box.xMin) * skala);
                m.SchwarzHoehe = static_cast<float>((box.yMax - box.yMin) * skala);
                m.UrsprungX = static_cast<float>(box.xMin * skala);
                m.UrsprungY = static_cast<float>(box.yMax * skala);
                m.ZellVorschubX = static_cast<float>(face->glyph->metrics.horiAdvance * skala);
            }
        }
        GL->Translatef(m.ZellVorschubX, m.ZellVorschubY, 0);
        GL->EndList();
    }
    if (tess)
        gluDeleteTess(tess);
    if (fehler)
        platform::FehlerBerichten("Schrift " + f.Name, platform::AusnahmeText(fehler));
}

void TDxfRenderer::GebeSchriftListenFrei()
{
    for (auto& f : Z.Schriften)
        if (f.ListenBasis > 0) {
            GL->DeleteLists(static_cast<unsigned>(f.ListenBasis), 256);
            f.ListenBasis = 0;
        }
}

void TDxfRenderer::ZeichneText(const TIntDxfEntity* E, std::uint8_t, Extended ZOben, Extended, Extended,
                               Extended X1, Extended Y1, Extended, Extended, bool)
{
    Z.ZeichenSchritt = 24;
    if (!E || E->Text.empty())
        return;
    const std::int32_t i = Z.SchriftIndex(E->StyleIndex, true);
    if (i < 0 || i >= static_cast<std::int32_t>(Z.Schriften.size()))
        return;
    ErstelleSchriftListen(i);
    const drawing::TTextFont& f = Z.Schriften[static_cast<std::size_t>(i)];
    if (f.ListenBasis <= 0)
        return;
    Z.InPrimitiv = 1;
    GL->PushMatrix();
    GL->PushAttrib(GL_LIST_BIT);
    GL->Translatef(static_cast<float>(X1), static_cast<float>(Y1), static_cast<float>(ZOben));
    if (E->Drehung > 0.01L || E->Drehung < -0.01L)
        GL->Rotatef(static_cast<float>(E->Drehung), 0, 0, 1);
    Extended sx = 1, sy = 1;
    if (E->TextHoehe > 0.01L && f.HoehenFaktor != 0)
        sx = sy = E->TextHoehe / f.HoehenFaktor;
    if (E->BreitenFaktor > 0)
        sx *= E->BreitenFaktor;
    if (sx > 0.01L && sy > 0.01L)
        GL->Scalef(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sy));
    Hauptfarbe();
    GL->ListBase(static_cast<unsigned>(f.ListenBasis));
    GL->CallLists(static_cast<int>(E->Text.size()), reinterpret_cast<const std::uint8_t*>(E->Text.data()));
    GL->PopAttrib();
    GL->PopMatrix();
    Z.InPrimitiv = 0;
    Z.ZeichenSchritt = 26;
    SammleGLFehler();
}

} // namespace veltocam::drawing::render
