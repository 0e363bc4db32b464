// The one drawing context of the window system: cairo underneath, texts laid out by pango. A
// context draws on a surface (a top-level window's backing surface) with an origin (where the
// client area of the window being painted sits on the surface) and a clip (nothing is drawn
// outside it). Coordinates are pixels of that client area, integers as in GDI: a rectangle covers
// the pixels [left, right) x [top, bottom). On a surface of scale 2 a pixel is two by two of the
// surface's.
//
// Texts come in the system code page (8-bit, as window texts are) and are converted to UTF-8
// here (CodePageText.h); bytes that do not convert draw as U+FFFD. Text offsets given to and
// answered by the text operations are byte offsets into the code-page text.
//
// The state (origin, clip, font, colours, background mode) is what an HDC holds: Handle() gives
// the HDC that the GDI wrappers of Gdi.h draw through. A context and its HDC are used on the
// thread that made them.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/ui/Gdi.h"

// Vector marks that controls draw, each centred in the rectangle it is given and scaled to fit.
enum class Glyph {
    CheckMark,     // the tick of a checked check box
    Indeterminate, // the mark of a three-state check box's third state
    RadioDot,      // the dot of a checked radio button
    ArrowUp,       // the upper half of an up-down control
    ArrowDown,     // a drop-down button; the lower half of an up-down control
    ArrowLeft,     // scrolling tabs to the left
    ArrowRight,    // scrolling tabs to the right
    SizeGripper,   // the diagonal ridges of a resizable window's corner
    Plus,          // a collapsed category
    Minus,         // an expanded category
};

// How DrawImage, DrawBitmap and DrawIcon draw.
constexpr UINT IMAGE_STYLE_NORMAL = 0;
constexpr UINT IMAGE_STYLE_DISABLED = 1; // grey and faded, for a disabled control

class CDrawContext
{
public:
    // A context that draws on surface (it takes a reference) at the scale the display gives:
    // origin is the client area's top left on the surface and clip the rectangle drawn into, both
    // in pixels at scale 1, clip in client coordinates. The font is the dialog font, the text
    // colour COLOR_WINDOWTEXT, the background colour COLOR_WINDOW and the mode OPAQUE, as a new
    // DC's are.
    CDrawContext(cairo_surface_t* surface, POINT origin, const RECT& clip, double scale = 1.0);
    // A context that draws nowhere, for measuring texts (WM_MEASUREITEM, GetDC without a window).
    CDrawContext();
    ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // The HDC of this context, made on first use and ended with it.
    HDC Handle();

    // Saves the whole state; Restore goes back to the last one saved (nothing when none is).
    void Save();
    void Restore();
    // Moves the origin by dx, dy: the clip stays on the same pixels of the surface.
    void OffsetOrigin(int dx, int dy);
    POINT Origin() const; // on the surface
    // Narrows the clip to its common part with rect, or takes rect out of it.
    void IntersectClip(const RECT& rect);
    void ExcludeClip(const RECT& rect);
    // The smallest rectangle holding the clip (empty when nothing can be drawn).
    RECT ClipBox() const;

    // The font, colours and background mode. Each setter answers the previous value; a font
    // handle that is not a live font changes nothing and answers null.
    HFONT SelectFont(HFONT font);
    HFONT Font() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF TextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF BkColor() const;
    int SetBkMode(int mode); // TRANSPARENT or OPAQUE; another value changes nothing, answers 0
    int BkMode() const;

    // Shapes, in the colour given. A frame of width w lies inside the rectangle; a line covers
    // the pixels from from to to, both ends included, width pixels wide.
    void FillRect(const RECT& rect, COLORREF colour);
    void FrameRect(const RECT& rect, COLORREF colour, int width = 1);
    void FillRoundRect(const RECT& rect, int radius, COLORREF colour);
    void FrameRoundRect(const RECT& rect, int radius, COLORREF colour, int width = 1);
    void FillEllipse(const RECT& rect, COLORREF colour);
    void FrameEllipse(const RECT& rect, COLORREF colour, int width = 1);
    void Line(POINT from, POINT to, COLORREF colour, int width = 1);
    // A dotted one-pixel frame inside rect in COLOR_HOTLIGHT: the mark of the focused control.
    void FocusRect(const RECT& rect);
    void DrawGlyph(Glyph glyph, const RECT& rect, COLORREF colour);

    // Draws length bytes of text (-1: up to its zero) into rect as DrawTextA does with the
    // format's DT_* flags, in the current font and text colour (in OPAQUE mode over the text's
    // cells filled with the background colour). "&" underlines the next character and "&&" is
    // one "&", unless DT_NOPREFIX. Line breaks ("\n", "\r\n") start new lines unless
    // DT_SINGLELINE; DT_WORDBREAK also breaks between words to fit the width; DT_END_ELLIPSIS ends
    // a line that does not fit with "…". Without DT_NOCLIP nothing is drawn outside rect. With
    // DT_CALCRECT nothing is drawn and rect's right and bottom become the text's extent (the
    // width kept with DT_WORDBREAK). Answers the height of the text, plus its offset from the
    // top with DT_VCENTER or DT_BOTTOM; 0 for a null text or rect.
    int DrawText(const char* text, int length, RECT& rect, UINT format);

    // The width and height of length bytes of text on one line, no prefix handling.
    SIZE MeasureText(const char* text, int length);
    // The height of a line of the current font.
    int LineHeight();
    // The x of each byte offset of text on one line: length + 1 values, the first 0, the last
    // the text's width, never decreasing; an offset inside a character (or a cluster of them)
    // gets the x of that character's start.
    std::vector<int> CharacterOffsets(const char* text, int length);
    // The byte offset of the character boundary nearest to x (0 left of the text, length right).
    int OffsetFromX(const char* text, int length, int x);
    // Draws one line of text, no prefix handling, with its top left at x, y in the text colour;
    // bytes [selStart, selEnd) are drawn selected (COLOR_HIGHLIGHTTEXT on COLOR_HIGHLIGHT). An
    // empty range selects nothing.
    void DrawTextLine(const char* text, int length, int x, int y, int selStart = 0, int selEnd = 0);
    // The caret: a vertical bar at x from top, height pixels tall, in the text colour.
    void DrawCaret(int x, int top, int height);

    // Draws the part (all of it when null) of an image with its top left at x, y, scaled to
    // cx by cy (0: the part's own size). Pixels of the transparent colour (CLR_NONE: none) are
    // left out; IMAGE_STYLE_DISABLED draws it grey and faded.
    void DrawImage(cairo_surface_t* image, const RECT* part, int x, int y, int cx = 0, int cy = 0,
                   COLORREF transparent = CLR_NONE, UINT style = IMAGE_STYLE_NORMAL);
    // The same for a bitmap or an icon (Bitmap.h); a handle that is not one draws nothing.
    void DrawBitmap(HBITMAP bitmap, int x, int y, const RECT* part = nullptr, COLORREF transparent = CLR_NONE,
                    UINT style = IMAGE_STYLE_NORMAL);
    void DrawIcon(HICON icon, int x, int y, int cx = 0, int cy = 0, UINT style = IMAGE_STYLE_NORMAL);

private:
    struct State;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The context of an HDC (CDrawContext::Handle); null for a handle that is not a live DC or one
// made on another thread.
CDrawContext* DrawContextFromHdc(HDC dc);
