// Stands in for ATL's CWindow: a window handle (m_hWnd, public, as in ATL) with the window
// functions as members. Each member calls the window system's function of the same name on
// m_hWnd (Window.h, Dialog.h, Painting.h); CenterWindow places the window as ATL does. The
// object owns nothing: destroying it leaves the window alone. Leaves out the menu, scroll bar,
// timer, clipboard, icon and property members.
#pragma once

#include "platform/atl/CStringA.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SystemMetrics.h"

// A rectangle's width or height, wrapping as Windows' arithmetic does: rcDefault's right minus
// its left is CW_USEDEFAULT.
inline int AtlExtent(LONG from, LONG to)
{
    // Subtracting as DWORD makes the wrap well defined, where a signed subtraction would overflow.
    // With left 0x80000000 (CW_USEDEFAULT) and right 0, the result is 0x80000000 again, so the
    // default marker survives as the width.
    return static_cast<int>(static_cast<DWORD>(to) - static_cast<DWORD>(from));
}

// Copies share the handle and are not told of each other's changes: after DestroyWindow on one
// object, another that held the same window still has the old value in m_hWnd.
class CWindow
{
public:
    // The rectangle CWindowImpl::Create uses when it is given none.
    static RECT rcDefault;

    // Null stands for no window. The members hand it on as it is, so a call on an empty object
    // gets whatever answer the window function gives for a null handle.
    HWND m_hWnd;

    CWindow(HWND window = nullptr) : m_hWnd(window) {} // implicit, as in ATL
    // Just replaces the handle; the window named before stays alive and is no longer reachable
    // through this object.
    CWindow& operator=(HWND window)
    {
        m_hWnd = window;
        return *this;
    }
    operator HWND() const { return m_hWnd; } // intended implicit conversion, as in ATL

    // CWindowImpl::Create reads this name through its class T when no original class is set. Null
    // leaves the new class a plain one; a base that hides this with an existing class name makes
    // CWndClassInfo::Register build a superclass of that class.
    static LPCSTR GetWndClassName() { return nullptr; }

    void Attach(HWND window) { m_hWnd = window; }
    // The window lives on, and the caller now holds the handle this object has forgotten.
    HWND Detach()
    {
        HWND window = m_hWnd;
        m_hWnd = nullptr;
        return window;
    }

    // A window of the class as a child (or owned window) of parent; rect null: rcDefault.
    HWND Create(LPCSTR className, HWND parent, const RECT* rect = nullptr, LPCSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT_PTR menuOrId = 0, LPVOID param = nullptr)
    {
        // rcDefault is read at the time of the call, so a program that changes it affects later
        // windows created without a rectangle.
        const RECT& place = rect == nullptr ? rcDefault : *rect;
        // The result overwrites m_hWnd even when creation fails, so a handle held before is lost
        // and a failure leaves null. For a child window the menu argument carries the control's
        // id.
        m_hWnd = ::CreateWindowExA(exStyle, className, windowName, style, place.left, place.top,
                                   AtlExtent(place.left, place.right), AtlExtent(place.top, place.bottom), parent,
                                   reinterpret_cast<HMENU>(menuOrId), nullptr, param);
        return m_hWnd;
    }
    BOOL DestroyWindow()
    {
        // On failure the handle stays, since the window still exists. CWindowImplBaseT hides this
        // member with one that leaves the clearing to its message routing, which needs the handle
        // until WM_NCDESTROY.
        if (!::DestroyWindow(m_hWnd))
            return FALSE;
        m_hWnd = nullptr;
        return TRUE;
    }

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    // Removes then adds style bits; with flags (SWP_*), also SetWindowPos with those flags and
    // SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE. FALSE when nothing changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) { return Modify(GWL_STYLE, remove, add, flags); }
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) { return Modify(GWL_EXSTYLE, remove, add, flags); }
    LONG GetWindowLong(int index) const { return ::GetWindowLongA(m_hWnd, index); }
    LONG SetWindowLong(int index, LONG value) { return ::SetWindowLongA(m_hWnd, index, value); }
    LONG_PTR GetWindowLongPtr(int index) const { return ::GetWindowLongPtrA(m_hWnd, index); }
    LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) { return ::SetWindowLongPtrA(m_hWnd, index, value); }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }

    BOOL SetWindowText(LPCSTR text) { return ::SetWindowTextA(m_hWnd, text); }
    int GetWindowText(LPSTR text, int size) const { return ::GetWindowTextA(m_hWnd, text, size); }
    // The whole text; answers its length.
    int GetWindowText(CStringA& text) const
    {
        // The buffer holds length bytes plus the terminating zero, hence length + 1 in the call:
        // for "Save" the length is 4 and the size passed is 5.
        const int length = ::GetWindowTextLengthA(m_hWnd);
        char* buffer = text.GetBufferSetLength(length);
        const int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
        // Trims the string to what was really copied, in case the text became shorter after it was
        // measured. A count of 0 gives an empty string; it does not trigger the search for a zero
        // that -1 would.
        text.ReleaseBuffer(copied);
        return copied;
    }
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    // WM_SETFONT does not pass ownership: the caller must keep the font alive while the window
    // uses it, and delete it afterwards.
    void SetFont(HFONT font, BOOL redraw = TRUE)
    {
        ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? 1 : 0, 0));
    }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }

    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Answers the previous id, as the window long functions do, not a success flag.
    int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, id)); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
    }
    UINT GetDlgItemText(int id, LPSTR text, int size) const { return ::GetDlgItemTextA(m_hWnd, id, text, size); }
    BOOL SetDlgItemText(int id, LPCSTR text) { return ::SetDlgItemTextA(m_hWnd, id, text); }
    // A result of 0 may be a real value or a failure; translated tells them apart. A negative
    // number comes back in the UINT's bits, so -5 reads as 4294967291 until it is cast to int.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
    }
    BOOL SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE)
    {
        return ::SetDlgItemInt(m_hWnd, id, value, isSigned);
    }
    BOOL CheckDlgButton(int id, UINT check) { return ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    BOOL CheckRadioButton(int first, int last, int check) { return ::CheckRadioButton(m_hWnd, first, last, check); }
    // Moves the focus to a control of this dialog as the dialog manager does (WM_NEXTDLGCTL).
    void GotoDlgCtrl(HWND control) const
    {
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), 1);
    }
    BOOL MapDialogRect(LPRECT rect) const { return ::MapDialogRect(m_hWnd, rect); }

    // The answer tells whether the window was visible before the call, not whether the call
    // worked.
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }
    HWND SetActiveWindow() { return ::SetActiveWindow(m_hWnd); }

    HWND GetParent() const { return ::GetParent(m_hWnd); }
    HWND SetParent(HWND parent) { return ::SetParent(m_hWnd, parent); }
    HWND GetWindow(UINT command) const { return ::GetWindow(m_hWnd, command); }
    BOOL IsChild(HWND window) const { return ::IsChild(m_hWnd, window); }
    // The top-level window above this one: up through parents and owners while WS_CHILD says so.
    HWND GetTopLevelParent() const
    {
        // The walk starts at this window, so one without WS_CHILD answers itself. For a button in
        // a popup dialog, the first turn keeps the button and moves on, and the second keeps the
        // dialog and stops.
        HWND parent = m_hWnd;
        for (HWND next = parent; next != nullptr; next = ::GetParent(next)) {
            // Stored before the style test, so that the last window reached is the answer even
            // when GetParent then gives null.
            parent = next;
            if ((::GetWindowLongPtrA(next, GWL_STYLE) & WS_CHILD) == 0)
                break;
        }
        return parent;
    }
    DWORD GetWindowThreadID() { return ::GetWindowThreadProcessId(m_hWnd, nullptr); }

    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
    // A null handle stands for the screen in MapRect, so the order of the two handles sets the
    // direction.
    BOOL ClientToScreen(LPRECT rect) const { return MapRect(m_hWnd, nullptr, rect); }
    BOOL ScreenToClient(LPPOINT point) const { return ::ScreenToClient(m_hWnd, point); }
    BOOL ScreenToClient(LPRECT rect) const { return MapRect(nullptr, m_hWnd, rect); }
    int MapWindowPoints(HWND to, LPPOINT points, UINT count) const
    {
        return ::MapWindowPoints(m_hWnd, to, points, count);
    }
    int MapWindowPoints(HWND to, LPRECT rect) const
    {
        // A RECT is four LONGs, laid out like two POINTs: left and top, then right and bottom.
        // Hence the count of 2.
        return ::MapWindowPoints(m_hWnd, to, reinterpret_cast<POINT*>(rect), 2);
    }
    HWND ChildWindowFromPoint(POINT point) const { return ::ChildWindowFromPoint(m_hWnd, point); }

    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        // The rectangle holds edges, while the function wants a size: {10, 20, 110, 70} becomes
        // position 10, 20 and size 100 by 50. rect must not be null.
        return ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
    }
    BOOL SetWindowPos(HWND insertAfter, LPCRECT rect, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top, flags);
    }
    BOOL BringWindowToTop() { return ::BringWindowToTop(m_hWnd); }
    // Centres the window over center; without one, over its parent (a child) or its owner. A
    // centre window that is hidden counts as none; then a child centres in its parent's client
    // area and another window on the screen. The window is kept inside that area.
    BOOL CenterWindow(HWND center = nullptr);

    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL ValidateRect(LPCRECT rect) { return ::ValidateRect(m_hWnd, rect); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT update = nullptr, HANDLE region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, update, region, flags);
    }
    void SetRedraw(BOOL redraw = TRUE) { ::SendMessageA(m_hWnd, WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }
    // Pair this, and GetWindowDC, with ReleaseDC on the same window.
    HDC GetDC() { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() { return ::GetWindowDC(m_hWnd); }
    int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }

private:
    static BOOL MapRect(HWND from, HWND to, LPRECT rect)
    {
        // Its callers pass one null handle for the screen, so the other is the one to check; an
        // object without a window fails here. The check decides the answer because MapWindowPoints
        // returns the offset, which is 0 for a client area at the screen's origin.
        if (rect == nullptr || !::IsWindow(from != nullptr ? from : to))
            return FALSE;
        ::MapWindowPoints(from, to, reinterpret_cast<POINT*>(rect), 2);
        return TRUE;
    }

    BOOL Modify(int index, DWORD remove, DWORD add, UINT flags)
    {
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, index));
        // Removal comes first, so a bit named in both remove and add ends up set. Style 0110 with
        // remove 0010 and add 1000 gives 1100.
        const DWORD changed = (style & ~remove) | add;
        // An unchanged style also skips the SetWindowPos below, whatever flags were passed.
        if (changed == style)
            return FALSE;
        ::SetWindowLongPtrA(m_hWnd, index, static_cast<LONG_PTR>(changed));
        // Position and size are zeros that SWP_NOMOVE and SWP_NOSIZE make the call ignore. Pass
        // SWP_FRAMECHANGED in flags when the new style alters the frame, as the window keeps its
        // old frame metrics otherwise.
        if (flags != 0)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
        return TRUE;
    }
};

// Being inline, this is one object shared by the whole program. The zeros on the right and bottom
// matter: AtlExtent turns them into CW_USEDEFAULT for width and height.
inline RECT CWindow::rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

// Works with two rectangles: target, whose middle the window takes, and area, which it must not
// leave. Both must be in the coordinates SetWindowPos expects: the parent's client area for a
// child, the screen for other windows.
inline BOOL CWindow::CenterWindow(HWND center)
{
    const DWORD style = GetStyle();
    if (center == nullptr)
        center = (style & WS_CHILD) != 0 ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    // Looks at the centre window's own WS_VISIBLE bit, so a hidden ancestor does not count. This
    // applies to a window the caller passed as well.
    if (center != nullptr && (::GetWindowLongPtrA(center, GWL_STYLE) & WS_VISIBLE) == 0)
        center = nullptr;
    // In screen coordinates, which do for a child too, because just the width and height are taken
    // from it.
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    RECT area;
    RECT target;
    if ((style & WS_CHILD) != 0) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        if (center != nullptr) {
            ::GetWindowRect(center, &target);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&target), 2);
        } else {
            target = area;
        }
    } else {
        // The limit is the full primary screen, with the space under the taskbar included.
        area = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
        if (center != nullptr)
            ::GetWindowRect(center, &target);
        else
            target = area;
    }
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // Halves are rounded separately in integers. A target from 100 to 500 and a width of 101 give
    // 600 / 2 - 50 = 250.
    int left = (target.left + target.right) / 2 - width / 2;
    int top = (target.top + target.bottom) / 2 - height / 2;
    // The right edge is corrected before the left, so the left wins when the window is wider than
    // the area: width 1000 in 0 to 800 gives -200, then 0. The top wins over the bottom in the
    // same way, which keeps the caption in reach.
    if (left + width > area.right)
        left = area.right - width;
    if (left < area.left)
        left = area.left;
    if (top + height > area.bottom)
        top = area.bottom - height;
    if (top < area.top)
        top = area.top;
    // SWP_NOSIZE makes the call ignore the -1 sizes, and SWP_NOZORDER the null window to insert
    // after.
    return ::SetWindowPos(m_hWnd, nullptr, left, top, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
