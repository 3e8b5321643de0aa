/*
 * Tests how lead-in and lead-out elements are built around a contour and how slanted elements are
 * shifted. Most cases start from one line of length 100 along X, so the expected points can be
 * worked out by hand from the values in Standard. The builder returns a new list in travel order:
 * lead-in, copied contour, lead-out. Flags tell the lead elements from the contour, and the type
 * and direction codes depend on the lead method and the side. The last cases check the shift and
 * the code tables directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/element_geometry.h"
#include "drawing/geometry_points.h"
#include "toolpath/lead_moves.h"
#include "tool_path_host.h"

namespace veltocam::toolpath::test {
namespace {

using namespace drawing;

constexpr Extended Tol = 1e-9L;

// With these values the lead arc has radius 6, R plus A, and sweeps 90 degrees.
TEinschwenkWerte Standard()
{
    TEinschwenkWerte w;
    w.R = 5;
    w.A = 1;
    w.X = 2;
    w.Y = 0.5;
    w.W = 90;
    return w;
}

void ErwartePunkt(Extended X, Extended Y, Extended EX, Extended EY, const char* Was)
{
    EXPECT_NEAR(static_cast<double>(X), static_cast<double>(EX), 1e-9) << Was << " X";
    EXPECT_NEAR(static_cast<double>(Y), static_cast<double>(EY), 1e-9) << Was << " Y";
}

void ErwarteStartEnde(const TIntDxfEntity& E, Extended SX, Extended SY, Extended EX, Extended EY)
{
    Extended x = 0, y = 0;
    EntityStartPunkt(E, x, y);
    ErwartePunkt(x, y, SX, SY, "start");
    EntityEndPunkt(E, x, y);
    ErwartePunkt(x, y, EX, EY, "end");
}

void ErwarteWinkel(Extended Ist, Extended Soll)
{
    // Angles are compared modulo 360, so 0 and 360 are equal and a tiny difference on either side
    // of the wrap still passes.
    const Extended d = std::fmod(std::fabs(Ist - Soll), 360.0L);
    EXPECT_TRUE(d < 1e-9L || d > 360 - 1e-9L) << static_cast<double>(Ist) << " vs " << static_cast<double>(Soll);
}

TEntityListe EineLinie()
{
    TEntityListe l;
    l.push_back(Linie(0, 0, 100, 0));
    // A Z other than 0 and a negative mark make it visible which elements keep the contour's
    // values and which get their own.
    l.front()->P1.Z = 3;
    l.front()->P2.Z = 3;
    l.front()->Marke = -7;
    return l;
}

std::unique_ptr<EntryListCNC> Baue(KonturType Kontur, std::uint8_t Verfahren, const TEntityListe& Liste,
                                   const TEinschwenkWerte& W = Standard())
{
    // The target starts out null and stays so when the builder produces nothing, which the last
    // checks on method five and the empty list rely on.
    std::unique_ptr<EntryListCNC> ziel;
    ErstelleEinAusschwenkEntryList(ziel, Kontur, Verfahren, Liste, W);
    return ziel;
}

TEST(LeadMoves, StraightPlusArcOnAG41LineFollowsTheWorkedExample)
{
    const auto kontur = EineLinie();
    const auto l = Baue(kontur_type::G41, einschwenk::GeradeBogen, kontur);
    ASSERT_TRUE(l);
    // Two lead-in elements, the single contour line and two lead-out elements.
    ASSERT_EQ(l->size(), 5u);
    const auto& linieEin = *(*l)[0];
    const auto& bogenEin = *(*l)[1];
    const auto& bogenAus = *(*l)[3];
    const auto& linieAus = *(*l)[4];

    EXPECT_EQ(linieEin.Art, entity_art::Linie);
    EXPECT_EQ(linieEin.Typ, 1);
    EXPECT_EQ(linieEin.Richtung, 3);
    // G41 puts the lead on the left, at positive Y. The line starts 7 off the contour, matching R
    // 5 plus X 2, and 0.5 before the contour start, which is Y.
    ErwarteStartEnde(linieEin, -0.5, 7, -6, 6);

    EXPECT_EQ(bogenEin.Art, entity_art::Bogen);
    EXPECT_EQ(bogenEin.Typ, 8);
    EXPECT_EQ(bogenEin.Richtung, 4);
    ErwartePunkt(bogenEin.P1.X, bogenEin.P1.Y, 0, 6, "lead-in centre");
    EXPECT_NEAR(static_cast<double>(bogenEin.P2.X), 6, 1e-12);
    // Running counter-clockwise from 180 to 270 degrees about (0, 6), the arc reaches (0, 0)
    // heading along positive X, so it joins the contour tangentially.
    ErwarteWinkel(bogenEin.P2.Y, 180);
    ErwarteWinkel(bogenEin.P2.Z, 270);
    ErwarteStartEnde(bogenEin, -6, 6, 0, 0);

    ErwarteStartEnde(*(*l)[2], 0, 0, 100, 0);
    EXPECT_EQ((*l)[2]->Marke, -7) << "the contour keeps its chain mark";
    EXPECT_EQ((*l)[2]->P1.Z, 3) << "contour elements keep their Z";

    EXPECT_EQ(bogenAus.Typ, 8);
    EXPECT_EQ(bogenAus.Richtung, 4);
    ErwartePunkt(bogenAus.P1.X, bogenAus.P1.Y, 100, 6, "lead-out centre");
    ErwarteWinkel(bogenAus.P2.Y, 270);
    ErwarteWinkel(bogenAus.P2.Z, 0);
    // The lead-out mirrors the lead-in about the middle of the line: X becomes 100 minus X, and
    // the travel order is reversed.
    ErwarteStartEnde(bogenAus, 100, 0, 106, 6);
    ErwarteStartEnde(linieAus, 106, 6, 100.5, 7);

    for (int i : {0, 1})
        EXPECT_EQ((*l)[i]->Flags, entity_flags::Einstieg);
    for (int i : {3, 4})
        EXPECT_EQ((*l)[i]->Flags, entity_flags::Ausstieg);
    for (int i : {0, 1, 3, 4}) {
        const auto& e = *(*l)[i];
        EXPECT_EQ(e.EinstiegTyp, 1);
        // The contour's mark is -7 and the leads carry its absolute value. A copied negative mark
        // would make them look like the start of a chain.
        EXPECT_EQ(e.Marke, 7) << "lead elements carry a non-negative mark";
        EXPECT_EQ(e.P1.Z, 0);
        // An arc stores radius, start angle and end angle in P2, so P2.Z is an angle there and the
        // end height lives in EndZ.
        if (e.Art == entity_art::Linie)
            EXPECT_EQ(e.P2.Z, 0);
        else
            EXPECT_EQ(e.EndZ, 0);
    }
    ASSERT_EQ(kontur.size(), 1u);
    ErwarteStartEnde(*kontur[0], 0, 0, 100, 0);
}

TEST(LeadMoves, G42MirrorsTheLeadMovesWithClockwiseArcs)
{
    const auto kontur = EineLinie();
    const auto l = Baue(kontur_type::G42, einschwenk::GeradeBogen, kontur);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 5u);
    // Only the sign of Y changes against the G41 case; the X values stay the same.
    ErwarteStartEnde(*(*l)[0], -0.5, -7, -6, -6);
    EXPECT_EQ((*l)[1]->Typ, 6);
    EXPECT_EQ((*l)[1]->Richtung, 2);
    ErwarteStartEnde(*(*l)[1], -6, -6, 0, 0);
    EXPECT_EQ((*l)[3]->Typ, 6);
    EXPECT_EQ((*l)[3]->Richtung, 2);
    ErwarteStartEnde(*(*l)[3], 100, 0, 106, -6);
    ErwarteStartEnde(*(*l)[4], 106, -6, 100.5, -7);
}

TEST(LeadMoves, StraightAndTangentialMethodsEndWhereTheyShould)
{
    const auto kontur = EineLinie();
    const auto gerade = Baue(kontur_type::G41, einschwenk::Gerade, kontur);
    ASSERT_EQ(gerade->size(), 3u);
    // The straight method enters at right angles from a distance of 6, R plus A.
    ErwarteStartEnde(*(*gerade)[0], 0, 6, 0, 0);
    ErwarteStartEnde(*(*gerade)[2], 100, 0, 100, 6);
    EXPECT_EQ((*gerade)[0]->Typ, 1);

    const auto tangential = Baue(kontur_type::G41, einschwenk::GeradeTangential, kontur);
    ASSERT_EQ(tangential->size(), 5u);
    ErwarteStartEnde(*(*tangential)[0], -7, 0, -1, 0);
    EXPECT_EQ((*tangential)[0]->Typ, 1);
    // The last stretch of length A runs in line with the contour and carries the side in its type:
    // 2 for G41 and 3 for G42. The longer line before it has type 1 on G41.
    ErwarteStartEnde(*(*tangential)[1], -1, 0, 0, 0);
    EXPECT_EQ((*tangential)[1]->Typ, 2);
    ErwarteStartEnde(*(*tangential)[3], 100, 0, 101, 0);
    EXPECT_EQ((*tangential)[3]->Typ, 2);
    ErwarteStartEnde(*(*tangential)[4], 101, 0, 107, 0);
    EXPECT_EQ((*tangential)[4]->Typ, 1);

    const auto g42 = Baue(kontur_type::G42, einschwenk::GeradeTangential, kontur);
    EXPECT_EQ((*g42)[1]->Typ, 3);
    EXPECT_EQ((*g42)[3]->Typ, 3);
}

TEST(LeadMoves, ArcOnlyAndNarrowSweepVariants)
{
    const auto kontur = EineLinie();
    const auto bogen = Baue(kontur_type::G41, einschwenk::NurBogen, kontur);
    ASSERT_EQ(bogen->size(), 3u);
    // Without a line the arc keeps its geometry but gets other type codes than in the combined
    // method: 7 instead of 8 for G41, and 4 instead of 6 for G42.
    EXPECT_EQ((*bogen)[0]->Typ, 7);
    EXPECT_EQ((*bogen)[0]->Richtung, 4);
    ErwarteStartEnde(*(*bogen)[0], -6, 6, 0, 0);
    ErwarteStartEnde(*(*bogen)[2], 100, 0, 106, 6);
    const auto bogen42 = Baue(kontur_type::G42, einschwenk::NurBogen, kontur);
    EXPECT_EQ((*bogen42)[0]->Typ, 4);
    EXPECT_EQ((*bogen42)[0]->Richtung, 2);

    auto w = Standard();
    w.W = 45;
    const auto schmal = Baue(kontur_type::G41, einschwenk::GeradeBogen, kontur, w);
    ASSERT_EQ(schmal->size(), 5u);
    const Extended s = 6 * std::sin(45 * M_PIl / 180);
    const Extended c = 6 * std::cos(45 * M_PIl / 180);
    // The centre stays at (0, 6), so a sweep of 45 degrees starts the arc at about (-4.243,
    // 1.757). The outer end of the line does not depend on the sweep.
    ErwarteStartEnde(*(*schmal)[0], -0.5, 7, -s, 6 - c);
    EXPECT_NEAR(static_cast<double>(BogenOeffnungswinkel((*schmal)[1]->P2.Y, (*schmal)[1]->P2.Z)), 45, 1e-9);

    // No sweep: no arc (equal angles would read as a full circle); the line runs onto the start.
    w.W = 0;
    const auto ohne = Baue(kontur_type::G41, einschwenk::GeradeBogen, kontur, w);
    ASSERT_EQ(ohne->size(), 3u);
    ErwarteStartEnde(*(*ohne)[0], -0.5, 7, 0, 0);
    ErwarteStartEnde(*(*ohne)[2], 100, 0, 100.5, 7);
}

TEST(LeadMoves, MiddleEntryOnAClosedSquareSplitsTheFirstSide)
{
    auto kontur = Quadrat(10, false);
    for (auto& e : kontur)
        e->EinstiegTyp = 2;
    const auto l = Baue(kontur_type::G41, einschwenk::Gerade, kontur);
    // Four sides become five by the split at (5, 0), plus one lead element at each end.
    ASSERT_EQ(l->size(), 7u);
    ErwarteStartEnde(*(*l)[0], 5, 6, 5, 0);
    ErwarteStartEnde(*(*l)[1], 5, 0, 10, 0);
    EXPECT_EQ((*l)[1]->Marke, -1);
    ErwarteStartEnde(*(*l)[2], 10, 0, 10, 10);
    ErwarteStartEnde(*(*l)[4], 0, 10, 0, 0);
    // The first half of the split side moves to the end of the contour, so the path closes at the
    // point where it entered.
    ErwarteStartEnde(*(*l)[5], 0, 0, 5, 0);
    EXPECT_GE((*l)[5]->Marke, 0) << "only the entry half starts the chain";
    ErwarteStartEnde(*(*l)[6], 5, 0, 5, 6);
    EXPECT_EQ((*l)[6]->Flags, entity_flags::Ausstieg);
}

TEST(LeadMoves, MiddleEntryOnACircleEntersAtHalfItsSweep)
{
    TEntityListe kontur;
    kontur.push_back(Kreis(0, 0, 20));
    kontur.front()->EinstiegTyp = 2;
    const auto l = Baue(kontur_type::G41, einschwenk::GeradeTangential, kontur);
    ASSERT_EQ(l->size(), 6u);
    // Half the sweep of a full circle is 180 degrees, so the entry lies at (-20, 0). The circle
    // comes back as two half arcs, the lower one first.
    ErwarteStartEnde(*(*l)[2], -20, 0, 20, 0);
    ErwarteStartEnde(*(*l)[3], 20, 0, -20, 0);
    EXPECT_EQ((*l)[2]->Art, entity_art::Bogen);
    // The tangent at (-20, 0) of a counter-clockwise circle points down.
    ErwarteStartEnde(*(*l)[1], -20, 1, -20, 0);
}

TEST(LeadMoves, G40DrillingAndMethodFiveGetNoLeadMoves)
{
    TEntityListe kontur = Quadrat(10, false);
    const auto g40 = Baue(kontur_type::G40, einschwenk::GeradeBogen, kontur);
    ASSERT_EQ(g40->size(), 4u);
    for (const auto& e : *g40)
        EXPECT_EQ(e->Flags & (entity_flags::Einstieg | entity_flags::Ausstieg), 0);

    TEntityListe bohr;
    // The three kinds differ in where the hole centre comes from: the start of a line, the centre
    // of a circle and the position of a point.
    bohr.push_back(Linie(3, 4, 8, 4));
    bohr.push_back(Kreis(20, 20, 1));
    bohr.back()->P1.Z = 2;
    bohr.push_back(NeueDxfEntity(entity_art::Punkt));
    bohr.back()->P1 = Punkt3D(-1, -2, 0);
    for (auto& e : bohr)
        e->Typ = cnc_entity_type::Bohrung;
    auto w = Standard();
    w.R = 2.5;
    const auto b = Baue(kontur_type::Bohren, einschwenk::GeradeBogen, bohr, w);
    ASSERT_EQ(b->size(), 3u);
    const Extended mitten[3][2] = {{3, 4}, {20, 20}, {-1, -2}};
    for (int i = 0; i < 3; ++i) {
        const auto& e = *(*b)[i];
        EXPECT_EQ(e.Art, entity_art::Kreis);
        // The radius is the R passed in, 2.5, even for the circle drawn with radius 1.
        EXPECT_EQ(e.P2.X, 2.5L);
        EXPECT_EQ(e.P2.Y, 0);
        EXPECT_EQ(e.P2.Z, 360);
        ErwartePunkt(e.P1.X, e.P1.Y, mitten[i][0], mitten[i][1], "drill centre");
        EXPECT_EQ(e.Flags, 0);
    }
    EXPECT_EQ((*b)[1]->P1.Z, 2) << "a circle keeps its Z";

    // Both refusals leave the target null, unlike G40, which returns the plain contour.
    EXPECT_FALSE(Baue(kontur_type::G41, einschwenk::AusNCProgramm, EineLinie()));
    EXPECT_FALSE(Baue(kontur_type::G41, einschwenk::GeradeBogen, TEntityListe{}));
}

TEST(LeadMoves, SlantElementsMoveAlongThemselvesByTheToolRadius)
{
    auto w = Standard();
    w.Schraeg = true;
    w.Absteigend = true;
    auto linie = Linie(0, 0, 100, 0);
    VerschiebeSchraegEntity(*linie, w);
    // A descending level shifts the line forwards by R, 5, and an ascending one backwards by the
    // same amount; its length stays 100.
    ErwarteStartEnde(*linie, 5, 0, 105, 0);
    w.Absteigend = false;
    linie = Linie(0, 0, 100, 0);
    VerschiebeSchraegEntity(*linie, w);
    ErwarteStartEnde(*linie, -5, 0, 95, 0);
    w.Schraeg = false;
    VerschiebeSchraegEntity(*linie, w);
    // With Schraeg off the call does nothing, so the line still has its position from the
    // ascending shift.
    ErwarteStartEnde(*linie, -5, 0, 95, 0);

    // An arc keeps its circle and sweep; its ends move by the chord R with the arc-end sign
    // convention (a negative amount at the start lengthens, a positive one at the end
    // shortens), so a counter-clockwise arc on a descending level turns clockwise.
    w.Schraeg = true;
    w.Absteigend = true;
    auto bogen = Bogen(0, 0, 50, 0, 90);
    VerschiebeSchraegEntity(*bogen, w);
    // The angle belonging to a chord of 5 on radius 50 is 2 asin(0.05), about 5.73 degrees. The
    // arc from 0 to 90 therefore ends up at about 354.27 to 84.27.
    const Extended schritt = 2 * std::asin(2.5L / 50) * 180 / M_PIl;
    EXPECT_EQ(bogen->P2.X, 50);
    ErwarteWinkel(bogen->P2.Y, 360 - schritt);
    ErwarteWinkel(bogen->P2.Z, 90 - schritt);
    EXPECT_NEAR(static_cast<double>(BogenOeffnungswinkel(bogen->P2.Y, bogen->P2.Z)), 90, 1e-9);
}

TEST(LeadMoves, ArcTypeAndDirectionHelpers)
{
    struct Fall {
        std::uint8_t Verfahren;
        KonturType Kontur;
        int Typ;
        int Richtung;
    };
    // Each row gives method, side, type and direction. The arc methods 0, 2 and 4 use direction 4
    // for G41 and 2 for G42, and method 5 has neither type nor direction.
    const Fall faelle[] = {{0, 1, 8, 4}, {0, 2, 6, 2}, {2, 1, 8, 4}, {2, 2, 6, 2}, {4, 1, 7, 4},
                           {4, 2, 4, 2}, {1, 1, 1, 3}, {1, 2, 1, 1}, {3, 2, 1, 1}, {5, 1, 0, 0}};
    for (const auto& f : faelle) {
        // The casts make the message show numbers, since a stream prints an 8-bit value as a
        // character.
        EXPECT_EQ(GetEinschwenkBogenTyp(f.Verfahren, f.Kontur), f.Typ) << int(f.Verfahren) << "/" << int(f.Kontur);
        EXPECT_EQ(GetEinschwenkBogenRichtung(f.Verfahren, f.Kontur), f.Richtung);
    }
}

} // namespace
} // namespace veltocam::toolpath::test
