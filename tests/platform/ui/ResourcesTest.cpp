/*
 * Draws a small strip, encodes it as PNG and registers the bytes under a made-up module handle,
 * then checks what the Win32-style loading calls return for it. The fixture registers the
 * resources before each test and unregisters them by module afterwards, so no test depends on
 * another's registrations. One test covers lookup by module, kind and number; the other cuts the
 * strip into an image list and draws it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SurfaceProbe.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Resources.h"

namespace {

const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7500);

// PNG bytes of a strip of three 8 by 8 images on grey, a red, a green and a blue square of 4 by 4
// in their middles.
std::string StripPng()
{
    KivTest::Canvas strip(24, 8, RGB(192, 192, 192));
    {
        // The inner block destroys the drawing context before the surface is encoded below.
        CDrawContext dc(strip.Surface(), POINT{0, 0}, strip.Bounds());
        // Right and bottom edges are exclusive, so 2 to 6 covers 4 pixels; the next squares start
        // at 8 + 2 = 10 and 16 + 2 = 18.
        dc.FillRect(RECT{2, 2, 6, 6}, RGB(255, 0, 0));
        dc.FillRect(RECT{10, 2, 14, 6}, RGB(0, 255, 0));
        dc.FillRect(RECT{18, 2, 22, 6}, RGB(0, 0, 255));
    }
    return KivTest::PngBytes(strip.Surface());
}

SIZE SizeOf(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        png = StripPng();
        ASSERT_TRUE(RegisterBitmapResource(kModule, 205, png.data(), png.size()));
        ASSERT_TRUE(RegisterIconResource(kModule, 201, png.data(), png.size()));
        // Registering succeeds even for bytes that cannot be decoded; the failure is expected only
        // on loading. The size 9 leaves out the terminating null.
        ASSERT_TRUE(RegisterBitmapResource(kModule, 300, "not a png", 9));
    }
    void TearDown() override { UnregisterModuleResources(kModule); }

    // A member rather than a local of SetUp, so the registered bytes outlive the registrations
    // that TearDown removes.
    std::string png;
};

TEST_F(ResourcesTest, BitmapsAndIconsLoadByModuleKindAndNumber)
{
    struct Case
    {
        HINSTANCE module;
        LPCSTR name;
        UINT type;
        bool found;
    };
    const Case cases[] = {
        {kModule, MAKEINTRESOURCEA(205), IMAGE_BITMAP, true},
        {kModule, "#205", IMAGE_BITMAP, true},
        {kModule, MAKEINTRESOURCEA(201), IMAGE_ICON, true},
        {kModule, MAKEINTRESOURCEA(205), IMAGE_ICON, false}, // a bitmap is no icon
        {kModule, MAKEINTRESOURCEA(206), IMAGE_BITMAP, false},
        {kModule, "Strip", IMAGE_BITMAP, false}, // names are numbers
        {kModule, nullptr, IMAGE_BITMAP, false},
        {nullptr, MAKEINTRESOURCEA(205), IMAGE_BITMAP, false},
        {kModule, MAKEINTRESOURCEA(300), IMAGE_BITMAP, false}, // bytes that are no PNG image
    };
    for (const Case& each : cases) {
        // Prints the number itself for a MAKEINTRESOURCEA name, but an address for a string such
        // as "#205".
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(each.name));
        HANDLE loaded = LoadImageA(each.module, each.name, each.type, 0, 0, LR_DEFAULTCOLOR);
        EXPECT_EQ(loaded != nullptr, each.found);
        if (loaded != nullptr && each.type == IMAGE_BITMAP) {
            EXPECT_EQ(SizeOf(loaded).cx, 24);
            EXPECT_EQ(SizeOf(loaded).cy, 8);
            DeleteObject(loaded);
        } else if (loaded != nullptr) {
            DestroyIcon(loaded);
        }
    }
    HBITMAP a = LoadBitmapA(kModule, MAKEINTRESOURCEA(205));
    HBITMAP b = LoadBitmapA(kModule, MAKEINTRESOURCEA(205));
    EXPECT_NE(a, b); // each load is a bitmap of its own
    DeleteObject(a);
    // Deleting the first bitmap must leave the second usable.
    EXPECT_EQ(SizeOf(b).cx, 24);
    DeleteObject(b);
    EXPECT_EQ(LoadImageA(kModule, MAKEINTRESOURCEA(205), 2 /* a cursor */, 0, 0, 0), nullptr);
}

TEST_F(ResourcesTest, AnImageListOfABitmapStripHasItsImagesWithTheMaskTransparent)
{
    // Images 8 wide cut the 24-pixel strip into 24 / 8 = 3.
    HIMAGELIST list = ImageList_LoadImageA(kModule, MAKEINTRESOURCEA(205), 8, 0, RGB(192, 192, 192), IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        // A fresh canvas for each image keeps the ink count to that image's 4 * 4 = 16 pixels.
        KivTest::Canvas canvas(8, 8);
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        ASSERT_TRUE(ImageList_Draw(list, i, dc.Handle(), 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.Pixel(3, 3), colours[i]);
        EXPECT_EQ(canvas.Ink(), 16); // the grey around the square is gone
    }
    ImageList_Destroy(list);
    // Refused in turn: an unregistered number, a zero image width, and an icon, although 201 is
    // registered as one.
    EXPECT_EQ(ImageList_LoadImageA(kModule, MAKEINTRESOURCEA(206), 8, 0, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
    EXPECT_EQ(ImageList_LoadImageA(kModule, MAKEINTRESOURCEA(205), 0, 0, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
    EXPECT_EQ(ImageList_LoadImageA(kModule, MAKEINTRESOURCEA(201), 8, 0, CLR_NONE, IMAGE_ICON, 0), nullptr);
}

} // namespace
