// Stands in for the EDIT window class ("Edit"): a field of text in the system code page, one line
// or many (ES_MULTILINE, lines broken by "\r\n", and by a lone "\n" when set so; without
// ES_AUTOHSCROLL a multi-line edit wraps its lines between words at its width). The caret and
// the selection move by mouse (click, drag, double-click on a word) and keys (Left, Right, Home,
// End, Up and Down in a multi-line edit, Page Up and Down, Shift extending the selection, Control
// moving by words; Delete, Backspace; Control+A selects all, Control+C, X and V copy, cut and
// paste through the clipboard, Control+Z undoes). A typed character (WM_CHAR, one code point)
// replaces the selection, stored in the code page; Enter makes a new line only in a multi-line
// edit with ES_WANTRETURN, otherwise it goes to the dialog. ES_READONLY keeps caret and selection
// but takes no change; ES_NUMBER refuses typed characters other than digits with a beep (pasted
// and set text is taken as it is). The view scrolls to keep the caret visible (the text is never
// cut: a field without ES_AUTOHSCROLL still scrolls when its caret would leave it).
//
// Every change of the text, typed or set with WM_SETTEXT, sends EN_UPDATE and then EN_CHANGE to
// the parent in WM_COMMAND; EN_SETFOCUS and EN_KILLFOCUS follow the focus; EN_MAXTEXT comes when
// typed or pasted text is cut at the limit (EM_SETLIMITTEXT). Offsets are byte offsets into the
// text; a character of several bytes is moved over and deleted whole. Leaves out ES_PASSWORD,
// ES_UPPERCASE/ES_LOWERCASE, ES_OEMCONVERT, margins and tab stops, the formatting rectangle, the
// handle of the text and word-break procedures: the messages below without a meaning answer 0.
#pragma once

#include "platform/ui/Window.h"

#define WC_EDITA "Edit"
#define WC_EDIT WC_EDITA

// Edit styles (the low bits of GWL_STYLE).
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;    // lines centred
constexpr DWORD ES_RIGHT = 0x0002;     // lines right-aligned
constexpr DWORD ES_MULTILINE = 0x0004; // many lines
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040; // scrolls up and down to follow the caret
constexpr DWORD ES_AUTOHSCROLL = 0x0080; // scrolls sideways to follow the caret; no wrapping
constexpr DWORD ES_NOHIDESEL = 0x0100;   // shows the selection without the focus too
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_READONLY = 0x0800;   // no change by the user
constexpr DWORD ES_WANTRETURN = 0x1000; // multi-line: Enter makes a new line
constexpr DWORD ES_NUMBER = 0x2000;     // typed characters other than digits are refused

// Edit messages.
constexpr UINT EM_GETSEL = 0x00B0;  // *wParam, *lParam (DWORD*, may be null) start and end;
                                    // answers MAKELONG(start, end), -1 when either is past 65535
constexpr UINT EM_SETSEL = 0x00B1;  // wParam start, lParam end (-1: the end); start -1 drops
                                    // the selection, the caret staying; the caret goes to end
constexpr UINT EM_GETRECT = 0x00B2; // lParam RECT*: where the text is laid out
constexpr UINT EM_SETRECT = 0x00B3;
constexpr UINT EM_SETRECTNP = 0x00B4;
constexpr UINT EM_SCROLL = 0x00B5;       // wParam SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN
constexpr UINT EM_LINESCROLL = 0x00B6;   // wParam characters, lParam lines to scroll
constexpr UINT EM_SCROLLCARET = 0x00B7;  // scrolls the caret into view
constexpr UINT EM_GETMODIFY = 0x00B8;    // whether the user changed the text since EM_SETMODIFY
constexpr UINT EM_SETMODIFY = 0x00B9;    // wParam the flag (WM_SETTEXT clears it)
constexpr UINT EM_GETLINECOUNT = 0x00BA; // lines as shown (wrapped lines count), at least 1
constexpr UINT EM_LINEINDEX = 0x00BB;    // wParam a line (-1: the caret's); its first offset, or -1
constexpr UINT EM_SETHANDLE = 0x00BC;
constexpr UINT EM_GETHANDLE = 0x00BD;
constexpr UINT EM_GETTHUMB = 0x00BE;
constexpr UINT EM_LINELENGTH = 0x00C1; // wParam an offset (-1: the selection's lines); the
                                       // length of its line
constexpr UINT EM_REPLACESEL = 0x00C2; // wParam can undo, lParam the text to put for the selection
constexpr UINT EM_GETLINE = 0x00C4;    // wParam a line, lParam a buffer whose first WORD is its
                                       // size; answers the bytes copied (no zero added)
constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam the most bytes the user may enter (0: no
                                       // limit); 32767 until set
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6; // whether EM_UNDO has something to undo
constexpr UINT EM_UNDO = 0x00C7;    // undoes the last change (and undoes the undo)
constexpr UINT EM_FMTLINES = 0x00C8;
constexpr UINT EM_LINEFROMCHAR = 0x00C9; // wParam an offset (-1: the caret's line); its line
constexpr UINT EM_SETTABSTOPS = 0x00CB;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;     // forgets what EM_UNDO would undo
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE; // the topmost line shown (single-line: the first
                                                // offset shown)
constexpr UINT EM_SETREADONLY = 0x00CF;         // wParam TRUE sets ES_READONLY, FALSE clears it
constexpr UINT EM_SETWORDBREAKPROC = 0x00D0;
constexpr UINT EM_GETWORDBREAKPROC = 0x00D1;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_SETMARGINS = 0x00D3;
constexpr UINT EM_GETMARGINS = 0x00D4;
constexpr UINT EM_GETLIMITTEXT = 0x00D5; // the limit of EM_SETLIMITTEXT
constexpr UINT EM_POSFROMCHAR = 0x00D6;  // wParam an offset; its client point MAKELONG(x, y)
constexpr UINT EM_CHARFROMPOS = 0x00D7;  // lParam a client point; MAKELONG(offset, line)

// Notifications (HIWORD of WM_COMMAND's wParam).
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300; // the text changed (after it is shown)
constexpr WORD EN_UPDATE = 0x0400; // the text changed (before it is shown)
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501; // an insertion was cut at the limit
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;
