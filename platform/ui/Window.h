// Stands in for the windows of WinUser.h: window classes, creating and destroying windows, the
// window tree (parent, children, owner, z-order), window longs and subclassing, visibility,
// enabled state, focus and activation, texts, rectangles and positions, hit testing, capture,
// key state and a few system metrics. Messages are in Messages.h, styles in WindowStyles.h,
// queues and sending in MessageLoop.h, painting in Painting.h, input in Input.h.
//
// Handles: windows take their handles from the one user-handle space (UserHandles.h), never
// reused, so a destroyed or made-up handle is refused (0/FALSE, ERROR_INVALID_WINDOW_HANDLE),
// never followed. A window belongs to the thread that made it: functions that change a window or
// call its procedure work only on that thread (elsewhere they answer 0/FALSE with
// ERROR_ACCESS_DENIED); functions that only read (rectangles, styles, texts, the tree) work from
// any thread. A child or an owned window is of its parent's (owner's) thread.
//
// Coordinates are pixels. A child's rectangle is kept in its parent's client coordinates; a
// top-level window's in screen coordinates, the screen being the display's (Display.h). Top-level
// windows with WS_CAPTION get a caption bar, and borders come from WS_BORDER, WS_DLGFRAME,
// WS_THICKFRAME, WS_EX_DLGMODALFRAME, WS_EX_CLIENTEDGE and WS_EX_STATICEDGE (sizes in Theme.h);
// WS_VSCROLL and WS_HSCROLL take room for a scroll bar at the client's right and bottom.
//
// Leaves out menu bars, minimised and maximised windows, window properties (SetPropA), hooks,
// timers, Unicode (W) functions and windows of other processes.
#pragma once

#include "platform/ui/Gdi.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WindowStyles.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WinTypes.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

typedef WORD ATOM;
typedef HANDLE HCURSOR;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400; // not a live window
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;      // WS_CHILD without a parent
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407; // no class of that name
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;  // the name is taken for that instance
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;    // windows of the class still live
constexpr DWORD ERROR_INVALID_INDEX = 1413;        // a window long index out of range
constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421; // no child with that id
constexpr DWORD ERROR_NOT_CHILD_WINDOW = 1442;

struct WNDCLASSA
{
    UINT style;          // CS_*
    WNDPROC lpfnWndProc; // the class's window procedure; required
    int cbClsExtra;      // kept, not used
    int cbWndExtra;      // bytes of GetWindowLongPtrA(index >= 0) per window, zeroed
    HINSTANCE hInstance; // the module the class belongs to
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // WM_ERASEBKGND's brush (a brush, or COLOR_* + 1); null erases nothing
    LPCSTR lpszMenuName;  // kept, not used
    LPCSTR lpszClassName; // the name (compared without regard to ASCII case), or MAKEINTATOM
};
typedef WNDCLASSA* LPWNDCLASSA;

struct WNDCLASSEXA
{
    UINT cbSize; // sizeof(WNDCLASSEXA)
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
typedef WNDCLASSEXA* LPWNDCLASSEXA;

struct CREATESTRUCTA
{
    LPVOID lpCreateParams; // CreateWindowExA's param
    HINSTANCE hInstance;
    HMENU hMenu;     // for a child: its control id
    HWND hwndParent; // parent, or owner of a top-level window
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTA* LPCREATESTRUCTA;

// WM_NOTIFY's header; notification structs begin with it.
struct NMHDR
{
    HWND hwndFrom;   // the control
    UINT_PTR idFrom; // its id
    UINT code;       // the notification (negative codes, as in CommCtrl.h)
};
typedef NMHDR* LPNMHDR;

struct WINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags; // SWP_*
};
typedef WINDOWPOS* LPWINDOWPOS;

struct STYLESTRUCT
{
    DWORD styleOld;
    DWORD styleNew; // WM_STYLECHANGING may change it
};
typedef STYLESTRUCT* LPSTYLESTRUCT;

struct NCCALCSIZE_PARAMS
{
    RECT rgrc[3];
    WINDOWPOS* lppos;
};

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
typedef MINMAXINFO* LPMINMAXINFO;

// An atom or a small resource number in a name argument.
inline LPSTR MAKEINTATOM(WORD atom)
{
    return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(atom));
}
// Whether a name argument is an atom or number rather than a text.
inline bool IS_INTRESOURCE(LPCSTR name)
{
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u); // x or cx: the system chooses

// Window longs (GetWindowLongPtrA / SetWindowLongPtrA); 0 and up index the extra bytes.
constexpr int GWLP_WNDPROC = -4; // the window procedure (subclassing)
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8; // the parent of a child, the owner of a top-level window
constexpr int GWLP_ID = -12;        // a child's control id
constexpr int GWL_STYLE = -16;      // WM_STYLECHANGING / WM_STYLECHANGED around a change
constexpr int GWL_EXSTYLE = -20;    // the same
constexpr int GWLP_USERDATA = -21;  // free for the window's user
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
constexpr int GWL_HINSTANCE = GWLP_HINSTANCE;
constexpr int GWL_HWNDPARENT = GWLP_HWNDPARENT;
constexpr int GWL_ID = GWLP_ID;
constexpr int GWL_USERDATA = GWLP_USERDATA;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1; // shows and activates
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2; // shown as SW_SHOW here (no minimising)
constexpr int SW_SHOWMAXIMIZED = 3; // shown as SW_SHOW here (no maximising)
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4; // shows without activating
constexpr int SW_SHOW = 5;           // shows and activates
constexpr int SW_MINIMIZE = 6;       // hides here
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8; // shows without activating
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos flags (also WINDOWPOS::flags).
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008; // nothing is invalidated
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020; // the frame is measured again (WM_NCCALCSIZE)
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400; // no WM_WINDOWPOSCHANGING
constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
constexpr UINT SWP_NOREPOSITION = SWP_NOOWNERZORDER;
constexpr UINT SWP_NOCLIENTSIZE = 0x0800; // in WM_WINDOWPOSCHANGED: the client size is the same
constexpr UINT SWP_NOCLIENTMOVE = 0x1000; // in WM_WINDOWPOSCHANGED: the client did not move

// SetWindowPos's hwndInsertAfter.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))   // as HWND_TOP here
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2)) // as HWND_TOP here

// GetWindow.
constexpr UINT GW_HWNDFIRST = 0; // the topmost sibling
constexpr UINT GW_HWNDLAST = 1;  // the bottom sibling
constexpr UINT GW_HWNDNEXT = 2;  // the sibling below
constexpr UINT GW_HWNDPREV = 3;  // the sibling above
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5; // the topmost child
constexpr UINT GW_ENABLEDPOPUP = 6;

// GetAncestor.
constexpr UINT GA_PARENT = 1;    // the parent; the desktop window for a top-level window
constexpr UINT GA_ROOT = 2;      // the top-level window holding it
constexpr UINT GA_ROOTOWNER = 3; // that, then up its owners

// ChildWindowFromPointEx.
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// Classes ---------------------------------------------------------------------------------------

// Registers a class for the instance (or for every instance with CS_GLOBALCLASS) and answers its
// atom; 0 with ERROR_CLASS_ALREADY_EXISTS when the instance has one of that name, or
// ERROR_INVALID_PARAMETER (null class, procedure or name, negative extra bytes).
ATOM RegisterClassA(const WNDCLASSA* wndClass);
// The same; cbSize must be sizeof(WNDCLASSEXA).
ATOM RegisterClassExA(const WNDCLASSEXA* wndClass);
// FALSE with ERROR_CLASS_DOES_NOT_EXIST, or ERROR_CLASS_HAS_WINDOWS while windows of it live.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// What the class was registered with (cbSize must be set for the Ex form; lpszClassName points
// at the name kept by the window system). Looked up as CreateWindowExA looks it up. FALSE with
// ERROR_CLASS_DOES_NOT_EXIST.
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA wndClass);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA wndClass);
// Copies the window's class name ("Button" for the system button class) into name (at most
// size - 1 bytes and a zero); answers the bytes copied, 0 for a window that is not live.
int GetClassNameA(HWND window, LPSTR name, int size);

// Creating and destroying ------------------------------------------------------------------------

// Creates a window of the class (looked up for the instance, then among the global classes,
// then the system classes, which are registered on first use). With WS_CHILD, parent is the
// parent (required: else ERROR_TLW_WITH_WSCHILD) and menu the control id; otherwise parent is the
// owner (its top-level window). x or cx CW_USEDEFAULT places or sizes a top-level window as the
// system chooses. Sends WM_NCCREATE (DefWindowProcA stores the text), WM_NCCALCSIZE, WM_CREATE,
// WM_SIZE and WM_MOVE; WM_NCCREATE answering FALSE or WM_CREATE answering -1 destroys the window
// and answers null. With WS_VISIBLE the window is then shown (ShowWindow SW_SHOW). Null with
// ERROR_CANNOT_FIND_WND_CLASS, ERROR_INVALID_WINDOW_HANDLE (a parent that is not live) or
// ERROR_ACCESS_DENIED (a parent or owner of another thread).
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Hides the window, destroys the windows it owns, sends WM_DESTROY to it and then to its
// children (each before its own children), then WM_NCDESTROY to the children and last to the
// window itself; then the handle is dead. The focus, activation and capture leave it first (to
// the parent, or to the owner of a top-level window). Calling it again for a window that is
// being destroyed answers TRUE and does nothing.
BOOL DestroyWindow(HWND window);

// TRUE for a live window (also during its WM_DESTROY and WM_NCDESTROY).
BOOL IsWindow(HWND window);

// The tree ----------------------------------------------------------------------------------------

// The parent of a child; the owner of a top-level WS_POPUP window; else null.
HWND GetParent(HWND window);
// Moves a window under another parent (null: the desktop, making it top-level), keeping its
// position in client coordinates; it goes to the top of its new siblings. Answers the old
// parent (the desktop window for a window that was top-level). Refused (null) for a new parent
// that is the window itself or below it. Nothing is sent or repainted.
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND window, UINT command);
HWND GetAncestor(HWND window, UINT flags);
// The desktop window: the parent of top-level windows, its rectangle the screen.
HWND GetDesktopWindow();
// TRUE when child is a child or a deeper descendant of parent.
BOOL IsChild(HWND parent, HWND child);
// Calls callback for each descendant of parent, depth first in z-order, until it answers FALSE.
// The list is taken first; windows destroyed on the way are skipped. FALSE when parent is not live.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param);
// Calls callback for each top-level window of the thread (this thread for 0), top first.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM param);
// The id of the window's thread (GetCurrentThreadId's numbering); 0 for a window that is not
// live. processId, when not null, gets the process id.
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
// The calling thread's id: numbers of the window system, from 1, never reused.
DWORD GetCurrentThreadId();

// The control id of a child; 0 with ERROR_INVALID_WINDOW_HANDLE for a top-level window.
int GetDlgCtrlID(HWND window);

// Longs and procedures ----------------------------------------------------------------------------

// The value at index (GWLP_*, GWL_*, or a byte offset into the class's extra bytes); 0 with
// ERROR_INVALID_INDEX for an index out of range.
LONG_PTR GetWindowLongPtrA(HWND window, int index);
// Sets it and answers the old value (0 with the last error set on failure). GWL_STYLE and
// GWL_EXSTYLE send WM_STYLECHANGING (which may change the new value) and WM_STYLECHANGED;
// WS_VISIBLE and WS_DISABLED set this way change only the bit, as on Windows. GWLP_WNDPROC
// subclasses: the new procedure gets every later message; call the old one with CallWindowProcA.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
// The 32-bit forms; GWLP_WNDPROC is refused (ERROR_INVALID_INDEX) as on 64-bit Windows.
LONG GetWindowLongA(HWND window, int index);
LONG SetWindowLongA(HWND window, int index, LONG value);
// Calls procedure (a previous procedure of a subclassed window) with the message.
LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of every message a window procedure does not handle itself: texts
// (WM_NCCREATE, WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH), the frame (WM_NCCALCSIZE,
// WM_NCHITTEST, WM_NCPAINT, WM_NCACTIVATE), WM_CLOSE (destroys), WM_WINDOWPOSCHANGING (a window
// with WS_THICKFRAME, or a top-level one that is not WS_POPUP, is kept within the tracking sizes
// its WM_GETMINMAXINFO gives, by default without limits), WM_WINDOWPOSCHANGED (WM_MOVE and
// WM_SIZE), WM_ACTIVATE (focus to the window), WM_MOUSEACTIVATE and WM_CONTEXTMENU (asks the
// parent first), WM_ERASEBKGND (the class brush), WM_PAINT (validates), WM_SETREDRAW; every other
// message answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Not Windows functions: the slot where a C++ window object (ATL's CWindowImpl, CDialogImpl)
// keeps itself, as ATL's thunks do on Windows. SetWindowObjectSlot sets it to object when it
// holds expected and answers TRUE; FALSE when it holds something else or the window is not live.
BOOL SetWindowObjectSlot(HWND window, void* expected, void* object);
void* GetWindowObjectSlot(HWND window);

// State -------------------------------------------------------------------------------------------

// Shows or hides (SW_*), sending WM_SHOWWINDOW then WM_WINDOWPOSCHANGING/CHANGED; a top-level
// window is activated unless the command says not to. Hiding a window that holds the focus
// moves the focus to its parent; hiding the active window activates its owner. Answers whether
// the window was visible before.
BOOL ShowWindow(HWND window, int command);
// WS_VISIBLE on the window and all its parents.
BOOL IsWindowVisible(HWND window);
// Enables or disables, sending WM_ENABLE; disabling the window that holds the focus (or its
// parent) takes the focus away (to null) and releases a capture it holds. Answers nonzero when
// the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// Gives the keyboard focus to the window (null: to none), sending WM_KILLFOCUS to the window that
// loses it and WM_SETFOCUS to the new one, and activating its top-level window first (a window
// still hidden may take it, as a dialog's control does during WM_INITDIALOG). Refused (null)
// for a window that is disabled or below a disabled window. Answers the window that had the
// focus.
HWND SetFocus(HWND window);
// The calling thread's focus window; null for none.
HWND GetFocus();
// Activates a top-level window of the calling thread (WM_NCACTIVATE and WM_ACTIVATE to the one
// that loses and to the one that gets activation; by default the window then takes the focus).
// Answers the window that was active.
HWND SetActiveWindow(HWND window);
// The calling thread's active window; null for none.
HWND GetActiveWindow();
// The window activated last in the process, whatever its thread.
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);

// Sets the text through WM_SETTEXT (the window's own thread only).
BOOL SetWindowTextA(HWND window, LPCSTR text);
// Copies at most size - 1 bytes of the text and a zero: through WM_GETTEXT on the window's
// thread, from the text kept by the window system on another. Answers the bytes copied.
int GetWindowTextA(HWND window, LPSTR text, int size);
// The text's length (WM_GETTEXTLENGTH on the window's thread).
int GetWindowTextLengthA(HWND window);

// Rectangles --------------------------------------------------------------------------------------

// The window's rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, LPRECT rect);
// The client area: left and top 0, right and bottom its width and height.
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Maps count points from the client coordinates of from to those of to (null: the screen).
// Answers the horizontal offset in the low word and the vertical one in the high word; 0 on
// failure (with the last error set; 0 is also a valid answer).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The window rectangle that gives rect as client rectangle with that style.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// Moves and sizes the window as SetWindowPos with SWP_NOZORDER | SWP_NOACTIVATE (and
// SWP_NOREDRAW when repaint is FALSE).
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Sends WM_WINDOWPOSCHANGING (unless SWP_NOSENDCHANGING), applies position, size, z-order and
// SWP_SHOWWINDOW / SWP_HIDEWINDOW, measures the frame again (WM_NCCALCSIZE) when the size
// changes or with SWP_FRAMECHANGED, invalidates what changed, and sends WM_WINDOWPOSCHANGED
// (whose default sends WM_MOVE and WM_SIZE with SIZE_RESTORED). Sizes below 0 become 0.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND window);

// Hit testing -------------------------------------------------------------------------------------

// The deepest visible window under a screen point among the top-level windows, top first,
// sending WM_NCHITTEST to the windows of the calling thread (HTTRANSPARENT looks beneath).
// A disabled window under the point is answered as is.
HWND WindowFromPoint(POINT point);
// The child of parent (or parent itself) under a point in parent's client coordinates; null
// when the point is outside parent.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

// Capture -----------------------------------------------------------------------------------------

// Sends the thread's mouse input to the window wherever the mouse is; answers the previous
// capture window. WM_CAPTURECHANGED goes to the window that loses it.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Leaving (TrackMouseEvent).
struct TRACKMOUSEEVENT
{
    DWORD cbSize;  // sizeof(TRACKMOUSEEVENT)
    DWORD dwFlags; // TME_*
    HWND hwndTrack;
    DWORD dwHoverTime; // not used (no hovering here)
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;
constexpr DWORD TME_HOVER = 0x00000001;     // not supported here
constexpr DWORD TME_LEAVE = 0x00000002;     // WM_MOUSELEAVE when the mouse leaves the client area
constexpr DWORD TME_NONCLIENT = 0x00000010; // not supported here
constexpr DWORD TME_CANCEL = 0x80000000;    // with TME_LEAVE: stop tracking that window

// With TME_LEAVE, posts WM_MOUSELEAVE to hwndTrack (a window of the calling thread) once, when
// the mouse is next injected anywhere but over its client area (at once when it is not there
// now); the thread tracks one window at a time, and the post ends the tracking. With TME_CANCEL
// too, stops tracking hwndTrack. FALSE with ERROR_INVALID_PARAMETER for a wrong cbSize or
// flags other than those, ERROR_INVALID_WINDOW_HANDLE for a window that is not live, or
// ERROR_ACCESS_DENIED for one of another thread.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

// Keys --------------------------------------------------------------------------------------------

// The state of a key as of the last key message the calling thread took from its queue: the high
// bit (the answer is negative) when down, the low bit toggled on each press. VK_SHIFT,
// VK_CONTROL and VK_MENU follow their left and right keys.
SHORT GetKeyState(int virtualKey);
// The state of a key as injected last (Input.h), whatever thread asks: high bit when down.
SHORT GetAsyncKeyState(int virtualKey);

// The most milliseconds between two presses of a double click (500). The second press of the
// same button on the same window of a CS_DBLCLKS class, within that time and within
// SM_CXDOUBLECLK by SM_CYDOUBLECLK pixels of the first, is taken as WM_LBUTTONDBLCLK (or its
// right or middle form) instead of the press; a third press is a press again.
UINT GetDoubleClickTime();
