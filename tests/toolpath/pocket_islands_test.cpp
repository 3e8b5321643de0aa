#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "pocket_test_host.h"
#include "toolpath/islands.h"
#include "toolpath/pocket_clearing.h"

namespace veltocam::toolpath::test {
namespace {

using drawing::TEntityListe;
namespace kontur_type = drawing::kontur_type;


TEntityListe RundeInsel(Extended MX, Extended MY, Extended R)
{
    TEntityListe l;
    l.push_back(Kreis(MX, MY, R, drawing::richtung::Uhrzeiger));
    l.front()->Marke = -1;
    return l;
}

// Points along an element in traversal order, about every Schritt mm, ends included.
std::vector<std::pair<Extended, Extended>> Proben(const drawing::TIntDxfEntity& E, Extended Schritt)
{
    std::vector<std::pair<Extended, Extended>> p;
    Extended xs = 0, ys = 0, xe = 0, ye = 0;
    drawing::EntityStartPunkt(E, xs, ys);
    drawing::EntityEndPunkt(E, xe, ye);
    if (E.Art == drawing::entity_art::Linie) {
        const Extended l = drawing::Abstand(xs, ys, xe, ye);
        const int n = std::max(1, static_cast<int>(l / Schritt));
        for (int k = 0; k <= n; ++k)
            p.emplace_back(xs + (xe - xs) * k / n, ys + (ye - ys) * k / n);
        return p;
    }
    const Extended r = E.P2.X;
    Extended sweep = drawing::BogenOeffnungswinkel(E.P2.Y, E.P2.Z);
    if (E.Art == drawing::entity_art::Kreis)
        sweep = 360;
    const int n = std::max(2, static_cast<int>(drawing::GradZuBogenmass(sweep) * r / Schritt));
    for (int k = 0; k <= n; ++k) {
        const Extended w = E.P2.Y + sweep * k / n;
        Extended x = 0, y = 0;
        drawing::PolarPunkt(w, r, E.P1.X, E.P1.Y, x, y);
        p.emplace_back(x, y);
    }
    return p;
}

// Distance of a point from an element (its line segment or arc), from the element geometry.
Extended AbstandZuElement(const drawing::TIntDxfEntity& E, Extended X, Extended Y)
{
    Extended xs = 0, ys = 0, xe = 0, ye = 0;
    drawing::EntityStartPunkt(E, xs, ys);
    drawing::EntityEndPunkt(E, xe, ye);
    const Extended enden = std::min(drawing::Abstand(X, Y, xs, ys), drawing::Abstand(X, Y, xe, ye));
    if (E.Art == drawing::entity_art::Linie) {
        Extended fx = 0, fy = 0, d = 0;
        return drawing::LotFusspunkt(E.P1.X, E.P1.Y, E.P2.X, E.P2.Y, X, Y, fx, fy, d) ? std::abs(d) : enden;
    }
    const Extended w = drawing::RichtungsWinkel(X, Y, E.P1.X, E.P1.Y);
    if (E.Art == drawing::entity_art::Kreis || drawing::WinkelImBogen(w, E.P2.Y, E.P2.Z))
        return std::abs(drawing::Abstand(X, Y, E.P1.X, E.P1.Y) - E.P2.X);
    return enden;
}

// A pocket 100 x 60 (G41, counter-clockwise) with a round boss of radius 10 in its middle
// (G41, clockwise, so the tool stays outside it) and the 10 mm tool at 50 %.
struct BossPocket : TaschenHost {
    drawing::TSelectListData* Tasche = nullptr;
    BossPocket(Extended InselX = 50, Extended InselY = 30)
    {
        NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(InselX, InselY, 10));
        Tasche = &NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 100, 60));
    }
};

TEST(PocketWithIslands, EveryPassGoesAroundTheBossAndStaysInThePocket)
{
    BossPocket h;
    BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, *h.Tasche, 0, 1, false);
    ASSERT_TRUE(h.Tasche->TaschenListe);
    EXPECT_EQ(h.Tasche->TascheBerechnet, 2);
    const TEntityListe& t = *h.Tasche->TaschenListe;
    ASSERT_GT(t.size(), 8u);
    EXPECT_LT(t.front()->Marke, 0);

    // The clearance of the islands: the cut width step s = 5 less 0.2 (the step is above 0.8).
    const Extended R = 5;
    const Extended zugabe = 5 - 0.2L;
    const Extended inselGrenze = R + zugabe; // from the island's own path (radius 10)
    const Extended toleranz = 0.1L;          // the crossing tolerances of the island merge
    Extended naechste = 1e9;
    for (const auto& e : t) {
        for (const auto& [x, y] : Proben(*e, 0.25L)) {
            const Extended vonInsel = std::abs(drawing::Abstand(x, y, 50, 30) - 10);
            naechste = std::min(naechste, vonInsel);
            EXPECT_GE(vonInsel, inselGrenze - toleranz) << "(" << static_cast<double>(x) << ", "
                                                       << static_cast<double>(y) << ")";
            // Inside the pocket outline offset by R.
            EXPECT_GE(x, R - toleranz);
            EXPECT_LE(x, 100 - R + toleranz);
            EXPECT_GE(y, R - toleranz);
            EXPECT_LE(y, 60 - R + toleranz);
        }
    }
    // Some pass runs along the island's zone.
    EXPECT_LT(naechste, inselGrenze + 0.5L);
}

TEST(PocketWithIslands, NoToAFurtherPassKeepsTheChainStart)
{
    // "Einzelb." with No at the first pass: that pass stays and still starts its chain.
    BossPocket h;
    h.Umgebung.Einstellungen.CheckBoxFreiraumenEinzelb = true;
    h.Rueckfrage.Antworten = {modal_result::Zweiter};
    BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, *h.Tasche, 0, 1, false);
    ASSERT_FALSE(h.Rueckfrage.Fragen.empty());
    EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("Einen weiteren Durchgang berechnen?"), std::string::npos);
    ASSERT_TRUE(h.Tasche->TaschenListe);
    ASSERT_FALSE(h.Tasche->TaschenListe->empty());
    EXPECT_LT(h.Tasche->TaschenListe->front()->Marke, 0);
}

// A pocket 60 x 40 with a rectangular island 16 x 12 whose zone (the 10 mm tool at 50 %) reaches past
// the first pass above, below and to the right of it: the pass is cut back to the strip left of the
// zone, and the zone's own outline, which runs the island's way round, is no region of the pocket.
// Asked about every pass and answering "Ja" to every question, as Start's silent answers do, the
// clearing ends; no pass leaves the pocket or comes nearer to the island than its zone. On the
// earlier clearing the zone's outline was cleared as a region, each pass wider than the one before,
// and with "Ja" it never ended.
TEST(PocketWithIslands, AnIslandsZoneIsNoRegionAndTheClearingEndsWhateverTheAnswers)
{
    for (const bool einzeln : {false, true}) {
        SCOPED_TRACE(einzeln ? "every pass confirmed" : "passes not confirmed");
        TaschenHost h;
        h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCW(25, 14, 16, 12));
        drawing::TSelectListData& tasche = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 60, 40));
        h.Umgebung.Einstellungen.CheckBoxFreiraumenEinzelb = einzeln;
        h.Rueckfrage.Antworten = std::deque<int>(1000, modal_result::Erster);
        BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 1, false);
        // Ended by the clearing itself, not by the answers running out (the default answer after them
        // would end an endless run as well): the 40 mm of the pocket's height hold at most 4 passes of
        // 5 mm a side, and there are no more than four regions around the island.
        std::size_t durchgaenge = 0;
        for (const TFrage& f : h.Rueckfrage.Fragen)
            if (f.Text.find("Einen weiteren Durchgang berechnen?") != std::string::npos ||
                f.Text.find("Eine Insel innerhalb der Selektion berechnen?") != std::string::npos)
                ++durchgaenge;
        EXPECT_LE(durchgaenge, 16u);
        EXPECT_FALSE(h.Rueckfrage.Antworten.empty()) << h.Rueckfrage.Fragen.size() << " questions";
        ASSERT_TRUE(tasche.TaschenListe);
        ASSERT_FALSE(tasche.TaschenListe->empty());
        const Extended R = 5, toleranz = 0.1L;
        // The island's zone: its path (radius 5 outside it) offset by the clearance 0.2.
        const Extended zone = R + R + 0.2L;
        for (const auto& e : *tasche.TaschenListe)
            for (const auto& [x, y] : Proben(*e, 0.25L)) {
                EXPECT_TRUE(x >= R - toleranz && x <= 60 - R + toleranz && y >= R - toleranz && y <= 40 - R + toleranz)
                    << "(" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")";
                const Extended dx = std::max<Extended>({25 - x, 0, x - 41}), dy = std::max<Extended>({14 - y, 0, y - 26});
                EXPECT_GE(std::hypot(dx, dy), zone - R - toleranz)
                    << "(" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")";
            }
    }
}

TEST(PocketWithIslands, GridOfIslandsIsClearedCompletely)
{
    // A 300 x 200 pocket with six round islands (radius 12) and a 6 mm tool at 50 %: every
    // point that is neither in the strip the contour path itself cuts nor near an island's zone
    // lies within the tool radius of a pocket path.
    TaschenHost h("T6");
    std::vector<std::pair<Extended, Extended>> mitten;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            mitten.emplace_back(60 + i * 95, 45 + j * 70);
            h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(mitten.back().first, mitten.back().second, 12));
        }
    auto& tasche = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 300, 200));
    BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 6, false);
    ASSERT_TRUE(tasche.TaschenListe);
    EXPECT_TRUE(h.Rueckfrage.Fragen.empty());
    const Extended R = 3;
    const Extended zone = 12 + R + (3 - 0.2L); // island path offset by R plus the clearance
    int offen = 0;
    for (Extended x = 2 * R + 1; x <= 300 - 2 * R - 1; x += 2)
        for (Extended y = 2 * R + 1; y <= 200 - 2 * R - 1; y += 2) {
            bool amRand = false;
            for (const auto& [mx, my] : mitten)
                amRand = amRand || drawing::Abstand(x, y, mx, my) < zone + R + 0.5L;
            if (amRand)
                continue;
            Extended naechste = 1e9;
            for (const auto& e : *tasche.TaschenListe)
                naechste = std::min(naechste, AbstandZuElement(*e, x, y));
            if (naechste > R + 0.05L)
                ++offen;
        }
    EXPECT_EQ(offen, 0);
    // Every pass keeps out of every island's zone.
    for (const auto& e : *tasche.TaschenListe)
        for (const auto& [x, y] : Proben(*e, 0.5L))
            for (const auto& [mx, my] : mitten)
                EXPECT_GE(drawing::Abstand(x, y, mx, my), zone - 0.1L);
}

// A 200 x 100 pocket outline of 2,400 short lines: splitting it against an island passes the
// step limit of 2,000.
TEntityListe FeinerRahmen()
{
    TEntityListe l;
    auto seite = [&](Extended X0, Extended Y0, Extended X1, Extended Y1, int N) {
        for (int k = 0; k < N; ++k)
            l.push_back(Linie(X0 + (X1 - X0) * k / N, Y0 + (Y1 - Y0) * k / N, X0 + (X1 - X0) * (k + 1) / N,
                              Y0 + (Y1 - Y0) * (k + 1) / N));
    };
    seite(0, 0, 200, 0, 800);
    seite(200, 0, 200, 100, 400);
    seite(200, 100, 0, 100, 800);
    seite(0, 100, 0, 0, 400);
    l.front()->Marke = -1;
    return l;
}

TEST(PocketWithIslands, CancelAtTheIslandStepCounterStopsCleanly)
{
    // "Abbrechen" at the step counter ends the run without a pocket and without a box.
    TaschenHost h;
    h.Umgebung.Einstellungen.CheckBoxSOTI = false;
    h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(100, 50, 10));
    auto& tasche = h.NeueTasche(kontur_type::G41, knopf::G41B, FeinerRahmen());
    h.Rueckfrage.Antworten = {modal_result::Zweiter};
    BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 1, false);
    ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
    EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("Kontur zerlegen / Inseln berechnen"), std::string::npos);
    EXPECT_TRUE(h.Rueckfrage.Fehler.empty());
    EXPECT_FALSE(tasche.TaschenListe);
    EXPECT_EQ(h.Zaehler.Sanduhren, 0);
}

TEST(PocketWithIslands, FailureInsideTheIslandSplitIsReportedWithABlankLine)
{
    // An error inside the split and merge: the report names the operation and puts the error's
    // own text after an empty line; the run ends without a pocket.
    class Werfend : public TestRueckfrage {
    public:
        int Frage(const std::string& Text, const std::vector<std::string>& Knoepfe, int Standard, int L,
                  int O) override
        {
            TestRueckfrage::Frage(Text, Knoepfe, Standard, L, O);
            if (Text.find("Kontur zerlegen") != std::string::npos)
                throw std::runtime_error("Dialog verloren");
            return Standard;
        }
    };
    TaschenHost h;
    Werfend werfend;
    h.Umgebung.Rueckfrage = &werfend;
    h.Umgebung.Einstellungen.CheckBoxSOTI = false;
    h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(100, 50, 10));
    auto& tasche = h.NeueTasche(kontur_type::G41, knopf::G41B, FeinerRahmen());
    BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 1, false);
    ASSERT_EQ(werfend.Fehler.size(), 1u);
    EXPECT_EQ(werfend.Fehler[0], "Kontur nach Inseln zerlegen|Unerwarteter Fehler!\r\rDialog verloren");
    EXPECT_FALSE(tasche.TaschenListe);
    EXPECT_EQ(h.Zaehler.Sanduhren, 0);
}

TEST(PocketWithIslands, MixedG42AndNoIslandAreRefused)
{
    {
        TaschenHost h;
        h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(50, 30, 10));
        auto& tasche = h.NeueTasche(kontur_type::G42, knopf::G42B, RechteckCCW(0, 0, 100, 60));
        BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 1, true);
        EXPECT_FALSE(tasche.TaschenListe);
        ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
        EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("(G42) \rnicht mit anderen"), std::string::npos);
    }
    {
        TaschenHost h;
        h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(250, 30, 10)); // beside the pocket
        auto& tasche = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 100, 60));
        BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 1, true);
        EXPECT_FALSE(tasche.TaschenListe);
        ASSERT_EQ(h.Rueckfrage.Fragen.size(), 1u);
        EXPECT_NE(h.Rueckfrage.Fragen[0].Text.find("Es wurden keine Inseln gefunden!"), std::string::npos);
    }
}

TEST(PocketWithIslands, PocketMovesBeforeItsIslandsAndStaysCurrent)
{
    TaschenHost h;
    h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(30, 30, 6));
    h.NeueTasche(kontur_type::G41, knopf::G41B, RundeInsel(70, 30, 6));
    auto& tasche = h.NeueTasche(kontur_type::G41, knopf::G41B, RechteckCCW(0, 0, 100, 60));
    ASSERT_EQ(h.Level().AktSelektion, 2);
    BerechneSelectArtKonturFreiParallelInsel(h.Umgebung, h.Fenster, tasche, 0, 2, true);
    EXPECT_TRUE(tasche.TaschenListe);
    EXPECT_EQ(h.Level().Selektionen[0].get(), &tasche);
    EXPECT_EQ(h.Level().AktSelektion, 0);
    EXPECT_GE(h.Zaehler.NodeBaum, 1);
    EXPECT_GE(h.Zaehler.Label, 1);
}

} // namespace
} // namespace veltocam::toolpath::test
