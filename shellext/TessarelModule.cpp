// The module object and the exports (the module entry is ModuleEntry.cpp).
#include "shellext/TessarelModule.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <new>

#include <exiv2/exiv2.hpp>

#include "platform/atl/AtlBaseModule.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ModuleLock.h"
#include "platform/ui/Resources.h"
#include "platform/win32/Registry.h"
#include "shellext/TessarelClassFactory.h"
#include "shellext/ModuleExports.h"
#include "shellext/Resource.h"
#include "shellext/TessarelIds.h"
#include "shellext/TessarelShlExt.h"
#include "shellext/TypeLibrary.h"

namespace {

// The full path of the file this code was loaded from, as GetModuleFileNameA gives it.
CStringA ModuleFileName()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) == 0 || info.dli_fname == nullptr)
        return CStringA();
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) == nullptr)
        return CStringA(info.dli_fname);
    return CStringA(resolved);
}

} // namespace

CTessarelModule& CTessarelModule::Get()
{
    static CTessarelModule module;
    return module;
}

void CTessarelModule::Init(HINSTANCE instance)
{
    m_instance = instance;
    m_modulePath = ModuleFileName();
    RegisterModuleResources(instance);
    // The module's windows (CDialogImpl, CWindowImpl) find their templates and register their
    // classes under its instance.
    m_previousResourceInstance = _AtlBaseModule.SetResourceInstance(instance);
    m_previousModuleInstance = _AtlBaseModule.SetModuleInstance(instance);
}

void CTessarelModule::Term()
{
    // The library set up Exiv2's XMP toolkit when it first read an image; Exiv2 leaves the
    // process with this module, so its toolkit goes now.
    Exiv2::XmpParser::terminate();
    // The resources point into this module's constant data, which leaves with it.
    _AtlBaseModule.SetResourceInstance(m_previousResourceInstance);
    _AtlBaseModule.SetModuleInstance(m_previousModuleInstance);
    UnregisterModuleResources(m_instance);
    m_instance = nullptr;
}

LONG CTessarelModule::Lock()
{
    return ComModuleLock();
}

LONG CTessarelModule::Unlock()
{
    return ComModuleUnlock();
}

LONG CTessarelModule::GetLockCount() const
{
    return ComModuleGetLockCount();
}

HRESULT CTessarelModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_TessarelShlExt)
        return CLASS_E_CLASSNOTAVAILABLE;
    CTessarelClassFactory* factory = new (std::nothrow) CTessarelClassFactory();
    if (factory == nullptr)
        return E_OUTOFMEMORY;
    factory->AddRef();
    const HRESULT hr = factory->QueryInterface(riid, object);
    factory->Release();
    return hr;
}

HRESULT CTessarelModule::RegisterServer()
{
    const HRESULT hr = CTessarelShlExt::UpdateRegistry(TRUE);
    if (FAILED(hr))
        return hr;
    return RegisterTypeLibrary(m_modulePath);
}

HRESULT CTessarelModule::UnregisterServer()
{
    const HRESULT classes = CTessarelShlExt::UpdateRegistry(FALSE);
    const HRESULT library = UnregisterTypeLibrary(m_modulePath);
    return FAILED(classes) ? classes : library;
}

void CTessarelModule::SetPageOptions(bool createThumbnail, bool allowUndo)
{
    m_pageCreatesThumbnail = createThumbnail;
    m_pageAllowsUndo = allowUndo;
}

// ---- The exports (exports.map keeps every other symbol inside the module)

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return CTessarelModule::Get().GetClassObject(clsid, riid, object);
}

HRESULT DllCanUnloadNow()
{
    return CTessarelModule::Get().GetLockCount() == 0 ? S_OK : S_FALSE;
}

// The approved-extensions entry first (on the NT family, which is every system here): a user who
// may not write it gets E_ACCESSDENIED and nothing is registered. Then the class and its type
// library.
HRESULT DllRegisterServer()
{
    HKEY approved = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, 0, KEY_SET_VALUE, &approved) != ERROR_SUCCESS)
        return E_ACCESSDENIED;
    const LSTATUS status =
        RegSetValueExA(approved, kTessarelClassIdText, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(kApprovedExtensionsData), sizeof kApprovedExtensionsData);
    RegCloseKey(approved);
    if (status != ERROR_SUCCESS)
        return E_ACCESSDENIED;
    return CTessarelModule::Get().RegisterServer();
}

// The reverse; an approved entry that cannot be removed does not stop the rest.
HRESULT DllUnregisterServer()
{
    HKEY approved = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kApprovedExtensionsKey, 0, KEY_SET_VALUE, &approved) == ERROR_SUCCESS) {
        RegDeleteValueA(approved, kTessarelClassIdText);
        RegCloseKey(approved);
    }
    return CTessarelModule::Get().UnregisterServer();
}

HRESULT TessarelSetPageOptions(BOOL createThumbnail, BOOL allowUndo)
{
    CTessarelModule::Get().SetPageOptions(createThumbnail != FALSE, allowUndo != FALSE);
    return S_OK;
}

} // extern "C"
