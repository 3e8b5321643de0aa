/*
 * Drives the contour window's drawing view, first alone in a small host widget and then inside the
 * real window. The Ansicht tests call the mouse and button handlers directly and replace the
 * view's questions to its surroundings (page, pointer, clock, dialogs) with lambdas. Drawing is
 * mostly just requested and carried out by the next Leerlauf, so a test has to pass through it, or
 * force a draw, before it reads pixels or converts coordinates. The Fenster tests check that the
 * window supplies those answers from its tabs, settings and job, and that tool page, engraving
 * page and NC text work together with the view.
 */
#include "press_control.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/document/contour_document.h"

#include "components/markup_label.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_view.h"
#include "contour/window/engraving_page.h"
#include "drawing/render/dxf_gl_widget.h"
#include "platform/program_paths.h"
#include "shell/settings_files.h"
#include "toolpath/cnc_types.h"
#include "job/machining_job.h"
#include "test_folders.h"

#include "../../drawing/test_elements.h"
#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>
#include <QImage>
#include <QLineEdit>
#include <QGroupBox>
#include <QToolBar>
#include <QSpinBox>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace contour_drawing_view_test {

using namespace veltocam::contour;
using veltocam::contour::TVELTOKontur;
using veltocam::drawing::Extended;
using veltocam::drawing::TDxf;
using veltocam::drawing::TIntDxfEntity;
namespace dt = veltocam::drawing::test;
namespace drawing = veltocam::drawing;

// The mask drops the alpha byte, so a pixel counts when its red, green and blue match exactly.
// Blended edge pixels of a line do not count.
int Anzahl(const QImage& b, QRgb farbe)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += (b.pixel(x, y) & 0xFFFFFF) == (farbe & 0xFFFFFF);
    return n;
}

// A view of 400 x 300 pixels showing three lines and an arc on white.
class Ansicht : public ::testing::Test {
protected:
    // The order matters: elements first, then bounds and view frame, then the callbacks, and the
    // first draw once the host is exposed.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(v.PaintPanel1);
        host.resize(400, 300);
        TDxf& z = v.Zeichnung();
        auto layer = drawing::NeuerDxfLayer();
        layer->Name = "0";
        z.Layer.push_back(std::move(layer));
        // Tests address these elements by index: 0, 1 and 2 are the lines at Y 0, 30 and 60, and 3
        // is the arc. The arc spans X 40 to 60, so clicks at X 20 meet a line alone.
        z.Elemente.push_back(dt::Linie(0, 0, 100, 0));
        z.Elemente.push_back(dt::Linie(0, 30, 100, 30));
        z.Elemente.push_back(dt::Linie(0, 60, 100, 60));
        z.Elemente.push_back(dt::Bogen(50, 30, 10, 0, 180));
        z.Leer = 0;
        // The elements were put into the list by hand, so bounds and view frame have to be
        // computed here before the view can fit them.
        z.BerechneGrenzen(10, false, false);
        z.BerechneAnsichtsRahmen(false);
        v.ZeichnungGeladen = true;
        v.CheckBoxWhiteBlackClick(true);
        v.Signalton = [this] { ++toene; };
        // Pointer and clock come from fields of the fixture. Hover tests can thus let time pass
        // without waiting and do not depend on the real mouse.
        v.ZeigerPosition = [this] { return zeiger; };
        v.Jetzt = [this] { return jetzt; };
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Fits the drawing and then carries out the requested draw. Pixel relies on the projection
        // this leaves behind.
        v.BitBtn5Click();
        v.Leerlauf();
        QApplication::processEvents();
    }

    // The panel pixel of a drawing point (after a draw).
    QPoint Pixel(Extended x, Extended y)
    {
        // Uses the projection of the pane as it is now. After a zoom or scroll a draw has to come
        // first, or the result belongs to the old view.
        int px = 0, py = 0, t = 0;
        v.Image1->Zeichner().WeltZuBildschirm(x, y, 0, px, py, t);
        return {px, py};
    }
    void Klick(QPoint p, Qt::MouseButton knopf = Qt::LeftButton, Qt::KeyboardModifiers tasten = {})
    {
        // The handlers are called without Qt events in between. Press and release fall on the same
        // pixel, so this is a click and not a drag.
        v.MausDown(knopf, tasten, p.x(), p.y());
        v.MausUp(knopf, tasten, p.x(), p.y());
    }
    QImage Bild()
    {
        // A change may have left just a redraw request behind; the idle pass carries it out before
        // the picture is taken.
        v.Leerlauf();
        QApplication::processEvents();
        return v.Image1->grabFramebuffer();
    }

    // Must stand before v, which is built with its address. Destruction runs the other way round,
    // so v goes first.
    QWidget host;
    TKonturZeichenAnsicht v{&host};
    // Outside the panel, so zoom buttons keep the view centre until a test moves the pointer onto
    // the drawing.
    QPoint zeiger{-1, -1};
    // The view's clock in milliseconds; it moves when a test adds to it.
    qint64 jetzt = 1000;
    int toene = 0;
};

TEST_F(Ansicht, RedrawRequestsCollapseToOneDrawAtTheIdlePass)
{
    const int vorher = v.AnzahlZeichnungen;
    for (int i = 0; i < 10; ++i)
        v.DrawDXFImage(false);
    // The same request through the interface the toolpath side uses must end in the same pending
    // flag and not draw by itself.
    static_cast<veltocam::toolpath::IAnsicht&>(v).DrawDXFImage(0);
    EXPECT_EQ(v.AnzahlZeichnungen, vorher);
    EXPECT_TRUE(v.NeuZeichnen);
    v.Leerlauf();
    EXPECT_EQ(v.AnzahlZeichnungen, vorher + 1);
    EXPECT_FALSE(v.NeuZeichnen);
    // An idle pass without a request must not draw again.
    v.Leerlauf();
    EXPECT_EQ(v.AnzahlZeichnungen, vorher + 1);
}

TEST_F(Ansicht, FailedDrawsAndPicksAreReportedWithTheirReason)
{
    std::vector<std::tuple<int, QString, QString>> berichte;
    v.Fehlerbericht = [&](int n, const QString& wo, const QString& was) { berichte.emplace_back(n, wo, was); };
    // The hook throws in the middle of a draw. It stays installed, so the delay below decides when
    // it takes effect.
    v.Image1->Zeichner().Nachrichten = [] { throw std::runtime_error("Speicher voll"); };
    // With a delay the drawing runs step by step and calls the hook. Setting it back to 0
    // afterwards keeps the next part of the test clear of this error.
    v.Zeichnung().AnimationVerzoegerung = 5;
    v.DrawDXFImage(true);
    v.Zeichnung().AnimationVerzoegerung = 0;
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(std::get<0>(berichte[0]), 1100);
    EXPECT_EQ(std::get<1>(berichte[0]), QStringLiteral("Unerwarteter Fehler bei der Grafik Ausgabe!"));
    EXPECT_TRUE(std::get<2>(berichte[0]).startsWith(QStringLiteral("Keine Darstellung m\u00f6glich!\r\rSpeicher voll\r\r Index: ")))
        << std::get<2>(berichte[0]).toStdString();
    // The index is the drawing stage the model had reached, not the stepping position.
    ASSERT_GT(v.Zeichnung().ZeichenSchritt, 0);
    EXPECT_TRUE(std::get<2>(berichte[0]).contains(
        QStringLiteral(" Index: %1 Statuswort: ").arg(v.Zeichnung().ZeichenSchritt)))
        << std::get<2>(berichte[0]).toStdString();

    // A failing chain pick is reported under "Selektieren".
    v.Seite = [] { return TAnsichtSeite::Selektion; };
    // Throws on the first pick. The exception has to end in the report instead of leaving the
    // mouse handler.
    v.KonturPicken = [](Extended, Extended, Qt::MouseButton, Qt::KeyboardModifiers) {
        throw std::runtime_error("kaputt");
    };
    Klick(Pixel(20, 30));
    ASSERT_EQ(berichte.size(), 2u);
    EXPECT_EQ(berichte[1], std::make_tuple(0, QStringLiteral("Selektieren"),
                                           QStringLiteral(" Unerwarteter Fehler beim Selektieren!\r\nkaputt")));

    // A failure inside the pane's own paint is reported the same way, once.
    v.Zeichnung().AnimationVerzoegerung = 5;
    // Two paints fail in the same way but add one report, so the count goes from 2 to 3. Otherwise
    // a lasting error would be reported with every repaint.
    v.Image1->grabFramebuffer();
    v.Image1->grabFramebuffer();
    v.Zeichnung().AnimationVerzoegerung = 0;
    ASSERT_EQ(berichte.size(), 3u);
    EXPECT_EQ(std::get<0>(berichte[2]), 1100);
    EXPECT_TRUE(std::get<2>(berichte[2]).contains(QStringLiteral("\r\rSpeicher voll\r\r")))
        << std::get<2>(berichte[2]).toStdString();
}

TEST_F(Ansicht, DeactivatingAnElementShowsAtOnce)
{
    v.Seite = [] { return TAnsichtSeite::Selektion; };
    v.SelektionsTyp = [] { return int(SelDeakti); };
    const QRgb grau = qRgb(0x7A, 0x7A, 0x7A);
    // No grey pixel may exist beforehand, or the count after the click would prove nothing.
    ASSERT_EQ(Anzahl(Bild(), grau), 0);
    Klick(Pixel(20, 60));
    // Index 2 is the line at Y 60. The model is checked first, then the picture, since a right
    // colour with a stale picture would also be wrong.
    EXPECT_EQ(v.Zeichnung().Elemente[2]->AnzeigeFarbe, FarbeDeaktiviert);
    const QImage nachher = Bild();
    EXPECT_GT(Anzahl(nachher, grau), 100);
    // A second click gives the element its own colour back.
    Klick(Pixel(20, 60));
    EXPECT_EQ(v.Zeichnung().Elemente[2]->AnzeigeFarbe, -1);
    EXPECT_EQ(Anzahl(Bild(), grau), 0);
    // An element of a selection is left alone.
    v.Zeichnung().Elemente[0]->Marke = 1;
    Klick(Pixel(20, 0));
    EXPECT_EQ(v.Zeichnung().Elemente[0]->AnzeigeFarbe, -1);
}

TEST_F(Ansicht, AktiviGivesEveryDeactivatedElementItsColourBackAtOnce)
{
    const QRgb grau = qRgb(0x7A, 0x7A, 0x7A);
    v.Zeichnung().Elemente[1]->AnzeigeFarbe = FarbeDeaktiviert;
    v.Zeichnung().Elemente[2]->AnzeigeFarbe = FarbeDeaktiviert;
    v.Zeichnung().Elemente[3]->AnzeigeFarbe = FarbeDeaktiviertAlt;
    // The colours were written straight into the elements, past the view, so it has to be told
    // before the next picture can show them.
    v.ElementeGeaendert(v.Zeichnung());
    ASSERT_GT(Anzahl(Bild(), grau), 100);
    v.ToolButtonS7Click();
    // Element 3 keeps its other deactivated colour and still leaves no pixel of this grey, so the
    // count covers elements 1 and 2.
    EXPECT_EQ(Anzahl(Bild(), grau), 0);
    EXPECT_EQ(v.Zeichnung().Elemente[1]->AnzeigeFarbe, -1);
    EXPECT_EQ(v.Zeichnung().Elemente[2]->AnzeigeFarbe, -1);
    // Only the usual colour of a deactivated element is switched back.
    EXPECT_EQ(v.Zeichnung().Elemente[3]->AnzeigeFarbe, FarbeDeaktiviertAlt);
}

TEST_F(Ansicht, HoverHighlightAfterRestAndMove)
{
    const QPoint p = Pixel(20, 30);
    zeiger = p;
    // A reference to the drawing's own list, so later checks see what each idle pass put in or
    // took out.
    auto& maus = v.Zeichnung().Hervorhebung;
    auto ruhe = [this](qint64 ms) { jetzt += ms; };
    v.MausMove(Qt::NoButton, {}, p.x(), p.y());
    // Before any measuring the label tells how to measure.
    EXPECT_TRUE(v.LabelPos1->Caption().endsWith(
        QStringLiteral(" mm</b>   L\u00e4ngenmessung: Start/Ende mit rechter Maustaste")))
        << v.LabelPos1->Caption().toStdString();
    // The move happened at 1000. At 1015 the pointer has not rested long enough; one millisecond
    // later, at 1016, the highlight appears.
    ruhe(15);
    v.Leerlauf();
    EXPECT_TRUE(maus.empty()); // not yet rested
    int statusZeilen = 0;
    v.StatusZeileNeu = [&] { ++statusZeilen; };
    ruhe(1);
    v.Leerlauf();
    ASSERT_EQ(maus.size(), 1u);
    // The status line gets the plain information of the highlighted element.
    EXPECT_EQ(statusZeilen, 1);
    EXPECT_TRUE(v.HoverInfo().startsWith(QStringLiteral("Gerade  XS=0.00  YS=30.00 mm"))) << v.HoverInfo().toStdString();
    // The highlight carries its own colour, width and mark, and its Y of 30 shows that the middle
    // line was found.
    EXPECT_EQ(maus[0]->AnzeigeFarbe, 0x3C9DFF);
    EXPECT_DOUBLE_EQ(double(maus[0]->LinienBreite), 2.0);
    EXPECT_EQ(maus[0]->Marke, drawing::MarkeMarkerFarbe2);
    EXPECT_NEAR(double(maus[0]->P1.Y), 30.0, 1e-9);
    // Two pixels further is no move; three are.
    maus.clear();
    // The list was emptied by hand. Two pixels do not start a new rest, so it stays empty although
    // 20 ms pass.
    v.MausMove(Qt::NoButton, {}, p.x() + 2, p.y());
    ruhe(20);
    v.Leerlauf();
    EXPECT_TRUE(maus.empty());
    // The distance is measured from the last accepted position p, not from the two-pixel step
    // before, which would make it one pixel.
    v.MausMove(Qt::NoButton, {}, p.x() + 3, p.y());
    ruhe(20);
    v.Leerlauf();
    EXPECT_EQ(maus.size(), 1u);
    // The pointer leaving the panel removes it.
    zeiger = {-5, -5};
    // No mouse event is sent here. The idle pass asks for the pointer position itself and finds it
    // outside.
    v.Leerlauf();
    EXPECT_TRUE(maus.empty());
}

TEST_F(Ansicht, ZoomCommandsLadderLabelAndPendingSteps)
{
    TDxf& z = v.Zeichnung();
    // A start value between two round numbers: one step goes from 48 to 53, so steps add 5 here
    // and do not snap to a grid.
    z.SetZoom(48);
    const Extended mx = z.AnsichtMitteX;
    v.BitBtn7Click();
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), 53);
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), double(mx)); // pointer outside: the centre stays
    EXPECT_EQ(v.ZoomModusZeichnung, ZoomRein);
    v.ZoomSchritte(-3); // 53 -> 43 -> 38 -> 33
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), 33);
    EXPECT_EQ(v.ZoomModusZeichnung, ZoomRaus);
    v.BitBtn6Click();
    EXPECT_EQ(v.Label1Prozent->text(), QStringLiteral("DXF Zoom 100.00 %"));
    // Zooming in with the pointer on a point keeps that point under the pointer.
    zeiger = Pixel(80, 10);
    v.BitBtn7Click();
    // Draws at once, so that Pixel below converts with the new zoom. Without it the point would
    // seem unmoved in any case.
    v.DrawDXFImage(true);
    QApplication::processEvents();
    v.Image1->grabFramebuffer();
    const QPoint nachher = Pixel(80, 10);
    // Two pixels of tolerance take up the rounding to whole pixels before and after the zoom.
    EXPECT_NEAR(nachher.x(), zeiger.x(), 2);
    EXPECT_NEAR(nachher.y(), zeiger.y(), 2);
}

TEST_F(Ansicht, SelectionFitOfAPickedLineAndBeepOnAPoint)
{
    TDxf& z = v.Zeichnung();
    auto linie = dt::Linie(0, 0, 10, 0);
    // Showing the line as the picked element is what gives the selection fit something to work on.
    v.DrawEntityImage(z, linie.get(), 255, true, true, true);
    v.BitBtn3Click();
    EXPECT_EQ(toene, 0);
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), 5);
    // The line is 10 long and 0 high but is fitted as a box of 15 x 15. A height of 0 therefore
    // does not decide the zoom.
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), double(FensterZoom(400, 300, 15, 15, z.Rand, drawing::MmProPixel())));
    EXPECT_EQ(v.ZoomModusZeichnung, ZoomSelekt);
    auto punkt = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
    // A point has no extent to fit, so the command beeps once and leaves the zoom as it was.
    v.DrawEntityImage(z, punkt.get(), 255, true, true, true);
    const Extended zoom = z.GetZoom();
    v.BitBtn3Click();
    EXPECT_EQ(toene, 1);
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), double(zoom));
}

TEST_F(Ansicht, FrameZoomNeedsAHorizontalDrag)
{
    TDxf& z = v.Zeichnung();
    const Extended zoom = z.GetZoom();
    v.MausDown(Qt::RightButton, Qt::ShiftModifier, 100, 100);
    // The pointer moves 150 pixels down but none sideways, so no frame is opened and the release
    // must not zoom.
    v.MausMove(Qt::RightButton, Qt::ShiftModifier, 100, 250);
    EXPECT_EQ(z.Auswahlrahmen.An, 0);
    v.MausUp(Qt::RightButton, Qt::ShiftModifier, 100, 250);
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), double(zoom));

    v.MausDown(Qt::RightButton, Qt::ShiftModifier, 100, 100);
    v.MausMove(Qt::RightButton, Qt::ShiftModifier, 200, 120);
    EXPECT_EQ(z.Auswahlrahmen.An, 1);
    v.MausUp(Qt::RightButton, Qt::ShiftModifier, 200, 120);
    // The frame is 100 x 20 pixels in a panel of 400 x 300. The width allows a factor of 4 and the
    // height 15, and the smaller one counts.
    EXPECT_NEAR(double(z.GetZoom()), double(zoom) * 4, double(zoom) * 0.1);
    EXPECT_EQ(v.ZoomModusZeichnung, ZoomRein);
    EXPECT_EQ(z.Auswahlrahmen.An, 0);
}

TEST_F(Ansicht, CtrlLeftAlternatesFitAnd100PanAndMeasuring)
{
    TDxf& z = v.Zeichnung();
    const Extended fit = z.GetZoom();
    Klick({200, 150}, Qt::LeftButton, Qt::ControlModifier);
    // The first Ctrl click leaves the fitted view for 100 %, the second goes back to the fit
    // stored above.
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), 100);
    Klick({200, 150}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), double(fit));

    // A right drag pans and does not measure.
    const Extended mx = z.AnsichtMitteX;
    v.MausDown(Qt::RightButton, {}, 200, 150);
    v.MausMove(Qt::RightButton, {}, 240, 150);
    v.MausUp(Qt::RightButton, {}, 240, 150);
    // Dragging the picture 40 pixels to the right moves the view centre left by the same distance
    // in drawing units.
    EXPECT_NEAR(double(z.AnsichtMitteX), double(mx - z.PixelZuMm(40)), double(z.PixelZuMm(2)));
    EXPECT_FALSE(v.MessenAktiv);

    // A right click without movement measures; its text stays after switching off.
    Klick({100, 100}, Qt::RightButton);
    EXPECT_TRUE(v.MessenAktiv);
    // Measuring goes on without a button held: the move alone updates the text and the measuring
    // line.
    v.MausMove(Qt::NoButton, {}, 160, 100);
    EXPECT_TRUE(v.LabelPos1->Caption().contains(QStringLiteral(" mm</b>   L\u00e4ngenmessung: <b><fc:clRed>B= ")))
        << v.LabelPos1->Caption().toStdString();
    EXPECT_EQ(z.Markenliste.size(), 1u); // the measuring line
    Klick({160, 100}, Qt::RightButton);
    EXPECT_FALSE(v.MessenAktiv);
    EXPECT_TRUE(z.Markenliste.empty());
    // Measuring is off and its line is gone, yet a further move must not replace the last result
    // with the hint on how to measure.
    v.MausMove(Qt::NoButton, {}, 300, 200);
    EXPECT_TRUE(v.LabelPos1->Caption().contains(QStringLiteral("B= "))) << v.LabelPos1->Caption().toStdString();
}

TEST_F(Ansicht, ObjectToolTakesLeftPressesOnly)
{
    int punkte = 0;
    // Captured by reference, so the test can change from the line tool to the point tool without
    // setting a new callback.
    bool punktWerkzeug = false;
    v.ObjektWerkzeugAktiv = [] { return true; };
    v.PunktWerkzeug = [&] { return punktWerkzeug; };
    v.ObjektPunkt = [&](Extended, Extended, bool) { ++punkte; };
    TDxf& z = v.Zeichnung();
    const Extended fit = z.GetZoom();
    Klick({200, 150}, Qt::LeftButton, Qt::ControlModifier);
    // Ctrl with the left button stays a zoom command even while an object tool is active.
    EXPECT_EQ(punkte, 0);
    EXPECT_DOUBLE_EQ(double(z.GetZoom()), 100);
    // Brings back the fitted zoom so that the pan starts from the same view as in the other tests.
    z.SetZoom(fit);
    v.MausDown(Qt::RightButton, {}, 200, 150);
    EXPECT_TRUE(v.MausGedrueckt);
    EXPECT_EQ(v.Cursor, CursorVerschieben);
    v.MausUp(Qt::RightButton, {}, 220, 150);
    EXPECT_EQ(punkte, 0);
    Klick({200, 150}); // the line tool: its start only
    EXPECT_EQ(punkte, 1);
    punktWerkzeug = true;
    Klick({200, 150}); // the point tool: start and end at once
    // The line tool gave one point. The point tool adds two with a single click, start and end, so
    // the sum is 3.
    EXPECT_EQ(punkte, 3);
}

TEST_F(Ansicht, MittePairCancelAltAndDrilling)
{
    v.Seite = [] { return TAnsichtSeite::Selektion; };
    v.SelektionsTyp = [] { return int(SelMitte); };
    // One row for each call of the dialog, so that the test can check both how often it opened and
    // what it was given.
    struct Aufruf {
        Extended y1, y2;
        bool bohren, ohneDialog;
        Extended klickX1, klickY1, klickX2, klickY2; // press points of the pair's two clicks
    };
    std::vector<Aufruf> aufrufe;
    bool g1 = false;
    v.G1Gedrueckt = [&] { return g1; };
    // The press points are read inside the callback because later clicks overwrite these fields of
    // the view.
    v.MitteDialog = [&](const TIntDxfEntity& a, const TIntDxfEntity& b, bool bohren, bool ohneDialog) {
        aufrufe.push_back({a.P1.Y, b.P1.Y, bohren, ohneDialog, v.MittePunkt1X, v.MittePunkt1Y, v.MittePunkt2X,
                           v.MittePunkt2Y});
    };
    // The same element twice cancels the pair.
    Klick(Pixel(20, 0));
    EXPECT_EQ(v.AktObjektIndex, 0);
    Klick(Pixel(20, 0));
    // Besides the index, the highlight of the first element has to go too, or the cancelled pair
    // would still show.
    EXPECT_EQ(v.AktObjektIndex, -1);
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_TRUE(v.Zeichnung().Zusatzliste.empty());
    // Two elements open the dialog.
    Klick(Pixel(20, 0));
    Klick(Pixel(20, 60));
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_NEAR(double(aufrufe[0].y1), 0, 1e-9);
    EXPECT_NEAR(double(aufrufe[0].y2), 60, 1e-9);
    EXPECT_FALSE(aufrufe[0].bohren);
    EXPECT_FALSE(aufrufe[0].ohneDialog);
    // The drilling page gets the two clicks of this pair, not the clicks of earlier ones.
    const Extended fang = v.Zeichnung().PixelZuMm(2);
    EXPECT_NEAR(double(aufrufe[0].klickX1), 20, double(fang));
    EXPECT_NEAR(double(aufrufe[0].klickY1), 0, double(fang));
    EXPECT_NEAR(double(aufrufe[0].klickX2), 20, double(fang));
    EXPECT_NEAR(double(aufrufe[0].klickY2), 60, double(fang));
    // Alt: one element serves as both; with "G1" the drilling variant.
    v.MitteZuruecksetzen();
    g1 = true;
    Klick(Pixel(20, 60), Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_NEAR(double(aufrufe[1].y1), 60, 1e-9);
    EXPECT_NEAR(double(aufrufe[1].y2), 60, 1e-9);
    EXPECT_NEAR(double(aufrufe[1].klickY1), 60, double(fang));
    EXPECT_NEAR(double(aufrufe[1].klickY2), 60, double(fang));
    EXPECT_TRUE(aufrufe[1].bohren);
    EXPECT_FALSE(aufrufe[1].ohneDialog);
    // Shift held at the click, not at some later moment, skips the dialog.
    v.MitteZuruecksetzen();
    // Alt makes the pair complete with this one click, so the Shift of the same click has to reach
    // the dialog call.
    Klick(Pixel(20, 60), Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_EQ(aufrufe.size(), 3u);
    EXPECT_TRUE(aufrufe[2].ohneDialog);
}

TEST_F(Ansicht, PickOnTheDxfPageShowsInformationAndChainPickingIsHandedOn)
{
    // No Seite callback is set in this test, and the click is handled as on the drawing page: it
    // picks and shows information.
    Klick(Pixel(20, 30));
    EXPECT_EQ(v.AktObjektIndex, 1);
    EXPECT_TRUE(v.EntityInformationText.startsWith(QStringLiteral("Gerade")));
    EXPECT_EQ(v.LabelPos2->Caption(), v.EntityInformationText);
    // A pick leaves exactly one highlighted element behind, drawn in colour 255.
    ASSERT_EQ(v.Zeichnung().Zusatzliste.size(), 1u);
    EXPECT_EQ(v.Zeichnung().Zusatzliste[0]->AnzeigeFarbe, 255);

    int gepickt = 0;
    v.Seite = [] { return TAnsichtSeite::Selektion; };
    v.SelektionsTyp = [] { return int(SelKontur); };
    v.KonturPicken = [&](Extended, Extended y, Qt::MouseButton, Qt::KeyboardModifiers) {
        ++gepickt;
        EXPECT_NEAR(double(y), 30, 1);
    };
    // With SelKontur the middle button hands the point on in drawing units and leaves the chain
    // search to the callback.
    Klick(Pixel(20, 30), Qt::MiddleButton);
    EXPECT_EQ(gepickt, 1);
    v.SelektionsTyp = [] { return int(SelRahme); };
    // With another selection type the same click must not reach the chain picker, so the count
    // stays at 1.
    Klick(Pixel(20, 30), Qt::MiddleButton);
    EXPECT_EQ(gepickt, 1);
}

TEST_F(Ansicht, InfoTextMarkerStaysInsideThePanel)
{
    auto& marken = v.Zeichnung().Markierungen;
    // At the panel's left edge: moved right until it starts 5 pixels inside.
    Extended x = 0, y = 0, wz = 0;
    // Converts the left edge at half the panel height into drawing units, a place where the text
    // would start right on the border.
    v.BildschirmZuWelt(0, 150, x, y, wz);
    v.SetzeDXFInfoText("L=10", 255, x, y, v.Zeichnung().PixelZuMm(12), true, true, true, true);
    ASSERT_EQ(marken.size(), 1u);
    EXPECT_EQ(marken[0]->Text, "L=10");
    EXPECT_EQ(marken[0]->AnzeigeFarbe, 255);
    // Checked in pixels, because the margin of 5 belongs to the panel and not to the drawing.
    EXPECT_NEAR(Pixel(marken[0]->P1.X, marken[0]->P1.Y).x(), 5, 1);
    v.SetzeDXFInfoText("B=4", 255, 50, 30, 3, true, true, false, false);
    // A new text takes the place of the old marker and does not add a second one.
    ASSERT_EQ(marken.size(), 1u);
    EXPECT_EQ(marken[0]->Text, "B=4");
    // With an empty text and the first flag off the call removes the marker.
    v.SetzeDXFInfoText("", 0, 0, 0, 0, false, true, false, false);
    EXPECT_TRUE(marken.empty());
}

TEST_F(Ansicht, OptionMenuShowsTheItemsOfThePictureShown)
{
    // Builds the menus; the actions looked up below do not exist in this fixture before.
    v.BaueKopfleiste(&host);
    auto sichtbar = [this](const char* name) {
        QAction* a = v.PopupMenuOpt->findChild<QAction*>(QString::fromLatin1(name));
        // A missing action counts as hidden. Both names are therefore checked as visible once too,
        // so a wrong name cannot pass.
        return a && a->isVisible();
    };
    v.PopupMenuOptPopup();
    EXPECT_TRUE(sichtbar("CheckBoxTaschenKonturanzeigen"));
    EXPECT_FALSE(sichtbar("CheckBoxLineArcColors"));
    EXPECT_FALSE(v.PopupMenuOpt->findChild<QAction*>(QStringLiteral("CheckBoxAblaufV"))->isChecked());
    v.ZeigeBild(false);
    // Visibility is set when the menu opens, so it has to be opened again after the change of
    // picture.
    v.PopupMenuOptPopup();
    EXPECT_FALSE(sichtbar("CheckBoxTaschenKonturanzeigen"));
    EXPECT_TRUE(sichtbar("CheckBoxLineArcColors"));
    EXPECT_TRUE(v.PopupMenuOpt->findChild<QAction*>(QStringLiteral("CheckBoxAblaufV"))->isChecked());
    // A preset from the menu.
    v.ZeigeBild(true);
    v.PopupMenuAnsicht->findChild<QAction*>(QStringLiteral("AnsichtRechts1"))->trigger();
    EXPECT_DOUBLE_EQ(double(v.Zeichnung().WinkelY), 270);
    v.PopupMenuAnsicht->findChild<QAction*>(QStringLiteral("Ansicht90Grad"))->trigger();
    EXPECT_DOUBLE_EQ(double(v.Zeichnung().WinkelZ), 90);
}

TEST_F(Ansicht, ViewOptionsPresetsAndAutoPos)
{
    TDxf& z = v.Zeichnung();
    v.ZeigeBild(false);
    // The option was on for the CNC picture, so one switch turns it off there, and the picture's
    // own AblaufVerbindungen must follow.
    v.OptionUmschalten(OptAblaufLinien);
    EXPECT_FALSE(v.AnsichtOptionenCNC[OptAblaufLinien]);
    EXPECT_FALSE(v.AnsichtOptionenDXF[OptAblaufLinien]);
    EXPECT_EQ(v.CNCBild().AblaufVerbindungen, 0);
    v.ZeigeBild(true);
    EXPECT_EQ(v.Label1Prozent->text().left(8), QStringLiteral("DXF Zoom"));

    v.Ansicht3DSetzenClick(3);
    EXPECT_DOUBLE_EQ(double(z.WinkelY), 270);
    // The keys choose the home position: Shift with Ctrl gives the flat view from above, Ctrl
    // alone the tilted one with 305 degrees about X.
    v.SpeedButton3DHomeClick(Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(double(z.WinkelX), 0);
    EXPECT_DOUBLE_EQ(double(z.WinkelY), 0);
    v.SpeedButton3DHomeClick(Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(double(z.WinkelX), 305);
    v.Ansicht3DDrehenClick(180);
    EXPECT_DOUBLE_EQ(double(z.WinkelZ), 180);
    v.Setze3DEinstellungenImageDefault(true);
    EXPECT_DOUBLE_EQ(double(z.WinkelX), 0);
    Bild();

    // "Auto Pos": a selection far right of the panel scrolls into view, once switched on.
    drawing::TEntityListe fern;
    fern.push_back(dt::Linie(1000, 30, 1010, 30));
    v.Seite = [] { return TAnsichtSeite::Selektion; };
    // The view gets a pointer to the local list, which therefore has to live to the end of its use
    // in this test.
    v.AktSelektionsListe = [&] { return &fern; };
    const Extended mx = z.AnsichtMitteX;
    v.SetzeAutoPosNachAktEbeneAktSelectList();
    // "Auto Pos" is still off, so the call must leave the centre alone.
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), double(mx));
    // "Auto Pos" is chosen in the options menu of the view's header.
    v.BaueKopfleiste(&host);
    ASSERT_TRUE(veltocam::testing::WaehleMenuePunkt(v.PopupMenuOpt, "CheckBoxFAutoPos"));
    EXPECT_TRUE(v.AutoPos);
    EXPECT_GT(double(z.AnsichtMitteX), 900);
    // Carries out the redraw after scrolling, so that Pixel uses the new position.
    Bild();
    const QPoint ende = Pixel(1010, 30);
    // The selection ends 10 pixels inside the right border of the 400 pixel panel.
    EXPECT_NEAR(ende.x(), 400 - 10, 2);
}

TEST_F(Ansicht, StoppingTheStepwiseDrawingCompletesAtOnce)
{
    std::vector<bool> status;
    v.ZeitverzoegertStatus = [&](bool laeuft) { status.push_back(laeuft); };
    int frames = 0;
    // Runs inside the draw. In its second call it presses stop, which the drawing has to notice
    // while it is still running.
    v.Image1->Zeichner().Nachrichten = [&] {
        if (++frames == 2)
            v.BitBtn11Click();
    };
    v.Verzoegerungszeit = 1;
    // Returns when the stepwise run is over, so the results can be checked at once.
    v.BitBtn10Click();
    EXPECT_EQ(v.Zeichnung().AnimationVerzoegerung, 0);
    // The drawing has 4 elements, so fewer than 5 calls must come. A run that ignored the stop
    // would go on step by step.
    EXPECT_LT(frames, int(v.Zeichnung().Elemente.size()) + 1);
    EXPECT_EQ(status, (std::vector<bool>{true, false}));
    EXPECT_FALSE(v.ZeitverzoegertLaeuft);
}

TEST_F(Ansicht, EngravingItemIsDraggedAndADoubleClickOpensItsPage)
{
    // An item box from (20, 30) to (50, 40).
    drawing::TBeschriftungData b;
    // Left 20, top 40, width 30, height 10. Y grows upwards, so the box reaches down from 40 to
    // 30.
    b.Werte = {20, 40, 30, 10, 10, 0, 0, 0, 0};
    drawing::TBeschriftungsListe liste{{"Text", &b}};
    std::vector<int> gewaehlt;
    std::vector<std::pair<Extended, Extended>> verschoben;
    int seiteGeoeffnet = 0;
    bool seitenAktiv = true;
    TAnsichtSeite seite = TAnsichtSeite::Konvertierung;
    v.Seite = [&] { return seite; };
    v.Beschriftungen = [&] { return &liste; };
    v.BeschriftungWaehlen = [&](int zeile) { gewaehlt.push_back(zeile); };
    // Stands in for the engraving page: it notes the new corner and writes it into the item, so
    // that the next search for the item finds it there.
    v.BeschriftungVerschieben = [&](Extended links, Extended oben) {
        verschoben.emplace_back(links, oben);
        b.Werte[0] = links;
        b.Werte[1] = oben;
    };
    v.BeschriftungsSeiteZeigen = [&] { ++seiteGeoeffnet; };
    v.HauptSeitenAktiv = [&] { return seitenAktiv; };

    const QPoint auf = Pixel(30, 35);
    v.MausMove(Qt::NoButton, {}, auf.x(), auf.y());
    EXPECT_EQ(v.BeschriftungUnterMaus, 0);
    EXPECT_EQ(v.Cursor, CursorVerschieben);
    v.MausDown(Qt::LeftButton, {}, auf.x(), auf.y());
    EXPECT_EQ(gewaehlt, std::vector<int>{0});
    EXPECT_TRUE(v.MausGedrueckt);
    const QPoint ziel = Pixel(40, 30);
    v.MausMove(Qt::LeftButton, {}, ziel.x(), ziel.y());
    ASSERT_EQ(verschoben.size(), 1u);
    // The item was gripped at (30, 35) and the pointer went to (40, 30). The corner moves by +10
    // and -5, from (20, 40) to (30, 35).
    EXPECT_NEAR(double(verschoben[0].first), 30, 1);
    EXPECT_NEAR(double(verschoben[0].second), 35, 1);
    v.MausUp(Qt::LeftButton, {}, ziel.x(), ziel.y());
    EXPECT_FALSE(v.MausGedrueckt);
    EXPECT_EQ(v.AktObjektIndex, -1); // the drag picked nothing

    // A double click of the mouse on the item opens its page; elsewhere nothing.
    const QPoint neu = Pixel(40, 30);
    // What the system sends for a double click: press, release, the second press as a double
    // click, release.
    const auto DoppelKlick = [&](QPoint p) {
        // These are real Qt events, unlike in the rest of the test. The move comes first because
        // it determines which item lies under the pointer.
        QMouseEvent hin(QEvent::MouseMove, p, v.Image1->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(v.Image1, &hin);
        QTest::mouseClick(v.Image1, Qt::LeftButton, {}, p);
        QTest::mouseDClick(v.Image1, Qt::LeftButton, {}, p);
        QTest::mouseRelease(v.Image1, Qt::LeftButton, {}, p);
    };
    DoppelKlick(neu);
    EXPECT_EQ(seiteGeoeffnet, 1);
    // The second press may grip the item again, so after the last release no drag may be left
    // over.
    EXPECT_FALSE(v.MausGedrueckt);
    EXPECT_EQ(gewaehlt.back(), 0);
    const QPoint leer = Pixel(90, 50);
    DoppelKlick(leer);
    EXPECT_EQ(v.BeschriftungUnterMaus, -1);
    EXPECT_EQ(seiteGeoeffnet, 1);

    // While the main pages rest (stepwise drawing) a press on the item is an ordinary pick.
    seitenAktiv = false;
    const std::size_t vorher = gewaehlt.size();
    v.MausMove(Qt::NoButton, {}, neu.x(), neu.y());
    // The item still lies under the pointer, but the press must neither choose it nor start a
    // drag.
    v.MausDown(Qt::LeftButton, {}, neu.x(), neu.y());
    EXPECT_FALSE(v.MausGedrueckt);
    EXPECT_EQ(gewaehlt.size(), vorher);
    // On the CNC page items are not looked for.
    seite = TAnsichtSeite::CNC;
    v.MausMove(Qt::NoButton, {}, neu.x(), neu.y());
    EXPECT_EQ(v.BeschriftungUnterMaus, -1);
}

TEST_F(Ansicht, ObjectToolSnapsToTheHighlightedElement)
{
    std::vector<std::tuple<Extended, Extended, bool>> punkte;
    std::vector<std::pair<Extended, Extended>> zeigerPunkte;
    bool andocken = true;
    int anzahl = 0;
    v.ObjektWerkzeugAktiv = [] { return true; };
    v.ObjektAndocken = [&] { return andocken; };
    v.ObjektNeuAnzahl = [&] { return anzahl; };
    v.ObjektPunkt = [&](Extended x, Extended y, bool erster) { punkte.emplace_back(x, y, erster); };
    v.ObjektZeiger = [&](Extended x, Extended y, Extended, Extended, bool) { zeigerPunkte.emplace_back(x, y); };
    // One complete hover: move, let 20 ms pass, which is more than the rest needs, and run the
    // idle pass.
    auto ruhen = [&](QPoint p) {
        zeiger = p;
        v.MausMove(Qt::NoButton, {}, p.x(), p.y());
        jetzt += 20;
        v.Leerlauf();
    };
    // One millimetre above the middle line: the snap point is on the line.
    const QPoint p = Pixel(20, 31);
    ruhen(p);
    // Snapping needs the highlight first. FangArt is 0 once a snap point exists and -1 without
    // one.
    EXPECT_EQ(v.FangArt, 0);
    EXPECT_NEAR(double(v.FangPunktY), 30, 1e-6);
    ASSERT_FALSE(zeigerPunkte.empty());
    EXPECT_NEAR(double(zeigerPunkte.back().second), 30, 1e-6);
    v.MausDown(Qt::LeftButton, {}, p.x(), p.y());
    ASSERT_EQ(punkte.size(), 1u);
    // The point handed over is the snap point at Y 30 and not the pressed one at 31.
    EXPECT_NEAR(double(std::get<1>(punkte[0])), 30, 1e-6);
    // The flag tells start from end and follows ObjektNeuAnzahl: with 0 points it is true, with 1
    // it is false.
    EXPECT_TRUE(std::get<2>(punkte[0]));
    // A second click of an object that has its start sets the end.
    anzahl = 1;
    v.MausDown(Qt::LeftButton, {}, p.x(), p.y());
    ASSERT_EQ(punkte.size(), 2u);
    EXPECT_FALSE(std::get<2>(punkte[1]));

    // Without "Andocken" there is no highlight and the press point is taken as it is.
    andocken = false;
    anzahl = 0;
    const QPoint q = Pixel(20, 33);
    ruhen(q);
    EXPECT_TRUE(v.Zeichnung().Hervorhebung.empty());
    EXPECT_EQ(v.FangArt, -1);
    v.MausDown(Qt::LeftButton, {}, q.x(), q.y());
    ASSERT_EQ(punkte.size(), 3u);
    // Half a unit of tolerance covers the pixel rounding and still tells 33 from the line at 30.
    EXPECT_NEAR(double(std::get<1>(punkte[2])), 33, 0.5);
}

TEST_F(Ansicht, StepwiseDrawingSwapsItsButtonsAndTakesANewDelayAtOnce)
{
    v.BaueKopfleiste(&host);
    std::vector<int> verzoegerungen;
    bool anzeigenVerborgen = false, stoppenVerborgen = true;
    // Runs at the steps of the drawing. The first call looks at the buttons in mid-run and changes
    // the delay, the second one must already see the new value.
    v.Image1->Zeichner().Nachrichten = [&] {
        verzoegerungen.push_back(v.Zeichnung().AnimationVerzoegerung);
        if (verzoegerungen.size() == 1) {
            // isHidden asks about the button itself. isVisible would also be false if just a
            // parent were not shown.
            anzeigenVerborgen = v.BitBtn10->isHidden();
            stoppenVerborgen = v.BitBtn11->isHidden();
            v.VerzoegerungszeitEdit->setValue(2);
        }
    };
    v.VerzoegerungszeitEdit->setValue(1);
    v.BitBtn10->click();
    EXPECT_TRUE(anzeigenVerborgen);
    EXPECT_FALSE(stoppenVerborgen);
    // Guards the access to the second entry below; one step alone would read past the end.
    ASSERT_GE(verzoegerungen.size(), 2u);
    EXPECT_EQ(verzoegerungen[0], 1);
    EXPECT_EQ(verzoegerungen[1], 2);
    EXPECT_FALSE(v.BitBtn10->isHidden());
    EXPECT_TRUE(v.BitBtn11->isHidden());
    // While idle a new delay only waits for the next run.
    v.VerzoegerungszeitEdit->setValue(7);
    // The field has changed, but the drawing's own delay must stay 0, or the next ordinary redraw
    // would run step by step.
    EXPECT_EQ(v.Zeichnung().AnimationVerzoegerung, 0);
    EXPECT_EQ(v.Verzoegerungszeit, 7);
}

TEST_F(Ansicht, MissingFontNoticeNamesTheSubstituteUnderItsStoredKey)
{
    QString text, schluessel;
    v.SchriftHinweis = [&](const QString& t, const QString& k) {
        text = t;
        schluessel = k;
    };
    // Both pictures report through the same callback and under the same key, so a notice applies
    // to both.
    for (TDxf* z : {&v.Zeichnung(), &v.CNCBild()}) {
        // Without this the second round could pass on the text left by the first.
        text.clear();
        ASSERT_TRUE(z->OnSchriftFehlt);
        // Calls the handler by hand in place of a font that is really missing.
        z->OnSchriftFehlt(*z, "ARIAL", "ROMANS.SHX");
        EXPECT_EQ(schluessel, QStringLiteral("FontErrorInfoMeldungKontur"));
        EXPECT_TRUE(text.contains(QStringLiteral("\"ARIAL\""))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\rROMANS.SHX"))) << text.toStdString();
    }
}

TEST_F(Ansicht, AutoPosCallersScrollTheirElementsIntoView)
{
    TDxf& z = v.Zeichnung();
    const Extended mitteX = z.AnsichtMitteX;
    auto weit = dt::Linie(1000, 30, 1010, 30);
    // One element is shown on request whatever "Auto Pos" says; with a position it is centred there.
    v.SetzeAutoPosNachEntity(false, false, 0, 0, weit.get());
    EXPECT_EQ(z.AnsichtMitteX, mitteX);
    v.SetzeAutoPosNachEntity(true, true, 1005, 30, weit.get());
    EXPECT_DOUBLE_EQ(double(z.AnsichtMitteX), 1005.0);
    // The centre was set directly, so the frame has to be computed again to match it.
    z.AnsichtMitteX = mitteX;
    z.BerechneAnsichtsRahmen(false);
    // The marked objects of the object table follow "Auto Pos" only.
    z.Elemente.push_back(dt::Linie(1000, 30, 1010, 30));
    // Row 4 is the line just added, because the fixture already holds elements 0 to 3.
    v.AktObjekteZeilen = [] { return std::vector<int>{4}; };
    v.Seite = [] { return TAnsichtSeite::Objekte; };
    v.SetzeAutoPosNachAktObjekteList();
    EXPECT_EQ(z.AnsichtMitteX, mitteX);
    // Switched on in the options menu of the view's header, it positions at once.
    v.BaueKopfleiste(&host);
    ASSERT_TRUE(veltocam::testing::WaehleMenuePunkt(v.PopupMenuOpt, "CheckBoxFAutoPos"));
    EXPECT_GT(double(z.AnsichtMitteX), 900);
}

// A window with three lines in its drawing, shown, for the tests of the window's side.
class Fenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings files still open belong to the folder before. They are closed first, so that
        // the window reads its settings from the test folder.
        veltocam::shell::SchliesseIniDateien();
        veltocam::platform::SetzeProgrammOrdner(ordner.programFolder());
        f = std::make_unique<TVELTOKontur>();
        f->resize(1200, 800);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        TDxf& z = f->ZeichenAnsicht().Zeichnung();
        z.Elemente.push_back(dt::Linie(0, 0, 100, 0));
        z.Elemente.push_back(dt::Linie(0, 30, 100, 30));
        z.Leer = 0;
        z.BerechneGrenzen(10, false, false);
        z.BerechneAnsichtsRahmen(false);
        f->ZeichenAnsicht().ZeichnungGeladen = true;
        // The main tabs are made visible here, as the tests work by changing their pages.
        fenster_controls::HauptTabsVon(*f)->setVisible(true);
    }
    void TearDown() override
    {
        // The window goes before the settings files are closed, so that what it still writes while
        // closing is covered by the call after it.
        f.reset();
        veltocam::shell::SchliesseIniDateien();
    }
    void Seite(const char* haupt, const char* konv = nullptr)
    {
        // The inner page is chosen first, so that the main tab already opens on it. Without a name
        // the inner tabs stay as they are.
        if (konv)
            fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QString::fromLatin1(konv)));
        fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QString::fromLatin1(haupt)));
        QApplication::processEvents();
    }
    // Gives null when no child of type T has the name, so a wrong type fails just like a wrong
    // name.
    template <class T = QWidget>
    T* Teil(const char* name)
    {
        return f->findChild<T*>(QString::fromLatin1(name));
    }

    // Declared before f, so the folder object outlives the window even if TearDown did not run to
    // its end.
    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> f;
};

TEST_F(Fenster, PagesChooseThePictureAndTheWindowAnswersTheViewsQuestions)
{
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    auto* bitBtn4 = Teil("BitBtn4");
    ASSERT_TRUE(bitBtn4);
    Seite("TabSheetCNC");
    EXPECT_TRUE(v.CNCBildAktiv);
    EXPECT_FALSE(v.ZeichnungAktiv);
    EXPECT_TRUE(bitBtn4->isEnabled());
    EXPECT_EQ(v.CNCBild().AlleEbenen, 1);
    EXPECT_EQ(v.Seite(), TAnsichtSeite::CNC);
    Seite("TabSheetDXF");
    EXPECT_TRUE(v.ZeichnungAktiv);
    EXPECT_EQ(v.Zeichnung().Ebenen, nullptr); // the drawing page shows no selections
    EXPECT_FALSE(bitBtn4->isEnabled());
    Seite("TabSheetKonv", "TabSheetSelekt");
    EXPECT_TRUE(v.ZeichnungAktiv);
    EXPECT_EQ(v.Seite(), TAnsichtSeite::Selektion);
    // The view holds a pointer to the job's own list and not a copy, so changes in the job are
    // seen with the next draw.
    EXPECT_EQ(v.Zeichnung().Ebenen, &f->Dokument->Auftrag().EbenenList);
    // Without a drawing "Konvertierung" shows the CNC picture and the drawing page nothing.
    v.ZeichnungGeladen = false;
    Seite("TabSheetDXF");
    EXPECT_FALSE(v.ZeichnungAktiv || v.CNCBildAktiv);
    Seite("TabSheetKonv", "TabSheetObjekte");
    EXPECT_TRUE(v.CNCBildAktiv);
    EXPECT_EQ(v.Seite(), TAnsichtSeite::Objekte);

    // Before a draw the drawing takes the plate thickness and, on the engraving page, the items.
    v.ZeichnungGeladen = true;
    // Set before the page change and the draw, since the view takes the thickness over from the
    // settings at that time.
    f->Einstellungen().SetReal("ZEditPlattenStearke", 12);
    Seite("TabSheetDXF");
    Seite("TabSheetKonv", "TabSheetBeschr");
    v.DrawDXFImage(true);
    EXPECT_DOUBLE_EQ(double(v.Zeichnung().Plattenstaerke), 12.0);
    EXPECT_NE(v.Zeichnung().Beschriftungen, nullptr);
    Seite("TabSheetDXF");
    EXPECT_EQ(v.Zeichnung().Beschriftungen, nullptr);
    // The rapid Z offset is taken every time; a new end depth alone recomputes the view frame,
    // an unchanged workpiece keeps it.
    f->Einstellungen().SetReal("ZEditBZOffset", 0.7);
    drawing::TDxf& bild = v.Zeichnung();
    // A probe: the bounds grow by 40 without telling the view. The frame gets wider as soon as
    // someone computes it again and thus shows whether that happened.
    bild.GrenzeMaxOriginal.X += 40;
    const Extended breiteVorher = bild.AnsichtsRahmen.Breite;
    v.DrawDXFImage(true);
    EXPECT_DOUBLE_EQ(double(bild.ZOffsetG0), 0.7);
    EXPECT_EQ(bild.AnsichtsRahmen.Breite, breiteVorher);
    f->Einstellungen().SetReal("ZEditEndtiefe", -4);
    v.DrawDXFImage(true);
    // The new end depth makes the frame be computed again, and now the 40 added above show up in
    // its width.
    EXPECT_GT(bild.AnsichtsRahmen.Breite, breiteVorher);

    // Offsets and axis signs come from the settings, selection type and "G1" from the job.
    f->Einstellungen().SetReal("ZEditOffsetX", 5);
    f->Einstellungen().SetReal("ZEditOffsetZ", -2);
    f->Einstellungen().SetBool("CheckBoxYAchseNegativ", true);
    Extended x = 0, y = 0, z = 0;
    v.Offsets(x, y, z);
    // The Y offset was not set and has to come out as 0, not as a leftover of another value.
    EXPECT_EQ(std::make_tuple(double(x), double(y), double(z)), std::make_tuple(5.0, 0.0, -2.0));
    EXPECT_TRUE(v.AchsenNegativ().Y);
    EXPECT_FALSE(v.AchsenNegativ().X);
    auto* deakti = Teil<QToolButton>("ToolButtonS4");
    ASSERT_TRUE(deakti);
    deakti->click();
    EXPECT_EQ(f->Dokument->Auftrag().Parameter.ToolBarS1, veltocam::toolpath::selektion_art::Deakti);
    EXPECT_EQ(v.SelektionsTyp(), int(SelDeakti));
    EXPECT_TRUE(deakti->isChecked());
    EXPECT_FALSE(Teil<QToolButton>("ToolButtonS1")->isChecked());
    // The state before the button is pressed, so that the change below is really caused by it.
    EXPECT_FALSE(v.G1Gedrueckt());
    // "G1" is pressed on its tool bar and switches the selection type to "Einzel".
    Teil<QToolButton>("ToolButtonB6")->click();
    EXPECT_TRUE(v.G1Gedrueckt());
    EXPECT_TRUE(Teil<QToolButton>("ToolButtonB6")->isChecked());
    EXPECT_FALSE(Teil<QToolButton>("ToolButtonB2")->isChecked());
    EXPECT_TRUE(Teil<QToolButton>("ToolButtonS2")->isChecked());
    EXPECT_EQ(v.SelektionsTyp(), int(SelEinzel));

    // The current selection of the current level.
    EXPECT_EQ(v.AktSelektionsListe(), nullptr);
    f->Dokument->Auftrag().ToolButtonE1Click(false);
    auto sel = std::make_unique<drawing::TSelectListData>();
    sel->EntryListe = std::make_unique<drawing::TEntityListe>();
    // Kept before sel is moved into the level, because sel is empty afterwards.
    const drawing::TEntityListe* liste = sel->EntryListe.get();
    f->Dokument->Auftrag().AktEbene()->Selektionen.push_back(std::move(sel));
    f->Dokument->Auftrag().AktEbene()->AktSelektion = 0;
    // The same address is expected: the view works on the job's list itself.
    EXPECT_EQ(v.AktSelektionsListe(), liste);

    // "Aktivi." is a button of the window.
    v.Zeichnung().Elemente[0]->AnzeigeFarbe = FarbeDeaktiviert;
    Teil<QToolButton>("ToolButtonS7")->click();
    EXPECT_EQ(v.Zeichnung().Elemente[0]->AnzeigeFarbe, -1);

    // The stepwise drawing rests the window's main controls and gives them back.
    v.ZeitverzoegertStatus(true);
    for (QWidget* w : {static_cast<QWidget*>(fenster_controls::HauptTabsVon(*f)), static_cast<QWidget*>(fenster_controls::BrowserVon(*f)),
                       static_cast<QWidget*>(fenster_controls::BefehlsLeisteVon(*f)), Teil("PanelVor"), bitBtn4})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    v.ZeitverzoegertStatus(false);
    for (QWidget* w : {static_cast<QWidget*>(fenster_controls::HauptTabsVon(*f)), static_cast<QWidget*>(fenster_controls::BrowserVon(*f)),
                       static_cast<QWidget*>(fenster_controls::BefehlsLeisteVon(*f)), Teil("PanelVor")})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // This button is not simply switched on again: it follows the picture shown, which is why the
    // loop above leaves it out.
    EXPECT_EQ(bitBtn4->isEnabled(), v.CNCBildAktiv);
}

TEST_F(Fenster, LeavingTheToolPageChecksTheCurrentCellAndMayStay)
{
    auto* seiten = f->findChild<TKonturAnsichtsSeiten*>();
    ASSERT_TRUE(seiten);
    std::vector<std::pair<QString, bool>> meldungen;
    // Takes the messages in place of a dialog, which would stop the test. The flag is true for a
    // warning and false for an error.
    seiten->ZellMeldung = [&](const QString& text, bool warnung) { meldungen.emplace_back(text, warnung); };
    QWidget* werkz = Teil("TabSheetWerkz");
    // The tool tab is made visible first, so that it can be chosen as the current page.
    fenster_controls::KonvTabsVon(*f)->setTabVisible(fenster_controls::KonvTabsVon(*f)->indexOf(werkz), true);
    Seite("TabSheetKonv", "TabSheetWerkz");
    ASSERT_EQ(fenster_controls::KonvTabsVon(*f)->currentWidget(), werkz);
    // The check on leaving looks at the current cell, so one has to be chosen. The model counts
    // rows from 0, the table's own SetzeZelle has this cell as 1, 1.
    fenster_controls::WerkzeugGitterVon(*f)->setCurrentIndex(fenster_controls::WerkzeugGitterVon(*f)->model()->index(0, 1)); // tool number of row 1

    // A tool number without the tool word is refused: the page stays, once, with an error.
    f->Dokument->Werkzeuge().SetzeZelle(1, 1, "X1");
    Seite("TabSheetKonv", "TabSheetVorg");
    EXPECT_EQ(fenster_controls::KonvTabsVon(*f)->currentWidget(), werkz);
    // Going back to the tool page is a page change as well and must not bring a second message.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_FALSE(meldungen[0].second);
    EXPECT_EQ(f->ZeichenAnsicht().Seite(), TAnsichtSeite::Konvertierung);

    // A tool used twice only warns; the page changes.
    f->Dokument->Werkzeuge().SetzeZelle(1, 1, "T1");
    f->Dokument->Werkzeuge().SetzeZelle(1, 2, "T1");
    // Row 2 now holds the same tool. This is allowed, so the message is a warning and the change
    // goes through.
    Seite("TabSheetKonv", "TabSheetSelekt");
    EXPECT_EQ(fenster_controls::KonvTabsVon(*f)->currentWidget(), Teil("TabSheetSelekt"));
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_TRUE(meldungen[1].second);
    EXPECT_EQ(f->ZeichenAnsicht().Seite(), TAnsichtSeite::Selektion);
}

TEST_F(Fenster, EngravingTabIconAndFrameSelectionFollowTheirState)
{
    // The engraving tab shows its icon after a page change exactly while the list has items.
    auto* panel = Teil<TBeschriftungsPanel>("PanelBeschriftung");
    ASSERT_TRUE(panel);
    const int beschr = fenster_controls::KonvTabsVon(*f)->indexOf(Teil("TabSheetBeschr"));
    drawing::TBeschriftungData b;
    // The item is put straight into the model, so the icon can follow only with the next page
    // change.
    panel->Modell().Liste.push_back({"Text", &b});
    Seite("TabSheetCNC");
    EXPECT_FALSE(fenster_controls::KonvTabsVon(*f)->tabIcon(beschr).isNull());
    // The list holds a pointer to the local b and the panel lives longer than this test, so it has
    // to be emptied before b goes.
    panel->Modell().Liste.clear();
    Seite("TabSheetKonv", "TabSheetSelekt");
    EXPECT_TRUE(fenster_controls::KonvTabsVon(*f)->tabIcon(beschr).isNull());

    // "Rahme" works only while drilling; pressed when drilling ends it gives way to "Kontur".
    auto* rahme = Teil<QToolButton>("ToolButtonS12");
    ASSERT_TRUE(rahme);
    EXPECT_FALSE(rahme->isEnabled());
    Teil<QToolButton>("ToolButtonB6")->click();
    // Asserted because a click on a disabled button does nothing, and the next check would then
    // fail for another reason.
    ASSERT_TRUE(rahme->isEnabled());
    rahme->click();
    EXPECT_EQ(f->Dokument->Auftrag().Parameter.ToolBarS1, veltocam::toolpath::selektion_art::Rahmen);
    Teil<QToolButton>("ToolButtonB2")->click();
    EXPECT_FALSE(rahme->isEnabled());
    // The selection type must change along with the button, or the job would keep a type that is
    // no longer on offer.
    EXPECT_EQ(f->Dokument->Auftrag().Parameter.ToolBarS1, veltocam::toolpath::selektion_art::Kontur);
    EXPECT_TRUE(Teil<QToolButton>("ToolButtonS1")->isChecked());
}

TEST_F(Fenster, EngravingItemIsDraggedThroughItsPage)
{
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    auto* panel = Teil<TBeschriftungsPanel>("PanelBeschriftung");
    ASSERT_TRUE(panel);
    Seite("TabSheetKonv", "TabSheetBeschr");
    panel->EditZText->setPlainText(QStringLiteral("AB"));
    // Typing the text is enough to create the item; without it the reference below would point at
    // nothing.
    ASSERT_EQ(panel->Modell().Liste.size(), 1u);
    const auto& w = panel->Modell().Liste[0].Objekt->Werte;
    const double links = double(w[0]), oben = double(w[1]);
    // The fields keep their own start values, because the test compares how far they move and not
    // whether they equal the item's corner.
    const double feldLinks = panel->ZEditZLinks->text().toDouble(), feldOben = panel->ZEditZOben->text().toDouble();
    v.BitBtn5Click();
    v.Leerlauf();
    QApplication::processEvents();
    auto pixel = [&v](double x, double y) {
        int px = 0, py = 0, t = 0;
        v.Image1->Zeichner().WeltZuBildschirm(x, y, 0, px, py, t);
        // The projection gives device pixels while the mouse handlers take widget pixels. On a
        // screen with a ratio of 2 the click would otherwise land twice as far out.
        const qreal r = v.Image1->devicePixelRatioF();
        return QPoint(int(px / r), int(py / r));
    };
    // The middle of the item: half the width to the right of its left edge and half the height
    // below its top.
    const QPoint p0 = pixel(links + double(w[2]) / 2, oben - double(w[3]) / 2);
    v.MausMove(Qt::NoButton, {}, p0.x(), p0.y());
    ASSERT_EQ(v.BeschriftungUnterMaus, 0);
    v.MausDown(Qt::LeftButton, {}, p0.x(), p0.y());
    ASSERT_TRUE(v.MausGedrueckt);
    // Two moves in one drag show errors that add up. The target is always reckoned from the start,
    // so the sum must be 10 and not 5 + 10.
    for (int schritt = 1; schritt <= 2; ++schritt) {
        const QPoint p = pixel(links + double(w[2]) / 2 + 5 * schritt, oben - double(w[3]) / 2);
        v.MausMove(Qt::LeftButton, {}, p.x(), p.y());
    }
    // Two steps of 5 mm to the right: the item and its fields follow the pointer, nothing else
    // (each step rounded to whole pixels of the current zoom).
    const double fang = 0.5 + 2 * double(v.Zeichnung().PixelZuMm(1));
    EXPECT_NEAR(double(w[0]), links + 10, fang);
    EXPECT_NEAR(double(w[1]), oben, fang);
    EXPECT_NEAR(panel->ZEditZLinks->text().toDouble(), feldLinks + 10, fang);
    EXPECT_NEAR(panel->ZEditZOben->text().toDouble(), feldOben, 0.01);
}

TEST_F(Fenster, CncPictureIsRebuiltFromTheNcTextAndPicksItsLine)
{
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    // Counted from 0, the cross line is made by block 3 and the line up to Y 40 by block 4. The
    // moves before them go to X0 and down to Z-1.
    fenster_controls::NCMemoVon(*f)->setPlainText(QStringLiteral("%\nG0 X0 Y0 Z5\nG1 Z-1 F100\nG1 X50 Y0\nG1 X50 Y40\nM30\n"));
    Seite("TabSheetCNC");
    // Showing the changed text already reads it; the button reads it again into an emptied picture.
    ASSERT_FALSE(v.CNCBild().Elemente.empty());
    // Emptied by hand, so that the elements found after the click can come from the button alone.
    v.CNCBild().Clear();
    ASSERT_TRUE(v.CNCBild().Elemente.empty());
    Teil<QAbstractButton>("BitBtn4")->click();
    const auto& el = v.CNCBild().Elemente;
    ASSERT_FALSE(el.empty());
    int quer = -1, hoch = -1;
    // Looks for the two cutting lines by their coordinates, because their indexes depend on how
    // the moves before them are stored.
    for (std::size_t i = 0; i < el.size(); ++i) {
        if (el[i]->Art != drawing::entity_art::Linie)
            continue;
        if (std::abs(double(el[i]->P2.X) - 50) < 1e-6 && std::abs(double(el[i]->P2.Y)) < 1e-6 &&
            std::abs(double(el[i]->P1.X)) < 1e-6)
            quer = int(i);
        if (std::abs(double(el[i]->P2.Y) - 40) < 1e-6)
            hoch = int(i);
    }
    ASSERT_GE(quer, 0);
    ASSERT_GE(hoch, 0);
    EXPECT_GT(double(el[std::size_t(quer)]->BreitenFaktor), 0);
    v.BitBtn5Click();
    v.Leerlauf();
    QApplication::processEvents();
    // Paints the CNC pane once, so that the projection used below belongs to the fitted view.
    v.Image2->grabFramebuffer();

    // A click on the line selects the NC line that made it; the info text tells its time.
    int px = 0, py = 0, t = 0;
    // The middle of the cross line at its cutting depth of -1; with a tilted view Z 0 would give
    // another pixel.
    v.Image2->Zeichner().WeltZuBildschirm(25, 0, -1, px, py, t);
    v.MausDown(Qt::LeftButton, {}, px, py);
    v.MausUp(Qt::LeftButton, {}, px, py);
    EXPECT_EQ(v.AktCNCObjektIndex, quer);
    EXPECT_EQ(fenster_controls::NCMemoVon(*f)->textCursor().block().text(), QStringLiteral("G1 X50 Y0"));
    EXPECT_TRUE(v.EntityInformationTextCNC.contains(QStringLiteral("B.-Zeit="))) << v.EntityInformationTextCNC.toStdString();

    // Moving the caret to another line makes that line's element the current one and, with
    // "Auto Pos", scrolls it into view.
    ASSERT_TRUE(veltocam::testing::WaehleMenuePunkt(v.PopupMenuOpt, "CheckBoxFAutoPos"));
    ASSERT_TRUE(v.AutoPos);
    // Puts the view far away from the part, so that scrolling back can be seen in the centre.
    v.CNCBild().AnsichtMitteX = -500;
    v.CNCBild().BerechneAnsichtsRahmen(false);
    v.DrawDXFImage(true);
    v.Image2->grabFramebuffer();
    // Block 4 is "G1 X50 Y40". Setting the caret works in the other direction than the click
    // above: from text to picture.
    QTextCursor c(fenster_controls::NCMemoVon(*f)->document()->findBlockByNumber(4));
    fenster_controls::NCMemoVon(*f)->setTextCursor(c);
    EXPECT_EQ(v.AktCNCObjektIndex, hoch);
    EXPECT_FALSE(v.CNCBild().Zusatzliste.empty());
    EXPECT_GT(double(v.CNCBild().AnsichtMitteX), -500);
}

TEST(KonturFensterAnsicht, IdleUpdateDrawsPendingRequestsAndKeyboardStepsZoom)
{
    veltocam::testing::TestFolders ordner;
    veltocam::shell::SchliesseIniDateien();
    veltocam::platform::SetzeProgrammOrdner(ordner.programFolder());
    {
        // The inner block destroys the window before the settings files are closed below.
        TVELTOKontur f;
        f.resize(1200, 800);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        TKonturZeichenAnsicht& v = f.ZeichenAnsicht();
        EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("PaintPanel1")), v.PaintPanel1);
        EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("Image1")), v.Image1);
        const int vorher = v.AnzahlZeichnungen;
        for (int i = 0; i < 10; ++i)
            v.DrawDXFImage(false);
        // Waiting runs the event loop and calls no draw itself, so the window's timer has to do
        // the work.
        QTRY_VERIFY(!v.NeuZeichnen); // the window's idle timer alone draws
        EXPECT_EQ(v.AnzahlZeichnungen, vorher + 1);
        v.Zeichnung().SetZoom(100);
        f.ZoomTaste(1);
        f.ZoomTaste(1);
        f.ZoomTaste(1);
        // Three key steps are collected and carried out later: from 100 they lead to 130, so a
        // step is 10 here and not 5 as around 50.
        QTRY_COMPARE(double(v.Zeichnung().GetZoom()), 130.0);
        EXPECT_EQ(f.ZoomTastenSchritte, 0);
        EXPECT_EQ(v.Label1Prozent->text(), QStringLiteral("DXF Zoom 130.00 %"));
    }
    veltocam::shell::SchliesseIniDateien();
}

} // namespace contour_drawing_view_test
