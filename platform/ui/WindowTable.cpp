/*
 * Keeps the process-wide table of windows and thread queues, and answers lookups, tree walks and
 * geometry questions on it. The functions named Locked expect the caller to hold the table's
 * mutex; it is not recursive, so they never take it themselves. Windows name each other by handle,
 * so a walk through the tree looks up each step and ends quietly where a parent is gone. A thread
 * gets its number on first use, and that same step arms its clean-up at exit.
 */
#include "platform/ui/WindowTable.h"

#include <algorithm>
#include <atomic>

namespace WindowSystem {

namespace {

std::atomic<DWORD> g_nextThreadId{1};
// Numbers start at 1, which leaves 0 to mean that this thread has not asked for one yet.
thread_local DWORD t_threadId = 0;

// Keeps the order of the remaining handles, which is the z-order; a handle not in the list changes
// nothing.
void RemoveFrom(std::vector<HWND>& list, HWND handle)
{
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

// A thread that ends takes its windows and its queue with it. Its windows get no messages: the
// objects behind their procedures may be gone with the thread's stack.
struct ThreadExit
{
    ~ThreadExit()
    {
        if (t_threadId == 0)
            return;
        State& state = TheState();
        std::lock_guard<std::mutex> lock(state.mutex);
        for (auto it = state.windows.begin(); it != state.windows.end();) {
            Window& window = it->second;
            if (window.thread != t_threadId) {
                ++it;
                continue;
            }
            // The map has no order, so a parent of the same thread may have been erased earlier in
            // this loop; then no child list is left to correct.
            if (window.parent != nullptr) {
                if (Window* parent = FindLocked(window.parent))
                    RemoveFrom(parent->children, window.handle);
            }
            RemoveFrom(state.topLevels, window.handle);
            if (window.windowClass)
                --window.windowClass->liveWindows;
            if (state.foreground == window.handle)
                state.foreground = nullptr;
            // erase gives the next entry, so only the branch that keeps a window advances the
            // iterator itself.
            it = state.windows.erase(it);
        }
        state.threads.erase(t_threadId);
    }
};

thread_local ThreadExit t_threadExit;

} // namespace

State& TheState()
{
    // Never destroyed: threads ending after main may still reach it.
    static State* state = new State;
    return *state;
}

Lock LockTable()
{
    return Lock(TheState().mutex);
}

Window* FindLocked(HWND handle)
{
    State& state = TheState();
    auto found = state.windows.find(reinterpret_cast<uintptr_t>(handle));
    return found == state.windows.end() ? nullptr : &found->second;
}

Window* FindOrFailLocked(HWND handle)
{
    Window* window = FindLocked(handle);
    if (window == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

Window* FindOwnLocked(HWND handle)
{
    Window* window = FindOrFailLocked(handle);
    if (window != nullptr && window->thread != CurrentThreadIdLocked()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return window;
}

DWORD CurrentThreadIdLocked()
{
    if (t_threadId == 0) {
        t_threadId = g_nextThreadId.fetch_add(1);
        (void)&t_threadExit; // makes the thread's exit clean-up run
    }
    return t_threadId;
}

// The state sits behind a shared_ptr, so the reference stays good when the map grows; the entry
// goes when its thread ends.
ThreadState& CurrentThreadLocked()
{
    const DWORD id = CurrentThreadIdLocked();
    std::shared_ptr<ThreadState>& slot = TheState().threads[id];
    if (!slot) {
        slot = std::make_shared<ThreadState>();
        slot->id = id;
    }
    return *slot;
}

ThreadState* ThreadLocked(DWORD id)
{
    State& state = TheState();
    auto found = state.threads.find(id);
    return found == state.threads.end() ? nullptr : found->second.get();
}

// Gives the live list, so a change to it changes the table. When the parent's handle finds
// nothing, the top-level list comes back although the window may not be in it: callers must allow
// for its absence.
std::vector<HWND>& SiblingsLocked(Window& window)
{
    if (window.parent != nullptr) {
        if (Window* parent = FindLocked(window.parent))
            return parent->children;
    }
    return TheState().topLevels;
}

Window& RootLocked(Window& window)
{
    Window* current = &window;
    while (current->parent != nullptr) {
        Window* parent = FindLocked(current->parent);
        if (parent == nullptr)
            break;
        current = parent;
    }
    return *current;
}

// The walk starts at the window itself. SetParent relies on that to refuse a window as its own
// parent, while IsChild rules out the equal case first.
bool IsSelfOrAncestorLocked(HWND ancestor, Window& window)
{
    for (Window* current = &window; current != nullptr;
         current = current->parent == nullptr ? nullptr : FindLocked(current->parent)) {
        if (current->handle == ancestor)
            return true;
    }
    return false;
}

// With children A and B, and A1 inside A, the order is A, A1, B.
void DescendantsLocked(const Window& window, std::vector<HWND>& out)
{
    for (HWND child : window.children) {
        out.push_back(child);
        if (const Window* found = FindLocked(child))
            DescendantsLocked(*found, out);
    }
}

bool IsVisibleLocked(const Window& window)
{
    for (const Window* current = &window; current != nullptr;
         current = current->parent == nullptr ? nullptr : FindLocked(current->parent)) {
        if ((current->style & WS_VISIBLE) == 0)
            return false;
    }
    return true;
}

bool IsEnabledChainLocked(const Window& window)
{
    for (const Window* current = &window; current != nullptr;
         current = current->parent == nullptr ? nullptr : FindLocked(current->parent)) {
        if ((current->style & WS_DISABLED) != 0)
            return false;
    }
    return true;
}

// Recurses with ClientOriginLocked up to the top-level window. With a top-level window at 100, 50
// whose client area starts at 4, 24, a child at 10, 20 has its origin at 114, 94.
POINT WindowOriginLocked(const Window& window)
{
    POINT origin{window.rect.left, window.rect.top};
    if (window.parent != nullptr) {
        if (const Window* parent = FindLocked(window.parent)) {
            const POINT client = ClientOriginLocked(*parent);
            origin.x += client.x;
            origin.y += client.y;
        }
    }
    return origin;
}

POINT ClientOriginLocked(const Window& window)
{
    POINT origin = WindowOriginLocked(window);
    origin.x += window.client.left;
    origin.y += window.client.top;
    return origin;
}

RECT RectInRootLocked(const Window& window)
{
    // The cast only satisfies RootLocked's signature; nothing is written through it.
    const Window& root = RootLocked(const_cast<Window&>(window));
    const POINT origin = WindowOriginLocked(window);
    const RECT& rootRect = root.rect;
    const LONG width = window.rect.right - window.rect.left;
    const LONG height = window.rect.bottom - window.rect.top;
    const LONG left = origin.x - rootRect.left;
    const LONG top = origin.y - rootRect.top;
    return RECT{left, top, left + width, top + height};
}

RECT VisibleRectInRootLocked(const Window& window)
{
    RECT visible = RectInRootLocked(window);
    for (const Window* current = window.parent == nullptr ? nullptr : FindLocked(window.parent); current != nullptr;
         current = current->parent == nullptr ? nullptr : FindLocked(current->parent)) {
        RECT client = RectInRootLocked(*current);
        // The right and bottom edges come first, while left and top still mean the window's
        // corner. Moving left first would count the frame's offset twice.
        client.right = client.left + current->client.right;
        client.bottom = client.top + current->client.bottom;
        client.left += current->client.left;
        client.top += current->client.top;
        if (!IntersectRect(&visible, &visible, &client))
            return RECT{0, 0, 0, 0};
    }
    // Catches a top-level window without area, which never enters the loop.
    if (visible.right <= visible.left || visible.bottom <= visible.top)
        return RECT{0, 0, 0, 0};
    return visible;
}

LRESULT CallProcedure(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc == nullptr ? 0 : proc(window, message, wParam, lParam);
}

} // namespace WindowSystem
