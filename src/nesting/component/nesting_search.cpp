#include "nesting/component/nesting_search.h"

#include "nesting/geometry/part_grids.h"
#include "nesting/geometry/tolerance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

namespace plazor {

namespace search_detail {

struct Placement {
    double BottomY = 0.0;
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    std::int32_t Record = -1;
    std::int32_t RotationIndex = 0;
    std::uint8_t Mirrored = 0;
};

double SheetWidth(const stock2d_any& sheet) { return sheet.PreparedWidth(); }
double SheetHeight(const stock2d_any& sheet) { return sheet.PreparedHeight(); }

const TBoundingBox& SearchedBox(const part2d_any& part, std::int32_t rotation, std::int32_t cutterType) {
    if (part.Type == 0) {
        return cutterType == 0 ? part.InflatedOutlines[rotation].BoundingBox : part.OrientationOutlines[rotation].BoundingBox;
    }
    return cutterType == 0 ? part.InflatedCircle->BoundingBox : part.PreparedCircle->BoundingBox;
}

const TBoundingBox& InflatedBox(const part2d_any& part, std::int32_t rotation) {
    return part.Type == 0 ? part.InflatedOutlines[rotation].BoundingBox : part.InflatedCircle->BoundingBox;
}

Placement ChoosePiecePosition(TGrid& sheet, const TRowGaps& gaps, const part2d_any& part,
                              const std::vector<std::uint8_t>& permitted, std::uint8_t pass, std::uint8_t strategy,
                              double H, TGridArray& searchSet, const TQuillonCut2D& engine, std::int64_t& work) {
    const double precision = engine.Precision();
    const double resolution = engine.Resolution();
    Placement best;
    best.BottomY = H;
    bool found = false;
    std::int32_t lowestRow = INT_MAX;
    std::int32_t bestTopRow = sheet.RowCount;
    double bestTop = H + 1.0;
    const auto records = static_cast<std::int32_t>(std::min<std::size_t>(permitted.size(), part.Orientations.size()));
    for (std::int32_t j = 0; j < records; ++j) {
        if (permitted[static_cast<std::size_t>(j)] != pass) continue;
        const TOrientation& record = part.Orientations[static_cast<std::size_t>(j)];
        if (record.GridIndex < 0 || static_cast<std::size_t>(record.GridIndex) >= searchSet.size()) continue;
        TGrid& raster = searchSet[static_cast<std::size_t>(record.GridIndex)];
        std::int32_t column = 0;
        std::int32_t row = 0;
        if (part.Type != 0) {
            std::int32_t limit = sheet.RowCount - raster.RowCount;
            if (!TGrid::FindFreePosition(sheet, raster, column, row, limit, &gaps, &work)) continue;
            const double y = row * resolution;
            if (TolerantCompare(y, best.BottomY, precision) < 0) {
                best = Placement{y, column, row, j, record.RotationIndex, record.Mirrored};
                found = true;
                const double radius = engine.CutterType() == 0 ? part.InflatedCircle->Radius : part.PreparedCircle->Radius;
                const double advanced = static_cast<double>(column) + std::trunc(2.0 * radius * engine.ScaleFactor());
                raster.CachedColumn = advanced < 100000000.0 ? static_cast<std::int32_t>(advanced) : 100000000;
            }
            continue;
        }
        std::int32_t limit = 0;
        if (strategy == 0) {
            const std::int32_t d = sheet.RowCount - raster.RowCount;
            if (d < 0) continue;
            limit = found ? std::min(d, lowestRow) : d;
        } else {
            limit = bestTopRow - raster.RowCount;
            if (limit < 0) continue;
        }
        std::int32_t highest = limit;
        if (!TGrid::FindFreePosition(sheet, raster, column, row, highest, &gaps, &work)) {
            if (raster.CachedRow < limit) raster.CachedRow = limit;
            continue;
        }
        const double y = row * resolution;
        if (strategy == 0) {
            const int order = TolerantCompare(y, best.BottomY, precision);
            if (order < 0 || (order == 0 && found && column < best.Column)) {
                best = Placement{y, column, row, j, record.RotationIndex, record.Mirrored};
                found = true;
                raster.CachedColumn = column;
            }
            lowestRow = std::min(lowestRow, row);
        } else {
            const double top = y + SearchedBox(part, record.RotationIndex, engine.CutterType()).Height;
            const int order = TolerantCompare(top, bestTop, precision);
            if (order < 0 || (order == 0 && column < best.Column)) {
                best = Placement{y, column, row, j, record.RotationIndex, record.Mirrored};
                found = true;
                bestTop = top;
                raster.CachedColumn = column;
            }
            bestTopRow = std::min(bestTopRow, row + raster.RowCount);
        }
    }
    if (!found) best.BottomY = H;
    return best;
}

void ComputePlacementOffset(const part2d_any& part, std::int32_t partIndex, const Placement& placement,
                            TPiece_any& slot, double W, double H, const TQuillonCut2D& engine, TBoundingBox& usedBox) {
    slot.PartIndex = partIndex;
    slot.PartUserDefinedData = part.UserDefinedData;
    slot.RotationIndex = placement.RotationIndex;
    slot.FaceRotated = placement.Mirrored;
    slot.Type = part.Type;
    const double x0 = placement.Column / engine.ScaleFactor();
    const double y0 = placement.BottomY;
    const TBoundingBox& searched = SearchedBox(part, placement.RotationIndex, engine.CutterType());
    const double ow = searched.MaxX;
    const double oh = searched.MaxY;
    const bool turned = engine.OptimizationStartingDirection() == 1;
    double px = 0.0;
    double py = 0.0;
    switch (engine.OptimizationStartingCorner()) {
    case 0:
        px = turned ? y0 : x0;
        py = turned ? x0 : y0;
        break;
    case 1:
        px = turned ? H - y0 - oh : W - x0 - ow;
        py = turned ? x0 : y0;
        break;
    case 2:
        px = turned ? H - y0 - oh : W - x0 - ow;
        py = turned ? W - x0 - ow : H - y0 - oh;
        break;
    default:
        px = turned ? y0 : x0;
        py = turned ? W - x0 - ow : H - y0 - oh;
        break;
    }
    slot.PlacementX = px;
    slot.PlacementY = py;
    UpdateUsedBoundingBox(usedBox, px, py, InflatedBox(part, placement.RotationIndex),
                          engine.OptimizationStartingDirection(), engine.Precision());
}

// How far a placed piece reaches from the starting corner, along the direction in which the
// fitness compares layouts (larger is further).
double PieceReach(const TPiece_any& piece, const part2d_any& part, const TQuillonCut2D& engine) {
    const TBoundingBox& box = InflatedBox(part, piece.RotationIndex);
    const bool turned = engine.OptimizationStartingDirection() == 1;
    const double across = turned ? box.Height : box.Width;
    const double along = turned ? box.Width : box.Height;
    switch (engine.OptimizationStartingCorner()) {
    case 0:
        return turned ? piece.PlacementX + across : piece.PlacementY + along;
    case 1:
        return turned ? -piece.PlacementX : piece.PlacementY + along;
    case 2:
        return turned ? -piece.PlacementX : -piece.PlacementY;
    default:
        return turned ? piece.PlacementX + across : -piece.PlacementY;
    }
}

}  // namespace search_detail

void UpdateUsedBoundingBox(TBoundingBox& box, double x, double y, const TBoundingBox& placed, std::int32_t direction,
                           double precision) {
    const double right = x + (direction == 1 ? placed.Height : placed.Width);
    const double top = y + (direction == 1 ? placed.Width : placed.Height);
    if (TolerantCompare(box.MinX, x, precision) > 0) box.MinX = x;
    if (TolerantCompare(box.MaxX, right, precision) < 0) box.MaxX = right;
    if (TolerantCompare(box.MinY, y, precision) > 0) box.MinY = y;
    if (TolerantCompare(box.MaxY, top, precision) < 0) box.MaxY = top;
    box.Width = box.MaxX - box.MinX;
    box.Height = box.MaxY - box.MinY;
}

bool IsBetterLayout(const ChromosomeDemandNested& a, const ChromosomeDemandNested& b, const TQuillonCut2D& engine) {
    const double t = a.Precision;
    if (b.PlacedCount == 0 && a.PlacedCount > 0) return true;
    if (a.PlacedCount == 0) return false;
    const int area = TolerantCompare(a.CoveredArea, b.CoveredArea, t);
    if (area != 0) return area > 0;
    const bool turned = engine.OptimizationStartingDirection() == 1;
    switch (engine.OptimizationStartingCorner()) {
    case 0:
        return turned ? TolerantCompare(a.UsedBox.MaxX, b.UsedBox.MaxX, t) < 0
                      : TolerantCompare(a.UsedBox.MaxY, b.UsedBox.MaxY, t) < 0;
    case 1:
        return turned ? TolerantCompare(a.UsedBox.MinX, b.UsedBox.MinX, t) > 0
                      : TolerantCompare(a.UsedBox.MaxY, b.UsedBox.MaxY, t) < 0;
    case 2:
        return turned ? TolerantCompare(a.UsedBox.MinX, b.UsedBox.MinX, t) > 0
                      : TolerantCompare(a.UsedBox.MinY, b.UsedBox.MinY, t) > 0;
    default:
        return turned ? TolerantCompare(a.UsedBox.MaxX, b.UsedBox.MaxX, t) < 0
                      : TolerantCompare(a.UsedBox.MinY, b.UsedBox.MinY, t) > 0;
    }
}

void EvaluateIndividual(ChromosomeDemandNested& individual, const SheetSearchContext& context) {
    TQuillonCut2D& engine = *context.Engine;
    const stock2d_any& sheet = *context.Sheet;
    const std::vector<std::int32_t>& selection = *context.Selection;
    const part2d_array_any& parts = engine.Parts();
    individual.PlacedCount = 0;
    individual.CoveredArea = 0.0;
    individual.Spread = 0.0;
    individual.UsedBox.Reset();

    TGrid& sheetCopy = context.WorkingSheet;
    TRowGaps& gaps = context.WorkingGaps;
    AssignForStartingCorner(sheetCopy, NestingRun::StockGrids(engine)[static_cast<std::size_t>(sheet.RasterIndex)],
                            engine.OptimizationStartingCorner(), engine.OptimizationStartingDirection());
    gaps.Build(sheetCopy);
    context.Work += sheetCopy.RowCount;
    const bool plainSearch = engine.CutterType() == 1;
    TGridArray& searchSet = plainSearch ? NestingRun::PlainGrids(engine) : NestingRun::InflatedGrids(engine);
    TGridArray& stampSet = NestingRun::InflatedGrids(engine);
    for (TGrid& raster : searchSet) {
        raster.CachedRow = -1;
        raster.CachedColumn = 0;
    }
    std::int32_t shiftColumns = 0;
    std::int32_t shiftColumnsLeft = 0;
    std::int32_t shiftRows = 0;
    if (plainSearch) {
        const std::int32_t k = CutterBands(engine.CutterDiameter(), engine.Resolution(), engine.Precision());
        const double margin = k * engine.ScaleFactor() * engine.Resolution();
        shiftColumns = static_cast<std::int32_t>(std::trunc(margin));
        shiftRows = k;
        // The grown outline belongs a fraction of a column left of the truncated shift: it is
        // stamped at the whole columns on both sides, so that the clearance holds on its left
        // as well as on its right. A margin within the raster's slack of a whole column counts
        // as on it.
        const double slack = std::min(0.5, 0.5 * engine.Precision() * engine.ScaleFactor());
        shiftColumnsLeft = margin - shiftColumns > slack ? shiftColumns + 1 : shiftColumns;
    }
    const double W = search_detail::SheetWidth(sheet);
    const double H = search_detail::SheetHeight(sheet);
    const auto n = static_cast<std::size_t>(individual.PieceCount);
    std::vector<std::uint8_t> placed(n, 0);
    for (std::uint8_t pass : {std::uint8_t{1}, std::uint8_t{0}}) {
        if (static_cast<std::size_t>(individual.PlacedCount) == n) break;
        for (std::size_t o = 0; o < n; ++o) {
            const auto k = static_cast<std::size_t>(individual.Order[o]);
            if (placed[k] != 0) continue;
            const std::int32_t partIndex = selection[k];
            const part2d_any& part = parts.Items[static_cast<std::size_t>(partIndex)];
            const search_detail::Placement placement = search_detail::ChoosePiecePosition(
                sheetCopy, gaps, part, individual.PermittedOrientations[k], pass, individual.Strategy, H, searchSet,
                engine, context.Work);
            if (TolerantCompare(placement.BottomY, H, engine.Precision()) >= 0 || placement.Record < 0) continue;
            TPiece_any& slot = individual.Pieces[static_cast<std::size_t>(individual.PlacedCount)];
            search_detail::ComputePlacementOffset(part, partIndex, placement, slot, W, H, engine, individual.UsedBox);
            ++individual.PlacedCount;
            individual.CoveredArea += part.NetArea;
            individual.Spread += part.NetArea * search_detail::PieceReach(slot, part, engine);
            placed[k] = 1;
            const TOrientation& record = part.Orientations[static_cast<std::size_t>(placement.Record)];
            const TGrid& stamp = stampSet[static_cast<std::size_t>(record.GridIndex)];
            TGrid::StampGrid(sheetCopy, stamp, placement.Column - shiftColumns, placement.Row - shiftRows);
            if (shiftColumnsLeft != shiftColumns)
                TGrid::StampGrid(sheetCopy, stamp, placement.Column - shiftColumnsLeft, placement.Row - shiftRows);
            gaps.Update(sheetCopy, placement.Row - shiftRows, stamp.RowCount);
            context.Work += stamp.RowCount;
        }
    }
}

bool LayoutComplete(const ChromosomeDemandNested& individual, const SheetSearchContext& context) {
    if (individual.PlacedCount == 0) return false;
    if (context.SeveralSheets && individual.PlacedCount == individual.PieceCount) return true;
    if (context.MostPieces >= 0 && individual.PlacedCount >= context.MostPieces) return true;
    return TolerantCompare(individual.CoveredArea, context.Sheet->NetArea, individual.Precision) >= 0;
}

namespace search_detail {

// The width in columns of a raster whose rows all hold the same single run, or -1.
std::int64_t RectangleRasterWidth(const TGrid& raster) {
    if (raster.RowCount <= 0 || raster.Rows.size() < static_cast<std::size_t>(raster.RowCount)) return -1;
    const TGridLine& head = raster.Row(0);
    if (head.Count() != 1 || head.Runs[0].End <= head.Runs[0].Start) return -1;
    for (std::int32_t i = 1; i < raster.RowCount; ++i) {
        const TGridLine& row = raster.Row(i);
        if (row.Count() != 1 || row.Runs[0].Start != head.Runs[0].Start || row.Runs[0].End != head.Runs[0].End) {
            return -1;
        }
    }
    return static_cast<std::int64_t>(head.Runs[0].End) - head.Runs[0].Start;
}

// The largest sum of whole multiples of lengths[first ..] not above limit, trying the multiples
// of each length in turn while steps last; false when they ran out.
bool LargestSumFrom(std::int64_t limit, const std::vector<std::int64_t>& lengths, std::size_t first,
                    std::int64_t& steps, std::int64_t& sum) {
    const std::int64_t length = lengths[first];
    if (first + 1 == lengths.size()) {
        sum = limit / length * length;
        return true;
    }
    sum = 0;
    for (std::int64_t used = 0; used <= limit && sum < limit; used += length) {
        if (--steps < 0) return false;
        std::int64_t rest = 0;
        if (!LargestSumFrom(limit - used, lengths, first + 1, steps, rest)) return false;
        sum = std::max(sum, used + rest);
    }
    return true;
}

}  // namespace search_detail

std::int64_t LargestSumOfMultiples(std::int64_t limit, const std::vector<std::int64_t>& lengths) {
    if (limit <= 0 || lengths.empty()) return 0;
    std::vector<std::int64_t> distinct = lengths;
    // The longest first: the fewest multiples to try before the next length fills the rest.
    std::sort(distinct.begin(), distinct.end(), std::greater<>());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::int64_t steps = 1 << 20;
    std::int64_t sum = 0;
    return search_detail::LargestSumFrom(limit, distinct, 0, steps, sum) ? sum : limit;
}

std::int32_t MostRectanglesOnSheet(const TGrid& sheet, const std::vector<const TGrid*>& orientations) {
    // The sheet: every row blocked left and right alike up to the raster's edges, with one free
    // stretch between.
    if (sheet.RowCount <= 0 || sheet.Rows.size() < static_cast<std::size_t>(sheet.RowCount) || orientations.empty()) {
        return -1;
    }
    const TGridLine& first = sheet.Row(0);
    if (first.Count() != 2 || first.Runs[0].Start > 0 || first.Runs[1].End < sheet.Width) return -1;
    for (std::int32_t i = 1; i < sheet.RowCount; ++i) {
        const TGridLine& row = sheet.Row(i);
        if (row.Count() != 2 || row.Runs[0].Start != first.Runs[0].Start || row.Runs[0].End != first.Runs[0].End ||
            row.Runs[1].Start != first.Runs[1].Start || row.Runs[1].End != first.Runs[1].End) {
            return -1;
        }
    }
    const std::int64_t stretch = static_cast<std::int64_t>(first.Runs[1].Start) - first.Runs[0].End;
    if (stretch <= 0) return -1;
    // Touching runs do not collide, so a rectangle takes its own width of columns and its own
    // row count, and a layout pushed left and down holds its rectangles within whole widths
    // across and whole heights up.
    std::vector<std::int64_t> widths;
    std::vector<std::int64_t> heights;
    std::int64_t smallest = -1;
    for (const TGrid* raster : orientations) {
        if (raster == nullptr) return -1;
        const std::int64_t width = search_detail::RectangleRasterWidth(*raster);
        if (width <= 0) return -1;
        widths.push_back(width);
        heights.push_back(raster->RowCount);
        const std::int64_t area = width * raster->RowCount;
        if (smallest < 0 || area < smallest) smallest = area;
    }
    const std::int64_t across = LargestSumOfMultiples(stretch, widths);
    const std::int64_t up = LargestSumOfMultiples(sheet.RowCount, heights);
    // A stretch of int32 columns can reach 2^32, so the area is taken in 128 bits.
    const __int128 most = static_cast<__int128>(across) * up / smallest;
    return static_cast<std::int32_t>(std::min<__int128>(most, INT32_MAX));
}

// --- genes -----------------------------------------------------------------------------------

namespace search_detail {

// Sets the record's byte and, with twin, its twin's; returns whether a twin was set.
bool SetWithTwin(std::vector<std::uint8_t>& genes, const part2d_any& part, std::int32_t record, bool twin) {
    if (record < 0 || static_cast<std::size_t>(record) >= genes.size()) return false;
    genes[static_cast<std::size_t>(record)] = 1;
    if (!twin) return false;
    const std::int32_t next = record + 1;
    if (next < part.OrientationCount && static_cast<std::size_t>(next) < genes.size() &&
        part.Orientations[static_cast<std::size_t>(next)].RotationIndex ==
            part.Orientations[static_cast<std::size_t>(record)].RotationIndex &&
        part.Orientations[static_cast<std::size_t>(next)].Mirrored != 0) {
        genes[static_cast<std::size_t>(next)] = 1;
        return true;
    }
    return false;
}

// The record turned by degrees from record, the angles taken round the full turn (a record at
// 270 finds the one at 90 turned by 180), with the same mirrored flag; -1 when there is none.
std::int32_t TurnedRecord(const part2d_any& part, std::int32_t record, double degrees, double precision) {
    if (record < 0 || record >= part.OrientationCount) return -1;
    const auto angleOf = [&part](std::int32_t j) {
        const std::int32_t rotation = part.Orientations[static_cast<std::size_t>(j)].RotationIndex;
        return rotation >= 0 && static_cast<std::size_t>(rotation) < part.PreparedAngles.size()
                   ? part.PreparedAngles[static_cast<std::size_t>(rotation)]
                   : 0.0;
    };
    const double target = std::fmod(angleOf(record) + degrees, 360.0);
    const std::uint8_t mirrored = part.Orientations[static_cast<std::size_t>(record)].Mirrored;
    for (std::int32_t j = 0; j < part.OrientationCount; ++j) {
        if (j == record || part.Orientations[static_cast<std::size_t>(j)].Mirrored != mirrored) continue;
        const double difference = std::fabs(std::fmod(angleOf(j) - target + 720.0, 360.0));
        if (TolerantCompare(std::min(difference, 360.0 - difference), 0.0, precision) == 0) return j;
    }
    return -1;
}

void ShuffleOrder(std::vector<std::int32_t>& order, LayoutRandom& random) {
    const auto n = static_cast<std::int32_t>(order.size());
    for (std::int32_t i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    for (std::int32_t i = n - 1; i >= 1; --i) {
        const std::int32_t j = random.Draw() % (i + 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
}

void Initialize(ChromosomeDemandNested& individual, std::int32_t position, const SheetSearchContext& context) {
    for (std::int32_t k = 0; k < individual.PieceCount; ++k) individual.Order[static_cast<std::size_t>(k)] = k;
    const part2d_array_any& parts = context.Engine->Parts();
    if (position <= 26) {
        // Without offspring positions (levels up to 27) nothing but the seeded individuals
        // searches: the alternating forms stand in for the orders the offspring would find.
        InitOrientationGenes(individual, parts, *context.Selection, position % 14, *context.Random,
                             context.Engine->Precision(), context.Engine->OptimizationLevel() <= 27);
        individual.Strategy = position > 13 ? 1 : 0;
    } else {
        ShuffleOrder(individual.Order, *context.Random);
        InitOrientationGenes(individual, parts, *context.Selection, 14, *context.Random, context.Engine->Precision(),
                             false);
        individual.Strategy = static_cast<std::uint8_t>(context.Random->Draw() % 2);
    }
}

// The mutation of the seeded positions 0 .. 26: they keep their order and orientations and may
// only flip the strategy (positions above 26 receive offspring, MutateOffspring).
void FlipStrategy(ChromosomeDemandNested& individual, const SheetSearchContext& context) {
    if (context.MutationGateA == 0 && context.MutationGateB == 0) {
        const std::int32_t d = context.Random->Draw();
        if (d / 32767.0 < 0.001) individual.Strategy = individual.Strategy != 0 ? 0 : 1;
    }
}

// The search's order: the fitness first; of two layouts the fitness finds equal, the one that
// keeps closer to its starting corner.
bool RanksAbove(const ChromosomeDemandNested& a, const ChromosomeDemandNested& b, const TQuillonCut2D& engine) {
    if (IsBetterLayout(a, b, engine)) return true;
    if (IsBetterLayout(b, a, engine)) return false;
    return TolerantCompare(a.Spread, b.Spread, a.Precision * (1.0 + std::fabs(b.Spread))) < 0;
}

// What the offspring's mutation reads besides the individual: the selection index of every part
// and scratch lists kept from one mutation to the next.
struct OffspringAids {
    std::vector<std::int32_t> PieceOfPart;  // part input index -> index in the selection, or -1
    // Per piece of the selection the first piece equal to it: exchanging two equal pieces would
    // only repeat a layout.
    std::vector<std::int32_t> Kind;
    std::vector<std::uint8_t> Placed;
    std::vector<std::pair<double, std::int32_t>> Reach;
};

// A piece whose place decides the layout: with even odds one the layout left out, or else one
// of the sixth of the placed pieces that reach farthest from the starting corner; otherwise any
// piece.
std::int32_t PickPiece(const ChromosomeDemandNested& individual, OffspringAids& aids, const SheetSearchContext& context) {
    LayoutRandom& random = *context.Random;
    const std::int32_t n = individual.PieceCount;
    if (random.Draw() % 2 != 0 || individual.PlacedCount == 0) return random.Draw() % n;
    const part2d_array_any& parts = context.Engine->Parts();
    aids.Placed.assign(static_cast<std::size_t>(n), 0);
    aids.Reach.clear();
    for (std::int32_t i = 0; i < individual.PlacedCount; ++i) {
        const TPiece_any& piece = individual.Pieces[static_cast<std::size_t>(i)];
        const std::int32_t k = aids.PieceOfPart[static_cast<std::size_t>(piece.PartIndex)];
        if (k < 0) continue;
        aids.Placed[static_cast<std::size_t>(k)] = 1;
        aids.Reach.emplace_back(PieceReach(piece, parts.Items[static_cast<std::size_t>(piece.PartIndex)], *context.Engine), k);
    }
    if (individual.PlacedCount < n) {
        const std::int32_t left = n - individual.PlacedCount;
        std::int32_t skip = random.Draw() % left;
        for (std::int32_t k = 0; k < n; ++k) {
            if (aids.Placed[static_cast<std::size_t>(k)] != 0) continue;
            if (skip-- == 0) return k;
        }
    }
    if (aids.Reach.empty()) return random.Draw() % n;
    const auto top = std::max<std::size_t>(1, aids.Reach.size() / 6);
    std::partial_sort(aids.Reach.begin(), aids.Reach.begin() + static_cast<std::ptrdiff_t>(top), aids.Reach.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    return aids.Reach[static_cast<std::size_t>(random.Draw()) % top].second;
}

// The mutation of an offspring: small steps, each on a piece that matters (see PickPiece): moved
// earlier in the order, exchanged with another piece or its neighbour, or given other
// orientations to try first. Mostly one step; the longer the search has gone without gain, the
// more steps it may take (up to reach), so that it leaves a layout it cannot improve by small
// changes. The strategy flips as in FlipStrategy.
void MutateOffspring(ChromosomeDemandNested& individual, OffspringAids& aids, std::int32_t reach,
                     const SheetSearchContext& context, std::int32_t leastSteps = 1) {
    LayoutRandom& random = *context.Random;
    const std::int32_t n = individual.PieceCount;
    if (n > 1) {
        std::int32_t steps = leastSteps;
        while (steps < reach && random.Draw() % 3 != 0) ++steps;
        for (std::int32_t step = 0; step < steps; ++step) {
            const std::int32_t k = PickPiece(individual, aids, context);
            auto& order = individual.Order;
            const auto at = static_cast<std::int32_t>(std::find(order.begin(), order.end(), k) - order.begin());
            if (at >= n) continue;
            auto& genes = individual.PermittedOrientations[static_cast<std::size_t>(k)];
            const auto kindAt = [&](std::int32_t i) { return aids.Kind[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]; };
            std::int32_t kind = random.Draw() % 4;
            if (kind == 2 && genes.size() < 2) kind = 1;
            if (kind == 0 && at == 0) kind = 3;
            if (kind == 0) {
                // Earlier in the order: every piece between moves one place on.
                const std::int32_t to = random.Draw() % at;
                std::rotate(order.begin() + to, order.begin() + at, order.begin() + at + 1);
            } else if (kind == 1) {
                // Exchanged with a piece of another kind.
                for (int attempt = 0; attempt < 4; ++attempt) {
                    const std::int32_t other = random.Draw() % n;
                    if (kindAt(other) == kindAt(at)) continue;
                    std::swap(order[static_cast<std::size_t>(at)], order[static_cast<std::size_t>(other)]);
                    break;
                }
            } else if (kind == 2) {
                const std::size_t byte = static_cast<std::size_t>(random.Draw()) % genes.size();
                if (random.Draw() % 2 == 0) {
                    // One orientation only.
                    std::fill(genes.begin(), genes.end(), std::uint8_t{0});
                    genes[byte] = 1;
                } else {
                    genes[byte] = genes[byte] != 0 ? 0 : 1;
                }
            } else {
                // Exchanged with the nearest piece of another kind after it (or else before it).
                std::int32_t other = at + 1;
                while (other < n && kindAt(other) == kindAt(at)) ++other;
                if (other >= n) {
                    other = at - 1;
                    while (other >= 0 && kindAt(other) == kindAt(at)) --other;
                }
                if (other >= 0) std::swap(order[static_cast<std::size_t>(at)], order[static_cast<std::size_t>(other)]);
            }
        }
    }
    FlipStrategy(individual, context);
}

// An offspring of two parents: a stretch of the first parent's order keeps its places, the other
// pieces follow in the order of the second parent; each piece keeps the orientations to try
// first of the parent whose order placed it. The strategy is the first parent's.
void CrossOver(ChromosomeDemandNested& offspring, const ChromosomeDemandNested& first,
               const ChromosomeDemandNested& second, OffspringAids& aids, LayoutRandom& random) {
    const std::int32_t n = first.PieceCount;
    offspring.Assign(first);
    if (n < 3) return;
    std::int32_t from = random.Draw() % n;
    std::int32_t to = random.Draw() % n;
    if (from > to) std::swap(from, to);
    aids.Placed.assign(static_cast<std::size_t>(n), 0);
    for (std::int32_t i = from; i <= to; ++i) aids.Placed[static_cast<std::size_t>(first.Order[static_cast<std::size_t>(i)])] = 1;
    std::int32_t slot = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = second.Order[static_cast<std::size_t>(i)];
        if (aids.Placed[static_cast<std::size_t>(k)] != 0) continue;
        if (slot == from) slot = to + 1;
        offspring.Order[static_cast<std::size_t>(slot++)] = k;
        offspring.PermittedOrientations[static_cast<std::size_t>(k)] = second.PermittedOrientations[static_cast<std::size_t>(k)];
    }
}

// The parent of an offspring: the best individual of the population in one case of four,
// otherwise the best of three drawn at random from positions 0 .. count - 1.
std::int32_t ChooseParent(const std::vector<ChromosomeDemandNested>& population, std::int32_t count,
                          std::int32_t leader, const SheetSearchContext& context) {
    LayoutRandom& random = *context.Random;
    if (random.Draw() % 4 == 0) return leader;
    std::int32_t chosen = random.Draw() % count;
    for (int round = 0; round < 2; ++round) {
        const std::int32_t rival = random.Draw() % count;
        if (RanksAbove(population[static_cast<std::size_t>(rival)], population[static_cast<std::size_t>(chosen)],
                       *context.Engine)) {
            chosen = rival;
        }
    }
    return chosen;
}

}  // namespace search_detail

void InitOrientationGenes(ChromosomeDemandNested& individual, const part2d_array_any& parts,
                          const std::vector<std::int32_t>& selection, std::int32_t heuristic, LayoutRandom& random,
                          double precision, bool alternate) {
    bool anyTwin = false;
    for (std::size_t k = 0; k < selection.size(); ++k) {
        const part2d_any& part = parts.Items[static_cast<std::size_t>(selection[k])];
        auto& genes = individual.PermittedOrientations[k];
        if (heuristic >= 12) {
            for (std::size_t j = 0; j < genes.size(); ++j) {
                if (heuristic == 12) {
                    genes[j] = j < part.Orientations.size() && part.Orientations[j].Mirrored == 0 ? 1 : 0;
                } else if (heuristic == 13) {
                    genes[j] = 1;
                } else {
                    genes[j] = static_cast<std::uint8_t>(random.Draw() % 2);
                }
            }
            continue;
        }
        std::fill(genes.begin(), genes.end(), std::uint8_t{0});
        if (genes.empty()) continue;
        const bool height = heuristic == 0 || heuristic == 1 || heuristic == 4 || heuristic == 5 || heuristic == 8 ||
                            heuristic == 9;
        const bool twin = heuristic % 2 == 1;
        const std::int32_t first = height ? part.FindLeastHeightOrientation(precision) : part.FindLeastWidthOrientation(precision);
        anyTwin = search_detail::SetWithTwin(genes, part, first, twin) || anyTwin;
        if (heuristic >= 4 && heuristic <= 7) {
            const std::int32_t turned = part.FindOrientationAtAngle(first, 180.0, precision);
            anyTwin = search_detail::SetWithTwin(genes, part, turned, twin) || anyTwin;
        } else if (heuristic >= 8) {
            std::int32_t record = first;
            for (int step = 0; step < 3; ++step) {
                record = part.FindOrientationAtAngle(record, 90.0, precision);
                if (record < 0) break;
                anyTwin = search_detail::SetWithTwin(genes, part, record, twin) || anyTwin;
            }
        }
    }
    // Without mirrored records a heuristic with twins would repeat the one before it. With
    // alternate it takes the alternating form instead: the pieces take turns with one record and
    // the record turned by 180 from it, so that neighbours in the order can interlock (two Ls
    // into a frame): 1 and 3 start with the heuristic's first record, 5 and 7 with its turned
    // one, 9 and 11 alternate the records at + 90 and + 270.
    if (alternate && heuristic < 12 && heuristic % 2 == 1 && !anyTwin) {
        for (std::size_t k = 0; k < selection.size(); ++k) {
            const part2d_any& part = parts.Items[static_cast<std::size_t>(selection[k])];
            auto& genes = individual.PermittedOrientations[k];
            if (genes.empty()) continue;
            std::fill(genes.begin(), genes.end(), std::uint8_t{0});
            const bool height = heuristic == 1 || heuristic == 5 || heuristic == 9;
            std::int32_t one =
                height ? part.FindLeastHeightOrientation(precision) : part.FindLeastWidthOrientation(precision);
            if (heuristic >= 9) {
                const std::int32_t quarter = search_detail::TurnedRecord(part, one, 90.0, precision);
                if (quarter >= 0) one = quarter;
            }
            const std::int32_t other = search_detail::TurnedRecord(part, one, 180.0, precision);
            const bool turnedFirst = heuristic == 5 || heuristic == 7;
            const bool turn = (k % 2 == 1) != turnedFirst;
            search_detail::SetWithTwin(genes, part, turn && other >= 0 ? other : one, false);
        }
    }
}

bool AcceptOffspring(ChromosomeDemandNested& individual, ChromosomeDemandNested& offspring, const TQuillonCut2D& engine) {
    if (search_detail::RanksAbove(individual, offspring, engine)) return false;
    std::swap(individual, offspring);
    return true;
}

bool SearchConverged(std::int32_t generationsWithoutGain, std::int32_t lastGainGeneration, bool offspring) {
    return generationsWithoutGain >= std::max<std::int32_t>(offspring ? 12 : 4, lastGainGeneration);
}

bool SearchRenewed(std::int32_t renewalsWithoutGain) { return renewalsWithoutGain < 6; }

bool SearchExhausted(std::int32_t generationsWithoutBetter, std::int32_t bestGeneration) {
    return generationsWithoutBetter >= std::max(kSearchLeastGenerations, bestGeneration);
}

bool SearchSpent(std::int64_t work, std::int32_t level) {
    return level > 27 && work >= static_cast<std::int64_t>(level) * kSearchWorkPerLevel;
}

namespace search_detail {

// A renewal of the positions above 26: in equal shares each becomes a copy of the best layout
// of the line or stays itself, shaken by a run of mutation steps on about a sixth of the pieces,
// or starts afresh as a random individual; it takes its place whatever its rank. So the search
// starts new branches near the best layout and far from it instead of circling in the one it has
// settled in. A fresh line (fresh) makes every position above 26 a random individual. Returns
// false when a stop request ended it.
bool RenewOffspringPositions(std::vector<ChromosomeDemandNested>& population, const ChromosomeDemandNested& best,
                             OffspringAids& aids, const SheetSearchContext& context, bool fresh) {
    TQuillonCut2D& engine = *context.Engine;
    const std::int32_t level = engine.OptimizationLevel();
    LayoutRandom& random = *context.Random;
    for (std::int32_t m = 27; m < level; ++m) {
        ChromosomeDemandNested& individual = population[static_cast<std::size_t>(m)];
        const std::int32_t source = fresh ? 2 : random.Draw() % 3;
        if (source == 2) {
            Initialize(individual, m, context);
        } else {
            if (source == 0) individual.Assign(best);
            const std::int32_t shake = 2 + individual.PieceCount / 6;
            MutateOffspring(individual, aids, 2 * shake, context, shake);
        }
        individual.Precision = engine.Precision();
        EvaluateIndividual(individual, context);
        if (LayoutComplete(individual, context)) NestingRun::SetIdle(engine, true);
        NestingRun::RaiseProgress(engine);
        if (NestingRun::StopRequested(engine)) return false;
        if (NestingRun::Idle(engine)) return true;
    }
    return true;
}

}  // namespace search_detail

void EvolveSheetLayout(ChromosomeDemandNested& best, const SheetSearchContext& context) {
    TQuillonCut2D& engine = *context.Engine;
    const std::int32_t level = engine.OptimizationLevel();
    const std::int32_t size = level <= 26 ? level : 2 * level - 26;
    const std::int64_t startWork = context.Work;
    std::vector<ChromosomeDemandNested> population(static_cast<std::size_t>(size));
    for (auto& individual : population) {
        individual.AllocateGenes(engine.Parts(), *context.Selection);
        individual.Precision = engine.Precision();
    }
    ChromosomeDemandNested trial;
    trial.AllocateGenes(engine.Parts(), *context.Selection);
    trial.Precision = engine.Precision();
    const auto at = [&population](std::int32_t i) -> ChromosomeDemandNested& {
        return population[static_cast<std::size_t>(i)];
    };
    search_detail::OffspringAids aids;
    aids.PieceOfPart.assign(static_cast<std::size_t>(engine.Parts().Count), -1);
    aids.Kind.assign(context.Selection->size(), 0);
    for (std::size_t k = 0; k < context.Selection->size(); ++k) {
        const std::int32_t part = (*context.Selection)[k];
        aids.PieceOfPart[static_cast<std::size_t>(part)] = static_cast<std::int32_t>(k);
        aids.Kind[k] = static_cast<std::int32_t>(k);
        // Equal parts follow each other in the selection.
        if (k > 0 && part2d_any::IsEqual(engine.Parts().Items[static_cast<std::size_t>(part)],
                                         engine.Parts().Items[static_cast<std::size_t>((*context.Selection)[k - 1])],
                                         engine.RotationCenter(), engine.Precision())) {
            aids.Kind[k] = aids.Kind[k - 1];
        }
    }

    // First population.
    std::int32_t last = level - 1;
    for (std::int32_t i = 0; i < level; ++i) {
        search_detail::Initialize(at(i), i, context);
        at(i).Precision = engine.Precision();
        std::int32_t copyOf = -1;
        for (std::int32_t j = 0; j < i && copyOf < 0; ++j) {
            if (at(i).IsSameGenome(at(j))) copyOf = j;
        }
        if (copyOf >= 0) {
            at(i).Assign(at(copyOf));
        } else {
            EvaluateIndividual(at(i), context);
        }
        if (LayoutComplete(at(i), context)) NestingRun::SetIdle(engine, true);
        NestingRun::RaiseProgress(engine);
        if (NestingRun::StopRequested(engine) || NestingRun::Idle(engine)) {
            last = i;
            break;
        }
    }
    std::int32_t leader = 0;
    for (std::int32_t i = 0; i <= last; ++i) {
        if (IsBetterLayout(at(i), best, engine)) best.Assign(at(i));
        if (search_detail::RanksAbove(at(i), at(leader), engine)) leader = i;
    }

    // Generations. The seeded positions 0 .. 26 only try a flipped strategy. Every position above
    // 26 receives an offspring: a copy of a parent chosen from the whole population, mutated on
    // the pieces that decide its layout, which takes the position's place unless it is worse than
    // the individual there. So good layouts spread through the population while each position
    // keeps its own line until an offspring is at least as good.
    // The search goes on while it finds better layouts, or (in the first round of a line) layouts
    // as good that keep closer to the starting corner (they lead to better ones).
    // When it has stalled, a search with offspring positions renews them (RenewOffspringPositions)
    // and counts its generations afresh. A line of search ends when six renewals in a row found no
    // better layout than the line's best (SearchRenewed); then a fresh line starts from the seeded
    // positions and random ones, free of the layouts the last line settled in, only where the
    // line before gained: found a better layout than everything before it, or, for the first line,
    // any gain at all over the first population (a layout as good that keeps closer to the
    // corner counts there too). A first line that moved the search on says nothing yet about
    // whether an independent line pays: on some strips the first line only moves along layouts
    // of the first population's length and the second finds the better one. Independent lines
    // reach layouts a single line misses, and a search that still finds better layouts goes on.
    // Over all its lines the search ends once it has gone as long without a better layout as it
    // took to find its best (SearchExhausted), or once it has spent the raster work its level
    // allows (SearchSpent), which on a fine raster comes long before.
    // Without offspring positions a stalled search ends, and so does the search of a sheet when
    // the run fills several: after four generations in a row without a better layout (the parts
    // it leaves go to the next sheet). A complete layout (LayoutComplete) ends the search at once,
    // in the first population as in the generations and renewals.
    ChromosomeDemandNested lineBest;
    lineBest.Assign(best);
    // Whether the current line gained (see above); a search whose generations gain nothing at
    // all ends with its first line.
    bool lineFoundBest = false;
    bool firstLine = true;
    bool firstRound = true;
    std::int32_t withoutGain = 0;
    std::int32_t generation = 0;
    std::int32_t lastGain = 0;
    std::int32_t roundStart = 0;
    std::int32_t renewalsWithoutGain = 0;
    std::int32_t bestGeneration = 0;
    bool roundGain = false;
    ChromosomeDemandNested previousLeader;
    for (;;) {
        NestingRun::RaiseProgress(engine);
        if (NestingRun::StopRequested(engine) || NestingRun::Idle(engine)) return;
        ++generation;
        previousLeader.Assign(at(leader));
        std::int32_t lastPosition = level - 1;
        for (std::int32_t m = 0; m < level; ++m) {
            if (m <= 26) {
                trial.Assign(at(m));
                trial.Precision = engine.Precision();
                search_detail::FlipStrategy(trial, context);
                // An unchanged copy would only repeat the evaluation of its original.
                if (trial.Strategy != at(m).Strategy) {
                    EvaluateIndividual(trial, context);
                    if (IsBetterLayout(trial, at(m), engine)) at(m).Assign(trial);
                    if (LayoutComplete(trial, context)) NestingRun::SetIdle(engine, true);
                }
            } else {
                ChromosomeDemandNested& spare = at(m + level - 26);
                const std::int32_t parent = search_detail::ChooseParent(population, level, leader, context);
                if (context.Random->Draw() % 4 == 0) {
                    const std::int32_t other = search_detail::ChooseParent(population, level, leader, context);
                    search_detail::CrossOver(spare, at(parent), at(other), aids, *context.Random);
                } else {
                    spare.Assign(at(parent));
                }
                spare.Precision = engine.Precision();
                search_detail::MutateOffspring(spare, aids, 4 + 2 * withoutGain, context);
                EvaluateIndividual(spare, context);
                if (LayoutComplete(spare, context)) NestingRun::SetIdle(engine, true);
                // A copy of the leader's layout takes no other place: the population stays diverse.
                if (m == leader || search_detail::RanksAbove(at(leader), spare, engine) ||
                    search_detail::RanksAbove(spare, at(leader), engine)) {
                    AcceptOffspring(at(m), spare, engine);
                }
            }
            if (search_detail::RanksAbove(at(m), at(leader), engine)) leader = m;
            NestingRun::RaiseProgress(engine);
            if (NestingRun::StopRequested(engine) || NestingRun::Idle(engine)) {
                lastPosition = m;
                break;
            }
        }
        std::int32_t c = 0;
        for (std::int32_t i = 1; i <= lastPosition; ++i) {
            if (IsBetterLayout(at(i), at(c), engine)) c = i;
        }
        // After a renewal only a better layout counts as a gain: the renewed positions would
        // otherwise keep the round going on layouts as long as the best one. A sheet of a run of
        // several counts only better layouts from the start.
        bool gain = firstRound && !context.SeveralSheets &&
                    search_detail::RanksAbove(at(leader), previousLeader, engine);
        if (IsBetterLayout(at(c), lineBest, engine)) {
            lineBest.Assign(at(c));
            gain = true;
            roundGain = true;
        }
        if (IsBetterLayout(at(c), best, engine)) {
            best.Assign(at(c));
            lineFoundBest = true;
            bestGeneration = generation;
        }
        if (gain && firstLine) lineFoundBest = true;
        // A complete layout ends the search with the next generation's start, and so does a
        // search that has gone as many generations without a better layout as it took to find
        // its best one (and at least kSearchLeastGenerations), whatever its lines and renewals,
        // or that has spent the work its level allows (SearchSpent).
        if (NestingRun::Idle(engine)) continue;
        if (SearchExhausted(generation - bestGeneration, bestGeneration) ||
            SearchSpent(context.Work - startWork, level)) {
            NestingRun::SetIdle(engine, true);
            continue;
        }
        if (gain) {
            withoutGain = 0;
            lastGain = generation;
            continue;
        }
        // A sheet of a run of several ends as the search of one sheet was first made to: after
        // four generations in a row without a better layout.
        ++withoutGain;
        const bool stalled = context.SeveralSheets ? withoutGain >= 4
                                                   : SearchConverged(withoutGain, lastGain - roundStart, level > 27);
        if (!stalled) continue;
        withoutGain = 0;
        renewalsWithoutGain = roundGain ? 0 : renewalsWithoutGain + 1;
        roundGain = false;
        if (level <= 27 || context.SeveralSheets) {
            NestingRun::SetIdle(engine, true);
            continue;
        }
        const bool freshLine = !SearchRenewed(renewalsWithoutGain);
        if (freshLine) {
            if (!lineFoundBest) {
                NestingRun::SetIdle(engine, true);
                continue;
            }
            lineFoundBest = false;
            firstLine = false;
            renewalsWithoutGain = 0;
        }
        if (!search_detail::RenewOffspringPositions(population, lineBest, aids, context, freshLine)) return;
        if (NestingRun::Idle(engine)) {
            // A renewal reached a complete layout.
            for (std::int32_t i = 27; i < level; ++i) {
                if (IsBetterLayout(at(i), best, engine)) best.Assign(at(i));
            }
            continue;
        }
        leader = 0;
        for (std::int32_t i = 1; i < level; ++i) {
            if (search_detail::RanksAbove(at(i), at(leader), engine)) leader = i;
        }
        if (freshLine) {
            std::int32_t first = 0;
            for (std::int32_t i = 1; i < level; ++i) {
                if (IsBetterLayout(at(i), at(first), engine)) first = i;
            }
            lineBest.Assign(at(first));
            if (IsBetterLayout(lineBest, best, engine)) {
                best.Assign(lineBest);
                lineFoundBest = true;
                bestGeneration = generation;
            }
        }
        firstRound = freshLine;
        roundStart = generation;
        lastGain = generation;
    }
}

// --- sheets ----------------------------------------------------------------------------------

namespace search_detail {

void SelectSheetPieces(TQuillonCut2D& engine, std::int32_t position, std::vector<std::int32_t>& selection,
                       std::int32_t& gateA, std::int32_t& gateB) {
    gateA = 1;
    gateB = 1;
    selection.clear();
    const part2d_array_any& parts = engine.Parts();
    const solutie& solution = engine.Solution();
    const std::vector<std::int32_t>& order = NestingRun::PartOrder(engine);
    const stock2d_any& sheet =
        engine.Stocks().Items[static_cast<std::size_t>(NestingRun::StockOrder(engine)[static_cast<std::size_t>(position)])];
    const auto unplaced = [&](std::int32_t index) {
        const part2d_any& part = parts.Items[static_cast<std::size_t>(index)];
        return !part.Excluded && part.OrientationCount > 0 &&
               solution.PartStockIndex[static_cast<std::size_t>(index)] == solution.StockCount;
    };
    const auto n = static_cast<std::int32_t>(order.size());
    std::int32_t i = 0;
    while (i < n) {
        std::int32_t end = i;
        while (end < n - 1 && parts.Runs[static_cast<std::size_t>(end)] != 1) ++end;
        const std::int32_t first = order[static_cast<std::size_t>(i)];
        if (unplaced(first)) {
            const part2d_any& part = parts.Items[static_cast<std::size_t>(first)];
            if (part.Type == 0) {
                gateA = 0;
                if (part.RotationCount > 1) gateB = 0;
            }
            double sum = 0.0;
            for (std::int32_t k = i; k <= end; ++k) {
                const std::int32_t index = order[static_cast<std::size_t>(k)];
                if (!unplaced(index)) continue;
                const double area = std::fabs(parts.Items[static_cast<std::size_t>(index)].SignedArea);
                if (TolerantCompare(sum + area, sheet.NetArea, engine.Precision()) <= 0) {
                    selection.push_back(index);
                    sum += area;
                }
            }
            i = end + 1;
        } else {
            ++i;
        }
    }
}

std::int32_t RepeatLayoutOnEqualSheets(TQuillonCut2D& engine, const ChromosomeTS& layout, std::int32_t length,
                                       std::int32_t position) {
    solutie& solution = NestingRun::Solution(engine);
    const part2d_array_any& parts = engine.Parts();
    const std::vector<std::int32_t>& stockOrder = NestingRun::StockOrder(engine);
    std::int32_t i = 1;
    for (; i < length; ++i) {
        const std::int32_t target = stockOrder[static_cast<std::size_t>(position + i)];
        auto copy = std::make_unique<ChromosomeTS>();
        copy->Assign(layout);
        bool ok = true;
        for (TPiece_any& piece : copy->Pieces) {
            const part2d_any& model = parts.Items[static_cast<std::size_t>(piece.PartIndex)];
            std::int32_t k = 0;
            for (; k < parts.Count; ++k) {
                const part2d_any& candidate = parts.Items[static_cast<std::size_t>(k)];
                if (!candidate.Excluded && solution.PartStockIndex[static_cast<std::size_t>(k)] == solution.StockCount &&
                    part2d_any::IsEqual(candidate, model, engine.RotationCenter(), engine.Precision())) {
                    break;
                }
            }
            if (k == parts.Count) {
                ok = false;
                break;
            }
            const part2d_any& chosen = parts.Items[static_cast<std::size_t>(k)];
            piece.PartIndex = k;
            piece.PartUserDefinedData = chosen.UserDefinedData;
            for (std::int32_t h = 0; piece.Holes && h < piece.NumberOfHoles && chosen.Holes && h < chosen.NumberOfHoles; ++h) {
                piece.Holes[h].UserDefinedData = chosen.Holes[h].UserDefinedData;
            }
            solution.PartStockIndex[static_cast<std::size_t>(k)] = target;
        }
        if (!ok) {
            for (auto& entry : solution.PartStockIndex) {
                if (entry == target) entry = solution.StockCount;
            }
            break;
        }
        copy->StockIndex = target;
        solution.StockSheetIndex[static_cast<std::size_t>(target)] = solution.Sheets.Count();
        solution.TotalArea += layout.CoveredArea;
        solution.PlacedPartCount += layout.PieceCount;
        solution.Sheets.Append(std::move(copy));
    }
    return i;
}

// The most pieces any layout of a selection of equal rectangles can hold on the sheet
// (MostRectanglesOnSheet), when that is fewer than the selection holds; else -1. Only where the
// searched rasters are the stamped ones (CutterType 0): their widths are the distances of
// neighbouring pieces.
std::int32_t SelectionMostPieces(TQuillonCut2D& engine, const stock2d_any& sheet,
                                 const std::vector<std::int32_t>& selection) {
    if (engine.CutterType() != 0 || selection.empty()) return -1;
    const part2d_array_any& parts = engine.Parts();
    const part2d_any& part = parts.Items[static_cast<std::size_t>(selection.front())];
    if (part.Type != 0) return -1;
    for (std::size_t k = 1; k < selection.size(); ++k) {
        if (!part2d_any::IsEqual(parts.Items[static_cast<std::size_t>(selection[k])], part, engine.RotationCenter(),
                                 engine.Precision())) {
            return -1;
        }
    }
    const TGridArray& rasters = NestingRun::InflatedGrids(engine);
    std::vector<const TGrid*> orientations;
    for (const TOrientation& record : part.Orientations) {
        if (record.GridIndex < 0 || static_cast<std::size_t>(record.GridIndex) >= rasters.size()) return -1;
        orientations.push_back(&rasters[static_cast<std::size_t>(record.GridIndex)]);
    }
    const TGrid& sheetRaster = NestingRun::StockGrids(engine)[static_cast<std::size_t>(sheet.RasterIndex)];
    const std::int32_t most = MostRectanglesOnSheet(sheetRaster, orientations);
    return most >= 0 && static_cast<std::size_t>(most) < selection.size() ? most : -1;
}

}  // namespace search_detail

void NestingRun::OptimizeSheets(TQuillonCut2D& e) {
    LayoutRandom random;
    random.Seed(e.randomSeed_);
    solutie& solution = e.solution_;
    std::int32_t a = 0;
    std::vector<std::int32_t> selection;
    std::int32_t sheetsInRun = 0;
    for (const stock2d_any& sheet : e.stocks_.Items) {
        if (!sheet.Excluded && sheet.RasterIndex >= 0) ++sheetsInRun;
    }
    while (solution.Sheets.Count() < solution.StockCount && a < solution.StockCount &&
           solution.PlacedPartCount < solution.PartCount) {
        e.idleFlag_ = 0;
        const std::int32_t stockIndex = e.stockOrder_[static_cast<std::size_t>(a)];
        const stock2d_any& sheet = e.stocks_.Items[static_cast<std::size_t>(stockIndex)];
        if (sheet.Excluded || sheet.RasterIndex < 0) {
            // Left out of the run: the next sheet is tried.
            ++a;
            continue;
        }
        SheetSearchContext context;
        context.Engine = &e;
        context.Sheet = &sheet;
        context.Selection = &selection;
        context.Random = &random;
        search_detail::SelectSheetPieces(e, a, selection, context.MutationGateA, context.MutationGateB);
        if (selection.empty()) break;
        context.SeveralSheets = sheetsInRun > 1;
        context.MostPieces = search_detail::SelectionMostPieces(e, sheet, selection);
        ChromosomeDemandNested best;
        best.AllocateGenes(e.parts_, selection);
        best.Precision = e.precision_;
        EvolveSheetLayout(best, context);
        if (best.CoveredArea > 0) {
            solution.StockSheetIndex[static_cast<std::size_t>(stockIndex)] = solution.Sheets.Count();
            auto layout = std::make_unique<ChromosomeTS>();
            layout->PieceCount = best.PlacedCount;
            layout->AllocatePieces();
            DecodeIndividual(best, *layout, stockIndex, e);
            layout->StockIndex = stockIndex;
            solution.TotalArea += layout->CoveredArea;
            solution.PlacedPartCount += layout->PieceCount;
            const ChromosomeTS* stored = layout.get();
            solution.Sheets.Append(std::move(layout));
            std::int32_t end = a + 1;
            // A sheet left out of the run ends the run of equal sheets: nothing is repeated onto it.
            while (end < solution.StockCount) {
                const stock2d_any& next = e.stocks_.Items[static_cast<std::size_t>(e.stockOrder_[static_cast<std::size_t>(end)])];
                if (next.Excluded || !stock2d_any::IsEqual(next, sheet, e.precision_)) break;
                ++end;
            }
            if (end > a + 1) a += search_detail::RepeatLayoutOnEqualSheets(e, *stored, end - a, a) - 1;
        } else {
            a += e.stocks_.Runs[static_cast<std::size_t>(a)] - 1;
        }
        ++a;
        if (e.stopFlag_ != 0) break;
    }
}

// --- decoding --------------------------------------------------------------------------------

namespace search_detail {

struct PlaceTransform {
    TPoint2D Centre;
    double Angle = 0.0;
    bool Mirrored = false;
    double OffsetX = 0.0;
    double OffsetY = 0.0;

    TPoint2D Point(const TPoint2D& p) const {
        TPoint2D q = RotatePoint(p, Centre, Angle);
        if (Mirrored) q.X = -q.X;
        return TPoint2D(q.X + OffsetX, q.Y + OffsetY);
    }
};

TPolygon PlacePolygon(const TPolygon& source, const PlaceTransform& transform) {
    TPolygon placed(source.Count);
    for (std::int32_t i = 0; i < source.Count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const TPolygonVertex& v = source.Vertices[slot];
        const TPoint2D p = transform.Point(TPoint2D(v.X, v.Y));
        placed.Vertices[slot] = TPolygonVertex(p.X, p.Y, v.UserDefinedData);
        placed.Edges[slot] = source.Edges[slot];
        if (source.Edges[slot].IsArc != 0) {
            placed.Edges[slot].Centre = transform.Point(source.Edges[slot].Centre);
            if (transform.Mirrored) placed.Edges[slot].Direction = source.Edges[slot].Direction == 0 ? 1 : 0;
        }
    }
    return placed;
}

}  // namespace search_detail

void DecodeIndividual(const ChromosomeDemandNested& individual, ChromosomeTS& layout, std::int32_t stockIndex,
                      TQuillonCut2D& engine) {
    solutie& solution = NestingRun::Solution(engine);
    const part2d_array_any& parts = engine.Parts();
    const stock2d_any& sheet = engine.Stocks().Items[static_cast<std::size_t>(stockIndex)];
    double sx = 0.0;
    double sy = 0.0;
    if (sheet.Type == 0) {
        sx = sheet.Outline->BoundingBox.MinX;
        sy = sheet.Outline->BoundingBox.MinY;
    } else {
        const double reduced = sheet.Circle->Radius - sheet.TrimMargin;
        sx = sheet.Circle->Centre.X - reduced;
        sy = sheet.Circle->Centre.Y - reduced;
    }
    const double d = engine.CutterDiameter();
    const bool cutterType1 = engine.CutterType() == 1;
    for (std::int32_t i = 0; i < individual.PlacedCount; ++i) {
        TPiece_any& piece = layout.Pieces[static_cast<std::size_t>(i)];
        piece.Assign(individual.Pieces[static_cast<std::size_t>(i)]);
        const part2d_any& part = parts.Items[static_cast<std::size_t>(piece.PartIndex)];
        solution.PartStockIndex[static_cast<std::size_t>(piece.PartIndex)] = stockIndex;
        piece.PartUserDefinedData = part.UserDefinedData;
        const bool mirrored = piece.FaceRotated == 1;
        const double px = piece.PlacementX;
        const double py = piece.PlacementY;
        const TOffsetPolygon* P = nullptr;
        double u = 0.0;
        double v = 0.0;
        if (part.Type == 0) {
            P = &NestingRun::DecodeOutlines(engine)[static_cast<std::size_t>(piece.PartIndex)][static_cast<std::size_t>(piece.RotationIndex)];
            u = mirrored ? -P->OffsetMaxX : P->OffsetMinX;
            v = P->OffsetMinY;
        } else {
            u = mirrored ? -part.InflatedCircle->OffsetMaxX : part.InflatedCircle->OffsetMinX;
            v = part.InflatedCircle->OffsetMinY;
        }
        if (!cutterType1) {
            piece.OffsetX = px - u + sx;
            piece.OffsetY = py - v + sy;
            piece.InflatedOffsetX = piece.OffsetX - d;
            piece.InflatedOffsetY = piece.OffsetY - d;
        } else {
            piece.OffsetX = px - u + sx - d;
            piece.OffsetY = py - v + sy - d;
            piece.InflatedOffsetX = px - u + sx - 2 * d;
            piece.InflatedOffsetY = py - v + sy - 2 * d;
        }
        search_detail::PlaceTransform transform;
        transform.Centre = TPoint2D(part.RotationCenterX, part.RotationCenterY);
        transform.Angle = part.PreparedAngles[static_cast<std::size_t>(piece.RotationIndex)];
        transform.Mirrored = mirrored;
        transform.OffsetX = piece.OffsetX;
        transform.OffsetY = piece.OffsetY;
        if (part.Type == 0) {
            piece.Outline = std::make_unique<TPolygon>(search_detail::PlacePolygon(*part.Outline, transform));
            auto inflated = std::make_unique<TPolygon>(P->Count);
            const double shift = cutterType1 ? d : 0.0;
            for (std::int32_t k = 0; k < P->Count; ++k) {
                const auto slot = static_cast<std::size_t>(k);
                const TPolygonVertex& vertex = P->Vertices[slot];
                const auto place = [&](double x, double y) {
                    return TPoint2D((mirrored ? px + P->BoundingBox.MaxX + sx - x : px + sx + x) - shift, py + sy + y - shift);
                };
                const TPoint2D p = place(vertex.X, vertex.Y);
                inflated->Vertices[slot] = TPolygonVertex(p.X, p.Y, vertex.UserDefinedData);
                inflated->Edges[slot] = P->Edges[slot];
                if (P->Edges[slot].IsArc != 0) {
                    inflated->Edges[slot].Centre = place(P->Edges[slot].Centre.X, P->Edges[slot].Centre.Y);
                    if (mirrored) inflated->Edges[slot].Direction = P->Edges[slot].Direction == 0 ? 1 : 0;
                }
            }
            piece.InflatedOutline = std::move(inflated);
        } else {
            const TCircle& c = *part.Circle;
            piece.Circle = std::make_unique<TCircle>(c);
            piece.Circle->Centre = TPoint2D(mirrored ? piece.OffsetX - c.Centre.X : piece.OffsetX + c.Centre.X,
                                            piece.OffsetY + c.Centre.Y);
            piece.InflatedCircle = std::make_unique<TCircle>(*part.InflatedCircle);
            piece.InflatedCircle->Centre = piece.Circle->Centre;
        }
        const std::int32_t holes = part.NumberOfHoles > 0 && part.Holes ? part.NumberOfHoles : 0;
        piece.NumberOfHoles = holes;
        piece.Holes.reset();
        if (holes > 0) {
            piece.Holes.reset(new TTrueHole[static_cast<std::size_t>(holes)]);
            for (std::int32_t h = 0; h < holes; ++h) {
                const TTrueHole& own = part.Holes[h];
                piece.Holes[h].UserDefinedData = own.UserDefinedData;
                if (own.Shape.Polygon) {
                    piece.Holes[h].Shape.Polygon =
                        std::make_unique<TPolygon>(search_detail::PlacePolygon(*own.Shape.Polygon, transform));
                } else if (own.Shape.Circle) {
                    piece.Holes[h].Shape.Circle = std::make_unique<TCircle>(*own.Shape.Circle);
                    piece.Holes[h].Shape.Circle->Centre = transform.Point(own.Shape.Circle->Centre);
                }
            }
        }
    }
    layout.CoveredArea = individual.CoveredArea;
    layout.PieceCount = individual.PlacedCount;
}

}  // namespace plazor
