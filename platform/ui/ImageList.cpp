#include "platform/ui/ImageList.h"

#include <algorithm>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/GdiObjects.h"

namespace {

std::shared_ptr<GdiImageList> FindList(HIMAGELIST list)
{
    std::shared_ptr<GdiObject> object = FindGdiObject(list, GdiKind::ImageList);
    return object == nullptr ? nullptr : object->imageList;
}

// Makes the pixels transparent where the mask is white.
void ApplyMask(cairo_surface_t* image, cairo_surface_t* mask, int left)
{
    cairo_surface_flush(image);
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* maskData = cairo_image_surface_get_data(mask);
    const int maskStride = cairo_image_surface_get_stride(mask);
    const int width = std::min(cairo_image_surface_get_width(image), cairo_image_surface_get_width(mask) - left);
    const int height = std::min(cairo_image_surface_get_height(image), cairo_image_surface_get_height(mask));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        auto* maskRow = reinterpret_cast<const uint32_t*>(maskData + y * maskStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t m = maskRow[left + x];
            const uint32_t luma = (((m >> 16) & 0xFF) + ((m >> 8) & 0xFF) + (m & 0xFF)) / 3;
            if ((m >> 24) == 0xFF && luma >= 0x80)
                row[x] = 0;
        }
    }
    cairo_surface_mark_dirty(image);
}

int AddStrip(HIMAGELIST handle, HBITMAP bitmap, HBITMAP maskBitmap, COLORREF maskColour)
{
    std::shared_ptr<GdiImageList> list = FindList(handle);
    cairo_surface_t* strip = BitmapImage(bitmap);
    cairo_surface_t* mask = maskBitmap != nullptr ? BitmapImage(maskBitmap) : nullptr;
    int first = -1;
    if (list != nullptr && strip != nullptr && (maskBitmap == nullptr || mask != nullptr)) {
        std::vector<cairo_surface_t*> images;
        const int count = std::max(1, cairo_image_surface_get_width(strip) / list->cx);
        for (int i = 0; i < count; ++i) {
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy);
            cairo_t* cr = cairo_create(image);
            cairo_set_source_surface(cr, strip, -i * list->cx, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            if (maskColour != CLR_NONE)
                ClearColour(image, maskColour);
            if (mask != nullptr)
                ApplyMask(image, mask, i * list->cx);
            images.push_back(image);
        }
        std::lock_guard<std::mutex> lock(list->mutex);
        first = static_cast<int>(list->images.size());
        list->images.insert(list->images.end(), images.begin(), images.end());
    }
    if (mask != nullptr)
        cairo_surface_destroy(mask);
    if (strip != nullptr)
        cairo_surface_destroy(strip);
    return first;
}

// A new reference to the image at index, or null.
cairo_surface_t* ImageAt(HIMAGELIST handle, int index)
{
    std::shared_ptr<GdiImageList> list = FindList(handle);
    if (list == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(list->mutex);
    if (index < 0 || index >= static_cast<int>(list->images.size()))
        return nullptr;
    return cairo_surface_reference(list->images[index]);
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto object = std::make_shared<GdiObject>();
    object->kind = GdiKind::ImageList;
    object->imageList = std::make_shared<GdiImageList>();
    object->imageList->cx = cx;
    object->imageList->cy = cy;
    return AddGdiObject(std::move(object));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    return RemoveGdiObject(list, GdiKind::ImageList) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    std::shared_ptr<GdiImageList> list = FindList(handle);
    if (list == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(list->mutex);
    return static_cast<int>(list->images.size());
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    std::shared_ptr<GdiImageList> list = FindList(handle);
    if (list == nullptr || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    return AddStrip(list, image, mask, CLR_NONE);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    return AddStrip(list, image, nullptr, mask);
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    std::shared_ptr<GdiImageList> list = FindList(handle);
    if (list == nullptr || index != -1)
        return -1;
    cairo_surface_t* source = IconImage(icon);
    if (source == nullptr)
        return -1;
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy);
    cairo_t* cr = cairo_create(image);
    if (width > 0 && height > 0)
        cairo_scale(cr, static_cast<double>(list->cx) / width, static_cast<double>(list->cy) / height);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    std::lock_guard<std::mutex> lock(list->mutex);
    list->images.push_back(image);
    return static_cast<int>(list->images.size()) - 1;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT)
{
    cairo_surface_t* image = ImageAt(list, index);
    if (image == nullptr)
        return nullptr;
    HBITMAP bitmap = CreateBitmapFromSurface(image);
    cairo_surface_destroy(image);
    HICON icon = CreateIconFromBitmap(bitmap, nullptr, CLR_NONE);
    DeleteObject(bitmap);
    return icon;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    if (context == nullptr)
        return FALSE;
    cairo_surface_t* image = ImageAt(list, index);
    if (image == nullptr)
        return FALSE;
    context->DrawImage(image, nullptr, x, y);
    cairo_surface_destroy(image);
    return TRUE;
}
