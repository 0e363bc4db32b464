/*
 * Tests static controls through real windows: which window the mouse finds under a point, and how
 * an icon static gets, swaps and reports its image. Static makes a visible child at 10,10, sized
 * 50 by 20, and PngBytes supplies image data that is registered as an icon resource before the
 * control is created.
 */
#include <gtest/gtest.h>

#include <string>

#include "../SurfaceProbe.h"
#include "platform/ui/Resources.h"
#include "platform/ui/controls/StaticControl.h"

namespace {

// PNG bytes of a width by height opaque image.
std::string PngBytes(int width, int height)
{
    const KivTest::Canvas image(width, height, RGB(51, 102, 204));
    return KivTest::PngBytes(image.Surface());
}

HWND Static(HWND parent, DWORD style, LPCSTR text, HINSTANCE instance = nullptr)
{
    return CreateWindowExA(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 50, 20, parent, nullptr, instance,
                           nullptr);
}

TEST(StaticTest, TheMouseLooksThroughAStaticUnlessItNotifies)
{
    HWND parent = CreateWindowExA(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND label = Static(parent, SS_LEFT, "&Name");
    // The point lies inside the label, which covers 10 to 60 across and 10 to 30 down, yet the
    // parent is found until the label has SS_NOTIFY.
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), parent);
    SetWindowLongPtrA(label, GWL_STYLE, GetWindowLongPtrA(label, GWL_STYLE) | SS_NOTIFY);
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), label);
    EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    char text[16];
    GetWindowTextA(label, text, sizeof text);
    EXPECT_STREQ(text, "&Name");
    DestroyWindow(parent);
}

TEST(StaticTest, AnIconStaticLoadsTheIconItsTextNamesAndTakesAnotherImage)
{
    // The handle is a made-up value that only keys the registered resources; "#201" then means the
    // integer resource 201 of that module.
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7300);
    const std::string png = PngBytes(16, 16);
    ASSERT_TRUE(RegisterIconResource(module, 201, png.data(), png.size()));
    HWND parent = CreateWindowExA(0, WC_STATIC, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND icon = Static(parent, SS_ICON, "#201", module);
    const HICON loaded = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
    ASSERT_NE(loaded, nullptr);
    SIZE size{};
    EXPECT_TRUE(GetIconSize(loaded, &size));
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(GetWindowTextLengthA(icon), 0); // the text named the image
    HWND missing = Static(parent, SS_ICON, "#202", module);
    EXPECT_EQ(SendMessageA(missing, STM_GETICON, 0, 0), 0);

    HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(201));
    EXPECT_EQ(bitmap, nullptr); // an icon resource is no bitmap
    const HICON other = CreateIconFromPng(png.data(), png.size());
    EXPECT_EQ(SendMessageA(icon, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(other)), 0); // its own went
    EXPECT_EQ(SendMessageA(icon, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(other));
    EXPECT_EQ(SendMessageA(icon, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    DestroyWindow(parent);
    // The test made this icon itself, so it destroys it, after the window showing it is gone.
    DestroyIcon(other);
    UnregisterModuleResources(module);
}

} // namespace
