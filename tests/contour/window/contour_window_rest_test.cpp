// The window's zero point from a picked element, its zoom keys and wheel rules, and the smaller
// rules of its pages.

#include "press_control.h"
#include "contour/window/contour_window.h"
#include "contour/document/contour_document.h"

#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_view_bar.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_rest.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_zero_pick.h"
#include "contour/window/engraving_page.h"
#include "dialog_helper.h"
#include "drawing/tdxf.h"
#include "example_folder_fixture.h"
#include "platform/program_paths.h"
#include "shell/window_registry.h"
#include "toolpath/cnc_types.h"

#include <QFrame>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include "qtry_gtest.h"
#include "window_widgets.h"
#include "window_activation.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace kontur_rest_test {

namespace drawing = veltocam::drawing;
namespace shell = veltocam::shell;
using namespace veltocam::contour;
using contour_window_test_files::Linie;

// DXF is written as pairs of lines, a group code and then its value: 8 is the layer, 10/20/30 the
// centre and 40 the radius. std::to_string writes six decimals, so Kreis(30, 25, 10) yields
// 30.000000, 25.000000 and 10.000000. The leading 0 line opens the entity, so the strings can be
// joined without separators.
std::string Kreis(double x, double y, double r)
{
    return "0\nCIRCLE\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" +
           std::to_string(r) + "\n";
}
// Adds group codes 50 and 51, the start and end angle in degrees, to what a circle has. DXF arcs
// run counterclockwise, so Bogen(70, 20, 5, 0, 90) goes from (75, 20) to (70, 25).
std::string Bogen(double x, double y, double r, double von, double bis)
{
    return "0\nARC\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" +
           std::to_string(r) + "\n50\n" + std::to_string(von) + "\n51\n" + std::to_string(bis) + "\n";
}

// A plate 100 x 50 (elements 0 to 3), a hole at (30, 25) (4) and an arc about (70, 20) (5).
const std::string Platte = "0\nSECTION\n2\nENTITIES\n" + Linie(0, 0, 100, 0) + Linie(100, 0, 100, 50) +
                           Linie(100, 50, 0, 50) + Linie(0, 50, 0, 0) + Kreis(30, 25, 10) + Bogen(70, 20, 5, 0, 90) +
                           "0\nENDSEC\n0\nEOF\n";

// Gives each test its own program folder holding platte.dxf and a shown, still empty window. The
// drawing is not loaded here because some tests look at the window before a load or prepare
// variants first; they call Lade() when they need it.
class KonturRest : public contour_window_test_files::BeispielOrdner {
protected:
    void SetUp() override
    {
        BeispielOrdner::SetUp();
        Schreibe("platte.dxf", Platte);
        f = std::make_unique<TVELTOKontur>();
        contour_window_test_files::FensterZeigen(*f, 1400, 900);
    }
    // The elements are numbered in file order, and the tests pick them by that number, so the
    // count of 6 guards those indices: four lines, the circle and the arc. ASSERT leaves just this
    // method when it fails; the calling test runs on.
    void Lade()
    {
        f->DateiLaden(QString::fromStdString((beispiele() / "platte.dxf").string()), false);
        ASSERT_EQ(f->ZeichenAnsicht().Zeichnung().Elemente.size(), 6u);
    }
    // Writes the settings first and then has the window take them over, so that a test starts from
    // a known zero point. No button is involved, which lets a test tell these values from those a
    // click sets.
    void Offsets(double x, double y)
    {
        f->Einstellungen().SetReal("ZEditOffsetX", x);
        f->Einstellungen().SetReal("ZEditOffsetY", y);
        f->ControlsAusModell();
    }
    double Feld(const char* name) { return static_cast<double>(f->Einstellungen().GetReal(name)); }
    // The active window with the drawing loaded and the Masterlayout page shown; its template pages.
    QTabWidget* AktivMitMasterlayout()
    {
        // Qt gives a widget the keyboard focus only in the active window, so the focus tests need
        // this before anything else. EXPECT is used because ASSERT returns without a value and
        // cannot stand in a function that returns a pointer.
        EXPECT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
        Lade();
        fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetTextBlock"));
        return contour_window_test_files::Kind<QTabWidget>(*f, "PageControlTextblock");
    }
    template <class T>
    T* Control(const char* name)
    {
        return contour_window_test_files::Kind<T>(*f, name);
    }
    // The reverse of SetUp: the window goes before the base class clears up, so it does not
    // outlive the folder it works with.
    void TearDown() override
    {
        f.reset();
        BeispielOrdner::TearDown();
    }
    // Made after the program folder is set: the window reads its folders when it is made.
    std::unique_ptr<TVELTOKontur> f;
};

// The text and the buttons of a dialog, and which one is the default.
struct Gesehen {
    QString Text;
    QStringList Knoepfe;
    QString Vorgabe;
    bool DialogFensterGesetzt = false;
};
// Must run while the dialog is open, since it reads live child widgets and the registered dialog
// window. The label texts are joined without separators, so callers look for parts with
// contains(). The buttons keep their child order and lose the mnemonic sign: "&Endpunkt" is noted
// as "Endpunkt".
Gesehen Lies(QWidget* d)
{
    Gesehen g;
    for (const QLabel* l : d->findChildren<QLabel*>())
        g.Text += l->text();
    for (const QPushButton* b : d->findChildren<QPushButton*>()) {
        g.Knoepfe << b->text().remove(QChar('&'));
        if (b->isDefault())
            g.Vorgabe = b->text().remove(QChar('&'));
    }
    g.DialogFensterGesetzt = shell::DialogKonturFenster() != nullptr;
    return g;
}

} // namespace kontur_rest_test

using kontur_rest_test::Gesehen;
using kontur_rest_test::KonturRest;
using kontur_rest_test::Lies;
namespace drawing = veltocam::drawing;
namespace shell = veltocam::shell;
using namespace veltocam::contour;

TEST(NullpunktVomElement, EachKindGivesItsPointAndOnlyLinesArcsAndTextsAsk)
{
    struct Fall {
        std::uint8_t Art;
        TNullpunktStelle Stelle;
        double X, Y;
        int Frage;
        // Empty means that this kind of element raises no question; Frage is then not looked at
        // and stays 0 in the table.
        std::optional<TNullpunktStelle> Vorgabe;
    };
    namespace art = drawing::entity_art;
    // Line and text from (1, 2) to (5, 8) traversed forwards; arc and circle about (1, 2) with
    // radius 3 (the arc from 0 to 90 degrees); a point at (1, 2).
    const Fall faelle[] = {
        {art::Linie, TNullpunktStelle::Start, 1, 2, 454, TNullpunktStelle::Ende},
        {art::Linie, TNullpunktStelle::Ende, 5, 8, 454, TNullpunktStelle::Ende},
        {art::Linie, TNullpunktStelle::Mitte, 3, 5, 454, TNullpunktStelle::Ende},
        {art::Text, TNullpunktStelle::Mitte, 3, 5, 459, TNullpunktStelle::Ende},
        {art::Bogen, TNullpunktStelle::Mitte, 1, 2, 458, TNullpunktStelle::Mitte},
        {art::Bogen, TNullpunktStelle::Start, 4, 2, 458, TNullpunktStelle::Mitte},
        {art::Kreis, TNullpunktStelle::Start, 1, 2, 0, std::nullopt},
        {art::Punkt, TNullpunktStelle::Ende, 1, 2, 0, std::nullopt},
    };
    // Each row builds a bare element by hand, without a drawing or a window, so the two functions
    // are tested on their own.
    for (const Fall& fall : faelle) {
        drawing::TIntDxfEntity e;
        e.Art = fall.Art;
        e.P1 = drawing::Punkt3D(1, 2, 0);
        // Lines and texts hold their two ends in P1 and P2. Traversed forwards, Start is P1 and
        // Ende is P2, and the middle is ((1 + 5) / 2, (2 + 8) / 2) = (3, 5).
        if (fall.Art == art::Linie || fall.Art == art::Text) {
            e.P2 = drawing::Punkt3D(5, 8, 0);
            e.Richtung = drawing::richtung::Vorwaerts;
        } else {
            // For an arc P2 is no point but holds the radius, the start angle and the end angle.
            // With centre (1, 2), radius 3 and 0 degrees the start is (1 + 3, 2) = (4, 2). Mitte
            // means the centre of the arc and not a point halfway along it.
            e.P2 = drawing::Punkt3D(3, 0, 90);
            e.Richtung = fall.Art == art::Bogen ? drawing::richtung::Gegenuhrzeiger : drawing::richtung::Keine;
        }
        const auto frage = NullpunktFrageFuer(e);
        const std::string name = std::to_string(fall.Art) + "/" + std::to_string(static_cast<int>(fall.Stelle));
        EXPECT_EQ(frage.has_value(), fall.Vorgabe.has_value()) << name;
        if (frage) {
            EXPECT_EQ(frage->TextNummer, fall.Frage) << name;
            EXPECT_EQ(frage->Vorgabe, *fall.Vorgabe) << name;
        }
        // No row expects -1, so a call that left the outputs untouched would fail the comparison.
        drawing::Extended x = -1, y = -1;
        // Asked for circles and points too, although they raise no question: whatever place is
        // passed, the rows expect their centre or position (1, 2).
        NullpunktPunkt(e, fall.Stelle, x, y);
        EXPECT_NEAR(static_cast<double>(x), fall.X, 1e-9) << name;
        EXPECT_NEAR(static_cast<double>(y), fall.Y, 1e-9) << name;
    }
}

// Three buttons share one question but differ in the axes they take. SpeedButton14 sets Y alone,
// SpeedButton13 X alone and SpeedButton6 both. Element 1 runs from (100, 0) to (100, 50), so its
// end point through SpeedButton14 gives (7, 50), the 7 being the old X.
TEST_F(KonturRest, ZeroPointButtonsTakeThePointOfThePickedElement)
{
    Lade();
    struct Fall {
        int Element;
        const char* Knopf;
        const char* Antwort; // nullptr: no question
        const char* Frage;
        const char* Vorgabe;
        double X, Y;
        const char* Eintrag;
    };
    // The fields hold X 7 and Y 9 before each case.
    const Fall faelle[] = {
        {1, "SpeedButton14", "Endpunkt", "der Linie setzen?", "Endpunkt", 7, 50, "SELEKTION    : X=7.0000 Y=50.0000"},
        {1, "SpeedButton13", "Startpunkt", "der Linie setzen?", "Endpunkt", 100, 9,
         "SELEKTION    : X=100.0000 Y=9.0000"},
        {0, "SpeedButton6", "Mittelpunkt", "der Linie setzen?", "Endpunkt", 50, 0,
         "SELEKTION    : X=50.0000 Y=0.0000"},
        {5, "SpeedButton6", "Mittelpunkt", "des Bogens setzen?", "Mittelpunkt", 70, 20,
         "SELEKTION    : X=70.0000 Y=20.0000"},
        {4, "SpeedButton6", nullptr, nullptr, nullptr, 30, 25, "SELEKTION    : X=30.0000 Y=25.0000"},
    };
    TKonturZeichenAnsicht& ansicht = f->ZeichenAnsicht();
    QComboBox* box = f->Sel->ComboBoxNullPunkte;
    for (const Fall& fall : faelle) {
        const std::string name = std::string(fall.Knopf) + " on " + std::to_string(fall.Element);
        // Set again for each case: 7 and 9 occur in no element's coordinates, so an axis that the
        // button should leave alone can be recognised afterwards.
        Offsets(7, 9);
        ansicht.AktObjektIndex = fall.Element;
        Gesehen gesehen;
        // Has to exist before the click, because the dialog is opened and answered while click()
        // is still running. For the circle the callback should not run at all, which the count of
        // 0 confirms below.
        shell_test::DialogAntwort antwort([&](QWidget* d) {
            gesehen = Lies(d);
            shell_test::DrueckeKnopf(d, QString::fromLatin1(fall.Antwort));
        });
        Control<QPushButton>(fall.Knopf)->click();
        if (fall.Antwort) {
            ASSERT_EQ(antwort.gesehen, 1) << name;
            EXPECT_TRUE(gesehen.Text.contains(QString::fromUtf8("Nullpunkt setzen!"))) << name;
            EXPECT_TRUE(gesehen.Text.contains(QString::fromLatin1(fall.Frage))) << name;
            // The list is compared in order, so a change in the order in which the buttons are
            // made shows up here as well.
            EXPECT_EQ(gesehen.Knoepfe, (QStringList{"Startpunkt", "Endpunkt", "Mittelpunkt"})) << name;
            EXPECT_EQ(gesehen.Vorgabe, QString::fromLatin1(fall.Vorgabe)) << name;
            EXPECT_TRUE(gesehen.DialogFensterGesetzt) << name;
        } else {
            EXPECT_EQ(antwort.gesehen, 0) << name;
        }
        // One pick has to arrive in four places that must agree: the settings, the document, the
        // drawing's own zero point and the list of zero points, where it is the last entry and the
        // chosen one.
        EXPECT_DOUBLE_EQ(Feld("ZEditOffsetX"), fall.X) << name;
        EXPECT_DOUBLE_EQ(Feld("ZEditOffsetY"), fall.Y) << name;
        EXPECT_DOUBLE_EQ(f->Dokument->NullpunktOffsetX, fall.X) << name;
        EXPECT_DOUBLE_EQ(f->Dokument->NullpunktOffsetY, fall.Y) << name;
        EXPECT_DOUBLE_EQ(static_cast<double>(ansicht.Zeichnung().Nullpunkt.X), fall.X) << name;
        EXPECT_DOUBLE_EQ(static_cast<double>(ansicht.Zeichnung().Nullpunkt.Y), fall.Y) << name;
        EXPECT_EQ(box->currentText(), QString::fromLatin1(fall.Eintrag)) << name;
        EXPECT_EQ(box->currentIndex(), box->count() - 1) << name;
    }
}

TEST_F(KonturRest, ZeroPointButtonsWithoutAPickOrAnAnswerChangeNothing)
{
    Lade();
    Offsets(7, 9);
    QComboBox* box = f->Sel->ComboBoxNullPunkte;
    // Taken after Offsets, so the comparison at the end covers just the two clicks.
    const int eintraege = box->count();
    const QString gewaehlt = box->currentText();
    {
        // -1 stands for no picked element. The button then shows a message with OK in place of the
        // question. The block ends the dialog helper's life before the next one is made.
        f->ZeichenAnsicht().AktObjektIndex = -1;
        Gesehen gesehen;
        shell_test::DialogAntwort ok([&](QWidget* d) {
            gesehen = Lies(d);
            shell_test::DrueckeKnopf(d, "OK");
        });
        Control<QPushButton>("SpeedButton6")->click();
        ASSERT_EQ(ok.gesehen, 1);
        EXPECT_TRUE(gesehen.Text.contains("Bitte zuerst ein Objekt selektieren!"));
    }
    {
        // The question closed without a choice.
        f->ZeichenAnsicht().AktObjektIndex = 0;
        // reject() closes the question as Escape would, with none of the three buttons chosen.
        // Element 0 is a line, so the question does come up, which the count of 1 proves.
        shell_test::DialogAntwort schliessen([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        Control<QPushButton>("SpeedButton13")->click();
        ASSERT_EQ(schliessen.gesehen, 1);
    }
    EXPECT_DOUBLE_EQ(Feld("ZEditOffsetX"), 7);
    EXPECT_DOUBLE_EQ(Feld("ZEditOffsetY"), 9);
    EXPECT_EQ(box->count(), eintraege);
    EXPECT_EQ(box->currentText(), gewaehlt);
}

// In the normal state the keys are just counted and the zoom stays as it is. With BitBtn10 hidden,
// or with a dialog window registered, each key press changes the zoom directly and nothing is left
// in the count.
TEST_F(KonturRest, PlusAndMinusZoomAtOnceWithoutTheDelayedDisplayOrWhileADialogIsOpen)
{
    Lade();
    TKonturZeichenAnsicht& ansicht = f->ZeichenAnsicht();
    struct Fall {
        bool KnopfVersteckt;
        bool DialogOffen;
        bool Sofort;
    };
    struct DialogBezug : shell::IDialogKonturFenster {
        void HandleVeltoDialogBogMessageForm(QObject*, QEvent*, bool&) override {}
    } bezug;
    for (const Fall fall : {Fall{false, false, false}, Fall{true, false, true}, Fall{false, true, true}}) {
        const std::string name = std::to_string(fall.KnopfVersteckt) + std::to_string(fall.DialogOffen);
        // The counted case leaves 2 behind, so the count starts afresh each time.
        f->ZoomTastenSchritte = 0;
        ansicht.Kopfleiste->SetzeGewuenscht(ansicht.BitBtn10, !fall.KnopfVersteckt);
        if (fall.DialogOffen)
            shell::SetzeDialogKonturFenster(&bezug, f.get());
        const double vorher = static_cast<double>(ansicht.GetAktImageDxf().GetZoom());
        // The key handler is called directly, twice, so that the delayed case can show that
        // presses add up (2) and not merely that one was noticed.
        f->Texte->FormShortCut(Qt::Key_Plus, Qt::NoModifier, true);
        f->Texte->FormShortCut(Qt::Key_Plus, Qt::NoModifier, true);
        const double nachPlus = static_cast<double>(ansicht.GetAktImageDxf().GetZoom());
        if (fall.Sofort) {
            EXPECT_GT(nachPlus, vorher) << name;
            EXPECT_EQ(f->ZoomTastenSchritte, 0) << name;
            f->Texte->FormShortCut(Qt::Key_Minus, Qt::NoModifier, true);
            EXPECT_LT(static_cast<double>(ansicht.GetAktImageDxf().GetZoom()), nachPlus) << name;
        } else {
            // An exact comparison of two floating point values is right here, because the zoom
            // must not have been touched at all.
            EXPECT_EQ(nachPlus, vorher) << name;
            EXPECT_EQ(f->ZoomTastenSchritte, 2) << name;
        }
        // The registry holds a pointer to the local object, which ends with this test, so it is
        // taken out again. It also keeps a registered dialog from reaching the next case.
        shell::SetzeDialogKonturFenster(nullptr, nullptr);
    }
    // Puts the button's wish and the key count back to the normal state after the cases that
    // changed them.
    ansicht.Kopfleiste->SetzeGewuenscht(ansicht.BitBtn10, true);
    f->ZoomTastenSchritte = 0;
}

TEST_F(KonturRest, TheWheelOverTheBrowserOptionsScrollsTheirBox)
{
    // Opens the options panel of the browser; without it the widgets below would not be visible
    // and could not be found under the mouse point.
    f->FilterVT1Click();
    ASSERT_TRUE(f->findChild<QFrame*>(QStringLiteral("PanelOptionenVT"))->isVisible());
    // With the type filter on, the kinds show too and the box has more than it can show.
    auto* typFilter = Control<QAbstractButton>("CheckBoxDateiTypFilterVT");
    if (!typFilter->isChecked())
        QTest::mouseClick(typFilter, Qt::LeftButton, Qt::NoModifier, QPoint(8, typFilter->height() / 2));
    ASSERT_TRUE(typFilter->isChecked());
    // Made just 120 pixels high so that the content cannot fit. The scroll range is worked out in
    // the layout, hence the processEvents call before it is read.
    f->findChild<QFrame*>(QStringLiteral("PanelOptionenVT"))->resize(f->findChild<QFrame*>(QStringLiteral("PanelOptionenVT"))->width(), 120);
    QApplication::processEvents();
    auto* box = Control<QScrollArea>("ScrollBox2");
    QScrollBar* leiste = box->verticalScrollBar();
    // With a range of 0 the bar could not move and the test would say nothing about the wheel.
    ASSERT_GT(leiste->maximum(), 0);
    leiste->setValue(0);
    // Over a check box of the filter panel (a direct child) and over the panel itself.
    for (const char* name : {"CheckBoxDateiTypFilterVT", "PanelVTFilter"}) {
        auto* ziel = Control<QWidget>(name);
        box->ensureWidgetVisible(ziel);
        QApplication::processEvents();
        // Read after ensureWidgetVisible, which may move the bar itself; otherwise that movement
        // could pass for the effect of the wheel.
        const int vorher = leiste->value();
        // Inside the visible part of the box; on the panel itself its left margin.
        QPoint lokal = ziel->mapFrom(box->viewport(), box->viewport()->rect().center());
        if (ziel->objectName() == QLatin1String("PanelVTFilter"))
            lokal.setX(1);
        else
            lokal = ziel->rect().center();
        const QPoint global = ziel->mapToGlobal(lokal);
        // Makes sure that the point really lies on the wanted widget and not on a child or on
        // something covering it, as the rule depends on what is under the mouse.
        ASSERT_EQ(QApplication::widgetAt(global), ziel) << name;
        // Qt counts wheel angles in eighths of a degree, so -120 is one notch of 15 degrees
        // towards the user. That scrolls down and must raise the bar's value.
        QWheelEvent rad(QPointF(lokal), QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        f->Texte->MausRad(&rad);
        EXPECT_GT(leiste->value(), vorher) << name;
        EXPECT_TRUE(rad.isAccepted()) << name;
    }
}

TEST_F(KonturRest, EngravingStrokesFollowTheFieldsWhenTheKonvertierungPagesComeBack)
{
    Lade();
    auto* seite = f->findChild<TBeschriftungsPanel*>();
    ASSERT_TRUE(seite);
    auto* w4 = qobject_cast<QCheckBox*>(f->ControlVon(QStringLiteral("CheckBoxW4")));
    auto* w5 = qobject_cast<QCheckBox*>(f->ControlVon(QStringLiteral("CheckBoxW5")));
    ASSERT_TRUE(w4 && w5);
    f->Einstellungen().SetReal("ZEditPlattenStearke", 10);
    f->Einstellungen().SetReal("ZEditW4", 8);
    w5->setChecked(true);
    // Cleared first so that the click surely turns it on. A click also sends the clicked signal,
    // which setChecked alone does not, and the engraving page must learn of the change, as the
    // next check shows.
    w4->setChecked(false);
    w4->click();
    ASSERT_TRUE(seite->Modell().CheckBoxW4);
    seite->Modell().Neu();
    ASSERT_EQ(seite->Modell().Anzahl(), 1u);
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
    // Leaves the engraving page, so that going to it later is a real change of page; a tab widget
    // reports nothing when the current page is set again.
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetVorg"));
    // Reads the value from the model at every call, so the same lambda shows the state before and
    // after each page change.
    const auto zStart = [&] { return static_cast<double>(seite->Modell().Liste[0].Objekt->Werte[5]); };
    const double vorher = zStart();
    // The plate thickness changes from code (as a variant or a project would); the strokes
    // take it when another sub-page is shown.
    f->Einstellungen().SetReal("ZEditPlattenStearke", 14);
    f->ControlsAusModell();
    // The changed thickness alone must not move the stroke yet; this separates the effect of the
    // field from that of the page change that follows.
    EXPECT_DOUBLE_EQ(zStart(), vorher);
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetBeschr"));
    // The value moves by the difference in thickness, 14 - 10 = 4.
    EXPECT_DOUBLE_EQ(zStart(), vorher + 4);
    // And when the Konvertierung page comes back from another main page.
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetDXF"));
    f->Einstellungen().SetReal("ZEditPlattenStearke", 10);
    f->ControlsAusModell();
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
    EXPECT_DOUBLE_EQ(zStart(), vorher);
}

TEST_F(KonturRest, AllLevelsSwitchShowsAtOnce)
{
    Lade();
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetSelekt"));
    TKonturZeichenAnsicht& ansicht = f->ZeichenAnsicht();
    auto* alle = Control<QCheckBox>("CheckBoxAlleEbenenZ");
    // Both values are read before the first pass, so the loop switches the box once over and once
    // back and ends in the state it found.
    for (const bool an : {!alle->isChecked(), alle->isChecked()}) {
        // The idle step does the pending redraw and clears the flag. Without it a flag left from
        // loading or from the previous pass would make the check after the click pass by itself.
        ansicht.Leerlauf();
        ASSERT_FALSE(ansicht.NeuZeichnen);
        alle->click();
        EXPECT_EQ(alle->isChecked(), an);
        EXPECT_EQ(ansicht.Zeichnung().AlleEbenen, an ? 1 : 0);
        EXPECT_TRUE(ansicht.NeuZeichnen) << an;
    }
}

TEST_F(KonturRest, DrillDiameterIsShownForTheDeburringToolWhileDrilling)
{
    Lade();
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
    // isVisible() is true only when all parents are shown too, so the page holding the field must
    // be the current one.
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetSelekt"));
    QApplication::processEvents();
    auto* feld = Control<QWidget>("ZEditE4");
    auto* label = Control<QWidget>("Label215");
    // The test writes into the job itself and not through the controls, so the field can follow
    // only if the window looks at the job again.
    TKonturAuftrag& a = f->Dokument->Auftrag();
    struct Fall {
        bool Entgraten;
        const char* Name;
        bool Bohren;
        bool Schruppen;
        bool Gezeigt;
        bool Frei;
    };
    // Shown takes all three: the deburring entry on, a tool name and drilling. The second row adds
    // roughing, and the field stays visible but is locked; it is the one row that expects a locked
    // field. When the field is hidden it is expected to be enabled.
    const Fall faelle[] = {
        {true, "Fase 90", true, false, true, true},
        {true, "Fase 90", true, true, true, false},
        {true, "Fase 90", false, false, false, true},
        {true, "", true, false, false, true},
        {false, "Fase 90", true, false, false, true},
    };
    for (const Fall& fall : faelle) {
        const std::string name = std::to_string(fall.Entgraten) + fall.Name + std::to_string(fall.Bohren) +
                                 std::to_string(fall.Schruppen);
        a.Felder.CheckBoxE[2] = fall.Entgraten;
        a.Felder.ComboBoxE[2] = fall.Name;
        a.Felder.CheckBoxE[0] = fall.Schruppen;
        a.Felder.ComboBoxE[0] = fall.Schruppen ? "Fraeser 10" : "";
        // The middle entry is held off in every case, so just the entries 0 and 2 and the drilling
        // button decide.
        a.Felder.CheckBoxE[1] = false;
        a.Parameter.ToolBarB1 = fall.Bohren ? veltocam::toolpath::knopf::G1 : veltocam::toolpath::knopf::G41M;
        // The window's idle update applies the rule.
        QTRY_VERIFY(feld->isVisible() == fall.Gezeigt && feld->isEnabled() == fall.Frei);
        // The wait above covers the field alone; its label must have followed in the same step.
        EXPECT_EQ(label->isVisible(), fall.Gezeigt) << name;
        EXPECT_EQ(feld->isEnabled(), fall.Frei) << name;
    }
}

TEST_F(KonturRest, TheHeadTabOfTheMasterlayoutGivesTheCurrentHeadMemoTheFocus)
{
    auto* vorlagen = AktivMitMasterlayout();
    auto* kopf = Control<QPlainTextEdit>("Memo1KopfAktuell");
    // Starts from the last template page, so the head page does not depend on whichever page the
    // load left open.
    vorlagen->setCurrentIndex(vorlagen->count() - 1);
    // Away from the template pages, so that changing them from code carries no focus along.
    Control<QWidget>("ComboBoxTV")->setFocus();
    QApplication::processEvents();
    const int index = vorlagen->indexOf(Control<QWidget>("TabSheetTextKopf"));
    ASSERT_GE(index, 0);
    ASSERT_TRUE(vorlagen->widget(index)->isAncestorOf(kopf));
    // Chosen from code the page does not take the focus; clicked on its tab it does.
    vorlagen->setCurrentIndex(index);
    QApplication::processEvents();
    EXPECT_FALSE(kopf->hasFocus());
    // Moves to a page other than the head page, whatever its index, so that the click on the tab
    // is a real change.
    vorlagen->setCurrentIndex(0 == index ? 1 : 0);
    QTest::mouseClick(vorlagen->tabBar(), Qt::LeftButton, {}, vorlagen->tabBar()->tabRect(index).center());
    EXPECT_EQ(vorlagen->currentIndex(), index);
    // Waits, because the focus may be passed on only after the click has been handled by the event
    // loop.
    QTRY_VERIFY(kopf->hasFocus());
}

// One variant goes through its whole life here: STANDARD is loaded, saved as Fraesen, overwritten
// after a question and deleted. The steps build on each other, so their order matters.
TEST_F(KonturRest, VariantCommandsSaveSaveUnderANewNameAndDelete)
{
    namespace fs = std::filesystem;
    const fs::path vorlagen = veltocam::platform::ProgrammPfadOrdner(veltocam::platform::PfadVorlagen);
    fs::create_directories(vorlagen);
    std::ofstream(vorlagen / "STANDARD.CFK", std::ios::binary) << "[Einstellungen-KonvFKontur]\r\nEditBExt=NC\r\n";
    // The list was filled when the window was made, before the file existed, so it is read again.
    f->Sel->VariantenFuellen();
    auto* knopf = Control<QPushButton>("BitBtnVarianteSichern");
    EXPECT_FALSE(knopf->isVisible()) << "nothing loaded";
    Lade();
    ASSERT_EQ(f->Sel->ComboBoxVariante->currentText(), "STANDARD");
    ASSERT_TRUE(knopf->isVisible());
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    auto* menue = Control<QMenu>("PopupMenuVariante");
    // The button opens its menu without blocking the click. The menu is hidden again because the
    // commands are triggered through their actions below.
    QTRY_VERIFY(menue->isVisible());
    menue->hide();

    QStringList fragen;
    int antwort = 0;
    // Stands in for the message box. It reads the answer by reference, so a later change of the
    // variable changes the reply: 0 agrees and 1 is "Abbrechen".
    f->Sel->Frage = [&](const QString& text, const QStringList&, int) {
        fragen << text;
        return antwort;
    };
    QStringList filter, vorschlaege;
    // The dialog may point anywhere: the variant goes into the VORLAGEN folder.
    const fs::path anderswo = ordner.programFolder() / "anderswo";
    f->Speichern->Dialog = [&](const QString& fi, const QString& vo) -> std::optional<QString> {
        filter << fi;
        vorschlaege << vo;
        return QString::fromStdString((anderswo / "Fraesen.cfk").string());
    };
    // A file that cannot be opened gives an empty string, so the searches for an entry then fail
    // with npos instead of throwing.
    const auto lies = [](const fs::path& p) {
        std::ifstream ein(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
    };
    const auto befehl = [&](const char* name) { Control<QAction>(name)->trigger(); };

    f->Einstellungen().SetText("EditBExt", "H");
    befehl("VarianteSpeichernUnter");
    ASSERT_EQ(filter.size(), 1);
    EXPECT_TRUE(filter[0].contains("*.CFK")) << filter[0].toStdString();
    EXPECT_TRUE(vorschlaege[0].endsWith("STANDARD.CFK")) << vorschlaege[0].toStdString();
    // Just the name is taken from the chosen path: anderswo/Fraesen.cfk becomes Fraesen.CFK in the
    // VORLAGEN folder, with the ending in capitals.
    ASSERT_TRUE(fs::exists(vorlagen / "Fraesen.CFK"));
    EXPECT_FALSE(fs::exists(anderswo / "Fraesen.cfk"));
    EXPECT_NE(lies(vorlagen / "Fraesen.CFK").find("EditBExt=H"), std::string::npos);
    EXPECT_EQ(f->Sel->ComboBoxVariante->currentText(), "Fraesen");
    EXPECT_EQ(f->Sel->ComboBoxVariante->count(), 2);
    // Fraesen brought the ending H into the variants, and the list of endings must know it without
    // a restart.
    EXPECT_TRUE(QString::fromStdString(f->Dokument->LadeVorgaben().VariantenEndungenText).contains(".H;"));

    // Saving asks first; "Abbrechen" keeps the file as it was.
    f->Einstellungen().SetText("EditBExt", "TAP");
    antwort = 1;
    befehl("VarianteSpeichern1");
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].contains("Fraesen")) << fragen[0].toStdString();
    EXPECT_NE(lies(vorlagen / "Fraesen.CFK").find("EditBExt=H"), std::string::npos);
    antwort = 0;
    // The same command with the answer 0 writes the TAP that the refused attempt left in the
    // settings.
    befehl("VarianteSpeichern1");
    EXPECT_NE(lies(vorlagen / "Fraesen.CFK").find("EditBExt=TAP"), std::string::npos);

    // Deleting takes the variant out of the list and leaves none chosen.
    befehl("VarianteLoeschen1");
    // The answer is still 0 at this point, so a question about deleting would be agreed to.
    EXPECT_FALSE(fs::exists(vorlagen / "Fraesen.CFK"));
    EXPECT_TRUE(fs::exists(vorlagen / "STANDARD.CFK"));
    EXPECT_EQ(f->Sel->ComboBoxVariante->count(), 1);
    EXPECT_EQ(f->Sel->ComboBoxVariante->currentIndex(), -1);
}

TEST_F(KonturRest, TheHeadPageShowsTheCurrentHeadAndItsTemplateEachOnHalfThePage)
{
    Lade();
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
    auto* vorlagen = Control<QTabWidget>("PageControlTextblock");
    auto* seite = Control<QWidget>("TabSheetTextKopf");
    auto* aktuell = Control<QPlainTextEdit>("Memo1KopfAktuell");
    auto* vorlage = Control<QPlainTextEdit>("Memo1Kopf");
    auto* label = Control<QLabel>("Label20");
    EXPECT_EQ(vorlagen->tabText(vorlagen->indexOf(seite)), "Kopf");
    EXPECT_TRUE(seite->isAncestorOf(vorlage));
    for (const bool vertikal : {true, false}) {
        // The layout is switched while another sub-page is shown, so the head page must come up in
        // the right arrangement when it is opened afterwards.
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetVorg"));
        f->SetzeLayout(vertikal);
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetTextBlock"));
        vorlagen->setCurrentWidget(seite);
        QApplication::processEvents();
        const QRect a = aktuell->geometry();
        // The template memo sits in a container of its own, and it is the container's rectangle
        // that can be compared with that of the current head. geometry() is relative to the
        // parent.
        const QRect v = vorlage->parentWidget()->geometry();
        if (vertikal) {
            // QRect::bottom() is the last row inside, top + height - 1, so two halves that touch
            // still pass: one of 100 rows from 0 ends at 99 and the next starts at 100. right()
            // works alike. The 3 pixels below allow for odd sizes.
            EXPECT_LT(a.bottom(), v.top());
            EXPECT_NEAR(a.height(), v.height(), 3);
            EXPECT_EQ(label->text(), "Vorlage = unteres Fenster");
        } else {
            EXPECT_LT(a.right(), v.left());
            EXPECT_NEAR(a.width(), v.width(), 3);
            EXPECT_EQ(label->text(), "Vorlage");
        }
        // Neither head memo had the focus: the commands of the memos act on the template.
        EXPECT_EQ(f->Texte->MemoImEinsatz(), vorlage) << vertikal;
    }
    f->SetzeLayout(true);
}

TEST_F(KonturRest, TheHeadPageActsOnTheHeadMemoThatHadTheFocusLastEvenAfterTheFocusLeftIt)
{
    auto* vorlagen = AktivMitMasterlayout();
    vorlagen->setCurrentWidget(Control<QWidget>("TabSheetTextKopf"));
    auto* aktuell = Control<QPlainTextEdit>("Memo1KopfAktuell");
    auto* vorlage = Control<QPlainTextEdit>("Memo1Kopf");
    auto* anderswo = Control<QWidget>("ComboBoxTV");
    QApplication::processEvents();
    // The focus goes on to a control beside the page, as it does to a button or to the find dialog.
    for (QPlainTextEdit* memo : {vorlage, aktuell, vorlage}) {
        memo->setFocus();
        QTRY_VERIFY(memo->hasFocus());
        anderswo->setFocus();
        QTRY_VERIFY(anderswo->hasFocus());
        EXPECT_EQ(f->Texte->MemoImEinsatz(), memo) << memo->objectName().toStdString();
    }
    // Finding from the dialog searches the template the user was in.
    aktuell->setPlainText(QStringLiteral("A ZZ"));
    vorlage->setPlainText(QStringLiteral("B ZZ"));
    vorlage->setFocus();
    QTRY_VERIFY(vorlage->hasFocus());
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(f.get(), QStringLiteral("SuchenTextDialog")));
    f->Texte->SuchText->setText(QStringLiteral("ZZ"));
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f->Texte->ReplaceDialog1));
    // Puts the focus into the dialog's own field, so that at the moment of searching neither memo
    // has it and the remembered one must decide.
    f->Texte->SuchText->setFocus();
    QTRY_VERIFY(f->Texte->SuchText->hasFocus());
    f->Texte->ReplaceDialog1Find();
    EXPECT_EQ(vorlage->textCursor().selectedText(), QStringLiteral("ZZ"));
    EXPECT_FALSE(aktuell->textCursor().hasSelection());
    f->Texte->ReplaceDialog1->hide();
    // A new load forgets which one it was (no focus anywhere, so that the page changes below
    // give none to a head memo).
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    // Makes the current head the remembered memo, the one the load must forget; otherwise the
    // expected template at the end would prove nothing.
    aktuell->setFocus();
    QTRY_VERIFY(aktuell->hasFocus());
    // A window keeps its own focus widget even when the application's focus is elsewhere, so both
    // are cleared. Either may be null.
    for (QWidget* w : {QApplication::focusWidget(), f->focusWidget()})
        if (w)
            w->clearFocus();
    Lade();
    // The load opens on the default conversion page, where a field may hold the focus now.
    for (QWidget* w : {QApplication::focusWidget(), f->focusWidget()})
        if (w)
            w->clearFocus();
    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetKonv"));
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetTextBlock"));
    vorlagen->setCurrentWidget(Control<QWidget>("TabSheetTextKopf"));
    EXPECT_EQ(f->Texte->MemoImEinsatz(), vorlage);
}

TEST_F(KonturRest, TheCurrentHeadIsFilledForTheLoadedFileAndTheChosenVariant)
{
    namespace fs = std::filesystem;
    const fs::path vorlagen = veltocam::platform::ProgrammPfadOrdner(veltocam::platform::PfadVorlagen);
    fs::create_directories(vorlagen);
    // Holds both ways of filling: placeholders, which are replaced where they stand, and lines
    // known by their label, whose old value "alt" gives way to the new one.
    const std::string kopf = "(VAR-PNUMMER VAR-VARIANTE)\r\n(Programmnummer: alt\r\n(Variante: alt\r\n";
    for (const char* name : {"STANDARD", "ZWEI"}) {
        std::ofstream(vorlagen / (std::string(name) + ".CFK"), std::ios::binary)
            << "[Einstellungen-KonvFKontur]\r\nEditBVorsatz=O\r\nEditBEnde=)\r\n";
        std::ofstream(vorlagen / (std::string(name) + " Kopf-Vorlage.TXT"), std::ios::binary) << kopf;
    }
    f->Sel->VariantenFuellen();
    f->Sel->ComboBoxVariante->setCurrentIndex(f->Sel->ComboBoxVariante->findText("STANDARD"));
    auto* seiten = Control<QTabWidget>("PageControlTextblock");
    // Puts the Masterlayout on its last page before the load, so that the head page seen
    // afterwards is the load's doing.
    seiten->setCurrentIndex(seiten->count() - 1);
    Lade();
    // The load opens the Masterlayout on its head page.
    EXPECT_EQ(seiten->currentWidget(), Control<QWidget>("TabSheetTextKopf"));
    auto* aktuell = Control<QPlainTextEdit>("Memo1KopfAktuell");
    auto* vorlage = Control<QPlainTextEdit>("Memo1Kopf");
    // platte.dxf gives the name PLATTE. The placeholder takes it bare, while the program number
    // line puts EditBVorsatz before it, O + PLATTE = OPLATTE, and closes with the ")" from
    // EditBEnde. The memo returns its lines with a plain line feed.
    EXPECT_EQ(aktuell->toPlainText().toStdString(),
              "(PLATTE STANDARD)\n(Programmnummer: OPLATTE)\n(Variante: STANDARD)");
    // Filling must not count as an edit by the user.
    EXPECT_FALSE(aktuell->document()->isModified());
    EXPECT_EQ(aktuell->toolTip(), "Aktueller Kopf OPLATTE");
    // The template keeps its placeholders; the filled text goes into the other memo, so the same
    // template can serve the next variant.
    EXPECT_TRUE(vorlage->toPlainText().startsWith("(VAR-PNUMMER VAR-VARIANTE)"));

    // Another variant brings its own head, filled for the same file.
    f->Sel->ComboBoxVariante->setCurrentIndex(f->Sel->ComboBoxVariante->findText("ZWEI"));
    // Choosing the variant is enough, without loading the file again. The name of the drawing is
    // kept and just the variant's name changes.
    EXPECT_EQ(aktuell->toPlainText().toStdString(), "(PLATTE ZWEI)\n(Programmnummer: OPLATTE)\n(Variante: ZWEI)");

    // Saved under a new name, the head names the new variant.
    f->Speichern->Dialog = [&](const QString&, const QString&) -> std::optional<QString> {
        return QString::fromStdString((vorlagen / "DREI.CFK").string());
    };
    Control<QAction>("VarianteSpeichernUnter")->trigger();
    EXPECT_EQ(f->Sel->ComboBoxVariante->currentText(), "DREI");
    // The variant line follows the new name as soon as it is saved, although neither the file nor
    // the variant was chosen again by hand.
    EXPECT_TRUE(aktuell->toPlainText().endsWith("(Variante: DREI)")) << aktuell->toPlainText().toStdString();
}
