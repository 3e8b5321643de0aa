/*
 * Drives the contour window through its loads: drawings, projects, NC programs, texts, a new
 * contour, and files that fail or are abandoned. Each test writes its input files first, shows a
 * window, and loads through the button, the list or DateiLaden. It then reads the result from
 * GeladeneArt, the drawing, the memos and the state of the tabs. Loads that ask something block in
 * modal dialogs, so a Dialoge object has to exist before such a load starts; its timer answers
 * from inside the dialog's event loop. Loads in one test share one window, so later checks depend
 * on what earlier loads left behind.
 */
#include "contour/window/contour_window.h"
#include "contour/document/contour_document.h"

#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_sel.h"
#include "platform/language_texts.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/settings_files.h"
#include "test_folders.h"
#include "example_folder_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
using veltocam::contour::TVELTOKontur;

namespace kontur_laden_test {

// Answers the modal dialogs that open, one action each, in order; keeps the texts it saw.
class Dialoge : public QObject {
public:
    // Give one action for each dialog expected, in the order they open. Once the actions are used
    // up, a further dialog gets no answer and stays open, and the load that opened it does not
    // return.
    explicit Dialoge(std::deque<std::function<void(QDialog&)>> aktionen) : aktionen_(std::move(aktionen))
    {
        // Polling by timer works because a modal dialog runs its own event loop: the load is
        // blocked inside it while this lambda still fires.
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The dialog answered last is skipped while it is still the active one; otherwise a
            // dialog that needs several ticks to close would use up the action meant for its
            // successor.
            if (d == nullptr || !d->isVisible() || d == letzter_ || aktionen_.empty())
                return;
            // Remembered before the action runs, so a dialog that outlives its action is not
            // answered twice.
            letzter_ = d;
            QString text;
            // Collects label texts at any depth, one per line. Text shown in other widgets, such
            // as buttons, does not appear here.
            for (const QLabel* l : d->findChildren<QLabel*>())
                text += l->text() + QLatin1Char('\n');
            Texte << text;
            // Moved into a local first, because pop_front destroys the stored function; the local
            // keeps it alive during the call.
            auto aktion = std::move(aktionen_.front());
            aktionen_.pop_front();
            aktion(*d);
        });
        // A tick every 15 ms until the object is destroyed, so the scope of a Dialoge object
        // limits which loads it answers.
        timer_.start(15);
    }
    // Holds one entry per answered dialog, in the same order as the actions: Texte[0] belongs to
    // the first one.
    QStringList Texte;
    // True once the last action has been taken from the queue, and also from the start when none
    // was given.
    bool Fertig() const { return aktionen_.empty(); }

private:
    std::deque<std::function<void(QDialog&)>> aktionen_;
    // A QPointer becomes null when its dialog is deleted, so a later dialog created at the same
    // address still counts as new.
    QPointer<QDialog> letzter_;
    QTimer timer_;
};

void Schliessen(QDialog& d) { d.reject(); }
// Clicks the first visible button whose caption matches without its mnemonic mark, so "&OK" is
// found as "OK". With no match the test is marked as failed and the dialog rejected, which ends
// its event loop instead of leaving the load waiting.
void Knopf(QDialog& d, const QString& text)
{
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == text) {
            // Returns right after the click, since the click may close the dialog the buttons
            // belong to.
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
    d.reject();
}

// An own class, because GoogleTest names the suite after the fixture.
class KonturLaden : public contour_window_test_files::BeispielOrdner {};

using contour_window_test_files::Linie;

} // namespace kontur_laden_test

using kontur_laden_test::KonturLaden;
using kontur_laden_test::Dialoge;
using kontur_laden_test::Knopf;
using kontur_laden_test::Schliessen;
using kontur_laden_test::Linie;

TEST_F(KonturLaden, LoadButtonEnterDoubleClickAndNewLoadAndABrokenDrawingIsReported)
{
    // Four lines form a rectangle of 100 by 50, and the circle has its centre at (50, 25) and
    // radius 10. That makes the five elements expected after the load.
    Schreibe("platte.dxf", "0\nSECTION\n2\nENTITIES\n" + Linie(0, 0, 100, 0) + Linie(100, 0, 100, 50) +
                               Linie(100, 50, 0, 50) + Linie(0, 50, 0, 0) +
                               "0\nCIRCLE\n8\n0\n10\n50\n20\n25\n30\n0\n40\n10\n0\nENDSEC\n0\nEOF\n");
    Schreibe("notiz.txt", "erste Zeile\r\nzweite Zeile\r\n");
    // After CIRCLE the reader meets words where DXF needs numeric group codes, and the section is
    // never ended.
    Schreibe("kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\nkaputt\nkaputt\nkaputt\nkaputt\nkaputt\nkaputt\n");

    TVELTOKontur f;
    f.resize(1400, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.SetzeFensterBereit();
    f.FormResize();
    f.SetzeDaten(nullptr);
    auto* laden = f.findChild<QPushButton*>("BitBtn9");
    ASSERT_NE(laden, nullptr);
    ASSERT_TRUE(laden->isEnabled());

    // A drawing goes into the drawing view with its report.
    ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei("platte.dxf"));
    laden->click();
    // A reference into the view's drawing, read before the next load changes it; later checks
    // fetch the drawing again.
    const auto& elemente = f.ZeichenAnsicht().Zeichnung().Elemente;
    EXPECT_EQ(elemente.size(), 5u);
    EXPECT_TRUE(fenster_controls::HauptTabsVon(f)->isVisible());
    // The value tells what was loaded last: in these tests 1 follows a drawing, 2 a project or new
    // contour, 3 an NC program and 4 a text.
    EXPECT_EQ(f.GeladeneArt, 1);
    EXPECT_TRUE(fenster_controls::KonverterVon(f)->title().endsWith("platte.dxf")) << fenster_controls::KonverterVon(f)->title().toStdString();
    EXPECT_TRUE(fenster_controls::DXFMemoVon(f)->toPlainText().startsWith(QString::fromUtf8("Informationen über die Datei:")))
        << fenster_controls::DXFMemoVon(f)->toPlainText().toStdString();
    EXPECT_TRUE(fenster_controls::DXFMemoVon(f)->toPlainText().contains("Kreise")) << fenster_controls::DXFMemoVon(f)->toPlainText().toStdString();

    // A text file (Enter on the list) is not a drawing: after the notice the variant dialog
    // offers to open it as text, and it goes into its memo.
    {
        // Set up before the key press, because keyClick returns only after the load has been
        // through both dialogs.
        Dialoge antworten({Schliessen, [](QDialog& d) { Knopf(d, QString::fromUtf8("Als Text öffnen")); }});
        ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei("notiz.txt"));
        fenster_controls::DateiListeVon(f)->setFocus();
        QTest::keyClick(fenster_controls::DateiListeVon(f), Qt::Key_Return);
        EXPECT_TRUE(antworten.Fertig());
        // An ASSERT, so that Texte[0] is not read when no dialog was seen.
        ASSERT_EQ(antworten.Texte.size(), 2);
        EXPECT_TRUE(antworten.Texte[0].contains("nicht als DXF erkannt")) << antworten.Texte[0].toStdString();
    }
    // The file has CRLF line ends; toPlainText separates the lines with a single line feed.
    EXPECT_EQ(fenster_controls::DXFMemoVon(f)->toPlainText(), QStringLiteral("erste Zeile\nzweite Zeile\n"));
    EXPECT_EQ(f.GeladeneArt, 4);
    // The five elements are gone here, so finding five again after the double click below shows a
    // fresh load.
    EXPECT_TRUE(f.ZeichenAnsicht().Zeichnung().Elemente.empty());

    // A broken drawing is reported with its name; the window loads the next file as before.
    {
        Dialoge antworten({Schliessen});
        ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei("kaputt.dxf"));
        laden->click();
        ASSERT_TRUE(antworten.Fertig());
        EXPECT_TRUE(antworten.Texte[0].contains("kaputt.dxf")) << antworten.Texte[0].toStdString();
    }
    // A double click on a file of the list loads it.
    ASSERT_TRUE(fenster_controls::DateiListeVon(f)->MarkiereDatei("platte.dxf"));
    // visualRect is in viewport coordinates, so the double click goes to the viewport and not to
    // the list widget itself.
    const QRect zeile = fenster_controls::DateiListeVon(f)->visualRect(fenster_controls::DateiListeVon(f)->currentIndex());
    QTest::mouseDClick(fenster_controls::DateiListeVon(f)->viewport(), Qt::LeftButton, Qt::NoModifier, zeile.center());
    EXPECT_EQ(f.ZeichenAnsicht().Zeichnung().Elemente.size(), 5u);
    EXPECT_TRUE(fenster_controls::DXFMemoVon(f)->toPlainText().startsWith(QString::fromUtf8("Informationen über die Datei:")));

    // A changed NC text is kept when the question is cancelled.
    fenster_controls::NCMemoVon(f)->setPlainText("G0 X1");
    // setPlainText leaves the document unmodified, so the flag is set by hand to stand for an edit
    // by the user.
    fenster_controls::NCMemoVon(f)->document()->setModified(true);
    {
        Dialoge antworten({[](QDialog& d) { Knopf(d, "Abbrechen"); }});
        laden->click();
        ASSERT_TRUE(antworten.Fertig());
    }
    EXPECT_EQ(fenster_controls::NCMemoVon(f)->toPlainText().trimmed(), "G0 X1");
    // Cleared so that "NEU" does not ask about the NC text: nothing is set up to answer a dialog
    // there.
    fenster_controls::NCMemoVon(f)->document()->setModified(false);

    // "NEU" makes an empty contour named NONAME.SEL in the browser's folder.
    f.findChild<QPushButton*>("BitBtn9Neu")->click();
    const auto& neu = f.ZeichenAnsicht().Zeichnung();
    EXPECT_TRUE(neu.Elemente.empty());
    EXPECT_EQ(f.GeladeneArt, 2);
    EXPECT_EQ(std::filesystem::path(f.Dokument->LadeZustand().SELDateiName).filename(), "NONAME.SEL");
    EXPECT_TRUE(fenster_controls::DXFMemoVon(f)->toPlainText().startsWith(QString::fromUtf8("Informationen über die Datei:")));
}

// A drawing, a project and a new contour open on the default main page and conversion page of
// the settings, chosen by the values in effect before the file is read; an NC program and a
// text open on their own page.
TEST_F(KonturLaden, DrawingProjectAndNewContourOpenOnTheDefaultPagesOfTheSettings)
{
    Schreibe("platte.dxf", "0\nSECTION\n2\nENTITIES\n" + Linie(0, 0, 100, 0) + Linie(100, 0, 100, 50) +
                               "0\nENDSEC\n0\nEOF\n");
    Schreibe("teil.NC", "G0 X1\r\n");
    Schreibe("notiz.txt", "Zeile\r\n");
    TVELTOKontur f;
    contour_window_test_files::FensterZeigen(f);
    // Without variant files the project's variant is reported missing (and its settings apply):
    // the notice is answered "OK".
    f.Sel->Frage = [](const QString&, const QStringList&, int) { return 0; };
    auto& e = f.Einstellungen();
    // The current main page and conversion page, by object name, so the comparison does not depend
    // on captions or language.
    const auto seiten = [&] {
        return std::make_pair(fenster_controls::HauptTabsVon(f)->currentWidget()->objectName().toStdString(),
                              fenster_controls::KonvTabsVon(f)->currentWidget()->objectName().toStdString());
    };
    // Looks the tab up by its page widget, not by a fixed index. The icon is set while a drawing
    // or contour is loaded and null after an NC program or a text.
    const auto dxfSymbol = [&] {
        return fenster_controls::HauptTabsVon(f)->tabIcon(fenster_controls::HauptTabsVon(f)->indexOf(f.findChild<QWidget*>("TabSheetDXF")));
    };
    // Moves both page controls away from the expected result, so that a load which changes no page
    // fails the check. TabSheetTextBlock is not the expected conversion page of any case.
    const auto woanders = [&](const char* haupt) {
        fenster_controls::KonvTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetTextBlock"));
        fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>(haupt));
    };
    // The project is written with other pages in its settings than the window has when it reads.
    e.SetInteger("ComboBoxBHauptRegister", 0);
    // The project stores the pair 0 and 3, which no case below uses. A project that opened on its
    // own stored pages would therefore fail in each case, for example 1 and 3 by its main page.
    e.SetInteger("ComboBoxBKonvertierRegister", 3);
    f.DateiLaden(QString::fromStdString((beispiele() / "platte.dxf").string()), false);
    ASSERT_TRUE(f.Sel->ProjektSichern((beispiele() / "platte.SEL").string()));

    struct Fall {
        int Haupt, Konv;
        const char* HauptName;
        const char* KonvName;
    };
    // The first number picks the main page: 0 gives TabSheetDXF, while 1 and 2 both give
    // TabSheetKonv. The second picks the conversion page, from 0 for TabSheetVorg to 3 for
    // TabSheetBeschr.
    const Fall faelle[] = {
        {1, 0, "TabSheetKonv", "TabSheetVorg"},    {1, 1, "TabSheetKonv", "TabSheetSelekt"},
        {1, 2, "TabSheetKonv", "TabSheetObjekte"}, {1, 3, "TabSheetKonv", "TabSheetBeschr"},
        {0, 1, "TabSheetDXF", "TabSheetSelekt"},   {2, 0, "TabSheetKonv", "TabSheetVorg"},
    };
    for (const Fall& fall : faelle) {
        for (const char* datei : {"platte.dxf", "platte.SEL", ""}) {
            SCOPED_TRACE(std::to_string(fall.Haupt) + "/" + std::to_string(fall.Konv) + " " + datei);
            // Set again before each load, not once per case, because reading the project brings in
            // the values stored with it.
            e.SetInteger("ComboBoxBHauptRegister", fall.Haupt);
            e.SetInteger("ComboBoxBKonvertierRegister", fall.Konv);
            // Starts on the main page the case does not expect: TabSheetKonv for 0, TabSheetDXF
            // for 1 and 2.
            woanders(fall.Haupt == 0 ? "TabSheetKonv" : "TabSheetDXF");
            const bool neu = *datei == '\0';
            ASSERT_TRUE(f.DateiLaden(neu ? QString() : QString::fromStdString((beispiele() / datei).string()), neu));
            // The conditional binds weaker than ||, so this reads as (new or .SEL) ? 2 : 1.
            EXPECT_EQ(f.GeladeneArt, neu || std::string(datei).ends_with(".SEL") ? 2 : 1);
            EXPECT_EQ(seiten(), std::make_pair(std::string(fall.HauptName), std::string(fall.KonvName)));
            EXPECT_TRUE(fenster_controls::HauptTabsVon(f)->isVisible());
            EXPECT_FALSE(dxfSymbol().isNull()) << "the DXF tab marks a drawing";
        }
    }

    // An NC program opens on its own page, a text on the DXF page, whatever the settings say.
    e.SetInteger("ComboBoxBHauptRegister", 1);
    // With 1 and 1 the settings name TabSheetKonv, and the window is put on that page before both
    // loads. The CNC page and the DXF page expected below thus come from the kind of file.
    e.SetInteger("ComboBoxBKonvertierRegister", 1);
    woanders("TabSheetKonv");
    ASSERT_TRUE(f.DateiLaden(QString::fromStdString((beispiele() / "teil.NC").string()), false));
    EXPECT_EQ(f.GeladeneArt, 3);
    EXPECT_EQ(fenster_controls::HauptTabsVon(f)->currentWidget()->objectName(), "TabSheetCNC");
    // The loop ended with a new contour, which had set the icon, so the program's load must have
    // removed it.
    EXPECT_TRUE(dxfSymbol().isNull());
    {
        Dialoge antworten({Schliessen, [](QDialog& d) { Knopf(d, QString::fromUtf8("Als Text öffnen")); }});
        woanders("TabSheetKonv");
        f.DateiLaden(QString::fromStdString((beispiele() / "notiz.txt").string()), false);
        EXPECT_TRUE(antworten.Fertig());
    }
    EXPECT_EQ(f.GeladeneArt, 4);
    EXPECT_EQ(fenster_controls::HauptTabsVon(f)->currentWidget()->objectName(), "TabSheetDXF");
    EXPECT_TRUE(dxfSymbol().isNull());
}

// An NC program with the extension of another variant switches to that variant and opens on
// the CNC page, also when that variant's settings name other default pages.
TEST_F(KonturLaden, AProgramOfAnotherVariantSwitchesTheVariantAndOpensOnTheCncPage)
{
    const std::filesystem::path vorlagen = platform::ProgrammPfadOrdner(platform::PfadVorlagen);
    std::filesystem::create_directories(vorlagen);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // window reads it. This variant claims the extension NC and the next one H, which makes teil.H
    // belong to the second.
    std::ofstream(vorlagen / "STANDARD.CFK", std::ios::binary) << "[Einstellungen-KonvFKontur]\r\nEditBExt=NC\r\n";
    std::ofstream(vorlagen / "HURCO.CFK", std::ios::binary)
        << "[Einstellungen-KonvFKontur]\r\nEditBExt=H\r\nComboBoxBHauptRegister=1\r\nComboBoxBKonvertierRegister=3\r\n";
    Schreibe("teil.H", "G0 X1\r\n");
    TVELTOKontur f;
    contour_window_test_files::FensterZeigen(f);
    f.Sel->VariantenFuellen();
    // If the variant is not in the box, findText gives -1 and the selection is cleared; the ASSERT
    // below then stops the test.
    f.Sel->ComboBoxVariante->setCurrentIndex(f.Sel->ComboBoxVariante->findText("STANDARD"));
    ASSERT_EQ(f.Sel->ComboBoxVariante->currentText(), "STANDARD");
    fenster_controls::HauptTabsVon(f)->setCurrentWidget(f.findChild<QWidget*>("TabSheetDXF"));
    ASSERT_TRUE(f.DateiLaden(QString::fromStdString((beispiele() / "teil.H").string()), false));
    EXPECT_EQ(f.Sel->ComboBoxVariante->currentText(), "HURCO");
    // The 3 stands only in the second variant file. It shows that the settings naming TabSheetKonv
    // as main page were in effect too, and that the program still opened on the CNC page.
    EXPECT_EQ(f.Einstellungen().GetInteger("ComboBoxBKonvertierRegister"), 3) << "the variant was read";
    EXPECT_EQ(f.GeladeneArt, 3);
    EXPECT_EQ(fenster_controls::HauptTabsVon(f)->currentWidget()->objectName(), "TabSheetCNC");
    EXPECT_EQ(fenster_controls::NCMemoVon(f)->toPlainText().trimmed(), "G0 X1");
}

// Every kind of load shows its own tabs and captions, the reset of a load that does not finish
// hides them all with the page control, and a drawing after a program gives the drawing's tabs
// back. The current page always has its tab.
TEST_F(KonturLaden, EachKindOfLoadShowsItsTabsAndCaptions)
{
    Schreibe("platte.dxf", "0\nSECTION\n2\nENTITIES\n" + Linie(0, 0, 100, 0) + "0\nENDSEC\n0\nEOF\n");
    Schreibe("teil.NC", "G0 X1\r\n");
    Schreibe("notiz.txt", "Zeile\r\n");
    // Same content as notiz.txt but no extension. Its variant dialog is closed without a choice,
    // so this load does not finish.
    Schreibe("ohne", "Zeile\r\n");
    TVELTOKontur f;
    contour_window_test_files::FensterZeigen(f);
    QTabWidget* haupt = fenster_controls::HauptTabsVon(f);
    const auto tab = [&](QTabWidget* tabs, const char* seite) {
        return tabs->indexOf(f.findChild<QWidget*>(seite));
    };
    const char* konvSeiten[] = {"TabSheetVorg",      "TabSheetSelekt", "TabSheetObjekte", "TabSheetBeschr",
                                "TabSheetTextBlock", "TabSheetWerkz",  "TabSheetBefehle"};
    struct Fall {
        const char* Datei; // empty: "NEU"
        // An empty function means that the load must open no dialog at all.
        std::function<void(QDialog&)> Antwort; // the variant dialog of an unknown file
        // Haupt is the visibility of the whole page control; the other three are its tabs, whose
        // own visibility is tracked even while the control is hidden.
        bool Haupt, DXF, Konv, CNC;
        const char* DXFTitel;
        const char* KonvTitel;
        bool ZeichnungsSeitenKonv, Panel8, Bild;
    };
    const auto alsText = [](QDialog& d) { Knopf(d, QString::fromUtf8("Als Text öffnen")); };
    // The order of the rows matters, since one window runs through them and each starts from the
    // state the row before left. The file "ohne" comes once after a new contour and once after a
    // program: the second time the caption must return from "&Voreinstellungen" to
    // "&Konvertierung".
    const Fall faelle[] = {
        {"platte.dxf", {}, true, true, true, false, "DXF", "&Konvertierung", true, true, true},
        {"teil.NC", {}, true, false, true, true, "DXF", "&Voreinstellungen", false, false, true},
        {"platte.dxf", {}, true, true, true, false, "DXF", "&Konvertierung", true, true, true},
        {"teil.NC", {}, true, false, true, true, "DXF", "&Voreinstellungen", false, false, true},
        {"notiz.txt", alsText, true, true, false, false, "Sonstige Datei", "&Konvertierung", true, false, false},
        {"", {}, true, true, true, false, "DXF", "&Konvertierung", true, true, true},
        {"ohne", Schliessen, false, false, false, false, "DXF", "&Konvertierung", true, true, false},
        {"teil.NC", {}, true, false, true, true, "DXF", "&Voreinstellungen", false, false, true},
        {"ohne", Schliessen, false, false, false, false, "DXF", "&Konvertierung", true, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(*fall.Datei ? fall.Datei : "NEU");
        const bool neu = *fall.Datei == '\0';
        {
            std::deque<std::function<void(QDialog&)>> aktionen;
            // An unknown file opens two dialogs: the notice is closed first, then the row's answer
            // goes to the variant dialog. Otherwise the queue stays empty and Fertig() holds from
            // the start.
            if (fall.Antwort)
                aktionen = {Schliessen, fall.Antwort};
            Dialoge antworten(std::move(aktionen));
            const QWidget* vorher = haupt->currentWidget();
            // Hiding the current tab normally makes QTabWidget choose another page and emit
            // currentChanged. The spy is connected before the load to show that the reset hides
            // the tabs without such a change.
            QSignalSpy seitenwechsel(haupt, &QTabWidget::currentChanged);
            f.DateiLaden(neu ? QString() : QString::fromStdString((beispiele() / fall.Datei).string()), neu);
            EXPECT_TRUE(antworten.Fertig());
            if (!fall.Haupt) {
                EXPECT_EQ(seitenwechsel.count(), 0) << "the reset keeps the page behind its hidden tabs";
                EXPECT_EQ(haupt->currentWidget(), vorher);
            }
        }
        EXPECT_EQ(haupt->isVisible(), fall.Haupt);
        EXPECT_EQ(haupt->isTabVisible(tab(haupt, "TabSheetDXF")), fall.DXF);
        EXPECT_EQ(haupt->isTabVisible(tab(haupt, "TabSheetKonv")), fall.Konv);
        EXPECT_EQ(haupt->isTabVisible(tab(haupt, "TabSheetCNC")), fall.CNC);
        EXPECT_EQ(haupt->tabText(tab(haupt, "TabSheetDXF")), QString::fromUtf8(fall.DXFTitel));
        EXPECT_EQ(haupt->tabText(tab(haupt, "TabSheetKonv")), QString::fromUtf8(fall.KonvTitel));
        for (const char* seite : konvSeiten) {
            const bool zeichnungsSeite = std::string(seite) != "TabSheetWerkz" && std::string(seite) != "TabSheetBefehle";
            // An implication: TabSheetWerkz and TabSheetBefehle are expected in every row, the
            // other five only where the flag is set. For teil.NC that leaves just those two tabs.
            EXPECT_EQ(fenster_controls::KonvTabsVon(f)->isTabVisible(tab(fenster_controls::KonvTabsVon(f), seite)),
                      !zeichnungsSeite || fall.ZeichnungsSeitenKonv)
                << seite;
        }
        if (fall.DXF) {
            // Uses isHidden, which reports the panel's own state. isVisible would also be false
            // when the DXF page is merely not the current one.
            EXPECT_EQ(!f.findChild<QWidget*>("Panel8")->isHidden(), fall.Panel8);
        }
        EXPECT_EQ(f.findChild<QWidget*>("PanelBitMap")->isVisible(), fall.Bild);
        if (fall.Haupt) {
            EXPECT_TRUE(haupt->isTabVisible(haupt->currentIndex())) << "the current page has its tab";
            EXPECT_TRUE(haupt->currentWidget()->isVisible());
        }
        // Skipped when the conversion tab is hidden, since its inner pages cannot be reached then.
        if (fall.Konv) {
            EXPECT_TRUE(fenster_controls::KonvTabsVon(f)->isTabVisible(fenster_controls::KonvTabsVon(f)->currentIndex()))
                << fenster_controls::KonvTabsVon(f)->currentWidget()->objectName().toStdString();
        }
    }
}

// The captions a load gives the tabs follow the language, also when it is switched while the
// file is shown.
TEST_F(KonturLaden, TheCaptionsOfTheLoadFollowTheLanguage)
{
    Schreibe("teil.NC", "G0 X1\r\n");
    Schreibe("notiz.txt", "Zeile\r\n");
    TVELTOKontur f;
    contour_window_test_files::FensterZeigen(f);
    QTabWidget* haupt = fenster_controls::HauptTabsVon(f);
    const auto titel = [&] {
        return std::make_pair(haupt->tabText(haupt->indexOf(f.findChild<QWidget*>("TabSheetDXF"))),
                              haupt->tabText(haupt->indexOf(f.findChild<QWidget*>("TabSheetKonv"))));
    };
    struct Fall {
        const char* Datei;
        QString Deutsch, Englisch; // DXF tab + "|" + conversion tab
    };
    const Fall faelle[] = {
        {"teil.NC", "DXF|&Voreinstellungen", "DXF|&Presets"},
        {"notiz.txt", "Sonstige Datei|&Konvertierung", "Other file|&Conversion"},
    };
    // Reads the captions anew at each call, so the same expression serves before and after a
    // change of language.
    const auto beide = [&] { return titel().first + "|" + titel().second; };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        // Set up for both rows, but teil.NC opens no dialog and leaves its two actions unused;
        // that is why Fertig() is not checked here.
        Dialoge antworten({Schliessen, [](QDialog& d) { Knopf(d, QString::fromUtf8("Als Text öffnen")); }});
        ASSERT_TRUE(f.DateiLaden(QString::fromStdString((beispiele() / fall.Datei).string()), false));
        EXPECT_EQ(beide(), fall.Deutsch);
        // Switched without loading again, so the captions already on the tabs have to change.
        veltocam::components::SetzeSprache(platform::SpracheEnglisch);
        // An EXPECT, so that a mismatch does not skip the switch back to German, on which the next
        // row's first check relies.
        EXPECT_EQ(beide(), fall.Englisch);
        veltocam::components::SetzeSprache(platform::SpracheDeutsch);
        EXPECT_EQ(beide(), fall.Deutsch);
    }
}
