// The drilling window as a new user meets it: the shipped variant STANDARD, a drawing with holes
// of three diameters, one program per diameter made through the window's own fields and buttons,
// saved, closed and opened again.

#include "drill/window/drill_window.h"

#include "components/language.h"
#include "components/numeric_edit.h"
#include "dialog_helper.h"
#include "window_show.h"
#include "drawing/records.h"
#include "drawing/tdxf.h"
#include "drill/drill_document.h"
#include "drill/program_picture.h"
#include "nc/nc_words.h"
#include "nc/reader/nc_interpreter.h"
#include "platform/program_paths.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/placement.h"
#include "shell/settings_files.h"
#include "shell/window_registry.h"
#include "test_folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace drill = veltocam::drill;
namespace drawing = veltocam::drawing;
namespace nc = veltocam::nc;
namespace platform = veltocam::platform;
namespace shell = veltocam::shell;
namespace components = veltocam::components;
namespace fs = std::filesystem;
using drill::window::TVELTO;

namespace drill_window_program_test {

// A hole position in 1/1000 mm.
using TLoch = std::pair<long, long>;

std::string inhalt(const fs::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

class BohrProgramm : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::SchliesseIniDateien();
        platform::SetzeProgrammOrdner(ordner.programFolder());
        fs::create_directories(ordner.programFolder() / "BEISPIELE");
        // The shipped variants and templates, as the build and the installation put them
        // beside the program.
        vorlagen = platform::ProgrammPfadOrdner(platform::PfadVorlagen);
        fs::create_directories(vorlagen);
        for (const auto& d : fs::directory_iterator(veltocam::testing::sourcePath("resources/vorlagen")))
            fs::copy_file(d.path(), vorlagen / d.path().filename(), fs::copy_options::overwrite_existing);
        ASSERT_TRUE(fs::exists(vorlagen / "STANDARD.CFG"));
        platte = ordner.programFolder() / "BEISPIELE" / "PLATTE3D.DXF";
        fs::copy_file(veltocam::testing::fixturePath("drill/PLATTE3D.DXF"), platte);
        // A new user: no view settings, no variant stored.
        shell::UserIni().EraseSection("Einstellungen-KonvF");
        shell::UserIni().WriteBool("Einstellungen-KonvF", "AufStandardZurueksetzen", false);
        shell::Einstellungen().AnsichtExplorerBeimLadenAusblenden1 = false;
        // Every question or message on these roads is a fault: it is kept and closed.
        wache.start();
    }
    void TearDown() override
    {
        wache.stop();
        shell::UserIni().EraseSection("Einstellungen-KonvF");
        shell::UserIni().EraseSection("OrdnerExplorerVT1");
        shell::SchliesseIniDateien();
    }
    static void Oeffne(TVELTO& f, int breite = 1400, int hoehe = 800)
    {
        shell_test::FensterZeigen(f, breite, hoehe);
        QApplication::processEvents();
    }
    template <class T>
    static T* teil(TVELTO& f, const char* name)
    {
        T* w = f.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Clicks the tab of the page as a user does.
    static void zeigeSeite(TVELTO& f, const char* tabs, const char* seite)
    {
        auto* t = teil<QTabWidget>(f, tabs);
        const int i = t->indexOf(t->findChild<QWidget*>(QString::fromLatin1(seite)));
        ASSERT_GE(i, 0) << seite;
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(t->currentIndex(), i) << seite;
    }
    // Types the diameter into "Aktueller Bohrer Ø" on "Hauptteil" and leaves the field.
    static void setzeDurchmesser(TVELTO& f, const char* text)
    {
        zeigeSeite(f, "PageControl1", "TabSheet3");
        zeigeSeite(f, "PageControl2", "TabSheet7");
        auto* feld = teil<components::TZEdit>(f, "ZEditDurchmesserAktuell");
        ASSERT_TRUE(feld->isVisible());
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QString::fromLatin1(text));
        QTest::keyClick(feld, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void start(TVELTO& f)
    {
        zeigeSeite(f, "PageControl1", "TabSheet3");
        auto* knopf = teil<QPushButton>(f, "DXFnachNCP");
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QApplication::processEvents();
    }
    static std::vector<std::string> programm(TVELTO& f)
    {
        std::vector<std::string> z;
        for (const QString& s : teil<QPlainTextEdit>(f, "Memo1NCP")->toPlainText().split(QLatin1Char('\n')))
            z.push_back(s.toStdString());
        return z;
    }
    // The positions the lines drive to: the positioning line ("G0 X.. Y..") and the hole lines
    // ("G99 X.. Y.."), in program order.
    static std::vector<TLoch> loecher(const std::vector<std::string>& zeilen, const char* wort)
    {
        const QRegularExpression r(QStringLiteral("^%1 X(-?\\d+\\.\\d{3}) Y(-?\\d+\\.\\d{3})$").arg(QLatin1String(wort)));
        std::vector<TLoch> l;
        for (const auto& z : zeilen) {
            const auto m = r.match(QString::fromStdString(z));
            if (m.hasMatch())
                l.emplace_back(std::lround(m.captured(1).toDouble() * 1000), std::lround(m.captured(2).toDouble() * 1000));
        }
        return l;
    }
    static std::ptrdiff_t zeile(const std::vector<std::string>& z, const std::string& text)
    {
        for (std::size_t i = 0; i < z.size(); ++i)
            if (z[i] == text)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }

    veltocam::testing::TestFolders ordner;
    fs::path vorlagen;
    fs::path platte;
    QStringList Fragen;
    shell_test::FragenWache wache{Fragen};
};

// The holes of each diameter in the order the rows give them: the part left of the zero line
// (X <= 0) from the top down, then the right part from the bottom up, each row in turn left to
// right and right to left; the Ø 5 hole drawn as two half arcs counts once.
struct TDurchmesserFall {
    const char* Text;
    const char* Kopf;
    std::vector<TLoch> Reihenfolge;
};

const std::vector<TDurchmesserFall>& durchmesserFaelle()
{
    static const std::vector<TDurchmesserFall> f = {
        {"5.00", "(Bohrdurchmesser: 5.00 mm)",
         {{20000, 10000}, {40000, 10000}, {60000, 10000}, {80000, 10000}, {50000, 50000}, {20000, 50000}}},
        {"3.3", "(Bohrdurchmesser: 3.30 mm)",
         {{0, 60000}, {10000, 30000}, {30000, 30000}, {50000, 30000}, {70000, 30000}, {90000, 30000}}},
        {"8.50", "(Bohrdurchmesser: 8.50 mm)", {{0, 0}, {100000, 0}, {100000, 60000}}},
    };
    return f;
}

// Records the interpreter's elements.
struct TAufnahme : nc::INCBildZiel {
    drawing::TEntityListe E;
    void NeueEbene(const std::string&) override {}
    void Element(std::unique_ptr<drawing::TIntDxfEntity> El) override { E.push_back(std::move(El)); }
};

// Each diameter typed into the current drill field makes a program that drills exactly the
// holes of that diameter, once each and in row order, between the tool change with its cycle
// and the foot; no question is asked; both readers find the holes again.
TEST_F(BohrProgramm, EinProgrammJeDurchmesser)
{
    TVELTO f;
    Oeffne(f);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(teil<QComboBox>(f, "ComboBoxVariante")->currentText(), QStringLiteral("STANDARD"));
    f.LadeDatei(QString::fromStdString(platte.string()));
    QApplication::processEvents();
    // The smallest circle is proposed; the zero point stays on the first large circle at the origin.
    EXPECT_EQ(teil<components::TZEdit>(f, "ZEditDurchmesserAktuell")->text(), QStringLiteral("3.30"));
    EXPECT_EQ(teil<components::TZEdit>(f, "ZEditNPK")->text(), QStringLiteral("11.80"));
    EXPECT_EQ(f.Dokument().Einstellungen.GetReal("ZEditOffsetX"), 0);

    for (const TDurchmesserFall& fall : durchmesserFaelle()) {
        SCOPED_TRACE(fall.Text);
        setzeDurchmesser(f, fall.Text);
        // The current header names the new drill at once.
        EXPECT_NE(teil<QPlainTextEdit>(f, "Memo1KopfAktuell")->toPlainText().indexOf(QString::fromLatin1(fall.Kopf)), -1);
        start(f);
        ASSERT_TRUE(Fragen.isEmpty()) << Fragen.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(teil<QTabWidget>(f, "PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        const std::vector<std::string> z = programm(f);
        ASSERT_GT(z.size(), 10u);

        // The first hole of the pass is where the positioning line goes; the cycle drills it and
        // every hole line after it.
        const std::vector<TLoch> anfahrt = loecher(z, "G0");
        const std::vector<TLoch> bohrzeilen = loecher(z, "G99");
        ASSERT_EQ(anfahrt.size(), 1u);
        std::vector<TLoch> alle = anfahrt;
        alle.insert(alle.end(), bohrzeilen.begin(), bohrzeilen.end());
        EXPECT_EQ(alle, fall.Reihenfolge);

        // Header, pass and tool change, cycle, foot, in this order.
        EXPECT_EQ(z.front(), "%");
        EXPECT_EQ(z.back(), "%");
        EXPECT_NE(zeile(z, fall.Kopf), -1);
        EXPECT_NE(zeile(z, "(Programmnummer: PPLATTE3D)"), -1);
        EXPECT_NE(zeile(z, "(Variante: STANDARD)"), -1);
        EXPECT_NE(zeile(z, "G21 G90 G17 G40 G49 G80 G94 G54"), -1);
        EXPECT_NE(zeile(z, "(Werkzeugwechsel     : T1 M6)"), -1);
        EXPECT_NE(zeile(z, "(Anzahl Bohrungen    : " + std::to_string(fall.Reihenfolge.size()) + ")"), -1);
        const auto durchlauf = zeile(z, "(Programmdurchlauf 1 / Program run 1: Bohren / drilling)");
        const auto wechsel = zeile(z, "T1 M6");
        const auto spindel = zeile(z, "S1500 M3");
        const auto laenge = zeile(z, "G43 H1 Z20.000 M8");
        const auto zyklus = zeile(z, "G99 G81 Z-5.000 R2.000 F150");
        const auto fuss = zeile(z, "(Fuss Beginn)");
        const auto aus = zeile(z, "G80");
        const auto ende = zeile(z, "M30");
        EXPECT_TRUE(durchlauf >= 0 && durchlauf < wechsel && wechsel < spindel && spindel < laenge && laenge < zyklus)
            << durchlauf << " " << wechsel << " " << spindel << " " << laenge << " " << zyklus;
        ASSERT_GT(zyklus, 0);
        // After the positioning the drilling word stands alone (a block without an axis, which
        // drills nothing), then the hole lines.
        EXPECT_EQ(z[static_cast<std::size_t>(zyklus + 1)], "G99");
        EXPECT_EQ(z[static_cast<std::size_t>(zyklus + 2)].rfind("G99 X", 0), 0u) << "the hole lines follow the cycle";
        EXPECT_TRUE(zyklus < fuss && fuss < aus && aus < ende) << fuss << " " << aus << " " << ende;
        // The second pass of the template (another tool) is not part of a one-pass program.
        EXPECT_EQ(zeile(z, "T2 M6"), -1);

        // Read back as the window reads programs: every hole at its centre.
        drawing::TDxf bild;
        drill::ErstelleNCPBild(bild, z, f.Dokument().Einstellungen, 0.5L);
        std::vector<TLoch> gelesen;
        for (const auto& e : bild.Elemente)
            if (e->Art == drawing::entity_art::Kreis)
                gelesen.emplace_back(std::lround(static_cast<double>(e->P1.X) * 1000), std::lround(static_cast<double>(e->P1.Y) * 1000));
        EXPECT_EQ(gelesen, fall.Reihenfolge);

        // Read back by the NC interpreter of the contour side: the cycle drills at every hole
        // line; the first hole is where the rapids before the cycle's definition end.
        TAufnahme aufnahme;
        nc::TNCInterpreter leser(nc::TNCAusgabe{}, nc::TNCLeseEinstellungen{});
        leser.Lies(z, aufnahme, false);
        std::vector<TLoch> gebohrt;
        std::ptrdiff_t letzteEilfahrt = -1;
        for (std::size_t i = 0; i < aufnahme.E.size(); ++i) {
            const auto& e = *aufnahme.E[i];
            if (e.Typ == drawing::cnc_entity_type::Bohrung)
                gebohrt.emplace_back(std::lround(static_cast<double>(e.P1.X) * 1000), std::lround(static_cast<double>(e.P1.Y) * 1000));
            else if (gebohrt.empty() && e.Art == drawing::entity_art::Linie && e.Zyklus == 0)
                letzteEilfahrt = static_cast<std::ptrdiff_t>(i);
        }
        ASSERT_GE(letzteEilfahrt, 0);
        const auto& an = *aufnahme.E[static_cast<std::size_t>(letzteEilfahrt)];
        gebohrt.insert(gebohrt.begin(), {std::lround(static_cast<double>(an.P2.X) * 1000), std::lround(static_cast<double>(an.P2.Y) * 1000)});
        EXPECT_EQ(gebohrt, fall.Reihenfolge);
    }
}

// The whole road: the shipped variant, load, a label, the diameter, Start, "Sichern als" with the
// proposed name and the variant's filter, close without a question, and the program opened again
// in a new window with its label.
TEST_F(BohrProgramm, VonDerZeichnungZumGesichertenProgramm)
{
    const fs::path ziel = platte.parent_path() / "PPLATTE3D.NC";
    QString filter;
    QString vorschlag;
    {
        auto f = std::make_unique<TVELTO>();
        Oeffne(*f);
        if (HasFatalFailure())
            return;
        f->SpeichernDialog = [&](const QString& Filter, const QString& Start) {
            filter = Filter;
            vorschlag = Start;
            return Start;
        };
        f->LadeDatei(QString::fromStdString(platte.string()));
        QApplication::processEvents();
        // A label, typed on its page.
        zeigeSeite(*f, "PageControl1", "TabSheet5");
        // The variant's label templates, with the paths they came from.
        EXPECT_TRUE(teil<QLineEdit>(*f, "EditBeschriftungKopf")->text().endsWith(QStringLiteral("VORLAGEN/Kopf-Beschriftung-Vorlage.TXT")));
        EXPECT_TRUE(teil<QPlainTextEdit>(*f, "Memo1BeschriftungKopf")->toPlainText().contains(QStringLiteral("T9 M6")));
        EXPECT_TRUE(teil<QPushButton>(*f, "BitBtn15")->isVisible());
        auto* text = teil<QPlainTextEdit>(*f, "EditZText");
        QTest::mouseClick(text->viewport(), Qt::LeftButton);
        QTest::keyClicks(text, QStringLiteral("PL-1"));
        ASSERT_EQ(teil<QListWidget>(*f, "ListBoxZAB")->count(), 1);
        // The new label takes the variant's label settings (line width 4, the engraving font).
        const std::string parameter = f->Dokument().Beschriftungen.at(0).Parameter;
        EXPECT_NE(parameter.find("#QA:1 #LD:4 #SA:Tamo-SingleLineSmall"), std::string::npos) << parameter;
        setzeDurchmesser(*f, "5");
        start(*f);
        const std::vector<std::string> z = programm(*f);
        EXPECT_NE(zeile(z, "(Beschriftung Beginn)"), -1);
        EXPECT_NE(zeile(z, "(Parameter1:PL-1)"), -1);
        EXPECT_EQ(loecher(z, "G99").size(), 5u);

        auto* als = teil<QPushButton>(*f, "VorschauSichernAls");
        ASSERT_TRUE(als->isEnabled());
        QTest::mouseClick(als, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(vorschlag.toStdString(), ziel.string());
        EXPECT_TRUE(filter.startsWith(QStringLiteral("STANDARD-Dateien (*.NC)|*.NC;"))) << filter.toStdString();
        ASSERT_TRUE(fs::exists(ziel));
        std::string gespeichert;
        for (const auto& s : z)
            gespeichert += s + "\r\n";
        EXPECT_EQ(inhalt(ziel), gespeichert);

        // Saved: closing asks nothing.
        EXPECT_TRUE(f->close());
        QApplication::processEvents();
        EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join(QLatin1Char('|')).toStdString();
    }
    TVELTO f;
    Oeffne(f);
    if (HasFatalFailure())
        return;
    f.LadeDatei(QString::fromStdString(ziel.string()));
    QApplication::processEvents();
    EXPECT_EQ(teil<QTabWidget>(f, "PageControl1")->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    EXPECT_EQ(teil<QPlainTextEdit>(f, "Memo1NCP")->toPlainText().split(QLatin1Char('\n')).size(),
              static_cast<int>(programm(f).size()));
    EXPECT_NE(teil<QPlainTextEdit>(f, "Memo1NCP")->toPlainText().indexOf(QStringLiteral("G99 G81 Z-5.000 R2.000 F150")), -1);
    auto* liste = teil<QListWidget>(f, "ListBoxZAB");
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("PL-1"));
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join(QLatin1Char('|')).toStdString();
}

// A user who keeps his drilling settings without a variant keeps them: the shipped variant is
// only for a window that has neither.
TEST_F(BohrProgramm, EigeneEinstellungenOhneVarianteBleiben)
{
    shell::UserIni().WriteString("Einstellungen-KonvF", "ComboBoxVariante", "");
    shell::UserIni().WriteString("Einstellungen-KonvF", "EditBBohren", "G0");
    TVELTO f;
    Oeffne(f);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(f.Dokument().Variante, "");
    EXPECT_EQ(teil<QComboBox>(f, "ComboBoxVariante")->currentText(), QString());
}

// "Variante Speichern unter" keeps every field, the label fields too, under the chosen name in
// the VORLAGEN folder, and the new variant is the chosen one.
TEST_F(BohrProgramm, EineNeueVarianteBehaeltAlleFelder)
{
    TVELTO f;
    Oeffne(f);
    if (HasFatalFailure())
        return;
    f.AdminRechteOK = [] { return true; };
    f.SpeichernDialog = [](const QString&, const QString&) { return QStringLiteral("/anderswo/EIGENE.CFG"); };
    f.LadeDatei(QString::fromStdString(platte.string()));
    QApplication::processEvents();
    zeigeSeite(f, "PageControl1", "TabSheet5");
    auto* linie = teil<QSpinBox>(f, "SpinEditZLD");
    EXPECT_EQ(linie->value(), 4);
    linie->setFocus();
    QTest::keyClick(linie, Qt::Key_Up);
    zeigeSeite(f, "PageControl1", "TabSheet3");
    zeigeSeite(f, "PageControl2", "TabSheet7");
    auto* vorgabe = teil<components::TZEdit>(f, "ZEditDurchmesser");
    QTest::mouseClick(vorgabe, Qt::LeftButton);
    QTest::keyClick(vorgabe, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(vorgabe, QStringLiteral("6.8"));
    QTest::keyClick(vorgabe, Qt::Key_Tab);
    QTest::mouseClick(teil<QPushButton>(f, "BitBtn12"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(fs::exists(vorlagen / "EIGENE.CFG"));
    const std::string cfg = inhalt(vorlagen / "EIGENE.CFG");
    for (const char* zeile : {"SpinEditZLD=5\r\n", "ZEditDurchmesser=6.8\r\n", "EditBExt=NC\r\n", "EditBBohren=G99\r\n",
                              "EditBBohrenY=LEHR YLEHR\r\n", "FontComboBox1=Tamo-SingleLineSmall\r\n"})
        EXPECT_NE(cfg.find(zeile), std::string::npos) << zeile;
    EXPECT_EQ(teil<QComboBox>(f, "ComboBoxVariante")->currentText(), QStringLiteral("EIGENE"));
    EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join(QLatin1Char('|')).toStdString();
}

// The pages' settings in both languages; a right click on a button or check box offers the
// direct help of its part of the window, which opens the drilling page of the help.
TEST_F(BohrProgramm, SeitenSprachenUndDirekthilfe)
{
    shell::SetzeHilfeOrdner(QString::fromStdString(veltocam::testing::sourcePath("resources/help").string()));
    for (int sprache : {1, 2}) {
        SCOPED_TRACE(sprache);
        components::SetzeSprache(sprache);
        TVELTO f;
        Oeffne(f, 1200, 750);
        if (HasFatalFailure())
            break;
        f.LadeDatei(QString::fromStdString(platte.string()));
        QApplication::processEvents();
        const bool deutsch = sprache == 1;
        zeigeSeite(f, "PageControl1", "TabSheet3");
        zeigeSeite(f, "PageControl2", "TabSheet6");
        auto* info = teil<QCheckBox>(f, "CheckBoxZKopfInfo");
        EXPECT_TRUE(info->isVisible() && info->isChecked());
        EXPECT_EQ(info->text().startsWith(deutsch ? QStringLiteral("Info-Block") : QStringLiteral("Info block")), true)
            << info->text().toStdString();
        EXPECT_EQ(teil<QLabel>(f, "Label20")->text(), deutsch ? QStringLiteral("Vorlage") : QStringLiteral("Template"));
        const QString bildOrdner = QStringLiteral(VELTOCAM_BILD_ORDNER);
        EXPECT_TRUE(f.grab().save(bildOrdner + QStringLiteral("/drill_page_kopf_%1.png").arg(deutsch ? "de" : "en")));
        // Switching the info block off leaves the comment lines out of the next program.
        QTest::mouseClick(info, Qt::LeftButton, {}, QPoint(8, info->height() / 2));
        EXPECT_FALSE(f.Dokument().Einstellungen.GetBool("CheckBoxZKopfInfo"));

        zeigeSeite(f, "PageControl2", "TabSheet7");
        auto* laeufe = teil<QSpinBox>(f, "SpinEditProgD");
        EXPECT_TRUE(laeufe->isVisible());
        EXPECT_EQ(laeufe->value(), 1);
        EXPECT_EQ(teil<components::TZEdit>(f, "ZEditDurchmesser")->text(), QStringLiteral("1.00"));
        EXPECT_EQ(teil<QLabel>(f, "LabelZEditDurchmesserAktuell")->text(),
                  deutsch ? QStringLiteral("Aktueller Bohrer \u00D8") : QStringLiteral("Current drill \u00D8"));
        EXPECT_TRUE(f.grab().save(bildOrdner + QStringLiteral("/drill_page_hauptteil_%1.png").arg(deutsch ? "de" : "en")));
        // Two passes typed into the field: the second section of the template with its own tool.
        laeufe->setFocus();
        QTest::keyClick(laeufe, Qt::Key_Up);
        EXPECT_EQ(f.Dokument().Einstellungen.GetInteger("SpinEditProgD"), 2);
        start(f);
        const std::vector<std::string> z = programm(f);
        EXPECT_EQ(zeile(z, "(Werkzeugwechsel     : T1 M6)"), -1) << "info block switched off";
        EXPECT_NE(zeile(z, "T2 M6"), -1);
        EXPECT_EQ(loecher(z, "G0").size(), 2u) << "each pass moves to its first hole";
        EXPECT_EQ(zeile(z, deutsch ? "(Fuss Beginn)" : "(Foot beginning)") >= 0, true);
        EXPECT_TRUE(Fragen.isEmpty()) << Fragen.join(QLatin1Char('|')).toStdString();

        zeigeSeite(f, "PageControl1", "TabSheet3");
        zeigeSeite(f, "PageControl2", "TabSheet9");
        EXPECT_EQ(teil<QCheckBox>(f, "CheckBoxDRILLSort")->text(),
                  deutsch ? QStringLiteral("Bohr Befehle Sortieren (beginn links oben)")
                          : QStringLiteral("Sort drilling commands (start top left)"));
        EXPECT_TRUE(teil<QWidget>(f, "RadioButtonOderKW")->property("checked").toBool());

        // Direct help through a real right click: the start button belongs to the conversion
        // pane, a tool button carries its own context.
        struct Fall {
            const char* Name;
            int Kontext;
            const char* Seite;
        };
        for (const Fall& fall : {Fall{"DXFnachNCP", 5720, "#konvertierung"}, Fall{"ABeenden", 5320, "#werkzeuge"}}) {
            auto* knopf = teil<QAbstractButton>(f, fall.Name);
            ASSERT_TRUE(knopf->isVisible()) << fall.Name;
            // Through the window system, as the mouse does: the right button gives the context event.
            QTest::mouseClick(knopf->window()->windowHandle(), Qt::RightButton, {},
                              knopf->mapTo(knopf->window(), knopf->rect().center()));
            QApplication::processEvents();
            EXPECT_EQ(f.DirekthilfeKontext(), fall.Kontext) << fall.Name;
            ASSERT_TRUE(f.DirekthilfeMenue()->isVisible()) << fall.Name;
            EXPECT_EQ(f.DirekthilfeMenue()->actions().front()->text(),
                      deutsch ? QStringLiteral("&Direkthilfe") : QStringLiteral("&Direct help"));
            f.DirekthilfeMenue()->actions().front()->trigger();
            f.DirekthilfeMenue()->hide();
            ASSERT_NE(shell::HilfeFenster(), nullptr);
            const QString seite = shell::HilfeFenster()->Browser()->source().toString();
            EXPECT_TRUE(seite.endsWith(QStringLiteral("bohren%1.html%2").arg(deutsch ? "" : "_en", QLatin1String(fall.Seite))))
                << seite.toStdString();
        }
        shell::HilfeFenster()->close();
    }
    components::SetzeSprache(1);
    shell::SetzeHilfeOrdner(QString());
}

} // namespace drill_window_program_test
