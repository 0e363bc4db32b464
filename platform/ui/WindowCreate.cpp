/*
 * Creates and destroys windows, keeping the window table in step with the messages their
 * procedures receive. CreateWindowExA enters a window in the table under the lock, then sends its
 * creation messages with the lock released. DestroyWindow hides the window, moves focus away,
 * destroys the windows it owns, marks its tree as Destroying, and then sends WM_DESTROY downwards
 * and WM_NCDESTROY upwards, erasing entries on the way. A handler may destroy windows itself, so
 * code that runs after a message looks the handle up again and does not keep a Window pointer.
 */
#include <algorithm>

#include "platform/ui/Display.h"
#include "platform/ui/UserHandles.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

constexpr int kDefaultLeft = 32;
constexpr int kDefaultTop = 32;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Keeps the order of the remaining handles, which matters because these lists hold the z-order. A
// handle that is not in the list changes nothing.
void RemoveFrom(std::vector<HWND>& list, HWND handle)
{
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

// Takes a window out of the table after its WM_NCDESTROY; answers whether the display had a
// surface for it.
bool ForgetLocked(HWND handle)
{
    State& state = TheState();
    Window* window = FindLocked(handle);
    if (window == nullptr)
        return false;
    // Read now because the entry is erased before the return.
    const bool hadSurface = window->hasSurface;
    for (HWND child : window->children) {
        if (Window* orphan = FindLocked(child))
            orphan->parent = nullptr; // only when a child outlived its own destruction
    }
    if (window->parent != nullptr) {
        if (Window* parent = FindLocked(window->parent))
            RemoveFrom(parent->children, handle);
    }
    // A child is not in this list, so for it the call does nothing.
    RemoveFrom(state.topLevels, handle);
    // This is the state of the window's own thread, which need not be the caller's.
    if (ThreadState* thread = ThreadLocked(window->thread)) {
        if (thread->focus == handle)
            thread->focus = nullptr;
        if (thread->active == handle)
            thread->active = nullptr;
        if (thread->capture == handle)
            thread->capture = nullptr;
    }
    if (state.foreground == handle)
        state.foreground = nullptr;
    // Other windows can still hold this handle as owner or saved focus, and nothing links back to
    // them, so the whole table is searched.
    for (auto& entry : state.windows) {
        if (entry.second.owner == handle)
            entry.second.owner = nullptr;
        if (entry.second.dialog.savedFocus == handle)
            entry.second.dialog.savedFocus = nullptr;
    }
    // Undoes the increment made at creation. It must come before the erase, which destroys the
    // Window that holds the class pointer.
    --window->windowClass->liveWindows;
    state.windows.erase(reinterpret_cast<uintptr_t>(handle));
    return hadSurface;
}

void Forget(HWND handle)
{
    bool hadSurface;
    {
        Lock lock = LockTable();
        hadSurface = ForgetLocked(handle);
    }
    // The surface is destroyed with the lock released, after the window has left the table.
    if (hadSurface)
        CurrentDisplay().DestroySurface(handle);
}

// Returns a copy, so callers can send messages while walking it even if a handler changes the real
// list. A handle no longer in the table gives an empty list.
std::vector<HWND> ChildrenOf(HWND handle)
{
    Lock lock = LockTable();
    const Window* window = FindLocked(handle);
    return window == nullptr ? std::vector<HWND>() : window->children;
}

// WM_DESTROY to the window, then to each child (each before its own children).
void SendDestroy(HWND handle)
{
    // The children are listed after this message, so the walk follows the list as the handler left
    // it.
    SendMessageA(handle, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(handle))
        SendDestroy(child);
}

// WM_NCDESTROY to the children first, then to the window; each is then forgotten.
void SendNcDestroy(HWND handle)
{
    for (HWND child : ChildrenOf(handle))
        SendNcDestroy(child);
    // By now the children are forgotten, but the window itself is still in the table, so its
    // handler can use the handle one last time.
    SendMessageA(handle, WM_NCDESTROY, 0, 0);
    Forget(handle);
}

// Marks the whole tree before the first WM_DESTROY. A handler that calls DestroyWindow on one of
// these windows then gets TRUE at once and no second round of messages, and CreateWindowExA
// refuses to add children to them.
void MarkDestroyingLocked(Window& window)
{
    window.life = Life::Destroying;
    for (HWND child : window.children) {
        if (Window* found = FindLocked(child))
            MarkDestroyingLocked(*found);
    }
}

} // namespace

// Returns null on failure, including when a handler destroyed the window along the way.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    EnsureSystemClasses();
    const SIZE screen = CurrentDisplay().ScreenSize();
    HWND handle = nullptr;
    {
        Lock lock = LockTable();
        State& state = TheState();
        std::shared_ptr<WindowClass> windowClass = FindClassLocked(className, instance);
        if (!windowClass) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        const bool child = (style & WS_CHILD) != 0;
        HWND parentHandle = nullptr;
        HWND owner = nullptr;
        // The desktop as parent counts as no parent: a top-level window then has no owner, and a
        // WS_CHILD window is refused below.
        if (parent != nullptr && parent != state.desktop) {
            Window* found = FindOwnLocked(parent);
            if (found == nullptr)
                return nullptr;
            if (found->life != Life::Alive) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            // Without WS_CHILD the parent becomes an owner, and an owner is a root window: a popup
            // created with a button as parent is owned by the window that contains the button.
            if (child)
                parentHandle = parent;
            else
                owner = RootLocked(*found).handle;
        } else if (child) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (!child) {
            // Overlapped windows always clip their siblings and have a caption.
            if ((style & WS_POPUP) == 0)
                style |= WS_CLIPSIBLINGS | WS_CAPTION;
            // A default x replaces y as well, whatever was passed for it: CW_USEDEFAULT with 100
            // gives 32, 32. Width governs height likewise, and a 320 by 240 screen limits the
            // default size to 320 by 240.
            if (x == CW_USEDEFAULT) {
                x = kDefaultLeft;
                y = kDefaultTop;
            }
            if (width == CW_USEDEFAULT) {
                width = std::min<int>(kDefaultWidth, screen.cx);
                height = std::min<int>(kDefaultHeight, screen.cy);
            }
        } else {
            if (x == CW_USEDEFAULT)
                x = y = 0;
            if (width == CW_USEDEFAULT)
                width = height = 0;
        }
        handle = reinterpret_cast<HWND>(AllocateUserHandle());
        Window& window = state.windows[reinterpret_cast<uintptr_t>(handle)];
        window.handle = handle;
        window.thread = CurrentThreadIdLocked();
        window.windowClass = windowClass;
        window.proc = windowClass->proc;
        window.parent = parentHandle;
        window.owner = owner;
        // WS_VISIBLE is held back until ShowWindow at the end, so the window is hidden during its
        // creation messages. The local style keeps the bit for that test and for the
        // CREATESTRUCTA.
        window.style = style & ~WS_VISIBLE;
        window.exStyle = exStyle;
        // Negative sizes count as zero: x = 10 with width = -5 gives left and right both 10.
        window.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        // Provisionally the full window size with its origin at 0, 0, until MeasureFrame runs.
        window.client = RECT{0, 0, window.rect.right - x, window.rect.bottom - y};
        // For a child window the menu argument carries its numeric id.
        window.id = child ? reinterpret_cast<UINT_PTR>(menu) : 0;
        window.instance = instance;
        // RegisterLocked refused negative extra sizes, so the cast cannot turn one into a huge
        // count.
        window.extra.assign(static_cast<size_t>(windowClass->wndExtra), 0);
        ++windowClass->liveWindows;
        if (child)
            FindLocked(parentHandle)->children.push_back(handle); // new children go to the bottom
        else
            state.topLevels.insert(state.topLevels.begin(), handle);
        CurrentThreadLocked();
    }

    // Position, size and style are the adjusted values, so handlers do not see CW_USEDEFAULT in x
    // or width. The structure lives on this stack and is valid only during the two messages below.
    CREATESTRUCTA create{};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cy = height;
    create.cx = width;
    create.y = y;
    create.x = x;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;

    // A refusal here skips WM_DESTROY, as the window has not had WM_CREATE; it gets only
    // WM_NCDESTROY and is forgotten, unless the handler has already destroyed it.
    if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (IsWindow(handle)) {
            SendMessageA(handle, WM_NCDESTROY, 0, 0);
            Forget(handle);
        }
        return nullptr;
    }
    WindowSystem::MeasureFrame(handle);
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        // After WM_CREATE the full teardown applies. If the handler destroyed the window before
        // returning -1, DestroyWindow finds nothing and fails, which is ignored here.
        DestroyWindow(handle);
        return nullptr;
    }
    WindowSystem::SendSizeAndMove(handle);
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? handle : nullptr;
}

// Also returns TRUE when the window is already being destroyed, so a nested call from a handler
// does no harm.
BOOL DestroyWindow(HWND window)
{
    std::vector<HWND> owned;
    bool visible = false;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return FALSE;
        if (found->handle == TheState().desktop) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (found->life != Life::Alive)
            return TRUE;
        visible = (found->style & WS_VISIBLE) != 0;
        // Collected first and destroyed after the lock is released, because each destruction sends
        // messages and erases from this table.
        for (const auto& entry : TheState().windows) {
            if (entry.second.owner == window && entry.second.life == Life::Alive)
                owned.push_back(entry.second.handle);
        }
    }
    if (visible)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Must run while the window is still in the table, as the choice of the next focus and active
    // window depends on its parent and owner.
    WindowSystem::MoveFocusOutOf(window);
    for (HWND each : owned)
        DestroyWindow(each);
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return TRUE; // destroyed meanwhile by one of the messages above
        if (found->life != Life::Alive)
            return TRUE;
        // Done under the same lock as the test above, so no other call can start destroying this
        // window between the two.
        MarkDestroyingLocked(*found);
    }
    SendDestroy(window);
    SendNcDestroy(window);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    Lock lock = LockTable();
    return FindLocked(window) != nullptr ? TRUE : FALSE;
}

// Creates the desktop entry on first use and refreshes its size on each call. It is not put in
// topLevels, and its class is not put in the class list, so FindClassLocked cannot find it.
HWND GetDesktopWindow()
{
    EnsureSystemClasses();
    const SIZE screen = CurrentDisplay().ScreenSize();
    Lock lock = LockTable();
    State& state = TheState();
    if (state.desktop == nullptr) {
        static const std::shared_ptr<WindowClass> desktopClass = [] {
            auto windowClass = std::make_shared<WindowClass>();
            windowClass->name = "#32769";
            windowClass->proc = DefWindowProcA;
            windowClass->system = true;
            return windowClass;
        }();
        HWND handle = reinterpret_cast<HWND>(AllocateUserHandle());
        Window& window = state.windows[reinterpret_cast<uintptr_t>(handle)];
        window.handle = handle;
        window.thread = 0; // no thread's: it cannot be changed or sent to
        window.windowClass = desktopClass;
        window.proc = DefWindowProcA;
        window.style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
        ++desktopClass->liveWindows;
        state.desktop = handle;
    }
    Window* desktop = FindLocked(state.desktop);
    // The desktop starts at 0, 0 and has no frame, so its client area equals its rectangle.
    desktop->rect = RECT{0, 0, screen.cx, screen.cy};
    desktop->client = desktop->rect;
    return state.desktop;
}
