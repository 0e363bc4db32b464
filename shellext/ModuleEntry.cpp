// The module entry: the loader's load and unload of the module run DllMain's attach and detach,
// which set up and take down the module object. Kept apart from the module object, so that a
// program linking the module's code (the in-process tests) does the loader's part itself, once
// its static objects are made.
#include <dlfcn.h>

#include "shellext/TessarelModule.h"

namespace {

// DllMain's reasons.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

HINSTANCE ModuleInstance()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ModuleInstance), &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        CTessarelModule::Get().Init(instance);
        // DisableThreadLibraryCalls has nothing to switch off: there are no thread
        // notifications here.
    } else if (reason == DLL_PROCESS_DETACH) {
        CTessarelModule::Get().Term();
    }
    return TRUE;
}

__attribute__((constructor)) void OnModuleLoad()
{
    DllMain(ModuleInstance(), DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void OnModuleUnload()
{
    DllMain(ModuleInstance(), DLL_PROCESS_DETACH, nullptr);
}

} // namespace
