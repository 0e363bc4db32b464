// Stands in for the owner-draw part of WinUser.h: what a list box, combo box or button sends to
// its parent when the parent measures, draws, compares or deletes its items (WM_MEASUREITEM,
// WM_DRAWITEM, WM_COMPAREITEM, WM_DELETEITEM; numbers in Messages.h), with the structures and
// values as on Windows.
#pragma once

#include "platform/ui/Gdi.h"
#include "platform/win32/WinTypes.h"

// The kind of control (CtlType).
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;

// What to draw (DRAWITEMSTRUCT::itemAction).
constexpr UINT ODA_DRAWENTIRE = 0x0001; // the whole item
constexpr UINT ODA_SELECT = 0x0002;     // its selection changed
constexpr UINT ODA_FOCUS = 0x0004;      // its focus changed

// The item's state (DRAWITEMSTRUCT::itemState).
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004; // the control is disabled
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010; // the item has the focus (draw the focus rectangle)
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_HOTLIGHT = 0x0040;
constexpr UINT ODS_INACTIVE = 0x0080;
constexpr UINT ODS_NOACCEL = 0x0100;
constexpr UINT ODS_NOFOCUSRECT = 0x0200;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000; // the selection field of a combo box, not its list

// WM_MEASUREITEM: the parent fills in itemHeight (and itemWidth).
struct MEASUREITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID; // the item's index (0 for a fixed height, asked once)
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData; // the item's data, or its text when the control keeps texts
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

// WM_DRAWITEM: the parent draws the item into hDC within rcItem.
struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;     // the item's index; (UINT)-1 for an empty list that has the focus
    UINT itemAction; // ODA_*
    UINT itemState;  // ODS_*
    HWND hwndItem;   // the control
    HDC hDC;
    RECT rcItem; // in the control's client coordinates
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// WM_DELETEITEM: an item with nonzero data was removed (or its control destroyed).
struct DELETEITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    ULONG_PTR itemData;
};
typedef DELETEITEMSTRUCT* LPDELETEITEMSTRUCT;

// WM_COMPAREITEM: the parent answers -1, 0 or 1 for the order of two items of a sorted
// owner-drawn list that keeps no texts.
struct COMPAREITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
};
typedef COMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;
