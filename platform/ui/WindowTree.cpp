/*
 * Answers questions about a window's place in the tree (parent, owner, siblings, thread) and
 * changes that place. PlaceInZOrderLocked expects the lock to be held; the functions outside the
 * namespace take it themselves and return handles or plain values, never pointers into the table.
 * The two enumerations copy the handles under the lock and call back after releasing it, so a
 * callback may use these functions and even destroy windows.
 */
#include <unistd.h>

#include <algorithm>

#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace WindowSystem {

// The index is worked out after the window has left the list. In A, B, C, D, placing A after C
// leaves B, C, D, finds C at 1 and inserts at 2: B, C, A, D. Placing B after A gives index 1, its
// old one, so the answer is false.
bool PlaceInZOrderLocked(Window& window, HWND after)
{
    std::vector<HWND>& siblings = SiblingsLocked(window);
    const auto current = std::find(siblings.begin(), siblings.end(), window.handle);
    if (current == siblings.end() || after == window.handle)
        return false;
    const size_t oldIndex = static_cast<size_t>(current - siblings.begin());
    siblings.erase(current);
    size_t index = 0;
    if (after == HWND_BOTTOM) {
        index = siblings.size();
    } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
        const auto below = std::find(siblings.begin(), siblings.end(), after);
        // An after that is not a sibling puts the window back where it was.
        index = below == siblings.end() ? oldIndex : static_cast<size_t>(below - siblings.begin()) + 1;
    }
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), window.handle);
    return index != oldIndex;
}

} // namespace WindowSystem

// A window with neither WS_CHILD nor WS_POPUP gets null even if it has an owner, and the last
// error is then left alone.
HWND GetParent(HWND window)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return nullptr;
    if ((found->style & WS_CHILD) != 0 && found->parent != nullptr)
        return found->parent;
    if ((found->style & WS_POPUP) != 0)
        return found->owner;
    return nullptr;
}

// Both windows must belong to the calling thread. The rectangle keeps its numbers, which from now
// on count from the new parent's client area, and the style is not touched.
HWND SetParent(HWND child, HWND newParent)
{
    Lock lock = LockTable();
    State& state = TheState();
    Window* window = FindOwnLocked(child);
    if (window == nullptr)
        return nullptr;
    if (newParent == state.desktop)
        newParent = nullptr;
    Window* parent = nullptr;
    if (newParent != nullptr) {
        parent = FindOwnLocked(newParent);
        if (parent == nullptr)
            return nullptr;
        // A loop in the parent chain would keep walks such as RootLocked from ever ending.
        if (IsSelfOrAncestorLocked(child, *parent)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    const HWND oldParent = window->parent;
    // Must come before window->parent changes, because SiblingsLocked picks the list by that
    // field.
    std::vector<HWND>& oldSiblings = SiblingsLocked(*window);
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), child), oldSiblings.end());
    window->parent = newParent;
    if (parent != nullptr) {
        parent->children.insert(parent->children.begin(), child);
        window->owner = nullptr;
    } else {
        state.topLevels.insert(state.topLevels.begin(), child);
    }
    // A former top-level window reports the desktop, which tells success apart from the null of a
    // failure.
    return oldParent == nullptr ? state.desktop : oldParent;
}

HWND GetWindow(HWND window, UINT command)
{
    Lock lock = LockTable();
    Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return nullptr;
    if (command == GW_CHILD)
        return found->children.empty() ? nullptr : found->children.front();
    if (command == GW_OWNER)
        return found->owner;
    if (command == GW_ENABLEDPOPUP)
        return nullptr;
    // The list runs from the top down, so GW_HWNDNEXT goes towards the bottom and GW_HWNDPREV
    // towards the top; both give null at their end.
    const std::vector<HWND>& siblings = SiblingsLocked(*found);
    const auto self = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT:
        return self == siblings.end() || self + 1 == siblings.end() ? nullptr : *(self + 1);
    case GW_HWNDPREV:
        return self == siblings.end() || self == siblings.begin() ? nullptr : *(self - 1);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetAncestor(HWND window, UINT flags)
{
    // Fetched before locking: the mutex is not recursive, so nothing that might take it may be
    // called further down.
    const HWND desktop = GetDesktopWindow();
    Lock lock = LockTable();
    Window* found = FindOrFailLocked(window);
    if (found == nullptr || window == desktop)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return found->parent == nullptr ? desktop : found->parent;
    case GA_ROOT:
        return RootLocked(*found).handle;
    case GA_ROOTOWNER: {
        Window* root = &RootLocked(*found);
        // An owner may itself be a child window, so each step goes to the owner and then up to
        // that owner's root.
        while (root->owner != nullptr) {
            Window* owner = FindLocked(root->owner);
            if (owner == nullptr)
                break;
            root = &RootLocked(*owner);
        }
        return root->handle;
    }
    default:
        return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND child)
{
    Lock lock = LockTable();
    Window* found = FindLocked(child);
    if (found == nullptr || found->parent == nullptr || parent == child)
        return FALSE;
    return IsSelfOrAncestorLocked(parent, *found) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param)
{
    std::vector<HWND> descendants;
    {
        Lock lock = LockTable();
        const Window* found = FindOrFailLocked(parent);
        if (found == nullptr || callback == nullptr)
            return FALSE;
        DescendantsLocked(*found, descendants);
    }
    for (HWND each : descendants) {
        // An earlier callback may have destroyed this window. A callback that answers FALSE ends
        // the loop, yet the result stays TRUE, unlike in EnumThreadWindows.
        if (IsWindow(each) && !callback(each, param))
            break;
    }
    return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM param)
{
    std::vector<HWND> windows;
    {
        Lock lock = LockTable();
        if (threadId == 0)
            threadId = CurrentThreadIdLocked();
        for (HWND each : TheState().topLevels) {
            const Window* found = FindLocked(each);
            if (found != nullptr && found->thread == threadId)
                windows.push_back(each);
        }
    }
    if (callback == nullptr)
        return FALSE;
    for (HWND each : windows) {
        if (IsWindow(each) && !callback(each, param))
            return FALSE;
    }
    return windows.empty() ? FALSE : TRUE;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return 0;
    if (processId != nullptr)
        *processId = static_cast<DWORD>(::getpid());
    // This is the table's own thread number, the same one GetCurrentThreadId gives, not the
    // operating system's.
    return found->thread;
}

DWORD GetCurrentThreadId()
{
    Lock lock = LockTable();
    return CurrentThreadIdLocked();
}

int GetDlgCtrlID(HWND window)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return 0;
    // Only a window with a parent has a control id; since an id can be 0 too, 0 alone does not
    // prove failure.
    if (found->parent == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(found->id);
}
