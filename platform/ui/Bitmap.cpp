/*
 * Turns cairo image surfaces into bitmap and icon handles of the GDI object table, and handles
 * back into surfaces. Images read from PNG go straight into the table through AddImage; drawings
 * and parts of bitmaps are first copied by CopyPart, so that the new object shares no pixels with
 * its source. The way back is ImageOf, which hands out a new cairo reference.
 */
#include "platform/ui/Bitmap.h"

#include "platform/ui/GdiObjects.h"
#include "platform/ui/PngFile.h"

namespace {

// Callers pass a new surface and do not release it afterwards: the reference goes into the object.
// A null image gives a null handle, so the result of a failed read or copy can be passed on
// unchecked.
HANDLE AddImage(GdiKind kind, cairo_surface_t* image)
{
    if (image == nullptr)
        return nullptr;
    auto object = std::make_shared<GdiObject>();
    object->kind = kind;
    object->image = image;
    return AddGdiObject(std::move(object));
}

cairo_surface_t* ImageOf(HANDLE handle, GdiKind kind)
{
    // The shared pointer keeps the object alive until the new reference is taken, even if another
    // thread deletes the handle meanwhile.
    std::shared_ptr<GdiObject> object = FindGdiObject(handle, kind);
    return object == nullptr ? nullptr : cairo_surface_reference(object->image);
}

// An ARGB32 copy of the part of an image, the pixels of the transparent colour cleared.
cairo_surface_t* CopyPart(cairo_surface_t* image, const RECT& part, COLORREF transparent)
{
    cairo_surface_t* copy = CopyImagePart(image, part);
    if (copy != nullptr && transparent != CLR_NONE)
        ClearColour(copy, transparent);
    return copy;
}

} // namespace

cairo_surface_t* CopyImagePart(cairo_surface_t* image, const RECT& part)
{
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.right - part.left, part.bottom - part.top);
    // cairo never returns null here: a failed surface or context carries an error status and
    // ignores drawing, so the one status check at the end is enough.
    cairo_t* cr = cairo_create(copy);
    // The negative offset brings the part's corner to 0,0: for a part from 16,0 to 32,16, source
    // pixel 16,0 lands on 0,0 of a 16 by 16 copy.
    cairo_set_source_surface(cr, image, -part.left, -part.top);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    return copy;
}

void ClearColour(cairo_surface_t* image, COLORREF colour)
{
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // COLORREF keeps red in its low byte, cairo's ARGB32 in bits 16 to 23: RGB(255, 128, 0)
    // becomes 0xFFFF8000. With alpha fixed at FF, only fully opaque pixels match.
    const uint32_t key =
        0xFF000000u | (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
            if (row[x] == key)
                row[x] = 0;
        }
    }
    // cairo must be told of pixels written directly, as it must be flushed before they are read.
    cairo_surface_mark_dirty(image);
}

HBITMAP CreateBitmapFromPng(const void* data, size_t size)
{
    return AddImage(GdiKind::Bitmap, ReadPngData(data, size));
}

HBITMAP CreateBitmapFromPngFile(const char* path)
{
    return AddImage(GdiKind::Bitmap, ReadPngFile(path));
}

HBITMAP CreateBitmapFromSurface(cairo_surface_t* surface)
{
    // The type is checked before the size is asked, since width and height exist only for image
    // surfaces.
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_surface_flush(surface);
    const RECT whole{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    if (IsRectEmpty(&whole))
        return nullptr;
    return AddImage(GdiKind::Bitmap, CopyPart(surface, whole, CLR_NONE));
}

HICON CreateIconFromBitmap(HBITMAP bitmap, const RECT* part, COLORREF transparent)
{
    cairo_surface_t* image = BitmapImage(bitmap);
    if (image == nullptr)
        return nullptr;
    const RECT whole{0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    RECT r = part != nullptr ? *part : whole;
    HICON icon = nullptr;
    // Right and bottom are exclusive: in a 32 by 32 bitmap a part may end at 32 but not at 33. An
    // empty part is refused too.
    if (r.left >= 0 && r.top >= 0 && r.right <= whole.right && r.bottom <= whole.bottom && !IsRectEmpty(&r))
        icon = AddImage(GdiKind::Icon, CopyPart(image, r, transparent));
    cairo_surface_destroy(image);
    return icon;
}

HICON CreateIconFromPng(const void* data, size_t size)
{
    return AddImage(GdiKind::Icon, ReadPngData(data, size));
}

BOOL DestroyIcon(HICON icon)
{
    return RemoveGdiObject(icon, GdiKind::Icon) ? TRUE : FALSE;
}

BOOL GetIconSize(HICON icon, LPSIZE size)
{
    std::shared_ptr<GdiObject> object = FindGdiObject(icon, GdiKind::Icon);
    if (object == nullptr || size == nullptr)
        return FALSE;
    *size = SIZE{cairo_image_surface_get_width(object->image), cairo_image_surface_get_height(object->image)};
    return TRUE;
}

cairo_surface_t* BitmapImage(HBITMAP bitmap)
{
    return ImageOf(bitmap, GdiKind::Bitmap);
}

cairo_surface_t* IconImage(HICON icon)
{
    return ImageOf(icon, GdiKind::Icon);
}
