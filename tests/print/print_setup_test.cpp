// The print set-up window through its widgets: opened from the contour window's "Drucken" with
// the loaded drawing, printed to a PDF file and to the CUPS-PDF queue, exported into the export
// formats, presets kept across windows, mouse work on the page. Printed and exported files are
// read back by poppler's pdftotext and pdftoppm and by file(1), started by argument vector.

#include "press_control.h"
#include "components/language.h"
#include "drawing/tdxf.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_print.h"
#include "platform/program_paths.h"
#include "print/canvas/page_picture.h"
#include "print/canvas/print_presets.h"
#include "print/page_output.h"
#include "print/print_preview.h"
#include "print/print_document_output.h"
#include "print/print_setup_window.h"
#include "shell/help_window.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "frame_drawing.h"
#include "worksheet_reader.h"
#include "../contour/window/window_widgets.h"
#include "window_activation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QMenu>
#include <QPrintEngine>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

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
    // The arguments go to the program as a vector, so no shell parses them and paths with blanks
    // or special characters need no quoting.
    QProcess p;
    p.start(name, argumente);
    // False comes back after 60 seconds without an end, and also when the program could not be
    // started. The child is then killed and waited for, so that the QProcess is not destroyed
    // around a running process, and the caller gets rc -1 with an empty text.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        if (rc)
            *rc = -1;
        return {};
    }
    // After a crash the exit code means nothing, so it is reported as -1, just like a timeout. An
    // rc of 0 therefore means that the program ran and ended by itself with success.
    if (rc)
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // The output is handed back whatever the exit code was. A caller that depends on success has
    // to pass rc and look at it, as PdfBild does.
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a whole PDF, or of one page when seite is above 0: -f and -l then name the same
// first and last page. "-layout" keeps words that stand side by side on one output line, which the
// checks for header texts such as "KOPFZEILE 1 rahmen.dxf" need. The final "-" sends the text to
// standard output, where Programm collects it.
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
    // With -singlefile pdftoppm adds only ".png" to this name and no page number. Each call on the
    // same folder writes the same seite.png, which does no harm to earlier results because a
    // QImage holds its pixels in memory once it is loaded.
    const QString ziel = QDir(ordner).filePath(QStringLiteral("seite"));
    int rc = 0;
    Programm(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
              QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, ziel},
             &rc);
    // A null image stands for a failed rendering, so callers assert isNull() before they use the
    // size or the pixels.
    return rc == 0 ? QImage(ziel + QStringLiteral(".png")) : QImage();
}

// The dark pixels of a rectangle of a picture.
int Dunkel(const QImage& b, const QRect& r)
{
    int n = 0;
    // Clipping to the picture lets callers pass rectangles that reach beyond it, such as
    // "everything below the box" with the full page height. Without an overlap the clipped
    // rectangle is empty, the loops do not run and the count is 0.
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
    // Starts as a null rectangle: uniting it with the first dark pixel gives just that pixel, and
    // each further one widens it. It stays empty when nothing is dark. The limit of 160 is higher
    // than the 128 in Dunkel, so the paler edge pixels of smoothed glyphs count as part of the
    // text.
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
    // The -bbox output has one tag per word with its box as attributes and the word behind it. The
    // pattern takes the wanted attribute, skips to the end of the same tag and demands the
    // complete word up to the next "<", so "N10" does not match "N100". The word is escaped, so
    // the dot in "Plan.nc" is a plain dot.
    const QString html = Programm(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(feld + QStringLiteral("=\"([0-9.]+)\"[^>]*>") + QRegularExpression::escape(wort) +
                                QStringLiteral("<"));
    const auto m = re.match(html);
    // The first match in the document counts. The values are points of 1/72 inch: 566.93 becomes
    // 566.93 * 25.4 / 72 = 200 mm. A word that is not found gives -1, which lies outside what the
    // callers accept, so a missing word fails their checks too.
    return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72 : -1;
}

double WortOben(const QString& pdf, const QString& wort)
{
    // yMin is counted downwards from the top edge, the same direction as Oben in the page's
    // millimetre boxes, so the two can be compared directly.
    return WortMass(pdf, wort, QStringLiteral("yMin"));
}

// Gives each test its own program folder, settings and scratch folder, and two ways to the print
// set-up. DruckenAusKontur goes through the contour window and runs the test body inside the modal
// set-up; TextFenster builds a window that is not modal and hands it to the test. The settings,
// the factory and the language are shared by the whole process, so whatever a test changes there
// has to be put back.
class DruckEinrichtenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings files are closed before the program folder changes, so that the settings
        // written below land in this test's folder and not in files still open from an earlier
        // test.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        shell::Einstellungen().Firmenname = "Werkstatt Nord";
        // Stores a fixed window size in the section where the print set-up keeps its bounds, so
        // the mouse tests work on a display of known size. Tests that need the defaults erase this
        // section first.
        shell::UserIni().WriteInteger("Einstellungen-Druck-Einrichten", "Width", 1300);
        shell::UserIni().WriteInteger("Einstellungen-Druck-Einrichten", "Height", 850);
        // The contour window knows the set-up only through this factory of the shell. TearDown
        // clears it again, so a later test cannot create a window it did not ask for.
        shell::Fabriken().BildEinrichten = [] { return new TBildEinrichten; };
        // The drawing is 200 mm wide and 100 mm high; the tests for 1:1, turning and the page
        // orientation count on this 2:1 shape.
        dxfDatei = ablage.write("rahmen.dxf", RahmenDxf());
    }
    void TearDown() override
    {
        // The contour window goes first, while the factory and the settings it may still use are
        // in place; only then are these taken away.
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
        // The order matters: the window has to be shown and the file loaded before "Drucken" is
        // enabled, and the answer to "Grafik oder Text" has to be in place before the click,
        // because the click leads straight into the modal set-up.
        kontur = std::make_unique<contour::TVELTOKontur>();
        kontur->resize(1400, 800);
        kontur->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kontur.get()));
        ASSERT_TRUE(kontur->DateiLaden(QString::fromStdString(dxfDatei.string()), false));
        // Stands in for the question put to the user: 0 answers "Grafik", 1 answers "Text".
        kontur->Druck->GrafikOderText = [Antwort] { return Antwort; };
        // Runs after the load, so the program text and the page chosen here are what "Drucken"
        // finds.
        if (VorDemDruck)
            VorDemDruck();
        bool gelaufen = false;
        // The click below does not return until the modal set-up is closed, so Im cannot simply
        // follow it. The timer is queued before the click and fires in the set-up's own event
        // loop, when the window exists.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<TBildEinrichten*>(shell::AktBildEinrichten());
            // EXPECT and not ASSERT here: an ASSERT would leave this lambda before close(), and
            // the modal loop would go on waiting with nobody to end it.
            EXPECT_TRUE(f);
            if (f) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
                // The picture of the drawing may arrive after the window is shown, so up to 10
                // seconds are allowed for it. A text has no such picture and would only run into
                // the limit.
                if (Antwort == 0) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->StreckBild().isNull(); }, 10000));
                }
                // An ASSERT inside Im leaves only Im, so the window is closed below even when a
                // test body stops early.
                Im(*f);
                f->close();
            }
            gelaufen = true;
        });
        // "Drucken" as the user presses it: enabled by the load.
        QPushButton* drucken = fenster_controls::KnopfVon(*kontur, contour::TVorKnopf::Drucken);
        ASSERT_TRUE(drucken->isVisible() && drucken->isEnabled());
        QTest::mouseClick(drucken, Qt::LeftButton);
        // Proves that the body ran at all. Without this check a click that opened nothing would
        // let the test pass with none of its expectations tried.
        EXPECT_TRUE(gelaufen);
        EXPECT_EQ(shell::AktBildEinrichten(), nullptr);
    }
    // A print set-up of a text, shown without being modal.
    std::unique_ptr<TBildEinrichten> TextFenster(const QString& text,
                                                 const std::function<void(TBildEinrichten&)>& VorDemZeigen = {})
    {
        // The caller owns the window. Its Meldung refers to the fixture and hooks set in
        // VorDemZeigen may refer to the caller's locals, so the window has to be destroyed before
        // them.
        auto f = std::make_unique<TBildEinrichten>();
        // Runs before everything else, so that hooks such as DruckerOptionen are already replaced
        // when the window first asks for the printer's options.
        if (VorDemZeigen)
            VorDemZeigen(*f);
        f->SetzeBildModus(false);
        // Only the file name of this path shows up in print: the tests expect "Plan.nc" where the
        // header has "&n".
        f->SetzeDateiTitel(QString::fromStdString((ablage.path() / "Plan.nc").string()));
        f->SetzeText(text);
        // At zoom 100 the text box fills the printable area, 190 x 277 mm on A4 portrait with
        // margins of 10. Many expected values below start from this.
        f->SetzeZoom(QStringLiteral("100"));
        // Questions are answered with "yes" and messages are collected, so no box waits for a
        // user. Tests that need a "no" replace Frage, and tests that count messages clear
        // meldungen first.
        f->Frage = [](const QString&) { return true; };
        f->Meldung = [this](const QString& t) { meldungen << t; };
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }

    veltocam::testing::TestFolders ordner;
    // Scratch folder for everything a test writes and reads back: the drawing, PDFs, exports and
    // rendered pages.
    veltocam::testing::TempFolder ablage{"druck"};
    fs::path dxfDatei;
    // Empty until DruckenAusKontur fills it; a second call in the same test replaces the window.
    std::unique_ptr<contour::TVELTOKontur> kontur;
    QStringList meldungen;
};

TEST_F(DruckEinrichtenTest, OpensFromTheContourWindowWithTheDrawingAndOnlyOnce)
{
    DruckenAusKontur([this](TBildEinrichten& f) {
        EXPECT_FALSE(f.TextModus());
        ASSERT_TRUE(f.Bild());
        // Compares the addresses: the set-up has to hold a drawing object of its own, so that
        // turning or recolouring it cannot touch the one on show in the contour window.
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
        EXPECT_TRUE(veltocam::testing::KlickeKnopf(kontur.get(), QStringLiteral("DruckAusg")));
        // The click was made from within the modal loop. Only visible top-level windows are
        // counted, so one that was closed but not yet deleted does not spoil the result.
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
            // In text mode the title comes from the tool tip of the program memo, which the
            // preparation below sets to this path. The header then prints only its last part, as
            // "TEIL.NCP Seite 1".
            EXPECT_EQ(f.DateiTitel(), QStringLiteral("/nc/TEIL.NCP"));
            f.SetzeKopfText(QStringLiteral("&n Seite &s"));
            EXPECT_TRUE(f.Drucken(pdf));
        },
        1,
        [this] {
            // The program on the CNC page, as after "Start".
            fenster_controls::HauptTabsVon(*kontur)->setCurrentWidget(fenster_controls::BlattVon(*kontur, contour::THauptBlatt::CNC));
            fenster_controls::NCMemoVon(*kontur)->setPlainText(QStringLiteral("%\nN10 G0 X0 Y0\nN20 G1 X200 Y100 F800\nM30"));
            fenster_controls::NCMemoVon(*kontur)->setToolTip(QStringLiteral("/nc/TEIL.NCP"));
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
        // Remembered to compare the orientation at the end, not the exact size, because the 1:1
        // steps in between change the zoom.
        const QSize bild = f.StreckBild().size();
        f.Drehen(false);
        EXPECT_EQ(f.Inhalt().Winkel, 90);
        EXPECT_EQ(f.Inhalt().BildBreite, h);
        EXPECT_EQ(f.Inhalt().BildHoehe, b);
        // The page display shows it turned: higher than wide now.
        EXPECT_GT(f.StreckBild().height(), f.StreckBild().width());
        // From 90 degrees two turns the other way lead over 0 to 270, so the angle wraps round and
        // never gets negative. Four turns forward end at 270 again and one more wraps to 0.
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
        // The zoom is the box's width in percent of the printable width: with 277 mm to print on,
        // 200 mm are 200 / 277 * 100, about 72.2.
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
        // The box in display pixels. The selection drawn from it stays 2 pixels inside, so that
        // rounding cannot put a corner outside the picture.
        const QRectF box = a.MmZuPixel(vorher);
        // The left half of the picture, drawn with the right button.
        const QPoint von = box.topLeft().toPoint() + QPoint(2, 2);
        const QPoint bis(qRound(box.center().x()), qRound(box.bottom()) - 2);
        int gefragt = 0;
        // Stands in for the menu that opens when the right button is released. Its result decides
        // what happens to the selection: 0 drops it, 1 zooms to it.
        a.AuswahlWahl = [&](QPoint) {
            ++gefragt;
            return 0; // "Abbruch"
        };
        QTest::mousePress(&a, Qt::RightButton, {}, von);
        QTest::mouseMove(&a, bis);
        QTest::mouseRelease(&a, Qt::RightButton, {}, bis);
        // The menu must be asked once per drag, on the release and not while the mouse moves.
        EXPECT_EQ(gefragt, 1);
        EXPECT_DOUBLE_EQ(f.Dokument().Breite, vorher.Breite) << "Abbruch changes nothing";
        a.AuswahlWahl = [](QPoint) { return 1; }; // "Zoom Auswahl"
        QTest::mousePress(&a, Qt::RightButton, {}, von);
        QTest::mouseMove(&a, bis);
        QTest::mouseRelease(&a, Qt::RightButton, {}, bis);
        // The selection (about half the box) now fills the page's width, its centre at the
        // page's centre.
        const double faktor = f.Dokument().Breite / vorher.Breite;
        // Pixels divided by Massstab (pixels per millimetre) give the selection's width on paper.
        // With a box of 277 mm the left half is about 138.5 mm, so the factor becomes about 297 /
        // 138.5 = 2.14.
        const double auswahlBreite = (bis.x() - von.x()) / a.Massstab();
        EXPECT_NEAR(faktor * auswahlBreite, f.Seite().Width, 2);
        // Where the selection's middle lies after the zoom: its old distance from the box's left
        // edge, in millimetres, grows by the factor and is added to the new left edge. With the
        // numbers above, 69.25 * 2.14 is about 148.5, the middle of the page. The 2 mm allow for
        // whole pixels enlarged by the factor.
        const double mitte = f.Dokument().Links + ((von.x() + bis.x()) / 2.0 - box.left()) / a.Massstab() * faktor;
        EXPECT_NEAR(mitte, f.Seite().Width / 2, 2);
        EXPECT_FALSE(f.Ausrichtungen().ZoomOptimal);
        EXPECT_FALSE(f.Ausrichtungen().XZentriert);
    });
}

TEST_F(DruckEinrichtenTest, PrintsTheDrawingToAPdfWhereThePageShowsIt)
{
    const QString pdf = QString::fromStdString((ablage.path() / "zeichnung.pdf").string());
    // Filled inside the modal window and used after it has closed, to compare the PDF with the
    // layout it was printed from.
    TDruckInhalt inhalt;
    DruckenAusKontur([&](TBildEinrichten& f) {
        f.SetzeLage(TLage::Quer);
        f.SetzeRandWert(TRand::Links, 30);
        f.SetzeRandWert(TRand::Oben, 25);
        f.SetzeKopfAktiv(true);
        f.SetzeKopfText(QStringLiteral("KOPFZEILE &s &n"));
        f.ZoomMaxZentrieren();
        EXPECT_DOUBLE_EQ(f.Seite().Width, 297);
        // Taken after the last change and before the print, so it describes exactly the page that
        // goes into the PDF.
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
    // The scale comes from the rendered width and not from the resolution, so a page size rounded
    // to whole pixels does not shift the box.
    const double px = seite.width() / 297.0;
    const TMmBox& d = inhalt.Dok;
    const QRect box(qRound(d.Links * px), qRound(d.Oben * px), qRound(d.Breite * px), qRound(d.Hoehe * px));
    EXPECT_GT(Dunkel(seite, box.adjusted(2, 2, -2, -2)), 200);
    // Starts 4 pixels, about 2 mm, below the box and reaches beyond the page's end, where Dunkel
    // cuts it off. The header lies above the box and is not counted.
    const int unterhalb = Dunkel(seite, QRect(0, box.bottom() + 4, seite.width(), seite.height()));
    EXPECT_EQ(unterhalb, 0);
    // The small allowance covers the rounding of a left edge that lies exactly on the 30 mm
    // margin.
    EXPECT_GE(d.Links, 30 - 1e-9);
}

TEST_F(DruckEinrichtenTest, TextFillsThePrintableAreaAndRunsOnOverPagesWithTheHeader)
{
    QStringList zeilen;
    // 150 lines do not fit on one A4 page, which the checks on page 2 need. The numbers run from
    // N10 to N1500, so the first and the last line can be told apart.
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
    // The first line must be missing from page 2: the text runs on there and does not start again.
    EXPECT_FALSE(PdfText(pdf, 2).contains(QStringLiteral("N10 G1 X1 Y10")));
    // Right-aligned lines end at the box's right edge (200 mm), the header's text at the right
    // margin too when it is right-aligned.
    f->findChild<QRadioButton*>(QStringLiteral("RadioButton5"))->click();
    f->findChild<QRadioButton*>(QStringLiteral("RadioButton6"))->click();
    ASSERT_TRUE(f->Drucken(pdf));
    // The box ends at 210 - 10 = 200 mm, and each line ends in "Y10".
    EXPECT_NEAR(WortMass(pdf, QStringLiteral("Y10"), QStringLiteral("xMax")), 200, 1.0);
    // The start of the line has to move as well: a short line that ends at 200 mm begins beyond
    // 150.
    EXPECT_GT(WortMass(pdf, QStringLiteral("N10"), QStringLiteral("xMin")), 150);
    EXPECT_NEAR(WortMass(pdf, QStringLiteral("Plan.nc"), QStringLiteral("xMax")), 200, 1.5);
    // "Aktiv" off prints nothing of the header.
    f->SetzeKopfAktiv(false);
    ASSERT_TRUE(f->Drucken(pdf));
    // "Seite" occurs in the header only, as the text consists of N lines, so its absence shows
    // that the header is gone.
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
    // One export each: the name as typed, the number of the file filter, the name expected on disk
    // and a part of the description given by file(1). A name without an extension gets the
    // filter's in capitals ("Plan" with filter 1 becomes Plan.PDF); a typed extension stays as it
    // is.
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
        // The first argument tells whether the written files are opened afterwards. On a failure
        // the collected messages are printed, since they tell why the export was refused.
        ASSERT_TRUE(f->Speichern(false, name(c.Name), c.Filter)) << c.Name << " " << meldungen.join('|').toStdString();
        const QString datei = name(c.Geschrieben);
        ASSERT_TRUE(QFileInfo::exists(datei)) << c.Geschrieben;
        // With -b the file name is left out of the output, so the expected words can only come
        // from the content.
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
    // A line is split into cells at its blanks, and the cell with the separator in it is put in
    // quotes: "N10 G1 X1;Y10" becomes N10, G1 and "X1;Y10".
    EXPECT_TRUE(lies("Plan.CSV").contains(QStringLiteral("N10;G1;\"X1;Y10\"\r\n")));
    EXPECT_TRUE(lies("Plan.RTF").startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(lies("Plan.htm").contains(QStringLiteral("N30 G1 X3;Y10")));
    // Here a whole line is one cell, and the second line lies in row 2. A semicolon ends a field
    // in SYLK, so one inside the text is written twice.
    EXPECT_TRUE(lies("Plan.SLK").contains(QStringLiteral("C;Y2;X1;K\"N20 G1 X2;;Y10\"")));
    // BOT begins a row in DIF, and the pair starting with 1 announces a text, which follows in
    // quotes on the next line.
    EXPECT_TRUE(lies("Plan.DIF").contains(QStringLiteral("BOT\r\n1,0\r\n\"N10 G1 X1;Y10\"")));
    // Three pages of picture files, each a picture.
    EXPECT_TRUE(QFileInfo::exists(name("Plan2.BMP")));
    EXPECT_TRUE(QFileInfo::exists(name("Plan3.BMP")));
    // The 200 lines take three pages. The first page keeps the plain name and numbers start with
    // the second, so Plan4 would mean one page too many.
    EXPECT_FALSE(QFileInfo::exists(name("Plan4.BMP")));
    EXPECT_TRUE(Programm(QStringLiteral("file"), {QStringLiteral("-b"), name("Plan3.BMP")}).contains(QStringLiteral("PC bitmap")));
    // Opening after the export opens every page file.
    QStringList geoeffnet;
    // Takes the place of opening a file in an outside program; only the names are kept, in the
    // order of the pages.
    f->Oeffnen = [&](const QString& d) { geoeffnet << QFileInfo(d).fileName(); };
    ASSERT_TRUE(f->Speichern(true, name("Plan.BMP"), 12));
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("Plan.BMP"), QStringLiteral("Plan2.BMP"), QStringLiteral("Plan3.BMP")}));
    // A wrong extension, a declined overwrite, a format not written.
    meldungen.clear();
    // The extension is refused before anything is written, with a single message that ends in the
    // extension in capitals.
    EXPECT_FALSE(f->Speichern(false, name("Plan.xyz"), 18));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].endsWith(QStringLiteral(".XYZ")));
    // A declined overwrite must return false and leave the file alone, which its unchanged size
    // shows.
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
    // The key must neither be typed into the edit nor change the zoom, so the text and the zoom
    // both stay.
    EXPECT_EQ(rand->text(), QStringLiteral("10.00")) << "refused in a number edit";
    EXPECT_DOUBLE_EQ(f->Zoom(), 100);
    auto* knopf = f->findChild<QWidget*>(QStringLiteral("BitBtn24"));
    knopf->setFocus();
    QTest::keyClick(knopf, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(f->Zoom(), 110);
    QTest::keyClick(knopf, Qt::Key_Minus);
    // The first minus takes 110 back to 100, the second goes to 90, so the steps are 10 in both
    // directions here.
    QTest::keyClick(knopf, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(f->Zoom(), 90);
    EXPECT_EQ(f->ZoomBoxText(), QStringLiteral("90.00"));
    // The text box shrinks with the zoom: 190 * 0.9 = 171 mm.
    EXPECT_NEAR(f->Dokument().Breite, 190 * 0.9, 1e-9);
    rand->setFocus();
    QTest::keyClick(rand, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DruckEinrichtenTest, ThePageTakesKeysAndWheelOnlyWhileTheHiddenEditHasTheFocus)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    auto* versteckt = f->findChild<QLineEdit*>(QStringLiteral("DummyImageEdit"));
    auto* h = f->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
    auto* v = f->findChild<QScrollBar*>(QStringLiteral("ScrollBar2"));
    ASSERT_TRUE(versteckt && h && v);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    EXPECT_TRUE(versteckt->hasFocus()) << "the page has the keyboard once shown";
    // Half size leaves room on all sides: 190 / 2 = 95 and 277 / 2 = 138.5. At zoom 100 Home and
    // End would lead to the same place.
    f->SetzeZoom(QStringLiteral("50")); // A4 portrait, margins 10: the box is 95 x 138.5 mm
    f->DummyImageEditSetFocus();
    // Home puts the box at the left margin and Page Up at the top margin, a known start for the
    // steps below.
    QTest::keyClick(versteckt, Qt::Key_Home);
    QTest::keyClick(versteckt, Qt::Key_PageUp);
    ASSERT_DOUBLE_EQ(f->Dokument().Links, 10);
    ASSERT_DOUBLE_EQ(f->Dokument().Oben, 10);
    // Each key from there; the bars run from just outside one edge to just outside the other,
    // their large step a twentieth of that (305 / 20 = 15 across, 436 / 20 = 21 down).
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        int dx, dy;
    };
    // The cases build on each other, so only differences are compared. Across, the bar starts at
    // 10 + 95 = 105 and goes to 106, then by the large step to 121, then back to 120.
    for (const Fall& fall : {Fall{Qt::Key_Right, Qt::NoModifier, 1, 0}, Fall{Qt::Key_Right, Qt::ShiftModifier, 15, 0},
                             Fall{Qt::Key_Left, Qt::NoModifier, -1, 0}, Fall{Qt::Key_Down, Qt::NoModifier, 0, 1},
                             Fall{Qt::Key_Down, Qt::ShiftModifier, 0, 21}, Fall{Qt::Key_Up, Qt::NoModifier, 0, -1}}) {
        // Read anew for each key, because the previous key has moved the bars.
        const int hVorher = h->value(), vVorher = v->value();
        QTest::keyClick(versteckt, fall.taste, fall.mod);
        EXPECT_EQ(h->value() - hVorher, fall.dx) << fall.taste;
        EXPECT_EQ(v->value() - vVorher, fall.dy) << fall.taste;
        // The box's edge follows the bar: the bar's position is its far edge.
        if (fall.dx != 0)
            EXPECT_DOUBLE_EQ(f->Dokument().Links, h->value() - f->Dokument().Breite);
        else
            EXPECT_DOUBLE_EQ(f->Dokument().Oben, v->value() - f->Dokument().Hoehe);
        // An arrow key could also move the focus on to another control; the page would then stop
        // taking keys after the first one.
        EXPECT_TRUE(versteckt->hasFocus());
    }
    QTest::keyClick(versteckt, Qt::Key_End);
    // End puts the box's right edge on the right margin, at 200 mm, so the left edge is at 105.
    EXPECT_DOUBLE_EQ(f->Dokument().Links, 210 - 10 - 95);
    // Never beyond the bar's ends: the box stops just outside the page.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(versteckt, Qt::Key_Left, Qt::ShiftModifier);
    // 30 large steps of 15 are 450, far more than the 200 the bar stands at, so it has to stop at
    // 0. The box's right edge then lies on the paper's left edge, and its left edge at -95.
    EXPECT_EQ(h->value(), 0);
    EXPECT_DOUBLE_EQ(f->Dokument().Links, -95);
    // The wheel over the page: down scrolls down, with Shift across, with Ctrl it zooms.
    auto rad = [&](int delta, Qt::KeyboardModifiers mod) {
        // A wheel event made by hand: 120 is one notch, positive away from the user. It is sent
        // straight to the page, whatever has the focus, so that the rule about the focus is tried
        // in the program and not in the event system.
        QWheelEvent e(QPointF(20, 20), f->Anzeige().mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mod, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f->Anzeige(), &e);
    };
    const int hVorher = h->value(), vVorher = v->value();
    rad(-120, Qt::NoModifier);
    EXPECT_EQ(v->value(), vVorher + 1);
    rad(-120, Qt::ShiftModifier);
    EXPECT_EQ(h->value(), hVorher + 1);
    EXPECT_DOUBLE_EQ(f->Dokument().Links, h->value() - f->Dokument().Breite);
    rad(120, Qt::ControlModifier);
    // The expected value comes from ZoomPlus, the same rule the window uses, so the test does not
    // repeat the size of the step.
    EXPECT_DOUBLE_EQ(f->Zoom(), ZoomPlus(50));
    // With a number edit focused neither keys nor wheel move the box; "M" goes to the zoom box,
    // "B" closes.
    auto* rand = f->findChild<QLineEdit*>(QStringLiteral("Edit7"));
    rand->setFocus();
    const TMmBox vorher = f->Dokument();
    // The same key and the same wheel turn as above, now with the focus in a number edit: neither
    // the box nor the zoom may change.
    QTest::keyClick(rand, Qt::Key_Down);
    rad(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(f->Dokument().Oben, vorher.Oben);
    EXPECT_DOUBLE_EQ(f->Zoom(), ZoomPlus(50));
    f->DummyImageEditSetFocus();
    QTest::keyClick(versteckt, Qt::Key_M);
    auto* zoomBox = f->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
    EXPECT_TRUE(zoomBox->hasFocus());
    // "+" typed into the zoom box zooms and is not taken as text; letters are refused.
    const double z = f->Zoom();
    QTest::keyClick(zoomBox->lineEdit(), Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(f->Zoom(), ZoomPlus(z));
    EXPECT_EQ(zoomBox->currentText(), f->ZoomBoxText());
    // keyClick with Key_X types a small "x", so that is the letter looked for.
    QTest::keyClick(zoomBox->lineEdit(), Qt::Key_X);
    EXPECT_FALSE(zoomBox->currentText().contains(QLatin1Char('x')));
    f->DummyImageEditSetFocus();
    QTest::keyClick(versteckt, Qt::Key_B);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DruckEinrichtenTest, TheRefreshAfterAnOrientationChangeShowsThePageAgain)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    auto* timer = f->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_TRUE(timer);
    // The refresh may still be running from the opening of the window. Only when it has come to
    // rest does an active timer prove that the orientation change started it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 300);
    f->SetzeLage(TLage::Quer);
    EXPECT_TRUE(timer->isActive()) << "an orientation change starts the refresh";
    auto* links = f->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* breite = f->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    // setText does not count as typing and sets off no editingFinished, so these nonsense texts
    // stay until the refresh writes the real numbers over them.
    links->setText(QStringLiteral("x"));
    breite->setText(QStringLiteral("y"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    EXPECT_EQ(links->text(), QStringLiteral("10.00"));
    EXPECT_EQ(breite->text(), QStringLiteral("277.00")) << "the text fills the landscape printable width";
    // The bar runs from just outside the left edge to just outside the right one, so its end is
    // the page's width plus the box's: 297 + 277 = 574.
    EXPECT_EQ(f->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))->maximum(), 297 + 277);
}

TEST_F(DruckEinrichtenTest, F1AndDirectHelpOpenThePageOfTheControlsPart)
{
    // The help folder is a setting of the whole process; the end of the test empties it and closes
    // the help window, so that no later test finds them.
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    ASSERT_TRUE(shell::HilfeVorhanden());
    auto f = TextFenster(QStringLiteral("G0 X0"));
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    // Looks the help window up on each call, because it is created by the first F1. Before that
    // the result is an empty text, which fails the comparison.
    auto seite = [] {
        return shell::HilfeFenster() ? shell::HilfeFenster()->Browser()->source().toString() : QString();
    };
    // F1 on a control of each part: the page of its part, in English the English page.
    struct Fall {
        const char* feld;
        int sprache;
        const char* ziel;
    };
    for (const Fall& fall : {Fall{"DummyImageEdit", 1, "druckeinrichten.html#leiste"},
                             Fall{"Edit1", 1, "druckeinrichten.html#dokument"},
                             Fall{"ListBox2", 1, "druckeinrichten.html#drucker"},
                             Fall{"CheckBox1", 2, "druckeinrichten_en.html#voreinstellungen"}}) {
        // Set before F1, because the language at that moment chooses between the German and the
        // English page.
        components::SetzeSprache(fall.sprache);
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(fall.feld));
        ASSERT_TRUE(w) << fall.feld;
        // CheckBox1 lies on the third page of the tabs, and a control on a hidden page would not
        // get the focus. The name is turned into a std::string because comparing two char pointers
        // would compare addresses and not the text.
        f->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(fall.feld == std::string("CheckBox1") ? 2 : 0);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F1);
        EXPECT_TRUE(seite().endsWith(QString::fromLatin1(fall.ziel))) << fall.feld << " " << seite().toStdString();
    }
    components::SetzeSprache(1);
    // "&Direkthilfe" from the context menu of "Beenden".
    auto* beenden = f->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    // The context menu is asked for with an event sent straight to the button, at a point inside
    // it, as a right click would.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(3, 3), beenden->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(beenden, &e);
    auto* menue = f->findChild<QMenu*>(QStringLiteral("PopupMenu2"));
    ASSERT_TRUE(menue);
    EXPECT_TRUE(menue->isVisible());
    // Triggering the action from code does not close the popup, so it is closed by hand below.
    menue->actions().front()->trigger();
    menue->close();
    EXPECT_TRUE(seite().endsWith(QStringLiteral("druckeinrichten.html#beenden"))) << seite().toStdString();
    shell::HilfeFenster()->close();
    shell::SetzeHilfeOrdner(QString());
}

TEST_F(DruckEinrichtenTest, ThePreviewShowsThePrintedPagesAndKeepsItsStateAndZoom)
{
    const char* abschnitt = "Einstellungen-Druck-Vorschau";
    // Without stored values the first preview has to come up maximised and with the whole page,
    // which is checked below.
    shell::UserIni().EraseSection(abschnitt);
    QStringList zeilen;
    for (int i = 1; i <= 150; ++i)
        zeilen << QStringLiteral("N%1 G1 X%2").arg(i * 10).arg(i);
    // Runs Im inside the modal preview, then closes it.
    auto inDerVorschau = [](TBildEinrichten& f, const std::function<void(TDruckVorschau&)>& Im) {
        bool gelaufen = false;
        // The same arrangement as in DruckenAusKontur: Vorschau() does not return while the
        // preview is open, so the body runs from a timer in the preview's event loop, and accept()
        // ends that loop.
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<TDruckVorschau*>(QApplication::activeModalWidget());
            EXPECT_TRUE(v);
            if (v) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
                Im(*v);
                v->accept();
            }
            gelaufen = true;
        });
        f.Vorschau();
        EXPECT_TRUE(gelaufen);
    };
    {
        auto f = TextFenster(zeilen.join(QLatin1Char('\n')));
        f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
        // As many pages as the printed PDF has, counted by pdfinfo.
        const QString pdf = QString::fromStdString((ablage.path() / "vorschau.pdf").string());
        ASSERT_TRUE(f->Drucken(pdf));
        // Counting the pages of the printed file with pdfinfo gives a number that does not come
        // from the preview itself.
        const QRegularExpressionMatch seiten =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Programm(QStringLiteral("pdfinfo"), {pdf}));
        ASSERT_TRUE(seiten.hasMatch());
        inDerVorschau(*f, [&](TDruckVorschau& v) {
            EXPECT_EQ(v.SeitenAnzahl(), seiten.captured(1).toInt());
            EXPECT_GE(v.SeitenAnzahl(), 2);
            EXPECT_TRUE(v.isMaximized()) << "without settings: maximised and the whole page";
            EXPECT_EQ(v.Zoom(), TVorschauZoom::GanzeSeite);
            // The window leaves the maximised state before it is resized, so that 900 x 600 is its
            // normal size. The short wait lets the window system carry this out before the closing
            // stores it.
            v.showNormal();
            v.resize(900, 600);
            v.SetzeZoom(TVorschauZoom::Seitenbreite);
            QTest::qWait(50);
        });
        f->close();
    }
    EXPECT_EQ(shell::UserIni().ReadString(abschnitt, "WindowState", ""), "wsNormal");
    EXPECT_EQ(shell::UserIni().ReadInteger(abschnitt, "Width", 0), 900);
    EXPECT_EQ(shell::UserIni().ReadInteger(abschnitt, "Height", 0), 600);
    // The zoom is stored by name and not as a number: page width as "qrZoomToWidth", 100 % as
    // "qrZoom100".
    EXPECT_EQ(shell::UserIni().ReadString(abschnitt, "Zoom", ""), "qrZoomToWidth");
    // A new window reads the state back; 100 % is kept as such. In English the preview's texts
    // are English.
    components::SetzeSprache(2);
    // Created after the change of language, so that the preview takes its texts in English.
    auto f = TextFenster(QStringLiteral("G0"));
    inDerVorschau(*f, [&](TDruckVorschau& v) {
        EXPECT_EQ(v.findChild<QPushButton*>(QStringLiteral("GanzeSeite"))->text(), QStringLiteral("Whole page"));
        EXPECT_TRUE(v.windowTitle().startsWith(QStringLiteral("Preview - ")));
        EXPECT_FALSE(v.isMaximized());
        EXPECT_EQ(v.size(), QSize(900, 600));
        EXPECT_EQ(v.Zoom(), TVorschauZoom::Seitenbreite);
        EXPECT_EQ(v.Ansicht()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_EQ(v.SeitenAnzahl(), 1);
        // Changed last, so the value read after the closing shows that the second preview stored
        // its zoom as well.
        v.SetzeZoom(TVorschauZoom::Hundert);
    });
    components::SetzeSprache(1);
    f->close();
    EXPECT_EQ(shell::UserIni().ReadString(abschnitt, "Zoom", ""), "qrZoom100");
}

TEST_F(DruckEinrichtenTest, PaperSourcesOfThePrinterReachThePrintJob)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "no printer is set up (CUPS with a queue is started by dev.sh test)";
    // Declared before the window, because the hook writes into it and the window must not outlive
    // it.
    QStringList gefragt;
    auto mitFaechern = [&](TBildEinrichten& f) {
        f.DruckerOptionen = [&](const QString& warteschlange) {
            gefragt << warteschlange;
            // The format of "lpoptions -l": one option per line, the key before the slash, the
            // choices behind the colon and a star at the current one. The window has to find
            // InputSlot, split its choices and drop the star.
            return QStringLiteral("PageSize/Page Size: *A4 A5\nInputSlot/Media Source: *Auto Tray1 Tray2\n");
        };
    };
    auto f = TextFenster(QStringLiteral("G0"), mitFaechern);
    ASSERT_FALSE(gefragt.isEmpty());
    EXPECT_EQ(gefragt.back(), f->DruckerName()) << "asked for the chosen queue";
    EXPECT_EQ(f->Papierquellen(), (QStringList{"Auto", "Tray1", "Tray2"}));
    EXPECT_EQ(f->Papierquelle(), QStringLiteral("Auto")) << "the first bin";
    f->WaehlePapierquelle(2);
    const auto cupsOptionen = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPrinterName(f->DruckerName());
    // The bin is handed over through the options of the native print engine. A printer object that
    // writes PDF by itself would not show whether the bin arrives there.
    ASSERT_EQ(drucker.outputFormat(), QPrinter::NativeFormat);
    f->RichteDruckerEin(drucker);
    const QStringList optionen = drucker.printEngine()->property(cupsOptionen).toStringList();
    // The list holds names and values in turn, so the value of InputSlot is the entry right after
    // it.
    const qsizetype i = optionen.indexOf(QStringLiteral("InputSlot"));
    ASSERT_GE(i, 0) << optionen.join(' ').toStdString();
    EXPECT_EQ(optionen.value(i + 1), QStringLiteral("Tray2"));
    // A preset keeps the bin.
    ASSERT_TRUE(f->VoreinstellungSichern(QStringLiteral("Fach2")));
    // Moves off the bin first, so that reading the preset has something to bring back.
    f->WaehlePapierquelle(0);
    f->VoreinstellungLesen(QStringLiteral("Fach2"));
    EXPECT_EQ(f->Papierquelle(), QStringLiteral("Tray2"));
    fs::remove(VoreinstellungsDatei(shell::UserOrdner(), "Fach2"));
    // Choosing the printer again keeps the bin; a printer without bins shows an empty list and
    // hands no bin to the job.
    f->WaehleDrucker(f->DruckerName());
    EXPECT_EQ(f->Papierquelle(), QStringLiteral("Tray2"));
    // The replaced answer takes effect with the next WaehleDrucker, which asks for the options
    // again even when the printer's name is the same.
    f->DruckerOptionen = [](const QString&) { return QStringLiteral("PageSize/Page Size: *A4\n"); };
    f->WaehleDrucker(f->DruckerName());
    EXPECT_TRUE(f->Papierquellen().isEmpty());
    EXPECT_TRUE(f->Papierquelle().isEmpty());
    QPrinter ohne(QPrinter::HighResolution);
    ohne.setPrinterName(f->DruckerName());
    f->RichteDruckerEin(ohne);
    EXPECT_FALSE(ohne.printEngine()->property(cupsOptionen).toStringList().contains(QStringLiteral("InputSlot")));
}

TEST_F(DruckEinrichtenTest, TheCupsPdfQueueListsNoBinsThroughLpoptions)
{
    if (!QPrinterInfo::availablePrinterNames().contains(QStringLiteral("PDF")))
        GTEST_SKIP() << "no CUPS-PDF queue \"PDF\" (dev.sh test adds it)";
    auto f = TextFenster(QStringLiteral("G0"));
    f->WaehleDrucker(QStringLiteral("PDF"));
    // lpoptions itself answers for the queue: it lists the page sizes but no InputSlot.
    EXPECT_TRUE(f->DruckerOptionen(QStringLiteral("PDF")).contains(QStringLiteral("PageSize")));
    EXPECT_TRUE(f->Papierquellen().isEmpty());
}

TEST_F(DruckEinrichtenTest, TheOutputQualityBoxLeavesCloseFreeAtEveryWidth)
{
    DruckenAusKontur([](TBildEinrichten& f) {
        auto* qualitaet = f.findChild<QWidget*>(QStringLiteral("ComboBoxQ"));
        auto* beenden = f.findChild<QWidget*>(QStringLiteral("BitBtn1"));
        auto* drehen = f.findChild<QWidget*>(QStringLiteral("BitBtn21"));
        ASSERT_TRUE(qualitaet && beenden && drehen);
        // The three controls may lie in different parents, so each rectangle is moved into the
        // window's coordinates; only then can they be compared.
        auto rechteck = [&](QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
        f.showNormal();
        // The minimum width is the tightest case. The layout is brought up to date by
        // processEvents before the positions are read.
        for (int breite : {f.minimumWidth(), 900, 1300}) {
            f.resize(breite, f.height());
            QApplication::processEvents();
            for (QWidget* w : {qualitaet, beenden, drehen})
                EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_FALSE(rechteck(qualitaet).intersects(rechteck(beenden))) << breite;
            EXPECT_FALSE(rechteck(qualitaet).intersects(rechteck(drehen))) << breite;
            EXPECT_LE(rechteck(beenden).right(), f.width()) << breite;
        }
    });
}

TEST_F(DruckEinrichtenTest, TheUserPlaceholderNamesTheLoggedOnAccount)
{
    const passwd* konto = ::getpwuid(::getuid());
    ASSERT_TRUE(konto);
    // The account's name even when the environment says otherwise.
    const QByteArray alt = qgetenv("USER");
    qputenv("USER", "nicht-dieser");
    auto f = TextFenster(QStringLiteral("G0"));
    f->SetzeKopfText(QStringLiteral("[&u]"));
    EXPECT_EQ(f->KopfzeileJetzt(), QStringLiteral("[%1]").arg(QString::fromLocal8Bit(konto->pw_name)));
    if (alt.isNull())
        qunsetenv("USER");
    else
        qputenv("USER", alt);
}

TEST_F(DruckEinrichtenTest, ClosingKeepsTheBoundsOnlyWhenAskedAndCustomPaperIsTyped)
{
    const char* abschnitt = "Einstellungen-Druck-Einrichten";
    // Also takes away the size stored by SetUp, so that what is read after the closing was written
    // by the window itself.
    shell::UserIni().EraseSection(abschnitt);
    {
        auto f = TextFenster(QStringLiteral("G0"));
        f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        f->close();
    }
    EXPECT_EQ(shell::UserIni().ReadSection(abschnitt), (std::vector<std::string>{"PosUndGroeseMerken"}));
    // The default passed here is the opposite of the expected value, so a missing entry would
    // fail. The check at the end does the same with false.
    EXPECT_FALSE(shell::UserIni().ReadBool(abschnitt, "PosUndGroeseMerken", true));
    auto f = TextFenster(QStringLiteral("G0"));
    EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
    auto* breite = f->findChild<QLineEdit*>(QStringLiteral("Edit5"));
    EXPECT_TRUE(breite->isReadOnly()) << "A4 is not typed";
    auto* papier = f->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    // The last entry of the paper list is the custom format, the one case in which the width may
    // be typed.
    f->WaehlePapier(papier->count() - 1);
    EXPECT_FALSE(breite->isReadOnly()) << "\"Benutzerdefiniertes Format\"";
    breite->setText(QStringLiteral("150"));
    // setText clears the modified flag, and editingFinished comes only from real typing. Both are
    // supplied here, so the window takes the 150 as the user's input.
    breite->setModified(true);
    emit breite->editingFinished();
    EXPECT_DOUBLE_EQ(f->Seite().Width, 150);
    // 150 less two margins of 10 mm.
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
    // Answers the printer dialog from a timer, because DruckerEigenschaften does not return while
    // the dialog is open. The values are captured by copy: the timer fires after antworte has
    // returned.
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
    // "Landscape" is chosen and then cancelled, so the test shows that a changed dialog is thrown
    // away and not just one that was left untouched.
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
        // These settings differ from "Automatisch" on purpose, each read back further down:
        // Ausrichten(5) comes back as RBuendig, RadioButton4 as centred text, and the 5 in
        // SpinEdit5 as 0.5 mm, so that box counts tenths of a millimetre.
        f->Ausrichten(5);
        f->findChild<QRadioButton*>(QStringLiteral("RadioButton4"))->click();
        f->findChild<QSpinBox*>(QStringLiteral("SpinEdit5"))->setValue(5);
        ASSERT_TRUE(f->VoreinstellungSichern(QStringLiteral("Werkstatt Quer")));
        // A dot or a slash is not taken in a preset's name, and the name of the built-in
        // "Automatisch" is refused in any spelling of capitals. Each refusal gives exactly one
        // message.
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
    // Closes the settings, so that the next window has to read them back from the file and not
    // from memory.
    shell::SchliesseIniDateien();
    {
        auto neu = TextFenster(QStringLiteral("G0"));
        EXPECT_DOUBLE_EQ(neu->Seite().Width, 297) << "the text default applies at the start";
        EXPECT_DOUBLE_EQ(neu->Seite().LeftMargin, 15);
        neu->close();
    }
    // Takes the text default back, so the window below starts with "Automatisch" and the preset is
    // applied by VoreinstellungLesen alone.
    shell::UserIni().WriteString("Einstellungen-Druck-Einrichten", "Einstellungen-Text", "Automatisch");
    shell::SchliesseIniDateien();
    auto g = TextFenster(QStringLiteral("G0 X0\nG1 X100"));
    EXPECT_DOUBLE_EQ(g->Seite().Width, 210) << "a new window starts with \"Automatisch\"";
    g->VoreinstellungLesen(QStringLiteral("Werkstatt Quer"));
    EXPECT_DOUBLE_EQ(g->Seite().Width, 297);
    EXPECT_DOUBLE_EQ(g->Seite().LeftMargin, 15);
    EXPECT_FALSE(g->Inhalt().KopfAktiv);
    EXPECT_TRUE(g->Ausrichtungen().RBuendig);
    // Flush right: the box ends at 297 - 10 = 287 mm. The printable width is 297 - 15 - 10 = 272,
    // half of it is 136, so the box starts at 151.
    EXPECT_NEAR(g->Dokument().Links + g->Dokument().Breite, 297 - g->Seite().RightMargin, 1e-6);
    EXPECT_NEAR(g->Zoom(), 50, 1e-6);
    EXPECT_EQ(g->Inhalt().TextAusrichtung, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(g->Inhalt().LaufhoeheMm, 0.5);
    // Going back has to undo the orientation, the header and the zoom too, so nothing of the other
    // preset may stay behind.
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
    // Pixels per millimetre of the page display. The mouse positions below are worked out from
    // millimetres with it, and the tolerances are given as pixels divided by it.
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
    // Gripped 3 mm from the paper's left edge, far enough from the printable area's edge at 10 mm.
    // Of the 30 mm only 10 can be used before the left margin is 0; the width stays, so the right
    // margin grows from 0 to 10.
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
    // 4 pixels inside the right edge and halfway down, so that only the width is gripped and not a
    // corner.
    const QPoint kante(qRound(box.right()) - 4, qRound(box.center().y()));
    const double hoehe = f->Dokument().Hoehe;
    QTest::mousePress(&a, Qt::LeftButton, {}, kante);
    QTest::mouseMove(&a, kante - QPoint(qRound(50 * m), 0));
    QTest::mouseRelease(&a, Qt::LeftButton, {}, kante - QPoint(qRound(50 * m), 0));
    // 200 mm less the 50 mm dragged. Mouse positions are whole pixels, hence the tolerance of one
    // and a half.
    EXPECT_NEAR(f->Dokument().Breite, 150, 1.5 / m);
    EXPECT_NEAR(f->Dokument().Hoehe, hoehe, 1 / m) << "within a display pixel";
    EXPECT_FALSE(f->Ausrichtungen().ZoomOptimal);
    // Moved by its inside: it follows the pointer.
    const double links = f->Dokument().Links;
    // Taken again from the current box, because its middle has moved with the narrower width.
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
        // setText alone does not count as input, so the flag and the signal are supplied, as if
        // the path had been typed.
        datei->setModified(true);
        emit datei->editingFinished();
        an->setChecked(true);
        // A copy: the box, quality and resolution changed below do not reach the window.
        TDruckInhalt i = f.Inhalt();
        ASSERT_EQ(i.Hintergrund.size(), QSize(200, 100));
        // On a square box of 400 x 400 pixels: 400 x 200, 100 from the top.
        i.Dok = {20, 20, 100, 100};
        // The drawing on paper is drawn on white, its lines thin: the bands above and below the
        // background stay light.
        i.Qualitaet = QualiBildschirm;
        i.BildschirmDpi = 101.6; // 4 pixels per millimetre
        // At 4 pixels per millimetre the box of 100 mm gives 400 pixels. The background of 200 x
        // 100 is enlarged by 2 to 400 x 200, which leaves (400 - 200) / 2 = 100 pixels above and
        // below.
        const QImage b = DruckBild(i, 4, 4, TDruckZiel::Datei, f.Renderer());
        ASSERT_EQ(b.size(), QSize(400, 400)) << f.Renderer().Fehler().toStdString();
        // The bands are measured 2 pixels away from the borders at 100 and 300, so smoothing at
        // the seam does not count. Inside, each pixel has to be dark; outside, the drawing's lines
        // may darken less than a quarter.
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
    // A line reads "device for NAME: cups-pdf:/", so the third word less its colon is the queue.
    // With several such queues the last one is taken.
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
    // Only lines that begin with "Out " count, so lines commented out are passed over. Without the
    // file or the entry the folder stays at PDF in the home folder.
    for (std::string zeile; std::getline(conf, zeile);) {
        const QString z = QString::fromStdString(zeile).trimmed();
        if (z.startsWith(QStringLiteral("Out ")))
            aus = z.mid(4).trimmed();
    }
    const passwd* benutzer = ::getpwuid(::getuid());
    ASSERT_TRUE(benutzer);
    aus.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(benutzer->pw_dir))
        .replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(benutzer->pw_name));
    // One second earlier than now, in case file times are kept more coarsely than the clock. Older
    // PDFs in the folder are thereby left out.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);

    auto f = TextFenster(QStringLiteral("CUPS G0 X0\nCUPS G1 X100"));
    f->SetzeKopfText(QStringLiteral("WARTESCHLANGE &s"));
    f->WaehleDrucker(queue);
    ASSERT_EQ(f->DruckerName(), queue);
    ASSERT_TRUE(f->Drucken());
    // Bounded wait: the queue empties and a new PDF lies in the output folder.
    QString pdf;
    // At most 300 rounds of a tenth of a second, plus the time lpstat takes. The folder is looked
    // at only when the queue lists no more jobs, and an empty file does not count, so a PDF is not
    // picked up before it has content.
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
    // The same window prints both, with nothing changed in between, so any difference comes from
    // the way through the queue.
    ASSERT_TRUE(f->Drucken(datei));
    const QString tmp = QString::fromStdString(ablage.path().string());
    const QImage warteschlange = PdfBild(pdf, 100, tmp);
    const QImage vergleich = PdfBild(datei, 100, tmp);
    ASSERT_FALSE(warteschlange.isNull());
    ASSERT_EQ(warteschlange.size(), vergleich.size());
    // Pixels per millimetre of the rendered page; used both for the border between the bands and
    // as the tolerance of 1 mm.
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
    // This file lies in the queue's output folder and not in the test's scratch folder, so nothing
    // else would remove it.
    QFile::remove(pdf);
}

// Clicks a push button of the window as the user does.
void Klick(QWidget& f, const char* name)
{
    // The button has to be visible, because QTest would also deliver a click to one on a hidden
    // page that no user could reach. An ASSERT here ends only this helper; the calling test goes
    // on.
    auto* k = f.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(k) << name;
    ASSERT_TRUE(k->isVisible()) << name;
    QTest::mouseClick(k, Qt::LeftButton);
}

// Types a number into an edit and presses Enter.
void Tippe(QWidget& f, const char* name, const QString& text)
{
    auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(e) << name;
    ASSERT_TRUE(e->isVisible()) << name;
    e->setFocus();
    // Selecting everything first makes the typed text replace the old number. Return then ends the
    // input with the edit's own signal, so no flag has to be set by hand.
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
}

TEST_F(DruckEinrichtenTest, CentringAcrossAndDownMoveThePictureOnlyThatWay)
{
    DruckenAusKontur([](TBildEinrichten& f) {
        // At half size the picture is smaller than the printable area and can move. The two clicks
        // then put it into the top left corner, so that each centring has a visible effect.
        f.SetzeZoom(QStringLiteral("50"));
        Klick(f, "BitBtn4");
        Klick(f, "BitBtn9");
        const TSeite& s = f.Seite();
        ASSERT_DOUBLE_EQ(f.Dokument().Links, s.LeftMargin);
        ASSERT_DOUBLE_EQ(f.Dokument().Oben, s.TopMargin);
        auto* breite = f.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        auto* hoehe = f.findChild<QPushButton*>(QStringLiteral("BitBtn23"));
        auto* beide = f.findChild<QPushButton*>(QStringLiteral("BitBtn24"));
        ASSERT_TRUE(breite && hoehe && beide);
        EXPECT_EQ(breite->toolTip(), QStringLiteral("Zentrieren in breite"));
        Klick(f, "BitBtn2");
        // Half of what is left of the printable width, measured from the left margin: a picture of
        // 138.5 mm on 277 mm gives 138.5 / 2 + 10 = 79.25.
        EXPECT_NEAR(f.Dokument().Links, (s.DruckBreite() - f.Dokument().Breite) / 2 + s.LeftMargin, 1e-9);
        EXPECT_DOUBLE_EQ(f.Dokument().Oben, s.TopMargin) << "centring across leaves the top";
        EXPECT_FALSE(breite->isEnabled()) << "centred across: nothing left to do";
        EXPECT_TRUE(hoehe->isEnabled());
        EXPECT_TRUE(beide->isEnabled());
        Klick(f, "BitBtn23");
        EXPECT_NEAR(f.Dokument().Oben, (s.DruckHoehe() - f.Dokument().Hoehe) / 2 + s.TopMargin, 1e-9);
        // Checked again, because centring down must not undo the centring across.
        EXPECT_NEAR(f.Dokument().Links, (s.DruckBreite() - f.Dokument().Breite) / 2 + s.LeftMargin, 1e-9);
        EXPECT_FALSE(hoehe->isEnabled());
        EXPECT_FALSE(beide->isEnabled());
        // Sticky: a wider top margin keeps the picture centred down.
        f.SetzeRandWert(TRand::Oben, 60);
        // The printable height has become smaller and starts at 60 mm, so the place is worked out
        // anew without a further click.
        EXPECT_NEAR(f.Dokument().Oben, (f.Seite().DruckHoehe() - f.Dokument().Hoehe) / 2 + 60, 1e-9);
        // Moves the picture across only: its centring across is lost and can be chosen again,
        // while the centring down holds.
        Klick(f, "BitBtn5");
        EXPECT_TRUE(breite->isEnabled());
        EXPECT_FALSE(hoehe->isEnabled());
    });
}

TEST_F(DruckEinrichtenTest, HeaderPositionEditsMoveTheHeaderAndADragWritesBack)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    f->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    Tippe(*f, "Edit14", QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(f->Kopf().Box.Links, 40);
    Tippe(*f, "Edit15", QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(f->Kopf().Box.Oben, 120);
    // Typing the top must leave the left edge where the first edit put it.
    EXPECT_DOUBLE_EQ(f->Kopf().Box.Links, 40);
    // Not a number: "0.00".
    auto* oben = f->findChild<QLineEdit*>(QStringLiteral("Edit15"));
    oben->setFocus();
    oben->selectAll();
    // A minus sign can be typed as the beginning of a number, but alone it is none; Return then
    // has to put a valid value in its place.
    QTest::keyClicks(oben, QStringLiteral("-"));
    QTest::keyClick(oben, Qt::Key_Return);
    EXPECT_EQ(oben->text(), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(f->Kopf().Box.Oben, 0);
    // Brings the header back into the page, so that the drag below starts from a known place at 40
    // and 120 mm.
    Tippe(*f, "Edit15", QStringLiteral("120"));
    // The header dragged 20 mm right and 10 mm down: the edits follow.
    TSeitenAnzeige& a = f->Anzeige();
    const double m = a.Massstab();
    // The middle of the header's box, so the whole header is moved and no edge is pulled.
    const QPoint griff = a.MmZuPixel(f->Kopf().Box).center().toPoint();
    const QPoint ziel = griff + QPoint(qRound(20 * m), qRound(10 * m));
    QTest::mousePress(&a, Qt::LeftButton, {}, griff);
    QTest::mouseMove(&a, ziel);
    QTest::mouseRelease(&a, Qt::LeftButton, {}, ziel);
    EXPECT_NEAR(f->Kopf().Box.Links, 60, 1.5 / m);
    EXPECT_NEAR(f->Kopf().Box.Oben, 130, 1.5 / m);
    // The edits are compared with the formatted box and not with 60 and 130, because the drag ends
    // on a whole pixel and not on a whole millimetre.
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Edit14"))->text(),
              QString::fromStdString(ZahlText2(f->Kopf().Box.Links)));
    EXPECT_EQ(oben->text(), QString::fromStdString(ZahlText2(f->Kopf().Box.Oben)));
    // Printed where the edits say.
    f->SetzeKopfText(QStringLiteral("KOPFLAGE"));
    const QString pdf = QString::fromStdString((ablage.path() / "kopf.pdf").string());
    ASSERT_TRUE(f->Drucken(pdf));
    EXPECT_NEAR(WortOben(pdf, QStringLiteral("KOPFLAGE")), f->Kopf().Box.Oben, 1.5);
    EXPECT_NEAR(WortMass(pdf, QStringLiteral("KOPFLAGE"), QStringLiteral("xMin")), f->Kopf().Box.Links, 1.5);
}

TEST_F(DruckEinrichtenTest, TheTextFontButtonHasItsOwnPlaceAndOpensTheFontChoice)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    f->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    auto* knopf = f->findChild<QPushButton*>(QStringLiteral("BitBtn13"));
    ASSERT_TRUE(knopf);
    for (const char* name : {"RadioButton3", "RadioButton4", "RadioButton5", "Edit11", "SpinEdit2"}) {
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        // Both rectangles are brought into the window's coordinates, as the controls may have
        // different parents.
        EXPECT_FALSE(QRect(w->mapTo(f.get(), QPoint()), w->size()).intersects(QRect(knopf->mapTo(f.get(), QPoint()), knopf->size())))
            << name;
    }
    int gefragt = 0;
    // Takes the place of the font dialog: it gets the current font and reports through ok whether
    // a choice was made.
    f->SchriftWahl = [&](const QFont& alt, bool& ok) {
        ++gefragt;
        EXPECT_EQ(alt.pointSize(), 8);
        ok = true;
        QFont neu(QStringLiteral("DejaVu Serif"), 14);
        neu.setBold(true);
        return neu;
    };
    Klick(*f, "BitBtn13");
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Edit11"))->text(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f->findChild<QSpinBox*>(QStringLiteral("SpinEdit2"))->value(), 14);
    EXPECT_EQ(f->Inhalt().TextSchrift.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(f->Inhalt().TextSchrift.bold());
    // Cancelled: nothing changes.
    f->SchriftWahl = [](const QFont&, bool& ok) {
        ok = false;
        // A different font comes back with ok false, so the test fails if the window takes the
        // result without looking at ok.
        return QFont(QStringLiteral("Courier New"), 30);
    };
    Klick(*f, "BitBtn13");
    EXPECT_EQ(f->Inhalt().TextSchrift.pointSize(), 14);
}

TEST_F(DruckEinrichtenTest, DefaultLabelsShowWhatAlsStandardSetAndTheSecondListChoosesToo)
{
    auto f = TextFenster(QStringLiteral("G0 X0"));
    auto schild = [&](const char* name) { return f->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(schild("LabelText"), QStringLiteral("Automatisch"));
    EXPECT_EQ(schild("LabelBild"), QStringLiteral("Automatisch"));
    EXPECT_EQ(schild("LabelPDF"), QStringLiteral("Automatisch"));
    f->SetzeRandWert(TRand::Links, 25);
    // Saving also makes this the chosen preset, the one that the "Als Standard" buttons below
    // enter.
    ASSERT_TRUE(f->VoreinstellungSichern(QStringLiteral("Breiter Rand")));
    auto* register_ = f->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    register_->setCurrentIndex(2);
    Klick(*f, "BitBtn16");
    EXPECT_EQ(schild("LabelText"), QStringLiteral("Breiter Rand"));
    // Each button sets its own default: the one for texts must leave those for pictures and PDF
    // alone.
    EXPECT_EQ(schild("LabelBild"), QStringLiteral("Automatisch"));
    Klick(*f, "BitBtn22");
    EXPECT_EQ(schild("LabelPDF"), QStringLiteral("Breiter Rand"));
    EXPECT_EQ(shell::UserIni().ReadString("Einstellungen-Druck-Einrichten", "Einstellungen-PDF", ""), "Breiter Rand");
    // A "No" leaves the label.
    f->Frage = [](const QString&) { return false; };
    // Another preset is chosen before the question is declined, and the label for pictures has to
    // stay as it is.
    f->VoreinstellungLesen(QStringLiteral("Automatisch"));
    Klick(*f, "BitBtn17");
    EXPECT_EQ(schild("LabelBild"), QStringLiteral("Automatisch"));
    // Every button and label of the page shows its whole text.
    for (const char* name : {"BitBtn16", "BitBtn17", "BitBtn22", "BitBtn18", "BitBtn19"}) {
        auto* k = f->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_GE(k->width(), k->sizeHint().width()) << name;
    }
    // "Voreinstellungen:" on the page "&Drucker": a click there applies the preset and the
    // other list follows.
    register_->setCurrentIndex(0);
    auto* liste4 = f->findChild<QListWidget*>(QStringLiteral("ListBox4"));
    auto* liste3 = f->findChild<QListWidget*>(QStringLiteral("ListBox3"));
    ASSERT_TRUE(liste4 && liste3);
    ASSERT_TRUE(liste4->isVisible());
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    const auto eintrag = liste4->findItems(QStringLiteral("Breiter Rand"), Qt::MatchExactly);
    ASSERT_EQ(eintrag.size(), 1);
    // The rectangles of the entries are given in the viewport's coordinates, so the click goes
    // there and not to the list itself.
    QTest::mouseClick(liste4->viewport(), Qt::LeftButton, {}, liste4->visualItemRect(eintrag.first()).center());
    EXPECT_DOUBLE_EQ(f->Seite().LeftMargin, 25);
    EXPECT_EQ(liste3->currentItem()->text(), QStringLiteral("Breiter Rand"));
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Edit16"))->text(), QStringLiteral("Breiter Rand"));
    // Applying the preset also updates the other list and the name edit, and the focus must not
    // wander there.
    EXPECT_TRUE(liste4->hasFocus());
}

TEST_F(DruckEinrichtenTest, BildOptimiertIsAPictureSettingKeptInThePreset)
{
    DruckenAusKontur([&](TBildEinrichten& f) {
        auto* o = f.findChild<QCheckBox*>(QStringLiteral("CheckBoxO"));
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->isVisible());
        EXPECT_TRUE(o->isChecked()) << "on at the start";
        QTest::mouseClick(o, Qt::LeftButton);
        EXPECT_FALSE(f.Druckdokument().Optimiert);
        EXPECT_FALSE(f.StreckBild().isNull()) << "rendered again";
        // A window opened through DruckenAusKontur keeps its own question box, which would wait
        // for a user here; TextFenster replaces it by itself.
        f.Frage = [](const QString&) { return true; };
        ASSERT_TRUE(f.VoreinstellungSichern(QStringLiteral("Roh")));
        // "Automatisch" switches the option on again, so that the preset "Roh" really has to
        // switch it off.
        f.VoreinstellungLesen(QStringLiteral("Automatisch"));
        EXPECT_TRUE(o->isChecked());
        f.VoreinstellungLesen(QStringLiteral("Roh"));
        EXPECT_FALSE(o->isChecked());
    });
    auto t = TextFenster(QStringLiteral("G0"));
    EXPECT_FALSE(t->findChild<QCheckBox*>(QStringLiteral("CheckBoxO"))->isVisible()) << "a text has no picture";
}

// A picture exported into an Excel worksheet, turned once and framed: the header line in the
// first cell, below it a picture object on the cells the printed part covers, framed, holding
// the pixels the document renders on its own (the turned frame drawing, higher than wide).
TEST_F(DruckEinrichtenTest, TheExcelExportOfAPictureHoldsThePictureBelowTheHeader)
{
    const QString datei = QString::fromStdString((ablage.path() / "Bild.XLS").string());
    QImage erwartet;
    TDruckAusschnitt ausschnitt;
    TSeite seite;
    DruckenAusKontur([&](TBildEinrichten& f) {
        f.SetzeKopfText(QStringLiteral("KOPF &n"));
        Klick(f, "BitBtn21"); // 90 degrees
        auto* rahmen = f.findChild<QCheckBox*>(QStringLiteral("CheckBox5"));
        ASSERT_TRUE(rahmen && rahmen->isVisible() && rahmen->isEnabled());
        if (!rahmen->isChecked()) {
            QStyleOptionButton o;
            o.initFrom(rahmen);
            // The check box may be wider than its mark and its text, and a click beside them does
            // nothing, so the click is aimed at the mark itself.
            const QRect kaestchen = rahmen->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, rahmen);
            QTest::mouseClick(rahmen, Qt::LeftButton, {}, kaestchen.center());
        }
        ASSERT_TRUE(f.Druckdokument().Rahmen);
        ASSERT_EQ(f.Inhalt().Winkel, 90);
        ASSERT_TRUE(f.Speichern(false, datei, 7)) << meldungen.join('|').toStdString();
        // The same printed part rendered from a copy of the document by a renderer of its own.
        TDruckInhalt i = f.Inhalt();
        // The window's own renderer keeps working on the window's drawing, so the expected picture
        // is made from a copy and with a renderer that shares nothing with it.
        auto kopie = std::make_shared<drawing::TDxf>();
        kopie->Assign(*i.Bild);
        kopie->SetzeFarbschema(true);
        i.Bild = kopie;
        TZeichnungsRenderer renderer;
        // 96 dots per inch, 96 / 25.4 = 3.78 pixels per millimetre, the same scale by which the
        // anchor cells are worked out below.
        erwartet = DruckBild(i, 96 / 25.4, 96 / 25.4, TDruckZiel::Datei, renderer);
        ausschnitt = DruckAusschnitt(i.Seite, i.Dok, i.Winkel);
        seite = i.Seite;
    });
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const auto b = print_test::LiesBlatt(d.readAll().toStdString());
    EXPECT_TRUE(b.Anfang && b.Ende);
    // The header is the only cell with text; the drawing is in the sheet as an object and not as
    // cells.
    ASSERT_EQ(b.Zellen.size(), 1u);
    EXPECT_EQ(b.Zellen[0].first, 0);
    EXPECT_EQ(b.Zellen[0].second, "KOPF rahmen.dxf");
    ASSERT_EQ(b.Objekte, 1);
    EXPECT_EQ(b.ObjektTyp, 8);
    EXPECT_TRUE(b.DatenFolgen);
    EXPECT_EQ(b.LinienArt, 0) << "framed";
    EXPECT_EQ(b.DatenFormat, 9);
    // The number of bytes collected over all records has to match the size given at the start. A
    // picture of this size does not fit into one record, so there must be continuations.
    EXPECT_EQ(b.DatenGelesen, b.DatenGroesse);
    EXPECT_GT(b.Fortsetzungen, 0);
    // Anchored below the header row, as far in as the part lies from the printable area's corner.
    const double px = 96 / 25.4;
    const int links = qRound((ausschnitt.Druck.Links - seite.LeftMargin) * px);
    // The anchor is counted in cells of 64 x 17 pixels, and the first 17 pixels belong to the
    // header row. A part 10 mm below the margin starts at 17 + 38 = 55 pixels, which is row 55 /
    // 17 = 3 counted from 0.
    const int oben = 17 + qRound((ausschnitt.Druck.Oben - seite.TopMargin) * px);
    const int unten = oben + qRound(ausschnitt.Druck.Hoehe * px);
    EXPECT_EQ(b.Anker[0], links / 64);
    EXPECT_EQ(b.Anker[2], oben / 17);
    EXPECT_GE(b.Anker[2], 1);
    EXPECT_EQ(b.Anker[6], unten / 17);
    EXPECT_GT(b.Anker[6] - b.Anker[2], 3 * (b.Anker[4] - b.Anker[0]) / 2) << "turned: more rows than columns";
    // The pixels are the picture's.
    ASSERT_FALSE(erwartet.isNull());
    ASSERT_EQ(QSize(b.Breite, b.Hoehe), erwartet.size());
    EXPECT_GT(b.Hoehe, b.Breite);
    int dunkel = 0;
    int anders = 0;
    for (int y = 0; y < b.Hoehe; ++y)
        for (int x = 0; x < b.Breite; ++x) {
            // The rows lie one after another without gaps, so y * width + x finds the pixel. The
            // alpha byte is filled in, as only the colours matter here.
            const QRgb p = b.Pixel[static_cast<std::size_t>(y) * b.Breite + x] | 0xFF000000u;
            dunkel += qGray(p) < 128;
            anders += std::abs(qGray(p) - qGray(erwartet.pixel(x, y))) > 64;
        }
    // Makes sure that lines were drawn at all: two blank pictures would agree as well.
    EXPECT_GT(dunkel, 100);
    EXPECT_EQ(anders, 0);
}

// The document alone prints what the window prints: a text and a picture, the header without
// the time, rendered by pdftoppm and compared pixel for pixel.
TEST_F(DruckEinrichtenTest, TheDocumentPrintsWithoutTheWindowAsTheWindowDoes)
{
    const QString tmp = QString::fromStdString(ablage.path().string());
    auto vergleiche = [&](TBildEinrichten& f, const char* name) {
        f.SetzeKopfText(QStringLiteral("KOPF &n &s"));
        const QString fenster = QDir(tmp).filePath(QStringLiteral("fenster_%1.pdf").arg(QLatin1String(name)));
        const QString allein = QDir(tmp).filePath(QStringLiteral("allein_%1.pdf").arg(QLatin1String(name)));
        ASSERT_TRUE(f.Drucken(fenster));
        // A copy of the document with a copy of its drawing (a drawing belongs to one renderer),
        // printed through a renderer of its own, with no window involved.
        TDruckDokument d = f.Druckdokument();
        if (d.Bild) {
            auto kopie = std::make_shared<drawing::TDxf>();
            // The drawing is held through a shared pointer, so copying the document alone would
            // leave both renderers on the same object; the copy gets its own.
            kopie->Assign(*d.Bild);
            kopie->SetzeFarbschema(true);
            d.Bild = kopie;
        }
        TZeichnungsRenderer renderer;
        ASSERT_TRUE(DruckeDokumentAlsPdf(allein, d, renderer));
        EXPECT_EQ(PdfText(fenster), PdfText(allein));
        // Both renderings use the same file name in the folder, but the first is already in memory
        // when the second one overwrites it.
        const QImage a = PdfBild(fenster, 100, tmp);
        const QImage b = PdfBild(allein, 100, tmp);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        int anders = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                anders += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
        EXPECT_EQ(anders, 0) << name;
        // Without this a pair of empty pages would pass as equal.
        EXPECT_GT(Dunkel(b, b.rect()), 100) << name;
    };
    DruckenAusKontur([&](TBildEinrichten& f) {
        // At less than full size and centred, the place of the picture depends on the layout, so a
        // wrong position would show in the comparison.
        f.SetzeZoom(QStringLiteral("60"));
        Klick(f, "BitBtn24");
        vergleiche(f, "bild");
    });
    auto t = TextFenster(QStringLiteral("N10 G0 X0 Y0\nN20 G1 X100 Y50"));
    t->SetzeRandWert(TRand::Links, 30);
    vergleiche(*t, "text");
}

// At the window's default size (three quarters of the screen), in German and in English, every
// page shows each caption whole: no button, label, check box or radio button is narrower than
// its text. With VELTOCAM_SCREENSHOTS naming a folder every page is written there as well.
TEST_F(DruckEinrichtenTest, EveryCaptionFitsOnEveryPageInGermanAndEnglish)
{
    // Takes away the size that SetUp stores, because the captions have to fit at the size the
    // window chooses by itself.
    shell::UserIni().EraseSection("Einstellungen-Druck-Einrichten");
    const QString ziel = qEnvironmentVariable("VELTOCAM_SCREENSHOTS");
    for (int sprache : {1, 2}) {
        // Set before the windows are built, since they take their texts when they are made. The
        // last line of the test puts German back for the tests that follow.
        components::SetzeSprache(sprache);
        DruckenAusKontur([&](TBildEinrichten& f) {
            f.SetzeKopfText(QStringLiteral("&f   &d   Seite &s   &n"));
            auto* seiten = f.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            ASSERT_TRUE(seiten);
            for (int i = 0; i < seiten->count(); ++i) {
                seiten->setCurrentIndex(i);
                // Lets the newly shown page get its layout and be painted before widths are read
                // and the picture is taken.
                QTest::qWait(100);
                for (QWidget* w : f.findChildren<QWidget*>()) {
                    // Controls of the other pages are not visible and may have no final size yet.
                    // Widgets without a name are left out, such as the inner parts that Qt gives
                    // its own controls.
                    if (!w->isVisible() || w->objectName().isEmpty())
                        continue;
                    auto* l = qobject_cast<QLabel*>(w);
                    // The size hint is the width the whole text needs. Labels that wrap are left
                    // out, because they may be narrower and use more lines instead.
                    const bool geschnitten = (qobject_cast<QAbstractButton*>(w) || (l && !l->wordWrap())) &&
                                             w->width() < w->sizeHint().width();
                    EXPECT_FALSE(geschnitten) << "language " << sprache << ", page " << i << ": "
                                              << w->objectName().toStdString() << " " << w->width() << " < "
                                              << w->sizeHint().width();
                }
                if (!ziel.isEmpty()) {
                    EXPECT_TRUE(f.grab().save(QDir(ziel).filePath(
                        QStringLiteral("druckeinrichten_%1_%2.png").arg(sprache == 1 ? "de" : "en").arg(i + 1))));
                }
            }
        });
    }
    components::SetzeSprache(1);
}

} // namespace druckeinrichtung_test
