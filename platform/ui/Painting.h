// Stands in for the painting functions of WinUser.h: invalidation (InvalidateRect, ValidateRect,
// RedrawWindow, UpdateWindow, GetUpdateRect), WM_PAINT's BeginPaint/EndPaint and GetDC/ReleaseDC.
//
// Each window keeps the invalid part of its client area as one rectangle (the smallest holding
// every invalidated rectangle) and whether it wants erasing. Invalidating a window without
// WS_CLIPCHILDREN invalidates the children it covers too, as on Windows. When a thread's queue
// is empty its message loop runs the render pass: for each of its visible top-level windows that
// has something invalid, WM_NCPAINT and WM_PAINT are sent parent first into the top-level
// window's backing surface, then the surface is presented through the display (Display.h). A
// window paints only into its visible part: clipped by its parents' client areas, by its
// children under WS_CLIPCHILDREN and by the siblings above it under WS_CLIPSIBLINGS.
//
// An HDC from BeginPaint, GetDC or GetWindowDC is a drawing context (DrawContext.h) whose origin
// is the window's client (or window) top left; it is used on the window's thread and ends with
// EndPaint or ReleaseDC.
#pragma once

#include "platform/ui/Gdi.h"
#include "platform/ui/Window.h"

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;  // TRUE when WM_ERASEBKGND did not erase
    RECT rcPaint; // the invalid part, in client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x0001;    // invalidate the rectangle
constexpr UINT RDW_INTERNALPAINT = 0x0002; // a WM_PAINT even with nothing invalid (as RDW_INVALIDATE here)
constexpr UINT RDW_ERASE = 0x0004;         // and erase it first
constexpr UINT RDW_VALIDATE = 0x0008;      // validate the rectangle
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;     // no erasing
constexpr UINT RDW_NOCHILDREN = 0x0040;  // the window only
constexpr UINT RDW_ALLCHILDREN = 0x0080; // the children too, even under WS_CLIPCHILDREN
constexpr UINT RDW_UPDATENOW = 0x0100;   // paint now (the window's render pass)
constexpr UINT RDW_ERASENOW = 0x0200;    // as RDW_UPDATENOW here
constexpr UINT RDW_FRAME = 0x0400;       // the frame too (WM_NCPAINT)
constexpr UINT RDW_NOFRAME = 0x0800;

// Adds rect (client coordinates; null: the whole client area) to the invalid part; erase asks
// for WM_ERASEBKGND before WM_PAINT. Nothing while WM_SETREDRAW has painting switched off.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Takes rect (null: all) out of the invalid part (the rectangle kept shrinks only when rect
// covers a whole side of it).
BOOL ValidateRect(HWND window, const RECT* rect);
// The invalid part (empty for none) in client coordinates; answers whether there is one. With
// erase TRUE, erases it now (WM_ERASEBKGND).
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Invalidates or validates as the flags say (the region argument is not supported: pass null)
// and with RDW_UPDATENOW paints the window's top-level window now.
BOOL RedrawWindow(HWND window, const RECT* update, HANDLE region, UINT flags);
// Paints the window now (its top-level window's render pass) when it has something invalid.
BOOL UpdateWindow(HWND window);

// Begins WM_PAINT: sends WM_ERASEBKGND when erasing is wanted, fills *paint, validates the
// window and answers the HDC (its clip the invalid part within the visible part). Outside the
// render pass (a WM_PAINT sent by hand) the HDC draws nowhere but the window is still validated.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// An HDC for the client area (GetDC) or the whole window (GetWindowDC) of a window of the
// calling thread, clipped to its visible part; end it with ReleaseDC. What is drawn shows at the
// next present of its top-level window.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
