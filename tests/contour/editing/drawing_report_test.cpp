/*
 * Checks the report and the list of zero-point candidates that SetzeDXFInfo derives from a
 * drawing. The helpers build circles and lines by hand, the fixture's Lauf runs the function on
 * them, and Zeilen cuts the report into lines that are compared as exact text. A run also writes
 * to what it is given: it fills the dowel list, sets the drawing's Nullpunkt and colours elements.
 * Drawing and input therefore have to be complete before Lauf, and the table of automatic choices
 * uses a new drawing for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>

#include "contour/editing/drawing_report.h"
#include "drawing/extents.h"

using namespace veltocam;
using namespace veltocam::contour;
using drawing::Extended;

namespace {

// A circle keeps its centre in P1 and its radius in P2.X. The list owns the element; the returned
// reference stays valid only while the element is in it.
drawing::TIntDxfEntity& Kreis(drawing::TEntityListe& Liste, Extended X, Extended Y, Extended R, Extended Z = 0)
{
    auto e = std::make_unique<drawing::TIntDxfEntity>();
    e->Art = drawing::entity_art::Kreis;
    e->P1 = {X, Y, Z};
    e->P2.X = R;
    Liste.push_back(std::move(e));
    return *Liste.back();
}

void Linie(drawing::TEntityListe& Liste, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    auto e = std::make_unique<drawing::TIntDxfEntity>();
    e->Art = drawing::entity_art::Linie;
    e->P1 = {X1, Y1, 0};
    e->P2 = {X2, Y2, 0};
    Liste.push_back(std::move(e));
}

// Counts prefixes: rfind with position 0 can match only at the start, so the same text further
// along a line does not count.
long Zaehle(const std::vector<std::string>& Zeilen, const std::string& Anfang)
{
    return std::count_if(Zeilen.begin(), Zeilen.end(),
                         [&](const std::string& z) { return z.rfind(Anfang, 0) == 0; });
}

// The report's lines; every line of the text ends in a line break.
std::vector<std::string> Zeilen(const TDxfInfo& I)
{
    // Anfang moves to just behind each break. For "a\n\nb\n" this gives "a", "" and "b", and
    // Anfang ends at the text's size; anything else means an unfinished last line.
    std::vector<std::string> z;
    std::size_t Anfang = 0;
    for (std::size_t Ende; (Ende = I.Bericht.find('\n', Anfang)) != std::string::npos; Anfang = Ende + 1)
        z.push_back(I.Bericht.substr(Anfang, Ende - Anfang));
    EXPECT_EQ(Anfang, I.Bericht.size()) << "text after the last line break";
    return z;
}

// Compares whole lines, so the padding blanks of the report's columns count too.
bool Enthaelt(const std::vector<std::string>& Zeilen, const std::string& Zeile)
{
    return std::find(Zeilen.begin(), Zeilen.end(), Zeile) != Zeilen.end();
}

// at() throws when the index lies outside the list, so a bad AuswahlIndex fails the test instead
// of reading past the end.
const std::string& Gewaehlt(const TDxfInfo& I) { return I.Kandidaten.at(I.AuswahlIndex); }

} // namespace

struct Bericht : ::testing::Test {
    drawing::TDxf Zeichnung;
    drawing::TEntityListe Dowels;
    TDxfInfoEingabe Eingabe;
    // Dowels is an output of the run: the dowel test reads its size afterwards.
    TDxfInfo Lauf() { return SetzeDXFInfo(Zeichnung, Dowels, Eingabe); }
};

TEST_F(Bericht, KreiseNachRadiusUndHoeheGruppiert)
{
    Kreis(Zeichnung.Elemente, 10, 10, 5, 0);
    Kreis(Zeichnung.Elemente, 30, 10, 5, -2);
    // 5.0004 and 5.0001 round to 5.000 at three decimals and join the first circle, giving a count
    // of 3. The circle at height -2 has the same radius but gets its own line.
    Kreis(Zeichnung.Elemente, 50, 10, 5.0004, 0);
    Kreis(Zeichnung.Elemente, 70, 10, 5.0001, 0);
    Eingabe.DateiName = "/tmp/platte.dxf";
    const TDxfInfo I = Lauf();
    const auto B = Zeilen(I);
    ASSERT_GE(B.size(), 3u);
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, "be"
    // would become part of the escape.
    EXPECT_EQ(B[0], "Informationen \xFC" "ber die Datei:");
    EXPECT_EQ(B[1], "  /tmp/platte.dxf");
    EXPECT_EQ(Zaehle(B, "  Kreise:"), 2);
    EXPECT_TRUE(Enthaelt(B, "  Kreise:         3  mit   \xD8=  10.00 mm   Z=  0.00 mm"));
    EXPECT_TRUE(Enthaelt(B, "  Kreise:         1  mit   \xD8=  10.00 mm   Z= -2.00 mm"));
    // The smallest X comes from the circles' edges, not their centres: 10 - 5 = 5.
    EXPECT_TRUE(Enthaelt(B, "  X Abmessung Min:    5.0000 mm"));
}

// Many radii, met again and again in mixed order: one line per radius and height, in the order
// first met, with its count. A value that is not a number makes a group of its own each time;
// heights that round to -0 and +0 are one group.
TEST_F(Bericht, VieleRadienInDerReihenfolgeIhresErstenAuftretens)
{
    constexpr int N = 3000;
    for (int Runde = 0; Runde < 3; ++Runde)
        for (int i = 0; i < N; ++i) {
            // 7919 and 3000 share no factor, so i runs through every r exactly once; i = 1 gives r
            // = 1919 and radius 2.919.
            const int r = (i * 7919) % N; // every radius once per round, in mixed order
            // The third round adds only even r, so even radii are met three times and odd ones
            // twice. The middle round's height of -0.0004 must not open a second group.
            if (Runde < 2 || r % 2 == 0)
                Kreis(Zeichnung.Elemente, i, Runde, 1 + 0.001 * r, Runde == 1 ? -0.0004 : 0.0004);
        }
    // Added last, so their two lines stand at N and N + 1.
    Kreis(Zeichnung.Elemente, 0, 0, std::numeric_limits<Extended>::quiet_NaN());
    Kreis(Zeichnung.Elemente, 0, 0, std::numeric_limits<Extended>::quiet_NaN());
    const TDxfInfo I = Lauf();
    const auto B = Zeilen(I);
    std::vector<std::string> Kreise;
    std::copy_if(B.begin(), B.end(), std::back_inserter(Kreise),
                 [](const std::string& z) { return z.rfind("  Kreise:", 0) == 0; });
    ASSERT_EQ(Kreise.size(), N + 2u);
    // Lines follow the first round, so line i belongs to the radius of that i. The step of 997
    // samples i = 0, 997, 1994 and 2991.
    for (int i = 0; i < N; i += 997) {
        const int r = (i * 7919) % N;
        char Erwartet[96];
        std::snprintf(Erwartet, sizeof Erwartet, "  Kreise: %9d  mit   \xD8=%7.2f mm   Z=  0.00 mm", r % 2 == 0 ? 3 : 2,
                      2 * (1 + 0.001 * r));
        SCOPED_TRACE(i);
        EXPECT_EQ(Kreise[i], Erwartet);
    }
    EXPECT_EQ(Kreise[N], "  Kreise:         1  mit   \xD8=    nan mm   Z=  0.00 mm");
    EXPECT_EQ(Kreise[N + 1], Kreise[N]);
}

TEST_F(Bericht, LeereZeichnungHatEckenVonMinus20Bis20)
{
    const TDxfInfo I = Lauf();
    EXPECT_NE(std::find(I.Kandidaten.begin(), I.Kandidaten.end(), "Links-Unten  : X=-20.0000 Y=-20.0000"),
              I.Kandidaten.end());
    EXPECT_NE(std::find(I.Kandidaten.begin(), I.Kandidaten.end(), "Rechts-Oben  : X=20.0000 Y=20.0000"),
              I.Kandidaten.end());
    EXPECT_TRUE(Enthaelt(Zeilen(I), "  X Abmessung Min:  -20.0000 mm"));
    // The first entry and the chosen one both lie at the origin, so only their text tells them
    // apart.
    EXPECT_EQ(I.Kandidaten.front(), "ORIGINAL     : X=0.0000 Y=0.0000");
    EXPECT_EQ(Gewaehlt(I), "AUS-VARIANTE : X=0.0000 Y=0.0000");
}

TEST_F(Bericht, AutomatischeWahlSetztDenNullpunkt)
{
    struct Fall {
        int Wahl;
        Extended X, Y;
        std::string Eintrag;
    };
    const Fall faelle[] = {
        {nullpunkt_auto::KleinsterKreis, 10, 20, "MIN KREIS    : X=10.0000 Y=20.0000"},
        {nullpunkt_auto::GroessterKreis, 40, 20, "MAX KREIS    : X=40.0000 Y=20.0000"},
        {nullpunkt_auto::DowelOderGroesster, 40, 20, "MAX KREIS    : X=40.0000 Y=20.0000"},
        {nullpunkt_auto::Dowel, 7, 7, "ORIGINAL     : X=0.0000 Y=0.0000"}, // no dowel: fields stay
        {nullpunkt_auto::LinksUnten, 0, 0, "Links-Unten  : X=0.0000 Y=0.0000"},
        {nullpunkt_auto::RechtsOben, 100, 50, "Rechts-Oben  : X=100.0000 Y=50.0000"},
    };
    for (const Fall& f : faelle) {
        drawing::TDxf Z;
        drawing::TEntityListe D;
        // The line spans 0 to 100 by 0 to 50 and every circle lies inside it, so the corner cases
        // depend on the line alone.
        Linie(Z.Elemente, 0, 0, 100, 50);
        Kreis(Z.Elemente, 10, 20, 2);
        Kreis(Z.Elemente, 40, 20, 8);
        Kreis(Z.Elemente, 60, 20, 8); // equal radius: the earlier one is the largest
        TDxfInfoEingabe E;
        E.AutoErkennung = f.Wahl;
        // The fields start at 7 to show whether a choice replaced them: with Dowel and no dowel
        // present the offset stays 7, while the selected entry is ORIGINAL.
        E.FeldX = 7;
        E.FeldY = 7;
        const TDxfInfo I = SetzeDXFInfo(Z, D, E);
        SCOPED_TRACE(f.Wahl);
        EXPECT_EQ(I.OffsetX, f.X);
        EXPECT_EQ(I.OffsetY, f.Y);
        EXPECT_EQ(Z.Nullpunkt.X, f.X);
        EXPECT_EQ(Gewaehlt(I), f.Eintrag);
    }
}

TEST_F(Bericht, ErsterDowelGewinntUndWirdEingefaerbt)
{
    Linie(Zeichnung.Elemente, 0, 0, 100, 50);
    Kreis(Zeichnung.Elemente, 50, 25, 20); // larger plain circle
    // This copy in the drawing is the element that gets the dowel colour; the larger circle at
    // index 1 must not.
    Kreis(Zeichnung.Elemente, 5, 5, 1);    // the same circle as the first dowel
    auto Block = std::make_unique<drawing::TIntDxfBlocks>();
    // The name carries a prefix, and the block is still recognised as a dowel symbol.
    Block->Name = "X_DOWELSYMBOL";
    Block->Elemente = std::make_unique<drawing::TEntityListe>();
    Kreis(*Block->Elemente, 5, 5, 1);
    Kreis(*Block->Elemente, 95, 45, 1);
    Zeichnung.Bloecke.push_back(std::move(Block));
    // A dowel goes before the largest circle: the offset is (5, 5), not the centre (50, 25) of the
    // circle with radius 20.
    Eingabe.AutoErkennung = nullpunkt_auto::DowelOderGroesster;
    const TDxfInfo I = Lauf();
    EXPECT_TRUE(I.DowelSymbolErkannt);
    EXPECT_EQ(Dowels.size(), 2u);
    EXPECT_EQ(I.OffsetX, 5);
    EXPECT_EQ(I.OffsetY, 5);
    EXPECT_EQ(Gewaehlt(I), "DOWELSYMBOL  : X=5.0000 Y=5.0000");
    EXPECT_EQ(Zaehle(I.Kandidaten, "DOWELSYMBOL"), 2);
    EXPECT_EQ(Zeichnung.Elemente[2]->AnzeigeFarbe, drawing::DuebelFarbe);
    EXPECT_NE(Zeichnung.Elemente[1]->AnzeigeFarbe, drawing::DuebelFarbe);
    EXPECT_EQ(Zaehle(Zeilen(I), "DOWELSYMBOL f\xFCr Nullpunkt Offset erkannt X=5.0000 Y=5.0000"), 1);
}

TEST_F(Bericht, OffsetAusProjektBleibt)
{
    Kreis(Zeichnung.Elemente, 40, 20, 8);
    Eingabe.AutoErkennung = nullpunkt_auto::GroessterKreis;
    // The flag beats the automatic choice: the largest circle would give (40, 20), but the field
    // values 3 and 4 remain.
    Eingabe.OffsetAusSEL = true;
    Eingabe.FeldX = 3;
    Eingabe.FeldY = 4;
    const TDxfInfo I = Lauf();
    EXPECT_EQ(I.OffsetX, 3);
    EXPECT_EQ(Gewaehlt(I), "GELADEN      : X=3.0000 Y=4.0000");
}

TEST(NullpunktEintrag, ZahlenZurueckGelesen)
{
    Extended X = 0, Y = 0;
    ASSERT_TRUE(NullpunktAusEintrag("Rechts-Unten : X=-12.5000 Y=3.2500", X, Y));
    // Both numbers are exact in binary, so plain equality is enough.
    EXPECT_EQ(X, -12.5L);
    EXPECT_EQ(Y, 3.25L);
    EXPECT_FALSE(NullpunktAusEintrag("kein Punkt", X, Y));
}

TEST_F(Bericht, LinienZerlegteUndZentrierMarke)
{
    Linie(Zeichnung.Elemente, 0, 0, 10, 0);
    Linie(Zeichnung.Elemente, 10, 0, 10, 10);
    Zeichnung.AnzahlPolylinien = 2;
    auto Block = std::make_unique<drawing::TIntDxfBlocks>();
    // The block has no elements; its name alone is enough for the centre mark to be recognised.
    Block->Name = "A_CENTERMARKSYMBOL";
    Zeichnung.Bloecke.push_back(std::move(Block));
    const TDxfInfo I = Lauf();
    EXPECT_TRUE(I.CentermarkSymbolErkannt);
    const std::vector<std::string> Erwartet = {
        "Gefundene Objekte:",
        "  Polylinien:     2  wurden in einzelne Linien zerlegt",
        "  Linien:         2  mit  Z1=   0.00 mm  Z2=  0.00 mm",
        "",
        "CENTERMARKSYMBOL erkannt",
    };
    const auto B = Zeilen(I);
    ASSERT_GE(B.size(), Erwartet.size());
    // Only the tail is compared, so the header and dimension lines above may vary. The size check
    // before it keeps the iterator from going in front of the list.
    EXPECT_EQ(std::vector<std::string>(B.end() - Erwartet.size(), B.end()), Erwartet);
}

TEST_F(Bericht, GroessterKreisImUrsprungGibtKeinenEintrag)
{
    Kreis(Zeichnung.Elemente, 0, 0, 30);
    Kreis(Zeichnung.Elemente, 10, 0, 1);
    Eingabe.AutoErkennung = nullpunkt_auto::GroessterKreis;
    // A largest circle at the origin still decides the offset: it becomes 0 rather than keeping
    // this 5, and the selection falls on index 0.
    Eingabe.FeldX = 5;
    const TDxfInfo I = Lauf();
    EXPECT_EQ(Zaehle(I.Kandidaten, "MAX KREIS"), 0);
    EXPECT_EQ(Zaehle(I.Kandidaten, "MIN KREIS"), 1);
    EXPECT_EQ(I.AuswahlIndex, 0);
    EXPECT_EQ(I.OffsetX, 0);
}

TEST_F(Bericht, WasDerLeserAusliessStehtImBericht)
{
    // An insert of a block the file does not define: the reader leaves it out and says so.
    std::istringstream Datei("0\nSECTION\n2\nENTITIES\n"
                             "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"
                             "0\nINSERT\n8\n0\n2\nFEHLT\n10\n5\n20\n5\n"
                             "0\nENDSEC\n0\nEOF\n");
    Zeichnung.LoadFromStream(Datei);
    ASSERT_EQ(Zeichnung.LadeHinweise.size(), 1u);
    const TDxfInfo I = Lauf();
    // The reader's note appears word for word, indented by two blanks.
    EXPECT_TRUE(Enthaelt(Zeilen(I), "  " + Zeichnung.LadeHinweise[0]));
}
