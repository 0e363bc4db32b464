// The marks of CDrawContext: the focus rectangle and the vector glyphs controls draw.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/DrawContextImpl.h"
#include "platform/ui/Theme.h"

// Adds every dot as a one-pixel square to a single path and fills it once. Only positions inside
// the clip are walked, so a huge rectangle with a small visible part stays cheap.
void CDrawContext::FocusRect(const RECT& rect)
{
    if (IsRectEmpty(&rect))
        return;
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    SetSourceColour(cr, GetSysColor(COLOR_HOTLIGHT));
    // Every other pixel along the frame, counted from its corner; only those inside the clip.
    const RECT clip = ClipBox();
    // The first position at or after from that is an even number of pixels from start, so the
    // pattern does not shift when only part of the frame is redrawn: start 10 and from 13 or 14
    // both give 14.
    auto first = [](int64_t start, int64_t from) { return from <= start ? start : start + (from - start + 1) / 2 * 2; };
    auto dot = [cr](int64_t x, int64_t y) { cairo_rectangle(cr, double(x), double(y), 1, 1); };
    const int64_t right = std::min(rect.right, clip.right);
    for (int64_t x = first(rect.left, clip.left); x < right; x += 2) {
        dot(x, rect.top);
        dot(x, rect.bottom - 1);
    }
    // The sides start two pixels below the top and stop before the bottom row, since the first
    // loop has already dotted both of those rows.
    const int64_t bottom = std::min<int64_t>(int64_t(rect.bottom) - 1, clip.bottom);
    for (int64_t y = first(int64_t(rect.top) + 2, clip.top); y < bottom; y += 2) {
        dot(rect.left, y);
        dot(int64_t(rect.right) - 1, y);
    }
    cairo_fill(cr);
    m_impl->End();
}

// The marks are given in fractions of a square whose side is the shorter side of rect: in a
// rectangle of 20 by 12 the square is 12 wide and starts 4 pixels from the left. An empty
// rectangle draws nothing.
void CDrawContext::DrawGlyph(Glyph glyph, const RECT& rect, COLORREF colour)
{
    if (IsRectEmpty(&rect))
        return;
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    // Keeps round line caps and strokes that end on the edge inside rect. The clip also uses up
    // the path, so the glyph starts with an empty one.
    RectPath(cr, rect);
    cairo_clip(cr);
    SetSourceColour(cr, colour);
    // Each glyph is drawn in a unit square centred in the rectangle.
    const double size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    cairo_translate(cr, rect.left + (rect.right - rect.left - size) / 2,
                    rect.top + (rect.bottom - rect.top - size) / 2);
    // At least 1.5 pixels, so a small tick stays visible: size 10 would give 1.4, size 16 gives
    // 2.24.
    const double stroke = std::max(1.5, size * 0.14);
    auto point = [cr, size](double x, double y, bool first) {
        if (first)
            cairo_move_to(cr, x * size, y * size);
        else
            cairo_line_to(cr, x * size, y * size);
    };
    auto triangle = [&](double x0, double y0, double x1, double y1, double x2, double y2) {
        point(x0, y0, true);
        point(x1, y1, false);
        point(x2, y2, false);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    // Bars are rounded to whole pixels of the square and are never thinner than one: at size 4 a
    // thickness of 0.1 rounds to 0 and is drawn as 1.
    auto bar = [&](double x, double y, double w, double h) {
        cairo_rectangle(cr, std::round(x * size), std::round(y * size), std::max(1.0, std::round(w * size)),
                        std::max(1.0, std::round(h * size)));
        cairo_fill(cr);
    };
    switch (glyph) {
    case Glyph::CheckMark:
        point(0.2, 0.52, true);
        point(0.42, 0.74, false);
        point(0.8, 0.28, false);
        cairo_set_line_width(cr, stroke);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    case Glyph::Indeterminate:
        bar(0.25, 0.25, 0.5, 0.5);
        break;
    case Glyph::RadioDot:
        cairo_arc(cr, size / 2, size / 2, size * 0.25, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Glyph::ArrowUp:
        triangle(0.2, 0.66, 0.8, 0.66, 0.5, 0.34);
        break;
    case Glyph::ArrowDown:
        triangle(0.2, 0.34, 0.8, 0.34, 0.5, 0.66);
        break;
    case Glyph::ArrowLeft:
        triangle(0.66, 0.2, 0.66, 0.8, 0.34, 0.5);
        break;
    case Glyph::ArrowRight:
        triangle(0.34, 0.2, 0.34, 0.8, 0.66, 0.5);
        break;
    case Glyph::SizeGripper:
        cairo_set_line_width(cr, 1.0);
        // Three parallel diagonals from the bottom edge to the right edge, cutting the corner at
        // 0.3, 0.6 and 0.9 of the side.
        for (int k = 1; k <= 3; ++k) {
            const double d = k * 0.3;
            point(1.0 - d, 1.0, true);
            point(1.0, 1.0 - d, false);
        }
        cairo_stroke(cr);
        break;
    case Glyph::Plus:
    case Glyph::Minus:
        cairo_set_line_width(cr, 1.0);
        // The half pixel centres the one-pixel line on whole pixels: at size 11 the box runs from
        // 1.5 to 9.5 and covers pixels 1 to 9.
        cairo_rectangle(cr, std::round(size * 0.1) + 0.5, std::round(size * 0.1) + 0.5, std::round(size * 0.8) - 1,
                        std::round(size * 0.8) - 1);
        cairo_stroke(cr);
        bar(0.28, 0.46, 0.44, 0.1);
        // A plus is the minus with an upright bar added.
        if (glyph == Glyph::Plus)
            bar(0.46, 0.28, 0.1, 0.44);
        break;
    }
    m_impl->End();
}
