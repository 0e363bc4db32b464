// Stands in for the COMBOBOX window class ("ComboBox"): a selection field with a list of items
// (texts in the system code page, each with item data) that drops down below it. The dropped list
// is a real popup window of the class "ComboLBox" (a list box, ListBoxControl.h; its handle in
// COMBOBOXINFO::hwndList), at least as wide as its widest item: a click on the combo box opens
// it, a click on an item selects that item and closes it, a click outside closes it and keeps the
// selection. Keys: Up, Down, Home,
// End, Page Up and Page Down change the selection, open or not; F4 and Alt+Down open and close
// the list; Enter and Escape close it.
//
// CBS_DROPDOWNLIST shows the selected item's text (WM_GETTEXT answers it); CBS_DROPDOWN and
// CBS_SIMPLE take the field as an EDIT child whose text WM_GETTEXT answers (CBS_SIMPLE's list
// is always shown, below the field). CBS_SORT inserts CB_ADDSTRING's texts in order, comparing
// without regard to case as Windows' default does, so "" sorts first.
//
// Notifications go to the parent in WM_COMMAND: CBN_SELCHANGE when the user changes the
// selection (not for CB_SETCURSEL or CB_SELECTSTRING), CBN_DROPDOWN before the list shows,
// CBN_SELENDOK or CBN_SELENDCANCEL and then CBN_CLOSEUP when it closes, CBN_SETFOCUS and
// CBN_KILLFOCUS, CBN_EDITUPDATE and CBN_EDITCHANGE for the edit of CBS_DROPDOWN and CBS_SIMPLE.
// Item data goes with its item; removed items with nonzero data send WM_DELETEITEM to the parent.
// Leaves out owner-drawn combo boxes, CBS_OEMCONVERT, upper and lower case, CB_DIR and locales.
#pragma once

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Window.h"

#define WC_COMBOBOXA "ComboBox"
#define WC_COMBOBOX WC_COMBOBOXA

// Combo box styles (the low bits of GWL_STYLE; the kind in the lowest two bits).
constexpr DWORD CBS_SIMPLE = 0x0001;       // an edit with its list always shown
constexpr DWORD CBS_DROPDOWN = 0x0002;     // an edit with a list that drops down
constexpr DWORD CBS_DROPDOWNLIST = 0x0003; // a selection field with a list that drops down
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040; // the edit scrolls sideways as text is typed
constexpr DWORD CBS_OEMCONVERT = 0x0080;
constexpr DWORD CBS_SORT = 0x0100;       // texts added are kept in order
constexpr DWORD CBS_HASSTRINGS = 0x0200; // items are texts (always so here)
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
constexpr DWORD CBS_UPPERCASE = 0x2000;
constexpr DWORD CBS_LOWERCASE = 0x4000;

// Combo box messages. Indexes are 0-based; CB_ERR answers an index out of range.
constexpr UINT CB_GETEDITSEL = 0x0140;   // the edit's selection, as EM_GETSEL
constexpr UINT CB_LIMITTEXT = 0x0141;    // wParam the edit's limit, as EM_LIMITTEXT
constexpr UINT CB_SETEDITSEL = 0x0142;   // lParam MAKELPARAM(start, end) for the edit
constexpr UINT CB_ADDSTRING = 0x0143;    // lParam the text; answers its index (sorted in
                                         // place with CBS_SORT, else at the end)
constexpr UINT CB_DELETESTRING = 0x0144; // wParam the index; answers the count left
constexpr UINT CB_DIR = 0x0145;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147; // the selected index; CB_ERR for none
constexpr UINT CB_GETLBTEXT = 0x0148; // wParam the index, lParam a buffer big enough
                                      // (CB_GETLBTEXTLEN + 1); answers the length
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A; // wParam the index (-1: the end), lParam the text;
                                         // never sorted
constexpr UINT CB_RESETCONTENT = 0x014B; // removes every item
constexpr UINT CB_FINDSTRING = 0x014C;   // wParam the index to search after (-1: from the
                                         // start), lParam a prefix; the first item that starts
                                         // with it, case ignored, wrapping; CB_ERR for none
constexpr UINT CB_SELECTSTRING = 0x014D; // as CB_FINDSTRING, then selects it
constexpr UINT CB_SETCURSEL = 0x014E;    // wParam the index (-1: none); CB_ERR when out of
                                         // range (the selection is then cleared)
constexpr UINT CB_SHOWDROPDOWN = 0x014F; // wParam TRUE opens the list, FALSE closes it
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;           // wParam the index, lParam the data
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152; // lParam RECT*: the combo box with its list
                                                  // dropped, in screen coordinates
constexpr UINT CB_SETITEMHEIGHT = 0x0153;         // wParam -1: the field, 0: the items; lParam pixels
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_SETEXTENDEDUI = 0x0155;
constexpr UINT CB_GETEXTENDEDUI = 0x0156;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157; // whether the list is dropped
constexpr UINT CB_FINDSTRINGEXACT = 0x0158; // as CB_FINDSTRING for a whole text, case ignored
constexpr UINT CB_SETLOCALE = 0x0159;
constexpr UINT CB_GETLOCALE = 0x015A;
constexpr UINT CB_GETTOPINDEX = 0x015B; // the first item shown in the list
constexpr UINT CB_SETTOPINDEX = 0x015C;
constexpr UINT CB_GETHORIZONTALEXTENT = 0x015D;
constexpr UINT CB_SETHORIZONTALEXTENT = 0x015E;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F; // the dropped list's width
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160; // wParam the width (narrower than the box: the box's)
constexpr UINT CB_INITSTORAGE = 0x0161;
constexpr UINT CB_GETCOMBOBOXINFO = 0x0164; // lParam COMBOBOXINFO* with cbSize set
constexpr UINT CBM_FIRST = 0x1700;
constexpr UINT CB_SETMINVISIBLE = CBM_FIRST + 1; // wParam how many items the list shows at most
                                                 // without scrolling (30 until set)
constexpr UINT CB_GETMINVISIBLE = CBM_FIRST + 2;

// Answers.
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

// Notifications (HIWORD of WM_COMMAND's wParam).
constexpr WORD CBN_ERRSPACE = static_cast<WORD>(-1);
constexpr WORD CBN_SELCHANGE = 1; // the user changed the selection
constexpr WORD CBN_DBLCLK = 2;    // CBS_SIMPLE: an item was double-clicked
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;    // the edit's text changed (after it is shown)
constexpr WORD CBN_EDITUPDATE = 6;    // the edit's text changed (before it is shown)
constexpr WORD CBN_DROPDOWN = 7;      // the list is about to show
constexpr WORD CBN_CLOSEUP = 8;       // the list was closed
constexpr WORD CBN_SELENDOK = 9;      // the list closes with the user's choice taken
constexpr WORD CBN_SELENDCANCEL = 10; // the list closes without a choice

// COMBOBOXINFO::stateButton.
constexpr DWORD STATE_SYSTEM_PRESSED = 0x00000008;   // the list is dropped
constexpr DWORD STATE_SYSTEM_INVISIBLE = 0x00008000; // no drop-down button (CBS_SIMPLE)

struct COMBOBOXINFO
{
    DWORD cbSize;  // sizeof(COMBOBOXINFO)
    RECT rcItem;   // the selection field, in client coordinates
    RECT rcButton; // the drop-down button
    DWORD stateButton;
    HWND hwndCombo;
    HWND hwndItem; // the edit of CBS_DROPDOWN and CBS_SIMPLE, else the combo box
    HWND hwndList; // the list ("ComboLBox" for a dropping list)
};
typedef COMBOBOXINFO* PCOMBOBOXINFO;

// CB_GETCOMBOBOXINFO; FALSE for a window that is not a combo box or a bad cbSize.
BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);
