// The module object: what ATL's COM module keeps for this in-process server (its instance, its
// full path and its object map, which holds the one class CTessarelShlExt), the lock count that
// decides when the host may unload it, and the registration of its class and type library.
#pragma once

#include <atomic>

#include "platform/atl/CStringA.h"
#include "platform/com/Unknwn.h"
#include "platform/win32/WinTypes.h"

class CTessarelModule
{
public:
    // The module object of this module; it lives from the module's load to its unload.
    static CTessarelModule& Get();

    // DllMain's process attach: records the instance and the module's full path, registers the
    // module's resources under the instance and makes it ATL's module and resource instance.
    void Init(HINSTANCE instance);
    // DllMain's process detach: the reverse.
    void Term();

    HINSTANCE GetModuleInstance() const { return m_instance; }
    // The module file's full path (what GetModuleFileNameA gives for the instance); empty
    // before Init.
    const CStringA& GetModulePath() const { return m_modulePath; }

    // Objects, class objects and LockServer(TRUE) each hold one lock while they live.
    LONG Lock();
    LONG Unlock();
    LONG GetLockCount() const;

    // A class factory for CLSID_TessarelShlExt, its interface riid in *object;
    // CLASS_E_CLASSNOTAVAILABLE for any other class id, E_POINTER for a null object.
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object);

    // The class's registry script, then the type library; the first failure is answered
    // (on registering, what follows it is not done).
    HRESULT RegisterServer();
    HRESULT UnregisterServer();

    // The options of the Properties page's edit command that the pages made from now on take:
    // whether a file without an Exif thumbnail gets one (off until set), and whether a replaced
    // file goes to the Trash (on until set). The host sets them (TessarelSetPageOptions).
    void SetPageOptions(bool createThumbnail, bool allowUndo);
    bool PageCreatesThumbnail() const { return m_pageCreatesThumbnail; }
    bool PageAllowsUndo() const { return m_pageAllowsUndo; }

private:
    CTessarelModule() = default;

    HINSTANCE m_instance = nullptr;
    CStringA m_modulePath;
    // What the platform's ATL module held before this module took it over.
    HINSTANCE m_previousResourceInstance = nullptr;
    HINSTANCE m_previousModuleInstance = nullptr;
    // Sheets may run on several threads.
    std::atomic<bool> m_pageCreatesThumbnail{false};
    std::atomic<bool> m_pageAllowsUndo{true};
};
