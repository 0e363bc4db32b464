/*
 * Tests the offscreen display's input source, its surfaces, which are looked up by window handle,
 * and the choice of the current display. That choice is global, so the last test sets it back
 * before its local display goes out of scope.
 */
#include "platform/ui/OffscreenDisplay.h"

#include <gtest/gtest.h>

namespace {

const HWND kWindow = reinterpret_cast<HWND>(0x1001);

TEST(DisplayTest, TheOffscreenDisplayWithoutAnInputSourceSaysNoInputCanCome)
{
    COffscreenDisplay display;
    EXPECT_FALSE(display.WaitForInput());

    int calls = 0;
    // The result says whether a source was set before: false here, true when it is removed below.
    EXPECT_FALSE(display.SetInputSource([&calls] { return ++calls < 3; }));
    EXPECT_TRUE(display.WaitForInput());
    EXPECT_TRUE(display.WaitForInput());
    EXPECT_FALSE(display.WaitForInput()); // the source has no more
    EXPECT_EQ(calls, 3);

    EXPECT_TRUE(display.SetInputSource(nullptr));
    EXPECT_FALSE(display.WaitForInput());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(display.ScaleFactor(), 1.0);
}

TEST(DisplayTest, ASurfaceKeepsItsPixelsWhenResizedAndGoesWithItsWindow)
{
    COffscreenDisplay display;
    cairo_surface_t* surface = display.CreateSurface(kWindow, 30, 20);
    ASSERT_NE(surface, nullptr);
    // A second create ignores the new size and returns the existing surface.
    EXPECT_EQ(display.CreateSurface(kWindow, 99, 99), surface); // already there
    EXPECT_EQ(cairo_image_surface_get_width(surface), 30);
    EXPECT_FALSE(display.IsShown(kWindow));
    display.ShowSurface(kWindow, true);
    EXPECT_TRUE(display.IsShown(kWindow));

    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_t* larger = display.ResizeSurface(kWindow, 40, 25);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(display.Surface(kWindow), larger);
    EXPECT_EQ(cairo_image_surface_get_width(larger), 40);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(larger);
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(larger));
    // The stride is in bytes, and a pixel takes four.
    const int stride = cairo_image_surface_get_stride(larger) / 4;
    EXPECT_EQ(pixels[0], 0xFFFF0000u);       // kept
    // Row 24, column 39 is the last pixel of the 40 by 25 surface.
    EXPECT_EQ(pixels[24 * stride + 39], 0u); // new, transparent

    display.DestroySurface(kWindow);
    EXPECT_EQ(display.Surface(kWindow), nullptr);
    EXPECT_EQ(display.ResizeSurface(kWindow, 5, 5), nullptr);
    display.DestroySurface(kWindow); // nothing left: nothing happens
}

TEST(DisplayTest, SetDisplayChoosesTheDisplayAndNullGoesBackToTheDefault)
{
    COffscreenDisplay other;
    EXPECT_EQ(&CurrentDisplay(), &DefaultOffscreenDisplay());
    EXPECT_EQ(SetDisplay(&other), nullptr);
    EXPECT_EQ(&CurrentDisplay(), &other);
    EXPECT_EQ(SetDisplay(nullptr), &other);
    EXPECT_EQ(&CurrentDisplay(), &DefaultOffscreenDisplay());
}

} // namespace
