#include "drawing/render/dxf_renderer.h"

#include "platform/error_hook.h"
#include "render_scene.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace veltocam::drawing;
using namespace veltocam::drawing::render;

namespace {

struct Aufbau {
    TDxf Z;
    TGLAufzeichner A;
    TDxfRenderer R{Z};
    Aufbau()
    {
        R.SetzeGL(&A);
        Z.SetzeFarbschema(true);
        Z.Nur2D = 0; // no window test
        Z.SetZoom(100);
    }
};

} // namespace

TEST(RenderPrimitives, ArcSegmentsFollowTheZoom)
{
    struct Fall {
        Extended Radius, Zoom;
        std::size_t Segmente;
    };
    for (const Fall f : {Fall{10, 100, 52}, Fall{0.1L, 100, 6}, Fall{10, 1000, 90}, Fall{1000, 100, 90}}) {
        Aufbau a;
        a.Z.SetZoom(f.Zoom);
        a.R.ZeichneBogen(4, false, 0, 0, 0, 0, 0, 0, f.Radius, 0, 360);
        const auto s = a.A.Streifen();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0], f.Segmente + 1) << f.Radius << " " << f.Zoom;
    }
    EXPECT_NEAR(static_cast<double>(BogenSegmentWinkel(10, 1, 4)), 6.875, 0.01);
    // A quarter arc at the 4-degree limit: 90 / 4 rounded.
    Aufbau b;
    b.R.ZeichneBogen(4, false, 0, 0, 0, 0, 0, 0, 1000, 0, 90);
    EXPECT_EQ(b.A.Streifen().at(0), 24u);
}

TEST(RenderPrimitives, StippleAndColourGoToOpenGLOnlyOnChange)
{
    Aufbau a;
    a.R.SetzeLinienMuster(2);
    a.R.SetzeLinienMuster(2);
    EXPECT_EQ(a.A.Anzahl("LineStipple"), 1u);
    EXPECT_EQ(a.A.Aufrufe.back().B, 0x3333);
    a.R.SetzeLinienMuster(0);
    EXPECT_EQ(a.A.Anzahl("Disable"), 1u);
    EXPECT_EQ(a.A.Anzahl("LineStipple"), 2u);
    a.R.SetzeLinienMuster(5); // unknown: only recorded, forces the next setting
    a.R.SetzeLinienMuster(0);
    EXPECT_EQ(a.A.Anzahl("LineStipple"), 3u);
    a.R.SetzeRahmenMuster();
    EXPECT_EQ(a.A.Aufrufe.back().B, 0x5555);
    EXPECT_EQ(a.Z.AktLinienmuster, 6);

    a.A.Leeren();
    a.R.SetzeFarbe(0x0000FF);
    EXPECT_EQ(a.A.Anzahl("Color3ub"), 0u); // no call before the colour is used
    a.R.Hauptfarbe();
    a.R.Hauptfarbe();
    a.R.SetzeFarbe(0x0000FF);
    a.R.Hauptfarbe();
    EXPECT_EQ(a.A.Anzahl("Color3ub"), 1u);
    a.R.Zwillingsfarbe();
    a.R.Zwillingsfarbe();
    EXPECT_EQ(a.A.Anzahl("Color3ub"), 2u);
}

TEST(RenderPrimitives, TwinColourMovesTheLuminance)
{
    // 50 steps darker on white, lighter on black; grey keeps hue and saturation.
    EXPECT_EQ(FarbeHelligkeit(0x808080, -50), 0x4A4A4A);
    EXPECT_EQ(FarbeHelligkeit(0x808080, 50), 0xB4B4B4);
    EXPECT_EQ(FarbeHelligkeit(0x000000, -50), 0x000000);
    EXPECT_EQ(FarbeHelligkeit(0xFFFFFF, 10), 0xFFFFFF);
    const TColor rot = FarbeHelligkeit(0x0000FF, 40); // pure red, lighter
    EXPECT_EQ(rot & 0xFF, 0xFF);
    EXPECT_EQ((rot >> 8) & 0xFF, (rot >> 16) & 0xFF);
    EXPECT_GT((rot >> 8) & 0xFF, 0x40);
    Aufbau a;
    a.R.SetzeFarbe(0x808080);
    EXPECT_EQ(a.Z.AktFarbeZwilling, 0x4A4A4A);
    a.Z.WeisserHintergrund = 0;
    a.R.SetzeFarbe(0x808081);
    EXPECT_NEAR(a.Z.AktFarbeZwilling & 0xFF, 0xB4, 2);
}

TEST(RenderPrimitives, HelixRadius)
{
    Aufbau a;
    a.Z.HelixProzent = 18;
    EXPECT_EQ(a.R.HelixRadius(3, 10, 50), 0);
    EXPECT_NEAR(static_cast<double>(a.R.HelixRadius(0, 10, 0)), 1.8, 1e-12);
    EXPECT_NEAR(static_cast<double>(a.R.HelixRadius(1, 10, 25)), 2.5, 1e-12);
    a.Z.HelixProzent = 0.001L;
    EXPECT_EQ(a.R.HelixRadius(0, 10, 0), 0);
}

TEST(RenderPrimitives, BandsCapsAndWindowTest)
{
    Aufbau a;
    // A full band at constant Z has no caps: one strip.
    a.R.ZeichneBreitenBogen(4, false, 0, 0, 0, 0, 0, 10, 0, 360, 2, true);
    EXPECT_EQ(a.A.Anzahl("Begin"), 1u);
    a.A.Leeren();
    // A half band gets a cap at each end.
    a.R.ZeichneBreitenBogen(4, false, 0, 0, 0, 0, 0, 10, 0, 180, 2, true);
    EXPECT_EQ(a.A.Anzahl("Begin"), 3u);
    a.A.Leeren();
    // A line band: two caps and the quad, filled while drawn and back to outlines.
    a.R.ZeichneBreiteLinie(3, false, 0, 0, 0, 0, 0, 10, 0, 2);
    EXPECT_EQ(a.A.Anzahl("Begin"), 3u);
    EXPECT_EQ(a.A.Aufrufe.back().Name, "PolygonMode");
    EXPECT_EQ(a.A.Aufrufe.back().B, GL_LINE);
    EXPECT_EQ(a.Z.StiftPosition.X, 10);

    // In the plain top view elements outside the window corners are skipped but move the pen.
    a.A.Leeren();
    a.Z.Nur2D = 1;
    a.Z.Fensterecken = {Punkt3D(0, 10, 0), Punkt3D(0, 0, 0), Punkt3D(10, 10, 0), Punkt3D(10, 0, 0)};
    a.R.ZeichneLinie(3, false, 0, 0, 0, 20, 20, 30, 30);
    a.R.ZeichneBogen(2, false, 0, 0, 0, 0, 50, 50, 5, 0, 90);
    EXPECT_EQ(a.A.Anzahl("Begin"), 0u);
    EXPECT_NEAR(static_cast<double>(a.Z.StiftPosition.X), 55, 1e-9); // clockwise: the start angle
    a.R.ZeichneLinie(1, false, 0, 0, 0, 5, 5, 30, 30);
    EXPECT_EQ(a.A.Anzahl("Begin"), 1u);
    EXPECT_EQ(a.Z.StiftPosition.X, 5); // backwards: ends at P1
}

TEST(RenderPrimitives, ArrowSizeByZoom)
{
    test::TRenderZeichnung t(false);
    TGLAufzeichner aufz;
    TDxfRenderer r(t.Z);
    r.SetzeGL(&aufz);
    t.Z.Pfeilgroesse = 2.5L;
    t.Z.AblaufPfeile = 1;
    struct Fall {
        Extended Zoom, Groesse;
    };
    for (const Fall f : {Fall{40, 2.5L / 1.1L}, Fall{80, 2.5L / 1.4L}, Fall{150, 2.5L / 1.8L}, Fall{250, 1.0L}}) {
        t.Z.SetZoom(f.Zoom);
        r.SetzeAnsicht(0, 0, 20000, 20000); // the whole drawing visible
        r.ZeichneSzene(20000, 20000);
        EXPECT_NEAR(static_cast<double>(t.Z.AktPfeilgroesse), static_cast<double>(f.Groesse), 1e-9) << f.Zoom;
    }
    // Part of the drawing outside the view: the size follows the zoom.
    t.Z.SetZoom(150);
    r.SetzeAnsicht(0, 0, 10, 10);
    r.ZeichneSzene(10, 10);
    EXPECT_NEAR(static_cast<double>(t.Z.AktPfeilgroesse), 2.5 / 1.5, 1e-9);
}

TEST(RenderPrimitives, EmptyDrawingDrawsNothing)
{
    TDxf z;
    TGLAufzeichner aufz;
    TDxfRenderer r(z);
    r.SetzeGL(&aufz);
    r.ZeichneSzene(100, 100);
    EXPECT_TRUE(aufz.Aufrufe.empty());
}

TEST(RenderPrimitives, AnimationFramesEndAtTheRedElement)
{
    test::TRenderZeichnung t;
    TGLAufzeichner aufz;
    TDxfRenderer r(t.Z);
    r.SetzeGL(&aufz);
    t.Z.AnimationVerzoegerung = 100;
    t.Z.AnimationsIndex = 0;
    r.SetzeAnsicht(0, 0, 800, 600);
    r.ZeichneSzene(800, 600);
    EXPECT_EQ(t.Z.AnimationsIndex, 1);
    EXPECT_EQ(t.Z.AktFarbe, 0x0000FF);
    EXPECT_EQ(aufz.Anzahl("NeueQuadrik"), aufz.Anzahl("LoescheQuadrik"));
    // Element 4 lies on the grey layer: its turn only moves the index on.
    t.Z.AnimationsIndex = 4;
    r.ZeichneSzene(800, 600);
    EXPECT_EQ(t.Z.AnimationsIndex, 6);
    r.ZeichneSzene(800, 600);
    EXPECT_EQ(t.Z.AnimationsIndex, 0); // the whole picture: the animation is over
}

TEST(RenderPrimitives, ViewSetUpTurnsOnlyByAnglesOtherThanZeroAnd360)
{
    Aufbau a;
    a.Z.AnsichtMitteX = 10;
    a.Z.WinkelY = 360;
    a.R.SetzeAnsicht(0, 0, 200, 100);
    EXPECT_EQ(a.A.Anzahl("Rotatef"), 0u);
    EXPECT_EQ(a.Z.Nur2D, 0); // not the plain top view
    EXPECT_NEAR(static_cast<double>(a.Z.Ortho.Breite), static_cast<double>(a.Z.PixelZuMm(200)), 1e-12);
    EXPECT_NEAR(static_cast<double>(a.Z.Ortho.Links), 10 - static_cast<double>(a.Z.PixelZuMm(100)), 1e-12);
    a.A.Leeren();
    a.Z.WinkelY = 0;
    a.Z.WinkelZ = 30;
    a.R.SetzeAnsicht(0, 0, 200, 100);
    EXPECT_EQ(a.A.Anzahl("Rotatef"), 1u);
    EXPECT_EQ(a.Z.Nur2D, 1);
    EXPECT_EQ(a.A.Anzahl("Clear"), 0u); // clearing only with PufferLoeschen
}

TEST(RenderPrimitives, MarkCirclesKeepTheirScreenSize)
{
    for (Extended zoom : {200.0L, 50.0L}) {
        test::TRenderZeichnung t(false);
        TGLAufzeichner aufz;
        TDxfRenderer r(t.Z);
        r.SetzeGL(&aufz);
        auto k = test::Kreis(0, 0, 10);
        k->Kennung = KennungFesteBildschirmGroesse;
        t.Z.Markenliste.push_back(std::move(k));
        t.Z.SetZoom(zoom);
        t.Z.Nur2D = 0;
        r.SetzeAnsicht(0, 0, 100000, 100000);
        t.Z.WinkelX = 10; // no window test
        t.Z.Nur2D = 0;
        aufz.Leeren();
        r.ZeichneSzene(100000, 100000);
        // The last strip is the mark circle: its first vertex lies at its radius.
        double radius = 0;
        for (std::size_t i = 0; i < aufz.Aufrufe.size(); ++i)
            if (aufz.Aufrufe[i].Name == "Begin" && aufz.Aufrufe[i].A == GL_LINE_STRIP)
                radius = aufz.Aufrufe[i + 1].Name == "Vertex3f" ? aufz.Aufrufe[i + 1].A : aufz.Aufrufe[i + 2].A;
        EXPECT_NEAR(radius, zoom > 100 ? 10 * 100 / static_cast<double>(zoom) : 10, 1e-4) << zoom;
        EXPECT_EQ(t.Z.Markenliste[0]->P2.X, 10); // restored
    }
}

TEST(RenderPrimitives, TextsDrawFromTheFontLists)
{
    test::TRenderZeichnung t(false);
    TGLAufzeichner aufz;
    TDxfRenderer r(t.Z);
    r.SetzeGL(&aufz);
    const TIntDxfEntity& text = *t.Z.Elemente[5];
    r.ZeichneText(&text, 3, 0, 0, 0, text.P1.X, text.P1.Y, text.P2.X, text.P2.Y, false);
    ASSERT_EQ(t.Z.Schriften.size(), 1u);
    const TTextFont& f = t.Z.Schriften[0];
    EXPECT_GT(f.ListenBasis, 0);
    EXPECT_EQ(aufz.Anzahl("NewList"), 256u);
    EXPECT_GT(f.Glyphen['A'].ZellVorschubX, 0.3f);
    EXPECT_NEAR(f.Glyphen['A'].SchwarzHoehe / static_cast<double>(f.HoehenFaktor), 1.0, 0.02);
    EXPECT_EQ(aufz.Anzahl("CallLists"), 1u);
    EXPECT_EQ(aufz.Aufrufe[aufz.Aufrufe.size() - 3].Name, "CallLists");
    EXPECT_EQ(aufz.Aufrufe[aufz.Aufrufe.size() - 3].A, 2); // "HH"
    for (const auto& a : aufz.Aufrufe) {
        if (a.Name == "Scalef") {
            EXPECT_NEAR(a.A, 10 / static_cast<double>(f.HoehenFaktor), 1e-4);
        }
    }
    // A second text of the same font builds nothing more.
    aufz.Leeren();
    r.ZeichneText(&text, 3, 0, 0, 0, text.P1.X, text.P1.Y, text.P2.X, text.P2.Y, false);
    EXPECT_EQ(aufz.Anzahl("NewList"), 0u);
}

TEST(RenderPrimitives, AFailureInsideTheTessellatorCallbacksStaysOutOfTheCLibrary)
{
    // The calls run out of memory in the middle of a glyph, inside GLU's callbacks: nothing
    // may unwind through GLU. The lists are all made and closed, and the failure is
    // reported once afterwards.
    struct Versagend : TGLAufzeichner {
        int Punkte = 0;
        void Vertex3f(float X, float Y, float Z) override
        {
            if (++Punkte == 5)
                throw std::bad_alloc();
            TGLAufzeichner::Vertex3f(X, Y, Z);
        }
    };
    test::TRenderZeichnung t(false);
    Versagend aufz;
    TDxfRenderer r(t.Z);
    r.SetzeGL(&aufz);
    std::vector<std::string> berichte;
    veltocam::platform::SetzeFehlerBericht([&](const std::string& wo, const std::string& was) {
        berichte.push_back(wo + ": " + was);
    });
    const TIntDxfEntity& text = *t.Z.Elemente[5];
    EXPECT_NO_THROW(r.ZeichneText(&text, 3, 0, 0, 0, text.P1.X, text.P1.Y, text.P2.X, text.P2.Y, false));
    veltocam::platform::SetzeFehlerBericht(nullptr);
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0], "Schrift DEJAVU SANS: std::bad_alloc");
    EXPECT_EQ(aufz.Anzahl("NewList"), 256u);
    EXPECT_EQ(aufz.Anzahl("EndList"), 256u);
    EXPECT_EQ(aufz.Anzahl("Begin"), aufz.Anzahl("End"));
}

TEST(RenderPrimitives, HelixContourLeadInDepths)
{
    for (int anfahren : {0, 1}) {
        test::TRenderZeichnung t(false);
        TEbenenListe ebenen;
        auto ebene = NeueEbeneData();
        ebene->StartZ = 20;
        ebene->EndZ = 10;
        ebene->Werkzeug = {"T1", "", ""};
        ebene->WerkzeugAktiv = {1, 0, 0};
        ebene->WerkzeugRadius = {2, 0, 0};
        auto sel = NeueSelectListData();
        sel->Eintauchen = 5;
        sel->Anfahren = {static_cast<Einschwenkverfahren>(anfahren), 0, 0};
        sel->CNCListe[0] = std::make_unique<EntryListCNC>();
        auto& l = *sel->CNCListe[0];
        l.push_back(test::Linie(0, -5, 1, -5)); // away from the drawing and the workpiece
        l.push_back(test::Linie(1, -5, 2, -5));
        l.push_back(test::Linie(2, -5, 10, -5));
        l[0]->Flags = l[1]->Flags = entity_flags::Einstieg;
        ebene->Selektionen.push_back(std::move(sel));
        t.Z.AktEbene = ebene.get();
        ebenen.push_back(std::move(ebene));
        t.Z.Ebenen = &ebenen;
        t.Z.Plattenstaerke = 20;
        t.Z.ZOffsetG0 = 0.3L;
        t.Z.Tiefe3D = 1;
        t.Z.WinkelX = 30;
        TGLAufzeichner aufz;
        TDxfRenderer r(t.Z);
        r.SetzeGL(&aufz);
        r.SetzeAnsicht(0, 0, 800, 600);
        aufz.Leeren();
        r.ZeichneSzene(800, 600);
        auto zBei = [&](float x) {
            std::vector<double> z;
            for (const auto& a : aufz.Aufrufe)
                if (a.Name == "Vertex3f" && a.A == x && a.B == -5)
                    z.push_back(a.C);
            return z;
        };
        const double g = 0.3;
        EXPECT_NEAR(zBei(0).at(0), g, 1e-6) << anfahren;
        EXPECT_NEAR(zBei(1).at(0), anfahren == 0 ? g : 0.0, 1e-6) << anfahren; // first element stays up for method 0
        EXPECT_NEAR(zBei(2).at(0), 0, 1e-6) << anfahren;                         // the second runs down to the top Z
        // The contour keeps the raised top Z for its walls down to the level's bottom Z.
        const auto kontur = zBei(10);
        ASSERT_GE(kontur.size(), 2u);
        EXPECT_NEAR(*std::max_element(kontur.begin(), kontur.end()), g, 1e-6);
        EXPECT_NEAR(*std::min_element(kontur.begin(), kontur.end()), -10, 1e-6);
    }
}

namespace {

// The calls of the arrow of a line from (X1, Y1) to (X2, Y2) at the Z values in force; the pen
// handed over ends where the arrow leaves it.
std::vector<TGLAufruf> LinienPfeil(std::uint8_t Richtung, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                   Extended ZStart, Extended ZEnde, TPunkt3D& Stift)
{
    Aufbau a;
    a.Z.AktPfeilgroesse = 2;
    auto linie = test::Linie(X1, Y1, X2, Y2, Richtung);
    a.Z.ZStart = ZStart;
    a.Z.ZEnde = ZEnde;
    a.R.ZeichnePfeil(true, false, 0, Stift.X, Stift.Y, Stift.Z, 0x0000FF, 0, linie.get(), false);
    Stift = a.Z.StiftPosition;
    return a.A.Aufrufe;
}

const TGLAufruf* Erster(const std::vector<TGLAufruf>& Aufrufe, const std::string& Name)
{
    for (const auto& c : Aufrufe)
        if (c.Name == Name)
            return &c;
    return nullptr;
}

} // namespace

TEST(RenderPrimitives, ArrowTipFollowsTheDirectionOfTravel)
{
    // A line from (0, 0) at Z -1 to (10, 0) at Z -3: forward the tip lies at its end, backward
    // at its start, each at the Z of that end; the wings leave the tip towards the line.
    for (const std::uint8_t richtung : {std::uint8_t(3), std::uint8_t(1)}) {
        TPunkt3D stift = Punkt3D(7, 7, 7);
        const auto aufrufe = LinienPfeil(richtung, 0, 0, 10, 0, -1, -3, stift);
        const TGLAufruf* tip = Erster(aufrufe, "Translatef");
        ASSERT_NE(tip, nullptr);
        const bool vorwaerts = richtung == 3;
        EXPECT_NEAR(tip->A, vorwaerts ? 10 : 0, 1e-6);
        EXPECT_NEAR(tip->C, vorwaerts ? -3 : -1, 1e-6) << int(richtung);
        std::vector<TGLAufruf> fluegel;
        for (const auto& c : aufrufe)
            if (c.Name == "Vertex3f" && (c.A != 0 || c.B != 0))
                fluegel.push_back(c);
        ASSERT_EQ(fluegel.size(), 2u);
        const double x = 2 * std::cos(3.14159265358979 / 6);
        for (const auto& f : fluegel) {
            EXPECT_NEAR(f.A, vorwaerts ? -x : x, 1e-5);
            EXPECT_NEAR(std::fabs(f.B), 1, 1e-5);
        }
        EXPECT_EQ(stift.X, 7); // the pen is restored
    }
}

TEST(RenderPrimitives, PlungeConePointsAlongTheMove)
{
    // A vertical move at (5, 5) between Z -5 (P1) and Z 0 (P2). Forward it rises from -5 to 0
    // (cone base below, pointing up); backward it plunges from 0 to -5 (base above, turned over).
    for (const std::uint8_t richtung : {std::uint8_t(3), std::uint8_t(1)}) {
        TPunkt3D stift;
        const auto aufrufe = LinienPfeil(richtung, 5, 5, 5, 5, -5, 0, stift);
        ASSERT_NE(Erster(aufrufe, "Cylinder"), nullptr);
        const TGLAufruf* basis = Erster(aufrufe, "Translatef");
        ASSERT_NE(basis, nullptr);
        const bool vorwaerts = richtung == 3;
        EXPECT_NEAR(basis->C, vorwaerts ? 0 - 1.4 * 2 : -5 + 1.4 * 2, 1e-5) << int(richtung);
        EXPECT_EQ(Erster(aufrufe, "Rotatef") != nullptr, !vorwaerts);
    }
}

TEST(RenderPrimitives, ReplayedElementsLeaveTheLaterStagesAsDrawingThemDoes)
{
    // Under the hole picture the elements' circles start a pass of holes; the marks (list 5) go
    // on with it, so their hole gets a travel line whether the elements were drawn or replayed.
    test::TRenderZeichnung t(false);
    t.Z.Bohrbild = 1;
    t.Z.Markierungen.push_back(test::Kreis(20, 50, 3));
    TGLAufzeichner aufz;
    TDxfRenderer r(t.Z);
    r.SetzeGL(&aufz);
    auto nachDenElementen = [&] {
        aufz.Leeren();
        r.SetzeAnsicht(0, 0, 800, 600);
        r.ZeichneSzene(800, 600);
        std::size_t i = aufz.Aufrufe.size();
        while (i > 0 && aufz.Aufrufe[i - 1].Name != "CallList")
            --i;
        EXPECT_GT(i, 0u);
        std::vector<std::string> rest;
        for (; i < aufz.Aufrufe.size(); ++i) {
            const auto& a = aufz.Aufrufe[i];
            rest.push_back(a.Name + " " + std::to_string(a.A) + " " + std::to_string(a.B) + " " + std::to_string(a.C));
        }
        return rest;
    };
    const auto aufgezeichnet = nachDenElementen();
    EXPECT_GE(aufz.Anzahl("NewList"), 1u); // the elements' list (and the text's font lists)
    const auto abgespielt = nachDenElementen();
    EXPECT_EQ(aufz.Anzahl("NewList"), 0u);
    EXPECT_EQ(abgespielt, aufgezeichnet);
}
