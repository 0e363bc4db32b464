/*
 * Keeps a message queue for each thread and hands its messages to that thread's loop. Posts go
 * through PostLocked, which stamps them and wakes the thread; GetMessageA and PeekMessageA take
 * them through Next, which filters, aims keyboard input at the focus and passes injected input to
 * TakeInput when it is removed. The shared state is the ThreadState of the window table: helpers
 * ending in Locked need the caller to hold the table's lock, and SendMessageA lets go of it before
 * calling a procedure. A quit request is a flag, not a queue entry.
 */
#include "platform/ui/MessageLoop.h"

#include <chrono>
#include <cstdlib>

#include "platform/ui/Display.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

// Counts from the first call. The cast keeps the low bits, so the value wraps in time; compare two
// times by unsigned subtraction, as TellDoubleClick does.
DWORD Now()
{
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Two zeros switch the range off. Next also tests WM_QUIT with this, so a loop that asks for key
// messages alone is not told to quit.
bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Takes the filter's window and its descendants. Thread messages have a null window and pass only
// without a filter.
bool ForWindowLocked(const MSG& msg, HWND filter)
{
    if (filter == nullptr)
        return true;
    if (msg.hwnd == filter)
        return true;
    Window* window = FindLocked(msg.hwnd);
    return window != nullptr && IsSelfOrAncestorLocked(filter, *window);
}

// Overwrites the time and point in msg, so callers pass zeros there. The input flag makes Next run
// TakeInput on removal; the keyboard flag makes it choose the window then, not now.
void PostLocked(ThreadState& thread, const MSG& msg, bool input, bool front = false, bool keyboard = false)
{
    QueuedMessage queued;
    queued.msg = msg;
    queued.msg.time = Now();
    queued.msg.pt = TheState().cursor;
    queued.input = input;
    queued.keyboard = keyboard;
    if (front)
        thread.queue.push_front(queued);
    else
        thread.queue.push_back(queued);
    thread.wake.notify_all();
}

bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN;
}

// A modifier's two keys and the code that follows both.
struct Modifier
{
    int left;
    int right;
    int either;
};

constexpr Modifier kModifiers[] = {
    {VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
    {VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
    {VK_LMENU, VK_RMENU, VK_MENU},
};

// Bit 0x80 means down and bit 0x01 is the toggle, which flips only on a change from up to down, so
// auto-repeat leaves it alone. From 0x00: press 0x81, repeat 0x81, release 0x01, next press 0x80.
void UpdateKeyLocked(ThreadState& thread, int key, bool down)
{
    BYTE& state = thread.keys[key & 0xFF];
    if (down && (state & 0x80) == 0)
        state ^= 0x01;
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

// Answers 0 for a message that has no double-click form, which makes TellDoubleClick leave it
// untouched.
UINT DoubleClickOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        return WM_LBUTTONDBLCLK;
    case WM_RBUTTONDOWN:
        return WM_RBUTTONDBLCLK;
    case WM_MBUTTONDOWN:
        return WM_MBUTTONDBLCLK;
    default:
        return 0;
    }
}

// A press of the same button on the same window of a CS_DBLCLKS class, soon after the last one
// and near it, becomes a double click.
void TellDoubleClick(MSG& msg)
{
    const UINT doubleClick = DoubleClickOf(msg.message);
    if (doubleClick == 0)
        return;
    Lock lock = LockTable();
    ThreadState& thread = CurrentThreadLocked();
    const Window* window = FindLocked(msg.hwnd);
    const bool wantsDoubleClicks = window != nullptr && (window->windowClass->style & CS_DBLCLKS) != 0;
    const int halfWidth = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const int halfHeight = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Compares the times of posting, so a loop that is slow to take the second press does not
    // spoil the pair. The distance counts to either side: with a metric of 4, a move of 2 passes
    // and 3 does not.
    if (wantsDoubleClicks && thread.lastPressWindow == msg.hwnd && thread.lastPressMessage == msg.message &&
        msg.time - thread.lastPressTime <= GetDoubleClickTime() &&
        std::abs(msg.pt.x - thread.lastPressPoint.x) <= halfWidth &&
        std::abs(msg.pt.y - thread.lastPressPoint.y) <= halfHeight) {
        msg.message = doubleClick;
        // Forgets the press, so a third quick one starts a new pair: single, double, single,
        // double.
        thread.lastPressWindow = nullptr;
        return;
    }
    thread.lastPressWindow = msg.hwnd;
    thread.lastPressMessage = msg.message;
    thread.lastPressTime = msg.time;
    thread.lastPressPoint = msg.pt;
}

// What taking an injected message does, as the system does when input leaves its queue: key
// messages set the thread's key state; a second press soon after the first becomes a double
// click; a button press in an inactive window activates it, unless WM_MOUSEACTIVATE says
// otherwise. Answers false when the message is to be dropped.
bool TakeInput(MSG& msg)
{
    if (IsKeyMessage(msg.message) && msg.message != WM_CHAR && msg.message != WM_SYSCHAR) {
        const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        const int key = static_cast<int>(msg.wParam & 0xFF);
        Lock lock = LockTable();
        ThreadState& thread = CurrentThreadLocked();
        UpdateKeyLocked(thread, key, down);
        for (const Modifier& modifier : kModifiers) {
            if (key == modifier.left || key == modifier.right) {
                // Reads both sides after the key's own state was updated above. With both Shift
                // keys held, releasing the left one leaves VK_SHIFT down until the right one is
                // released too.
                const bool held = (thread.keys[modifier.left] & 0x80) != 0 || (thread.keys[modifier.right] & 0x80) != 0;
                UpdateKeyLocked(thread, modifier.either, held);
            } else if (key == modifier.either) {
                // A message with the side-neutral code counts as the left key, so the sided states
                // agree with it.
                UpdateKeyLocked(thread, modifier.left, down);
            }
        }
        return true;
    }
    // Comes before the button test: a press turned into a double click is no longer a button-down
    // message there and is delivered without asking WM_MOUSEACTIVATE.
    TellDoubleClick(msg);
    if (!IsButtonDown(msg.message))
        return true;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    if (root == nullptr || root == GetActiveWindow())
        return true;
    // Runs a window procedure, so the table's lock must not be held here. MA_ACTIVATE activates
    // and delivers, MA_ACTIVATEANDEAT activates and drops, MA_NOACTIVATE only delivers,
    // MA_NOACTIVATEANDEAT only drops.
    const LRESULT answer = SendMessageA(msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                                        MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(msg.message)));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
        SetActiveWindow(root);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// The next message of the calling thread that passes the filter: from the queue, else WM_QUIT.
// Answers false when there is none.
bool Next(MSG& out, HWND filter, UINT first, UINT last, bool remove)
{
    // Goes round again only when TakeInput drops the message just removed, so a swallowed click is
    // never seen by the caller.
    for (;;) {
        bool input = false;
        {
            Lock lock = LockTable();
            ThreadState& thread = CurrentThreadLocked();
            auto it = thread.queue.begin();
            while (it != thread.queue.end()) {
                if (it->keyboard) {
                    // Keys reach the focus as it is now.
                    it->msg.hwnd = thread.focus != nullptr ? thread.focus : thread.active;
                    // Clearing the flag fixes the target at the first scan that reaches the key,
                    // even one that only peeks or whose filter rejects it.
                    it->keyboard = false;
                    // Without a focus or an active window the key is discarded; otherwise it would
                    // go out as a thread message. The erase already gives the next entry, hence no
                    // increment.
                    if (it->msg.hwnd == nullptr) {
                        it = thread.queue.erase(it);
                        continue;
                    }
                }
                if (InRange(it->msg.message, first, last) && ForWindowLocked(it->msg, filter))
                    break;
                ++it;
            }
            if (it == thread.queue.end()) {
                // Reached when no queued message passes the filter, so messages posted before the
                // quit request come first.
                if (!thread.quit || !InRange(WM_QUIT, first, last))
                    return false;
                out = MSG{};
                out.message = WM_QUIT;
                out.wParam = static_cast<WPARAM>(thread.quitCode);
                out.time = Now();
                // A peek leaves the flag set, so the quit is reported again until a call removes
                // it.
                if (remove)
                    thread.quit = false;
                return true;
            }
            out = it->msg;
            input = it->input;
            if (remove) {
                thread.messagePos = out.pt;
                thread.queue.erase(it);
            }
        }
        // The lock is released by now, as TakeInput may call window procedures. A message that is
        // only peeked at skips it, so key states and activation change once, on removal.
        if (!remove || !input || TakeInput(out))
            return true;
    }
}

// Whether the filter names a window the calling thread can take messages for.
bool FilterIsValid(HWND filter)
{
    if (filter == nullptr)
        return true;
    Lock lock = LockTable();
    return FindOwnLocked(filter) != nullptr;
}

// Waits for a post from another thread (the display has nothing to give).
void WaitForPost(size_t seen)
{
    Lock lock = LockTable();
    ThreadState& thread = CurrentThreadLocked();
    // The wait lets go of the lock while asleep, so other threads can post. It compares with the
    // size seen, not with empty, because messages the filter rejected may remain: with 2 of those,
    // a third post wakes it.
    thread.wake.wait(lock, [&] { return thread.queue.size() != seen || thread.quit; });
}

size_t QueueSize()
{
    Lock lock = LockTable();
    return CurrentThreadLocked().queue.size();
}

} // namespace

namespace WindowSystem {

// Leaves the window null; Next fills in the focus when it scans the message.
void PostKeyboardLocked(ThreadState& thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    PostLocked(thread, MSG{nullptr, message, wParam, lParam, 0, {}}, true, false, true);
}

// Puts the message ahead of those already waiting. It is not marked as input, so TakeInput does
// not run for it.
void PostFrontLocked(ThreadState& thread, const MSG& msg)
{
    PostLocked(thread, msg, false, true);
}

// Marks the message as input, which is what sets it apart from PostMessageA. False when the window
// or its thread's state is not found; nothing is queued then.
bool PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Lock lock = LockTable();
    Window* found = FindLocked(window);
    if (found == nullptr)
        return false;
    ThreadState* thread = ThreadLocked(found->thread);
    if (thread == nullptr)
        return false;
    PostLocked(*thread, MSG{window, message, wParam, lParam, 0, {}}, true);
    return true;
}

} // namespace WindowSystem

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc;
    {
        Lock lock = LockTable();
        const Window* found = FindOwnLocked(window);
        if (found == nullptr)
            return 0;
        // Only the procedure's address is taken under the lock. The call comes after it is
        // released, so a procedure that runs long or waits does not block other threads' posts.
        proc = found->proc;
    }
    return CallProcedure(proc, window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Lock lock = LockTable();
    if (window == nullptr) {
        PostLocked(CurrentThreadLocked(), MSG{nullptr, message, wParam, lParam, 0, {}}, false);
        return TRUE;
    }
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return FALSE;
    ThreadState* thread = ThreadLocked(found->thread);
    if (thread == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    PostLocked(*thread, MSG{window, message, wParam, lParam, 0, {}}, false);
    return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    Lock lock = LockTable();
    ThreadState* thread = ThreadLocked(threadId);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    PostLocked(*thread, MSG{nullptr, message, wParam, lParam, 0, {}}, false);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Lock lock = LockTable();
    ThreadState& thread = CurrentThreadLocked();
    // A second call before the quit is taken replaces the code and still yields one WM_QUIT.
    thread.quit = true;
    thread.quitCode = exitCode;
    thread.wake.notify_all();
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last)
{
    if (msg == nullptr || !FilterIsValid(window)) {
        if (msg == nullptr)
            SetLastError(ERROR_INVALID_PARAMETER);
        // This is nonzero, so a loop that tests only for zero would treat the failure as a
        // message.
        return -1;
    }
    for (;;) {
        if (Next(*msg, window, first, last, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        PaintPendingWindows();
        // Looks again because painting runs window procedures, which may post messages or ask to
        // quit; waiting straight away would leave those unanswered.
        if (Next(*msg, window, first, last, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        const size_t seen = QueueSize();
        // The display is asked first; true leads back to the queue, and false means that only a
        // post can bring more.
        if (!CurrentDisplay().WaitForInput())
            WaitForPost(seen);
    }
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove)
{
    if (msg == nullptr || !FilterIsValid(window))
        return FALSE;
    // Only the PM_REMOVE bit matters; PM_NOYIELD has no effect.
    const bool take = (remove & PM_REMOVE) != 0;
    if (Next(*msg, window, first, last, take))
        return TRUE;
    // Happens without PM_REMOVE too, so even a plain peek can run paint handlers.
    PaintPendingWindows();
    return Next(*msg, window, first, last, take) ? TRUE : FALSE;
}

DWORD GetMessagePos()
{
    Lock lock = LockTable();
    const POINT pos = CurrentThreadLocked().messagePos;
    // The casts keep the low 16 bits of negative coordinates: (-5, 10) gives 0x000AFFFB, and
    // reading the low word as signed gives -5 back.
    return MAKELONG(static_cast<WORD>(pos.x), static_cast<WORD>(pos.y));
}

BOOL WaitMessage()
{
    for (;;) {
        {
            Lock lock = LockTable();
            ThreadState& thread = CurrentThreadLocked();
            // No filter applies here, and nothing is taken from the queue.
            if (!thread.queue.empty() || thread.quit)
                return TRUE;
        }
        PaintPendingWindows();
        const size_t seen = QueueSize();
        // Catches messages that arrived while painting, before the display is asked to wait.
        if (seen != 0)
            return TRUE;
        if (!CurrentDisplay().WaitForInput())
            WaitForPost(seen);
    }
}

UINT GetDoubleClickTime()
{
    // Milliseconds. TellDoubleClick includes the limit: 500 apart still pairs, 501 does not.
    return 500;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr || msg->hwnd == nullptr)
        return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
