// The contour window switched to English: the levels tree, the level filter of the object page,
// the new-object instructions and the object panels show their English texts, and German returns
// with the switch back.

#include "components/language.h"
#include "contour/document/contour_document.h"
#include "components/markup_label.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_new_objects.h"
#include "contour/window/contour_window_object_panels.h"
#include "contour/window/contour_window_object_shapes.h"
#include "contour/window/contour_window_objects.h"
#include "drawing/tdxf.h"
#include "platform/program_paths.h"
#include "platform/qt_text.h"
#include "shell/settings_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>

#include <map>
#include <memory>

#include "example_folder_fixture.h"
#include "qtry_gtest.h"
#include "test_folders.h"

namespace contour_window_english_test {

using namespace veltocam;
using contour::TVELTOKontur;

// Builds a window for each test whose levels tree nests a level row, a selection row and a
// roughing row, so that Text() can reach them by index. The language is set by a free function and
// not per window, so each test switches it itself and TearDown puts German back for the next one.
class EnglischesFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings files still open from an earlier test are closed before the program folder
        // changes to this test's own folder, and both steps come before the window is constructed.
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        f = std::make_unique<TVELTOKontur>();
        contour_window_test_files::FensterMitEinerLinie(*f);
        // One level, permanently displayed, with one selection that has a roughing list.
        ASSERT_FALSE(f->Dokument->Auftrag().EbenenList.empty());
        // front() needs the non-empty list asserted above. A fatal failure in SetUp makes
        // GoogleTest skip the test body, while TearDown still runs.
        auto& ebene = *f->Dokument->Auftrag().EbenenList.front();
        // With no description the level row consists of translatable words and its number, as in
        // "1  Ebene (dauerhaft einblenden)".
        ebene.Beschreibung.clear();
        ebene.DauerhaftEinblenden = 1;
        auto s = drawing::NeueSelectListData();
        // The list has no elements but is not null, and that is enough for the tree to show the
        // row "Werkzeug 1 CNC-Ausgabe".
        s->CNCListe[0] = std::make_unique<drawing::TEntityListe>();
        ebene.Selektionen.push_back(std::move(s));
        ebene.AktSelektion = 0;
        // The selection went straight into the job data, past the window, so the tree has to be
        // rebuilt before its rows can be read.
        f->FensterDienste->TabelleEbenenSetzeNodeBaum();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Runs first and whatever the test did, because a test may end with English still set.
        components::SetzeSprache(1);
        // The window is destroyed here and not with the fixture, so that it is gone before the
        // settings files are closed.
        f.reset();
        shell::SchliesseIniDateien();
    }

    // The texts a user sees, by place.
    QString Text(const QString& wo)
    {
        // Controls and indexes are looked up again on each call, so nothing read before a language
        // switch is reused after it.
        contour::TKonturObjekte& seite = *f->Objekte;
        contour::TObjektPanels& p = *seite.Panels;
        contour::TEbenenBaum* baum = contour::EbenenBaumVon(*f);
        auto* modell = qobject_cast<QStandardItemModel*>(baum->model());
        const QModelIndex ebene = modell->index(0, 0);
        // The same row and column under the level's index give its first selection; "roughing row"
        // goes one step deeper, to that selection's first child.
        const QModelIndex selektion = modell->index(0, 0, ebene);
        auto* filter = f->findChild<QComboBox*>(QStringLiteral("ComboBoxSSEbeneE"));
        if (wo == "tree title 0")
            return modell->headerData(0, Qt::Horizontal).toString();
        if (wo == "level row")
            return ebene.data().toString();
        if (wo == "roughing row")
            return modell->index(0, 0, selektion).data().toString();
        if (wo == "level filter 0")
            return filter->itemText(0);
        if (wo == "level filter 1")
            return filter->itemText(1);
        if (wo == "arc mouse 0")
            return p.ListBoxSSNeuBoMaus->item(0)->text();
        if (wo == "arc mouse 12")
            return p.ListBoxSSNeuBoMaus->item(12)->text();
        if (wo == "line mouse 8")
            return p.ListBoxSSNeuGeMaus->item(8)->text();
        // An unknown place returns a text such as "?arc mouse 5", which matches no expected text,
        // so a mistyped name in the table fails the test.
        return QStringLiteral("?") + wo;
    }

    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> f;
};

TEST_F(EnglischesFenster, SwitchingLanguageRetranslatesTheNewControls)
{
    struct Fall {
        const char* wo;
        const char* deutsch;
        const char* englisch;
    };
    // The spaces count, since the texts are compared whole: the tree title ends in a blank and the
    // level row has two blanks after its number.
    const Fall faelle[] = {
        {"tree title 0", "Ebene ", "Level "},
        {"level row", "1  Ebene (dauerhaft einblenden)", "1  Level (display permanently)"},
        {"roughing row", "Werkzeug 1 CNC-Ausgabe", "Tool 1 CNC-Creation"},
        {"level filter 0", "Keine", "None"},
        {"level filter 1", "Alle", "All"},
        {"arc mouse 0", "Objekt selektieren", "Select object"},
        {"arc mouse 12", "End Winkel setzen", "Set end angle"},
        {"line mouse 8", "End Punkt andocken", "Dock end point"},
    };
    // No language is set before this round, so it also checks that a new window starts in German.
    for (const Fall& c : faelle)
        EXPECT_EQ(Text(c.wo), QString::fromUtf8(c.deutsch)) << c.wo;
    components::SetzeSprache(2);
    for (const Fall& c : faelle)
        EXPECT_EQ(Text(c.wo), QString::fromUtf8(c.englisch)) << c.wo;
    // The way back matters on its own: a control that could translate from German but not from
    // English would pass the second round and fail here.
    components::SetzeSprache(1);
    for (const Fall& c : faelle)
        EXPECT_EQ(Text(c.wo), QString::fromUtf8(c.deutsch)) << c.wo << " back in German";
}

TEST_F(EnglischesFenster, NewObjectsAndPanelEditsSpeakEnglish)
{
    components::SetzeSprache(2);
    contour::TKonturObjekte& seite = *f->Objekte;
    contour::TObjektNeu& neu = *seite.Neu;
    contour::TKonturZeichenAnsicht& v = f->ZeichenAnsicht();

    // Mouse creation of a line: the instruction in English, then its undo text.
    neu.CheckBoxSSNeuAndocken->setChecked(false);
    neu.CheckBoxSSNeuMitMaus->setChecked(true);
    // The click starts the drawing tool; with the mouse option checked, the view asks for the
    // first point instead of creating the line at once.
    neu.ToolButtonSSNeuGerade->click();
    // The caption is compared with its colour and bold tags, so a change of the markup fails here
    // as well as a change of the words.
    EXPECT_EQ(v.LabelPos2->Caption(), QStringLiteral("<fc:clRed><b>Create New Object:</b><fc:clMaroon> Please mark "
                                                     "startpoint with mouse!  Cancel with ESC"));
    v.ObjektPunkt(10, 10, true);
    EXPECT_TRUE(v.LabelPos2->Caption().contains(QStringLiteral("Please mark endpoint with mouse!")));
    // The second point completes the line: the tool switches itself off and the undo entry is
    // written.
    v.ObjektPunkt(20, 10, false);
    EXPECT_FALSE(v.ObjektWerkzeugAktiv());
    ASSERT_FALSE(f->Dokument->Verlauf().Zurueck().empty()); // newest first
    // The history keeps its texts in code page 1252, so they are converted before the comparison.
    EXPECT_EQ(platform::cp1252ZuQString(f->Dokument->Verlauf().Zurueck().front().Text), QStringLiteral("New Line object"));

    // The line panel of the new line: its kinds, and the undo text of a turn by 90 degrees.
    contour::TObjektPanels& p = *seite.Panels;
    ASSERT_NE(seite.AktNewSSEntity(), nullptr);
    // Filled by a direct call for the line just created, so the panel's fields and its kinds
    // belong to that entity.
    p.SetzeSSNeuPanelundFelderNachAktNewSSEntity(false);
    ASSERT_EQ(p.ComboBoxSSNeuGeradeTyp->count(), 2);
    EXPECT_EQ(p.ComboBoxSSNeuGeradeTyp->itemText(0), QStringLiteral("Drawing"));
    EXPECT_EQ(p.ComboBoxSSNeuGeradeTyp->itemText(1), QStringLiteral("Dimensioning"));
    p.SpeedButtonSSNeuGeSW90Rechts->click();
    // The turn has put its own entry in front of "New Line object", so the same front() now yields
    // a different text.
    EXPECT_EQ(platform::cp1252ZuQString(f->Dokument->Verlauf().Zurueck().front().Text), QString::fromUtf8("Turn object 90°"));
}

// In English the view's labels speak English: the information of the line under the pointer, the
// zoom and the measuring hint of the pointer's position; and the object page's "Dupliz" is "Dupl.".
TEST_F(EnglischesFenster, TheViewsLabelsAndTheObjectToolBarSpeakEnglish)
{
    components::SetzeSprache(2);
    contour::TKonturZeichenAnsicht& v = f->ZeichenAnsicht();
    ASSERT_FALSE(v.Zeichnung().Elemente.empty());
    const drawing::TIntDxfEntity& linie = *v.Zeichnung().Elemente.front();
    QString info;
    // One call delivers the text twice, to the string passed in and to LabelPos2; GetDxfEntityInfo
    // further down is checked by its string alone.
    v.SetzeDxfEntityInfo(1, linie, info);
    EXPECT_TRUE(info.startsWith(QStringLiteral("Line  "))) << info.toStdString();
    EXPECT_EQ(v.LabelPos2->Caption(), info);
    QString klartext;
    v.GetDxfEntityInfo(1, linie, klartext);
    EXPECT_TRUE(klartext.startsWith(QStringLiteral("Line  "))) << klartext.toStdString();
    v.ZeigeLabel1Prozent();
    EXPECT_TRUE(v.Label1Prozent->text().startsWith(QStringLiteral("DXF zoom "))) << v.Label1Prozent->text().toStdString();
    v.MausMove(Qt::NoButton, {}, 20, 20);
    EXPECT_TRUE(v.LabelPos1->Caption().contains(QStringLiteral("Length measurement: start/end with the right mouse button")))
        << v.LabelPos1->Caption().toStdString();
    // The pattern is case-sensitive: "DXF zoom " passes, while a leftover German "Zoom" would be
    // found.
    for (const QString& text : {info, klartext, v.Label1Prozent->text(), v.LabelPos1->Caption()})
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("Gerade|Zoom|L\u00e4ngenmessung|Maustaste"))))
            << text.toStdString();
    EXPECT_EQ(f->Objekte->Formen->ToolButtonSSDuplizieren->text(), QStringLiteral("Dupl."));
}

TEST_F(EnglischesFenster, ObjectPanelsLabelsBoxesAndHintsFollowTheSwitch)
{
    contour::TObjektPanels& p = *f->Objekte->Panels;
    // Every label, check box and hint of the arc and the line panel, by the widget that shows it.
    const auto texte = [&p] {
        // The key is the widget's object name plus " text" or " hint", so a control with both
        // keeps two entries, and the maps of two languages can be compared key by key.
        std::map<QString, QString> t;
        for (QWidget* panel : {p.PanelSSNeuBogen, p.PanelSSNeuGerade})
            for (QWidget* w : panel->findChildren<QWidget*>()) {
                // Labels without a text are left out, as there is nothing in them to translate.
                if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
                    t[w->objectName() + QStringLiteral(" text")] = l->text();
                if (auto* b = qobject_cast<QCheckBox*>(w))
                    t[w->objectName() + QStringLiteral(" text")] = b->text();
                if (!w->toolTip().isEmpty())
                    t[w->objectName() + QStringLiteral(" hint")] = w->toolTip();
            }
        return t;
    };
    const auto deutsch = texte();
    // Guards against an empty pass: if the panels yielded no widgets, the loop below would check
    // nothing and succeed.
    ASSERT_GT(deutsch.size(), 20u);
    EXPECT_EQ(deutsch.at("LabelZEditSSNeuGeradeL text"), QString::fromUtf8("L\u00e4nge"));
    components::SetzeSprache(2);
    // Texts that read alike in both languages.
    const QSet<QString> gleich = {"Radius", "W", "Text"};
    for (const auto& [wo, text] : texte()) {
        // A key starting with a blank comes from a widget without an object name; several of those
        // would overwrite each other in the map.
        EXPECT_FALSE(wo.startsWith(QStringLiteral(" "))) << "a text without a name: " << text.toStdString();
        if (gleich.contains(text))
            continue;
        // at() throws when the English map has a key the German one lacks, so a text that appears
        // only after the switch also fails the test.
        EXPECT_NE(text, deutsch.at(wo)) << wo.toStdString() << " stays German: " << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\u00e4\u00f6\u00fc\u00df]")))) << wo.toStdString();
    }
    EXPECT_EQ(p.CheckBoxSSNeuGeradeSPE->text(), "Keep start point");
    components::SetzeSprache(1);
    // Comparing the whole maps finds texts that stayed English as well as entries that vanished or
    // were added.
    EXPECT_EQ(texte(), deutsch);
}

} // namespace contour_window_english_test
