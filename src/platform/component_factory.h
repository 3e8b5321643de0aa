#pragma once
// Creates an in-process component by its class name (ProgID). The library is opened only by an
// absolute path: the one the per-user component registry holds for the class, or else the
// given library file in the program's own folder. The library must report the expected
// version of the requested interface; otherwise nothing is created.

#include "platform/component_abi.h"

#include <cstdint>
#include <string>

namespace veltocam::platform {

struct ComponentRequest {
    std::string className;        // e.g. "quillon_dll.QuillonCut2DX"
    std::string classId;          // GUID text of the class; empty: taken from the registry
    std::string interfaceId;      // GUID text of the interface wanted
    std::int32_t interfaceVersion = 0;
    std::string fallbackFileName; // library file name looked for in the program folder, may be empty
};

struct ComponentCreation {
    ComponentResult result = kComponentFail;
    void* object = nullptr;  // the interface asked for, with one reference, or null
    std::string libraryPath; // the file that was opened
    std::string errorText;   // why nothing was created
};

// The absolute library path the registry gives for the class, or empty.
std::string registeredLibraryPath(const std::string& className);

ComponentCreation createComponent(const ComponentRequest& request);

}  // namespace veltocam::platform
