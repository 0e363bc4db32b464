/*
 * Supplies a cairo surface of known colour to draw on and finds out afterwards which pixels
 * changed. Pixel and Alpha both read through Raw, and the ink methods count a pixel as drawn when
 * it is no longer opaque or its colour is not the background's. The canvas owns its surface from
 * constructor to destructor, so a pointer taken from it must not outlive it.
 */
#include "SurfaceProbe.h"

#include <algorithm>

#include "platform/ui/PngFile.h"
#include "support/TestOutput.h"

namespace KivTest {

namespace {

// Returns the premultiplied pixel without checking x and y, which must lie inside the surface.
uint32_t Raw(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
}

} // namespace

Canvas::Canvas(int width, int height, COLORREF background)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_background(background)
{
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_rgb(cr, GetRValue(background) / 255.0, GetGValue(background) / 255.0,
                         GetBValue(background) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Canvas::~Canvas()
{
    cairo_surface_destroy(m_surface);
}

RECT Canvas::Bounds() const
{
    return RECT{0, 0, cairo_image_surface_get_width(m_surface), cairo_image_surface_get_height(m_surface)};
}

COLORREF Canvas::Pixel(int x, int y) const
{
    const uint32_t p = Raw(m_surface, x, y);
    const uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    // Undoes the premultiplication, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128
    // = 128. The cap holds a channel larger than its alpha at 255.
    auto channel = [a](uint32_t c) { return static_cast<BYTE>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    return RGB(channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF));
}

int Canvas::Alpha(int x, int y) const
{
    return static_cast<int>(Raw(m_surface, x, y) >> 24);
}

int Canvas::Ink(const RECT& rect) const
{
    const RECT b = Bounds();
    int count = 0;
    for (LONG y = std::max(rect.top, b.top); y < std::min(rect.bottom, b.bottom); ++y) {
        for (LONG x = std::max(rect.left, b.left); x < std::min(rect.right, b.right); ++x) {
            if (Alpha(x, y) != 255 || Pixel(x, y) != m_background)
                ++count;
        }
    }
    return count;
}

RECT Canvas::InkBounds() const
{
    const RECT b = Bounds();
    // Starts inside out, so the first drawn pixel sets all four sides. Right and bottom are
    // exclusive: a lone pixel at 3, 4 gives 3, 4, 5 turned into the rectangle {3, 4, 4, 5}.
    RECT ink{b.right, b.bottom, 0, 0};
    for (LONG y = 0; y < b.bottom; ++y) {
        for (LONG x = 0; x < b.right; ++x) {
            if (Alpha(x, y) != 255 || Pixel(x, y) != m_background) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    }
    return ink.right > ink.left ? ink : RECT{0, 0, 0, 0};
}

void Canvas::Keep(const std::string& name) const
{
    const std::string path = TestOutputPath(name);
    if (!path.empty())
        WritePngFile(m_surface, nullptr, path.c_str());
}

std::string PngBytes(cairo_surface_t* surface)
{
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo delivers the file in pieces, in order, so each is appended to the string
            // passed as closure.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

} // namespace KivTest
