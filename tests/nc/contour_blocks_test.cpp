/*
 * Checks the NC blocks that the writer `S` produces for small hand-made contours, mostly by
 * comparing the exact text. A test builds a level with `Ebene(start, end, infeed, passes)`,
 * attaches contours with `Selektion`, runs `Schrupp` and compares the returned lines and
 * `S.WarnungsListe`. Settings in `E` and `NC` change the output and have to be set before the run.
 * Common to most expectations are the safe height Z15, the approach distance of 0.3, the plunge
 * feed 300 and the cutting feed 1000. Blocks end in a space, which belongs to the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "writer_host.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;
using V = std::vector<std::string>;
namespace ct = drawing::cnc_entity_type;

namespace {

// Searches for a part of a block, not a whole one. A short word therefore needs its following
// space: "G2 " does not match "G21", while "G2" would.
bool Enthaelt(const V& Zeilen, const std::string& Text)
{
    return std::any_of(Zeilen.begin(), Zeilen.end(), [&](const std::string& z) { return z.find(Text) != std::string::npos; });
}

} // namespace

// The reference sequence for the other tests: safe height, rapid to the start, rapid to 0.3 above
// the top (10 + 0.3 = 10.3), plunge to 8 with the plunge feed, cut, retract.
TEST_F(Schreiber, EineGeradeGibtGenauDieBloeckeDesGrundfalls)
{
    auto eb = Ebene(10, 8, 2, 1);
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40)));
    EXPECT_EQ(Schrupp({eb.get()}), (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z10.3000 ", "G1 Z8.0000 F300.0000 ",
                                      "G1 X50.0000 Y0.0000 F1000.0000 ", "G0 Z15.0000 "}));
    EXPECT_TRUE(S.WarnungsListe.empty());
    EXPECT_EQ(S.AktWerkzeug, "T1");
    EXPECT_EQ(S.BenutzteWerkzeuge, V{"T1"});
}

// G41/G42 stand on the lead-in line (with D when asked), G40 on the first uncompensated
// element after the compensated ones, or on the last element.
TEST_F(Schreiber, KorrekturWoerterStehenAufDerEinfahrtUndDerAusfahrt)
{
    // One combination of compensation side, D word and lead-out, with the cutting blocks it has to
    // give.
    struct Fall {
        drawing::KonturType Typ;
        bool MitD;
        bool MitAusfahrt;
        V Bloecke;
    };
    // The third case has no lead-out line, so G40 moves to the last compensated line, the one to
    // X30. In the other two it stands on the lead-out to X40.
    const Fall faelle[] = {
        {1, false, true,
         {"G1 G41 X10.0000 Y0.0000 F1000.0000 ", "G1 X20.0000 Y0.0000 ", "G1 X30.0000 Y0.0000 ",
          "G1 G40 X40.0000 Y0.0000 "}},
        {2, true, true,
         {"G1 G42 D1 X10.0000 Y0.0000 F1000.0000 ", "G1 X20.0000 Y0.0000 ", "G1 X30.0000 Y0.0000 ",
          "G1 G40 X40.0000 Y0.0000 "}},
        {1, false, false,
         {"G1 G41 X10.0000 Y0.0000 F1000.0000 ", "G1 X20.0000 Y0.0000 ", "G1 G40 X30.0000 Y0.0000 "}},
    };
    for (const Fall& f : faelle) {
        E.CheckBoxG41G42mitD = f.MitD;
        const auto k = f.Typ == 1 ? ct::LinieG41 : ct::LinieG42;
        auto eb = Ebene(10, 8, 2, 1);
        // The last argument of `Bahn` marks the role of an element: 2 is a lead-in, 4 a lead-out.
        // Both are uncompensated lines (G40) around compensated ones.
        TEntityListe l = Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40, 2), Bahn(Linie(10, 0, 20, 0), k),
                               Bahn(Linie(20, 0, 30, 0), k));
        if (f.MitAusfahrt)
            l.push_back(Bahn(Linie(30, 0, 40, 0), ct::LinieG40, 4));
        Selektion(*eb, f.Typ, std::move(l));
        const V z = Schrupp({eb.get()});
        // Drops the four blocks before the cut (safe height, rapid, approach, plunge) and the
        // final retract, which are the same in all three cases.
        const V bloecke(z.begin() + 4, z.end() - 1);
        EXPECT_EQ(bloecke, f.Bloecke) << int(f.Typ);
    }
}

// Plunging in steps with a retract in between. Method 1 retracts to the safe height, method 2 just
// to the approach height of 0.3 above the top.
TEST_F(Schreiber, StufenweisesEintauchenMitRueckzug)
{
    struct Fall {
        std::uint8_t Verfahren;
        const char* Rueckzug;
    };
    for (const Fall f : {Fall{1, "G0 Z15.0000 "}, Fall{2, "G0 Z0.3000 "}}) {
        auto eb = Ebene(0, -2.5, 2.5, 1);
        Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40))).Eintauchen = f.Verfahren;
        // The depth of 2.5 is reached in two steps of 1.25. After the retract the tool returns in
        // rapid to 0.3 above the depth already reached (-1.25 + 0.3 = -0.95) and feeds on from
        // there. The second plunge needs no F word because feed 300 is still in force.
        EXPECT_EQ(Schrupp({eb.get()}),
                  (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z0.3000 ", "G1 Z-1.2500 F300.0000 ", f.Rueckzug, "G0 Z-0.9500 ",
                     "G1 Z-2.5000 ", "G1 X50.0000 Y0.0000 F1000.0000 ", "G0 Z15.0000 "}));
    }
}

// The helix circles around the plunge point X50. Method 3 turns clockwise (G2) from the left side,
// method 4 counter-clockwise (G3) from the right side.
TEST_F(Schreiber, HelixEintauchenUmDenEintauchpunkt)
{
    struct Fall {
        std::uint8_t Verfahren;
        const char* Start;
        const char* G;
        const char* I;
    };
    for (const Fall f : {Fall{3, "G0 X49.2000 Y0.0000 ", "G2", "I0.8000"}, Fall{4, "G0 X50.8000 Y0.0000 ", "G3", "I-0.8000"}}) {
        auto eb = Ebene(0, -3, 3, 1);
        TSelectListData& s = Selektion(*eb, 0, Liste(Bahn(Linie(50, 0, 100, 0), ct::LinieG40)));
        s.Eintauchen = f.Verfahren;
        s.Helix = 8;
        const std::string g = f.G, i = f.I;
        // Three turns of 1 mm reach -3, and a fourth at constant depth levels the floor that the
        // slope leaves. The tool then returns to the centre before it cuts the line.
        EXPECT_EQ(Schrupp({eb.get()}),
                  (V{"G0 Z15.0000 ", "G0 X50.0000 Y0.0000 ", f.Start, "G0 Z0.3000 ", g + " Z-1.0000 " + i + " J0.0000 F1000.0000 ",
                     g + " Z-2.0000 " + i + " J0.0000 ", g + " Z-3.0000 " + i + " J0.0000 ",
                     g + " Z-3.0000 " + i + " J0.0000 ", "G1 X50.0000 Y0.0000 ", "G1 X100.0000 Y0.0000 F1000.0000 ",
                     "G0 Z15.0000 "}))
            << int(f.Verfahren);
    }
}

// A helix cannot be combined with this tangential lead-in. The writer plunges straight down
// instead and says so once, although two selections ask for it.
TEST_F(Schreiber, HelixMitTangentialerEinfahrtTauchtDirektEinUndWarntEinmal)
{
    auto eb = Ebene(0, -3, 3, 1);
    // Two identical selections, so that a warning given per selection would be counted twice.
    for (int i = 0; i < 2; ++i) {
        TSelectListData& s = Selektion(*eb, 1,
                                       Liste(Bahn(Linie(0, -20, 0, -10), ct::LinieG40, 2),
                                             Bahn(Linie(0, -10, 0, 0), ct::LinieG40, 2), Bahn(Linie(0, 0, 50, 0), ct::LinieG41),
                                             Bahn(Linie(50, 0, 50, 5), ct::LinieG40, 4), Bahn(Linie(50, 5, 50, 10), ct::LinieG40, 4)));
        s.Eintauchen = 3;
        s.Anfahren[0] = einschwenk::GeradeTangential;
    }
    const V z = Schrupp({eb.get()});
    EXPECT_EQ(S.WarnungsListe.size(), 1u);
    EXPECT_FALSE(Enthaelt(z, "G2 "));
    // The two lead-in lines run before the plunge, the two lead-out lines after the retract.
    const V erste(z.begin(), z.begin() + 8);
    // The lead-in runs at the safe height, with G41 on its second line, and the plunge happens at
    // X0 Y0, where the contour begins.
    EXPECT_EQ(erste, (V{"G0 Z15.0000 ", "G0 X0.0000 Y-20.0000 ", "G1 X0.0000 Y-10.0000 F1000.0000 ",
                        "G1 G41 X0.0000 Y0.0000 ", "G0 Z0.3000 ", "G1 Z-3.0000 F300.0000 ",
                        "G1 X50.0000 Y0.0000 F1000.0000 ", "G0 Z15.0000 "}));
    // Index 8 is the first block after the retract: G40 stands on the first lead-out line, not on
    // the second.
    EXPECT_EQ(z[8], "G1 G40 X50.0000 Y5.0000 ");
}

TEST(EintauchSchritte, RundungUndGrenzen)
{
    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4) and other values to the nearest
    // number. The result is at least 1, the sign is ignored (-3 gives 3), and huge values stop at
    // 99999.
    const std::pair<double, int> faelle[] = {{2.5, 2}, {3.5, 4}, {2.496, 2}, {2.51, 3}, {0.2, 1}, {-3, 3}, {1e30, 99999}};
    for (const auto& [q, n] : faelle)
        EXPECT_EQ(EintauchSchritte(q), n) << q;
    // Comparisons such as "greater than the limit" are false for NaN, so a simple upper bound
    // would not catch it. It has to end at the limit as well.
    EXPECT_EQ(EintauchSchritte(std::nan("")), 99999);
}

// An unknown plunge code must not lose the contour: the blocks equal those of the plain case, and
// the warning names the code 9.
TEST_F(Schreiber, UnbekannterEintauchcodeTauchtDirektEinUndWarnt)
{
    auto eb = Ebene(10, 8, 2, 1);
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40))).Eintauchen = 9;
    EXPECT_EQ(Schrupp({eb.get()}), (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z10.3000 ", "G1 Z8.0000 F300.0000 ",
                                      "G1 X50.0000 Y0.0000 F1000.0000 ", "G0 Z15.0000 "}));
    ASSERT_EQ(S.WarnungsListe.size(), 1u);
    EXPECT_NE(S.WarnungsListe[0].find("Eintauchverfahren 9"), std::string::npos);
}

// Turns a closed contour into a ramp that descends while it follows the path. Method 5 adds a
// level lap at the final depth, method 6 ends with the ramp.
TEST_F(Schreiber, HelixKonturSteigtUeberAlleZustellungenAb)
{
    struct Fall {
        std::uint8_t Verfahren;
        std::size_t Elemente;
    };
    // Three passes around four sides make 12 elements; the level lap of method 5 adds four more,
    // which gives 16.
    for (const Fall f : {Fall{5, 16u}, Fall{6, 12u}}) {
        auto eb = Ebene(0, -6, 2, 3);
        TSelectListData& s = Selektion(*eb, 0, toolpath::test::Quadrat(25, false));
        s.Eintauchen = f.Verfahren;
        // The function changes the list it is given and lengthens it, so it works on a copy and
        // the selection's own list stays as it was.
        TEntityListe l = std::move(*drawing::KopiereEntityListe(s.CNCListe[0].get()));
        S.ErstelleHelixKonturZTiefe(l, 0, s, *eb, 3, 2, 0, 0);
        ASSERT_EQ(l.size(), f.Elemente);
        // Reads the start or end height of element `i` and narrows it to double for the
        // comparisons below.
        const auto z = [&](std::size_t i, bool Ende) {
            Extended w = 0;
            Ende ? drawing::EntityEndZ(*l[i], w) : drawing::EntityStartZ(*l[i], w);
            return static_cast<double>(w);
        };
        // The infeed of 2 is spread over four equal sides, 0.5 each. Element 1 therefore starts at
        // -0.5, and the laps end at elements 3, 7 and 11 with -2, -4 and -6.
        EXPECT_DOUBLE_EQ(z(0, false), 0);
        EXPECT_DOUBLE_EQ(z(1, false), -0.5);
        EXPECT_DOUBLE_EQ(z(3, true), -2);
        EXPECT_DOUBLE_EQ(z(7, true), -4);
        EXPECT_DOUBLE_EQ(z(11, true), -6);
        // Element 12 exists with method 5 alone; it opens the level lap and has to start at full
        // depth.
        if (f.Verfahren == 5) {
            EXPECT_DOUBLE_EQ(z(12, false), -6);
        }
    }
    // Two separate loops of a pocket each get their own ramp.
    auto eb = Ebene(0, -2, 2, 1);
    TEntityListe zwei = toolpath::test::Quadrat(25, false);
    TEntityListe innen = toolpath::test::Quadrat(5, false);
    // Moves the small square inside the large one, so the two loops do not touch.
    drawing::VerschiebeEntityListe(&innen, 10, 10);
    for (auto& e : innen)
        zwei.push_back(std::move(e));
    // Supplies the plunge method. The geometry comes from `zwei`, not from the short line in this
    // selection.
    TSelectListData& s = Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 1, 0), ct::LinieG40)));
    s.Eintauchen = 6;
    S.ErstelleHelixKonturZTiefeTascheInsel(zwei, 0, s, *eb, 1, 2, 0, 1);
    ASSERT_EQ(zwei.size(), 8u);
    // The start values differ from the expected ones, so the checks below fail if a height is not
    // written.
    Extended a = 1, b = 1;
    // Elements 4 to 7 are the inner square. It has to start at 0 again and reach -2 by itself,
    // rather than continue from the depth where the outer loop ended.
    drawing::EntityStartZ(*zwei[4], a);
    drawing::EntityEndZ(*zwei[7], b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, -2);
}

// Holes sharing a cycle get one G81 definition and one call per hole. The definition stays in
// force across selections and is closed when the milling contour follows.
TEST_F(Schreiber, DreiG81BohrungenMitEinerDefinition)
{
    // Switches on the comment blocks in parentheses that show up in the expected text.
    E.CheckBoxBALI = true;
    struct Fall {
        bool Optimiert;
        V Aufrufe;
    };
    // With optimising on, words that have not changed are left out. The tool already stands at X10
    // Y10, so the first call is just "G79 Z10.0000", the second changes X and the third Y.
    const Fall faelle[] = {
        {false, {"G79 X10.0000 Y10.0000 Z10.0000 ", "G79 X20.0000 Y10.0000 Z10.0000 ", "G79 X20.0000 Y30.0000 Z10.0000 "}},
        {true, {"G79 Z10.0000 ", "X20.0000 ", "Y30.0000 "}},
    };
    for (const Fall& f : faelle) {
        E.CheckBoxBOCNCC = f.Optimiert;
        auto eb = Ebene(10, 5, 5, 1);
        Selektion(*eb, 3, Liste(Loch(10, 10), Loch(20, 10), Loch(20, 30))).Zyklus = 1;
        Selektion(*eb, 3, Liste(Loch(40, 10))).Zyklus = 1; // same cycle: no second definition
        // A milling contour after the holes, so that the end of the cycle can be seen in the
        // output.
        Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40)));
        const V z = Schrupp({eb.get()});
        // The definition carries the depth Z5, the approach distance V0.3, the safe height W15 and
        // the plunge feed.
        V erwartet{"(---------- Ebene 1  Schruppwerkzeug  Beginn -----)",
                   "(---------- Ebene 1  Kontur 1  Beginn -----)",
                   "G0 Z15.0000 ",
                   f.Optimiert ? "X10.0000 Y10.0000 " : "G0 X10.0000 Y10.0000 ",
                   "(BEGINN Zyklus Bohrzyklus)",
                   "G81 Z5.0000 V0.3000 W15.0000 F300.0000 "};
        erwartet.insert(erwartet.end(), f.Aufrufe.begin(), f.Aufrufe.end());
        erwartet.push_back("(---------- Ebene 1  Kontur 2  Beginn -----)");
        erwartet.push_back("G79 X40.0000 Y10.0000 Z10.0000 "); // every selection starts with full words
        erwartet.push_back("(---------- Ebene 1  Kontur 3  Beginn -----)");
        erwartet.push_back("(ENDE Zyklus Bohrzyklus)");
        erwartet.push_back("G0 Z15.0000 ");
        // Makes sure that the range taken from `z` below exists. The blocks of the milling contour
        // itself are not compared.
        ASSERT_GE(z.size(), erwartet.size());
        EXPECT_EQ(V(z.begin(), z.begin() + static_cast<long>(erwartet.size())), erwartet) << f.Optimiert;
        EXPECT_TRUE(S.WarnungsListe.empty());
    }
}

// A hole that cannot be written must not vanish unnoticed: there is one warning per hole, and the
// second gives the position of the second hole.
TEST_F(Schreiber, BohrungMitUnbekanntemZyklusFehltNichtStillschweigend)
{
    auto eb = Ebene(10, 5, 5, 1);
    Selektion(*eb, 3, Liste(Loch(10, 10), Loch(20, 10))).Zyklus = 7;
    const V z = Schrupp({eb.get()});
    EXPECT_FALSE(Enthaelt(z, "G79"));
    EXPECT_EQ(S.WarnungsListe.size(), 2u);
    EXPECT_NE(S.WarnungsListe[1].find("X= 20.0000  Y= 10.0000"), std::string::npos);
}

// With optimising on, repeated words disappear, and gaps between neighbouring elements decide
// whether the tool lifts or goes on cutting.
TEST_F(Schreiber, GeaenderteWorteUndLueckeImPfad)
{
    E.CheckBoxBOCNCC = true;
    auto eb = Ebene(10, 8, 2, 1);
    // The third line has no length and gives no block, but it still counts: the first wide gap
    // lies before element 5, and that is the number in the warning. Gaps before elements 5 and 7
    // are 0.5 wide, the one before element 6 is 0.1.
    Selektion(*eb, 1,
              Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40), Bahn(Linie(10, 0, 20, 0), ct::LinieG40),
                    Bahn(Linie(20, 0, 20, 0), ct::LinieG40), Bahn(Linie(20, 0, 20, 10), ct::LinieG40),
                    Bahn(Linie(20.5, 10, 30, 10), ct::LinieG40), Bahn(Linie(30.1, 10, 40, 10), ct::LinieG40),
                    Bahn(Linie(40.5, 10, 50, 10), ct::LinieG40)));
    EXPECT_EQ(Schrupp({eb.get()}),
              (V{"G0 Z15.0000 ", "X0.0000 Y0.0000 ", "Z10.3000 ", "G1 Z8.0000 F300.0000 ", "X10.0000 F1000.0000 ", "X20.0000 ",
                 "Y10.0000 ",
                 // gap of 0.5: retract, rapid, plunge again
                 "G0 Z15.0000 ", "G0 X20.5000 Y10.0000 ", "Z10.3000 ", "G1 Z8.0000 F300.0000 ",
                 "X30.0000 F1000.0000 ",
                 // gap of 0.1: joined
                 "X40.0000 ", "G0 Z15.0000 ", "G0 X40.5000 Y10.0000 ", "Z10.3000 ", "G1 Z8.0000 F300.0000 ",
                 "X50.0000 F1000.0000 ", "G0 Z15.0000 "}));
    // Two wide gaps lead to two retracts but to a single warning, about the first.
    ASSERT_EQ(S.WarnungsListe.size(), 1u);
    EXPECT_NE(S.WarnungsListe[0].find("Schruppwerkzeug, Ebene 1 die Kontur Nr. 1 , Objekt(Gerade) 5"), std::string::npos);
}

// Island arcs of a pocket keep the compensated types of the island's lists: the G word comes
// from each arc's direction, and the pocket pass (second command type) has no compensation.
TEST_F(Schreiber, InselBoegenEinerTascheNachIhrerRichtungOhneKorrektur)
{
    auto eb = Ebene(10, 8, 2, 1);
    // The selection's own contour is empty; what is cut comes from the pocket list set below.
    TSelectListData& s = Selektion(*eb, 1, TEntityListe{});
    s.Befehlstyp2 = 0;
    s.TascheBerechnet = 2;
    // The arc types contradict the directions on purpose. The first is typed G2/G42 but runs
    // counter-clockwise from X10 to X20, so G3 is right. The second is typed G3/G41 but runs
    // clockwise from X20 to X30, so it becomes G2.
    s.TaschenListe = std::make_unique<TEntityListe>(
        Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40), Bahn(toolpath::test::Bogen(15, 0, 5, 180, 360), ct::BogenG2G42),
              Bahn(toolpath::test::Bogen(25, 0, 5, 0, 180, drawing::richtung::Uhrzeiger), ct::BogenG3G41),
              Bahn(Linie(30, 0, 40, 0), ct::LinieG42)));
    const V z = Schrupp({eb.get()});
    EXPECT_EQ(V(z.begin() + 4, z.end()),
              (V{"G1 X10.0000 Y0.0000 F1000.0000 ", "G3 X20.0000 Y0.0000 I5.0000 J0.0000 ",
                 "G2 X30.0000 Y0.0000 I5.0000 J0.0000 ", "G1 X40.0000 Y0.0000 ", "G0 Z15.0000 "}));
    // G40 must be missing too, since there is no compensation to end.
    EXPECT_FALSE(Enthaelt(z, "G41") || Enthaelt(z, "G42") || Enthaelt(z, "G40"));
}

// Two levels with different tools, where descriptions and free texts contain parentheses that
// could end a comment too early.
TEST_F(Schreiber, EbenenDurchgangMitWerkzeugwechselUndFreienTexten)
{
    E.CheckBoxBALI = true;
    // A template in which the writer replaces T0 and S0 by the tool and its speed, here T1 with
    // S12000 and later T2 with S8000.
    E.Memo1Werkz = {"M6 T0 (WERKZEUGWECHSEL)", "S0 M3"};
    auto eb1 = Ebene(10, 8, 2, 1);
    eb1->Beschreibung = "Deckel (oben)";
    TSelectListData& s = Selektion(*eb1, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40)));
    // The first text becomes a comment, the second stands before the contour and the third after
    // it. The closing parenthesis is dropped from the first; otherwise the comment would end there
    // and "G0 Z-50" would be read as a movement.
    s.Texte = {"Teil )G0 Z-50", "M8", "M9"};
    auto eb2 = Ebene(10, 8, 2, 1);
    // This level has no contour. Its heading and the tool change are written all the same, and
    // nothing follows them.
    eb2->Werkzeug[0] = "T2";
    eb2->Beschreibung = "Boden)";
    const V z = Schrupp({eb1.get(), eb2.get()});
    EXPECT_EQ(V(z.begin(), z.begin() + 7),
              (V{"(---------- Ebene 1  Schruppwerkzeug  Beginn -----)", "(---------- Deckel (oben  -----)",
                 "M6 T1 (WERKZEUGWECHSEL)", "S12000 M3", "(---------- Ebene 1  Kontur 1  Beginn -----)",
                 "(---------- Teil  G0 Z-50 -----)", "M8 "}));
    // The position of M9 is searched for, and the block before it has to be the retract: the
    // closing text comes after the tool has left the material.
    const auto m9 = std::find(z.begin(), z.end(), "M9 ");
    ASSERT_NE(m9, z.end());
    EXPECT_EQ(*(m9 - 1), "G0 Z15.0000 ");
    EXPECT_EQ(V(m9 + 1, z.end()), (V{"(---------- Ebene 2  Schruppwerkzeug  Beginn -----)", "(---------- Boden  -----)",
                                     "M6 T2 (WERKZEUGWECHSEL)", "S8000 M3"}));
    EXPECT_EQ(S.WarnungsListe.size(), 1u); // the free texts, once per program
    EXPECT_EQ(S.BenutzteWerkzeuge, (V{"T1", "T2"}));

    // A tool-change template that does not set the tool warns.
    E.Memo1Werkz = {"S0 M3"};
    // The template now lacks the T word. The warning on free texts comes first, the one on the
    // tool second.
    Schrupp({eb1.get()});
    ASSERT_EQ(S.WarnungsListe.size(), 2u);
    EXPECT_EQ(S.WarnungsListe[1], "Werkzeug T1 konnte im Masterlayout/Werkzeugwechsel nicht gesetzt werden!\r\n");
}

// Warnings from the toolpath calculation take another way in: the collector implements its query
// interface and passes them to the writer's list.
TEST_F(Schreiber, WarnungenDerWerkzeugbahnLandenInDerWarnungsListe)
{
    S.NeuerLauf();
    TNCWarnungsSammler sammler(S, &Host);
    toolpath::TWerkzeugbahnUmgebung u;
    u.Werkzeuge = &Werkzeuge;
    u.Rueckfrage = &sammler;
    // An unknown tool gives the diameter 0 and a warning. The collector also records the kind of
    // warning, and the host is not bothered with it.
    EXPECT_EQ(toolpath::WerkzeugDurchmesser(u, "T9"), 0);
    ASSERT_EQ(S.WarnungsListe.size(), 1u);
    EXPECT_EQ(sammler.Arten, std::vector<toolpath::TWarnungsArt>{toolpath::TWarnungsArt::WerkzeugNichtInTabelle});
    EXPECT_TRUE(Host.Warnungen.empty());
}

TEST_F(Schreiber, AufwaertsLaufendeEbeneSchneidetDieTiefenInUmgekehrterFolge)
{
    // Start -10 lies below end 0, so the level runs upwards. Four passes of 2.5 begin at the start
    // depth itself: -10, -7.5, -5 and -2.5.
    auto eb = Ebene(-10, 0, 2.5, 4);
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40)));
    V tiefen;
    for (const std::string& z : Schrupp({eb.get()}))
        if (z.rfind("G1 Z", 0) == 0)
            tiefen.push_back(z);
    EXPECT_EQ(tiefen, (V{"G1 Z-10.0000 F300.0000 ", "G1 Z-7.5000 F300.0000 ", "G1 Z-5.0000 F300.0000 ",
                         "G1 Z-2.5000 F300.0000 "}));
}

// A sloping selection (Art 4) plunges to the start height and reaches the end height while
// cutting. With type 1 the first and last elements count as lead-in and lead-out and stay without
// a Z word; with type 0 the three lines carry it.
TEST_F(Schreiber, SchraegeSelektionTraegtZNurAufDemMittlerenElement)
{
    struct Fall {
        drawing::KonturType Typ;
        V Bloecke;
    };
    const Fall faelle[] = {
        {1, {"G1 X10.0000 Y0.0000 F1000.0000 ", "G1 X20.0000 Y0.0000 Z8.0000 ", "G1 X30.0000 Y0.0000 "}},
        {0, {"G1 X10.0000 Y0.0000 Z8.0000 F1000.0000 ", "G1 X20.0000 Y0.0000 Z8.0000 ", "G1 X30.0000 Y0.0000 Z8.0000 "}},
    };
    for (const Fall& f : faelle) {
        auto eb = Ebene(10, 8, 2, 1);
        Selektion(*eb, f.Typ,
                  Liste(Bahn(Linie(0, 0, 10, 0), ct::LinieG40), Bahn(Linie(10, 0, 20, 0), ct::LinieG40),
                        Bahn(Linie(20, 0, 30, 0), ct::LinieG40)))
            .Art = 4;
        const V z = Schrupp({eb.get()});
        // Four blocks before the cut, three lines and the retract. The check protects the fixed
        // indexes below.
        ASSERT_EQ(z.size(), 8u);
        // The plunge stops at the start height 10, not at 8: the cut itself brings the tool down.
        EXPECT_EQ(z[3], "G1 Z10.0000 F300.0000 ");
        EXPECT_EQ(V(z.begin() + 4, z.end() - 1), f.Bloecke) << int(f.Typ);
    }
}

// Templates are inserted before a change of the cutting direction and around rapids. The first
// contour runs along Y, the second along X and then Y, the third along X.
TEST_F(Schreiber, RichtungswechselUndEilgangVorlagen)
{
    E.MemoVorRX = {"(RX)"};
    E.MemoVorRY = {"(RY)"};
    E.MemoVorG0 = {"M5"};
    E.MemoNachG0 = {"M3"};
    auto eb = Ebene(10, 8, 2, 1);
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 0, 10), ct::LinieG40)));
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 20, 10, 20), ct::LinieG40), Bahn(Linie(10, 20, 10, 30), ct::LinieG40)));
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 40, 10, 40), ct::LinieG40)));
    const V z = Schrupp({eb.get()});
    // The height is made safe before the first rapid template.
    EXPECT_EQ(V(z.begin(), z.begin() + 5), (V{"(RY)", "G0 Z15.0000 ", "M5", "G0 X0.0000 Y0.0000 ", "M3"}));
    // The third contour keeps the X direction of the second, so its template is not repeated. The
    // turn within the second contour gives a warning instead of a template.
    EXPECT_EQ(std::count(z.begin(), z.end(), "(RX)"), 1);
    EXPECT_EQ(std::count(z.begin(), z.end(), "(RY)"), 1);
    ASSERT_EQ(S.WarnungsListe.size(), 1u);
    // The umlaut is the single Latin-1 byte E4. The escape ends there because the following "g" is
    // not a hexadecimal digit.
    EXPECT_NE(S.WarnungsListe[0].find("Objekt(Gerade) 2\r\nWarnung: es sind schr\xE4ge Geraden selektiert!"),
              std::string::npos);
}

TEST_F(Schreiber, SchlichtUndEntgratDurchgaenge)
{
    // Builds a level with one contour for finishing (index 1) and one for deburring (index 2),
    // plus a pocket. The flag decides whether the roughing tool (index 0) is active.
    const auto ebene = [&](bool SchruppAktiv) {
        auto eb = Ebene(10, 6, 4, 1);
        eb->WerkzeugAktiv[0] = SchruppAktiv ? 1 : 0;
        eb->Werkzeug[1] = "T2";
        eb->WerkzeugAktiv[1] = 1;
        eb->ZustellTiefe[1] = 4;
        eb->Zustellungen[1] = 1;
        eb->Werkzeug[2] = "T2";
        eb->WerkzeugAktiv[2] = 1;
        eb->ZustellTiefe[2] = 0.5;
        eb->WerkzeugRadius[2] = 4;
        TSelectListData& s = Selektion(*eb, 0, TEntityListe{});
        s.Eintauchen = 1;
        s.Rueckzug = 2;
        s.TaschenListe = std::make_unique<TEntityListe>(Liste(Bahn(Linie(5, 5, 6, 5), ct::LinieG40)));
        for (std::size_t w = 1; w < 3; ++w)
            s.CNCListe[w] = std::make_unique<drawing::EntryListCNC>(Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40)));
        return eb;
    };
    // Calls one tool's pass directly. It therefore has to reset the writer, empty the output and
    // set the current level itself.
    const auto lauf = [&](TEbeneData& Eb, int Werkzeug) {
        S.NeuerLauf();
        Aus.Zeilen.clear();
        S.Z.Ebene = &Eb;
        Werkzeug == 1 ? S.ErstelleCNCSchlichtwerkzeug() : S.ErstelleCNCEntgratwerkzeug();
        return Aus.Zeilen;
    };
    // With active roughing the finishing tool writes only its path and plunges directly.
    auto mit = ebene(true);
    // The feeds 200 and 800 belong to tool T2. The 4 mm are taken in one plunge from 10.3 to 6,
    // although the selection asks for plunging in steps.
    EXPECT_EQ(lauf(*mit, 1), (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z10.3000 ", "G1 Z6.0000 F200.0000 ",
                                "G1 X50.0000 Y0.0000 F800.0000 ", "G0 Z15.0000 "}));
    // Without it, the finishing tool clears the pocket too and uses the plunge method.
    auto ohne = ebene(false);
    const V z = lauf(*ohne, 1);
    ASSERT_EQ(z.size(), 17u); // safe height, two passes of eight blocks: rapid, five plunge blocks, the line, retract
    // The pocket comes first, at X5 Y5, and the first step goes halfway, from 10 to 8, before the
    // retract.
    EXPECT_EQ(V(z.begin(), z.begin() + 5), (V{"G0 Z15.0000 ", "G0 X5.0000 Y5.0000 ", "G0 Z10.3000 ", "G1 Z8.0000 F200.0000 ", "G0 Z15.0000 "}));
    // The deburring tool reaches with its tip 2 mm below the edge (6 mm tool, 7 mm deburring
    // diameter, 0.5 mm deep, infeed 1), plunging directly.
    EXPECT_EQ(lauf(*mit, 2), (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z10.3000 ", "G1 Z8.0000 F200.0000 ",
                                "G1 X50.0000 Y0.0000 F800.0000 ", "G0 Z15.0000 "}));
}

TEST_F(Schreiber, HelixEinmalUndHelixKonturImProgramm)
{
    auto eb = Ebene(0, -4, 2, 2);
    TSelectListData& s = Selektion(*eb, 0, Liste(Bahn(Linie(50, 0, 100, 0), ct::LinieG40)));
    s.Eintauchen = 3;
    s.Helix = 8;
    // The helix is bored once for the whole depth of the level instead of anew for every pass.
    s.HelixEinmal = 1;
    V z = Schrupp({eb.get()});
    // First pass: four turns down to the end depth, one flat, back up to the pass depth.
    ASSERT_EQ(z.size(), 18u);
    // Blocks 4 to 7 are the four turns and block 8 is the level one at -4. The hole is then open
    // to the bottom, so the tool may go up to the pass depth -2 in rapid.
    EXPECT_EQ(z[8], "G2 Z-4.0000 I0.8000 J0.0000 ");
    EXPECT_EQ(V(z.begin() + 9, z.begin() + 11), (V{"G1 X50.0000 Y0.0000 ", "G0 Z-2.0000 "}));
    // Second pass: down to the previous depth plus the approach distance, then feed.
    EXPECT_EQ(V(z.begin() + 14, z.end()), (V{"G0 Z-1.7000 ", "G1 Z-4.0000 F1000.0000 ",
                                            "G1 X100.0000 Y0.0000 F1000.0000 ", "G0 Z15.0000 "}));

    // A helix contour writes one descending path with a Z word on every element.
    auto eb2 = Ebene(0, -6, 2, 3);
    Selektion(*eb2, 0, toolpath::test::Quadrat(25, false)).Eintauchen = 5;
    z = Schrupp({eb2.get()});
    // Four blocks before the cut, sixteen sides and the retract. The three passes do not plunge
    // separately.
    ASSERT_EQ(z.size(), 21u);
    EXPECT_EQ(V(z.begin(), z.begin() + 5),
              (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z0.3000 ", "G1 Z0.0000 F300.0000 ", "G1 X25.0000 Y0.0000 Z-0.5000 F1000.0000 "}));
    // Block 15 ends the third descending lap and block 19 the level lap, so both stand at -6.
    EXPECT_EQ(z[15], "G1 X0.0000 Y0.0000 Z-6.0000 ");
    EXPECT_EQ(z[19], "G1 X0.0000 Y0.0000 Z-6.0000 ");
}

// A level running upwards cuts its deepest pass first: a helix once goes down to that pass
// depth (the start depth), never rapids into the material, and every later pass feeds to its
// own depth.
TEST_F(Schreiber, HelixEinmalAufAufwaertsLaufenderEbene)
{
    // The passes lie at 4, 6 and 8, and the top of the material is 10.
    auto eb = Ebene(4, 10, 2, 3);
    TSelectListData& s = Selektion(*eb, 0, Liste(Bahn(Linie(50, 0, 100, 0), ct::LinieG40)));
    s.Eintauchen = 3;
    s.Helix = 8;
    s.HelixEinmal = 1;
    const V z = Schrupp({eb.get()});
    V zBloecke;
    for (const std::string& b : z)
        if (b.rfind("G0 Z", 0) == 0 || b.rfind("G1 Z", 0) == 0)
            zBloecke.push_back(b);
    // The first approach stops at 10.3, above the top. The later passes go in rapid to 0.3 above
    // their own depth (6.3 and 8.3) and feed the rest.
    EXPECT_EQ(zBloecke, (V{"G0 Z15.0000 ", "G0 Z10.3000 ", "G0 Z15.0000 ", "G0 Z6.3000 ", "G1 Z6.0000 F1000.0000 ", "G0 Z15.0000 ",
                           "G0 Z8.3000 ", "G1 Z8.0000 F1000.0000 ", "G0 Z15.0000 "}));
    EXPECT_TRUE(Enthaelt(z, "G2 Z4.0000 I0.8000 J0.0000 "));
}

// A helix contour on a level running upwards starts at the deepest point and climbs: the tool
// comes down to it from above the level's top with the plunge feed, never with a rapid.
TEST_F(Schreiber, HelixKonturAufAufwaertsLaufenderEbeneTauchtMitVorschubEin)
{
    auto eb = Ebene(4, 10, 2, 3);
    Selektion(*eb, 0, toolpath::test::Quadrat(25, false)).Eintauchen = 5;
    const V z = Schrupp({eb.get()});
    ASSERT_GE(z.size(), 5u);
    // The plunge runs from 10.3 down to 4 with feed 300. The path then climbs 0.5 per side, so the
    // first side ends at 4.5.
    EXPECT_EQ(V(z.begin(), z.begin() + 5), (V{"G0 Z15.0000 ", "G0 X0.0000 Y0.0000 ", "G0 Z10.3000 ", "G1 Z4.0000 F300.0000 ",
                                             "G1 X25.0000 Y0.0000 Z4.5000 F1000.0000 "}));
}

// With this setting the program moves X and Y alone: safe height, approach, plunge and retract are
// missing, and so is the Z word of G79. The definition G81 keeps its depth.
TEST_F(Schreiber, NurXUndYAchseOhneZBloecke)
{
    NC.Einstellungen.ComboBoxBMFunktionen = MaschinenFunktionNurXY;
    auto eb = Ebene(10, 8, 2, 1);
    // The gap from X50 to X60 would normally cause a retract. Without a Z axis there is nothing to
    // lift, so the line goes straight to X70 and no warning is given.
    Selektion(*eb, 0, Liste(Bahn(Linie(0, 0, 50, 0), ct::LinieG40), Bahn(Linie(60, 0, 70, 0), ct::LinieG40)));
    Selektion(*eb, 3, Liste(Loch(10, 10), Loch(20, 10))).Zyklus = 1;
    EXPECT_EQ(Schrupp({eb.get()}),
              (V{"G0 X0.0000 Y0.0000 ", "G1 X50.0000 Y0.0000 F1000.0000 ", "G1 X70.0000 Y0.0000 ",
                 "G0 X10.0000 Y10.0000 ", "G81 Z8.0000 V0.3000 W15.0000 F300.0000 ", "G79 X10.0000 Y10.0000 ",
                 "G79 X20.0000 Y10.0000 "}));
    EXPECT_TRUE(S.WarnungsListe.empty());
}

TEST_F(Schreiber, BohrenOhneZyklusMitVerweilzeit)
{
    auto eb = Ebene(10, 5, 5, 1);
    // No cycle is chosen, so every hole is written as single movements, with the dwell at the
    // bottom before the retract.
    TSelectListData& s = Selektion(*eb, 3, Liste(Loch(10, 10), Loch(20, 10)));
    s.Verweilzeit = 1.5;
    s.Eintauchen = 3; // never used for drilling
    EXPECT_EQ(Schrupp({eb.get()}),
              (V{"G0 Z15.0000 ", "G0 X10.0000 Y10.0000 ", "G0 Z10.3000 ", "G1 Z5.0000 F300.0000 ", "G4 F1.5 ", "G0 Z15.0000 ",
                 "G0 X20.0000 Y10.0000 ", "G0 Z10.3000 ", "G1 Z5.0000 F300.0000 ", "G4 F1.5 ", "G0 Z15.0000 "}));
    // Eleven blocks less the two dwells leave nine.
    NC.Einstellungen.ComboBoxBMFunktionen = MaschinenFunktionHurcoHD3; // no dwell blocks
    EXPECT_EQ(Schrupp({eb.get()}).size(), 9u);
}

// A dwell of any size is written with all its digits (a very large one once came out as the
// unwritten bytes of a too small buffer).
TEST_F(Schreiber, VerweilzeitWirdAuchSehrGrossVollstaendigGeschrieben)
{
    auto eb = Ebene(10, 5, 5, 1);
    TSelectListData& s = Selektion(*eb, 3, Liste(Loch(10, 10)));
    // The text is asked for without a run, so the current selection has to be set by hand.
    S.Z.Selektion = &s;
    for (const double dauer : {1.5, 1e70, 1e300}) {
        s.Verweilzeit = dauer;
        const std::string t = S.GetVerweilzeitText();
        // Needed before the next check, which an empty text would pass.
        ASSERT_FALSE(t.empty());
        // Digits and a point are allowed, so a form with an exponent fails: 1e300 has to be
        // written out with its 301 digits.
        EXPECT_EQ(t.find_first_not_of("0123456789."), std::string::npos) << t;
        // Reading the text back has to give exactly the same double, which shows that no digit was
        // lost.
        EXPECT_EQ(std::strtod(t.c_str(), nullptr), dauer) << t;
    }
}
