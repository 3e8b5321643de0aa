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

// The placed outline is the caller's outline turned by RotationAngle about the rotation centre,
// mirrored (X negated) when FaceRotated, and moved by the offset. Returns the largest deviation.
double DecodingDeviation(const TQuillonCut2D& engine) {
    double worst = 0;
    for (int s = 0; s < engine.TotalNumberOfUtilizedStock(); ++s) {
        std::int32_t count = 0, si = 0, su = 0;
        engine.NumberOfUtilizedParts(s, count, si, su);
        for (int p = 0; p < count; ++p) {
            std::int32_t type = 0, vertices = 0, face = 0, holes = 0, part = 0, pu = 0;
            double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
            engine.GetUtilizedPart(s, p, false, type, vertices, cx, cy, r, angle, face, holes, ox, oy, si, part, su, pu);
            std::int32_t t, n, h, f, prio, u;
            double pcx = 0, pcy = 0, pr = 0, step, rx = 0, ry = 0;
            engine.GetPart(part, t, n, pcx, pcy, pr, h, step, rx, ry, f, prio, u);
            const double a = angle * 3.14159265358979323846 / 180.0;
            const auto place = [&](double x, double y) {
                const double tx = rx + (x - rx) * std::cos(a) - (y - ry) * std::sin(a);
                const double ty = ry + (x - rx) * std::sin(a) + (y - ry) * std::cos(a);
                return std::pair<double, double>((face == 1 ? -tx : tx) + ox, ty + oy);
            };
            if (type != 0) {
                // A circle is only moved (and mirrored), never turned.
                const double ex = (face == 1 ? -pcx : pcx) + ox;
                worst = std::max({worst, std::fabs(ex - cx), std::fabs(pcy + oy - cy)});
                continue;
            }
            for (int v = 0; v < vertices; ++v) {
                double x0 = 0, y0 = 0;
                std::int32_t vu = 0;
                engine.GetPartVertex(part, v, x0, y0, vu);
                std::int32_t arc, dir, a1, b1, c1, d1;
                double x = 0, y = 0, ax, ay;
                engine.GetVertexOfUtilizedPart(s, p, v, false, arc, x, y, ax, ay, dir, a1, b1, c1, d1, nullptr);
                const auto expected = place(x0, y0);
                worst = std::max({worst, std::fabs(expected.first - x), std::fabs(expected.second - y)});
            }
        }
    }
    return worst;
}

// An L shape with arms 20 wide in a 60 x 60 square, turned in steps of 90 and turned over.
void SetLShape(TQuillonCut2D& engine, int i, double rotationCenterX, double rotationCenterY) {
    engine.SetPart(i, 0, 6, 0, 0, 0, 0, 90.0, rotationCenterX, rotationCenterY, 1, 0, i);
    const double xs[] = {0, 60, 60, 20, 20, 0};
    const double ys[] = {0, 0, 20, 20, 60, 60};
    for (int v = 0; v < 6; ++v) engine.SetPartVertex(i, v, xs[v], ys[v], v);
}

// A slot 80 x 30 with round ends and a square hole, turned in steps of 45.
void SetSlotWithHole(TQuillonCut2D& engine, int i, double rotationCenterX, double rotationCenterY) {
    engine.SetPart(i, 0, 4, 0, 0, 0, 1, 45.0, rotationCenterX, rotationCenterY, 0, 0, i);
    engine.SetPartVertex(i, 0, 15, 0, 0);
    engine.SetPartVertex(i, 1, 65, 0, 1);
    engine.SetPartArc(i, 1, 65, 15, 0, 0);
    engine.SetPartVertex(i, 2, 65, 30, 2);
    engine.SetPartVertex(i, 3, 15, 30, 3);
    engine.SetPartArc(i, 3, 15, 15, 0, 0);
    engine.SetPartHole(i, 0, 0, 4, 0, 0, 0, 0, 0);
    engine.SetPartHoleVertex(i, 0, 0, 35, 10, 0);
    engine.SetPartHoleVertex(i, 0, 1, 45, 10, 0);
    engine.SetPartHoleVertex(i, 0, 2, 45, 20, 0);
    engine.SetPartHoleVertex(i, 0, 3, 35, 20, 0);
}

// L shapes, parts with arcs and holes, circles, a notched sheet with a defect reaching into the
// notch and two defects that overlap; every part kind repeated copies times.
struct MixedSetting {
    int cutterType;
    double diameter;
    int corner;
    int direction;
};

std::vector<SheetShape> SetMixedJob(TQuillonCut2D& engine, const MixedSetting& setting, int copies = 1) {
    engine.SetCutterType(setting.cutterType);
    engine.SetCutterDiameter(setting.diameter);
    engine.SetOptimizationStartingCorner(setting.corner);
    engine.SetOptimizationStartingDirection(setting.direction);
    engine.SetNumberOfStockPieces(1);
    const Polyline outline{{10, 20}, {410, 20}, {410, 220}, {330, 220}, {330, 320}, {10, 320}};
    const Polyline acrossNotch = RectanglePolyline(300, 190, 60, 60);
    const Polyline overlapping = RectanglePolyline(200, 130, 50, 25);
    SetPolygonSheet(engine, 0, outline, 3);
    engine.SetStockHole(0, 0, 1, 0, 210, 170, 30, 0, 0);
    SetPolygonDefect(engine, 0, 1, acrossNotch);
    SetPolygonDefect(engine, 0, 2, overlapping);
    const int n = 6 * copies;
    engine.SetNumberOfParts(3 * n);
    for (int i = 0; i < n; ++i) SetLShape(engine, i, 30, 30);
    for (int i = n; i < 2 * n; ++i) SetSlotWithHole(engine, i, 40, 15);
    for (int i = 2 * n; i < 3 * n; ++i) engine.SetPart(i, 1, 0, 100, 100, 12 + (i % 3) * 4, 0, 0, 0, 0, 0, 0, i);
    return {{outline, {CirclePolyline(210, 170, 30), acrossNotch, overlapping}}};
}

// Runs the engine and checks its layout with the validator.
struct ValidatedRun {
    int placed = 0;
    std::vector<std::string> problems;
};

// `inflation` is the clearance the overlap cutter keeps between parts (see LimitsFor).
ValidatedRun RunAndValidate(TQuillonCut2D& engine, const std::vector<SheetShape>& sheets, double inflation = 0) {
    EngineEvents events;
    events.Install(engine);
    ValidatedRun run;
    events.finish = [&] {
        run.placed = engine.TotalNumberOfUtilizedParts();
        run.problems = ValidateLayout(engine, sheets, LimitsFor(engine, inflation));
    };
    engine.Start();
    return run;
}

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

TEST(NestingRun, CornerAndDirectionMoveTheFirstPlacements) {
    struct Case {
        int corner, direction;
        double firstX, firstY;  // box corner of the first placed piece
        double secondX, secondY;
    };
    // 100 x 50 pieces without rotation on a 1000 x 500 sheet: direction 0 fills along X,
    // direction 1 along Y, starting from the chosen corner.
    const Case cases[] = {
        {0, 0, 0, 0, 100, 0},     {1, 0, 900, 0, 800, 0},     {2, 0, 900, 450, 800, 450},
        {3, 0, 0, 450, 100, 450}, {0, 1, 0, 0, 0, 50},        {1, 1, 900, 0, 900, 50},
        {2, 1, 900, 450, 900, 400}, {3, 1, 0, 450, 0, 400},
    };
    for (const Case& c : cases) {
        RectangleJob job(2, 100, 50, 1000, 500, 0.0, 1);
        job.engine.SetOptimizationStartingCorner(c.corner);
        job.engine.SetOptimizationStartingDirection(c.direction);
        std::vector<PieceResult> pieces;
        job.events.finish = [&] { pieces = ReadLayout(job.engine, 0); };
        job.engine.Start();
        ASSERT_EQ(pieces.size(), 2u) << c.corner << "/" << c.direction;
        EXPECT_NEAR(pieces[0].minX, c.firstX, 1e-6) << c.corner << "/" << c.direction;
        EXPECT_NEAR(pieces[0].minY, c.firstY, 1e-6) << c.corner << "/" << c.direction;
        EXPECT_NEAR(pieces[1].minX, c.secondX, 1e-6) << c.corner << "/" << c.direction;
        EXPECT_NEAR(pieces[1].minY, c.secondY, 1e-6) << c.corner << "/" << c.direction;
    }
}

TEST(NestingRun, DecodingOffsetsPlaceTheCallersOutline) {
    // Sheet from (100, 200); a 10 x 5 part given at (30, 40), not rotated.
    for (int cutterType : {0, 1}) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(1);
        engine.SetCutterType(cutterType);
        engine.SetCutterDiameter(cutterType == 1 ? 1.0 : 0.0);
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 100, 200, 50, 50);
        engine.SetNumberOfParts(1);
        SetRectanglePart(engine, 0, 10, 5, 0.0, 7, 30, 40);
        EngineEvents events;
        events.Install(engine);
        std::vector<PieceResult> pieces;
        double inflatedOffsetX = 0, inflatedMinX = 1e300;
        events.finish = [&] {
            pieces = ReadLayout(engine, 0);
            std::int32_t t, n, f, h, si, pi, su, pu;
            double cx, cy, r, a, oy;
            engine.GetUtilizedPart(0, 0, true, t, n, cx, cy, r, a, f, h, inflatedOffsetX, oy, si, pi, su, pu);
            for (int v = 0; v < n; ++v) {
                std::int32_t arc, dir, a1, b1, c1, d1;
                double x, y, ax, ay;
                engine.GetVertexOfUtilizedPart(0, 0, v, true, arc, x, y, ax, ay, dir, a1, b1, c1, d1, nullptr);
                inflatedMinX = std::min(inflatedMinX, x);
            }
        };
        engine.Start();
        ASSERT_EQ(pieces.size(), 1u);
        const double d = cutterType == 1 ? 1.0 : 0.0;
        // Type 0 places the outline at the sheet corner; type 1 shifts it back by the diameter
        // after inflating by the rounded distance (here 1), which brings it to the corner as well.
        EXPECT_NEAR(pieces[0].offsetX, 100 - 30 + (cutterType == 1 ? 0.0 : 0.0), 1e-6);
        EXPECT_NEAR(pieces[0].minX, 100 + (cutterType == 1 ? 0.0 : 0.0), 1e-6);
        EXPECT_NEAR(pieces[0].minY, 200, 1e-6);
        EXPECT_NEAR(inflatedOffsetX, pieces[0].offsetX - d, 1e-6);
        EXPECT_NEAR(inflatedMinX, pieces[0].minX - d, 1e-6);
    }
}

TEST(NestingRun, UnplacedPartsAnswerWithTheSheetCount) {
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(30);
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 100, 100, 0, 9);
    engine.SetNumberOfParts(3);
    SetRectanglePart(engine, 0, 100, 50, 0.0);
    SetRectanglePart(engine, 1, 100, 50, 0.0);
    SetRectanglePart(engine, 2, 100, 60, 0.0);
    EngineEvents events;
    events.Install(engine);
    bool checked = false;
    events.finish = [&] {
        checked = true;
        EXPECT_EQ(engine.TotalNumberOfUtilizedParts(), 2);
        std::int32_t type = -1, sheet = -1, si = -1, pu = -1, su = -1;
        engine.UtilizedPart(2, type, sheet, si, pu, su);
        EXPECT_EQ(sheet, 1);
        EXPECT_EQ(si, 1);
        EXPECT_EQ(su, 0);
        engine.UtilizedPart(0, type, sheet, si, pu, su);
        EXPECT_EQ(sheet, 0);
        EXPECT_EQ(su, 9);
        std::int32_t count = 5, a = -1, b = -1;
        engine.NumberOfUtilizedParts(1, count, a, b);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(a, -1);
        std::int32_t stockType = -1, stockIndex = -1, stockUser = -1;
        engine.GetUtilizedStock(1, stockType, stockIndex, stockUser);
        EXPECT_EQ(stockIndex, 1);
        EXPECT_EQ(stockType, -1);
    };
    engine.Start();
    EXPECT_TRUE(checked);
}

TEST(NestingRun, EqualSheetsRepeatTheLayout) {
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(5);
    engine.SetNumberOfStockPieces(3);
    for (int s = 0; s < 3; ++s) SetRectangleSheet(engine, s, 0, 0, 100, 100, 0, 10 + s);
    engine.SetNumberOfParts(12);
    for (int i = 0; i < 12; ++i) SetRectanglePart(engine, i, 50, 50);
    EngineEvents events;
    events.Install(engine);
    int sheetRasters = 0;
    events.afterPreprocessing = [&] {
        for (int i = 0; i < 3; ++i) {
            std::int32_t o = -1;
            engine.gs(i, o);
            if (o == i) ++sheetRasters;
        }
    };
    int progressBeforeSecondSheet = 0;
    events.progress = [&] {
        if (engine.TotalNumberOfUtilizedStock() > 0 && progressBeforeSecondSheet == 0) progressBeforeSecondSheet = 1;
    };
    events.finish = [&] {
        EXPECT_EQ(engine.TotalNumberOfUtilizedStock(), 3);
        EXPECT_EQ(engine.TotalNumberOfUtilizedParts(), 12);
        const auto first = ReadLayout(engine, 0);
        for (int s = 1; s < 3; ++s) {
            const auto copy = ReadLayout(engine, s);
            ASSERT_EQ(copy.size(), first.size());
            for (std::size_t p = 0; p < copy.size(); ++p) {
                EXPECT_EQ(copy[p].offsetX, first[p].offsetX);
                EXPECT_EQ(copy[p].offsetY, first[p].offsetY);
                EXPECT_EQ(copy[p].part, first[p].part + 4 * s);  // the next unplaced equal parts in input order
            }
        }
        std::int32_t type, sheet, su;
        engine.UtilizedStock(2, type, sheet, su);
        EXPECT_EQ(sheet, 2);
        EXPECT_EQ(su, 12);
    };
    engine.Start();
    // One search only: no progress event came after the first layout was stored.
    EXPECT_EQ(progressBeforeSecondSheet, 0);
    EXPECT_EQ(sheetRasters, 1);  // the equal sheets share one raster
}

TEST(NestingRun, ASheetThatCannotBeBetterEndsItsSearchAtOnce) {
    // Squares 95 wide on sheets 800 x 800: a sheet holds a grid of 8 x 8. A sheet holding its
    // grid, or (with other sheets to fill) every square it was given, cannot be improved, so its
    // search ends with the individual that got there instead of a population of a thousand. A
    // single sheet that holds every square goes on looking for a shorter layout.
    struct Case {
        const char* name;
        int sheets;
        int squares;
        int placed;
        int usedSheets;
        bool endsAtOnce;
    };
    const Case cases[] = {
        {"76 squares on two sheets: a grid and the rest", 2, 76, 76, 2, true},
        {"76 squares on one sheet: its grid", 1, 76, 64, 1, true},
        {"20 squares on the first of two sheets", 2, 20, 20, 1, true},
        {"20 squares on a single sheet", 1, 20, 20, 1, false},
    };
    for (const Case& c : cases) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(1000);
        engine.SetResolution(2);
        engine.SetNumberOfStockPieces(c.sheets);
        std::vector<SheetShape> sheets;
        for (int s = 0; s < c.sheets; ++s) {
            SetRectangleSheet(engine, s, 0, 0, 800, 800);
            sheets.push_back({RectanglePolyline(0, 0, 800, 800), {}});
        }
        engine.SetNumberOfParts(c.squares);
        for (int i = 0; i < c.squares; ++i) SetRectanglePart(engine, i, 95, 95);
        EngineEvents events;
        events.Install(engine);
        events.stopAfter = 2500;
        int placed = 0;
        int used = 0;
        std::vector<std::string> problems;
        events.finish = [&] {
            placed = engine.TotalNumberOfUtilizedParts();
            used = engine.TotalNumberOfUtilizedStock();
            problems = ValidateLayout(engine, sheets, LimitsFor(engine, 0));
        };
        engine.Start();
        EXPECT_EQ(placed, c.placed) << c.name;
        EXPECT_EQ(used, c.usedSheets) << c.name;
        if (c.endsAtOnce) {
            EXPECT_LE(events.progressCount, 2 * c.usedSheets) << c.name;
        } else {
            EXPECT_GT(events.progressCount, 1000) << c.name;
        }
        for (const auto& problem : problems) ADD_FAILURE() << c.name << ": " << problem;
    }
}

TEST(NestingRun, EqualRectanglesFillTheSheetBeyondTheirGrids) {
    // Rectangles that may turn by 90 fit more pieces by mixing the two orientations than a grid
    // of one orientation, or two grids side by side, hold: 80 x 70 takes nine 20 x 30 (three
    // rows of two turned beside a column of three upright), no grid more than eight. A sheet
    // holding a grid's count has not reached what fits, so its search goes on. Every case offers
    // more rectangles than fit; the engine's own level and resolution.
    struct Case {
        double sheetW, sheetH, w, h;
        int parts;
        int sheets;
        int placed;  // at least
    };
    const Case cases[] = {
        {80, 70, 20, 30, 12, 1, 9},      {130, 80, 20, 30, 20, 1, 17}, {110, 110, 20, 30, 25, 1, 20},
        {290, 250, 20, 30, 130, 1, 120}, {380, 320, 30, 50, 90, 1, 80},
        {80, 70, 20, 30, 18, 2, 18},  // nine on each of two sheets
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.parts) + " of " + std::to_string(int(c.w)) + " x " +
                                 std::to_string(int(c.h)) + " on " + std::to_string(c.sheets) + " x " +
                                 std::to_string(int(c.sheetW)) + " x " + std::to_string(int(c.sheetH));
        TQuillonCut2D engine;
        engine.SetNumberOfStockPieces(c.sheets);
        std::vector<SheetShape> sheets;
        for (int s = 0; s < c.sheets; ++s) {
            SetRectangleSheet(engine, s, 0, 0, c.sheetW, c.sheetH);
            sheets.push_back({RectanglePolyline(0, 0, c.sheetW, c.sheetH), {}});
        }
        engine.SetNumberOfParts(c.parts);
        for (int i = 0; i < c.parts; ++i) SetRectanglePart(engine, i, c.w, c.h);
        EngineEvents events;
        events.Install(engine);
        // A bound on the test's run only: these searches end by themselves after about 30,000.
        events.stopAfter = 200000;
        int placed = 0;
        std::vector<std::string> problems;
        events.finish = [&] {
            placed = engine.TotalNumberOfUtilizedParts();
            problems = ValidateLayout(engine, sheets, LimitsFor(engine, 0));
        };
        engine.Start();
        EXPECT_GE(placed, c.placed) << name;
        EXPECT_LT(events.progressCount, events.stopAfter) << name;
        for (const auto& problem : problems) ADD_FAILURE() << name << ": " << problem;
    }
}

TEST(NestingRun, EqualInputAndSeedGiveIdenticalResults) {
    const auto run = [](int seed) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(40);
        engine.SetRandomSeed(seed);
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, 300, 200);
        engine.SetNumberOfParts(14);
        for (int i = 0; i < 14; ++i) SetRectanglePart(engine, i, 20 + 7 * (i % 5), 15 + 11 * (i % 3), 90.0);
        EngineEvents events;
        events.Install(engine);
        events.stopAfter = 8000;
        std::vector<PieceResult> pieces;
        events.finish = [&] { pieces = ReadLayout(engine, 0); };
        engine.Start();
        return pieces;
    };
    const auto a = run(17);
    const auto b = run(17);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].part, b[i].part);
        EXPECT_EQ(a[i].angle, b[i].angle);
        EXPECT_EQ(a[i].offsetX, b[i].offsetX);
        EXPECT_EQ(a[i].offsetY, b[i].offsetY);
    }
}

TEST(NestingRun, FixedJobsAndSeedsGivePinnedLayouts) {
    // The search's speed-ups must not change a single placement: these layouts were recorded
    // with the plain search and pin its results exactly. Recorded again when the column scale
    // became a power of ten (exact fits), the sheet area counted its defects once and offspring
    // took the places of the individuals above 26, again when a stalled search began to renew
    // its positions above 26 instead of ending, and again when exhausted lines gave way to fresh
    // ones (runs bounded since then).
    struct Pinned {
        MixedSetting setting;
        int seed;
        int level;
        std::uint64_t hash;
    };
    const Pinned cases[] = {
        {{0, 0.0, 0, 0}, 1, 40, 6223874515657842418ull},
        // Corner 2 along Y turns rasters upside down; recorded again (with the plain search as well)
        // since turned rows cover the band beside them when an outline is not a whole number of bands high.
        {{0, 2.0, 2, 1}, 7, 40, 698787855095999250ull},
        {{1, 2.5, 1, 0}, 5, 40, 5151179577400679925ull},
        {{0, 0.0, 3, 1}, 11, 60, 13328870808203857578ull},
    };
    for (const Pinned& c : cases) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(c.level);
        engine.SetRandomSeed(c.seed);
        SetMixedJob(engine, c.setting, 2);
        EngineEvents events;
        events.Install(engine);
        events.stopAfter = 20000;  // the pinned layout is the one found up to then
        std::uint64_t hash = 0;
        int placed = 0;
        events.finish = [&] {
            hash = PlacementHash(engine);
            placed = engine.TotalNumberOfUtilizedParts();
        };
        engine.Start();
        EXPECT_GT(placed, 20);
        EXPECT_EQ(hash, c.hash) << "seed " << c.seed << ", corner " << c.setting.corner << ": " << placed << " placed";
    }
}

TEST(NestingRun, StopFromProgressEndsTheRunAndFinishFollows) {
    RectangleJob job(30, 40, 30, 400, 300, 90.0, 100);
    job.events.progress = [&] { job.engine.Stop(); };
    int placed = -1;
    job.events.finish = [&] { placed = job.engine.TotalNumberOfUtilizedParts(); };
    job.engine.Start();
    // The event after individual 0, and the one that opens the generation loop and sees the flag.
    EXPECT_EQ(job.events.progressCount, 2);
    EXPECT_EQ(job.events.finishCount, 1);
    // Individual 0 was evaluated and is stored as the sheet's layout.
    EXPECT_GT(placed, 0);
}

TEST(NestingRun, StopInAfterPreprocessingSkipsTheSearch) {
    RectangleJob job(5, 40, 30, 400, 300);
    job.events.afterPreprocessing = [&] { job.engine.Stop(); };
    job.events.finish = [&] {
        EXPECT_EQ(job.engine.TotalNumberOfUtilizedParts(), 0);
        std::int32_t type, sheet = -1, si, pu, su;
        job.engine.UtilizedPart(3, type, sheet, si, pu, su);
        EXPECT_EQ(sheet, 1);
    };
    job.engine.Start();
    EXPECT_EQ(job.events.progressCount, 0);
    EXPECT_EQ(job.events.finishCount, 1);
}

TEST(NestingRun, LevelOneWithoutGainRaisesTenProgressEvents) {
    RectangleJob job(1, 40, 30, 400, 300, 90.0, 1);
    job.engine.Start();
    EXPECT_EQ(job.events.progressCount, 10);
}

TEST(NestingRun, ClockwiseInputIsReportedDuringTheRunAndClearedAfter) {
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(2);
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 200, 200, 1);
    engine.SetStockHole(0, 0, 0, 4, 0, 0, 0, 0, 0);
    // Clockwise sheet hole and clockwise part outline.
    engine.SetStockHoleVertex(0, 0, 0, 150, 150, 0);
    engine.SetStockHoleVertex(0, 0, 1, 150, 170, 0);
    engine.SetStockHoleVertex(0, 0, 2, 170, 170, 0);
    engine.SetStockHoleVertex(0, 0, 3, 170, 150, 0);
    engine.SetNumberOfParts(1);
    engine.SetPart(0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    engine.SetPartVertex(0, 0, 0, 0, 0);
    engine.SetPartVertex(0, 1, 0, 10, 0);
    engine.SetPartVertex(0, 2, 10, 10, 0);
    engine.SetPartVertex(0, 3, 10, 0, 0);
    EngineEvents events;
    events.Install(engine);
    std::int32_t code = -1, a = -1, b = -1;
    events.afterPreprocessing = [&] { engine.GetLastError(code, a, b); };
    std::vector<SheetShape> sheets{{RectanglePolyline(0, 0, 200, 200), {RectanglePolyline(150, 150, 20, 20)}}};
    std::vector<std::string> problems;
    events.finish = [&] {
        EXPECT_EQ(engine.TotalNumberOfUtilizedParts(), 1);
        problems = ValidateLayout(engine, sheets, LimitsFor(engine, 0));
    };
    engine.Start();
    EXPECT_EQ(code, 4);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(problems.empty());
    engine.GetLastError(code, a, b);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST(NestingRun, PreparedDataDuringTheRun) {
    // Equal parts share rasters, duplicate orientations are dropped, direction 1 turns the
    // prepared outline.
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(1);
    engine.SetOptimizationStartingDirection(1);
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 500, 500);
    engine.SetNumberOfParts(4);
    for (int i = 0; i < 3; ++i) SetRectanglePart(engine, i, 100, 20, 90.0);
    SetRectanglePart(engine, 3, 30, 30, 90.0);
    EngineEvents events;
    events.Install(engine);
    std::int32_t rasters = 0, square = 0, t = -1, n = -1, u = -1;
    double width = -1, height = -1;
    events.afterPreprocessing = [&] {
        for (int i = 0; i < 10; ++i) {
            std::int32_t o = -1;
            engine.gp(i, o);
            if (o == i) ++rasters;
        }
        double cx, cy, r;
        for (int k = 0; k < 4; ++k) {
            t = -1;
            engine.GetInflatedPart(3, t, n, cx, cy, r, k, u);
            if (t == 0) ++square;
        }
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        engine.GetInflatedPart(0, t, n, cx, cy, r, 0, u);
        for (int v = 0; v < n; ++v) {
            double x = 0, y = 0;
            engine.GetVertexOfInflatedPart(0, v, x, y, 0);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        width = maxX - minX;
        height = maxY - minY;
    };
    engine.Start();
    EXPECT_EQ(rasters, 3);  // two orientations of the equal rectangles, one of the square
    EXPECT_EQ(square, 1);
    EXPECT_NEAR(width, 20, 1e-9);
    EXPECT_NEAR(height, 100, 1e-9);
    std::int32_t o = -7;
    engine.gp(0, o);
    EXPECT_EQ(o, -7);  // nothing is answered once the rasters are gone
}


TEST(NestingRun, MixedJobsPassTheValidator) {
    for (const MixedSetting setting : {MixedSetting{0, 0.0, 0, 0}, MixedSetting{0, 2.0, 2, 1}, MixedSetting{1, 2.5, 1, 0}}) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(30);
        engine.SetRandomSeed(3);
        const std::vector<SheetShape> sheets = SetMixedJob(engine, setting);
        EngineEvents events;
        events.Install(engine);
        events.stopAfter = 4500;
        std::vector<std::string> problems;
        int placed = 0;
        double deviation = -1;
        const double inflation = InflationDistance(setting.diameter, setting.cutterType, 1.0, 1e-6);
        events.finish = [&] {
            placed = engine.TotalNumberOfUtilizedParts();
            problems = ValidateLayout(engine, sheets, LimitsFor(engine, inflation));
            deviation = DecodingDeviation(engine);
        };
        engine.Start();
        EXPECT_LT(deviation, 1e-9) << setting.cutterType << " " << setting.diameter;
        EXPECT_GE(placed, 12) << setting.cutterType << " " << setting.diameter;
        for (const auto& problem : problems) ADD_FAILURE() << setting.cutterType << "/" << setting.diameter << ": " << problem;
    }
}

TEST(NestingRun, UnusableInputIsFlaggedNotGuessed) {
    {   // A circle sheet whose trim margin reaches its radius is left out.
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(1);
        engine.SetNumberOfStockPieces(2);
        engine.SetStock(0, 1, 0, 50, 50, 10, 0, 10, 0, 0);
        SetRectangleSheet(engine, 1, 0, 0, 100, 100);
        engine.SetNumberOfParts(1);
        SetRectanglePart(engine, 0, 10, 10);
        EngineEvents events;
        events.Install(engine);
        std::int32_t code = -1, a = -1, b = -1, sheet = -1;
        events.afterPreprocessing = [&] { engine.GetLastError(code, a, b); };
        events.finish = [&] {
            std::int32_t type, si, pu, su;
            engine.UtilizedPart(0, type, sheet, si, pu, su);
            EXPECT_EQ(si, 1);
        };
        engine.Start();
        EXPECT_EQ(code, kErrorSheetTrimmedAway);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(sheet, 0);
    }
    {   // An equal circle sheet that is trimmed away does not receive a repeated layout.
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(1);
        engine.SetNumberOfStockPieces(2);
        engine.SetStock(0, 1, 0, 50, 50, 30, 0, 0, 0, 0);
        engine.SetStock(1, 1, 0, 50, 50, 30, 0, 30, 0, 0);
        engine.SetNumberOfParts(8);
        for (int i = 0; i < 8; ++i) SetRectanglePart(engine, i, 20, 20);
        EngineEvents events;
        events.Install(engine);
        int layouts = -1;
        events.finish = [&] { layouts = engine.TotalNumberOfUtilizedStock(); };
        engine.Start();
        EXPECT_EQ(layouts, 1);
    }
    {   // Outlines without width: nothing to scale, nothing placed, flagged.
        TQuillonCut2D engine;
        engine.SetNumberOfStockPieces(1);
        engine.SetStock(0, 0, 4, 0, 0, 0, 0, 0, 0, 0);
        for (int v = 0; v < 4; ++v) engine.SetStockVertex(0, v, 5, v * 10.0, 0);
        engine.SetNumberOfParts(1);
        engine.SetPart(0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (int v = 0; v < 3; ++v) engine.SetPartVertex(0, v, 1, v * 2.0, 0);
        EngineEvents events;
        events.Install(engine);
        std::int32_t code = -1, a, b;
        int placed = -1;
        events.finish = [&] {
            engine.GetLastError(code, a, b);
            placed = engine.TotalNumberOfUtilizedParts();
        };
        engine.Start();
        EXPECT_EQ(code, kErrorZeroWidthJob);
        EXPECT_EQ(placed, 0);
    }
    {   // A tiny rotation step is cut to the upper bound of rotations and flagged; an undefined
        // part is left out.
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(1);
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, 100, 100);
        engine.SetNumberOfParts(3);
        SetRectanglePart(engine, 1, 10, 20, 0.01);
        SetRectanglePart(engine, 2, 10, 10, 90.0);
        std::int32_t rotations = 0, code = -1, a = -1, b = -1, unplacedSheet = -1;
        double x = 0;
        engine.GetPartWithRotationTable(1, a, b, x, x, x, b, rotations, x, x, a, a, a);
        EXPECT_EQ(rotations, kMaxRotations);
        EngineEvents events;
        events.Install(engine);
        std::vector<int> codes;
        events.finish = [&] {
            engine.GetLastError(code, a, b);
            std::int32_t type, si, pu, su;
            engine.UtilizedPart(0, type, unplacedSheet, si, pu, su);
        };
        engine.Start();
        EXPECT_EQ(code, kErrorRotationsClamped);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(unplacedSheet, 1);
    }
}

TEST(NestingRun, OverlappingDefectsAndDefectsAcrossTheEdgeStayBlocked) {
    // Where two defects overlap, and where a defect reaches out of the sheet into a notch, nothing
    // may be placed: the blocked area is the outside together with every defect.
    struct Case {
        const char* name;
        Polyline outline;
        std::vector<Polyline> defects;
        int squares;
    };
    const Polyline ell{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    const std::vector<Case> cases{
        {"overlapping defects", RectanglePolyline(0, 0, 100, 100),
         {RectanglePolyline(10, 10, 40, 40), RectanglePolyline(30, 30, 40, 40)}, 76},
        {"defect across a notch", ell, {RectanglePolyline(40, 40, 40, 40)}, 80},
        {"defect across a notch and an overlapping one", ell,
         {RectanglePolyline(40, 40, 40, 40), RectanglePolyline(10, 10, 40, 40)}, 80},
    };
    for (const Case& c : cases) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(10);
        engine.SetRandomSeed(1);
        engine.SetNumberOfStockPieces(1);
        SetPolygonSheet(engine, 0, c.outline, static_cast<int>(c.defects.size()));
        for (std::size_t d = 0; d < c.defects.size(); ++d) SetPolygonDefect(engine, 0, static_cast<int>(d), c.defects[d]);
        engine.SetNumberOfParts(c.squares);
        for (int i = 0; i < c.squares; ++i) SetRectanglePart(engine, i, 10, 10, 90.0);
        const ValidatedRun run = RunAndValidate(engine, {{c.outline, c.defects}});
        EXPECT_GT(run.placed, 30) << c.name;
        for (const auto& problem : run.problems) ADD_FAILURE() << c.name << ": " << problem;
    }
}

TEST(NestingRun, PartsTouchingAcrossCoarseColumnsDoNotOverlap) {
    // A very long sheet makes one raster column 0.01 wide, so that part extents fall between
    // columns; parts side by side in the column direction may touch but never overlap.
    struct Case {
        int corner, direction;
        double partW, partH, sheetH;
    };
    for (const Case c : {Case{0, 0, 10.333, 10, 10}, Case{0, 1, 10, 10.333, 31}, Case{0, 0, 7.777, 10, 10},
                         Case{3, 1, 10, 10.333, 31}, Case{1, 0, 10.333, 10, 10}, Case{2, 1, 10, 10.333, 31}}) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(4);
        engine.SetResolution(1.0);
        engine.SetOptimizationStartingCorner(c.corner);
        engine.SetOptimizationStartingDirection(c.direction);
        engine.SetNumberOfStockPieces(1);
        SetRectangleSheet(engine, 0, 0, 0, 1e6, c.sheetH);
        engine.SetNumberOfParts(3);
        for (int i = 0; i < 3; ++i) SetRectanglePart(engine, i, c.partW, c.partH, 0.0);
        const ValidatedRun run = RunAndValidate(engine, {{RectanglePolyline(0, 0, 1e6, c.sheetH), {}}});
        EXPECT_EQ(run.placed, 3) << c.corner << "/" << c.direction << " " << c.partW;
        for (const auto& problem : run.problems)
            ADD_FAILURE() << c.corner << "/" << c.direction << " " << c.partW << ": " << problem;
    }
}

TEST(NestingRun, MirroredRastersCoverOutlinesWhoseWidthIsNotAWholeNumberOfColumns) {
    // Starting corners 1 and 2 along X mirror every raster in X. A very long sheet makes one raster
    // column 0.01 wide and the part, 10.333 wide, ends 0.3 columns past a whole column. A defect
    // leaves a pocket at the starting corner only 0.007 (0.7 columns) wider than the part and its
    // clearances need: the mirrored raster must still cover the part, so that it is placed outside
    // the pocket (above the defect) rather than 0.003 into the defect or short of its clearance.
    struct Case {
        int corner, cutterType;
        double diameter;
    };
    const double sheetW = 1e6;
    const double sheetH = 25;
    const double partW = 10.333;
    for (const Case c : {Case{1, 0, 0.0}, Case{2, 0, 0.0}, Case{1, 0, 2.0}, Case{2, 0, 2.0}, Case{1, 1, 3.0}}) {
        const double clearance = c.cutterType == 0 ? 2 * c.diameter : 0.0;
        const double pocket = partW + clearance + 0.007;
        const Polyline outline = RectanglePolyline(0, 0, sheetW, sheetH);
        const Polyline defect = c.corner == 1 ? RectanglePolyline(-1, -1, sheetW + 1 - pocket, 12)
                                              : RectanglePolyline(-1, sheetH - 11, sheetW + 1 - pocket, 12);
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(4);
        engine.SetResolution(1.0);
        engine.SetCutterType(c.cutterType);
        engine.SetCutterDiameter(c.diameter);
        engine.SetOptimizationStartingCorner(c.corner);
        engine.SetOptimizationStartingDirection(0);
        engine.SetNumberOfStockPieces(1);
        SetPolygonSheet(engine, 0, outline, 1);
        SetPolygonDefect(engine, 0, 0, defect);
        engine.SetNumberOfParts(1);
        SetRectanglePart(engine, 0, partW, 10, 0.0);
        const ValidatedRun run = RunAndValidate(engine, {{outline, {defect}}},
                                                InflationDistance(c.diameter, c.cutterType, 1.0, 1e-6));
        EXPECT_EQ(run.placed, 1) << "corner " << c.corner << " type " << c.cutterType << " d " << c.diameter;
        for (const auto& problem : run.problems)
            ADD_FAILURE() << "corner " << c.corner << " type " << c.cutterType << " d " << c.diameter << ": " << problem;
    }
}

TEST(NestingRun, OverlapCutterKeepsItsClearanceOnBothSides) {
    // Cutter type 1 stamps the grown outline shifted back by the cutter margin. The sheet is so
    // long that one raster column is about 0.01 and the margin of 3 lies 0.9 columns past a whole
    // column: a part squeezed in to the left of an earlier one (the third part on top of the
    // first, left of the tall second one) must still keep the full 3.
    const double sheetW = 1e8 / 100.3;
    const Polyline outline = RectanglePolyline(0, 0, sheetW, 23);
    const Polyline blocked = RectanglePolyline(23.012, -1, sheetW - 20, 25);
    for (int seed = 1; seed <= 4; ++seed) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(40);
        engine.SetRandomSeed(seed);
        engine.SetCutterType(1);
        engine.SetCutterDiameter(3.0);
        engine.SetNumberOfStockPieces(1);
        SetPolygonSheet(engine, 0, outline, 1);
        SetPolygonDefect(engine, 0, 0, blocked);
        engine.SetNumberOfParts(3);
        SetRectanglePart(engine, 0, 10, 10, 0.0);
        SetRectanglePart(engine, 1, 10, 20, 0.0);
        SetRectanglePart(engine, 2, 10.015, 10, 0.0);
        EngineEvents events;
        events.Install(engine);
        events.stopAfter = 3500;
        std::vector<std::string> problems;
        int placed = 0;
        events.finish = [&] {
            placed = engine.TotalNumberOfUtilizedParts();
            ValidationLimits limits;
            limits.partGap = 3.0;
            limits.precision = engine.Precision();
            problems = ValidateLayout(engine, {{outline, {blocked}}}, limits);
        };
        engine.Start();
        EXPECT_GE(placed, 2) << "seed " << seed;
        for (const auto& problem : problems) ADD_FAILURE() << "seed " << seed << ": " << problem;
    }
}

TEST(NestingRun, TurnedRastersCoverOutlinesWhoseHeightIsNotAWholeNumberOfBands) {
    // Starting corner 1 along Y turns every raster by 180 degrees. With bands of 0.7 neither the
    // sheet nor the L shapes (60 high) nor the grown squares are a whole number of bands high, and
    // the turned rows must still cover what each band of the turned outline holds.
    struct Case {
        int cutterType;
        double diameter;
        int seed;
    };
    const Polyline outline = RectanglePolyline(0, 0, 400, 300);
    const std::vector<Polyline> defects{RectanglePolyline(100, 80, 80, 60), RectanglePolyline(140, 110, 80, 60),
                                        CirclePolyline(170, 120, 30), CirclePolyline(300, 200, 25),
                                        CirclePolyline(320, 210, 25)};
    for (const Case c : {Case{1, 3.0, 14}, Case{0, 2.5, 6}}) {
        TQuillonCut2D engine;
        engine.SetOptimizationLevel(20);
        engine.SetRandomSeed(c.seed);
        engine.SetCutterType(c.cutterType);
        engine.SetCutterDiameter(c.diameter);
        engine.SetResolution(0.7);
        engine.SetOptimizationStartingCorner(1);
        engine.SetOptimizationStartingDirection(1);
        engine.SetNumberOfStockPieces(1);
        SetPolygonSheet(engine, 0, outline, 5);
        SetPolygonDefect(engine, 0, 0, defects[0]);
        SetPolygonDefect(engine, 0, 1, defects[1]);
        engine.SetStockHole(0, 2, 1, 0, 170, 120, 30, 0, 0);
        engine.SetStockHole(0, 3, 1, 0, 300, 200, 25, 0, 0);
        engine.SetStockHole(0, 4, 1, 0, 320, 210, 25, 0, 0);
        engine.SetNumberOfParts(62);
        int i = 0;
        for (; i < 10; ++i) SetRectanglePart(engine, i, 40, 25, 90.0);
        for (; i < 18; ++i) SetLShape(engine, i, 0, 0);
        for (; i < 24; ++i) SetSlotWithHole(engine, i, 0, 0);
        for (; i < 32; ++i) engine.SetPart(i, 1, 0, 0, 0, 9.5, 0, 90.0, 0, 0, 0, 0, i);
        for (; i < 62; ++i) SetRectanglePart(engine, i, 15, 12, 90.0);
        const ValidatedRun run =
            RunAndValidate(engine, {{outline, defects}}, InflationDistance(c.diameter, c.cutterType, 0.7, 1e-6));
        EXPECT_GT(run.placed, 40) << c.cutterType;
        for (const auto& problem : run.problems) ADD_FAILURE() << "type " << c.cutterType << ": " << problem;
    }
}

TEST(NestingRun, StartFromAHandlerIsIgnored) {
    RectangleJob job(3, 40, 30, 400, 300, 90.0, 2);
    job.events.afterPreprocessing = [&] { job.engine.Start(); };
    job.events.finish = [&] { job.engine.Start(); };
    job.engine.Start();
    EXPECT_EQ(job.events.afterCount, 1);
    EXPECT_EQ(job.events.finishCount, 1);
}

}  // namespace plazor::testing
