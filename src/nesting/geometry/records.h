#pragma once

// Geometry records of the nesting library: closed outlines of straight and circular-arc edges,
// circles, holes and boxes. Plain data with deep copies; derived values (area, boxes, arc radius
// and angles) are recomputed explicitly by the caller after every change.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plazor {

struct TPoint2D {
    double X = 0.0;
    double Y = 0.0;

    TPoint2D() = default;
    TPoint2D(double x, double y) : X(x), Y(y) {}
    void Set(double x, double y) { X = x; Y = y; }
};

struct TBoundingBox {
    double MinX, MinY, MaxX, MaxY, Width, Height;

    TBoundingBox() { Reset(); }
    // The empty box: minima at a tenth of the largest double, maxima at its negative.
    void Reset();
};

struct TPolygonVertex {
    int32_t UserDefinedData = 0;
    double X = 0.0;
    double Y = 0.0;

    TPolygonVertex() = default;
    TPolygonVertex(double x, double y, int32_t userDefinedData = 0) : UserDefinedData(userDefinedData), X(x), Y(y) {}
};

struct TPolygonEdge {
    uint8_t IsArc = 0;       // 0 straight, 1 circular arc
    uint8_t Direction = 0;   // 0 counter-clockwise about Centre, any other value clockwise
    int32_t UserDefinedData = 0;
    double Radius = 0.0;
    double StartAngle = 0.0; // degrees
    double EndAngle = 0.0;
    double SweepAngle = 0.0; // in (0, 360]
    TPoint2D Centre;
    TPoint2D StartPoint;
    TPoint2D EndPoint;

    // Start and end angle from StartPoint, EndPoint, Centre and Radius, then the sweep.
    void ComputeArcAngles(double t);
    // Sweep from StartAngle, EndAngle and Direction; equal angles give 360.
    void ComputeSweep(double t);
    // Radius = distance from Centre to StartPoint.
    void ComputeRadius();
    // (t - sin t) * Radius^2 / 2 with t the sweep in radians.
    double SegmentArea() const;

    bool ContainsAngle(double u, double t) const;
    bool ContainsAngleFrom(double s, double u, double t) const;
    bool ContainsAngleBetween(double u, double e, double s, double t) const;

    void SetArcThrough(uint8_t direction, const TPolygonVertex& centre, const TPolygonVertex& start,
                       const TPolygonVertex& end, double t, int32_t userDefinedData);
    void SetArcByAngles(uint8_t direction, const TPolygonVertex& centre, double radius, double startAngle,
                        double endAngle, int32_t userDefinedData);
    void SetArcToPoint(uint8_t direction, const TPolygonVertex& centre, double radius, double startAngle,
                       const TPoint2D& endPoint, double t, int32_t userDefinedData);
    void SetArcFromPoint(uint8_t direction, const TPolygonVertex& centre, double radius, const TPoint2D& startPoint,
                         double endAngle, double t, int32_t userDefinedData);
};

// A closed outline; edge i runs from vertex i to vertex (i + 1) mod Count.
// Vertices and Edges always hold Count elements.
struct TPolygon {
    std::vector<TPolygonVertex> Vertices;
    std::vector<TPolygonEdge> Edges;
    int32_t Count = 0;
    double Area = 0.0;
    TBoundingBox BoundingBox;

    TPolygon() = default;
    explicit TPolygon(int32_t n);
    // An axis rectangle (or any quadrilateral) of four straight edges; its box is computed.
    TPolygon(const TPolygonVertex& v0, const TPolygonVertex& v1, const TPolygonVertex& v2, const TPolygonVertex& v3);

    void Assign(const TPolygon& other);
    // Frees both arrays; Count, Width and Height become 0, the rest of the box and Area stay.
    void Clear();
    // Resizes both arrays to n default elements.
    void SetCount(int32_t n);

    void ComputeBoundingBox(double t);
    void ComputeArea();
    void Rotate(const TPoint2D& centre, double angle);
    void Translate(double dx, double dy);
    void Scale(double factor);
    void PrepareArcs(double t);
    bool IsClockwise(double t) const;
    void MakeCounterClockwise(double t);
    bool IsEqual(const TPolygon& other, double t) const;
    TPoint2D GetRotationCentre(int mode, const TPoint2D& given) const;

    const TPolygonVertex& Vertex(int32_t i) const { return Vertices[static_cast<size_t>(i)]; }
    const TPolygonEdge& Edge(int32_t i) const { return Edges[static_cast<size_t>(i)]; }
};

// An outline produced by or prepared for offsetting, with the nominal box of the outline it was made from.
struct TOffsetPolygon : TPolygon {
    double OffsetMinX = 0.0;
    double OffsetMinY = 0.0;
    double OffsetMaxX = 0.0;
    double OffsetMaxY = 0.0;

    TOffsetPolygon() = default;
    explicit TOffsetPolygon(const TPolygon& polygon) : TPolygon(polygon) {}

    void Assign(const TOffsetPolygon& other);
    void AssignPolygon(const TPolygon& polygon);
    bool IsAxisRectangle(double t) const;

    // Computes the box (stored) and returns size / larger side, with the box corner.
    double WorkingScale(double size, double t, double& minX, double& minY);
    // Exact offsets of the outline (which must run counter-clockwise, arcs prepared). The raw offset
    // outline is handed back through raw when given. An inward offset larger than the outline's
    // inradius gives an empty outline (Count 0).
    TOffsetPolygon OffsetOutward(double d, double t, TOffsetPolygon* raw = nullptr);
    TOffsetPolygon OffsetInward(double d, double t, TOffsetPolygon* raw = nullptr);
    // Replaces the outline by its outward offset, or by its box grown by d when that fails.
    void Inflate(double d, double t);
    // Removes degenerate arcs, zero-length and collinear straight edges in place.
    void Tidy(double t);
};

struct TCircle {
    double Radius = 0.0;
    double Area = 0.0;
    TPoint2D Centre;
    TBoundingBox BoundingBox;

    TCircle();
    void Assign(const TCircle& other) { if (this != &other) *this = other; }

    void Rotate(const TPoint2D& centre, double angle);
    void Translate(double dx, double dy);
    bool IsEqual(const TCircle& other, double t) const;
    TPoint2D GetRotationCentre(int mode, const TPoint2D& given) const;
    void ComputeBoundingBox();
    void ComputeArea();
    void Inflate(double d);
    void Shrink(double d);
};

struct TOffsetCircle : TCircle {
    double OffsetMinX = 0.0;
    double OffsetMaxX = 0.0;
    double OffsetMinY = 0.0;
    double OffsetMaxY = 0.0;

    TOffsetCircle() = default;
    explicit TOffsetCircle(const TCircle& circle) : TCircle(circle) {}
};

// Holder of one outline: a polygon or a circle (at most one), with a copy of its box.
struct TBaseShape {
    std::unique_ptr<TPolygon> Polygon;
    std::unique_ptr<TCircle> Circle;
    TBoundingBox BoundingBox;

    TBaseShape() = default;
    TBaseShape(const TBaseShape& other) { Assign(other); }
    TBaseShape& operator=(const TBaseShape& other) { Assign(other); return *this; }
    TBaseShape(TBaseShape&&) noexcept = default;
    TBaseShape& operator=(TBaseShape&&) noexcept = default;

    void Assign(const TBaseShape& other);
    void Clear();
    void Rotate(const TPoint2D& centre, double angle);
    void Translate(double dx, double dy);
    void ComputeBoundingBox(double t);
    // A polygon is replaced by its inward offset (dropped when it vanishes), a circle shrunk.
    void Deflate(double d, double t);
};

// A hole of a part or a defect of a sheet.
struct TTrueHole {
    uint8_t AllowFillHole = 0;
    uint8_t Fillable = 0;
    int32_t UserDefinedData = -1;
    double TrimMargin = 0.0;
    TBaseShape Shape;

    void Assign(const TTrueHole& other) { if (this != &other) *this = other; }
    bool IsEqual(const TTrueHole& other, double t) const;
};

// Point helpers shared by the measures and the offsetting.
TPoint2D RotatePoint(const TPoint2D& point, const TPoint2D& centre, double angle);
TPolygonVertex RotateVertex(const TPolygonVertex& vertex, const TPoint2D& centre, double angle);
// MinX, MinY, MaxX, MaxY of one arc edge from start to end point.
void ComputeArcBoundingBox(const TPolygonEdge& arc, const TPoint2D& start, const TPoint2D& end, double t,
                           double& minX, double& minY, double& maxX, double& maxY);

} // namespace plazor
