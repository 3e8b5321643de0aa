#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../toolpath/tool_path_host.h"
#include "contour/editing/chain_picking.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;
using toolpath::modal_result::Erster;
namespace art = toolpath::selektion_art;
namespace th = toolpath::test;

namespace chain_index_test {

// One continuation search and what it gave.
struct TSuche {
    Extended X = 0, Y = 0;
    bool NurUnselektiert = true;
    bool Vorwaerts = true;
    int Index = -1;
    std::deque<int> Antworten; // the answers to the junction questions, in order
};

struct TErgebnis {
    int Index = 0;
    Extended X = 0, Y = 0;
    bool MitKopie = false;
    int Typ = 0, Richtung = 0;
    const drawing::TIntDxfEntity* Verweis = nullptr;
    std::vector<std::string> Fragen;
};

struct TZeichnungsFall {
    const char* Name;
    std::function<void(drawing::TEntityListe&)> Zeichnen;
    std::vector<TSuche> Suchen;
};

// A search over the drawing with and without the end-point index, answered alike.
struct KettenIndex : ::testing::Test {
    TWerkzeugTabelle Werkzeuge;
    th::TestRueckfrage Rueckfrage;
    th::TestAnsicht Ansicht;
    drawing::TDxf Zeichnung;
    TKonturAuftrag Auftrag{&Werkzeuge, nullptr, &Rueckfrage, &Ansicht};
    TKettenAuswahl MitIndex{Auftrag};
    TKettenAuswahl Voll{Auftrag};

    KettenIndex()
    {
        Auftrag.Zeichnung = &Zeichnung;
        Voll.MitIndex = false;
    }

    TErgebnis Suche(TKettenAuswahl& A, const TSuche& S)
    {
        Rueckfrage.Fragen.clear();
        Rueckfrage.Antworten = S.Antworten;
        TKettenFund f = A.GetDXFEntityAtPointMitStartOderEndpunkt(Zeichnung.Elemente, S.X, S.Y, 0.1L,
                                                                  S.NurUnselektiert, S.Vorwaerts, S.Index);
        TErgebnis r{f.Index, f.X, f.Y, f.Kopie != nullptr, 0, 0, nullptr, {}};
        if (f.Kopie) {
            r.Typ = f.Kopie->Typ;
            r.Richtung = f.Kopie->Richtung;
            r.Verweis = f.Kopie->Verweis;
        }
        for (const auto& q : Rueckfrage.Fragen)
            r.Fragen.push_back(q.Text);
        return r;
    }
};

void IndexLinie(drawing::TEntityListe& L, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    L.push_back(th::Linie(X1, Y1, X2, Y2));
}

const std::vector<TZeichnungsFall>& Faelle()
{
    static const std::vector<TZeichnungsFall> faelle = {
        {"ends touching within the tolerance, one just outside",
         [](drawing::TEntityListe& L) {
             IndexLinie(L, 0, 0, 10, 0);
             IndexLinie(L, 10.05L, 0.05L, 10, 10);  // 0.071 away
             IndexLinie(L, 10.0999L, 0, 20, 0);     // 0.0999 away
             IndexLinie(L, 20, 5, 10.1001L, 0);     // just outside
             IndexLinie(L, 10, -0.1L, 10, -10);     // on the tolerance
         },
         {{10, 0, true, true, -1, {Erster + 1, Erster}},
          {10, 0, true, false, -1, {Erster, Erster + 2}},
          {10, 0, false, true, 0, {Erster + 2, Erster + 1, Erster}},
          {10.05L, 0.05L, true, true, -1, {Erster + 3}}}},
        {"several candidates at one point on a cell corner, with a short element",
         [](drawing::TEntityListe& L) {
             IndexLinie(L, 1, 1, 11, 1);
             IndexLinie(L, 1, 1, 1, 11);
             IndexLinie(L, -9, 1, 1, 1);
             IndexLinie(L, 1, -9, 1.02L, 0.98L);
             IndexLinie(L, 1.01L, 1.01L, 1.05L, 1.02L); // short: both ends within the tolerance
             IndexLinie(L, 1, 1, 11, 1);                // a copy ending at the same far point
         },
         {{1, 1, true, true, -1, {Erster + 2, Erster + 1, Erster}},
          {1, 1, true, true, -1, {Erster + 3}},
          {1, 1, true, true, -1, {Erster + 4}},
          {1, 1, false, false, 1, {Erster, Erster, Erster}},
          {0.97L, 1.03L, true, true, -1, {Erster + 1, Erster + 1, Erster + 1}}}},
        {"arcs whose end points need the tolerance",
         [](drawing::TEntityListe& L) {
             L.push_back(th::Bogen(0, 0, 10, 0, 90));      // start (10, 0), end (0, 10)
             L.push_back(th::Bogen(20, 0, 10, 180, 270));  // start (10, 0)
             L.push_back(th::Bogen(5, 5, 5 * std::sqrt(2.0L), 135, 225)); // end near (0, 0)
             L.push_back(th::Bogen(0, 20, 10, 270, 300));  // start (0, 10)
             IndexLinie(L, 0.06L, -0.05L, -10, -10);
             L.push_back(th::Bogen(-0.5L, 0.5L, 0.5L, 0, 90)); // start on a cell border (0, 0.5)
         },
         {{10, 0, true, true, -1, {Erster + 1}},
          {10, 0, true, false, -1, {Erster}},
          {0, 10, true, true, -1, {Erster + 1}},
          {0, 0, true, true, -1, {Erster + 1, Erster}},
          {0.01L, 0.49L, true, true, -1, {}},
          {-0.5L, 1, true, false, -1, {}}}},
        {"circles and points near the chain point",
         [](drawing::TEntityListe& L) {
             L.push_back(th::Kreis(50, 50, 5));
             auto p = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
             p->P1 = drawing::Punkt3D(50.05L, 50, 0);
             L.push_back(std::move(p));
             L.push_back(th::Kreis(50.02L, 49.95L, 2));
             IndexLinie(L, 50.09L, 50, 60, 60);
         },
         {{50, 50, true, true, -1, {}}, {50, 50, true, false, -1, {}}, {50.1L, 50, true, true, -1, {}}}},
        {"negative coordinates around zero",
         [](drawing::TEntityListe& L) {
             IndexLinie(L, -0.05L, -0.05L, -5, -5);
             IndexLinie(L, 0.04L, 0, 5, 0);
             IndexLinie(L, -1, -1, -1, -5);
             IndexLinie(L, -0.96L, -1.03L, -3, 2);
         },
         {{0, 0, true, true, -1, {Erster + 1}},
          {0, 0, true, true, -1, {Erster}},
          {-0.95L, -1.02L, true, true, -1, {Erster + 1}},
          {-1, -1, false, false, 2, {}}}},
    };
    return faelle;
}

// Runs Pruefe on each search of each drawing of a table, the drawing laid out and announced.
template <typename TFall, typename TPruefe>
void FuerJedeSuche(KettenIndex& T, const std::vector<TFall>& Faelle, const TPruefe& Pruefe)
{
    for (const TFall& fall : Faelle) {
        SCOPED_TRACE(fall.Name);
        T.Zeichnung.Clear();
        fall.Zeichnen(T.Zeichnung.Elemente);
        T.Zeichnung.ElementeGeaendert();
        for (std::size_t k = 0; k < fall.Suchen.size(); ++k) {
            SCOPED_TRACE("search " + std::to_string(k));
            Pruefe(fall.Suchen[k]);
        }
    }
}

// The search through the end-point index finds the same element, point, type and direction and
// asks the same questions in the same order as the pass over the whole list.
TEST_F(KettenIndex, FindetDieselbeFortsetzungWieDieVolleSuche)
{
    FuerJedeSuche(*this, Faelle(), [&](const TSuche& S) {
        const TErgebnis voll = Suche(Voll, S);
        const TErgebnis index = Suche(MitIndex, S);
        EXPECT_EQ(index.Index, voll.Index);
        EXPECT_EQ(index.X, voll.X);
        EXPECT_EQ(index.Y, voll.Y);
        EXPECT_EQ(index.MitKopie, voll.MitKopie);
        EXPECT_EQ(index.Typ, voll.Typ);
        EXPECT_EQ(index.Richtung, voll.Richtung);
        EXPECT_EQ(index.Verweis, voll.Verweis);
        EXPECT_EQ(index.Fragen, voll.Fragen);
    });
    // The table really meets junctions, misses and finds.
    Zeichnung.Clear();
    Faelle()[1].Zeichnen(Zeichnung.Elemente);
    const TErgebnis stern = Suche(MitIndex, Faelle()[1].Suchen[0]);
    EXPECT_GE(stern.Fragen.size(), 2u);
    EXPECT_GE(stern.Index, 0);
}

// Whole clicks: rings of 40 arcs, an open stair of lines with a branch. The selections built
// through the index hold the same elements in the same order, directions and types.
TEST_F(KettenIndex, KlickBautDieselbenSelektionen)
{
    const auto zeichnen = [](drawing::TEntityListe& L) {
        for (int ring = 0; ring < 3; ++ring) {
            const Extended mx = 100.0L * ring + 0.5L, my = 0.5L;
            // 40 arcs around one centre; their ends meet within a few millionths, not exactly.
            for (int b = 0; b < 40; ++b)
                L.push_back(th::Bogen(mx, my, 20, b * 9 + 1e-5L * (b % 3), (b + 1) * 9 + 1e-5L * ((b + 2) % 3)));
        }
        IndexLinie(L, 400, 0, 440, 0);
        IndexLinie(L, 440, 0, 440, 40);
        IndexLinie(L, 440, 0.05L, 480, 0);
        IndexLinie(L, 440, 40, 400, 0.04L);
    };
    struct TStand {
        std::vector<const drawing::TIntDxfEntity*> Quellen;
        std::vector<int> Richtungen, Typen;
        std::vector<std::string> Fragen;
        int Art = 0;
    };
    const auto klick = [&](TKettenAuswahl& A, Extended X, Extended Y) {
        Auftrag.EbenenList.clear();
        Auftrag.EbenenList.push_back(drawing::NeueEbeneData());
        for (auto& e : Zeichnung.Elemente) {
            e->Marke = 0;
            e->Verweis = nullptr;
        }
        Rueckfrage.Fragen.clear();
        Rueckfrage.Antworten = {Erster + 1, Erster + 2, Erster + 2};
        Auftrag.Parameter.ToolBarS1 = art::Kontur;
        A.Klick(X, Y, false);
        TStand s;
        for (const auto& q : Rueckfrage.Fragen)
            s.Fragen.push_back(q.Text);
        if (Auftrag.EbenenList.empty() || Auftrag.EbenenList[0]->Selektionen.empty())
            return s;
        const auto& sel = *Auftrag.EbenenList[0]->Selektionen.back();
        s.Art = sel.Art;
        for (const auto& e : *sel.EntryListe) {
            s.Quellen.push_back(e->Verweis);
            s.Richtungen.push_back(e->Richtung);
            s.Typen.push_back(e->Typ);
        }
        return s;
    };
    zeichnen(Zeichnung.Elemente);
    Zeichnung.ElementeGeaendert();
    struct TKlick {
        Extended X, Y;
        std::size_t MindestElemente;
    };
    for (const TKlick& k : {TKlick{20.6L, 1.0L, 40}, TKlick{100.5L - 19.9L, 1.2L, 40},
                            TKlick{420, 0.2L, 2}, TKlick{440.2L, 20, 2}}) {
        SCOPED_TRACE(std::to_string(double(k.X)));
        const TStand voll = klick(Voll, k.X, k.Y);
        const TStand index = klick(MitIndex, k.X, k.Y);
        EXPECT_GE(voll.Quellen.size(), k.MindestElemente);
        EXPECT_EQ(index.Quellen, voll.Quellen);
        EXPECT_EQ(index.Richtungen, voll.Richtungen);
        EXPECT_EQ(index.Typen, voll.Typen);
        EXPECT_EQ(index.Fragen, voll.Fragen);
        EXPECT_EQ(index.Art, voll.Art);
    }
}

// A click after an element was moved in place without telling the drawing follows the chain as
// it now lies: the click checks the index against the elements first.
TEST_F(KettenIndex, KlickSiehtUnangemeldeteAenderungen)
{
    IndexLinie(Zeichnung.Elemente, 0, 0, 10, 0);
    IndexLinie(Zeichnung.Elemente, 10, 0, 10, 10);
    IndexLinie(Zeichnung.Elemente, 30, 30, 40, 40); // to be moved so that it closes the chain
    IndexLinie(Zeichnung.Elemente, 10, 10, 0, 0);
    Auftrag.Parameter.ToolBarS1 = art::Kontur;
    Rueckfrage.Antworten = {Erster + 2}; // "Fertig" at the open end
    MitIndex.Klick(5, 0.2L, false);
    ASSERT_EQ(Auftrag.EbenenList[0]->Selektionen.size(), 1u);
    EXPECT_EQ(Auftrag.EbenenList[0]->Selektionen[0]->Art, art::Kontur);
    EXPECT_EQ(Auftrag.EbenenList[0]->Selektionen[0]->EntryListe->size(), 3u);

    // The fourth line leaves, the third one takes its place in the drawing: nobody says so.
    Zeichnung.Elemente[3]->P1 = drawing::Punkt3D(60, 60, 0);
    Zeichnung.Elemente[3]->P2 = drawing::Punkt3D(70, 60, 0);
    Zeichnung.Elemente[2]->P1 = drawing::Punkt3D(10, 10, 0);
    Zeichnung.Elemente[2]->P2 = drawing::Punkt3D(0, 0, 0);
    for (auto& e : Zeichnung.Elemente) {
        e->Marke = 0;
        e->Verweis = nullptr;
    }
    Auftrag.EbenenList[0]->Selektionen.clear();
    Auftrag.EbenenList[0]->AktSelektion = -1;
    MitIndex.Klick(5, 0.2L, false);
    ASSERT_EQ(Auftrag.EbenenList[0]->Selektionen.size(), 1u);
    const auto& l = *Auftrag.EbenenList[0]->Selektionen[0]->EntryListe;
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2]->Verweis, Zeichnung.Elemente[2].get());
    EXPECT_EQ(Auftrag.EbenenList[0]->Selektionen[0]->Art, art::Kontur);
}

// One crossing search from a copy of element Index as the current element, the chain at (X, Y).
// "Nächster" (the third button) walks on to the next crossing offered.
struct TSchnittSuche {
    int Index = 0;
    Extended X = 0, Y = 0;
    bool NurUnselektiert = true;
    bool Vorwaerts = true;
    std::deque<int> Antworten;
};

struct TSchnittErgebnis {
    int Index = 0;
    Extended X = 0, Y = 0;
    std::vector<Extended> Kreise; // the crossings offered, in order
    std::vector<std::string> Fragen;
    std::vector<Extended> Kopie, Aktuell; // the part taken and the current element after the search
};

std::vector<Extended> Werte(const drawing::TIntDxfEntity* E)
{
    if (E == nullptr)
        return {};
    return {Extended(E->Art), Extended(E->Richtung), Extended(E->Typ), E->P1.X, E->P1.Y, E->P2.X, E->P2.Y, E->P2.Z};
}

TSchnittErgebnis SchnittSuche(KettenIndex& T, TKettenAuswahl& A, const TSchnittSuche& S)
{
    T.Rueckfrage.Fragen.clear();
    T.Rueckfrage.Antworten = S.Antworten;
    T.Ansicht.Kreise.clear();
    auto aktuell = drawing::KopiereDxfEntity(*T.Zeichnung.Elemente.at(static_cast<std::size_t>(S.Index)));
    TKettenFund f = A.GetDXFEntityAtSchnittpunktMitStartOderEndpunkt(T.Zeichnung.Elemente, S.X, S.Y, 0.11L,
                                                                    S.NurUnselektiert, S.Vorwaerts, S.Index, *aktuell);
    TSchnittErgebnis r{f.Index, f.X, f.Y, {}, {}, Werte(f.Kopie.get()), Werte(aktuell.get())};
    for (const auto& k : T.Ansicht.Kreise) {
        r.Kreise.push_back(k.X);
        r.Kreise.push_back(k.Y);
    }
    for (const auto& q : T.Rueckfrage.Fragen)
        r.Fragen.push_back(q.Text);
    return r;
}

struct TSchnittFall {
    const char* Name;
    std::function<void(drawing::TEntityListe&)> Zeichnen;
    std::vector<TSchnittSuche> Suchen;
};

const std::deque<int> AlleSchnitte(120, Erster + 2);

const std::vector<TSchnittFall>& SchnittFaelle()
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    static const std::vector<TSchnittFall> faelle = {
        {"lines across a line: twice at one place, one just short, one at the end, one at the entry",
         [](drawing::TEntityListe& L) {
             IndexLinie(L, 0, 0, 100, 0);
             IndexLinie(L, 20, -10, 20, 10);
             IndexLinie(L, 50, -5, 50, 5);
             IndexLinie(L, 70, -10, 70, -0.004L);
             IndexLinie(L, 100, 0, 110, 10);
             IndexLinie(L, 0, 50, 100, 50);
             IndexLinie(L, -5, -5, 5, 5);
             IndexLinie(L, 20, 10, 20, -10);
         },
         {{0, 0, 0, true, true, AlleSchnitte},
          {0, 0, 0, true, true, {Erster + 2, Erster}},
          {0, 100, 0, false, false, {Erster + 1}},
          {1, 20, -10, true, true, {Erster + 3}}}},
        {"circles and arcs across a line, one touching within the tolerance, a tiny circle far out",
         [](drawing::TEntityListe& L) {
             IndexLinie(L, 0, 0, 100, 0);
             L.push_back(th::Kreis(30, 0, 10));
             L.push_back(th::Bogen(60, 5, 10, 200, 340));
             L.push_back(th::Bogen(60, 5, 10, 0, 180));
             L.push_back(th::Kreis(85, 10.0005L, 10));
             L.push_back(th::Kreis(150, 0, 0.00005L));
         },
         {{0, 0, 0, true, true, AlleSchnitte},
          {0, 100, 0, true, false, AlleSchnitte},
          {1, 40, 0, false, true, AlleSchnitte},
          {2, 0, 0, false, true, {Erster + 1}},
          {0, 0, 0, true, true, {Erster + 2, Erster + 1}}}},
        {"a tiny current arc: its crossings lie anywhere",
         [](drawing::TEntityListe& L) {
             L.push_back(th::Bogen(0, 0, 0.00005L, 0, 90));
             IndexLinie(L, 100, 0, 200, 0);
             IndexLinie(L, 0, 300, 0, 400);
             L.push_back(th::Kreis(0, 0, 1));
         },
         {{0, 0.00005L, 0, false, true, AlleSchnitte}, {0, 0, 0.00005L, false, false, AlleSchnitte}}},
        {"a grid of lines and a ring of arcs",
         [](drawing::TEntityListe& L) {
             for (int i = 0; i < 30; ++i) {
                 IndexLinie(L, 0, 10.0L * i, 290, 10.0L * i);
                 IndexLinie(L, 10.0L * i, 0, 10.0L * i, 290);
             }
             for (int b = 0; b < 36; ++b)
                 L.push_back(th::Bogen(150, 150, 50, 10.0L * b, 10.0L * b + 10));
             IndexLinie(L, 5, 5, 285, 285);
         },
         {{96, 5, 5, false, true, AlleSchnitte},
          {96, 285, 285, false, false, AlleSchnitte},
          {60, 200, 150, false, true, AlleSchnitte},
          {96, 5, 5, false, true, {Erster + 2, Erster + 2, Erster + 2, Erster}},
          {61, 150 + 50 * std::cos(0.174532925199432957692L), 150 + 50 * std::sin(0.174532925199432957692L),
           false, true, {Erster + 1}}}},
        {"long elements around a short one, one beyond the grid, one without numbers",
         [nan](drawing::TEntityListe& L) {
             IndexLinie(L, 0, 0, 10, 0);
             L.push_back(th::Kreis(0, 0, 1000));
             L.push_back(th::Kreis(500, 0, 495));
             IndexLinie(L, -1000, 5, 1000, -5);
             IndexLinie(L, 5 - 1e13L, -1e13L, 5 + 1e13L, 1e13L);
             IndexLinie(L, nan, 0, 1, 1);
             IndexLinie(L, 3, 1000, 3, -1000);
         },
         {{0, 0, 0, true, true, AlleSchnitte}, {0, 10, 0, true, false, AlleSchnitte}, {3, -1000, 5, true, true, AlleSchnitte}}},
    };
    return faelle;
}

// The search for the element nearest to a click looks through the drawing's box tree and finds,
// at every point of a grid over lines, arcs, circles (one too small for a box), a point, a text
// and a doubled line, the same element, end point, direction and type as the pass over the whole
// list; and it finds something at many points and nothing at others.
TEST_F(KettenIndex, NaechstesElementWieDieVolleSuche)
{
    const Extended c = Zeichnung.PixelZuMm(Voll.FangPixel); // the catch radius
    IndexLinie(Zeichnung.Elemente, 0, 0, 10 * c, 0);
    IndexLinie(Zeichnung.Elemente, 10 * c, 0, 10 * c, 8 * c);
    IndexLinie(Zeichnung.Elemente, 0, 0, 10 * c, 0); // the same line again: the first one wins
    Zeichnung.Elemente.push_back(th::Bogen(5 * c, 4 * c, 3 * c, 30, 200));
    Zeichnung.Elemente.push_back(th::Kreis(14 * c, 4 * c, 2.5L * c));
    Zeichnung.Elemente.push_back(th::Kreis(12 * c, 9 * c, 0.005L));
    auto punkt = drawing::NeueDxfEntity(drawing::entity_art::Punkt);
    punkt->P1 = drawing::Punkt3D(2 * c, 7 * c, 0);
    Zeichnung.Elemente.push_back(std::move(punkt));
    auto text = drawing::NeueDxfEntity(drawing::entity_art::Text);
    text->P1 = drawing::Punkt3D(16 * c, 8 * c, 0);
    text->P2 = drawing::Punkt3D(19 * c, 8 * c, 0);
    text->Text = "T";
    Zeichnung.Elemente.push_back(std::move(text));
    Zeichnung.ElementeGeaendert();
    int gefunden = 0, keins = 0;
    for (Extended x = -2 * c; x <= 21 * c; x += 0.37L * c)
        for (Extended y = -2 * c; y <= 11 * c; y += 0.41L * c) {
            const auto voll = Voll.GetDXFEntityAtPointKuerzesterNaeheMitEndpunkt(Zeichnung.Elemente, x, y, false,
                                                                                true, false, false);
            const auto index = MitIndex.GetDXFEntityAtPointKuerzesterNaeheMitEndpunkt(Zeichnung.Elemente, x, y,
                                                                                     false, true, false, false);
            ASSERT_EQ(index.Index, voll.Index) << double(x / c) << " " << double(y / c);
            EXPECT_EQ(index.X, voll.X);
            EXPECT_EQ(index.Y, voll.Y);
            ASSERT_EQ(index.Kopie != nullptr, voll.Kopie != nullptr);
            if (voll.Kopie) {
                EXPECT_EQ(index.Kopie->Richtung, voll.Kopie->Richtung);
                EXPECT_EQ(index.Kopie->Typ, voll.Kopie->Typ);
            }
            (voll.Index >= 0 ? gefunden : keins) += 1;
            EXPECT_NE(voll.Index, 2) << "the doubled line comes second";
        }
    EXPECT_GT(gefunden, 100);
    EXPECT_GT(keins, 50);
}

// The crossing search through the drawing's box tree offers the same crossings in the same
// order, asks the same questions and takes and cuts the same elements as the pass over the
// whole list.
TEST_F(KettenIndex, SchnittsucheFindetDieselbenSchnitteWieDieVolleSuche)
{
    int mehrere = 0;
    FuerJedeSuche(*this, SchnittFaelle(), [&](const TSchnittSuche& S) {
        const TSchnittErgebnis voll = SchnittSuche(*this, Voll, S);
        const TSchnittErgebnis index = SchnittSuche(*this, MitIndex, S);
        EXPECT_EQ(index.Index, voll.Index);
        EXPECT_EQ(index.X, voll.X);
        EXPECT_EQ(index.Y, voll.Y);
        EXPECT_EQ(index.Kreise, voll.Kreise);
        EXPECT_EQ(index.Fragen, voll.Fragen);
        EXPECT_EQ(index.Kopie, voll.Kopie);
        EXPECT_EQ(index.Aktuell, voll.Aktuell);
        mehrere += voll.Kreise.size() >= 4 ? 1 : 0;
    });
    // The table really offers several crossings per search.
    EXPECT_GE(mehrere, 8);
}

// A Shift click follows crossings through the box tree and builds the same selection, also after
// an unannounced change.
TEST_F(KettenIndex, ShiftKlickBautDieselbeSelektion)
{
    SchnittFaelle()[3].Zeichnen(Zeichnung.Elemente);
    IndexLinie(Zeichnung.Elemente, 0, 1000, 290, 1000);
    Zeichnung.ElementeGeaendert();
    const auto klick = [&](TKettenAuswahl& A) {
        Auftrag.EbenenList.clear();
        Auftrag.EbenenList.push_back(drawing::NeueEbeneData());
        for (auto& e : Zeichnung.Elemente) {
            e->Marke = 0;
            e->Verweis = nullptr;
        }
        Rueckfrage.Fragen.clear();
        Ansicht.Kreise.clear();
        // Walk on twice, then take the orange part, three times over; then "Fertig".
        Rueckfrage.Antworten = {Erster + 2, Erster + 2, Erster, Erster + 2, Erster + 2, Erster,
                                Erster + 2, Erster + 2, Erster, Erster + 3};
        Auftrag.Parameter.ToolBarS1 = art::Kontur;
        A.Klick(100, 100.2L, true);
        std::vector<Extended> r;
        if (!Auftrag.EbenenList[0]->Selektionen.empty())
            for (const auto& e : *Auftrag.EbenenList[0]->Selektionen.back()->EntryListe) {
                const auto w = Werte(e.get());
                r.insert(r.end(), w.begin(), w.end());
            }
        for (const auto& k : Ansicht.Kreise) {
            r.push_back(k.X);
            r.push_back(k.Y);
        }
        return std::make_pair(r, Rueckfrage.Fragen.size());
    };
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        const auto index = klick(MitIndex);
        const auto voll = klick(Voll);
        EXPECT_GE(voll.second, 9u);
        EXPECT_EQ(index.first, voll.first);
        EXPECT_EQ(index.second, voll.second);
        // Then a far line moves into the grid without telling the drawing: the next click still
        // sees the crossings where they now lie.
        Zeichnung.Elemente.back()->P1.Y = Zeichnung.Elemente.back()->P2.Y = 25;
    }
}

} // namespace chain_index_test
