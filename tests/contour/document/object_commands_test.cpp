#include "contour/document/object_commands.h"

#include "../../toolpath/tool_path_host.h"
#include "contour/project/sel_project.h"
#include "test_folders.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kontur_objekte_test {

namespace tt = veltocam::toolpath::test;
namespace drawing = veltocam::drawing;
using namespace veltocam::contour;

// The drawing as text: kind, points (rounded to 1/1000) and mark of every element in order.
std::string Abbild(const TKonturDokument& d)
{
    std::ostringstream s;
    const auto r = [](drawing::Extended v) { return std::lround(static_cast<double>(v) * 1000); };
    for (const auto& e : d.Zeichnung().Elemente)
        s << int(e->Art) << ':' << r(e->P1.X) << ',' << r(e->P1.Y) << ',' << r(e->P2.X) << ',' << r(e->P2.Y) << ','
          << r(e->P2.Z) << ',' << e->Kennung << ';';
    return s.str();
}

// A drawing of three lines and a circle, in no order.
void Vier(TKonturDokument& d)
{
    auto& l = d.Zeichnung().Elemente;
    l.push_back(tt::Linie(50, 0, 60, 0));
    l.push_back(tt::Kreis(0, 0, 5));
    l.push_back(tt::Linie(10, 10, 20, 10));
    l.push_back(tt::Linie(-30, 5, -20, 5));
    d.Zeichnung().Leer = 0;
}

// Undo gives back the drawing before, redo the drawing after, twice over.
void HinUndZurueck(TKonturDokument& d, const std::string& vorher, const std::string& nachher)
{
    for (int runde = 0; runde < 2; ++runde) {
        VerlaufSchritt(d, true);
        EXPECT_EQ(Abbild(d), vorher) << runde;
        VerlaufSchritt(d, false);
        EXPECT_EQ(Abbild(d), nachher) << runde;
    }
}

} // namespace kontur_objekte_test

using namespace kontur_objekte_test;

TEST(KonturDokumentObjekte, CopyPasteCutAndDeleteRecordTheirUndo)
{
    tt::TestRueckfrage frage;
    TKonturDokument d(&frage);
    Vier(d);
    drawing::TEntityListe ablage;
    EXPECT_TRUE(ObjekteKopieren(d, {}, ablage).Signalton);
    EXPECT_TRUE(ObjekteEinfuegen(d, 0, ablage, "einf").Signalton);

    ObjekteKopieren(d, {0, 2}, ablage);
    ASSERT_EQ(ablage.size(), 2u);
    EXPECT_EQ(ablage[0]->Kennung, DokumentObjektKennungNeu);
    const std::string vorher = Abbild(d);
    const int p = EinfuegePosition({1}, -1, d.Zeichnung().Elemente.size());
    EXPECT_EQ(p, 2);
    const TDokumentErgebnis r = ObjekteEinfuegen(d, p, ablage, "einf");
    EXPECT_EQ(r.Markiert, (std::vector<int>{2, 3}));
    ASSERT_EQ(d.Zeichnung().Elemente.size(), 6u);
    EXPECT_EQ(d.Zeichnung().Elemente[2]->P1.X, 50);
    EXPECT_EQ(d.Zeichnung().Elemente[3]->P1.X, 10);
    EXPECT_TRUE(d.Laden.ZeichnungGeaendert);
    HinUndZurueck(d, vorher, Abbild(d));

    // Cut: the rows go into the clipboard and out of the drawing; undo puts them back.
    const std::string vorSchnitt = Abbild(d);
    const TDokumentErgebnis s = ObjekteEntfernen(d, {1, 4}, 4, &ablage, "aus");
    ASSERT_EQ(ablage.size(), 2u);
    EXPECT_EQ(ablage[1]->P1.X, 20 - 10); // the pasted copy of row 2 (10, 10)
    EXPECT_EQ(d.Zeichnung().Elemente.size(), 4u);
    EXPECT_EQ(s.Fokus, 1);
    HinUndZurueck(d, vorSchnitt, Abbild(d));

    // Delete leaves the clipboard alone.
    const std::string vorLoeschen = Abbild(d);
    ObjekteEntfernen(d, {0}, 0, nullptr, "weg");
    EXPECT_EQ(ablage.size(), 2u);
    HinUndZurueck(d, vorLoeschen, Abbild(d));
}

// A sort is taken back row by row; sorting the marked rows to the front keeps them marked.
TEST(KonturDokumentObjekte, SortIsUndoneAndRedone)
{
    TKonturDokument d;
    Vier(d);
    d.Verlauf().VerlaufZurueckAdd("frueher", 0, false, 0, 0, KopiereElement(*d.Zeichnung().Elemente[0]), {});
    for (int modus : {0, 3}) {
        SCOPED_TRACE(modus);
        const std::string vorher = Abbild(d);
        const TDokumentErgebnis r = ObjekteSortieren(d, 2, modus, {2, 3}, "sort");
        const std::string nachher = Abbild(d);
        ASSERT_NE(nachher, vorher);
        if (modus == 3) {
            EXPECT_EQ(r.Markiert, (std::vector<int>{0, 1}));
            EXPECT_EQ(d.Zeichnung().Elemente[0]->Art, drawing::entity_art::Kreis);
            EXPECT_EQ(d.Zeichnung().Elemente[1]->P1.X, 50);
        }
        HinUndZurueck(d, vorher, nachher);
    }
    // The entries before the sorts stay.
    EXPECT_EQ(d.Verlauf().Zurueck().size(), 3u);
    // Sorting what is sorted already changes nothing and records nothing.
    ObjekteSortieren(d, 2, 3, {0, 1}, "sort");
    EXPECT_EQ(d.Verlauf().Zurueck().size(), 3u);
}

// Appended files come in as new objects above and left of the drawing; undo removes them, redo
// brings them back; a broken file is reported, leaves nothing behind and leaves the drawing's
// append mode off.
TEST(KonturDokumentObjekte, AppendedFilesAreOneUndoStep)
{
    veltocam::testing::TempFolder ordner("anhang");
    const auto kaputt = ordner.write("kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\nkaputt\nkaputt\nkaputt\nkaputt\n");
    TKonturDokument d;
    Vier(d);
    const std::string vorher = Abbild(d);
    d.Zeichnung().BerechneGrenzen(20, false, false);
    const drawing::Extended links = d.Zeichnung().GrenzeMin.X, oben = d.Zeichnung().GrenzeMax.Y;
    std::vector<std::string> berichte;
    TAnhangEingabe eingabe;
    eingabe.Fehlerbericht = [&](int, const std::filesystem::path& datei, const std::string&) {
        berichte.push_back(datei.filename().string());
    };
    const TDokumentErgebnis r = DateienAnhaengen(
        d,
        {{kaputt, TAnhangArt::DXF}, {veltocam::testing::fixturePath("dxf/platte.dxf"), TAnhangArt::DXF}},
        "laden", eingabe);
    EXPECT_EQ(berichte, (std::vector<std::string>{"kaputt.dxf"}));
    EXPECT_EQ(d.Zeichnung().Anhaengen, 0);
    ASSERT_EQ(d.Zeichnung().Elemente.size(), 4u + 9u);
    EXPECT_EQ(r.Markiert.size(), 9u);
    EXPECT_EQ(r.Fokus, 4);
    // Moved to the upper left: the plate's lower left corner lies 10 above the old top.
    drawing::Extended minY = 1e9, minX = 1e9;
    for (std::size_t i = 4; i < d.Zeichnung().Elemente.size(); ++i) {
        const auto& e = *d.Zeichnung().Elemente[i];
        EXPECT_EQ(e.Kennung, DokumentObjektKennungNeu);
        if (e.Art == drawing::entity_art::Linie) {
            minX = std::min({minX, e.P1.X, e.P2.X});
            minY = std::min({minY, e.P1.Y, e.P2.Y});
        }
    }
    EXPECT_NEAR(static_cast<double>(minX), static_cast<double>(links), 1e-9);
    EXPECT_NEAR(static_cast<double>(minY), static_cast<double>(oben + 10), 1e-9);
    HinUndZurueck(d, vorher, Abbild(d));
    EXPECT_EQ(d.Verlauf().Zurueck().size(), 1u);
}

// Only the elements from AnzahlVorLaden on move: their box to the left edge of the extents
// given, 10 above their top; what was there before stays.
TEST(KonturDokumentObjekte, NewObjectsMoveAboveTheExtentsTheDrawingHadBefore)
{
    TKonturDokument d;
    Vier(d);
    const std::string alt = Abbild(d);
    auto& z = d.Zeichnung();
    z.Elemente.push_back(tt::Linie(100, 100, 110, 120));
    z.Elemente.push_back(tt::Kreis(105, 90, 2));
    z.AnzahlVorLaden = 4;
    DateiNachLadenVerschiebeNeueObjekteNachLinksUntenOben(z, drawing::Punkt3D(-30, -5, 0), drawing::Punkt3D(60, 10, 0));
    EXPECT_EQ(Abbild(d).substr(0, alt.size()), alt);
    // The new box (100 .. 110, 88 .. 120) starts at X -30 and Y 10 + 10.
    EXPECT_NEAR(static_cast<double>(z.Elemente[4]->P1.X), -30, 1e-9);
    EXPECT_NEAR(static_cast<double>(z.Elemente[4]->P1.Y), 20 + (100 - 88), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.Elemente[5]->P1.X), -30 + (105 - 100), 1e-9);
    EXPECT_NEAR(static_cast<double>(z.Elemente[5]->P1.Y), 20 + (90 - 88), 1e-9);
}

// Deleting an element cuts the links selections hold to it, and the history keeps no link.
TEST(KonturDokumentObjekte, DeletingCutsTheLinksOfSelectionsAndKeepsNoneInTheHistory)
{
    TKonturDokument d;
    auto& l = d.Zeichnung().Elemente;
    for (int i = 0; i < 3; ++i)
        l.push_back(tt::Linie(i, 0, i + 5, 0));
    auto& ebenen = d.Auftrag().EbenenList;
    ASSERT_FALSE(ebenen.empty());
    auto sel = drawing::NeueSelectListData();
    sel->EntryListe->push_back(drawing::KopiereDxfEntity(*l[1]));
    sel->EntryListe->back()->Verweis = l[1].get();
    const drawing::TIntDxfEntity* kopie = sel->EntryListe->back().get();
    ebenen.front()->Selektionen.push_back(std::move(sel));
    l[1]->Verweis = const_cast<drawing::TIntDxfEntity*>(kopie);
    l[1]->Marke = 5;

    ObjekteEntfernen(d, {1}, 1, nullptr, "weg");
    EXPECT_EQ(kopie->Verweis, nullptr);
    const auto& paar = d.Verlauf().Zurueck().front().Paare->front();
    ASSERT_NE(paar.Kopie, nullptr);
    EXPECT_EQ(paar.Kopie->Verweis, nullptr);
    EXPECT_EQ(paar.Kopie->Marke, 0);
    VerlaufSchritt(d, true);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1]->Verweis, nullptr);
}

// A project file adds its drawing's objects only, not its levels; a file of another extension
// is read as an NC program; a file that is not there adds and records nothing.
TEST(KonturDokumentObjekte, ASelFileAddsItsObjectsOnlyAndAnUnknownExtensionIsReadAsNc)
{
    veltocam::testing::TempFolder ordner("anhang");
    const auto sel = ordner.path() / "teil.SEL";
    {
        drawing::TDxf z;
        z.Layer.push_back(drawing::NeuerDxfLayer());
        z.LinienTypen.push_back(std::make_unique<drawing::TIntDxfLineType>());
        z.Elemente.push_back(tt::Linie(40, 40, 50, 40));
        drawing::TEbenenListe ebenen;
        for (int i = 0; i < 3; ++i)
            ebenen.push_back(drawing::NeueEbeneData());
        TSelProjekt p;
        p.Zeichnung = &z;
        p.Ebenen = &ebenen;
        ASSERT_TRUE(DateiSichernSelektion(p, sel));
    }
    const auto programm = ordner.write("programm.xyz", "G0 X0 Y0\r\nG1 X10 Y0 F1000\r\nG1 X10 Y10\r\n");
    TKonturDokument d;
    auto& l = d.Zeichnung().Elemente;
    l.push_back(tt::Linie(0, 0, 100, 0));
    l.push_back(tt::Linie(100, 0, 100, 50));
    const std::size_t ebenenVorher = d.Auftrag().EbenenList.size();

    ASSERT_FALSE(DateienAnhaengen(d, {{sel, TAnhangArt::SEL}}, "laden").Markiert.empty());
    ASSERT_EQ(l.size(), 3u);
    EXPECT_DOUBLE_EQ(static_cast<double>(l[2]->P1.X), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(l[2]->P1.Y), 60);
    EXPECT_EQ(d.Auftrag().EbenenList.size(), ebenenVorher);

    ASSERT_FALSE(DateienAnhaengen(d, {{programm, TAnhangArt::CNC}}, "laden").Markiert.empty());
    ASSERT_GT(l.size(), 3u);
    for (std::size_t i = 3; i < l.size(); ++i) {
        EXPECT_LT(l[i]->Typ, drawing::cnc_entity_type::Bohrung) << i;
        EXPECT_GE(l[i]->P1.Y, 70) << i;
    }
    EXPECT_EQ(d.Verlauf().Zurueck().size(), 2u);
    EXPECT_TRUE(DateienAnhaengen(d, {{ordner.path() / "fehlt.dxf", TAnhangArt::DXF}}, "laden").Markiert.empty());
    EXPECT_EQ(d.Verlauf().Zurueck().size(), 2u);
}

// Commands that reorder, add or take back elements tell the drawing, so that its end-point index
// (used by chain following) names every element at its present row without a content check.
TEST(KonturDokumentObjekte, EditsRenewTheDrawingsEndPointIndex)
{
    tt::TestRueckfrage frage;
    TKonturDokument d(&frage);
    Vier(d);
    drawing::TEntityListe ablage;
    ObjekteKopieren(d, {2}, ablage);
    // The row of the line ending at (20, 10) as the index has it, and as the list has it.
    const auto zeilen = [&] {
        std::vector<int> k;
        d.Zeichnung().Endpunkte(false).Kandidaten(20, 10, 0.1L, k);
        std::vector<int> soll;
        const auto& l = d.Zeichnung().Elemente;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i]->Art == drawing::entity_art::Linie && l[i]->P2.X == 20 && l[i]->P2.Y == 10)
                soll.push_back(static_cast<int>(i));
        EXPECT_EQ(k, soll);
        return soll;
    };
    ASSERT_EQ(zeilen(), (std::vector<int>{2}));
    struct TSchritt {
        const char* Name;
        std::function<void()> Tun;
    };
    const TSchritt schritte[] = {
        {"sort by X", [&] { ObjekteSortieren(d, 2, 1, {}, "sort"); }},
        {"undo", [&] { VerlaufSchritt(d, true); }},
        {"redo", [&] { VerlaufSchritt(d, false); }},
        {"paste", [&] { ObjekteEinfuegen(d, 0, ablage, "einf"); }},
        {"delete", [&] { ObjekteEntfernen(d, {0}, 0, nullptr, "weg"); }},
        {"undo the delete", [&] { VerlaufSchritt(d, true); }},
    };
    for (const TSchritt& s : schritte) {
        SCOPED_TRACE(s.Name);
        const auto stand = d.Zeichnung().ElementStand();
        s.Tun();
        EXPECT_NE(d.Zeichnung().ElementStand(), stand);
        EXPECT_FALSE(zeilen().empty());
    }
}
