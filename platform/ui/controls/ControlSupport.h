// Inside the window system: what the controls' window procedures do alike. A control keeps its
// state behind the first extra bytes of its window (cbWndExtra = sizeof(State*)): attached at
// WM_NCCREATE, detached and deleted at WM_NCDESTROY, so that a message after that finds none.
#pragma once

#include <optional>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Painting.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowTable.h"

template <class State>
State* ControlStateOf(HWND window)
{
    return reinterpret_cast<State*>(GetWindowLongPtrA(window, 0));
}

template <class State>
void AttachControlState(HWND window, State* state)
{
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
}

template <class State>
void DeleteControlState(HWND window, State* state)
{
    SetWindowLongPtrA(window, 0, 0);
    delete state;
}

inline DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
}

// The whole client area, painted again at the next render pass (no erasing: controls paint it
// all).
inline void Redraw(HWND window)
{
    InvalidateRect(window, nullptr, FALSE);
}

inline RECT ClientOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return client;
}

// A control's WM_PAINT: BeginPaint when made, EndPaint when it goes. Context() is null when the
// DC draws nowhere.
class CPaintScope
{
public:
    explicit CPaintScope(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint)) {}
    ~CPaintScope() { EndPaint(m_window, &m_paint); }
    CPaintScope(const CPaintScope&) = delete;
    CPaintScope& operator=(const CPaintScope&) = delete;

    HDC Dc() const { return m_dc; }
    CDrawContext* Context() const { return DrawContextFromHdc(m_dc); }

private:
    HWND m_window;
    PAINTSTRUCT m_paint;
    HDC m_dc;
};

// The brush a control's background takes: what its parent (or owner) answers to the
// WM_CTLCOLOR* message for dc, else the system colour's.
inline HBRUSH ControlBrush(HWND window, HWND parent, UINT message, HDC dc, int colour)
{
    const HBRUSH brush = parent == nullptr
                             ? nullptr
                             : reinterpret_cast<HBRUSH>(SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                                                     reinterpret_cast<LPARAM>(window)));
    return brush != nullptr ? brush : GetSysColorBrush(colour);
}

// Where a WM_VSCROLL (vertical) or WM_HSCROLL scroll code in LOWORD(wParam) moves a view that
// stands at "at": a line or a page either way, the start, the end (a number past any range, for
// the caller to clamp) or the thumb's tracked position on the window's bar. None for the other
// codes (SB_ENDSCROLL).
inline std::optional<int> ScrollTarget(HWND window, bool vertical, WPARAM wParam, int at, int line, int page)
{
    switch (LOWORD(static_cast<DWORD_PTR>(wParam))) {
    case SB_LINEUP:
        return at - line;
    case SB_LINEDOWN:
        return at + line;
    case SB_PAGEUP:
        return at - page;
    case SB_PAGEDOWN:
        return at + page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return 1 << 30;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &info);
        return info.nTrackPos;
    }
    default:
        return std::nullopt;
    }
}

// Registers a control's system class: a global class whose one extra slot holds its state.
inline void RegisterControlClass(const char* name, WNDPROC proc, UINT style)
{
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS | style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(void*);
    wc.lpszClassName = name;
    WindowSystem::RegisterSystemClass(wc);
}
