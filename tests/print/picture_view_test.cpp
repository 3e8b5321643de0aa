// The picture view through its widgets: opened from the contour window's "Bild" with a loaded
// drawing, zoomed, turned, dragged, saved and copied. Saved files are read back by Qt's image
// reader.

#include "press_control.h"
#include "components/language.h"
#include "contour/window/contour_window.h"
#include "drawing/tdxf.h"
#include "platform/program_paths.h"
#include "print/picture_surface.h"
#include "print/picture_view.h"
#include "print/print_setup_window.h"
#include "shell/help_window.h"
#include "shell/placement.h"
#include "shell/program_icons.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "dialog_helper.h"
#include "test_folders.h"
#include "frame_drawing.h"
#include "print/canvas/picture_file_names.h"
#include "window_activation.h"

#include <QLabel>
#include <QProcess>
#include <QTextBrowser>
#include <QTimer>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bildansicht_test {

namespace fs = std::filesystem;
using namespace veltocam;
using print::TBildAnsicht;
using print::TBildFlaeche;

using print_test::RahmenDxf;

// Answers every modal dialog while it lives: a file dialog with the file, a message by noting
// its text and closing it.
class Beantworter {
public:
    explicit Beantworter(fs::path datei) : datei_(std::move(datei))
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                timer_.stop();
                dialog->setDirectory(QString::fromStdString(datei_.parent_path().string()));
                // The dialog fills in its proposal once it has read the folder: type until the
                // name stays, as a user would, into the focused name field of the active dialog
                // (only then does the dialog drop its proposed file from the list's selection,
                // which would win over the typed name).
                EXPECT_TRUE(veltocam::testing::AktiviereFenster(dialog));
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name)
                    name->setFocus();
                const QString gewuenscht = QString::fromStdString(datei_.filename().string());
                QTest::qWait(100);
                for (int versuch = 0, ruhig = 0; name && versuch < 40 && ruhig < 3; ++versuch) {
                    if (name->text() != gewuenscht) {
                        name->setText(gewuenscht);
                        ruhig = 0;
                    } else {
                        ++ruhig;
                    }
                    QTest::qWait(50);
                }
                // done(): a save over an existing file asks no further question
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
                timer_.start();
            } else if (auto* m = dynamic_cast<shell::TMeldungsDialog*>(modal)) {
                Meldungen << m->Text();
                m->accept();
            } else if (auto* d = qobject_cast<QDialog*>(modal)) {
                d->reject();
            }
        });
        timer_.start();
    }
    QStringList Meldungen;

private:
    fs::path datei_;
    QTimer timer_;
};

// A pixel of a line: far from the picture's background (light or dark scheme alike), which is
// taken off the diagonals at the middle of the upper quarter. The coloured axis marks are not.
bool Strich(const QImage& b, int x, int y)
{
    return std::abs(qGray(b.pixel(x, y)) - qGray(b.pixel(b.width() / 2, b.height() / 4))) > 150;
}

// The drawn diagonal inside the frame: +1 when it rises to the right (as drawn), -1 when it
// falls (turned by 90 degrees), 0 when none is found. In columns across the middle, the first
// line pixel between the frame's top and bottom lines is taken, and the slope fitted.
int Diagonale(const QImage& b)
{
    if (const char* ablageOrdner = std::getenv("VELTOCAM_BILD_ABLAGE")) {
        static int nummer = 0;
        b.save(QString::fromUtf8(ablageOrdner) + QStringLiteral("/diagonale%1.png").arg(++nummer));
    }
    int n = 0;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int i = 2; i <= 18; ++i) {
        const int x = b.width() * i / 20;
        int oben = -1, unten = -1;
        for (int y = 0; y < b.height(); ++y)
            if (Strich(b, x, y)) {
                if (oben < 0)
                    oben = y;
                unten = y;
            }
        for (int y = oben + 3; oben >= 0 && y < unten - 3; ++y)
            if (Strich(b, x, y)) {
                ++n;
                sx += x;
                sy += y;
                sxy += double(x) * y;
                sxx += double(x) * x;
                break;
            }
    }
    if (n < 12)
        return 0;
    const double steigung = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return steigung < 0 ? 1 : -1; // rows count downwards
}

class BildAnsichtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        shell::UserIni().WriteString("Einstellungen-Bild-Ansicht", "WindowState", "wsNormal");
        shell::UserIni().WriteInteger("Einstellungen-Bild-Ansicht", "Width", 1000);
        shell::UserIni().WriteInteger("Einstellungen-Bild-Ansicht", "Height", 700);
        shell::Fabriken().BildAnsicht = [] { return new TBildAnsicht; };
        dxfDatei = ablage.write("rahmen.dxf", RahmenDxf());
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> ansichten;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TBildAnsicht*>(w))
                ansichten << w;
        for (const QPointer<QWidget>& w : ansichten)
            delete w.data();
        kontur.reset();
        shell::Fabriken().BildAnsicht = nullptr;
        shell::SchliesseIniDateien();
    }
    // The contour window with the drawing loaded, and the picture view its "Bild" opens.
    TBildAnsicht* OeffneAusKontur()
    {
        kontur = std::make_unique<contour::TVELTOKontur>();
        kontur->resize(1400, 800);
        kontur->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(kontur.get()));
        EXPECT_TRUE(kontur->DateiLaden(QString::fromStdString(dxfDatei.string()), false));
        auto* knopf = kontur->findChild<QPushButton*>(QStringLiteral("BildansichtOeffnen"));
        EXPECT_TRUE(knopf);
        if (!knopf)
            return nullptr;
        knopf->click();
        TBildAnsicht* ansicht = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TBildAnsicht*>(w))
                ansicht = a;
        EXPECT_TRUE(ansicht);
        if (!ansicht)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ansicht));
        // The first fit comes from the resize timer after showing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ansicht->Flaeche().StreckBild().isNull(); }, 5000));
        return ansicht;
    }
    // Saves through "Sichern als", answering the dialog with the name.
    void SichernAls(TBildAnsicht& a, int groesse, const fs::path& datei)
    {
        Beantworter antwort(datei);
        a.SichernAls(groesse);
        EXPECT_TRUE(antwort.Meldungen.isEmpty()) << antwort.Meldungen.join('|').toStdString();
    }

    veltocam::testing::TestFolders ordner;
    veltocam::testing::TempFolder ablage{"bilder"};
    fs::path dxfDatei;
    std::unique_ptr<contour::TVELTOKontur> kontur;
};

TEST_F(BildAnsichtTest, OpensFromTheContourWindowShowingTheDrawingFittedWithItsWindowBarImage)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    EXPECT_EQ(shell::FensterTagVon(a), shell::TagBildAnsicht);
    EXPECT_FALSE(shell::ProgrammBild(shell::TagBildAnsicht).isNull());
    EXPECT_TRUE(a->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(a->windowTitle().endsWith(QStringLiteral("rahmen.dxf"))) << a->windowTitle().toStdString();
    EXPECT_TRUE(a->OptimalModus());

    // Fitted: the surface touches the client area on one side, centred on the other.
    const TBildFlaeche& f = a->Flaeche();
    const print::TBildRechteck r = f.Flaeche();
    EXPECT_TRUE(r.Breite == f.ClientBreite() || r.Hoehe == f.ClientHoehe());
    EXPECT_NEAR(r.Breite / static_cast<double>(r.Hoehe), f.BildBreite() / static_cast<double>(f.BildHoehe()), 0.02);
    EXPECT_EQ(f.StreckBild().size(), QSize(r.Breite, r.Hoehe));

    // The rendered drawing: the diagonal from bottom-left to top-right is drawn, the other is not.
    const QImage b = f.StreckBild();
    EXPECT_EQ(Diagonale(b), 1);
    // And on the screen, at the surface's place.
    const QImage schirm = f.viewport()->grab().toImage();
    const QImage teil = schirm.copy(r.Links, r.Oben, r.Breite, r.Hoehe);
    EXPECT_EQ(Diagonale(teil), 1);
    EXPECT_EQ(schirm.pixel(0, 0) & 0xFFFFFF, 0xEEEEEEu) << "light grey around the picture";
    EXPECT_EQ(a->findChild<QLabel*>(QStringLiteral("LabelBildGroese"))->text(),
              QStringLiteral("%1x%2 Pixel").arg(f.BildBreite()).arg(f.BildHoehe()));
}

TEST_F(BildAnsichtTest, ZoomStepsTurnAndSelectionZoom)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    TBildFlaeche& f = a->Flaeche();
    a->Original();
    EXPECT_EQ(f.Flaeche().Breite, f.BildBreite());
    EXPECT_FALSE(a->OptimalModus());
    a->ZoomSchritt(true);
    EXPECT_EQ(a->ZoomBoxText(), QStringLiteral("110"));
    a->SetzeZoomBoxText(QStringLiteral("45"));
    a->ZoomSchritt(true);
    EXPECT_EQ(a->ZoomBoxText(), QStringLiteral("50"));
    EXPECT_EQ(f.Flaeche().Breite, print::RundeGerade(f.BildBreite() * 0.5));

    // Turning swaps the picture's sides and renders the work bitmap in the picture's orientation.
    const int breite = f.BildBreite(), hoehe = f.BildHoehe();
    a->Drehen(false);
    EXPECT_EQ(f.Winkel(), 90);
    EXPECT_EQ(f.BildBreite(), hoehe);
    EXPECT_EQ(f.BildHoehe(), breite);
    EXPECT_EQ(f.StreckBild().size(), QSize(f.Flaeche().Hoehe, f.Flaeche().Breite));
    // Shown turned: the diagonal now runs from top-left to bottom-right.
    const print::TBildRechteck r = f.Flaeche();
    const QImage gezeigt = f.viewport()->grab().toImage().copy(std::max(r.Links, 0), std::max(r.Oben, 0),
                                                                std::min(r.Breite, f.ClientBreite()), std::min(r.Hoehe, f.ClientHoehe()));
    if (r.Links >= 0 && r.Oben >= 0 && r.Breite <= f.ClientBreite() && r.Hoehe <= f.ClientHoehe()) {
        EXPECT_EQ(Diagonale(gezeigt), -1);
    }
    a->Drehen(true);
    EXPECT_EQ(f.Winkel(), 0);

    // "Zoom Auswahl": a selection a quarter of the client width wide at zoom 100 gives 400.
    a->Original();
    f.AuswahlWahl = [](QPoint) { return 1; };
    const int viertel = f.ClientBreite() / 4;
    const double erwartet = 100.0 * f.ClientBreite() / viertel;
    f.ZoomNachAuswahl(QRect(10, 10, viertel, 20));
    EXPECT_EQ(a->ZoomBoxText(), QString::fromStdString(print::ZoomText(print::RundeGerade(erwartet))));
    EXPECT_NEAR(f.AktZoom(), erwartet, 0.5);
    // The selection drawn with the right button and "Zoom Auswahl" chosen.
    a->Optimal();
    const double vorher = f.AktZoom();
    QWidget* vp = f.viewport();
    const QPoint start(f.Flaeche().Links + 20, f.Flaeche().Oben + 20);
    const QPoint ende = start + QPoint(f.Flaeche().Breite / 4, 30);
    QTest::mousePress(vp, Qt::RightButton, {}, start);
    QMouseEvent zug(QEvent::MouseMove, ende, vp->mapToGlobal(ende), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(vp, &zug);
    EXPECT_TRUE(f.Auswahl().isValid());
    EXPECT_TRUE(a->StatusText().contains(QStringLiteral("Auswahl Breite="))) << a->StatusText().toStdString();
    QTest::mouseRelease(vp, Qt::RightButton, {}, ende);
    EXPECT_NEAR(f.AktZoom(), vorher * 4, vorher * 0.1);
    EXPECT_FALSE(a->KontextMenue()->isVisible()) << "no context menu after a selection";
}

TEST_F(BildAnsichtTest, LeftEdgeDragGrowsThePictureKeepingItsRightEdge)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    TBildFlaeche& f = a->Flaeche();
    // Half the client width wide: no scroll bars, room on the left.
    a->Original();
    a->SetzeZoomBoxText(QString::number(50.0 * f.ClientBreite() / f.BildBreite(), 'f', 2));
    a->SetzeZoom();
    const QString zoomVorher = a->ZoomBoxText();
    const print::TBildRechteck r = f.Flaeche();
    ASSERT_GT(r.Links, 60);
    QWidget* vp = f.viewport();
    const QPoint griff(r.Links + 3, r.Oben + r.Hoehe / 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, griff);
    const QPoint ziel = griff - QPoint(50, 0);
    QMouseEvent zug(QEvent::MouseMove, ziel, vp->mapToGlobal(ziel), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &zug);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, ziel);
    const print::TBildRechteck n = f.Flaeche();
    EXPECT_EQ(n.Links, r.Links - 50);
    EXPECT_EQ(n.Breite, r.Breite + 50);
    EXPECT_EQ(n.Links + n.Breite, r.Links + r.Breite) << "the right edge stays";
    EXPECT_NEAR(n.Breite / static_cast<double>(n.Hoehe), r.Breite / static_cast<double>(r.Hoehe), 0.02);
    EXPECT_EQ(f.StreckBild().size(), QSize(n.Breite, n.Hoehe)) << "rendered again at the new size";
    EXPECT_NE(a->ZoomBoxText(), zoomVorher);
}

TEST_F(BildAnsichtTest, SavesThreeSizesAsPngJpegAndBmpReadBackByQt)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    TBildFlaeche& f = a->Flaeche();
    EXPECT_FALSE(a->SichernMoeglich()) << "saving under the name needs a first \"Sichern als\"";
    a->Original();
    a->SetzeZoomBoxText(QStringLiteral("150"));
    a->SetzeZoom();
    a->Drehen(false); // 90 degrees, larger than the window
    const QSize strecke = f.StreckBild().size();

    const fs::path zoom = ablage.path() / "zoom.png";
    SichernAls(*a, 1, zoom);
    EXPECT_TRUE(a->SichernMoeglich());
    QImageReader l1(QString::fromStdString(zoom.string()));
    EXPECT_EQ(l1.format(), QByteArray("png"));
    const QImage b1 = l1.read();
    EXPECT_EQ(b1.size(), strecke.transposed()) << "the zoom size turned as shown";
    EXPECT_EQ(Diagonale(b1), -1);

    const fs::path ansicht = ablage.path() / "ansicht.jpg";
    SichernAls(*a, 2, ansicht);
    EXPECT_EQ(a->DateiName().toStdString(), ansicht.string());
    QImageReader l2(QString::fromStdString(ansicht.string()));
    EXPECT_EQ(l2.format(), QByteArray("jpeg"));
    const print::TBildRechteck s = f.Sichtbar();
    EXPECT_EQ(l2.read().size(), QSize(s.Breite, s.Hoehe)) << "the visible part";

    const fs::path eigen = ablage.path() / "eigen";
    SichernAls(*a, 3, eigen);
    EXPECT_EQ(a->DateiName().toStdString(), (ablage.path() / "eigen.JPG").string());
    QImageReader l3(QString::fromStdString((ablage.path() / "eigen.JPG").string()));
    EXPECT_EQ(l3.format(), QByteArray("jpeg"));
    const QImage b3 = l3.read();
    EXPECT_EQ(b3.size(), QSize(f.BildBreite(), f.BildHoehe())) << "own size, turned";
    EXPECT_EQ(Diagonale(b3), -1);

    // BMP, and "Sichern" again with "Auto-Kopie": the first file stays under its copy name.
    const fs::path bmp = ablage.path() / "bild.bmp";
    SichernAls(*a, 1, bmp);
    ASSERT_TRUE(fs::exists(bmp));
    EXPECT_EQ(QImageReader(QString::fromStdString(bmp.string())).format(), QByteArray("bmp"));
    const auto vorher = fs::last_write_time(bmp);
    a->Sichern(3);
    int kopien = 0;
    for (const auto& e : fs::directory_iterator(ablage.path()))
        if (e.path().filename().string().rfind("bild-bis", 0) == 0 && e.path().extension() == ".bmp") {
            ++kopien;
            EXPECT_EQ(fs::last_write_time(e.path()), vorher);
        }
    EXPECT_EQ(kopien, 1);
    EXPECT_EQ(QImageReader(QString::fromStdString(bmp.string())).size(), QSize(f.BildBreite(), f.BildHoehe()));
}

TEST_F(BildAnsichtTest, SaveButtonsAskTheSizeUnderTheButton)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    auto* als = a->findChild<QPushButton*>(QStringLiteral("VorschauSichernAls"));
    ASSERT_TRUE(als);
    QStringList eintraege;
    QTimer waehler;
    waehler.setInterval(15);
    QObject::connect(&waehler, &QTimer::timeout, [&] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue)
            return;
        waehler.stop();
        for (QAction* e : menue->actions())
            if (!e->isSeparator())
                eintraege << e->text();
        menue->setActiveAction(menue->actions().at(1)); // "Sichern aktuelle sichtbare Ansicht"
        QTest::keyClick(menue, Qt::Key_Return);
    });
    waehler.start();
    const fs::path datei = ablage.path() / "knopf.png";
    {
        Beantworter antwort(datei);
        als->click();
        EXPECT_TRUE(antwort.Meldungen.isEmpty());
    }
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Sichern aktuelle Zoom Gr\u00f6\u00dfe"),
                                      QStringLiteral("Sichern aktuelle sichtbare Ansicht"),
                                      QStringLiteral("Sichern Original Gr\u00f6\u00dfe"), QStringLiteral("Abbruch")}));
    const print::TBildRechteck s = a->Flaeche().Sichtbar();
    EXPECT_EQ(QImageReader(QString::fromStdString(datei.string())).size(), QSize(s.Breite, s.Hoehe));
    EXPECT_TRUE(a->SichernMoeglich());
}

TEST_F(BildAnsichtTest, UnknownExtensionAndFailedCopyTellTheUserAndKeepTheFile)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    {
        Beantworter antwort(ablage.path() / "bild.xyz");
        a->SichernAls(1);
        EXPECT_EQ(antwort.Meldungen, QStringList{QStringLiteral("Die Datei \"bild.xyz\" konnte nicht gesichert werden!")});
    }
    EXPECT_FALSE(fs::exists(ablage.path() / "bild.xyz"));

    // The automatic copy cannot be made (every copy name of the next seconds is taken by a
    // folder): the old file is not overwritten, and the user is told.
    const fs::path datei = ablage.write("teil.png", "alt");
    const auto jetzt = print::JetztLokal();
    for (int d = 0; d < 5; ++d) {
        print::TZeitpunkt z = jetzt;
        z.Sekunde += d;
        fs::create_directories(print::AutoKopieName(datei, z) / "voll");
    }
    ASSERT_TRUE(a->AutoKopie());
    {
        Beantworter antwort(datei);
        a->SichernAls(1);
        ASSERT_EQ(antwort.Meldungen.size(), 1);
        EXPECT_TRUE(antwort.Meldungen[0].startsWith(QStringLiteral("Fehler beim Erstellen der Datei! teil.png")))
            << antwort.Meldungen[0].toStdString();
    }
    EXPECT_EQ(veltocam::testing::readBytes(datei), "alt");
}

TEST_F(BildAnsichtTest, CopiesTheZoomedPictureUnturnedAndTheViewAsShown)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    TBildFlaeche& f = a->Flaeche();
    a->Drehen(false);
    a->BildZoomKopieren();
    const QImage zoom = QApplication::clipboard()->image();
    EXPECT_EQ(zoom.size(), f.StreckBild().size()) << "unturned";
    EXPECT_EQ(zoom.size(), QSize(f.Flaeche().Hoehe, f.Flaeche().Breite));
    a->BildAnsichtKopieren();
    const QImage ansicht = QApplication::clipboard()->image();
    const print::TBildRechteck s = f.Sichtbar();
    EXPECT_EQ(ansicht.size(), QSize(s.Breite, s.Hoehe)) << "as shown";
    EXPECT_EQ(Diagonale(ansicht), -1);
}

// The print set-up as the picture view hands its picture over.
struct EinrichtenAttrappe : QDialog, shell::IBildEinrichten {
    static inline QStringList protokoll;
    static inline const drawing::TDxf* quelle = nullptr;
    void SetzeBildModus(bool bild) override { protokoll << (bild ? QStringLiteral("Bild") : QStringLiteral("Text")); }
    void SetzeBild(std::shared_ptr<drawing::TDxf> bild, int breite, int hoehe) override
    {
        const bool kopie = bild && bild.get() != quelle && bild->GetZoom() == 100;
        protokoll << (kopie ? QStringLiteral("Kopie %1x%2").arg(breite).arg(hoehe) : QStringLiteral("keine Kopie"));
    }
    void SetzeDateiTitel(const QString& titel) override { protokoll << QStringLiteral("Titel ") + titel; }
    void SetzeGeraetePixelFormat() override {}
    void SetzeZoom(const QString& zoom) override { protokoll << QStringLiteral("Zoom ") + zoom; }
    void SetzeText(const QString&) override { protokoll << QStringLiteral("Text"); }
    void SetzePaintBoxBild() override {}
    void SetzeBildWinkel(int winkel) override { protokoll << QStringLiteral("Winkel %1").arg(winkel); }
    int exec() override
    {
        protokoll << (shell::AktBildEinrichten() == this ? QStringLiteral("gezeigt") : QStringLiteral("nicht aktuell"));
        return 0;
    }
};

TEST_F(BildAnsichtTest, KeysWheelCtrlClickPanPositionAndPrintHandOver)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    TBildFlaeche& f = a->Flaeche();
    QWidget* vp = f.viewport();

    // A zoom typed into the box is applied with Enter, and leaves the fit.
    auto* box = a->findChild<QComboBox*>(QStringLiteral("ZoomBox"));
    ASSERT_TRUE(box);
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("20"));
    EXPECT_TRUE(a->OptimalModus()) << "typing alone applies nothing";
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(a->OptimalModus());
    EXPECT_EQ(f.Flaeche().Breite, print::RundeGerade(0.2 * f.BildBreite()));
    a->Optimal();

    // Ctrl and a click toggle between 100 % and the fit.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(a->ZoomBoxText(), QStringLiteral("100"));
    EXPECT_FALSE(a->OptimalModus());
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(a->OptimalModus());
    a->Original();

    // "+" three times in a row: one zoom change to 130 after the pause.
    f.setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&f, Qt::Key_Plus);
    EXPECT_EQ(a->ZoomBoxText(), QStringLiteral("100"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return a->ZoomBoxText() == QStringLiteral("130"); }, 2000));
    EXPECT_EQ(f.Flaeche().Breite, print::RundeGerade(1.3 * f.BildBreite()));
    // The wheel with Ctrl zooms too.
    const QPoint mitte(f.ClientBreite() / 2, f.ClientHoehe() / 2);
    QWheelEvent rad(mitte, vp->mapToGlobal(mitte), {}, QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &rad);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a->ZoomBoxText() == QStringLiteral("120"); }, 2000));

    // Panning a surface smaller than the client area: it follows the pointer.
    a->SetzeZoomBoxText(QString::number(50.0 * f.ClientBreite() / f.BildBreite(), 'f', 2));
    a->SetzeZoom();
    const print::TBildRechteck r = f.Flaeche();
    const QPoint griff(r.Links + r.Breite / 2, r.Oben + r.Hoehe / 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, griff);
    const QPoint ziel = griff + QPoint(-30, 0);
    QMouseEvent zug(QEvent::MouseMove, ziel, vp->mapToGlobal(ziel), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &zug);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, ziel);
    EXPECT_EQ(f.Flaeche().Links, r.Links - 30);
    EXPECT_EQ(f.Flaeche().Breite, r.Breite);
    // The pointer's position in mm of the drawing (200 x 100 mm): the middle of the picture.
    EXPECT_TRUE(a->StatusText().startsWith(QStringLiteral("X= "))) << a->StatusText().toStdString();
    const QStringList teile = a->StatusText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(teile.size(), 6);
    EXPECT_NEAR(teile[1].toDouble(), 100, 3);
    EXPECT_NEAR(teile[4].toDouble(), 50, 3);

    // The print set-up gets its own copy at zoom 100 and is the program's current one while shown.
    shell::Fabriken().BildEinrichten = [] { return new EinrichtenAttrappe; };
    EinrichtenAttrappe::protokoll.clear();
    EinrichtenAttrappe::quelle = f.Bild().get();
    EXPECT_TRUE(veltocam::testing::KlickeKnopf(a, QStringLiteral("DruckAusg")));
    shell::Fabriken().BildEinrichten = nullptr;
    ASSERT_GE(EinrichtenAttrappe::protokoll.size(), 4);
    EXPECT_EQ(EinrichtenAttrappe::protokoll[0], QStringLiteral("Bild"));
    EXPECT_TRUE(EinrichtenAttrappe::protokoll[1].startsWith(QStringLiteral("Kopie "))) << EinrichtenAttrappe::protokoll[1].toStdString();
    EXPECT_EQ(EinrichtenAttrappe::protokoll.last(), QStringLiteral("gezeigt"));
    EXPECT_EQ(shell::AktBildEinrichten(), nullptr);
}

TEST_F(BildAnsichtTest, ClosingKeepsOnlyTheFlagWithoutPosAndSize)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    auto* merken = a->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    ASSERT_TRUE(merken);
    merken->setChecked(false);
    shell::UserIni().EraseSection("Einstellungen-Bild-Ansicht");
    QPointer<TBildAnsicht> zu(a);
    a->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return zu.isNull(); }, 2000)) << "freed when closed";
    EXPECT_FALSE(shell::UserIni().ReadBool("Einstellungen-Bild-Ansicht", "PosUndGroeseMerken", true));
    EXPECT_EQ(shell::UserIni().ReadInteger("Einstellungen-Bild-Ansicht", "Width", -1), -1);
    EXPECT_FALSE(shell::UserIni().ValueExists("Einstellungen-Bild-Ansicht", "Optimiert"));
}

// "Drehen" once, then "Drucken": the print set-up shows the picture turned, and the PDF page
// holds it upright (the drawing is wider than high, the turned picture higher than wide).
TEST_F(BildAnsichtTest, ATurnedPicturePrintsTurned)
{
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
    ASSERT_EQ(a->Flaeche().Winkel(), 90);
    shell::Fabriken().BildEinrichten = [] { return new print::TBildEinrichten; };
    const QString pdf = QString::fromStdString((ablage.path() / "gedreht.pdf").string());
    bool gelaufen = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<print::TBildEinrichten*>(shell::AktBildEinrichten());
        EXPECT_TRUE(f);
        if (!f)
            return;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->StreckBild().isNull(); }, 10000));
        EXPECT_EQ(f->Inhalt().Winkel, 90);
        EXPECT_GT(f->Inhalt().BildHoehe, f->Inhalt().BildBreite);
        EXPECT_GT(f->StreckBild().height(), f->StreckBild().width()) << "the page shows it turned";
        f->SetzeKopfAktiv(false);
        EXPECT_TRUE(f->Drucken(pdf));
        f->close();
        gelaufen = true;
    });
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("DruckAusg")), Qt::LeftButton);
    shell::Fabriken().BildEinrichten = nullptr;
    ASSERT_TRUE(gelaufen);
    // The page rendered by poppler: the dark pixels of the drawing span higher than wide.
    const QString ziel = QString::fromStdString((ablage.path() / "gedreht").string());
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, ziel});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage seite(ziel + QStringLiteral(".png"));
    ASSERT_FALSE(seite.isNull());
    QRect dunkel;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (qGray(seite.pixel(x, y)) < 128)
                dunkel |= QRect(x, y, 1, 1);
    ASSERT_FALSE(dunkel.isEmpty());
    EXPECT_GT(dunkel.height(), dunkel.width() * 3 / 2) << dunkel.width() << "x" << dunkel.height();
}

// A right click on a button or box offers "&Direkthilfe", which opens the picture view's page;
// in English the save menu, the size choice and the file filter speak English.
TEST_F(BildAnsichtTest, DirectHelpAndTheSaveTextsInEnglish)
{
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    components::SetzeSprache(2);
    TBildAnsicht* a = OeffneAusKontur();
    ASSERT_TRUE(a);
    int angeboten = 0;
    a->DirektHilfeMenue = [&](QMenu* m) {
        ++angeboten;
        EXPECT_EQ(m->actions().front()->text(), QStringLiteral("&Direct help"));
        m->actions().front()->trigger();
    };
    for (const char* name : {"BitBtn3", "ZoomBox", "CheckBoxAutoKopie"}) {
        auto* w = a->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        QWidget* ziel = qobject_cast<QComboBox*>(w) ? static_cast<QComboBox*>(w)->lineEdit() : w;
        const QPoint p(4, 4);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, ziel->mapToGlobal(p));
        QApplication::sendEvent(ziel, &e);
    }
    EXPECT_EQ(angeboten, 3);
    ASSERT_TRUE(shell::HilfeFenster());
    EXPECT_TRUE(shell::HilfeFenster()->Browser()->source().toString().endsWith(QStringLiteral("bildansicht_en.html")))
        << shell::HilfeFenster()->Browser()->source().toString().toStdString();
    shell::HilfeFenster()->close();
    // The save menu, the size choice under "Save" and the filter of "Save as".
    QStringList menue;
    for (QAction* e : a->KontextMenue()->actions())
        if (!e->isSeparator())
            menue << e->text();
    EXPECT_TRUE(menue.contains(QStringLiteral("Save at the current zoom size"))) << menue.join('|').toStdString();
    EXPECT_TRUE(menue.contains(QStringLiteral("Zoom to fit")));
    for (const QString& t : menue)
        EXPECT_FALSE(t.contains(QStringLiteral("Sichern"))) << t.toStdString();
    QStringList groessen;
    a->GroesseWahl = [&](QMenu* m) {
        for (QAction* e : m->actions())
            if (!e->isSeparator())
                groessen << e->text();
        return 0;
    };
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("VorschauSichernAls")), Qt::LeftButton);
    EXPECT_EQ(groessen, (QStringList{QStringLiteral("Save at the current zoom size"), QStringLiteral("Save the visible view"),
                                     QStringLiteral("Save at the original size"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(a->BildDateiFilter().front().startsWith(QStringLiteral("All pictures (")));
    EXPECT_TRUE(a->BildDateiFilter().back().startsWith(QStringLiteral("Icons not transparent (")));
    components::SetzeSprache(1);
    shell::SetzeHilfeOrdner(QString());
}

// Screenshots of the picture view in German and English, written when VELTOCAM_SCREENSHOTS
// names a folder.
TEST_F(BildAnsichtTest, ScreenshotsGermanAndEnglish)
{
    const QString ziel = qEnvironmentVariable("VELTOCAM_SCREENSHOTS");
    if (ziel.isEmpty())
        GTEST_SKIP() << "VELTOCAM_SCREENSHOTS not set";
    for (int sprache : {1, 2}) {
        components::SetzeSprache(sprache);
        TBildAnsicht* a = OeffneAusKontur();
        ASSERT_TRUE(a);
        a->Drehen(false);
        QTest::qWait(100);
        const QPoint mitte(a->Flaeche().Flaeche().Links + 40, a->Flaeche().Flaeche().Oben + 60);
        QMouseEvent zeiger(QEvent::MouseMove, mitte, a->Flaeche().viewport()->mapToGlobal(mitte), Qt::NoButton,
                           Qt::NoButton, {});
        QApplication::sendEvent(a->Flaeche().viewport(), &zeiger);
        QTest::qWait(50);
        EXPECT_TRUE(a->grab().save(QDir(ziel).filePath(sprache == 1 ? "bildansicht_de.png" : "bildansicht_en.png")));
        a->close();
        QTest::qWait(50);
    }
    components::SetzeSprache(1);
}

} // namespace bildansicht_test
