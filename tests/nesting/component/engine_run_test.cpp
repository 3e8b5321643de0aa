#include "layout_validator.h"
#include "nesting_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace plazor::testing {

namespace run_test {

struct PieceResult {
    std::int32_t part = -1;
    double angle = 0, offsetX = 0, offsetY = 0;
    std::int32_t face = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // box of the placed outline (vertices)
};

// Everything the result queries report for layout s, read inside OnFinish.
std::vector<PieceResult> ReadLayout(const TQuillonCut2D& engine, int sheet) {
    std::vector<PieceResult> pieces;
    std::int32_t count = 0, si = 0, su = 0;
    engine.NumberOfUtilizedParts(sheet, count, si, su);
    for (int p = 0; p < count; ++p) {
        PieceResult r;
        std::int32_t type = 0, vertices = 0, holes = 0, pu = 0;
        double cx = 0, cy = 0, radius = 0;
        engine.GetUtilizedPart(sheet, p, false, type, vertices, cx, cy, radius, r.angle, r.face, holes, r.offsetX,
                               r.offsetY, si, r.part, su, pu);
        r.minX = r.minY = 1e300;
        r.maxX = r.maxY = -1e300;
        for (int v = 0; v < vertices; ++v) {
            std::int32_t arc = 0, dir = 0, a = 0, b = 0, c = 0, d = 0;
            double x = 0, y = 0, ax = 0, ay = 0;
            engine.GetVertexOfUtilizedPart(sheet, p, v, false, arc, x, y, ax, ay, dir, a, b, c, d, nullptr);
            r.minX = std::min(r.minX, x);
            r.minY = std::min(r.minY, y);
            r.maxX = std::max(r.maxX, x);
            r.maxY = std::max(r.maxY, y);
        }
        pieces.push_back(r);
    }
    return pieces;
}

struct RectangleJob {
    TQuillonCut2D engine;
    EngineEvents events;
    std::vector<SheetShape> sheets;

    RectangleJob(int parts, double w, double h, double sheetW, double sheetH, double step = 90.0, int level = 10) {
        engine.SetOptimizationLevel(level);
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, sheetW, sheetH);
        sheets.push_back(SheetShape{RectanglePolyline(0, 0, sheetW, sheetH), {}});
        engine.SetNumberOfParts(parts);
        for (int i = 0; i < parts; ++i) SetRectanglePart(engine, i, w, h, step);
        events.Install(engine);
    }
};

}  // namespace run_test
using namespace run_test;

TEST(NestingRun, TwentyRectanglesAllPlacedAndValid) {
    RectangleJob job(20, 100, 50, 1000, 500);
    bool checked = false;
    job.events.finish = [&] {
        checked = true;
        EXPECT_EQ(job.engine.TotalNumberOfUtilizedParts(), 20);
        EXPECT_EQ(job.engine.TotalNumberOfUtilizedStock(), 1);
        double covered = 0;
        std::int32_t stockIndex = -1, stockUser = -1;
        job.engine.AreaCovered(0, covered, stockIndex, stockUser);
        EXPECT_NEAR(covered, 0.2, 1e-12);
        EXPECT_EQ(stockIndex, 0);
        for (int i = 0; i < 20; ++i) {
            std::int32_t type = -1, sheet = -1, si = -1, pu = -1, su = -1;
            job.engine.UtilizedPart(i, type, sheet, si, pu, su);
            EXPECT_EQ(sheet, 0);
            EXPECT_EQ(pu, i);
        }
        const auto problems = ValidateLayout(job.engine, job.sheets, LimitsFor(job.engine, 0));
        EXPECT_TRUE(problems.empty()) << problems.front();
    };
    job.engine.Start();
    EXPECT_TRUE(checked);
    EXPECT_EQ(job.events.afterCount, 1);
    EXPECT_EQ(job.events.finishCount, 1);
    // Events: OnAfterPreprocessing first, OnFinish last, progress in between.
    ASSERT_GE(job.events.order.size(), 3u);
    EXPECT_EQ(job.events.order.front(), 'A');
    EXPECT_EQ(job.events.order.back(), 'F');
    // After Start the job is gone.
    EXPECT_EQ(job.engine.NumberOfParts(), 0);
    EXPECT_EQ(job.engine.TotalNumberOfUtilizedParts(), 0);
    double covered = 5;
    std::int32_t a = 0, b = 0;
    job.engine.AreaCovered(0, covered, a, b);
    EXPECT_EQ(covered, 0.0);
}

TEST(NestingRun, HundredRectanglesFillTheSheet) {
    RectangleJob job(100, 100, 50, 1000, 500, 90.0, 5);
    double covered = 0;
    job.events.finish = [&] {
        EXPECT_EQ(job.engine.TotalNumberOfUtilizedParts(), 100);
        std::int32_t a = 0, b = 0;
        job.engine.AreaCovered(0, covered, a, b);
        const auto problems = ValidateLayout(job.engine, job.sheets, LimitsFor(job.engine, 0));
        EXPECT_TRUE(problems.empty()) << problems.front();
    };
    job.engine.Start();
    EXPECT_NEAR(covered, 1.0, 1e-9);
}

}  // namespace plazor::testing
