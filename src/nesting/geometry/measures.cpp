// Measures and transforms of the geometry records: boxes, areas, rotation, translation,
// orientation and its repair, equality.

#include "nesting/geometry/offset_primitives.h"
#include "nesting/geometry/records.h"
#include "nesting/geometry/tolerance.h"

#include <cmath>
#include <numbers>

namespace plazor {

// Measures and moves outlines held as parallel lists of vertices and edges, where edge i runs from
// vertex i to vertex i + 1 and the last edge closes back to vertex 0. Arc edges also hold their
// own centre, radius, angles and end points, so a transform has to treat them apart from the
// vertices. Boxes and areas are stored in the records, and the rotating, shifting and scaling
// methods do not refresh them. IsEqual for polygons reads the stored Area and GetRotationCentre
// the stored BoundingBox, so both must be computed beforehand. Angles are in degrees, and
// Direction 0 means counter-clockwise.
TPoint2D RotatePoint(const TPoint2D& point, const TPoint2D& centre, double angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double dx = point.X - centre.X;
    const double dy = point.Y - centre.Y;
    return {centre.X + dx * c - dy * s, centre.Y + dx * s + dy * c};
}

TPolygonVertex RotateVertex(const TPolygonVertex& vertex, const TPoint2D& centre, double angle)
{
    const TPoint2D p = RotatePoint(PointFromVertex(vertex), centre, angle);
    return TPolygonVertex(p.X, p.Y, vertex.UserDefinedData);
}

// Starts with the box of the two end points and widens it by those of the circle's right, top,
// left and bottom points that the sweep passes. The arc's StartAngle, SweepAngle, Radius and
// Centre must be up to date.
void ComputeArcBoundingBox(const TPolygonEdge& arc, const TPoint2D& start, const TPoint2D& end, double t,
                           double& minX, double& minY, double& maxX, double& maxY)
{
    minX = maxX = start.X;
    minY = maxY = start.Y;
    // A bound moves only when TolerantCompare sees a difference beyond t, so rounding noise does
    // not push the box outwards.
    auto offerMin = [t](double& current, double value) {
        if (TolerantCompare(current, value, t) > 0)
            current = value;
    };
    auto offerMax = [t](double& current, double value) {
        if (TolerantCompare(current, value, t) < 0)
            current = value;
    };
    offerMin(minX, end.X);
    offerMax(maxX, end.X);
    offerMin(minY, end.Y);
    offerMax(maxY, end.Y);

    const double s = arc.StartAngle;
    const double w = arc.SweepAngle;
    const double r = std::fabs(arc.Radius);
    const double cx = arc.Centre.X;
    const double cy = arc.Centre.Y;
    auto offer = [&](double phi) {
        // Turns an angle into a quadrant index that also works below 0 and above 360: 450 gives 5
        // and then 1, the top; -90 gives -1 and then 3, the bottom.
        const int q = static_cast<int>(std::lround(phi / 90.0));
        switch (((q % 4) + 4) % 4) {
        case 0: offerMax(maxX, cx + r); break;
        case 1: offerMax(maxY, cy + r); break;
        case 2: offerMin(minX, cx - r); break;
        default: offerMin(minY, cy - r); break;
        }
    };
    if (arc.Direction == 0) {
        // The angles run past 360 because start plus sweep may do so. A start of 350 with a sweep
        // of 200 ends at 550 and passes 360, 450 and 540: right, top and left. Angle 0 can be left
        // out, since an arc starting there has that point as its start point.
        for (double phi : {90.0, 180.0, 270.0, 360.0, 450.0, 540.0, 630.0})
            if (TolerantLessEqual(s, phi, t) && TolerantGreaterEqual(s + w, phi, t))
                offer(phi);
    } else {
        for (double phi : {0.0, 90.0, 180.0, 270.0})
            if (TolerantGreaterEqual(s, phi, t) && TolerantLessEqual(s - w, phi, t))
                offer(phi);
        // Clockwise arcs count downwards and may fall below 0. A start of 30 with a sweep of 150
        // ends at -120, so the loop above offers 0 (right) and this one -90 (bottom).
        for (double phi : {-90.0, -180.0, -270.0})
            if (TolerantGreaterEqual(s, 0.0, t) && TolerantLessEqual(s - w, phi, t))
                offer(phi);
    }
}

void TPolygon::ComputeBoundingBox(double t)
{
    TBoundingBox& box = BoundingBox;
    // An empty polygon gets an all-zero box, so no values of an earlier outline remain.
    if (Count < 1) {
        box.MinX = box.MinY = box.MaxX = box.MaxY = box.Width = box.Height = 0.0;
        return;
    }
    box.MinX = box.MaxX = Vertices[0].X;
    box.MinY = box.MaxY = Vertices[0].Y;
    auto merge = [&box](double minX, double minY, double maxX, double maxY) {
        if (box.MinX > minX) box.MinX = minX;
        if (box.MaxX < maxX) box.MaxX = maxX;
        if (box.MinY > minY) box.MinY = minY;
        if (box.MaxY < maxY) box.MaxY = maxY;
    };
    for (int32_t i = 1; i < Count; ++i)
        merge(Vertices[i].X, Vertices[i].Y, Vertices[i].X, Vertices[i].Y);
    // An arc can bulge beyond its end points, so the vertices alone would give too small a box.
    for (int32_t i = 0; i < Count; ++i) {
        if (!Edges[i].IsArc)
            continue;
        double minX, minY, maxX, maxY;
        ComputeArcBoundingBox(Edges[i], PointFromVertex(Vertices[i]), PointFromVertex(Vertices[(i + 1) % Count]), t,
                              minX, minY, maxX, maxY);
        merge(minX, minY, maxX, maxY);
    }
    box.Width = box.MaxX - box.MinX;
    box.Height = box.MaxY - box.MinY;
}

// Area between the arc and its chord: the sector less the triangle at the centre. For radius 2 and
// a sweep of 180 this is (pi - 0) * 4 / 2 = 6.28, half the disc. Beyond 180 the sine is negative
// and the triangle is added instead.
double TPolygonEdge::SegmentArea() const
{
    const double sweep = SweepAngle * std::numbers::pi / 180.0;
    return (sweep - std::sin(sweep)) * Radius * Radius / 2.0;
}

// The cross products give the signed area of the polygon of chords, positive when
// counter-clockwise. Each arc then adds its segment if it runs counter-clockwise and takes it away
// if clockwise. Two half circles of radius 1 have a chord area of 0 and add pi / 2 each, giving
// pi.
void TPolygon::ComputeArea()
{
    double sum = 0.0;
    for (int32_t i = 0; i < Count; ++i) {
        const TPolygonVertex& a = Vertices[i];
        const TPolygonVertex& b = Vertices[(i + 1) % Count];
        sum += a.X * b.Y - a.Y * b.X;
    }
    Area = sum / 2.0;
    for (int32_t i = 0; i < Count; ++i)
        if (Edges[i].IsArc)
            Area += Edges[i].Direction == 0 ? Edges[i].SegmentArea() : -Edges[i].SegmentArea();
}

void TPolygon::Rotate(const TPoint2D& centre, double angle)
{
    for (TPolygonVertex& v : Vertices)
        v = RotateVertex(v, centre, angle);
    for (TPolygonEdge& e : Edges) {
        if (!e.IsArc)
            continue;
        e.Centre = RotatePoint(e.Centre, centre, angle);
        e.StartAngle += angle;
        // Brings the sum back by one turn: 300 + 90 = 390 is stored as 30. The sweep does not
        // change under rotation.
        if (e.StartAngle > 360.0)
            e.StartAngle -= 360.0;
        e.EndAngle += angle;
        if (e.EndAngle > 360.0)
            e.EndAngle -= 360.0;
    }
}

void TPolygon::Translate(double dx, double dy)
{
    for (TPolygonVertex& v : Vertices) {
        v.X += dx;
        v.Y += dy;
    }
    for (TPolygonEdge& e : Edges) {
        if (!e.IsArc)
            continue;
        // The arc's end points are copies of the vertices, so they must move along with them.
        // Radius and angles are not affected by a shift.
        for (TPoint2D* p : {&e.Centre, &e.StartPoint, &e.EndPoint}) {
            p->X += dx;
            p->Y += dy;
        }
    }
}

// Scales about the origin, so an outline lying away from it also changes place. Angles stay as
// they are, while the radius takes the same factor as the coordinates.
void TPolygon::Scale(double factor)
{
    for (TPolygonVertex& v : Vertices) {
        v.X *= factor;
        v.Y *= factor;
    }
    for (TPolygonEdge& e : Edges) {
        if (!e.IsArc)
            continue;
        for (TPoint2D* p : {&e.Centre, &e.StartPoint, &e.EndPoint}) {
            p->X *= factor;
            p->Y *= factor;
        }
        e.Radius *= factor;
    }
}

void TPolygonEdge::ComputeRadius()
{
    Radius = std::hypot(StartPoint.X - Centre.X, StartPoint.Y - Centre.Y);
}

void TPolygon::PrepareArcs(double t)
{
    for (int32_t i = 0; i < Count; ++i) {
        TPolygonEdge& e = Edges[i];
        if (!e.IsArc)
            continue;
        // The end points must be set first: ComputeRadius measures from StartPoint to Centre, and
        // an old point would give a wrong radius.
        CopyVertexPoint(e.StartPoint, Vertices[i]);
        CopyVertexPoint(e.EndPoint, Vertices[(i + 1) % Count]);
        e.ComputeRadius();
        e.ComputeArcAngles(t);
    }
}

// Judges by twice the signed area of the chords alone, leaving out arc bulges. A sum that is zero
// within t, as for an empty outline, counts as clockwise.
bool TPolygon::IsClockwise(double t) const
{
    double sum = 0.0;
    for (int32_t i = 0; i < Count; ++i) {
        const TPolygonVertex& a = Vertices[i];
        const TPolygonVertex& b = Vertices[(i + 1) % Count];
        sum += a.X * b.Y - a.Y * b.X;
    }
    return TolerantCompare(sum, 0.0, t) <= 0;
}

void TPolygon::MakeCounterClockwise(double t)
{
    if (Count <= 0 || !IsClockwise(t))
        return;
    // The loop overwrites the edge that the next round needs as its previous one, so it reads from
    // a copy.
    const std::vector<TPolygonEdge> old = Edges;
    for (int32_t i = 0; i < Count; ++i) {
        // Reversing the vertices makes new edge 0 of a four-cornered outline run from old vertex 3
        // to old vertex 2, which is old edge 2. Moving each edge up one slot before both lists are
        // reversed brings it there.
        const TPolygonEdge& previous = old[static_cast<size_t>(i == 0 ? Count - 1 : i - 1)];
        TPolygonEdge& e = Edges[i];
        if (previous.IsArc) {
            e.IsArc = 1;
            e.Centre = previous.Centre;
            e.Radius = previous.Radius;
            // Travelling the arc backwards flips the direction (0 and 1 change places) and swaps
            // its ends and angles, while the sweep keeps its size.
            e.Direction = static_cast<uint8_t>(1 - previous.Direction);
            e.StartPoint = previous.EndPoint;
            e.EndPoint = previous.StartPoint;
            e.StartAngle = previous.EndAngle;
            e.EndAngle = previous.StartAngle;
            e.SweepAngle = previous.SweepAngle;
        } else {
            e.IsArc = 0;
        }
    }
    std::vector<TPolygonVertex> vertices(Vertices.rbegin(), Vertices.rend());
    std::vector<TPolygonEdge> edges(Edges.rbegin(), Edges.rend());
    Vertices.swap(vertices);
    Edges.swap(edges);
}

bool TPolygon::IsEqual(const TPolygon& other, double t) const
{
    if (Count != other.Count || !TolerantEqual(Area, other.Area, t))
        return false;
    if (Count == 0)
        return true;
    // The same outline may start at another vertex, so the vertex matching vertex 0 is looked up
    // and both lists are then compared in step from there, wrapping at the end.
    int32_t j = -1;
    for (int32_t k = 0; k < other.Count; ++k)
        if (TolerantEqual(other.Vertices[k].X, Vertices[0].X, t) && TolerantEqual(other.Vertices[k].Y, Vertices[0].Y, t)) {
            j = k;
            break;
        }
    if (j < 0)
        return false;
    for (int32_t k = 0; k < Count; ++k) {
        const TPolygonVertex& a = Vertices[k];
        const TPolygonVertex& b = other.Vertices[(j + k) % Count];
        if (!TolerantEqual(a.X, b.X, t) || !TolerantEqual(a.Y, b.Y, t))
            return false;
        const TPolygonEdge& ea = Edges[k];
        const TPolygonEdge& eb = other.Edges[(j + k) % Count];
        if (ea.IsArc != eb.IsArc)
            return false;
        // With both end points already matched, equal centres also mean equal radii.
        if (ea.IsArc && (!TolerantEqual(ea.Centre.X, eb.Centre.X, t) || !TolerantEqual(ea.Centre.Y, eb.Centre.Y, t)))
            return false;
    }
    return true;
}

// Mode 0 takes the given point; any other mode takes the middle of the stored box.
TPoint2D TPolygon::GetRotationCentre(int mode, const TPoint2D& given) const
{
    if (mode == 0)
        return given;
    return {(BoundingBox.MinX + BoundingBox.MaxX) / 2.0, (BoundingBox.MinY + BoundingBox.MaxY) / 2.0};
}

bool TOffsetPolygon::IsAxisRectangle(double t) const
{
    if (Count != 4)
        return false;
    for (const TPolygonEdge& e : Edges)
        if (e.IsArc)
            return false;
    const TPolygonVertex& v0 = Vertices[0];
    const TPolygonVertex& v1 = Vertices[1];
    const TPolygonVertex& v2 = Vertices[2];
    const TPolygonVertex& v3 = Vertices[3];
    // The sides must alternate between vertical and horizontal, starting with either. The corners
    // (0,0), (4,0), (4,2), (0,2) pass the second test, while a square standing on its corner fails
    // both.
    const bool firstVertical = TolerantEqual(v0.X, v1.X, t) && TolerantEqual(v1.Y, v2.Y, t) &&
                               TolerantEqual(v2.X, v3.X, t) && TolerantEqual(v3.Y, v0.Y, t);
    const bool firstHorizontal = TolerantEqual(v0.Y, v1.Y, t) && TolerantEqual(v1.X, v2.X, t) &&
                                 TolerantEqual(v2.Y, v3.Y, t) && TolerantEqual(v3.X, v0.X, t);
    return firstVertical || firstHorizontal;
}

void TCircle::Rotate(const TPoint2D& centre, double angle)
{
    Centre = RotatePoint(Centre, centre, angle);
}

void TCircle::Translate(double dx, double dy)
{
    Centre.X += dx;
    Centre.Y += dy;
}

bool TCircle::IsEqual(const TCircle& other, double t) const
{
    return TolerantEqual(Radius, other.Radius, t) && TolerantEqual(Centre.X, other.Centre.X, t) &&
           TolerantEqual(Centre.Y, other.Centre.Y, t);
}

TPoint2D TCircle::GetRotationCentre(int mode, const TPoint2D& given) const
{
    if (mode == 0)
        return given;
    return {(BoundingBox.MinX + BoundingBox.MaxX) / 2.0, (BoundingBox.MinY + BoundingBox.MaxY) / 2.0};
}

void TCircle::ComputeBoundingBox()
{
    BoundingBox.MinX = Centre.X - Radius;
    BoundingBox.MinY = Centre.Y - Radius;
    BoundingBox.MaxX = Centre.X + Radius;
    BoundingBox.MaxY = Centre.Y + Radius;
    BoundingBox.Width = BoundingBox.MaxX - BoundingBox.MinX;
    BoundingBox.Height = BoundingBox.MaxY - BoundingBox.MinY;
}

void TCircle::ComputeArea()
{
    Area = std::numbers::pi * Radius * Radius;
}

void TCircle::Inflate(double d)
{
    Radius += d;
    if (Radius < 0.0)
        Radius = 0.0;
}

// The radius stops at zero: 3 shrunk by 5 gives 0, not -2. The circle itself remains as a record.
void TCircle::Shrink(double d)
{
    Radius -= d;
    if (Radius <= 0.0)
        Radius = 0.0;
}

// A polygon takes precedence over a circle; a shape with neither is left alone.
void TBaseShape::Rotate(const TPoint2D& centre, double angle)
{
    if (Polygon)
        Polygon->Rotate(centre, angle);
    else if (Circle)
        Circle->Rotate(centre, angle);
}

void TBaseShape::Translate(double dx, double dy)
{
    if (Polygon)
        Polygon->Translate(dx, dy);
    else if (Circle)
        Circle->Translate(dx, dy);
}

// Copies the box of the outline up into the shape. Without an outline the shape's box keeps its
// earlier values.
void TBaseShape::ComputeBoundingBox(double t)
{
    if (Polygon) {
        Polygon->ComputeBoundingBox(t);
        BoundingBox = Polygon->BoundingBox;
    } else if (Circle) {
        Circle->ComputeBoundingBox();
        BoundingBox = Circle->BoundingBox;
    }
}

// Holes of different kinds are unequal, and so are two holes that both lack an outline. Polygon
// holes need their areas computed first.
bool TTrueHole::IsEqual(const TTrueHole& other, double t) const
{
    if (AllowFillHole != other.AllowFillHole)
        return false;
    if (Shape.Polygon && other.Shape.Polygon)
        return Shape.Polygon->IsEqual(*other.Shape.Polygon, t);
    if (Shape.Circle && other.Shape.Circle)
        return Shape.Circle->IsEqual(*other.Shape.Circle, t);
    return false;
}

} // namespace plazor
