/*
 * Registers and unregisters the type library from one script text. Both entry points go through
 * Run, which fills in the module's path and folder and hands the registrar the same script either
 * way, so that the keys removed are described by the text that wrote them.
 */
#include "shellext/TypeLibrary.h"

#include <string>

#include "platform/atl/Registrar.h"

namespace {

// %MODULE% is the module's full path, %MODULEDIR% its folder.
constexpr char kTypeLibraryScript[] = R"(
HKCR
{
    NoRemove TypeLib
    {
        {A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}
        {
            ForceRemove 1.0 = s 'Tessarel 1.0 Type Library'
            {
                0
                {
                    win32 = s '%MODULE%'
                }
                FLAGS = s '0'
                HELPDIR = s '%MODULEDIR%'
            }
        }
    }
    NoRemove Interface
    {
        ForceRemove {3F6B2D90-8C1E-4A57-B2D4-7E09C5A1F836} = s 'ITessarelShlExt'
        {
            ProxyStubClsid32 = s '{00020424-0000-0000-C000-000000000046}'
            TypeLib = s '{A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}'
            {
                val Version = s '1.0'
            }
        }
    }
}
)";

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // A slash at position 0 is the root folder, which must not be cut to an empty string: "/m.so"
    // gives "/", "/opt/m.so" gives "/opt".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

HRESULT Run(const char* modulePath, bool registering)
{
    // Tested first, as FolderOf builds a std::string, which must not be made from null.
    if (modulePath == nullptr)
        return E_INVALIDARG;
    CRegObject registrar;
    registrar.AddReplacement("MODULE", modulePath);
    registrar.AddReplacement("MODULEDIR", FolderOf(modulePath).c_str());
    return registering ? registrar.StringRegister(kTypeLibraryScript) : registrar.StringUnregister(kTypeLibraryScript);
}

} // namespace

HRESULT RegisterTypeLibrary(const char* modulePath)
{
    return Run(modulePath, true);
}

HRESULT UnregisterTypeLibrary(const char* modulePath)
{
    return Run(modulePath, false);
}
