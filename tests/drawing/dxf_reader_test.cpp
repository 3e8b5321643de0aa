#include "drawing/dxf_reader.h"
#include "drawing/dxf_groups.h"
#include "drawing/tdxf.h"
#include "drawing/element_geometry.h"
#include "drawing/element_lists.h"
#include "drawing/extents.h"
#include "drawing/spline.h"
#include "drawing/geometry_points.h"

#include "test_fonts.h"
#include "test_splines.h"
#include "test_folders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace veltocam::drawing;
using veltocam::testing::TestSchriftQuelle;

namespace {

// "0|LINE|10|1" -> one group per two parts, LF line ends.
std::string Gruppen(const std::string& Kurz)
{
    std::string s;
    for (char c : Kurz)
        s.push_back(c == '|' ? '\n' : c);
    return s + "\n";
}

std::string Datei(const std::string& Entities, const std::string& Blocks = "", const std::string& Tables = "",
                  const std::string& Header = "")
{
    std::string s;
    if (!Header.empty())
        s += Gruppen("0|SECTION|2|HEADER|" + Header + "|0|ENDSEC");
    if (!Tables.empty())
        s += Gruppen("0|SECTION|2|TABLES|" + Tables + "|0|ENDSEC");
    if (!Blocks.empty())
        s += Gruppen("0|SECTION|2|BLOCKS|" + Blocks + "|0|ENDSEC");
    s += Gruppen("0|SECTION|2|ENTITIES|" + Entities + "|0|ENDSEC|0|EOF");
    return s;
}

} // namespace

class DxfLesen : public ::testing::Test {
protected:
    DxfLesen() { Z.SchriftQuelle = &Schriften; }
    void Lies(const std::string& Inhalt)
    {
        std::istringstream s(Inhalt);
        Z.LoadFromStream(s);
    }
    void LiesFixture(const char* Name)
    {
        std::ifstream f(veltocam::testing::fixturePath(std::string("dxf/") + Name), std::ios::binary);
        ASSERT_TRUE(f) << Name;
        Z.LoadFromStream(f);
    }
    std::size_t Anzahl(std::uint8_t Art) const
    {
        std::size_t n = 0;
        for (const auto& e : Z.Elemente)
            n += e->Art == Art;
        return n;
    }
    TestSchriftQuelle Schriften;
    TDxf Z;
};

namespace {

void ErwartePunkt(const TPunkt3D& P, Extended X, Extended Y, double Tol = 1e-9)
{
    EXPECT_NEAR(static_cast<double>(P.X), static_cast<double>(X), Tol);
    EXPECT_NEAR(static_cast<double>(P.Y), static_cast<double>(Y), Tol);
}

} // namespace

TEST_F(DxfLesen, FixtureOfEveryKindLoadsWithItsCountsPerKindAndLayer)
{
    std::ifstream f(veltocam::testing::fixturePath("dxf/alle_arten.dxf"), std::ios::binary);
    ASSERT_TRUE(f);
    Z.LoadFromStream(f);
    ASSERT_EQ(Z.Layer.size(), 4u);
    std::map<std::string, std::map<int, int>> proLayer;
    for (const auto& e : Z.Elemente)
        ++proLayer[Z.Layer[static_cast<std::size_t>(e->Layer)]->Name][e->Art];
    // Lines: 1 LINE, 2 POLYLINE, 4 LEADER, 1 SPLINE, 3 SOLID, 4 TRACE, 1 INSERT, 1 DIMENSION.
    EXPECT_EQ(proLayer["Kontur"][entity_art::Linie], 17);
    // LWPOLYLINE pieces take their entity's layer.
    EXPECT_EQ(proLayer["Bohrungen"][entity_art::Linie], 4);
    EXPECT_EQ(proLayer["Bohrungen"][entity_art::Kreis], 3); // CIRCLE, TEIL's circle, dowel circle
    EXPECT_EQ(proLayer["Kontur"][entity_art::Punkt], 1);
    EXPECT_GE(proLayer["Kontur"][entity_art::Bogen], 2 + 4); // ARC, POLYLINE bulge, ellipse arcs
    EXPECT_EQ(proLayer["Texte"][entity_art::Text], 3);       // TEXT and two MTEXT lines
    EXPECT_EQ(proLayer["0"].size(), 0u);
    EXPECT_EQ(Z.AnzahlPolylinien, 1);
    EXPECT_EQ(Z.AnzahlLWPolylinien, 1);
    EXPECT_EQ(Z.AnzahlEllipsen, 1);
    EXPECT_EQ(Z.AnzahlSplines, 1);
    EXPECT_EQ(Z.Zusatzelemente.size(), 1u);
    EXPECT_FALSE(Z.GetEmpty());
    ErwartePunkt(Z.ExtMin, -50, -20);
    ErwartePunkt(Z.ExtMax, 400, 100);
    // Colour by layer; the line type of the layer table.
    ASSERT_FALSE(Z.Elemente.empty());
    EXPECT_EQ(Z.Elemente.front()->Farbe, 1);
    EXPECT_EQ(Z.LinienTypen[static_cast<std::size_t>(Z.Layer[1]->LinienTyp)]->Name, "STRICH");
    ASSERT_FALSE(Z.Styles.empty());
    EXPECT_EQ(Z.Styles.back()->Schrift, "ARIAL");
}

TEST_F(DxfLesen, LineEndsAndBlockEdgesGiveIdenticalElements)
{
    std::string basis = Datei("0|LINE|8|0|10|1|20|2|11|30|21|40|0|CIRCLE|10|5|20|5|40|2.5|0|TEXT|10|0|20|0|40|3|1|Text");
    // A long comment pushes the entities across the 16 KB block edge.
    std::string lang = "999\n" + std::string(DxfPufferGroesse - 7, 'c') + "\n" + basis;
    auto lies = [this](const std::string& s) {
        Lies(s);
        std::vector<std::string> r;
        for (const auto& e : Z.Elemente) {
            std::ostringstream o;
            o << int(e->Art) << ' ' << double(e->P1.X) << ' ' << double(e->P1.Y) << ' ' << double(e->P2.X) << ' '
              << double(e->P2.Y) << ' ' << e->Text;
            r.push_back(o.str());
        }
        return r;
    };
    const auto lf = lies(basis);
    ASSERT_EQ(lf.size(), 3u);
    auto ersetze = [](std::string s, const std::string& Ende) {
        std::string r;
        for (char c : s)
            r += c == '\n' ? Ende : std::string(1, c);
        return r;
    };
    for (const char* ende : {"\r\n", "\r"}) {
        EXPECT_EQ(lies(ersetze(basis, ende)), lf);
        for (std::size_t verschub = 0; verschub < 4; ++verschub)
            EXPECT_EQ(lies(ersetze(std::string(verschub, ' ') + lang, ende)), lf) << verschub;
    }
}

TEST_F(DxfLesen, FaultyFileKeepsWhatWasReadAndLeavesTheExtents)
{
    Z.Anhaengen = 0;
    std::string kaputt = Gruppen("0|SECTION|2|ENTITIES|0|LINE|10|0|20|0|11|5|21|0|0|LINE|x|y|z|w");
    EXPECT_THROW(Lies(kaputt), DxfLeseFehler);
    EXPECT_EQ(Z.Elemente.size(), 1u);
    EXPECT_TRUE(Z.GetEmpty());
    EXPECT_EQ(Z.Anhaengen, 0);
}

TEST_F(DxfLesen, InchDrawingsUcsOriginAndMissingHeader)
{
    Z.Masseinheit = 1;
    Lies(Datei("0|LINE|10|0|20|0|11|1|21|1|0|INSERT|2|B|10|1|20|0|41|2|42|2|43|1",
               "0|BLOCK|2|B|10|0|20|0|0|LINE|10|0|20|0|11|1|21|0|0|ENDBLK"));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    ErwartePunkt(Z.Elemente[0]->P2, 25.4, 25.4);
    // Scale factors stay unscaled: a 1-inch line doubled by the insertion.
    ErwartePunkt(Z.Elemente[1]->P1, 25.4, 0);
    ErwartePunkt(Z.Elemente[1]->P2, 25.4 + 50.8, 0);
    // No HEADER: the default extents.
    ErwartePunkt(Z.ExtMin, 0, 0);
    ErwartePunkt(Z.ExtMax, 1, 1);

    Z.Masseinheit = 0;
    Lies(Datei("0|LINE|10|100|20|50|11|110|21|50|0|MTEXT|10|100|20|50|11|1|21|0|40|2|1|X", "", "",
               "9|$UCSORG|10|100|20|50|30|0|9|$EXTMAX|10|200|20|100|9|$EXTMIN|10|100|20|50"));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    ErwartePunkt(Z.Elemente[0]->P1, 0, 0);
    ErwartePunkt(Z.Elemente[0]->P2, 10, 0);
    ErwartePunkt(Z.ExtMax, 100, 50);
    ErwartePunkt(Z.ExtMin, 0, 0);
    ErwartePunkt(Z.GrenzeMax, 100, 50);
}

TEST_F(DxfLesen, DroppingAndClosingRules)
{
    Lies(Datei("0|LINE|10|0|20|0|11|0.005|21|0|0|CIRCLE|10|0|20|0|40|0.005|0|TEXT|10|0|20|0|40|2|1|"
               "|0|LWPOLYLINE|70|1|10|0|20|0|10|10|20|0|10|10|20|10|10|0.08|20|0"
               "|0|POLYLINE|70|1|0|VERTEX|10|0|20|0|0|VERTEX|10|10|20|0|0|VERTEX|10|10|20|10"
               "|0|VERTEX|10|0.08|20|0|0|SEQEND"));
    // LWPOLYLINE: 3 segments, gap 0.08 below 0.1 left open; POLYLINE: 3 segments and a closing one.
    ASSERT_EQ(Z.Elemente.size(), 3u + 4u);
    ErwartePunkt(Z.Elemente.back()->P1, 0.08, 0);
    ErwartePunkt(Z.Elemente.back()->P2, 0, 0);
}

TEST_F(DxfLesen, PolylineBulgesBecomeArcs)
{
    Lies(Datei("0|LWPOLYLINE|70|0|10|0|20|0|42|1|10|10|20|0|42|-1|10|20|20|0"));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    const auto& a = *Z.Elemente[0];
    EXPECT_EQ(a.Art, entity_art::Bogen);
    EXPECT_EQ(a.Richtung, richtung::Gegenuhrzeiger);
    ErwartePunkt(a.P1, 5, 0);
    EXPECT_NEAR(double(a.P2.X), 5, 1e-9);
    EXPECT_EQ(Z.Elemente[1]->Richtung, richtung::Uhrzeiger);
    ErwartePunkt(Z.Elemente[1]->P1, 15, 0);
}

TEST_F(DxfLesen, BulgesGiveTheArcOfTheirSweepAndSide)
{
    // A segment from (0, 0) to (10, 0): the bulge is tan(sweep / 4), positive counter-clockwise.
    struct Fall {
        const char* Bulge;
        std::uint8_t Richtung;
        Extended MX, MY, Radius, Sweep;
    };
    const Fall faelle[] = {
        {"0.41421356237309503", richtung::Gegenuhrzeiger, 5, 5, 7.0710678118654752L, 90},
        {"-0.41421356237309503", richtung::Uhrzeiger, 5, -5, 7.0710678118654752L, 90},
        {"2.4142135623730950", richtung::Gegenuhrzeiger, 5, -5, 7.0710678118654752L, 270},
        {"-2.4142135623730950", richtung::Uhrzeiger, 5, 5, 7.0710678118654752L, 270},
        {"1", richtung::Gegenuhrzeiger, 5, 0, 5, 180},
        {"0.17632698070846498", richtung::Gegenuhrzeiger, 5, 13.737387097273112L, 14.619022000815438L, 40},
    };
    for (const auto& f : faelle) {
        for (const bool alt : {false, true}) { // LWPOLYLINE and POLYLINE with VERTEX
            Lies(Datei(alt ? std::string("0|POLYLINE|70|0|0|VERTEX|10|0|20|0|42|") + f.Bulge +
                                 "|0|VERTEX|10|10|20|0|0|SEQEND"
                           : std::string("0|LWPOLYLINE|70|0|10|0|20|0|42|") + f.Bulge + "|10|10|20|0"));
            ASSERT_EQ(Z.Elemente.size(), 1u) << f.Bulge;
            const auto& b = *Z.Elemente[0];
            ASSERT_EQ(b.Art, entity_art::Bogen) << f.Bulge;
            EXPECT_EQ(b.Richtung, f.Richtung) << f.Bulge;
            ErwartePunkt(b.P1, f.MX, f.MY, 1e-9);
            EXPECT_NEAR(double(b.P2.X), double(f.Radius), 1e-9) << f.Bulge;
            EXPECT_NEAR(double(BogenOeffnungswinkel(b.P2.Y, b.P2.Z)), double(f.Sweep), 1e-6) << f.Bulge;
            Extended x = 0, y = 0;
            EntityStartPunkt(b, x, y);
            EXPECT_NEAR(double(x), 0, 1e-9) << f.Bulge;
            EXPECT_NEAR(double(y), 0, 1e-9) << f.Bulge;
            EntityEndPunkt(b, x, y);
            EXPECT_NEAR(double(x), 10, 1e-9) << f.Bulge;
            EXPECT_NEAR(double(y), 0, 1e-9) << f.Bulge;
        }
    }
}

TEST_F(DxfLesen, LeaderGetsAnArrowhead)
{
    Lies(Datei("0|LEADER|8|0|71|1|10|0|20|0|30|0|10|10|20|0|30|0"));
    ASSERT_EQ(Z.Elemente.size(), 4u);
    for (const auto& e : Z.Elemente)
        EXPECT_EQ(e->Merkmal, 1);
    ErwartePunkt(Z.Elemente[1]->P1, 0, 0);
    ErwartePunkt(Z.Elemente[1]->P2, 3.5, 0.5);
    ErwartePunkt(Z.Elemente[2]->P2, 3.5, -0.5);
    ErwartePunkt(Z.Elemente[3]->P2, 0, 0);
}

TEST_F(DxfLesen, BlockColoursDowelsDimensionsAndBasePoints)
{
    Lies(Datei("0|INSERT|2|FARBIG|10|0|20|0|62|3"
               "|0|INSERT|2|X_DOWELSYMBOL|10|50|20|50"
               "|0|DIMENSION|2|*D|10|500|20|500"
               "|0|INSERT|2|VERSETZT|10|100|20|100",
               "0|BLOCK|2|FARBIG|10|0|20|0|0|LINE|62|0|10|0|20|0|11|1|21|0|0|LINE|62|5|10|0|20|1|11|1|21|1|0|ENDBLK"
               "|0|BLOCK|2|X_DOWELSYMBOL|0|CIRCLE|10|0|20|0|40|2|0|CIRCLE|10|0|20|0|40|1|0|ENDBLK"
               "|0|BLOCK|2|*D|0|LINE|10|0|20|0|11|10|21|0|0|ENDBLK"
               "|0|BLOCK|2|VERSETZT|10|10|20|10|0|LINE|10|10|20|10|11|20|21|10|0|ENDBLK"));
    ASSERT_EQ(Z.Elemente.size(), 6u);
    EXPECT_EQ(Z.Elemente[0]->Farbe, 3); // by block
    EXPECT_EQ(Z.Elemente[1]->Farbe, 5); // own colour
    EXPECT_EQ(Z.Elemente[2]->AnzeigeFarbe, 0x007F00);
    EXPECT_EQ(Z.Elemente[3]->AnzeigeFarbe, 0x007F00);
    ASSERT_EQ(Z.Zusatzelemente.size(), 1u);
    EXPECT_NEAR(double(Z.Zusatzelemente[0]->P2.X), 2, 1e-12);
    // A dimension keeps its block coordinates and is marked.
    EXPECT_EQ(Z.Elemente[4]->Merkmal, 1);
    ErwartePunkt(Z.Elemente[4]->P2, 10, 0);
    // A block with base point (10, 10) inserted at (100, 100): its base lands on the insertion point.
    ErwartePunkt(Z.Elemente[5]->P1, 100, 100);
    ErwartePunkt(Z.Elemente[5]->P2, 110, 100);
    // The dowel circles stay out of the drawing extents.
    Z.BerechneGrenzen(0, false, false);
    EXPECT_NEAR(double(Z.GrenzeMaxOriginal.X), 110, 1e-9);
    EXPECT_NEAR(double(Z.GrenzeMinOriginal.X), 0, 1e-9);
}

TEST_F(DxfLesen, ForwardReferencesResolveAlsoWhenAppending)
{
    const std::string bloecke = "0|BLOCK|2|AUSSEN|0|INSERT|2|INNEN|10|5|20|0|0|ENDBLK"
                                "|0|BLOCK|2|INNEN|0|LINE|10|0|20|0|11|1|21|0|0|ENDBLK";
    Lies(Datei("0|INSERT|2|AUSSEN|10|0|20|0|0|INSERT|2|FEHLT|10|0|20|0", bloecke));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    ErwartePunkt(Z.Elemente[0]->P1, 5, 0);
    Z.Anhaengen = 1;
    Lies(Datei("0|INSERT|2|AUSSEN2|10|100|20|0",
               "0|BLOCK|2|AUSSEN2|0|INSERT|2|INNEN2|10|5|20|0|0|ENDBLK"
               "|0|BLOCK|2|INNEN2|0|LINE|10|0|20|0|11|1|21|0|0|ENDBLK"));
    EXPECT_EQ(Z.Anhaengen, 0);
    ASSERT_EQ(Z.Elemente.size(), 2u);
    ErwartePunkt(Z.Elemente[1]->P1, 105, 0);
}

TEST_F(DxfLesen, TextsOfNestedBlocksAreLaidOutOnce)
{
    // The same MTEXT reached through one insertion, through a block inserting its block, and
    // through a block inserting a block defined after it: the same text elements.
    const std::string a = "0|BLOCK|2|A|10|0|20|0|0|MTEXT|10|0|20|0|40|2.5|41|100|1|Hallo Welt\\PZwei|0|ENDBLK";
    const std::string b = "0|BLOCK|2|B|10|0|20|0|0|INSERT|2|A|10|0|20|0|0|ENDBLK";
    auto texte = [this]() {
        std::vector<std::string> r;
        for (const auto& e : Z.Elemente) {
            std::ostringstream o;
            o << e->Text << ' ' << double(e->P1.X) << ' ' << double(e->P1.Y) << ' ' << double(e->P2.X);
            r.push_back(o.str());
        }
        return r;
    };
    Lies(Datei("0|INSERT|2|A|10|100|20|100", a));
    const auto einfach = texte();
    ASSERT_EQ(einfach.size(), 2u);
    EXPECT_EQ(Z.Elemente[0]->Text, "Hallo Welt");
    Lies(Datei("0|INSERT|2|B|10|100|20|100", a + "|" + b));
    EXPECT_EQ(texte(), einfach);
    Lies(Datei("0|INSERT|2|B|10|100|20|100", b + "|" + a));
    EXPECT_EQ(texte(), einfach);
}

TEST_F(DxfLesen, BlocksInsertingEachOtherEndWithAClearError)
{
    // Self-insertion: expanded from a snapshot, so it ends.
    Lies(Datei("0|INSERT|2|SELBST|10|0|20|0",
               "0|BLOCK|2|SELBST|0|LINE|10|0|20|0|11|1|21|0|0|INSERT|2|SELBST|10|10|20|0|0|ENDBLK"));
    EXPECT_LE(Z.Elemente.size(), 4u);
    // Exponential growth: each level inserts the one below twice.
    std::string bloecke = "0|BLOCK|2|B0|0|LINE|10|0|20|0|11|1|21|0|0|LINE|10|0|20|1|11|1|21|1|0|ENDBLK";
    for (int i = 1; i <= 30; ++i)
        bloecke += "|0|BLOCK|2|B" + std::to_string(i) + "|0|INSERT|2|B" + std::to_string(i - 1) +
                   "|10|0|20|0|0|INSERT|2|B" + std::to_string(i - 1) + "|10|5|20|0|0|ENDBLK";
    Z.MaxBlockElemente = 20000;
    try {
        Lies(Datei("0|INSERT|2|B30|10|0|20|0", bloecke));
        FAIL() << "no error";
    } catch (const DxfBlockFehler& f) {
        EXPECT_NE(std::string(f.what()).find("Fehlerhafte DXF Datei"), std::string::npos);
    }
}

TEST_F(DxfLesen, ByteOrderMarkAndUtf8AreDecidedForEveryRead)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string utf8 = bom + Datei("0|TEXT|10|0|20|0|40|2|1|Gr\xC3\xB6\xC3\x9F" "e");
    Lies(utf8);
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente[0]->Text, "Gr\xF6\xDF" "e");
    Lies(utf8); // a second file with a mark reads the same
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente[0]->Text, "Gr\xF6\xDF" "e");
    Lies(Datei("0|TEXT|10|0|20|0|40|2|1|Ma\xDF"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente[0]->Text, "Ma\xDF");
    // UTF-8 without a mark, then a Windows-1252 file into the same drawing object.
    Lies(Datei("0|TEXT|10|0|20|0|40|2|1|\xC3\x98 10|0|TEXT|10|0|20|0|40|2|1|%%c5"));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    EXPECT_EQ(Z.Elemente[0]->Text, "\xD8 10");
    Z.Anhaengen = 1;
    Lies(Datei("0|TEXT|10|0|20|0|40|2|1|\xC4rger"));
    ASSERT_EQ(Z.Elemente.size(), 3u);
    EXPECT_EQ(Z.Elemente[2]->Text, "\xC4rger");
}

TEST_F(DxfLesen, NamesReferringToTableRecordsAreDecodedLikeTheRecords)
{
    // A UTF-8 file whose line type and style names hold umlauts: the references find them.
    const std::string tabellen = "0|TABLE|2|LTYPE|0|LTYPE|2|Strich\xC3\xBC|73|2|0|ENDTAB"
                                 "|0|TABLE|2|STYLE|0|STYLE|2|Schrift\xC3\xA4|3|arial.ttf|0|ENDTAB"
                                 "|0|TABLE|2|LAYER|0|LAYER|2|L|6|Strich\xC3\xBC|0|ENDTAB";
    for (const std::string& anfang : {std::string("\xEF\xBB\xBF"), std::string()}) {
        Lies(anfang + Datei("0|LINE|8|L|6|Strich\xC3\xBC|10|0|20|0|11|5|21|0"
                            "|0|TEXT|8|L|7|Schrift\xC3\xA4|10|0|20|0|40|2|1|Text",
                            "", tabellen));
        ASSERT_EQ(Z.Elemente.size(), 2u);
        ASSERT_EQ(Z.LinienTypen.size(), 2u);
        EXPECT_EQ(Z.LinienTypen[1]->Name, "Strich\xFC");
        EXPECT_EQ(Z.Elemente[0]->LinienTyp, 1);
        EXPECT_EQ(Z.Layer[0]->LinienTyp, 1);
        EXPECT_EQ(Z.Styles[static_cast<std::size_t>(Z.Elemente[1]->StyleIndex)]->Name, "Schrift\xE4");
    }
}

TEST_F(DxfLesen, TextsGetTheirDirectionPoint)
{
    Lies(Datei("0|TEXT|10|10|20|10|40|5|50|90|1|AB"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    const auto& t = *Z.Elemente[0];
    EXPECT_NEAR(double(t.P2.X), 10, 1e-9);
    EXPECT_GT(double(t.P2.Y), 10 + 5);
}

TEST_F(DxfLesen, MTextCodesAndAttachment)
{
    Lies(Datei("0|MTEXT|10|0|20|100|40|2|41|100|71|1|1|A\\PB"));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    EXPECT_EQ(Z.Elemente[0]->Text, "A");
    EXPECT_EQ(Z.Elemente[1]->Text, "B");
    EXPECT_NEAR(double(Z.Elemente[0]->P1.Y), 98, 1e-9);
    EXPECT_NEAR(double(Z.Elemente[1]->P1.Y), 98 - 1.66 * 2, 1e-9);

    // Direction vector (0, -1) without rotation: 270 degrees.
    Lies(Datei("0|MTEXT|10|0|20|0|11|0|21|-1|40|2|41|0.1|1|X"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_NEAR(double(Z.Elemente[0]->Drehung), 270, 1e-9);

    // Colour codes, braces, and a code that does not convert.
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|100|71|7|1|{\\C1;rot} normal"));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    EXPECT_EQ(Z.Elemente[0]->Text, "rot");
    EXPECT_EQ(Z.Elemente[0]->Farbe, 1);
    EXPECT_EQ(Z.Elemente[1]->Text, " normal");
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|100|1|\\Cx;Text"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente[0]->Text, "\\Cx;Text");
}

TEST_F(DxfLesen, MTextWordWrapMovesWholeWords)
{
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|12|71|7|1|eins zwei drei"));
    ASSERT_GE(Z.Elemente.size(), 2u);
    for (const auto& e : Z.Elemente)
        EXPECT_LE(double(Z.TextBreite(*e)), 12.4 + 2) << e->Text;
    EXPECT_EQ(Z.Elemente[0]->Text.rfind("eins", 0), 0u);
}

TEST_F(DxfLesen, SplinesBecomeLinesAndArcs)
{
    // Control points on a line: one line.
    Lies(Datei("0|SPLINE|70|8|71|3|10|0|20|0|10|10|20|0|10|20|20|0|10|30|20|0"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente[0]->Art, entity_art::Linie);
    ErwartePunkt(Z.Elemente[0]->P2, 30, 0, 1e-6);
    // A quarter circle as a rational quadratic spline: arcs of radius 10.
    Lies(Datei("0|SPLINE|8|0|70|8|71|2|40|0|40|0|40|0|40|1|40|1|40|1|10|10|20|0|10|10|20|10|10|0|20|10|41|1|41|"
               "0.70710678118654752|41|1"));
    // The pieces of a circle merge: one arc, radius 10 about the origin.
    ASSERT_EQ(Z.Elemente.size(), 1u);
    for (const auto& e : Z.Elemente) {
        ASSERT_EQ(e->Art, entity_art::Bogen);
        EXPECT_NEAR(double(e->P2.X), 10, 1e-6);
        ErwartePunkt(e->P1, 0, 0, 1e-6);
    }
    // Decreasing knots: nothing, no crash.
    Lies(Datei("0|SPLINE|70|8|71|1|40|1|40|0|40|0|40|1|10|0|20|0|10|10|20|0"));
    EXPECT_EQ(Z.Elemente.size(), 0u);
    EXPECT_EQ(Z.AnzahlSplines, 3);
}

TEST_F(DxfLesen, MissingFontsAreReportedOnce)
{
    std::string gemeldet, ersatz;
    int aufrufe = 0;
    Z.OnSchriftFehlt = [&](TDxf&, const std::string& Ersatz, const std::string& Text) {
        ++aufrufe;
        ersatz = Ersatz;
        gemeldet = Text;
    };
    Lies(Datei("0|TEXT|10|0|20|0|40|2|7|S|1|a|0|TEXT|10|0|20|0|40|2|7|S|1|b", "",
               "0|TABLE|2|STYLE|0|STYLE|2|S|3|gibtsnicht.ttf|0|ENDTAB"));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(ersatz, "ARIAL");
    EXPECT_EQ(gemeldet, "Schriftart: GIBTSNICHT ist nicht Installiert\r");
    EXPECT_TRUE(Z.FehlendeSchriften.empty());
    // The style keeps its own font for a later save; only drawing uses the default font.
    const std::int32_t s = Z.StyleIndex("S");
    ASSERT_GE(s, 0);
    EXPECT_EQ(Z.Styles[s]->Schrift, "GIBTSNICHT");
    const std::int32_t f = Z.SchriftIndex(s, false);
    ASSERT_GE(f, 0);
    EXPECT_EQ(Z.Schriften[f].Name, "ARIAL");
    EXPECT_EQ(Z.Styles[s]->Schrift, "GIBTSNICHT");
}

TEST_F(DxfLesen, ExtrusionFromBelowMirrorsObjectCoordinatesOnly)
{
    // A LINE's points are world coordinates and stay; an ARC's centre and angles are object
    // coordinates and mirror; so do the corners of a SOLID.
    Lies(Datei("0|LINE|10|1|20|2|11|3|21|4|230|-1"
               "|0|ARC|10|5|20|0|40|2|50|0|51|90|230|-1"
               "|0|SOLID|10|0|20|0|11|10|21|0|0|SOLID|10|0|20|0|11|10|21|0|12|10|22|10|13|10|23|10|230|-1"));
    ASSERT_EQ(Z.Elemente.size(), 2u + 1u + 3u);
    ErwartePunkt(Z.Elemente[0]->P1, 1, 2);
    ErwartePunkt(Z.Elemente[0]->P2, 3, 4);
    const auto& b = *Z.Elemente[1];
    ErwartePunkt(b.P1, -5, 0);
    EXPECT_NEAR(double(b.P2.Y), 90, 1e-9);
    EXPECT_NEAR(double(b.P2.Z), 180, 1e-9);
    // The two-corner solid keeps its one edge; the one with equal third and fourth corner closes
    // from the third corner back to the first.
    ErwartePunkt(Z.Elemente[4]->P1, -10, 0);
    ErwartePunkt(Z.Elemente[5]->P1, -10, 10);
    ErwartePunkt(Z.Elemente[5]->P2, 0, 0);
}

TEST_F(DxfLesen, EllipseSeenFromBelowOnlyRunsTheOtherWay)
{
    // The quarter of the ellipse about (10, 0) with axes 4 and 2 from parameter 0 to pi/2, seen
    // from below: centre and major axis are world coordinates, the minor axis points down, so
    // the quarter runs from (14, 0) to (10, -2). The full ellipse stays the same ellipse.
    for (const char* ende : {"1.5707963267948966", "6.283185307179586"}) {
        Lies(Datei(std::string("0|ELLIPSE|10|10|20|0|11|4|21|0|40|0.5|41|0|42|") + ende + "|230|-1"));
        ASSERT_FALSE(Z.Elemente.empty());
        const bool viertel = ende[0] == '1';
        bool oben = false, unten = false, rechts = false;
        for (const auto& e : Z.Elemente) {
            for (const bool start : {true, false}) {
                Extended x = 0, y = 0;
                start ? EntityStartPunkt(*e, x, y) : EntityEndPunkt(*e, x, y);
                EXPECT_GE(double(x), viertel ? 10 - 1e-9 : 6 - 1e-9);
                oben |= PunktGleich(x, y, 10, 2, 1e-6L);
                unten |= PunktGleich(x, y, 10, -2, 1e-6L);
                rechts |= PunktGleich(x, y, 14, 0, 1e-6L);
                if (viertel) {
                    EXPECT_LE(double(y), 1e-9);
                }
            }
        }
        EXPECT_TRUE(unten);
        EXPECT_TRUE(rechts);
        EXPECT_EQ(oben, !viertel);
    }
}

TEST_F(DxfLesen, MTextPiecesBlanksAndLongWords)
{
    // A piece of a single blank is dropped, one of two blanks stays.
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|100|71|7|1|a\\P \\P  "));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    EXPECT_EQ(Z.Elemente[1]->Text, "  ");
    // Without codes and with a narrow reference width: one element, braces removed.
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|0.5|1|{ab}"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente[0]->Text, "ab");
    // A single word longer than the reference width is broken between characters.
    Lies(Datei("0|MTEXT|10|0|20|0|40|5|41|8|71|7|1|Werkzeugmaschine"));
    EXPECT_GE(Z.Elemente.size(), 3u);
    std::string zusammen;
    for (const auto& e : Z.Elemente)
        zusammen += e->Text;
    EXPECT_EQ(zusammen, "Werkzeugmaschine");
}

TEST_F(DxfLesen, HugeMTextLinesWrapWithinTheirLimits)
{
    // One word of 20000 letters in a 10 mm wide MTEXT: at most 100 wrapped lines of at most
    // 1000 moves each, and no letter is lost.
    const std::string wort(20000, 'W');
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|10|71|7|1|" + wort));
    ASSERT_GE(Z.Elemente.size(), 2u);
    EXPECT_LE(Z.Elemente.size(), 101u);
    std::size_t zeichen = 0;
    for (const auto& e : Z.Elemente)
        zeichen += e->Text.size();
    EXPECT_EQ(zeichen, wort.size());
}

TEST_F(DxfLesen, EllipseParametersMayPassThroughZero)
{
    // Ellipse at (10, 0), major axis 4 along X, minor axis 2: which quadrant points its arcs
    // reach for a parameter range as files write it.
    struct Fall {
        const char* Start;
        const char* Ende;
        bool Rechts, Oben, Links, Unten; // (14, 0), (10, 2), (6, 0), (10, -2) on the chain
        double AnfangX, AnfangY;          // the chain's first point
    };
    const Fall faelle[] = {
        {"0", "6.283185307179586", true, true, true, true, 14, 0},   // full ellipse
        {"4.71238898038469", "1.570796326794897", true, true, false, true, 10, -2}, // right half, through 0
        {"3.141592653589793", "0", true, false, true, true, 6, 0},                // lower half ending at 2 pi
        {"1.570796326794897", "-1.570796326794897", false, true, true, true, 10, 2}, // negative end
        {"0", "3.141592653589793", true, true, true, false, 14, 0},               // upper half as before
    };
    for (const auto& f : faelle) {
        Lies(Datei(std::string("0|ELLIPSE|10|10|20|0|11|4|21|0|40|0.5|41|") + f.Start + "|42|" + f.Ende));
        ASSERT_FALSE(Z.Elemente.empty()) << f.Start << " " << f.Ende;
        bool rechts = false, oben = false, links = false, unten = false;
        Extended x = 0, y = 0;
        EntityStartPunkt(*Z.Elemente.front(), x, y);
        EXPECT_NEAR(double(x), f.AnfangX, 1e-6) << f.Start << " " << f.Ende;
        EXPECT_NEAR(double(y), f.AnfangY, 1e-6) << f.Start << " " << f.Ende;
        for (std::size_t i = 0; i < Z.Elemente.size(); ++i) {
            const auto& e = *Z.Elemente[i];
            ASSERT_EQ(e.Art, entity_art::Bogen);
            EntityEndPunkt(e, x, y);
            if (i + 1 < Z.Elemente.size()) { // consecutive arcs meet
                Extended sx = 0, sy = 0;
                EntityStartPunkt(*Z.Elemente[i + 1], sx, sy);
                EXPECT_NEAR(double(x), double(sx), 1e-6);
                EXPECT_NEAR(double(y), double(sy), 1e-6);
            }
            rechts |= PunktGleich(x, y, 14, 0, 1e-6L);
            oben |= PunktGleich(x, y, 10, 2, 1e-6L);
            links |= PunktGleich(x, y, 6, 0, 1e-6L);
            unten |= PunktGleich(x, y, 10, -2, 1e-6L);
            EntityStartPunkt(e, x, y);
            rechts |= PunktGleich(x, y, 14, 0, 1e-6L);
            oben |= PunktGleich(x, y, 10, 2, 1e-6L);
            links |= PunktGleich(x, y, 6, 0, 1e-6L);
            unten |= PunktGleich(x, y, 10, -2, 1e-6L);
        }
        EXPECT_EQ(rechts, f.Rechts) << f.Start << " " << f.Ende;
        EXPECT_EQ(oben, f.Oben) << f.Start << " " << f.Ende;
        EXPECT_EQ(links, f.Links) << f.Start << " " << f.Ende;
        EXPECT_EQ(unten, f.Unten) << f.Start << " " << f.Ende;
    }
}

namespace {

constexpr double Pi = 3.14159265358979323846;

void ErwarteEnden(const TIntDxfEntity& E, double SX, double SY, double EX, double EY, double Tol = 1e-6)
{
    Extended x = 0, y = 0;
    EntityStartPunkt(E, x, y);
    EXPECT_NEAR(double(x), SX, Tol);
    EXPECT_NEAR(double(y), SY, Tol);
    EntityEndPunkt(E, x, y);
    EXPECT_NEAR(double(x), EX, Tol);
    EXPECT_NEAR(double(y), EY, Tol);
}

// Points along a line or arc (both ends included).
std::vector<std::pair<double, double>> PunkteAuf(const TIntDxfEntity& E, int Anzahl = 8)
{
    std::vector<std::pair<double, double>> p;
    if (E.Art == entity_art::Linie) {
        for (int i = 0; i <= Anzahl; ++i) {
            const double t = double(i) / Anzahl;
            p.emplace_back(double(E.P1.X + (E.P2.X - E.P1.X) * t), double(E.P1.Y + (E.P2.Y - E.P1.Y) * t));
        }
        return p;
    }
    const double a = double(E.P2.Y), w = double(BogenOeffnungswinkel(E.P2.Y, E.P2.Z));
    for (int i = 0; i <= Anzahl; ++i) {
        const double g = (a + w * i / Anzahl) * Pi / 180;
        p.emplace_back(double(E.P1.X) + double(E.P2.X) * std::cos(g), double(E.P1.Y) + double(E.P2.X) * std::sin(g));
    }
    return p;
}

// Distance of (X, Y) from a line or arc element.
double AbstandVon(const TIntDxfEntity& E, double X, double Y)
{
    if (E.Art == entity_art::Linie) {
        const double ax = double(E.P1.X), ay = double(E.P1.Y), bx = double(E.P2.X), by = double(E.P2.Y);
        const double l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double t = l2 > 0 ? std::clamp(((X - ax) * (bx - ax) + (Y - ay) * (by - ay)) / l2, 0.0, 1.0) : 0;
        return std::hypot(X - ax - t * (bx - ax), Y - ay - t * (by - ay));
    }
    const double w = std::atan2(Y - double(E.P1.Y), X - double(E.P1.X)) * 180 / Pi;
    if (WinkelImBogen(NormiereWinkel(w), E.P2.Y, E.P2.Z))
        return std::fabs(std::hypot(X - double(E.P1.X), Y - double(E.P1.Y)) - double(E.P2.X));
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(E, sx, sy);
    EntityEndPunkt(E, ex, ey);
    return std::min(std::hypot(X - double(sx), Y - double(sy)), std::hypot(X - double(ex), Y - double(ey)));
}

double Laenge(const TIntDxfEntity& E)
{
    Extended l = 0;
    EntityLaenge(E, l);
    return double(l);
}

int SplineFehler = 0;
void ZaehleSplineFehler() { ++SplineFehler; }

} // namespace

TEST_F(DxfLesen, BlocksDefinedLaterAreExpandedWhereTheyStand)
{
    // Block A (line, B at 10,0, line, B at 20,0 scaled 2) inserted at 100,0; B (a line 0,0-0,5)
    // comes after A in the file.
    LiesFixture("vorwaerts_bloecke.dxf");
    ASSERT_EQ(Z.Elemente.size(), 4u);
    const double erwartet[4][4] = {{100, 0, 101, 0}, {110, 0, 110, 5}, {100, 1, 101, 1}, {120, 0, 120, 10}};
    for (std::size_t i = 0; i < 4; ++i) {
        ErwartePunkt(Z.Elemente[i]->P1, erwartet[i][0], erwartet[i][1]);
        ErwartePunkt(Z.Elemente[i]->P2, erwartet[i][2], erwartet[i][3]);
    }
}

TEST_F(DxfLesen, ForwardReferencesReachedThroughAnEarlierBlockAreKept)
{
    // X inserts Z (defined last) at 10,0 and holds a line; Y inserts X at 0,20 turned by 90;
    // Z holds a circle of r 3. Y inserted at 100,100 shows the line and Z's circle at 100,130.
    // W and V insert each other (no finite content): what they hold themselves stays.
    Lies(Datei("0|INSERT|2|Y|10|100|20|100|30|0|0|INSERT|2|W|10|0|20|-100|30|0",
               "0|BLOCK|2|X|10|0|20|0|30|0|0|INSERT|2|Z|10|10|20|0|30|0|0|LINE|10|0|20|0|30|0|11|5|21|5|31|0|0|ENDBLK"
               "|0|BLOCK|2|Y|10|0|20|0|30|0|0|INSERT|2|X|10|0|20|20|30|0|50|90|0|ENDBLK"
               "|0|BLOCK|2|W|10|0|20|0|30|0|0|INSERT|2|V|10|0|20|0|30|0|0|CIRCLE|10|0|20|0|30|0|40|1|0|ENDBLK"
               "|0|BLOCK|2|V|10|0|20|0|30|0|0|INSERT|2|W|10|0|20|0|30|0|0|CIRCLE|10|0|20|0|30|0|40|2|0|ENDBLK"
               "|0|BLOCK|2|Z|10|0|20|0|30|0|0|CIRCLE|10|0|20|0|30|0|40|3|0|ENDBLK"));
    std::vector<const TIntDxfEntity*> kreise, linien;
    for (const auto& e : Z.Elemente)
        (e->Art == entity_art::Kreis ? kreise : linien).push_back(e.get());
    ASSERT_EQ(linien.size(), 1u);
    ErwartePunkt(linien[0]->P1, 100, 120);
    ErwartePunkt(linien[0]->P2, 95, 125);
    ASSERT_EQ(kreise.size(), 3u);
    ErwartePunkt(kreise[0]->P1, 100, 130);
    EXPECT_NEAR(double(kreise[0]->P2.X), 3, 1e-9);
    // W: V's circle (r 2) and its own (r 1), each once.
    EXPECT_NEAR(double(kreise[1]->P2.X), 2, 1e-9);
    EXPECT_NEAR(double(kreise[2]->P2.X), 1, 1e-9);
    ErwartePunkt(kreise[2]->P1, 0, -100);
}

TEST_F(DxfLesen, MTextPiecesCarryOnlyTheirOwnText)
{
    std::string quelle;
    for (int i = 0; i < 50; ++i)
        quelle += "Zeile " + std::to_string(i) + "\\P";
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|100|71|7|1|" + quelle));
    ASSERT_EQ(Z.Elemente.size(), 50u);
    for (const auto& e : Z.Elemente) {
        EXPECT_LE(e->Text.size(), 8u);
        EXPECT_LE(e->Text2.size(), e->Text.size());
    }
    EXPECT_EQ(Z.Elemente[49]->Text, "Zeile 49");
}

TEST_F(DxfLesen, MirroredInsertsKeepTheirRadiusAndRunTheOtherWay)
{
    // Block: ARC about 0,0 r 10 from 0 to 90 degrees; LWPOLYLINE 0,20 -> 20,20 with bulge 1
    // (half circle below the chord about 10,20). Inserted mirrored in X at 100,0, in Y at 0,100,
    // in both (a half turn) at 0,-100.
    LiesFixture("gespiegelte_einfuegung.dxf");
    ASSERT_EQ(Z.Elemente.size(), 6u);
    struct Bogen {
        double MX, MY, R, SX, SY, EX, EY;
        std::uint8_t Richtung;
        double Laenge;
    };
    const Bogen erwartet[6] = {
        {100, 0, 10, 90, 0, 100, 10, richtung::Uhrzeiger, 5 * Pi},
        {90, 20, 10, 100, 20, 80, 20, richtung::Uhrzeiger, 10 * Pi},
        {0, 100, 10, 10, 100, 0, 90, richtung::Uhrzeiger, 5 * Pi},
        {10, 80, 10, 0, 80, 20, 80, richtung::Uhrzeiger, 10 * Pi},
        {0, -100, 10, -10, -100, 0, -110, richtung::Gegenuhrzeiger, 5 * Pi},
        {-10, -120, 10, 0, -120, -20, -120, richtung::Gegenuhrzeiger, 10 * Pi},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& e = *Z.Elemente[i];
        const auto& b = erwartet[i];
        ASSERT_EQ(e.Art, entity_art::Bogen);
        ErwartePunkt(e.P1, b.MX, b.MY, 1e-9);
        EXPECT_NEAR(double(e.P2.X), b.R, 1e-9);
        EXPECT_EQ(e.Richtung, b.Richtung);
        ErwarteEnden(e, b.SX, b.SY, b.EX, b.EY);
        EXPECT_NEAR(Laenge(e), b.Laenge, 1e-6);
    }
    // Mirroring the block's arcs directly gives the same.
    TEntityListe l;
    l.push_back(KopiereDxfEntity(*Z.Bloecke.back()->Elemente->front()));
    DehneEntityListe(&l, TPunkt3D{-1, 1, 1}, false, false);
    ErwarteEnden(*l.front(), -10, 0, 0, 10);
}

TEST_F(DxfLesen, UnequalInsertScalesStretchCirclesAndArcsIntoEllipses)
{
    // CIRCLE about 5,0 r 10 with scale 2,1 at 50,50: ellipse about 60,50 with semi-axes 20 (X)
    // and 10; the same turned by 90 degrees at 200,0: about 200,10 with 20 along Y. ARC r 10
    // 0-90 with scale 2,1 at 0,0: the quarter from 20,0 to 0,10. ELLIPSE axes 10 and 5 with scale
    // 2,1 at 0,300: semi-axes 20 and 5.
    LiesFixture("ungleiche_skalierung.dxf");
    struct Ellipse {
        double MX, MY, A, B; // A along X, B along Y
        double Umfang;
        double Tol;
    };
    auto umfang = [](double a, double b) { return Pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b))); };
    const Ellipse ellipsen[4] = {
        {60, 50, 20, 10, umfang(20, 10), 0.1},
        {200, 10, 10, 20, umfang(20, 10), 0.1},
        {0, 0, 20, 10, umfang(20, 10) / 4, 0.1},
        {0, 300, 20, 5, umfang(20, 5), 0.1},
    };
    double laenge[4] = {0, 0, 0, 0};
    std::size_t anzahl[4] = {0, 0, 0, 0};
    for (const auto& e : Z.Elemente) {
        ASSERT_EQ(e->Art, entity_art::Bogen);
        Extended mx = 0, my = 0;
        EntityMittelPunkt(*e, mx, my);
        std::size_t k = 0;
        for (std::size_t j = 1; j < 4; ++j)
            if (std::hypot(double(mx) - ellipsen[j].MX, double(my) - ellipsen[j].MY) <
                std::hypot(double(mx) - ellipsen[k].MX, double(my) - ellipsen[k].MY))
                k = j;
        const auto& el = ellipsen[k];
        for (const auto& [x, y] : PunkteAuf(*e)) {
            // Distance from the ellipse, to first order.
            const double u = (x - el.MX) / el.A, v = (y - el.MY) / el.B;
            const double rho = std::sqrt(u * u + v * v);
            EXPECT_LE(std::fabs(rho - 1) * std::min(el.A, el.B), el.Tol) << k << ": " << x << ", " << y;
        }
        laenge[k] += Laenge(*e);
        ++anzahl[k];
    }
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_GT(anzahl[k], 1u) << k;
        EXPECT_NEAR(laenge[k], ellipsen[k].Umfang, ellipsen[k].Umfang * 0.005) << k;
    }
    // The quarter ellipse runs from 20,0 to 0,10 like its arc.
    const TIntDxfEntity* erstes = nullptr;
    const TIntDxfEntity* letztes = nullptr;
    for (const auto& e : Z.Elemente) {
        Extended mx = 0, my = 0;
        EntityMittelPunkt(*e, mx, my);
        if (mx >= 0 && my >= 0 && mx <= 21 && my <= 11) {
            if (!erstes)
                erstes = e.get();
            letztes = e.get();
        }
    }
    ASSERT_TRUE(erstes && letztes);
    Extended x = 0, y = 0;
    EntityStartPunkt(*erstes, x, y);
    EXPECT_NEAR(double(x), 20, 1e-6);
    EXPECT_NEAR(double(y), 0, 1e-6);
    EntityEndPunkt(*letztes, x, y);
    EXPECT_NEAR(double(x), 0, 1e-6);
    EXPECT_NEAR(double(y), 10, 1e-6);
}

TEST_F(DxfLesen, FlippedAxisMirrorsObjectButNotWorldCoordinates)
{
    LiesFixture("extrusion_von_unten.dxf");
    const auto& E = Z.Elemente;
    ASSERT_GE(E.size(), 10u);
    // LINE and POINT: world coordinates, unchanged.
    ASSERT_EQ(E[0]->Art, entity_art::Linie);
    ErwartePunkt(E[0]->P1, 1, 2);
    ErwartePunkt(E[0]->P2, 3, 4);
    ASSERT_EQ(E[1]->Art, entity_art::Punkt);
    ErwartePunkt(E[1]->P1, 5, 6);
    // ELLIPSE about 10,0, axes 4 and 2, parameters 0..pi/2: from 14,0 down to 10,-2.
    std::size_t i = 2;
    bool rechts = false, unten = false;
    for (; i < E.size() && E[i]->Art == entity_art::Bogen && E[i]->P1.X > 0; ++i) {
        for (const auto& [x, y] : PunkteAuf(*E[i])) {
            EXPECT_GE(x, 10 - 1e-6);
            EXPECT_LE(y, 1e-6);
            rechts |= std::hypot(x - 14, y) < 1e-6;
            unten |= std::hypot(x - 10, y + 2) < 1e-6;
        }
    }
    EXPECT_TRUE(rechts);
    EXPECT_TRUE(unten);
    ASSERT_EQ(E.size(), i + 6);
    // LWPOLYLINE 0,0 -> 10,0, bulge 1, in object coordinates: from 0,0 to -10,0 about -5,0,
    // through -5,-5 (clockwise seen from above).
    ErwartePunkt(E[i]->P1, -5, 0);
    ErwarteEnden(*E[i], 0, 0, -10, 0);
    EXPECT_LT(AbstandVon(*E[i], -5, -5), 1e-6);
    // 2D POLYLINE 0,10 -> 10,10 -> 20,10 (bulge -1 on the second segment).
    ErwartePunkt(E[i + 1]->P1, 0, 10);
    ErwartePunkt(E[i + 1]->P2, -10, 10);
    ErwartePunkt(E[i + 2]->P1, -15, 10);
    ErwarteEnden(*E[i + 2], -10, 10, -20, 10);
    EXPECT_LT(AbstandVon(*E[i + 2], -15, 15), 1e-6);
    // INSERT at 100,0 (object coordinates) of a block with a line 0,0-10,0 and an arc r 5 from
    // 0 to 90 degrees: all of it mirrored.
    ErwartePunkt(E[i + 3]->P1, -100, 0);
    ErwartePunkt(E[i + 3]->P2, -110, 0);
    ErwartePunkt(E[i + 4]->P1, -100, 0);
    EXPECT_NEAR(double(E[i + 4]->P2.X), 5, 1e-9);
    ErwarteEnden(*E[i + 4], -105, 0, -100, 5);
    // MTEXT insertion point: world coordinates.
    ASSERT_EQ(E[i + 5]->Art, entity_art::Text);
    ErwartePunkt(E[i + 5]->P1, 20, 30);
}

TEST_F(DxfLesen, LayersMissingFromTheTableAreAddedOnFirstUse)
{
    LiesFixture("layer_ohne_tabelle.dxf");
    ASSERT_EQ(Z.Layer.size(), 4u);
    const char* namen[4] = {"0", "ROT", "KONTUR", "BOHRUNG"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Z.Layer[i]->Name, namen[i]);
    for (std::size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(Z.Layer[i]->Farbe, 7);
        EXPECT_EQ(Z.Layer[i]->Status, 0);
        EXPECT_EQ(Z.LinienTypen[static_cast<std::size_t>(Z.Layer[i]->LinienTyp)]->Name, "CONTINUOUS");
    }
    ASSERT_EQ(Z.Elemente.size(), 4u);
    const std::int16_t layer[4] = {2, 3, 1, 2};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Z.Elemente[i]->Layer, layer[i]) << i;
    EXPECT_EQ(Z.Elemente[0]->Farbe, 7); // by layer
    EXPECT_EQ(Z.Elemente[2]->Farbe, 1);
}

TEST_F(DxfLesen, SplinePiecesStayOnTheCurveAcrossItsInnerKnots)
{
    // Cubic with knots 0 0 0 0 1 2 3 3 3 3: where two spans meet (t = 1 and 2, points by hand from
    // the control points) the pieces pass through the curve, and no piece strays from it.
    Lies(Datei("0|SPLINE|8|0|70|8|71|3|72|10|73|6|40|0|40|0|40|0|40|0|40|1|40|2|40|3|40|3|40|3|40|3"
               "|10|0|20|0|30|0|10|10|20|20|30|0|10|30|20|-10|30|0|10|50|20|25|30|0|10|70|20|0|30|0|10|90|20|15|30|0"));
    ASSERT_FALSE(Z.Elemente.empty());
    for (const auto& [x, y] : {std::pair{85.0 / 3, 10.0 / 3}, std::pair{155.0 / 3, 155.0 / 12}, std::pair{90.0, 15.0}}) {
        double d = 1e9;
        for (const auto& e : Z.Elemente)
            d = std::min(d, AbstandVon(*e, x, y));
        EXPECT_LT(d, 0.02) << x << ", " << y;
    }
    // The true curve, densely, at parameters off the knots.
    TsdBSpline3D k;
    veltocam::drawing::test::SetzeBeispielSpline(k);
    std::vector<TPunkt3D> kurve;
    for (int i = 0; i < 3000; ++i) {
        TPunkt3D p;
        k.Auswerten(p, (i + 0.5L) / 1000);
        kurve.push_back(p);
    }
    for (const auto& e : Z.Elemente)
        for (const auto& [px, py] : PunkteAuf(*e)) {
            double d = 1e9;
            for (const auto& q : kurve)
                d = std::min(d, std::hypot(px - double(q.X), py - double(q.Y)));
            EXPECT_LT(d, 0.1) << px << ", " << py;
        }
}

TEST_F(DxfLesen, SplinesOfFitPointsOnlyRunThroughTheirPoints)
{
    SplineFehler = 0;
    SetzeSplineFehlerTon(&ZaehleSplineFehler);
    LiesFixture("spline_fitpunkte.dxf");
    SetzeSplineFehlerTon(nullptr);
    EXPECT_EQ(Z.AnzahlSplines, 2);
    EXPECT_EQ(SplineFehler, 1); // the spline of one fit point is reported and skipped
    ASSERT_FALSE(Z.Elemente.empty());
    auto abstand = [&](double X, double Y) {
        double d = 1e9;
        for (const auto& e : Z.Elemente)
            d = std::min(d, AbstandVon(*e, X, Y));
        return d;
    };
    // The fit points, and of the second spline (tangents up at its start, down at its end) the
    // interpolating curve's points at a quarter and three quarters of its parameter.
    const double punkte[][2] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {0, 50}, {20, 60}, {40, 50},
                                {6.25, 57.795085}, {33.75, 57.795085}};
    for (const auto& p : punkte)
        EXPECT_LT(abstand(p[0], p[1]), 0.05) << p[0] << ", " << p[1];
    Extended x = 0, y = 0;
    EntityStartPunkt(*Z.Elemente.front(), x, y);
    EXPECT_NEAR(double(x), 0, 1e-6);
    EXPECT_NEAR(double(y), 0, 1e-6);
    EntityEndPunkt(*Z.Elemente.back(), x, y);
    EXPECT_NEAR(double(x), 40, 1e-6);
    EXPECT_NEAR(double(y), 50, 1e-6);
    // No piece of the first spline leaves the band of its control polygon's hull.
    for (const auto& e : Z.Elemente)
        for (const auto& [px, py] : PunkteAuf(*e))
            EXPECT_TRUE((py > -12 && py < 22) || (py > 49.9 && py < 61)) << px << ", " << py;
}

TEST_F(DxfLesen, ClosedFitPointSplineRunsSmoothlyBackToItsStart)
{
    // Closed (flag 1) through the corners of a 30 x 20 rectangle: one smooth loop back to 0,0,
    // not an open curve with a straight closing line from 0,20.
    Lies(Datei("0|SPLINE|8|0|70|9|71|3|74|4|11|0|21|0|31|0|11|30|21|0|31|0|11|30|21|20|31|0|11|0|21|20|31|0"));
    ASSERT_GT(Z.Elemente.size(), 4u);
    Extended sx = 0, sy = 0, ex = 0, ey = 0;
    EntityStartPunkt(*Z.Elemente.front(), sx, sy);
    EntityEndPunkt(*Z.Elemente.back(), ex, ey);
    EXPECT_NEAR(double(sx), 0, 1e-6);
    EXPECT_NEAR(double(sy), 0, 1e-6);
    EXPECT_NEAR(double(ex), 0, 1e-6);
    EXPECT_NEAR(double(ey), 0, 1e-6);
    for (const auto& e : Z.Elemente)
        EXPECT_NE(e->Art, entity_art::Linie);
    // The loop bulges out beyond the left side between 0,20 and 0,0 (as it does on the others).
    double links = 0;
    for (const auto& e : Z.Elemente)
        for (const auto& [px, py] : PunkteAuf(*e))
            links = std::min(links, px);
    EXPECT_LT(links, -3);
}

TEST_F(DxfLesen, MTextRotationIsReadInDegrees)
{
    LiesFixture("mtext_drehung.dxf");
    ASSERT_EQ(Z.Elemente.size(), 1u);
    const auto& t = *Z.Elemente.front();
    EXPECT_NEAR(double(t.Drehung), 90, 1e-9);
    ErwartePunkt(t.P1, 10, 20);
    EXPECT_NEAR(double(t.P2.X), 10, 1e-9);
    EXPECT_GT(double(t.P2.Y), 20);
}

TEST_F(DxfLesen, MTextRotationAndDirectionVectorTheLastGivenWins)
{
    // Group 50 (degrees) and the X-axis direction vector 11/21/31 both set the MTEXT's rotation;
    // where a file gives both, the one it gives last holds.
    const struct {
        const char* Gruppen;
        double Drehung;
    } faelle[] = {
        {"50|80|11|0|21|1|31|0", 90},
        {"11|0|21|1|31|0|50|80", 80},
        {"11|0|21|-1|31|0|50|0", 0},
        {"11|0|21|1|31|0", 90},
        {"50|80", 80},
    };
    for (const auto& f : faelle) {
        TDxf z;
        z.SchriftQuelle = &Schriften;
        std::istringstream q(Datei(std::string("0|MTEXT|8|0|10|10|20|60|30|0|40|2.5|71|7|1|Text|") + f.Gruppen));
        z.LoadFromStream(q);
        ASSERT_EQ(z.Elemente.size(), 1u) << f.Gruppen;
        EXPECT_NEAR(double(z.Elemente.front()->Drehung), f.Drehung, 1e-9) << f.Gruppen;
    }
}

TEST_F(DxfLesen, ArcWithEqualStartAndEndAngleIsAFullCircle)
{
    LiesFixture("bogen_gleiche_winkel.dxf");
    ASSERT_EQ(Z.Elemente.size(), 1u);
    const auto& b = *Z.Elemente.front();
    EXPECT_EQ(b.Art, entity_art::Bogen);
    ErwartePunkt(b.P1, 10, 20);
    EXPECT_NEAR(Laenge(b), 10 * Pi, 1e-9);
    ErwarteEnden(b, 10 + 5 * std::cos(Pi / 6), 22.5, 10 + 5 * std::cos(Pi / 6), 22.5);
}

TEST_F(DxfLesen, TurnedEllipseUnderUnequalScaleAndRotationStaysOnItsImage)
{
    // Block: half ELLIPSE about 5,5, major axis 6,8, ratio 0.5, parameters 0..pi; inserted at
    // 300,300 with scale 1,3 and rotation 30: the points L(C + M cos t + m sin t) + I with
    // m = (-4, 3) and L = turn(30) . scale(1, 3).
    LiesFixture("gestreckte_halbellipse.dxf");
    ASSERT_GT(Z.Elemente.size(), 2u);
    const double c = std::cos(Pi / 6), s = std::sin(Pi / 6);
    auto bild = [&](double T) {
        const double x = 5 + 6 * std::cos(T) - 4 * std::sin(T), y = 3 * (5 + 8 * std::cos(T) + 3 * std::sin(T));
        return std::pair<double, double>{300 + x * c - y * s, 300 + x * s + y * c};
    };
    std::vector<std::pair<double, double>> kurve;
    double wahreLaenge = 0;
    for (int i = 0; i <= 20000; ++i) {
        kurve.push_back(bild(Pi * i / 20000));
        if (i > 0)
            wahreLaenge += std::hypot(kurve[i].first - kurve[i - 1].first, kurve[i].second - kurve[i - 1].second);
    }
    double laenge = 0, naechsterMitte = 1e9;
    for (const auto& e : Z.Elemente) {
        ASSERT_EQ(e->Art, entity_art::Bogen);
        laenge += Laenge(*e);
        for (const auto& [x, y] : PunkteAuf(*e)) {
            double d = 1e9;
            for (const auto& [kx, ky] : kurve)
                d = std::min(d, std::hypot(x - kx, y - ky));
            EXPECT_LE(d, 0.1) << x << ", " << y;
        }
        naechsterMitte = std::min(naechsterMitte, AbstandVon(*e, bild(Pi / 2).first, bild(Pi / 2).second));
    }
    EXPECT_LT(naechsterMitte, 0.1);
    EXPECT_NEAR(laenge, wahreLaenge, wahreLaenge * 0.005);
    // It runs like the block's ellipse: from the image of t = 0 to that of t = pi.
    Extended x = 0, y = 0;
    EntityStartPunkt(*Z.Elemente.front(), x, y);
    EXPECT_NEAR(double(x), bild(0).first, 1e-6);
    EXPECT_NEAR(double(y), bild(0).second, 1e-6);
    EntityEndPunkt(*Z.Elemente.back(), x, y);
    EXPECT_NEAR(double(x), bild(Pi).first, 1e-6);
    EXPECT_NEAR(double(y), bild(Pi).second, 1e-6);
}

namespace {

// The direction of a text's baseline, from its insertion point to its direction point (degrees).
double TextRichtung(const TIntDxfEntity& T)
{
    double w = std::atan2(double(T.P2.Y - T.P1.Y), double(T.P2.X - T.P1.X)) * 180 / Pi;
    return w < -1e-9 ? w + 360 : w;
}

} // namespace

TEST_F(DxfLesen, MirroredTextsRunAlongTheImageOfTheirBaseline)
{
    // Block T: a TEXT at 0,0 turned by 30 degrees. Two TEXTs seen from below (extrusion -1), then
    // T inserted mirrored, flipped, from below, stretched, mirrored and turned, and plain.
    LiesFixture("texte_gespiegelt.dxf");
    const struct {
        double X, Y, Richtung;
        const char* Fall;
    } erwartet[] = {
        {-10, 0, 180, "TEXT at 0 degrees seen from below"},
        {-10, 20, 150, "TEXT at 30 degrees seen from below"},
        {100, 0, 150, "scale -1, 1"},
        {200, 0, 330, "scale 1, -1"},
        {-300, 0, 150, "INSERT seen from below"},
        {400, 0, std::atan2(0.5, 2 * std::cos(Pi / 6)) * 180 / Pi, "scale 2, 1"},
        {500, 0, 240, "scale -1, 1 turned by 90"},
        {600, 0, 30, "plain"},
    };
    ASSERT_EQ(Z.Elemente.size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        const auto& f = erwartet[i];
        SCOPED_TRACE(f.Fall);
        const auto& t = *Z.Elemente[i];
        ASSERT_EQ(t.Art, entity_art::Text);
        ErwartePunkt(t.P1, f.X, f.Y, 1e-9);
        EXPECT_NEAR(double(t.Drehung), f.Richtung, 1e-6);
        EXPECT_GT(double(Abstand(t.P1.X, t.P1.Y, t.P2.X, t.P2.Y)), 1);
        EXPECT_NEAR(TextRichtung(t), f.Richtung, 1e-6);
    }
}

namespace {

// A plane transform p -> I + R(Drehung) (SX, SY) p: the one of an insertion, or a mirror.
struct Abbildung {
    double IX = 0, IY = 0, SX = 1, SY = 1, Drehung = 0;
    TPunkt3D operator()(const TPunkt3D& P) const
    {
        const double w = Drehung * Pi / 180, x = double(P.X) * SX, y = double(P.Y) * SY;
        return TPunkt3D{IX + x * std::cos(w) - y * std::sin(w), IY + x * std::sin(w) + y * std::cos(w), P.Z};
    }
};

} // namespace

TEST_F(DxfLesen, MTextLinesUnderMirrorsAndExtrusionAreTheImageOfThePlainLines)
{
    // Each case's texts must be the texts of its plain counterpart carried over by the case's
    // transform: every line's baseline start and its direction point (the end of its measured
    // width). Block M: a three-line MTEXT (top left at 10,5), a single-line one (top left, no
    // reference width) and a two-line one centred in the middle and turned by its direction vector.
    const std::string m = "0|BLOCK|2|M|10|0|20|0|"
                          "0|MTEXT|10|10|20|5|40|2|41|100|71|1|1|AAA\\PBBB\\PCCC|"
                          "0|MTEXT|10|-20|20|-10|40|3|71|1|1|Eins|"
                          "0|MTEXT|10|30|20|-20|11|0.9396926|21|0.3420201|40|1.5|41|100|71|5|1|Mitte\\Pzwei|"
                          "0|ENDBLK";
    // Seen from below (extrusion 0,0,-1): an MTEXT's point and direction vector are world
    // coordinates, its angle one of its object coordinate system, whose X axis runs along -X; a
    // TEXT's point and angle are both object coordinates. Texte and TexteVonUnten are mirror images
    // of each other in X, as entities and as the contents of blocks P and U.
    const std::string unten = "|210|0|220|0|230|-1";
    const std::string texte = "0|MTEXT|10|10|20|5|40|2|41|100|71|1|1|AAA\\PBBB\\PCCC|"
                              "0|MTEXT|10|10|20|-10|40|2|50|30|71|3|1|Eins|"
                              "0|MTEXT|10|10|20|-30|11|0.9396926|21|0.3420201|40|1.5|41|100|71|5|1|Mitte\\Pzwei|"
                              "0|TEXT|10|10|20|-20|40|2|50|30|1|Text";
    const std::string texteVonUnten =
        "0|MTEXT|10|-10|20|5|40|2|41|100|71|1|1|AAA\\PBBB\\PCCC" + unten +
        "|0|MTEXT|10|-10|20|-10|40|2|50|30|71|3|1|Eins" + unten +
        "|0|MTEXT|10|-10|20|-30|11|-0.9396926|21|0.3420201|40|1.5|41|100|71|5|1|Mitte\\Pzwei" + unten +
        "|0|TEXT|10|10|20|-20|40|2|50|30|1|Text" + unten;
    const std::string bloecke =
        m + "|0|BLOCK|2|P|10|0|20|0|" + texte + "|0|ENDBLK|0|BLOCK|2|U|10|0|20|0|" + texteVonUnten + "|0|ENDBLK";
    const std::string plain = "0|INSERT|2|M|10|0|20|0";
    const std::string p = "0|INSERT|2|P|10|0|20|0";
    const struct {
        const char* Fall;
        std::string Vorlage, Bild;
        Abbildung T;
    } faelle[] = {
        {"X scale -1", plain, "0|INSERT|2|M|10|100|20|0|41|-1", {100, 0, -1, 1, 0}},
        {"Y scale -1", plain, "0|INSERT|2|M|10|100|20|0|42|-1", {100, 0, 1, -1, 0}},
        {"both -1: a half turn", plain, "0|INSERT|2|M|10|100|20|0|41|-1|42|-1", {100, 0, -1, -1, 0}},
        {"X scale -1 turned by 30", plain, "0|INSERT|2|M|10|100|20|50|41|-1|50|30", {100, 50, -1, 1, 30}},
        {"scale 2, -2 turned by 120", plain, "0|INSERT|2|M|10|-40|20|7|41|2|42|-2|50|120", {-40, 7, 2, -2, 120}},
        {"INSERT seen from below", plain, "0|INSERT|2|M|10|100|20|0" + unten, {-100, 0, -1, 1, 0}},
        {"mirrored INSERT seen from below", plain, "0|INSERT|2|M|10|100|20|0|41|-1" + unten, {-100, 0, 1, 1, 0}},
        {"MTEXT and TEXT seen from below", texte, texteVonUnten, {0, 0, -1, 1, 0}},
        {"seen from below in a block", p, "0|INSERT|2|U|10|0|20|0", {0, 0, -1, 1, 0}},
        {"seen from below in a block turned by 45", p, "0|INSERT|2|U|10|5|20|6|50|45", {5, 6, -1, 1, 45}},
        {"seen from below in a mirrored block", p, "0|INSERT|2|U|10|100|20|0|41|-1", {100, 0, 1, 1, 0}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        Lies(Datei(f.Vorlage, bloecke));
        std::vector<TIntDxfEntity> vorlage;
        for (const auto& e : Z.Elemente)
            vorlage.push_back(*e);
        ASSERT_EQ(vorlage.size(), f.Vorlage == texte || f.Vorlage == p ? 7u : 6u);
        Lies(Datei(f.Bild, bloecke));
        ASSERT_EQ(Z.Elemente.size(), vorlage.size());
        for (std::size_t i = 0; i < vorlage.size(); ++i) {
            const auto& v = vorlage[i];
            const auto& b = *Z.Elemente[i];
            SCOPED_TRACE(v.Text);
            ASSERT_EQ(b.Art, entity_art::Text);
            EXPECT_EQ(b.Text, v.Text);
            ASSERT_GT(double(Abstand(v.P1.X, v.P1.Y, v.P2.X, v.P2.Y)), 1);
            const TPunkt3D start = f.T(v.P1), ende = f.T(v.P2);
            ErwartePunkt(b.P1, start.X, start.Y, 1e-6);
            ErwartePunkt(b.P2, ende.X, ende.Y, 1e-6);
        }
    }
}

TEST_F(DxfLesen, SymbolNamesMatchTheirTableEntriesInAnyCase)
{
    // Table entries "Kontur" (colour 1, line type "dashed"), "Dashed", "Schrift" and block "HOLE";
    // the entities name them "KONTUR", "kontur", "DASHED", "SCHRIFT" and "hole". Block "Fehlt"
    // is inserted twice (once as "FEHLT") and missing; a DIMENSION names a missing block too
    // (common for dimensions, no note).
    LiesFixture("namen_gross_klein.dxf");
    ASSERT_EQ(Z.Layer.size(), 2u);
    EXPECT_EQ(Z.Layer[1]->Name, "Kontur");
    EXPECT_EQ(Z.Layer[1]->LinienTyp, Z.LinienTypIndex("Dashed"));
    const std::int32_t schrift = Z.StyleIndex("Schrift");
    ASSERT_GT(schrift, 0);
    EXPECT_EQ(Z.Styles[static_cast<std::size_t>(schrift)]->Name, "Schrift");
    const struct {
        std::uint8_t Art;
        double X, Y;
        std::int16_t Layer, Farbe;
        std::uint8_t LinienTyp;
        std::int32_t Style;
    } erwartet[] = {
        {entity_art::Linie, 0, 0, 1, 1, 1, 0},
        {entity_art::Kreis, 20, 30, 1, 1, 0, 0},
        {entity_art::Text, 0, 50, 1, 1, 0, schrift},
    };
    ASSERT_EQ(Z.Elemente.size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(i);
        const auto& e = *Z.Elemente[i];
        const auto& f = erwartet[i];
        EXPECT_EQ(e.Art, f.Art);
        ErwartePunkt(e.P1, f.X, f.Y);
        EXPECT_EQ(e.Layer, f.Layer);
        EXPECT_EQ(e.Farbe, f.Farbe);
        EXPECT_EQ(e.LinienTyp, f.LinienTyp);
        if (e.Art == entity_art::Text) {
            EXPECT_EQ(e.StyleIndex, f.Style);
        }
    }
    EXPECT_EQ(Z.LadeHinweise, std::vector<std::string>{"Block \"Fehlt\" fehlt: 2 Einf\xFCgungen ausgelassen"});
}

TEST_F(DxfLesen, MTextRotationOfOldDxflibWritersIsReadInRadians)
{
    const struct {
        const char* Kommentar; // the writer's 999 comment
        const char* Winkel;    // group 50
        double Drehung;
    } faelle[] = {
        {"dxflib 2.0.2.0", "1.5707963267948966", 90},
        {"dxflib 2.0.1.3", "6.2831853071795862", 360},
        {"dxflib 2.0.0.0", "3.141592653589793", 180},
        {"dxflib 2.0.4.8", "90", 90},
        {"dxflib 3.26.4.0", "45", 45},
        {"LibreCAD", "90", 90},
        {nullptr, "90", 90},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Kommentar ? f.Kommentar : "no comment");
        TDxf z;
        z.SchriftQuelle = &Schriften;
        const std::string kopf = f.Kommentar ? std::string("999\n") + f.Kommentar + "\n" : std::string();
        std::istringstream q(kopf + Datei(std::string("0|MTEXT|8|0|10|10|20|60|30|0|40|2.5|71|7|1|Text|50|") + f.Winkel));
        z.LoadFromStream(q);
        ASSERT_EQ(z.Elemente.size(), 1u);
        const auto& t = *z.Elemente.front();
        EXPECT_NEAR(double(t.Drehung), f.Drehung, 1e-9);
        const double l = double(Abstand(t.P1.X, t.P1.Y, t.P2.X, t.P2.Y));
        ASSERT_GT(l, 1);
        EXPECT_NEAR(double(t.P2.X - t.P1.X) / l, std::cos(f.Drehung * Pi / 180), 1e-9);
        EXPECT_NEAR(double(t.P2.Y - t.P1.Y) / l, std::sin(f.Drehung * Pi / 180), 1e-9);
    }
}

TEST_F(DxfLesen, SheetFrameOfAnOldDxflibWriterKeepsItsZoneLettersUpright)
{
    // A3 sheet frame of a free CAD program's part library, written by dxflib 2.0.1.3: its zone
    // letters are MTEXTs with group 50 of 0 or 2 pi (radians).
    const char* pfad = "/usr/share/librecad/library/misc/a3.dxf";
    std::ifstream f(pfad, std::ios::binary);
    if (!f)
        GTEST_SKIP() << pfad << " is missing (Debian package librecad-data)";
    Z.LoadFromStream(f);
    std::size_t texte = 0;
    for (const auto& e : Z.Elemente) {
        if (e->Art != entity_art::Text || e->P2.X == e->P1.X)
            continue;
        ++texte;
        EXPECT_NEAR(double(e->P2.Y), double(e->P1.Y), 1e-9) << e->Text;
        EXPECT_GT(double(e->P2.X), double(e->P1.X)) << e->Text;
    }
    EXPECT_GE(texte, 40u);
}

TEST_F(DxfLesen, DegenerateEllipsesAndZeroScalesGiveTheirSegments)
{
    // Block RUND: a circle of radius 10 and a full ellipse with major axis 20, 0 and ratio 0.5,
    // both about 0,0.
    const std::string rund = "0|BLOCK|8|0|2|RUND|70|0|10|0|20|0|30|0|0|CIRCLE|8|0|10|0|20|0|30|0|40|10|"
                             "0|ELLIPSE|8|0|10|0|20|0|30|0|11|20|21|0|31|0|40|0.5|41|0|42|6.283185307179586|0|ENDBLK";
    const double c = std::cos(Pi / 6), s = std::sin(Pi / 6);
    const struct {
        const char* Fall;
        std::string Entities;
        double MinX, MinY, MaxX, MaxY; // the extents of what is read
        std::size_t Hinweise;
    } faelle[] = {
        {"flat full ellipse", "0|ELLIPSE|8|0|10|50|20|50|30|0|11|40|21|0|31|0|40|1e-12|41|0|42|6.283185307179586",
         10, 50, 90, 50, 0},
        {"flat half ellipse", "0|ELLIPSE|8|0|10|50|20|50|30|0|11|40|21|0|31|0|40|0|41|0|42|3.141592653589793", 10, 50,
         90, 50, 0},
        {"nearly flat ellipse", "0|ELLIPSE|8|0|10|50|20|50|30|0|11|0|21|40|31|0|40|1e-8|41|0|42|6.283185307179586",
         50 - 4e-7, 10, 50 + 4e-7, 90, 0},
        {"ellipse without axis", "0|ELLIPSE|8|0|10|50|20|50|30|0|11|0|21|0|31|0|40|0.5|41|0|42|6.283185307179586", 999999,
         999999, -999999, -999999, 1},
        {"insert scaled 0 in X", "0|INSERT|8|0|2|RUND|10|100|20|100|30|0|41|0|42|1|43|1", 100, 90, 100, 110, 0},
        {"insert scaled 0 in Y, turned", "0|INSERT|8|0|2|RUND|10|100|20|100|30|0|41|1|42|0|43|1|50|30", 100 - 20 * c,
         100 - 20 * s, 100 + 20 * c, 100 + 20 * s, 0},
        {"insert scaled 0 in X and Y", "0|INSERT|8|0|2|RUND|10|100|20|100|30|0|41|0|42|0|43|1", 999999, 999999, -999999,
         -999999, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TDxf z;
        z.SchriftQuelle = &Schriften;
        std::istringstream q(Datei(f.Entities, rund));
        z.LoadFromStream(q);
        Extended minX = 0, minY = 0, maxX = 0, maxY = 0;
        EntityListeGrenzen(&z.Elemente, minX, minY, maxX, maxY);
        EXPECT_NEAR(double(minX), f.MinX, 1e-6);
        EXPECT_NEAR(double(minY), f.MinY, 1e-6);
        EXPECT_NEAR(double(maxX), f.MaxX, 1e-6);
        EXPECT_NEAR(double(maxY), f.MaxY, 1e-6);
        for (const auto& e : z.Elemente)
            if (e->Art == entity_art::Bogen || e->Art == entity_art::Kreis) {
                EXPECT_LT(double(e->P2.X), 100) << "arc radius";
            }
        EXPECT_EQ(z.LadeHinweise.size(), f.Hinweise);
        z.BerechneGrenzen(0, false, false);
        EXPECT_LT(double(std::max(std::fabs(z.GrenzeMax.X), std::fabs(z.GrenzeMin.X))), 1000);
        EXPECT_LT(double(std::max(std::fabs(z.GrenzeMax.Y), std::fabs(z.GrenzeMin.Y))), 1000);
    }
}

namespace {

// DXF text whose "@" stand for "|" (the group separator of Datei): MTEXT font codes hold "|".
std::string MitStrich(std::string Text)
{
    std::replace(Text.begin(), Text.end(), '@', '|');
    return Text;
}

} // namespace

TEST_F(DxfLesen, JustifiedTextsAreMovedToTheirAlignmentPoint)
{
    // The width of "AB" at height 10 as a plain text; the justified ones are placed against the
    // second alignment point (100, 50) by hand: centre -w/2, right -w, middle and top -h/2, -h.
    Lies(Datei("0|TEXT|10|0|20|0|40|10|1|AB"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    const double w = double(Z.TextBreite(*Z.Elemente[0]));
    ASSERT_GT(w, 5);
    struct Fall {
        const char* Gruppen;
        double X, Y;   // insertion point afterwards
        double X2, Y2; // direction point afterwards
    };
    const Fall faelle[] = {
        {"72|0|73|0", 3, 4, 3 + w, 4},             // left on the baseline: the first point holds
        {"72|1", 100 - w / 2, 50, 100 + w / 2, 50}, // centre
        {"72|2", 100 - w, 50, 100, 50},             // right
        {"72|4", 100 - w / 2, 45, 100 + w / 2, 45}, // middle
        {"73|1", 100, 50, 100 + w, 50},             // bottom: on the baseline
        {"73|2", 100, 45, 100 + w, 45},
        {"73|3", 100, 40, 100 + w, 40},             // top
        {"72|2|73|3", 100 - w, 40, 100, 40},
        {"50|90|72|2", 100, 50 - w, 100, 50},       // turned: right end at the point
        {"50|90|73|3", 110, 50, 110, 50 + w},       // turned: the top faces -X
    };
    for (const Fall& f : faelle) {
        Lies(Datei(std::string("0|TEXT|10|3|20|4|11|100|21|50|40|10|1|AB|") + f.Gruppen));
        ASSERT_EQ(Z.Elemente.size(), 1u) << f.Gruppen;
        ErwartePunkt(Z.Elemente[0]->P1, f.X, f.Y, 1e-6);
        ErwartePunkt(Z.Elemente[0]->P2, f.X2, f.Y2, 1e-6);
        EXPECT_NEAR(double(Z.Elemente[0]->TextHoehe), 10, 1e-9) << f.Gruppen;
    }
    // Without a second point the first one is the alignment point.
    Lies(Datei("0|TEXT|10|100|20|50|40|10|72|2|1|AB"));
    ErwartePunkt(Z.Elemente[0]->P1, 100 - w, 50, 1e-6);

    // Aligned and fit run from (0, 0) to (60, 80), 100 long at 53.13 degrees: aligned scales the
    // height with the width, fit only the width.
    for (const char* art : {"3", "5"}) {
        Lies(Datei(std::string("0|TEXT|10|0|20|0|11|60|21|80|40|10|72|") + art + "|1|AB"));
        ASSERT_EQ(Z.Elemente.size(), 1u);
        const auto& t = *Z.Elemente[0];
        ErwartePunkt(t.P1, 0, 0, 1e-9);
        ErwartePunkt(t.P2, 60, 80, 1e-6);
        EXPECT_NEAR(double(t.Drehung), std::atan2(80.0, 60.0) * 180 / M_PI, 1e-9);
        if (art[0] == '3') {
            EXPECT_NEAR(double(t.TextHoehe), 10 * 100 / w, 1e-6);
        } else {
            EXPECT_NEAR(double(t.TextHoehe), 10, 1e-9);
            EXPECT_NEAR(double(t.BreitenFaktor), 100 / w, 1e-6);
        }
    }
}

TEST_F(DxfLesen, TextsAndAttributesOfInsertedBlocks)
{
    Lies(Datei("0|TEXT|10|0|20|0|40|2|1|WERT"));
    const double w = double(Z.TextBreite(*Z.Elemente[0]));
    // Block A holds a right-justified TEXT ending at (10, 0) and an attribute definition (never
    // drawn); the insertion at (100, 100), scale 2, carries a shown and a hidden attribute in
    // world coordinates, the shown one centred on (150, 90).
    const std::string block = "0|BLOCK|2|A|10|0|20|0|0|TEXT|10|0|20|0|11|10|21|0|40|2|72|2|1|WERT"
                              "|0|ATTDEF|10|0|20|5|40|2|1|VORGABE|2|T1|3|Frage|70|0|0|ENDBLK";
    Lies(Datei("0|INSERT|2|A|66|1|10|100|20|100|41|2|42|2|43|2"
               "|0|ATTRIB|10|0|20|0|11|150|21|90|40|2|72|1|74|0|1|SICHTBAR|2|T1|70|0"
               "|0|ATTRIB|10|150|20|80|40|2|1|VERSTECKT|2|T2|70|1|0|SEQEND",
               block));
    std::map<std::string, const TIntDxfEntity*> texte;
    for (const auto& e : Z.Elemente)
        if (e->Art == entity_art::Text)
            texte[e->Text] = e.get();
    ASSERT_EQ(texte.size(), 2u) << "the block's TEXT and the shown attribute";
    ASSERT_TRUE(texte.count("WERT"));
    ASSERT_TRUE(texte.count("SICHTBAR"));
    const TIntDxfEntity& wert = *texte["WERT"];
    EXPECT_NEAR(double(wert.TextHoehe), 4, 1e-9);
    ErwartePunkt(wert.P1, 120 - 2 * w, 100, 1e-6);
    ErwartePunkt(wert.P2, 120, 100, 1e-6);
    const TIntDxfEntity& attribut = *texte["SICHTBAR"];
    EXPECT_NEAR(double(attribut.P1.X + attribut.P2.X) / 2, 150, 1e-6);
    EXPECT_NEAR(double(attribut.P1.Y), 90, 1e-9);
}

TEST_F(DxfLesen, ShapeFontsAreDrawnWithTheSingleLineFont)
{
    std::string gemeldet;
    Z.OnSchriftFehlt = [&](TDxf&, const std::string&, const std::string& Text) { gemeldet += Text; };
    Lies(MitStrich(Datei("0|TEXT|10|0|20|0|40|2|7|NORM|1|a|0|MTEXT|10|0|20|10|40|2|41|100|1|{\\Fromans.shx@c0;b}",
                         "", "0|TABLE|2|STYLE|0|STYLE|2|NORM|70|0|3|txt.shx|0|ENDTAB")));
    ASSERT_EQ(Z.Elemente.size(), 2u);
    EXPECT_EQ(gemeldet, "") << "a shape font has its substitute and is not reported missing";
    for (const auto& e : Z.Elemente) {
        const std::int32_t f = Z.SchriftIndex(e->StyleIndex, false);
        ASSERT_GE(f, 0);
        EXPECT_EQ(Z.Schriften[static_cast<std::size_t>(f)].Name, "TAMO-SINGLELINESMALL") << e->Text;
    }
    // The style keeps its own font name for a later save.
    EXPECT_EQ(Z.Styles[static_cast<std::size_t>(Z.StyleIndex("NORM"))]->Schrift, "TXT");
}

TEST_F(DxfLesen, MTextParagraphPropertiesAndTrueColours)
{
    struct Fall {
        const char* Quelle;
        std::vector<std::string> Texte;
        std::vector<int> Farben;
    };
    const Fall faelle[] = {
        {"\\pxqc;Mitte\\PZwei", {"Mitte", "Zwei"}, {3, 3}},
        {"\\pi-3,l3,t5;Punkt", {"Punkt"}, {3}},
        {"A\\pB", {"A", "B"}, {3, 3}}, // no ";" follows: a line end as ever
        {"{\\c16711680;rot}\\C1;eins", {"rot", "eins"}, {3, 1}},
        {"\\C256;Layer", {"Layer"}, {3}},
        {"{\\fArial@b1@i0@c0@p34;Fett} \\H5;gross", {"Fett", "gross"}, {3, 3}}, // the lone blank is dropped
    };
    for (const Fall& f : faelle) {
        Lies(MitStrich(Datei(std::string("0|MTEXT|62|3|10|0|20|0|40|2|41|200|71|7|1|") + f.Quelle)));
        std::vector<std::string> texte;
        std::vector<int> farben;
        for (const auto& e : Z.Elemente) {
            texte.push_back(e->Text);
            farben.push_back(e->Farbe);
        }
        EXPECT_EQ(texte, f.Texte) << f.Quelle;
        EXPECT_EQ(farben, f.Farben) << f.Quelle;
    }
    // A group's height ends with it, also inside an outer group.
    Lies(Datei("0|MTEXT|10|0|20|0|40|2|41|200|71|7|1|{\\H2x;gross{\\H3;mehr}wieder}klein"));
    std::vector<double> hoehen;
    for (const auto& e : Z.Elemente)
        hoehen.push_back(double(e->TextHoehe));
    EXPECT_EQ(hoehen, (std::vector<double>{4, 3, 4, 2}));
}

TEST_F(DxfLesen, AFileCutOffOrEmptyIsToldInTheLoadNotesWithHowFarItWasRead)
{
    const std::string ganz = Datei("0|LINE|8|0|10|0|20|0|11|10|21|0|0|LINE|8|0|10|10|20|0|11|10|21|10|"
                                   "0|CIRCLE|8|0|10|5|20|5|40|2");
    const struct {
        const char* Fall;
        std::string Inhalt;
        std::size_t Elemente;
        const char* Hinweis; // nullptr: no note
    } faelle[] = {
        {"whole file", ganz, 3, nullptr},
        {"cut inside the second line", ganz.substr(0, ganz.find("10\n10\n20\n0\n11")), 1,
         "Die Datei endet vorzeitig nach Zeile 20 im Abschnitt ENTITIES: 1 Element gelesen, das unvollst\xE4ndige "
         "Element LINE ausgelassen"},
        {"cut after ENDSEC, no EOF", ganz.substr(0, ganz.find("0\nEOF")), 3, nullptr},
        {"empty file", "", 0, "Die Datei ist leer"},
        {"no section at all", Gruppen("999|nur ein Kommentar"), 0, "Die Datei enth\xE4lt keinen DXF-Abschnitt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TDxf z;
        z.SchriftQuelle = &Schriften;
        std::istringstream q(f.Inhalt);
        z.LoadFromStream(q);
        EXPECT_EQ(z.Elemente.size(), f.Elemente);
        if (f.Hinweis)
            EXPECT_EQ(z.LadeHinweise, std::vector<std::string>{f.Hinweis});
        else
            EXPECT_TRUE(z.LadeHinweise.empty());
    }
}

namespace {

// The bytes of a fixture of tests/fixtures/dxf.
std::string FixtureInhalt(const char* Name)
{
    std::ifstream f(veltocam::testing::fixturePath(std::string("dxf/") + Name), std::ios::binary);
    EXPECT_TRUE(f) << Name;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST_F(DxfLesen, MTextOfA2018WriterIsLaidOutFromItsOwnGroupsOnly)
{
    // A 2018-format writer follows an MTEXT's own groups with an embedded object section (group
    // 101) that gives its X direction, its insertion point and its column data once more, under
    // the same group codes. The texts stand, run and are sized as the same MTEXTs without that
    // section; the MTEXT beside them that has none stays as it is.
    const std::string mit = FixtureInhalt("mtext_2018_eingebettet.dxf");
    std::string ohne = mit;
    for (std::size_t p; (p = ohne.find("101\r\nEmbedded Object\r\n")) != std::string::npos;)
        ohne.erase(p, ohne.find("  0\r\n", p) - p);
    ASSERT_LT(ohne.size() + 300, mit.size());
    Lies(ohne);
    std::vector<TIntDxfEntity> erwartet;
    for (const auto& e : Z.Elemente)
        erwartet.push_back(*e);
    Lies(mit);
    ASSERT_EQ(Z.Elemente.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const auto& e = *Z.Elemente[i];
        SCOPED_TRACE(erwartet[i].Text);
        EXPECT_EQ(e.Text, erwartet[i].Text);
        ErwartePunkt(e.P1, erwartet[i].P1.X, erwartet[i].P1.Y);
        ErwartePunkt(e.P2, erwartet[i].P2.X, erwartet[i].P2.Y);
        EXPECT_NEAR(double(e.TextHoehe), double(erwartet[i].TextHoehe), 1e-9);
        EXPECT_NEAR(double(e.Drehung), double(erwartet[i].Drehung), 1e-9);
    }
    // Where they stand: "EMB" hangs from its top left point 50,20 (attachment 1), unturned and
    // 2.5 high; the two lines of the second MTEXT run upwards (direction 0,1), centred on 80,20
    // (attachment 5) and 1.5 x 2.5 x 1.66 apart (its own line spacing); "PLAIN" stands on 120,20,
    // 5 high.
    ASSERT_EQ(Z.Elemente.size(), 4u);
    const auto& emb = *Z.Elemente[0];
    EXPECT_EQ(emb.Text, "EMB");
    ErwartePunkt(emb.P1, 50, 17.5);
    EXPECT_NEAR(double(emb.Drehung), 0, 1e-9);
    EXPECT_NEAR(double(emb.TextHoehe), 2.5, 1e-9);
    const auto& oben = *Z.Elemente[1];
    const auto& unten = *Z.Elemente[2];
    EXPECT_EQ(oben.Text, "OBEN");
    EXPECT_EQ(unten.Text, "UNTEN");
    for (const auto* t : {&oben, &unten}) {
        EXPECT_NEAR(double(t->Drehung), 90, 1e-9);
        EXPECT_NEAR(double(t->TextHoehe), 2.5, 1e-9);
        EXPECT_NEAR(double(t->P1.X), double(t->P2.X), 1e-9);
        EXPECT_NEAR(double(t->P1.Y + t->P2.Y) / 2, 20, 1e-9);
    }
    EXPECT_NEAR(double(unten.P1.X - oben.P1.X), 1.5 * 2.5 * 1.66, 1e-9);
    // From the top of the first line to the baseline of the second, centred on 80: the baselines'
    // middle lies half a text height beyond it.
    EXPECT_NEAR(double(oben.P1.X + unten.P1.X) / 2, 80 + 2.5 / 2, 1e-9);
    const auto& plain = *Z.Elemente[3];
    EXPECT_EQ(plain.Text, "PLAIN");
    ErwartePunkt(plain.P1, 120, 20);
    EXPECT_NEAR(double(plain.Drehung), 0, 1e-9);
    EXPECT_NEAR(double(plain.TextHoehe), 5, 1e-9);
    // An ATTRIB of such a writer keeps its multi-line form in the same kind of section: its text
    // is read once and it stays at its own point.
    Lies(Datei("0|ATTRIB|8|0|10|5|20|5|30|0|40|2|1|WERT|2|NAME|70|0|"
               "101|Embedded Object|10|5|20|5|30|0|40|2|41|0|71|1|72|5|1|WERT|11|1|21|0|31|0"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    EXPECT_EQ(Z.Elemente.front()->Text, "WERT");
    ErwartePunkt(Z.Elemente.front()->P1, 5, 5);
}

TEST_F(DxfLesen, ACutOffDrawingLeavesOutTheEntityItStopsInAndSaysWhereItEnds)
{
    // Every coordinate of the drawing lies at X 1600 or more: an element that reaches further
    // left was made up from values the cut took away.
    const std::string ganz = FixtureInhalt("abzuschneiden.dxf");
    auto bis = [&](const std::string& Stelle, int Mal = 1) {
        std::size_t p = 0;
        for (int i = 0; i < Mal; ++i) {
            p = ganz.find(Stelle, p);
            EXPECT_NE(p, std::string::npos) << Stelle;
            p += Stelle.size();
        }
        return ganz.substr(0, p);
    };
    auto zeilen = [](const std::string& Inhalt) {
        return std::to_string(std::count(Inhalt.begin(), Inhalt.end(), '\n'));
    };
    auto inEinem = [&](const std::string& Inhalt, const char* Gelesen, const char* Element) {
        return "Die Datei endet vorzeitig nach Zeile " + zeilen(Inhalt) + " im Abschnitt ENTITIES: " + Gelesen +
               " gelesen, das unvollst\xE4ndige Element " + Element + " ausgelassen";
    };
    auto vorEntities = [&](const std::string& Inhalt, const std::string& Hinter) {
        return "Die Datei endet vorzeitig nach Zeile " + zeilen(Inhalt) +
               (Hinter.empty() ? std::string() : " hinter dem Abschnitt " + Hinter + ",") +
               " vor dem Abschnitt ENTITIES: 0 Elemente gelesen";
    };
    std::string lf = ganz;
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;)
        lf.erase(p, 1);
    const std::string inLinie = bis(" 10\r\n1719.25\r\n 20\r\n0\r\n 30\r\n0\r\n");
    const std::string inWert = bis(" 21\r\n8");
    const std::string inLWPolylinie = bis(" 10\r\n1700\r\n 20\r\n20\r\n");
    const std::string inPolylinie = bis("1630\r\n 20\r\n10\r\n");
    const std::string nachHeader = bis("ENDSEC\r\n");
    const std::string nachTables = bis("ENDSEC\r\n", 2);
    const std::string nachSection = bis("SECTION\r\n", 4);
    const std::string nachErsterSection = bis("SECTION\r\n");
    const std::string gespiegelt = FixtureInhalt("gespiegelte_einfuegung.dxf").substr(0, 278);
    const struct {
        const char* Fall;
        std::string Inhalt;
        std::size_t Elemente;
        std::string Hinweis; // empty: no note
    } faelle[] = {
        {"whole file", ganz, 9, ""},
        {"whole file with LF line ends", lf, 9, ""},
        {"whole file without a line end after EOF", ganz.substr(0, ganz.size() - 2), 9, ""},
        {"whole file with LF line ends and none after EOF", lf.substr(0, lf.size() - 1), 9, ""},
        {"whole file with a byte-order mark", "\xEF\xBB\xBF" + ganz, 9, ""},
        {"whole file without an ENTITIES section",
         "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n  0\r\nENDSEC\r\n  0\r\nEOF", 0, ""},
        {"cut after the ENTITIES section, before EOF", bis("ENDSEC\r\n", 4), 9, ""},
        {"cut inside a line after its start point", inLinie, 1, inEinem(inLinie, "1 Element", "LINE")},
        {"cut inside a value of a line", inWert, 1, inEinem(inWert, "1 Element", "LINE")},
        {"cut inside an LWPOLYLINE", inLWPolylinie, 2, inEinem(inLWPolylinie, "2 Elemente", "LWPOLYLINE")},
        {"cut inside the vertices of a POLYLINE", inPolylinie, 5, inEinem(inPolylinie, "5 Elemente", "POLYLINE")},
        {"cut after ENDSEC of the HEADER", nachHeader, 0, vorEntities(nachHeader, "HEADER")},
        {"cut after ENDSEC of the TABLES", nachTables, 0, vorEntities(nachTables, "TABLES")},
        {"cut after 0 SECTION before the ENTITIES", nachSection, 0, vorEntities(nachSection, "BLOCKS")},
        {"cut after the first 0 SECTION", nachErsterSection, 0, vorEntities(nachErsterSection, "")},
        {"mirrored-insert fixture cut at byte 278", gespiegelt, 0, vorEntities(gespiegelt, "TABLES")},
        {"cut after the name of the ENTITIES section", bis("ENTITIES\r\n"), 0,
         "Die Datei endet vorzeitig nach Zeile " + zeilen(bis("ENTITIES\r\n")) +
             " im Abschnitt ENTITIES: 0 Elemente gelesen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TDxf z;
        z.SchriftQuelle = &Schriften;
        std::istringstream q(f.Inhalt);
        z.LoadFromStream(q);
        EXPECT_EQ(z.Elemente.size(), f.Elemente);
        for (const auto& e : z.Elemente) {
            EXPECT_GE(double(e->P1.X), 1600);
            if (e->Art == entity_art::Linie) {
                EXPECT_GE(double(e->P2.X), 1600);
            }
        }
        if (f.Hinweis.empty())
            EXPECT_TRUE(z.LadeHinweise.empty()) << z.LadeHinweise.front();
        else
            EXPECT_EQ(z.LadeHinweise, std::vector<std::string>{f.Hinweis});
    }
    // Only the cut leaves an entity out: in a whole file an entity that omits groups takes their
    // defaults as it always did (this line ends at the origin).
    Lies(Datei("0|LINE|8|0|10|1650|20|5"));
    ASSERT_EQ(Z.Elemente.size(), 1u);
    ErwartePunkt(Z.Elemente.front()->P2, 0, 0);
    EXPECT_TRUE(Z.LadeHinweise.empty());
}

// The example drawings shipped in BEISPIELE read without a remark: a plate, a sign with its
// lettering (a TEXT and an MTEXT of two lines) and a flange.
TEST_F(DxfLesen, TheShippedExampleDrawingsRead)
{
    const std::filesystem::path ordner = veltocam::testing::sourcePath("resources/beispiele");
    const struct {
        const char* Datei;
        std::size_t Elemente, Texte;
    } faelle[] = {{"Platte.dxf", 20, 0}, {"Schild.dxf", 11, 3}, {"Flansch.dxf", 8, 0}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        TDxf z;
        z.SchriftQuelle = &Schriften;
        std::ifstream f(ordner / fall.Datei, std::ios::binary);
        ASSERT_TRUE(f);
        z.LoadFromStream(f);
        EXPECT_TRUE(z.LadeHinweise.empty());
        std::size_t texte = 0;
        for (const auto& e : z.Elemente)
            texte += e->Art == entity_art::Text;
        EXPECT_EQ(z.Elemente.size(), fall.Elemente);
        EXPECT_EQ(texte, fall.Texte);
    }
}

namespace {

// The line (counted from 1) of the first line of a DXF text that is exactly `Wert`, from
// Gruppen's LF line ends.
int ZeileVon(const std::string& Text, const std::string& Wert)
{
    int zeile = 1;
    for (std::size_t a = 0; a < Text.size(); ++zeile) {
        std::size_t e = Text.find('\n', a);
        if (e == std::string::npos)
            e = Text.size();
        if (Text.compare(a, e - a, Wert) == 0)
            return zeile;
        a = e + 1;
    }
    return 0;
}

// Every value of every element the drawing holds (its lists, its blocks' lists, the dowel marks)
// is a finite double.
void ErwarteEndlicheElemente(const TDxf& Z)
{
    std::vector<const TEntityListe*> listen{&Z.Elemente, &Z.Zusatzelemente};
    for (const auto& b : Z.Bloecke)
        if (b->Elemente)
            listen.push_back(b->Elemente.get());
    for (const TEntityListe* liste : listen)
        for (const auto& e : *liste)
            for (const Extended w : {e->P1.X, e->P1.Y, e->P1.Z, e->P2.X, e->P2.Y, e->P2.Z, e->EndZ, e->Z2, e->Z3,
                                     e->LinienBreite, e->WerkzeugBreite, e->TextHoehe, e->BreitenFaktor, e->Drehung,
                                     e->Wert4})
                EXPECT_TRUE(std::isfinite(static_cast<double>(w))) << e->DxfName << " " << static_cast<double>(w);
    for (const Extended w : {Z.ExtMin.X, Z.ExtMin.Y, Z.ExtMax.X, Z.ExtMax.Y})
        EXPECT_TRUE(std::isfinite(static_cast<double>(w)));
}

} // namespace

// An element of the drawing farther from the origin than any machine travels (a kilometre) is left
// out when the drawing is read, and the load report names its line: a stray line to a coordinate of
// 2147483647 or from one of -1e308, a circle of radius 2 km, the pieces of a polyline that reach a far
// vertex, a block inserted 2 km off. The other elements stay, and so does an element just inside. On
// the earlier reading such elements were kept without a word, and the tool paths stepped along them.
TEST_F(DxfLesen, ElementsFartherThanAnyMachineTravelsAreLeftOutWithANoteNamingTheirLine)
{
    const std::string linie = "0|LINE|8|0|10|0|20|0|11|5|21|5";
    const std::string weit = " liegt weiter als 1000 m vom Nullpunkt (so weit verf\xE4hrt keine Maschine), ";
    const struct {
        const char* Fall;
        std::string Entities, Blocks;
        const char* Objekt; // the entity whose line the note names
        std::vector<std::string> Hinweise; // "#" stands for that line
        std::size_t Elemente;
    } faelle[] = {
        {"a line to y = 2147483647", "0|LINE|8|0|10|0|20|2147483647|11|1|21|0|" + linie, "", "LINE",
         {"Zeile #: das Element LINE" + weit + "1 Element ausgelassen"}, 1},
        {"a line from y = -1e308", "0|LINE|8|0|10|80|20|-1e308|11|80|21|24|" + linie, "", "LINE",
         {"Zeile #: das Element LINE" + weit + "1 Element ausgelassen"}, 1},
        {"a circle of radius 2 km", "0|CIRCLE|8|0|10|0|20|0|40|2e6|" + linie, "", "CIRCLE",
         {"Zeile #: das Element CIRCLE" + weit + "1 Element ausgelassen"}, 1},
        {"a polyline with a far vertex", "0|LWPOLYLINE|8|0|90|4|70|1|10|0|20|0|10|10|20|0|10|10|20|3e6|10|0|20|10", "",
         "LWPOLYLINE", {"Zeile #: das Element LWPOLYLINE" + weit + "2 Elemente ausgelassen"}, 2},
        {"a block inserted 2 km off", linie + "|0|INSERT|8|0|2|B|10|2e6|20|0|30|0",
         "0|BLOCK|8|0|2|B|70|0|10|0|20|0|30|0|" + linie + "|0|ENDBLK", "INSERT",
         {"Zeile #: das Element INSERT" + weit + "1 Element ausgelassen"}, 1},
        {"a line just inside", "0|LINE|8|0|10|0|20|-999999|11|1|21|999999", "", nullptr, {}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        const std::string text = Datei(f.Entities, f.Blocks);
        Lies(text);
        ErwarteEndlicheElemente(Z);
        EXPECT_EQ(Z.Elemente.size(), f.Elemente);
        std::vector<std::string> hinweise = f.Hinweise;
        for (std::string& h : hinweise)
            if (h.find('#') != std::string::npos)
                h.replace(h.find('#'), 1, std::to_string(ZeileVon(text, f.Objekt) - 1));
        EXPECT_EQ(Z.LadeHinweise, hinweise);
        for (const auto& e : Z.Elemente)
            for (const Extended w : {e->P1.X, e->P1.Y, e->P2.X, e->P2.Y})
                EXPECT_LE(std::fabs(static_cast<double>(w)), 1e6);
    }
}

// A side drawn with the slightest bow is an arc of a huge radius whose centre lies far away, but
// its line lies where the drawing is: it is kept, and the outline stays closed. A bulge of rounding
// noise stays a straight side.
TEST_F(DxfLesen, AFlatArcIsJudgedByWhereItsLineLies)
{
    const struct {
        const char* Fall;
        std::string Polylinie;
        bool Bogen; // the bowed side is an arc
    } faelle[] = {
        {"a plate 2000 x 1000 whose bottom bows 0.4 mm",
         "0|LWPOLYLINE|8|0|90|4|70|1|10|0|20|0|42|-0.0004|10|2000|20|0|10|2000|20|1000|10|0|20|1000", true},
        {"a part 40 x 30 with a bulge of 0.00001", "0|LWPOLYLINE|8|0|90|4|70|1|10|0|20|0|42|0.00001|10|40|20|0|10|40|20|30|10|0|20|30",
         true},
        {"a bulge of rounding noise", "0|LWPOLYLINE|8|0|90|4|70|1|10|0|20|0|42|1e-16|10|40|20|0|10|40|20|30|10|0|20|30",
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        Lies(Datei(f.Polylinie));
        ErwarteEndlicheElemente(Z);
        EXPECT_TRUE(Z.LadeHinweise.empty()) << Z.LadeHinweise.front();
        ASSERT_EQ(Z.Elemente.size(), 4u);
        EXPECT_EQ(Z.Elemente[0]->Art, f.Bogen ? entity_art::Bogen : entity_art::Linie);
        // each side ends where the next begins
        for (std::size_t i = 0; i < 4; ++i) {
            Extended ex = 0, ey = 0, sx = 0, sy = 0;
            EntityEndPunkt(*Z.Elemente[i], ex, ey);
            EntityStartPunkt(*Z.Elemente[(i + 1) % 4], sx, sy);
            EXPECT_LT(static_cast<double>(Abstand(ex, ey, sx, sy)), 1e-6) << "after side " << i;
        }
    }
}

// A number beyond the range of a double never reaches the drawing: the element that holds it is
// left out whole (a POLYLINE with all its vertices), a header value is not taken, elsewhere it
// reads as 0, and the load report names its line; so are elements whose finite values leave the
// range together (a large scale times a large coordinate). A number too small for a double is
// just 0. The other elements of the file stay.
TEST_F(DxfLesen, NumbersBeyondTheRangeOfADoubleAreRefusedWithANoteNamingTheirLine)
{
    const std::string weg = " liegt au\xDF" "erhalb des Zahlenbereichs";
    const std::string linie = "0|LINE|8|0|10|0|20|0|11|5|21|5";
    const struct {
        const char* Fall;
        std::string Entities, Blocks, Header;
        int Masseinheit;
        const char* Zahl;           // the refused number, whose line the note names (else the INSERT's)
        std::vector<std::string> Hinweise; // "#" stands for that line
        std::size_t Elemente;
    } faelle[] = {
        {"a bulged polyline in a block",
         linie + "|0|INSERT|8|0|2|B|10|1|20|1|30|0",
         "0|BLOCK|8|0|2|B|70|0|10|0|20|0|30|0|0|LWPOLYLINE|8|0|90|3|70|0|10|0|20|0|42|0.5|10|1e4000|20|5|42|0.3|10|20|"
         "20|0|" + linie + "|0|ENDBLK",
         "", 0, "1e4000", {"Zeile #: die Zahl 1e4000" + weg + ", das Element LWPOLYLINE wurde ausgelassen"}, 2},
        {"a line", "0|LINE|8|0|10|-1e309|20|0|11|5|21|5|" + linie, "", "", 0, "-1e309",
         {"Zeile #: die Zahl -1e309" + weg + ", das Element LINE wurde ausgelassen"}, 1},
        {"beyond every floating type", "0|CIRCLE|8|0|10|0|20|0|40|1e99999|" + linie, "", "", 0, "1e99999",
         {"Zeile #: die Zahl 1e99999" + weg + ", das Element CIRCLE wurde ausgelassen"}, 1},
        {"a vertex of a polyline",
         "0|POLYLINE|8|0|66|1|70|1|0|VERTEX|8|0|10|0|20|0|42|1|0|VERTEX|8|0|10|5|20|2e308|0|VERTEX|8|0|10|5|20|5|0|"
         "SEQEND|" + linie,
         "", "", 0, "2e308", {"Zeile #: die Zahl 2e308" + weg + ", das Element POLYLINE wurde ausgelassen"}, 1},
        {"an inch drawing", "0|ARC|8|0|10|1e307|20|0|40|2|50|0|51|90|" + linie, "", "", 1, "1e307",
         {"Zeile #: die Zahl 1e307" + weg + ", das Element ARC wurde ausgelassen"}, 1},
        {"a header value", linie, "", "9|$EXTMIN|10|1e4000|20|0|30|0|9|$EXTMAX|10|10|20|10|30|0", 0, "1e4000",
         {"Zeile #: die Zahl 1e4000" + weg + ", der Wert $EXTMIN wurde nicht \xFC" "bernommen"}, 1},
        {"a block's base point", "0|INSERT|8|0|2|B|10|0|20|0|30|0", "0|BLOCK|8|0|2|B|70|0|10|1e4000|20|0|30|0|" +
         linie + "|0|ENDBLK", "", 0, "1e4000", {"Zeile #: die Zahl 1e4000" + weg + " und wurde als 0 gelesen"}, 1},
        {"a scale times a coordinate", linie + "|0|INSERT|8|0|2|C|10|0|20|0|30|0|41|1e300|42|1|43|1",
         "0|BLOCK|8|0|2|C|70|0|10|0|20|0|30|0|0|LINE|8|0|10|1e300|20|0|11|5|21|5|" + linie + "|0|ENDBLK", "", 0,
         nullptr,
         {"Zeile #: das Element INSERT ergibt Werte au\xDF" "erhalb des Zahlenbereichs, 1 Element ausgelassen",
          "Zeile #: das Element INSERT liegt weiter als 1000 m vom Nullpunkt (so weit verf\xE4hrt keine Maschine), 1 "
          "Element ausgelassen"},
         1},
        {"a text height times a scale, inserted before its block",
         "0|INSERT|8|0|2|E|10|0|20|0|30|0|" + linie,
         "0|BLOCK|8|0|2|E|70|0|10|0|20|0|30|0|0|INSERT|8|0|2|D|10|0|20|0|30|0|41|1e200|42|1e200|43|1|0|ENDBLK|"
         "0|BLOCK|8|0|2|D|70|0|10|0|20|0|30|0|0|TEXT|8|0|10|0|20|0|40|1e200|1|A|" + linie + "|0|ENDBLK",
         "", 0, nullptr,
         {"Zeile @: das Element INSERT liegt weiter als 1000 m vom Nullpunkt (so weit verf\xE4hrt keine Maschine), 1 "
          "Element ausgelassen",
          "1 Element ergibt aus Block-Einf\xFCgungen Werte au\xDF" "erhalb des Zahlenbereichs und wurde ausgelassen"},
         1},
        {"a number too small for a double", "0|LINE|8|0|10|1e-99999|20|0|11|5|21|5", "", "", 0, nullptr, {}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Fall);
        TDxf z;
        z.SchriftQuelle = &Schriften;
        z.Masseinheit = f.Masseinheit;
        const std::string text = Datei(f.Entities, f.Blocks, "", f.Header);
        std::istringstream q(text);
        z.LoadFromStream(q);
        ErwarteEndlicheElemente(z);
        EXPECT_EQ(z.Elemente.size(), f.Elemente);
        std::vector<std::string> hinweise = f.Hinweise;
        const int zeile = f.Zahl != nullptr ? ZeileVon(text, f.Zahl) : ZeileVon(text, "INSERT") - 1;
        // "@": the head line of the last INSERT (the drawing's own, after the blocks).
        const std::size_t einfuegung = std::min(text.rfind("\nINSERT\n"), text.size());
        const int letzteEinfuegung =
            static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(einfuegung), '\n')) + 1;
        for (std::string& h : hinweise) {
            if (h.find('#') != std::string::npos)
                h.replace(h.find('#'), 1, std::to_string(zeile));
            if (h.find('@') != std::string::npos)
                h.replace(h.find('@'), 1, std::to_string(letzteEinfuegung));
        }
        EXPECT_EQ(z.LadeHinweise, hinweise);
    }
    // A file full of them: the first twenty are named, the rest counted.
    std::string viele;
    for (int i = 0; i < 25; ++i)
        viele += "0|LINE|8|0|10|1e400|20|0|11|5|21|5|";
    Lies(Datei(viele + linie));
    EXPECT_EQ(Z.Elemente.size(), 1u);
    ASSERT_EQ(Z.LadeHinweise.size(), 21u);
    EXPECT_EQ(Z.LadeHinweise.back(), "5 weitere Zahlen liegen au\xDF" "erhalb des Zahlenbereichs");
}
