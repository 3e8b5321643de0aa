#include "contour/document/contour_document.h"

#include "../../nc/control_path.h"
#include "../../toolpath/tool_path_host.h"
#include "toolpath/lead_moves.h"
#include "test_folders.h"
#include "toolpath/cnc_types.h"
#include "toolpath/lead_moves.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kontur_dokument_test {

namespace fs = std::filesystem;
namespace tt = veltocam::toolpath::test;
using veltocam::contour::TKonturDokument;
using veltocam::testing::fixturePath;
using veltocam::testing::readBytes;
using veltocam::testing::TempFolder;

// The tool table and plate every document of these tests starts with.
void Grundeinstellungen(TKonturDokument& d)
{
    auto& w = d.Werkzeuge().StringGridW;
    w.push_back({"Schrupp", "T8", "8", "12000", "300", "1200", "3", "2"});
    w.push_back({"Schlicht", "T6", "6", "15000", "300", "1500", "0", "2"});
    auto& e = d.Einstellungen();
    e.SetReal("ZEditPlattenStearke", 10);
    e.SetReal("ZEditEndtiefe", 0);
    e.SetReal("ZEditSichererZOffset", 5);
}

// The current level cut from 10 down to Ende with the tool, in infeeds of Zustellung.
void EbeneSetzen(TKonturDokument& d, const char* werkzeug, double ende, double zustellung)
{
    auto& a = d.Auftrag();
    a.Felder.ZEditStart0 = 10;
    a.Felder.ZEditEnde0 = ende;
    a.Felder.ComboBoxE[0] = werkzeug;
    a.Felder.CheckBoxE[0] = true;
    a.Felder.ZEditE[0] = zustellung;
    a.Felder.SpinEditE[0] = 1;
    a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
}

struct Punkt {
    double X, Y;
};

struct Zeichnungsfall {
    const char* Datei;
    std::vector<Punkt> Ebene1; // picked into level 1
    std::vector<Punkt> Ebene2; // picked into level 2
};

std::size_t Selektionen(TKonturDokument& d, std::size_t ebene)
{
    return d.Auftrag().EbenenList.at(ebene)->Selektionen.size();
}

} // namespace kontur_dokument_test

using namespace kontur_dokument_test;

// The whole road without a window: a drawing loaded, its contours picked into two levels,
// "Start", program and project saved; the project loaded into a fresh document gives the same
// program byte for byte. Once for a plate made by hand and once for a part saved by LibreCAD.
TEST(KonturDokument, ProjectOfAPickedDrawingGivesTheSameProgramAgain)
{
    const Zeichnungsfall faelle[] = {
        {"dxf/platte.dxf", {{105, 100}, {200, 75}}, {{150, 0}}},
        {"dxf/t_teil_librecad.dxf", {{-95, -70}, {95, -70}}, {{30, 50}}},
    };
    for (const Zeichnungsfall& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        TempFolder ordner("dokument");
        tt::TestRueckfrage frage1;
        TKonturDokument d1(&frage1);
        Grundeinstellungen(d1);
        d1.LadeDXF(fixturePath(fall.Datei));
        ASSERT_FALSE(d1.Zeichnung().Elemente.empty());
        ASSERT_EQ(d1.LadeZustand().GeladeneArt, 1);

        // The NC templates are part of the record: the main part and the foot go into the
        // program and travel with the project.
        d1.Vorlagen().Vorlagen[veltocam::contour::vorlage::Haupt].Text = "(HAUPTTEIL)\r\nG17";
        d1.Vorlagen().Vorlagen[veltocam::contour::vorlage::Fuss].Text = "M30\r\n";

        EbeneSetzen(d1, "T8", 4, 3);
        for (const Punkt& p : fall.Ebene1)
            d1.KetteWaehlen(p.X, p.Y);
        d1.NeueEbene();
        ASSERT_EQ(d1.Auftrag().EbenenList.size(), 2u);
        EbeneSetzen(d1, "T6", 0, 5);
        for (const Punkt& p : fall.Ebene2)
            d1.KetteWaehlen(p.X, p.Y);
        ASSERT_EQ(Selektionen(d1, 0), fall.Ebene1.size());
        ASSERT_EQ(Selektionen(d1, 1), fall.Ebene2.size());
        EXPECT_TRUE(d1.Laden.EbenenGeaendert);

        const auto start1 = d1.Start();
        EXPECT_TRUE(start1.Lauf.Fehler.empty()) << start1.Lauf.Fehler;
        EXPECT_TRUE(start1.Ergebnis.Hat(veltocam::contour::dokument_aenderung::Programm));
        ASSERT_FALSE(d1.Programm.empty());
        EXPECT_GT(start1.Lauf.Bearbeitungszeit, 1);
        EXPECT_FALSE(d1.CNCBild().Elemente.empty());
        // Both tools cut: each level's tool is called.
        std::string text;
        for (const auto& z : d1.Programm)
            text += z + "\n";
        EXPECT_NE(text.find("T8"), std::string::npos) << text;
        EXPECT_NE(text.find("T6"), std::string::npos) << text;
        EXPECT_NE(text.find("(HAUPTTEIL)"), std::string::npos) << text;
        EXPECT_EQ(d1.Programm.back().substr(d1.Programm.back().size() - 3), "M30") << text;

        const fs::path programm1 = ordner.path() / "teil1.nc";
        const fs::path projekt = ordner.path() / "teil.sel";
        ASSERT_TRUE(d1.SpeichereProgramm(programm1));
        ASSERT_TRUE(d1.SpeichereProjekt(projekt));
        EXPECT_FALSE(d1.Laden.EbenenGeaendert);

        tt::TestRueckfrage frage2;
        TKonturDokument d2(&frage2);
        Grundeinstellungen(d2);
        d2.LadeProjekt(projekt);
        EXPECT_EQ(d2.LadeZustand().GeladeneArt, 2);
        ASSERT_EQ(d2.Auftrag().EbenenList.size(), 2u);
        EXPECT_EQ(d2.Zeichnung().Elemente.size(), d1.Zeichnung().Elemente.size());
        EXPECT_EQ(d2.Vorlagen().Vorlagen[veltocam::contour::vorlage::Haupt].Text, "(HAUPTTEIL)\r\nG17");
        const auto start2 = d2.Start();
        EXPECT_TRUE(start2.Lauf.Fehler.empty()) << start2.Lauf.Fehler;
        const fs::path programm2 = ordner.path() / "teil2.nc";
        ASSERT_TRUE(d2.SpeichereProgramm(programm2));
        const std::string bytes1 = readBytes(programm1);
        ASSERT_FALSE(bytes1.empty());
        EXPECT_EQ(readBytes(programm2), bytes1);
        // The saved program read as an NC file gives the picture and time of the run. The run's
        // reading starts with the first written level's tool; a program without levels starts
        // with the default roughing tool, so that is set to the same tool.
        TKonturDokument d4;
        Grundeinstellungen(d4);
        d4.Einstellungen().SetBool("CheckBoxW1", true);
        d4.Einstellungen().SetText("ComboBoxW1", "T8");
        d4.LadeNC(programm1);
        EXPECT_EQ(d4.LadeZustand().GeladeneArt, 3);
        EXPECT_EQ(d4.Programm, d1.Programm);
        EXPECT_EQ(d4.CNCBild().Elemente.size(), d1.CNCBild().Elemente.size());
        EXPECT_NEAR(static_cast<double>(d4.LetzteLesung.Bearbeitungszeit),
                    static_cast<double>(start1.Lauf.Bearbeitungszeit), 1e-6);

        // The drawing saved as DXF reads back with the same elements.
        const fs::path zeichnung = ordner.path() / "teil.dxf";
        d2.SpeichereZeichnung(zeichnung, false, false);
        TKonturDokument d3;
        d3.LadeDXF(zeichnung);
        EXPECT_EQ(d3.Zeichnung().Elemente.size(), d1.Zeichnung().Elemente.size());
        EXPECT_TRUE(frage1.Fehler.empty());
        EXPECT_TRUE(frage2.Fehler.empty());
    }
}

// A text file and a file that is not there: the text's lines, and a clear error that leaves
// nothing loaded.
TEST(KonturDokument, TextFilesLoadAndMissingFilesFailCleanly)
{
    TempFolder ordner("text");
    const fs::path text = ordner.write("notiz.txt", "erste\r\nzweite\r\n");
    TKonturDokument d;
    d.LadeDXF(fixturePath("dxf/platte.dxf"));
    d.LadeText(text);
    EXPECT_EQ(d.LadeZustand().GeladeneArt, 4);
    EXPECT_EQ(d.Text, (std::vector<std::string>{"erste", "zweite"}));
    EXPECT_TRUE(d.Zeichnung().Elemente.empty());
    for (auto laden : {&TKonturDokument::LadeDXF, &TKonturDokument::LadeNC, &TKonturDokument::LadeText,
                       &TKonturDokument::LadeProjekt}) {
        EXPECT_THROW((d.*laden)(ordner.path() / "fehlt.dat"), std::exception);
        EXPECT_EQ(d.LadeZustand().GeladeneArt, 0);
        EXPECT_TRUE(d.Zeichnung().Elemente.empty());
        EXPECT_TRUE(d.Text.empty());
    }
}

// The loading command without a window takes each file its road: a drawing, a project, an NC
// program, a text, a new contour; the reload of the loaded file when none is given.
TEST(KonturDokument, TheLoadingCommandTakesEachFileItsRoad)
{
    TempFolder ordner("laden");
    const fs::path platte = ordner.path() / "platte.dxf";
    fs::copy_file(fixturePath("dxf/platte.dxf"), platte);
    const fs::path programm = ordner.write("teil.nc", "G0 X0 Y0\r\nG1 X10 Y0 F600\r\nG1 X10 Y20\r\n");
    const fs::path text = ordner.write("notiz.txt", "eine Zeile\r\n");
    TKonturDokument d;
    ASSERT_TRUE(d.LadeDatei(platte));
    EXPECT_EQ(d.LadeZustand().GeladeneArt, veltocam::contour::geladene_art::DXF);
    EXPECT_EQ(d.Zeichnung().Elemente.size(), 9u);
    d.KetteWaehlen(150, 0);
    ASSERT_TRUE(d.SpeichereProjekt(ordner.path() / "platte.SEL"));

    ASSERT_TRUE(d.LadeDatei(ordner.path() / "platte.SEL"));
    EXPECT_EQ(d.LadeZustand().GeladeneArt, veltocam::contour::geladene_art::SEL);
    EXPECT_EQ(d.Zeichnung().Elemente.size(), 9u);
    EXPECT_EQ(d.Auftrag().EbenenList.at(0)->Selektionen.size(), 1u);

    ASSERT_TRUE(d.LadeDatei(programm));
    EXPECT_EQ(d.LadeZustand().GeladeneArt, veltocam::contour::geladene_art::CNC);
    EXPECT_EQ(d.Programm.size(), 3u);
    EXPECT_FALSE(d.CNCBild().Elemente.empty());
    EXPECT_TRUE(d.Zeichnung().Elemente.empty());

    // A program read from a file is saved with that file's line break.
    const fs::path lf = ordner.write("lf.nc", "G0 X0 Y0\nG1 X5 Y0 F600\n");
    ASSERT_TRUE(d.LadeDatei(lf));
    ASSERT_TRUE(d.SpeichereProgramm(ordner.path() / "lf2.nc"));
    EXPECT_EQ(veltocam::testing::readBytes(ordner.path() / "lf2.nc"), "G0 X0 Y0\nG1 X5 Y0 F600\n");

    ASSERT_TRUE(d.LadeDatei(text));
    EXPECT_EQ(d.LadeZustand().GeladeneArt, veltocam::contour::geladene_art::Text);
    EXPECT_EQ(d.Text, std::vector<std::string>{"eine Zeile"});

    ASSERT_TRUE(d.LadeDatei({}, true, ordner.path()));
    EXPECT_EQ(d.LadeZustand().GeladeneArt, veltocam::contour::geladene_art::SEL);
    EXPECT_TRUE(d.Text.empty());
    EXPECT_FALSE(d.Zeichnung().Layer.empty());

    ASSERT_TRUE(d.LadeDatei(platte));
    ASSERT_TRUE(d.LadeDatei({}));
    EXPECT_EQ(d.LadeZustand().GeladeneArt, veltocam::contour::geladene_art::DXF);
    EXPECT_EQ(d.Zeichnung().Elemente.size(), 9u);
}

// A project of fourteen levels saved by the document, three of them with picked contours and
// their tool paths, the last one without: cut inside a record of its levels, or before its
// first level, it loads what it holds and says where the file ended; whole, it loads without
// a word.
TEST(KonturDokument, AProjectCutInsideItsLevelsIsTold)
{
    TempFolder ordner("schnitt");
    TKonturDokument d;
    Grundeinstellungen(d);
    d.LadeDXF(fixturePath("dxf/platte.dxf"));
    const Punkt ketten[] = {{105, 100}, {200, 75}, {150, 0}};
    for (int i = 0; i < 14; ++i) {
        if (i > 0)
            d.NeueEbene();
        EbeneSetzen(d, i % 2 == 0 ? "T8" : "T6", i * 0.5, 3);
        if (i % 4 == 1 && i / 4 < 3)
            d.KetteWaehlen(ketten[i / 4].X, ketten[i / 4].Y);
    }
    ASSERT_EQ(d.Auftrag().EbenenList.size(), 14u);
    for (std::size_t i : {1u, 5u, 9u}) {
        ASSERT_EQ(Selektionen(d, i), 1u) << i;
        ASSERT_TRUE(d.Auftrag().EbenenList[i]->Selektionen[0]->WerkzeugBahnen[0]) << i;
    }
    const fs::path ganz = ordner.path() / "ganz.SEL";
    ASSERT_TRUE(d.SpeichereProjekt(ganz));
    const std::string bytes = readBytes(ganz);
    std::vector<std::string> zeilen;
    for (std::size_t a = 0, b; (b = bytes.find("\r\n", a)) != std::string::npos; a = b + 2)
        zeilen.push_back(bytes.substr(a, b - a));
    // The line number after which the file is cut: the line that is Schritte lines after the
    // Nth line (from the end when N is negative) equal to Zeile.
    auto nach = [&](const std::string& zeile, int n, std::size_t schritte) {
        std::vector<std::size_t> treffer;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            if (zeilen[i] == zeile)
                treffer.push_back(i + 1);
        EXPECT_GT(treffer.size(), static_cast<std::size_t>(n < 0 ? -n - 1 : n)) << zeile;
        return (n < 0 ? treffer[treffer.size() - static_cast<std::size_t>(-n)] : treffer[static_cast<std::size_t>(n)]) +
               schritte;
    };
    const struct {
        const char* Fall;
        std::size_t Zeile; // the file is cut after this line
        std::size_t Ebenen;
    } faelle[] = {
        {"right after the level header", nach("780  ", 0, 0), 1},
        {"inside the first level", nach("780  ", 0, 6), 1},
        {"inside the first selection", nach("-12  ", 0, 9), 2},
        {"inside an element of the first tool band", nach("-15  ", 0, 8), 2},
        {"inside an element of a CNC list", nach("-18  ", 1, 3), 6},
        {"before the tools of the last level", nach("-30  ", -1, 13), 14},
        {"before the last line", zeilen.size() - 1, 14},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        std::string inhalt;
        for (std::size_t i = 0; i < f.Zeile; ++i)
            inhalt += zeilen[i] + "\r\n";
        TKonturDokument geladen;
        Grundeinstellungen(geladen);
        geladen.LadeProjekt(ordner.write(std::string(f.Fall) + ".SEL", inhalt));
        EXPECT_EQ(geladen.Auftrag().EbenenList.size(), f.Ebenen);
        const std::string meldung = "Die Datei endet vorzeitig in Zeile " + std::to_string(f.Zeile) +
                                    ": gelesen wurde bis 780, der Rest des Projekts fehlt!";
        EXPECT_EQ(std::count(geladen.Laden.Warnungen.begin(), geladen.Laden.Warnungen.end(), meldung), 1)
            << (geladen.Laden.Warnungen.empty() ? std::string("no warning") : geladen.Laden.Warnungen[0]);
    }

    TKonturDokument geladen;
    Grundeinstellungen(geladen);
    geladen.LadeProjekt(ganz);
    EXPECT_TRUE(geladen.Laden.Warnungen.empty()) << geladen.Laden.Warnungen[0];
    ASSERT_EQ(geladen.Auftrag().EbenenList.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(geladen.Auftrag().EbenenList[i]->Werkzeug[0], i % 2 == 0 ? "T8" : "T6") << i;
}

// A slot narrower than the tool, answered "Anpassen" with a check offset: its half-circle ends grow
// about their centres to the tool radius plus half the offset and its sides follow them, so the
// slot is cut as wide as those ends, the same along its whole length. Measured against the drawn
// slot widened so (its ends of radius 4 about the drawn centres, its sides 8 apart about the drawn
// middle line), under "als G40" and G41/G42, entered at the start of its lower side ("G41B",
// "G42B") and in its middle ("G41M", the window's default: both halves of that side move).
TEST(KonturDokument, AdjustingASlotNarrowerThanTheToolWidensIt)
{
    namespace ct = veltocam::drawing::cnc_entity_type;
    namespace mr = veltocam::toolpath::modal_result;
    namespace kn = veltocam::toolpath::knopf;
    namespace ef = veltocam::drawing::entity_flags;
    using veltocam::drawing::Extended;
    struct Fall {
        const char* Name;
        int Knopf;
        bool AlsG40;
    };
    const Fall faelle[] = {
        {"G41B, als G40", kn::G41B, true}, {"G41B", kn::G41B, false},
        {"G42B, als G40", kn::G42B, true}, {"G42B", kn::G42B, false},
        {"G41M, als G40", kn::G41M, true}, {"G41M", kn::G41M, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        tt::TestRueckfrage frage;
        frage.Antworten = {mr::Erster};
        TKonturDokument d(&frage);
        Grundeinstellungen(d);
        d.Einstellungen().SetReal("ZEditBWPruefOffset", 2); // ends of radius 3 + 1
        d.LadeDXF(fixturePath("dxf/platte_taschen_rundungen.dxf"));
        EbeneSetzen(d, "T6", 4, 6);
        d.Auftrag().Parameter.CheckBoxSelG41G42AlsG40 = f.AlsG40;
        d.Auftrag().Parameter.ToolBarB1 = f.Knopf;
        d.Auftrag().Parameter.ComboBoxSSV = veltocam::toolpath::einschwenk::GeradeTangential; // no lead arc fits
        d.KetteWaehlen(165, 48);
        ASSERT_EQ(Selektionen(d, 0), 1u);
        const veltocam::drawing::TSelectListData& sel = *d.Auftrag().EbenenList.at(0)->Selektionen.at(0);
        // The tool's list: both ends of radius 4 about the drawn centres, the sides at y 46 and 54.
        int enden = 0;
        std::vector<double> seiten;
        for (const auto& e : *sel.CNCListe[0]) {
            if ((e->Flags & (ef::Einstieg | ef::Ausstieg)) != 0)
                continue;
            if (e->Art == veltocam::drawing::entity_art::Bogen) {
                EXPECT_NEAR(static_cast<double>(e->P2.X), 4, 1e-9);
                EXPECT_NEAR(static_cast<double>(e->P1.Y), 50, 1e-9);
                EXPECT_TRUE(std::fabs(double(e->P1.X) - 150) < 1e-9 || std::fabs(double(e->P1.X) - 180) < 1e-9)
                    << double(e->P1.X);
                ++enden;
                continue;
            }
            veltocam::drawing::Extended ax = 0, ay = 0, ex = 0, ey = 0;
            veltocam::drawing::EntityStartPunkt(*e, ax, ay);
            veltocam::drawing::EntityEndPunkt(*e, ex, ey);
            // A side ends where an end arc ends; split at the entry, its half keeps the entry point.
            for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{ex, ey}})
                if (std::fabs(double(x) - 150) < 1e-9 || std::fabs(double(x) - 180) < 1e-9)
                    seiten.push_back(double(y));
        }
        EXPECT_EQ(enden, 2);
        std::sort(seiten.begin(), seiten.end());
        EXPECT_EQ(seiten.size(), 4u);
        for (std::size_t i = 0; i < seiten.size(); ++i) {
            EXPECT_NEAR(seiten[i], i < 2 ? 46 : 54, 1e-9);
        }

        const auto start = d.Start();
        EXPECT_TRUE(start.Lauf.Fehler.empty()) << start.Lauf.Fehler;
        std::string warnungen;
        for (const std::string& w : start.Lauf.Warnungen)
            warnungen += w;
        EXPECT_EQ(warnungen.find("nicht bearbeitet"), std::string::npos) << warnungen;
        const auto& bild = d.CNCBild().Elemente;
        EXPECT_TRUE(std::any_of(bild.begin(), bild.end(), [](const auto& e) {
            return e->Typ == ct::LinieG40 || e->Typ == ct::LinieG41 || e->Typ == ct::LinieG42;
        }));
        // The drawn slot, widened: the tool inside it, on the left of its travel under G41.
        veltocam::drawing::TEntityListe breit;
        breit.push_back(tt::Linie(150, 46, 180, 46));
        breit.push_back(tt::Bogen(180, 50, 4, 270, 90));
        breit.push_back(tt::Linie(180, 54, 150, 54));
        breit.push_back(tt::Bogen(150, 50, 4, 90, 270));
        veltocam::nc::test::PruefeBahn(veltocam::nc::test::SteuerungsBahn(bild, 3, 10), breit, 1, 3);
    }
}

// A window hands its services to the document and takes them back when it is taken down: the
// engine's questions then take their default answers and nothing reaches the window.
TEST(KonturDokument, TheWindowsServicesGoWithTheWindow)
{
    tt::TestRueckfrage frage;
    frage.Antworten = {0, 0};
    TKonturDokument d(veltocam::contour::TKonturDokumentDienste{&frage});
    EXPECT_EQ(d.Rueckfrage, &frage);
    EXPECT_EQ(d.Auftrag().Umgebung.Rueckfrage, &frage);
    EXPECT_EQ(d.Rueckfrage->Frage("?", {"Ja", "Nein"}, 1, 0, 0), 0);

    d.FensterDiensteLoesen();
    ASSERT_NE(d.Rueckfrage, &frage);
    EXPECT_EQ(d.Auftrag().Umgebung.Rueckfrage, d.Rueckfrage);
    EXPECT_EQ(d.Rueckfrage->Frage("?", {"Ja", "Nein"}, 1, 0, 0), 1);
    EXPECT_EQ(d.Auftrag().Fenster.Fenster, nullptr);
    EXPECT_EQ(d.Gravur, nullptr);
    EXPECT_EQ(frage.Fragen.size(), 1u);
}

// Parts whose inner corners are rounded smaller than the tool: the drawing loaded, the contour
// picked from the side of the tool ("G41M", the window's default, or "G42M"), the tool-diameter
// question answered, "Start". Read back by the program's own reader and measured against the
// contour as drawn: the tool never enters the part and cuts every wall it reaches, so the walls
// beside a rounded corner stay where they are drawn whether the question was answered "Ignorieren"
// or "Anpassen" ("Anpassen" leaves a corner arc's ends where they are and only makes it as large as
// the tool). An L-shaped part with one inner corner of radius 2, picked from outside, the 6 mm
// tool; a pocket 40 x 30 with corners of radius 2, the 6 mm tool; a pocket 50 x 50 with corners of
// radius 4, the 10 mm tool; the default lead-in and the others. "als G40" passes round the small
// arcs at the tool radius. Compensated by the control the contour is cut only where the control can
// follow every arc: the drawn corners ("Ignorieren") and corners adjusted to the tool alone leave it
// arcs of no radius; corners adjusted with a small check offset meet the walls at an angle where the
// walls' offsets cut the arc's offset off; such contours are left out and warned about. With a
// large check offset the tool reaches the adjusted corners and the contour is cut. A slot narrower
// than the tool gives no band at all: it is left out and the warnings name it.
TEST(KonturDokument, SmallInnerFilletsAsG40AreCutRoundAtTheToolRadius)
{
    namespace ct = veltocam::drawing::cnc_entity_type;
    namespace mr = veltocam::toolpath::modal_result;
    namespace kn = veltocam::toolpath::knopf;
    struct Fall {
        const char* Name;
        const char* Datei;
        Punkt Klick;
        const char* Werkzeug;
        double Durchmesser;
        int Antwort; // to the tool-diameter question
        int Knopf;   // "G41M" or "G42M"
        bool AlsG40;
        double PruefOffset; // ZEditBWPruefOffset
        bool Geschnitten;
        int Einschwenk = 0; // lead-in method, "Gerade + Bogen" by default
    };
    const char* l = "dxf/l_teil_innenrundung.dxf";
    const char* t = "dxf/platte_taschen_rundungen.dxf";
    const Fall faelle[] = {
        {"L-shaped part, outside", l, {30, -1}, "T6", 6, mr::Zweiter, kn::G41M, true, 0, true},
        {"L-shaped part, outside, adjusted", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, true, 0, true},
        {"L-shaped part, outside, adjusted, G42", l, {30, -1}, "T6", 6, mr::Erster, kn::G42M, true, 0, true},
        {"L-shaped part, outside, adjusted, lead-in Gerade", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, true, 0, true,
         1},
        {"L-shaped part, outside, adjusted, lead-in Gerade + Bogen Eng", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, true,
         0, true, 2},
        {"L-shaped part, outside, adjusted, lead-in tangential", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, true, 0,
         true, 3},
        {"pocket 40 x 30, corners r2", t, {40, 21}, "T6", 6, mr::Zweiter, kn::G41M, true, 0, true},
        {"pocket 40 x 30, corners r2, adjusted", t, {40, 21}, "T6", 6, mr::Erster, kn::G41M, true, 0, true},
        {"pocket 40 x 30, corners r2, adjusted, G42", t, {40, 21}, "T6", 6, mr::Erster, kn::G42M, true, 0, true},
        {"pocket 50 x 50, corners r4", t, {105, 21}, "T10", 10, mr::Zweiter, kn::G41M, true, 0, true},
        {"pocket 50 x 50, corners r4, adjusted", t, {105, 21}, "T10", 10, mr::Erster, kn::G41M, true, 0, true},
        {"pocket 50 x 50, corners r4, adjusted, check offset", t, {105, 21}, "T10", 10, mr::Erster, kn::G41M, true,
         0.4, true},
        {"slot 5 wide", t, {165, 48}, "T6", 6, mr::Zweiter, kn::G41M, true, 0, false},
        {"L-shaped part, outside, G41", l, {30, -1}, "T6", 6, mr::Zweiter, kn::G41M, false, 0, false},
        {"L-shaped part, outside, G41, adjusted", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, false, 0, false},
        {"L-shaped part, outside, G41, adjusted, check offset", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, false,
         0.4, false},
        {"L-shaped part, outside, G42, adjusted, check offset", l, {30, -1}, "T6", 6, mr::Erster, kn::G42M, false,
         0.4, false},
        {"pocket 40 x 30, corners r2, G41, adjusted, check offset", t, {40, 21}, "T6", 6, mr::Erster, kn::G41M, false,
         0.4, false},
        {"pocket 50 x 50, corners r4, G42, adjusted, check offset", t, {105, 21}, "T10", 10, mr::Erster, kn::G42M,
         false, 0.4, false},
        {"L-shaped part, outside, G41, adjusted, large check offset", l, {30, -1}, "T6", 6, mr::Erster, kn::G41M, false,
         10, true},
        {"L-shaped part, outside, G42, adjusted, large check offset", l, {30, -1}, "T6", 6, mr::Erster, kn::G42M, false,
         10, true},
        {"pocket 40 x 30, corners r2, G41, adjusted, large check offset", t, {40, 21}, "T6", 6, mr::Erster, kn::G41M,
         false, 10, true},
        {"pocket 40 x 30, corners r2, G42, adjusted, large check offset", t, {40, 21}, "T6", 6, mr::Erster, kn::G42M,
         false, 10, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        tt::TestRueckfrage frage;
        frage.Antworten = {f.Antwort};
        TKonturDokument d(&frage);
        Grundeinstellungen(d);
        d.Werkzeuge().StringGridW.push_back({"Schrupp 10", "T10", "10", "12000", "300", "1200", "3", "2"});
        d.Einstellungen().SetReal("ZEditBWPruefOffset", f.PruefOffset);
        d.LadeDXF(fixturePath(f.Datei));
        EbeneSetzen(d, f.Werkzeug, 4, 6);
        d.Auftrag().Parameter.CheckBoxSelG41G42AlsG40 = f.AlsG40;
        d.Auftrag().Parameter.ToolBarB1 = f.Knopf;
        d.Auftrag().Parameter.ComboBoxSSV = f.Einschwenk;
        d.KetteWaehlen(f.Klick.X, f.Klick.Y);
        ASSERT_EQ(Selektionen(d, 0), 1u);
        const veltocam::drawing::TSelectListData& sel = *d.Auftrag().EbenenList.at(0)->Selektionen.at(0);
        ASSERT_EQ(sel.AlsG40, f.AlsG40 ? 1 : 0);
        // The tool is wider than the smallest arc: the tool-diameter question was asked.
        EXPECT_TRUE(std::any_of(frage.Fragen.begin(), frage.Fragen.end(),
                                [](const tt::TFrage& q) { return q.Knoepfe.front() == "Anpassen"; }));
        const double r = f.Durchmesser / 2;
        const int seite = f.Knopf == kn::G42M ? -1 : 1;
        // The contour as drawn: the selection's own elements, which "Anpassen" leaves alone.
        veltocam::drawing::TEntityListe kontur;
        for (const auto& e : *sel.EntryListe)
            kontur.push_back(veltocam::drawing::KopiereDxfEntity(*e));
        if (f.Antwort == mr::Erster) {
            // Every adjusted arc of the tool's list is as large as the tool (plus the check offset)
            // and still ends where a drawn arc ends.
            int angepasst = 0;
            for (const auto& e : *sel.CNCListe[0]) {
                namespace ef = veltocam::drawing::entity_flags;
                if ((e->Flags & (ef::Einstieg | ef::Ausstieg)) != 0 || e->Art != veltocam::drawing::entity_art::Bogen ||
                    std::fabs(static_cast<double>(e->P2.X) - (r + f.PruefOffset / 2)) > 1e-6)
                    continue;
                ++angepasst;
                veltocam::drawing::Extended ax = 0, ay = 0, ex = 0, ey = 0;
                veltocam::drawing::EntityStartPunkt(*e, ax, ay);
                veltocam::drawing::EntityEndPunkt(*e, ex, ey);
                const bool gezeichnet = std::any_of(kontur.begin(), kontur.end(), [&](const auto& g) {
                    veltocam::drawing::Extended gx = 0, gy = 0, hx = 0, hy = 0;
                    veltocam::drawing::EntityStartPunkt(*g, gx, gy);
                    veltocam::drawing::EntityEndPunkt(*g, hx, hy);
                    return g->Art == veltocam::drawing::entity_art::Bogen && std::hypot(double(gx - ax), double(gy - ay)) < 1e-6 &&
                           std::hypot(double(hx - ex), double(hy - ey)) < 1e-6;
                });
                EXPECT_TRUE(gezeichnet) << "arc at " << double(ax) << " " << double(ay);
            }
            EXPECT_GE(angepasst, 1);
        }

        const auto start = d.Start();
        EXPECT_TRUE(start.Lauf.Fehler.empty()) << start.Lauf.Fehler;
        std::string warnungen;
        for (const std::string& w : start.Lauf.Warnungen)
            warnungen += w;
        const auto& bild = d.CNCBild().Elemente;
        const bool schneidet = std::any_of(bild.begin(), bild.end(), [](const auto& e) {
            return e->Typ == ct::LinieG40 || e->Typ == ct::BogenG2G40 || e->Typ == ct::BogenG3G40 ||
                   e->Typ == ct::LinieG41 || e->Typ == ct::BogenG2G41 || e->Typ == ct::BogenG3G41 ||
                   e->Typ == ct::LinieG42 || e->Typ == ct::BogenG2G42 || e->Typ == ct::BogenG3G42;
        });
        if (!f.Geschnitten) {
            EXPECT_FALSE(schneidet);
            EXPECT_NE(warnungen.find("Die Kontur wird nicht bearbeitet!"), std::string::npos) << warnungen;
            continue;
        }
        EXPECT_EQ(warnungen.find("nicht bearbeitet"), std::string::npos) << warnungen;
        EXPECT_TRUE(schneidet);
        if (!schneidet)
            continue;
        veltocam::nc::test::PruefeBahn(veltocam::nc::test::SteuerungsBahn(bild, r, 10), kontur, seite, r);
    }
}

namespace kontur_dokument_test {
// Answers the tool-diameter question with "Anpassen" and every other question by its default.
class AnpassenRueckfrage : public tt::TestRueckfrage {
public:
    int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int StandardErgebnis, int A,
              int B) override
    {
        const int antwort = tt::TestRueckfrage::Frage(Text, Knoepfe, StandardErgebnis, A, B);
        return !Knoepfe.empty() && Knoepfe.front() == "Anpassen" ? veltocam::toolpath::modal_result::Erster : antwort;
    }
};
} // namespace kontur_dokument_test

// The L-shaped part with the inner fillet of radius 2 and the 4 mm tool: the tool-diameter question
// answered "Anpassen" makes the fillet an arc of radius 2 plus half the check offset through its
// drawn ends. Entered in the middle of the fillet ("G41M", "G42M" clicked on it), the closed
// contour starts and ends with the two halves of the fillet: they become the two halves of that
// one new arc, the entry point lies on it, the lead-in ends there, and the tool never enters the
// part. Entered at the start or in the middle of another element, the contour is cut as before.
// Written as G40 ("als G40") and compensated by the control, under G41 and G42, each lead-in, with
// each row's check offset; read back with the program's own reader and measured against the
// contour as drawn.
TEST(KonturDokument, AdjustingAFilletTheContourIsEnteredOnKeepsItOneArc)
{
    namespace ct = veltocam::drawing::cnc_entity_type;
    namespace kn = veltocam::toolpath::knopf;
    namespace ew = veltocam::toolpath::einschwenk;
    namespace ef = veltocam::drawing::entity_flags;
    using veltocam::drawing::Extended;
    struct Fall {
        const char* Name;
        Punkt Klick;
        bool Mittig;
        bool G42;
        bool AlsG40;
        double PruefOffset; // ZEditBWPruefOffset
        // Written as G40, the lead arc of "Gerade + Bogen" does not fit into the fillet: the contour
        // is left out and the warning names the lead.
        bool BogenEinfahrtZuGross = false;
    };
    const Punkt kehle{20.7979, 20.7979}; // on the fillet, outside the part
    const Punkt unten{30, -1};           // on the bottom side, outside the part
    const Fall faelle[] = {
        {"entered on the fillet, G41M, als G40", kehle, true, false, true, 1, true},
        {"entered on the fillet, G42M, als G40", kehle, true, true, true, 1, true},
        {"entered on the fillet, G41M", kehle, true, false, false, 0.4},
        {"entered on the fillet, G42M", kehle, true, true, false, 0.4},
        {"entered on the bottom side, G41M, als G40", unten, true, false, true, 0.4},
        {"entered on the bottom side, G42M, als G40", unten, true, true, true, 0.4},
        {"entered on the bottom side, G41B, als G40", unten, false, false, true, 0.4},
        {"entered on the bottom side, G42B, als G40", unten, false, true, true, 0.4},
        {"entered on the bottom side, G41M", unten, true, false, false, 0.4},
        {"entered on the bottom side, G42B", unten, false, true, false, 0.4},
    };
    const double r = 2; // the tool radius
    // One case: an assertion that fails ends this case only.
    const auto pruefe = [&](const Fall& f, int verfahren) {
        const double h = f.PruefOffset / 2;
        AnpassenRueckfrage frage;
        TKonturDokument d(&frage);
        Grundeinstellungen(d);
        d.Werkzeuge().StringGridW.push_back({"Schlicht 4", "T4", "4", "15000", "300", "1500", "0", "2"});
        d.Einstellungen().SetReal("ZEditBWPruefOffset", f.PruefOffset);
        d.LadeDXF(fixturePath("dxf/l_teil_innenrundung.dxf"));
        EbeneSetzen(d, "T4", 4, 6);
        auto& p = d.Auftrag().Parameter;
        p.CheckBoxSelG41G42AlsG40 = f.AlsG40;
        p.ComboBoxSSV = verfahren;
        p.ToolBarB1 = f.G42 ? (f.Mittig ? kn::G42M : kn::G42B) : (f.Mittig ? kn::G41M : kn::G41B);
        d.KetteWaehlen(f.Klick.X, f.Klick.Y);
        ASSERT_EQ(Selektionen(d, 0), 1u);
        const veltocam::drawing::TSelectListData& sel = *d.Auftrag().EbenenList.at(0)->Selektionen.at(0);
        ASSERT_EQ(sel.Befehlstyp, f.G42 ? veltocam::drawing::kontur_type::G42 : veltocam::drawing::kontur_type::G41);
        EXPECT_TRUE(std::any_of(frage.Fragen.begin(), frage.Fragen.end(),
                                [](const tt::TFrage& q) { return q.Knoepfe.front() == "Anpassen"; }));

        // The tool's list: the fillet's elements are arcs of the new radius about one centre that
        // together run from one drawn end of the fillet to the other, and the lead-in ends
        // where the contour starts.
        ASSERT_TRUE(sel.CNCListe[0]);
        std::vector<const veltocam::drawing::TIntDxfEntity*> teil, boegen;
        const veltocam::drawing::TIntDxfEntity* letzteEinfahrt = nullptr;
        for (const auto& e : *sel.CNCListe[0]) {
            if ((e->Flags & ef::Einstieg) != 0)
                letzteEinfahrt = e.get();
            if ((e->Flags & (ef::Einstieg | ef::Ausstieg)) != 0)
                continue;
            teil.push_back(e.get());
            if (e->Art == veltocam::drawing::entity_art::Bogen)
                boegen.push_back(e.get());
        }
        ASSERT_EQ(boegen.size(), f.Mittig && f.Klick.X == kehle.X ? 2u : 1u);
        const auto punkt = [](const veltocam::drawing::TIntDxfEntity& e, bool start) {
            Extended x = 0, y = 0;
            if (start)
                veltocam::drawing::EntityStartPunkt(e, x, y);
            else
                veltocam::drawing::EntityEndPunkt(e, x, y);
            return Punkt{double(x), double(y)};
        };
        const auto nahe = [](Punkt a, Punkt b) { return std::hypot(a.X - b.X, a.Y - b.Y) < 1e-6; };
        for (const auto* b : boegen) {
            EXPECT_NEAR(double(b->P2.X), r + h, 1e-9);
            EXPECT_NEAR(double(b->P1.X), double(boegen.front()->P1.X), 1e-9);
            EXPECT_NEAR(double(b->P1.Y), double(boegen.front()->P1.Y), 1e-9);
        }
        const Punkt a = punkt(*boegen.back(), true), e = punkt(*boegen.front(), false);
        // Under G41 the fillet runs from (20, 22) to (22, 20), under G42 back.
        const Punkt von = f.G42 ? Punkt{22, 20} : Punkt{20, 22}, bis = f.G42 ? Punkt{20, 22} : Punkt{22, 20};
        EXPECT_TRUE(nahe(a, von)) << a.X << " " << a.Y;
        EXPECT_TRUE(nahe(e, bis)) << e.X << " " << e.Y;
        if (boegen.size() == 2) {
            EXPECT_EQ(boegen.front(), teil.front());
            EXPECT_EQ(boegen.back(), teil.back());
            const Punkt m = punkt(*teil.front(), true);
            EXPECT_TRUE(nahe(m, punkt(*teil.back(), false))) << m.X << " " << m.Y;
            // The lead-in's last element ends at the entry point.
            ASSERT_NE(letzteEinfahrt, nullptr);
            const Punkt l = punkt(*letzteEinfahrt, false);
            EXPECT_TRUE(nahe(l, m)) << l.X << " " << l.Y << " / " << m.X << " " << m.Y;
        }

        const auto start = d.Start();
        EXPECT_TRUE(start.Lauf.Fehler.empty()) << start.Lauf.Fehler;
        std::string warnungen;
        for (const std::string& w : start.Lauf.Warnungen)
            warnungen += w;
        const auto& bild = d.CNCBild().Elemente;
        const bool schneidet = std::any_of(bild.begin(), bild.end(), [](const auto& el) {
            return el->Typ >= ct::LinieG40 && el->Typ <= ct::BogenG3G42;
        });
        if (f.BogenEinfahrtZuGross && verfahren == ew::GeradeBogen) {
            EXPECT_FALSE(schneidet);
            EXPECT_NE(warnungen.find("Die Ein- oder Ausfahrt ohne Radiuskorrektur (als G40) schneidet mit dem "
                                     "Werkzeug (Durchmesser 4.00 mm) in das Teil!"),
                      std::string::npos)
                << warnungen;
            return;
        }
        EXPECT_EQ(warnungen.find("nicht bearbeitet"), std::string::npos) << warnungen;
        ASSERT_TRUE(schneidet);
        // The adjusted fillet, larger than drawn, may leave its drawn ends up to the check offset.
        veltocam::nc::test::PruefeBahn(veltocam::nc::test::SteuerungsBahn(bild, r, 10), *sel.EntryListe,
                                       f.G42 ? -1 : 1, r, h);
    };
    for (const Fall& f : faelle)
        for (const int verfahren : {int(ew::GeradeBogen), int(ew::Gerade), int(ew::GeradeBogenEng),
                                    int(ew::GeradeTangential)}) {
            SCOPED_TRACE(std::string(f.Name) + ", lead-in " + std::to_string(verfahren));
            pruefe(f, verfahren);
        }
}

// A contour entered at the start of an element that begins at an inner corner ("G41B", "G42B"):
// the tool set beside the contour there, where every lead brings it, stands in the part. Written
// as G40 ("als G40", the band with its lead moves) or compensated by the control, such a contour
// is left out and Start's warning names the one remedy, the entry in the middle; entered in the
// middle, it is cut. The drawings are loaded, the contour picked from the side of the tool, with
// both tools, the default and the tangential lead-in, under G41 and G42; a sharp L-shaped part, the
// L-shaped part with the fillet of radius 2 (written as G40 only: compensated by the control it is
// left out for its fillet), a pocket with sharp corners, triangular pockets with acute corners.
// Entered at an outer corner, the L-shaped part is cut all the same. Every program is read back
// with the program's own reader and measured against the contour as drawn.
TEST(KonturDokument, AContourEnteredAtAnInnerCornerIsLeftOutAndCutWhenEnteredInTheMiddle)
{
    namespace ct = veltocam::drawing::cnc_entity_type;
    namespace kn = veltocam::toolpath::knopf;
    namespace ew = veltocam::toolpath::einschwenk;
    struct Form {
        const char* Name;
        const char* Datei;
        Punkt G41;          // the click that traverses the contour with the tool on its left ...
        Punkt G42;          // ... and on its right, from the start of the clicked element
        bool Innenecke;     // the clicked element starts at an inner corner
        bool NurAlsG40;     // compensated by the control the contour is left out for another reason
    };
    const Form formen[] = {
        {"L-shaped part, sharp", "dxf/l_teil_scharf.dxf", {45, 25.3}, {30.3, 40}, true, false},
        {"L-shaped part, fillet r2", "dxf/l_teil_innenrundung.dxf", {45, 20.3}, {20.3, 40}, true, true},
        {"pocket 60 x 40", "dxf/platte_tasche_scharf.dxf", {50, 30.3}, {50, 30.3}, true, false},
        {"L-shaped part from an outer corner", "dxf/l_teil_scharf.dxf", {30, -0.3}, {30, -0.3}, false, false},
        // triangular pockets whose clicked side starts at a corner of 31 and of 38.7 degrees
        {"triangular pocket, corner 31 degrees", "dxf/dreieck_taschen.dxf", {37, 0.3}, {37, 0.3}, true, false},
        {"triangular pocket in a plate, corner 38.7 degrees", "dxf/dreieck_taschen.dxf", {177, 20.3}, {177, 20.3},
         true, false},
    };
    struct Werkzeug {
        const char* Name;
        double Durchmesser;
    };
    for (const Form& form : formen)
        for (const Werkzeug wz : {Werkzeug{"T6", 6}, Werkzeug{"T10", 10}})
            for (const int verfahren : {int(ew::GeradeBogen), int(ew::GeradeTangential)})
                for (const bool g42 : {false, true})
                    for (const bool alsG40 : {true, false})
                        for (const bool mittig : {false, true}) {
                            if (form.NurAlsG40 && !alsG40)
                                continue;
                            // an outer corner is what that form is entered at; its middle is
                            // no other case than the other forms'
                            if (!form.Innenecke && mittig)
                                continue;
                            SCOPED_TRACE(std::string(form.Name) + ", " + wz.Name + ", lead-in " +
                                         std::to_string(verfahren) + (g42 ? ", G42" : ", G41") +
                                         (mittig ? "M" : "B") + (alsG40 ? ", als G40" : ""));
                            tt::TestRueckfrage frage;
                            TKonturDokument d(&frage);
                            Grundeinstellungen(d);
                            d.Werkzeuge().StringGridW.push_back(
                                {"Schrupp 10", "T10", "10", "12000", "300", "1200", "3", "2"});
                            d.LadeDXF(fixturePath(form.Datei));
                            EbeneSetzen(d, wz.Name, 4, 6);
                            auto& p = d.Auftrag().Parameter;
                            p.CheckBoxSelG41G42AlsG40 = alsG40;
                            p.ComboBoxSSV = verfahren;
                            p.ToolBarB1 = g42 ? (mittig ? kn::G42M : kn::G42B) : (mittig ? kn::G41M : kn::G41B);
                            const Punkt klick = g42 ? form.G42 : form.G41;
                            d.KetteWaehlen(klick.X, klick.Y);
                            ASSERT_EQ(Selektionen(d, 0), 1u);
                            const veltocam::drawing::TSelectListData& sel =
                                *d.Auftrag().EbenenList.at(0)->Selektionen.at(0);
                            ASSERT_EQ(sel.Befehlstyp, g42 ? veltocam::drawing::kontur_type::G42
                                                          : veltocam::drawing::kontur_type::G41);

                            const auto start = d.Start();
                            EXPECT_TRUE(start.Lauf.Fehler.empty()) << start.Lauf.Fehler;
                            std::string warnungen;
                            for (const std::string& w : start.Lauf.Warnungen)
                                warnungen += w;
                            const auto& bild = d.CNCBild().Elemente;
                            const bool schneidet = std::any_of(bild.begin(), bild.end(), [](const auto& e) {
                                return e->Typ >= ct::LinieG40 && e->Typ <= ct::BogenG3G42;
                            });
                            if (form.Innenecke && !mittig) {
                                EXPECT_FALSE(schneidet);
                                const std::string abhilfe = std::string("Die Kontur wird nicht bearbeitet! (Abhilfe: "
                                                                        "Einstiegspunkt mittig (\"") +
                                                            (g42 ? "G42M" : "G41M") +
                                                            "\", die Kontur dazu neu selektieren)";
                                EXPECT_NE(warnungen.find(abhilfe), std::string::npos) << warnungen;
                                continue;
                            }
                            EXPECT_EQ(warnungen.find("nicht bearbeitet"), std::string::npos) << warnungen;
                            EXPECT_TRUE(schneidet);
                            const double r = wz.Durchmesser / 2;
                            veltocam::nc::test::PruefeBahn(veltocam::nc::test::SteuerungsBahn(bild, r, 10),
                                                           *sel.EntryListe, g42 ? -1 : 1, r);
                        }
}

// Where Start leaves a contour out for want of room at its entry, the remedy its warning names cuts
// it: picked, started, the warning read, then the remedy followed and the program read back with the
// program's own reader and measured against the contour as drawn. The L-shaped part picked on its
// fillet of radius 2 (written as G40 only: compensated by the control it is left out for the fillet):
// the middle of the fillet leaves the 6 mm tool no room either, a smaller tool fits where the fillet
// starts; the 4 mm tool, as wide as the fillet, touches all of it from its centre and is lowered
// there by the tangential lead-in. The step 5 wide of a pocket picked near its inner corner: the middle of the step leaves the
// 6 mm tool no room either, the middle with the 4 mm tool does.
TEST(KonturDokument, TheRemedyNamedForAContourLeftOutAtItsEntryCutsIt)
{
    namespace ct = veltocam::drawing::cnc_entity_type;
    namespace kn = veltocam::toolpath::knopf;
    namespace ew = veltocam::toolpath::einschwenk;
    struct Versuch {
        const char* Werkzeug;
        double Durchmesser;
        bool Mittig;
        int Verfahren;
    };
    struct Fall {
        const char* Name;
        const char* Datei;
        Punkt Klick;
        const char* Werkzeug; // left out with this tool
        bool G42;
        bool AlsG40;
        int Verfahren;
        const char* Abhilfe;
        Versuch Nachher;
    };
    const char* l = "dxf/l_teil_innenrundung.dxf";
    const char* p = "dxf/platte_taschen_stufe.dxf";
    const char* t3 = "(Abhilfe: das Werkzeug T3 (Durchmesser 3.00 mm))";
    const char* t4 = "(Abhilfe: das Werkzeug T4 (Durchmesser 4.00 mm))";
    const char* mittig41 =
        "(Abhilfe: Einstiegspunkt mittig (\"G41M\", die Kontur dazu neu selektieren) und das Werkzeug T4 "
        "(Durchmesser 4.00 mm))";
    const char* mittig42 =
        "(Abhilfe: Einstiegspunkt mittig (\"G42M\", die Kontur dazu neu selektieren) und das Werkzeug T4 "
        "(Durchmesser 4.00 mm))";
    const char* tangential = "(Abhilfe: das Einschwenkverfahren \"Gerade-Tangential\" (die Kontur dazu neu "
                             "selektieren) oder das Werkzeug T3 (Durchmesser 3.00 mm))";
    const Versuch t3b{"T3", 3, false, ew::GeradeBogen}, t4t{"T4", 4, false, ew::GeradeTangential}, t4m{"T4", 4, true, ew::GeradeTangential},
        t4mb{"T4", 4, true, ew::GeradeBogen};
    const Punkt rundung{20.7979, 20.7979};
    const Fall faelle[] = {
        {"L-shaped part on its fillet", l, rundung, "T6", false, true, ew::GeradeBogen, t3, t3b},
        {"L-shaped part on its fillet, tangential lead-in", l, rundung, "T6", false, true, ew::GeradeTangential, t4,
         t4t},
        {"L-shaped part on its fillet, G42", l, rundung, "T6", true, true, ew::GeradeBogen, t3, t3b},
        {"L-shaped part on its fillet, tangential lead-in, G42", l, rundung, "T6", true, true, ew::GeradeTangential,
         t4, t4t},
        // the tool as wide as the fillet touches all of it from its centre: not from the middle
        {"L-shaped part on its fillet, tool 4", l, rundung, "T4", false, true, ew::GeradeBogen, tangential, t4t},
        {"L-shaped part on its fillet, tool 4, G42", l, rundung, "T4", true, true, ew::GeradeBogen, tangential, t4t},
        {"step of a pocket", p, {78.15, 49.7}, "T6", false, false, ew::GeradeTangential, mittig41, t4m},
        {"step of a pocket, lead-in arc", p, {78.15, 49.7}, "T6", false, false, ew::GeradeBogen, mittig41, t4mb},
        {"step of a pocket, als G40", p, {78.15, 49.7}, "T6", false, true, ew::GeradeTangential, mittig41, t4m},
        {"step of the mirrored pocket, G42", p, {121.85, 49.7}, "T6", true, false, ew::GeradeTangential, mittig42,
         t4m},
        {"step of the mirrored pocket, G42, als G40", p, {121.85, 49.7}, "T6", true, true, ew::GeradeBogen, mittig42,
         t4mb},
    };
    // Picks the contour with the tool and entry and runs Start: the warnings and the picture.
    const auto lauf = [](const Fall& f, const char* werkzeug, bool mittig, int verfahren, std::string& warnungen,
                         veltocam::drawing::TEntityListe& kontur, veltocam::drawing::TEntityListe& bild) {
        tt::TestRueckfrage frage;
        TKonturDokument d(&frage);
        Grundeinstellungen(d);
        d.Werkzeuge().StringGridW.push_back({"Klein", "T4", "4", "18000", "300", "1500", "0", "2"});
        d.Werkzeuge().StringGridW.push_back({"Fein", "T3", "3", "20000", "300", "1500", "0", "2"});
        d.LadeDXF(fixturePath(f.Datei));
        EbeneSetzen(d, werkzeug, 4, 6);
        auto& par = d.Auftrag().Parameter;
        par.CheckBoxSelG41G42AlsG40 = f.AlsG40;
        par.ComboBoxSSV = verfahren;
        par.ToolBarB1 = f.G42 ? (mittig ? kn::G42M : kn::G42B) : (mittig ? kn::G41M : kn::G41B);
        d.KetteWaehlen(f.Klick.X, f.Klick.Y);
        ASSERT_EQ(Selektionen(d, 0), 1u);
        const veltocam::drawing::TSelectListData& sel = *d.Auftrag().EbenenList.at(0)->Selektionen.at(0);
        ASSERT_EQ(sel.Befehlstyp, f.G42 ? veltocam::drawing::kontur_type::G42 : veltocam::drawing::kontur_type::G41);
        for (const auto& e : *sel.EntryListe)
            kontur.push_back(veltocam::drawing::KopiereDxfEntity(*e));
        const auto start = d.Start();
        EXPECT_TRUE(start.Lauf.Fehler.empty()) << start.Lauf.Fehler;
        for (const std::string& w : start.Lauf.Warnungen)
            warnungen += w;
        for (const auto& e : d.CNCBild().Elemente)
            bild.push_back(veltocam::drawing::KopiereDxfEntity(*e));
    };
    const auto schneidet = [](const veltocam::drawing::TEntityListe& bild) {
        return std::any_of(bild.begin(), bild.end(),
                           [](const auto& e) { return e->Typ >= ct::LinieG40 && e->Typ <= ct::BogenG3G42; });
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        std::string warnungen;
        veltocam::drawing::TEntityListe kontur, bild;
        lauf(f, f.Werkzeug, false, f.Verfahren, warnungen, kontur, bild);
        EXPECT_FALSE(schneidet(bild));
        EXPECT_NE(warnungen.find(std::string("Die Kontur wird nicht bearbeitet! ") + f.Abhilfe + "\r\n"),
                  std::string::npos)
            << warnungen;

        std::string nachher;
        veltocam::drawing::TEntityListe gezeichnet, geschnitten;
        lauf(f, f.Nachher.Werkzeug, f.Nachher.Mittig, f.Nachher.Verfahren, nachher, gezeichnet, geschnitten);
        EXPECT_EQ(nachher.find("nicht bearbeitet"), std::string::npos) << nachher;
        EXPECT_TRUE(schneidet(geschnitten));
        const double r = f.Nachher.Durchmesser / 2;
        veltocam::nc::test::PruefeBahn(veltocam::nc::test::SteuerungsBahn(geschnitten, r, 10), gezeichnet,
                                       f.G42 ? -1 : 1, r);
    }
}
