#include "nesting/geometry/rasterize.h"

#include "nesting/geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plazor {

int32_t GridColumn(double x, double scale)
{
    const double v = std::floor(x * scale + 0.5);
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool ArcXAtY(const TPolygonEdge& piece, double y, double precision, double& x)
{
    const double lo = std::min(piece.StartPoint.Y, piece.EndPoint.Y);
    const double hi = std::max(piece.StartPoint.Y, piece.EndPoint.Y);
    if (TolerantLess(y, lo, precision) || TolerantGreater(y, hi, precision))
        return false;
    const double d = std::sqrt(std::fabs(piece.Radius * piece.Radius - (y - piece.Centre.Y) * (y - piece.Centre.Y)));
    const bool rising = piece.StartPoint.Y < piece.EndPoint.Y;
    if (piece.Direction == 0)
        x = rising ? piece.Centre.X + d : piece.Centre.X - d;
    else
        x = rising ? piece.Centre.X - d : piece.Centre.X + d;
    return true;
}

namespace detail_raster {

// X of the piece between inside point pin and outside point pout at height y.
double pieceXAtY(const TPolygonEdge& piece, const TPoint2D& pin, const TPoint2D& pout, double y, double p)
{
    if (piece.IsArc) {
        double x = 0.0;
        const double lo = std::min(piece.StartPoint.Y, piece.EndPoint.Y);
        const double hi = std::max(piece.StartPoint.Y, piece.EndPoint.Y);
        if (ArcXAtY(piece, std::clamp(y, lo, hi), p, x))
            return x;
        return pout.X;
    }
    const double dy = pout.Y - pin.Y;
    if (dy == 0.0)
        return pout.X;
    return pin.X + (pout.X - pin.X) * ((y - pin.Y) / dy);
}

void widen(TLineCrossing& record, bool upper, double x, double p)
{
    double& lo = upper ? record.UpperMin : record.LowerMin;
    double& hi = upper ? record.UpperMax : record.LowerMax;
    if (TolerantLess(x, lo, p))
        lo = x;
    if (TolerantGreater(x, hi, p))
        hi = x;
    (upper ? record.HasUpper : record.HasLower) = 1;
}

// An arc piece that bulges sideways inside the band reaches its farthest X at the height of its
// centre; the range must cover it, or parts could overlap there.
void widenByBulge(TLineCrossing& record, bool upper, const TPolygonEdge& piece, double bandLow, double bandHigh,
                  double p)
{
    if (!piece.IsArc)
        return;
    const double lo = std::max(std::min(piece.StartPoint.Y, piece.EndPoint.Y), bandLow);
    const double hi = std::min(std::max(piece.StartPoint.Y, piece.EndPoint.Y), bandHigh);
    const double cy = piece.Centre.Y;
    if (!(cy > lo && cy < hi))
        return;
    double x = 0.0;
    if (ArcXAtY(piece, cy, p, x))
        widen(record, upper, x, p);
}

} // namespace detail_raster

void TraceChainInBand(int32_t a, int32_t b, const TOutlinePieces& outline, const TBandLines& lines,
                      TLineCrossing& record, double precision, bool forward, bool upper)
{
    const int32_t n = outline.Count;
    const std::vector<TPoint2D>& pts = outline.Points;
    const double p = precision;
    const double far = upper ? lines.High : lines.Low;
    const double bandLow = upper ? lines.Mid : lines.Low;
    const double bandHigh = upper ? lines.High : lines.Mid;
    auto beyondFar = [&](double y) { return upper ? TolerantGreaterEqual(y, far, p) : TolerantLessEqual(y, far, p); };
    auto backOnLine = [&](double y) {
        return upper ? TolerantLessEqual(y, lines.Mid, p) : TolerantGreaterEqual(y, lines.Mid, p);
    };
    auto step = [&](int32_t j) { return forward ? (j + 1) % n : (j == 0 ? n - 1 : j - 1); };
    // The piece between consecutive walk points from and to.
    auto pieceBetween = [&](int32_t from, int32_t to) -> const TPolygonEdge& {
        return outline.Pieces[static_cast<size_t>(forward ? from : to)];
    };

    if (beyondFar(pts[a].Y)) {
        const TPolygonEdge& piece = pieceBetween(b, a);
        detail_raster::widen(record, upper, detail_raster::pieceXAtY(piece, pts[b], pts[a], far, p), p);
        detail_raster::widenByBulge(record, upper, piece, bandLow, bandHigh, p);
        return;
    }
    int32_t previous = b;
    int32_t j = a;
    bool atFar = false;
    for (int32_t guard = 0; guard <= n; ++guard) {
        detail_raster::widenByBulge(record, upper, pieceBetween(previous, j), bandLow, bandHigh, p);
        if (beyondFar(pts[j].Y)) {
            atFar = true;
            break;
        }
        if (backOnLine(pts[j].Y))
            break;
        detail_raster::widen(record, upper, pts[j].X, p);
        previous = j;
        j = step(j);
    }
    const double y = atFar ? far : lines.Mid;
    detail_raster::widen(record, upper, detail_raster::pieceXAtY(pieceBetween(previous, j), pts[previous], pts[j], y, p), p);
}

void CollectLineCrossings(const TOutlinePieces& outline, const TBandLines& lines, std::vector<TLineCrossing>& buffer,
                          double precision)
{
    const int32_t n = outline.Count;
    const std::vector<TPoint2D>& pts = outline.Points;
    const double p = precision;
    const double yMid = lines.Mid;
    auto newRecord = [&](double x) {
        TLineCrossing record;
        record.Key = record.LowerMin = record.LowerMax = record.UpperMin = record.UpperMax = x;
        buffer.push_back(record);
        return buffer.size() - 1;
    };
    auto trace = [&](size_t record, int32_t a, int32_t b, bool forward, bool upper) {
        TraceChainInBand(a, b, outline, lines, buffer[record], p, forward, upper);
    };
    for (int32_t i = 0; i < n; ++i) {
        const int32_t prev = i == 0 ? n - 1 : i - 1;
        if (TolerantEqual(pts[prev].Y, pts[i].Y, p) || TolerantEqual(pts[prev].Y, yMid, p))
            continue;
        if (TolerantEqual(pts[i].Y, yMid, p)) {
            int32_t last = i;
            int32_t k = (i + 1) % n;
            for (int32_t guard = 0; guard < n && TolerantEqual(pts[k].Y, pts[i].Y, p); ++guard) {
                last = k;
                k = (k + 1) % n;
            }
            const bool prevBelow = pts[prev].Y <= pts[i].Y;
            const bool nextBelow = pts[k].Y <= pts[i].Y;
            const bool sameX = TolerantEqual(pts[last].X, pts[i].X, p);
            if (prevBelow && nextBelow) {
                trace(newRecord(pts[i].X), prev, i, false, false);
                trace(newRecord(pts[last].X), k, last, true, false);
            } else if (prevBelow) {
                size_t record = newRecord(pts[last].X);
                trace(record, k, last, true, true);
                if (!sameX)
                    record = newRecord(pts[i].X);
                trace(record, prev, i, false, false);
            } else if (nextBelow) {
                size_t record = newRecord(pts[i].X);
                trace(record, prev, i, false, true);
                if (!sameX)
                    record = newRecord(pts[last].X);
                trace(record, k, last, true, false);
            } else {
                trace(newRecord(pts[i].X), prev, i, false, true);
                trace(newRecord(pts[last].X), k, last, true, true);
            }
            continue;
        }
        const bool upward = TolerantLess(pts[prev].Y, yMid, p) && TolerantGreater(pts[i].Y, yMid, p);
        const bool downward = TolerantGreater(pts[prev].Y, yMid, p) && TolerantLess(pts[i].Y, yMid, p);
        if (!upward && !downward)
            continue;
        const TPolygonEdge& piece = outline.Pieces[static_cast<size_t>(prev)];
        double x = 0.0;
        if (piece.IsArc) {
            if (!ArcXAtY(piece, yMid, p, x))
                x = pts[i].X;
        } else {
            x = pts[prev].X + (pts[i].X - pts[prev].X) * ((yMid - pts[prev].Y) / (pts[i].Y - pts[prev].Y));
        }
        const size_t record = newRecord(x);
        if (upward) {
            trace(record, i, prev, true, true);
            trace(record, prev, i, false, false);
        } else {
            trace(record, i, prev, true, false);
            trace(record, prev, i, false, true);
        }
    }
}

namespace detail_raster {

bool crossingGreater(const TLineCrossing& a, const TLineCrossing& b, double p)
{
    const double ka[5] = {a.Key, a.UpperMin, a.UpperMax, a.LowerMin, a.LowerMax};
    const double kb[5] = {b.Key, b.UpperMin, b.UpperMax, b.LowerMin, b.LowerMax};
    for (int i = 0; i < 5; ++i) {
        const int c = TolerantCompare(ka[i], kb[i], p);
        if (c != 0)
            return c > 0;
    }
    return false;
}

// Exchange sort stepping back after every swap; equal records keep their order.
void sortCrossings(std::vector<TLineCrossing>& records, double p)
{
    size_t i = 0;
    while (i + 1 < records.size()) {
        if (crossingGreater(records[i], records[i + 1], p)) {
            std::swap(records[i], records[i + 1]);
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
}

// Columns of a run's ends, rounded outward: a run covers the whole stretch it stands for, so
// that the outlines of two runs that only touch overlap by at most twice the slack instead of up
// to a column. An end within the slack of a whole column counts as on it, so that parts that fit
// exactly still fit: the slack is half the precision in columns, at most half a column, and two
// touching parts never overlap by more than the precision.
double columnSlack(double precision, double scale)
{
    return std::min(0.5, 0.5 * precision * scale);
}

int32_t runStartColumn(double x, double scale, double slack)
{
    return GridColumn(std::floor(x * scale + slack), 1.0);
}

int32_t runEndColumn(double x, double scale, double slack)
{
    return GridColumn(std::ceil(x * scale - slack), 1.0);
}

void pairIntoRow(const std::vector<TLineCrossing>& records, bool upper, int mode, double rightEdge, double scale,
                 double slack, TGridLine& row)
{
    std::vector<const TLineCrossing*> used;
    for (const TLineCrossing& record : records)
        if (upper ? record.HasUpper : record.HasLower)
            used.push_back(&record);
    auto lo = [upper](const TLineCrossing* r) { return upper ? r->UpperMin : r->LowerMin; };
    auto hi = [upper](const TLineCrossing* r) { return upper ? r->UpperMax : r->LowerMax; };
    const size_t m = used.size();
    if (mode == RasterPartMode) {
        for (size_t k = 0; k + 1 < m; k += 2)
            row.AppendRun(runStartColumn(lo(used[k]), scale, slack), runEndColumn(hi(used[k + 1]), scale, slack));
        return;
    }
    if (m == 0)
        return;
    row.AppendRun(0, runEndColumn(hi(used[0]), scale, slack));
    for (size_t k = 1; k + 2 < m; k += 2)
        row.AppendRun(runStartColumn(lo(used[k]), scale, slack), runEndColumn(hi(used[k + 1]), scale, slack));
    row.AppendRun(runStartColumn(lo(used[m - 1]), scale, slack), GridColumn(rightEdge, scale));
}

// Orders a row's runs by Start before they are merged. The runs of a band come from pairs of
// crossings in the order of their X on the line, but a chain may reach further left within the band
// than the chains of an earlier pair (an overhang above a shorter finger); merging assumes ascending
// starts and would otherwise cut such a run short.
void sortAndMergeRuns(TGridLine& row)
{
    std::stable_sort(row.Runs.begin(), row.Runs.end(),
                     [](const TGridRun& a, const TGridRun& b) { return a.Start < b.Start; });
    row.MergeRuns();
}

int32_t probeRow(double y, double r, double p)
{
    const double q = y / r;
    int32_t row = static_cast<int32_t>(std::trunc(q));
    if (row > 0 && TolerantEqual(q, static_cast<double>(row), p))
        --row;
    return row;
}

// X extent of a decomposed outline, arcs included.
void outlineXExtent(const TOutlinePieces& outline, double& minX, double& maxX, double& minY, double& maxY, double p)
{
    minX = minY = std::numeric_limits<double>::max();
    maxX = maxY = std::numeric_limits<double>::lowest();
    for (int32_t k = 0; k < outline.Count; ++k) {
        const TPoint2D& pt = outline.Points[static_cast<size_t>(k)];
        minX = std::min(minX, pt.X);
        maxX = std::max(maxX, pt.X);
        minY = std::min(minY, pt.Y);
        maxY = std::max(maxY, pt.Y);
        const TPolygonEdge& piece = outline.Pieces[static_cast<size_t>(k)];
        double x = 0.0;
        const double lo = std::min(piece.StartPoint.Y, piece.EndPoint.Y);
        const double hi = std::max(piece.StartPoint.Y, piece.EndPoint.Y);
        if (piece.IsArc && piece.Centre.Y > lo && piece.Centre.Y < hi && ArcXAtY(piece, piece.Centre.Y, p, x)) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
}

// Band lines and column scale of one raster.
struct TBandFrame {
    double Y0 = 0.0;
    double Resolution = 0.0;
    double Precision = 0.0;
    double Scale = 0.0;
    double RightEdge = 0.0;
    int32_t RowCount = 0;
};

// Fills rows 0 .. RowCount - 1 (rows holds RowCount + 1 rows) from the crossings of the outlines
// with every band line, paired from left to right in the given mode. When records is given, it
// is raised by the number of crossings found.
void rasterizeBands(const std::vector<const TOutlinePieces*>& outlines, int mode, const TBandFrame& frame,
                    std::vector<TGridLine>& rows, size_t* records)
{
    const double r = frame.Resolution;
    const double p = frame.Precision;
    const int32_t rowCount = frame.RowCount;
    std::vector<TGridLine> scratch(static_cast<size_t>(rowCount) + 1);
    std::vector<TLineCrossing> buffer;
    for (int32_t a = 0; a <= rowCount; ++a) {
        const TBandLines lines{(a - 1) * r + frame.Y0, a * r + frame.Y0, (a + 1) * r + frame.Y0};
        buffer.clear();
        for (const TOutlinePieces* outline : outlines)
            CollectLineCrossings(*outline, lines, buffer, p);
        if (records)
            *records += buffer.size();
        sortCrossings(buffer, p);
        const double slack = columnSlack(p, frame.Scale);
        pairIntoRow(buffer, true, mode, frame.RightEdge, frame.Scale, slack, rows[static_cast<size_t>(a)]);
        pairIntoRow(buffer, false, mode, frame.RightEdge, frame.Scale, slack, scratch[static_cast<size_t>(a)]);
        sortAndMergeRuns(rows[static_cast<size_t>(a)]);
        sortAndMergeRuns(scratch[static_cast<size_t>(a)]);
    }
    for (int32_t i = 0; i < rowCount; ++i)
        rows[static_cast<size_t>(i)].AddLine(scratch[static_cast<size_t>(i) + 1], 0);
}

} // namespace detail_raster

void RasterizeShape(TGrid& grid, const TPolygon* polygon, const TCircle* circle, int outlineType,
                    const TTrueHole* holes, int32_t holeCount, double resolution, double precision, int mode,
                    double scale)
{
    const double r = resolution;
    const double p = precision;
    const double s = scale;
    grid.Clear();
    grid.CachedColumn = -1;
    grid.CachedRow = -1;
    grid.Width = 0;
    grid.TopBandPartial = false;
    grid.RightColumnPartial = false;
    if (outlineType == 1)
        polygon = nullptr;
    else
        circle = nullptr;
    if (!polygon && !circle)
        return;

    double w, h, y0, rightEdge;
    if (circle) {
        w = circle->BoundingBox.MaxX;
        h = circle->BoundingBox.MaxY;
        y0 = circle->BoundingBox.MinY;
        rightEdge = 2.0 * circle->Radius;
    } else {
        w = polygon->BoundingBox.Width;
        h = polygon->BoundingBox.Height;
        y0 = polygon->BoundingBox.MinY;
        rightEdge = w;
    }
    grid.Width = static_cast<int32_t>(std::trunc(s * w));
    // A width within the run-end slack past a whole column counts as on it, as run ends do.
    grid.RightColumnPartial = s * w - grid.Width > detail_raster::columnSlack(p, s);
    const double q = h / r;
    int32_t rowCount = static_cast<int32_t>(std::trunc(q));
    if (!TolerantEqual(q, static_cast<double>(rowCount), p)) {
        ++rowCount;
        grid.TopBandPartial = rowCount > 1;
    }
    if (rowCount < 0)
        rowCount = 0;
    grid.RowCount = rowCount;
    grid.Rows.assign(static_cast<size_t>(rowCount) + 1, TGridLine());

    if (circle) {
        const double rho = circle->Radius;
        const int32_t k1 = detail_raster::probeRow(rho, r, p);
        const int32_t k2 = detail_raster::probeRow(2.0 * rho, r, p);
        grid.Probes = {{0, GridColumn(rho, s)}, {k1, 0}, {k1, GridColumn(2.0 * rho, s)}, {k2, GridColumn(rho, s)}};
    } else {
        grid.Probes.reserve(static_cast<size_t>(polygon->Count));
        for (const TPolygonVertex& v : polygon->Vertices)
            grid.Probes.push_back({detail_raster::probeRow(v.Y - y0, r, p), GridColumn(v.X, s)});
    }
    grid.ProbeCount = static_cast<int32_t>(grid.Probes.size());

    const TOutlinePieces outline = DecomposeOutline(polygon, circle, p);
    std::vector<TOutlinePieces> holePieces;
    for (int32_t i = 0; i < holeCount; ++i) {
        const TTrueHole& hole = holes[i];
        if (mode == RasterPartMode && !hole.Fillable)
            continue;
        if (!hole.Shape.Polygon && !hole.Shape.Circle)
            continue;
        holePieces.push_back(DecomposeOutline(hole.Shape.Polygon.get(), hole.Shape.Circle.get(), p));
    }
    std::vector<size_t> holeRecords(holePieces.size(), 0);
    const detail_raster::TBandFrame frame{y0, r, p, s, rightEdge, rowCount};

    if (mode == RasterPartMode) {
        // A part's fillable holes lie inside it and apart from each other: one even-odd pairing
        // of all crossings cuts them out.
        std::vector<const TOutlinePieces*> outlines{&outline};
        for (const TOutlinePieces& hole : holePieces)
            outlines.push_back(&hole);
        detail_raster::rasterizeBands(outlines, mode, frame, grid.Rows, nullptr);
    } else {
        // A sheet blocks its outside and every defect, whatever their overlaps: defects may overlap
        // each other and reach across the outline, so each one is rasterised on its own as
        // material and joined to the outside of the outline.
        detail_raster::rasterizeBands({&outline}, RasterSheetMode, frame, grid.Rows, nullptr);
        std::vector<TGridLine> defectRows;
        for (size_t k = 0; k < holePieces.size(); ++k) {
            defectRows.assign(static_cast<size_t>(rowCount) + 1, TGridLine());
            detail_raster::rasterizeBands({&holePieces[k]}, RasterPartMode, frame, defectRows, &holeRecords[k]);
            for (int32_t i = 0; i < rowCount; ++i)
                grid.Rows[static_cast<size_t>(i)].AddLine(defectRows[static_cast<size_t>(i)], 0);
        }
    }

    // A sheet defect that meets no band line lies inside one band: block its whole extent there, so
    // that no part can be placed on it.
    if (mode == RasterSheetMode) {
        for (size_t k = 0; k < holePieces.size(); ++k) {
            if (holeRecords[k] != 0 || holePieces[k].Count == 0)
                continue;
            double minX, maxX, minY, maxY;
            detail_raster::outlineXExtent(holePieces[k], minX, maxX, minY, maxY, p);
            const int32_t band = static_cast<int32_t>(std::floor((minY - y0) / r));
            if (band < 0 || band >= rowCount)
                continue;
            TGridLine run;
            const double slack = detail_raster::columnSlack(p, s);
            run.AppendRun(detail_raster::runStartColumn(minX, s, slack), detail_raster::runEndColumn(maxX, s, slack));
            grid.Rows[static_cast<size_t>(band)].AddLine(run, 0);
        }
    }
}

} // namespace plazor
