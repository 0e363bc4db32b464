// Inside the window system: what the controls' window procedures do alike. A control keeps its
// state behind the first extra bytes of its window (cbWndExtra = sizeof(State*)): attached at
// WM_NCCREATE, detached and deleted at WM_NCDESTROY, so that a message after that finds none.
#pragma once

#include "platform/ui/Painting.h"
#include "platform/ui/Window.h"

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
