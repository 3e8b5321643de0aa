// The last check of a written contour: blocks run as a compensating control runs them, and the tool
// measured against the picked contours. The expected figures are worked out by hand from the
// geometry of each case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/records.h"
#include "toolpath/control_check.h"
#include "toolpath_test_support.h"

namespace steuerungs_pruefung_test {

using veltocam::drawing::TEntityListe;
using veltocam::toolpath::TSteuerungsBahn;
using veltocam::toolpath::TSteuerungsFehler;
using veltocam::toolpath::TSteuerungsSatz;
namespace tp = veltocam::toolpath::testing;
using Art = TSteuerungsSatz::TArt;

struct P {
    double X, Y;
};

// A program as a control reads it: the tool brought above the first point, lowered to depth Z, the
// lead line to the first corner switching compensation on (1 G41, 2 G42), the corners in turn, the
// lead line away switching it off, the tool raised.
std::vector<TSteuerungsSatz> Programm(P Start, const std::vector<P>& Ecken, P Ende, int Korrektur, double Z = 5)
{
    std::vector<TSteuerungsSatz> s;
    const auto satz = [&](Art A, int K, double X, double Y, double Z_, bool NurZ = false) {
        TSteuerungsSatz t;
        t.Art = A;
        t.Korrektur = static_cast<std::uint8_t>(K);
        t.X = X;
        t.Y = Y;
        t.Z = Z_;
        t.NurZ = NurZ;
        s.push_back(t);
    };
    satz(Art::Eilgang, 0, Start.X, Start.Y, 15);
    satz(Art::Gerade, 0, 0, 0, Z, true);
    for (const P& e : Ecken)
        satz(Art::Gerade, Korrektur, e.X, e.Y, Z);
    satz(Art::Gerade, 0, Ende.X, Ende.Y, Z);
    satz(Art::Eilgang, 0, 0, 0, 15, true);
    return s;
}

// The least distance of the path at depth (below Oben) from a point.
double Naechster(const TSteuerungsBahn& B, P Punkt, double Oben = 10)
{
    double d = 1e300;
    for (const auto& s : B.Stuecke) {
        if (std::min(s.Z0, s.Z1) >= Oben)
            continue;
        d = std::min(d, double(veltocam::toolpath::detail::AbstandZuStueck({Punkt.X, Punkt.Y}, s.S)));
    }
    return d;
}

} // namespace steuerungs_pruefung_test

using namespace steuerungs_pruefung_test;

// A pocket 40 x 30 with sharp corners, cut counter-clockwise with the tool on its left (G41): at every
// inner corner the offsets meet at their crossing, R from both walls; the tool never comes nearer
// to a wall than its radius. Cut clockwise (G42) the same. Round the outside of the same rectangle
// (clockwise with G41) the corners are convex: the tool goes round each at its radius.
TEST(SteuerungsPruefung, ThePathKeepsItsRadiusFromTheWallsAtInnerAndOuterCorners)
{
    const double r = 3;
    const std::vector<P> innen{{40, 0}, {40, 30}, {0, 30}, {0, 0}, {20, 0}};
    const TSteuerungsBahn tasche = veltocam::toolpath::SteuerungsBahn(Programm({20, 10}, innen, {20, 10}, 1), r, 15);
    ASSERT_EQ(tasche.Fehler, TSteuerungsFehler::Keiner);
    for (const P wand : {P{10, 0}, P{40, 15}, P{20, 30}, P{0, 15}})
        EXPECT_NEAR(Naechster(tasche, wand), r, 1e-9);
    EXPECT_NEAR(Naechster(tasche, {40, 30}), r * std::sqrt(2.0), 1e-9); // the corner left standing

    const std::vector<P> rechts{{0, 0}, {0, 30}, {40, 30}, {40, 0}, {20, 0}};
    const TSteuerungsBahn g42 = veltocam::toolpath::SteuerungsBahn(Programm({20, 10}, rechts, {20, 10}, 2), r, 15);
    ASSERT_EQ(g42.Fehler, TSteuerungsFehler::Keiner);
    EXPECT_NEAR(Naechster(g42, {0, 15}), r, 1e-9);

    const std::vector<P> aussen{{0, 0}, {0, 30}, {40, 30}, {40, 0}, {20, 0}};
    const TSteuerungsBahn teil = veltocam::toolpath::SteuerungsBahn(Programm({20, -10}, aussen, {20, -10}, 1), r, 15);
    ASSERT_EQ(teil.Fehler, TSteuerungsFehler::Keiner);
    for (const P ecke : {P{0, 30}, P{40, 30}, P{40, 0}})
        EXPECT_NEAR(Naechster(teil, ecke), r, 1e-9);
}

// A step 2 wide between an outer and an inner corner, and a notch 4 wide between two inner corners:
// a tool of 4 mm fits neither (the offset of the step or of the notch's bottom is cut back to
// nothing, which the control refuses as it refuses one cut back beyond its start); a tool a
// hundred-thousandth narrower fits both.
TEST(SteuerungsPruefung, AStepOrNotchJustAsWideAsTheToolIsRefused)
{
    // Outline of a part, clockwise, the tool on its left (outside): a step 2 high in the top edge.
    const std::vector<P> stufe{{0, 0}, {0, 20}, {20, 20}, {20, 22}, {40, 22}, {40, 0}, {10, 0}};
    // A pocket, counter-clockwise with the tool inside: a notch 4 wide and 6 deep in its top wall.
    const std::vector<P> kerbe{{40, 0}, {40, 30}, {22, 30}, {22, 36}, {18, 36}, {18, 30}, {0, 30}, {0, 0}, {20, 0}};
    struct Fall {
        const char* Name;
        std::vector<P> Ecken;
        P Start;
    };
    for (const Fall& f : {Fall{"step", stufe, {10, -10}}, Fall{"notch", kerbe, {20, 10}}}) {
        SCOPED_TRACE(f.Name);
        const auto programm = Programm(f.Start, f.Ecken, f.Start, 1);
        const TSteuerungsBahn genau = veltocam::toolpath::SteuerungsBahn(programm, 2, 15);
        EXPECT_EQ(genau.Fehler, TSteuerungsFehler::Innenecke);
        EXPECT_GT(genau.FehlerX, 17.9);
        EXPECT_LT(genau.FehlerX, 22.1);
        const TSteuerungsBahn schmaler = veltocam::toolpath::SteuerungsBahn(programm, 1.999995, 15);
        EXPECT_EQ(schmaler.Fehler, TSteuerungsFehler::Keiner);
    }
}

// What else the control refuses: a move starting compensation not longer than the radius, a concave
// arc not wider than the tool, compensation switched off on an arc.
TEST(SteuerungsPruefung, ImpossibleCompensationMovesAreRefused)
{
    const std::vector<P> quadrat{{40, 0}, {40, 40}, {0, 40}, {0, 0}, {20, 0}};
    // The lead line from (20, 3) to (40, 0) is longer than 3; from (38, 1) it is not.
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(Programm({20, 3}, quadrat, {20, 3}, 1), 3, 15).Fehler,
              TSteuerungsFehler::Keiner);
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(Programm({38, 1}, quadrat, {20, 3}, 1), 3, 15).Fehler,
              TSteuerungsFehler::Einfahrt);

    // A hole of radius 3 cut counter-clockwise with the tool inside: the offset of radius 3 - R.
    const auto loch = [](double R) {
        std::vector<TSteuerungsSatz> s = Programm({-1, 0}, {{3, 0}}, {0, 0}, 1);
        TSteuerungsSatz kreis;
        kreis.Art = Art::Bogen;
        kreis.Korrektur = 1;
        kreis.X = 3;
        kreis.Y = 0;
        kreis.Z = 5;
        s.insert(s.begin() + 3, kreis);
        return veltocam::toolpath::SteuerungsBahn(s, R, 15);
    };
    EXPECT_EQ(loch(1).Fehler, TSteuerungsFehler::Keiner);
    EXPECT_NEAR(Naechster(loch(1), {0, 3}), 1, 1e-9);
    EXPECT_EQ(loch(3).Fehler, TSteuerungsFehler::BogenOhneRadius);

    std::vector<TSteuerungsSatz> ausBogen = Programm({20, 3}, quadrat, {20, 3}, 1);
    ausBogen[ausBogen.size() - 2].Art = Art::Bogen;
    ausBogen[ausBogen.size() - 2].MX = 20;
    ausBogen[ausBogen.size() - 2].MY = 1.5;
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(ausBogen, 1, 15).Fehler, TSteuerungsFehler::KorrekturBogen);
}

// The tool lowered after compensation is on goes down where the control holds it: at the offset of
// the programmed point as joined with the next move (the tangential lead lowers it beside the contour).
TEST(SteuerungsPruefung, AToolLoweredUnderCompensationGoesDownBesideTheContour)
{
    std::vector<TSteuerungsSatz> s;
    const auto satz = [&](Art A, int K, double X, double Y, double Z, bool NurZ = false) {
        TSteuerungsSatz t;
        t.Art = A;
        t.Korrektur = static_cast<std::uint8_t>(K);
        t.X = X;
        t.Y = Y;
        t.Z = Z;
        t.NurZ = NurZ;
        s.push_back(t);
    };
    // Above the part: to (-10, 0), compensation on along the tangent of the top edge of a part cut
    // clockwise, lowered at its start, the edge cut.
    satz(Art::Eilgang, 0, -10, 0, 15);
    satz(Art::Gerade, 1, -1, 0, 15);
    satz(Art::Gerade, 1, 0, 0, 15);
    satz(Art::Gerade, 0, 0, 0, 5, true);
    satz(Art::Gerade, 1, 30, 0, 5);
    const TSteuerungsBahn b = veltocam::toolpath::SteuerungsBahn(s, 3, 15);
    ASSERT_EQ(b.Fehler, TSteuerungsFehler::Keiner);
    bool gefunden = false;
    for (const auto& st : b.Stuecke)
        if (st.Z0 > 10 && st.Z1 < 10) {
            gefunden = true;
            // The edge runs to +X: its left side, where the tool stands, is +Y.
            EXPECT_NEAR(double(st.S.A.X), 0, 1e-9);
            EXPECT_NEAR(double(st.S.A.Y), 3, 1e-9);
        }
    EXPECT_TRUE(gefunden);
}

// Two parts 12 apart, the lead of the first plunging beside the second: the tool of 10 mm reaches
// 4.59 across it. Found at the plunge point, at its depth, naming the second part; nothing found
// above the parts, for a tool narrow enough, for an open contour or for a pocket the first part
// lies in (the tool stays inside the pocket's line, away from it).
TEST(SteuerungsPruefung, AToolReachingAcrossAPickedContourIsFoundWithItsPlace)
{
    const TEntityListe teil1 = tp::Polygon({{5, 5}, {45, 5}, {45, 35}, {5, 35}}, true);
    const TEntityListe teil2 = tp::Polygon({{57, 5}, {97, 5}, {97, 35}, {57, 35}}, true);
    const TEntityListe offen = tp::Polygon({{50, 0}, {50, 40}}, false);
    const TEntityListe tasche = tp::Polygon({{0, 0}, {0, 200}, {200, 200}, {200, 0}}, true);
    // The first part's right edge cut from (56.5902, 26) downwards after a lead at depth 8.
    const auto bahn = [](double Z) {
        std::vector<TSteuerungsSatz> s;
        for (const auto& [x, y, nurZ] : {std::tuple{56.5902, 26.0, false}, std::tuple{0.0, 0.0, true}}) {
            TSteuerungsSatz t;
            t.Art = Art::Eilgang;
            t.X = x;
            t.Y = y;
            t.Z = nurZ ? Z : 15;
            t.NurZ = nurZ;
            s.push_back(t);
        }
        TSteuerungsSatz t;
        t.X = 50;
        t.Y = 20;
        t.Z = Z;
        s.push_back(t);
        return s;
    };
    veltocam::toolpath::THindernisse h;
    h.Hinzu(teil1, 10, 0.01, 1, 1);
    h.Hinzu(teil2, 10, 0.01, 1, 2);
    h.Hinzu(offen, 10, 0.01, 1, 3);
    h.Hinzu(tasche, 10, 0.01, 2, 1);
    h.Fertig();
    const auto schnitt = h.Pruefe(veltocam::toolpath::SteuerungsBahn(bahn(8), 5, 15), 5);
    ASSERT_TRUE(schnitt.Gefunden);
    EXPECT_NEAR(double(schnitt.X), 56.5902, 1e-6);
    EXPECT_NEAR(double(schnitt.Y), 26, 1e-6);
    EXPECT_NEAR(double(schnitt.Z), 8, 1e-9);
    EXPECT_NEAR(double(schnitt.Tiefe), 4.5902, 1e-6);
    EXPECT_EQ(schnitt.Ebene, 1);
    EXPECT_EQ(schnitt.Selektion, 2);

    EXPECT_FALSE(h.Pruefe(veltocam::toolpath::SteuerungsBahn(bahn(12), 5, 15), 5).Gefunden);
    EXPECT_FALSE(h.Pruefe(veltocam::toolpath::SteuerungsBahn(bahn(8), 0.4, 15), 0.4).Gefunden);
    // 0.4 stays 0.0098 short of the second part; 0.42 reaches 0.0102 across it.
    EXPECT_TRUE(h.Pruefe(veltocam::toolpath::SteuerungsBahn(bahn(8), 0.42, 15), 0.42).Gefunden);
}

// A turn towards the tool of less than 0.05 radians is no corner to the control: it cuts nothing back
// and runs the next move on from where the last one ended, backwards where the move is shorter than
// the radius times that turn; running on in the move's direction, the control follows. A turn of 0.06
// radians is a corner: the offsets are cut back to their crossing, 0.15 into the short move of 0.1,
// which then runs backwards, and the control follows that too. A turn of 90 degrees towards the tool
// after the short move moves its end back 5 mm, past its start: the control refuses it; after a
// move of 6 mm it does not. (LinuxCNC's interpreter answers the same for each of these programs.)
TEST(SteuerungsPruefung, ASlightTurnTowardsTheToolIsNoCorner)
{
    const auto programm = [](double Winkel, double Laenge, double Dann) {
        // the short move, then on at the angle Dann to it
        const P b{50 + Laenge * std::cos(Winkel), Laenge * std::sin(Winkel)};
        const std::vector<P> ecken{
            {30, 0}, {50, 0}, b, {b.X + 20 * std::cos(Winkel + Dann), b.Y + 20 * std::sin(Winkel + Dann)}};
        return Programm({0, -20}, ecken, Dann == 0 ? P{90, 20} : P{20, 40}, 1);
    };
    const double rechts = std::acos(-1.0) / 2;
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(programm(0.03, 0.1, 0), 5, 15).Fehler, TSteuerungsFehler::Keiner);
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(programm(0.06, 0.1, 0), 5, 15).Fehler, TSteuerungsFehler::Keiner);
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(programm(0.03, 0.1, rechts), 5, 15).Fehler,
              TSteuerungsFehler::Innenecke);
    EXPECT_EQ(veltocam::toolpath::SteuerungsBahn(programm(0.03, 6, rechts), 5, 15).Fehler, TSteuerungsFehler::Keiner);
}

// An arc written with its centre whose end lies off the circle: LinuxCNC's rs274 runs it as a
// spiral up to 0.0283 mm, and beyond that stops unless the difference is within 0.1 % of the
// radius (its answers to G2 X(2r+d) Y0 I(r) J0 from X0 Y0). The control model stops there too,
// at the arc's start.
TEST(SteuerungsPruefung, AnArcWhoseEndLiesOffItsCircleIsRefusedAsLinuxCNCRefusesIt)
{
    struct Fall {
        double Radius, Daneben;
        bool Angenommen;
    };
    const Fall faelle[] = {{2, 0.005, true},  {2, 0.028, true},   {2, 0.029, false},  {2, 0.5, false},
                           {10, 0.028, true}, {10, 0.029, false}, {10, 0.1, false},   {50, 0.05, true},
                           {50, 0.06, false}, {5000, 2.8, true},  {5000, 2.9, false}, {10, 0, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("r " + std::to_string(f.Radius) + " off by " + std::to_string(f.Daneben));
        EXPECT_EQ(veltocam::toolpath::BogenRadienAngenommen(f.Radius, f.Radius + f.Daneben), f.Angenommen);
        EXPECT_EQ(veltocam::toolpath::BogenRadienAngenommen(f.Radius + f.Daneben, f.Radius), f.Angenommen);
        std::vector<TSteuerungsSatz> s = Programm({-5, 0}, {}, {0, 0}, 0);
        s.pop_back();
        s.pop_back();
        TSteuerungsSatz bogen;
        bogen.Art = Art::Bogen;
        bogen.Uhrzeiger = true;
        bogen.X = 2 * f.Radius;
        bogen.MX = f.Radius;
        bogen.Z = 5;
        bogen.RadiusAnfang = f.Radius;
        bogen.RadiusEnde = f.Radius + f.Daneben;
        TSteuerungsSatz hin;
        hin.Art = Art::Gerade;
        hin.Z = 5;
        s.push_back(hin);
        s.push_back(bogen);
        const TSteuerungsBahn b = veltocam::toolpath::SteuerungsBahn(s, 1, 15);
        EXPECT_EQ(b.Fehler, f.Angenommen ? TSteuerungsFehler::Keiner : TSteuerungsFehler::BogenRadien);
        if (!f.Angenommen) {
            EXPECT_NEAR(b.FehlerX, 0, 1e-9);
            EXPECT_NEAR(b.FehlerY, 0, 1e-9);
        }
    }
}

namespace steuerungs_pruefung_test {

// A tool at depth moved through the points given (a plunge where one point follows itself).
TSteuerungsBahn Gang(const std::vector<P>& Punkte, double Radius, double Z = 5)
{
    std::vector<TSteuerungsSatz> s;
    for (std::size_t i = 0; i < Punkte.size(); ++i) {
        TSteuerungsSatz t;
        t.Art = Art::Gerade;
        t.X = Punkte[i].X;
        t.Y = Punkte[i].Y;
        t.Z = i == 0 ? 15 : Z;
        s.push_back(t);
    }
    return veltocam::toolpath::SteuerungsBahn(s, Radius, 15);
}

} // namespace steuerungs_pruefung_test

// Every contour a path reaches across, once, at its deepest: into a part the radius and the distance
// the centre stands inside it from the part's nearest line (however far), into a pocket or hole the
// radius less the distance from the line, from either side. The sides of drawn contours follow
// from the contours round them: a circle drawn in a picked part is a hole, one drawn in a picked
// pocket an island; a drilled circle is a hole whichever way it was drawn. Worked out by hand.
TEST(SteuerungsPruefung, EveryContourReachedIsNamedOnceAtItsDeepest)
{
    using veltocam::toolpath::THindernisArt;
    const TEntityListe teil = tp::Polygon({{0, 0}, {40, 0}, {40, 30}, {0, 30}}, true);
    const TEntityListe tasche = tp::Polygon({{60, 0}, {100, 0}, {100, 30}, {60, 30}}, true);
    TEntityListe bohrung;
    bohrung.push_back(tp::Kreis(120, 15, 2));
    const auto loch = tp::Kreis(10, 10, 3);   // drawn in the part
    const auto insel = tp::Kreis(80, 15, 4);  // drawn in the pocket
    const auto frei = tp::Kreis(20, 60, 5);   // drawn on its own
    veltocam::toolpath::THindernisse h;
    h.Hinzu(teil, 10, 0.01, 1, 1, 0, 0, 0, -1); // counter-clockwise, tool right: outside, a part
    h.Hinzu(tasche, 10, 0.01, 1, 2, 0, 0, 0, 1); // tool left: inside, a pocket
    h.Hinzu(bohrung, 10, 0.01, 1, 3, 0, 0, 0, -1, THindernisArt::Bohrung);
    h.HinzuElemente({loch.get()}, 10, 0.01, 0, 7);
    h.HinzuElemente({insel.get()}, 10, 0.01, 0, 8);
    h.HinzuElemente({frei.get()}, 10, 0.01, 0, 9);
    h.Fertig();
    ASSERT_EQ(h.Anzahl(), 6);
    EXPECT_FALSE(h.Innen(0));
    EXPECT_TRUE(h.Innen(1));
    EXPECT_TRUE(h.Innen(2));
    EXPECT_TRUE(h.Innen(3)) << "a circle drawn in a part is a hole";
    EXPECT_FALSE(h.Innen(4)) << "a circle drawn in a pocket is an island";
    EXPECT_FALSE(h.Innen(5));
    EXPECT_EQ(h.Eltern(3), 0);
    EXPECT_EQ(h.Eltern(4), 1);
    EXPECT_EQ(h.Eltern(5), -1);

    struct Fall {
        const char* Name;
        std::vector<P> Punkte;
        double Radius;
        std::vector<std::pair<int, double>> Tiefen; // contour, depth
    };
    const std::vector<Fall> faelle = {
        // (counted from the part's nearest line: the hole drawn in it comes nearer than its edge from
        // 191/26 mm in)
        {"a line through the part, 10 mm in at its deepest", {{20, -10}, {20, 10}, {20, 10}}, 3, {{0, 3 + 191.0 / 26}}},
        {"a line into the part beside the hole, 10 mm in", {{30, -10}, {30, 10}, {30, 10}}, 3, {{0, 13}}},
        {"a plunge 1 mm beside the part", {{41, 15}, {41, 15}}, 3, {{0, 2}}},
        {"a plunge in the hole drawn in the part", {{10, 10}, {10, 10}}, 2, {}},
        {"a plunge in that hole, too wide for it", {{10, 10}, {10, 10}}, 4, {{3, 1}}},
        {"the drilled circle drilled 1 mm too wide", {{120, 15}, {120, 15}}, 3, {{2, 1}}},
        {"the pocket cleared, the island left 1 mm short", {{65, 15}, {71, 15}}, 3, {}},
        {"the pocket cleared 2 mm into the island", {{65, 15}, {75, 15}}, 3, {{4, 2}}},
        {"from the pocket 1 mm across its wall", {{70, 15}, {62, 15}}, 3, {{1, 1}}},
        {"a rapid at depth across the drawn circle", {{10, 60}, {10, 60}, {30, 60}}, 1, {{5, 6}}},
        // (going down across it, the tool is below the circle's top from 0.005 mm past its centre)
        {"a move down across the drawn circle", {{10, 60}, {30, 60}}, 1, {{5, 5.99}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const auto r = h.Reichweiten(Gang(f.Punkte, f.Radius), f.Radius);
        ASSERT_EQ(r.size(), f.Tiefen.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].Kontur, f.Tiefen[i].first);
            EXPECT_NEAR(double(r[i].Tiefe), f.Tiefen[i].second, 0.002);
        }
    }
    // Above the contours' height nothing is reached.
    EXPECT_TRUE(h.Reichweiten(Gang({{20, -10}, {20, 10}}, 3, 11), 3).empty());
    // Where a section is checked, only contours picked on levels that cut them count.
    EXPECT_FALSE(h.Pruefe(Gang({{10, 60}, {30, 60}}, 3), 3).Gefunden);
    EXPECT_FALSE(h.Pruefe(Gang({{120, 15}, {120, 15}}, 3), 3).Gefunden);
    const auto schnitt = h.Pruefe(Gang({{41, 15}, {41, 15}}, 3), 3);
    ASSERT_TRUE(schnitt.Gefunden);
    EXPECT_EQ(schnitt.Kontur, 0);
    EXPECT_NEAR(double(schnitt.Tiefe), 2, 0.002);
}

// A hole of radius 6 drawn as 126 lines of 0.3 mm, as a program writes it with four decimals: every
// turn is close to 0.05 radians, some just below (no corner: the next line runs on from where the
// last offset ended, 0.15 mm along it and 0.004 mm off its offset), one just above (0.0501 at the
// fourth of these corners: a corner). LinuxCNC measures that corner on the offsets of the lines as
// programmed and moves the end of the line before to their crossing, 0.075 mm before its end, which
// lies ahead of where the tool came onto it: it runs the program (rs274 keeps the tool 2.996 mm from
// the wall). The control model does the same; measured on the line from where the tool came onto
// it, the crossing would lie behind its start and the program be refused.
TEST(SteuerungsPruefung, ACornerAfterALineThatRanOnIsMeasuredOnTheProgrammedOffsets)
{
    const std::vector<P> loch{{25.1197, 23.1286}, {24.9574, 23.3799}, {24.7828, 23.6228},
                              {24.5963, 23.8567}, {24.3983, 24.0810}, {24.1894, 24.2952}};
    const double r = 3;
    const auto einheit = [](P A, P B) {
        const double l = std::hypot(B.X - A.X, B.Y - A.Y);
        return P{(B.X - A.X) / l, (B.Y - A.Y) / l};
    };
    const P u = einheit(loch[0], loch[1]);
    // Onto the first line along its own direction, the lead coming from the side away from the tool.
    const P anfang{loch[0].X - 10 * u.X, loch[0].Y - 10 * u.Y};
    std::vector<P> ecken{anfang};
    ecken.insert(ecken.end(), loch.begin(), loch.end());
    const auto saetze = Programm({anfang.X + 10 * u.Y, anfang.Y - 10 * u.X}, ecken, {20, 20}, 1);
    const TSteuerungsBahn b = veltocam::toolpath::SteuerungsBahn(saetze, r, 15);
    ASSERT_EQ(b.Fehler, TSteuerungsFehler::Keiner);
    // The line to the fourth corner (block 6) ends at the crossing of the offsets of the lines as
    // programmed on either side of that corner (the tool left of them).
    const P a = einheit(loch[2], loch[3]), c = einheit(loch[3], loch[4]);
    const P p{loch[3].X - a.Y * r, loch[3].Y + a.X * r}, q{loch[3].X - c.Y * r, loch[3].Y + c.X * r};
    const double t = ((q.X - p.X) * c.Y - (q.Y - p.Y) * c.X) / (a.X * c.Y - a.Y * c.X);
    const P kreuzung{p.X + t * a.X, p.Y + t * a.Y};
    EXPECT_NEAR(t, -r * std::tan(0.0501 / 2), 2e-4);
    bool gefunden = false;
    for (const auto& s : b.Stuecke)
        if (s.Satz == 6 && !s.S.Bogen) {
            gefunden = true;
            EXPECT_NEAR(double(s.S.B.X), kreuzung.X, 1e-6);
            EXPECT_NEAR(double(s.S.B.Y), kreuzung.Y, 1e-6);
        }
    EXPECT_TRUE(gefunden);
    // Nowhere nearer to the wall than the radius, less what running on leaves (0.004 mm).
    for (std::size_t i = 0; i + 1 < loch.size(); ++i)
        for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const P w{loch[i].X + f * (loch[i + 1].X - loch[i].X), loch[i].Y + f * (loch[i + 1].Y - loch[i].Y)};
            EXPECT_GT(Naechster(b, w), r - 0.005) << i << " " << f;
        }
}

// Inside a contour bounded by arcs, exactly: a circle of radius 100 and a "D" of a line and a half
// circle run either way, each tested at points a twentieth of a micrometre inside and outside its
// line all round (where chords of its arcs would stray by more), and at its centre and far off.
TEST(Umriss, APointJustInsideAnArcIsInsideWhereverOnTheArc)
{
    using veltocam::toolpath::TUmriss;
    namespace d = veltocam::toolpath::detail;
    constexpr long double pi = 3.14159265358979323846264338327950288L;
    const auto bogen = [](long double MX, long double MY, long double R, long double W0, long double Sweep) {
        d::TOffsetStueck s;
        s.Bogen = true;
        s.M = {MX, MY};
        s.R = R;
        s.W0 = W0;
        s.Sweep = Sweep;
        s.A = {MX + R * std::cos(W0), MY + R * std::sin(W0)};
        s.B = {MX + R * std::cos(W0 + Sweep), MY + R * std::sin(W0 + Sweep)};
        return s;
    };
    const auto linie = [](d::TPunkt2 A, d::TPunkt2 B) {
        d::TOffsetStueck s;
        s.A = A;
        s.B = B;
        return s;
    };
    for (const long double richtung : {1.0L, -1.0L}) {
        SCOPED_TRACE(richtung > 0 ? "counter-clockwise" : "clockwise");
        TUmriss kreis;
        kreis.Aufbauen(std::vector<d::TOffsetStueck>{bogen(0, 0, 100, 0.3L, richtung * 2 * pi)});
        // the D: the half circle right of x = 0 and the line closing it
        TUmriss dee;
        if (richtung > 0)
            dee.Aufbauen(std::vector<d::TOffsetStueck>{bogen(0, 0, 100, -pi / 2, pi), linie({0, 100}, {0, -100})});
        else
            dee.Aufbauen(std::vector<d::TOffsetStueck>{linie({0, -100}, {0, 100}), bogen(0, 0, 100, pi / 2, -pi)});
        // a dome: the half circle above y = 0, from a quarter turn exactly, on a slab 600 x 50 (wider
        // than high, its parts banded across x)
        TUmriss liegend;
        std::vector<d::TOffsetStueck> kuppel{linie({-300, -50}, {300, -50}), linie({300, -50}, {300, 0}),
                                             linie({300, 0}, {100, 0}),      bogen(0, 0, 100, 0, pi),
                                             linie({-100, 0}, {-300, 0}),    linie({-300, 0}, {-300, -50})};
        if (richtung < 0) {
            std::reverse(kuppel.begin(), kuppel.end());
            for (d::TOffsetStueck& t : kuppel) {
                std::swap(t.A, t.B);
                if (t.Bogen) {
                    t.W0 += t.Sweep;
                    t.Sweep = -t.Sweep;
                }
            }
        }
        liegend.Aufbauen(kuppel);
        for (int k = 0; k < 3600; ++k) {
            const long double w = 2 * pi * k / 3600 + 1e-3L;
            for (const long double r : {100 - 5e-5L, 100 + 5e-5L}) {
                const d::TPunkt2 p{r * std::cos(w), r * std::sin(w)};
                EXPECT_EQ(kreis.Innen(p), r < 100) << "circle at " << static_cast<double>(w) << ", r " << static_cast<double>(r);
                if (std::cos(w) > 1e-3L) {
                    EXPECT_EQ(dee.Innen(p), r < 100) << "D at " << static_cast<double>(w) << ", r " << static_cast<double>(r);
                }
                if (std::sin(w) > 1e-3L) {
                    EXPECT_EQ(liegend.Innen(p), r < 100) << "dome at " << static_cast<double>(w) << ", r " << static_cast<double>(r);
                }
            }
        }
        EXPECT_TRUE(kreis.Innen({0, 0}));
        EXPECT_TRUE(dee.Innen({50, 0}));
        EXPECT_FALSE(dee.Innen({-50, 0}));
        EXPECT_TRUE(liegend.Innen({0, 50}));
        EXPECT_TRUE(liegend.Innen({200, -25}));
        EXPECT_FALSE(liegend.Innen({200, 25}));
        EXPECT_FALSE(kreis.Innen({150, 0}));
    }
}
