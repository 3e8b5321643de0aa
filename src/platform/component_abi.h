#pragma once
// Binary interface shared by in-process components and the program that loads them:
// reference-counted abstract classes, a class factory and the result codes of the calls.
// Plain C++ without Qt, so that a component library can include it as well.

#include <cstdint>

namespace veltocam::platform {

using ComponentResult = std::int32_t;

inline constexpr ComponentResult kComponentOk = 0;
inline constexpr ComponentResult kComponentFalse = 1;
inline constexpr ComponentResult kComponentFail = static_cast<ComponentResult>(0x80004005u);
inline constexpr ComponentResult kComponentNoInterface = static_cast<ComponentResult>(0x80004002u);
inline constexpr ComponentResult kComponentPointer = static_cast<ComponentResult>(0x80004003u);
inline constexpr ComponentResult kComponentOutOfMemory = static_cast<ComponentResult>(0x8007000Eu);
inline constexpr ComponentResult kComponentUnexpected = static_cast<ComponentResult>(0x8000FFFFu);
inline constexpr ComponentResult kClassNotAvailable = static_cast<ComponentResult>(0x80040111u);
inline constexpr ComponentResult kClassNoAggregation = static_cast<ComponentResult>(0x80040110u);
inline constexpr ComponentResult kConnectNoConnection = static_cast<ComponentResult>(0x80040200u);
inline constexpr ComponentResult kConnectAdviseLimit = static_cast<ComponentResult>(0x80040201u);
inline constexpr ComponentResult kConnectCannotConnect = static_cast<ComponentResult>(0x80040202u);

// Interface identifiers are GUID texts in braces, compared exactly.
inline constexpr const char* kUnknownInterfaceId = "{00000000-0000-0000-C000-000000000046}";
inline constexpr const char* kClassFactoryInterfaceId = "{00000001-0000-0000-C000-000000000046}";

class IComponentUnknown {
public:
    virtual ComponentResult QueryInterface(const char* interfaceId, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IComponentUnknown() = default;
};

class IComponentClassFactory : public IComponentUnknown {
public:
    // outer must be null: the components of this system are not aggregated.
    virtual ComponentResult CreateInstance(IComponentUnknown* outer, const char* interfaceId,
                                           void** object) = 0;
    virtual ComponentResult LockServer(std::int32_t lock) = 0;

protected:
    ~IComponentClassFactory() = default;
};

// Entry points every component library exports with C linkage.
extern "C" {
using ComponentGetClassObjectFn = ComponentResult (*)(const char* classId, const char* interfaceId,
                                                      void** object);
using ComponentInterfaceVersionFn = std::int32_t (*)(const char* interfaceId);
using ComponentCanUnloadNowFn = ComponentResult (*)();
using ComponentRegisterFn = ComponentResult (*)();
}

inline constexpr const char* kGetClassObjectSymbol = "DllGetClassObject";
inline constexpr const char* kInterfaceVersionSymbol = "ComponentInterfaceVersion";
inline constexpr const char* kCanUnloadNowSymbol = "DllCanUnloadNow";
inline constexpr const char* kRegisterServerSymbol = "DllRegisterServer";
inline constexpr const char* kUnregisterServerSymbol = "DllUnregisterServer";

}  // namespace veltocam::platform
