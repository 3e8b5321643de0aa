/*
 * Writes the current settings and the part and sheet tables as C++ source that sets the job up
 * again through the component's setters. WriteRuns walks a table, joins neighbouring records that
 * compare equal into one for loop, and hands the first record of a run to WritePart or WriteStock,
 * which write the definition, then the outline, then the holes. The loop flag travels down with it
 * and puts the variable i where a record index would stand. All text is gathered in memory and
 * saved in one step at the end.
 */
#include "nesting/component/nesting_engine.h"
#include "platform/file_save.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace plazor {

namespace export_detail {

// "%.15lf": fixed point, 15 decimals, a point as separator, independent of the locale.
std::string Fixed(double value) {
    // Large enough for any finite double: the biggest has 309 digits before the point, and sign,
    // point and 15 decimals bring that to 326 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 15);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.000000000000000");
}

// The 64-bit parameter turns byte-sized fields into numbers; streamed directly, an 8-bit value
// could come out as a character.
std::string Int(std::int64_t value) { return std::to_string(value); }

// Collects the source text in memory. Lines end with a carriage return and line feed on any
// platform, while Last adds no line end, so the closing brace is the last character of the file.
class Writer {
public:
    void Line(const std::string& text) { out_ << text << "\r\n"; }
    void Last(const std::string& text) { out_ << text; }
    std::string Text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// One outline's vertex and arc lines (with hole index when hole >= 0). The arc direction is
// written as the signed byte it is stored as, so a clockwise -1 reads back as -1.
void WriteOutline(Writer& w, const std::string& prefix, const std::string& call, const std::string& record,
                  const std::string& holeArg, const TPolygon& polygon, bool loop) {
    // The prefix, call and index arguments let one loop serve outlines and holes alike. With call
    // PartHole, record "2, " and holeArg "1, ", the first corner becomes SetPartHoleVertex(2, 1,
    // 0, ...); with an empty holeArg and call Part it becomes SetPartVertex(2, 0, ...).
    for (std::int32_t l = 0; l < polygon.Count; ++l) {
        const auto& v = polygon.Vertices[static_cast<std::size_t>(l)];
        const auto& e = polygon.Edges[static_cast<std::size_t>(l)];
        w.Line(prefix + "QuillonCut2DX->Set" + call + "Vertex(" + record + holeArg + Int(l) + ", " + Fixed(v.X) + ", " +
               Fixed(v.Y) + ", " + (loop ? Int(l) : std::string("0")) + ");");
        // Straight edges get no second call. The arc line follows the vertex line of the same
        // index, since both describe the same corner.
        if (e.IsArc != 0) {
            w.Line(prefix + "QuillonCut2DX->Set" + call + "Arc(" + record + holeArg + Int(l) + ", " + Fixed(e.Centre.X) +
                   ", " + Fixed(e.Centre.Y) + ", " + Int(static_cast<std::int8_t>(e.Direction)) + ", " +
                   (loop ? Int(l) : Int(e.UserDefinedData)) + ");");
        }
    }
}

// Writes one part, or the body for a whole run of equal parts. In a loop the record index and the
// user value both become i, because the same text has to serve every pass.
void WritePart(Writer& w, const part2d_any& p, std::int32_t k, bool loop) {
    const std::string prefix = loop ? "    " : "  ";
    const std::string record = loop ? std::string("i") : Int(k);
    const std::string user = loop ? std::string("i") : Int(p.UserDefinedData);
    const bool table = p.HasRotationTable;
    const std::string head = table ? "SetPartWithRotationTable(" : "SetPart(";
    // The same argument position holds a count for a part with an angle table and a fixed-point
    // step otherwise, matching the setter chosen in head.
    const std::string step = table ? Int(p.RotationCount) : Fixed(p.RotationStep);
    const std::string tail = ", " + Fixed(p.RotationCenterX) + ", " + Fixed(p.RotationCenterY) + ", " +
                             Int(p.AllowFaceRotation) + ", 0, " + user + ");";
    // Stays false for a record without a shape. No angle lines are then written, as they would
    // refer to a part the example never defines.
    bool defined = false;
    if (p.Type == 0 && p.Outline) {
        w.Line(prefix + "QuillonCut2DX->" + head + record + ", " + Int(p.Type) + ", " + Int(p.Outline->Count) +
               ", 0, 0, 0, " + Int(p.NumberOfHoles) + ", " + step + tail);
        defined = true;
    } else if (p.Type != 0 && p.Circle) {
        // The type goes through a signed byte, so a stored 255 is written as -1, while small
        // values such as 1 are unchanged.
        w.Line(prefix + "QuillonCut2DX->" + head + record + ", " + Int(static_cast<std::int8_t>(p.Type)) + ", 0, " +
               Fixed(p.Circle->Centre.X) + ", " + Fixed(p.Circle->Centre.Y) + ", " + Fixed(p.Circle->Radius) + ", " +
               Int(p.NumberOfHoles) + ", " + step + tail);
        defined = true;
    }
    // The angle table follows its definition, so that the example rebuilds the same rotations.
    if (defined && table) {
        // Bounded by the table's real length too, so a rotation count larger than the table
        // doesn't read past its end.
        for (std::int32_t r = 0; r < p.RotationCount && static_cast<std::size_t>(r) < p.AngleTable.size(); ++r) {
            w.Line(prefix + "QuillonCut2DX->SetPartRotationAngle(" + record + ", " + Int(r) + ", " +
                   Fixed(p.AngleTable[static_cast<std::size_t>(r)]) + ");");
        }
    }
    if (p.Type == 0 && p.Outline) WriteOutline(w, prefix, "Part", record + ", ", "", *p.Outline, loop);
    if (p.NumberOfHoles <= 0 || !p.Holes) return;
    for (std::int32_t l = 0; l < p.NumberOfHoles; ++l) {
        const TTrueHole& h = p.Holes[l];
        const std::string holeUser = loop ? Int(l) : Int(h.UserDefinedData);
        // The polygon pointer decides the hole's kind. A hole with neither polygon nor circle
        // still gets a line, as type 1 with centre and radius 0, so the hole numbers of the
        // following lines stay right.
        if (h.Shape.Polygon) {
            w.Line(prefix + "QuillonCut2DX->SetPartHole(" + record + ", " + Int(l) + ", 0, " +
                   Int(h.Shape.Polygon->Count) + ", 0, 0, 0, " + Int(h.AllowFillHole) + ", " + holeUser + ");");
            WriteOutline(w, prefix, "PartHole", record + ", ", Int(l) + ", ", *h.Shape.Polygon, loop);
        } else {
            const double cx = h.Shape.Circle ? h.Shape.Circle->Centre.X : 0.0;
            const double cy = h.Shape.Circle ? h.Shape.Circle->Centre.Y : 0.0;
            const double r = h.Shape.Circle ? h.Shape.Circle->Radius : 0.0;
            w.Line(prefix + "QuillonCut2DX->SetPartHole(" + record + ", " + Int(l) + ", 1, 0, " + Fixed(cx) + ", " +
                   Fixed(cy) + ", " + Fixed(r) + ", " + Int(h.AllowFillHole) + ", " + holeUser + ");");
        }
    }
}

void WriteStock(Writer& w, const stock2d_any& s, std::int32_t k, bool loop) {
    const std::string prefix = loop ? "    " : "  ";
    const std::string record = loop ? std::string("i") : Int(k);
    const std::string user = loop ? std::string("i") : Int(s.UserDefinedData);
    // Shared by the polygon and the circle form. In a loop it is built from the first sheet of the
    // run, which is why the caller's comparison must include trim margin and priority.
    const std::string tail = ", " + Fixed(s.TrimMargin) + ", " + Int(s.Priority) + ", " + user + "); ";
    if (s.Type == 0 && s.Outline) {
        w.Line(prefix + "QuillonCut2DX->SetStock(" + record + ", " + Int(s.Type) + ", " + Int(s.Outline->Count) +
               ", 0, 0, 0, " + Int(s.NumberOfHoles) + tail);
        WriteOutline(w, prefix, "Stock", record + ", ", "", *s.Outline, loop);
    } else if (s.Type != 0 && s.Circle) {
        w.Line(prefix + "QuillonCut2DX->SetStock(" + record + ", " + Int(static_cast<std::int8_t>(s.Type)) + ", 0, " +
               Fixed(s.Circle->Centre.X) + ", " + Fixed(s.Circle->Centre.Y) + ", " + Fixed(s.Circle->Radius) + ", " +
               Int(s.NumberOfHoles) + tail);
    }
    if (s.NumberOfHoles <= 0 || !s.Holes) return;
    for (std::int32_t l = 0; l < s.NumberOfHoles; ++l) {
        const TTrueHole& h = s.Holes[l];
        if (h.Shape.Polygon) {
            w.Line(prefix + "QuillonCut2DX->SetStockHole(" + record + ", " + Int(l) + ", 0, " +
                   Int(h.Shape.Polygon->Count) + ", 0, 0, 0, " + Fixed(h.TrimMargin) + ", " + Int(h.UserDefinedData) +
                   ");");
            WriteOutline(w, prefix, "StockHole", record + ", ", Int(l) + ", ", *h.Shape.Polygon, loop);
        } else {
            const double cx = h.Shape.Circle ? h.Shape.Circle->Centre.X : 0.0;
            const double cy = h.Shape.Circle ? h.Shape.Circle->Centre.Y : 0.0;
            const double r = h.Shape.Circle ? h.Shape.Circle->Radius : 0.0;
            w.Line(prefix + "QuillonCut2DX->SetStockHole(" + record + ", " + Int(l) + ", 1, 0, " + Fixed(cx) + ", " +
                   Fixed(cy) + ", " + Fixed(r) + ", " + Fixed(h.TrimMargin) + ", " + Int(h.UserDefinedData) + ");");
        }
    }
}

// Groups adjacent equal records. Candidates are compared with the first record of the run, not
// with their predecessor, so small differences within the tolerance can't add up along a long run.
// For the records A, A, B it writes a loop from 0 to 2 and then a single record 2. Equal records
// that aren't neighbours stay separate, which keeps the original indices.
template <typename Records, typename Equal, typename WriteOne>
void WriteRuns(Writer& w, const Records& items, std::int32_t count, Equal equal, WriteOne writeOne) {
    std::int32_t k = 0;
    while (k < count) {
        std::int32_t j = k + 1;
        while (j < count && equal(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(k)])) ++j;
        if (j - k == 1) {
            writeOne(w, items[static_cast<std::size_t>(k)], k, false);
        } else {
            w.Line("  for (int i = " + Int(k) + "; i < " + Int(j) + "; i++){");
            writeOne(w, items[static_cast<std::size_t>(k)], k, true);
            w.Line("  }");
        }
        k = j;
    }
}

}  // namespace export_detail

// Returns false for an empty name or a failed save, both recorded as kErrorFileNotWritten. A
// successful export leaves the last-error record as it was.
bool TQuillonCut2D::WriteExampleCode(const std::string& fileName) {
    using namespace export_detail;
    Writer w;
    w.Line("// " + version_);
    w.Line("void Example_xxx(TQuillonCut2DX* QuillonCut2DX, TTessvarX *TessvarX, extra& info)");
    w.Line("{");
    w.Line("  QuillonCut2DX->set_CutterDiameter(" + Fixed(cutterDiameter_) + ");");
    w.Line("  QuillonCut2DX->set_Resolution(" + Fixed(resolution_) + ");");
    w.Line("  QuillonCut2DX->set_Precision(" + Fixed(precision_) + ");");
    w.Line("  QuillonCut2DX->set_RotationCenter(" + Int(rotationCenter_) + ");");
    w.Line("  QuillonCut2DX->set_CutterType(" + Int(cutterType_) + ");");
    w.Line("  QuillonCut2DX->set_RandomSeed(" + Int(randomSeed_) + ");");
    w.Line("  QuillonCut2DX->set_OptimizationLevel(" + Int(optimizationLevel_) + ");");
    w.Line("  QuillonCut2DX->set_OptimizationStartingDirection(" + Int(startingDirection_) + ");");
    w.Line("  QuillonCut2DX->set_OptimizationStartingCorner(" + Int(startingCorner_) + ");");
    w.Line("  QuillonCut2DX->set_NumberOfParts(" + Int(parts_.Count) + ");");
    const double precision = precision_;
    const std::int32_t mode = rotationCenter_;
    // HasRotationTable is checked in addition because it chooses between two different setters,
    // and IsEqual doesn't look at it.
    WriteRuns(w, parts_.Items, parts_.Count,
              [precision, mode](const part2d_any& a, const part2d_any& b) {
                  return part2d_any::IsEqual(a, b, mode, precision) && a.HasRotationTable == b.HasRotationTable;
              },
              WritePart);
    w.Line("  QuillonCut2DX->set_NumberOfStockPieces(" + Int(stocks_.Count) + ");");
    WriteRuns(w, stocks_.Items, stocks_.Count,
              [precision](const stock2d_any& a, const stock2d_any& b) {
                  return stock2d_any::IsEqual(a, b, precision) && a.TrimMargin == b.TrimMargin &&
                         a.Priority == b.Priority;
              },
              WriteStock);
    // The last run's counts are written as comments, so they inform the reader without affecting
    // the compiled example.
    w.Line("//  FTotalNumberOfUtilizedDemandPieces = " + Int(lastPlacedPartCount_));
    w.Line("//  FTotalNumberOfUtilizedRepositoryPieces = " + Int(solution_.Sheets.Count()));
    w.Last("}");

    // The empty name is tested first, so no save is attempted for it. A true result from the save
    // function is handled as failure.
    if (fileName.empty() || veltocam::platform::DateiSicherSpeichern(fileName, w.Text())) {
        setError(kErrorFileNotWritten, 0, 0);
        return false;
    }
    return true;
}

}  // namespace plazor
