#include "platform/component_factory.h"

#include "platform/component_registry.h"
#include "platform/program_paths.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

namespace veltocam::platform {

namespace component_detail {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace component_detail

std::string registeredLibraryPath(const std::string& className) {
    namespace reg = component_registry;
    const reg::Registry registry = reg::load(reg::filePath());
    const reg::Section* progId = registry.find(className);
    if (progId == nullptr) return {};
    const std::string* classId = progId->find("CLSID");
    if (classId == nullptr || classId->empty()) return {};
    const reg::Section* server = registry.find("CLSID\\" + *classId + "\\InprocServer32");
    if (server == nullptr) return {};
    const std::string* path = server->find("@");
    // Only an absolute path is ever opened: a bare name would let the loader's search path pick
    // a library of somebody else's choosing.
    if (path == nullptr || path->empty() || (*path)[0] != '/') return {};
    return *path;
}

ComponentCreation createComponent(const ComponentRequest& request) {
    ComponentCreation creation;
    std::string path = registeredLibraryPath(request.className);
    if (path.empty() || !component_detail::isRegularFile(path)) {
        std::string folder = ProgrammOrdner().string();
        while (!folder.empty() && folder.back() == '/') folder.pop_back();
        const bool plainName = !request.fallbackFileName.empty() &&
                               request.fallbackFileName.find('/') == std::string::npos;
        // The program folder counts only as an absolute path: a relative one would depend on
        // the working folder of the moment.
        if (!folder.empty() && folder.front() == '/' && plainName && component_detail::isRegularFile(folder + "/" + request.fallbackFileName)) {
            path = folder + "/" + request.fallbackFileName;
        } else {
            creation.result = kClassNotAvailable;
            creation.errorText = "Class not registered: " + request.className;
            return creation;
        }
    }
    creation.libraryPath = path;
    // The library stays loaded for the life of the process: objects it made may outlive us.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* text = ::dlerror();
        creation.errorText = text != nullptr ? text : "cannot open " + path;
        return creation;
    }
    auto getClassObject = reinterpret_cast<ComponentGetClassObjectFn>(::dlsym(handle, kGetClassObjectSymbol));
    auto interfaceVersion = reinterpret_cast<ComponentInterfaceVersionFn>(::dlsym(handle, kInterfaceVersionSymbol));
    if (getClassObject == nullptr || interfaceVersion == nullptr) {
        creation.errorText = path + " is not a component library";
        return creation;
    }
    const std::int32_t version = interfaceVersion(request.interfaceId.c_str());
    if (version != request.interfaceVersion) {
        creation.result = kComponentNoInterface;
        creation.errorText = path + " offers interface version " + std::to_string(version) + ", expected " +
                             std::to_string(request.interfaceVersion);
        return creation;
    }
    // The class identifier is the caller's; without one it comes from the registry's ProgID entry.
    std::string classId = request.classId;
    if (classId.empty()) {
        namespace reg = component_registry;
        const reg::Registry registry = reg::load(reg::filePath());
        if (const reg::Section* progId = registry.find(request.className)) {
            if (const std::string* id = progId->find("CLSID")) classId = *id;
        }
    }
    void* factoryObject = nullptr;
    ComponentResult result = getClassObject(classId.c_str(), kClassFactoryInterfaceId, &factoryObject);
    if (result != kComponentOk || factoryObject == nullptr) {
        creation.result = result == kComponentOk ? kComponentFail : result;
        creation.errorText = "no class factory for " + request.className;
        return creation;
    }
    auto* factory = static_cast<IComponentClassFactory*>(factoryObject);
    void* object = nullptr;
    result = factory->CreateInstance(nullptr, request.interfaceId.c_str(), &object);
    factory->Release();
    creation.result = result;
    if (result != kComponentOk || object == nullptr) {
        creation.object = nullptr;
        if (creation.result == kComponentOk) creation.result = kComponentFail;
        creation.errorText = "cannot create " + request.className;
        return creation;
    }
    creation.object = object;
    return creation;
}

}  // namespace veltocam::platform
