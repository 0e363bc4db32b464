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
constexpr WORD SB_LINEUP = 0;        // the up (left) arrow
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;      // the down (right) arrow
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;        // the track above (left of) the thumb
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;      // the track below (right of) the thumb
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4; // the thumb was let go at a position
constexpr WORD SB_THUMBTRACK = 5;    // the thumb is being dragged
constexpr WORD SB_TOP = 6;
constexpr WORD SB_LEFT = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_RIGHT = 7;
constexpr WORD SB_ENDSCROLL = 8;     // the end of a scrolling action

// SCROLLINFO::fMask.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008; // a bar not needed stays, disabled
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO
{
    UINT cbSize;   // sizeof(SCROLLINFO)
    UINT fMask;    // SIF_*
    int nMin;
    int nMax;
    UINT nPage;    // how much of the range shows at once
    int nPos;
    int nTrackPos; // the thumb's position while it is dragged
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;
