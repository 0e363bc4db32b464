/*
 * Draws through CDrawContext onto small canvases and counts or samples the resulting pixels, where
 * ink means pixels that differ from the background. The first tests cover clipping, origin, saved
 * state and scaling; the later ones cover glyphs, images and the GDI-style functions, which find
 * their context through an HDC. Coordinates given to a context are relative to its origin, while
 * Canvas reads positions on the surface, so expected values often need the origin added.
 */
#include "platform/ui/DrawContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "SurfaceProbe.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

namespace {

using KivTest::Canvas;

constexpr COLORREF kRed = RGB(200, 0, 0);

// The caller owns the result and frees it with DeleteObject. The surface is released before
// returning, so the bitmap must not depend on the caller's reference to it.
HBITMAP SolidBitmap(int width, int height, COLORREF colour)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    HBITMAP bitmap = CreateBitmapFromSurface(image);
    cairo_surface_destroy(image);
    return bitmap;
}

struct DrawCase
{
    const char* name;
    std::function<void(CDrawContext&)> draw; // draws inside the clip and past it
};

// Each entry must both leave ink inside the clip 5,5-45,25 and reach beyond it; otherwise the clip
// test would prove nothing for that operation.
const DrawCase kOperations[] = {
    {"fill",
     [](CDrawContext& dc) {
         dc.FillRect(RECT{-10, -10, 80, 60}, kRed);
     }},
    {"frame",
     [](CDrawContext& dc) {
         // The left and top sides cross the clip, while the right and bottom sides lie wholly
         // outside it.
         dc.FrameRect(RECT{10, 10, 70, 50}, kRed, 5);
     }},
    {"round",
     [](CDrawContext& dc) {
         dc.FillRoundRect(RECT{-10, -10, 80, 60}, 4, kRed);
     }},
    {"round frame",
     [](CDrawContext& dc) {
         dc.FrameRoundRect(RECT{10, 10, 70, 50}, 4, kRed, 3);
     }},
    {"ellipse",
     [](CDrawContext& dc) {
         dc.FillEllipse(RECT{-30, -30, 90, 70}, kRed);
     }},
    {"ring",
     [](CDrawContext& dc) {
         dc.FrameEllipse(RECT{10, 10, 70, 50}, kRed, 4);
     }},
    {"line",
     [](CDrawContext& dc) {
         dc.Line(POINT{-20, -10}, POINT{80, 50}, kRed, 3);
     }},
    {"focus",
     [](CDrawContext& dc) {
         dc.FocusRect(RECT{10, 10, 70, 50});
     }},
    {"check",
     [](CDrawContext& dc) {
         dc.DrawGlyph(Glyph::CheckMark, RECT{-20, -30, 80, 70}, kRed);
     }},
    {"text",
     [](CDrawContext& dc) {
         RECT r{-15, -4, 200, 60};
         dc.DrawText("Wide WWWWW text\nWWWWWWWWWWW", -1, r, DT_NOCLIP);
     }},
    {"text line", [](CDrawContext& dc) { dc.DrawTextLine("WWWWWWWWWWWWW", -1, -5, 15, 0, 13); }},
    {"bitmap",
     [](CDrawContext& dc) {
         HBITMAP bitmap = SolidBitmap(100, 80, kRed);
         dc.DrawBitmap(bitmap, -10, -10);
         DeleteObject(bitmap);
     }},
};

TEST(DrawContextTest, EveryOperationStaysInsideTheClip)
{
    // The client area sits at 20,10 on the surface; the clip is 5,5-45,25 of it.
    const RECT clip{5, 5, 45, 25};
    // The clip moved by the origin 20,10: 5 to 45 becomes 25 to 65 across, and 5 to 25 becomes 15
    // to 35 down.
    const RECT onSurface{25, 15, 65, 35};
    for (const DrawCase& operation : kOperations) {
        SCOPED_TRACE(operation.name);
        Canvas canvas(100, 70);
        {
            // The inner block ends the context before the pixels are counted.
            CDrawContext dc(canvas.Surface(), POINT{20, 10}, RECT{0, 0, 60, 40});
            dc.IntersectClip(clip);
            operation.draw(dc);
        }
        // Ink inside shows that the operation drew at all; an equal total then shows that none
        // fell outside.
        EXPECT_GT(canvas.Ink(onSurface), 0);
        EXPECT_EQ(canvas.Ink(), canvas.Ink(onSurface));
    }
}

TEST(DrawContextTest, AnExcludedRectangleStaysUntouched)
{
    Canvas canvas(60, 40);
    {
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, RECT{0, 0, 60, 40});
        dc.ExcludeClip(RECT{10, 10, 30, 20});
        dc.ExcludeClip(RECT{20, 15, 40, 30}); // overlapping the first
        dc.FillRect(RECT{0, 0, 60, 40}, kRed);
        // The clip box is the bounding rectangle, so holes in the middle do not shrink it.
        EXPECT_EQ(dc.ClipBox().right, 60);
    }
    EXPECT_EQ(canvas.Ink(RECT{10, 10, 30, 20}), 0);
    EXPECT_EQ(canvas.Ink(RECT{20, 15, 40, 30}), 0);
    // The excluded areas are 200 and 300 pixels and share 20,15-30,20, which is 50, so 2400 - 450
    // = 1950 pixels are painted.
    EXPECT_EQ(canvas.Ink(), 60 * 40 - 200 - 300 + 50);
}

TEST(DrawContextTest, OriginMovesTheDrawingAndTheClipStaysOnItsPixels)
{
    Canvas canvas(50, 50);
    CDrawContext dc(canvas.Surface(), POINT{10, 10}, RECT{0, 0, 20, 20});
    dc.FillRect(RECT{0, 0, 5, 5}, kRed);
    EXPECT_EQ(canvas.Pixel(10, 10), kRed);
    EXPECT_EQ(canvas.Pixel(9, 9), canvas.Background());

    dc.OffsetOrigin(10, 10);
    // The origin is now at 20,20 on the surface while the clip still covers 10 to 30 there, so it
    // reads as -10 to 10.
    EXPECT_EQ(dc.ClipBox().left, -10);
    EXPECT_EQ(dc.ClipBox().right, 10);
    dc.FillRect(RECT{0, 0, 40, 40}, kRed); // only up to the surface's 30,30
    EXPECT_EQ(canvas.Pixel(29, 29), kRed);
    EXPECT_EQ(canvas.Pixel(30, 30), canvas.Background());
}

TEST(DrawContextTest, RestoreGoesBackToTheSavedState)
{
    Canvas canvas(40, 40);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, RECT{0, 0, 40, 40});
    LOGFONTA bold{};
    bold.lfHeight = -14;
    bold.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectA(&bold);
    HFONT initial = dc.Font();
    dc.Save();
    dc.IntersectClip(RECT{0, 0, 10, 10});
    dc.OffsetOrigin(3, 3);
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    // Selecting a font returns the one selected before.
    EXPECT_EQ(dc.SelectFont(font), initial);
    dc.Restore();
    // One Save allows one Restore; the extra call must leave the state as it is.
    dc.Restore(); // nothing saved: no change
    EXPECT_EQ(dc.ClipBox().right, 40);
    EXPECT_EQ(dc.Origin().x, 0);
    EXPECT_EQ(dc.TextColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(dc.BkMode(), OPAQUE);
    EXPECT_EQ(dc.Font(), initial);
    EXPECT_EQ(dc.SelectFont(reinterpret_cast<HFONT>(0x1234)), nullptr); // not a font: unchanged
    EXPECT_EQ(dc.Font(), initial);
    // Restore has already selected the initial font again, so this font is no longer in use when
    // it is deleted.
    DeleteObject(font);
}

TEST(DrawContextTest, FramesLinesAndFocusCoverTheirPixels)
{
    Canvas canvas(40, 40);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, RECT{0, 0, 40, 40});
    dc.FrameRect(RECT{2, 2, 12, 12}, kRed, 2);
    // The 10 by 10 square less its 6 by 6 inside, as the 2-pixel frame is drawn inward on each
    // side.
    EXPECT_EQ(canvas.Ink(RECT{2, 2, 12, 12}), 100 - 36);
    EXPECT_EQ(canvas.Ink(), 64);

    dc.Line(POINT{20, 5}, POINT{30, 5}, kRed); // both ends included
    // From 20 to 30 with both ends makes 11 pixels, in a single row.
    EXPECT_EQ(canvas.Ink(RECT{14, 5, 40, 6}), 11);

    dc.FocusRect(RECT{20, 20, 30, 30});
    EXPECT_EQ(canvas.Pixel(20, 20), GetSysColor(COLOR_HOTLIGHT));
    EXPECT_EQ(canvas.Pixel(21, 20), canvas.Background());
    EXPECT_EQ(canvas.Pixel(22, 20), GetSysColor(COLOR_HOTLIGHT));
    EXPECT_EQ(canvas.Ink(RECT{21, 21, 29, 29}), 0);
    // The border of a 10 by 10 square has 36 pixels, and every second one is a dot.
    EXPECT_EQ(canvas.Ink(RECT{20, 20, 30, 30}), 18);

    // A frame far larger than the window keeps its dots where they fall on it, in step.
    Canvas large(40, 40);
    CDrawContext largeDc(large.Surface(), POINT{0, 0}, large.Bounds());
    // Only the top side, at row 5, crosses the canvas. Pixel 1 lies 1000002 pixels from the left
    // edge, an even distance, so it carries a dot and pixel 2 does not, which leaves 20 dots in 40
    // pixels.
    largeDc.FocusRect(RECT{-1000001, 5, 1000000, 2000000000});
    EXPECT_EQ(large.Pixel(1, 5), GetSysColor(COLOR_HOTLIGHT));
    EXPECT_EQ(large.Pixel(2, 5), large.Background());
    EXPECT_EQ(large.Ink(), 20);
}

TEST(DrawContextTest, AScaledSurfaceHasTwiceThePixels)
{
    Canvas canvas(40, 40);
    // The origin is scaled too: the rectangle's corner 1,1 plus the origin 1,1 is 2,2, which lands
    // on pixel 4,4. One unit square covers 2 by 2 pixels.
    CDrawContext dc(canvas.Surface(), POINT{1, 1}, RECT{0, 0, 10, 10}, 2.0);
    dc.FillRect(RECT{1, 1, 2, 2}, kRed);
    EXPECT_EQ(canvas.Ink(), 4);
    EXPECT_EQ(canvas.Pixel(4, 4), kRed);
    EXPECT_EQ(canvas.Pixel(5, 5), kRed);
}

TEST(DrawContextTest, EveryGlyphDrawsInsideItsRectangle)
{
    const Glyph glyphs[] = {Glyph::CheckMark, Glyph::Indeterminate, Glyph::RadioDot,   Glyph::ArrowUp,
                            Glyph::ArrowDown, Glyph::ArrowLeft,     Glyph::ArrowRight, Glyph::SizeGripper,
                            Glyph::Plus,      Glyph::Minus};
    // One 20-pixel cell for each of the ten glyphs; the count must follow the array above.
    Canvas sheet(20 * 10, 20);
    CDrawContext sheetDc(sheet.Surface(), POINT{0, 0}, sheet.Bounds());
    int i = 0;
    for (Glyph glyph : glyphs) {
        SCOPED_TRACE(i);
        Canvas canvas(30, 30);
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        // Leaves a margin of at least 8 pixels on each side, where stray ink would show.
        const RECT box{8, 8, 21, 21};
        dc.DrawGlyph(glyph, box, RGB(0, 0, 0));
        EXPECT_GT(canvas.Ink(box), 6);
        EXPECT_EQ(canvas.Ink(), canvas.Ink(box));
        sheetDc.DrawGlyph(glyph, RECT{i * 20 + 3, 3, i * 20 + 16, 16}, RGB(0, 0, 0));
        ++i;
    }
    // Up and down differ: the up arrow's ink is higher up.
    Canvas up(13, 13), down(13, 13);
    CDrawContext(up.Surface(), POINT{0, 0}, up.Bounds()).DrawGlyph(Glyph::ArrowUp, up.Bounds(), 0);
    CDrawContext(down.Surface(), POINT{0, 0}, down.Bounds()).DrawGlyph(Glyph::ArrowDown, down.Bounds(), 0);
    // Both arrows start in the same row, so the top edge cannot tell them apart. The up arrow
    // widens downwards and so has more ink from row 6 on.
    EXPECT_EQ(up.InkBounds().top, down.InkBounds().top);
    EXPECT_GT(up.Ink(RECT{0, 6, 13, 13}), down.Ink(RECT{0, 6, 13, 13}));
    sheet.Keep("draw-glyphs.png");
}

TEST(DrawContextTest, AnHdcLeadsToItsContextOnlyWhileItLivesAndOnItsThread)
{
    Canvas canvas(10, 10);
    // Declared outside the block so that the handle outlives its context.
    HDC dc = nullptr;
    {
        CDrawContext context(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        dc = context.Handle();
        EXPECT_EQ(context.Handle(), dc);
        EXPECT_EQ(DrawContextFromHdc(dc), &context);
        // Starts out non-null, so the null afterwards must come from the lookup on the other
        // thread.
        CDrawContext* seen = &context;
        std::thread([&] { seen = DrawContextFromHdc(dc); }).join();
        EXPECT_EQ(seen, nullptr);
    }
    EXPECT_EQ(DrawContextFromHdc(dc), nullptr);
    EXPECT_EQ(DrawContextFromHdc(nullptr), nullptr);
    EXPECT_EQ(DrawContextFromHdc(reinterpret_cast<HDC>(0x5678)), nullptr);

    // Every GDI call refuses a DC that is gone.
    RECT r{0, 0, 5, 5};
    SIZE size;
    // Each function reports the dead handle with its own failure value: 0, CLR_INVALID, FALSE or
    // null.
    EXPECT_EQ(FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW)), 0);
    EXPECT_EQ(DrawTextA(dc, "x", 1, &r, 0), 0);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", 1, &size));
    EXPECT_FALSE(DrawFocusRect(dc, &r));
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)), nullptr);
    EXPECT_EQ(canvas.Ink(), 0);
}

TEST(DrawContextTest, BrushesPaintTheirColourAndBadOnesAreRefused)
{
    Canvas canvas(10, 10);
    CDrawContext context(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    HDC dc = context.Handle();
    HBRUSH red = CreateSolidBrush(kRed);
    // The answer and the paint are separate: NULL_BRUSH succeeds with 1 yet paints nothing, while
    // an unknown or null brush returns 0. A system colour can be passed as its index plus one,
    // which keeps index 0 apart from a null brush.
    struct
    {
        HBRUSH brush;
        int answer;
        COLORREF painted; // CLR_NONE: nothing painted
    } cases[] = {
        {red, 1, kRed},
        {reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1), 1, GetSysColor(COLOR_HIGHLIGHT)},
        {GetSysColorBrush(COLOR_BTNFACE), 1, GetSysColor(COLOR_BTNFACE)},
        {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, RGB(0, 0, 0)},
        {static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), 1, CLR_NONE},
        {reinterpret_cast<HBRUSH>(0x9999), 0, CLR_NONE},
        {nullptr, 0, CLR_NONE},
    };
    for (const auto& c : cases) {
        const RECT all{0, 0, 10, 10};
        // Back to white each time, so that a colour left by the previous case cannot pass for this
        // one's.
        context.FillRect(all, RGB(255, 255, 255));
        EXPECT_EQ(FillRect(dc, &all, c.brush), c.answer);
        EXPECT_EQ(canvas.Pixel(5, 5), c.painted == CLR_NONE ? RGB(255, 255, 255) : c.painted);
    }
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
    const RECT all{0, 0, 10, 10};
    // The handle is still held here but its brush is gone, so the fill is refused.
    EXPECT_EQ(FillRect(dc, &all, red), 0);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))); // stock: stays
    // Deleting a stock brush reports success but has no effect, so it still fills.
    EXPECT_EQ(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
}

TEST(DrawContextTest, ImagesDrawWithTheirTransparentColourLeftOutAndGreyWhenDisabled)
{
    Canvas canvas(40, 10);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    // A 4 by 4 image: the left half magenta, the right half blue.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 0, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 2, 0, 2, 4);
    cairo_fill(cr);
    cairo_destroy(cr);

    // A width and height of 0 mean the image's own size. Magenta is the transparent colour, so the
    // left half leaves the background as it was.
    dc.DrawImage(image, nullptr, 0, 0, 0, 0, RGB(255, 0, 255));
    EXPECT_EQ(canvas.Pixel(0, 0), canvas.Background());
    EXPECT_EQ(canvas.Pixel(3, 0), RGB(0, 0, 255));

    const RECT rightHalf{2, 0, 4, 4};
    // The 2 by 4 source part is stretched to fill 8 by 8. All 64 pixels must be covered, and
    // scaling must not spill past the right edge.
    dc.DrawImage(image, &rightHalf, 10, 0, 8, 8); // scaled to 8 by 8
    EXPECT_EQ(canvas.Ink(RECT{10, 0, 18, 8}), 64);
    EXPECT_EQ(canvas.Ink(RECT{18, 0, 40, 10}), 0);

    dc.DrawImage(image, nullptr, 30, 0, 0, 0, CLR_NONE, IMAGE_STYLE_DISABLED);
    // The image starts at 30, so 33 lies in its blue half. Equal channels show that the colour was
    // turned to grey.
    const COLORREF grey = canvas.Pixel(33, 0);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    EXPECT_NE(grey, canvas.Background());
    cairo_surface_destroy(image);

    dc.DrawBitmap(reinterpret_cast<HBITMAP>(0x77), 0, 0); // not a bitmap: nothing
    dc.DrawIcon(nullptr, 0, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), canvas.Background());

    // An empty image draws nothing and leaves the context drawing.
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    dc.DrawImage(empty, nullptr, 0, 0, 8, 8);
    cairo_surface_destroy(empty);
    // An error in a cairo context sticks and silences later drawing, so this fill shows that the
    // empty image left none behind.
    dc.FillRect(RECT{0, 0, 1, 1}, kRed);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
}

} // namespace
