/*
 * Sets up sheets, parts and defects on an engine, condenses its placements into one number and
 * records its events. The builders first describe an item together with its vertex count and then
 * set the vertices one by one. EngineEvents registers itself as the callback context, so it must
 * stay alive and at the same address for as long as the engine may fire events.
 */
#pragma once
// Small builders for nesting jobs in the tests.

#include "layout_validator.h"
#include "nesting/component/nesting_engine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace plazor::testing {

// Corners run counter-clockwise from (x, y) for positive w and h. The holes argument is only
// handed to SetStock; the outlines of defects are set separately, as SetPolygonDefect does.
inline void SetRectangleSheet(TQuillonCut2D& engine, int index, double x, double y, double w, double h,
                              int holes = 0, int userData = 0) {
    engine.SetStock(index, 0, 4, 0, 0, 0, holes, 0, 0, userData);
    engine.SetStockVertex(index, 0, x, y, 0);
    engine.SetStockVertex(index, 1, x + w, y, 0);
    engine.SetStockVertex(index, 2, x + w, y + h, 0);
    engine.SetStockVertex(index, 3, x, y + h, 0);
}

// A negative userData stands for the part's own index: index 3 gets 3 by default and 7 when 7 is
// passed. Negative values therefore cannot be given to the engine through this function.
inline void SetRectanglePart(TQuillonCut2D& engine, int index, double w, double h, double step = 90.0,
                             int userData = -1, double x = 0.0, double y = 0.0) {
    engine.SetPart(index, 0, 4, 0, 0, 0, 0, step, x, y, 0, 0, userData < 0 ? index : userData);
    engine.SetPartVertex(index, 0, x, y, 0);
    engine.SetPartVertex(index, 1, x + w, y, 1);
    engine.SetPartVertex(index, 2, x + w, y + h, 2);
    engine.SetPartVertex(index, 3, x, y + h, 3);
}

// Uses the corner order of SetRectangleSheet, so the same arguments give the matching outline for
// a SheetShape.
inline Polyline RectanglePolyline(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

// A sheet outline of straight edges (counter-clockwise).
inline void SetPolygonSheet(TQuillonCut2D& engine, int index, const Polyline& outline, int holes = 0) {
    engine.SetStock(index, 0, static_cast<int>(outline.size()), 0, 0, 0, holes, 0, 0, 0);
    for (std::size_t v = 0; v < outline.size(); ++v)
        engine.SetStockVertex(index, static_cast<int>(v), outline[v].x, outline[v].y, 0);
}

// A defect of straight edges (counter-clockwise) on a sheet.
inline void SetPolygonDefect(TQuillonCut2D& engine, int sheet, int hole, const Polyline& outline) {
    engine.SetStockHole(sheet, hole, 0, static_cast<int>(outline.size()), 0, 0, 0, 0, 0);
    for (std::size_t v = 0; v < outline.size(); ++v)
        engine.SetStockHoleVertex(sheet, hole, static_cast<int>(v), outline[v].x, outline[v].y, 0);
}

// FNV-1a over part, face, angle and offset of every piece of every layout.
inline std::uint64_t PlacementHash(const TQuillonCut2D& engine) {
    // This start value is returned unchanged when nothing was placed.
    std::uint64_t hash = 14695981039346656037ull;
    // Works on raw bytes, so angles or offsets that differ in the last bit, or 0.0 and -0.0,
    // change the hash. The order in which pieces are read matters too.
    const auto add = [&hash](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    };
    for (int s = 0; s < engine.TotalNumberOfUtilizedStock(); ++s) {
        std::int32_t n = 0, si = 0, su = 0;
        engine.NumberOfUtilizedParts(s, n, si, su);
        for (int p = 0; p < n; ++p) {
            std::int32_t type = 0, vertices = 0, face = 0, holes = 0, part = 0, pu = 0;
            double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
            engine.GetUtilizedPart(s, p, false, type, vertices, cx, cy, r, angle, face, holes, ox, oy, si, part, su, pu);
            // Each value is added by itself, which keeps padding bytes out of the hash.
            add(&part, sizeof part);
            add(&face, sizeof face);
            add(&angle, sizeof angle);
            add(&ox, sizeof ox);
            add(&oy, sizeof oy);
        }
    }
    return hash;
}

// Installs plain callbacks that call the given functions (any may be empty).
struct EngineEvents {
    std::function<void()> progress;
    std::function<void()> finish;
    std::function<void()> afterPreprocessing;
    int progressCount = 0;
    int finishCount = 0;
    int afterCount = 0;
    // When positive, Stop is called from this progress event: bounds the run of a test whose
    // search would go on while it still finds better layouts.
    int stopAfter = 0;
    // Not owned; null until Install, and used only to call Stop.
    TQuillonCut2D* engine = nullptr;
    std::vector<char> order;  // 'A', 'P', 'F'

    // Lambdas without captures convert to plain function pointers, so the object travels through
    // the context pointer. Counters and order are not reset here and carry on if Install is called
    // again.
    void Install(TQuillonCut2D& target) {
        engine = &target;
        target.SetCallbacks(
            [](void* c) {
                auto* self = static_cast<EngineEvents*>(c);
                ++self->progressCount;
                self->order.push_back('P');
                // The count is raised first, so a stopAfter of 0 never matches, and 3 stops at the
                // third event only. Stop comes before the test's own progress function.
                if (self->progressCount == self->stopAfter) self->engine->Stop();
                // Calling an empty std::function would throw std::bad_function_call.
                if (self->progress) self->progress();
            },
            [](void* c) {
                auto* self = static_cast<EngineEvents*>(c);
                ++self->finishCount;
                self->order.push_back('F');
                if (self->finish) self->finish();
            },
            [](void* c) {
                auto* self = static_cast<EngineEvents*>(c);
                ++self->afterCount;
                self->order.push_back('A');
                if (self->afterPreprocessing) self->afterPreprocessing();
            },
            this);
    }
};

}  // namespace plazor::testing
