/*
 * Wraps a nesting engine, held by value, in a reference-counted object that clients reach only
 * through an abstract interface. Calls go down through the overridden members into engine_.
 * Notifications come back the other way: the engine calls a static function with an opaque
 * context, and raise hands the event to the pointers kept in sinks_. The count starts at one and
 * the destructor is private, so a client ends its use with Release, never with delete.
 */
#pragma once
// The implementation class of QuillonCut2DX: forwards every member to its engine and raises the
// engine's events to the connected sinks.

#include "nesting/component/nesting_engine.h"
#include "nesting/component/quillon_interface.h"

#include <array>
#include <atomic>

namespace plazor {

// Both interfaces have protected, non-virtual destructors, so destruction is only correct from the
// most derived class. Being final guarantees that this class is that one; a subclass would have
// its own members skipped.
class TQuillonCut2DXImpl final : public IQuillonCut2DX {
public:
    // Sizes sinks_ and backs the limit of five that the interface states to clients, so the number
    // and that statement have to change together.
    static constexpr std::size_t kSinkSlots = 5;

    // A new object already carries one reference, which belongs to whoever created it. Adding
    // another before handing the object out would leave the count at 1 after the client's last
    // Release, and the object would stay alive.
    TQuillonCut2DXImpl();
    // A copy would start from a duplicate of the raw sink pointers and of an engine whose
    // callbacks are tied to one object by address, so copying and assignment are both ruled out.
    TQuillonCut2DXImpl(const TQuillonCut2DXImpl&) = delete;
    TQuillonCut2DXImpl& operator=(const TQuillonCut2DXImpl&) = delete;

    // Objects alive in this library (for DllCanUnloadNow).
    static std::int32_t LiveObjects();

    // The result leaves as a void pointer, so the caller has to read it as exactly the interface
    // type it asked for; the compiler cannot check this.
    ComponentResult QueryInterface(const char* interfaceId, void** object) override;
    std::uint32_t AddRef() override;
    // Since the destructor is private, giving back a reference is the client's only way to end the
    // object's life. After giving up its own reference a client must not use the pointer again,
    // even if others still hold the object.
    std::uint32_t Release() override;

    // The argument is only an IComponentUnknown while a slot holds an IQuillonCut2DXEvents
    // pointer. The conversion has to go through the sink's own QueryInterface, because a plain
    // cast would trust a type the client never promised.
    ComponentResult Advise(IComponentUnknown* sink, std::uint32_t* cookie) override;
    ComponentResult Unadvise(std::uint32_t cookie) override;

// Expands to a getter and a setter with the same value type: PLAZOR_PROPERTY(double, Precision)
// declares get_Precision(double* value) and set_Precision(double value). Values that can only be
// read, such as the version and the running times, are declared by hand further down.
#define PLAZOR_PROPERTY(Type, Name)                          \
    ComponentResult get_##Name(Type* value) override;        \
    ComponentResult set_##Name(Type value) override;
    PLAZOR_PROPERTY(std::int32_t, OptimizationLevel)
    PLAZOR_PROPERTY(std::int32_t, NumberOfParts)
    PLAZOR_PROPERTY(std::int32_t, NumberOfStockPieces)
    PLAZOR_PROPERTY(std::int32_t, RandomSeed)
    PLAZOR_PROPERTY(double, Precision)
    PLAZOR_PROPERTY(double, Resolution)
    PLAZOR_PROPERTY(std::int32_t, RotationCenter)
    PLAZOR_PROPERTY(double, CutterDiameter)
    PLAZOR_PROPERTY(std::int32_t, OptimizationStartingCorner)
    PLAZOR_PROPERTY(std::int32_t, OptimizationStartingDirection)
    PLAZOR_PROPERTY(std::int32_t, CutterType)
#undef PLAZOR_PROPERTY

    ComponentResult SetStockVertex(std::int32_t, std::int32_t, double, double, std::int32_t) override;
    ComponentResult SetPartVertex(std::int32_t, std::int32_t, double, double, std::int32_t) override;
    ComponentResult GetStockVertex(std::int32_t, std::int32_t, double*, double*, std::int32_t*) override;
    ComponentResult GetPartVertex(std::int32_t, std::int32_t, double*, double*, std::int32_t*) override;
    // Parameters are unnamed here and follow the interface's order. Neighbours often share a type,
    // so swapping two of them in a definition still compiles and silently mixes up the values;
    // compare with the named declaration when editing.
    ComponentResult SetPart(std::int32_t, std::int32_t, std::int32_t, double, double, double, std::int32_t, double,
                            double, double, std::int32_t, std::int32_t, std::int32_t) override;
    // Sinks are called while this call is still on the stack. Releasing the last reference from a
    // handler would destroy the engine in the middle of its run, so the caller keeps its reference
    // until Start returns.
    ComponentResult Start() override;
    ComponentResult Stop() override;
    ComponentResult GetPart(std::int32_t, std::int32_t*, std::int32_t*, double*, double*, double*, std::int32_t*,
                            double*, double*, double*, std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult SetStock(std::int32_t, std::int32_t, std::int32_t, double, double, double, std::int32_t, double,
                             std::int32_t, std::int32_t) override;
    ComponentResult GetStock(std::int32_t, std::int32_t*, std::int32_t*, double*, double*, double*, std::int32_t*,
                             double*, std::int32_t*, std::int32_t*) override;
    // The terminating NUL counts towards bufferSize: a size of 8 leaves room for seven characters
    // of text.
    ComponentResult get_Version(char* buffer, std::int32_t bufferSize) override;
    ComponentResult get_TotalNumberOfUtilizedParts(std::int32_t* value) override;
    ComponentResult get_TotalNumberOfUtilizedStock(std::int32_t* value) override;
    ComponentResult AreaCovered(std::int32_t, double*, std::int32_t*, std::int32_t*) override;
    ComponentResult NumberOfUtilizedParts(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult GetUtilizedPart(std::int32_t, std::int32_t, std::int32_t*, std::int32_t*, double*, double*,
                                    double*, double*, std::int32_t*, std::int32_t*, double*, double*, std::int32_t*,
                                    std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult UtilizedPart(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*,
                                 std::int32_t*) override;
    ComponentResult UtilizedStock(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult GetUtilizedStock(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult GetVertexOfUtilizedPart(std::int32_t, std::int32_t, std::int32_t, std::int32_t*, double*, double*,
                                            double*, double*, std::int32_t*, std::int32_t*, std::int32_t*,
                                            std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult get_RunningTimeOptimization(double* value) override;
    ComponentResult SetPartHole(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double, double,
                                std::int32_t, std::int32_t) override;
    ComponentResult GetPartHole(std::int32_t, std::int32_t, std::int32_t*, std::int32_t*, double*, double*, double*,
                                std::int32_t*, std::int32_t*) override;
    // Differs from SetPartHole in the eighth argument, a double margin here and an integer fill
    // flag there. Numeric conversions let either call compile with the other's arguments.
    ComponentResult SetStockHole(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double, double,
                                 double, std::int32_t) override;
    ComponentResult GetStockHole(std::int32_t, std::int32_t, std::int32_t*, std::int32_t*, double*, double*, double*,
                                 double*, std::int32_t*) override;
    ComponentResult SetPartArc(std::int32_t, std::int32_t, double, double, std::int32_t, std::int32_t) override;
    ComponentResult GetPartArc(std::int32_t, std::int32_t, std::int32_t*, double*, double*, std::int32_t*,
                               std::int32_t*) override;
    ComponentResult SetStockArc(std::int32_t, std::int32_t, double, double, std::int32_t, std::int32_t) override;
    ComponentResult GetStockArc(std::int32_t, std::int32_t, std::int32_t*, double*, double*, std::int32_t*,
                                std::int32_t*) override;
    ComponentResult SetStockHoleArc(std::int32_t, std::int32_t, std::int32_t, double, double, std::int32_t,
                                    std::int32_t) override;
    ComponentResult GetStockHoleArc(std::int32_t, std::int32_t, std::int32_t, std::int32_t*, double*, double*,
                                    std::int32_t*, std::int32_t*) override;
    ComponentResult SetPartHoleArc(std::int32_t, std::int32_t, std::int32_t, double, double, std::int32_t,
                                   std::int32_t) override;
    ComponentResult GetPartHoleArc(std::int32_t, std::int32_t, std::int32_t, std::int32_t*, double*, double*,
                                   std::int32_t*, std::int32_t*) override;
    ComponentResult SetPartHoleVertex(std::int32_t, std::int32_t, std::int32_t, double, double, std::int32_t) override;
    ComponentResult GetPartHoleVertex(std::int32_t, std::int32_t, std::int32_t, double*, double*,
                                      std::int32_t*) override;
    ComponentResult SetStockHoleVertex(std::int32_t, std::int32_t, std::int32_t, double, double,
                                       std::int32_t) override;
    ComponentResult GetStockHoleVertex(std::int32_t, std::int32_t, std::int32_t, double*, double*,
                                       std::int32_t*) override;
    ComponentResult gs(std::int32_t i, std::int32_t* o) override;
    ComponentResult gp(std::int32_t i, std::int32_t* o) override;
    ComponentResult SaveToFile(const char* FileName) override;
    ComponentResult LoadFromFile(const char* FileName) override;
    ComponentResult GetUtilizedInflatedPart(std::int32_t, std::int32_t, std::int32_t*, std::int32_t*, double*, double*,
                                            double*, double*, std::int32_t*, std::int32_t*, double*, double*,
                                            std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult GetVertexofUtilizedInflatedPart(std::int32_t, std::int32_t, std::int32_t, std::int32_t*, double*,
                                                    double*, double*, double*, std::int32_t*, std::int32_t*,
                                                    std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult GetVertexOfUtilizedPartHole(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t*,
                                                double*, double*, double*, double*, std::int32_t*, std::int32_t*,
                                                std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*,
                                                std::int32_t*) override;
    ComponentResult GetStockBoundingBox(std::int32_t, double*, double*, double*, double*) override;
    ComponentResult GetPartBoundingBox(std::int32_t, double*, double*, double*, double*) override;
    ComponentResult ClearErrorFlags() override;
    ComponentResult GetVertexOfInflatedPart(std::int32_t, std::int32_t, double*, double*, std::int32_t) override;
    // The integer passed by value between the out pointers is an input, the rotation index,
    // although it stands after most of the results.
    ComponentResult GetInflatedPart(std::int32_t, std::int32_t*, std::int32_t*, double*, double*, double*, std::int32_t,
                                    std::int32_t*) override;
    ComponentResult GetArcOfInflatedPart(std::int32_t, std::int32_t, std::int32_t*, double*, double*, std::int32_t*,
                                         std::int32_t) override;
    ComponentResult g(std::int32_t* Value) override;
    ComponentResult GetUtilizedPartHole(std::int32_t, std::int32_t, std::int32_t, std::int32_t*, std::int32_t*,
                                        double*, double*, double*, std::int32_t*, std::int32_t*, std::int32_t*,
                                        std::int32_t*, std::int32_t*) override;
    ComponentResult get_RunningTimePreProcessing(double* value) override;
    ComponentResult get_TotalAreaOfUtilizedParts(double* value) override;
    ComponentResult GetLastError(std::int32_t*, std::int32_t*, std::int32_t*) override;
    ComponentResult TF(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t) override;
    ComponentResult SetPartWithRotationTable(std::int32_t, std::int32_t, std::int32_t, double, double, double,
                                             std::int32_t, std::int32_t, double, double, std::int32_t, std::int32_t,
                                             std::int32_t) override;
    ComponentResult GetPartWithRotationTable(std::int32_t, std::int32_t*, std::int32_t*, double*, double*, double*,
                                             std::int32_t*, std::int32_t*, double*, double*, std::int32_t*,
                                             std::int32_t*, std::int32_t*) override;
    ComponentResult SetPartRotationAngle(std::int32_t, std::int32_t, double) override;
    ComponentResult GetPartRotationAngle(std::int32_t, std::int32_t, double*) override;

    // Not part of the interface, so only code that knows this concrete class can call it. The
    // reference points into the object and adds nothing to the count; it is dangling once the
    // object is destroyed.
    TQuillonCut2D& Engine() { return engine_; }

private:
    // Private so that a local variable or an outside delete does not compile and reference
    // counting cannot be bypassed.
    ~TQuillonCut2DXImpl();
    // Sits between the three callbacks below and the sinks, so the walk over the slots is needed
    // in one place only.
    void raise(int event);
    // Static because a plain function pointer carries no object. The context argument is the only
    // way back to the instance, so it has to be cast to the same pointer type that was handed over
    // with the callback.
    static void progressCallback(void* context);
    static void finishCallback(void* context);
    static void afterPreprocessingCallback(void* context);

    // Atomic so that two threads changing the count at once cannot lose a step, which would
    // destroy the object too early or not at all.
    std::atomic<std::uint32_t> references_{1};
    // The empty braces set all five slots to null, so code that walks the array has to skip null
    // entries.
    std::array<IQuillonCut2DXEvents*, kSinkSlots> sinks_{};
    // Declared last, so it is built after sinks_ and destroyed before it. The slots therefore
    // still exist for anything the engine does while it is being torn down.
    TQuillonCut2D engine_;
};

// Removes blanks and control characters at both ends of a file name.
std::string TrimFileName(const char* fileName);

}  // namespace plazor
