/*
 * Maps class identifiers to shared-library paths and creates instances from those libraries. Each
 * registration is kept in an in-process map and also saved in the settings store, and lookups
 * check the in-process map first. CreateInstance finds the path, loads the library through a
 * per-path cache that keeps the handle open, calls DllGetClassObject and asks the returned factory
 * for the object. The register and unregister server calls open the library on their own, call one
 * entry point and close it again, so they never touch that cache. FreeUnusedLibraries goes through
 * the cache and closes only those libraries whose DllCanUnloadNow returns kS_OK.
 */
#include "platform/classserver/ClassServer.h"

#include <dlfcn.h>

#include <map>

#include "platform/settings/Settings.h"

namespace classserver {

namespace {

constexpr const char* kApp = "LumavClassServer";
constexpr const char* kClasses = "CLSID";
constexpr const char* kProgIds = "ProgID";

// Libraries loaded by CreateInstance, by path; they stay loaded until FreeUnusedLibraries.
std::map<std::string, void*>& LoadedLibraries() {
    static std::map<std::string, void*> libraries;
    return libraries;
}

// Registrations made by this process: they serve it even when the store cannot keep them.
std::map<std::string, std::string>& RegisteredHere() {
    static std::map<std::string, std::string> classes;
    return classes;
}

// A path loaded before returns its cached handle, so repeated CreateInstance calls share one
// dlopen. A failed dlopen is not cached, so a later call tries the path again.
void* LoadLibrary(const std::string& path) {
    auto& libs = LoadedLibraries();
    auto it = libs.find(path);
    if (it != libs.end()) return it->second;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) libs[path] = handle;
    return handle;
}

int CallEntry(const std::string& libraryPath, const char* entry) {
    // Opens a handle of its own and closes it after the call, apart from the CreateInstance cache.
    // A library without the named entry gives kCO_E_ERRORINDLL.
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return kCO_E_DLLNOTFOUND;
    auto fn = reinterpret_cast<DllRegisterFn>(dlsym(handle, entry));
    int status = fn ? fn() : kCO_E_ERRORINDLL;
    dlclose(handle);
    return status;
}

}  // namespace

bool RegisterClassLibrary(const std::string& clsid, const std::string& libraryPath, const std::string& progId) {
    RegisteredHere()[clsid] = libraryPath;
    bool stored = SaveSetting(kApp, kClasses, clsid, libraryPath);
    // The programmatic name is saved even when the class save failed. The result is false if
    // either save failed.
    if (!progId.empty()) stored = SaveSetting(kApp, kProgIds, progId, clsid) && stored;
    return stored;
}

void UnregisterClassLibrary(const std::string& clsid) {
    RegisteredHere().erase(clsid);
    DeleteSetting(kApp, kClasses, clsid);
    // Every programmatic name that maps to this identifier is deleted, since several names can
    // point at one class.
    for (const auto& [progId, id] : GetAllSettings(kApp, kProgIds))
        if (id == clsid) DeleteSetting(kApp, kProgIds, progId);
}

std::string RegisteredLibrary(const std::string& clsid) {
    const auto here = RegisteredHere().find(clsid);
    if (here != RegisteredHere().end()) return here->second;
    return GetSetting(kApp, kClasses, clsid, "");
}

std::string ModulePath(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname) return info.dli_fname;
    return {};
}

int RegisterServerLibrary(const std::string& libraryPath) { return CallEntry(libraryPath, "DllRegisterServer"); }

int UnregisterServerLibrary(const std::string& libraryPath) { return CallEntry(libraryPath, "DllUnregisterServer"); }

int CreateInstance(const std::string& clsid, const std::string& iid, void** object) {
    if (!object) return kE_POINTER;
    *object = nullptr;
    const std::string path = RegisteredLibrary(clsid);
    if (path.empty()) return kREGDB_E_CLASSNOTREG;
    void* handle = LoadLibrary(path);
    if (!handle) return kCO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject) return kCO_E_ERRORINDLL;
    void* factory = nullptr;
    int status = getClassObject(clsid.c_str(), iid.c_str(), &factory);
    if (status != kS_OK) return status;
    // A success status that came with no factory becomes kE_FAIL instead of being dereferenced.
    if (!factory) return kE_FAIL;
    return static_cast<ClassFactory*>(factory)->CreateInstance(iid.c_str(), object);
}

void FreeUnusedLibraries() {
    auto& libs = LoadedLibraries();
    for (auto it = libs.begin(); it != libs.end();) {
        auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(it->second, "DllCanUnloadNow"));
        if (canUnload && canUnload() == kS_OK) {
            dlclose(it->second);
            // erase returns the next iterator, so the walk goes on after a removal. Libraries
            // without DllCanUnloadNow stay loaded.
            it = libs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace classserver
