/*
 * Paints windows on the offscreen display and checks the result in two ways: the order of the
 * paint messages in MessageRecord, and the colours read back from the surface of the top-level
 * window. FillWith supplies a window's answer to WM_PAINT, and a window made without it only
 * records its messages. PaintPendingWindows paints what is invalid at that moment, so the tests
 * clear the record, invalidate something and paint again to see the effect of that one step.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/OffscreenDisplay.h"
#include "platform/ui/Painting.h"

using KivTest::Answer;
using KivTest::MakeWindow;
using KivTest::MessageRecord;

namespace {

// Paints the whole client area in one colour; every WM_PAINT's rcPaint is kept.
Answer FillWith(COLORREF colour, std::vector<RECT>* painted = nullptr)
{
    // The pointer to the list is copied into the closure, so the list must outlive the window.
    // Returning false leaves other messages to the default handling; true with answer 0 ends
    // WM_PAINT here.
    return [colour, painted](HWND window, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        if (message != WM_PAINT)
            return false;
        PAINTSTRUCT paint;
        // BeginPaint takes over the invalid part and reports it in rcPaint, which is why the
        // window does not paint forever. Each call needs its EndPaint.
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        if (CDrawContext* context = DrawContextFromHdc(dc))
            context->FillRect(client, colour);
        if (painted != nullptr)
            painted->push_back(paint.rcPaint);
        EndPaint(window, &paint);
        answer = 0;
        return true;
    };
}

// The colour of a pixel of a top-level window's surface (0xRRGGBB, as the surface holds it).
uint32_t Pixel(HWND root, int x, int y)
{
    // Coordinates count from the corner of the whole window, frame included. The fallback value
    // has bits above 0xFFFFFF, so it can never equal a real pixel after the mask.
    cairo_surface_t* surface = DefaultOffscreenDisplay().Surface(root);
    if (surface == nullptr)
        return 0xDEADBEEF;
    // Cairo may hold drawing back, so a flush is needed before its memory is read. The stride is
    // in bytes, hence the row is found before the cast to 32-bit pixels, and the mask drops the
    // top byte.
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

// A COLORREF keeps red in its low byte, so kRed is 0x0000FF, while Pixel gives 0xFF0000 for the
// same colour.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

TEST(PaintingTest, TheRenderPassPaintsParentsFirstThenChildrenFromTheBottomUp)
{
    // Made hidden, so that nothing is painted before the record is cleared. Of siblings, the one
    // made first is on top: upper, then lower, then inner at the bottom, which is why inner paints
    // first. Only inner has a border and so a WM_NCPAINT.
    HWND top = MakeWindow("top", WS_POPUP, nullptr, 0, RECT{0, 0, 200, 100});
    MakeWindow("upper", WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 60, 60});
    MakeWindow("lower", WS_CHILD | WS_VISIBLE, top, 2, RECT{40, 10, 90, 60});
    HWND inner = MakeWindow("inner", WS_CHILD | WS_VISIBLE | WS_BORDER, top, 3, RECT{100, 10, 150, 60});
    MessageRecord::Current().Clear();
    ShowWindow(top, SW_SHOWNA);
    PaintPendingWindows();
    // WM_ERASEBKGND comes from within WM_PAINT's BeginPaint; the frame is painted first.
    EXPECT_EQ(MessageRecord::Current().Of({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
              (std::vector<std::string>{"top:WM_PAINT", "top:WM_ERASEBKGND", "inner:WM_NCPAINT", "inner:WM_PAINT",
                                        "inner:WM_ERASEBKGND", "lower:WM_PAINT", "lower:WM_ERASEBKGND",
                                        "upper:WM_PAINT", "upper:WM_ERASEBKGND"}));
    // Painted once: nothing is left.
    MessageRecord::Current().Clear();
    PaintPendingWindows();
    EXPECT_TRUE(MessageRecord::Current().Of({WM_NCPAINT, WM_PAINT}).empty());
    // A child invalidated alone paints alone.
    InvalidateRect(inner, nullptr, FALSE);
    PaintPendingWindows();
    // The invalidation passed FALSE for erasing, so no WM_ERASEBKGND comes along.
    EXPECT_EQ(MessageRecord::Current().Of({WM_ERASEBKGND, WM_PAINT}), std::vector<std::string>{"inner:WM_PAINT"});
    DestroyWindow(top);
}

TEST(PaintingTest, ClipChildrenKeepsAParentsPaintOutOfItsChildrenAndTheirInvalidation)
{
    for (const DWORD clip : {DWORD(0), WS_CLIPCHILDREN}) {
        SCOPED_TRACE(clip == 0 ? "without WS_CLIPCHILDREN" : "with WS_CLIPCHILDREN");
        HWND top = MakeWindow("top", WS_POPUP | WS_VISIBLE | clip, nullptr, 0, RECT{0, 0, 100, 100}, FillWith(kRed));
        // A child that paints nothing of its own.
        HWND child = MakeWindow("child", WS_CHILD | WS_VISIBLE, top, 1, RECT{20, 20, 60, 60});
        PaintPendingWindows();
        EXPECT_EQ(Pixel(top, 5, 5), 0xFF0000u);
        // The child draws nothing, so its area shows whether the parent painted there: red without
        // the clip style, the untouched 0 with it.
        EXPECT_EQ(Pixel(top, 30, 30), clip == 0 ? 0xFF0000u : 0u);
        MessageRecord::Current().Clear();
        InvalidateRect(top, nullptr, TRUE);
        PaintPendingWindows();
        // A child paints after its parent, so it would be the last entry. The check for an empty
        // list has to come first because back() needs an element.
        const bool childPainted = !MessageRecord::Current().Of({WM_PAINT}).empty() &&
                                  MessageRecord::Current().Of({WM_PAINT}).back() == "child:WM_PAINT";
        EXPECT_EQ(childPainted, clip == 0);
        (void)child;
        DestroyWindow(top);
    }
}

TEST(PaintingTest, AWindowPaintsUnderItsSiblingsAboveClippedOrWithThemPaintingAgain)
{
    struct Case
    {
        DWORD clip;
        std::vector<std::string> painted;
    };
    // Without WS_CLIPSIBLINGS the lower window draws over the upper one, which must then paint
    // again to come back on top.
    const Case cases[] = {
        {WS_CLIPSIBLINGS, {"below:WM_PAINT"}},
        {0, {"below:WM_PAINT", "above:WM_PAINT"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.clip);
        HWND top = MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 100, 100});
        MakeWindow("above", WS_CHILD | WS_VISIBLE, top, 1, RECT{0, 0, 50, 50}, FillWith(kBlue));
        HWND below =
            MakeWindow("below", WS_CHILD | WS_VISIBLE | each.clip, top, 2, RECT{25, 25, 75, 75}, FillWith(kGreen));
        PaintPendingWindows();
        // The windows overlap from 25 to 50, so {30, 30} lies in both and {60, 60} only in the
        // lower one.
        EXPECT_EQ(Pixel(top, 30, 30), 0x0000FFu); // the window above shows where they overlap
        EXPECT_EQ(Pixel(top, 60, 60), 0x00FF00u);
        MessageRecord::Current().Clear();
        InvalidateRect(below, nullptr, FALSE);
        PaintPendingWindows();
        EXPECT_EQ(MessageRecord::Current().Of({WM_PAINT}), each.painted);
        EXPECT_EQ(Pixel(top, 30, 30), 0x0000FFu);
        DestroyWindow(top);
    }
}

TEST(PaintingTest, BeginPaintGetsTheInvalidPartAndRedrawSwitchesPaintingOff)
{
    std::vector<RECT> painted;
    HWND top = MakeWindow("top", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 100, 100}, FillWith(kRed, &painted));
    PaintPendingWindows();
    // Drops the first paint of the whole window, so the counts below start from zero.
    painted.clear();
    const RECT a{10, 10, 20, 20};
    const RECT b{30, 5, 40, 15};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    UpdateWindow(top);
    // Two separate invalid parts make one paint with their bounding rectangle: left min(10, 30) =
    // 10, top min(10, 5) = 5, right max(20, 40) = 40, bottom max(20, 15) = 20.
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 5);
    EXPECT_EQ(painted[0].right, 40);
    EXPECT_EQ(painted[0].bottom, 20);
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));

    const RECT all{0, 0, 100, 100};
    InvalidateRect(top, &all, FALSE);
    // A null rectangle validates everything, so the count can only rise through the invalidations
    // that follow.
    ValidateRect(top, nullptr);
    SendMessageA(top, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(top, nullptr, TRUE);
    PaintPendingWindows();
    EXPECT_EQ(painted.size(), 1u);
    SendMessageA(top, WM_SETREDRAW, TRUE, 0);
    // Switching redraw on does not itself ask for a paint, so the window is invalidated once more.
    InvalidateRect(top, nullptr, TRUE);
    PaintPendingWindows();
    EXPECT_EQ(painted.size(), 2u);
    DestroyWindow(top);
}

TEST(PaintingTest, TheFrameOfATopLevelWindowShowsItsCaption)
{
    HWND top = MakeWindow("top", WS_POPUP | WS_VISIBLE | WS_CAPTION, nullptr, 0, RECT{0, 0, 160, 80}, FillWith(kRed));
    PaintPendingWindows();
    // Row 5 lies in the caption and row 60 in the client area. The caption's colour is left open;
    // it must only differ from the client's red and from an unpainted 0.
    const uint32_t caption = Pixel(top, 80, 5);
    EXPECT_NE(caption, 0xFF0000u);
    EXPECT_NE(caption, 0u);
    EXPECT_EQ(Pixel(top, 80, 60), 0xFF0000u);
    DestroyWindow(top);
}

} // namespace
