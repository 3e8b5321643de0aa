#include "contour/dialogs/preview_reader.h"

#include "contour/project/sel_drawing.h"
#include "contour/project/sel_line_format.h"
#include "test_folders.h"

#include <gtest/gtest.h>

using namespace veltocam;
using namespace veltocam::contour;
using drawing::preview::TDxfCanvas;

namespace {

double D(long double v)
{
    return static_cast<double>(v);
}

// The lines of a SEL file, each ended by CR LF.
std::string Sel(std::initializer_list<const char*> Zeilen)
{
    std::string s;
    for (const char* z : Zeilen)
        s += std::string(z) + "\r\n";
    return s;
}

} // namespace

TEST(PreviewReader, FileKindKeyIsUpperCaseExtensionAndLookupIsCaseSensitive)
{
    const struct {
        const char* Name;
        const char* Schluessel;
    } faelle[] = {
        {"teil.dxf", ".DXF;"},
        {"/home/a/Projekt.Sel", ".SEL;"},
        {"ordner.alt/programm", ".;"},
        {"mehr.teile.nc", ".NC;"},
        {"C:\\daten\\x.tXt", ".TXT;"},
        {"bild.j\xE4g", ".J\xC4G;"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(DateiArtSchluessel(f.Name), f.Schluessel) << f.Name;

    EXPECT_TRUE(FilterEnthaelt("DXF-Dateien (*.DXF)|*.DXF;", ".DXF;"));
    EXPECT_FALSE(FilterEnthaelt("DXF-Dateien (*.dxf)|*.dxf;", ".DXF;"));
    EXPECT_FALSE(FilterEnthaelt("Text-Dateien (*.TXT)|*.TXT;", ".;"));
    EXPECT_TRUE(FilterEnthaelt("Text-Dateien (*.TXT,*.)|*.TXT;*.;", ".;"));
}

TEST(PreviewReader, PicturesFitThePanelKeepingTheirProportions)
{
    const struct {
        int PB, PH, BB, BH, B, H;
    } faelle[] = {
        {400, 300, 1600, 800, 400, 200}, // wider than the panel
        {400, 300, 300, 900, 100, 300},  // taller
        {400, 300, 100, 50, 100, 50},    // fits: own size
        {400, 300, 400, 300, 400, 300},  // exactly the panel
        {400, 300, 1000, 0, 300, 300},   // a ratio that cannot be formed counts as 1
    };
    for (const auto& f : faelle) {
        const TBildGroesse g = BildEinpassen(f.PB, f.PH, f.BB, f.BH);
        EXPECT_EQ(g.Breite, f.B) << f.BB << "x" << f.BH;
        EXPECT_EQ(g.Hoehe, f.H) << f.BB << "x" << f.BH;
    }
}

TEST(PreviewReader, ReadsEveryDrawingTableAndSkipsTheLevels)
{
    TDxfCanvas b;
    ASSERT_TRUE(LeseSelVorschauText(Sel({"900 2",
                                         "710  ",
                                         " 30 50.5",
                                         " 34 -3",
                                         "730  ",
                                         " -3  ",
                                         "  0 DASHED",
                                         "  1 2",
                                         "740  ",
                                         " -4  ",
                                         "  0 KONTUR",
                                         "  1 3",
                                         "  2 1",
                                         "720  ",
                                         " -2  ",
                                         "  0 0",
                                         " 33 10",
                                         " -2  ",
                                         "  8 2",
                                         " 30 5",
                                         " 31 6",
                                         " 33 4",
                                         " -2  ",
                                         "  8 5",
                                         " 30 7",
                                         " 23 a\xD1\xD0" "b",
                                         "750  ",
                                         " -5  ",
                                         "  0 MIT",
                                         "  3 2.5",
                                         " -6  ",
                                         " -2  ",
                                         " 34 1",
                                         "760  ",
                                         " -2  ",
                                         " 33 4",
                                         "770  ",
                                         " -7  ",
                                         "  0 STANDARD",
                                         "  4 2.5",
                                         "780  ",
                                         " -2  ",
                                         "xyz kein Wert"}),
                                    b));
    EXPECT_FALSE(b.GetEmpty());
    EXPECT_DOUBLE_EQ(D(b.GrenzeMax.X), 50.5);
    EXPECT_DOUBLE_EQ(D(b.GrenzeMin.Y), -3);
    ASSERT_EQ(b.LinienTypen.size(), 1u);
    EXPECT_EQ(b.LinienTypen[0]->Name, "DASHED");
    EXPECT_EQ(b.LinienTypen[0]->Muster, 2);
    ASSERT_EQ(b.Layer.size(), 1u);
    EXPECT_EQ(b.Layer[0]->Name, "KONTUR");
    EXPECT_EQ(b.Layer[0]->Farbe, 3);
    EXPECT_EQ(b.Layer[0]->LinienTyp, 1);
    ASSERT_EQ(b.Elemente.size(), 3u);
    EXPECT_DOUBLE_EQ(D(b.Elemente[0]->P2.X), 10);
    // Kind set before the points: an arc takes them, a kind beyond text does not.
    EXPECT_EQ(b.Elemente[1]->Art, drawing::entity_art::Bogen);
    EXPECT_DOUBLE_EQ(D(b.Elemente[1]->P1.X), 5);
    EXPECT_DOUBLE_EQ(D(b.Elemente[1]->P1.Y), 6);
    EXPECT_DOUBLE_EQ(D(b.Elemente[1]->P2.X), 4);
    EXPECT_EQ(b.Elemente[2]->Art, 5);
    EXPECT_DOUBLE_EQ(D(b.Elemente[2]->P1.X), 0);
    EXPECT_EQ(b.Elemente[2]->Text, "a\r\nb");
    ASSERT_EQ(b.Bloecke.size(), 1u);
    EXPECT_EQ(b.Bloecke[0]->Name, "MIT");
    EXPECT_DOUBLE_EQ(D(b.Bloecke[0]->Basis.Y), 2.5);
    ASSERT_TRUE(b.Bloecke[0]->Elemente);
    ASSERT_EQ(b.Bloecke[0]->Elemente->size(), 1u);
    EXPECT_DOUBLE_EQ(D(b.Bloecke[0]->Elemente->front()->P2.Y), 1);
    ASSERT_EQ(b.Zusatzelemente.size(), 1u);
    EXPECT_EQ(b.Zusatzelemente[0]->Art, drawing::entity_art::Kreis);
    EXPECT_DOUBLE_EQ(D(b.Zusatzelemente[0]->P2.X), 4);
    ASSERT_EQ(b.Styles.size(), 1u);
    EXPECT_EQ(b.Styles[0]->Name, "STANDARD");
    EXPECT_DOUBLE_EQ(D(b.Styles[0]->Hoehe), 2.5);
}

TEST(PreviewReader, BrokenLinesFailTheReading)
{
    const std::string faelle[] = {
        Sel({"720  ", "  8 2", " -2  "}),    // a field before the first marker of its list
        Sel({"740  ", "  0 KONTUR"}),        // the same for a layer
        Sel({"750  ", " -6  "}),             // an element list before any block
        Sel({"720  ", " -2  ", " 30 abc"}),  // a value that is no number
        Sel({"720  ", " -2  ", "  3 lila"}), // a colour that is none
    };
    for (const auto& f : faelle) {
        TDxfCanvas b;
        EXPECT_FALSE(LeseSelVorschauText(f, b)) << f;
    }
}

TEST(PreviewReader, OnlyLevelsGiveAnEmptyDrawingAroundTheOrigin)
{
    veltocam::testing::TempFolder ordner("sel");
    const auto datei = ordner.write("ebenen.sel", Sel({"900 2", "780  ", " -1  ", " -2  ", " 30 500", " 33 900"}));
    TDxfCanvas b;
    ASSERT_TRUE(LadeSelVorschau(datei, b));
    EXPECT_TRUE(b.Elemente.empty());
    EXPECT_EQ(b.FarbeNachACI, 0);
    EXPECT_EQ(b.FarbeNachArt, 0);
    EXPECT_DOUBLE_EQ(D(b.GrenzeMin.X), -22);
    EXPECT_DOUBLE_EQ(D(b.GrenzeMin.Y), -22);
    EXPECT_DOUBLE_EQ(D(b.GrenzeMax.X), 22);
    EXPECT_DOUBLE_EQ(D(b.GrenzeMax.Y), 22);

    EXPECT_FALSE(LadeSelVorschau(ordner.path() / "fehlt.sel", b));
}

TEST(PreviewReader, ReadsWhatTheProjectWriterWrites)
{
    drawing::TDxf z;
    z.Layer.push_back(drawing::NeuerDxfLayer());
    z.Layer.back()->Name = "0";
    z.Layer.push_back(drawing::NeuerDxfLayer());
    z.Layer.back()->Name = "KONTUR";
    auto linie = drawing::NeueDxfEntity(drawing::entity_art::Linie);
    linie->P1 = {1, 2, 0};
    linie->P2 = {30, 40, 0};
    linie->Layer = 1;
    linie->AnzeigeFarbe = 0x0000FF;
    z.Elemente.push_back(std::move(linie));
    auto bogen = drawing::NeueDxfEntity(drawing::entity_art::Bogen);
    bogen->P1 = {50, 50, 0};
    bogen->P2 = {10, 0, 90};
    z.Elemente.push_back(std::move(bogen));
    drawing::TEbenenListe ebenen;
    ebenen.push_back(drawing::NeueEbeneData());
    ebenen.back()->Selektionen.push_back(drawing::NeueSelectListData());

    TSelSchreiber s;
    s.Zeile(900, "2");
    SchreibeSelZeichnung(s, z, ebenen);
    veltocam::testing::TempFolder ordner("sel");
    const auto datei = ordner.write("projekt.sel", s.Text());

    TDxfCanvas b;
    ASSERT_TRUE(LadeSelVorschau(datei, b));
    ASSERT_EQ(b.Layer.size(), 2u);
    EXPECT_EQ(b.Layer[1]->Name, "KONTUR");
    ASSERT_EQ(b.Elemente.size(), 2u);
    EXPECT_EQ(b.Elemente[0]->Layer, 1);
    EXPECT_EQ(b.Elemente[0]->AnzeigeFarbe, 0x0000FF);
    EXPECT_DOUBLE_EQ(D(b.Elemente[0]->P2.Y), 40);
    EXPECT_EQ(b.Elemente[1]->Art, drawing::entity_art::Bogen);
    EXPECT_DOUBLE_EQ(D(b.Elemente[1]->P2.Z), 90);
    // Fitted to the elements with the margin of 2: the line starts at (1, 2), the arc reaches 60.
    EXPECT_DOUBLE_EQ(D(b.GrenzeMin.X), -1);
    EXPECT_DOUBLE_EQ(D(b.GrenzeMax.X), 62);
}
