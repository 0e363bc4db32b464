/*
 * Finds a shell handler's module in the registry and drives it through its exports. A search walks
 * the handler subkeys under HKEY_CLASSES_ROOT to a class id and a module path; Load opens such a
 * path and looks the entry points up. Later calls go through the stored pointers, which count only
 * while m_handle is set: without a module they answer E_UNEXPECTED or false. Unload clears
 * m_handle once the module agrees to go, and the object can then load again.
 */
#include "shellext/host/ShellModule.h"

#include <dlfcn.h>

#include <vector>

#include "platform/win32/Registry.h"

// LeakSanitizer's check, present when the host runs under it.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace {

// Reads one export into function; a null address counts as missing, and error then names the
// export.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (function == nullptr)
        error = std::string("the module does not export ") + name;
    return function != nullptr;
}

// The default value of key below root as text; false when it has none.
bool ReadDefaultText(HKEY root, const std::string& key, std::string& text)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    bool found = RegQueryValueExA(opened, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                 (type == REG_SZ || type == REG_EXPAND_SZ);
    if (found) {
        // The spare zeroed byte ends the text even when the stored value has no terminator of its
        // own.
        std::vector<char> data(static_cast<size_t>(size) + 1, '\0');
        found = RegQueryValueExA(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
                ERROR_SUCCESS;
        text = data.data();
    }
    RegCloseKey(opened);
    return found;
}

std::vector<std::string> SubkeyNames(HKEY root, const char* key)
{
    std::vector<std::string> names;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    DWORD longest = 0;
    if (RegQueryInfoKeyA(opened, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) == ERROR_SUCCESS) {
        // The longest name is counted without its terminator, hence the extra char.
        std::vector<char> name(static_cast<size_t>(longest) + 1);
        for (DWORD index = 0;; ++index) {
            // RegEnumKeyExA overwrites size with the length it wrote, so it is set back to the
            // full buffer for each key.
            DWORD size = static_cast<DWORD>(name.size());
            if (RegEnumKeyExA(opened, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name.data(), size);
        }
    }
    RegCloseKey(opened);
    return names;
}

} // namespace

CShellModule::~CShellModule()
{
    Unload();
}

bool CShellModule::Load(const std::string& path, std::string& error)
{
    if (m_handle != nullptr) {
        error = "a module is loaded already";
        return false;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        error = reason != nullptr ? reason : "the module cannot be loaded";
        return false;
    }
    // The chain stops at the first missing export, so error names that one. m_handle is still null
    // here, so pointers already filled in are not called after a failure.
    if (!Resolve(handle, "DllGetClassObject", m_getClassObject, error) ||
        !Resolve(handle, "DllCanUnloadNow", m_canUnloadNow, error) ||
        !Resolve(handle, "DllRegisterServer", m_registerServer, error) ||
        !Resolve(handle, "DllUnregisterServer", m_unregisterServer, error)) {
        ::dlclose(handle);
        return false;
    }
    m_setPageOptions = reinterpret_cast<TessarelSetPageOptionsFunction>(::dlsym(handle, "TessarelSetPageOptions"));
    m_handle = handle;
    return true;
}

HRESULT CShellModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object) const
{
    return m_handle != nullptr ? m_getClassObject(clsid, riid, object) : E_UNEXPECTED;
}

HRESULT CShellModule::RegisterServer() const
{
    return m_handle != nullptr ? m_registerServer() : E_UNEXPECTED;
}

HRESULT CShellModule::UnregisterServer() const
{
    return m_handle != nullptr ? m_unregisterServer() : E_UNEXPECTED;
}

bool CShellModule::SetPageOptions(bool createThumbnail, bool allowUndo) const
{
    return m_handle != nullptr && m_setPageOptions != nullptr &&
           SUCCEEDED(m_setPageOptions(createThumbnail ? TRUE : FALSE, allowUndo ? TRUE : FALSE));
}

HRESULT CShellModule::Unload()
{
    if (m_handle == nullptr)
        return S_OK;
    // Only S_OK lets the module go; S_FALSE, the usual answer while its objects are alive, leaves
    // it loaded and is passed back to the caller.
    const HRESULT hr = m_canUnloadNow();
    if (hr == S_OK) {
        // Under LeakSanitizer leaks are looked for now, once every object is released: what the
        // module keeps for the process's whole life is reachable only while it is mapped. The
        // check at exit is then skipped.
        if (__lsan_do_leak_check != nullptr)
            __lsan_do_leak_check();
        ::dlclose(m_handle);
        // The null handle is what turns the other stored pointers off, and it lets Load run again.
        m_handle = nullptr;
        m_setPageOptions = nullptr;
    }
    return hr;
}

namespace {

// The first handler registered under HKEY_CLASSES_ROOT\*\ShellEx\<kind>.
bool FindHandler(const char* kind, const char* what, ContextMenuHandler& handler, std::string& error)
{
    const std::string handlersKey = std::string("*\\ShellEx\\") + kind;
    for (const std::string& name : SubkeyNames(HKEY_CLASSES_ROOT, handlersKey.c_str())) {
        // A key name that is itself a class id is used as it stands; for a plain name the key's
        // default value must hold the id. A key that gives neither, or whose class has no module
        // path, is passed over and the next one is tried.
        std::string clsidText = name;
        CLSID clsid{};
        if (FAILED(CLSIDFromString(clsidText.c_str(), &clsid)) &&
            (!ReadDefaultText(HKEY_CLASSES_ROOT, handlersKey + "\\" + name, clsidText) ||
             FAILED(CLSIDFromString(clsidText.c_str(), &clsid))))
            continue;
        std::string modulePath;
        if (!ReadDefaultText(HKEY_CLASSES_ROOT, "CLSID\\" + clsidText + "\\InprocServer32", modulePath) ||
            modulePath.empty())
            continue;
        // handler is written only on success, so a failed search leaves the caller's value as it
        // was.
        handler = ContextMenuHandler{clsid, clsidText, modulePath};
        return true;
    }
    error = std::string("no ") + what + " handler for all files is registered (HKEY_CLASSES_ROOT\\" + handlersKey +
            ") in " + RegStandInFilePath();
    return false;
}

} // namespace

bool FindContextMenuHandler(ContextMenuHandler& handler, std::string& error)
{
    return FindHandler("ContextMenuHandlers", "context-menu", handler, error);
}

bool FindPropertySheetHandler(ContextMenuHandler& handler, std::string& error)
{
    return FindHandler("PropertySheetHandlers", "property-sheet", handler, error);
}
