#include <gtest/gtest.h>

#include <optional>

#include "contour/project/sel_drawing.h"

namespace veltocam::contour {
namespace {

using namespace drawing;

struct TGelesen {
    std::vector<std::string> Warnungen;
    std::optional<std::string> Fehler;
};

// Feeds a file's lines to the reader as the project reader does, a load error included.
TGelesen LeseSel(const std::string& Text, TDxf& Z, TEbenenListe& Ebenen, std::int32_t& Zaehler,
                 bool Anhaengen = false, const std::string& Version = "2")
{
    TSelZeichnungLeser leser(Z, Ebenen, Zaehler, Anhaengen);
    leser.Version = Version;
    TGelesen g;
    const auto zeilen = SelZeilenTeilen(Text);
    try {
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const TSelZeile z = SelZeileLesen(zeilen[i]);
            if (IstSelAbschnitt(z.Code))
                leser.Abschnitt(z.Code);
            else
                leser.Zeile(z.Code, z.Wert, i + 1);
        }
    } catch (const TSelLadeFehler& f) {
        g.Fehler = f.what();
    }
    leser.Abschliessen(g.Warnungen);
    return g;
}

std::string SchreibeSel(TDxf& Z, TEbenenListe& Ebenen)
{
    TSelSchreiber s;
    SchreibeSelZeichnung(s, Z, Ebenen);
    return s.Text();
}

TIntDxfEntity* Linie(TEntityListe& Liste, long double X1, long double Y1, long double X2, long double Y2)
{
    auto e = NeueDxfEntity(entity_art::Linie);
    e->P1 = {X1, Y1, 0};
    e->P2 = {X2, Y2, 0};
    Liste.push_back(std::move(e));
    return Liste.back().get();
}

// A drawing with every table filled and two levels: one with a selection linked to the
// drawing, with a pocket list, a tool band and a CNC list, and one with two bare selections.
struct TProjekt {
    TDxf Z;
    TEbenenListe Ebenen;

    TProjekt()
    {
        Z.AngBase = 90;
        Z.AngBaseFlag = 1;
        Z.ExtMax = {100, 50, 0};
        Z.GrenzeMin = {-1.5L, -2, 0};
        Z.GrenzeMaxOriginal = {7, 8, 9};
        Z.Rand = 12;
        for (const char* n : {"CONTINUOUS", "DASHED"}) {
            Z.LinienTypen.push_back(std::make_unique<TIntDxfLineType>());
            Z.LinienTypen.back()->Name = n;
        }
        Z.LinienTypen.back()->Muster = 2;
        for (const char* n : {"0", "KONTUR"}) {
            Z.Layer.push_back(NeuerDxfLayer());
            Z.Layer.back()->Name = n;
        }
        Z.Layer.back()->Farbe = 3;
        Z.Layer.back()->LinienTyp = 1;
        TIntDxfEntity* a = Linie(Z.Elemente, 0, 0, 100, 0);
        a->Layer = 1;
        a->AnzeigeFarbe = 0x0000FF;
        Linie(Z.Elemente, 100, 0, 100, 50)->Marke = -1;
        auto bogen = NeueDxfEntity(entity_art::Bogen);
        bogen->P1 = {50, 50, 0};
        bogen->P2 = {50, 0, 180};
        bogen->Flags = 5;
        Z.Elemente.push_back(std::move(bogen));
        auto text = NeueDxfEntity(entity_art::Text);
        text->Text = "Zeile 1\r\nZeile 2";
        text->Drehung = 1.0L / 3;
        text->StyleIndex = 1;
        Z.Elemente.push_back(std::move(text));
        Z.Elemente.back()->Z3 = 0.00005L;

        Z.Bloecke.push_back(std::make_unique<TIntDxfBlocks>());
        Z.Bloecke.back()->Name = "LEER";
        Z.Bloecke.push_back(std::make_unique<TIntDxfBlocks>());
        Z.Bloecke.back()->Name = "MIT";
        Z.Bloecke.back()->Basis = {1, 2, 3};
        Z.Bloecke.back()->Elemente = std::make_unique<TEntityListe>();
        Linie(*Z.Bloecke.back()->Elemente, 0, 0, 1, 1);
        Z.Zusatzelemente.push_back(NeueDxfEntity(entity_art::Kreis));
        Z.Zusatzelemente.back()->P2.X = 4;
        Z.Styles.push_back(std::make_unique<TIntDxfStyle>());
        Z.Styles.back()->Name = "STANDARD";
        Z.Styles.back()->Schrift = "TXT";
        Z.Styles.back()->Hoehe = 2.5L;

        auto e1 = NeueEbeneData();
        e1->StartZ = 0;
        e1->EndZ = -5.5;
        e1->Beschreibung = "Außen";
        e1->Werkzeug = {"T1", "T2 ", ""};
        e1->WerkzeugAktiv = {1, 0, 1};
        e1->WerkzeugRadius = {3, 2, 1.5};
        e1->Durchmesser = 6;
        e1->AktSelektion = 0;
        auto s = NeueSelectListData();
        s->Befehlstyp = kontur_type::G41;
        s->Knopf = 3;
        s->Texte = {"Kontur", "M8", ""};
        s->Aufmass = {0.2, 0.1, 0};
        s->HelixEinmal = 1;
        for (std::size_t i = 0; i < 2; ++i) {
            s->EntryListe->push_back(KopiereDxfEntity(*Z.Elemente[i]));
            s->EntryListe->back()->Verweis = Z.Elemente[i].get();
        }
        s->TaschenListe = std::make_unique<TEntityListe>();
        s->WerkzeugBahnen[1] = std::make_unique<TEntityListe>();
        s->WerkzeugBahnen[1]->push_back(KopiereDxfEntity(*s->EntryListe->front()));
        s->CNCListe[2] = std::make_unique<EntryListCNC>();
        Linie(*s->CNCListe[2], 1, 2, 3, 4)->Typ = cnc_entity_type::LinieG41;
        e1->Selektionen.push_back(std::move(s));
        Ebenen.push_back(std::move(e1));

        auto e2 = NeueEbeneData();
        e2->Selektionen.push_back(NeueSelectListData());
        e2->Selektionen.push_back(NeueSelectListData());
        Linie(*e2->Selektionen.back()->EntryListe, 0, 0, 1, 0);
        Ebenen.push_back(std::move(e2));
        Ebenen.push_back(NeueEbeneData());
    }
};

TEST(SelZeichnung, RoundTripKeepsDrawingLevelsSelectionsAndLists)
{
    TProjekt p;
    const std::string text = SchreibeSel(p.Z, p.Ebenen);

    TDxf z;
    TEbenenListe ebenen;
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, z, ebenen, zaehler);
    ASSERT_FALSE(g.Fehler) << *g.Fehler;
    EXPECT_TRUE(g.Warnungen.empty());
    // Written again, the file is the same, so every stored field came back.
    EXPECT_EQ(SchreibeSel(z, ebenen), text);

    ASSERT_EQ(z.Elemente.size(), 4u);
    EXPECT_EQ(z.Elemente[3]->Text, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(z.Elemente[3]->Z3, 0.00005L);
    EXPECT_EQ(z.GrenzeMaxOriginal.Z, 9);
    EXPECT_EQ(z.GrenzeMin.X, -1.5L);
    ASSERT_EQ(z.Bloecke.size(), 2u);
    EXPECT_FALSE(z.Bloecke[0]->Elemente);
    ASSERT_TRUE(z.Bloecke[1]->Elemente);
    EXPECT_EQ(z.Bloecke[1]->Elemente->size(), 1u);
    ASSERT_EQ(ebenen.size(), 3u);
    const TSelectListData& s = *ebenen[0]->Selektionen[0];
    EXPECT_EQ(s.EntryListe->at(0)->Verweis, z.Elemente[0].get());
    EXPECT_EQ(s.EntryListe->at(1)->Verweis, z.Elemente[1].get());
    EXPECT_TRUE(s.TaschenListe && s.TaschenListe->empty());
    EXPECT_FALSE(s.WerkzeugBahnen[0]);
    ASSERT_TRUE(s.WerkzeugBahnen[1]);
    EXPECT_EQ(s.WerkzeugBahnen[1]->at(0)->Verweis, nullptr);
    ASSERT_TRUE(s.CNCListe[2]);
    EXPECT_EQ(s.CNCListe[2]->at(0)->Typ, cnc_entity_type::LinieG41);
    EXPECT_EQ(ebenen[0]->Werkzeug[1], "T2 ");
    // Selections are numbered from the counter across all levels in file order.
    EXPECT_EQ(ebenen[0]->Selektionen[0]->Laufnummer, 1);
    EXPECT_EQ(ebenen[1]->Selektionen[0]->Laufnummer, 2);
    EXPECT_EQ(ebenen[1]->Selektionen[1]->Laufnummer, 3);
    EXPECT_EQ(zaehler, 4);
    EXPECT_TRUE(ebenen[2]->Selektionen.empty());
}

TEST(SelZeichnung, WrittenLinesOfElementsBlocksAndBareRecords)
{
    TDxf z;
    TEbenenListe ebenen;
    Linie(z.Elemente, 0, 0, 0, 0);
    z.Bloecke.push_back(std::make_unique<TIntDxfBlocks>());
    ebenen.push_back(NeueEbeneData());
    ebenen.push_back(NeueEbeneData());
    ebenen.back()->Selektionen.push_back(NeueSelectListData());
    ebenen.back()->Selektionen.back()->EntryListe->push_back(KopiereDxfEntity(*z.Elemente[0]));
    ebenen.back()->Selektionen.back()->EntryListe->back()->Verweis = z.Elemente[0].get();
    auto clip = NeueDxfEntity(entity_art::Linie);
    clip->Kennung = -99;
    clip->Marke = 5;
    clip->AnzeigeFarbe = 0xFF;
    z.Zusatzelemente.push_back(std::move(clip));
    const auto zeilen = SelZeilenTeilen(SchreibeSel(z, ebenen));

    auto ab = [&](const std::string& kopf) {
        const auto it = std::find(zeilen.begin(), zeilen.end(), kopf);
        EXPECT_NE(it, zeilen.end()) << kopf;
        return static_cast<std::size_t>(it - zeilen.begin());
    };
    // A line with the defaults only: fourteen lines.
    const std::size_t e = ab("720  ") + 1;
    const std::vector<std::string> linie{" -2  ", "  0 0", "  4 0", "  5 3", "  6 0", "  7 0", "  8 0", " 10 0",
                                         " 30 0", " 31 0", " 32 0", " 33 0", " 34 0", " 35 0"};
    EXPECT_EQ(std::vector<std::string>(zeilen.begin() + e, zeilen.begin() + e + 14), linie);
    EXPECT_EQ(zeilen[e + 14], "730  ");
    // A block without element list: "  1 0" and no " -6  ".
    const std::size_t b = ab("750  ");
    EXPECT_EQ(zeilen[b + 3], "  1 0");
    EXPECT_EQ(zeilen[b + 7], "760  ");
    // A clipboard copy is written, and left, as a plain element.
    EXPECT_EQ(z.Zusatzelemente[0]->Kennung, 0);
    EXPECT_EQ(z.Zusatzelemente[0]->Marke, 0);
    EXPECT_EQ(z.Zusatzelemente[0]->AnzeigeFarbe, -1);
    // A level without selections: only its marker and codes; a selection with "-13" only.
    const std::size_t l = ab("780  ");
    EXPECT_EQ(zeilen[l + 1], "-30  ");
    const std::size_t sel = ab("-12  ");
    EXPECT_EQ(std::count(zeilen.begin() + static_cast<std::ptrdiff_t>(l), zeilen.end(), "-30  "), 2);
    EXPECT_EQ(zeilen[sel + 24], "-13  ");
    EXPECT_EQ(zeilen[sel + 32], "  9 0");
    EXPECT_EQ(sel + 40, zeilen.size());
}

TEST(SelZeichnung, IndicesOutOfRangeAreReportedAndDropped)
{
    const std::string text =
        "720  \r\n"
        " -2  \r\n  0 1\r\n  8 0\r\n"      // layer 1 of one layer: dropped (line 3)
        " -2  \r\n  0 0\r\n  8 7\r\n"      // kind 7: dropped (line 7)
        " -2  \r\n  0 0\r\n 11 9\r\n"      // pattern 9: dropped (line 10)
        " -2  \r\n  0 0\r\n 30 5\r\n"      // kept
        "740  \r\n -4  \r\n  0 0\r\n  2 3\r\n" // line type 3 of none: 0 (line 17)
        "780  \r\n-30  \r\n 12 4\r\n"      // current selection 4 of one (line 20)
        "-12  \r\n-13  \r\n -2  \r\n  9 3\r\n  9 4\r\n -2  \r\n  9 -7\r\n";
    TDxf z;
    TEbenenListe ebenen;
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, z, ebenen, zaehler);
    ASSERT_FALSE(g.Fehler) << *g.Fehler;
    ASSERT_EQ(z.Elemente.size(), 1u);
    EXPECT_EQ(z.Elemente[0]->P1.X, 5);
    EXPECT_EQ(z.Layer[0]->LinienTyp, 0);
    EXPECT_EQ(ebenen[0]->AktSelektion, -1);
    const auto& liste = *ebenen[0]->Selektionen[0]->EntryListe;
    ASSERT_EQ(liste.size(), 2u);
    // Index 3 is the kept element in the file's numbering; 4 and -7 are refused.
    EXPECT_EQ(liste[0]->Verweis, nullptr);
    EXPECT_EQ(liste[1]->Verweis, nullptr);
    for (const char* zeile : {"Zeile 3:", "Zeile 7:", "Zeile 10:", "Zeile 17:", "Zeile 20:", "Zeile 25:", "Zeile 27:"}) {
        const bool da = std::any_of(g.Warnungen.begin(), g.Warnungen.end(),
                                    [&](const std::string& w) { return w.rfind(zeile, 0) == 0; });
        EXPECT_TRUE(da) << zeile;
    }
}

TEST(SelZeichnung, LinkToADroppedElementIsCleared)
{
    const std::string text = "720  \r\n -2  \r\n  0 0\r\n -2  \r\n  0 5\r\n740  \r\n -4  \r\n"
                             "780  \r\n-30  \r\n-12  \r\n-13  \r\n -2  \r\n  9 1\r\n -2  \r\n  9 0\r\n";
    TDxf z;
    TEbenenListe ebenen;
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, z, ebenen, zaehler);
    ASSERT_FALSE(g.Fehler);
    ASSERT_EQ(z.Elemente.size(), 1u);
    const auto& liste = *ebenen[0]->Selektionen[0]->EntryListe;
    EXPECT_EQ(liste[0]->Verweis, nullptr);
    EXPECT_EQ(liste[1]->Verweis, z.Elemente[0].get());
    EXPECT_EQ(g.Warnungen.size(), 1u);
}

TEST(SelZeichnung, AValueThatIsNoNumberStopsAndKeepsWhatWasRead)
{
    const std::string text = "780  \r\n-30  \r\n  0 1\r\n-30  \r\n  0 abc\r\n-30  \r\n";
    TDxf z;
    TEbenenListe ebenen;
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, z, ebenen, zaehler);
    ASSERT_TRUE(g.Fehler);
    EXPECT_NE(g.Fehler->find("Zeile 5"), std::string::npos);
    ASSERT_EQ(ebenen.size(), 2u);
    EXPECT_EQ(ebenen[0]->StartZ, 1);
}

TEST(SelZeichnung, ValueLinesWithoutTheirRecord)
{
    struct Fall {
        const char* Text;
        bool Fehler;
    };
    const Fall faelle[] = {
        {"720  \r\n  0 0\r\n", true},          {"730  \r\n  0 X\r\n", true},
        {"740  \r\n  1 3\r\n", true},          {"770  \r\n  0 S\r\n", true},
        {"750  \r\n  0 B\r\n", false},         {"780  \r\n  0 1\r\n", false},
        {"780  \r\n-12  \r\n", true},          {"780  \r\n-30  \r\n-13  \r\n", true},
        {"780  \r\n-30  \r\n-12  \r\n-15  \r\n  0 0\r\n", true},
        {"750  \r\n -5  \r\n -6  \r\n 30 1\r\n", true},
    };
    for (const auto& f : faelle) {
        TDxf z;
        TEbenenListe ebenen;
        std::int32_t zaehler = 1;
        EXPECT_EQ(LeseSel(f.Text, z, ebenen, zaehler).Fehler.has_value(), f.Fehler) << f.Text;
    }
}

TEST(SelZeichnung, VersionOneAndLevelFilesWithoutDiameter)
{
    const std::string text = "720  \r\n -2  \r\n  0 0\r\n 22 -4\r\n780  \r\n-30  \r\n  7 2.5\r\n";
    for (const char* version : {"1", "2"}) {
        TDxf z;
        TEbenenListe ebenen;
        std::int32_t zaehler = 1;
        ASSERT_FALSE(LeseSel(text, z, ebenen, zaehler, false, version).Fehler);
        EXPECT_EQ(z.Elemente[0]->Z3, std::string(version) == "1" ? -4 : 0);
        EXPECT_EQ(ebenen[0]->Durchmesser, 2.5);
    }
}

TEST(SelZeichnung, AppendingShiftsLayerAndLineTypeIndicesAndLeavesTheRestAlone)
{
    const std::string text = "710  \r\n  0 45\r\n720  \r\n -2  \r\n  0 1\r\n  2 -1\r\n"
                             "730  \r\n -3  \r\n -3  \r\n740  \r\n -4  \r\n  2 0\r\n -4  \r\n  2 1\r\n"
                             "750  \r\n -5  \r\n780  \r\n-30  \r\n";
    TProjekt p;
    p.Z.LinienTypen.push_back(std::make_unique<TIntDxfLineType>());
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, p.Z, p.Ebenen, zaehler, true);
    ASSERT_FALSE(g.Fehler);
    EXPECT_TRUE(g.Warnungen.empty());
    ASSERT_EQ(p.Z.LinienTypen.size(), 5u);
    ASSERT_EQ(p.Z.Layer.size(), 4u);
    EXPECT_EQ(p.Z.Layer[2]->LinienTyp, 3);
    EXPECT_EQ(p.Z.Layer[3]->LinienTyp, 4);
    ASSERT_EQ(p.Z.Elemente.size(), 5u);
    EXPECT_EQ(p.Z.Elemente[4]->Layer, 3);
    EXPECT_EQ(p.Z.Elemente[4]->Marke, 0);
    EXPECT_EQ(p.Z.AngBase, 90);
    EXPECT_EQ(p.Z.Bloecke.size(), 2u);
    EXPECT_EQ(p.Ebenen.size(), 3u);
}

TEST(SelZeichnung, RepeatedListMarkersReplaceTheirListSafely)
{
    // A crafted file names the pocket list and a block's element list twice; the first lists
    // held elements whose layer is only checked at the end.
    const std::string text = "740  \r\n -4  \r\n  0 0\r\n"
                             "780  \r\n-30  \r\n-12  \r\n-13  \r\n-14  \r\n -2  \r\n  0 7\r\n  8 9\r\n"
                             "-14  \r\n -2  \r\n  0 0\r\n"
                             "750  \r\n -5  \r\n  0 B\r\n -6  \r\n -2  \r\n  0 9\r\n -6  \r\n";
    TDxf z;
    TEbenenListe ebenen;
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, z, ebenen, zaehler);
    ASSERT_FALSE(g.Fehler) << *g.Fehler;
    ASSERT_EQ(ebenen.size(), 1u);
    ASSERT_TRUE(ebenen[0]->Selektionen[0]->TaschenListe);
    EXPECT_EQ(ebenen[0]->Selektionen[0]->TaschenListe->size(), 1u);
    ASSERT_TRUE(z.Bloecke[0]->Elemente);
    EXPECT_TRUE(z.Bloecke[0]->Elemente->empty());
}

TEST(SelZeichnung, LineBreaksInPlainTextsCannotSplitTheFile)
{
    // Texts of the plain kind are written unchanged on one line; a line break in one must not
    // turn its rest into lines of their own (here a further level and a selection field).
    TDxf z;
    TEbenenListe ebenen;
    ebenen.push_back(NeueEbeneData());
    ebenen[0]->Beschreibung = "Kante\r\n-30  ";
    ebenen[0]->Selektionen.push_back(NeueSelectListData());
    ebenen[0]->Selektionen[0]->Texte[1] = "M8\n  9 abc";
    z.Layer.push_back(NeuerDxfLayer());
    z.Layer[0]->Name = "A\rB \"C\" ";
    const std::string text = SchreibeSel(z, ebenen);

    TDxf z2;
    TEbenenListe ebenen2;
    std::int32_t zaehler = 1;
    const TGelesen g = LeseSel(text, z2, ebenen2, zaehler);
    ASSERT_FALSE(g.Fehler) << *g.Fehler;
    ASSERT_EQ(ebenen2.size(), 1u);
    EXPECT_EQ(ebenen2[0]->Beschreibung, "Kante  -30  ");
    EXPECT_EQ(ebenen2[0]->Selektionen[0]->Texte[1], "M8   9 abc");
    EXPECT_EQ(ebenen2[0]->Selektionen[0]->Verweilzeit, ebenen[0]->Selektionen[0]->Verweilzeit);
    ASSERT_EQ(z2.Layer.size(), 1u);
    EXPECT_EQ(z2.Layer[0]->Name, "A B \"C\" ");
}

} // namespace
} // namespace veltocam::contour
