// The print set-up window through its widgets: opened from the contour window's "Drucken" with
// the loaded drawing, printed to a PDF file and to the CUPS-PDF queue, exported into the export
// formats, presets kept across windows, mouse work on the page. Printed and exported files are
// read back by poppler's pdftotext and pdftoppm and by file(1), started by argument vector.

#include "components/language.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_print.h"
#include "platform/program_paths.h"
#include "print/canvas/page_picture.h"
#include "print/page_output.h"
#include "print/print_setup_window.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "frame_drawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <pwd.h>
#include <unistd.h>

namespace druckeinrichtung_test {

using namespace veltocam;
using namespace veltocam::print;
namespace fs = std::filesystem;

using print_test::RahmenDxf;

// An outside program by argument vector; its standard output, empty when it failed.
QString Programm(const QString& name, const QStringList& argumente, int* rc = nullptr)
{
    QProcess p;
    p.start(name, argumente);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        if (rc)
            *rc = -1;
        return {};
    }
    if (rc)
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const QString& pdf, int seite = 0)
{
    QStringList a{QStringLiteral("-layout")};
    if (seite > 0)
        a << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    return Programm(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
}

// Page 1 of a PDF rendered by pdftoppm at a resolution (dots per inch).
QImage PdfBild(const QString& pdf, int dpi, const QString& ordner)
{
    const QString ziel = QDir(ordner).filePath(QStringLiteral("seite"));
    int rc = 0;
    Programm(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
              QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, ziel},
             &rc);
    return rc == 0 ? QImage(ziel + QStringLiteral(".png")) : QImage();
}

// The dark pixels of a rectangle of a picture.
int Dunkel(const QImage& b, const QRect& r)
{
    int n = 0;
    const QRect innen = r & b.rect();
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            if (qGray(b.pixel(x, y)) < 128)
                ++n;
    return n;
}

// The smallest rectangle holding the dark pixels of a part of a picture.
QRect DunkelRahmen(const QImage& b, const QRect& r)
{
    QRect rahmen;
    const QRect innen = r & b.rect();
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            if (qGray(b.pixel(x, y)) < 160)
                rahmen |= QRect(x, y, 1, 1);
    return rahmen;
}

// A coordinate of a word's box in a PDF in millimetres from the page's left or top edge
// (pdftotext -bbox; Feld "xMin", "yMin", "xMax" or "yMax").
double WortMass(const QString& pdf, const QString& wort, const QString& feld)
{
    const QString html = Programm(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(feld + QStringLiteral("=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(wort) +
                                QStringLiteral("<"));
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72 : -1;
}

double WortOben(const QString& pdf, const QString& wort)
{
    return WortMass(pdf, wort, QStringLiteral("yMin"));
}

class DruckEinrichtenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        shell::Einstellungen().Firmenname = "Werkstatt Nord";
        shell::UserIni().WriteInteger("Einstellungen-Druck-Einrichten", "Width", 1300);
        shell::UserIni().WriteInteger("Einstellungen-Druck-Einrichten", "Height", 850);
        shell::Fabriken().BildEinrichten = [] { return new TBildEinrichten; };
        dxfDatei = ablage.write("rahmen.dxf", RahmenDxf());
    }
    void TearDown() override
    {
        kontur.reset();
        shell::Fabriken().BildEinrichten = nullptr;
        shell::SchliesseIniDateien();
    }
    // The contour window with the drawing, its "Drucken" answered with "Grafik"; Im runs inside
    // the modal print set-up once it shows the drawing, then the window is closed. Antwort 1
    // answers "Text"; VorDemDruck prepares the window before "Drucken".
    void DruckenAusKontur(const std::function<void(TBildEinrichten&)>& Im, int Antwort = 0,
                          const std::function<void()>& VorDemDruck = {})
    {
        kontur = std::make_unique<contour::TVELTOKontur>();
        kontur->resize(1400, 800);
        kontur->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kontur.get()));
        ASSERT_TRUE(kontur->DateiLaden(QString::fromStdString(dxfDatei.string()), false));
        kontur->Druck->GrafikOderText = [Antwort] { return Antwort; };
        if (VorDemDruck)
            VorDemDruck();
        bool gelaufen = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TBildEinrichten*>(shell::AktBildEinrichten());
            EXPECT_TRUE(f);
            if (f) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
                if (Antwort == 0) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->StreckBild().isNull(); }, 10000));
                }
                Im(*f);
                f->close();
            }
            gelaufen = true;
        });
        kontur->Druck->DruckAusgClick();
        EXPECT_TRUE(gelaufen);
        EXPECT_EQ(shell::AktBildEinrichten(), nullptr);
    }
    // A print set-up of a text, shown without being modal.
    std::unique_ptr<TBildEinrichten> TextFenster(const QString& text)
    {
        auto f = std::make_unique<TBildEinrichten>();
        f->SetzeBildModus(false);
        f->SetzeDateiTitel(QString::fromStdString((ablage.path() / "Plan.nc").string()));
        f->SetzeText(text);
        f->SetzeZoom(QStringLiteral("100"));
        f->Frage = [](const QString&) { return true; };
        f->Meldung = [this](const QString& t) { meldungen << t; };
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }

    veltocam::testing::TestFolders ordner;
    veltocam::testing::TempFolder ablage{"druck"};
    fs::path dxfDatei;
    std::unique_ptr<contour::TVELTOKontur> kontur;
    QStringList meldungen;
};

TEST_F(DruckEinrichtenTest, OpensFromTheContourWindowWithTheDrawingAndOnlyOnce)
{
    DruckenAusKontur([this](TBildEinrichten& f) {
        EXPECT_FALSE(f.TextModus());
        ASSERT_TRUE(f.Bild());
        EXPECT_NE(f.Bild().get(), kontur->Druck->Zeichnung ? kontur->Druck->Zeichnung() : nullptr) << "a copy";
        // The page shows the drawing: its frame and diagonal are dark pixels of the picture.
        EXPECT_GT(Dunkel(f.StreckBild(), f.StreckBild().rect()), 100);
        // A picture of 2:1 with "&Auto" lies on A4 landscape; proportions kept, zoom 100 refers to the
        // printable width of 277 mm.
        EXPECT_DOUBLE_EQ(f.Seite().Width, 297);
        EXPECT_NEAR(f.Dokument().Breite, 277, 0.01);
        EXPECT_EQ(f.ZoomBoxText(), QStringLiteral("100.00"));
        EXPECT_NEAR(f.Dokument().Breite / f.Dokument().Hoehe, double(f.Inhalt().BildBreite) / f.Inhalt().BildHoehe, 0.01);
        // "Drucken" again while it is shown makes no second one.
        kontur->Druck->DruckAusgClick();
        int fenster = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TBildEinrichten*>(w) && w->isVisible())
                ++fenster;
        EXPECT_EQ(fenster, 1);
        EXPECT_EQ(shell::AktBildEinrichten(), &f);
    });
}

TEST_F(DruckEinrichtenTest, TheNcProgramPrintsFromTheContourWindowAsText)
{
    const QString pdf = QString::fromStdString((ablage.path() / "programm.pdf").string());
    DruckenAusKontur(
        [&](TBildEinrichten& f) {
            EXPECT_TRUE(f.TextModus());
            EXPECT_EQ(f.DateiTitel(), QStringLiteral("/nc/TEIL.NCP"));
            f.SetzeKopfText(QStringLiteral("&n Seite &s"));
            EXPECT_TRUE(f.Drucken(pdf));
        },
        1,
        [this] {
            // The program on the CNC page, as after "Start".
            kontur->HauptRegister()->setCurrentWidget(kontur->HauptSeite(contour::THauptBlatt::CNC));
            kontur->NCText()->setPlainText(QStringLiteral("%\nN10 G0 X0 Y0\nN20 G1 X200 Y100 F800\nM30"));
            kontur->NCText()->setToolTip(QStringLiteral("/nc/TEIL.NCP"));
        });
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("N20 G1 X200 Y100 F800"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TEIL.NCP Seite 1")));
}

TEST_F(DruckEinrichtenTest, TurningCrossesThePictureAndFourTurnsComeBack)
{
    DruckenAusKontur([](TBildEinrichten& f) {
        const int b = f.Inhalt().BildBreite;
        const int h = f.Inhalt().BildHoehe;
        const QSize bild = f.StreckBild().size();
        f.Drehen(false);
        EXPECT_EQ(f.Inhalt().Winkel, 90);
        EXPECT_EQ(f.Inhalt().BildBreite, h);
        EXPECT_EQ(f.Inhalt().BildHoehe, b);
        // The page display shows it turned: higher than wide now.
        EXPECT_GT(f.StreckBild().height(), f.StreckBild().width());
        f.Drehen(true);
        f.Drehen(true);
        EXPECT_EQ(f.Inhalt().Winkel, 270) << "Shift turns the other way";
        f.Drehen(false);
        f.Drehen(false);
        f.Drehen(false);
        f.Drehen(false);
        EXPECT_EQ(f.Inhalt().Winkel, 270);
        f.Drehen(false);
        EXPECT_EQ(f.Inhalt().Winkel, 0);
        EXPECT_EQ(f.Inhalt().BildBreite, b);
        // "1:1": the box takes the drawing's real size in millimetres (200 mm wide), the zoom
        // follows, and turned by 90 degrees the sides cross (100 mm wide; the height then
        // follows the picture's proportions, as a typed width does).
        f.EinsZuEinsAnsicht();
        EXPECT_NEAR(f.Dokument().Breite, 200, 1e-4);
        EXPECT_NEAR(f.Zoom(), 200 / f.Seite().DruckBreite() * 100, 1e-3);
        EXPECT_FALSE(f.Ausrichtungen().ZoomOptimal);
        f.Drehen(false);
        f.EinsZuEinsAnsicht();
        EXPECT_NEAR(f.Dokument().Breite, 100, 1e-4);
        f.Drehen(true);
        EXPECT_EQ(f.StreckBild().size().width() > f.StreckBild().size().height(), bild.width() > bild.height());
    });
}

TEST_F(DruckEinrichtenTest, ZoomRectangleOnThePictureCentresTheSelection)
{
    DruckenAusKontur([](TBildEinrichten& f) {
        TSeitenAnzeige& a = f.Anzeige();
        const TMmBox vorher = f.Dokument();
        const QRectF box = a.MmZuPixel(vorher);
        // The left half of the picture, drawn with the right button.
        const QPoint von = box.topLeft().toPoint() + QPoint(2, 2);
        const QPoint bis(qRound(box.center().x()), qRound(box.bottom()) - 2);
        int gefragt = 0;
        a.AuswahlWahl = [&](QPoint) {
            ++gefragt;
            return 0; // "Abbruch"
        };
        QTest::mousePress(&a, Qt::RightButton, {}, von);
        QTest::mouseMove(&a, bis);
        QTest::mouseRelease(&a, Qt::RightButton, {}, bis);
        EXPECT_EQ(gefragt, 1);
        EXPECT_DOUBLE_EQ(f.Dokument().Breite, vorher.Breite) << "Abbruch changes nothing";
        a.AuswahlWahl = [](QPoint) { return 1; }; // "Zoom Auswahl"
        QTest::mousePress(&a, Qt::RightButton, {}, von);
        QTest::mouseMove(&a, bis);
        QTest::mouseRelease(&a, Qt::RightButton, {}, bis);
        // The selection (about half the box) now fills the page's width, its centre at the
        // page's centre.
        const double faktor = f.Dokument().Breite / vorher.Breite;
        const double auswahlBreite = (bis.x() - von.x()) / a.Massstab();
        EXPECT_NEAR(faktor * auswahlBreite, f.Seite().Width, 2);
        const double mitte = f.Dokument().Links + ((von.x() + bis.x()) / 2.0 - box.left()) / a.Massstab() * faktor;
        EXPECT_NEAR(mitte, f.Seite().Width / 2, 2);
        EXPECT_FALSE(f.Ausrichtungen().ZoomOptimal);
        EXPECT_FALSE(f.Ausrichtungen().XZentriert);
    });
}

TEST_F(DruckEinrichtenTest, PrintsTheDrawingToAPdfWhereThePageShowsIt)
{
    const QString pdf = QString::fromStdString((ablage.path() / "zeichnung.pdf").string());
    TDruckInhalt inhalt;
    DruckenAusKontur([&](TBildEinrichten& f) {
        f.SetzeLage(TLage::Quer);
        f.SetzeRandWert(TRand::Links, 30);
        f.SetzeRandWert(TRand::Oben, 25);
        f.SetzeKopfAktiv(true);
        f.SetzeKopfText(QStringLiteral("KOPFZEILE &s &n"));
        f.ZoomMaxZentrieren();
        EXPECT_DOUBLE_EQ(f.Seite().Width, 297);
        inhalt = f.Inhalt();
        EXPECT_TRUE(f.Drucken(pdf));
    });
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("KOPFZEILE 1 rahmen.dxf"))) << text.toStdString();
    // The header where the page puts it: one line above the top margin.
    EXPECT_NEAR(WortOben(pdf, QStringLiteral("KOPFZEILE")), inhalt.Kopf.Box.Oben, 1.5);
    // The drawing inside its box, nothing of it outside; at 2 pixels per mm.
    const QImage seite = PdfBild(pdf, 51, QString::fromStdString(ablage.path().string()));
    ASSERT_FALSE(seite.isNull());
    EXPECT_GT(seite.width(), seite.height()) << "landscape";
    const double px = seite.width() / 297.0;
    const TMmBox& d = inhalt.Dok;
    const QRect box(qRound(d.Links * px), qRound(d.Oben * px), qRound(d.Breite * px), qRound(d.Hoehe * px));
    EXPECT_GT(Dunkel(seite, box.adjusted(2, 2, -2, -2)), 200);
    const int unterhalb = Dunkel(seite, QRect(0, box.bottom() + 4, seite.width(), seite.height()));
    EXPECT_EQ(unterhalb, 0);
    EXPECT_GE(d.Links, 30 - 1e-9);
}

TEST_F(DruckEinrichtenTest, TextFillsThePrintableAreaAndRunsOnOverPagesWithTheHeader)
{
    QStringList zeilen;
    for (int i = 1; i <= 150; ++i)
        zeilen << QStringLiteral("N%1 G1 X%2 Y10").arg(i * 10).arg(i);
    auto f = TextFenster(zeilen.join(QLatin1Char('\n')));
    EXPECT_DOUBLE_EQ(f->Dokument().Links, 10);
    EXPECT_DOUBLE_EQ(f->Dokument().Oben, 10);
    EXPECT_DOUBLE_EQ(f->Dokument().Breite, 190);
    EXPECT_DOUBLE_EQ(f->Dokument().Hoehe, 277);
    EXPECT_EQ(f->Inhalt().TextSchrift.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(f->Inhalt().KopfSchrift.pointSize(), 8);
    f->SetzeKopfText(QStringLiteral("Seite &s von &n"));
    const QString pdf = QString::fromStdString((ablage.path() / "text.pdf").string());
    ASSERT_TRUE(f->Drucken(pdf));
    const QString alles = PdfText(pdf);
    EXPECT_TRUE(alles.contains(QStringLiteral("N10 G1 X1 Y10")));
    EXPECT_TRUE(alles.contains(QStringLiteral("N1500 G1 X150 Y10")));
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Seite 2 von Plan.nc")));
    EXPECT_FALSE(PdfText(pdf, 2).contains(QStringLiteral("N10 G1 X1 Y10")));
    // Right-aligned lines end at the box's right edge (200 mm), the header's text at the right
    // margin too when it is right-aligned.
    f->findChild<QRadioButton*>(QStringLiteral("RadioButton5"))->click();
    f->findChild<QRadioButton*>(QStringLiteral("RadioButton6"))->click();
    ASSERT_TRUE(f->Drucken(pdf));
    EXPECT_NEAR(WortMass(pdf, QStringLiteral("Y10"), QStringLiteral("xMax")), 200, 1.0);
    EXPECT_GT(WortMass(pdf, QStringLiteral("N10"), QStringLiteral("xMin")), 150);
    EXPECT_NEAR(WortMass(pdf, QStringLiteral("Plan.nc"), QStringLiteral("xMax")), 200, 1.5);
    // "Aktiv" off prints nothing of the header.
    f->SetzeKopfAktiv(false);
    ASSERT_TRUE(f->Drucken(pdf));
    EXPECT_FALSE(PdfText(pdf).contains(QStringLiteral("Seite")));
}

TEST_F(DruckEinrichtenTest, ExportsTheFormatsReadBackByIndependentReaders)
{
    QStringList zeilen;
    for (int i = 1; i <= 200; ++i)
        zeilen << QStringLiteral("N%1 G1 X%2;Y10").arg(i * 10).arg(i);
    auto f = TextFenster(zeilen.join(QLatin1Char('\n')));
    const QString ordnerText = QString::fromStdString(ablage.path().string());
    auto name = [&](const char* n) { return QDir(ordnerText).filePath(QString::fromLatin1(n)); };
    struct Fall {
        const char* Name;
        int Filter;
        const char* Geschrieben;
        const char* Dateiart; // what file(1) says, or the text a reader finds
    } faelle[] = {
        {"Plan", 1, "Plan.PDF", "PDF document"},
        {"Plan", 3, "Plan.RTF", "Rich Text Format"},
        {"Plan", 2, "Plan.DOC", "Rich Text Format"},
        {"Plan.htm", 4, "Plan.htm", "HTML document"},
        {"PlanX.htm", 5, "PlanX.htm", "HTML document"},
        {"Plan", 6, "Plan.TXT", "text"},
        {"Plan", 16, "Plan.CSV", "text"},
        {"Plan", 12, "Plan.BMP", "PC bitmap"},
        {"Plan", 13, "Plan.JPG", "JPEG image data"},
        {"Plan", 11, "Plan.SLK", "spreadsheet interchange document"},
        {"Plan", 8, "Plan.DIF", "Data Interchange Format"},
        {"Plan", 7, "Plan.XLS", "Microsoft Excel Worksheet"},
        {"Plan", 10, "Plan.WB2", "Lotus 1-2-3"},
        {"Plan", 9, "Plan.WB1", "Lotus"},
        {"Plan", 14, "Plan.EMF", "Windows Enhanced Metafile"},
        {"Plan", 15, "Plan.WMF", "Windows metafile"},
    };
    for (const Fall& c : faelle) {
        ASSERT_TRUE(f->Speichern(false, name(c.Name), c.Filter)) << c.Name << " " << meldungen.join('|').toStdString();
        const QString datei = name(c.Geschrieben);
        ASSERT_TRUE(QFileInfo::exists(datei)) << c.Geschrieben;
        const QString art = Programm(QStringLiteral("file"), {QStringLiteral("-b"), datei});
        EXPECT_TRUE(art.contains(QString::fromLatin1(c.Dateiart))) << c.Geschrieben << ": " << art.toStdString();
    }
    // The content read back.
    EXPECT_TRUE(PdfText(name("Plan.PDF")).contains(QStringLiteral("N2000 G1 X200;Y10")));
    auto lies = [&](const char* n) {
        QFile d(name(n));
        d.open(QIODevice::ReadOnly);
        return QString::fromLatin1(d.readAll());
    };
    EXPECT_TRUE(lies("Plan.TXT").contains(QStringLiteral("N10 G1 X1;Y10\r\n")));
    EXPECT_TRUE(lies("Plan.CSV").contains(QStringLiteral("N10;G1;\"X1;Y10\"\r\n")));
    EXPECT_TRUE(lies("Plan.RTF").startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(lies("Plan.htm").contains(QStringLiteral("N30 G1 X3;Y10")));
    EXPECT_TRUE(lies("Plan.SLK").contains(QStringLiteral("C;Y2;X1;K\"N20 G1 X2;;Y10\"")));
    EXPECT_TRUE(lies("Plan.DIF").contains(QStringLiteral("BOT\r\n1,0\r\n\"N10 G1 X1;Y10\"")));
    // Three pages of picture files, each a picture.
    EXPECT_TRUE(QFileInfo::exists(name("Plan2.BMP")));
    EXPECT_TRUE(QFileInfo::exists(name("Plan3.BMP")));
    EXPECT_FALSE(QFileInfo::exists(name("Plan4.BMP")));
    EXPECT_TRUE(Programm(QStringLiteral("file"), {QStringLiteral("-b"), name("Plan3.BMP")}).contains(QStringLiteral("PC bitmap")));
    // Opening after the export opens every page file.
    QStringList geoeffnet;
    f->Oeffnen = [&](const QString& d) { geoeffnet << QFileInfo(d).fileName(); };
    ASSERT_TRUE(f->Speichern(true, name("Plan.BMP"), 12));
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("Plan.BMP"), QStringLiteral("Plan2.BMP"), QStringLiteral("Plan3.BMP")}));
    // A wrong extension, a declined overwrite, a format not written.
    meldungen.clear();
    EXPECT_FALSE(f->Speichern(false, name("Plan.xyz"), 18));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].endsWith(QStringLiteral(".XYZ")));
    const auto groesse = QFileInfo(name("Plan.TXT")).size();
    f->Frage = [](const QString&) { return false; };
    EXPECT_FALSE(f->Speichern(false, name("Plan.TXT"), 6));
    EXPECT_EQ(QFileInfo(name("Plan.TXT")).size(), groesse);
    EXPECT_TRUE(QFileInfo::exists(name("Plan3.EMF")));
    EXPECT_TRUE(QFileInfo::exists(name("Plan3.WMF")));
}

TEST_F(DruckEinrichtenTest, PlusZoomsOutsideTheNumberEditsAndEscCloses)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    auto* rand = f->findChild<QLineEdit*>(QStringLiteral("Edit7"));
    ASSERT_TRUE(rand);
    rand->setFocus();
    QTest::keyClick(rand, Qt::Key_Plus);
    EXPECT_EQ(rand->text(), QStringLiteral("10.00")) << "refused in a number edit";
    EXPECT_DOUBLE_EQ(f->Zoom(), 100);
    auto* knopf = f->findChild<QWidget*>(QStringLiteral("BitBtn24"));
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(f->Zoom(), 110);
    QTest::keyClick(knopf, Qt::Key_Minus);
    QTest::keyClick(knopf, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(f->Zoom(), 90);
    EXPECT_EQ(f->ZoomBoxText(), QStringLiteral("90.00"));
    EXPECT_NEAR(f->Dokument().Breite, 190 * 0.9, 1e-9);
    rand->setFocus();
    QTest::keyClick(rand, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DruckEinrichtenTest, ClosingKeepsTheBoundsOnlyWhenAskedAndCustomPaperIsTyped)
{
    const char* abschnitt = "Einstellungen-Druck-Einrichten";
    shell::UserIni().EraseSection(abschnitt);
    {
        auto f = TextFenster(QStringLiteral("G0"));
        f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        f->close();
    }
    EXPECT_EQ(shell::UserIni().ReadSection(abschnitt), (std::vector<std::string>{"PosUndGroeseMerken"}));
    EXPECT_FALSE(shell::UserIni().ReadBool(abschnitt, "PosUndGroeseMerken", true));
    auto f = TextFenster(QStringLiteral("G0"));
    EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
    auto* breite = f->findChild<QLineEdit*>(QStringLiteral("Edit5"));
    EXPECT_TRUE(breite->isReadOnly()) << "A4 is not typed";
    auto* papier = f->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    f->WaehlePapier(papier->count() - 1);
    EXPECT_FALSE(breite->isReadOnly()) << "\"Benutzerdefiniertes Format\"";
    breite->setText(QStringLiteral("150"));
    breite->setModified(true);
    emit breite->editingFinished();
    EXPECT_DOUBLE_EQ(f->Seite().Width, 150);
    EXPECT_DOUBLE_EQ(f->Dokument().Breite, 130) << "the text still fills the printable area";
    f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
    f->close();
    EXPECT_TRUE(shell::UserIni().ValueExists(abschnitt, "Width"));
    EXPECT_TRUE(shell::UserIni().ReadBool(abschnitt, "PosUndGroeseMerken", false));
}

TEST_F(DruckEinrichtenTest, PrinterPropertiesTakeOverTheOrientationOrChangeNothingWhenCancelled)
{
    auto f = TextFenster(QStringLiteral("G0"));
    f->SetzeRandWert(TRand::Links, 25);
    const TSeite vorher = f->Seite();
    auto antworte = [](bool annehmen, bool quer) {
        QTimer::singleShot(50, [=] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            if (quer)
                if (auto* r = d->findChild<QRadioButton*>(QStringLiteral("landscape")))
                    r->click();
            annehmen ? d->accept() : d->reject();
        });
    };
    antworte(false, true);
    EXPECT_FALSE(f->DruckerEigenschaften());
    EXPECT_DOUBLE_EQ(f->Seite().Width, vorher.Width);
    EXPECT_DOUBLE_EQ(f->Seite().LeftMargin, 25) << "a cancel leaves the margins as they were";
    antworte(true, true);
    EXPECT_TRUE(f->DruckerEigenschaften());
    EXPECT_DOUBLE_EQ(f->Seite().Width, 297);
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isChecked()) << "\"&Quer\" follows";
}

TEST_F(DruckEinrichtenTest, PresetsComeBackInANewWindowAndBadNamesAreRefused)
{
    {
        auto f = TextFenster(QStringLiteral("G0 X0"));
        f->SetzeLage(TLage::Quer);
        f->SetzeRandWert(TRand::Links, 15);
        f->SetzeKopfAktiv(false);
        f->SetzeZoom(QStringLiteral("50"));
        f->Ausrichten(5);
        f->findChild<QRadioButton*>(QStringLiteral("RadioButton4"))->click();
        f->findChild<QSpinBox*>(QStringLiteral("SpinEdit5"))->setValue(5);
        ASSERT_TRUE(f->VoreinstellungSichern(QStringLiteral("Werkstatt Quer")));
        for (const char* schlecht : {"a.b", "a/b", "AUTOMATISCH"}) {
            meldungen.clear();
            EXPECT_FALSE(f->VoreinstellungSichern(QString::fromLatin1(schlecht))) << schlecht;
            EXPECT_EQ(meldungen.size(), 1) << schlecht;
        }
        EXPECT_EQ(f->Voreinstellungen(), (QStringList{QStringLiteral("Automatisch"), QStringLiteral("Werkstatt Quer")}));
        // "Als Standard für Text": the next window of a text starts with it.
        f->findChild<QPushButton*>(QStringLiteral("BitBtn16"))->click();
        f->close();
    }
    shell::SchliesseIniDateien();
    {
        auto neu = TextFenster(QStringLiteral("G0"));
        EXPECT_DOUBLE_EQ(neu->Seite().Width, 297) << "the text default applies at the start";
        EXPECT_DOUBLE_EQ(neu->Seite().LeftMargin, 15);
        neu->close();
    }
    shell::UserIni().WriteString("Einstellungen-Druck-Einrichten", "Einstellungen-Text", "Automatisch");
    shell::SchliesseIniDateien();
    auto g = TextFenster(QStringLiteral("G0 X0\nG1 X100"));
    EXPECT_DOUBLE_EQ(g->Seite().Width, 210) << "a new window starts with \"Automatisch\"";
    g->VoreinstellungLesen(QStringLiteral("Werkstatt Quer"));
    EXPECT_DOUBLE_EQ(g->Seite().Width, 297);
    EXPECT_DOUBLE_EQ(g->Seite().LeftMargin, 15);
    EXPECT_FALSE(g->Inhalt().KopfAktiv);
    EXPECT_TRUE(g->Ausrichtungen().RBuendig);
    EXPECT_NEAR(g->Dokument().Links + g->Dokument().Breite, 297 - g->Seite().RightMargin, 1e-6);
    EXPECT_NEAR(g->Zoom(), 50, 1e-6);
    EXPECT_EQ(g->Inhalt().TextAusrichtung, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(g->Inhalt().LaufhoeheMm, 0.5);
    g->VoreinstellungLesen(QStringLiteral("Automatisch"));
    EXPECT_DOUBLE_EQ(g->Seite().Width, 210);
    EXPECT_TRUE(g->Inhalt().KopfAktiv);
    EXPECT_DOUBLE_EQ(g->Dokument().Breite, 190);
}

TEST_F(DruckEinrichtenTest, MarginDragsStopAtZeroAndTheAreaMovesLeftIntoTheRightMargin)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    TSeitenAnzeige& a = f->Anzeige();
    const QRectF papier = a.PapierRechteck();
    const double m = a.Massstab();
    // The right edge of the printable area dragged beyond the paper.
    const QPoint rechts(qRound(papier.left() + 200 * m) + 3, qRound(papier.top() + 150 * m));
    QTest::mousePress(&a, Qt::LeftButton, {}, rechts);
    QTest::mouseMove(&a, rechts + QPoint(qRound(40 * m), 0));
    QTest::mouseRelease(&a, Qt::LeftButton, {}, rechts + QPoint(qRound(40 * m), 0));
    EXPECT_DOUBLE_EQ(f->Seite().RightMargin, 0);
    EXPECT_DOUBLE_EQ(f->Seite().LeftMargin, 10);
    // The printable area gripped in the left margin (outside the edge zone) and dragged left by
    // 30 mm: the left margin goes into the right one.
    const QPoint innen(qRound(papier.left() + 3 * m), qRound(papier.top() + 150 * m));
    QTest::mousePress(&a, Qt::LeftButton, {}, innen);
    QTest::mouseMove(&a, innen - QPoint(qRound(30 * m), 0));
    QTest::mouseRelease(&a, Qt::LeftButton, {}, innen - QPoint(qRound(30 * m), 0));
    EXPECT_DOUBLE_EQ(f->Seite().LeftMargin, 0);
    EXPECT_NEAR(f->Seite().RightMargin, 10, 1e-9);
    // The text box follows: zoom 100 fills the printable area again.
    EXPECT_NEAR(f->Dokument().Breite, 200, 1e-9);
    // The box's right edge gripped just inside and dragged 50 mm to the left: narrower, same
    // height, the zoom no longer "100 %".
    const QRectF box = a.MmZuPixel(f->Dokument());
    const QPoint kante(qRound(box.right()) - 4, qRound(box.center().y()));
    const double hoehe = f->Dokument().Hoehe;
    QTest::mousePress(&a, Qt::LeftButton, {}, kante);
    QTest::mouseMove(&a, kante - QPoint(qRound(50 * m), 0));
    QTest::mouseRelease(&a, Qt::LeftButton, {}, kante - QPoint(qRound(50 * m), 0));
    EXPECT_NEAR(f->Dokument().Breite, 150, 1.5 / m);
    EXPECT_NEAR(f->Dokument().Hoehe, hoehe, 1 / m) << "within a display pixel";
    EXPECT_FALSE(f->Ausrichtungen().ZoomOptimal);
    // Moved by its inside: it follows the pointer.
    const double links = f->Dokument().Links;
    const QPoint innen2 = a.MmZuPixel(f->Dokument()).center().toPoint();
    QTest::mousePress(&a, Qt::LeftButton, {}, innen2);
    QTest::mouseMove(&a, innen2 + QPoint(qRound(20 * m), 0));
    QTest::mouseRelease(&a, Qt::LeftButton, {}, innen2 + QPoint(qRound(20 * m), 0));
    EXPECT_NEAR(f->Dokument().Links, links + 20, 1.5 / m);
}

TEST_F(DruckEinrichtenTest, BackgroundPictureLoadedByItsExtensionLiesFittedAndCentred)
{
    // A picture twice as wide as high, black, written by Qt; only the print set-up registers the
    // picture formats that read it.
    QImage hg(200, 100, QImage::Format_RGB32);
    hg.fill(Qt::black);
    const QString png = QString::fromStdString((ablage.path() / "hinter.png").string());
    ASSERT_TRUE(hg.save(png));
    DruckenAusKontur([&](TBildEinrichten& f) {
        auto* datei = f.findChild<QLineEdit*>(QStringLiteral("Edit17"));
        auto* an = f.findChild<QCheckBox*>(QStringLiteral("CheckBox3"));
        ASSERT_TRUE(datei && an);
        datei->setText(png);
        datei->setModified(true);
        emit datei->editingFinished();
        an->setChecked(true);
        TDruckInhalt i = f.Inhalt();
        ASSERT_EQ(i.Hintergrund.size(), QSize(200, 100));
        // On a square box of 400 x 400 pixels: 400 x 200, 100 from the top.
        i.Dok = {20, 20, 100, 100};
        // The drawing on paper is drawn on white, its lines thin: the bands above and below the
        // background stay light.
        i.Qualitaet = QualiBildschirm;
        i.BildschirmDpi = 101.6; // 4 pixels per millimetre
        const QImage b = DruckBild(i, 4, 4, TDruckZiel::Datei, f.Renderer());
        ASSERT_EQ(b.size(), QSize(400, 400)) << f.Renderer().Fehler().toStdString();
        EXPECT_EQ(Dunkel(b, QRect(0, 102, 400, 196)), 400 * 196) << "the black background ANDs the middle black";
        EXPECT_LT(Dunkel(b, QRect(0, 0, 400, 98)), 400 * 98 / 4);
        EXPECT_LT(Dunkel(b, QRect(0, 302, 400, 98)), 400 * 98 / 4);
    });
}

// The CUPS-PDF queue: printed through QPrinter to the queue, the job waited for with lpstat,
// the PDF taken from the folder CUPS-PDF's configuration names.
TEST_F(DruckEinrichtenTest, PrintsThroughTheCupsPdfQueue)
{
    int rc = 0;
    const QString queues = Programm(QStringLiteral("lpstat"), {QStringLiteral("-v")}, &rc);
    QString queue;
    for (const QString& zeile : queues.split(QLatin1Char('\n')))
        if (zeile.contains(QStringLiteral("cups-pdf:/")))
            queue = zeile.section(QLatin1Char(' '), 2, 2).remove(QLatin1Char(':'));
    if (rc != 0 || queue.isEmpty())
        GTEST_SKIP() << "no CUPS-PDF queue (lpstat -v lists none; CUPS is not running here): the print to the "
                        "queue is not tried";
    // The output folder of the configuration: "Out", with ${HOME} and ${USER} of this user as the
    // user database names them (the tests run with a HOME of their own).
    QString aus = QStringLiteral("${HOME}/PDF");
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    for (std::string zeile; std::getline(conf, zeile);) {
        const QString z = QString::fromStdString(zeile).trimmed();
        if (z.startsWith(QStringLiteral("Out ")))
            aus = z.mid(4).trimmed();
    }
    const passwd* benutzer = ::getpwuid(::getuid());
    ASSERT_TRUE(benutzer);
    aus.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(benutzer->pw_dir))
        .replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(benutzer->pw_name));
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);

    auto f = TextFenster(QStringLiteral("CUPS G0 X0\nCUPS G1 X100"));
    f->SetzeKopfText(QStringLiteral("WARTESCHLANGE &s"));
    f->WaehleDrucker(queue);
    ASSERT_EQ(f->DruckerName(), queue);
    ASSERT_TRUE(f->Drucken());
    // Bounded wait: the queue empties and a new PDF lies in the output folder.
    QString pdf;
    for (int i = 0; i < 300 && pdf.isEmpty(); ++i) {
        QTest::qWait(100);
        if (!Programm(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty())
            continue;
        for (const QFileInfo& d : QDir(aus).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
            if (d.lastModified() >= vorher && d.size() > 0)
                pdf = d.absoluteFilePath();
    }
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF in " << aus.toStdString();
    // CUPS-PDF distils the job through PostScript, which keeps the glyphs but not their text:
    // the page is compared with the same layout printed into a file, rendered by pdftoppm.
    const QString datei = QString::fromStdString((ablage.path() / "vergleich.pdf").string());
    ASSERT_TRUE(f->Drucken(datei));
    const QString tmp = QString::fromStdString(ablage.path().string());
    const QImage warteschlange = PdfBild(pdf, 100, tmp);
    const QImage vergleich = PdfBild(datei, 100, tmp);
    ASSERT_FALSE(warteschlange.isNull());
    ASSERT_EQ(warteschlange.size(), vergleich.size());
    const double px = vergleich.width() / f->Seite().Width;
    // The header above the top margin and the text inside the box, each where the page set-up
    // puts them (one millimetre of tolerance).
    const QRect kopfBand(0, 0, vergleich.width(), qRound(f->Seite().TopMargin * px));
    const QRect textBand(0, kopfBand.bottom() + 1, vergleich.width(), vergleich.height() - kopfBand.height());
    for (const QRect& band : {kopfBand, textBand}) {
        const QRect a = DunkelRahmen(warteschlange, band);
        const QRect b = DunkelRahmen(vergleich, band);
        ASSERT_FALSE(b.isEmpty());
        EXPECT_NEAR(a.left(), b.left(), px);
        EXPECT_NEAR(a.top(), b.top(), px);
        EXPECT_NEAR(a.right(), b.right(), px);
        EXPECT_NEAR(a.bottom(), b.bottom(), px);
    }
    QFile::remove(pdf);
}

TEST_F(DruckEinrichtenTest, ScreenshotsGermanAndEnglish)
{
    const QString ziel = qEnvironmentVariable("VELTOCAM_SCREENSHOTS");
    if (ziel.isEmpty())
        GTEST_SKIP() << "VELTOCAM_SCREENSHOTS not set";
    for (int sprache : {1, 2}) {
        components::SetzeSprache(sprache);
        DruckenAusKontur([&](TBildEinrichten& f) {
            f.SetzeLage(TLage::Quer);
            f.SetzeKopfText(QStringLiteral("&f   &d   Seite &s   &n"));
            QTest::qWait(200);
            EXPECT_TRUE(f.grab().save(
                QDir(ziel).filePath(sprache == 1 ? "druckeinrichten_de.png" : "druckeinrichten_en.png")));
        });
    }
    components::SetzeSprache(1);
}

} // namespace druckeinrichtung_test
