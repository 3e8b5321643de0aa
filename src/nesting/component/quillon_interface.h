/*
 * Sets out the binary contract between a client and the nesting component: identifiers, an event
 * sink with three notifications, and the abstract interface for the job itself. Input goes in
 * through indexed setters for parts, stock, vertices, arcs and holes; after the run, results are
 * read by sheet and by piece on that sheet. Many result queries also return the input index and
 * the caller's own tag, which tie a placement back to the client's records. Methods are reached
 * through virtual tables, so the order of the declarations is part of the contract.
 */
#pragma once
// Public interface of the nesting component QuillonCut2DX in libplazor.so. A client creates it
// by class name through the component loader (platform/component_factory.h), receives
// IQuillonCut2DX with one reference, connects event sinks with Advise and calls Start; the whole
// job runs inside Start on the caller's thread, and the results are read in OnFinish.
//
// Every member returns kComponentOk; a call the engine cannot carry out does nothing and leaves
// its out arguments untouched. No exception leaves the library: an unexpected failure inside a
// member is answered with kComponentFail.

#include "platform/component_abi.h"

#include <cstdint>

namespace plazor {

using veltocam::platform::ComponentResult;
using veltocam::platform::IComponentUnknown;

// Identifiers are passed as text. Client and library may each hold their own copy at a different
// address, so they have to be compared by content and not by pointer.
inline constexpr const char* kQuillonLibraryId = "{6C0F3B1E-2A4D-4E58-9B71-5D2E8A3C4F10}";
inline constexpr const char* kQuillonClassId = "{8E4A2C7B-91D3-4F6A-B2E5-3C7D9A1F6B24}";
// Names the main interface, whereas the class id above names the object that implements it. The
// events interface has its own id because it is the client's sink, not this component, that is
// asked for it.
inline constexpr const char* kQuillonInterfaceId = "{A3D5E7F9-4B2C-4D8E-9F1A-6B3C5D7E9F02}";
inline constexpr const char* kQuillonEventsInterfaceId = "{C5E7A9B1-6D4F-4A2B-8C3D-7E9F1A3B5C46}";
inline constexpr const char* kQuillonProgId = "quillon_dll.QuillonCut2DX";
inline constexpr const char* kQuillonClassHelp = "QuillonCut2DX Object";
inline constexpr const char* kQuillonLibraryFileName = "libplazor.so";
// Version of the binary layout of IQuillonCut2DX and IQuillonCut2DXEvents.
inline constexpr std::int32_t kQuillonInterfaceVersion = 1;

// Event sink: the client implements it and hands it to IQuillonCut2DX::Advise.
class IQuillonCut2DXEvents : public IComponentUnknown {
public:
    // Called from within the running job, so the time spent in a handler adds to the time Start
    // takes. A slow screen update here slows the whole run.
    virtual ComponentResult OnProgress() = 0;
    // Start has not returned yet when this is called. Code placed after Start runs later than this
    // handler.
    virtual ComponentResult OnFinish() = 0;
    // Declared last although its name puts it before the finish. The position fixes its slot in
    // the virtual table, so it must not be moved to match the order of events.
    virtual ComponentResult OnAfterPreprocessing() = 0;

protected:
    // Protected and non-virtual: the library cannot delete a client's sink through this pointer
    // and can only give back its reference. It also keeps a destructor entry out of the virtual
    // table.
    ~IQuillonCut2DXEvents() = default;
};

// Clients call through the virtual table, where each method has a fixed slot. Inserting, removing
// or reordering a method, or changing a parameter list, breaks clients that are already built, and
// kQuillonInterfaceVersion exists to tell such layouts apart. The implementation class may declare
// its overrides in any order, since the slots are set here.
class IQuillonCut2DX : public IComponentUnknown {
public:
    // Connection point: at most five sinks. The sink is asked for IQuillonCut2DXEvents.
    virtual ComponentResult Advise(IComponentUnknown* sink, std::uint32_t* cookie) = 0;
    // Takes the cookie that Advise wrote, not the sink pointer, so a client has to keep one cookie
    // for each connection it wants to end.
    virtual ComponentResult Unadvise(std::uint32_t cookie) = 0;

    // Properties come as get_ and set_ pairs that use the same value type. A getter writes through
    // its pointer and returns only a status, so the variable should be set to a known value before
    // the call.
    virtual ComponentResult get_OptimizationLevel(std::int32_t* value) = 0;
    virtual ComponentResult set_OptimizationLevel(std::int32_t value) = 0;
    virtual ComponentResult get_NumberOfParts(std::int32_t* value) = 0;
    virtual ComponentResult set_NumberOfParts(std::int32_t value) = 0;
    // A vertex is addressed by its owner's index and its own index, so an outline is handed over
    // one call at a time. The tag is a 32-bit integer: a 64-bit pointer does not fit, but an index
    // into the client's own table does.
    virtual ComponentResult SetStockVertex(std::int32_t IndexStock, std::int32_t IndexVertex, double X, double Y,
                                           std::int32_t UserDefinedData) = 0;
    virtual ComponentResult SetPartVertex(std::int32_t IndexPart, std::int32_t IndexVertex, double X, double Y,
                                          std::int32_t UserDefinedData) = 0;
    // The status is the same whether or not the vertex exists, and a failed call leaves the
    // variables as they were. Presetting them to values that cannot occur in the client's data
    // makes a bad index visible.
    virtual ComponentResult GetStockVertex(std::int32_t IndexStock, std::int32_t IndexVertex, double* X, double* Y,
                                           std::int32_t* UserDefinedData) = 0;
    virtual ComponentResult GetPartVertex(std::int32_t IndexPart, std::int32_t IndexVertex, double* X, double* Y,
                                          std::int32_t* UserDefinedData) = 0;
    // Describes the part as a whole. The vertex and hole counts given here only announce the
    // outline and the holes; their coordinates follow through SetPartVertex, SetPartArc and the
    // SetPartHole family under the same part index.
    virtual ComponentResult SetPart(std::int32_t IndexPart, std::int32_t Type, std::int32_t NumberOfVertices,
                                    double CenterX, double CenterY, double Radius, std::int32_t NumberOfHoles,
                                    double RotationStep, double RotationCenterX, double RotationCenterY,
                                    std::int32_t AllowFaceRotation, std::int32_t Priority,
                                    std::int32_t UserDefinedData) = 0;
    // Blocks until the job is over, so parts, stock and settings have to be in place and the sinks
    // connected before the call. A sink connected afterwards has missed this run's events.
    virtual ComponentResult Start() = 0;
    // Start occupies its calling thread for the whole job. On that thread, a running job can
    // therefore only be reached from inside an event handler; a Stop written after Start comes
    // when the job has already ended.
    virtual ComponentResult Stop() = 0;
    // The first argument is called IndexPiece but takes the place of IndexPart in SetPart. It is
    // not the PieceIndex of the result queries, which counts placed pieces on one sheet.
    virtual ComponentResult GetPart(std::int32_t IndexPiece, std::int32_t* Type, std::int32_t* NumberOfVertices,
                                    double* CenterX, double* CenterY, double* Radius, std::int32_t* NumberOfHoles,
                                    double* RotationStep, double* RotationCenterX, double* RotationCenterY,
                                    std::int32_t* AllowFaceRotation, std::int32_t* Priority,
                                    std::int32_t* UserDefinedData) = 0;
    virtual ComponentResult get_NumberOfStockPieces(std::int32_t* value) = 0;
    virtual ComponentResult set_NumberOfStockPieces(std::int32_t value) = 0;
    // Stock has no rotation or face arguments and carries a trim margin instead, so the argument
    // list is not SetPart's with other names: the eighth value is TrimMargin here and RotationStep
    // there.
    virtual ComponentResult SetStock(std::int32_t IndexStock, std::int32_t Type, std::int32_t NumberOfVertices,
                                     double CenterX, double CenterY, double Radius, std::int32_t NumberOfHoles,
                                     double TrimMargin, std::int32_t Priority, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetStock(std::int32_t IndexStock, std::int32_t* Type, std::int32_t* NumberOfVertices,
                                     double* CenterX, double* CenterY, double* Radius, std::int32_t* NumberOfHoles,
                                     double* TrimMargin, std::int32_t* Priority, std::int32_t* UserDefinedData) = 0;
    // The version text as a NUL-terminated string, cut to the buffer.
    virtual ComponentResult get_Version(char* buffer, std::int32_t bufferSize) = 0;
    virtual ComponentResult get_RandomSeed(std::int32_t* value) = 0;
    virtual ComponentResult set_RandomSeed(std::int32_t value) = 0;
    // A total over the whole result. NumberOfUtilizedParts gives the count for one sheet, which is
    // the figure needed to step through that sheet's pieces.
    virtual ComponentResult get_TotalNumberOfUtilizedParts(std::int32_t* value) = 0;
    virtual ComponentResult get_TotalNumberOfUtilizedStock(std::int32_t* value) = 0;
    virtual ComponentResult AreaCovered(std::int32_t SheetIndex, double* SurfaceCovered, std::int32_t* StockIndex,
                                        std::int32_t* StockUserDefinedData) = 0;
    // Gives the number of pieces on the sheet, and with it the range of PieceIndex for
    // GetUtilizedPart. The last parameters also name the stock piece behind the sheet, which saves
    // a separate GetUtilizedStock call.
    virtual ComponentResult NumberOfUtilizedParts(std::int32_t SheetIndex, std::int32_t* NumberOfUtilizedParts,
                                                  std::int32_t* StockIndex, std::int32_t* StockUserDefinedData) = 0;
    // Addresses a placement by sheet and by piece on that sheet, not by the index used in SetPart.
    // PartIndex and StockIndex lead back to the input, and the two tags return the client's own
    // values, so a placed piece can be matched without a search.
    virtual ComponentResult GetUtilizedPart(std::int32_t SheetIndex, std::int32_t PieceIndex, std::int32_t* Type,
                                            std::int32_t* NumberOfVertices, double* CenterX, double* CenterY,
                                            double* Radius, double* RotationAngle, std::int32_t* FaceRotated,
                                            std::int32_t* NumberOfHoles, double* OffsetX, double* OffsetY,
                                            std::int32_t* StockIndex, std::int32_t* PartIndex,
                                            std::int32_t* StockUserDefinedData, std::int32_t* PartUserDefinedData) = 0;
    // Looks up in the opposite direction to GetUtilizedPart: it starts from the input part and
    // returns the sheet. It gives no PieceIndex, so the position still has to be found among the
    // pieces of that sheet.
    virtual ComponentResult UtilizedPart(std::int32_t PartIndex, std::int32_t* Type, std::int32_t* SheetIndex,
                                         std::int32_t* StockIndex, std::int32_t* PartUserDefinedData,
                                         std::int32_t* StockUserDefinedData) = 0;
    // Goes from a stock index to a sheet index, while GetUtilizedStock goes from sheet to stock.
    // Both arguments are plain integers, so passing the wrong kind of index compiles and asks
    // about another sheet or stock piece.
    virtual ComponentResult UtilizedStock(std::int32_t IndexStock, std::int32_t* Type, std::int32_t* SheetIndex,
                                          std::int32_t* StockUserDefinedData) = 0;
    virtual ComponentResult GetUtilizedStock(std::int32_t SheetIndex, std::int32_t* Type, std::int32_t* StockIndex,
                                             std::int32_t* StockUserDefinedData) = 0;
    virtual ComponentResult get_Precision(double* value) = 0;
    virtual ComponentResult set_Precision(double value) = 0;
    // Combines what the input side splits between SetPartVertex and SetPartArc: one call returns
    // the point and, through IsArc, whether an arc belongs to it. Look at IsArc before using
    // CenterX, CenterY and Direction, which only describe an arc.
    virtual ComponentResult GetVertexOfUtilizedPart(std::int32_t SheetIndex, std::int32_t PieceIndex,
                                                    std::int32_t VertexIndex, std::int32_t* IsArc, double* X, double* Y,
                                                    double* CenterX, double* CenterY, std::int32_t* Direction,
                                                    std::int32_t* StockIndex, std::int32_t* PartIndex,
                                                    std::int32_t* StockUserDefinedData,
                                                    std::int32_t* PartUserDefinedData,
                                                    std::int32_t* VertexUserDefinedData) = 0;
    virtual ComponentResult get_RunningTimeOptimization(double* value) = 0;
    virtual ComponentResult get_Resolution(double* value) = 0;
    virtual ComponentResult set_Resolution(double value) = 0;
    // A hole has its own type, vertex count, centre and radius, just like an outline. Its index
    // counts within the one part, so the same HoleIndex under two parts means two different holes.
    virtual ComponentResult SetPartHole(std::int32_t PartIndex, std::int32_t HoleIndex, std::int32_t Type,
                                        std::int32_t NumberOfVertices, double CenterX, double CenterY, double Radius,
                                        std::int32_t AllowFillHole, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetPartHole(std::int32_t PartIndex, std::int32_t HoleIndex, std::int32_t* Type,
                                        std::int32_t* NumberOfVertices, double* CenterX, double* CenterY,
                                        double* Radius, std::int32_t* AllowFillHole,
                                        std::int32_t* UserDefinedData) = 0;
    // Takes a trim margin where SetPartHole takes AllowFillHole. The margin belongs to the single
    // hole and is separate from the one given to SetStock.
    virtual ComponentResult SetStockHole(std::int32_t StockIndex, std::int32_t HoleIndex, std::int32_t Type,
                                         std::int32_t NumberOfVertices, double CenterX, double CenterY, double Radius,
                                         double TrimMargin, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetStockHole(std::int32_t StockIndex, std::int32_t HoleIndex, std::int32_t* Type,
                                         std::int32_t* NumberOfVertices, double* CenterX, double* CenterY,
                                         double* Radius, double* TrimMargin, std::int32_t* UserDefinedData) = 0;
    virtual ComponentResult get_RotationCenter(std::int32_t* value) = 0;
    virtual ComponentResult set_RotationCenter(std::int32_t value) = 0;
    // Turns the edge that begins at a vertex into an arc. No radius is passed because it follows
    // from the two points: a start vertex at (10, 0) with the centre at (0, 0) gives 10. Two arcs
    // share that start and centre, one each way round, so Direction has to pick one.
    virtual ComponentResult SetPartArc(std::int32_t IndexPart, std::int32_t IndexStartVertex, double CenterX,
                                       double CenterY, std::int32_t Direction, std::int32_t UserDefinedData) = 0;
    // Has an IsArc result that the setter lacks, because any start vertex may be asked about,
    // including one whose edge is straight.
    virtual ComponentResult GetPartArc(std::int32_t IndexPart, std::int32_t IndexStartVertex, std::int32_t* IsArc,
                                       double* CenterX, double* CenterY, std::int32_t* Direction,
                                       std::int32_t* UserDefinedData) = 0;
    // The first argument is named IndexPiece but stands where SetStockVertex has IndexStock.
    virtual ComponentResult SetStockArc(std::int32_t IndexPiece, std::int32_t IndexStartVertex, double CenterX,
                                        double CenterY, std::int32_t Direction, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetStockArc(std::int32_t IndexPiece, std::int32_t IndexStartVertex, std::int32_t* IsArc,
                                        double* CenterX, double* CenterY, std::int32_t* Direction,
                                        std::int32_t* UserDefinedData) = 0;
    // Needs three indices, for stock, hole and start vertex, in that order. All are 32-bit
    // integers, so a swapped pair is not reported by the compiler.
    virtual ComponentResult SetStockHoleArc(std::int32_t IndexStock, std::int32_t IndexHole,
                                            std::int32_t IndexStartVertex, double CenterX, double CenterY,
                                            std::int32_t Direction, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetStockHoleArc(std::int32_t IndexStock, std::int32_t IndexHole,
                                            std::int32_t IndexStartVertex, std::int32_t* IsArc, double* CenterX,
                                            double* CenterY, std::int32_t* Direction,
                                            std::int32_t* UserDefinedData) = 0;
    virtual ComponentResult SetPartHoleArc(std::int32_t IndexPart, std::int32_t IndexHole,
                                           std::int32_t IndexStartVertex, double CenterX, double CenterY,
                                           std::int32_t Direction, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetPartHoleArc(std::int32_t IndexPart, std::int32_t IndexHole,
                                           std::int32_t IndexStartVertex, std::int32_t* IsArc, double* CenterX,
                                           double* CenterY, std::int32_t* Direction,
                                           std::int32_t* UserDefinedData) = 0;
    // Adds the hole index between the part and the vertex. Compared with SetPartVertex every later
    // argument moves one place, which matters when code for outlines is reused for holes.
    virtual ComponentResult SetPartHoleVertex(std::int32_t IndexPart, std::int32_t IndexHole,
                                              std::int32_t IndexVertex, double X, double Y,
                                              std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetPartHoleVertex(std::int32_t IndexPart, std::int32_t IndexHole,
                                              std::int32_t IndexVertex, double* X, double* Y,
                                              std::int32_t* UserDefinedData) = 0;
    virtual ComponentResult SetStockHoleVertex(std::int32_t IndexStock, std::int32_t IndexHole,
                                               std::int32_t IndexVertex, double X, double Y,
                                               std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetStockHoleVertex(std::int32_t IndexStock, std::int32_t IndexHole,
                                               std::int32_t IndexVertex, double* X, double* Y,
                                               std::int32_t* UserDefinedData) = 0;
    virtual ComponentResult gs(std::int32_t i, std::int32_t* o) = 0;
    virtual ComponentResult gp(std::int32_t i, std::int32_t* o) = 0;
    // FileName in UTF-8. A file that cannot be written sets last-error code 8.
    virtual ComponentResult SaveToFile(const char* FileName) = 0;
    virtual ComponentResult LoadFromFile(const char* FileName) = 0;
    // Has the same parameter list as GetUtilizedPart, so one reading routine can serve both. The
    // names are the only difference at the call, which makes it easy to fetch the wrong outline by
    // mistake.
    virtual ComponentResult GetUtilizedInflatedPart(std::int32_t SheetIndex, std::int32_t IndexPiece,
                                                    std::int32_t* Type, std::int32_t* NumberOfVertices,
                                                    double* CenterX, double* CenterY, double* Radius,
                                                    double* RotationAngle, std::int32_t* FaceRotated,
                                                    std::int32_t* NumberOfHoles, double* OffsetX, double* OffsetY,
                                                    std::int32_t* StockIndex, std::int32_t* PartIndex,
                                                    std::int32_t* StockUserDefinedData,
                                                    std::int32_t* PartUserDefinedData) = 0;
    // The lower-case "of" belongs to the name and differs from its sibling methods; an override
    // has to repeat it exactly. Unlike GetVertexOfUtilizedPart it returns no vertex tag.
    virtual ComponentResult GetVertexofUtilizedInflatedPart(std::int32_t SheetIndex, std::int32_t PieceIndex,
                                                            std::int32_t VertexIndex, std::int32_t* IsArc, double* X,
                                                            double* Y, double* CenterX, double* CenterY,
                                                            std::int32_t* Direction, std::int32_t* StockIndex,
                                                            std::int32_t* PartIndex,
                                                            std::int32_t* StockUserDefinedData,
                                                            std::int32_t* PartUserDefinedData) = 0;
    // Returns two tags beyond those for part and stock: one for the hole and one for the vertex,
    // matching the UserDefinedData of SetPartHole and SetPartHoleVertex.
    virtual ComponentResult GetVertexOfUtilizedPartHole(std::int32_t SheetIndex, std::int32_t PieceIndex,
                                                        std::int32_t HoleIndex, std::int32_t VertexIndex,
                                                        std::int32_t* IsArc, double* X, double* Y, double* CenterX,
                                                        double* CenterY, std::int32_t* Direction,
                                                        std::int32_t* StockIndex, std::int32_t* PartIndex,
                                                        std::int32_t* StockUserDefinedData,
                                                        std::int32_t* PartUserDefinedData,
                                                        std::int32_t* HoleUserDefinedData,
                                                        std::int32_t* VertexUserDefinedData) = 0;
    // Returns two corners, not a corner and a size: a box from (10, 20) to (110, 70) is 100 wide
    // and 50 high.
    virtual ComponentResult GetStockBoundingBox(std::int32_t IndexStock, double* MinX, double* MinY, double* MaxX,
                                                double* MaxY) = 0;
    virtual ComponentResult GetPartBoundingBox(std::int32_t IndexPart, double* MinX, double* MinY, double* MaxX,
                                               double* MaxY) = 0;
    virtual ComponentResult ClearErrorFlags() = 0;
    virtual ComponentResult get_CutterDiameter(double* value) = 0;
    virtual ComponentResult set_CutterDiameter(double value) = 0;
    // RotationIndex is an input even though it follows the out parameters. It is needed because
    // the outline is read for one rotation of the part and no placement is named that would fix
    // the angle.
    virtual ComponentResult GetVertexOfInflatedPart(std::int32_t IndexPart, std::int32_t IndexVertex, double* X,
                                                    double* Y, std::int32_t RotationIndex) = 0;
    virtual ComponentResult GetInflatedPart(std::int32_t Index, std::int32_t* Type, std::int32_t* NumberOfVertices,
                                            double* CenterX, double* CenterY, double* Radius,
                                            std::int32_t RotationIndex, std::int32_t* UserDefinedData) = 0;
    // Start vertex and rotation index lie at opposite ends of the list, and both are inputs. They
    // should match the values used in GetVertexOfInflatedPart, or the arc centre belongs to
    // another outline than the points.
    virtual ComponentResult GetArcOfInflatedPart(std::int32_t IndexPart, std::int32_t IndexStartVertex,
                                                 std::int32_t* IsArc, double* CenterX, double* CenterY,
                                                 std::int32_t* Direction, std::int32_t RotationIndex) = 0;
    virtual ComponentResult g(std::int32_t* Value) = 0;
    // Describes the hole as a whole; its points come from GetVertexOfUtilizedPartHole with the
    // same sheet, piece and hole indices. The vertex count returned here bounds that loop.
    virtual ComponentResult GetUtilizedPartHole(std::int32_t SheetIndex, std::int32_t PieceIndex,
                                                std::int32_t HoleIndex, std::int32_t* Type,
                                                std::int32_t* NumberOfVertices, double* CenterX, double* CenterY,
                                                double* Radius, std::int32_t* StockIndex, std::int32_t* PartIndex,
                                                std::int32_t* StockUserDefinedData,
                                                std::int32_t* PartUserDefinedData,
                                                std::int32_t* HoleUserDefinedData) = 0;
    virtual ComponentResult get_RunningTimePreProcessing(double* value) = 0;
    virtual ComponentResult get_TotalAreaOfUtilizedParts(double* value) = 0;
    virtual ComponentResult get_OptimizationStartingCorner(std::int32_t* value) = 0;
    virtual ComponentResult set_OptimizationStartingCorner(std::int32_t value) = 0;
    virtual ComponentResult get_OptimizationStartingDirection(std::int32_t* value) = 0;
    virtual ComponentResult set_OptimizationStartingDirection(std::int32_t value) = 0;
    // Since the status value does not reveal a refused call, this is where a client asks for the
    // reason. The three numbers have to be read together, as the additional values belong to the
    // code beside them.
    virtual ComponentResult GetLastError(std::int32_t* ErrorCode, std::int32_t* AdditionalInfo1,
                                         std::int32_t* AdditionalInfo2) = 0;
    virtual ComponentResult get_CutterType(std::int32_t* value) = 0;
    virtual ComponentResult set_CutterType(std::int32_t value) = 0;
    virtual ComponentResult TF(const char* fn, std::int32_t spg, std::int32_t spgo, std::int32_t ssg, std::int32_t sp,
                               std::int32_t ss, std::int32_t sop, std::int32_t sso) = 0;
    // Replaces SetPart's even rotation step with a list of angles. Only the count is given here:
    // with NumAllowedRotations of 4, the four angles follow through SetPartRotationAngle, one per
    // index. A step such as 90.0 passed here by mistake would be converted to a count of 90.
    virtual ComponentResult SetPartWithRotationTable(std::int32_t IndexPart, std::int32_t Type,
                                                     std::int32_t NumberOfVertices, double CenterX, double CenterY,
                                                     double Radius, std::int32_t NumberOfHoles,
                                                     std::int32_t NumAllowedRotations, double RotationCenterX,
                                                     double RotationCenterY, std::int32_t AllowFaceRotation,
                                                     std::int32_t Priority, std::int32_t UserDefinedData) = 0;
    virtual ComponentResult GetPartWithRotationTable(std::int32_t IndexPiece, std::int32_t* Type,
                                                     std::int32_t* NumberOfVertices, double* CenterX, double* CenterY,
                                                     double* Radius, std::int32_t* NumberOfHoles,
                                                     std::int32_t* NumAllowedRotations, double* RotationCenterX,
                                                     double* RotationCenterY, std::int32_t* AllowFaceRotation,
                                                     std::int32_t* Priority, std::int32_t* UserDefinedData) = 0;
    // Fills one entry of the list announced by SetPartWithRotationTable. IndexRotation counts
    // within the one part, so each part has its own set of angles.
    virtual ComponentResult SetPartRotationAngle(std::int32_t IndexPart, std::int32_t IndexRotation,
                                                 double Angle) = 0;
    virtual ComponentResult GetPartRotationAngle(std::int32_t IndexPart, std::int32_t IndexRotation,
                                                 double* Angle) = 0;

protected:
    // Keeps clients from calling delete on the interface pointer. The object was allocated inside
    // the library and has to be destroyed there, which Release takes care of.
    ~IQuillonCut2DX() = default;
};

}  // namespace plazor
