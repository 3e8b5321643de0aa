// The contour window's parts kept in step with each other: the engraving page with the window's
// tool table, file name, engraving switch and history; the Hurco table with the CNC picture; the
// layer choice with picks in the CNC picture and new CNC pictures.

#include "contour/dialogs/layer_choice.h"
#include "contour/document/contour_document.h"
#include "contour/window/contour_drawing_view.h"
#include "components/font_combo.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_layer_links.h"
#include "contour/window/contour_window_print.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "drawing/element_geometry.h"
#include "example_folder_fixture.h"
#include "qtry_gtest.h"
#include "window_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kontur_verbindungen_test {

using namespace veltocam;
using namespace veltocam::contour;

// A shown window over a program folder of its own.
class VerbundenesFenster : public contour_window_test_files::BeispielOrdner {
protected:
    void SetUp() override
    {
        BeispielOrdner::SetUp();
        f = std::make_unique<TVELTOKontur>();
        contour_window_test_files::FensterZeigen(*f);
        ASSERT_FALSE(HasFatalFailure());
        panel = f->findChild<TBeschriftungsPanel*>(QStringLiteral("PanelBeschriftung"));
        ASSERT_NE(panel, nullptr);
        panel->Meldung = [this](const QString& text, shell::TMsgDlgType) { meldungen.push_back(text); };
    }
    void TearDown() override
    {
        f.reset();
        BeispielOrdner::TearDown();
    }
    void ZeigeSeite(const char* haupt, const char* konv = nullptr)
    {
        fenster_controls::HauptTabsVon(*f)->setVisible(true);
        fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QString::fromLatin1(haupt)));
        if (konv)
            fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QString::fromLatin1(konv)));
    }
    void Tippe(const QString& text)
    {
        panel->EditZText->setFocus();
        QTest::keyClicks(panel->EditZText, text);
    }
    // The NC text as the CNC picture, shown on the CNC page.
    void CNCBild(const QString& programm)
    {
        ZeigeSeite("TabSheetCNC");
        fenster_controls::NCMemoVon(*f)->setPlainText(programm);
        KonturStart(*f)->NCBildAusMemo();
        f->ZeichenAnsicht().ZeigeBild(false);
    }
    drawing::TDxf& Cnc() { return f->ZeichenAnsicht().CNCBild(); }
    // The first element of the picture made by NC line n.
    int ElementDerZeile(int zeile)
    {
        for (std::size_t i = 0; i < Cnc().Elemente.size(); ++i)
            if (Cnc().Elemente[i]->Kennung == zeile)
                return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<TVELTOKontur> f;
    TBeschriftungsPanel* panel = nullptr;
    std::vector<QString> meldungen;
};

// Line 0 the start, lines 1 and 2 cuts after the first rapid, line 4 a cut after the second.
const QString Programm = QStringLiteral("G0 X0 Y0 Z5\nG1 X10 Y0 Z5 F600\nG1 X10 Y20\nG0 X50 Y50\nG1 X60 Y50\n");

using KonturGravurFenster = VerbundenesFenster;

TEST_F(KonturGravurFenster, LineWidthFromTheWindowsToolTableAndNameFromTheLoadedFile)
{
    f->Dokument->Werkzeuge().StringGridW.push_back({"Gravierer", "T9", "2", "20000", "100", "400", "0.5", "1"});
    f->Einstellungen().SetText("ComboBoxW4", "T9");
    ZeigeSeite("TabSheetKonv", "TabSheetBeschr");
    Tippe(QStringLiteral("Teil "));
    // A ball end of 2 mm at 0.5 mm infeed cuts a groove of 2 * sqrt(1 - 0.25).
    EXPECT_EQ(panel->ZEditZLD->text(), QStringLiteral("1.73"));
    const auto p = nc::LiesBeschriftungsParameter(panel->Modell().Aktuell()->Parameter);
    EXPECT_EQ(p.Zustelltiefe, "0.5");

    f->Dokument->LadeZustand().AktDateiName = (ordner.programFolder() / "Deckel_7.dxf").string();
    panel->SpeedButton2->click();
    EXPECT_EQ(panel->EditZText->toPlainText(), QStringLiteral("Teil DECKEL_7"));
}

TEST_F(KonturGravurFenster, FontBoxListsTheFontsAndKeepsThePickedOneOnTop)
{
    ZeigeSeite("TabSheetKonv", "TabSheetBeschr");
    Tippe(QStringLiteral("Teil"));
    auto* box = dynamic_cast<components::TFontComboBox*>(panel->FontComboBox1);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const int serif = box->findText(QStringLiteral("DejaVu Serif"));
    ASSERT_GE(serif, 0);
    EXPECT_EQ(box->LastRecentIndex(), -1);
    // Picked from the list: the item takes the font, and the font heads the list.
    box->showPopup();
    box->setCurrentIndex(serif);
    box->hidePopup();
    QTRY_COMPARE(box->LastRecentIndex(), 0);
    EXPECT_EQ(box->itemText(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(box->currentText(), QStringLiteral("DejaVu Serif"));
    const auto p = nc::LiesBeschriftungsParameter(panel->Modell().Aktuell()->Parameter);
    EXPECT_EQ(QString::fromStdString(p.Schriftart).toUpper(), QStringLiteral("DEJAVU SERIF"));
}

TEST_F(KonturGravurFenster, EngravingSwitchOfTheDefaultsPageAndTheListFollowEachOther)
{
    auto* ein = qobject_cast<QCheckBox*>(f->ControlVon(QStringLiteral("CheckBoxW4")));
    ASSERT_NE(ein, nullptr);
    ASSERT_FALSE(ein->isChecked());
    ZeigeSeite("TabSheetKonv", "TabSheetBeschr");
    Tippe(QStringLiteral("A"));
    EXPECT_TRUE(ein->isChecked());
    EXPECT_TRUE(f->Einstellungen().GetBool("CheckBoxW4"));
    panel->SpeedButton5->click(); // the only item goes
    EXPECT_FALSE(ein->isChecked());
    EXPECT_FALSE(f->Einstellungen().GetBool("CheckBoxW4"));

    // The settings (a project read, a variant chosen) and the user's click reach the list.
    f->Einstellungen().SetBool("CheckBoxW4", true);
    f->ControlsAusModell();
    EXPECT_TRUE(panel->Modell().CheckBoxW4);
    ein->click();
    EXPECT_FALSE(panel->Modell().CheckBoxW4);
    EXPECT_FALSE(f->Einstellungen().GetBool("CheckBoxW4"));
}

TEST_F(KonturGravurFenster, NcOutputTakesTheGridsTextsUnlessThePageAndTheCncPictureAreShown)
{
    f->Dokument->Werkzeuge().StringGridW.push_back({"Gravierer", "T9", "2", "20000", "100", "400", "0.5", "1"});
    f->Einstellungen().SetText("ComboBoxW4", "T9");
    ZeigeSeite("TabSheetKonv", "TabSheetBeschr");
    Tippe(QStringLiteral("AB"));
    // The text changed in the defaults grid without opening the page.
    panel->Modell().StringGridB[1][1] = "XY";
    TKonturStart* start = KonturStart(*f);
    ASSERT_NE(start, nullptr);
    struct Fall {
        const char* seite;
        bool cncBild;
        const char* text;
    };
    for (const Fall fall : {Fall{"TabSheetVorg", true, "XY"}, Fall{"TabSheetBeschr", false, "XY"},
                            Fall{"TabSheetBeschr", true, "AB"}}) {
        SCOPED_TRACE(std::string(fall.seite) + (fall.cncBild ? " CNC" : " DXF"));
        ZeigeSeite("TabSheetKonv", fall.seite);
        f->ZeichenAnsicht().ZeigeBild(!fall.cncBild);
        const std::vector<std::string> block = start->BeschriftungsBlock();
        const std::string gesucht = std::string("Parameter1:") + fall.text;
        EXPECT_TRUE(std::any_of(block.begin(), block.end(),
                                [&](const std::string& z) { return z.find(gesucht) != std::string::npos; }));
    }
}

TEST_F(KonturGravurFenster, NewFromATextTakesTheFontOfItsStyle)
{
    drawing::TDxf& z = f->ZeichenAnsicht().Zeichnung();
    auto stil = std::make_unique<drawing::TIntDxfStyle>();
    stil->Name = "NOTIZ";
    stil->Schrift = "DEJAVU SANS"; // drawings keep font names in capitals
    z.Styles.push_back(std::move(stil));
    auto text = drawing::NeueDxfEntity(drawing::entity_art::Text);
    text->Text = "Deckel";
    text->TextHoehe = 5;
    text->StyleIndex = static_cast<std::int32_t>(z.Styles.size()) - 1;
    text->P1 = {10, 20, 0};
    z.Elemente.push_back(std::move(text));
    ZeigeSeite("TabSheetKonv", "TabSheetBeschr");
    f->ZeichenAnsicht().AktObjektIndex = static_cast<int>(z.Elemente.size()) - 1;
    panel->SpeedButton11->click();
    ASSERT_EQ(panel->ListBoxZAB->count(), 1) << (meldungen.empty() ? "" : meldungen[0].toStdString());
    EXPECT_EQ(panel->EditZText->toPlainText(), QStringLiteral("Deckel"));
    EXPECT_EQ(nc::LiesBeschriftungsParameter(panel->Modell().Aktuell()->Parameter).Schriftart, "DEJAVU SANS");
    EXPECT_EQ(panel->FontComboBox1->currentText().toUpper(), QStringLiteral("DEJAVU SANS"));
}

TEST_F(KonturGravurFenster, ObjectsLeaveNothingToUndoOrRedo)
{
    drawing::TEntityListe& el = f->ZeichenAnsicht().Zeichnung().Elemente;
    auto linie = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    linie->P2 = {10, 0, 0};
    el.push_back(std::move(linie));
    for (double x : {1.0, 2.0}) {
        auto kopie = KopiereElement(*el[0]);
        el[0]->P1.X = x;
        f->Dokument->Verlauf().VerlaufZurueckAdd("Geänderter Wert im Objekt", verlauf_art::Geaendert, false, 0, 0, std::move(kopie),
                                     std::nullopt);
    }
    f->Dokument->Verlauf().Rueckgaengig(el);
    ASSERT_FALSE(f->Dokument->Verlauf().Zurueck().empty());
    ASSERT_FALSE(f->Dokument->Verlauf().Wieder().empty());

    ZeigeSeite("TabSheetKonv", "TabSheetBeschr");
    Tippe(QStringLiteral("AB"));
    const std::size_t striche = panel->Modell().Aktuell()->Striche.size();
    ASSERT_GT(striche, 0u);
    panel->SpeedButton16->click();
    EXPECT_EQ(el.size(), 1 + striche);
    EXPECT_TRUE(f->Dokument->Verlauf().Zurueck().empty());
    EXPECT_TRUE(f->Dokument->Verlauf().Wieder().empty());
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(VerbundenesFenster, AHurcoRowMarksItsElementsAndAPickSelectsTheRowOfItsLine)
{
    auto* tabelle = f->findChild<THurcoTabelle*>(QStringLiteral("TabelleH"));
    ASSERT_NE(tabelle, nullptr);
    CNCBild(Programm);
    const nc::THurcoKnoten *zeile2 = nullptr, *block2 = nullptr;
    {
        THurcoAktualisierung klammer(*tabelle);
        nc::THurcoBaum& b = tabelle->Baum;
        // A block with no line of its own, or a value row of NC line n.
        const auto satz = [](int ncZeile) {
            nc::TMySatzH d;
            d.NCZeile = ncZeile;
            if (ncZeile < 0) {
                d.SatzTyp = 20;
                d.Art = nc::HurcoSatz;
            }
            return d;
        };
        nc::THurcoKnoten* block1 = b.Anhaengen(nullptr, satz(-1));
        b.Anhaengen(block1, satz(1));
        zeile2 = b.Anhaengen(block1, satz(2));
        nc::THurcoKnoten* zweiter = b.Anhaengen(nullptr, satz(-1));
        b.Anhaengen(zweiter, satz(4));
        block2 = zweiter;
        b.SichtbarFlag = true;
    }
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    struct Fall {
        const nc::THurcoKnoten* zeile;
        int ncZeile; // of the element marked
    };
    for (const Fall fall : {Fall{zeile2, 2}, Fall{block2, 4}}) {
        Q_EMIT tabelle->clicked(tabelle->Modell()->IndexVon(fall.zeile));
        ASSERT_GE(v.AktCNCObjektIndex, 0);
        EXPECT_EQ(Cnc().Elemente[static_cast<std::size_t>(v.AktCNCObjektIndex)]->Kennung, fall.ncZeile);
    }

    // A pick of the element of line 2 makes its row the table's current row.
    ASSERT_TRUE(v.CNCElementGewaehlt);
    v.CNCElementGewaehlt(ElementDerZeile(2));
    EXPECT_EQ(tabelle->Modell()->Knoten(tabelle->currentIndex()), zeile2);
}

TEST_F(VerbundenesFenster, LayerChoiceFollowsPicksAndTheNewCncPicture)
{
    CNCBild(Programm);
    ASSERT_EQ(Cnc().Layer.size(), 3u); // start, first and second rapid
    const int zeile4 = ElementDerZeile(4);
    ASSERT_GE(zeile4, 0);
    ASSERT_EQ(Cnc().Elemente[static_cast<std::size_t>(zeile4)]->Layer, 2);
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();

    // Without a shown layer choice a pick shows every level.
    Cnc().AlleEbenen = 0;
    v.CNCElementGewaehlt(zeile4);
    EXPECT_EQ(Cnc().AlleEbenen, 1);

    f->Druck->SpeedButton15Click();
    auto* dlg = f->findChild<TLayerAuswahl*>();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->isVisible());
    ASSERT_EQ(dlg->CheckListBox1->count(), 3);
    // A pick moves the row to the element's layer; in single-layer mode only that layer stays
    // on and the picture no longer shows every level.
    dlg->CheckListBox1->setCurrentRow(0);
    v.CNCElementGewaehlt(zeile4);
    EXPECT_EQ(dlg->CheckListBox1->currentRow(), 2);
    EXPECT_EQ(Cnc().AlleEbenen, 0);
    EXPECT_EQ(Cnc().GetLayerStatus(2), 0);
    EXPECT_NE(Cnc().GetLayerStatus(0), 0);

    // A layer chosen in the list selects the NC line of its first element.
    // (its rapids are passed over).
    for (const auto& [zeile, ncZeile] : {std::pair{1, 1}, std::pair{2, 4}}) {
        dlg->CheckListBox1->setCurrentRow(zeile);
        EXPECT_EQ(fenster_controls::NCMemoVon(*f)->textCursor().blockNumber(), ncZeile) << zeile;
    }

    // Further objects loaded into the shown picture: the list takes its new layer, the
    // states stay.
    auto neu = drawing::NeuerDxfLayer();
    neu->Name = "Zusatz";
    Cnc().Layer.push_back(std::move(neu));
    EbenenAuswahlNachLaden(*f);
    ASSERT_EQ(dlg->CheckListBox1->count(), 4);
    EXPECT_TRUE(dlg->CheckListBox1->item(3)->text().endsWith(QStringLiteral("| Zusatz")));
    EXPECT_EQ(dlg->CheckListBox1->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(dlg->CheckListBox1->item(0)->checkState(), Qt::Unchecked);

    // A new CNC picture: the list shows its layers, all switched on again.
    CNCBild(Programm + QStringLiteral("G0 X80 Y80\nG1 X90 Y80\n"));
    ASSERT_EQ(dlg->CheckListBox1->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dlg->CheckListBox1->item(i)->checkState(), Qt::Checked) << i;
        EXPECT_EQ(Cnc().GetLayerStatus(i), 0) << i;
    }
}

} // namespace kontur_verbindungen_test
