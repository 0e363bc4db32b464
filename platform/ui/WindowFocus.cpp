/*
 * Moves keyboard focus, activation and mouse capture between windows and reads key states. Focus,
 * active window and capture belong to each thread, while the foreground window and the
 * asynchronous keys are shared by all. The setters change this state under the table lock and send
 * the messages after releasing it. Handlers may move focus or destroy windows in the meantime, so
 * SetFocus and SetActiveWindow check again between steps. SetFocus activates the root window
 * first; SetActiveWindow in turn calls SetFocus only with null, which activates nothing, so the
 * two do not loop.
 */
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

// The window to activate when the active window goes away: its owner when that can be active,
// else the topmost other visible, enabled top-level window of the thread; null for none.
HWND NextActiveLocked(const Window& leaving)
{
    // The comparison needs WS_VISIBLE set and WS_DISABLED clear: an owner with both bits set, or
    // neither, is passed over and the search goes on.
    if (leaving.owner != nullptr) {
        const Window* owner = FindLocked(leaving.owner);
        if (owner != nullptr && owner->thread == leaving.thread && owner->life == Life::Alive &&
            (owner->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE)
            return owner->handle;
    }
    // The list runs from top to bottom, so the first match is the topmost.
    for (HWND each : TheState().topLevels) {
        const Window* candidate = FindLocked(each);
        if (candidate != nullptr && each != leaving.handle && candidate->thread == leaving.thread &&
            candidate->life == Life::Alive && candidate->handle != TheState().desktop &&
            (candidate->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE)
            return each;
    }
    return nullptr;
}

} // namespace

namespace WindowSystem {

// Decides everything under one lock, then acts once it is released, since each action sends
// messages. DestroyWindow calls this before marking the window as Destroying.
void MoveFocusOutOf(HWND window)
{
    HWND focusTarget = nullptr;
    bool moveFocus = false;
    bool releaseCapture = false;
    bool reactivate = false;
    HWND nextActive = nullptr;
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return;
        ThreadState& thread = CurrentThreadLocked();
        if (thread.focus != nullptr) {
            Window* focus = FindLocked(thread.focus);
            // Focus on a descendant counts too, since it would be destroyed along with the window.
            if (focus != nullptr && IsSelfOrAncestorLocked(window, *focus)) {
                moveFocus = true;
                focusTarget = found->parent;
            }
        }
        if (thread.capture != nullptr) {
            Window* capture = FindLocked(thread.capture);
            releaseCapture = capture != nullptr && IsSelfOrAncestorLocked(window, *capture);
        }
        // SetActiveWindow stores only root windows, so a window with a parent cannot be the active
        // one.
        if (found->parent == nullptr && thread.active == window) {
            reactivate = true;
            nextActive = NextActiveLocked(*found);
        }
    }
    if (releaseCapture)
        ReleaseCapture();
    // Activation comes before the plain focus move because SetActiveWindow already drops a focus
    // that lies outside the new window.
    if (reactivate) {
        SetActiveWindow(nextActive);
        if (nextActive == nullptr)
            SetFocus(nullptr);
    } else if (moveFocus) {
        // A null result from SetFocus can mean failure or just that nothing had focus before, so
        // GetFocus settles which it was. If the parent did not get focus, for example because it
        // is disabled, focus is cleared.
        if (focusTarget == nullptr || SetFocus(focusTarget) == nullptr) {
            if (GetFocus() != focusTarget)
                SetFocus(nullptr);
        }
    }
}

} // namespace WindowSystem

// Returns the window that had focus before. Null can therefore mean either a refusal or that there
// was none.
HWND SetFocus(HWND window)
{
    if (window == nullptr) {
        HWND old;
        {
            Lock lock = LockTable();
            ThreadState& thread = CurrentThreadLocked();
            old = thread.focus;
            thread.focus = nullptr;
        }
        if (old != nullptr)
            SendMessageA(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    HWND root;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr || found->handle == TheState().desktop)
            return nullptr;
        if (!IsEnabledChainLocked(*found))
            return nullptr;
        root = RootLocked(*found).handle;
        // A window that already has focus gets no messages.
        if (CurrentThreadLocked().focus == window)
            return window;
    }
    if (GetActiveWindow() != root)
        SetActiveWindow(root);
    HWND old;
    {
        // Activation sent messages that may have destroyed or disabled the window, so it is looked
        // up and tested again. Its own handler may also have taken focus already, in which case
        // nothing is left to do.
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr || !IsEnabledChainLocked(*found))
            return nullptr;
        ThreadState& thread = CurrentThreadLocked();
        old = thread.focus;
        if (old == window)
            return old;
        // Stored before the messages go out, so a WM_KILLFOCUS handler that calls GetFocus sees
        // the new window.
        thread.focus = window;
    }
    if (old != nullptr)
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler may have given focus to another window; WM_SETFOCUS would then be
    // false and is left out.
    if (GetFocus() == window)
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    Lock lock = LockTable();
    return CurrentThreadLocked().focus;
}

// Activates the root of the given window, or with null leaves the thread with no active window.
// The old window is told first, then the new one.
HWND SetActiveWindow(HWND window)
{
    HWND old;
    bool focusInOld = false;
    {
        Lock lock = LockTable();
        ThreadState& thread = CurrentThreadLocked();
        if (window != nullptr) {
            Window* found = FindOwnLocked(window);
            if (found == nullptr || found->handle == TheState().desktop)
                return nullptr;
            found = &RootLocked(*found);
            if ((found->style & WS_DISABLED) != 0)
                return nullptr;
            window = found->handle;
        }
        old = thread.active;
        if (old == window)
            return old;
        if (thread.focus != nullptr) {
            Window* focus = FindLocked(thread.focus);
            // True when focus lies outside the new active window; with null, any existing focus
            // counts.
            focusInOld = focus != nullptr && (window == nullptr || !IsSelfOrAncestorLocked(window, *focus));
        }
    }
    if (old != nullptr && IsWindow(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
    }
    if (focusInOld)
        SetFocus(nullptr);
    {
        Lock lock = LockTable();
        ThreadState& thread = CurrentThreadLocked();
        // The messages above may have destroyed the new window, in which case the thread ends up
        // with none active.
        if (window != nullptr && FindLocked(window) == nullptr)
            window = nullptr;
        thread.active = window;
        if (window != nullptr) {
            // Clearing the active window leaves the foreground as it was; ForgetLocked resets it
            // when that window goes.
            TheState().foreground = window;
            PlaceInZOrderLocked(*FindLocked(window), HWND_TOP);
        }
    }
    if (window != nullptr) {
        SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
        SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    }
    return old;
}

HWND GetActiveWindow()
{
    Lock lock = LockTable();
    return CurrentThreadLocked().active;
}

HWND GetForegroundWindow()
{
    Lock lock = LockTable();
    return TheState().foreground;
}

BOOL SetForegroundWindow(HWND window)
{
    {
        Lock lock = LockTable();
        if (FindOwnLocked(window) == nullptr)
            return FALSE;
    }
    SetActiveWindow(window);
    // SetActiveWindow returns the previous window, which does not tell success, so the outcome is
    // read back. For a child window the root is activated and the answer is FALSE.
    return GetActiveWindow() == window ? TRUE : FALSE;
}

HWND SetCapture(HWND window)
{
    HWND old;
    {
        Lock lock = LockTable();
        if (window != nullptr && FindOwnLocked(window) == nullptr)
            return nullptr;
        ThreadState& thread = CurrentThreadLocked();
        old = thread.capture;
        thread.capture = window;
    }
    // Setting capture again to the same window is not a change and sends nothing.
    if (old != nullptr && old != window)
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old;
    {
        Lock lock = LockTable();
        ThreadState& thread = CurrentThreadLocked();
        old = thread.capture;
        // Cleared before the message, so the handler sees no capture if it calls GetCapture.
        thread.capture = nullptr;
    }
    if (old != nullptr)
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    Lock lock = LockTable();
    return CurrentThreadLocked().capture;
}

// The high bit reports that the key is down, which makes the result negative, and the low bit is
// passed on: a stored 0x81 gives 0x8001. The range check protects the array index.
SHORT GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    Lock lock = LockTable();
    const BYTE state = CurrentThreadLocked().keys[virtualKey];
    return static_cast<SHORT>(((state & 0x80) != 0 ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    Lock lock = LockTable();
    // Reads the shared key table, not the thread's, and reports only the high bit: a stored 0x81
    // gives 0x8000.
    return static_cast<SHORT>((TheState().asyncKeys[virtualKey] & 0x80) != 0 ? 0x8000 : 0);
}
