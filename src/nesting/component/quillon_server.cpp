// Entry points of libplazor.so: the class factory, the interface version and the registration
// of the class in the per-user component registry. Only these symbols are exported.

#include "nesting/component/quillon_component.h"
#include "platform/component_registry.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

// Hands a host the component class through one static factory and keeps the registry entries that
// lead to this library. A request enters at DllGetClassObject, which checks the class id and lets
// the factory answer for the interface; CreateInstance then builds a new component on each call.
// Two counts decide whether the library may be unloaded: the live components and the locks set
// through LockServer. Registering and unregistering both load the registry, edit it in memory and
// save it, and report failure through the result code.
#define PLAZOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace plazor {

using namespace veltocam::platform;

namespace server_detail {

// Changed by LockServer and read by DllCanUnloadNow: while it is above zero the library stays
// loaded, even with no component alive.
std::atomic<std::int32_t> locks{0};

class ClassFactory final : public IComponentClassFactory {
public:
    ComponentResult QueryInterface(const char* interfaceId, void** object) override {
        // Must come first, as the next statement writes through the pointer; after that, every
        // refusal leaves the caller a null object.
        if (object == nullptr) return kComponentPointer;
        *object = nullptr;
        if (interfaceId == nullptr) return kComponentNoInterface;
        if (std::strcmp(interfaceId, kClassFactoryInterfaceId) == 0 || std::strcmp(interfaceId, kUnknownInterfaceId) == 0) {
            *object = static_cast<IComponentClassFactory*>(this);
            return kComponentOk;
        }
        return kComponentNoInterface;
    }
    // The factory is a static object of the library; counting its references changes nothing.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    ComponentResult CreateInstance(IComponentUnknown* outer, const char* interfaceId, void** object) override {
        if (object == nullptr) return kComponentPointer;
        *object = nullptr;
        if (outer != nullptr) return kClassNoAggregation;
        try {
            auto* component = new TQuillonCut2DXImpl();
            // QueryInterface takes the caller's own reference, so the Release below gives up only
            // the one held here. If the interface is refused, that Release lets the component go.
            const ComponentResult result = component->QueryInterface(interfaceId, object);
            component->Release();
            return result;
        } catch (...) {
            return kComponentOutOfMemory; // no exception crosses the component's interface
        }
    }
    ComponentResult LockServer(std::int32_t lock) override {
        // Any nonzero value counts as one lock: 5 adds one, not five.
        if (lock != 0) {
            ++locks;
        } else if (locks > 0) {
            --locks;
        }
        return kComponentOk;
    }
};

ClassFactory factory;

// The absolute path of this library file.
std::string LibraryPath() {
    Dl_info info{};
    // Looking up this function's own address yields the file of the library that contains it, not
    // that of the host program.
    if (::dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || info.dli_fname == nullptr) return {};
    char resolved[PATH_MAX];
    // Resolves links and relative parts, so the stored path does not depend on the working
    // directory. An empty result makes DllRegisterServer fail.
    if (::realpath(info.dli_fname, resolved) == nullptr) return {};
    return resolved;
}

std::string ClassKey() { return std::string("CLSID\\") + kQuillonClassId; }

}  // namespace server_detail

}  // namespace plazor

using namespace plazor;

PLAZOR_EXPORT ComponentResult DllGetClassObject(const char* classId, const char* interfaceId, void** object) {
    if (object == nullptr) return kComponentPointer;
    *object = nullptr;
    if (classId == nullptr || std::strcmp(classId, kQuillonClassId) != 0) return kClassNotAvailable;
    return server_detail::factory.QueryInterface(interfaceId, object);
}

PLAZOR_EXPORT std::int32_t ComponentInterfaceVersion(const char* interfaceId) {
    if (interfaceId == nullptr) return 0;
    if (std::strcmp(interfaceId, kQuillonInterfaceId) == 0 || std::strcmp(interfaceId, kQuillonEventsInterfaceId) == 0) {
        return kQuillonInterfaceVersion;
    }
    return 0;
}

PLAZOR_EXPORT ComponentResult DllCanUnloadNow() {
    return TQuillonCut2DXImpl::LiveObjects() == 0 && server_detail::locks.load() == 0 ? kComponentOk : kComponentFalse;
}

PLAZOR_EXPORT ComponentResult DllRegisterServer() {
    try {
        namespace reg = veltocam::platform::component_registry;
        const std::string path = server_detail::LibraryPath();
        // Checked before the registry is loaded, so a failed lookup leaves the stored entries as
        // they were.
        if (path.empty()) return kComponentFail;
        const std::string file = reg::filePath();
        reg::Registry registry = reg::load(file);
        const std::string key = server_detail::ClassKey();
        // Both trees go first, so nothing from an earlier registration stays beside the new
        // values.
        registry.removeTree(key);
        registry.removeTree(kQuillonProgId);
        reg::Section& cls = registry.ensure(key);
        cls.set("@", kQuillonClassHelp);
        cls.set("ProgID", kQuillonProgId);
        cls.set("Version", "1.0");
        cls.set("Typelib", kQuillonLibraryId);
        // Each section reference is used only until the next ensure call; keep that order when
        // adding values.
        reg::Section& server = registry.ensure(key + "\\InprocServer32");
        server.set("@", path);
        server.set("ThreadingModel", "Apartment");
        reg::Section& progId = registry.ensure(kQuillonProgId);
        progId.set("@", kQuillonClassHelp);
        progId.set("CLSID", kQuillonClassId);
        return reg::save(file, registry) ? kComponentOk : kComponentFail;
    } catch (...) {
        return kComponentFail; // no exception crosses the component's interface
    }
}

PLAZOR_EXPORT ComponentResult DllUnregisterServer() {
    try {
        namespace reg = veltocam::platform::component_registry;
        const std::string file = reg::filePath();
        reg::Registry registry = reg::load(file);
        // InprocServer32 lies under the class key and goes with it.
        registry.removeTree(server_detail::ClassKey());
        registry.removeTree(kQuillonProgId);
        return reg::save(file, registry) ? kComponentOk : kComponentFail;
    } catch (...) {
        return kComponentFail; // no exception crosses the component's interface
    }
}
