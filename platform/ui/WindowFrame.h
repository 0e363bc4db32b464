// Inside the window system: the non-client frame of a window (caption bar, borders, edges, room
// for scroll bars) as the styles give it, measured through WM_NCCALCSIZE.
#pragma once

#include "platform/ui/Window.h"

class CDrawContext;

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
// colours after WM_NCACTIVATE TRUE), edges and its scroll bars (WM_NCPAINT's default).
void PaintFrame(HWND window);

// Draws the arrows, tracks and thumbs of the window's scroll bars (ScrollBar.h) with a context of
// the whole window.
void PaintScrollBars(HWND window, CDrawContext& context);
// WM_NCLBUTTONDOWN's default on a scroll bar (SB_HORZ or SB_VERT) at a screen point: sends what
// the part under the point does, dragging the thumb until the button is let go.
void TrackScrollBar(HWND window, int bar, POINT screen);

// Measures the client area again: sends WM_NCCALCSIZE with the window rectangle and keeps the
// answer. Answers whether the client area moved or changed size.
bool MeasureFrame(HWND window);
// Sends WM_SIZE (SIZE_RESTORED) and WM_MOVE with the client area as it is.
void SendSizeAndMove(HWND window);

} // namespace WindowSystem
