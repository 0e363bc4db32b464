// Stands in for GDI bitmaps and USER icons: HBITMAP and HICON objects holding 32-bit images with
// alpha (cairo image surfaces), made from PNG bytes or files or from a drawing, with GetObjectA
// (Gdi.h) answering a bitmap's size and DeleteObject / DestroyIcon ending them. An icon is an
// image whose transparent pixels come from a mask colour or from its own alpha. Leaves out
// device-dependent bitmaps, DIB sections, cursors and icon files (.ico): images come as PNG.
//
// Handles live in the GDI object table (Gdi.h): never reused, refused once deleted. Safe from any
// thread.
#pragma once

#include <cairo.h>

#include "platform/ui/Gdi.h"

// The kinds of image (LoadImageA, BM_SETIMAGE, STM_SETIMAGE).
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;

struct BITMAP
{
    LONG bmType; // 0
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes; // bytes per row
    WORD bmPlanes;     // 1
    WORD bmBitsPixel;  // 32
    LPVOID bmBits;     // null: the pixels are not handed out
};
typedef BITMAP* LPBITMAP;

// A bitmap of the PNG image in size bytes of data, or in the file at path; null when the bytes are
// not a PNG image that can be read.
HBITMAP CreateBitmapFromPng(const void* data, size_t size);
HBITMAP CreateBitmapFromPngFile(const char* path);

// A bitmap holding a copy of an image surface (a drawing made with cairo); null for a surface
// that is not an image surface in a usable state.
HBITMAP CreateBitmapFromSurface(cairo_surface_t* surface);

// An icon of the part (all when null) of a bitmap, the pixels of the transparent colour
// (CLR_NONE: none) made transparent; null for a handle that is not a bitmap or a part that is
// not inside it. The icon is a copy: the bitmap may be deleted afterwards.
HICON CreateIconFromBitmap(HBITMAP bitmap, const RECT* part, COLORREF transparent);

// An icon of a PNG image, its own alpha giving the transparent pixels; null as for bitmaps.
HICON CreateIconFromPng(const void* data, size_t size);

// Ends an icon; FALSE for a handle that is not a live icon.
BOOL DestroyIcon(HICON icon);

// Not Windows functions: the size of an icon (FALSE for a handle that is not one), and the image
// of a bitmap or an icon, a new reference the caller releases with cairo_surface_destroy (null for
// a handle that is not one). The image must not be changed.
BOOL GetIconSize(HICON icon, LPSIZE size);
cairo_surface_t* BitmapImage(HBITMAP bitmap);
cairo_surface_t* IconImage(HICON icon);
