#include "drawing/preview/dxf_canvas.h"
#include "drawing/preview/picture_factory.h"

#include "../render/test_artifacts.h"
#include "test_folders.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace veltocam::drawing;
using namespace veltocam::drawing::preview;

namespace {

std::unique_ptr<TIntDxfEntity> linie(Extended x1, Extended y1, Extended x2, Extended y2)
{
    auto e = NeueDxfEntity(entity_art::Linie);
    e->P1 = Punkt3D(x1, y1, 0);
    e->P2 = Punkt3D(x2, y2, 0);
    return e;
}

std::unique_ptr<TIntDxfEntity> text(const std::string& t, Extended x, Extended y, Extended h)
{
    auto e = NeueDxfEntity(entity_art::Text);
    e->Text = t;
    e->P1 = Punkt3D(x, y, 0);
    e->P2 = Punkt3D(x + h * t.size(), y, 0);
    e->TextHoehe = h;
    e->BreitenFaktor = 1;
    return e;
}

// A preview filled by hand, as the project preview does it.
void fuellen(TDxfCanvas& c, Extended minX, Extended minY, Extended maxX, Extended maxY)
{
    auto s = std::make_unique<TIntDxfStyle>();
    s->Name = "Default";
    s->Schrift = "DEJAVU SANS";
    c.Styles.push_back(std::move(s));
    c.Leer = 0;
    c.GrenzeMin = Punkt3D(minX, minY, 0);
    c.GrenzeMax = Punkt3D(maxX, maxY, 0);
    c.PixelProMm = 1;
    c.AktualisiereGroesse();
}

QImage malen(TDxfCanvas& c, int w, int h)
{
    QImage ziel(w, h, QImage::Format_RGB32);
    ziel.fill(Qt::black);
    QPainter p(&ziel);
    c.Draw(p, QRect(0, 0, w, h));
    return ziel;
}

int hellePixel(const QImage& b, QRect r = {})
{
    if (r.isNull())
        r = b.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(b.pixel(x, y)) > 40)
                ++n;
    return n;
}

QRect helleBox(const QImage& b)
{
    QRect r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qGray(b.pixel(x, y)) > 40)
                r |= QRect(x, y, 1, 1);
    return r;
}

std::string dxf(const std::string& kopf, const std::string& elemente)
{
    return "0\nSECTION\n2\nHEADER\n" + kopf + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + elemente +
           "0\nENDSEC\n0\nEOF\n";
}

} // namespace

TEST(DxfCanvas, ExtentsOfEmptyAndOfOneLine)
{
    TDxfCanvas c;
    c.BerechneGrenzen(2);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMin.X), -22);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.X), 22);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMin.Y), -22);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.Y), 22);
    EXPECT_EQ(c.GetWidth(), std::lround(44 * static_cast<double>(c.PixelProMm)));
    EXPECT_EQ(c.GetHeight(), c.GetWidth());

    c.Elemente.push_back(linie(0, 0, 100, 0));
    c.BerechneGrenzen(2);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMin.X), -2);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.X), 102);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMin.Y), -22);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.Y), 22);
}

TEST(DxfCanvas, ScaleFittingEndsPositiveAndUnderTheLimit)
{
    for (Extended laenge : {200.0L, 9000.0L, 1e6L, 1e9L}) {
        TDxfCanvas c;
        c.PixelProMm = 3.78L;
        c.Elemente.push_back(linie(0, 0, laenge, laenge / 3));
        c.BerechneGrenzen(2);
        EXPECT_GT(c.PixelProMm, 0) << laenge;
        EXPECT_LE(c.GetWidth(), MaxPixel) << laenge;
        EXPECT_LE(c.GetHeight(), MaxPixel) << laenge;
        EXPECT_GT(c.GetWidth(), 0) << laenge;
    }
}

TEST(DxfCanvas, SizeOfAFreshObjectIsLeftAlone)
{
    TDxfCanvas c;
    const Extended vorher = c.PixelProMm;
    c.SetWidth(500);
    c.SetHeight(300);
    EXPECT_EQ(c.PixelProMm, vorher);
    c.Elemente.push_back(linie(0, 0, 96, 0));
    c.BerechneGrenzen(2);
    c.SetWidth(500);
    EXPECT_EQ(c.GetWidth(), 500);
}

TEST(DxfCanvas, PictureKeepsProportionsAtTheRectangleCorner)
{
    TDxfCanvas c;
    fuellen(c, 0, 0, 100, 50); // 2 : 1
    c.FarbeNachACI = c.FarbeNachArt = 0;
    c.Elemente.push_back(linie(0, 0, 100, 50));
    QImage ziel(500, 200, QImage::Format_RGB32);
    ziel.fill(Qt::blue);
    {
        QPainter p(&ziel);
        c.Draw(p, QRect(40, 30, 400, 100)); // 4 : 1, twice as wide as the drawing
    }
    EXPECT_EQ(c.Bild().size(), QSize(200, 100));
    // Drawn at the rectangle's corner, the rest of the rectangle and outside untouched.
    EXPECT_EQ(ziel.pixel(40, 129), qRgb(255, 255, 255)); // the line's start, bottom left
    EXPECT_EQ(ziel.pixel(41, 30), qRgb(0, 0, 0));       // inside the picture: black
    EXPECT_EQ(ziel.pixel(239, 129), qRgb(0, 0, 0));
    EXPECT_EQ(ziel.pixel(240, 129), qRgb(0, 0, 255));   // beside the picture: not painted
    EXPECT_EQ(ziel.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(ziel.pixel(300, 80), qRgb(0, 0, 255));
    veltocam::testing::saveArtifact(ziel, "preview_corner");
}

TEST(DxfCanvas, PaletteColours)
{
    TDxfCanvas c;
    EXPECT_EQ(c.AciFarbe(7), 0xFFFFFF);
    EXPECT_EQ(c.AciFarbe(0), 0xFFFFFF);
    EXPECT_EQ(c.AciFarbe(255), 0xFFFFFF);
    EXPECT_EQ(c.AciFarbe(-1), 0xFFFFFF);
    EXPECT_EQ(c.AciFarbe(1), 0x0000FF);
}

TEST(DxfCanvas, ColoursPointsAndLineEnds)
{
    TDxfCanvas c;
    fuellen(c, 0, 0, 99, 99);
    c.FarbeNachACI = c.FarbeNachArt = 0;
    auto p = NeueDxfEntity(entity_art::Punkt);
    p->P1 = Punkt3D(50, 50, 0);
    c.Elemente.push_back(std::move(p));
    auto bemassung = linie(10, 10, 20, 10);
    bemassung->Merkmal = 1;
    c.Elemente.push_back(std::move(bemassung));
    auto eigen = linie(10, 80, 20, 80);
    eigen->AnzeigeFarbe = 0x00FF00;
    c.Elemente.push_back(std::move(eigen));
    const QImage b = malen(c, 100, 100);
    EXPECT_EQ(hellePixel(b, QRect(40, 40, 20, 20)), 1);
    EXPECT_EQ(b.pixel(50, 49), qRgb(255, 255, 255));
    EXPECT_EQ(b.pixel(20, 89), qRgb(0x7F, 0x7F, 0x7F)); // the end pixel too
    EXPECT_EQ(b.pixel(10, 89), qRgb(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(hellePixel(b, QRect(0, 85, 100, 10)), 11);
    EXPECT_EQ(b.pixel(15, 19), qRgb(0, 255, 0));

    // Colour by kind and by palette index.
    c.FarbeNachArt = 1;
    auto k = NeueDxfEntity(entity_art::Kreis);
    k->P1 = Punkt3D(50, 50, 0);
    k->P2 = Punkt3D(20, 0, 360);
    c.Elemente.push_back(std::move(k));
    QImage b2 = malen(c, 100, 100);
    EXPECT_EQ(b2.pixel(70, 49), qRgb(0, 0xB0, 0));
    EXPECT_EQ(b2.pixel(50, 49), qRgb(0x5E, 0x89, 0xFB));
    c.FarbeNachACI = 1;
    c.Elemente[0]->Farbe = 1;
    b2 = malen(c, 100, 100);
    EXPECT_EQ(b2.pixel(50, 49), qRgb(255, 0, 0));
}

TEST(DxfCanvas, FiveDashStyles)
{
    TDxfCanvas c;
    fuellen(c, 0, 0, 199, 99);
    c.FarbeNachACI = c.FarbeNachArt = 0;
    for (int typ = 0; typ < 5; ++typ) {
        auto l = linie(0, 90 - 20 * typ, 199, 90 - 20 * typ);
        l->LinienTyp = static_cast<std::uint8_t>(typ);
        c.Elemente.push_back(std::move(l));
    }
    const QImage b = malen(c, 200, 100);
    veltocam::testing::saveArtifact(b, "preview_dash_styles");
    std::vector<std::string> muster;
    for (int y = 0; y < b.height(); ++y) {
        std::string m;
        for (int x = 0; x < b.width(); ++x)
            m += qGray(b.pixel(x, y)) > 40 ? '#' : '.';
        if (m.find('#') != std::string::npos)
            muster.push_back(m);
    }
    ASSERT_EQ(muster.size(), 5u); // top row first: solid, dashed, dotted, dash-dot, dash-dot-dot
    EXPECT_EQ(muster[0], std::string(static_cast<std::size_t>(b.width()), '#'));
    for (int i = 1; i < 5; ++i) {
        const auto an = std::count(muster[i].begin(), muster[i].end(), '#');
        EXPECT_GT(an, 20) << i;
        EXPECT_LT(an, 190) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(muster[i], muster[j]) << i << " " << j;
    }
}

TEST(DxfCanvas, RotatedAndWidthFactorTexts)
{
    TDxfCanvas c;
    fuellen(c, 0, 0, 199, 199);
    c.FarbeNachACI = c.FarbeNachArt = 0;
    c.Elemente.push_back(text("HHHH", 20, 150, 20));
    const QRect normal = helleBox(malen(c, 200, 200));
    c.Elemente[0]->BreitenFaktor = 2;
    const QRect breit = helleBox(malen(c, 200, 200));
    c.Elemente[0]->BreitenFaktor = 0.005L;
    const QRect eigen = helleBox(malen(c, 200, 200));
    ASSERT_FALSE(normal.isEmpty());
    EXPECT_NEAR(normal.height(), 20, 3);              // capital letters as tall as the text height
    EXPECT_NEAR(normal.bottom(), 199 - 150, 2);        // standing on the insertion point's baseline
    EXPECT_GT(breit.width(), 1.8 * normal.width());
    EXPECT_LT(breit.width(), 2.6 * normal.width());
    EXPECT_EQ(eigen, normal);

    c.Elemente[0]->BreitenFaktor = 1;
    c.Elemente[0]->P1 = Punkt3D(100, 20, 0);
    c.Elemente[0]->Drehung = 90;
    const QImage gedreht = malen(c, 200, 200);
    veltocam::testing::saveArtifact(gedreht, "preview_rotated_text");
    const QRect r = helleBox(gedreht);
    EXPECT_NEAR(r.width(), normal.height(), 3);
    EXPECT_NEAR(r.height(), normal.width(), 3);
    EXPECT_NEAR(r.right(), 100, 2); // baseline on the insertion point, letters to its left
    EXPECT_NEAR(r.bottom(), 199 - 20, 5);
}

TEST(DxfCanvas, RedTextIsAntialiasedWhiteIsNot)
{
    TDxfCanvas c;
    fuellen(c, 0, 0, 199, 99);
    c.FarbeNachACI = c.FarbeNachArt = 0;
    c.Elemente.push_back(text("Rund O", 10, 30, 40));
    auto zwischentoene = [](const QImage& b) {
        std::set<QRgb> farben;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                farben.insert(b.pixel(x, y));
        return farben.size();
    };
    EXPECT_EQ(zwischentoene(malen(c, 200, 100)), 2u);
    c.Elemente[0]->AnzeigeFarbe = 0x0000FF;
    EXPECT_GT(zwischentoene(malen(c, 200, 100)), 2u);
}

TEST(DxfCanvas, MissingFontKeepsTheStyleName)
{
    TDxfCanvas c;
    fuellen(c, 0, 0, 199, 99);
    c.Styles[0]->Schrift = "GIBTESNICHTFONT";
    c.Elemente.push_back(text("ABC", 10, 30, 20));
    const QImage b = malen(c, 200, 100);
    EXPECT_GT(hellePixel(b), 20); // drawn with the default font
    EXPECT_EQ(c.Styles[0]->Schrift, "GIBTESNICHTFONT");
}

TEST(DxfCanvas, RefusalsAndAssign)
{
    TDxfCanvas c;
    std::ostringstream aus;
    EXPECT_THROW(c.SaveToStream(aus), TDxfCanvasFehler);
    EXPECT_THROW(c.LoadFromClipboardFormat(), TDxfCanvasFehler);
    try {
        c.Assign(nullptr);
        FAIL();
    } catch (const TDxfCanvasFehler& f) {
        EXPECT_STREQ(f.what(), "TDxf.Assign geht nur mit einen anderen TDxf's");
    }
    TDxfCanvas leer;
    c.Elemente.push_back(linie(0, 0, 1, 1));
    c.Leer = 0;
    c.Assign(&leer);
    EXPECT_TRUE(c.GetEmpty());
    EXPECT_TRUE(c.Elemente.empty());

    TDxfCanvas quelle;
    fuellen(quelle, 0, 0, 10, 10);
    quelle.Elemente.push_back(linie(0, 0, 10, 10));
    c.Assign(&quelle);
    ASSERT_EQ(c.Elemente.size(), 1u);
    EXPECT_NE(c.Elemente[0].get(), quelle.Elemente[0].get());
    EXPECT_FALSE(c.GetEmpty());
    EXPECT_EQ(c.GetWidth(), quelle.GetWidth());
}

TEST(DxfCanvasReader, MillimetresAsWrittenAndHeaderExtentsIgnored)
{
    const std::string kopf = "9\n$EXTMIN\n10\n-5000\n20\n-5000\n30\n0\n9\n$EXTMAX\n10\n5000\n20\n5000\n30\n0\n"
                             "9\n$INSUNITS\n70\n1\n";
    std::istringstream ein(dxf(kopf, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n4\n21\n3\n0\nPOINT\n8\n0\n10\n1\n20\n1\n"));
    TDxfCanvas c;
    c.LoadFromStream(ein);
    EXPECT_FALSE(c.GetEmpty());
    ASSERT_EQ(c.Elemente.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.Elemente[0]->P2.X), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMin.X), -2);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.X), 6);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.Y), 5);
    EXPECT_TRUE(c.AktSchrift.empty());

    // A second read replaces the first.
    std::istringstream zwei(dxf("", ""));
    c.LoadFromStream(zwei);
    EXPECT_TRUE(c.Elemente.empty());
    EXPECT_FALSE(c.GetEmpty());
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMin.X), -22);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GrenzeMax.Y), 22);
}

TEST(DxfCanvasReader, TextOfWidthFactorZeroHasNoWidth)
{
    const std::string texte = "0\nTEXT\n8\n0\n10\n5\n20\n7\n40\n2.5\n41\n0\n1\nABC\n"
                              "0\nTEXT\n8\n0\n10\n5\n20\n17\n40\n2.5\n1\nABC\n";
    std::istringstream ein(dxf("", texte));
    TDxfCanvas c;
    c.LoadFromStream(ein);
    ASSERT_EQ(c.Elemente.size(), 2u);
    EXPECT_EQ(c.Elemente[0]->P2.X, c.Elemente[0]->P1.X);
    EXPECT_EQ(c.Elemente[0]->P2.Y, c.Elemente[0]->P1.Y);
    EXPECT_GT(c.Elemente[1]->P2.X, c.Elemente[1]->P1.X + 1);
}

TEST(DxfCanvasReader, BrokenFileLeavesThePreviewEmpty)
{
    std::istringstream ein("0\nSECTION\n2\nENTITIES\n0\nLINE\nxx\nyy\nzz\nww\n");
    TDxfCanvas c;
    EXPECT_ANY_THROW(c.LoadFromStream(ein));
    EXPECT_TRUE(c.GetEmpty());
    QImage b = malen(c, 50, 50);
    EXPECT_EQ(hellePixel(b), 0);
}

TEST(PictureFactory, DxfFilesShowInTheCanvas)
{
    const TGrafikFormat* f = GrafikFormat("zeichnung.DXF");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Beschreibung, "DXF Dateien");
    EXPECT_EQ(GrafikFormat("bild.xyz"), nullptr);
    EXPECT_EQ(ErzeugeGrafik(".xyz"), nullptr);

    veltocam::testing::TempFolder ordner;
    const auto datei = ordner.write("teil.dxf", dxf("", "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n10\n"));
    auto g = LadeGrafik(datei);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->GetEmpty());
    EXPECT_EQ(g->GetWidth(), g->GetHeight());
    QImage b(100, 100, QImage::Format_RGB32);
    b.fill(Qt::black);
    {
        QPainter p(&b);
        g->Draw(p, b.rect());
    }
    EXPECT_GT(hellePixel(b), 100);
    veltocam::testing::saveArtifact(b, "preview_factory_circle");
}

TEST(PictureFactory, FormatsStayInPlaceWhenMoreAreRegistered)
{
    const TGrafikFormat* dxf = GrafikFormat("dxf");
    ASSERT_NE(dxf, nullptr);
    for (int i = 0; i < 64; ++i)
        RegistriereGrafikFormat("vctest" + std::to_string(i), "Test", [] { return std::unique_ptr<TGrafik>(); });
    EXPECT_EQ(GrafikFormat("dxf"), dxf);
    EXPECT_EQ(dxf->Beschreibung, "DXF Dateien");
    EXPECT_NE(GrafikFormat("bild.VCTEST7"), nullptr);
}
