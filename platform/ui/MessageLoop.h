// Stands in for the message queues of WinUser.h: SendMessageA, PostMessageA, PostQuitMessage,
// GetMessageA, PeekMessageA, DispatchMessageA, TranslateMessage, WaitMessage.
//
// Each thread has its own queue, made on first use. Posted messages (PostMessageA and the input
// of Input.h) are taken in the order they were posted; WM_QUIT comes when no posted message is
// left; then, when windows of the thread need painting, the render pass paints them (Painting.h).
// When a GetMessageA or WaitMessage finds nothing to do it asks the display for input
// (Display.h); when the display has none to give, it waits for another thread to post.
//
// SendMessageA calls the window procedure at once, on the window's own thread only: a window of
// another thread is not reached (0, ERROR_ACCESS_DENIED); post to it instead.
#pragma once

#include "platform/ui/Window.h"

struct MSG
{
    HWND hwnd; // null for a thread message
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time; // milliseconds since an arbitrary start, when posted
    POINT pt;   // the mouse position in screen coordinates, when posted
};
typedef MSG* LPMSG;

// PeekMessageA.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Calls the window's procedure and answers what it answers; 0 for a window that is not live
// (ERROR_INVALID_WINDOW_HANDLE), is being destroyed past WM_NCDESTROY, or is of another thread.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the message at the end of the window's thread's queue (null window: the calling thread's,
// as a thread message). FALSE for a window that is not live.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a message to the queue of a thread (GetCurrentThreadId's numbering); FALSE with
// ERROR_INVALID_PARAMETER for a thread without a queue.
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's loop to end: GetMessageA answers WM_QUIT with that code once the
// messages posted before are taken.
void PostQuitMessage(int exitCode);

// Takes the next message for the window (and its descendants; null: any of the thread, and
// thread messages) whose number is within [first, last] (both 0: any), waiting for one. Answers
// 0 for WM_QUIT, -1 for a filter window that is not live or is another thread's, else nonzero.
BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last);
// The same without waiting: FALSE when there is none. PM_REMOVE takes it from the queue.
BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove);
// Where the mouse was (screen coordinates, x in the low word, y in the high word, each signed
// 16 bits) when the message that GetMessageA or PeekMessageA (PM_REMOVE) took last was posted;
// for injected mouse input, the point of that input. 0 before the thread has taken any.
DWORD GetMessagePos();
// Waits until the calling thread's queue holds a message.
BOOL WaitMessage();
// Calls the procedure of the message's window; 0 for a thread message or a window that is gone.
LRESULT DispatchMessageA(const MSG* msg);
// Posts WM_CHAR after a WM_KEYDOWN of a key that types a character (letters, digits and the
// punctuation of a US keyboard with Shift, Space, Enter as '\r', Tab, Backspace, Escape; Control
// with a letter gives its control code). TRUE when it posted one.
BOOL TranslateMessage(const MSG* msg);

// Not a Windows function: paints now what needs painting among the calling thread's windows
// (the render pass a message loop runs when its queue is empty).
void PaintPendingWindows();
