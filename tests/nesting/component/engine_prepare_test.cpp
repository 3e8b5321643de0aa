/*
 * Checks what the engine derives from a job before it searches, and several helpers of the search
 * on their own. The preparation tests fill an engine and pass a lambda to Prepare, which starts
 * the run, lets the lambda read the prepared orientations, grown outlines and hole marks, and then
 * stops the engine. Values needed afterwards are copied out by the lambda, since the records
 * belong to the run. The search tests need no run: they pass hand-built genomes, rasters and
 * numbers straight to the helpers and compare with results worked out by hand.
 */
#include "nesting/component/nesting_run.h"
#include "nesting/component/nesting_search.h"
#include "nesting_job.h"

#include <gtest/gtest.h>

#include <functional>

namespace plazor::testing {

namespace prepare_test {

// Runs a one-sheet job and calls inspect inside OnAfterPreprocessing, where the prepared records
// exist; the search is skipped.
void Prepare(TQuillonCut2D& engine, const std::function<void(const TQuillonCut2D&)>& inspect) {
    // A job that brings its own sheet keeps it, so a test that cares about the sheet must define
    // it before calling Prepare.
    if (engine.NumberOfStockPieces() == 0) {
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, 500, 500);
    }
    EngineEvents events;
    events.Install(engine);
    // Without this flag a run that never raised the event would pass, as none of the expectations
    // inside inspect would have been evaluated.
    bool ran = false;
    events.afterPreprocessing = [&] {
        ran = true;
        inspect(engine);
        // A failed assertion in inspect leaves only that lambda, so the stop is still reached.
        engine.Stop();
    };
    engine.Start();
    EXPECT_TRUE(ran);
}

}  // namespace prepare_test
using prepare_test::Prepare;

TEST(NestingPreparation, DuplicateOrientationsAreDropped) {
    struct Case {
        double w, h, step;
        std::vector<double> angles;
    };
    // An angle is dropped when the turned outline matches an earlier one. A 2 x 1 rectangle in
    // steps of 45 repeats after 180 degrees, which leaves 0, 45, 90 and 135 of eight angles; a
    // square repeats after 90, which leaves 0 and 45.
    const Case cases[] = {{10, 10, 90, {0}}, {2, 1, 90, {0, 90}}, {2, 1, 45, {0, 45, 90, 135}}, {10, 10, 45, {0, 45}}};
    for (const Case& c : cases) {
        TQuillonCut2D engine;
        engine.SetNumberOfParts(1);
        SetRectanglePart(engine, 0, c.w, c.h, c.step);
        Prepare(engine, [&](const TQuillonCut2D& e) {
            const part2d_any& part = e.Parts().Items[0];
            // The count is asserted first because the loop below indexes PreparedAngles by the
            // expected number.
            ASSERT_EQ(part.RotationCount, static_cast<int>(c.angles.size())) << c.w << "x" << c.h << " " << c.step;
            for (std::size_t k = 0; k < c.angles.size(); ++k) EXPECT_NEAR(part.PreparedAngles[k], c.angles[k], 1e-9);
        });
    }
}

TEST(NestingPreparation, ClockwiseOutlineGivesTheSameOrientation) {
    TQuillonCut2D engine;
    engine.SetNumberOfParts(2);
    const double xs[] = {0, 30, 30, 10, 10, 0};
    const double ys[] = {0, 0, 10, 10, 20, 20};
    engine.SetPart(0, 0, 6, 0, 0, 0, 0, 90, 0, 0, 0, 0, 0);
    engine.SetPart(1, 0, 6, 0, 0, 0, 0, 90, 0, 0, 0, 0, 0);
    for (int v = 0; v < 6; ++v) {
        // Both parts get the same six corners of an L, the second in reverse order: its vertex 0
        // is (0, 20), the last corner of the first. That makes the first outline counterclockwise
        // and the second clockwise.
        engine.SetPartVertex(0, v, xs[v], ys[v], 0);
        engine.SetPartVertex(1, v, xs[5 - v], ys[5 - v], 0);
    }
    Prepare(engine, [](const TQuillonCut2D& e) {
        const part2d_any& a = e.Parts().Items[0];
        const part2d_any& b = e.Parts().Items[1];
        ASSERT_EQ(a.RotationCount, b.RotationCount);
        for (int k = 0; k < a.RotationCount; ++k) {
            TPolygon first(a.OrientationOutlines[k]);
            TPolygon second(b.OrientationOutlines[k]);
            // Area is read from a field, so it has to be computed on these copies first.
            first.ComputeArea();
            second.ComputeArea();
            // A positive area means counterclockwise, so preparation must have reversed the
            // clockwise input.
            EXPECT_GT(second.Area, 0);
            EXPECT_TRUE(first.IsEqual(second, 1e-6)) << k;
        }
    });
}

TEST(NestingPreparation, RotationCentreByMode) {
    for (int mode : {0, 1}) {
        TQuillonCut2D engine;
        engine.SetRotationCenter(mode);
        engine.SetNumberOfParts(1);
        SetRectanglePart(engine, 0, 40, 20, 90, 0, 100, 200);
        // The point (7, 8) must leave no trace: the next call defines the part anew with its own
        // turning point.
        engine.SetPart(0, 0, 4, 0, 0, 0, 0, 90, 7, 8, 0, 0, 0);
        SetRectanglePart(engine, 0, 40, 20, 90, 0, 100, 200);
        // SetRectanglePart gives (x, y) = (100, 200) as the point to turn about.
        double rx = 0, ry = 0;
        Prepare(engine, [&](const TQuillonCut2D& e) {
            std::int32_t t, n, h, f, p, u;
            double cx, cy, r, step;
            e.GetPart(0, t, n, cx, cy, r, h, step, rx, ry, f, p, u);
        });
        // Mode 0 keeps the given point. Mode 1 takes the middle of the outline's box: 100 + 40 / 2
        // = 120 and 200 + 20 / 2 = 210.
        EXPECT_EQ(rx, mode == 1 ? 120.0 : 100.0);
        EXPECT_EQ(ry, mode == 1 ? 210.0 : 200.0);
    }
}

TEST(NestingPreparation, InflationByCutterType) {
    // Type 1 rounds the distance up to whole bands of height 1.0, so 2.3 becomes 3 and 0.5 becomes
    // 1, while an exact 2.0 stays 2. Type 0 uses the diameter as given.
    EXPECT_EQ(InflationDistance(2.3, 1, 1.0, 1e-6), 3.0);
    EXPECT_EQ(InflationDistance(2.0, 1, 1.0, 1e-6), 2.0);
    EXPECT_EQ(InflationDistance(0.5, 1, 1.0, 1e-6), 1.0);
    EXPECT_EQ(InflationDistance(2.3, 0, 1.0, 1e-6), 2.3);
    EXPECT_EQ(CutterBands(2.5, 1.0, 1e-6), 3);
    EXPECT_EQ(CutterBands(2.0, 1.0, 1e-6), 2);
    for (int type : {0, 1}) {
        TQuillonCut2D engine;
        engine.SetCutterType(type);
        engine.SetCutterDiameter(2.3);
        engine.SetNumberOfParts(2);
        SetRectanglePart(engine, 0, 10, 10, 90);
        engine.SetPart(1, 1, 0, 50, 50, 5, 0, 0, 0, 0, 0, 0, 1);
        engine.SetNumberOfStockPieces(1);
        engine.SetStock(0, 1, 0, 300, 300, 100, 0, 5, 0, 0);
        Prepare(engine, [&](const TQuillonCut2D& e) {
            const TBoundingBox& box = e.Parts().Items[0].InflatedOutlines[0].BoundingBox;
            // The outline grows on both sides: 10 + 2 * 3 = 16 for type 1 and 10 + 2 * 2.3 = 14.6
            // for type 0.
            EXPECT_NEAR(box.Width, type == 1 ? 16.0 : 14.6, 1e-6);
            EXPECT_NEAR(box.Height, type == 1 ? 16.0 : 14.6, 1e-6);
            const part2d_any& circle = e.Parts().Items[1];
            // The circle was given around (50, 50) with radius 5. A right edge at 10, its
            // diameter, shows that the prepared circle has been moved so that its box starts at 0.
            EXPECT_NEAR(circle.PreparedCircle->BoundingBox.MaxX, 10.0, 1e-9);
            EXPECT_NEAR(circle.InflatedCircle->BoundingBox.MaxX, type == 1 ? 16.0 : 14.6, 1e-9);
            // The trim margin comes off the radius: 2 * (100 - 5) = 190.
            EXPECT_NEAR(e.Stocks().Items[0].PreparedCircle->BoundingBox.MaxX, 190.0, 1e-9);
        });
    }
}

TEST(NestingPreparation, LaterOrientationsTurnTheFirstInflatedOutline) {
    TQuillonCut2D engine;
    engine.SetCutterDiameter(1.0);
    engine.SetNumberOfParts(1);
    // Here the 2 is the number of angles in the table, filled by the next two calls, and not a
    // step.
    engine.SetPartWithRotationTable(0, 0, 4, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0);
    engine.SetPartRotationAngle(0, 0, 30);
    engine.SetPartRotationAngle(0, 1, 120);
    const double xs[] = {0, 20, 20, 0};
    const double ys[] = {0, 0, 8, 8};
    for (int v = 0; v < 4; ++v) engine.SetPartVertex(0, v, xs[v], ys[v], 0);
    Prepare(engine, [](const TQuillonCut2D& e) {
        const part2d_any& part = e.Parts().Items[0];
        ASSERT_EQ(part.RotationCount, 2);
        TPolygon turned(part.InflatedOutlines[0]);
        // The table angles 30 and 120 lie 90 degrees apart, so turning the first grown outline by
        // 90 has to give the second.
        turned.Rotate(TPoint2D(0, 0), 90);
        // The box must be taken after the turn, because the translation uses its corner to bring
        // the outline back to the origin.
        turned.ComputeBoundingBox(1e-6);
        turned.Translate(-turned.BoundingBox.MinX, -turned.BoundingBox.MinY);
        turned.ComputeArea();
        TPolygon second(part.InflatedOutlines[1]);
        second.ComputeArea();
        EXPECT_TRUE(turned.IsEqual(second, 1e-6));
    });
}

TEST(NestingPreparation, FillableHoleMarks) {
    for (bool sheetHole : {false, true}) {
        TQuillonCut2D engine;
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, 500, 500, sheetHole ? 1 : 0);
        // This defect is the only difference between the two passes. Its radius of 2 lets it lie
        // inside the part's hole of radius 10.
        if (sheetHole) engine.SetStockHole(0, 0, 1, 0, 400, 400, 2, 0, 0);
        engine.SetNumberOfParts(1);
        engine.SetPart(0, 0, 4, 0, 0, 0, 1, 90, 0, 0, 0, 0, 0);
        SetRectanglePart(engine, 0, 100, 100, 90);
        // Declares the one hole again after SetRectanglePart has defined the part, so that
        // SetPartHole below has a hole to fill.
        engine.SetPart(0, 0, 4, 0, 0, 0, 1, 90, 0, 0, 0, 0, 0);
        const double xs[] = {0, 100, 100, 0};
        const double ys[] = {0, 0, 100, 100};
        for (int v = 0; v < 4; ++v) engine.SetPartVertex(0, v, xs[v], ys[v], 0);
        engine.SetPartHole(0, 0, 1, 0, 50, 50, 10, 1, 0);
        Prepare(engine, [&](const TQuillonCut2D& e) {
            // The hole is given alike in both passes, yet its mark must be 1 only with the
            // defective sheet, in the prepared hole and in the grown one.
            EXPECT_EQ(e.Parts().Items[0].Holes[0].Fillable, sheetHole ? 1 : 0);
            EXPECT_EQ(e.Parts().Items[0].InflatedHoles[0][0].Fillable, sheetHole ? 1 : 0);
        });
    }
}

TEST(NestingPreparation, CirclesWithOtherTurnsDoNotShareOrientations) {
    // Two equal circles with an off-centre hole: the first may take four turns, the second two.
    // Sharing rasters would hand the second part the first one's four orientation records.
    for (const bool otherFace : {false, true}) {
        SCOPED_TRACE(otherFace);
        TQuillonCut2D engine;
        engine.SetNumberOfParts(2);
        // The hole's centre lies 10 to the right of the circle's, so each turn moves it and no
        // orientation is a duplicate.
        engine.SetPart(0, 1, 0, 50, 50, 20, 1, 90, 50, 50, 0, 0, 0);
        engine.SetPart(1, 1, 0, 50, 50, 20, 1, otherFace ? 90 : 180, 50, 50, otherFace ? 1 : 0, 0, 1);
        for (int i = 0; i < 2; ++i) engine.SetPartHole(i, 0, 1, 0, 60, 50, 3, 0, 0);
        EXPECT_FALSE(part2d_any::IsEqual(engine.Parts().Items[0], engine.Parts().Items[1], 0, 1e-6));
        Prepare(engine, [&](const TQuillonCut2D& e) {
            const part2d_any& second = e.Parts().Items[1];
            // When the part may be turned over, each of its four turns exists for both faces,
            // which makes eight records; otherwise a step of 180 gives two.
            const std::int32_t expected = otherFace ? 2 * 4 : 2;
            ASSERT_EQ(second.RotationCount, otherFace ? 4 : 2);
            EXPECT_EQ(second.OrientationCount, expected);
            // Records taken over from a part with four turns would carry indices 2 and 3, which a
            // part with two turns does not have.
            for (const TOrientation& record : second.Orientations) EXPECT_LT(record.RotationIndex, second.RotationCount);
        });
    }
}

TEST(NestingSearch, SameGenomeComparesTheOrderToo) {
    part2d_array_any parts;
    parts.Count = 3;
    parts.Items.resize(3);
    for (auto& part : parts.Items) part.RotationCount = 2;
    ChromosomeDemandNested a;
    a.AllocateGenes(parts, {0, 1, 2});
    ChromosomeDemandNested b;
    b.Assign(a);
    EXPECT_TRUE(a.IsSameGenome(b));
    std::swap(b.Order[0], b.Order[2]);
    EXPECT_FALSE(a.IsSameGenome(b));
    // Copying again undoes the swap, so the next comparison differs in one orientation gene alone.
    b.Assign(a);
    b.PermittedOrientations[1][0] = 1;
    EXPECT_FALSE(a.IsSameGenome(b));
}

TEST(NestingSearch, OffspringTakesThePlaceUnlessItRanksBelow) {
    // Order[0] names the individual. Covered area decides first, then (equal area and length)
    // the spread: the layout that keeps closer to its starting corner.
    TQuillonCut2D engine;
    struct Case {
        const char* name;
        double individualArea, individualSpread, offspringArea, offspringSpread;
        bool accepted;
    };
    const Case cases[] = {
        {"more area", 10, 5, 20, 9, true},
        {"less area", 20, 5, 10, 1, false},
        {"equal, closer to the start", 10, 5, 10, 4, true},
        {"equal, farther from the start", 10, 5, 10, 6, false},
        {"a tie goes to the offspring", 10, 5, 10, 5, true},
    };
    for (const Case& c : cases) {
        ChromosomeDemandNested individual;
        individual.Order = {1};
        // Both sides place one part, so the number placed cannot decide and the area and spread
        // have to.
        individual.PlacedCount = 1;
        individual.CoveredArea = c.individualArea;
        individual.Spread = c.individualSpread;
        ChromosomeDemandNested offspring;
        offspring.Order = {2};
        offspring.PlacedCount = 1;
        offspring.CoveredArea = c.offspringArea;
        offspring.Spread = c.offspringSpread;
        EXPECT_EQ(AcceptOffspring(individual, offspring, engine), c.accepted) << c.name;
        // Acceptance overwrites the individual in place. The return value alone would not show
        // that, so the order is checked too.
        EXPECT_EQ(individual.Order[0], c.accepted ? 2 : 1) << c.name;
    }
}

TEST(NestingSearch, MostEqualRectanglesOnASheet) {
    // Rasters as the search sees them: a sheet row holds the blocked runs left and right of its
    // free stretch, a rectangle's row its one run. Neighbours touch, so a rectangle stands at
    // its own width and row count from the next. The count is one no layout can pass.
    const auto raster = [](std::int32_t rows, std::vector<TGridRun> runs) {
        TGrid grid;
        grid.RowCount = rows;
        grid.Rows.resize(static_cast<std::size_t>(rows));
        for (TGridLine& row : grid.Rows) row.Runs = runs;
        return grid;
    };
    // The end of a run is exclusive: the left run ends at 0 and the right one begins at 100, which
    // leaves columns 0 to 99 free.
    const TGrid sheet = raster(9, {{-10, 0}, {100, 110}});  // 100 columns free, 9 rows
    const TGrid wide = raster(3, {{0, 40}});                  // 40 x 3
    const TGrid tall = raster(8, {{0, 15}});                  // 15 x 8
    const TGrid notched = [&] {
        TGrid grid = raster(3, {{0, 40}});
        // The gap from 10 to 30 in the middle row gives this raster two runs there, so it no
        // longer counts as a rectangle.
        grid.Rows[1].Runs = {{0, 10}, {30, 40}};
        return grid;
    }();
    TGrid uneven = sheet;
    // Row 4 is free from column 20 only, 80 columns instead of 100, so the rows no longer share
    // one free stretch.
    uneven.Rows[4].Runs = {{-10, 20}, {100, 110}};
    TGrid roomLeft = raster(9, {{5, 10}, {100, 110}});  // free columns left of its blocked run
    roomLeft.Width = 110;
    // 80 x 70 with 20 x 30 either way: a column of three upright beside three rows of two turned
    // ones holds nine, any grid or two grids side by side eight.
    const TGrid small = raster(70, {{-5, 0}, {80, 85}});
    const TGrid upright = raster(30, {{0, 20}});
    const TGrid turned = raster(20, {{0, 30}});
    // Squares of 95 on 800 x 800: the grid of 8 x 8, though the area would hold 70.
    const TGrid square = raster(95, {{0, 95}});
    const TGrid large = raster(800, {{-1, 0}, {800, 801}});
    struct Case {
        const char* name;
        const TGrid* sheet;
        std::vector<const TGrid*> orientations;
        // The expected upper bound, or -1 where the rasters are not plain rectangles on an evenly
        // free sheet and no bound can be given.
        std::int32_t most;
    };
    const Case cases[] = {
        {"one orientation: 2 across, 3 up", &sheet, {&wide}, 6},
        {"turned only: 6 across, 1 up", &sheet, {&tall}, 6},
        // Two columns of wide ones (80 columns) and the 20 left beside them hold one tall one;
        // the 900 cells that whole widths and heights reach hold no eighth of 120.
        {"two orientations side by side", &sheet, {&wide, &tall}, 7},
        {"two orientations mixed beyond their grids", &small, {&upright, &turned}, 9},
        {"equal squares: their grid", &large, {&square, &square}, 64},
        {"an outline that is no rectangle", &sheet, {&wide, &notched}, -1},
        {"a sheet whose rows differ", &uneven, {&wide}, -1},
        {"a sheet free outside its stretch as well", &roomLeft, {&wide}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MostRectanglesOnSheet(*c.sheet, c.orientations), c.most) << c.name;
}

TEST(NestingSearch, LargestSumOfWholeMultiples) {
    struct Case {
        std::int64_t limit;
        std::vector<std::int64_t> lengths;
        std::int64_t sum;
    };
    // A length may be used several times or not at all: 80 is 20 + 30 + 30, and 119 allows 50 + 30
    // + 30 = 110 at most. With a limit of 19 neither 20 nor 30 fits, so the sum is 0. Order and
    // repeats in the list make no difference.
    const Case cases[] = {
        {80, {20, 30}, 80},     {70, {30, 20}, 70},  {100, {40, 15}, 100}, {9, {3, 8}, 9},
        {29, {20, 30}, 20},     {19, {20, 30}, 0},   {77, {10}, 70},        {119, {50, 30, 30, 50}, 110},
        {1000003, {7, 11, 13}, 1000003},
    };
    for (const Case& c : cases) EXPECT_EQ(LargestSumOfMultiples(c.limit, c.lengths), c.sum) << c.limit;
    // More sums than are tried: the limit itself, which no sum passes.
    EXPECT_EQ(LargestSumOfMultiples(1'000'000'007, {2'000'003, 2'000'029, 2'000'081, 1'999'993}), 1'000'000'007);
}

TEST(NestingSearch, LayoutRandomSequence) {
    LayoutRandom random;
    // Seeding with 0 makes the discarded draw leave 0 * 22695477 + 1 = 1. The value checked below
    // fixes multiplier, increment and shift together; changing one of them would change the
    // layouts a given seed leads to.
    random.Seed(0);
    // state 1 after the discarded draw; then 1 * 22695477 + 1 = 22695478, >> 16 = 346 (& 32767).
    EXPECT_EQ(random.Draw(), 346);
}

}  // namespace plazor::testing
