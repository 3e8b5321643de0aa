// The main road of the contour window, driven through its widgets: a drawing of a plate loaded
// from the browser, its contours picked in the drawing view into two levels, "Start", the
// program and the project saved through the save buttons, the project loaded again and
// "Start" once more.

#include "contour/window/contour_window.h"

#include "contour/document/contour_document.h"

#include "../../nc/control_path.h"
#include "../../toolpath/tool_path_host.h"
#include "components/filebrowser/file_list_view.h"
#include "components/language.h"
#include "components/numeric_edit.h"
#include "job/machining_job.h"
#include "contour/window/contour_drawing_view.h"
#include "contour/window/contour_window_memos.h"
#include "contour/window/contour_window_save.h"
#include "contour/window/contour_window_start.h"
#include "contour/window/contour_window_tool_grid.h"
#include "contour/window/engraving_page.h"
#include "job/tool_table.h"
#include "contour/window/contour_window_levels_tree.h"
#include "drawing/dxf_writer.h"
#include "drawing/element_geometry.h"
#include "drawing/render/dxf_gl_widget.h"
#include "view_text_pixels.h"
#include "drawing/tdxf.h"
#include "toolpath/cnc_types.h"
#include "toolpath/lead_moves.h"
#include "dialog_helper.h"
#include "example_folder_fixture.h"
#include "window_program_reading.h"
#include "nc/reader/nc_interpreter.h"
#include "test_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include "qtry_gtest.h"
#include "window_controls.h"
#include "window_widgets.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace kontur_ende_test {

namespace fs = std::filesystem;
namespace drawing = veltocam::drawing;
namespace nc = veltocam::nc;
namespace tt = veltocam::toolpath::test;
using namespace veltocam::contour;

// A plate 200 x 100 with a pocket 60 x 40 and two holes, written by the program's DXF writer.
std::string PlatteDxf()
{
    drawing::TDxf d;
    auto rechteck = [&d](double x0, double y0, double x1, double y1) {
        d.Elemente.push_back(tt::Linie(x0, y0, x1, y0));
        d.Elemente.push_back(tt::Linie(x1, y0, x1, y1));
        d.Elemente.push_back(tt::Linie(x1, y1, x0, y1));
        d.Elemente.push_back(tt::Linie(x0, y1, x0, y0));
    };
    rechteck(0, 0, 200, 100);
    rechteck(20, 30, 80, 70);
    d.Elemente.push_back(tt::Kreis(130, 50, 10));
    d.Elemente.push_back(tt::Kreis(170, 50, 6));
    std::string text;
    for (const std::string& zeile : drawing::DxfZeilen(d, false, false))
        text += zeile + "\r\n";
    return text;
}

// A plate 200 x 100 with one pocket through the points, written by the program's DXF writer.
std::string PlatteMitTascheDxf(const std::vector<std::pair<double, double>>& Tasche)
{
    drawing::TDxf d;
    const auto zug = [&d](const std::vector<std::pair<double, double>>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto& b = p[(i + 1) % p.size()];
            d.Elemente.push_back(tt::Linie(p[i].first, p[i].second, b.first, b.second));
        }
    };
    zug({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    zug(Tasche);
    std::string text;
    for (const std::string& zeile : drawing::DxfZeilen(d, false, false))
        text += zeile + "\r\n";
    return text;
}

// What a machine needs of a program, checked on its text: units, plane and absolute words,
// a tool change with spindle start, a Z block at or above the plate before the first X or Y
// move of the program and after every tool change, and the program end with M30 and "%".
void PruefeMaschinenProgramm(const QString& Programm, double Platte)
{
    std::vector<std::string> zeilen;
    for (QString z : Programm.split('\n')) {
        z = z.trimmed();
        const int k = z.indexOf('(');
        if (k >= 0)
            z = z.left(k).trimmed();
        // The block number.
        if (z.startsWith('N'))
            z = z.mid(z.indexOf(' ') < 0 ? z.size() : z.indexOf(' ')).trimmed();
        if (!z.isEmpty())
            zeilen.push_back(z.toStdString());
    }
    ASSERT_GE(zeilen.size(), 3u);
    const auto wort = [](const std::string& Zeile, char Adresse, double& Wert) {
        for (std::size_t p = 0; p < Zeile.size(); ++p)
            if (Zeile[p] == Adresse && (p == 0 || Zeile[p - 1] == ' ')) {
                Wert = std::strtod(Zeile.c_str() + p + 1, nullptr);
                return true;
            }
        return false;
    };
    const auto hat = [](const std::string& Zeile, const std::string& Wort) {
        return (" " + Zeile + " ").find(" " + Wort + " ") != std::string::npos;
    };
    EXPECT_EQ(zeilen.front(), "%");
    EXPECT_EQ(zeilen.back(), "%");
    EXPECT_EQ(zeilen[zeilen.size() - 2], "M30");
    bool einheiten = false, ebene = false, absolut = false, wechsel = false, spindel = false;
    // At the start and after every tool change the height is unknown until a Z block.
    bool hoeheOffen = true;
    for (const std::string& z : zeilen) {
        einheiten = einheiten || hat(z, "G21");
        ebene = ebene || hat(z, "G17");
        absolut = absolut || hat(z, "G90");
        spindel = spindel || hat(z, "M3");
        if (hat(z, "M6")) {
            wechsel = true;
            hoeheOffen = true;
            continue;
        }
        double v = 0;
        const bool xy = wort(z, 'X', v) || wort(z, 'Y', v);
        if (hoeheOffen && xy) {
            ADD_FAILURE() << "X or Y move before a Z block: " << z;
        } else if (hoeheOffen && wort(z, 'Z', v)) {
            EXPECT_GE(v, Platte) << z;
        }
        if (xy || wort(z, 'Z', v))
            hoeheOffen = false;
    }
    EXPECT_TRUE(einheiten && ebene && absolut);
    EXPECT_TRUE(wechsel && spindel);
}

using TPunkt = std::pair<long, long>;
TPunkt Gerundet(drawing::Extended x, drawing::Extended y)
{
    return {std::lround(static_cast<double>(x) * 1000), std::lround(static_cast<double>(y) * 1000)};
}

class KonturEndeZuEnde : public contour_window_test_files::BeispielOrdner {
protected:
    void SetUp() override
    {
        BeispielOrdner::SetUp();
        Schreibe("platte.dxf", PlatteDxf());
        // The shipped variant with its templates and tool table, as the build and the installation
        // put it beside the program.
        const fs::path vorlagen = veltocam::platform::ProgrammPfadOrdner(veltocam::platform::PfadVorlagen);
        fs::create_directories(vorlagen);
        for (const auto& datei : fs::directory_iterator(veltocam::testing::sourcePath("resources/vorlagen")))
            fs::copy_file(datei.path(), vorlagen / datei.path().filename(), fs::copy_options::overwrite_existing);
        ASSERT_TRUE(fs::exists(vorlagen / "STANDARD.CFK"));
        f = std::make_unique<TVELTOKontur>();
        contour_window_test_files::FensterZeigen(*f, 1400, 900);
        if (HasFatalFailure())
            return;
        f->Speichern->Dialog = [this](const QString&, const QString&) -> std::optional<QString> {
            if (Namen.empty())
                return std::nullopt;
            const QString n = Namen.front();
            Namen.pop_front();
            return n;
        };
        // Every question or message on this road is a fault: kept and closed.
        wache.start();
    }
    template <class T>
    T* Control(const char* name)
    {
        T* w = f->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void TearDown() override
    {
        wache.stop();
        f.reset();
        BeispielOrdner::TearDown();
    }
    void Seite(const char* name) { fenster_controls::HauptTabsVon(*f)->setCurrentWidget(Control<QWidget>(name)); }
    void Klick(const char* knopf)
    {
        auto* k = Control<QPushButton>(knopf);
        ASSERT_TRUE(k->isVisible() && k->isEnabled()) << knopf;
        k->click();
    }
    // "Opti" in the drawing view's header: the whole drawing into view, as the picture area
    // changed its size with the pages.
    void Opti()
    {
        auto* k = Control<QToolButton>("BitBtn5");
        ASSERT_TRUE(k->isVisible() && k->isEnabled());
        k->click();
        f->ZeichenAnsicht().Leerlauf();
        QApplication::processEvents();
    }
    void Tippe(const char* edit, const QString& text)
    {
        auto* e = Control<veltocam::components::TZEdit>(edit);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // A left click into the drawing view at a drawing point.
    void Klicke(double x, double y)
    {
        auto& ansicht = f->ZeichenAnsicht();
        ansicht.Leerlauf();
        int px = 0, py = 0, t = 0;
        ansicht.Image1->Zeichner().WeltZuBildschirm(x, y, 0, px, py, t);
        ASSERT_TRUE(ansicht.Image1->rect().contains(px, py)) << px << " " << py;
        QTest::mouseClick(ansicht.Image1, Qt::LeftButton, {}, QPoint(px, py));
    }
    // The roughing tool of the current level, switched on, from the tool table.
    void Werkzeug()
    {
        auto* werkzeug = Control<QComboBox>("ComboBoxE1");
        int t1 = -1;
        for (int i = 0; i < werkzeug->count(); ++i)
            if (werkzeug->itemText(i).startsWith("T1 "))
                t1 = i;
        ASSERT_GE(t1, 0);
        werkzeug->setCurrentIndex(t1);
        emit werkzeug->activated(t1);
        auto* an = Control<QCheckBox>("CheckBoxE1");
        if (!an->isChecked())
            an->click();
    }
    // The levels of the plate project as the window shows them: both levels in the tree with
    // their selections, the counter at level 2 of 2 (current when it was saved), level 2's
    // depths and tool in the fields.
    void PruefeEbenenAnzeige(const char* wann)
    {
        SCOPED_TRACE(wann);
        Seite("TabSheetKonv");
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetSelekt"));
        QApplication::processEvents();
        TEbenenBaum* baum = EbenenBaumVon(*f);
        ASSERT_NE(baum, nullptr);
        const auto& modell = baum->Modell();
        ASSERT_EQ(modell.rowCount(), 2);
        EXPECT_EQ(modell.rowCount(modell.index(0, 0)), 1);
        EXPECT_EQ(modell.rowCount(modell.index(1, 0)), 3);
        EXPECT_EQ(Control<QLabel>("LabelAktEbene")->text(), "Ebene  2/2");
        // The counter names the selection the tree shows as current.
        const QModelIndex aktuell = baum->currentIndex();
        ASSERT_TRUE(aktuell.parent().isValid()) << "a selection row is current";
        EXPECT_EQ(aktuell.parent().row(), 1);
        EXPECT_EQ(Control<QLabel>("LabelAktSelektion")->text(), QStringLiteral("Selektion  %1/3").arg(aktuell.row() + 1));
        EXPECT_EQ(Control<veltocam::components::TZEdit>("ZEditStart0")->text(), "10.00");
        EXPECT_EQ(Control<veltocam::components::TZEdit>("ZEditEnde0")->text(), "6.00");
        EXPECT_TRUE(Control<QComboBox>("ComboBoxE1")->currentText().startsWith("T1 "))
            << Control<QComboBox>("ComboBoxE1")->currentText().toStdString();
    }
    // The project through "Sichern als" on the Konvertierung page under that name; its path.
    fs::path SichernAls(const char* name)
    {
        Seite("TabSheetKonv");
        Namen = {QString::fromStdString((beispiele() / name).string())};
        Klick("VorschauSichernAls");
        const fs::path datei = beispiele() / (std::string(name) + ".SEL");
        EXPECT_TRUE(fs::exists(datei)) << datei;
        return datei;
    }
    // Two files line by line; the first line that differs is named.
    static ::testing::AssertionResult GleicheZeilen(const fs::path& a, const fs::path& b)
    {
        std::ifstream ea(a, std::ios::binary), eb(b, std::ios::binary);
        std::string za, zb;
        for (int nr = 1;; ++nr) {
            const bool ha = static_cast<bool>(std::getline(ea, za)), hb = static_cast<bool>(std::getline(eb, zb));
            if (!ha && !hb)
                return ::testing::AssertionSuccess();
            if (ha != hb || za != zb)
                return ::testing::AssertionFailure() << "line " << nr << ": \"" << (ha ? za : "(end)") << "\" in "
                                                     << a << ", \"" << (hb ? zb : "(end)") << "\" in " << b;
        }
    }
    // "Start" on the Konvertierung page; the program text.
    QString Start()
    {
        Seite("TabSheetKonv");
        Klick("DXFnachNCP");
        return fenster_controls::NCMemoVon(*f)->toPlainText();
    }

    std::unique_ptr<TVELTOKontur> f;
    std::deque<QString> Namen;
    QStringList Fragen;
    shell_test::FragenWache wache{Fragen};
};

} // namespace kontur_ende_test

using kontur_ende_test::Gerundet;
using kontur_ende_test::PruefeMaschinenProgramm;
using kontur_ende_test::KonturEndeZuEnde;
using kontur_ende_test::TPunkt;
namespace drawing = veltocam::drawing;
namespace nc = veltocam::nc;
namespace fs = std::filesystem;
using namespace veltocam::contour;

TEST_F(KonturEndeZuEnde, PickStartSaveAndReopenGiveTheSameProgram)
{
    // The plate from the browser.
    ASSERT_TRUE(fenster_controls::DateiListeVon(*f)->MarkiereDatei("platte.dxf"));
    Klick("BitBtn9");
    ASSERT_EQ(f->GeladeneArt, 1);
    ASSERT_EQ(f->ZeichenAnsicht().Zeichnung().Elemente.size(), 10u);
    f->Einstellungen().SetBool("CheckBoxBSELAutoSpeichern", false);

    // The shipped tool table: end mills, drills and an engraving tool; T1 is the 6 mm end mill.
    ASSERT_GE(f->Dokument->Werkzeuge().StringGridW.size(), 16u);
    EXPECT_EQ(f->Dokument->Werkzeuge().GetWerkzeugWert("T1", 2), "6");
    EXPECT_EQ(f->Dokument->Werkzeuge().GetWerkzeugWert("T10", 2), "3");
    EXPECT_EQ(f->Dokument->Werkzeuge().GetWerkzeugWert("T20", 0), "Gravierstichel 60 Grad");

    fenster_controls::HauptTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetKonv"));
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetSelekt"));
    QApplication::processEvents();
    Opti();

    // Level 1: the outer contour from 10 down to 8; level 2: the pocket and the holes down to 6.
    Tippe("ZEditStart0", "10");
    Tippe("ZEditEnde0", "8");
    Werkzeug();
    Klicke(100, 0);
    Control<QToolButton>("ToolButtonE1")->click();
    Tippe("ZEditEnde0", "6");
    Werkzeug();
    Klicke(50, 30);
    Klicke(140, 50);
    Klicke(176, 50);
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
    const drawing::TEbenenListe& ebenen = f->Dokument->Auftrag().EbenenList;
    ASSERT_EQ(ebenen.size(), 2u);
    ASSERT_EQ(ebenen[0]->Selektionen.size(), 1u);
    ASSERT_EQ(ebenen[1]->Selektionen.size(), 3u);

    // "Start": the program, its picture and its machining time.
    const QString programm = Start();
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
    ASSERT_FALSE(programm.isEmpty());
    EXPECT_TRUE(programm.contains("T1")) << programm.toStdString();
    EXPECT_EQ(fenster_controls::HauptTabsVon(*f)->currentWidget()->objectName(), "TabSheetCNC");
    EXPECT_TRUE(f->ZeichenAnsicht().CNCBildAktiv);

    // Every end point of every tool path is reached by a cut of the picture.
    std::set<TPunkt> schnitte;
    for (const auto& el : f->ZeichenAnsicht().CNCBild().Elemente)
        if (el->Typ >= drawing::cnc_entity_type::LinieG40 && el->Typ < drawing::cnc_entity_type::Bohrung) {
            drawing::Extended x = 0, y = 0;
            drawing::EntityEndPunkt(*el, x, y);
            schnitte.insert(Gerundet(x, y));
        }
    int bahnen = 0;
    for (const auto& ebene : ebenen)
        for (const auto& s : ebene->Selektionen) {
            ASSERT_TRUE(s->CNCListe[0]);
            ASSERT_FALSE(s->CNCListe[0]->empty());
            ++bahnen;
            for (const auto& el : *s->CNCListe[0]) {
                // The lead moves of a compensated path are written so that a control can reach them.
                if ((el->Flags & (drawing::entity_flags::Einstieg | drawing::entity_flags::Ausstieg)) != 0)
                    continue;
                drawing::Extended x = 0, y = 0;
                drawing::EntityEndPunkt(*el, x, y);
                EXPECT_TRUE(schnitte.count(Gerundet(x, y))) << static_cast<double>(x) << " " << static_cast<double>(y);
            }
        }
    EXPECT_EQ(bahnen, 4);

    // A program a machine takes: read by the program's own NC reader, no arc of (nearly) zero
    // radius, which controls refuse.
    PruefeMaschinenProgramm(programm, static_cast<double>(f->Einstellungen().GetReal("ZEditPlattenStearke")));
    drawing::TDxf bild;
    const nc::TNCLeseErgebnis lesung = contour_window_test_files::LiesProgrammDesFensters(*f, bild);
    EXPECT_TRUE(lesung.Warnungen.empty());
    for (const auto& el : bild.Elemente) {
        if (el->Art == drawing::entity_art::Bogen || el->Art == drawing::entity_art::Kreis) {
            EXPECT_GE(static_cast<double>(el->P2.X), 0.001) << el->Kennung;
        }
    }

    // The time is the interpreter's reading of the program text, shown in the status line.
    EXPECT_GT(lesung.Bearbeitungszeit, 0.0);
    EXPECT_NEAR(f->Texte->Bearbeitungszeit, static_cast<double>(lesung.Bearbeitungszeit), 1e-9);
    EXPECT_TRUE(f->Texte->StatusText.contains(QString::fromStdString(nc::BearbeitungszeitText(lesung.Bearbeitungszeit))))
        << f->Texte->StatusText.toStdString();

    // The program through "Sichern als" on the CNC page, the project on the Konvertierung page.
    const fs::path ncDatei = beispiele() / "platte.NC";
    const fs::path selDatei = beispiele() / "platte.SEL";
    Seite("TabSheetCNC");
    Namen = {QString::fromStdString(ncDatei.string())};
    Klick("VorschauSichernAls");
    std::string erwartet;
    for (const std::string& z : MemoZeilenCp1252(*fenster_controls::NCMemoVon(*f)))
        erwartet += z + "\r\n";
    EXPECT_EQ(veltocam::testing::readBytes(ncDatei), erwartet);
    EXPECT_FALSE(fenster_controls::NCMemoVon(*f)->document()->isModified());
    Seite("TabSheetKonv");
    Namen = {QString::fromStdString((beispiele() / "platte").string())};
    Klick("VorschauSichernAls");
    ASSERT_TRUE(fs::exists(selDatei));
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();

    // Another drawing in between, then the project through the window's loading path.
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "platte.dxf").string()), false));
    ASSERT_TRUE(f->Dokument->Auftrag().EbenenList[0]->Selektionen.empty());
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString(selDatei.string()), false));
    EXPECT_EQ(f->GeladeneArt, 2);
    ASSERT_EQ(f->Dokument->Auftrag().EbenenList.size(), 2u);
    PruefeEbenenAnzeige("after the reload");

    // Load, save, load, save under the project's own name: the same file byte for byte.
    const fs::path zweiteSel = SichernAls("platte2");
    const fs::path ersteFassung = beispiele() / "platte2-erste.SEL";
    for (int runde = 0; runde < 2; ++runde) {
        ASSERT_TRUE(f->DateiLaden(QString::fromStdString(zweiteSel.string()), false));
        PruefeEbenenAnzeige("after loading the saved project");
        Seite("TabSheetKonv");
        Klick("VorschauSichern");
        if (runde == 0)
            fs::copy_file(zweiteSel, ersteFassung);
    }
    EXPECT_TRUE(GleicheZeilen(zweiteSel, ersteFassung));
    EXPECT_TRUE(veltocam::testing::readBytes(zweiteSel) == veltocam::testing::readBytes(ersteFassung));
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString(selDatei.string()), false));

    EXPECT_EQ(Start().toStdString(), programm.toStdString());
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();

    // The project in a fresh window shows the same levels, counter and fields at once.
    wache.stop();
    f.reset();
    f = std::make_unique<TVELTOKontur>();
    ASSERT_NO_FATAL_FAILURE(contour_window_test_files::FensterZeigen(*f, 1400, 900));
    wache.start();
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString(selDatei.string()), false));
    ASSERT_EQ(f->Dokument->Auftrag().EbenenList.size(), 2u);
    PruefeEbenenAnzeige("in a fresh window");
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
}

// A drawing of texts loaded through the window: the TEXT and both lines of the MTEXT are drawn
// in the view (foreground inside each text's box, against the plate's colour beside them).
TEST_F(KonturEndeZuEnde, TextsOfADrawingAreDrawnInTheView)
{
    Schreibe("texte.dxf", "0\nSECTION\n2\nENTITIES\n" + contour_window_test_files::Linie(0, 0, 200, 0) +
                              contour_window_test_files::Linie(0, 100, 200, 100) +
                              "0\nTEXT\n8\n0\n10\n10\n20\n70\n30\n0\n40\n10\n1\nPLAN 26\n"
                              "0\nMTEXT\n8\n0\n10\n110\n20\n40\n30\n0\n40\n8\n71\n1\n1\nBLECH\\PLABEL 44\n"
                              "0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "texte.dxf").string()), false));
    auto& ansicht = f->ZeichenAnsicht();
    // The pages put aside ("Register"): the drawing takes the room, whatever the pages' width.
    if (QToolButton* seiten = fenster_controls::Control<QToolButton>(*f, "ToolButtonKonvAusblenden"); seiten && seiten->isChecked())
        seiten->click();
    QApplication::processEvents();
    ansicht.BitBtn5Click();
    ansicht.Leerlauf();
    QApplication::processEvents();
    const QImage bild = ansicht.Image1->grabFramebuffer();
    // Pictures of the whole window in German and English, when a folder is asked for.
    if (const char* ordner = std::getenv("VELTOCAM_FENSTERBILDER")) {
        for (int sprache : {1, 2}) {
            veltocam::components::SetzeSprache(sprache);
            QApplication::processEvents();
            ansicht.Leerlauf();
            QApplication::processEvents();
            f->grab().save(QString::fromLocal8Bit(ordner) + (sprache == 1 ? "/texte_de.png" : "/texte_en.png"));
        }
        veltocam::components::SetzeSprache(1);
    }
    const auto hintergrund = view_text_pixels::FarbeBei(bild, *ansicht.Image1, 100, 90);
    ASSERT_TRUE(hintergrund.has_value());
    auto vordergrundIn = [&](double x0, double y0, double x1, double y1) {
        return view_text_pixels::VordergrundIn(bild, *ansicht.Image1, *hintergrund, x0, y0, x1, y1);
    };
    EXPECT_GT(vordergrundIn(10, 70, 80, 80), 100) << "TEXT";
    EXPECT_GT(vordergrundIn(110, 34, 170, 40), 60) << "MTEXT first line";
    EXPECT_GT(vordergrundIn(110, 20, 170, 31), 60) << "MTEXT second line";
}

// "Explorer beim Laden ausblenden": a load hides the file browser; "Laden" brings it back
// without loading; switched off, the browser stays.
TEST_F(KonturEndeZuEnde, TheBrowserMakesRoomAfterALoadWhenTheSwitchIsOn)
{
    auto& schalter = veltocam::shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1;
    schalter = true;
    ASSERT_TRUE(fenster_controls::BrowserVon(*f)->isVisible());
    ASSERT_TRUE(fenster_controls::DateiListeVon(*f)->MarkiereDatei("platte.dxf"));
    Klick("BitBtn9");
    EXPECT_EQ(f->GeladeneArt, 1);
    EXPECT_FALSE(fenster_controls::BrowserVon(*f)->isVisible());
    Klick("BitBtn9");
    EXPECT_TRUE(fenster_controls::BrowserVon(*f)->isVisible());
    schalter = false;
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "platte.dxf").string()), false));
    EXPECT_TRUE(fenster_controls::BrowserVon(*f)->isVisible());
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
}

// A project with a tool in each of the six tool boxes of the defaults page and two engraving
// items; then the same project with one box's tool emptied on the tool table page. Saved,
// loaded and saved again under its own name, each gives the same file byte for byte.
TEST_F(KonturEndeZuEnde, SixToolsAndEngravingGoThroughSaveLoadSaveUnchanged)
{
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "platte.dxf").string()), false));
    Seite("TabSheetKonv");
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(fenster_controls::KonvBlattVon(*f, TKonvSeite::Vorgaben));
    for (int w = 1; w <= 6; ++w) {
        auto* box = Control<QComboBox>(("ComboBoxW" + std::to_string(w)).c_str());
        ASSERT_GE(box->count(), 6);
        box->setCurrentIndex(6 - w); // T6 ... T1
        emit box->activated(6 - w);
    }
    TBeschriftungsPanel* gravur = f->Teile().Beschriftung;
    ASSERT_NE(gravur, nullptr);
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(fenster_controls::KonvBlattVon(*f, TKonvSeite::Beschriftung));
    gravur->EditZText->setFocus();
    QTest::keyClicks(gravur->EditZText, QStringLiteral("Platte 1"));
    gravur->SpeedButton4->click();
    gravur->EditZText->selectAll();
    QTest::keyClicks(gravur->EditZText, QStringLiteral("Deckel"));
    ASSERT_EQ(gravur->ListBoxZAB->count(), 2);

    // Saved under the drawing's name (the program number of the header follows the file name),
    // then twice loaded and saved under that name: every file as the first.
    auto rundreise = [this](const char* wann) {
        const fs::path sel = SichernAls("platte");
        const fs::path erste = beispiele() / (std::string(wann) + "-erste.SEL");
        fs::copy_file(sel, erste);
        for (int runde = 0; runde < 2; ++runde) {
            EXPECT_TRUE(f->DateiLaden(QString::fromStdString(sel.string()), false));
            Seite("TabSheetKonv");
            Klick("VorschauSichern");
            EXPECT_TRUE(GleicheZeilen(sel, erste)) << wann << " round " << runde;
        }
        return veltocam::testing::readBytes(sel);
    };
    const std::string sechs = rundreise("sechs");
    for (const char* zeile : {"\r\n  6 T", "\r\n  9 T", "\r\n 12 T", "\r\n 15 T", "\r\n 19 T", "\r\n 22 T"})
        EXPECT_NE(sechs.find(zeile), std::string::npos) << zeile;
    EXPECT_NE(sechs.find("\r\n 11 2\r\n"), std::string::npos) << "two engraving items";

    // The face mill's tool (box 3; the levels take the tools of boxes 1, 2 and 6) emptied on
    // the tool table page: the box and the file name no tool.
    const std::string fraeser = GetComboBoxWWerkzeug(f->Einstellungen().GetText("ComboBoxW3"));
    ASSERT_FALSE(fraeser.empty());
    int zeile = -1;
    for (std::size_t z = 1; z < f->Dokument->Werkzeuge().StringGridW.size(); ++z)
        if (f->Dokument->Werkzeuge().StringGridW[z][1] == fraeser)
            zeile = static_cast<int>(z);
    ASSERT_GT(zeile, 0);
    for (int spalte = 0; spalte < 8; ++spalte)
        ASSERT_TRUE(f->WerkzeugGitter->setData(f->WerkzeugGitter->index(zeile - 1, spalte), QString()));
    QApplication::processEvents();
    EXPECT_EQ(Control<QComboBox>("ComboBoxW3")->currentText(), QString());
    const std::string ohne = rundreise("ohne");
    EXPECT_NE(ohne.find("\r\n 12 \r\n"), std::string::npos);
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
}

// A project whose variant file has gone since it was saved, while the window works with another
// variant and still lists the project's: the window does not read the missing file (no message
// about it, no defaults over the project's settings) and warns once that the project's own
// settings apply.
TEST_F(KonturEndeZuEnde, AProjectWhoseVariantFileIsGoneLoadsWithItsOwnSettingsAndOneWarning)
{
    ASSERT_TRUE(f->DateiLaden(QString::fromStdString((beispiele() / "platte.dxf").string()), false));
    f->Einstellungen().SetText("EditBG0", "G00");
    const fs::path sel = SichernAls("platte");
    ASSERT_NE(veltocam::testing::readBytes(sel).find("903 STANDARD\r\n"), std::string::npos);
    const fs::path vorlagen = veltocam::platform::ProgrammPfadOrdner(veltocam::platform::PfadVorlagen);
    fs::copy_file(vorlagen / "STANDARD.CFK", vorlagen / "ZWEITE.CFK");
    fs::remove(vorlagen / "STANDARD.CFK");
    TVariantenListe& varianten = f->Dokument->Varianten();
    varianten.Eintraege = {"STANDARD", "ZWEITE"};
    ASSERT_TRUE(varianten.Waehle("ZWEITE"));
    f->Einstellungen().SetText("EditBG0", "G77");
    Fragen.clear();

    ASSERT_TRUE(f->DateiLaden(QString::fromStdString(sel.string()), false));
    QApplication::processEvents();
    EXPECT_EQ(f->Einstellungen().GetText("EditBG0"), "G00") << "the project's own setting";
    EXPECT_EQ(varianten.Text(), "STANDARD");
    const QString alle = Fragen.join('|');
    EXPECT_FALSE(alle.contains(QStringLiteral("wurde nicht gefunden!"))) << alle.toStdString();
    EXPECT_EQ(alle.count(QStringLiteral("Die Original Variante wurde nicht mehr gefunden!")), 1) << alle.toStdString();

    // In English the warning is English.
    varianten.Eintraege = {"ZWEITE"};
    ASSERT_TRUE(varianten.Waehle("ZWEITE"));
    Fragen.clear();
    veltocam::components::SetzeSprache(2);
    const bool geladen = f->DateiLaden(QString::fromStdString(sel.string()), false);
    QApplication::processEvents();
    veltocam::components::SetzeSprache(1);
    ASSERT_TRUE(geladen);
    const QString englisch = Fragen.join('|');
    EXPECT_EQ(englisch.count(QStringLiteral("The original variant can no longer be found!")), 1) << englisch.toStdString();
    EXPECT_FALSE(englisch.contains(QStringLiteral("Die Original Variante"))) << englisch.toStdString();
}

// A project file that is empty is reported, in English when the program speaks English.
TEST_F(KonturEndeZuEnde, AnEmptyProjectIsReportedInTheProgramsLanguage)
{
    Schreibe("leer.sel", "");
    for (const int sprache : {1, 2}) {
        SCOPED_TRACE(sprache);
        Fragen.clear();
        veltocam::components::SetzeSprache(sprache);
        f->DateiLaden(QString::fromStdString((beispiele() / "leer.sel").string()), false);
        QApplication::processEvents();
        veltocam::components::SetzeSprache(1);
        const QString alle = Fragen.join('|');
        if (sprache == 1) {
            EXPECT_TRUE(alle.contains(QStringLiteral("Fehler (101) beim Laden der Selektionen!"))) << alle.toStdString();
            EXPECT_TRUE(alle.contains(QStringLiteral("Die Datei ist leer"))) << alle.toStdString();
        } else {
            EXPECT_TRUE(alle.contains(QStringLiteral("Error (101) while loading the selections!"))) << alle.toStdString();
            EXPECT_TRUE(alle.contains(QStringLiteral("The file is empty"))) << alle.toStdString();
            EXPECT_FALSE(alle.contains(QStringLiteral("Fehler (101)"))) << alle.toStdString();
        }
    }
}

namespace kontur_ende_test {

// The current level as the "Selektion" page shows it: its three tool boxes with their ticks and
// its start and end depth.
struct TEbenenFelder {
    QString Werkzeug[3];
    bool Aktiv[3] = {false, false, false};
    QString StartZ, EndeZ;
    bool operator==(const TEbenenFelder& b) const
    {
        for (int w = 0; w < 3; ++w)
            if (Werkzeug[w] != b.Werkzeug[w] || Aktiv[w] != b.Aktiv[w])
                return false;
        return StartZ == b.StartZ && EndeZ == b.EndeZ;
    }
};
std::ostream& operator<<(std::ostream& aus, const TEbenenFelder& e)
{
    for (int w = 0; w < 3; ++w)
        aus << "\"" << e.Werkzeug[w].toStdString() << "\"" << (e.Aktiv[w] ? "+" : "-") << " ";
    return aus << e.StartZ.toStdString() << " -> " << e.EndeZ.toStdString();
}

} // namespace kontur_ende_test

// One load, one result: a drawing loaded again after the question about the unsaved program,
// answered with "Laden", gets the first level a load without the question gives it: the
// variant's tools in its three boxes, its depths, and a contour picked into it its tool path.
// The level is read as the load leaves it, before the focus leaves the field the load shows
// first: what it holds comes from the load, not from a later change of the focus.
TEST_F(KonturEndeZuEnde, ALoadAfterTheUnsavedProgramQuestionGivesTheLevelOfAPlainLoad)
{
    using kontur_ende_test::TEbenenFelder;
    const auto felder = [this] {
        Seite("TabSheetKonv");
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetSelekt"));
        QApplication::processEvents();
        TEbenenFelder e;
        for (int w = 0; w < 3; ++w) {
            const std::string n = std::to_string(w + 1);
            e.Werkzeug[w] = Control<QComboBox>(("ComboBoxE" + n).c_str())->currentText();
            e.Aktiv[w] = Control<QCheckBox>(("CheckBoxE" + n).c_str())->isChecked();
        }
        e.StartZ = Control<veltocam::components::TZEdit>("ZEditStart0")->text();
        e.EndeZ = Control<veltocam::components::TZEdit>("ZEditEnde0")->text();
        return e;
    };
    // A contour picked into the first level: the elements of its tool paths; the levels tree
    // shows them beside the selection's elements ("4 (n)").
    const auto picken = [this] {
        Opti();
        Klicke(100, 0);
        QApplication::processEvents();
        const drawing::TEbenenListe& ebenen = f->Dokument->Auftrag().EbenenList;
        EXPECT_EQ(ebenen.size(), 1u);
        EXPECT_EQ(ebenen.empty() ? 0u : ebenen[0]->Selektionen.size(), 1u);
        std::size_t bahn = 0;
        if (!ebenen.empty() && !ebenen[0]->Selektionen.empty())
            for (const auto& cnc : ebenen[0]->Selektionen[0]->CNCListe)
                bahn += cnc ? cnc->size() : 0;
        const QStandardItemModel& baum = EbenenBaumVon(*f)->Modell();
        const QModelIndex selektion = baum.index(0, 0, baum.index(0, 0));
        EXPECT_EQ(baum.data(selektion.siblingAtColumn(6)).toString(), QStringLiteral("4 (%1)").arg(bahn));
        return bahn;
    };
    const auto laden = [this] {
        ASSERT_TRUE(fenster_controls::DateiListeVon(*f)->MarkiereDatei("platte.dxf"));
        Klick("BitBtn9");
        ASSERT_EQ(f->GeladeneArt, 1);
    };

    laden();
    const TEbenenFelder schlicht = felder();
    const char* werkzeuge[] = {"T1 ", "T1 ", "T6 "};
    for (int w = 0; w < 3; ++w)
        EXPECT_TRUE(schlicht.Werkzeug[w].startsWith(QString::fromLatin1(werkzeuge[w]))) << schlicht;
    EXPECT_EQ(schlicht.StartZ, "10.00");
    EXPECT_EQ(schlicht.EndeZ, "0.00");
    EXPECT_GT(picken(), 0u);
    Start();
    ASSERT_TRUE(fenster_controls::NCMemoVon(*f)->document()->isModified());

    // Again, with the program not saved: the question, answered "Laden".
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        wache.stop();
        QString frage;
        {
            shell_test::DialogAntwort antwort(shell_test::LiesUndDruecke(frage, "Laden"), QStringLiteral("LadeFrage"));
            laden();
            EXPECT_EQ(antwort.gesehen, 1);
        }
        wache.start();
        EXPECT_TRUE(frage.contains(QStringLiteral("wurde ver\u00e4ndert/erstellt!"))) << frage.toStdString();
        EXPECT_EQ(felder(), schlicht);
        EXPECT_GT(picken(), 0u);
        Start();
        EXPECT_TRUE(fenster_controls::NCMemoVon(*f)->document()->isModified());
    }
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
}

// The shipped variant as a new user meets it: a drawing loaded, its outer contour picked,
// "Start": the program cuts what was picked with the variant's roughing tool, without a word.
TEST_F(KonturEndeZuEnde, TheShippedVariantsFirstStartMachinesWhatWasPicked)
{
    ASSERT_TRUE(fenster_controls::DateiListeVon(*f)->MarkiereDatei("platte.dxf"));
    Klick("BitBtn9");
    ASSERT_EQ(f->GeladeneArt, 1);
    Seite("TabSheetKonv");
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetSelekt"));
    QApplication::processEvents();
    Opti();
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxE1")->isChecked());
    EXPECT_TRUE(Control<QComboBox>("ComboBoxE1")->currentText().startsWith("T1 "))
        << Control<QComboBox>("ComboBoxE1")->currentText().toStdString();
    Klicke(100, 0);
    const drawing::TEbenenListe& ebenen = f->Dokument->Auftrag().EbenenList;
    ASSERT_EQ(ebenen.size(), 1u);
    ASSERT_EQ(ebenen[0]->Selektionen.size(), 1u);

    const QString programm = Start();
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
    PruefeMaschinenProgramm(programm, static_cast<double>(f->Einstellungen().GetReal("ZEditPlattenStearke")));
    EXPECT_TRUE(programm.contains("T1")) << programm.toStdString();
    std::size_t schnitte = 0;
    for (const auto& el : f->ZeichenAnsicht().CNCBild().Elemente)
        if (el->Typ >= drawing::cnc_entity_type::LinieG40 && el->Typ < drawing::cnc_entity_type::Bohrung)
            ++schnitte;
    // All round the plate 200 x 100: at least its four sides.
    EXPECT_GE(schnitte, 4u);
    drawing::TDxf bild;
    const nc::TNCLeseErgebnis lesung = contour_window_test_files::LiesProgrammDesFensters(*f, bild);
    EXPECT_GT(lesung.Bearbeitungszeit, 0.0);
}


// The shipped variant with its 6 mm roughing tool, the lead-in "Gerade + Gerade - Tangential"
// chosen with the keyboard on the Selektion page, the default middle entry: a pocket clicked
// inside on the 5 mm edge of its step, and a pocket 5.5 wide clicked inside on its long side. The
// tool has no room beside the clicked point, and the only remedy left is a smaller tool: "Start"
// writes the program without the pocket and its one warning names that remedy, the widest end mill
// of the table that cuts the pocket (T4, 4 mm; not the drills of 5 mm).
TEST_F(KonturEndeZuEnde, StartNamesASmallerToolWhereTheToolHasNoRoomBesideTheEntry)
{
    struct Fall {
        const char* Datei;
        std::vector<std::pair<double, double>> Tasche;
        double X, Y; // the click
    };
    const Fall faelle[] = {
        {"stufe.dxf", {{20, 30}, {80, 30}, {80, 50}, {75, 50}, {75, 60}, {20, 60}}, 77.5, 49.7},
        {"schmal.dxf", {{20, 30}, {120, 30}, {120, 35.5}, {20, 35.5}}, 70, 30.2},
    };
    for (const Fall& fall : faelle)
        Schreibe(fall.Datei, kontur_ende_test::PlatteMitTascheDxf(fall.Tasche));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        Fragen.clear();
        // The browser lists the files written after it opened the folder.
        QTRY_VERIFY_WITH_TIMEOUT(fenster_controls::DateiListeVon(*f)->MarkiereDatei(fall.Datei), 5000);
        {
            // A second drawing asks whether the program of the first may go.
            wache.stop();
            std::optional<shell_test::DialogAntwort> laden;
            if (!fenster_controls::NCMemoVon(*f)->toPlainText().isEmpty())
                laden.emplace([](QWidget* d) { shell_test::DrueckeKnopf(d, "Laden"); }, QStringLiteral("LadeFrage"));
            Klick("BitBtn9");
            wache.start();
        }
        ASSERT_EQ(f->GeladeneArt, 1);
        Seite("TabSheetKonv");
        fenster_controls::KonvTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetSelekt"));
        QApplication::processEvents();
        Opti();
        auto* einschwenk = Control<QComboBox>("ComboBoxSSV");
        ASSERT_TRUE(einschwenk->isVisible());
        einschwenk->setFocus();
        QTest::keyClick(einschwenk, Qt::Key_End);
        ASSERT_EQ(einschwenk->currentText(), "Gerade + Gerade - Tangential");
        Klicke(fall.X, fall.Y);
        const drawing::TEbenenListe& ebenen = f->Dokument->Auftrag().EbenenList;
        ASSERT_EQ(ebenen.size(), 1u);
        ASSERT_EQ(ebenen[0]->Selektionen.size(), 1u);
        EXPECT_EQ(ebenen[0]->Selektionen[0]->Anfahren[0], veltocam::toolpath::einschwenk::GeradeTangential);
        EXPECT_EQ(ebenen[0]->Selektionen[0]->Knopf, veltocam::toolpath::knopf::G41M);
        EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();

        const QString programm = Start();
        PruefeMaschinenProgramm(programm, static_cast<double>(f->Einstellungen().GetReal("ZEditPlattenStearke")));
        for (const auto& el : f->ZeichenAnsicht().CNCBild().Elemente)
            EXPECT_FALSE(el->Typ >= drawing::cnc_entity_type::LinieG40 && el->Typ <= drawing::cnc_entity_type::BogenG3G42)
                << "a cut at " << static_cast<double>(el->P1.X) << " " << static_cast<double>(el->P1.Y);
        const QString warnung = Fragen.join('|');
        EXPECT_TRUE(warnung.contains("Die Kontur wird nicht bearbeitet! (Abhilfe: das Werkzeug T4 (Durchmesser 4.00 mm))"))
            << warnung.toStdString();
        EXPECT_EQ(warnung.count("Abhilfe"), 1) << warnung.toStdString();
    }
}

// An L-shaped part whose inner corner is rounded smaller than the shipped 6 mm tool, picked from
// outside with "als G40" ticked, the tool-diameter question answered "Anpassen" in its box,
// "Start": the program read back cuts every wall of the part as drawn and nothing inside it; the
// adjusted corner only leaves its rounding standing.
TEST_F(KonturEndeZuEnde, AdjustingARoundedInnerCornerKeepsItsWallsWhereDrawn)
{
    Schreibe("l_teil.dxf", veltocam::testing::readBytes(veltocam::testing::fixturePath("dxf/l_teil_innenrundung.dxf")));
    // The file list takes the new file in with its change timer.
    QTRY_VERIFY_WITH_TIMEOUT(fenster_controls::DateiListeVon(*f)->MarkiereDatei("l_teil.dxf"), 5000);
    Klick("BitBtn9");
    ASSERT_EQ(f->GeladeneArt, 1);
    Seite("TabSheetKonv");
    fenster_controls::KonvTabsVon(*f)->setCurrentWidget(Control<QWidget>("TabSheetSelekt"));
    QApplication::processEvents();
    auto* alsG40 = Control<QCheckBox>("CheckBoxSelG41G42AlsG40");
    ASSERT_TRUE(alsG40->isVisible() && alsG40->isEnabled());
    if (!alsG40->isChecked())
        alsG40->click();
    ASSERT_TRUE(alsG40->isChecked());
    Opti();

    wache.stop();
    QString frage;
    {
        shell_test::DialogAntwort antwort(shell_test::LiesUndDruecke(frage, "Anpassen"));
        Klicke(30, -1);
        QApplication::processEvents();
        EXPECT_EQ(antwort.gesehen, 1);
    }
    wache.start();
    EXPECT_TRUE(frage.contains(QStringLiteral("Durchmesser Pr\u00fcfung"))) << frage.toStdString();
    const drawing::TEbenenListe& ebenen = f->Dokument->Auftrag().EbenenList;
    ASSERT_EQ(ebenen.size(), 1u);
    ASSERT_EQ(ebenen[0]->Selektionen.size(), 1u);
    const drawing::TSelectListData& sel = *ebenen[0]->Selektionen[0];
    EXPECT_EQ(sel.AlsG40, 1);

    const QString programm = Start();
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join('|').toStdString();
    EXPECT_TRUE(programm.contains("T1")) << programm.toStdString();
    drawing::TDxf bild;
    contour_window_test_files::LiesProgrammDesFensters(*f, bild);
    // The part as drawn: the selection's own elements.
    drawing::TEntityListe kontur;
    for (const auto& e : *sel.EntryListe)
        kontur.push_back(drawing::KopiereDxfEntity(*e));
    const double platte = static_cast<double>(f->Einstellungen().GetReal("ZEditPlattenStearke"));
    veltocam::nc::test::PruefeBahn(veltocam::nc::test::SteuerungsBahn(bild.Elemente, 3, platte), kontur, 1, 3);
}
