/*
 * Checks the path from a font file to cutter strokes: a font source names the file, the converter
 * turns a glyph into straight strokes grouped by contour, and the collection hands them out by
 * index. Other tests cover the font lookup through fontconfig and measuring on two threads. Apart
 * from the fontconfig test, fonts come from the private test source, so results do not depend on
 * the user's configuration.
 */
#include "drawing/font_table.h"
#include "drawing/ttf_strokes.h"

#include "test_fonts.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <thread>

using namespace veltocam::drawing;
using veltocam::testing::TestSchriftQuelle;

// Strokes of a contour lie next to each other, so a contour is described by its first stroke and a
// count. With the numbers 0, 0, 1, 1, 1, 2, contour 1 starts at stroke 2 and has 3 strokes.
TEST(Striche, CollectionIndexing)
{
    TStrokeCollection c;
    EXPECT_EQ(c.AnzahlKonturen(), 0);
    for (int k : {0, 0, 1, 1, 1, 2})
        c.Add(TStroke{k, 1, 0, 0, 1, 1});
    EXPECT_EQ(c.AnzahlKonturen(), 3);
    EXPECT_EQ(c.ErsterStrich(1), 2);
    EXPECT_EQ(c.AnzahlStriche(1), 3);
    EXPECT_EQ(c.AnzahlStriche(2), 1);
    EXPECT_EQ(c.AnzahlStriche(-1), -1);
    EXPECT_EQ(c.ErsterStrich(3), -1);
    TStroke s{9, 9, 9, 9, 9, 9};
    // Six strokes have the indices 0 to 5. Reading index 6 leaves the caller's stroke as it was,
    // hence the marker values of 9.
    c.HoleStrich(6, s);
    EXPECT_EQ(s.Kontur, 9);
    c.SetzeStrich(0, TStroke{0, 2, 5, 5, 6, 6});
    c.HoleStrich(0, s);
    EXPECT_EQ(s.X1, 5);
}

TEST(Striche, OutlineOfATrueTypeLetter)
{
    TestSchriftQuelle schriften;
    TTTFToVectorConverter k(&schriften);
    // Neither 0 nor 101 is accepted as a precision; the value is 1 afterwards.
    k.SetPrecision(0);
    k.SetPrecision(101);
    EXPECT_EQ(k.Precision(), 1);
    TGlyphMetrik m;
    auto o = k.GlyphZuStrichen('o', 1024, 1024, 1024, m);
    ASSERT_TRUE(o);
    // The letter has an outer and an inner contour.
    EXPECT_EQ(o->AnzahlKonturen(), 2);
    EXPECT_GT(m.ZellVorschubX, 0);
    // Each contour is closed: its last stroke ends where its first begins.
    for (int c = 0; c < 2; ++c) {
        TStroke a, z;
        o->HoleStrich(o->ErsterStrich(c), a);
        o->HoleStrich(o->ErsterStrich(c) + o->AnzahlStriche(c) - 1, z);
        EXPECT_EQ(a.X1, z.X2);
        EXPECT_EQ(a.Y1, z.Y2);
    }
    // More steps per curve piece give more strokes of kind 2.
    const int grob = o->Count();
    k.SetPrecision(5);
    auto fein = k.GlyphZuStrichen('o', 1024, 1024, 1024, m);
    ASSERT_TRUE(fein);
    EXPECT_GT(fein->Count(), grob * 2);

    // A blank has no outline but metrics.
    double ursprung = -1, vorschub = -1;
    // The result is empty, yet the advance is still filled in, so a caller can move on past the
    // blank.
    EXPECT_FALSE(k.TextZeichenZuStrichen(' ', 0, 0, 100, 100, ursprung, vorschub));
    EXPECT_GT(vorschub, 0);
    // Placement: Y turns downwards about the 1024 line, scales are percentages.
    auto h = k.TextZeichenZuStrichen('H', 10, 20, 50, 50, ursprung, vorschub);
    ASSERT_TRUE(h);
    // At 50 percent the baseline lies at 20 + 1024 * 0.5 = 532. The letter stands on it and
    // extends towards smaller Y, so no stroke may start below that line.
    for (int i = 0; i < h->Count(); ++i) {
        TStroke s;
        h->HoleStrich(i, s);
        EXPECT_LE(s.Y1, 20 + 512.0 + 1e-9);
        EXPECT_GE(s.X1, 10);
    }
}

TEST(Striche, SingleLineFontGivesSingleStrokes)
{
    TestSchriftQuelle schriften;
    TTTFToVectorConverter k(&schriften);
    k.SetFont(TSchriftAngabe{"Tamo-SingleLineSmall", 28});
    TGlyphMetrik m;
    // Every contour runs out and back along the same points: each piece is met once in each
    // direction, so a cutter following the outline cuts a single line.
    for (unsigned z : {unsigned('L'), unsigned('o'), 0xC4u, 0xDFu, 0xD8u, 0xB0u, 0xB1u, 0x80u, 0xE9u}) {
        auto s = k.GlyphZuStrichen(z, 1000, 1000, 1000, m);
        ASSERT_TRUE(s) << z;
        for (int c = 0; c < s->AnzahlKonturen(); ++c) {
            // The key is a piece with its direction, the value how often it occurs. The return
            // piece has the two end points swapped and must match exactly, without a tolerance.
            std::map<std::array<double, 4>, int> stuecke;
            for (int i = s->ErsterStrich(c); i < s->ErsterStrich(c) + s->AnzahlStriche(c); ++i) {
                TStroke t;
                s->HoleStrich(i, t);
                // A piece without length is its own reverse and would prove nothing.
                if (t.X1 == t.X2 && t.Y1 == t.Y2)
                    continue;
                ++stuecke[{t.X1, t.Y1, t.X2, t.Y2}];
            }
            ASSERT_FALSE(stuecke.empty());
            for (const auto& [p, n] : stuecke) {
                const auto zurueck = stuecke.find({p[2], p[3], p[0], p[1]});
                ASSERT_NE(zurueck, stuecke.end()) << z;
                EXPECT_EQ(zurueck->second, n) << z;
            }
        }
    }
}

// The configuration lists a single font folder and a private cache, so the installed families are
// known exactly.
TEST(Schriften, OnlyTheExactFamilyCountsAsInstalled)
{
    veltocam::testing::TempFolder ordner("fontconfig");
    const auto conf = ordner.write("fonts.conf",
                                   "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                                   "<dir>" + veltocam::testing::einstrichSchrift().parent_path().string() + "</dir>\n"
                                   "<cachedir>" + (ordner.path() / "cache").string() + "</cachedir>\n</fontconfig>\n");
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    // The source is created after the environment variable is set, so that fontconfig reads this
    // configuration.
    TFontconfigQuelle q;
    const auto familien = q.InstallierteSchriften();
    EXPECT_EQ(familien, std::vector<std::string>{"Tamo-SingleLineSmall"});
    EXPECT_FALSE(q.SchriftDatei("tamo-singlelinesmall").empty());
    // Fontconfig normally answers an unknown family with its closest match. Here the file must
    // stay empty, so that a missing font is noticed.
    EXPECT_TRUE(q.SchriftDatei("Arial").empty());
    EXPECT_EQ(StandardSchriftartVon(q), "Tamo-SingleLineSmall");
    ::unsetenv("FONTCONFIG_FILE");
}

TEST(Schriften, FacesOpenAndMeasureOnTwoThreadsAtOnce)
{
    // Files may be read on a background thread while the window thread measures texts: both
    // open and close faces of the one FreeType library at the same time.
    const std::filesystem::path dateien[] = {TestSchriftQuelle().SchriftDatei("Arial"),
                                             veltocam::testing::einstrichSchrift()};
    // The blank after the escape is needed: without it the digits would be read as part of the
    // hexadecimal number.
    const std::string text = "Werkzeug \xC4 123";
    // The expected sums are measured on one thread first and then serve as the reference for both.
    std::array<long, 2> erwartet{};
    for (std::size_t i = 0; i < 2; ++i) {
        TSchriftFace f(dateien[i]);
        ASSERT_TRUE(f.Gueltig()) << dateien[i];
        erwartet[i] = f.TextVorschub(text) + f.TextHoehe();
        ASSERT_GT(erwartet[i], 0);
    }
    std::array<int, 2> fehler{};
    auto messe = [&](std::size_t faden) {
        for (int n = 0; n < 300; ++n) {
            // The threads start on different files and alternate, so both fonts are opened from
            // both sides.
            const std::size_t i = (faden + static_cast<std::size_t>(n)) % 2;
            TSchriftFace f(dateien[i]);
            if (!f.Gueltig() || f.TextVorschub(text) + f.TextHoehe() != erwartet[i])
                ++fehler[faden];
        }
    };
    std::thread zweiter(messe, 1);
    messe(0);
    zweiter.join();
    EXPECT_EQ(fehler[0], 0);
    EXPECT_EQ(fehler[1], 0);
}

// The same letter is converted upright, italic and bold. The third field of the font description
// selects italic, the fourth bold.
TEST(Striche, ItalicSlantsAndBoldWidens)
{
    TestSchriftQuelle schriften;
    TTTFToVectorConverter k(&schriften);
    k.SetFont(TSchriftAngabe{"Arial", 28});
    TGlyphMetrik gerade, kursiv, fett;
    const auto g = k.GlyphZuStrichen('l', 1000, 1000, 1000, gerade);
    k.SetFont(TSchriftAngabe{"Arial", 28, true, false});
    const auto s = k.GlyphZuStrichen('l', 1000, 1000, 1000, kursiv);
    k.SetFont(TSchriftAngabe{"Arial", 28, false, true});
    const auto f = k.GlyphZuStrichen('l', 1000, 1000, 1000, fett);
    ASSERT_TRUE(g && s && f);
    // Slanting moves points but adds none, so stroke i can be compared with stroke i below.
    ASSERT_EQ(g->Count(), s->Count());
    // Italic: every point moves right by about a fifth of its height; the advance stays.
    for (int i = 0; i < g->Count(); ++i) {
        TStroke a, b;
        g->HoleStrich(i, a);
        s->HoleStrich(i, b);
        // A point at height 700 moves right by about 149 units, while one on the baseline stays.
        EXPECT_NEAR(b.X1 - a.X1, 0.2126 * a.Y1, 1.0);
        EXPECT_DOUBLE_EQ(b.Y1, a.Y1);
    }
    EXPECT_EQ(kursiv.ZellVorschubX, gerade.ZellVorschubX);
    // Bold: a wider stem and a larger advance.
    const auto breite = [](const TStrokeCollection& c) {
        // The limits start reversed so that the first stroke replaces both.
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < c.Count(); ++i) {
            TStroke t;
            c.HoleStrich(i, t);
            lo = std::min({lo, t.X1, t.X2});
            hi = std::max({hi, t.X1, t.X2});
        }
        return hi - lo;
    };
    EXPECT_GT(breite(*f), breite(*g) + 20);
    EXPECT_GT(fett.ZellVorschubX, gerade.ZellVorschubX);
}
