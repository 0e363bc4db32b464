// Inside the window system: the non-client frame of a window (caption bar, borders, edges, room
// for scroll bars) as the styles give it, measured through WM_NCCALCSIZE.
#pragma once

#include "platform/ui/Window.h"

namespace WindowSystem {

// The parts of a frame, from the outside in: a border on every side, the caption bar at the top,
// an edge on every side, then room for the scroll bars at the right and the bottom.
struct FrameLayout
{
    int border;
    int caption;
    int edge;
    int verticalScroll;
    int horizontalScroll;
};

FrameLayout LayoutOfFrame(DWORD style, DWORD exStyle);
// The widths of the frame on each side of the client area (left, top, right, bottom).
RECT FrameInsets(DWORD style, DWORD exStyle);
// The height of the caption bar; 0 without WS_CAPTION.
int CaptionHeight(DWORD style);

// Draws the frame of the window: border, caption bar with the window's text (in the active
// colours after WM_NCACTIVATE TRUE), edges and the empty tracks of its scroll bars (WM_NCPAINT's
// default).
void PaintFrame(HWND window);

// Measures the client area again: sends WM_NCCALCSIZE with the window rectangle and keeps the
// answer. Answers whether the client area moved or changed size.
bool MeasureFrame(HWND window);
// Sends WM_SIZE (SIZE_RESTORED) and WM_MOVE with the client area as it is.
void SendSizeAndMove(HWND window);

} // namespace WindowSystem
