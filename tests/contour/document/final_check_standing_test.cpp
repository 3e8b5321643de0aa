// What stands of the finished part follows from the picks themselves: a part picked with its tool
// outside stands from its level's top, a pocket or hole picked with its tool inside is taken out of
// the material round it, a drawn contour nobody picked is material where the region round it is not,
// and each pick frees the side its tool works on down to its level's depth. Jobs of several levels
// through the contour document; the depths are measured here on the tests' model of the control
// against the lines as drawn.

#include "final_check_depths.h"

using namespace schluss_pruefung_test;

namespace {

// A further level: its heights, its tool, and the contours picked on it.
struct TEbene {
    double Start = 10, Ende = 0;
    std::string Werkzeug = "T1";
    std::vector<TWahl> Wahlen;
};

// The further levels after the picks of the first (and what Vorher does to the first, pockets
// cleared, say).
std::function<void(TKonturDokument&)> Weitere(std::vector<TEbene> Ebenen,
                                              std::function<void(TKonturDokument&)> Vorher = {})
{
    return [Ebenen, Vorher](TKonturDokument& D) {
        if (Vorher)
            Vorher(D);
        auto& a = D.Auftrag();
        for (const TEbene& e : Ebenen) {
            D.NeueEbene();
            a.Felder.ZEditStart0 = e.Start;
            a.Felder.ZEditEnde0 = e.Ende;
            a.Felder.ComboBoxE[0] = e.Werkzeug;
            a.Felder.CheckBoxE[0] = true;
            a.Felder.ZEditE[0] = e.Start - e.Ende;
            a.Felder.SpinEditE[0] = 1;
            a.SetzeVonFeldernEbenenDaten(a.AktEbeneIndex());
            for (const TWahl& w : e.Wahlen) {
                a.Parameter.ToolBarB1 = w.Knopf;
                a.Parameter.ComboBoxSSV = w.Einschwenk;
                a.Parameter.CheckBoxSelG41G42AlsG40 = w.AlsG40;
                D.KetteWaehlen(w.Klick.X, w.Klick.Y);
            }
            ASSERT_EQ(a.EbenenList.back()->Selektionen.size(), e.Wahlen.size());
        }
    };
}

// Circles about one centre, counter-clockwise.
std::string Ringe(double CX, double CY, const std::vector<double>& Radien)
{
    TZeichnung z;
    for (const double r : Radien)
        z.Kreis(CX, CY, r);
    return z.Dxf();
}

} // namespace

// Drawn parts the job works round stay standing, whatever is picked inside or beside them; each cut is
// warned with its depth, measured here. On the earlier reading a drawn contour holding a picked element
// was taken for the sheet and dropped: none of these was warned.
TEST(SchlussPruefungStand, DrawnPartsHoldingPicksStayStanding)
{
    {
        SCOPED_TRACE("the neighbour with a drilled hole");
        TZeichnung z;
        z.Rechteck(5, 5, 45, 35);
        z.Rechteck(57, 5, 97, 35);
        z.Kreis(77, 20, 3);
        const TLauf l = Starte({z.Dxf(), {{{45.3, 20}}, {{80, 20}, kn::G1}}, "T7"});
        EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
        const double gemessen = Tiefste(l, Rechteck(57, 5, 97, 35), true, {Kreislinie(77, 20, 3)});
        EXPECT_NEAR(gemessen, 4.59, 0.01);
        TiefeGenannt(l, std::string(Gezeichnet) + "5,", gemessen);
        TiefeGenannt(l, "die Bohrung der Kontur Nr. 2 der Ebene 1 hinaus!", 2);
    }
    {
        // A flange: the disc and the groove picked, the hub drawn, the bore in the hub picked. The
        // groove's lead goes into the hub: with a bore of radius 3 it is warned; with one of radius 6
        // it reaches across the bore's wall as well, into a picked contour, and the groove is left out.
        SCOPED_TRACE("the hub of a flange");
        for (const double bohrung : {3.0, 6.0}) {
            SCOPED_TRACE(bohrung);
            TAuftrag a{Ringe(50, 50, {30, 20, 12, bohrung}), {{{50, 19.7}}, {{50, 30.3}}, {{50, 50.3 - bohrung}}}, "T7"};
            a.Wahlen[1].Knopf = kn::G41M;
            const TLauf l = Starte(a);
            const double gemessen = Tiefste(l, Kreislinie(50, 50, 12), true, {Kreislinie(50, 50, bohrung)});
            if (bohrung < 5) {
                EXPECT_GT(gemessen, 1);
                TiefeGenannt(l, std::string(Gezeichnet) + "3,", gemessen);
            } else {
                EXPECT_LT(gemessen, 0.01) << l.Warnungen;
                const std::vector<int> aus = AusgelasseneNummern(l);
                EXPECT_TRUE(std::find(aus.begin(), aus.end(), 2) != aus.end()) << l.Warnungen;
                EXPECT_NE(l.Warnungen.find("in das Teil der Kontur Nr. 3 der Ebene 1!"), std::string::npos) << l.Warnungen;
            }
        }
    }
    {
        // The part picked stands in the opening of a drawn part: its lead comes in from 8.59 mm
        // across the opening's edge, inside the drawn part.
        SCOPED_TRACE("a part in the opening of a drawn part");
        TZeichnung z;
        z.Rechteck(0, 0, 100, 60);
        z.Rechteck(20, 10, 80, 50);
        z.Rechteck(28, 18, 72, 42);
        const TLauf l = Starte({z.Dxf(), {{{50, 17.7}}}, "T7"});
        EXPECT_TRUE(Ausgelassen(l).empty()) << l.Warnungen;
        const double gemessen = Tiefste(l, Rechteck(20, 10, 80, 50), false);
        EXPECT_NEAR(gemessen, 8.59, 0.01);
        TiefeGenannt(l, std::string(Gezeichnet) + "5,", gemessen);
        // the drawn part, counted from its nearest line, the opening's
        TiefeGenannt(l, std::string(Gezeichnet) + "1,", gemessen);
    }
    {
        // An outer pocket cleared across a drawn island that holds a picked pocket: the clearing
        // reaches across the pocket's line into the island round it and is left out; nothing written
        // comes into the island.
        SCOPED_TRACE("a drawn island holding a pocket");
        TZeichnung z;
        z.Rechteck(0, 0, 100, 60);
        z.Rechteck(30, 15, 70, 45);
        z.Rechteck(40, 25, 60, 35);
        TAuftrag a{z.Dxf(), {{{50, 0.3}}, {{50, 25.3}}}, "T1"};
        a.NachWahl = Taschen({{0, 1}}, 50);
        const TLauf l = Starte(a);
        KeinSchnittInsTeil(l);
        EXPECT_NE(l.Warnungen.find("die Kontur Nr. 1 ,"), std::string::npos) << l.Warnungen;
        EXPECT_NE(l.Warnungen.find("in das Teil der Kontur Nr. 2 der Ebene 1!"), std::string::npos) << l.Warnungen;
        EXPECT_LT(Tiefste(l, Rechteck(30, 15, 70, 45), true, {Rechteck(40, 25, 60, 35)}), 0.01) << l.Warnungen;
        EXPECT_TRUE(Geschnitten(l, 1));
    }
    {
        // A closed contour cut without compensation across a drawn part, the middle of its bottom
        // line inside that part.
        SCOPED_TRACE("a path without compensation across a drawn part");
        TZeichnung z;
        z.Rechteck(0, 0, 40, 30);
        z.Rechteck(10, -10, 60, 10);
        const TLauf l = Starte({z.Dxf(), {{{20, 30.3}, kn::G40}}, "T1"});
        const double gemessen = Tiefste(l, Rechteck(10, -10, 60, 10), true);
        EXPECT_NEAR(gemessen, 13, 0.02);
        TiefeGenannt(l, std::string(Gezeichnet) + "5,", gemessen);
    }
}

// Concentric rings picked as a pocket, an island in it, a hole in the island and an island in the
// hole: the lead of the inner island reaches across the hole's wall into the island round it. The
// inner island is left out, the tool reaches across no picked ring. On the earlier reading the pocket
// round them all took away what stood round the hole, and the cut went through.
TEST(SchlussPruefungStand, RingsInsideRingsStayStanding)
{
    TAuftrag a{Ringe(50, 50, {40, 30, 17.5, 10}), {{{50, 10.3}}, {{50, 19.7}}, {{50, 32.8}}, {{50, 39.7}}}, "T1"};
    const TLauf l = Starte(a);
    KeinSchnittInsTeil(l);
    const std::vector<int> aus = AusgelasseneNummern(l);
    EXPECT_TRUE(std::find(aus.begin(), aus.end(), 4) != aus.end()) << l.Warnungen;
    EXPECT_NE(l.Warnungen.find("in das Teil der Kontur Nr. 3 der Ebene 1!"), std::string::npos) << l.Warnungen;
    EXPECT_TRUE(Geschnitten(l, 0));
}

// A part whose top edge is a wave of 4,000 lines of 0.011 mm, picked with the shipped minimum length:
// the pick drops its shortest lines, and its copies stray from the lines dropped by up to some
// hundredths. Those lines are picked with the rest: the part is written, nothing warned, no drawn
// contour measured. On the earlier reading the part's own lines made a contour nobody picked, and
// its cut was warned of.
TEST(SchlussPruefungStand, ThePicksShortestLinesDroppedAreNoDrawnContour)
{
    TZeichnung z;
    const int n = 4000;
    const double dx = 0.011, w = n * dx;
    const auto welle = [](double X) { return 20 + 3 * std::sin(X / 4.868); };
    z.Linie(0, 0, w, 0);
    z.Linie(w, 0, w, welle(w));
    for (int i = n; i > 0; --i)
        z.Linie(i * dx, welle(i * dx), (i - 1) * dx, welle((i - 1) * dx));
    z.Linie(0, welle(0), 0, 0);
    const TLauf l = Starte({z.Dxf(), {{{w / 2, -0.3}}}, "T1"});
    ASSERT_EQ(l.Gewaehlt.size(), 1u);
    EXPECT_LT(l.Gewaehlt[0].Kontur.size(), static_cast<std::size_t>(n)); // the pick dropped lines
    EXPECT_EQ(l.Warnungen, "");
    EXPECT_TRUE(Geschnitten(l, 0));
    KeinSchnittInsTeil(l);
}

// Work on a part's face that the same job cuts out: facing, a boss, a second depth step, a sheet
// trimmed round its parts. Each pick frees what its tool works on; everything is written, nothing
// warned. On the earlier reading the inside of every outline cut from outside counted as material to
// its top, and these were left out.
TEST(SchlussPruefungStand, WorkOnThePartsFaceIsWritten)
{
    struct Fall {
        const char* Name;
        TAuftrag Auftrag;
    };
    TZeichnung rohling;
    rohling.Rechteck(0, 0, 100, 80);
    TZeichnung mitZapfen = rohling;
    mitZapfen.Rechteck(30, 25, 70, 55);
    TZeichnung mitLoch = rohling;
    mitLoch.Kreis(50, 40, 10);
    TZeichnung mitTasche = rohling;
    mitTasche.Rechteck(30, 25, 70, 55);
    TZeichnung blech;
    blech.Rechteck(-20, -20, 180, 100);
    blech.Rechteck(0, 0, 40, 30);
    blech.Rechteck(60, 0, 100, 30);
    const TEbene aussen{10, 0, "T7", {{{50, -0.3}}}};
    std::vector<Fall> faelle;
    {
        TAuftrag a{rohling.Dxf(), {{{50, 0.3}}}, "T1"};
        a.Ende = 6;
        a.NachWahl = Weitere({aussen}, Taschen({{0, 1}}, 50));
        faelle.push_back({"facing, then the outline", a});
    }
    {
        TAuftrag a{mitZapfen.Dxf(), {{{50, 0.3}}, {{50, 24.7}}}, "T1"};
        a.Ende = 6;
        a.NachWahl = Weitere({aussen}, Taschen({{0, 2}}, 50));
        faelle.push_back({"facing round a boss, then the outline", a});
    }
    {
        TAuftrag a{mitZapfen.Dxf(), {{{50, 24.7}}}, "T1"};
        a.Ende = 6;
        a.NachWahl = Weitere({aussen});
        faelle.push_back({"a boss milled round, then the outline", a});
    }
    {
        TAuftrag a{mitLoch.Dxf(), {{{50, -0.3}}, {{50, 30.3}}}, "T1"};
        a.Ende = 5;
        a.NachWahl = Weitere({{5, 0, "T1", {{{50, -0.3}}, {{50, 30.3}}}}, {10, 0, "T1", {{{59.7, 40}, kn::G1}}}});
        faelle.push_back({"a plate and its hole in two depth steps, a drill in the hole", a});
    }
    {
        TAuftrag a{mitTasche.Dxf(), {{{50, -0.3}}, {{50, 25.3}}}, "T1"};
        a.Ende = 8;
        a.NachWahl = Weitere({{8, 5, "T1", {{{50, -0.3}}, {{50, 25.3}}}}});
        faelle.push_back({"a plate and its pocket in two depth steps", a});
    }
    {
        TAuftrag a{blech.Dxf(), {{{20, -0.3}}, {{80, -0.3}}}, "T1"};
        a.Ende = 0;
        a.NachWahl = Weitere({{10, 0, "T7", {{{80, -20.3}}}}});
        faelle.push_back({"a sheet trimmed round its parts", a});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const TLauf l = Starte(f.Auftrag);
        EXPECT_TRUE(l.Warnungen.empty()) << l.Warnungen;
        KeinSchnittInsTeil(l);
        for (std::size_t k = 0; k < l.Gewaehlt.size(); ++k)
            EXPECT_TRUE(Geschnitten(l, k)) << k;
    }
}
