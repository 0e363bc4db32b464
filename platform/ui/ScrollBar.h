// Stands in for the scroll bars of WinUser.h that a window's frame carries (WS_VSCROLL,
// WS_HSCROLL): the bars' numbers, SCROLLINFO, and what a bar sends its window in WM_VSCROLL and
// WM_HSCROLL (LOWORD(wParam) SB_*, HIWORD(wParam) the thumb's position for SB_THUMBTRACK and
// SB_THUMBPOSITION; lParam null for a window's own bar). Controls that send these messages
// themselves (an up-down control to its parent) use the same codes.
#pragma once

#include "platform/win32/WinTypes.h"

// Which bar.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// WM_VSCROLL and WM_HSCROLL codes.
constexpr WORD SB_LINEUP = 0; // the up (left) arrow
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1; // the down (right) arrow
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2; // the track above (left of) the thumb
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3; // the track below (right of) the thumb
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4; // the thumb was let go at a position
constexpr WORD SB_THUMBTRACK = 5;    // the thumb is being dragged
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8; // the end of a scrolling action

// SCROLLINFO::fMask.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008; // a bar not needed stays, disabled
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO
{
    UINT cbSize; // sizeof(SCROLLINFO)
    UINT fMask;  // SIF_*
    int nMin;
    int nMax;
    UINT nPage; // how much of the range shows at once
    int nPos;
    int nTrackPos; // the thumb's position while it is dragged
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

// The bars of a window's frame (SB_HORZ, SB_VERT; SB_CTL scroll bar controls are left out) each
// keep a range (0 to 100 until set), a page and a position, which the frame draws as arrows, a
// track and a thumb. A click on an arrow sends SB_LINEUP or SB_LINEDOWN, on the track beside the
// thumb SB_PAGEUP or SB_PAGEDOWN, each followed by SB_ENDSCROLL; dragging the thumb sends
// SB_THUMBTRACK as it moves and SB_THUMBPOSITION where it is let go, then SB_ENDSCROLL. The
// window scrolls itself and sets the new position: the bar only reports.
//
// A bar is needed when its page is smaller than its range. Setting a range or a page that makes
// it needed shows it (sets WS_VSCROLL or WS_HSCROLL and measures the frame again); one that makes
// it unneeded hides it, or with SIF_DISABLENOSCROLL leaves it shown and disabled.

// Sets what the mask says and answers the position (kept within the range, and within
// max - page + 1 when there is a page). 0 for a bad bar, size or window.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
// Fills what the mask asks for; FALSE for a bad bar, size or window.
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// The position alone; SetScrollPos answers the previous one.
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, LPINT min, LPINT max);
// Shows or hides a bar (SB_BOTH: both) whatever it is needed for.
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
