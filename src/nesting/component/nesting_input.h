#pragma once
// Part and sheet records of a nesting job: what the caller defines, and what a run prepares
// from it (turned, inflated and normalised outlines, orientation records).

#include "nesting/geometry/part_grids.h"
#include "nesting/geometry/records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plazor {

// Holes are held as arrays of default-constructed records, copied with TTrueHole::Assign.
using HoleArray = std::unique_ptr<TTrueHole[]>;

HoleArray CopyHoles(const TTrueHole* holes, std::int32_t count);

struct part2d_any {
    std::uint8_t Type = 255;  // 0 polygon, 1 circle, 255 not defined
    HoleArray Holes;
    std::int32_t NumberOfHoles = 0;
    std::vector<HoleArray> OrientationHoles;  // per prepared orientation
    std::vector<HoleArray> InflatedHoles;     // the same holes relative to the inflated outline
    std::unique_ptr<TPolygon> Outline;
    std::unique_ptr<TPolygon[]> OrientationOutlines;
    std::unique_ptr<TOffsetPolygon[]> InflatedOutlines;
    std::unique_ptr<TCircle> Circle;
    std::unique_ptr<TCircle> PreparedCircle;
    std::unique_ptr<TOffsetCircle> InflatedCircle;
    std::vector<TOrientation> Orientations;
    std::int32_t AllowFaceRotation = 0;
    std::int32_t UserDefinedData = -1;
    std::int32_t RotationCount = 0;
    std::int32_t OrientationCount = 0;
    std::int32_t Index = -1;
    std::vector<double> PreparedAngles;
    std::vector<double> AngleTable;
    double NetArea = 0.0;
    double SignedArea = 0.0;
    double RotationStep = 0.0;
    double RotationCenterX = 0.0;
    double RotationCenterY = 0.0;
    // Set by SetPartWithRotationTable, so that the example export can rebuild the table.
    bool HasRotationTable = false;
    // The angle table was cut to the engine's upper bound of rotations.
    bool RotationsClamped = false;
    // Left out of the run: not defined, or incomplete.
    bool Excluded = false;

    void Clear();
    void ClearPrepared();
    bool HasShape() const { return Type == 0 ? Outline != nullptr : Circle != nullptr; }

    static bool IsEqual(const part2d_any& a, const part2d_any& b, std::int32_t mode, double precision);
    bool IsDuplicateOrientation(std::int32_t k, double precision) const;
    bool IsDuplicateCircleOrientation(std::int32_t k, double precision) const;
    std::int32_t FindLeastHeightOrientation(double precision) const;
    std::int32_t FindLeastWidthOrientation(double precision) const;
    std::int32_t FindOrientationAtAngle(std::int32_t k, double step, double precision) const;

    // Preparation of one run (mode = RotationCenter setting).
    void PreparePolygon(double precision, double cutterDiameter, std::int32_t mode, std::int32_t cutterType,
                        double resolution);
    void PrepareCircle(double precision, double cutterDiameter, std::int32_t mode, std::int32_t cutterType,
                       double resolution);
    void CopyPreparedFrom(const part2d_any& other);
    void CreateOrientationRecords();
    // The first kept orientations stay; their (AllowFaceRotation + 1) x kept records are made.
    void KeepOrientations(std::int32_t kept);
};

struct stock2d_any {
    std::uint8_t Type = 255;
    std::unique_ptr<TPolygon> Outline;
    std::unique_ptr<TOffsetPolygon> PreparedOutline;
    std::unique_ptr<TCircle> Circle;
    std::unique_ptr<TOffsetCircle> PreparedCircle;
    std::int32_t UserDefinedData = -1;
    HoleArray Holes;
    std::int32_t NumberOfHoles = 0;
    HoleArray PreparedHoles;
    std::int32_t RasterIndex = -1;
    std::int32_t Priority = 0;
    std::int32_t Index = -1;
    double TrimMargin = 0.0;
    double NetArea = 0.0;
    double SignedArea = 0.0;
    // Left out of the run: a circle sheet whose trim margin leaves nothing.
    bool Excluded = false;

    void Clear();
    bool HasShape() const { return Type == 0 ? Outline != nullptr : Circle != nullptr; }
    std::int32_t HoleCount() const { return NumberOfHoles > 0 && Holes ? NumberOfHoles : 0; }

    static bool IsEqual(const stock2d_any& a, const stock2d_any& b, double precision);
    void PreparePolygon(double precision);
    void PrepareCircle(double precision);
    // Width and height of the prepared outline or circle (the search frame of the sheet).
    double PreparedWidth() const;
    double PreparedHeight() const;
};

struct part2d_array_any {
    std::int32_t Count = 0;
    std::vector<part2d_any> Items;
    std::vector<std::int32_t> Runs;
};

struct stock2d_array_any {
    std::int32_t Count = 0;
    std::vector<stock2d_any> Items;
    std::vector<std::int32_t> Runs;
};

// Inflation distance d' of a run: the cutter diameter, or with cutter type 1 the diameter
// rounded up to a whole number of raster bands.
double InflationDistance(double cutterDiameter, std::int32_t cutterType, double resolution, double precision);
// The same rounding as a number of bands (k of the cutter type 1 stamp shift).
std::int32_t CutterBands(double cutterDiameter, double resolution, double precision);

}  // namespace plazor
