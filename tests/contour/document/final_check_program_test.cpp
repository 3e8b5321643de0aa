// Start's last reading of the whole program: every move, whatever wrote it, from where the tool
// really is, against one set of contours that must stay standing (picked on any level, drilled, or
// drawn and closed as the picker closes them). Everything through the contour document; the program
// is read back by the program's own reader and cut the way a compensating control cuts it (the tests'
// own model), and the depths are measured here on that path against the lines as drawn.

#include "final_check_depths.h"

#include "contour/project/template_files.h"

using namespace schluss_pruefung_test;

namespace {

// A second level, its tool switched off, with the contours picked at the clicks.
std::function<void(TKonturDokument&)> ZweiteEbeneOhneWerkzeug(std::vector<nt::TP> Klicks)
{
    return [Klicks](TKonturDokument& D) {
        D.NeueEbene();
        auto& a = D.Auftrag();
        a.Felder.ZEditStart0 = 10;
        a.Felder.ZEditEnde0 = 4;
        a.Felder.ComboBoxE[0] = "T1";
        a.Felder.CheckBoxE[0] = false;
        a.Felder.ZEditE[0] = 6;
        a.Felder.SpinEditE[0] = 1;
        a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
        a.Parameter.ToolBarB1 = kn::G41M;
        for (const nt::TP& k : Klicks)
            D.KetteWaehlen(k.X, k.Y);
        ASSERT_EQ(a.EbenenList.size(), 2u);
        ASSERT_EQ(a.EbenenList[1]->Selektionen.size(), Klicks.size());
    };
}

} // namespace

// The right of two rectangles 12 mm apart is drawn with its corners' ends 0.014 mm apart, a gap the
// picker closes; only the left is picked, and the lead of the 10 mm tool plunges inside the right one.
// It is as much a contour that must stay standing as the one drawn with exact ends: the same warning,
// the depth from its line as measured here. On the earlier reading the gap made it no contour at all.
TEST(SchlussPruefungProgramm, AContourThePickerClosesIsOneThatMustStayStanding)
{
    for (const double luecke : {0.0, 0.014, 0.09}) {
        SCOPED_TRACE(luecke);
        TZeichnung z;
        z.Rechteck(5, 5, 45, 35);
        z.Linie(57, 5, 97, 5);
        z.Linie(97, 5 + luecke, 97, 35);
        z.Linie(97 - luecke, 35, 57, 35);
        z.Linie(57, 35 - luecke, 57, 5 + luecke);
        const TLauf l = Starte({z.Dxf(), {{{45.3, 20}}}, "T7"});
        KeinSchnittInsTeil(l);
        TiefeGenannt(l, std::string(Gezeichnet) + "5,", Tiefste(l, Rechteck(57, 5, 97, 35), true));
    }
}

// The right rectangle is picked too, on a second level whose tool is switched off: that level cuts
// nothing, but the part stands and the lead of the left one plunges into it. Warned with the contour
// and its level, not left out. On the earlier reading such a part was no obstacle at all.
TEST(SchlussPruefungProgramm, APartPickedOnALevelThatCutsNothingMustStayStanding)
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    z.Rechteck(57, 5, 97, 35);
    TAuftrag a{z.Dxf(), {{{45.3, 20}}}, "T7"};
    a.NachWahl = ZweiteEbeneOhneWerkzeug({{56.7, 20}});
    const TLauf l = Starte(a);
    EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
    TiefeGenannt(l, "in das Teil der Kontur Nr. 1 der Ebene 2!", Tiefste(l, Rechteck(57, 5, 97, 35), true));
}

// A part drawn edge to edge beside the picked one, with its own line along the common edge: cutting
// the picked part along that edge takes the tool's whole width out of the other. Warned, with the depth
// measured here (the tool's diameter). On the earlier reading the line on the picked contour was taken
// off the drawn part, which then closed no more.
TEST(SchlussPruefungProgramm, APartDrawnEdgeToEdgeWithThePickedOneMustStayStanding)
{
    TZeichnung z;
    z.Rechteck(5, 5, 45, 35);
    z.Rechteck(45, 5, 85, 35);
    const TLauf l = Starte({z.Dxf(), {{{25, 4.7}}}, "T1"});
    KeinSchnittInsTeil(l);
    const double gemessen = Tiefste(l, Rechteck(45, 5, 85, 35), true);
    EXPECT_NEAR(gemessen, 6, 0.02);
    // Of the two lines along the common edge the picker took one for the picked part; the drawn part is
    // named by its first object, whichever line is left to it.
    TiefeGenannt(l, Gezeichnet, gemessen);
}

// The depth a warning names is the deepest the tool reaches across the drawn contour, counted from its
// line to the tool's far edge: a pocket's plunge inside an unpicked island reaches the radius and the
// plunge's distance inside (on the earlier reading the radius less that distance), and of all the moves
// that reach across a drawn star, the deepest (on the earlier reading the first).
TEST(SchlussPruefungProgramm, TheDepthNamedIsTheDeepestFromTheContoursLine)
{
    TZeichnung insel;
    insel.Rechteck(5, 5, 65, 45);
    insel.RundesRechteck(25, 16, 45, 26, 2);
    const TLauf l = Starte({insel.Dxf(), {{{35, 5.3}}}, "T7"});
    std::vector<nt::TP> linie;
    {
        // The island's line with its corners of radius 2.
        const auto ecke = [&](double CX, double CY, double W0) {
            for (int k = 0; k <= 18; ++k)
                linie.push_back({CX + 2 * std::cos((W0 + 5.0 * k) * M_PI / 180), CY + 2 * std::sin((W0 + 5.0 * k) * M_PI / 180)});
        };
        ecke(43, 18, 270);
        ecke(43, 24, 0);
        ecke(27, 24, 90);
        ecke(27, 18, 180);
        linie.push_back(linie.front());
    }
    const double gemessen = Tiefste(l, linie, true);
    EXPECT_NEAR(gemessen, 5.59, 0.01) << "the plunge stands 0.59 mm inside the island";
    TiefeGenannt(l, std::string(Gezeichnet) + "5,", gemessen);

    // A star drawn below a part, its top point 3 mm from the part's bottom edge: the lead and the cut
    // along that edge reach across it in several places.
    TZeichnung stern;
    stern.Rechteck(5, 20, 65, 50);
    std::vector<nt::TP> zacken;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? 9 : 3.5, w = (90 + 36 * k) * M_PI / 180;
        zacken.push_back({35 + r * std::cos(w), 8 + r * std::sin(w)});
    }
    stern.Zug(zacken);
    zacken.push_back(zacken.front());
    const TLauf s = Starte({stern.Dxf(), {{{35, 19.7}}}, "T1"});
    TiefeGenannt(s, std::string(Gezeichnet) + "5,", Tiefste(s, zacken, true));
}

// A closed contour picked G40 across a picked part runs through it; a G40 groove 2 mm outside a part
// with the 6 mm tool cuts 1 mm into its wall, the part picked or only drawn. A line on a part may be
// meant: warned with the deepest place, not left out. On the earlier reading nothing read these moves.
TEST(SchlussPruefungProgramm, AContourCutWithoutCompensationIsMeasuredToo)
{
    {
        TZeichnung z;
        z.Rechteck(0, 0, 40, 30);
        z.Rechteck(30, 10, 60, 20);
        const TLauf l = Starte({z.Dxf(), {{{20, -0.3}}, {{50, 10}, kn::G40}}, "T1"});
        EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
        const double gemessen = Tiefste(l, Rechteck(0, 0, 40, 30), true);
        EXPECT_NEAR(gemessen, 13, 0.05);
        TiefeGenannt(l, "in das Teil der Kontur Nr. 1 der Ebene 1!", gemessen);
    }
    for (const bool gewaehlt : {true, false}) {
        SCOPED_TRACE(gewaehlt ? "part picked" : "part drawn");
        TZeichnung z;
        z.Rechteck(0, 0, 40, 30);
        z.Linie(42, -10, 42, 40);
        TAuftrag a{z.Dxf(), {{{42, 5}, kn::G40}}, "T1"};
        if (gewaehlt)
            a.Wahlen.push_back({{20, -0.3}});
        const TLauf l = Starte(a);
        const double gemessen = Tiefste(l, Rechteck(0, 0, 40, 30), true);
        EXPECT_NEAR(gemessen, 1, 0.02);
        TiefeGenannt(l, gewaehlt ? "in das Teil der Kontur Nr. 2 der Ebene 1!" : std::string(Gezeichnet) + "1,", gemessen);
    }
}

// Drilled with the 6 mm tool: a circle of radius 1 beside a part reaches 2 mm into the part, picked or
// drawn; a circle of 4 mm is drilled 1 mm beyond itself. Warned, not left out.
TEST(SchlussPruefungProgramm, ADrillIsMeasuredAgainstThePartsAndItsCircle)
{
    for (const bool gewaehlt : {true, false}) {
        SCOPED_TRACE(gewaehlt ? "part picked" : "part drawn");
        TZeichnung z;
        z.Rechteck(0, 0, 40, 30);
        z.Kreis(41, 15, 1);
        z.Kreis(60, 15, 2);
        TAuftrag a{z.Dxf(), {{{42, 15}, kn::G1}, {{62, 15}, kn::G1}}, "T1"};
        if (gewaehlt)
            a.Wahlen.push_back({{20, -0.3}});
        const TLauf l = Starte(a);
        EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
        const double teil = Tiefste(l, Rechteck(0, 0, 40, 30), true);
        EXPECT_NEAR(teil, 2, 0.02);
        TiefeGenannt(l, gewaehlt ? "in das Teil der Kontur Nr. 3 der Ebene 1!" : std::string(Gezeichnet) + "1,", teil);
        const double kreis = Tiefste(l, Kreislinie(60, 15, 2), false);
        EXPECT_NEAR(kreis, 1, 0.02);
        TiefeGenannt(l, "die Bohrung der Kontur Nr. 2 der Ebene 1 hinaus!", kreis);
        EXPECT_TRUE(GenannteTiefen(l, "die Bohrung der Kontur Nr. 1 der Ebene 1 hinaus!").size() == 1u) << l.Warnungen;
        // With the part drawn only the drill comes near the small circle: 3 mm of radius from its centre,
        // 2 mm beyond its line. (Picked, the part's own pass runs beside it as well.)
        if (!gewaehlt) {
            const double klein = Tiefste(l, Kreislinie(41, 15, 1), false);
            EXPECT_NEAR(klein, 2, 0.02);
            TiefeGenannt(l, "die Bohrung der Kontur Nr. 1 der Ebene 1 hinaus!", klein);
        }
    }
}

// A "Vor G0" template that lowers the tool (G1 Z5): the rapid from one part to the next then runs at
// Z 5 across the part picked between them. Each section starts from where the one before left the
// tool only in the whole program: warned there. On the earlier reading no check saw that rapid.
TEST(SchlussPruefungProgramm, TheRapidsBetweenSectionsAreMeasuredFromWhereTheToolIs)
{
    TZeichnung z;
    z.Rechteck(5, 5, 25, 25);
    z.Rechteck(35, -10, 55, 20);
    z.Rechteck(65, 5, 85, 25);
    TAuftrag a{z.Dxf(), {{{15, 4.7}}, {{75, 4.7}}, {{45, -10.3}}}, "T1"};
    a.VorStart = [](TKonturDokument& D) {
        D.Vorlagen().Vorlagen[veltocam::contour::vorlage::VorG0].Text = "G1 Z5 F100";
    };
    const TLauf l = Starte(a);
    const double gemessen = Tiefste(l, Rechteck(35, -10, 55, 20), true);
    EXPECT_GT(gemessen, 10);
    TiefeGenannt(l, "in das Teil der Kontur Nr. 3 der Ebene 1!", gemessen);
}

// Every number of an inch program is in inches, its feeds too: the table's 1200 mm/min is 47.24
// inch/min, also where the feeds are written without the number format ("Vorschub mit Komma" off).
// A program in millimetres keeps the table's feed as it stands.
TEST(SchlussPruefungProgramm, AnInchProgramHasItsFeedsInInchesPerMinute)
{
    struct Fall {
        int Format;
        bool MitKomma;
        double Erwartet; // the milling feed as written
    };
    const Fall faelle[] = {{4, false, 47}, {4, true, 47.2441}, {3, false, 1200}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("format " + std::to_string(f.Format) + (f.MitKomma ? ", with" : ", without") + " the number format");
        TZeichnung z;
        z.Rechteck(5, 5, 45, 35);
        TAuftrag a{z.Dxf(), {{{25, 4.7}}}, "T1"};
        a.VorStart = [&f](TKonturDokument& D) {
            D.Einstellungen().SetInteger("SpinEditBZahlenformat", f.Format);
            D.Einstellungen().SetBool("CheckBoxVorschubKomma", f.MitKomma);
        };
        const TLauf l = Starte(a);
        std::vector<double> vorschuebe;
        for (const std::string& zeile : l.Start.Lauf.Zeilen)
            if (const std::size_t p = zeile.find(" F"); p != std::string::npos && zeile.find('(') == std::string::npos &&
                                                        p + 2 < zeile.size() && std::isdigit(zeile[p + 2]))
                vorschuebe.push_back(std::stod(zeile.substr(p + 2)));
        ASSERT_FALSE(vorschuebe.empty());
        EXPECT_NEAR(*std::max_element(vorschuebe.begin(), vorschuebe.end()), f.Erwartet, 1e-3);
    }
}

// A rectangle 0..40 x 0..30 picked on its right edge with the shipped lead ("Gerade + Bogen"), in
// inches (number format 4): the control runs the program as written (its lead-out arc ends 0.0001
// inch off its circle, well within the control's tolerance), so Start writes the contour, as it does
// in millimetres and as it does for the same rectangle further right.
TEST(SchlussPruefungProgramm, AnInchProgramTheControlRunsIsWritten)
{
    for (const double dx : {0.0, 52.0})
        for (const char* werkzeug : {"T1", "T7"}) {
            SCOPED_TRACE(std::string(werkzeug) + (dx == 0 ? " at the origin" : " 52 mm further right"));
            TZeichnung z;
            z.Rechteck(dx, 0, dx + 40, 30);
            TAuftrag a{z.Dxf(), {{{dx + 40.3, 15}}}, werkzeug};
            a.VorStart = [](TKonturDokument& D) {
                D.Einstellungen().SetInteger("SpinEditBZahlenformat", 4);
                D.Vorlagen().Memo1KopfAktuell.Text = "%\r\nG20 G90 G17 G40 G80 G49 G94";
            };
            const TLauf l = Starte(a);
            EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
            EXPECT_TRUE(Geschnitten(l, 0)) << l.Warnungen;
        }
}

namespace {

// A comb above the top edge (y -3) of a part 3000 long: flat teeth every 50 mm whose bottoms stand
// at y 3.05 (0.05 beyond the 6 mm tool running along that edge), and one V tooth at X whose tip at
// y 2 reaches 1 mm into the tool.
void Kamm(TZeichnung& Z, double X)
{
    std::vector<nt::TP> p = {{10, 8}};
    for (double x0 = 20; x0 + 10 < 2980; x0 += 50) {
        if (X > x0 - 5 && X < x0 + 15)
            continue;
        p.insert(p.end(), {{x0, 8}, {x0, 3.05}, {x0 + 10, 3.05}, {x0 + 10, 8}});
        if (X > x0 + 10 && X < x0 + 50)
            p.insert(p.end(), {{X - 1.5, 8}, {X, 2}, {X + 1.5, 8}});
    }
    p.insert(p.end(), {{2990, 8}, {2990, 20}, {10, 20}});
    Z.Zug(p);
}

} // namespace

// A long part picked G41M with the 6 mm tool and a comb beside its long edge whose one V tooth
// reaches 1 mm into the tool between flat teeth it does not reach, the V tooth moved along the edge in
// steps of 0.5 mm: drawn, the comb is warned of with the 1 mm the tool crosses its line; picked on the
// same level, the part is left out. However far the tooth lies from any point the check looks at.
TEST(SchlussPruefungProgramm, ACutBetweenThePointsLookedAtIsFound)
{
    for (int k = 0; k < 12; ++k)
        for (const bool gewaehlt : {false, true}) {
            const double x = 2043.6 + 0.5 * k;
            SCOPED_TRACE("V tooth at " + std::to_string(x) + (gewaehlt ? ", comb picked" : ", comb drawn"));
            TZeichnung z;
            z.Rechteck(0, -40, 3000, -3);
            Kamm(z, x);
            TAuftrag a{z.Dxf(), {{{3000.3, -20}}}, "T1"};
            if (gewaehlt)
                a.Wahlen.push_back({{1500, 20.3}});
            const TLauf l = Starte(a);
            if (!gewaehlt) {
                const std::vector<double> t = GenannteTiefen(l, Gezeichnet);
                ASSERT_EQ(t.size(), 1u) << l.Warnungen;
                EXPECT_NEAR(t[0], 1.0, 0.01) << l.Warnungen;
                continue;
            }
            EXPECT_FALSE(Geschnitten(l, 0)) << l.Warnungen;
            EXPECT_FALSE(Ausgelassen(l).empty()) << l.Warnungen;
        }
}

// A footer template that moves at depth to the end position behind the program's extents
// ("WERT-PLUS-X-MAX-ENDPOS"): the move is measured where the placeholder puts it, across the drawn
// part beside the picked one.
TEST(SchlussPruefungProgramm, ATemplatesMoveToTheEndPositionIsMeasuredWhereItGoes)
{
    TZeichnung z;
    z.Rechteck(5, 5, 25, 25);
    z.Rechteck(40, -10, 60, 20);
    TAuftrag a{z.Dxf(), {{{15, 4.7}}}, "T1"};
    a.VorStart = [](TKonturDokument& D) {
        D.Vorlagen().Vorlagen[veltocam::contour::vorlage::Fuss].Text = "G1 Z5 F100\r\nG1 X30 Y10 (WERT-PLUS-X-MAX-ENDPOS)\r\nM30";
    };
    const TLauf l = Starte(a);
    const std::vector<double> t = GenannteTiefen(l, Gezeichnet);
    ASSERT_EQ(t.size(), 1u) << l.Warnungen;
    EXPECT_GT(t[0], 5) << l.Warnungen;
}

// The header says which unit the numbers are in: "G20" inches, "G21" millimetres. Written in inches
// (number format 4) with the shipped header's "G21", a control would read every number as millimetres,
// 25.4 times too small; the other way round 25.4 times too large. The program's unit word follows its
// numbers; a word in a comment stays as it is, and so does a word of three digits.
TEST(SchlussPruefungProgramm, TheUnitWordOfTheProgramMatchesItsNumbers)
{
    struct Fall {
        int Format;
        const char* Kopf;
        const char* Erwartet;
    };
    const Fall faelle[] = {
        {4, "%\r\n(G21 im Kommentar)\r\nG21 G90 G17 G40 G80 G49 G94", "G20 G90 G17 G40 G80 G49 G94"},
        {4, "%\r\ng21g90", "g20g90"},
        {3, "%\r\nG20 G90 G17 G40 G80 G49 G94", "G21 G90 G17 G40 G80 G49 G94"},
        {4, "%\r\nG21 G90 G210", "G20 G90 G210"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Kopf);
        TZeichnung z;
        z.Rechteck(5, 5, 45, 35);
        TAuftrag a{z.Dxf(), {{{25, 4.7}}}, "T1"};
        a.VorStart = [&f](TKonturDokument& D) {
            D.Einstellungen().SetInteger("SpinEditBZahlenformat", f.Format);
            D.Vorlagen().Memo1KopfAktuell.Text = f.Kopf;
        };
        const TLauf l = Starte(a);
        const std::vector<std::string>& p = l.Start.Lauf.Zeilen;
        // The lines carry block numbers in front.
        const auto steht = [&p](const std::string& Text) {
            return std::any_of(p.begin(), p.end(), [&](const std::string& Z) {
                return Z.size() >= Text.size() && Z.compare(Z.size() - Text.size(), Text.size(), Text) == 0;
            });
        };
        EXPECT_TRUE(steht(f.Erwartet)) << l.Warnungen;
        if (std::string(f.Kopf).find("Kommentar") != std::string::npos) {
            EXPECT_TRUE(steht(" (G21 im Kommentar)"));
        }
        // The part's contour is written where it is drawn, in the program's unit.
        const double einheit = f.Format == 4 ? 25.4 : 1;
        bool rechts = false;
        for (const std::string& zeile : p)
            if (const std::size_t x = zeile.find('X'); x != std::string::npos && zeile.find('(') == std::string::npos &&
                                                       x + 1 < zeile.size() && (std::isdigit(zeile[x + 1]) || zeile[x + 1] == '-'))
                rechts = rechts || std::fabs(std::stod(zeile.substr(x + 1)) * einheit - 45) < 0.01;
        EXPECT_TRUE(rechts) << "the right edge (x 45 mm)";
    }
}

// A pocket with corners of radius 3 cut with the 4 mm tool, entered with a straight lead at its start
// (G42B), in inches (number format 4) and in millimetres: each arc is written about its centre as drawn, in line with the moves beside it, and
// the control runs the program (in inches a centre refitted to the rounded end points turned the last
// arc off the lead-out's line, a corner LinuxCNC refuses: "Arc move in concave corner cannot be
// reached by the tool without gouging"). The contour is written and cut in both units.
TEST(SchlussPruefungProgramm, AnInchArcIsWrittenAboutItsCentreAsDrawn)
{
    TZeichnung z;
    z.RundesRechteck(5, 5, 45, 35, 3);
    for (const int format : {4, 3}) {
        SCOPED_TRACE(format);
        TAuftrag a{z.Dxf(), {{{25, 5.3}, kn::G42B, 1}}, "T4"};
        a.Ende = 7;
        a.VorStart = [format](TKonturDokument& D) {
            D.Einstellungen().SetInteger("SpinEditBZahlenformat", format);
            D.Vorlagen().Memo1KopfAktuell.Text = "%\r\nG20 G90 G17 G40 G80 G49 G94";
        };
        const TLauf l = Starte(a);
        EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
        EXPECT_TRUE(Geschnitten(l, 0));
        if (format == 4) {
            const std::vector<std::string>& p = l.Start.Lauf.Zeilen;
            EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const std::string& Z) {
                return Z.find("G2 X1.6535 Y0.1969 I-0.1182 J0.0000") != std::string::npos;
            })) << "the last corner's arc about its centre as drawn";
        }
    }
}
