#include "drawing/render/gl_batch.h"
#include "drawing/render/gl_context.h"
#include "drawing/render/gl_stipple.h"

#include "test_artifacts.h"

#include <GL/gl.h>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace veltocam::drawing::render;

namespace stipple_test {

constexpr int Breite = 420, Hoehe = 300;

// Circles as the renderer draws arcs (segments of about 1.2 pixels), a fan of separate lines in
// every direction and a closed loop, for each pattern of the renderer and one with factor 2; in a
// plain view of 2 pixels per unit or a view turned about X and Z.
// Rand: pixels of window around the picture on every side (the same mapping otherwise); Massstab:
// pixels per unit.
void Figuren(TGLAufrufe& G, bool Gedreht, double Massstab, int Rand, bool Glatt = false)
{
    if (Glatt)
        G.Enable(GL_LINE_SMOOTH);
    else
        G.Disable(GL_LINE_SMOOTH);
    G.Viewport(0, 0, Breite + 2 * Rand, Hoehe + 2 * Rand);
    G.MatrixMode(GL_PROJECTION);
    G.LoadIdentity();
    G.MatrixMode(GL_MODELVIEW);
    G.LoadIdentity();
    G.ClearColor(0, 0, 0, 0);
    G.Clear(GL_COLOR_BUFFER_BIT);
    G.Ortho(-Rand / Massstab, (Breite + Rand) / Massstab, -Rand / Massstab, (Hoehe + Rand) / Massstab, -500, 500);
    if (Gedreht) {
        G.Translatef(105, 75, 0);
        G.Rotatef(17, 0, 0, 1);
        G.Rotatef(35, 1, 0, 0);
        G.Translatef(-105, -75, 0);
    }
    const struct {
        int Faktor;
        std::uint16_t Muster;
    } muster[] = {{1, 0x0FFF}, {1, 0x3333}, {1, 0x18FF}, {1, 0x333F}, {1, 0x5555}, {2, 0x3333}};
    for (int m = 0; m < 6; ++m) {
        const double x0 = 35.0 * (m % 3) * 2 + 1.3, y0 = 75.0 * (m / 3) + 0.7;
        G.Enable(GL_LINE_STIPPLE);
        G.LineStipple(muster[m].Faktor, muster[m].Muster);
        G.Color3ub(static_cast<std::uint8_t>(60 + 30 * m), 255, static_cast<std::uint8_t>(200 - 25 * m));
        for (double r = 1.5; r < 34; r *= 1.45) {
            const int n = std::max(6, static_cast<int>(std::lround(2 * M_PI * r * 2 / 1.2)));
            G.Begin(GL_LINE_STRIP);
            for (int i = 0; i <= n; ++i) {
                const double w = 2 * M_PI * i / n + 0.1 * m;
                G.Vertex3f(static_cast<float>(x0 + 35 + r * std::cos(w)), static_cast<float>(y0 + 37 + r * std::sin(w)),
                           static_cast<float>(r * 0.3));
            }
            G.End();
        }
        G.Begin(GL_LINES);
        for (int i = 0; i < 24; ++i) {
            const double w = 2 * M_PI * i / 24 + 0.05;
            G.Vertex3f(static_cast<float>(x0 + 35 + 3 * std::cos(w)), static_cast<float>(y0 + 37 + 3 * std::sin(w)), 0);
            G.Vertex3f(static_cast<float>(x0 + 35 + 33.3 * std::cos(w)), static_cast<float>(y0 + 37 + 33.3 * std::sin(w)), 0);
        }
        G.End();
        G.Begin(GL_LINE_LOOP);
        G.Vertex3f(static_cast<float>(x0 + 2), static_cast<float>(y0 + 2), 0);
        G.Vertex3f(static_cast<float>(x0 + 68.4), static_cast<float>(y0 + 3.1), 0);
        G.Vertex3f(static_cast<float>(x0 + 66.2), static_cast<float>(y0 + 71.7), 0);
        G.Vertex3f(static_cast<float>(x0 + 3.3), static_cast<float>(y0 + 70.2), 0);
        G.End();
        G.Disable(GL_LINE_STIPPLE);
    }
    G.Finish();
}

// Pixels of B that are not exactly those of A, and those without a pixel of their colour in A
// within one pixel (both ways).
void Vergleiche(const QImage& A, const QImage& B, int& Anders, int& Fern, int& Gesetzt)
{
    Anders = Fern = Gesetzt = 0;
    const auto naheBei = [](const QImage& Bild, int X, int Y, QRgb Farbe) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Bild.rect().contains(X + dx, Y + dy) && Bild.pixel(X + dx, Y + dy) == Farbe)
                    return true;
        return false;
    };
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            Gesetzt += qRed(a) + qGreen(a) + qBlue(a) != 0 ? 1 : 0;
            if (a == b)
                continue;
            ++Anders;
            Fern += (qRed(a) + qGreen(a) + qBlue(a) != 0 && !naheBei(B, x, y, a)) ? 1 : 0;
            Fern += (qRed(b) + qGreen(b) + qBlue(b) != 0 && !naheBei(A, x, y, b)) ? 1 : 0;
        }
}

} // namespace stipple_test

using namespace stipple_test;

// Patterned lines drawn as the pieces of their "on" runs light the pixels OpenGL's own line
// pattern lights: the same pixels, in a plain and in a turned view. Where a line runs out of the
// window, OpenGL counts the pattern from the window's edge on, so that its dashes move as the view
// is panned; the pieces keep the pattern where it lies on the whole line: the reference there is
// OpenGL's picture in a window large enough for the whole figure. The share of differing pixels
// allowed is the dash of a line whose length in pixels lies within rounding of a whole number (the
// rasteriser's own picture changes there as the view is panned). Smoothed lines keep OpenGL's
// pattern.
TEST(RenderGL, PatternedLinesLandWhereOpenGLsPatternPutsThem)
{
    TOffscreenKontext k;
    std::string fehler;
    ASSERT_TRUE(k.Erstelle(fehler)) << fehler;
    const struct {
        const char* Name;
        bool Gedreht;
        double Massstab;
        double Anders; // the share of the pixels that may differ
        bool Glatt;
    } faelle[] = {{"plain", false, 2, 0, false},
                  {"plain_odd_scale", false, 2.37, 0.02, false},
                  {"turned", true, 2, 0.02, false},
                  {"smoothed", false, 2.37, 0, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        const int rand = f.Glatt ? 0 : 200; // smoothed: OpenGL's pattern in the same window
        ASSERT_TRUE(k.MacheAktuell(Breite + 2 * rand, Hoehe + 2 * rand));
        TGLAufrufe direkt;
        Figuren(direkt, f.Gedreht, f.Massstab, rand, f.Glatt);
        ASSERT_TRUE(k.TauschePuffer(fehler)) << fehler;
        const QImage gl = k.Bild().copy(rand, rand, Breite, Hoehe);
        ASSERT_TRUE(k.MacheAktuell(Breite, Hoehe));
        TGLStrichmuster muster(direkt);
        Figuren(muster, f.Gedreht, f.Massstab, 0, f.Glatt);
        ASSERT_TRUE(k.TauschePuffer(fehler)) << fehler;
        const QImage eigen = k.Bild();
        veltocam::testing::saveArtifact(gl, std::string("pattern_opengl_") + f.Name);
        veltocam::testing::saveArtifact(eigen, std::string("pattern_pieces_") + f.Name);
        int anders = 0, fern = 0, gesetzt = 0;
        Vergleiche(gl, eigen, anders, fern, gesetzt);
        EXPECT_GT(gesetzt, 6000); // the figures are there
        EXPECT_LE(anders, f.Anders * gesetzt);
        EXPECT_LE(fern, f.Anders * gesetzt / 10);
    }
    k.Loese();
}

// While a display list is recorded the pieces of patterned lines join into one draw, and the
// window mapping is read outside every primitive of the target; a primitive whose colour changes
// inside keeps OpenGL's pattern. Without a context every call goes through as it came.
TEST(RenderGL, PatternedLinesJoinTheBatchAndReadStateOutsidePrimitives)
{
    TOffscreenKontext k;
    std::string fehler;
    ASSERT_TRUE(k.Erstelle(fehler)) << fehler;
    ASSERT_TRUE(k.MacheAktuell(Breite, Hoehe));
    const auto zeichnen = [](TGLAufrufe& G) {
        G.Viewport(0, 0, Breite, Hoehe);
        G.MatrixMode(GL_PROJECTION);
        G.LoadIdentity();
        G.MatrixMode(GL_MODELVIEW);
        G.LoadIdentity();
        G.Ortho(0, Breite / 2.0, 0, Hoehe / 2.0, -1, 1);
        G.Begin(GL_LINES); // a plain line opens a batch
        G.Vertex3f(1, 1, 0);
        G.Vertex3f(50, 1, 0);
        G.End();
        G.Enable(GL_LINE_STIPPLE);
        G.LineStipple(1, 0x3333);
        for (float y : {20.0f, 25.0f}) {
            G.Begin(GL_LINE_STRIP); // 40 pixels: ten pieces of two
            G.Vertex3f(10, y, 0);
            G.Vertex3f(30, y, 0);
            G.End();
        }
        G.Begin(GL_LINE_STRIP); // a colour inside: drawn as it is, with the pattern on
        G.Color3ub(255, 0, 0);
        G.Vertex3f(10, 30, 0);
        G.Color3ub(0, 255, 0);
        G.Vertex3f(30, 30, 0);
        G.End();
        G.Disable(GL_LINE_STIPPLE);
    };
    {
        TGLAufzeichner aufz(true);
        TGLBuendler buendler(aufz);
        TGLStrichmuster muster(buendler);
        zeichnen(muster);
        muster.Abschliessen();
        buendler.Abschliessen();
        int offen = 0, gelesenInnen = 0;
        std::vector<std::pair<double, std::size_t>> prims; // mode and vertices
        for (const TGLAufruf& a : aufz.Aufrufe) {
            if (a.Name == "Begin") {
                ++offen;
                prims.emplace_back(a.A, 0);
            } else if (a.Name == "End")
                --offen;
            else if (a.Name == "Vertex3f")
                ++prims.back().second;
            else if (a.Name == "Fensterabbildung" && offen != 0)
                ++gelesenInnen;
        }
        EXPECT_EQ(gelesenInnen, 0);
        EXPECT_EQ(aufz.Anzahl("Fensterabbildung"), 1u);
        // The plain line (its batch closed for reading the mapping), the pieces of both strips
        // in one draw, the strip with colours.
        ASSERT_EQ(prims.size(), 3u);
        EXPECT_EQ(prims[0], std::make_pair(double(GL_LINES), std::size_t(2)));
        EXPECT_EQ(prims[1], std::make_pair(double(GL_LINES), std::size_t(2 * 2 * 10)));
        EXPECT_EQ(prims[2], std::make_pair(double(GL_LINE_STRIP), std::size_t(2)));
        // The pattern is on for the strip with its colours and off at the end, as asked.
        EXPECT_EQ(aufz.Anzahl("Enable"), 1u);
        EXPECT_EQ(aufz.Aufrufe.back().Name, "Disable");
    }
    {
        TGLAufzeichner aufz(false);
        TGLStrichmuster muster(aufz);
        zeichnen(muster);
        EXPECT_EQ(aufz.Anzahl("Fensterabbildung"), 0u);
        EXPECT_EQ(aufz.Anzahl("Enable"), 1u);
        EXPECT_EQ(aufz.Streifen(), (std::vector<std::size_t>{2, 2, 2, 2}));
    }
    k.Loese();
}
