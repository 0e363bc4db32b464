// The images of CDrawContext: bitmaps, icons and image-list images, with a transparent colour or
// greyed for a disabled control.
#include "platform/ui/Bitmap.h"
#include "platform/ui/DrawContextImpl.h"

namespace {

// A copy of an ARGB32 image with the pixels of a colour transparent, or grey and faded.
cairo_surface_t* Filtered(cairo_surface_t* image, COLORREF transparent, UINT style)
{
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // The filters work on a copy, so the caller's image stays as it was. Painting it into ARGB32
    // also gives the loop below the 32-bit pixels it reads. The caller destroys the copy.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The colour has to go before the greying, which would change the pixels it is compared with.
    if (transparent != CLR_NONE)
        ClearColour(copy, transparent);
    if (!(style & IMAGE_STYLE_DISABLED))
        return copy;
    cairo_surface_flush(copy);
    unsigned char* data = cairo_image_surface_get_data(copy);
    const int stride = cairo_image_surface_get_stride(copy);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Grey from the premultiplied channels, halfway to white, at half the alpha.
            const uint32_t pixel = row[x];
            const uint32_t a = pixel >> 24;
            const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Opaque red (a 255, r 255) gives grey 76, faded (76 + 255) / 4 = 82 and alpha 127. As
            // no premultiplied channel exceeds its alpha, faded never exceeds half the alpha and
            // the result is a valid premultiplied pixel too.
            const uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
            const uint32_t faded = (grey + a) / 4;
            row[x] = ((a / 2) << 24) | (faded << 16) | (faded << 8) | faded;
        }
    }
    // Cairo must be told that the pixels were changed behind its back, as it had to be flushed
    // before they were read.
    cairo_surface_mark_dirty(copy);
    return copy;
}

} // namespace

void CDrawContext::DrawImage(cairo_surface_t* image, const RECT* part, int x, int y, int cx, int cy,
                             COLORREF transparent, UINT style)
{
    if (image == nullptr || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const RECT whole{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    RECT source = whole;
    // A part reaching over the image's edge is cropped to it, and what remains is drawn with its
    // top left at x, y. A part wholly outside draws nothing.
    if (part != nullptr && !IntersectRect(&source, part, &whole))
        return;
    const int width = source.right - source.left, height = source.bottom - source.top;
    if (width <= 0 || height <= 0)
        return;
    if (cx <= 0)
        cx = width;
    if (cy <= 0)
        cy = height;

    cairo_surface_t* drawn = image;
    if (transparent != CLR_NONE || (style & IMAGE_STYLE_DISABLED))
        drawn = Filtered(image, transparent, style);
    m_impl->Begin();
    cairo_t* cr = m_impl->cr;
    // Painting would show the whole image, so the clip limits it to the part. It is set before the
    // scaling because x, y, cx and cy are client pixels.
    cairo_rectangle(cr, x, y, cx, cy);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, double(cx) / width, double(cy) / height);
    // After the scaling, offsets count in image pixels: for a part from 16 to 32 drawn at x 100
    // with cx 32, the scale is 2 and image column 16 lands on 100.
    cairo_set_source_surface(cr, drawn, -source.left, -source.top);
    // Smoothing is for resized images only; at its own size an image keeps its hard pixel edges.
    if (cx != width || cy != height)
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    else
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    m_impl->End();
    // Only the filtered copy belongs to this method; image remains the caller's.
    if (drawn != image)
        cairo_surface_destroy(drawn);
}

// The surface got from the handle is released here once DrawImage is done with it.
void CDrawContext::DrawBitmap(HBITMAP bitmap, int x, int y, const RECT* part, COLORREF transparent, UINT style)
{
    cairo_surface_t* image = BitmapImage(bitmap);
    if (image == nullptr)
        return;
    DrawImage(image, part, x, y, 0, 0, transparent, style);
    cairo_surface_destroy(image);
}

// Takes no transparent colour: the icon's image is drawn with the alpha it has.
void CDrawContext::DrawIcon(HICON icon, int x, int y, int cx, int cy, UINT style)
{
    cairo_surface_t* image = IconImage(icon);
    if (image == nullptr)
        return;
    DrawImage(image, nullptr, x, y, cx, cy, CLR_NONE, style);
    cairo_surface_destroy(image);
}
