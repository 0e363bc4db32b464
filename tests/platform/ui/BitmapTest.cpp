/*
 * Follows pictures from PNG files and cairo surfaces into bitmaps, icons and image lists, and
 * draws them on a canvas to check the resulting pixels. Strips with squares of known size and
 * place make the expected numbers easy to work out: a pixel inside a square shows which image was
 * taken, and the count of inked pixels shows what was left transparent. The tests also pin down
 * ownership: bitmaps outlive the surfaces they came from, icons outlive their bitmaps, and handles
 * that were deleted or destroyed are refused afterwards.
 */
#include "platform/ui/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "SurfaceProbe.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PngFile.h"
#include "support/TempDir.h"

namespace {

using KivTest::Canvas;

// No square in the strips has this colour, so masking it out takes away the background and nothing
// else.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A strip of count images of 16 by 16: image i is a square of colour i inset by 4 pixels on a
// background of the mask colour.
cairo_surface_t* MakeStrip(int count, COLORREF mask, const COLORREF* colours)
{
    // The caller owns the returned surface and has to destroy it.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16 * count, 16);
    cairo_t* cr = cairo_create(strip);
    // Cairo takes channels from 0 to 1. Dividing by 255.0 lets a byte come back exact: 192 becomes
    // about 0.753 and is stored as 192 again, which matching the mask colour relies on.
    cairo_set_source_rgb(cr, GetRValue(mask) / 255.0, GetGValue(mask) / 255.0, GetBValue(mask) / 255.0);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const COLORREF c = colours[i];
        cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        // The edges lie on whole pixels, so nothing is blended and the square has exactly 8 * 8 =
        // 64 pixels. For i = 1 it spans x from 20 up to but not including 28.
        cairo_rectangle(cr, i * 16 + 4, 4, 8, 8);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return strip;
}

// A file that can't be opened gives an empty vector, not a test failure.
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BitmapTest, APngRoundTripsItsSizeAndPixels)
{
    KivTest::TempDir dir;
    // Unequal sides make a swap of width and height show.
    Canvas canvas(7, 5, RGB(10, 20, 30));
    {
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        dc.FillRect(RECT{2, 1, 4, 3}, RGB(250, 128, 0));
    }
    const std::string path = dir.Path("picture.png");
    ASSERT_TRUE(WritePngFile(canvas.Surface(), nullptr, path.c_str()));

    HBITMAP bitmap = CreateBitmapFromPngFile(path.c_str());
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // A null buffer asks for the size needed. A buffer one byte too short gets nothing at all, not
    // a part of the structure.
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), static_cast<int>(sizeof info));
    EXPECT_EQ(GetObjectA(bitmap, sizeof info - 1, &info), 0);

    // White occurs nowhere in the picture, so a pixel that the bitmap fails to cover shows up as a
    // difference.
    Canvas back(7, 5, RGB(255, 255, 255));
    CDrawContext(back.Surface(), POINT{0, 0}, back.Bounds()).DrawBitmap(bitmap, 0, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(back.Pixel(x, y), canvas.Pixel(x, y)) << x << "," << y;
    }

    // The same bytes from memory; a part of the surface as its own file.
    const std::vector<char> bytes = ReadBytes(path);
    HBITMAP fromBytes = CreateBitmapFromPng(bytes.data(), bytes.size());
    EXPECT_NE(fromBytes, nullptr);
    // Right and bottom are exclusive: the part is 6 - 2 = 4 wide and 4 - 1 = 3 high.
    const RECT part{2, 1, 6, 4};
    const std::string partPath = dir.Path("part.png");
    ASSERT_TRUE(WritePngFile(canvas.Surface(), &part, partPath.c_str()));
    cairo_surface_t* read = ReadPngFile(partPath.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(read), 4);
    EXPECT_EQ(cairo_image_surface_get_height(read), 3);
    cairo_surface_destroy(read);

    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(fromBytes));
    // A deleted handle is still recognised as invalid: deleting it again fails, and GetObjectA
    // stores 0 bytes.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), 0);
}

TEST(BitmapTest, BadPngsAndBadWritesAreRefusedWithNothingLeftBehind)
{
    KivTest::TempDir dir;
    // Starts with the PNG signature and then breaks off, so looking at the signature alone isn't
    // enough to refuse it.
    const std::vector<char> junk = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0, 0, 13};
    EXPECT_EQ(CreateBitmapFromPng(junk.data(), junk.size()), nullptr);
    EXPECT_EQ(CreateBitmapFromPng(junk.data(), 0), nullptr);
    EXPECT_EQ(CreateBitmapFromPng(nullptr, 10), nullptr);
    EXPECT_EQ(CreateBitmapFromPngFile(dir.Path("missing.png").c_str()), nullptr);
    EXPECT_EQ(CreateIconFromPng(junk.data(), junk.size()), nullptr);

    Canvas canvas(4, 4);
    // Overlaps the 4 by 4 surface but reaches to 6. Such a part is refused, not clipped to the 2
    // by 2 pixels that exist.
    const RECT outside{2, 2, 6, 6};
    // Left equals right, so the width is 0 although the height is 2.
    const RECT empty{1, 1, 1, 3};
    EXPECT_FALSE(WritePngFile(canvas.Surface(), &outside, dir.Path("a.png").c_str()));
    EXPECT_FALSE(WritePngFile(canvas.Surface(), &empty, dir.Path("a.png").c_str()));
    EXPECT_FALSE(WritePngFile(canvas.Surface(), nullptr, dir.Path("no/such/folder.png").c_str()));
    EXPECT_FALSE(WritePngFile(nullptr, nullptr, dir.Path("a.png").c_str()));

    // A failed write leaves the old file whole, and no temporary file.
    const std::string path = dir.Path("kept.png");
    ASSERT_TRUE(WritePngFile(canvas.Surface(), nullptr, path.c_str()));
    const std::vector<char> before = ReadBytes(path);
    EXPECT_FALSE(WritePngFile(canvas.Surface(), &outside, path.c_str()));
    EXPECT_EQ(ReadBytes(path), before);
    int files = 0;
    for (auto it = std::filesystem::directory_iterator(dir.Root()); it != std::filesystem::directory_iterator(); ++it)
        ++files;
    // The one file is kept.png, which shows that the refused writes to a.png left nothing either.
    EXPECT_EQ(files, 1);
}

TEST(BitmapTest, AnIconOfABitmapPartIsTransparentWhereTheMaskColourWas)
{
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 160, 0)};
    cairo_surface_t* strip = MakeStrip(2, kMagenta, colours);
    HBITMAP bitmap = CreateBitmapFromSurface(strip);
    // Gives up the test's reference before the bitmap is used, so the bitmap can't depend on it.
    cairo_surface_destroy(strip);
    // The second image of the strip. Its green square tells it from the blue one, should the wrong
    // part be copied.
    const RECT second{16, 0, 32, 16};
    HICON icon = CreateIconFromBitmap(bitmap, &second, kMagenta);
    ASSERT_NE(icon, nullptr);
    // Reaches x = 36 in a strip 32 wide.
    const RECT outside{20, 0, 36, 16};
    EXPECT_EQ(CreateIconFromBitmap(bitmap, &outside, kMagenta), nullptr);
    EXPECT_TRUE(DeleteObject(bitmap)); // the icon keeps its own copy
    SIZE size{};
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 16);

    Canvas canvas(20, 20);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    // A width and height of 0 without DI_DEFAULTSIZE draw the icon at its own size of 16 by 16.
    EXPECT_TRUE(DrawIconEx(dc.Handle(), 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
    // The icon starts at 2,2, so this is its corner, where the mask colour was. Canvas pixel 10,10
    // is icon pixel 8,8, inside the square that runs from 4 to 11.
    EXPECT_EQ(canvas.Pixel(2, 2), canvas.Background());
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(0, 160, 0));
    EXPECT_EQ(canvas.Ink(), 64);

    EXPECT_EQ(CreateIconFromBitmap(bitmap, nullptr, CLR_NONE), nullptr); // deleted
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(dc.Handle(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(GetIconSize(icon, &size));
}

TEST(BitmapTest, AnImageListCutsItsStripAndHandsOutTransparentIcons)
{
    // The last colour is black, a case of its own: in premultiplied ARGB a fully transparent pixel
    // has zero colour too, so alpha alone tells this square from what is around it.
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 160, 0), RGB(200, 0, 0), RGB(0, 0, 0)};
    cairo_surface_t* strip = MakeStrip(4, RGB(192, 192, 192), colours);
    HBITMAP bitmap = CreateBitmapFromSurface(strip);
    cairo_surface_destroy(strip);

    // The list starts with room for 4 images and grows by 1, so adding the strip a second time has
    // to enlarge it.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 1);
    ASSERT_NE(list, nullptr);
    // Returns the index of the first image added. The strip is 64 wide and the list's images are
    // 16, so one call adds 4 images and the next one starts at index 4.
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(192, 192, 192)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    EXPECT_EQ(ImageList_AddMasked(list, bitmap, RGB(192, 192, 192)), 4);
    EXPECT_EQ(ImageList_GetImageCount(list), 8);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        HICON icon = ImageList_GetIcon(list, i, ILD_NORMAL);
        ASSERT_NE(icon, nullptr);
        Canvas canvas(16, 16, RGB(255, 255, 255));
        CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
        dc.DrawIcon(icon, 0, 0);
        EXPECT_EQ(canvas.Pixel(8, 8), colours[i]);
        EXPECT_EQ(canvas.Pixel(1, 1), canvas.Background());
        EXPECT_EQ(canvas.Ink(), 64);
        // The icon belongs to the caller. The list must still draw the same image below once it is
        // gone.
        DestroyIcon(icon);

        Canvas drawn(16, 16, RGB(255, 255, 255));
        CDrawContext drawnDc(drawn.Surface(), POINT{0, 0}, drawn.Bounds());
        EXPECT_TRUE(ImageList_Draw(list, i, drawnDc.Handle(), 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(drawn.Pixel(8, 8), colours[i]);
        EXPECT_EQ(drawn.Ink(), 64);
    }
    // With 8 images the valid indices run from 0 to 7.
    EXPECT_EQ(ImageList_GetIcon(list, 8, 0), nullptr);
    EXPECT_EQ(ImageList_GetIcon(list, -1, 0), nullptr);
    CDrawContext measure;
    EXPECT_FALSE(ImageList_Draw(list, 9, measure.Handle(), 0, 0, 0));
    DeleteObject(bitmap);

    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    // The handle of a destroyed list reads as an empty list, and asking it for an icon gives null.
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_GetIcon(list, 0, 0), nullptr);
    EXPECT_EQ(ImageList_Create(0, 16, 0, 1, 1), nullptr);
}

TEST(BitmapTest, AMaskBitmapMakesItsWhitePixelsTransparent)
{
    const COLORREF colours[] = {RGB(0, 0, 255)};
    // Square and background are the same blue, so any transparency has to come from the mask
    // bitmap.
    cairo_surface_t* image = MakeStrip(1, RGB(0, 0, 255), colours); // all blue
    const COLORREF black[] = {RGB(0, 0, 0)};
    cairo_surface_t* maskImage = MakeStrip(1, RGB(255, 255, 255), black); // white but the middle
    HBITMAP bitmap = CreateBitmapFromSurface(image);
    HBITMAP mask = CreateBitmapFromSurface(maskImage);
    cairo_surface_destroy(image);
    cairo_surface_destroy(maskImage);

    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 1, 1);
    // The result is the new image's index. Failure is -1, because 0 is a valid index.
    EXPECT_EQ(ImageList_Add(list, bitmap, mask), 0);
    EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 1); // no mask: opaque
    EXPECT_EQ(ImageList_Add(list, reinterpret_cast<HBITMAP>(0x42), nullptr), -1);
    EXPECT_EQ(ImageList_Add(reinterpret_cast<HIMAGELIST>(0x43), bitmap, nullptr), -1);

    Canvas canvas(32, 16);
    CDrawContext dc(canvas.Surface(), POINT{0, 0}, canvas.Bounds());
    ImageList_Draw(list, 0, dc.Handle(), 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(list, 1, dc.Handle(), 16, 0, ILD_TRANSPARENT);
    // The mask is black over 8 * 8 = 64 pixels, and those stay. The second image has no mask and
    // keeps all 16 * 16 = 256.
    EXPECT_EQ(canvas.Ink(RECT{0, 0, 16, 16}), 64);
    EXPECT_EQ(canvas.Ink(RECT{16, 0, 32, 16}), 256);
    ImageList_Destroy(list);
    DeleteObject(bitmap);
    DeleteObject(mask);
}

} // namespace
