/*
 * Does the rectangle arithmetic on plain values, without any state. A rectangle without width or
 * height, an inverted one included, counts as empty. Intersection and union work out their result
 * before writing it, so dst may be one of the sources.
 */
#include "platform/ui/Rect.h"

#include <algorithm>

namespace {

bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, LPCRECT src)
{
    if (dst == nullptr || src == nullptr)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT rect)
{
    return rect == nullptr || Empty(*rect);
}

BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    if (a == nullptr || b == nullptr)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(LPCRECT rect, POINT point)
{
    if (rect == nullptr)
        return FALSE;
    // The left and top edges are inside, the right and bottom ones outside: {0, 0, 10, 10} holds
    // (9, 9) but not (10, 9).
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    // Negative amounts shrink and may invert the rectangle: {0, 0, 4, 4} by -3 becomes {3, 3, 1,
    // 1}, which then counts as empty.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    // Rectangles that only touch have no common part: {0, 0, 10, 10} and {10, 0, 20, 10} give left
    // 10 and right 10.
    if (Empty(r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (dst == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    if (Empty(*a) && Empty(*b)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    // An empty side must not enter the minimum and maximum below: all zeros with {10, 10, 20, 20}
    // would give {0, 0, 20, 20}.
    if (Empty(*a)) {
        *dst = *b;
        return TRUE;
    }
    if (Empty(*b)) {
        *dst = *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}
