// The object editor's new objects and edit panels against a stand-in page: objects placed at
// once and drawn with the mouse, the arc and line panels typed into, their buttons and mouse
// actions, the undo entries they record; and, in the contour window, the drawing view's hooks,
// Escape and the page change.

#include "components/font_combo.h"
#include "contour/document/contour_document.h"
#include "components/numeric_edit.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_free_contour.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_new_objects.h"
#include "contour/window/contour_window_object_tools.h"
#include "contour/window/contour_window_object_panels.h"
#include "drawing/element_geometry.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/settings_files.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "components/markup_label.h"
#include "contour/window/contour_window_objects.h"
#include "object_editor_stand_in.h"
#include "test_folders.h"
#include "example_folder_fixture.h"
#include "qtry_gtest.h"
#include "window_widgets.h"
#include "window_activation.h"

namespace contour_window_new_objects_test {

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using drawing::TIntDxfEntity;
using test::TObjektEditorStandIn;

void ErwarteStartEnde(const TIntDxfEntity& e, double sx, double sy, double ex, double ey, double tol = 1e-4)
{
    Extended x = 0, y = 0;
    drawing::EntityStartPunkt(e, x, y);
    EXPECT_NEAR(static_cast<double>(x), sx, tol) << "start x";
    EXPECT_NEAR(static_cast<double>(y), sy, tol) << "start y";
    drawing::EntityEndPunkt(e, x, y);
    EXPECT_NEAR(static_cast<double>(x), ex, tol) << "end x";
    EXPECT_NEAR(static_cast<double>(y), ey, tol) << "end y";
}

// A field entered and typed into (the text replaced key by key).
void Tippen(QLineEdit* feld, const QString& text)
{
    QFocusEvent rein(QEvent::FocusIn);
    QApplication::sendEvent(feld, &rein);
    feld->clear();
    QTest::keyClicks(feld, text);
}

class NeueObjekte : public ::testing::Test {
protected:
    void SetUp() override
    {
        panels = std::make_unique<TObjektPanels>(editor, &edit);
        neu = std::make_unique<TObjektNeu>(editor, *panels, nullptr);
        neu->BaueKnoepfe(&kopf);
        panels->Signalton = [this] { ++beeps; };
        neu->Ansicht.Shift = [this] { return shift; };
        neu->Ansicht.Anweisung = [this](const QString& t) { anweisung = t; };
        neu->Ansicht.InfoText = [this](const std::string& t, Extended, Extended) { info = t; };
    }

    drawing::TEntityListe& Liste() { return editor.Dxf.Elemente; }

    // One object drawn with the mouse as the drawing view hands it over: the first click, the
    // pointer tracked, the second click (a point needs only one).
    void MitMaus(QToolButton* knopf, Extended x1, Extended y1, Extended x2, Extended y2, bool mitShift = false)
    {
        neu->CheckBoxSSNeuMitMaus->setChecked(true);
        knopf->click();
        ASSERT_EQ(neu->ObjektNeuTyp, knopf);
        neu->ObjektNeuErstellenUndStartpunktSetzen(knopf, x1, y1, mitShift);
        neu->ObjektNeuEndpunktSetzen(knopf, x2, y2, x2, y2);
        neu->ObjektNeuErstellenAbschluss(knopf);
        neu->ObjektNeuZuruecksetzen(true, false);
    }

    QWidget kopf, edit;
    TObjektEditorStandIn editor;
    std::unique_ptr<TObjektPanels> panels;
    std::unique_ptr<TObjektNeu> neu;
    int beeps = 0;
    bool shift = false;
    QString anweisung;
    std::string info;
};

TEST_F(NeueObjekte, KnoepfeOhneMausSetzenObjekteFortlaufend)
{
    editor.OX = editor.OY = 5;
    neu->CheckBoxSSNeuMitMaus->setChecked(false);
    struct Fall {
        bool Shift;
        std::vector<std::vector<double>> Linien;
    };
    const Fall faelle[] = {
        {false, {{5, 5, 15, 5}, {15, 5, 15, 15}, {15, 15, 5, 15}, {5, 15, 5, 5}}},
        {true, {{5, 5, -5, 5}, {-5, 5, -5, 15}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Shift);
        Liste().clear();
        editor.Akt = nullptr;
        editor.Marken.clear();
        editor.Fokus = -1;
        shift = f.Shift;
        for (std::size_t i = 0; i < f.Linien.size(); ++i) {
            neu->ToolButtonSSNeuGerade->click();
            ASSERT_EQ(Liste().size(), i + 1);
            // Each new line goes after the marked one and becomes the current, only marked row.
            const TIntDxfEntity& l = *Liste()[i];
            EXPECT_EQ(editor.Akt, &l);
            EXPECT_EQ(editor.Marken, std::vector<int>{static_cast<int>(i)});
            EXPECT_EQ(l.Kennung, KennungNeuesObjekt);
            const auto& p = f.Linien[i];
            ErwarteStartEnde(l, p[0], p[1], p[2], p[3]);
        }
    }
    EXPECT_EQ(editor.History.Zurueck().front().Text, "Neues Geraden Objekt");
    EXPECT_EQ(editor.History.Zurueck().front().Art, verlauf_art::Hinzugefuegt);
    EXPECT_FALSE(panels->PanelSSNeuGerade->isHidden());
    EXPECT_GT(editor.Geaendert, 0);
    // "Neu B" after the eastward line heading east from (-5, 15): the left turn of radius 10.
    Liste().clear();
    editor.Akt = nullptr;
    editor.Marken.clear();
    shift = false;
    neu->ToolButtonSSNeuGerade->click();
    neu->ToolButtonSSNeuBogen->click();
    ASSERT_EQ(Liste().size(), 2u);
    const TIntDxfEntity& b = *Liste()[1];
    EXPECT_EQ(b.Art, drawing::entity_art::Bogen);
    EXPECT_NEAR(static_cast<double>(b.P1.X), 15, 1e-9);
    EXPECT_NEAR(static_cast<double>(b.P1.Y), 15, 1e-9);
    EXPECT_NEAR(static_cast<double>(b.P2.Y), 270, 1e-9);
    EXPECT_NEAR(static_cast<double>(b.P2.Z), 0, 1e-9);
    EXPECT_FALSE(panels->PanelSSNeuBogen->isHidden());
    EXPECT_TRUE(panels->PanelSSNeuGerade->isHidden());
    EXPECT_EQ(editor.History.Zurueck().front().Text, "Neues Bogen Objekt");
    // A circle continuing the arc leaves "Startpunkt erhalten" and "Endpunkt erhalten" as they
    // are; only the first circle of an empty editor unchecks them.
    neu->ToolButtonSSNeuKreis->click();
    ASSERT_EQ(Liste().size(), 3u);
    EXPECT_EQ(Liste()[2]->Art, drawing::entity_art::Kreis);
    EXPECT_TRUE(panels->CheckBoxSSNeuBogenSPE->isChecked());
    EXPECT_TRUE(panels->CheckBoxSSNeuBogenEPE->isChecked());
}

TEST_F(NeueObjekte, MausPunkteMitRasterUndInfoTexte)
{
    editor.OX = 10;
    editor.OY = 20;
    neu->ZEditSSNeuRaster->SetValueReal(0.5);
    neu->ToolButtonSSNeuGerade->click();
    EXPECT_TRUE(Liste().empty()); // nothing until the clicks
    EXPECT_EQ(anweisung, QStringLiteral("<fc:clRed><b>Neues Objekt erstellen:</b><fc:clMaroon> Bitte Startpunkt mit "
                                        "Maus markieren!  Abbrechen mit ESC-Taste"));
    neu->ObjektNeuErstellenUndStartpunktSetzen(neu->ToolButtonSSNeuGerade, 1.26, 2.74, false);
    ASSERT_EQ(neu->ObjektNeuListe.size(), 1u);
    EXPECT_TRUE(Liste().empty());
    EXPECT_TRUE(anweisung.contains(QStringLiteral("Bitte Endpunkt mit Maus markieren!")));
    // A snap point is taken as it is.
    neu->AndockArt = 2;
    neu->ObjektNeuEndpunktSetzen(neu->ToolButtonSSNeuGerade, 4.26, 2.5, 0, 0);
    EXPECT_EQ(info, "Endpunkt X:4.260 Y:2.500 L:2.760 W:0.000");
    neu->ObjektNeuErstellenAbschluss(neu->ToolButtonSSNeuGerade);
    neu->ObjektNeuZuruecksetzen(true, false);
    ASSERT_EQ(Liste().size(), 1u);
    ErwarteStartEnde(*Liste()[0], 11.5, 22.5, 14.26, 22.5);
    EXPECT_EQ(neu->ObjektNeuTyp, nullptr);
    EXPECT_EQ(neu->AndockArt, -1);
    EXPECT_TRUE(neu->ObjektNeuListe.empty());

    // The circle: radius on the raster, its info text.
    neu->ZEditSSNeuRaster->SetValueReal(1);
    neu->ToolButtonSSNeuKreis->click();
    EXPECT_TRUE(anweisung.contains(QStringLiteral("Bitte Mittelpunkt mit Maus markieren!")));
    neu->ObjektNeuErstellenUndStartpunktSetzen(neu->ToolButtonSSNeuKreis, 0, 0, false);
    neu->ObjektNeuEndpunktSetzen(neu->ToolButtonSSNeuKreis, 3.4, 0, 0, 0);
    EXPECT_EQ(info, "Akt Pos X:3.000 Y:0.000 R:3.000 D:6.000");
    EXPECT_NEAR(static_cast<double>(neu->ObjektNeuListe.front()->P2.X), 3, 1e-9);
    // A second click with nothing under construction is a cancel.
    neu->ObjektNeuListe.clear();
    neu->ObjektNeuEndpunktSetzen(neu->ToolButtonSSNeuKreis, 1, 1, 0, 0);
    EXPECT_EQ(anweisung, QStringLiteral("<fc:clRed><b>Neues Objekt erstellen:</b><fc:clMaroon> Abgebrochen!"));
    EXPECT_EQ(neu->ObjektNeuTyp, nullptr);
    EXPECT_EQ(Liste().size(), 1u);
}

TEST_F(NeueObjekte, BogenPunktUndTextMitDerMaus)
{
    neu->ZEditSSNeuRaster->SetValueReal(0);
    // The panels shown, so that the focus can go where the next value is typed.
    edit.show();
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(&edit));
    for (const bool mitShift : {false, true}) {
        MitMaus(neu->ToolButtonSSNeuBogen, 0, 0, 10, 0, mitShift);
        EXPECT_EQ(edit.focusWidget(), panels->ZEditSSNeuBogenRadius);
        const TIntDxfEntity& b = *editor.Akt;
        EXPECT_EQ(b.Richtung, mitShift ? drawing::richtung::Uhrzeiger : drawing::richtung::Gegenuhrzeiger);
        EXPECT_NEAR(static_cast<double>(b.P2.X), 5, 1e-9);
        ErwarteStartEnde(b, 0, 0, 10, 0);
        EXPECT_EQ(editor.History.Zurueck().front().Text, "Neues Bogen Objekt");
    }
    const std::size_t vorher = Liste().size();
    // One click makes a point: the view hands the same point as start and end.
    MitMaus(neu->ToolButtonSSNeuPunkt, 3, 4, 3, 4);
    ASSERT_EQ(Liste().size(), vorher + 1);
    EXPECT_EQ(editor.Akt->Art, drawing::entity_art::Punkt);
    EXPECT_NEAR(static_cast<double>(editor.Akt->P1.X), 3, 1e-9);
    EXPECT_EQ(edit.focusWidget(), panels->ZEditSSNeuGeradeSPX);
    MitMaus(neu->ToolButtonSSNeuText, 0, 0, 0, 10);
    EXPECT_EQ(editor.Akt->Art, drawing::entity_art::Text);
    EXPECT_EQ(editor.Akt->Text, "Text");
    Extended w = 0;
    drawing::EntityWinkelStart(*editor.Akt, w);
    EXPECT_NEAR(static_cast<double>(w), 90, 1e-6);
    EXPECT_EQ(panels->ZEditSSNeuGeradeText->text(), QStringLiteral("Text"));
    EXPECT_EQ(edit.focusWidget(), panels->ZEditSSNeuGeradeText);
}

class ObjektPanels : public NeueObjekte {
protected:
    // The given element becomes the only, current and focused object.
    TIntDxfEntity& Aktuell(std::unique_ptr<TIntDxfEntity> e)
    {
        Liste().push_back(std::move(e));
        editor.Akt = Liste().back().get();
        editor.Fokus = static_cast<int>(Liste().size()) - 1;
        editor.Marken = {editor.Fokus};
        panels->SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
        return *editor.Akt;
    }
    static std::unique_ptr<TIntDxfEntity> Viertelbogen()
    {
        auto b = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
        b->P2 = {10, 0, 90};
        return b;
    }
};

TEST_F(ObjektPanels, OeffnungswinkelGetippt)
{
    // The circle of "Neu K" (both boxes unchecked) with W 90: the arc from 135 to 225.
    neu->CheckBoxSSNeuMitMaus->setChecked(false);
    neu->ToolButtonSSNeuKreis->click();
    EXPECT_FALSE(panels->CheckBoxSSNeuBogenSPE->isChecked());
    EXPECT_FALSE(panels->CheckBoxSSNeuBogenEPE->isChecked());
    EXPECT_EQ(panels->ZEditSSNeuBogenW->ValueReal(), 360.0);
    Tippen(panels->ZEditSSNeuBogenW, QStringLiteral("90"));
    TIntDxfEntity& k = *editor.Akt;
    EXPECT_EQ(k.Art, drawing::entity_art::Bogen);
    EXPECT_NEAR(static_cast<double>(k.P2.Y), 135, 1e-9);
    EXPECT_NEAR(static_cast<double>(k.P2.Z), 225, 1e-9);
    EXPECT_NEAR(panels->ZEditSSNeuBogenSW->ValueReal(), 135, 1e-4); // the other fields follow

    // An arc opened to 360 with the boxes unchecked becomes a circle.
    TIntDxfEntity& b = Aktuell(Viertelbogen());
    Tippen(panels->ZEditSSNeuBogenW, QStringLiteral("360"));
    EXPECT_EQ(b.Art, drawing::entity_art::Kreis);
    EXPECT_EQ(beeps, 0);
    // Both boxes checked: above 359.9 refused with a beep.
    panels->CheckBoxSSNeuBogenSPE->setChecked(true);
    panels->CheckBoxSSNeuBogenEPE->setChecked(true);
    TIntDxfEntity& c = Aktuell(Viertelbogen());
    // Each keystroke counts: "3" and "36" are met through the kept points, "360" is refused and
    // leaves the arc of "36".
    Tippen(panels->ZEditSSNeuBogenW, QStringLiteral("36"));
    EXPECT_EQ(beeps, 0);
    const TIntDxfEntity bei36 = c;
    QTest::keyClicks(panels->ZEditSSNeuBogenW, QStringLiteral("0"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(c.Art, drawing::entity_art::Bogen);
    EXPECT_EQ(c.P1.X, bei36.P1.X);
    EXPECT_EQ(c.P2.X, bei36.P2.X);
    ErwarteStartEnde(c, 10, 0, 0, 10);
}

TEST_F(ObjektPanels, RadiusGetipptEinEintragProFeldbesuch)
{
    TIntDxfEntity& b = Aktuell(Viertelbogen());
    const std::size_t eintraege = editor.History.Zurueck().size();
    Tippen(panels->ZEditSSNeuBogenRadius, QStringLiteral("-10"));
    EXPECT_NEAR(static_cast<double>(b.P1.X), 10, 1e-4);
    EXPECT_NEAR(static_cast<double>(b.P1.Y), 10, 1e-4);
    ErwarteStartEnde(b, 10, 0, 0, 10);
    EXPECT_EQ(panels->ZEditSSNeuBogenRadius->text(), QStringLiteral("-10")); // kept as typed
    EXPECT_NEAR(panels->ZEditSSNeuBogenW->ValueReal(), 270, 1e-4);
    // Coming back from another window or from the field's context menu is the same visit.
    for (const Qt::FocusReason grund : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent zurueck(QEvent::FocusIn, grund);
        QApplication::sendEvent(panels->ZEditSSNeuBogenRadius, &zurueck);
    }
    QTest::keyClick(panels->ZEditSSNeuBogenRadius, Qt::Key_0);
    QTest::keyClick(panels->ZEditSSNeuBogenRadius, Qt::Key_Backspace);
    EXPECT_NEAR(static_cast<double>(b.P1.X), 10, 1e-4);
    // Three keystrokes (and the two more), one entry holding the arc as it was.
    ASSERT_EQ(editor.History.Zurueck().size(), eintraege + 1);
    const TVerlauf& e = editor.History.Zurueck().front();
    EXPECT_EQ(e.Art, verlauf_art::Geaendert);
    EXPECT_EQ(e.Index, editor.Fokus);
    ASSERT_TRUE(e.Kopie);
    EXPECT_EQ(e.Kopie->P1.X, 0);
    EXPECT_FALSE(editor.Getrennt.empty());
    // Entering the field again and typing records a second entry; 5 is raised with a beep.
    Tippen(panels->ZEditSSNeuBogenRadius, QStringLiteral("5"));
    EXPECT_EQ(editor.History.Zurueck().size(), eintraege + 2);
    EXPECT_GT(beeps, 0);
    EXPECT_NEAR(static_cast<double>(b.P2.X), 7.0711, 1e-4);
    // Undo brings the arc of the first entry back.
    editor.History.Rueckgaengig(Liste());
    EXPECT_NEAR(static_cast<double>(Liste()[0]->P1.X), 10, 1e-4);
    EXPECT_NEAR(static_cast<double>(Liste()[0]->P2.X), 10, 1e-4);
    // Only the start kept: radius 20 moves the centre to (-10, 0).
    panels->CheckBoxSSNeuBogenEPE->setChecked(false);
    TIntDxfEntity& c = Aktuell(Viertelbogen());
    Tippen(panels->ZEditSSNeuBogenRadius, QStringLiteral("20"));
    EXPECT_NEAR(static_cast<double>(c.P1.X), -10, 1e-4);
    EXPECT_NEAR(static_cast<double>(c.P1.Y), 0, 1e-4);
}

TEST_F(ObjektPanels, GeradeEndpunktEndwinkelUndKnoepfe)
{
    editor.OX = 1;
    auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    l->P2 = {10, 0, 0};
    TIntDxfEntity& g = Aktuell(std::move(l));
    EXPECT_FALSE(panels->PanelSSNeuGerade->isHidden());
    EXPECT_NEAR(panels->ZEditSSNeuGeradeSPX->ValueReal(), -1, 1e-9); // relative to the offset
    const int geaendert = editor.Geaendert;
    Tippen(panels->ZEditSSNeuGeradeEPY, QStringLiteral("5"));
    ErwarteStartEnde(g, 0, 0, 10, 5);
    EXPECT_GT(editor.Geaendert, geaendert); // the view rebuilds its picture
    EXPECT_NEAR(panels->ZEditSSNeuGeradeL->ValueReal(), std::hypot(10.0, 5.0), 1e-4);
    editor.History.Rueckgaengig(Liste());
    ErwarteStartEnde(*Liste()[0], 0, 0, 10, 0);

    // End angle 90: about the start with "Startpunkt erhalten", else about the end.
    struct Fall {
        bool SPE;
        double SX, SY, EX, EY;
    };
    for (const Fall& f : {Fall{true, 0, 0, 0, -10}, Fall{false, 10, 10, 10, 0}}) {
        auto m = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        m->P2 = {10, 0, 0};
        TIntDxfEntity& h = Aktuell(std::move(m));
        panels->CheckBoxSSNeuGeradeSPE->setChecked(f.SPE);
        Tippen(panels->ZEditSSNeuGeradeEW, QStringLiteral("90"));
        ErwarteStartEnde(h, f.SX, f.SY, f.EX, f.EY);
    }
    // The turn buttons record "Drehen 90° Objekt".
    auto m = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    m->P2 = {10, 0, 0};
    TIntDxfEntity& h = Aktuell(std::move(m));
    panels->SpeedButtonSSNeuGeSW90Rechts->click();
    ErwarteStartEnde(h, 0, 0, 0, -10);
    EXPECT_EQ(editor.History.Zurueck().front().Text, platform::qStringZuCp1252(QStringLiteral("Drehen 90° Objekt")));
    // "Winkel Tauschen" on a point keeps it where it is.
    auto p = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
    p->P1 = {3, 4, 0};
    TIntDxfEntity& q = Aktuell(std::move(p));
    panels->SpeedButtonSSNeuGeWTauschen->click();
    EXPECT_EQ(q.P1.X, 3);
    EXPECT_EQ(q.P1.Y, 4);
}

TEST_F(ObjektPanels, TextFontIsPickedInTheProgramsFontBox)
{
    auto t = drawing::NeueDxfEntity(drawing::entity_art::Text);
    t->Text = "ABC";
    t->TextHoehe = 5;
    TIntDxfEntity& e = Aktuell(std::move(t));
    auto* box = dynamic_cast<components::TFontComboBox*>(panels->FontComboBoxSSNeuGeradeSchrift);
    ASSERT_NE(box, nullptr) << "the object editor's font box is the program's font picker";
    edit.resize(400, 700);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    ASSERT_TRUE(box->isVisible());
    ASSERT_GE(box->count(), 2);
    // The user opens the list and clicks a TrueType font other than the first.
    int zeile = box->count() - 1;
    for (int i = box->count() - 1; i > 0; --i)
        if (box->itemData(i, components::TFontComboBox::PitchRolle).toInt() & 4) {
            zeile = i;
            if (box->itemText(i).startsWith(QStringLiteral("DejaVu")))
                break;
        }
    const QString name = box->itemText(zeile);
    box->showPopup();
    QAbstractItemView* liste = box->view();
    QTRY_VERIFY(liste->isVisible());
    const QModelIndex index = box->model()->index(zeile, 0);
    liste->scrollTo(index);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(index).center());
    QTRY_VERIFY(!liste->isVisible());
    // The text takes the font.
    drawing::TDxf& z = editor.Zeichnung();
    const std::int32_t s = z.SchriftIndex(e.StyleIndex, false);
    ASSERT_GE(s, 0);
    EXPECT_EQ(platform::cp1252ZuQString(z.Schriften[static_cast<std::size_t>(s)].Name).toUpper(), name.toUpper());
}

TEST_F(ObjektPanels, MausaktionenSetzenPunkteUndDocken)
{
    auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    l->P2 = {10, 0, 0};
    TIntDxfEntity& g = Aktuell(std::move(l));
    // "Punkt setzen" equally far from both ends sets the end point.
    panels->ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::PunktSetzen);
    EXPECT_TRUE(panels->MausPunktSetzen(5, 3));
    ErwarteStartEnde(g, 0, 0, 5, 3);
    EXPECT_TRUE(panels->MausPunktSetzen(1, 1)); // nearer to the start
    ErwarteStartEnde(g, 1, 1, 5, 3);
    EXPECT_FALSE(panels->WertVonMaus);
    // "End Punkt andocken" near the object's own end changes nothing; near another object's end it docks.
    auto anderes = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    anderes->P1 = {20, 20, 0};
    anderes->P2 = {30, 20, 0};
    Liste().push_back(std::move(anderes));
    panels->NaechstesElement = [this](Extended x, Extended) { return x > 15 ? 1 : 0; };
    panels->ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::EndPunktAndocken);
    EXPECT_FALSE(panels->MausPunktSetzen(5, 3));
    ErwarteStartEnde(g, 1, 1, 5, 3);
    EXPECT_TRUE(panels->MausPunktSetzen(21, 19));
    ErwarteStartEnde(g, 1, 1, 20, 20);
    // The lists follow each other; the table resets point actions unless Alt is held.
    panels->ListBoxSSNeuBoMaus->setCurrentRow(maus_aktion::MittelPunktSetzen);
    panels->ListBoxSSNeuBoMausClick(panels->ListBoxSSNeuBoMaus);
    EXPECT_EQ(panels->ListBoxSSNeuGeMaus->currentRow(), maus_aktion::EndPunktAndocken); // no item 9 there
    panels->ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::StartPunktSetzen);
    panels->ListBoxSSNeuBoMausClick(panels->ListBoxSSNeuGeMaus);
    EXPECT_EQ(panels->ListBoxSSNeuBoMaus->currentRow(), maus_aktion::StartPunktSetzen);
    panels->TabelleSSNeuObjekteEnter(true);
    EXPECT_EQ(panels->ListBoxSSNeuGeMaus->currentRow(), maus_aktion::StartPunktSetzen);
    panels->TabelleSSNeuObjekteEnter(false);
    EXPECT_EQ(panels->ListBoxSSNeuGeMaus->currentRow(), maus_aktion::ObjektSelektieren);
    EXPECT_EQ(panels->ListBoxSSNeuBoMaus->currentRow(), maus_aktion::ObjektSelektieren);
}

TEST_F(ObjektPanels, KlickImKonturModusMarkiertDieKette)
{
    // Three joined lines and a loose one; the continuation takes any element touching the point.
    const double punkte[][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {50, 50, 60, 50}};
    for (const auto& p : punkte) {
        auto l = drawing::NeueDxfEntity(drawing::entity_art::Linie);
        l->P1 = {p[0], p[1], 0};
        l->P2 = {p[2], p[3], 0};
        Liste().push_back(std::move(l));
    }
    editor.Akt = Liste()[3].get();
    panels->SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    panels->ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::KonturSelektieren);
    neu->Ansicht.NaechstesElement = [](Extended, Extended) { return 0; };
    int antwort = 0; // 0: follow; else the code the continuation answers with
    neu->Ansicht.Fortsetzung = [this, &antwort](Extended& x, Extended& y, int index) {
        if (antwort != 0)
            return antwort;
        for (std::size_t i = 0; i < Liste().size(); ++i) {
            const TIntDxfEntity& e = *Liste()[i];
            if (static_cast<int>(i) == index)
                continue;
            for (const bool p1 : {true, false}) {
                const auto& a = p1 ? e.P1 : e.P2;
                const auto& b = p1 ? e.P2 : e.P1;
                if (std::abs(static_cast<double>(a.X - x)) < 0.1 && std::abs(static_cast<double>(a.Y - y)) < 0.1) {
                    x = b.X;
                    y = b.Y;
                    return static_cast<int>(i);
                }
            }
        }
        return -1;
    };
    neu->HandleImage1MouseDownSSNeu(1, 0.5, false, false); // near the start of line 0
    EXPECT_EQ(editor.Marken, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(editor.Akt, Liste()[0].get());
    EXPECT_EQ(editor.Fokus, 0);
    // "Abbrechen" at the first junction keeps only the row reached last.
    antwort = -3;
    neu->HandleImage1MouseDownSSNeu(1, 0.5, false, false);
    EXPECT_EQ(editor.Marken, std::vector<int>{0});
}

// The contour window's own new objects, bound to its page and drawing view.
class NeueObjekteImFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        f = std::make_unique<TVELTOKontur>();
        contour_window_test_files::FensterMitEinerLinie(*f);
        seite = f->Objekte.get();
        ASSERT_NE(seite->Neu, nullptr);
        neu = seite->Neu;
        QApplication::processEvents();
    }
    void TearDown() override
    {
        f.reset();
        shell::SchliesseIniDateien();
    }

    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> f;
    TKonturObjekte* seite = nullptr;
    TObjektNeu* neu = nullptr;
};

TEST_F(NeueObjekteImFenster, AnsichtKlickEscapeUndSeitenwechsel)
{
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    drawing::TDxf& z = v.Zeichnung();
    ASSERT_TRUE(v.ObjektWerkzeugAktiv);
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());
    neu->CheckBoxSSNeuAndocken->setChecked(false);
    // A line drawn through the view's hooks, then Escape before the second click.
    neu->ToolButtonSSNeuGerade->click();
    EXPECT_TRUE(v.ObjektWerkzeugAktiv());
    EXPECT_TRUE(v.LabelPos2->Caption().contains(QStringLiteral("Bitte Startpunkt mit Maus markieren!")));
    v.ObjektPunkt(10, 10, true);
    EXPECT_EQ(v.ObjektNeuAnzahl(), 1);
    Extended sx = 0, sy = 0;
    v.ObjektNeuStart(sx, sy);
    EXPECT_NEAR(static_cast<double>(sx), 10, 1e-9);
    v.ObjektZeiger(20, 10, 20, 10, true);
    EXPECT_EQ(z.Elemente.size(), 1u);
    f->Texte->FormShortCut(Qt::Key_Escape, Qt::NoModifier, false);
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());
    EXPECT_TRUE(neu->ObjektNeuListe.empty());
    ASSERT_EQ(z.Elemente.size(), 1u);
    EXPECT_EQ(z.Elemente[0]->P2.X, 100);
    EXPECT_TRUE(f->Dokument->Verlauf().Zurueck().empty());

    // The second click ends the creation: one object, the tool disarmed.
    neu->ToolButtonSSNeuGerade->click();
    v.ObjektPunkt(10, 10, true);
    v.ObjektPunkt(20, 10, false);
    ASSERT_EQ(z.Elemente.size(), 2u);
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());
    ASSERT_TRUE(seite->AktNewSSEntity());
    ErwarteStartEnde(*seite->AktNewSSEntity(), 10, 10, 20, 10);
    EXPECT_EQ(f->Dokument->Verlauf().Zurueck().size(), 1u);

    // A point needs one press in the view.
    neu->ToolButtonSSNeuPunkt->click();
    EXPECT_TRUE(v.PunktWerkzeug());
    v.MausDown(Qt::LeftButton, Qt::NoModifier, 300, 300);
    ASSERT_EQ(z.Elemente.size(), 3u);
    EXPECT_EQ(seite->AktNewSSEntity()->Art, drawing::entity_art::Punkt);
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());

    // "Auswahlrechteck": a frame dragged over the whole picture marks every object in it.
    TObjektPanels* panels = &neu->Panels();
    panels->ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::Auswahlrechteck);
    panels->ListBoxSSNeuBoMausClick(panels->ListBoxSSNeuGeMaus);
    EXPECT_EQ(v.Cursor, CursorZiehen);
    seite->TabelleSSNeuObjekte->clearSelection();
    z.BerechneGrenzen(10, false, false);
    v.BitBtn5Click(); // the whole drawing in the picture
    QApplication::processEvents();
    const int w = v.PaintPanel1->width(), h = v.PaintPanel1->height();
    v.MausDown(Qt::LeftButton, Qt::NoModifier, 2, 2);
    v.MausMove(Qt::LeftButton, Qt::NoModifier, w - 3, h - 3);
    v.MausUp(Qt::LeftButton, Qt::NoModifier, w - 3, h - 3);
    EXPECT_EQ(seite->MarkierteZeilen(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(z.Elemente.size(), 3u);
    panels->ListBoxSSNeuGeMaus->setCurrentRow(maus_aktion::ObjektSelektieren);
    panels->ListBoxSSNeuBoMausClick(panels->ListBoxSSNeuGeMaus);
    EXPECT_NE(v.Cursor, CursorZiehen);

    // Leaving the page ends a pending creation.
    neu->ToolButtonSSNeuKreis->click();
    v.ObjektPunkt(0, 0, true);
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    QApplication::processEvents();
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());
    EXPECT_TRUE(neu->ObjektNeuListe.empty());
    EXPECT_EQ(z.Elemente.size(), 3u);
}

TEST_F(NeueObjekteImFenster, ASelektionFrameGoesToTheObjectToolsOnlyWithoutTheFreeContourPanel)
{
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    ASSERT_TRUE(f->ObjektWerkzeuge);
    int gezeigt = 0;
    f->ObjektWerkzeuge->BeimZeigen = [&](TObjektWerkzeugeDlg& dlg) {
        ++gezeigt;
        EXPECT_EQ(dlg.RahmenListe.size(), 1u);
        dlg.BitBtnAbbrechen->click();
    };
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("TabSheetSelekt")));
    TFreieKonturPanel* frei = FreieKonturPanel(*f);
    ASSERT_NE(frei, nullptr);
    struct Fall {
        bool FreiSichtbar;
        int Gezeigt;
    };
    for (const Fall& fall : {Fall{true, 0}, Fall{false, 1}}) {
        SCOPED_TRACE(fall.FreiSichtbar);
        frei->setVisible(fall.FreiSichtbar);
        ASSERT_EQ(frei->isVisible(), fall.FreiSichtbar);
        v.RahmenFertig(TAnsichtSeite::Selektion, -10, 110, -10, 10, Qt::NoModifier);
        EXPECT_EQ(gezeigt, fall.Gezeigt);
    }
}

} // namespace contour_window_new_objects_test

namespace contour_window_new_objects_test {

TEST_F(NeueObjekteImFenster, PfeilUndReturnWandernDurchDieFelder)
{
    // The fields built for the object editor walk with Return and the arrow keys like the
    // window's other fields.
    f->findChild<QWidget*>(QStringLiteral("PanelSSNeuEdit"))->show();
    seite->SetzeAktNewSSEntity(f->ZeichenAnsicht().Zeichnung().Elemente[0].get());
    neu->Panels().SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    for (QWidget* feld : {static_cast<QWidget*>(neu->Panels().ZEditSSNeuGeradeEPX),
                          static_cast<QWidget*>(neu->ZEditSSNeuRaster)}) {
        SCOPED_TRACE(feld->objectName().toStdString());
        feld->setFocus();
        QTRY_VERIFY(feld->hasFocus());
        QTest::keyClick(feld, Qt::Key_Return);
        QTRY_VERIFY(!feld->hasFocus());
    }
}

} // namespace contour_window_new_objects_test

namespace contour_window_new_objects_test {

TEST_F(NeueObjekteImFenster, FangMarkeFolgtDemZeigerOhneSpur)
{
    // While the pointer moves over snap points one red marker shows the latest of them; a
    // point without a snap removes it.
    TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    drawing::TEntityListe& marken = v.Zeichnung().Markenliste;
    neu->ToolButtonSSNeuGerade->click();
    for (const double x : {10.0, 20.0, 30.0}) {
        v.FangArt = 2;
        v.ObjektZeiger(x, 0, x, 0, false);
        ASSERT_EQ(marken.size(), 1u);
        EXPECT_EQ(static_cast<double>(marken.front()->P1.X), x);
    }
    v.FangArt = -1;
    v.ObjektZeiger(40, 0, 40, 0, false);
    EXPECT_TRUE(marken.empty());
}

} // namespace contour_window_new_objects_test
