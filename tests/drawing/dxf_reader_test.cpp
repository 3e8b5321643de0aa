#include "drawing/dxf_reader.h"
#include "drawing/dxf_groups.h"
#include "drawing/tdxf.h"
#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"

#include "test_fonts.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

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

TEST_F(DxfLesen, ExtrusionFromBelowMirrorsX)
{
    Lies(Datei("0|LINE|10|1|20|2|11|3|21|4|230|-1"
               "|0|ARC|10|5|20|0|40|2|50|0|51|90|230|-1"
               "|0|SOLID|10|0|20|0|11|10|21|0|0|SOLID|10|0|20|0|11|10|21|0|12|10|22|10|13|10|23|10"));
    ASSERT_EQ(Z.Elemente.size(), 2u + 1u + 3u);
    ErwartePunkt(Z.Elemente[0]->P1, -1, 2);
    ErwartePunkt(Z.Elemente[0]->P2, -3, 4);
    const auto& b = *Z.Elemente[1];
    ErwartePunkt(b.P1, -5, 0);
    EXPECT_NEAR(double(b.P2.Y), 90, 1e-9);
    EXPECT_NEAR(double(b.P2.Z), 180, 1e-9);
    // The two-corner solid keeps its one edge; the one with equal third and fourth corner closes
    // from the third corner back to the first.
    ErwartePunkt(Z.Elemente[5]->P1, 10, 10);
    ErwartePunkt(Z.Elemente[5]->P2, 0, 0);
}

TEST_F(DxfLesen, EllipseSeenFromBelowKeepsItsMirroredHalf)
{
    // A quarter of the ellipse about (10, 0) with axes 4 and 2, from (14, 0) to (10, 2), seen
    // from below: the quarter from (-14, 0) to (-10, 2).
    for (const char* ende : {"1.5707963267948966", "6.283185307179586"}) {
        Lies(Datei(std::string("0|ELLIPSE|10|10|20|0|11|4|21|0|40|0.5|41|0|42|") + ende + "|230|-1"));
        ASSERT_FALSE(Z.Elemente.empty());
        const bool viertel = ende[0] == '1';
        bool oben = false, unten = false;
        for (const auto& e : Z.Elemente) {
            for (const bool start : {true, false}) {
                Extended x = 0, y = 0;
                start ? EntityStartPunkt(*e, x, y) : EntityEndPunkt(*e, x, y);
                EXPECT_LE(double(x), viertel ? -10 + 1e-9 : -6 + 1e-9);
                oben |= PunktGleich(x, y, -10, 2, 1e-6L);
                unten |= PunktGleich(x, y, -10, -2, 1e-6L);
                if (viertel) {
                    EXPECT_GE(double(y), -1e-9);
                }
            }
        }
        EXPECT_TRUE(oben);
        EXPECT_EQ(unten, !viertel); // the full ellipse stays whole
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
