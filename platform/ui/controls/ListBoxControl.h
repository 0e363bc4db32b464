// Stands in for the LISTBOX window class ("ListBox"): a list of items (texts in the system code
// page, or owner data) with one selected item at most, drawn by the list box or, for LBS_OWNERDRAW*,
// by its parent. A click or a drag selects the item under the mouse; Up, Down, Left, Right, Home,
// End, Page Up and Page Down move the selection; the list scrolls to keep it in view. With
// WS_VSCROLL and WS_HSCROLL the list keeps its scroll bars (ScrollBar.h) to its items and to its
// horizontal extent, and takes WM_VSCROLL, WM_HSCROLL and the mouse wheel.
//
// Owner-drawn lists ask the parent for heights with WM_MEASUREITEM (LBS_OWNERDRAWFIXED once,
// when the list is made; LBS_OWNERDRAWVARIABLE for each item as it is inserted, with the item's
// index and data) and for every visible item in WM_PAINT with WM_DRAWITEM (ODA_DRAWENTIRE, and
// ODS_SELECTED, ODS_FOCUS and ODS_DISABLED as they apply; an empty list that has the focus asks
// once with itemID -1 and ODA_FOCUS). An item with nonzero data that is removed, or is there when
// the list is destroyed, sends WM_DELETEITEM. Without LBS_HASSTRINGS an owner-drawn list keeps
// only the item data (LB_GETTEXT copies the data).
//
// With LBS_NOTIFY the parent gets LBN_SELCHANGE when the user changes the selection (not for
// LB_SETCURSEL), LBN_DBLCLK, LBN_SETFOCUS and LBN_KILLFOCUS in WM_COMMAND. LBS_USETABSTOPS
// expands tabs in the texts to the stops of LB_SETTABSTOPS (dialog units; every 32 until set).
// Without LBS_NOINTEGRALHEIGHT (and for lists of fixed height) the list's height is made a whole
// number of items. Leaves out multiple selection (LBS_MULTIPLESEL, LBS_EXTENDEDSEL), multiple
// columns, LBS_NODATA, LB_DIR and locales: their messages answer LB_ERR.
#pragma once

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Window.h"

#define WC_LISTBOXA "ListBox"
#define WC_LISTBOX WC_LISTBOXA

// List box styles (the low bits of GWL_STYLE).
constexpr DWORD LBS_NOTIFY = 0x0001; // the parent hears of clicks and selections
constexpr DWORD LBS_SORT = 0x0002;   // texts added are kept in order (case ignored)
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;    // the parent draws items of one height
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020; // the parent draws items of their own heights
constexpr DWORD LBS_HASSTRINGS = 0x0040;        // an owner-drawn list keeps the texts too
constexpr DWORD LBS_USETABSTOPS = 0x0080;       // tabs in the texts go to the tab stops
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;  // the height is kept as given
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000; // the scroll bars stay, disabled, when not needed
constexpr DWORD LBS_NODATA = 0x2000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_COMBOBOX = 0x8000; // the list of a combo box
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// List box messages. Indexes are 0-based; LB_ERR answers an index out of range.
constexpr UINT LB_ADDSTRING = 0x0180;    // lParam the text (or data); answers its index
                                         // (sorted in place with LBS_SORT, else at the end)
constexpr UINT LB_INSERTSTRING = 0x0181; // wParam the index (-1: the end); never sorted
constexpr UINT LB_DELETESTRING = 0x0182; // wParam the index; answers the count left
constexpr UINT LB_SELITEMRANGEEX = 0x0183;
constexpr UINT LB_RESETCONTENT = 0x0184; // removes every item
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186; // wParam the index (-1: none, answered LB_ERR),
                                      // scrolled into view; LB_ERR when out of range
constexpr UINT LB_GETSEL = 0x0187;    // wParam the index; whether it is selected
constexpr UINT LB_GETCURSEL = 0x0188; // the selected index; LB_ERR for none
constexpr UINT LB_GETTEXT = 0x0189;   // wParam the index, lParam a buffer big enough
                                      // (LB_GETTEXTLEN + 1); answers the length
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C; // as LB_FINDSTRING, then selects it
constexpr UINT LB_DIR = 0x018D;
constexpr UINT LB_GETTOPINDEX = 0x018E; // the first item shown
constexpr UINT LB_FINDSTRING = 0x018F;  // wParam the index to search after (-1: from the
                                        // start), lParam a prefix; the first item that starts
                                        // with it, case ignored, wrapping; LB_ERR for none
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETTABSTOPS = 0x0192; // wParam the count, lParam INT* stops in dialog units
                                        // (0 stops: every 32 units, 1: every that many)
constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194; // wParam the width in pixels that can be scrolled to
constexpr UINT LB_SETCOLUMNWIDTH = 0x0195;
constexpr UINT LB_ADDFILE = 0x0196;
constexpr UINT LB_SETTOPINDEX = 0x0197; // wParam the item to show first (as far as the end
                                        // allows)
constexpr UINT LB_GETITEMRECT = 0x0198; // wParam the index, lParam RECT*: where it is drawn
                                        // (client coordinates; outside the client when hidden)
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A; // wParam the index, lParam the data
constexpr UINT LB_SELITEMRANGE = 0x019B;
constexpr UINT LB_SETANCHORINDEX = 0x019C;
constexpr UINT LB_GETANCHORINDEX = 0x019D;
constexpr UINT LB_SETCARETINDEX = 0x019E;   // wParam the focus item
constexpr UINT LB_GETCARETINDEX = 0x019F;   // the focus item (the selected one, or where it was)
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;   // wParam the index (variable heights), lParam pixels
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;   // wParam the index (variable heights)
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2; // as LB_FINDSTRING for a whole text, case ignored
constexpr UINT LB_SETLOCALE = 0x01A5;
constexpr UINT LB_GETLOCALE = 0x01A6;
constexpr UINT LB_SETCOUNT = 0x01A7;
constexpr UINT LB_INITSTORAGE = 0x01A8;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9; // lParam a client point; MAKELONG(the nearest item,
                                          // 1 when the point is outside every item)

// Answers.
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// Notifications (HIWORD of WM_COMMAND's wParam), with LBS_NOTIFY.
constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
constexpr WORD LBN_SELCHANGE = 1; // the user changed the selection
constexpr WORD LBN_DBLCLK = 2;    // an item was double-clicked
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;
