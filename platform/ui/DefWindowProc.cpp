#include <algorithm>
#include <cstring>

#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

LRESULT StoreText(HWND window, LPCSTR text)
{
    bool caption;
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return FALSE;
        found->text = text == nullptr ? "" : text;
        caption = CaptionHeight(found->style) > 0;
    }
    if (caption)
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    return TRUE;
}

void ShowFrameActive(HWND window, bool active)
{
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        found->activeFrame = active;
    }
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

LRESULT CopyText(HWND window, WPARAM size, LPSTR buffer)
{
    if (buffer == nullptr || size == 0)
        return 0;
    Lock lock = LockTable();
    const Window* found = FindLocked(window);
    if (found == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t copied = std::min(found->text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, found->text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

LRESULT CalcClient(HWND window, RECT& rect)
{
    DWORD style;
    DWORD exStyle;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return 0;
        style = found->style;
        exStyle = found->exStyle;
    }
    const RECT insets = FrameInsets(style, exStyle);
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right = std::max(rect.left, rect.right - insets.right);
    rect.bottom = std::max(rect.top, rect.bottom - insets.bottom);
    return 0;
}

LRESULT HitTest(HWND window, LPARAM lParam)
{
    const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Lock lock = LockTable();
    const Window* found = FindLocked(window);
    if (found == nullptr)
        return HTNOWHERE;
    const POINT origin = WindowOriginLocked(*found);
    const POINT point{screen.x - origin.x, screen.y - origin.y};
    const LONG width = found->rect.right - found->rect.left;
    const LONG height = found->rect.bottom - found->rect.top;
    const RECT whole{0, 0, width, height};
    if (!PtInRect(&whole, point))
        return HTNOWHERE;
    const RECT& client = found->client;
    if (PtInRect(&client, point))
        return HTCLIENT;
    const FrameLayout layout = LayoutOfFrame(found->style, found->exStyle);
    const RECT caption{layout.border, layout.border, width - layout.border, layout.border + layout.caption};
    if (PtInRect(&caption, point))
        return HTCAPTION;
    if ((found->style & WS_VSCROLL) != 0 && point.x >= client.right && point.x < client.right + Theme::ScrollBarWidth &&
        point.y >= client.top && point.y < client.bottom)
        return HTVSCROLL;
    if ((found->style & WS_HSCROLL) != 0 && point.y >= client.bottom &&
        point.y < client.bottom + Theme::ScrollBarWidth && point.x >= client.left && point.x < client.right)
        return HTHSCROLL;
    return HTBORDER;
}

LRESULT AfterPositionChange(HWND window, const WINDOWPOS* pos)
{
    if (pos == nullptr)
        return 0;
    RECT client;
    RECT rect;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return 0;
        client = found->client;
        rect = found->rect;
    }
    if ((pos->flags & SWP_NOCLIENTSIZE) == 0)
        SendMessageA(
            window, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
    if ((pos->flags & SWP_NOCLIENTMOVE) == 0)
        SendMessageA(window, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(rect.left + client.left), static_cast<WORD>(rect.top + client.top)));
    return 0;
}

// A resizable or overlapped window keeps the tracking sizes its WM_GETMINMAXINFO gives: by
// default no minimum and no maximum of its own.
LRESULT KeepTrackSize(HWND window, WINDOWPOS* pos)
{
    if (pos == nullptr || (pos->flags & SWP_NOSIZE) != 0)
        return 0;
    DWORD style;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return 0;
        style = found->style;
    }
    if ((style & WS_THICKFRAME) == 0 && (style & (WS_POPUP | WS_CHILD)) != 0)
        return 0;
    constexpr LONG kNoLimit = 0x7FFF; // the most a packed coordinate holds
    MINMAXINFO info{};
    info.ptMaxSize = POINT{kNoLimit, kNoLimit};
    info.ptMaxTrackSize = POINT{kNoLimit, kNoLimit};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    pos->cx = std::max<int>(std::min<int>(pos->cx, info.ptMaxTrackSize.x), info.ptMinTrackSize.x);
    pos->cy = std::max<int>(std::min<int>(pos->cy, info.ptMaxTrackSize.y), info.ptMinTrackSize.y);
    return 0;
}

LRESULT EraseBackground(HWND window, HDC dc)
{
    HBRUSH brush;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return 0;
        brush = found->windowClass->background;
    }
    if (brush == nullptr)
        return 0;
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT ControlColour(UINT message, HDC dc)
{
    const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = window ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT AskParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT otherwise)
{
    HWND parent = nullptr;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found != nullptr && (found->style & WS_CHILD) != 0)
            parent = found->parent;
    }
    if (parent != nullptr) {
        const LRESULT answer = SendMessageA(parent, message, wParam, lParam);
        if (answer != 0)
            return answer;
    }
    return otherwise;
}

} // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
            StoreText(window, create->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE:
        if (lParam == 0)
            return 0;
        if (wParam)
            return CalcClient(window, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
        return CalcClient(window, *reinterpret_cast<RECT*>(lParam));
    case WM_SETTEXT:
        return StoreText(window, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return CopyText(window, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        return found == nullptr ? 0 : static_cast<LRESULT>(found->text.size());
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_WINDOWPOSCHANGING:
        return KeepTrackSize(window, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED:
        return AfterPositionChange(window, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(window);
        return 0;
    case WM_NCACTIVATE:
        ShowFrameActive(window, wParam != 0);
        return TRUE;
    case WM_MOUSEACTIVATE:
        return AskParent(window, message, wParam, lParam, MA_ACTIVATE);
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        return AskParent(window, message, wParam, lParam, 0);
    case WM_NCHITTEST:
        return HitTest(window, lParam);
    case WM_ERASEBKGND:
        return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame(window);
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            TrackScrollBar(window, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                           POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SETREDRAW: {
        Lock lock = LockTable();
        if (Window* found = FindLocked(window))
            found->redraw = wParam != 0;
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColour(message, reinterpret_cast<HDC>(wParam));
    default:
        return 0;
    }
}
