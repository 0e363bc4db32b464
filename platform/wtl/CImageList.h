// Stands in for WTL's CImageList (atlctrls.h): the handle of an image list (m_hImageList,
// public, as in WTL) with the ImageList_* functions (ImageList.h, Resources.h) as members. The
// object owns nothing by itself: Destroy ends the list, destroying the object leaves it alone.
// Leaves out drag images, overlays, replacing and removing images, and the background colour.
#pragma once

#include "platform/atl/AtlBaseModule.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Resources.h"

class CImageList
{
public:
    HIMAGELIST m_hImageList;

    CImageList(HIMAGELIST list = nullptr) : m_hImageList(list) {} // implicit, as in WTL
    CImageList& operator=(HIMAGELIST list)
    {
        m_hImageList = list;
        return *this;
    }
    operator HIMAGELIST() const { return m_hImageList; } // intended implicit conversion, as in WTL

    void Attach(HIMAGELIST list) { m_hImageList = list; }
    HIMAGELIST Detach()
    {
        HIMAGELIST list = m_hImageList;
        m_hImageList = nullptr;
        return list;
    }
    bool IsNull() const { return m_hImageList == nullptr; }

    // A new empty list of cx by cy images (ILC_* flags).
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow)
    {
        m_hImageList = ::ImageList_Create(cx, cy, flags, initial, grow);
        return m_hImageList != nullptr;
    }
    // A list of the bitmap strip the module's resource instance (_AtlBaseModule) registered under
    // that id (or name), cut into images cx wide, the pixels of the mask colour transparent.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask)
    {
        return Create(MAKEINTRESOURCEA(static_cast<WORD>(bitmapId)), cx, grow, mask);
    }
    BOOL Create(LPCSTR bitmap, int cx, int grow, COLORREF mask)
    {
        m_hImageList =
            ::ImageList_LoadImageA(_AtlBaseModule.GetResourceInstance(), bitmap, cx, grow, mask, IMAGE_BITMAP, 0);
        return m_hImageList != nullptr;
    }
    BOOL Destroy()
    {
        if (m_hImageList == nullptr)
            return FALSE;
        const BOOL destroyed = ::ImageList_Destroy(m_hImageList);
        m_hImageList = nullptr;
        return destroyed;
    }

    int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }
    BOOL GetIconSize(int& cx, int& cy) const { return ::ImageList_GetIconSize(m_hImageList, &cx, &cy); }
    BOOL GetIconSize(SIZE& size) const
    {
        int cx = 0;
        int cy = 0;
        const BOOL known = ::ImageList_GetIconSize(m_hImageList, &cx, &cy);
        size = SIZE{cx, cy};
        return known;
    }

    // Appends the images of a bitmap strip (the mask bitmap's white pixels, or the pixels of the
    // mask colour, transparent); answers the index of the first, -1 on failure.
    int Add(HBITMAP bitmap, HBITMAP mask = nullptr) { return ::ImageList_Add(m_hImageList, bitmap, mask); }
    int AddMasked(HBITMAP bitmap, COLORREF mask) { return ::ImageList_AddMasked(m_hImageList, bitmap, mask); }

    // A new icon of an image, which the caller destroys (DestroyIcon); null for a bad index.
    HICON GetIcon(int index, UINT flags = ILD_NORMAL) const { return ::ImageList_GetIcon(m_hImageList, index, flags); }
    HICON ExtractIcon(int index) const { return ::ImageList_GetIcon(m_hImageList, index, ILD_NORMAL); }

    BOOL Draw(HDC dc, int index, int x, int y, UINT style) const
    {
        return ::ImageList_Draw(m_hImageList, index, dc, x, y, style);
    }
};
