#pragma once

// Geometric building blocks of the offsetting: polar angles, sweeps, arc membership, segment and
// circle intersections, the two intersection searches of the trimming walk.

#include "nesting/geometry/records.h"

namespace plazor {

double PointAngleAtRadius(const TPoint2D& p, const TPoint2D& c, double r, double t);
double PointAngle(const TPoint2D& p, const TPoint2D& c, double t);
// Angle travelled from a to b; direction 1 clockwise, anything else counter-clockwise. Equal angles give 360.
double SweepBetween(double a, double b, int direction, double t);
// Whether u lies on the arc from s to e in the edge's Direction.
bool IsAngleOnArc(const TPolygonEdge& edge, double s, double e, double u, double t);

void VertexFromPoint(TPolygonVertex& vertex, const TPoint2D& point);
void CopyVertex(TPolygonVertex& target, const TPolygonVertex& source);
TPoint2D PointFromVertex(const TPolygonVertex& vertex);
void CopyVertexPoint(TPoint2D& point, const TPolygonVertex& vertex);
TPoint2D PointOnArc(const TPolygonEdge& arc, double angle);
double OrientationDeterminant(double a, double b, double c, double d, double e, double f);

bool IsInSegmentBox(const TPoint2D& x, const TPolygonVertex& p, const TPolygonVertex& q, double t);
bool IsInSegmentBox(const TPolygonVertex& x, const TPolygonVertex& p, const TPolygonVertex& q, double t);
bool IntersectSegments(const TPolygonVertex& a, const TPolygonVertex& b, const TPolygonVertex& c,
                       const TPolygonVertex& d, TPoint2D& x, double t);
// Crossings of the line through a and b with a circle; false when the line misses or touches it.
bool IntersectLineWithCircle(const TPolygonVertex& a, const TPolygonVertex& b, const TPoint2D& centre, double r,
                             double t, TPoint2D& q1, TPoint2D& q2);
bool IntersectSegmentWithEdge(const TPolygonVertex& a, const TPolygonVertex& b, const TPolygonVertex& c,
                              const TPolygonVertex& d, const TPoint2D& p, const TPolygonEdge& e, TPolygonVertex& x,
                              double& angleOnE, double t);
bool IntersectArcWithEdge(const TPolygonVertex& c, const TPolygonVertex& d, const TPolygonEdge& k, double s,
                          const TPolygonEdge& e, TPolygonVertex& x, double& angleOnK, double& angleOnE, double t);
bool FindArcBottom(const TPolygonEdge& arc, const TPolygonVertex& v1, const TPolygonVertex& v2, TPoint2D& bottom,
                   double& angle, double t);

} // namespace plazor
