// Stands in for IContextMenu, the shell's context-menu handler interface, with the invoke
// information CMINVOKECOMMANDINFO. Leaves out the extended forms (IContextMenu2/3,
// CMINVOKECOMMANDINFOEX) and Unicode verbs.
#pragma once

#include "platform/com/Unknwn.h"
#include "platform/ui/Resources.h" // MAKEINTRESOURCEA and IS_INTRESOURCE for verbs given by offset
#include "platform/win32/WinTypes.h"

// {000214E4-0000-0000-C000-000000000046}
inline constexpr IID IID_IContextMenu = {0x000214E4, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// QueryContextMenu flags.
constexpr UINT CMF_NORMAL = 0x0000;
constexpr UINT CMF_DEFAULTONLY = 0x0001; // only the default item is wanted (a double click)
constexpr UINT CMF_VERBSONLY = 0x0002;
constexpr UINT CMF_EXPLORE = 0x0004;
constexpr UINT CMF_NOVERBS = 0x0008;
constexpr UINT CMF_CANRENAME = 0x0010;
constexpr UINT CMF_NODEFAULT = 0x0020;
constexpr UINT CMF_INCLUDESTATIC = 0x0040;
constexpr UINT CMF_EXTENDEDVERBS = 0x0100;

// GetCommandString kinds.
constexpr UINT GCS_VERBA = 0x0000;
constexpr UINT GCS_HELPTEXTA = 0x0001;
constexpr UINT GCS_VALIDATEA = 0x0002;

struct CMINVOKECOMMANDINFO
{
    DWORD cbSize;  // sizeof(CMINVOKECOMMANDINFO)
    DWORD fMask;   // CMIC_MASK_* (none are defined here)
    HWND hwnd;     // owner of any window the command shows; may be null
    LPCSTR lpVerb; // MAKEINTRESOURCEA(offset of the command), or a verb as text
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    DWORD dwHotKey;
    HANDLE hIcon;
};
typedef CMINVOKECOMMANDINFO* LPCMINVOKECOMMANDINFO;

struct IContextMenu : IUnknown
{
    // Inserts the handler's items into menu at position index, with command ids from first to
    // last (both included). Answers a success code whose value is the number of ids claimed
    // from first, or a failure.
    virtual HRESULT QueryContextMenu(HMENU menu, UINT index, UINT first, UINT last, UINT flags) = 0;
    virtual HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO info) = 0;
    virtual HRESULT GetCommandString(UINT_PTR command, UINT kind, UINT* reserved, LPSTR name, UINT size) = 0;

protected:
    ~IContextMenu() = default;
};
