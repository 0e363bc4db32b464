/*
 * Registers the bytes of one PNG strip under a module, a kind and a name, and checks what the
 * Win32 loading calls make of them: bitmaps, icons and image lists. The fixture draws the strip,
 * writes it to a temporary file and registers its bytes before a test; the registrations are held
 * outside the fixture, so it drops them again afterwards. The tests then look images up by number,
 * by string and by file path, and measure the sizes and pixels they get.
 */
#include "platform/ui/BitmapResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "SurfaceProbe.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/PngFile.h"
#include "support/TempDir.h"

namespace {

using KivTest::Canvas;

// Plain numbers with no loaded module behind them. They differ so that a lookup under one can be
// seen to miss what the other registered.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7000);
const HINSTANCE kOtherModule = reinterpret_cast<HINSTANCE>(0x7100);

// Carries a resource number in the pointer value itself, as MAKEINTRESOURCE does: 205 becomes the
// pointer 205, which is no address of a string.
LPCSTR Id(WORD number)
{
    return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(number));
}

// A PNG of three 8 by 8 images on grey: red, green and blue squares of 4 by 4 in their middles.
std::vector<char> StripPng(const KivTest::TempDir& dir)
{
    Canvas strip(24, 8, RGB(192, 192, 192));
    {
        // The context ends with this block, before the surface is written out.
        CDrawContext dc(strip.Surface(), POINT{0, 0}, strip.Bounds());
        dc.FillRect(RECT{2, 2, 6, 6}, RGB(255, 0, 0));
        dc.FillRect(RECT{10, 2, 14, 6}, RGB(0, 255, 0));
        dc.FillRect(RECT{18, 2, 22, 6}, RGB(0, 0, 255));
    }
    const std::string path = dir.Path("strip.png");
    // ASSERT_TRUE can't stand in a function that returns a value, so a failed write is recorded
    // here and the function still returns, with no bytes if there is no file.
    EXPECT_TRUE(WritePngFile(strip.Surface(), nullptr, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SIZE SizeOf(HBITMAP bitmap)
{
    // Zeroed first, so a call that fails without writing gives 0 by 0 and not stray values.
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

class BitmapResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        png = StripPng(dir);
        // The same picture goes in three times, as bitmap 205, as a bitmap with a string name and
        // as icon 201, so a lookup's result depends on kind and name alone.
        ASSERT_TRUE(RegisterImageResource(kModule, Id(205), IMAGE_BITMAP, png.data(), png.size()));
        ASSERT_TRUE(RegisterImageResource(kModule, "Strip", IMAGE_BITMAP, png.data(), png.size()));
        ASSERT_TRUE(RegisterImageResource(kModule, Id(201), IMAGE_ICON, png.data(), png.size()));
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so png outlives the registrations made from it.
        UnregisterImageResources(kModule);
    }

    KivTest::TempDir dir;
    std::vector<char> png;
};

TEST_F(BitmapResourcesTest, ImagesAreFoundByModuleKindAndName)
{
    const struct
    {
        HINSTANCE module;
        LPCSTR name;
        UINT type;
        bool found;
    } cases[] = {
        {kModule, Id(205), IMAGE_BITMAP, true},
        {kModule, "STRIP", IMAGE_BITMAP, true},   // names ignore case
        {kModule, "strip", IMAGE_BITMAP, true},
        {kModule, Id(201), IMAGE_ICON, true},
        {kModule, Id(205), IMAGE_ICON, false},    // icons and bitmaps are apart
        {kModule, Id(201), IMAGE_BITMAP, false},
        {kModule, Id(206), IMAGE_BITMAP, false},
        {kOtherModule, Id(205), IMAGE_BITMAP, false},
        {nullptr, Id(205), IMAGE_BITMAP, false},
        {kModule, nullptr, IMAGE_BITMAP, false},
    };
    for (const auto& c : cases) {
        // Traced as a number, because reading an Id as text would read from address 205.
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(c.name));
        HANDLE loaded = c.type == IMAGE_BITMAP ? LoadBitmapA(c.module, c.name) : LoadIconA(c.module, c.name);
        EXPECT_EQ(loaded != nullptr, c.found);
        if (c.type == IMAGE_BITMAP) {
            if (loaded != nullptr) {
                EXPECT_EQ(SizeOf(loaded).cx, 24);
            }
            DeleteObject(loaded);
        } else {
            DestroyIcon(loaded);
        }
    }
    // Each load is an object of its own.
    HBITMAP a = LoadBitmapA(kModule, Id(205));
    HBITMAP b = LoadBitmapA(kModule, Id(205));
    EXPECT_NE(a, b);
    // b must survive the deletion of a, so its size is read afterwards.
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_EQ(SizeOf(b).cx, 24);
    DeleteObject(b);

    // TearDown repeats this call when nothing is left registered for the module.
    UnregisterImageResources(kModule);
    EXPECT_EQ(LoadBitmapA(kModule, Id(205)), nullptr);
}

TEST_F(BitmapResourcesTest, LoadImageScalesAndReadsFiles)
{
    // The 24 by 8 picture comes out as a square: both sides are taken as asked, without keeping
    // its proportions.
    HANDLE icon = LoadImageA(kModule, Id(201), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR);
    SIZE size{};
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 16);
    DestroyIcon(icon);
    // With LR_DEFAULTSIZE, zero means the system's icon size of 32, not the picture's 24.
    icon = LoadImageA(kModule, Id(201), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 32);
    DestroyIcon(icon);

    HANDLE bitmap = LoadImageA(kModule, Id(205), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    EXPECT_EQ(SizeOf(bitmap).cx, 24);
    EXPECT_EQ(SizeOf(bitmap).cy, 8);
    DeleteObject(bitmap);

    const std::string path = dir.Path("strip.png");
    // A zero side is settled by itself: the width doubles to 48 while the height stays 8.
    bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 48, 0, LR_LOADFROMFILE);
    EXPECT_EQ(SizeOf(bitmap).cx, 48);
    EXPECT_EQ(SizeOf(bitmap).cy, 8);
    DeleteObject(bitmap);
    EXPECT_EQ(LoadImageA(nullptr, dir.Path("none.png").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(kModule, Id(205), 2 /* a cursor */, 0, 0, 0), nullptr);

    // Registered bytes that are no PNG image load as nothing.
    ASSERT_TRUE(RegisterImageResource(kModule, Id(300), IMAGE_BITMAP, "not a png", 9));
    EXPECT_EQ(LoadBitmapA(kModule, Id(300)), nullptr);
    // Unlike bad bytes, which are accepted and fail on loading, an unsupported kind or a null
    // module is refused at registration.
    EXPECT_FALSE(RegisterImageResource(kModule, Id(301), 2, png.data(), png.size()));
    EXPECT_FALSE(RegisterImageResource(nullptr, Id(301), IMAGE_BITMAP, png.data(), png.size()));
}

TEST_F(BitmapResourcesTest, AnImageListOfAStripHasItsImagesWithTheMaskTransparent)
{
    // The strip is 24 wide, so cutting it every 8 pixels gives 3 images. The mask is the strip's
    // grey background.
    HIMAGELIST list = ImageList_LoadImageA(kModule, Id(205), 8, 1, RGB(192, 192, 192), IMAGE_BITMAP, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cy, 8);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(8, 8);
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        ASSERT_TRUE(ImageList_Draw(list, i, dc.Handle(), 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.Pixel(3, 3), colours[i]);
        // The square covers 4 * 4 = 16 pixels; with the grey drawn as well, the whole 8 by 8 image
        // would count.
        EXPECT_EQ(canvas.Ink(), 16);
    }
    ImageList_Destroy(list);
    EXPECT_EQ(ImageList_LoadImageA(kModule, Id(206), 8, 1, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
    EXPECT_EQ(ImageList_LoadImageA(kModule, Id(205), 0, 1, CLR_NONE, IMAGE_BITMAP, 0), nullptr);
}

} // namespace
