// Stands in for the window styles, extended styles and class styles of WinUser.h (numbers as on
// Windows). Styles a control class defines for itself (BS_*, ES_*, ...) are in its header.
#pragma once

#include "platform/win32/WinTypes.h"

// Window styles (GWL_STYLE).
constexpr DWORD WS_OVERLAPPED = 0x00000000; // a top-level window with caption and border
constexpr DWORD WS_POPUP = 0x80000000;      // a top-level window without the overlapped frame
constexpr DWORD WS_CHILD = 0x40000000;      // lives in its parent's client area
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;      // shown (when its parents are too)
constexpr DWORD WS_DISABLED = 0x08000000;     // takes no input
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000; // painting leaves out the siblings above it
constexpr DWORD WS_CLIPCHILDREN = 0x02000000; // painting leaves out its children
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME: a caption bar
constexpr DWORD WS_BORDER = 0x00800000;   // a thin border
constexpr DWORD WS_DLGFRAME = 0x00400000; // a dialog frame
constexpr DWORD WS_VSCROLL = 0x00200000;  // room for a vertical scroll bar
constexpr DWORD WS_HSCROLL = 0x00100000;  // room for a horizontal scroll bar
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000; // a sizing frame
constexpr DWORD WS_GROUP = 0x00020000;      // first control of a group (dialog navigation)
constexpr DWORD WS_TABSTOP = 0x00010000;    // Tab stops at this control
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_TILED = WS_OVERLAPPED;
constexpr DWORD WS_ICONIC = WS_MINIMIZE;
constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended window styles (GWL_EXSTYLE).
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001; // a double border
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_MDICHILD = 0x00000040;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200; // a sunken edge
constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
constexpr DWORD WS_EX_LEFT = 0x00000000;
constexpr DWORD WS_EX_RTLREADING = 0x00002000;
constexpr DWORD WS_EX_LTRREADING = 0x00000000;
constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
constexpr DWORD WS_EX_RIGHTSCROLLBAR = 0x00000000;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000; // dialog navigation goes into its children
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;    // a thin sunken edge
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
constexpr DWORD WS_EX_NOINHERITLAYOUT = 0x00100000;
constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
constexpr DWORD WS_EX_COMPOSITED = 0x02000000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
constexpr DWORD WS_EX_OVERLAPPEDWINDOW = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
constexpr DWORD WS_EX_PALETTEWINDOW = WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// Class styles (WNDCLASSA::style). Kept as given; none changes behaviour here but CS_GLOBALCLASS.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
constexpr UINT CS_GLOBALCLASS = 0x4000; // found whatever instance CreateWindowExA is given
