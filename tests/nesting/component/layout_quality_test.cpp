// Layout quality: exact fits stay exact, a sheet takes every part that fits however its defects
// lie, and the search turns its time into better layouts.

#include "layout_validator.h"
#include "nesting_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace plazor::testing {

namespace quality_test {

// Part i: an L with arms 50 wide in a 700 x 550 box, turned in steps of 90.
void SetWideL(TQuillonCut2D& engine, int i) {
    const double xs[] = {50, 0, 0, 700, 700, 50};
    const double ys[] = {550, 550, 0, 0, 50, 50};
    engine.SetPart(i, 0, 6, 0, 0, 0, 0, 90.0, 0, 0, 0, 0, i);
    for (int v = 0; v < 6; ++v) engine.SetPartVertex(i, v, xs[v], ys[v], v);
}

// The largest X (along 0) or Y (along 1) of every placed vertex of layout 0.
double UsedLength(const TQuillonCut2D& engine, bool alongY) {
    double length = 0;
    std::int32_t n = 0, si = 0, su = 0;
    engine.NumberOfUtilizedParts(0, n, si, su);
    for (int p = 0; p < n; ++p) {
        std::int32_t type = 0, vertices = 0, face = 0, holes = 0, part = 0, pu = 0;
        double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
        engine.GetUtilizedPart(0, p, false, type, vertices, cx, cy, r, angle, face, holes, ox, oy, si, part, su, pu);
        for (int v = 0; v < vertices; ++v) {
            std::int32_t arc = 0, dir = 0, a = 0, b = 0, c = 0, d = 0;
            double x = 0, y = 0, ax = 0, ay = 0;
            engine.GetVertexOfUtilizedPart(0, p, v, false, arc, x, y, ax, ay, dir, a, b, c, d, nullptr);
            length = std::max(length, alongY ? y : x);
        }
    }
    return length;
}

struct StripRun {
    std::uint64_t hash = 0;
    int placed = 0;
    double length = 0;
    int progressEvents = 0;
    std::vector<std::string> problems;
};

// 24 rectangles of six sizes, turned in steps of 90, on a strip 200 high filled along X, at
// level 60; stopped from progress event stopAt when it is positive, and at the latest from event
// 9,000 (about 150 generations; the search itself goes on while its fresh lines still improve).
StripRun RunRectangleStrip(int seed, int stopAt = 0) {
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(60);
    engine.SetRandomSeed(seed);
    engine.SetOptimizationStartingDirection(1);
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 2000, 200);
    engine.SetNumberOfParts(24);
    for (int i = 0; i < 24; ++i) SetRectanglePart(engine, i, 23 + 9 * (i % 6), 17 + 13 * (i % 4), 90.0);
    EngineEvents events;
    events.Install(engine);
    events.stopAfter = 9000;
    StripRun run;
    events.progress = [&] {
        if (events.progressCount == stopAt) engine.Stop();
    };
    events.finish = [&] {
        run.hash = PlacementHash(engine);
        run.placed = engine.TotalNumberOfUtilizedParts();
        run.length = UsedLength(engine, false);
        run.problems = ValidateLayout(engine, {{RectanglePolyline(0, 0, 2000, 200), {}}}, LimitsFor(engine, 0));
    };
    engine.Start();
    run.progressEvents = events.progressCount;
    return run;
}

// n parts on a strip 60 high filled along X at level 100: rectangles of a few sizes and, every
// third part, a right triangle, turned in steps of 90. Stopped from progress event stopAt when
// it is positive.
double SmallMixedStripLength(int n, int seed, int stopAt = 0) {
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(100);
    engine.SetRandomSeed(seed);
    engine.SetOptimizationStartingDirection(1);
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 1000, 60);
    engine.SetNumberOfParts(n);
    for (int i = 0; i < n; ++i) {
        if (i % 3 == 2) {
            engine.SetPart(i, 0, 3, 0, 0, 0, 0, 90.0, 0, 0, 0, 0, i);
            engine.SetPartVertex(i, 0, 0, 0, 0);
            engine.SetPartVertex(i, 1, 31 + 5 * i, 0, 1);
            engine.SetPartVertex(i, 2, 0, 27 + 3 * i, 2);
        } else {
            SetRectanglePart(engine, i, 23 + 9 * (i % 6), 17 + 13 * (i % 4), 90.0);
        }
    }
    EngineEvents events;
    events.Install(engine);
    events.stopAfter = 100000;
    events.progress = [&] {
        if (events.progressCount == stopAt) engine.Stop();
    };
    double length = 0;
    int placed = 0;
    std::vector<std::string> problems;
    events.finish = [&] {
        length = UsedLength(engine, false);
        placed = engine.TotalNumberOfUtilizedParts();
        problems = ValidateLayout(engine, {{RectanglePolyline(0, 0, 1000, 60), {}}}, LimitsFor(engine, 0));
    };
    engine.Start();
    EXPECT_EQ(placed, n);
    for (const auto& problem : problems) ADD_FAILURE() << n << " parts, seed " << seed << ": " << problem;
    return length;
}

}  // namespace quality_test
using namespace quality_test;

TEST(NestingQuality, FourLsInterlockExactlyAcrossTheStrip) {
    // Two Ls, one turned by 180, interlock into a frame 750 x 550; two frames fill a strip 1500
    // wide exactly. The parts touch each other and both strip edges along their whole arms, so
    // every raster column that rounding adds where outlines only touch pushes the fourth L out
    // of the row and makes the layout longer. At the nesting dialog's level 20 only the seeded
    // individuals search (the alternating ones interlock the Ls); level 0 stands for the
    // engine's own default level and resolution.
    struct Case {
        int level;
        int direction;
        double resolution;
    };
    std::vector<Case> cases;
    for (const int direction : {0, 1}) {
        for (const double resolution : {1.0, 2.5, 3.75}) cases.push_back({20, direction, resolution});
        cases.push_back({0, direction, 1.0});
    }
    for (const Case& c : cases) {
        const int level = c.level;
        const int direction = c.direction;
        const double resolution = c.resolution;
        const double w = direction == 1 ? 2800 : 1500;
        const double h = direction == 1 ? 1500 : 2800;
        TQuillonCut2D engine;
        if (level != 0) {
            engine.SetOptimizationLevel(level);
            engine.SetResolution(resolution);
        }
        engine.SetOptimizationStartingDirection(direction);
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, w, h);
        engine.SetNumberOfParts(4);
        for (int i = 0; i < 4; ++i) SetWideL(engine, i);
        EngineEvents events;
        events.Install(engine);
        events.stopAfter = 1000;  // the defaults find the fit in their first population
        int placed = 0;
        double length = 0;
        std::vector<std::string> problems;
        events.finish = [&] {
            placed = engine.TotalNumberOfUtilizedParts();
            length = UsedLength(engine, direction == 0);
            problems = ValidateLayout(engine, {{RectanglePolyline(0, 0, w, h), {}}}, LimitsFor(engine, 0));
        };
        engine.Start();
        const std::string label = "level " + std::to_string(level) + ", direction " + std::to_string(direction) +
                                  ", bands " + std::to_string(resolution);
        EXPECT_EQ(placed, 4) << label;
        EXPECT_NEAR(length, 550.0, 1e-6) << label;
        for (const auto& problem : problems) ADD_FAILURE() << label << ": " << problem;
    }
}

TEST(NestingQuality, EverySquareThatFitsIsPlacedWhateverTheDefects) {
    // The area a sheet offers is its outline less its defects united and clipped to it: a defect
    // reaching out of the sheet, or defects overlapping each other, must not count twice and
    // keep squares from being tried. Every case offers more squares than fit.
    struct Case {
        const char* name;
        Polyline outline;
        std::vector<Polyline> defects;
        bool roundDefect;  // a circle of radius 10 at (20, 15) as well, inside the others
        int fit;
    };
    const Polyline ell{{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    const std::vector<Case> cases{
        {"L sheet, defect over the notch corner", ell, {RectanglePolyline(40, 40, 70, 70)}, false, 64},
        {"L sheet, defect over the corner reaching into both arms", ell, {RectanglePolyline(30, 30, 80, 80)}, false, 51},
        {"three overlapping defects and a round one", RectanglePolyline(0, 0, 100, 100),
         {RectanglePolyline(0, 0, 30, 30), RectanglePolyline(10, 0, 30, 30), RectanglePolyline(0, 0, 40, 30)}, true, 88},
        {"defects reaching out of the sheet", RectanglePolyline(0, 0, 100, 100),
         {RectanglePolyline(-50, -50, 70, 70), RectanglePolyline(-20, 60, 40, 60), RectanglePolyline(90, -10, 40, 120)},
         false, 78},
    };
    for (const Case& c : cases) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(10);
        engine.SetRandomSeed(1);
        engine.SetNumberOfStockPieces(1);
        const int defects = static_cast<int>(c.defects.size()) + (c.roundDefect ? 1 : 0);
        SetPolygonSheet(engine, 0, c.outline, defects);
        std::vector<Polyline> blocked = c.defects;
        for (std::size_t d = 0; d < c.defects.size(); ++d) SetPolygonDefect(engine, 0, static_cast<int>(d), c.defects[d]);
        if (c.roundDefect) {
            engine.SetStockHole(0, defects - 1, 1, 0, 20, 15, 10, 0, 0);
            blocked.push_back(CirclePolyline(20, 15, 10));
        }
        engine.SetNumberOfParts(c.fit + 10);
        for (int i = 0; i < c.fit + 10; ++i) SetRectanglePart(engine, i, 10, 10, 90.0);
        EngineEvents events;
        events.Install(engine);
        int placed = 0;
        std::vector<std::string> problems;
        events.finish = [&] {
            placed = engine.TotalNumberOfUtilizedParts();
            problems = ValidateLayout(engine, {{c.outline, blocked}}, LimitsFor(engine, 0));
        };
        engine.Start();
        EXPECT_EQ(placed, c.fit) << c.name;
        for (const auto& problem : problems) ADD_FAILURE() << c.name << ": " << problem;
    }
}

TEST(NestingQuality, SeedsGiveDifferentLayoutsAndASeedRepeatsItsLayout) {
    // The search above the seeded heuristics draws its offspring from the seed, so every seed
    // finds a layout of its own, and the same seed the same layout again, placement for placement.
    const StripRun one = RunRectangleStrip(1);
    const StripRun two = RunRectangleStrip(2);
    const StripRun three = RunRectangleStrip(3);
    for (const StripRun* run : {&one, &two, &three}) {
        EXPECT_EQ(run->placed, 24);
        for (const auto& problem : run->problems) ADD_FAILURE() << problem;
    }
    EXPECT_NE(one.hash, two.hash);
    EXPECT_NE(one.hash, three.hash);
    EXPECT_NE(two.hash, three.hash);
    EXPECT_EQ(RunRectangleStrip(1).hash, one.hash);
}

TEST(NestingQuality, GenerationsImproveOnTheFirstPopulation) {
    // Stopped from the progress event of the first population's last individual, a run keeps
    // the best layout of the first population; left to run, its generations must find a
    // shorter one, for every seed.
    for (const int seed : {1, 2, 3}) {
        const StripRun first = RunRectangleStrip(seed, 60);
        const StripRun searched = RunRectangleStrip(seed);
        EXPECT_EQ(first.placed, 24);
        EXPECT_EQ(searched.placed, 24);
        EXPECT_LT(searched.length, first.length - 1e-6) << "seed " << seed;
        for (const auto& problem : searched.problems) ADD_FAILURE() << "seed " << seed << ": " << problem;
    }
}

TEST(NestingQuality, AStopRequestEndsTheSearchAtOnceWheneverItComes) {
    // The search goes on past its first stall (it renews its population from the best layout), so
    // stop requests are sent all through a run: in the first population, in generations and in
    // renewals. Each ends the run with at most the one event that opens the next generation, and
    // the layout found up to then is complete and valid.
    const StripRun whole = RunRectangleStrip(2);
    ASSERT_GT(whole.progressEvents, 100);
    for (const int quarter : {1, 2, 3, 4}) {
        const int stopAt = std::max(1, whole.progressEvents * quarter / 4 - 1);
        const StripRun stopped = RunRectangleStrip(2, stopAt);
        EXPECT_GE(stopped.progressEvents, stopAt) << "stopped at " << stopAt;
        EXPECT_LE(stopped.progressEvents, stopAt + 1) << "stopped at " << stopAt;
        EXPECT_EQ(stopped.placed, 24) << "stopped at " << stopAt;
        EXPECT_GE(stopped.length, whole.length - 1e-6) << "stopped at " << stopAt;
        for (const auto& problem : stopped.problems) ADD_FAILURE() << "stopped at " << stopAt << ": " << problem;
    }
}

// Runs in which the first line of search finds no layout shorter than the first population's,
// only layouts as long that keep closer to the corner; the shorter layout comes from a fresh line
// after it. Each is a test of its own: under the sanitizers each takes a minute.
struct FreshLineRun {
    int parts;
    int seed;
};

class NestingFreshLine : public ::testing::TestWithParam<FreshLineRun> {};

TEST_P(NestingFreshLine, AFirstLineThatOnlyMovesAlongLeadsToAFreshLine) {
    // The run must not end with its first line.
    const FreshLineRun c = GetParam();
    const double first = SmallMixedStripLength(c.parts, c.seed, 100);
    const double searched = SmallMixedStripLength(c.parts, c.seed);
    EXPECT_LT(searched, first - 1e-6) << c.parts << " parts, seed " << c.seed;
}

INSTANTIATE_TEST_SUITE_P(NestingQuality, NestingFreshLine,
                         ::testing::Values(FreshLineRun{5, 8}, FreshLineRun{6, 7}, FreshLineRun{8, 3}),
                         [](const ::testing::TestParamInfo<FreshLineRun>& info) {
                             return std::to_string(info.param.parts) + "PartsSeed" + std::to_string(info.param.seed);
                         });

}  // namespace plazor::testing
