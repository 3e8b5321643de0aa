/*
 * Pins down how the engine answers its setters: which values it stores, replaces or ignores, and
 * which calls it refuses while a run is going on. Each test builds its own engine, writes through
 * the setters and reads back through the getters, so no state passes between tests. Output
 * variables often start at odd values such as -1 or -5, which tells a getter that wrote zero from
 * one that left its output alone. The two tests that call Start watch it through callbacks, which
 * fire before Start returns.
 */
#include "nesting_job.h"

#include <gtest/gtest.h>

namespace plazor::testing {

TEST(NestingEngine, DefaultsOfANewEngine) {
    TQuillonCut2D engine;
    EXPECT_EQ(engine.OptimizationLevel(), 100);
    EXPECT_EQ(engine.Precision(), 1e-6);
    EXPECT_EQ(engine.Resolution(), 1.0);
    EXPECT_EQ(engine.CutterDiameter(), 0.0);
    EXPECT_EQ(engine.RotationCenter(), 0);
    EXPECT_EQ(engine.OptimizationStartingCorner(), 0);
    EXPECT_EQ(engine.OptimizationStartingDirection(), 0);
    EXPECT_EQ(engine.CutterType(), 0);
    EXPECT_EQ(engine.RandomSeed(), 0);
    EXPECT_EQ(engine.Version(), "1.0.0.2");
    // Starting at -1 makes the zeros below prove that GetLastError wrote all three outputs.
    std::int32_t code = -1, a = -1, b = -1;
    engine.GetLastError(code, a, b);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(engine.RunReady());
}

TEST(NestingEngine, SettingsAreClampedAsStated) {
    TQuillonCut2D engine;
    // Levels are pulled to the nearest bound: 0 and -5 become 1, and one above the maximum becomes
    // the maximum. 250 passes unchanged although it is above the default of 100.
    const std::pair<int, int> levels[] = {{0, 1}, {-5, 1}, {250, 250}, {kMaxOptimizationLevel + 1, kMaxOptimizationLevel}};
    for (auto [written, stored] : levels) {
        engine.SetOptimizationLevel(written);
        EXPECT_EQ(engine.OptimizationLevel(), stored) << written;
    }
    // A precision that is too small goes back to the default 1e-6, not to the bound. The bound
    // itself is excluded: 1e-8 is replaced, while 1.5e-8 is kept.
    const std::pair<double, double> precisions[] = {{1e-8, 1e-6}, {1e-9, 1e-6}, {-1, 1e-6}, {1.5e-8, 1.5e-8}};
    for (auto [written, stored] : precisions) {
        engine.SetPrecision(written);
        EXPECT_EQ(engine.Precision(), stored) << written;
    }
    engine.SetResolution(0);
    EXPECT_EQ(engine.Resolution(), 1.0);
    engine.SetResolution(0.25);
    EXPECT_EQ(engine.Resolution(), 0.25);
    // For the rotation centre and the starting direction, a value other than 0 counts as 1, so 2
    // and -1 both read back as 1.
    engine.SetRotationCenter(2);
    EXPECT_EQ(engine.RotationCenter(), 1);
    engine.SetOptimizationStartingDirection(-1);
    EXPECT_EQ(engine.OptimizationStartingDirection(), 1);
    engine.SetOptimizationStartingCorner(3);
    EXPECT_EQ(engine.OptimizationStartingCorner(), 3);
    // Corners run from 0 to 3. Writing 4 does not keep the earlier 3 but goes back to 0.
    engine.SetOptimizationStartingCorner(4);
    EXPECT_EQ(engine.OptimizationStartingCorner(), 0);
    engine.SetCutterType(1);
    engine.SetCutterType(5);
    EXPECT_EQ(engine.CutterType(), 1);
    // Diameter and seed are stored with their sign, without any clamping.
    engine.SetCutterDiameter(-2);
    EXPECT_EQ(engine.CutterDiameter(), -2);
    engine.SetRandomSeed(-77);
    EXPECT_EQ(engine.RandomSeed(), -77);
}

TEST(NestingEngine, GatedSettingsDuringARun) {
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(2);
    engine.Stop();  // before a run: no effect on the next one
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 100, 100);
    engine.SetNumberOfParts(2);
    SetRectanglePart(engine, 0, 10, 20);
    SetRectanglePart(engine, 1, 10, 20);
    EngineEvents events;
    events.Install(engine);
    bool once = false;
    events.progress = [&] {
        // Progress can fire many times, so the probes run on the first event only; the flag also
        // proves later that the callback ran at all.
        if (once) return;
        once = true;
        // In a run the level and the number of parts keep their old values, while the seed is
        // still accepted.
        engine.SetOptimizationLevel(50);
        engine.SetRandomSeed(99);
        engine.SetNumberOfParts(0);
        EXPECT_EQ(engine.OptimizationLevel(), 2);
        EXPECT_EQ(engine.RandomSeed(), 99);
        EXPECT_EQ(engine.NumberOfParts(), 2);
        std::int32_t type = -5, sheet = -5, si, pu, su;
        engine.UtilizedPart(0, type, sheet, si, pu, su);  // gated: untouched
        EXPECT_EQ(sheet, -5);
    };
    int placed = 0;
    // RunReady is already true inside the finish event, so the result getters that were gated
    // during progress answer here.
    events.finish = [&] {
        EXPECT_TRUE(engine.RunReady());
        placed = engine.TotalNumberOfUtilizedParts();
        engine.ClearErrorFlags();
    };
    engine.Start();
    EXPECT_TRUE(once);
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(events.finishCount, 1);
}

TEST(NestingEngine, RunWithoutSheetsOrPartsRaisesNothing) {
    TQuillonCut2D engine;
    EngineEvents events;
    events.Install(engine);
    engine.Start();
    EXPECT_TRUE(engine.RunReady());
    // Parts without a sheet do not start a run either. The two parts stay in the job, whereas a
    // completed run empties it.
    engine.SetNumberOfParts(2);
    SetRectanglePart(engine, 0, 10, 10);
    engine.Start();
    EXPECT_EQ(events.order.size(), 0u);
    EXPECT_EQ(engine.NumberOfParts(), 2);
    // The count can still be changed, so the start that did nothing has not left the setters
    // gated.
    engine.SetNumberOfParts(3);
    EXPECT_EQ(engine.NumberOfParts(), 3);
}

TEST(NestingInput, RotationTablesFromTheStep) {
    struct Case {
        double step;
        int count;
        double last;
    };
    // The count is the number of whole steps in 360, and the last angle is (count - 1) times the
    // step: 360 / 7 gives 51 angles, the last 50 * 7 = 350. Zero, tiny and negative steps give the
    // single angle 0, but a step of 400 fits no time and leaves an empty table.
    const Case cases[] = {{90, 4, 270}, {11.25, 32, 348.75}, {7, 51, 350}, {0, 1, 0}, {1e-7, 1, 0}, {-30, 1, 0},
                          {400, 0, 0}};
    for (const Case& c : cases) {
        TQuillonCut2D engine;
        engine.SetNumberOfParts(1);
        engine.SetPart(0, 0, 4, 0, 0, 0, 0, c.step, 0, 0, 0, 0, 0);
        std::int32_t t, n, h, rotations = -1, face, prio, u;
        double cx, cy, r, rx, ry;
        engine.GetPartWithRotationTable(0, t, n, cx, cy, r, h, rotations, rx, ry, face, prio, u);
        EXPECT_EQ(rotations, c.count) << c.step;
        double angle = -1;
        engine.GetPartRotationAngle(0, c.count > 0 ? c.count - 1 : 0, angle);
        EXPECT_DOUBLE_EQ(angle, c.last) << c.step;
        angle = -1;
        // An index one past the end writes 0 instead of leaving the -1 in place.
        engine.GetPartRotationAngle(0, c.count, angle);
        EXPECT_EQ(angle, 0.0);
    }
}

TEST(NestingInput, PartAndSheetRecords) {
    TQuillonCut2D engine;
    engine.SetNumberOfParts(3);
    std::int32_t type = -1, n = -1, holes = -1, face = -1, prio = 5, user = 0;
    double cx, cy, r, step, rx, ry;
    // Part 1 has not been set yet, so this reads a fresh record: type and vertex count 0, user
    // value -1.
    engine.GetPart(1, type, n, cx, cy, r, holes, step, rx, ry, face, prio, user);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(user, -1);
    EXPECT_EQ(prio, 5);  // parts keep no priority

    // Circles: one rotation without holes, the step's table with holes.
    std::int32_t rotations = 0;
    // A step of 15 would give 24 angles, but turning a plain circle changes nothing, so one is
    // kept.
    engine.SetPart(0, 1, 0, 5, 6, 7, 0, 15, 0, 0, 0, 0, 0);
    engine.GetPartWithRotationTable(0, type, n, cx, cy, r, holes, rotations, rx, ry, face, prio, user);
    EXPECT_EQ(rotations, 1);
    EXPECT_EQ(r, 7);
    engine.SetPart(0, 1, 0, 5, 6, 7, 2, 90, 0, 0, 0, 0, 0);
    engine.GetPartWithRotationTable(0, type, n, cx, cy, r, holes, rotations, rx, ry, face, prio, user);
    EXPECT_EQ(rotations, 4);
    // Here a rotation count of 0 is raised to 1, unlike the empty table that SetPart builds from a
    // step of 400.
    engine.SetPartWithRotationTable(2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    engine.GetPartWithRotationTable(2, type, n, cx, cy, r, holes, rotations, rx, ry, face, prio, user);
    EXPECT_EQ(rotations, 1);

    // Vertices, arcs and holes.
    SetRectanglePart(engine, 1, 10, 5);
    engine.SetPartArc(1, 2, 5, 5, 1, 44);
    std::int32_t isArc = 0, dir = -1, edgeUser = 0;
    engine.GetPartArc(1, 2, isArc, cx, cy, dir, edgeUser);
    EXPECT_EQ(isArc, 1);
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(edgeUser, 44);
    // Writing a vertex turns its edge back into a straight line, so SetPartArc has to come after
    // SetPartVertex for the same index.
    engine.SetPartVertex(1, 2, 10, 5, 2);
    engine.GetPartArc(1, 2, isArc, cx, cy, dir, edgeUser);
    EXPECT_EQ(isArc, 0);

    engine.SetPart(1, 0, 4, 0, 0, 0, 1, 90, 0, 0, 0, 0, 0);
    engine.SetPartHole(1, 1, 1, 0, 1, 1, 1, 1, 3);  // index equal to the hole count: nothing
    engine.SetPartHole(1, 0, 1, 0, 1, 2, 3, 256, 8);
    std::int32_t holeType = -1, fill = -1, holeUser = -1;
    engine.GetPartHole(1, 0, holeType, n, cx, cy, r, fill, holeUser);
    EXPECT_EQ(holeType, 1);
    EXPECT_EQ(fill, 0);  // low byte of 256
    EXPECT_EQ(holeUser, 8);

    engine.SetNumberOfStockPieces(1);
    // A negative hole count is stored as given, yet there is no hole 0 to read: GetStockHole below
    // leaves the type at -1.
    engine.SetStock(0, 0, 4, 0, 0, 0, -2, 3.5, 7, 9);
    double trim = 0;
    engine.GetStock(0, type, n, cx, cy, r, holes, trim, prio, user);
    EXPECT_EQ(holes, -2);
    EXPECT_EQ(trim, 3.5);
    EXPECT_EQ(prio, 7);
    EXPECT_EQ(user, 9);
    std::int32_t stockHoleType = -1;
    double hx = 0, hy = 0, hr = 0, ht = 0;
    engine.GetStockHole(0, 0, stockHoleType, n, hx, hy, hr, ht, user);
    EXPECT_EQ(stockHoleType, -1);
}

TEST(NestingInput, RecordEquality) {
    TQuillonCut2D engine;
    engine.SetNumberOfParts(2);
    // The two parts differ only in the last argument, and the comparison must not see that.
    SetRectanglePart(engine, 0, 10, 5, 90, 1);
    SetRectanglePart(engine, 1, 10, 5, 90, 2);
    EXPECT_TRUE(part2d_any::IsEqual(engine.Parts().Items[0], engine.Parts().Items[1], 0, 1e-6));
    engine.SetNumberOfStockPieces(2);
    SetRectangleSheet(engine, 0, 0, 0, 50, 50);
    SetRectangleSheet(engine, 1, 0, 0, 50, 50);
    // Sheet 1 is written again with a trim of 9, and the loop gives it the corners (0,0), (50,0),
    // (50,50) and (0,50) again. The outlines match, so equality has to disregard the trim.
    engine.SetStock(1, 0, 4, 0, 0, 0, 0, 9.0, 0, 0);
    for (int v = 0; v < 4; ++v) engine.SetStockVertex(1, v, v == 1 || v == 2 ? 50 : 0, v >= 2 ? 50 : 0, 0);
    EXPECT_TRUE(stock2d_any::IsEqual(engine.Stocks().Items[0], engine.Stocks().Items[1], 1e-6));
}

}  // namespace plazor::testing
