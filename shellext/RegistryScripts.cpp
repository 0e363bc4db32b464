// The registry script resources of the module.
#include "shellext/Resource.h"

namespace {

// IDR_TESSARELSHLEXT: the class, its ProgIDs and the shell's handler entries for all files.
// %MODULE% is the module's full path.
constexpr char kTessarelShlExtScript[] = R"(
HKCR
{
    Tessarel.TessarelShlExt.1 = s 'TessarelShlExt Class'
    {
        CLSID = s '{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}'
    }
    Tessarel.TessarelShlExt = s 'TessarelShlExt Class'
    {
        CLSID = s '{5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}'
        CurVer = s 'Tessarel.TessarelShlExt.1'
    }
    NoRemove CLSID
    {
        ForceRemove {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8} = s 'TessarelShlExt Class'
        {
            ProgID = s 'Tessarel.TessarelShlExt.1'
            VersionIndependentProgID = s 'Tessarel.TessarelShlExt'
            ForceRemove 'Programmable'
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
            'TypeLib' = s '{A7F31C02-6E58-4B9D-93C4-1F2B8D6E0A57}'
        }
    }
    NoRemove *
    {
        NoRemove ShellEx
        {
            NoRemove PropertySheetHandlers
            {
                {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}
            }
            NoRemove ContextMenuHandlers
            {
                {5D0C2E71-9A4B-4F3E-8B21-6C7A0E93D4F8}
            }
        }
    }
}
)";

} // namespace

// Knows a single id and returns a pointer to static text, so the caller must not free it. Any
// other id gives null, which CTessarelShlExt::UpdateRegistry turns into E_UNEXPECTED. The text
// still holds the %MODULE% placeholder: UpdateRegistry gives the registrar its replacement before
// the script is run, for registering and unregistering alike.
const char* FindRegistryScript(UINT id)
{
    return id == IDR_TESSARELSHLEXT ? kTessarelShlExtScript : nullptr;
}
