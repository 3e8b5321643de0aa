#include "press_control.h"
#include "window_activation.h"
#include "contour/window/contour_window_start.h"
#include "contour_window_start_pick.h"
#include "contour_window_start_plate.h"
#include "contour/document/contour_document.h"

#include "../../toolpath/tool_path_host.h"
#include "components/filebrowser/file_list_view.h"
#include "job/machining_job.h"
#include "contour/project/settings_model.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_loading.h"
#include "contour/window/contour_window.h"
#include "contour/window/contour_window_engine.h"
#include "contour/window/contour_window_levels.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "dialog_helper.h"
#include "editor_opener_check.h"
#include "drawing/element_geometry.h"
#include "nc/engraving/engraving_items.h"
#include "nc/groove_width.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"
#include "texttools/error_protocol_window.h"
#include "window_program_reading.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
namespace nc = veltocam::nc;
namespace drawing = veltocam::drawing;
namespace tt = veltocam::toolpath::test;
using namespace veltocam::contour;

namespace kontur_start_test {

// A question interface that records, and fails when asked for one language text, so that a
// run breaks off half-way.
struct BrechendeRueckfrage : tt::TestRueckfrage {
    int Bruch = -1;
    std::string GetSprachText(int Nummer, const std::string& Deutsch) const override
    {
        if (Nummer == Bruch)
            throw std::runtime_error("Abbruch beim Schreiben");
        return Deutsch;
    }
};

// A text editor window that keeps what it was given.
class TestEditor : public QWidget, public shell::ITextEditor {
public:
    QString Text;
    QFont Schrift;
    void DateiOeffnen(const QString&) override {}
    void SetzeDateiName(const QString&) override {}
    void SetzeDialogOrdner(const QString&) override {}
    void SetzeText(const QString& text, const QFont& schrift) override
    {
        Text = text;
        Schrift = schrift;
    }
};

// The index of the first memo line that holds the text, -1 when none does.
int ZeileMit(const QStringList& zeilen, const QString& text)
{
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].contains(text))
            return i;
    return -1;
}

// Rounded end points in the drawing plane, so that the program's four decimals compare.
using TPunkt = std::pair<long, long>;
TPunkt Gerundet(drawing::Extended x, drawing::Extended y)
{
    return {std::lround(static_cast<double>(x) * 1000), std::lround(static_cast<double>(y) * 1000)};
}

class StartFenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        std::filesystem::create_directories(beispiele());
        shell::UserIni().WriteString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", "");
        // The files the tests load, there before the browser lists the folder.
        Schreibe("platte.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n100\n21\n0\n31\n0\n"
                               "0\nENDSEC\n0\nEOF\n");
        Schreibe("teil.nc", "G0 X0 Y0\r\nG1 X10 Y0 F600\r\nG1 X10 Y20\r\n");
        Schreibe("platte_engstellen.dxf",
                 veltocam::testing::readBytes(veltocam::testing::fixturePath("dxf/platte_engstellen.dxf")));
        f = std::make_unique<TVELTOKontur>();
        f->resize(1400, 800);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->SetzeFensterBereit();
        f->FormResize();
        f->SetzeDaten(nullptr);
        start = KonturStart(*f);
        ASSERT_NE(start, nullptr);
        knopf = f->findChild<QPushButton*>("DXFnachNCP");
        ASSERT_NE(knopf, nullptr);
        f->Dokument->Rueckfrage = &host;
        f->Dokument->Werkzeuge().StringGridW.push_back({"Schrupp", "T8", "8", "12000", "300", "1200", "2", "2"});
        f->Dokument->Werkzeuge().StringGridW.push_back({"Gravur", "T5", "6", "20000", "100", "300", "0.5", "1"});
    }
    void TearDown() override
    {
        f.reset();
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    std::filesystem::path beispiele() const { return ordner.programFolder() / "BEISPIELE"; }
    void Schreibe(const char* name, const std::string& inhalt) const
    {
        std::ofstream(beispiele() / name, std::ios::binary) << inhalt;
    }
    void Laden(const char* name)
    {
        ASSERT_TRUE(fenster_controls::DateiListeVon(*f)->MarkiereDatei(name));
        f->findChild<QPushButton*>("BitBtn9")->click();
    }
    void Seite(const char* name)
    {
        fenster_controls::HauptTabsVon(*f)->setCurrentWidget(fenster_controls::HauptTabsVon(*f)->findChild<QWidget*>(name));
    }
    bool ErsetzenSichtbar() const { return !f->findChild<QToolButton*>("SpeedButton10")->isHidden(); }

    // Level 1 roughed with the tool from 10 down to 8 in one infeed.
    void ErsteEbeneMit(TKonturAuftrag& a, const char* Werkzeug) { kontur_start_test::ErsteEbeneMit(*f, a, Werkzeug); }
    void ErsteEbeneMitT8(TKonturAuftrag& a) { ErsteEbeneMit(a, "T8"); }

    // A new contour on a plate 10 thick, cut down to 8, 5 above it in safety.
    void NeuePlatte() { kontur_start_test::NeuePlatte(*f); }

    // A new contour with a rectangle 100 by 50 picked as a contour into level 1, roughed with
    // T8 from 10 down to 8 in one infeed.
    void RechteckAuftrag()
    {
        NeuePlatte();
        drawing::TDxf& zeichnung = f->ZeichenAnsicht().Zeichnung();
        zeichnung.Elemente.push_back(tt::Linie(0, 0, 100, 0));
        zeichnung.Elemente.push_back(tt::Linie(100, 0, 100, 50));
        zeichnung.Elemente.push_back(tt::Linie(100, 50, 0, 50));
        zeichnung.Elemente.push_back(tt::Linie(0, 50, 0, 0));
        TKonturAuftrag& a = f->Dokument->Auftrag();
        a.Zeichnung = &zeichnung;
        ErsteEbeneMitT8(a);
        KonturPicken(a, 50, 1);
        ASSERT_EQ(a.EbenenList.size(), 1u);
        ASSERT_EQ(a.EbenenList[0]->Selektionen.size(), 1u);
        ASSERT_TRUE(a.EbenenList[0]->Selektionen[0]->CNCListe[0]);
    }
    const drawing::TEntityListe& Werkzeugbahn() const { return *f->Dokument->Auftrag().EbenenList[0]->Selektionen[0]->CNCListe[0]; }

    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> f;
    TKonturStart* start = nullptr;
    QPushButton* knopf = nullptr;
    BrechendeRueckfrage host;
};

} // namespace kontur_start_test

using kontur_start_test::Gerundet;
using kontur_start_test::StartFenster;
using kontur_start_test::TestEditor;
using kontur_start_test::ZeileMit;
using kontur_start_test::TPunkt;

TEST(StartKnopf, EnabledOnlyOnConversionOfADrawingOrProject)
{
    namespace art = geladene_art;
    struct Fall {
        int Art;
        THauptSeite Seite;
        std::optional<bool> Aktiv;
    };
    const Fall faelle[] = {
        {art::DXF, THauptSeite::Konvertierung, true}, {art::SEL, THauptSeite::Konvertierung, true},
        {art::DXF, THauptSeite::DXF, false},           {art::SEL, THauptSeite::CNC, false},
        {art::DXF, THauptSeite::Andere, std::nullopt}, {art::CNC, THauptSeite::Konvertierung, false},
        {art::CNC, THauptSeite::Andere, false},        {art::Text, THauptSeite::DXF, false},
        {art::Keine, THauptSeite::Konvertierung, false}};
    for (const Fall& c : faelle)
        EXPECT_EQ(StartKnopfAktiv(c.Art, c.Seite), c.Aktiv) << c.Art << " " << static_cast<int>(c.Seite);
    for (int a : {art::Keine, art::CNC, art::Text})
        EXPECT_FALSE(StartKnopfSichtbar(a)) << a;
    EXPECT_TRUE(StartKnopfSichtbar(art::DXF));
    EXPECT_TRUE(StartKnopfSichtbar(art::SEL));
}

// The picked job becomes the program in the NC memo and the CNC picture: the picture's cuts end
// where the tool path ends, the machining time is the reading's of the text, and the page CNC
// with "Ersetzen" is shown.
TEST_F(StartFenster, StartWritesTheProgramOfThePickedJobWithItsPictureAndTime)
{
    RechteckAuftrag();
    EXPECT_FALSE(knopf->isHidden());
    // The new contour opens on the default page "&Konvertierung"; on the DXF page with its
    // report "Start" is off.
    EXPECT_EQ(fenster_controls::HauptTabsVon(*f)->currentWidget()->objectName(), "TabSheetKonv");
    Seite("TabSheetDXF");
    EXPECT_FALSE(knopf->isEnabled());
    Seite("TabSheetKonv");
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();

    EXPECT_TRUE(host.Fragen.empty()) << host.Fragen.front().Text;
    EXPECT_TRUE(host.Fehler.empty());
    const QString text = fenster_controls::NCMemoVon(*f)->toPlainText();
    EXPECT_TRUE(fenster_controls::NCMemoVon(*f)->document()->isModified());
    EXPECT_EQ(fenster_controls::HauptTabsVon(*f)->currentWidget()->objectName(), "TabSheetCNC");
    EXPECT_TRUE(f->ZeichenAnsicht().CNCBildAktiv);
    EXPECT_TRUE(ErsetzenSichtbar());
    EXPECT_TRUE(text.contains("Bearbeitungszeit ca.: ")) << text.toStdString();

    // Every end point of the tool path is reached by a cut of the picture (the lead moves of a
    // compensated path are written so that the control can reach them, so they may differ).
    std::set<TPunkt> schnitte;
    for (const auto& el : f->ZeichenAnsicht().CNCBild().Elemente)
        if (el->Typ >= drawing::cnc_entity_type::LinieG40 && el->Typ < drawing::cnc_entity_type::Bohrung) {
            drawing::Extended x = 0, y = 0;
            drawing::EntityEndPunkt(*el, x, y);
            schnitte.insert(Gerundet(x, y));
        }
    ASSERT_FALSE(Werkzeugbahn().empty());
    for (const auto& el : Werkzeugbahn()) {
        if ((el->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) != 0)
            continue;
        drawing::Extended x = 0, y = 0;
        drawing::EntityEndPunkt(*el, x, y);
        EXPECT_TRUE(schnitte.count(Gerundet(x, y))) << static_cast<double>(x) << " " << static_cast<double>(y);
    }

    // The time is the reading's of the memo's text, and the status line shows it.
    drawing::TDxf bild;
    const nc::TNCLeseErgebnis lesung = contour_window_test_files::LiesProgrammDesFensters(*f, bild);
    EXPECT_GT(lesung.Bearbeitungszeit, 1.0);
    EXPECT_NEAR(f->Texte->Bearbeitungszeit, static_cast<double>(lesung.Bearbeitungszeit), 1e-9);
    EXPECT_TRUE(f->Texte->StatusText.contains(QString::fromStdString(nc::BearbeitungszeitText(lesung.Bearbeitungszeit))))
        << f->Texte->StatusText.toStdString();
    EXPECT_FALSE(f->Texte->MemoGeaendert);

    // The Hurco table is built from this picture, the tool table and the plate.
    auto* hurco = f->findChild<THurcoTabelle*>("TabelleH");
    ASSERT_NE(hurco, nullptr);
    const nc::THurcoBauDaten bau = hurco->BauDaten();
    EXPECT_EQ(bau.Elemente, &f->ZeichenAnsicht().CNCBild().Elemente);
    ASSERT_EQ(bau.WerkzeugTabelle.size(), 2u);
    EXPECT_EQ(bau.WerkzeugTabelle[0][1], "T8");
    // The top of what is cut: the plunges start 0.3 above the plate.
    EXPECT_NEAR(static_cast<double>(bau.PlattenOben), 10.3, 1e-9);
    EXPECT_EQ(bau.ZyklusName(1), " Bohrzyklus");
}

// The program and its file belong to the document: "Start" gives it both and the CNC page shows
// them; what the user then types into the memo is what "Sichern" writes, to the file the memo's
// hint names.
TEST_F(StartFenster, TheMemoShowsTheDocumentsProgramAndTheUsersEditIsWhatSichernWrites)
{
    RechteckAuftrag();
    Seite("TabSheetKonv");
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    QPlainTextEdit* memo = f->findChild<QPlainTextEdit*>("Memo1NCP");
    ASSERT_NE(memo, nullptr);
    ASSERT_FALSE(f->Dokument->Programm.empty());
    EXPECT_EQ(MemoZeilenCp1252(*memo), f->Dokument->Programm);
    const std::string datei = f->Dokument->LadeZustand().Memo1NCPDatei;
    ASSERT_FALSE(datei.empty());
    EXPECT_EQ(memo->toolTip(), QFile::decodeName(QByteArray::fromStdString(datei)));
    EXPECT_FALSE(f->Texte->MemoGeaendert);

    // Typed at the end of the program: the document has the line at once.
    f->Einstellungen().SetBool("CheckBoxBSELAutoSpeichern", false);
    f->Einstellungen().SetText("EditBZeilenumbruch", "$0A");
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    memo->setFocus();
    QTRY_VERIFY(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "M30");
    ASSERT_EQ(f->Dokument->Programm.back(), "M30");
    EXPECT_EQ(MemoZeilenCp1252(*memo), f->Dokument->Programm);
    EXPECT_TRUE(f->Texte->MemoGeaendert);

    // A new contour's program has no name yet: "Sichern" asks for one, writes the edited
    // program there and the memo's hint and the document name the new file.
    const std::filesystem::path teil = beispiele() / "teil.NC";
    f->Speichern->Dialog = [&](const QString&, const QString&) -> std::optional<QString> {
        return QString::fromStdString(teil.string());
    };
    const auto inhalt = [](const std::filesystem::path& pfad) {
        std::ifstream ein(pfad, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    };
    const auto programm = [&] {
        std::string text;
        for (const std::string& z : f->Dokument->Programm)
            text += z + "\n";
        return text;
    };
    auto* sichern = f->findChild<QPushButton*>("VorschauSichern");
    ASSERT_TRUE(sichern->isEnabled());
    sichern->click();
    EXPECT_EQ(inhalt(teil), programm());
    EXPECT_EQ(f->Dokument->LadeZustand().Memo1NCPDatei, teil.string());
    EXPECT_EQ(memo->toolTip().toStdString(), teil.string());
    EXPECT_FALSE(memo->document()->isModified());

    // The next edit goes to that file without a question.
    f->Speichern->Dialog = nullptr;
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, "2");
    ASSERT_EQ(f->Dokument->Programm.back(), "M32");
    ASSERT_TRUE(sichern->isEnabled());
    sichern->click();
    EXPECT_EQ(inhalt(teil), programm());
    EXPECT_FALSE(memo->document()->isModified());
}

// Warnings of a run open in the text editor when "Editor" is chosen; without an editor in the
// program the shell says it is not there.
TEST_F(StartFenster, WarningsGoToTheTextEditorOrItsNotice)
{
    RechteckAuftrag();
    f->Dokument->Werkzeuge().StringGridW.erase(f->Dokument->Werkzeuge().StringGridW.begin() + 1); // T8 leaves the table
    Seite("TabSheetKonv");
    shell::Fabriken().TextEditor = [] { return new TestEditor; };
    knopf->click();
    EXPECT_TRUE(std::any_of(host.Fragen.begin(), host.Fragen.end(), [](const auto& frage) {
        return frage.Knoepfe == std::vector<std::string>{"OK", "Editor"};
    }));
    auto* editor = dynamic_cast<TestEditor*>(start->WarnungsEditor.data());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Text.contains("Werkzeug T8 nicht in Werkzeugtabelle gefunden!")) << editor->Text.toStdString();
    EXPECT_EQ(editor->Schrift, fenster_controls::DXFMemoVon(*f)->font());
    EXPECT_TRUE(editor->isVisible());
    // Made as every editor is: the editor's Tag and icon, and gone from memory once closed.
    EXPECT_EQ(shell::FensterTagVon(editor), shell::TagTextEditor);
    EXPECT_FALSE(editor->windowIcon().isNull());
    QPointer<QWidget> offen = editor;
    editor->close();
    QTest::qWait(30);
    EXPECT_TRUE(offen.isNull()) << "still in memory after closing";

    shell::Fabriken().TextEditor = {};
    QString hinweis;
    shell_test::DialogAntwort antwort([&](QWidget* d) {
        for (const QLabel* l : d->findChildren<QLabel*>())
            hinweis += l->text();
        static_cast<QDialog*>(d)->done(0);
    });
    Seite("TabSheetKonv");
    knopf->click();
    EXPECT_EQ(antwort.gesehen, 1);
    EXPECT_TRUE(hinweis.contains("Text-Editor")) << hinweis.toStdString();
    EXPECT_FALSE(start->WarnungsEditor);
}

// All four places that open the text editor make it the same way: Tag 79, its icon, deleted
// once closed; with no editor in the program each says "not available yet" and opens none.
TEST_F(StartFenster, EveryOpenerOfTheTextEditorMakesItTheSameWay)
{
    shell::THauptF haupt;
    haupt.setGeometry(0, 0, 900, 600);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    shell::SetzeHauptFormular(&haupt);
    std::filesystem::create_directories(platform::ProgrammPfadOrdner(platform::PfadTexte));
    veltocam::texttools::TFehlerP protokoll;
    protokoll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&protokoll));
    f->Sel->Frage = [](const QString&, const QStringList&, int) { return 1; }; // "Editor"
    const struct {
        const char* name;
        std::function<void()> oeffne;
    } oeffner[] = {
        {"Text-Editor", [&] { veltocam::testing::WaehleMenuePunkt(&haupt, "Sonstiges1", "TextEditor1"); }},
        {"Editior Info", [&] { veltocam::testing::KlickeKnopf(&haupt, QStringLiteral("EditiorInfo")); }},
        {"Zum Drucken/Text-Editor", [&] { veltocam::testing::KlickeKnopf(&protokoll, QStringLiteral("BitBtn2")); }},
        {"Start", [&] { start->WarnungenImEditor("Werkzeug T8 nicht in Werkzeugtabelle gefunden!"); }},
        {"SEL-Warnungen", [&] {
             f->Dokument->Laden.Warnungen = {"903 VERSCHWUNDEN"};
             f->Sel->WarnungenZeigen();
         }},
    };
    const auto offene = [] {
        QList<QWidget*> liste;
        for (QWidget* w : QApplication::allWidgets())
            if (dynamic_cast<TestEditor*>(w) != nullptr && w->isVisible())
                liste.append(w);
        return liste;
    };
    for (const auto& o : oeffner) {
        SCOPED_TRACE(o.name);
        shell_test::PruefeEditorOeffner(o.oeffne, [] { return new TestEditor; }, offene);
    }
}

// "Ersetzen" puts the writer's engraving block before the foot of the program and reads the
// program again.
TEST_F(StartFenster, ReplacePutsTheEngravingBlockBeforeTheFootAndReadsTheProgramAgain)
{
    RechteckAuftrag();
    f->findChild<QPlainTextEdit*>("Memo1Fuss")->setPlainText("M30");
    f->Einstellungen().SetBool("CheckBoxBALI", true);
    f->Einstellungen().SetText("ComboBoxW4", "T5 Gravur");
    Seite("TabSheetKonv");
    knopf->click();
    ASSERT_NE(ZeileMit(fenster_controls::NCMemoVon(*f)->toPlainText().split('\n'), "Fuss Beginn"), -1);

    auto* seite = f->findChild<TBeschriftungsPanel*>("PanelBeschriftung");
    ASSERT_NE(seite, nullptr);
    seite->SpeedButton4Click();
    seite->EditZText->setPlainText("A");
    ASSERT_EQ(seite->Modell().Anzahl(), 1u);
    Seite("TabSheetDXF");
    fenster_controls::NCMemoVon(*f)->document()->setModified(false);
    seite->SpeedButton10Click();

    const QStringList zeilen = fenster_controls::NCMemoVon(*f)->toPlainText().split('\n');
    const int beginn = ZeileMit(zeilen, "(Beschriftung Beginn)");
    const int fuss = ZeileMit(zeilen, "Fuss Beginn");
    ASSERT_NE(beginn, -1) << fenster_controls::NCMemoVon(*f)->toPlainText().toStdString();
    EXPECT_LT(beginn, ZeileMit(zeilen, "(Beschriftung Ende)"));
    EXPECT_LT(ZeileMit(zeilen, "(Beschriftung Ende)"), fuss);
    EXPECT_LT(fuss, ZeileMit(zeilen, "M30"));
    EXPECT_TRUE(fenster_controls::NCMemoVon(*f)->document()->isModified());
    EXPECT_EQ(fenster_controls::HauptTabsVon(*f)->currentWidget()->objectName(), "TabSheetCNC");
    const auto& schichten = f->ZeichenAnsicht().CNCBild().Layer;
    EXPECT_TRUE(std::any_of(schichten.begin(), schichten.end(),
                            [](const auto& l) { return l->Name == "Beschriftung"; }));
}

// A failure while writing is reported once the lines written so far are in the memo.
TEST_F(StartFenster, AFailureWhileWritingIsReportedAndTheLinesSoFarStay)
{
    RechteckAuftrag();
    f->findChild<QPlainTextEdit*>("Memo1Fuss")->setPlainText("M30");
    f->Einstellungen().SetBool("CheckBoxBALI", true);
    host.Bruch = 290; // the foot comment
    Seite("TabSheetKonv");
    knopf->click();

    ASSERT_EQ(host.Fehler.size(), 1u);
    EXPECT_EQ(host.Fehler[0], "Start|Abbruch beim Schreiben");
    const QString text = fenster_controls::NCMemoVon(*f)->toPlainText();
    EXPECT_FALSE(text.contains("M30"));
    EXPECT_TRUE(text.contains("Schruppwerkzeug")) << text.toStdString();
    EXPECT_FALSE(f->ZeichenAnsicht().CNCBild().Elemente.empty());
    EXPECT_EQ(fenster_controls::HauptTabsVon(*f)->currentWidget()->objectName(), "TabSheetCNC");
}

// "Start" is there for drawings and projects, not for NC programs; a loaded NC program gets its
// picture and "Ersetzen".
TEST_F(StartFenster, LoadsShowOrHideStartAndAnNCProgramGetsItsPicture)
{
    EXPECT_TRUE(knopf->isHidden());

    Laden("platte.dxf");
    EXPECT_FALSE(knopf->isHidden());
    EXPECT_FALSE(ErsetzenSichtbar());
    for (const auto& [seite, aktiv] : {std::pair{"TabSheetKonv", true}, {"TabSheetCNC", false}, {"TabSheetDXF", false}}) {
        Seite(seite);
        EXPECT_EQ(knopf->isEnabled(), aktiv) << seite;
    }

    Laden("teil.nc");
    EXPECT_EQ(f->GeladeneArt, geladene_art::CNC);
    EXPECT_TRUE(knopf->isHidden());
    EXPECT_TRUE(ErsetzenSichtbar());
    std::vector<TPunkt> enden;
    for (const auto& el : f->ZeichenAnsicht().CNCBild().Elemente) {
        drawing::Extended x = 0, y = 0;
        drawing::EntityEndPunkt(*el, x, y);
        enden.push_back(Gerundet(x, y));
    }
    EXPECT_EQ(enden, (std::vector<TPunkt>{{0, 0}, {10000, 0}, {10000, 20000}}));
    EXPECT_TRUE(f->ZeichenAnsicht().CNCBildAktiv);
    // 10 mm and 20 mm at 600 mm/min, and the tool change.
    EXPECT_NEAR(f->Texte->Bearbeitungszeit, 3.0 + 8.0, 0.01);

    f->findChild<QPushButton*>("BitBtn9Neu")->click();
    EXPECT_FALSE(knopf->isHidden());
    EXPECT_FALSE(ErsetzenSichtbar());
}

// The reading of the NC memo takes the engraving tool of the defaults page for the groove of
// the engraving block; a changed text is read again when the caret moves to another line.
TEST_F(StartFenster, EngravingToolReachesTheReadingOfAChangedText)
{
    Laden("teil.nc");
    // An engraving item's block: its parameter line sets the groove of the block's lines.
    const char* programm =
        "(Beschriftung Beginn)\n(Parameter5: 300)\nG0 X0 Y0\nG1 Z-0.2 F300\nG1 X10 Y0\n(Beschriftung Ende)\n";
    struct Fall {
        const char* Werkzeug;
        double Breite;
    };
    const Fall faelle[] = {{"T5 Gravur", static_cast<double>(nc::BeschriftungsRillenBreite(0.5, 6))}, {"", 0.0}};
    for (const Fall& c : faelle) {
        f->Einstellungen().SetText("ComboBoxW4", c.Werkzeug);
        EXPECT_EQ(start->LeseEinstellungen().BeschriftungsWerkzeug, std::string(c.Werkzeug).substr(0, 2));
        fenster_controls::NCMemoVon(*f)->setPlainText(programm);
        for (int zeile : {4, 1})
            fenster_controls::NCMemoVon(*f)->setTextCursor(QTextCursor(fenster_controls::NCMemoVon(*f)->document()->findBlockByNumber(zeile)));
        EXPECT_FALSE(f->Texte->MemoGeaendert);
        // The new text's cut (its line 4) is in the picture, and the band of the engraving
        // block is as wide as the groove.
        EXPECT_TRUE(std::any_of(f->ZeichenAnsicht().CNCBild().Elemente.begin(),
                                f->ZeichenAnsicht().CNCBild().Elemente.end(),
                                [](const auto& el) { return el->Kennung == 4; }))
            << c.Werkzeug;
        const auto& ebenen = start->Umriss.EbenenListCNC;
        const bool rille = std::any_of(ebenen.begin(), ebenen.end(), [&](const auto& eb) {
            return std::fabs(eb->WerkzeugRadius[0] - faelle[0].Breite / 2) < 1e-9;
        });
        EXPECT_EQ(rille, c.Breite > 0) << c.Werkzeug;
    }
    EXPECT_GT(faelle[0].Breite, 0.0);
}

// A level cutting below the plate's underside is asked about before anything is written:
// "Abbrechen" writes nothing, "Fortsetzen" writes the program.
TEST_F(StartFenster, ALevelBelowThePlateIsAskedAboutFirst)
{
    RechteckAuftrag();
    f->Dokument->Auftrag().EbenenList[0]->EndZ = -2;
    Seite("TabSheetKonv");
    const QString vorher = fenster_controls::NCMemoVon(*f)->toPlainText();
    host.Antworten = {veltocam::toolpath::modal_result::Zweiter};
    knopf->click();
    ASSERT_EQ(host.Fragen.size(), 1u);
    EXPECT_EQ(host.Fragen[0].Knoepfe, (std::vector<std::string>{"Fortsetzen", "Abbrechen"}));
    EXPECT_NE(host.Fragen[0].Text.find("Ebene 1: Tiefe -2.000 mm"), std::string::npos) << host.Fragen[0].Text;
    EXPECT_EQ(fenster_controls::NCMemoVon(*f)->toPlainText(), vorher);
    EXPECT_EQ(fenster_controls::HauptTabsVon(*f)->currentWidget()->objectName(), "TabSheetKonv");

    host.Antworten = {veltocam::toolpath::modal_result::Erster};
    knopf->click();
    EXPECT_TRUE(fenster_controls::NCMemoVon(*f)->toPlainText().contains("Endtiefe            :   -2.0000 mm"))
        << fenster_controls::NCMemoVon(*f)->toPlainText().toStdString();
}

// Contours picked and no level with selections has an active tool: "Start" warns in its list
// that nothing of them is machined. Nothing picked, or the roughing tool ticked again in the
// level's box, and it warns of nothing of the kind.
TEST_F(StartFenster, StartWarnsWhenNoLevelWithSelectionsHasAnActiveTool)
{
    const std::string nichts = "keine Ebene mit Selektionen hat ein aktives Werkzeug";
    const auto gewarnt = [&] {
        const std::vector<std::string>& w = start->LetzterStart.Warnungen;
        return std::any_of(w.begin(), w.end(), [&](const std::string& t) { return t.find(nichts) != std::string::npos; });
    };
    const auto gefragt = [&] {
        return std::any_of(host.Fragen.begin(), host.Fragen.end(),
                           [&](const auto& frage) { return frage.Text.find(nichts) != std::string::npos; });
    };

    // A new contour with nothing picked: an empty job, nothing to warn about.
    f->findChild<QPushButton*>("BitBtn9Neu")->click();
    Seite("TabSheetKonv");
    ASSERT_TRUE(knopf->isEnabled());
    knopf->click();
    EXPECT_FALSE(gewarnt());

    {
        // The empty program is given up for the next job.
        shell_test::DialogAntwort laden([](QWidget* d) { shell_test::DrueckeKnopf(d, "Laden"); },
                                        QStringLiteral("LadeFrage"));
        RechteckAuftrag();
        EXPECT_EQ(laden.gesehen, 1);
    }
    EbenenFelderZeigen(*f);
    Seite("TabSheetKonv");
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>("TabSheetSelekt"));
    // The closed question may leave the window inactive: taken back as the user's click would.
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    auto* aktiv = f->findChild<QCheckBox*>("CheckBoxE1");
    ASSERT_NE(aktiv, nullptr);
    ASSERT_TRUE(aktiv->isVisible());
    ASSERT_TRUE(aktiv->isChecked());
    const auto klicke = [&] { QTest::mouseClick(aktiv, Qt::LeftButton, {}, QPoint(8, aktiv->height() / 2)); };

    // The roughing tool unticked: the program machines nothing, and says so.
    klicke();
    ASSERT_FALSE(aktiv->isChecked());
    ASSERT_EQ(f->Dokument->Auftrag().EbenenList[0]->WerkzeugAktiv[0], 0);
    host.Antworten = {veltocam::toolpath::modal_result::Erster}; // "OK" to the warnings
    knopf->click();
    EXPECT_TRUE(gewarnt());
    EXPECT_TRUE(gefragt());
    const QString programm = fenster_controls::NCMemoVon(*f)->toPlainText();
    EXPECT_FALSE(programm.contains("T8")) << programm.toStdString();

    // Ticked again: the rectangle is cut, no such warning.
    host.Fragen.clear();
    Seite("TabSheetKonv");
    klicke();
    ASSERT_TRUE(aktiv->isChecked());
    knopf->click();
    EXPECT_FALSE(gewarnt());
    EXPECT_FALSE(gefragt());
    EXPECT_TRUE(fenster_controls::NCMemoVon(*f)->toPlainText().contains("T8"));
}

// Two overlapping bores whose neck is narrower than the tool, picked with "als G40" ticked in the
// window: "Start" writes the bore the tool goes round, and the warnings it shows the user name the
// contour and the wall left standing beyond the neck.
TEST_F(StartFenster, ANeckNarrowerThanTheToolIsNamedInTheWarningsOfStart)
{
    Laden("platte_engstellen.dxf");
    TKonturEinstellungsModell& e = f->Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditSichererZOffset", 5);
    f->ControlsAusModell();
    TKonturAuftrag& a = f->Dokument->Auftrag();
    ErsteEbeneMitT8(a);

    Seite("TabSheetKonv");
    auto* alsG40 = f->findChild<QCheckBox*>("CheckBoxSelG41G42AlsG40");
    ASSERT_NE(alsG40, nullptr);
    for (QWidget* w = alsG40; w->parentWidget() != nullptr; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); tabs != nullptr && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    ASSERT_TRUE(alsG40->isVisible());
    ASSERT_FALSE(alsG40->isChecked());
    QTest::mouseClick(alsG40, Qt::LeftButton, {}, QPoint(8, alsG40->height() / 2));
    ASSERT_TRUE(alsG40->isChecked());
    kontur_start_test::KonturPicken(a, 80, 15.5);
    ASSERT_EQ(a.EbenenList[0]->Selektionen.size(), 1u);
    ASSERT_EQ(a.EbenenList[0]->Selektionen[0]->AlsG40, 1);

    host.Fragen.clear();
    host.Antworten = {veltocam::toolpath::modal_result::Erster}; // "OK" to the warnings
    Seite("TabSheetKonv");
    knopf->click();
    const auto gezeigt = std::find_if(host.Fragen.begin(), host.Fragen.end(), [](const auto& frage) {
        return frage.Knoepfe == std::vector<std::string>{"OK", "Editor"};
    });
    ASSERT_NE(gezeigt, host.Fragen.end());
    const std::string& text = gezeigt->Text;
    const std::size_t hier = text.find("Ebene 1 die Kontur Nr. 1 , Objekt(Bogen)");
    ASSERT_NE(hier, std::string::npos) << text;
    EXPECT_NE(text.find("Warnung: das Werkzeug (Durchmesser 8.00 mm) passt nicht durch eine Engstelle der Kontur, "
                        "die Wand dahinter wird nicht bearbeitet!",
                        hier),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Stehen bleibt die Wand von X= 8", hier), std::string::npos) << text;
    // The left bore is cut: the tool centre goes round it at 1 mm from its centre.
    const QString programm = fenster_controls::NCMemoVon(*f)->toPlainText();
    EXPECT_TRUE(programm.contains("G3 X79.0000 Y20.0000 I-0.9000 J-0.4359")) << programm.toStdString();
}

namespace kontur_start_test {

// The questions of the run recorded as the host does, its progress shown by the window: the window's
// progress dialog over the window, with its "Abbrechen".
struct FortschrittImFenster : BrechendeRueckfrage {
    TKonturRueckfrage* Fenster = nullptr;
    bool Fortschritt(const std::string& Text, int Schritt, int Von) override
    {
        return Fenster->Fortschritt(Text, Schritt, Von);
    }
    void FortschrittEnde() override { Fenster->FortschrittEnde(); }
};

// What the CNC picture holds: its elements' kinds and end points.
std::vector<std::pair<int, TPunkt>> BildInhalt(const drawing::TDxf& Bild)
{
    std::vector<std::pair<int, TPunkt>> b;
    for (const auto& el : Bild.Elemente) {
        drawing::Extended x = 0, y = 0;
        drawing::EntityEndPunkt(*el, x, y);
        b.emplace_back(el->Typ, Gerundet(x, y));
    }
    return b;
}

} // namespace kontur_start_test

// 300 holes of 8 mm picked with T6 (3 mm in the table) are written. T6 then made 6 mm wide in the
// table: the tool cannot be brought to the walls with compensation, and Start tries the remedies of
// each hole, showing its progress in a dialog over the window (shown from the first step on here).
// The user presses its "Abbrechen" while the remedies of a hole are tried: the run stops there, the
// dialog is gone, and the program, its CNC picture, the warnings of the last Start and the questions
// asked stay as they were. A second Start writes the program for 6 mm, warns of every hole left out
// with its remedies, and closes its dialog.
TEST_F(StartFenster, AbbrechenInTheProgressOfStartKeepsTheProgramAndASecondStartWrites)
{
    NeuePlatte();
    auto& tabelle = f->Dokument->Werkzeuge().StringGridW;
    tabelle.push_back({"Schaftfraeser", "T6", "3", "12000", "300", "1200", "2", "2"});
    tabelle.push_back({"Schaftfraeser 2", "T2", "2", "12000", "300", "1200", "2", "2"});
    drawing::TDxf& zeichnung = f->ZeichenAnsicht().Zeichnung();
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 15; ++j)
            zeichnung.Elemente.push_back(tt::Kreis(i * 12, j * 12, 4));
    TKonturAuftrag& a = f->Dokument->Auftrag();
    a.Zeichnung = &zeichnung;
    ErsteEbeneMit(a, "T6");
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 15; ++j)
            kontur_start_test::KonturPicken(a, i * 12 + 3.7, j * 12);
    ASSERT_EQ(a.EbenenList[0]->Selektionen.size(), 300u);

    kontur_start_test::FortschrittImFenster frage;
    frage.Fenster = f->Rueckfrage.get();
    frage.Antworten = {veltocam::toolpath::modal_result::Erster}; // "OK" to the warnings
    f->Dokument->Rueckfrage = &frage;
    f->Rueckfrage->SetzeFortschrittNach(0);
    Seite("TabSheetKonv");
    ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_TRUE(frage.Fragen.empty()) << frage.Fragen.front().Text;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QString programm = fenster_controls::NCMemoVon(*f)->toPlainText();
    ASSERT_TRUE(programm.contains("G2") || programm.contains("G3")) << programm.toStdString();
    const auto bild = kontur_start_test::BildInhalt(f->ZeichenAnsicht().CNCBild());
    ASSERT_FALSE(bild.empty());
    const std::vector<std::string> warnungen = start->LetzterStart.Warnungen;
    const std::vector<std::string> zeilen = f->Dokument->Programm;

    // The tool made 6 mm wide; Start again, "Abbrechen" pressed while a hole's remedies are tried.
    for (auto& zeile : tabelle)
        if (zeile[1] == "T6")
            zeile[2] = "6";
    Seite("TabSheetKonv");
    int gedrueckt = 0;
    bool vorbei = false;
    QStringList schritte;
    std::function<void()> abbrechen = [&] {
        if (vorbei || gedrueckt > 0)
            return;
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            if (schritte.isEmpty() || schritte.back() != dialog->labelText())
                schritte << dialog->labelText();
            if (dialog->labelText().startsWith(QStringLiteral("Abhilfen f\u00FCr die Kontur Nr. "))) {
                const auto knoepfe = dialog->findChildren<QPushButton*>();
                ASSERT_EQ(knoepfe.size(), 1);
                ASSERT_TRUE(knoepfe[0]->isVisible() && knoepfe[0]->isEnabled());
                EXPECT_EQ(knoepfe[0]->text(), QStringLiteral("Abbrechen"));
                ++gedrueckt;
                QTest::mouseClick(knoepfe[0], Qt::LeftButton);
                return;
            }
        }
        // Looked at again at the run's next step.
        QMetaObject::invokeMethod(f.get(), abbrechen, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(f.get(), abbrechen, Qt::QueuedConnection);
    QTest::mouseClick(knopf, Qt::LeftButton);
    vorbei = true;
    QApplication::processEvents();
    EXPECT_EQ(gedrueckt, 1) << schritte.join('\n').toStdString();
    // First the contours that must stay standing are gathered for the last check, then the writing.
    ASSERT_GE(schritte.size(), 2);
    EXPECT_EQ(schritte[0], QStringLiteral("Das CNC Programm wird gepr\u00FCft")) << schritte.join('\n').toStdString();
    EXPECT_TRUE(schritte[1].startsWith(QStringLiteral("Das CNC Programm wird erstellt: Ebene 1, Kontur 1")))
        << schritte.join('\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(frage.Fragen.empty()) << frage.Fragen.front().Text;
    EXPECT_EQ(fenster_controls::NCMemoVon(*f)->toPlainText(), programm);
    EXPECT_EQ(kontur_start_test::BildInhalt(f->ZeichenAnsicht().CNCBild()), bild);
    EXPECT_EQ(start->LetzterStart.Warnungen, warnungen);
    EXPECT_EQ(f->Dokument->Programm, zeilen);

    // Start again, to its end.
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(frage.Fragen.size(), 1u);
    EXPECT_EQ(frage.Fragen[0].Knoepfe, (std::vector<std::string>{"OK", "Editor"}));
    ASSERT_EQ(start->LetzterStart.Warnungen.size(), 300u);
    for (const std::string& w : start->LetzterStart.Warnungen) {
        EXPECT_NE(w.find("Die Kontur wird nicht bearbeitet! (Abhilfe: "), std::string::npos) << w;
    }
    const QString neu = fenster_controls::NCMemoVon(*f)->toPlainText();
    EXPECT_NE(neu, programm);
    EXPECT_FALSE(neu.contains("G2 ") || neu.contains("G3 ")) << neu.toStdString();
    EXPECT_NE(kontur_start_test::BildInhalt(f->ZeichenAnsicht().CNCBild()), bild);
}
