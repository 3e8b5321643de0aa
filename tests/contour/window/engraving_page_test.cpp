/*
 * Drives the engraving page of the contour window as a user would, with real key and mouse events,
 * and checks what comes out on its far sides. Input goes through the page's widgets into the
 * shared engraving model, and results are read back from the fields, the model's list and grid,
 * the drawing and the recorded hook calls. The page pulls tool and plate values through one hook
 * and reports switching, undo clearing and messages through others, so no contour window is
 * needed. The fixture must have put the page in an active window before a test sends keys, since
 * focus is part of what is checked.
 */
#include "contour/window/engraving_page.h"

#include "../../drawing/test_fonts.h"
#include "job/tool_table.h"
#include "drawing/element_geometry.h"
#include "nc/engraving/engraving_items.h"
#include "platform/qt_text.h"
#include "qtry_gtest.h"
#include "window_activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace gravur_seite_test {

using namespace veltocam;
using contour::TBeschriftungsPanel;

// The page on a tab of its own, over items with the test fonts and an engraving tool "T9"
// (ball end of 2 mm, infeed 0.5); every hook records what reaches it.
class BeschriftungsSeite : public ::testing::Test {
protected:
    // Declaration order matters: the converter is built from the font source and the model from
    // the converter. The tab widget comes after model, tool table and drawing, so it is destroyed
    // before them.
    veltocam::testing::TestSchriftQuelle schriften;
    drawing::TTTFToVectorConverter konverter{&schriften};
    nc::TBeschriftungsModell modell{konverter};
    contour::TWerkzeugTabelle werkzeuge;
    drawing::TDxf zeichnung;
    QTabWidget tabs;
    TBeschriftungsPanel* seite = nullptr;
    std::vector<QString> meldungen;
    std::vector<bool> eingeschaltet;
    int undoLeerungen = 0;
    nc::TBeschriftungsUmgebung umgebung; // what the window's fields hold besides tool and plate

    void SetUp() override
    {
        werkzeuge.StringGridW.push_back({"Gravierer", "T9", "2", "20000", "100", "400", "0.5", "1"});
        // The sheet has no parent until addTab hands it to the tab widget, which then owns it. It
        // becomes tab 1 behind an empty first page, hence the index 1 in the tests.
        auto* blatt = new QWidget;
        blatt->setObjectName(QStringLiteral("TabSheetBeschr"));
        seite = new TBeschriftungsPanel(modell, blatt);
        tabs.addTab(new QWidget, QStringLiteral("&Vorgaben"));
        tabs.addTab(blatt, QStringLiteral("&Beschriftung"));
        umgebung.ZEditPlattenStearke = 10;
        // Copies the test's values first and adds tool table and tool name afterwards; the other
        // way round the copy would overwrite both. "T9" has to match the second cell of the tool
        // row above.
        seite->UmgebungFuellen = [this](nc::TBeschriftungsUmgebung& u) {
            u = umgebung;
            u.Werkzeuge = &werkzeuge;
            u.ComboBoxW4 = "T9";
        };
        seite->Zeichnung = [this] { return &zeichnung; };
        seite->UndoLeeren = [this] { ++undoLeerungen; };
        seite->BeschriftungEin = [this](bool ein) { eingeschaltet.push_back(ein); };
        seite->Meldung = [this](const QString& text, shell::TMsgDlgType) { meldungen.push_back(text); };
        tabs.show();
        tabs.setCurrentIndex(1);
        // A fatal failure here keeps the test body from running, so no test goes on with a window
        // that cannot take focus.
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(&tabs));
    }

    // Selecting all first makes the keys replace the old value instead of adding to it. Key events
    // also raise the edit signals that a plain setText would not.
    void tippe(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void klicke(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(BeschriftungsSeite, NewTwiceStepsUpLeftAndDeletingTheLastItemTurnsEngravingOff)
{
    tippe(seite->ZEditZLinks, QStringLiteral("10"));
    tippe(seite->ZEditZOben, QStringLiteral("20"));
    seite->EditZText->setFocus();
    QTest::keyClicks(seite->EditZText, QStringLiteral("Teil"));
    ASSERT_EQ(seite->ListBoxZAB->count(), 1);
    EXPECT_EQ(seite->ListBoxZAB->item(0)->text(), QStringLiteral("Teil"));
    EXPECT_EQ(eingeschaltet.back(), true);
    // Compares addresses: the drawing refers to the model's own list, so later edits need no
    // copying.
    EXPECT_EQ(zeichnung.Beschriftungen, &modell.Liste);
    // The icon on the tab marks that engraving is on; it goes again with the last item.
    EXPECT_FALSE(tabs.tabIcon(1).isNull());
    // The groove of the engraving tool is the line width.
    EXPECT_EQ(seite->ZEditZLD->text(), QStringLiteral("1.73"));

    // Each click places the new item 2 further left and 2 higher than the one before: 10/20, then
    // 8/22, then 6/24.
    klicke(seite->SpeedButton4);
    klicke(seite->SpeedButton4);
    ASSERT_EQ(seite->ListBoxZAB->count(), 3);
    EXPECT_EQ(seite->ListBoxZAB->currentRow(), 2);
    EXPECT_EQ(seite->ZEditZLinks->text(), QStringLiteral("6.00"));
    EXPECT_EQ(seite->ZEditZOben->text(), QStringLiteral("24.00"));
    const auto p1 = nc::LiesBeschriftungsParameter(modell.Liste[1].Objekt->Parameter);
    EXPECT_EQ(p1.Links, 8);
    // The parameter holds the place with the text height added, while the field shows it without.
    EXPECT_EQ(p1.Oben - p1.Schrifthoehe, 22);
    // Three items and one leading row.
    EXPECT_EQ(modell.StringGridB.size(), 4u);

    // A click on the first row shows its place again, and typing changes only that item.
    seite->ListBoxZAB->setCurrentRow(0);
    EXPECT_EQ(seite->ZEditZLinks->text(), QStringLiteral("10.00"));
    EXPECT_TRUE(seite->EditZText->hasFocus());
    // The result is "Deckel" and not "TeilDeckel", so choosing a row must also leave its text
    // selected for overtyping.
    QTest::keyClicks(seite->EditZText, QStringLiteral("Deckel"));
    EXPECT_EQ(seite->ListBoxZAB->item(0)->text(), QStringLiteral("Deckel"));
    EXPECT_EQ(seite->ListBoxZAB->item(1)->text(), QStringLiteral("Teil"));

    for (int i = 0; i < 3; ++i)
        klicke(seite->SpeedButton5);
    EXPECT_EQ(seite->ListBoxZAB->count(), 0);
    EXPECT_EQ(eingeschaltet.back(), false);
    EXPECT_TRUE(tabs.tabIcon(1).isNull());
    // An empty list still keeps one blank row below the leading one.
    ASSERT_EQ(modell.StringGridB.size(), 2u);
    EXPECT_EQ(modell.StringGridB[1][1], "");
}

TEST_F(BeschriftungsSeite, TypedZStartSetsTheOffsetAboveTheWindowsCurrentPlateOrTextField)
{
    seite->EditZText->setFocus();
    QTest::keyClicks(seite->EditZText, QStringLiteral("Teil"));
    // The window's values changed since the page last asked for them.
    umgebung.ZEditPlattenStearke = 15;
    tippe(seite->ZEditTStart, QStringLiteral("18"));
    // 18 - 15 = 3; with the plate of 10 from the set-up it would be 8.00.
    EXPECT_EQ(seite->ZEditTOffset->text(), QStringLiteral("3.00"));
    // Text field milling with "Z Start = höhe Schriftfeld " below the plate top: the field is the base.
    umgebung.CheckBoxW5 = umgebung.CheckBoxWBZ = true;
    umgebung.ZEditW4 = 12;
    tippe(seite->ZEditTStart, QStringLiteral("20"));
    // 20 - 12 = 8, whereas the plate of 15 would give 5.00.
    EXPECT_EQ(seite->ZEditTOffset->text(), QStringLiteral("8.00"));
}

TEST_F(BeschriftungsSeite, ObjectsBecomeDrawingElementsAndTheItemGoes)
{
    klicke(seite->SpeedButton16); // no item: nothing happens
    EXPECT_TRUE(zeichnung.Elemente.empty());
    EXPECT_EQ(undoLeerungen, 0);

    seite->EditZText->setFocus();
    QTest::keyClicks(seite->EditZText, QStringLiteral("AB"));
    // Counted before the click, because the item is gone afterwards. It must be above zero, or the
    // comparison with the element count would prove nothing.
    const std::size_t striche = modell.Aktuell()->Striche.size();
    ASSERT_GT(striche, 0u);
    klicke(seite->SpeedButton16);
    EXPECT_EQ(zeichnung.Elemente.size(), striche);
    EXPECT_EQ(undoLeerungen, 1);
    EXPECT_EQ(seite->ListBoxZAB->count(), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], QStringLiteral("Es wurden %1 neue Objekte erstellt!").arg(striche));
    // The drawing's extents take the new elements in.
    EXPECT_GT(zeichnung.GrenzeMax.X, zeichnung.GrenzeMin.X);
}

TEST_F(BeschriftungsSeite, TextHelpersStyleAndNewFromObject)
{
    klicke(seite->SpeedButton11); // nothing marked
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], QStringLiteral("Bitte zuerst ein Objekt selektieren!"));
    EXPECT_EQ(seite->ListBoxZAB->count(), 0);

    seite->DateiName = [] { return QStringLiteral("/werkstatt/auftrag/teil7.dxf"); };
    seite->EditZText->setFocus();
    QTest::keyClicks(seite->EditZText, QStringLiteral("D"));
    klicke(seite->SpeedButton3);
    QTest::keyClicks(seite->EditZText, QStringLiteral("6 "));
    klicke(seite->SpeedButton2);
    // The file name arrives without folder and extension and in capitals.
    EXPECT_EQ(seite->EditZText->toPlainText(), QStringLiteral("D\u00F86 TEIL7"));
    // The model holds the diameter sign as the single byte F8. The literal is split because the
    // hex escape would otherwise take the following 6 as another digit.
    EXPECT_EQ(modell.Liste[0].Objekt->Text, "D\xF8" "6 TEIL7");

    klicke(seite->SpeedButton9);
    EXPECT_TRUE(seite->SpeedButton9->isChecked());
    EXPECT_TRUE(nc::LiesBeschriftungsParameter(modell.Liste[0].Objekt->Parameter).Kursiv);
    klicke(seite->SpeedButton9);
    EXPECT_FALSE(seite->SpeedButton9->isChecked());

    // A line marked in the drawing: the new text hangs below the line's start.
    auto linie = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    linie->P1 = drawing::Punkt3D(30, 40, 0);
    linie->P2 = drawing::Punkt3D(50, 40, 0);
    // The hook only lends a raw pointer; linie stays the owner and has to live as long as the
    // button is clicked.
    seite->MarkiertesElement = [&] { return linie.get(); };
    klicke(seite->SpeedButton11);
    ASSERT_EQ(seite->ListBoxZAB->count(), 2);
    EXPECT_EQ(seite->ZEditZLinks->text(), QStringLiteral("30.00"));
    // 40 - 4 = 36, with the left edge at the line's start, x = 30.
    EXPECT_EQ(seite->ZEditZOben->text(), QStringLiteral("36.00"));
}

TEST_F(BeschriftungsSeite, ReplaceWritesTheNewBlockIntoTheProgramOrRefuses)
{
    QPlainTextEdit memo;
    nc::TNCAusgabe nc;
    // The block brings its own marker lines, so the old ones are replaced together with what lies
    // between them.
    std::vector<std::string> block{"(Beschriftung Beginn)", "G0 X1 Y1 ", "(Beschriftung Ende)"};
    int danach = 0;
    seite->Memo1NCP = &memo;
    seite->NCAusgabe = [&] { return &nc; };
    seite->NeuerBlock = [&] { return block; };
    seite->NachErsetzen = [&] { ++danach; };
    // Asks relative to the page, so the answer depends on the button's own state and not on
    // whether the window is on screen.
    EXPECT_FALSE(seite->SpeedButton10->isVisibleTo(seite));
    seite->SetzeErsetzenSichtbar(true);
    EXPECT_TRUE(seite->SpeedButton10->isVisibleTo(seite));

    memo.setPlainText(QStringLiteral("G0 Z5 \n(Beschriftung Beginn)\nG1 X7 \n(Beschriftung Ende)\nM30 \n"));
    klicke(seite->SpeedButton10);
    EXPECT_EQ(memo.toPlainText(),
              QStringLiteral("G0 Z5 \n(Beschriftung Beginn)\nG0 X1 Y1 \n(Beschriftung Ende)\nM30 "));
    EXPECT_TRUE(memo.document()->isModified());
    EXPECT_EQ(danach, 1);
    // The whole change is one edit step.
    memo.undo();
    EXPECT_EQ(memo.toPlainText(),
              QStringLiteral("G0 Z5 \n(Beschriftung Beginn)\nG1 X7 \n(Beschriftung Ende)\nM30 \n"));

    // A begin marker without its end: the program keeps its foot, the user is told.
    const QString offen = QStringLiteral("G0 Z5 \n(Beschriftung Beginn)\nG1 X7 \nM30 ");
    memo.setPlainText(offen);
    klicke(seite->SpeedButton10);
    EXPECT_EQ(memo.toPlainText(), offen);
    // The only message so far, so the successful replacement before it reported nothing.
    EXPECT_EQ(meldungen.size(), 1u);
    // Still 1: the follow-up hook is not run when the replacement is refused.
    EXPECT_EQ(danach, 1);
}

} // namespace gravur_seite_test
