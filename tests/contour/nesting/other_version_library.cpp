// A component library that answers every interface with version 99 and has no classes.

#include "platform/component_abi.h"

using namespace veltocam::platform;

extern "C" {
__attribute__((visibility("default"))) std::int32_t ComponentInterfaceVersion(const char*)
{
    return 99;
}
__attribute__((visibility("default"))) ComponentResult DllGetClassObject(const char*, const char*, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return kClassNotAvailable;
}
}
