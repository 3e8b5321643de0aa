#include "drawing/preview/picture_factory.h"

#include "test_folders.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace veltocam::drawing::preview;

namespace {

// A 30 x 20 picture: red at the top left, blue at the bottom left, green elsewhere.
QImage MusterBild()
{
    QImage b(30, 20, QImage::Format_RGB32);
    b.fill(Qt::green);
    b.setPixelColor(0, 0, Qt::red);
    b.setPixelColor(0, 19, Qt::blue);
    return b;
}

} // namespace

TEST(FreeImagePicture, RegistersPictureFilesOnceAndKeepsDxf)
{
    const TGrafikFormat* dxf = GrafikFormat("dxf");
    RegistriereBildFormate();
    const std::size_t anzahl = GrafikFormate().size();
    RegistriereBildFormate();
    EXPECT_EQ(GrafikFormate().size(), anzahl);
    EXPECT_EQ(GrafikFormat("dxf"), dxf);
    for (const char* e : {"bild.PNG", "a.bmp", "x.jpg", "x.jpeg", "x.tif", "x.gif", "x.tga", "x.pcx"})
        EXPECT_NE(GrafikFormat(e), nullptr) << e;
    // Extensions of the list that FreeImage does not read stay unregistered.
    EXPECT_EQ(GrafikFormat("x.wmf"), nullptr);
}

TEST(FreeImagePicture, LoadsPicturesUprightInTheirColours)
{
    RegistriereBildFormate();
    veltocam::testing::TempFolder ordner("bild");
    for (const char* art : {"PNG", "BMP"}) {
        const QString datei = QString::fromStdString((ordner.path() / (std::string("muster.") + art)).string());
        ASSERT_TRUE(MusterBild().save(datei, art));
        auto g = LadeGrafik(datei.toStdString());
        ASSERT_NE(g, nullptr) << art;
        EXPECT_EQ(g->Zeichnung(), nullptr);
        EXPECT_FALSE(g->GetEmpty());
        EXPECT_EQ(g->GetWidth(), 30);
        EXPECT_EQ(g->GetHeight(), 20);
        QImage ziel(30, 20, QImage::Format_RGB32);
        QPainter p(&ziel);
        g->Draw(p, ziel.rect());
        p.end();
        EXPECT_EQ(ziel.pixelColor(0, 0), QColor(Qt::red)) << art;
        EXPECT_EQ(ziel.pixelColor(0, 19), QColor(Qt::blue)) << art;
        EXPECT_EQ(ziel.pixelColor(15, 10), QColor(Qt::green)) << art;
    }
}

TEST(FreeImagePicture, MonochromePictureBecomesColour)
{
    RegistriereBildFormate();
    QImage mono(16, 8, QImage::Format_Mono);
    mono.fill(1);
    mono.setPixel(3, 2, 0);
    veltocam::testing::TempFolder ordner("mono");
    const QString datei = QString::fromStdString((ordner.path() / "mono.bmp").string());
    ASSERT_TRUE(mono.save(datei, "BMP"));
    auto g = LadeGrafik(datei.toStdString());
    ASSERT_NE(g, nullptr);
    QImage ziel(16, 8, QImage::Format_RGB32);
    QPainter p(&ziel);
    g->Draw(p, ziel.rect());
    p.end();
    EXPECT_NE(ziel.pixelColor(3, 2), ziel.pixelColor(4, 2));
}

TEST(FreeImagePicture, BrokenPictureRaisesAnError)
{
    RegistriereBildFormate();
    auto g = ErzeugeGrafik("kaputt.png");
    ASSERT_NE(g, nullptr);
    std::istringstream leer("");
    EXPECT_THROW(g->LoadFromStream(leer), std::runtime_error);
    std::istringstream kein("kein Bild, nur Text");
    EXPECT_THROW(g->LoadFromStream(kein), std::runtime_error);
}

TEST(FreeImagePicture, SixteenBitPicturesLoadWithTheirAlpha)
{
    RegistriereBildFormate();
    veltocam::testing::TempFolder ordner("tief");
    QImage grau(8, 4, QImage::Format_Grayscale16);
    grau.fill(QColor(Qt::white));
    grau.setPixelColor(2, 1, QColor(Qt::black));
    QImage farbe(8, 4, QImage::Format_RGBA64);
    farbe.fill(QColor(0, 0, 255, 255));
    farbe.setPixelColor(2, 1, QColor(255, 0, 0, 0));
    for (const auto& [name, bild] : {std::pair{"grau16.png", grau}, std::pair{"farbe64.png", farbe}}) {
        const QString datei = QString::fromStdString((ordner.path() / name).string());
        ASSERT_TRUE(bild.save(datei, "PNG"));
        std::unique_ptr<TGrafik> g;
        ASSERT_NO_THROW(g = LadeGrafik(datei.toStdString())) << name;
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->GetWidth(), 8) << name;
        QImage ziel(8, 4, QImage::Format_ARGB32);
        ziel.fill(Qt::transparent);
        QPainter p(&ziel);
        g->Draw(p, ziel.rect());
        p.end();
        EXPECT_EQ(ziel.pixelColor(0, 0), bild.pixelColor(0, 0).toRgb()) << name;
        EXPECT_EQ(ziel.pixelColor(2, 1).alpha(), bild.pixelColor(2, 1).alpha()) << name;
    }
}

TEST(FreeImagePicture, PictureWithoutSignatureIsReadByItsExtension)
{
    RegistriereBildFormate();
    veltocam::testing::TempFolder ordner("wbmp");
    // A wireless bitmap has no signature: 8 x 2 pixels, the top row white, the bottom row black.
    const auto datei = ordner.path() / "klein.wbmp";
    {
        std::ofstream aus(datei, std::ios::binary);
        aus.write("\x00\x00\x08\x02\xFF\x00", 6);
    }
    auto g = LadeGrafik(datei);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetWidth(), 8);
    EXPECT_EQ(g->GetHeight(), 2);
    QImage ziel(8, 2, QImage::Format_RGB32);
    QPainter p(&ziel);
    g->Draw(p, ziel.rect());
    p.end();
    EXPECT_EQ(ziel.pixelColor(3, 0), QColor(Qt::white));
    EXPECT_EQ(ziel.pixelColor(3, 1), QColor(Qt::black));
}
