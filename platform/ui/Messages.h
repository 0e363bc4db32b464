// Stands in for the window messages of WinUser.h that the window system, its controls and the
// dialogs send and handle (numbers as on Windows), and the packing helpers of their parameters.
// Control-specific messages (BM_*, EM_*, CB_*, ...) are in each control's header.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr UINT WM_NULL = 0x0000;          // nothing; answered 0
constexpr UINT WM_CREATE = 0x0001;        // lParam CREATESTRUCTA*; -1 refuses the creation
constexpr UINT WM_DESTROY = 0x0002;       // the window is being destroyed, children still there
constexpr UINT WM_MOVE = 0x0003;          // lParam the client area's new origin in the parent
constexpr UINT WM_SIZE = 0x0005;          // wParam SIZE_*, lParam the client area's new size
constexpr UINT WM_ACTIVATE = 0x0006;      // LOWORD(wParam) WA_*, lParam the other window
constexpr UINT WM_SETFOCUS = 0x0007;      // wParam the window that lost the focus
constexpr UINT WM_KILLFOCUS = 0x0008;     // wParam the window that gets the focus
constexpr UINT WM_ENABLE = 0x000A;        // wParam TRUE when enabled
constexpr UINT WM_SETREDRAW = 0x000B;     // wParam FALSE stops painting, TRUE lets it go on
constexpr UINT WM_SETTEXT = 0x000C;       // lParam the new text; TRUE when set
constexpr UINT WM_GETTEXT = 0x000D;       // wParam the buffer's size, lParam the buffer
constexpr UINT WM_GETTEXTLENGTH = 0x000E; // the text's length in bytes
constexpr UINT WM_PAINT = 0x000F;         // paint the invalid part (BeginPaint/EndPaint)
constexpr UINT WM_CLOSE = 0x0010;         // asked to close; by default destroys
constexpr UINT WM_QUIT = 0x0012;          // ends GetMessageA's loop; wParam the exit code
constexpr UINT WM_ERASEBKGND = 0x0014;    // wParam the HDC; nonzero when erased
constexpr UINT WM_SHOWWINDOW = 0x0018;    // wParam TRUE when being shown
constexpr UINT WM_CANCELMODE = 0x001F;    // give up capture and modes (sent on disabling)
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021; // a click in an inactive window; answers MA_*
constexpr UINT WM_GETMINMAXINFO = 0x0024; // lParam MINMAXINFO*
constexpr UINT WM_NEXTDLGCTL = 0x0028;    // dialogs: move the focus (see Dialog.h)
constexpr UINT WM_DRAWITEM = 0x002B;      // owner-draw: lParam DRAWITEMSTRUCT*
constexpr UINT WM_MEASUREITEM = 0x002C;   // owner-draw: lParam MEASUREITEMSTRUCT*
constexpr UINT WM_DELETEITEM = 0x002D;    // owner-draw: lParam DELETEITEMSTRUCT*
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_CHARTOITEM = 0x002F;
constexpr UINT WM_SETFONT = 0x0030;           // wParam HFONT, LOWORD(lParam) redraw now
constexpr UINT WM_GETFONT = 0x0031;           // the HFONT set, null for the system font
constexpr UINT WM_COMPAREITEM = 0x0039;       // owner-draw sorting: lParam COMPAREITEMSTRUCT*
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046; // lParam WINDOWPOS*, may be changed
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;  // lParam WINDOWPOS*; by default sends WM_MOVE, WM_SIZE
constexpr UINT WM_NOTIFY = 0x004E;            // wParam the sender's id, lParam NMHDR*
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_NOTIFYFORMAT = 0x0055;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_STYLECHANGING = 0x007C; // wParam GWL_STYLE or GWL_EXSTYLE, lParam STYLESTRUCT*
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCCREATE = 0x0081;    // lParam CREATESTRUCTA*; FALSE refuses the creation
constexpr UINT WM_NCDESTROY = 0x0082;   // the last message of a window
constexpr UINT WM_NCCALCSIZE = 0x0083;  // lParam RECT*: window rectangle in, client out
constexpr UINT WM_NCHITTEST = 0x0084;   // lParam screen point; answers HT*
constexpr UINT WM_NCPAINT = 0x0085;     // paint the frame and caption
constexpr UINT WM_NCACTIVATE = 0x0086;  // wParam TRUE when the caption shows active
constexpr UINT WM_GETDLGCODE = 0x0087;  // which keys a control wants; answers DLGC_*
constexpr UINT WM_NCMOUSEMOVE = 0x00A0; // wParam HT*, lParam screen point
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100; // wParam VK_*, lParam repeat, scan code and flags
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102; // wParam one Unicode code point (see README)
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_INITDIALOG = 0x0110; // wParam the first tab stop, lParam the init param
constexpr UINT WM_COMMAND = 0x0111;    // wParam MAKEWPARAM(id, code), lParam the control
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_CHANGEUISTATE = 0x0127;
constexpr UINT WM_UPDATEUISTATE = 0x0128;
constexpr UINT WM_QUERYUISTATE = 0x0129;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200; // wParam MK_*, lParam the client point
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_CAPTURECHANGED = 0x0215; // lParam the window that gets the capture
constexpr UINT WM_MOUSELEAVE = 0x02A3;     // the mouse left the client area (TrackMouseEvent)
constexpr UINT WM_CUT = 0x0300;            // edits: copy the selection to the clipboard, delete it
constexpr UINT WM_COPY = 0x0301;           // edits: copy the selection to the clipboard
constexpr UINT WM_PASTE = 0x0302;          // edits: replace the selection with the clipboard's text
constexpr UINT WM_CLEAR = 0x0303;          // edits: delete the selection
constexpr UINT WM_UNDO = 0x0304;           // edits: undo the last change
constexpr UINT WM_PRINTCLIENT = 0x0318;
constexpr UINT WM_USER = 0x0400; // first private message of a window class
constexpr UINT WM_APP = 0x8000;  // first private message of an application

// WM_ACTIVATE.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// Mouse-message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// WM_MOUSEWHEEL: HIWORD(wParam) the signed distance, in multiples of WHEEL_DELTA per notch
// (positive: away from the user), LOWORD(wParam) MK_*, lParam the screen point.
constexpr int WHEEL_DELTA = 120;
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM wParam)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wParam)));
}

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1; // look at the windows beneath
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTSIZE = HTGROWBOX;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTCLOSE = 20;
constexpr LRESULT HTHELP = 21;

// Packing of message parameters.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high)));
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high)
{
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(low, high)));
}
// The signed coordinates of a point packed into an lParam (mouse messages).
constexpr int GET_X_LPARAM(LPARAM lParam)
{
    return static_cast<int>(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
}
constexpr int GET_Y_LPARAM(LPARAM lParam)
{
    return static_cast<int>(static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
}
