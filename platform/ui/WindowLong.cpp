#include <cstring>

#include "platform/ui/WindowTable.h"

using namespace WindowSystem;

namespace {

bool ExtraInRange(const Window& window, int index, size_t size)
{
    return index >= 0 && static_cast<size_t>(index) + size <= window.extra.size();
}

// A style change: WM_STYLECHANGING (which may change the new value), the change, WM_STYLECHANGED.
LONG_PTR ChangeStyle(HWND handle, int index, DWORD value)
{
    DWORD old;
    {
        Lock lock = LockTable();
        Window* window = FindOwnLocked(handle);
        if (window == nullptr)
            return 0;
        old = index == GWL_STYLE ? window->style : window->exStyle;
    }
    STYLESTRUCT change{old, value};
    SendMessageA(handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    {
        Lock lock = LockTable();
        Window* window = FindLocked(handle);
        if (window == nullptr)
            return 0;
        DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
        old = field;
        field = change.styleNew;
    }
    change.styleOld = old;
    SendMessageA(handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(old);
}

} // namespace

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(found->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(found->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(found->parent != nullptr ? found->parent : found->owner);
    case GWLP_ID:
        return static_cast<LONG_PTR>(found->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(found->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(found->exStyle);
    case GWLP_USERDATA:
        return found->userData;
    default:
        break;
    }
    if (!ExtraInRange(*found, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value;
    std::memcpy(&value, found->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return ChangeStyle(window, index, static_cast<DWORD>(value));
    Lock lock = LockTable();
    Window* found = FindOwnLocked(window);
    if (found == nullptr)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        if (value == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        old = reinterpret_cast<LONG_PTR>(found->proc);
        found->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(found->instance);
        found->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT: {
        // Sets the owner of a top-level window; a child's parent changes through SetParent only.
        if (found->parent != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        HWND owner = reinterpret_cast<HWND>(value);
        if (owner != nullptr) {
            Window* ownerWindow = FindOwnLocked(owner);
            if (ownerWindow == nullptr)
                return 0;
            owner = RootLocked(*ownerWindow).handle;
            if (owner == window) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
        }
        old = reinterpret_cast<LONG_PTR>(found->owner);
        found->owner = owner;
        return old;
    }
    case GWLP_ID:
        old = static_cast<LONG_PTR>(found->id);
        found->id = static_cast<UINT_PTR>(value);
        return old;
    case GWLP_USERDATA:
        old = found->userData;
        found->userData = value;
        return old;
    default:
        break;
    }
    if (!ExtraInRange(*found, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    std::memcpy(&old, found->extra.data() + index, sizeof old);
    std::memcpy(found->extra.data() + index, &value, sizeof value);
    return old;
}

LONG GetWindowLongA(HWND window, int index)
{
    if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    if (index < 0)
        return static_cast<LONG>(GetWindowLongPtrA(window, index));
    Lock lock = LockTable();
    const Window* found = FindOrFailLocked(window);
    if (found == nullptr)
        return 0;
    if (!ExtraInRange(*found, index, sizeof(LONG))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG value;
    std::memcpy(&value, found->extra.data() + index, sizeof value);
    return value;
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(SetWindowLongPtrA(window, index, static_cast<DWORD>(value)));
    if (index < 0)
        return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
    Lock lock = LockTable();
    Window* found = FindOwnLocked(window);
    if (found == nullptr)
        return 0;
    if (!ExtraInRange(*found, index, sizeof(LONG))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG old;
    std::memcpy(&old, found->extra.data() + index, sizeof old);
    std::memcpy(found->extra.data() + index, &value, sizeof value);
    return old;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallProcedure(procedure, window, message, wParam, lParam);
}

BOOL SetWindowObjectSlot(HWND window, void* expected, void* object)
{
    Lock lock = LockTable();
    Window* found = FindOrFailLocked(window);
    if (found == nullptr || found->object != expected)
        return FALSE;
    found->object = object;
    return TRUE;
}

void* GetWindowObjectSlot(HWND window)
{
    Lock lock = LockTable();
    const Window* found = FindLocked(window);
    return found == nullptr ? nullptr : found->object;
}
