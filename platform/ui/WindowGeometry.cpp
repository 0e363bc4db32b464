#include <algorithm>

#include "platform/ui/Display.h"
#include "platform/ui/Painting.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// GetWindowRect's and GetClientRect's answer: the screen for the desktop, else what of makes of
// the window's entry under the table's lock; FALSE for a window that is not one
// (ERROR_INVALID_WINDOW_HANDLE) or no rect.
template <class Of>
BOOL AnswerRect(HWND window, LPRECT rect, Of of)
{
    if (window == GetDesktopWindow() && rect != nullptr) {
        Lock lock = LockTable();
        *rect = FindLocked(window)->rect;
        return TRUE;
    }
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr || rect == nullptr)
        return FALSE;
    *rect = of(*found);
    return TRUE;
}

// The screen offset of a window's client area; the desktop (or null) is the screen itself.
bool ClientOffset(HWND window, POINT& offset)
{
    if (window == nullptr) {
        offset = POINT{0, 0};
        return true;
    }
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return false;
    offset = found->handle == TheState().desktop ? POINT{0, 0} : ClientOriginLocked(*found);
    return true;
}

// What SetWindowPos changed, for what follows the change.
struct Change
{
    RECT oldRect{};
    RECT newRect{};
    RECT oldClient{};
    HWND parent = nullptr;
    bool topLevel = false;
    bool wasVisible = false;
    bool nowVisible = false;
    bool zMoved = false;
    bool hasSurface = false;
};

void UpdateSurface(HWND window, const Change& change, bool sized)
{
    if (!change.topLevel)
        return;
    CDisplay& display = CurrentDisplay();
    const int width = Width(change.newRect);
    const int height = Height(change.newRect);
    bool made = false;
    if (!change.hasSurface && change.nowVisible) {
        display.CreateSurface(window, width, height);
        made = true;
    } else if (change.hasSurface && sized) {
        display.ResizeSurface(window, width, height);
    }
    if (made || change.wasVisible != change.nowVisible)
        display.ShowSurface(window, change.nowVisible);
    if (made) {
        Lock lock = LockTable();
        if (Window* found = FindLocked(window))
            found->hasSurface = true;
    }
}

} // namespace

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    return AnswerRect(window, rect, [](const Window& found) {
        const POINT origin = WindowOriginLocked(found);
        return RECT{origin.x, origin.y, origin.x + Width(found.rect), origin.y + Height(found.rect)};
    });
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    return AnswerRect(window, rect, [](const Window& found) {
        return RECT{0, 0, Width(found.client), Height(found.client)};
    });
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    POINT offset;
    if (point == nullptr || window == nullptr || !ClientOffset(window, offset))
        return FALSE;
    point->x += offset.x;
    point->y += offset.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    POINT offset;
    if (point == nullptr || window == nullptr || !ClientOffset(window, offset))
        return FALSE;
    point->x -= offset.x;
    point->y -= offset.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT fromOffset;
    POINT toOffset;
    if (!ClientOffset(from, fromOffset) || !ClientOffset(to, toOffset))
        return 0;
    const LONG dx = fromOffset.x - toOffset.x;
    const LONG dy = fromOffset.y - toOffset.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    SetLastError(ERROR_SUCCESS);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
    {
        Lock lock = LockTable();
        const Window* found = FindOwnLocked(window);
        if (found == nullptr || found->handle == TheState().desktop)
            return FALSE;
        if ((flags & SWP_NOMOVE) != 0) {
            pos.x = found->rect.left;
            pos.y = found->rect.top;
        }
        if ((flags & SWP_NOSIZE) != 0) {
            pos.cx = Width(found->rect);
            pos.cy = Height(found->rect);
        }
    }
    if ((flags & SWP_NOSENDCHANGING) == 0)
        SendMessageA(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    flags = pos.flags;

    Change change;
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return FALSE;
        change.oldRect = found->rect;
        change.oldClient = found->client;
        change.parent = found->parent;
        change.topLevel = found->parent == nullptr;
        change.wasVisible = (found->style & WS_VISIBLE) != 0;
        change.hasSurface = found->hasSurface;
        RECT rect = found->rect;
        if ((flags & SWP_NOMOVE) == 0)
            OffsetRect(&rect, pos.x - rect.left, pos.y - rect.top);
        if ((flags & SWP_NOSIZE) == 0) {
            rect.right = rect.left + std::max(pos.cx, 0);
            rect.bottom = rect.top + std::max(pos.cy, 0);
        }
        found->rect = rect;
        change.newRect = rect;
        if ((flags & SWP_NOZORDER) == 0)
            change.zMoved = PlaceInZOrderLocked(*found, pos.hwndInsertAfter);
        if ((flags & SWP_SHOWWINDOW) != 0)
            found->style |= WS_VISIBLE;
        if ((flags & SWP_HIDEWINDOW) != 0)
            found->style &= ~WS_VISIBLE;
        change.nowVisible = (found->style & WS_VISIBLE) != 0;
    }
    const bool sized =
        Width(change.oldRect) != Width(change.newRect) || Height(change.oldRect) != Height(change.newRect);
    const bool moved = change.oldRect.left != change.newRect.left || change.oldRect.top != change.newRect.top;
    if (sized || (flags & SWP_FRAMECHANGED) != 0)
        MeasureFrame(window);
    if (change.wasVisible && !change.nowVisible)
        MoveFocusOutOf(window);
    UpdateSurface(window, change, sized);

    const bool shownOrHidden = change.wasVisible != change.nowVisible;
    if ((flags & SWP_NOREDRAW) == 0) {
        if (change.parent != nullptr && (moved || sized || shownOrHidden || change.zMoved)) {
            InvalidateRect(change.parent, &change.oldRect, TRUE);
            InvalidateRect(change.parent, &change.newRect, TRUE);
        }
        if (change.nowVisible &&
            (sized || shownOrHidden || change.zMoved || (moved && !change.topLevel) || (flags & SWP_FRAMECHANGED) != 0))
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    if (change.topLevel && change.nowVisible && (flags & SWP_NOACTIVATE) == 0)
        SetActiveWindow(window);

    RECT newClient;
    {
        Lock lock = LockTable();
        const Window* found = FindLocked(window);
        if (found == nullptr)
            return TRUE;
        newClient = found->client;
        pos.x = found->rect.left;
        pos.y = found->rect.top;
        pos.cx = Width(found->rect);
        pos.cy = Height(found->rect);
    }
    pos.flags = flags;
    if (Width(newClient) == Width(change.oldClient) && Height(newClient) == Height(change.oldClient))
        pos.flags |= SWP_NOCLIENTSIZE;
    if (change.oldRect.left + change.oldClient.left == pos.x + newClient.left &&
        change.oldRect.top + change.oldClient.top == pos.y + newClient.top)
        pos.flags |= SWP_NOCLIENTMOVE;
    SendMessageA(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL BringWindowToTop(HWND window)
{
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
