// Stands in for the image-list functions of the common controls: a row of equal-sized images
// (each cx by cy) that controls draw from and hand out as icons. Images are added from bitmap
// strips, cut left to right, with a mask colour or a mask bitmap giving the transparent pixels.
// Leaves out overlays, drag images, replacing (but for appending an icon) and removing images, and
// the background colour.
//
// Handles live in the GDI object table (Gdi.h): never reused, refused once destroyed. Safe from
// any thread.
#pragma once

#include "platform/ui/Gdi.h"

typedef HANDLE HIMAGELIST;

// ImageList_Create flags: the colour depth is always 32 bits with alpha here; ILC_MASK is kept.
constexpr UINT ILC_MASK = 0x00000001;
constexpr UINT ILC_COLOR = 0x00000000;
constexpr UINT ILC_COLOR4 = 0x00000004;
constexpr UINT ILC_COLOR8 = 0x00000008;
constexpr UINT ILC_COLOR16 = 0x00000010;
constexpr UINT ILC_COLOR24 = 0x00000018;
constexpr UINT ILC_COLOR32 = 0x00000020;

// ImageList_Draw and ImageList_GetIcon styles.
constexpr UINT ILD_NORMAL = 0x00000000;      // transparent where the mask says, as ILD_TRANSPARENT
constexpr UINT ILD_TRANSPARENT = 0x00000001; // transparent where the mask says

// A new empty list of cx by cy images; null for a size that is not positive. initial and grow
// are accepted and unused (the list grows as needed).
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);

// Ends the list; FALSE for a handle that is not a live image list.
BOOL ImageList_Destroy(HIMAGELIST list);

// The number of images; 0 for a handle that is not a live image list.
int ImageList_GetImageCount(HIMAGELIST list);

// The size of each image; FALSE for a handle that is not a live image list.
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);

// Appends the images of a bitmap strip: as many as whole widths of cx fit in the bitmap's width
// (at least one: a narrower or shorter bitmap is one image, the rest transparent), each cut at
// the top. With a mask bitmap, its white pixels are transparent; with a mask colour (CLR_NONE:
// none), the pixels of that colour. The bitmaps are copied and stay the caller's. Answers the
// index of the first image added, -1 for a bad list or bitmap.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);

// With index -1 (ImageList_AddIcon) appends the icon's image, scaled to the list's size; the icon
// stays the caller's. Answers the index of the image added, -1 for a bad list or icon, and for any
// other index (replacing an image is left out).
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon)
{
    return ImageList_ReplaceIcon(list, -1, icon);
}

// A new icon of the image at index (the caller destroys it with DestroyIcon); null for a bad
// list or index. flags (ILD_*) are accepted; the icon is transparent where the image is.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);

// Draws the image at index with its top left at x, y through the DC; FALSE for a bad list, index
// or DC.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
