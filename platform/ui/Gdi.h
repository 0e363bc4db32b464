// Stands in for the few GDI objects and calls that controls use through an HDC: colours, brushes,
// stock objects, SelectObject/DeleteObject/GetObjectA, FillRect/FrameRect, DrawTextA,
// SetTextColor/SetBkColor/SetBkMode, GetTextExtentPoint32A, DrawFocusRect, DrawIconEx. Each is a
// thin wrapper over the HDC's drawing context (DrawContext.h). Leaves out pens, regions, paths,
// memory DCs (a bitmap cannot be selected into a DC), mapping modes and raster operations.
//
// GDI objects (brushes, fonts, bitmaps, icons, image lists) and DCs are handles in the window
// system's one handle space, never reused: a deleted or made-up handle is refused (0/FALSE), never
// followed. Stock objects live for the process; deleting one does nothing and answers TRUE. Safe
// from any thread.
#pragma once

#include "platform/ui/Rect.h"
#include "platform/win32/WinTypes.h"

// Handles of this family, as without STRICT: the same opaque pointer type as the others.
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;

// A colour: 0x00BBGGRR.
typedef DWORD COLORREF;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu; // a failed colour call
constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;    // no colour (no mask colour, no background)
constexpr COLORREF CLR_DEFAULT = 0xFF000000u; // the default colour of an image list

// GetStockObject.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5; // paints nothing
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int DEFAULT_GUI_FONT = 17; // "MS Shell Dlg" 8: the theme's dialog font (Theme.h)

// SetBkMode.
constexpr int TRANSPARENT = 1; // text is drawn over what is there
constexpr int OPAQUE = 2;      // the text's cells are filled with the background colour first

// DrawTextA formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;      // single line only, as on Windows
constexpr UINT DT_BOTTOM = 0x00000008;       // single line only, as on Windows
constexpr UINT DT_WORDBREAK = 0x00000010;    // breaks lines between words to fit the width
constexpr UINT DT_SINGLELINE = 0x00000020;   // line breaks in the text show as nothing
constexpr UINT DT_EXPANDTABS = 0x00000040;   // tabs always expand here (8 average characters)
constexpr UINT DT_NOCLIP = 0x00000100;       // draws past the rectangle
constexpr UINT DT_CALCRECT = 0x00000400;     // measures only: sets the rectangle's right and bottom
constexpr UINT DT_NOPREFIX = 0x00000800;     // "&" is a plain character
constexpr UINT DT_END_ELLIPSIS = 0x00008000; // a line that does not fit ends with "…"

// DrawIconEx.
constexpr UINT DI_NORMAL = 0x0003;

// The stock object; null for an unknown number.
HGDIOBJ GetStockObject(int object);

// A brush of one colour; the caller deletes it with DeleteObject.
HBRUSH CreateSolidBrush(COLORREF colour);

// The brush of a system colour (Theme.h); a stock object. Null for an unknown index.
HBRUSH GetSysColorBrush(int index);

// Deletes a brush, font or bitmap. FALSE for a handle that is not a live GDI object.
BOOL DeleteObject(HGDIOBJ object);

// For a bitmap fills a BITMAP (Bitmap.h), for a font a LOGFONTA (Fonts.h). With buffer null the
// size needed; else the bytes copied (at most size), 0 for a handle of another kind or too small
// a buffer.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

// Makes the font the DC's current one and answers the previous one; null for an object that is
// not a live font (brushes and bitmaps cannot be selected) or a DC that is not live.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Fills the rectangle with the brush; a brush may also be a system colour index plus one
// (COLOR_WINDOW + 1), as on Windows. Answers 0 for a bad DC or brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Draws a one-pixel border inside the rectangle with the brush.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);

// Draws count bytes of text (-1: up to its zero) in the system code page into the rectangle with
// the DC's font, text colour and background mode. Answers the height of the text drawn; with
// DT_VCENTER or DT_BOTTOM the offset from the top plus that height, as on Windows. 0 on failure.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// Set the DC's text colour, background colour and background mode; each answers the previous
// value (CLR_INVALID, 0 for a bad DC or mode).
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);
int GetBkMode(HDC dc);

// The width and line height of count bytes of text in the DC's font, on one line.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);

// Draws the theme's focus rectangle (dotted) inside the rectangle.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Draws the icon at x, y scaled to cx by cy (0: its own size). step, flicker brush and flags are
// ignored: the icon is drawn as DI_NORMAL draws it.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);
