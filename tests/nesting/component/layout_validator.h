#pragma once
// An independent check of a nesting result, read back through the engine's result queries
// only: every placed outline lies inside its sheet and off every defect, no two overlap, and
// the clearances of the cutter type hold. Arcs are followed as fine polylines.

#include "nesting/component/nesting_engine.h"

#include <string>
#include <vector>

namespace plazor::testing {

struct Point {
    double x = 0.0;
    double y = 0.0;
};
using Polyline = std::vector<Point>;  // closed: the last point joins the first

// One outline of vertices and edges as the engine stores it, turned into a closed polyline.
struct OutlineVertex {
    double x = 0.0;
    double y = 0.0;
    bool isArc = false;
    double centerX = 0.0;
    double centerY = 0.0;
    int direction = 0;
};
Polyline Flatten(const std::vector<OutlineVertex>& outline, double maxStepDegrees = 1.0);
Polyline CirclePolyline(double cx, double cy, double r, double maxStepDegrees = 1.0);

bool PointInside(const Polyline& polygon, const Point& p);
double Distance(const Polyline& a, const Polyline& b);
bool Crosses(const Polyline& a, const Polyline& b);
double Area(const Polyline& polygon);

struct ValidationLimits {
    double partGap = 0.0;   // least distance between two placed outlines
    double edgeGap = 0.0;   // least distance from the sheet edge and from defects
    // Overlaps and excursions are measured as depth (how far a point of one outline lies inside
    // the other) and allowed up to this share of the larger extent of the outlines compared.
    double relativeTolerance = 1e-8;
    // The engine's precision: outlines closer than it count as touching, whatever their size.
    double precision = 0.0;
};

// The limits a cutter type asks for (type 0: 2 d between parts, d from edges; type 1: d').
ValidationLimits LimitsFor(const TQuillonCut2D& engine, double inflation);

// Reads every placed piece (call inside OnFinish) and returns a list of violations, empty when
// the layout is sound. sheets holds each sheet's outline and defects in input order.
struct SheetShape {
    Polyline outline;
    std::vector<Polyline> defects;
};
std::vector<std::string> ValidateLayout(const TQuillonCut2D& engine, const std::vector<SheetShape>& sheets,
                                        const ValidationLimits& limits);

}  // namespace plazor::testing
