#include "contour/window/contour_window.h"
#include "contour/document/contour_document.h"

#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels_tree.h"
#include "contour/window/contour_window_tool_grid.h"
#include "dialog_helper.h"
#include "example_folder_fixture.h"
#include "drawing/render/dxf_gl_widget.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "view_text_pixels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kontur_picken_test {

namespace drawing = veltocam::drawing;
using namespace veltocam::contour;

using contour_window_test_files::Linie;

std::string Kreis(double x, double y, double r);

std::string Zeichnung(const std::string& elemente)
{
    return "0\nSECTION\n2\nENTITIES\n" + elemente + "0\nENDSEC\n0\nEOF\n";
}

// Answers the questions that open one after the other with the given buttons; keeps what each
// question showed.
class Antworten {
public:
    explicit Antworten(QStringList knoepfe) : rest_(std::move(knoepfe)) { naechste(); }
    QStringList Texte;
    QList<QStringList> Knoepfe;
    QList<QPoint> Orte;
    // Whether the window was the program's dialog contour window while each question was open.
    QList<bool> DialogFenster;
    bool Fertig() const { return rest_.isEmpty(); }

private:
    void naechste()
    {
        if (rest_.isEmpty())
            return;
        antworten_.push_back(std::make_unique<shell_test::DialogAntwort>([this](QWidget* d) {
            QString text;
            for (const QLabel* l : d->findChildren<QLabel*>())
                text += l->text();
            Texte << text;
            QStringList knoepfe;
            for (const QPushButton* b : d->findChildren<QPushButton*>())
                knoepfe << b->text();
            Knoepfe << knoepfe;
            Orte << d->pos();
            DialogFenster << (veltocam::shell::DialogKonturFenster() != nullptr);
            const QString knopf = rest_.takeFirst();
            naechste();
            // a question without that button fails the test and is left with its last button
            // ("Abbrechen"), which ends what asked
            if (!shell_test::DrueckeKnopf(d, knopf)) {
                const QList<QPushButton*> alle = d->findChildren<QPushButton*>();
                if (alle.isEmpty())
                    static_cast<QDialog*>(d)->reject();
                else
                    alle.back()->click();
            }
        }));
    }
    QStringList rest_;
    std::vector<std::unique_ptr<shell_test::DialogAntwort>> antworten_;
};

class KonturPicken : public contour_window_test_files::BeispielOrdner {
protected:
    void SetUp() override
    {
        BeispielOrdner::SetUp();
        // A rectangle of four lines and an open chain of three.
        Schreibe("rechteck.dxf", Zeichnung(Linie(0, 0, 100, 0) + Linie(100, 0, 100, 50) + Linie(100, 50, 0, 50) +
                                           Linie(0, 50, 0, 0)));
        Schreibe("treppe.dxf", Zeichnung(Linie(0, 0, 40, 0) + Linie(40, 0, 40, 40) + Linie(40, 40, 80, 40)));
        // Two lines crossing at (50, 0).
        Schreibe("kreuz.dxf", Zeichnung(Linie(0, 0, 100, 0) + Linie(50, -50, 50, 50)));
        // Three lines meeting at (40, 0).
        Schreibe("gabel.dxf", Zeichnung(Linie(0, 0, 40, 0) + Linie(40, 0, 80, 0) + Linie(40, 0, 40, 40)));
        contour_window_test_files::FensterZeigen(f, 1400, 900);
    }
    // Loads the file through the load button and opens the "Selektion" page.
    void Lade(const char* name)
    {
        ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei(name));
        f.findChild<QPushButton*>("BitBtn9")->click();
        ASSERT_FALSE(f.ZeichenAnsicht().Zeichnung().Elemente.empty());
        f.findChild<QTabWidget*>("PageControlHaupt")->setCurrentWidget(f.findChild<QWidget*>("TabSheetKonv"));
        f.findChild<QTabWidget*>("PageControlKonv")->setCurrentWidget(f.findChild<QWidget*>("TabSheetSelekt"));
        QApplication::processEvents();
        // The picture area changed its size with the pages: the whole drawing into view ("Opti").
        f.ZeichenAnsicht().BitBtn5Click();
        f.ZeichenAnsicht().Leerlauf();
        QApplication::processEvents();
    }
    // A plate of holes of radius 5, Spalten in a row 20 apart, written and loaded; the centre of
    // hole i.
    std::function<QPointF(int)> LadePlatte(int Anzahl, int Spalten)
    {
        const auto mitte = [Spalten](int i) { return QPointF(20.0 + (i % Spalten) * 20.0, 20.0 + (i / Spalten) * 20.0); };
        std::string loecher;
        for (int i = 0; i < Anzahl; ++i)
            loecher += kontur_picken_test::Kreis(mitte(i).x(), mitte(i).y(), 5);
        Schreibe("platte.dxf", kontur_picken_test::Zeichnung(loecher));
        fenster_controls::DateiListeVon(f)->AktualisiereListe(true);
        Lade("platte.dxf");
        return mitte;
    }
    // A left click into the drawing view at a drawing point.
    void Klicke(double x, double y, Qt::KeyboardModifiers tasten = {})
    {
        auto& ansicht = f.ZeichenAnsicht();
        ansicht.Leerlauf();
        int px = 0, py = 0, t = 0;
        ansicht.Image1->Zeichner().WeltZuBildschirm(x, y, 0, px, py, t);
        ASSERT_TRUE(ansicht.Image1->rect().contains(px, py)) << px << " " << py;
        QTest::mouseClick(ansicht.Image1, Qt::LeftButton, tasten, QPoint(px, py));
    }
    template <class T>
    T* Control(const char* name)
    {
        T* w = f.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Tippe(const char* edit, const QString& text)
    {
        auto* e = Control<veltocam::components::TZEdit>(edit);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    TKonturAuftrag& Auftrag() { return f.Dokument->Auftrag(); }
    drawing::TEbeneData& Ebene(std::size_t i) { return *Auftrag().EbenenList.at(i); }
    std::vector<int> Marken()
    {
        std::vector<int> m;
        for (const auto& e : f.ZeichenAnsicht().Zeichnung().Elemente)
            m.push_back(e->Marke);
        return m;
    }
    QString Text(const char* label) { return Control<QLabel>(label)->text(); }

    TVELTOKontur f;
};

} // namespace kontur_picken_test

using kontur_picken_test::Antworten;
using kontur_picken_test::KonturPicken;
namespace art = veltocam::toolpath::selektion_art;
namespace drawing = veltocam::drawing;

TEST_F(KonturPicken, ARectanglePickedWithKonturIsOneClosedSelectionWithItsRoughingPath)
{
    Lade("rechteck.dxf");
    ASSERT_EQ(Auftrag().EbenenList.size(), 1u);
    EXPECT_EQ(Text("LabelAktEbene"), "Ebene  1/1");
    EXPECT_EQ(Auftrag().Parameter.ToolBarS1, art::Kontur);

    // A roughing tool of the tool table, chosen and switched on through the level's controls;
    // depth 10 with an infeed of 4 gives three infeeds.
    f.Dokument->Werkzeuge().SetzeZelle(0, 1, "Schaftfraeser");
    f.Dokument->Werkzeuge().SetzeZelle(1, 1, "T1");
    f.Dokument->Werkzeuge().SetzeZelle(2, 1, "6");
    f.Dokument->Werkzeuge().SetzeZelle(6, 1, "4");
    f.WerkzeugGitter->TabelleNeu();
    Tippe("ZEditStart0", "10");
    auto* werkzeug = Control<QComboBox>("ComboBoxE1");
    ASSERT_EQ(werkzeug->count(), 1);
    EXPECT_TRUE(werkzeug->itemText(0).startsWith("T1 ")) << werkzeug->itemText(0).toStdString();
    werkzeug->setCurrentIndex(0);
    emit werkzeug->activated(0);
    Control<QCheckBox>("CheckBoxE1")->click();
    EXPECT_EQ(Ebene(0).StartZ, 10.0);
    EXPECT_EQ(Ebene(0).Werkzeug[0], "T1");
    EXPECT_EQ(Ebene(0).WerkzeugAktiv[0], 1);
    EXPECT_EQ(Ebene(0).Zustellungen[0], 3);
    EXPECT_EQ(Control<QSpinBox>("SpinEditE1")->value(), 3);
    EXPECT_EQ(Ebene(0).WerkzeugRadius[0], 3.0);

    shell_test::DialogAntwort keineFrage([](QWidget* d) { d->close(); });
    Klicke(50, 2);
    EXPECT_EQ(keineFrage.gesehen, 0);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
    const drawing::TSelectListData& s = *Ebene(0).Selektionen[0];
    EXPECT_TRUE(s.Geschlossen);
    EXPECT_EQ(s.Art, art::Kontur);
    ASSERT_TRUE(s.EntryListe);
    EXPECT_EQ(s.EntryListe->size(), 4u);
    EXPECT_EQ(Marken(), (std::vector<int>{-1, 1, 1, 1}));
    ASSERT_TRUE(s.CNCListe[0]);
    EXPECT_FALSE(s.CNCListe[0]->empty());
    EXPECT_FALSE(s.CNCListe[1]);
    EXPECT_EQ(fenster_controls::SelektLabelVon(f)->text(), "Selektion  1/1");

    // A second click on the picked contour with "Kontur" takes the selection away again.
    Klicke(100, 25);
    EXPECT_TRUE(Ebene(0).Selektionen.empty());
    EXPECT_EQ(Marken(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(fenster_controls::SelektLabelVon(f)->text(), "Selektion  0/0");
}

TEST_F(KonturPicken, NewLevelAndTheLevelSpinButtonDecideWhereAPickGoes)
{
    Lade("rechteck.dxf");
    auto* neu = Control<QToolButton>("ToolButtonE1");
    auto* oben = Control<QToolButton>("ToolButtonE3");
    auto* unten = Control<QToolButton>("ToolButtonE4");
    EXPECT_EQ(neu->text(), "Neu");
    EXPECT_FALSE(oben->isEnabled());
    EXPECT_FALSE(unten->isEnabled());

    Tippe("ZEditEnde0", "-2");
    neu->click();
    ASSERT_EQ(Auftrag().EbenenList.size(), 2u);
    EXPECT_EQ(Auftrag().AktEbeneIndex(), 1);
    EXPECT_EQ(Text("LabelAktEbene"), "Ebene  2/2");
    EXPECT_EQ(Ebene(1).EndZ, -2.0); // a copy of the level it was made from
    EXPECT_TRUE(oben->isEnabled());
    EXPECT_FALSE(unten->isEnabled());

    Klicke(50, 2);
    EXPECT_TRUE(Ebene(0).Selektionen.empty());
    ASSERT_EQ(Ebene(1).Selektionen.size(), 1u);

    // Back to the first level: its drawing elements are free, a pick goes there.
    Control<QToolButton>("SpinButtonAktEbeneUp")->click();
    EXPECT_EQ(Auftrag().AktEbeneIndex(), 0);
    EXPECT_EQ(Text("LabelAktEbene"), "Ebene  1/2");
    EXPECT_EQ(Marken(), (std::vector<int>{0, 0, 0, 0}));
    Klicke(50, 2);
    EXPECT_EQ(Ebene(0).Selektionen.size(), 1u);
    EXPECT_EQ(Ebene(1).Selektionen.size(), 1u);
    EXPECT_EQ(Marken(), (std::vector<int>{-1, 1, 1, 1}));

    // With Shift the new level takes the defaults page: plate thickness and end depth.
    f.Einstellungen().SetReal("ZEditPlattenStearke", 12);
    f.Einstellungen().SetReal("ZEditEndtiefe", -3);
    QTest::mouseClick(neu, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(Auftrag().EbenenList.size(), 3u);
    EXPECT_EQ(Ebene(2).StartZ, 12.0);
    EXPECT_EQ(Ebene(2).EndZ, -3.0);
    EXPECT_EQ(Control<veltocam::components::TZEdit>("ZEditStart0")->text(), "12.00");
    EXPECT_EQ(Text("LabelAktEbene"), "Ebene  3/3");

    // A new load starts again with one empty level.
    Lade("rechteck.dxf");
    ASSERT_EQ(Auftrag().EbenenList.size(), 1u);
    EXPECT_TRUE(Ebene(0).Selektionen.empty());
    EXPECT_EQ(Text("LabelAktEbene"), "Ebene  1/1");
    EXPECT_EQ(Auftrag().Fenster.SelektionsZaehler, 1);
}

TEST_F(KonturPicken, AnOpenChainIsFinishedAsTheQuestionIsAnswered)
{
    struct Fall {
        QStringList antworten;
        std::size_t selektionen;
        std::size_t elemente;
        bool geschlossen;
    };
    const Fall faelle[] = {
        {{"Fertig"}, 1, 3, false},
        {{"Gerade"}, 1, 4, true},
        {{"Abbrechen"}, 0, 0, false},
        // The other direction finds nothing more; the second question has three buttons.
        {{"Richtung", "Abbrechen"}, 0, 0, false},
        {{"Richtung", "Gerade"}, 1, 4, true},
    };
    Lade("treppe.dxf");
    const QPoint neben(f.Rueckfrage->GetMessageDlgToolBarSS1Left(), f.Rueckfrage->GetMessageDlgToolBarSS1Top());
    for (const Fall& fall : faelle) {
        const std::string name = fall.antworten.join('/').toStdString();
        Antworten antworten(fall.antworten);
        Klicke(20, 1);
        EXPECT_TRUE(antworten.Fertig()) << name;
        ASSERT_GE(antworten.Texte.size(), 1) << name;
        EXPECT_TRUE(antworten.Texte[0].contains("Das Ende der Kontursuche in der Suchrichtung ist erreicht!"));
        EXPECT_EQ(antworten.Knoepfe[0], (QStringList{"Gerade", "Richtung", "Fertig", "Abbrechen"}));
        EXPECT_EQ(antworten.Orte[0], neben);
        ASSERT_EQ(Ebene(0).Selektionen.size(), fall.selektionen) << name;
        if (fall.selektionen == 0) {
            EXPECT_EQ(Marken(), (std::vector<int>{0, 0, 0})) << name;
            continue;
        }
        const drawing::TSelectListData& s = *Ebene(0).Selektionen[0];
        EXPECT_EQ(s.EntryListe->size(), fall.elemente) << name;
        EXPECT_EQ(s.Geschlossen != 0, fall.geschlossen) << name;
        // Clicking it again takes it away for the next case.
        Klicke(20, 1);
        EXPECT_TRUE(Ebene(0).Selektionen.empty()) << name;
    }
}

// In English the questions of picking a chain and of loading a file speak English, buttons
// included: the open end in the search direction and in the other one, the junction, the
// crossing offered with Shift, the load of a large file and the load over a changed program.
TEST_F(KonturPicken, InEnglishThePickingAndLoadingQuestionsHoldNoGermanWord)
{
    struct Deutsch {
        ~Deutsch() { veltocam::components::SetzeSprache(1); }
    } zurueck;
    veltocam::components::SetzeSprache(2);
    QApplication::processEvents();
    // The German words of these questions found as whole words in a text.
    const auto deutscheWoerter = [](const QString& text) {
        static const char* const woerter[] = {"Kontur", "Kontursuche", "Richtung", "Fertig", "Abbrechen", "Gerade",
                                              "Geraden", "Siehe", "oder", "Datei", "Laden", "Konverter", "wurde",
                                              "verändert", "erstellt", "groß", "dauern", "verzweigt", "Objekt",
                                              "Grün", "Blau", "Anderen", "Nächster", "geschnitten", "schneidendes"};
        QStringList gefunden;
        for (const char* wort : woerter)
            if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QString::fromUtf8(wort)),
                                                 QRegularExpression::UseUnicodePropertiesOption)))
                gefunden << QString::fromUtf8(wort);
        return gefunden;
    };
    const QString offen = QStringLiteral("The selected contour is not completely closed, though!\n\nSee the red circles!\n\n"
                                         "Shall the contour be closed with a line?");
    const QString weiter = QStringLiteral("\nSee the red circle and the coloured objects!\n\n");
    QStringList texte, knoepfe;
    const auto gesehen = [&](const Antworten& a) {
        for (int i = 0; i < a.Texte.size(); ++i) {
            texte << a.Texte[i];
            knoepfe << a.Knoepfe[i];
        }
    };

    // The questions a click on the chain opens, answered in turn; the first ones as expected.
    struct Frage {
        QString text;
        QStringList knoepfe;
    };
    struct Fall {
        const char* datei;
        QStringList antworten;
        Qt::KeyboardModifiers tasten;
        QList<Frage> fragen;
    };
    const Fall faelle[] = {
        {"treppe.dxf",
         {"Direction", "Done"},
         {},
         {{"The contour search has come to its end in the search direction!\n\n" + offen +
               "\nor\nShall further objects be searched in the other direction?",
           {"Line", "Direction", "Done", "Cancel"}},
          {"The contour search has come to its end in the other direction!\n\n" + offen, {"Line", "Done", "Cancel"}}}},
        {"gabel.dxf",
         {"Green", "Done"},
         {},
         {{"Contour selection: (branch)\n\nThe contour branches at this point!" + weiter +
               "Which object shall the contour go on with?",
           {"Orange", "Green", "Other", "Done", "Cancel"}}}},
        {"kreuz.dxf",
         {"Cancel"},
         Qt::ShiftModifier,
         {{"Contour selection: (crossed)\n\nThe contour is crossed at this point!" + weiter +
               "Orange and green = crossing object\n\nWhich object shall the contour go on with?",
           {"Orange", "Green", "Blue", "Done", "Cancel"}}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        Lade(fall.datei);
        Antworten antworten(fall.antworten);
        Klicke(20, 1, fall.tasten);
        EXPECT_TRUE(antworten.Fertig());
        ASSERT_EQ(antworten.Texte.size(), fall.antworten.size());
        for (int i = 0; i < fall.fragen.size(); ++i) {
            EXPECT_EQ(antworten.Texte[i], fall.fragen[i].text);
            EXPECT_EQ(antworten.Knoepfe[i], fall.fragen[i].knoepfe);
        }
        gesehen(antworten);
    }

    // A file marked and "Laden" clicked: the one question that opens holds the texts expected and
    // is answered "Cancel".
    const auto ladeFrage = [&](const char* datei, const QStringList& teile) {
        Antworten antworten({"Cancel"});
        ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei(datei));
        f.findChild<QPushButton*>("BitBtn9")->click();
        EXPECT_TRUE(antworten.Fertig());
        ASSERT_EQ(antworten.Texte.size(), 1);
        for (const QString& teil : teile)
            EXPECT_TRUE(antworten.Texte[0].contains(teil)) << antworten.Texte[0].toStdString();
        EXPECT_EQ(antworten.Knoepfe[0], (QStringList{"Load", "Cancel"}));
        gesehen(antworten);
    };
    // A file of 11 MB: the question before it is shown.
    Schreibe("gross.dxf", std::string(11 * 1024 * 1024 + 1, ' '));
    fenster_controls::DateiListeVon(f)->AktualisiereListe(true);
    ladeFrage("gross.dxf", {"Load a file into the converter:", "The file gross.dxf is 11 MB in size.",
                            "Showing it may therefore take a little longer!"});
    // The program typed into, then another file loaded: the question whether to give it up.
    QPlainTextEdit* programm = fenster_controls::NCMemoVon(f);
    programm->setFocus();
    QTest::keyClicks(programm, "N10 G0 X0");
    ladeFrage("rechteck.dxf", {"Load a file into the converter:", "has been changed/created!",
                               "If you do not cancel now, these changes will be lost!"});
    EXPECT_EQ(texte.size(), 7);
    for (const QString& text : texte + knoepfe)
        EXPECT_TRUE(deutscheWoerter(text).isEmpty()) << deutscheWoerter(text).join(' ').toStdString() << " in: "
                                                     << text.toStdString();
}

TEST_F(KonturPicken, TheSelectionTypeButtonsDecideWhatAClickTakesOrRemoves)
{
    Lade("rechteck.dxf");
    auto* kontur = Control<QToolButton>("ToolButtonS1");
    auto* einzel = Control<QToolButton>("ToolButtonS2");
    auto* startEnde = Control<QToolButton>("ToolButtonS11");
    EXPECT_TRUE(kontur->isChecked());
    EXPECT_TRUE(Control<QToolButton>("ToolButtonB2")->isChecked()); // "G41M", the default

    // "Start/E.": the first click takes the start element, the second follows the chain from
    // it up to the clicked element.
    startEnde->click();
    EXPECT_EQ(Auftrag().Parameter.ToolBarS1, art::StartEnde);
    EXPECT_TRUE(startEnde->isChecked());
    EXPECT_FALSE(kontur->isChecked());
    Klicke(50, 2);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
    EXPECT_EQ(Ebene(0).Selektionen[0]->EntryListe->size(), 1u);
    Klicke(50, 48);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
    EXPECT_EQ(Ebene(0).Selektionen[0]->EntryListe->size(), 3u);
    EXPECT_EQ(Ebene(0).Selektionen[0]->Art, art::StartEnde);
    EXPECT_EQ(Marken(), (std::vector<int>{-1, 1, 1, 0}));

    // "Einzel" on an element of the selection takes only that element out; "Kontur" removes
    // the whole selection.
    einzel->click();
    Klicke(50, 48);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
    EXPECT_EQ(Ebene(0).Selektionen[0]->EntryListe->size(), 2u);
    EXPECT_EQ(Marken(), (std::vector<int>{-1, 1, 0, 0}));
    kontur->click();
    Klicke(50, 2);
    EXPECT_TRUE(Ebene(0).Selektionen.empty());
    EXPECT_EQ(Marken(), (std::vector<int>{0, 0, 0, 0}));

    // The zero-point offsets change the numbers shown, not what a click hits.
    f.Einstellungen().SetReal("ZEditOffsetX", 100);
    f.Einstellungen().SetReal("ZEditOffsetY", -30);
    Klicke(50, 2);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
    EXPECT_EQ(Ebene(0).Selektionen[0]->EntryListe->size(), 4u);
}

TEST_F(KonturPicken, AJunctionAsksWhichWayTheChainGoesOn)
{
    Lade("gabel.dxf");
    {
        // "Grün" takes the second branch; the open end then ends the chain with "Fertig".
        Antworten antworten({QString::fromUtf8("Grün"), "Fertig"});
        Klicke(20, 1);
        EXPECT_TRUE(antworten.Fertig());
        ASSERT_EQ(antworten.Texte.size(), 2);
        EXPECT_TRUE(antworten.Texte[0].contains("Die Kontur verzweigt an dieser Stelle!"));
        EXPECT_EQ(antworten.Knoepfe[0], (QStringList{"Orange", QString::fromUtf8("Grün"), "Anderen", "Fertig", "Abbrechen"}));
        ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
        EXPECT_EQ(Ebene(0).Selektionen[0]->EntryListe->size(), 2u);
        EXPECT_EQ(Marken(), (std::vector<int>{-1, 0, 1}));
    }
    {
        // Clicking it takes it away; "Abbrechen" at the junction leaves nothing.
        Klicke(20, 1);
        Antworten antworten({"Abbrechen"});
        Klicke(20, 1);
        EXPECT_TRUE(antworten.Fertig());
        EXPECT_TRUE(Ebene(0).Selektionen.empty());
        EXPECT_EQ(Marken(), (std::vector<int>{0, 0, 0}));
    }
}

TEST_F(KonturPicken, ShiftOffersTheCrossingsAndThePickShowsItsElementWhileTheWheelStaysWithTheDrawing)
{
    Lade("kreuz.dxf");
    auto& ansicht = f.ZeichenAnsicht();
    {
        // Without Shift the chain ends at the open end of the line: no crossing is offered.
        Antworten antworten({"Abbrechen"});
        Klicke(20, 1);
        EXPECT_TRUE(antworten.Fertig());
        ASSERT_EQ(antworten.Texte.size(), 1);
        EXPECT_TRUE(antworten.Texte[0].contains("Das Ende der Kontursuche in der Suchrichtung ist erreicht!"));
        EXPECT_TRUE(Ebene(0).Selektionen.empty());
        EXPECT_TRUE(ansicht.EntityInformationText.isEmpty()) << "nothing was taken";
    }
    // With Shift the crossing is asked first; orange continues along the picked line's part,
    // the open end is then finished.
    Antworten antworten({"Orange", "Fertig"});
    Klicke(20, 1, Qt::ShiftModifier);
    EXPECT_TRUE(antworten.Fertig());
    ASSERT_EQ(antworten.Texte.size(), 2);
    EXPECT_TRUE(antworten.Texte[0].startsWith("Kontur Selektion: (Geschnitten)")) << antworten.Texte[0].toStdString();
    EXPECT_EQ(antworten.Knoepfe[0], (QStringList{"Orange", QString::fromUtf8("Grün"), "Blau", "Fertig", "Abbrechen"}));
    EXPECT_EQ(antworten.DialogFenster, (QList<bool>{true, true}));
    ASSERT_EQ(Ebene(0).Selektionen.size(), 1u);
    const drawing::TEntityListe& liste = *Ebene(0).Selektionen[0]->EntryListe;
    ASSERT_EQ(liste.size(), 2u);
    // The information line names the picked element, as the view shows it for that copy.
    const QString gezeigt = ansicht.EntityInformationText;
    QString erwartet;
    ansicht.SetzeDxfEntityInfo(1, *liste[0], erwartet);
    EXPECT_FALSE(gezeigt.isEmpty());
    EXPECT_EQ(gezeigt, erwartet);
    // Once the questions are gone, the idle update hands the program's messages back.
    QTRY_VERIFY(veltocam::shell::DialogKonturFenster() == nullptr);
}

namespace kontur_picken_test {

std::string Kreis(double x, double y, double r)
{
    return "0\nCIRCLE\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" +
           std::to_string(r) + "\n";
}

// The heap bytes in use (malloc's own count, not the pages the process keeps).
double HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// Pixels within d of a drawing point's box that have about the colour c ($00BBGGRR).
int PixelInFarbe(const QImage& bild, veltocam::drawing::render::TDxfGLWidget& w, double x, double y, double d,
                 veltocam::drawing::TColor c)
{
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0, t = 0;
    w.Zeichner().WeltZuBildschirm(x - d, y - d, 0, px0, py0, t);
    w.Zeichner().WeltZuBildschirm(x + d, y + d, 0, px1, py1, t);
    const QRect r = QRect(QPoint(px0, py0), QPoint(px1, py1)).normalized().intersected(bild.rect());
    const int rot = c & 0xFF, gruen = (c >> 8) & 0xFF, blau = (c >> 16) & 0xFF;
    int n = 0;
    for (int yy = r.top(); yy <= r.bottom(); ++yy)
        for (int xx = r.left(); xx <= r.right(); ++xx) {
            const QRgb p = bild.pixel(xx, yy);
            n += std::abs(qRed(p) - rot) < 40 && std::abs(qGreen(p) - gruen) < 40 && std::abs(qBlue(p) - blau) < 40;
        }
    return n;
}

} // namespace kontur_picken_test

// Hole after hole picked on a plate of 600: each pick shows at once, the newest hole in the
// current selection's colour and the one before in the other selections' colour, and the picks hold
// what they picked, not a share of the drawing (its picture is not made again for a pick).
TEST_F(KonturPicken, PicksOnAPlateShowAtOnceAndHoldOnlyTheirSelections)
{
    using kontur_picken_test::PixelInFarbe;
    const auto mitte = LadePlatte(600, 30);
    auto& ansicht = f.ZeichenAnsicht();
    auto& bild = *ansicht.Image1;
    const auto picke = [&](int i) {
        Klicke(mitte(i).x() + 5, mitte(i).y());
        ansicht.Leerlauf();
        return bild.grabFramebuffer();
    };
    picke(0);
    const double vorher = kontur_picken_test::HeapInUse();
    const int picks = 40;
    QImage zuletzt;
    for (int i = 1; i <= picks; ++i)
        zuletzt = picke(i);
    const double jePick = (kontur_picken_test::HeapInUse() - vorher) / picks;
    ASSERT_EQ(Ebene(0).Selektionen.size(), static_cast<std::size_t>(picks + 1));
    // A hole's selection with its copy and tool-path lists takes a few kB; the drawing's picture
    // of 600 circles made again would be about 100 kB.
    EXPECT_LT(jePick, 30 * 1024.0);
    // A hole is a selection of one element, its start: drawn in the start colours.
    const auto& z = ansicht.Zeichnung();
    const auto farbe = [&](int i, veltocam::drawing::TColor c) {
        return PixelInFarbe(zuletzt, bild, mitte(i).x(), mitte(i).y(), 6, c);
    };
    EXPECT_GE(farbe(picks, z.FarbeAktSelektionStart), 3);
    EXPECT_EQ(farbe(picks, z.FarbeSelektionStart), 0);
    EXPECT_GE(farbe(picks - 1, z.FarbeSelektionStart), 3);
    EXPECT_EQ(farbe(picks - 1, z.FarbeAktSelektionStart), 0);
    EXPECT_EQ(farbe(picks + 1, z.FarbeSelektionStart), 0);
    EXPECT_EQ(farbe(picks + 1, z.FarbeAktSelektionStart), 0);
}

namespace kontur_picken_test {

// Every row of a tree model with all its items' values, in order, as text.
std::vector<std::string> BaumZeilen(const QStandardItemModel& M)
{
    std::vector<std::string> zeilen;
    const std::function<void(const QModelIndex&)> unter = [&](const QModelIndex& Eltern) {
        for (int r = 0; r < M.rowCount(Eltern); ++r) {
            QString zeile;
            for (int c = 0; c < M.columnCount(Eltern); ++c) {
                const QMap<int, QVariant> werte = M.itemData(M.index(r, c, Eltern));
                for (auto it = werte.begin(); it != werte.end(); ++it)
                    zeile += QStringLiteral("%1:%2=%3 ").arg(c).arg(it.key()).arg(QVariant(it.value()).toString());
            }
            zeilen.push_back(zeile.toStdString());
            unter(M.index(r, 0, Eltern));
        }
    };
    unter(QModelIndex());
    return zeilen;
}

} // namespace kontur_picken_test

// Picks beyond one block of drawn selections, zoom steps between them and a pick taken back in
// the middle: the picture always shows the selections there are (nothing left from a kept
// picture), and the levels tree, which updates only the rows a pick changed, holds the rows a
// tree built anew holds.
TEST_F(KonturPicken, PicturesAndLevelsTreeFollowPicksZoomsAndAPickTakenBack)
{
    using kontur_picken_test::PixelInFarbe;
    const auto mitte = LadePlatte(100, 10);
    auto& ansicht = f.ZeichenAnsicht();
    auto& bild = *ansicht.Image1;
    auto* baum = dynamic_cast<veltocam::contour::TEbenenBaum*>(f.findChild<QTreeView*>("TabelleEbenen"));
    ASSERT_NE(baum, nullptr);
    const auto picke = [&](int i) {
        Klicke(mitte(i).x() + 5, mitte(i).y());
        ansicht.Leerlauf();
    };
    const auto wieNeu = [&](const char* Schritt) {
        SCOPED_TRACE(Schritt);
        QStandardItemModel neu(0, veltocam::contour::EbenenBaumSpalten);
        veltocam::contour::EbenenBaumAbgleichen(neu, Auftrag().EbenenList, baum->ZyklusWort, baum->ZeilenHoehe());
        EXPECT_EQ(kontur_picken_test::BaumZeilen(baum->Modell()), kontur_picken_test::BaumZeilen(neu));
    };
    const auto& z = ansicht.Zeichnung();
    // Start pixels of hole i in the current selection's and in the other selections' colour.
    const auto farben = [&](const QImage& b, int i) {
        return std::pair{PixelInFarbe(b, bild, mitte(i).x(), mitte(i).y(), 6, z.FarbeAktSelektionStart),
                         PixelInFarbe(b, bild, mitte(i).x(), mitte(i).y(), 6, z.FarbeSelektionStart)};
    };
    for (int i = 0; i < 70; ++i)
        picke(i);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 70u);
    wieNeu("70 picks");
    // Zoomed in and out again with the view's buttons, then the next hole.
    Control<QAbstractButton>("BitBtn7")->click();
    ansicht.Leerlauf();
    Control<QAbstractButton>("BitBtn8")->click();
    ansicht.Leerlauf();
    picke(70);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 71u);
    // A second click on a hole of the first block takes its pick back.
    picke(5);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 70u);
    wieNeu("a pick taken back");
    QImage b = bild.grabFramebuffer();
    EXPECT_EQ(farben(b, 5), (std::pair{0, 0})) << "the pick taken back";
    EXPECT_GE(farben(b, 4).second, 3);
    EXPECT_GE(farben(b, 6).second, 3);
    EXPECT_GE(farben(b, 69).second, 3);
    EXPECT_EQ(farben(b, 80), (std::pair{0, 0}));
    // Zoomed in once more: the same selections at the new scale, and a pick there.
    Control<QAbstractButton>("BitBtn7")->click();
    ansicht.Leerlauf();
    picke(5);
    ASSERT_EQ(Ebene(0).Selektionen.size(), 71u);
    wieNeu("picked again");
    b = bild.grabFramebuffer();
    EXPECT_GE(farben(b, 5).first, 3) << "the newest pick is the current selection";
    EXPECT_GE(farben(b, 70).second, 3);
    EXPECT_GE(farben(b, 4).second, 3);
    // Rows of the levels tree clicked: selection 20 (hole 21) and then 30 (hole 31) becomes
    // current, so the other selections' picture holds as many selections as before, not the same.
    const auto waehle = [&](int k) {
        const QModelIndex i = baum->ZeilenIndex({veltocam::contour::baum_art::Selektion, 0, k});
        ASSERT_TRUE(i.isValid());
        baum->scrollTo(i);
        QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualRect(i).center());
        ansicht.Leerlauf();
        ASSERT_EQ(Ebene(0).AktSelektion, k);
    };
    waehle(20);
    waehle(30);
    b = bild.grabFramebuffer();
    EXPECT_GE(farben(b, 31).first, 3);
    EXPECT_EQ(farben(b, 21).first, 0);
    EXPECT_GE(farben(b, 21).second, 3);
    wieNeu("other current selections");
}
