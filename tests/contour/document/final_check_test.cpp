// The last check of every contour Start writes, met where the user meets it: the drawing picked in
// the contour document, Start, the program read back by the program's own reader and cut the way a
// compensating control cuts it, the tool measured against every picked contour.

#include "final_check_host.h"

using namespace schluss_pruefung_test;

namespace schluss_pruefung_test {

// Two parts 40 x 30, GapX apart, and a pocket 60 x 40 with an island 20 x 10 (corners r2) standing 15
// from its long walls.
std::string ZweiTeile(double Abstand)
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    z.Rechteck(45 + Abstand, 5, 85 + Abstand, 35);
    return z.Dxf();
}

std::string TascheMitInsel()
{
    TZeichnung z;
    z.Rechteck(5, 5, 65, 45);
    z.RundesRechteck(25, 20, 45, 30, 2);
    return z.Dxf();
}

} // namespace schluss_pruefung_test

// Two parts side by side, each picked beside the edge that faces the other, with the shipped
// defaults (entry in the middle, "Gerade + Bogen"): the lead of each would go down in the other
// part. Each is left out, the warning naming the place and the depth where the tool would cut into
// the other part; nothing is cut into either. The same for a pocket and its island, both picked,
// whose leads reach into each other, with every lead-in that does so.
TEST(SchlussPruefung, ALeadIntoANeighbouringContourLeavesTheContourOut)
{
    struct Fall {
        const char* Name;
        TAuftrag Auftrag;
    };
    const Fall faelle[] = {
        {"two parts 12 apart, tool 10", {ZweiTeile(12), {{{45.3, 20}}, {{56.7, 20}}}, "T7"}},
        {"two parts 8 apart, tool 6", {ZweiTeile(8), {{{45.3, 20}}, {{52.7, 20}}}, "T1"}},
        {"pocket and island, tool 10", {TascheMitInsel(), {{{35, 5.3}}, {{35, 19.7}}}, "T7"}},
        {"pocket and island, tool 10, lead-in Gerade", {TascheMitInsel(), {{{35, 5.3}, kn::G41M, 1}, {{35, 19.7}, kn::G41M, 1}}, "T7"}},
        {"pocket and island, tool 10, lead-in narrow arc",
         {TascheMitInsel(), {{{35, 5.3}, kn::G41M, 2}, {{35, 19.7}, kn::G41M, 2}}, "T7"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TLauf l = Starte(f.Auftrag);
        KeinSchnittInsTeil(l);
        const std::vector<std::string> aus = Ausgelassen(l);
        ASSERT_EQ(aus.size(), 2u) << l.Warnungen;
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_FALSE(Geschnitten(l, k));
            const std::string& w = aus[k];
            EXPECT_NE(w.find("die Kontur Nr. " + std::to_string(k + 1) + " ,"), std::string::npos) << w;
            EXPECT_NE(w.find("in das Teil der Kontur Nr. " + std::to_string(2 - k) + " der Ebene 1!"), std::string::npos)
                << w;
            EXPECT_NE(w.find(" in der Tiefe Z= 4.0000 "), std::string::npos) << w;
            EXPECT_NE(w.find("(Abhilfe: "), std::string::npos) << w;
        }
    }
}

// On a machine with only X and Y axes ("Nur X und Y Achse") the same lead is warned of by its place
// alone: the warning names no depth, which such a machine does not have.
TEST(SchlussPruefung, WithoutAZAxisTheWarningNamesThePlaceWithoutADepth)
{
    TAuftrag a{ZweiTeile(12), {{{45.3, 20}}, {{56.7, 20}}}, "T7"};
    a.VorStart = [](TKonturDokument& d) { d.Einstellungen().SetInteger("ComboBoxBMFunktionen", 3); };
    const TLauf l = Starte(a);
    ASSERT_FALSE(l.Warnungen.empty());
    EXPECT_EQ(l.Warnungen.find("Tiefe Z="), std::string::npos) << l.Warnungen;
    EXPECT_EQ(l.Warnungen.find("00000000"), std::string::npos) << l.Warnungen;
    EXPECT_NE(l.Warnungen.find("bei X= "), std::string::npos) << l.Warnungen;
}

namespace schluss_pruefung_test {

// A part 80 x 40 whose top edge has a notch Breite wide and Tiefe deep in its middle.
std::string TeilMitKerbe(double Breite, double Tiefe)
{
    const double l = 40 - Breite / 2, r = 40 + Breite / 2;
    TZeichnung z;
    z.Zug({{0, 0}, {80, 0}, {80, 40}, {r, 40}, {r, 40 - Tiefe}, {l, 40 - Tiefe}, {l, 40}, {0, 40}});
    return z.Dxf();
}

// A pocket 40 x 30 at (20, 20) with its corners chamfered by C.
std::string FasenTasche(double C)
{
    TZeichnung z;
    z.Zug({{20 + C, 20}, {60 - C, 20}, {60, 20 + C}, {60, 50 - C}, {60 - C, 50}, {20 + C, 50}, {20, 50 - C}, {20, 20 + C}});
    return z.Dxf();
}

} // namespace schluss_pruefung_test

// Under G41/G42 a notch or chamfer the control cannot follow (the offset of its bottom cut back to
// nothing between two inner corners) is left out, the warning naming the notch, the place and the
// depth: a notch 6 wide and 10 deep with the tool of 10 mm, one 4 wide with the tool of 6 mm, a
// pocket 40 x 30 with chamfers of 0.5 and 3 mm at its corners with the tool of 10 mm. A notch wider
// than the tool is cut.
TEST(SchlussPruefung, ANotchOrChamferTheControlCannotFollowIsLeftOut)
{
    struct Fall {
        const char* Name;
        std::string Dxf;
        nt::TP Klick;
        const char* Werkzeug;
        bool Ausgelassen;
    };
    const Fall faelle[] = {
        {"notch 6 wide, tool 10", TeilMitKerbe(6, 10), {20, -0.3}, "T7", true},
        {"notch 4 wide, tool 6", TeilMitKerbe(4, 10), {20, -0.3}, "T1", true},
        {"pocket with chamfers 0.5, tool 10", FasenTasche(0.5), {40, 20.3}, "T7", true},
        {"pocket with chamfers 3, tool 10", FasenTasche(3), {40, 20.3}, "T7", false},
        {"notch 12 wide, tool 10", TeilMitKerbe(12, 10), {20, -0.3}, "T7", false},
    };
    for (const Fall& f : faelle)
        for (const int knopf : {kn::G41M, kn::G42B}) {
            SCOPED_TRACE(std::string(f.Name) + (knopf == kn::G41M ? ", G41M" : ", G42B"));
            TAuftrag a{f.Dxf, {{f.Klick, knopf}}, f.Werkzeug};
            const TLauf l = Starte(a);
            KeinSchnittInsTeil(l);
            const std::vector<std::string> aus = Ausgelassen(l);
            if (!f.Ausgelassen) {
                // Entered at the start, at the corner of a chamfer no lead fits beside; in the middle cut.
                if (knopf == kn::G41M) {
                    EXPECT_TRUE(aus.empty()) << l.Warnungen;
                    EXPECT_TRUE(Geschnitten(l, 0));
                }
                continue;
            }
            ASSERT_EQ(aus.size(), 1u) << l.Warnungen;
            EXPECT_FALSE(Geschnitten(l, 0));
            // Entered in the middle of an edge, the control stops at the notch's bottom; entered at a
            // corner, the lead may be what does not fit.
            if (knopf == kn::G41M) {
                EXPECT_NE(aus[0].find("Die Stufe oder Nut ist schmaler als das Werkzeug"), std::string::npos) << aus[0];
                EXPECT_NE(aus[0].find(" in der Tiefe Z= 4.0000 nicht ausfahren!"), std::string::npos) << aus[0];
            }
        }
}

// The checks at Start measure with the diameter the tool table gives at Start, not the one the
// contour was picked with: the dumbbell with a channel 7 wide, picked with the tool of 6 mm, its
// diameter then set to 8 mm, is left out with the neck named, as when picked with 8 mm.
TEST(SchlussPruefung, TheChecksUseTheToolOfTheTableAtStart)
{
    for (const int knopf : {kn::G41M, kn::G42M}) {
        TAuftrag a{Hantel(7), {{{10, 0.3}, knopf}}, "T1"};
        a.DurchmesserNachher = "8";
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_FALSE(Geschnitten(l, 0));
        ASSERT_EQ(Ausgelassen(l).size(), 1u) << l.Warnungen;
        EXPECT_NE(l.Warnungen.find("Das Werkzeug (Durchmesser 8.00 mm) passt nicht durch eine Engstelle"),
                  std::string::npos)
            << l.Warnungen;
    }
}

// "als G40" the program carries the tool's path itself: picked with the tool of 6 mm, its diameter
// then set to 4 or 8 mm, the rectangle 60 x 60 and the dumbbell with a channel 7 wide are cut with the
// path of the tool of the table, reaching every wall without cutting into the part, or left out with
// a warning (the leads picked for 6 mm may not fit the tool of 8 mm); the rectangle is cut with 4 mm.
TEST(SchlussPruefung, AlsG40ThePathIsWrittenForTheToolOfTheTable)
{
    struct Fall {
        const char* Name;
        std::string Dxf;
        nt::TP Klick;
    };
    TZeichnung rechteck;
    rechteck.Rechteck(10, 10, 70, 70);
    const Fall faelle[] = {{"rectangle", rechteck.Dxf(), {40, 9.7}}, {"dumbbell", Hantel(7), {10, 0.3}}};
    for (const char* nachher : {"4", "8"})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.Name) + " " + nachher);
            TAuftrag a{f.Dxf, {{f.Klick, kn::G41M, 0, true}}, "T1"};
            a.DurchmesserNachher = nachher;
            const TLauf l = Starte(a);
            KeinSchnittInsTeil(l);
            if (f.Klick.X == 40 && a.DurchmesserNachher == std::string("4")) {
                EXPECT_TRUE(l.Warnungen.empty()) << l.Warnungen;
            }
            if (l.Warnungen.empty()) {
                EXPECT_LT(WandLuecke(l, 0), 0.01);
            }
        }
}

// A tool named as a remedy mills as the contour's own tool does: a drill or an engraving tool of the
// table narrower than the tool is not named; the widest milling cutter that cuts the contour is.
TEST(SchlussPruefung, TheToolNamedAsARemedyIsAMillingCutter)
{
    TAuftrag a{TeilMitKerbe(4, 10), {{{20, -0.3}, kn::G41M}}, "T4"};
    a.Zusatz = {{"T9", "3.5", "Bohrer 3.5 mm"}, {"T10", "3.8", "Gravierstichel 60 Grad"}};
    const TLauf l = Starte(a);
    ASSERT_EQ(Ausgelassen(l).size(), 1u) << l.Warnungen;
    EXPECT_NE(Ausgelassen(l)[0].find("das Werkzeug T3 (Durchmesser 3.00 mm)"), std::string::npos) << l.Warnungen;
    EXPECT_EQ(Ausgelassen(l)[0].find("T9"), std::string::npos) << l.Warnungen;
    EXPECT_EQ(Ausgelassen(l)[0].find("T10"), std::string::npos) << l.Warnungen;
}

// A limit the control treats as failing fails here too: the step 2 mm high beside an outer corner
// with the tool of 4 mm (LinuxCNC refuses the corner it cannot reach into), and a notch exactly as
// wide as the tool, are left out.
TEST(SchlussPruefung, AToolJustAsWideAsAStepOrNotchIsLeftOut)
{
    for (const int knopf : {kn::G41M, kn::G42M}) {
        const TLauf stufe = Starte({veltocam::testing::readBytes(veltocam::testing::fixturePath("dxf/teile_stufe_aussen.dxf")),
                                   {{{40, -1}, knopf}}, "T4"});
        KeinSchnittInsTeil(stufe);
        EXPECT_FALSE(Geschnitten(stufe, 0));
        ASSERT_EQ(Ausgelassen(stufe).size(), 1u) << stufe.Warnungen;
        EXPECT_NE(Ausgelassen(stufe)[0].find("(Durchmesser 4.00 mm) die Innenecke bei X= "), std::string::npos)
            << stufe.Warnungen;
        const TLauf kerbe = Starte({TeilMitKerbe(4, 10), {{{20, -0.3}, knopf}}, "T4"});
        KeinSchnittInsTeil(kerbe);
        EXPECT_FALSE(Geschnitten(kerbe, 0));
        ASSERT_EQ(Ausgelassen(kerbe).size(), 1u) << kerbe.Warnungen;
        EXPECT_NE(Ausgelassen(kerbe)[0].find("Die Stufe oder Nut ist schmaler als das Werkzeug (Durchmesser 4.00 mm)"),
                  std::string::npos)
            << kerbe.Warnungen;
    }
}

// The plain rectangle 120 x 60 picked below its bottom edge, G41 entered at the start with the
// tangential lead-in, is cut, with every tool of the table up to 6 mm.
TEST(SchlussPruefung, APlainRectangleIsCut)
{
    TZeichnung z;
    z.Rechteck(0, 0, 120, 60);
    for (const char* w : {"T1", "T4", "T2"}) {
        SCOPED_TRACE(w);
        const TLauf l = Starte({z.Dxf(), {{{60, -0.3}, kn::G41B, 3}}, w});
        KeinSchnittInsTeil(l);
        EXPECT_TRUE(Geschnitten(l, 0)) << l.Warnungen;
        EXPECT_TRUE(l.Warnungen.empty()) << l.Warnungen;
    }
}

// The neck warning names the whole wall the tool does not reach: the dumbbell of two squares 20 x 20
// with a channel 4 wide, the tool of 6 mm, "als G40", picked in the left square: the band goes round
// the left square; the walls of the channel and of the right square are not reached, from the
// channel's mouth round to it again.
TEST(SchlussPruefung, TheNeckWarningNamesTheWholeWallLeftStanding)
{
    const TLauf l = Starte({Hantel(4), {{{10, 0.3}, kn::G41M, 0, true}}, "T1"});
    KeinSchnittInsTeil(l);
    ASSERT_EQ(l.Start.Lauf.Warnungen.size(), 1u) << l.Warnungen;
    const std::string& w = l.Start.Lauf.Warnungen.front();
    const std::size_t wand = w.find("Stehen bleibt die Wand von X= ");
    ASSERT_NE(wand, std::string::npos) << w;
    const double x1 = std::stod(w.substr(wand + 30)), y1 = std::stod(w.substr(w.find("Y= ", wand) + 3));
    const std::size_t bis = w.find(" bis X= ", wand);
    ASSERT_NE(bis, std::string::npos) << w;
    const double x2 = std::stod(w.substr(bis + 8)), y2 = std::stod(w.substr(w.find("Y= ", bis) + 3));
    // From the mouth of the channel, where the tool going round the left square last touches it.
    EXPECT_LT(std::hypot(x1 - 20, y1 - 8), 1) << w;
    EXPECT_LT(std::hypot(x2 - 20, y2 - 12), 1) << w;
}

// Small cuts beside short elements: the narrow lead arc entering in the middle of a chamfer 2.83
// long between two obtuse inner corners, written "als G40", with the tool of 6 mm (0.047 mm into the
// next wall), and the straight lead entering in the middle of a wall 6.5 long beside a channel 7
// wide, with the tool of 6 mm (0.05 mm into the wall at the channel's mouth), and a pocket with
// corners r5 adjusted to the tool of 10 mm with the check offset 0.4 (the adjusted corner turns by
// less than the control's 0.05 radians from its short lines: the control cuts nothing back there,
// 0.08 mm into the part beside each corner): each is left out, the warning naming the place and
// the depth.
TEST(SchlussPruefung, SmallCutsBesideShortElementsAreFound)
{
    struct Fall {
        const char* Name;
        TAuftrag Auftrag;
    };
    TZeichnung rund;
    rund.RundesRechteck(10, 10, 70, 50, 5);
    const Fall faelle[] = {
        {"narrow lead arc on a chamfer, als G40", {FasenTasche(2), {{{21.3, 21.3}, kn::G41M, 2, true}}, "T1"}},
        {"straight lead beside a channel", {Hantel(7), {{{19.7, 3.25}, kn::G41M, 1}}, "T1"}},
        {"pocket r5 adjusted, check offset 0.4", {rund.Dxf(), {{{40, 10.3}, kn::G41M}}, "T7", mr::Erster, 0.4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TLauf l = Starte(f.Auftrag);
        KeinSchnittInsTeil(l);
        EXPECT_FALSE(Geschnitten(l, 0));
        const std::vector<std::string> aus = Ausgelassen(l);
        EXPECT_EQ(aus.size(), 1u) << l.Warnungen;
        if (aus.size() != 1u)
            continue;
        EXPECT_NE(aus[0].find("mm) schneidet bei X= "), std::string::npos) << aus[0];
        EXPECT_NE(aus[0].find(" in der Tiefe Z= 4.0000 um "), std::string::npos) << aus[0];
    }
}

// Every remedy a warning names for a contour left out, applied as named (picked again with the entry
// in the middle, the tangential lead-in or "als G40", or the level cut with the tool named), cuts that
// contour cleanly: the two parts side by side, the pocket and its island, the notch and the chamfered
// pocket, the dumbbell with the tool made wider after the pick, the step and the notch as wide as the
// tool, and the small cuts beside short elements.
TEST(SchlussPruefung, EveryRemedyNamedCutsTheContour)
{
    TAuftrag breiter{Hantel(7), {{{10, 0.3}, kn::G41M}}, "T1"};
    breiter.DurchmesserNachher = "8";
    const TAuftrag auftraege[] = {
        {ZweiTeile(12), {{{45.3, 20}}, {{56.7, 20}}}, "T7"},
        {TascheMitInsel(), {{{35, 5.3}}, {{35, 19.7}}}, "T7"},
        {TeilMitKerbe(6, 10), {{{20, -0.3}}}, "T7"},
        {FasenTasche(0.5), {{{40, 20.3}}}, "T7"},
        breiter,
        {veltocam::testing::readBytes(veltocam::testing::fixturePath("dxf/teile_stufe_aussen.dxf")), {{{40, -1}}}, "T4"},
        {TeilMitKerbe(4, 10), {{{20, -0.3}, kn::G42B}}, "T4"},
        {FasenTasche(2), {{{21.3, 21.3}, kn::G41M, 2, true}}, "T1"},
        {Hantel(7), {{{19.7, 3.25}, kn::G41M, 1}}, "T1"},
    };
    for (std::size_t i = 0; i < std::size(auftraege); ++i) {
        SCOPED_TRACE("job " + std::to_string(i + 1));
        const TLauf l = Starte(auftraege[i]);
        ASSERT_FALSE(Ausgelassen(l).empty()) << l.Warnungen;
        AbhilfenSchneiden(auftraege[i], l);
    }
}
