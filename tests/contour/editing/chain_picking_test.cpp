#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <malloc.h>
#include <string>
#include <vector>

#include "../../toolpath/tool_path_host.h"
#include "contour/editing/chain_picking.h"
#include "drawing/element_geometry.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::TSelectListData;
using toolpath::modal_result::Erster;
namespace art = toolpath::selektion_art;

// A drawing, a job with one level, a scripted question interface and a recording view.
struct KettenAuswahl : ::testing::Test {
    TWerkzeugTabelle Werkzeuge;
    toolpath::test::TestRueckfrage Rueckfrage;
    toolpath::test::TestAnsicht Ansicht;
    drawing::TDxf Zeichnung;
    TKonturAuftrag Auftrag{&Werkzeuge, nullptr, &Rueckfrage, &Ansicht};
    TKettenAuswahl Auswahl{Auftrag};

    KettenAuswahl() { Auftrag.Zeichnung = &Zeichnung; }

    void Linie(double X1, double Y1, double X2, double Y2)
    {
        Zeichnung.Elemente.push_back(toolpath::test::Linie(X1, Y1, X2, Y2));
    }
    // A counter-clockwise rectangle of four lines from (X, Y), 100 by 50.
    void Rechteck(double X, double Y)
    {
        Linie(X, Y, X + 100, Y);
        Linie(X + 100, Y, X + 100, Y + 50);
        Linie(X + 100, Y + 50, X, Y + 50);
        Linie(X, Y + 50, X, Y);
    }
    // An open chain of three lines: (0,0)-(40,0)-(40,40)-(80,40).
    void Treppe()
    {
        Linie(0, 0, 40, 0);
        Linie(40, 0, 40, 40);
        Linie(40, 40, 80, 40);
    }
    void Klick(int Art, double X, double Y)
    {
        Auftrag.Parameter.ToolBarS1 = Art;
        Auswahl.Klick(X, Y, false);
    }
    std::vector<int> Marken(std::size_t Von, std::size_t Bis) const
    {
        std::vector<int> m;
        for (std::size_t i = Von; i < Bis; ++i)
            m.push_back(Zeichnung.Elemente[i]->Marke);
        return m;
    }
    drawing::TEbeneData& Ebene() { return *Auftrag.EbenenList[0]; }
    TSelectListData& Sel(std::size_t K) { return *Ebene().Selektionen.at(K); }
    std::size_t Anzahl(std::size_t K) { return Sel(K).EntryListe->size(); }
    // The drawing elements the selection's copies came from, in list order.
    std::vector<const drawing::TIntDxfEntity*> Quellen(std::size_t K)
    {
        std::vector<const drawing::TIntDxfEntity*> q;
        for (const auto& e : *Sel(K).EntryListe)
            q.push_back(e->Verweis);
        return q;
    }
    const drawing::TIntDxfEntity* Element(std::size_t I) const { return Zeichnung.Elemente[I].get(); }
};

TEST_F(KettenAuswahl, RechteckeWerdenGeschlosseneKonturenMitMarkenJeSelektion)
{
    Rechteck(0, 0);
    Rechteck(200, 0);
    Klick(art::Kontur, 50, 1);
    Klick(art::Kontur, 250, 1);

    EXPECT_TRUE(Rueckfrage.Fragen.empty());
    ASSERT_EQ(Ebene().Selektionen.size(), 2u);
    EXPECT_EQ(Marken(0, 4), (std::vector<int>{-1, 1, 1, 1}));
    EXPECT_EQ(Marken(4, 8), (std::vector<int>{-2, 2, 2, 2}));
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(Sel(k).Geschlossen, 1);
        EXPECT_EQ(Sel(k).Art, art::Kontur);
        EXPECT_EQ(Anzahl(k), 4u);
        EXPECT_EQ(Sel(k).EntryListe->front()->Marke, -static_cast<int>(k + 1));
        for (const auto& e : *Sel(k).EntryListe)
            EXPECT_EQ(e->Verweis->Verweis, e.get());
    }
    EXPECT_EQ(Sel(0).Laufnummer + 1, Sel(1).Laufnummer);
}

TEST_F(KettenAuswahl, EinzelnerKreisIstEineKontur)
{
    Zeichnung.Elemente.push_back(toolpath::test::Kreis(0, 0, 10));
    Klick(art::Kontur, 9, 0);

    EXPECT_TRUE(Rueckfrage.Fragen.empty());
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Anzahl(0), 1u);
    EXPECT_EQ(Sel(0).Art, art::Kontur);
}

TEST_F(KettenAuswahl, OffenesEndeFragtUndSchliesstMitGerade)
{
    Treppe();
    Klick(art::Kontur, 20, 1);

    ASSERT_EQ(Rueckfrage.Fragen.size(), 1u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Text.rfind("Das Ende der Kontursuche in der Suchrichtung ist erreicht!", 0), 0u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Knoepfe, (std::vector<std::string>{"Gerade", "Richtung", "Fertig", "Abbrechen"}));
    // Both chain ends are marked while the question is open.
    ASSERT_EQ(Ansicht.Kreise.size(), 2u);
    EXPECT_EQ(Ansicht.Kreise[0].Radius, 4);
    EXPECT_EQ(Ansicht.Kreise[1].X, 80);
    // The default "Gerade" closes the gap with a line.
    EXPECT_EQ(Anzahl(0), 4u);
    EXPECT_EQ(Sel(0).Geschlossen, 1);
    EXPECT_EQ(Sel(0).Art, art::Kontur);
}

TEST_F(KettenAuswahl, OffenesEndeFertigOderAbbrechen)
{
    Treppe();
    Rueckfrage.Antworten = {Erster + 2}; // "Fertig"
    Klick(art::Kontur, 20, 1);
    EXPECT_EQ(Anzahl(0), 3u);
    EXPECT_EQ(Sel(0).Geschlossen, 0);
    EXPECT_EQ(Sel(0).Art, art::Weiter);

    Rueckfrage.Antworten = {Erster + 3}; // "Abbrechen" on a second chain
    Linie(0, 100, 10, 100);
    Linie(10, 100, 10, 110);
    Klick(art::Kontur, 5, 101);
    EXPECT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Marken(3, 5), (std::vector<int>{0, 0}));
}

TEST_F(KettenAuswahl, RichtungSuchtRueckwaertsUndFragtErneut)
{
    Treppe();
    Rueckfrage.Antworten = {Erster + 1, Erster + 1}; // "Richtung", then "Fertig"
    Klick(art::Kontur, 39, 20);                      // the middle line, run upwards

    ASSERT_EQ(Rueckfrage.Fragen.size(), 2u);
    EXPECT_EQ(Rueckfrage.Fragen[1].Text.rfind("Das Ende der Kontursuche in der andere Richtung ist erreicht!", 0), 0u);
    EXPECT_EQ(Rueckfrage.Fragen[1].Knoepfe, (std::vector<std::string>{"Gerade", "Fertig", "Abbrechen"}));
    EXPECT_EQ(Anzahl(0), 3u);
    EXPECT_EQ(Sel(0).Geschlossen, 0);
    // Strung from the far start: first line, middle line, last line.
    EXPECT_EQ(Quellen(0), (std::vector<const drawing::TIntDxfEntity*>{Element(0), Element(1), Element(2)}));
    EXPECT_EQ(Marken(0, 3), (std::vector<int>{-1, 1, 1}));
}

// The backward pass puts each element it finds in front of those it found before. Whenever a
// question is asked on the way (here two junctions, then the second open end), the selection's list
// already stands in that order: the elements of the forward pass, then those of the backward pass
// from the latest found.
TEST(KettenAuswahlRueckwaerts, BeiJederFrageStehtDieListeInIhrerFolge)
{
    struct TListenFragen : toolpath::test::TestRueckfrage {
        const drawing::TEbeneData* Ebene = nullptr;
        std::vector<std::vector<const drawing::TIntDxfEntity*>> Gesehen;
        int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard, int L,
                  int O) override
        {
            std::vector<const drawing::TIntDxfEntity*> q;
            if (Ebene != nullptr && !Ebene->Selektionen.empty())
                for (const auto& e : *Ebene->Selektionen.front()->EntryListe)
                    q.push_back(e->Verweis);
            Gesehen.push_back(q);
            return TestRueckfrage::Frage(Text, Knoepfe, Standard, L, O);
        }
    };
    TWerkzeugTabelle werkzeuge;
    TListenFragen fragen;
    toolpath::test::TestAnsicht ansicht;
    drawing::TDxf zeichnung;
    TKonturAuftrag auftrag{&werkzeuge, nullptr, &fragen, &ansicht};
    auftrag.Zeichnung = &zeichnung;
    TKettenAuswahl auswahl{auftrag};
    fragen.Ebene = auftrag.EbenenList.at(0).get();
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{
             {0, 0, 10, 0}, {10, 0, 20, 0}, {20, 0, 30, 0}, {30, 0, 40, 0}, // L0 .. L3
             {10, 0, 10, -10}, {0, 0, 0, 10}, {0, 0, -10, 0}}) {             // B1, B2, B3
        zeichnung.Elemente.push_back(toolpath::test::Linie(x1, y1, x2, y2));
    }
    const auto e = [&](std::size_t I) -> const drawing::TIntDxfEntity* { return zeichnung.Elemente[I].get(); };
    // "Richtung" at the first end; at (10, 0) L0 ("Orange"), at (0, 0) B3 ("Grün"); "Fertig".
    fragen.Antworten = {Erster + 1, Erster, Erster + 1, Erster + 1};
    auftrag.Parameter.ToolBarS1 = art::Kontur;
    auswahl.Klick(25, 1, false);

    using Folge = std::vector<const drawing::TIntDxfEntity*>;
    ASSERT_EQ(fragen.Gesehen.size(), 4u);
    EXPECT_EQ(fragen.Fragen[1].Text.rfind("Kontur Selektion: (Verzweigung)", 0), 0u);
    EXPECT_EQ(fragen.Fragen[2].Text.rfind("Kontur Selektion: (Verzweigung)", 0), 0u);
    EXPECT_EQ(fragen.Gesehen[1], (Folge{e(2), e(3), e(1)}));
    EXPECT_EQ(fragen.Gesehen[2], (Folge{e(2), e(3), e(0), e(1)}));
    EXPECT_EQ(fragen.Gesehen[3], (Folge{e(2), e(3), e(6), e(0), e(1)}));
    // Strung from the far end: B3, L0, L1, L2, L3.
    Folge ende;
    for (const auto& k : *auftrag.EbenenList.at(0)->Selektionen.at(0)->EntryListe)
        ende.push_back(k->Verweis);
    EXPECT_EQ(ende, (Folge{e(6), e(0), e(1), e(2), e(3)}));
}

TEST_F(KettenAuswahl, VerzweigungFragtNachDemWeiterenObjekt)
{
    Linie(0, 0, 10, 0);
    Linie(10, 0, 20, 0);
    Linie(10, 0, 10, 10);
    Rueckfrage.Antworten = {Erster + 1, Erster + 2}; // "Grün", then "Fertig" at the open end
    Klick(art::Kontur, 5, 1);

    ASSERT_GE(Rueckfrage.Fragen.size(), 1u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Text.rfind("Kontur Selektion: (Verzweigung)", 0), 0u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Knoepfe,
              (std::vector<std::string>{"Orange", "Gr\xFCn", "Anderen", "Fertig", "Abbrechen"}));
    EXPECT_EQ(Ansicht.Kreise.at(0).Radius, 5);
    EXPECT_EQ(Ansicht.Kreise.at(0).X, 10);
    EXPECT_EQ(Quellen(0), (std::vector<const drawing::TIntDxfEntity*>{Element(0), Element(2)}));
    EXPECT_EQ(Element(1)->Marke, 0);
}

TEST_F(KettenAuswahl, VerzweigungAbbrechenVerwirftDieSelektion)
{
    Linie(0, 0, 10, 0);
    Linie(10, 0, 20, 0);
    Linie(10, 0, 10, 10);
    Rueckfrage.Antworten = {Erster + 4};
    Klick(art::Kontur, 5, 1);

    EXPECT_EQ(Rueckfrage.Fragen.size(), 1u);
    EXPECT_TRUE(Ebene().Selektionen.empty());
    EXPECT_EQ(Marken(0, 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(KettenAuswahl, EinzelEntferntEinElementKonturDieGanzeSelektion)
{
    Treppe();
    Klick(art::Einzel, 20, 1);
    Klick(art::Weiter, 41, 20);
    Klick(art::Weiter, 60, 41);
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Anzahl(0), 3u);
    EXPECT_EQ(Sel(0).Art, art::Weiter);
    EXPECT_EQ(Marken(0, 3), (std::vector<int>{-1, 1, 1}));

    Klick(art::Einzel, 41, 20);
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Quellen(0), (std::vector<const drawing::TIntDxfEntity*>{Element(0), Element(2)}));
    EXPECT_EQ(Element(1)->Marke, 0);
    EXPECT_EQ(Sel(0).Art, art::Weiter);

    Klick(art::Kontur, 20, 1);
    EXPECT_TRUE(Ebene().Selektionen.empty());
    EXPECT_EQ(Marken(0, 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(KettenAuswahl, StartEndeFolgtDerKetteBisZumZiel)
{
    Treppe();
    Linie(80, 40, 120, 40);
    Klick(art::StartEnde, 20, 1);
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Anzahl(0), 1u);

    Klick(art::StartEnde, 60, 41);
    EXPECT_TRUE(Rueckfrage.Fragen.empty());
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Quellen(0), (std::vector<const drawing::TIntDxfEntity*>{Element(0), Element(1), Element(2)}));
    EXPECT_EQ(Sel(0).Art, art::StartEnde);
    EXPECT_EQ(Element(3)->Marke, 0);
}

TEST_F(KettenAuswahl, SchraegeNimmtKeineWeiterenElemente)
{
    Treppe();
    Auftrag.Parameter.ToolBarB1 = toolpath::knopf::G40;
    Klick(art::Schraeg, 20, 1);
    Klick(art::Weiter, 41, 20);

    ASSERT_EQ(Rueckfrage.Fragen.size(), 1u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Text, "Schr\xE4gen k\xF6nnen keine weiteren Elemente hinzugef\xFCgt werden!");
    EXPECT_EQ(Anzahl(0), 1u);
    EXPECT_EQ(Element(1)->Marke, 0);
}

TEST_F(KettenAuswahl, MitShiftWirdAmSchnittpunktGefragtUndGekuerzt)
{
    Linie(0, 0, 100, 0);
    Linie(50, -50, 50, 50);
    Rueckfrage.Antworten = {Erster, Erster + 2}; // part A (orange), then "Fertig" at the open end
    Auftrag.Parameter.ToolBarS1 = art::Kontur;
    Auswahl.Klick(20, 1, true);

    ASSERT_GE(Rueckfrage.Fragen.size(), 1u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Text.rfind("Kontur Selektion: (Geschnitten)", 0), 0u);
    EXPECT_EQ(Rueckfrage.Fragen[0].Knoepfe,
              (std::vector<std::string>{"Orange", "Gr\xFCn", "Blau", "Fertig", "Abbrechen"}));
    EXPECT_EQ(Ansicht.Kreise.at(0).X, 50);
    // The crossing the chain came from is not offered again; the next question is the open end.
    ASSERT_EQ(Rueckfrage.Fragen.size(), 2u);
    EXPECT_EQ(Rueckfrage.Fragen[1].Knoepfe.size(), 4u);
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    EXPECT_EQ(Quellen(0), (std::vector<const drawing::TIntDxfEntity*>{Element(0), Element(1)}));
    // The picked line ends at the crossing, the crossing line runs from there upwards.
    const auto& l = *Sel(0).EntryListe;
    EXPECT_EQ(l[0]->P2.X, 50);
    EXPECT_EQ(l[1]->P1.Y, 0);
    EXPECT_EQ(l[1]->P2.Y, 50);
}

TEST_F(KettenAuswahl, FertigAmSchnittpunktKuerztOhneWeitereFrage)
{
    Linie(0, 0, 100, 0);
    Linie(50, -50, 50, 50);
    Rueckfrage.Antworten = {Erster + 3};
    Auftrag.Parameter.ToolBarS1 = art::Kontur;
    Auswahl.Klick(20, 1, true);

    EXPECT_EQ(Rueckfrage.Fragen.size(), 1u);
    ASSERT_EQ(Ebene().Selektionen.size(), 1u);
    ASSERT_EQ(Anzahl(0), 1u);
    EXPECT_EQ(Sel(0).EntryListe->front()->P2.X, 50);
    EXPECT_EQ(Element(1)->Marke, 0);
}

// A line through a circle (centre 60,10, radius 20): the crossings at x = 60 -+ sqrt(300) are
// offered nearest first; the lower half taken runs counter-clockwise from 210 degrees and is
// cut at the second crossing with "Fertig".
TEST_F(KettenAuswahl, KreisAmSchnittpunktWirdZumBogenBisZumNaechstenSchnitt)
{
    Linie(0, 0, 100, 0);
    Zeichnung.Elemente.push_back(toolpath::test::Kreis(60, 10, 20));
    Rueckfrage.Antworten = {Erster, Erster + 3}; // part A, then "Fertig" at the next crossing
    Auftrag.Parameter.ToolBarS1 = art::Kontur;
    Auswahl.Klick(20, 1, true);

    const double w = std::sqrt(300.0);
    ASSERT_EQ(Rueckfrage.Fragen.size(), 2u);
    ASSERT_GE(Ansicht.Kreise.size(), 2u);
    EXPECT_NEAR(Ansicht.Kreise[0].X, 60 - w, 1e-9);
    EXPECT_NEAR(Ansicht.Kreise[1].X, 60 + w, 1e-9);
    ASSERT_EQ(Anzahl(0), 2u);
    const auto& l = *Sel(0).EntryListe;
    EXPECT_NEAR(l[0]->P2.X, 60 - w, 1e-9);
    EXPECT_EQ(l[1]->Art, drawing::entity_art::Bogen);
    EXPECT_EQ(l[1]->Richtung, drawing::richtung::Gegenuhrzeiger);
    EXPECT_NEAR(l[1]->P2.Y, 210, 1e-9);
    EXPECT_NEAR(l[1]->P2.Z, 330, 1e-9);
    EXPECT_EQ(Element(1)->Marke, 1);
}

// Part B of a crossed circle (its upper half, run clockwise when going on forward) starts at
// the crossing the chain came from, so the chain has no gap there.
TEST_F(KettenAuswahl, KreisteilBBeginntAmSchnittpunkt)
{
    Linie(0, 0, 100, 0);
    Zeichnung.Elemente.push_back(toolpath::test::Kreis(60, 10, 20));
    Rueckfrage.Antworten = {Erster + 1, Erster + 3}; // part B, then "Fertig" at the next crossing
    Auftrag.Parameter.ToolBarS1 = art::Kontur;
    Auswahl.Klick(20, 1, true);

    const double w = std::sqrt(300.0);
    ASSERT_EQ(Anzahl(0), 2u);
    const auto& l = *Sel(0).EntryListe;
    drawing::Extended sx = 0, sy = 0, ex = 0, ey = 0;
    drawing::EntityStartPunkt(*l[1], sx, sy);
    drawing::EntityEndPunkt(*l[1], ex, ey);
    EXPECT_NEAR(sx, 60 - w, 1e-9);
    EXPECT_NEAR(sy, 0, 1e-9);
    EXPECT_NEAR(ex, 60 + w, 1e-9);
    EXPECT_NEAR(ey, 0, 1e-9);
    EXPECT_EQ(l[1]->Richtung, drawing::richtung::Uhrzeiger);
}

namespace chain_picking_memory {

// The heap bytes in use (malloc's own count, not the pages the process keeps).
std::size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Picks the first Picks holes of a plate of Holes circles one after the other and gives the heap
// bytes each pick added.
double BytesPerPick(KettenAuswahl& T, int Holes, int Picks)
{
    for (int i = 0; i < Holes; ++i)
        T.Zeichnung.Elemente.push_back(toolpath::test::Kreis((i % 50) * 20.0, (i / 50) * 20.0, 5));
    T.Zeichnung.ElementeGeaendert();
    T.Klick(art::Kontur, 5, 0); // the indexes of the drawing are built by the first pick
    const std::size_t before = HeapInUse();
    for (int i = 1; i <= Picks; ++i) {
        T.Klick(art::Kontur, (i % 50) * 20.0 + 5, (i / 50) * 20.0);
        EXPECT_EQ(T.Auswahl.GetroffenesElement(), T.Element(static_cast<std::size_t>(i)));
    }
    EXPECT_EQ(T.Ebene().Selektionen.size(), static_cast<std::size_t>(Picks + 1));
    return (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / Picks;
}

} // namespace chain_picking_memory

// Many picks hold what they picked (a selection with its copies and paths), not a share of the
// drawing: the bytes per pick stay the same on a plate of 200 and of 4,000 holes.
TEST(KettenAuswahlSpeicher, PicksHaltenNurIhreSelektion)
{
    struct Platte : KettenAuswahl {
        void TestBody() override {}
    } klein, gross;
    const double kleinJePick = chain_picking_memory::BytesPerPick(klein, 200, 150);
    const double grossJePick = chain_picking_memory::BytesPerPick(gross, 4000, 150);
    EXPECT_LT(grossJePick, kleinJePick * 1.5 + 512) << kleinJePick;
    // A circle's selection: its copy, the job's records and the tool-path lists.
    EXPECT_LT(grossJePick, 32 * 1024.0);
}
