// Pictures written through FreeImage, read back by Qt's own image reader (not FreeImage).
#include "drawing/preview/freeimage_writer.h"
#include "print/canvas/picture_file_names.h"

#include "test_folders.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace veltocam;
using namespace veltocam::drawing::preview;

namespace {

// White with a black diagonal line and a red block at the top left: a "drawing" of 120 x 80.
QImage Zeichnung()
{
    QImage b(120, 80, QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(10, 70, 110, 10);
    p.fillRect(0, 0, 20, 10, Qt::red);
    return b;
}

TBildPixel Pixel(const QImage& b)
{
    return {b.constBits(), b.width(), b.height(), static_cast<int>(b.bytesPerLine())};
}

QImage LiesMitQt(const std::filesystem::path& datei, QByteArray& format)
{
    QImageReader leser(QString::fromStdString(datei.string()));
    format = leser.format();
    return leser.read();
}

bool Dunkel(QRgb c) { return qGray(c) < 80; }

} // namespace

TEST(BildSchreiben, PngBmpAndJpegReadBackByQtWithTheDrawnPixels)
{
    veltocam::testing::TempFolder ordner("bilder");
    const QImage bild = Zeichnung();
    for (const char* name : {"teil.png", "teil.BMP", "teil.JPG"}) {
        SCOPED_TRACE(name);
        const auto datei = ordner.path() / name;
        std::string fehler;
        ASSERT_EQ(SchreibeBildDatei(datei, Pixel(bild), 90, fehler), TBildSchreibErgebnis::Gesichert) << fehler;
        QByteArray format;
        const QImage zurueck = LiesMitQt(datei, format);
        ASSERT_FALSE(zurueck.isNull());
        EXPECT_EQ(zurueck.size(), QSize(120, 80));
        EXPECT_EQ(format, QByteArray(name).mid(5).toLower().replace("jpg", "jpeg"));
        // On the line, off the line, and the red block at the top (rows are not flipped).
        EXPECT_TRUE(Dunkel(zurueck.pixel(60, 40)));
        EXPECT_FALSE(Dunkel(zurueck.pixel(100, 70)));
        const QColor rot = zurueck.pixelColor(5, 3);
        EXPECT_GT(rot.red(), 200);
        EXPECT_LT(rot.green(), 60);
    }
}

TEST(BildSchreiben, IconsAndTiffAreWrittenByFreeImageToo)
{
    veltocam::testing::TempFolder ordner("symbole");
    const QImage quadrat = Zeichnung().scaled(32, 32);
    std::string fehler;
    for (const char* name : {"teil.ico", "teil.tif"}) {
        ASSERT_EQ(SchreibeBildDatei(ordner.path() / name, Pixel(quadrat), 0, fehler), TBildSchreibErgebnis::Gesichert)
            << name << ": " << fehler;
        EXPECT_GT(std::filesystem::file_size(ordner.path() / name), 0u);
    }
    QImageReader symbol(QString::fromStdString((ordner.path() / "teil.ico").string()));
    if (symbol.canRead()) {
        EXPECT_EQ(symbol.read().size(), QSize(32, 32));
    }
    // FreeImage writes square icons only: another picture is a failure, not a silent nothing.
    const QImage breit = Zeichnung().scaled(48, 32);
    EXPECT_EQ(SchreibeBildDatei(ordner.path() / "breit.ico", Pixel(breit), 0, fehler), TBildSchreibErgebnis::Fehler);
    EXPECT_FALSE(std::filesystem::exists(ordner.path() / "breit.ico"));
}

TEST(BildSchreiben, JpegQualityChangesTheFile)
{
    veltocam::testing::TempFolder ordner("jpeg");
    const QImage bild = Zeichnung();
    std::string fehler;
    ASSERT_EQ(SchreibeBildDatei(ordner.path() / "q10.jpg", Pixel(bild), 10, fehler), TBildSchreibErgebnis::Gesichert);
    ASSERT_EQ(SchreibeBildDatei(ordner.path() / "q100.jpg", Pixel(bild), 100, fehler), TBildSchreibErgebnis::Gesichert);
    EXPECT_LT(std::filesystem::file_size(ordner.path() / "q10.jpg"), std::filesystem::file_size(ordner.path() / "q100.jpg"));
}

TEST(BildSchreiben, UnknownExtensionWritesNothingAndOldFilesStay)
{
    veltocam::testing::TempFolder ordner("unbekannt");
    const QImage bild = Zeichnung();
    std::string fehler;
    for (const char* name : {"teil.xyz", "teil", "teil.dxf"}) {
        EXPECT_EQ(SchreibeBildDatei(ordner.path() / name, Pixel(bild), 75, fehler), TBildSchreibErgebnis::FormatUnbekannt)
            << name;
        EXPECT_FALSE(std::filesystem::exists(ordner.path() / name)) << name;
        EXPECT_FALSE(BildFormatSchreibbar(ordner.path() / name)) << name;
    }
    EXPECT_TRUE(BildFormatSchreibbar(ordner.path() / "a.png"));
    EXPECT_TRUE(std::filesystem::is_empty(ordner.path())) << "no temporary file left";

    // The file is saved through a rename: a symbolic link stays a link, its target gets the picture.
    const auto ziel = ordner.write("echt.png", "alt");
    std::filesystem::create_symlink(ziel, ordner.path() / "link.png");
    ASSERT_EQ(SchreibeBildDatei(ordner.path() / "link.png", Pixel(bild), 75, fehler), TBildSchreibErgebnis::Gesichert);
    EXPECT_TRUE(std::filesystem::is_symlink(ordner.path() / "link.png"));
    EXPECT_EQ(QImage(QString::fromStdString(ziel.string())).size(), QSize(120, 80));
    // A read-only file is refused and stays as it was.
    const auto geschuetzt = ordner.write("fest.png", "alt");
    ::chmod(geschuetzt.c_str(), 0444);
    EXPECT_EQ(SchreibeBildDatei(geschuetzt, Pixel(bild), 75, fehler), TBildSchreibErgebnis::Fehler);
    EXPECT_EQ(veltocam::testing::readBytes(geschuetzt), "alt");
}

TEST(BildSchreiben, AutomaticCopyKeepsTheOldFileAndNeverOverwrites)
{
    veltocam::testing::TempFolder ordner("kopie");
    const auto datei = ordner.write("teil.jpg", "erste");
    const print::TZeitpunkt zeit{2026, 2, 3, 14, 5, 9};
    std::filesystem::path kopie;
    ASSERT_FALSE(print::LegeAutoKopieAn(datei, zeit, kopie));
    EXPECT_EQ(kopie.filename(), "teil-bis20260203-140509.jpg");
    EXPECT_EQ(veltocam::testing::readBytes(kopie), "erste");
    EXPECT_FALSE(std::filesystem::exists(datei));

    // Nothing there: nothing to do.
    EXPECT_FALSE(print::LegeAutoKopieAn(datei, zeit, kopie));
    EXPECT_TRUE(kopie.empty());

    // A second save in the same second: the first copy is not replaced, the move fails.
    ordner.write("teil.jpg", "zweite");
    EXPECT_TRUE(print::LegeAutoKopieAn(datei, zeit, kopie));
    EXPECT_EQ(veltocam::testing::readBytes(ordner.path() / "teil-bis20260203-140509.jpg"), "erste");
    EXPECT_EQ(veltocam::testing::readBytes(datei), "zweite");
}
