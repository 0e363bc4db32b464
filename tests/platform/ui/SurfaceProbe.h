// Test helpers over image surfaces: a canvas to draw on, what landed where, and a surface as PNG bytes.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/ui/Gdi.h"

namespace KivTest {

// A width by height ARGB32 surface filled with one opaque colour.
class Canvas
{
public:
    Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_surface_t* Surface() const { return m_surface; }
    COLORREF Background() const { return m_background; }
    RECT Bounds() const;
    // The colour at x, y (unpremultiplied) and its alpha.
    COLORREF Pixel(int x, int y) const;
    int Alpha(int x, int y) const;
    // Pixels inside rect (clipped to the canvas) that differ from the background.
    int Ink(const RECT& rect) const;
    int Ink() const { return Ink(Bounds()); }
    // The smallest rectangle holding every pixel that differs from the background; empty for none.
    RECT InkBounds() const;
    // Keeps the picture as name in the test output folder, for a person to look at.
    void Keep(const std::string& name) const;

private:
    cairo_surface_t* m_surface;
    COLORREF m_background;
};

// The surface encoded as a PNG file's bytes.
std::string PngBytes(cairo_surface_t* surface);

} // namespace KivTest
