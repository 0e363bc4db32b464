// The one way in for input, from a display or a script (not Windows functions, except
// GetCursorPos): mouse buttons and moves at a point of a top-level window, keys and typed text.
// Input is never handled here: it is posted to the queue of the thread of the window it is for,
// as the system's input would be, and a message loop takes it from there.
//
// Mouse input goes to the capture window of the top-level window's thread when there is one;
// otherwise to the window under the point (hit testing through the visible windows, children
// first, with WM_NCHITTEST for the windows of the calling thread; HTTRANSPARENT looks beneath). A
// disabled window under the point, or below a disabled one, eats the input: nothing is posted. A
// press posted to a window of an inactive top-level window activates it when it is taken from
// the queue (WM_MOUSEACTIVATE). A point in the frame posts the WM_NC* form with the hit code.
//
// Key input and typed text go to the thread of the foreground window, and reach the window that
// holds that thread's focus (else its active window) when they are taken from the queue, so keys
// posted one after another follow the focus as it moves. GetKeyState follows the keys as they
// are taken; GetAsyncKeyState as they are injected.
#pragma once

#include "platform/ui/Window.h"

// Presses (down) or releases a mouse button (VK_LBUTTON, VK_RBUTTON or VK_MBUTTON) at point, in
// the coordinates of the top-level window's rectangle. FALSE for a window that is not a live
// top-level window, or another button.
BOOL InjectMouseButton(HWND topLevel, POINT point, int button, BOOL down);
// Moves the mouse to point of the top-level window (WM_MOUSEMOVE, WM_NCMOUSEMOVE).
BOOL InjectMouseMove(HWND topLevel, POINT point);
// Turns the mouse wheel by delta (WHEEL_DELTA a notch; positive away from the user) with the
// mouse at point of the top-level window: WM_MOUSEWHEEL to the window that holds the focus of
// that window's thread when it is taken (DefWindowProcA passes it on to the parent). FALSE for a
// window that is not a live top-level window.
BOOL InjectMouseWheel(HWND topLevel, POINT point, int delta);
// A key going down or up: WM_KEYDOWN / WM_KEYUP with the virtual key (TranslateMessage makes
// the characters). FALSE when no thread has a foreground window to take it.
BOOL InjectKey(int virtualKey, BOOL down);
// Types text (UTF-8): one WM_CHAR per code point, bytes that are not UTF-8 as U+FFFD.
BOOL InjectText(LPCSTR text);
// The key of a US keyboard that types a printable ASCII character (space included), with Shift
// or without, as TranslateMessage types it; 0 for any other character.
int KeyOfCharacter(char character);
// A press and release of the left button at the centre of the visible part of the window.
// Refused (FALSE, ERROR_ACCESS_DENIED) for a window that is hidden, disabled or below a disabled
// window, whose visible part is empty, or whose centre another window covers.
BOOL ClickWindow(HWND window);
// The same at a point of the window's client area (a row of a list, a tab of a tab control),
// refused likewise, and for a point outside the visible part of the client area.
BOOL ClickWindowAt(HWND window, POINT point);

// The mouse position as injected last, in screen coordinates.
BOOL GetCursorPos(POINT* point);
