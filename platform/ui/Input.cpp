#include "platform/ui/Input.h"

#include <vector>

#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

struct Hit
{
    HWND window = nullptr;
    LRESULT code = HTNOWHERE;
    bool eaten = false; // disabled: the input goes nowhere
};

LRESULT HitCode(HWND window, DWORD thread, POINT screen)
{
    const LPARAM point = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    if (thread == GetCurrentThreadId())
        return SendMessageA(window, WM_NCHITTEST, 0, point);
    return DefWindowProcA(window, WM_NCHITTEST, 0, point); // no procedure of another thread
}

// The visible children of a window whose rectangles hold the screen point, top first, with
// their threads.
std::vector<std::pair<HWND, DWORD>> ChildrenAt(HWND window, POINT screen)
{
    std::vector<std::pair<HWND, DWORD>> found;
    Lock lock = LockTable();
    const Window* parent = FindLocked(window);
    if (parent == nullptr)
        return found;
    const POINT origin = ClientOriginLocked(*parent);
    const POINT point{screen.x - origin.x, screen.y - origin.y};
    const RECT client{0, 0, parent->client.right - parent->client.left, parent->client.bottom - parent->client.top};
    if (!PtInRect(&client, point))
        return found;
    for (HWND each : parent->children) {
        const Window* child = FindLocked(each);
        if (child != nullptr && (child->style & WS_VISIBLE) != 0 && PtInRect(&child->rect, point))
            found.emplace_back(each, child->thread);
    }
    return found;
}

bool IsDisabled(HWND window)
{
    Lock lock = LockTable();
    const Window* found = FindLocked(window);
    return found == nullptr || (found->style & WS_DISABLED) != 0;
}

// The deepest window under the screen point, starting at a window whose rectangle holds it.
Hit HitFrom(HWND start, DWORD thread, POINT screen)
{
    Hit hit;
    hit.window = start;
    hit.code = HitCode(start, thread, screen);
    hit.eaten = IsDisabled(start);
    while (hit.code == HTCLIENT && !hit.eaten) {
        bool deeper = false;
        for (const auto& [child, childThread] : ChildrenAt(hit.window, screen)) {
            const LRESULT code = HitCode(child, childThread, screen);
            if (code == HTTRANSPARENT)
                continue;
            hit.window = child;
            hit.code = code;
            hit.eaten = IsDisabled(child);
            deeper = true;
            break;
        }
        if (!deeper)
            break;
    }
    return hit;
}

// A live top-level window's thread and the screen point of a point in its rectangle.
bool TopLevelPoint(HWND topLevel, POINT point, DWORD& thread, POINT& screen)
{
    Lock lock = LockTable();
    const Window* window = FindOrFailLocked(topLevel);
    if (window == nullptr || window->parent != nullptr || window->handle == TheState().desktop)
        return false;
    thread = window->thread;
    screen = POINT{window->rect.left + point.x, window->rect.top + point.y};
    TheState().cursor = screen;
    return true;
}

HWND CaptureOf(DWORD thread)
{
    Lock lock = LockTable();
    ThreadState* state = ThreadLocked(thread);
    return state == nullptr ? nullptr : state->capture;
}

WPARAM MouseKeys()
{
    Lock lock = LockTable();
    const BYTE* keys = TheState().asyncKeys;
    WPARAM flags = 0;
    if ((keys[VK_LBUTTON] & 0x80) != 0)
        flags |= MK_LBUTTON;
    if ((keys[VK_RBUTTON] & 0x80) != 0)
        flags |= MK_RBUTTON;
    if ((keys[VK_MBUTTON] & 0x80) != 0)
        flags |= MK_MBUTTON;
    if ((keys[VK_SHIFT] & 0x80) != 0)
        flags |= MK_SHIFT;
    if ((keys[VK_CONTROL] & 0x80) != 0)
        flags |= MK_CONTROL;
    return flags;
}

void SetAsyncKey(int key, bool down)
{
    Lock lock = LockTable();
    BYTE& state = TheState().asyncKeys[key & 0xFF];
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

LPARAM ClientPoint(HWND window, POINT screen)
{
    ScreenToClient(window, &screen);
    return MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
}

bool AnyLeaveTracked()
{
    Lock lock = LockTable();
    for (const auto& [id, thread] : TheState().threads) {
        if (thread->leaveTracked != nullptr)
            return true;
    }
    return false;
}

// WM_MOUSELEAVE to each window TrackMouseEvent tracks that is not under the mouse, whose client
// area holds the mouse now (null: no window's).
void PostLeaves(HWND under)
{
    std::vector<HWND> left;
    {
        Lock lock = LockTable();
        for (const auto& [id, thread] : TheState().threads) {
            if (thread->leaveTracked != nullptr && thread->leaveTracked != under) {
                left.push_back(thread->leaveTracked);
                thread->leaveTracked = nullptr;
            }
        }
    }
    for (HWND window : left)
        PostMessageA(window, WM_MOUSELEAVE, 0, 0);
}

// Posts a mouse message to the window the point (or the capture) gives.
BOOL PostMouse(HWND topLevel, POINT point, UINT clientMessage, UINT frameMessage)
{
    DWORD thread;
    POINT screen;
    if (!TopLevelPoint(topLevel, point, thread, screen)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const WPARAM keys = MouseKeys();
    HWND capture = CaptureOf(thread);
    if (capture != nullptr && !AnyLeaveTracked()) {
        PostInput(capture, clientMessage, keys, ClientPoint(capture, screen));
        return TRUE;
    }
    RECT rect;
    GetWindowRect(topLevel, &rect);
    const bool inside = PtInRect(&rect, screen) != FALSE;
    const Hit hit = inside ? HitFrom(topLevel, thread, screen) : Hit{};
    PostLeaves(hit.code == HTCLIENT ? hit.window : nullptr);
    if (capture != nullptr) {
        PostInput(capture, clientMessage, keys, ClientPoint(capture, screen));
        return TRUE;
    }
    if (!inside)
        return TRUE; // outside the window: nothing under the mouse of ours
    if (hit.eaten || hit.code == HTNOWHERE || hit.code == HTERROR)
        return TRUE;
    if (hit.code == HTCLIENT)
        PostInput(hit.window, clientMessage, keys, ClientPoint(hit.window, screen));
    else if (frameMessage != 0)
        PostInput(hit.window, frameMessage, static_cast<WPARAM>(hit.code),
                  MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return TRUE;
}

// The thread that keys go to: the foreground window's.
ThreadState* KeyboardThreadLocked()
{
    const Window* foreground = FindLocked(TheState().foreground);
    return foreground == nullptr ? nullptr : ThreadLocked(foreground->thread);
}

// The next code point of UTF-8 text; a byte that does not begin a valid sequence gives U+FFFD
// and is skipped alone.
unsigned NextCodePoint(const unsigned char*& text)
{
    const unsigned lead = *text++;
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (length < 0)
        return 0xFFFD;
    unsigned code = lead & (0x3F >> length);
    const unsigned char* at = text;
    for (int i = 0; i < length; ++i, ++at) {
        if ((*at & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (*at & 0x3F);
    }
    const unsigned minimum = length == 1 ? 0x80 : length == 2 ? 0x800 : 0x10000;
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    text = at;
    return code;
}

} // namespace

BOOL InjectMouseButton(HWND topLevel, POINT point, int button, BOOL down)
{
    UINT message;
    switch (button) {
    case VK_LBUTTON:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case VK_RBUTTON:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    case VK_MBUTTON:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!IsWindow(topLevel)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    SetAsyncKey(button, down != FALSE);
    const UINT frame = button != VK_LBUTTON ? 0 : down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP;
    return PostMouse(topLevel, point, message, frame);
}

BOOL InjectMouseMove(HWND topLevel, POINT point)
{
    return PostMouse(topLevel, point, WM_MOUSEMOVE, WM_NCMOUSEMOVE);
}

BOOL InjectMouseWheel(HWND topLevel, POINT point, int delta)
{
    DWORD threadId;
    POINT screen;
    if (!TopLevelPoint(topLevel, point, threadId, screen)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const WPARAM keys = MouseKeys();
    Lock lock = LockTable();
    ThreadState* thread = ThreadLocked(threadId);
    if (thread == nullptr)
        return FALSE;
    PostKeyboardLocked(*thread, WM_MOUSEWHEEL,
                       MAKEWPARAM(static_cast<WORD>(keys), static_cast<WORD>(static_cast<short>(delta))),
                       MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return TRUE;
}

BOOL InjectKey(int virtualKey, BOOL down)
{
    if (virtualKey <= 0 || virtualKey > 255) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock = LockTable();
    ThreadState* thread = KeyboardThreadLocked();
    if (thread == nullptr)
        return FALSE;
    BYTE& async = TheState().asyncKeys[virtualKey];
    const bool wasDown = (async & 0x80) != 0;
    async = static_cast<BYTE>(down ? (async | 0x80) : (async & ~0x80));
    if (virtualKey == VK_LSHIFT || virtualKey == VK_RSHIFT)
        TheState().asyncKeys[VK_SHIFT] = async;
    if (virtualKey == VK_LCONTROL || virtualKey == VK_RCONTROL)
        TheState().asyncKeys[VK_CONTROL] = async;
    LPARAM flags = 1;
    if (wasDown)
        flags |= 1L << 30;
    if (!down)
        flags |= (1L << 30) | (1L << 31);
    PostKeyboardLocked(*thread, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey), flags);
    return TRUE;
}

BOOL InjectText(LPCSTR text)
{
    if (text == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock = LockTable();
    ThreadState* thread = KeyboardThreadLocked();
    if (thread == nullptr)
        return FALSE;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0)
        PostKeyboardLocked(*thread, WM_CHAR, NextCodePoint(at), 1);
    return TRUE;
}

namespace {

// A press and release at a point of the window in its top-level window's coordinates (the
// centre of its visible part when atCentre), refused as ClickWindow says.
BOOL ClickInRoot(HWND window, bool atCentre, POINT client)
{
    HWND root;
    DWORD thread;
    POINT point;
    {
        Lock lock = LockTable();
        const Window* found = FindOrFailLocked(window);
        if (found == nullptr)
            return FALSE;
        const RECT visible = VisibleRectInRootLocked(*found);
        if (!IsVisibleLocked(*found) || !IsEnabledChainLocked(*found) || visible.right <= visible.left ||
            visible.bottom <= visible.top) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        const Window& top = RootLocked(const_cast<Window&>(*found));
        root = top.handle;
        thread = found->thread;
        if (atCentre) {
            point = POINT{(visible.left + visible.right) / 2, (visible.top + visible.bottom) / 2};
        } else {
            const POINT origin = ClientOriginLocked(*found);
            point = POINT{origin.x - top.rect.left + client.x, origin.y - top.rect.top + client.y};
            const RECT area{0, 0, found->client.right - found->client.left, found->client.bottom - found->client.top};
            if (!PtInRect(&area, client) || !PtInRect(&visible, point)) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
        }
    }
    RECT rootRect;
    GetWindowRect(root, &rootRect);
    const POINT screen{rootRect.left + point.x, rootRect.top + point.y};
    if (CaptureOf(thread) == nullptr) {
        const Hit hit = HitFrom(root, thread, screen);
        if (hit.eaten || (hit.window != window && !IsChild(window, hit.window))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    return InjectMouseButton(root, point, VK_LBUTTON, TRUE) && InjectMouseButton(root, point, VK_LBUTTON, FALSE);
}

} // namespace

BOOL ClickWindow(HWND window)
{
    return ClickInRoot(window, true, POINT{});
}

BOOL ClickWindowAt(HWND window, POINT point)
{
    return ClickInRoot(window, false, point);
}

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return FALSE;
    Lock lock = LockTable();
    *point = TheState().cursor;
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    std::vector<std::pair<HWND, DWORD>> tops;
    {
        Lock lock = LockTable();
        for (HWND each : TheState().topLevels) {
            const Window* window = FindLocked(each);
            if (window != nullptr && window->handle != TheState().desktop && (window->style & WS_VISIBLE) != 0 &&
                PtInRect(&window->rect, point))
                tops.emplace_back(each, window->thread);
        }
    }
    for (const auto& [top, thread] : tops) {
        const Hit hit = HitFrom(top, thread, point);
        if (hit.code != HTTRANSPARENT)
            return hit.window;
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    Lock lock = LockTable();
    const Window* window = FindOrFailLocked(parent);
    if (window == nullptr)
        return nullptr;
    const RECT whole{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    const POINT inWindow{point.x + window->client.left, point.y + window->client.top};
    if (!PtInRect(&whole, inWindow))
        return nullptr;
    for (HWND each : window->children) {
        const Window* child = FindLocked(each);
        if (child == nullptr || !PtInRect(&child->rect, point))
            continue;
        if ((flags & CWP_SKIPINVISIBLE) != 0 && (child->style & WS_VISIBLE) == 0)
            continue;
        if ((flags & CWP_SKIPDISABLED) != 0 && (child->style & WS_DISABLED) != 0)
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) != 0 && (child->exStyle & WS_EX_TRANSPARENT) != 0)
            continue;
        return each;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track)
{
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT) ||
        (track->dwFlags & ~(TME_LEAVE | TME_CANCEL)) != 0 || (track->dwFlags & TME_LEAVE) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HWND root;
    DWORD threadId;
    POINT cursor;
    {
        Lock lock = LockTable();
        Window* window = FindOwnLocked(track->hwndTrack);
        if (window == nullptr)
            return FALSE;
        ThreadState& thread = CurrentThreadLocked();
        if ((track->dwFlags & TME_CANCEL) != 0) {
            if (thread.leaveTracked == track->hwndTrack)
                thread.leaveTracked = nullptr;
            return TRUE;
        }
        thread.leaveTracked = track->hwndTrack;
        root = RootLocked(*window).handle;
        threadId = thread.id;
        cursor = TheState().cursor;
    }
    // Not under the mouse now: it has left already.
    RECT rect;
    GetWindowRect(root, &rect);
    const Hit hit = PtInRect(&rect, cursor) ? HitFrom(root, threadId, cursor) : Hit{};
    if (hit.code != HTCLIENT || hit.window != track->hwndTrack) {
        {
            Lock lock = LockTable();
            ThreadState& thread = CurrentThreadLocked();
            if (thread.leaveTracked == track->hwndTrack)
                thread.leaveTracked = nullptr;
        }
        PostMessageA(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    }
    return TRUE;
}
