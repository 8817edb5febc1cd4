// The four entry points of the drawing library's class server; nothing else is exported.
#include <cstring>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "platform/classserver/ClassServer.h"

namespace {
class DrawClassFactory final : public classserver::ClassFactory {
public:
    int CreateInstance(const char* iid, void** object) override {
        if (!object) return classserver::kE_POINTER;
        *object = nullptr;
        if (!iid || std::strcmp(iid, kClsLumavDrawIid) != 0) return classserver::kE_NOINTERFACE;
        *object = static_cast<_clsLumavDraw*>(new clsLumavDraw());
        return classserver::kS_OK;
    }
};
DrawClassFactory g_factory;  // stateless
}  // namespace

extern "C" {

__attribute__((visibility("default"))) int DllRegisterServer() {
    const std::string path = classserver::ModulePath(reinterpret_cast<const void*>(&DllRegisterServer));
    if (path.empty()) return classserver::kE_FAIL;
    if (!classserver::RegisterClassLibrary(kClsLumavDrawClsid, path, kClsLumavDrawProgId))
        return classserver::kSELFREG_E_CLASS;  // registered for this process only
    return classserver::kS_OK;
}

__attribute__((visibility("default"))) int DllUnregisterServer() {
    classserver::UnregisterClassLibrary(kClsLumavDrawClsid);
    return classserver::kS_OK;
}

__attribute__((visibility("default"))) int DllGetClassObject(const char* clsid, const char* iid, void** factory) {
    if (!factory) return classserver::kE_POINTER;
    *factory = nullptr;
    if (!clsid || std::strcmp(clsid, kClsLumavDrawClsid) != 0) return classserver::kCLASS_E_CLASSNOTAVAILABLE;
    *factory = static_cast<classserver::ClassFactory*>(&g_factory);
    return classserver::kS_OK;
}

// The library may go only when no instance lives and none of its forms is loaded (a form's code
// lives in the library).
__attribute__((visibility("default"))) int DllCanUnloadNow() {
    if (LiveDrawInstances > 0 || FrmGraphesLoaded()) return classserver::kS_FALSE;
    return classserver::kS_OK;
}
}
