/*
 * Tests the class server, which maps a class id to a shared-library path in a settings store and
 * creates objects by loading the library that the id names. The tests check the path that
 * registration, lookup and unregistration take, and the status code CreateInstance and
 * RegisterServerLibrary return for each kind of failure. They also check the full cycle of the
 * drawing library: it registers itself, serves an object, then unregisters. The tests share
 * kTestClsid and the process-wide store, so each test that uses them removes its entries again.
 * The last test points LUMAV_SETTINGS_DIR at a folder that cannot be created, and restores the
 * variable when it is done.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "aDll/api/clsLumavDraw.h"
#include "platform/classserver/ClassServer.h"

namespace {

using namespace classserver;

constexpr const char* kTestClsid = "{00000000-1111-2222-3333-444444444444}";

TEST(ClassServer, RegistrationIsKeptInTheSettingsStore) {
    // Removing the entry first clears anything an interrupted earlier run left in the store, so
    // the first lookup really tests the unregistered case.
    UnregisterClassLibrary(kTestClsid);
    EXPECT_EQ(RegisteredLibrary(kTestClsid), "");
    RegisterClassLibrary(kTestClsid, "/opt/lumav/libExample.so", "Example.Class");
    EXPECT_EQ(RegisteredLibrary(kTestClsid), "/opt/lumav/libExample.so");
    UnregisterClassLibrary(kTestClsid);
    EXPECT_EQ(RegisteredLibrary(kTestClsid), "");
}

TEST(ClassServer, CreationFailuresAreReportedByStatus) {
    // Starts non-null on purpose, so the check below proves that a failed CreateInstance writes
    // nullptr to the out-parameter rather than leaving it untouched.
    void* object = reinterpret_cast<void*>(1);
    UnregisterClassLibrary(kTestClsid);
    EXPECT_EQ(CreateInstance(kTestClsid, "{iid}", &object), kREGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    RegisterClassLibrary(kTestClsid, "/nonexistent/libNothing.so");
    EXPECT_EQ(CreateInstance(kTestClsid, "{iid}", &object), kCO_E_DLLNOTFOUND);
    // A library that loads but serves no class: the platform library itself.
    std::string platform = ModulePath(reinterpret_cast<const void*>(&CreateInstance));
    // The next three checks rest on registering this path, so an empty result stops the test
    // instead of letting it go on.
    ASSERT_FALSE(platform.empty());
    RegisterClassLibrary(kTestClsid, platform);
    EXPECT_EQ(CreateInstance(kTestClsid, "{iid}", &object), kCO_E_ERRORINDLL);
    // Self-registration of the same loadable but classless library fails with the same status that
    // creation gave above.
    EXPECT_EQ(RegisterServerLibrary(platform), kCO_E_ERRORINDLL);
    EXPECT_EQ(RegisterServerLibrary("/nonexistent/libNothing.so"), kCO_E_DLLNOTFOUND);
    // A null out-pointer gets kE_POINTER even though the id is now registered to a library that
    // loads.
    EXPECT_EQ(CreateInstance(kTestClsid, "{iid}", nullptr), kE_POINTER);
    UnregisterClassLibrary(kTestClsid);
    // Called after all the attempts, so that libraries loaded by them can be released before other
    // tests run.
    FreeUnusedLibraries();
}

TEST(ClassServer, ModulePathNamesTheSharedLibrary) {
    std::string path = ModulePath(reinterpret_cast<const void*>(&RegisterClassLibrary));
    // The address of an exported platform function must resolve to the platform library's own
    // file, and that file must exist.
    EXPECT_NE(path.find("libLumavPlatform"), std::string::npos) << path;
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The drawing library, once built, registers itself and serves its class through the factory.
TEST(ClassServer, DrawingLibraryRegistersAndCreatesItsClass) {
    const std::string library = std::string(LUMAV_BINARY_DIR) + "/bin/libLumavDraw.so";
#ifdef LUMAV_DRAW_LIBRARY_BUILT
    // When the build declares the drawing library built, its absence is a hard failure. Otherwise
    // the test is skipped below.
    ASSERT_TRUE(std::filesystem::exists(library)) << library;
#else
    if (!std::filesystem::exists(library)) GTEST_SKIP() << "the drawing library is not built";
#endif
    ASSERT_EQ(RegisterServerLibrary(library), kS_OK);
    // Both sides are made canonical because the stored path may be written differently from the
    // one passed in. canonical throws if either file is missing.
    EXPECT_EQ(std::filesystem::canonical(RegisteredLibrary(kClsLumavDrawClsid)), std::filesystem::canonical(library));
    void* object = nullptr;
    ASSERT_EQ(CreateInstance(kClsLumavDrawClsid, kClsLumavDrawIid, &object), kS_OK);
    ASSERT_NE(object, nullptr);
    auto* draw = static_cast<_clsLumavDraw*>(object);
    double c = 0, s = -1, angle = 0;
    // With the arguments 0 and -1 the angle is expected as 270, not -90.
    EXPECT_EQ(draw->Atn2deg(c, s, angle), kDrawOk);
    EXPECT_NEAR(angle, 270, 1e-9);
    // The object is deleted before FreeUnusedLibraries, because its code lives in a library that
    // call may unload.
    delete draw;
    FreeUnusedLibraries();
    EXPECT_EQ(UnregisterServerLibrary(library), kS_OK);
    EXPECT_EQ(RegisteredLibrary(kClsLumavDrawClsid), "");
}

// A settings folder that cannot be written (here its parent is a regular file, which stops root
// too): the library's registration serves the process all the same, and says it was not stored.
TEST(ClassServer, RegistrationServesTheProcessWhenTheStoreCannotBeWritten) {
    const std::string library = std::string(LUMAV_BINARY_DIR) + "/bin/libLumavDraw.so";
    if (!std::filesystem::exists(library)) GTEST_SKIP() << "the drawing library is not built";
    // The name holds the process id, so parallel runs do not collide. A regular file stands where
    // a folder must be, so creating the settings folder fails whatever the permissions are.
    const std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / ("lumav-not-a-folder-" + std::to_string(::getpid()));
    std::ofstream(blocker) << "a file where the settings folder's parent should be";
    // The old value is copied out of getenv's pointer before setenv, which may invalidate that
    // pointer. The null check tells "unset" apart from "empty" when the value is restored.
    const char* kept = std::getenv("LUMAV_SETTINGS_DIR");
    const std::string keptValue = kept ? kept : "";
    ::setenv("LUMAV_SETTINGS_DIR", (blocker / "settings").c_str(), 1);

    // The store cannot be written, so self-registration reports kSELFREG_E_CLASS. The checks that
    // follow show the class is still registered for this process.
    EXPECT_EQ(RegisterServerLibrary(library), kSELFREG_E_CLASS);
    // Returns false when it could not persist, yet the lookup on the next line still answers from
    // the in-process registration.
    EXPECT_FALSE(RegisterClassLibrary(kTestClsid, "/opt/lumav/libExample.so"));
    EXPECT_EQ(RegisteredLibrary(kTestClsid), "/opt/lumav/libExample.so");
    ASSERT_FALSE(RegisteredLibrary(kClsLumavDrawClsid).empty());
    void* object = nullptr;
    ASSERT_EQ(CreateInstance(kClsLumavDrawClsid, kClsLumavDrawIid, &object), kS_OK);
    ASSERT_NE(object, nullptr);
    delete static_cast<_clsLumavDraw*>(object);
    FreeUnusedLibraries();
    UnregisterClassLibrary(kTestClsid);
    // These removals must also clear the in-process entries, which the check below confirms, so
    // later tests do not see them.
    UnregisterClassLibrary(kClsLumavDrawClsid);
    EXPECT_EQ(RegisteredLibrary(kClsLumavDrawClsid), "");

    // Restores the environment as found: the old value if there was one, otherwise no variable at
    // all.
    if (kept) ::setenv("LUMAV_SETTINGS_DIR", keptValue.c_str(), 1);
    else ::unsetenv("LUMAV_SETTINGS_DIR");
    std::filesystem::remove(blocker);
}

}  // namespace
