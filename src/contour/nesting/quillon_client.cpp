#include "contour/nesting/quillon_client.h"

#include "platform/component_factory.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace veltocam::contour {

using platform::ComponentResult;
using platform::kComponentOk;

// The event sink handed to the component's connection point; it lives as long as its client
// object and counts references only for the component's sake.
class TQuillonCut2DX::TSenke final : public plazor::IQuillonCut2DXEvents {
public:
    explicit TSenke(TQuillonCut2DX& Client) : client_(Client) {}

    ComponentResult QueryInterface(const char* Id, void** Objekt) override
    {
        if (Objekt == nullptr)
            return platform::kComponentPointer;
        if (Id != nullptr && (std::strcmp(Id, plazor::kQuillonEventsInterfaceId) == 0 ||
                              std::strcmp(Id, platform::kUnknownInterfaceId) == 0)) {
            *Objekt = static_cast<plazor::IQuillonCut2DXEvents*>(this);
            AddRef();
            return kComponentOk;
        }
        *Objekt = nullptr;
        return platform::kComponentNoInterface;
    }
    std::uint32_t AddRef() override { return ++referenzen_; }
    std::uint32_t Release() override { return referenzen_ > 0 ? --referenzen_ : 0; }
    ComponentResult OnProgress() override { return melde(client_.OnProgress); }
    ComponentResult OnFinish() override { return melde(client_.OnFinish); }
    ComponentResult OnAfterPreprocessing() override { return melde(client_.OnAfterPreprocessing); }

    std::exception_ptr Fehler;

private:
    ComponentResult melde(const std::function<void()>& Handler)
    {
        if (!Handler)
            return kComponentOk;
        try {
            Handler();
        } catch (...) {
            if (!Fehler)
                Fehler = std::current_exception();
        }
        return kComponentOk;
    }

    TQuillonCut2DX& client_;
    std::uint32_t referenzen_ = 1;
};

TQuillonCut2DX::TQuillonCut2DX() = default;

TQuillonCut2DX::~TQuillonCut2DX()
{
    if (komponente_ != nullptr) {
        if (verbunden_)
            komponente_->Unadvise(cookie_);
        komponente_->Release();
        komponente_ = nullptr;
    }
}

plazor::IQuillonCut2DX& TQuillonCut2DX::Komponente()
{
    if (komponente_ != nullptr)
        return *komponente_;
    platform::ComponentRequest anfrage;
    anfrage.className = plazor::kQuillonProgId;
    anfrage.classId = plazor::kQuillonClassId;
    anfrage.interfaceId = plazor::kQuillonInterfaceId;
    anfrage.interfaceVersion = plazor::kQuillonInterfaceVersion;
    anfrage.fallbackFileName = plazor::kQuillonLibraryFileName;
    const platform::ComponentCreation erzeugt = platform::createComponent(anfrage);
    if (erzeugt.result != kComponentOk || erzeugt.object == nullptr)
        throw TQuillonFehler(erzeugt.errorText.empty() ? "cannot create " + anfrage.className : erzeugt.errorText,
                             erzeugt.result == platform::kClassNotAvailable);
    komponente_ = static_cast<plazor::IQuillonCut2DX*>(erzeugt.object);
    senke_ = std::make_unique<TSenke>(*this);
    const ComponentResult verbindung = komponente_->Advise(senke_.get(), &cookie_);
    if (verbindung != kComponentOk)
        throw TQuillonFehler("cannot connect to the events of " + anfrage.className, false);
    verbunden_ = true;
    return *komponente_;
}

void TQuillonCut2DX::Pruefe(ComponentResult Ergebnis)
{
    if (senke_ && senke_->Fehler) {
        std::exception_ptr fehler = senke_->Fehler;
        senke_->Fehler = nullptr;
        std::rethrow_exception(fehler);
    }
    if (Ergebnis != kComponentOk) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(Ergebnis));
        throw TQuillonFehler(std::string("nesting component call failed: ") + text, false);
    }
}

} // namespace veltocam::contour
