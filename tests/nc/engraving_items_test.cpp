/*
 * Follows an engraving text from the page to its strokes. The page fields are packed into one
 * tagged parameter text, that text is parsed into values again, and BaueBeschriftungsStriche turns
 * text and values into drawing elements. Several stroke tests build a plain letter as reference,
 * change the text or one setting, and compare the result with the reference moved by the same
 * geometry. Element order and direction do not count in these comparisons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engraving_host.h"
#include "nc/engraving/engraving_items.h"

using namespace veltocam;
using namespace veltocam::nc;
using namespace veltocam::nc::test;

namespace {

// Millimetres per pixel at 96 pixels to the inch, about 0.2646. MX comes back in pixels and has to
// be multiplied by this to be compared with millimetres.
constexpr Extended Pixel = 25.4L / 96;

// Each value ends where the next tag begins, so the 4.00 in front of #BV: is the height. The font
// name carries no style mark here, so the text comes out as plain lines unless a test sets
// InBoegen.
TBeschriftungsWerte Werte(const std::string& Text = "4.00 #BV:0 #ZA:0 #QA:2 #LD:0.00 #SA:Tamo-SingleLineSmall #PL:0 "
                                                   "#PO:4 #ST: #RZ:1.00 #V1: #V2: #RO:0 #BI:0 #ZO:0 #XX:")
{
    return LiesBeschriftungsParameter(Text);
}

// A multiset keeps repeated strokes, so a stroke that comes out twice makes the comparison fail,
// while a different order does not.
std::multiset<TStrecke> Strecken(const drawing::TEntityListe& L)
{
    std::multiset<TStrecke> s;
    for (const auto& e : L)
        s.insert(StreckeOhneRichtung(*e));
    return s;
}

} // namespace

TEST(BeschriftungsParameter, DefaultTextAndRoundTrip)
{
    TBeschriftungsSeite seite;
    EXPECT_EQ(BeschriftungsParameter(seite, {}),
              "4.00 #BV:0 #ZA:0 #QA:2 #LD:0.00 #SA:Tamo-SingleLineSmall;Arc #PL:0.00 #PO:4 #ST: #RZ:1.00 #V1: #V2: "
              "#RO:0.00 #BI:0 #ZO:0.00 #XX:");

    // The top is stored together with the height: 30 + 6.5 gives the 36.5 behind #PO:.
    // SeiteAusParameter has to take the height off again to get back to 30.
    seite.ZEditZSH = 6.5;
    seite.SpinEditZBV = -20;
    seite.SpinEditZZA = 15;
    seite.SpinEditZQ = 7;
    seite.Kursiv = seite.Fett = seite.CheckBoxSpiegeln = true;
    seite.CheckBoxSchriftinBoegen = false;
    seite.ZEditZLinks = 12.25;
    seite.ZEditZOben = 30;
    seite.ZEditTRueckzug = 2;
    seite.ZEditTWinkel = 90;
    seite.ZEditTOffset = -0.5;
    // The three texts are infeed, plunge feed and milling feed and land behind #ST:, #V1: and
    // #V2:. An empty list, as above, leaves these tags without a value.
    const std::string p = BeschriftungsParameter(seite, {"0.3", "100", "400"});
    EXPECT_NE(p.find(" #SA:Tamo-SingleLineSmall;fsItalic;fsBold;Mirror #PL:12.25 #PO:36.5 #ST:0.3 #RZ:2.00 "
                     "#V1:100 #V2:400 #RO:90.00"),
              std::string::npos)
        << p;
    // A fresh page has the arc box ticked, as the ;Arc in the default text shows. Reading must
    // therefore clear the box when the mark is absent, not only set it when present.
    TBeschriftungsSeite zurueck;
    SeiteAusParameter(p, zurueck);
    EXPECT_EQ(zurueck.ZEditZSH, 6.5);
    EXPECT_EQ(zurueck.SpinEditZBV, -20);
    EXPECT_EQ(zurueck.SpinEditZZA, 15);
    EXPECT_EQ(zurueck.SpinEditZQ, 7);
    EXPECT_TRUE(zurueck.Kursiv && zurueck.Fett && zurueck.CheckBoxSpiegeln);
    EXPECT_FALSE(zurueck.CheckBoxSchriftinBoegen);
    EXPECT_EQ(zurueck.Schriftart, "Tamo-SingleLineSmall");
    EXPECT_EQ(zurueck.ZEditZLinks, 12.25);
    EXPECT_EQ(zurueck.ZEditZOben, 30);
    EXPECT_EQ(zurueck.ZEditTRueckzug, 2);
    EXPECT_EQ(zurueck.ZEditTWinkel, 90);
    EXPECT_EQ(zurueck.ZEditTOffset, -0.5);
}

TEST(BeschriftungsParameter, MissingTagsReadZeroAndLaterValuesAreStillFound)
{
    // No " #ZA:" and no " #PO:": the values before them read 0, the following ones are found by
    // their own tags (so the width ratio's text is taken as the spacing).
    const TBeschriftungsWerte w = Werte("5 #BV:30 #QA:3 #LD:0.2 #SA:Arial;Arc;fsBold #PL:7 #ST:1 #RZ:2 #V1:50 #V2:60 "
                                        "#RO:45 #BI:0 #ZO:x #XX:");
    EXPECT_EQ(w.Schrifthoehe, 5);
    EXPECT_EQ(w.Breitenverhaeltnis, 0);
    EXPECT_EQ(w.Zeichenabstand, 30);
    EXPECT_EQ(w.Qualitaet, 3);
    EXPECT_EQ(w.Schriftart, "Arial");
    EXPECT_TRUE(w.InBoegen && w.Fett);
    EXPECT_FALSE(w.Kursiv || w.Spiegeln);
    EXPECT_EQ(w.Links, 0);
    // The same shift for the missing #PO: tag: the left value reads 0 and its text 7 is taken as
    // the top.
    EXPECT_EQ(w.Oben, 7);
    EXPECT_EQ(w.Rueckzug, 2);
    EXPECT_EQ(w.Fraesvorschub, "60");
    EXPECT_EQ(w.Winkel, 45);
    EXPECT_EQ(w.OffsetZ, 0); // unreadable

    // A tag that is not found empties the value but leaves the rest untouched, so the search for
    // the next tag still sees the whole text. A tag that is found is cut off together with the
    // value before it.
    std::string rest = "a #BV:b";
    std::string wert = "alt";
    GetTextBisTrennzeichen(" #XX:", rest, wert);
    EXPECT_EQ(wert, "");
    EXPECT_EQ(rest, "a #BV:b");
    GetTextBisTrennzeichen(" #BV:", rest, wert);
    EXPECT_EQ(wert, "a");
    EXPECT_EQ(rest, "b");
}

TEST(BeschriftungsBreite, GrooveOfABallEndTool)
{
    contour::TWerkzeugTabelle t;
    t.StringGridW.push_back({"Kugel", "T1", "2", "", "", "", "0.5", ""});
    t.StringGridW.push_back({"Kugel", "T2", "2", "", "", "", "1", ""});
    t.StringGridW.push_back({"Kugel", "T3", "2", "", "", "", "1.5", ""});
    t.StringGridW.push_back({"Kugel", "T4", "2", "", "", "", "2", ""});
    t.StringGridW.push_back({"Kugel", "T5", "2", "", "", "", "kaputt", ""});
    // With radius 1 and depth 0.5 the groove is 2 * sqrt(1 - 0.5 * 0.5) = 1.732 wide, and at depth
    // 1 it reaches the full diameter of 2. An unreadable depth, an empty tool name and an unknown
    // tool give 0, as does a missing table below.
    const struct {
        const char* Werkzeug;
        double Breite;
    } faelle[] = {{"T1", 1.7320508}, {"T2", 2}, {"T3", 1.7320508}, {"T4", 2}, {"T5", 0}, {"", 0}, {"T7", 0}};
    for (const auto& f : faelle)
        EXPECT_NEAR(static_cast<double>(GetBeschriftungBreite(&t, f.Werkzeug)), f.Breite, 1e-6) << f.Werkzeug;
    EXPECT_EQ(GetBeschriftungBreite(nullptr, "T1"), 0);
}

TEST(BeschriftungsStriche, DuplicatesWithinTolerance)
{
    // The last four numbers are X1, Y1, X2, Y2. The second stroke runs from (1.01, 1.01) to (0.01,
    // 0), which is the first one reversed with each end 0.01 off.
    std::vector<drawing::TStroke> s{{0, 1, 0, 0, 1, 1},      {0, 1, 1.01, 1.01, 0.01, 0}, // swapped, within 0.02
                                    {0, 1, 0, 0, 1, 1.03},   // 0.03 off: stays
                                    {0, 1, 5, 5, 6, 6},      {0, 1, 5.015, 4.99, 6, 6.01}};
    EntferneDoppelteStriche(s);
    // The first stroke of each group survives with its own coordinates and the order is kept, so
    // the last one starts at 5 and not at 5.015.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].X2, 1);
    EXPECT_EQ(s[1].Y2, 1.03);
    EXPECT_EQ(s[2].X1, 5);
}

TEST_F(Gravur, SingleLineFontGivesEveryStrokeOnce)
{
    // Each glyph is a closed there-and-back path: without the merge into arcs every stroke of
    // the text comes out exactly once and the text runs left to right inside its box.
    const TBeschriftungsWerte p = Werte();
    // The text hangs from its top left corner at (10, 20). With Y pointing up and a height of 4 it
    // lies between about 16 and 20, and the limits below add a little slack at both ends.
    const auto s = BaueBeschriftungsStriche("VELTOCAM 2026", p, 0.5, Pixel, 10, 20, Konverter);
    ASSERT_GT(s.Elemente.size(), 20u);
    std::set<TStrecke> einmal;
    for (const auto& e : s.Elemente) {
        EXPECT_EQ(e->Art, drawing::entity_art::Linie);
        EXPECT_EQ(e->Typ, 1);
        EXPECT_EQ(e->LinienBreite, 0.5);
        // insert reports false when an equal stroke is already in the set. Because direction is
        // removed first, the way back along a line counts as a repeat too.
        EXPECT_TRUE(einmal.insert(StreckeOhneRichtung(*e)).second) << "a stroke came out twice";
        for (const auto& pt : {e->P1, e->P2}) {
            EXPECT_GE(pt.X, 10);
            EXPECT_LE(pt.Y, 20 + 4.0 / 24);
            EXPECT_GE(pt.Y, 20 - 4 * 1.1);
        }
    }
    EXPECT_GT(s.Eilgaenge, 0);
    EXPECT_GT(s.MX * Pixel, 20); // thirteen characters of about 2 mm each
}

TEST_F(Gravur, LineFeedMirrorRotationAndArcs)
{
    TBeschriftungsWerte p = Werte();
    const auto eine = BaueBeschriftungsStriche("A", p, 0.5, Pixel, 0, 0, Konverter);
    const auto zwei = BaueBeschriftungsStriche("A\r\nA", p, 0.5, Pixel, 0, 0, Konverter);
    ASSERT_FALSE(eine.Elemente.empty());
    ASSERT_EQ(zwei.Elemente.size(), 2 * eine.Elemente.size());
    // The second line lies 1.4 x the height lower; the CR is ignored, the line starts at the left.
    std::multiset<TStrecke> erwartet = Strecken(eine.Elemente);
    for (const auto& e : eine.Elemente) {
        // The reference strokes are copied before they are moved, since the mirror and rotation
        // cases further down need them unchanged.
        auto k = std::make_unique<drawing::TIntDxfEntity>(*e);
        // 1.4 times the height of 4 is 5.6.
        k->P1.Y -= 5.6;
        k->P2.Y -= 5.6;
        erwartet.insert(StreckeOhneRichtung(*k));
    }
    EXPECT_EQ(Strecken(zwei.Elemente), erwartet);

    // Mirror: upside down about the middle line of the first line's box.
    TBeschriftungsWerte gespiegelt = p;
    gespiegelt.Spiegeln = true;
    const auto sp = BaueBeschriftungsStriche("A", gespiegelt, 0.5, Pixel, 0, 0, Konverter);
    std::multiset<TStrecke> umgeklappt;
    for (const auto& e : eine.Elemente) {
        auto k = std::make_unique<drawing::TIntDxfEntity>(*e);
        // The box reaches from 0 down to -4 with its middle at -2, so y becomes -4 - y: the top
        // edge 0 goes to -4 and the middle stays.
        k->P1.Y = -4 - k->P1.Y;
        k->P2.Y = -4 - k->P2.Y;
        umgeklappt.insert(StreckeOhneRichtung(*k));
    }
    EXPECT_EQ(Strecken(sp.Elemente), umgeklappt);

    // Rotation about the lower left corner (0, -4); 0.0001 or less does not turn.
    TBeschriftungsWerte gedreht = p;
    gedreht.Winkel = 90;
    const auto dr = BaueBeschriftungsStriche("A", gedreht, 0.5, Pixel, 0, 0, Konverter);
    std::multiset<TStrecke> quer;
    for (const auto& e : eine.Elemente) {
        auto k = std::make_unique<drawing::TIntDxfEntity>(*e);
        for (auto* pt : {&k->P1, &k->P2}) {
            // A quarter turn anticlockwise: the point is taken relative to the corner, (x, y)
            // becomes (-y, x), and the corner is added again. The point (1, -4) on the base line
            // ends at (0, -3).
            const Extended x = pt->X, y = pt->Y + 4;
            pt->X = -y;
            pt->Y = x - 4;
        }
        quer.insert(StreckeOhneRichtung(*k));
    }
    EXPECT_EQ(Strecken(dr.Elemente), quer);
    gedreht.Winkel = 0.0001L;
    EXPECT_EQ(Strecken(BaueBeschriftungsStriche("A", gedreht, 0.5, Pixel, 0, 0, Konverter).Elemente),
              Strecken(eine.Elemente));

    // With the arc mark the round letters lose most of their short lines.
    TBeschriftungsWerte boegen = p;
    boegen.InBoegen = true;
    boegen.Qualitaet = 8;
    // Both builds use the same quality, so the arc mark is the only difference between them.
    p.Qualitaet = 8;
    const auto o = BaueBeschriftungsStriche("O", p, 0.5, Pixel, 0, 0, Konverter);
    const auto ob = BaueBeschriftungsStriche("O", boegen, 0.5, Pixel, 0, 0, Konverter);
    EXPECT_LT(ob.Elemente.size() * 2, o.Elemente.size());
    EXPECT_TRUE(std::any_of(ob.Elemente.begin(), ob.Elemente.end(),
                            [](const auto& e) { return e->Art == drawing::entity_art::Bogen; }));
}

TEST_F(Gravur, WidthRatioAndSpacingLimits)
{
    TBeschriftungsWerte p = Werte();
    const auto normal = BaueBeschriftungsStriche("HH", p, 0.5, Pixel, 0, 0, Konverter);
    // Spacing -100: every character stands at the same place, so the second H repeats the first.
    p.Zeichenabstand = -100;
    const auto gestapelt = BaueBeschriftungsStriche("HH", p, 0.5, Pixel, 0, 0, Konverter);
    // Strokes of the second H that fall on the first are dropped, which leaves exactly half.
    EXPECT_EQ(gestapelt.Elemente.size() * 2, normal.Elemente.size());
    // Width ratio -100 gives the width factor 1 in place of 0; the height factor here is
    // 3.5 / s / 9.7656 = 1.3546, so the text narrows by that ratio.
    p.Zeichenabstand = 0;
    p.Breitenverhaeltnis = -100;
    const auto schmal = BaueBeschriftungsStriche("HH", p, 0.5, Pixel, 0, 0, Konverter);
    EXPECT_NEAR(static_cast<double>(schmal.MX / normal.MX), 1 / 1.3546, 0.02);
}
