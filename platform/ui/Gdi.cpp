/*
 * Implements the GDI calls over two lookups: an HDC leads to its CDrawContext, which does the
 * drawing and holds the text state, and an object handle leads to a shared GdiObject in the handle
 * table. A call whose lookup fails answers its failure value and draws nothing. Brushes are
 * reduced to a plain colour before they reach the context, with CLR_NONE meaning that nothing is
 * painted. The stock brushes and the default font are made together, on the first call that needs
 * one of them.
 */
#include "platform/ui/Gdi.h"

#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/GdiObjects.h"
#include "platform/ui/Theme.h"

namespace {

// COLOR_MENUBAR is taken as the highest system colour index, so this is the number of indices from
// 0.
constexpr int kSystemColours = COLOR_MENUBAR + 1;

// Handles of the shared objects, each array indexed directly by the number the caller passes: a
// stock brush constant or a COLOR_* index. The objects themselves are owned by the handle table.
struct StockObjects
{
    HGDIOBJ brushes[NULL_BRUSH + 1] = {};
    HGDIOBJ colourBrushes[kSystemColours] = {};
    HFONT guiFont = nullptr;
};

HGDIOBJ AddStockBrush(COLORREF colour)
{
    auto object = std::make_shared<GdiObject>();
    object->kind = GdiKind::Brush;
    object->stock = true;
    object->colour = colour;
    return AddGdiObject(std::move(object));
}

// The static is initialised once even when several threads arrive together, so each caller sees
// the same handles. The system colour brushes keep the colour GetSysColor gave at that moment.
const StockObjects& Stock()
{
    static const StockObjects stock = [] {
        StockObjects s;
        // In the order of the constants WHITE_BRUSH (0) to NULL_BRUSH (5), since the position is
        // the stock number.
        constexpr COLORREF kStockColours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                              RGB(64, 64, 64),    RGB(0, 0, 0),       CLR_NONE};
        static_assert(std::size(kStockColours) == NULL_BRUSH + 1, "one colour per stock brush");
        for (int i = 0; i <= NULL_BRUSH; ++i)
            s.brushes[i] = AddStockBrush(kStockColours[i]);
        for (int i = 0; i < kSystemColours; ++i)
            s.colourBrushes[i] = AddStockBrush(GetSysColor(i));
        LOGFONTA font{};
        font.lfHeight = -11;
        font.lfWeight = FW_NORMAL;
        strcpy(font.lfFaceName, "MS Shell Dlg");
        std::shared_ptr<GdiObject> object = MakeFontObject(font);
        // Marked before it enters the table, so that no DeleteObject can find it unmarked. The
        // face name above ends within its array, so the object is not null.
        object->stock = true;
        s.guiFont = AddGdiObject(std::move(object));
        return s;
    }();
    return stock;
}

// The colour a brush paints: a brush object's, or a system colour given as its index plus one.
// False for a handle that is neither; CLR_NONE for the null brush.
bool BrushColour(HBRUSH brush, COLORREF& colour)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    // Small values are not looked up as handles: COLOR_WINDOW + 1 arrives here as that number and
    // yields GetSysColor(COLOR_WINDOW). Zero is excluded, as it would give index -1, and goes on
    // to the table lookup.
    if (value >= 1 && value <= static_cast<uintptr_t>(kSystemColours)) {
        colour = GetSysColor(static_cast<int>(value - 1));
        return true;
    }
    std::shared_ptr<GdiObject> object = FindGdiObject(brush, GdiKind::Brush);
    if (object == nullptr)
        return false;
    colour = object->colour;
    return true;
}

} // namespace

HFONT DefaultGuiFont()
{
    return Stock().guiFont;
}

HGDIOBJ GetStockObject(int object)
{
    const StockObjects& stock = Stock();
    // Numbers between NULL_BRUSH and DEFAULT_GUI_FONT, 6 to 16, match neither test and answer
    // null.
    if (object >= 0 && object <= NULL_BRUSH)
        return stock.brushes[object];
    if (object == DEFAULT_GUI_FONT)
        return stock.guiFont;
    return nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto object = std::make_shared<GdiObject>();
    object->kind = GdiKind::Brush;
    // Clearing the top byte keeps a caller's colour from equalling CLR_NONE: 0xFFFFFFFF becomes
    // 0x00FFFFFF, a white brush rather than one that paints nothing.
    object->colour = colour & 0x00FFFFFFu;
    return AddGdiObject(std::move(object));
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kSystemColours)
        return nullptr;
    return Stock().colourBrushes[index];
}

BOOL DeleteObject(HGDIOBJ object)
{
    // Icons, image lists and DCs share the table but are not tried, so their handles answer FALSE
    // and stay alive. A stock object answers TRUE from RemoveGdiObject without being removed.
    for (GdiKind kind : {GdiKind::Brush, GdiKind::Font, GdiKind::Bitmap}) {
        if (RemoveGdiObject(object, kind))
            return TRUE;
    }
    return FALSE;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer)
{
    std::shared_ptr<GdiObject> object = FindAnyGdiObject(handle);
    if (object == nullptr)
        return 0;
    if (object->kind == GdiKind::Bitmap) {
        if (buffer == nullptr)
            return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP)))
            return 0;
        // Filled locally and copied whole, so fields not set below reach the caller as zero. At 32
        // bits a pixel, a bitmap 10 pixels wide reports 40 bytes a row.
        BITMAP bitmap{};
        bitmap.bmWidth = cairo_image_surface_get_width(object->image);
        bitmap.bmHeight = cairo_image_surface_get_height(object->image);
        bitmap.bmWidthBytes = bitmap.bmWidth * 4;
        bitmap.bmPlanes = 1;
        bitmap.bmBitsPixel = 32;
        memcpy(buffer, &bitmap, sizeof bitmap);
        return sizeof bitmap;
    }
    if (object->kind == GdiKind::Font) {
        if (buffer == nullptr)
            return sizeof(LOGFONTA);
        if (size < static_cast<int>(sizeof(LOGFONTA)))
            return 0;
        memcpy(buffer, &object->logFont, sizeof(LOGFONTA));
        return sizeof(LOGFONTA);
    }
    return 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    if (context == nullptr)
        return nullptr;
    return context->SelectFont(object);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    COLORREF colour = 0;
    if (context == nullptr || rect == nullptr || !BrushColour(brush, colour))
        return 0;
    // The null brush is a valid brush, so the call still answers 1 though nothing is drawn.
    if (colour != CLR_NONE)
        context->FillRect(*rect, colour);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    COLORREF colour = 0;
    if (context == nullptr || rect == nullptr || !BrushColour(brush, colour))
        return 0;
    if (colour != CLR_NONE)
        context->FrameRect(*rect, colour);
    return 1;
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    if (context == nullptr || text == nullptr || rect == nullptr)
        return 0;
    return context->DrawText(text, count, *rect, format);
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    return context == nullptr ? CLR_INVALID : context->SetTextColor(colour);
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    return context == nullptr ? CLR_INVALID : context->SetBkColor(colour);
}

int SetBkMode(HDC dc, int mode)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    return context == nullptr ? 0 : context->SetBkMode(mode);
}

COLORREF GetTextColor(HDC dc)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    return context == nullptr ? CLR_INVALID : context->TextColor();
}

COLORREF GetBkColor(HDC dc)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    return context == nullptr ? CLR_INVALID : context->BkColor();
}

int GetBkMode(HDC dc)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    return context == nullptr ? 0 : context->BkMode();
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    // Null text is accepted with a count of 0. Unlike DrawTextA, a count of -1 is refused here
    // rather than read as "up to the zero".
    if (context == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    *size = context->MeasureText(text, count);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    if (context == nullptr || rect == nullptr)
        return FALSE;
    context->FocusRect(*rect);
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT)
{
    CDrawContext* context = DrawContextFromHdc(dc);
    SIZE size;
    // The size itself is not used; asking for it tells whether the icon handle is good before
    // anything is drawn.
    if (context == nullptr || !GetIconSize(icon, &size))
        return FALSE;
    context->DrawIcon(icon, x, y, cx, cy);
    return TRUE;
}
