// Stands in for RECT and SIZE and the rectangle functions of the window system (SetRect,
// SetRectEmpty, CopyRect, IsRectEmpty, EqualRect, PtInRect, OffsetRect, InflateRect,
// IntersectRect, UnionRect). A rectangle holds left and top, not right and bottom.
#pragma once

#include "platform/ui/Point.h"
#include "platform/win32/WinTypes.h"

struct RECT
{
    LONG left;
    LONG top;
    LONG right;  // one past the last column
    LONG bottom; // one past the last row
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct SIZE
{
    LONG cx;
    LONG cy;
};
typedef SIZE* LPSIZE;

// Each answers FALSE for a null rectangle argument and leaves the output untouched.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, LPCRECT src);
// TRUE when the rectangle holds no point (right <= left or bottom <= top), and for null.
BOOL IsRectEmpty(LPCRECT rect);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The common part of a and b; an empty result is all zeros and answers FALSE.
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
// The smallest rectangle holding both (an empty one counts for nothing); FALSE when both are empty.
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
