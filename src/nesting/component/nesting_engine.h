/*
 * Keeps one cutting job in a single object, from the raw input tables to the layouts that the
 * queries read. A caller gives the settings, then for the parts and after them for the sheets the
 * number of records, the definition of a record by index, and its vertices, arcs and holes;
 * WriteExampleCode writes its calls in that same order. The cutter, resolution, precision and
 * rotation centre settings steer how the records are turned into prepared shapes before the
 * search. Findings go into one last-error record that the caller fetches with GetLastError. The
 * result queries are const and read the stored solution, mostly through reference parameters.
 */
#pragma once
// TQuillonCut2D, the nesting engine behind the automation component: settings, part and sheet
// input, one synchronous run per Start, and the result queries of the last run.

#include "nesting/component/nesting_input.h"
#include "nesting/component/nesting_solution.h"
#include "nesting/geometry/grid.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plazor {

// One finding of the engine. What the two info values mean depends on the code, as listed at
// NestingErrorCode below. The engine has a single record of this kind, lastError_, so it can
// report one finding at a time and not a list.
struct error_info {
    std::int32_t ErrorCode = 0;
    std::int32_t AdditionalInfo1 = 0;
    std::int32_t AdditionalInfo2 = 0;
};

// Last-error codes. 0 to 4 are the findings of the input validation; the others flag what the
// engine repaired, clamped or left out instead of failing.
enum NestingErrorCode : std::int32_t {
    // Equals the default of error_info::ErrorCode, so a fresh record already reads as no error.
    kErrorNone = 0,
    kErrorPartClockwise = 1,        // part index, 0
    kErrorSheetClockwise = 2,       // sheet index, 0
    kErrorPartHoleClockwise = 3,    // part index, hole index
    kErrorSheetHoleClockwise = 4,   // sheet index, hole index
    kErrorRotationsClamped = 5,     // part index, rotations kept: the angle table was cut to kMaxRotations
    kErrorZeroWidthJob = 6,         // 0, 0: every prepared outline has width 0, nothing was placed
    kErrorSheetTrimmedAway = 7,     // sheet index, 0: the trim margin of a circle sheet reaches its radius
    kErrorFileNotWritten = 8,       // 0, 0: SaveToFile could not write the file
    kErrorPartUndefined = 9,        // part index, 0: not defined or incomplete, left out of the run
    kErrorSheetUndefined = 10,      // sheet index, 0: not defined or incomplete, left out of the run
    kErrorCountClamped = 11,        // -1, the value kept: a count above its upper bound was clamped
};

// Upper bounds of the tables a caller can ask for.
inline constexpr std::int32_t kMaxRotations = 360;
inline constexpr std::int32_t kMaxOptimizationLevel = 5000;
inline constexpr std::int32_t kMaxRecords = 100000;
inline constexpr std::int32_t kMaxVertices = 100000;
inline constexpr std::int32_t kMaxHoles = 100000;

using NestingCallback = void (*)(void* context);

// The type of a record decides which shape field is in use: 0 goes with Outline, other values go
// with Circle, and 255 is what Clear leaves behind together with two empty shapes. Code that walks
// the tables should test the pointer as well as the type, as the export does, because a table can
// contain records that were never defined.
class TQuillonCut2D {
public:
    TQuillonCut2D();
    ~TQuillonCut2D();
    // Records hold their outlines and hole arrays through single-owner pointers, so two engines
    // can't share them. Deleting the copy operations also suppresses the implicit moves, which
    // means an engine stays at one address for its whole life and references from Parts() or
    // Solution() aren't left behind by a move.
    TQuillonCut2D(const TQuillonCut2D&) = delete;
    TQuillonCut2D& operator=(const TQuillonCut2D&) = delete;

    // Settings ------------------------------------------------------------------------------
    std::int32_t OptimizationLevel() const { return optimizationLevel_; }
    void SetOptimizationLevel(std::int32_t value);
    double Precision() const { return precision_; }
    // The tolerance of the geometric comparisons. It decides which parts and sheets count as
    // equal, which rotations of a part are dropped as duplicates, and whether the cutter diameter
    // is taken as a whole number of resolution steps. A coarser value therefore merges more
    // records and keeps fewer orientations.
    void SetPrecision(double value);
    double CutterDiameter() const { return cutterDiameter_; }
    // The distance by which part outlines are inflated is derived from this value by
    // InflationDistance: either the diameter itself or the diameter rounded up to resolution
    // steps, depending on the cutter type.
    void SetCutterDiameter(double value);
    std::int32_t RotationCenter() const { return rotationCenter_; }
    // The mode is passed to GetRotationCentre together with the centre given for the part. With
    // mode 1, part2d_any::IsEqual leaves the given centres of polygon parts out of the comparison,
    // so changing the mode can change which parts are treated as equal.
    void SetRotationCenter(std::int32_t value);
    double Resolution() const { return resolution_; }
    // Used as a divisor in CutterBands. A value of 0 with a positive cutter diameter gives an
    // infinite quotient there, which is capped at 2000000000 bands, so a sensible resolution has
    // to be above 0.
    void SetResolution(double value);
    std::int32_t OptimizationStartingCorner() const { return startingCorner_; }
    void SetOptimizationStartingCorner(std::int32_t value);
    std::int32_t OptimizationStartingDirection() const { return startingDirection_; }
    void SetOptimizationStartingDirection(std::int32_t value);
    std::int32_t CutterType() const { return cutterType_; }
    // With 0 the parts are inflated by the exact cutter diameter; with other values the diameter
    // is first rounded up to whole resolution steps. For example, diameter 5 at resolution 2
    // inflates by 5 with type 0 and by 6 with type 1. Type 1 also makes the holes of polygon parts
    // shrink during preparation.
    void SetCutterType(std::int32_t value);
    std::int32_t RandomSeed() const { return randomSeed_; }
    // Stored as given, with no range check, so 0 and negative seeds are kept and exported
    // unchanged.
    void SetRandomSeed(std::int32_t value) { randomSeed_ = value; }

    // Both flags have to be non-zero. They start at 1, so a new engine is ready at once, and
    // raising the stop flag alone doesn't make a busy engine ready. This is separate from
    // Running(), which reads its own field.
    bool RunReady() const { return stopFlag_ != 0 && idleFlag_ != 0; }
    bool Running() const { return running_; }
    // Raises the flag and returns without waiting for a run to end. Since Start is synchronous, a
    // caller on the same thread gets the chance to call this from one of the callbacks.
    void Stop() { stopFlag_ = 1; }
    // Const, so reading the record doesn't reset it; a second call without other work in between
    // returns the same three values.
    void GetLastError(std::int32_t& code, std::int32_t& info1, std::int32_t& info2) const;
    void ClearErrorFlags() {}
    const std::string& Version() const { return version_; }

    // A single context pointer serves all three callbacks. The engine stores it as a raw pointer
    // and doesn't own it, so the object behind it has to outlive the runs that use it.
    void SetCallbacks(NestingCallback progress, NestingCallback finish, NestingCallback afterPreprocessing,
                      void* context);

    // Input ---------------------------------------------------------------------------------
    std::int32_t NumberOfParts() const { return parts_.Count; }
    // Belongs before the SetPart calls, which address the records by index. The example export
    // keeps to this order too.
    void SetNumberOfParts(std::int32_t count);
    std::int32_t NumberOfStockPieces() const { return stocks_.Count; }
    // The counterpart for sheets: the count comes first, then the SetStock calls by index.
    void SetNumberOfStockPieces(std::int32_t count);

    // For type 0 the shape comes from vertexCount and the later vertex calls, and the export
    // writes 0 for centre and radius. For a circle it is the other way round: the vertex count is
    // written as 0 and centre and radius carry the shape. The rotations are given here as a step;
    // the next method takes a number of explicit angles instead.
    void SetPart(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX, double centerY,
                 double radius, std::int32_t holeCount, double rotationStep, double rotationCenterX,
                 double rotationCenterY, std::int32_t allowFaceRotation, std::int32_t priority,
                 std::int32_t userData);
    // Takes the number of rotations in place of a step. The angles themselves follow one by one
    // through SetPartRotationAngle, after this call, because they belong to the record defined
    // here.
    void SetPartWithRotationTable(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX,
                                  double centerY, double radius, std::int32_t holeCount, std::int32_t rotations,
                                  double rotationCenterX, double rotationCenterY, std::int32_t allowFaceRotation,
                                  std::int32_t priority, std::int32_t userData);
    void SetPartRotationAngle(std::int32_t index, std::int32_t rotation, double angle);
    void GetPartRotationAngle(std::int32_t index, std::int32_t rotation, double& angle) const;
    void GetPart(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount, double& centerX, double& centerY,
                 double& radius, std::int32_t& holeCount, double& rotationStep, double& rotationCenterX,
                 double& rotationCenterY, std::int32_t& allowFaceRotation, std::int32_t& priority,
                 std::int32_t& userData) const;
    void GetPartWithRotationTable(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount,
                                  double& centerX, double& centerY, double& radius, std::int32_t& holeCount,
                                  std::int32_t& rotations, double& rotationCenterX, double& rotationCenterY,
                                  std::int32_t& allowFaceRotation, std::int32_t& priority,
                                  std::int32_t& userData) const;
    void SetPartVertex(std::int32_t part, std::int32_t vertex, double x, double y, std::int32_t userData);
    void GetPartVertex(std::int32_t part, std::int32_t vertex, double& x, double& y, std::int32_t& userData) const;
    // The arc is kept on the edge with the same index as the vertex, so the vertex call and the
    // arc call for one corner use the same number. The direction is signed: -1 is clockwise.
    void SetPartArc(std::int32_t part, std::int32_t vertex, double centerX, double centerY, std::int32_t direction,
                    std::int32_t userData);
    void GetPartArc(std::int32_t part, std::int32_t vertex, std::int32_t& isArc, double& centerX, double& centerY,
                    std::int32_t& direction, std::int32_t& userData) const;
    // Hole indices run within their part. As with parts, a polygon hole gets its vertex count here
    // and its corners through SetPartHoleVertex afterwards, while a circular hole is complete with
    // this call.
    void SetPartHole(std::int32_t part, std::int32_t hole, std::int32_t type, std::int32_t vertexCount,
                     double centerX, double centerY, double radius, std::int32_t allowFillHole,
                     std::int32_t userData);
    void GetPartHole(std::int32_t part, std::int32_t hole, std::int32_t& type, std::int32_t& vertexCount,
                     double& centerX, double& centerY, double& radius, std::int32_t& allowFillHole,
                     std::int32_t& userData) const;
    void SetPartHoleVertex(std::int32_t part, std::int32_t hole, std::int32_t vertex, double x, double y,
                           std::int32_t userData);
    void GetPartHoleVertex(std::int32_t part, std::int32_t hole, std::int32_t vertex, double& x, double& y,
                           std::int32_t& userData) const;
    void SetPartHoleArc(std::int32_t part, std::int32_t hole, std::int32_t vertex, double centerX, double centerY,
                        std::int32_t direction, std::int32_t userData);
    void GetPartHoleArc(std::int32_t part, std::int32_t hole, std::int32_t vertex, std::int32_t& isArc,
                        double& centerX, double& centerY, std::int32_t& direction, std::int32_t& userData) const;

    // The trim margin is taken off the radius when a circle sheet is prepared: radius 100 with
    // margin 10 leaves a usable radius of 90. Margin and priority are not part of
    // stock2d_any::IsEqual, so code that needs them equal has to compare them itself.
    void SetStock(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX, double centerY,
                  double radius, std::int32_t holeCount, double trimMargin, std::int32_t priority,
                  std::int32_t userData);
    void GetStock(std::int32_t index, std::int32_t& type, std::int32_t& vertexCount, double& centerX,
                  double& centerY, double& radius, std::int32_t& holeCount, double& trimMargin,
                  std::int32_t& priority, std::int32_t& userData) const;
    void SetStockVertex(std::int32_t stock, std::int32_t vertex, double x, double y, std::int32_t userData);
    void GetStockVertex(std::int32_t stock, std::int32_t vertex, double& x, double& y, std::int32_t& userData) const;
    void SetStockArc(std::int32_t stock, std::int32_t vertex, double centerX, double centerY, std::int32_t direction,
                     std::int32_t userData);
    void GetStockArc(std::int32_t stock, std::int32_t vertex, std::int32_t& isArc, double& centerX, double& centerY,
                     std::int32_t& direction, std::int32_t& userData) const;
    void SetStockHole(std::int32_t stock, std::int32_t hole, std::int32_t type, std::int32_t vertexCount,
                      double centerX, double centerY, double radius, double trimMargin, std::int32_t userData);
    void GetStockHole(std::int32_t stock, std::int32_t hole, std::int32_t& type, std::int32_t& vertexCount,
                      double& centerX, double& centerY, double& radius, double& trimMargin,
                      std::int32_t& userData) const;
    void SetStockHoleVertex(std::int32_t stock, std::int32_t hole, std::int32_t vertex, double x, double y,
                            std::int32_t userData);
    void GetStockHoleVertex(std::int32_t stock, std::int32_t hole, std::int32_t vertex, double& x, double& y,
                            std::int32_t& userData) const;
    void SetStockHoleArc(std::int32_t stock, std::int32_t hole, std::int32_t vertex, double centerX, double centerY,
                         std::int32_t direction, std::int32_t userData);
    void GetStockHoleArc(std::int32_t stock, std::int32_t hole, std::int32_t vertex, std::int32_t& isArc,
                         double& centerX, double& centerY, std::int32_t& direction, std::int32_t& userData) const;

    // Run -----------------------------------------------------------------------------------
    void Start();

    // Results -------------------------------------------------------------------------------
    std::int32_t TotalNumberOfUtilizedParts() const { return solution_.PlacedPartCount; }
    // Counts the sheets in the solution, not the defined stock records, which NumberOfStockPieces
    // returns. Sheet arguments of the result queries refer to this solution order, and stockIndex
    // leads back to the input table.
    std::int32_t TotalNumberOfUtilizedStock() const { return solution_.Sheets.Count(); }
    double TotalAreaOfUtilizedParts() const { return solution_.TotalArea; }
    void RunningTimeOptimization(double& value) const;
    double RunningTimePreProcessing() const { return runningTimePreProcessing_; }
    void AreaCovered(std::int32_t sheet, double& covered, std::int32_t& stockIndex, std::int32_t& stockUser) const;
    void NumberOfUtilizedParts(std::int32_t sheet, std::int32_t& count, std::int32_t& stockIndex,
                               std::int32_t& stockUser) const;
    // Goes from a sheet of the solution to the stock record behind it.
    void GetUtilizedStock(std::int32_t sheet, std::int32_t& type, std::int32_t& stockIndex,
                          std::int32_t& stockUser) const;
    void UtilizedPart(std::int32_t part, std::int32_t& type, std::int32_t& sheet, std::int32_t& stockIndex,
                      std::int32_t& partUser, std::int32_t& stockUser) const;
    // The opposite direction to GetUtilizedStock: it takes the index of a stock record and returns
    // the sheet of the solution.
    void UtilizedStock(std::int32_t stock, std::int32_t& type, std::int32_t& sheet, std::int32_t& stockUser) const;
    void GetUtilizedPart(std::int32_t sheet, std::int32_t piece, bool inflated, std::int32_t& type,
                         std::int32_t& vertexCount, double& centerX, double& centerY, double& radius,
                         double& rotationAngle, std::int32_t& faceRotated, std::int32_t& holeCount, double& offsetX,
                         double& offsetY, std::int32_t& stockIndex, std::int32_t& partIndex, std::int32_t& stockUser,
                         std::int32_t& partUser) const;
    void GetVertexOfUtilizedPart(std::int32_t sheet, std::int32_t piece, std::int32_t vertex, bool inflated,
                                 std::int32_t& isArc, double& x, double& y, double& centerX, double& centerY,
                                 std::int32_t& direction, std::int32_t& stockIndex, std::int32_t& partIndex,
                                 std::int32_t& stockUser, std::int32_t& partUser, std::int32_t* vertexUser) const;
    void GetUtilizedPartHole(std::int32_t sheet, std::int32_t piece, std::int32_t hole, std::int32_t& type,
                             std::int32_t& vertexCount, double& centerX, double& centerY, double& radius,
                             std::int32_t& stockIndex, std::int32_t& partIndex, std::int32_t& stockUser,
                             std::int32_t& partUser, std::int32_t& holeUser) const;
    void GetVertexOfUtilizedPartHole(std::int32_t sheet, std::int32_t piece, std::int32_t hole, std::int32_t vertex,
                                     std::int32_t& isArc, double& x, double& y, double& centerX, double& centerY,
                                     std::int32_t& direction, std::int32_t& stockIndex, std::int32_t& partIndex,
                                     std::int32_t& stockUser, std::int32_t& partUser, std::int32_t& holeUser,
                                     std::int32_t& vertexUser) const;
    void GetInflatedPart(std::int32_t part, std::int32_t& type, std::int32_t& vertexCount, double& centerX,
                         double& centerY, double& radius, std::int32_t rotation, std::int32_t& userData) const;
    void GetVertexOfInflatedPart(std::int32_t part, std::int32_t vertex, double& x, double& y,
                                 std::int32_t rotation) const;
    void GetArcOfInflatedPart(std::int32_t part, std::int32_t vertex, std::int32_t& isArc, double& centerX,
                              double& centerY, std::int32_t& direction, std::int32_t rotation) const;
    void GetPartBoundingBox(std::int32_t part, double& minX, double& minY, double& maxX, double& maxY) const;
    void GetStockBoundingBox(std::int32_t stock, double& minX, double& minY, double& maxX, double& maxY) const;
    void gs(std::int32_t index, std::int32_t& value) const;
    void gp(std::int32_t index, std::int32_t& value) const;

    // Example source export; returns false (and sets code 8) when the file cannot be written.
    bool WriteExampleCode(const std::string& fileName);

    // Working data used by the search (read-only from outside) --------------------------------
    const part2d_array_any& Parts() const { return parts_; }
    const stock2d_array_any& Stocks() const { return stocks_; }
    // Returns a reference to the live member, so its contents change when the engine works on the
    // next solution; copy what has to be kept.
    const solutie& Solution() const { return solution_; }
    double ScaleFactor() const { return scaleFactor_; }
    // A separate count from solution_.PlacedPartCount. The example export prints this one in its
    // closing comment lines.
    std::int32_t LastPlacedPartCount() const { return lastPlacedPartCount_; }

private:
    // The run works directly on the private tables, flags and results below, so a change to these
    // fields has to be checked against NestingRun as well.
    friend struct NestingRun;

    // The lookups come in pairs: the setters need the changeable record, the const getters the
    // read-only one.
    part2d_any* part(std::int32_t index);
    const part2d_any* part(std::int32_t index) const;
    stock2d_any* stock(std::int32_t index);
    const stock2d_any* stock(std::int32_t index) const;
    TTrueHole* partHole(std::int32_t part, std::int32_t hole);
    const TTrueHole* partHole(std::int32_t part, std::int32_t hole) const;
    TTrueHole* stockHole(std::int32_t stock, std::int32_t hole);
    const TTrueHole* stockHole(std::int32_t stock, std::int32_t hole) const;
    // Shapes a hole of a part or sheet (count clamped and flagged); null when input is closed
    // or there is no such hole.
    TTrueHole* defineHole(TTrueHole* h, std::int32_t type, std::int32_t vertexCount, double centerX, double centerY,
                          double radius);
    // Takes an index into the solution's sheets, not a stock index. The piece lookup below adds
    // the position within that sheet.
    const ChromosomeTS* layout(std::int32_t sheet) const;
    const TPiece_any* piece(std::int32_t sheet, std::int32_t index) const;
    void setError(std::int32_t code, std::int32_t info1, std::int32_t info2);
    // Takes what the two ways of defining a part have in common. The rotation step, the number of
    // rotations and the priority aren't among its arguments, so the callers have to deal with
    // these themselves.
    void definePart(std::int32_t index, std::int32_t type, std::int32_t vertexCount, double centerX,
                    double centerY, double radius, std::int32_t holeCount, double rotationCenterX,
                    double rotationCenterY, std::int32_t allowFaceRotation, std::int32_t userData);
    void freeRun();

    std::int32_t optimizationLevel_ = 100;
    double precision_ = 1e-6;
    // With the default of 0, InflationDistance returns 0 for either kind of cutter, and parts may
    // then touch.
    double cutterDiameter_ = 0.0;
    std::int32_t rotationCenter_ = 0;
    // Not 0 by default because the cutter diameter is divided by it.
    double resolution_ = 1.0;
    std::int32_t startingCorner_ = 0;
    std::int32_t startingDirection_ = 0;
    std::int32_t cutterType_ = 0;
    std::int32_t randomSeed_ = 0;
    error_info lastError_;
    TGridArray inflatedGrids_;
    TGridArray plainGrids_;
    TGridArray stockGrids_;
    // Raster counts of the last run; kept after the rasters are freed, like the diagnostics expect.
    std::int32_t partGridCount_ = 0;
    std::int32_t stockGridCount_ = 0;
    std::vector<std::int32_t> stockOrder_;
    std::vector<std::int32_t> partOrder_;
    // Also written as the first comment line of the exported example.
    std::string version_ = "1.0.0.2";
    // Starts raised, as does the idle flag, so that RunReady() holds before the first run.
    std::uint8_t stopFlag_ = 1;
    std::uint8_t idleFlag_ = 1;
    bool running_ = false;
    double scaleFactor_ = 1.0;
    double runningTimePreProcessing_ = 0.0;
    part2d_array_any parts_;
    stock2d_array_any stocks_;
    solutie solution_;
    // Kept apart from solution_, so it has to be updated on its own when a run ends.
    std::int32_t lastPlacedPartCount_ = 0;
    // Unturned copies of the inflated outlines, kept for the decoding when direction 1 turns them.
    std::vector<std::vector<TOffsetPolygon>> decodeOutlines_;
    // The three callbacks and their context stay null until SetCallbacks is called, which makes
    // running without callbacks the default case.
    NestingCallback progress_ = nullptr;
    NestingCallback finish_ = nullptr;
    NestingCallback afterPreprocessing_ = nullptr;
    void* callbackContext_ = nullptr;
};

}  // namespace plazor
