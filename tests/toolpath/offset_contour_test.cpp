/*
 * Exercises the parallel offset of a contour: closed and open lists of lines, arcs and circles go
 * in, and the returned list is checked for shape, closure and distance to the input. The calls
 * mostly go through a test environment that also records warnings, so a test can check both the
 * path and what was reported. Fixed cases with hand-computed coordinates come first, then property
 * checks that sample points along the result and measure them against the contour. One group
 * instead compares two internal walks, with and without a spatial index, element by element. Side
 * and mode are passed as small integers: mode 0 joins outer corners sharply, mode 1 rounds them
 * with corner arcs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include "toolpath/offset_contour.h"
#include "toolpath_test_support.h"

namespace veltocam::toolpath {
namespace {

using namespace testing;
using drawing::TEntityListe;
using drawing::TEntityListePtr;
namespace art = drawing::entity_art;

// Shortens the call for a contour that exists, keeping the tool arguments at 10 and 5 and the two
// arguments after the distance at 0. Tests that need a null contour, no tool or another
// environment call the function directly.
TEntityListePtr Offset(TestUmgebung& U, const TEntityListe& L, double A, std::uint8_t Seite, bool Geschlossen,
                       std::uint8_t Modus, TEntityListenListe* Split = nullptr)
{
    return BerechneParallelKonturSelectionsListe(U.Umgebung, &L, Split, 10, 5, A, 0, 0, Seite, Geschlossen, Modus);
}

TEST(OffsetContourGuards, AbsentEmptyAndCopies)
{
    TestUmgebung u;
    TEntityListe leer;
    TEntityListe q = Quadrat(0, 0, 10);
    EXPECT_EQ(Offset(u, leer, 2, SeiteRechts, true, 0), nullptr);
    // The helper takes a reference, so a null contour can only be passed by this direct call.
    EXPECT_EQ(BerechneParallelKonturSelectionsListe(u.Umgebung, nullptr, nullptr, 10, 5, 2, 0, 0, 2, true, 0), nullptr);
    // No tool.
    EXPECT_EQ(BerechneParallelKonturSelectionsListe(u.Umgebung, &q, nullptr, 0, 0, 2, 0, 0, 2, true, 0), nullptr);
    // No machining level.
    TWerkzeugbahnUmgebung ohneEbene;
    EXPECT_EQ(BerechneParallelKonturSelectionsListe(ohneEbene, &q, nullptr, 10, 5, 2, 0, 0, 2, true, 0), nullptr);
    // Allowance 0: copies, unchanged, not shared.
    auto kopie = Offset(u, q, 0, SeiteRechts, true, 0);
    // The size is asserted before the loop because the loop indexes both lists up to 4; a shorter
    // copy would be read past its end.
    ASSERT_NE(kopie, nullptr);
    ASSERT_EQ(kopie->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Compares object addresses: an element shared with the input would let a later change of
        // the result alter the source contour.
        EXPECT_NE((*kopie)[i].get(), q[i].get());
        EXPECT_EQ((*kopie)[i]->P1.X, q[i]->P1.X);
        EXPECT_EQ((*kopie)[i]->P2.Y, q[i]->P2.Y);
        EXPECT_EQ((*kopie)[i]->Marke, q[i]->Marke);
    }
}

TEST(OffsetContourSquare, CornerArcModeGivesFourLinesAndFourCornerArcs)
{
    TestUmgebung u;
    const TEntityListe q = Quadrat(0, 0, 20);
    // With mode 1 the four offset sides keep their own length of 20, and a quarter arc bridges the
    // outside of each corner, which gives 4 + 4 = 8 elements.
    auto r = Offset(u, q, 2, SeiteRechts, true, 1);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->size(), 8u);
    int linien = 0, boegen = 0;
    for (const auto& e : *r) {
        EXPECT_EQ(e->EinstiegTyp, 1);
        EXPECT_GE(e->Marke, 0);
        if (e->Art == art::Linie) {
            ++linien;
            EXPECT_EQ(e->Typ, 1);
            // The flag separates arcs added at corners from elements that come from the contour,
            // so a line must not carry it.
            EXPECT_EQ(e->Flags & drawing::entity_flags::Eckbogen, 0);
        } else {
            ++boegen;
            EXPECT_EQ(e->Art, art::Bogen);
            // An arc keeps its centre in P1 and its radius in P2.X, so this is the distance 2, not
            // a coordinate.
            EXPECT_NEAR(double(e->P2.X), 2.0, 1e-6);
            EXPECT_NE(e->Flags & drawing::entity_flags::Eckbogen, 0);
            // About a corner of the square.
            const double cx = double(e->P1.X), cy = double(e->P1.Y);
            EXPECT_TRUE((std::abs(cx) < 1e-6 || std::abs(cx - 20) < 1e-6) && (std::abs(cy) < 1e-6 || std::abs(cy - 20) < 1e-6));
        }
    }
    EXPECT_EQ(linien, 4);
    EXPECT_EQ(boegen, 4);
    // The flag true also counts the step from the last end back to the first start, so this covers
    // closure as well as the inner joints.
    EXPECT_LT(GroessteLuecke(*r, true), 1e-6);
}

TEST(OffsetContourSquare, SharpModeMeetsAtCrossingAndClosesByTheRule)
{
    // The two distances lie on either side of the closing rule's limit of 1. With 3 the path gets
    // an extra closing line; with 0.5 the first line is moved to start at the corner instead.
    for (const double a : {3.0, 0.5}) {
        TestUmgebung u;
        const TEntityListe q = Quadrat(0, 0, 20);
        auto r = Offset(u, q, a, SeiteRechts, true, 0);
        ASSERT_NE(r, nullptr);
        for (const auto& e : *r)
            EXPECT_EQ(e->Art, art::Linie);
        // Every sharp corner lies at (±a, ±a) beyond the square's corner.
        for (std::size_t i = 0; i + 1 < r->size(); ++i) {
            // Distances are taken from the square's centre (10, 10): with a = 3 the corner (23,
            // -3) gives 13 in both axes. The loop leaves out the last element, because with a = 3
            // it ends at (0, -3), which is no corner.
            const P2 p = Ende(*(*r)[i]);
            EXPECT_NEAR(std::abs(p.x - 10) , 10 + a, 1e-6) << "a=" << a << " i=" << i;
            EXPECT_NEAR(std::abs(p.y - 10), 10 + a, 1e-6) << "a=" << a << " i=" << i;
        }
        EXPECT_LT(GroessteLuecke(*r, true), 1e-6);
        if (a > 1) {
            // The first line starts where the first side's offset starts; a closing line of
            // length a runs along it from the last corner.
            ASSERT_EQ(r->size(), 5u);
            // The last side ends at the corner (-3, -3) and the first line begins at (0, -3), so
            // the closing line is 3 long.
            const P2 s = Anfang(*r->front());
            EXPECT_NEAR(s.x, 0, 1e-6);
            EXPECT_NEAR(s.y, -a, 1e-6);
            const auto& schluss = *r->back();
            EXPECT_NEAR(std::hypot(double(schluss.P2.X - schluss.P1.X), double(schluss.P2.Y - schluss.P1.Y)), a, 1e-6);
        } else {
            ASSERT_EQ(r->size(), 4u);
            // The first line's own start would be (0, -0.5), only 0.5 from the last corner (-0.5,
            // -0.5), so it is lengthened back to that corner and no fifth line appears.
            const P2 s = Anfang(*r->front());
            EXPECT_NEAR(s.x, -a, 1e-6);
            EXPECT_NEAR(s.y, -a, 1e-6);
        }
    }
}

TEST(OffsetContourCircle, SingleCircleGrowsAndSmallOffsetsCollapse)
{
    TestUmgebung u;
    TEntityListe k;
    k.push_back(Kreis(5, 5, 10));
    auto r = Offset(u, k, 2, SeiteRechts, true, 0);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->size(), 1u);
    EXPECT_EQ((*r)[0]->Art, art::Kreis);
    EXPECT_NEAR(double((*r)[0]->P2.X), 12, 1e-9);

    // Inwards: offset radius 0.3 collapses into the centre, 0.005 gives nothing, -1 offers no start.
    auto klein = Offset(u, k, 9.7, SeiteLinks, true, 1);
    ASSERT_NE(klein, nullptr);
    ASSERT_EQ(klein->size(), 1u);
    EXPECT_NEAR(double((*klein)[0]->P2.X), 0, 1e-9);
    EXPECT_NEAR(double((*klein)[0]->P1.X), 5, 1e-9);
    auto winzig = Offset(u, k, 9.995, SeiteLinks, true, 1);
    ASSERT_NE(winzig, nullptr);
    EXPECT_TRUE(winzig->empty());
    auto keinStart = Offset(u, k, 11, SeiteLinks, true, 1);
    // The list is empty but not null: null answers unusable input, while an empty list means the
    // offset was tried and left no path.
    ASSERT_NE(keinStart, nullptr);
    EXPECT_TRUE(keinStart->empty());
}

TEST(OffsetContourNoStart, EmptyListAndWarningForTheToolPath)
{
    TestUmgebung u;
    // The middle of this square is only 1.5 from its sides, so no point inside can keep a distance
    // of 2.
    const TEntityListe q = Quadrat(0, 0, 3);
    // Inwards by 2 on a square of 3: nowhere clear.
    auto r = Offset(u, q, 2, SeiteLinks, true, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->empty());
    // The count is exact, so a second report for the same failed start would be caught too.
    ASSERT_EQ(u.Rueckfrage.Warnungen.size(), 1u);
    EXPECT_EQ(u.Rueckfrage.Warnungen[0].first, TWarnungsArt::KeinOffsetStart);
    // Pocket passes (mode 1) end on an empty pass without a warning.
    auto r1 = Offset(u, q, 2, SeiteLinks, true, 1);
    ASSERT_NE(r1, nullptr);
    EXPECT_TRUE(r1->empty());
    // The environment is shared with the first call, so a count that stays at 1 proves the second
    // call added nothing.
    EXPECT_EQ(u.Rueckfrage.Warnungen.size(), 1u);
}

// The distance in the warning is written in full however large it is (a distance typed as 1e80
// once made the text run past the end of its buffer).
TEST(OffsetContourNoStart, WarningWritesAHugeDistanceInFull)
{
    TestUmgebung u;
    const TEntityListe q = Quadrat(0, 0, 3);
    auto r = Offset(u, q, 1e80, SeiteLinks, true, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->empty());
    ASSERT_EQ(u.Rueckfrage.Warnungen.size(), 1u);
    // The text for 1e80 takes 103 characters: 81 digits, the point, 3 decimals and 18 characters
    // of wording. The buffer has room for the widest double in this format as well.
    char erwartet[400];
    std::snprintf(erwartet, sizeof erwartet, "im Abstand %.3f findet", 1e80);
    // Only the part around the number is compared, so the rest of the message may be reworded
    // without touching the test.
    EXPECT_NE(u.Rueckfrage.Warnungen[0].second.find(erwartet), std::string::npos) << u.Rueckfrage.Warnungen[0].second;
}

// A part drawn far from the origin (a drawing in micrometres reaches millions) is offset as near
// it: the check of the walked path once overflowed its arithmetic there.
TEST(OffsetContourFarAway, SquareAtMillionsIsOffsetAsNearTheOrigin)
{
    TestUmgebung u;
    // Doubles near 3e9 are about 4.8e-7 apart, so the tolerance of 1e-6 below allows roughly two
    // steps of rounding at the farthest place.
    for (const double ort : {0.0, 1e7, -3e9}) {
        const TEntityListe q = Quadrat(ort, ort, 10);
        auto r = Offset(u, q, 1, SeiteLinks, true, 0);
        ASSERT_NE(r, nullptr);
        // The distance 1 is small enough that the path closes by moving the first line, so four
        // lines are expected and no closing line.
        ASSERT_EQ(r->size(), 4u) << ort;
        for (const auto& e : *r) {
            EXPECT_EQ(e->Art, art::Linie);
            for (const double k : {double(e->P1.X), double(e->P1.Y), double(e->P2.X), double(e->P2.Y)})
                EXPECT_TRUE(std::abs(k - (ort + 1)) < 1e-6 || std::abs(k - (ort + 9)) < 1e-6) << ort << " " << k;
        }
    }
}

TEST(OffsetContourNeck, NarrowNeckGoesToTheSplitList)
{
    // Two 20x20 rooms joined by a neck 2 wide and 6 long; inward offset 1.5 cannot pass the neck.
    TestUmgebung u;
    // The neck lies between y = 9 and y = 11, from x = 20 to x = 26. Passing it with a distance of
    // 1.5 on both sides would need a width of 3. The points run counter-clockwise, so left is
    // inwards.
    const TEntityListe l = Polygon({{0, 0}, {20, 0}, {20, 9}, {26, 9}, {26, 0}, {46, 0}, {46, 20}, {26, 20}, {26, 11},
                                    {20, 11}, {20, 20}, {0, 20}},
                                   true);
    TEntityListenListe split;
    auto r = Offset(u, l, 1.5, SeiteLinks, true, 1, &split);
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->empty());
    ASSERT_FALSE(split.empty());
    // The offset stays clear of the contour and closes.
    for (const P2& p : Proben(*r, 0.05))
        EXPECT_GE(AbstandZuKontur(p, l), 1.5 - 0.01);
    // The path must turn round in front of the neck and come back to its start, although part of
    // the contour was skipped.
    EXPECT_LT(GroessteLuecke(*r, true), 1e-6);
    // The skipped stretch is the other room: its pieces lie on the contour, right of the neck.
    for (const auto& liste : split)
        for (const P2& p : Proben(*liste, 0.5)) {
            // The split list holds pieces of the contour itself, not of its offset, so their
            // distance to it is practically zero rather than 1.5.
            EXPECT_LT(AbstandZuKontur(p, l), 1e-6);
        }
    bool andererRaum = false;
    for (const auto& liste : split)
        for (const P2& p : Proben(*liste, 0.5))
            andererRaum = andererRaum || p.x > 30;
    // The neck ends at x = 26, so a sample beyond 30 can only come from the right room; pieces of
    // the neck alone would not satisfy this.
    EXPECT_TRUE(andererRaum);
}

TEST(OffsetContourOpen, GapRestartsAtTheNextElementsOwnOffset)
{
    TestUmgebung u;
    TEntityListe l;
    l.push_back(Linie(0, 0, 10, 0));
    l.push_back(Linie(12, 0, 20, 0)); // gap of 2
    auto r = Offset(u, l, 1, SeiteLinks, false, 0);
    ASSERT_NE(r, nullptr);
    // Exactly two elements: the gap is neither bridged by a joining line nor closed by lengthening
    // the first line to x = 12.
    ASSERT_EQ(r->size(), 2u);
    EXPECT_NEAR(Anfang(*(*r)[0]).x, 0, 1e-9);
    EXPECT_NEAR(Ende(*(*r)[0]).x, 10, 1e-9);
    EXPECT_NEAR(Ende(*(*r)[0]).y, 1, 1e-9);
    EXPECT_NEAR(Anfang(*(*r)[1]).x, 12, 1e-9);
    EXPECT_NEAR(Ende(*(*r)[1]).x, 20, 1e-9);
}

TEST(OffsetContourStart, BlockedFirstElementStartsBackwards)
{
    // The first element is a short step whose inward offset is blocked; the start is found
    // backwards from the last element and the result stays clear and closed.
    TestUmgebung u;
    // A point above the first element has x of at most 0.5, so it is far closer than 2 to the left
    // side at x = 0, and the walk cannot begin there.
    const TEntityListe l = Polygon({{0, 0}, {0.5, 0}, {0.5, -0.5}, {30, -0.5}, {30, 20}, {0, 20}}, true);
    auto r = Offset(u, l, 2, SeiteLinks, true, 1);
    ASSERT_NE(r, nullptr);
    ASSERT_FALSE(r->empty());
    for (const P2& p : Proben(*r, 0.05))
        EXPECT_GE(AbstandZuKontur(p, l), 2 - 0.01);
    EXPECT_LT(GroessteLuecke(*r, true), 1e-6);
}

// Builds a closed, counter-clockwise half disc: the arc runs from (0, -R) through (R, 0) to (0,
// R), and the line returns straight down. The arc has to stay first, since the closing test
// depends on it.
TEntityListe HalbeScheibe(double R)
{
    TEntityListe l;
    l.push_back(Bogen(0, 0, R, 270, 90, true));
    l.push_back(Linie(0, R, 0, -R));
    return l;
}

TEST(OffsetContourClosing, FirstArcIsRefittedToStartAtTheLastEnd)
{
    TestUmgebung u;
    // Outwards by 0.5 the arc has radius 10.5 and the line lies at x = -0.5; they cross at y =
    // ±10.488. The arc's own start (0, -10.5) is about 0.5 from the lower crossing, below the
    // limit of 1, so it is refitted and no closing line is added.
    const TEntityListe l = HalbeScheibe(10);
    auto r = Offset(u, l, 0.5, SeiteRechts, true, 0);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->size(), 2u);
    const auto& bogen = *r->front();
    ASSERT_EQ(bogen.Art, art::Bogen);
    EXPECT_EQ(bogen.Richtung, drawing::richtung::Gegenuhrzeiger);
    // The arc still runs round the right half, from the lower to the upper sharp corner.
    EXPECT_NEAR(Anfang(bogen).x, -0.5, 1e-6);
    EXPECT_LT(Anfang(bogen).y, -10);
    EXPECT_NEAR(Ende(bogen).x, -0.5, 1e-6);
    EXPECT_GT(Ende(bogen).y, 10);
    EXPECT_LT(GroessteLuecke(*r, true), 1e-6);
    // An arc with the right ends but the wrong sweep would run round the left side, to about x =
    // -10.5. Sampling along it catches that; checking the ends alone would not.
    for (const P2& p : Proben(bogen, 0.1))
        EXPECT_GT(p.x, -0.6);
}

// Property checks of mixed contours, each also reversed and with a rotated start.
struct Fall {
    const char* Name;
    // Stored as a function so that the contour is built when the test body runs, not while the
    // parameters are being registered.
    std::function<TEntityListe()> Kontur;
    // Used both as the offset distance and as the value the samples are measured against.
    double A;
};

// GoogleTest finds this overload by the argument's type and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Fall& F, std::ostream* Os)
{
    *Os << F.Name;
}

// Offsets one closed contour and checks closure, clearance, turning sense and area. The sign of
// the enclosed area tells the direction of travel, so callers name outside or inside and need not
// know the winding. A failed ASSERT leaves only this function, and the caller goes on with the
// next combination.
void PruefeOffset(const TEntityListe& Kontur, double A, bool Aussen, std::uint8_t Modus, const std::string& Name)
{
    TestUmgebung u;
    const double flaeche = Flaeche(Kontur);
    const bool ccw = flaeche > 0;
    // Outwards is right of a counter-clockwise contour.
    const std::uint8_t seite = (Aussen == ccw) ? SeiteRechts : SeiteLinks;
    auto r = Offset(u, Kontur, A, seite, true, Modus);
    ASSERT_NE(r, nullptr) << Name;
    ASSERT_FALSE(r->empty()) << Name;
    EXPECT_LT(GroessteLuecke(*r, true), 0.001) << Name << ": the offset of a closed contour is closed";
    // Bad samples are counted instead of reported singly, so a faulty contour gives one message
    // with its closest distance instead of hundreds.
    int zuNah = 0, nichtAufA = 0;
    double kleinster = 1e9;
    for (const P2& p : Proben(*r, 0.05)) {
        const double d = AbstandZuKontur(p, Kontur);
        kleinster = std::min(kleinster, d);
        if (d < A - 0.01)
            ++zuNah;
        // This counts deviation both ways, also places where the path is farther away than it need
        // be.
        if (std::abs(d - A) > 0.01)
            ++nichtAufA;
    }
    EXPECT_EQ(zuNah, 0) << Name << " mode " << int(Modus) << ": closest sample " << kleinster;
    // Sharp corners rightly stand off farther than A: at a right angle with A = 2 the corner point
    // is 2.83 away. The exact distance can therefore be demanded only with corner arcs.
    if (Modus == 1) {
        EXPECT_EQ(nichtAufA, 0) << Name << ": samples off the distance A in corner-arc mode";
    }
    const double f = Flaeche(*r);
    // A path turned inside out would have an area of opposite sign, even if it were closed and
    // clear of the contour.
    EXPECT_EQ(f > 0, ccw) << Name << ": the offset keeps the turning sense";
    if (Aussen)
        EXPECT_GT(std::abs(f), std::abs(flaeche)) << Name;
    else
        EXPECT_LT(std::abs(f), std::abs(flaeche)) << Name;
}

class OffsetContourProperties : public ::testing::TestWithParam<Fall> {};

// Runs four variants on two sides in two modes, which makes 16 checks per contour. Reversing swaps
// left and right, and rotating changes the element at which the walk begins and closes.
TEST_P(OffsetContourProperties, ClearOfTheContourAtDistanceAndClosed)
{
    const Fall& fall = GetParam();
    const TEntityListe basis = fall.Kontur();
    const int n = static_cast<int>(basis.size());
    const std::vector<std::pair<std::string, TEntityListe>> varianten = [&] {
        std::vector<std::pair<std::string, TEntityListe>> v;
        v.emplace_back("as drawn", Kopie(basis));
        v.emplace_back("reversed", Umgekehrt(basis));
        // The guard keeps the index inside the list: the half disc has 2 elements, so n / 2 + 1 =
        // 2 would be past the end and 0 is used. With 2000 lines the start moves to 1001.
        v.emplace_back("start rotated", Gedreht(basis, n / 2 + 1 < n ? n / 2 + 1 : 0));
        v.emplace_back("reversed and rotated", Gedreht(Umgekehrt(basis), n / 3));
        return v;
    }();
    for (const auto& [name, kontur] : varianten) {
        for (const bool aussen : {true, false}) {
            for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
                const std::string label = std::string(fall.Name) + " " + name + (aussen ? " outwards" : " inwards");
                PruefeOffset(kontur, fall.A, aussen, modus, label);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Contours, OffsetContourProperties,
                         ::testing::Values(Fall{"slot", [] { return Langloch(30, 8); }, 2.0},
                                           Fall{"rounded rectangle", [] { return AbgerundetesRechteck(40, 25, 5); }, 1.5},
                                           Fall{"notch", [] { return RechteckMitKerbe(40, 25, 6); }, 2.0},
                                           Fall{"spline-like chain", [] { return Wellenkurve(500, 30, 3, 5); }, 2.0},
                                           // Lines of 0.1 mm, the tool 120 times wider: the walls
                                           // next to a line come near the start probes over several
                                           // lines on either side.
                                           Fall{"curve of short lines",
                                                [] {
                                                    std::vector<std::pair<double, double>> p;
                                                    for (int i = 0; i < 2000; ++i) {
                                                        // Steps of one 2000th of a turn at a radius between
                                                        // 27 and 33 give chords of about 0.1; the sine adds
                                                        // five waves round the circle.
                                                        const double t = 2 * M_PI * i / 2000;
                                                        const double r = 30 + 3 * std::sin(5 * t);
                                                        p.emplace_back(r * std::cos(t), r * std::sin(t));
                                                    }
                                                    return Polygon(p, true);
                                                },
                                                6.0},
                                           Fall{"small allowance", [] { return AbgerundetesRechteck(20, 12, 3); }, 0.5},
                                           // Starts with an arc whose offset meets the last piece
                                           // less than 1 apart: the closing refits the arc.
                                           Fall{"half disc", [] { return HalbeScheibe(10); }, 0.5}),
                         [](const ::testing::TestParamInfo<Fall>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "half disc" becomes "half_disc". The resulting names must stay
                             // distinct within the suite.
                             std::string s = info.param.Name;
                             for (char& c : s)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return s;
                         });

} // namespace
} // namespace veltocam::toolpath

namespace veltocam::toolpath {
namespace {

using namespace testing;

// Compares with plain inequality and no tolerance, because the two walks should do the same
// arithmetic on the same elements; even a difference in the last bit counts.
bool GleicheListe(const drawing::TEntityListe& A, const drawing::TEntityListe& B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const auto& a = *A[i];
        const auto& b = *B[i];
        if (a.Art != b.Art || a.Richtung != b.Richtung || a.Flags != b.Flags || a.P1.X != b.P1.X || a.P1.Y != b.P1.Y ||
            a.P2.X != b.P2.X || a.P2.Y != b.P2.Y || a.P2.Z != b.P2.Z)
            return false;
    }
    return true;
}

// The index may only speed up the search for nearby elements, never change which one is found.
// Four contours with three distances, two sides and two modes give 48 pairs of walks.
TEST(OffsetContourIndex, SpatialIndexKeepsEveryResultIdentical)
{
    TestUmgebung u;
    std::vector<drawing::TEntityListe> konturen;
    konturen.push_back(Wellenkurve(300, 30, 3, 5));
    konturen.push_back(RechteckMitKerbe(40, 25, 6));
    // At 0.5 the inward path fits through the neck of width 2, but at 1.5 and 3.5 it does not, so
    // the split lists are compared with content in them.
    konturen.push_back(Polygon({{0, 0}, {20, 0}, {20, 9}, {26, 9}, {26, 0}, {46, 0}, {46, 20}, {26, 20}, {26, 11},
                                {20, 11}, {20, 20}, {0, 20}},
                               true));
    konturen.push_back(Gedreht(Umgekehrt(Wellenkurve(200, 20, 4, 7)), 50));
    for (const auto& k : konturen) {
        for (const double a : {0.5, 1.5, 3.5}) {
            for (const std::uint8_t seite : {SeiteLinks, SeiteRechts}) {
                for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
                    // Declared in the innermost loop so that pieces from one combination cannot
                    // run into the next.
                    TEntityListenListe s1, s2;
                    // The walks themselves: the check that follows them would hide a difference.
                    auto r1 =
                        detail::BerechneParallelKonturMitIndexWahl(u.Umgebung, &k, &s1, 10, a, seite, true, modus, false, false);
                    // Differs from the call above only in the argument that switches the index on;
                    // the last argument stays false in both, leaving out the later check.
                    auto r2 =
                        detail::BerechneParallelKonturMitIndexWahl(u.Umgebung, &k, &s2, 10, a, seite, true, modus, true, false);
                    ASSERT_NE(r1, nullptr);
                    ASSERT_NE(r2, nullptr);
                    EXPECT_TRUE(GleicheListe(*r1, *r2)) << "a=" << a << " seite=" << int(seite) << " modus=" << int(modus);
                    // Equal sizes are asserted first because the loop indexes s2 by the length of
                    // s1.
                    ASSERT_EQ(s1.size(), s2.size());
                    for (std::size_t i = 0; i < s1.size(); ++i)
                        EXPECT_TRUE(GleicheListe(*s1[i], *s2[i]));
                }
            }
        }
    }
}

} // namespace
} // namespace veltocam::toolpath

namespace veltocam::toolpath {
namespace {

using namespace testing;

TEST(OffsetContourRandom, StarShapesStayClearAndClosedInEveryVariant)
{
    TestUmgebung u;
    // The fixed seed makes a failure repeatable under the same case number.
    std::mt19937 zufall(2026);
    for (int fall = 0; fall < 25; ++fall) {
        const auto basis = ZufallsKontur(zufall);
        const int n = static_cast<int>(basis.size());
        // Here the rotation is by half the elements without a guard, since n / 2 is a valid index
        // for any list that is not empty.
        const drawing::TEntityListe varianten[] = {Kopie(basis), Umgekehrt(basis), Gedreht(basis, n / 2)};
        for (const auto& kontur : varianten) {
            for (const double a : {0.5, 2.0, 5.0}) {
                for (const std::uint8_t seite : {SeiteLinks, SeiteRechts}) {
                    for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
                        auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &kontur, nullptr, 10, 5, a, 0, 0, seite,
                                                                       true, modus);
                        ASSERT_NE(r, nullptr);
                        // Also holds inwards at distance 5, so the random shapes must leave at
                        // least that much room around some point inside.
                        ASSERT_FALSE(r->empty()) << "case " << fall;
                        EXPECT_LT(GroessteLuecke(*r, true), 0.001) << "case " << fall;
                        double kleinster = 1e9;
                        for (const P2& p : Proben(*r, 0.1))
                            kleinster = std::min(kleinster, AbstandZuKontur(p, kontur));
                        // Only the lower limit is checked, because both modes pass through here
                        // and sharp corners may lie farther out than a.
                        EXPECT_GE(kleinster, a - 0.01) << "case " << fall << " a=" << a << " seite=" << int(seite)
                                                       << " modus=" << int(modus);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace veltocam::toolpath

namespace veltocam::toolpath {
namespace {

using namespace testing;

TEST(OffsetJoins, LineIntoArcTurningAwayByThirtyDegrees)
{
    // A line heading along +X, then an arc turning left by 30 degrees at the joint; the tool
    // runs on the right, outside the arc.
    TestUmgebung u;
    drawing::TEntityListe l;
    l.push_back(Linie(0, 0, 10, 0));
    // Gives the centre (5, 8.66), so that the arc of radius 10 starts at 300 degrees exactly in
    // the line's end (10, 0). Its heading there is 300 + 90 = 390, that is 30 degrees.
    const double cx = 10 + 10 * std::cos(120 * M_PI / 180), cy = 10 * std::sin(120 * M_PI / 180);
    l.push_back(Bogen(cx, cy, 10, 300, 360, true));

    auto eck = BerechneParallelKonturSelectionsListe(u.Umgebung, &l, nullptr, 10, 5, 1, 0, 0, SeiteRechts, false, 1);
    ASSERT_NE(eck, nullptr);
    // The line's offset ends at (10, -1) and the arc's begins at (10.5, -0.866); the third element
    // is the corner arc of radius 1 that joins them.
    ASSERT_EQ(eck->size(), 3u);
    EXPECT_NEAR(Ende(*(*eck)[0]).x, 10, 1e-9);
    EXPECT_NEAR(Ende(*(*eck)[0]).y, -1, 1e-9);
    EXPECT_NE((*eck)[1]->Flags & drawing::entity_flags::Eckbogen, 0);
    EXPECT_NEAR(double((*eck)[1]->P2.X), 1, 1e-6);
    EXPECT_NEAR(double((*eck)[2]->P2.X), 11, 1e-9);
    EXPECT_LT(GroessteLuecke(*eck, false), 1e-6);

    auto scharf = BerechneParallelKonturSelectionsListe(u.Umgebung, &l, nullptr, 10, 5, 1, 0, 0, SeiteRechts, false, 0);
    ASSERT_NE(scharf, nullptr);
    ASSERT_EQ(scharf->size(), 2u);
    // The line y = -1 meets the circle of radius 11 at x = 5 ± 5.261. The plus sign picks 10.261
    // near the joint; the other crossing lies behind the line's start.
    const double x = cx + std::sqrt(121 - (cy + 1) * (cy + 1));
    EXPECT_NEAR(Ende(*(*scharf)[0]).x, x, 1e-6);
    EXPECT_NEAR(Ende(*(*scharf)[0]).y, -1, 1e-6);
    // This arc belongs to the contour and is only lengthened back to the crossing, so it must not
    // be marked as a corner arc.
    EXPECT_EQ((*scharf)[1]->Flags & drawing::entity_flags::Eckbogen, 0);
    EXPECT_NEAR(double((*scharf)[1]->P2.X), 11, 1e-9);
    EXPECT_LT(GroessteLuecke(*scharf, false), 1e-6);
}

TEST(OffsetJoins, OuterCornerOfNinetyDegreesInBothModes)
{
    TestUmgebung u;
    // Left open, the polygon has just two lines and one corner, so the element counts below show
    // the joint alone without any closing piece.
    const auto l = Polygon({{0, 0}, {20, 0}, {20, 20}}, false);
    auto scharf = BerechneParallelKonturSelectionsListe(u.Umgebung, &l, nullptr, 10, 5, 5, 0, 0, SeiteRechts, false, 0);
    ASSERT_EQ(scharf->size(), 2u);
    // The offsets y = -5 and x = 25 are lengthened until they cross at (25, -5).
    EXPECT_NEAR(Ende(*(*scharf)[0]).x, 25, 1e-9);
    EXPECT_NEAR(Ende(*(*scharf)[0]).y, -5, 1e-9);
    auto eck = BerechneParallelKonturSelectionsListe(u.Umgebung, &l, nullptr, 10, 5, 5, 0, 0, SeiteRechts, false, 1);
    ASSERT_EQ(eck->size(), 3u);
    // With a corner arc the first line keeps its own end at x = 20, and the arc of radius 5 turns
    // about the contour's corner (20, 0).
    EXPECT_NEAR(Ende(*(*eck)[0]).x, 20, 1e-9);
    EXPECT_NEAR(double((*eck)[1]->P2.X), 5, 1e-9);
    EXPECT_NEAR(double((*eck)[1]->P1.X), 20, 1e-9);
    EXPECT_NEAR(double((*eck)[1]->P1.Y), 0, 1e-9);
    // Inner corner: the offsets meet at their crossing in both modes.
    for (const std::uint8_t modus : {std::uint8_t(0), std::uint8_t(1)}) {
        // On the left the offsets y = 5 and x = 15 overlap, so both are shortened to (15, 5); with
        // nothing to bridge, mode 1 adds no arc.
        auto innen = BerechneParallelKonturSelectionsListe(u.Umgebung, &l, nullptr, 10, 5, 5, 0, 0, SeiteLinks, false, modus);
        ASSERT_EQ(innen->size(), 2u);
        EXPECT_NEAR(Ende(*(*innen)[0]).x, 15, 1e-9);
        EXPECT_NEAR(Ende(*(*innen)[0]).y, 5, 1e-9);
    }
}

} // namespace
} // namespace veltocam::toolpath

namespace veltocam::toolpath {
namespace {

using namespace testing;

TEST(OffsetContourCornerArcs, EveryCornerArcHasRadiusAAboutAContourCorner)
{
    // A corner step shorter than A next to the corner the arc goes round.
    const auto l = Polygon({{3, 0}, {60, 0}, {60, 43}, {0, 43}, {0, 3}, {3, 3}}, true);
    // Both distances exceed the step of 3, so the step's neighbours cut into the arc about (3, 3).
    // At a = 5 the lines x = 5 and y = 5 trim it to run from (5, 7.58) to (7.58, 5).
    for (const double a : {5.0, 8.0}) {
        for (int start = 0; start < 6; ++start) {
            TestUmgebung u;
            const auto k = Gedreht(l, start);
            auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &k, nullptr, 10, 5, a, 0, 0, SeiteLinks, true, 1);
            ASSERT_NE(r, nullptr);
            int boegen = 0;
            for (const auto& e : *r) {
                if ((e->Flags & drawing::entity_flags::Eckbogen) == 0)
                    continue;
                ++boegen;
                EXPECT_NEAR(double(e->P2.X), a, 1e-6) << "a=" << a << " start " << start;
                EXPECT_NEAR(double(e->P1.X), 3, 1e-6) << "a=" << a << " start " << start;
                EXPECT_NEAR(double(e->P1.Y), 3, 1e-6) << "a=" << a << " start " << start;
            }
            // The corner (3, 3) is the only one that juts into the interior; at the other corners
            // the offsets cross, so a second arc would be wrong from whichever element the walk
            // starts.
            EXPECT_EQ(boegen, 1) << "a=" << a << " start " << start;
        }
    }
}

// The NC mode on a rectangle with a step as deep as the distance (the step's own offsets shrink
// to nothing): one path whatever element the contour starts with, the step's outer corner sharp
// like every other, so lines only, and clear of the contour.
TEST(OffsetContourStart, SharpModeGivesOnePathFromEveryStart)
{
    // At distance 5 the left side's offset x = 5 leaves only the point (5, 10) of the upper step
    // edge's offset. The two step offsets, extended, cross at (10, 10), which is 7.07 from the
    // corner (5, 5) and therefore clear.
    const auto l = Polygon({{5, 0}, {60, 0}, {60, 45}, {0, 45}, {0, 5}, {5, 5}}, true);
    TestUmgebung u;
    const auto erster = BerechneParallelKonturSelectionsListe(u.Umgebung, &l, nullptr, 10, 5, 5, 0, 0, SeiteLinks, true, 0);
    ASSERT_TRUE(erster && !erster->empty());
    for (int start = 0; start < 6; ++start) {
        // Adds the start index to the failure messages in this pass, which do not name it
        // themselves.
        SCOPED_TRACE(start);
        const auto k = Gedreht(l, start);
        auto r = BerechneParallelKonturSelectionsListe(u.Umgebung, &k, nullptr, 10, 5, 5, 0, 0, SeiteLinks, true, 0);
        ASSERT_TRUE(r && !r->empty());
        for (const auto& e : *r)
            EXPECT_EQ(e->Art, art::Linie);
        for (const P2& q : Proben(*r, 0.1)) {
            EXPECT_GE(AbstandZuKontur(q, l), 5 - 0.01);
            // Paths are compared by position, not element by element, because a different start
            // may divide the same path differently, for instance with a closing line.
            EXPECT_LT(AbstandZuKontur(q, *erster), 1e-3);
        }
        // The reverse direction is needed too: a path covering only part of the first one would
        // pass the check above.
        for (const P2& q : Proben(*erster, 0.1))
            EXPECT_LT(AbstandZuKontur(q, *r), 1e-3);
    }
}

} // namespace
} // namespace veltocam::toolpath
