#pragma once

// TQuillonCut2DX, the client object of the nesting component QuillonCut2DX: the first member
// call creates the component by its class name (the per-user registration, else the library in
// the program folder), takes IQuillonCut2DX and connects the object's event sink; every call
// whose result is not kComponentOk raises TQuillonFehler. Freeing the object disconnects the
// sink and releases the component.

#include "nesting/component/quillon_interface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace veltocam::contour {

class TQuillonFehler : public std::runtime_error {
public:
    TQuillonFehler(const std::string& Text, bool NichtInstalliert)
        : std::runtime_error(Text), NichtInstalliert_(NichtInstalliert) {}
    // No library was found: neither registered nor in the program folder.
    bool NichtInstalliert() const { return NichtInstalliert_; }

private:
    bool NichtInstalliert_;
};

class TQuillonCut2DX {
public:
    TQuillonCut2DX();
    ~TQuillonCut2DX();
    TQuillonCut2DX(const TQuillonCut2DX&) = delete;
    TQuillonCut2DX& operator=(const TQuillonCut2DX&) = delete;

    // Event 1, 2 and 3 of the component. An exception a handler lets out is kept and raised
    // again by the member call during which the event came (Start).
    std::function<void()> OnProgress;
    std::function<void()> OnFinish;
    std::function<void()> OnAfterPreprocessing;

    // The component, created on first use; raises TQuillonFehler when it cannot be created.
    plazor::IQuillonCut2DX& Komponente();

    // Calls a member with its arguments unchanged and raises TQuillonFehler for any result
    // other than kComponentOk.
    template <typename... P, typename... A>
    void Ruf(platform::ComponentResult (plazor::IQuillonCut2DX::*Member)(P...), A&&... Argumente)
    {
        plazor::IQuillonCut2DX& k = Komponente();
        Pruefe((k.*Member)(std::forward<A>(Argumente)...));
    }

    void Pruefe(platform::ComponentResult Ergebnis);

private:
    class TSenke;
    friend class TSenke;
    plazor::IQuillonCut2DX* komponente_ = nullptr;
    std::unique_ptr<TSenke> senke_;
    std::uint32_t cookie_ = 0;
    bool verbunden_ = false;
};

} // namespace veltocam::contour
