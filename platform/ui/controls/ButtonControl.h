// Stands in for the BUTTON window class ("Button"): push buttons (default or not), check boxes
// (two and three states, automatic or not), radio buttons (automatic ones check themselves and
// uncheck the others of their WS_GROUP group), group boxes, and buttons showing an icon or a
// bitmap (BM_SETIMAGE). A button is clicked by a press and release of the left mouse button
// inside it (a release outside does not click) or by Space; BM_CLICK does the same. A click of
// an automatic button changes its check first, then BN_CLICKED goes to the parent in WM_COMMAND.
// Owner-drawn and user buttons are left out (drawn as push buttons).
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Window.h"

#define WC_BUTTONA "Button"
#define WC_BUTTON WC_BUTTONA

// Button styles (the low bits of GWL_STYLE; BS_TYPEMASK the kind).
constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001; // drawn as the dialog's default (Enter)
constexpr DWORD BS_CHECKBOX = 0x00000002;      // a check box the application checks
constexpr DWORD BS_AUTOCHECKBOX = 0x00000003;  // a check box that toggles itself
constexpr DWORD BS_RADIOBUTTON = 0x00000004;   // a radio button the application checks
constexpr DWORD BS_3STATE = 0x00000005;        // a three-state check box the application sets
constexpr DWORD BS_AUTO3STATE = 0x00000006;    // cycles unchecked, checked, indeterminate
constexpr DWORD BS_GROUPBOX = 0x00000007;      // a frame with a title; takes no input
constexpr DWORD BS_USERBUTTON = 0x00000008;
constexpr DWORD BS_AUTORADIOBUTTON = 0x00000009; // checks itself, unchecks its group
constexpr DWORD BS_PUSHBOX = 0x0000000A;
constexpr DWORD BS_OWNERDRAW = 0x0000000B;
constexpr DWORD BS_TYPEMASK = 0x0000000F;
constexpr DWORD BS_LEFTTEXT = 0x00000020; // the box right of the text
constexpr DWORD BS_RIGHTBUTTON = BS_LEFTTEXT;
constexpr DWORD BS_TEXT = 0x00000000;
constexpr DWORD BS_ICON = 0x00000040;   // shows its BM_SETIMAGE icon instead of text
constexpr DWORD BS_BITMAP = 0x00000080; // shows its BM_SETIMAGE bitmap instead of text
constexpr DWORD BS_LEFT = 0x00000100;
constexpr DWORD BS_RIGHT = 0x00000200;
constexpr DWORD BS_CENTER = 0x00000300;
constexpr DWORD BS_TOP = 0x00000400;
constexpr DWORD BS_BOTTOM = 0x00000800;
constexpr DWORD BS_VCENTER = 0x00000C00;
constexpr DWORD BS_PUSHLIKE = 0x00001000;
constexpr DWORD BS_MULTILINE = 0x00002000; // the text breaks into lines
constexpr DWORD BS_NOTIFY = 0x00004000;    // BN_SETFOCUS and BN_KILLFOCUS too
constexpr DWORD BS_FLAT = 0x00008000;

// Button messages.
constexpr UINT BM_GETCHECK = 0x00F0; // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
constexpr UINT BM_SETCHECK = 0x00F1; // wParam the check (check boxes and radio buttons only)
constexpr UINT BM_GETSTATE = 0x00F2; // the check with BST_PUSHED and BST_FOCUS
constexpr UINT BM_SETSTATE = 0x00F3; // wParam TRUE draws it pushed
constexpr UINT BM_SETSTYLE = 0x00F4; // wParam the new BS_* style, LOWORD(lParam) redraw
constexpr UINT BM_CLICK = 0x00F5;    // clicks it (nothing when disabled)
constexpr UINT BM_GETIMAGE = 0x00F6; // wParam IMAGE_ICON or IMAGE_BITMAP
constexpr UINT BM_SETIMAGE = 0x00F7; // wParam the kind, lParam the handle; answers the old one
constexpr UINT BM_SETDONTCLICK = 0x00F8;

// Check states and BM_GETSTATE bits.
constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;
constexpr UINT BST_PUSHED = 0x0004; // drawn pushed (the mouse or Space is down on it)
constexpr UINT BST_FOCUS = 0x0008;  // it has the focus

// Notifications (HIWORD of WM_COMMAND's wParam).
constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_PAINT = 1;
constexpr WORD BN_HILITE = 2;
constexpr WORD BN_UNHILITE = 3;
constexpr WORD BN_DISABLE = 4;
constexpr WORD BN_DOUBLECLICKED = 5;
constexpr WORD BN_PUSHED = BN_HILITE;
constexpr WORD BN_UNPUSHED = BN_UNHILITE;
constexpr WORD BN_DBLCLK = BN_DOUBLECLICKED;
constexpr WORD BN_SETFOCUS = 6;  // with BS_NOTIFY
constexpr WORD BN_KILLFOCUS = 7; // with BS_NOTIFY
