// Stands in for a module's bitmap and icon resources and their loaders (LoadBitmapA, LoadIconA,
// LoadImageA, ImageList_LoadImageA). There are no resource sections: a module registers each image
// as PNG bytes under its HINSTANCE and the resource's name (a number as MAKEINTRESOURCEA gives it,
// or a text), and the loaders make new objects from them. Leaves out the system's own images
// (a null module), cursors and shared images (LR_SHARED is accepted; every load is a new object
// the caller deletes).
#pragma once

#include <cstddef>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageList.h"

// LoadImageA flags.
constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
constexpr UINT LR_LOADFROMFILE = 0x00000010; // name is the path of a PNG file
constexpr UINT LR_DEFAULTSIZE = 0x00000040;  // an icon of cx, cy 0 is Theme::IconSize square
constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
constexpr UINT LR_SHARED = 0x00008000;

// Not a Windows function: registers size bytes of a PNG image (copied) as the module's resource of
// that name and kind (IMAGE_BITMAP or IMAGE_ICON), replacing one registered before. FALSE for a
// null module, name or data, or another kind; the bytes are checked when loaded, not here.
BOOL RegisterImageResource(HINSTANCE module, LPCSTR name, UINT type, const void* data, size_t size);

// Not a Windows function: forgets every image the module registered (when it is unloaded).
void UnregisterImageResources(HINSTANCE module);

// The module's bitmap or icon of that name as a new object; null when there is none or its bytes
// are not a PNG image.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);
HICON LoadIconA(HINSTANCE module, LPCSTR name);

// The module's image of that name and kind (IMAGE_BITMAP or IMAGE_ICON), scaled to cx by cy when
// they are not 0 (LR_DEFAULTSIZE: an icon of 0 is Theme::IconSize square); with LR_LOADFROMFILE
// name is the path of a PNG file and module is not used. Bitmaps and icons are looked up apart,
// as on Windows. Null for anything else.
HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// A new image list of the module's bitmap strip, cut into images cx wide (the strip's height
// high), the pixels of mask (CLR_NONE: none) transparent; as ImageList_Create then
// ImageList_AddMasked. Only IMAGE_BITMAP; null when the bitmap cannot be loaded or cx is not
// positive. grow and flags are accepted and unused.
HIMAGELIST ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow, COLORREF mask,
                                UINT type, UINT flags);
