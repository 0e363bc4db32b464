// Stands in for the dialogs of WinUser.h: templates, creating dialogs (modeless and modal, with
// the modal loop), the dialog procedure protocol (DefDlgProcA), the dialog manager's keyboard
// navigation (IsDialogMessageA), dialog items and dialog units.
//
// A template is data: a DLGTEMPLATE table with its controls in a DLGITEMTEMPLATE array, in the
// order of a resource script, so each dialog of the system is one constexpr table:
//
//   constexpr DLGITEMTEMPLATE kAskControls[] = {
//       // text      id         class     style                                 x   y   cx  cy
//       {"OK",       IDOK,      "Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 50, 14},
//       {"Cancel",   IDCANCEL,  "Button", WS_VISIBLE | WS_TABSTOP,                    70, 40, 50, 14},
//   };
//   constexpr DLGTEMPLATE kAskDialog = {0, 0, 130, 60, DS_MODALFRAME | DS_SETFONT | WS_POPUP |
//       WS_CAPTION, 0, "Ask", 8, "MS Shell Dlg", kAskControls, std::size(kAskControls)};
//
// Controls are created in template order, which is their z-order and tab order, each with
// WS_CHILD added. Their ids need not differ: GetDlgItem answers the first control with an id.
//
// Dialog units: a horizontal unit is a quarter of the horizontal base unit, a vertical one an
// eighth of the vertical base unit (MapDialogRect). The base units are the theme's fixed numbers
// (Theme.h) for the dialog font at 8 points, scaled with the template's point size; a template
// without DS_SETFONT uses those of 8 points too.
//
// The modal loop (DialogBox*) disables the owner, shows the dialog and takes messages through
// IsDialogMessageA until EndDialog; the owner is enabled and activated again before the dialog is
// destroyed. When the display answers that no input can ever come, the loop cancels the dialog as
// Escape would (WM_COMMAND IDCANCEL), and ends it with IDCANCEL when that does not end it.
//
// Keyboard navigation (IsDialogMessageA) asks the control for WM_GETDLGCODE first: Tab and
// Shift+Tab walk the visible, enabled WS_TABSTOP controls (into children with
// WS_EX_CONTROLPARENT; a radio group is entered at its checked button), arrows walk a WS_GROUP
// group (clicking automatic radio buttons on the way), Enter presses the focused push button or
// the default one (DM_GETDEFID; IDOK without one), Escape presses IDCANCEL; a disabled button
// pressed by a key beeps instead. Leaves out mnemonics (Alt and a letter).
#pragma once

#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// The class of a template control: a class name, or one of the predefined class numbers of the
// binary template format (0x0080 Button, 0x0081 Edit, 0x0082 Static, 0x0083 ListBox,
// 0x0084 ScrollBar, 0x0085 ComboBox).
struct DLGITEMCLASS
{
    constexpr DLGITEMCLASS(LPCSTR className) : name(className), ordinal(0) {}
    constexpr DLGITEMCLASS(WORD classOrdinal) : name(nullptr), ordinal(classOrdinal) {}

    LPCSTR name;
    WORD ordinal;
};

// One control of a template, in the order of a resource script's CONTROL statement.
struct DLGITEMTEMPLATE
{
    LPCSTR title; // the control's text; null for none
    WORD id;
    DLGITEMCLASS windowClass;
    DWORD style; // WS_CHILD is added
    short x;     // dialog units, in the dialog's client area
    short y;
    short cx;
    short cy;
    DWORD dwExtendedStyle = 0;
};
typedef const DLGITEMTEMPLATE* LPCDLGITEMTEMPLATEA;

// A dialog: its rectangle (dialog units; the size is the client area's), styles, caption, font
// (with DS_SETFONT) and controls. Fields left out of a literal are 0 or null.
struct DLGTEMPLATE
{
    short x; // in the parent's client area (WS_CHILD), else the owner's
    short y;
    short cx;
    short cy;
    DWORD style;
    DWORD dwExtendedStyle = 0;
    LPCSTR caption = nullptr;  // null for none
    WORD pointSize = 0;        // DS_SETFONT: the font's size in points
    LPCSTR typeface = nullptr; // DS_SETFONT: its face ("MS Shell Dlg")
    const DLGITEMTEMPLATE* items = nullptr;
    WORD cdit = 0;                // the number of items
    LPCSTR windowClass = nullptr; // null: the dialog class "#32770"
};
typedef const DLGTEMPLATE* LPCDLGTEMPLATEA;

// The dialog class; its procedure is DefDlgProcA.
#define WC_DIALOG "#32770"

// Dialog styles (DLGTEMPLATE::style).
constexpr DWORD DS_ABSALIGN = 0x0001; // x and y are screen coordinates
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010; // a control that cannot be made is left out
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;    // the template names a font
constexpr DWORD DS_MODALFRAME = 0x0080; // a dialog frame (WS_EX_DLGMODALFRAME)
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400; // a child dialog inside another (WS_EX_CONTROLPARENT)
constexpr DWORD DS_CENTER = 0x0800;  // centred on the screen
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog messages.
constexpr UINT DM_GETDEFID = WM_USER + 0; // MAKELRESULT(id, DC_HASDEFID), 0 for none
constexpr UINT DM_SETDEFID = WM_USER + 1; // wParam the id of the new default push button
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers: what a control handles itself, and what kind of control it is.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;      // arrow keys
constexpr LRESULT DLGC_WANTTAB = 0x0002;         // Tab
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;     // every key (Enter and Escape too)
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;     // the same: the message given in lParam
constexpr LRESULT DLGC_HASSETSEL = 0x0008;       // takes EM_SETSEL (its text is selected on entry)
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;   // a push button drawn as the default
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020; // another push button
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080; // WM_CHAR
constexpr LRESULT DLGC_STATIC = 0x0100;    // a static control
constexpr LRESULT DLGC_BUTTON = 0x2000;    // a button (check box, radio button, ...)

// WM_NEXTDLGCTL: with lParam TRUE, wParam is the control to focus; with lParam FALSE, wParam 0
// is the next tab stop and nonzero the previous one.

// Window longs of a dialog (its extra bytes).
constexpr int DWLP_MSGRESULT = 0;                              // what a handled message answers
constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + sizeof(LRESULT); // the dialog procedure
constexpr int DWLP_USER = DWLP_DLGPROC + sizeof(DLGPROC);      // free for the dialog's user
constexpr int DLGWINDOWEXTRA = 30;                             // extra bytes of a dialog class (64-bit too)

// Creates a modeless dialog from a template: the dialog window (DS_CENTER centres it, DS_CONTROL
// makes it a control parent without caption), WM_SETFONT with the template's font, the
// controls in order (each WM_SETFONT too), then WM_INITDIALOG (wParam the first tab stop, lParam
// param); when that answers TRUE the first tab stop takes the focus. With WS_VISIBLE the dialog
// is then shown. Null when the window or a control cannot be made (without DS_NOFAILCREATE), or
// for a null template (ERROR_INVALID_PARAMETER).
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND parent, DLGPROC proc, LPARAM param);
// The same with the template a module registered (Resources.h); null with
// ERROR_RESOURCE_NAME_NOT_FOUND when it has none of that name.
HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
// Runs a modal dialog over the owner (its top-level window) and answers EndDialog's result; -1
// when the dialog cannot be made.
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialog, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
// Ends a modal dialog with that result: the owner is enabled again and the dialog hidden; the
// loop then destroys it. For a modeless dialog only the result is kept. FALSE for a window that
// is not a dialog of the calling thread.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog class's window procedure: calls the dialog procedure (DWLP_DLGPROC) first; when it
// answers TRUE the message answers DWLP_MSGRESULT (WM_INITDIALOG, WM_CTLCOLOR*, WM_COMPAREITEM,
// WM_VKEYTOITEM and WM_CHARTOITEM answer the procedure's own answer); when it answers FALSE the
// default handling runs: WM_CLOSE presses IDCANCEL, WM_NEXTDLGCTL, DM_GETDEFID / DM_SETDEFID,
// activation keeps and gives back the focus, WM_GETFONT answers the template's font; the rest
// goes to DefWindowProcA.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Handles the message when it is keyboard input for the dialog (see the head of this file) or
// else translates and dispatches it, when it is for the dialog or one of its descendants:
// answers TRUE then. FALSE for a message of another window, which the caller dispatches.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);

// The first child (in z-order) with that id; null with ERROR_CONTROL_ID_NOT_FOUND. Any window
// may be given, not only a dialog.
HWND GetDlgItem(HWND dialog, int id);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
// Reads the control's text as a decimal integer: blanks around it, a '-' only when isSigned, at
// least one digit and nothing else, within UINT's range (INT's when signed). Otherwise 0 and
// *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// BM_SETCHECK / BM_GETCHECK on a button of the dialog (ButtonControl.h).
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks the button with id check and unchecks the others with ids from first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// The next (previous) WS_TABSTOP control after control that has WS_VISIBLE and not WS_DISABLED
// (its own styles: the dialog may be hidden still), wrapping; with control null the first (last).
// The control itself when there is no other.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (previous) control of control's group (from a WS_GROUP control to the next) that has
// WS_VISIBLE and not WS_DISABLED, wrapping; the control itself when there is no other.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Converts a rectangle from the dialog's units to pixels. FALSE for a window that is not a dialog.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the system font: the horizontal one in the low word, the vertical one in the
// high word.
LONG GetDialogBaseUnits();
