/*
 * Turns a polygon or a circle into a closed chain of points and pieces, cutting arcs at the top or
 * bottom of their circle. DecomposeOutline first asks CountOutlinePieces for an upper bound to
 * reserve memory, then SplitOutlineIntoPieces does the cutting; a circle goes straight to
 * SplitCircleIntoQuarters. Both steps classify an arc through arcFacts, by the side of the centre
 * on which its ends lie, so a change to the cutting rules must be made in both.
 */
#include "nesting/geometry/outline_decomposition.h"

#include "nesting/geometry/tolerance.h"

#include <cmath>

namespace plazor {

namespace detail_decompose {
// opposite means that the ends lie on different sides of the vertical line through the centre;
// bothLeft and bothRight mean that they share a side.
struct ArcFacts {
    double rho;
    TPoint2D bottom;
    TPoint2D top;
    bool opposite;
    bool bothLeft;
    bool bothRight;
};

ArcFacts arcFacts(const TPolygonEdge& edge, const TPolygonVertex& s, const TPolygonVertex& e, double t)
{
    ArcFacts f{};
    const double cx = edge.Centre.X;
    const double cy = edge.Centre.Y;
    // The radius is measured from the start vertex instead of being read from the edge, so the cut
    // points fit the actual vertices.
    f.rho = std::hypot(s.X - cx, s.Y - cy);
    f.bottom = {cx, cy - f.rho};
    f.top = {cx, cy + f.rho};
    f.opposite = (s.X - cx) * (e.X - cx) < 0.0;
    f.bothLeft = TolerantLess(s.X, cx, t) && TolerantLess(e.X, cx, t);
    f.bothRight = TolerantGreater(s.X, cx, t) && TolerantGreater(e.X, cx, t);
    return f;
}

// Leaves the piece's angles and sweep uncomputed; code that needs them must call ComputeArcAngles
// first.
TPolygonEdge arcPiece(const TPolygonEdge& source, double rho, const TPoint2D& from, const TPoint2D& to)
{
    TPolygonEdge piece;
    piece.IsArc = 1;
    piece.Direction = source.Direction;
    piece.Centre = source.Centre;
    piece.Radius = rho;
    piece.StartPoint = from;
    piece.EndPoint = to;
    return piece;
}
} // namespace detail_decompose

// Gives a bound, not the exact number: for ends at equal height on one side it can include two
// cuts that SplitOutlineIntoPieces does not make.
int32_t CountOutlinePieces(const TPolygon& polygon, double t)
{
    int32_t count = polygon.Count;
    for (int32_t i = 0; i < polygon.Count; ++i) {
        const TPolygonEdge& edge = polygon.Edges[i];
        if (!edge.IsArc)
            continue;
        const TPolygonVertex& s = polygon.Vertices[i];
        const TPolygonVertex& e = polygon.Vertices[(i + 1) % polygon.Count];
        const auto f = detail_decompose::arcFacts(edge, s, e, t);
        if (f.opposite) {
            count += 1;
            continue;
        }
        const bool sLowerEqual = TolerantLessEqual(s.Y, e.Y, t);
        const bool sUpperEqual = TolerantGreaterEqual(s.Y, e.Y, t);
        const bool both = edge.Direction == 0 ? (f.bothLeft && sLowerEqual) || (f.bothRight && sUpperEqual)
                                              : (f.bothLeft && sUpperEqual) || (f.bothRight && sLowerEqual);
        if (both)
            count += 2;
    }
    return count;
}

// Each piece is added together with its start point, which keeps both lists the same length and in
// step. The modulo joins the last edge back to vertex 0.
int32_t SplitOutlineIntoPieces(const TPolygon& polygon, double t, std::vector<TPoint2D>& points,
                               std::vector<TPolygonEdge>& pieces)
{
    points.clear();
    pieces.clear();
    for (int32_t i = 0; i < polygon.Count; ++i) {
        const TPolygonEdge& edge = polygon.Edges[i];
        const TPolygonVertex& s = polygon.Vertices[i];
        const TPolygonVertex& e = polygon.Vertices[(i + 1) % polygon.Count];
        const TPoint2D sp{s.X, s.Y};
        const TPoint2D ep{e.X, e.Y};
        points.push_back(sp);
        if (!edge.IsArc) {
            // A straight edge gets a default piece as placeholder; its ends are found only in
            // points.
            pieces.emplace_back();
            continue;
        }
        const auto f = detail_decompose::arcFacts(edge, s, e, t);
        std::vector<TPoint2D> inner;
        const bool ccw = edge.Direction == 0;
        // Ends on opposite sides need one cut. Counter-clockwise travel from right to left goes
        // over the top and from left to right through the bottom; clockwise it is the reverse.
        if (f.opposite) {
            const bool endLeftOrAt = TolerantLessEqual(e.X, s.X, t);
            if (ccw)
                inner.push_back(endLeftOrAt ? f.top : f.bottom);
            else
                inner.push_back(endLeftOrAt ? f.bottom : f.top);
        } else if (ccw) {
            // Ends on the same side need two cuts or none. On the left, counter-clockwise travel
            // goes down, so an arc that ends higher than it starts must go round through bottom
            // and then top. With centre (0, 0), from (-4, -3) to (-4, 3), the cuts are (0, -5) and
            // (0, 5), giving three pieces.
            if (TolerantLessEqual(s.Y, e.Y, t)) {
                if (f.bothLeft)
                    inner = {f.bottom, f.top};
            } else if (f.bothRight) {
                inner = {f.top, f.bottom};
            }
        } else {
            // Mirrored case: clockwise travel goes down on the right and up on the left.
            if (TolerantLess(s.Y, e.Y, t)) {
                if (f.bothRight)
                    inner = {f.bottom, f.top};
            } else if (f.bothLeft) {
                inner = {f.top, f.bottom};
            }
        }
        TPoint2D from = sp;
        for (const TPoint2D& m : inner) {
            pieces.push_back(detail_decompose::arcPiece(edge, f.rho, from, m));
            points.push_back(m);
            from = m;
        }
        pieces.push_back(detail_decompose::arcPiece(edge, f.rho, from, ep));
    }
    return static_cast<int32_t>(pieces.size());
}

// Starts at the lowest point and runs counter-clockwise; the modulo ends the fourth quarter at the
// first point. Angles are not computed here either.
void SplitCircleIntoQuarters(const TCircle& circle, std::vector<TPoint2D>& points, std::vector<TPolygonEdge>& pieces)
{
    const double cx = circle.Centre.X;
    const double cy = circle.Centre.Y;
    const double rho = circle.Radius;
    points = {{cx, cy - rho}, {cx + rho, cy}, {cx, cy + rho}, {cx - rho, cy}};
    pieces.assign(4, TPolygonEdge());
    for (int k = 0; k < 4; ++k) {
        TPolygonEdge& piece = pieces[static_cast<size_t>(k)];
        piece.IsArc = 1;
        piece.Direction = 0;
        piece.Radius = rho;
        piece.Centre = circle.Centre;
        piece.StartPoint = points[static_cast<size_t>(k)];
        piece.EndPoint = points[static_cast<size_t>((k + 1) % 4)];
    }
}

// The polygon wins when both pointers are set; with neither, the result is empty and Count stays
// 0.
TOutlinePieces DecomposeOutline(const TPolygon* polygon, const TCircle* circle, double t)
{
    TOutlinePieces result;
    if (polygon) {
        const int32_t bound = CountOutlinePieces(*polygon, t);
        result.Points.reserve(static_cast<size_t>(bound));
        result.Pieces.reserve(static_cast<size_t>(bound));
        result.Count = SplitOutlineIntoPieces(*polygon, t, result.Points, result.Pieces);
    } else if (circle) {
        SplitCircleIntoQuarters(*circle, result.Points, result.Pieces);
        result.Count = 4;
    }
    return result;
}

} // namespace plazor
