#include <algorithm>
#include <cstring>

#include "platform/ui/Painting.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/WindowText.h"

using namespace WindowSystem;

namespace {

bool Activates(int command)
{
    return command != SW_SHOWNOACTIVATE && command != SW_SHOWNA && command != SW_SHOWMINNOACTIVE &&
           command != SW_HIDE && command != SW_MINIMIZE;
}

} // namespace

BOOL ShowWindow(HWND window, int command)
{
    bool wasVisible;
    bool topLevel;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr || found->handle == TheState().desktop)
            return FALSE;
        wasVisible = (found->style & WS_VISIBLE) != 0;
        topLevel = found->parent == nullptr;
    }
    const bool show = command != SW_HIDE && command != SW_MINIMIZE;
    const bool activate = topLevel && Activates(command);
    if (show == wasVisible && !(show && activate && GetActiveWindow() != window))
        return wasVisible ? TRUE : FALSE;
    if (show != wasVisible)
        SendMessageA(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (!activate)
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    Lock lock = LockTable();
    const Window* found = FindLocked(window);
    return found != nullptr && IsVisibleLocked(*found) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    bool wasDisabled;
    {
        Lock lock = LockTable();
        Window* found = FindOwnLocked(window);
        if (found == nullptr || found->handle == TheState().desktop)
            return FALSE;
        wasDisabled = (found->style & WS_DISABLED) != 0;
    }
    if ((enable != FALSE) == !wasDisabled)
        return wasDisabled ? TRUE : FALSE;
    if (!enable) {
        SendMessageA(window, WM_CANCELMODE, 0, 0);
        const HWND focus = GetFocus();
        if (focus != nullptr && (focus == window || IsChild(window, focus)))
            SetFocus(nullptr);
        const HWND capture = GetCapture();
        if (capture != nullptr && (capture == window || IsChild(window, capture)))
            ReleaseCapture();
    }
    {
        Lock lock = LockTable();
        Window* found = FindLocked(window);
        if (found == nullptr)
            return wasDisabled ? TRUE : FALSE;
        if (enable)
            found->style &= ~WS_DISABLED;
        else
            found->style |= WS_DISABLED;
    }
    SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(window, nullptr, TRUE);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    Lock lock = LockTable();
    const Window* found = FindLocked(window);
    return found != nullptr && (found->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text)
{
    {
        Lock lock = LockTable();
        if (FindOwnLocked(window) == nullptr)
            return FALSE;
    }
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text == nullptr ? "" : text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR text, int size)
{
    if (text == nullptr || size <= 0)
        return 0;
    {
        Lock lock = LockTable();
        const Window* found = FindOrFailLocked(window);
        if (found == nullptr) {
            text[0] = '\0';
            return 0;
        }
        if (found->thread != CurrentThreadIdLocked()) {
            const size_t copied = std::min(found->text.size(), static_cast<size_t>(size - 1));
            std::memcpy(text, found->text.data(), copied);
            text[copied] = '\0';
            return static_cast<int>(copied);
        }
    }
    text[0] = '\0';
    return static_cast<int>(
        SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window)
{
    {
        Lock lock = LockTable();
        const Window* found = FindOrFailLocked(window);
        if (found == nullptr)
            return 0;
        if (found->thread != CurrentThreadIdLocked())
            return static_cast<int>(found->text.size());
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

std::string WindowSystem::WindowText(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}
