#include "contour/dialogs/file_preview.h"

#include "drawing/preview/dxf_canvas.h"
#include "platform/extension_lists.h"
#include "test_folders.h"

#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace veltocam;
using veltocam::contour::TVorschauDXF;

namespace {

const char* const EineLinie = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n30\n0\nENDSEC\n0\nEOF\n";


} // namespace

// A preview with its contour window and the program's filters set for the test; the filters
// are restored afterwards.
struct TVorschauFixture : ::testing::Test {
    platform::Dateifilter Alt = platform::DateiFilter();
    QWidget Kontur;
    bool Auto = true;
    TVorschauDXF V;
    veltocam::testing::TempFolder Ordner{"vorschau"};

    TVorschauFixture()
    {
        platform::Dateifilter& f = platform::DateiFilter();
        f.FilterDXF = "DXF-Dateien (*.DXF)|*.DXF;";
        f.FilterSEL = "SEL-Dateien (*.SEL)|*.SEL;";
        f.FilterBild = "Bild-Dateien (*.PNG,*.BMP)|*.PNG;*.BMP;";
        f.FilterText = "Text-Dateien (*.TXT,*.ini)|*.TXT;*.ini;";
        V.Kontur = &Kontur;
        V.AutoVorschau = &Auto;
        V.resize(400, 300 + V.Panel2->height());
    }
    ~TVorschauFixture() override { platform::DateiFilter() = Alt; }

    QString Datei(const std::string& Name, const std::string& Inhalt) const
    {
        return QString::fromStdString(Ordner.write(Name, Inhalt).string());
    }
    QString Bild(const std::string& Name, int B, int H) const
    {
        const QString d = QString::fromStdString((Ordner.path() / Name).string());
        QImage bild(B, H, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        EXPECT_TRUE(bild.save(d, "PNG"));
        return d;
    }
};

TEST_F(TVorschauFixture, DrawingFillsTheWindowAndTheSameFileIsShownOnce)
{
    const QString dxf = Datei("teil.dxf", EineLinie);
    V.ZeigeDateiVorschau(dxf);
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: teil.dxf"));
    EXPECT_TRUE(V.isVisible());
    EXPECT_TRUE(V.Image1->isVisible());
    EXPECT_FALSE(V.Memo1->isVisible());
    EXPECT_EQ(V.Image1->geometry(), V.Panel1->rect());
    ASSERT_TRUE(V.Image1->Grafik && V.Image1->Grafik->Zeichnung());
    EXPECT_EQ(V.Image1->Grafik->Zeichnung()->FarbeNachACI, 0);
    EXPECT_EQ(V.Image1->Grafik->Zeichnung()->FarbeNachArt, 0);
    EXPECT_EQ(V.Image1->Grafik->Zeichnung()->Elemente.size(), 1u);

    V.setWindowTitle(QStringLiteral("unberuehrt"));
    V.ZeigeDateiVorschau(dxf);
    EXPECT_EQ(V.windowTitle(), QStringLiteral("unberuehrt"));

    V.hide();
    EXPECT_TRUE(V.AktDateiName.isEmpty());
    V.ZeigeDateiVorschau(dxf);
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: teil.dxf"));
}

TEST_F(TVorschauFixture, FileKindComesFromTheUpperCaseExtension)
{
    platform::DateiFilter().FilterDXF = "DXF-Dateien (*.dxf)|*.dxf;";
    V.ZeigeDateiVorschau(Datei("klein.dxf", EineLinie));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
    EXPECT_FALSE(V.isVisible()); // a hidden window stays hidden

    // Without extension: text only when the text filter holds the empty extension.
    V.ZeigeDateiVorschau(Datei("README", "Zeile 1\r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
    platform::DateiFilter().FilterText += "*.;";
    V.ZeigeDateiVorschau(Datei("LIESMICH", "Zeile 1\r\nZeile 2\r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: LIESMICH"));
    EXPECT_TRUE(V.Memo1->isVisible());
    EXPECT_FALSE(V.Image1->isVisible());
    EXPECT_TRUE(V.Memo1->toPlainText().startsWith(QStringLiteral("Zeile 1")));

    // A visible window stays visible when a file cannot be shown; a missing file cannot.
    V.ZeigeDateiVorschau(Datei("x.ini", "[a]\r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
    EXPECT_TRUE(V.isVisible());
    EXPECT_FALSE(V.Memo1->isVisible());
    V.ZeigeDateiVorschau(QString::fromStdString((Ordner.path() / "fehlt.TXT").string()));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
}

TEST_F(TVorschauFixture, NcProgramsAreShownAsTextThroughTheVariantFilter)
{
    V.ZeigeDateiVorschau(Datei("alt.NC", "G0\r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
    V.CncFilter = [] { return std::string("Fraese-Dateien (*.NC)|*.NC;.CNC;"); };
    V.ZeigeDateiVorschau(Datei("prog.NC", "G0 X10\r\nM30\r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: prog.NC"));
    EXPECT_EQ(V.Memo1->toPlainText(), QStringLiteral("G0 X10\nM30\n"));
}

TEST_F(TVorschauFixture, SelFilesShowTheirDrawingOrFail)
{
    V.ZeigeDateiVorschau(Datei("kaputt.sel", "720  \r\n  8 2\r\n -2  \r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
    EXPECT_FALSE(V.isVisible());

    V.ZeigeDateiVorschau(Datei("ebenen.sel", "900 2\r\n780  \r\n -1  \r\n"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: ebenen.sel"));
    ASSERT_TRUE(V.Image1->Grafik && V.Image1->Grafik->Zeichnung());
    const drawing::preview::TDxfCanvas& z = *V.Image1->Grafik->Zeichnung();
    EXPECT_TRUE(z.Elemente.empty());
    EXPECT_DOUBLE_EQ(static_cast<double>(z.GrenzeMin.X), -22);
    EXPECT_DOUBLE_EQ(static_cast<double>(z.GrenzeMax.Y), 22);
}

TEST_F(TVorschauFixture, PicturesAreFittedAtTheTopLeft)
{
    V.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&V));
    ASSERT_EQ(V.Panel1->size(), QSize(400, 300));

    V.ZeigeDateiVorschau(Bild("gross.png", 1600, 800));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: gross.png"));
    EXPECT_EQ(V.Image1->geometry(), QRect(0, 0, 400, 200));
    EXPECT_FALSE(V.Memo1->isVisible());

    V.ZeigeDateiVorschau(Bild("klein.png", 120, 60));
    EXPECT_EQ(V.Image1->geometry(), QRect(0, 0, 120, 60));

    V.ZeigeDateiVorschau(Datei("kaputt.png", "kein Bild"));
    EXPECT_EQ(V.windowTitle(), QStringLiteral("Vorschau: nicht m\u00F6glich"));
    EXPECT_FALSE(V.Image1->isVisible());
}

TEST_F(TVorschauFixture, OnlyTheUsersClickWritesTheAutomaticPreviewSwitch)
{
    V.CheckBox1->setChecked(false);
    EXPECT_TRUE(Auto);
    V.CheckBox1->click();
    V.CheckBox1->click();
    EXPECT_FALSE(Auto);

    TVorschauDXF ohneKontur;
    ohneKontur.ZeigeDateiVorschau(Datei("teil.dxf", EineLinie));
    EXPECT_EQ(ohneKontur.windowTitle(), QStringLiteral("Vorschau"));
    EXPECT_TRUE(ohneKontur.AktDateiName.isEmpty());
}

TEST(VorschauFenster, CreatedOnceOverTheContourBoxAndFreedWithTheWindow)
{
    veltocam::testing::TempFolder ordner("vorschau");
    platform::Dateifilter alt = platform::DateiFilter();
    platform::DateiFilter().FilterText = "Text-Dateien (*.TXT)|*.TXT;";
    const QString text = QString::fromStdString(ordner.write("a.TXT", "eins\r\n").string());
    {
        QWidget kontur;
        kontur.resize(800, 600);
        QWidget* ort = new QWidget(&kontur);
        ort->setGeometry(10, 20, 300, 400);
        kontur.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontur));
        bool autoVorschau = false;
        EXPECT_EQ(contour::VorschauFenster(&kontur), nullptr);
        TVorschauDXF* v = contour::VorschauFensterZeigen(&kontur, ort, &autoVorschau, text);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(contour::VorschauFenster(&kontur), v);
        EXPECT_FALSE(v->CheckBox1->isChecked());
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Vorschau: a.TXT"));
        EXPECT_EQ(v->size(), QSize(290, 320));
        EXPECT_EQ(contour::VorschauFensterZeigen(&kontur, ort, &autoVorschau, text), v);
    }
    platform::DateiFilter() = alt;
}
