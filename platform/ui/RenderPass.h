// Inside the window system: the render pass that paints a top-level window's tree into its
// backing surface, and what a drawing context needs to know of where a window paints.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/ui/WindowTable.h"

namespace WindowSystem {

// Where a window paints on its top-level window's surface: the origin of its client area (or of
// its window rectangle when whole), the visible part in those coordinates, and the parts of it
// that children (under WS_CLIPCHILDREN) and siblings above it or above a parent (under
// WS_CLIPSIBLINGS) cover.
struct PaintArea
{
    POINT origin{};
    RECT clip{};
    std::vector<RECT> excluded;
};

PaintArea PaintAreaLocked(const Window& window, bool whole);

// Adds to the invalid part of the window (client coordinates; null: all of it), and of the
// children and siblings it paints over; frame marks the frame for WM_NCPAINT.
void InvalidateWindowLocked(Window& window, const RECT* rect, bool erase, bool frame);

// The backing surface of a top-level window, made through the display on first need; null for
// a window that is not live.
cairo_surface_t* EnsureSurface(HWND root);

// Paints what is invalid in the tree of a top-level window of the calling thread (frames, then
// WM_ERASEBKGND and WM_PAINT, parents before children, lower siblings before higher ones) and
// presents what was painted. Nothing for a hidden window or one being painted already.
void RenderWindowTree(HWND root);
// Whether a render pass of that top-level window runs on this thread, and adding a painted
// rectangle (root coordinates) to what it presents at its end.
bool InRenderPass(HWND root);
void NotePainted(HWND root, const RECT& rect);

} // namespace WindowSystem
