// Stands in for the Win32 menu functions the system calls (CreatePopupMenu, InsertMenuA,
// AppendMenuA, SetMenuItemBitmaps, DestroyMenu) and those that read a menu back (GetMenuItemCount,
// GetMenuItemID, GetSubMenu, GetMenuStringA, GetMenuItemInfoA), for hosts and tests. Menus are
// never drawn. Items are strings, separators or submenus; bitmaps are kept as handles only.
// Leaves out menu bars, owner-drawn and bitmap items, item data and menu messages.
//
// Menu handles come from the window system's one handle space (UserHandles.h) and are never
// reused, so a destroyed or made-up handle is refused (ERROR_INVALID_MENU_HANDLE), never followed. A submenu belongs to the menu it was inserted into
// and is destroyed with it. Safe from any thread.
#pragma once

#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

// Item flags (InsertMenuA, AppendMenuA), also answered by GetMenuItemInfoA in fType and fState.
constexpr UINT MF_BYCOMMAND = 0x0000;  // the position is a command id (searched in submenus too)
constexpr UINT MF_BYPOSITION = 0x0400; // the position is an index from 0
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004; // refused here
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;     // the id is the HMENU of a submenu
constexpr UINT MF_OWNERDRAW = 0x0100; // refused here
constexpr UINT MF_SEPARATOR = 0x0800;

// GetMenuItemInfoA.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;
constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_CHECKED = MF_CHECKED;

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401; // not a live menu
constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456; // no item at that position or with that id

struct MENUITEMINFOA
{
    UINT cbSize;         // sizeof(MENUITEMINFOA)
    UINT fMask;          // MIIM_* parts wanted
    UINT fType;          // MIIM_FTYPE: MFT_STRING or MFT_SEPARATOR
    UINT fState;         // MIIM_STATE: MF_GRAYED, MF_DISABLED, MF_CHECKED bits
    UINT wID;            // MIIM_ID: the command id (0 for separators and submenus)
    HMENU hSubMenu;      // MIIM_SUBMENU: the submenu, or null
    HBITMAP hbmpChecked; // MIIM_CHECKMARKS: as SetMenuItemBitmaps gave them
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData; // left out: not filled
    LPSTR dwTypeData;     // MIIM_STRING: buffer of cch bytes, or null to ask the length
    UINT cch;             // MIIM_STRING: the buffer's size in; the text's length out
    HBITMAP hbmpItem;     // left out: not filled
};
typedef MENUITEMINFOA* LPMENUITEMINFOA;

// A new empty popup menu; null only when memory runs out.
HMENU CreatePopupMenu();

// Destroys the menu and every submenu in it. FALSE with ERROR_INVALID_MENU_HANDLE for a handle
// that is not a live menu (one destroyed already, or a submenu destroyed with its menu).
BOOL DestroyMenu(HMENU menu);

// Inserts an item before the item at position (MF_BYPOSITION; a position of -1 or past the end
// appends) or before the item whose command id is position (MF_BYCOMMAND: the first string item
// with that id, depth first through the submenus; the new item goes into the menu holding it). flags: MF_STRING, MF_SEPARATOR or MF_POPUP,
// with MF_GRAYED, MF_DISABLED, MF_CHECKED. For MF_POPUP, id is the submenu's HMENU, which must be
// a live menu not yet inserted anywhere and not the menu itself or one above it (else
// ERROR_INVALID_PARAMETER). text is copied; it is ignored for separators. FALSE on failure:
// ERROR_INVALID_MENU_HANDLE, ERROR_MENU_ITEM_NOT_FOUND, ERROR_INVALID_PARAMETER (MF_BITMAP,
// MF_OWNERDRAW, a null text for a string or submenu item).
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);

// Appends an item at the end, as InsertMenuA with MF_BYPOSITION and position -1.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);

// Sets the bitmaps shown beside the item at position (MF_BYPOSITION) or with that command id
// (MF_BYCOMMAND): unchecked when the item is not checked, checked when it is; null for none.
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);

// The number of items in the menu; -1 with ERROR_INVALID_MENU_HANDLE when it is not a live menu.
int GetMenuItemCount(HMENU menu);

// The command id of the item at position (for a separator: the id it was inserted with);
// (UINT)-1 for a submenu, for no item there or for a menu that is not live.
UINT GetMenuItemID(HMENU menu, int position);

// The submenu of the item at position; null for an item without one or no item there.
HMENU GetSubMenu(HMENU menu, int position);

// Copies the text of the item (by position or by command id, as flags say) into text: at most
// size - 1 bytes and a zero; answers the bytes copied. With text null or size 0: the text's
// length. 0 for a separator or when there is no such item.
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags);

// Fills the parts of *info that info->fMask asks for, for the item at item (byPosition TRUE) or
// with that command id. MIIM_STRING copies as GetMenuStringA does into dwTypeData (size cch) and
// sets cch to the text's length. FALSE with ERROR_INVALID_PARAMETER for a null info or a
// cbSize other than sizeof(MENUITEMINFOA), ERROR_MENU_ITEM_NOT_FOUND, ERROR_INVALID_MENU_HANDLE.
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
