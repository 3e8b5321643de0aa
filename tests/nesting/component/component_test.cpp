// The component as a client sees it: libplazor.so registered in the per-user component
// registry, created by class name through the loader, driven through IQuillonCut2DX.

#include "nesting/component/quillon_interface.h"
#include "platform/component_factory.h"
#include "platform/component_registry.h"
#include "platform/program_paths.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace plazor::component_test {

using namespace veltocam::platform;

// The function-local static opens the library once, on the first call, and keeps the handle for
// the life of the process, so pointers found through dlsym stay usable. A failed load is
// remembered as null and not tried again. RTLD_NOW binds every function at load time, so an
// unresolved one fails here instead of at its first call, and RTLD_LOCAL keeps the symbols out of
// global lookup.
void* Library() {
    static void* handle = ::dlopen(PLAZOR_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The cast is unchecked, so symbol has to name an export with the ComponentRegisterFn signature. A
// name that is not exported becomes kComponentFail, which shows as a failed expectation instead of
// a call through null.
ComponentResult Call(const char* symbol) {
    auto function = reinterpret_cast<ComponentRegisterFn>(::dlsym(Library(), symbol));
    return function != nullptr ? function() : kComponentFail;
}

// The request carries neither a class id nor a fallback file name, so the registry entry for the
// class name is the one way to the library. On success the caller holds a reference to
// creation.object and has to release it.
ComponentCreation Create() {
    ComponentRequest request;
    request.className = kQuillonProgId;
    request.interfaceId = kQuillonInterfaceId;
    request.interfaceVersion = kQuillonInterfaceVersion;
    return createComponent(request);
}

// A sink that counts events and runs an optional action on each.
class Sink final : public IQuillonCut2DXEvents {
public:
    int progress = 0, finish = 0, after = 0;
    std::function<void()> onProgress, onFinish, onAfter;
    bool failProgress = false;
    // Starts at 1 for the test's own hold. Release counts down without deleting, because the sinks
    // are locals, so a final value of 1 proves that the component gave back every reference it
    // took.
    int references = 1;

    ComponentResult QueryInterface(const char* id, void** object) override {
        // Wrapping id in std::string compares the text and not the address; id must not be null.
        if (std::string(id) == kQuillonEventsInterfaceId || std::string(id) == kUnknownInterfaceId) {
            *object = static_cast<IQuillonCut2DXEvents*>(this);
            // The pointer handed out carries its own reference, which the caller has to release.
            AddRef();
            return kComponentOk;
        }
        *object = nullptr;
        return kComponentNoInterface;
    }
    std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++references); }
    std::uint32_t Release() override { return static_cast<std::uint32_t>(--references); }
    ComponentResult OnProgress() override {
        ++progress;
        if (onProgress) onProgress();
        // The event is counted and the action run before the throw, so a failing sink still has a
        // full count. The thrown int is not a std::exception, so catching that type alone would
        // let it through.
        if (failProgress) throw 42;
        return kComponentOk;
    }
    ComponentResult OnFinish() override {
        ++finish;
        if (onFinish) onFinish();
        return kComponentOk;
    }
    ComponentResult OnAfterPreprocessing() override {
        ++after;
        if (onAfter) onAfter();
        return kComponentOk;
    }
};

// Builds a sheet of 200 x 100 and parts of 20 x 10, each outline counterclockwise. Five parts
// cover 1,000 of 20,000, so a run can place them all. Results of the calls are ignored; a refused
// one shows only in what the run reports later.
void DefineJob(IQuillonCut2DX* c, int parts) {
    c->set_OptimizationLevel(3);
    c->set_NumberOfStockPieces(1);
    c->SetStock(0, 0, 4, 0, 0, 0, 0, 0, 0, 0);
    c->SetStockVertex(0, 0, 0, 0, 0);
    c->SetStockVertex(0, 1, 200, 0, 1);
    c->SetStockVertex(0, 2, 200, 100, 2);
    c->SetStockVertex(0, 3, 0, 100, 3);
    c->set_NumberOfParts(parts);
    for (int i = 0; i < parts; ++i) {
        // Four vertices, no holes, turns in steps of 90 degrees, and i as the user's own number
        // for the part.
        c->SetPart(i, 0, 4, 0, 0, 0, 0, 90, 0, 0, 0, 0, i);
        c->SetPartVertex(i, 0, 0, 0, 0);
        c->SetPartVertex(i, 1, 20, 0, 1);
        c->SetPartVertex(i, 2, 20, 10, 2);
        c->SetPartVertex(i, 3, 0, 10, 3);
    }
}

// Each test starts with the class registered and one component created. Registration comes first
// because Create finds the class through the registry. If set-up fails, component stays null and
// TearDown has nothing to release; a test that releases the component itself must set it to null
// too.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Library(), nullptr) << ::dlerror();
        ASSERT_EQ(Call(kRegisterServerSymbol), kComponentOk);
        ComponentCreation creation = Create();
        ASSERT_EQ(creation.result, kComponentOk) << creation.errorText;
        // The untyped object may be cast this way because the request asked for exactly this
        // interface.
        component = static_cast<IQuillonCut2DX*>(creation.object);
    }
    void TearDown() override {
        if (component != nullptr) component->Release();
    }
    IQuillonCut2DX* component = nullptr;
};

TEST_F(ComponentTest, RegistrationWritesTheClassAndUnregistrationRemovesIt) {
    namespace reg = component_registry;
    const reg::Registry registry = reg::load(reg::filePath());
    const reg::Section* progId = registry.find(kQuillonProgId);
    ASSERT_NE(progId, nullptr);
    EXPECT_EQ(*progId->find("CLSID"), kQuillonClassId);
    const std::string key = std::string("CLSID\\") + kQuillonClassId;
    ASSERT_NE(registry.find(key), nullptr);
    EXPECT_EQ(*registry.find(key)->find("@"), kQuillonClassHelp);
    EXPECT_EQ(*registry.find(key)->find("ProgID"), kQuillonProgId);
    EXPECT_EQ(*registry.find(key)->find("Version"), "1.0");
    const reg::Section* server = registry.find(key + "\\InprocServer32");
    ASSERT_NE(server, nullptr);
    // The stored path has to be absolute, since the loader refuses a relative one.
    EXPECT_EQ(server->find("@")->front(), '/');
    EXPECT_EQ(*server->find("ThreadingModel"), "Apartment");
    EXPECT_EQ(registeredLibraryPath(kQuillonProgId), *server->find("@"));

    // The library is still loaded and the fixture's component alive, yet creation must fail: the
    // loader goes by the registry entry, not by what the process has open.
    EXPECT_EQ(Call(kUnregisterServerSymbol), kComponentOk);
    EXPECT_EQ(registeredLibraryPath(kQuillonProgId), "");
    EXPECT_EQ(Create().result, kClassNotAvailable);
    EXPECT_EQ(Call(kRegisterServerSymbol), kComponentOk);
}

TEST_F(ComponentTest, LoaderRefusesRelativePathsAndOtherVersions) {
    namespace reg = component_registry;
    const std::string file = reg::filePath();
    reg::Registry registry = reg::load(file);
    const std::string key = std::string("CLSID\\") + kQuillonClassId + "\\InprocServer32";
    const std::string path = *registry.find(key)->find("@");
    // The change is saved to disk because createComponent is given no registry and sees only the
    // stored one.
    registry.find(key)->set("@", "libplazor.so");
    ASSERT_TRUE(reg::save(file, registry));
    EXPECT_EQ(Create().result, kClassNotAvailable);
    // The real path goes back before the version check, so that the refusal below can come from
    // the version and not from the path.
    registry.find(key)->set("@", path);
    ASSERT_TRUE(reg::save(file, registry));

    ComponentRequest request;
    request.className = kQuillonProgId;
    request.interfaceId = kQuillonInterfaceId;
    request.interfaceVersion = kQuillonInterfaceVersion + 1;
    ComponentCreation wrong = createComponent(request);
    EXPECT_NE(wrong.result, kComponentOk);
    EXPECT_EQ(wrong.object, nullptr);

    // Goes past the loader to the library's own entry point, which has to turn down a class it
    // does not implement.
    auto getClassObject = reinterpret_cast<ComponentGetClassObjectFn>(::dlsym(Library(), kGetClassObjectSymbol));
    void* object = nullptr;
    EXPECT_EQ(getClassObject("{00000000-0000-0000-0000-000000000000}", kClassFactoryInterfaceId, &object),
              kClassNotAvailable);
}

TEST_F(ComponentTest, LoaderFallsBackToTheProgramFolder) {
    // With the registry entry gone, only the fallback file name can lead to a library.
    ASSERT_EQ(Call(kUnregisterServerSymbol), kComponentOk);
    veltocam::testing::TempFolder folder;
    std::filesystem::copy_file(PLAZOR_LIBRARY_FILE, folder.path() / kQuillonLibraryFileName);
    const std::filesystem::path previous = ProgrammOrdner();
    SetzeProgrammOrdner(folder.path());
    ComponentRequest request;
    request.className = kQuillonProgId;
    request.classId = kQuillonClassId;
    request.interfaceId = kQuillonInterfaceId;
    request.interfaceVersion = kQuillonInterfaceVersion;
    request.fallbackFileName = kQuillonLibraryFileName;
    ComponentCreation creation = createComponent(request);
    // The program folder is shared by the process, so it is restored before the assertion: a
    // failure there leaves the test at once, and later tests would be left with a temporary
    // folder.
    SetzeProgrammOrdner(previous);
    ASSERT_EQ(creation.result, kComponentOk) << creation.errorText;
    EXPECT_EQ(creation.libraryPath, (folder.path() / kQuillonLibraryFileName).string());
    auto* other = static_cast<IQuillonCut2DX*>(creation.object);
    char version[16] = {};
    other->get_Version(version, sizeof version);
    EXPECT_STREQ(version, "1.0.0.2");
    other->Release();
    // A file name with a folder part is never looked up.
    request.fallbackFileName = "../libplazor.so";
    EXPECT_EQ(createComponent(request).result, kClassNotAvailable);
    // Nor is a program folder that is not absolute, even when the file is there.
    request.fallbackFileName = kQuillonLibraryFileName;
    const std::filesystem::path relative = std::filesystem::relative(folder.path());
    ASSERT_TRUE(relative.is_relative());
    ASSERT_TRUE(std::filesystem::is_regular_file(relative / kQuillonLibraryFileName));
    SetzeProgrammOrdner(relative);
    const ComponentCreation fromRelative = createComponent(request);
    SetzeProgrammOrdner(previous);
    EXPECT_EQ(fromRelative.result, kClassNotAvailable);
    EXPECT_EQ(fromRelative.object, nullptr);
    // An assertion that fails earlier skips this line; SetUp registers again for the next test in
    // any case.
    ASSERT_EQ(Call(kRegisterServerSymbol), kComponentOk);
}

TEST_F(ComponentTest, VersionAndDoNothingMembers) {
    char version[32] = {};
    EXPECT_EQ(component->get_Version(version, sizeof version), kComponentOk);
    EXPECT_STREQ(version, "1.0.0.2");
    std::int32_t value = 123;
    EXPECT_EQ(component->g(&value), kComponentOk);
    // The call reports success but must leave the caller's value as it was.
    EXPECT_EQ(value, 123);
    EXPECT_EQ(component->LoadFromFile("anything"), kComponentOk);
    EXPECT_EQ(component->TF("x", 1, 2, 3, 4, 5, 6, 7), kComponentOk);
    // Null out arguments are harmless.
    EXPECT_EQ(component->GetLastError(nullptr, nullptr, nullptr), kComponentOk);
    auto canUnload = reinterpret_cast<ComponentCanUnloadNowFn>(::dlsym(Library(), kCanUnloadNowSymbol));
    // The fixture still holds its component, so the library may not agree to being unloaded.
    EXPECT_EQ(canUnload(), kComponentFalse);
}

TEST_F(ComponentTest, SinksReceiveEveryEventAndASixthIsRefused) {
    Sink sinks[6];
    std::uint32_t cookies[6] = {};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(component->Advise(&sinks[i], &cookies[i]), kComponentOk);
    EXPECT_EQ(component->Advise(&sinks[5], &cookies[5]), kConnectAdviseLimit);
    // A refused sink must not keep a reference.
    EXPECT_EQ(sinks[5].references, 1);
    sinks[0].failProgress = true;  // a failing sink stops neither the others nor the run
    DefineJob(component, 5);
    std::int32_t placed = -1;
    // Read inside the handler, because the job and its results are cleared once Start has
    // returned.
    sinks[4].onFinish = [&] { component->get_TotalNumberOfUtilizedParts(&placed); };
    EXPECT_EQ(component->Start(), kComponentOk);
    EXPECT_EQ(placed, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sinks[i].after, 1);
        EXPECT_EQ(sinks[i].finish, 1);
        EXPECT_GT(sinks[i].progress, 0);
        // Sink 1 does not throw, so its count is the measure for the others, sink 0 included.
        EXPECT_EQ(sinks[i].progress, sinks[1].progress);
    }
    EXPECT_EQ(sinks[5].progress, 0);
    EXPECT_EQ(component->Unadvise(cookies[2]), kComponentOk);
    // A cookie ends with its connection; using it again is reported and releases nothing twice.
    EXPECT_EQ(component->Unadvise(cookies[2]), kConnectNoConnection);
    EXPECT_EQ(sinks[2].references, 1);
    // The component lets go of the sinks still connected when it goes; they must outlive it.
    component->Release();
    // The sinks are locals and gone before TearDown runs, so the component is released in the
    // body, and null keeps TearDown from releasing it again.
    component = nullptr;
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(sinks[i].references, 1) << i;
}

TEST_F(ComponentTest, ReleaseAndStartFromAHandlerAreSafe) {
    Sink sink;
    std::uint32_t cookie = 0;
    ASSERT_EQ(component->Advise(&sink, &cookie), kComponentOk);
    DefineJob(component, 3);
    // The nested call answers success without starting a second run, which the event counts of 1
    // below confirm.
    sink.onAfter = [&] { EXPECT_EQ(component->Start(), kComponentOk); };
    sink.onFinish = [&] {
        component->Release();  // the last reference: the object lives until Start returns
        component = nullptr;
    };
    // The finish handler sets component to null, so the call goes through a copy. The copy dangles
    // once Start returns and must not be used after that.
    IQuillonCut2DX* running = component;
    EXPECT_EQ(running->Start(), kComponentOk);
    EXPECT_EQ(sink.after, 1);
    EXPECT_EQ(sink.finish, 1);
    EXPECT_EQ(sink.references, 1);  // released with the component
}

TEST_F(ComponentTest, SaveToFileTrimsTheNameAndReportsFailure) {
    veltocam::testing::TempFolder folder;
    const std::string name = (folder.path() / "job.cpp").string();
    // Reading the file back under the bare name shows that the blanks and the tab were cut off.
    EXPECT_EQ(component->SaveToFile(("  " + name + " \t").c_str()), kComponentOk);
    EXPECT_FALSE(veltocam::testing::readBytes(name).empty());
    // The folder "no" does not exist, so writing fails. The call still returns kComponentOk, and
    // the failure can be seen only through GetLastError.
    EXPECT_EQ(component->SaveToFile((folder.path() / "no" / "such.cpp").string().c_str()), kComponentOk);
    std::int32_t code = 0, a = 0, b = 0;
    component->GetLastError(&code, &a, &b);
    EXPECT_EQ(code, 8);
}

}  // namespace plazor::component_test
