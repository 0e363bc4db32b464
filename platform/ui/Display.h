// The display the window system draws on and waits on: a surface per top-level window, presenting
// what was painted, waiting for input when a message loop finds its queue empty, and the scale of
// its pixels. The off-screen display (OffscreenDisplay.h) is the default; a live display is
// another implementation of this interface, chosen with SetDisplay. Nothing outside a display
// knows which one runs.
//
// The window system calls a display from the thread of the window concerned, never with its own
// lock held; a display guards its own state, as two windows may be on two threads.
#pragma once

#include <cairo.h>

#include "platform/ui/Rect.h"
#include "platform/win32/WinTypes.h"

class CDisplay
{
public:
    virtual ~CDisplay() = default;

    // The backing surface of a new top-level window, width by height pixels at scale 1 (the
    // surface holds ScaleFactor() times as many each way), cleared to transparent. The display
    // owns it; it stays valid until ResizeSurface or DestroySurface for that window. A window that
    // already has a surface gets it back unchanged.
    virtual cairo_surface_t* CreateSurface(HWND window, int width, int height) = 0;
    // A new surface of the new size for the window, holding what the old one held at the top left
    // (the rest transparent); the old surface is released. Null for a window without a surface.
    virtual cairo_surface_t* ResizeSurface(HWND window, int width, int height) = 0;
    // Shows or hides the window's surface (a live display maps or unmaps its window).
    virtual void ShowSurface(HWND window, bool shown) = 0;
    // Releases the window's surface; nothing for a window without one.
    virtual void DestroySurface(HWND window) = 0;
    // The rectangle (pixels at scale 1) of the window's surface was painted: show it.
    virtual void Present(HWND window, const RECT& dirty) = 0;

    // Called by a message loop whose queue is empty: delivers input (posts it to the queues) or
    // waits for some. Answers false when no input can ever come, so that a modal loop can end
    // instead of hanging.
    virtual bool WaitForInput() = 0;

    // Surface pixels per window pixel each way.
    virtual double ScaleFactor() const = 0;
    // The size of the screen top-level windows are placed on, in pixels at scale 1.
    virtual SIZE ScreenSize() const = 0;
};

// Chooses the display for the whole process and answers the one it replaces (null for the
// default). Null goes back to the default off-screen display. The caller keeps ownership and
// keeps the display alive while it is chosen; surfaces made by the old display stay its own.
CDisplay* SetDisplay(CDisplay* display);

// The display chosen, or the default off-screen display.
CDisplay& CurrentDisplay();
