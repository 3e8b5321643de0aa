/*
 * Puts the nesting engine behind a reference-counted component interface whose methods return a
 * result code instead of throwing. A call is forwarded to engine_ inside Guard, and its out
 * pointers pass through short-lived Out holders that write back when the call's statement ends.
 * Clients connect event sinks with Advise; Start registers static callbacks with the engine, which
 * come back through raise to the connected sinks. Handlers may therefore re-enter the object
 * during a run, and both the object and the sink being called are kept alive by an extra reference
 * for that time.
 */
#include "nesting/component/quillon_component.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace plazor {

using veltocam::platform::kComponentFail;
using veltocam::platform::kComponentNoInterface;
using veltocam::platform::kComponentOk;
using veltocam::platform::kComponentPointer;
using veltocam::platform::kConnectAdviseLimit;
using veltocam::platform::kConnectCannotConnect;
using veltocam::platform::kConnectNoConnection;
using veltocam::platform::kUnknownInterfaceId;

namespace component_detail {

// Raised by the constructor and lowered by the destructor of the component; atomic, so objects
// made and destroyed on different threads keep the count right.
std::atomic<std::int32_t> liveObjects{0};
std::atomic<std::int32_t> serverLocks{0};

// An out argument: a null pointer is harmless, and a value the engine does not write stays.
template <typename T>
class Out {
public:
    // The holder starts with the caller's present value, which is how an unwritten argument
    // survives the write-back. With a null pointer it starts as T{}, a zero for the numeric types
    // used here, and the engine still gets a real variable to write to.
    explicit Out(T* target) : target_(target), value_(target != nullptr ? *target : T{}) {}
    ~Out() {
        // The write-back happens when the temporary holder dies, at the end of the full expression
        // and thus after the engine call has returned. It also happens while an exception unwinds,
        // so a call that ends in kComponentFail can still have changed some of the caller's
        // variables.
        if (target_ != nullptr) *target_ = value_;
    }
    // A copy would write to the same target a second time, possibly with an older value.
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    T& ref() { return value_; }

private:
    T* target_;
    T value_;
};

// Turns the temporary holder into an lvalue that can bind to a reference parameter of the engine.
// The reference is good only until the end of the statement that made the holder, so it must be
// used directly as a call argument and never be stored.
template <typename T>
T& out(Out<T>&& holder) {
    return holder.ref();
}

// Runs a member; nothing thrown inside ever leaves the library.
template <typename Body>
ComponentResult Guard(Body&& body) noexcept {
    // kComponentOk says no more than that nothing was thrown. A condition the engine records
    // without throwing does not show in this result; a client asks for it through GetLastError.
    try {
        body();
        return kComponentOk;
    } catch (...) {
        return kComponentFail; // no exception crosses the component's interface
    }
}

}  // namespace component_detail

// The holder's type comes from the declared type of the pointer: for a parameter double* x, O(x)
// makes an Out<double> and yields a double&. The macro is meant for plain pointer parameters and
// is undefined again at the end of the namespace.
#define O(arg) component_detail::out(component_detail::Out<std::remove_pointer_t<decltype(arg)>>(arg))
// Variadic because the commas of a call's argument list that stand outside parentheses would
// otherwise split the macro argument. It contains the return, so nothing after it in a method
// runs. The lambda captures by reference, which is enough since Guard calls it before the method
// returns.
#define GUARDED(...) return component_detail::Guard([&] { __VA_ARGS__; })

// Removes blanks at both ends and keeps those inside. For a name made of a space, "a b.txt" and a
// line feed, first stops at 1 and last at 8, so the seven characters between them remain. A null
// pointer gives an empty name, and so does a name of nothing but blanks, where first runs up to
// last.
std::string TrimFileName(const char* fileName) {
    if (fileName == nullptr) return {};
    std::string text(fileName);
    // Counts the space, the control characters and DEL as blank. The unsigned type matters: where
    // char is signed, bytes from 0x80 up, as in UTF-8 names, would be negative and pass as blank.
    const auto blank = [](unsigned char c) { return c <= 0x20 || c == 0x7F; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && blank(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

namespace component_detail {
// A client's event sink threw into the component: told on standard error, never passed on.
void SinkFehler(const char* wo) noexcept {
    std::fprintf(stderr, "Plazor: ein Ereignisempfaenger des Clients warf bei %s eine Ausnahme\n", wo);
}
} // namespace component_detail
using component_detail::SinkFehler;

TQuillonCut2DXImpl::TQuillonCut2DXImpl() { ++component_detail::liveObjects; }

// Gives back the references that Advise stored for sinks still connected. Each Release has its own
// try block, so one sink that throws does not keep the later ones from being released; letting the
// exception leave a destructor would end the process.
TQuillonCut2DXImpl::~TQuillonCut2DXImpl() {
    for (auto*& sink : sinks_) {
        try {
            if (sink != nullptr) sink->Release();
        } catch (...) {
            // no exception may cross the component's interface: the client's fault is only told
            SinkFehler("Release");
        }
        sink = nullptr;
    }
    --component_detail::liveObjects;
}

// A momentary value: another thread may create or destroy an object right after the load.
std::int32_t TQuillonCut2DXImpl::LiveObjects() { return component_detail::liveObjects.load(); }

// Both known identifiers lead to the same interface pointer, and they are compared by content, not
// by address. The out pointer is cleared before the identifier is looked at, so a caller never
// keeps a stale pointer after a refusal. On success the caller owns the added reference and must
// give it back with Release.
ComponentResult TQuillonCut2DXImpl::QueryInterface(const char* interfaceId, void** object) {
    if (object == nullptr) return kComponentPointer;
    *object = nullptr;
    if (interfaceId == nullptr) return kComponentNoInterface;
    if (std::strcmp(interfaceId, kQuillonInterfaceId) == 0 || std::strcmp(interfaceId, kUnknownInterfaceId) == 0) {
        *object = static_cast<IQuillonCut2DX*>(this);
        AddRef();
        return kComponentOk;
    }
    return kComponentNoInterface;
}

std::uint32_t TQuillonCut2DXImpl::AddRef() { return ++references_; }

std::uint32_t TQuillonCut2DXImpl::Release() {
    // The new count is kept in a local because the member is gone once the object has deleted
    // itself, and the return still needs the number.
    const std::uint32_t left = --references_;
    // A release from an event handler cannot reach 0: Start holds its own reference.
    if (left == 0) delete this;
    return left;
}

// Connects a sink in the lowest free slot and hands out the slot number plus one as the cookie:
// the first sink gets 1, and 0 stays free to mean no connection. A slot released by Unadvise is
// used again, so an old cookie may later name another client's sink. The sink must offer the
// events interface, or the connection is refused.
ComponentResult TQuillonCut2DXImpl::Advise(IComponentUnknown* sink, std::uint32_t* cookie) {
    if (sink == nullptr || cookie == nullptr) return kComponentPointer;
    try {
        void* events = nullptr;
        if (sink->QueryInterface(kQuillonEventsInterfaceId, &events) != kComponentOk || events == nullptr) {
            return kConnectCannotConnect;
        }
        for (std::size_t slot = 0; slot < kSinkSlots; ++slot) {
            if (sinks_[slot] == nullptr) {
                // The reference that QueryInterface returned moves into the slot, which is why
                // there is no AddRef here; Unadvise or the destructor releases it.
                sinks_[slot] = static_cast<IQuillonCut2DXEvents*>(events);
                *cookie = static_cast<std::uint32_t>(slot + 1);
                return kComponentOk;
            }
        }
        // All slots are taken, so the reference from QueryInterface has no owner and must be
        // returned here, or the sink would never be freed.
        static_cast<IQuillonCut2DXEvents*>(events)->Release();
        return kConnectAdviseLimit;
    } catch (...) {
        return kComponentFail; // no exception crosses the component's interface
    }
}

// The range is tested before the slot is read, so a cookie of 0 never reaches the index cookie -
// 1. A second call with the same cookie finds the slot empty and reports no connection, unless the
// slot has been filled again.
ComponentResult TQuillonCut2DXImpl::Unadvise(std::uint32_t cookie) {
    if (cookie < 1 || cookie > kSinkSlots || sinks_[cookie - 1] == nullptr) return kConnectNoConnection;
    IQuillonCut2DXEvents* sink = sinks_[cookie - 1];
    // The slot is emptied before Release runs client code: if that code calls back into this
    // object, it already finds the connection gone and cannot release it twice.
    sinks_[cookie - 1] = nullptr;
    try {
        sink->Release();
    } catch (...) {
        SinkFehler("Release"); // the connection is gone either way
    }
    return kComponentOk;
}

void TQuillonCut2DXImpl::raise(int event) {
    // Slot order; a sink that fails or throws does not stop the others or the run. A sink
    // disconnected by an earlier handler is not called any more.
    for (std::size_t slot = 0; slot < kSinkSlots; ++slot) {
        // The slot is read anew on each pass because a handler may connect or disconnect sinks. A
        // sink added during an event is reached in the same round if it lands in a later slot, and
        // from the next event on if it lands in an earlier one.
        IQuillonCut2DXEvents* sink = sinks_[slot];
        if (sink == nullptr) continue;
        try {
            sink->AddRef();
            // Gives back the reference taken just above when the try block is left, normally or by
            // an exception. That reference keeps the sink alive if its own handler calls Unadvise
            // and so drops the slot's reference. The destructor catches for itself, because an
            // exception leaving it would terminate the process.
            struct Hold {
                IQuillonCut2DXEvents* sink;
                ~Hold() {
                    try {
                        sink->Release();
                    } catch (...) {
                        SinkFehler("Release");
                    }
                }
            } hold{sink};
            if (event == 1) sink->OnProgress();
            if (event == 2) sink->OnFinish();
            if (event == 3) sink->OnAfterPreprocessing();
        } catch (...) {
            SinkFehler("Ereignis"); // a client's handler stops neither the run nor the other clients
        }
    }
}

// The engine knows only plain function pointers and a context pointer. The context is the this
// pointer that Start registers, so the cast must name exactly this class. The numbers 1, 2 and 3
// choose the sink method in raise.
void TQuillonCut2DXImpl::progressCallback(void* context) { static_cast<TQuillonCut2DXImpl*>(context)->raise(1); }
void TQuillonCut2DXImpl::finishCallback(void* context) { static_cast<TQuillonCut2DXImpl*>(context)->raise(2); }
void TQuillonCut2DXImpl::afterPreprocessingCallback(void* context) {
    static_cast<TQuillonCut2DXImpl*>(context)->raise(3);
}

ComponentResult TQuillonCut2DXImpl::Start() {
    // The object stays alive until the run returns, even when a handler releases it.
    AddRef();
    // The outcome is kept until the reference taken above has been returned; Guard sees to it that
    // an exception of the engine cannot skip that Release.
    const ComponentResult result = component_detail::Guard([&] {
        // The return leaves just the lambda: Release below still runs, and the nested call reports
        // kComponentOk although it started nothing.
        if (engine_.Running()) return;  // Start from inside its own event handler: ignored
        engine_.SetCallbacks(&progressCallback, &finishCallback, &afterPreprocessingCallback, this);
        engine_.Start();
    });
    // This may be the last reference, in which case the object is deleted here. Nothing after this
    // line may touch a member; result is a local and still valid.
    Release();
    return result;
}

ComponentResult TQuillonCut2DXImpl::Stop() { GUARDED(engine_.Stop()); }

// Makes the getter and setter pair of one property. The name is pasted into four places, so the
// engine must have a method Name() and a method SetName(value): OptimizationLevel gives
// get_OptimizationLevel and set_OptimizationLevel, which call OptimizationLevel() and
// SetOptimizationLevel(). A getter called with a null pointer does nothing and still returns
// kComponentOk.
#define PLAZOR_PROPERTY_IMPL(Type, Name)                                                         \
    ComponentResult TQuillonCut2DXImpl::get_##Name(Type* value) {                               \
        GUARDED(if (value != nullptr) *value = engine_.Name());                                 \
    }                                                                                            \
    ComponentResult TQuillonCut2DXImpl::set_##Name(Type value) { GUARDED(engine_.Set##Name(value)); }
PLAZOR_PROPERTY_IMPL(std::int32_t, OptimizationLevel)
PLAZOR_PROPERTY_IMPL(std::int32_t, NumberOfParts)
PLAZOR_PROPERTY_IMPL(std::int32_t, NumberOfStockPieces)
PLAZOR_PROPERTY_IMPL(std::int32_t, RandomSeed)
PLAZOR_PROPERTY_IMPL(double, Precision)
PLAZOR_PROPERTY_IMPL(double, Resolution)
PLAZOR_PROPERTY_IMPL(std::int32_t, RotationCenter)
PLAZOR_PROPERTY_IMPL(double, CutterDiameter)
PLAZOR_PROPERTY_IMPL(std::int32_t, OptimizationStartingCorner)
PLAZOR_PROPERTY_IMPL(std::int32_t, OptimizationStartingDirection)
PLAZOR_PROPERTY_IMPL(std::int32_t, CutterType)
#undef PLAZOR_PROPERTY_IMPL

ComponentResult TQuillonCut2DXImpl::SetStockVertex(std::int32_t s, std::int32_t v, double x, double y, std::int32_t u) {
    GUARDED(engine_.SetStockVertex(s, v, x, y, u));
}
ComponentResult TQuillonCut2DXImpl::SetPartVertex(std::int32_t p, std::int32_t v, double x, double y, std::int32_t u) {
    GUARDED(engine_.SetPartVertex(p, v, x, y, u));
}
ComponentResult TQuillonCut2DXImpl::GetStockVertex(std::int32_t s, std::int32_t v, double* x, double* y,
                                                   std::int32_t* u) {
    // Any of the out pointers may be null: with u null, x and y are still filled, and the value
    // meant for u ends in its holder and is dropped. The other getters that use O behave the same
    // way.
    GUARDED(engine_.GetStockVertex(s, v, O(x), O(y), O(u)));
}
ComponentResult TQuillonCut2DXImpl::GetPartVertex(std::int32_t p, std::int32_t v, double* x, double* y,
                                                  std::int32_t* u) {
    GUARDED(engine_.GetPartVertex(p, v, O(x), O(y), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetPart(std::int32_t i, std::int32_t t, std::int32_t n, double cx, double cy,
                                            double r, std::int32_t h, double step, double rx, double ry,
                                            std::int32_t face, std::int32_t prio, std::int32_t u) {
    GUARDED(engine_.SetPart(i, t, n, cx, cy, r, h, step, rx, ry, face, prio, u));
}
ComponentResult TQuillonCut2DXImpl::GetPart(std::int32_t i, std::int32_t* t, std::int32_t* n, double* cx, double* cy,
                                            double* r, std::int32_t* h, double* step, double* rx, double* ry,
                                            std::int32_t* face, std::int32_t* prio, std::int32_t* u) {
    GUARDED(engine_.GetPart(i, O(t), O(n), O(cx), O(cy), O(r), O(h), O(step), O(rx), O(ry), O(face), O(prio), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetStock(std::int32_t i, std::int32_t t, std::int32_t n, double cx, double cy,
                                             double r, std::int32_t h, double trim, std::int32_t prio, std::int32_t u) {
    GUARDED(engine_.SetStock(i, t, n, cx, cy, r, h, trim, prio, u));
}
ComponentResult TQuillonCut2DXImpl::GetStock(std::int32_t i, std::int32_t* t, std::int32_t* n, double* cx, double* cy,
                                             double* r, std::int32_t* h, double* trim, std::int32_t* prio,
                                             std::int32_t* u) {
    GUARDED(engine_.GetStock(i, O(t), O(n), O(cx), O(cy), O(r), O(h), O(trim), O(prio), O(u)));
}
ComponentResult TQuillonCut2DXImpl::get_Version(char* buffer, std::int32_t bufferSize) {
    GUARDED(if (buffer != nullptr && bufferSize > 0) {
        const std::string& text = engine_.Version();
        // One byte is kept for the terminator. A text of 8 characters in a buffer of 5 gives 4
        // characters and the zero; in a buffer of 20 it is copied whole. The cut is not reported,
        // and since bufferSize is at least 1 here, the subtraction cannot wrap around.
        const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferSize) - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    });
}
ComponentResult TQuillonCut2DXImpl::get_TotalNumberOfUtilizedParts(std::int32_t* value) {
    // The engine returns this number instead of filling a reference, so no holder is needed and
    // the null test stands here.
    GUARDED(if (value != nullptr) *value = engine_.TotalNumberOfUtilizedParts());
}
ComponentResult TQuillonCut2DXImpl::get_TotalNumberOfUtilizedStock(std::int32_t* value) {
    GUARDED(if (value != nullptr) *value = engine_.TotalNumberOfUtilizedStock());
}
ComponentResult TQuillonCut2DXImpl::AreaCovered(std::int32_t s, double* c, std::int32_t* si, std::int32_t* su) {
    GUARDED(engine_.AreaCovered(s, O(c), O(si), O(su)));
}
ComponentResult TQuillonCut2DXImpl::NumberOfUtilizedParts(std::int32_t s, std::int32_t* n, std::int32_t* si,
                                                          std::int32_t* su) {
    GUARDED(engine_.NumberOfUtilizedParts(s, O(n), O(si), O(su)));
}
ComponentResult TQuillonCut2DXImpl::GetUtilizedPart(std::int32_t s, std::int32_t p, std::int32_t* t, std::int32_t* n,
                                                    double* cx, double* cy, double* r, double* a, std::int32_t* f,
                                                    std::int32_t* h, double* ox, double* oy, std::int32_t* si,
                                                    std::int32_t* pi, std::int32_t* su, std::int32_t* pu) {
    // The flag false asks the engine for the part itself; GetUtilizedInflatedPart makes the same
    // call with true. Both share one engine method, so a change to its argument list has to be
    // made in both.
    GUARDED(engine_.GetUtilizedPart(s, p, false, O(t), O(n), O(cx), O(cy), O(r), O(a), O(f), O(h), O(ox), O(oy),
                                    O(si), O(pi), O(su), O(pu)));
}
ComponentResult TQuillonCut2DXImpl::GetUtilizedInflatedPart(std::int32_t s, std::int32_t p, std::int32_t* t,
                                                            std::int32_t* n, double* cx, double* cy, double* r,
                                                            double* a, std::int32_t* f, std::int32_t* h, double* ox,
                                                            double* oy, std::int32_t* si, std::int32_t* pi,
                                                            std::int32_t* su, std::int32_t* pu) {
    GUARDED(engine_.GetUtilizedPart(s, p, true, O(t), O(n), O(cx), O(cy), O(r), O(a), O(f), O(h), O(ox), O(oy),
                                    O(si), O(pi), O(su), O(pu)));
}
ComponentResult TQuillonCut2DXImpl::UtilizedPart(std::int32_t p, std::int32_t* t, std::int32_t* s, std::int32_t* si,
                                                 std::int32_t* pu, std::int32_t* su) {
    GUARDED(engine_.UtilizedPart(p, O(t), O(s), O(si), O(pu), O(su)));
}
ComponentResult TQuillonCut2DXImpl::UtilizedStock(std::int32_t i, std::int32_t* t, std::int32_t* s, std::int32_t* su) {
    GUARDED(engine_.UtilizedStock(i, O(t), O(s), O(su)));
}
ComponentResult TQuillonCut2DXImpl::GetUtilizedStock(std::int32_t s, std::int32_t* t, std::int32_t* si,
                                                     std::int32_t* su) {
    GUARDED(engine_.GetUtilizedStock(s, O(t), O(si), O(su)));
}
ComponentResult TQuillonCut2DXImpl::GetVertexOfUtilizedPart(std::int32_t s, std::int32_t p, std::int32_t v,
                                                            std::int32_t* arc, double* x, double* y, double* cx,
                                                            double* cy, std::int32_t* d, std::int32_t* si,
                                                            std::int32_t* pi, std::int32_t* su, std::int32_t* pu,
                                                            std::int32_t* vu) {
    // The engine takes the last argument as a pointer, so the address of the holder's value is
    // passed. It is never null, even when the client's vu is: the engine then writes to the holder
    // and the value is dropped.
    GUARDED(engine_.GetVertexOfUtilizedPart(s, p, v, false, O(arc), O(x), O(y), O(cx), O(cy), O(d), O(si), O(pi),
                                            O(su), O(pu), &O(vu)));
}
ComponentResult TQuillonCut2DXImpl::GetVertexofUtilizedInflatedPart(std::int32_t s, std::int32_t p, std::int32_t v,
                                                                    std::int32_t* arc, double* x, double* y,
                                                                    double* cx, double* cy, std::int32_t* d,
                                                                    std::int32_t* si, std::int32_t* pi,
                                                                    std::int32_t* su, std::int32_t* pu) {
    // The inflated variant has no vu argument to fill, so the engine gets a null pointer in its
    // place.
    GUARDED(engine_.GetVertexOfUtilizedPart(s, p, v, true, O(arc), O(x), O(y), O(cx), O(cy), O(d), O(si), O(pi),
                                            O(su), O(pu), nullptr));
}
ComponentResult TQuillonCut2DXImpl::get_RunningTimeOptimization(double* value) {
    // Here the engine fills a reference, unlike for the preprocessing time, which it returns. If
    // it writes nothing, the client's variable keeps its former value.
    GUARDED(engine_.RunningTimeOptimization(O(value)));
}
ComponentResult TQuillonCut2DXImpl::SetPartHole(std::int32_t p, std::int32_t h, std::int32_t t, std::int32_t n,
                                                double cx, double cy, double r, std::int32_t fill, std::int32_t u) {
    GUARDED(engine_.SetPartHole(p, h, t, n, cx, cy, r, fill, u));
}
ComponentResult TQuillonCut2DXImpl::GetPartHole(std::int32_t p, std::int32_t h, std::int32_t* t, std::int32_t* n,
                                                double* cx, double* cy, double* r, std::int32_t* fill,
                                                std::int32_t* u) {
    GUARDED(engine_.GetPartHole(p, h, O(t), O(n), O(cx), O(cy), O(r), O(fill), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetStockHole(std::int32_t s, std::int32_t h, std::int32_t t, std::int32_t n,
                                                 double cx, double cy, double r, double trim, std::int32_t u) {
    GUARDED(engine_.SetStockHole(s, h, t, n, cx, cy, r, trim, u));
}
ComponentResult TQuillonCut2DXImpl::GetStockHole(std::int32_t s, std::int32_t h, std::int32_t* t, std::int32_t* n,
                                                 double* cx, double* cy, double* r, double* trim, std::int32_t* u) {
    GUARDED(engine_.GetStockHole(s, h, O(t), O(n), O(cx), O(cy), O(r), O(trim), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetPartArc(std::int32_t p, std::int32_t v, double cx, double cy, std::int32_t d,
                                               std::int32_t u) {
    GUARDED(engine_.SetPartArc(p, v, cx, cy, d, u));
}
ComponentResult TQuillonCut2DXImpl::GetPartArc(std::int32_t p, std::int32_t v, std::int32_t* arc, double* cx,
                                               double* cy, std::int32_t* d, std::int32_t* u) {
    GUARDED(engine_.GetPartArc(p, v, O(arc), O(cx), O(cy), O(d), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetStockArc(std::int32_t s, std::int32_t v, double cx, double cy, std::int32_t d,
                                                std::int32_t u) {
    GUARDED(engine_.SetStockArc(s, v, cx, cy, d, u));
}
ComponentResult TQuillonCut2DXImpl::GetStockArc(std::int32_t s, std::int32_t v, std::int32_t* arc, double* cx,
                                                double* cy, std::int32_t* d, std::int32_t* u) {
    GUARDED(engine_.GetStockArc(s, v, O(arc), O(cx), O(cy), O(d), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetStockHoleArc(std::int32_t s, std::int32_t h, std::int32_t v, double cx,
                                                    double cy, std::int32_t d, std::int32_t u) {
    GUARDED(engine_.SetStockHoleArc(s, h, v, cx, cy, d, u));
}
ComponentResult TQuillonCut2DXImpl::GetStockHoleArc(std::int32_t s, std::int32_t h, std::int32_t v, std::int32_t* arc,
                                                    double* cx, double* cy, std::int32_t* d, std::int32_t* u) {
    GUARDED(engine_.GetStockHoleArc(s, h, v, O(arc), O(cx), O(cy), O(d), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetPartHoleArc(std::int32_t p, std::int32_t h, std::int32_t v, double cx,
                                                   double cy, std::int32_t d, std::int32_t u) {
    GUARDED(engine_.SetPartHoleArc(p, h, v, cx, cy, d, u));
}
ComponentResult TQuillonCut2DXImpl::GetPartHoleArc(std::int32_t p, std::int32_t h, std::int32_t v, std::int32_t* arc,
                                                   double* cx, double* cy, std::int32_t* d, std::int32_t* u) {
    GUARDED(engine_.GetPartHoleArc(p, h, v, O(arc), O(cx), O(cy), O(d), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetPartHoleVertex(std::int32_t p, std::int32_t h, std::int32_t v, double x,
                                                      double y, std::int32_t u) {
    GUARDED(engine_.SetPartHoleVertex(p, h, v, x, y, u));
}
ComponentResult TQuillonCut2DXImpl::GetPartHoleVertex(std::int32_t p, std::int32_t h, std::int32_t v, double* x,
                                                      double* y, std::int32_t* u) {
    GUARDED(engine_.GetPartHoleVertex(p, h, v, O(x), O(y), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetStockHoleVertex(std::int32_t s, std::int32_t h, std::int32_t v, double x,
                                                       double y, std::int32_t u) {
    GUARDED(engine_.SetStockHoleVertex(s, h, v, x, y, u));
}
ComponentResult TQuillonCut2DXImpl::GetStockHoleVertex(std::int32_t s, std::int32_t h, std::int32_t v, double* x,
                                                       double* y, std::int32_t* u) {
    GUARDED(engine_.GetStockHoleVertex(s, h, v, O(x), O(y), O(u)));
}
ComponentResult TQuillonCut2DXImpl::gs(std::int32_t i, std::int32_t* o) { GUARDED(engine_.gs(i, O(o))); }
ComponentResult TQuillonCut2DXImpl::gp(std::int32_t i, std::int32_t* o) { GUARDED(engine_.gp(i, O(o))); }
ComponentResult TQuillonCut2DXImpl::SaveToFile(const char* FileName) {
    // Writes example code through the engine, under the trimmed name. A null pointer arrives there
    // as an empty name, not as a null.
    GUARDED(engine_.WriteExampleCode(TrimFileName(FileName)));
}
ComponentResult TQuillonCut2DXImpl::LoadFromFile(const char*) { return kComponentOk; }
ComponentResult TQuillonCut2DXImpl::GetVertexOfUtilizedPartHole(std::int32_t s, std::int32_t p, std::int32_t h,
                                                                std::int32_t v, std::int32_t* arc, double* x,
                                                                double* y, double* cx, double* cy, std::int32_t* d,
                                                                std::int32_t* si, std::int32_t* pi, std::int32_t* su,
                                                                std::int32_t* pu, std::int32_t* hu, std::int32_t* vu) {
    // Unlike in GetVertexOfUtilizedPart, vu goes by reference like the other results, so it needs
    // no address operator.
    GUARDED(engine_.GetVertexOfUtilizedPartHole(s, p, h, v, O(arc), O(x), O(y), O(cx), O(cy), O(d), O(si), O(pi),
                                                O(su), O(pu), O(hu), O(vu)));
}
ComponentResult TQuillonCut2DXImpl::GetStockBoundingBox(std::int32_t s, double* a, double* b, double* c, double* d) {
    GUARDED(engine_.GetStockBoundingBox(s, O(a), O(b), O(c), O(d)));
}
ComponentResult TQuillonCut2DXImpl::GetPartBoundingBox(std::int32_t p, double* a, double* b, double* c, double* d) {
    GUARDED(engine_.GetPartBoundingBox(p, O(a), O(b), O(c), O(d)));
}
ComponentResult TQuillonCut2DXImpl::ClearErrorFlags() { GUARDED(engine_.ClearErrorFlags()); }
ComponentResult TQuillonCut2DXImpl::GetVertexOfInflatedPart(std::int32_t p, std::int32_t v, double* x, double* y,
                                                            std::int32_t r) {
    // The last argument is an input and goes through by value, although it follows the out
    // arguments; wrapping it in O would not compile, as it is no pointer.
    GUARDED(engine_.GetVertexOfInflatedPart(p, v, O(x), O(y), r));
}
ComponentResult TQuillonCut2DXImpl::GetInflatedPart(std::int32_t i, std::int32_t* t, std::int32_t* n, double* cx,
                                                    double* cy, double* r, std::int32_t rotation, std::int32_t* u) {
    // rotation is an input standing between out arguments. Its place must match the engine's
    // parameter order, since a swap with a neighbouring integer might go unnoticed.
    GUARDED(engine_.GetInflatedPart(i, O(t), O(n), O(cx), O(cy), O(r), rotation, O(u)));
}
ComponentResult TQuillonCut2DXImpl::GetArcOfInflatedPart(std::int32_t p, std::int32_t v, std::int32_t* arc,
                                                         double* cx, double* cy, std::int32_t* d, std::int32_t r) {
    GUARDED(engine_.GetArcOfInflatedPart(p, v, O(arc), O(cx), O(cy), O(d), r));
}
ComponentResult TQuillonCut2DXImpl::g(std::int32_t*) { return kComponentOk; }
ComponentResult TQuillonCut2DXImpl::GetUtilizedPartHole(std::int32_t s, std::int32_t p, std::int32_t h,
                                                        std::int32_t* t, std::int32_t* n, double* cx, double* cy,
                                                        double* r, std::int32_t* si, std::int32_t* pi,
                                                        std::int32_t* su, std::int32_t* pu, std::int32_t* hu) {
    GUARDED(engine_.GetUtilizedPartHole(s, p, h, O(t), O(n), O(cx), O(cy), O(r), O(si), O(pi), O(su), O(pu), O(hu)));
}
ComponentResult TQuillonCut2DXImpl::get_RunningTimePreProcessing(double* value) {
    GUARDED(if (value != nullptr) *value = engine_.RunningTimePreProcessing());
}
ComponentResult TQuillonCut2DXImpl::get_TotalAreaOfUtilizedParts(double* value) {
    GUARDED(if (value != nullptr) *value = engine_.TotalAreaOfUtilizedParts());
}
ComponentResult TQuillonCut2DXImpl::GetLastError(std::int32_t* code, std::int32_t* a, std::int32_t* b) {
    // This is where a client learns of conditions the engine noted without throwing. The call's
    // own result only tells whether the query itself went through.
    GUARDED(engine_.GetLastError(O(code), O(a), O(b)));
}
ComponentResult TQuillonCut2DXImpl::TF(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t, std::int32_t, std::int32_t) {
    return kComponentOk;
}
ComponentResult TQuillonCut2DXImpl::SetPartWithRotationTable(std::int32_t i, std::int32_t t, std::int32_t n,
                                                             double cx, double cy, double r, std::int32_t h,
                                                             std::int32_t rotations, double rx, double ry,
                                                             std::int32_t face, std::int32_t prio, std::int32_t u) {
    // Takes an integer rotations where SetPart takes a double step. The angles are not part of
    // this call; they are set one at a time through SetPartRotationAngle.
    GUARDED(engine_.SetPartWithRotationTable(i, t, n, cx, cy, r, h, rotations, rx, ry, face, prio, u));
}
ComponentResult TQuillonCut2DXImpl::GetPartWithRotationTable(std::int32_t i, std::int32_t* t, std::int32_t* n,
                                                             double* cx, double* cy, double* r, std::int32_t* h,
                                                             std::int32_t* rotations, double* rx, double* ry,
                                                             std::int32_t* face, std::int32_t* prio,
                                                             std::int32_t* u) {
    GUARDED(engine_.GetPartWithRotationTable(i, O(t), O(n), O(cx), O(cy), O(r), O(h), O(rotations), O(rx), O(ry),
                                             O(face), O(prio), O(u)));
}
ComponentResult TQuillonCut2DXImpl::SetPartRotationAngle(std::int32_t p, std::int32_t r, double a) {
    GUARDED(engine_.SetPartRotationAngle(p, r, a));
}
ComponentResult TQuillonCut2DXImpl::GetPartRotationAngle(std::int32_t p, std::int32_t r, double* a) {
    // If the engine writes no angle, the client's variable keeps the value it had, so a client
    // that must tell the two apart can preset it.
    GUARDED(engine_.GetPartRotationAngle(p, r, O(a)));
}

#undef GUARDED
#undef O

}  // namespace plazor
