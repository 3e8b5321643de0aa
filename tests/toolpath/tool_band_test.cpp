#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/element_geometry.h"
#include "toolpath/cnc_entry_lists.h"
#include "toolpath/band_reach.h"
#include "toolpath/cnc_types.h"
#include "toolpath/tool_band.h"
#include "tool_path_host.h"

namespace veltocam::toolpath::test {
namespace {

using namespace drawing;

bool IstFuehrung(const TIntDxfEntity& E)
{
    return (E.Flags & (entity_flags::Einstieg | entity_flags::Ausstieg)) != 0;
}

// Distance of a point from the boundary of the square (0,0)-(10,10), outside positive.
Extended AbstandAussen(Extended X, Extended Y)
{
    const Extended dx = std::max({-X, X - 10, Extended(0)});
    const Extended dy = std::max({-Y, Y - 10, Extended(0)});
    return std::sqrt(dx * dx + dy * dy);
}

struct TBandZaehlung {
    int Linien = 0;
    int Eckboegen = 0;
};

TBandZaehlung PruefeBandAussen(const TEntityListe& Band)
{
    TBandZaehlung z;
    for (const auto& e : Band) {
        if (IstFuehrung(*e))
            continue;
        Extended x = 0, y = 0;
        EntityStartPunkt(*e, x, y);
        EXPECT_NEAR(static_cast<double>(AbstandAussen(x, y)), 5, 1e-6);
        EntityEndPunkt(*e, x, y);
        EXPECT_NEAR(static_cast<double>(AbstandAussen(x, y)), 5, 1e-6);
        if (e->Art == entity_art::Bogen) {
            EXPECT_TRUE(e->Flags & entity_flags::Eckbogen);
            EXPECT_NEAR(static_cast<double>(e->P2.X), 5, 1e-9);
            EXPECT_TRUE((e->P1.X == 0 || e->P1.X == 10) && (e->P1.Y == 0 || e->P1.Y == 10));
            ++z.Eckboegen;
        } else {
            ++z.Linien;
        }
        EXPECT_LE(e->Typ, 10);
        EXPECT_EQ(e->Typ, GetEntityTypeAlsG40(e->Typ)) << "band elements are in their G40 form";
    }
    return z;
}

TEST(ToolBand, G41ClockwiseSquareRunsOutsideWithCornerArcs)
{
    struct Fall {
        KonturType Kontur;
        int Knopf;
        bool Uhrzeiger;
    };
    // G42 on a counter-clockwise square also keeps the tool outside.
    const Fall faelle[] = {{kontur_type::G41, knopf::G41M, true}, {kontur_type::G41, knopf::G41B, true},
                           {kontur_type::G42, knopf::G42B, false}};
    for (const auto& f : faelle) {
        const int k = f.Knopf;
        TestUmgebung h;
        auto sel = NeueSelektion(f.Kontur, k, Quadrat(10, f.Uhrzeiger));
        sel->Anfahren[0] = 1;
        const auto ebene = Ebene("T10", "", "");
        ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
        BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
        ASSERT_TRUE(sel->WerkzeugBahnen[0]);
        EXPECT_FALSE(sel->WerkzeugBahnen[1]);
        EXPECT_FALSE(sel->WerkzeugBahnen[2]);
        const auto& band = *sel->WerkzeugBahnen[0];
        const TBandZaehlung z = PruefeBandAussen(band);
        EXPECT_EQ(z.Linien, 4);
        EXPECT_EQ(z.Eckboegen, k == knopf::G41M ? 4 : 3) << "G41B/G42B leave out the arc that ends the loop";
        // Straight lead-in ("Gerade") ends where the band begins; lead-out starts where it ends.
        ASSERT_TRUE(IstFuehrung(*band.front()));
        ASSERT_TRUE(IstFuehrung(*band.back()));
        Extended ax = 0, ay = 0, bx = 0, by = 0;
        EntityEndPunkt(*band.front(), ax, ay);
        EntityStartPunkt(*band[1], bx, by);
        EXPECT_NEAR(static_cast<double>(ax), static_cast<double>(bx), 1e-9);
        EXPECT_NEAR(static_cast<double>(ay), static_cast<double>(by), 1e-9);
        EntityEndPunkt(*band[band.size() - 2], ax, ay);
        EntityStartPunkt(*band.back(), bx, by);
        EXPECT_NEAR(static_cast<double>(ax), static_cast<double>(bx), 1e-9);
        EXPECT_NEAR(static_cast<double>(ay), static_cast<double>(by), 1e-9);
        EXPECT_EQ(sel->EntryListe->size(), 4u) << "the contour stays";
    }
}

TEST(ToolBand, ArcLeadMovesBecomeToolCentreArcsJoinedToTheBand)
{
    TestUmgebung h;
    auto sel = NeueSelektion(kontur_type::G41, knopf::G41B, Quadrat(10, true));
    const auto ebene = Ebene("T10", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
    const auto& band = *sel->WerkzeugBahnen[0];
    ASSERT_GE(band.size(), 4u);
    // Lead line, tool-centre arc of radius A = 1, then the band's first line at x = -5.
    EXPECT_EQ(band[0]->Art, entity_art::Linie);
    ASSERT_EQ(band[1]->Art, entity_art::Bogen);
    EXPECT_NEAR(static_cast<double>(band[1]->P2.X), 1, 1e-9);
    EXPECT_EQ(band[1]->Typ, cnc_entity_type::BogenG3G40);
    Extended x = 0, y = 0;
    EntityEndPunkt(*band[1], x, y);
    EXPECT_NEAR(static_cast<double>(x), -5, 1e-9);
    EXPECT_NEAR(static_cast<double>(y), 0, 1e-9);
    EntityStartPunkt(*band[2], x, y);
    EXPECT_NEAR(static_cast<double>(x), -5, 1e-9);
    EXPECT_NEAR(static_cast<double>(y), 0, 1e-9);
    const auto& arcOut = *band[band.size() - 2];
    ASSERT_EQ(arcOut.Art, entity_art::Bogen);
    EXPECT_NEAR(static_cast<double>(arcOut.P2.X), 1, 1e-9);
}

TEST(ToolBand, G40BandIsTheContourWithSlantHeightsPerTool)
{
    TestUmgebung h;
    h.Umgebung.Einstellungen.ZEditSichererZOffset = 2;
    TEntityListe l;
    l.push_back(Linie(0, 0, 50, 0));
    l.push_back(Linie(50, 0, 50, 20));
    auto sel = NeueSelektion(kontur_type::G40, knopf::G40, std::move(l));
    const auto ebene = Ebene("T10", "", "T4", 1, 1, 0, -5);
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 12);
    ASSERT_TRUE(sel->WerkzeugBahnen[0]);
    const auto& band = *sel->WerkzeugBahnen[0];
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[0]->P2.X, 50);
    for (const auto& e : band)
        EXPECT_TRUE(e->Z2 == 0 && e->Z3 == 0) << "not slanted: all at depth";

    // Slant ("Schräg") on a descending level: roughing ramps from 5 above the depth to it,
    // deburring from the depth to 5 below; every element of a slant G40 selection ramps.
    sel->Art = selektion_art::Schraeg;
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 12);
    for (const auto& e : *sel->WerkzeugBahnen[0]) {
        EXPECT_EQ(e->Z2, 5);
        EXPECT_EQ(e->Z3, 0);
    }
    for (const auto& e : *sel->WerkzeugBahnen[2]) {
        EXPECT_EQ(e->Z2, 0);
        EXPECT_EQ(e->Z3, -5);
    }
    const auto rough = BerechneBandHoehen(ebene, *sel, 0, 12, 2);
    EXPECT_EQ(rough.H, 19);
    EXPECT_EQ(rough.A, 5);
    EXPECT_EQ(rough.B, 0);
    const auto deburr = BerechneBandHoehen(ebene, *sel, 2, 12, 2);
    EXPECT_EQ(deburr.H, 14);
    EXPECT_EQ(deburr.A, 0);
    EXPECT_EQ(deburr.B, -5);
    const auto aufwaerts = BerechneBandHoehen(Ebene("T10", "", "", 1, 1, -5, 0), *sel, 0, 12, 2);
    EXPECT_EQ(aufwaerts.A, 0);
    EXPECT_EQ(aufwaerts.B, 5);

    // A reversed line starts at P2, so its start height lands in Z3.
    sel->Art = selektion_art::Kontur;
    TEntityListe r;
    r.push_back(Linie(10, 0, 0, 0, richtung::Rueckwaerts));
    *sel->EntryListe = std::move(r);
    sel->Art = selektion_art::Schraeg;
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 12);
    EXPECT_EQ((*sel->WerkzeugBahnen[0])[0]->Z3, 5);
    EXPECT_EQ((*sel->WerkzeugBahnen[0])[0]->Z2, 0);
}

TEST(ToolBand, DrillingBandHoldsPointsAndNoToolMeansNoBand)
{
    TestUmgebung h;
    TEntityListe l;
    l.push_back(Kreis(5, 5, 3));
    l.push_back(Kreis(20, 5, 3));
    for (auto& e : l)
        e->Typ = cnc_entity_type::Bohrung;
    auto sel = NeueSelektion(kontur_type::Bohren, knopf::G1, std::move(l));
    auto ebene = Ebene("T10", "", "");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
    ASSERT_TRUE(sel->WerkzeugBahnen[0]);
    ASSERT_EQ(sel->WerkzeugBahnen[0]->size(), 2u);
    for (const auto& e : *sel->WerkzeugBahnen[0])
        EXPECT_EQ(e->P2.X, 0);
    EXPECT_EQ((*sel->WerkzeugBahnen[0])[1]->P1.X, 20);

    ebene.WerkzeugAktiv = {0, 0, 0};
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
    for (const auto& b : sel->WerkzeugBahnen)
        EXPECT_FALSE(b);
}

TEST(ToolBand, UnknownToolUnderG41GivesNoBand)
{
    TestUmgebung h;
    auto sel = NeueSelektion(kontur_type::G41, knopf::G41B, Quadrat(10, true));
    const auto ebene = Ebene("X1", "", "");
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
    EXPECT_FALSE(sel->WerkzeugBahnen[0]);
    EXPECT_TRUE(h.Rueckfrage.Fehler.empty());
}

TEST(ToolBand, FailureIsReportedAndEarlierBandsStay)
{
    TestUmgebung h;
    auto sel = NeueSelektion(kontur_type::G40, knopf::G40, Quadrat(10, false));
    const auto ebene = Ebene("T10", "T6", "T4");
    ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
    h.Werkzeuge.Wirft = "T6";
    BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
    EXPECT_TRUE(sel->WerkzeugBahnen[0]);
    EXPECT_FALSE(sel->WerkzeugBahnen[1]);
    EXPECT_FALSE(sel->WerkzeugBahnen[2]);
    ASSERT_EQ(h.Rueckfrage.Fehler.size(), 1u);
    EXPECT_EQ(h.Rueckfrage.Fehler[0], "Werkzeugkontur berechnen|Unerwarteter Fehler!\r\nTabelle nicht lesbar");
}

} // namespace
} // namespace veltocam::toolpath::test

namespace veltocam::toolpath::test {
namespace {

using namespace drawing;

// A 60 x 43 rectangle with a 3 x 3 step cut out of its lower left corner, counter-clockwise,
// starting with element Start.
TEntityListe Stufenrechteck(int Start)
{
    const Extended p[6][2] = {{3, 0}, {60, 0}, {60, 43}, {0, 43}, {0, 3}, {3, 3}};
    TEntityListe l;
    for (int k = 0; k < 6; ++k) {
        const int i = (Start + k) % 6;
        const int j = (i + 1) % 6;
        l.push_back(Linie(p[i][0], p[i][1], p[j][0], p[j][1]));
    }
    l.front()->Marke = -1;
    return l;
}

Extended AbstandZumStufenrechteck(Extended X, Extended Y)
{
    const Extended p[6][2] = {{3, 0}, {60, 0}, {60, 43}, {0, 43}, {0, 3}, {3, 3}};
    Extended best = 1e300L;
    for (int i = 0; i < 6; ++i) {
        const Extended ax = p[i][0], ay = p[i][1], bx = p[(i + 1) % 6][0], by = p[(i + 1) % 6][1];
        const Extended lx = bx - ax, ly = by - ay;
        const Extended t = std::clamp(((X - ax) * lx + (Y - ay) * ly) / (lx * lx + ly * ly), Extended(0), Extended(1));
        best = std::min(best, std::hypot(X - ax - t * lx, Y - ay - t * ly));
    }
    return best;
}

// Inside the step rectangle a tool of radius 5 turns about the step's corner; the band is read by
// its lead moves and the NC output, whichever element the contour starts with.
TEST(ToolBand, InsideBandOfAStepRectangleForEveryStartElement)
{
    for (const int k : {knopf::G41M, knopf::G41B}) {
        for (int start = 0; start < 6; ++start) {
            SCOPED_TRACE("start " + std::to_string(start) + " button " + std::to_string(k));
            TestUmgebung h;
            auto sel = NeueSelektion(kontur_type::G41, k, Stufenrechteck(start));
            sel->Anfahren[0] = 1;
            const auto ebene = Ebene("T10", "", "");
            ErstelleSelektionEntryListCNC(h.Umgebung, ebene, *sel);
            BerechneWerkzeugKonturParallel(h.Umgebung, *sel, ebene, 0);
            ASSERT_TRUE(sel->WerkzeugBahnen[0]);
            const auto& band = *sel->WerkzeugBahnen[0];
            ASSERT_GE(band.size(), 6u);
            ASSERT_TRUE(IstFuehrung(*band.front()));
            ASSERT_TRUE(IstFuehrung(*band.back()));
            int eckboegen = 0;
            for (std::size_t i = 0; i + 1 < band.size(); ++i) {
                // Every element starts where the one before it ends.
                Extended ax = 0, ay = 0, bx = 0, by = 0;
                EntityEndPunkt(*band[i], ax, ay);
                EntityStartPunkt(*band[i + 1], bx, by);
                EXPECT_NEAR(static_cast<double>(ax), static_cast<double>(bx), 1e-6) << "after element " << i;
                EXPECT_NEAR(static_cast<double>(ay), static_cast<double>(by), 1e-6) << "after element " << i;
                const auto& e = *band[i];
                if (IstFuehrung(e))
                    continue;
                EXPECT_EQ(e.Typ, GetEntityTypeAlsG40(e.Typ));
                EntityStartPunkt(e, ax, ay);
                EXPECT_NEAR(static_cast<double>(AbstandZumStufenrechteck(ax, ay)), 5, 1e-6);
                if (e.Art != entity_art::Bogen) {
                    EXPECT_EQ(e.Typ, cnc_entity_type::LinieG40);
                    continue;
                }
                // The only arc inside turns about the step's corner (3, 3) with radius 5, clockwise.
                ++eckboegen;
                EXPECT_TRUE(e.Flags & entity_flags::Eckbogen);
                EXPECT_NEAR(static_cast<double>(e.P2.X), 5, 1e-9);
                EXPECT_NEAR(static_cast<double>(e.P1.X), 3, 1e-9);
                EXPECT_NEAR(static_cast<double>(e.P1.Y), 3, 1e-9);
                EXPECT_EQ(e.Richtung, richtung::Uhrzeiger);
                EXPECT_EQ(e.Typ, cnc_entity_type::BogenG2G40);
            }
            // Entered at the start, the band leaves out a corner arc that would close it (the lead
            // moves sit at that corner).
            if (k == knopf::G41M)
                EXPECT_EQ(eckboegen, 1);
            else
                EXPECT_LE(eckboegen, 1);
        }
    }
}

// A contour with a stray line of kilometres (to a coordinate of 2147483647) and the band of the tool
// along it: whether the band keeps the tool's radius from the wall, and which walls it leaves
// standing, are found in work that does not grow with the line's length (at most some metres' worth
// of steps per piece, the count bounded before it becomes an integer). On the earlier check the line
// was stepped along every half millimetre, which took hours.
TEST(BandReichweite, AStrayLineOfAnyLengthIsLookedAtInBoundedWork)
{
    TEntityListe kontur, band, fern;
    kontur.push_back(Linie(0, 0, 0, 2147483647.0));
    band.push_back(Linie(-3, 0, -3, 2147483647.0));
    fern.push_back(Linie(-20, 0, -20, 2147483647.0));
    EXPECT_TRUE(BandImWerkzeugRadius(kontur, band, 3));
    EXPECT_TRUE(UnerreichteStrecken(kontur, band, drawing::kontur_type::G41, 3, nullptr, 0.05L).empty());
    // The band far off the wall: the whole wall is left standing, one stretch.
    EXPECT_FALSE(BandImWerkzeugRadius(kontur, fern, 3));
    EXPECT_EQ(UnerreichteStrecken(kontur, fern, drawing::kontur_type::G41, 3, nullptr, 0.05L).size(), 1u);
}

} // namespace
} // namespace veltocam::toolpath::test
