/*
 * Keeps PNG bytes for each module, kind and name in one map behind a mutex, and decodes them
 * afresh at each load. A load runs from ReadResource (or a file) through Scaled, where a size is
 * asked for, to MakeObject, which makes the bitmap or icon. The surface reference is handed along
 * this chain, each step releasing it or passing it on. A module must register its images before
 * loading them.
 */
#include "platform/ui/BitmapResources.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/PngFile.h"
#include "platform/ui/Theme.h"

namespace {

// The kind is part of the key, so a bitmap and an icon may have the same name.
typedef std::tuple<HINSTANCE, UINT, std::string> ResourceKey;

std::mutex g_mutex;
std::map<ResourceKey, std::vector<unsigned char>> g_images;

// Numbers as "#n"; texts compared without regard to ASCII case, as resource names are.
std::string NameKey(LPCSTR name)
{
    // MAKEINTRESOURCEA stores a number in the pointer itself, so a value below 65536 must not be
    // read as text. 101 gives "#101", the same key as the text "#101"; "logo" gives "LOGO".
    const uintptr_t value = reinterpret_cast<uintptr_t>(name);
    if ((value >> 16) == 0)
        return "#" + std::to_string(value);
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return key;
}

// A new surface of the registered image; null when there is none or it is not a PNG image.
cairo_surface_t* ReadResource(HINSTANCE module, LPCSTR name, UINT type)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    // The bytes are copied under the lock and decoded after it, so a slow decode holds up no other
    // thread and the entry may be replaced or erased meanwhile.
    std::vector<unsigned char> bytes;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto found = g_images.find(ResourceKey(module, type, NameKey(name)));
        if (found == g_images.end())
            return nullptr;
        bytes = found->second;
    }
    return ReadPngData(bytes.data(), bytes.size());
}

// The image scaled to cx by cy (0: its own size each way); takes the reference it is given.
cairo_surface_t* Scaled(cairo_surface_t* image, int cx, int cy)
{
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // With nothing to scale, the caller's own reference goes back; otherwise it is released below
    // and a new surface returned.
    if ((cx <= 0 || cx == width) && (cy <= 0 || cy == height))
        return image;
    // A size not given keeps the image's own and does not follow the other in proportion: a 32 by
    // 16 image with cx 64 and cy 0 becomes 64 by 16.
    cx = cx > 0 ? cx : width;
    cy = cy > 0 ? cy : height;
    cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(scaled);
    cairo_scale(cr, double(cx) / width, double(cy) / height);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    return scaled;
}

// A bitmap or icon object of the image; takes the reference.
HANDLE MakeObject(cairo_surface_t* image, UINT type)
{
    if (image == nullptr)
        return nullptr;
    // This copies the pixels, so the reference can be released at once; it also turns a surface
    // that failed in Scaled into null.
    HBITMAP bitmap = CreateBitmapFromSurface(image);
    cairo_surface_destroy(image);
    if (type == IMAGE_BITMAP || bitmap == nullptr)
        return bitmap;
    // The icon is made by way of a temporary bitmap, which can go because the icon has its own
    // copy.
    HICON icon = CreateIconFromBitmap(bitmap, nullptr, CLR_NONE);
    DeleteObject(bitmap);
    return icon;
}

} // namespace

BOOL RegisterImageResource(HINSTANCE module, LPCSTR name, UINT type, const void* data, size_t size)
{
    if (module == nullptr || name == nullptr || data == nullptr ||
        (type != IMAGE_BITMAP && type != IMAGE_ICON))
        return FALSE;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::lock_guard<std::mutex> lock(g_mutex);
    // A second registration under the same key replaces the bytes; objects loaded earlier keep
    // their own pixels.
    g_images[ResourceKey(module, type, NameKey(name))].assign(bytes, bytes + size);
    return TRUE;
}

void UnregisterImageResources(HINSTANCE module)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_images.begin(); it != g_images.end();) {
        // erase returns the next entry, so the iterator moves on by itself only when nothing was
        // erased.
        if (std::get<0>(it->first) == module)
            it = g_images.erase(it);
        else
            ++it;
    }
}

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name)
{
    return MakeObject(ReadResource(module, name, IMAGE_BITMAP), IMAGE_BITMAP);
}

HICON LoadIconA(HINSTANCE module, LPCSTR name)
{
    return MakeObject(ReadResource(module, name, IMAGE_ICON), IMAGE_ICON);
}

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_BITMAP && type != IMAGE_ICON)
        return nullptr;
    cairo_surface_t* image = nullptr;
    if (flags & LR_LOADFROMFILE) {
        // A resource number is no path, so it is refused before it could be read as text.
        if (name != nullptr && (reinterpret_cast<uintptr_t>(name) >> 16) != 0)
            image = ReadPngFile(name);
    } else {
        image = ReadResource(module, name, type);
    }
    if (image == nullptr)
        return nullptr;
    // Without LR_DEFAULTSIZE a 0 stays 0, which Scaled takes as the image's own size.
    if (type == IMAGE_ICON && (flags & LR_DEFAULTSIZE)) {
        cx = cx != 0 ? cx : Theme::IconSize;
        cy = cy != 0 ? cy : Theme::IconSize;
    }
    return MakeObject(Scaled(image, cx, cy), type);
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int, COLORREF mask,
                                UINT type, UINT)
{
    if (type != IMAGE_BITMAP || cx <= 0)
        return nullptr;
    HBITMAP bitmap = LoadBitmapA(module, name);
    if (bitmap == nullptr)
        return nullptr;
    // The strip's height becomes the image height: a strip 64 by 16 with cx 16 makes a list of 16
    // by 16 images.
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HIMAGELIST list = ImageList_Create(cx, info.bmHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
    if (list != nullptr && ImageList_AddMasked(list, bitmap, mask) < 0) {
        ImageList_Destroy(list);
        list = nullptr;
    }
    // The bitmap was only needed to fill the list and is deleted whether or not that worked.
    DeleteObject(bitmap);
    return list;
}
