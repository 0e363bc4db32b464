// Stands in for the SCROLLBAR window class ("ScrollBar") as far as resizable dialogs use it: the
// size box (SBS_SIZEBOX, SBS_SIZEGRIP) that sits in a window's bottom right corner, where a drag
// with the left button resizes the top-level window holding it (when that window has
// WS_THICKFRAME; its WM_GETMINMAXINFO limits hold). SBS_SIZEBOXBOTTOMRIGHTALIGN and
// SBS_SIZEBOXTOPLEFTALIGN place a box Theme::GripperSize square in that corner of the rectangle
// it is created with. Scroll bar controls of the other kinds are left out: such a window draws an
// empty track and takes no input (the bars of a window's own frame are in ScrollBar.h).
#pragma once

#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"

#define WC_SCROLLBARA "ScrollBar"
#define WC_SCROLLBAR WC_SCROLLBARA

// Scroll bar styles (the low bits of GWL_STYLE).
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;
constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOXTOPLEFTALIGN = 0x0002;     // the size box at the given rectangle's top left
constexpr DWORD SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x0004; // the size box at its bottom right
constexpr DWORD SBS_SIZEBOX = 0x0008;                 // a size box: a plain square
constexpr DWORD SBS_SIZEGRIP = 0x0010;                // a size box drawn with the grip's ridges
