#include "press_control.h"
#include "contour/window/contour_window.h"
#include "contour/document/contour_document.h"

#include "../../nc/hurco_test_files.h"
#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "job/machining_job.h"
#include "contour/project/sel_project.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_sel.h"
#include "contour/window/engraving_page.h"
#include "contour/window/hurco_table_view.h"
#include "dialog_helper.h"
#include "platform/program_paths.h"
#include "shell/main_window.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTableView>
#include "qtry_gtest.h"
#include "window_widgets.h"
#include "window_activation.h"

#include <sys/stat.h>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace kontur_sichern_test {

namespace fs = std::filesystem;
namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
namespace drawing = veltocam::drawing;
using namespace veltocam::contour;

std::string Lies(const fs::path& p)
{
    std::ifstream ein(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::string DxfLinie(double x1, double y1, double x2, double y2)
{
    return "0\nLINE\n8\n0\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n30\n0\n11\n" +
           std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n31\n0\n";
}
std::string DxfKreis(double x, double y, double r)
{
    return "0\nCIRCLE\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" +
           std::to_string(r) + "\n";
}

// A plate 100 x 50 with a hole of radius 10 and one of radius 4.
const std::string PlatteDxf = "0\nSECTION\n2\nENTITIES\n" + DxfLinie(0, 0, 100, 0) + DxfLinie(100, 0, 100, 50) +
                              DxfLinie(100, 50, 0, 50) + DxfLinie(0, 50, 0, 0) + DxfKreis(30, 25, 10) +
                              DxfKreis(70, 20, 4) + "0\nENDSEC\n0\nEOF\n";

// The window with a drawing folder, its save dialog and its warnings question scripted.
class KonturSichern : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        // the file browser stays after a load: tests load one file after another
        veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        fs::create_directories(beispiele());
        shell::UserIni().WriteString("Einstellungen-KonvFKontur", "PathExplorerVT1AktFolderPARSING", "");
        std::ofstream(beispiele() / "platte.dxf", std::ios::binary) << PlatteDxf;
        Variante("");
        NeuesFenster();
    }
    // A window of its own, shown and set up as the main window does, with the dialogs scripted.
    void NeuesFenster()
    {
        f.reset();
        f = std::make_unique<TVELTOKontur>();
        f->resize(1400, 800);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->SetzeFensterBereit();
        f->FormResize();
        f->SetzeDaten(nullptr);
        f->Speichern->Dialog = [this](const QString& filter, const QString& vorschlag) -> std::optional<QString> {
            Filter << filter;
            Vorschlaege << vorschlag;
            if (Namen.empty())
                return std::nullopt;
            const QString n = Namen.front();
            Namen.pop_front();
            return n;
        };
        f->Sel->Frage = [this](const QString& text, const QStringList& knoepfe, int standard) {
            Fragen << text;
            FrageKnoepfe = knoepfe;
            return Antwort < 0 ? standard : Antwort;
        };
    }
    void TearDown() override
    {
        f.reset();
        shell::Fabriken().TextEditor = nullptr;
        shell::SetzeHauptFormular(nullptr);
        shell::SchliesseIniDateien();
    }
    fs::path beispiele() const { return ordner.programFolder() / "BEISPIELE"; }
    // The one variant of the program; every load reads it again.
    void Variante(const std::string& zeilen) const
    {
        const fs::path vorlagen = platform::ProgrammPfadOrdner(platform::PfadVorlagen);
        fs::create_directories(vorlagen);
        std::ofstream(vorlagen / "STANDARD.CFK", std::ios::binary)
            << "[Einstellungen-KonvFKontur]\r\nEditBExt=NC\r\n" << zeilen;
    }
    QString Pfad(const char* name) const { return QString::fromStdString((beispiele() / name).string()); }
    // Through the window's loading path, as "Laden" on the marked file.
    void Laden(const char* name) { f->DateiLaden(Pfad(name), false); }
    void Seite(const char* name) { fenster_controls::HauptTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(name)); }
    // A page of "&Konvertierung", shown.
    void KonvSeiteZeigen(const char* name)
    {
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(f->findChild<QWidget*>(name));
        Seite("TabSheetKonv");
    }
    void Klick(const char* knopf)
    {
        auto* k = f->findChild<QPushButton*>(knopf);
        ASSERT_NE(k, nullptr) << knopf;
        ASSERT_TRUE(k->isEnabled()) << knopf;
        k->click();
    }
    void ProgrammSetzen(const QString& text)
    {
        fenster_controls::NCMemoVon(*f)->setPlainText(text);
        fenster_controls::NCMemoVon(*f)->document()->setModified(true);
    }

    veltocam::testing::TestFolders ordner;
    std::unique_ptr<TVELTOKontur> f;
    std::deque<QString> Namen;
    QStringList Filter, Vorschlaege, Fragen, FrageKnoepfe;
    int Antwort = -1;
};

TEST_F(KonturSichern, NcProgramIsWrittenWithTheLineBreakOfTheVariant)
{
    Laden("platte.dxf");
    ASSERT_EQ(f->GeladeneArt, 1);
    f->Einstellungen().SetBool("CheckBoxBSELAutoSpeichern", false);
    Seite("TabSheetCNC");
    const fs::path nc = beispiele() / "platte.NC";
    EXPECT_EQ(fenster_controls::NCMemoVon(*f)->toolTip().toStdString(), nc.string());

    // "Sichern" writes to the memo's file; the first save after loading a drawing finds no file
    // to overwrite, so it asks nothing.
    struct Fall {
        const char* Umbruch;
        const char* Datei;
    };
    for (const Fall& fall : {Fall{"$0D$0A", "G0 X1\r\nG1 Y2\r\n"}, Fall{"$0A", "G0 X1\nG1 Y2\n"},
                             Fall{"$0D", "G0 X1\rG1 Y2\r"}}) {
        f->Einstellungen().SetText("EditBZeilenumbruch", fall.Umbruch);
        ProgrammSetzen("G0 X1\nG1 Y2");
        ASSERT_TRUE(f->findChild<QPushButton*>("VorschauSichern")->isEnabled());
        Klick("VorschauSichern");
        EXPECT_EQ(Lies(nc), fall.Datei) << fall.Umbruch;
        EXPECT_FALSE(fenster_controls::NCMemoVon(*f)->document()->isModified());
        EXPECT_FALSE(f->findChild<QPushButton*>("VorschauSichern")->isEnabled());
    }
    EXPECT_TRUE(Filter.isEmpty());

    // "Sichern als" offers the variant's NC files and appends the NC extension to a bare name.
    f->Einstellungen().SetText("EditBZeilenumbruch", "$0A");
    ProgrammSetzen("G0 X5");
    Namen = {Pfad("teil")};
    Klick("VorschauSichernAls");
    ASSERT_EQ(Filter.size(), 1);
    EXPECT_TRUE(Filter[0].startsWith("STANDARD-Dateien (*.NC)")) << Filter[0].toStdString();
    EXPECT_EQ(Vorschlaege[0].toStdString(), nc.string());
    EXPECT_EQ(Lies(beispiele() / "teil.NC"), "G0 X5\n");
    EXPECT_EQ(fenster_controls::NCMemoVon(*f)->toolTip(), Pfad("teil.NC"));
    // A cancelled dialog writes nothing.
    ProgrammSetzen("G0 X6");
    Klick("VorschauSichernAls");
    EXPECT_EQ(Lies(beispiele() / "teil.NC"), "G0 X5\n");
    EXPECT_TRUE(fenster_controls::NCMemoVon(*f)->document()->isModified());
}

TEST_F(KonturSichern, LeavingTheExtensionFieldRenamesTheProgramAndItsFilter)
{
    Laden("platte.dxf");
    ASSERT_EQ(f->GeladeneArt, 1);
    auto* ext = f->findChild<QLineEdit*>("EditBExt");
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->text(), QStringLiteral("NC"));
    // The field's page shown, as the user opens it.
    fenster_controls::HauptTabsVon(*f)->setVisible(true);
    for (QWidget* w = ext; w->parentWidget(); w = w->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            reiter->setCurrentWidget(w);
    ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
    ASSERT_TRUE(ext->isVisible());
    // Typed and left by Enter, which moves on to the next field.
    const auto tippe = [&](const QString& text) {
        ext->setFocus();
        QTRY_VERIFY(ext->hasFocus());
        ext->selectAll();
        QTest::keyClick(ext, Qt::Key_Backspace);
        QTest::keyClicks(ext, text);
        QTest::keyClick(ext, Qt::Key_Return);
    };
    struct Fall {
        const char* Endung;
        const char* Vorher;
        const char* Nachher;
        const char* Filter;
    };
    const Fall faelle[] = {
        {"H", "platte.NC", "platte.H", "STANDARD-Dateien (*.H)|*.H;"},
        {"", "platte.H", "platte", "STANDARD-Dateien+ (*.)|*.;"},
        {"NC", "platte", "platte.NC", "STANDARD-Dateien (*.NC)|*.NC;"},
        {"H", "NONAME.NC", "NONAME.NC", "STANDARD-Dateien (*.H)|*.H;"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Endung);
        SCOPED_TRACE(fall.Vorher);
        f->Speichern->SetzeMemoDateiName(TSpeicherMemo::NCP, (beispiele() / fall.Vorher).string());
        tippe(QString::fromLatin1(fall.Endung));
        EXPECT_EQ(f->Einstellungen().GetText("EditBExt"), fall.Endung);
        EXPECT_EQ(fenster_controls::NCMemoVon(*f)->toolTip(), Pfad(fall.Nachher));
        EXPECT_EQ(f->Dokument->LadeVorgaben().CNCFilter, fall.Filter);
    }
    // "Sichern als" offers the files of the new extension and appends it to a bare name.
    Seite("TabSheetCNC");
    ProgrammSetzen("G0 X5");
    Namen = {Pfad("teil")};
    Klick("VorschauSichernAls");
    ASSERT_EQ(Filter.size(), 1);
    EXPECT_TRUE(Filter[0].startsWith("STANDARD-Dateien (*.H)")) << Filter[0].toStdString();
    EXPECT_TRUE(fs::exists(beispiele() / "teil.H"));
}

TEST_F(KonturSichern, TheProjectSavedWithTheProgramIsNamedInTheStatusLine)
{
    Laden("platte.dxf");
    ASSERT_EQ(f->GeladeneArt, 1);
    f->Einstellungen().SetBool("CheckBoxBSELAutoSpeichern", true);
    Seite("TabSheetCNC");
    // The program into another folder: the project goes beside the drawing, and the status
    // line says so.
    fs::create_directories(beispiele() / "anders");
    ProgrammSetzen("G0 X1");
    Namen = {QString::fromStdString((beispiele() / "anders" / "teil").string())};
    Klick("VorschauSichernAls");
    EXPECT_EQ(Lies(beispiele() / "anders" / "teil.NC"), "G0 X1\r\n");
    const fs::path sel = beispiele() / "teil.SEL";
    ASSERT_TRUE(fs::exists(sel));
    EXPECT_TRUE(f->Texte->StatusText.contains(QString::fromStdString(sel.string()))) << f->Texte->StatusText.toStdString();
    EXPECT_TRUE(f->Texte->StatusText.startsWith("Projekt gesichert")) << f->Texte->StatusText.toStdString();

    // A project file that may not be written: the status line says that it was not saved.
    const std::string vorher = Lies(sel);
    ASSERT_EQ(::chmod(sel.c_str(), 0444), 0);
    ProgrammSetzen("G0 X2");
    Namen = {QString::fromStdString((beispiele() / "anders" / "teil").string())};
    Klick("VorschauSichernAls");
    EXPECT_EQ(Lies(beispiele() / "anders" / "teil.NC"), "G0 X2\r\n");
    EXPECT_EQ(Lies(sel), vorher);
    EXPECT_TRUE(f->Texte->StatusText.startsWith("Projekt konnte nicht gesichert werden"))
        << f->Texte->StatusText.toStdString();

    // In English the status line speaks English, both ways.
    veltocam::components::SetzeSprache(2);
    ProgrammSetzen("G0 X3");
    Namen = {QString::fromStdString((beispiele() / "anders" / "teil").string())};
    Klick("VorschauSichernAls");
    const QString englischNicht = f->Texte->StatusText;
    ASSERT_EQ(::chmod(sel.c_str(), 0644), 0);
    ProgrammSetzen("G0 X4");
    Namen = {QString::fromStdString((beispiele() / "anders" / "teil").string())};
    Klick("VorschauSichernAls");
    const QString englisch = f->Texte->StatusText;
    veltocam::components::SetzeSprache(1);
    EXPECT_TRUE(englischNicht.startsWith("The project could not be saved: ")) << englischNicht.toStdString();
    EXPECT_TRUE(englisch.startsWith("Project saved: ")) << englisch.toStdString();
    EXPECT_TRUE(englisch.contains(QString::fromStdString(sel.string()))) << englisch.toStdString();
}

TEST_F(KonturSichern, TheFirstSaveAfterLoadingADrawingAsksBeforeReplacingAnExistingProgram)
{
    std::ofstream(beispiele() / "platte.NC", std::ios::binary) << "ALT";
    Laden("platte.dxf");
    f->Einstellungen().SetBool("CheckBoxBSELAutoSpeichern", false);
    Seite("TabSheetCNC");
    ProgrammSetzen("NEU");
    {
        shell_test::DialogAntwort abbrechen([](QWidget* d) { shell_test::DrueckeKnopf(d, "Abbrechen"); });
        Klick("VorschauSichern");
        EXPECT_EQ(abbrechen.gesehen, 1);
    }
    EXPECT_EQ(Lies(beispiele() / "platte.NC"), "ALT");
    {
        QString frage;
        shell_test::DialogAntwort sichern([&frage](QWidget* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d))
                frage = box->text();
            shell_test::DrueckeKnopf(d, "Sichern");
        });
        Klick("VorschauSichern");
        EXPECT_EQ(sichern.gesehen, 1);
        EXPECT_TRUE(frage.contains("existiert bereits")) << frage.toStdString();
    }
    EXPECT_EQ(Lies(beispiele() / "platte.NC"), "NEU\r\n");
    // Asked once: the next save writes at once.
    ProgrammSetzen("NOCHMAL");
    Klick("VorschauSichern");
    EXPECT_EQ(Lies(beispiele() / "platte.NC"), "NOCHMAL\r\n");
}

// Two levels over the loaded plate: the outer contour in level 0, each hole a selection of
// level 1.
void BaueAuftrag(TVELTOKontur& f)
{
    TKonturAuftrag& a = f.Dokument->Auftrag();
    drawing::TDxf& z = f.ZeichenAnsicht().Zeichnung();
    ASSERT_EQ(z.Elemente.size(), 6u);
    a.EbenenList.clear();
    auto selektion = [&](drawing::TEbeneData& ebene, std::initializer_list<std::size_t> elemente) {
        ebene.Selektionen.push_back(drawing::NeueSelectListData());
        auto& s = *ebene.Selektionen.back();
        s.Laufnummer = a.Fenster.SelektionsZaehler++;
        if (!s.EntryListe)
            s.EntryListe = std::make_unique<drawing::TEntityListe>();
        for (std::size_t i : elemente) {
            s.EntryListe->push_back(drawing::KopiereDxfEntity(*z.Elemente[i]));
            s.EntryListe->back()->Verweis = z.Elemente[i].get();
        }
    };
    a.EbenenList.push_back(drawing::NeueEbeneData());
    selektion(*a.EbenenList.back(), {0, 1, 2, 3});
    a.EbenenList.push_back(drawing::NeueEbeneData());
    selektion(*a.EbenenList.back(), {4});
    selektion(*a.EbenenList.back(), {5});
    a.Umgebung.Einstellungen.SpinButtonAktEbene = 1;
}

TEST_F(KonturSichern, ProjectSavedFromTheWindowLoadsBackWithItsLevelsDrawingAndOffsets)
{
    Laden("platte.dxf");
    BaueAuftrag(*f);
    f->Einstellungen().SetReal("ZEditOffsetX", 12.5);
    f->ControlsAusModell();
    Seite("TabSheetKonv");
    // The Konvertierung page saves the project; a name without extension gets the SEL one.
    Namen = {Pfad("auftrag")};
    Klick("VorschauSichernAls");
    const fs::path sel = beispiele() / "auftrag.SEL";
    ASSERT_TRUE(fs::exists(sel));
    EXPECT_EQ(f->Dokument->LadeZustand().SELDateiName, sel.string());

    // The reader alone sees the job as it was built.
    drawing::TDxf z;
    drawing::TEbenenListe ebenen;
    TSelProjekt p;
    p.Zeichnung = &z;
    p.Ebenen = &ebenen;
    ASSERT_TRUE(DateiLadenSelektion(p, sel));
    EXPECT_EQ(z.Elemente.size(), 6u);
    ASSERT_EQ(ebenen.size(), 2u);
    EXPECT_EQ(ebenen[0]->Selektionen.size(), 1u);
    EXPECT_EQ(ebenen[1]->Selektionen.size(), 2u);
    EXPECT_EQ(p.AktEbene, 1);
    EXPECT_EQ(p.ZEditOffsetX, "12.5");
    EXPECT_EQ(p.SELVariante, "STANDARD");

    // Loaded through the window's loading path: the same job, drawing and offsets.
    Laden("platte.dxf");
    EXPECT_EQ(f->Dokument->Auftrag().EbenenList.size(), 1u);
    f->Einstellungen().SetReal("ZEditOffsetX", 0);
    Laden("auftrag.SEL");
    EXPECT_EQ(f->GeladeneArt, 2);
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join("|").toStdString();
    const drawing::TEbenenListe& geladen = f->Dokument->Auftrag().EbenenList;
    ASSERT_EQ(geladen.size(), ebenen.size());
    for (std::size_t i = 0; i < geladen.size(); ++i) {
        ASSERT_EQ(geladen[i]->Selektionen.size(), ebenen[i]->Selektionen.size());
        for (std::size_t k = 0; k < geladen[i]->Selektionen.size(); ++k)
            EXPECT_EQ(geladen[i]->Selektionen[k]->EntryListe->size(), ebenen[i]->Selektionen[k]->EntryListe->size());
    }
    const drawing::TDxf& zeichnung = f->ZeichenAnsicht().Zeichnung();
    ASSERT_EQ(zeichnung.Elemente.size(), z.Elemente.size());
    for (std::size_t i = 0; i < z.Elemente.size(); ++i) {
        EXPECT_EQ(zeichnung.Elemente[i]->Art, z.Elemente[i]->Art);
        EXPECT_EQ(zeichnung.Elemente[i]->P1.X, z.Elemente[i]->P1.X);
        EXPECT_EQ(zeichnung.Elemente[i]->P2.Y, z.Elemente[i]->P2.Y);
    }
    EXPECT_EQ(f->Dokument->Auftrag().AktEbeneIndex(), 1);
    EXPECT_EQ(f->Einstellungen().GetReal("ZEditOffsetX"), 12.5);
    EXPECT_EQ(zeichnung.Nullpunkt.X, 12.5);
    // The offsets came from the project: the candidate "GELADEN" is chosen.
    EXPECT_TRUE(f->Sel->ComboBoxNullPunkte->currentText().startsWith("GELADEN")) <<
        f->Sel->ComboBoxNullPunkte->currentText().toStdString();
    // "Sichern" writes the project again with the same head, drawing and levels.
    auto ohneEinstellungen = [](const std::string& t) { return t.substr(0, t.find("800 ")) + t.substr(t.find("710 ")); };
    const std::string vorher = Lies(sel);
    Seite("TabSheetKonv");
    Klick("VorschauSichern");
    // Reopening made the current level's first selection current (its row is the highlighted one
    // and the counter says so): the project saved again records that.
    std::string erwartet = ohneEinstellungen(vorher);
    const auto zweiteEbene = erwartet.find("-30  \r\n", erwartet.find("-30  \r\n") + 1);
    const auto aktuelleSelektion = erwartet.find(" 12 -1\r\n", zweiteEbene);
    ASSERT_NE(aktuelleSelektion, std::string::npos);
    erwartet.replace(aktuelleSelektion, 8, " 12 0\r\n");
    EXPECT_EQ(ohneEinstellungen(Lies(sel)), erwartet);
}

// The engraving items travel with the project and with the variant: saved from the page and,
// read back through the window's loading path, on the page again with their strokes.
TEST_F(KonturSichern, EngravingItemsAreSavedWithTheProjectAndTheVariantAndComeBackWithTheirStrokes)
{
    Laden("platte.dxf");
    BaueAuftrag(*f);
    auto* panel = f->findChild<TBeschriftungsPanel*>(QStringLiteral("PanelBeschriftung"));
    ASSERT_NE(panel, nullptr);
    // Typed on the engraving page, which the drawing does not open on.
    KonvSeiteZeigen("TabSheetBeschr");
    const auto tippe = [&](const char* text) {
        panel->EditZText->setFocus();
        panel->EditZText->selectAll();
        QTest::keyClicks(panel->EditZText, QString::fromLatin1(text));
    };
    tippe("AB");
    panel->SpeedButton4->click();
    tippe("CD");
    ASSERT_EQ(panel->ListBoxZAB->count(), 2);
    const std::string parameter = panel->Modell().Liste[0].Objekt->Parameter;

    const auto leeren = [&] {
        while (panel->ListBoxZAB->count() > 0)
            panel->SpeedButton5->click();
    };
    const auto pruefe = [&](const char* wie) {
        SCOPED_TRACE(wie);
        ASSERT_EQ(panel->ListBoxZAB->count(), 2);
        const auto& liste = panel->Modell().Liste;
        EXPECT_EQ(liste[0].Objekt->Text, "AB");
        EXPECT_EQ(liste[1].Objekt->Text, "CD");
        EXPECT_EQ(liste[0].Objekt->Parameter, parameter);
        for (const auto& e : liste)
            EXPECT_FALSE(e.Objekt->Striche.empty()) << e.Objekt->Text;
        EXPECT_EQ(panel->Modell().StringGridB[2][1], "CD");
        EXPECT_EQ(panel->ListBoxZAB->item(1)->text(), QStringLiteral("CD"));
        // The first item is the current one, shown on the page.
        EXPECT_EQ(panel->ListBoxZAB->currentRow(), 0);
        EXPECT_EQ(panel->EditZText->toPlainText(), QStringLiteral("AB"));
    };

    // The project: saved, the items deleted, the project loaded.
    ASSERT_TRUE(f->Sel->ProjektSichern((beispiele() / "gravur.SEL").string()));
    leeren();
    Laden("gravur.SEL");
    pruefe("project");

    // The variant: written from the window and read again (as every load does).
    const fs::path variante = platform::ProgrammPfadOrdner(platform::PfadVorlagen) / "STANDARD.CFK";
    f->Sel->SichereKonverterEinstelungen(variante, "STANDARD");
    leeren();
    Laden("platte.dxf");
    pruefe("variant");
}

// A text changed only in the defaults grid travels with the project: a fresh window reading it
// shows it in the grid and, away from the engraving page, builds the item's strokes from it.
TEST_F(KonturSichern, GridTextsChangedOnlyInTheDefaultsGridComeBackWithTheProject)
{
    Laden("platte.dxf");
    auto* panel = f->findChild<TBeschriftungsPanel*>(QStringLiteral("PanelBeschriftung"));
    ASSERT_NE(panel, nullptr);
    KonvSeiteZeigen("TabSheetBeschr");
    panel->EditZText->setFocus();
    QTest::keyClicks(panel->EditZText, QStringLiteral("AB"));
    panel->SpeedButton4->click();
    panel->EditZText->setFocus();
    panel->EditZText->selectAll();
    QTest::keyClicks(panel->EditZText, QStringLiteral("CD"));
    ASSERT_EQ(panel->Modell().Liste.size(), 2u);
    ASSERT_EQ(panel->Modell().StringGridB[2][1], "CD");
    KonvSeiteZeigen("TabSheetVorg");
    auto* gitter = f->findChild<QTableView*>(QStringLiteral("StringGridB"));
    ASSERT_NE(gitter, nullptr);
    f->ActionListAUpdate();
    ASSERT_EQ(gitter->model()->rowCount(), 2);
    ASSERT_TRUE(gitter->model()->setData(gitter->model()->index(1, 1), QString::fromUtf8("Größe 2")));
    // On to the next page of "Konvertierung", which builds the strokes anew.
    ASSERT_TRUE(veltocam::testing::ZeigeSeite(fenster_controls::KonvTabsVon(*f),
                                              fenster_controls::KonvBlattVon(*f, veltocam::contour::TKonvSeite::Selektion)));
    using Strich = std::array<double, 4>;
    const auto striche = [](TBeschriftungsPanel& p, std::size_t n) {
        std::vector<Strich> s;
        for (const auto& e : p.Modell().Liste[n].Objekt->Striche)
            s.push_back({static_cast<double>(e->P1.X), static_cast<double>(e->P1.Y), static_cast<double>(e->P2.X),
                         static_cast<double>(e->P2.Y)});
        return s;
    };
    const std::vector<Strich> ausGitter = striche(*panel, 1);
    ASSERT_FALSE(ausGitter.empty());
    ASSERT_TRUE(f->Sel->ProjektSichern((beispiele() / "gitter.SEL").string()));
    EXPECT_NE(Lies(beispiele() / "gitter.SEL").find("831  \r\n -2 1\r\n  0 AB\r\n -2 2\r\n  0 Gr\xF6\xDF" "e 2\r\n840"),
              std::string::npos);

    NeuesFenster();
    Laden("gitter.SEL");
    panel = f->findChild<TBeschriftungsPanel*>(QStringLiteral("PanelBeschriftung"));
    gitter = f->findChild<QTableView*>(QStringLiteral("StringGridB"));
    ASSERT_TRUE(panel && gitter);
    ASSERT_EQ(panel->Modell().Liste.size(), 2u);
    EXPECT_EQ(panel->Modell().Liste[1].Objekt->Text, "CD") << "the item keeps its own text";
    EXPECT_EQ(panel->Modell().StringGridB[2][1], "Gr\xF6\xDF" "e 2");
    f->ActionListAUpdate();
    EXPECT_EQ(gitter->model()->data(gitter->model()->index(1, 1)).toString(), QString::fromUtf8("Größe 2"));
    EXPECT_EQ(gitter->model()->data(gitter->model()->index(0, 1)).toString(), QStringLiteral("AB"));
    EXPECT_EQ(striche(*panel, 1), ausGitter);
}

class TestEditor : public QWidget, public shell::ITextEditor {
public:
    static inline QString LetzterText;
    void DateiOeffnen(const QString&) override {}
    void SetzeDateiName(const QString&) override {}
    void SetzeDialogOrdner(const QString&) override {}
    void SetzeText(const QString& text, const QFont&) override { LetzterText = text; }
};

TEST_F(KonturSichern, LoadWarningsAreShownAndEditorOpensThemOrSaysItIsNotThereYet)
{
    Laden("platte.dxf");
    BaueAuftrag(*f);
    ASSERT_TRUE(f->Sel->ProjektSichern((beispiele() / "alt.SEL").string()));
    // A project naming a variant that is gone.
    std::string text = Lies(beispiele() / "alt.SEL");
    const std::size_t p = text.find("903 ");
    ASSERT_NE(p, std::string::npos);
    text.replace(p, text.find("\r\n", p) - p, "903 VERSCHWUNDEN");
    std::ofstream(beispiele() / "alt.SEL", std::ios::binary) << text;

    // "OK": only the question.
    Antwort = 0;
    Laden("alt.SEL");
    ASSERT_EQ(Fragen.size(), 1);
    EXPECT_TRUE(Fragen[0].contains("folgende Info/Warnungen")) << Fragen[0].toStdString();
    EXPECT_TRUE(Fragen[0].contains("VERSCHWUNDEN")) << Fragen[0].toStdString();
    EXPECT_EQ(FrageKnoepfe, (QStringList{"OK", "Editor"}));
    EXPECT_EQ(f->Dokument->Auftrag().EbenenList.size(), 2u);
    // The project's variant joins the list and is chosen; the list filled again from the
    // folder and the program's variant chosen, the next reading warns again.
    QComboBox* varianten = f->Sel->ComboBoxVariante;
    EXPECT_EQ(varianten->currentText(), "VERSCHWUNDEN");
    EXPECT_EQ(f->Sel->VarianteText(), "VERSCHWUNDEN");
    auto standard = [&] {
        f->Sel->VariantenFuellen();
        ASSERT_EQ(varianten->count(), 1);
        varianten->setCurrentIndex(varianten->findText("STANDARD"));
        ASSERT_EQ(f->Sel->VarianteText(), "STANDARD");
    };

    // "Editor" without an editor in the program: its "not available yet" message.
    Antwort = 1;
    standard();
    {
        QString meldung;
        shell_test::DialogAntwort ok([&meldung](QWidget* d) {
            for (const QLabel* l : d->findChildren<QLabel*>())
                meldung += l->text();
            static_cast<QDialog*>(d)->accept();
        });
        Laden("alt.SEL");
        EXPECT_EQ(ok.gesehen, 1);
        EXPECT_TRUE(meldung.contains("Editor")) << meldung.toStdString();
    }
    // With the editor: the warnings are its text.
    shell::Fabriken().TextEditor = [] { return new TestEditor; };
    TestEditor::LetzterText.clear();
    standard();
    Laden("alt.SEL");
    EXPECT_TRUE(TestEditor::LetzterText.contains("VERSCHWUNDEN")) << TestEditor::LetzterText.toStdString();
    // The editor is made as every editor is: deleted when closed, with the editor's tag.
    QList<QPointer<QWidget>> editoren;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TestEditor*>(w)) {
            editoren.append(w);
            EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
            EXPECT_EQ(w->property("Tag").toInt(), shell::TagTextEditor);
            EXPECT_FALSE(w->windowIcon().isNull());
            w->close();
        }
    EXPECT_EQ(editoren.size(), 1);
    QTest::qWait(30);
    for (const auto& e : editoren)
        EXPECT_TRUE(e.isNull()) << "still in memory after closing";
    EXPECT_EQ(Fragen.size(), 3);
}

TEST_F(KonturSichern, ZeroPointChoicesSetTheOffsets)
{
    struct Fall {
        int Auto;
        double X, Y;
        const char* Gewaehlt;
    };
    // Automatic choice at loading: largest circle, smallest circle, a corner, none.
    for (const Fall& fall : {Fall{4, 30, 25, "MAX KREIS"}, Fall{3, 70, 20, "MIN KREIS"},
                             Fall{8, 100, 50, "Rechts-Oben"}, Fall{0, 0, 0, "AUS-VARIANTE"}}) {
        Variante("ComboBoxNullPunkteAutoErkennen=" + std::to_string(fall.Auto) + "\r\n");
        Laden("platte.dxf");
        EXPECT_EQ(f->Einstellungen().GetInteger("ComboBoxNullPunkteAutoErkennen"), fall.Auto);
        EXPECT_DOUBLE_EQ(f->Einstellungen().GetReal("ZEditOffsetX"), fall.X) << fall.Auto;
        EXPECT_DOUBLE_EQ(f->Einstellungen().GetReal("ZEditOffsetY"), fall.Y) << fall.Auto;
        EXPECT_EQ(f->ZeichenAnsicht().Zeichnung().Nullpunkt.X, fall.X) << fall.Auto;
        EXPECT_TRUE(f->Sel->ComboBoxNullPunkte->currentText().startsWith(fall.Gewaehlt))
            << f->Sel->ComboBoxNullPunkte->currentText().toStdString();
        EXPECT_EQ(f->Dokument->NullpunktOffsetX, fall.X);
    }
    // Choosing a candidate puts its point into the fields and the drawing; the offsets in
    // effect stay.
    QComboBox* box = f->Sel->ComboBoxNullPunkte;
    const int rechts = box->findText("Rechts-Unten", Qt::MatchStartsWith);
    ASSERT_GE(rechts, 0);
    box->setCurrentIndex(rechts);
    emit box->activated(rechts);
    EXPECT_DOUBLE_EQ(f->Einstellungen().GetReal("ZEditOffsetX"), 100);
    EXPECT_DOUBLE_EQ(f->Einstellungen().GetReal("ZEditOffsetY"), 0);
    EXPECT_EQ(f->ZeichenAnsicht().Zeichnung().Nullpunkt.X, 100);
    EXPECT_EQ(f->Dokument->NullpunktOffsetX, 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->ControlVon("ZEditOffsetX"))->text(), "100");

    // Typing an offset drops the chosen candidate and takes effect.
    auto* x = qobject_cast<QLineEdit*>(f->ControlVon("ZEditOffsetX"));
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, "7.5");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(f->Dokument->NullpunktOffsetX, 7.5);
    EXPECT_EQ(f->ZeichenAnsicht().Zeichnung().Nullpunkt.X, 7.5);

    // Z zero on top of the plate.
    f->Einstellungen().SetReal("ZEditPlattenStearke", 19);
    QTest::mouseClick(f->Sel->SpeedButton12, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(f->Einstellungen().GetReal("ZEditOffsetZ"), -19);
    EXPECT_EQ(f->ZeichenAnsicht().Zeichnung().Nullpunkt.Z, -19);
    EXPECT_EQ(f->Dokument->NullpunktOffsetZ, -19);
}

TEST_F(KonturSichern, HurcoPostProcessorSavesTheProgramTheHurcoWriterGives)
{
    using veltocam::nc::test::HurcoTestProgramm;
    const std::string standard = HurcoTestProgramm(
        {{1, std::vector<std::string>(10, "0")}, {2, std::vector<std::string>(10, "0")}, {0, {"s"}}, {0, {}}, {255, {"?"}}});
    std::ofstream(beispiele() / "DEFAULT.HD3", std::ios::binary) << standard;
    std::ofstream(beispiele() / "DEFAULT.FUN", std::ios::binary) << veltocam::nc::test::HurcoTestFun();
    Laden("platte.dxf");
    f->Einstellungen().SetBool("CheckBoxBSELAutoSpeichern", false);
    f->Einstellungen().SetInteger("ComboBoxPostprozessorTyp", 2);
    f->Einstellungen().SetText("EditBHurcoDefaultD", (beispiele() / "DEFAULT.HD3").string());
    f->ControlsAusModell();
    Seite("TabSheetCNC");
    ProgrammSetzen("G0 X1");
    fs::create_directories(beispiele() / "hurco");
    Namen = {QString::fromStdString((beispiele() / "hurco" / "TEIL.HD3").string())};
    Klick("VorschauSichernAls");
    const std::string geschrieben = Lies(beispiele() / "hurco" / "TEIL.HD3");
    ASSERT_FALSE(geschrieben.empty());
    EXPECT_FALSE(fenster_controls::NCMemoVon(*f)->document()->isModified());

    // The Hurco writer with the same program and values gives the same file.
    auto* tabelle = f->findChild<THurcoTabelle*>("TabelleH");
    ASSERT_NE(tabelle, nullptr);
    fs::create_directories(beispiele() / "vergleich");
    veltocam::nc::THurcoBaum baum;
    veltocam::nc::THurcoDefinitionen definitionen;
    struct : veltocam::nc::IHurcoMeldungen {
        void Warnung(const std::string& t) override { ADD_FAILURE() << t; }
        void Fehler(const std::string& t) override { ADD_FAILURE() << t; }
        void Bericht(const std::string& o, const std::string& t) override { ADD_FAILURE() << o << t; }
    } meldungen;
    ASSERT_TRUE(veltocam::nc::TabelleHDateiSichernHurco(beispiele() / "vergleich" / "TEIL.HD3", 2,
                                                        beispiele() / "DEFAULT.HD3", baum, definitionen,
                                                        tabelle->BauDaten(), meldungen));
    EXPECT_EQ(geschrieben, Lies(beispiele() / "vergleich" / "TEIL.HD3"));
    EXPECT_NE(geschrieben, "G0 X1\r\n");
}

// The storage folder, the prefix and "SEL im CNC Speicherort sichern" set on the "Konfig" page
// after the drawing was loaded name what "Start" makes and "CNC+SEL" saves: the fields as they
// stand at "Start", typed and ticked by the user, not as they stood at the load.
TEST_F(KonturSichern, TheStorageFolderSetAfterLoadingNamesTheProgramAndProjectAtStart)
{
    struct Fall {
        const char* Vorsatz;
        bool SelImSpeicherort;
    };
    for (const Fall& fall : {Fall{"P_", true}, Fall{"", false}}) {
        SCOPED_TRACE(fall.Vorsatz);
        const fs::path ablage = ordner.programFolder() / (std::string("ablage") + fall.Vorsatz);
        fs::create_directories(ablage);
        NeuesFenster();
        Laden("platte.dxf");
        ASSERT_EQ(f->GeladeneArt, 1);
        Seite("TabSheetCNC");
        ASSERT_EQ(fenster_controls::NCMemoVon(*f)->toolTip().toStdString(), (beispiele() / "platte.NC").string());

        // The fields' page shown, as the user opens it, and the window active for the keys.
        fenster_controls::HauptTabsVon(*f)->setVisible(true);
        Seite("TabSheetKonv");
        auto* ort = f->findChild<QLineEdit*>("EditBSpeicherOrt");
        auto* vorsatz = f->findChild<QLineEdit*>("EditBVorsatz");
        auto* selOrt = f->findChild<QCheckBox*>("CheckBoxBSELimCNCOrtSpeichern");
        auto* selAuto = f->findChild<QCheckBox*>("CheckBoxBSELAutoSpeichern");
        ASSERT_TRUE(ort && vorsatz && selOrt && selAuto);
        for (QWidget* w = ort; w->parentWidget(); w = w->parentWidget())
            if (auto* reiter = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                reiter->setCurrentWidget(w);
        ASSERT_TRUE(veltocam::testing::AktiviereFenster(f.get()));
        ASSERT_TRUE(ort->isVisible() && vorsatz->isVisible() && selOrt->isVisible());
        const auto tippe = [](QLineEdit* feld, const QString& text) {
            feld->setFocus();
            QTRY_VERIFY(feld->hasFocus());
            feld->selectAll();
            QTest::keyClick(feld, Qt::Key_Backspace);
            QTest::keyClicks(feld, text);
        };
        tippe(ort, QString::fromStdString(ablage.string()));
        tippe(vorsatz, QString::fromLatin1(fall.Vorsatz));
        if (selOrt->isChecked() != fall.SelImSpeicherort)
            QTest::mouseClick(selOrt, Qt::LeftButton, {}, QPoint(8, selOrt->height() / 2));
        if (!selAuto->isChecked())
            QTest::mouseClick(selAuto, Qt::LeftButton, {}, QPoint(8, selAuto->height() / 2));
        ASSERT_EQ(selOrt->isChecked(), fall.SelImSpeicherort);
        ASSERT_TRUE(selAuto->isChecked());

        // "Start", clicked: the program is named in the storage folder with the prefix.
        auto* start = f->findChild<QPushButton*>("DXFnachNCP");
        ASSERT_TRUE(start->isVisible() && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        const fs::path nc = ablage / (std::string(fall.Vorsatz) + "platte.NC");
        const fs::path sel = fall.SelImSpeicherort ? ablage / "platte.SEL" : beispiele() / "platte.SEL";
        EXPECT_EQ(fenster_controls::NCMemoVon(*f)->toolTip().toStdString(), nc.string());

        // "CNC+SEL" writes both there, nothing beside the drawing but what belongs there.
        auto* sichern = f->findChild<QPushButton*>("VorschauSichern");
        ASSERT_TRUE(sichern->isEnabled());
        EXPECT_EQ(sichern->text(), QStringLiteral("CNC+SEL"));
        sichern->click();
        EXPECT_TRUE(fs::exists(nc)) << nc;
        EXPECT_TRUE(fs::exists(sel)) << sel;
        EXPECT_FALSE(fs::exists(beispiele() / "platte.NC"));
        EXPECT_EQ(fs::exists(beispiele() / "platte.SEL"), !fall.SelImSpeicherort);
        EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join("|").toStdString();
        fs::remove(beispiele() / "platte.NC");
        fs::remove(beispiele() / "platte.SEL");
    }
}

} // namespace kontur_sichern_test
