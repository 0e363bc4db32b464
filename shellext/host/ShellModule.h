// An in-process server loaded as the shell loads one: by its path, with its four exports looked
// up, and unloaded only when its DllCanUnloadNow allows it.
#pragma once

#include <string>

#include "platform/com/Guid.h"
#include "platform/win32/WinTypes.h"
#include "shellext/ModuleExports.h"

class CShellModule
{
public:
    CShellModule() = default;
    // Unloads as Unload does; a module that may not unload stays loaded.
    ~CShellModule();
    CShellModule(const CShellModule&) = delete;
    CShellModule& operator=(const CShellModule&) = delete;

    // Loads the module at path (which runs its module entry). False with the reason in error
    // when it cannot be loaded or lacks one of the four exports.
    bool Load(const std::string& path, std::string& error);
    bool IsLoaded() const { return m_handle != nullptr; }

    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) const;
    HRESULT RegisterServer() const;
    HRESULT UnregisterServer() const;
    // The edit command's options of the pages the module makes from now on; false when the
    // module does not take them (it has no TessarelSetPageOptions).
    bool SetPageOptions(bool createThumbnail, bool allowUndo) const;

    // Asks DllCanUnloadNow and unloads the module (which runs its module exit) when it answers
    // S_OK. Answers its answer; S_OK when nothing is loaded.
    HRESULT Unload();

private:
    void* m_handle = nullptr;
    DllGetClassObjectFunction m_getClassObject = nullptr;
    DllCanUnloadNowFunction m_canUnloadNow = nullptr;
    DllRegisterServerFunction m_registerServer = nullptr;
    DllUnregisterServerFunction m_unregisterServer = nullptr;
    TessarelSetPageOptionsFunction m_setPageOptions = nullptr; // may be missing
};

// The context-menu handler for all files, found as the shell finds it: the first key under
// HKEY_CLASSES_ROOT\*\ShellEx\ContextMenuHandlers that names a class id (by its name, or by its
// default value when the name is not one) whose class key has an InprocServer32 path.
struct ContextMenuHandler
{
    CLSID clsid;
    std::string clsidText;
    std::string modulePath;
};

// False with the reason in error when no handler is registered.
bool FindContextMenuHandler(ContextMenuHandler& handler, std::string& error);
// The property-sheet handler for all files, found the same way under PropertySheetHandlers.
bool FindPropertySheetHandler(ContextMenuHandler& handler, std::string& error);
