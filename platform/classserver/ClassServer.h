#pragma once
// The in-process class server: a class identifier is registered to the shared library that serves
// it (in the settings store), and an instance is created by loading that library and asking the
// factory its DllGetClassObject entry point returns.
//
// A server library exports, with C linkage and default visibility:
//   int DllRegisterServer();     // registers its classes (RegisterClassLibrary with ModulePath)
//   int DllUnregisterServer();
//   int DllGetClassObject(const char* clsid, const char* iid, void** factory);  // a ClassFactory*
//   int DllCanUnloadNow();       // kS_OK when no object of the library is alive
#include <string>

namespace classserver {

// Status values, as the platform numbered them.
inline constexpr int kS_OK = 0;
inline constexpr int kS_FALSE = 1;
inline constexpr int kE_FAIL = static_cast<int>(0x80004005u);
inline constexpr int kE_NOINTERFACE = static_cast<int>(0x80004002u);
inline constexpr int kE_POINTER = static_cast<int>(0x80004003u);
inline constexpr int kCLASS_E_CLASSNOTAVAILABLE = static_cast<int>(0x80040111u);
inline constexpr int kREGDB_E_CLASSNOTREG = static_cast<int>(0x80040154u);
inline constexpr int kCO_E_DLLNOTFOUND = static_cast<int>(0x800401F8u);
inline constexpr int kCO_E_ERRORINDLL = static_cast<int>(0x800401F9u);
// A server registered its classes for this process only: the settings store could not keep them.
inline constexpr int kSELFREG_E_CLASS = static_cast<int>(0x80040201u);

// What DllGetClassObject hands out; it stays owned by the library.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    // *object receives a pointer to the requested interface of a new instance, owned by the caller
    // (deleted through the interface's virtual destructor).
    virtual int CreateInstance(const char* iid, void** object) = 0;
};

using DllGetClassObjectFn = int (*)(const char* clsid, const char* iid, void** factory);
using DllCanUnloadNowFn = int (*)();
using DllRegisterFn = int (*)();

// Registration in the settings store: class identifier -> library path (and its programmatic name).
// The running process keeps it whether or not the store could be written; false when it could not.
bool RegisterClassLibrary(const std::string& clsid, const std::string& libraryPath, const std::string& progId = "");
void UnregisterClassLibrary(const std::string& clsid);
// The library registered for a class (by this process first, else in the store); empty when the
// class is not registered.
std::string RegisteredLibrary(const std::string& clsid);
// The file of the shared library (or program) that holds the given code or data address.
std::string ModulePath(const void* address);

// Loads a library and calls its DllRegisterServer or DllUnregisterServer (what an installer does).
int RegisterServerLibrary(const std::string& libraryPath);
int UnregisterServerLibrary(const std::string& libraryPath);

// Creates an instance of a registered class through its library's factory.
// kREGDB_E_CLASSNOTREG: not registered; kCO_E_DLLNOTFOUND: the library cannot be loaded;
// kCO_E_ERRORINDLL: it lacks the entry point; otherwise the factory's status.
int CreateInstance(const std::string& clsid, const std::string& iid, void** object);

// Unloads the loaded server libraries whose DllCanUnloadNow answers kS_OK.
void FreeUnusedLibraries();

}  // namespace classserver
