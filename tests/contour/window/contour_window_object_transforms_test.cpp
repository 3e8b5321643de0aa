// The transforms and shape tools of the object editor, over a small editor of the test's own
// with a real drawing: the panel's ladders, labels and history entries, the refused stretch,
// closing, the corner run answered step by step in the object tools dialog, N-gon and
// duplicates; and in the contour window the corner proposal from the level's tool, the level
// choice and "als G40".

#include "press_control.h"
#include "components/numeric_edit.h"
#include "contour/document/contour_document.h"
#include "job/machining_job.h"
#include "contour/editing/object_shapes.h"
#include "contour/window/contour_view_bar.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_object_shapes.h"
#include "contour/window/contour_window_object_transforms.h"
#include "drawing/element_geometry.h"
#include "contour/window/contour_window_objects.h"
#include "contour/window/contour_drawing_view.h"
#include "object_editor_stand_in.h"
#include "platform/qt_text.h"
#include "shell/settings_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <algorithm>
#include <memory>
#include <vector>

#include "qtry_gtest.h"
#include "window_widgets.h"
#include "window_activation.h"

namespace contour_window_object_transforms_test {

using namespace veltocam;
using namespace veltocam::drawing;
using contour::TObjektWerkzeugeDlg;
using veltocam::contour::test::TDialogAnsichtStandIn;
using veltocam::contour::test::TObjektEditorStandIn;
namespace verlauf_art = contour::verlauf_art;

// Builds a line from (X1, Y1) to (X2, Y2) at Z 0. The unique_ptr passes the element to the caller,
// who moves it straight into an element list.
std::unique_ptr<TIntDxfEntity> OtLinie(double X1, double Y1, double X2, double Y2)
{
    auto e = NeueDxfEntity(entity_art::Linie);
    e->P1 = Punkt3D(X1, Y1, 0);
    e->P2 = Punkt3D(X2, Y2, 0);
    return e;
}

// For circles and arcs P1 holds the centre and P2 is no point at all: X is the radius, Y the start
// angle and Z the end angle, in degrees. A check on P2.Y of an arc therefore reads its start
// angle. The defaults give a full circle from 0 to 360.
std::unique_ptr<TIntDxfEntity> OtRund(double X, double Y, double R, std::uint8_t Art = entity_art::Kreis,
                                      double Start = 0, double Ende = 360)
{
    auto e = NeueDxfEntity(Art);
    e->P1 = Punkt3D(X, Y, 0);
    e->P2 = Punkt3D(R, Start, Ende);
    return e;
}

// Compares X and Y only, to within 1e-6; Z is not looked at. The coordinates are converted to
// double first, and a mismatch is recorded without ending the test.
void OtNahe(const TPunkt3D& P, double X, double Y)
{
    EXPECT_NEAR(static_cast<double>(P.X), X, 1e-6);
    EXPECT_NEAR(static_cast<double>(P.Y), Y, 1e-6);
}

// Expected texts with umlauts or signs such as the degree sign are written as cp1252 byte escapes,
// which keeps the source plain ASCII, and are turned into a QString here.
QString OtText(const char* Cp1252)
{
    return platform::cp1252ZuQString(Cp1252);
}

class ObjektTransformPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = new contour::TObjektTransformPanel(editor, behaelter);
        // The beep and the error message are caught by these hooks, so a test can count the first
        // and compare the text of the second.
        panel->Signalton = [this] { ++signale; };
        panel->Fehlermeldung = [this](const QString& t) { meldungen.push_back(t); };
    }

    TObjektEditorStandIn editor;
    QWidget behaelter;
    contour::TObjektTransformPanel* panel = nullptr;
    int signale = 0;
    std::vector<QString> meldungen;
};

TEST_F(ObjektTransformPanel, ControlsStartWithTheirDefaultsAndStepThroughTheLadders)
{
    EXPECT_EQ(panel->ZEditSSNeuDreheUm->ValueReal(), 4.5);
    EXPECT_EQ(panel->ZEditSSNeuVerschiebeXY->ValueReal(), 0.1);
    EXPECT_EQ(panel->ZEditSSNeuDehnenUm->ValueReal(), 100.0);
    EXPECT_EQ(panel->SpeedButtonSSNeuDreheL->text(), QStringLiteral("Links "));
    EXPECT_EQ(panel->SpeedButtonSSNeuSpiegeln->toolTip(), QStringLiteral("Spiegeln in X-Richtung (mit Shift Y-Richtung)"));
    EXPECT_EQ(panel->LabelSSNeuDrehe->text(), OtText("Ver\xE4ndert"));
    EXPECT_NE(behaelter.findChild<QToolButton*>(QStringLiteral("SpeedButtonSSNeuVerschiebeU")), nullptr);

    // The ladder has uneven rungs: one step up from 4.5 adds 0.5, while the next two steps down
    // take off 4.5 together and end at 0.5.
    panel->SpinButtonDreheUmUp->click();
    EXPECT_EQ(panel->ZEditSSNeuDreheUm->ValueReal(), 5.0);
    panel->SpinButtonDreheUmDown->click();
    panel->SpinButtonDreheUmDown->click();
    EXPECT_EQ(panel->ZEditSSNeuDreheUm->ValueReal(), 0.5);
    // The move ladder starts at 0.1. One step down gives 0.01, and two steps up from there pass
    // the start value and reach 0.5.
    panel->SpinButtonVerschiebeDown->click();
    EXPECT_EQ(panel->ZEditSSNeuVerschiebeXY->ValueReal(), 0.01);
    panel->SpinButtonVerschiebeUp->click();
    panel->SpinButtonVerschiebeUp->click();
    EXPECT_EQ(panel->ZEditSSNeuVerschiebeXY->ValueReal(), 0.5);
}

TEST_F(ObjektTransformPanel, TurnAndMoveRecordOneEntryAndAccumulateTheirLabels)
{
    editor.Liste().push_back(OtLinie(0, 0, 10, 0));
    editor.Liste().push_back(OtRund(20, 0, 5, entity_art::Bogen, 0, 90));
    // The first argument lists the marked rows, the second is the focused row. Only the arc is
    // marked, so the line in row 0 must stay out of both turns.
    editor.Markiere({1}, 1);

    // A single arc turns about its own centre.
    panel->ZEditSSNeuDreheUm->SetValueReal(90);
    // One handler serves both turn buttons: the button passed in decides the direction and the
    // flag stands for the Shift key. The arc's start angle goes from 0 to 90 while its centre
    // stays at (20, 0).
    panel->SpeedButtonSSNeuDreheLClick(panel->SpeedButtonSSNeuDreheL, false);
    OtNahe(editor.Liste()[1]->P1, 20, 0);
    EXPECT_NEAR(static_cast<double>(editor.Liste()[1]->P2.Y), 90, 1e-9);
    EXPECT_EQ(panel->LabelSSNeuDrehe->text(), OtText("90.0000 \xB0    "));

    // "Rechts" with Shift and step 4.5: clockwise by 45, the label falls by 45.
    panel->ZEditSSNeuDreheUm->SetValueReal(4.5);
    // Shift multiplies the step by ten, 4.5 x 10 = 45. The start angle falls from 90 to 45, and
    // the label shows the running sum of both turns, not the last step.
    panel->SpeedButtonSSNeuDreheLClick(panel->SpeedButtonSSNeuDreheR, true);
    EXPECT_NEAR(static_cast<double>(editor.Liste()[1]->P2.Y), 45, 1e-9);
    EXPECT_EQ(panel->LabelSSNeuDrehe->text(), OtText("45.0000 \xB0    "));

    // Line and arc (focused row 0) move down by 10 x 0.1 with Shift.
    editor.Markiere({0, 1}, 0);
    // The step is still the default 0.1, so Shift makes it 1 mm. Both objects drop from Y 0 to Y
    // -1. The X label keeps its first text because each axis has a sum of its own.
    panel->SpeedButtonSSNeuVerschiebeLClick(panel->SpeedButtonSSNeuVerschiebeU, true);
    OtNahe(editor.Liste()[0]->P2, 10, -1);
    OtNahe(editor.Liste()[1]->P1, 20, -1);
    EXPECT_EQ(panel->LabelSSNeuVerschiebeY->text(), QStringLiteral("-1.0000 mm"));
    EXPECT_EQ(panel->LabelSSNeuVerschiebeX->text(), OtText("Ver\xE4ndert"));

    // Zurueck() lists the newest entry first: h[0] is the move, h[2] the first turn.
    const auto& h = editor.History.Zurueck();
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].Text, "Objekt/e verschieben");
    EXPECT_EQ(h[2].Text, "Objekt/e drehen");
    for (const auto& e : h) {
        EXPECT_EQ(e.Art, verlauf_art::MehrereGeaendert);
        EXPECT_TRUE(e.NeuBerechnen);
    }
    // Index is the focused row of the move, and Paare holds one pair for each of the two moved
    // objects.
    EXPECT_EQ(h[0].Index, 0);
    ASSERT_TRUE(h[0].Paare.has_value());
    EXPECT_EQ(h[0].Paare->size(), 2u);
    // Links are cut before every change; extents, table and drawing follow.
    EXPECT_EQ(editor.Getrennt.size(), 4u);
    // Three transforms give three extent updates. The four cuts above are counted by object
    // instead: one for each turn of the single arc and two for the move.
    EXPECT_EQ(editor.Groesse, 3);
    EXPECT_GE(editor.Geaendert, 3);
    // The panel shows the changed object without putting the labels back.
    EXPECT_EQ(editor.Gefuellt, 3);
    // A reset after a change would lose the sums, and the second turn could not have shown 45.
    EXPECT_EQ(editor.Zurueckgesetzt, 0);

    // The move is taken back by one undo.
    editor.History.Rueckgaengig(editor.Liste());
    OtNahe(editor.Liste()[0]->P2, 10, 0);
    EXPECT_EQ(signale, 0);
}

// The cases run on the same line one after the other, so each length builds on the one before, and
// the entry and message columns are running totals. Changing the order of the cases changes the
// expected numbers.
TEST_F(ObjektTransformPanel, StretchIsRefusedBelowMinus99Point9AndNothingWithoutMarksChanges)
{
    editor.Liste().push_back(OtLinie(0, 0, 10, 0));
    editor.Markiere({0}, 0);
    struct Fall {
        double Prozent;
        double Laenge; // of the line afterwards
        std::size_t Eintraege;
        std::size_t Meldungen;
    };
    // 0 percent changes nothing and is silent. -100 would shrink the line to nothing and is
    // refused with a message. -99.9 is the smallest accepted value and leaves 10 x 0.001 = 0.01.
    // 100 doubles that to 0.02.
    const Fall faelle[] = {{0, 10, 0, 0}, {-100, 10, 0, 1}, {-99.9, 0.01, 1, 1}, {100, 0.02, 2, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Prozent);
        panel->ZEditSSNeuDehnenUm->SetValueReal(f.Prozent);
        panel->SpeedButtonSSNeuDehnen->click();
        const TIntDxfEntity& l = *editor.Liste()[0];
        EXPECT_NEAR(static_cast<double>(l.P2.X - l.P1.X), f.Laenge, 1e-9);
        EXPECT_EQ(editor.History.Zurueck().size(), f.Eintraege);
        EXPECT_EQ(meldungen.size(), f.Meldungen);
    }
    EXPECT_EQ(meldungen.front(), OtText("Der angegeben Wert f\xFCr die Verkleinerung ist nicht m\xF6glich!"));
    // About the line's own middle (5, 0).
    OtNahe(editor.Liste()[0]->P1, 4.99, 0);
    EXPECT_EQ(signale, 0);

    // Nothing marked: each transform beeps and records nothing; nothing moves.
    editor.Markiere({}, -1);
    panel->SpeedButtonSSNeuDreheL->click();
    panel->SpeedButtonSSNeuVerschiebeL->click();
    panel->SpeedButtonSSNeuSpiegeln->click();
    panel->SpeedButtonSSNeuDehnen->click();
    EXPECT_EQ(signale, 4);
    EXPECT_EQ(editor.History.Zurueck().size(), 2u);
    OtNahe(editor.Liste()[0]->P1, 4.99, 0);
}

// ---- shape tools ----

class ObjektFormen : public ::testing::Test {
protected:
    void SetUp() override
    {
        werkzeuge = new contour::TObjektFormWerkzeuge(editor, leiste, ansicht, &leiste);
        werkzeuge->Signalton = [this] { ++signale; };
        // Called for each dialog that opens. The count shows how often the user was asked, and the
        // step then fills in and answers the dialog in the user's place.
        werkzeuge->BeimZeigen = [this](TObjektWerkzeugeDlg& dlg) {
            ++gezeigt;
            veltocam::contour::test::NaechsterDialogSchritt(schritte, dlg);
        };
        // The bar must really be on screen: isVisible() of its buttons is false as long as their
        // parent is hidden, and the button clicks of the corner tests go to this bar too.
        leiste.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&leiste));
    }

    TObjektEditorStandIn editor;
    TDialogAnsichtStandIn ansicht;
    contour::TKopfleiste leiste;
    contour::TObjektFormWerkzeuge* werkzeuge = nullptr;
    int signale = 0;
    int gezeigt = 0;
    std::vector<std::function<void(TObjektWerkzeugeDlg&)>> schritte;
};

TEST_F(ObjektFormen, ButtonsStandOnTheToolBarAndBeepWithoutMarks)
{
    // the buttons shown on the row, from left to right
    QList<QToolButton*> knoepfe = leiste.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    // findChildren returns children in the order they are stored, not as laid out, and includes
    // hidden ones. Dropping the hidden buttons and sorting by x gives the row as the user sees it.
    knoepfe.removeIf([](const QToolButton* k) { return !k->isVisible(); });
    std::sort(knoepfe.begin(), knoepfe.end(), [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    QStringList texte;
    for (const QToolButton* k : knoepfe)
        texte << k->text();
    EXPECT_EQ(texte, (QStringList{QStringLiteral("N-Eck"), QStringLiteral("Ellipse"), OtText("Schlie\xDF"),
                                  QStringLiteral("Ecken"), QStringLiteral("Dupliz")}));
    editor.Liste().push_back(OtLinie(0, 0, 10, 0));
    // A line is in the drawing but not marked. Each of these three tools must beep once and return
    // before it opens a dialog or records an entry.
    for (QToolButton* k : {werkzeuge->ToolButtonSSSchliessen, werkzeuge->ToolButtonSSEcken,
                           werkzeuge->ToolButtonSSDuplizieren})
        k->click();
    EXPECT_EQ(signale, 3);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(editor.Liste().size(), 1u);
    EXPECT_TRUE(editor.History.Zurueck().empty());
}

// Each new line goes into the row right after its circle, so circles end up in rows 0, 2 and 4 and
// lines in rows 1, 3 and 5. The radii 1, 2 and 3 differ to show that the lines join centres, not
// edges.
TEST_F(ObjektFormen, ClosingThreeCirclesGivesTheTriangleOfTheirCentresAndOneUndoTakesItBack)
{
    editor.Liste().push_back(OtRund(0, 0, 1));
    editor.Liste().push_back(OtRund(10, 0, 2));
    editor.Liste().push_back(OtRund(0, 10, 3));
    editor.Markiere({0, 1, 2}, 1);
    werkzeuge->ToolButtonSSSchliessen->click();
    ASSERT_EQ(editor.Liste().size(), 6u);
    const TEntityListe& l = editor.Liste();
    OtNahe(l[1]->P1, 0, 0);
    OtNahe(l[1]->P2, 10, 0);
    OtNahe(l[3]->P1, 10, 0);
    OtNahe(l[3]->P2, 0, 10);
    // The last circle is joined to the first again, which closes the shape.
    OtNahe(l[5]->P1, 0, 10);
    OtNahe(l[5]->P2, 0, 0);
    EXPECT_EQ(editor.Marken, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Row 1 had the focus. One line was inserted above it, so the same circle is now in row 2.
    EXPECT_EQ(editor.Fokus, 2) << "the focused circle keeps the focus in its new row";
    const auto& h = editor.History.Zurueck();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].Art, verlauf_art::MehrereHinzugefuegt);
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break the "e" would become part of \xDF.
    EXPECT_EQ(h[0].Text, "Objekt/e Schlie\xDF" "en");
    EXPECT_FALSE(h[0].NeuBerechnen);
    // Index is the last of the new rows, and unlike the entries of the transforms this one asks
    // for no recalculation.
    EXPECT_EQ(h[0].Index, 5);
    editor.History.Rueckgaengig(editor.Liste());
    ASSERT_EQ(editor.Liste().size(), 3u);
    for (const auto& e : editor.Liste())
        EXPECT_EQ(e->Art, entity_art::Kreis);
}

// Answers one corner dialog with rounding. Its signature is that of a dialog step, so it can stand
// in schritte as it is. "Ja" must be enabled by then; otherwise the assertion leaves this helper
// without clicking it.
void OtVerrunden(TObjektWerkzeugeDlg& Dlg)
{
    Dlg.RadioButtonEArtVerrunden->click();
    ASSERT_TRUE(Dlg.BitBtnJa->isEnabled());
    Dlg.BitBtnJa->click();
}

TEST_F(ObjektFormen, CornerRunProposesElevenForATenMillimetreToolAndOneUndoRemovesIt)
{
    // A U of three marked lines with two right-angled corners.
    editor.Liste().push_back(OtLinie(0, 40, 0, 0));
    editor.Liste().push_back(OtLinie(0, 0, 40, 0));
    editor.Liste().push_back(OtLinie(40, 0, 40, 40));
    editor.Markiere({0, 1, 2}, 0);
    // Stands in for the level's two tools, both active, with diameters 10 and 4. The proposal of
    // 11 follows from the first, not the second.
    werkzeuge->LevelWerkzeuge = [](bool& W1, Extended& D1, bool& W2, Extended& D2) {
        W1 = true;
        D1 = 10;
        W2 = true;
        D2 = 4;
    };
    double vorschlag = 0;
    QString richtung1;
    // The first step reads the proposal and the direction text before it answers, since both
    // belong to the dialog as it opened. The second corner needs no reading and takes the plain
    // answer.
    schritte = {[&](TObjektWerkzeugeDlg& dlg) {
                    vorschlag = dlg.ZEditEckenD->ValueReal();
                    richtung1 = dlg.RadioButtonEcken1->text();
                    EXPECT_TRUE(dlg.ObjekteModus);
                    EXPECT_EQ(dlg.ObjektListe, &editor.Liste());
                    OtVerrunden(dlg);
                },
                OtVerrunden};
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&leiste, QStringLiteral("ToolButtonSSEcken")));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_NEAR(vorschlag, 11, 1e-9);
    // The first corner turns left at (0, 0): a to the east of its end... direction 1 at right
    // angles to the first line on the outer side.
    EXPECT_EQ(richtung1, OtText("180\xB0 Links  "));
    ASSERT_EQ(ansicht.RoteKreise.size(), 2u);
    // The diameter 11 gives a rounding radius of 5.5, and the red circle around the corner is 1
    // larger. There is one circle for each corner, the second at (40, 0).
    EXPECT_NEAR(ansicht.RoteKreise[0].R, 6.5, 1e-9);
    OtNahe(Punkt3D(ansicht.RoteKreise[1].X, ansicht.RoteKreise[1].Y, 0), 40, 0);

    const TEntityListe& l = editor.Liste();
    // Each arc is inserted between the two lines it joins: line, arc, line, arc, line.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1]->Art, entity_art::Bogen);
    EXPECT_EQ(l[3]->Art, entity_art::Bogen);
    EXPECT_EQ(l[3]->Kennung, contour::FormNeuKennung);
    EXPECT_EQ(l[3]->AnzeigeFarbe, contour::FormNeuFarbe);
    // At a right angle the rounding takes its own radius off each line, so the first line now ends
    // 5.5 above the corner.
    OtNahe(l[0]->P2, 0, 5.5);
    EXPECT_EQ(editor.Marken, (std::vector<int>{0, 1, 2, 3, 4}));

    const auto& h = editor.History.Zurueck();
    // The run records two entries, the inserted arcs first and then the shortened lines. The group
    // number on the newer one ties them together: a single undo takes back both and leaves the
    // history empty.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].Art, verlauf_art::MehrereGeaendert);
    EXPECT_EQ(h[0].Gruppe, 1);
    EXPECT_EQ(h[1].Art, verlauf_art::MehrereHinzugefuegt);
    EXPECT_EQ(h[1].Text, "Objekt/e Ecken");
    editor.History.Rueckgaengig(editor.Liste());
    EXPECT_TRUE(editor.History.Zurueck().empty());
    // l refers to the editor's list itself, so it shows the state after the undo: the arcs are
    // gone and the trimmed ends are back in the corners.
    ASSERT_EQ(l.size(), 3u);
    OtNahe(l[0]->P2, 0, 0);
    OtNahe(l[1]->P1, 0, 0);
    OtNahe(l[1]->P2, 40, 0);
    OtNahe(l[2]->P1, 40, 0);
}

// Four lines have three corners, and each gets a different answer: skipped, rounded, cancelled.
// Only the middle one adds an arc, so four rows become five.
TEST_F(ObjektFormen, CornerRunNoSkipsACornerAndCancelKeepsWhatWasDone)
{
    editor.Liste().push_back(OtLinie(0, 40, 0, 0));
    editor.Liste().push_back(OtLinie(40, 0, 0, 0)); // meets the first at its end: turned round
    editor.Liste().push_back(OtLinie(40, 0, 40, 40));
    editor.Liste().push_back(OtLinie(40, 40, 80, 40));
    editor.Markiere({0, 1, 2, 3}, 0);
    schritte = {[](TObjektWerkzeugeDlg& dlg) { dlg.BitBtnNein->click(); }, OtVerrunden,
                [](TObjektWerkzeugeDlg& dlg) { dlg.BitBtnAbbrechen->click(); }};
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&leiste, QStringLiteral("ToolButtonSSEcken")));
    EXPECT_EQ(gezeigt, 3);
    const TEntityListe& l = editor.Liste();
    ASSERT_EQ(l.size(), 5u);
    // "Nein" put the first pair back as it was; the second corner turned the second line round
    // to meet the third and rounded it.
    OtNahe(l[0]->P2, 0, 0);
    OtNahe(l[1]->P1, 0, 0);
    // No level tools are set here, so the proposal is 12 and the radius 6: the line that ran to X
    // 40 now ends at 34.
    OtNahe(l[1]->P2, 34, 0);
    EXPECT_EQ(l[2]->Art, entity_art::Bogen);
    // "Abbrechen" at the third corner left the last line whole.
    OtNahe(l[4]->P1, 40, 40);
    // One accepted corner is enough for the pair of entries, one for the added arc and one for the
    // changed lines. Cancelling does not take them back.
    EXPECT_EQ(editor.History.Zurueck().size(), 2u);
}

// Guards the row numbers kept in the history. Both arcs go in above the line of row 3, so it ends
// up in row 5, and the undo must still find and restore it.
TEST_F(ObjektFormen, UndoOfACornerRunRestoresALineThatLaterCornersMovedDown)
{
    // The first corner pairs row 0 with row 3; the second corner, between rows 1 and 2, is
    // inserted above the line of row 3 once more.
    editor.Liste().push_back(OtLinie(0, 40, 0, 0));
    editor.Liste().push_back(OtLinie(100, 0, 140, 0));
    editor.Liste().push_back(OtLinie(140, 0, 140, 40));
    editor.Liste().push_back(OtLinie(0, 0, 40, 0));
    editor.Markiere({0, 1, 2, 3}, 0);
    // The run shortens the elements of the list, so the state before has to be kept as copies;
    // pointers into the list would show the changed lines.
    std::vector<std::unique_ptr<TIntDxfEntity>> vorher;
    for (const auto& e : editor.Liste())
        vorher.push_back(contour::KopiereElement(*e));
    schritte = {OtVerrunden, OtVerrunden};
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&leiste, QStringLiteral("ToolButtonSSEcken")));
    EXPECT_EQ(gezeigt, 2);
    ASSERT_EQ(editor.Liste().size(), 6u);
    std::vector<std::unique_ptr<TIntDxfEntity>> nachher;
    for (const auto& e : editor.Liste())
        nachher.push_back(contour::KopiereElement(*e));
    // Compares row by row, so an element restored in the wrong row fails as well as one with wrong
    // coordinates. For arcs P2 compares the radius and the start angle.
    const auto gleich = [this](const std::vector<std::unique_ptr<TIntDxfEntity>>& Erwartet) {
        const TEntityListe& l = editor.Liste();
        ASSERT_EQ(l.size(), Erwartet.size());
        for (std::size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i]->Art, Erwartet[i]->Art);
            OtNahe(l[i]->P1, static_cast<double>(Erwartet[i]->P1.X), static_cast<double>(Erwartet[i]->P1.Y));
            OtNahe(l[i]->P2, static_cast<double>(Erwartet[i]->P2.X), static_cast<double>(Erwartet[i]->P2.Y));
        }
    };

    editor.History.Rueckgaengig(editor.Liste());
    gleich(vorher);
    // Redo has to bring back the same rows and the same trimmed ends, arcs included.
    editor.History.Wiederholen(editor.Liste());
    gleich(nachher);
}

TEST_F(ObjektFormen, NGonGoesAfterTheFirstMarkedRowAndDuplicatesAfterTheLast)
{
    editor.Liste().push_back(OtLinie(0, 0, 10, 0));
    editor.Liste().push_back(OtLinie(10, 0, 10, 10));
    editor.Liste().push_back(OtLinie(50, 50, 60, 50));
    editor.Markiere({0, 1}, 0);
    // The current object sets the start of the N-gon: it begins at the end point of this line,
    // (10, 10).
    editor.Akt = editor.Liste()[1].get();
    // -1 is no value the dialog is expected to show, so a step that did not run cannot pass for a
    // correct start point.
    double startX = -1, startY = -1;
    schritte = {[&](TObjektWerkzeugeDlg& dlg) {
        startX = dlg.ZEditNEckStartX->ValueReal();
        startY = dlg.ZEditNEckStartY->ValueReal();
        EXPECT_EQ(dlg.ZEditNEckStartW->ValueReal(), 270.0);
        EXPECT_TRUE(dlg.CheckBoxNEckLinksrum->isChecked());
        dlg.BitBtnJa->click();
    }};
    werkzeuge->ToolButtonSSNeuNEck->click();
    EXPECT_EQ(startX, 10.0);
    EXPECT_EQ(startY, 10.0);
    // The proposed N-gon has four sides. They take rows 1 to 4, right after row 0, although row 1
    // was marked too; the old rows 1 and 2 move to 5 and 6.
    ASSERT_EQ(editor.Liste().size(), 7u);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(editor.Liste()[static_cast<std::size_t>(i)]->Kennung, contour::FormNeuKennung) << i;
    EXPECT_EQ(editor.Marken, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(editor.Fokus, 1);
    ASSERT_EQ(editor.History.Zurueck().size(), 1u);
    EXPECT_EQ(editor.History.Zurueck()[0].Text, "Objekt/e N-Eck");
    // As with closing, Index is the last new row, while the focus goes to the first.
    EXPECT_EQ(editor.History.Zurueck()[0].Index, 4);

    // Two duplicates of the last line, 20 to the right each, after the last marked row.
    editor.Markiere({6}, 6);
    schritte = {[](TObjektWerkzeugeDlg& dlg) {
        EXPECT_FALSE(dlg.CheckBoxOriginalLoeschen->isVisible());
        EXPECT_EQ(dlg.DuplizierListe.size(), 1u);
        dlg.ZEditDuplizVeUmE->SetValueReal(20);
        dlg.ZEditDuplizVeUmW->SetValueReal(20);
        dlg.SpinEditWDuplizAnzahlD->setValue(2);
        // The button passed in gives the direction, here to the right. "Ja" is checked only after
        // the offsets, the count and the direction are set.
        dlg.SpeedButtonDLClick(dlg.SpeedButtonDR);
        ASSERT_TRUE(dlg.BitBtnJa->isEnabled());
        dlg.BitBtnJa->click();
    }};
    werkzeuge->ToolButtonSSDuplizieren->click();
    ASSERT_EQ(editor.Liste().size(), 9u);
    // Each copy is moved on from the one before: 50 + 20 = 70, then 90. The original stays marked
    // together with its copies, unlike the N-gon, which marks only its new rows.
    OtNahe(editor.Liste()[7]->P1, 70, 50);
    OtNahe(editor.Liste()[8]->P1, 90, 50);
    EXPECT_EQ(editor.Marken, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(editor.History.Zurueck()[0].Text, "Objekt/e Duplizieren");
    editor.History.Rueckgaengig(editor.Liste());
    // One undo removes both copies but leaves the four sides of the N-gon, which have an entry of
    // their own.
    EXPECT_EQ(editor.Liste().size(), 7u);
}

TEST_F(ObjektFormen, EllipseWithoutMarksGoesAfterTheLastRowAndCancelAddsNothing)
{
    editor.Liste().push_back(OtLinie(0, 0, 10, 0));
    editor.Liste().push_back(OtLinie(10, 0, 10, 10));
    // A zero point away from the origin tells the two apart: the fields show 0, 0 because they
    // count from (5, 2).
    editor.OX = 5;
    editor.OY = 2;
    // Without a current object the ellipse starts at the zero point: 0, 0 relative to it.
    double startX = -1, startY = -1;
    schritte = {[&](TObjektWerkzeugeDlg& dlg) {
        startX = dlg.ZEditEllipseStartX->ValueReal();
        startY = dlg.ZEditEllipseStartY->ValueReal();
        EXPECT_EQ(dlg.ZEditEllipseStartW->ValueReal(), 0.0);
        EXPECT_EQ(dlg.ZEditEllipseEndeW->ValueReal(), 360.0);
        EXPECT_TRUE(dlg.CheckBoxEllipseLinksrum->isChecked());
        ASSERT_TRUE(dlg.BitBtnJa->isEnabled());
        dlg.BitBtnJa->click();
    }};
    werkzeuge->ToolButtonSSNeuEllipse->click();
    EXPECT_EQ(startX, 0.0);
    EXPECT_EQ(startY, 0.0);
    ASSERT_GT(editor.Liste().size(), 3u);
    // The number of pieces that make up the ellipse is not fixed here, only that there are at
    // least two. The new rows are counted as the total less the two lines, and marks and pairs
    // must match that.
    const int neu = static_cast<int>(editor.Liste().size()) - 2;
    EXPECT_EQ(editor.Fokus, 2);
    EXPECT_EQ(static_cast<int>(editor.Marken.size()), neu);
    ASSERT_EQ(editor.History.Zurueck().size(), 1u);
    EXPECT_EQ(editor.History.Zurueck()[0].Text, "Objekt/e Ellipse");
    EXPECT_EQ(editor.History.Zurueck()[0].Paare->size(), static_cast<std::size_t>(neu));

    // Cancelled: nothing is added and nothing recorded.
    const std::size_t vorher = editor.Liste().size();
    // The one step in schritte was used up by the ellipse, so this dialog gets no answer that
    // accepts it.
    werkzeuge->ToolButtonSSNeuNEck->click();
    EXPECT_EQ(editor.Liste().size(), vorher);
    EXPECT_EQ(editor.History.Zurueck().size(), 1u);
    editor.History.Rueckgaengig(editor.Liste());
    EXPECT_EQ(editor.Liste().size(), 2u);
}

// ---- in the contour window ----

// Brings the pages that hold the control to the front, so that it can take the focus.
void OtSeiteZeigen(QWidget* W)
{
    for (QWidget* w = W; w != nullptr && w->parentWidget() != nullptr; w = w->parentWidget())
        if (auto* stapel = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            // A QTabWidget keeps its pages in an inner QStackedWidget. Switching through the tab
            // widget keeps the tab bar in step with the page, so the stack is set directly only
            // when it stands alone.
            if (auto* tabs = qobject_cast<QTabWidget*>(stapel->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stapel->setCurrentWidget(w);
        }
}

// Works on a real contour window. The ini files are closed before the window is shown and again
// after it closes, so one test does not leave them open for the next.
class ObjektTransformFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        fenster.show();
    }
    void TearDown() override
    {
        fenster.close();
        shell::SchliesseIniDateien();
    }

    contour::TVELTOKontur fenster;
    TObjektEditorStandIn editor;
    QWidget behaelter;
    contour::TKopfleiste leiste;
};

TEST_F(ObjektTransformFenster, CornerProposalComesFromTheCurrentLevelsRoughingTool)
{
    contour::TObjektFormWerkzeuge& w = contour::ObjektFormWerkzeugeEinsetzen(fenster, editor, leiste);
    leiste.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&leiste));
    // The level refers to its tool by the name in the first column, and the third column holds the
    // diameter: 10 leads to the proposal of 11.
    fenster.Dokument->Werkzeuge().StringGridW.push_back({"7 Fraeser", "7", "10", "", "", "", "", ""});
    TEbeneData* ebene = fenster.Dokument->Auftrag().AktEbene();
    ASSERT_NE(ebene, nullptr);
    ebene->Werkzeug[werkzeug_index::Schruppen] = "7 Fraeser";
    ebene->WerkzeugAktiv[werkzeug_index::Schruppen] = 1;
    editor.Liste().push_back(OtLinie(0, 40, 0, 0));
    editor.Liste().push_back(OtLinie(0, 0, 40, 0));
    editor.Markiere({0, 1}, 0);
    double vorschlag = 0;
    // Reads the proposal and cancels, so the two lines stay as they are and the same corner can be
    // asked about again below.
    w.BeimZeigen = [&](TObjektWerkzeugeDlg& dlg) {
        vorschlag = dlg.ZEditEckenD->ValueReal();
        dlg.BitBtnAbbrechen->click();
    };
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&leiste, QStringLiteral("ToolButtonSSEcken")));
    EXPECT_NEAR(vorschlag, 11, 1e-9);
    EXPECT_EQ(editor.Liste().size(), 2u);
    OtNahe(editor.Liste()[1]->P1, 0, 0);

    // Without an active tool: 12.
    ebene->WerkzeugAktiv[werkzeug_index::Schruppen] = 0;
    ASSERT_TRUE(veltocam::testing::KlickeKnopf(&leiste, QStringLiteral("ToolButtonSSEcken")));
    EXPECT_NEAR(vorschlag, 12, 1e-9);
}

TEST_F(ObjektTransformFenster, TheWindowPlacesThePanelAndTheShapeToolsThatWorkOnItsPage)
{
    contour::TKonturObjekte& seite = *fenster.Objekte;
    QWidget& panel = *seite.PanelSSNeuVerschDrehen();
    contour::TKopfleiste& werkzeugleiste = *seite.ToolBarSSNeu1();
    for (const char* name : {"ZEditSSNeuDreheUm", "SpeedButtonSSNeuVerschiebeR", "ComboBoxSSEbeneE"})
        EXPECT_NE(panel.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"ToolButtonSSNeuNEck", "ToolButtonSSSchliessen", "ToolButtonSSDuplizieren"})
        EXPECT_NE(werkzeugleiste.findChild<QToolButton*>(QString::fromLatin1(name)), nullptr) << name;

    TEntityListe& l = seite.Zeichnung().Elemente;
    l.push_back(OtRund(0, 0, 1));
    l.push_back(OtRund(10, 0, 1));
    // The elements went straight into the drawing's list, so the table must be given its rows
    // before positions can be set in it.
    seite.TabelleZeilenSetzen();
    seite.TabelleSSNeuObjekteSetAktPos(1, false, false);
    // After these two calls both circles are marked and row 0 is the current one. This is why
    // closing below adds two lines, one there and one back, and the list grows from 2 to 4.
    seite.TabelleSSNeuObjekteSetAktPos(0, true, true);
    panel.findChild<QToolButton*>(QStringLiteral("SpeedButtonSSNeuVerschiebeR"))->click();
    OtNahe(l[0]->P1, 0.1, 0);
    werkzeugleiste.findChild<QToolButton*>(QStringLiteral("ToolButtonSSSchliessen"))->click();
    EXPECT_EQ(l.size(), 4u);
    // One entry for the move and one for the closing, both in the document's own history.
    EXPECT_EQ(fenster.Dokument->Verlauf().Zurueck().size(), 2u);
}

TEST_F(ObjektTransformFenster, LevelChoiceAndAsG40ActOnTheJobsSelections)
{
    // The window's own parts, placed on its "&Objekte" page.
    contour::TKonturObjekte& seite = *fenster.Objekte;
    const contour::TObjektTransformTeile t{seite.Transforme, seite.EbenenWahl, seite.KonfigAenderung};
    ASSERT_NE(t.EbenenWahl, nullptr);
    ASSERT_NE(t.Konfig, nullptr);
    // The pages show once a drawing is loaded; without one the picture pane shows the NC picture
    // and the level choice leaves the drawing alone.
    fenster.ZeichenAnsicht().ZeichnungGeladen = true;
    fenster_controls::HauptTabsVon(fenster)->setVisible(true);
    fenster_controls::KonvTabsVon(fenster)->setCurrentWidget(fenster.findChild<QWidget*>(QStringLiteral("TabSheetObjekte")));
    fenster_controls::HauptTabsVon(fenster)->setCurrentWidget(fenster.findChild<QWidget*>(QStringLiteral("TabSheetKonv")));
    TEbeneData* ebene = fenster.Dokument->Auftrag().AktEbene();
    ASSERT_NE(ebene, nullptr);
    ASSERT_NE(fenster.Dokument->Auftrag().Zeichnung, nullptr);
    TDxf& zeichnung = *fenster.Dokument->Auftrag().Zeichnung;
    QComboBox* box = t.EbenenWahl->ComboBoxSSEbeneE;
    t.EbenenWahl->FuelleComboBoxSSEbeneE();
    // Two entries stand before the levels, "Keine" being the first, so the first level is entry 2.
    ASSERT_EQ(box->count(), static_cast<int>(fenster.Dokument->Auftrag().EbenenList.size()) + 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Keine"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("1"));

    auto s = NeueSelectListData();
    s->EntryListe->push_back(OtLinie(0, 0, 10, 0));
    ebene->Selektionen.push_back(std::move(s));
    ebene->AktSelektion = 0;
    struct Fall {
        int Wahl;
        bool Ebenen;           // the drawing refers to the level list
        bool AktEbene;         // and shows the first level
        int AktSelektion;
    };
    // "Keine" comes between the other two, so the link to the level list has to be dropped and
    // then set again.
    const Fall faelle[] = {{2, true, true, -1}, {0, false, false, -1}, {1, true, true, -1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Wahl);
        // Set back for each case, because a -1 left by the case before would hide a choice that
        // does not reset the selection.
        ebene->AktSelektion = 0;
        ASSERT_TRUE(veltocam::testing::WaehleEintrag(box, f.Wahl));
        EXPECT_EQ(zeichnung.Ebenen != nullptr, f.Ebenen);
        EXPECT_EQ(zeichnung.AktEbene == ebene, f.AktEbene);
        // "Keine" leaves the current selection alone; the other two entries reset it to -1.
        EXPECT_EQ(ebene->AktSelektion, f.Wahl == 0 ? 0 : f.AktSelektion);
    }

    // "als G40": only a click while the box has the focus asks; Yes sets every selection.
    auto* alsG40 = qobject_cast<QCheckBox*>(fenster.ControlVon(QStringLiteral("CheckBoxG41G42AlsG40")));
    ASSERT_NE(alsG40, nullptr);
    int fragen = 0;
    bool antwort = false;
    // Takes the place of the question to the user: counts it, checks that it names the option and
    // returns the answer set in the test.
    t.Konfig->Frage = [&](const QString& text) {
        ++fragen;
        EXPECT_TRUE(text.contains(QStringLiteral("\"als G40\"")));
        return antwort;
    };
    // A tick set by the program must not ask. The click handler is called directly, so the focus
    // is the only thing that differs between this call and the next.
    alsG40->setChecked(true);
    t.Konfig->CheckBoxG41G42AlsG40Click();
    EXPECT_EQ(fragen, 0) << "without the focus";
    fenster_controls::HauptTabsVon(fenster)->setVisible(true);
    OtSeiteZeigen(alsG40);
    // A control has the focus only in the active window and on a visible page, so the page and the
    // window come first. The focus may arrive late, hence the waiting check.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&fenster));
    alsG40->setFocus();
    QTRY_VERIFY(alsG40->hasFocus());
    t.Konfig->CheckBoxG41G42AlsG40Click();
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(ebene->Selektionen[0]->AlsG40, 0) << "cancelled";
    antwort = true;
    t.Konfig->CheckBoxG41G42AlsG40Click();
    EXPECT_EQ(ebene->Selektionen[0]->AlsG40, 1);
    EXPECT_TRUE(fenster.Dokument->Auftrag().Parameter.CheckBoxSelG41G42AlsG40);
    // The selection page's box shows it.
    auto* seitenBox = fenster.findChild<QCheckBox*>(QStringLiteral("CheckBoxSelG41G42AlsG40"));
    ASSERT_NE(seitenBox, nullptr);
    EXPECT_TRUE(seitenBox->isChecked());

    // Typing a lead distance rebuilds every selection's CNC lists; a value set by the program
    // does not.
    fenster.Dokument->Werkzeuge().StringGridW.push_back({"7 Fraeser", "7", "10", "", "", "", "", ""});
    ebene->Werkzeug[werkzeug_index::Schruppen] = "7 Fraeser";
    ebene->WerkzeugAktiv[werkzeug_index::Schruppen] = 1;
    // With an active tool and an infeed set, the level has something to build lists from, so an
    // empty list after setText below comes from the way the value was set.
    ebene->Zustellungen[werkzeug_index::Schruppen] = 1;
    TSelectListData& sel = *ebene->Selektionen[0];
    auto* einAb = qobject_cast<QLineEdit*>(fenster.ControlVon(QStringLiteral("ZEditBEinAbR")));
    ASSERT_NE(einAb, nullptr);
    einAb->setText(QStringLiteral("20"));
    QApplication::processEvents();
    EXPECT_FALSE(sel.CNCListe[0]);
    OtSeiteZeigen(einAb);
    einAb->setFocus();
    QTRY_VERIFY(einAb->hasFocus());
    // Puts the cursor at the end and drops any selection, so that the typed 5 is added to "20" and
    // gives 205 instead of replacing it.
    einAb->end(false);
    QTest::keyClick(einAb, Qt::Key_5);
    EXPECT_TRUE(sel.CNCListe[0] != nullptr);
    EXPECT_EQ(fenster.Einstellungen().GetReal("ZEditBEinAbR"), 205.0) << "the rebuild reads the typed value";
    // The selections go before the window closes, and the index goes to -1 with them so that it
    // does not point into an empty list.
    ebene->Selektionen.clear();
    ebene->AktSelektion = -1;
}

} // namespace contour_window_object_transforms_test
